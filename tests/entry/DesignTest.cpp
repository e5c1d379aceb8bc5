#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "database/ResultsDatabase.h"
#include "engine/Simulation.h"
#include "entry/DesignRates.h"
#include "entry/EngineEntry.h"
#include "foundation/RunFiles.h"
#include "foundation/TextHelpers.h"
#include "database/DatabaseLocator.h"
#include "support/DbFiles.h"
#include "support/HostDoubles.h"
#include "support/RecordingStatus.h"
#include "support/RunStepFixture.h"
#include "support/ScaleUpFixture.h"
#include "support/ScriptedRunOperation.h"

namespace bw {
namespace {

using test::ScaleUpFixture;

constexpr long kStep = ScaleUpFixture::kStep;
constexpr double kHour = 3600.0;

TEST(DesignRatesTest, BatchesCampaignRateAndRequiredBatchSize) {
  // Q = 1000 kmol over T = 20 h: R = 50 kmol/h.
  const double targetRate = 1000.0 / (20 * kHour);
  const DesignRates rates = designRates(1000.0, targetRate, 300.0, 10 * kHour, 6 * kHour);
  ASSERT_TRUE(rates.computed);
  EXPECT_EQ(rates.batches, 4);
  EXPECT_DOUBLE_EQ(rates.campaignTime, 28 * kHour);
  EXPECT_NEAR(rates.rate * kHour, 42.857, 1e-3);
  EXPECT_NEAR(rates.requiredBatchSize, 350.0, 1e-9);
  for (double batchSize : {0.0, -1.0}) EXPECT_FALSE(designRates(1000.0, targetRate, batchSize, 10, 6).computed);
  EXPECT_FALSE(designRates(1000.0, targetRate, 300.0, 0, 0).computed) << "no campaign time";
}

// The step of ScaleUpFixture as a design finds it (ScaleUpFixture::prepareDesign).
class DesignTest : public ::testing::Test {
 protected:
  DesignTest() { fixture.prepareDesign(); }
  void SetUp() override { fixture.connect(); }
  int design(double quantity, double hours) {
    return entry.designStep(&status, kStep, quantity, "kmole", hours, "h", {});
  }
  std::string resultsPath() const { return fixture.steps.project.projectDir() + "VNDES_1.MDB"; }
  std::string designReport() const { return test::runFileText(fixture.steps.project.projectDir() + "VNDES_1.DES"); }
  std::string messagesText() const { return ::testing::PrintToString(messages.messages()); }
  int statusCount(const std::string& text) const {
    return static_cast<int>(std::count(status.statusTexts.begin(), status.statusTexts.end(), text));
  }
  void offerFacility() { fixture.offerDesignFacility(2); }

