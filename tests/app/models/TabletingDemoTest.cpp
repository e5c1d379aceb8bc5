// The demo's tableting (step 2), in process on the project the build made from db/demo: the
// screened acetanilide blended with mannitol and sucrose in BL-630, granulated with water in
// the high-shear granulator GR-640, the wet granules dried with heated air in the fluid-bed
// dryer FB-650, pressed on the tablet press TP-660 into the coating pan CP-670, the titanium
// dioxide suspension made up in T-675, and the pan coating the tablets from it in two spray
// stages while air heated by steam carries the water away; the step as written and scaled up
// by 2 through the host, its balance in the step's own report and in the process that runs
// it after step 1.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "Host.h"
#include "entry/EngineEntry.h"
#include "equipment/BatchEquipmentUnit.h"
#include "foundation/MaterialHelpers.h"
#include "foundation/Stream.h"
#include "recipe/Step.h"
#include "support/ContentsTestSupport.h"
#include "app/DemoStepTest.h"
#include "support/DbFiles.h"
#include "support/RunStepFixture.h"
#include "support/DemoProject.h"
#include "support/DemoStepUse.h"
#include "support/HostDoubles.h"

namespace bw {
namespace {

constexpr long kTabletingStep = 2;
constexpr long kBlend = 2201;
constexpr long kGranulate = 2202;
constexpr long kPress = 2401;
constexpr long kChargeSuspension = 2502;
constexpr long kCoat = 2503;
constexpr long kCores = 11398;
constexpr long kPigment = 11660;
constexpr long kSprayWater = 11450;
constexpr long kMannitol = 11640;
constexpr long kSucrose = 11650;
// The screen passes 95 of the 100 kg milled; the blender adds 40 kg of mannitol and 5 kg of
// sucrose, the granulator 28 kg of water.
constexpr double kCoresKg = 95.0;
constexpr double kBlendKg = kCoresKg + 40.0 + 5.0;
constexpr double kBinderKg = 28.0;
// FB-650 leaves the granules at 1 % moisture; the press keeps 99 % of the tablets it makes.
constexpr double kGranulesKg = kBlendKg + kBlendKg / 99.0;
constexpr double kTabletsKg = 0.99 * kGranulesKg;
constexpr double kTabletSolidsKg = 0.99 * kBlendKg;
constexpr double kTabletKg = 0.0005;
constexpr double kTabletsPerSecond = 36 * 2 * 1.0;  // stations x sides x turns a second
constexpr long kDryGranules = 2302;
constexpr double kPigmentKg = 8.0;
constexpr double kSuspensionKg = kPigmentKg + 32.0;
constexpr double kLatentHeatAt40C = 2406.0e3;  // J/kg of water, steam tables

double kgOf(const Stream* stream, long component) {
  if (!stream) return 0.0;
  std::map<long, double> totals = test::componentTotals(*stream);
  return totals[component] * PureComponent(component).getMolecularWeight();
}

double kgOf(const Stream* stream) { return stream ? stream->getTotalMoles() * stream->getMolecularWeight() : 0.0; }

double tabletingNumber(const std::string& path, const std::string& sql) { return std::stod(test::queryText(path, sql)); }

class TabletingDemoTest : public test::DemoStepTest {
 protected:
  TabletingDemoTest() : DemoStepTest(kTabletingStep) {}
};

// All of FB-650's dried granules pressed into 0.0005 kg tablets at 72 a second, 99 % of them
// to CP-670 and the rest lost.
TEST_P(TabletingDemoTest, ThePressMakesTabletsOfTheDriedGranulesIntoThePan) {
  const double f = factor();
  const double tolerance = 1e-9 * kGranulesKg * f;
  const auto [granules, emptied] = test::demoUse(*step, "FB-650", kPress);
  EXPECT_NEAR(removeVaporPhase(granules).getMass(), kGranulesKg * f, tolerance);
  EXPECT_NEAR(removeVaporPhase(emptied).getMass(), 0.0, tolerance);
  EXPECT_NEAR(kgOf(test::demoStream(*step, kPress, "Transfer stream from FB-650 to TP-660.")), kGranulesKg * f,
              tolerance);
  EXPECT_NEAR(kgOf(test::demoStream(*step, kPress, "Product stream from TP-660 to CP-670.")), kTabletsKg * f,
              tolerance);
  EXPECT_NEAR(kgOf(test::demoStream(*step, kPress, "Product loss stream from TP-660.")), 0.01 * kGranulesKg * f,
              tolerance);
  const auto [empty, tablets] = test::demoUse(*step, "CP-670", kPress);
  EXPECT_NEAR(removeVaporPhase(tablets).getMass(), kTabletsKg * f, tolerance);
  EXPECT_NEAR(test::demoKg(tablets, SOLID, kCores), 0.99 * kCoresKg * f, tolerance);
  EXPECT_NEAR(removeVaporPhase(tablets).getPhaseMass(SOLID), kTabletSolidsKg * f, tolerance);

  EXPECT_NEAR(kGranulesKg, 141.414, 0.001);
  const double count = kGranulesKg * f / kTabletKg;
  EXPECT_NEAR(count, 282828.3 * f, 0.1 * f);
  const Operation* press = step->findOperation(kPress);
  ASSERT_NE(press, nullptr);
  EXPECT_NEAR(press->getEndTime() - press->getStartTime(), count / kTabletsPerSecond, 1e-6);
  EXPECT_NEAR(count / kTabletsPerSecond, 3928.2 * f, 0.05 * f);
  const std::string results = demo.stepRunFile("MDB", kTabletingStep);
  EXPECT_NEAR(tabletingNumber(results, "SELECT Value FROM OperationDetails WHERE OperationID = 2401 AND "
                                       "Result = 'Total Tablet Count'"),
              count, 1e-6 * count);
  EXPECT_NEAR(tabletingNumber(results, "SELECT Value FROM OperationDetails WHERE OperationID = 2401 AND "
                                       "Result = 'Rate Of Tablet Production'"),
              kTabletsPerSecond, 1e-6);
  for (const auto& [id, n] : test::demoImbalance(*step, kPress, {"FB-650", "CP-670"}))
    EXPECT_NEAR(n, 0.0, 1e-9 * granules.getMoles()) << id;
}

TEST_P(TabletingDemoTest, TheSuspensionIsMadeUpInT675) {
  const double f = factor();
  const auto [tank, suspension] = test::demoUse(*step, "T-675", kChargeSuspension);
  EXPECT_NEAR(test::demoKg(suspension, SOLID, kPigment), kPigmentKg * f, 1e-9 * kSuspensionKg * f);
  EXPECT_NEAR(test::demoKg(suspension, LIQUID1, kSprayWater), (kSuspensionKg - kPigmentKg) * f,
              1e-9 * kSuspensionKg * f);
  for (const auto& [id, n] : test::demoImbalance(*step, kChargeSuspension, {"T-675"}))
    EXPECT_NEAR(n, 0.0, 1e-9 * suspension.getMoles()) << id;
}

// 3 % of the tablets' solids at 75 % efficiency from a suspension of 20 % solids: 4.158 kg of
// titanium dioxide on 138.6 kg, 5.544 kg of solids in 27.72 kg sprayed (6 kg in the first
// 600 s at 0.01 kg/s, the rest at 0.02 kg/s), a quarter of it lost; the water reaching the
// pan, 16.632 kg, and the 1.4 kg the tablets brought are carried off by the drying gas down
// to no moisture.
TEST_P(TabletingDemoTest, TheCoaterCoatsTheTabletsAndTheGasCarriesTheWaterAway) {
  const double f = factor();
  const double tolerance = 1e-9 * kCoresKg * f;
  const double coat = 0.03 * kTabletSolidsKg * f;         // kg on the tablets
  const double sprayedSolids = coat / 0.75;
  const double sprayed = sprayedSolids / 0.2;             // kg of suspension
  EXPECT_NEAR(sprayed, 27.72 * f, 1e-9 * f);
  const double sprayedWater = sprayed - sprayedSolids;
  const double tabletWater = (kTabletsKg - kTabletSolidsKg) * f;
  const auto [panBefore, panAfter] = test::demoUse(*step, "CP-670", kCoat);
  const auto [tankBefore, tankAfter] = test::demoUse(*step, "T-675", kCoat);
  EXPECT_NEAR(removeVaporPhase(panBefore).getMass(), kTabletsKg * f, tolerance);

  double total = 0.0;
  std::vector<double> stages;
  for (int i = 0; i < step->getStreamCount(); ++i) {
    const Stream* s = step->getStream(i);
    if (s->getOperation() && s->getOperation()->getId() == kCoat &&
        s->getDescription() == "Coating Solution Stream from T-675.") {
      stages.push_back(kgOf(s));
      total += stages.back();
    }
  }
  ASSERT_EQ(stages.size(), 2u);
  EXPECT_NEAR(stages[0], 6.0, tolerance);
  EXPECT_NEAR(total, sprayed, tolerance);
  const Operation* coater = step->findOperation(kCoat);
  ASSERT_NE(coater, nullptr);
  EXPECT_NEAR(coater->getEndTime() - coater->getStartTime(), 600.0 + (sprayed - 6.0) / 0.02, 1e-6);

  EXPECT_NEAR(panAfter.getPhaseMass(SOLID), kTabletSolidsKg * f + coat, tolerance);
  EXPECT_NEAR(test::demoKg(panAfter, SOLID, kPigment), coat, tolerance);
  EXPECT_NEAR(test::demoKg(panAfter, SOLID, kCores), 0.99 * kCoresKg * f, tolerance);
  EXPECT_NEAR(removeVaporPhase(panAfter).getMass(), kTabletSolidsKg * f + coat, tolerance);

  const Stream* loss = test::demoStream(*step, kCoat, "Coating Solution loss stream from CP-670.");
  EXPECT_NEAR(kgOf(loss), 0.25 * sprayed, tolerance);
  EXPECT_NEAR(kgOf(loss, kPigment), 0.25 * sprayedSolids, tolerance);
  EXPECT_NEAR(kgOf(loss, kSprayWater), 0.25 * sprayedWater, tolerance);
  EXPECT_NEAR(kgOf(test::demoStream(*step, kCoat, "Drying gas stream from CP-670"), kSprayWater),
              0.75 * sprayedWater + tabletWater, tolerance);

  EXPECT_NEAR(removeVaporPhase(tankAfter).getMass(), kSuspensionKg * f - sprayed, tolerance);
  EXPECT_NEAR(test::demoKg(tankAfter, SOLID, kPigment), kPigmentKg * f - sprayedSolids, tolerance);
  EXPECT_NEAR(test::demoKg(tankAfter, LIQUID1, kSprayWater), (kSuspensionKg - kPigmentKg) * f - sprayedWater,
              tolerance);

  for (const auto& [id, n] : test::demoImbalance(*step, kCoat, {"CP-670", "T-675"}))
    EXPECT_NEAR(n, 0.0, 1e-9 * panAfter.getMoles()) << id;
}

// The gas is 0.01 m3/s of air at 298.15 K and 101325 Pa over the run (0.6892 kmol in the
// demo's 1686 s), heated to 353.15 K: ideal-gas air of about 29.15 kJ/(kmol K) takes 0.845 MJ
// per 1290 s of run (1.105 MJ here). The steam given carries that duty in the results.
TEST_P(TabletingDemoTest, SteamHeatsTheDryingGas) {
  const Operation* coat = step->findOperation(kCoat);
  ASSERT_NE(coat, nullptr);
  const double seconds = coat->getEndTime() - coat->getStartTime();
  const double kmol = 101325.0 * 0.01 * seconds / (8314.462618 * 298.15);
  const double expected = 0.845e6 * seconds / 1290.0;

  const std::string results = demo.stepRunFile("MDB", kTabletingStep);
  const double duty = tabletingNumber(
      results, "SELECT Value FROM OperationDetails WHERE OperationID = 2503 AND Result = 'Drying-gas stream heat duty'");
  EXPECT_NEAR(duty, expected, 0.01 * expected);
  EXPECT_NEAR(tabletingNumber(results, "SELECT HeatDuty FROM UtilitySummary WHERE OperationID = 2503 AND "
                                       "UtilityName = 'Steam' AND EquipmentID = 2670"),
              duty, 1e-9 * duty);
  const Stream* gas = test::demoStream(*step, kCoat, "Drying gas stream to CP-670");
  ASSERT_NE(gas, nullptr);
  EXPECT_NEAR(gas->getTemperature(), 353.15, 1e-9);
  EXPECT_NEAR(gas->getTotalMoles(), kmol, 1e-3 * kmol);
}

// The 168 kg of wet granules (140 kg of blend, 28 kg of water) dried by an hour of 1 m3/s of
// air entering FB-650 at 353.15 K over a bed at 313.15 K: 3600 m3 at 298.15 K and 101325 Pa
// are 147.15 kmol; 1 % moisture keeps 140/99 kg of the water, the other 26.586 kg leave with
// the air; the duty is the granules' sensible heat up to the bed temperature and that water's
// latent heat at 40 C.
TEST_P(TabletingDemoTest, TheFluidBedBlowsTheAirAndCarriesTheGranulesWaterOff) {
  const double f = factor();
  const double tolerance = 1e-9 * (kBlendKg + kBinderKg) * f;
  const auto [empty, charged] = test::demoUse(*step, "FB-650", kGranulate);
  EXPECT_NEAR(test::demoKg(charged, SOLID, kCores), kCoresKg * f, tolerance);
  EXPECT_NEAR(test::demoKg(charged, LIQUID1, kSprayWater), kBinderKg * f, tolerance);
  EXPECT_NEAR(removeVaporPhase(charged).getMass(), (kBlendKg + kBinderKg) * f, tolerance);

  const Stream* inlet = test::demoStream(*step, kDryGranules, "Inlet air stream to FB-650.");
  ASSERT_NE(inlet, nullptr);
  EXPECT_NEAR(inlet->getTotalMoles(), 147.15 * f, 0.01 * f);
  const double removed = (kBinderKg - kBlendKg / 99.0) * f;
  EXPECT_NEAR(removed, 26.586 * f, 0.001 * f);
  EXPECT_NEAR(kgOf(test::demoStream(*step, kDryGranules, "Evaporated stream from FB-650."), kSprayWater), removed,
              tolerance);

  const auto [wet, dried] = test::demoUse(*step, "FB-650", kDryGranules);
  EXPECT_NEAR(test::demoKg(dried, SOLID, kCores), kCoresKg * f, tolerance);
  EXPECT_NEAR(removeVaporPhase(dried).getMass(), kGranulesKg * f, tolerance);
  EXPECT_NEAR(dried.getTemperature(), 313.15, 1e-9);
  const Operation* dry = step->findOperation(kDryGranules);
  ASSERT_NE(dry, nullptr);
  EXPECT_NEAR(dry->getEndTime() - dry->getStartTime(), 3600.0, 1e-6);

  const Contents charge = removeVaporPhase(wet);
  const double sensible = charge.getSensibleHeat(wet.getTemperature(), 313.15);
  EXPECT_GT(sensible, 0.0);
  const double expected = sensible + removed * kLatentHeatAt40C;
  const double duty = tabletingNumber(demo.stepRunFile("MDB", kTabletingStep),
                                      "SELECT Value FROM OperationDetails WHERE OperationID = 2302 AND "
                                      "Result = 'Total Heat Duty Required for Drying'");
  EXPECT_NEAR(duty, expected, 0.01 * expected);

  for (const auto& [id, n] : test::demoImbalance(*step, kDryGranules, {"FB-650"}))
    EXPECT_NEAR(n, 0.0, 1e-9 * (inlet->getTotalMoles() + charged.getMoles())) << id;
}

// BL-630 keeps the 95 kg of screened acetanilide and takes 40 kg of mannitol and 5 kg of
// sucrose in its 900 s of mixing; GR-640 dry-mixes for 300 s, takes all of BL-630 and the
// 28 kg of water in 600 s, wet-mixes for 300 s and discharges everything to FB-650 in 120 s.
TEST_P(TabletingDemoTest, TheBlenderBlendsAndTheGranulatorDischargesTheWetGranulesToTheFluidBed) {
  const double f = factor();
  const double tolerance = 1e-9 * (kBlendKg + kBinderKg) * f;
  const auto [screened, blend] = test::demoUse(*step, "BL-630", kBlend);
  EXPECT_NEAR(removeVaporPhase(screened).getMass(), kCoresKg * f, tolerance);
  EXPECT_NEAR(removeVaporPhase(blend).getMass(), kBlendKg * f, tolerance);
  EXPECT_NEAR(test::demoKg(blend, SOLID, kCores), kCoresKg * f, tolerance);
  EXPECT_NEAR(test::demoKg(blend, SOLID, kMannitol), 40.0 * f, tolerance);
  EXPECT_NEAR(test::demoKg(blend, SOLID, kSucrose), 5.0 * f, tolerance);
  const Operation* blender = step->findOperation(kBlend);
  ASSERT_NE(blender, nullptr);
  EXPECT_NEAR(blender->getEndTime() - blender->getStartTime(), 900.0, 1e-6);

  const Operation* granulator = step->findOperation(kGranulate);
  ASSERT_NE(granulator, nullptr);
  EXPECT_NEAR(granulator->getEndTime() - granulator->getStartTime(), 600.0 + 300.0 + 300.0 + 120.0, 1e-6);
  const Stream* product = test::demoStream(*step, kGranulate, "Product stream from GR-640 to FB-650.");
  ASSERT_NE(product, nullptr);
  EXPECT_NEAR(kgOf(product), 168.0 * f, tolerance);
  EXPECT_NEAR(kgOf(product, kSprayWater), kBinderKg * f, tolerance);
  EXPECT_NEAR(product->getStartTime() - granulator->getStartTime(), 1200.0, 1e-6);
  const auto [blendBefore, blendAfter] = test::demoUse(*step, "BL-630", kGranulate);
  EXPECT_NEAR(removeVaporPhase(blendAfter).getMass(), 0.0, tolerance);
  const auto [bowl, bowlAfter] = test::demoUse(*step, "GR-640", kGranulate);
  EXPECT_NEAR(removeVaporPhase(bowlAfter).getMass(), 0.0, tolerance);

  for (const auto& [id, n] : test::demoImbalance(*step, kBlend, {"BL-630"}))
    EXPECT_NEAR(n, 0.0, 1e-9 * kBlendKg * f) << id;
  for (const auto& [id, n] : test::demoImbalance(*step, kGranulate, {"BL-630", "GR-640", "FB-650"}))
    EXPECT_NEAR(n, 0.0, 1e-9 * (kBlendKg + kBinderKg) * f) << id;
}

// The vessels hold their batch, twice the demo's after the scale-up, within their usable
// volume: the blend (about 107 L of solids at 1219, 1520 and 1587 kg/m3) in BL-630, with its
// 28 kg of water in FB-650, the tablets in CP-670 and the 40 kg of suspension (about 34 L)
// in T-675. GR-640 is empty before and after its run, so its records show no volume; its
// 0.6 m3 take the 135 L (270 L scaled) of wet granules.
TEST_P(TabletingDemoTest, TheVesselsHoldTheBatch) {
  const struct {
    const char* tag;
    double atLeast;  // m3 of the unscaled batch
  } vessels[] = {{"BL-630", 0.107}, {"FB-650", 0.107 + 0.028}, {"CP-670", 0.107}, {"T-675", 0.033}};
  for (const auto& v : vessels) {
    SCOPED_TRACE(v.tag);
    const BatchEquipmentUnit* u = test::demoUnit(*step, v.tag);
    ASSERT_NE(u, nullptr);
    const double most = u->getMaximumVolume(nullptr);
    EXPECT_GT(most, v.atLeast * factor());
    EXPECT_LE(most, u->getUsableCapacity());
  }
}

INSTANTIATE_TEST_SUITE_P(AsWrittenAndScaledByTwo, TabletingDemoTest, ::testing::Bool());

// The step's own report closes its balance; in the process (step 2 after step 1) the rows of
// its vessels balance their streams.
TEST(TabletingDemoBalanceTest, ClosesInTheStepAndInTheProcess) {
  test::DemoCopy demo;
  test::MessageCapture shown;
  test::runDemoHost(demo, {"simulate", "2", "then", "process", "1"});

  const std::string mat = test::runFileText(demo.stepRunFile("MAT", kTabletingStep));
  EXPECT_LT(std::fabs(test::massBalanceDiscrepancy(mat)), 1e-6);
  EXPECT_NE(mat.find("Titanium Dioxide"), std::string::npos);

  const std::string results = demo.projectDir() + "VNPROC_1.MDB";
  const test::ResultsVesselBalance vessels = test::resultsVesselBalance(results, "(2670, 2675)");
  // The tablets, the suspension and the drying gas, beside the air the charges displace.
  EXPECT_GT(vessels.in, kTabletsKg + kSuspensionKg + 15.0);
  EXPECT_NEAR(vessels.final - vessels.initial, vessels.in - vessels.out, 1e-9 * (kTabletsKg + kSuspensionKg));
  EXPECT_EQ(test::queryLong(results, "SELECT COUNT(*) FROM StreamSummary WHERE OperationID = 2503"),
            test::queryLong(demo.stepRunFile("MDB", kTabletingStep),
                            "SELECT COUNT(*) FROM StreamSummary WHERE OperationID = 2503"));
}

}  // namespace
}  // namespace bw
