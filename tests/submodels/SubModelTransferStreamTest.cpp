// One transfer's streams: the times, the legs through an in-line filter, exchanger and
// pass-through unit, and the gas variant that condenses at its destination.

#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "database/OperationComponentSpec.h"
#include "foundation/MaterialHelpers.h"
#include "foundation/NumericHelpers.h"
#include "foundation/OperationDefaultsTable.h"
#include "submodels/material/SubModelGasTransferStream.h"
#include "submodels/material/SubModelTransferStream.h"
#include "support/ContentsTestSupport.h"
#include "support/NeighbourFakes.h"
#include "support/TransferFixture.h"

namespace bw {
namespace {

using test::TransferFixture;


// Runs a single transfer from V-711 to V-901 and checks the streams it makes and the states it
// leaves at each unit on the way. Each test sets the moved contents, units, spec and times before
// run(), then reads the streams and the state lists, where a unit's entries come as a before and
// after pair. The balances compare what the destination gained with what was sent, less any filter
// cake. The gas tests reuse the same units and defaults, but let part of the vapour condense on
// arrival.
std::vector<long> codesOf(const Model& model) {
  return std::vector<long>(model.getMessageCodes()->begin(), model.getMessageCodes()->end());
}

// The destination's gain over its pair.
std::map<long, double> gainOf(const Array<Contents>& pair) {
  // Entry 1 is the state after the transfer and entry 0 the state before, so the weights 1 and -1
  // give the gain for each component. Phases are added together, which lets the balance hold when
  // gas turns into liquid. The array must hold at least two entries.
  return test::combineTotals({{1, test::componentTotals(pair[1])}, {-1, test::componentTotals(pair[0])}});
}

class SubModelTransferStreamTest : public ::testing::Test {
 protected:
  SubModelTransferStreamTest() {
    source = fixture.equipment(711);
    storage = fixture.equipment(901);
  }

  TransferFixture fixture;
  // Defaults 52 and 12 matter to the filter test, where 100 and 50 come back as the percent of
  // solids separated and the percent of moisture in the cake.
  test::ScopedOperationDefaults defaults{{{OperationDefaultsTable::kAmbientTemperatureId, 298.15},
                                          {OperationDefaultsTable::kAmbientPressureId, 101325.0},
                                          {52, 100.0},
                                          {12, 50.0}}};
  EquipmentUnit* source = nullptr;
  EquipmentUnit* storage = nullptr;
};

TEST_F(SubModelTransferStreamTest, TheTimesFollowFromTheStartEndAndDuration) {
  // A duration counts only together with a start: 100 + 60 gives 160, but 600 without a start
  // gives 0 to 5. An end without a start is dropped as well, and an end equal to the start is
  // pushed out to the shortest span of 5 s, so the flow rate below does not divide by zero.
  const struct {
    double start, end, duration;
    double expectedStart, expectedEnd;
  } cases[] = {
      {kNotGiven, kNotGiven, 600.0, 0.0, 5.0},
      {kNotGiven, 700.0, kNotGiven, 0.0, 5.0},
      {100.0, 100.0, kNotGiven, 100.0, 105.0},
      {100.0, kNotGiven, 60.0, 100.0, 160.0},
      {100.0, kNotGiven, kNotGiven, 100.0, 105.0},
  };
  // Built once and const, so each case starts from the same 6 kmol.
  const Contents moved = TransferFixture::oil(6.0, source);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expectedEnd);
    SubModelTransferStream transfer;
    transfer.setContents(moved);
    transfer.setSourceUnit(source);
    transfer.setDestinationUnit(storage);
    // A null spec is accepted and means a direct transfer, hence the single stream below.
    transfer.setTransferSpec(nullptr);
    transfer.setStreamKind(9);
    transfer.setStartTime(c.start);
    transfer.setEndTime(c.end);
    transfer.setDuration(c.duration);
    EXPECT_EQ(transfer.run(), 0);
    // The model's own duration reads 0.0 in each case, even where 60 or 600 was set. The real span
    // has to be taken from the stream's start and end times.
    EXPECT_EQ(transfer.getDuration(), 0.0);
    EXPECT_EQ(transfer.getEndTime(), c.expectedEnd);
    ASSERT_EQ(transfer.getStreams()->getCount(), 1);
    const Stream& stream = (*transfer.getStreams())[0];
    EXPECT_EQ(stream.getStartTime(), c.expectedStart);
    EXPECT_EQ(stream.getEndTime(), c.expectedEnd);
    // 6 kmol over 5 s is 1.2 kmol/s; in the case with a 60 s span it is 0.1 kmol/s.
    EXPECT_NEAR(stream.getMoleFlowRate(), 6.0 / (c.expectedEnd - c.expectedStart), 1e-12);
    EXPECT_EQ(stream.getDescription(), "Transfer stream from V-711 to V-901.");
    const Array<Contents> destination = transfer.getDestinationStates();
    ASSERT_EQ(destination.getCount(), 2);
    // The pair is stamped with the transfer's times: the state before at the start, the state
    // after at the end.
    EXPECT_EQ(destination[0].getTime(), c.expectedStart);
    EXPECT_EQ(destination[1].getTime(), c.expectedEnd);
    test::expectBalance(gainOf(destination), test::componentTotals(moved));
  }
}

