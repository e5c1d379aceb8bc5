// The dry model on a wet cake of the test solid and water in FD-301: the heat duty and its
// utility, the condenser or the vapour to the receiver V-801, the drying time, the product
// loss, the vapour-only dryer, the rows and the balance of every run.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "equipment/Utility.h"
#include "foundation/Stream.h"
#include "operations/solids/BatchDryModel.h"
#include "submodels/material/SubModelDry.h"
#include "support/ContentsTestSupport.h"
#include "support/DryerFixture.h"
#include "support/FilterDryerFixture.h"
#include "support/HeatSubModelFixture.h"
#include "support/NeighbourFakes.h"

namespace bw {
namespace {

using test::DryerFixture;

// Dries a wet cake with BatchDryModel and checks the duration, heat duty, streams, states, rows
// and message codes it leaves. A model is built on the address of its cake, so each test keeps the
// cake in a local declared before the model. prepare() fills in moisture, time, pressure, receiver
// and condenser; a test overrides what it studies and then calls runForModelType. States come in
// pairs of start and end, with the dryer's pair last.
constexpr double kStart = 500.0;     // s
constexpr double kPressure = 101325.0;  // Pa

bool contains(const std::vector<long>& codes, long code) {
  return std::find(codes.begin(), codes.end(), code) != codes.end();
}

// Compares the beginning alone, because the rest of a description names the vessels and changes
// with the set-up.
const Stream* streamStartingWith(const Model& model, const std::string& text) {
  for (const Stream& s : *model.getStreams())
    if (s.getDescription().rfind(text, 0) == 0) return &s;
  return nullptr;
}

class BatchDryModelTest : public ::testing::Test {
 protected:
  // 40 kg of test solid and 10 kg of water at t (K) in FD-301, from kStart.
  Contents cake(double t, double water = 10.0) {
    Contents c = DryerFixture::wetCake(40.0, water, t);
    c.setEquipmentUnit(fixture.vessel(test::kDryerId));
    c.setTime(kStart);
    return c;
  }
  Contents receiver() {
    Contents r;
    r.setEquipmentUnit(fixture.vessel(test::kReceiverId));
    return r;
  }
  // Everything given but what a test changes: 1 h at the cake's temperature and 1 atm, 0 %.
  void prepare(BatchDryModel& model, bool condenser = true, double time = 3600.0) {
    model.setFinalPercentMoisture(0.0);
    model.setDryingTime(time);
    model.setDryingPressure(kPressure);
    model.setReceiverContents(receiver());
    model.setReceiverStreamFields(-999999999, "Condensate", "CN-1");
    if (condenser) model.setCondenserUnit(fixture.vessel(test::kCondenserId));
  }

