// The demo's fines drying (step 4, operation 4202) on the project the build made from
// db/demo: CF-420's cake of 6.25 kg (5 kg acetanilide, toluene and water at 20 %) runs
// through the continuous dryer DY-470 at 353.15 K, below acetanilide's melting point, down
// to 0.5 % moisture into DR-421; the liquid driven off condenses in CD-471 at 278.15 K on
// the brine into V-472. The step as written and scaled up by 2 (the charge doubles, the
// rates stay).
#include <gtest/gtest.h>

#include <string>

#include "app/DemoStepTest.h"
#include "foundation/Contents.h"
#include "foundation/MaterialHelpers.h"
#include "foundation/Stream.h"
#include "platform/material/PropertyFunctions.h"
#include "recipe/Step.h"
#include "support/DbFiles.h"
#include "support/DemoStepUse.h"

namespace bw {
namespace {

constexpr long kFinesStep = 4;
constexpr long kFilterFinesOp = 4201;
constexpr long kDryFinesOp = 4202;
constexpr long kFinesWater = 11450;
constexpr long kFinesToluene = 11530;
constexpr long kFinesAcetanilide = 11398;
constexpr double kDryingTemperature = 353.15;  // K
constexpr double kDriedSurgeVolume = 0.005;    // m3, DY-470's

double finesKg(const Stream& s) { return s.getTotalMoles() * s.getMolecularWeight(); }
double finesKgOf(const Stream& s, long id) {
  const PureComponent c(id);
  double kmol = 0.0;
  for (PHASE p : {VAPOR, LIQUID1, LIQUID2, SOLID})
    kmol += s.getTotalMoles() * s.getPhaseFraction(p) * s.getMoleFractionInPhase(p, c);
  return kmol * c.getMolecularWeight();
}

class DryFinesDemoTest : public test::DemoStepTest {
 protected:
  DryFinesDemoTest() : DemoStepTest(kFinesStep) {}
  double number(const std::string& sql) const { return std::stod(test::queryText(demo.stepRunFile("MDB", kFinesStep), sql)); }
  // The cake CF-420 passes on, the dryer's feed.
  const Stream* dryerFeed() const { return test::demoStream(*step, kFilterFinesOp, "Cake From CF-420 To DY-470"); }
  const Stream* dryerExhaust() const {
    return test::demoStream(*step, kDryFinesOp, "Exhaust stream from the Dryer DY-470 To CD-471");
  }
};

// The cake CF-420 passes on is the dryer's feed; the dried fines keep 0.5 % of their mass
// in liquid, and the rest of the liquid leaves as vapour, both one residence time later.
TEST_P(DryFinesDemoTest, TheDryerDriesTheCakeToHalfAPercentIntoDr421) {
  const double f = factor();
  const double tol = 1e-9 * 6.25 * f;
  const Stream* feed = dryerFeed();
  const Stream* cake = test::demoStream(*step, kDryFinesOp, "Cake stream from the Dryer DY-470 To DR-421");
  const Stream* exhaust = dryerExhaust();
  ASSERT_TRUE(feed && cake && exhaust);
  EXPECT_NEAR(finesKg(*feed), 6.25 * f, tol);
  EXPECT_NEAR(finesKgOf(*feed, kFinesAcetanilide), 5.0 * f, tol);
  EXPECT_NEAR(finesKgOf(*feed, kFinesToluene), 1.136 * f, 1e-3 * f);
  EXPECT_NEAR(finesKgOf(*feed, kFinesWater), 0.114 * f, 1e-3 * f);

  EXPECT_NEAR(finesKg(*cake), 5.0 / 0.995 * f, tol);
  EXPECT_NEAR(finesKg(*cake), 5.0251 * f, 1e-4 * f);
  EXPECT_NEAR(finesKgOf(*cake, kFinesAcetanilide), 5.0 * f, tol);
  EXPECT_NEAR(finesKg(*exhaust), 1.2249 * f, 1e-4 * f);
  EXPECT_NEAR(finesKg(*cake) + finesKg(*exhaust), finesKg(*feed), tol);
  EXPECT_NEAR(exhaust->getPhaseFraction(VAPOR), 1.0, 1e-12);
  for (const Stream* product : {cake, exhaust}) {
    EXPECT_NEAR(product->getTemperature(), kDryingTemperature, 1e-9);
    const double tau = kDriedSurgeVolume / feed->getVolumeFlowRate();
    EXPECT_NEAR(product->getStartTime(), feed->getStartTime() + tau, 1e-6 * f);
    EXPECT_NEAR(product->getEndTime(), feed->getEndTime() + tau, 1e-6 * f);
  }
  const auto [before, after] = test::demoUse(*step, "DR-421", kDryFinesOp);
  EXPECT_NEAR(after.getNonVaporMass() - before.getNonVaporMass(), finesKg(*cake), tol);
}

// CD-471 condenses the whole exhaust at 278.15 K into V-472 on the brine, and the dryer's
// duty is the dryer balance of its own streams: the feed warmed to the drying temperature
// and the liquid driven off evaporated there.
TEST_P(DryFinesDemoTest, TheExhaustCondensesIntoV472AndTheDutyIsTheDryerBalance) {
  const double f = factor();
  const double tol = 1e-9 * 6.25 * f;
  const Stream* feed = dryerFeed();
  const Stream* exhaust = dryerExhaust();
  const Stream* condensate = test::demoStream(*step, kDryFinesOp, "Condensed liquid stream from CD-471 to V-472.");
  ASSERT_TRUE(feed && exhaust && condensate);
  EXPECT_NEAR(finesKg(*condensate), finesKg(*exhaust), tol);
  EXPECT_NEAR(condensate->getTemperature(), 278.15, 1e-9);
  const auto [before, after] = test::demoUse(*step, "V-472", kDryFinesOp);
  EXPECT_NEAR(after.getNonVaporMass() - before.getNonVaporMass(), finesKg(*condensate), tol);
  for (const auto& [id, n] : test::demoImbalance(*step, kDryFinesOp, {"DR-421", "V-472"}))
    EXPECT_NEAR(n, 0.0, 1e-9 * f) << id;

  const double fedAt = feed->getTemperature();
  Material driven = *exhaust;
  driven.setTemperature(kDryingTemperature);
  const double expected =
      feed->getTotalMoles() * (kDryingTemperature - fedAt) *
          getAveragedProperty(*feed, "HeatCapacity", fedAt, kDryingTemperature) +
      exhaust->getTotalMoles() * driven.getHeatOfVaporization();
  ASSERT_GT(expected, 0.0);
  const double duty = number("SELECT Value FROM OperationDetails WHERE OperationID = 4202 AND Result = 'Heat Duty'");
  EXPECT_NEAR(duty, expected, 1e-9 * expected);
  EXPECT_EQ(test::queryLong(demo.stepRunFile("MDB", kFinesStep),
                            "SELECT COUNT(*) FROM UtilitySummary WHERE OperationID = 4202 AND UtilityName = 'Brine' "
                            "AND HeatDuty < 0"),
            1);
}

INSTANTIATE_TEST_SUITE_P(AsWrittenAndScaledByTwo, DryFinesDemoTest, ::testing::Bool());

}  // namespace
}  // namespace bw
