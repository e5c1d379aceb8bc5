// The continuous models' shared steps on real units: the feed, the residence time and
// operation time, feed specifications, the batch units' bookkeeping and the product stream.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "equipment/BatchEquipmentUnit.h"
#include "equipment/ContEquipmentUnit.h"
#include "foundation/EquipmentUnitList.h"
#include "foundation/MaterialHelpers.h"
#include "foundation/UnitsOfMeasure.h"
#include "support/ContinuousFeedFixture.h"
#include "support/PassThroughContinuous.h"
#include "support/TestEquipmentUnit.h"

namespace bw {
namespace {

using test::PassThroughModel;

// A code counts as present at position 0 too, hence the comparison with 0 instead of a plain truth
// test on the index that find returns.
bool hasCode(const Model& model, long code) { return model.getMessageCodes()->find(code) >= 0; }

// The model's stream whose description starts with the text; null when none. Vessels that
// fill or empty also vent.
const Stream* streamNamed(const Model& model, const std::string& start) {
  // Limiting rfind to position 0 makes this a prefix match, so callers can give "Product" without
  // the units' tags. The first match in the model's order wins, and the pointer leads into the
  // model's own list: use it while the model lives and its streams stay unchanged.
  for (const Stream& s : *model.getStreams())
    if (s.getDescription().rfind(start, 0) == 0) return &s;
  return nullptr;
}

std::unique_ptr<ContEquipmentUnit> continuousUnit(long id) {
  return std::make_unique<ContEquipmentUnit>(*test::TestEquipmentUnit::read(id));
}

// Supplies the units and hand-built feeds for the tests below. Feeds are made directly with
// feedOf, so a test sets interval, rate and end units itself and then checks what PassThroughModel
// makes of them.
class ContinuousModelTest : public ::testing::Test {
 protected:
  // The source's contents leaving it over [t0, t0 + seconds] into the continuous unit.
  static Stream feedOf(const Contents& contents, double t0, double seconds, IEquipmentUnit* from,
                       IEquipmentUnit* to) {
    Stream feed = createStreamWithoutVapor(contents);
    feed.initInterval(t0, t0 + seconds);
    // The rate times the interval gives back the contents: 10 kmol over 1000 s flows at 0.01
    // kmole/s. An interval of 0 s would divide by zero, so it gets rate 0, which the test of a
    // product without an interval relies on.
    feed.setMoleFlowRate(seconds > 0 ? contents.getMoles() / seconds : 0.0);
    feed.setFromUnits(EquipmentUnitList(from));
    feed.setToUnits(EquipmentUnitList(to));
    return feed;
  }

