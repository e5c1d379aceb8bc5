// Reactive distillation, time-specified: the bottoms duty's energy balance, the pressures,
// the defaults with their messages and rows, and the rows a given final temperature drops.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "foundation/MaterialHelpers.h"
#include "operations/reaction/BatchReactDistillModel.h"
#include "support/ContentsTestSupport.h"
#include "support/DistillationFixture.h"

namespace bw {
namespace {

using test::arrayOf;
using test::componentsOf;
using test::DistillationFixture;
using test::kTolueneID;
using test::kWaterID;

// In Pa; the pressure expected for the pot and the condenser when the given bottoms pressure is
// zero or negative.
constexpr double kAtmosphere = 101325.0;

// Tells only whether the code occurs; a message given twice passes as well.
bool has(const std::vector<long>& codes, long code) {
  return std::find(codes.begin(), codes.end(), code) != codes.end();
}

bool hasRow(const Model& model, const std::string& description) {
  const Array<std::string>* rows = model.getResultDescriptions();
  return std::find(rows->begin(), rows->end(), description) != rows->end();
}

// Each test calls pot() for a fresh model, changes its settings, then calls runBalanced(), which
// runs whichever model pot() made last. Running before pot() would dereference a null pointer.
class BatchReactDistillModelTest : public ::testing::Test {
 protected:
  // Toluene and water at 340 K; the water goes overhead.
  BatchReactDistillModel& pot(double toluene = 4.0, double water = 6.0) {
    // Assigning here destroys the model made before, so a reference from an earlier pot() call is
    // dead once pot() is called again.
    model = std::make_unique<BatchReactDistillModel>(
        DistillationFixture::liquid({{kTolueneID, toluene}, {kWaterID, water}}, 340.0, fixture.pot));
    model->setOperation(&fixture.operation);
    // Only water is listed, at 100 %, so with the default amounts 6 kmol go overhead and the 4
    // kmol of toluene stay in the pot.
    model->setComponentSplits(componentsOf({kWaterID}), arrayOf({100.0}), arrayOf<std::string>({"Overhead"}));
    return *model;
  }
  void runBalanced(long modelTypeID = 52) {
    EXPECT_EQ(model->runVariant(modelTypeID), 0);
    test::expectModelBalance(*model);
  }

