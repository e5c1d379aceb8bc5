// The classification model on 100 kg of the test solid in V-1101 (classes 0-10, 10-20,
// 20-40 um at 0.2, 0.3, 0.5) classified through CL-871 to V-801 (overflow) and V-901
// (underflow): the percent split, the class balance and its shortfall, the dp50s, the amount
// taken, the duration's sources and a zero one, the classifying gas, and the balance of
// every run.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/Stream.h"
#include "operations/solids/BatchClassify.h"
#include "operations/solids/BatchClassifyModel.h"
#include "support/ClassifierFixture.h"
#include "support/HeatSubModelFixture.h"
#include "support/ModelRows.h"
#include "support/NeighbourFakes.h"
#include "support/ProjectDefaults.h"

namespace bw {
namespace {

using test::ClassifierFixture;

// Runs the classification model directly, without a step run, on one sized feed and checks where
// the mass, the size classes and the time go. A test first calls prepare, which sets the owner,
// feed, split, time and both outlets, then overrides single inputs, and only then runs the model.
// Results are read back from the model as streams found by description, contents states, message
// codes and result rows. Inputs of 1e35 stand for values not given, which is how the fallbacks are
// reached. Every run ends with a material balance check.
constexpr double kStart = 500.0;  // s
constexpr double kTime = 3600.0;  // s
constexpr double kFeedKg = 100.0;
constexpr const char* kOverflow = "Overflow stream from CL-871 to V-801.";
constexpr const char* kUnderflow = "Underflow stream from CL-871 to V-901.";
constexpr const char* kTransfer = "Transfer stream from V-1101 to CL-871.";

// Moles times molar mass. A missing stream counts as 0 kg, so a table row that expects an empty
// outlet can use the same comparison as the others.
double kgOf(const Stream* stream) { return stream ? stream->getTotalMoles() * stream->getMolecularWeight() : 0.0; }

// Returns a pointer into the model's own array, or nullptr when no description matches exactly. It
// must not be used once that model is gone, which matters in the loops that build a new model on
// each pass.
const Stream* findStream(const Model& model, const std::string& description) {
  for (const Stream& s : *model.getStreams())
    if (s.getDescription() == description) return &s;
  return nullptr;
}

class BatchClassifyModelTest : public ::testing::Test {
 protected:
  BatchClassifyModelTest() {
    fixture.addOperation(kOp, 68, "Classify");
    // The operation is made after its row exists; prepare and outletTo hand it to the model and
    // the outlets as their owner.
    owner = fixture.make<BatchClassify>(kOp, "Classify", 68);
  }

  // `feed` in V-1101 from kStart, classified through CL-871 for `time` s, `percent` to the
  // named outlet; the overflow to V-801, the underflow to V-901.
  void prepare(BatchClassifyModel& model, const Contents& feed, double percent = 40.0,
               const std::string& outlet = "Overflow Stream", double time = kTime) {
    model.setOperation(owner.get());
    model.setClassifierUnit(fixture.vessel(test::kClassifierId));
    // The feed is copied because its unit and start time are stamped on here; the caller's
    // contents stay as they were.
    Contents held = feed;
    held.setEquipmentUnit(fixture.vessel(test::kPowderVesselId));
    held.setTime(kStart);
    model.setFeedContents(held);
    model.setSplitPercent(percent);
    model.setSplitStream(outlet);
    model.setClassifyTime(time);
    // The labels come back as the user labels of the outlet streams, whichever way the split goes.
    model.setOverflowTransfer(outletTo(test::kReceiverId, "Coarse"));
    model.setUnderflowTransfer(outletTo(test::kUnderflowVesselId, "Fines"));
  }
  // Each receiver starts empty at kStart, the same time as the feed, so the mass it holds at the
  // end is exactly what the classifier sent there.
  TransferSpec outletTo(long unit, const std::string& label) {
    TransferSpec outlet(owner.get(), label, 3, unit, "CL-1");
    Contents empty;
    empty.setEquipmentUnit(fixture.vessel(unit));
    empty.setTime(kStart);
    outlet.setFirstContents(empty);
    return outlet;
  }
  // Always 100 kg of solid, which makes percentages read as kg: 20, 30 and 50 kg in the three
  // classes. Water comes on top of that and is not part of the 100 kg.
  static Contents sizedFeed(double water = 0.0) {
    return ClassifierFixture::sizedFeed(kFeedKg, ClassifierFixture::classes(0.2, 0.3, 0.5), water);
  }

