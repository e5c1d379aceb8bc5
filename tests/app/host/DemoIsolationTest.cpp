// The demo's isolation in FD-300, in process on the project the build made from db/demo: the
// toluene standing in FD-300 drains to STORE, the separate's water layer with its crystals waits in V-310, the filter takes every crystal into
// FD-300 as a cake of 20 % moisture at constant pressure and sends the rest to STORE, and the
// wash displaces the cake's mother liquor with water, the dry takes the cake to 0.5 % moisture
// in 4 h on steam, condensing the vapour in CD-320 on brine, and the discharge sends the dry
// cake to STORE as the step's product. The step as written and scaled up by 2 through the host.
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/DemoStepTest.h"
#include "Host.h"
#include "entry/EngineEntry.h"
#include "equipment/BatchEquipmentUnit.h"
#include "equipment/ContentsHistoryEntry.h"
#include "foundation/Contents.h"
#include "foundation/MaterialHelpers.h"
#include "foundation/Stream.h"
#include "operations/separation/BatchFilter.h"
#include "operations/separation/BatchFilterInPlace.h"
#include "operations/separation/BatchWashCake.h"
#include "operations/transfer/BatchTransfer.h"
#include "operations/solids/BatchDry.h"
#include "recipe/Step.h"
#include "support/ContentsTestSupport.h"
#include "support/DbFiles.h"
#include "support/DemoProject.h"
#include "support/HostDoubles.h"

namespace bw {
namespace {

constexpr long kDrain = 401;
constexpr long kFilter = 402;
constexpr long kWash = 403;
constexpr long kDry = 404;
constexpr long kDischarge = 405;
constexpr long kAcetanilide = 11398;
constexpr long kWater = 11450;
constexpr long kAniline = 11395;
// The demo's filter: 1e5 Pa over a medium of 1e10 1/m, a cake of 1e10 m/kg on 4 m2.
constexpr double kPressureDrop = 1e5;
constexpr double kMediumResistance = 1e10;
constexpr double kCakeResistance = 1e10;
constexpr double kArea = 4.0;

struct Use {
  Contents before, after;
};

Use useOf(const EquipmentUnit* unit, const Operation* operation) {
  const auto* batchUnit = dynamic_cast<const BatchEquipmentUnit*>(unit);
  const ContentsHistoryEntry* entry = batchUnit ? batchUnit->findUse(operation, 1) : nullptr;
  if (!entry || !entry->getContentsAtStart() || !entry->getContentsAtEnd()) {
    ADD_FAILURE() << "no state of operation " << operation->getId();
    return {};
  }
  return {*entry->getContentsAtStart(), *entry->getContentsAtEnd()};
}

double liquidMass(const Contents& contents) {
  return contents.getPhaseMass(LIQUID1) + contents.getPhaseMass(LIQUID2);
}

// kmol by component of everything but the vapour.
std::map<long, double> condensed(const Contents& contents) { return test::componentTotals(removeVaporPhase(contents)); }

class DemoIsolationTest : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    if (GetParam()) test::runDemoHost(demo, {"scale-up", "1", "--times", "2"});
    step = test::simulateDemoStep(demo, entry);
    ASSERT_NE(step, nullptr);
  }
  const Stream* streamOf(const Operation* operation, const std::string& description) const {
    for (int i = 0; i < step->getStreamCount(); ++i) {
      const Stream* s = step->getStream(i);
      if (s->getOperation() == operation && s->getDescription() == description) return s;
    }
    ADD_FAILURE() << "no \"" << description << "\"";
    return nullptr;
  }

  test::DemoCopy demo;
  test::MessageCapture shown;
  EngineEntry entry;
  Step* step = nullptr;
};

