// Reflux through a decanter trap: the layer ratios and the reflux they return, R and the
// bottoms duty it drives, the boiling and distillation times with their defaults, the
// decanter's streams and states, and a run without the decanter or without a duty.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "equipment/EquipmentUnit.h"
#include "foundation/Stream.h"
#include "operations/reaction/BatchRefluxThroughDeanAndStarkModel.h"
#include "support/ContentsTestSupport.h"
#include "support/DistillationFixture.h"

namespace bw {
namespace {

using test::arrayOf;
using test::componentsOf;
using test::DistillationFixture;
using test::kTolueneID;
using test::kWaterID;

constexpr long kTrap = 951;

bool has(const std::vector<long>& codes, long code) { return std::find(codes.begin(), codes.end(), code) != codes.end(); }

bool hasRow(const Model& model, const std::string& description) {
  const Array<std::string>* rows = model.getResultDescriptions();
  return std::find(rows->begin(), rows->end(), description) != rows->end();
}

const Stream* streamFrom(const Model& model, const std::string& start) {
  for (const Stream& s : *model.getStreams())
    if (s.getDescription().rfind(start, 0) == 0) return &s;
  return nullptr;
}

class BatchRefluxThroughDeanAndStarkModelTest : public ::testing::Test {
 protected:
  // 5 kmol of toluene and 5 of water at 350 K, which is also Tf (no sensible heat); a fifth
  // of the water goes overhead over the time (s), into the trap.
  BatchRefluxThroughDeanAndStarkModel& pot(bool decanter = true, double time = 3600.0) {
    model = std::make_unique<BatchRefluxThroughDeanAndStarkModel>(
        DistillationFixture::liquid({{kTolueneID, 5.0}, {kWaterID, 5.0}}, 350.0, fixture.pot));
    BatchRefluxThroughDeanAndStarkModel& m = *model;
    m.setOperation(&fixture.operation);
    m.setComponentSplits(componentsOf({kWaterID}), arrayOf({20.0}), arrayOf<std::string>({"Overhead"}));
    m.setBottomsTemperature(350.0);
    m.setDistillationTime(time);
    m.setDecanterOn(decanter ? 1 : 0);
    m.setDecanterUnit(trap);
    m.setRefluxLayer("Top");
    return m;
  }
  void runBalanced() {
    EXPECT_EQ(model->run(), 0);
    test::expectModelBalance(*model);
  }
  // The latent heat of boiling the overhead (1 kmol of water at Tf) R + 1 times.
  static double latent(double r) {
    return (r + 1.0) * DistillationFixture::liquid({{kWaterID, 1.0}}, 350.0).getHeatOfVaporization();
  }

