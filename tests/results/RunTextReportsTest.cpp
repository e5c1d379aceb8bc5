// The run-level text reports: the calculation time summary, the process and step time
// summaries, the schedule chart fields, and the reports a simulate call leaves beside the
// project.

#include <gtest/gtest.h>

#include <clocale>
#include <ctime>
#include <filesystem>
#include <iomanip>
#include <memory>
#include <sstream>
#include <string>

#include "BuildPaths.h"
#include "database/DatabaseLocator.h"
#include "engine/Simulation.h"
#include "entry/EngineEntry.h"
#include "foundation/RunFiles.h"
#include "foundation/TextDumpFields.h"
#include "operations/framework/Operation.h"
#include "recipe/Facility.h"
#include "recipe/SfcElement.h"
#include "recipe/Step.h"
#include "support/DbFiles.h"
#include "support/GoldenText.h"
#include "support/HostDoubles.h"
#include "support/RunStepFixture.h"
#include "support/StepOutputFixture.h"
#include "support/StepResultsAccess.h"

namespace bw {
namespace {

using test::countOf;

// Left-aligned column: spaces follow the text up to the width, so padded("3", 12) is the digit and
// eleven spaces. Text as long as the width or longer comes back uncut, so an overlong value widens
// its row instead of losing characters.
std::string padded(const std::string& text, std::size_t width) {
  return text.size() < width ? text + std::string(width - text.size(), ' ') : text;
}
// Right-aligned counterpart of padded, with the spaces in front; right("1.5", 15) starts with
// twelve spaces. Overlong text is not cut here either.
std::string right(const std::string& text, std::size_t width) {
  return text.size() < width ? std::string(width - text.size(), ' ') + text : text;
}

TEST(CalculationTimeSummaryTest, ReadingsGiveTheirStretchAndClockTimesInSeconds) {
  Simulation simulation;
  // The readings are running totals in milliseconds. Each row shows the stretch since the previous
  // reading and then the clock time: 1500 gives 1.5 and 1.5, while 4000 gives 4 - 1.5 = 2.5 and 4.
  for (long reading : {0L, 1500L, 4000L}) simulation.getTimingTicks().add(reading);
  // Two labels serve three readings: the first reading only marks the start, so its row has blanks
  // for the name and the stretch, and the labels belong to the second and third readings.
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
  // Only the head of the text is compared because the CPU tables follow it. A text shorter than
  // expected makes substr return less, so the comparison fails instead of throwing.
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
  // The fraction is cut towards zero, not rounded or floored: 3599.9 gives 3599 and -1.5 gives -1,
  // not -2. A long long ends near 9.22e18, so 1e19, -1e19 and 1e35 do not fit and are written as
  // 0.
  const ChartSecondsCase cases[] = {{3599.9, 3599}, {0.0, 0}, {-1.5, -1}, {1e35, 0}, {1e19, 0}, {-1e19, 0}};
  for (const ChartSecondsCase& c : cases) EXPECT_EQ(chartSeconds(c.seconds), c.written) << c.seconds;
  EXPECT_EQ(chartQuoted("R-101"), "\"R-101\"");
  // A quote inside the text is written twice so that it cannot be taken for the end of the quoted
  // field.
  EXPECT_EQ(chartQuoted("6\" line"), "\"6\"\" line\"");
}

// The fixture's step held by a run controller, as a run holds it, with R-101, the 1 m3
// vessel GB-150 and the continuous filter CF-140.
class TimeSummaryTest : public ::testing::Test {
 protected:
  TimeSummaryTest() {
    // buildStep fills fixture.step and the operation pointers such as fixture.charge, so it has to
    // come before the units are taken.
    fixture.buildStep();
    vessel = fixture.take(*fixture.charge, 101);
    fixture.take(*fixture.heat, test::StepOutputFixture::kGenericUnit);
    fixture.take(*fixture.filter, test::StepOutputFixture::kContinuousFilter, 1, "Continuous");
    // The raw pointer is kept before the next statement moves fixture.step away. It also feeds the
    // SfcElement, which therefore does not depend on the order in which the arguments of addStep
    // are evaluated.
    step = fixture.step.get();
    fixture.simulation.addStep(std::move(fixture.step), std::make_unique<SfcElement>(step));
    // Only TIM and DES are opened for every test; a test that reads another report opens that file
    // itself before the write.
    openRunFileInMemory(RunFile::TIM);
    openRunFileInMemory(RunFile::DES);
  }
  // The run files are reached through free functions and outlive a test object, so they are closed
  // here, which also covers a test that ends early on a failed ASSERT.
  ~TimeSummaryTest() override { closeRunFiles(); }

