/*
 * Tests the path from an operation's run to its stored air emissions: model results become
 * streams, event values return to the records, and messages reach the sequence file and the result
 * rows. Scripted models supply known amounts, so the checks fall on the driver around them. One
 * group runs whole operations through a scripted services object; another steps a model by hand
 * and calls only the driver's handling of non-condensable gas. The rest cover multi-drop
 * operations, the mass balance that bounds an emission by what its unit held, and the choice of a
 * default model.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "database/FieldDataEquipmentFieldType.h"
#include "database/VaporEmissionDefaultsSet.h"
#include "emissions/AirEmission.h"
#include "emissions/EmissionBalance.h"
#include "emissions/EmissionServices.h"
#include "engine/Simulation.h"
#include "entry/EngineEntry.h"
#include "equipment/BatchEquipmentUnit.h"
#include "operations/separation/BatchMultiDropFilter.h"
#include "foundation/EquipmentUnitList.h"
#include "support/BatchUnitFixture.h"
#include "support/ConservationExpectation.h"
#include "support/ContentsTestSupport.h"
#include "support/EmissionFixture.h"
#include "support/MultiDropOperationFixture.h"
#include "support/ProjectDefaults.h"
#include "support/ScriptedEmission.h"
#include "support/ScriptedModelOperation.h"

namespace bw {
namespace {

using test::EmissionFixture;
using test::kSolventID;
using test::ScriptedEmissionModel;
using test::ScriptedModelOperation;

// One batch number serves for the recorded uses, the simulated runs and the models set up by hand,
// so that they all refer to the same use of a unit.
constexpr int kBatch = 1;
constexpr long kMultiDropOp = 178;

// Counts occurrences that do not overlap, since each search resumes behind the last match. The
// part must not be empty, or the search would never advance.
int countOf(const std::string& text, const std::string& part) {
  int n = 0;
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
  return n;
}

// The event of the acceptance numbers: 0.0040091 kmol of solvent and 0.077235 kmol of
// non-condensable gas vented over 600 s.
test::EmissionScript displacementScript() {
  test::EmissionScript script;
  script.uncontrolled = {{kSolventID, 0.0040091}};
  script.nonCondensableMoles = 0.077235;
  return script;
}

// An operation that charges 2 kmol into R-1 over 600 s; R-1 holds 1 kmol of solvent under
// 0.05 kmol of air when it starts.
class AirEmissionDriver : public ::testing::Test {
 protected:
  // Gives both vessels a use by another step's operation and starts it, so they already hold
  // contents when the operation under test begins. The services are hooked into the simulation
  // here, before any test runs it. One record, model 1 on R-1, is in place for every test; tests
  // that need more add to it.
  AirEmissionDriver() {
    fixture.simulation.emissionServices = &services;
    services.script = displacementScript();
    BatchEquipmentUnit* source = fixture.vessel(1104);
    const Contents charge = ScriptedModelOperation::liquid(4.0, source, 0);
    test::addUse(*source, &fixture.otherStepOperation, kBatch, 0, 0, &charge);
    source->startUse(0, kBatch);
    reactor = fixture.vessel(test::kShortTagReactorID);
    const Contents held = EmissionFixture::liquid(1.0, 0.0, 300.0, 0.0, 0.05);
    test::addUse(*reactor, &fixture.otherStepOperation, kBatch, 0, 0, &held);
    reactor->startUse(0, kBatch);
    op.duration = 600.0;
    op.useUnit(1104, kBatch);
    op.useUnit(test::kShortTagReactorID, kBatch);
    op.moves = {{source, reactor, 2.0}};
    AirEmissionRecord record;
    record.chosenUnitId = test::kShortTagReactorID;
    record.airEmissionModelID = 1;
    op.addAirEmission(record);
  }

  // The declaration order matters: the operation is built from the fixture's unit procedure, so
  // the fixture has to exist first.
  EmissionFixture fixture;
  test::ScriptedEmissionServices services;
  ScriptedModelOperation op{61, "Charge", &fixture.unitProcedure};
  BatchEquipmentUnit* reactor = nullptr;
};

// Follows a single event through everything a run leaves behind. The second record names a unit
// the operation does not use, which shows that one unusable record neither fails the run nor
// hinders the other.
TEST_F(AirEmissionDriver, StoringAModelRunVentsItsUnitsIntoResultStreamsRecordsAndMessages) {
  AirEmissionRecord elsewhere;
  elsewhere.chosenUnitId = 999;  // not one of the operation's units: skipped
  elsewhere.airEmissionModelID = 3;
  op.addAirEmission(elsewhere);
  ASSERT_EQ(op.simulate(kBatch), 0);
  EXPECT_EQ(services.runs, 1);

  // Only one heading appears, although the operation has two records: the skipped one leaves no
  // trace in the diagnostics.
  EXPECT_EQ(fixture.diagnosticsText(), std::string(73, '-') + "\r\n1.2. Charge\r\n"
                                       "\tEquipment Unit:        R-1\tAir Emission Model: 1978 CTG Displacement\r\n");

  // One uncontrolled stream: the solvent with the non-condensable gas of R-1's vapour (air,
  // 21 % oxygen), over the event's 600 s.
  ASSERT_EQ(fixture.step.airEmissionStreams.size(), 1u);
  const Stream& stream = *fixture.step.airEmissionStreams[0];
  EXPECT_EQ(stream.getStreamType(), "Uncontrolled Air-Emission");
  EXPECT_EQ(stream.getAirEmissionControl(), "Uncontrolled Emission");
  EXPECT_EQ(stream.getAirEmissionModelName(), "1978 CTG Displacement");
  EXPECT_EQ(stream.getDiagramLabel(), "1.2. Charge-" + std::to_string(stream.getStreamID()));
  EXPECT_EQ(stream.getOperation(), &op);
  EXPECT_EQ(stream.getBatchNumber(), kBatch);
  EXPECT_EQ(stream.getFromUnit(), reactor);
  // The gas splits 79 to 21: 0.77235 / 10 x 0.79 = 0.061016 kmol of nitrogen and 0.077235 x 0.21 =
  // 0.016219 kmol of oxygen. With the solvent that makes 0.0812441 kmol, and over 600 s a flow of
  // 1.3541e-4 kmol/s.
  EXPECT_NEAR(stream.getComponentMoles(PureComponent(kSolventID)), 0.0040091, 1e-10);
  EXPECT_NEAR(stream.getComponentMoles(PureComponent(test::kNitrogenID)), 0.061016, 1e-6);
  EXPECT_NEAR(stream.getComponentMoles(PureComponent(test::kOxygenID)), 0.016219, 1e-6);
  EXPECT_NEAR(stream.getMoleFlowRate(), 1.3541e-4, 1e-8);
  EXPECT_NEAR(stream.getTotalMoles(), 0.0040091 + 0.077235, 1e-9);

  // The record carries the event values back; the other one is untouched.
  const Array<AirEmissionRecord> records = op.getAirEmissions();
  // The records are read back from the operation after the run, because the driver writes to the
  // operation's own and not to the local variables passed to addAirEmission. The free space is 2.0
  // - 0.375 = 1.625 m3, taken with the charge already in the vessel.
  EXPECT_EQ(records[0].modelName, "1978 CTG Displacement");
  EXPECT_DOUBLE_EQ(records[0].systemTemperature, reactor->getLastContentsAtEnd()->getTemperature());
  EXPECT_NEAR(records[0].volumeFreeSpace, 2.0 - 3.0 / 8.0, 1e-9);  // 1 + 2 kmol of liquid at 8 kmol/m3
  EXPECT_EQ(records[1].modelName, "");

  // The driver's messages go to the sequence file and the operation's message rows.
  const std::string note = "Note: Air emissions of R-1 by 1978 CTG Displacement.";
  EXPECT_EQ(countOf(fixture.sequenceText(), "\t\t\t  " + note + "\r\n"), 1) << fixture.sequenceText();
  ASSERT_TRUE(op.writeMessageRows());
  EXPECT_EQ(fixture.resultText("SELECT Remarks FROM OperationDetails WHERE MessageID = 10000568"), note);
}

// The script now gives a controlled amount as well, 0.001 kmol against 0.0040091 kmol
// uncontrolled. The streams are stored in flow order, into the condenser first and out of it
// second, and the checks below rely on that order.
TEST_F(AirEmissionDriver, BehindTheDefaultCondenserTheEventHasAStreamIntoItAndOneOutOfIt) {
  fixture.runSql(fixture.projectPath(), EmissionFixture::switchSql(212, "Yes"));
  test::FreshDefaults fresh;
  services.script.controlled = {{kSolventID, 0.001}};
  ASSERT_EQ(op.simulate(kBatch), 0);
  // The streams outlive the models: the condenser they name is the plant's unit.
  ASSERT_EQ(fixture.step.airEmissionStreams.size(), 2u);
  const Stream& into = *fixture.step.airEmissionStreams[0];
  const Stream& out = *fixture.step.airEmissionStreams[1];
  ASSERT_NE(into.getToUnit(), nullptr);
  EXPECT_EQ(into.getToUnit()->getTag(), "Default Condenser");
  EXPECT_EQ(out.getFromUnit(), into.getToUnit());
  EXPECT_EQ(out.getToUnit(), nullptr);
  // The stream type stays the same on both sides of the condenser; what tells the outlet apart is
  // its control text.
  EXPECT_EQ(out.getAirEmissionControl(), "After Emission Control Device");
  EXPECT_EQ(out.getStreamType(), "Uncontrolled Air-Emission");
  EXPECT_DOUBLE_EQ(out.getTemperature(), 278.15);  // default 213, 5 C
  // Both carry the event's non-condensable gas.
  EXPECT_NEAR(out.getTotalMoles(), 0.001 + 0.077235, 1e-9);
}

// Two switches, two places: with the simulation's option off the services are still called once
// but nothing is produced, while an operation that skips its air emissions never reaches the
// services, so the run count stays at 1.
TEST_F(AirEmissionDriver, NothingIsComputedWithTheOptionOffOrWhenAVentGroupSkipsIt) {
  fixture.simulation.airEmission = 0;
  ASSERT_EQ(op.simulate(kBatch), 0);
  EXPECT_EQ(services.runs, 1);
  EXPECT_EQ(fixture.diagnosticsText(), "");
  EXPECT_TRUE(fixture.step.airEmissionStreams.empty());
  EXPECT_EQ(op.getAirEmissions()[0].modelName, "");

  // A vent group with field 100301 switches the operation's air emissions off.
  fixture.simulation.airEmission = 1;
  // The group belongs to operation 62, not to the 61 of the fixture's operation, so the switch
  // affects only the operation created below.
  fixture.runSql(fixture.stepPath(test::OperationFixture::kStepId),
                 "INSERT INTO TblGroupData (GroupID, OperationID, GroupTypeID, GroupIndex, SequenceNumber) VALUES "
                 "(90, 62, 200026, 300001, 1);"
                 "INSERT INTO TblFieldData (GroupID, SubGroupIndex, FieldTypeID, DoubleValue, LongValue, UOM, "
                 "StringValue) VALUES (90, 1, 100094, NULL, 1201, NULL, NULL), (90, 1, 100301, NULL, NULL, NULL, 'Yes');");
  ScriptedModelOperation quiet(62, "Charge", &fixture.unitProcedure);
  // The skip flag comes from the database, so the common data must be read before it is checked
  // and before the run.
  quiet.readCommonData();
  ASSERT_TRUE(quiet.skipsAirEmissions());
  quiet.setDataValid(true);
  quiet.useUnit(test::kShortTagReactorID, kBatch);
  AirEmissionRecord record;
  record.chosenUnitId = test::kShortTagReactorID;
  quiet.addAirEmission(record);
  ASSERT_EQ(quiet.simulate(kBatch), 0);
  EXPECT_EQ(services.runs, 1);
  EXPECT_TRUE(fixture.step.airEmissionStreams.empty());
}

// Both negative streams differ only in their control text. Neither is stored, yet the sequence
// file gets a single warning, for the uncontrolled one.
TEST_F(AirEmissionDriver, AStreamOfNegativeAmountIsDroppedAndAnUncontrolledOneReported) {
  for (const char* control : {"Uncontrolled Emission", "After Emission Control Device"}) {
    Stream negative(EmissionFixture::liquid(1.0, 0.0, 300.0, 0.0));
    negative.setStartTime(0.0);
    negative.setEndTime(600.0);
    // Over its 600 s this rate makes -0.06 kmol, while the contents the stream was built from are
    // positive: the sign comes from the flow.
    negative.setMoleFlowRate(-1e-4);
    negative.setAirEmissionModelName("Scripted event");
    negative.setAirEmissionControl(control);
    negative.setFromUnits(EquipmentUnitList(reactor));
    services.script.streams.push_back(negative);
  }
  ASSERT_EQ(op.simulate(kBatch), 0);
  EXPECT_EQ(fixture.step.airEmissionStreams.size(), 1u);  // the event's own stream
  const std::string sequence = fixture.sequenceText();
  EXPECT_EQ(countOf(sequence, "Warning: Air-emission stream 1.2. Charge-"), 1) << sequence;
  EXPECT_EQ(countOf(sequence, " from R-1 (Scripted event, Uncontrolled Emission) has a negative amount and was "
                              "not stored.\r\n"),
            1)
      << sequence;
  // Reported before the model's own messages.
  EXPECT_LT(sequence.find("has a negative amount"), sequence.find("Air emissions of R-1"));
}

// A model that leaves out the cap emits 5 kmol of solvent from R-1, which held 1 kmol of it
// and received only the non-volatile partner: 4 kmol (400 kg) come from nowhere. The run
// names the unit and the component in error 10000900, counts it, and the observer hears it.
TEST_F(AirEmissionDriver, AnEmissionBeyondWhatTheUnitCouldGiveOffIsAnError) {
  services.script.uncontrolled = {{kSolventID, 5.0}};
  services.script.uncapped = true;
  // Has to exist before the run, since it collects the faults reported while it is in scope.
  test::ExpectConservationFault expected;
  ASSERT_EQ(op.simulate(kBatch), 0);
  ASSERT_EQ(expected.faults().size(), 1u);
  const ConservationFault& fault = expected.faults()[0];
  EXPECT_EQ(fault.unit, reactor);
  EXPECT_EQ(fault.component, "Test Solvent");
  // The difference is what the unit could give less what was emitted: 1 - 5 = -4 kmol, at 100
  // kg/kmol -400 kg.
  EXPECT_NEAR(fault.difference, -4.0 * 100.0, 1e-6);
  const std::string sequence = fixture.sequenceText();
  EXPECT_EQ(countOf(sequence, "does not conserve mass in R-1: Test Solvent differs by -400 kg"), 1) << sequence;
  EXPECT_EQ(fixture.step.messageCount(StepMessageCounter::Error), 1);
}

// Up to what R-1 could give off nothing counts, in either emission; beyond it each emission
// counts against the same bound (a trace of 1e-9 kmol is none).
TEST_F(AirEmissionDriver, TheBalanceBoundsBothEmissionsByWhatTheUnitCouldGiveOff) {
  // The run records the operation's use of R-1, from which the models set up by hand below take
  // their bound. It also shows that the fixture's ordinary event raises no error.
  ASSERT_EQ(op.simulate(kBatch), 0);
  EXPECT_EQ(fixture.step.messageCount(StepMessageCounter::Error), 0);
  struct Case {
    double uncontrolled, controlled;
    size_t faults;
  };
  // The bound is 1 kmol. The first case emits 1.0 both ways and passes, so the two emissions are
  // not added together. The second exceeds the bound by 5e-10 kmol, less than the 1e-9 trace. The
  // last two exceed it by 0.5 kmol in one emission each, which gives one fault.
  for (const Case& c : {Case{1.0, 1.0, 0}, Case{1.0 + 5e-10, 0.5, 0}, Case{1.5, 0.5, 1}, Case{0.5, 1.5, 1}}) {
    SCOPED_TRACE(std::to_string(c.uncontrolled) + " " + std::to_string(c.controlled));
    test::EmissionScript script;
    script.uncontrolled = {{kSolventID, c.uncontrolled}};
    script.controlled = {{kSolventID, c.controlled}};
    script.uncapped = true;
    ScriptedEmissionModel model(script);
    AirEmissionRecord record;
    record.chosenUnitId = test::kShortTagReactorID;
    record.airEmissionModelID = 1;
    // The order follows a run: set up, calculate, limit. With the script uncapped, the limiting
    // step leaves the excess in place for findEmissionExcess to detect.
    model.setUp(&op, reactor, record, kBatch);
    model.calculate(&op);
    model.applyMassBalanceLimit();
    EXPECT_EQ(findEmissionExcess(model).size(), c.faults);
  }
}

// Runs a scripted model step by step and hands its streams to the driver's
// addNonCondensablesToStreams alone, so the gas it adds can be seen apart from the storing of
// streams and messages.
class NonCondensables : public ::testing::Test {
 protected:
  // R-101 holds 1 kmol of solvent under `vapor` when the 600 s event starts.
  void event(int code, const Contents& vapor, const test::EmissionScript& script, AirEmissionRecord r = {}) {
    // Start and end share the same contents and differ only in time, so the event has a duration
    // of 600 s but moves no material.
    Contents start = EmissionFixture::liquid(1.0, 0.0, 300.0, 0.0);
    start += vapor;
    Contents end = start;
    end.setTime(600.0);
    EmissionFixture::recordUse(*r101, &op, kBatch, start, end);
    r.chosenUnitId = 101;
    r.airEmissionModelID = code;
    model = std::make_unique<ScriptedEmissionModel>(script);
    model->setUp(&op, r101, r, kBatch);
    model->calculate(&op);
    model->applyMassBalanceLimit();
    // The streams are taken after the limit has been applied, and the driver then changes this
    // array in place; the tests read the result from it. A further call to event replaces both the
    // model and the streams.
    streams = model->getEmissionStreams();
    driver.addNonCondensablesToStreams(model.get(), streams);
  }
  static Contents gas(long id, double kmol) { return test::makeContents({{VAPOR, id, kmol}}, 300.0); }

  EmissionFixture fixture;
  ScriptedModelOperation op{61, "Charge", &fixture.unitProcedure};
  BatchEquipmentUnit* r101 = fixture.vessel(101);
  AirEmission driver;
  std::unique_ptr<ScriptedEmissionModel> model;
  Array<Stream> streams;
};

// The code in the record decides what the vented gas is made of, while its amount stays at the
// scripted 0.077235 kmol. The first event is model 1 under air, and the table covers methods that
// do not simply vent the vapour's own gas.
TEST_F(NonCondensables, TheVentedGasJoinsTheStreamsOfTheModelAsTheMethodMakesItUp) {
  const Contents air = EmissionFixture::liquid(0.0, 0.0, 300.0, 0.0, 0.05);
  event(1, air, displacementScript());
  ASSERT_EQ(streams.getCount(), 1);
  EXPECT_NEAR(streams[0].getComponentMoles(PureComponent(test::kNitrogenID)), 0.061016, 1e-6);
  EXPECT_NEAR(streams[0].getComponentMoles(PureComponent(test::kOxygenID)), 0.016219, 1e-6);
  EXPECT_NEAR(streams[0].getComponentMoles(PureComponent(kSolventID)), 0.0040091, 1e-10);
  EXPECT_NEAR(streams[0].getMoleFlowRate(), (0.0040091 + 0.077235) / 600.0, 1e-12);

  struct Case {
    const char* what;
    int code;
    Contents vapor;
    double nitrogen;  // share of the gas
    double oxygen;
  };
  // In the vacuum case the mean of leaked air and vessel nitrogen gives 0.895 x 0.077235 =
  // 0.069125 kmol of nitrogen and 0.105 x 0.077235 = 0.008110 kmol of oxygen. The zeros of the
  // last case mean that the driver adds no gas at all.
  const Case cases[] = {
      // Vacuum: air leaks in, and the vessel's nitrogen leaves besides: (0.79 + 1) / 2.
      {"vacuum over nitrogen", 6, gas(test::kNitrogenID, 0.05), 0.895, 0.105},
      // A gas sweep vents its sweep gas (default 58, nitrogen), whatever the vapour.
      {"a sweep", 3, air, 1.0, 0.0},
      {"evolved gas holds its own gas", 5, air, 0.0, 0.0},
  };
  for (const Case& c : cases) {
    AirEmissionRecord r;
    // Set for every case, so a given sweep flow alone does not turn the gas into sweep gas: the
    // vacuum event still contains oxygen.
    r.sweepGasFlowRate = 1e-3;
    event(c.code, c.vapor, displacementScript(), r);
    EXPECT_NEAR(streams[0].getComponentMoles(PureComponent(test::kNitrogenID)), 0.077235 * c.nitrogen, 1e-7)
        << c.what;
    EXPECT_NEAR(streams[0].getComponentMoles(PureComponent(test::kOxygenID)), 0.077235 * c.oxygen, 1e-7) << c.what;
  }
}

// The first half switches the gas off through default 274, leaving only the solvent in the stream.
// The second switches it on again, so that the missing duration is the only reason left for adding
// none.
TEST_F(NonCondensables, NoneWithoutTimeOrWhenTheDefaultSaysNo) {
  const Contents air = EmissionFixture::liquid(0.0, 0.0, 300.0, 0.0, 0.05);
  fixture.runSql(fixture.projectPath(), EmissionFixture::switchSql(274, "No"));
  {
    // The inner scope ends this object before the switch is changed back; a second one is made
    // after the new value has been written.
    test::FreshDefaults fresh;
    event(1, air, displacementScript());
    EXPECT_NEAR(streams[0].getTotalMoles(), 0.0040091, 1e-12);
  }
  fixture.runSql(fixture.projectPath(), EmissionFixture::switchSql(274, "Yes"));
  test::FreshDefaults fresh;
  Contents start = EmissionFixture::liquid(1.0, 0.0, 300.0, 600.0, 0.05);
  EmissionFixture::recordUse(*r101, &op, kBatch, start, start);  // an event without time
  AirEmissionRecord r;
  r.chosenUnitId = 101;
  r.airEmissionModelID = 1;
  ScriptedEmissionModel instant(displacementScript());
  instant.setUp(&op, r101, r, kBatch);
  instant.calculate(&op);
  // This stream lasts 600 s itself and carries the model's name, so it is the model's event, not
  // the stream, that has no duration.
  Stream other(air);
  other.setStartTime(600.0);
  other.setEndTime(1200.0);
  other.setAirEmissionModelName("1978 CTG Displacement");
  Array<Stream> list;
  list.add(other);
  driver.addNonCondensablesToStreams(&instant, list);
  EXPECT_EQ(list[0].getTotalMoles(), 0.0);
}

// One drop gives 0.01 kmol/s x 100 s = 1 kmol. Six drops give 6 kmol, now spread over the whole
// 1000 s, an average of 0.006 kmol/s. The drop's own start and end times are replaced by those of
// the operation.
TEST(AirEmissionDrops, AMultiDropEventRunsOverTheOperationAtOneDropsRateTimesTheDrops) {
  test::BatchUnitFixture fixture;
  Stream drop(test::BatchUnitFixture::liquid(0.125, 0.0));  // 1 kmol
  drop.setStartTime(100.0);
  drop.setEndTime(200.0);
  drop.setMoleFlowRate(0.01);
  Array<Stream> streams;
  streams.add(drop);
  AirEmission().spreadOverDrops(streams, nullptr, 0.0, 1000.0, 6);
  EXPECT_DOUBLE_EQ(streams[0].getStartTime(), 0.0);
  EXPECT_DOUBLE_EQ(streams[0].getEndTime(), 1000.0);
  EXPECT_NEAR(streams[0].getTotalMoles(), 6.0, 1e-12);
}

// MF-872 takes V-1104's slurry of Test Liquid 18 in three drops. An event's estimate is
// stored once for each drop, so the balance bounds three times the estimate by what the
// separator held over the whole run: 0.3 of that per drop passes, 0.4 (1.2 over the run)
// is an error naming the separator.
TEST(AirEmissionDrops, TheEmissionStoredForEveryDropIsBoundedByWhatTheUnitHeld) {
  // Three drops at 0.3 make 0.9 of the held amount and pass; at 0.4 they make 1.2 and exceed it.
  // Each share gets a fresh fixture, so nothing carries over from the first pass.
  for (double share : {0.3, 0.4}) {
    SCOPED_TRACE(share);
    test::MultiDropOperationFixture fixture;
    const long main = fixture.addMainGroup(kMultiDropOp, test::MultiDropOperationFixture::kFilter,
                                           test::kMultiDropFilterId);
    fixture.addValue(main, 100084, 3.0);
    fixture.addSlurryGroup(kMultiDropOp, 100.0, "Percent");
    fixture.addId(fixture.addGroup(kMultiDropOp, 200009, 300003), 100069, test::kFiltrateReceiverId);
    fixture.addOperation(kMultiDropOp, 78, "Drops");
    auto op = fixture.make<BatchMultiDropFilter>(kMultiDropOp, "Drops", 78);
    fixture.vessel(test::kSlurryVesselId, test::cakeSlurry(100.0, 400.0));
    BatchEquipmentUnit* separator = fixture.vessel(test::kMultiDropFilterId);
    fixture.vessel(test::kFiltrateReceiverId);
    // The operation runs before it has any emission record, so this run only establishes the
    // contents and the number of drops. The emission is calculated separately further down.
    ASSERT_EQ(op->simulate(kBatch), 0);
    ASSERT_EQ(op->getNumberOfDrops(), 3);

    AirEmissionRecord record;
    record.chosenUnitId = test::kMultiDropFilterId;
    record.airEmissionModelID = 1;
    // Set up only to ask how much of the liquid the separator held; it is never calculated.
    // Scaling the script by that amount ties the shares to the bound itself.
    ScriptedEmissionModel probe;
    probe.setUp(op.get(), separator, record, kBatch);
    Array<PureComponent> liquid;
    liquid.add(PureComponent(test::kTestLiquidID));
    const double held = probe.getHeldAmounts(liquid)[0];
    // With nothing held, both shares would script an emission of zero and the test would prove
    // nothing.
    ASSERT_GT(held, 0.0);

    op->addAirEmission(record);
    fixture.simulation.airEmission = 1;
    test::EmissionScript script;
    script.uncontrolled = {{test::kTestLiquidID, share * held}};
    test::ScriptedAirEmission driver(script);
    std::vector<ConservationFault> faults;
    if (share * 3 > 1.0) {
      // Expected only where the total exceeds the bound. The faults are copied out because the
      // collecting object ends with this block.
      test::ExpectConservationFault expected;
      driver.calculate(op.get(), kBatch);
      faults = expected.faults();
    } else {
      driver.calculate(op.get(), kBatch);
    }
    EXPECT_EQ(faults.size(), share * 3 > 1.0 ? 1u : 0u);
    for (const ConservationFault& fault : faults) {
      EXPECT_EQ(fault.unit, separator);
      // At a share of 0.4 the excess is 0.2 of the held amount, converted to kg; the tolerance is
      // relative because the held amount comes from the simulated run.
      const double kg = (share * 3 - 1.0) * held * PureComponent(test::kTestLiquidID).getMolecularWeight();
      EXPECT_NEAR(fault.difference, -kg, 1e-6 * kg);
    }
  }
}

// Gives operation 61 a vent group whose field 100019 holds 104 but which names no emission model,
// so a default has to be found.
const char* const kDefaultModelSql = R"sql(
INSERT INTO TblGroupData (GroupID, OperationID, GroupTypeID, GroupIndex, SequenceNumber) VALUES (95, 61, 200004, 300001, 1);
INSERT INTO TblFieldData (GroupID, SubGroupIndex, FieldTypeID, DoubleValue, LongValue, UOM, StringValue) VALUES
  (95, 1, 100019, NULL, 104, NULL, NULL);
)sql";

// Checks first that a simulation obtained from the entry uses the shared services instance, then
// that a vent without a model gets a default record whose message names the method chosen.
TEST(EmissionServicesTest, TheEntryHandsTheServicesToItsRunsAndDefaultRecordsNameTheirMethod) {
  EngineEntry entry;
  EXPECT_EQ(entry.getSimulationObject(5)->getEmissionServices(), &EmissionServices::instance());
  EXPECT_EQ(EmissionServices::instance().createEmissionControlPath(nullptr, 5, 1, 101), nullptr);

  EmissionFixture fixture;
  fixture.runSql(fixture.stepPath(test::OperationFixture::kStepId), kDefaultModelSql);
  // The default is looked up by operation type and equipment field: type 4 with field 100019 leads
  // to model 3. The operation below is therefore given type 4, and its vent group uses the same
  // field.
  fixture.runSql(fixture.projectPath(),
                 "INSERT INTO [PREFER-VaporEmissionModel] (OperationTypeID, EquipmentFieldTypeID, SequenceNumber, "
                 "AirEmissionModelID) VALUES (4, 100019, 1, 3);");
  fixture.simulation.emissionServices = &EmissionServices::instance();
  ScriptedModelOperation op(61, "Charge", &fixture.unitProcedure);
  op.setOperationTypeId(4);
  op.readCommonData();
  op.addDefaultAirEmissionRecords();
  // Both calls stand ahead of the ASSERT, which would leave the test on failure and skip them.
  CVaporEmissionDefaultsSet::Destroy();
  CFieldDataEquipmentFieldType::Destroy();
  ASSERT_EQ(op.getAirEmissions().getCount(), 1);
  EXPECT_EQ(op.getAirEmissions()[0].pendingMessageText,
            "Note: No air-emission model was given for this vent; the default model 1978 CTG Gas Sweep for Filled "
            "Tanks is used.");
}

}  // namespace
}  // namespace bw