// The drain takes FD-300's standing liquid to STORE in its 15 min plus the liquid's volume at
// the default flow of 5 m3/h; nothing solid stands there in the first batch, so no cake forms.
TEST_P(DemoIsolationTest, TheDrainTakesTheStandingTolueneToStore) {
  auto* drain = dynamic_cast<BatchFilterInPlace*>(step->findOperation(kDrain));
  ASSERT_NE(drain, nullptr);
  ASSERT_NE(drain->getVesselUnit(), nullptr);
  EXPECT_EQ(drain->getVesselUnit()->getTag(), "FD-300");
  const Use dryer = useOf(drain->getVesselUnit(), drain);
  EXPECT_NEAR(dryer.before.getPhaseMass(SOLID), 0.0, 1e-12);
  const double standing = liquidMass(dryer.before);
  EXPECT_GT(standing, (GetParam() ? 2.0 : 1.0) * 20.0);
  EXPECT_NEAR(liquidMass(dryer.after), 0.0, 1e-9 * standing);

  const Stream* liquor = streamOf(drain, "Mother liquor stream from FD-300.");
  ASSERT_NE(liquor, nullptr);
  std::map<long, double> balance = condensed(dryer.before);
  for (const auto& [id, n] : condensed(dryer.after)) balance[id] -= n;
  for (const auto& [id, n] : test::componentTotals(*liquor)) balance[id] -= n;
  for (const auto& [id, n] : balance) EXPECT_NEAR(n, 0.0, 1e-9 * dryer.before.getMoles()) << "component " << id;

  const double volume = liquor->getTotalMoles() / liquor->getDensity();  // m3
  const double expected = 900.0 + volume / (5.0 / 3600.0);
  EXPECT_NEAR(drain->getEndTime() - drain->getStartTime(), expected, 1e-6 * expected);
}

TEST_P(DemoIsolationTest, TheFilterKeepsEveryCrystalInFd300AtConstantPressure) {
  auto* filter = dynamic_cast<BatchFilter*>(step->findOperation(kFilter));
  ASSERT_NE(filter, nullptr);
  EXPECT_EQ(filter->getModelName(), "Constant Pressure");
  ASSERT_NE(filter->getSourceUnit(), nullptr);
  ASSERT_NE(filter->getFilterUnit(), nullptr);
  EXPECT_EQ(filter->getSourceUnit()->getTag(), "V-310");
  EXPECT_EQ(filter->getFilterUnit()->getTag(), "FD-300");
  EXPECT_DOUBLE_EQ(filter->getFilterUnit()->getSurfaceArea(), kArea);
  const Use tank = useOf(filter->getSourceUnit(), filter);
  const Use dryer = useOf(filter->getFilterUnit(), filter);

  // Every crystal of the slurry joins FD-300, with a quarter of its mass in liquid.
  const PureComponent product(kAcetanilide);
  const double crystals = tank.before.getComponentMolesInPhase(SOLID, product);
  ASSERT_GT(crystals * product.getMolecularWeight(), (GetParam() ? 2.0 : 1.0) * 100.0);
  EXPECT_NEAR(dryer.after.getComponentMolesInPhase(SOLID, product),
              dryer.before.getComponentMolesInPhase(SOLID, product) + crystals, 1e-9 * crystals);
  const double solids = dryer.after.getPhaseMass(SOLID);
  EXPECT_NEAR(liquidMass(dryer.after), 0.25 * solids, 1e-9 * solids);
  EXPECT_NEAR(tank.after.getNonVaporMoles(), 0.0, 1e-12);

  // The rest of the liquid leaves for STORE: what the tank and FD-300 held besides the cake,
  // component by component.
  const Stream* liquor = streamOf(filter, "Mother Liquor stream from FD-300 to STORE.");
  ASSERT_NE(liquor, nullptr);
  std::map<long, double> balance = condensed(tank.before);
  for (const auto& [id, n] : condensed(dryer.before)) balance[id] += n;
  for (const auto& [id, n] : condensed(dryer.after)) balance[id] -= n;
  for (const auto& [id, n] : test::componentTotals(*liquor)) balance[id] -= n;
  for (const auto& [id, n] : balance) EXPECT_NEAR(n, 0.0, 1e-9 * tank.before.getMoles()) << "component " << id;
  EXPECT_GT(liquidMass(tank.before) + liquidMass(dryer.before) - liquidMass(dryer.after), 0.0);

  // t = mu Rm V / (A dP) + mu alpha c V^2 / (2 A^2 dP), the filtrate's mu and V, c the cake's
  // solids per volume of filtrate.
  const double mu = liquor->getViscosity();
  const double volume = liquor->getTotalMoles() / liquor->getDensity();
  const double c = solids / volume;
  const double law = mu * kMediumResistance * volume / (kArea * kPressureDrop) +
                     mu * kCakeResistance * c * volume * volume / (2.0 * kArea * kArea * kPressureDrop);
  ASSERT_GT(law, 0.0);
  EXPECT_NEAR(filter->getEndTime() - filter->getStartTime(), law, 1e-6 * law);
  EXPECT_NEAR(filter->getSlurryTransferTime(), law, 1e-6 * law);

  const std::string plots = test::queryText(
      demo.stepRunFile("MDB"),
      "SELECT group_concat(PlotTypeID) FROM (SELECT PlotTypeID FROM PlotTable WHERE OperationID = 402 AND "
      "EquipmentID = 1300 ORDER BY PlotTypeID DESC)");
  EXPECT_EQ(plots, "4,3");
}

