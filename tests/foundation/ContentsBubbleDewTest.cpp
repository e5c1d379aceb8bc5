#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "foundation/Contents.h"
#include "foundation/OperationDefaultsTable.h"
#include "support/ContentsTestSupport.h"
#include "support/DbFiles.h"
#include "support/MaterialTestData.h"
#include "support/NeighbourFakes.h"
#include "support/VleMaterials.h"

namespace bw {
namespace {

using test::kBenzeneID;
using test::kEthaneID;
using test::kEthanolID;
using test::kHydrogenID;
using test::kNitrogenID;
using test::kNonVolatileID;
using test::kTolueneID;
using test::kWaterID;
using test::makeContents;

constexpr double kNotComputed = 1e35;

class ContentsBubbleDewTest : public ::testing::Test {
 protected:
  test::VleMaterials materials;
  test::ScopedOperationDefaults defaults{{{OperationDefaultsTable::kAmbientTemperatureId, 298.15},
                                          {OperationDefaultsTable::kAmbientPressureId, 101325.0}}};
};

TEST_F(ContentsBubbleDewTest, BubblePointsOfWaterAndBenzeneToluene) {
  const Contents water = makeContents({{LIQUID1, kWaterID, 1.0}});
  EXPECT_NEAR(water.getBubblePointTemperature(101325.0, false), 373.15, 0.1);
  EXPECT_NEAR(water.getBubblePointTemperature(101325.0), 373.15, 0.1);

  // Liquid held in both layers counts as one liquid.
  const Contents mixture =
      makeContents({{LIQUID1, kBenzeneID, 0.3}, {LIQUID2, kBenzeneID, 0.2}, {LIQUID1, kTolueneID, 0.5}});
  const double t = mixture.getBubblePointTemperature(101325.0, false);
  EXPECT_NEAR(t, 365.26, 0.05);
  EXPECT_NEAR(mixture.getLiquidVaporPressure(t), 101325.0, 1e-3);
}

TEST_F(ContentsBubbleDewTest, BubblePointAtTheContentsOwnPressure) {
  Contents water = makeContents({{LIQUID1, kWaterID, 1.0}});
  water.setPressure(47000.0);
  const double t = water.getBubblePointTemperature(0.0, false);
  EXPECT_NEAR(water.getLiquidVaporPressure(t, false), 47000.0, 1e-3);
  EXPECT_LT(t, 373.15);
}

// Beyond the vapour pressures between the lower bound and 873.15 K there is no bubble point
// to give: the answer is "not computed", never a temperature.
TEST_F(ContentsBubbleDewTest, BubblePointOutsideTheVapourPressureRangeIsNotComputed) {
  const Contents water = makeContents({{LIQUID1, kWaterID, 1.0}}, 300.0);
  EXPECT_EQ(water.getBubblePointTemperature(1.01 * water.getLiquidVaporPressure(873.15, false), false), kNotComputed);
  EXPECT_EQ(water.getBubblePointTemperature(0.99 * water.getLiquidVaporPressure(100.0, false), false), kNotComputed);
  for (double p : {-1.0, 1e35, std::nan("")}) EXPECT_EQ(water.getBubblePointTemperature(p, false), kNotComputed) << p;

  // A component whose vapour pressure is kept in C raises the lower bound to 273.15 K.
  const Contents ethanol = makeContents({{LIQUID1, kEthanolID, 1.0}}, 300.0);
  ASSERT_TRUE(ethanol.hasNonAbsoluteTemperatureUnits());
  const double belowFreezing = 0.5 * ethanol.getLiquidVaporPressure(273.15, false);
  EXPECT_EQ(ethanol.getBubblePointTemperature(belowFreezing, false), kNotComputed);
  EXPECT_NEAR(ethanol.getBubblePointTemperature(101325.0, false), 351.4, 0.3);

  const Contents benzene = makeContents({{LIQUID1, kBenzeneID, 1.0}}, 300.0);
  ASSERT_FALSE(benzene.hasNonAbsoluteTemperatureUnits());
  const double low = 0.5 * benzene.getLiquidVaporPressure(273.15, false);
  const double t = benzene.getBubblePointTemperature(low, false);
  EXPECT_LT(t, 273.15);
  EXPECT_NEAR(benzene.getLiquidVaporPressure(t, false), low, 1e-6);
}

TEST_F(ContentsBubbleDewTest, BubblePointAtTheContentsOwnTemperature) {
  const Contents mixture = makeContents({{LIQUID1, kBenzeneID, 0.5}, {LIQUID1, kTolueneID, 0.5}}, 350.0);
  EXPECT_EQ(mixture.getBubblePointTemperature(mixture.getLiquidVaporPressure(350.0, false), false), 350.0);
  // Nothing that boils, or no liquid at all: no vapour pressure, so no bubble point.
  const Contents heavy = makeContents({{LIQUID1, kNonVolatileID, 1.0}}, 320.0);
  EXPECT_EQ(heavy.getBubblePointTemperature(101325.0, false), kNotComputed);
  const Contents gas = makeContents({{VAPOR, kNitrogenID, 1.0}}, 320.0);
  EXPECT_EQ(gas.getBubblePointTemperature(101325.0, false), kNotComputed);
  EXPECT_EQ(Contents().getBubblePointTemperature(101325.0), kNotComputed);
}

// Newton's first step from 486.575 K on a curve as flat as that of liquid hydrogen lands
// below 0 K; the search keeps within its range and still finds the root.
TEST_F(ContentsBubbleDewTest, BubblePointSearchKeepsWithinItsRange) {
  struct Case {
    const char* name;
    std::vector<test::PhaseAmount> amounts;
    double pressure;
  };
  const std::vector<Case> cases{
      {"hydrogen and water", {{LIQUID1, kHydrogenID, 0.5}, {LIQUID1, kWaterID, 0.5}}, 1.5e7},
      {"ethane in toluene", {{LIQUID1, kEthaneID, 0.05}, {LIQUID1, kTolueneID, 0.95}}, 2e5},
      {"nitrogen in water", {{LIQUID1, kNitrogenID, 0.001}, {LIQUID1, kWaterID, 0.999}}, 3e4},
      {"water near its lower end", {{LIQUID1, kWaterID, 1.0}}, 5.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Contents contents = makeContents(c.amounts, 300.0);
    const double t = contents.getBubblePointTemperature(c.pressure, false);
    EXPECT_TRUE(std::isfinite(t));
    EXPECT_GE(t, 100.0);
    EXPECT_LE(t, 873.15);
    EXPECT_NEAR(contents.getLiquidVaporPressure(t, false), c.pressure, 1e-6 * c.pressure);
  }
}

TEST_F(ContentsBubbleDewTest, DewPoints) {
  const Contents mixture = makeContents({{VAPOR, kBenzeneID, 0.5}, {VAPOR, kTolueneID, 0.5}, {LIQUID1, kWaterID, 1.0}});
  EXPECT_NEAR(mixture.getDewPointTemperature(101325.0), 371.9, 0.1);

  // Nitrogen is above its critical temperature over the ethane dew point, so only ethane
  // condenses; the bracket must widen downward without reaching 0 K to find it.
  const Contents gas = makeContents({{VAPOR, kEthaneID, 0.5}, {VAPOR, kNitrogenID, 0.5}});
  EXPECT_NEAR(gas.getDewPointTemperature(101325.0), 184.5, 0.1);
}

// On the demo materials database: an equimolar benzene-toluene vapour at one atmosphere
// starts to condense at 371.9 K (98.8 C), where sum y / Psat = 1 / P.
TEST(ContentsDewPointOnDemoMaterialsTest, BenzeneTolueneAtOneAtmosphere) {
  test::TempDir dir;
  const std::string path = test::makeDatabase(dir.file("materials.db"), "materials", test::demoMaterialsSql());
  test::DatabaseComponents source(path);
  const Contents vapour = makeContents({{VAPOR, kBenzeneID, 0.5}, {VAPOR, kTolueneID, 0.5}}, 400.0);
  EXPECT_NEAR(vapour.getDewPointTemperature(101325.0), 371.9, 0.5);
}

TEST_F(ContentsBubbleDewTest, NoDewPointIsNotComputed) {
  const Contents nitrogen = makeContents({{VAPOR, kNitrogenID, 1.0}});
  EXPECT_EQ(nitrogen.getDewPointTemperature(101325.0), kNotComputed);
  const Contents liquid = makeContents({{LIQUID1, kWaterID, 1.0}});
  EXPECT_EQ(liquid.getDewPointTemperature(101325.0), kNotComputed);
  const Contents vapour = makeContents({{VAPOR, kWaterID, 1.0}});
  for (double p : {0.0, -1.0, 1e35}) EXPECT_EQ(vapour.getDewPointTemperature(p), kNotComputed) << p;
  EXPECT_NEAR(vapour.getDewPointTemperature(101325.0), 373.15, 0.1);
}

}  // namespace
}  // namespace bw
