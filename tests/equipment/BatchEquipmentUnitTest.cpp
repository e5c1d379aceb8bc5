/*
 * Checks the history a batch equipment unit keeps while a run is simulated. The unit stores
 * snapshots of its contents in a list and its uses in a table whose entries point to the snapshots
 * at their start and end; the bed has a second list and table. A reset makes entry 0, startUse
 * opens a pending entry and recordUse completes it, after which uses can be shifted, cut,
 * discarded, copied or cleared. Many checks compare pointers and counts, because uses share
 * snapshots and a stale or duplicated one would not show in the values.
 */
#include <gtest/gtest.h>

#include "equipment/BatchEquipmentUnit.h"
#include "foundation/Contents.h"
#include "foundation/Stream.h"
#include "platform/material/PureComponent.h"
#include "support/BatchUnitFixture.h"
#include "support/HostDoubles.h"

namespace bw::test {
namespace {

constexpr double kAmbientPressure = 101325.0;  // operation default 43 as shipped: 1 atm

class BatchEquipmentUnitTest : public BatchUnitTest {
 protected:
  // Collects the messages raised during a test, so that a test can require that none were.
  MessageCapture messages;
  // The numbers 21 to 23 are the operation IDs that the truncation tests list.
  FakeOperation charge{21, "1.1. Charge", &up};
  FakeOperation heat{22, "1.2. Heat", &up};
  FakeOperation transfer{23, "1.3. Transfer", &up};
};

// The gas fills the whole volume, not the part below the fill factor: 3 m3 for the vessel,
// although 0.75 of it is usable.
TEST_F(BatchEquipmentUnitTest, AResetFillsTheUnitWithAirAsAnIdealGas) {
  struct Case {
    long id;
    double volume;  // m3 the gas fills
  };
  // The column's capacity already holds its fill factor: 2 / 0.8.
  for (const Case& c : {Case{701, 3.0}, Case{801, 2.5}}) {
    auto unit = resetUnit(c.id);
    ASSERT_TRUE(unit);
    ASSERT_EQ(unit->getContentsTableCount(), 1);
    EXPECT_EQ(unit->getContentsListCount(), 1);
    const ContentsHistoryEntry* initial = unit->getContentsTableEntry(0);
    Contents* air = initial->getContentsAtStart();
    ASSERT_NE(air, nullptr);
    // Start and end are one shared snapshot, so the list holds one item and not two.
    EXPECT_EQ(initial->getContentsAtEnd(), air);
    EXPECT_EQ(initial->getOperation(), nullptr);
    EXPECT_EQ(initial->getStep(), &step);
    EXPECT_EQ(air->getEquipmentUnit(), unit.get());
    EXPECT_GT(air->getContentsID(), 0);
    EXPECT_DOUBLE_EQ(air->getTemperature(), 298.15);
    // Moles by PV / RT, with R in J/(kmol K): 101325 x 3 / (8314.4 x 298.15) = 0.122623 kmol.
    EXPECT_NEAR(air->getMoles(), kAmbientPressure * c.volume / (8314.4 * air->getTemperature()), 1e-12);
    // The same density is expected for both volumes, checked against a plain number so that an
    // error in the formula above cannot hide.
    EXPECT_NEAR(air->getMoles() / c.volume, 0.040874, 5e-7);
    EXPECT_DOUBLE_EQ(air->getPhaseFraction(VAPOR), 1.0);
  }
}

// A plain TEST, because the default must be changed as the fixture is built, before the unit is
// reset and picks its gas.
TEST(BatchEquipmentUnitGasTest, DefaultGasAndStoredMaterialsFillTheUnitInstead) {
  BatchUnitFixture fixture("UPDATE [PREFER-OperationDefaults] SET CurrentDefaultValue = 11488 WHERE OPDefaultID = 117;");
  FakeSimulation simulation;
  auto unit = BatchUnitFixture::readUnit(701);
  unit->resetForRun(&simulation);
  const Contents* gas = unit->getLastContentsAtStart();
  ASSERT_NE(gas, nullptr);
  ASSERT_EQ(gas->getNumberOfComponents(), 1);
  EXPECT_DOUBLE_EQ(gas->getMoleFraction(PureComponent(kNitrogenID)), 1.0);

  unit->setSweepStream(Stream());
  // Replaces the history of the earlier reset, so one entry remains. The sweep stream set just
  // before survives this call, but not the next one, which names no material and falls back to
  // gas.
  unit->resetForRunWithMaterial(&simulation, 4.0, kConstantCpLiquidID);
  ASSERT_EQ(unit->getContentsTableCount(), 1);
  EXPECT_EQ(unit->getContentsListCount(), 1);
  EXPECT_DOUBLE_EQ(unit->getLastContentsAtEnd()->getMoles(), 4.0);
  // 4 kmol of a liquid with 8 kmol in each m3.
  EXPECT_DOUBLE_EQ(unit->getLastContentsAtEnd()->getNonVaporVolume(), 0.5);
  EXPECT_TRUE(unit->hasSweepStream());
  unit->resetForRunWithMaterial(&simulation, 4.0, 0);
  EXPECT_FALSE(unit->hasSweepStream());
  EXPECT_DOUBLE_EQ(unit->getLastContentsAtEnd()->getPhaseFraction(VAPOR), 1.0);
}

TEST_F(BatchEquipmentUnitTest, ARecordedUseAddsOnlyTheSnapshotsItNeeds) {
  auto unit = resetUnit(701);
  // Starting at the time of the latest snapshot takes it as it is.
  unit->startUse(0.0, 1);
  EXPECT_EQ(unit->getContentsListCount(), 1);
  EXPECT_EQ(unit->getLastContentsAtStart(), unit->getContentsListItem(0));
  EXPECT_EQ(unit->getLastContentsTableEntry()->getEndTime(), 0.0);
  // Until recordUse is called, the pending use has no contents at its end, and callers must expect
  // null.
  EXPECT_EQ(unit->getLastContentsAtEnd(), nullptr);

  Contents start = BatchUnitFixture::liquid(0.0, 0.0);
  Contents end = BatchUnitFixture::liquid(1.0, 600.0);
  // Completes the pending entry and adds none. The start passed has the time of the snapshot
  // already held, 0, so that snapshot is kept and only the end is added, as item 1.
  unit->recordUse(&start, &end, nullptr, &charge, &up, &step, 1, 0);
  EXPECT_EQ(unit->getContentsListCount(), 2);  // the end only
  const ContentsHistoryEntry* use = unit->getLastContentsTableEntry();
  EXPECT_EQ(use->getContentsAtStart(), unit->getContentsListItem(0));
  EXPECT_EQ(use->getContentsAtEnd(), unit->getContentsListItem(1));
  EXPECT_EQ(use->getStartTime(), 0.0);
  EXPECT_EQ(use->getEndTime(), 600.0);
  EXPECT_EQ(use->getOperation(), &charge);

  // Another time: a re-timed copy starts the use, and a start at another time adds two.
  unit->startUse(900.0, 1);
  // The latest snapshot is at 600, so a copy timed 900 is added. It still holds the 1 m3 left by
  // the charge.
  EXPECT_EQ(unit->getContentsListCount(), 3);
  EXPECT_DOUBLE_EQ(unit->getLastContentsAtStart()->getNonVaporVolume(), 1.0);
  EXPECT_EQ(unit->getLastContentsAtStart()->getTime(), 900.0);
  Contents later = BatchUnitFixture::liquid(1.0, 950.0);
  Contents heated = BatchUnitFixture::liquid(1.0, 1200.0);
  unit->recordUse(&later, &heated, nullptr, &heat, &up, &step, 1, 0);
  // The start at 950 does not match the 900 of the pending use, so both start and end are added: 3
  // + 2. The snapshot at 900 stays in the list, though the use now starts from another.
  EXPECT_EQ(unit->getContentsListCount(), 5);
  EXPECT_EQ(unit->getLastContentsTableEntry()->getStartTime(), 950.0);
  EXPECT_EQ(unit->getContentsTableCount(), 3);
  // The unit keeps copies: the caller's contents may change.
  heated.setMoles(1.0);
  EXPECT_DOUBLE_EQ(unit->getLastContentsAtEnd()->getMoles(), 8.0);
}

// The second argument is a position in the ID list, and only IDs from there on count. The first
// use by one of them is cut together with all later uses, whatever their operation.
TEST_F(BatchEquipmentUnitTest, TruncationKeepsTheUsesBeforeTheFirstCutOperation) {
  auto unit = resetUnit(701);
  Contents one = BatchUnitFixture::liquid(1.0, 0.0);
  addUse(*unit, &charge, 1, 0, 100, &one);
  addUse(*unit, &heat, 1, 100, 200);
  addUse(*unit, &transfer, 1, 300, 400);
  addUse(*unit, &heat, 2, 400, 500);
  ASSERT_EQ(unit->getContentsTableCount(), 5);
  // Kept as a pointer to show later that the remaining use still has its own snapshot and not a
  // copy.
  Contents* keptEnd = unit->getContentsTableEntry(2)->getContentsAtEnd();

  Array<long> ids;
  unit->truncateHistory(ids, 0);  // an empty list cuts nothing
  EXPECT_EQ(unit->getContentsTableCount(), 5);
  for (long id : {21L, 22L, 23L}) ids.add(id);
  unit->truncateHistory(ids, 3);  // the position lies beyond the list
  EXPECT_EQ(unit->getContentsTableCount(), 5);

  // Position 2 leaves only ID 23, first met at entry 3. Entry 4 goes too, though its operation 22
  // is not among the IDs that count.
  unit->truncateHistory(ids, 2);  // from the transfer (entry 3) on
  ASSERT_EQ(unit->getContentsTableCount(), 3);
  EXPECT_EQ(unit->getLastContentsTableEntry()->getOperation(), &heat);
  // The snapshots are cut with the uses: the end of the last kept use is now the last item.
  EXPECT_EQ(unit->getContentsListItem(unit->getContentsListCount() - 1), keptEnd);
  EXPECT_EQ(unit->getLastContentsAtEnd(), keptEnd);

  // Entry 0 is never a cut point, the first use by a listed operation is.
  unit->truncateHistory(ids, 0);
  EXPECT_EQ(unit->getContentsTableCount(), 1);
  EXPECT_EQ(unit->getContentsListCount(), 1);
}

// The bed table has no initial entry made by a reset, so its entry 0 is an ordinary use and can be
// cut, unlike entry 0 of the main table.
TEST_F(BatchEquipmentUnitTest, TheBedHistoryIsCutItsOwnWay) {
  auto unit = resetUnit(801);
  Contents bed = BatchUnitFixture::liquid(0.5, 10.0);
  unit->recordBedUse(&bed, 1, &charge);
  unit->recordBedUse(&bed, 1, &heat);
  ASSERT_EQ(unit->getBedContentsTableCount(), 2);
  // No step is passed to recordBedUse, yet the entry answers one. It has no contents at its start,
  // so readers of a bed use must allow for null there.
  EXPECT_EQ(unit->findBedUse(&heat, 1)->getStep(), &step);
  EXPECT_EQ(unit->findBedUse(&heat, 1)->getContentsAtStart(), nullptr);
  Array<long> ids;
  ids.add(22);
  unit->truncateHistory(ids, 0);
  EXPECT_EQ(unit->getBedContentsTableCount(), 1);
  EXPECT_EQ(unit->getBedContentsListCount(), 1);
  // The heat is already gone, so the added ID 21 makes the charge at entry 0 the cut.
  ids.add(21);
  unit->truncateHistory(ids, 0);  // a cut at bed entry 0 leaves no bed contents
  EXPECT_EQ(unit->getBedContentsTableCount(), 0);
  EXPECT_EQ(unit->getBedContentsListCount(), 0);
  EXPECT_EQ(unit->getLastBedContents(), nullptr);
}

TEST_F(BatchEquipmentUnitTest, EqualEndTimesKeepTheirOrder) {
  auto unit = resetUnit(701);
  // Removes the initial air entry, so that the three uses are entries 0 to 2.
  unit->clearHistory();
  addUse(*unit, &charge, 1, 0, 5);
  addUse(*unit, &heat, 1, 1, 2);
  addUse(*unit, &transfer, 1, 3, 5);
  Array<ContentsHistoryEntry> copies;
  // End times 5, 2, 5 sort to 2, 5, 5, and the charge stays ahead of the transfer because it was
  // recorded first.
  unit->getEntriesSortedByEndTime(copies);
  ASSERT_EQ(copies.getCount(), 3);
  EXPECT_EQ(copies[0].getOperation(), &heat);
  EXPECT_EQ(copies[1].getOperation(), &charge);
  EXPECT_EQ(copies[2].getOperation(), &transfer);

  // This form sorts pointers and not copies, so the results must be the unit's own entries.
  Array<ContentsHistoryEntry*> in = unit->getContentsTableEntriesOfBatch(1);
  Array<ContentsHistoryEntry*> out;
  BatchEquipmentUnit::sortByEndTime(in, out);
  ASSERT_EQ(out.getCount(), 3);
  EXPECT_EQ(out[0], unit->getContentsTableEntry(1));
  EXPECT_EQ(out[1], unit->getContentsTableEntry(0));
  EXPECT_EQ(out[2], unit->getContentsTableEntry(2));
}

TEST_F(BatchEquipmentUnitTest, ACopyOwnsItsHistory) {
  auto unit = resetUnit(701);
  addUse(*unit, &charge, 1, 0, 100);
  Stream sweep;
  sweep.setName("Nitrogen sweep");
  unit->setSweepStream(sweep);
  auto copy = std::make_unique<BatchEquipmentUnit>(*unit);
  ASSERT_EQ(copy->getContentsTableCount(), 2);
  for (int j = 0; j < 2; ++j) {
    const ContentsHistoryEntry* mine = copy->getContentsTableEntry(j);
    EXPECT_NE(mine, unit->getContentsTableEntry(j));
    EXPECT_NE(mine->getContentsAtEnd(), unit->getContentsTableEntry(j)->getContentsAtEnd());
    EXPECT_EQ(mine->getEndTime(), unit->getContentsTableEntry(j)->getEndTime());
  }
  // Both entries shared one snapshot in the source and must share one in the copy, taken from the
  // copy's own list.
  EXPECT_EQ(copy->getContentsTableEntry(0)->getContentsAtStart(), copy->getContentsListItem(0));
  EXPECT_EQ(copy->getContentsTableEntry(1)->getContentsAtStart(), copy->getContentsListItem(0));
  // Destroyed before the copy is read, so a pointer left to the source's history would now dangle.
  unit.reset();  // the copy's pointers stay good
  EXPECT_EQ(copy->getLastContentsAtEnd()->getTime(), 100.0);
  Stream out;
  copy->getSweepStream(out);
  EXPECT_EQ(out.getName(), "Nitrogen sweep");

  BatchEquipmentUnit assigned(*copy);
  // Assignment, unlike copy construction, leaves the target without history and sweep stream, even
  // where it had them before.
  assigned = *copy;
  EXPECT_EQ(assigned.getContentsTableCount(), 0);
  EXPECT_FALSE(assigned.hasSweepStream());
}

TEST_F(BatchEquipmentUnitTest, ClearingKeepsTheSweepAndDeletingDropsIt) {
  auto unit = resetUnit(701);
  unit->setSweepStream(Stream());
  unit->clearHistory();
  EXPECT_EQ(unit->getContentsTableCount(), 0);
  EXPECT_EQ(unit->getContentsListCount(), 0);
  EXPECT_TRUE(unit->hasSweepStream());
  // An empty table answers null and 0.
  EXPECT_EQ(unit->getLastContentsAtEnd(), nullptr);
  EXPECT_EQ(unit->getLastContentsAtStart(), nullptr);
  EXPECT_EQ(unit->getLastContentsTableEntry(), nullptr);
  EXPECT_EQ(unit->getContentsTableEntry(0), nullptr);
  EXPECT_EQ(unit->getLastEndTime(), 0.0);
  EXPECT_EQ(unit->getLatestEndTime(), 0.0);
  EXPECT_EQ(unit->getLastBatchNumber(), 0);
  EXPECT_EQ(unit->getLastUP(), nullptr);
  EXPECT_EQ(unit->getFirstIdleTime(1), 0.0);
  EXPECT_FALSE(unit->isInUse());
  unit->deleteContentsTableEntries();
  EXPECT_FALSE(unit->hasSweepStream());
  Stream out;
  // A name set beforehand shows that a unit without a sweep stream still overwrites the caller's
  // stream.
  out.setName("left over");
  unit->getSweepStream(out);
  EXPECT_EQ(out.getName(), "");
}

// shiftUse adds to the times and answers the bed use it moved, or null if there is none. The
// snapshot keeps its time of 100, so after a shift the entry holds the valid end time and the
// snapshot does not.
TEST_F(BatchEquipmentUnitTest, ShiftsMoveTheEntryAndBedUseButNotTheSnapshots) {
  auto unit = resetUnit(801);
  addUse(*unit, &charge, 1, 0, 100);
  EXPECT_EQ(unit->shiftUse(&charge, 1, 50.0), nullptr);
  EXPECT_EQ(unit->getLastContentsTableEntry()->getStartTime(), 50.0);
  EXPECT_EQ(unit->getLastContentsTableEntry()->getEndTime(), 150.0);
  EXPECT_EQ(unit->getLastContentsAtEnd()->getTime(), 100.0);
  const Contents packed = BatchUnitFixture::liquid(0.5, 100.0);
  unit->recordBedUse(&packed, 1, &charge);
  unit->recordBedUse(nullptr, 1, &heat);  // nothing to keep
  EXPECT_EQ(unit->getBedContentsTableCount(), 1);
  ContentsHistoryEntry* bed = unit->shiftUse(&charge, 1, 10.0);
  ASSERT_NE(bed, nullptr);
  EXPECT_EQ(bed->getEndTime(), 110.0);
  // Shifts add up: 100 + 50 + 10. The bed use was recorded after the first shift and moved only by
  // the second, from 100 to 110.
  EXPECT_EQ(unit->getLastContentsTableEntry()->getEndTime(), 160.0);
}

TEST_F(BatchEquipmentUnitTest, ASecondPassDiscardsTheLastRecordAndInterleavedNumbersTakeOver) {
  auto unit = resetUnit(801);
  // Set before the use is recorded under batch 1. The entry answers 4 once
  // applyInterleavedBatchNumbers has run.
  charge.elementBatchNumber = 4;
  addUse(*unit, &charge, 1, 0, 100);
  const Contents bed = BatchUnitFixture::liquid(0.5, 100.0);
  unit->recordBedUse(&bed, 1, &charge);
  unit->applyInterleavedBatchNumbers();
  EXPECT_EQ(unit->getLastContentsTableEntry()->getBatchNumber(), 4);
  EXPECT_EQ(unit->findUseByInterleavedBatch(&charge, 4), unit->getLastContentsTableEntry());
  // Uses and snapshots are discarded by separate calls, one item each. The use goes first, so that
  // no entry is left pointing to a deleted snapshot; the air of the reset remains.
  unit->discardLastUse();
  unit->discardLastSnapshot();
  unit->discardLastBedUse();
  unit->discardLastBedContents();
  EXPECT_EQ(unit->getContentsTableCount(), 1);
  EXPECT_EQ(unit->getContentsListCount(), 1);
  EXPECT_EQ(unit->getBedContentsTableCount(), 0);
  EXPECT_EQ(unit->getBedContentsListCount(), 0);
  unit->clearHistory();
  unit->discardLastUse();  // nothing left: nothing happens
  unit->discardLastSnapshot();
}

TEST_F(BatchEquipmentUnitTest, AssociatedUnitsAreBatchUnitsWithoutTheirOwn) {
  // The second argument asks for the associated units to be read too; with 0 the reactor comes
  // without them.
  auto reactor = BatchUnitFixture::readUnit(101, 1);
  ASSERT_TRUE(reactor);
  ASSERT_NE(reactor->getAgitator(), nullptr);
  ASSERT_NE(reactor->getHeatTransferDevice(), nullptr);
  EXPECT_EQ(reactor->getAgitator()->getUnitType(), "Batch");
  EXPECT_EQ(reactor->getAgitator()->getTag(), "AG-101");
  auto alone = BatchUnitFixture::readUnit(101, 0);
  EXPECT_EQ(alone->getAgitator(), nullptr);
  // A buffer tank is no agitator; a missing id adds nothing.
  alone->addAssociatedUnit(601);
  alone->addAssociatedUnit(9999);
  EXPECT_EQ(alone->getAgitator(), nullptr);
  // Neither the unsuitable unit nor the missing one may raise a message.
  EXPECT_TRUE(messages.messages().empty());
}

// Even the initial entry goes, so the unit needs another reset before its contents can be asked
// for. The tag is there again because it is read with the equipment.
TEST_F(BatchEquipmentUnitTest, ReadingTheUnitAgainDeletesItsHistory) {
  auto unit = resetUnit(701);
  addUse(*unit, &charge, 1, 0, 100);
  unit->rereadActualEquipment();
  EXPECT_EQ(unit->getContentsTableCount(), 0);
  EXPECT_EQ(unit->getTag(), "V-701");
}

}  // namespace
}  // namespace bw::test
