// The clean-in-place operation and its model: which washes are read, waste without a
// destination, the run without washes, two washes from one source, a wash heated through an
// exchanger and circulated, hold and drain, the total time and the kept lists.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "foundation/Stream.h"
#include "operations/framework/ChargeSpec.h"
#include "operations/framework/ConservationCheck.h"
#include "operations/framework/TransferSpec.h"
#include "operations/vessel/BatchCleanInPlace.h"
#include "operations/vessel/BatchCleanInPlaceModel.h"
#include "support/CleaningFixture.h"
#include "support/ContentsTestSupport.h"
#include "support/HeatSubModelFixture.h"
#include "support/HostDoubles.h"
#include "support/MaterialTestData.h"
#include "support/UtilityFixture.h"

namespace bw {
namespace {

using test::CleaningFixture;

// Drives the clean-in-place model, and the operation that feeds it, through washes of known size
// and flow, so that every expected time and amount can be worked out by hand. Most tests pass wash
// and destination lists to the fixture's builder, set the vessel's contents, run the model and
// then read its streams, contents states and messages. The two lists are matched by position, so a
// wash and its waste's destination share an index. States come in pairs, start then end, with the
// vessel's pair first. The last test leaves the model to the operation, which reads its washes
// from the store.
constexpr long kCleanInPlaceOp = 77;
constexpr double kStart = 100.0;  // s

// The search ignores order and passes over other codes, so a test using it does not fail when the
// model gives further messages.
bool has(const std::vector<long>& codes, long code) { return std::find(codes.begin(), codes.end(), code) != codes.end(); }

// Compares the whole description, so a stream split in two or given twice under the same text
// shows up as a count other than 1.
int countStreams(const Model& model, const std::string& description) {
  const Array<Stream>& streams = *model.getStreams();
  return static_cast<int>(std::count_if(streams.begin(), streams.end(),
                                        [&](const Stream& s) { return s.getDescription() == description; }));
}
// Gives the first stream with exactly this description, or null when there is none; callers assert
// on null before reading it. The pointer leads into the model's own list, so it must not be used
// after the model is rebuilt.
const Stream* findStream(const Model& model, const std::string& description) {
  for (const Stream& stream : *model.getStreams())
    if (stream.getDescription() == description) return &stream;
  return nullptr;
}

// Every unit the model gave states balances, per component, with the streams it gave.
void expectEveryUnitBalances(const Model& model) {
  // ADD_FAILURE does not stop the test, so one run reports each unit and component that is off
  // rather than the first alone.
  for (const ConservationFault& fault : findConservationFaults(*model.getContentsStates(), *model.getStreams(), {}))
    ADD_FAILURE() << fault.unitTag << " " << fault.component << " off by " << fault.difference << " kg";
}

// Holds the units, the pointer lists and the model under test. The specs themselves belong to each
// test as local vectors; the fixture keeps only their addresses, which ties the model's use to the
// lifetime of those vectors.
class BatchCleanInPlaceTest : public ::testing::Test {
 protected:
  BatchCleanInPlaceTest() {
    fixture.addOperation(kCleanInPlaceOp, 87, "CIP");
    vessel = fixture.vessel(test::kCleanedVesselId);
    source = fixture.vessel(test::kSourceVesselId);
    cip = fixture.vessel(test::kCleanInPlaceId);
    // The gas stays as it is: no vent obscures what the model moves.
    for (BatchEquipmentUnit* unit : {vessel, source, cip}) unit->disableDefaultPressure();
  }
  // With `liquid` at 0 the vessel holds its nitrogen alone, which is how the tests start from a
  // vessel without a batch.
  Contents vesselContents(double liquid) const {
    return CleaningFixture::mediumUnderNitrogen(liquid, vessel, kStart);
  }
  // CIP-1 holding nothing from the start.
  Contents emptyUnit() const {
    Contents held;
    held.setEquipmentUnit(cip);
    held.setTime(kStart);
    return held;
  }
  // `kmol` of the test medium at 0.01 kmol/s with a cleaning time of 600 s.
  static ChargeSpec mediumWash(double kmol) {
    ChargeSpec wash;
    Material medium;
    medium.createFromMaterialID(test::kTestMediumID, -1);
    wash.setMaterial(medium);
    wash.setAmount(kmol);
    wash.setAmountUnit("kmol");
    wash.setFlowRate(0.01);
    return wash;
  }
  // `kmol` of nitrogen gas at 0.01 kmol/s.
  static ChargeSpec nitrogenWash(double kmol) {
    // Starts from the medium's wash and replaces the material, so a gas wash and a liquid wash
    // have the same unit of amount and the same molar flow.
    ChargeSpec wash = mediumWash(kmol);
    Material nitrogen;
    nitrogen.createFromMaterialID(test::kNitrogenID, -1);
    wash.setMaterial(nitrogen);
    return wash;
  }
  // Washes that are `percent` of what R-101 holds (10 kmol of Test Liquid 18).
  ChargeSpec sourceWash(double percent) const {
    ChargeSpec wash;
    wash.setAmount(percent);
    wash.setAmountUnit("percent");
    wash.setSpecifiedAmount(percent);
    wash.setSpecifiedAmountUnit("percent");
    wash.setFlowRate(0.01);
    Contents held = test::testLiquidContents(10.0);
    held.setEquipmentUnit(source);
    held.setTime(kStart);
    wash.setSourceContents(held);
    wash.setUnits100019(EquipmentUnitList(source));
    return wash;
  }
  // Builds a fresh model over the caller's specs and returns a reference to it. The next call
  // destroys that model, so an earlier reference must not be kept. Both vectors have to outlive
  // the run and must not grow after this call, because growing may move their elements away from
  // the stored addresses.
  BatchCleanInPlaceModel& model(std::vector<ChargeSpec>& washes, std::vector<TransferSpec>& destinations) {
    // A test may call this in a loop; without clearing, the lists would still hold the addresses
    // of specs from the previous turn, which no longer exist.
    washPointers.clear();
    destinationPointers.clear();
    for (ChargeSpec& wash : washes) washPointers.add(&wash);
    for (TransferSpec& destination : destinations) destinationPointers.add(&destination);
    built = std::make_unique<BatchCleanInPlaceModel>();
    built->setWashes(washPointers);
    built->setWashDestinations(destinationPointers);
    return *built;
  }

