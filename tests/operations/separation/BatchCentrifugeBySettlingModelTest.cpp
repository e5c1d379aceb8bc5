// The settling centrifuge's model on V-1104 (feed) and CS-880, light fraction to V-881 and
// heavy to V-882: the charged portion, its time and flow, the split by rows, concentration
// factor and cell rows, where the heavy fraction ends up, and the balance of every run.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "foundation/Stream.h"
#include "operations/framework/ConservationCheck.h"
#include "operations/separation/BatchCentrifugeBySettling.h"
#include "operations/separation/BatchCentrifugeBySettlingModel.h"
#include "support/HeatTestMedia.h"
#include "support/ModelRows.h"
#include "support/SettlingCentrifugeFixture.h"

namespace bw {
namespace {

using test::SettlingCentrifugeFixture;

constexpr long kOp = 97;
constexpr double kStart = 100.0;  // s, the units' time

// The feed: 10 kmol of Test Liquid 18 as liquid, 2 kmol of Test Medium 18 as solid, and
// cells of 1 kmol (CELL1) and 0.5 kmol (CELL2).
constexpr double kLiquid = 10.0, kSolid = 2.0, kCell1 = 1.0, kCell2 = 0.5;
constexpr double kCondensed = kLiquid + kSolid + kCell1 + kCell2;

Contents settlingFeed() {
  Contents feed = test::componentContents(test::kTestLiquidID, LIQUID1, kLiquid);
  feed += test::componentContents(test::kSiblingMediumID, SOLID, kSolid);
  feed += test::componentContents(test::kTestLiquidID, CELL1, kCell1);
  feed += test::componentContents(test::kSiblingMediumID, CELL2, kCell2);
  return feed;
}

void expectBalanced(const Model& model) {
  test::expectMaterialBalance(model);
  const auto faults = findConservationFaults(*model.getContentsStates(), *model.getStreams(), {});
  EXPECT_TRUE(faults.empty()) << faults.front().unitTag << " " << faults.front().component;
}

const Stream* streamStarting(const Model& model, const std::string& head) {
  for (const Stream& stream : *model.getStreams())
    if (stream.getDescription().rfind(head, 0) == 0) return &stream;
  return nullptr;
}

const Contents* afterStateOf(const Model& model, const IEquipmentUnit* unit) {
  const Array<Contents>& states = *model.getContentsStates();
  for (int i = 0; i + 1 < states.getCount(); i += 2)
    if (states[i].getEquipmentUnit() == unit) return &states[i + 1];
  return nullptr;
}

double moles(const Contents& c, long component, PHASE phase) {
  return c.getComponentMolesInPhase(phase, PureComponent(component));
}

Array<std::string> texts(std::initializer_list<const char*> list) {
  Array<std::string> a;
  for (const char* t : list) a.add(t);
  return a;
}

Array<double> values(std::initializer_list<double> list) {
  Array<double> a;
  for (double v : list) a.add(v);
  return a;
}

class BatchCentrifugeBySettlingModelTest : public ::testing::Test {
 protected:
  BatchCentrifugeBySettlingModelTest() {
    fixture.addOperation(kOp, 59, "Clarify");
    fixture.addSettlingUnits(kOp);
    op = fixture.make<BatchCentrifugeBySettling>(kOp, "Clarify", 59);
    feedVessel = fixture.vessel(test::kSettlingFeedVesselId);
    centrifuge = fixture.vessel(test::kSettlingCentrifugeId);
    lightReceiver = fixture.vessel(test::kLightReceiverId);
    heavyReceiver = fixture.vessel(test::kHeavyReceiverId);
  }

  static Contents held(const Contents& contents, IEquipmentUnit* unit) {
    Contents c = contents;
    c.setEquipmentUnit(unit);
    c.setTime(kStart);
    return c;
  }

