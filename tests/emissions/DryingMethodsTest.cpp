// Drying a wet cake and stating the emitted amounts: emissions from a mass balance.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "emissions/AirEmissionModel.h"
#include "support/ContentsTestSupport.h"
#include "support/EmissionEventHarness.h"

namespace bw {
namespace {

using test::EmissionFixture;
using test::kConstantSolventID;
using test::PhaseAmount;

constexpr double kSaltMW = 58.44277;

double vaporOf(const Contents& emission, long id) {
  return emission.getComponentMolesInPhase(VAPOR, PureComponent(id));
}

Contents state(std::vector<PhaseAmount> amounts, double t) {
  Contents contents = test::makeContents(amounts, 300.0);
  contents.setTime(t);
  return contents;
}

class DryingMethods : public ::testing::Test {
 protected:
  AirEmissionModel run(int code, const Contents& wet, const Contents& dry, double factor = 1e35) {
    AirEmissionRecord r = test::EmissionEventHarness::record(code, 101);
    r.factor = factor;
    return event.run(r, event.use(101, wet, dry));
  }
  test::EmissionEventHarness event;
};

// The air-drying equation of 40 CFR 63.1257(d)(2)(i)(G) and 63.11950(g): the liquid lost is
// B [PS1/(100 - PS1) - PS2/(100 - PS2)], B the dry solid, PS the percent liquid of the wet
// cake. 10 kg of solid with 2.5 kg of liquid (20 %) dried to 0.5 kg (4.7619 %) lose
// 10 (0.25 - 0.05) = 2 kg; a liquid of 78 kg/kmol: 0.025641 kmol.
TEST_F(DryingMethods, TheCakeLosesTwoKilogramsOfLiquid) {
  const Contents wet = state({{SOLID, test::kSodiumChlorideID, 10.0 / kSaltMW}, {LIQUID1, kConstantSolventID, 2.5 / 78}},
                             0.0);
  const Contents dry = state({{SOLID, test::kSodiumChlorideID, 10.0 / kSaltMW}, {LIQUID1, kConstantSolventID, 0.5 / 78}},
                             600.0);
  const struct {
    int code;
    const char* name;
    double factor;
    double amount;
  } cases[] = {{7, "1978 CTG Drying Wet Solids", 1e35, 2.0 / 78},
               {14, "1994 ACT Drying Wet Solids", 1e35, 2.0 / 78},
               {22, "1996 AT Drying Wet Solids", 1.5, 3.0 / 78},
               {39, "MACT Air Drying", 1e35, 2.0 / 78}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    const AirEmissionModel model = run(c.code, wet, dry, c.factor);
    EXPECT_EQ(model.getModelName(), c.name);
    EXPECT_NEAR(vaporOf(model.getUncontrolledEmission(), kConstantSolventID), c.amount, 1e-9);
    EXPECT_NEAR(model.getLod(), 4.7619, 5e-5);
    EXPECT_NEAR(model.getWeightOfSolidAfterDry(), 10.0, 1e-9);
    ASSERT_EQ(model.getComponents().getCount(), 1);  // the salt is no liquid
    EXPECT_EQ(model.getComponents()[0].getComponentID(), kConstantSolventID);
    EXPECT_EQ(model.getMessageIds().contains(10000639), c.code == 39);
    EXPECT_EQ(model.getMessageIds().contains(10000476), c.code == 39);
  }
  // These methods write only their message list.
  EXPECT_EQ(event.fixture.diagnosticsText().find("Compound"), std::string::npos);
}

// Water 1.0 kg and toluene 1.5 kg (with 0.1 kg of salt dissolved, which is no liquid): a =
// 0.77322 and 0.22678 by moles, Mw = 34.82 kg/kmol; 2 kg of it are 0.044407 kmol of water
// and 0.013024 kmol of toluene. Dried to 0.8 kg of liquid (X2 = 0.8/10.8) the cake loses
// 10 (0.25 - 0.08) = 1.7 kg, in the wet cake's composition.
TEST_F(DryingMethods, AMixedLiquidLeavesWithItsComposition) {
  const double salt = 10.0 / kSaltMW;
  const Contents wet = state({{SOLID, test::kSodiumChlorideID, salt},
                              {LIQUID1, test::kWaterID, 1.0 / 18.01528},
                              {LIQUID1, test::kTolueneID, 1.5 / 92.13842},
                              {LIQUID1, test::kSodiumChlorideID, 0.1 / kSaltMW}},
                             0.0);
  const Contents dry = state({{SOLID, test::kSodiumChlorideID, salt},
                              {LIQUID1, test::kWaterID, 0.2 / 18.01528},
                              {LIQUID1, test::kTolueneID, 0.6 / 92.13842},
                              {LIQUID1, test::kSodiumChlorideID, 0.1 / kSaltMW}},
                             600.0);
  const AirEmissionModel model = run(14, wet, dry);
  const Contents emission = model.getUncontrolledEmission();
  const double lost = 10.0 * (0.25 - 0.8 / 10.0);  // X2 = 0.8 / 10.8
  EXPECT_NEAR(vaporOf(emission, test::kWaterID), 0.044407 * lost / 2.0, 1e-6);
  EXPECT_NEAR(vaporOf(emission, test::kTolueneID), 0.013024 * lost / 2.0, 1e-6);
  EXPECT_EQ(vaporOf(emission, test::kSodiumChlorideID), 0.0);
  EXPECT_NEAR(emission.getMass(), lost, 1e-9);
  // The components are the wet cake's liquid (not the final liquid with its salt), and the
  // fractions are its own.
  ASSERT_EQ(model.getComponents().getCount(), 2);
  ASSERT_EQ(model.getLiquidMoleFractions().getCount(), 2);
  EXPECT_NEAR(model.getLiquidMoleFractions()[0], 0.773224, 1e-6);
  EXPECT_NEAR(model.getLiquidMoleFractions()[1], 0.226776, 1e-6);
}

// Toluene in both liquids of the cake is one liquid component, with its whole share.
TEST_F(DryingMethods, AComponentInBothLiquidsIsListedOnce) {
  const double salt = 10.0 / kSaltMW;
  const Contents wet = state({{SOLID, test::kSodiumChlorideID, salt},
                              {LIQUID1, test::kWaterID, 1.0 / 18.01528},
                              {LIQUID1, test::kTolueneID, 0.5 / 92.13842},
                              {LIQUID2, test::kTolueneID, 1.0 / 92.13842}},
                             0.0);
  const Contents dry = state({{SOLID, test::kSodiumChlorideID, salt}, {LIQUID1, test::kWaterID, 0.5 / 18.01528}},
                             600.0);
  AirEmissionModel model = run(7, wet, dry);
  ASSERT_EQ(model.getComponents().getCount(), 2);
  EXPECT_NEAR(model.getLiquidMoleFractions()[1], 0.226776, 1e-6);
  EXPECT_NEAR(vaporOf(model.getUncontrolledEmission(), test::kTolueneID), 0.013024, 1e-6);
  // The mass-balance cap then keeps each component once.
  model.applyMassBalanceLimit();
  EXPECT_NEAR(vaporOf(model.getUncontrolledEmission(), test::kTolueneID), 0.013024, 1e-6);
  EXPECT_NEAR(model.getUncontrolledEmission().getMass(), 2.0, 1e-9);
}

TEST_F(DryingMethods, WithoutSolidNothingIsDried) {
  const AirEmissionModel model = run(7, state({{LIQUID1, kConstantSolventID, 1.0}}, 0.0),
                                     state({{LIQUID1, kConstantSolventID, 0.5}}, 600.0));
  EXPECT_EQ(model.getUncontrolledEmission().getMoles(), 0.0);
  EXPECT_NEAR(model.getLod(), 100.0, 1e-9);
}

// Behind the default vent condenser (283.15 K) the emitted vapour is flashed: the pure
// solvent condenses, unless the nitrogen that left the vessel's vapour space carries it out
// saturated, 0.1 x 3000 / (101325 - 3000) kmol.
TEST_F(DryingMethods, GasLeavingTheVesselCarriesVapourThroughTheCondenser) {
  event.setDefaults(EmissionFixture::switchSql(212, "Yes") + test::defaultsSql({{213, 283.15, "K"}}));
  const double salt = 10.0 / kSaltMW;
  for (const double nitrogen : {0.0, 0.1}) {
    SCOPED_TRACE(nitrogen);
    std::vector<PhaseAmount> wet{{SOLID, test::kSodiumChlorideID, salt}, {LIQUID1, kConstantSolventID, 2.5 / 78}};
    if (nitrogen > 0.0) wet.push_back({VAPOR, test::kNitrogenID, nitrogen});
    const AirEmissionModel model =
        run(7, state(wet, 0.0),
            state({{SOLID, test::kSodiumChlorideID, salt}, {LIQUID1, kConstantSolventID, 0.5 / 78}}, 600.0));
    ASSERT_TRUE(model.usesDefaultVentCondenser());
    EXPECT_NEAR(vaporOf(model.getControlledEmission(), kConstantSolventID), nitrogen * 3000.0 / 98325.0, 1e-8);
    EXPECT_EQ(vaporOf(model.getControlledEmission(), test::kNitrogenID), 0.0);
  }
}

// The record states amounts (kmol) and rates (kmol/s over the event's 600 s); a gas's amount
// counts as non-condensable whatever its sign, and only positive amounts are emitted.
TEST_F(DryingMethods, TheClosureEmitsTheStatedAmounts) {
  AirEmissionRecord r = test::EmissionEventHarness::record(24, 101);
  r.closureIn.add({PureComponent(test::kSolventID), 0.2});
  r.closureIn.add({PureComponent(test::kNitrogenID), 0.5});
  r.closureIn.add({PureComponent(test::kOxygenID), -0.1});
  r.closureIn.add({PureComponent(test::kNitrogenID), 1e35});  // not given: states nothing
  r.closureOut.add({PureComponent(test::kSolventID), 1e-3});
  r.closureOut.add({PureComponent(test::kNitrogenID), 1e-4});
  const Contents liquid = EmissionFixture::liquid(1.0, 0.0, 300.0, 0.0);
  const AirEmissionModel model = event.run(r, event.use(101, liquid, EmissionFixture::liquid(1.0, 0.0, 300.0, 600.0)));
  const Contents emission = model.getUncontrolledEmission();
  EXPECT_EQ(model.getModelName(), "Mass Balance Closure");
  EXPECT_NEAR(vaporOf(emission, test::kSolventID), 0.2 + 0.6, 1e-12);
  EXPECT_NEAR(vaporOf(emission, test::kNitrogenID), 0.5 + 0.06, 1e-12);
  EXPECT_EQ(vaporOf(emission, test::kOxygenID), 0.0);
  EXPECT_NEAR(model.getNonCondensableMoles(), 0.5 - 0.1 + 0.06, 1e-12);
  EXPECT_EQ(model.getControlledEmission().getMoles(), 0.0);

  // Behind the condenser at 283.15 K (1673.7 Pa) the nitrogen leaves with the solvent it
  // holds saturated; the rest of the solvent condenses.
  event.setDefaults(EmissionFixture::switchSql(212, "Yes") + test::defaultsSql({{213, 283.15, "K"}}));
  const AirEmissionModel condensed = event.run(r, event.use(101, liquid, EmissionFixture::liquid(1.0, 0.0, 300.0, 600.0)));
  const Contents after = condensed.getControlledEmission();
  EXPECT_NEAR(vaporOf(after, test::kNitrogenID), 0.56, 1e-9);
  const double saturated = std::exp(23.53632 - 4562.545 / 283.15);
  EXPECT_NEAR(vaporOf(after, test::kSolventID), 0.56 * saturated / (101325.0 - saturated), 1e-6);
}

}  // namespace
}  // namespace bw
