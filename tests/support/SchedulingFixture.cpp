/*
 * Prepares the plant and step of OperationFixture for scheduling tests, where operations take
 * units and uses are recorded on them. A test adds operations, takes units for them and then
 * records uses. Taking comes before recording, because it resets units new to the step. The run
 * sets of BatchUnitFixture outlive a single fixture, so they are destroyed both before and after
 * each test.
 */
#include "support/SchedulingFixture.h"

#include "database/SimulationOptionSet.h"
#include "support/BatchUnitFixture.h"

namespace bw::test {

namespace {

// Class 15 is added here for the filter, while V-120 uses class 1, which these rows do not define.
const char* const kSchedulingEquipmentSql = R"sql(
INSERT INTO EquipmentClass (EquipmentClassID, ClassName, EquipmentType) VALUES
  (15, 'Filter - Continuous', 'Continuous');
INSERT INTO ActualEquipment (ActualEquipmentID, EquipmentClassID, PlantID, VNTag, Pool) VALUES
  (120, 1, 1, 'V-120', 0), (140, 15, 1, 'CF-140', 0);
)sql";

// The "BATCH" algorithm stays null until a test calls setAlgorithm.
const char* const kProjectSql = R"sql(
INSERT INTO SimulationOption (SimulationOptionID, OptionType, AlgorithmOption, JustInTimeSchedule) VALUES
  (1, 'BATCH', NULL, 0), (2, 'PLAN', NULL, 1);
)sql";

}  // namespace

SchedulingFixture::SchedulingFixture() {
  BatchUnitFixture::destroyRunSets();
  runSql(equipmentPath(), kSchedulingEquipmentSql);
  runSql(projectPath(), kProjectSql);
  // Links the run to this step, so that units reset with `simulation` find it as their first step.
  simulation.firstStep = &step;
}

SchedulingFixture::~SchedulingFixture() { BatchUnitFixture::destroyRunSets(); }

ScheduledOperation& SchedulingFixture::addOperation(long id) {
  // The fixture owns the operation and the step gets a plain pointer. The object is on the heap,
  // so that pointer and the returned reference survive growth of the vector.
  operations.push_back(std::make_unique<ScheduledOperation>(id, &unitProcedure));
  step.operations.push_back(operations.back().get());
  return *operations.back();
}

EquipmentUnit* SchedulingFixture::take(Operation& operation, long equipmentOrPoolID) {
  // Units new to the step are appended, so the old count marks where they begin. If it was 3 and a
  // pool brings two, only 3 and 4 are reset, and uses recorded on units 0 to 2 stay.
  const int known = step.getEquipmentUnitCount();
  EquipmentUnitList units = operation.getEquipmentUnits(equipmentOrPoolID, "Batch");
  for (int i = known; i < step.getEquipmentUnitCount(); ++i) step.getEquipmentUnit(i)->resetForRun(&simulation);
  return units.getCount() > 0 ? static_cast<EquipmentUnit*>(units[0]) : nullptr;
}

BatchEquipmentUnit* SchedulingFixture::batchUnit(long id) {
  int index = 0;
  // Null means either an id the facility does not know or a unit that is not a batch unit.
  if (!facility.findEquipmentUnit(id, index)) return nullptr;
  return dynamic_cast<BatchEquipmentUnit*>(facility.getEquipmentUnit(index));
}

void SchedulingFixture::record(EquipmentUnit* unit, IOperation* operation, int batch, double t0, double t1) {
  // A null unit or one of another kind is passed over without a record.
  if (auto* batchUnit = dynamic_cast<BatchEquipmentUnit*>(unit)) addUse(*batchUnit, operation, batch, t0, t1);
}

void SchedulingFixture::setAlgorithm(const std::string& algorithm) {
  // Only the "BATCH" row changes; the "PLAN" row keeps its null algorithm.
  runSql(projectPath(), "UPDATE SimulationOption SET AlgorithmOption = '" + algorithm + "' WHERE OptionType = 'BATCH';");
}

}  // namespace bw::test