// One displacement pass of 60 kg of water: the cake keeps a quarter of its solids' mass in
// liquid, now water alone, and STORE gets the displaced mother liquor (its acetic acid and
// dissolved acetanilide) with the rest of the water.
TEST_P(DemoIsolationTest, TheWashLeavesTheCakeWetWithWaterAlone) {
  const double scale = GetParam() ? 2.0 : 1.0;
  auto* wash = dynamic_cast<BatchWashCake*>(step->findOperation(kWash));
  ASSERT_NE(wash, nullptr);
  ASSERT_NE(wash->getWashUnit(), nullptr);
  EXPECT_EQ(wash->getWashUnit()->getTag(), "FD-300");
  const Use dryer = useOf(wash->getWashUnit(), wash);
  const double solids = dryer.after.getPhaseMass(SOLID);
  EXPECT_NEAR(solids, dryer.before.getPhaseMass(SOLID), 1e-9 * solids);
  EXPECT_NEAR(liquidMass(dryer.after), 0.25 * solids, 1e-9 * solids);
  const std::map<long, double> liquid = test::componentTotals(removeVaporPhase(dryer.after));
  for (const auto& [id, n] : liquid)
    if (id != kWater && id != kAcetanilide) {
      EXPECT_NEAR(n, 0.0, 1e-12) << "component " << id;
    }
  EXPECT_NEAR(dryer.after.getComponentMolesInPhase(LIQUID1, PureComponent(kAcetanilide)), 0.0, 1e-12);

  const Stream* solvent = streamOf(wash, "Solvent stream to FD-300.");
  const Stream* spent = streamOf(wash, "Spent-wash stream from FD-300 to STORE.");
  ASSERT_NE(solvent, nullptr);
  ASSERT_NE(spent, nullptr);
  EXPECT_NEAR(solvent->getTotalMoles() * solvent->getMolecularWeight(), 60.0 * scale, 1e-9 * scale);
  EXPECT_NEAR(spent->getTotalMoles() * spent->getMolecularWeight(), 60.0 * scale, 1e-9 * scale);
  std::map<long, double> balance = condensed(dryer.before);
  for (const auto& [id, n] : test::componentTotals(*solvent)) balance[id] += n;
  for (const auto& [id, n] : condensed(dryer.after)) balance[id] -= n;
  for (const auto& [id, n] : test::componentTotals(*spent)) balance[id] -= n;
  for (const auto& [id, n] : balance) EXPECT_NEAR(n, 0.0, 1e-9 * dryer.before.getMoles()) << "component " << id;
  const std::map<long, double> sent = test::componentTotals(*spent);
  ASSERT_TRUE(sent.count(11360));  // the acetic acid
  EXPECT_NEAR(sent.at(11360), condensed(dryer.before).at(11360), 1e-12);
  EXPECT_NEAR(sent.at(kAcetanilide), dryer.before.getComponentMolesInPhase(LIQUID1, PureComponent(kAcetanilide)),
              1e-12);
}

