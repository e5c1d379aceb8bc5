// The vessel package: film coefficients against the agitated-vessel and turbulent-jacket
// correlations worked by hand, the integrated heating time against the closed-form batch
// heating solution, the vessel wall, the condensing flow limit, the open cases that give no
// time, the zero laminar film flag and the agitator messages.
//
// Fixture: 100 kmol of Test Liquid 18 (999.83 kg/m3, 1 mPa s, 0.6 W/(m K), 4179.85 J/(kg K))
// from 293.15 to 353.15 K in a flat-ended vessel of D = sqrt(20 / pi) m (10 m3, 2 m straight
// side) with a conventional jacket (gap 50 mm) over its side and bottom and a six-blade
// turbine of 0.8 m turning at 1 rev/s. The shipped defaults give the wall 10 mm at 16 W/(m K),
// both fouling coefficients 5000 W/(m2 K), no lining and 80 mm baffles.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "submodels/heat/SubModelVesselPak.h"
#include "support/HeatSubModelFixture.h"
#include "support/NeighbourFakes.h"

namespace bw {
namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kCp = 75300.0;
constexpr double kLatent = 4.0e7;
constexpr double kMoles = 100.0;
constexpr double kT0 = 293.15, kTf = 353.15;
constexpr double kStart = 100.0;

// Hand-worked geometry and properties of the fixture.
struct Hand {
  double rho = 55.5 * 18.015, mu = 1e-3, k = 0.6;
  double prandtl = kCp / 18.015 * 1e-3 / 0.6;
  double D = std::sqrt(20.0 / kPi);
  double Do = D + 0.02, Dji = D + 0.12, Dm = (Do + Dji) / 2.0;
  double L = std::sqrt(kPi * kPi * Dm * Dm + 4.0);
  double Af = 2.0 * 0.05 * 2.0 * kPi * Dm / L;
  double De = (Dji * Dji - Do * Do) / Do;
  // Side wetted to the liquid's height plus the 5 m2 bottom.
  double area = 2.0 * kPi * D * (kMoles / 55.5) / 10.0 + 5.0;
  // Chilton-Drew-Jebens, baffled: Nu = 0.74 Re^(2/3) Pr^(1/3), Re = rho n Da^2 / mu.
  double hi() const { return k / D * 0.74 * std::pow(rho * 1.0 * 0.64 / mu, 2.0 / 3.0) * std::cbrt(prandtl); }
  // Turbulent jacket flow: Nu = 0.027 Re^0.8 Pr^(1/3) on the equivalent diameter.
  double ho(double flow) const {
    const double v = flow / 55.5 / Af;
    return k / De * 0.027 * std::pow(rho * v * De / mu, 0.8) * std::cbrt(prandtl);
  }
  double U(double flow) const { return 1.0 / (1.0 / hi() + 1.0 / ho(flow) + 0.01 / 16.0 + 2.0 / 5000.0); }
};

// n cp' ln((Tu - T0) / (Tu - Tf)) / (F cu (1 - exp(-A U / (F cu)))), cp' with the wall's share.
double batchHeatingTime(double flow, double area, double u, double wallPerMole = 0.0) {
  const double rate = flow * kCp;
  return kMoles * (kCp + wallPerMole) * std::log((423.15 - kT0) / (423.15 - kTf)) /
         (rate * (1.0 - std::exp(-area * u / rate)));
}

double row(const Model& model, const std::string& description) {
  const int i = test::findResultRow(model, description);
  EXPECT_GE(i, 0) << description;
  return i >= 0 ? (*model.getResultValues())[i] : 0.0;
}

bool has(const std::vector<long>& codes, long code) {
  for (long c : codes)
    if (c == code) return true;
  return false;
}

class SubModelVesselPakTest : public ::testing::Test {
 protected:
  Contents liquid(EquipmentUnit* unit, double t = kT0) const {
    Contents contents = test::testLiquid(kMoles, t);
    contents.setTime(kStart);
    contents.setEquipmentUnit(unit);
    return contents;
  }

