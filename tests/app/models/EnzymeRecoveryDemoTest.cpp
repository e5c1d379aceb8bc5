// The demo's enzyme recovery (step 3), in process on the project the build made from db/demo:
// the harvest broth charged into HT-700, its cells caked in CB-710 into T-720 and pumped with
// the resuspension water through the homogenizer HG-730 to T-740, the lysate clarified in the
// disk stack centrifuge CS-750 and the depth filter DF-760 into T-765 and concentrated there
// through the ultrafilter UF-770; the step as written and scaled up by 2 through the host, its
// balance in the step's own report and in the process that runs it after step 1.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "Host.h"
#include "entry/EngineEntry.h"
#include "equipment/BatchEquipmentUnit.h"
#include "equipment/ContentsHistoryEntry.h"
#include "foundation/Contents.h"
#include "foundation/MaterialHelpers.h"
#include "foundation/Stream.h"
#include "recipe/Step.h"
#include "support/ContentsTestSupport.h"
#include "app/DemoStepTest.h"
#include "support/DbFiles.h"
#include "support/DemoProject.h"
#include "support/HostDoubles.h"
#include "support/RunStepFixture.h"

namespace bw {
namespace {

constexpr long kRecoveryStep = 3;
constexpr long kChargeBroth = 3101;
constexpr long kHarvest = 3102;
constexpr long kResuspend = 3201;
constexpr long kDisrupt = 3202;
constexpr long kClarify = 3251;
constexpr long kPolish = 3252;
constexpr long kConcentrate = 3301;
constexpr long kRecoveryWater = 11450;
constexpr long kBiomass = 11700;
constexpr long kLysozyme = 11710;
constexpr double kBrothKg = 1033.0;
constexpr double kResuspendKg = 300.0;

double kgIn(const Contents& contents, PHASE phase, long component) {
  const PureComponent c(component);
  return contents.getComponentMolesInPhase(phase, c) * c.getMolecularWeight();
}

class EnzymeRecoveryDemoTest : public test::DemoStepTest {
 protected:
  EnzymeRecoveryDemoTest() : DemoStepTest(kRecoveryStep) {}
  BatchEquipmentUnit* unit(const std::string& tag) const {
    for (int i = 0; i < step->getEquipmentUnitCount(); ++i)
      if (step->getEquipmentUnit(i)->getTag() == tag) return dynamic_cast<BatchEquipmentUnit*>(step->getEquipmentUnit(i));
    ADD_FAILURE() << "no " << tag;
    return nullptr;
  }
  // The unit's contents before and after the operation's use of it.
  std::pair<Contents, Contents> use(const std::string& tag, long operation) const {
    const BatchEquipmentUnit* u = unit(tag);
    const ContentsHistoryEntry* entry = u ? u->findUse(step->findOperation(operation), 1) : nullptr;
    if (!entry || !entry->getContentsAtStart() || !entry->getContentsAtEnd()) {
      ADD_FAILURE() << tag << " has no state of operation " << operation;
      return {};
    }
    return {*entry->getContentsAtStart(), *entry->getContentsAtEnd()};
  }
  // Per component over the units: after - before - (streams in - streams out) of one operation.
  std::map<long, double> imbalance(long operation, const std::vector<std::string>& tags) const {
    std::map<long, double> balance;
    for (const std::string& tag : tags) {
      const auto [before, after] = use(tag, operation);
      for (const auto& [id, n] : test::componentTotals(after)) balance[id] += n;
      for (const auto& [id, n] : test::componentTotals(before)) balance[id] -= n;
    }
    const auto touches = [&](const IEquipmentUnit* u) {
      return u && std::find(tags.begin(), tags.end(), u->getTag()) != tags.end();
    };
    for (int i = 0; i < step->getStreamCount(); ++i) {
      const Stream* s = step->getStream(i);
      if (!s->getOperation() || s->getOperation()->getId() != operation) continue;
      const bool in = touches(s->getToUnit()), out = touches(s->getFromUnit());
      if (in == out) continue;
      for (const auto& [id, n] : test::componentTotals(*s)) balance[id] -= in ? n : -n;
    }
    return balance;
  }
  const Stream* streamOf(long operation, const std::string& description) const {
    for (int i = 0; i < step->getStreamCount(); ++i) {
      const Stream* s = step->getStream(i);
      if (s->getOperation() && s->getOperation()->getId() == operation && s->getDescription() == description) return s;
    }
    ADD_FAILURE() << "no \"" << description << "\"";
    return nullptr;
  }

};

TEST_P(EnzymeRecoveryDemoTest, TheBrothLandsInHt700WithItsCellsInTheFirstCellPhase) {
  const auto [before, after] = use("HT-700", kChargeBroth);
  const double f = factor();
  EXPECT_NEAR(kgIn(after, LIQUID1, kRecoveryWater), 1000.0 * f, 1e-9 * kBrothKg * f);
  EXPECT_NEAR(kgIn(after, CELL1, kBiomass), 30.0 * f, 1e-9 * kBrothKg * f);
  EXPECT_NEAR(kgIn(after, CELL1, kLysozyme), 3.0 * f, 1e-9 * kBrothKg * f);
  EXPECT_NEAR(after.getPhaseMass(CELL1), 33.0 * f, 1e-9 * kBrothKg * f);
  EXPECT_NEAR(after.getNonVaporMass(), kBrothKg * f, 1e-9 * kBrothKg * f);
  for (const auto& [id, n] : imbalance(kChargeBroth, {"HT-700"})) EXPECT_NEAR(n, 0.0, 1e-9 * after.getMoles()) << id;
}

// The centrifuge works HT-700's 1.03 m3 through its 0.4 m3 in drops it counts, keeps every
// cell in the cake at 50 % moisture and sends the mother liquor and the washes to WASTE.
TEST_P(EnzymeRecoveryDemoTest, TheCentrifugeCakesEveryCellIntoT720InCalculatedDrops) {
  const double f = factor();
  const std::string results = demo.stepRunFile("MDB", kRecoveryStep);
  // 1.03 m3 over 0.4 m3: 3 drops; twice that: 6.
  EXPECT_EQ(test::queryLong(results, "SELECT CAST(Value AS INTEGER) FROM OperationDetails WHERE OperationID = 3102 AND "
                                     "Result = 'Number of Drops' AND Type LIKE 'Calculated%'"),
            GetParam() ? 6 : 3);
  const auto [tankBefore, tankAfter] = use("T-720", kHarvest);
  EXPECT_NEAR(tankAfter.getPhaseMass(CELL1) - tankBefore.getPhaseMass(CELL1), 33.0 * f, 1e-9 * kBrothKg * f);
  EXPECT_NEAR(kgIn(tankAfter, LIQUID1, kRecoveryWater) - kgIn(tankBefore, LIQUID1, kRecoveryWater), 33.0 * f,
              1e-9 * kBrothKg * f);
  double toWaste = 0.0;
  for (int i = 0; i < step->getStreamCount(); ++i) {
    const Stream* s = step->getStream(i);
    if (s->getOperation() && s->getOperation()->getId() == kHarvest && s->getToUnit() &&
        s->getToUnit()->getTag() == "WASTE")
      toWaste += s->getTotalMoles() * s->getMolecularWeight();
  }
  // The broth's water less the cakes' 33 kg, and the washes' 10 kg a drop.
  EXPECT_NEAR(toWaste, (1000.0 - 33.0 + 30.0) * f, 1e-6 * kBrothKg * f);
  for (const auto& [id, n] : imbalance(kHarvest, {"HT-700", "CB-710", "T-720"}))
    EXPECT_NEAR(n, 0.0, 1e-9 * tankAfter.getMoles()) << id;
}

// T-720's cake and resuspension water pass the homogenizer to T-740: 90 % of the cells' matter
// is released into the liquid, the rest stays in the cells; the lysate is cooled to 10 C.
TEST_P(EnzymeRecoveryDemoTest, TheHomogenizerReleasesNinetyPercentOfTheCellsIntoT740) {
  const double f = factor();
  const auto [tankBefore, tankAfter] = use("T-720", kDisrupt);
  const auto [lysateBefore, lysateAfter] = use("T-740", kDisrupt);
  const double held = tankBefore.getNonVaporMass();
  EXPECT_NEAR(held, (kResuspendKg + 66.0) * f, 1e-9 * kResuspendKg * f);
  EXPECT_NEAR(use("T-720", kResuspend).second.getNonVaporMass(), held, 1e-9 * held);
  EXPECT_NEAR(tankAfter.getNonVaporMass(), 0.0, 1e-9 * held);
  EXPECT_NEAR(lysateAfter.getNonVaporMass() - lysateBefore.getNonVaporMass(), held, 1e-9 * held);
  EXPECT_NEAR(kgIn(lysateAfter, LIQUID1, kBiomass), 27.0 * f, 1e-9 * held);
  EXPECT_NEAR(kgIn(lysateAfter, LIQUID1, kLysozyme), 2.7 * f, 1e-9 * held);
  EXPECT_NEAR(kgIn(lysateAfter, CELL1, kBiomass), 3.0 * f, 1e-9 * held);
  EXPECT_NEAR(kgIn(lysateAfter, CELL1, kLysozyme), 0.3 * f, 1e-9 * held);
  EXPECT_NEAR(lysateAfter.getTemperature(), 283.15, 0.05);
  for (const char* leg : {"Transfer stream from T-720 to HG-730.", "Transfer stream from HG-730 to T-740."}) {
    const Stream* s = streamOf(kDisrupt, leg);
    ASSERT_NE(s, nullptr);
    EXPECT_NEAR(s->getTotalMoles() * s->getMolecularWeight(), held, 1e-9 * held) << leg;
  }
  for (const auto& [id, n] : imbalance(kDisrupt, {"T-720", "T-740"}))
    EXPECT_NEAR(n, 0.0, 1e-9 * tankBefore.getMoles()) << id;
}

// CS-750 takes all of T-740's lysate over its 30 min and concentrates it twentyfold: every
// cell with a twentieth of each liquid component goes to WASTE, the rest to T-755; DF-760
// passes all of that liquid into T-765 and keeps nothing, as no cell reaches it.
TEST_P(EnzymeRecoveryDemoTest, TheCentrifugeAndDepthFilterClarifyTheLysateIntoT765) {
  const double f = factor();
  const auto [lysateBefore, lysateAfter] = use("T-740", kClarify);
  const double held = lysateBefore.getNonVaporMass();
  ASSERT_GT(held, 0.0);
  const Operation* clarify = step->findOperation(kClarify);
  ASSERT_NE(clarify, nullptr);
  EXPECT_NEAR(clarify->getEndTime() - clarify->getStartTime(), 1800.0, 1e-9);
  EXPECT_NEAR(lysateAfter.getNonVaporMass(), 0.0, 1e-9 * held);

  const Stream* heavy = streamOf(kClarify, "Transfer stream from CS-750 to WASTE.");
  ASSERT_NE(heavy, nullptr);
  const double cells = lysateBefore.getPhaseMass(CELL1);
  EXPECT_NEAR(cells, 3.3 * f, 1e-9 * held);
  const double liquid = held - cells;
  EXPECT_NEAR(heavy->getTotalMoles() * heavy->getMolecularWeight(), cells + 0.05 * liquid, 1e-9 * held);
  EXPECT_NEAR(createContentsFromStream(*heavy).getPhaseMass(CELL1), cells, 1e-9 * held);
  EXPECT_NE(streamOf(kClarify, "Transfer stream from CS-750 to T-755."), nullptr);
  for (const auto& [id, n] : imbalance(kClarify, {"T-740", "CS-750", "T-755"}))
    EXPECT_NEAR(n, 0.0, 1e-9 * lysateBefore.getMoles()) << id;

  const auto [clarifiedBefore, clarified] = use("T-765", kPolish);
  EXPECT_NEAR(kgIn(clarified, LIQUID1, kLysozyme), 2.565 * f, 1e-9 * held);
  EXPECT_NEAR(kgIn(clarified, LIQUID1, kRecoveryWater), 316.35 * f, 1e-9 * held);
  EXPECT_NEAR(clarified.getPhaseMass(CELL1), 0.0, 1e-12);
  EXPECT_NEAR(clarified.getNonVaporMass() - clarifiedBefore.getNonVaporMass(), 0.95 * liquid, 1e-9 * held);
  EXPECT_NEAR(use("DF-760", kPolish).second.getNonVaporMass(), 0.0, 1e-9 * held);
  EXPECT_NE(streamOf(kPolish, "Transfer stream from DF-760 to T-765."), nullptr);
  for (const auto& [id, n] : imbalance(kPolish, {"T-755", "DF-760", "T-765"}))
    EXPECT_NEAR(n, 0.0, 1e-9 * lysateBefore.getMoles()) << id;
}

// UF-770 concentrates T-765's clarified lysate tenfold: the released lysozyme is held back
// whole, nine tenths of the water and of the released biomass pass to WASTE, and the
// permeate takes its volume over 20 L/(m2 h) on 10 m2.
TEST_P(EnzymeRecoveryDemoTest, TheUltrafilterConcentratesTheLysateTenfoldIntoT765) {
  const double f = factor();
  const auto [lysateBefore, lysateAfter] = use("T-765", kConcentrate);
  const Stream* permeate = streamOf(kConcentrate, "Transfer stream from UF-770 to WASTE.");
  ASSERT_NE(permeate, nullptr);
  // WASTE keeps no states: what it receives is the permeate stream.
  std::map<long, double> toWaste = test::componentTotals(*permeate);
  const auto wasteKg = [&](long id) { return toWaste[id] * PureComponent(id).getMolecularWeight(); };
  const double held = lysateBefore.getNonVaporMass();
  ASSERT_GT(held, 0.0);
  EXPECT_NEAR(kgIn(lysateBefore, LIQUID1, kLysozyme), 2.565 * f, 1e-9 * held);
  EXPECT_NEAR(kgIn(lysateAfter, LIQUID1, kLysozyme), kgIn(lysateBefore, LIQUID1, kLysozyme), 1e-9 * held);
  EXPECT_NEAR(wasteKg(kLysozyme), 0.0, 1e-9 * held);
  for (long id : {kRecoveryWater, kBiomass}) {
    SCOPED_TRACE(id);
    const double liquid = kgIn(lysateBefore, LIQUID1, id);
    ASSERT_GT(liquid, 0.0);
    EXPECT_NEAR(kgIn(lysateAfter, LIQUID1, id), liquid / 10.0, 1e-9 * held);
    EXPECT_NEAR(wasteKg(id), liquid * 0.9, 1e-9 * held);
  }
  EXPECT_NEAR(lysateAfter.getPhaseMass(CELL1), 0.0, 1e-12);

  // The permeate rebuilt from what T-740 lost, at the lysate's temperature.
  std::vector<test::PhaseAmount> lost;
  for (long id : {kRecoveryWater, kBiomass, kLysozyme}) {
    const PureComponent c(id);
    lost.push_back({LIQUID1, id,
                    lysateBefore.getComponentMolesInPhase(LIQUID1, c) - lysateAfter.getComponentMolesInPhase(LIQUID1, c)});
  }
  const double permeateVolume = test::makeContents(lost, lysateBefore.getTemperature()).getNonVaporVolume();
  const double fluxTimesArea = 20e-3 / 3600.0 * 10.0;  // m3/s
  const Operation* op = step->findOperation(kConcentrate);
  ASSERT_NE(op, nullptr);
  const double duration = op->getEndTime() - op->getStartTime();
  EXPECT_NEAR(duration, permeateVolume / fluxTimesArea, 1e-9 * duration);

  EXPECT_EQ(permeate->getToUnit(), unit("WASTE"));
  EXPECT_NEAR(permeate->getTotalMoles() * permeate->getMolecularWeight(), held - lysateAfter.getNonVaporMass(),
              1e-9 * held);
  EXPECT_NE(streamOf(kConcentrate, "Recycle stream from UF-770 to T-765."), nullptr);
  for (const auto& [id, n] : imbalance(kConcentrate, {"T-765", "UF-770"}))
    EXPECT_NEAR(n, 0.0, 1e-9 * lysateBefore.getMoles()) << id;
}

// Every vessel of the step holds its batch, twice the demo's after the scale-up, within its
// usable volume.
TEST_P(EnzymeRecoveryDemoTest, TheVesselsHoldTheBatch) {
  const struct {
    const char* tag;
    double atLeast;  // m3 of the unscaled batch
  } vessels[] = {{"HT-700", 1.0}, {"T-720", 0.29}, {"T-740", 0.29}, {"T-755", 0.29}, {"T-765", 0.29}};
  for (const auto& v : vessels) {
    SCOPED_TRACE(v.tag);
    const BatchEquipmentUnit* u = unit(v.tag);
    ASSERT_NE(u, nullptr);
    const double most = u->getMaximumVolume(nullptr);
    EXPECT_GT(most, v.atLeast * factor());
    EXPECT_LE(most, u->getUsableCapacity());
  }
}

INSTANTIATE_TEST_SUITE_P(AsWrittenAndScaledByTwo, EnzymeRecoveryDemoTest, ::testing::Bool());

double recoveryNumber(const std::string& path, const std::string& sql) { return std::stod(test::queryText(path, sql)); }

// The step's own report closes its balance; in the process (step 3 after step 1) the rows of
// its vessels balance their streams.
TEST(EnzymeRecoveryDemoBalanceTest, ClosesInTheStepAndInTheProcess) {
  test::DemoCopy demo;
  test::MessageCapture shown;
  test::runDemoHost(demo, {"simulate", "3", "then", "process", "1"});

  const std::string mat = test::runFileText(demo.stepRunFile("MAT", kRecoveryStep));
  const std::string label = "Mass Balance Discrepancy:";
  const std::size_t line = mat.find(label);
  ASSERT_NE(line, std::string::npos) << mat;
  EXPECT_LT(std::fabs(std::stod(mat.substr(line + label.size()))), 1e-6) << mat.substr(line);
  EXPECT_NE(mat.find("Harvest broth"), std::string::npos);

  const std::string results = demo.projectDir() + "VNPROC_1.MDB";
  const std::string vessels = "(3700, 3720, 3740, 3750, 3755, 3760, 3765, 3770)";
  const double final = recoveryNumber(
      results, "SELECT SUM(Mass) FROM EquipmentContents AS c WHERE EquipmentID IN " + vessels +
                   " AND ContentsID = (SELECT MAX(ContentsID) FROM EquipmentContents WHERE EquipmentID = c.EquipmentID)");
  const double initial = recoveryNumber(
      results, "SELECT SUM(Mass) FROM EquipmentContents WHERE OperationID IS NULL AND EquipmentID IN " + vessels);
  const double in = recoveryNumber(results, "SELECT TOTAL(Mass) FROM StreamSummary WHERE ToEquipmentID IN " + vessels +
                                                " AND (FromEquipmentID IS NULL OR FromEquipmentID NOT IN " + vessels + ")");
  const double out = recoveryNumber(results, "SELECT TOTAL(Mass) FROM StreamSummary WHERE FromEquipmentID IN " + vessels +
                                                 " AND (ToEquipmentID IS NULL OR ToEquipmentID NOT IN " + vessels + ")");
  // The broth and the resuspension water, beside the air the charges displace.
  EXPECT_GT(in, kBrothKg + kResuspendKg);
  EXPECT_EQ(test::queryLong(results, "SELECT COUNT(*) FROM StreamSummary WHERE OperationID = 3102 AND ToEquipmentID = 3720"),
            test::queryLong(demo.stepRunFile("MDB", kRecoveryStep),
                            "SELECT COUNT(*) FROM StreamSummary WHERE OperationID = 3102 AND ToEquipmentID = 3720"));
  EXPECT_NEAR(final - initial, in - out, 1e-9 * (kBrothKg + kResuspendKg));
  EXPECT_EQ(test::queryLong(results, "SELECT COUNT(*) FROM StreamSummary WHERE OperationID = 3202"),
            test::queryLong(demo.stepRunFile("MDB", kRecoveryStep),
                            "SELECT COUNT(*) FROM StreamSummary WHERE OperationID = 3202"));
}

}  // namespace
}  // namespace bw
