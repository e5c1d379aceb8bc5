// The micro-, ultra- and diafilter on a real step database: their groups read by the kinds'
// table, runs through the frame (which checks every unit's balance), the diafilter's buffer
// drawn from a vessel, and scaling.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "equipment/BatchEquipmentUnit.h"
#include "foundation/Stream.h"
#include "operations/separation/BatchMembraneFilter.h"
#include "operations/separation/BatchMembraneModel.h"
#include "support/HeatTestMedia.h"
#include "support/InvalidDataLine.h"
#include "support/MembraneFixture.h"
#include "foundation/UnitsOfMeasure.h"

namespace bw {
namespace {

using test::MembraneFixture;

// Runs the three membrane operations from stored group and field rows and checks what was read,
// where the material went and how long it took. Each test adds an operation row and its groups,
// builds the operation with make, stocks the vessels and calls simulate; the reading and scaling
// tests stop short of a run. Amounts are worked out by hand from a concentration factor, and
// masses are turned into kmol with one molecular weight shared by the components. One test also
// feeds the model directly, without the operation around it, to see the flux it reports.
constexpr long kOp = 96;
constexpr double kDensity = test::kSiblingDensity;  // kmol/m3 of the feed, every component alike

class BatchMembraneFilterTest : public ::testing::Test {
 protected:
  // The description must match in full, with unit names and closing full stop. A nullptr result is
  // also used on purpose, to show that a stream was not made.
  const Stream* stream(const std::string& description) const {
    for (int i = 0; i < fixture.step.getStreamCount(); ++i)
      if (fixture.step.getStream(i)->getDescription() == description) return fixture.step.getStream(i);
    return nullptr;
  }
  // The ids are held in one local array, so begin and end belong to the same sequence even if the
  // getter returns by value.
  bool hasMessage(const Operation& op, long code) const {
    const Array<long> ids = op.getMessageIDs();
    return std::find(ids.begin(), ids.end(), code) != ids.end();
  }
  // A factor-4 concentration of the unlisted components into the retentate.
  void concentrationGroup(long op, double factor) {
    // The group holds the factor and the destination of components that have no row of their own.
    // A factor of 4 leaves a quarter of such a component behind: 40 kmol becomes 10 kmol.
    const long group = fixture.addGroup(op, 200001);
    fixture.addValue(group, 100156, factor);
    fixture.addText(group, 100099, "Retentate");
  }
  // A buffer charge of `amount` in `unit` drawn from V-873 (no material of its own).
  long bufferFromVessel(long op, double amount, const std::string& unit) {
    // Sub-type 300029 marks the group as a buffer charge. A caller can add further fields, such as
    // a charging rate, through the returned group id.
    const long group = fixture.addGroup(op, 200004, 300029);
    fixture.addId(group, 100019, test::kBufferVesselId);
    fixture.addValue(group, 100004, amount, unit);
    fixture.addText(group, 100033, "Buffer");
    return group;
  }