TEST_P(DemoIsolationTest, TheDryTakesTheCakeToHalfAPercentOfLiquidAndCondensesTheRest) {
  auto* dry = dynamic_cast<BatchDry*>(step->findOperation(kDry));
  ASSERT_NE(dry, nullptr);
  ASSERT_NE(dry->getDryerUnit(), nullptr);
  EXPECT_EQ(dry->getDryerUnit()->getTag(), "FD-300");
  EXPECT_NEAR(dry->getEndTime() - dry->getStartTime(), 14400.0, 1e-6);
  const Use dryer = useOf(dry->getDryerUnit(), dry);
  ASSERT_GT(liquidMass(dryer.before), 0.2 * dryer.before.getPhaseMass(SOLID));
  EXPECT_NEAR(liquidMass(dryer.after) / dryer.after.getNonVaporMass(), 0.005, 1e-9);

  // The liquid dried off reaches STORE as condensate, component by component.
  const Stream* condensate = streamOf(dry, "Condensed liquid stream from FD-300 to STORE.");
  ASSERT_NE(condensate, nullptr);
  EXPECT_NEAR(condensate->getTemperature(), 278.15, 1e-9);
  std::map<long, double> balance = condensed(dryer.before);
  for (const auto& [id, n] : condensed(dryer.after)) balance[id] -= n;
  for (const auto& [id, n] : test::componentTotals(*condensate)) {
    balance[id] -= n;
    if (id != kWater) {
      EXPECT_NEAR(n, 0.0, 1e-12) << "the washed cake's liquid is water: component " << id;
    }
  }
  for (const auto& [id, n] : balance) EXPECT_NEAR(n, 0.0, 1e-9 * dryer.before.getMoles()) << "component " << id;

  // Steam carries the heat duty the dry reports, brine the condenser's.
  const std::string results = demo.stepRunFile("MDB");
  const auto number = [&](const std::string& sql) { return std::stod(test::queryText(results, sql)); };
  const double duty = number("SELECT Value FROM OperationDetails WHERE OperationID = 404 AND Result = 'Heat Duty'");
  const double condenser =
      number("SELECT Value FROM OperationDetails WHERE OperationID = 404 AND Result = 'Heat Duty In Condenser'");
  ASSERT_GT(duty, 0.0);
  ASSERT_LT(condenser, 0.0);
  const std::string utility = "SELECT HeatDuty FROM UtilitySummary WHERE OperationID = 404 AND UtilityName = ";
  EXPECT_NEAR(number(utility + "'Steam' AND EquipmentID = 1300"), duty, 1e-9 * duty);
  EXPECT_NEAR(number(utility + "'Brine' AND EquipmentID = 1320"), condenser, -1e-9 * condenser);
}

// The discharge empties FD-300 of its dry cake into STORE: the stream is the step's product,
// acetanilide is the batch size the run reports, and the yield is measured against the
// aniline charged (99 % converted, 90 % of it crystallized and recovered).
TEST_P(DemoIsolationTest, TheDischargeSendsTheDryCakeToStoreAsTheProduct) {
  const double scale = GetParam() ? 2.0 : 1.0;
  auto* discharge = dynamic_cast<BatchTransfer*>(step->findOperation(kDischarge));
  auto* dry = dynamic_cast<BatchDry*>(step->findOperation(kDry));
  ASSERT_NE(discharge, nullptr);
  ASSERT_NE(dry, nullptr);
  EXPECT_NEAR(discharge->getEndTime() - discharge->getStartTime(), 1800.0, 1e-6);
  const Use dryer = useOf(dry->getDryerUnit(), discharge);
  EXPECT_GT(dryer.before.getNonVaporMass(), scale * 100.0);
  EXPECT_NEAR(dryer.after.getNonVaporMoles(), 0.0, 1e-12);
  EXPECT_GT(dryer.after.getPhaseMoles(VAPOR), 0.0);

  const Stream* cake = streamOf(discharge, "Transfer stream from FD-300 to STORE.");
  ASSERT_NE(cake, nullptr);
  std::map<long, double> balance = condensed(dryer.before);
  for (const auto& [id, n] : test::componentTotals(*cake)) balance[id] -= n;
  for (const auto& [id, n] : balance) EXPECT_NEAR(n, 0.0, 1e-9 * dryer.before.getMoles()) << "component " << id;

  const PureComponent product(kAcetanilide);
  const double made = test::componentTotals(*cake).at(kAcetanilide);
  const double charged = 93.1 * scale / PureComponent(kAniline).getMolecularWeight();
  EXPECT_NEAR(made / charged, 0.99 * 0.9, 1e-9);
  std::ostringstream summary;
  summary.setf(std::ios::fixed);
  summary.precision(2);
  summary << "The output batch size was calculated to be " << made * product.getMolecularWeight()
          << " kg of Acetanilide.\nThe product is present in Stream 4.5. Discharge-";
  std::string found;
  for (const std::string& message : shown.messages())
    if (message.rfind("The output batch size", 0) == 0) found = message;
  EXPECT_EQ(found.rfind(summary.str(), 0), 0u) << found;
  EXPECT_NE(found.find("\nThe Step Yield is 89.10% based on key input intermediate (Aniline)."), std::string::npos)
      << found;
  EXPECT_NE(found.find(GetParam() ? "240.79 kg" : "120.40 kg"), std::string::npos) << found;
}

INSTANTIATE_TEST_SUITE_P(AsWrittenAndScaledUpByTwo, DemoIsolationTest, ::testing::Bool());

}  // namespace
}  // namespace bw
