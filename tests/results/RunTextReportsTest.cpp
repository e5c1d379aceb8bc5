// The run-level text reports: the calculation time summary, the process and step time
// summaries, the schedule chart fields, and the reports a simulate call leaves beside the
// project.

#include <gtest/gtest.h>

#include <clocale>
#include <filesystem>
#include <memory>
#include <string>

#include "database/DatabaseLocator.h"
#include "engine/Simulation.h"
#include "entry/EngineEntry.h"
#include "foundation/RunFiles.h"
#include "foundation/TextDumpFields.h"
#include "recipe/SfcElement.h"
#include "recipe/Step.h"
#include "support/GoldenText.h"
#include "support/HostDoubles.h"
#include "support/RunStepFixture.h"
#include "support/StepOutputFixture.h"
#include "support/StepResultsAccess.h"

namespace bw {
namespace {

using test::countOf;

std::string padded(const std::string& text, std::size_t width) {
  return text.size() < width ? text + std::string(width - text.size(), ' ') : text;
}
std::string right(const std::string& text, std::size_t width) {
  return text.size() < width ? std::string(width - text.size(), ' ') + text : text;
}

TEST(CalculationTimeSummaryTest, ReadingsGiveTheirStretchAndClockTimesInSeconds) {
  Simulation simulation;
  for (long reading : {0L, 1500L, 4000L}) simulation.getTimingTicks().add(reading);
  simulation.getTimingLabels().add("Read Step sequence");
  simulation.getTimingLabels().add("Simulate batch");
  openRunFileInMemory(RunFile::SEQ);
  simulation.writeCalculationTimeSummary();
  const std::string text = test::memoryText(RunFile::SEQ);
  closeRunFiles();
  const std::string indent = "\t" + std::string(35, ' ');
  const std::string expected = "\r\n\r\nCalculation Time Summary:\r\n" + indent + right("Time (sec)", 15) +
                               right("Clock Time", 15) + "\r\n" + indent + right("----------", 15) +
                               right("----------", 15) + "\r\n" + indent + std::string(15, ' ') + right("0", 15) +
                               "\r\n\t" + padded("Read Step sequence", 35) + right("1.5", 15) + right("1.5", 15) +
                               "\r\n\t" + padded("Simulate batch", 35) + right("2.5", 15) + right("4", 15) + "\r\n";
  EXPECT_TRUE(test::sameText(expected, text.substr(0, expected.size())));
  // Without steps, both CPU tables keep their headers only.
  EXPECT_NE(text.find("Vantrel Operation CPU Times\r\n"), std::string::npos);
  EXPECT_NE(text.find(padded("Model", 40) + padded("# Times Called", 20)), std::string::npos);
}

struct ChartSecondsCase {
  double seconds;
  long long written;
};

TEST(ScheduleChartFieldsTest, TimesAreWholeSecondsAndQuotesAreDoubled) {
  const ChartSecondsCase cases[] = {{3599.9, 3599}, {0.0, 0}, {-1.5, -1}, {1e35, 0}, {1e19, 0}, {-1e19, 0}};
  for (const ChartSecondsCase& c : cases) EXPECT_EQ(chartSeconds(c.seconds), c.written) << c.seconds;
  EXPECT_EQ(chartQuoted("R-101"), "\"R-101\"");
  EXPECT_EQ(chartQuoted("6\" line"), "\"6\"\" line\"");
}

// The fixture's step held by a run controller, as a run holds it.
class TimeSummaryTest : public ::testing::Test {
 protected:
  TimeSummaryTest() {
    fixture.buildStep();
    vessel = fixture.take(*fixture.charge, 101);
    step = fixture.step.get();
    fixture.simulation.addStep(std::move(fixture.step), std::make_unique<SfcElement>(step));
    openRunFileInMemory(RunFile::TIM);
    openRunFileInMemory(RunFile::DES);
  }
  ~TimeSummaryTest() override { closeRunFiles(); }

