/*
 * Drives the sterilizer operation from stored database rows through to its effects on streams,
 * vessels and messages. The helpers write the groups and fields, sterilize() builds an operation
 * that reads them, and simulate carries out the transfer. Rows therefore have to be in place
 * before sterilize() is called, and the vessels before simulate. A test that goes through several
 * cases calls clear() at the start of each, so that rows and streams of one case do not reach the
 * next.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "foundation/Stream.h"
#include "operations/transfer/BatchTransferThroughSterilizer.h"
#include "support/ContentsTestSupport.h"
#include "support/HeatTestMedia.h"
#include "support/HostDoubles.h"
#include "support/SplitTransferFixture.h"
#include "support/UtilityFixture.h"

namespace bw {
namespace {

using test::SplitTransferFixture;

constexpr long kSterilizerOperationOp = 96;
constexpr long kSterilizerOperationSource = 101;
constexpr long kDestination = test::kReceiverIds[0];

class SterilizerOperationTest : public ::testing::Test {
 protected:
  // The operation id, the 61 and the name are repeated in sterilize(); change them in both places
  // together.
  SterilizerOperationTest() { fixture.addOperation(kSterilizerOperationOp, 61, "Sterilize"); }

  // Group 200078: the units (0 names none) and the three temperatures (K).
  void units(long source, long sterilizer, long destination) {
    const long group = fixture.addGroup(kSterilizerOperationOp, 200078);
    // A unit given as 0 gets no row at all, which is how the tests store an operation that lacks
    // one of its units.
    if (source != 0) fixture.addId(group, 100019, source);
    if (sterilizer != 0) fixture.addId(group, 100094, sterilizer);
    if (destination != 0) fixture.addId(group, 100069, destination);
    fixture.addValue(group, 100065, 413.15, "K");
    fixture.addValue(group, 100160, 373.15, "K");
    fixture.addValue(group, 100161, 313.15, "K");
  }
  // Group 200004 with the amount and, when given, the flow rate.
  long charge(double amount, const std::string& unit, double flow = 0, const std::string& flowUnit = "") {
    // The group id is returned so that a caller can add more fields to the same group, such as the
    // transfer time or a label.
    const long group = fixture.addGroup(kSterilizerOperationOp, 200004, 300001);
    fixture.addValue(group, 100004, amount, unit);
    if (!flowUnit.empty()) fixture.addValue(group, 100018, flow, flowUnit);
    return group;
  }
  std::unique_ptr<BatchTransferThroughSterilizer> sterilize() {
    return fixture.make<BatchTransferThroughSterilizer>(kSterilizerOperationOp, "Sterilize", 61);
  }
  // Empties the stored groups and fields and drops the streams of earlier runs. Both stream
  // containers have to be emptied: the step's list would otherwise still refer to streams that
  // ownedStreams has released. Pointers returned by stream() must not be used after this.
  void clear() {
    fixture.runSql(fixture.stepPath(7), "DELETE FROM TblGroupData; DELETE FROM TblFieldData;");
    fixture.step.ownedStreams.clear();
    fixture.step.streams.removeAll();
  }
  // Returns the first stream with exactly this description, or null when there is none. Streams
  // left from an earlier run would be found first, which is one reason for clear().
  const Stream* stream(const std::string& description) const {
    for (int i = 0; i < fixture.step.getStreamCount(); ++i)
      if (fixture.step.getStream(i)->getDescription() == description) return fixture.step.getStream(i);
    return nullptr;
  }

  SplitTransferFixture fixture;
  test::MessageCapture shown;
};

TEST_F(SterilizerOperationTest, ReadsEveryGroupAndSendsTheBrothThroughTheSterilizer) {
  BatchEquipmentUnit* source = fixture.vessel(kSterilizerOperationSource, test::testLiquidContents(10.0, 298.15));
  BatchEquipmentUnit* destination = fixture.vessel(kDestination);
  units(kSterilizerOperationSource, test::kSterilizerId, kDestination);
  // Half of the 10 kmol in the source is to move, so 5 kmol leave in the 600 s stored next.
  const long inlet = charge(50.0, "percent");
  fixture.addValue(inlet, 100068, 600.0, "s");
  fixture.addText(inlet, 100033, "Broth");
  const long outlet = fixture.addGroup(kSterilizerOperationOp, 200009);
  fixture.addText(outlet, 100033, "Sterile");
  fixture.addYieldGroup(kSterilizerOperationOp);
  // Both utilities use the same group type and field; the last argument of addGroup tells them
  // apart, 300036 for the heater and 300037 for the cooler.
  fixture.addId(fixture.addGroup(kSterilizerOperationOp, 200011, 300036), 100090, test::kSteamID);
  fixture.addId(fixture.addGroup(kSterilizerOperationOp, 200011, 300037), 100090, test::kCoolingWaterID);

  std::unique_ptr<BatchTransferThroughSterilizer> op = sterilize();
  // Building the operation has already read the rows once. A second read must replace what was
  // loaded, not append to it, which the yield count of 2 below confirms.
  op->readData(nullptr);  // twice: nothing doubles
  ASSERT_TRUE(op->isDataValid());
  EXPECT_EQ(op->getSterilizerUnit()->getTag(), "ST-831");
  EXPECT_DOUBLE_EQ(op->getSterilizationTemperature(), 413.15);
  EXPECT_DOUBLE_EQ(op->getPreheaterOutletTemperature(), 373.15);
  EXPECT_DOUBLE_EQ(op->getOutletTemperature(), 313.15);
  ASSERT_NE(op->getTransferCharge(), nullptr);
  ASSERT_NE(op->getOutletSpec(), nullptr);
  ASSERT_EQ(op->getYieldComponents().getCount(), 2);
  EXPECT_EQ(op->getYieldComponents()[1].getComponentID(), test::kSiblingMediumID);
  EXPECT_EQ(op->getYieldPhases()[1], "Liquid1");
  EXPECT_DOUBLE_EQ(op->getYieldValues()[1], 0.4);
  ASSERT_NE(op->getHeaterUtility(), nullptr);
  EXPECT_EQ(op->getHeaterUtility()->getName(), "Steam");
  ASSERT_NE(op->getCoolerUtility(), nullptr);
  EXPECT_EQ(op->getCoolerUtility()->getName(), "Cooling Water");

  ASSERT_EQ(op->simulate(1), 0);
  const Stream* in = stream("Transfer stream from R-101 to ST-831.");
  const Stream* out = stream("Transfer stream from ST-831 to R-2.");
  ASSERT_NE(in, nullptr);
  ASSERT_NE(out, nullptr);
  EXPECT_EQ(in->getUserLabel(), "Broth");
  EXPECT_EQ(out->getUserLabel(), "Sterile");
  EXPECT_NEAR(in->getTotalMoles(), 5.0, 1e-9);
  EXPECT_NEAR(out->getEndTime() - out->getStartTime(), 600.0, 1e-9);
  EXPECT_NEAR(out->getTemperature(), 313.15, 1e-9);
  // Reacted on its way: 0.4 of the mass (and the moles) arrives as Test Medium 18.
  EXPECT_NEAR(out->getComponentMoles(PureComponent(test::kSiblingMediumID)), 2.0, 1e-9);
  // The source keeps 10 - 5 = 5 kmol, and the destination, empty at the start, ends with the other
  // 5. The yield leaves the total unchanged because both substances have the same molar mass.
  EXPECT_NEAR(source->getLastContentsAtEnd()->getNonVaporMoles(), 5.0, 1e-9);
  EXPECT_NEAR(destination->getLastContentsAtEnd()->getNonVaporMoles(), 5.0, 1e-9);
  const Array<long> ids = op->getMessageIDs();
  // One message for the steam and one for the cooling water.
  EXPECT_EQ(std::count(ids.begin(), ids.end(), 10000412L), 2);
}

TEST_F(SterilizerOperationTest, StoredAmountsConvertWithTheSourcesTransferableMaterial) {
  constexpr double kMw = test::kSiblingMolecularWeight;
  constexpr double kRho = test::kSiblingDensity;
  struct Case {
    const char* name;
    double amount;
    const char* unit;
    double flow;
    const char* flowUnit;
    double kmol, seconds;
  };
  // In the first case 5 times the molar mass in kg is 5 kmol, and 18 liter/min is 0.0003 cubic
  // m/s, which the molar density turns into kmol/s. In the second, 30 percent of 10 kmol is 3
  // kmol, and a flow of 3 kmol per hour takes 3600 s. The capital letters check that the unit is
  // recognized in that spelling too.
  const Case cases[] = {
      {"kg and liter/min", 5.0 * kMw, "kg", 18.0, "liter/min", 5.0, 5.0 / (0.018 / 60.0 * kRho)},
      {"PERCENT and kg/h", 30.0, "PERCENT", 3.0 * kMw, "kg/h", 3.0, 3600.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    clear();
    // The source's gas does not count in the conversion.
    BatchEquipmentUnit* source = fixture.vessel(kSterilizerOperationSource, SplitTransferFixture::sourceContents(298.15));
    fixture.vessel(kDestination);
    units(kSterilizerOperationSource, test::kSterilizerId, kDestination);
    charge(c.amount, c.unit, c.flow, c.flowUnit);
    std::unique_ptr<BatchTransferThroughSterilizer> op = sterilize();
    ASSERT_EQ(op->simulate(1), 0);
    const Stream* in = stream("Transfer stream from R-101 to ST-831.");
    ASSERT_NE(in, nullptr);
    EXPECT_NEAR(in->getTotalMoles(), c.kmol, 1e-9);
    EXPECT_NEAR(in->getEndTime() - in->getStartTime(), c.seconds, 1e-6 * c.seconds);
    // Only the 10 kmol that are not vapour count as transferable, so the remainder is measured
    // against them.
    EXPECT_NEAR(source->getLastContentsAtEnd()->getNonVaporMoles(), 10.0 - c.kmol, 1e-9);
  }

  // Scaling doubles an amount, never a percentage; the next simulate takes the stored value.
  clear();
  units(kSterilizerOperationSource, test::kSterilizerId, kDestination);
  charge(50.0, "kg");
  std::unique_ptr<BatchTransferThroughSterilizer> byMass = sterilize();
  // Scaling is checked on the loaded charge alone, without a simulation: 50 kg becomes 100, while
  // 50 percent stays 50 because a share already follows the size of the batch.
  byMass->scale(2.0);
  EXPECT_DOUBLE_EQ(byMass->getTransferCharge()->getAmount(), 100.0);
  clear();
  units(kSterilizerOperationSource, test::kSterilizerId, kDestination);
  charge(50.0, "percent");
  std::unique_ptr<BatchTransferThroughSterilizer> byShare = sterilize();
  byShare->scale(2.0);
  EXPECT_DOUBLE_EQ(byShare->getTransferCharge()->getAmount(), 50.0);
}

TEST_F(SterilizerOperationTest, WithoutItsThreeUnitsNothingRuns) {
  struct Case {
    const char* name;
    long source, sterilizer, destination;
  };
  // Each case leaves out exactly one of the three units; the temperatures and the charge are
  // stored as usual, so the missing unit is the only reason for the invalid data.
  const Case cases[] = {
      {"no destination", kSterilizerOperationSource, test::kSterilizerId, 0},
      {"no sterilizer", kSterilizerOperationSource, 0, kDestination},
      {"no source", 0, test::kSterilizerId, kDestination},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    clear();
    BatchEquipmentUnit* source = fixture.vessel(kSterilizerOperationSource, test::testLiquidContents(10.0));
    units(c.source, c.sterilizer, c.destination);
    charge(50.0, "Percent");
    std::unique_ptr<BatchTransferThroughSterilizer> op = sterilize();
    EXPECT_FALSE(op->isDataValid());
    // simulate returns 0 even when the data is invalid, so its result does not reveal that the
    // operation was skipped. The sequence text, the missing streams and the untouched 10 kmol in
    // the source do.
    ASSERT_EQ(op->simulate(1), 0);
    EXPECT_NE(fixture.sequenceText().find("...invalid data\r\n"), std::string::npos);
    EXPECT_EQ(fixture.step.getStreamCount(), 0);
    EXPECT_NEAR(source->getLastContentsAtEnd()->getNonVaporMoles(), 10.0, 1e-9);
  }
}

TEST_F(SterilizerOperationTest, ASourceThatIsNoBatchUnitHasNothingToTransfer) {
  fixture.vessel(kDestination);
  // The tank is a known unit, so the data counts as valid, unlike in the cases with a missing
  // unit. Not being a batch unit, it offers no contents to draw from, and the run ends with
  // message 10000145 and no transfer stream from the tank.
  units(601, test::kSterilizerId, kDestination);  // TK-601, a continuous buffer tank
  std::unique_ptr<BatchTransferThroughSterilizer> op = sterilize();
  ASSERT_TRUE(op->isDataValid());
  ASSERT_EQ(op->simulate(1), 0);
  const Array<long> ids = op->getMessageIDs();
  EXPECT_NE(std::find(ids.begin(), ids.end(), 10000145L), ids.end());
  EXPECT_EQ(stream("Transfer stream from TK-601 to ST-831."), nullptr);
}

}  // namespace
}  // namespace bw
