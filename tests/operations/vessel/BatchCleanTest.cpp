// The clean operation and its model: the agent's amount from its own material or from a
// source vessel, batch and continuous cleaning with their timing and defaults, where the
// states of the source and the destination go, and the operation's parameters.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "foundation/Stream.h"
#include "operations/framework/TransferSpec.h"
#include "operations/vessel/BatchClean.h"
#include "operations/vessel/BatchCleanModel.h"
#include "support/CleaningFixture.h"
#include "support/ContentsTestSupport.h"
#include "support/HeatSubModelFixture.h"
#include "support/HostDoubles.h"
#include "support/UtilityFixture.h"

namespace bw {
namespace {

using test::CleaningFixture;

// Checks cleaning of a vessel with one agent, first on the model alone and then through the
// operation that builds it from stored data. A model test gives the start contents, an agent, a
// cleaning time and perhaps a mode or destination, runs the model, and compares its streams,
// states and messages with hand-worked numbers. Without a mode the model charges, holds and drains
// in turn; in continuous mode wash and waste flow together. States are listed in pairs, the
// vessel's first, then the source's, then the destination's.
constexpr long kCleanOp = 76;
constexpr double kStart = 100.0;  // s
constexpr double kCleaningTime = 1800.0;  // s
constexpr double kMediumDensity = 55.0;   // kmol/m3

bool has(const std::vector<long>& codes, long code) { return std::find(codes.begin(), codes.end(), code) != codes.end(); }

// A `kindText` of 0 looks for a wash, another value for a waste. Searching backwards from position
// 0 can match only at the very start, so this tests the prefix. Passing null for `to` finds a
// stream that leaves to no unit.
const Stream* streamTo(const Model& model, const IEquipmentUnit* to, int kindText) {
  const std::string prefix = kindText == 0 ? "Wash stream" : "Waste stream";
  for (const Stream& stream : *model.getStreams())
    if (stream.getToUnit() == to && stream.getDescription().rfind(prefix, 0) == 0) return &stream;
  return nullptr;
}
// Looks at the prefix alone, whichever units the stream joins, and gives the first match or null.
const Stream* streamNamed(const Model& model, const std::string& prefix) {
  for (const Stream& stream : *model.getStreams())
    if (stream.getDescription().rfind(prefix, 0) == 0) return &stream;
  return nullptr;
}

// Holds the three units and helpers that build agents and contents. The tests create their own
// models, so no result is carried from one case to the next.
class BatchCleanTest : public ::testing::Test {
 protected:
  BatchCleanTest() {
    fixture.addOperation(kCleanOp, 2, "Clean");
    vessel = fixture.vessel(test::kCleanedVesselId);
    source = fixture.vessel(test::kSourceVesselId);
    receiver = fixture.vessel(test::kReceiverIds[0]);
    // The gas stays as it is: no vent obscures what the model moves.
    for (BatchEquipmentUnit* unit : {vessel, source, receiver}) unit->disableDefaultPressure();
  }

  // What R-1 holds at the start: `liquid` kmol of the test medium under 0.1 kmol of nitrogen.
  Contents vesselContents(double liquid) const {
    return CleaningFixture::mediumUnderNitrogen(liquid, vessel, kStart);
  }
  // The test medium as its own material.
  static ChargeSpec ownAgent(double amount, const std::string& unit, double flow = 0.0, double time = 0.0) {
    // A flow or time of 0 is left unset instead of being passed on as zero, so the model sees it
    // as missing. Giving both is how a test makes the two values conflict.
    ChargeSpec agent;
    Material medium;
    medium.createFromMaterialID(test::kTestMediumID, -1);
    agent.setMaterial(medium);
    agent.setAmount(amount);
    agent.setAmountUnit(unit);
    if (flow > 0.0) agent.setFlowRate(flow);
    if (time > 0.0) agent.setChargeTime(time);
    return agent;
  }
  // An agent that is what R-101 holds: `liquid` kmol of Test Liquid 18 under nitrogen.
  ChargeSpec sourceAgent(double amount, const std::string& unit, double liquid) const {
    // The agent has no material of its own; what is charged comes from the source's contents. With
    // `liquid` at 0 the source still holds 0.2 kmol of nitrogen, which does not count as agent.
    ChargeSpec agent;
    agent.setAmount(amount);
    agent.setAmountUnit(unit);
    agent.setFlowRate(0.01);
    Contents held = test::makeContents({{LIQUID1, test::kTestLiquidID, liquid}, {VAPOR, test::kNitrogenID, 0.2}},
                                       test::kFixtureAmbient);
    held.setEquipmentUnit(source);
    held.setTime(kStart);
    agent.setSourceContents(held);
    agent.setUnits100019(EquipmentUnitList(source));
    return agent;
  }
  // Index 0 is the vessel at the start and index 1 the vessel at the end; pairs for other units
  // follow from index 2.
  static const Contents& state(const Model& model, int i) { return (*model.getContentsStates())[i]; }
  static double rowValue(const Model& model, const std::string& description) {
    return CleaningFixture::resultValue(model, description);
  }