  MembraneFixture fixture;
};

TEST_F(BatchMembraneFilterTest, ValidOnlyWithFeedVesselAndMembraneUnit) {
  struct Case {
    long feed, membrane;
    bool valid;
  };
  for (const Case& c : {Case{1104, 870, true}, Case{0, 870, false}, Case{1104, 0, false}}) {
    // The sum of the two ids is enough to tell the cases apart in a failure message: 1974, 870 and
    // 1104.
    SCOPED_TRACE(c.feed + c.membrane);
    fixture.runSql(fixture.stepPath(7), "DELETE FROM TblGroupData; DELETE FROM TblFieldData;");
    fixture.addOperation(kOp, 57, "Clarify");
    fixture.addMembraneGroup(kOp, 200072, c.feed, c.membrane);
    auto op = fixture.make<BatchMicrofilter>(kOp, "Clarify", 57);
    EXPECT_EQ(op->isDataValid(), c.valid);
    if (!c.valid) {
      fixture.vessel(test::kMembraneFeedVesselId, test::membraneFeed(10.0, 0.0));
      // As with the cake filter, invalid data does not change the return value; only the sequence
      // text shows it.
      EXPECT_EQ(op->simulate(1), 0);
      EXPECT_TRUE(test::endsWithInvalidData(fixture.sequenceText())) << fixture.sequenceText();
    }
    // The next case adds the operation under the same id, so the row has to go first. The id is
    // spelled out in the SQL and must change together with kOp.
    fixture.runSql(fixture.stepPath(7), "DELETE FROM Operation WHERE OperationID = 96;");
  }
}

// The fields stored are the same for each kind, so the differences in the checks come from the
// kind alone: the diafilter takes the buffer as a charge and ignores mode and recycle, while the
// other two read mode and recycle and have no charges.
TEST_F(BatchMembraneFilterTest, EachKindReadsItsOwnGroups) {
  // The same groups under each kind's main group type; a buffer group and a feed group.
  struct Case {
    long type, mainGroup;
    bool feedAndBleed, buffer;
  };
  for (const Case& c : {Case{57, 200072, true, false}, Case{56, 200071, true, false}, Case{55, 200066, false, true}}) {
    SCOPED_TRACE(c.type);
    fixture.runSql(fixture.stepPath(7), "DELETE FROM TblGroupData; DELETE FROM TblFieldData; DELETE FROM Operation WHERE OperationID = 96;");
    fixture.addOperation(kOp, c.type, "Filter");
    const long main = fixture.addMembraneGroup(kOp, c.mainGroup);
    fixture.addText(main, 100158, "Feed and Bleed");
    fixture.addValue(main, 100068, 30.0, "min");
    // In internal units this is 0.036 m3 / 3600 s = 1e-5 m3/(m2 s), the value checked below.
    fixture.addValue(main, 100155, 36.0, "liter/sqm-h");
    fixture.addValue(main, 100395, 60.0, "percent");
    // A buffer charge first: the diafilter's feed stream record is the group after it.
    bufferFromVessel(kOp, 18.015, "kg");
    const long feed = fixture.addGroup(kOp, 200004, 300003);
    fixture.addText(feed, 100033, "Feed");
    fixture.addMembraneOutlet(kOp, 300030, test::kPermeateReceiverId, "Permeate");
    fixture.addMembraneOutlet(kOp, 300031, test::kBleedReceiverId, "Bleed");
    const long components = fixture.addGroup(kOp, 200001);
    fixture.addId(components, 100041, test::kSiblingMediumID);
    fixture.addText(components, 100050, "LIQUID1");
    fixture.addValue(components, 100047, 90.0, "percent");
    fixture.addText(components, 100159, "Retentate");
    // A percentage here is read as a ratio: 100 / 25 = 4, which getRatio100407 returns.
    fixture.addValue(components, 100407, 25.0, "percent");
    const long cells = fixture.addGroup(kOp, 200076);
    // Traced by row: type 3 has no row before it and stays empty, type 2 gives CELL2, the second
    // type 3 repeats CELL2, and type 1 gives CELL1. The cake filter differs here, as it leaves a
    // later type 3 empty.
    const long types[] = {3, 2, 3, 1};
    for (long row = 0; row < 4; ++row) {
      fixture.addId(cells, 100153, types[row], row + 1);
      fixture.addValue(cells, 100047, 10.0 * (row + 1), "", row + 1);
      fixture.addText(cells, 100159, "Permeate", row + 1);
    }
    // Written in lower case, unlike the row destinations, and expected back unchanged.
    fixture.addText(cells, 100099, "permeate");
    const long yields = fixture.addGroup(kOp, 200015);
    fixture.addId(yields, 100041, test::kTestLiquidID, 1);
    fixture.addId(yields, 100041, test::kSiblingMediumID, 2);
    fixture.addValue(yields, 100082, 0.5, "", 1);
    fixture.addValue(yields, 100082, 0.5, "", 2);

    std::unique_ptr<BatchMembraneFilter> op;
    if (c.type == 57) op = fixture.make<BatchMicrofilter>(kOp, "Filter", 57);
    if (c.type == 56) op = fixture.make<BatchUltrafilter>(kOp, "Filter", 56);
    if (c.type == 55) op = fixture.make<BatchDiafilter>(kOp, "Filter", 55);
    op->readData(nullptr);  // a second read replaces what the first read
    ASSERT_TRUE(op->isDataValid());
    EXPECT_EQ(op->getFeedVessel()->getId(), test::kMembraneFeedVesselId);
    EXPECT_EQ(op->getMembraneUnit()->getId(), test::kMembraneUnitId);
    EXPECT_EQ(op->getMode(), c.feedAndBleed ? "Feed and Bleed" : "");
    // The diafilter does not read the recycle field, so the value keeps 1e35, the mark for a
    // number not given.
    EXPECT_DOUBLE_EQ(op->getRecyclePercentage(), c.feedAndBleed ? 60.0 : 1e35);
    EXPECT_DOUBLE_EQ(op->getFiltrationTime(), 1800.0);
    EXPECT_NEAR(op->getPermeateFlux(), 1e-5, 1e-18);
    EXPECT_EQ(op->getChargeCount(), c.buffer ? 1 : 0);
    ASSERT_NE(op->getFeedStreamSpec(), nullptr);
    // The micro- and ultrafilter take the first 200004 group as their feed record, whatever its
    // sub-type, and so carry the label of the buffer group.
    EXPECT_EQ(op->getFeedStreamSpec()->getStreamLabel(), c.buffer ? "Feed" : "Buffer");
    ASSERT_NE(op->getPermeateTransfer(), nullptr);
    EXPECT_EQ(op->getPermeateTransfer()->getStreamLabel(), "Permeate");
    EXPECT_EQ(op->getRetentateTransfer()->getStreamLabel(), "Bleed");
    ASSERT_NE(op->getComponentRecord(), nullptr);
    EXPECT_DOUBLE_EQ(op->getComponentRecord()->getRatio100407(), 4.0);
    // One component row must give one entry; a second read that appended would leave two.
    EXPECT_EQ(op->getComponentRecord()->getTextList100159().getCount(), 1);
    // A cell type of neither phase repeats the row before it.
    const Array<std::string>& names = op->getCellNames();
    ASSERT_EQ(names.getCount(), 4);
    EXPECT_EQ(names[0], "");
    EXPECT_EQ(names[1], "CELL2");
    EXPECT_EQ(names[2], "CELL2");
    EXPECT_EQ(names[3], "CELL1");
    EXPECT_EQ(op->getCellPercents().getCount(), 4);
    EXPECT_EQ(op->getCellDestinations().getCount(), 4);
    EXPECT_EQ(op->getOtherCellsDestination(), "permeate");
    EXPECT_EQ(op->getYields().components.getCount(), 2);
  }
}

TEST_F(BatchMembraneFilterTest, UltrafiltrationConcentratesTheFeedVesselInPlace) {
  // "Feed and Bleed" back to the feed vessel is batch concentration: a quarter stays.
  fixture.addOperation(kOp, 56, "Concentrate");
  const long main = fixture.addMembraneGroup(kOp, 200071);
  fixture.addText(main, 100158, "Feed and Bleed");
  fixture.addValue(main, 100155, 36.0, "liter/sqm-h");  // 1e-5 m3/(m2 s)
  fixture.addMembraneOutlet(kOp, 300030, test::kPermeateReceiverId, "Permeate");
  // The outlet leads back to the feed vessel, which makes its stream a Recycle stream instead of a
  // Bleed stream in the checks below.
  fixture.addMembraneOutlet(kOp, 300031, test::kMembraneFeedVesselId, "Back");
  concentrationGroup(kOp, 4.0);
  auto op = fixture.make<BatchUltrafilter>(kOp, "Concentrate", 56);
  BatchEquipmentUnit* feed = fixture.vessel(test::kMembraneFeedVesselId, test::membraneFeed(40.0, 4.0));
  BatchEquipmentUnit* receiver = fixture.vessel(test::kPermeateReceiverId);
  fixture.vessel(test::kMembraneUnitId);
  ASSERT_EQ(op->simulate(1), 0);

  // The factor applies to both components: 40 + 4 = 44 kmol, of which 44 / 4 = 11 stay and 33
  // pass. With no filtration time stored, the duration is the permeate volume divided by flux and
  // membrane area.
  const double permeateVolume = 33.0 / kDensity;
  EXPECT_NEAR(op->getEndTime() - op->getStartTime(), permeateVolume / 1e-5 / test::kMembraneArea, 1e-6);
  const Contents* kept = feed->getLastContentsAtEnd();
  ASSERT_NE(kept, nullptr);
  EXPECT_NEAR(kept->getComponentMolesInPhase(LIQUID1, PureComponent(test::kTestLiquidID)), 10.0, 1e-9);
  EXPECT_NEAR(kept->getComponentMolesInPhase(LIQUID1, PureComponent(test::kSiblingMediumID)), 1.0, 1e-9);
  // Mass divided by a single molecular weight gives total kmol only because the two components
  // have the same one.
  EXPECT_NEAR(receiver->getLastContentsAtEnd()->getNonVaporMass() / test::kSiblingMolecularWeight, 33.0, 1e-9);
  EXPECT_NE(stream("Recycle stream from UF-870 to V-1104."), nullptr);
  EXPECT_EQ(stream("Bleed stream from UF-870 to V-1104."), nullptr);
  EXPECT_NE(stream("Transfer stream from UF-870 to V-871."), nullptr);
  EXPECT_FALSE(hasMessage(*op, 10000522));
}

// No outlet groups are stored. The permeate still leaves the membrane unit, in a stream without a
// destination, and the retentate remains in the feed vessel. With a factor of 2, the 20 kmol split
// into 10 and 10.
TEST_F(BatchMembraneFilterTest, PermeateWithoutOutletLeavesTheMembraneForNoUnit) {
  fixture.addOperation(kOp, 57, "Clarify");
  const long main = fixture.addMembraneGroup(kOp, 200072);
  fixture.addValue(main, 100068, 10.0, "min");
  concentrationGroup(kOp, 2.0);
  auto op = fixture.make<BatchMicrofilter>(kOp, "Clarify", 57);
  BatchEquipmentUnit* feed = fixture.vessel(test::kMembraneFeedVesselId, test::membraneFeed(20.0, 0.0));
  fixture.vessel(test::kMembraneUnitId);
  ASSERT_EQ(op->simulate(1), 0);
  const Stream* permeate = stream("Transfer stream from UF-870.");
  ASSERT_NE(permeate, nullptr);
  EXPECT_EQ(permeate->getToUnit(), nullptr);
  EXPECT_NEAR(permeate->getTotalMoles(), 10.0, 1e-9);
  EXPECT_NEAR(feed->getLastContentsAtEnd()->getNonVaporMass() / test::kSiblingMolecularWeight, 10.0, 1e-9);
  // No flux is stored, so the given 10 min set the duration.
  EXPECT_NEAR(op->getEndTime() - op->getStartTime(), 600.0, 1e-9);
}

TEST_F(BatchMembraneFilterTest, DiafilterBufferDrawnFromAVesselJoinsTheFeed) {
  // 36.03 kg of Test Medium 18 (2 kmol) from V-873 at 18.015 kg/h: charging takes 2 h,
  // longer than the 10 min given. The buffer's component is not in the feed vessel, so no
  // concentration row holds it back less than wholly.
  fixture.addOperation(kOp, 55, "Wash");
  const long main = fixture.addMembraneGroup(kOp, 200066);
  fixture.addText(main, 100158, "Feed and Bleed");  // not read
  fixture.addValue(main, 100068, 10.0, "min");
  const long buffer = bufferFromVessel(kOp, 36.03, "kg");
  fixture.addValue(buffer, 100018, 18.015, "kg/h");
  fixture.addMembraneOutlet(kOp, 300030, test::kPermeateReceiverId, "Permeate");
  fixture.addMembraneOutlet(kOp, 300031, test::kBleedReceiverId, "Bleed");
  concentrationGroup(kOp, 4.0);
  auto op = fixture.make<BatchDiafilter>(kOp, "Wash", 55);
  BatchEquipmentUnit* feed = fixture.vessel(test::kMembraneFeedVesselId, test::membraneFeed(40.0, 0.0));
  BatchEquipmentUnit* source =
      fixture.vessel(test::kBufferVesselId, test::componentContents(test::kSiblingMediumID, LIQUID1, 5.0));
  BatchEquipmentUnit* receiver = fixture.vessel(test::kPermeateReceiverId);
  fixture.vessel(test::kBleedReceiverId);
  fixture.vessel(test::kMembraneUnitId);
  ASSERT_EQ(op->simulate(1), 0);

  // The amount was stored in kg but the prepared charge is in kmol: 36.03 / 18.015 = 2.
  EXPECT_NEAR(op->getCharges()[0].getAmount(), 2.0, 1e-9);
  EXPECT_NEAR(source->getLastContentsAtEnd()->getNonVaporMass() / test::kSiblingMolecularWeight, 3.0, 1e-9);
  const PureComponent medium(test::kSiblingMediumID);
  // The whole 2 kmol of buffer stays in the feed vessel, whereas the feed liquid is cut by the
  // factor, 40 / 4 = 10, and sends 30 kmol to the permeate receiver.
  EXPECT_NEAR(feed->getLastContentsAtEnd()->getComponentMolesInPhase(LIQUID1, medium), 2.0, 1e-9);
  EXPECT_NEAR(feed->getLastContentsAtEnd()->getComponentMolesInPhase(LIQUID1, PureComponent(test::kTestLiquidID)), 10.0,
              1e-9);
  EXPECT_NEAR(receiver->getLastContentsAtEnd()->getNonVaporMass() / test::kSiblingMolecularWeight, 30.0, 1e-9);
  // An outlet to V-872 is stored, yet no bleed is made, because the diafilter does not read the
  // Feed and Bleed mode.
  EXPECT_EQ(stream("Bleed stream from UF-870 to V-872."), nullptr);
  EXPECT_TRUE(hasMessage(*op, 10000391));
  // The charging time of 7200 s overrides the 600 s given, since filtration cannot end before the
  // buffer is in.
  EXPECT_NEAR(op->getEndTime() - op->getStartTime(), 7200.0, 1e-6);

  // The flux then follows from the charging time, in the user's flux unit.
  BatchMembraneModel model;
  model.setOperation(op.get());
  model.setFilterKind("Diafilter");
  // The run above has used up material, so the vessels are stocked again and the model starts from
  // the same amounts as the operation did.
  fixture.vessel(test::kMembraneFeedVesselId, test::membraneFeed(40.0, 0.0));
  model.setFeedVesselContents(*feed->getLastContentsAtStart());
  model.setMembraneUnitContents(*fixture.vessel(test::kMembraneUnitId)->getLastContentsAtStart());
  model.setPermeateDestinationContents(*fixture.vessel(test::kPermeateReceiverId)->getLastContentsAtStart());
  fixture.vessel(test::kBufferVesselId, test::componentContents(test::kSiblingMediumID, LIQUID1, 5.0));
  // The charges are prepared after the buffer vessel is refilled and before they are handed to the
  // model.
  op->prepareCharges();
  model.setDiafiltrationCharges(op->getCharges());
  model.setConcentrationFactor(4.0);
  model.setOtherComponentsDestination("Retentate");
  model.setFiltrationTime(600.0);
  ASSERT_EQ(model.run(), 0);
  const Array<std::string>& descriptions = *model.getResultDescriptions();
  ASSERT_EQ(descriptions.getCount(), 1);
  EXPECT_EQ(descriptions[0], "Permeate Flux Rate");
  EXPECT_EQ((*model.getResultBases())[0], "Calculated");
  // The flux is permeate volume over time and area. It uses the 7200 s of charging, although the
  // model was given 600 s.
  const double flux = 30.0 / kDensity / 7200.0 / test::kMembraneArea;
  const double reported = (*model.getResultValues())[0];
  // The expected flux is converted to whichever unit the model reports, and the tolerance is
  // relative, so the check does not depend on the size of numbers in that unit.
  EXPECT_NEAR(reported, convertInternalToUserUnits((*model.getResultUnits())[0], flux, 0.0, 0.0), 1e-9 * reported);
  test::expectMaterialBalance(model);
}

// An amount grows with the batch, but a percentage already follows the material it refers to, so
// doubling it would scale twice.
TEST_F(BatchMembraneFilterTest, OnlyTheDiafilterScalesItsBufferAndNotAPercent) {
  for (long type : {55L, 56L}) {
    SCOPED_TRACE(type);
    fixture.runSql(fixture.stepPath(7), "DELETE FROM TblGroupData; DELETE FROM TblFieldData; DELETE FROM Operation WHERE OperationID = 96;");
    fixture.addOperation(kOp, type, "Filter");
    fixture.addMembraneGroup(kOp, type == 55 ? 200066 : 200071);
    // 180.15 kg at 18.015 kg/kmol is 10 kmol, which the factor of 2 turns into the 20 expected
    // below.
    fixture.addCharge(kOp, test::kTestLiquidID, 180.15, "kg", 300029);
    bufferFromVessel(kOp, 50.0, "Percent");
    std::unique_ptr<BatchMembraneFilter> op;
    if (type == 55) op = fixture.make<BatchDiafilter>(kOp, "Filter", 55);
    if (type == 56) op = fixture.make<BatchUltrafilter>(kOp, "Filter", 56);
    op->scale(2.0);
    const Array<ChargeSpec> charges = op->getCharges();
    // The ultrafilter has the same two groups stored but reads no charges, so its list stays empty
    // after scaling.
    ASSERT_EQ(charges.getCount(), type == 55 ? 2 : 0);
    if (type == 55) {
      EXPECT_NEAR(charges[0].getAmount(), 20.0, 1e-12);
      EXPECT_NEAR(charges[1].getAmount(), 50.0, 1e-12);
    }
  }
}

}  // namespace
}  // namespace bw
