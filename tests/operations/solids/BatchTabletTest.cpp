// The tablet press operation: its groups read from a real step database, its run through
// the frame (which checks the balance of every unit), its invalid data, its scaling and the
// engine building it by type.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "engine/OperationFactory.h"
#include "entry/EngineEntry.h"
#include "equipment/BatchEquipmentUnit.h"
#include "foundation/Stream.h"
#include "operations/framework/TransferSpec.h"
#include "operations/solids/BatchTablet.h"
#include "support/InvalidDataLine.h"
#include "support/PressingFixture.h"

namespace bw {
namespace {

using test::PressingFixture;

// Stores a press group and its two transfers in a step database, lets the fixture build the
// operation from them, and follows the material from source through press to receiver. `groups`
// has to come before `make`, which reads the rows. The run is judged by the streams left in
// `fixture.step` and by the last contents of the vessels. Cases within one test share the
// database, so they clear its rows before writing their own.
constexpr long kPressOp = 96;

class BatchTabletTest : public ::testing::Test {
 protected:
  // Registers operation 96 as type 69, the type under which the last test looks up its class.
  BatchTabletTest() { fixture.addOperation(kPressOp, 69, "Press"); }

  // Group 200103 (TP-875 fed from V-1101 at 120 Rev/min, 0.001 kg tablets, 98 %), the inlet
  // transfer of `amount` in `unit` and the outlet to V-801. 0 leaves a unit out.
  void groups(long press, long source, double amount = 6.4, const std::string& unit = "kg") {
    // The source belongs to this main group, not to the inlet transfer, which carries only an
    // amount and a label.
    const long group = fixture.addGroup(kPressOp, 200103);
    if (press) fixture.addId(group, 100094, press);
    if (source) fixture.addId(group, 100019, source);
    // Read back in rad/s: 120 turns a minute are 2 a second, or 4 pi rad/s.
    fixture.addValue(group, 100244, 120.0, "Rev/min");
    fixture.addValue(group, 100242, 1.0, "g");
    fixture.addValue(group, 100047, 98.0, "percent");
    // 300032 marks the inlet and 300046 the outlet; both are groups of type 200009.
    const long inlet = fixture.addGroup(kPressOp, 200009, 300032);
    fixture.addValue(inlet, 100004, amount, unit);
    fixture.addText(inlet, 100033, "Granules");
    const long outlet = fixture.addGroup(kPressOp, 200009, 300046);
    fixture.addId(outlet, 100069, test::kReceiverId);
    fixture.addText(outlet, 100033, "Tablets");
  }
  // Finds the first stream of the step with exactly this description; null if there is none.
  const Stream* stream(const std::string& description) const {
    for (int i = 0; i < fixture.step.getStreamCount(); ++i)
      if (fixture.step.getStream(i)->getDescription() == description) return fixture.step.getStream(i);
    return nullptr;
  }
  static double kg(const Stream& s) { return s.getTotalMoles() * s.getMolecularWeight(); }

