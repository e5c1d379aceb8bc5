/*
 * Prepares the step for scheduling, output and yield tests, and lets a test write a run's history
 * by hand instead of simulating it. After buildStep(), take() obtains a unit for an operation,
 * use() or flow() records what the unit did, and addStream() files material with the step. These
 * helpers work on the same step and simulation, so buildStep() has to come first; liquid() alone
 * needs no step.
 */
#include "support/StepOutputFixture.h"

#include "database/UOMDefaultsSet.h"
#include "foundation/EquipmentUnitList.h"
#include "support/BatchUnitFixture.h"
#include "support/ContentsTestSupport.h"
#include "support/ProjectTableFixtures.h"
#include "support/ReactionDataFixtures.h"

namespace bw::test {

namespace {

// There is no WHERE clause, so each Step row present at that point is changed. It runs after
// StepFixture has inserted its row and before the caller's SQL, which may set other key
// components.
const char* const kKeyComponents = "UPDATE Step SET KeyInputIntermediateID = 30001, KeyOutputIntermediateID = 30002;\n";

const char* const kGenericUnitSql = R"sql(
INSERT INTO EquipmentClass (EquipmentClassID, ClassName, EquipmentType) VALUES
  (15, 'Generic - Batch', 'Batch'), (16, 'Filter - Continuous', 'Continuous');
INSERT INTO ActualEquipment (ActualEquipmentID, EquipmentClassID, PlantID, VNTag, Pool) VALUES
  (150, 15, 1, 'GB-150', 0), (140, 16, 1, 'CF-140', 0);
INSERT INTO ActualEquipmentProperty (ActualEquipmentID, PropertyName, ValueUOM, DoubleValue) VALUES
  (150, 'Capacity', 'Cubic m', 1), (150, 'Maximum Fill Factor (0 - 1)', NULL, 0.5);
)sql";

const char* const kOutputUnitsSql = R"sql(
INSERT INTO TblUOMSet (UOMSetID, UOMSetName) VALUES (2, 'Engineering');
INSERT INTO TblUOMSetDetail (UOMSetID, UOMType, Unit) VALUES
  (2, 'Pressure', 'bar'), (2, 'Temperature', 'C'), (2, 'ParticleSize', 'micron');
)sql";

}  // namespace

StepOutputFixture::StepOutputFixture(const std::string& stepSql) : StepFixture(kKeyComponents + stepSql) {
  BatchUnitFixture::destroyRunSets();
  // The unit defaults are dropped here and loaded at the end of the constructor, after the rows of
  // set 2 have been inserted. Loading them earlier would miss those rows.
  CUOMDefaultsSet::Destroy();
  runSql(materialsPath(), std::string(kReactionDataSetSql) + kReactionChainSetSql);
  runSql(equipmentPath(), kGenericUnitSql);
  runSql(projectPath(), std::string(kWeekdayCalendarSql) + kOutputUnitsSql);
  components.add(flatComponent(kA, "A", "Liquid1", 60.05));
  components.add(flatComponent(kB, "B", "Liquid1", 78.11));
  components.add(flatComponent(kC, "Acetic acid", "Liquid1", 60.05));
  CUOMDefaultsSet::Instance(2);
}

StepOutputFixture::~StepOutputFixture() {
  // The step points at the simulation, a member of this class that is destroyed before the base
  // destructor runs, so the step must be released here.
  step.reset();
  facility.reset();
  CUOMDefaultsSet::Destroy();
  BatchUnitFixture::destroyRunSets();
}

void StepOutputFixture::buildStep() {
  build();
  if (step) step->setSimulation(&simulation);
}

EquipmentUnit* StepOutputFixture::take(Operation& operation, long equipmentOrPoolID, int batch,
                                       const std::string& kind) {
  // Asking for units can add some to the step. Only those past the old count are reset: if the
  // step had one unit and now has three, indexes 1 and 2 are reset and the first keeps its
  // recorded uses.
  const int known = step->getEquipmentUnitCount();
  EquipmentUnitList units = operation.getEquipmentUnits(equipmentOrPoolID, kind);
  for (int i = known; i < step->getEquipmentUnitCount(); ++i) step->getEquipmentUnit(i)->resetForRun(&simulation);
  // Gives null when the operation finds no unit or the first one is not an EquipmentUnit.
  auto* unit = units.getCount() > 0 ? dynamic_cast<EquipmentUnit*>(units[0]) : nullptr;
  if (unit) unit->setSelectionPriority(batch);
  return unit;
}

void StepOutputFixture::use(EquipmentUnit* unit, IOperation* operation, double t0, double t1, const Contents* atEnd,
                            int batch) {
  // A unit that is not a batch unit, or null, is skipped silently; flow() is the counterpart for
  // continuous units.
  if (auto* batchUnit = dynamic_cast<BatchEquipmentUnit*>(unit)) addUse(*batchUnit, operation, batch, t0, t1, atEnd);
}

// The stream carries a nominal 1 kmol of A. The operation may be null, but the unit and the step
// must exist.
void StepOutputFixture::flow(EquipmentUnit* unit, Operation* operation, double t0, double t1, int batch) {
  Stream stream(liquid({{kA, 1.0}}));
  stream.setOperation(operation);
  stream.setBatchNumber(batch);
  stream.setStartTime(t0);
  stream.setEndTime(t1);
  stream.setFromUnits(EquipmentUnitList(unit));
  stream.setToOperation(operation);
  IUnitProcedure* unitProcedure = operation ? operation->getUnitProcedure() : nullptr;
  unit->recordUse(nullptr, nullptr, &stream, operation, unitProcedure, step.get(), batch, -1);
}

Contents StepOutputFixture::liquid(const std::vector<std::pair<long, double>>& kmol, EquipmentUnit* unit) {
  std::vector<PhaseAmount> amounts;
  for (const auto& [id, n] : kmol) amounts.push_back({LIQUID1, id, n});
  Contents contents = makeContents(amounts);
  contents.setEquipmentUnit(unit);
  return contents;
}

Stream* StepOutputFixture::addStream(Operation* operation, const std::string& type,
                                     const std::vector<std::pair<long, double>>& kmol, EquipmentUnit* to, int batch,
                                     double t0, double t1, double vapor) {
  Material material;
  // The total covers both phases. With 5 kmol of A, 2 kmol of B and 0.2 kmol of vapour over 3600
  // s, the flow rate is 7.2 / 3600 = 0.002 kmol/s.
  double total = vapor;
  for (const auto& [id, n] : kmol) {
    material.addPureComponentToPhaseInMaterial(LIQUID1, PureComponent(id), n);
    total += n;
  }
  if (vapor > 0) material.addPureComponentToPhaseInMaterial(VAPOR, PureComponent(kA), vapor);
  auto stream = std::make_unique<Stream>(material);
  stream->setStreamType(type);
  stream->setOperation(operation);
  stream->setBatchNumber(batch);
  stream->setStartTime(t0);
  stream->setEndTime(t1);
  // An interval of zero or negative length gets a rate of 0, which avoids dividing by zero.
  stream->setMoleFlowRate(t1 > t0 ? total / (t1 - t0) : 0.0);
  if (to) stream->setToUnits(EquipmentUnitList(to));
  // Ownership passes to the step; the caller gets a plain pointer that it must not delete.
  return step->addStream(std::move(stream));
}

}  // namespace bw::test
