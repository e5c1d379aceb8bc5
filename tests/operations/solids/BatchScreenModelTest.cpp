// The screening model on the test solid in V-1101 screened through SN-877 to V-801
// (overflow) and V-901 (underflow): the percent split of what the screen holds, the class
// balance and its shortfall, the dp50s, the screen's own contents and vapour, the duration's
// sources and a zero one, and the balance of every run.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/Stream.h"
#include "operations/solids/BatchScreen.h"
#include "operations/solids/BatchScreenModel.h"
#include "support/ChargeTransferFixture.h"
#include "support/MillScreenFixture.h"
#include "support/ModelRows.h"
#include "support/NeighbourFakes.h"
#include "support/ProjectDefaults.h"

namespace bw {
namespace {

using test::ClassifierFixture;

// Runs BatchScreenModel by itself, without step rows or the frame. prepare() hands the model its
// operation, the screen's contents, the split and up to three transfers; a test may then set size
// classes or a feed rate, and must do so before run(). Results are read from the model: streams by
// description, contents states as before and after pairs, messages and report rows. When there is
// time to screen, the percent applies to what the screen held plus what was fed, its vapour left
// out, and size classes that fall short can lower the outcome.
constexpr double kStart = 500.0;  // s
constexpr double kTime = 900.0;   // s
constexpr const char* kTransfer = "Transfer stream from V-1101 to SN-877.";
constexpr const char* kOverflow = "Overflow stream from SN-877 to V-801.";
constexpr const char* kUnderflow = "Underflow stream from SN-877 to V-901.";

// A missing stream counts as 0 kg, so a mass check on it fails instead of dereferencing null.
double kgOf(const Stream* stream) { return stream ? stream->getTotalMoles() * stream->getMolecularWeight() : 0.0; }

const Stream* findStream(const Model& model, const std::string& description) {
  for (const Stream& s : *model.getStreams())
    if (s.getDescription() == description) return &s;
  return nullptr;
}

// The pair of that unit; its before state at [0], -1 without one.
int pairOf(const Model& model, const IEquipmentUnit* unit) {
  const Array<Contents>& states = *model.getContentsStates();
  // States come in twos, before at an even index and after right behind it, hence the step of 2.
  // Units are compared by address, so the caller has to pass the one fixture.vessel returns.
  for (int i = 0; i < states.getCount(); i += 2)
    if (states[i].getEquipmentUnit() == unit) return i;
  return -1;
}

class BatchScreenModelTest : public ::testing::Test {
 protected:
  BatchScreenModelTest() {
    fixture.addOperation(kOp, 66, "Screen");
    owner = fixture.make<BatchScreen>(kOp, "Screen", 66);
  }

  // `source` in V-1101 wholly fed (none: no feed transfer) into SN-877 holding `inScreen`,
  // screened for `time` s, `percent` to the named outlet.
  void prepare(BatchScreenModel& model, const Contents& source, double percent = 30.0,
               const std::string& outlet = "Overflow Stream", const Contents& inScreen = Contents(),
               double time = kTime) {
    model.setOperation(owner.get());
    model.setContents(at(inScreen, test::kScreenId));
    model.setSplitPercent(percent);
    model.setSplitStream(outlet);
    model.setScreenTime(time);
    // Contents without moles stand for no feed at all, and the model then gets no feed transfer.
    // With a source no amount is set, and the model feeds the whole of it.
    if (source.getMoles() > 0.0) {
      TransferSpec feed;
      feed.setSecondContents(at(source, test::kPowderVesselId));
      model.setFeedTransfer(feed);
    }
    model.setOverflowTransfer(outletTo(test::kReceiverId, "Coarse"));
    model.setUnderflowTransfer(outletTo(test::kUnderflowVesselId, "Fines"));
  }
  TransferSpec outletTo(long unit, const std::string& label) {
    TransferSpec outlet(owner.get(), label, 3, unit, "SN-1");
    outlet.setFirstContents(at(Contents(), unit));
    return outlet;
  }
  Contents at(const Contents& contents, long unit) {
    Contents held = contents;
    held.setEquipmentUnit(fixture.vessel(unit));
    held.setTime(kStart);
    return held;
  }
  static Contents sized(double kg, double a, double b, double c) {
    return ClassifierFixture::sizedFeed(kg, ClassifierFixture::classes(a, b, c));
  }

