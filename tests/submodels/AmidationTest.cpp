// The demo step's amidation on the demo materials database: its four materials against
// handbook values, and its reaction set run by stoichiometry.

#include <gtest/gtest.h>

#include <string>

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
