// The coating model on 100 kg of test-solid tablets in FD-301 (2 m2) sprayed from V-801
// with a solution of the test solid in water: the weight-gain arithmetic, the stages, the
// drying gas and its utility, the heat input, the separator, and the balance of every run.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "foundation/MaterialHelpers.h"
#include "foundation/Stream.h"
#include "operations/solids/BatchCoatModel.h"
#include "support/DryerFixture.h"
#include "support/FilterDryerFixture.h"
#include "support/NeighbourFakes.h"

namespace bw {
namespace {

using test::DryerFixture;

// Runs BatchCoatModel on contents, percentages, gas and stages set by hand, with no database, and
// reads the outcome from its streams, contents states, result rows and message codes. prepare()
// gives every test the same base case; a test then overrides single setters before run(), so the
// order prepare, override, run has to be kept. The expected numbers build on one chain: weight
// gain to solids needed, solids to solution sprayed, solution to stage times, and times to gas and
// heat.
constexpr long kCoater = test::kDryerId;       // FD-301, "Surface Area" 2 m2
constexpr long kSolution = test::kReceiverId;  // V-801
constexpr long kSeparator = test::kCondenserId;

bool hasCode(const Model& model, long code) {
  const Array<long>& codes = *model.getMessageCodes();
  return std::find(codes.begin(), codes.end(), code) != codes.end();
}

// The pointer leads into the model's own array, so it holds as long as the model and its streams
// do. Spray streams share one description, so tests read those by position instead.
const Stream* findStream(const Model& model, const std::string& description) {
  for (const Stream& s : *model.getStreams())
    if (s.getDescription() == description) return &s;
  return nullptr;
}

double streamMass(const Stream* s) { return s ? s->getTotalMoles() * s->getMolecularWeight() : 0.0; }
double waterIn(const Stream* s) {
  if (!s) return 0.0;
  const Contents c = createContentsFromStream(*s);
  return c.getComponentMoles(PureComponent(test::kWaterID)) * test::kWaterMolecularWeight;
}

// Gives -1 for a missing row; the tests expect positive values here, so an absent row fails the
// comparison.
double rowValue(const Model& model, const std::string& description) {
  const int row = test::rowIndex(model, description);
  return row < 0 ? -1.0 : (*model.getResultValues())[row];
}

StageSpec stage(int number, double time, double rate, double amount = kNotGiven) {
  StageSpec s;
  s.setStageNumber(number);
  s.setTime(time);
  s.setSprayRate(rate);
  s.setSolutionAmount(amount);
  return s;
}

class BatchCoatModelTest : public ::testing::Test {
 protected:
  // 100 kg tablets; a solution of `solids` kg test solid in `water` kg water; 3 %, 75 %,
  // moisture 0, two stages (600 s at 0.01 kg/s, then 0.02 kg/s), the gas at its own
  // temperature (air unless `gas` is false).
  void prepare(BatchCoatModel& model, double solids = 5.0, double water = 20.0, bool gas = true) {
    Contents tablets = DryerFixture::wetCake(100.0, 0.0, 298.15);
    tablets.setEquipmentUnit(fixture.vessel(kCoater));
    model.setContents(tablets);
    Contents solution = DryerFixture::wetCake(solids, water, 298.15);
    solution.setEquipmentUnit(fixture.vessel(kSolution));
    model.setCoatingSolutionContents(solution);
    model.setPercentWeightGain(3.0);
    model.setCoatingEfficiency(75.0);
    model.setFinalPercentMoisture(0.0);
    // 0.005 kg before coating; with 3 percent gained it becomes 0.005 * 1.03 = 0.00515 kg, the
    // value of the average-weight row.
    model.setTabletsWeight(0.005);
    if (gas) model.setDryingGasMaterial(air());
    model.setDryingGasFlowRate(0.01);
    Array<StageSpec> stages;
    stages.add(stage(1, 600.0, 0.01));
    stages.add(stage(2, kNotGiven, 0.02));
    model.setStages(stages);
    model.setNumberOfStages(2.0);
  }
  static Material air() {
    Material gas = createAir();
    gas.setTemperature(298.15);
    gas.setPressure(101325.0);
    return gas;
  }

