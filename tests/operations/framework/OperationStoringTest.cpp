#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "foundation/Contents.h"
#include "foundation/EquipmentUnitList.h"
#include "foundation/Stream.h"
#include "foundation/TextHelpers.h"
#include "support/BatchUnitFixture.h"
#include "support/ConservationExpectation.h"
#include "support/HostDoubles.h"
#include "support/RecordingStatus.h"
#include "support/ScriptedModelOperation.h"
#include "support/SimulateFixture.h"

namespace bw {
namespace {

using test::ScriptedMove;
using test::ScriptedModelOperation;
using test::SimulateFixture;

constexpr double kPerM3 = 8.0;  // kmol of the test liquid per m3

// The uses of the unit by the operation in the batch.
int usesOf(const BatchEquipmentUnit* unit, const IOperation* op, int batch) {
  int n = 0;
  for (int j = 0; j < unit->getContentsTableCount(); ++j) {
    const ContentsHistoryEntry* e = unit->getContentsTableEntry(j);
    if (e->getOperation() == op && e->getBatchNumber() == batch) ++n;
  }
  return n;
}

class OperationStoring : public ::testing::Test {
 protected:
  // The vessel holds `kmol` of liquid from time 0, and its next use is open for the batch.
  BatchEquipmentUnit* vessel(long id, double kmol, int batch = 1) {
    BatchEquipmentUnit* unit = fixture.addVessel(id);
    if (kmol > 0) {
      const Contents held = ScriptedModelOperation::liquid(kmol, unit, 0);
      test::addUse(*unit, &fixture.otherStepOperation, batch, 0, 0, &held);
    }
    unit->startUse(0, batch);
    return unit;
  }
  static double liquidKmol(const Contents* c) { return c ? c->getPhaseMoles(LIQUID1) : 0.0; }
  int countText(const std::string& text) const {
    const std::string seq = fixture.sequenceText();
    int n = 0;
    for (auto at = seq.find(text); at != std::string::npos; at = seq.find(text, at + 1)) ++n;
    return n;
  }

