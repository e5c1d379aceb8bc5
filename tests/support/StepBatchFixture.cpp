/*
 * Extends the base step with the equipment sizes, disposal prices, reaction data and in-memory
 * component that batch computations read. The step rows go through the base constructor; the
 * equipment, project and materials rows are added afterwards, once those databases exist. Shared
 * run sets are dropped at both ends of the fixture's life, so that rows read by one test do not
 * reach the next.
 */
#include "support/StepBatchFixture.h"

#include "properties/CMaterialCommonSet.h"
#include "properties/CMaterialPropertySet.h"
#include "support/BatchUnitFixture.h"
#include "support/ReactionDataFixtures.h"

namespace bw::test {

namespace {

// The UPDATE changes a row that must already exist for unit 101; without it the statement would
// alter nothing. The column's capacity of 2.5 at a fill factor of 0.8 gives its 2 m3.
const char* const kStepBatchEquipmentSql = R"sql(
UPDATE ActualEquipmentProperty SET DoubleValue = 2, ValueUOM = 'Cubic m'
  WHERE ActualEquipmentID = 101 AND PropertyName = 'Capacity';
INSERT INTO ActualEquipmentProperty (ActualEquipmentID, EquipmentPropertyID, PropertyName, ValueUOM, DoubleValue,
    TextValue) VALUES (101, 8, 'Minimum Stirred Volume', 'Cubic m', 0.2, NULL);
INSERT INTO ActualEquipment (ActualEquipmentID, EquipmentClassID, PlantID, AreaID, FactoryID, BuildingID, VNTag, Pool)
VALUES (402, 6, 1, 10, 20, 30, 'COL-402', 0), (603, 8, 1, 10, 20, 30, 'BT-603', 0);
INSERT INTO ActualEquipmentProperty (ActualEquipmentID, EquipmentPropertyID, PropertyName, ValueUOM, DoubleValue,
    TextValue) VALUES
  (402, 1, 'Capacity', 'Cubic m', 2.5, NULL), (402, 2, 'Maximum Fill Factor (0 - 1)', NULL, 0.8, NULL),
  (603, 1, 'Capacity', 'Cubic m', 5, NULL);
)sql";

const char* const kProjectSql = R"sql(
INSERT INTO StreamCategory (StreamCategoryID, StreamCategory, DisposalCost, DisposalCostUOM) VALUES
  (1, 'Aqueous', 0.5, '$/kg'), (2, 'Solvent', 0.5, '$/lb'), (3, 'Rental', 1, '$/day'),
  (4, 'Molar', 2, 'USD/kmole'), (5, 'Liquid', 3, 'USD/liter'), (6, 'No unit', 1, NULL),
  (7, 'Fuel', 0.01, 'USD/KJ'), (8, 'Biological', 2, '$/BOD'), (9, 'Chemical', 2, 'USD/COD'),
  (10, 'Theoretical', 2, 'USD/ThOD');
INSERT INTO MinimumBatchSizeOptions (OperationID, CurrentCheckForMinimumBatchSize, DefaultCheckForMinimumBatchSize)
VALUES (5, 1, 1);
)sql";

// SubGroupIndex sets the order of the reaction sets: index 0 names set 2 and index 1 names set 1.
// Group 3 and fields 3 and 4 continue the ids used by StepFixture's rows, so SQL passed by a test
// needs other ids.
const char* const kStepBatchStepSql = R"sql(
INSERT INTO TblGroupData (GroupID, OperationID, GroupTypeID, GroupIndex, SequenceNumber) VALUES (3, 102, 200002, -1, 1);
INSERT INTO TblFieldData (FieldID, GroupID, SubGroupIndex, FieldTypeID, LongValue) VALUES
  (3, 3, 0, 100057, 2), (4, 3, 1, 100057, 1);
)sql";

}  // namespace

// The caller's SQL comes last and can therefore change the rows added here.
StepBatchFixture::StepBatchFixture(const std::string& stepSql) : StepFixture(kStepBatchStepSql + stepSql) {
  BatchUnitFixture::destroyRunSets();
  runSql(equipmentPath(), kStepBatchEquipmentSql);
  runSql(projectPath(), kProjectSql);
  runSql(databasePath(dblayout::kMaterialsDatabase), kReactionDataSetSql);
  components.add(constantCpLiquidData());
}

StepBatchFixture::~StepBatchFixture() {
  BatchUnitFixture::destroyRunSets();
  CMaterialCommonSet::Destroy();
  CMaterialPropertySet::Destroy();
}

}  // namespace bw::test
