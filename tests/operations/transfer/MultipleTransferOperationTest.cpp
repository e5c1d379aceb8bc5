/*
 * Runs a transfer operation made of several legs, which either split one source vessel over
 * several destinations or gather several sources into one destination. A simulating test fills the
 * fixture's vessels, writes the operation's groups and fields to the step's tables, and then
 * builds the operation with split(). It checks isDataValid(), calls simulate(1) and reads the
 * outcome from two places: the step's transfer streams and the contents the facility's vessels
 * hold at the end. Tables, vessels and streams belong to one fixture, so a further scenario within
 * the same test has to start with clear().
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/Stream.h"
#include "operations/transfer/BatchMultipleTransfer.h"
#include "support/ContentsTestSupport.h"
#include "support/HeatTestMedia.h"
#include "support/HostDoubles.h"
#include "support/SplitTransferFixture.h"

namespace bw {
namespace {

using test::kReceiverIds;
using test::SplitTransferFixture;

constexpr long kMultipleTransferOperationOp = 95;
constexpr long kMultipleTransferOperationSource = 101;
// Group index of leg 0. Leg k and its cake group both carry 300026 + k, and this shared index is
// what pairs them.
constexpr long kFirstLeg = 300026;

class MultipleTransferOperationTest : public ::testing::Test {
 protected:
  MultipleTransferOperationTest() { fixture.addOperation(kMultipleTransferOperationOp, 45, "Split"); }

  // Group 200024 naming the source and the destination; 0 names none.
  void units(long source, long destination = 0) {
    // A unit given as 0 gets no field at all, rather than a field holding 0, so the operation sees
    // it as absent.
    const long group = fixture.addGroup(kMultipleTransferOperationOp, 200024);
    if (source != 0) fixture.addId(group, 100019, source);
    if (destination != 0) fixture.addId(group, 100069, destination);
  }
  // Leg k (group 200009 of index 300026 + k) naming `unit` in field 100069 (destination) or
  // 100019 (source), 0 naming none, with its amount.
  long leg(int k, long field, long unit, double amount, const std::string& amountUnit) {
    // The group's id is returned so that a test can hang further fields on the same leg, such as a
    // flow rate (100018), a time (100068) or a filter (100134).
    const long group = fixture.addGroup(kMultipleTransferOperationOp, 200009, kFirstLeg + k);
    if (unit != 0) fixture.addId(group, field, unit);
    fixture.addValue(group, 100004, amount, amountUnit);
    return group;
  }
  void cake(int k, double solids, double moisture) {
    const long group = fixture.addGroup(kMultipleTransferOperationOp, 200158, kFirstLeg + k);
    fixture.addValue(group, 100049, solids);
    fixture.addValue(group, 100048, moisture);
  }
  // Call this after the groups have been written; the tests build a new operation whenever they
  // change the groups.
  std::unique_ptr<BatchMultipleTransfer> split() { return fixture.make<BatchMultipleTransfer>(kMultipleTransferOperationOp, "Split", 45); }
  // Every group, and what earlier simulates filed in the step, goes.
  void clear() {
    fixture.runSql(fixture.stepPath(7), "DELETE FROM TblGroupData; DELETE FROM TblFieldData;");
    fixture.step.ownedStreams.clear();
    fixture.step.streams.removeAll();
  }
  // The step's transfer stream from one tag to another; fails the test when there is none.
  const Stream& stream(const std::string& from, const std::string& to) {
    // The first match wins. Where two legs join the same pair of units, their streams share one
    // description and the caller has to add them up itself.
    for (int i = 0; i < fixture.step.getStreamCount(); ++i) {
      const Stream* s = fixture.step.getStream(i);
      if (s->getDescription() == "Transfer stream from " + from + " to " + to + ".") return *s;
    }
    ADD_FAILURE() << "no stream from " << from << " to " << to;
    // ADD_FAILURE does not stop the test, so the caller still needs a valid reference. The static
    // empty stream outlives the call and lets the remaining checks run.
    static const Stream none;
    return none;
  }
  // What the facility's vessel holds now.
  const Contents& now(long vessel) {
    int index = -1;
    // The cast gives null for a unit that is no batch unit. That case fails the expectation below,
    // whereas a batch unit without end contents quietly counts as empty.
    const auto* unit = fixture.facility.findEquipmentUnit(vessel, index)
                           ? dynamic_cast<BatchEquipmentUnit*>(fixture.facility.getEquipmentUnit(index))
                           : nullptr;
    static const Contents none;
    EXPECT_NE(unit, nullptr) << vessel;
    return unit && unit->getLastContentsAtEnd() ? *unit->getLastContentsAtEnd() : none;
  }
  double held(long vessel) { return now(vessel).getNonVaporMoles(); }

  SplitTransferFixture fixture;
  test::MessageCapture shown;
};

TEST_F(MultipleTransferOperationTest, AmountsAndFlowsConvertWithTheSourceOfTheirLeg) {
  const double tolueneMw = PureComponent(test::kTolueneID).getMolecularWeight();
  ASSERT_GT(tolueneMw, 50.0);
  // Gathering: 5 kmol of R-2's Test Liquid 18 at 18 liter/min, 1 kmol of R-3's toluene in 600 s.
  fixture.vessel(kReceiverIds[0], test::testLiquidContents(10.0));
  fixture.vessel(kReceiverIds[1], test::componentContents(test::kTolueneID, LIQUID1, 2.0));
  BatchEquipmentUnit* destination = fixture.vessel(kReceiverIds[2]);
  // With the destination alone named the operation gathers, so each leg names its own source in
  // field 100019.
  units(0, kReceiverIds[2]);
  const long water = leg(0, 100019, kReceiverIds[0], 5.0 * test::kSiblingMolecularWeight, "kg");
  fixture.addValue(water, 100018, 18.0, "liter/min");
  const long toluene = leg(1, 100019, kReceiverIds[1], tolueneMw, "kg");
  fixture.addValue(toluene, 100068, 600.0, "s");
  std::unique_ptr<BatchMultipleTransfer> op = split();
  ASSERT_TRUE(op->isDataValid());
  ASSERT_EQ(op->simulate(1), 0);
  const Stream& fromR2 = stream("R-2", "R-4");
  EXPECT_NEAR(fromR2.getTotalMoles(), 5.0, 1e-9);
  // 18 liter/min is 0.018 / 60 = 0.0003 m3/s. Multiplied by the molar density of R-2's liquid this
  // gives kmol/s, and 5 kmol divided by it gives the duration.
  EXPECT_NEAR(fromR2.getEndTime() - fromR2.getStartTime(), 5.0 / (0.018 / 60.0 * test::kSiblingDensity), 1e-6);
  const Stream& fromR3 = stream("R-3", "R-4");
  EXPECT_NEAR(fromR3.getTotalMoles(), 1.0, 1e-9);
  EXPECT_NEAR(fromR3.getEndTime() - fromR3.getStartTime(), 600.0, 1e-9);
  // R-4 receives 5 + 1 = 6 kmol, while R-2 keeps 10 - 5 = 5 and R-3 keeps 2 - 1 = 1.
  EXPECT_NEAR(destination->getLastContentsAtEnd()->getNonVaporMoles(), 6.0, 1e-9);
  EXPECT_NEAR(held(kReceiverIds[0]), 5.0, 1e-9);
  EXPECT_NEAR(held(kReceiverIds[1]), 1.0, 1e-9);

  // Splitting: "percent" in any case is a share of the source.
  clear();
  fixture.vessel(kMultipleTransferOperationSource, SplitTransferFixture::sourceContents());
  for (long id : kReceiverIds) fixture.vessel(id);
  units(kMultipleTransferOperationSource);
  const char* spellings[] = {"percent", "PERCENT", "Percent"};
  for (int k = 0; k < 3; ++k) leg(k, 100069, kReceiverIds[k], 30.0, spellings[k]);
  op = split();
  ASSERT_TRUE(op->isDataValid());
  ASSERT_EQ(op->simulate(1), 0);
  for (int k = 0; k < 3; ++k) {
    SCOPED_TRACE(spellings[k]);
    // Each share is taken from the 10 kmol the source held at the start, not from what earlier
    // legs left: three times 3 kmol, with 1 kmol remaining. Shares of the remainder would give 3,
    // 2.1 and 1.47.
    EXPECT_NEAR(held(kReceiverIds[k]), 3.0, 1e-9);
  }
  EXPECT_NEAR(held(kMultipleTransferOperationSource), 1.0, 1e-9);
}

TEST_F(MultipleTransferOperationTest, LegsPairWithTheCakeOfTheirGroupIndexAndTheSourceRules) {
  fixture.vessel(kMultipleTransferOperationSource, SplitTransferFixture::slurryContents(10.0));
  fixture.vessel(test::kFilterId);
  for (long id : kReceiverIds) fixture.vessel(id);
  // Both units named: the source rules and the legs name the destinations.
  units(kMultipleTransferOperationSource, kReceiverIds[2]);
  const long first = leg(0, 100069, kReceiverIds[0], 50.0, "Percent");
  // Index 1 is left out on purpose. The second leg in the list has index 2 and must still find the
  // cake of index 2, not the second cake in order.
  const long third = leg(2, 100069, kReceiverIds[1], 50.0, "Percent");
  for (long group : {first, third}) fixture.addId(group, 100134, test::kFilterId);
  cake(0, 0.0, 0.0);    // keeps nothing
  cake(2, 100.0, 0.0);  // keeps every solid, dry
  std::unique_ptr<BatchMultipleTransfer> op = split();
  ASSERT_TRUE(op->isDataValid());
  ASSERT_EQ(op->getLegs().getCount(), 2);
  ASSERT_EQ(op->getPercentsSolidsInCake().getCount(), 3);
  EXPECT_EQ(op->getPercentsSolidsInCake()[0], 0.0);
  // The cake percentages are stored by group index, so the gap at index 1 keeps a slot, filled
  // with 1e35, although there are just two legs.
  EXPECT_EQ(op->getPercentsSolidsInCake()[1], 1e35);
  EXPECT_EQ(op->getPercentsSolidsInCake()[2], 100.0);
  ASSERT_EQ(op->simulate(1), 0);
  const PureComponent salt(test::kSodiumChlorideID);
  // Each leg carries half of the slurry, 5 kmol of liquid and 0.5 kmol of salt. The first passes
  // both on, 5.5 kmol into R-2; the second leaves its salt on the filter and brings 5 kmol to R-3.
  EXPECT_NEAR(stream("F-811", "R-2").getComponentMoles(salt), 0.5, 1e-9);
  EXPECT_NEAR(stream("F-811", "R-3").getComponentMoles(salt), 0.0, 1e-9);
  EXPECT_NEAR(now(test::kFilterId).getComponentMoles(salt), 0.5, 1e-9);
  EXPECT_NEAR(held(kReceiverIds[0]), 5.5, 1e-9);
  EXPECT_NEAR(held(kReceiverIds[1]), 5.0, 1e-9);
  // R-4 was named as the operation's destination, but with a source named as well it receives
  // nothing.
  EXPECT_EQ(held(kReceiverIds[2]), 0.0);
}

// Two identical legs late in a run: the tie between them moves neither more than its share.
TEST_F(MultipleTransferOperationTest, IdenticalLegsLateInARunMoveOnlyWhatTheSourceGives) {
  // At 36000 s neighbouring doubles lie about 7e-12 s apart, far coarser than near 0, so rounding
  // in the times of the two legs matters more here.
  fixture.unitProcedure.startTime = 36000.0;
  fixture.unitProcedure.startsAfter = true;
  fixture.vessel(kMultipleTransferOperationSource, SplitTransferFixture::sourceContents());
  fixture.vessel(kReceiverIds[0]);
  units(kMultipleTransferOperationSource);
  for (int k = 0; k < 2; ++k) leg(k, 100069, kReceiverIds[0], 50.0, "Percent");
  std::unique_ptr<BatchMultipleTransfer> op = split();
  ASSERT_TRUE(op->isDataValid());
  ASSERT_EQ(op->simulate(1), 0);
  // Confirms that the late start took effect; otherwise the test would pass without reaching the
  // case it is about.
  EXPECT_GE(op->getStartTime(), 36000.0);
  double moved = 0.0;
  for (int i = 0; i < fixture.step.getStreamCount(); ++i) {
    const Stream* s = fixture.step.getStream(i);
    if (s->getDescription() == "Transfer stream from R-101 to R-2.") moved += s->getTotalMoles();
  }
  // Both legs have the same description, hence the sum. The bound is relative and tight, so even a
  // tiny excess over the source's contents fails.
  EXPECT_NEAR(moved, test::kSourceLiquid, 1e-12 * test::kSourceLiquid);
  EXPECT_NEAR(held(kReceiverIds[0]), test::kSourceLiquid, 1e-9);
}

TEST_F(MultipleTransferOperationTest, ScalingDoublesOnlyTheLegsAbsoluteAmounts) {
  units(kMultipleTransferOperationSource);
  const long byMass = leg(0, 100069, kReceiverIds[0], 50.0, "kg");
  fixture.addValue(byMass, 100068, 600.0, "s");
  const long byShare = leg(1, 100069, kReceiverIds[1], 30.0, "percent");
  fixture.addValue(byShare, 100018, 0.01, "kmole/s");
  std::unique_ptr<BatchMultipleTransfer> op = split();
  // The 50 kg become 100 kg in the same 600 s. The 30 percent stay, since a share already follows
  // the size of its source, and the given flow rate is not scaled either.
  op->scale(2.0);
  const Array<TransferSpec>& legs = op->getLegs();
  EXPECT_DOUBLE_EQ(legs[0].getAmount(), 100.0);
  EXPECT_DOUBLE_EQ(legs[0].getTransferTime(), 600.0);
  EXPECT_DOUBLE_EQ(legs[1].getAmount(), 30.0);
  EXPECT_DOUBLE_EQ(legs[1].getFlowRate(), 0.01);
}

// A named source makes the legs splits, which need a destination in 100069; a destination alone
// makes them gathering legs, which need a source in 100019. One leg lacking its unit is enough to
// invalidate the whole operation.
TEST_F(MultipleTransferOperationTest, ALegWithoutTheUnitOfItsModeMakesTheDataInvalid) {
  struct Case {
    const char* name;
    long source, destination;  // of the operation
    long field;                // the legs name their units here
    long missing;              // the second leg names no unit
  };
  const Case cases[] = {
      {"no unit of its own", 0, 0, 100069, false},
      {"a split leg without a destination", kMultipleTransferOperationSource, 0, 100069, true},
      {"a gathering leg without a source", 0, kReceiverIds[2], 100019, true},
      {"a split leg naming a source", kMultipleTransferOperationSource, 0, 100019, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one fixture, so groups and streams of the previous case must go before the
    // stream count can be expected to be 0.
    clear();
    fixture.vessel(kMultipleTransferOperationSource, SplitTransferFixture::sourceContents());
    units(c.source, c.destination);
    leg(0, c.field, kReceiverIds[0], 50.0, "Percent");
    leg(1, c.field, c.missing ? 0 : kReceiverIds[1], 50.0, "Percent");
    std::unique_ptr<BatchMultipleTransfer> op = split();
    EXPECT_FALSE(op->isDataValid());
    // Invalid data is no error for simulate: it still returns 0, notes the problem in the sequence
    // text and moves nothing, not even for the leg that is complete.
    ASSERT_EQ(op->simulate(1), 0);
    EXPECT_NE(fixture.sequenceText().find("...invalid data\r\n"), std::string::npos);
    EXPECT_EQ(fixture.step.getStreamCount(), 0);
    EXPECT_NEAR(held(kMultipleTransferOperationSource), test::kSourceLiquid, 1e-9);
  }
}

TEST_F(MultipleTransferOperationTest, ALegIntoAUnitThatIsNoBatchUnitSendsItsStreamThere) {
  fixture.vessel(kMultipleTransferOperationSource, SplitTransferFixture::sourceContents());
  fixture.vessel(kReceiverIds[0]);
  units(kMultipleTransferOperationSource);
  leg(0, 100069, 601, 40.0, "Percent");  // TK-601, a continuous buffer tank
  leg(1, 100069, kReceiverIds[0], 60.0, "Percent");
  std::unique_ptr<BatchMultipleTransfer> op = split();
  ASSERT_TRUE(op->isDataValid());
  ASSERT_EQ(op->simulate(1), 0);
  // held() works for batch units alone, so the tank's 40 percent, 4 of 10 kmol, is read from the
  // stream. The other 6 kmol reach R-2 and empty the source.
  EXPECT_NEAR(stream("R-101", "TK-601").getTotalMoles(), 4.0, 1e-9);
  EXPECT_NEAR(held(kReceiverIds[0]), 6.0, 1e-9);
  EXPECT_NEAR(held(kMultipleTransferOperationSource), 0.0, 1e-9);
}

}  // namespace
}  // namespace bw
