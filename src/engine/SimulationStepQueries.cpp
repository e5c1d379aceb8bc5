// The host's step queries answered from the step's [Step] row and the project's tables,
// and the small run services around them.

#include <cmath>
#include <memory>
#include <string>

#include "database/DatabaseLocator.h"
#include "database/EngineRecordset.h"
#include "database/PlanSets.h"
#include "database/ProcessSets.h"
#include "database/SimulationOptionSet.h"
#include "database/StepSet.h"
#include "database/StepTableSets.h"
#include "engine/Simulation.h"
#include "equipment/EquipmentUnit.h"
#include "foundation/NumericHelpers.h"
#include "foundation/TextHelpers.h"
#include "platform/dao/Database.h"
#include "platform/dao/Statement.h"
#include "platform/host/MessageSink.h"
#include "properties/CMaterialPropertySet.h"

namespace bw {

namespace {

constexpr char kStepMissing[] = "ERROR: Could not find step in database!";

// Opens the step's row, hands it to `take` and closes it; a missing row shows the message
// and answers 0.
template <class Take>
double readStepRow(long stepID, Take&& take) {
  // `value` stays 0 unless `take` runs, so a step that cannot be opened and a step whose column
  // really holds 0 return the same number; only the message tells them apart. `IsEOF` is asked
  // only after a successful open.
  CStepSet row;
  double value = 0;
  if (row.OpenSet(static_cast<unsigned long>(stepID)) && !row.IsEOF())
    value = take(row);
  else
    showMessage(kStepMissing);
  row.CloseSet();
  return value;
}

// The column's value; `whenNull` for a null column.
double columnOr(const CStepSet& row, const double& column, double whenNull) {
  // `IsFieldNull` finds the column by its address. `column` must therefore be a reference to a
  // member of this same `row`; a copy of the value would have an address the row does not know.
  return row.IsFieldNull(&column) ? whenNull : column;
}

// kmol x kg/kmol; 0 when either column is null.
double columnInKg(const CStepSet& row, const double& column) {
  // The factor is `m_BatchSizeMW` whichever size column is passed in: 2 kmol at 180 kg/kmol gives
  // 360.
  if (row.IsFieldNull(&column) || row.IsFieldNull(&row.m_BatchSizeMW)) return 0;
  return column * row.m_BatchSizeMW;
}

// Whether the plan is one that a process run makes for the time of its call (listed in
// [ProcessRunPlan]): running elsewhere, or left by a run that was killed; no plan of the user.
bool isProcessRunPlan(long planID) {
  // `listed` turns true only when a row is found. With no project database, a closed one or no
  // such table, the plan counts as an ordinary one.
  dao::Database* project = getProjectDB();
  bool listed = false;
  if (project && project->IsOpen())
    guardDao([&] {
      // Looked up first because a project may lack the table; preparing the statement needs it.
      if (!project->findTable("ProcessRunPlan")) return;
      std::unique_ptr<dao::Statement> find =
          project->prepare("SELECT 1 FROM ProcessRunPlan WHERE PlanID = ?", "ProcessRunPlan");
      find->bindInteger(1, planID);
      listed = find->step();
      project->release(std::move(find));
    });
  return listed;
}

// Whether the project holds the plan or process; false also when its table cannot be read.
// The id is compared with the row's, since the sets read every row for -1.
bool planOrProcessExists(bool isPlan, long id) {
  bool found = false;
  if (isPlan) {
    CPlanSet row;
    if (row.OpenSet(id)) guardDao([&] { found = !row.IsEOF() && row.m_PlanID == id; });
    row.CloseSet();
    // A plan made by a process run is reported as not existing, so `getStepIdList` refuses it just
    // like an unknown id.
    if (found && isProcessRunPlan(id)) found = false;
  } else {
    CProcessSet row;
    if (row.OpenSet(id)) guardDao([&] { found = !row.IsEOF() && row.m_ProcessID == id; });
    row.CloseSet();
  }
  return found;
}

}  // namespace

double Simulation::getCurrentBatchSizeInKg(long stepID) {
  return readStepRow(stepID, [](const CStepSet& row) { return columnInKg(row, row.m_BatchSize); });
}

double Simulation::getMaxBatchSizeInKg(long stepID) {
  return readStepRow(stepID, [](const CStepSet& row) { return columnInKg(row, row.m_PotentialBatchSize); });
}

double Simulation::getMinBatchSizeInKg(long stepID) {
  return readStepRow(stepID, [](const CStepSet& row) { return columnInKg(row, row.m_MinimumBatchSize); });
}

double Simulation::getCurrentKeyInputBatchSizeInKg(long stepID) {
  return readStepRow(stepID, [](const CStepSet& row) {
    // Without a key input, a factor or a batch size there is nothing to multiply, so the answer is
    // 0 and the material properties are not opened.
    if (row.IsFieldNull(&row.m_KeyInputIntermediateID) || row.m_KeyInputIntermediateID == -1 ||
        row.IsFieldNull(&row.m_ProductFactor) || row.IsFieldNull(&row.m_BatchSize))
      return 0.0;
    // Stays 0 when the property is missing, not given or not finite, which makes the whole product
    // 0. With factor 1.5, batch size 10 and weight 100 the result is 1500.
    double molecularWeight = 0;
    CMaterialPropertySet property;
    if (property.OpenSet(row.m_KeyInputIntermediateID, 1, "", "") && !property.IsEOF()) {
      const double value = property.getDoubleValue();
      // A property that is not given counts as no molecular weight.
      if (value != kNotGiven && std::isfinite(value)) molecularWeight = value;
    }
    property.CloseSet();
    return row.m_ProductFactor * row.m_BatchSize * molecularWeight;
  });
}

double Simulation::getCycleTime(long stepID) {
  // A null column answers `kNotGiven`, while a missing step answers 0 from `readStepRow`; callers
  // have to expect both.
  return readStepRow(stepID, [](const CStepSet& row) { return columnOr(row, row.m_AverageCycleTime, kNotGiven); });
}

double Simulation::getBatchSize(long stepID) {
  return readStepRow(stepID, [](const CStepSet& row) { return columnOr(row, row.m_BatchSize, 0); });
}

double Simulation::getPotentialBatchSize(long stepID) {
  return readStepRow(stepID, [](const CStepSet& row) { return columnOr(row, row.m_PotentialBatchSize, 0); });
}

double Simulation::getMinimumBatchSize(long stepID) {
  return readStepRow(stepID, [](const CStepSet& row) { return columnOr(row, row.m_MinimumBatchSize, 0); });
}

double Simulation::getScaleFactor(long stepID) {
  // `getOriginalBatchSizeInKg` relies on `kNotGiven` here to tell a null factor from a stored 0.
  return readStepRow(stepID, [](const CStepSet& row) { return columnOr(row, row.m_ScaleFactor, kNotGiven); });
}

double Simulation::getScaledBatchSize(long stepId) {
  return readStepRow(stepId,
                     [](const CStepSet& row) { return columnOr(row, row.m_BatchSizeUpdatedByScaleFactor, 0); });
}

double Simulation::getScaledBatchMoles(long stepId) {
  return readStepRow(stepId, [](const CStepSet& row) { return columnInKg(row, row.m_BatchSizeUpdatedByScaleFactor); });
}

bool Simulation::isOriginalSizeBeforeScaling() {
  CSimulationOptionSet* options = CSimulationOptionSet::Instance();
  // The option is copied into `fromRow` before the set is closed. If the row cannot be opened or
  // is absent the answer is false, and `getOriginalBatchSizeInKg` then works the size out from the
  // scale factor.
  const bool fromRow = options->OpenSet("BATCH") && !options->IsEOF() && options->m_StepFinalEquipmentContents;
  options->CloseSet();
  return fromRow;
}

double Simulation::getOriginalBatchSizeInKg(long stepID) {
  if (isOriginalSizeBeforeScaling())
    return readStepRow(stepID, [](const CStepSet& row) { return columnInKg(row, row.m_OriginalBatchSize); });

  // No stored original size is used on this path: the scaled size is divided by the factor that
  // produced it, so 500 kg at factor 2.5 gives 200 kg.
  const double updated =
      readStepRow(stepID, [](const CStepSet& row) { return columnInKg(row, row.m_BatchSizeUpdatedByScaleFactor); });
  const double factor = getScaleFactor(stepID);
  if (factor == kNotGiven) {
    showMessage("The original scale is missing.");
    return 0;
  }
  // Keeps the division below from dividing by zero. A missing step also ends here, since
  // `readStepRow` answers 0 for it.
  if (factor == 0) {
    showMessage("The original scale is 0.0.");
    return 0;
  }
  return updated / factor;
}

Array<long> Simulation::getEquipmentIds(long stepID) {
  Array<long> ids;
  bool found = false;
  // Used only as an existence check: the lambda runs just when the row is there, and its 0.0 is
  // thrown away. An unknown step shows the message and gives an empty list.
  readStepRow(stepID, [&](const CStepSet&) {
    found = true;
    return 0.0;
  });
  if (!found) return ids;
  CStepEquipmentSet rows;
  if (rows.OpenSet(static_cast<unsigned long>(stepID))) {
    guardDao([&] {
      // Rows whose class is an inventory location are left out; the other ids keep the order of
      // the rows, and repeated ids are not filtered.
      for (; !rows.IsEOF(); rows.MoveNext())
        if (!EquipmentUnit::isInventoryLocationClass(rows.m_ClassName)) ids.add(rows.m_EquipmentID);
    });
  }
  rows.CloseSet();
  return ids;
}

bool Simulation::getStepIdList(bool isPlan, long planOrProcessID, Array<long>& stepIDs) {
  // Checked first so that false means an unknown or unreadable plan or process, while an existing
  // one without rows returns true and adds nothing.
  if (!planOrProcessExists(isPlan, planOrProcessID)) return false;
  bool read = false;
  if (isPlan) {
    CPPDetailSet rows;
    // Ids are appended, as the caller's array is not cleared. A plan may name a step in several
    // rows, and only its first place counts: rows 7, 9, 7 add 7, 9. `read` is true only if the set
    // opened and the whole loop ran through.
    read = rows.OpenSet(planOrProcessID) && guardDao([&] {
             for (; !rows.IsEOF(); rows.MoveNext())
               if (!stepIDs.contains(rows.m_StepID)) stepIDs.add(rows.m_StepID);
           });
    rows.CloseSet();
    return read;
  }
  CStepInProcessSet rows;
  read = rows.OpenSet(planOrProcessID) && guardDao([&] {
           // Rows that mark the start of the process stand for no step to report and are skipped.
           // Unlike the plan branch, this one does not look for duplicates.
           for (; !rows.IsEOF(); rows.MoveNext())
             if (!rows.isProcessStart()) stepIDs.add(rows.m_StepID);
         });
  rows.CloseSet();
  return read;
}

long Simulation::getStepId() const {
  const IStep* step = getFirstStep();
  // 0 stands for no first step, so callers must not take it for a step's id.
  return step ? step->getId() : 0;
}

std::string Simulation::getStepTitle() const {
  const IStep* step = getFirstStep();
  // A step "Drying" with version name "2" gives "Drying (2)"; without a first step the title is
  // empty.
  return step ? step->getName() + " (" + step->getVersionName() + ")" : std::string();
}

bool Simulation::executeSql(dao::Database* database, const std::string& sql) {
  // Runs the text directly on the database, without the `QueryDef` that the overload with
  // parameters builds. A null database answers false before anything is run.
  return database && guardDao([&] { database->Execute(sql); });
}

int Simulation::isPropertySystemInstalled() const {
  // Any answer other than exactly 1 is turned into 0, as is an absent `propertySystemApp_`, so the
  // host sees only 0 or 1.
  return propertySystemApp_ && propertySystemApp_->IsVelloricInstalled() == 1 ? 1 : 0;
}

}  // namespace bw
