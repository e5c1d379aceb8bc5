// A vessel split over several transfers: the amounts scaled to what it holds, the time of
// each transfer, and the balance over the vessel and its destinations.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "foundation/MaterialHelpers.h"
#include "foundation/OperationDefaultsTable.h"
#include "submodels/material/SubModelTransfer.h"
#include "support/ContentsTestSupport.h"
#include "support/ModelRows.h"
#include "support/NeighbourFakes.h"
#include "support/TransferFixture.h"

namespace bw {
namespace {

using test::TransferFixture;

// Empties a vessel through one or more transfers in a single run and checks how much each
// destination gets, how long it takes and what remains behind. runTransfers() hands over the
// operation, contents, transfers and basis before it runs the model; the tests then read messages,
// input rows, streams and state pairs. The amounts asked for are cut back when they exceed the
// contents, and the time comes from the transfer's own data or, failing that, from the defaults
// the fixture sets. expectBalance() ties the vessel's loss to the destinations' gains.
constexpr double kDefaultFlow = 5.0 / 3600.0;  // m3/s, 5 Cubic m/h
constexpr double kMinimumTime = 60.0;          // s

std::vector<long> codesOf(const Model& model) {
  return std::vector<long>(model.getMessageCodes()->begin(), model.getMessageCodes()->end());
}

using test::Row;
using test::rowsOf;

class SubModelTransferTest : public ::testing::Test {
 protected:
  SubModelTransferTest() { vessel = fixture.receiver; }

  // The expectation on run() does not stop the test, so the checks after it still show what a
  // failed run left behind.
  void runTransfers(SubModelTransfer& model, const Contents& contents, const std::vector<TransferSpec>& transfers,
                    const std::string& basis = "") {
    Array<TransferSpec> list;
    for (const TransferSpec& t : transfers) list.add(t);
    model.setOperation(&fixture.feed);
    model.setContents(contents);
    model.setTransfers(list);
    model.setTransferBasis(basis);
    EXPECT_EQ(model.run(), 0);
  }

  // The vessel's loss equals what the destinations gained.
  static void expectBalance(const SubModelTransfer& model) {
    // Entry 0 is the vessel before the transfers and entry 1 after them, so the loss is taken as 0
    // minus 1, the reverse of the destinations' gain.
    const Array<Contents>& states = *model.getContentsStates();
    ASSERT_EQ(states.getCount(), 2);
    std::vector<std::pair<int, std::map<long, double>>> gained;
    const Array<Contents> destinations = model.getDestinationStates();
    // Steps through before and after pairs; the i + 1 test keeps an incomplete last pair from
    // being read past the end. Without destinations the gain is empty and the vessel must have
    // lost nothing.
    for (int i = 0; i + 1 < destinations.getCount(); i += 2) {
      gained.push_back({1, test::componentTotals(destinations[i + 1])});
      gained.push_back({-1, test::componentTotals(destinations[i])});
    }
    test::expectBalance(test::combineTotals(gained),
                        test::combineTotals({{1, test::componentTotals(states[0])},
                                             {-1, test::componentTotals(states[1])}}));
  }

  // kmol a destination received.
  static double receivedBy(const SubModelTransfer& model, const IEquipmentUnit* unit) {
    // Returns at the first pair for the unit. That is enough because several transfers to one
    // destination are folded into a single pair.
    const Array<Contents> destinations = model.getDestinationStates();
    for (int i = 0; i + 1 < destinations.getCount(); i += 2)
      if (destinations[i].getEquipmentUnit() == unit) return destinations[i + 1].getMoles() - destinations[i].getMoles();
    // A unit that has no pair received nothing.
    return 0.0;
  }

