// The demo's Distil end to end through the host, in process: after the reaction it takes
// most of V-100's toluene and a little of its water overhead to the receiver V-301, with the
// demo's cooling water in the condenser, keeps every component and plots V-100's temperature.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/DemoHostRun.h"
#include "Host.h"
#include "support/DbFiles.h"
#include "support/DemoProject.h"

namespace bw {
namespace {

constexpr long kDistil = 112;
constexpr long kStill = 1100;     // V-100
constexpr long kReceiver = 1700;  // V-301
constexpr long kToluene = 11530;
constexpr long kWater = 11450;

using Amounts = std::map<long, double>;  // kmol by component

// The ASCII text of a UTF-16LE run file.
std::string asciiOf(const std::string& utf16) {
  std::string text;
  for (std::size_t i = 2; i + 1 < utf16.size(); i += 2) text += utf16[i];
  return text;
}

// kmol by component of a contents row or a stream of the results database: its moles by
// phase fraction and component fraction.
Amounts amountsOf(const std::string& results, const std::string& ownerType, const std::string& ownerSql) {
  const std::string total = ownerType == "contents" ? "(SELECT Moles FROM EquipmentContents WHERE ContentsID = o.id)"
                                                    : "(SELECT Moles FROM StreamSummary WHERE StreamID = o.id)";
  const std::string rows = test::queryText(
      results, "SELECT group_concat(ComponentID || '=' || printf('%.17g', kmol), ';') FROM (SELECT pc.ComponentID, "
               "TOTAL(" + total + " * tp.MoleFraction * pc.MoleFraction) AS kmol FROM (" + ownerSql +
                   ") o JOIN ThermodynamicPhase tp ON tp.OwnerType = '" + ownerType +
                   "' AND tp.OwnerID = o.id JOIN PhaseComponents pc ON pc.OwnerType = tp.OwnerType AND pc.OwnerID = "
                   "o.id AND pc.Phase = tp.Phase GROUP BY pc.ComponentID)");
  Amounts amounts;
  std::stringstream in(rows);
  std::string item;
  while (std::getline(in, item, ';')) {
    const std::size_t eq = item.find('=');
    if (eq != std::string::npos) amounts[std::stol(item.substr(0, eq))] += std::stod(item.substr(eq + 1));
  }
  return amounts;
}

void add(Amounts& into, const Amounts& amounts, double sign) {
  for (const auto& [id, kmol] : amounts) into[id] += sign * kmol;
}

TEST(DistilDemoTest, TheDemosDistilTakesTheTolueneOverheadAndKeepsEveryComponent) {
  test::DemoCopy demo;
  const test::HostRun run = test::runDemoCommand(demo, {"simulate", "1"});
  ASSERT_EQ(run.code, 0) << run.err;

  const std::string seq = asciiOf(test::readFile(demo.stepRunFile("SEQ")));
  EXPECT_TRUE(std::regex_search(seq, std::regex(R"(1\.\d+\. Distil with model Time-Specified Distillation\.\.\.done\r\n)")))
      << seq;

  const std::string results = demo.stepRunFile("MDB");
  const std::string op = std::to_string(kDistil);
  // The states just before and after the distillation, found by operation, not by position.
  const std::string stillAfter = "SELECT ContentsID AS id FROM EquipmentContents WHERE OperationID = " + op +
                                 " AND EquipmentID = " + std::to_string(kStill);
  const std::string receiverAfter = "SELECT ContentsID AS id FROM EquipmentContents WHERE OperationID = " + op +
                                    " AND EquipmentID = " + std::to_string(kReceiver);
  const auto before = [&](long unit, const std::string& after) {
    return "SELECT MAX(ContentsID) AS id FROM EquipmentContents WHERE EquipmentID = " + std::to_string(unit) +
           " AND ContentsID < (" + after + ")";
  };
  const Amounts stillBefore = amountsOf(results, "contents", before(kStill, stillAfter));
  const Amounts receiverBefore = amountsOf(results, "contents", before(kReceiver, receiverAfter));
  const Amounts still = amountsOf(results, "contents", stillAfter);
  const Amounts receiver = amountsOf(results, "contents", receiverAfter);
  const Amounts ventsIn = amountsOf(results, "stream",
                                    "SELECT StreamID AS id FROM StreamSummary WHERE OperationID = " + op +
                                        " AND StreamCategoryID = -5 AND FromEquipmentID IS NULL");
  const Amounts ventsOut = amountsOf(results, "stream",
                                     "SELECT StreamID AS id FROM StreamSummary WHERE OperationID = " + op +
                                         " AND StreamCategoryID = -5 AND FromEquipmentID IS NOT NULL");
  ASSERT_GT(stillBefore.count(kToluene), 0u);

  // What V-100 held (with the receiver's air and the air drawn in) is what V-100, V-301 and
  // the vents hold after it.
  Amounts balance;
  add(balance, stillBefore, 1.0);
  add(balance, receiverBefore, 1.0);
  add(balance, ventsIn, 1.0);
  add(balance, still, -1.0);
  add(balance, receiver, -1.0);
  add(balance, ventsOut, -1.0);
  for (const auto& [id, kmol] : balance) {
    const double scale = std::max({1e-3, stillBefore.count(id) ? stillBefore.at(id) : 0.0,
                                   receiver.count(id) ? receiver.at(id) : 0.0});
    EXPECT_NEAR(kmol, 0.0, 1e-9 * scale) << id;
  }
  // 95 % of the toluene and 5 % of the water went overhead.
  const auto gained = [&](long id) {
    return (receiver.count(id) ? receiver.at(id) : 0.0) - (receiverBefore.count(id) ? receiverBefore.at(id) : 0.0);
  };
  EXPECT_NEAR(gained(kToluene), 0.95 * stillBefore.at(kToluene), 1e-9 * stillBefore.at(kToluene));
  EXPECT_NEAR(gained(kWater), 0.05 * stillBefore.at(kWater), 1e-9 * stillBefore.at(kWater));

  // Its temperature plot: V-100 at the start and at the end of the distillation, in the
  // demo's display units.
  EXPECT_EQ(test::queryLong(results, "SELECT COUNT(*) FROM PlotTable WHERE PlotTypeID = 1 AND OperationID = " + op +
                                         " AND EquipmentID = " + std::to_string(kStill)),
            1);
  const std::string points = " FROM xyTable JOIN CurveTable USING (CurveID) JOIN PlotTable USING (PlotID) WHERE "
                             "PlotTypeID = 1 AND OperationID = " + op;
  EXPECT_EQ(test::queryLong(results, "SELECT COUNT(*)" + points), 2);
  const auto temperature = [&](const std::string& contents) {
    return std::stod(test::queryText(results, "SELECT Temperature FROM EquipmentContents WHERE ContentsID = (" +
                                                  contents + ")"));
  };
  for (const auto& [order, contents] : {std::pair{"ASC", before(kStill, stillAfter)}, {"DESC", stillAfter}})
    EXPECT_NEAR(std::stod(test::queryText(results, "SELECT yValue" + points + " ORDER BY xValue " + order + " LIMIT 1")),
                temperature(contents), 1e-9)
        << order;

  // The condenser's cooling water is in the results.
  EXPECT_EQ(test::queryLong(results, "SELECT COUNT(*) FROM UtilitySummary WHERE OperationID = " + op +
                                         " AND UtilityName = 'Cooling Water' AND HeatDuty < 0"),
            1);
}

}  // namespace
}  // namespace bw