  test::StepOutputFixture fixture;
  EquipmentUnit* vessel = nullptr;
  Step* step = nullptr;
};

TEST_F(TimeSummaryTest, TheProcessTimeSummaryNamesTheKeyVesselAndThePlanTimeOnlyInPlanRuns) {
  test::StepResultsAccess results(*step);
  results.setKeyVessel(vessel);
  fixture.simulation.writeProcessTimeSummary();
  std::string text = test::memoryText(RunFile::TIM);
  EXPECT_NE(text.find("Vantrel Summary of Process Time Results\r\n"), std::string::npos);
  EXPECT_NE(text.find("Step:   Coupling (version: 1.0)\r\n\r\n"), std::string::npos) << text;
  EXPECT_NE(text.find("\t\tKey Output Intermediate-Containing Equipment Unit:     R-101"), std::string::npos);
  // No key input intermediate: its batch size is 0.
  EXPECT_NE(text.find("\t\t" + padded("Batch Size of Input Intermediate:", 55) + padded("0", 12)), std::string::npos);
  EXPECT_EQ(text.find("Total Plan Time:"), std::string::npos);
  EXPECT_NE(text.find("\tStep Product Yield:\r\n"), std::string::npos);

  closeRunFiles();
  openRunFileInMemory(RunFile::TIM);
  fixture.simulation.setPlanId(7);
  fixture.simulation.writeProcessTimeSummary();
  text = test::memoryText(RunFile::TIM);
  EXPECT_NE(text.find("\t\t" + padded("Total Plan Time:", 55)), std::string::npos);
}

TEST_F(TimeSummaryTest, TheStepTimeSummaryCountsWholeBatchesAndNeverWritesInfinity) {
  test::StepResultsAccess results(*step);
  results.setBatchSize(2.0, 50.0);
  results.setPotentialBatchSize(4.0);
  fixture.simulation.writeStepTimeSummary(5.0, 3600.0);  // 2.5 batches
  std::string text = test::memoryText(RunFile::DES);
  EXPECT_NE(text.find("\t\t" + padded("Required Number of Batches:", 35) + padded("3", 12) + "\r\n"), std::string::npos)
      << text;
  EXPECT_NE(text.find(padded("Calculated Production Quantity:", 35) + padded("300", 12)), std::string::npos);
  EXPECT_NE(text.find(padded("Scale Factor:", 35) + padded("50", 12) + "percent\r\n\r\n"), std::string::npos);

  closeRunFiles();
  openRunFileInMemory(RunFile::DES);
  results.setBatchSize(0.0, 50.0);
  fixture.simulation.writeStepTimeSummary(5.0, 0.0);
  text = test::memoryText(RunFile::DES);
  EXPECT_NE(text.find(padded("Required Number of Batches:", 35) + padded("0", 12)), std::string::npos) << text;
  EXPECT_EQ(text.find("inf"), std::string::npos);
  EXPECT_EQ(text.find("nan"), std::string::npos);
}

class RunReportsTest : public ::testing::Test {
 protected:
  void SetUp() override { fixture.connect(); }

  test::RunStepFixture fixture;
  test::MessageCapture messages;
  EngineEntry entry;
};

TEST_F(RunReportsTest, ASimulateCallLeavesItsReportsAndClosesSeqWithTheTimeSummary) {
  const std::string locale = std::setlocale(LC_ALL, nullptr);
  ASSERT_EQ(entry.simulateBatch(nullptr, test::RunStepFixture::kStepId), 0)
      << ::testing::PrintToString(messages.messages());
  EXPECT_EQ(std::setlocale(LC_ALL, nullptr), locale);

  const std::string sequence = fixture.sequenceText();
  EXPECT_EQ(sequence.rfind("\r\n\r\n" + right("Vantrel Run History", 45) + "\r\n", 0), 0u) << sequence.substr(0, 200);
  EXPECT_EQ(countOf(sequence, "Calculation Time Summary:"), 1);
  const std::size_t summary = sequence.find("Calculation Time Summary:");
  EXPECT_GT(summary, sequence.find("Simulation Complete"));
  EXPECT_NE(sequence.find(padded("Operation", 40) + padded("Model", 40), summary), std::string::npos);
  EXPECT_NE(sequence.find(padded("Model", 40) + padded("# Times Called", 20), summary), std::string::npos);

  const std::string reactions = test::runFileText(fixture.runFile("RXN"));
  EXPECT_EQ(countOf(reactions, "Vantrel Summary of Reactions"), 1);
  EXPECT_NE(reactions.find("Step:   S1 (version: V1)\r\n\r\n"), std::string::npos) << reactions;

  for (const char* extension : {"TIM", "STR", "MAT", "EQP", "CMP", "UTL", "AIR", "CON", "RES", "OPS"})
    EXPECT_TRUE(std::filesystem::exists(fixture.runFile(extension))) << extension;
  EXPECT_NE(test::runFileText(fixture.runFile("TIM")).find("Step:   S1 (version: V1)"), std::string::npos);
  EXPECT_NE(test::runFileText(fixture.runFile("STR")).find("Streams for Batch 1:\tStep: S1 (version: V1)"),
            std::string::npos);
  EXPECT_NE(test::runFileText(fixture.runFile("MAT")).find("Step: S1 (version: V1)"), std::string::npos);
  EXPECT_NE(test::runFileText(fixture.runFile("EQP")).find("For Step: S1 (version): V1"), std::string::npos);
  const std::string ops = test::runFileText(fixture.runFile("OPS"));
  EXPECT_NE(ops.find("\r\n1, \"S1 (V1)\", \"" + getStepDBPath(1) + "\"\r\n"), std::string::npos) << ops;
}

}  // namespace
}  // namespace bw
