// The custom operation as a recipe runs it: what it reads, its in-program road through the
// simulate frame (a reaction step, an empty vessel), scaling, its reaction-text row, the
// default workbook, and its place in the operation factory.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <unistd.h>

#include "engine/OperationFactory.h"
#include "entry/EngineEntry.h"
#include "equipment/BatchEquipmentUnit.h"
#include "external/spreadsheet/BatchCustom.h"
#include "foundation/Stream.h"
#include "operations/framework/ComponentYieldSpec.h"
#include "properties/ReactionDataSetText.h"
#include "support/ContentsTestSupport.h"
#include "support/InvalidDataLine.h"
#include "support/ReactFixture.h"

namespace bw {
namespace {

using test::kProductY;
using test::kReactantX;

// Tests pass this number to the record helpers and to make(), while the SQL text in the
// reaction-step test spells out 630. Changing the constant alone would make that query look for
// another operation's rows.
constexpr long kCustomOp = 630;
constexpr long kWater = 11450;
constexpr long kVessel = 1104;  // V-1104, 10 m3
// Starting temperature in kelvin, 25 degrees Celsius, for the contents that tests put into V-1104.
// The isothermal run is expected to end at this value again.
constexpr double kT0 = 298.15;

// Counts exact matches of the whole description, final full stop included, and gives 0 when no
// stream matches. Expecting 1 therefore catches a missing stream as well as one written twice.
int streamsNamed(const Operation& op, const std::string& description) {
  int count = 0;
  for (const Stream* stream : op.getStreams()) count += stream->getDescription() == description ? 1 : 0;
  return count;
}

// Builds a fresh set of records and vessels for each test. A test first writes its field groups,
// charges and vessel contents, then calls make(), and only then queries or simulates the
// operation. The getters are checked straight after make() with no separate load call, so rows
// that a test wants seen must be in place before it.
class BatchCustomTest : public ::testing::Test {
 protected:
  // The main group: V-1104 for an hour, with the heat mode when one is given.
  long mainGroup(const std::string& heatMode) {
    // The group number is handed back so that a test can add further fields to the same group, as
    // the scaling test does with a rate and a duty.
    const long group = fixture.addGroup(kCustomOp, 200086);
    fixture.addText(group, 100095, "V-1104");
    fixture.addId(group, 100094, kVessel);
    // One hour is read back as 3600 s; the elapsed times expected below are built on that number.
    fixture.addValue(group, 100068, 1.0, "h");
    // An empty argument writes no row at all instead of a row with empty text. The main group is
    // still there, which differs from having no main group: the mode then reads as "", not as
    // "Adiabatic".
    if (!heatMode.empty()) fixture.addText(group, 100192, heatMode);
    return group;
  }
  // Each call constructs a new operation from the rows present at that moment, so a test can add
  // rows and call it again to see their effect. The caller owns the result.
  std::unique_ptr<BatchCustom> make() { return fixture.make<BatchCustom>(kCustomOp, 63, 196, "Custom Calculation"); }