  test::HeatSubModelFixture fixture;
  test::ScopedDisplayUnits units{{}};
  std::unique_ptr<test::TestEquipmentUnit> vessel = test::makeJacketedVessel();
  Hand hand;
};

TEST_F(SubModelVesselPakTest, ConstantPropertiesGiveTheTextbookFilmsAndBatchHeatingTime) {
  ASSERT_GT(hand.rho * (2.0 / 55.5 / hand.Af) * hand.De / hand.mu, 10000.0);  // the jacket flow is turbulent
  const Contents contents = liquid(vessel.get());
  SubModelVesselPak pak(&contents, kTf);
  pak.setAgitatorSpeed(2.0 * kPi);
  EXPECT_EQ(pak.setUtility(test::utilityWithFlow(test::kHotLiquidID, 2.0)), 0);
  EXPECT_EQ(pak.run(), 0);

  EXPECT_NEAR(row(pak, "Vessel Side Heat Transfer Coefficient"), hand.hi(), 1e-6 * hand.hi());
  EXPECT_NEAR(row(pak, "Jacket Side Heat Transfer Coefficient"), hand.ho(2.0), 1e-6 * hand.ho(2.0));
  EXPECT_NEAR(row(pak, "Vessel Wall Heat Transfer Coefficient"), 1600.0, 1e-9);
  const double u = row(pak, "Average Overall Heat Transfer Coefficient");
  const double area = row(pak, "Heat Transfer Area");
  EXPECT_NEAR(u, hand.U(2.0), 1e-6 * u);
  EXPECT_NEAR(area, hand.area, 1e-9);
  EXPECT_NEAR(row(pak, "Typical Vessel Reynolds Number"), hand.rho * 0.64 / hand.mu, 1e-3);
  EXPECT_NEAR(row(pak, "Fluid Velocity"), 2.0 / 55.5 / hand.Af, 1e-9);
  EXPECT_EQ(pak.getResultRemarks()->getCount(), pak.getResultDescriptions()->getCount());

  // The integration against the closed form with the reported U and A, and by hand.
  EXPECT_NEAR(pak.getDuration(), batchHeatingTime(2.0, area, u), 1e-3 * pak.getDuration());
  EXPECT_NEAR(pak.getDuration(), 1712.53, 2.0);
  EXPECT_NEAR(pak.getDuty(), kMoles * kCp * (kTf - kT0), 1e-3);
  const Array<double> t = pak.getTimeProfile(), T = pak.getTemperatureProfile(), out = pak.getUtilityOutletProfile();
  ASSERT_GE(t.getCount(), 3);
  ASSERT_LE(t.getCount(), 31);
  ASSERT_EQ(T.getCount(), t.getCount());
  ASSERT_EQ(out.getCount(), t.getCount());
  EXPECT_EQ(t[0], kStart);
  EXPECT_EQ(T[0], kT0);
  EXPECT_EQ(T[T.getCount() - 1], kTf);
  EXPECT_NEAR(t[t.getCount() - 1] - kStart, pak.getDuration(), 1e-9);
  for (int i = 1; i < t.getCount(); ++i) {
    EXPECT_GT(t[i], t[i - 1]);
    EXPECT_GT(T[i], T[i - 1]);
    // The medium leaves between the contents and its supply.
    EXPECT_GT(out[i], T[i]);
    EXPECT_LT(out[i], 423.15);
  }
  EXPECT_FALSE(has(test::messageCodes(pak), 10000192));
  EXPECT_GT(pak.getDerivativeEvaluations(), 0);
  ASSERT_EQ(pak.getUtilities()->getCount(), 1);
  const Utility& used = (*pak.getUtilities())[0];
  EXPECT_EQ(used.getHeatDuty(), pak.getDuty());
  EXPECT_EQ(used.getStartTime(), kStart);
  EXPECT_NEAR(used.getEndTime(), kStart + pak.getDuration(), 1e-9);
  EXPECT_EQ(used.getReturnTemperature(), out[out.getCount() - 1]);
}

TEST_F(SubModelVesselPakTest, TheWallTakesItsDefaultsAndSlowsTheHeating) {
  vessel->addNumeric("Vessel Mass", 2000.0, "kg");
  const Contents contents = liquid(vessel.get());
  SubModelVesselPak pak(&contents, kTf);
  pak.setAgitatorSpeed(2.0 * kPi);
  pak.setUtility(test::utilityWithFlow(test::kHotLiquidID, 2.0));
  pak.run();
  const std::vector<long> codes = test::messageCodes(pak);
  ASSERT_GE(codes.size(), 2u);
  EXPECT_EQ(codes[0], 10000323);  // default 236: 50 %
  EXPECT_EQ(codes[1], 10000324);  // default 237: 500 J/(kg K)
  const double wall = 0.5 * 2000.0 * 500.0;
  EXPECT_NEAR(pak.getDuty(), kMoles * kCp * 60.0 + wall * 60.0, 1e-3);
  const double u = row(pak, "Average Overall Heat Transfer Coefficient");
  EXPECT_NEAR(pak.getDuration(), batchHeatingTime(2.0, row(pak, "Heat Transfer Area"), u, wall / kMoles),
              1e-3 * pak.getDuration());
}

TEST_F(SubModelVesselPakTest, ACondensingDemandAboveTheFlowLowersU) {
  // 0.001 kmol/s of steam at 413.15 K bring 40 kW, far less than the films could pass: the
  // contents rise at lambda F / (n cp) and U = lambda F / (A (Tu - T)).
  const Contents contents = liquid(vessel.get());
  SubModelVesselPak pak(&contents, kTf);
  pak.setAgitatorSpeed(2.0 * kPi);
  EXPECT_EQ(pak.setUtility(test::utilityWithFlow(test::kMediumSteam140ID, 0.001)), 0);
  pak.run();
  const double area = row(pak, "Heat Transfer Area");
  EXPECT_NEAR(row(pak, "Average Overall Heat Transfer Coefficient"),
              kLatent * 0.001 / (area * (413.15 - (kT0 + kTf) / 2.0)), 1e-9);
  EXPECT_NEAR(pak.getDuration(), kMoles * kCp * (kTf - kT0) / (kLatent * 0.001), 1e-3 * pak.getDuration());
  const Array<double> T = pak.getTemperatureProfile();
  EXPECT_EQ(T[T.getCount() - 1], kTf);
  // The steam leaves condensed at its supply temperature.
  const Utility& used = (*pak.getUtilities())[0];
  EXPECT_EQ(used.getReturnStream()->getPhaseFraction(VAPOR), 0.0);
  EXPECT_EQ(used.getReturnTemperature(), 413.15);
}

TEST_F(SubModelVesselPakTest, WithNothingToIntegrateTheProfileIsOnePointAndTheTimeZero) {
  const auto noFlow = test::utilityWithFlow(test::kHotLiquidID, 0.0);
  const auto flowing = test::utilityWithFlow(test::kHotLiquidID, 2.0);
  struct Case {
    const char* what;
    bool held;
    double t0;
    const Utility* utility;
  };
  const Case cases[] = {
      {"already at Tf", true, kTf, &flowing},
      {"no vessel", false, kT0, &flowing},
      {"no utility flow", true, kT0, &noFlow},
  };
  for (const Case& c : cases) {
    const Contents contents = liquid(c.held ? vessel.get() : nullptr, c.t0);
    SubModelVesselPak pak(&contents, kTf);
    pak.setAgitatorSpeed(2.0 * kPi);
    pak.setUtility(*c.utility);
    pak.run();
    EXPECT_EQ(pak.getDuration(), 0.0) << c.what;
    ASSERT_EQ(pak.getTimeProfile().getCount(), 1) << c.what;
    EXPECT_EQ(pak.getTimeProfile()[0], kStart) << c.what;
    EXPECT_EQ(pak.getTemperatureProfile()[0], kTf) << c.what;
    EXPECT_EQ(pak.getDerivativeEvaluations(), 0) << c.what;
    ASSERT_EQ(pak.getUtilities()->getCount(), 1) << c.what;
    EXPECT_EQ((*pak.getUtilities())[0].getEndTime(), kStart) << c.what;
    for (double v : *pak.getResultValues()) EXPECT_TRUE(std::isfinite(v)) << c.what;
  }
}

TEST_F(SubModelVesselPakTest, ABottomEntryWithoutDensityDifferenceZeroesTheLaminarFilm) {
  // 0.02 kmol/s in the jacket: laminar (gap Reynolds number 185). The medium's density does
  // not change with temperature, so Gr = 0, and a bottom entry multiplies by Gr^0.05.
  struct Case {
    const char* entry;
    double flow;
    bool zero;
  };
  const Case cases[] = {{"BOTTOM", 0.02, true}, {"bottom", 0.02, true}, {"Top", 0.02, false}, {"Bottom", 2.0, false}};
  for (const Case& c : cases) {
    auto own = test::makeJacketedVessel();
    static_cast<test::TestEquipmentUnit*>(own->getHeatTransferDevice())->addText("Jacket Entry", c.entry);
    const Contents contents = liquid(own.get());
    SubModelVesselPak pak(&contents, kTf);
    pak.setAgitatorSpeed(2.0 * kPi);
    pak.setUtility(test::utilityWithFlow(test::kHotLiquidID, c.flow));
    pak.run();
    EXPECT_EQ(pak.hasZeroLaminarCoefficient(), c.zero) << c.entry << " " << c.flow;
    if (c.zero) {
      EXPECT_EQ(row(pak, "Jacket Side Heat Transfer Coefficient"), 0.0);
    }
    EXPECT_TRUE(std::isfinite(pak.getDuration()));
    EXPECT_GT(pak.getDuration(), 0.0);
  }
}

TEST_F(SubModelVesselPakTest, AgitatorsWithoutACorrelationAndUngivenSpeedsAreAnnounced) {
  struct Case {
    const char* agitator;
    const char* device;
    bool speedGiven;
    std::vector<long> expected, absent;
  };
  const Case cases[] = {
      {"Agitator - Fullzone", nullptr, true, {10000532}, {10000091, 10000192}},
      {"Agitator - Anchor", "Internal Helical-Coil", true, {10000091}, {10000532}},
      {"Agitator - Anchor", nullptr, true, {}, {10000091, 10000532}},
      {"Agitator - Turbine", nullptr, false, {10000192}, {10000532}},
  };
  for (const Case& c : cases) {
    auto agitator = std::make_unique<test::TestEquipmentUnit>(c.agitator, "Batch");
    agitator->addNumeric("Agitator Diameter", 0.8, "m");
    std::unique_ptr<test::TestEquipmentUnit> device;
    if (c.device) device = std::make_unique<test::TestEquipmentUnit>(c.device, "Batch");
    const Contents contents = liquid(vessel.get());
    SubModelVesselPak pak(&contents, kTf);
    pak.setHeatingDeviceUnit(device.get());
    pak.setAgitatorUnit(agitator.get());
    if (c.speedGiven) pak.setAgitatorSpeed(2.0 * kPi);
    pak.setUtility(test::utilityWithFlow(test::kHotLiquidID, 2.0));
    pak.run();
    const std::vector<long> codes = test::messageCodes(pak);
    for (long code : c.expected) EXPECT_TRUE(has(codes, code)) << c.agitator << " " << code;
    for (long code : c.absent) EXPECT_FALSE(has(codes, code)) << c.agitator << " " << code;
    EXPECT_GT(pak.getDuration(), 0.0) << c.agitator;
    EXPECT_EQ(pak.getTemperatureProfile()[pak.getTemperatureProfile().getCount() - 1], kTf);
  }
}

}  // namespace
}  // namespace bw