// The vapour stays behind: the flow carries only the condensed moles.
TEST_F(SubModelTransferStreamTest, OnlyTheCondensedPhasesTravel) {
  // 5 kmol in total, of which the 4 kmol of oil are condensed and the 1 kmol of nitrogen is
  // vapour.
  Contents moved = test::makeContents({{LIQUID1, TransferFixture::kTestOilID, 4.0}, {VAPOR, test::kNitrogenID, 1.0}});
  moved.setEquipmentUnit(source);
  SubModelTransferStream transfer;
  transfer.setContents(moved);
  transfer.setSourceUnit(source);
  transfer.setDestinationUnit(storage);
  transfer.setTransferSpec(nullptr);
  transfer.setStartTime(0.0);
  transfer.setDuration(100.0);
  transfer.run();
  ASSERT_EQ(transfer.getStreams()->getCount(), 1);
  const Stream& stream = (*transfer.getStreams())[0];
  // 4 and not 5 kmol, so the stream is built from the liquid, and no nitrogen may turn up in the
  // destination's gain below.
  EXPECT_NEAR(stream.getTotalMoles(), 4.0, 1e-12);
  const Array<Contents> destination = transfer.getDestinationStates();
  test::expectBalance(gainOf(destination), {{TransferFixture::kTestOilID, 4.0}});
}