  // Declaration order matters here: the raw pointers are initialised from the unique_ptrs above
  // them, and receiver comes from fixture, so those must be constructed first.
  test::ContinuousFeedFixture fixture;
  std::unique_ptr<ContEquipmentUnit> filterUnit = continuousUnit(test::kContinuousFilterId);
  std::unique_ptr<ContEquipmentUnit> surgeFilterUnit = continuousUnit(test::kSurgeFilterId);
  ContEquipmentUnit* filter = filterUnit.get();
  ContEquipmentUnit* surgeFilter = surgeFilterUnit.get();
  BatchEquipmentUnit* receiver = fixture.vessel(test::kProductVesselId);
};

TEST_F(ContinuousModelTest, ProductsLeaveTheResidenceTimeLaterOverTheFeedsInterval) {
  struct Case {
    const char* name;
    bool surge;
    double volume, seconds;  // m3 of feed, s
    double tau;              // s
  };
  // A start other than 0 keeps the product's start (t0 + tau) apart from tau alone, and the
  // duration apart from the end time.
  const double t0 = 200;
  // The residence time is the volume held over the feed's volume flow. 1 m3 in 1000 s is 0.001
  // m3/s, so 0.1 m3 held gives 100 s, and 500 s means 0.5 m3 held in the surge filter. The small
  // feed flows at 0.00005 m3/s and holds its whole 0.05 m3, which gives 1000 s.
  for (const Case& c : {Case{"no surge volume: at most 0.1 m3 held", false, 1.0, 1000, 100},
                        Case{"the surge volume is held", true, 1.0, 1000, 500},
                        Case{"a small feed holds its own volume", false, 0.05, 1000, 1000}}) {
    SCOPED_TRACE(c.name);
    const Contents held = test::testLiquidOfVolume(c.volume);
    BatchEquipmentUnit* source = fixture.vessel(test::kFeedVesselId, held);
    // The receiver is set up anew for each case, because its final liquid is compared with this
    // case's feed alone.
    receiver = fixture.vessel(test::kProductVesselId);
    EquipmentUnit* unit = c.surge ? surgeFilter : filter;
    PassThroughModel model(source, receiver);
    // The rate given here stays the same in the three cases while the stream's own rate differs.
    // In the small feed 0.001 m3/s would give 50 s, so the expected 1000 s shows that the stream's
    // rate decides.
    model.setFeedStream(feedOf(held, t0, c.seconds, source, unit), 0.001, "Cubic m/s");
    model.run();

    EXPECT_NEAR(model.getResidenceTime(), c.tau, 1e-9 * c.tau);
    // The duration runs from the feed's start, not from time 0: 100 + 1000 = 1100 s in the first
    // case, without the 200 s of t0.
    EXPECT_NEAR(model.getDuration(), c.tau + c.seconds, 1e-9 * c.tau);
    ASSERT_NE(streamNamed(model, "Input stream from R-101 to " + unit->getTag() + "."), nullptr);
    const Stream* product = streamNamed(model, "Product From " + unit->getTag() + " To R-102");
    ASSERT_NE(product, nullptr);
    const Stream& out = *product;
    EXPECT_EQ(out.getIconLocation(), "1-Top");
    EXPECT_EQ(out.getStreamCategoryID(), 0) << "a category not given";
    EXPECT_EQ(out.getUserLabel(), "Product");
    EXPECT_EQ(out.getFromUnit(), unit);
    EXPECT_NEAR(out.getStartTime(), t0 + c.tau, 1e-9 * t0);
    EXPECT_NEAR(out.getEndTime(), t0 + c.tau + c.seconds, 1e-9 * t0);
    EXPECT_NEAR(out.getTotalMoles(), held.getMoles(), 1e-9 * held.getMoles());
    // The source gave up its liquid, the receiver took it: four states.
    ASSERT_EQ(model.getContentsStates()->getCount(), 4);
    // States come in pairs of before and after, the source's at 0 and 1, the receiver's at 2 and
    // 3. Vapour is left out because the vessels also vent.
    EXPECT_NEAR((*model.getContentsStates())[1].getNonVaporMoles(), 0.0, 1e-9);
    EXPECT_NEAR((*model.getContentsStates())[3].getNonVaporMoles(), held.getMoles(), 1e-9 * held.getMoles());
    test::expectMaterialBalance(model);
  }
}

TEST_F(ContinuousModelTest, TheFeedReportsADefaultRateAGivenRateFromAContinuousUnitAndAFeedThatCannotFlow) {
  const Contents held = test::testLiquidContents(10.0);
  BatchEquipmentUnit* source = fixture.vessel(test::kFeedVesselId, held);

  PassThroughModel defaulted(source, receiver);
  // kNotGiven as the rate makes the model report the one it used, here the stream's 10 kmol / 1000
  // s = 0.01 kmole/s.
  defaulted.setFeedStream(feedOf(held, 0, 1000, source, filter), kNotGiven, "kmole/s");
  defaulted.run();
  ASSERT_EQ(defaulted.getResultDescriptions()->getCount(), 1);
  EXPECT_EQ((*defaulted.getResultDescriptions())[0], "Mixture Feed Rate");
  EXPECT_EQ((*defaulted.getResultBases())[0], "Default");
  const std::string unit = (*defaulted.getResultUnits())[0];
  // The expected value is converted into whichever unit the model reported. Molecular weight and
  // density are passed because that unit may be by mass or by volume.
  EXPECT_NEAR((*defaulted.getResultValues())[0],
              convertInternalToUserUnits(unit, 0.01, held.getMolecularWeight(), held.getDensity()), 1e-12);
  EXPECT_FALSE(hasCode(defaulted, 10000330));

  // A continuous source runs at its stream's rate: a rate the user gave is reported.
  PassThroughModel fromContinuous(surgeFilter, receiver);
  fromContinuous.setFeedStream(feedOf(held, 0, 1000, surgeFilter, filter), 5.0, "kg/h");
  fromContinuous.run();
  EXPECT_TRUE(hasCode(fromContinuous, 10000331));
  EXPECT_EQ(fromContinuous.getResultDescriptions()->getCount(), 0);

  // No usable rate: not listed, and nothing moves. A rate above 0 too slow to compute with is
  // named with the time it would take.
  for (double rate : {0.0, 5e-10, kNotGiven}) {
    SCOPED_TRACE(rate);
    PassThroughModel stalled(source, receiver);
    Stream feed = feedOf(held, 0, 1000, source, filter);
    // The stream's rate is replaced after feedOf computed a good one. The 1.0 kmole/s given below
    // does not stand in for it.
    feed.setMoleFlowRate(rate);
    stalled.setFeedStream(feed, 1.0, "kmole/s");
    stalled.run();
    // Exact comparison works because rate comes from the same literal. 0 and kNotGiven share one
    // code, while 5e-10 gets the other one.
    EXPECT_EQ(hasCode(stalled, 10000330), rate != 5e-10);
    EXPECT_EQ(hasCode(stalled, 10001261), rate == 5e-10);
    EXPECT_EQ(streamNamed(stalled, "Input stream"), nullptr);
    EXPECT_EQ(streamNamed(stalled, "Product"), nullptr);
    // The source still records its pair of states, with all 10 kmol left in it; the receiver
    // records nothing.
    ASSERT_EQ(stalled.getContentsStates()->getCount(), 2);
    EXPECT_NEAR((*stalled.getContentsStates())[1].getNonVaporMoles(), held.getMoles(), 1e-9);
    test::expectMaterialBalance(stalled);
  }
}

TEST_F(ContinuousModelTest, AFeedSpecificationRunsOutInTimeNotInRate) {
  BatchEquipmentUnit* source = fixture.vessel(test::kFeedVesselId, test::testLiquidContents(10.0));
  // R-102 serves as a second source here, so the product goes to another vessel, R-201. Its 5 kmol
  // are half of what the specification asks for.
  BatchEquipmentUnit* second = fixture.vessel(test::kProductVesselId, test::testLiquidContents(5.0));
  BatchEquipmentUnit* product = fixture.vessel(201);
  ChargeSpec fromVessel;
  fromVessel.setUnits100019(EquipmentUnitList(second));
  fromVessel.setFlowRate(0.01);  // asks 10 kmol over the feed's 1000 s
  ChargeSpec ownMaterial;
  ownMaterial.setMaterial(test::testLiquidContents(1.0));
  // No unit is named, so the material is not drawn from stock: 0.002 kmole/s over 1000 s brings in
  // 2 kmol although the material set above is 1 kmol. Its amount sets no limit.
  ownMaterial.setFlowRate(0.002);

  PassThroughModel model(source, product);
  model.setFeedStream(feedOf(test::testLiquidContents(10.0), 100, 1000, source, filter), 0.01, "kmole/s");
  Array<ChargeSpec> specifications;
  specifications.add(fromVessel);
  specifications.add(ownMaterial);
  model.setFeedSpecifications(specifications);
  model.run();

  ASSERT_NE(streamNamed(model, "Feed stream from R-102 to CF-701."), nullptr);
  const Stream& drawn = *streamNamed(model, "Feed stream from R-102 to CF-701.");
  EXPECT_DOUBLE_EQ(drawn.getStartTime(), 100);
  // 5 kmol at the unchanged 0.01 kmole/s last 500 s, so the stream that began at 100 s stops at
  // 600 s instead of thinning out until 1100 s.
  EXPECT_NEAR(drawn.getEndTime(), 600, 1e-9);
  EXPECT_DOUBLE_EQ(drawn.getMoleFlowRate(), 0.01);
  const Stream* own = streamNamed(model, "Feed stream to CF-701.");
  ASSERT_NE(own, nullptr);
  EXPECT_NEAR(own->getTotalMoles(), 2.0, 1e-9) << "the whole interval";
  const Stream* out = streamNamed(model, "Product From CF-701 To R-201");
  ASSERT_NE(out, nullptr);
  // 10 kmol of main feed, 5 drawn from R-102 and 2 of own material.
  EXPECT_NEAR(out->getTotalMoles(), 17.0, 1e-9);
  test::expectMaterialBalance(model);
}

TEST_F(ContinuousModelTest, OnlyBatchUnitsRecordTheirContentsAndABusyOneIsReported) {
  const Stream stream = feedOf(test::testLiquidContents(1.0), 100, 100, filter, receiver);
  // The bookkeeping step is called directly, so the model needs neither source nor receiver.
  PassThroughModel model(nullptr, nullptr);
  EquipmentUnit* inventory = fixture.addFacilityUnit(501);
  model.recordUnitContentsChange(inventory, &stream, +1);
  model.recordUnitContentsChange(filter, &stream, +1);
  // A batch unit without a stream is skipped as quietly as the inventory location and the
  // continuous unit: no states and no message.
  model.recordUnitContentsChange(receiver, nullptr, +1);
  EXPECT_EQ(model.getContentsStates()->getCount(), 0);
  EXPECT_EQ(model.getMessageCodes()->getCount(), 0);

  // A use of the receiver that ends at 5000 s, then the use this stream belongs to.
  Contents before = test::testLiquidContents(1.0), after = before;
  before.setEquipmentUnit(receiver);
  after.setEquipmentUnit(receiver);
  after.setTime(5000);
  receiver->startUse(0, 1);
  receiver->recordUse(&before, &after, nullptr, nullptr, nullptr, nullptr, 1, 0);
  receiver->startUse(5000, 2);
  // The stream runs over [100, 200] s, before the earlier use ends at 5000 s, so the receiver is
  // reported as busy. The change is recorded all the same.
  model.recordUnitContentsChange(receiver, &stream, +1);
  EXPECT_TRUE(hasCode(model, 10000627));
  ASSERT_EQ(model.getMessages()->getCount(), 1);
  EXPECT_NE((*model.getMessages())[0].find("R-102"), std::string::npos) << (*model.getMessages())[0];
  ASSERT_EQ(model.getContentsStates()->getCount(), 2);
  // Taking the difference keeps the check independent of what the vessel held before; +1 adds the
  // stream's 1 kmol.
  EXPECT_NEAR((*model.getContentsStates())[1].getMoles() - (*model.getContentsStates())[0].getMoles(), 1.0, 1e-9);
}

TEST_F(ContinuousModelTest, AProductWithoutAnIntervalToFlowInFlowsAtZero) {
  PassThroughModel model(nullptr, receiver);
  model.setFeedStream(feedOf(test::testLiquidContents(1.0), 100, 0, nullptr, filter), 1.0, "kmole/s");
  // The steps are called one by one in place of run(), and in this order: passOn places the
  // product by the residence time and operation time set before it.
  model.calculateResidenceTime();
  model.setOperationTime();
  model.passOn(test::testLiquidContents(1.0));
  const Stream* out = streamNamed(model, "Product From CF-701 To R-102");
  ASSERT_NE(out, nullptr);
  // Dividing 1 kmol by an interval of 0 s would give infinity; the product is still listed, with a
  // rate of exactly 0.
  EXPECT_EQ(out->getMoleFlowRate(), 0.0);
}

// A stream named as a product belongs over the products' interval: the feed's shifted by
// the residence time (here [300, 1300]); the feed's interval shifted back is the wrong one.
TEST_F(ContinuousModelTest, ANamedStreamMustRunOverTheProductsInterval) {
  struct Case {
    const char* name;
    double start, end;
    bool matches;
  };
  // The feed runs over [200, 1200] and the residence time is 0.1 m3 / 0.001 m3/s = 100 s. Offsets
  // of 5e-10 and 2e-9 s lie on either side of the 1e-9 s tolerance, and each end is also tried
  // alone, since one wrong end is enough to fail.
  for (const Case& c : {Case{"the products' interval", 300, 1300, true},
                        Case{"both ends within 1e-9 s", 300 + 5e-10, 1300 - 5e-10, true},
                        Case{"the feed's interval less the residence time", 100, 1100, false},
                        Case{"the feed's own interval", 200, 1200, false},
                        Case{"only the start off by 2e-9 s", 300 + 2e-9, 1300, false},
                        Case{"only the end off", 300, 1300.5, false}}) {
    SCOPED_TRACE(c.name);
    const Contents held = test::testLiquidOfVolume(1.0);
    BatchEquipmentUnit* source = fixture.vessel(test::kFeedVesselId, held);
    PassThroughModel model(source, receiver);
    model.setFeedStream(feedOf(held, 200, 1000, source, filter), 0.001, "Cubic m/s");
    model.run();
    ASSERT_NEAR(model.getResidenceTime(), 100, 1e-9);
    // The run itself must not have raised the code, or the last check could not tell that the
    // named stream caused it. A new model per case serves the same end.
    ASSERT_FALSE(hasCode(model, 10000223));

    Stream named = createStreamWithoutVapor(held);
    named.initInterval(c.start, c.end);
    EXPECT_EQ(model.checkNamedStreamTimes(named), c.matches);
    EXPECT_EQ(hasCode(model, 10000223), !c.matches);
  }
}

}  // namespace
}  // namespace bw
