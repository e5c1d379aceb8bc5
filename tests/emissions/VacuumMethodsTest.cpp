// A vessel under vacuum: the air leaking in leaves saturated with the liquid's vapour.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "emissions/AirEmissionModel.h"
#include "emissions/AirLeakCorrelation.h"
#include "foundation/RunFiles.h"
#include "support/ContentsTestSupport.h"
#include "support/EmissionEventHarness.h"
#include "support/NeighbourFakes.h"
#include "support/ScriptedEmission.h"

namespace bw {
namespace {

using test::EmissionFixture;
using test::kConstantSolventID;

constexpr long kVacuumVessel = test::kShortTagReactorID;  // R-1, 2 m3 = 70.625 ft3
constexpr double kPaPerMmHg = 101325.0 / 760.0;

const PureComponent& constantSolvent() {
  static const PureComponent component(kConstantSolventID);
  return component;
}

double emitted(const AirEmissionModel& model) {
  return model.getUncontrolledEmission().getComponentMolesInPhase(VAPOR, constantSolvent());
}

// `kmol` of the 3000 Pa solvent (78 kg/kmol) at 300 K, time t and pressure p, over `solid`
// kg of sodium chloride.
Contents cake(double kmol, double t, double pressure, double solid = 0.0) {
  std::vector<test::PhaseAmount> amounts{{LIQUID1, kConstantSolventID, kmol}};
  if (solid > 0.0) amounts.push_back({SOLID, test::kSodiumChlorideID, solid / 58.44277});
  Contents contents = test::makeContents(amounts, 300.0);
  contents.setTime(t);
  contents.setPressure(pressure);
  return contents;
}

class VacuumMethods : public ::testing::Test {
 protected:
  VacuumMethods() { event.setDefaults(EmissionFixture::estimatedLeakRateSql()); }
  // R-1 holds the solvent at p mmHg for an hour.
  BatchEquipmentUnit* underVacuum(double mmHg, double seconds = 3600.0) {
    return event.use(kVacuumVessel, cake(1.0, 0.0, mmHg * kPaPerMmHg), cake(1.0, seconds, mmHg * kPaPerMmHg));
  }
  AirEmissionModel run(int code, BatchEquipmentUnit* unit, double leakRate = 1e35) {
    AirEmissionRecord r = test::EmissionEventHarness::record(code, kVacuumVessel);
    r.leakRate = leakRate;
    return event.run(r, unit);
  }
  test::EmissionEventHarness event;
};

// The leak correlations of the 1994 ACT document and of HEI, W = a p^b Vf^c (lb/h), for the
// 70.625 ft3 vessel.
TEST(AirLeakCorrelation, RatesByPressureRange) {
  const struct {
    const char* correlation;
    double mmHg;
    std::optional<double> lbPerHour;
  } cases[] = {
      {"1994 ACT", 5.0, 0.57809},   {"1994 ACT", 50.0, 1.13830},   {"1994 ACT", 200.0, 1.36358},
      {"1994 ACT", 750.0, 1.36358}, {"HEI", 10.0, 1.66246},        {"HEI", 50.0, 2.42730},
      {"HEI", 750.0, 0.1955 * std::pow(70.625, 0.663)}, {"HEI", 800.0, std::nullopt},
      {"1994 ACT", 750.01, std::nullopt}, {"1994 ACT", -5.0, 0.0}, {"HEI", -5.0, 0.02521 * std::pow(70.625, 0.6639)},
      {"ACT", 50.0, 1.13830},  // a text naming neither: the 1994 ACT ranges
      {"hei", 50.0, 1.13830},  // compared exactly
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.correlation) + " " + std::to_string(c.mmHg));
    const std::optional<double> w = airLeakRateLbPerHour(c.correlation, c.mmHg, 70.625);
    ASSERT_EQ(w.has_value(), c.lbPerHour.has_value());
    if (w) {
      EXPECT_NEAR(*w, *c.lbPerHour, 2e-4 * (*c.lbPerHour + 1e-3));
    }
  }
}

