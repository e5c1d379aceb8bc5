// The demo's milling and screening (step 2, first unit procedure), in process on the project
// the build made from db/demo: 100 kg of acetanilide charged into the bin BN-600, milled
// through ML-610 into the screen SN-620 in three size classes, and screened 5 % over to the
// store and the rest through to the blender BL-630; the step as written and scaled up by 2
// through the host, and the balance of its vessels in the process that runs it after step 1.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "app/DemoStepTest.h"
#include "equipment/BatchEquipmentUnit.h"
#include "foundation/MaterialHelpers.h"
#include "foundation/Stream.h"
#include "foundation/UnitsOfMeasure.h"
#include "recipe/Step.h"
#include "support/DbFiles.h"
#include "support/DemoProject.h"
#include "support/DemoStepUse.h"
#include "support/HostDoubles.h"

namespace bw {
namespace {

constexpr long kStep = 2;
constexpr long kChargeAcetanilide = 2101;
constexpr long kMill = 2102;
constexpr long kScreen = 2103;
constexpr long kAcetanilide = 11398;
constexpr double kBatchKg = 100.0;
constexpr double kAcetanilideDensity = 1219.0;  // kg/m3

double kgOf(const Stream* stream) { return stream ? stream->getTotalMoles() * stream->getMolecularWeight() : 0.0; }

class MillScreenDemoTest : public test::DemoStepTest {
 protected:
  MillScreenDemoTest() : DemoStepTest(kStep) {}

