/*
 * Fills the project, equipment and step databases and links the fake neighbours of a step to one
 * another. The base constructor takes the project rows, then the equipment rows go in, and then
 * step 7 is added with its operations, so a test body starts with all of them in place. The
 * destructor drops the two shared parameter sets, and addFacilityUnit turns an equipment row into
 * a unit that the facility holds.
 */
#include "support/OperationFixture.h"

#include "database/FieldDataSet.h"
#include "database/GroupDataSet.h"
#include "support/TestEquipmentUnit.h"

namespace bw::test {

namespace {

const char* const kProjectSql = R"sql(
INSERT INTO ModelsLibrary (ModelTypeID, ModelName, Comments, ModelFormName) VALUES (41, 'Charge by mass', NULL, NULL);
INSERT INTO MinimumBatchSizeOptions (OperationID, CurrentCheckForMinimumBatchSize, DefaultCheckForMinimumBatchSize)
  VALUES (4, 1, 0);
INSERT INTO LaborCategory (LaborGradeID, LaborGrade, Cost, CostUOM) VALUES
  (1, 'Operator', 36, 'USD/h'), (2, 'Helper', 0, 'USD/h'), (3, 'Trainee', -5, 'USD/h');
)sql";

// Pool 110 has units 101 and 104 as members. Unit 104 is inserted here, but 101, class 1 and plant
// 1 have to come from the base fixture's rows.
const char* const kOperationEquipmentSql = R"sql(
INSERT INTO EquipmentClass (EquipmentClassID, ClassName, EquipmentType) VALUES
  (12, 'Vessel - Storage', 'Batch'), (13, 'Scrubber', 'Other'), (114, 'Condenser - Vent', 'Batch');
INSERT INTO ActualEquipment (ActualEquipmentID, EquipmentClassID, PlantID, VNTag, Pool) VALUES
  (104, 1, 1, 'R-102', 0), (110, 1, 1, 'R-PAIR', 1), (701, 114, 1, 'CD-701', 0), (901, 12, 1, 'V-901', 0),
  (951, 13, 1, 'X-951', 0);
INSERT INTO EquipmentPool (EquipmentPoolID, EquipmentID) VALUES (110, 101), (110, 104);
)sql";

// Labour index 2 of field 100157 is inserted before index 1, so a reader has to go by
// SubGroupIndex and not by row order. The two links of operation 50 differ in letter case, and
// operation 60 lives in the second fake step, not in this database.
const char* const kOperationStepSql = R"sql(
INSERT INTO Operation (OperationID, UnitProcedureID, OperationTypeID, ModelTypeID, VantrelLabel) VALUES
  (50, 1, 4, 41, 'Charge'), (51, 1, 5, 99, 'Heat');
INSERT INTO TextRecipe (StepID, ID, Kind, Breakpoint) VALUES (7, 50, 'Operation', 1), (7, 51, 'Operation', 0);
INSERT INTO TblGroupData (GroupID, OperationID, GroupTypeID, GroupIndex, SequenceNumber) VALUES
  (1, 50, 200070, 300001, 1), (2, 50, 200081, 300001, 1), (3, 50, 200082, 300001, 1), (4, 50, 200094, 300001, 1);
INSERT INTO TblFieldData (GroupID, SubGroupIndex, FieldTypeID, DoubleValue, LongValue, UOM, StringValue) VALUES
  (1, 2, 100157, NULL, 2, NULL, NULL), (1, 1, 100157, NULL, 1, NULL, NULL),
  (1, 1, 100045, 2, NULL, NULL, NULL), (1, 2, 100045, 1, NULL, NULL, NULL),
  (1, 1, 100006, 30, NULL, 'min', NULL), (1, 2, 100014, 2, NULL, 'h', NULL),
  (2, 1, 100094, NULL, 101, NULL, NULL), (2, 2, 100094, NULL, 101, NULL, NULL),
  (2, 1, 100168, NULL, 1, NULL, NULL), (2, 2, 100168, NULL, 1, NULL, NULL),
  (2, 1, 100167, 1000, NULL, 'kg/Cubic m', NULL), (2, 2, 100167, 500, NULL, 'kg/Cubic m', NULL),
  (3, 1, 100179, NULL, NULL, NULL, 'Solvent recovery'), (3, 1, 100180, 250, NULL, NULL, NULL),
  (4, 1, 100223, 15000, NULL, NULL, NULL);
INSERT INTO OperationConditionalLogicParameter (StepID, CurrentOperationID, ConditionalLogic, OperationParameterID,
    Delay, DelayUOM) VALUES
  (7, 5, 'Parallel-To', 7, 10, 'min'), (7, 50, 'starts-after', 60, NULL, NULL), (7, 50, 'Starts-After', 99, 5, 'min');
)sql";

}  // namespace

OperationFixture::OperationFixture() : EquipmentFixture(kProjectSql) {
  runSql(equipmentPath(), kOperationEquipmentSql);
  addStep(kStepId, kOperationStepSql);
  // These are plain pointers to the fixture's own members, so they hold only while this fixture
  // object lives.
  step.simulation = &simulation;
  step.facility = &facility;
  otherStep.operations.push_back(&otherStepOperation);
  simulation.steps = {&step, &otherStep};
}

OperationFixture::~OperationFixture() {
  // A destructor body runs before the members and the base are destroyed, so the sets go first.
  CFieldDataSet::Destroy();
  CGroupDataSet::Destroy();
}

EquipmentUnit* OperationFixture::addFacilityUnit(long equipmentID) {
  std::unique_ptr<TestEquipmentUnit> unit = TestEquipmentUnit::read(equipmentID);
  // An ID without a readable unit gives null and leaves the facility unchanged.
  if (!unit) return nullptr;
  // The pointer is taken before the move, because unit gives up its object to the facility.
  EquipmentUnit* raw = unit.get();
  facility.addEquipmentUnit(std::move(unit));
  return raw;
}

}  // namespace bw::test
