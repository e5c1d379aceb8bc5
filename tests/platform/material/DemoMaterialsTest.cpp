// The material library on the demo materials database, read through its own connection.

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "platform/material/Material.h"
#include "platform/material/Materials.h"
#include "platform/material/PropertyFunctions.h"
#include "platform/material/PureComponentData.h"
#include "support/DbFiles.h"
#include "support/HostDoubles.h"
#include "support/MaterialTestData.h"

namespace bw {
namespace {

// Ids as the demo database numbers them. kAir is a mixture: a Material can be built from it but a
// PureComponent cannot, so it stays out of the component list below.
constexpr long kWater = 11450, kNitrogen = 11488, kBenzene = 11390, kToluene = 11530, kSalt = 11600, kAir = 20001;
constexpr long kDemoComponents[] = {11450, 11488, 11507, 11420, 11390, 11530, 11440, 11470, 11380, 11600};

// gtest builds this fixture anew for each test, so rows inserted by one test are not there for the
// next. Members are set up in the order declared and torn down in reverse: dir must exist before
// path puts the database in it, and source is gone before dir is.
class DemoMaterialsTest : public ::testing::Test {
 protected:
  test::TempDir dir;
  std::string path = test::makeDatabase(dir.file("materials.db"), "materials", test::demoMaterialsSql());
  test::DatabaseComponents source{path};
};

TEST_F(DemoMaterialsTest, WaterAgainstSteamTables) {
  const PureComponent water(kWater);
  EXPECT_EQ(water.getCommonName(), "Water");
  // Amounts are in kmol and the rest in SI units: 55.35 kmol/m3 is about 997 kg/m3, and 75330
  // J/(kmol K) is about 4.18 kJ/(kg K). Tolerances are shares of the reference value, save for the
  // 0.1 K on the saturation temperature.
  EXPECT_NEAR(water.getVaporPressure(373.15), 101420.0, 0.005 * 101420.0);
  EXPECT_NEAR(water.getVaporPressure(298.15), 3170.0, 0.01 * 3170.0);
  EXPECT_NEAR(water.getSaturationTemperature(101325.0), 373.15, 0.1);
  EXPECT_NEAR(water.getDensityInPhase(LIQUID1, 298.15, 101325.0), 55.35, 0.005 * 55.35);
  EXPECT_NEAR(water.getHeatCapacityInPhase(LIQUID1, 298.15), 75330.0, 0.01 * 75330.0);
  EXPECT_NEAR(water.getHeatCapacityInPhase(VAPOR, 298.15), 33580.0, 0.01 * 33580.0);
  EXPECT_NEAR(water.getLiquidViscosity(298.15), 0.890e-3, 0.05 * 0.890e-3);
  EXPECT_NEAR(water.getHeatOfVaporization(373.15), 40.65e6, 0.01 * 40.65e6);
  // It freezes at 273.15 K; ice takes 2.097 kJ/(kg K) there (IAPWS R10-06).
  ASSERT_NE(water.getData(), nullptr);
  EXPECT_DOUBLE_EQ(water.getData()->getTFreeze(), 273.15);
  EXPECT_NEAR(water.getHeatCapacityInPhase(SOLID, 273.15), 2097.0 * 18.01528, 0.005 * 2097.0 * 18.01528);

  Material liquid;
  ASSERT_TRUE(liquid.createFromMaterialID(kWater, -1));
  // Over 50 K at about 75330 J/(kmol K) this comes to 3.767e6 J/kmol. The averaged heat capacity
  // must be the same heat divided by the 50 K.
  const double q = liquid.getHeatPerMole(298.15, 348.15);
  EXPECT_NEAR(q, 3.767e6, 0.01 * 3.767e6);
  EXPECT_NEAR(getAveragedProperty(liquid, "HeatCapacity", 298.15, 348.15), q / 50.0, 1e-9 * q);
  // heatOneMole starts from the material's current temperature, so that must be the lower limit of
  // q for the heating to end at the upper one.
  liquid.setTemperature(298.15);
  liquid.heatOneMole(q);
  EXPECT_NEAR(liquid.getTemperature(), 348.15, 1e-6);
}

// Saturated-liquid densities of the IAPWS saturation tables, kg/m3.
// The column resin: polystyrene beads, 1050 kg/m3 of C8H8 units with 1.22 kJ/(kg K) and
// voids of random close packing; buffer B: 1 mol/kg of salt dissolved in water.
TEST_F(DemoMaterialsTest, ChromatographyResinAndBufferB) {
  const PureComponent resin(11720);
  EXPECT_EQ(resin.getCommonName(), "Chromatography Resin");
  EXPECT_EQ(resin.getPHASE(), SOLID);
  EXPECT_DOUBLE_EQ(resin.getMolecularWeight(), 104.15);
  EXPECT_NEAR(resin.getDensityInPhase(SOLID, 298.15, 101325.0), 1050.0 / 104.15, 1e-9);
  EXPECT_NEAR(resin.getHeatCapacityInPhase(SOLID, 298.15), 1220.0 * 104.15, 1e-6);
  EXPECT_DOUBLE_EQ(resin.getVoidFraction(), 0.36);

  Material buffer;
  ASSERT_TRUE(buffer.createFromMaterialID(20003, -1));
  EXPECT_NEAR(buffer.getMassPhaseFraction(LIQUID1), 1.0, 1e-12);
  // Reckoned for 1000 kg of water: 58.44 kg of salt is about 1 kmol beside 55.51 kmol of water, a
  // mole fraction near 0.0177. Dividing by the database's own molecular weights keeps the expected
  // value in step with the fraction the library derives.
  const double saltKmol = 58.44 / PureComponent(kSalt).getMolecularWeight();
  const double waterKmol = 1000.0 / PureComponent(kWater).getMolecularWeight();
  EXPECT_NEAR(buffer.getMoleFraction(PureComponent(kSalt)), saltKmol / (saltKmol + waterKmol), 1e-9);
}

TEST_F(DemoMaterialsTest, WaterLiquidDensityFollowsTheSteamTablesUpTo473K) {
  const PureComponent water(kWater);
  struct Point {
    double t, kgPerM3;
  };
  // The two hottest points lie far above the boiling point at 101325 Pa. The phase is named in the
  // call, so the liquid density is still what comes back.
  for (const Point& p : {Point{298.15, 997.05}, Point{373.15, 958.35}, Point{423.15, 917.01}, Point{473.15, 864.66}}) {
    const double density = water.getDensityInPhase(LIQUID1, p.t, 101325.0) * water.getMolecularWeight();
    EXPECT_NEAR(density, p.kgPerM3, 0.01 * p.kgPerM3) << p.t;
  }
}

TEST_F(DemoMaterialsTest, BenzeneTolueneBoilingAndBubblePoints) {
  const PureComponent benzene(kBenzene), toluene(kToluene);
  EXPECT_NEAR(benzene.getSaturationTemperature(101325.0), 353.2, 0.3);
  EXPECT_NEAR(toluene.getSaturationTemperature(101325.0), 383.8, 0.3);
  Material liquid;
  liquid.addPureComponentToPhaseInMaterial(LIQUID1, benzene, 0.5);
  liquid.addPureComponentToPhaseInMaterial(LIQUID1, toluene, 0.5);
  // Bisection for the bubble point: the vapour pressure stays below 101325 Pa at lo and at or
  // above it at hi. Sixty halvings shrink the 50 K bracket to rounding error, so lo alone can
  // stand for the answer.
  double lo = 340.0, hi = 390.0;
  for (int i = 0; i < 60; ++i) {
    const double mid = 0.5 * (lo + hi);
    (liquid.getLiquidVaporPressure(mid, false) < 101325.0 ? lo : hi) = mid;
  }
  EXPECT_NEAR(lo, 365.3, 0.5);
  // 368.15 K lies between the bubble point near 365.3 K and the dew point near 371.9 K, so both
  // phases are present. The three figures hang together by the lever rule: (0.5 - 0.405) / (0.627
  // - 0.405) = 0.43.
  liquid.setCondition(368.15, 101325.0);
  EXPECT_NEAR(liquid.getPhaseFraction(VAPOR), 0.43, 0.02);
  EXPECT_NEAR(liquid.getMoleFractionInPhase(LIQUID1, benzene), 0.405, 0.005);
  EXPECT_NEAR(liquid.getMoleFractionInPhase(VAPOR, benzene), 0.627, 0.005);
}

TEST_F(DemoMaterialsTest, NitrogenVolumeAndAir) {
  Material n2;
  ASSERT_TRUE(n2.createFromMaterialID(kNitrogen));
  EXPECT_EQ(n2.getPhaseFraction(VAPOR), 1.0);
  // The reciprocal of a density in kmol/m3 is the molar volume; an ideal gas at 273.15 K and
  // 101325 Pa takes 22.414 m3/kmol.
  EXPECT_NEAR(1.0 / n2.getDensity(273.15, 101325.0), 22.414, 1e-4 * 22.414);
  Material air;
  ASSERT_TRUE(air.createFromMaterialID(kAir, -1));
  EXPECT_EQ(air.getName(), "Air");
  EXPECT_EQ(air.getPhaseFraction(VAPOR), 1.0);
  EXPECT_NEAR(air.getMolecularWeight(), 28.85, 0.01);
  const Array<PureComponent> parts = air.getPureComponentList();
  ASSERT_EQ(parts.getCount(), 2);
  EXPECT_EQ(parts[0].getComponentID(), 11507);  // as entered
}

TEST_F(DemoMaterialsTest, DemoMaterialsLoadWithoutMessagesAndStaySound) {
  // Must be in place before the first load, so that the check for silence further down covers the
  // components and the air alike.
  test::MessageCapture capture;
  for (long id : kDemoComponents) {
    Material m;
    ASSERT_TRUE(m.createFromMaterialID(id)) << id;
    const PureComponent c(id);
    EXPECT_EQ(m.getPhaseFraction(c.getPHASE()), 1.0) << id;
    EXPECT_GT(m.getMolecularWeight(), 0.0);
    EXPECT_GT(m.getDensity(), 0.0);
    EXPECT_GT(m.getHeatCapacity(), 0.0);
    EXPECT_TRUE(std::isfinite(m.getHeatPerMole(298.15, 400.0)));
    if (id != kSalt) {
      EXPECT_GT(c.getVaporPressure(298.15), 0.0);
    }
  }
  Material air;
  ASSERT_TRUE(air.createFromMaterialID(kAir));
  EXPECT_GT(air.getDensity(), 0.0);
  // gtest evaluates the streamed text only when the check fails, so front() is not called on an
  // empty list.
  EXPECT_TRUE(capture.messages().empty()) << capture.messages().front();

  for (long id : kDemoComponents) {
    const PureComponent c(id);
    // Starting below zero lets the first vapour pressure be as small as zero; after that each 25 K
    // step has to raise it strictly, right up to 1000 K.
    double last = -1.0;
    for (double t = 100.0; t <= 1000.0; t += 25.0) {
      SCOPED_TRACE(c.getCommonName() + " at " + std::to_string(t));
      // Each phase is asked for at each temperature, whether or not the component could exist in
      // it there: the properties must stay usable outside their natural range.
      for (PHASE p : {LIQUID1, VAPOR, SOLID}) {
        EXPECT_GT(c.getDensityInPhase(p, t, 101325.0), 0.0);
        EXPECT_TRUE(std::isfinite(c.getHeatCapacityInPhase(p, t)));
        EXPECT_TRUE(std::isfinite(c.getHeatPerMoleInPhase(p, 298.15, t)));
      }
      for (double v : {c.getHeatOfVaporization(t), c.getLiquidViscosity(t), c.getVaporViscosity(t),
                       c.getLiquidThermalConductivity(t), c.getVaporThermalConductivity(t)})
        EXPECT_TRUE(std::isfinite(v) && v >= 0.0);
      if (id != kSalt) {
        EXPECT_GT(c.getVaporPressure(t), last);
        last = c.getVaporPressure(t);
      }
    }
  }
}

TEST_F(DemoMaterialsTest, EachMaterialIsQueriedOncePerRun) {
  // Counts are taken as differences, so queries made before this point do not matter.
  const long before = source.queries();
  for (int i = 0; i < 3; ++i) {
    Material m;
    m.createFromMaterialID(kWater);
    (void)PureComponent(kWater).getMolecularWeight();
  }
  EXPECT_EQ(source.queries() - before, 2);  // master row and property rows
  // Emptying the store makes the next use load the material again, with two more queries: 2 + 2 =
  // 4.
  Materials::Instance()->CleanUpPureComponentArray();
  (void)PureComponent(kWater);
  EXPECT_EQ(source.queries() - before, 4);
}

// A check asks a material's type of its master row alone; every material of the demo, a row
// of no type and an id no row has answer as the whole load does, each with one query.
TEST_F(DemoMaterialsTest, MaterialTypeFromTheMasterRowAnswersAsTheLoad) {
  test::runSql(path, "INSERT INTO MaterialCommon (MaterialID, MaterialName, MaterialTypeID) VALUES (30020, 'No Type', NULL)");
  std::vector<long> ids{30020, 987654};
  // The row inserted above is in this list too, so 30020 is checked twice; that works because the
  // store is emptied before each id.
  for (const std::vector<std::string>& row : test::queryRows(path, "SELECT MaterialID FROM MaterialCommon"))
    ids.push_back(std::stol(row.at(0)));
  ASSERT_GT(ids.size(), 10u);
  Materials& library = *Materials::Instance();
  for (long id : ids) {
    SCOPED_TRACE(id);
    // Without this an id loaded earlier would be answered from the store, and the count of one
    // query would not hold.
    library.CleanUpPureComponentArray();
    const long before = source.queries();
    const std::optional<long> type = library.materialTypeOf(id);
    EXPECT_EQ(source.queries() - before, 1);  // the master row only
    // An id with no row is remembered, as a load remembers it; a known one is then loaded whole.
    const auto data = library.GetPureComponentData(id);
    // For an id without a row the count is still 1 after the load was asked for: the miss found by
    // materialTypeOf spared the second query.
    if (!type) EXPECT_EQ(source.queries() - before, 1);
    ASSERT_EQ(type.has_value(), data != nullptr);
    if (data) EXPECT_EQ(*type, data->materialTypeID);
    // Once loaded, the type comes from the data.
    const long loaded = source.queries();
    EXPECT_EQ(library.materialTypeOf(id), type);
    EXPECT_EQ(source.queries(), loaded);
  }
  // A NULL type is answered as 1, while an id without a row gives no value at all.
  EXPECT_EQ(library.materialTypeOf(30020), 1);
  EXPECT_EQ(library.materialTypeOf(987654), std::nullopt);
}

TEST_F(DemoMaterialsTest, Row469LendsAnotherMaterialsConstants) {
  // Property 469 holds the id of the material whose constants are to be used. 30010 points to
  // water; 30011 points to 30010, which makes a chain of two.
  test::runSql(path, R"sql(
    INSERT INTO MaterialCommon (MaterialID, MaterialName, MaterialTypeID) VALUES (30010, 'Process Water', 1);
    INSERT INTO ActualMaterialProperty (MaterialID, MaterialPropertyID, IntegerValue) VALUES (30010, 469, 11450);
    INSERT INTO MaterialCommon (MaterialID, MaterialName, MaterialTypeID) VALUES (30011, 'Twice removed', 1);
    INSERT INTO ActualMaterialProperty (MaterialID, MaterialPropertyID, IntegerValue) VALUES (30011, 469, 30010);)sql");
  const PureComponent processWater(30010);
  // Id and name stay those of the material's own master row; the constants are water's.
  EXPECT_EQ(processWater.getComponentID(), 30010);
  EXPECT_EQ(processWater.getCommonName(), "Process Water");
  EXPECT_DOUBLE_EQ(processWater.getMolecularWeight(), 18.01528);
  EXPECT_DOUBLE_EQ(processWater.getVaporPressure(350.0), PureComponent(kWater).getVaporPressure(350.0));
  // One level only: 30010's own rows hold nothing but the redirection.
  test::MessageCapture capture;
  // 30011 looks at 30010's rows and finds no molecular weight there. Following the chain on to
  // water would give 18.01528 instead of 0.
  EXPECT_EQ(PureComponent(30011).getMolecularWeight(), 0.0);
}

TEST_F(DemoMaterialsTest, UnknownIdsAndMixturesAreNotComponents) {
  test::MessageCapture capture;
  EXPECT_EQ(PureComponent(99).getComponentID(), 0);
  EXPECT_EQ(PureComponent(kAir).getComponentID(), 0);
  // One message for the id that has no row and one for the mixture.
  EXPECT_EQ(capture.messages().size(), 2u);
}

// Stands outside the fixture because it needs a source whose file does not exist; the directory is
// there, the file is not.
TEST(MaterialsDatabaseSourceTest, AMissingFileIsReportedOncePerRun) {
  test::TempDir dir;
  test::DatabaseComponents source(dir.file("absent.db"));
  test::MessageCapture capture;
  Material m;
  EXPECT_FALSE(m.createFromMaterialID(11450));
  EXPECT_EQ(PureComponent(11488).getComponentID(), 0);
  EXPECT_EQ(PureComponent(11507).getComponentID(), 0);
  int failures = 0;
  // rfind with position 0 matches only at the start of the text, and the bool adds 1 for each
  // message that begins so. One failure to open plus three materials not found makes the 4
  // messages.
  for (const std::string& text : capture.messages())
    failures += text.rfind("The materials database could not be opened: ", 0) == 0;
  EXPECT_EQ(failures, 1);
  EXPECT_EQ(capture.messages().size(), 4u);  // plus one "not found" per material
}

}  // namespace
}  // namespace bw