  static constexpr long kOp = 66;
  // Declared before owner, and so built before it and destroyed after it. The models are handed a
  // plain pointer to owner, which outlives them because they are local to a test body.
  test::MillScreenFixture fixture;
  std::unique_ptr<BatchScreen> owner;
  // Report rows are then in s and micron, so a dp50 of 160 can be compared without conversion.
  test::ScopedDisplayUnits units{{{"Time", "s"}, {"Length", "micron"}}};
};

TEST_F(BatchScreenModelTest, ThePercentSplitsAllTheScreenHoldsButItsVapour) {
  struct Case {
    const char* outlet;
    double overflowKg;
  };
  // 20 kg held and 100 kg fed make 120 kg. 30 % to the overflow is 36 kg; 30 % to the underflow is
  // 36 kg there and 84 kg over. The second name is in lower case, which shows that the match
  // ignores case.
  const Case cases[] = {{"Overflow Stream", 36.0}, {"underflow stream", 84.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.outlet);
    BatchScreenModel model;
    Contents earlier = ClassifierFixture::testSolid(20.0);
    earlier += test::componentContents(test::kWaterID, VAPOR, 0.01, 300.0);
    prepare(model, ClassifierFixture::testSolid(100.0), 30.0, c.outlet, earlier);
    ASSERT_EQ(model.run(), 0);
    test::expectMaterialBalance(model);
    EXPECT_NEAR(kgOf(findStream(model, kTransfer)), 100.0, 1e-9);
    const Stream* overflow = findStream(model, kOverflow);
    const Stream* underflow = findStream(model, kUnderflow);
    ASSERT_NE(overflow, nullptr);
    ASSERT_NE(underflow, nullptr);
    EXPECT_NEAR(kgOf(overflow), c.overflowKg, 1e-9);
    EXPECT_NEAR(kgOf(underflow), 120.0 - c.overflowKg, 1e-9);
    EXPECT_EQ(overflow->getUserLabel(), "Coarse");
    EXPECT_EQ(underflow->getUserLabel(), "Fines");
    for (const Stream* s : {overflow, underflow}) {
      EXPECT_DOUBLE_EQ(s->getStartTime(), kStart);
      EXPECT_DOUBLE_EQ(s->getEndTime(), kStart + kTime);
    }
    // The screen's pair: its 20 kg leave, its vapour stays.
    const int screen = pairOf(model, fixture.vessel(test::kScreenId));
    ASSERT_GE(screen, 0);
    const Contents& after = (*model.getContentsStates())[screen + 1];
    EXPECT_NEAR((*model.getContentsStates())[screen].getNonVaporMass(), 20.0, 1e-9);
    EXPECT_NEAR(after.getNonVaporMass(), 0.0, 1e-9);
    EXPECT_NEAR(after.getComponentMoles(PureComponent(test::kWaterID)), 0.01, 1e-12);
    EXPECT_DOUBLE_EQ(after.getTime(), kStart + kTime);
  }
}

// Without a feed the screen splits what it holds, and its pair records it leaving.
TEST_F(BatchScreenModelTest, WithoutAFeedTheScreenSplitsItsOwnContents) {
  BatchScreenModel model;
  prepare(model, Contents(), 5.0, "Overflow Stream", ClassifierFixture::testSolid(100.0));
  ASSERT_EQ(model.run(), 0);
  test::expectMaterialBalance(model);
  EXPECT_EQ(findStream(model, kTransfer), nullptr);
  EXPECT_NEAR(kgOf(findStream(model, kOverflow)), 5.0, 1e-9);
  EXPECT_NEAR(kgOf(findStream(model, kUnderflow)), 95.0, 1e-9);
  EXPECT_EQ(pairOf(model, fixture.vessel(test::kPowderVesselId)), -1);
  const int screen = pairOf(model, fixture.vessel(test::kScreenId));
  ASSERT_GE(screen, 0);
  EXPECT_NEAR((*model.getContentsStates())[screen + 1].getNonVaporMass(), 0.0, 1e-9);
}

TEST_F(BatchScreenModelTest, TheOverflowClassesAreBalancedAgainstTheFeedsClasses) {
  // 10, 40, 50 kg in the classes; 30 kg over asks 15, 15, 0: the fine class is 5 kg short.
  BatchScreenModel model;
  prepare(model, sized(100.0, 0.1, 0.4, 0.5));
  // Half of 30 kg is asked from each of the first two classes, but the first holds only 10 kg. The
  // missing 5 kg is not taken from another class, so the overflow ends at 25 kg and the underflow
  // at 75 kg instead of 30 and 70.
  model.setOverflowSizeDistribution(ClassifierFixture::classes(0.5, 0.5, 0.0));
  ASSERT_EQ(model.run(), 0);
  test::expectMaterialBalance(model);
  EXPECT_TRUE(test::hasMessageCode(model, 10000555));
  const Array<SizeDistributionElement>& over = model.getOverflowSizeDistribution();
  const Array<SizeDistributionElement>& under = model.getUnderflowSizeDistribution();
  ASSERT_EQ(over.getCount(), 3);
  ASSERT_EQ(under.getCount(), 3);
  // After the run the fraction members hold kg per class, not shares.
  const double overKg[] = {10.0, 15.0, 0.0}, underKg[] = {0.0, 25.0, 50.0};
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(over[i].fraction, overKg[i], 1e-9) << i;
    EXPECT_NEAR(under[i].fraction, underKg[i], 1e-9) << i;
  }
  EXPECT_NEAR(kgOf(findStream(model, kOverflow)), 25.0, 1e-9);
  EXPECT_NEAR(kgOf(findStream(model, kUnderflow)), 75.0, 1e-9);
  // On the stream the same class is a share again: 25 kg of 75 kg.
  EXPECT_NEAR(findStream(model, kUnderflow)->getPhaseSizeDistribution(SOLID)[1].fraction, 25.0 / 75.0, 1e-12);
  // Half of 25 kg is 12.5 kg: 10 kg lies below 10 um, and the other 2.5 kg of the next class's 15
  // kg reaches 10 * 2.5 / 15 = 1.67 um into it.
  EXPECT_NEAR(test::lastRow(model, "Average Overflow Particle Size (dp50 value)")->value, 10.0 + 10.0 / 6.0, 1e-9);
}

// Underflow classes finer than the feed's: the feed is laid on their grid first.
TEST_F(BatchScreenModelTest, UnderflowClassesPairWithTheFeedOnTheirGrid) {
  BatchScreenModel model;
  // The 50 kg between 0 and 20 um falls evenly on the two 10 um classes of the finer grid, 25 kg
  // each, and the 50 kg above 20 um stays whole.
  Array<SizeDistributionElement> coarse;  // the feed: 0-20 um and 20-40 um
  coarse.add({0.0, 20e-6, 0.5});
  coarse.add({20e-6, 40e-6, 0.5});
  prepare(model, ClassifierFixture::sizedFeed(100.0, coarse));
  model.setUnderflowSizeDistribution(ClassifierFixture::classes(0.5, 0.5, 0.0));
  ASSERT_EQ(model.run(), 0);
  test::expectMaterialBalance(model);
  EXPECT_FALSE(test::hasMessageCode(model, 10000555));
  // 70 kg under ask 35, 35, 0 of 25, 25, 50.
  const Array<SizeDistributionElement>& under = model.getUnderflowSizeDistribution();
  ASSERT_EQ(under.getCount(), 3);
  EXPECT_NEAR(under[0].fraction, 25.0, 1e-9);
  EXPECT_NEAR(under[2].fraction, 0.0, 1e-9);
  EXPECT_NEAR(model.getOverflowSizeDistribution()[2].fraction, 50.0, 1e-9);
  EXPECT_NEAR(kgOf(findStream(model, kUnderflow)), 70.0, 1e-9);
}

TEST_F(BatchScreenModelTest, AFeedWithoutClassesLeavesTheClassesAsRead) {
  BatchScreenModel model;
  prepare(model, ClassifierFixture::testSolid(100.0));
  Array<SizeDistributionElement> classes;  // 0-100, 100-200, 200-400 um
  classes.add({0.0, 100e-6, 0.2});
  classes.add({100e-6, 200e-6, 0.5});
  classes.add({200e-6, 400e-6, 0.3});
  model.setOverflowSizeDistribution(classes);
  ASSERT_EQ(model.run(), 0);
  test::expectMaterialBalance(model);
  const Array<SizeDistributionElement> carried = findStream(model, kOverflow)->getPhaseSizeDistribution(SOLID);
  ASSERT_EQ(carried.getCount(), 3);
  // With no classes in the feed there is nothing to balance against, so the shares pass to the
  // stream unchanged and are not turned into kg.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(carried[i], classes[i]) << i;
  EXPECT_NEAR(kgOf(findStream(model, kOverflow)), 30.0, 1e-9);
  const auto dp50 = test::lastRow(model, "Average Overflow Particle Size (dp50 value)");
  ASSERT_TRUE(dp50);
  EXPECT_EQ(dp50->basis, "Calculated");
  // 0.2 lies below 100 um, and the missing 0.3 of the next class's 0.5 covers 60 of its 100 um,
  // giving 160.
  EXPECT_NEAR(dp50->value, 160.0, 1e-9);
  EXPECT_FALSE(test::lastRow(model, "Average Underflow Particle Size (dp50 value)"));
}

TEST_F(BatchScreenModelTest, TheDurationComesFromTheTimeTheRateOrTheDefault) {
  BatchScreenModel byRate;
  // A time of 0 gives way to the feed rate: 1000 kg at 100 kg/kmol is 10 kmol, which takes 20 s at
  // 0.5 kmol/s.
  prepare(byRate, ClassifierFixture::testSolid(1000.0), 30.0, "Overflow Stream", Contents(), 0.0);
  byRate.setFeedFlowRate(0.5);
  byRate.setFeedFlowRateUnit("kmol/s");
  ASSERT_EQ(byRate.run(), 0);
  EXPECT_NEAR(byRate.getDuration(), 20.0, 1e-9);

  BatchScreenModel byDefault;
  // With neither time nor rate the default applies, here 1800 s, and the run reports that with a
  // message and a row marked Default.
  prepare(byDefault, ClassifierFixture::testSolid(100.0), 30.0, "Overflow Stream", Contents(), kNotGiven);
  ASSERT_EQ(byDefault.run(), 0);
  test::expectMaterialBalance(byDefault);
  EXPECT_NEAR(byDefault.getDuration(), 1800.0, 1e-9);
  EXPECT_TRUE(test::hasMessageCode(byDefault, 10000398));
  EXPECT_NE((*byDefault.getMessages())[1].find("Screen"), std::string::npos);
  const auto row = test::lastRow(byDefault, "Screen Time");
  ASSERT_TRUE(row);
  EXPECT_EQ(row->basis, "Default");

}

// A default of 0 gives no time: nothing moves, the screen's own contents included.
TEST_F(BatchScreenModelTest, NoTimeMovesNothing) {
  // The default has to be changed before the defaults are loaded afresh and the model runs.
  fixture.runSql(fixture.projectPath(), test::defaultsSql({{164, 0.0, "min"}}));
  test::FreshDefaults reload;
  BatchScreenModel model;
  prepare(model, ClassifierFixture::testSolid(100.0), 30.0, "Overflow Stream", ClassifierFixture::testSolid(5.0),
          kNotGiven);
  ASSERT_EQ(model.run(), 0);
  test::expectMaterialBalance(model);
  EXPECT_TRUE(test::hasMessageCode(model, 10000912));
  EXPECT_TRUE(model.getStreams()->isEmpty());
  // Index 1 is the after state of the first pair, which is the source's: its 100 kg is all still
  // there, whereas the screen was given 5 kg.
  EXPECT_NEAR((*model.getContentsStates())[1].getNonVaporMass(), 100.0, 1e-9);
}

}  // namespace
}  // namespace bw