  static constexpr long kOp = 68;
  ClassifierFixture fixture;
  // Declared after the fixture so that it is destroyed before it, as members go in reverse order.
  std::unique_ptr<BatchClassify> owner;
  // Result rows come out in display units. Fixing these lets the tests compare a dp50 with 20 um
  // and a gas flow in m3/s without converting.
  test::ScopedDisplayUnits units{{{"Time", "s"}, {"Length", "micron"}, {"VolumeFlowRate", "Cubic m/s"}}};
};

TEST_F(BatchClassifyModelTest, SplitsByThePercentAndShapesEachOutletsClasses) {
  BatchClassifyModel model;
  prepare(model, sizedFeed());
  // Of 40 kg this asks for 10, 10 and 20 kg. No class of the feed holds less than that, so no
  // shortfall is reported below.
  model.setOverflowSizeDistribution(ClassifierFixture::classes(0.25, 0.25, 0.5));
  ASSERT_EQ(model.run(), 0);

  const Stream* transfer = findStream(model, kTransfer);
  const Stream* overflow = findStream(model, kOverflow);
  const Stream* underflow = findStream(model, kUnderflow);
  ASSERT_NE(transfer, nullptr);
  ASSERT_NE(overflow, nullptr);
  ASSERT_NE(underflow, nullptr);
  EXPECT_NEAR(kgOf(transfer), 100.0, 1e-9);
  EXPECT_NEAR(kgOf(overflow), 40.0, 1e-9);
  EXPECT_NEAR(kgOf(underflow), 60.0, 1e-9);
  EXPECT_EQ(overflow->getUserLabel(), "Coarse");
  EXPECT_EQ(underflow->getUserLabel(), "Fines");
  for (const Stream* s : {transfer, overflow, underflow}) {
    EXPECT_DOUBLE_EQ(s->getStartTime(), kStart);
    EXPECT_DOUBLE_EQ(s->getEndTime(), kStart + kTime);
  }
  // The overflow takes 10, 10, 20 kg of 20, 30, 50; the underflow the rest.
  const Array<SizeDistributionElement> under = underflow->getPhaseSizeDistribution(SOLID);
  ASSERT_EQ(under.getCount(), 3);
  EXPECT_NEAR(under[0].fraction, 10.0 / 60.0, 1e-12);
  EXPECT_NEAR(under[2].fraction, 0.5, 1e-12);
  EXPECT_NEAR(overflow->getPhaseSizeDistribution(SOLID)[2].fraction, 0.5, 1e-12);
  EXPECT_FALSE(test::hasMessageCode(model, 10000555));
  const auto dp50 = test::lastRow(model, "Average Overflow Particle Size (dp50 value)");
  ASSERT_TRUE(dp50);
  EXPECT_EQ(dp50->basis, "Calculated");
  EXPECT_NEAR(dp50->value, 20.0, 1e-9);  // um: 0.25, 0.25, 0.5 reach one half at 20 um
  // The underflow holds 10, 20 and 30 kg of 60, so the running sum reaches one half at the end of
  // the second class, again 20 um.
  EXPECT_NEAR(test::lastRow(model, "Average Underflow Particle Size (dp50 value)")->value, 20.0, 1e-9);

  // The states read here are the end states: index 1 for the feed vessel, 3 for the overflow
  // receiver and 5 for the underflow receiver.
  const Array<Contents>& states = *model.getContentsStates();
  ASSERT_EQ(states.getCount(), 6);
  EXPECT_NEAR(states[1].getNonVaporMass(), 0.0, 1e-9);
  EXPECT_NEAR(states[3].getNonVaporMass(), 40.0, 1e-9);
  EXPECT_NEAR(states[5].getNonVaporMass(), 60.0, 1e-9);
  EXPECT_DOUBLE_EQ(states[5].getTime(), kStart + kTime);
  test::expectMaterialBalance(model);
}

// One table covers both directions of the split, the amount taken and the class balance. Messages
// that must stay away are listed beside those that must come, so a warning raised for the wrong
// reason fails too.
TEST_F(BatchClassifyModelTest, TheOutletsFollowThePercentTheAmountAndTheClassBalance) {
  struct Case {
    const char* name;
    double percent;
    const char* outlet;
    double amount;  // of the feed transfer, percent; 1e35: no transfer
    bool feedSized;
    // Cases written with {} get zeros here, which the loop takes as no classes given.
    double asked[3];  // the overflow's classes; all 0: none
    double overflowKg, underflowKg;
    std::vector<long> messages, absent;
  };
  // With 250 % asked, the transfer is held to the 100 kg there are; with 50 % only 50 kg move and
  // split into 20 and 30. In the short case the first class is cut from 30 to 20 kg, so the
  // overflow gets 20 + 10 = 30 kg and the underflow 0 + 20 + 50 = 70 kg, not the 40 and 60 of the
  // percent.
  const Case cases[] = {
      {"all to the underflow", 100.0, "Underflow Stream", 1e35, true, {}, 0.0, 100.0, {10000368}, {10000555, 10000370}},
      {"lower-case outlet name", 30.0, "overflow stream", 1e35, true, {}, 30.0, 70.0, {}, {}},
      {"more than all of it", 40.0, "Overflow Stream", 250.0, true, {}, 40.0, 60.0, {10000210}, {10000368}},
      {"half of it", 40.0, "Overflow Stream", 50.0, true, {}, 20.0, 30.0, {}, {10000210}},
      // Asked 30, 10, 0 kg of 20, 30, 50: the 10 kg excess stays in the underflow.
      {"a class short", 40.0, "Overflow Stream", 1e35, true, {0.75, 0.25, 0.0}, 30.0, 70.0, {10000555}, {}},
      // Nothing to balance against: the split and the given classes stand.
      {"a feed without classes", 40.0, "Overflow Stream", 1e35, false, {0.75, 0.25, 0.0}, 40.0, 60.0, {}, {10000555}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BatchClassifyModel model;
    prepare(model, c.feedSized ? sizedFeed() : ClassifierFixture::sizedFeed(kFeedKg, {}), c.percent, c.outlet);
    // Without an amount the feed transfer is left unset, and the whole feed is taken.
    if (c.amount != 1e35) {
      TransferSpec feedTransfer;
      feedTransfer.setAmount(c.amount);
      feedTransfer.setAmountUnit("percent");
      model.setFeedTransfer(feedTransfer);
    }
    if (c.asked[0] + c.asked[1] + c.asked[2] > 0.0)
      model.setOverflowSizeDistribution(ClassifierFixture::classes(c.asked[0], c.asked[1], c.asked[2]));
    model.run();
    // The transfer into the classifier must equal the sum of both outlets, also when that is 50
    // kg.
    const double fed = c.overflowKg + c.underflowKg;
    EXPECT_NEAR(kgOf(findStream(model, kTransfer)), fed, 1e-9);
    EXPECT_NEAR(kgOf(findStream(model, kOverflow)), c.overflowKg, 1e-9);
    EXPECT_NEAR(kgOf(findStream(model, kUnderflow)), c.underflowKg, 1e-9);
    // An outlet that gets nothing has no stream at all, rather than one of zero mass.
    EXPECT_EQ(findStream(model, kOverflow) != nullptr, c.overflowKg > 0.0);
    for (long m : c.messages) EXPECT_TRUE(test::hasMessageCode(model, m)) << m;
    for (long m : c.absent) EXPECT_FALSE(test::hasMessageCode(model, m)) << m;
    // The dp50 row appears only where overflow classes were given. Testing the first class is
    // enough because each such case has a positive one; a new case starting with 0 would need
    // another test.
    EXPECT_EQ(test::rowCount(model, "Average Overflow Particle Size (dp50 value)"), c.asked[0] > 0.0 ? 1 : 0);
    test::expectMaterialBalance(model);
  }
}

TEST_F(BatchClassifyModelTest, AFeedWithoutClassesKeepsTheGivenOverflowClasses) {
  BatchClassifyModel model;
  prepare(model, ClassifierFixture::sizedFeed(kFeedKg, {}));
  model.setOverflowSizeDistribution(ClassifierFixture::classes(0.25, 0.25, 0.5));
  model.run();
  const Stream* overflow = findStream(model, kOverflow);
  ASSERT_NE(overflow, nullptr);
  const Array<SizeDistributionElement> carried = overflow->getPhaseSizeDistribution(SOLID);
  const Array<SizeDistributionElement> given = ClassifierFixture::classes(0.25, 0.25, 0.5);
  ASSERT_EQ(carried.getCount(), 3);
  // Exact equality: with nothing to balance against, the classes must pass through without being
  // recomputed.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(carried[i], given[i]) << i;
  EXPECT_NEAR(test::lastRow(model, "Average Overflow Particle Size (dp50 value)")->value, 20.0, 1e-9);
  // Neither the feed nor the underflow was given classes, so there is no median to report.
  EXPECT_EQ(test::rowCount(model, "Average Underflow Particle Size (dp50 value)"), 0);
  test::expectMaterialBalance(model);
}

// Water in the feed is classified with the solid: both sides of the class balance scale
// alike, so the outlets carry the dry feed's classes.
TEST_F(BatchClassifyModelTest, LiquidInTheFeedLeavesTheClassesOfTheDryFeed) {
  // Kept outside the loop because the streams go with the model of each pass.
  Array<SizeDistributionElement> carried[2];
  for (int wet = 0; wet < 2; ++wet) {
    BatchClassifyModel model;
    prepare(model, sizedFeed(wet ? kFeedKg : 0.0));
    // The short case again, chosen so that the balance has to act. Dry, the underflow keeps 0, 20
    // and 50 of 70 kg, or fractions 0, 2/7 and 5/7, and the wet run must arrive at the same
    // fractions.
    model.setOverflowSizeDistribution(ClassifierFixture::classes(0.75, 0.25, 0.0));
    model.run();
    EXPECT_TRUE(test::hasMessageCode(model, 10000555));
    const Stream* underflow = findStream(model, kUnderflow);
    ASSERT_NE(underflow, nullptr);
    carried[wet] = underflow->getPhaseSizeDistribution(SOLID);
    test::expectMaterialBalance(model);
  }
  ASSERT_EQ(carried[1].getCount(), 3);
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(carried[1][i].fraction, carried[0][i].fraction, 1e-12) << i;
}

// Underflow classes of no width hold nothing on the feed's grid: the underflow has no
// median, the overflow takes every class of the feed.
TEST_F(BatchClassifyModelTest, ClassesWithNoMedianAreReported) {
  BatchClassifyModel model;
  prepare(model, sizedFeed());
  Array<SizeDistributionElement> point;
  // One class from 0 to 0 um that claims the whole underflow.
  point.add({0.0, 0.0, 1.0});
  model.setUnderflowSizeDistribution(point);
  model.run();
  EXPECT_EQ(test::messageTexts(model, 10000370).size(), 1u);
  EXPECT_EQ(test::rowCount(model, "Average Underflow Particle Size (dp50 value)"), 0);
  // The feed's own classes, 0.2 and 0.3, add up to one half at 20 um.
  EXPECT_NEAR(test::lastRow(model, "Average Overflow Particle Size (dp50 value)")->value, 20.0, 1e-9);
  test::expectMaterialBalance(model);
}

TEST_F(BatchClassifyModelTest, TheDurationIsTheTimeElseFeedOverItsRateElseTheDefault) {
  struct Case {
    double time;
    double rate;
    const char* rateUnit;
    double duration;  // s; < 0: the default
  };
  // In the first case the rate alone would give 100 kg / 10 kg/h = 10 h, so 3600 s shows that the
  // time wins. In the second, 100 kg / 50 kg/h = 2 h = 7200 s. With neither, the default applies.
  const Case cases[] = {
      {kTime, 10.0, "kg/h", kTime},
      {1e35, 50.0, "kg/h", 7200.0},
      {1e35, 1e35, "", -1.0},
  };
  // Read from the defaults rather than written as a number, so the test holds if the default
  // changes.
  const double defaultTime = test::ChargeTransferFixture::defaultValue(165);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.duration);
    BatchClassifyModel model;
    prepare(model, sizedFeed(), 40.0, "Overflow Stream", c.time);
    model.setFeedFlowRate(c.rate);
    model.setFeedFlowRateUnit(c.rateUnit);
    model.run();
    const bool defaulted = c.duration < 0.0;
    const double expected = defaulted ? defaultTime : c.duration;
    EXPECT_NEAR(model.getDuration(), expected, 1e-9 * expected);
    EXPECT_EQ(test::hasMessageCode(model, 10000369), defaulted);
    const auto row = test::lastRow(model, "Classify Time");
    // The row and the message belong to the default only; a given time or one worked out from the
    // rate leaves neither.
    ASSERT_EQ(row.has_value(), defaulted);
    if (row) {
      EXPECT_EQ(row->basis, "Default");
    }
    EXPECT_NEAR(findStream(model, kOverflow)->getEndTime(), kStart + expected, 1e-6);
    test::expectMaterialBalance(model);
  }
}

TEST_F(BatchClassifyModelTest, AZeroDefaultTimeClassifiesNothing) {
  // The zero default is written before `reload` is constructed, and both come before the run that
  // falls back on it.
  fixture.runSql(fixture.projectPath(), test::defaultsSql({{165, 0.0, "min"}}));
  test::FreshDefaults reload;
  BatchClassifyModel model;
  prepare(model, sizedFeed(), 40.0, "Overflow Stream", 1e35);
  model.run();
  EXPECT_TRUE(test::hasMessageCode(model, 10000912));
  // Not even the transfer into the classifier exists: the 100 kg stay in the feed vessel and both
  // receivers stay empty, though all six states are still recorded.
  EXPECT_TRUE(model.getStreams()->isEmpty());
  const Array<Contents>& states = *model.getContentsStates();
  ASSERT_EQ(states.getCount(), 6);
  EXPECT_NEAR(states[1].getNonVaporMass(), kFeedKg, 1e-9);
  EXPECT_NEAR(states[3].getNonVaporMass(), 0.0, 1e-12);
  EXPECT_NEAR(states[5].getNonVaporMass(), 0.0, 1e-12);
  test::expectMaterialBalance(model);
}

TEST_F(BatchClassifyModelTest, AllVapourGasFlowsThroughTheClassifier) {
  struct Case {
    const char* name;
    long material;
    double flow;  // m3/s
    bool streams;
    bool defaulted;
  };
  // The first case passes this value explicitly and the second leaves the flow out, so both must
  // move the same gas and differ only in the row reporting the default.
  const double defaultFlow = test::ChargeTransferFixture::defaultValue(56);
  const Case cases[] = {
      {"air at its flow", test::kAirMaterialID, defaultFlow, true, false},
      {"air at the default flow", test::kAirMaterialID, 1e35, true, true},
      {"a gas not all vapour", test::kBrothMaterialID, defaultFlow, false, false},
  };
  double moles[2] = {0.0, 0.0};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BatchClassifyModel model;
    prepare(model, sizedFeed());
    Material gas;
    ASSERT_TRUE(gas.createFromMaterialID(c.material, -1));
    model.setGasMaterial(gas);
    model.setGasSourceUnit(fixture.vessel(test::kGasSourceVesselId));
    model.setGasFlowRate(c.flow);
    model.setGasTemperature(320.0);
    model.run();
    const Stream* in = findStream(model, "Classify gas stream from V-1104 to CL-871.");
    const Stream* out = findStream(model, "Classify gas stream from CL-871.");
    // A gas that is not all vapour gives no stream on either side, and no default row.
    ASSERT_EQ(in != nullptr, c.streams);
    ASSERT_EQ(out != nullptr, c.streams);
    const auto row = test::lastRow(model, "Classify Gas Volumetric Flowrate");
    EXPECT_EQ(row.has_value(), c.defaulted);
    if (row) {
      EXPECT_EQ(row->basis, "Default");
      EXPECT_NEAR(row->value, defaultFlow, 1e-12);
    }
    // For the refused gas both pointers are null, so the checks on them are skipped.
    if (c.streams) {
      EXPECT_GT(in->getTotalMoles(), 0.0);
      EXPECT_NEAR(out->getTotalMoles(), in->getTotalMoles(), 1e-15);
      EXPECT_DOUBLE_EQ(in->getPhaseFraction(VAPOR), 1.0);
      EXPECT_DOUBLE_EQ(in->getTemperature(), 320.0);
      // The molar rate over the 3600 s of classifying gives the whole amount, so the gas flows for
      // the full duration.
      EXPECT_NEAR(in->getMoleFlowRate() * kTime, in->getTotalMoles(), 1e-12);
      moles[c.defaulted ? 1 : 0] = in->getTotalMoles();
    }
    test::expectMaterialBalance(model);
  }
  // The given and the defaulted flow agree in moles.
  EXPECT_NEAR(moles[1], moles[0], 1e-12);
}

}  // namespace
}  // namespace bw
