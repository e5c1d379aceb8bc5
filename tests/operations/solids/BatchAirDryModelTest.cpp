// The air dry model on a wet cake of the test solid and water in D-1: the humid gas and its
// flow, the heating duty, the extra heat, the energy balance's two searches, the exhaust
// with and without a condenser, the headspace, the constant-rate time and a drying time of
// 0, with the balance of every run that moves material.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "foundation/Stream.h"
#include "operations/solids/BatchAirDryModel.h"
#include "support/AirDryerFixture.h"
#include "support/ContentsTestSupport.h"
#include "support/FilterDryerFixture.h"
#include "support/ModelRows.h"
#include "support/NeighbourFakes.h"
#include "support/ProjectDefaults.h"

namespace bw {
namespace {

using test::AirDryerFixture;

constexpr double kStart = 500.0;        // s
constexpr double kPressure = 101325.0;  // Pa
constexpr double kHour = 3600.0;        // s

bool hasCode(const Model& model, long code) {
  const Array<long>& codes = *model.getMessageCodes();
  return std::find(codes.begin(), codes.end(), code) != codes.end();
}

const Stream* streamStartingWith(const Model& model, const std::string& text) {
  for (const Stream& s : *model.getStreams())
    if (s.getDescription().rfind(text, 0) == 0) return &s;
  return nullptr;
}

double rowValue(const Model& model, const std::string& description) {
  const int row = test::rowIndex(model, description);
  return row < 0 ? -1.0 : (*model.getResultValues())[row];
}

// What a test gives the model; the rest takes its default.
struct Given {
  bool flow = true;
  bool cakeTemperature = true;
  bool moisture = true;
};

class BatchAirDryModelTest : public ::testing::Test {
 protected:
  // 40 kg of test solid and 1 kg of water at t (K) in D-1 (or another dryer), from kStart:
  // the hour of 100 m3/h of air that prepare gives has heat to spare for it.
  Contents cake(double t = 300.0, double water = 1.0, long dryer = test::kAirDryerId) {
    return fixture.wetCakeIn(dryer, 40.0, water, t, kStart);
  }
  // 1 h at 1 atm to 0 % moisture, 100 m3/h of air from GS-1 heated to 350 K, the cake at
  // 305 K, the exhaust to R-1.
  void prepare(BatchAirDryModel& model, Given given = {}) {
    if (given.moisture) model.setFinalPercentMoisture(0.0);
    model.setDryingTime(kHour);
    model.setDryingPressure(kPressure);
    model.setDryingGasType("air");
    if (given.flow) {
      model.setDryingGasFlowRate(100.0);
      model.setDryingGasFlowRateUnit("Cubic m/h");
    }
    model.setHeatedGasTemperature(350.0);
    if (given.cakeTemperature) model.setCakeTemperature(305.0);
    model.setDryingGasSourceUnit(fixture.vessel(test::kGasSourceId));
    Contents receiver;
    receiver.setEquipmentUnit(fixture.vessel(test::kAirReceiverId));
    model.setReceiverContents(receiver);
    model.setReceiverStreamFields(-999999999, "Exhaust", "EX-1");
  }

