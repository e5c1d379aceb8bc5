// The demo step's amidation on the demo materials database: its four materials against
// handbook values, and its reaction set run by stoichiometry.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/material/PureComponent.h"
#include "submodels/material/SubModelReactionStoichiometry.h"
#include "support/ContentsTestSupport.h"
#include "support/DbFiles.h"
#include "support/HostDoubles.h"
#include "support/MaterialTestData.h"
#include "support/ProjectFixture.h"
#include "support/ReactionDataFixtures.h"

namespace bw::test {
namespace {

constexpr long kAniline = 11395, kAceticAnhydride = 11365, kAcetanilide = 11398, kAceticAcid = 11360;

class AmidationTest : public ::testing::Test {
 protected:
  AmidationTest() {
    fixture.runSql(materials, demoMaterialsSql());
    fixture.connect();
  }
  ProjectFixture fixture;
  std::string materials = fixture.databasePath(dblayout::kMaterialsDatabase);
  DatabaseComponents source{materials};
};

// Normal boiling points and liquid densities at 25 C (CRC Handbook of Chemistry and Physics). The correlations' boiling points come from their vapour pressures.
TEST_F(AmidationTest, MaterialsAgainstHandbookValues) {
  MessageCapture messages;
  const struct {
    long id;
    const char* name;
    double boilingPoint;          // K
    double temperature, density;  // K, kg/m3
  } cases[] = {
      {kAniline, "Aniline", 457.3, 298.15, 1017.5},
      {kAceticAnhydride, "Acetic Anhydride", 412.7, 298.15, 1076.0},
      {kAceticAcid, "Acetic Acid", 391.1, 298.15, 1044.6},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const PureComponent component(c.id);
    EXPECT_EQ(component.getCommonName(), c.name);
    EXPECT_NEAR(component.getSaturationTemperature(101325.0), c.boilingPoint, 0.5);
    EXPECT_NEAR(component.getBoilingPoint(), c.boilingPoint, 0.5);
    EXPECT_NEAR(component.getDensityInPhase(LIQUID1, c.temperature, 101325.0) * component.getMolecularWeight(),
                c.density, 0.01 * c.density);
  }
  // Acetanilide boils at 304 C; its melt at the melting point (114.3 C) is lighter than the
  // crystal (1219 kg/m3) by the usual 10 to 20 %.
  const PureComponent acetanilide(kAcetanilide);
  EXPECT_EQ(acetanilide.getPHASE(), SOLID);
  EXPECT_NEAR(acetanilide.getSaturationTemperature(101325.0), 577.15, 0.5);
  EXPECT_NEAR(acetanilide.getVaporPressure(387.15), 133.3, 0.01 * 133.3) << "1 mmHg at 114 C";
  const double melt = acetanilide.getDensityInPhase(LIQUID1, 387.45, 101325.0) * acetanilide.getMolecularWeight();
  EXPECT_GT(melt, 0.80 * 1219.0);
  EXPECT_LT(melt, 0.90 * 1219.0);
  EXPECT_NEAR(acetanilide.getDensityInPhase(SOLID, 298.15, 101325.0) * acetanilide.getMolecularWeight(), 1219.0,
              1e-9);
  EXPECT_TRUE(messages.messages().empty()) << messages.messages().front();
}

// What the demo's vapours carry: heats of vaporization at the normal boiling point (CRC
// Handbook), the same near room temperature as the slope of each vapour-pressure line
// (Clausius-Clapeyron, the vapour ideal there), and ideal-gas heat capacities at 298.15 K
// (NIST Chemistry WebBook), none of them read from the liquid's data.
TEST_F(AmidationTest, TheVapoursHaveTheirOwnLatentHeatAndHeatCapacity) {
  MessageCapture messages;
  const struct {
    long id;
    const char* name;
    double boilingPoint;  // K
    double atBoiling;     // J/mol
    bool idealVapour;     // acetic acid's vapour is mostly dimer
    double gasCp;         // J/(mol K) at 298.15 K; 0: not compared
  } cases[] = {
      {kAniline, "Aniline", 457.15, 42440.0, true, 107.9},
      {kAceticAnhydride, "Acetic Anhydride", 412.65, 38200.0, true, 99.5},
      {kAceticAcid, "Acetic Acid", 391.05, 23700.0, false, 63.4},
      {kAcetanilide, "Acetanilide", 577.15, 0.0, true, 0.0},
  };
  constexpr double kPerMole = 1e-3;  // J/kmol to J/mol
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const PureComponent component(c.id);
    const double atBoiling = component.getHeatOfVaporization(c.boilingPoint) * kPerMole;
    if (c.atBoiling > 0.0) {
      EXPECT_NEAR(atBoiling, c.atBoiling, 0.03 * c.atBoiling);
    }
    // Trouton: about 88 J/(mol K), more for liquids that hydrogen-bond.
    if (c.idealVapour) {
      EXPECT_GT(atBoiling / c.boilingPoint, 80.0);
      EXPECT_LT(atBoiling / c.boilingPoint, 110.0);
    }
    const double t = c.id == kAcetanilide ? 463.4 : 298.15;
    const double dT = 0.5;
    const double slope = kGasConstant * kPerMole * t * t *
                         (std::log(component.getVaporPressure(t + dT)) - std::log(component.getVaporPressure(t - dT))) /
                         (2.0 * dT);
    if (c.idealVapour) {
      EXPECT_NEAR(component.getHeatOfVaporization(t) * kPerMole, slope, 0.05 * slope);
    }
    if (c.gasCp > 0.0) {
      const double gasCp = component.getHeatCapacityInPhase(VAPOR, 298.15) * kPerMole;
      EXPECT_NEAR(gasCp, c.gasCp, 0.02 * c.gasCp);
      EXPECT_LT(gasCp, 0.7 * component.getHeatCapacityInPhase(LIQUID1, 298.15) * kPerMole);
    }
  }
  EXPECT_TRUE(messages.messages().empty()) << messages.messages().front();
}

// 1 kmol of aniline in 1.2 kmol of acetic anhydride: 99 % of the aniline reacts, 1:1:1:1.
TEST_F(AmidationTest, TheDemoReactionSetAcetylatesAniline) {
  const Array<Reaction> reactions = readReactionSet(1);
  ASSERT_EQ(reactions.getCount(), 1);
  EXPECT_EQ(reactions[0].getKeyComponent().getComponentID(), kAniline);
  SubModelReactionStoichiometry model;
  model.setReactions(reactions);
  const Contents charge = makeContents({{LIQUID1, kAniline, 1.0}, {LIQUID1, kAceticAnhydride, 1.2}}, 333.15);
  model.setContents(charge);
  model.run();
  const Contents& reacted = (*model.getContentsStates())[1];
  EXPECT_NEAR(reacted.getMass(), charge.getMass(), 1e-12 * charge.getMass());
  expectBalance(componentTotals(reacted),
                {{kAniline, 0.01}, {kAceticAnhydride, 0.21}, {kAcetanilide, 0.99}, {kAceticAcid, 0.99}}, 1e-12);
  EXPECT_NEAR(model.getHeatOfReaction(), -1.006e8 * 0.99, 1.0) << "J, exothermic as stored";
}

}  // namespace
}  // namespace bw::test