  ScaleUpFixture fixture;
  test::MessageCapture messages;
  test::ScriptedPrompt prompt;
  test::RecordingStatus status;
  EngineEntry entry;
};

TEST_F(DesignTest, ABaseCaseMeetingTheTargetStillRunsOneIteration) {
  ASSERT_EQ(design(100, 10), 0) << messagesText();
  EXPECT_EQ(statusCount("Executing Design 1..."), 1);
  EXPECT_EQ(statusCount("Executing Design 2..."), 0);
  EXPECT_EQ(messages.count("The Design was successful - Target Production Rate has been met.  "
                           "Please see the Design History Results for details."),
            1)
      << messagesText();
  EXPECT_EQ(test::queryText(resultsPath(), "SELECT group_concat(DesignIteration) FROM DesignExecutiveSummary"), "0,1");
  // The design file holds the problem and the base case; the step's sequence file closes with the times.
  const std::string directory = fixture.steps.project.projectDir();
  const std::string design = test::runFileText(directory + "VNDES_1.DES");
  EXPECT_NE(design.find("\r\nBase Case Simulation\r\n"), std::string::npos) << design.substr(0, 400);
  EXPECT_NE(design.find("\r\nBase Case Equipment:\r\n"), std::string::npos);
  const std::string sequence = test::runFileText(directory + "VNSTEP_1.SEQ");
  EXPECT_EQ(test::countOf(sequence, "Calculation Time Summary:"), 1);
  EXPECT_GT(sequence.find("Calculation Time Summary:"), sequence.find("Simulation Complete"));
  EXPECT_EQ(ResultsDatabase::Instance(""), nullptr);
  EXPECT_EQ(getRunFile(RunFile::SEQ), nullptr);
}

// 101 kmol take two batches of the 100 kmol R-601 holds: 202 kmol over their campaign C beat
// the rate of 101 kmol over 0.95 C, yet the campaign does not fit that horizon. The design
// says so; over 1.05 C it is met.
TEST_F(DesignTest, ARateAboveTheTargetWhoseBatchesOutlastTheHorizonIsNotMet) {
  ASSERT_EQ(design(101, 1000), 0) << messagesText();
  // The campaign of the design's two batches, in s (the project's output units name none).
  const std::string campaign = test::queryText(
      resultsPath(),
      "SELECT CalculatedCampaignTime || '|' || IFNULL(CalculatedCampaignTimeUOM, '') || '|' || "
      "CalculatedNumberOfBatches FROM DesignExecutiveSummary WHERE DesignIteration = 1");
  ASSERT_TRUE(campaign.ends_with("||2")) << campaign;
  const double hours = std::stod(campaign) / kHour;
  messages.clear();
  ASSERT_EQ(design(101, 0.95 * hours), 0) << messagesText();
  EXPECT_EQ(messages.count("Target Production Rate has not been met: the design's 2 batches take " +
                           formatFixed(hours, 2) + " h, longer than the Time Horizon of " +
                           formatGeneral(0.95 * hours) + " h.\nPlease see the Design History Results for details."),
            1)
      << messagesText();
  messages.clear();
  ASSERT_EQ(design(101, 1.05 * hours), 0) << messagesText();
  EXPECT_EQ(messages.count("The Design was successful - Target Production Rate has been met.  "
                           "Please see the Design History Results for details."),
            1)
      << messagesText();
}

TEST_F(DesignTest, AVesselTooSmallWithNothingToOfferEndsTheDesignAfterItsExplanation) {
  // 1000 kmol in 1 h needs 200 kmol batches, 2 m3 in R-601, which holds 1 m3.
  ASSERT_EQ(design(1000, 1), 0) << messagesText();
  EXPECT_EQ(statusCount("Executing Design 1..."), 1);
  EXPECT_EQ(statusCount("Executing Design 2..."), 0);
  EXPECT_EQ(messages.count("Target Production Rate has not been met.\nThe current design is 25.0 percent of the "
                           "target.\nPlease see the Design History Results for details."),
            1)
      << messagesText();
  const std::string report = designReport();
  EXPECT_NE(report.find("Step Design 1\r\n"), std::string::npos) << report;
  EXPECT_EQ(report.find("Design Results:"), std::string::npos) << report;
  EXPECT_TRUE(report.ends_with("in place of the time-limiting unit\r\n\r\n")) << report;
  EXPECT_EQ(test::queryText(resultsPath(), "SELECT group_concat(DesignIteration) FROM DesignExecutiveSummary"), "0");
  EXPECT_EQ(fixture.value(10), "50.0") << "a design scales the step in memory only";
}

TEST_F(DesignTest, AFacilityUnitTakesThePlaceOfTheVesselUntilNothingBetterIsLeft) {
  offerFacility();
  // 10000 kmol in 1 h: 17 m3 is needed, so R-601 takes C-GL, the largest smaller unit, which
  // filled to the default 0.8 holds 800 kmol: 13 batches in 10200 s, 36.7 % of the target.
  // Then 22 m3 are needed, and nothing larger is left.
  ASSERT_EQ(design(10000, 1), 0) << messagesText();
  EXPECT_EQ(statusCount("Executing Design 2..."), 1);
  EXPECT_EQ(statusCount("Executing Design 3..."), 0);
  EXPECT_EQ(messages.count("Target Production Rate has not been met.\nHowever, an improved design has been found.\n"
                           "The improved design is 36.7 percent of the target.\n"
                           "Please see Step Design 1 in the Design History Results \nfor details."),
            1)
      << messagesText();
  const std::string report = designReport();
  for (const char* part : {"Design Problem:", "Base Case Simulation", "Step Design 1\r\n", "Design Results:",
                           "\tR-601 (Vessel - Stirred Tank)\r\n\t\tC-GL\r\n", "Step Design 2\r\n"})
    EXPECT_NE(report.find(part), std::string::npos) << part << "\n" << report;
  EXPECT_LT(report.find("Design Results:"), report.find("Step Design 2"));
  EXPECT_TRUE(report.ends_with("in place of the time-limiting unit\r\n\r\n")) << report;
  EXPECT_EQ(test::queryText(resultsPath(), "SELECT group_concat(DesignIteration) FROM DesignExecutiveSummary"),
            "0,1");
}

// A cancel from the progress dialog, before the first iteration or within the second, answers
// 2 and leaves no results behind.
// A design that improves on every iteration but never meets its target stops after five: A
// lasts 12 s per kmol of the batch (600 s at 50 kmol, as before), so no batch makes more than
// 300 kmol/h, and each larger vessel only asks for a larger one. The catalog holds R-601's
// class in sizes of 2.5 m3 times 1, 2, 4 ... 1024, filled to the brim.
TEST_F(DesignTest, AnImprovingDesignStopsAfterFiveIterations) {
  test::ScriptedOperationType::script(test::RunStepFixture::kA).secondsPerKmol = 12.0;
  std::string items, properties;
  for (int i = 0; i < 11; ++i) {
    const std::string id = std::to_string(7001 + i);
    items += std::string(i ? ", " : "") + "(" + id + ", 52, 'R-" + std::to_string(i + 1) + "')";
    properties += std::string(i ? ", " : "") + "(" + id + ", 1, 'Capacity', " + std::to_string(2.5 * (1 << i)) +
                  ", 'Cubic m'), (" + id + ", 2, 'Maximum Fill Factor (0 - 1)', 1, NULL)";
  }
  test::runSql(fixture.steps.project.databasePath(dblayout::kCatalogEquipmentDatabase),
               "INSERT INTO CatalogEquipment (CatalogEquipmentID, EquipmentClassID, CatalogEquipmentName) VALUES " +
                   items + "; INSERT INTO CatalogEquipmentProperty (CatalogEquipmentID, EquipmentPropertyID, "
                           "PropertyName, DoubleValue, ValueUOM) VALUES " + properties + ";");

  // 10000 kmol in 10 h, 1000 kmol/h: the batch goes from 50 kmol to 250, 1000, 4000, 16000
  // and 64000 kmol (R-9, 640 m3), each needing about 3.4 times itself; the sixth would take
  //
  ASSERT_EQ(design(10000, 10), 0) << messagesText();
  EXPECT_EQ(statusCount("Executing Design 5..."), 1);
  EXPECT_EQ(statusCount("Executing Design 6..."), 0);
  EXPECT_EQ(test::queryText(resultsPath(), "SELECT group_concat(DesignIteration) FROM DesignExecutiveSummary"),
            "0,1,2,3,4,5");
  // 64000 kmol in one batch of 768000 + 2400 s: 299.1 kmol/h.
  EXPECT_EQ(messages.count("Target Production Rate has not been met.\nHowever, an improved design has been found.\n"
                           "The improved design is 29.9 percent of the target.\n"
                           "Please see Step Design 5 in the Design History Results \nfor details."),
            1)
      << messagesText();
  const std::string report = designReport();
  EXPECT_NE(report.find("Step Design 5\r\n"), std::string::npos) << report;
  EXPECT_EQ(report.find("Step Design 6"), std::string::npos) << report;
  EXPECT_NE(report.find("\t\tR-9\r\n"), std::string::npos) << report;
  EXPECT_EQ(report.find("\t\tR-10\r\n"), std::string::npos) << report;
}

TEST_F(DesignTest, ACancelAnswersTwoAndPublishesNothing) {
  struct Case {
    const char* name;
    bool refuseAdvance;
    std::string refuseText;
  };
  const Case cases[] = {
      {"the first advance", true, ""},
      {"the second iteration", false, "Executing Design 2..."},
  };
  offerFacility();
  for (const Case& c : cases) {
    test::RecordingStatus cancelling;
    cancelling.refuseAdvance = c.refuseAdvance;
    cancelling.refuseStatusTextAt = c.refuseText;
    EngineEntry caller;
    EXPECT_EQ(caller.designStep(&cancelling, kStep, 10000, "kmole", 1, "h", {}), 2) << c.name << messagesText();
    EXPECT_EQ(std::count(cancelling.statusTexts.begin(), cancelling.statusTexts.end(), "Executing Design 1..."),
              c.refuseAdvance ? 0 : 1)
        << c.name;
    EXPECT_FALSE(std::filesystem::exists(resultsPath())) << c.name;
    EXPECT_EQ(ResultsDatabase::Instance(""), nullptr) << c.name;
    EXPECT_EQ(getRunFile(RunFile::SEQ), nullptr) << c.name;
  }
}

TEST_F(DesignTest, RefusalsComeBeforeAnythingIsWritten) {
  struct Case {
    const char* name;
    std::string setUp;
    double quantity;
    std::string message;
  };
  const Case cases[] = {
      {"no quantity", "", 0,
       "The Production Quantity for the Step is 0 or not given: give the design a positive one (--quantity N UNIT)."},
      {"a quantity given beyond the not-given marker", "", 1e300,
       "The Production Quantity for the Step, 1e+300 kmole, is not a positive number below 1e35: the Design will not "
       "proceed."},
      {"a cycle time never computed", "UPDATE Step SET AverageCycleTime = NULL;", 100,
       "The cycle time for step is 0.0.  The Design will not proceed."},
      {"no batch size", "UPDATE Step SET AverageCycleTime = 600, BatchSize = 0;", 100,
       "The batch size for this step was calculated to be 0.0. The Design will not proceed."},
      {"a step never simulated", "UPDATE Step SET SimulationTime = NULL, BatchSize = 50;", 100,
       "Error: Step S1 has not been simulated: a design starts from the batch size, batch and cycle times and "
       "equipment sizes of the step's last run. Simulate the step first."},
  };
  for (const Case& c : cases) {
    fixture.runSql(c.setUp);
    messages.clear();
    status.statusTexts.clear();
    EXPECT_EQ(design(c.quantity, 10), 1) << c.name;
    EXPECT_EQ(messages.count(c.message), 1) << c.name << messagesText();
    EXPECT_FALSE(std::filesystem::exists(resultsPath())) << c.name;
    EXPECT_EQ(statusCount("Executing Design 1..."), 0) << c.name;
  }
}

}  // namespace
}  // namespace bw
