// The fluid-bed drying model on the test solid and water in FD-301 (2 m2 of "Surface Area")
// or V-801 (none), with new materials at 298.15 K and 101325 Pa: the stage loop and its
// defaults, the drying duty and exhaust temperature from the air's energy balance, the
// product loss, the heat loss, the runs that move nothing, and the balance of every run.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "database/OperationDefaultsSet.h"
#include "foundation/MaterialHelpers.h"
#include "foundation/Stream.h"
#include "operations/solids/BatchFluidBedDryModel.h"
#include "support/DryerFixture.h"
#include "support/ModelRows.h"
#include "support/NeighbourFakes.h"

namespace bw {
namespace {

using test::DryerFixture;

constexpr double kAmbient = 298.15;           // K, default 42 here
constexpr double kDefaultStageTime = 3600.0;  // s, default 247 (1 h)
constexpr double kDefaultInletAir = 333.15;   // K, default 249 (60 C)
constexpr double kDefaultBed = 313.15;        // K, default 250 (40 C)
constexpr double kGasConstant = 8314.462618;  // J/(kmol K)

StageSpec fluidBedStage(int number, double time, double flow, double inlet, double bed = kNotGiven) {
  StageSpec s;
  s.setStageNumber(number);
  s.setTime(time);
  s.setInletAirFlowRate(flow);
  s.setInletAirTemperature(inlet);
  s.setBedTemperature(bed);
  return s;
}

std::vector<const Stream*> streamsNamed(const Model& model, const std::string& description) {
  std::vector<const Stream*> found;
  for (const Stream& s : *model.getStreams())
    if (s.getDescription() == description) found.push_back(&s);
  return found;
}

const Stream* streamNamed(const Model& model, const std::string& description) {
  const std::vector<const Stream*> found = streamsNamed(model, description);
  return found.size() == 1 ? found.front() : nullptr;
}

double waterKg(const Contents& c) { return c.getComponentMass(PureComponent(test::kWaterID)); }
double waterKg(const Stream* s) { return s ? waterKg(createContentsFromStream(*s)) : -1.0; }

// kmol of ideal-gas air in `m3` at the ambient state; the material library's gas constant
// differs from CODATA's in the sixth figure.
double airKmol(double m3) { return 101325.0 * m3 / (kGasConstant * kAmbient); }
constexpr double kGasConstantShare = 1e-5;

class BatchFluidBedDryModelTest : public ::testing::Test {
 protected:
  BatchFluidBedDryModelTest() { useDefaults({}); }

  // The fixture's defaults with new materials at 298.15 K, and the rows given.
  void useDefaults(std::vector<test::DefaultRow> rows) {
    rows.push_back({42, kAmbient, "K"});
    fixture.runSql(fixture.projectPath(), test::defaultsSql(rows));
    COperationDefaultsSet::Destroy();
    COperationDefaultsSet::Instance();
  }
  // `solid` kg of the test solid and `water` kg of water at t (K) in the unit.
  Contents bed(double solid, double water, double t, long unit = test::kDryerId) {
    Contents c = DryerFixture::wetCake(solid, water, t);
    c.setEquipmentUnit(fixture.vessel(unit));
    return c;
  }
  static void oneStage(BatchFluidBedDryModel& model, const StageSpec& stage) {
    Array<StageSpec> stages;
    stages.add(stage);
    model.setStages(stages);
  }
  // FD-301 runs the one stage.
  void oneStageInTheDryer(BatchFluidBedDryModel& model, const StageSpec& stage) {
    model.setDryerUnit(fixture.vessel(test::kDryerId));
    model.setNumberOfStages(1.0);
    oneStage(model, stage);
  }

