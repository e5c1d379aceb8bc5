#pragma once
// A project of one step for a benchmark: project.db and step_1.db built from the shipped
// schemas plus the benchmark's own step rows, with the connection manager pointed at them.
// The destructor releases the shared parameter-store set and the manager, then the files.

#include <filesystem>
#include <memory>
#include <string>
#include <utility>

#include "BuildPaths.h"
#include "BenchFolder.h"
#include "database/FieldDataSet.h"
#include "database/StepSet.h"
#include "database/EquipmentDatabaseSets.h"
#include "dbbuild/SqlToDatabase.h"
#include "equipment/BatchEquipmentUnit.h"
#include "foundation/Contents.h"
#include "platform/host/DBConnectionMngr.h"
#include "recipe/Facility.h"
#include "recipe/Step.h"

namespace bw::bench {

// Parameter-store rows of step 1: 200 operations of 5 groups (GroupID 1..1000), each group
// with 8 field types 100060..100067 of 1 to 3 rows.
inline constexpr char kParameterStoreRows[] = R"sql(
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1000)
INSERT INTO TblGroupData (GroupID, OperationID, GroupTypeID, GroupIndex, SequenceNumber)
SELECT i, (i - 1) / 5 + 1, 200001 + (i - 1) % 5, -1, 1 FROM n;
WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 15999)
INSERT INTO TblFieldData (GroupID, SubGroupIndex, FieldTypeID, DoubleValue, LongValue, UOM, StringValue)
SELECT i / 16 + 1, i % 2, 100060 + (i / 2) % 8, 20.0 + i % 50, i, 'C', 'value ' || i FROM n;
)sql";

// Options of a batch run that writes its results database.
inline constexpr char kBatchRunOptions[] = R"sql(
INSERT INTO SimulationOption
  (ProjectID, OptionType, AirEmission, ResultsDatabase, OverFlow, MaxDesignIterations, AlgorithmOption,
   JustInTimeSchedule, StepFinalEquipmentContents, FlashCalculation, UnderFlow, SimulationSummaryMessage,
   MaxCalculation, RangeTypeID, ResultsRounding)
VALUES (1, 'BATCH', 0, 1, 0, 5, 'Literal SFC', 0, 0, 0, 0, 0, 0, 1, 1);
)sql";

// The step of that id, read from its row in the project's step table; null without one.
inline std::unique_ptr<Step> readStep(long id) {
  std::unique_ptr<Step> step;
  CStepSet row;
  if (row.OpenSet(id)) step = std::make_unique<Step>(row);
  row.CloseSet();
  return step;
}

class Project {
 public:
  // `projectRows`: more rows for project.db.
  explicit Project(const std::string& stepRows, const std::string& projectRows = "") {
    const std::string schemas = std::string(BW_SOURCE_DIR) + "/db/schema/";
    tools::buildDatabase(folder_.path + "/" + dblayout::kProjectDatabase,
                         {tools::readSqlScript(schemas + "project.sql"), {"bench project rows", projectRows}});
    tools::buildDatabase(folder_.path + "/" + dblayout::stepDatabaseFile(1),
                         {tools::readSqlScript(schemas + "step.sql"), {"bench rows", stepRows}});
    CDBConnectionMngr* manager = CDBConnectionMngr::Instance();
    manager->SetCalledFromVantrel(0);
    manager->SetProjectPath(folder_.path);
  }
  ~Project() {
    CFieldDataSet::Destroy();
    CDBConnectionMngr::Destroy();
  }
  Project(const Project&) = delete;
  Project& operator=(const Project&) = delete;

 private:
  Folder folder_;
};