  CleaningFixture fixture;
  test::MessageCapture shown;
  BatchEquipmentUnit* vessel = nullptr;
  BatchEquipmentUnit* source = nullptr;
  BatchEquipmentUnit* receiver = nullptr;
};

// Covers how the unit of the amount decides what is charged, and what happens when the source
// cannot supply it.
TEST_F(BatchCleanTest, TheAgentsAmountFollowsItsUnit) {
  struct Case {
    const char* name;
    bool fromSource;
    double amount;
    const char* unit;
    double sourceLiquid;
    double expected;  // kmol charged
    long message;     // 0: none
  };
  // Half of the vessel's 4 m3 is 2 m3, or 110 kmol at 55 kmol/m3. A quarter of 8 kmol of liquid is
  // 2; counting the 0.2 kmol of vapour would give 2.05. Asking for 12 kmol from 8 is cut to 8 with
  // a message, and an empty source gives no wash at all.
  const Case cases[] = {
      {"half the vessel's volume of the medium", false, 0.5, "Vessel-Volume", 0.0, 2.0 * kMediumDensity, 0},
      {"a quarter of the source", true, 25.0, "percent", 8.0, 2.0, 0},
      {"more than the source holds", true, 12.0, "kmol", 8.0, 8.0, 10000230},
      {"an empty source", true, 25.0, "PERCENT", 0.0, 0.0, 10000229},
  };
  for (const Case& c : cases) {
    BatchCleanModel model;
    model.setStartContents(vesselContents(0.0));
    model.setChargeSpec(c.fromSource ? sourceAgent(c.amount, c.unit, c.sourceLiquid) : ownAgent(c.amount, c.unit));
    model.setCleaningTime(kCleaningTime);
    ASSERT_EQ(model.run(), 0) << c.name;
    const Stream* wash = streamTo(model, vessel, 0);
    // An amount of zero must leave no wash stream, not a stream with zero flow, so the two
    // outcomes are checked differently.
    if (c.expected > 0.0) {
      ASSERT_NE(wash, nullptr) << c.name;
      EXPECT_NEAR(wash->getTotalMoles(), c.expected, 1e-9 * c.expected) << c.name;
    } else {
      EXPECT_EQ(wash, nullptr) << c.name;
    }
    const std::vector<long> codes = test::messageCodes(model);
    // Tests both codes in every case, so a message that should not appear fails just as a missing
    // one does.
    for (long code : {10000229L, 10000230L}) EXPECT_EQ(has(codes, code), code == c.message) << c.name << " " << code;
    // The message has to name the source vessel, so that a user can tell which unit ran short.
    if (c.fromSource && c.message) { EXPECT_NE(model.getMessages()->operator[](0).find("R-101"), std::string::npos); }
    test::expectMaterialBalance(model);
  }
}

// The plain batch sequence: charge from 100 to 300 s, hold until 2100 s, drain until 2350 s.
TEST_F(BatchCleanTest, BatchCleaningChargesHoldsAndDrains) {
  // 2 kmol at 0.01 kmol/s onto 0.5 kmol left in R-1: D = 200 s; the 2.5 kmol drain at the
  // wash's volume flow, W = 250 s.
  BatchCleanModel model;
  model.setStartContents(vesselContents(0.5));
  model.setChargeSpec(ownAgent(2.0, "kmol", 0.01));
  model.setCleaningTime(kCleaningTime);
  ASSERT_EQ(model.run(), 0);
  // Amount, flow and cleaning time are all given, so no default is taken and nothing is reported.
  EXPECT_TRUE(model.getMessages()->isEmpty());
  EXPECT_NEAR(model.getChargeDuration(), 200.0, 1e-9);
  const Stream* wash = streamTo(model, vessel, 0);
  ASSERT_NE(wash, nullptr);
  EXPECT_EQ(wash->getDescription(), "Wash stream to R-1.");
  EXPECT_NEAR(wash->getStartTime(), kStart, 1e-9);
  EXPECT_NEAR(wash->getEndTime(), kStart + 200.0, 1e-9);
  const Stream* waste = streamNamed(model, "Waste stream");
  ASSERT_NE(waste, nullptr);
  EXPECT_EQ(waste->getFromUnit(), vessel);
  EXPECT_EQ(waste->getToUnit(), nullptr);
  EXPECT_NEAR(waste->getStartTime(), kStart + kCleaningTime + 200.0, 1e-9);
  // The drain keeps the wash's volume flow, but it also removes the 0.5 kmol already there: 2.5 /
  // 0.01 = 250 s against 200 s for the charge.
  EXPECT_NEAR(waste->getEndTime() - waste->getStartTime(), 250.0, 1e-6);
  EXPECT_NEAR(waste->getTotalMoles(), 2.5, 1e-9);
  EXPECT_NEAR(model.getDuration(), kCleaningTime + 200.0 + 250.0, 1e-6);
  // The vessel keeps its vapour only.
  EXPECT_NEAR(state(model, 1).getNonVaporMoles(), 0.0, 1e-12);
  EXPECT_NEAR(state(model, 1).getPhaseMoles(VAPOR), 0.1, 1e-9);
  // The end state is stamped when the drain is over, 2250 s after the start, not at the end of the
  // hold.
  EXPECT_NEAR(state(model, 1).getTime(), kStart + model.getDuration(), 1e-9);
  test::expectMaterialBalance(model);
}

// Shows which defaults step in when the charge is specified twice and when the cleaning time is
// missing.
TEST_F(BatchCleanTest, MissingOrDoubleValuesTakeTheDefaults) {
  const double cleaningDefault = CleaningFixture::defaultValue(44);
  const double flowDefault = CleaningFixture::defaultValue(45);
  ASSERT_GT(cleaningDefault, 0.0);
  ASSERT_GT(flowDefault, 0.0);
  {  // rate and time both: the default volumetric flow
    BatchCleanModel model;
    model.setStartContents(vesselContents(0.0));
    // 0.01 kmol/s would take 200 s for 2 kmol, which contradicts the 60 s. The model follows
    // neither and falls back on the default volume flow.
    model.setChargeSpec(ownAgent(2.0, "kmol", 0.01, 60.0));
    model.setCleaningTime(kCleaningTime);
    ASSERT_EQ(model.run(), 0);
    EXPECT_TRUE(has(test::messageCodes(model), 10000312));
    EXPECT_NEAR(rowValue(model, "Wash Stream Volumetric Flowrate"), flowDefault, 1e-12);
    EXPECT_NEAR(model.getChargeDuration(), 2.0 / (flowDefault * kMediumDensity), 1e-6);
    test::expectMaterialBalance(model);
  }
  {  // no cleaning time
    BatchCleanModel model;
    model.setStartContents(vesselContents(0.0));
    // A value this large counts as not given, so the default cleaning time is used.
    model.setCleaningTime(1e35);
    ASSERT_EQ(model.run(), 0);
    // Compares the whole list: a missing agent must not add a message of its own in this mode.
    EXPECT_EQ(test::messageCodes(model), std::vector<long>{10000558});
    EXPECT_NEAR(rowValue(model, "Cleaning Time"), cleaningDefault, 1e-9);
    // Vapour only and no agent: nothing flows, the vessel is held for the cleaning time.
    EXPECT_TRUE(model.getStreams()->isEmpty());
    EXPECT_NEAR(model.getDuration(), cleaningDefault, 1e-9);
    EXPECT_NEAR(state(model, 1).getTime(), kStart + cleaningDefault, 1e-9);
    EXPECT_NEAR(state(model, 1).getMoles(), state(model, 0).getMoles(), 1e-12);
  }
}

// In continuous mode the cleaning time sets the length of the flow, so no separate charge or drain
// is added to the duration.
TEST_F(BatchCleanTest, ContinuousCleaningFlowsThroughOverTheCleaningTime) {
  {  // without an agent: water at the default flow
    BatchCleanModel model;
    model.setStartContents(vesselContents(0.0));
    model.setCleaningTime(kCleaningTime);
    model.setCleaningMode("Continuous");
    ASSERT_EQ(model.run(), 0);
    const std::vector<long> codes = test::messageCodes(model);
    EXPECT_TRUE(has(codes, 10000530));
    EXPECT_TRUE(has(codes, 10000312));
    const Stream* wash = streamTo(model, vessel, 0);
    ASSERT_NE(wash, nullptr);
    // No agent was given, so the wash must contain the water that the model puts in its place.
    EXPECT_GT(wash->getComponentMoles(PureComponent(11450)), 0.0);
    EXPECT_NEAR(wash->getVolumeFlowRate(), CleaningFixture::defaultValue(45), 1e-9);
    EXPECT_NEAR(wash->getEndTime() - wash->getStartTime(), kCleaningTime, 1e-9);
    const Stream* waste = streamNamed(model, "Waste stream");
    ASSERT_NE(waste, nullptr);
    // Waste leaves from the first moment, alongside the wash, and not after a hold as in batch
    // mode.
    EXPECT_NEAR(waste->getStartTime(), kStart, 1e-9);
    EXPECT_NEAR(waste->getTotalMoles(), wash->getTotalMoles(), 1e-9 * wash->getTotalMoles());
    EXPECT_NEAR(model.getDuration(), kCleaningTime, 1e-9);
    // There is no charging phase ahead of the cleaning, so its length is reported as zero.
    EXPECT_EQ(model.getChargeDuration(), 0.0);
    test::expectMaterialBalance(model);
  }
  {  // a given flow rate is passed over: the amount flows over the cleaning time
    BatchCleanModel model;
    model.setStartContents(vesselContents(0.0));
    model.setChargeSpec(ownAgent(3.6, "kmol", 0.5));
    model.setCleaningTime(kCleaningTime);
    model.setCleaningMode("Continuous");
    ASSERT_EQ(model.run(), 0);
    const Stream* wash = streamTo(model, vessel, 0);
    ASSERT_NE(wash, nullptr);
    // 3.6 kmol over 1800 s is 0.002 kmol/s. The given 0.5 kmol/s would have finished in 7.2 s.
    EXPECT_NEAR(wash->getMoleFlowRate(), 3.6 / kCleaningTime, 1e-12);
    test::expectMaterialBalance(model);
  }
}

// Runs once with a separate receiver and once with the waste going back to the source. The agent
// is 25 % of 8 kmol = 2, and with the 0.5 kmol left in R-1 the waste is 2.5 kmol.
TEST_F(BatchCleanTest, TheSourceAndTheDestinationRecordTheirStates) {
  for (bool sameUnit : {false, true}) {
    TransferSpec destination;
    // The agent built here only supplies R-101's contents; its own amount of 1 kmol plays no part.
    Contents held = sourceAgent(1.0, "kmol", 8.0).getSourceContents();
    if (!sameUnit) {
      // Starts over from contents that hold nothing, so that the receiver's end state equals the
      // waste it took.
      held = Contents();
      held.setEquipmentUnit(receiver);
      held.setTime(kStart);
    }
    destination.setFirstContents(held);
    BatchCleanModel model;
    model.setStartContents(vesselContents(0.5));
    model.setChargeSpec(sourceAgent(25.0, "percent", 8.0));
    // Passed by address, so the destination is declared before the model and outlives it.
    model.setTransferSpec(&destination);
    model.setCleaningTime(kCleaningTime);
    ASSERT_EQ(model.run(), 0) << sameUnit;
    const Array<Contents>& states = *model.getContentsStates();
    // Vessel and source make 4 states; a separate receiver adds its own pair. When source and
    // destination are one unit, its two changes have to share a single pair.
    ASSERT_EQ(states.getCount(), sameUnit ? 4 : 6) << sameUnit;
    const Stream* waste = streamNamed(model, "Waste stream");
    ASSERT_NE(waste, nullptr);
    EXPECT_NEAR(waste->getTotalMoles(), 2.5, 1e-9);
    if (sameUnit) {
      // R-101 gives 2 kmol and takes the 2.5 kmol of waste back.
      EXPECT_EQ(states[2].getEquipmentUnit(), source);
      // R-101 goes 8 - 2 + 2.5 = 8.5 kmol, a net gain of 0.5.
      EXPECT_NEAR(states[3].getNonVaporMoles() - states[2].getNonVaporMoles(), 0.5, 1e-9);
      EXPECT_EQ(waste->getToUnit(), source);
    } else {
      EXPECT_EQ(states[2].getEquipmentUnit(), source);
      EXPECT_NEAR(states[2].getNonVaporMoles() - states[3].getNonVaporMoles(), 2.0, 1e-9);
      EXPECT_EQ(states[4].getEquipmentUnit(), receiver);
      EXPECT_NEAR(states[5].getNonVaporMoles(), 2.5, 1e-9);
      EXPECT_EQ(waste->getDescription(), "Waste stream from R-1 to R-2.");
    }
    test::expectMaterialBalance(model);
  }
}

// Takes the operation from stored data to a finished simulation, with the vessel found by its ID
// and the results read from the step.
TEST_F(BatchCleanTest, TheOperationCleansTheVesselItNames) {
  fixture.vessel(test::kCleanedVesselId, vesselContents(0.0));
  const long group = fixture.addGroup(kCleanOp, 200028);
  fixture.addId(group, 100094, test::kCleanedVesselId);
  fixture.addValue(group, 100068, 30.0, "min");
  fixture.addCharge(kCleanOp, test::kTestMediumID, 0.5, "Vessel-Volume", 300001);
  std::unique_ptr<BatchClean> op = fixture.make<BatchClean>(kCleanOp, "Clean", 2);
  ASSERT_TRUE(op->isDataValid());
  // The 30 minutes in the store are held as 1800 s.
  EXPECT_EQ(op->getCleaningTime(), 1800.0);
  ASSERT_NE(op->getCleaningAgent(), nullptr);
  EXPECT_EQ(op->getWasteDestination(), nullptr);
  op->scale(2.0);
  EXPECT_DOUBLE_EQ(op->getCleaningAgent()->getAmount(), 1.0);
  // Reading again restores the stored 0.5, which undoes the scaling. The simulation below
  // therefore washes with half a vessel volume, not a whole one.
  op->readData(nullptr);
  EXPECT_DOUBLE_EQ(op->getCleaningAgent()->getAmount(), 0.5);

  ASSERT_EQ(op->simulate(1), 0);
  EXPECT_NE(fixture.sequenceText().find(" with model Clean model...done\r\n"), std::string::npos);
  const Contents* after = vessel->getLastContentsAtEnd();
  ASSERT_NE(after, nullptr);
  EXPECT_NEAR(after->getNonVaporMoles(), 0.0, 1e-12);
  // Sums over the step's streams by exact description, so the check holds even if a wash or waste
  // is given in several pieces.
  double washed = 0.0, drained = 0.0;
  for (int i = 0; i < fixture.step.getStreamCount(); ++i) {
    const Stream* stream = fixture.step.getStream(i);
    if (stream->getDescription() == "Wash stream to R-1.") washed += stream->getTotalMoles();
    if (stream->getDescription() == "Waste stream from R-1.") drained += stream->getTotalMoles();
  }
  // 0.5 of 4 m3 at 55 kmol/m3 is 110 kmol. The tolerance is relative to the sum, so having no wash
  // at all also fails.
  EXPECT_NEAR(washed, 2.0 * kMediumDensity, 1e-9 * washed);
  EXPECT_NEAR(drained, washed, 1e-9 * washed);
  // No flow or time is stored for the agent, so the charge runs at the default volume flow: 2 m3
  // divided by that flow.
  EXPECT_NEAR(op->getChargeDuration(), washed / (CleaningFixture::defaultValue(45) * kMediumDensity), 1e-6);
}

// The stored group has a cleaning time but no vessel ID. Simulating still returns 0: the problem
// is written to the sequence text and no stream is added to the step.
TEST_F(BatchCleanTest, WithoutItsVesselTheDataAreInvalid) {
  fixture.addValue(fixture.addGroup(kCleanOp, 200028), 100068, 600.0, "s");
  std::unique_ptr<BatchClean> op = fixture.make<BatchClean>(kCleanOp, "Clean", 2);
  EXPECT_FALSE(op->isDataValid());
  EXPECT_EQ(op->simulate(1), 0);
  EXPECT_NE(fixture.sequenceText().find("...invalid data\r\n"), std::string::npos);
  EXPECT_EQ(fixture.step.getStreamCount(), 0);
}

}  // namespace
}  // namespace bw
