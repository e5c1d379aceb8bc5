// What the continuous filter and crystallizer read: their units and rate, the outlet
// records, the separation record and the component table that replaces its table, and the
// cell rows.

#include <gtest/gtest.h>

#include <memory>

#include "database/OperationComponentSpec.h"
#include "operations/continuous/ContFilter.h"
#include "operations/continuous/ContinuousCrystallization.h"
#include "operations/framework/TransferSpec.h"
#include "support/HostDoubles.h"
#include "support/MaterialTestData.h"
#include "support/ReactFixture.h"

namespace bw {
namespace {

// Each test writes rows through the helpers, lets the fixture build an operation that has already
// read them, and checks its accessors. It then adds a component table and calls readData again on
// the same object, so one test shows both the record on its own and the record overruled by the
// table. No operation is simulated here; only the reading is under test.
constexpr long kReactor = 101;
constexpr long kBufferTank = 601;
constexpr long kStore = 501;

class ContinuousSplitOperationTest : public ::testing::Test {
 protected:
  // The units and rate group of the operation, the mother liquor to INV-501, and a
  // separation record of 40 % solids at 15 % moisture listing water at 30 %.
  void commonGroups(long op, long dataGroupType) {
    // The group type is what sets the two callers apart: the filter passes 200061, the
    // crystallizer 200057. Each addGroup result is the handle its rows hang on, so a group has to
    // be made before its rows.
    const long data = fixture.addGroup(op, dataGroupType);
    fixture.addId(data, 100019, kReactor);
    fixture.addId(data, 100094, kBufferTank);
    fixture.addValue(data, 100018, 500.0, "kg/h");
    // Only the mother liquor gets an outlet group; the filter test relies on this when it expects
    // no cake outlet.
    const long liquor = fixture.addGroup(op, 200009, 300019);
    fixture.addId(liquor, 100069, kStore);
    fixture.addText(liquor, 100033, "Filtrate");
    const long record = fixture.addGroup(op, 200158);
    fixture.addValue(record, 100049, 40.0, "Percent");
    fixture.addValue(record, 100048, 15.0, "Percent");
    fixture.addId(record, 100041, test::kWaterID);
    fixture.addValue(record, 100047, 30.0, "Percent");
  }
  // A component table listing toluene at 80 %.
  void componentTable(long op) {
    // Component and percent both differ from the record's water at 30 %, so a check on either
    // tells which source was read.
    const long table = fixture.addGroup(op, 200001);
    fixture.addId(table, 100041, test::kTolueneID);
    fixture.addValue(table, 100047, 80.0, "Percent");
  }

  test::ReactFixture fixture;
  test::MessageCapture shown;
};

TEST_F(ContinuousSplitOperationTest, TheFilterReadsItsRecordsAndTheTableReplacesTheRecordsTable) {
  constexpr long kOp = 4201;
  commonGroups(kOp, 200061);
  auto filter = fixture.make<ContFilter>(kOp, 41);
  ASSERT_TRUE(filter->isDataValid());
  EXPECT_EQ(filter->getFeedRate(), 500.0);
  EXPECT_EQ(filter->getFeedRateUnit(), "kg/h");
  ASSERT_NE(filter->getProcessingUnit(), nullptr);
  EXPECT_EQ(filter->getProcessingUnit()->getTag(), "TK-601");
  ASSERT_NE(filter->getMotherLiquorOutlet(), nullptr);
  EXPECT_EQ(filter->getMotherLiquorOutlet()->getStreamLabel(), "Filtrate");
  EXPECT_EQ(filter->getCakeOutlet(), nullptr);
  ASSERT_NE(filter->getSeparationRecord(), nullptr);
  EXPECT_EQ(filter->getSeparationRecord()->getComponents()[0].getComponentID(), test::kWaterID);

  componentTable(kOp);
  // The second read must replace the component list, not extend it: water at 30 % goes and toluene
  // at 80 % is the single entry, where a merge would count two. The record is fetched anew after
  // the read.
  filter->readData(nullptr);
  const OperationComponentSpec* record = filter->getSeparationRecord();
  ASSERT_NE(record, nullptr);
  ASSERT_EQ(record->getComponentCount(), 1);
  EXPECT_EQ(record->getComponents()[0].getComponentID(), test::kTolueneID);
  EXPECT_EQ(record->getValueList100047()[0], 80.0);
  EXPECT_EQ(record->getValue100049(), 40.0) << "the record keeps its cake settings";
  EXPECT_EQ(record->getMoisturePercent(), 15.0);
  // No cell rows were written, so the list is empty rather than holding a default.
  EXPECT_TRUE(filter->getCellPhaseNames().isEmpty());
}

TEST_F(ContinuousSplitOperationTest, TheCrystallizerTableTakesTheRecordsPlaceButNotItsMoisture) {
  constexpr long kOp = 4301;
  commonGroups(kOp, 200057);
  // One charge is enough to show whether a second read starts its list afresh: if it only
  // appended, the count at the end would be 2.
  fixture.addCharge(kOp, test::kWaterID, 10.0, "kg", 300001);
  auto crystallizer = fixture.make<ContinuousCrystallization>(kOp, 37);
  ASSERT_TRUE(crystallizer->isDataValid());
  EXPECT_EQ(crystallizer->getCrystalMoisture(), 15.0);
  EXPECT_EQ(crystallizer->getChargeCount(), 1);
  ASSERT_NE(crystallizer->getCrystallizationRecord(), nullptr);
  EXPECT_EQ(crystallizer->getCrystallizationRecord()->getComponents()[0].getComponentID(), test::kWaterID);

  componentTable(kOp);
  crystallizer->readData(nullptr);
  ASSERT_NE(crystallizer->getCrystallizationRecord(), nullptr);
  EXPECT_EQ(crystallizer->getCrystallizationRecord()->getComponents()[0].getComponentID(), test::kTolueneID);
  // Unlike the filter's record, which keeps 40 % and 15 % and changes only its components, this
  // record holds no moisture once the table supplies it. The operation still answers 15 %, so
  // moisture has to be taken from getCrystalMoisture and not from the record.
  EXPECT_EQ(crystallizer->getCrystallizationRecord()->getMoisturePercent(), kNotGiven);
  EXPECT_EQ(crystallizer->getCrystalMoisture(), 15.0);
  EXPECT_EQ(crystallizer->getChargeCount(), 1) << "read again, not added again";
}

}  // namespace
}  // namespace bw
