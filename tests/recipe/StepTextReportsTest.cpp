// The step's text reports, written into run files in memory: streams by batch (STR, AIR),
// the material balance (MAT), the component properties (CMP) and the equipment utilisation
// table (EQP).

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "foundation/RunFiles.h"
#include "foundation/Stream.h"
#include "foundation/Utf16TextStream.h"
#include "equipment/ContinuousStorage.h"
#include "equipment/Utility.h"
#include "foundation/EquipmentUnitList.h"
#include "platform/material/PureComponent.h"
#include "recipe/Step.h"
#include "support/ContentsTestSupport.h"
#include "support/GoldenText.h"
#include "support/HostDoubles.h"
#include "support/MaterialTestData.h"
#include "support/NeighbourFakes.h"
#include "support/ReactionDataFixtures.h"
#include "support/RunStepFixture.h"
#include "support/StepOutputFixture.h"
#include "support/StepResultsAccess.h"

namespace bw {
namespace {

using test::StepOutputFixture;
constexpr long kA = StepOutputFixture::kA;
constexpr long kB = StepOutputFixture::kB;
constexpr long kC = StepOutputFixture::kC;

// Fills with blanks on the right up to a column width, as the tables do. Text already as long as
// the width comes back uncut, and testing the size first keeps the unsigned subtraction from
// wrapping round to a huge count.
std::string padded(const std::string& text, std::size_t width) {
  return text.size() < width ? text + std::string(width - text.size(), ' ') : text;
}

class StepTextReportsTest : public ::testing::Test {
 protected:
  // The step is built first, then the run files these tests read are opened in memory. SEQ is not
  // among them, so a test that needs the sequence file must open it itself. The files are reached
  // through free functions and not through the fixture, so the destructor has to close them or
  // they would stay open for the next test.
  StepTextReportsTest() {
    fixture.buildStep();
    for (RunFile file : {RunFile::STR, RunFile::UTL, RunFile::AIR, RunFile::MAT, RunFile::CMP, RunFile::EQP,
                         RunFile::DBG})
      openRunFileInMemory(file);
  }
  ~StepTextReportsTest() override { closeRunFiles(); }

  Step& step() { return *fixture.step; }
  test::StepResultsAccess results() { return test::StepResultsAccess(step()); }
  // Reads the name and version when called, so the expected line follows a step that a test has
  // renamed.
  std::string stepLine() const {
    return "Step: " + fixture.step->getName() + " (version: " + fixture.step->getVersionName() + ")\r\n\r\n";
  }
  // Makes an emission stream of 1 kmol of A with the given batch and interleaved batch numbers.
  // The stream is moved into the step, so the pointer returned is only for looking at it and must
  // not be deleted.
  Stream* air(int batch, int interleaved) {
    auto stream = std::make_unique<Stream>(StepOutputFixture::liquid({{kA, 1.0}}));
    stream->setBatchNumber(batch);
    stream->setInterleavedBatchNumber(interleaved);
    return step().addAirEmissionStream(std::move(stream));
  }

