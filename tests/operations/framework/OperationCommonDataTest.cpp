/*
 * Reads an operation's stored data from the step database into its record and checks how missing,
 * empty and misplaced rows turn out. Most tests change rows with SQL, read again and compare,
 * because a second read is where kept and replaced values part. Common data covers labour,
 * measured properties, costs, power and the model's identity, while constraints are read by a call
 * of their own. The last tests drive the field readers directly. Missing values have markers, 1e35
 * for a number and -999999999 for an id, but some fields fall back to 0 or empty text instead.
 */
#include <gtest/gtest.h>

#include <string>

#include "database/FieldDataSet.h"
#include "equipment/EquipmentUnit.h"
#include "operations/framework/BatchOperation.h"
#include "operations/framework/FieldReaders.h"
#include "support/HostDoubles.h"
#include "support/OperationFixture.h"

namespace bw {
namespace {

using test::OperationFixture;

// The fixture member comes first because both operations take the address of its unit procedure
// when they are built. Operation 50 has rows for nearly everything tested; 51 has hardly any and
// shows the defaults.
class OperationCommonData : public ::testing::Test {
 protected:
  OperationFixture fixture;
  BatchOperation charge{50, "Charge", &fixture.unitProcedure};
  BatchOperation heat{51, "Heat", &fixture.unitProcedure};
};

// Times are stored in seconds next to the unit they were entered in: 30 min becomes 1800 and keeps
// "min". A time without a row becomes 1e35 with an empty unit, so callers must test for the marker
// before they calculate with it.
TEST_F(OperationCommonData, LabourRecordsByIndex) {
  charge.readCommonData();
  Array<LaborRequirement> labour = charge.getLaborRequirements();
  ASSERT_EQ(labour.getCount(), 2);
  EXPECT_EQ(labour[0].laborGradeId, 1);
  EXPECT_EQ(labour[0].operators, 2);
  EXPECT_NEAR(labour[0].startDelay, 1800, 1e-9);
  EXPECT_EQ(labour[0].startDelayUnit, "min");
  EXPECT_EQ(labour[0].duration, 1e35);  // no 100014 row at index 1
  EXPECT_NEAR(labour[0].costRate, 0.01, 1e-9);
  EXPECT_EQ(labour[1].laborGradeId, 2);
  EXPECT_EQ(labour[1].startDelay, 1e35);
  EXPECT_EQ(labour[1].startDelayUnit, "");
  EXPECT_NEAR(labour[1].duration, 7200, 1e-9);
  EXPECT_EQ(labour[1].costRate, 0);  // grade cost 0
}

TEST_F(OperationCommonData, LabourGradeWithoutPositiveCostOrRowCostsNothing) {
  // Each pass rewrites the grade of the first record and reads again, so the new list must replace
  // the old one. A grade that gives no price keeps its id and costs 0, not 1e35.
  for (long grade : {2L, 3L, 77L}) {
    fixture.runSql(fixture.stepPath(7), "UPDATE TblFieldData SET LongValue = " + std::to_string(grade) +
                                            " WHERE FieldTypeID = 100157 AND SubGroupIndex = 1");
    charge.readLaborRequirements();
    EXPECT_EQ(charge.getLaborRequirements()[0].costRate, 0) << grade;
    EXPECT_EQ(charge.getLaborRequirements()[0].laborGradeId, grade);
  }
}

// Reading again after the group is gone clears the labour list. Other costs behave differently:
// they keep what was read before.
TEST_F(OperationCommonData, LabourGroupRemovedEmptiesTheList) {
  charge.readLaborRequirements();
  ASSERT_EQ(charge.getLaborRequirements().getCount(), 2);
  fixture.runSql(fixture.stepPath(7), "DELETE FROM TblGroupData WHERE GroupID = 1");
  charge.readLaborRequirements();
  EXPECT_EQ(charge.getLaborRequirements().getCount(), 0);
}

// The added row has index 5 while the list holds two records. It gives one message and is dropped,
// so the value 9 reaches neither record and the list does not grow.
TEST_F(OperationCommonData, RowOutsideTheIndexRangeIsSkippedWithAMessage) {
  fixture.runSql(fixture.stepPath(7),
                 "INSERT INTO TblFieldData (GroupID, SubGroupIndex, FieldTypeID, DoubleValue) VALUES (1, 5, 100045, 9)");
  test::MessageCapture messages;
  charge.readLaborRequirements();
  EXPECT_EQ(messages.count("Attempted to access array member out-of-bounds"), 1);
  Array<LaborRequirement> labour = charge.getLaborRequirements();
  ASSERT_EQ(labour.getCount(), 2);
  EXPECT_EQ(labour[0].operators, 2);
  EXPECT_EQ(labour[1].operators, 1);
}

TEST_F(OperationCommonData, ScheduleConstraints) {
  BatchOperation seven(7, "Seven", &fixture.unitProcedure);
  BatchOperation five(5, "Five", &fixture.unitProcedure);
  // The step must know its operations before constraints are read, since a row is checked against
  // the operations that exist.
  fixture.step.operations = {&charge, &heat, &seven, &five};

  seven.readScheduleConstraints();
  Array<ScheduleConstraint> onSeven = seven.getScheduleConstraints();
  // The relation is kept on one side only: 7 carries it and 5 has none. The delay is turned into
  // seconds, 10 min giving 600.
  ASSERT_EQ(onSeven.getCount(), 1);
  EXPECT_EQ(onSeven[0].type, "Parallel-To");
  EXPECT_EQ(onSeven[0].otherOperationId, 5);
  EXPECT_NEAR(onSeven[0].delay, 600, 1e-9);
  EXPECT_EQ(onSeven[0].delayUnit, "min");
  five.readScheduleConstraints();
  EXPECT_EQ(five.getScheduleConstraints().getCount(), 0);

  // 60 lives in another step of the simulation; 99 nowhere.
  charge.readScheduleConstraints();
  // The row naming 60 is kept and the one naming 99 is dropped, so an operation in another step is
  // enough. A constraint without a delay reads 0 and not the 1e35 marker, so it can be added to an
  // end time as it is.
  Array<ScheduleConstraint> onCharge = charge.getScheduleConstraints();
  ASSERT_EQ(onCharge.getCount(), 1);
  EXPECT_EQ(onCharge[0].type, "Starts-After");
  EXPECT_EQ(onCharge[0].otherOperationId, 60);
  EXPECT_EQ(onCharge[0].delay, 0);
  EXPECT_EQ(onCharge[0].delayUnit, "");
  EXPECT_TRUE(charge.hasStartsAfter());
  EXPECT_FALSE(seven.hasStartsAfter());
}

// When several records fit the same unit, lookups use the first. The value stays as entered here
// and is converted when it is asked for.
TEST_F(OperationCommonData, MeasuredPropertiesFirstRecordWins) {
  charge.readCommonData();
  Array<MeasuredProperty> properties = charge.getMeasuredProperties();
  ASSERT_EQ(properties.getCount(), 2);
  EXPECT_EQ(properties[0].equipmentId, 101);
  EXPECT_EQ(properties[0].requestedId, -999999999);
  EXPECT_EQ(properties[0].value, 1000);  // kept in its unit
  EXPECT_EQ(properties[0].unit, "kg/Cubic m");

  EquipmentUnit* r101 = fixture.addFacilityUnit(101);
  EquipmentUnit* r102 = fixture.addFacilityUnit(104);
  // The mass density is divided by the molar mass: 1000 / 18.015 = 55.51. The calls after it
  // return 0, which means that nothing was measured for that unit or property.
  EXPECT_NEAR(charge.getMeasuredDensity(r101, 18.015), 55.51, 0.01);
  EXPECT_EQ(charge.getMeasuredDensity(r102, 18.015), 0);
  EXPECT_EQ(charge.getMeasuredViscosity(r101), 0);
  EXPECT_EQ(charge.getMeasuredHeatCapacity(r101, 18.015), 0);
}

TEST_F(OperationCommonData, OtherCostsAndPower) {
  charge.readCommonData();
  Array<OtherCostItem> costs = charge.getOtherCosts();
  ASSERT_EQ(costs.getCount(), 1);
  EXPECT_EQ(costs[0].item, "Solvent recovery");
  EXPECT_EQ(costs[0].cost, 250);
  EXPECT_EQ(charge.getPower(), 15000);

  // A deleted cost group keeps what was read; an empty power field reads 0.
  fixture.runSql(fixture.stepPath(7),
                 "DELETE FROM TblGroupData WHERE GroupID = 3; UPDATE TblFieldData SET DoubleValue = NULL WHERE "
                 "FieldTypeID = 100223");
  charge.readCommonData();
  EXPECT_EQ(charge.getOtherCosts().getCount(), 1);
  EXPECT_EQ(charge.getPower(), 0);
}

// Reading common data also empties the operation's equipment lists and clears its valid flag.
// Units must therefore be taken after this call, or they are lost.
TEST_F(OperationCommonData, ModelIdentityAndEquipmentPositionsReset) {
  fixture.addFacilityUnit(101);
  charge.getEquipmentUnits(101, "Batch");
  charge.setDataValid(true);
  charge.readCommonData();
  EXPECT_EQ(charge.getModelTypeId(), 41);
  EXPECT_EQ(charge.getModelName(), "Charge by mass");
  EXPECT_EQ(charge.getUsedUnitCount(), 0);
  EXPECT_EQ(charge.getEquipmentUnitCount(), 0);
  EXPECT_FALSE(charge.isDataValid());

  heat.readCommonData();
  EXPECT_EQ(heat.getModelTypeId(), 99);
  // A model type whose name is not found leaves the name empty and raises no failure; the type id
  // itself is kept.
  EXPECT_EQ(heat.getModelName(), "");
  EXPECT_FALSE(heat.hasStartsAfter());
  EXPECT_EQ(heat.getLaborRequirements().getCount(), 0);
  EXPECT_EQ(heat.getPower(), 0);
}

// Type 4's options row switches the check on, type 6's off; type 5 has no row and leaves
// the check as it was.
TEST_F(OperationCommonData, MinimumBatchSizeCheckFollowsTheTypesRow) {
  // The row sets the current value to 0 and the default to 1. Since type 6 switches the check off,
  // the current column decides.
  fixture.runSql(fixture.projectPath(),
                 "INSERT INTO MinimumBatchSizeOptions (OperationID, CurrentCheckForMinimumBatchSize, "
                 "DefaultCheckForMinimumBatchSize) VALUES (6, 0, 1);");
  // The order matters. Type 5 comes once after 4 and once after 6, and must give true and then
  // false, which shows that it keeps the earlier state. The last step shows that the check can be
  // switched on again.
  const struct {
    long type;
    bool check;
  } steps[] = {{4, true}, {5, true}, {6, false}, {5, false}, {4, true}};
  for (const auto& step : steps) {
    charge.setOperationTypeId(step.type);
    EXPECT_EQ(charge.getOperationTypeId(), step.type);
    EXPECT_EQ(charge.getCheckMinimumBatchSize(), step.check) << step.type;
  }
}

TEST_F(OperationCommonData, FieldReaders) {
  fixture.runSql(fixture.stepPath(7), R"sql(
    -- A group of no operation: the readers alone are tested, no operation's record.
    INSERT INTO TblGroupData (GroupID, OperationID, GroupTypeID) VALUES (9, 0, 200001);
    INSERT INTO TblFieldData (GroupID, SubGroupIndex, FieldTypeID, DoubleValue, LongValue, UOM, StringValue) VALUES
      (9, 1, 100300, NULL, NULL, NULL, 'yes'), (9, 1, 100301, NULL, NULL, NULL, 'Yes'),
      (9, 1, 100019, NULL, NULL, NULL, NULL), (9, 1, 100069, NULL, 101, NULL, NULL),
      (9, 1, 100065, 2, 7, 'liter', 'text');
  )sql");
  fixture.addFacilityUnit(101);
  CFieldDataSet* set = CFieldDataSet::Instance();

  // The variables start with values no reader would give, so a reader that left them untouched
  // would be noticed.
  double value = -1;
  std::string unit = "x";
  // The last argument picks the value for a field without a row: false gives 0 and true gives
  // 1e35. The unit is emptied as well.
  readFieldValueWithUnit(100999, &value, &unit, set, 7, 9, false);
  EXPECT_EQ(value, 0);
  EXPECT_EQ(unit, "");
  readFieldValueWithUnit(100999, &value, &unit, set, 7, 9, true);
  EXPECT_EQ(value, 1e35);
  // The number is converted while the unit name is kept: 2 liter becomes 0.002 cubic metres. The
  // same row also holds 7 and 'text', and the readers below each take their own column.
  readFieldValueWithUnit(100065, &value, &unit, set, 7, 9, false);
  EXPECT_NEAR(value, 0.002, 1e-12);
  EXPECT_EQ(unit, "liter");
  readFieldValue(100999, &value, set, 7, 9, true);
  EXPECT_EQ(value, 1e35);

  std::string text = "x";
  readFieldText(100065, &text, set, 7, 9);
  EXPECT_EQ(text, "text");
  readFieldText(100999, &text, set, 7, 9);
  EXPECT_EQ(text, "");
  long number = 0;
  readFieldLong(100065, &number, set, 7, 9);
  EXPECT_EQ(number, 7);
  readFieldLong(100999, &number, set, 7, 9);
  EXPECT_EQ(number, -999999999);

  // A flag is read in any case.
  bool flag = false;
  readFieldFlag(100300, &flag, set, 7, 9);
  EXPECT_TRUE(flag);
  // Cleared again, so that the second read has to set it by itself.
  flag = false;
  readFieldFlag(100301, &flag, set, 7, 9);
  EXPECT_TRUE(flag);
  // Starts at 1 to show that a missing flag is written as 0 and not left alone.
  int intFlag = 1;
  readFieldFlag(100999, &intFlag, set, 7, 9);
  EXPECT_EQ(intFlag, 0);

  EquipmentUnitList units;
  readFieldEquipment(100069, &units, &charge, set, 7, 9);
  ASSERT_EQ(units.getCount(), 1);
  EXPECT_EQ(units.getCurrentUnit()->getTag(), "R-101");
  // A row whose id is NULL gives a list with one null entry, which replaces the unit read before.
  // A field with no row gives no entry at all, so callers must check both the count and the
  // pointer.
  readFieldEquipment(100019, &units, &charge, set, 7, 9);
  ASSERT_EQ(units.getCount(), 1);
  EXPECT_EQ(units[0], nullptr);
  EquipmentUnitList fresh;
  readFieldEquipment(100999, &fresh, &charge, set, 7, 9);
  EXPECT_EQ(fresh.getCount(), 0);
}

// There is no database for step 99. The number reader then leaves its target at 3, but the id
// reader still writes -999999999 over the 4, and the equipment list stays empty. A caller cannot
// rely on one behaviour for all readers.
TEST_F(OperationCommonData, ReadersLeaveValuesWhenTheStepDatabaseIsMissing) {
  test::MessageCapture messages;
  CFieldDataSet* set = CFieldDataSet::Instance();
  double value = 3;
  readFieldValue(100065, &value, set, 99, 9, false);
  EXPECT_EQ(value, 3);
  long number = 4;
  readFieldLong(100065, &number, set, 99, 9);
  EXPECT_EQ(number, -999999999);
  EquipmentUnitList units;
  readFieldEquipment(100019, &units, &charge, set, 99, 9);
  EXPECT_EQ(units.getCount(), 0);
}

}  // namespace
}  // namespace bw
