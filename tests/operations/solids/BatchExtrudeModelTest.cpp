// The extrusion model on the test solid in V-1101 pressed through EX-861 to V-801: the
// split into product and loss, the size classes and their dp50, the heat effect and the
// signed heat loss taken up by the product, the duration's three sources, the zero
// duration, and the balance of every run.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/Stream.h"
#include "operations/solids/BatchExtrude.h"
#include "operations/solids/BatchExtrudeModel.h"
#include "support/HeatSubModelFixture.h"
#include "support/ModelRows.h"
#include "support/NeighbourFakes.h"
#include "support/ProjectDefaults.h"
#include "support/SolidsProcessFixture.h"

namespace bw {
namespace {

using test::SolidsProcessFixture;

// Drives BatchExtrudeModel directly, without a step database's group data, and checks what a run
// leaves in it: streams, report rows, message codes, contents states and duration. Each test calls
// prepare() to attach owner, extruder, feed, product transfer and time, then adds the settings it
// studies, then runs. Streams are looked up by their exact description and rows by their exact
// title, so a change of wording in the model fails these tests too. The inputs are round numbers,
// which lets the expected temperatures and masses be worked out by hand.
constexpr double kStart = 500.0;  // s
constexpr double kTime = 3600.0;  // s
constexpr double kFeedKg = 1000.0;
// J/K of the feed: 10 kmol at 100000 J/(kmol K).
constexpr double kFeedHeatCapacity = kFeedKg / test::kTestSolidMolecularWeight * test::kTestSolidHeatCapacity;

double kgOf(const Stream& stream) { return stream.getTotalMoles() * stream.getMolecularWeight(); }

// Returns the first match as a pointer into the model's own stream list, so it is usable only
// while that model lives. A null result is meaningful: the tests use it to show that a stream was
// not made.
const Stream* findStream(const Model& model, const std::string& description) {
  for (const Stream& s : *model.getStreams())
    if (s.getDescription() == description) return &s;
  return nullptr;
}

bool contains(const std::vector<long>& codes, long code) {
  return std::find(codes.begin(), codes.end(), code) != codes.end();
}

// Bounds are in metres and each class starts where the last one ends. The fractions add to 1 and
// run up to 0.2, 0.7 and 1.0, so the median falls in the second class.
Array<SizeDistributionElement> sizeClasses() {
  Array<SizeDistributionElement> sizes;
  sizes.add({0.0, 100e-6, 0.2});
  sizes.add({100e-6, 200e-6, 0.5});
  sizes.add({200e-6, 400e-6, 0.3});
  return sizes;
}

class BatchExtrudeModelTest : public ::testing::Test {
 protected:
  BatchExtrudeModelTest() {
    fixture.addOperation(kOp, 71, "Extrude");
    owner = fixture.make<BatchExtrude>(kOp, "Extrude", 71);
  }

  // 1000 kg of the test solid at 300 K in V-1101 from kStart, pressed through `extruder`
  // for `time` s to V-801.
  void prepare(BatchExtrudeModel& model, double time = kTime, long extruder = test::kExtruderId) {
    model.setOperation(owner.get());
    model.setExtruderUnit(fixture.vessel(extruder));
    Contents feed = SolidsProcessFixture::testSolid(kFeedKg);
    feed.setEquipmentUnit(fixture.vessel(test::kPowderVesselId));
    feed.setTime(kStart);
    model.setFeedContents(feed);
    // The label and the category 3 given here are expected back on the product stream, while the
    // loss stream carries no label.
    TransferSpec product(owner.get(), "Strands", 3, test::kReceiverId, "EX-1");
    // The receiver starts empty at the same time as the feed, so whatever mass it holds afterwards
    // came from the run.
    Contents held;
    held.setEquipmentUnit(fixture.vessel(test::kReceiverId));
    held.setTime(kStart);
    product.setFirstContents(held);
    model.setProductTransfer(product);
    model.setExtrusionTime(time);
  }

