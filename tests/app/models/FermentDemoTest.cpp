// The demo's fermentation end to end through the host, in process: F-500 is charged with
// water, ethanol and oxygen after V-100's unit procedure, the ethanol is oxidised completely
// (C2H5OH + 3 O2 -> 2 CO2 + 3 H2O, RQ = 2/3) in 24 h, and its gas-exchange rows are written.
#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "app/DemoHostRun.h"
#include "app/FermenterElements.h"
#include "Host.h"
#include "foundation/Utf16TextStream.h"
#include "support/DbFiles.h"
#include "support/DemoProject.h"

namespace bw {
namespace {

constexpr long kFermenter = 1800;
// kmol of oxygen the ethanol takes up: 3 per kmol of its 10 kg (46.06844 kg/kmol).
constexpr double kOxygenTaken = 3.0 * 10.0 / 46.06844;
constexpr double kDay = 86400.0;  // s

double number(const std::string& path, const std::string& sql) { return std::stod(test::queryText(path, sql)); }

TEST(FermentDemoTest, TheDemosFermentOxidisesTheEthanolInF500AfterV100) {
  test::DemoCopy demo;
  const test::HostRun run = test::runDemoCommand(demo, {"simulate", "1"});
  ASSERT_EQ(run.code, 0) << run.err;

  const std::string seq = utf16leToUtf8(test::readFile(demo.stepRunFile("SEQ")).substr(2));
  const std::size_t reaction = seq.find("Simulating Unit Procedure: Reaction in V-100");
  const std::size_t reactionDone = seq.find("Unit Procedure - done", reaction);
  const std::size_t fermentation = seq.find("Simulating Unit Procedure: Oxidation in F-500");
  ASSERT_NE(reaction, std::string::npos) << seq;
  ASSERT_NE(fermentation, std::string::npos) << seq;
  EXPECT_GT(fermentation, reactionDone);
  EXPECT_TRUE(std::regex_search(seq.substr(fermentation),
                                std::regex(R"(\d+\.\d+\. Ferment with model Fermentation\.\.\.done\r\n)")))
      << seq;

  const std::string results = demo.stepRunFile("MDB");
  const auto row = [&](const std::string& name, const std::string& column) {
    return test::queryText(results, "SELECT " + column + " FROM OperationDetails WHERE OperationID = 301 AND Result = '" +
                                        name + "'");
  };
  const double our = std::stod(row("Oxygen Uptake Rate (OUR)", "Value"));
  const double cer = std::stod(row("CO2 Efflux Rate (CER)", "Value"));
  EXPECT_EQ(row("Oxygen Uptake Rate (OUR)", "UOM"), "kmole/s");
  EXPECT_NEAR(our, kOxygenTaken / kDay, 1e-3 * kOxygenTaken / kDay);
  EXPECT_NEAR(our, 7.538e-6, 1e-3 * 7.538e-6);
  EXPECT_NEAR(std::stod(row("Respiratory Quotient (Ratio of CER to OUR)", "Value")), 2.0 / 3.0, 1e-3);
  EXPECT_NEAR(cer / our, 2.0 / 3.0, 1e-3);
  EXPECT_EQ(row("Overall Energy Exchange", "Type"), "Calculated");
  // Held at the charges' temperature, the duty is the heat of reaction alone: 10 kg of ethanol
  // at -29.67 MJ/kg, taken away by the brine.
  EXPECT_NEAR(number(results, "SELECT HeatDuty FROM UtilitySummary WHERE OperationID = 301 AND UtilityName = 'Brine'"),
              -296.7e6, 1e-6 * 296.7e6);

  // F-500 holds its broth at 298.15 K; its contents after the ferment (before the harvest
  // empties it) less as the inerting left them equal the streams in (the charges) less out
  // (the vented gas).
  const std::string ofFermenter = " FROM EquipmentContents WHERE EquipmentID = " + std::to_string(kFermenter);
  EXPECT_NEAR(number(results, "SELECT Temperature" + ofFermenter + " AND OperationID = 301"), 298.15, 1e-6);
  const double initial = number(results, "SELECT Mass" + ofFermenter + " AND OperationID = 303");
  const double final =
      number(results, "SELECT Mass" + ofFermenter + " AND OperationID = 301 ORDER BY ContentsID DESC LIMIT 1");
  const std::string streams = " FROM StreamSummary WHERE OperationID = 301 AND ";
  const double charged =
      number(results, "SELECT TOTAL(Mass)" + streams + "ToEquipmentID = 1800 AND FromEquipmentID IS NULL");
  const double vented =
      number(results, "SELECT TOTAL(Mass)" + streams + "FromEquipmentID = 1800 AND ToEquipmentID IS NULL");
  EXPECT_NEAR(charged, 1000.0 + 10.0 + 20.840, 1e-9 * charged);
  EXPECT_GT(vented, 0.0);
  EXPECT_NEAR(final - initial, charged - vented, 1e-9 * charged);
  // Element by element through each operation on F-500, the purges before and after too.
  test::expectFermenterKeepsItsElements(results, 1, 1e-6);
}

}  // namespace
}  // namespace bw