// An empty project and step 1, and an equipment database holding `equipmentRows`, each in a
// folder of their own, the connection manager pointed at them; the manager goes with it.
class PlantProject {
 public:
  // `projectRows` and `stepRows`: more rows for project.db and step_1.db.
  explicit PlantProject(const std::string& equipmentRows, const std::string& projectRows = "",
                        const std::string& stepRows = "") {
    const std::string schemas = std::string(BW_SOURCE_DIR) + "/db/schema/";
    const std::string databases = folder_.path + "/db/";
    std::filesystem::create_directories(databases);
    tools::buildDatabase(folder_.path + "/" + dblayout::kProjectDatabase,
                         {tools::readSqlScript(schemas + "project.sql"), {"bench project rows", projectRows}});
    tools::buildDatabase(folder_.path + "/" + dblayout::stepDatabaseFile(1),
                         {tools::readSqlScript(schemas + "step.sql"), {"bench step rows", stepRows}});
    tools::buildDatabase(databases + dblayout::kEquipmentDatabase,
                         {tools::readSqlScript(schemas + "equipment.sql"), {"bench rows", equipmentRows}});
    CDBConnectionMngr* manager = CDBConnectionMngr::Instance();
    manager->SetCalledFromVantrel(0);
    manager->SetProjectPath(folder_.path);
    manager->SetDatabaseDirPath(databases);
  }
  ~PlantProject() { CDBConnectionMngr::Destroy(); }
  PlantProject(const PlantProject&) = delete;
  PlantProject& operator=(const PlantProject&) = delete;

 private:
  Folder folder_;
};

// The reference databases a whole run reads (equipment with `plantRows`, materials, catalog
// and the results template) in a folder of their own, the connection manager pointed at it.
class ReferenceDatabases {
 public:
  explicit ReferenceDatabases(const std::string& plantRows) {
    const std::string schemas = std::string(BW_SOURCE_DIR) + "/db/schema/";
    tools::buildDatabase(folder_.path + "/" + dblayout::kEquipmentDatabase,
                         {tools::readSqlScript(schemas + "equipment.sql"), {"bench plant", plantRows}});
    for (const auto& [file, kind] : {std::pair{dblayout::kMaterialsDatabase, "materials"},
                                     std::pair{dblayout::kCatalogEquipmentDatabase, "catalog"},
                                     std::pair{dblayout::kResultsTemplate, "results"}})
      tools::buildDatabase(folder_.path + "/" + file, {tools::readSqlScript(schemas + kind + ".sql")});
    CDBConnectionMngr::Instance()->SetDatabaseDirPath(folder_.path + "/");
  }

 private:
  Folder folder_;
};

// Step 1 "Bench" (V1) of batch size 10 kmol, with nothing else set.
inline constexpr char kPlainStepRow[] =
    "INSERT INTO Step (StepID, StepName, StepVersionName, BatchSize) VALUES (1, 'Bench', 'V1', 10);";

// Plant 1 "Main Plant" with `count` batch vessels V-1 .. V-<count> (ids 1 .. count) of class
// 1 "Vessel", sized by volume.
inline std::string vesselRows(int count) {
  std::string sql = "INSERT INTO Plant (PlantID, PlantName, CalendarID) VALUES (1, 'Main Plant', 0);\n"
                    "INSERT INTO EquipmentClass (EquipmentClassID, ClassName, EquipmentType, CapacitySizingBasis) "
                    "VALUES (1, 'Vessel', 'Batch', 'Volume');\n";
  for (int v = 1; v <= count; ++v)
    sql += "INSERT INTO ActualEquipment (ActualEquipmentID, EquipmentClassID, PlantID, VNTag, Pool) VALUES (" +
           std::to_string(v) + ", 1, 1, 'V-" + std::to_string(v) + "', 0);\n";
  return sql;
}

// The vessel of that id, read from the equipment database, in the step and owned by the
// facility.
inline BatchEquipmentUnit* addVessel(long id, Step& step, Facility& facility) {
  CActualEquipmentUnitSet row;
  row.OpenSet(id);
  auto unit = std::make_unique<BatchEquipmentUnit>(&row, 0);
  row.CloseSet();
  BatchEquipmentUnit* raw = unit.get();
  step.addEquipmentUnit(raw);
  facility.addEquipmentUnit(std::move(unit));
  return raw;
}

// One use of the unit by the operation from t0 to t1 (s) in batch 1, holding what it held.
inline void addUse(BatchEquipmentUnit& unit, Operation* operation, double t0, double t1) {
  unit.startUse(t0, 1);
  Contents start = *unit.getLastContentsAtStart();
  Contents end = start;
  end.setTime(t1);
  IUnitProcedure* up = operation->getUnitProcedure();
  unit.recordUse(&start, &end, nullptr, operation, up, up->getStep(), 1, 0);
}

}  // namespace bw::bench