  static constexpr long kOp = 71;
  SolidsProcessFixture fixture;
  // Declared after the fixture and so destroyed before it. The models keep to the raw pointer
  // taken from here, which outlives them because they are locals of the tests.
  std::unique_ptr<BatchExtrude> owner;
  // Rows are compared in these display units: a particle size of 150e-6 m is expected as 150.
  test::ScopedDisplayUnits units{{{"Time", "s"}, {"Length", "micron"}, {"Energy", "J"}}};
};

TEST_F(BatchExtrudeModelTest, SplitsTheProductSizesItAndWarmsItByTheHeatEffect) {
  BatchExtrudeModel model;
  prepare(model);
  model.setProductPercent(90.0);
  model.setSizeDistribution(sizeClasses());
  // Given on purpose beside classes whose median is 160 micron. The two must show up as separate
  // rows, this one as "Defined" and the median as "Calculated", neither replacing the other.
  model.setAverageParticleSize(150e-6);
  model.setSpecificHeatEffect(5e4);
  ASSERT_EQ(model.run(), 0);

  const Stream* transfer = findStream(model, "Transfer stream from V-1101 to EX-861.");
  const Stream* product = findStream(model, "Product stream from EX-861 to V-801.");
  const Stream* loss = findStream(model, "Product loss stream from EX-861.");
  ASSERT_NE(transfer, nullptr);
  ASSERT_NE(product, nullptr);
  ASSERT_NE(loss, nullptr);
  EXPECT_NEAR(kgOf(*transfer), 1000.0, 1e-9 * 1000.0);
  EXPECT_NEAR(kgOf(*product), 900.0, 1e-9 * 900.0);
  EXPECT_NEAR(kgOf(*loss), 100.0, 1e-9 * 100.0);
  EXPECT_EQ(product->getUserLabel(), "Strands");
  EXPECT_EQ(product->getStreamCategoryID(), 3);
  EXPECT_EQ(loss->getUserLabel(), "");
  // With no charges in play, all three streams span the whole extrusion.
  for (const Stream* s : {transfer, product, loss}) {
    EXPECT_DOUBLE_EQ(s->getStartTime(), kStart);
    EXPECT_DOUBLE_EQ(s->getEndTime(), kStart + kTime);
  }
  // 5e4 J/kg on 1000 kg: 5e7 J raise 10 kmol at 1e5 J/(kmol K) by 50 K.
  EXPECT_NEAR(model.getHeatEffect(), 5e7, 1e-6);
  EXPECT_NEAR(test::lastRow(model, "Heat Effect")->value, 5e7, 1e-6);
  // No loss rate was set, so no row appears, not even one with a zero value.
  EXPECT_EQ(test::rowCount(model, "Heat Loss"), 0);
  EXPECT_NEAR(product->getTemperature(), 350.0, 1e-6);
  // The classes ride with the product, and their median: 100 + 100 (0.5 - 0.2) / 0.5 um.
  const Array<SizeDistributionElement> carried = product->getPhaseSizeDistribution(SOLID);
  ASSERT_EQ(carried.getCount(), 3);
  EXPECT_NEAR(carried[1].fraction, 0.5, 1e-12);
  const auto dp50 = test::lastRow(model, "Average Particle Size (dp50 value)");
  ASSERT_TRUE(dp50);
  EXPECT_EQ(dp50->basis, "Calculated");
  EXPECT_NEAR(dp50->value, 160.0, 1e-9);
  EXPECT_NEAR(test::lastRow(model, "Average Particle Size")->value, 150.0, 1e-9);
  EXPECT_EQ(test::lastRow(model, "Average Particle Size")->basis, "Defined");
  EXPECT_TRUE(contains(test::messageCodes(model), 10000368));  // no amount: all of it

  // Four states are expected: index 1 is the feed vessel after the run, here emptied, and index 3
  // the receiver after it, holding the 900 kg of product but not the 100 kg lost.
  const Array<Contents>& states = *model.getContentsStates();
  ASSERT_EQ(states.getCount(), 4);
  EXPECT_NEAR(states[1].getNonVaporMass(), 0.0, 1e-9);
  EXPECT_NEAR(states[3].getNonVaporMass(), 900.0, 1e-9);
  EXPECT_DOUBLE_EQ(model.getDuration(), kTime);
  test::expectMaterialBalance(model);
}

// With no percent set there is no loss stream at all, rather than one of zero mass, and with no
// size classes there is no median row.
TEST_F(BatchExtrudeModelTest, WithoutAPercentEverythingIsProduct) {
  BatchExtrudeModel model;
  prepare(model);
  model.run();
  EXPECT_NEAR(kgOf(*findStream(model, "Product stream from EX-861 to V-801.")), 1000.0, 1e-9 * 1000.0);
  EXPECT_EQ(findStream(model, "Product loss stream from EX-861."), nullptr);
  EXPECT_EQ(test::rowCount(model, "Average Particle Size (dp50 value)"), 0);
  test::expectMaterialBalance(model);
}

// A loss is a rate entered below 0; the product takes it up (and any heat effect with it).
TEST_F(BatchExtrudeModelTest, TheHeatLossScalesWithTheExtruderAreaAndCoolsTheProduct) {
  struct Case {
    double rate;  // W
    double referenceArea;  // m2
    long extruder;
    double specificHeat;  // J/kg
    double heat;  // J of heat loss
    bool noArea;  // 10000308
  };
  // 1e35 stands for a value not given. The base loss is -100 W x 3600 s = -3.6e5 J, multiplied by
  // the extruder's area over the reference area when both are known: 4 / 2 doubles it to -7.2e5 J.
  const Case cases[] = {
      {-100.0, 1e35, test::kExtruderId, 1e35, -3.6e5, false},
      {-100.0, 4.0, test::kExtruderId, 1e35, -3.6e5, false},       // the extruder's own area
      {-100.0, 2.0, test::kExtruderId, 1e35, -7.2e5, false},       // twice the reference
      {-100.0, 2.0, test::kBareExtruderId, 1e35, -3.6e5, true},    // none: the reference
      {-100.0, 1e35, test::kExtruderId, 1000.0, -3.6e5, false},    // both heats
      {0.0, 1e35, test::kExtruderId, 0.0, 0.0, false},             // nothing to report
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.rate << " W, " << c.referenceArea << " m2, " << c.extruder);
    BatchExtrudeModel model;
    prepare(model, kTime, c.extruder);
    model.setHeatLossRate(c.rate);
    model.setHeatLossReferenceArea(c.referenceArea);
    model.setHeatLossText("Radiation");
    model.setSpecificHeatEffect(c.specificHeat);
    model.run();
    // The sentinel has to be turned into 0 before multiplying, or the expected temperature would
    // be meaningless.
    const double effect = c.specificHeat == 1e35 ? 0.0 : c.specificHeat * kFeedKg;
    EXPECT_NEAR(model.getHeatLoss(), c.heat, 1e-6);
    EXPECT_EQ(test::rowCount(model, "Heat Loss"), c.heat != 0.0 ? 1 : 0);
    EXPECT_EQ(test::rowCount(model, "Heat Effect"), effect != 0.0 ? 1 : 0);
    EXPECT_EQ(contains(test::messageCodes(model), 10000308), c.noArea);
    const std::string tag = c.extruder == test::kExtruderId ? "EX-861" : "EX-862";
    const Stream* product = findStream(model, "Product stream from " + tag + " to V-801.");
    ASSERT_NE(product, nullptr);
    // Both heats act on the whole feed, whose capacity is 1e6 J/K. The loss alone gives 300 - 0.36
    // = 299.64 K; together with an effect of 1000 J/kg x 1000 kg = 1e6 J it gives 300 + 0.64 =
    // 300.64 K.
    EXPECT_NEAR(product->getTemperature(), 300.0 + (c.heat + effect) / kFeedHeatCapacity, 1e-6);
    test::expectMaterialBalance(model);
  }
}

TEST_F(BatchExtrudeModelTest, TheDurationIsTheTimeElseFeedOverItsRateElseTheDefault) {
  struct Case {
    double time;
    double rate;
    const char* rateUnit;
    double duration;  // s; < 0: the default
    bool defaulted;
  };
  // In the second case the rate alone would take 1000 / 100 = 10 h, so a result of 1 h shows that
  // the time wins. In the third, 1000 kg at 500 kg/h takes 2 h, or 7200 s.
  const Case cases[] = {
      {kTime, 1e35, "", kTime, false},
      {kTime, 100.0, "kg/h", kTime, false},
      {1e35, 500.0, "kg/h", 7200.0, false},
      {1e35, 1e35, "", -1.0, true},
  };
  // Read from the fixture's defaults, not written here as a number, so the last case follows
  // whatever value default 168 holds.
  const double defaultTime = test::ChargeTransferFixture::defaultValue(168);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.duration);
    BatchExtrudeModel model;
    prepare(model, c.time);
    model.setFeedFlowRate(c.rate);
    model.setFeedFlowRateUnit(c.rateUnit);
    model.run();
    const double expected = c.duration < 0.0 ? defaultTime : c.duration;
    EXPECT_NEAR(model.getDuration(), expected, 1e-9 * expected);
    EXPECT_EQ(contains(test::messageCodes(model), 10000373), c.defaulted);
    // The time gets a row only when it was defaulted; a given time or one worked out from the rate
    // leaves none.
    const auto row = test::lastRow(model, "Extrusion Time");
    EXPECT_EQ(row.has_value(), c.defaulted);
    if (row) {
      EXPECT_EQ(row->basis, "Default");
    }
    EXPECT_NEAR(findStream(model, "Product stream from EX-861 to V-801.")->getEndTime(), kStart + expected, 1e-6);
    test::expectMaterialBalance(model);
  }
}