  AirDryerFixture fixture;
  test::ScopedDisplayUnits units{{{"Time", "s"},
                                  {"Pressure", "Pa"},
                                  {"Energy", "J"},
                                  {"Temperature", "K"},
                                  {"VolumeFlowRate", "Cubic m/h"}}};
};

TEST_F(BatchAirDryModelTest, TheGasIsHumidifiedAndMeteredAtStandardConditions) {
  for (bool given : {true, false}) {
    SCOPED_TRACE(given ? "flow given" : "default flow");
    const Contents wet = cake();
    BatchAirDryModel model(&wet);
    prepare(model, {.flow = given});
    model.setGasHumidity(0.01);
    model.runForModelType(0);
    // 100 m3/h of ideal gas at 298.15 K and 101325 Pa.
    EXPECT_NEAR(model.getGasMolarFlow(), 1.1354e-3, 1.1354e-6);
    EXPECT_EQ(hasCode(model, 10000353), !given);
    EXPECT_EQ(test::rowIndex(model, "Drying Gas Volumetric Flowrate") >= 0, !given);
    const Stream* charge = streamStartingWith(model, "Charge stream");
    ASSERT_NE(charge, nullptr);
    EXPECT_EQ(charge->getDescription(), "Charge stream to D-1.");
    EXPECT_EQ(charge->getFromUnit(), fixture.vessel(test::kGasSourceId));
    EXPECT_DOUBLE_EQ(charge->getMoleFlowRate(), model.getGasMolarFlow());
    EXPECT_DOUBLE_EQ(charge->getStartTime(), kStart);
    EXPECT_DOUBLE_EQ(charge->getEndTime(), kStart + kHour);
    // 0.01 kg of water per kg of air of 28.85 kg/kmol.
    std::map<long, double> totals = test::componentTotals(*charge);
    EXPECT_NEAR(totals[test::kWaterID] / (totals[test::kOxygenID] + totals[test::kNitrogenID]), 0.016015,
                0.016015e-3);
    test::expectMaterialBalance(model);
  }
}

TEST_F(BatchAirDryModelTest, HeatingTheGasTakesItsSensibleHeatAboveTheStandardTemperature) {
  struct Case {
    double gasTemperature;
    double duty;  // J
  };
  // 1 kmol of dry air over the hour; its ideal-gas heat capacity is about 29.2 kJ/(kmol K).
  for (const Case& c : {Case{348.15, 1.46e6}, Case{test::kStandardTemperature, 0.0}, Case{293.15, 0.0}}) {
    SCOPED_TRACE(c.gasTemperature);
    const Contents wet = cake(280.0);
    BatchAirDryModel model(&wet);
    prepare(model);
    model.setCakeTemperature(285.0);
    model.setDryingGasFlowRate(1.0);
    model.setDryingGasFlowRateUnit("kmole/h");
    model.setHeatedGasTemperature(c.gasTemperature);
    model.runForModelType(0);
    // No humidity given: the fixture's default of 0.
    EXPECT_TRUE(hasCode(model, 10000352));
    EXPECT_DOUBLE_EQ(rowValue(model, "Air Humidity"), 0.0);
    EXPECT_NEAR(model.getHeatDuty(), c.duty, 0.01 * c.duty);
    EXPECT_EQ(model.getUtilities()->isEmpty(), c.duty == 0.0);
    EXPECT_EQ(test::rowIndex(model, "Heat Duty") >= 0, c.duty > 0.0);
    EXPECT_FALSE(hasCode(model, 10000351));
  }
}

TEST_F(BatchAirDryModelTest, TheExtraHeatFollowsTheDryersSurfaceArea) {
  struct Case {
    const char* name;
    long dryer;
    double rate, referenceArea;
    double heat;  // J
    bool noArea;
  };
  // 100 W for an hour.
  for (const Case& c : {Case{"4 m2 over 2 m2", test::kAirDryerId, 100.0, 2.0, 720e3, false},
                        Case{"no surface area", test::kBareDryerId, 100.0, 2.0, 360e3, true},
                        Case{"no reference area", test::kAirDryerId, 100.0, 1e35, 360e3, false},
                        Case{"no rate", test::kAirDryerId, 1e35, 2.0, 0.0, false}}) {
    SCOPED_TRACE(c.name);
    const Contents wet = cake(300.0, 10.0, c.dryer);
    BatchAirDryModel model(&wet);
    prepare(model);
    model.setHeatInputRate(c.rate);
    model.setReferenceArea(c.referenceArea);
    model.runForModelType(0);
    EXPECT_NEAR(model.getExtraHeat(), c.heat, 1e-9 * c.heat);
    EXPECT_EQ(hasCode(model, 10000308), c.noArea);
  }
}

// The cake's temperature gives the exhaust's, and that exhaust temperature gives the cake's
// back.
TEST_F(BatchAirDryModelTest, TheTwoSearchesInvertEachOther) {
  const Contents wet = cake();
  BatchAirDryModel byCake(&wet);
  prepare(byCake);
  byCake.runForModelType(0);
  const double exhaust = byCake.getDryingTemperature();
  EXPECT_GT(exhaust, 305.0);
  EXPECT_LT(exhaust, 350.0);
  EXPECT_DOUBLE_EQ(byCake.getCakeTemperature(), 305.0);

  BatchAirDryModel byExhaust(&wet);
  prepare(byExhaust);
  byExhaust.setDryingTemperature(exhaust);
  byExhaust.runForModelType(0);
  EXPECT_NEAR(byExhaust.getCakeTemperature(), 305.0, 0.05);
  EXPECT_DOUBLE_EQ(byExhaust.getDryingTemperature(), exhaust);
  for (const BatchAirDryModel* model : {&byCake, &byExhaust})
    for (long code : {10000354L, 10000355L, 10000356L, 10000357L, 10000358L, 10000359L})
      EXPECT_FALSE(hasCode(*model, code)) << code;
  test::expectMaterialBalance(byExhaust);
}

TEST_F(BatchAirDryModelTest, MissingOrUnreachableTemperaturesFallBack) {
  {
    SCOPED_TRACE("neither temperature given");
    const Contents wet = cake();
    BatchAirDryModel model(&wet);
    prepare(model, {.cakeTemperature = false});
    model.runForModelType(0);
    const double defaulted = AirDryerFixture::defaultValue(179);
    EXPECT_DOUBLE_EQ(model.getCakeTemperature(), defaulted);
    EXPECT_TRUE(hasCode(model, 10000354));
    EXPECT_DOUBLE_EQ(rowValue(model, "Drying Cake Temperature"), defaulted);
    EXPECT_GT(model.getDryingTemperature(), defaulted);
  }
  {
    SCOPED_TRACE("vapour only, exhaust temperature given");
    const Contents vapour = [&] {
      Contents c = test::componentContents(test::kNitrogenID, VAPOR, 0.05, 300.0);
      c.setEquipmentUnit(fixture.vessel(test::kAirDryerId));
      c.setTime(kStart);
      return c;
    }();
    BatchAirDryModel model(&vapour);
    prepare(model);
    model.setDryingTemperature(330.0);
    model.runForModelType(0);
    EXPECT_TRUE(hasCode(model, 10000355));
    EXPECT_DOUBLE_EQ(model.getDryingTemperature(), 350.0);
    EXPECT_DOUBLE_EQ(model.getCakeTemperature(), 300.0);
    test::expectMaterialBalance(model);
  }
  {
    SCOPED_TRACE("material hotter than the gas");
    const Contents hot = cake(360.0);
    BatchAirDryModel model(&hot);
    prepare(model);
    model.setCakeTemperature(365.0);
    model.runForModelType(0);
    EXPECT_TRUE(hasCode(model, 10000351));
    EXPECT_DOUBLE_EQ(model.getHeatedGasTemperature(), 370.0);
    // The row holds the temperature given, before the raise.
    EXPECT_DOUBLE_EQ(rowValue(model, "Heated Gas Temperature"), 350.0);
  }
}

// The relative humidity of the water vapour in a state's gas space at T (K) and P (Pa).
double relativeHumidity(const Contents& state, double t, double pressure) {
  const double vapour = state.getPhaseMoles(VAPOR);
  const PureComponent water(test::kWaterID);
  return state.getComponentMolesInPhase(VAPOR, water) / vapour * pressure / water.getVaporPressure(t);
}

// Water's latent heat (J/kg), the steam tables' 2425.9 kJ/kg at 32 C, 2406.0 at 40 C and
// 2357.7 at 60 C, linear between them.
double waterLatentHeat(double t) {
  if (t < 313.15) return 2425.9e3 + (t - 305.15) * (2406.0e3 - 2425.9e3) / 8.0;
  return 2406.0e3 + (t - 313.15) * (2357.7e3 - 2406.0e3) / 20.0;
}

constexpr double kAirHeatCapacity = 29.2e3;  // J/(kmol K), dry air between 305 and 350 K
constexpr double kWaterHeatCapacity = 4.18e3;  // J/(kg K), liquid
constexpr double kM3PerKmol = 8314.46 * test::kStandardTemperature / kPressure;

// The exhaust temperature follows from the gas giving up what the 10 kg of water take, as
// liquid up to it and as its latent heat there: by hand, n c_p (350 - Td) = 10 (c_l (Td - 305)
// + dHv(Td)) for 1000 m3/h of dry air over the hour and the cake at 305 K, about 329.3 K
// (sensible heats alone would leave it near 349 K).
TEST_F(BatchAirDryModelTest, TheLatentHeatOfWhatEvaporatesTakesItsShareOfTheGasHeat) {
  const Contents wet = cake(305.0, 10.0);
  BatchAirDryModel model(&wet);
  prepare(model);
  model.setDryingGasFlowRate(1000.0);
  model.runForModelType(0);
  test::expectMaterialBalance(model);

  const double gas = 1000.0 / kM3PerKmol;  // kmol over the hour
  double exhaust = 330.0;
  for (int i = 0; i < 50; ++i)
    exhaust = 350.0 - 10.0 * (kWaterHeatCapacity * (exhaust - 305.0) + waterLatentHeat(exhaust)) /
                          (gas * kAirHeatCapacity);
  EXPECT_NEAR(exhaust, 329.3, 0.5);
  EXPECT_NEAR(model.getDryingTemperature(), exhaust, 0.3);
  EXPECT_FALSE(hasCode(model, 10000973));
  const Stream* out = streamStartingWith(model, "Exhaust stream");
  ASSERT_NE(out, nullptr);
  EXPECT_NEAR(test::componentTotals(*out)[test::kWaterID] * test::kWaterMolecularWeight +
                  (*model.getContentsStates())[1].getComponentMass(PureComponent(test::kWaterID)),
              10.0, 1e-6);
  EXPECT_LE(relativeHumidity((*model.getContentsStates())[1], model.getDryingTemperature(), kPressure), 1.0);
}

// Gas that brings a quarter of the heat the evaporation takes carries off a quarter of the
// water: the exhaust leaves at the cake's 305 K (no colder), so n c_p (350 - 305) = m dHv(305),
// m = 2.5 kg; the cake keeps 7.5 kg of its 10 (15.8 %), and the target needs four times the
// gas. Gas hot enough to bring all the heat but too little to hold the vapour leaves
// saturated. In neither does the gas space stand above saturation.
TEST_F(BatchAirDryModelTest, TheGasCarriesOnlyWhatItsHeatAndSaturationAllow) {
  {
    SCOPED_TRACE("a quarter of the heat");
    const double needed = 10.0 * waterLatentHeat(305.0) / (kAirHeatCapacity * 45.0) * kM3PerKmol;  // m3/h
    const Contents wet = cake(305.0, 10.0);
    BatchAirDryModel model(&wet);
    prepare(model);
    model.setDryingGasFlowRate(needed / 4.0);
    model.runForModelType(0);
    test::expectMaterialBalance(model);

    const Contents& after = (*model.getContentsStates())[1];
    const double kept = after.getComponentMolesInPhase(LIQUID1, PureComponent(test::kWaterID)) *
                        test::kWaterMolecularWeight;
    EXPECT_NEAR(10.0 - kept, 2.5, 0.025 * 2.5);
    EXPECT_NEAR(model.getDryingTemperature(), 305.0, 0.05);
    EXPECT_LE(relativeHumidity(after, model.getDryingTemperature(), kPressure), 1.0);
    const std::vector<std::string> texts = test::messageTexts(model, 10000973);
    ASSERT_EQ(texts.size(), 1u);
    const std::vector<double> numbers = test::numbersIn(texts[0]);
    ASSERT_EQ(numbers.size(), 3u) << texts[0];
    EXPECT_NEAR(numbers[0], 100.0 * kept / (40.0 + kept), 0.01) << texts[0];
    EXPECT_NEAR(numbers[1], 0.0, 1e-12) << texts[0];
    EXPECT_NEAR(numbers[2], needed, 0.02 * needed) << texts[0];
    EXPECT_NE(texts[0].find("Cubic m/h"), std::string::npos) << texts[0];
  }
  {
    // A defaults table without a gas flow: nothing is carried off, and the target's gas is
    // named in the default's unit.
    SCOPED_TRACE("no gas at all");
    fixture.runSql(fixture.projectPath(), test::defaultsSql({{203, 0.0, "Cubic m/h"}}));
    test::FreshDefaults reload;
    const Contents wet = cake(305.0, 10.0);
    BatchAirDryModel model(&wet);
    prepare(model, {.flow = false});
    model.runForModelType(0);
    test::expectMaterialBalance(model);
    EXPECT_EQ(streamStartingWith(model, "Charge stream"), nullptr);
    const Contents& after = (*model.getContentsStates())[1];
    EXPECT_NEAR(after.getComponentMolesInPhase(LIQUID1, PureComponent(test::kWaterID)) * test::kWaterMolecularWeight,
                10.0, 1e-9);
    const std::vector<std::string> texts = test::messageTexts(model, 10000973);
    ASSERT_EQ(texts.size(), 1u);
    const double needed = 10.0 * waterLatentHeat(305.0) / (kAirHeatCapacity * 45.0) * kM3PerKmol;  // m3/h
    const std::vector<double> numbers = test::numbersIn(texts[0]);
    ASSERT_EQ(numbers.size(), 3u) << texts[0];
    EXPECT_NEAR(numbers[2], needed, 0.02 * needed) << texts[0];
  }
  {
    SCOPED_TRACE("hot gas, too little of it");
    const Contents wet = cake(305.0, 10.0);
    BatchAirDryModel model(&wet);
    prepare(model);
    model.setHeatedGasTemperature(573.15);
    model.setDryingGasFlowRate(25.0);
    model.runForModelType(0);
    test::expectMaterialBalance(model);

    const Contents& after = (*model.getContentsStates())[1];
    EXPECT_GT(after.getComponentMass(PureComponent(test::kWaterID)), 1.0);
    const double humidity = relativeHumidity(after, model.getDryingTemperature(), kPressure);
    EXPECT_LE(humidity, 1.0);
    EXPECT_GT(humidity, 0.99);
    EXPECT_GT(model.getDryingTemperature(), 305.0);
    EXPECT_EQ(test::messageTexts(model, 10000973).size(), 1u);
  }
}

TEST_F(BatchAirDryModelTest, WithoutACondenserTheExhaustLeavesAsVapourAndTheHeadspaceKeepsTheDryingPressure) {
  const Contents wet = cake();
  BatchAirDryModel model(&wet);
  prepare(model);
  model.setPercentProductRecovered(90.0);
  model.runForModelType(0);
  const Stream* exhaust = streamStartingWith(model, "Exhaust stream");
  ASSERT_NE(exhaust, nullptr);
  EXPECT_EQ(exhaust->getDescription(), "Exhaust stream from D-1 to R-1.");
  EXPECT_EQ(exhaust->getIconLocation(), "1-Top");
  EXPECT_EQ(exhaust->getUserLabel(), "Exhaust");
  EXPECT_DOUBLE_EQ(exhaust->getPhaseFraction(VAPOR), 1.0);
  EXPECT_DOUBLE_EQ(exhaust->getTemperature(), model.getDryingTemperature());
  EXPECT_EQ(streamStartingWith(model, "Condensed liquid stream"), nullptr);
  // The dryer is not vented: the headspace holds the drying pressure by what it keeps.
  EXPECT_EQ(streamStartingWith(model, "Vent stream"), nullptr);

  const Array<Contents>& states = *model.getContentsStates();
  ASSERT_EQ(states.getCount(), 4);
  const Contents& after = states[1];
  EXPECT_EQ(after.getEquipmentUnit(), fixture.vessel(test::kAirDryerId));
  EXPECT_DOUBLE_EQ(after.getTime(), kStart + kHour);
  // The cake (305 K) is cooler than the exhaust: the search ends at the drying pressure.
  EXPECT_NEAR(after.getPressure(), kPressure, 1.0);
  EXPECT_GT(model.getHeadspaceMoles(), 0.0);
  EXPECT_EQ(states[2].getEquipmentUnit(), fixture.vessel(test::kAirReceiverId));
  EXPECT_NEAR(states[3].getMoles() - states[2].getMoles(), exhaust->getTotalMoles(), 1e-9);
  // 10 % of the dried cake (all the solid, no moisture) is lost.
  const Stream* loss = streamStartingWith(model, "Product loss stream");
  ASSERT_NE(loss, nullptr);
  EXPECT_EQ(loss->getDescription(), "Product loss stream from D-1.");
  EXPECT_NEAR(loss->getTotalMoles() * test::kTestSolidMolecularWeight, 4.0, 1e-9);
  EXPECT_NEAR(after.getComponentMass(PureComponent(test::kTestSolidID)), 36.0, 1e-9);
  // Cake, headspace, exhaust and loss hold the material and the gas charged.
  test::expectMaterialBalance(model);
}

TEST_F(BatchAirDryModelTest, WithACondenserTheReceiverTakesTheWholeExhaust) {
  const Contents wet = cake();
  BatchAirDryModel model(&wet);
  prepare(model);
  model.setCondenserUnit(fixture.vessel(test::kCondenserId));
  model.setCondenserTemperature(283.15);
  model.runForModelType(0);
  EXPECT_EQ(streamStartingWith(model, "Exhaust stream"), nullptr);
  const Stream* condensed = streamStartingWith(model, "Condensed liquid stream");
  ASSERT_NE(condensed, nullptr);
  EXPECT_EQ(condensed->getDescription(), "Condensed liquid stream from D-1 to R-1.");
  EXPECT_NEAR(condensed->getTemperature(), 283.15, 1e-9);
  // The gas goes with the condensate.
  std::map<long, double> carried = test::componentTotals(*condensed);
  EXPECT_GT(carried[test::kNitrogenID], 0.0);
  EXPECT_GT(carried[test::kOxygenID], 0.0);
  EXPECT_GT(carried[test::kWaterID], 0.0);
  const Array<Contents>& states = *model.getContentsStates();
  ASSERT_EQ(states.getCount(), 4);
  EXPECT_NEAR(states[3].getMoles() - states[2].getMoles(), condensed->getTotalMoles(), 1e-9);
  test::expectMaterialBalance(model);
}

TEST_F(BatchAirDryModelTest, TheConstantRateTimeTakesTheAirDryDefaults) {
  {
    SCOPED_TRACE("nothing given");
    const Contents wet = cake();
    BatchAirDryModel model(&wet);
    prepare(model, {.moisture = false});
    model.runForModelType(kConstantRateDryModel);
    EXPECT_DOUBLE_EQ(rowValue(model, "Moisture Content in Cake (for Constant Rate Model)"),
                     AirDryerFixture::defaultValue(211));
    EXPECT_DOUBLE_EQ(model.getFinalPercentMoisture(), AirDryerFixture::defaultValue(211));
    EXPECT_GE(test::rowIndex(model, "Area for Drying"), 0);
    EXPECT_GT(model.getDuration(), 0.0);
    EXPECT_NE(model.getDuration(), kHour);
    test::expectMaterialBalance(model);
  }
  {
    SCOPED_TRACE("no falling-rate range");
    const Contents wet = cake();
    BatchAirDryModel model(&wet);
    prepare(model);
    model.setMoistureBasis("Dry");
    model.setCriticalMoisture(0.1);
    model.setEquilibriumMoisture(0.1);
    model.runForModelType(kConstantRateDryModel);
    EXPECT_TRUE(hasCode(model, 10000274));
    EXPECT_DOUBLE_EQ(model.getDuration(), AirDryerFixture::defaultValue(177));
  }
}

TEST_F(BatchAirDryModelTest, ADryingTimeOfZeroMovesNothing) {
  // 0.1 kg of water on 40 kg of solid is drier than the 3 % aimed at: no time is needed.
  const Contents wet = cake(300.0, 0.1);
  BatchAirDryModel model(&wet);
  prepare(model);
  model.setFinalPercentMoisture(3.0);
  model.runForModelType(kConstantRateDryModel);
  EXPECT_DOUBLE_EQ(model.getDuration(), 0.0);
  EXPECT_TRUE(hasCode(model, 10000912));
  EXPECT_TRUE(model.getStreams()->isEmpty());
  const Array<Contents>& states = *model.getContentsStates();
  ASSERT_EQ(states.getCount(), 2);
  EXPECT_DOUBLE_EQ(states[1].getMass(), wet.getMass());
  for (double value : *model.getResultValues()) EXPECT_TRUE(std::isfinite(value));
  EXPECT_TRUE(std::isfinite(model.getHeatDuty()));
}

TEST_F(BatchAirDryModelTest, TheGasTypeChoosesTheDryingGasAndTheHumidityRow) {
  Material water;
  water.createFromMaterialID(test::kWaterID, -1);
  Material nitrogen;
  nitrogen.createFromMaterialID(test::kNitrogenID, -1);
  struct Case {
    const char* type;
    bool material;
    const char* humidityRow;
  };
  for (const Case& c : {Case{"GAS", true, "Gas Humidity"}, Case{"gas", true, "Gas Humidity"},
                        Case{"Air", false, "Air Humidity"}, Case{"", false, "Gas Humidity"},
                        Case{"steam", false, "Gas Humidity"}}) {
    SCOPED_TRACE(c.type);
    const Contents wet = cake();
    BatchAirDryModel model(&wet);
    prepare(model);
    model.setDryingGasType(c.type);
    model.setDryingGasMaterial(nitrogen);
    model.runForModelType(0);
    std::map<long, double> charged = test::componentTotals(*streamStartingWith(model, "Charge stream"));
    EXPECT_EQ(charged[test::kOxygenID] > 0.0, !c.material);
    EXPECT_GT(charged[test::kNitrogenID], 0.0);
    EXPECT_GE(test::rowIndex(model, c.humidityRow), 0);
  }
  // A gas that is not all vapour is refused; the default gas (nitrogen) stays.
  BatchAirDryModel model;
  model.setDryingGasMaterial(water);
  EXPECT_TRUE(hasCode(model, 10000118));
  EXPECT_DOUBLE_EQ(model.getDryingGas().getPhaseFraction(VAPOR), 1.0);
  EXPECT_EQ(test::componentTotals(model.getDryingGas(), 1.0).count(test::kNitrogenID), 1u);
}

}  // namespace
}  // namespace bw