  // A reported figure of the step's run, in internal units.
  double reported(long operation, const std::string& result) const {
    const std::string results = demo.stepRunFile("MDB", kStep);
    const std::string where =
        " FROM OperationDetails WHERE OperationID = " + std::to_string(operation) + " AND Result = '" + result + "'";
    const double value = std::stod(test::queryText(results, "SELECT Value" + where));
    return convertUserToInternalUnits(test::queryText(results, "SELECT UOM" + where), value, 0.0, 0.0);
  }
};

TEST_P(MillScreenDemoTest, TheMillMovesTheBinsAcetanilideToTheScreenInItsClasses) {
  const double f = factor();
  const double tolerance = 1e-9 * kBatchKg * f;
  const auto [empty, charged] = test::demoUse(*step, "BN-600", kChargeAcetanilide);
  EXPECT_NEAR(test::demoKg(charged, SOLID, kAcetanilide), kBatchKg * f, tolerance);

  const auto [binBefore, binAfter] = test::demoUse(*step, "BN-600", kMill);
  EXPECT_NEAR(removeVaporPhase(binBefore).getMass(), kBatchKg * f, tolerance);
  EXPECT_NEAR(removeVaporPhase(binAfter).getMass(), 0.0, tolerance);
  const auto [screenBefore, screenAfter] = test::demoUse(*step, "SN-620", kMill);
  EXPECT_NEAR(removeVaporPhase(screenBefore).getMass(), 0.0, tolerance);
  EXPECT_NEAR(test::demoKg(screenAfter, SOLID, kAcetanilide), kBatchKg * f, tolerance);

  EXPECT_NEAR(kgOf(test::demoStream(*step, kMill, "Transfer stream from BN-600 to ML-610.")), kBatchKg * f, tolerance);
  const Stream* product = test::demoStream(*step, kMill, "Product stream from ML-610 to SN-620.");
  EXPECT_NEAR(kgOf(product), kBatchKg * f, tolerance);
  ASSERT_NE(product, nullptr);
  const Array<SizeDistributionElement> classes = product->getPhaseSizeDistribution(SOLID);
  ASSERT_EQ(classes.getCount(), 3);
  EXPECT_NEAR(classes[1].fraction, 0.5, 1e-12);
  EXPECT_NEAR(classes[2].upper, 400e-6, 1e-15);
  // 0.2 below 100 um, half of the 0.5 of 100-200 um more reach one half: 160 um.
  EXPECT_NEAR(reported(kMill, "Average Particle Size (dp50 value)"), 160e-6, 1e-12);
  const Operation* mill = step->findOperation(kMill);
  ASSERT_NE(mill, nullptr);
  EXPECT_NEAR(mill->getEndTime() - mill->getStartTime(), 1800.0, 1e-6);

  for (const auto& [id, n] : test::demoImbalance(*step, kMill, {"BN-600", "SN-620"}))
    EXPECT_NEAR(n, 0.0, 1e-9 * charged.getMoles()) << id;
}

TEST_P(MillScreenDemoTest, TheScreenSendsFivePercentToTheStoreAndTheRestToTheBlender) {
  const double f = factor();
  const double tolerance = 1e-9 * kBatchKg * f;
  EXPECT_NEAR(kgOf(test::demoStream(*step, kScreen, "Overflow stream from SN-620 to STORE.")), 5.0 * f, tolerance);
  EXPECT_NEAR(kgOf(test::demoStream(*step, kScreen, "Underflow stream from SN-620 to BL-630.")), 95.0 * f,
              tolerance);
  // The screen splits what the mill left in it, and its history shows it go.
  const auto [screenBefore, screenAfter] = test::demoUse(*step, "SN-620", kScreen);
  EXPECT_NEAR(removeVaporPhase(screenBefore).getMass(), kBatchKg * f, tolerance);
  EXPECT_NEAR(removeVaporPhase(screenAfter).getMass(), 0.0, tolerance);
  const auto [blenderBefore, blenderAfter] = test::demoUse(*step, "BL-630", kScreen);
  EXPECT_NEAR(removeVaporPhase(blenderBefore).getMass(), 0.0, tolerance);
  EXPECT_NEAR(test::demoKg(blenderAfter, SOLID, kAcetanilide), 95.0 * f, tolerance);
  const Operation* screen = step->findOperation(kScreen);
  ASSERT_NE(screen, nullptr);
  EXPECT_NEAR(screen->getEndTime() - screen->getStartTime(), 900.0, 1e-6);

  for (const auto& [id, n] : test::demoImbalance(*step, kScreen, {"SN-620", "BL-630"}))
    EXPECT_NEAR(n, 0.0, 1e-9 * screenBefore.getMoles()) << id;
}

// The bin, the screen and the blender hold their batch of solid acetanilide, twice the
// demo's after the scale-up, within their usable volume.
TEST_P(MillScreenDemoTest, TheVesselsHoldTheBatch) {
  const struct {
    const char* tag;
    double atLeast;  // m3 of the unscaled batch
  } vessels[] = {{"BN-600", kBatchKg / kAcetanilideDensity},
                 {"SN-620", kBatchKg / kAcetanilideDensity},
                 {"BL-630", 95.0 / kAcetanilideDensity}};
  for (const auto& v : vessels) {
    SCOPED_TRACE(v.tag);
    const BatchEquipmentUnit* u = test::demoUnit(*step, v.tag);
    ASSERT_NE(u, nullptr);
    const double most = u->getMaximumVolume(nullptr);
    EXPECT_GE(most, v.atLeast * factor() * (1.0 - 1e-9));
    EXPECT_LE(most, u->getUsableCapacity());
  }
}

INSTANTIATE_TEST_SUITE_P(AsWrittenAndScaledByTwo, MillScreenDemoTest, ::testing::Bool());

// In the process (step 2 after step 1) the rows of the bin, the screen and the blender
// balance their streams: the 100 kg come in by the charge, 5 kg leave for the store.
TEST(MillScreenDemoBalanceTest, TheVesselsCloseTheirBalanceInTheProcess) {
  test::DemoCopy demo;
  test::MessageCapture shown;
  test::runDemoHost(demo, {"simulate", "2", "then", "process", "1"});
  const std::string results = demo.projectDir() + "VNPROC_1.MDB";
  const test::ResultsVesselBalance vessels = test::resultsVesselBalance(results, "(2600, 2620, 2630)");
  EXPECT_GE(vessels.in, kBatchKg);
  EXPECT_GE(vessels.out, 5.0);
  EXPECT_NEAR(vessels.final - vessels.initial, vessels.in - vessels.out, 1e-9 * kBatchKg);
}

}  // namespace
}  // namespace bw
