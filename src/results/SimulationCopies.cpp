// The copies of project tables into the run's results database and the text recipe.
//
// Each copy reads its source through a read-only connection of its own to the source file
// (one per file for a writing pass, idle between copies) and writes through the results
// database's connection, inside the run's transaction: no SQL text carries a path, the plan
// id is bound, and no lock on a source outlives the copy, so the run can still write the
// project's and the step's tables afterwards.

#include <initializer_list>
#include <string>

#include "database/DatabaseLocator.h"
#include "database/EngineRecordset.h"
#include "database/ResultsDatabase.h"
#include "engine/Simulation.h"
#include "platform/dao/Database.h"
#include "platform/dao/Statement.h"
#include "platform/dao/TableCopy.h"
#include "results/ResultsWriting.h"

namespace bw {

namespace {

struct TableCopy {
  const char* target;
  const char* source;
};

// Copies the tables in order from the file, each into a new table of the results
// database; stops at the first failure, which is shown.
bool copyTables(const std::string& sourcePath, std::initializer_list<TableCopy> copies) {
  dao::Database* results = results_writing::openResultsDatabase();
  if (!results) return false;
  return guardDao([&] {
    dao::Database& source = results_writing::copySource(sourcePath);
    for (const TableCopy& copy : copies)
      dao::copyIntoNewTable(source, "SELECT * FROM " + dao::quoteIdentifier(copy.source), {}, *results, copy.target);
  });
}

// The rows of one plan: [PlanID] bound, never written into the SQL.
bool copyPlanTable(const char* target, const char* source, long planID) {
  dao::Database* results = results_writing::openResultsDatabase();
  if (!results) return false;
  return guardDao([&] {
    dao::Database& project = results_writing::copySource(getDBPath());
    dao::copyIntoNewTable(project, "SELECT * FROM " + dao::quoteIdentifier(source) + " WHERE PlanID = :PlanID",
                          {{"PlanID", dao::Value(planID)}}, *results, target);
  });
}

constexpr char kTextRecipeSelect[] =
    "SELECT s.StepID, o.OperationID, o.VantrelLabel, o.ModelTypeID, o.RecipeText, o.UserComments, o.RangeText, "
    "o.UnitProcedureSequenceNumber, o.OperationSequenceNumber FROM Step AS s, Operation AS o "
    "WHERE s.StepID = :StepID ORDER BY o.OperationID";

}  // namespace

bool Simulation::copyCalendarTables() {
  return copyTables(getDBPath(), {{"CalendarSummary", "Calendars"},
                                  {"CalendarWorkingTimeSummary", "CalendarWorkingTimes"},
                                  {"CalendarExceptionSummary", "CalendarExceptions"}});
}

bool Simulation::copyCostFactorTables() {
  return copyTables(getDBPath(), {{"CostFactors", "PREFER-CostFactors"},
                                  {"ItemizedCostFactors", "PREFER-ItemizedCostFactors"},
                                  {"CalculatedCostFactors", "CalculatedCostFactorLibrary"}});
}

bool Simulation::copyFacilityTables() {
  return copyTables(getEquipDBPath(), {{"FacilitySummary", "Plant"},
                                       {"AreaSummary", "Area"},
                                       {"BuildingSummary", "Building"},
                                       {"FactorySummary", "Factory"}});
}

bool Simulation::copyLaborCategories() { return copyTables(getDBPath(), {{"LaborCategory", "TblLaborCategory"}}); }

bool Simulation::copyStreamCategories() {
  return copyTables(getDBPath(), {{"StreamCategories", "StreamCategoryTable"}});
}

bool Simulation::copyDesignSpecifications(long stepID) {
  return copyTables(getStepDBPath(static_cast<unsigned long>(stepID)), {{"DesignSpecs", "DesignSpecifications"}});
}

bool Simulation::copyProcessSummary() { return copyTables(getDBPath(), {{"ProcessSummary", "Process"}}); }

bool Simulation::copyProductionPlan(long planID) { return copyPlanTable("PPlan", "ProductionPlan", planID); }

bool Simulation::copyPlanSummary(long planID) {
  return copyPlanTable("ProductionPlanSummary", "PlanSummary", planID);
}

bool Simulation::copyPlanRequirements(long planID) {
  return copyPlanTable("PlanRequirementsSummary", "PlanRequirements", planID);
}

bool Simulation::copyPlanDetail(long planID) { return copyPlanTable("PPDetail", "ProductionPlanDetail", planID); }

bool Simulation::writeTextRecipe(long stepID) {
  dao::Database* results = results_writing::openResultsDatabase();
  if (!results) return false;
  return guardDao([&] {
    dao::Database& step = results_writing::copySource(getStepDBPath(static_cast<unsigned long>(stepID)));
    // Only the step's own [Step] row: a second row would list every operation twice.
    dao::appendRows(step, kTextRecipeSelect, {{"StepID", dao::Value(stepID)}}, *results, "TextRecipe",
                    {"StepID", "OperationID", "OperationName", "ModelTypeID", "RecipeText", "UserComments",
                     "RangeText", "UnitProcedureSequenceNumber", "OperationSequenceNumber"});
  });
}

bool Simulation::writeTextRecipeForScaleUp() {
  ResultsDatabase* holder = ResultsDatabase::Instance(getResultsDatabasePath().string());
  dao::Database* results = results_writing::openResultsDatabase();
  IStep* step = getFirstStep();
  bool written = false;
  if (holder && results && step) {
    executeSql(results, "DELETE FROM TextRecipe", {});
    written = writeTextRecipe(step->getId());
    // A scale-up skips the run-end clean-up: what is not committed here is lost.
    if (written) written = holder->commit();
  }
  destroyResultsSets();
  ResultsDatabase::Destroy();
  return written;
}

}  // namespace bw