  TransferFixture fixture;
  // Default 36 is the flow used when a transfer has no usable time or flow of its own, and default
  // 112 is the shortest time a transfer may take.
  test::ScopedOperationDefaults defaults{{{OperationDefaultsTable::kAmbientTemperatureId, 298.15},
                                          {OperationDefaultsTable::kAmbientPressureId, 101325.0},
                                          {36, kDefaultFlow},
                                          {112, kMinimumTime}}};
  // The input rows show values in these units, so the default flow of 5 / 3600 m3/s is read back
  // as 5.0.
  test::ScopedDisplayUnits units{{{"VolumeFlowRate", "Cubic m/h"}, {"Time", "s"}}};
  BatchEquipmentUnit* vessel = nullptr;
};

// 10 kmol of oil under 1 kmol of nitrogen: two transfers of 60 % become 50 % each, and the
// vessel keeps its vapour.
TEST_F(SubModelTransferTest, TransfersAskingForMoreThanThereIsAreScaledDown) {
  // Two transfers of 60 % ask for 6 + 6 = 12 kmol out of 10, so each is scaled by 10/12 to 5 kmol.
  // The nitrogen is not part of that sum.
  Contents contents = test::makeContents({{LIQUID1, TransferFixture::kTestOilID, 10.0}, {VAPOR, test::kNitrogenID, 1.0}});
  contents.setEquipmentUnit(vessel);
  SubModelTransfer model;
  runTransfers(model, contents,
               {fixture.readTransfer(TransferFixture::kToStorageGroup), fixture.readTransfer(TransferFixture::kToSourceGroup)});
  // 10000337 reports the scaling over the whole contents; with the phase basis in the next test
  // the code is 10000336.
  EXPECT_EQ(codesOf(model), std::vector<long>{10000337});
  EXPECT_NEAR(receivedBy(model, fixture.equipment(901)), 5.0, 1e-9);
  EXPECT_NEAR(receivedBy(model, fixture.equipment(711)), 5.0, 1e-9);
  const Contents& after = (*model.getContentsStates())[1];
  EXPECT_NEAR(after.getPhaseMoles(LIQUID1), 0.0, 1e-9);
  EXPECT_NEAR(after.getPhaseMoles(VAPOR), 1.0, 1e-9);
  expectBalance(model);
  // Without a time or a flow rate: 5 kmol at 5 m3/h of 8 kmol/m3 take 450 s.
  const std::vector<Row> rows = rowsOf(model);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].description, "Volumetric Flow Rate for Stream to V-901");
  EXPECT_EQ(rows[0].basis, "Default");
  EXPECT_NEAR(rows[0].value, 5.0, 1e-9);
  EXPECT_EQ(rows[1].description, "Volumetric Flow Rate for Stream to V-711");
  // Both transfers take 450 s and the total is also 450 s, not 900, so they run side by side. The
  // vessel's later state carries the same time.
  EXPECT_NEAR(model.getDuration(), 450.0, 1e-6);
  EXPECT_NEAR(after.getTime(), 450.0, 1e-6);
}

// Basis "Phase": the liquid transfers of 80 % and 40 % share the liquid 2 : 1, the solid
// transfer keeps its 10 %.
TEST_F(SubModelTransferTest, PhaseTransfersAreScaledWithinTheirPhase) {
  // 80 % and 40 % of 12 kmol are 9.6 and 4.8, together 14.4 kmol. Scaled by 12/14.4 they become 8
  // and 4 kmol.
  Contents contents = test::makeContents({{LIQUID1, TransferFixture::kTestOilID, 12.0},
                                          {SOLID, test::kSodiumChlorideID, 2.0}});
  contents.setEquipmentUnit(vessel);
  TransferSpec most = fixture.readTransfer(TransferFixture::kToStorageGroup);
  most.setAmount(80.0);
  TransferSpec less = fixture.readTransfer(TransferFixture::kToSourceGroup);
  less.setAmount(40.0);
  TransferSpec solid = fixture.readTransfer(TransferFixture::kSolidToStorageGroup);
  // The solid transfer must really be read as SOLID, or it would join the liquid ones and change
  // their shares.
  ASSERT_EQ(solid.getPhase(), SOLID);
  SubModelTransfer model;
  runTransfers(model, contents, {most, less, solid}, "phase");

  // The 0.2 kmol of salt would leave in under a minute.
  EXPECT_EQ(codesOf(model), (std::vector<long>{10000336, 10000150}));
  // The message has to name the phase that was asked for too much. The solid is within its limit
  // and keeps its 10 % of 2 kmol, which is 0.2 kmol.
  EXPECT_NE((*model.getMessages())[0].find("LIQUID1"), std::string::npos);
  EXPECT_NEAR(receivedBy(model, fixture.equipment(711)), 12.0 / 3.0, 1e-9);
  const Array<Contents> destinations = model.getDestinationStates();
  ASSERT_EQ(destinations.getCount(), 4);  // V-901's two transfers fold into one pair
  // V-901 is the destination of the first transfer, so its pair comes first and entry 1 is its
  // state afterwards, holding both the 8 kmol of oil and the 0.2 kmol of salt.
  const Contents& storage = destinations[1];
  EXPECT_NEAR(storage.getPhaseMoles(LIQUID1), 12.0 * 2.0 / 3.0, 1e-9);
  EXPECT_NEAR(storage.getPhaseMoles(SOLID), 0.2, 1e-9);
  const Contents& after = (*model.getContentsStates())[1];
  EXPECT_NEAR(after.getPhaseMoles(SOLID), 1.8, 1e-9);
  EXPECT_NEAR(after.getPhaseMoles(LIQUID1), 0.0, 1e-9);
  expectBalance(model);
}