// 100 kg of slurry (10 kg of salt): the filter keeps the salt with 10 kg of oil, the
// exchanger brings the filtrate to 350 K, and V-901 receives it.
TEST_F(SubModelTransferStreamTest, AFilterAndAnExchangerGiveThreeLegs) {
  // The model gets the address of this spec, and the unit pointers below come from it too, so it
  // is declared first and outlives the model.
  TransferSpec spec = fixture.readTransfer(TransferFixture::kThroughGroup);
  IEquipmentUnit* filter = spec.getFirstUnit100134();
  IEquipmentUnit* exchanger = spec.getFirstUnit100023();
  ASSERT_NE(filter, nullptr);
  ASSERT_NE(exchanger, nullptr);
  const Contents moved = TransferFixture::slurry(100.0, source);
  SubModelTransferStream transfer;
  transfer.setContents(moved);
  transfer.setSourceUnit(source);
  transfer.setDestinationUnit(storage);
  transfer.setTransferSpec(&spec);
  transfer.setStreamKind(9);
  transfer.setStartTime(0.0);
  transfer.setDuration(100.0);
  transfer.run();

  const std::vector<long> codes = codesOf(transfer);
  // At least two codes are needed before indexing. Further ones may follow, as the test fixes only
  // the first two and their order.
  ASSERT_GE(codes.size(), 2u);
  EXPECT_EQ(codes[0], 10000071);
  EXPECT_EQ(codes[1], 10000137);
  ASSERT_GE(transfer.getResultDescriptions()->getCount(), 2);
  EXPECT_EQ((*transfer.getResultDescriptions())[0], "Percent Solids Separated in Cake");
  // All 10 kg of salt stay in the cake. At 50 % moisture the cake holds as much oil as salt, which
  // makes 20 kg.
  EXPECT_EQ((*transfer.getResultValues())[0], 100.0);
  EXPECT_EQ((*transfer.getResultDescriptions())[1], "Percent Moisture in Cake");
  EXPECT_EQ((*transfer.getResultValues())[1], 50.0);

  const Array<Stream>& legs = *transfer.getStreams();
  // Two units in the line split the path into three legs, with the unit ending one leg starting
  // the next.
  ASSERT_EQ(legs.getCount(), 3);
  EXPECT_EQ(legs[0].getDescription(), "Transfer stream from V-711 to F-801.");
  EXPECT_EQ(legs[1].getDescription(), "Transfer stream from F-801 to HX-802.");
  EXPECT_EQ(legs[2].getDescription(), "Transfer stream from HX-802 to V-901.");
  EXPECT_EQ(legs[2].getToUnit(), storage);
  EXPECT_EQ(legs[2].getUserLabel(), "Through");
  EXPECT_EQ(legs[2].getTemperature(), TransferFixture::kOutletTemperature);
  EXPECT_NEAR(legs[0].getTotalMoles() * legs[0].getMolecularWeight(), 100.0, 1e-9);
  // 100 kg enter the filter and 20 kg stay there as cake, so 80 kg pass on. Mass is used here as
  // moles times molecular weight.
  EXPECT_NEAR(legs[2].getTotalMoles() * legs[2].getMolecularWeight(), 80.0, 1e-9);

  const Array<Contents> filters = transfer.getFilterStates();
  // Two pairs: entries 0 and 1 belong to the filter itself, and entry 2 opens the pair of a second
  // unit named by the spec.
  ASSERT_EQ(filters.getCount(), 4);
  EXPECT_EQ(filters[1].getEquipmentUnit(), filter);
  EXPECT_NEAR(filters[1].getMass(), 20.0, 1e-9);
  EXPECT_EQ(filters[2].getEquipmentUnit(), spec.getFirstUnit100005());
  const Array<Contents> destination = transfer.getDestinationStates();
  ASSERT_EQ(destination.getCount(), 2);
  EXPECT_NEAR(destination[1].getTemperature(), TransferFixture::kOutletTemperature, 1e-6);
  EXPECT_EQ(destination[1].getTime(), 100.0);
  const Array<Contents> passThrough = transfer.getPassThroughStates();
  ASSERT_EQ(passThrough.getCount(), 2);
  EXPECT_EQ(passThrough[0].getEquipmentUnit(), spec.getFirstUnit100078());
  EXPECT_EQ(passThrough[1].getTime(), 100.0);
  // What left the source is the cake plus what V-901 received.
  test::expectBalance(test::combineTotals({{1, gainOf(destination)}, {1, test::componentTotals(filters[1])}}),
                      test::componentTotals(moved));
}

// Derives from the liquid fixture so that the gas tests get the same source, storage and defaults.
class SubModelGasTransferStreamTest : public SubModelTransferStreamTest {
 protected:
  // 2 kmol of nitrogen gas from V-711 to V-901, half of it condensed there.
  void runGas(SubModelGasTransferStream& gas, TransferSpec& spec, OperationComponentSpec* components) {
    Contents moved = test::makeContents({{VAPOR, test::kNitrogenID, 2.0}});
    moved.setEquipmentUnit(source);
    gas.setContents(moved);
    gas.setSourceUnit(source);
    // The component spec may be null, which the last test uses.
    gas.setSpecs(&spec, components);
    // With neither time given the gas takes the shortest span, 0 to 5 s.
    gas.setTimes(kNotGiven, kNotGiven);
    EXPECT_EQ(gas.run(), 0);
  }
};

