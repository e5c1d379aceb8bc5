/*
 * Checks how a material's components share themselves between liquid and vapour, and the vapour
 * pressure this rests on. setCondition is the call that stores a temperature and pressure and
 * moves moles to match; the plain setters store the value and move nothing. The flash tests
 * compare the result with bubble and dew points worked out separately, and with the total moles
 * before and after. Solids and components without a vapour pressure must stay where they are.
 */
#include <gtest/gtest.h>

#include "platform/material/Material.h"
#include "support/HostDoubles.h"
#include "support/MaterialTestData.h"

namespace bw {
namespace {

using test::kBenzeneID;
using test::kNitrogenID;
using test::kSodiumChlorideID;
using test::kTolueneID;
using test::kWaterID;

class MaterialEquilibriumTest : public ::testing::Test {
 protected:
  test::ComponentLibrary library{true};
  const PureComponent water{kWaterID}, benzene{kBenzeneID}, toluene{kTolueneID};
};

// Used to show that a flash only moves moles and neither makes nor loses them.
double totalMoles(const Material& m) {
  double total = 0.0;
  for (PHASE p : kAllPhases) total += m.getPhase(p)->getMixture()->getTotalMoles();
  return total;
}

// Bisection for a temperature where f changes sign.
template <typename F>
double solveTemperature(F f, double lo, double hi) {
  // lo moves up while f has the same sign at lo and mid, so the crossing stays between the two. It
  // works for a rising f, as for the bubble point, and for a falling one, as for the dew point. If
  // f does not change sign in the range, the result runs to hi without any warning.
  for (int i = 0; i < 100; ++i) {
    const double mid = 0.5 * (lo + hi);
    ((f(lo) < 0) == (f(mid) < 0) ? lo : hi) = mid;
  }
  return 0.5 * (lo + hi);
}

TEST_F(MaterialEquilibriumTest, BubbleAndDewPointsOfBenzeneToluene) {
  Material liquid;
  liquid.addPureComponentToPhaseInMaterial(LIQUID1, benzene, 0.5);
  liquid.addPureComponentToPhaseInMaterial(LIQUID1, toluene, 0.5);
  // At the bubble point the vapour pressure of the liquid equals the total pressure.
  const double bubble =
      solveTemperature([&](double t) { return liquid.getLiquidVaporPressure(t, false) - 101325.0; }, 330.0, 400.0);
  EXPECT_NEAR(bubble, 365.3, 0.5);
  // At the dew point the liquid fractions y * P / Psat add up to 1; divided by P that gives the
  // expression below. It falls as the temperature rises.
  const double dew = solveTemperature(
      [&](double t) { return 0.5 / benzene.getVaporPressure(t) + 0.5 / toluene.getVaporPressure(t) - 1.0 / 101325.0; },
      330.0, 400.0);
  EXPECT_NEAR(dew, 371.9, 0.5);
}

TEST_F(MaterialEquilibriumTest, ActivityCoefficientsRaiseTheEmissionVapourPressure) {
  Material liquid;
  liquid.addPureComponentToPhaseInMaterial(LIQUID1, benzene, 0.3);
  // Benzene is put in both liquid phases on purpose. They are pooled: 0.3 + 0.1 = 0.4 of a total
  // of 1.0, beside 0.6 of toluene.
  liquid.addPureComponentToPhaseInMaterial(LIQUID2, benzene, 0.1);
  liquid.addPureComponentToPhaseInMaterial(LIQUID1, toluene, 0.6);
  const double t = 350.0;
  // Without any coefficient set the two answers agree, so the unset mark of 1e35 is not used as a
  // factor.
  EXPECT_DOUBLE_EQ(liquid.getLiquidVaporPressure(t, true), liquid.getLiquidVaporPressure(t, false));
  EXPECT_DOUBLE_EQ(liquid.getLiquidVaporPressure(t, false),
                   0.4 * benzene.getVaporPressure(t) + 0.6 * toluene.getVaporPressure(t));
  liquid.setActivityCoefficient(benzene, 2.0);
  // A coefficient of 2 doubles benzene's share, so the difference is that share once more: (2 - 1)
  // * 0.4 times its vapour pressure.
  EXPECT_NEAR(liquid.getLiquidVaporPressure(t, true) - liquid.getLiquidVaporPressure(t, false),
              0.4 * benzene.getVaporPressure(t), 1e-9);
  // The LIQUID2 coefficients are not used.
  liquid.setActivityCoefficient(LIQUID2, toluene, 5.0);
  EXPECT_NEAR(liquid.getLiquidVaporPressure(t, true) - liquid.getLiquidVaporPressure(t, false),
              0.4 * benzene.getVaporPressure(t), 1e-9);

  Material gas;
  gas.addPureComponentToPhaseInMaterial(VAPOR, benzene, 1.0);
  EXPECT_EQ(gas.getLiquidVaporPressure(t, true), 0.0);
}

// A temperature and pressure with the one phase that all the water must end in.
struct SplitCase {
  const char* name;
  double t, p;
  PHASE phase;
};

TEST_F(MaterialEquilibriumTest, WaterSplitsByItsSaturationTemperature) {
  const SplitCase cases[] = {
      {"ambient liquid", 298.15, 101325.0, LIQUID1},
      {"superheated steam", 423.15, 3e5, VAPOR},
      {"saturated steam", 406.67, 3e5, VAPOR},  // steam-table saturation at 3 bar
      {"subcooled", 400.0, 3e5, LIQUID1},
  };
  for (const SplitCase& c : cases) {
    // Starting once from each phase shows that the split depends on the new condition and not on
    // where the water was before.
    for (PHASE start : {LIQUID1, VAPOR}) {
      SCOPED_TRACE(std::string(c.name) + (start == VAPOR ? " from vapour" : " from liquid"));
      Material m;
      m.addPureComponentToPhaseInMaterial(start, water, 1.0);
      m.setCondition(c.t, c.p);
      EXPECT_EQ(m.getTemperature(), c.t);
      EXPECT_EQ(m.getPressure(), c.p);
      EXPECT_EQ(m.getPhaseFraction(c.phase), 1.0);
    }
  }
}

TEST_F(MaterialEquilibriumTest, BenzeneTolueneFlashAndSolidsStayPut) {
  // The fluids hold 0.4 kmol each of benzene and toluene, the equimolar mixture of the bubble and
  // dew point test, so 368.15 K falls in its two-phase range. With the salt the total is 1.05
  // kmol.
  Material m;
  m.addPureComponentToPhaseInMaterial(LIQUID1, benzene, 0.3);
  m.addPureComponentToPhaseInMaterial(LIQUID2, benzene, 0.1);
  m.addPureComponentToPhaseInMaterial(LIQUID1, toluene, 0.2);
  m.addPureComponentToPhaseInMaterial(VAPOR, toluene, 0.2);
  m.addPureComponentToPhaseInMaterial(SOLID, PureComponent(kSodiumChlorideID), 0.25);
  const double before = totalMoles(m);
  const double l1ShareBefore =
      m.getPhaseFraction(LIQUID1) / (m.getPhaseFraction(LIQUID1) + m.getPhaseFraction(LIQUID2));
  m.setCondition(368.15, 101325.0);

  // The salt counts in the phase fractions, so it is divided out before comparing with the 0.43
  // expected of the fluids alone.
  const double fluid = 1.0 - m.getPhaseFraction(SOLID);
  EXPECT_NEAR(m.getPhaseFraction(VAPOR) / fluid, 0.43, 0.02);
  // The expected 0.405 describes the liquid as a whole, so both liquid phases are gathered into
  // one. In the loop getMoles gets an int, which is a position; given a long id it looks up the
  // component.
  Material liquidOnly;
  for (PHASE p : {LIQUID1, LIQUID2})
    for (int i = 0; i < m.getPhase(p)->getMixture()->getNumPureComponent(); ++i)
      liquidOnly.addPureComponentToPhaseInMaterial(LIQUID1, m.getPhase(p)->getMixture()->getComponent(i),
                                                   m.getPhase(p)->getMixture()->getMoles(i));
  EXPECT_NEAR(liquidOnly.getMoleFraction(benzene), 0.405, 0.005);
  EXPECT_NEAR(m.getMoleFractionInPhase(VAPOR, benzene), 0.627, 0.005);
  // The liquid that remains is divided between LIQUID1 and LIQUID2 as before: 0.5 to 0.1, a share
  // of 5/6 for LIQUID1.
  EXPECT_NEAR(m.getPhaseFraction(LIQUID1) / (m.getPhaseFraction(LIQUID1) + m.getPhaseFraction(LIQUID2)), l1ShareBefore,
              1e-12);
  EXPECT_NEAR(totalMoles(m), before, 1e-12);
  EXPECT_DOUBLE_EQ(m.getPhase(SOLID)->getMixture()->getMoles(kSodiumChlorideID), 0.25);
}

TEST_F(MaterialEquilibriumTest, SupercriticalGoesToVapourAndNonVolatileStaysLiquid) {
  test::MessageCapture capture;  // sodium chloride has no vapour pressure
  Material m;
  m.addPureComponentToPhaseInMaterial(LIQUID1, water, 1.0);
  m.addPureComponentToPhaseInMaterial(LIQUID1, PureComponent(kNitrogenID), 0.1);
  m.addPureComponentToPhaseInMaterial(LIQUID1, PureComponent(kSodiumChlorideID), 0.05);
  m.setCondition(300.0, 101325.0);
  // At 300 K nitrogen is far above its critical temperature, so all of it leaves the liquid.
  EXPECT_NEAR(m.getPhase(VAPOR)->getMixture()->getMoles(kNitrogenID), 0.1, 1e-12);
  EXPECT_DOUBLE_EQ(m.getPhase(LIQUID1)->getMixture()->getMoles(kSodiumChlorideID), 0.05);
  EXPECT_GT(m.getPhase(LIQUID1)->getMixture()->getMoles(kWaterID), 0.9);
  // Water in the nitrogen: a little evaporates (Raoult).
  EXPECT_GT(m.getPhase(VAPOR)->getMixture()->getMoles(kWaterID), 0.0);
  EXPECT_NEAR(totalMoles(m), 1.15, 1e-12);
}

TEST_F(MaterialEquilibriumTest, TemperatureAndPressureSettersNeverMoveMaterial) {
  Material m;
  m.addPureComponentToPhaseInMaterial(LIQUID1, water, 1.0);
  // At 500 K and 1000 Pa water would be steam, yet it stays in LIQUID1 because setCondition was
  // not called.
  m.setTemperature(500.0);
  m.setPressure(1000.0);
  EXPECT_EQ(m.getPhaseFraction(LIQUID1), 1.0);
}

}  // namespace
}  // namespace bw