  test::ReactFixture fixture;
};

TEST_F(BatchCustomTest, AReactionStepRunsInTheProgramAndWritesItsReactionText) {
  mainGroup("Isothermal");
  fixture.addId(fixture.addGroup(kCustomOp, 200040), 100057, test::kExothermSet);
  // About 1 kmol of water. It takes no part in the reaction, so its moles must come through the
  // run unchanged.
  fixture.addCharge(kCustomOp, kWater, 18.015, "kg", 300001);
  BatchEquipmentUnit* vessel = fixture.vessel(kVessel, test::makeContents({{LIQUID1, kReactantX, 10.0}}, kT0));
  auto op = make();
  ASSERT_TRUE(op->isDataValid());
  EXPECT_EQ(op->getEquipmentText(), "V-1104");
  EXPECT_EQ(op->getProcessTime(), 3600.0);
  EXPECT_EQ(op->getHeatMode(), "Isothermal");
  EXPECT_EQ(op->getReactionDataSetId(), test::kExothermSet);
  // Asserted, not merely expected, because the mole changes checked after the run depend on this
  // one reaction having been read.
  ASSERT_EQ(op->getReactions().getCount(), 1);
  EXPECT_EQ(op->getChargeList().getCount(), 1);
  // No yield group: an empty yield spec, which the model does not take.
  ASSERT_NE(op->getYieldSpec(), nullptr);
  EXPECT_EQ(op->getYieldSpec()->getComponentCount(), 0);

  ASSERT_EQ(op->simulate(1), 0);
  // The difference is compared, not the end time alone, so the check does not depend on when the
  // operation starts. The charge adds nothing to the hour of processing.
  EXPECT_DOUBLE_EQ(op->getEndTime() - op->getStartTime(), 3600.0);
  // 10 % of the 10 kmol of X become Y beside the charged water; the vessel is cooled back to
  // where it started.
  const Contents* after = vessel->getLastContentsAtEnd();
  ASSERT_NE(after, nullptr);
  EXPECT_NEAR(after->getComponentMoles(PureComponent(kReactantX)), 9.0, 1e-9);
  EXPECT_NEAR(after->getComponentMoles(PureComponent(kProductY)), 1.0, 1e-9);
  // The expected moles are computed with the library's own molecular weight, so the tight
  // tolerance does not hinge on that weight being exactly 18.015.
  EXPECT_NEAR(after->getComponentMoles(PureComponent(kWater)), 18.015 / PureComponent(kWater).getMolecularWeight(), 1e-9);
  EXPECT_NEAR(after->getTemperature(), kT0, 1e-9);
  EXPECT_EQ(streamsNamed(*op, "Feed stream to V-1104."), 1);
  EXPECT_NE(fixture.sequenceText().find(" with model Custom Calculation...done\r\n"), std::string::npos);

  // The details are written after the run and read back from the results table, which tests the
  // stored row and not just the text in memory.
  ASSERT_TRUE(op->writeOperationDetails());
  EXPECT_EQ(fixture.resultText("SELECT Remarks FROM OperationDetails WHERE OperationID = 630 AND Type = 'Reaction Text'"),
            getReactionDataSetText(test::kExothermSet));
}

TEST_F(BatchCustomTest, AnEmptyBatchVesselStartsEmptyAtTheOperationsStart) {
  // V-1104 is found by the operation itself: a new batch unit that has held nothing.
  mainGroup("Adiabatic");
  // About 2 kmol of water, the only material charged to the vessel, so the final non-vapor mass
  // must equal it.
  fixture.addCharge(kCustomOp, kWater, 36.03, "kg", 300001);
  auto op = make();
  // The cast gives null both when no vessel was found and when the unit is of another kind, so the
  // assertion below covers the two cases together.
  auto* vessel = dynamic_cast<BatchEquipmentUnit*>(op->getVesselUnit());
  ASSERT_NE(vessel, nullptr);
  // Shows that the unit has no contents before the run. Whatever is found afterwards was therefore
  // recorded by simulate() and not left there by the setup.
  ASSERT_EQ(vessel->getLastContentsAtStart(), nullptr);
  ASSERT_EQ(op->simulate(1), 0);
  const Contents* after = vessel->getLastContentsAtEnd();
  ASSERT_NE(after, nullptr) << "the vessel records its use";
  // A relative tolerance, one part in a billion of the charged mass. Asking for the non-vapor mass
  // keeps headspace gas out of the comparison.
  EXPECT_NEAR(after->getNonVaporMass(), 36.03, 1e-9 * 36.03);
  EXPECT_EQ(after->getEquipmentUnit(), vessel);
  EXPECT_DOUBLE_EQ(after->getTime(), op->getEndTime());
  EXPECT_DOUBLE_EQ(op->getEndTime() - op->getStartTime(), 3600.0);
  // The charge, and the headspace gas it displaces.
  EXPECT_EQ(streamsNamed(*op, "Feed stream to V-1104."), 1);
  EXPECT_EQ(streamsNamed(*op, "Vent stream to V-1104."), 1);
}

TEST_F(BatchCustomTest, TheTransfersOutFollowTheProcessingTime) {
  // Half of V-1104's liquid goes to V-1101 in 10 min after the hour.
  mainGroup("Adiabatic");
  // The 10 min of the transfer come on top of the main group's hour: 3600 s + 600 s = 4200 s in
  // all. Half of the 10 kmol of X is to move, leaving 5 kmol on each side.
  const long transfer = fixture.addGroup(kCustomOp, 200009, 300018);
  fixture.addId(transfer, 100069, 1101);
  fixture.addValue(transfer, 100004, 50.0, "Percent");
  fixture.addValue(transfer, 100068, 10.0, "min");
  BatchEquipmentUnit* vessel = fixture.vessel(kVessel, test::makeContents({{LIQUID1, kReactantX, 10.0}}, kT0));
  // The receiver is set up without contents, so all the X found in it later came through the
  // transfer.
  BatchEquipmentUnit* receiver = fixture.vessel(1101);
  auto op = make();
  ASSERT_EQ(op->getTransferSpecs().getCount(), 1);
  ASSERT_EQ(op->simulate(1), 0);
  EXPECT_DOUBLE_EQ(op->getEndTime() - op->getStartTime(), 4200.0);
  const Contents* left = vessel->getLastContentsAtEnd();
  const Contents* received = receiver->getLastContentsAtEnd();
  // Both pointers are checked before either is used; a vessel without recorded contents ends the
  // test here instead of crashing it.
  ASSERT_TRUE(left && received);
  EXPECT_NEAR(left->getComponentMolesInPhase(LIQUID1, PureComponent(kReactantX)), 5.0, 1e-9);
  EXPECT_NEAR(received->getComponentMolesInPhase(LIQUID1, PureComponent(kReactantX)), 5.0, 1e-9);
  EXPECT_DOUBLE_EQ(left->getTime(), op->getEndTime());
}

// What V-1101 holds of X and of Y after half of a phase of V-1104 (X in LIQUID1, Y in LIQUID2)
// went there by phase, the transfer's phase row holding `phase` (none where empty).
std::pair<double, double> sentByPhase(const std::string& phase) {
  // Each call has its own fixture, so the run with a phase row and the run without one share
  // neither records nor vessel contents.
  test::ReactFixture fixture;
  const long main = fixture.addGroup(kCustomOp, 200086);
  fixture.addText(main, 100095, "V-1104");
  fixture.addId(main, 100094, kVessel);
  fixture.addValue(main, 100068, 1.0, "h");
  fixture.addText(main, 100192, "Adiabatic");
  fixture.addText(main, 100191, "Phase");
  const long transfer = fixture.addGroup(kCustomOp, 200009, 300018);
  fixture.addId(transfer, 100069, 1101);
  fixture.addValue(transfer, 100004, 50.0, "Percent");
  // Leaving the row out is the case under test. A row with empty text would be a different input.
  if (!phase.empty()) fixture.addText(transfer, 100186, phase);
  fixture.vessel(kVessel, test::makeContents({{LIQUID1, kReactantX, 10.0}, {LIQUID2, kProductY, 4.0}}, kT0));
  BatchEquipmentUnit* receiver = fixture.vessel(1101);
  auto op = fixture.make<BatchCustom>(kCustomOp, 63, 196, "Custom Calculation");
  // A negative pair marks a run that failed or left the receiver without contents. Moles sent
  // cannot be negative, so this stays distinct from {0, 0}, a run that moved nothing.
  if (op->simulate(1) != 0 || !receiver->getLastContentsAtEnd()) return {-1.0, -1.0};
  const Contents& received = *receiver->getLastContentsAtEnd();
  // The result is a pair of plain numbers taken while the fixture still exists. A reference to the
  // contents must not leave this function, since the vessels go with the fixture.
  return {received.getComponentMoles(PureComponent(kReactantX)), received.getComponentMoles(PureComponent(kProductY))};
}

TEST(BatchCustomTransferTest, ATransferByPhaseThatNamesNoPhaseTakesThePhaseItsRecordNames) {
  // The record of operation fields says which phase a transfer without its phase row takes;
  // the run must take just that one.
  std::string meaning;
  {
    // The inner block ends this fixture's life once the text is copied out, before sentByPhase
    // sets up its own.
    test::ReactFixture fixture;
    meaning = test::queryText(fixture.stepPath(static_cast<unsigned long>(test::ReactFixture::kStepId)),
                              "SELECT Taken FROM OperationField WHERE OperationTypeID = 0 AND GroupTypeID = 200009 AND "
                              "FieldTypeID = 100186 AND NotGiven = 'Meaning'");
  }
  ASSERT_EQ(meaning.front(), '\'') << "the record gives the transfer's phase no value: " << meaning;
  // Takes the text between the first two quotes. For 'LIQUID2' followed by other words, the
  // closing quote is at index 8, so 7 characters are taken from index 1 and LIQUID2 remains.
  const std::string phase = meaning.substr(1, meaning.find('\'', 1) - 1);
  const std::pair<double, double> named = sentByPhase(phase);
  // X lies only in LIQUID1 and Y only in LIQUID2, so the pair shows which phase went: half of
  // LIQUID1 gives {5, 0} and half of LIQUID2 gives {0, 2}.
  const std::pair<double, double> none = sentByPhase("");
  ASSERT_GE(named.first, 0.0) << "the transfer given " << phase << " does not run";
  // Without this check two runs that moved nothing would compare equal below and the test would
  // pass without proving anything.
  EXPECT_GT(named.first + named.second, 0.0) << "nothing went by " << phase;
  // Exact comparison of doubles is intended: both runs should take the same phase and do the same
  // arithmetic.
  EXPECT_EQ(none, named) << "X and Y sent with no phase row, against " << phase << " given";
}

TEST_F(BatchCustomTest, ThePhaseRowsMoveFromTheirSourceToTheirDestinationPhase) {
  // 40 % of X from LIQUID1 (100186) to LIQUID2 (100050); Y by the default rows from SOLID
  // (100188) to LIQUID1 (100189).
  mainGroup("Adiabatic");
  // Of the 10 kmol of X, 40 percent or 4 kmol changes phase and 6 kmol stays.
  const long phases = fixture.addGroup(kCustomOp, 200001);
  fixture.addId(phases, 100041, kReactantX);
  fixture.addValue(phases, 100047, 40.0, "percent");
  fixture.addText(phases, 100186, "LIQUID1");
  fixture.addText(phases, 100050, "LIQUID2");
  // This group names no component. It governs Y, which has no row of its own, and all 2 kmol of Y
  // move. X keeps to its own row, or its 6 kmol in LIQUID1 would not remain.
  const long defaults = fixture.addGroup(kCustomOp, 200087);
  fixture.addText(defaults, 100188, "SOLID");
  fixture.addText(defaults, 100189, "LIQUID1");
  BatchEquipmentUnit* vessel =
      fixture.vessel(kVessel, test::makeContents({{LIQUID1, kReactantX, 10.0}, {SOLID, kProductY, 2.0}}, kT0));
  auto op = make();
  ASSERT_EQ(op->simulate(1), 0);
  const Array<long> messages = op->getMessageIDs();
  // Moving material between phases must leave the component totals alone, so the run may not raise
  // this message.
  EXPECT_TRUE(std::find(messages.begin(), messages.end(), 10000900) == messages.end()) << "no balance fault";
  const Contents* after = vessel->getLastContentsAtEnd();
  ASSERT_NE(after, nullptr);
  const PureComponent x(kReactantX), y(kProductY);
  EXPECT_NEAR(after->getComponentMolesInPhase(LIQUID1, x), 6.0, 1e-9);
  EXPECT_NEAR(after->getComponentMolesInPhase(LIQUID2, x), 4.0, 1e-9);
  EXPECT_NEAR(after->getComponentMolesInPhase(LIQUID1, y), 2.0, 1e-9);
  EXPECT_NEAR(after->getComponentMolesInPhase(SOLID, y), 0.0, 1e-12);
  // Nothing came in or left but the headspace gas.
  for (const Stream* stream : op->getStreams()) {
    // Streams may exist here because of the headspace gas, so their contents are checked instead
    // of their number. X or Y in one would mean that a phase move had been booked as a feed or a
    // discharge.
    EXPECT_NEAR(stream->getComponentMoles(x), 0.0, 1e-12) << stream->getDescription();
    EXPECT_NEAR(stream->getComponentMoles(y), 0.0, 1e-12) << stream->getDescription();
  }
}

TEST_F(BatchCustomTest, WhatTheMainGroupLeavesOutReadsAsNotGiven) {
  // No heat-mode row: the empty mode, neither isothermal nor adiabatic.
  mainGroup("");
  auto op = make();
  // A missing heat mode does not make the data invalid; the vessel and the hour given by the main
  // group are enough.
  EXPECT_TRUE(op->isDataValid());
  EXPECT_EQ(op->getHeatMode(), "");
  // 1e35 is the marker for a number that was not given. It is compared exactly because it is set
  // and never calculated, and code using these getters must test for it before doing arithmetic.
  EXPECT_EQ(op->getFinalTemperature(), 1e35);
  EXPECT_EQ(op->getHeatDutyRate(), 1e35);
  EXPECT_EQ(op->getProcessingRate(), 1e35);
  EXPECT_EQ(op->getHeatLossRate(), 1e35);
  // Absence takes two forms here: the component spec and the utility are null pointers, while
  // transfers and reactions are empty lists. Callers must check the first two before using them.
  EXPECT_EQ(op->getComponentSpec(), nullptr);
  EXPECT_EQ(op->getUtility(), nullptr);
  EXPECT_TRUE(op->getTransferSpecs().isEmpty());
  EXPECT_TRUE(op->getReactions().isEmpty());
}

TEST_F(BatchCustomTest, WithoutItsMainGroupNothingRuns) {
  fixture.addCharge(kCustomOp, kWater, 18.015, "kg", 300001);
  BatchEquipmentUnit* vessel = fixture.vessel(kVessel, test::makeContents({{LIQUID1, kReactantX, 9.0}}, kT0));
  auto op = make();
  EXPECT_FALSE(op->isDataValid());
  // With no main group at all the mode keeps its default, unlike a main group without a heat-mode
  // row, which reads as "".
  EXPECT_EQ(op->getHeatMode(), "Adiabatic");
  // The return value is 0 even though nothing is run. What tells the two apart is the invalid-data
  // line at the end of the sequence text and the absence of streams.
  EXPECT_EQ(op->simulate(1), 0);
  EXPECT_TRUE(test::endsWithInvalidData(fixture.sequenceText())) << fixture.sequenceText();
  EXPECT_TRUE(op->getStreams().isEmpty());
  const Contents* end = vessel->getLastContentsAtEnd();
  ASSERT_NE(end, nullptr);
  // The contents put in by the setup are still the vessel's last ones, with their time of 0. A run
  // would have recorded later contents.
  EXPECT_EQ(end->getTime(), 0.0) << "no use of the vessel";

  // A vessel text alone, or a vessel alone, is not enough either.
  const long group = fixture.addGroup(kCustomOp, 200086);
  // This group gives the vessel's number but neither its text nor a duration. A second operation
  // is made because the first was constructed before the group existed.
  fixture.addId(group, 100094, kVessel);
  EXPECT_FALSE(make()->isDataValid());
}

TEST_F(BatchCustomTest, ScalingChangesTheChargesOnly) {
  const long group = mainGroup("other");
  fixture.addValue(group, 100185, 500.0, "kg/h");
  fixture.addValue(group, 100184, 10.0, "kW");
  // Field 100184 appears in both groups, and the group decides what it means: 10 kW in the main
  // group is the heat duty, -1 kW here is the heat loss.
  const long loss = fixture.addGroup(kCustomOp, 200085);
  fixture.addValue(loss, 100184, -1.0, "kW");
  fixture.addValue(loss, 100190, 5.0, "Square m");
  fixture.addCharge(kCustomOp, kWater, 18.015, "kg", 300001);
  auto op = make();
  // The amount is read back before scaling, so the test needs no knowledge of the unit in which
  // the charge is held. It must be above zero, as doubling zero would show nothing.
  const double amount = op->getChargeList()[0].getAmount();
  ASSERT_GT(amount, 0.0);
  EXPECT_EQ(op->getProcessingRate(), 500.0) << "kept in the user's unit";
  EXPECT_EQ(op->getProcessingRateUnit(), "kg/h");
  op->scale(2.0);
  EXPECT_DOUBLE_EQ(op->getChargeList()[0].getAmount(), 2.0 * amount);
  EXPECT_EQ(op->getProcessTime(), 3600.0);
  EXPECT_EQ(op->getProcessingRate(), 500.0);
  // Duty and loss are held in watts, so 10 kW reads as 10000 and -1 kW as -1000. Neither doubles
  // under scale(2.0), and the loss keeps its sign.
  EXPECT_DOUBLE_EQ(op->getHeatDutyRate(), 10000.0);
  EXPECT_DOUBLE_EQ(op->getHeatLossRate(), -1000.0);
  EXPECT_DOUBLE_EQ(op->getHeatLossReferenceArea(), 5.0);
}

TEST_F(BatchCustomTest, AWorkbookThatNamesNoFileFallsBackToTheShippedOne) {
  mainGroup("Adiabatic");
  const long workbook = fixture.addGroup(kCustomOp, 200123);
  // The directory does not exist either, so no file can be found under this name.
  fixture.addText(workbook, 100304, (std::filesystem::temp_directory_path() / "no-such-dir/none.xlsm").string());
  auto op = make();
  EXPECT_EQ(op->getWorkbookPath(), "") << "no installation path";

  // The installation path is cut before its last component named "bin".
  EXPECT_EQ(op->defaultWorkbookPath("cabinet/bin/"), "cabinet/Projects/Excel Models/MaintainComponentAmountV1.xlsm");
  // Two components are named "bin" here. The cut falls at the second one, so the first stays in
  // the result and "host", which follows the cut, is dropped.
  EXPECT_EQ(op->defaultWorkbookPath("/opt/bin/tools/bin/host"),
            "/opt/bin/tools/Projects/Excel Models/MaintainComponentAmountV1.xlsm");
  EXPECT_EQ(op->defaultWorkbookPath(""), "");
}

TEST_F(BatchCustomTest, AWorkbookThatExistsIsKeptWithTheUsersParameters) {
  mainGroup("Adiabatic");
  const long workbook = fixture.addGroup(kCustomOp, 200123);
  // The process number in the name keeps test processes running at the same time from writing and
  // removing each other's file.
  const std::filesystem::path existing =
      std::filesystem::temp_directory_path() / ("custom-step-model-" + std::to_string(::getpid()) + ".xlsm");
  // The temporary stream is closed at the end of this statement, so the file is on disk before
  // make() looks for it. Its content is no real workbook; existence is all this test needs.
  std::ofstream(existing) << "x";
  fixture.addText(workbook, 100304, existing.string());
  // The last argument is the parameter's position. The rows go in as 2 then 1 on purpose, so the
  // names come back as Mode, Yield only if they are ordered by position and not by insertion.
  fixture.addText(workbook, 100315, "Yield", 2);
  fixture.addText(workbook, 100315, "Mode", 1);
  fixture.addValue(workbook, 100316, 0.9, "", 2);
  fixture.addText(workbook, 100316, "fast", 1);
  auto kept = make();
  // Removed before the first assertion, so that a failing one cannot leave the file behind. The
  // operation has already settled on its path by then.
  std::filesystem::remove(existing);
  EXPECT_EQ(kept->getWorkbookPath(), existing.string());
  ASSERT_EQ(kept->getParameterNames().getCount(), 2);
  EXPECT_EQ(kept->getParameterNames()[0], "Mode");
  EXPECT_EQ(kept->getParameterNames()[1], "Yield");
  // Texts and values are parallel to the names: index 0 holds the text "fast", index 1 the number
  // 0.9. The text list still counts 2 although the second parameter is numeric, which keeps the
  // indices aligned.
  ASSERT_EQ(kept->getParameterTexts().getCount(), 2);
  EXPECT_EQ(kept->getParameterTexts()[0], "fast");
  EXPECT_DOUBLE_EQ(kept->getParameterValues()[1], 0.9);
}

TEST_F(BatchCustomTest, TheEngineBuildsItForType63) {
  EngineEntry entry;
  const OperationClassRow* row = findOperationClass(63);
  ASSERT_NE(row, nullptr);
  ASSERT_NE(row->create, nullptr);
  // The row's function hands over ownership of a plain Operation. Only the cast below shows that
  // type 63 leads to this class, the same type number that make() passes directly.
  std::unique_ptr<Operation> op = row->create(kCustomOp, "Op", &fixture.unitProcedure);
  EXPECT_NE(dynamic_cast<BatchCustom*>(op.get()), nullptr);
}

}  // namespace
}  // namespace bw