TEST_F(SubModelTransferTest, ATransferQuickerThanTheMinimumTakesTheMinimum) {
  Contents contents = TransferFixture::oil(10.0, vessel);
  TransferSpec quick = fixture.readTransfer(TransferFixture::kToStorageGroup);  // 6 kmol
  // Half of the 60 s minimum, so the model must lengthen the transfer and report 10000150.
  quick.setTransferTime(30.0);
  SubModelTransfer model;
  runTransfers(model, contents, {quick});
  EXPECT_EQ(codesOf(model), std::vector<long>{10000150});
  const std::vector<Row> rows = rowsOf(model);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].description, "Transfer Time for Stream to V-901");
  EXPECT_EQ(rows[0].basis, "Calculated");
  // The row keeps the 30 s that were asked for. The 60 s really used appear in a second row marked
  // as a default, so the reader can see both.
  EXPECT_EQ(rows[0].value, 30.0);
  EXPECT_EQ(rows[1].description, "Minimum Transfer Time");
  EXPECT_EQ(rows[1].basis, "Default");
  EXPECT_EQ(rows[1].value, kMinimumTime);
  ASSERT_EQ(model.getStreams()->getCount(), 1);
  const Stream& stream = (*model.getStreams())[0];
  EXPECT_EQ(stream.getEndTime() - stream.getStartTime(), kMinimumTime);
  // The flow is worked out from the lengthened time, 6 / 60 = 0.1 kmol/s, and not from the 30 s
  // asked for, so that flow times time still gives 6 kmol.
  EXPECT_NEAR(stream.getMoleFlowRate(), 6.0 / kMinimumTime, 1e-12);
  EXPECT_EQ(model.getDuration(), kMinimumTime);
  expectBalance(model);
}

