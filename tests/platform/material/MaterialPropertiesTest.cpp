/*
 * Checks the properties of a whole material against those of its components and against reference
 * figures: density, heat, viscosity, conductivity, waste figures and averages over a temperature
 * range. Materials are filled phase by phase, and the tests recompute the mixing rule by hand from
 * PureComponent values. Heating is checked in both directions, since heatOneMole has to find the
 * temperature at which getHeatPerMole gives the heat supplied. The remaining tests fix what comes
 * back for empty materials, missing data, unknown names and zero divisors.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/material/Material.h"
#include "platform/material/PropertyFunctions.h"
#include "support/HostDoubles.h"
#include "support/MaterialTestData.h"

namespace bw {
namespace {

using test::kBenzeneID;
using test::kNitrogenID;
using test::kSodiumChlorideID;
using test::kWaterID;

class MaterialPropertiesTest : public ::testing::Test {
 protected:
  // Sets temperature and pressure itself, so tests that use it do not depend on the ambient state.
  // It takes water from the library below, so it is for use inside a test body, once the fixture
  // stands.
  static Material liquidWater() {
    Material m;
    m.addPureComponentToPhaseInMaterial(LIQUID1, PureComponent(kWaterID), 1.0);
    m.setTemperature(298.15);
    m.setPressure(101325.0);
    return m;
  }
  test::ComponentLibrary library{true};
};

// The five figures of one pass are those of their own getters, to the last bit; a figure
// not given counts as 0, and an empty material has none.
TEST_F(MaterialPropertiesTest, WasteFiguresInOnePassAreThoseOfTheirGetters) {
  PureComponentData water = test::waterData();
  water.bod = 0.3;
  water.cod = 0.7;
  water.thod = 1.1;
  // The mark for a figure not given. It must count as 0; taken as a number it would swamp
  // benzene's 0.92.
  water.toc = 1e35;
  water.nitrogen = 0.01;
  PureComponentData benzene = test::benzeneData();
  benzene.bod = 1.9;
  benzene.cod = 3.1;
  benzene.thod = 3.07;
  benzene.toc = 0.92;
  benzene.nitrogen = 0;
  // The changed data must be in the library before the components are built from their ids.
  library.add(water);
  library.add(benzene);
  Material m;
  m.addPureComponentToPhaseInMaterial(LIQUID1, PureComponent(kWaterID), 3.0);
  // Benzene is split over two phases, 0.7 and 1.3 kmol, so the single pass has to gather it from
  // both.
  m.addPureComponentToPhaseInMaterial(VAPOR, PureComponent(kBenzeneID), 0.7);
  m.addPureComponentToPhaseInMaterial(LIQUID1, PureComponent(kBenzeneID), 1.3);
  const Material::WasteFigures waste = m.getWasteFigures();
  EXPECT_EQ(waste.bod, m.getBOD());
  EXPECT_EQ(waste.cod, m.getCOD());
  EXPECT_EQ(waste.thod, m.getThOD());
  EXPECT_EQ(waste.toc, m.getTOC());
  EXPECT_EQ(waste.nitrogen, m.getNitrogen());
  EXPECT_GT(waste.toc, 0.0);
  // Above water's own 0.3, so benzene's larger figure has been counted in.
  EXPECT_GT(waste.bod, 0.3);
  const Material::WasteFigures none = Material().getWasteFigures();
  EXPECT_EQ(none.bod + none.cod + none.thod + none.toc + none.nitrogen, 0.0);
}

TEST_F(MaterialPropertiesTest, HeatPerMoleOfLiquidWaterAndItsInverse) {
  Material m = liquidWater();
  const double q = m.getHeatPerMole(298.15, 348.15);
  EXPECT_NEAR(q, 3.767e6, 0.01 * 3.767e6);  // steam tables: h(75 C) - h(25 C)
  // Swapping the limits turns the sign and nothing else, so cooling gives back exactly what
  // heating took.
  EXPECT_DOUBLE_EQ(m.getHeatPerMole(348.15, 298.15), -q);
  EXPECT_EQ(m.getHeatPerMole(300.0, 300.0), 0.0);
  // Works from the current 298.15 K. Taking the same heat out again must lead back to it.
  m.heatOneMole(q);
  EXPECT_NEAR(m.getTemperature(), 348.15, 1e-6);
  m.heatOneMole(-q);
  EXPECT_NEAR(m.getTemperature(), 298.15, 1e-6);
  EXPECT_EQ(m.getPhaseFraction(LIQUID1), 1.0);  // heating never moves material
  EXPECT_NEAR(getAveragedProperty(m, "HeatCapacity", 298.15, 348.15), q / 50.0, 1e-9 * q);
}

// No temperature from 1 K to 100000 K takes up the heat: the temperature stays and the caller
// is told, by a message and the answer.
TEST_F(MaterialPropertiesTest, HeatThatNoTemperatureTakesUpIsAFailure) {
  test::MessageCapture capture;
  Material m = liquidWater();
  // At roughly 75 kJ/(kmol K), 1e12 J would need more than ten million kelvin, while cooling to 1
  // K releases only about 2.2e7 J, less than the 1e8 asked for. NaN fits no temperature at all.
  for (double q : {1e12, -1e8, std::nan("")}) {
    EXPECT_FALSE(m.heatOneMole(q)) << q;
    // Since a failure leaves the temperature alone, the next heat in the loop starts from the same
    // state.
    EXPECT_EQ(m.getTemperature(), 298.15) << q;
  }
  ASSERT_EQ(capture.messages().size(), 3u);
  EXPECT_NE(capture.messages()[0].find("298.15 K"), std::string::npos) << capture.messages()[0];
  // No heat is a success, not a failure, and adds no message to the three above.
  EXPECT_TRUE(m.heatOneMole(0.0));
  EXPECT_EQ(capture.messages().size(), 3u);
}

TEST_F(MaterialPropertiesTest, HeatCapacityIsTheSlopeOfTheHeatPerMole) {
  // Within and beyond the correlations' limits, for a liquid-vapour-solid material.
  Material m;
  m.addPureComponentToPhaseInMaterial(LIQUID1, PureComponent(kWaterID), 1.0);
  m.addPureComponentToPhaseInMaterial(VAPOR, PureComponent(kNitrogenID), 0.5);
  m.addPureComponentToPhaseInMaterial(SOLID, PureComponent(kSodiumChlorideID), 0.2);
  for (double t : {150.0, 300.0, 520.0, 560.0, 1200.0, 3000.0}) {
    const double h = 1e-3;
    // Central difference: the heat across 0.002 K around t, divided by that width. It ties the
    // heat integral to the heat capacity, also where the curves are continued past their limits.
    const double slope = (m.getHeatPerMole(t - h, t + h)) / (2 * h);
    EXPECT_NEAR(slope, m.getHeatCapacity(t), 1e-5 * m.getHeatCapacity(t)) << t;
  }
  // No temperature was set here, so the heating starts at the ambient 298.15 K, which is the lower
  // limit used in the check.
  m.heatOneMole(5e7);
  EXPECT_NEAR(m.getHeatPerMole(298.15, m.getTemperature()), 5e7, 1e-3);
}

TEST_F(MaterialPropertiesTest, IdealGasVolumeAndAirMolecularWeight) {
  Material n2;
  n2.addPureComponentToPhaseInMaterial(VAPOR, PureComponent(kNitrogenID), 2.0);
  n2.setTemperature(273.15);
  n2.setPressure(101325.0);
  EXPECT_NEAR(1.0 / n2.getDensity(), 22.414, 1e-4 * 22.414);
  // An ideal gas grows in proportion to temperature: 22.414 * 373.15 / 273.15 is about 30.6
  // m3/kmol.
  EXPECT_NEAR(1.0 / n2.getDensity(373.15, 101325.0), 22.414 * 373.15 / 273.15, 1e-4 * 30.0);
  // The transfer values leave vapour out where there is something else, but a material of vapour
  // alone falls back on it instead of answering 0.
  EXPECT_DOUBLE_EQ(n2.getTransferDensity(), n2.getDensity());  // all vapour: its own

  Material air;
  ASSERT_TRUE(air.createFromMaterialID(test::kAirID));
  EXPECT_NEAR(air.getMolecularWeight(), 28.85, 0.01);
  EXPECT_DOUBLE_EQ(air.getTransferMolecularWeight(), air.getMolecularWeight());
}

TEST_F(MaterialPropertiesTest, TransferValuesLeaveTheVapourOut) {
  Material m = liquidWater();
  // One kmol of nitrogen beside one of water: the material is half gas by moles, yet the transfer
  // values below must be those of water alone.
  m.addPureComponentToPhaseInMaterial(VAPOR, PureComponent(kNitrogenID), 1.0);
  const double waterDensity = PureComponent(kWaterID).getDensityInPhase(LIQUID1, 298.15, 101325.0);
  EXPECT_NEAR(m.getTransferMolecularWeight(), 18.015, 0.01);
  EXPECT_DOUBLE_EQ(m.getTransferDensity(), waterDensity);
  EXPECT_DOUBLE_EQ(m.getTransferViscosity(), PureComponent(kWaterID).getLiquidViscosity(298.15));
  EXPECT_DOUBLE_EQ(m.getTransferHeatCapacity(), PureComponent(kWaterID).getHeatCapacityInPhase(LIQUID1, 298.15));
  // Molar volumes add: half the moles are ideal gas.
  const double gas = 101325.0 / (8314.4 * 298.15);
  // The gas is about 0.041 kmol/m3 against 55 for water, so nearly all the volume is gas and the
  // mean comes to about 0.082.
  EXPECT_NEAR(m.getDensity(), 1.0 / (0.5 / waterDensity + 0.5 / gas), 1e-12);
  EXPECT_DOUBLE_EQ(m.getPhaseDensity(VAPOR), gas);

  // Measured values take the place of the calculated ones for the liquid. The vapour still answers
  // with its own density and heat.
  m.setMeasuredDensity(50.0);
  m.setMeasuredViscosity(2e-3);
  m.setMeasuredHeatCapacity(80000.0);
  EXPECT_EQ(m.getPhaseDensity(LIQUID1), 50.0);
  EXPECT_EQ(m.getTransferDensity(), 50.0);
  EXPECT_DOUBLE_EQ(m.getPhaseDensity(VAPOR), gas);  // vapour keeps its own
  EXPECT_EQ(m.getTransferViscosity(), 2e-3);
  EXPECT_EQ(m.getViscosity(), 2e-3);
  EXPECT_EQ(m.getTransferHeatCapacity(), 80000.0);
  // Half the material is liquid at the measured 80000 J/(kmol K) over 10 K, which gives 400000 J;
  // the other half is nitrogen with its own heat.
  EXPECT_NEAR(m.getHeatPerMole(300.0, 310.0),
              0.5 * 80000.0 * 10.0 + 0.5 * PureComponent(kNitrogenID).getHeatPerMoleInPhase(VAPOR, 300.0, 310.0), 1e-6);
}

TEST_F(MaterialPropertiesTest, EmptyMaterialAnswersZero) {
  Material m;
  const double values[] = {m.getMolecularWeight(),
                           m.getTransferMolecularWeight(),
                           m.getDensity(),
                           m.getTransferDensity(),
                           m.getPhaseDensity(LIQUID1),
                           m.getHeatCapacity(),
                           m.getTransferHeatCapacity(),
                           m.getViscosity(),
                           m.getTransferViscosity(),
                           m.getThermalConductivity(),
                           m.getHeatPerMole(300.0, 350.0),
                           m.getHeatOfVaporization(),
                           m.getLiquidVaporPressure(350.0, true),
                           m.getPhaseFraction(VAPOR)};
  // Each of these would divide by a total of zero if the empty case were not caught first.
  for (double v : values) EXPECT_EQ(v, 0.0);
  test::MessageCapture capture;
  EXPECT_FALSE(m.heatOneMole(1e6));  // nothing to take up the heat
  EXPECT_EQ(m.getTemperature(), Material().getTemperature());
  EXPECT_EQ(capture.messages().size(), 1u);
}

TEST_F(MaterialPropertiesTest, APhaseWithMolesButNoDensityMakesTheDensityZero) {
  PureComponentData d;
  // Only id and name are filled in, so the component has moles but no molecular weight and no
  // density.
  d.materialID = 30003;
  d.name = "No weight";
  library.add(d);
  test::MessageCapture capture;
  Material m = liquidWater();
  m.addPureComponentToPhaseInMaterial(LIQUID1, PureComponent(30003), 1.0);
  // The volume of half the moles is unknown, so the answer is 0 for the whole. Leaving that half
  // out would give a density that looks right and is not.
  EXPECT_EQ(m.getDensity(), 0.0);
  EXPECT_EQ(m.getTransferDensity(), 0.0);
}

TEST_F(MaterialPropertiesTest, HeatOfVaporizationAndCondensationPerKmolOfMaterial) {
  Material m;
  m.addPureComponentToPhaseInMaterial(LIQUID1, PureComponent(kWaterID), 1.0);
  m.addPureComponentToPhaseInMaterial(LIQUID1, PureComponent(kBenzeneID), 3.0);
  m.setTemperature(350.0);
  // Weighted by moles: 1 and 3 kmol give 0.25 and 0.75.
  const double expected = 0.25 * PureComponent(kWaterID).getHeatOfVaporization(350.0) +
                          0.75 * PureComponent(kBenzeneID).getHeatOfVaporization(350.0);
  EXPECT_NEAR(m.getHeatOfVaporization(), expected, 1e-6);
  // Condensation is given as the same positive number; the sign does not show the direction of the
  // heat.
  EXPECT_EQ(m.getHeatOfCondensation(), m.getHeatOfVaporization());
  EXPECT_GT(m.getHeatOfCondensation(), 0.0);
  // 600 K is above benzene's critical temperature of about 562 K but below water's, so benzene
  // adds nothing while its moles still count in the 0.25.
  EXPECT_NEAR(m.getHeatOfVaporization(600.0), 0.25 * PureComponent(kWaterID).getHeatOfVaporization(600.0), 1e-6);
}

TEST_F(MaterialPropertiesTest, MixtureViscosityAndConductivityRules) {
  Material liquid;
  liquid.addPureComponentToPhaseInMaterial(LIQUID1, PureComponent(kWaterID), 1.0);
  liquid.addPureComponentToPhaseInMaterial(LIQUID2, PureComponent(kBenzeneID), 1.0);
  const PureComponent w(kWaterID), b(kBenzeneID);
  const double t = 320.0;
  // Liquid viscosities mix by their logarithms, which for equal moles is the geometric mean. The
  // two liquid phases are taken together as one.
  EXPECT_NEAR(liquid.getViscosity(t), std::sqrt(w.getLiquidViscosity(t) * b.getLiquidViscosity(t)), 1e-15);
  const double mw = w.getMolecularWeight(), mb = b.getMolecularWeight();
  // Liquid conductivities are weighted by mass; with equal moles the molecular weights serve as
  // the weights.
  EXPECT_NEAR(liquid.getThermalConductivity(t),
              (mw * w.getLiquidThermalConductivity(t) + mb * b.getLiquidThermalConductivity(t)) / (mw + mb), 1e-15);

  Material gas;
  gas.addPureComponentToPhaseInMaterial(VAPOR, PureComponent(kNitrogenID), 1.0);
  gas.addPureComponentToPhaseInMaterial(VAPOR, w, 1.0);
  const PureComponent n(kNitrogenID);
  const double sn = std::sqrt(n.getMolecularWeight()), sw = std::sqrt(mw);
  // In the gas both properties are weighted by mole fraction times the square root of the
  // molecular weight; the equal mole fractions cancel out.
  EXPECT_NEAR(gas.getViscosity(t), (sn * n.getVaporViscosity(t) + sw * w.getVaporViscosity(t)) / (sn + sw), 1e-18);
  EXPECT_NEAR(gas.getThermalConductivity(t),
              (sn * n.getVaporThermalConductivity(t) + sw * w.getVaporThermalConductivity(t)) / (sn + sw), 1e-15);
}

TEST_F(MaterialPropertiesTest, AveragedPropertiesByName) {
  Material m = liquidWater();
  // Gauss-Legendre against a fine midpoint rule, on smooth stretches of the curves (water's
  // density curve is held flat below 303.15 K).
  double sum = 0.0, densitySum = 0.0;
  const int n = 2000;
  for (int i = 0; i < n; ++i) {
    // Samples the middle of each of 2000 strips 0.025 K wide, from 300.0125 K to 349.9875 K.
    sum += m.getViscosity(300.0 + (i + 0.5) * 50.0 / n);
    densitySum += m.getDensity(310.0 + (i + 0.5) * 50.0 / n, 101325.0);
  }
  EXPECT_NEAR(getAveragedProperty(m, "Viscosity", 300.0, 350.0), sum / n, 1e-6 * sum / n);
  EXPECT_NEAR(getAveragedProperty(m, "Density", 310.0, 360.0), densitySum / n, 1e-6 * densitySum / n);
  // With equal limits there is no width to divide by, so the value at that temperature is the
  // answer.
  EXPECT_DOUBLE_EQ(getAveragedProperty(m, "ThermalConductivity", 320.0, 320.0), m.getThermalConductivity(320.0));
  EXPECT_DOUBLE_EQ(getAveragedProperty(m, "HeatCapacity", 320.0, 320.0), m.getHeatCapacity(320.0));
  // An unknown name gives the not-given mark of 1e35, and names must match in upper and lower
  // case.
  EXPECT_EQ(getAveragedProperty(m, "Enthalpy", 300.0, 350.0), 1e35);
  EXPECT_EQ(getAveragedProperty(m, "heatcapacity", 300.0, 350.0), 1e35);
}

TEST(DimensionlessNumbersTest, FormulasAndZeroDivisors) {
  EXPECT_DOUBLE_EQ(getReynoldsNumber(1000.0, 0.1, 2.0, 1e-3), 200000.0);
  EXPECT_DOUBLE_EQ(getPrandtlNumber(4180.0, 1e-3, 0.6), 4180.0 * 1e-3 / 0.6);
  // The third argument enters cubed, 0.5 * 0.5 * 0.5 = 0.125, and the last one squared in the
  // divisor.
  EXPECT_DOUBLE_EQ(getGrashofNumber(1.2, 0.1, 0.5, 1.8e-5), 9.8066 * 1.2 * 0.1 * 0.125 / (1.8e-5 * 1.8e-5));
  EXPECT_DOUBLE_EQ(getViscosityRatio(2e-3, 1e-3), 2.0);
  // A divisor of zero gives 0 in all four functions, so no infinity travels on into later sums.
  EXPECT_EQ(getReynoldsNumber(1000.0, 0.1, 2.0, 0.0), 0.0);
  EXPECT_EQ(getPrandtlNumber(4180.0, 1e-3, 0.0), 0.0);
  EXPECT_EQ(getGrashofNumber(1.2, 0.1, 0.5, 0.0), 0.0);
  EXPECT_EQ(getViscosityRatio(2e-3, 0.0), 0.0);
}

}  // namespace
}  // namespace bw