TEST_F(BatchExtrudeModelTest, AZeroDefaultTimeExtrudesNothing) {
  // The zero is written to the project database before the defaults are loaded again, and both
  // come before the run. The time is then left out (1e35), with no feed rate either, so that the
  // duration falls through to this default.
  fixture.runSql(fixture.projectPath(), test::defaultsSql({{168, 0.0, "h"}}));
  test::FreshDefaults reload;
  BatchExtrudeModel model;
  prepare(model, 1e35);
  model.run();
  EXPECT_TRUE(contains(test::messageCodes(model), 10000912));
  EXPECT_EQ(findStream(model, "Transfer stream from V-1101 to EX-861."), nullptr);
  EXPECT_EQ(findStream(model, "Product stream from EX-861 to V-801."), nullptr);
  // The states are still recorded when nothing moves: the feed vessel keeps its 1000 kg and the
  // receiver stays empty.
  const Array<Contents>& states = *model.getContentsStates();
  ASSERT_EQ(states.getCount(), 4);
  EXPECT_NEAR(states[1].getNonVaporMass(), kFeedKg, 1e-9);
  EXPECT_NEAR(states[3].getNonVaporMass(), 0.0, 1e-12);
  test::expectMaterialBalance(model);
}

TEST_F(BatchExtrudeModelTest, AZeroMedianIsReportedAsAMessage) {
  BatchExtrudeModel model;
  prepare(model);
  Array<SizeDistributionElement> sizes;
  // One class with both bounds at 0 holds everything, so the median is 0. The model answers with
  // message 10000370 in place of the row.
  sizes.add({0.0, 0.0, 1.0});
  model.setSizeDistribution(sizes);
  model.run();
  EXPECT_TRUE(contains(test::messageCodes(model), 10000370));
  EXPECT_EQ(test::rowCount(model, "Average Particle Size (dp50 value)"), 0);
}

}  // namespace
}  // namespace bw