  DryerFixture fixture;
  test::ScopedDisplayUnits units{{{"Time", "s"},
                                  {"Energy", "J"},
                                  {"Temperature", "K"},
                                  {"VolumeFlowRate", "Cubic m/s"}}};
};

// 20 kg of water dried off 100 kg of solid at 313.15 K by 1 m3/s of air for an hour at
// 353.15 K: 147.15 kmol of air; 20 kg x 2406 kJ/kg (steam tables at 40 C) = 48.12 MJ; the air
// (c_p about 29.2 kJ/(kmol K)) cools by about 11.2 K, and with the vapour it carries (1.11 kmol,
// 33.6 kJ/(kmol K) from 40 C) leaves 0.2 K cooler still.
TEST_F(BatchFluidBedDryModelTest, TheAirsEnergyBalanceGivesTheDutyAndTheExhaustTemperature) {
  useDefaults({{252, 0.0, "percent"}});
  BatchFluidBedDryModel model(bed(100.0, 20.0, 313.15));
  model.setDryerUnit(fixture.vessel(test::kDryerId));
  model.setNumberOfStages(1.0);
  oneStage(model, fluidBedStage(1, 3600.0, 1.0, 353.15, 313.15));
  model.setService(EquipmentServiceSpec());
  ASSERT_EQ(model.run(), 0);
  test::expectMaterialBalance(model);

  const Stream* inlet = streamNamed(model, "Inlet air stream to FD-301.");
  ASSERT_NE(inlet, nullptr);
  EXPECT_NEAR(inlet->getTotalMoles(), 147.15, 0.01);
  EXPECT_NEAR(inlet->getTotalMoles(), airKmol(3600.0), kGasConstantShare * 147.15);
  EXPECT_NEAR(inlet->getTemperature(), 353.15, 1e-9);
  EXPECT_NEAR(inlet->getEndTime() - inlet->getStartTime(), 3600.0, 1e-9);

  const auto duty = test::lastRow(model, "Total Heat Duty Required for Drying");
  ASSERT_TRUE(duty);
  EXPECT_EQ(duty->basis, "Calculated");
  EXPECT_NEAR(duty->value, 48.12e6, 0.01 * 48.12e6);
  EXPECT_DOUBLE_EQ(model.getTotalHeatDuty(), duty->value);
  const auto exhaust = test::lastRow(model, "Average Exhaust Temperature");
  ASSERT_TRUE(exhaust);
  EXPECT_NEAR(exhaust->value, 341.95 - 0.25, 0.1);

  const Stream* out = streamNamed(model, "Evaporated stream from FD-301.");
  ASSERT_NE(out, nullptr);
  EXPECT_NEAR(waterKg(out), 20.0, 1e-9 * 120.0);
  EXPECT_NEAR(out->getTotalMoles(), inlet->getTotalMoles() + 20.0 / test::kWaterMolecularWeight, 1e-9 * 150.0);
  EXPECT_NEAR(out->getTemperature(), exhaust->value, 1e-9);
  EXPECT_EQ(streamNamed(model, "Product loss stream from FD-301."), nullptr);
  const Contents& dried = (*model.getContentsStates())[1];
  EXPECT_NEAR(dried.getPhaseMass(SOLID), 100.0, 1e-9 * 100.0);
  EXPECT_NEAR(waterKg(dried), 0.0, 1e-9);
  EXPECT_NEAR(dried.getTemperature(), 313.15, 1e-9);
  EXPECT_NEAR(model.getDuration(), 3600.0, 1e-9);

  ASSERT_EQ(model.getEquipmentServices()->getCount(), 1);
  const EquipmentServiceSpec& service = (*model.getEquipmentServices())[0];
  EXPECT_EQ(service.getEquipmentUnit(), fixture.vessel(test::kDryerId));
  EXPECT_NEAR(service.getEndTime() - service.getStartTime(), 3600.0, 1e-9);
}

// J a stream holds above `base` (K): its enthalpy from the base to its own temperature.
double heatAbove(const Stream& stream, double base) {
  const Contents c = createContentsFromStream(stream);
  return c.getMoles() * c.getHeatPerMole(base, stream.getTemperature());
}

// The streams carry the energy: what the inlet air brings above the bed temperature, with the
// heat gained, less what leaves with the air above it (the air and the vapour, at the one
// temperature reported), is the drying duty, and the product stays at the bed temperature.
// Ample air, air whose heat binds, hot air that leaves saturated, and two stages at different
// temperatures over a colder charge with a heat gain.
TEST_F(BatchFluidBedDryModelTest, TheStreamsCarryTheDutyTheAirGivesUp) {
  const struct {
    const char* name;
    double charge;  // K
    std::vector<StageSpec> stages;
    double gain;  // W
  } cases[] = {
      {"ample air", 313.15, {fluidBedStage(1, 3600.0, 1.0, 353.15, 313.15)}, 0.0},
      {"heat bound", 313.15, {fluidBedStage(1, 3600.0, 0.05, 353.15, 313.15)}, 0.0},
      {"saturation bound", 313.15, {fluidBedStage(1, 3600.0, 0.02, 573.15, 313.15)}, 0.0},
      {"two stages and a gain", 293.15,
       {fluidBedStage(1, 1800.0, 1.0, 373.15, 313.15), fluidBedStage(2, 1800.0, 0.5, 343.15, 313.15)}, 2000.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    BatchFluidBedDryModel model(bed(100.0, 20.0, c.charge));
    model.setDryerUnit(fixture.vessel(test::kDryerId));
    Array<StageSpec> stages;
    for (const StageSpec& stage : c.stages) stages.add(stage);
    model.setStages(stages);
    model.setNumberOfStages(static_cast<double>(c.stages.size()));
    if (c.gain != 0.0) model.setHeatLossRate(c.gain);
    ASSERT_EQ(model.run(), 0);
    test::expectMaterialBalance(model);

    const double bedTemperature = 313.15;
    double in = 0.0;
    for (const Stream* inlet : streamsNamed(model, "Inlet air stream to FD-301.")) in += heatAbove(*inlet, bedTemperature);
    const Stream* out = streamNamed(model, "Evaporated stream from FD-301.");
    ASSERT_NE(out, nullptr);
    const auto exhaust = test::lastRow(model, "Average Exhaust Temperature");
    ASSERT_TRUE(exhaust);
    EXPECT_NEAR(out->getTemperature(), exhaust->value, 1e-9);
    const auto gained = test::lastRow(model, "Heat Loss");
    const double heatGained = gained ? gained->value : 0.0;
    EXPECT_NEAR(heatGained, c.gain * 3600.0, 1e-6);
    const double duty = model.getTotalHeatDuty();
    ASSERT_GT(duty, 1e6);
    EXPECT_NEAR(in + heatGained - heatAbove(*out, bedTemperature), duty, 1e-6 * duty);
    EXPECT_NEAR((*model.getContentsStates())[1].getTemperature(), bedTemperature, 1e-9);
  }
}

// The duty's own parts: the library's heat of vaporization of water at 40 C is the steam
// tables' 2406 kJ/kg within 1 %, and a charge below the bed temperature adds its sensible
// heat; the default final moisture (1 %) keeps 100/99 kg of water.
TEST_F(BatchFluidBedDryModelTest, TheDutyAddsTheChargesSensibleHeatAndKeepsTheFinalMoisture) {
  const Contents charge = bed(100.0, 20.0, 293.15);
  BatchFluidBedDryModel model(charge);
  model.setDryerUnit(fixture.vessel(test::kDryerId));
  model.setNumberOfStages(1.0);
  oneStage(model, fluidBedStage(1, 3600.0, 1.0, 353.15, 313.15));
  ASSERT_EQ(model.run(), 0);
  test::expectMaterialBalance(model);
  const double kept = 100.0 / 99.0;
  const Stream* out = streamNamed(model, "Evaporated stream from FD-301.");
  EXPECT_NEAR(waterKg(out), 20.0 - kept, 1e-9 * 120.0);
  EXPECT_NEAR(waterKg((*model.getContentsStates())[1]), kept, 1e-9 * 120.0);

  Contents water = test::componentContents(test::kWaterID, LIQUID1, 1.0 / test::kWaterMolecularWeight, 313.15);
  const double latent = water.getHeatOfVaporization(313.15) / test::kWaterMolecularWeight;  // J/kg
  EXPECT_NEAR(latent, 2406.0e3, 0.01 * 2406.0e3);
  const double expected = charge.getSensibleHeat(293.15, 313.15) + (20.0 - kept) * 2406.0e3;
  EXPECT_GT(charge.getSensibleHeat(293.15, 313.15), 0.0);
  EXPECT_NEAR(model.getTotalHeatDuty(), expected, 0.01 * expected);
}

struct StageCase {
  const char* name;
  int records;              // stage records 1..n given, each 600 s of 0.1 m3/s
  double number;            // number of stages
  int runs;                 // stages that blow air
  int listed;               // records in the model's list afterwards
  bool noStagesMessage;     // 10000517
  std::vector<std::string> defaultedTimes;  // 10000526's stage texts
};

TEST_F(BatchFluidBedDryModelTest, TheStageLoopRunsTheRecordsTheNumberAsksFor) {
  const StageCase cases[] = {
      {"nothing given", 0, kNotGiven, 1, 1, true, {}},
      {"three records, number 2", 3, 2.0, 2, 3, false, {}},
      {"three records, number not given", 3, kNotGiven, 3, 3, false, {}},
      {"two records, number 4", 2, 4.0, 4, 4, false, {"  3", "  4"}},
      {"two records, number 9", 2, 9.0, 5, 5, false, {"  3", "  4", "  5"}},
      {"no records, number 0", 0, 0.0, 0, 0, false, {}},
  };
  for (const StageCase& c : cases) {
    SCOPED_TRACE(c.name);
    BatchFluidBedDryModel model(bed(100.0, 20.0, 313.15));
    model.setDryerUnit(fixture.vessel(test::kDryerId));
    Array<StageSpec> stages;
    for (int k = 1; k <= c.records; ++k) stages.add(fluidBedStage(k, 600.0, 0.1, 353.15, 313.15));
    model.setStages(stages);
    model.setNumberOfStages(c.number);
    ASSERT_EQ(model.run(), 0);
    test::expectMaterialBalance(model);

    const std::vector<const Stream*> inlets = streamsNamed(model, "Inlet air stream to FD-301.");
    ASSERT_EQ(static_cast<int>(inlets.size()), c.runs);
    ASSERT_EQ(model.getStages().getCount(), c.listed);
    for (int j = 0; j < c.listed; ++j) EXPECT_EQ(model.getStages()[j].getStageNumber(), j + 1);
    EXPECT_EQ(test::hasMessageCode(model, 10000517), c.noStagesMessage);
    EXPECT_EQ(test::rowCount(model, "Drying Time"), c.noStagesMessage ? 1 : 0);
    std::vector<std::string> defaulted;
    for (const std::string& text : test::messageTexts(model, 10000526))
      defaulted.push_back(text.substr(text.find("Stage ") + 6, 3));
    EXPECT_EQ(defaulted, c.defaultedTimes);

    // Each stage after the one before it; a defaulted stage runs default 247 of default 248.
    double expectedDuration = 0.0;
    for (int j = 0; j < c.runs; ++j) {
      const bool given = j < c.records;
      const double time = given ? 600.0 : kDefaultStageTime;
      const double flow = given ? 0.1 : fixture.defaultValue(248);
      EXPECT_NEAR(inlets[j]->getStartTime(), expectedDuration, 1e-9);
      EXPECT_NEAR(inlets[j]->getTotalMoles(), airKmol(time * flow), kGasConstantShare * airKmol(time * flow));
      expectedDuration += time;
    }
    if (c.noStagesMessage) expectedDuration = kDefaultStageTime;
    EXPECT_NEAR(model.getDuration(), expectedDuration, 1e-9);
    if (c.records == 0 && c.runs == 1) {
      for (const char* row : {"Inlet Air Volumetric Flowrate for Stage  1", "Bed Temperature for Stage  1",
                              "Inlet Air Temperature for Stage  1"}) {
        const auto found = test::lastRow(model, row);
        ASSERT_TRUE(found) << row;
        EXPECT_EQ(found->basis, "Default");
      }
      EXPECT_EQ(test::rowCount(model, "Drying Time for Stage  1"), 0);
    }
    if (c.runs == 0) {
      EXPECT_TRUE(test::hasMessageCode(model, 10000912));
      EXPECT_NEAR(model.getBedTemperature(), kDefaultBed, 1e-9);
    }
  }
}

// Stage 1 runs at 400 K over a dry bed held at 200 K; the four records not run enter at
// 10 K; a heat loss takes 90 % of what the air gives up cooling to the bed, so the air can
// still hold the bed. The estimate averages all five records: 88 K less some 180 K is below
// zero (10000503, no exhaust temperature), where the run stage alone would give 220 K.
TEST_F(BatchFluidBedDryModelTest, TheExhaustEstimateAveragesEveryRecordAndRejectsATemperatureBelowZero) {
  BatchFluidBedDryModel model(bed(100.0, 0.0, 200.0));
  model.setDryerUnit(fixture.vessel(test::kDryerId));
  Array<StageSpec> stages;
  stages.add(fluidBedStage(1, 600.0, 0.1, 400.0, 200.0));
  for (int k = 2; k <= 5; ++k) stages.add(fluidBedStage(k, 600.0, 0.1, 10.0, 200.0));
  model.setStages(stages);
  model.setNumberOfStages(1.0);
  Contents air(createAir());
  air.setVolume(60.0);
  air.setTemperature(400.0);
  const double given = air.getSensibleHeat(200.0, 400.0);  // J the air gives up cooling to the bed
  const double heatCapacity = air.getMoles() * air.getHeatCapacity();  // J/K, at 400 K as the model takes it
  model.setHeatLossRate(-0.9 * given / 600.0);
  ASSERT_EQ(model.run(), 0);
  test::expectMaterialBalance(model);

  EXPECT_NEAR(model.getTotalHeatDuty(), 0.0, 1e-6);
  EXPECT_FALSE(test::hasMessageCode(model, 10000972));
  const double mean = (400.0 + 4 * 10.0) / 5.0;
  const double estimate = mean - 0.9 * given / heatCapacity;
  ASSERT_LT(estimate, -50.0);
  char text[32];
  std::snprintf(text, sizeof text, "%6.1f", estimate);
  const std::vector<std::string> below = test::messageTexts(model, 10000503);
  ASSERT_EQ(below.size(), 1u);
  EXPECT_NE(below[0].find(std::string(text) + " K "), std::string::npos) << below[0];
  EXPECT_FALSE(test::lastRow(model, "Average Exhaust Temperature"));
  EXPECT_NEAR(test::lastRow(model, "Heat Loss")->value, -0.9 * given, 1e-6 * given);
}

TEST_F(BatchFluidBedDryModelTest, PercentRetainedSplitsTheDriedSolidsIntoProductAndLoss) {
  for (double retained : {0.0, 40.0, 100.0}) {
    SCOPED_TRACE(retained);
    Contents charge = bed(100.0, 20.0, 313.15);
    charge += test::componentContents(11488, VAPOR, 0.01, 313.15);  // nitrogen in the headspace
    BatchFluidBedDryModel model(charge);
    model.setDryerUnit(fixture.vessel(test::kDryerId));
    model.setNumberOfStages(1.0);
    oneStage(model, fluidBedStage(1, 3600.0, 0.5, 353.15, 313.15));
    model.setPercentRetained(retained);
    model.setPercentRetained(150.0);  // ignored
    ASSERT_EQ(model.run(), 0);
    test::expectMaterialBalance(model);

    const double dried = 100.0 + 100.0 / 99.0;
    const Contents& after = (*model.getContentsStates())[1];
    EXPECT_NEAR(after.getNonVaporMass(), dried * retained / 100.0, 1e-9 * dried);
    // The headspace nitrogen stays (the vent may draw more gas in, carried by its stream).
    EXPECT_GE(after.getComponentMolesInPhase(VAPOR, PureComponent(11488)), 0.01 - 1e-12);
    const Stream* loss = streamNamed(model, "Product loss stream from FD-301.");
    if (retained == 100.0) {
      EXPECT_EQ(loss, nullptr);
    } else {
      ASSERT_NE(loss, nullptr);
      EXPECT_NEAR(loss->getTotalMoles() * loss->getMolecularWeight(), dried * (100.0 - retained) / 100.0,
                  1e-9 * dried);
      EXPECT_NEAR(loss->getTemperature(), 313.15, 1e-9);
    }
  }
}

// E = rate x duration, scaled by the dryer's "Surface Area" over the reference area; a
// dryer without that area takes the reference area itself (10000308).
TEST_F(BatchFluidBedDryModelTest, TheHeatLossScalesByTheDryersAreaOrTakesTheReferenceArea) {
  const struct {
    long unit;
    double referenceArea;
    double expected;  // J over the 3600 s
    bool missingArea;
  } cases[] = {{test::kDryerId, kNotGiven, 3.6e6, false},
               {test::kDryerId, 4.0, 1.8e6, false},
               {test::kReceiverId, 4.0, 3.6e6, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.unit);
    BatchFluidBedDryModel model(bed(100.0, 20.0, 313.15, c.unit));
    model.setDryerUnit(fixture.vessel(c.unit));
    model.setNumberOfStages(1.0);
    oneStage(model, fluidBedStage(1, 3600.0, 1.0, 353.15, 313.15));
    model.setHeatLossRate(1000.0);
    model.setReferenceArea(c.referenceArea);
    ASSERT_EQ(model.run(), 0);
    test::expectMaterialBalance(model);
    const auto row = test::lastRow(model, "Heat Loss");
    ASSERT_TRUE(row);
    EXPECT_NEAR(row->value, c.expected, 1e-6);
    EXPECT_EQ(test::hasMessageCode(model, 10000308), c.missingArea);
  }
}

// The air blown through a dryer with nothing to dry leaves again; over no time nothing
// moves; without air there is no exhaust estimate to make.
TEST_F(BatchFluidBedDryModelTest, RunsThatDryNothingOrBlowNoAirStillBalance) {
  {
    SCOPED_TRACE("nothing but vapour");
    Contents gas = test::componentContents(11488, VAPOR, 0.05, 313.15);
    gas.setEquipmentUnit(fixture.vessel(test::kDryerId));
    BatchFluidBedDryModel model(gas);
    model.setDryerUnit(fixture.vessel(test::kDryerId));
    model.setNumberOfStages(1.0);
    oneStage(model, fluidBedStage(1, 3600.0, 1.0, 353.15, 313.15));
    model.setExtraTime(1e-10);  // below 1e-9 s: not added
    ASSERT_EQ(model.run(), 0);
    test::expectMaterialBalance(model);
    EXPECT_TRUE(test::hasMessageCode(model, 10000002));
    EXPECT_NEAR(model.getDuration(), 3600.0, 0.0);
    const Stream* inlet = streamNamed(model, "Inlet air stream to FD-301.");
    const Stream* out = streamNamed(model, "Evaporated stream from FD-301.");
    ASSERT_NE(inlet, nullptr);
    ASSERT_NE(out, nullptr);
    EXPECT_NEAR(out->getTotalMoles(), inlet->getTotalMoles(), 1e-9 * inlet->getTotalMoles());
    ASSERT_EQ(model.getContentsStates()->getCount(), 2);
    EXPECT_NEAR((*model.getContentsStates())[1].getTime(), 3600.0, 1e-9);
    EXPECT_FALSE(test::lastRow(model, "Total Heat Duty Required for Drying"));
  }
  {
    SCOPED_TRACE("no time");
    BatchFluidBedDryModel model(bed(100.0, 20.0, 313.15));
    model.setDryerUnit(fixture.vessel(test::kDryerId));
    model.setNumberOfStages(1.0);
    oneStage(model, fluidBedStage(1, 0.0, 1.0, 353.15, 313.15));
    ASSERT_EQ(model.run(), 0);
    test::expectMaterialBalance(model);
    EXPECT_TRUE(test::hasMessageCode(model, 10000912));
    EXPECT_TRUE(model.getStreams()->isEmpty());
    EXPECT_NEAR(waterKg((*model.getContentsStates())[1]), 20.0, 1e-9);
  }
  {
    // Without air nothing carries the moisture off: the bed keeps it all (10000970).
    SCOPED_TRACE("no air");
    BatchFluidBedDryModel model(bed(100.0, 20.0, 313.15));
    oneStageInTheDryer(model, fluidBedStage(1, 3600.0, 0.0, 353.15, 313.15));
    model.setExtraTime(600.0);
    ASSERT_EQ(model.run(), 0);
    test::expectMaterialBalance(model);
    EXPECT_NEAR(model.getDuration(), 4200.0, 1e-9);
    EXPECT_EQ(streamNamed(model, "Inlet air stream to FD-301."), nullptr);
    EXPECT_EQ(streamNamed(model, "Evaporated stream from FD-301."), nullptr);
    EXPECT_NEAR(waterKg((*model.getContentsStates())[1]), 20.0, 1e-9);
    EXPECT_NEAR(test::lastRow(model, "Total Heat Duty Required for Drying")->value, 0.0, 1e-6);
    EXPECT_FALSE(test::lastRow(model, "Average Exhaust Temperature"));
    EXPECT_FALSE(test::hasMessageCode(model, 10000503));
    EXPECT_EQ(test::messageTexts(model, 10000970).size(), 1u);
  }
}

// The air carries what the bed loses, no more: cooling from its inlet temperature to the bed's
// (the exhaust leaves no colder than the bed) it gives up n c_p (T_in - T_b), and it leaves at
// most saturated at the temperature it leaves at, n_w / (n + n_w) <= p_sat(T_out) / P. 100 kg
// of solid with 20 kg of water at the bed's 313.15 K, one hour of air; by hand: c_p of air
// 29.17 kJ/(kmol K) between 313 and 353 K (29.6 up to 573 K), of water vapour 33.6, water's
// latent heat 2406 kJ/kg and vapour pressure 7.384 kPa at 40 C (steam tables). Where the heat
// binds, the exhaust leaves at the bed temperature. Hot air binds by saturation: n_w kmol of
// vapour leave 2.943 kmol of air at T_out = 313.15 + (2.943 x 29.6 x 260 - n_w 18.015 x 2406)
// / (2.943 x 29.15 + 33.6 n_w) K, saturated there (water's vapour pressure by Antoine, NIST:
// log10(p/bar) = 5.20389 - 1733.926 / (T - 39.485)): 8.85 kg at 326.43 K (14.49 kPa), and the
// whole target would leave at that same temperature with 6.316 kmol of air (154.5 m3). What
// the air cannot carry stays in the bed, with 10000970 naming the moisture reached and the air
// the target needs.
TEST_F(BatchFluidBedDryModelTest, TheAirCarriesOnlyWhatItsHeatAndSaturationAllow) {
  constexpr double kLatent = 2406.0e3;       // J/kg at 40 C
  constexpr double kPressure = 101325.0;     // Pa
  const double target = 20.0 - 100.0 / 99.0;  // kg the 1 % moisture asks to evaporate
  const double m3PerKmol = kGasConstant * kAmbient / kPressure;
  struct Case {
    const char* name;
    double flow;        // m3/s for the hour
    double inlet;       // K
    double cp;          // J/(kmol K), the air's between the bed and its inlet
    bool bound;         // the target is out of reach
    double carried;     // kg of water by hand where saturation binds, else 0: the heat binds
    double exhaust;     // K where the target is out of reach
    double needed;      // m3 the target needs where saturation binds
  };
  // Pa, water's vapour pressure (Antoine, NIST, 304 to 333 K; 7.379 kPa at 40 C).
  const auto saturation = [](double t) { return 1e5 * std::pow(10.0, 5.20389 - 1733.926 / (t - 39.485)); };
  for (const Case& c : {Case{"ample air", 1.0, 353.15, 29.17e3, false, 0.0, 0.0, 0.0},
                        Case{"a twentieth of it", 0.05, 353.15, 29.17e3, true, 0.0, 313.15, 0.0},
                        Case{"a trickle", 1e-6, 353.15, 29.17e3, true, 0.0, 313.15, 0.0},
                        Case{"hot air, saturated as it leaves", 0.02, 573.15, 29.6e3, true, 8.85, 326.43, 154.5}}) {
    SCOPED_TRACE(c.name);
    BatchFluidBedDryModel model(bed(100.0, 20.0, 313.15));
    oneStageInTheDryer(model, fluidBedStage(1, 3600.0, c.flow, c.inlet, 313.15));
    ASSERT_EQ(model.run(), 0);
    test::expectMaterialBalance(model);

    const double air = airKmol(3600.0 * c.flow);
    const bool heatBound = c.bound && c.carried == 0.0;
    const double byHeat = air * c.cp * (c.inlet - 313.15) / kLatent;  // kg
    const double expected = !c.bound ? target : heatBound ? byHeat : c.carried;
    const Stream* out = streamNamed(model, "Evaporated stream from FD-301.");
    ASSERT_NE(out, nullptr);
    EXPECT_NEAR(waterKg(out), expected, 0.015 * expected);
    const double left = 20.0 - waterKg(out);
    EXPECT_NEAR(waterKg((*model.getContentsStates())[1]), left, 1e-9 * 20.0);
    // The exhaust leaves no colder than the bed, at the temperature reported, and at most
    // saturated there.
    const auto exhaust = test::lastRow(model, "Average Exhaust Temperature");
    ASSERT_TRUE(exhaust);
    EXPECT_GE(exhaust->value, 313.15 - 0.01);
    EXPECT_NEAR(out->getTemperature(), exhaust->value, 1e-9);
    // Where the heat binds, all of it went into the drying and the exhaust leaves at the bed
    // temperature; where saturation binds, the hand figure takes the air's mean heat capacity.
    if (c.bound) {
      EXPECT_NEAR(exhaust->value, c.exhaust, heatBound ? 0.01 : 0.05);
    }
    const double waterKmol = waterKg(out) / test::kWaterMolecularWeight;
    EXPECT_LE(waterKmol / out->getTotalMoles(), saturation(out->getTemperature()) / kPressure * 1.002);
    EXPECT_FALSE(test::hasMessageCode(model, 10000503));

    const std::vector<std::string> shortfall = test::messageTexts(model, 10000970);
    if (!c.bound) {
      EXPECT_TRUE(shortfall.empty());
      continue;
    }
    ASSERT_EQ(shortfall.size(), 1u);
    const std::vector<double> numbers = test::numbersIn(shortfall[0]);
    ASSERT_EQ(numbers.size(), 4u) << shortfall[0];
    EXPECT_NEAR(numbers[0], 100.0 * left / (100.0 + left), 0.01 * 100.0 * left / (100.0 + left)) << shortfall[0];
    EXPECT_NEAR(numbers[1], 1.0, 1e-9) << shortfall[0];
    // The air the target needs: its heat over the whole target, or as saturation asks.
    const double needed = heatBound ? target * kLatent / (c.cp * (c.inlet - 313.15)) * m3PerKmol : c.needed;
    EXPECT_NEAR(numbers[2], needed, 0.015 * needed) << shortfall[0];
    EXPECT_NEAR(numbers[3], 3600.0 * c.flow, 1e-4 * 3600.0 * c.flow) << shortfall[0];
  }
}

// Air too little to warm the bed to its bed temperature leaves with the bed at the one
// temperature their heats give (10000972), and carries none of its moisture off. 100 kg of
// solid (100 kJ/K) and 20 kg of water (4.189 kJ/(kg K), the data's at 294 K) charged at
// 293.15 K, 0.001 m3/s of air at 353.15 K for an hour (c_p 29.1 kJ/(kmol K)): by hand
// (n c_p 353.15 + 183.8 kJ/K x 293.15) / (n c_p + 183.8 kJ/K) = 294.52 K.
TEST_F(BatchFluidBedDryModelTest, AirTooLittleToWarmTheBedLeavesBothAtOneTemperature) {
  BatchFluidBedDryModel model(bed(100.0, 20.0, 293.15));
  oneStageInTheDryer(model, fluidBedStage(1, 3600.0, 0.001, 353.15, 313.15));
  ASSERT_EQ(model.run(), 0);
  test::expectMaterialBalance(model);

  const double airHeat = airKmol(3.6) * 29.1e3;          // J/K
  const double bedHeat = 100.0e3 + 20.0 * 4.189e3;       // J/K
  const double common = (airHeat * 353.15 + bedHeat * 293.15) / (airHeat + bedHeat);
  const Contents& after = (*model.getContentsStates())[1];
  EXPECT_NEAR(after.getTemperature(), common, 0.03);
  EXPECT_NEAR(model.getBedTemperature(), after.getTemperature(), 1e-9);
  EXPECT_NEAR(waterKg(after), 20.0, 1e-9);
  EXPECT_NEAR(test::lastRow(model, "Average Exhaust Temperature")->value, after.getTemperature(), 0.01);
  EXPECT_NEAR(model.getTotalHeatDuty(), bedHeat * (common - 293.15), 0.02 * bedHeat * (common - 293.15));
  const std::vector<std::string> cold = test::messageTexts(model, 10000972);
  ASSERT_EQ(cold.size(), 1u);
  const std::vector<double> numbers = test::numbersIn(cold[0]);
  ASSERT_EQ(numbers.size(), 2u) << cold[0];
  EXPECT_NEAR(numbers[0], 313.15, 0.01);
  EXPECT_NEAR(numbers[1], common, 0.03);
  EXPECT_EQ(test::messageTexts(model, 10000970).size(), 1u);
  // The air leaves with the bed: what it carries is its own, at the bed's temperature.
  const Stream* out = streamNamed(model, "Evaporated stream from FD-301.");
  ASSERT_NE(out, nullptr);
  EXPECT_NEAR(waterKg(out), 0.0, 1e-12);
  EXPECT_NEAR(out->getTemperature(), after.getTemperature(), 1e-4);
}

// A stage's negative or non-finite time or air flow is named (10000524) and taken as 0: that
// stage blows no air, and the air the other stages blew still leaves with the moisture, even
// where the times given sum to zero or less.
TEST_F(BatchFluidBedDryModelTest, AStagesInvalidTimeOrFlowIsNamedAndTakenAsZero) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const struct {
    const char* name;
    StageSpec second;      // after stage 1: 3600 s of 1 m3/s
    const char* quantity;  // named in 10000524
    double duration;       // s
  } cases[] = {
      {"times summing to zero", fluidBedStage(2, -3600.0, 1.0, 353.15, 313.15), "drying time", 3600.0},
      {"times summing below zero", fluidBedStage(2, -7200.0, 1.0, 353.15, 313.15), "drying time", 3600.0},
      {"time not a number", fluidBedStage(2, nan, 1.0, 353.15, 313.15), "drying time", 3600.0},
      {"negative air flow", fluidBedStage(2, 3600.0, -1.0, 353.15, 313.15), "inlet air flow rate", 7200.0},
      {"infinite air flow", fluidBedStage(2, 600.0, std::numeric_limits<double>::infinity(), 353.15, 313.15),
       "inlet air flow rate", 4200.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    BatchFluidBedDryModel model(bed(100.0, 20.0, 313.15));
    model.setDryerUnit(fixture.vessel(test::kDryerId));
    Array<StageSpec> stages;
    stages.add(fluidBedStage(1, 3600.0, 1.0, 353.15, 313.15));
    stages.add(c.second);
    model.setStages(stages);
    model.setNumberOfStages(2.0);
    ASSERT_EQ(model.run(), 0);
    test::expectMaterialBalance(model);

    const std::vector<std::string> named = test::messageTexts(model, 10000524);
    ASSERT_EQ(named.size(), 1u);
    EXPECT_NE(named[0].find("Stage   2 "), std::string::npos) << named[0];
    EXPECT_NE(named[0].find(c.quantity), std::string::npos) << named[0];
    EXPECT_NEAR(model.getDuration(), c.duration, 1e-9);

    // Only stage 1's air enters, and all of it leaves with the 20 kg less the 100/99 kg kept.
    const std::vector<const Stream*> inlets = streamsNamed(model, "Inlet air stream to FD-301.");
    ASSERT_EQ(inlets.size(), 1u);
    EXPECT_NEAR(inlets[0]->getTotalMoles(), airKmol(3600.0), kGasConstantShare * airKmol(3600.0));
    const Stream* out = streamNamed(model, "Evaporated stream from FD-301.");
    ASSERT_NE(out, nullptr);
    const double evaporated = 20.0 - 100.0 / 99.0;
    EXPECT_NEAR(waterKg(out), evaporated, 1e-9 * 20.0);
    EXPECT_NEAR(out->getTotalMoles(), inlets[0]->getTotalMoles() + evaporated / test::kWaterMolecularWeight,
                1e-9 * out->getTotalMoles());
    EXPECT_NEAR(model.getAir().getMoles(), inlets[0]->getTotalMoles(), 1e-9 * inlets[0]->getTotalMoles());
    EXPECT_FALSE(test::hasMessageCode(model, 10000912));
  }
}

}  // namespace
}  // namespace bw