// 50 mmHg, "1994 ACT": W = 0.032 x 50^0.26 x 70.625^0.6 = 1.13830 lb/h, L = W x 0.4536 / (28.85
// x 3600) = 4.9714e-6 kmol/s of air (the fixture's air weighs 28.85 kg/kmol), 0.017897 kmol in
// the hour. As 40 CFR 63.1257(d)(2)(i)(E) and 63.11950(e) give it, E = (L t) sum P_i x_i /
// (P_system - sum P_j x_j): 0.017897 x 3000 / (6666.1 - 3000) = 0.014645 kmol; the scrubber
// or condenser behind the pump at one atmosphere: 0.017897 x 3000 / 98325 = 5.4606e-4 kmol.
TEST_F(VacuumMethods, TheLeakingAirLeavesSaturated) {
  const struct {
    int code;
    double amount;
    bool atVessel;  // the vessel's pressure becomes the final and system pressure
  } cases[] = {{6, 0.014645, true},      {13, 0.014645, true},     {21, 0.014645, true}, {38, 0.014645, true},
               {45, 0.014645, true},     {26, 5.4606e-4, false},   {27, 5.4606e-4, false},
               {28, 5.4606e-4, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    const AirEmissionModel model = run(c.code, underVacuum(50.0));
    EXPECT_NEAR(model.getLeakRate(), 4.9714e-6, 5e-10);
    EXPECT_NEAR(emitted(model), c.amount, c.amount * 2e-5);
    EXPECT_NEAR(model.getNonCondensableMoles(), 0.017897, 5e-7);
    EXPECT_DOUBLE_EQ(model.getSystemPressure(), 50.0 * kPaPerMmHg);
    EXPECT_EQ(model.getFinalPressure() == 50.0 * kPaPerMmHg, c.atVessel);
    EXPECT_NEAR(model.getSystemVolume(), 1.0 / 8.0, 1e-12);  // the liquid, 8 kmol/m3
    const Array<std::string> texts = model.getMessageTexts();
    const int at = model.getMessageIds().find(10000451);
    ASSERT_GE(at, 0);
    EXPECT_NE(texts[at].find("1.138301 lb/hr"), std::string::npos) << texts[at];
    EXPECT_EQ(model.getMessageIds().contains(10000476), c.code == 38 || c.code == 45);
  }
}

TEST_F(VacuumMethods, AVesselAbove750mmHgLeaksNoAir) {
  event.setDefaults(EmissionFixture::estimatedLeakRateSql() + EmissionFixture::switchSql(281, "HEI"));
  const AirEmissionModel model = run(6, underVacuum(800.0));
  EXPECT_EQ(model.getLeakRate(), 0.0);
  EXPECT_EQ(model.getUncontrolledEmission().getMoles(), 0.0);
  const int at = model.getMessageIds().find(10000340);
  ASSERT_GE(at, 0);
  EXPECT_NE(model.getMessageTexts()[at].find("R-1"), std::string::npos) << model.getMessageTexts()[at];

  // 750 mmHg takes the top range.
  const AirEmissionModel top = run(6, underVacuum(750.0));
  EXPECT_NEAR(top.getLeakRate(), 0.1955 * std::pow(70.625, 0.663) * 0.4536 / (28.8503 * 3600.0), 1e-10);
}

// A given leak rate of 0: the vacuum operation estimates one, vacuum drying keeps 0.
TEST_F(VacuumMethods, AGivenRateOfZeroIsEstimatedExceptInVacuumDrying) {
  const AirEmissionModel operation = run(6, underVacuum(50.0), 0.0);
  EXPECT_NEAR(operation.getLeakRate(), 4.9714e-6, 5e-10);
  const double p = 50.0 * kPaPerMmHg;
  const AirEmissionModel drying = run(25, event.use(kVacuumVessel, cake(2.5 / 78.0, 0.0, p, 10.0),
                                                    cake(0.5 / 78.0, 3600.0, p, 10.0)), 0.0);
  EXPECT_EQ(drying.getLeakRate(), 0.0);
  EXPECT_EQ(drying.getUncontrolledEmission().getMoles(), 0.0);
}

// Vacuum drying emits the vacuum estimate, but no more than the liquid the cake loses: 10 kg
// of solid from 2.5 to 0.5 kg of liquid loses 2 kg, 2/78 = 0.025641 kmol. At the leak rate of
// 50 mmHg an hour emits 0.014645 kmol, ten hours would emit 0.14645 and are held to the loss.
// (Vacuum drying estimates a rate only when none is given, and operation default 214 gives
// one: the record gives it here.)
TEST_F(VacuumMethods, VacuumDryingIsLimitedByTheLiquidRemoved) {
  const double p = 50.0 * kPaPerMmHg;
  const double leak = 0.032 * std::pow(50.0, 0.26) * std::pow(70.625, 0.6) * 0.4536 / (28.8503 * 3600.0);
  for (const auto& [seconds, amount] : {std::pair{3600.0, 0.014645}, std::pair{36000.0, 2.0 / 78.0}}) {
    SCOPED_TRACE(seconds);
    const AirEmissionModel model = run(
        25, event.use(kVacuumVessel, cake(2.5 / 78.0, 0.0, p, 10.0), cake(0.5 / 78.0, seconds, p, 10.0)), leak);
    EXPECT_NEAR(emitted(model), amount, amount * 2e-5);
    EXPECT_NEAR(model.getLod(), 100.0 / 21.0, 1e-9);
    EXPECT_NEAR(model.getWeightOfSolidAfterDry(), 10.0, 1e-9);
    EXPECT_DOUBLE_EQ(model.getFinalPressure(), p);
    // The components are the cake's liquid, with its fractions and vapour pressures.
    ASSERT_EQ(model.getComponents().getCount(), 1);
    EXPECT_EQ(model.getComponents()[0], constantSolvent());
    EXPECT_EQ(model.getLiquidMoleFractions().getCount(), 1);
    EXPECT_NEAR(model.getVaporPressures()[0], 3000.0, 1e-6);
  }

  // A cake that loses nothing emits nothing, whatever the vacuum estimate.
  const AirEmissionModel dry =
      run(25, event.use(kVacuumVessel, cake(0.5 / 78.0, 0.0, p, 10.0), cake(0.5 / 78.0, 3600.0, p, 10.0)), leak);
  EXPECT_EQ(dry.getUncontrolledEmission().getMoles(), 0.0);
}

TEST_F(VacuumMethods, TheVacuumBlockShowsTheLeakAndEachComponent) {
  test::ScopedDisplayUnits units{{{"Temperature", "K"}, {"Pressure", "Pa"}, {"Mole", "kmole"}}};
  run(6, underVacuum(50.0));
  const std::string text = event.fixture.diagnosticsText();
  EXPECT_EQ(text.substr(0, text.find("\r\n\r\n") + 4),
            "\t\tn(leak) = 0.017897 kmole     T =    300      K\r\n\r\n")
      << text;
  EXPECT_NE(text.find("\t\tCompound            Mole Fraction       Vapor Pressure (    Pa)\r\n"
                      "\t\tConstant Solvent    1                   3000                \r\n\r\n"),
            std::string::npos)
      << text;

  // Without liquid mole fractions both columns read "N/A".
  test::ScriptedEmissionModel bare;
  Array<PureComponent> components;
  components.add(constantSolvent());
  bare.setComponentTable(components, {}, {});
  openRunFileInMemory(RunFile::ADG);
  bare.writeVacuumReport();
  EXPECT_NE(event.fixture.diagnosticsText().find("\t\tConstant Solvent    N/A                 N/A                 \r\n"),
            std::string::npos);
}

}  // namespace
}  // namespace bw
