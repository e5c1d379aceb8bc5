/*
 * Reads transfer specifications from a step's stored parameter records and checks what becomes of
 * them afterwards: scaling, unit conversion, refreshing of contents, copying and clearing. The
 * tests read the same group through the fixture's helper, and those that alter a record do so
 * before reading, because the values are taken when the object is built. Values that are not given
 * show up as 1e35 for numbers and -999999999 for the integer field, and later steps must leave
 * these markers alone.
 */
#include <gtest/gtest.h>

#include <memory>

#include "equipment/EquipmentUnit.h"
#include "operations/framework/BatchOperation.h"
#include "operations/framework/TransferSpec.h"
#include "support/ParameterRecordFixture.h"

namespace bw {
namespace {

using test::ParameterRecordFixture;

class TransferSpecTest : public ::testing::Test {
 protected:
  TransferSpec read(long groupID) { return TransferSpec(&operation, ParameterRecordFixture::kStepId, groupID); }
  ParameterRecordFixture fixture;
  // Takes the address of the fixture's unit procedure, so the fixture has to be declared above it.
  BatchOperation operation{50, "Transfer", &fixture.unitProcedure};
};

TEST_F(TransferSpecTest, ReadsTheGroupWithItsNotGivenRules) {
  const TransferSpec transfer = read(ParameterRecordFixture::kTransferGroup);
  EXPECT_DOUBLE_EQ(transfer.getAmount(), 50.0);
  EXPECT_EQ(transfer.getAmountUnit(), "Percent");
  EXPECT_DOUBLE_EQ(transfer.getParameter100273(), 4.0);
  EXPECT_EQ(transfer.getUnitText100273(), "kg");
  // The transfer time is not given and reads 1e35, while a start delay that is not given reads 0,
  // so a caller can add the delay without a check.
  EXPECT_EQ(transfer.getTransferTime(), 1e35);
  EXPECT_EQ(transfer.getStartDelay(), 0.0);
  EXPECT_EQ(transfer.getParameter100406(), 1e35);
  EXPECT_EQ(transfer.getCakeSolidsPercent(), 1e35);
  EXPECT_EQ(transfer.getParameter100046(), 1e35);
  EXPECT_EQ(transfer.getStreamField100092(), -999999999);
  EXPECT_FALSE(transfer.getFlag100399());
  EXPECT_EQ(transfer.getPhase(), VAPOR);
  ASSERT_NE(transfer.getDestinationUnit(), nullptr);
  EXPECT_EQ(transfer.getDestinationUnit()->getTag(), "V-901");
  EXPECT_EQ(transfer.getFirstUnit100134(), nullptr);
  const Utility* utility = transfer.getUtility();
  ASSERT_NE(utility, nullptr);
  EXPECT_DOUBLE_EQ(utility->getSupplyTemperature(), 300.0);
  EXPECT_DOUBLE_EQ(utility->getReturnTemperature(), 320.0);
}

TEST_F(TransferSpecTest, NoUtilityWithoutItsMaterial) {
  // Removes the material record before the read. The rest of the utility's data stays, yet no
  // utility is built without its material.
  fixture.runSql(fixture.stepPath(7), "DELETE FROM TblFieldData WHERE GroupID = 20 AND FieldTypeID = 100090");
  const TransferSpec transfer = read(ParameterRecordFixture::kTransferGroup);
  EXPECT_EQ(transfer.getUtility(), nullptr);
  EXPECT_EQ(TransferSpec().getUtility(), nullptr);
}

TEST_F(TransferSpecTest, PhaseTexts) {
  const struct {
    const char* text;
    // Case is ignored and "gas" counts as vapour. A text that is empty or not recognised falls
    // back to LIQUID1 without an error.
    PHASE phase;
  } cases[] = {{"gas", VAPOR}, {"VAPOR", VAPOR}, {"Liquid1", LIQUID1}, {"", LIQUID1}, {"x", LIQUID1},
               {"liquid2", LIQUID2}, {"Solid", SOLID}, {"cell1", CELL1}, {"CELL2", CELL2}};
  for (const auto& c : cases) {
    // Overwrites the same record on each pass, so the specification has to be read again to see
    // the new text.
    fixture.runSql(fixture.stepPath(7), std::string("UPDATE TblFieldData SET StringValue = '") + c.text +
                                            "' WHERE GroupID = 20 AND FieldTypeID = 100186");
    EXPECT_EQ(read(ParameterRecordFixture::kTransferGroup).getPhase(), c.phase) << c.text;
  }
}

TEST_F(TransferSpecTest, ScaleAndConversion) {
  TransferSpec percent = read(ParameterRecordFixture::kTransferGroup);
  // A percentage is relative to its source and stays at 50 when the batch doubles, while the 4 kg
  // beside it becomes 8 kg.
  percent.scale(2);
  EXPECT_DOUBLE_EQ(percent.getAmount(), 50.0);
  EXPECT_DOUBLE_EQ(percent.getParameter100273(), 8.0);

  TransferSpec mass;
  mass.setAmount(10);
  mass.setAmountUnit("kg");
  mass.setParameter100273(1e35);
  mass.setParameter100406(3);
  mass.setTransferTime(600);
  // The 10 kg becomes 20 kg. The 1e35 must stay exactly as it is, since 2e35 would no longer match
  // the marker for not given. Parameter 100406 and the transfer time don't grow with the batch.
  mass.scale(2);
  EXPECT_DOUBLE_EQ(mass.getAmount(), 20.0);
  EXPECT_EQ(mass.getParameter100273(), 1e35);
  EXPECT_DOUBLE_EQ(mass.getParameter100406(), 3.0);
  EXPECT_DOUBLE_EQ(mass.getTransferTime(), 600.0);

  // Zero values and values without a unit are left alone.
  TransferSpec units;
  units.setAmount(0);
  units.setAmountUnit("kg");
  units.setFlowRate(5);
  units.setParameter100273(2);
  units.setUnitText100273("min");
  // Only the value with a unit and a non-zero number changes: 2 min becomes 120 s. The flow rate
  // of 5 has no unit and stays 5.
  units.convertToInternalUnits();
  EXPECT_EQ(units.getAmount(), 0.0);
  EXPECT_EQ(units.getFlowRate(), 5.0);
  EXPECT_DOUBLE_EQ(units.getParameter100273(), 120.0);
}

TEST_F(TransferSpecTest, RefreshSetsOnlyTheContentsOfUnitsItHas) {
  TransferSpec transfer = read(ParameterRecordFixture::kTransferGroup);
  ASSERT_NE(transfer.getFirstUnit100005(), nullptr);
  Contents marked;
  // The time of 5 is a marker: if the refresh replaced these contents, it would be gone.
  marked.setTime(5);
  transfer.setFourthContents(marked);
  transfer.setFirstContents(marked);

  refreshTransferSpecContents(&transfer);
  // The continuous second filter: an empty contents held by it.
  EXPECT_EQ(transfer.getFifthContents().getEquipmentUnit(), transfer.getFirstUnit100005());
  // No filter unit, and a batch destination that holds nothing yet: both unchanged.
  EXPECT_EQ(transfer.getFourthContents().getTime(), 5.0);
  EXPECT_EQ(transfer.getFirstContents().getTime(), 5.0);
  EXPECT_EQ(transfer.getFirstContents().getEquipmentUnit(), nullptr);
  // A null pointer is accepted and does nothing.
  refreshTransferSpecContents(nullptr);
}

TEST_F(TransferSpecTest, CopiesAndTheDeviceOutletConstructor) {
  auto source = std::make_unique<TransferSpec>(read(ParameterRecordFixture::kTransferGroup));
  TransferSpec copy(*source);
  TransferSpec assigned;
  assigned = *source;
  // Self-assignment must keep the utility. Releasing the old one before copying from the same
  // object would lose it.
  assigned = assigned;
  const Utility* original = source->getUtility();
  // Destroys the source before the copies are read, which shows that each owns a utility of its
  // own. The stored pointer serves only to compare addresses.
  source.reset();
  for (const TransferSpec* t : {&copy, &assigned}) {
    ASSERT_NE(t->getUtility(), nullptr);
    EXPECT_NE(t->getUtility(), original);
    EXPECT_DOUBLE_EQ(t->getUtility()->getSupplyTemperature(), 300.0);
    EXPECT_DOUBLE_EQ(t->getParameter100273(), 4.0);
  }
  // Clearing drops the utility and puts the fields back to their not-given values: an empty text
  // and 1e35.
  copy.clear();
  EXPECT_EQ(copy.getUtility(), nullptr);
  EXPECT_EQ(copy.getAmountUnit(), "");
  EXPECT_EQ(copy.getParameter100406(), 1e35);

  const TransferSpec outlet(&operation, "Condensate", 4, 901, "CC-1");
  ASSERT_NE(outlet.getDestinationUnit(), nullptr);
  EXPECT_EQ(outlet.getDestinationUnit()->getTag(), "V-901");
  EXPECT_EQ(outlet.getStreamLabel(), "Condensate");
  EXPECT_EQ(outlet.getStreamField100092(), 4);
  EXPECT_EQ(outlet.getStreamField100091(), "CC-1");
  // The marker for an integer that is not given names no unit, so the destination stays null.
  EXPECT_EQ(TransferSpec(&operation, "", 0, -999999999, "").getDestinationUnit(), nullptr);
}

TEST_F(TransferSpecTest, OperationReadsAndScalesTransfers) {
  std::unique_ptr<TransferSpec> transfer = operation.readTransferSpec(ParameterRecordFixture::kStepId, 300001);
  ASSERT_NE(transfer, nullptr);
  // A transfer with no records under this number comes back as null, not as an empty
  // specification.
  EXPECT_EQ(operation.readTransferSpec(ParameterRecordFixture::kStepId, 300002), nullptr);
  Array<TransferSpec> transfers;
  transfers.add(*transfer);
  BatchOperation::scaleTransferList(transfers, 3);
  BatchOperation::scaleTransferSpec(transfer.get(), 2);
  BatchOperation::scaleTransferSpec(nullptr, 2);
  // The list holds its own copy: 4 x 3 = 12 there and 4 x 2 = 8 in the original, so neither
  // scaling reaches the other.
  EXPECT_DOUBLE_EQ(transfers[0].getParameter100273(), 12.0);
  EXPECT_DOUBLE_EQ(transfer->getParameter100273(), 8.0);
}

}  // namespace
}  // namespace bw