  DistillationFixture fixture;
  test::ScopedOperationDefaults more{{{264, 1200.0}, {266, 5400.0}, {265, 0.0}}};
  EquipmentUnit* trap = fixture.addFacilityUnit(kTrap);
  std::unique_ptr<BatchRefluxThroughDeanAndStarkModel> model;
};

TEST_F(BatchRefluxThroughDeanAndStarkModelTest, TheLayersRatioSetsTheRefluxAndTheBottomsDuty) {
  struct Case {
    const char* name;
    const char* layer;
    const char* destination;  // "" takes the partition coefficient
    double value;
    double r;
  };
  const Case cases[] = {
      {"top layer at 50 % refluxes as much as leaves", "Top", "Top Layer", 50.0, 1.0},
      {"partition coefficient 3: 75 % on top", "Top", "", 3.0, 3.0},
      {"wholly in the bottom layer: ratio 0", "Top", "Bottom Layer", 100.0, 0.0},
      {"bottom reflux at ratio 0 divides by nothing", "Bottom", "Bottom Layer", 100.0, 0.0},
      {"bottom reflux at ratio 1", "Bottom", "Top Layer", 50.0, 1.0},
      {"bottom reflux at a quarter on top: ratio 1/3", "Bottom", "Top Layer", 25.0, 3.0},
      {"a layer text that is neither", "Top Layer", "Top Layer", 50.0, 0.0},
      {"code 1 at 0 %: ratio 0", "Top", "Top Layer", 0.0, 0.0},
      {"vapour: ratio 0", "Top", "Vapor", 50.0, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BatchRefluxThroughDeanAndStarkModel& m = pot();
    m.setRefluxLayer(c.layer);
    if (*c.destination)
      m.setLayerSplitByDestination(componentsOf({kWaterID}), arrayOf({c.value}),
                                   arrayOf<std::string>({c.destination}), "Bottom Layer");
    else
      m.setLayerSplitByPartition(componentsOf({kWaterID}), arrayOf({c.value}), "Bottom Layer");
    runBalanced();
    EXPECT_NEAR(m.getRefluxRatio(), c.r, 1e-9);
    EXPECT_NEAR(test::resultOf(m, "Reflux Ratio"), c.r, 1e-9);
    EXPECT_NEAR(m.getReflux().getMoles(), c.r * 1.0, 1e-9);
    EXPECT_NEAR(m.getBottomsDuty(), latent(c.r), 1e-9 * latent(c.r));
    // The pot loses the overhead only; the reflux circulates.
    const Contents& after = (*m.getContentsStates())[1];
    EXPECT_NEAR(after.getComponentMoles(PureComponent(kWaterID)), 4.0, 1e-9);
    const Stream* reflux = streamFrom(m, "Reflux Stream From X-951 To ");
    EXPECT_EQ(reflux != nullptr, c.r > 0.0);
    if (reflux) {
      EXPECT_NEAR(reflux->getTotalMoles(), c.r, 1e-9);
    }
  }
}

TEST_F(BatchRefluxThroughDeanAndStarkModelTest, LayerSplitsKeepOneCodePerComponent) {
  BatchRefluxThroughDeanAndStarkModel& m = pot();
  // An unknown destination takes the default's code; an unknown default is the bottom layer.
  m.setLayerSplitByDestination(componentsOf({kWaterID, kTolueneID}), arrayOf({50.0, 40.0}),
                               arrayOf<std::string>({"Sideways", "liquid2"}), "Nowhere");
  ASSERT_EQ(m.getLayerCodes().getCount(), 2);
  EXPECT_EQ(m.getLayerCodes()[0], 0);
  EXPECT_EQ(m.getLayerCodes()[1], 1);
  EXPECT_EQ(m.getLayerRatio(PureComponent(kWaterID)), 1.0);
  EXPECT_NEAR(m.getLayerRatio(PureComponent(kTolueneID)), 0.4 / 0.6, 1e-12);
  // An unlisted component: 0 unless the default layer is the top one.
  EXPECT_EQ(m.getLayerRatio(PureComponent(test::kBenzeneID)), 0.0);
  // The partition split replaces the destination split whole.
  m.setLayerSplitByPartition(componentsOf({kWaterID}), arrayOf({3.0}), "Overhead");
  ASSERT_EQ(m.getLayerCodes().getCount(), 1);
  EXPECT_NEAR(m.getLayerPercentages()[0], 75.0, 1e-12);
  EXPECT_NEAR(m.getLayerRatio(PureComponent(kWaterID)), 3.0, 1e-12);
  EXPECT_EQ(m.getLayerRatio(PureComponent(kTolueneID)), 1.0);
  // Code 0 at 0 % or less: 1; above 100 %: 0.
  m.setLayerSplitByDestination(componentsOf({kWaterID, kTolueneID}), arrayOf({0.0, 120.0}),
                               arrayOf<std::string>({"Bottoms", "Bottoms"}), "Bottoms");
  EXPECT_EQ(m.getLayerRatio(PureComponent(kWaterID)), 1.0);
  EXPECT_EQ(m.getLayerRatio(PureComponent(kTolueneID)), 0.0);
}

TEST_F(BatchRefluxThroughDeanAndStarkModelTest, TheDecanterStreamsAndStates) {
  BatchRefluxThroughDeanAndStarkModel& m = pot();
  m.setLayerSplitByPartition(componentsOf({kWaterID}), arrayOf({3.0}), "Bottom Layer");
  m.setReceiverContents(DistillationFixture::liquid({}, 298.15, fixture.receiver));
  runBalanced();
  const Stream* distillate = streamFrom(m, "Distillate Stream From ");
  ASSERT_NE(distillate, nullptr);
  EXPECT_EQ(distillate->getDescription(), "Distillate Stream From R-101 To V-901");
  EXPECT_EQ(distillate->getFromUnit(), trap);
  EXPECT_NEAR(distillate->getTotalMoles(), 1.0, 1e-9);
  // No condenser unit: the condensate, overhead and reflux, enters the trap.
  const Stream* inlet = streamFrom(m, "Decanter Inlet Stream From R-101 To X-951");
  ASSERT_NE(inlet, nullptr);
  EXPECT_NEAR(inlet->getTotalMoles(), 4.0, 1e-9);
  EXPECT_EQ(inlet->getIconLocation(), "1-Condenser Inlet");
  // The trap's two states hold no liquid: its free space only takes in gas, by a vent stream.
  int trapStates = 0;
  for (const Contents& state : *m.getContentsStates())
    if (state.getEquipmentUnit() == trap) {
      ++trapStates;
      EXPECT_EQ(state.getPhaseMoles(LIQUID1) + state.getPhaseMoles(LIQUID2), 0.0);
    }
  EXPECT_EQ(trapStates, 2);

  // With a condenser: its outlet to the trap and its inlet from the reactor.
  BatchRefluxThroughDeanAndStarkModel& withCondenser = pot();
  withCondenser.setLayerSplitByPartition(componentsOf({kWaterID}), arrayOf({3.0}), "Bottom Layer");
  withCondenser.setCondenserUnitContents(DistillationFixture::liquid({}, 298.15, fixture.condenser));
  runBalanced();
  EXPECT_NE(streamFrom(withCondenser, "Condenser Outlet Stream From CD-701 To X-951"), nullptr);
  EXPECT_NE(streamFrom(withCondenser, "Condenser Inlet Stream From R-101 To CD-701"), nullptr);
  EXPECT_EQ(streamFrom(withCondenser, "Decanter Inlet"), nullptr);
}

TEST_F(BatchRefluxThroughDeanAndStarkModelTest, WithoutTheDecanterNothingRefluxes) {
  BatchRefluxThroughDeanAndStarkModel& m = pot(false);
  m.setLayerSplitByPartition(componentsOf({kWaterID}), arrayOf({3.0}), "Bottom Layer");
  runBalanced();
  EXPECT_EQ(m.getRefluxRatio(), 0.0);
  EXPECT_FALSE(hasRow(m, "Reflux Ratio"));
  EXPECT_NEAR(m.getBottomsDuty(), latent(0.0), 1e-9 * latent(0.0));
  EXPECT_EQ(streamFrom(m, "Reflux Stream"), nullptr);
  EXPECT_EQ(streamFrom(m, "Decanter Inlet"), nullptr);
  const Stream* distillate = streamFrom(m, "Distillate Stream From ");
  ASSERT_NE(distillate, nullptr);
  EXPECT_EQ(distillate->getDescription(), "Distillate Stream From R-101.");
  for (const Contents& state : *m.getContentsStates()) EXPECT_NE(state.getEquipmentUnit(), trap);
}

TEST_F(BatchRefluxThroughDeanAndStarkModelTest, TheBoilingTimeJoinsTheDistillationTime) {
  struct Case {
    const char* name;
    double distillation, boiling, duration;
    bool defaultTime;
  };
  const Case cases[] = {{"boiling alone", 0.0, 600.0, 600.0, false},
                        {"both", 3600.0, 600.0, 4200.0, false},
                        {"neither: default 266, boiling default 264 reported only", 0.0, 0.0, 5400.0, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BatchRefluxThroughDeanAndStarkModel& m = pot(true, c.distillation);
    m.setBoilingTime(c.boiling);
    runBalanced();
    EXPECT_EQ(m.getDuration(), c.duration);
    EXPECT_EQ(has(test::codesOf(m), 10000398), c.defaultTime);
    EXPECT_EQ(hasRow(m, "Distillation Time"), c.defaultTime);
    EXPECT_EQ(hasRow(m, "Boiling Time"), c.boiling == 0.0);
    if (c.boiling == 0.0) {
      EXPECT_EQ(test::resultOf(m, "Boiling Time"), 1200.0);
    }
  }
}

TEST_F(BatchRefluxThroughDeanAndStarkModelTest, WithoutABottomsDutyNoUtilityIsSized) {
  // Nothing overhead, the pot already at Tf, no reaction: Q_B = 0.
  BatchRefluxThroughDeanAndStarkModel& m = pot();
  m.setComponentSplits(componentsOf({kWaterID}), arrayOf({0.0}), arrayOf<std::string>({"Overhead"}));
  runBalanced();
  EXPECT_EQ(m.getBottomsDuty(), 0.0);
  EXPECT_TRUE(m.getUtilities()->isEmpty());
  const std::vector<long> codes = test::codesOf(m);
  EXPECT_FALSE(has(codes, 10000407));
  EXPECT_FALSE(has(codes, 10000263));
  // A missing percentage takes default 265 (0 here).
  BatchRefluxThroughDeanAndStarkModel& padded = pot();
  padded.setComponentSplits(componentsOf({kWaterID}), Array<double>(), arrayOf<std::string>({"Overhead"}));
  runBalanced();
  EXPECT_EQ(padded.getBottomsDuty(), 0.0);
}

}  // namespace
}  // namespace bw