// A time and a flow rate both given count as neither: the default flow sets the time. With
// no default flow the minimum time does; with no minimum either nothing moves, over the
// transfer stream's shortest span of 5 s.
TEST_F(SubModelTransferTest, TheTimeFallsToTheDefaultsInTurn) {
  // First case: 6 kmol at 8 kmol/m3 are 0.75 m3, which take 540 s at 5 m3/h. Second case: a zero
  // flow gives no time, so the 60 s minimum applies and is reported. Third case: no time can be
  // found, so nothing is moved.
  const struct {
    double defaultFlow, minimum;
    double duration, moved;
    std::vector<long> codes;
  } cases[] = {
      {kDefaultFlow, kMinimumTime, 6.0 / (kDefaultFlow * 8.0), 6.0, {}},
      {0.0, kMinimumTime, kMinimumTime, 6.0, {10000150}},
      {0.0, 0.0, 5.0, 0.0, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.duration);
    // Both defaults are set before the run in each round, so no value is left over from the round
    // before.
    defaults.set(36, c.defaultFlow);
    defaults.set(112, c.minimum);
    TransferSpec both = fixture.readTransfer(TransferFixture::kToStorageGroup);
    // The 30 s must not show up in any of the expected durations: once a flow rate is set as well,
    // neither of the two is used.
    both.setTransferTime(30.0);
    both.setFlowRate(1.0);
    SubModelTransfer model;
    runTransfers(model, TransferFixture::oil(10.0, vessel), {both});
    EXPECT_EQ(codesOf(model), c.codes);
    // The first row is about the flow and not the transfer time, which shows that the given 30 s
    // was not taken.
    EXPECT_EQ(rowsOf(model)[0].description, "Volumetric Flow Rate for Stream to V-901");
    EXPECT_NEAR(model.getDuration(), c.duration, 1e-6);
    EXPECT_NEAR(receivedBy(model, fixture.equipment(901)), c.moved, 1e-9);
    // Also holds for the last case, where the loss and the gain are both zero.
    expectBalance(model);
  }
}

// What left is subtracted even from a vessel that no unit holds.
TEST_F(SubModelTransferTest, AVesselWithoutAUnitLosesWhatItSent) {
  SubModelTransfer model;
  // The oil is built without a unit, so the stream has no source unit to point to.
  runTransfers(model, TransferFixture::oil(10.0), {fixture.readTransfer(TransferFixture::kToStorageGroup)});
  ASSERT_EQ(model.getStreams()->getCount(), 1);
  EXPECT_EQ((*model.getStreams())[0].getFromUnit(), nullptr);
  // 60 % of 10 kmol leaves, so 4 kmol must remain even though the model cannot find the vessel
  // through a unit.
  EXPECT_NEAR((*model.getContentsStates())[1].getMoles(), 4.0, 1e-9);
  EXPECT_NEAR(receivedBy(model, fixture.equipment(901)), 6.0, 1e-9);
  expectBalance(model);
}

// Through a filter only the first leg leaves the vessel; the cake stays in the filter.
TEST_F(SubModelTransferTest, ATransferThroughAFilterLosesTheCakeOnTheWay) {
  // Repeats the fixture's four values and adds 52 and 12, which set how much solid the filter
  // keeps and how wet the cake is.
  test::ScopedOperationDefaults cake{{{OperationDefaultsTable::kAmbientTemperatureId, 298.15},
                                      {OperationDefaultsTable::kAmbientPressureId, 101325.0},
                                      {36, kDefaultFlow},
                                      {112, kMinimumTime},
                                      {52, 100.0},
                                      {12, 50.0}}};
  TransferSpec through = fixture.readTransfer(TransferFixture::kThroughGroup);
  // 100 % so that the vessel is emptied, which makes the masses below easy to follow.
  through.setAmount(100.0);
  SubModelTransfer model;
  runTransfers(model, TransferFixture::slurry(200.0, vessel), {through});
  // The vessel loses the full 200 kg that enter the filter, not just the 160 kg that reach V-901.
  // Subtracting the last leg instead would leave 40 kg in the vessel as well as in the filter.
  EXPECT_NEAR((*model.getContentsStates())[1].getMass(), 0.0, 1e-9);
  const Array<Contents> filters = model.getFilterStates();
  ASSERT_EQ(filters.getCount(), 4);
  // 200 kg of slurry carry 20 kg of salt; with 50 % moisture another 20 kg of oil stay with it.
  EXPECT_NEAR(filters[1].getMass(), 40.0, 1e-9);
  const Array<Contents> destinations = model.getDestinationStates();
  ASSERT_EQ(destinations.getCount(), 2);
  // 200 - 40 = 160 kg. expectBalance() is not used here because it does not count the cake, so the
  // masses are checked one by one.
  EXPECT_NEAR(destinations[1].getMass() - destinations[0].getMass(), 160.0, 1e-9);
  EXPECT_EQ(model.getPassThroughStates().getCount(), 2);
}

}  // namespace
}  // namespace bw