  SimulateFixture fixture;
  test::MessageCapture shown;
};

TEST_F(OperationStoring, AMoveIsOneStreamAndTheVesselsBalance) {
  BatchEquipmentUnit* source = vessel(1104, 4.0);
  BatchEquipmentUnit* receiver = vessel(1101, 0.0);
  ScriptedModelOperation op(61, "Charge", &fixture.unitProcedure);
  op.useUnit(1104, 1);
  op.useUnit(1101, 1);
  op.moves = {{source, receiver, 2.5}};

  ASSERT_EQ(op.simulate(1), 0);
  EXPECT_EQ(fixture.sequenceText(), "\t\t\tSimulating Operation: 1.2. Charge with model Scripted...done\r\n");
  EXPECT_DOUBLE_EQ(op.getEndTime(), 3600);

  ASSERT_EQ(fixture.step.getStreamCount(), 1);
  Stream* stream = fixture.step.getStream(0);
  ASSERT_EQ(op.getStreams().getCount(), 1);
  EXPECT_EQ(op.getStreams()[0], stream);
  EXPECT_NEAR(stream->getTotalMoles(), 2.5, 1e-9);
  EXPECT_EQ(stream->getBatchNumber(), 1);
  EXPECT_EQ(stream->getOperation(), &op);
  EXPECT_EQ(stream->getDiagramLabel(), "1.2. Charge-" + std::to_string(stream->getStreamID()));

  // Each vessel holds one use of the operation, ending with the moved material.
  for (const BatchEquipmentUnit* unit : {source, receiver}) EXPECT_EQ(usesOf(unit, &op, 1), 1);
  const Contents* sourceEnd = source->getLastContentsAtEnd();
  const Contents* receiverEnd = receiver->getLastContentsAtEnd();
  EXPECT_NEAR(liquidKmol(sourceEnd), 1.5, 1e-9);
  EXPECT_NEAR(liquidKmol(receiverEnd), 2.5, 1e-9);
  EXPECT_NEAR(liquidKmol(sourceEnd) + liquidKmol(receiverEnd), 4.0, 1e-9);  // nothing made or lost
  EXPECT_DOUBLE_EQ(receiverEnd->getTime(), 3600);
  EXPECT_EQ(receiverEnd->getVentStatus(), 1);  // the default pressure flag is set
}

// Invalid data end the line with an error that names the operation: the run counts it.
TEST_F(OperationStoring, InvalidDataEndTheLineWithAnError) {
  ScriptedModelOperation op(61, "Charge", &fixture.unitProcedure);
  op.setDataValid(false);
  test::MessageCapture shown;
  EXPECT_EQ(op.simulate(1), 0);
  const std::string error =
      "Error: Operation 1.2. Charge has invalid data (a parameter it needs is missing) and is not simulated.";
  EXPECT_EQ(fixture.sequenceText(), "\t\t\tSimulating Operation: 1.2. Charge...invalid data\r\n\t\t\t  " + error + "\r\n");
  EXPECT_EQ(shown.count(error), 1);
  EXPECT_EQ(op.modelRuns, 0);
  EXPECT_EQ(op.getSimulatedBatches().getCount(), 0);
}

TEST_F(OperationStoring, TheModelsMessagesFollowTheOperationLine) {
  ScriptedModelOperation op(64, "Charge", &fixture.unitProcedure);
  op.adjust = [](Model& model) {
    model.getMessages()->add("Warning: first");
    model.getMessageCodes()->add(10000345);
    model.getMessages()->add("Note: second");
    model.getMessageCodes()->add(10000621);
  };
  ASSERT_EQ(op.simulate(1), 0);
  EXPECT_EQ(fixture.sequenceText(),
            "\t\t\tSimulating Operation: 1.2. Charge with model Scripted...done\r\n"
            "\t\t\t  Warning: first\r\n\t\t\t  Note: second\r\n");
  EXPECT_EQ(op.getMessageIDs().getCount(), 2);
}

TEST_F(OperationStoring, ATimeOffsetLengthensTheOperationOnce) {
  BatchEquipmentUnit* source = vessel(1104, 4.0);
  BatchEquipmentUnit* receiver = vessel(1101, 0.0);
  BatchEquipmentUnit* idle = vessel(1102, 1.0);
  ScriptedModelOperation op(63, "Charge", &fixture.unitProcedure);  // 10 min offset
  op.useUnit(1104, 1);
  op.useUnit(1101, 1);
  op.useUnit(1102, 1);  // chosen for the batch, but the model leaves it alone
  op.moves = {{source, receiver, 1.0}};
  ASSERT_EQ(op.simulate(1), 0);

  EXPECT_DOUBLE_EQ(op.getEndTime(), 4200);
  for (const BatchEquipmentUnit* unit : {source, receiver, idle}) {
    EXPECT_EQ(usesOf(unit, &op, 1), 1);
    EXPECT_DOUBLE_EQ(unit->getLastContentsAtEnd()->getTime(), 4200);
  }
  // The idle vessel holds what it held, from start to end.
  EXPECT_NEAR(liquidKmol(idle->getLastContentsAtStart()), 1.0, 1e-12);
  EXPECT_NEAR(liquidKmol(idle->getLastContentsAtEnd()), 1.0, 1e-12);
  EXPECT_NE(idle->getLastContentsAtEnd()->getContentsID(), idle->getLastContentsAtStart()->getContentsID());
}

TEST_F(OperationStoring, ATransferReportedTwiceIsOneStreamOfTheStep) {
  BatchEquipmentUnit* source = vessel(1104, 4.0);
  BatchEquipmentUnit* receiver = vessel(1101, 0.0);
  ScriptedModelOperation sender(61, "Transfer out", &fixture.unitProcedure);
  ScriptedModelOperation taker(64, "Transfer in", &fixture.unitProcedure);
  for (ScriptedModelOperation* op : {&sender, &taker}) {
    op->useUnit(1104, 1);
    op->useUnit(1101, 1);
    op->moves = {{source, receiver, 1.0}};
  }
  ASSERT_EQ(sender.simulate(1), 0);
  receiver->startUse(3600, 1);
  source->startUse(3600, 1);
  ASSERT_EQ(taker.simulate(1), 0);

  EXPECT_EQ(fixture.step.getStreamCount(), 1);
  EXPECT_EQ(sender.getStreams().getCount(), 1);
  EXPECT_EQ(taker.getStreams().getCount(), 0);  // the sender's object stands for both
}

TEST_F(OperationStoring, StreamsAreTypedCheckedAndDroppedWhenEmpty) {
  EquipmentUnit* inventory = fixture.addFacilityUnit(501);
  BatchEquipmentUnit* receiver = vessel(1101, 0.0);
  ScriptedModelOperation op(61, "Charge", &fixture.unitProcedure);
  op.useUnit(1101, 1);
  const auto stream = [&](EquipmentUnit* from, double kmol) {
    Stream s(ScriptedModelOperation::liquid(kmol, receiver, 0));
    s.setStartTime(0);
    s.setEndTime(3600);
    s.setMoleFlowRate(kmol / 3600);
    s.setFromUnits(EquipmentUnitList(from));
    s.setToUnits(EquipmentUnitList(receiver));
    return s;
  };
  op.adjust = [&](Model& model) {
    Array<Stream>& streams = *model.getStreams();
    streams.add(stream(inventory, 1.0));  // 0: from an inventory location, untyped
    streams.add(stream(nullptr, 1.0));    // 1: from nowhere, typed already
    streams[1].setStreamType("Recycle");
    streams.add(stream(inventory, 1.0));  // 2: a flow far beyond any vessel
    streams[2].setMassFlowRate(1e9);
    streams.add(stream(inventory, 1.0));  // 3: a time that is no number
    streams[3].setEndTime(std::nan(""));
    streams.add(stream(inventory, 1.0));  // 4: an infinite flow over no time
    streams[4].setMoleFlowRate(std::numeric_limits<double>::infinity());
    streams[4].setEndTime(0);
    streams.add(stream(inventory, 1e-9));  // 5: no material
    streams[5].setDescription("");
  };
  {
    // V-1101 records none of what the streams bring it, some of which is no number.
    test::ExpectConservationFault unbalanced;
    ASSERT_EQ(op.simulate(1), 0);
  }

  // Invalid values are reported and the streams kept; only the empty stream is dropped.
  ASSERT_EQ(fixture.step.getStreamCount(), 5);
  EXPECT_EQ(fixture.step.getStream(0)->getStreamType(), "Input");
  EXPECT_EQ(fixture.step.getStream(1)->getStreamType(), "Recycle");
  EXPECT_EQ(fixture.step.getStream(2)->getMassFlowRate(), 1e9);
  EXPECT_TRUE(std::isnan(fixture.step.getStream(3)->getEndTime()));
  EXPECT_TRUE(std::isinf(fixture.step.getStream(4)->getMoleFlowRate()));
  EXPECT_EQ(countText("The stream results for Operation 1.2. Charge are in error. Please check the Notepad result "
                      "files for details.\r\n"),
            3);
  const Array<long> codes = op.getMessageIDs();
  const Array<std::string> texts = op.getMessageTexts();
  // Each line in the run history is an error of the operation that names the value.
  EXPECT_EQ(std::count(codes.begin(), codes.end(), 10001265L), 3);
  for (const char* value : {"results are in error: the mass flow rate, 1e+09 kg/s,",
                            "results are in error: the end time, no number,"}) {
    bool named = false;
    for (const std::string& text : texts) named = named || text.find(value) != std::string::npos;
    EXPECT_TRUE(named) << value;
  }
  const int dropped = codes.find(10000345);
  ASSERT_GE(dropped, 0);
  EXPECT_EQ(std::count(codes.begin(), codes.end(), 10000345L), 1);
  EXPECT_NE(texts[dropped].find(" ( )"), std::string::npos);  // an empty description shows as a blank
  // The balance names V-1101 and never prints a difference that is no number as "nan".
  EXPECT_TRUE(codes.contains(10000900));
  for (const std::string& text : texts) EXPECT_EQ(text.find("nan"), std::string::npos) << text;
}

TEST_F(OperationStoring, AVentWithoutDestinationGoesToThePathsFinalDevice) {
  EquipmentUnit* condenser = fixture.addFacilityUnit(701);
  BatchEquipmentUnit* vented = vessel(1101, 1.0);
  BatchEquipmentUnit* other = vessel(1104, 1.0);
  ScriptedModelOperation op(61, "Charge", &fixture.unitProcedure);
  op.useUnit(1101, 1);
  auto path = std::make_unique<test::FakeEmissionControlPath>(1101);
  path->positions = {{951, false}, {701, false}};
  path->kinds = {{1, 8}};
  op.addEmissionPath(std::move(path));
  const auto vent = [&](EquipmentUnit* from, EquipmentUnit* to) {
    Stream s(ScriptedModelOperation::liquid(0.5, vented, 0));
    s.setStartTime(0);
    s.setEndTime(3600);
    s.setMoleFlowRate(0.5 / 3600);
    s.setStreamCategoryID(-5);
    s.setFromUnits(EquipmentUnitList(from));
    if (to) s.setToUnits(EquipmentUnitList(to));
    return s;
  };
  op.adjust = [&](Model& model) {
    model.getStreams()->add(vent(vented, nullptr));  // goes to the condenser
    model.getStreams()->add(vent(vented, other));    // keeps its destination
    model.getStreams()->add(vent(other, nullptr));   // another unit's vent: not this path's
  };
  ASSERT_EQ(op.simulate(1), 0);
  ASSERT_EQ(fixture.step.getStreamCount(), 3);
  EXPECT_EQ(fixture.step.getStream(0)->getToUnit(), condenser);
  EXPECT_EQ(fixture.step.getStream(1)->getToUnit(), other);
  EXPECT_EQ(fixture.step.getStream(2)->getToUnit(), nullptr);
}

TEST_F(OperationStoring, TheScaleInvariantNoteBelongsToScaleUpRunsOnly) {
  fixture.runSql(fixture.stepPath(SimulateFixture::kStepId),
                 "INSERT INTO ScaleInvariantOperation (StepID, OperationID) VALUES (7, 61);");
  for (int runType : {0, 2}) {
    SCOPED_TRACE(runType);
    fixture.simulation.runType = runType;
    ScriptedModelOperation op(61, "Charge", &fixture.unitProcedure);
    ASSERT_EQ(op.simulate(1), 0);
    const Array<long> codes = op.getMessageIDs();
    EXPECT_EQ(codes.getCount(), runType == 2 ? 1 : 0);
    if (codes.getCount() == 1) {
      EXPECT_EQ(codes[0], 10000621);
    }
  }
}

TEST_F(OperationStoring, ResultRowsAndServicesComeFromTheModel) {
  BatchEquipmentUnit* receiver = vessel(1101, 0.0);
  ScriptedModelOperation op(61, "Charge", &fixture.unitProcedure);
  op.useUnit(1101, 1);
  op.adjust = [&](Model& model) {
    model.addResultRow("Charge Time", "Calculated", 1e35, "min");
    model.addResultRow("Fill Level", "Defined", 42.0, "");
    EquipmentServiceSpec blanket;
    blanket.setEquipmentUnit(receiver);
    model.getEquipmentServices()->add(blanket);
  };
  ASSERT_EQ(op.simulate(3), 0);
  ASSERT_EQ(fixture.step.services.size(), 1u);
  const EquipmentServiceSpec& service = *fixture.step.services[0];
  EXPECT_EQ(service.getBatchNumber(), 3);
  EXPECT_EQ(service.getOperationId(), 61);
  EXPECT_EQ(service.getOperationName(), "1.2. Charge");
  EXPECT_EQ(service.getUnitProcedureName(), "UP-1");

  ASSERT_TRUE(op.writeOperationDetails());
  EXPECT_EQ(fixture.resultText("SELECT group_concat(Result || '|' || Type || '|' || ifnull(Value, 'null') || '|' || "
                               "ifnull(UOM, 'null'), ', ') FROM (SELECT * FROM OperationDetails ORDER BY "
                               "OperationDetailID)"),
            "Charge Time|Calculated|null|min, Fill Level|Defined|42.0|null");
}

// Volume checks over (before, after) states of the vessel, in m3 of liquid.
struct VolumeCase {
  const char* name;
  long vessel;
  double before, after;
  bool overflowOn;
  std::vector<long> expected;
};

TEST_F(OperationStoring, VesselVolumeChecks) {
  const VolumeCase cases[] = {
      {"within 0.1 % of the capacity", 1101, 1.0005, 1.0005, true, {}},
      {"0.2 % over the capacity", 1101, 1.002, 1.002, true, {10000605, 10000603}},
      {"over the fill volume only", 1102, 0.81, 0.5, true, {10000606}},
      // Only the fill-factor checks follow the option: over the capacity is always told.
      {"checks switched off", 1101, 1.5, 1.5, false, {10000605, 10000603}},
      {"checks switched off, over the fill volume only", 1102, 0.81, 0.5, false, {}},
      {"a vessel of no capacity", 1103, 0.1, 0.0, true, {10000605}},
      // A column (1 m3, void fraction 0.36) holds its packing: only its volume bounds it.
      {"a column over its volume", 1105, 1.002, 1.002, true, {10000605, 10000603}},
      {"a column past its voids, within its volume", 1105, 0.9, 1.0, true, {}},
  };
  for (const VolumeCase& c : cases) {
    SCOPED_TRACE(c.name);
    fixture.simulation.overFlow = c.overflowOn ? 1 : 0;
    int index = 0;
    if (!fixture.facility.findEquipmentUnit(c.vessel, index)) fixture.addVessel(c.vessel);
    ScriptedModelOperation op(64, "Charge", &fixture.unitProcedure);
    EquipmentUnit* unit = op.useUnit(c.vessel, 1);
    Array<Contents> states;
    states.add(ScriptedModelOperation::liquid(c.before * kPerM3, unit, 0));
    states.add(ScriptedModelOperation::liquid(c.after * kPerM3, unit, 3600));
    op.checkVesselOverflow(states);
    const Array<long> codes = op.getMessageIDs();
    ASSERT_EQ(codes.getCount(), static_cast<int>(c.expected.size()));
    for (int i = 0; i < codes.getCount(); ++i) EXPECT_EQ(codes[i], c.expected[static_cast<size_t>(i)]);
    for (const std::string& text : op.getMessageTexts()) EXPECT_NE(text.find(unit->getTag()), std::string::npos) << text;
    // The capacity warnings tell how much is held in how much room.
    const std::string capacity = c.vessel == 1103 ? "0" : "1";
    for (int i = 0; i < codes.getCount(); ++i)
      if (codes[i] == 10000603 || codes[i] == 10000605) {
        const double held = codes[i] == 10000605 ? c.before : c.after;
        EXPECT_NE(op.getMessageTexts()[i].find(formatGeneral(held, 6) + " m3 of liquid and solid in " + capacity + " m3"),
                  std::string::npos)
            << op.getMessageTexts()[i];
      }
  }
}

TEST_F(OperationStoring, MinimumStirredVolume) {
  BatchEquipmentUnit* unit = fixture.addVessel(1102);  // 0.2 m3
  Array<Contents> states;
  states.add(ScriptedModelOperation::liquid(0.1 * kPerM3, unit, 0));
  states.add(ScriptedModelOperation::liquid(0.3 * kPerM3, unit, 3600));

  ScriptedModelOperation checked(64, "Charge", &fixture.unitProcedure);
  checked.setOperationTypeId(4);  // checks the minimum batch size
  ASSERT_TRUE(checked.getCheckMinimumBatchSize());
  checked.useUnit(1102, 1);
  checked.checkMinimumStirredVolume(states);
  ASSERT_EQ(checked.getMessageIDs().getCount(), 1);
  EXPECT_EQ(checked.getMessageIDs()[0], 10000607);

  ScriptedModelOperation unchecked(64, "Charge", &fixture.unitProcedure);
  unchecked.setOperationTypeId(5);
  unchecked.useUnit(1102, 1);
  unchecked.checkMinimumStirredVolume(states);
  EXPECT_EQ(unchecked.getMessageIDs().getCount(), 0);
}

class SharedGap : public OperationStoring {
 protected:
  // The shared vessel V-1101 holds uses of other batches at the given spans and then, right
  // after them, this operation's use of 1500 s; V-1104, not shared, was free from 500 s.
  bool move(std::vector<std::pair<double, double>> others) {
    fixture.simulation.sharedExclusive.insert(1101);
    BatchEquipmentUnit* shared = fixture.addVessel(1101);
    BatchEquipmentUnit* own = fixture.addVessel(1104);
    for (auto [t0, t1] : others) test::addUse(*shared, &fixture.otherStepOperation, 1, t0, t1);
    const double start = others.back().second;  // right after the last use
    test::addUse(*shared, &op, 2, start, start + 1500);
    test::addUse(*own, &fixture.otherStepOperation, 1, 0, 500);
    test::addUse(*own, &op, 2, start, start + 1500);
    op.useUnit(1101, 2);
    op.useUnit(1104, 2);
    op.setStartTime(start);
    return op.moveIntoSharedEquipmentGap(units());
  }
  Array<EquipmentUnit*> units() const {
    Array<EquipmentUnit*> list;
    for (int i = 0; i < op.getEquipmentUnitCount(); ++i) list.add(op.getEquipmentUnit(i));
    return list;
  }
  ScriptedModelOperation op{61, "Charge", &fixture.unitProcedure};
};

TEST_F(SharedGap, TheFirstGapThatFitsAfterTheOwnUnitsFreeTimeWins) {
  EXPECT_TRUE(move({{0, 1000}, {3000, 4000}}));
  EXPECT_DOUBLE_EQ(op.getStartTime(), 1000);
}

TEST_F(SharedGap, AGapOpenBeforeTheOwnUnitsAreFreeStartsWhenTheyAre) {
  EXPECT_TRUE(move({{0, 400}, {2500, 4000}}));
  EXPECT_DOUBLE_EQ(op.getStartTime(), 500);
}

TEST_F(SharedGap, NoGapLongEnoughKeepsTheStart) {
  EXPECT_FALSE(move({{0, 1000}, {2000, 4000}}));
  EXPECT_DOUBLE_EQ(op.getStartTime(), 4000);
}

// Under "Literal SFC", however the option is written, a gap is entered no earlier than the
// end of the step's previous operation (1200 s): the gap [1000, 3000] s still holds 1500 s
// from there. Any other algorithm takes the gap's start.
class SharedGapUnderAlgorithm : public SharedGap, public ::testing::WithParamInterface<std::pair<const char*, double>> {};

TEST_P(SharedGapUnderAlgorithm, LiteralSfcWaitsForThePreviousOperationWhateverItsCase) {
  test::FakeOperation previous(60);
  previous.endTime = 1200;
  fixture.step.operations.push_back(&previous);
  fixture.step.previousOperations[61] = 60;
  fixture.simulation.algorithmOption = GetParam().first;
  EXPECT_TRUE(move({{0, 1000}, {3000, 4000}}));
  EXPECT_DOUBLE_EQ(op.getStartTime(), GetParam().second);
}

INSTANTIATE_TEST_SUITE_P(Algorithms, SharedGapUnderAlgorithm,
                         ::testing::Values(std::make_pair("Literal SFC", 1200.0), std::make_pair("literal sfc", 1200.0),
                                           std::make_pair("LITERAL SFC", 1200.0), std::make_pair("", 1000.0)));

// The deferral as a run meets it: an operation of 1500 s on the shared vessel V-1101, which
// other batches use at the given spans, and on V-1104, free from 500 s. The first pass
// either defers the batch into a gap, holding no use of it, or stores it after the others
// with one use on each vessel; a deferred batch's second pass runs in the gap. Each case
// runs with a model that reports no states for the vessels and with one that moves
// material between them.
struct DeferralCase {
  const char* name;
  std::vector<std::pair<double, double>> others;
  int batch;
  bool deferred;
  double start;  // s
};

TEST(SharedGapThroughSimulate, ABatchDefersIntoTheFirstGapThatFits) {
  const DeferralCase cases[] = {
      {"a gap after the own vessel is free", {{0, 1000}, {3000, 4000}}, 2, true, 1000},
      {"a gap open before the own vessel is free", {{0, 400}, {2500, 4000}}, 2, true, 500},
      {"no gap long enough", {{0, 1000}, {2000, 4000}}, 2, false, 4000},
      {"batch 1", {{0, 1000}, {3000, 4000}}, 1, false, 4000},
  };
  for (const DeferralCase& c : cases) {
    for (bool moving : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (moving ? ", moving material" : ", no states"));
      SimulateFixture fixture;
      fixture.simulation.sharedExclusive.insert(1101);
      fixture.step.overlapBatches = true;
      BatchEquipmentUnit* shared = fixture.addVessel(1101);
      BatchEquipmentUnit* own = fixture.addVessel(1104);
      for (auto [t0, t1] : c.others) test::addUse(*shared, &fixture.otherStepOperation, 1, t0, t1);
      const Contents held = ScriptedModelOperation::liquid(4.0, own, 0);
      test::addUse(*own, &fixture.otherStepOperation, 1, 0, 500, &held);
      const int sharedEntries = shared->getContentsTableCount();
      const int ownEntries = own->getContentsTableCount();
      test::FakeSfcElement element(c.batch);
      ScriptedModelOperation op(61, "Charge", &fixture.unitProcedure);
      op.setSfcElement(&element);
      op.duration = 1500;
      op.useUnit(1101, 0);
      op.useUnit(1104, 0);
      if (moving) op.moves = {{own, shared, 1.0}};

      ASSERT_EQ(op.simulate(c.batch), 0);
      EXPECT_EQ(element.secondPassRequested, c.deferred);
      EXPECT_EQ(fixture.step.droppedBatches.count(c.batch), c.deferred ? 1u : 0u);
      EXPECT_DOUBLE_EQ(op.getStartTime(), c.start);
      if (c.deferred) {
        // Nothing of the batch stays: no use, no open entry, no end of the run.
        EXPECT_EQ(shared->getContentsTableCount(), sharedEntries);
        EXPECT_EQ(own->getContentsTableCount(), ownEntries);
        EXPECT_EQ(op.getSimulatedBatches().getCount(), 0);
        EXPECT_EQ(fixture.step.getStreamCount(), 0);
        element.inSecondPass = true;
        op.setSecondPass(true);
        ASSERT_EQ(op.simulate(c.batch), 0);
        EXPECT_DOUBLE_EQ(op.getStartTime(), c.start);
      }
      EXPECT_DOUBLE_EQ(op.getEndTime(), c.start + 1500);
      EXPECT_EQ(op.getSimulatedBatches().getCount(), 1);
      for (const BatchEquipmentUnit* unit : {shared, own}) {
        ASSERT_EQ(usesOf(unit, &op, c.batch), 1) << unit->getTag();
        const ContentsHistoryEntry* use = unit->findContentsTableEntry(&op, c.batch);
        EXPECT_DOUBLE_EQ(use->getStartTime(), c.start) << unit->getTag();
        EXPECT_DOUBLE_EQ(use->getEndTime(), c.start + 1500) << unit->getTag();
      }
    }
  }
}

}  // namespace
}  // namespace bw