TEST_F(SubModelGasTransferStreamTest, TheGasTravelsWholeAndPartlyCondenses) {
  // The condensing record as a reaction reads it for its gas transfer.
  fixture.runSql(fixture.stepPath(TransferFixture::kStepId),
                 "UPDATE TblGroupData SET GroupTypeID = 200003 WHERE GroupID = " +
                     std::to_string(TransferFixture::kCondensingGroup) +
                     "; UPDATE Operation SET OperationTypeID = 32 WHERE OperationID = 50");
  // Has to be read after the SQL above has changed the group and operation types, because it loads
  // its values from that record.
  OperationComponentSpec condensing(&fixture.feed, TransferFixture::kStepId, TransferFixture::kCondensingGroup);
  // The 50 % is what turns 2 kmol of nitrogen into 1 kmol of liquid and 1 kmol of vapour below, so
  // the test stops if the record holds another value.
  ASSERT_EQ(condensing.getValue100049(), 50.0);
  // The first round has no liquid at the destination and expects a message naming V-901; the
  // second puts 1 kmol of oil there and expects no message. The amounts condensed are the same in
  // both.
  for (bool liquidThere : {false, true}) {
    SCOPED_TRACE(liquidThere);
    // Read again in each round, so the oil added in one round cannot carry over into another.
    TransferSpec spec = fixture.readTransfer(TransferFixture::kToStorageGroup);
    if (liquidThere) spec.setFirstContents(TransferFixture::oil(1.0, storage));
    SubModelGasTransferStream gas;
    runGas(gas, spec, &condensing);
    EXPECT_EQ(codesOf(gas), liquidThere ? std::vector<long>{} : std::vector<long>{10000560});
    if (!liquidThere) {
      ASSERT_EQ(gas.getMessages()->getCount(), 1);
      EXPECT_NE((*gas.getMessages())[0].find("V-901"), std::string::npos);
    }
    ASSERT_EQ(gas.getStreams()->getCount(), 1);
    const Stream& stream = (*gas.getStreams())[0];
    EXPECT_EQ(stream.getStartTime(), 0.0);
    EXPECT_EQ(stream.getEndTime(), 5.0);
    EXPECT_NEAR(stream.getTotalMoles(), 2.0, 1e-12);
    // The stream is still all vapour although half of the gas ends up liquid, because the
    // condensing takes place at the destination and not on the way.
    EXPECT_EQ(stream.getPhaseFraction(VAPOR), 1.0);
    EXPECT_EQ(stream.getIconLocation(), "1-Top");
    EXPECT_EQ(stream.getDescription(), "Gas transfer stream from V-711 to V-901.");
    const Array<Contents> destination = gas.getDestinationStates();
    ASSERT_EQ(destination.getCount(), 2);
    // Counted for nitrogen alone, since in the second round the oil is also in LIQUID1 and would
    // spoil a total for the phase.
    EXPECT_NEAR(destination[1].getComponentMolesInPhase(VAPOR, PureComponent(test::kNitrogenID)), 1.0, 1e-9);
    EXPECT_NEAR(destination[1].getComponentMolesInPhase(LIQUID1, PureComponent(test::kNitrogenID)), 1.0, 1e-9);
    test::expectBalance(gainOf(destination), {{test::kNitrogenID, 2.0}});
    // Both rounds share this unit, so a default pressure left switched on would outlast the
    // transfer and reach the next one.
    EXPECT_EQ(storage->isDefaultPressureEnabled(), 0);
  }
}

// A default component spec condenses nothing.
TEST_F(SubModelGasTransferStreamTest, WithoutAComponentSpecNothingCondenses) {
  TransferSpec spec = fixture.readTransfer(TransferFixture::kToStorageGroup);
  SubModelGasTransferStream gas;
  runGas(gas, spec, nullptr);
  const Array<Contents> destination = gas.getDestinationStates();
  ASSERT_EQ(destination.getCount(), 2);
  // The full 2 kmol stay vapour, against 1 kmol with the 50 % record.
  EXPECT_NEAR(destination[1].getPhaseMoles(VAPOR), 2.0, 1e-9);
  test::expectBalance(gainOf(destination), {{test::kNitrogenID, 2.0}});
}

}  // namespace
}  // namespace bw