  PressingFixture fixture;
};

// 6.4 kg of the 12 kg pressed at 2 turns a second on 16 stations and 2 sides: 100 s.
TEST_F(BatchTabletTest, ReadsItsGroupsAndPressesThroughTheFrame) {
  groups(test::kTabletPressId, test::kPowderVesselId);
  BatchEquipmentUnit* source = fixture.vessel(test::kPowderVesselId, PressingFixture::testSolid(12.0));
  BatchEquipmentUnit* receiver = fixture.vessel(test::kReceiverId);
  BatchEquipmentUnit* press = fixture.vessel(test::kTabletPressId);
  // The groups and vessels are in place by now: making the operation reads the groups, and its
  // press and source must resolve to the units set up above.
  std::unique_ptr<BatchTablet> op = fixture.make<BatchTablet>(kPressOp, "Press", 69);
  op->readData(nullptr);  // twice: the second read equals the first
  ASSERT_TRUE(op->isDataValid());
  EXPECT_EQ(op->getPressUnit(), press);
  EXPECT_EQ(op->getSourceUnit(), source);
  // No time is stored, and 1e35 stands for that. The pressing time therefore has to come from the
  // tablet weight and the speed.
  EXPECT_DOUBLE_EQ(op->getTime(), 1e35);
  EXPECT_NEAR(op->getSpeed(), 4 * 3.14159265358979, 1e-9);
  EXPECT_DOUBLE_EQ(op->getTabletWeight(), 0.001);
  EXPECT_DOUBLE_EQ(op->getPercentRetained(), 98.0);
  ASSERT_NE(op->getInletSpec(), nullptr);
  EXPECT_DOUBLE_EQ(op->getInletSpec()->getAmount(), 6.4);
  // `groups` writes no service, so none may appear, not even an empty one.
  EXPECT_EQ(op->getService(), nullptr);

  ASSERT_EQ(op->simulate(1), 0);
  const Array<long>& codes = op->getMessageIDs();
  EXPECT_EQ(std::find(codes.begin(), codes.end(), 10000900), codes.end());
  // 6.4 kg of 0.001 kg tablets are 6400 tablets; 16 stations x 2 sides x 2 turns make 64 a second,
  // hence 100 s.
  EXPECT_NEAR(op->getEndTime() - op->getStartTime(), 100.0, 1e-6);
  const Stream* taken = stream("Transfer stream from V-1101 to TP-875.");
  // Stops the test here if the stream is missing, because the next lines dereference it.
  ASSERT_NE(taken, nullptr);
  EXPECT_NEAR(kg(*taken), 6.4, 1e-9);
  EXPECT_EQ(taken->getUserLabel(), "Granules");
  const Stream* product = stream("Product stream from TP-875 to V-801.");
  ASSERT_NE(product, nullptr);
  // 98 % of the 6.4 kg taken are retained: 6.272 kg go to the receiver and 0.128 kg to the loss
  // stream.
  EXPECT_NEAR(kg(*product), 6.272, 1e-9);
  EXPECT_NEAR(kg(*stream("Product loss stream from TP-875.")), 0.128, 1e-9);
  EXPECT_NEAR(receiver->getLastContentsAtEnd()->getNonVaporMass(), 6.272, 1e-9);
  // Only the inlet amount leaves the source: 12 - 6.4 = 5.6 kg remain.
  EXPECT_NEAR(source->getLastContentsAtEnd()->getNonVaporMass(), 5.6, 1e-9);
}

TEST_F(BatchTabletTest, WithoutAPressOrASourceTheDataAreInvalid) {
  // Each case leaves out one of the two ids and keeps the other, so either one missing is enough
  // to refuse the data.
  for (const auto& [press, source] : {std::pair<long, long>{0, test::kPowderVesselId},
                                      std::pair<long, long>{test::kTabletPressId, 0}}) {
    SCOPED_TRACE(press);
    fixture.runSql(fixture.stepPath(7), "DELETE FROM TblGroupData; DELETE FROM TblFieldData;");
    groups(press, source);
    // No receiver is set up: with invalid data no material is moved.
    fixture.vessel(test::kPowderVesselId, PressingFixture::testSolid(12.0));
    std::unique_ptr<BatchTablet> op = fixture.make<BatchTablet>(kPressOp, "Press", 69);
    EXPECT_FALSE(op->isDataValid());
    // Invalid data still return 0; the message at the end of the text and the empty stream list
    // show the refusal.
    EXPECT_EQ(op->simulate(1), 0);
    EXPECT_TRUE(test::endsWithInvalidData(fixture.sequenceText()));
    EXPECT_TRUE(op->getStreams().isEmpty());
  }
}

TEST_F(BatchTabletTest, ScalingMultipliesAnAmountButNotAPercent) {
  // Twice 6.4 kg is 12.8 kg, whereas 6.4 percent remains the same share of the source.
  for (const auto& [unit, scaled] : {std::pair<std::string, double>{"kg", 12.8}, {"percent", 6.4}}) {
    SCOPED_TRACE(unit);
    fixture.runSql(fixture.stepPath(7), "DELETE FROM TblGroupData; DELETE FROM TblFieldData;");
    groups(test::kTabletPressId, test::kPowderVesselId, 6.4, unit);
    std::unique_ptr<BatchTablet> op = fixture.make<BatchTablet>(kPressOp, "Press", 69);
    op->scale(2.0);
    EXPECT_DOUBLE_EQ(op->getInletSpec()->getAmount(), scaled);
    // The weight of one tablet is a property of the product: a doubled batch means twice as many
    // tablets, not heavier ones.
    EXPECT_DOUBLE_EQ(op->getTabletWeight(), 0.001);
  }
}

TEST_F(BatchTabletTest, TheEngineBuildsItByType) {
  // Declared first, so that it exists before the class lookup and outlives the operation made
  // below.
  EngineEntry entry;
  const OperationClassRow* row = findOperationClass(69);
  ASSERT_NE(row, nullptr);
  ASSERT_NE(row->create, nullptr);
  std::unique_ptr<Operation> op = row->create(kPressOp, "Op", &fixture.unitProcedure);
  // Null if the row's function built another class, which would mean that type 69 leads to the
  // wrong operation.
  EXPECT_NE(dynamic_cast<BatchTablet*>(op.get()), nullptr);
}

}  // namespace
}  // namespace bw
