// The demo's solvent recovery (step 4), on the project the build made from db/demo: the
// toluene liquors with water and acetanilide fines charged into V-410, drawn at 1000 kg/h
// through the continuous filter CF-420, whose cake of the fines at 20 % moisture goes to the
// continuous dryer DY-470 (DryFinesDemoTest) and whose mother liquor passes the continuous decanter DC-430 one residence time
// later, which sends 99 % of the water to STORE and the rest to the continuous still ST-440
// one residence time after that, which distils the rest of the water with 2 % of the toluene
// to STORE and sends the dry toluene to V-450, and V-450 pumped out of the step at 1000 kg/h. The step as written and scaled up by 2 (the charge doubles,
// the rates stay), and the step in process 1.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "app/DemoHostRun.h"
#include "Host.h"
#include "entry/EngineEntry.h"
#include "equipment/BatchEquipmentUnit.h"
#include "equipment/ContentsHistoryEntry.h"
#include "foundation/Contents.h"
#include "foundation/Stream.h"
#include "recipe/Step.h"
#include "app/DemoStepTest.h"
#include "support/DbFiles.h"
#include "support/DemoProject.h"
#include "support/DemoStepUse.h"
#include "support/HostDoubles.h"
#include "support/RunStepFixture.h"

namespace bw {
namespace {

constexpr long kRecoveryStep = 4;
constexpr long kFilterFines = 4201;
constexpr long kDecantWater = 4203;
constexpr long kDryToluene = 4204;
constexpr long kToTankFarm = 4209;
constexpr long kWater = 11450;
constexpr long kToluene = 11530;
constexpr long kAcetanilide = 11398;
constexpr double kFeedKg = 555.0;
constexpr double kRateKgPerS = 1000.0 / 3600.0;
constexpr double kSurgeVolume = 0.05;  // m3, CF-420's

double massOf(const Stream& s) { return s.getTotalMoles() * s.getMolecularWeight(); }

class SolventRecoveryDemoTest : public test::DemoStepTest {
 protected:
  SolventRecoveryDemoTest() : DemoStepTest(kRecoveryStep) {}
  const Stream* streamOf(long operation, const std::string& description) const {
    for (int i = 0; i < step->getStreamCount(); ++i) {
      const Stream* s = step->getStream(i);
      if (s->getOperation() && s->getOperation()->getId() == operation && s->getDescription() == description) return s;
    }
    ADD_FAILURE() << "no \"" << description << "\"";
    return nullptr;
  }
  std::pair<Contents, Contents> use(const std::string& tag, long operation) const {
    for (int i = 0; i < step->getEquipmentUnitCount(); ++i) {
      const auto* unit = dynamic_cast<const BatchEquipmentUnit*>(step->getEquipmentUnit(i));
      if (!unit || unit->getTag() != tag) continue;
      const ContentsHistoryEntry* entry = unit->findUse(step->findOperation(operation), 1);
      if (entry && entry->getContentsAtStart() && entry->getContentsAtEnd())
        return {*entry->getContentsAtStart(), *entry->getContentsAtEnd()};
    }
    ADD_FAILURE() << tag << " has no state of operation " << operation;
    return {};
  }

};

// V-410's whole charge passes CF-420 at the filter's rate, which a scale-up keeps: twice the
// charge takes twice the time. The fines and a fifth of the cake's mass in liquid go to
// DY-470, the rest to DC-430, both one residence time (the surge volume over the feed's
// volume flow) after the feed.
TEST_P(SolventRecoveryDemoTest, TheFilterPassesTheFinesToDy470AndTheLiquorToDc430) {
  const double f = factor();
  const Stream* feed = streamOf(kFilterFines, "Input stream from V-410 to CF-420.");
  const Stream* cake = streamOf(kFilterFines, "Cake From CF-420 To DY-470");
  const Stream* liquor = streamOf(kFilterFines, "Mother-Liquor From CF-420 To DC-430");
  ASSERT_TRUE(feed && cake && liquor);
  EXPECT_NEAR(massOf(*feed), kFeedKg * f, 1e-9 * kFeedKg * f);
  EXPECT_NEAR(feed->getEndTime() - feed->getStartTime(), 1998.0 * f, 1e-6 * f);
  EXPECT_NEAR(massOf(*feed) / (feed->getEndTime() - feed->getStartTime()), kRateKgPerS, 1e-9);

  EXPECT_NEAR(massOf(*cake), 6.25 * f, 1e-9 * kFeedKg * f);
  const PureComponent acetanilide(kAcetanilide);
  EXPECT_NEAR(cake->getTotalMoles() * cake->getMoleFractionInPhase(SOLID, acetanilide) *
                  cake->getPhaseFraction(SOLID) * acetanilide.getMolecularWeight(),
              5.0 * f, 1e-9 * kFeedKg * f);
  EXPECT_NEAR(massOf(*liquor), 548.75 * f, 1e-9 * kFeedKg * f);

  const double tau = kSurgeVolume / feed->getVolumeFlowRate();
  for (const Stream* product : {cake, liquor}) {
    EXPECT_NEAR(product->getStartTime(), feed->getStartTime() + tau, 1e-9 * 1998.0 * f);
    EXPECT_NEAR(product->getEndTime(), feed->getEndTime() + tau, 1e-9 * 1998.0 * f);
  }

  const auto [feedBefore, feedAfter] = use("V-410", kFilterFines);
  EXPECT_NEAR(feedBefore.getNonVaporMass() - feedAfter.getNonVaporMass(), kFeedKg * f, 1e-9 * kFeedKg * f);
}

// DC-430 takes the whole mother liquor from CF-420 at its rate and parts it: 99 % of its
// water in the bottom layer to STORE, the rest (all the toluene) in the top layer to ST-440,
// both one residence time of DC-430 later. The figures follow from the liquor's make-up.
TEST_P(SolventRecoveryDemoTest, TheDecanterSendsTheWaterToTheStoreAndTheTolueneOn) {
  const double f = factor();
  const Stream* liquor = streamOf(kFilterFines, "Mother-Liquor From CF-420 To DC-430");
  const Stream* bottom = streamOf(kDecantWater, "Bottom layer stream from DC-430 To STORE");
  const Stream* top = streamOf(kDecantWater, "Top layer stream from DC-430 To ST-440");
  ASSERT_TRUE(liquor && bottom && top);
  const Stream* feed = liquor;  // the decanter's feed is the filter's liquor stream

  const auto kgOf = [](const Stream& s, long id) {
    const PureComponent c(id);
    double kmol = 0.0;
    for (PHASE p : {LIQUID1, LIQUID2}) kmol += s.getTotalMoles() * s.getPhaseFraction(p) * s.getMoleFractionInPhase(p, c);
    return kmol * c.getMolecularWeight();
  };
  const double water = kgOf(*liquor, kWater);
  const double toluene = kgOf(*liquor, kToluene);
  EXPECT_NEAR(water, 49.886 * f, 1e-3 * f);
  EXPECT_NEAR(toluene, 498.864 * f, 1e-3 * f);
  EXPECT_NEAR(massOf(*bottom) + massOf(*top), massOf(*liquor), 1e-9 * kFeedKg * f);
  EXPECT_NEAR(massOf(*bottom), 0.99 * water, 1e-9 * kFeedKg * f);
  EXPECT_NEAR(kgOf(*bottom, kWater), 0.99 * water, 1e-9 * kFeedKg * f);
  EXPECT_NEAR(massOf(*top), toluene + 0.01 * water, 1e-9 * kFeedKg * f);
  EXPECT_NEAR(massOf(*bottom), 49.3875 * f, 1e-3 * f);
  EXPECT_NEAR(massOf(*top), 499.3625 * f, 1e-3 * f);

  const double tau = 0.1 / feed->getVolumeFlowRate();  // DC-430's surge volume, m3
  for (const Stream* layer : {bottom, top}) {
    EXPECT_NEAR(layer->getStartTime(), feed->getStartTime() + tau, 1e-9 * 1998.0 * f);
    EXPECT_NEAR(layer->getEndTime(), feed->getEndTime() + tau, 1e-9 * 1998.0 * f);
  }
  // DC-430 holds nothing: each component of the liquor leaves in one of the layers.
  for (long id : {kWater, kToluene})
    EXPECT_NEAR(kgOf(*bottom, id) + kgOf(*top, id), kgOf(*liquor, id), 1e-9 * kFeedKg * f) << id;
}

// ST-440 takes DC-430's top layer and sends all its water and 2 % of its toluene overhead
// to STORE, the rest as bottoms to V-450, both one residence time of ST-440 (0.05 m3) after
// its feed. Steam heats the reboiler and cooling water takes the condenser's heat.
TEST_P(SolventRecoveryDemoTest, TheStillDistilsTheWaterOffAndSendsTheDryTolueneToV450) {
  const double f = factor();
  const Stream* feed = streamOf(kDecantWater, "Top layer stream from DC-430 To ST-440");
  const Stream* distillate = streamOf(kDryToluene, "Distillate stream from ST-440 to STORE.");
  const Stream* bottoms = streamOf(kDryToluene, "Bottoms stream from ST-440 to V-450.");
  ASSERT_TRUE(feed && distillate && bottoms);
  const auto kgOf = [](const Stream& s, long id) {
    const PureComponent c(id);
    double kmol = 0.0;
    for (PHASE p : {VAPOR, LIQUID1, LIQUID2, SOLID})
      kmol += s.getTotalMoles() * s.getPhaseFraction(p) * s.getMoleFractionInPhase(p, c);
    return kmol * c.getMolecularWeight();
  };
  const double water = kgOf(*feed, kWater);
  const double toluene = kgOf(*feed, kToluene);
  const double tol = 1e-9 * kFeedKg * f;
  EXPECT_NEAR(massOf(*distillate) + massOf(*bottoms), massOf(*feed), tol);
  EXPECT_NEAR(kgOf(*distillate, kWater), water, tol);
  EXPECT_NEAR(kgOf(*distillate, kToluene), 0.02 * toluene, tol);
  EXPECT_NEAR(kgOf(*bottoms, kWater), 0.0, tol);
  EXPECT_NEAR(kgOf(*bottoms, kToluene), 0.98 * toluene, tol);
  EXPECT_NEAR(massOf(*distillate), 10.476 * f, 1e-3 * f);
  EXPECT_NEAR(massOf(*bottoms), 488.886 * f, 1e-3 * f);

  const double tau = 0.05 / feed->getVolumeFlowRate();  // ST-440's surge volume, m3
  for (const Stream* product : {distillate, bottoms}) {
    EXPECT_NEAR(product->getStartTime(), feed->getStartTime() + tau, 1e-9 * 1998.0 * f);
    EXPECT_NEAR(product->getEndTime(), feed->getEndTime() + tau, 1e-9 * 1998.0 * f);
  }
  const auto [tankBefore, tankAfter] = use("V-450", kDryToluene);
  EXPECT_NEAR(tankAfter.getNonVaporMass() - tankBefore.getNonVaporMass(), massOf(*bottoms), tol);
  for (const auto& [id, n] : test::demoImbalance(*step, kDryToluene, {"V-450"}))
    EXPECT_NEAR(n, 0.0, 1e-9 * 30.0 * f) << id;
}

// The pump-out empties V-450 at its own rate; a continuous transfer names no receiving unit,
// so the stream leaves the step (its output) with no To unit.
TEST_P(SolventRecoveryDemoTest, ThePumpOutEmptiesV450OutOfTheStep) {
  const double f = factor();
  const Operation* pump = step->findOperation(kToTankFarm);
  ASSERT_NE(pump, nullptr);
  const Stream* out = nullptr;
  for (int i = 0; i < step->getStreamCount(); ++i) {
    const Stream* s = step->getStream(i);
    if (s->getOperation() != pump || !s->getFromUnit() || s->getFromUnit()->getTag() != "V-450") continue;
    EXPECT_EQ(out, nullptr) << "one stream leaves V-450";
    out = s;
  }
  ASSERT_NE(out, nullptr);
  EXPECT_EQ(out->getToUnit(), nullptr);
  const Stream* dry = streamOf(kDryToluene, "Bottoms stream from ST-440 to V-450.");
  ASSERT_NE(dry, nullptr);
  EXPECT_NEAR(massOf(*out), massOf(*dry), 1e-9 * kFeedKg * f);
  EXPECT_NEAR(out->getEndTime() - out->getStartTime(), massOf(*dry) / kRateKgPerS, 1e-6 * f);
  EXPECT_GE(out->getStartTime(), dry->getEndTime()) << "V-450 is full before it is pumped out";
  const auto [before, after] = use("V-450", kToTankFarm);
  EXPECT_NEAR(before.getNonVaporMass(), massOf(*dry), 1e-9 * kFeedKg * f);
  EXPECT_NEAR(after.getNonVaporMass(), 0.0, 1e-9 * kFeedKg * f);
}

INSTANTIATE_TEST_SUITE_P(AsWrittenAndScaledByTwo, SolventRecoveryDemoTest, ::testing::Bool());

// The step's own report closes its balance, and process 1 runs the step after the others.
TEST(SolventRecoveryDemoBalanceTest, ClosesInTheStepAndRunsInTheProcess) {
  test::DemoCopy demo;
  test::MessageCapture shown;
  test::runDemoHost(demo, {"simulate", "4", "then", "process", "1"});

  const std::string mat = test::runFileText(demo.stepRunFile("MAT", kRecoveryStep));
  const std::string label = "Mass Balance Discrepancy:";
  const std::size_t line = mat.find(label);
  ASSERT_NE(line, std::string::npos) << mat;
  EXPECT_LT(std::fabs(std::stod(mat.substr(line + label.size()))), 1e-9 * kFeedKg) << mat.substr(line);

  const std::string results = demo.projectDir() + "VNPROC_1.MDB";
  EXPECT_EQ(test::queryLong(results, "SELECT COUNT(*) FROM StreamSummary WHERE OperationID = 4201"),
            test::queryLong(demo.stepRunFile("MDB", kRecoveryStep),
                            "SELECT COUNT(*) FROM StreamSummary WHERE OperationID = 4201"));
  EXPECT_GT(test::queryLong(results, "SELECT COUNT(*) FROM StreamSummary WHERE OperationID = 4209"), 0);

  // The still's reboiler on steam and its condenser on cooling water, in the step's results.
  const std::string stepResults = demo.stepRunFile("MDB", kRecoveryStep);
  for (const char* row : {"UtilityName = 'Steam' AND HeatDuty > 0", "UtilityName = 'Cooling Water' AND HeatDuty < 0"})
    EXPECT_EQ(test::queryLong(stepResults, std::string("SELECT COUNT(*) FROM UtilitySummary WHERE OperationID = 4204 AND ") +
                                               row),
              1)
        << row;
}

// A continuous operation refused for a bad value passes nothing on: what the filter sent it
// stays in its unit, shown among the final contents, and the step's balance still closes.
// The run exits 3 for the refusals. Cake: the 5 kg of fines at 20 % moisture; liquor: the
// rest of the feed.
TEST(SolventRecoveryRefusedTest, WhatARefusedUnitWasSentStaysInItAndTheBalanceCloses) {
  constexpr double kFinesKg = 5.0;
  constexpr double kCakeMoisture = 0.20;
  const double cakeKg = kFinesKg / (1.0 - kCakeMoisture);
  const double liquorKg = kFeedKg - cakeKg;
  const std::string refuseDecanter = "UPDATE TblFieldData SET DoubleValue = 150 WHERE GroupID = 42032 AND FieldTypeID = 100047;";
  const std::string refuseDryer = "UPDATE TblFieldData SET DoubleValue = 150 WHERE GroupID = 42022 AND FieldTypeID = 100048;";
  struct Kept {
    const char* tag;
    double kg;
  };
  struct Case {
    const char* name;
    std::string sql;
    int errors;
    std::vector<Kept> kept;
  } cases[] = {{"the decanter", refuseDecanter, 1, {{"DC-430", liquorKg}}},
               {"the dryer", refuseDryer, 1, {{"DY-470", cakeKg}}},
               {"both", refuseDecanter + refuseDryer, 2, {{"DC-430", liquorKg}, {"DY-470", cakeKg}}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::DemoCopy demo;
    test::MessageCapture shown;
    test::runSql(demo.stepPath(kRecoveryStep), c.sql);
    const test::HostRun run = test::runDemoCommand(demo, {"simulate", "4"});
    EXPECT_EQ(run.code, 3) << run.err;
    EXPECT_NE(run.out.find("simulated with " + std::to_string(c.errors) + " error"), std::string::npos) << run.out;

    const std::string mat = test::runFileText(demo.stepRunFile("MAT", kRecoveryStep));
    EXPECT_NEAR(test::massBalanceDiscrepancy(mat), 0.0, 1e-6) << mat;
    const std::size_t finals = mat.find("Final Contents of Equipment Units:");
    ASSERT_NE(finals, std::string::npos) << mat;
    for (const Kept& k : c.kept) {
      const std::size_t unit = mat.find(std::string("Equipment Unit: ") + k.tag, finals);
      ASSERT_NE(unit, std::string::npos) << k.tag << " holds nothing at the end\n" << mat.substr(finals);
      const std::size_t total = mat.find("Total", unit);
      ASSERT_NE(total, std::string::npos);
      EXPECT_NEAR(std::stod(mat.substr(total + 5)), k.kg, 1e-3) << k.tag;
    }
    EXPECT_EQ(mat.find("Equipment Unit: ST-440"), std::string::npos) << "the still was sent nothing";
  }
}

}  // namespace
}  // namespace bw