  StepOutputFixture fixture;
};

// A step's name is the user's: one named "start" writes its lists as any step.
TEST_F(StepTextReportsTest, AStepNamedStartWritesItsListsAndNoBatchGivesTheClosingLinesOnly) {
  // One stream in batch 1 is enough for the list to have a batch heading, and that heading is
  // where the name "start" must appear.
  fixture.addStream(fixture.charge, "input", {{kA, 1.0}});
  results().setName("start");
  results().setSimulatedBatches({1});
  step().writeStreamsByBatch();
  step().writeMaterialBalance();
  EXPECT_NE(test::memoryText(RunFile::STR).find("Streams for Batch 1:\tStep: start (version: "), std::string::npos)
      << test::memoryText(RunFile::STR);
  EXPECT_NE(test::memoryText(RunFile::MAT), "");
  // Closing and reopening STR and AIR drops the text of the first half. The comparisons below are
  // with the whole text of the file, so anything left over would make them fail.
  closeRunFiles();
  for (RunFile file : {RunFile::STR, RunFile::AIR}) openRunFileInMemory(file);

  results().setName("Coupling");
  // With no simulated batch there is nothing to loop over: the stream added above is not listed
  // and no heading is written, which leaves the two line ends that close the list.
  results().setSimulatedBatches({});
  step().writeStreamsByBatch();
  step().writeAirEmissionStreamsByBatch();
  EXPECT_EQ(test::memoryText(RunFile::STR), "\r\n\r\n");
  EXPECT_EQ(test::memoryText(RunFile::AIR), "\r\n\r\n");
}

TEST_F(StepTextReportsTest, InterleavedStreamsAreMarkedWhileTheSwitchIsOnAndListedPlainlyOtherwise) {
  // Batch 1 gets one plain stream. Batch 2 gets two, one interleaved from batch 1 and one with the
  // negative number -1. The two emission streams, both in batch 2, repeat that pair, so batch 1
  // has no emissions at all.
  results().setSimulatedBatches({1, 2});
  fixture.addStream(fixture.charge, "input", {{kA, 1.0}}, nullptr, 1);
  fixture.addStream(fixture.charge, "input", {{kA, 1.0}}, nullptr, 2)->setInterleavedBatchNumber(1);
  fixture.addStream(fixture.charge, "input", {{kA, 1.0}}, nullptr, 2)->setInterleavedBatchNumber(-1);
  air(2, 1);
  air(2, -1);

  // With the option on, a positive interleaved number adds a mark to the stream and a negative one
  // drops the stream from the list. Of the three process streams two remain, and of the two
  // emission streams one.
  fixture.simulation.setInterleaveOption(1);
  step().writeStreamsByBatch();
  step().writeAirEmissionStreamsByBatch();
  const std::string streams = test::memoryText(RunFile::STR);
  const std::string rule = std::string(72, '_') + "\r\n";
  // Searching backwards from position 0 can only match at the very start, so this checks that the
  // file begins with the rule and the heading of batch 1, with nothing before them.
  EXPECT_EQ(streams.rfind(rule + "Streams for Batch 1:\tStep: Coupling (version: 1.0)\r\n\r\n", 0), 0u) << streams;
  EXPECT_NE(streams.find(rule + "Streams for Batch 2:\tStep: Coupling (version: 1.0)\r\n\r\n"), std::string::npos);
  EXPECT_EQ(test::countOf(streams, "\t** Interleaved Stream from 1 batch\r\n"), 1);
  EXPECT_EQ(test::countOf(streams, "Stream ID: "), 2);  // the negative one is left out
  EXPECT_TRUE(streams.ends_with("\r\n\r\n"));
  const std::string emissions = test::memoryText(RunFile::AIR);
  // Both batches get an emission heading, although only batch 2 has emission streams.
  EXPECT_EQ(test::countOf(emissions, "Air Emission Streams for Batch "), 2);
  // The emission list words its mark differently from the stream list: it names both batches, with
  // two blanks before "to" and one before the line end. The comparison is exact, so those blanks
  // count.
  EXPECT_EQ(test::countOf(emissions, "\r\nInterleaved Stream from 1 batch  to 2 batch \r\n"), 1) << emissions;
  EXPECT_EQ(test::countOf(emissions, "Stream ID: "), 1);

  closeRunFiles();
  openRunFileInMemory(RunFile::STR);
  // With the option off the interleaved number has no effect: nothing is marked, and the stream
  // with -1 is listed again, which brings the count from 2 to 3.
  fixture.simulation.setInterleaveOption(0);
  step().writeStreamsByBatch();
  const std::string plain = test::memoryText(RunFile::STR);
  EXPECT_EQ(test::countOf(plain, "Interleaved"), 0);
  EXPECT_EQ(test::countOf(plain, "Stream ID: "), 3);
}

TEST_F(StepTextReportsTest, UtilityStreamsAreMarkedWhileARequestedResimulationIsPending) {
  results().setSimulatedBatches({1, 2});
  auto utility = std::make_unique<Utility>();
  // The batch numbers are set before the utility is moved into the step, because the local pointer
  // is empty afterwards.
  utility->getSupplyStream()->setBatchNumber(2);
  utility->getSupplyStream()->setInterleavedBatchNumber(1);
  step().addUtility(std::move(utility));
  fixture.addStream(fixture.charge, "input", {{kA, 1.0}}, nullptr, 2)->setInterleavedBatchNumber(1);
  // The two lists mark in different words, so each needs its own text: the utility mark names the
  // source and the target batch, the stream mark only the source.
  const std::string utilityMark = "\r\n\tInterleaved Stream from 1 batch  to 2 batch \r\n";
  const std::string streamMark = "\t** Interleaved Stream from 1 batch\r\n";

  // Requested and pending: both files mark.
  fixture.simulation.setResimulationRequested(1);
  step().writeStreamsByBatch();
  step().writeUtilityStreamsByBatch();
  const std::string pending = test::memoryText(RunFile::UTL);
  EXPECT_EQ(test::countOf(pending, utilityMark), 1) << pending;
  // The mark has to come after the heading of batch 2, the batch the supply stream belongs to, and
  // not under batch 1, from which it is interleaved.
  EXPECT_LT(pending.find("Utility Streams for Batch 2:"), pending.find(utilityMark));
  EXPECT_EQ(test::countOf(test::memoryText(RunFile::STR), streamMark), 1);

  // Once done, only the stream list, which follows the request, still marks.
  closeRunFiles();
  openRunFileInMemory(RunFile::STR);
  openRunFileInMemory(RunFile::UTL);
  // The request flag stays set while the done flag is added. The utility list looks at both and
  // stops marking; the stream list still marks because the request alone is enough for it.
  fixture.simulation.setResimulationDone(1);
  step().writeStreamsByBatch();
  step().writeUtilityStreamsByBatch();
  EXPECT_EQ(test::countOf(test::memoryText(RunFile::UTL), "Interleaved"), 0);
  EXPECT_EQ(test::countOf(test::memoryText(RunFile::STR), streamMark), 1);
}

// The tables' header and unit lines in the fixture's units (no mass or density unit, "C" and
// "bar").
std::string tableHead(int underscores, const std::string& title) {
  // The length of the rule is a parameter because the tables differ: the input table has 104
  // underscores and the output table 102. The name column is 35 wide and the others 8, each closed
  // by a tab. A unit the fixture does not have is written as eight blanks, so the columns stay in
  // line.
  return std::string(static_cast<std::size_t>(underscores), '_') + "\r\n" + title + "\r\n\r\n" +
         padded("Material Name", 35) + "Amount  \t  MW      \tDensity \tCp      \tAvail. T\tAvail. P\r\n" +
         padded(" ", 35) + padded("", 8) + "\t  kg/kmole\t" + padded("", 8) + "\t" + padded("", 8) + "\t" +
         padded("C", 8) + "\t" + padded("bar", 8) + "\r\n\r\n";
}

TEST_F(StepTextReportsTest, AnEmptyMaterialBalanceSectionIsTheInputTableAndAZeroDiscrepancy) {
  step().writeMaterialBalance();
  // Without streams or equipment the report still has the input heading, a total of 0 and the
  // discrepancy, but no output table and no final contents. The total has a label of 35 and an
  // amount of 8 characters, the discrepancy 36 and 12. The four blanks after each amount are the
  // place of the missing mass unit.
  const std::string expected = stepLine() + "\r\n" + tableHead(104, "Input Materials for Batch 1:") + "\r\n" +
                               padded("Total Input Materials", 35) + padded("0", 8) + padded("", 4) + "\r\n" +
                               "\r\n\r\n\r\n" + std::string(104, '_') + "\r\n\r\n" +
                               padded("Mass Balance Discrepancy:", 36) + padded("0", 12) + padded("", 4) + "\r\n";
  EXPECT_TRUE(test::sameText(expected, test::memoryText(RunFile::MAT)));
}

TEST_F(StepTextReportsTest, InputAndOutputTablesListTheirStreamsAndTheDiscrepancyClosesTheBalance) {
  EquipmentUnit* vessel = fixture.take(*fixture.charge, 101);
  // The inputs weigh 2 x 60.05 = 120.1 kg for "Feed A" and 60.05 + 78.11 = 138.16 kg for "Mix AB",
  // 258.26 kg together. The one output that counts is 3 x 78.11 = 234.33 kg of B. The discrepancy
  // is output less input, so it is -23.93.
  fixture.addStream(fixture.charge, "input", {{kA, 2.0}}, vessel)->setName("Feed A");
  fixture.addStream(fixture.charge, "input", {{kA, 1.0}, {kB, 1.0}}, vessel)->setName("Mix AB");
  fixture.addStream(fixture.transfer, "", {{kB, 3.0}});  // leaves: no destination
  fixture.addStream(fixture.transfer, "", {{kC, 1.0}}, nullptr, 1, 0, 0);  // no flow: neither listed nor counted
  fixture.addStream(fixture.transfer, "", {{kC, 5.0}}, vessel);  // stays in the process

  step().writeMaterialBalance();
  const std::string text = test::memoryText(RunFile::MAT);
  const std::size_t output = text.find("Output Materials for Batch 1:");
  ASSERT_NE(output, std::string::npos) << text;
  // The text is cut at the output heading so that rows can be counted for each table on its own; A
  // and B have component rows that would otherwise be mixed up.
  const std::string inputTable = text.substr(0, output);
  const std::string outputTable = text.substr(output);
  // A one-component input stream shows its material row only; the mixture its two components.
  EXPECT_NE(inputTable.find("\r\nFeed A" + std::string(29, ' ') + "120.1"), std::string::npos) << inputTable;
  // A is in both input streams but has one component row, the one under the mixture. A second row
  // would mean that "Feed A" had been broken down as well.
  EXPECT_EQ(test::countOf(inputTable, "\r\n  A "), 1);
  EXPECT_EQ(test::countOf(inputTable, "\r\n  B "), 1);
  EXPECT_NE(inputTable.find(padded("Total Input Materials", 35) + padded("258.26", 8)), std::string::npos);
  // The output stream of one component shows its component row too; the streams into the
  // vessel and the one without flow are not there. The vessel held the same air throughout.
  EXPECT_EQ(test::countOf(outputTable, "\r\n  B "), 1) << text;
  EXPECT_EQ(test::countOf(outputTable, "\r\n  A "), 0);
  EXPECT_EQ(test::countOf(outputTable, "Acetic acid"), 0);
  // The rule above the output table is 102 underscores long, two fewer than the one above the
  // input table. The line end in front makes the count exact, since a longer rule would not match.
  EXPECT_NE(text.find("\r\n" + std::string(102, '_') + "\r\nOutput Materials"), std::string::npos);
  EXPECT_NE(outputTable.find(padded("Total Output Materials", 35) + padded("234.33", 8)), std::string::npos);
  EXPECT_NE(text.find(padded("Mass Balance Discrepancy:", 36) + padded("-23.93", 12)), std::string::npos) << text;
}

// A component of 1 kg/kmol, so that a mass is its moles exactly.
constexpr long kUnitMass = 30011;

// One balance: the kmol fed, the kmol leaving, and the discrepancy as the report should print it.
// The last is text because the test is about how the number is written as well as its value.
struct DiscrepancyCase {
  double inputKmol;
  double outputKmol;
  const char* written;
};

TEST(MaterialBalanceDiscrepancyTest, OneSmallerThanAMillionthIsWritten0) {
  // Below a millionth, 5e-7 found or 9.9e-7 lost is written as 0, while exactly 1e-6 is already
  // written out. The sign shows the direction: output without input is positive, and 2e-6 fed with
  // nothing leaving gives -2e-06.
  const DiscrepancyCase cases[] = {{0, 5e-7, "0"}, {9.9e-7, 0, "0"}, {0, 1e-6, "1e-06"}, {2e-6, 0, "-2e-06"}};
  for (const DiscrepancyCase& c : cases) {
    // Each case has its own fixture, because streams left from the case before would be added to
    // the balance.
    StepOutputFixture fixture;
    fixture.components.add(test::flatComponent(kUnitMass, "Unit", "Liquid1", 1.0));
    fixture.buildStep();
    EquipmentUnit* vessel = fixture.take(*fixture.charge, 101);
    // Over one second, so that the amount is the moles times 1 kg/kmol.
    if (c.inputKmol > 0) fixture.addStream(fixture.charge, "input", {{kUnitMass, c.inputKmol}}, vessel, 1, 0, 1);
    // An amount of zero means no stream at all, not a stream without flow. A null destination
    // makes this stream leave the step.
    if (c.outputKmol > 0) fixture.addStream(fixture.transfer, "", {{kUnitMass, c.outputKmol}}, nullptr, 1, 0, 1);
    openRunFileInMemory(RunFile::MAT);
    fixture.step->writeMaterialBalance();
    const std::string text = test::memoryText(RunFile::MAT);
    closeRunFiles();
    EXPECT_TRUE(text.ends_with(padded("Mass Balance Discrepancy:", 36) + padded(c.written, 12) + padded("", 4) + "\r\n"))
        << c.inputKmol << " in, " << c.outputKmol << " out\n" << text;
  }
}

// What the report shows lost or found is an error of the run once it exceeds a millionth of
// what the step held and took in (3 kg here), not only a line: named on the message sink and
// in the sequence file, and counted with the step's errors.
TEST(MaterialBalanceDiscrepancyTest, OneBeyondAMillionthOfTheInputIsACountedErrorNamingTheStep) {
  struct Case {
    double outputKmol;
    bool error;
  };
  // The limit here is 3 kg x 1e-6 = 3e-6 kg. An excess of 2.5e-6 is above a fixed millionth but
  // below this limit, so it must not count as an error; this case tells a relative limit from an
  // absolute one. 3.1 kg out is 0.1 too much, and nothing out is 3 too little.
  for (const Case& c : {Case{3.0, false}, Case{3.0 + 2.5e-6, false}, Case{3.1, true}, Case{0.0, true}}) {
    SCOPED_TRACE(c.outputKmol);
    // The capture is set up before the step is built and run, so it is already listening when the
    // balance is written.
    test::MessageCapture shown;
    StepOutputFixture fixture;
    fixture.components.add(test::flatComponent(kUnitMass, "Unit", "Liquid1", 1.0));
    fixture.buildStep();
    EquipmentUnit* vessel = fixture.take(*fixture.charge, 101);
    // Into the vessel, which records none of it, and out to no unit.
    fixture.addStream(fixture.charge, "input", {{kUnitMass, 3.0}}, vessel, 1, 0, 1);
    if (c.outputKmol > 0) fixture.addStream(fixture.transfer, "", {{kUnitMass, c.outputKmol}}, nullptr, 1, 0, 1);
    openRunFileInMemory(RunFile::MAT);
    // SEQ is opened for this test because the error line is expected there; the report itself goes
    // to MAT.
    openRunFileInMemory(RunFile::SEQ);
    fixture.step->writeMaterialBalance();
    const std::string sequence = test::memoryText(RunFile::SEQ);
    closeRunFiles();
    EXPECT_EQ(fixture.step->getErrorCount(), c.error ? 1 : 0);
    const std::string named = "The material balance of step " + fixture.step->getName() + " (version: " +
                              fixture.step->getVersionName() + ") does not close";
    EXPECT_EQ(test::countOf(sequence, named), c.error ? 1 : 0) << sequence;
    int onSink = 0;
    // Counts the messages that contain the text, so that an error shown twice fails as surely as
    // one not shown.
    for (const std::string& text : shown.messages()) onSink += text.find(named) != std::string::npos ? 1 : 0;
    EXPECT_EQ(onSink, c.error ? 1 : 0);
    if (c.error) {
      // The amount in the message has the sign of output less input: 3.1 - 3 = 0.1 and 0 - 3 = -3.
      // The blank after the number keeps a longer figure such as 0.12 from matching.
      EXPECT_NE(sequence.find(c.outputKmol > 0 ? "come to 0.1 " : "come to -3 "), std::string::npos) << sequence;
    }
  }
}

// A vent stream into the unit where an operation's emission-control path ends has left by
// the stack, which keeps nothing: it is an output, and the balance closes. Into the same unit
// without such a path it stays in the process.
TEST(MaterialBalanceDiscrepancyTest, WhatReachesTheStackOfAnEmissionPathLeavesTheStep) {
  for (const bool path : {false, true}) {
    StepOutputFixture fixture;
    fixture.components.add(test::flatComponent(kUnitMass, "Unit", "Liquid1", 1.0));
    fixture.buildStep();
    EquipmentUnit* vessel = fixture.take(*fixture.charge, 101);
    EquipmentUnit* stack = fixture.take(*fixture.transfer, StepOutputFixture::kGenericUnit);
    fixture.addStream(fixture.charge, "input", {{kUnitMass, 3.0}}, vessel, 1, 0, 1);
    // The same 3 kg that came in go to the stack unit in both rounds. Only the emission path
    // differs, so a change in the result comes from the path alone.
    fixture.addStream(fixture.transfer, "", {{kUnitMass, 3.0}}, stack, 1, 0, 1)->setDiagramLabel("Vent");
    if (path) {
      auto vent = std::make_unique<test::FakeEmissionControlPath>(101);
      // The path lists its units in order, and the generic unit that receives the vent stream has
      // to be the last one: it is the end of the path that makes the stream an output.
      vent->positions = {{StepOutputFixture::kContinuousFilter, false}, {StepOutputFixture::kGenericUnit, false}};
      vent->kinds = {{1, 8}};
      fixture.transfer->addEmissionPath(std::move(vent));
    }
    openRunFileInMemory(RunFile::MAT);
    fixture.step->writeMaterialBalance();
    const std::string text = test::memoryText(RunFile::MAT);
    closeRunFiles();
    // Without the path no stream leaves, so the output table is missing altogether and the balance
    // shows 0 - 3 = -3. With it the vent stream has its row and 3 - 3 = 0.
    EXPECT_EQ(text.find("Output Materials for Batch 1:") != std::string::npos, path) << text;
    EXPECT_EQ(text.find("\r\nVent-") != std::string::npos, path) << text;
    EXPECT_TRUE(text.ends_with(padded("Mass Balance Discrepancy:", 36) + padded(path ? "0" : "-3", 12) + padded("", 4) +
                               "\r\n"))
        << text;
  }
}

TEST_F(StepTextReportsTest, AComponentInTwoPhasesHasTheDensityOfItsShares) {
  // 55.3 kmol/m3 as a liquid, 27.65 as a solid; half of it in each: 1 / (0.5/55.3 + 0.5/27.65).
  PureComponentData split = test::flatComponent(kUnitMass, "Split", "Liquid1", 18.0);
  split.liquidDensity = test::siBlock({55.3, 1.0, 5000.0, 0.0}, 1e35, 1e35);
  split.solidDensity = test::siBlock({27.65}, 1e35, 1e35);
  fixture.components.add(split);
  EquipmentUnit* vessel = fixture.take(*fixture.charge, 101);
  // One kmol in each phase of the same component gives equal masses, hence the shares of one half.
  // The plain mean of the two densities would be 41.475, far enough from 36.87 for the tolerance
  // to tell them apart.
  const Contents held = test::makeContents({{LIQUID1, kUnitMass, 1.0}, {SOLID, kUnitMass, 1.0}});
  fixture.use(vessel, fixture.charge, 0, 600, &held);
  step().writeMaterialBalance();
  const std::string text = test::memoryText(RunFile::MAT);
  const std::size_t final = text.find("Final Contents of Equipment Units:");
  ASSERT_NE(final, std::string::npos) << text;
  // The search starts at the heading of the final contents, so a row for the same component in an
  // earlier table cannot be taken by mistake.
  const std::size_t row = text.find("\r\nSplit ", final);
  ASSERT_NE(row, std::string::npos) << text;
  // Name 35, amount 8 and a tab and two blanks, MW 8 and a tab, then the density.
  const std::string line = text.substr(row + 2, text.find("\r\n", row + 2) - row - 2);
  EXPECT_NEAR(std::strtod(line.substr(55, 8).c_str(), nullptr), 36.87, 0.01) << line;
}

TEST_F(StepTextReportsTest, ComponentsAreListedOnceInTheOrderFirstSeen) {
  EquipmentUnit* vessel = fixture.take(*fixture.charge, 101);
  const Contents held = StepOutputFixture::liquid({{kC, 1.0}});
  // The vessel's contents are recorded before any stream is added, yet acetic acid is expected
  // after water and B. The order is therefore that in which the report goes through its sources:
  // input streams, then equipment contents, then the streams that leave.
  fixture.use(vessel, fixture.charge, 0, 600, &held);
  fixture.addStream(fixture.charge, "input", {{test::kWaterID, 1.0}, {kB, 1.0}});
  fixture.addStream(fixture.transfer, "", {{kA, 1.0}}, nullptr, 1, 0, 0);  // leaves without flow: still listed
  step().writeComponentProperties();
  const std::string text = test::memoryText(RunFile::CMP);
  ASSERT_EQ(text.rfind(stepLine() + std::string(124, '_') + "\r\n\r\n", 0), 0u) << text;
  const std::size_t water = text.find("\r\nWater ");
  const std::size_t b = text.find("\r\nB ");
  const std::size_t c = text.find("\r\nAcetic acid ");
  const std::size_t a = text.find("\r\nA ");
  // Checking A alone is enough. A failed search gives the largest possible position, so the chain
  // of comparisons water < B < acetic acid < A can only hold if the other three were found too.
  ASSERT_NE(a, std::string::npos) << text;
  EXPECT_LT(water, b);
  EXPECT_LT(b, c);
  EXPECT_LT(c, a);
  EXPECT_EQ(test::countOf(text, "\r\nB "), 1);

  // Water at 298.0 K: MW 18.015, 55.3 kmol/m3, vapour pressure 3.14 kPa and one atmosphere at
  // its boiling point (the fixture's units: density internal, pressure in bar).
  const std::string row = text.substr(water + 2, text.find("\r\n", water + 2) - water - 2);
  // Reads a number from a fixed place in the row. A blank column converts to 0, which fails the
  // comparisons below instead of passing unnoticed.
  auto column = [&](std::size_t from, std::size_t width) { return std::strtod(row.substr(from, width).c_str(), nullptr); };
  EXPECT_NEAR(column(35, 12), 18.015, 0.001) << row;
  EXPECT_NEAR(column(47, 12), 55.3, 55.3 * 0.005) << row;
  // The pressures are in bar: 3.14 kPa is 0.0314 bar and one atmosphere is 1.01325 bar.
  EXPECT_NEAR(column(75, 12), 0.0314, 0.0314 * 0.02) << row;
  EXPECT_NEAR(column(87, 12), 1.01325, 1.01325 * 0.005) << row;
}

TEST_F(StepTextReportsTest, AComponentHeldOnlyInContinuousStorageIsNotListed) {
  // The cast gives null if the fixture made a unit of another class, so it is checked before the
  // tank is used.
  auto* tank = dynamic_cast<ContinuousStorage*>(
      fixture.take(*fixture.transfer, StepOutputFixture::kGenericUnit, 1, "ContinuousStorage"));
  ASSERT_NE(tank, nullptr);
  Stream feed(StepOutputFixture::liquid({{kC, 1.0}}));
  feed.setStartTime(0);
  feed.setEndTime(600);
  // 1/600 kmol per second over the 600 seconds set above brings exactly 1 kmol of acetic acid into
  // the tank.
  feed.setMoleFlowRate(1.0 / 600);
  feed.setToUnits(EquipmentUnitList(tank));
  tank->recordUse(nullptr, nullptr, &feed, fixture.transfer, fixture.transfer->getUnitProcedure(), &step(), 1, 1);
  tank->computeHoldup();
  ASSERT_NE(tank->getLastContents(), nullptr);
  // Proves that the tank does hold acetic acid. Without this, its absence from the report could
  // simply mean that the tank was empty.
  ASSERT_GT(tank->getLastContents()->getComponentMoles(PureComponent(kC)), 0);
  // B comes in by an input stream, so the report has something to list and the missing acetic acid
  // is not just the result of an empty file.
  fixture.addStream(fixture.charge, "input", {{kB, 1.0}}, tank);
  step().writeComponentProperties();
  const std::string text = test::memoryText(RunFile::CMP);
  EXPECT_NE(text.find("\r\nB "), std::string::npos) << text;
  EXPECT_EQ(text.find("Acetic acid"), std::string::npos);
}

TEST_F(StepTextReportsTest, NoComponentWritesNothing) {
  fixture.take(*fixture.charge, 501);  // an inventory location adds nothing
  step().writeComponentProperties();
  // Not even the step line is written when there is no component to list.
  EXPECT_EQ(test::memoryText(RunFile::CMP), "");
}

TEST_F(StepTextReportsTest, TheUtilisationTableListsBatchVesselsButNotInventoryLocations) {
  // The class name is compared ignoring case.
  fixture.runSql(fixture.equipmentPath(), "UPDATE EquipmentClass SET ClassName = 'inventory location' WHERE ClassName = 'Inventory Location';");
  // Confirms that the changed class name reached the unit. If it had not, the test would pass
  // without trying the comparison that ignores case.
  ASSERT_EQ(fixture.take(*fixture.charge, 501)->getClassName(), "inventory location");
  Utf16TextStream& eqp = *getRunFile(RunFile::EQP);
  step().writeEquipmentUtilization(eqp);
  // With only an inventory location in use, the first call writes the heading and no rows.
  const std::string head = "For Step: Coupling (version): 1.0\r\n\r\n\t" + padded("Operation", 18) +
                           padded("Operation", 12) + padded("Percent", 12) + "\r\n\t" + padded(" ", 18) +
                           padded("Volume", 12) + padded("Utilized", 12) + "\r\n\t" + padded(" ", 18) +
                           padded("", 12) + "\r\n";
  EXPECT_TRUE(test::sameText(head, test::memoryText(RunFile::EQP)));

  fixture.take(*fixture.charge, 101);
  step().writeEquipmentUtilization(eqp);
  // The second call appends to the same file, so the first heading is cut off by its length and
  // only the new text is searched.
  const std::string both = test::memoryText(RunFile::EQP).substr(head.size());
  EXPECT_NE(both.find("\r\nR-101 ("), std::string::npos) << both;
  EXPECT_EQ(both.find("INV-501"), std::string::npos);
}

}  // namespace
}  // namespace bw