  // All of `feed` charged over `time` s (0: not given), light to V-881,
  // heavy to V-882 when `heavyOut`.
  std::unique_ptr<BatchCentrifugeBySettlingModel> model(const Contents& feed, bool heavyOut = true,
                                                        const Contents& inside = Contents(), double time = 600.0) {
    auto m = std::make_unique<BatchCentrifugeBySettlingModel>();
    m->setOperation(op.get());
    m->setFeedContents(held(feed, feedVessel));
    m->setCentrifugeContents(held(inside, centrifuge));
    m->setLightDestinationContents(held(Contents(), lightReceiver));
    if (heavyOut) m->setHeavyDestinationContents(held(Contents(), heavyReceiver));
    m->setChargePercent(100.0);
    m->setChargeTime(time);
    return m;
  }

  SettlingCentrifugeFixture fixture;
  std::unique_ptr<BatchCentrifugeBySettling> op;
  BatchEquipmentUnit* feedVessel = nullptr;
  BatchEquipmentUnit* centrifuge = nullptr;
  BatchEquipmentUnit* lightReceiver = nullptr;
  BatchEquipmentUnit* heavyReceiver = nullptr;
};

TEST_F(BatchCentrifugeBySettlingModelTest, ChargedPortionFollowsPercentAmountOrDefault) {
  struct Case {
    const char* name;
    double percent, amount;  // 0: not given
    double charged;          // kmol
    bool cappedMessage;
  };
  const Case cases[] = {
      {"percent", 25.0, 0.0, 0.25 * kCondensed, false},
      {"percent above 100", 150.0, 0.0, kCondensed, true},
      {"amount", 0.0, 4.5, 4.5, false},
      {"amount above the feed", 0.0, 2.0 * kCondensed, kCondensed, true},
      {"neither: default percent", 0.0, 0.0, SettlingCentrifugeFixture::kChargePercentDefault / 100.0 * kCondensed,
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto m = std::make_unique<BatchCentrifugeBySettlingModel>();
    m->setOperation(op.get());
    m->setFeedContents(held(settlingFeed(), feedVessel));
    m->setCentrifugeContents(held(Contents(), centrifuge));
    m->setLightDestinationContents(held(Contents(), lightReceiver));
    m->setChargePercent(c.percent);
    m->setChargeAmount(c.amount);
    m->setChargeTime(600.0);
    ASSERT_EQ(m->run(), 0);
    EXPECT_NEAR(m->getChargedPortion().getMoles(), c.charged, 1e-9);
    // The portion keeps the feed's composition.
    EXPECT_NEAR(moles(m->getChargedPortion(), test::kTestLiquidID, LIQUID1), c.charged / kCondensed * kLiquid, 1e-9);
    EXPECT_EQ(test::hasMessageCode(*m, 10000210), c.cappedMessage);
    if (c.cappedMessage) {
      ASSERT_FALSE(m->getMessages()->isEmpty());
      EXPECT_NE((*m->getMessages())[0].find("V-1104"), std::string::npos);
    }
    const Stream* feed = streamStarting(*m, "Transfer stream from V-1104");
    ASSERT_NE(feed, nullptr);
    EXPECT_EQ(feed->getDescription(), "Transfer stream from V-1104 to CS-880.");
    EXPECT_NEAR(feed->getTotalMoles(), c.charged, 1e-9);
    // The feed vessel loses the portion only; its air stays.
    const Contents* feedAfter = afterStateOf(*m, feedVessel);
    ASSERT_NE(feedAfter, nullptr);
    EXPECT_NEAR(feedAfter->getNonVaporMoles(), kCondensed - c.charged, 1e-9);
    expectBalanced(*m);
  }
}

TEST_F(BatchCentrifugeBySettlingModelTest, TimeAndFlowFollowTheChargeRules) {
  const double h = kCondensed;
  struct Case {
    const char* name;
    double time, flow;  // 0: not given
    double duration;
    const char* row;    // the row that reports a default, nullptr: none
    bool minimum;
  };
  const Case cases[] = {
      {"time alone", 600.0, 0.0, 600.0, nullptr, false},
      {"flow alone", 0.0, h / 900.0, 900.0, nullptr, false},
      {"both: default time", 600.0, h / 900.0, SettlingCentrifugeFixture::kChargeTimeDefault, "Time", false},
      {"neither: default time", 0.0, 0.0, SettlingCentrifugeFixture::kChargeTimeDefault, "Time", false},
      {"below the minimum", 10.0, 0.0, SettlingCentrifugeFixture::kMinimumTime, "Minimum Transfer Time", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto m = std::make_unique<BatchCentrifugeBySettlingModel>();
    m->setOperation(op.get());
    m->setFeedContents(held(settlingFeed(), feedVessel));
    m->setCentrifugeContents(held(Contents(), centrifuge));
    m->setChargePercent(100.0);
    m->setChargeTime(c.time);
    m->setChargeFlowRate(c.flow);
    ASSERT_EQ(m->run(), 0);
    EXPECT_NEAR(m->getDuration(), c.duration, 1e-9 * c.duration);
    EXPECT_NEAR(m->getChargeFlowRate(), h / c.duration, 1e-12);
    if (c.row) {
      const auto row = test::lastRow(*m, c.row);
      ASSERT_TRUE(row.has_value());
      EXPECT_EQ(row->basis, "Default");
      EXPECT_NEAR(row->value, c.duration, 1e-9);
    } else {
      EXPECT_TRUE(m->getResultDescriptions()->isEmpty());
    }
    EXPECT_EQ(test::hasMessageCode(*m, 10000150), c.minimum);
    if (c.minimum) {
      const auto estimated = test::lastRow(*m, "Estimated Transfer Time");
      ASSERT_TRUE(estimated.has_value());
      EXPECT_EQ(estimated->basis, "Calculated");
      EXPECT_NEAR(estimated->value, 10.0, 1e-9);
    }
    const Stream* feed = streamStarting(*m, "Transfer stream from V-1104");
    ASSERT_NE(feed, nullptr);
    EXPECT_NEAR(feed->getStartTime(), kStart, 1e-12);
    EXPECT_NEAR(feed->getEndTime(), kStart + c.duration, 1e-9);
    EXPECT_NEAR(feed->getMoleFlowRate(), h / c.duration, 1e-12);
    EXPECT_NEAR((*m->getContentsStates())[1].getTime(), kStart + c.duration, 1e-9);
    expectBalanced(*m);
  }
}

TEST_F(BatchCentrifugeBySettlingModelTest, DefaultsThatFormNoTimeLeaveItToTheMinimum) {
  // A zero default charge time: the time is 0 and the minimum transfer time sets it.
  fixture.runSql(fixture.projectPath(), test::defaultsSql({{144, 0.0, "min"}}));
  test::FreshDefaults reload;
  auto m = model(settlingFeed(), true, Contents(), 0.0);
  ASSERT_EQ(m->run(), 0);
  EXPECT_NEAR(m->getDuration(), SettlingCentrifugeFixture::kMinimumTime, 1e-9);
  EXPECT_TRUE(test::hasMessageCode(*m, 10000150));
  EXPECT_NEAR(test::lastRow(*m, "Estimated Transfer Time")->value, 0.0, 1e-12);
  EXPECT_NEAR(m->getChargeFlowRate(), kCondensed / SettlingCentrifugeFixture::kMinimumTime, 1e-12);
  expectBalanced(*m);
}

TEST_F(BatchCentrifugeBySettlingModelTest, ConcentrationFactorAndDefaultFractionSplitUnlistedPairs) {
  struct Case {
    const char* name;
    double factor;  // 1e35: not given
    const char* defaultText;
    double lightShare;  // of each unlisted (component, phase) pair
  };
  const Case cases[] = {
      {"factor 4, heavy", 4.0, "Concentrate (Heavy)", 0.75},
      {"factor 4, light", 4.0, "centrate (light)", 0.25},
      {"factor 1, light", 1.0, "Centrate (Light)", 1.0},
      {"factor 1, heavy", 1.0, "Concentrate (Heavy)", 0.0},
      {"no factor, light", 1e35, "Centrate (Light)", 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto m = model(settlingFeed());
    m->setDefaultFraction(c.defaultText);
    m->setConcentrationFactor(c.factor);
    ASSERT_EQ(m->run(), 0);
    const Contents& light = m->getLightFraction();
    EXPECT_NEAR(moles(light, test::kTestLiquidID, LIQUID1), c.lightShare * kLiquid, 1e-9);
    EXPECT_NEAR(moles(light, test::kSiblingMediumID, SOLID), c.lightShare * kSolid, 1e-9);
    // The cells follow their own default: the heavy fraction.
    EXPECT_NEAR(light.getPhaseMoles(CELL1) + light.getPhaseMoles(CELL2), 0.0, 1e-12);
    EXPECT_NEAR(m->getHeavyFraction().getMoles(), kCondensed - light.getMoles(), 1e-9);
    const Contents* heavyAfter = afterStateOf(*m, heavyReceiver);
    ASSERT_NE(heavyAfter, nullptr);
    EXPECT_NEAR(heavyAfter->getNonVaporMoles(), kCondensed - light.getMoles(), 1e-9);
    expectBalanced(*m);
  }
}

TEST_F(BatchCentrifugeBySettlingModelTest, RowsAndCellRowsDecideTheirPairs) {
  // Listed: 30 % of the liquid to the light fraction; 90 % of the solid kept heavy (so 10 %
  // light). Cells: CELL1 60 % light, then a later CELL1 row of 20 % heavy wins (80 % light);
  // CELL2 has no row and follows "Centrate (Light)".
  auto m = model(settlingFeed());
  Array<PureComponent> components;
  components.add(PureComponent(test::kTestLiquidID));
  components.add(PureComponent(test::kSiblingMediumID));
  m->setComponentSplit(values({30.0, 90.0}), components, texts({"liquid1", "Solid"}),
                       texts({"Centrate (Light)", "anything"}));
  m->setDefaultFraction("Centrate (Light)");
  m->setConcentrationFactor(4.0);  // every pair has a row: no default row is added
  m->setCellSplit(values({60.0, 20.0}), texts({"CELL1", "cell1"}), texts({"CENTRATE (LIGHT)", "Concentrate (Heavy)"}));
  m->setCellDefaultFraction("Centrate (Light)");
  ASSERT_EQ(m->run(), 0);
  EXPECT_EQ(m->getComponents().getCount(), 2);
  const Contents& light = m->getLightFraction();
  EXPECT_NEAR(moles(light, test::kTestLiquidID, LIQUID1), 0.3 * kLiquid, 1e-9);
  EXPECT_NEAR(moles(light, test::kSiblingMediumID, SOLID), 0.1 * kSolid, 1e-9);
  EXPECT_NEAR(light.getPhaseMoles(CELL1), 0.8 * kCell1, 1e-9);
  EXPECT_NEAR(light.getPhaseMoles(CELL2), kCell2, 1e-9);
  const Stream* lightStream = streamStarting(*m, "Transfer stream from CS-880 to V-881");
  ASSERT_NE(lightStream, nullptr);
  EXPECT_NEAR(lightStream->getTotalMoles(), light.getMoles(), 1e-9);
  const Stream* heavyStream = streamStarting(*m, "Transfer stream from CS-880 to V-882");
  ASSERT_NE(heavyStream, nullptr);
  EXPECT_NEAR(heavyStream->getTotalMoles(), kCondensed - light.getMoles(), 1e-9);
  expectBalanced(*m);
}

TEST_F(BatchCentrifugeBySettlingModelTest, WithoutHeavyDestinationTheHeavyFractionStaysWithTheVapour) {
  // The centrifuge already holds liquid and air: both separate with the charge, the air stays.
  const Contents inside = test::componentContents(test::kTestLiquidID, LIQUID1, 2.0) +
                          test::componentContents(test::kNitrogenID, VAPOR, 0.01);
  auto m = model(settlingFeed(), false, inside);
  m->setDefaultFraction("Concentrate (Heavy)");
  m->setConcentrationFactor(4.0);
  ASSERT_EQ(m->run(), 0);
  // The rows come from the feed; the liquid inside joins the same pair: 75 % of 12 kmol light.
  EXPECT_NEAR(moles(m->getLightFraction(), test::kTestLiquidID, LIQUID1), 0.75 * (kLiquid + 2.0), 1e-9);
  int transfers = 0;
  for (const Stream& stream : *m->getStreams()) transfers += stream.getDescription().rfind("Transfer stream", 0) == 0;
  EXPECT_EQ(transfers, 2);
  EXPECT_EQ(afterStateOf(*m, heavyReceiver), nullptr);
  const Contents* centrifugeAfter = afterStateOf(*m, centrifuge);
  ASSERT_NE(centrifugeAfter, nullptr);
  EXPECT_NEAR(centrifugeAfter->getNonVaporMoles(), m->getHeavyFraction().getMoles(), 1e-9);
  // Its own gas stays (the vents may draw more in).
  EXPECT_GE(moles(*centrifugeAfter, test::kNitrogenID, VAPOR), 0.01 - 1e-12);
  // The feed stream carries the charged portion only.
  EXPECT_NEAR(streamStarting(*m, "Transfer stream from V-1104")->getTotalMoles(), kCondensed, 1e-9);
  expectBalanced(*m);
}

TEST_F(BatchCentrifugeBySettlingModelTest, WithoutLightOutletTheLightStreamEndsAtTheCentrifuge) {
  auto m = std::make_unique<BatchCentrifugeBySettlingModel>();
  m->setOperation(op.get());
  m->setFeedContents(held(settlingFeed(), feedVessel));
  m->setCentrifugeContents(held(Contents(), centrifuge));
  m->setChargeTime(600.0);
  m->setConcentrationFactor(1.0);
  m->setDefaultFraction("Centrate (Light)");
  ASSERT_EQ(m->run(), 0);
  const Stream* light = streamStarting(*m, "Transfer stream from CS-880");
  ASSERT_NE(light, nullptr);
  EXPECT_EQ(light->getDescription(), "Transfer stream from CS-880.");
  EXPECT_EQ(light->getToUnit(), nullptr);
  expectBalanced(*m);
}

TEST_F(BatchCentrifugeBySettlingModelTest, EmptyOrMolelessFeedMovesNothingOverAFiniteTime) {
  struct Case {
    const char* name;
    double percent, amount;
  };
  for (const Case& c : {Case{"percent", 100.0, 0.0}, Case{"amount over no moles", 0.0, 5.0}}) {
    SCOPED_TRACE(c.name);
    auto m = model(Contents());
    m->setChargePercent(c.percent);
    m->setChargeAmount(c.amount);
    ASSERT_EQ(m->run(), 0);
    EXPECT_NEAR(m->getDuration(), 600.0, 1e-12);
    EXPECT_EQ(m->getChargeFlowRate(), 0.0);
    EXPECT_EQ(m->getChargedPortion().getMoles(), 0.0);
    // Vents aside, the streams carry nothing.
    for (const Stream& stream : *m->getStreams()) {
      EXPECT_TRUE(std::isfinite(stream.getMoleFlowRate()));
      if (stream.getDescription().rfind("Transfer stream", 0) == 0) {
        EXPECT_EQ(stream.getMoleFlowRate(), 0.0);
      }
    }
    EXPECT_FALSE(test::hasMessageCode(*m, 10000210));
    expectBalanced(*m);
  }
}

}  // namespace
}  // namespace bw
