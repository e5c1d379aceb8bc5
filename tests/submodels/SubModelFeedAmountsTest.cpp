/*
 * Checks how a feed turns the amount written in a charge into the kmol that move, for amounts
 * relative to a vessel, a stream or another charge, for a component delivered through a mixture,
 * and for sources that hold too little. A test reads charge groups from the fixture's step data,
 * often after altering that data with SQL, and hands them to a helper that sets up a probe and
 * runs it. Results come from the probe's rewritten charges, the before and after states, and the
 * message codes. Data changes last until the test ends, so they must precede the read meant to see
 * them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "foundation/OperationDefaultsTable.h"
#include "submodels/material/SubModelFeed.h"
#include "support/ContentsTestSupport.h"
#include "support/FeedFixture.h"
#include "support/NeighbourFakes.h"

namespace bw {
namespace {

using test::FeedFixture;

// The working charges after the run.
class FeedProbe : public SubModelFeed {
 public:
  using SubModelFeed::chargeList_;
};

// Copies the codes in list order, so a test can compare the whole list at once: an extra message
// then fails it just as a missing one does.
std::vector<long> codesOf(const Model& model) {
  const Array<long>& codes = *model.getMessageCodes();
  return std::vector<long>(codes.begin(), codes.end());
}

// Looks for presence only; order, repeats and other codes play no part. Tests that must rule out
// further messages compare codesOf instead.
bool hasCode(const Model& model, long code) {
  const std::vector<long> codes = codesOf(model);
  return std::find(codes.begin(), codes.end(), code) != codes.end();
}

// The text of the first message with that code; empty when none.
std::string messageOf(const Model& model, long code) {
  // Codes and messages run in parallel: the text at index i belongs to the code at index i. When
  // the code is absent, the empty result makes a later find() return npos, so the test reports a
  // failed check.
  for (int i = 0; i < model.getMessageCodes()->getCount(); ++i)
    if ((*model.getMessageCodes())[i] == code) return (*model.getMessages())[i];
  return {};
}

// Holds the step data, the operation defaults and the receiving contents for one test. GoogleTest
// builds a new object per test, so SQL edits don't leak between tests, but within one test they
// pile up from case to case.
class SubModelFeedAmountsTest : public ::testing::Test {
 protected:
  // Runs the charges into `unit` (R-102 when null) holding 1 kmol of Test Oil.
  void runFeed(FeedProbe& feed, const std::vector<ChargeSpec>& charges, IEquipmentUnit* unit = nullptr) {
    Array<ChargeSpec> list;
    for (const ChargeSpec& c : charges) list.add(c);
    // Made anew on each call, so a loop over cases starts every run from 1 kmol instead of from
    // what the previous run left.
    receiving = FeedFixture::oil(1.0, unit ? unit : fixture.receiver);
    feed.setOperation(&fixture.feed);
    feed.setBatchNumber(1);
    feed.setContents(receiving);
    feed.setChargeSpecs(list);
    feed.run();
  }
  // kmol the receiver gained.
  double gained(const FeedProbe& feed) const {
    // The states are a pair, before at 0 and after at 1. The difference covers the first run of a
    // probe only, as a further run would append its own pair behind it.
    return (*feed.getContentsStates())[1].getMoles() - (*feed.getContentsStates())[0].getMoles();
  }
  // The value goes into the SQL as it stands, so a text must bring its own quotes ("'T'") while a
  // number goes bare ("901"). UPDATE changes existing rows only: a field without a row stays
  // absent and nothing reports it.
  void setField(long groupID, long fieldTypeID, const std::string& column, const std::string& value) {
    fixture.runSql(fixture.stepPath(FeedFixture::kStepId), "UPDATE TblFieldData SET " + column + " = " + value +
                                                               " WHERE GroupID = " + std::to_string(groupID) +
                                                               " AND FieldTypeID = " + std::to_string(fieldTypeID));
  }

  FeedFixture fixture;
  // Entry 36 is the default volumetric flow in m3/s, here 5 m3 per hour. It gives a duration to
  // charges that state neither a time nor a flow rate.
  test::ScopedOperationDefaults defaults{{{OperationDefaultsTable::kAmbientTemperatureId, 298.15},
                                          {OperationDefaultsTable::kAmbientPressureId, 101325.0},
                                          {36, 5.0 / 3600.0}}};
  Contents receiving;
};

// Charges A and B each take the other as their basis, so neither can be worked out first. The feed
// reports the loop once for both, clears both source names and sets the kind to 0, which leaves
// the amounts as plain numbers: 2 + 3 = 5 kmol gained.
TEST_F(SubModelFeedAmountsTest, ChargesReferringToEachOtherLoseTheirReferences) {
  FeedProbe feed;
  runFeed(feed, {fixture.read(FeedFixture::kCycleAGroup), fixture.read(FeedFixture::kCycleBGroup)});
  const std::vector<long> codes = codesOf(feed);
  EXPECT_EQ(std::count(codes.begin(), codes.end(), 10000572), 1);
  EXPECT_NE(messageOf(feed, 10000572).find("A, B. "), std::string::npos) << messageOf(feed, 10000572);
  EXPECT_DOUBLE_EQ(feed.chargeList_[0].getAmount(), 2.0);
  EXPECT_DOUBLE_EQ(feed.chargeList_[1].getAmount(), 3.0);
  EXPECT_TRUE(feed.chargeList_[0].getSourceStreamName().empty());
  EXPECT_TRUE(feed.chargeList_[1].getSourceStreamName().empty());
  EXPECT_EQ(feed.chargeList_[0].getSourceKind(), 0);
  EXPECT_NEAR(gained(feed), 5.0, 1e-9);
}

// 2 kmol per 10 kmol of V-712, which held 25 kmol when its last use began and 40 at its end.
TEST_F(SubModelFeedAmountsTest, AChargeRelativeToAVesselScalesWithWhatTheVesselHeld) {
  BatchEquipmentUnit* vessel = fixture.referenceVessel;
  ASSERT_NE(vessel, nullptr);
  // The cases share one fixture and nothing undoes a setUp, so each runs on top of those before
  // it. The first two need the vessel's history untouched and must stay ahead of the case that
  // empties it. Worked through: 2 x 25 / 10 = 5 kmol from the start of the use, 2 x 40 / 10 = 8
  // from its end.
  const struct {
    const char* name;
    std::function<void()> setUp;
    bool receiveInVessel;
    double amount;
    std::string tag;  // of 10000316; empty when not raised
  } cases[] = {
      {"the operation works in it: its start", [] {}, true, 5.0, ""},
      {"another vessel: its end", [] {}, false, 8.0, ""},
      {"empty", [&] { vessel->resetHistory(&fixture.simulation, std::make_unique<Contents>(FeedFixture::oil(0.0, vessel))); },
       false, 0.0, "V-712"},
      {"no unit of the step", [&] { fixture.step.units.clear(); }, false, 0.0, "The vessel"},
      {"a storage vessel", [&] { setField(FeedFixture::kVesselRelativeGroup, 100269, "LongValue", "901"); }, false, 0.0,
       "The vessel"},
      {"no history", [&] { setField(FeedFixture::kVesselRelativeGroup, 100269, "LongValue", "711"); }, false, 0.0,
       "The vessel"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Must come before the read below, since two of the cases change the stored field that names
    // the vessel.
    c.setUp();
    FeedProbe feed;
    // Passing the vessel as the unit makes it the receiver as well, which is what selects its
    // starting amount as the basis. With null the charge goes to R-102 and the ending amount
    // counts.
    runFeed(feed, {fixture.read(FeedFixture::kVesselRelativeGroup)}, c.receiveInVessel ? vessel : nullptr);
    EXPECT_EQ(feed.chargeList_[0].getSourceKind(), 3);
    EXPECT_NEAR(feed.chargeList_[0].getAmount(), c.amount, 1e-9);
    EXPECT_NEAR(gained(feed), c.amount, 1e-9);
    // Checked in both directions: the message has to appear when the basis is missing or empty,
    // and must stay away when the charge could be scaled. In the former cases the amount drops to
    // 0 and nothing is charged.
    EXPECT_EQ(hasCode(feed, 10000316), !c.tag.empty());
    if (!c.tag.empty()) {
      EXPECT_NE(messageOf(feed, 10000316).find(c.tag), std::string::npos) << messageOf(feed, 10000316);
    }
  }
}

// 1 kmol of Test Oil through a mixture holding it at a mole fraction of 0.25: 4 kmol of the
// mixture, made up from inventory.
TEST_F(SubModelFeedAmountsTest, APureComponentDeliveredThroughAMixtureChargesTheMixture) {
  FeedProbe feed;
  runFeed(feed, {fixture.read(FeedFixture::kDeliveredGroup)});
  // This is the charge as the run rewrote it, not the one passed in: its material has become the
  // mixture and its amount 1 / 0.25 = 4 kmol.
  const ChargeSpec& charge = feed.chargeList_[0];
  EXPECT_EQ(charge.getSourceKind(), 5);
  EXPECT_NEAR(charge.getAmount(), 4.0, 1e-9);
  EXPECT_EQ(charge.getMaterialID(), FeedFixture::kOilInWaterID);
  EXPECT_NEAR(charge.getResolvedMoles(), 4.0, 1e-9);
  // The receiver starts with 1 kmol of oil. The mixture adds 4 x 0.25 = 1 of oil and 4 x 0.75 = 3
  // of water, hence 2 and 3.
  test::expectBalance(test::componentTotals((*feed.getContentsStates())[1]),
                      {{FeedFixture::kTestOilID, 2.0}, {test::kWaterID, 3.0}});
}

// The charge asks for 5 kmol and its source holds 3. "Inventory" draws the 3 and makes up 2; "All
// or Nothing" leaves the source alone and takes all 5 from inventory; "Keep" draws 3 and accepts
// that the receiver gets less than asked.
TEST_F(SubModelFeedAmountsTest, TheShortfallOptionSharesAChargeBetweenSourceAndInventory) {
  BatchEquipmentUnit* source = fixture.unit(711);
  ASSERT_NE(source, nullptr);
  const struct {
    const char* option;
    double draw, makeUp;
  } cases[] = {{"Inventory", 3, 2}, {"All or Nothing", 0, 5}, {"Keep", 3, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.option);
    // Deleting before inserting leaves one row for the option, whatever the step data or the
    // previous case put there. An UPDATE alone would do nothing if the row were absent.
    fixture.runSql(fixture.stepPath(FeedFixture::kStepId),
                   "DELETE FROM TblFieldData WHERE GroupID = 74 AND FieldTypeID = 100198; "
                   "INSERT INTO TblFieldData (GroupID, SubGroupIndex, FieldTypeID, StringValue) VALUES (74, 1, 100198, '" +
                       std::string(c.option) + "')");
    ChargeSpec charge = fixture.read(FeedFixture::kDrawnGroup);  // 5 kmol
    charge.setSourceContents(FeedFixture::oil(3.0, source));
    FeedProbe feed;
    runFeed(feed, {charge});
    EXPECT_NEAR(feed.chargeList_[0].getTargetAmount(), c.draw, 1e-9);
    EXPECT_NEAR(feed.chargeList_[0].getResolvedMoles(), c.makeUp, 1e-9);
    EXPECT_NEAR(gained(feed), c.draw + c.makeUp, 1e-9);
    const Array<Contents> sources = feed.getSourceStates();
    // A draw leaves a before and after pair for the source. When nothing is drawn the list stays
    // empty, so the check below it may index the states only for a positive draw.
    ASSERT_EQ(sources.getCount(), c.draw > 0 ? 2 : 0);
    if (c.draw > 0) {
      EXPECT_NEAR(sources[0].getMoles() - sources[1].getMoles(), c.draw, 1e-9);
    }
  }
}

// A pure component's make-up subtracts what every draw of the run brings of it.
TEST_F(SubModelFeedAmountsTest, APureComponentMakeUpCountsEveryDrawOfTheRun) {
  // Two charges of the same component, of which only the first has a source. It draws 3 and makes
  // up 5 - 3 = 2. The second asks for 4 from inventory, but the 3 already drawn count against it
  // too, leaving 4 - 3 = 1.
  ChargeSpec drawn = fixture.read(FeedFixture::kDrawnGroup);  // 5 kmol, 3 of them in V-711
  drawn.setSourceContents(FeedFixture::oil(3.0, fixture.unit(711)));
  ChargeSpec fromInventory = fixture.read(FeedFixture::kDrawnGroup);
  fromInventory.setAmount(4.0);
  FeedProbe feed;
  runFeed(feed, {drawn, fromInventory});
  EXPECT_NEAR(feed.chargeList_[0].getResolvedMoles(), 2.0, 1e-9);
  EXPECT_NEAR(feed.chargeList_[1].getResolvedMoles(), 1.0, 1e-9);
  EXPECT_NEAR(gained(feed), 3.0 + 2.0 + 1.0, 1e-9);
}

// The first case takes 50 percent of the 10 kmol held, so 5 move. The second asks for 12 of 10 and
// is cut to 10 with a message. The last two find the source empty, move nothing and differ only in
// the code raised.
TEST_F(SubModelFeedAmountsTest, ATransferMovesAtMostWhatItsSourceHolds) {
  BatchEquipmentUnit* source = fixture.unit(711);
  ASSERT_NE(source, nullptr);
  // An empty source that the charge's own field 100019 names is told by that field.
  const struct {
    double amount;
    const char* unit;
    double held, moved;
    bool namedByTheCharge;
    long code;
  } cases[] = {{50, "percent", 10, 5, false, 0},
               {12, "kmole", 10, 10, false, 10000597},
               {12, "kmole", 0, 0, false, 10000599},
               {12, "kmole", 0, 0, true, 10001291}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.amount) + " " + c.unit + (c.namedByTheCharge ? " from its own source" : ""));
    // Amount and unit are both written before the read, because together they decide how the
    // number is taken: as a share of the source or as kmol.
    setField(FeedFixture::kTransferGroup, 100004, "DoubleValue", std::to_string(c.amount));
    setField(FeedFixture::kTransferGroup, 100004, "UOM", "'" + std::string(c.unit) + "'");
    ChargeSpec transfer = fixture.read(FeedFixture::kTransferGroup);
    if (c.namedByTheCharge) transfer.setUnits100019(EquipmentUnitList(source));
    const Contents before = FeedFixture::oil(c.held, source);
    transfer.setSourceContents(before);
    FeedProbe feed;
    runFeed(feed, {transfer});
    EXPECT_NEAR(feed.chargeList_[0].getAmount(), c.moved, 1e-9);
    EXPECT_NEAR(gained(feed), c.moved, 1e-9);
    // Compares the full list, so a case with code 0 demands that the run raised no message at all.
    EXPECT_EQ(codesOf(feed), c.code ? std::vector<long>({c.code}) : std::vector<long>());
    if (c.code) {
      EXPECT_NE((*feed.getMessages())[0].find("V-711"), std::string::npos);
    }
    if (c.namedByTheCharge) {
      EXPECT_NE((*feed.getMessages())[0].find("Field 100019 of group " + std::to_string(FeedFixture::kTransferGroup)),
                std::string::npos)
          << (*feed.getMessages())[0];
    }
    const Array<Contents> sources = feed.getSourceStates();
    if (c.moved > 0) {
      ASSERT_EQ(sources.getCount(), 2);
      EXPECT_NEAR(sources[1].getMoles(), c.held - c.moved, 1e-9);
    }
  }
}

TEST_F(SubModelFeedAmountsTest, AChargeRelativeToAStreamOrAnotherChargeOfTheStep) {
  FeedProbe feed;
  // Both bases come from the step: 4 kmol / 2 x 1 = 2 for the stream and 3 kmol / 1.5 x 1 = 2 for
  // the solvent, together the 4 kmol gained.
  runFeed(feed, {fixture.read(FeedFixture::kStreamRelativeGroup), fixture.read(FeedFixture::kSolventRelativeGroup)});
  EXPECT_EQ(feed.chargeList_[0].getSourceKind(), 1);
  // 1 kmol per 2 of the step's stream "Wash" (4 kmol); 1 per 1.5 of "Solvent S" (3 kmol).
  EXPECT_NEAR(feed.chargeList_[0].getAmount(), 2.0, 1e-9);
  EXPECT_NEAR(feed.chargeList_[1].getAmount(), 2.0, 1e-9);
  EXPECT_TRUE(codesOf(feed).empty());
  EXPECT_NEAR(gained(feed), 4.0, 1e-9);

  // A stream found but no reference quantity given: nothing to scale by, no charge.
  fixture.runSql(fixture.stepPath(FeedFixture::kStepId),
                 "DELETE FROM TblFieldData WHERE GroupID = 76 AND FieldTypeID = 100165");
  // A new probe is needed, since a second run on the first one would append to its lists and work
  // on charges already rewritten.
  FeedProbe unreferenced;
  runFeed(unreferenced, {fixture.read(FeedFixture::kStreamRelativeGroup)});
  EXPECT_EQ(unreferenced.chargeList_[0].getAmount(), 0.0);
  EXPECT_EQ(codesOf(unreferenced), std::vector<long>({10000480}));

  // Referring to a transfer whose unit has no history: no basis, the amount stays.
  setField(FeedFixture::kStreamRelativeGroup, 100166, "StringValue", "'T'");
  FeedProbe toTransfer;
  // The transfer is listed first, so the relative charge is at index 1. It keeps its written 1
  // kmol, unlike the case above, where a missing reference quantity brought the amount down to 0.
  runFeed(toTransfer, {fixture.read(FeedFixture::kTransferGroup), fixture.read(FeedFixture::kStreamRelativeGroup)});
  EXPECT_NEAR(toTransfer.chargeList_[1].getAmount(), 1.0, 1e-9);
  EXPECT_TRUE(hasCode(toTransfer, 10000478));
  EXPECT_NE(messageOf(toTransfer, 10000478).find("Test Oil"), std::string::npos);
}

}  // namespace
}  // namespace bw