  DryerFixture fixture;
  // Rows are compared as s, Pa and J, so the display units are fixed to these.
  test::ScopedDisplayUnits units{{{"Time", "s"}, {"Pressure", "Pa"}, {"Energy", "J"}}};
};

TEST_F(BatchDryModelTest, WaterEvaporatedAtItsBoilingPointIsCondensedAtItsBubblePoint) {
  const Contents wet = cake(373.15);
  BatchDryModel model(&wet);
  prepare(model);
  model.setDryingTemperature(373.15);
  // 1e35 stands for a value not given: the model then finds the condenser temperature itself, the
  // bubble point of the vapour, 373.15 K for water at 1 atm.
  model.setCondenserTemperature(1e35);
  EXPECT_EQ(model.runForModelType(0), 0);
  // 10 kg at 2257 kJ/kg (steam tables); the cake is already at the drying temperature.
  EXPECT_NEAR(model.getHeatDuty(), 22.57e6, 0.01 * 22.57e6);
  const int duty = test::rowIndex(model, "Heat Duty");
  ASSERT_GE(duty, 0);
  EXPECT_NEAR((*model.getResultValues())[duty], model.getHeatDuty(), 1e-9 * model.getHeatDuty());
  // The heating utility carries that duty.
  ASSERT_FALSE(model.getUtilities()->isEmpty());
  EXPECT_NEAR((*model.getUtilities())[0].getHeatDuty(), model.getHeatDuty(), 1e-6 * model.getHeatDuty());

  const Stream* condensate = streamStartingWith(model, "Condensed liquid stream");
  ASSERT_NE(condensate, nullptr);
  EXPECT_EQ(condensate->getDescription(), "Condensed liquid stream from FD-301 to V-801.");
  EXPECT_NEAR(condensate->getTemperature(), 373.15, 0.1);
  EXPECT_NEAR(model.getCondenserTemperature(), 373.15, 0.1);
  EXPECT_NEAR(condensate->getTotalMoles() * test::kWaterMolecularWeight, 10.0, 1e-9);
  EXPECT_EQ(condensate->getUserLabel(), "Condensate");
  EXPECT_EQ(condensate->getCompanyCode(), "CN-1");
  EXPECT_EQ(condensate->getStreamCategoryID(), 0);
  // The receiver's pair, then the dryer's.
  const Array<Contents>& states = *model.getContentsStates();
  ASSERT_EQ(states.getCount(), 4);
  EXPECT_EQ(states[0].getEquipmentUnit(), fixture.vessel(test::kReceiverId));
  EXPECT_EQ(states[2].getEquipmentUnit(), fixture.vessel(test::kDryerId));
  // The run starts at 500 s, so the end state is at 4100 s.
  EXPECT_DOUBLE_EQ(states[3].getTime(), kStart + 3600.0);
  test::expectMaterialBalance(model);
}

TEST_F(BatchDryModelTest, WithoutACondenserTheVapourGoesToTheReceiver) {
  for (bool withReceiver : {true, false}) {
    SCOPED_TRACE(withReceiver ? "receiver" : "no receiver");
    const Contents wet = cake(330.0);
    BatchDryModel model(&wet);
    prepare(model, false);
    // Contents without a unit stand for no receiver; the vapour's description then ends after the
    // dryer's name.
    if (!withReceiver) model.setReceiverContents(Contents());
    model.setDryingTemperature(350.0);
    model.runForModelType(0);
    const Stream* vapour = streamStartingWith(model, "Vapor stream");
    ASSERT_NE(vapour, nullptr);
    EXPECT_EQ(vapour->getDescription(), withReceiver ? "Vapor stream from FD-301 to V-801." : "Vapor stream from FD-301.");
    EXPECT_EQ(vapour->getUserLabel(), "Condensate");
    EXPECT_GT(vapour->getTotalMoles(), 0.0);
    EXPECT_EQ(streamStartingWith(model, "Condensed liquid stream"), nullptr);
    // The receiver's pair is recorded even without a receiving unit.
    const Array<Contents>& states = *model.getContentsStates();
    ASSERT_EQ(states.getCount(), 4);
    EXPECT_EQ(states[1].getEquipmentUnit() != nullptr, withReceiver);
    test::expectMaterialBalance(model);
  }
}

// A given time wins over a rate, and a rate over the default: 50 kg at 0.01 kg/s take 5000 s, yet
// with 1000 s given as well the run lasts 1000 s. The default alone is announced by a message and
// a row.
TEST_F(BatchDryModelTest, TheDryingTimeComesFromTheTimeTheRateOrTheDefault) {
  struct Case {
    const char* name;
    double time, rate;
    double expected;
    bool defaulted;
  };
  // 40 kg of solid and 10 kg of water: 50 kg of wet material.
  for (const Case& c : {Case{"rate", 1e35, 0.01, 5000.0, false}, Case{"time and rate", 1000.0, 0.01, 1000.0, false},
                        Case{"neither", 1e35, 1e35, DryerFixture::defaultValue(7), true}}) {
    SCOPED_TRACE(c.name);
    const Contents wet = cake(330.0);
    BatchDryModel model(&wet);
    prepare(model, true, c.time);
    model.setDryingRate(c.rate);
    model.runForModelType(0);
    EXPECT_NEAR(model.getDuration(), c.expected, 1e-9 * c.expected);
    EXPECT_EQ(contains(test::messageCodes(model), 10000057), c.defaulted);
    const int row = test::rowIndex(model, "Drying Time");
    EXPECT_EQ(row >= 0, c.defaulted);
    if (row >= 0) {
      EXPECT_NEAR((*model.getResultValues())[row], c.expected, 1e-9 * c.expected);
    }
    test::expectMaterialBalance(model);
  }
}

TEST_F(BatchDryModelTest, DefaultsComeInTheirOrderWithTheirRows) {
  const Contents wet = cake(330.0);
  // Neither time, pressure nor temperature is set, so the model supplies them one after another,
  // and the order of the messages and rows is part of the check.
  BatchDryModel model(&wet);
  model.setReceiverContents(receiver());
  model.setCondenserUnit(fixture.vessel(test::kCondenserId));
  // 100 % is refused: the default moisture serves.
  model.setFinalPercentMoisture(100.0);
  model.runForModelType(14);
  const std::vector<long> codes = test::messageCodes(model);
  // The next line takes the first four codes, so fewer than four must end the test here.
  ASSERT_GE(codes.size(), 4u);
  EXPECT_EQ(std::vector<long>(codes.begin(), codes.begin() + 4),
            (std::vector<long>{10000075, 10000057, 10000279, 10000281}));
  EXPECT_DOUBLE_EQ(model.getFinalPercentMoisture(), DryerFixture::defaultValue(49));
  const std::vector<std::string> rows = test::rowDescriptionsOf(model);
  const std::vector<std::string> ordered{"Moisture Content in Cake", "Drying Time", "Drying Pressure",
                                         "Heat Duty In Condenser", "Heat Duty"};
  // Keeps the rows named above and drops the others, so the comparison is about their order and
  // not about what else is reported.
  std::vector<std::string> seen;
  for (const std::string& row : rows)
    if (std::find(ordered.begin(), ordered.end(), row) != ordered.end()) seen.push_back(row);
  EXPECT_EQ(seen, ordered);
  // This row appears for a moisture that was given, as the recovery test shows; a defaulted
  // moisture is reported as Moisture Content in Cake instead.
  EXPECT_EQ(test::rowIndex(model, "Percent Moisture Content"), -1);
  const int pressure = test::rowIndex(model, "Drying Pressure");
  EXPECT_NEAR((*model.getResultValues())[pressure], DryerFixture::defaultValue(5), 1e-6);
  test::expectMaterialBalance(model);
}

// There is nothing to dry, so no stream, utility or duty arises and the receiver gets no states:
// two states, not four. The gas still passes to the end time and to the drying temperature of 350
// K.
TEST_F(BatchDryModelTest, AVapourOnlyDryerIsOnlyMovedOnInTime) {
  Contents gas = test::makeContents({{VAPOR, test::kNitrogenID, 0.1}}, 300.0);
  gas.setEquipmentUnit(fixture.vessel(test::kDryerId));
  gas.setTime(kStart);
  BatchDryModel model(&gas);
  prepare(model);
  model.setDryingTemperature(350.0);
  model.runForModelType(0);
  EXPECT_TRUE(contains(test::messageCodes(model), 10000002));
  EXPECT_TRUE(model.getStreams()->isEmpty());
  EXPECT_TRUE(model.getUtilities()->isEmpty());
  EXPECT_EQ(test::rowIndex(model, "Heat Duty"), -1);
  const Array<Contents>& states = *model.getContentsStates();
  ASSERT_EQ(states.getCount(), 2);
  EXPECT_DOUBLE_EQ(states[1].getTime(), kStart + 3600.0);
  EXPECT_DOUBLE_EQ(states[1].getTemperature(), 350.0);
  EXPECT_NEAR(states[1].getMoles(), 0.1, 1e-12);
}

// The loss is the unrecovered share of the dried cake: at 90 percent a tenth of the non-vapour
// moles leaves and nine tenths stay. At 0 percent everything goes, and at 100 percent there is no
// loss stream at all.
TEST_F(BatchDryModelTest, TheProductRecoveryKeepsItsShareOfTheDriedCake) {
  struct Case {
    double recovery;
    bool loss;
  };
  for (const Case& c : {Case{0.0, true}, Case{90.0, true}, Case{100.0, false}}) {
    SCOPED_TRACE(c.recovery);
    const Contents wet = cake(330.0);
    BatchDryModel model(&wet);
    prepare(model);
    model.setFinalPercentMoisture(5.0);
    model.setPercentProductRecovered(c.recovery);
    model.runForModelType(0);
    const Stream* loss = streamStartingWith(model, "Product loss stream");
    ASSERT_EQ(loss != nullptr, c.loss);
    const Array<Contents>& states = *model.getContentsStates();
    const Contents& dried = states[states.getCount() - 1];
    if (loss) {
      EXPECT_EQ(loss->getDescription(), "Product loss stream from FD-301.");
      const double kept = dried.getNonVaporMoles();
      EXPECT_NEAR(loss->getTotalMoles(), (100.0 - c.recovery) / 100.0 * (kept + loss->getTotalMoles()), 1e-9);
    }
    if (c.recovery == 0.0) {
      EXPECT_NEAR(dried.getNonVaporMoles(), 0.0, 1e-9);
    }
    EXPECT_NE(test::rowIndex(model, "Percent Moisture Content"), -1);
    test::expectMaterialBalance(model);
  }
}

// A drying temperature below the cake's is raised to it, here from 340 K to 360 K, so the cake is
// not cooled and no heat goes into warming it.
TEST_F(BatchDryModelTest, ACakeHotterThanTheDryingTemperatureNeedsOnlyTheLatentHeat) {
  const Contents wet = cake(360.0);
  BatchDryModel model(&wet);
  prepare(model);
  model.setDryingTemperature(340.0);
  model.runForModelType(0);
  EXPECT_TRUE(contains(test::messageCodes(model), 10000280));
  EXPECT_DOUBLE_EQ(model.getDryingTemperature(), 360.0);
  const double water = 10.0 / test::kWaterMolecularWeight;
  // The heat of vaporisation is per kmol and is taken at 360 K, so it is multiplied by the 10 kg
  // of water as about 0.555 kmol.
  const double latent = water * test::makeContents({{LIQUID1, test::kWaterID, 1.0}}, 360.0).getHeatOfVaporization();
  EXPECT_NEAR(model.getHeatDuty(), latent, 1e-9 * latent);
}

// A condenser with nothing to condense still gives its (empty) condensate stream.
TEST_F(BatchDryModelTest, ACondenserWithNothingToCondenseStillGivesItsStream) {
  // 0.1 kg of water in 40.1 kg of cake is about 0.25 percent, far below the 50 percent allowed, so
  // nothing evaporates.
  const Contents wet = cake(330.0, 0.1);
  BatchDryModel model(&wet);
  prepare(model);
  model.setFinalPercentMoisture(50.0);
  model.runForModelType(0);
  const Stream* condensate = streamStartingWith(model, "Condensed liquid stream");
  ASSERT_NE(condensate, nullptr);
  EXPECT_EQ(condensate->getTotalMoles(), 0.0);
  EXPECT_EQ(test::rowIndex(model, "Heat Duty In Condenser"), -1);
  test::expectMaterialBalance(model);
}

// The constant-rate model finds no time for a cake already drier than its target: over no
// time nothing moves, since no stream could carry it.
TEST_F(BatchDryModelTest, AConstantRateTimeOfZeroMovesNothing) {
  // On the dry basis 1 kg of water on 40 kg of solid is 2.5 percent, already under the 20 percent
  // target.
  const Contents wet = cake(330.0, 1.0);
  BatchDryModel model(&wet);
  // 1e35 leaves the time out, so the constant-rate calculation supplies it.
  prepare(model, true, 1e35);
  model.setFinalPercentMoisture(20.0);
  model.setMoistureBasis("Dry");
  model.setCriticalMoisture(0.2);
  model.setEquilibriumMoisture(0.01);
  model.setDryingArea(1.0);
  model.setConstantMassFluxRate(1e-3);
  model.runForModelType(kConstantRateDryModel);
  EXPECT_EQ(model.getDuration(), 0.0);
  EXPECT_TRUE(contains(test::messageCodes(model), 10000912));
  EXPECT_TRUE(model.getStreams()->isEmpty());
  const Array<Contents>& states = *model.getContentsStates();
  // With no time the receiver's pair is left out too; the dryer's two states must hold the same
  // amounts.
  ASSERT_EQ(states.getCount(), 2);
  test::expectBalance(test::componentTotals(states[1]), test::componentTotals(states[0]));
  // With a time to dry, the constant-rate time is the model's duration.
  const Contents wetter = cake(330.0, 10.0);
  BatchDryModel drying(&wetter);
  prepare(drying);
  drying.setFinalPercentMoisture(5.0);
  drying.setMoistureBasis("Dry");
  drying.setCriticalMoisture(0.2);
  drying.setEquilibriumMoisture(0.01);
  drying.setDryingArea(1.0);
  drying.setConstantMassFluxRate(1e-3);
  drying.runForModelType(kConstantRateDryModel);
  EXPECT_EQ(drying.getModelType(), kConstantRateDryModel);
  EXPECT_GT(drying.getDuration(), 0.0);
  // prepare() gave 3600 s; a different duration shows that the calculated time replaced it.
  EXPECT_NE(drying.getDuration(), 3600.0);
  test::expectMaterialBalance(drying);
}

// Runs one cake through BatchDryModel and through SubModelDry with equal settings and compares
// dried contents, condensate and duty, so a change to one of the two that the other does not
// follow is caught here.
TEST_F(BatchDryModelTest, TheFilterDryersDryingStageDriesACakeAlike) {
  const Contents wet = cake(330.0);
  BatchDryModel model(&wet);
  prepare(model);
  model.setFinalPercentMoisture(5.0);
  model.setDryingTemperature(350.0);
  model.runForModelType(0);

  SubModelDry stage;
  stage.addContentsState(wet);
  stage.setMoistureContent(5.0);
  stage.setDryingTime(3600.0);
  stage.setDryingPressure(kPressure);
  stage.setDryingTemperature(350.0);
  stage.setReceiverContents(receiver());
  stage.setStreamLabels(-999999999, "Condensate", "CN-1");
  stage.setCondenserUnit(fixture.vessel(test::kCondenserId));
  stage.run();

  const Array<Contents>& dried = *model.getContentsStates();
  const Array<Contents>& staged = *stage.getContentsStates();
  test::expectBalance(test::componentTotals(dried[dried.getCount() - 1]),
                      test::componentTotals(staged[staged.getCount() - 1]));
  const Stream* a = streamStartingWith(model, "Condensed liquid stream");
  const Stream* b = streamStartingWith(stage, "Condensed liquid stream");
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_NEAR(a->getTotalMoles(), b->getTotalMoles(), 1e-12);
  const int duty = test::rowIndex(stage, "Heat Duty");
  ASSERT_GE(duty, 0);
  // The stage's duty is read from its row, which is in J through the fixed display units and so
  // compares with getHeatDuty().
  EXPECT_NEAR(model.getHeatDuty(), (*stage.getResultValues())[duty], 1e-9 * model.getHeatDuty());
}

}  // namespace
}  // namespace bw