  test::StepOutputFixture fixture;
  // Not owned here; this is R-101 as taken for the charge operation.
  EquipmentUnit* vessel = nullptr;
  // Not owned here: the unique_ptr went to the simulation in the constructor, and fixture.step is
  // empty afterwards. Tests must reach the step through this pointer.
  Step* step = nullptr;
};

TEST_F(TimeSummaryTest, TheProcessTimeSummaryNamesTheKeyVesselAndThePlanTimeOnlyInPlanRuns) {
  // Results are set straight on the step, so the writer can be tested without running a
  // simulation.
  test::StepResultsAccess results(*step);
  results.setKeyVessel(vessel);
  fixture.simulation.writeProcessTimeSummary();
  std::string text = test::memoryText(RunFile::TIM);
  EXPECT_NE(text.find("Vantrel Summary of Process Time Results\r\n"), std::string::npos);
  EXPECT_NE(text.find("Step:   Coupling (version: 1.0)\r\n\r\n"), std::string::npos) << text;
  EXPECT_NE(text.find("\t\tKey Output Intermediate-Containing Equipment Unit:     R-101"), std::string::npos);
  // No key input intermediate: its batch size is 0.
  EXPECT_NE(text.find("\t\t" + padded("Batch Size of Input Intermediate:", 55) + padded("0", 12)), std::string::npos);
  // No plan id has been set yet, so the plan time line must be missing.
  EXPECT_EQ(text.find("Total Plan Time:"), std::string::npos);
  EXPECT_NE(text.find("\tStep Product Yield:\r\n"), std::string::npos);

  // TIM is closed and opened again so that the checks below concern the second report.
  closeRunFiles();
  openRunFileInMemory(RunFile::TIM);
  // The plan id alone brings in the plan time line; the RunKind option is left as it was.
  fixture.simulation.setPlanId(7);
  fixture.simulation.writeProcessTimeSummary();
  text = test::memoryText(RunFile::TIM);
  EXPECT_NE(text.find("\t\t" + padded("Total Plan Time:", 55)), std::string::npos);
}

TEST_F(TimeSummaryTest, APlanStepWithoutBatchesHasNoBatchSizeLinesAndTheKeyStreamIsNamedBeforeTheVessel) {
  test::StepResultsAccess results(*step);
  Stream* product =
      step->addStream(std::make_unique<Stream>(test::StepOutputFixture::liquid({{test::StepOutputFixture::kB, 1.0}})));
  product->setDiagramLabel("S-12");
  // Both a key stream and a key vessel are set. The stream takes precedence, and the vessel line
  // is then left out altogether.
  results.setKeyStream(product);
  results.setKeyVessel(vessel);
  fixture.simulation.getOptions().RunKind = Simulation::kPlanRun;
  fixture.simulation.writeProcessTimeSummary();
  const std::string text = test::memoryText(RunFile::TIM);
  // The two tabs matter: "Potential Batch Size of" and "Minimum Batch Size of" are expected below
  // and also contain "Batch Size of", but not directly after the tabs. Without them this check
  // would fail on lines that belong in the report.
  for (const char* omitted : {"\t\tBatch Size of", "Average Batch Size of"})
    EXPECT_EQ(text.find(omitted), std::string::npos) << text;
  EXPECT_NE(text.find("\t\t" + padded("Potential Batch Size of Output Intermediate:", 55)), std::string::npos);
  EXPECT_NE(text.find("\t\t" + padded("Minimum Batch Size of Output Intermediate:", 55)), std::string::npos);
  EXPECT_NE(text.find(padded("Key Output Intermediate-Containing Stream: ", 55) + padded(product->getDiagramLabel(), 12)),
            std::string::npos);
  EXPECT_EQ(text.find("Key Output Intermediate-Containing Equipment Unit:"), std::string::npos);
}

TEST_F(TimeSummaryTest, TheCpuTablesListModelledOperationsAndTellModelsApartByExactName) {
  // Two operations share "Heat" and one has "heat", so a comparison that ignored case would merge
  // them into a single row counting 3.
  fixture.charge->setModelName("Heat");
  fixture.heat->setModelName("heat");
  fixture.transfer->setModelName("Heat");
  // The fixture opens only TIM and DES, and this summary goes to SEQ.
  openRunFileInMemory(RunFile::SEQ);
  fixture.simulation.writeCalculationTimeSummary();
  const std::string text = test::memoryText(RunFile::SEQ);
  // This header opens the second table. The operations table has a "Model" column too, but "#
  // Times Called" does not follow it there, so the pair marks where to split the text.
  const std::size_t models = text.find(padded("Model", 40) + padded("# Times Called", 20));
  // This has to be an ASSERT: with npos, the substr that cuts out the model table would throw.
  ASSERT_NE(models, std::string::npos) << text;
  const std::string operations = text.substr(0, models);
  // The line breaks on both sides tie the match to a complete row, so a name that is part of a
  // longer one does not count. The time is 0 because nothing has been simulated.
  for (const Operation* operation : {fixture.charge, fixture.heat, fixture.transfer})
    EXPECT_EQ(countOf(operations, "\r\n" + padded(operation->getName(), 40) + padded(operation->getModelName(), 40) +
                                      padded("0", 15) + "\r\n"),
              1)
        << operations;
  // These two operations were given no model name, so neither table may have a row starting with
  // their names.
  for (const Operation* operation : {fixture.filter, fixture.dry})
    EXPECT_EQ(countOf(text, "\r\n" + operation->getName()), 0) << "no model";
  const std::string modelTable = text.substr(models);
  // The count of 2 comes from charge and transfer, which share the model name; the remaining
  // columns stay 0.
  EXPECT_NE(modelTable.find("\r\n" + padded("Heat", 40) + padded("2", 20) + padded("0", 20) + padded("0", 20) + "\r\n"),
            std::string::npos)
      << modelTable;
  EXPECT_NE(modelTable.find("\r\n" + padded("heat", 40) + padded("1", 20)), std::string::npos);
  // The row for "heat" comes after the one for "Heat" and ends the text, so no further model and
  // no trailing blank line may follow.
  EXPECT_TRUE(modelTable.ends_with(padded("heat", 40) + padded("1", 20) + padded("0", 20) + padded("0", 20) + "\r\n"));
}

TEST_F(TimeSummaryTest, TheBaseCaseListsVolumeUnitsWithTheirSizesAndEachFixedEntry) {
  Array<long> fixed;
  fixed.add(test::StepOutputFixture::kGenericUnit);
  // The same unit is entered twice on purpose: entries are not merged, so the unit's block below
  // carries two FIXED lines.
  fixed.add(test::StepOutputFixture::kGenericUnit);
  fixture.simulation.writeBaseCaseSimulation(5.0, 3600.0, fixed);
  const std::string text = test::memoryText(RunFile::DES);
  // Searching backwards from position 0 can match only at the very start, so a result of 0 means
  // the text begins with this heading.
  EXPECT_EQ(text.rfind(std::string(72, '_') + "\r\n\r\nBase Case Simulation\r\n====================\r\n\r\n", 0), 0u)
      << text;
  // The position is needed to look for the unit inside the equipment section only. It must be
  // valid, since the failure message cuts the text there and substr throws on npos.
  const std::size_t equipment = text.find("\r\nBase Case Equipment:\r\n");
  ASSERT_NE(equipment, std::string::npos) << text;
  EXPECT_NE(text.find("\t\tRequired Number of Batches:"), std::string::npos);
  // The maximum capacity is the capacity times the fill factor: 1 * 0.5 = 0.5.
  EXPECT_NE(text.find("\tGB-150 (Generic - Batch)\r\n"
                      "\t\tCapacity: 1 ; Fill Factor: 0.5; Maximum Capacity: 0.5 \r\n"
                      "\t\tFIXED\r\n\t\tFIXED\r\n",
                      equipment),
            std::string::npos)
      << text.substr(equipment);
  EXPECT_EQ(text.find("CF-140"), std::string::npos) << "a continuous unit is sized by its flow";
  EXPECT_EQ(text.find("Minimum Stirred Volume: "), std::string::npos);
  EXPECT_TRUE(text.ends_with("\r\n\r\n"));
}

TEST_F(TimeSummaryTest, TheStepTextResultsEndWithTheReactionsOfTheFirstStep) {
  // One call writes to many reports, so these are opened in addition to the TIM and DES of the
  // fixture.
  for (RunFile file : {RunFile::STR, RunFile::UTL, RunFile::AIR, RunFile::CON, RunFile::MAT, RunFile::CMP, RunFile::EQP,
                       RunFile::RXN, RunFile::DBG})
    openRunFileInMemory(file);
  // The reaction text is stored ready-made and must come out unchanged, tabs and line ends
  // included, as the last thing in RXN.
  const std::string reactions = "A -> B  (set 1)\r\n\tk = 0.001 1/s\r\n";
  test::StepResultsAccess(*step).setReactionText(reactions);
  fixture.simulation.writeStepTextResults();
  const std::string text = test::memoryText(RunFile::RXN);
  EXPECT_EQ(countOf(text, "Vantrel Summary of Reactions"), 1);
  EXPECT_TRUE(text.ends_with("\r\n\r\nStep:   Coupling (version: 1.0)\r\n\r\n" + reactions)) << text;
  EXPECT_NE(test::memoryText(RunFile::EQP).find("For Step: Coupling"), std::string::npos);
  EXPECT_NE(test::memoryText(RunFile::MAT).find("Mass Balance Discrepancy:"), std::string::npos);
}

// A step yield of 0/0 and a negative batch size reach the time summary: neither is printed,
// their fields stay blank, and each is an error of the run naming TIM and the field.
TEST_F(TimeSummaryTest, AYieldThatIsNotANumberOrANegativeBatchSizeIsAnErrorAndNotPrinted) {
  // SEQ is opened along with the reports because the errors are expected to show up there as well.
  for (RunFile file : {RunFile::SEQ, RunFile::STR, RunFile::UTL, RunFile::AIR, RunFile::CON, RunFile::MAT, RunFile::CMP,
                       RunFile::EQP, RunFile::RXN, RunFile::DBG})
    openRunFileInMemory(file);
  // The capture has to exist before the write, which is when the errors are raised.
  test::MessageCapture messages;
  test::StepResultsAccess results(*step);
  // With doubles, 0.0 / 0.0 gives a NaN and does not trap, so the bad yield can be set like any
  // other value.
  const double made = 0.0, fed = 0.0;
  results.setProductYield(made / fed);
  // The product of the two arguments is what the report would show: -2.0 * 50.0 is the -100 named
  // in the error below.
  results.setBatchSize(-2.0, 50.0);
  results.setPotentialBatchSize(4.0);
  // Taken before the write, so that errors the step may already hold are not credited to the
  // report.
  const int errors = step->getErrorCount();
  fixture.simulation.writeStepTextResults();
  const std::string text = test::memoryText(RunFile::TIM);
  EXPECT_EQ(text.find("nan"), std::string::npos) << text;
  // Only the number is dropped. Twelve spaces keep the column and the unit still follows, so the
  // layout of the line does not shift.
  EXPECT_NE(text.find("\t\t" + padded("Step Product Yield:", 55) + std::string(12, ' ') + "percent\r\n"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("\t\t" + padded("Batch Size of Output Intermediate:", 55) + std::string(12, ' ')),
            std::string::npos)
      << text;
  EXPECT_EQ(text.find("-100"), std::string::npos) << text;
  // 0/0 may be "nan" or "-nan".
  auto errorsLike = [&](const std::string& head, const std::string& tail) {
    // Matching the head and the tail leaves the sign of the NaN in between free. Counting, rather
    // than stopping at the first match, shows that each refused field is reported exactly once.
    int count = 0;
    for (const std::string& message : messages.messages())
      count += message.starts_with(head) && message.ends_with(tail) ? 1 : 0;
    return count;
  };
  EXPECT_EQ(
      errorsLike("Error: Report TIM, field Step Product Yield: ", "nan is not a finite number and is not printed."), 1);
  EXPECT_EQ(errorsLike("Error: Report TIM, field Batch Size of Output Intermediate: -100 is a negative amount",
                       " and is not printed."),
            1);
  const std::string sequence = test::memoryText(RunFile::SEQ);
  EXPECT_NE(sequence.find("Report TIM, field Step Product Yield: "), std::string::npos) << sequence;
  // At least two more errors, one for each refused field; other errors raised during the write are
  // allowed.
  EXPECT_GE(step->getErrorCount(), errors + 2);
  // No refused value may stay pending after the write, or it could be reported again by a later
  // one.
  EXPECT_TRUE(takeRefusedReportValues().empty());
}

// Three steps of one plan, on two plants.
class PlanReportsTest : public TimeSummaryTest {
 protected:
  PlanReportsTest() {
    // The base class has already added one step, so two rounds give three. Each round needs a new
    // buildStep because addStep took the previous step out of the fixture.
    for (int more = 0; more < 2; ++more) {
      fixture.buildStep();
      Step* next = fixture.step.get();
      fixture.simulation.addStep(std::move(fixture.step), std::make_unique<SfcElement>(next));
    }
    for (int i = 0; i < fixture.simulation.getStepCount(); ++i)
      test::StepResultsAccess(*dynamic_cast<Step*>(fixture.simulation.getStep(i))).setSimulatedBatches({1});
    // The ids 1 and 2 return as the last part of the chart file names, and the plant names as the
    // second line of each OPS file.
    fixture.simulation.addFacility(std::make_unique<Facility>(1, "Main Plant"));
    fixture.simulation.addFacility(std::make_unique<Facility>(2, "North Plant"));
  }
};

TEST_F(PlanReportsTest, APlanWritesEveryStepsStreamsAndNoStepOnlyReport) {
  for (RunFile file : {RunFile::STR, RunFile::UTL, RunFile::AIR, RunFile::CON, RunFile::MAT, RunFile::CMP, RunFile::EQP,
                       RunFile::RXN, RunFile::DBG})
    openRunFileInMemory(file);
  fixture.simulation.writePlanTextResults();
  // The steps share one name and version, so a count of 3 shows that each of them was written.
  EXPECT_EQ(countOf(test::memoryText(RunFile::STR), "Streams for Batch 1:\tStep: Coupling (version: 1.0)\r\n"), 3);
  EXPECT_EQ(countOf(test::memoryText(RunFile::UTL), "Utility Streams for Batch 1:\tStep: Coupling"), 3);
  EXPECT_EQ(countOf(test::memoryText(RunFile::AIR), "Air Emission Streams for Batch 1:\tStep: Coupling"), 3);
  // DBG holds nothing but three line breaks, as many as there are steps.
  EXPECT_EQ(test::memoryText(RunFile::DBG), "\r\n\r\n\r\n");
  EXPECT_EQ(countOf(test::memoryText(RunFile::TIM), "Step:   Coupling (version: 1.0)\r\n"), 3);
  // These reports were opened so that a stray write would be seen; a plan must leave them empty.
  for (RunFile file : {RunFile::CMP, RunFile::MAT, RunFile::EQP, RunFile::RXN})
    EXPECT_EQ(test::memoryText(file), "") << static_cast<int>(file);
}

TEST_F(PlanReportsTest, EachPlantGetsItsChartPairListingEveryStep) {
  // get_time sets only the fields named in its format, so the structure starts zeroed to give the
  // others a defined value.
  std::tm runStart{};
  std::istringstream("2024-03-06 09:05") >> std::get_time(&runStart, "%Y-%m-%d %H:%M");
  // A null argument only asks for the current locale. The result is copied into a string because a
  // later setlocale call may overwrite the returned text.
  const std::string locale = std::setlocale(LC_ALL, nullptr);
  fixture.simulation.writePlanScheduleChartFiles(runStart, 7);
  // The locale belongs to the whole process, so the writer must leave it as it found it.
  EXPECT_EQ(std::setlocale(LC_ALL, nullptr), locale);
  closeRunFiles();
  const std::string directory = getDirectoryOfPath(getOriginalProjectDirectory());
  // The 7 in this row is the id of the step, the same as in its database path. The 7 in the file
  // names is the plan id passed to the writer; the two merely coincide.
  const std::string step = "7, \"Coupling (1.0)\", \"" + getStepDBPath(7) + "\"\r\n";
  for (const auto& [plant, name] : {std::pair{"1", "Main Plant"}, std::pair{"2", "North Plant"}}) {
    const std::string base = directory + "VNPLAN_7_" + plant;
    const std::string ops = test::runFileText(base + ".OPS" + Simulation::kTemporarySuffix);
    // Both plants list the same three rows, so the step list is not filtered by plant. The start
    // is written as month/day/year.
    EXPECT_TRUE(test::sameText("\"03/06/2024 09:05\"\r\n\"" + std::string(name) + "\"\r\n" + step + step + step, ops));
    // No unit of either plant was used: the resource file holds its byte-order mark only.
    EXPECT_EQ(test::readFile(base + ".RES" + Simulation::kTemporarySuffix), "\xFF\xFE");
  }
}

TEST_F(TimeSummaryTest, TheStepTimeSummaryCountsWholeBatchesAndNeverWritesInfinity) {
  test::StepResultsAccess results(*step);
  // One batch counts as 2.0 * 50.0 = 100 in the production quantity, and 2.0 against the potential
  // 4.0 gives the scale factor of 50 percent.
  results.setBatchSize(2.0, 50.0);
  results.setPotentialBatchSize(4.0);
  results.setBatchTimes({1000.0}, 600.0);
  fixture.simulation.writeStepTimeSummary(5.0, 3600.0);  // 2.5 batches
  std::string text = test::memoryText(RunFile::DES);
  // Part of a batch cannot be run, so 5.0 / 2.0 = 2.5 is rounded up to 3.
  EXPECT_NE(text.find("\t\t" + padded("Required Number of Batches:", 35) + padded("3", 12) + "\r\n"), std::string::npos)
      << text;
  // The quantity follows the whole batches, not the amount asked for: 3 * 100 = 300.
  EXPECT_NE(text.find(padded("Calculated Production Quantity:", 35) + padded("300", 12)), std::string::npos);
  EXPECT_NE(text.find(padded("Scale Factor:", 35) + padded("50", 12) + "percent\r\n\r\n"), std::string::npos);
  // One batch time of 1000 s and two cycles of 600 s.
  EXPECT_NE(text.find("\t\t" + padded("Campaign Time:", 35) + padded("2200", 12)), std::string::npos) << text;

  closeRunFiles();
  openRunFileInMemory(RunFile::DES);
  // A batch size of zero would make the batch count 5.0 / 0.0, which is infinite in doubles. The
  // report must show 0 batches, with neither "inf" nor "nan" elsewhere.
  results.setBatchSize(0.0, 50.0);
  fixture.simulation.writeStepTimeSummary(5.0, 0.0);
  text = test::memoryText(RunFile::DES);
  EXPECT_NE(text.find(padded("Required Number of Batches:", 35) + padded("0", 12)), std::string::npos) << text;
  EXPECT_EQ(text.find("inf"), std::string::npos);
  EXPECT_EQ(text.find("nan"), std::string::npos);
}

// The step of two batches: R-101 charged with water, then holding the mixture heated; the
// mixture filtered through CF-140 into the inventory location INV-501; a water stream in
// batch 1 and a mixture stream in batch 2. Its text results and chart files, decoded.
TEST(StepReportsGoldenTest, ATwoBatchStepWithAVesselAFilterAndAnInventoryLocation) {
  using test::StepOutputFixture;
  // Contents and stream ids count process-wide; a run reading its step starts them at 1.
  Material::initializeCounters();
  StepOutputFixture fixture;
  fixture.buildStep();
  EquipmentUnit* vessel = fixture.take(*fixture.charge, 101);
  // The same vessel is taken again for batch 2, so the pointer already held serves for both uses.
  fixture.take(*fixture.heat, 101, 2);
  EquipmentUnit* filter = fixture.take(*fixture.filter, StepOutputFixture::kContinuousFilter, 2, "Continuous");
  EquipmentUnit* inventory = fixture.take(*fixture.transfer, 501, 2);
  const Contents water = StepOutputFixture::liquid({{test::kWaterID, 10.0}}, vessel);
  // The amounts balance with the streams below: 10 of water from batch 1 plus 1 from the blend
  // make 11, and the blend brings the 2 of kA. The transfer stream carries off the same 11 and 2.
  const Contents mixture = StepOutputFixture::liquid({{test::kWaterID, 11.0}, {StepOutputFixture::kA, 2.0}}, vessel);
  // The times of the uses leave the vessel idle from 600 to 900, and the filter starts at 2100,
  // just when heating ends.
  fixture.use(vessel, fixture.charge, 0, 600, &water, 1);
  fixture.use(vessel, fixture.heat, 900, 2100, &mixture, 2);
  fixture.flow(filter, fixture.filter, 2100, 3000, 2);
  Stream* feed = fixture.addStream(fixture.charge, "input", {{test::kWaterID, 10.0}}, vessel, 1, 0, 600);
  feed->setName("Water");
  feed->setDiagramLabel("S-1");
  Stream* blend = fixture.addStream(fixture.heat, "input", {{test::kWaterID, 1.0}, {StepOutputFixture::kA, 2.0}},
                                    vessel, 2, 900, 1200);
  blend->setName("Blend");
  blend->setDiagramLabel("S-2");
  fixture.addStream(fixture.transfer, "", {{test::kWaterID, 11.0}, {StepOutputFixture::kA, 2.0}}, inventory, 2, 2100,
                    3000)
      ->setDiagramLabel("S-3");
  Step* step = fixture.step.get();
  test::StepResultsAccess results(*step);
  results.setSimulatedBatches({1, 2});
  results.setPlanTotals(2, 0.0, 0.0);
  results.setKeyVessel(vessel);
  results.setReactionText("A -> B\r\n");
  fixture.simulation.addStep(std::move(fixture.step), std::make_unique<SfcElement>(step));
  fixture.simulation.addFacility(std::move(fixture.facility));

  // This array and the names below are read with one index, so they must keep the same order and
  // length. The order also fixes the sections of the golden file.
  const RunFile files[] = {RunFile::TIM, RunFile::STR, RunFile::CMP, RunFile::MAT, RunFile::UTL,
                           RunFile::AIR, RunFile::CON, RunFile::EQP, RunFile::RXN, RunFile::DBG};
  const char* const names[] = {"TIM", "STR", "CMP", "MAT", "UTL", "AIR", "CON", "EQP", "RXN", "DBG"};
  for (RunFile file : files) openRunFileInMemory(file);
  fixture.simulation.writeStepTextResults();
  std::tm runStart{};
  std::istringstream("2024-03-06 09:05") >> std::get_time(&runStart, "%Y-%m-%d %H:%M");
  fixture.simulation.writeStepScheduleChartFiles(runStart);
  std::string dump;
  // The in-memory texts are collected before closeRunFiles, while the chart files are read from
  // disk after it.
  for (std::size_t i = 0; i < std::size(files); ++i) dump += "== " + std::string(names[i]) + "\n" + test::memoryText(files[i]);
  closeRunFiles();
  const std::string chart = getDirectoryOfPath(getOriginalProjectDirectory()) + "VNSTEP_7.";
  for (const char* extension : {"RES", "OPS"}) {
    std::string text = test::runFileText(chart + extension + Simulation::kTemporarySuffix);
    // The step database lies in the test's temporary directory.
    const std::string database = getStepDBPath(7);
    // The path differs between machines and runs, so each occurrence is replaced by a fixed
    // marker. The search restarts from the beginning but ends, because the marker does not contain
    // the path.
    for (std::size_t at = text.find(database); at != std::string::npos; at = text.find(database))
      text.replace(at, database.size(), "<step database>");
    dump += "== " + std::string(extension) + "\n" + text;
  }
  // The dump is compared as a whole, so a change in any of the twelve reports shows up here and
  // calls for a look at the golden file.
  test::expectGolden(std::string(BW_SOURCE_DIR) + "/tests/results/golden/step_reports.txt", dump);
}

class RunReportsTest : public ::testing::Test {
 protected:
  // The connection has to be in place before a test calls the entry point.
  void SetUp() override { fixture.connect(); }

  test::RunStepFixture fixture;
  test::MessageCapture messages;
  EngineEntry entry;
};

TEST_F(RunReportsTest, ASimulateCallLeavesItsReportsAndClosesSeqWithTheTimeSummary) {
  const std::string locale = std::setlocale(LC_ALL, nullptr);
  // A result of 0 means success. An ASSERT stops the test here, with the captured messages
  // printed, since the reports of a failed run would only add misleading failures.
  ASSERT_EQ(entry.simulateBatch(nullptr, test::RunStepFixture::kStepId), 0)
      << ::testing::PrintToString(messages.messages());
  EXPECT_EQ(std::setlocale(LC_ALL, nullptr), locale);

  const std::string sequence = fixture.sequenceText();
  EXPECT_EQ(sequence.rfind("\r\n\r\n" + right("Vantrel Run History", 45) + "\r\n", 0), 0u) << sequence.substr(0, 200);
  EXPECT_EQ(countOf(sequence, "Calculation Time Summary:"), 1);
  const std::size_t summary = sequence.find("Calculation Time Summary:");
  // This also fails when "Simulation Complete" is missing, because find then returns npos, the
  // largest value of its type.
  EXPECT_GT(summary, sequence.find("Simulation Complete"));
  // Searching from the summary onwards makes sure the table headers belong to it and not to
  // earlier run history.
  EXPECT_NE(sequence.find(padded("Operation", 40) + padded("Model", 40), summary), std::string::npos);
  EXPECT_NE(sequence.find(padded("Model", 40) + padded("# Times Called", 20), summary), std::string::npos);

  // Unlike the in-memory tests above, these reports are read from the files the call left on disk.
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
  // The leading line break ties the row to the start of a line, so an id that merely ends in 1
  // would not match.
  EXPECT_NE(ops.find("\r\n1, \"S1 (V1)\", \"" + getStepDBPath(1) + "\"\r\n"), std::string::npos) << ops;
}

}  // namespace
}  // namespace bw
