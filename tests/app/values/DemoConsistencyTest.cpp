// The demo as one consistent project, through the host: each batch of its plan leaves the
// vessels as the next batch needs them, so that every batch is the step's one batch again,
// at the demo's scale and scaled up by 2; its streams are named for what they carry.
#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "app/DemoStepTest.h"
#include "Host.h"
#include "support/DbFiles.h"
#include "support/DemoProject.h"
#include "support/RunStepFixture.h"

namespace bw {
namespace {

constexpr long kDistillateReceiver = 1700;  // V-301
constexpr long kFermenter = 1800;           // F-500
constexpr long kFilterDryer = 1300;         // FD-300: no capacity row; 6 m3 by its description
constexpr double kFilterDryerVolume = 6.0;
constexpr int kPlanBatches = 3;


// The number after `label` in a TIM report.
double reported(const std::string& text, const std::string& label) {
  std::smatch match;
  if (!std::regex_search(text, match, std::regex("\t\t" + label + R"(\s+([-0-9.e+]+))"))) {
    ADD_FAILURE() << "no \"" << label << "\" in\n" << text;
    return 0.0;
  }
  return std::stod(match[1]);
}

// m3 by unit: the capacity rows of the demo's equipment database.
std::map<long, double> capacities(const test::DemoCopy& demo) {
  std::map<long, double> volumes;
  std::stringstream rows(test::queryText(
      demo.databaseDir() + "equipment.db",
      "SELECT group_concat(ActualEquipmentID || '=' || (DoubleValue * CASE ValueUOM WHEN 'liter' THEN 0.001 ELSE 1 "
      "END), ';') FROM ActualEquipmentProperty WHERE PropertyName = 'Capacity'"));
  std::string item;
  while (std::getline(rows, item, ';')) {
    const std::size_t eq = item.find('=');
    volumes[std::stol(item.substr(0, eq))] = std::stod(item.substr(eq + 1));
  }
  volumes[kFilterDryer] = kFilterDryerVolume;
  return volumes;
}

// Every batch of the plan keeps each vessel within its volume, and leaves V-301 and F-500
// without liquid or solid for the next; the plan's averages are the single batch's.
void expectBatchesAlike(const test::DemoCopy& demo) {
  const std::string plan = demo.projectDir() + "VNPLAN_1.MDB";
  const std::map<long, double> volumes = capacities(demo);
  for (const long unit : {1100L, 1201L, 1202L, kDistillateReceiver, kFermenter, kFilterDryer, 1900L, 1603L})
    EXPECT_EQ(volumes.count(unit), 1u) << unit;
  for (int batch = 1; batch <= kPlanBatches; ++batch) {
    SCOPED_TRACE("batch " + std::to_string(batch));
    for (const auto& [unit, volume] : volumes) {
      const std::string rows = "FROM EquipmentContents WHERE EquipmentID = " + std::to_string(unit) +
                               " AND BatchNumber = " + std::to_string(batch);
      if (test::queryLong(plan, "SELECT COUNT(*) " + rows) == 0) continue;
      EXPECT_LE(std::stod(test::queryText(plan, "SELECT MAX(Volume) " + rows)), volume) << "unit " << unit;
    }
    for (const long unit : {kDistillateReceiver, kFermenter}) {
      const std::string last = test::queryText(
          plan, "SELECT Volume FROM EquipmentContents WHERE EquipmentID = " + std::to_string(unit) +
                    " AND BatchNumber = " + std::to_string(batch) + " ORDER BY Time DESC, ContentsID DESC LIMIT 1");
      ASSERT_FALSE(last.empty()) << "unit " << unit;
      EXPECT_LT(std::stod(last), 1e-9) << "unit " << unit << " holds what the next batch does not need";
    }
  }

  const std::string step = test::runFileText(demo.stepRunFile("TIM"));
  const std::string planned = test::runFileText(demo.projectDir() + "VNPLAN_1.TIM");
  EXPECT_NE(planned.find("Number of Batches Simulated:" + std::string(27, ' ') + "3"), std::string::npos) << planned;
  for (const char* kind : {"Input", "Output"}) {
    const std::string what = std::string("Batch Size of ") + kind + " Intermediate:";
    const double one = reported(step, what);
    EXPECT_GT(one, 0.0) << what;
    EXPECT_NEAR(reported(planned, "Average " + what), one, 0.01 * one) << what;
  }
}

TEST(DemoConsistencyTest, EveryBatchOfThePlanLeavesTheVesselsAsTheNextNeedsThem) {
  test::DemoCopy demo;
  test::runDemoHost(demo, {"simulate", "1", "then", "plan", "1"});
  {
    SCOPED_TRACE("as written");
    expectBatchesAlike(demo);
  }
  test::runDemoHost(demo, {"scale-up", "1", "--times", "2", "then", "simulate", "1", "then", "plan", "1"});
  SCOPED_TRACE("scaled up by 2");
  expectBatchesAlike(demo);
}

// The receivers start full of air; the toluene that the transfer brings and the split and
// the press pass on is not named for the air.
TEST(DemoConsistencyTest, TheReceiversLiquidStreamsAreNamedForTheirMaterial) {
  test::DemoCopy demo;
  test::runDemoHost(demo, {"simulate", "1"});
  const std::string results = demo.stepRunFile("MDB");
  const std::string liquid = "FROM StreamSummary WHERE OperationID IN (201, 202) AND FromEquipmentID IN (1201, 1202) "
                             "AND ToEquipmentID IS NOT NULL";
  EXPECT_EQ(test::queryLong(results, "SELECT COUNT(*) " + liquid), 3);
  EXPECT_EQ(test::queryText(results, "SELECT group_concat(DISTINCT MaterialName) " + liquid), "Toluene");
  EXPECT_EQ(test::queryLong(results, "SELECT COUNT(*) FROM StreamSummary WHERE MaterialName = 'Air' AND "
                                     "FromEquipmentID IS NOT NULL"),
            0);
}

// Names read from the project reach the run files escaped, as they reach the terminal; in a
// field, where a name is a value and never layout, its tab too, and a full field is still
// followed by a blank.
TEST(DemoConsistencyTest, TheRunFilesShowControlCharactersEscaped) {
  test::DemoCopy demo;
  const std::string name = "'Press' || char(27) || '[2J' || char(155) || char(9) || 'FD'";
  test::runSql(demo.stepPath(), "UPDATE Operation SET VantrelLabel = " + name +
                                    " WHERE OperationID = 202; UPDATE TextRecipe SET SecondDescription = " + name +
                                    " WHERE ID = 202; UPDATE TextRecipeRow SET Label = " + name + " WHERE ID = 202;");
  test::runDemoHost(demo, {"simulate", "1"});
  for (const char* file : {"EQP", "STR", "SEQ", "CON"}) {
    const std::string text = test::runFileText(demo.stepRunFile(file));
    EXPECT_NE(text.find("2.2. Press\\x1B[2J\\u009B"), std::string::npos) << file << "\n" << text;
    EXPECT_EQ(text.find('\x1B'), std::string::npos) << file;
    EXPECT_EQ(text.find("\xC2\x9B"), std::string::npos) << file;
  }
  // The operation column of 18 holds "2.2. Press\x1B[2J\u009B\x09FD" and more.
  const std::string equipment = test::runFileText(demo.stepRunFile("EQP"));
  EXPECT_NE(equipment.find("\t2.2. Press\\x1B[2J\\u009B\\x09FD 0 "), std::string::npos) << equipment;
}

}  // namespace
}  // namespace bw
