/*
 * Builds BatchOperation objects on a fixture's unit procedure and checks their state from
 * construction through copying, resetting and destruction, then the readers that turn database
 * group records into objects. The key-to-number Hash is tested beside them, on its own. Tests
 * usually put the object into a state unlike its defaults first, so that a value found afterwards
 * shows the call at work. Operation's transfer values are class-wide, so they outlive any single
 * operation and have to be set again before each constructor whose effect on them is checked.
 */
#include <gtest/gtest.h>

#include <memory>

#include "database/OperationComponentSpec.h"
#include "equipment/Utility.h"
#include "operations/framework/BatchOperation.h"
#include "operations/framework/Hash.h"
#include "support/HostDoubles.h"
#include "support/OperationFixture.h"
#include "support/TestEquipmentUnit.h"

namespace bw {
namespace {

using test::FakeEmissionControlPath;
using test::OperationFixture;

TEST(OperationLifeCycle, NewOperationStartsEmpty) {
  OperationFixture fixture;
  BatchOperation operation(51, "Heat", &fixture.unitProcedure);
  // 1e35 is the marker for a value not given. It is compared exactly, and it differs from 0, which
  // is a real value.
  EXPECT_EQ(operation.getEcdOutletTemperature(101), 1e35);
  EXPECT_TRUE(operation.isParallelToActive());
  EXPECT_FALSE(operation.isDataValid());
  EXPECT_EQ(operation.getName(), "");
  EXPECT_EQ(operation.getSpecificValue1(), 1e35);
  EXPECT_EQ(operation.getSpecificValue2(), 1e35);
  EXPECT_EQ(operation.getReactions().getCount(), 0);
  EXPECT_FALSE(operation.isBreakpoint());
  EXPECT_EQ(operation.getLastSimulateSeconds(), 0);
  // The list of IDs holds the operation's own ID from the start, so code that walks it meets at
  // least this one. The ASSERT guards the index on the next line.
  ASSERT_EQ(operation.getIdList().getCount(), 1);
  EXPECT_EQ(operation.getIdList()[0], 51);
  EXPECT_EQ(operation.getFacility(), &fixture.facility);

  // The two numbers become the prefix of the name: 10 and 1 with "Filter" give "10.1. Filter". The
  // label keeps the text given to the constructor, so the two must not be used in place of each
  // other.
  operation.setDisplayName("Filter", 10, 1);
  EXPECT_EQ(operation.getName(), "10.1. Filter");
  EXPECT_EQ(operation.getOperationName(), operation.getName());
  EXPECT_EQ(operation.getLabel(), "Heat");
}

TEST(OperationLifeCycle, BreakpointComesFromTheTextRecipe) {
  OperationFixture fixture;
  // The flag is already there when the constructor returns, since each temporary is asked at once
  // and is gone at the end of its statement.
  EXPECT_TRUE(BatchOperation(50, "Charge", &fixture.unitProcedure).isBreakpoint());
  EXPECT_FALSE(BatchOperation(51, "Heat", &fixture.unitProcedure).isBreakpoint());
  EXPECT_FALSE(BatchOperation(52, "Missing", &fixture.unitProcedure).isBreakpoint());
}

TEST(OperationLifeCycle, ClassWideTransferValuesResetOnlyByDefaultAndCopyConstructors) {
  OperationFixture fixture;
  // Both values are set away from the 101325.0 and false that a reset leaves, so the checks can
  // tell a reset from no change.
  Operation::transferPressure = 5e5;
  Operation::transferPressureFlag = true;
  // Building an operation with an ID must leave the class-wide values alone, because another
  // operation may have set them.
  BatchOperation run(50, "Charge", &fixture.unitProcedure);
  EXPECT_EQ(Operation::transferPressure, 5e5);
  EXPECT_TRUE(Operation::transferPressureFlag);
  BatchOperation copy(run);
  EXPECT_EQ(Operation::transferPressure, 101325.0);
  EXPECT_FALSE(Operation::transferPressureFlag);
  // The copy above has just reset the pressure. Without this line the check after the default
  // constructor would pass even if that constructor did nothing.
  Operation::transferPressure = 5e5;
  BatchOperation empty;
  EXPECT_EQ(Operation::transferPressure, 101325.0);
  EXPECT_EQ(empty.getId(), 0);
  EXPECT_EQ(empty.getUnitProcedure(), nullptr);
}

TEST(OperationLifeCycle, DestroyingAnOperationLeavesItsUnitsAlive) {
  OperationFixture fixture;
  EquipmentUnit* unit = fixture.addFacilityUnit(101);
  ASSERT_NE(unit, nullptr);
  {
    // The inner block ends the operation's life while the test still holds the unit pointer. The
    // emission path is handed over by unique_ptr and goes with the operation; the unit is only
    // referred to and stays with the step.
    BatchOperation operation(50, "Charge", &fixture.unitProcedure);
    ASSERT_EQ(operation.getEquipmentUnits(101, "Batch").getCount(), 1);
    operation.addEmissionPath(std::make_unique<FakeEmissionControlPath>(101));
  }
  EXPECT_EQ(unit->getTag(), "R-101");
  ASSERT_EQ(fixture.step.getEquipmentUnitCount(), 1);
  EXPECT_EQ(fixture.step.getEquipmentUnit(0), unit);
}

TEST(OperationLifeCycle, CopyOwnsItsOwnPathsAndAnEqualOutletMap) {
  OperationFixture fixture;
  fixture.addFacilityUnit(101);
  BatchOperation source(50, "Charge", &fixture.unitProcedure);
  source.setDisplayName("Charge", 1, 2);
  // The result is dropped because the call is made for its effect: it ties unit 101 to the source,
  // and the copy must then count one unit too.
  source.getEquipmentUnits(101, "Batch");
  source.addEmissionPath(std::make_unique<FakeEmissionControlPath>(101));
  source.addEmissionPath(std::make_unique<FakeEmissionControlPath>(701));
  source.setEcdOutletTemperature(101, 280.0);
  source.setEcdOutletTemperature(701, 265.5);
  source.setStartTime(60);

  auto copy = std::make_unique<BatchOperation>(source);
  ASSERT_EQ(copy->getEmissionPathCount(), 2);
  for (int i = 0; i < 2; ++i) {
    // Pointers must differ while the equipment IDs agree, which means the paths are cloned. Two
    // operations holding the same path would both delete it.
    EXPECT_NE(copy->getEmissionPath(i), source.getEmissionPath(i));
    EXPECT_EQ(copy->getEmissionPath(i)->getEquipmentId(), source.getEmissionPath(i)->getEquipmentId());
  }
  EXPECT_EQ(copy->getEcdOutletTemperature(101), 280.0);
  EXPECT_EQ(copy->getEcdOutletTemperature(701), 265.5);
  // A key that was never set still answers 1e35 after copying, not the 0.0 that a plain Hash index
  // gives.
  EXPECT_EQ(copy->getEcdOutletTemperature(999), 1e35);
  EXPECT_EQ(copy->getName(), "1.2. Charge");
  EXPECT_EQ(copy->getStartTime(), 60);
  EXPECT_EQ(copy->getEquipmentUnitCount(), 1);
  EXPECT_EQ(copy->getRequestedId(0), 0);

  // Writing to the copy must not reach the source: 101 becomes 300.0 in the copy and stays 280.0
  // in the source.
  copy->setEcdOutletTemperature(101, 300.0);
  EXPECT_EQ(source.getEcdOutletTemperature(101), 280.0);
  // The copy is destroyed before the source's path is read again, so a path shared between them
  // would already be gone here.
  copy.reset();
  EXPECT_EQ(source.getEmissionPath(1)->getEquipmentId(), 701);
}

TEST(OperationLifeCycle, ResetForStepClearsTimesAndHandOverNumber) {
  OperationFixture fixture;
  BatchOperation operation(50, "Charge", &fixture.unitProcedure);
  // Start time and number are moved off 0 first, so the zeros read below come from resetForStep.
  operation.setStartTime(10);
  operation.setElementBatchNumber(3);
  operation.resetForStep();
  EXPECT_EQ(operation.getStartTime(), 0);
  EXPECT_EQ(operation.getEndTime(), 0);
  EXPECT_EQ(operation.getElementBatchNumber(), 0);
}

TEST(Hash, AscendingKeysAreAllFound) {
  Hash hash;
  // Halves of whole numbers are exact in a double, which allows the exact comparisons below, such
  // as 777 * 0.5 = 388.5.
  for (long key = 1; key <= 10000; ++key) hash.set(key, static_cast<double>(key) * 0.5);
  EXPECT_EQ(hash.getCount(), 10000);
  for (long key = 1; key <= 10000; ++key) {
    // contains has to come before the index, since indexing inserts a missing key. ASSERT ends the
    // test at the first lost key instead of reporting thousands.
    ASSERT_TRUE(hash.contains(key)) << key;
    ASSERT_EQ(hash[key], static_cast<double>(key) * 0.5);
  }
  // 0 and 10001 lie just outside the stored range and catch a search that settles for the nearest
  // key.
  EXPECT_FALSE(hash.contains(0));
  EXPECT_FALSE(hash.contains(10001));
  Hash copy(hash);
  EXPECT_EQ(copy.getCount(), 10000);
  EXPECT_EQ(copy[777], 388.5);
}

TEST(Hash, SecondSetReplacesAndIndexInsertsZero) {
  Hash hash;
  EXPECT_FALSE(hash.contains(5));
  hash.set(5, 1.0);
  hash.set(5, 2.0);
  EXPECT_EQ(hash.getCount(), 1);
  EXPECT_EQ(hash[5], 2.0);
  // Reading key 6 adds it with 0.0, so code that must not grow the table has to ask contains
  // first.
  EXPECT_EQ(hash[6], 0.0);
  EXPECT_TRUE(hash.contains(6));
}

TEST(Hash, OperationOutletTemperaturesAfterClearAnswerNotGiven) {
  OperationFixture fixture;
  BatchOperation operation(50, "Charge", &fixture.unitProcedure);
  operation.setEcdOutletTemperature(101, 280.0);
  // A second temperature for the same unit replaces the first; 280.0 is neither kept nor averaged
  // in.
  operation.setEcdOutletTemperature(101, 275.0);
  EXPECT_EQ(operation.getEcdOutletTemperature(101), 275.0);
  Hash hash;
  hash.set(101, 1.0);
  hash.clear();
  EXPECT_FALSE(hash.contains(101));
  EXPECT_EQ(hash.getCount(), 0);
}

TEST(BatchOperation, StartsAtZeroInBatchMode) {
  OperationFixture fixture;
  BatchOperation operation(50, "Charge", &fixture.unitProcedure);
  EXPECT_EQ(operation.getStartTime(), 0);
  EXPECT_EQ(operation.getEndTime(), 0);
  EXPECT_EQ(operation.getSimulationTime(), 0);
  EXPECT_EQ(operation.getOperationMode(), "BATCH");
}

TEST(BatchOperation, BaseSimulateAndReadDataOnlyReport) {
  OperationFixture fixture;
  test::MessageCapture messages;
  BatchOperation operation(50, "Charge", &fixture.unitProcedure);
  // The base version reports an error yet returns 0, so a caller cannot tell from the return value
  // that nothing was simulated.
  EXPECT_EQ(operation.simulate(1), 0);
  operation.readData(nullptr);
  ASSERT_EQ(messages.messages().size(), 2u);
  EXPECT_EQ(messages.messages()[0], "ERROR: Called BatchOperation::simulate(int)");
  EXPECT_EQ(messages.messages()[1], "ERROR: Called BatchOperation::readData (CDaoDatabase *)");
}

TEST(BatchOperation, ScaleAmountKeepsNotGivenAndZero) {
  struct Case {
    double amount, factor, expected;
  };
  // The marker must pass through unscaled: doubled to 2e35 it would no longer compare equal to
  // 1e35 and would be taken for an amount. The other products, such as 2.5 * 4.0 = 10.0, are exact
  // in binary.
  for (const Case& c : {Case{1e35, 2.0, 1e35}, Case{0.0, 3.0, 0.0}, Case{2.5, 4.0, 10.0}, Case{-1.0, 0.5, -0.5}}) {
    double amount = c.amount;
    BatchOperation::scaleAmount(&amount, c.factor);
    EXPECT_EQ(amount, c.expected) << c.amount;
  }
}

TEST(BatchOperation, ReadComponentSpecOfAGroupIndex) {
  OperationFixture fixture;
  // The group record carries operation, group type and group index, and the field record joins it
  // through GroupID 20. readComponentSpec is given step, type and index and finds the field by way
  // of the group.
  fixture.runSql(fixture.stepPath(7), R"sql(
    INSERT INTO TblGroupData (GroupID, OperationID, GroupTypeID, GroupIndex, SequenceNumber) VALUES (20, 50, 200001, 300002, 1);
    INSERT INTO TblFieldData (GroupID, SubGroupIndex, FieldTypeID, StringValue) VALUES (20, 1, 100099, 'Mass');
    UPDATE Operation SET OperationTypeID = 10 WHERE OperationID = 50;  -- a centrifuge reads such records
  )sql");
  BatchOperation operation(50, "Charge", &fixture.unitProcedure);
  std::unique_ptr<OperationComponentSpec> spec = operation.readComponentSpec(7, 200001, 300002);
  ASSERT_NE(spec, nullptr);
  EXPECT_EQ(spec->getText100099(), "Mass");
  // One argument is changed at a time, first the index and then the step. Either mismatch answers
  // null, so callers must test the result before using it.
  EXPECT_EQ(operation.readComponentSpec(7, 200001, 300001), nullptr);
  EXPECT_EQ(operation.readComponentSpec(99, 200001, 300002), nullptr);
}

TEST(BatchOperation, ReadUtilityOfAGroupIndex) {
  OperationFixture fixture;
  fixture.runSql(fixture.stepPath(7), R"sql(
    INSERT INTO TblGroupData (GroupID, OperationID, GroupTypeID, GroupIndex, SequenceNumber) VALUES (21, 50, 200011, 300001, 1);
    INSERT INTO TblFieldData (GroupID, SubGroupIndex, FieldTypeID, LongValue) VALUES (21, 1, 100181, 1);
  )sql");
  BatchOperation operation(50, "Charge", &fixture.unitProcedure);
  // The caller names only step and index; the group type 200011 in the record is not an argument
  // here. The stored LongValue 1 comes back as the option code.
  std::unique_ptr<Utility> utility = operation.readUtility(7, 300001);
  ASSERT_NE(utility, nullptr);
  EXPECT_EQ(utility->getOptionCode(), 1);
  EXPECT_EQ(operation.readUtility(7, 300002), nullptr);
  EXPECT_EQ(operation.readUtility(99, 300001), nullptr);
}

}  // namespace
}  // namespace bw