  // Declared before the model so that it is destroyed after it: the model is given the address of
  // the fixture's operation.
  DistillationFixture fixture;
  std::unique_ptr<BatchReactDistillModel> model;
};

// With R = 2 the overhead is boiled up R + 1 = 3 times, so 6 kmol of distillate cost the latent
// heat of 18 kmol, on top of warming the whole pot from 340 K to 350 K.
TEST_F(BatchReactDistillModelTest, TheBottomsHeatThePotAndBoilTheOverheadRPlusOneTimes) {
  BatchReactDistillModel& m = pot();
  m.setBottomsTemperature(350.0);
  m.setRefluxRatio(2.0);
  m.setDistillationTime(3600.0);
  runBalanced();

  // Water alone at the final pot temperature, since the boil-up's latent heat is taken at 350 K.
  Contents water = DistillationFixture::liquid({{kWaterID, 6.0}}, 350.0);
  const Contents initial = DistillationFixture::liquid({{kTolueneID, 4.0}, {kWaterID, 6.0}}, 340.0);
  const double sensible = initial.getSensibleHeat(340.0, 350.0);
  const double latent = 6.0 * 3.0 * water.getHeatOfVaporization();
  // No heat of reaction, so the sensible and latent terms make up the whole bottoms duty.
  EXPECT_EQ(m.getHeatOfReaction(), 0.0);
  EXPECT_NEAR(test::resultOf(m, "Heat Duty In Bottoms"), sensible + latent, 1e-9 * (sensible + latent));
  EXPECT_NEAR(m.getBottomsDuty(), sensible + latent, 1e-9 * (sensible + latent));
  // The condenser takes the boil-up back at the condensate's bubble point, where it stays.
  const double tcb = test::resultOf(m, "Bubble Point Temperature - Condenser Mixture");
  // Negative because the condenser removes heat. The latent heat is taken at the condensate's own
  // bubble point and not at 350 K, so this is not simply the boil-up term with its sign turned.
  const double condensed = -6.0 * 3.0 * DistillationFixture::liquid({{kWaterID, 6.0}}, tcb).getHeatOfVaporization();
  EXPECT_NEAR(m.getCondenserDuty(), condensed, 1e-9 * -condensed);
  EXPECT_NEAR(test::resultOf(m, "Heat Duty In Condenser"), condensed, 1e-9 * -condensed);
  EXPECT_NEAR(m.getDistillateStream().getComponentMoles(PureComponent(kWaterID)), 6.0, 1e-9);
  // The distillate leaves evenly over the given hour: 6 / 3600 = 1.667e-3 kmol/s.
  EXPECT_NEAR(m.getDistillateStream().getMoleFlowRate(), 6.0 / 3600.0, 1e-12);
  EXPECT_EQ(m.getDuration(), 3600.0);

  // The final temperature was given: no bubble point of the bottoms is reported, the pot ends there.
  EXPECT_FALSE(hasRow(m, "Bubble Point Temperature - Initial Bottoms Mixture"));
  EXPECT_FALSE(hasRow(m, "Bubble Point Temperature - Final Bottoms Mixture"));
  EXPECT_NEAR((*m.getContentsStates())[1].getTemperature(), 350.0, 1e-9);
  EXPECT_TRUE(hasRow(m, "Dew Point Temperature - Condenser Mixture"));
  // A given ratio writes no row; none given takes the default with its row.
  EXPECT_FALSE(hasRow(m, "Reflux Ratio"));
}

TEST_F(BatchReactDistillModelTest, MissingTimeRatioAndTemperatureTakeDefaultsWithTheirRows) {
  BatchReactDistillModel& m = pot();
  runBalanced();
  const std::vector<long> codes = test::codesOf(m);
  EXPECT_TRUE(has(codes, 10000398));
  EXPECT_EQ(m.getDuration(), test::kDefaultDistillationTime);
  EXPECT_EQ(test::resultOf(m, "Distillation Time"), test::kDefaultDistillationTime);
  EXPECT_EQ(test::resultOf(m, "Reflux Ratio"), test::kDefaultRefluxRatio);
  EXPECT_EQ(m.getRefluxRatio(), test::kDefaultRefluxRatio);
  const double tf = test::resultOf(m, "Bubble Point Temperature - Initial Bottoms Mixture");
  EXPECT_GT(tf, 300.0);
  // With no temperature set, the bubble point reported for the initial bottoms becomes the final
  // temperature, compared exactly because it is the same value.
  EXPECT_EQ(m.getFinalBottomsTemperature(), tf);
  EXPECT_TRUE(hasRow(m, "Bubble Point Temperature - Final Bottoms Mixture"));

  // A ratio of 0 is kept as given.
  BatchReactDistillModel& zero = pot();
  // Zero is a legal ratio, meaning no reflux, and must not be mistaken for a missing one: the
  // default and its row stay away.
  zero.setRefluxRatio(0.0);
  runBalanced();
  EXPECT_EQ(zero.getRefluxRatio(), 0.0);
  EXPECT_FALSE(hasRow(zero, "Reflux Ratio"));
}

TEST_F(BatchReactDistillModelTest, PressuresFollowEachOtherAndThePot) {
  struct Case {
    double pb, pc, takenPb, takenPc;
    bool warned;
  };
  // In each row the condenser ends at the bottoms pressure. A bottoms value of 1e35 yields to the
  // condenser's 2e5, while zero or less gives one atmosphere even beside a condenser value of 5e4.
  // The message comes only in the second row, where a condenser at 3e5 is brought down to 2e5.
  const Case cases[] = {{1e35, 2e5, 2e5, 2e5, false},
                        {2e5, 3e5, 2e5, 2e5, true},
                        {2e5, 1e35, 2e5, 2e5, false},
                        {0.0, 5e4, kAtmosphere, kAtmosphere, false},
                        {-1.0, 1e35, kAtmosphere, kAtmosphere, false}};
  for (const Case& c : cases) {
    BatchReactDistillModel& m = pot();
    m.setBottomsTemperature(350.0);
    m.setBottomsPressure(c.pb);
    m.setCondenserPressure(c.pc);
    runBalanced();
    EXPECT_EQ(test::resultOf(m, "Bottoms Pressure"), c.takenPb) << c.pb << " " << c.pc;
    EXPECT_EQ(test::resultOf(m, "Condenser Pressure"), c.takenPc) << c.pb << " " << c.pc;
    EXPECT_EQ(has(test::codesOf(m), 10000248), c.warned) << c.pb << " " << c.pc;
  }
}

TEST_F(BatchReactDistillModelTest, ABottomsDutyNotAboveZeroIsReported) {
  // Nothing goes overhead and the pot is to cool: the duty is negative.
  BatchReactDistillModel& m = pot();
  // Replaces the split set by pot(): at 0 % no water leaves, so the latent term drops out of the
  // duty.
  m.setComponentSplits(componentsOf({kWaterID}), arrayOf({0.0}), arrayOf<std::string>({"Overhead"}));
  // Below the starting 340 K, so the sensible term, the only one left, is negative.
  m.setBottomsTemperature(320.0);
  m.setDistillationTime(600.0);
  runBalanced();
  const std::vector<long> codes = test::codesOf(m);
  EXPECT_LT(m.getBottomsDuty(), 0.0);
  EXPECT_TRUE(has(codes, 10000407));
  EXPECT_TRUE(has(codes, 10000263));
  EXPECT_EQ(m.getCondenserDuty(), 0.0);
  EXPECT_FALSE(hasRow(m, "Dew Point Temperature - Condenser Mixture"));
  // No empty distillate stream joins the outputs.
  for (const Stream& s : *m.getStreams()) EXPECT_GT(s.getTotalMoles(), 0.0);
}

TEST_F(BatchReactDistillModelTest, TheRunSlotTakesTheTimeSpecifiedBase) {
  BatchReactDistillModel& m = pot();
  m.setDistillationTime(900.0);
  // Called through the base class, run() takes no variant number. Ending at the given 900 s, and
  // not at a time worked out from heat transfer, shows which time base it chose.
  Model& base = m;
  EXPECT_EQ(base.run(), 0);
  test::expectModelBalance(m);
  EXPECT_EQ(m.getDuration(), 900.0);
}

}  // namespace
}  // namespace bw