  CleaningFixture fixture;
  test::MessageCapture shown;
  BatchEquipmentUnit* vessel = nullptr;
  BatchEquipmentUnit* source = nullptr;
  BatchEquipmentUnit* cip = nullptr;
  Array<ChargeSpec*> washPointers;
  Array<TransferSpec*> destinationPointers;
  std::unique_ptr<BatchCleanInPlaceModel> built;
};

// Follows one wash on the time axis: in from 100 to 700 s, held for the cleaning time, then
// drained for another 600 s.
TEST_F(BatchCleanInPlaceTest, HoldAndDrainTimesEachWashAndItsWaste) {
  // 6 kmol at 0.01 kmol/s: 600 s in, the cleaning time (default 276), then the 6 kmol drain
  // at the wash's own volume flow, 600 s; waste to no unit.
  std::vector<ChargeSpec> washes{mediumWash(6.0)};
  std::vector<TransferSpec> destinations{TransferSpec()};
  BatchCleanInPlaceModel& cleaning = model(washes, destinations);
  cleaning.setVesselContents(vesselContents(0.0));
  cleaning.setCleaningMode("Batch");
  // The washes need 1200 s plus the cleaning time, so 60 s cannot hold them. The model reports
  // this and goes by the washes' own time, as the duration below shows.
  cleaning.setTotalTime(60.0);
  ASSERT_EQ(cleaning.run(), 0);
  // The wash spec carries no cleaning time of its own, so the hold between charge and drain is the
  // default.
  const double washTime = CleaningFixture::defaultValue(276);
  const std::vector<long> codes = test::messageCodes(cleaning);
  EXPECT_TRUE(has(codes, 10000157));
  EXPECT_TRUE(has(codes, 10000551));  // 60 s is shorter than the washes
  EXPECT_GE(test::findResultRow(cleaning, "Cleaning Time for Wash Number 1"), 0);
  const Stream* waste = findStream(cleaning, "Waste stream from R-1.");
  ASSERT_NE(waste, nullptr);
  EXPECT_NEAR(waste->getStartTime(), kStart + 600.0 + washTime, 1e-6);
  EXPECT_NEAR(waste->getEndTime(), kStart + 1200.0 + washTime, 1e-6);
  EXPECT_NEAR(waste->getTotalMoles(), 6.0, 1e-9);
  EXPECT_NEAR(cleaning.getDuration(), 1200.0 + washTime, 1e-6);
  // Index 1 is the vessel's end state, after the drain.
  EXPECT_NEAR((*cleaning.getContentsStates())[1].getNonVaporMoles(), 0.0, 1e-12);
  // One wash received (by the vessel), its state after it holding the wash once.
  ASSERT_EQ(cleaning.getWashesReceived().getCount(), 1);
  // This state is taken between the wash and its drain, so it holds 6 kmol although the vessel's
  // end state holds no liquid.
  EXPECT_NEAR(cleaning.getStatesAfterWashes()[0].getNonVaporMoles(), 6.0, 1e-9);
  // Waste that goes to no unit is not listed as received, though its stream exists.
  EXPECT_TRUE(cleaning.getWastesReceived().isEmpty());
  test::expectMaterialBalance(cleaning);
}

// The counterpart of the test above: a total time that is long enough replaces the sum of the
// washes' times, and no message is given.
TEST_F(BatchCleanInPlaceTest, ALongerTotalTimeIsUsedSilently) {
  std::vector<ChargeSpec> washes{mediumWash(1.0)};
  washes[0].setChargeTime(0.0);
  std::vector<TransferSpec> destinations{TransferSpec()};
  BatchCleanInPlaceModel& cleaning = model(washes, destinations);
  cleaning.setVesselContents(vesselContents(0.0));
  cleaning.setTotalTime(36000.0);
  ASSERT_EQ(cleaning.run(), 0);
  EXPECT_FALSE(has(test::messageCodes(cleaning), 10000551));
  // Compared exactly, because the given total time should come back unchanged instead of being
  // summed from steps.
  EXPECT_EQ(cleaning.getDuration(), 36000.0);
  test::expectMaterialBalance(cleaning);
}

// With empty lists the model still has the vessel's 2 kmol to remove. It holds them for the
// default total time and then drains them at the default volume flow.
TEST_F(BatchCleanInPlaceTest, WithoutWashesTheVesselsContentsLeaveAfterTheTotalTime) {
  std::vector<ChargeSpec> washes;
  std::vector<TransferSpec> destinations;
  BatchCleanInPlaceModel& cleaning = model(washes, destinations);
  cleaning.setVesselContents(vesselContents(2.0));
  ASSERT_EQ(cleaning.run(), 0);
  const double total = CleaningFixture::defaultValue(277);
  const double flow = CleaningFixture::defaultValue(278);
  const std::vector<long> codes = test::messageCodes(cleaning);
  EXPECT_TRUE(has(codes, 10000107));
  EXPECT_TRUE(has(codes, 10000211));
  // The flow is reported under wash number 1 even though there is no wash. A row index of 0 or
  // more means the row was found.
  EXPECT_GE(test::findResultRow(cleaning, "Volumetric flowrate for Wash Number 1"), 0);
  // The duration ends with the total time; the drain starts at that moment and is not counted in
  // it.
  EXPECT_EQ(cleaning.getDuration(), total);
  const Stream* waste = findStream(cleaning, "Waste stream from R-1.");
  ASSERT_NE(waste, nullptr);
  EXPECT_NEAR(waste->getStartTime(), kStart + total, 1e-9);
  // 2 kmol at 55 kmol/m3 are about 0.0364 m3; divided by the default volume flow this gives the
  // drain's length.
  EXPECT_NEAR(waste->getEndTime() - waste->getStartTime(), 2.0 / 55.0 / flow, 1e-6);
  EXPECT_NEAR(waste->getTotalMoles(), 2.0, 1e-9);
  test::expectMaterialBalance(cleaning);
}

// Checks that percentages are taken in sequence from a shared source: R-101 goes from 10 to 8 to 4
// kmol. One pair of states must cover both withdrawals.
TEST_F(BatchCleanInPlaceTest, TwoWashesFromOneSourceRecordItOnce) {
  // 20 % of R-101, then 50 % of what is left: 2 and 4 kmol; the first waste to R-2.
  fixture.vessel(test::kSourceVesselId, test::testLiquidContents(10.0))->disableDefaultPressure();
  fixture.vessel(test::kReceiverIds[0])->disableDefaultPressure();
  for (int i = 0; i < 2; ++i) {
    const long group = fixture.addGroup(kCleanInPlaceOp, 200004, 300064 + i);
    fixture.addValue(group, 100004, i == 0 ? 20.0 : 50.0, "percent");
    fixture.addId(group, 100019, test::kSourceVesselId);
  }
  // Only the first wash's index gets a destination group, so the second waste leaves to no unit.
  fixture.addId(fixture.addGroup(kCleanInPlaceOp, 200009, 300064), 100069, test::kReceiverIds[0]);
  std::unique_ptr<BatchCleanInPlace> op = fixture.make<BatchCleanInPlace>(kCleanInPlaceOp, "CIP", 87);
  std::vector<ChargeSpec> washes;
  std::vector<TransferSpec> destinations;
  for (int i = 0; i < op->getWashes().getCount(); ++i) {
    // The refresh has to come before the copy below: the model works on the copies, and a later
    // refresh of the operation's specs would not reach them.
    refreshChargeSourceContents(op->getWashes()[i]);
    refreshTransferDestinationContents(op->getWashDestinations()[i]);
    washes.push_back(*op->getWashes()[i]);
    destinations.push_back(*op->getWashDestinations()[i]);
  }
  ASSERT_EQ(washes.size(), 2u);
  // The vectors are complete at this point, so the addresses taken here stay valid through the
  // run.
  BatchCleanInPlaceModel& cleaning = model(washes, destinations);
  cleaning.setVesselContents(vesselContents(0.0));
  cleaning.setCleaningMode("Batch");
  ASSERT_EQ(cleaning.run(), 0);
  const Array<Contents>& states = *cleaning.getContentsStates();
  int sourcePairs = 0;
  // Steps by two because each unit's start state is followed by its end state. A pair for each
  // wash would make the count 2.
  for (int i = 0; i + 1 < states.getCount(); i += 2) {
    if (states[i].getEquipmentUnit() != source) continue;
    ++sourcePairs;
    EXPECT_NEAR(states[i].getNonVaporMoles(), 10.0, 1e-9);
    EXPECT_NEAR(states[i + 1].getNonVaporMoles(), 4.0, 1e-9);
  }
  EXPECT_EQ(sourcePairs, 1);
  ASSERT_EQ(cleaning.getWashesReceived().getCount(), 2);
  // 50 % of the remaining 8 kmol is 4; reading it against the original 10 would give 5.
  EXPECT_NEAR(cleaning.getWashesReceived()[1].getTotalMoles(), 4.0, 1e-9);
  // Only the first waste reached a unit.
  ASSERT_EQ(cleaning.getWastesReceived().getCount(), 1);
  EXPECT_NEAR(cleaning.getStatesAfterWastes()[0].getNonVaporMoles(), 2.0, 1e-9);
  test::expectMaterialBalance(cleaning);
}

// Traces a wash through the exchanger into CIP-1, round the loop with the vessel and out as waste.
// The charge takes 6 / 0.01 = 600 s and circulation 1200 s, so the waste starts 1800 s after the
// start.
TEST_F(BatchCleanInPlaceTest, AnExchangerHeatsTheWashAndTheUnitCirculatesIt) {
  // This wash only fills the slot; it is replaced below by the one that the operation reads from
  // the store.
  std::vector<ChargeSpec> washes{mediumWash(6.0)};
  std::vector<TransferSpec> destinations{TransferSpec()};
  // The exchanger comes from the store: a wash group with field 100023 and 100046.
  const long group = fixture.addGroup(kCleanInPlaceOp, 200004, 300064);
  fixture.addId(group, 100041, test::kTestMediumID);
  fixture.addValue(group, 100004, 6.0, "kmole");
  fixture.addValue(group, 100018, 0.01, "kmole/s");
  fixture.addValue(group, 100145, 1200.0, "s");
  fixture.addId(group, 100023, test::kExchangerId);
  fixture.addValue(group, 100046, 343.15, "K");
  fixture.fillAvailableUtilities();
  std::unique_ptr<BatchCleanInPlace> op = fixture.make<BatchCleanInPlace>(kCleanInPlaceOp, "CIP", 87);
  ASSERT_EQ(op->getWashes().getCount(), 1);
  washes[0] = *op->getWashes()[0];
  // Stops here if the exchanger's ID did not lead to a unit, since the checks on the heated
  // streams would then mean nothing.
  ASSERT_NE(washes[0].getUnit100023(), nullptr);

  BatchCleanInPlaceModel& cleaning = model(washes, destinations);
  // The model gets a plain pointer, so the operation has to stay alive until the run is over.
  cleaning.setOperation(op.get());
  cleaning.setVesselContents(vesselContents(0.0));
  // Giving the model these contents is what routes the wash through CIP-1; the tests that leave
  // them out send the wash straight into the vessel.
  cleaning.setCleanInPlaceContents(emptyUnit());
  cleaning.setCleaningMode("Batch");
  ASSERT_EQ(cleaning.run(), 0);
  const Stream* toExchanger = findStream(cleaning, "Wash stream to E-1.");
  const Stream* toUnit = findStream(cleaning, "Wash stream from E-1 to CIP-1.");
  const Stream* circulating = findStream(cleaning, "Wash stream from CIP-1 to R-1.");
  ASSERT_NE(toExchanger, nullptr);
  ASSERT_NE(toUnit, nullptr);
  ASSERT_NE(circulating, nullptr);
  // The return leg closes the loop. It is counted, so that circulation given as several pieces
  // would fail.
  EXPECT_EQ(countStreams(cleaning, "Wash stream from R-1 to CIP-1."), 1);
  EXPECT_NEAR(toUnit->getTemperature(), 343.15, 1e-6);
  EXPECT_NEAR(toUnit->getTotalMoles(), 6.0, 1e-9);
  // The solution circulates for the cleaning time after the wash is in.
  EXPECT_NEAR(circulating->getStartTime(), kStart + 600.0, 1e-9);
  EXPECT_NEAR(circulating->getEndTime(), kStart + 1800.0, 1e-9);
  const Stream* waste = findStream(cleaning, "Waste stream from R-1.");
  ASSERT_NE(waste, nullptr);
  EXPECT_NEAR(waste->getStartTime(), kStart + 1800.0, 1e-9);
  // A loose bound: it allows some 13 K of cooling below 343.15 K and still proves that the waste
  // is the heated wash.
  EXPECT_GT(waste->getTemperature(), 330.0);
  // What is left in the unit goes out by way of the vessel, so it appears first as a stream into
  // R-1 and then within R-1's own waste.
  EXPECT_EQ(countStreams(cleaning, "Waste stream from CIP-1 to R-1."), 1);
  ASSERT_EQ(cleaning.getUtilities()->getCount(), 1);
  EXPECT_GT((*cleaning.getUtilities())[0].getHeatDuty(), 0.0);
  // The unit receives the wash; the vessel's and the unit's pairs are not repeated.
  ASSERT_EQ(cleaning.getWashesReceived().getCount(), 1);
  EXPECT_NEAR(cleaning.getStatesAfterWashes()[0].getNonVaporMoles(), 6.0, 1e-9);
  EXPECT_EQ(cleaning.getContentsStates()->getCount(), 4);
  test::expectMaterialBalance(cleaning);
}

// Runs the same checks over liquid and gas washes, direct and through the unit, because each route
// could count the batch or the gas twice.
TEST_F(BatchCleanInPlaceTest, AVesselHoldingABatchDrainsItOnceAndAGasWashStaysAccounted) {
  // R-1 holds 2 kmol of the medium (or none) under 0.1 kmol of nitrogen; one wash of 6 kmol
  // of the medium or of 0.5 kmol of nitrogen, straight in or through CIP-1 (which holds
  // nothing). The waste drains the liquid once; the gas stays in the vessel (no vent here).
  struct Case {
    const char* name;
    bool gas;
    bool throughUnit;
    double batch;  // kmol
  };
  const Case cases[] = {{"liquid, direct", false, false, 2.0},
                        {"liquid, through CIP-1", false, true, 2.0},
                        {"nitrogen, direct", true, false, 2.0},
                        {"nitrogen, through CIP-1", true, true, 2.0},
                        {"nitrogen through CIP-1 into an empty vessel", true, true, 0.0}};
  const PureComponent medium(test::kTestMediumID);
  const PureComponent nitrogen(test::kNitrogenID);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const double washed = c.gas ? 0.5 : 6.0;
    std::vector<ChargeSpec> washes{c.gas ? nitrogenWash(washed) : mediumWash(washed)};
    std::vector<TransferSpec> destinations{TransferSpec()};
    BatchCleanInPlaceModel& cleaning = model(washes, destinations);
    // Kept apart from the model so that the nitrogen present at the start can be compared with the
    // end state.
    const Contents start = vesselContents(c.batch);
    cleaning.setVesselContents(start);
    if (c.throughUnit) cleaning.setCleanInPlaceContents(emptyUnit());
    cleaning.setCleaningMode("Batch");
    ASSERT_EQ(cleaning.run(), 0);
    // The balance of each unit is checked as well as the overall one: an error between R-1 and
    // CIP-1 could cancel out in the total.
    expectEveryUnitBalances(cleaning);
    test::expectMaterialBalance(cleaning);

    double wasteMedium = 0.0, wasteNitrogen = 0.0;
    // Adds up only what leaves the vessel for no unit; streams from R-1 back to CIP-1 have a
    // target and are passed over.
    for (const Stream& s : *cleaning.getStreams())
      if (s.getFromUnit() == vessel && s.getToUnit() == nullptr) {
        wasteMedium += s.getComponentMoles(medium);
        wasteNitrogen += s.getComponentMoles(nitrogen);
      }
    // For the liquid cases this is 2 + 6 = 8 kmol; a batch drained twice would give 10. A gas wash
    // leaves the batch alone to drain: 2 kmol, or none in the last case.
    EXPECT_NEAR(wasteMedium, c.batch + (c.gas ? 0.0 : washed), 1e-9);
    EXPECT_NEAR(wasteNitrogen, 0.0, 1e-12);
    const Array<Contents>& states = *cleaning.getContentsStates();
    ASSERT_GE(states.getCount(), 2);
    EXPECT_EQ(states[1].getEquipmentUnit(), vessel);
    EXPECT_NEAR(states[1].getComponentMoles(medium), 0.0, 1e-9);
    // A nitrogen wash leaves 0.1 + 0.5 = 0.6 kmol in the vessel, a liquid wash the original 0.1.
    EXPECT_NEAR(states[1].getComponentMoles(nitrogen), start.getComponentMoles(nitrogen) + (c.gas ? washed : 0.0),
                1e-9);
  }
}

// Tests the operation as a whole: reading the store, scaling, and simulating twice with lists that
// do not pile up.
TEST_F(BatchCleanInPlaceTest, TheOperationReadsWashesUntilTheFirstGap) {
  fixture.vessel(test::kCleanedVesselId, vesselContents(0.0));
  const long group = fixture.addGroup(kCleanInPlaceOp, 200152);
  fixture.addId(group, 100094, test::kCleanedVesselId);
  fixture.addText(group, 100421, "Batch");
  // Index 300066 is left out. Reading stops there, so neither 300067 nor the percent wash at
  // 300068 is taken.
  for (long index : {300064L, 300065L, 300067L})
    fixture.addCharge(kCleanInPlaceOp, test::kTestMediumID, 0.05, "Vessel-Volume", index);
  const long percentWash = fixture.addGroup(kCleanInPlaceOp, 200004, 300068, 9);
  fixture.addValue(percentWash, 100004, 10.0, "percent");
  // The steam stands in a group of its own, not in a wash's group, yet both washes that were read
  // must carry it.
  fixture.addId(fixture.addGroup(kCleanInPlaceOp, 200011, 300001), 100090, test::kSteamID);
  std::unique_ptr<BatchCleanInPlace> op = fixture.make<BatchCleanInPlace>(kCleanInPlaceOp, "CIP", 87);
  ASSERT_TRUE(op->isDataValid());
  ASSERT_EQ(op->getWashes().getCount(), 2);
  // No destination is stored, but each wash still gets a spec, which keeps the two lists the same
  // length.
  ASSERT_EQ(op->getWashDestinations().getCount(), 2);
  for (const ChargeSpec* wash : op->getWashes()) {
    ASSERT_NE(wash->getUtility(), nullptr);
    EXPECT_EQ(wash->getUtility()->getName(), "Steam");
  }
  op->scale(2.0);
  // Scaling acts on the wash's amount, 0.05 x 2 = 0.1 of the vessel's volume, and the simulations
  // below use the scaled value.
  EXPECT_DOUBLE_EQ(op->getWashes()[0]->getAmount(), 0.1);

  ASSERT_EQ(op->simulate(1), 0);
  // The second batch must replace the first one's kept lists; if it added to them, the counts
  // below would be 4.
  ASSERT_EQ(op->simulate(2), 0);
  // 0.1 of the vessel's 4 m3 in each wash, the same in a second batch.
  ASSERT_EQ(op->getWashCharges().getCount(), 2);
  EXPECT_NEAR(op->getWashCharges()[0].getTotalMoles(), 0.4 * 55.0, 1e-9);
  EXPECT_EQ(op->getVesselContentsAfterCharge().getCount(), 2);
  EXPECT_TRUE(op->getWashTransfers().isEmpty());
  EXPECT_TRUE(op->getDestinationContentsAfterTransfer().isEmpty());
  const Contents* after = vessel->getLastContentsAtEnd();
  ASSERT_NE(after, nullptr);
  EXPECT_NEAR(after->getNonVaporMoles(), 0.0, 1e-12);
}

}  // namespace
}  // namespace bw