  DryerFixture fixture;
  // Result rows are read in display units; fixing these to SI lets the tests compare rows with kg,
  // s and J directly.
  test::ScopedDisplayUnits units{
      {{"Time", "s"}, {"Mass", "kg"}, {"MassFlowRate", "kg/s"}, {"Energy", "J"}, {"VolumeFlowRate", "Cubic m/s"}}};
};

// The gain is 3 percent of 100 kg, 3 kg; at 75 percent efficiency that needs 3 / 0.75 = 4 kg of
// solids. The solution holds 5 kg in 25 kg, 20 percent, so 4 / 0.2 = 20 kg are sprayed. A quarter,
// 5 kg with 4 kg of water, is lost; the other 15 kg bring 3 kg of solids and 12 kg of water to the
// tablets.
TEST_F(BatchCoatModelTest, TheWeightGainDecidesTheSprayedSolutionTheLossAndTheCoatedTablets) {
  for (double moisture : {0.0, 2.0}) {
    SCOPED_TRACE(moisture);
    BatchCoatModel model;
    prepare(model);
    model.setFinalPercentMoisture(moisture);
    ASSERT_EQ(model.run(), 0);
    test::expectMaterialBalance(model);
    EXPECT_NEAR(model.getRequiredCoatingSolids(), 4.0, 1e-9);
    EXPECT_NEAR(model.getSprayedMass(), 20.0, 1e-9);
    const Stream* loss = findStream(model, "Coating Solution loss stream from FD-301.");
    EXPECT_NEAR(streamMass(loss), 5.0, 1e-9);
    EXPECT_NEAR(waterIn(loss), 4.0, 1e-9);
    // The coater's end state is the last in the array, and the solution vessel's is at index 1,
    // after its start state.
    const Contents& coated = (*model.getContentsStates())[model.getContentsStates()->getCount() - 1];
    EXPECT_NEAR(coated.getPhaseMass(SOLID), 103.0, 1e-9);
    // Moisture is a percentage of the wet mass, solids plus water: for 2 percent 103 * 2 / 98 =
    // 2.102 kg stay, and 12 - 2.102 = 9.898 kg leave with the gas.
    const double kept = 103.0 * moisture / (100.0 - moisture);
    EXPECT_NEAR(coated.getComponentMass(PureComponent(test::kWaterID)), kept, 1e-9);
    EXPECT_NEAR(waterIn(findStream(model, "Drying gas stream from FD-301")), 12.0 - kept, 1e-9);
    EXPECT_NEAR(rowValue(model, "The Average 10's Weight of Coated Tablets"), 0.00515, 1e-12);
    // The solution vessel keeps the rest.
    const Contents& solutionAfter = (*model.getContentsStates())[1];
    EXPECT_NEAR(solutionAfter.getNonVaporMass(), 5.0, 1e-9);
    EXPECT_EQ(findStream(model, "Product loss stream from FD-301."), nullptr);
  }
}

// The coating needs 4 kg of solids. With 1 kg the whole 21 kg are sprayed and a quarter, 5.25 kg,
// is lost. With none the 20 kg of water are sprayed as well, but nothing counts as solution lost.
TEST_F(BatchCoatModelTest, SolutionsWithTooFewOrNoSolidsAreSprayedWhole) {
  struct Case {
    double solids;
    long message;
    double loss;  // kg of "Coating Solution loss stream"
  };
  for (const Case& c : {Case{1.0, 10000497, 5.25}, Case{0.0, 10000496, 0.0}}) {
    SCOPED_TRACE(c.message);
    BatchCoatModel model;
    prepare(model, c.solids, 20.0);
    ASSERT_EQ(model.run(), 0);
    test::expectMaterialBalance(model);
    EXPECT_TRUE(hasCode(model, c.message));
    EXPECT_NEAR(model.getSprayedMass(), c.solids + 20.0, 1e-9);
    EXPECT_NEAR(streamMass(findStream(model, "Coating Solution loss stream from FD-301.")), c.loss, 1e-9);
  }
}

// Stage 1 sprays 600 s * 0.01 kg/s = 6 kg. The remaining 20 - 6 = 14 kg at 0.02 kg/s take 700 s,
// so the run lasts 1300 s.
TEST_F(BatchCoatModelTest, StagesTimeTheSprayAndTheLastSpraysWhatIsLeft) {
  BatchCoatModel model;
  prepare(model);
  ASSERT_EQ(model.run(), 0);
  test::expectMaterialBalance(model);
  EXPECT_NEAR(model.getDuration(), 1300.0, 1e-9);
  const Array<Stream>& streams = *model.getStreams();
  ASSERT_EQ(streams[0].getDescription(), "Coating Solution Stream from V-801.");
  EXPECT_NEAR(streamMass(&streams[0]), 6.0, 1e-9);
  EXPECT_NEAR(streams[1].getEndTime() - streams[1].getStartTime(), 700.0, 1e-9);
  EXPECT_NEAR(streamMass(&streams[1]), 14.0, 1e-9);
  EXPECT_NEAR(rowValue(model, "Coat Solution Spray Rate for Stage  2"), 0.02, 1e-12);
}

// A gain of 15 kg at 75 percent efficiency needs 20 kg of solids, thus 100 kg of solution. The
// last stage gets the remainder whatever its own amount says: after 30 kg it sprays 70, not 50. A
// first amount of 150 kg is cut to the 100 kg there are to spray, and the last stage keeps a
// stream of 0 kg.
TEST_F(BatchCoatModelTest, StageAmountsAndTheirOverrun) {
  struct Case {
    const char* name;
    double first, second;  // solution amounts, kg
    double solution;       // kg of water in the 20 % solution's vessel
    long message;
    double lastSprays;
  };
  // 100 kg sprayed needs 20 kg solids: a 20 % solution of 25 kg solids and 100 kg water.
  for (const Case& c : {Case{"given", 30.0, 50.0, 100.0, 0, 70.0}, Case{"overrun", 150.0, 50.0, 100.0, 10000523, 0.0}}) {
    SCOPED_TRACE(c.name);
    BatchCoatModel model;
    prepare(model, 25.0, 100.0);
    model.setPercentWeightGain(15.0);
    Array<StageSpec> stages;
    stages.add(stage(1, kNotGiven, 0.1, c.first));
    stages.add(stage(2, kNotGiven, 0.1, c.second));
    model.setStages(stages);
    ASSERT_EQ(model.run(), 0);
    test::expectMaterialBalance(model);
    EXPECT_NEAR(model.getSprayedMass(), 100.0, 1e-9);
    const Array<Stream>& streams = *model.getStreams();
    if (c.message) {
      EXPECT_TRUE(hasCode(model, c.message));
      EXPECT_NEAR(streamMass(&streams[0]), 100.0, 1e-9);
    } else {
      EXPECT_NEAR(streams[0].getEndTime() - streams[0].getStartTime(), 300.0, 1e-9);
    }
    EXPECT_NEAR(streamMass(&streams[1]), c.lastSprays, 1e-9);
  }
}

TEST_F(BatchCoatModelTest, ALastStageWithAnAmountButNoRateIsTimedByTheDefaultRate) {
  // Every amount given and no rate for the last stage: its 70 kg take the default rate's time.
  BatchCoatModel model;
  prepare(model, 25.0, 100.0);
  model.setPercentWeightGain(15.0);
  Array<StageSpec> stages;
  stages.add(stage(1, kNotGiven, 0.1, 30.0));
  stages.add(stage(2, kNotGiven, kNotGiven, 50.0));
  model.setStages(stages);
  ASSERT_EQ(model.run(), 0);
  test::expectMaterialBalance(model);
  EXPECT_TRUE(hasCode(model, 10000527));
  // The default is looked up, so the test follows a change of its value; it must be positive,
  // since the expected time divides by it.
  const double rate = DryerFixture::defaultValue(270);
  ASSERT_GT(rate, 0.0);
  EXPECT_NEAR(rowValue(model, "Coat Solution Spray Rate for Stage  2"), rate, 1e-12);
  EXPECT_NEAR(rowValue(model, "Coat Time for Stage  2"), 70.0 / rate, 1e-9);
  const Array<Stream>& streams = *model.getStreams();
  EXPECT_NEAR(streamMass(&streams[1]), 70.0, 1e-9);
  EXPECT_NEAR(streams[1].getEndTime() - streams[1].getStartTime(), 70.0 / rate, 1e-9);
}

// Without the number the two given stages are ignored: a single stage runs for the default time,
// and its rate is the 20 kg to spray divided by that time.
TEST_F(BatchCoatModelTest, WithoutANumberOfStagesOneDefaultStageSpraysItAll) {
  BatchCoatModel model;
  prepare(model);
  model.setNumberOfStages(kNotGiven);
  ASSERT_EQ(model.run(), 0);
  test::expectMaterialBalance(model);
  EXPECT_TRUE(hasCode(model, 10000517));
  EXPECT_NEAR(model.getDuration(), DryerFixture::defaultValue(170), 1e-9);
  EXPECT_NEAR(rowValue(model, "Coat Solution Spray Rate for Stage  1"), 20.0 / DryerFixture::defaultValue(170), 1e-12);
}

TEST_F(BatchCoatModelTest, AGivenNumberOfStagesWithoutStagesMovesNothingOverNoTime) {
  BatchCoatModel model;
  prepare(model);
  // The number of stages stays 2 from prepare() while the list is empty. No stage gives no time,
  // so no stream arises and the coater keeps its 100 kg.
  model.setStages(Array<StageSpec>());
  ASSERT_EQ(model.run(), 0);
  test::expectMaterialBalance(model);
  EXPECT_TRUE(hasCode(model, 10000912));
  EXPECT_EQ(model.getDuration(), 0.0);
  EXPECT_TRUE(model.getStreams()->isEmpty());
  const Contents& coater = (*model.getContentsStates())[model.getContentsStates()->getCount() - 1];
  EXPECT_NEAR(coater.getNonVaporMass(), 100.0, 1e-9);
}

TEST_F(BatchCoatModelTest, TheHeatedDryingGasHasItsDutyServedBySteam) {
  BatchCoatModel model;
  prepare(model);
  model.setDryingGasTemperature(353.15);
  fixture.fillAvailableUtilities();
  ASSERT_EQ(model.run(), 0);
  test::expectMaterialBalance(model);
  // 0.01 m3/s for 1300 s at 298.15 K and 1 atm: 0.5314 kmol of air, cp about 29.15 kJ/(kmol K).
  const Stream* gas = findStream(model, "Drying gas stream to FD-301");
  ASSERT_NE(gas, nullptr);
  // 13 m3 at 101325 Pa and 298.15 K are 101325 * 13 / (8314.46 * 298.15) = 0.5314 kmol. Heating
  // them by 55 K takes 0.5314 * 29.15 * 55 = 852 kJ, checked to 1 percent because the heat
  // capacity is approximate.
  EXPECT_NEAR(gas->getTotalMoles(), 0.5314, 0.0005);
  EXPECT_NEAR(model.getHeatDuty(), 0.852e6, 0.01 * 0.852e6);
  EXPECT_NEAR(rowValue(model, "Drying-gas stream heat duty"), model.getHeatDuty(), 1e-6);
  ASSERT_NE(model.getChosenUtility(), nullptr);
  EXPECT_EQ(model.getChosenUtility()->getName(), "Steam");
  ASSERT_EQ(model.getUtilities()->getCount(), 1);
  EXPECT_TRUE(hasCode(model, 10000394));
}

TEST_F(BatchCoatModelTest, GasAtItsOwnTemperatureNeedsNoUtilityAndAMissingGasTakesTheDefault) {
  BatchCoatModel model;
  prepare(model);
  ASSERT_EQ(model.run(), 0);
  EXPECT_EQ(model.getHeatDuty(), 0.0);
  EXPECT_TRUE(model.getUtilities()->isEmpty());
  // Zero duty gives no row at all, so the index is negative.
  EXPECT_LT(test::rowIndex(model, "Drying-gas stream heat duty"), 0);

  BatchCoatModel missing;
  prepare(missing, 5.0, 20.0, false);
  missing.setDryingGasFlowRate(kNotGiven);
  BatchCoatModel liquid;
  prepare(liquid, 5.0, 20.0, false);
  Material water;
  water.createFromMaterialID(test::kWaterID, -1);
  water.setTemperature(298.15);
  liquid.setDryingGasMaterial(water);
  for (auto [m, code] : {std::pair<BatchCoatModel*, long>{&missing, 10000013}, {&liquid, 10000012}}) {
    SCOPED_TRACE(code);
    ASSERT_EQ(m->run(), 0);
    test::expectMaterialBalance(*m);
    EXPECT_TRUE(hasCode(*m, code));
    // The default gas (nitrogen) flows.
    const Stream* gas = findStream(*m, "Drying gas stream to FD-301");
    ASSERT_NE(gas, nullptr);
    const Contents c = createContentsFromStream(*gas);
    EXPECT_NEAR(c.getComponentMoles(PureComponent(11488)), c.getMoles(), 1e-12);
  }
}

// 1000 W over the 1300 s of the run are 1.3e6 J. A reference area of 1 m2 doubles that for the
// coater's 2 m2; without a reference the rate is taken as it stands. A negative rate removes heat,
// so the coater ends colder than it began.
TEST_F(BatchCoatModelTest, HeatInputScalesByTheCoatersAreaOverTheReference) {
  struct Case {
    double rate, reference;
    double expected;
    bool message;
  };
  for (const Case& c : {Case{1000.0, kNotGiven, 1.3e6, false}, Case{1000.0, 1.0, 2.6e6, false},
                        Case{-1000.0, kNotGiven, -1.3e6, false}}) {
    SCOPED_TRACE(c.expected);
    BatchCoatModel model;
    prepare(model);
    model.setHeatInputRate(c.rate);
    model.setReferenceArea(c.reference);
    ASSERT_EQ(model.run(), 0);
    test::expectMaterialBalance(model);
    EXPECT_NEAR(model.getHeatInput(), c.expected, 1e-6);
    EXPECT_EQ(hasCode(model, 10000308), c.message);
    const Contents& coater = (*model.getContentsStates())[model.getContentsStates()->getCount() - 1];
    if (c.rate > 0) {
      EXPECT_GT(coater.getTemperature(), 298.15);
    } else {
      EXPECT_LT(coater.getTemperature(), 298.15);
    }
  }
}

TEST_F(BatchCoatModelTest, ASeparatorPartsTheOutletGasIntoVapourAndTheRemovedMoistureAsLiquid) {
  BatchCoatModel model;
  prepare(model);
  TransferSpec condenser;
  EquipmentUnitList separator(fixture.vessel(kSeparator));
  condenser.setUnits100012(separator);
  model.setCondenserRoute(condenser);
  ASSERT_EQ(model.run(), 0);
  test::expectMaterialBalance(model);
  // The 12 kg of water the gas took up come back as liquid, which leaves the vapour stream dry.
  EXPECT_NEAR(waterIn(findStream(model, "Liquid stream from CD-701")), 12.0, 1e-9);
  EXPECT_NE(findStream(model, "Drying gas stream from FD-301 to CD-701"), nullptr);
  EXPECT_NEAR(waterIn(findStream(model, "Vapor stream from CD-701")), 0.0, 1e-9);

  BatchCoatModel without;
  prepare(without);
  // A route that names no unit is reported by a message, and the run still succeeds.
  without.setCondenserRoute(TransferSpec());
  ASSERT_EQ(without.run(), 0);
  EXPECT_TRUE(hasCode(without, 10000372));
}

}  // namespace
}  // namespace bw
