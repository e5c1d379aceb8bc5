/*
 * Checks the property getters of PureComponent against published figures, hand calculations and
 * the fallbacks used when data are missing. A test library supplies records by material id; a
 * component built from an id looks its record up through the Materials singleton, which remembers
 * hits and misses alike until CleanUpPureComponentArray starts a new run. Extra records must
 * therefore be added to the library before a component is built from them. Quantities are per
 * kmol, with kelvin and pascal.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/material/Material.h"
#include "platform/material/PureComponent.h"
#include "support/HostDoubles.h"
#include "support/MaterialTestData.h"

namespace bw {
namespace {

using test::kBenzeneID;
using test::kNitrogenID;
using test::kTolueneID;
using test::kWaterID;

// Every test gets a fresh library, constructed before its body runs. It also counts the records
// loaded, which the caching test relies on.
class PureComponentTest : public ::testing::Test {
 protected:
  test::ComponentLibrary library{true};
};

TEST_F(PureComponentTest, WaterVapourPressureMatchesSteamTables) {
  const PureComponent water(kWaterID);
  EXPECT_NEAR(water.getVaporPressure(373.15), 101420.0, 0.005 * 101420.0);  // IAPWS
  EXPECT_NEAR(water.getVaporPressure(298.15), 3170.0, 0.01 * 3170.0);
  // The saturation temperature is the inverse of the vapour pressure, so this checks that the two
  // agree near one atmosphere.
  EXPECT_NEAR(water.getSaturationTemperature(101325.0), 373.15, 0.1);
}

TEST_F(PureComponentTest, NormalBoilingPointsOfBenzeneAndToluene) {
  EXPECT_NEAR(PureComponent(kBenzeneID).getSaturationTemperature(101325.0), 353.2, 0.3);
  EXPECT_NEAR(PureComponent(kTolueneID).getSaturationTemperature(101325.0), 383.8, 0.3);
}

TEST_F(PureComponentTest, WaterPropertiesAt298K) {
  const PureComponent water(kWaterID);
  // 55.35 kmol/m3 times 18.015 kg/kmol is about 997 kg/m3, the familiar density of water at 25 C.
  EXPECT_NEAR(water.getDensityInPhase(LIQUID1, 298.15, 101325.0), 55.35, 0.005 * 55.35);
  EXPECT_NEAR(water.getHeatCapacityInPhase(LIQUID1, 298.15), 75330.0, 0.01 * 75330.0);
  EXPECT_NEAR(water.getHeatCapacityInPhase(VAPOR, 298.15), 33580.0, 0.01 * 33580.0);
  EXPECT_NEAR(water.getLiquidViscosity(298.15), 0.890e-3, 0.05 * 0.890e-3);
  EXPECT_NEAR(water.getHeatOfVaporization(373.15), 40.65e6, 0.01 * 40.65e6);
  // At the critical temperature and above it liquid and vapour no longer differ, so the heat must
  // be exactly zero, not a small remainder or NaN.
  EXPECT_EQ(water.getHeatOfVaporization(647.096), 0.0);
  EXPECT_EQ(water.getHeatOfVaporization(700.0), 0.0);
}

TEST_F(PureComponentTest, IdentityAndNames) {
  const PureComponent water(kWaterID);
  EXPECT_EQ(water.getComponentID(), kWaterID);
  EXPECT_EQ(water.getCommonName(), "Water");
  EXPECT_EQ(water.getVelloricName(), "H2O");
  EXPECT_EQ(PureComponent(kBenzeneID).getVelloricName(), "Benzene");  // no alias
  EXPECT_EQ(water.getPhase(), "LIQUID1");
  // The text and the enum differ here: the phase text GAS maps to the enum value VAPOR.
  EXPECT_EQ(PureComponent(kNitrogenID).getPhase(), "GAS");
  EXPECT_EQ(PureComponent(kNitrogenID).getPHASE(), VAPOR);
  EXPECT_EQ(PureComponent(test::kSodiumChlorideID).getPHASE(), SOLID);
  EXPECT_TRUE(water == PureComponent(kWaterID));
  EXPECT_FALSE(water == PureComponent(kBenzeneID));
  EXPECT_EQ(PureComponent(test::kSodiumChlorideID).getCriticalTemperature(), 1e35);
  EXPECT_FALSE(water.checkForNonAbsoluteTemperatureUnits());
  EXPECT_EQ(water.getVoidFraction(), 0.0);

  // The empty component answers with 0 and empty text, not with the 1e35 that marks a figure
  // missing from a real record.
  const PureComponent empty;
  EXPECT_EQ(empty.getComponentID(), 0);
  EXPECT_EQ(empty.getMolecularWeight(), 0.0);
  EXPECT_EQ(empty.getCommonName(), "");
  EXPECT_EQ(empty.getVaporPressure(300.0), 0.0);
}

TEST_F(PureComponentTest, UnknownIdOrMixtureGivesTheEmptyComponentWithOneMessagePerRun) {
  test::MessageCapture capture;
  EXPECT_EQ(PureComponent(99999).getComponentID(), 0);
  EXPECT_EQ(PureComponent(99999).getMolecularWeight(), 0.0);
  EXPECT_EQ(PureComponent(test::kAirID).getComponentID(), 0);
  // Three lookups leave two messages, because the second request for 99999 stays silent.
  ASSERT_EQ(capture.messages().size(), 2u);
  EXPECT_EQ(capture.messages()[0], "Material 99999 was not found in the materials database.");
  EXPECT_EQ(capture.messages()[1], "Material 20001 (Air) is a mixture, not a pure component.");
  Materials::Instance()->CleanUpPureComponentArray();  // a new run
  EXPECT_EQ(PureComponent(99999).getComponentID(), 0);
  EXPECT_EQ(capture.messages().size(), 3u);
}

TEST_F(PureComponentTest, EachRecordIsLoadedOncePerRun) {
  test::MessageCapture capture;
  // Loads are compared with this starting count, so loads made while the fixture was set up do not
  // matter.
  const int before = library.loads();
  for (int i = 0; i < 5; ++i) (void)PureComponent(kWaterID).getMolecularWeight();
  (void)PureComponent(424242);
  (void)PureComponent(424242);
  // One load for five water components and one for the unknown id asked for twice: a failed lookup
  // is remembered as well.
  EXPECT_EQ(library.loads() - before, 2);
  Materials::Instance()->CleanUpPureComponentArray();
  (void)PureComponent(kWaterID);
  EXPECT_EQ(library.loads() - before, 3);
}

// A textbook pair stored in kPa and degrees Celsius: ln P/kPa = A - B/(t/C + C).
PureComponentData textbookComponent(long id, const char* name, double a, double b, double c) {
  PureComponentData d;
  d.materialID = id;
  d.name = name;
  d.molecularWeight = 50.0;
  d.vaporPressure.given = true;
  // B is stored with its sign reversed, since the evaluated form is A + B/(t + C).
  d.vaporPressure.c = {a, -b, c, 0, 0, 0, 0};
  d.vaporPressure.tLow = 0.0;
  d.vaporPressure.tHigh = 200.0;
  // Each pair is a factor and an offset applied to the stored number: 75 C becomes 1.0 * 75 +
  // 273.15 = 348.15 K.
  d.vaporPressure.value = {1000.0, 0.0};        // kPa -> Pa
  d.vaporPressure.temperature = {1.0, 273.15};  // C -> K
  d.vaporPressure.valueUnit = "kPa";
  d.vaporPressure.temperatureUnit = "C";
  return d;
}

TEST_F(PureComponentTest, CorrelationInKilopascalAndCelsius) {
  library.add(textbookComponent(31001, "Acetonitrile", 14.2724, 2945.47, 224.00));
  library.add(textbookComponent(31002, "Nitromethane", 14.2043, 2972.64, 209.00));
  const PureComponent one(31001), two(31002);
  // 348.15 K is 75 C: 14.2724 - 2945.47 / (75 + 224) = 4.4213, and e to that power is 83.21 kPa.
  EXPECT_NEAR(one.getVaporPressure(348.15), 83210.0, 20.0);
  EXPECT_NEAR(two.getVaporPressure(348.15), 41980.0, 20.0);
  EXPECT_TRUE(one.checkForNonAbsoluteTemperatureUnits());

  Material liquid;
  liquid.addPureComponentToPhaseInMaterial(LIQUID1, one, 0.6);
  liquid.addPureComponentToPhaseInMaterial(LIQUID1, two, 0.4);
  // Raoult's law at 76.42 C: 0.6 * 87.17 + 0.4 * 44.23 is about 70.0 kPa.
  EXPECT_NEAR(liquid.getLiquidVaporPressure(349.57, false), 70000.0, 50.0);
}

TEST_F(PureComponentTest, EveryComponentIsFiniteAndSoundFrom100To1000K) {
  test::MessageCapture capture;  // missing blocks are reported; not the point here
  for (long id : {kWaterID, kNitrogenID, test::kOxygenID, kBenzeneID, kTolueneID, test::kSodiumChlorideID}) {
    const PureComponent c(id);
    // Starting below zero lets a first vapour pressure of exactly 0 pass; after that each step
    // must be strictly higher.
    double lastPsat = -1.0;
    // The range runs far past the critical temperatures of the fluids, where correlations are
    // extrapolated and a power of a negative number would give NaN. Steps of 10.0 are exact in
    // binary, so 1000 K itself is reached.
    for (double t = 100.0; t <= 1000.0; t += 10.0) {
      SCOPED_TRACE(c.getCommonName() + " at " + std::to_string(t));
      const double values[] = {c.getVaporPressure(t),
                               c.getHeatOfVaporization(t),
                               c.getHeatCapacityInPhase(LIQUID1, t),
                               c.getHeatCapacityInPhase(VAPOR, t),
                               c.getHeatCapacityInPhase(SOLID, t),
                               c.getHeatPerMoleInPhase(LIQUID1, 298.15, t),
                               c.getHeatPerMoleInPhase(VAPOR, 298.15, t),
                               c.getLiquidViscosity(t),
                               c.getVaporViscosity(t),
                               c.getLiquidThermalConductivity(t),
                               c.getVaporThermalConductivity(t)};
      for (double v : values) EXPECT_TRUE(std::isfinite(v));
      for (PHASE p : {LIQUID1, VAPOR, SOLID}) EXPECT_GT(c.getDensityInPhase(p, t, 101325.0), 0.0);
      // Salt is exempt from the strict rise, which a constant 0, the answer when vapour pressure
      // data are absent, could not meet.
      if (id != test::kSodiumChlorideID) {
        EXPECT_GT(c.getVaporPressure(t), lastPsat);
        lastPsat = c.getVaporPressure(t);
      }
    }
  }
}

TEST_F(PureComponentTest, OnlyAMolecularWeightGivesEstimatesAndOneMessagePerQuantity) {
  PureComponentData d;
  d.materialID = 30001;
  d.name = "Only MW";
  d.molecularWeight = 50.0;
  library.add(d);
  test::MessageCapture capture;
  const PureComponent c(30001);
  // The second round repeats each call to show that the estimates stay the same and that no
  // message is issued twice.
  for (int round = 0; round < 2; ++round) {
    EXPECT_EQ(c.getVaporPressure(350.0), 0.0);
    // The fallback density is 1000 kg/m3, divided by 50 kg/kmol to give 20 kmol/m3, for liquid and
    // solid alike.
    EXPECT_DOUBLE_EQ(c.getDensityInPhase(LIQUID1, 300.0, 1e5), 1000.0 / 50.0);
    EXPECT_DOUBLE_EQ(c.getDensityInPhase(SOLID, 300.0, 1e5), 1000.0 / 50.0);
    EXPECT_EQ(c.getHeatCapacityInPhase(LIQUID1, 300.0), 1e5);
    EXPECT_EQ(c.getHeatCapacityInPhase(VAPOR, 300.0), 1e5);
    EXPECT_EQ(c.getHeatCapacityInPhase(SOLID, 300.0), 1e5);
    // The fallback heat capacity of 1e5 J/kmol-K over 10 K gives 1e6 J/kmol.
    EXPECT_DOUBLE_EQ(c.getHeatPerMoleInPhase(LIQUID1, 300.0, 310.0), 1e6);
    EXPECT_EQ(c.getHeatOfVaporization(350.0), 0.0);
    EXPECT_EQ(c.getLiquidViscosity(300.0), 1e-3);
    EXPECT_EQ(c.getVaporViscosity(300.0), 1e-3);
    EXPECT_EQ(c.getLiquidThermalConductivity(300.0), 0.1);
    EXPECT_EQ(c.getVaporThermalConductivity(300.0), 0.1);
    // Without a vapour pressure curve there is nothing to invert, so the answer is the not-given
    // marker and not 0 K.
    EXPECT_EQ(c.getSaturationTemperature(101325.0), 1e35);
  }
  // Thirteen getters are called in each round, so two of them add no message of their own.
  EXPECT_EQ(capture.messages().size(), 11u);  // one per quantity
  for (const std::string& m : capture.messages()) {
    EXPECT_EQ(capture.count(m), 1) << m;
    EXPECT_NE(m.find("\"Only MW\" (material 30001)"), std::string::npos) << m;
  }
  // The engine tells a figure the library lacks as a default of its run.
  EXPECT_EQ(capture.count("Default: No vapour pressure data for \"Only MW\" (material 30001): its vapour pressure "
                          "is taken as 0."),
            1);
}

TEST_F(PureComponentTest, RackettEstimatesADensityFromCriticalConstants) {
  PureComponentData d;
  d.materialID = 30002;
  d.name = "Critical only";
  d.molecularWeight = 78.0;
  d.criticalTemperature = 562.05;
  d.criticalPressure = 4.895e6;
  d.criticalCompressibility = 0.268;
  library.add(d);
  test::MessageCapture capture;
  // Rackett with Zc for benzene at 298.15 K: about 11.4 kmol/m3 (measured 11.2).
  const double rho = PureComponent(30002).getDensityInPhase(LIQUID1, 298.15, 101325.0);
  const double tr = 298.15 / 562.05;
  // The tight tolerance pins the formula and its gas constant: even 8314.46 in place of 8314.4
  // would shift the result by nearly 1e-4. The reduced temperature is about 0.530, which makes the
  // exponent of Zc about 1.806.
  EXPECT_NEAR(rho, 1.0 / (8314.4 * 562.05 / 4.895e6 * std::pow(0.268, 1.0 + std::pow(1.0 - tr, 2.0 / 7.0))), 1e-9);
  // A separate, wider check against the measured density, since Rackett is only an estimate.
  EXPECT_NEAR(rho, 11.2, 0.4);
}

}  // namespace
}  // namespace bw
