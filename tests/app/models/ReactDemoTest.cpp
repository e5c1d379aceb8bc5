// The demo's React end to end through the host, in process: it charges aniline and acetic
// anhydride into V-100, acetylates the aniline isothermally at 333.15 K with a utility from
// the services, and writes its rows.
#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "app/DemoHostRun.h"
#include "support/DbFiles.h"
#include "support/DemoProject.h"

namespace bw {
namespace {

// The ASCII text of a UTF-16LE run file.
std::string asciiOf(const std::string& utf16) {
  std::string text;
  for (std::size_t i = 2; i + 1 < utf16.size(); i += 2) text += utf16[i];
  return text;
}

double number(const std::string& path, const std::string& sql) { return std::stod(test::queryText(path, sql)); }

TEST(ReactDemoTest, TheDemosReactAcetylatesInV100AtItsTemperature) {
  test::DemoCopy demo;
  const test::HostRun run = test::runDemoCommand(demo, {"simulate", "1"});
  ASSERT_EQ(run.code, 0) << run.err;

  const std::string seq = asciiOf(test::readFile(demo.stepRunFile("SEQ")));
  EXPECT_TRUE(std::regex_search(seq, std::regex(R"(1\.\d+\. React with model Stoichiometric\.\.\.done\r\n)"))) << seq;

  const std::string results = demo.stepRunFile("MDB");
  const std::string text =
      test::queryText(results, "SELECT Remarks FROM OperationDetails WHERE OperationID = 102 AND Type = 'Reaction Text'");
  EXPECT_NE(text.find("Amidation"), std::string::npos) << text;
  EXPECT_NE(text.find("Aniline"), std::string::npos) << text;
  // The duty's utility, chosen from the services.
  EXPECT_EQ(test::queryLong(results, "SELECT COUNT(*) FROM UtilitySummary WHERE OperationID = 102 AND UtilityName "
                                     "IS NOT NULL AND HeatDuty <> 0"),
            1);
  EXPECT_NEAR(number(results, "SELECT Temperature FROM EquipmentContents WHERE EquipmentID = 1100 AND OperationID = 102"),
              333.15, 1e-6);

  // The step's mass balance over V-100: its last snapshot less its first equals the streams'
  // mass in (the charges) less out (the vents and the transfer), to 1e-9 of the mass moved;
  // the React charges its two reagents.
  const double final = number(results, "SELECT Mass FROM EquipmentContents WHERE EquipmentID = 1100 ORDER BY "
                                       "ContentsID DESC LIMIT 1");
  const double initial = number(results, "SELECT TOTAL(Mass) FROM EquipmentContents WHERE EquipmentID = 1100 AND "
                                         "OperationID IS NULL");
  const double in = number(results, "SELECT TOTAL(Mass) FROM StreamSummary WHERE ToEquipmentID = 1100 AND "
                                    "(FromEquipmentID IS NULL OR FromEquipmentID <> 1100)");
  const double outflow = number(results, "SELECT TOTAL(Mass) FROM StreamSummary WHERE FromEquipmentID = 1100 AND "
                                         "(ToEquipmentID IS NULL OR ToEquipmentID <> 1100)");
  EXPECT_NEAR(number(results, "SELECT TOTAL(Mass) FROM StreamSummary WHERE ToEquipmentID = 1100 AND "
                              "FromEquipmentID IS NULL AND OperationID = 102 AND IconLocation IS NOT '1-Top'"),
              93.1 + 107.2, 1e-9);
  EXPECT_NEAR(final - initial, in - outflow, 1e-9 * (in + outflow));
}

}  // namespace
}  // namespace bw
