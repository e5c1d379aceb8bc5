/*
 * Checks the reports a batch equipment unit makes of its recorded uses, as chart lines, database
 * rows and text blocks. Each test adds uses with addUse, calls a writer, then compares the text of
 * an in-memory stream or the rows read back by SQL from a temporary results database. The fixture
 * makes that database the current one through a scoped holder, so the writers need no database
 * argument. Use times are given in seconds: the chart shows them as whole seconds, while the rows
 * convert them to the display units set here.
 */
#include <gtest/gtest.h>

#include <string>

#include "database/REqContentsDetailSet.h"
#include "equipment/BatchEquipmentUnit.h"
#include "foundation/Contents.h"
#include "foundation/RunFiles.h"
#include "platform/dao/Database.h"
#include "support/BatchUnitFixture.h"
#include "support/DbFiles.h"
#include "support/HostDoubles.h"

namespace bw::test {
namespace {

// The first two bytes are the byte order mark, dropped so that expected strings hold text only.
// The stream must be open already, since substr(2) throws on fewer than two bytes.
std::string text(const Utf16TextStream& out) { return utf16leToUtf8(out.memoryBytes().substr(2)); }

class BatchUnitReportsTest : public BatchUnitTest {
 protected:
  // The holder and the display units are already in place when this body runs. The tables must
  // exist before results opens the file, and the unit is reset last, which gives it the initial
  // air entry that several tests count.
  BatchUnitReportsTest() {
    makeDatabase(path, "results");
    results.Open(path);
    unit = resetUnit(701);
    chart.openMemory();
  }
  // Some tests open CON in memory. Closing it here, also for tests that never opened it, keeps one
  // test's stream from reaching the next.
  ~BatchUnitReportsTest() override { closeRunFile(RunFile::CON); }

  // Reads by path and not through results, so it counts what has reached the file. The table name
  // goes into the SQL unquoted and must be a plain identifier.
  long rows(const std::string& table) const { return queryLong(path, "SELECT COUNT(*) FROM " + table); }

  MessageCapture messages;
  TempDir dir;
  // Needs dir declared above it, as members are initialized in declaration order. On destruction
  // the order reverses: holder goes before results, and results before the directory that holds
  // its file.
  std::string path = dir.file("results.db");
  dao::Database results;
  ScopedResultsDatabase holder{&results};
  // Expected rows depend on these: 600 s becomes 10 min and 1 m3 becomes 1000 liter.
  ScopedDisplayUnits units{{{"Time", "min"}, {"Volume", "liter"}, {"Mass", "kg"}, {"Mole", "kmole"},
                            {"Temperature", "K"}, {"Pressure", "Pa"}}};
  // The unit's uses point to these operations, so they are declared before unit and outlive it.
  // The number is the OperationID expected in the rows.
  FakeOperation charge{21, "1.1. Charge", &up};
  FakeOperation heat{22, "1.2. Heat", &up};
  std::unique_ptr<BatchEquipmentUnit> unit;
  Utf16TextStream chart;
};

// Two uses give three lines, because the gap from 600 to 900 gets one of its own. That line
// carries the ID of the operation that ends the wait, 22, and reads In Use because the charge left
// liquid in the unit.
TEST_F(BatchUnitReportsTest, ChartLinesShowUsesAndTheIdleTimeBetween) {
  Contents one = BatchUnitFixture::liquid(1.0, 0);
  addUse(*unit, &charge, 1, 0, 600, &one);
  // The end of 1499.7 is charted as 1499: the fraction is cut off, not rounded.
  addUse(*unit, &heat, 1, 900, 1499.7);
  int lines = 2;
  unit->writeScheduleChartEntries(chart, lines, 3);
  // The writer adds to the caller's count, 2 + 3, and does not start it again from 0.
  EXPECT_EQ(lines, 5);
  EXPECT_EQ(text(chart),
            "   3, 0,  600, 1, \"1.1. Charge\", \"V-701\", \"21\", \"Run\",5\r\n"
            "   3, 600,  900, 1, \"In Use\", \"V-701\", \"22\", \"In Use\",5\r\n"
            "   3, 900,  1499, 1, \"1.2. Heat\", \"V-701\", \"22\", \"Run\",5\r\n");
}

// With no liquid held, the gap from 20 to 30 reads Available, and its field after the times stays
// blank. The time before the first use, 0 to 10, gets no line.
TEST_F(BatchUnitReportsTest, AnEmptyUnitIsAvailableAndANegativeInterleavedBatchShowsNone) {
  addUse(*unit, &charge, 1, 10, 20);
  // Must be set before addUse, which is when the use takes the number over.
  heat.elementBatchNumber = -1;
  addUse(*unit, &heat, 1, 30, 40);
  int lines = 0;
  unit->writeScheduleChartEntries(chart, lines, 12);
  EXPECT_EQ(lines, 3);
  EXPECT_EQ(text(chart),
            "  12, 10,  20, 1, \"1.1. Charge\", \"V-701\", \"21\", \"Run\",5\r\n"
            "  12, 20,  30, , \"Available\", \"V-701\", \"22\", \"Available\",5\r\n"
            "  12, 30,  40, 1, \"1.2. Heat\", \"V-701\", \"22\", \"Run\",5\r\n");
}

// The name holds one quote, which must come out as two so that a reader of the quoted field does
// not end it early.
TEST_F(BatchUnitReportsTest, AQuoteInANameIsDoubledInItsQuotedField) {
  FakeOperation pipe{23, "1.3. Charge 2\" line", &up};
  addUse(*unit, &pipe, 1, 0, 60);
  int lines = 0;
  unit->writeScheduleChartEntries(chart, lines, 0);
  EXPECT_EQ(text(chart), "   0, 0,  60, 1, \"1.3. Charge 2\"\" line\", \"V-701\", \"23\", \"Run\",5\r\n");
}

// 1e35 stands for a time not given, and 1e20 is a real number too large for an integer. Converting
// either directly would be undefined in C++, so 0 is expected. No idle line appears, as the first
// use ends after the second starts.
TEST_F(BatchUnitReportsTest, ATimeNotGivenOrBeyondAnIntegerIsWritten0) {
  addUse(*unit, &charge, 1, 0, 1e35);
  addUse(*unit, &heat, 1, 1e20, 1e35);
  int lines = 0;
  unit->writeScheduleChartEntries(chart, lines, 0);
  EXPECT_EQ(text(chart),
            "   0, 0,  0, 1, \"1.1. Charge\", \"V-701\", \"21\", \"Run\",5\r\n"
            "   0, 0,  0, 1, \"1.2. Heat\", \"V-701\", \"22\", \"Run\",5\r\n");
}

// The same heat object is recorded twice with different numbers, and its rows still differ: 3,
// then null. The number is therefore kept with each use at the time of addUse and not read from
// the operation when the rows are written. It replaces the batch passed to addUse, here 2 and 4,
// while the charge keeps its 1.
TEST_F(BatchUnitReportsTest, ScheduleRowsCarryTheShownBatch) {
  addUse(*unit, &charge, 1, 0, 600);
  heat.elementBatchNumber = 3;
  addUse(*unit, &heat, 2, 600, 1200);
  heat.elementBatchNumber = -1;
  addUse(*unit, &heat, 4, 1200, 1800);
  ASSERT_EQ(unit->writeScheduleResults(), 1);
  // IFNULL is needed because joining a null with || gives null, and group_concat would then leave
  // the whole row out unnoticed.
  EXPECT_EQ(queryText(path, "SELECT group_concat(StepID || ',' || UnitProcedureID || ',' || OperationID || ',' || "
                            "IFNULL(BatchNumber, 'null') || ',' || EquipmentID || ',' || StartTime || ',' || "
                            "EndTime || ',' || TimeUOM, ';') FROM EquipmentSchedule"),
            "5,11,21,1,701,0.0,10.0,min;5,11,22,3,701,10.0,20.0,min;5,11,22,null,701,20.0,30.0,min");
}

// Each writer stops at its first failed row, so two refused schedule rows give one message and the
// answer 0.
TEST_F(BatchUnitReportsTest, AFailedRowIsShownOnceAndAnswered) {
  addUse(*unit, &charge, 1, 0, 600);
  addUse(*unit, &heat, 1, 600, 1200);
  // The first trigger refuses every schedule row. The second lets through entry 0, whose null
  // OperationID does not equal 22, and the charge, so the failure comes after two good rows, which
  // stay in the table.
  runSql(path,
         "CREATE TRIGGER Refuse BEFORE INSERT ON EquipmentSchedule BEGIN SELECT RAISE(ABORT, 'refused'); END;"
         "CREATE TRIGGER RefuseContents BEFORE INSERT ON EquipmentContents WHEN NEW.OperationID = 22 "
         "BEGIN SELECT RAISE(ABORT, 'no contents'); END;");
  EXPECT_EQ(unit->writeScheduleResults(), 0);
  EXPECT_EQ(unit->writeContentsProfileResults(), 0);
  // An assertion that ends the test, since the next lines index both messages.
  ASSERT_EQ(messages.messages().size(), 2u);
  EXPECT_NE(messages.messages()[0].find("refused"), std::string::npos);
  EXPECT_NE(messages.messages()[1].find("no contents"), std::string::npos);
  EXPECT_EQ(rows("EquipmentContents"), 2);  // entry 0 and the charge, not what follows
}

// One row is written for the initial entry and one for the use. The use's row describes the
// contents at its end: 10 min, 1000 liter and 800 kg.
TEST_F(BatchUnitReportsTest, ContentsRowsAndTheirCompositions) {
  Contents one = BatchUnitFixture::liquid(1.0, 0);
  addUse(*unit, &charge, 1, 0, 600, &one);
  ASSERT_EQ(unit->writeContentsProfileResults(), 1);
  ASSERT_EQ(rows("EquipmentContents"), 2);
  const Contents* end = unit->getLastContentsAtEnd();
  EXPECT_EQ(queryText(path, "SELECT ContentsID || ',' || StepID || ',' || BatchNumber || ',' || UnitProcedureID || ',' "
                            "|| UnitProcedureName || ',' || OperationID || ',' || OperationName || ',' || Time || ',' "
                            "|| TimeUOM || ',' || EquipmentID || ',' || Volume || ',' || VolumeUOM || ',' || Mass || "
                            "',' || VentStatus FROM EquipmentContents WHERE OperationID = 21"),
            std::to_string(end->getContentsID()) + ",5,1,11,Reaction,21,1.1. Charge,10.0,min,701,1000.0,liter,800.0,1");
  // The initial entry: no operation or unit procedure, batch 0.
  EXPECT_EQ(queryText(path, "SELECT IFNULL(OperationID, 'null') || ',' || BatchNumber || ',' || StepID FROM "
                            "EquipmentContents WHERE ContentsID = " +
                                std::to_string(unit->getContentsTableEntry(0)->getContentsAtEnd()->getContentsID())),
            "null,0,5");
  // Compositions are tied to their row by owner type and contents ID. Only a lower bound is
  // checked, so the number of phase and component rows may vary.
  EXPECT_GE(queryLong(path, "SELECT COUNT(*) FROM PhaseComponents WHERE OwnerType = 'contents' AND OwnerID = " +
                                std::to_string(end->getContentsID())),
            1);
}

TEST_F(BatchUnitReportsTest, DetailRowsAreAddedOnceAndUpdatedWhenTheUseChanged) {
  Contents one = BatchUnitFixture::liquid(1.0, 0);
  Contents three = BatchUnitFixture::liquid(3.0, 0);
  addUse(*unit, &charge, 1, 0, 600, &one);
  addUse(*unit, &heat, 1, 600, 1200, &three);
  ASSERT_EQ(unit->writeContentsDetailResults(), 1);
  // One row for each use; unlike the contents rows, the initial entry has none.
  ASSERT_EQ(rows("EquipmentContentsDetail"), 2);
  // The operation columns hold the change made by the use and the vessel columns the total after
  // it: 3000 - 1000 = 2000 liter and 2400 - 800 = 1600 kg. Likewise the use lasts 10 min and ends
  // at 20 min.
  EXPECT_EQ(queryText(path, "SELECT StepID || ',' || BatchNumber || ',' || OperationVolume || ',' || VesselVolume || "
                            "',' || OperationMass || ',' || VesselMass || ',' || OperationTime || ',' || BatchTime || "
                            "',' || BatchTimeUOM FROM EquipmentContentsDetail WHERE OperationID = 22"),
            "5,1,2000.0,3000.0,1600.0,2400.0,10.0,20.0,min");
  // The same batch time leaves a row alone (the mark survives); a moved use rewrites it.
  runSql(path, "UPDATE EquipmentContentsDetail SET VesselMassUOM = 'mark'");
  // The mark was written behind the back of the shared record set. Destroying the set makes the
  // next write open a new one that sees the rows as they now are.
  CREqContentsDetailSet::Destroy();
  ASSERT_EQ(unit->writeContentsDetailResults(), 1);
  EXPECT_EQ(queryLong(path, "SELECT COUNT(*) FROM EquipmentContentsDetail WHERE VesselMassUOM = 'mark'"), 2);
  // Moves the end from 1200 s to 1260 s, which is the 21.0 min expected below. The differing batch
  // time is what causes the rewrite, and the row count shows an update, not an insert.
  unit->shiftUse(&heat, 1, 60.0);
  ASSERT_EQ(unit->writeContentsDetailResults(), 1);
  EXPECT_EQ(rows("EquipmentContentsDetail"), 2);
  EXPECT_EQ(queryText(path, "SELECT VesselMassUOM || ',' || BatchTime FROM EquipmentContentsDetail WHERE OperationID = 22"),
            "kg,21.0");
}

// The answer 1 means that nothing failed, not that rows were written: the detail writer gives it
// with an empty table.
TEST_F(BatchUnitReportsTest, AnInventoryLocationWritesItsChartAndOneContentsRowOnly) {
  auto inventory = resetUnit(501);
  addUse(*inventory, &charge, 1, 0, 600);
  Utf16TextStream* con = openRunFileInMemory(RunFile::CON);
  inventory->writeHistory();
  // Opening the file already wrote the byte order mark, so an untouched stream reads as empty text
  // here.
  EXPECT_EQ(text(*con), "");
  int lines = 0;
  inventory->writeScheduleChartEntries(chart, lines, 1);
  EXPECT_EQ(lines, 1);
  EXPECT_EQ(inventory->writeContentsProfileResults(), 1);
  // Batch 0 is the initial entry; the charge of batch 1 gets no row.
  EXPECT_EQ(queryText(path, "SELECT group_concat(BatchNumber) FROM EquipmentContents"), "0");
  EXPECT_EQ(inventory->writeContentsDetailResults(), 1);
  EXPECT_EQ(rows("EquipmentContentsDetail"), 0);
}

// A location's one design row names the contents row written with it, its first contents.
TEST_F(BatchUnitReportsTest, AnInventoryLocationsDesignRowNamesTheContentsRowItWrites) {
  auto inventory = resetUnit(501);
  addUse(*inventory, &charge, 1, 0, 600);
  EXPECT_EQ(inventory->writeDesignContentsResults(2), 1);
  EXPECT_EQ(queryText(path, "SELECT group_concat(d.DesignIteration || ':' || e.BatchNumber || ':' || e.ContentsID) "
                            "FROM DesignEquipmentContents d JOIN EquipmentContents e USING (ContentsID)"),
            "2:0:" + std::to_string(inventory->getContentsTableEntry(0)->getContentsAtEnd()->getContentsID()));
  // The join above hides design rows without a matching contents row and the reverse, so both
  // tables are counted on their own.
  EXPECT_EQ(rows("DesignEquipmentContents"), 1);
  EXPECT_EQ(rows("EquipmentContents"), 1);
}

// The call writes the contents profile too, so no separate call to writeContentsProfileResults is
// needed for the IDs to be found.
TEST_F(BatchUnitReportsTest, DesignRowsListEveryEntryThenTheProfile) {
  addUse(*unit, &charge, 1, 0, 600);
  ASSERT_EQ(unit->writeDesignContentsResults(3), 1);
  EXPECT_EQ(queryText(path, "SELECT group_concat(DesignIteration || ':' || ContentsID) FROM DesignEquipmentContents"),
            "3:" + std::to_string(unit->getContentsTableEntry(0)->getContentsAtEnd()->getContentsID()) + ",3:" +
                std::to_string(unit->getLastContentsAtEnd()->getContentsID()));
  EXPECT_EQ(rows("EquipmentContents"), 2);
  // Takes the place of the fixture's database until the end of the test, and without a database
  // the writer answers 0.
  ScopedResultsDatabase none{nullptr};
  EXPECT_EQ(unit->writeDesignContentsResults(4), 0);
}

TEST_F(BatchUnitReportsTest, TheHistoryBlockOfTheContentsFile) {
  // Must come before the reset, which is when the air takes its number. The unit made by the
  // fixture already has one, so a new unit is reset.
  Material::initializeContentsCounter(7);  // the initial air's contents ID
  unit = resetUnit(701);
  Contents one = BatchUnitFixture::liquid(1.0, 0);
  addUse(*unit, &charge, 1, 0, 600, &one);
  // The contents were made with time 0, and the bed record keeps that time. This is why the bed
  // block reads Time 0 while the charge block, timed by addUse, reads 10.
  unit->recordBedUse(&one, 1, &charge);
  // The run's initial air (3 m3 at 298.15 K and 101325 Pa: 0.122623 kmol), then the charge
  // of 1 m3 of test oil (8 kmol, 800 kg) ending at 10 min, then the bed's record of it.
  const std::string chargeOfOil =
      "\t\t                Batch Number:   1\r\n"
      "\t\t                Step/Version:Step 1 (version: 1.0)\r\n"
      "\t\t              Unit Procedure:                    Reaction\r\n"
      "\t\t                   Operation:                 1.1. Charge\r\n"
      "\t\t Temperature:  298.15       K     Pressure:  101325  Pa\r\n"
      "\r\n"
      "\t\t                    Component         Phase    Mole Frac.    Mass Frac.\r\n"
      "\t\t                     Test Oil       LIQUID1             1             1\r\n"
      "\r\n"
      "\t\t                 Total Amount             8           800          1000\r\n"
      "\t\t                                      kmole            kg         liter\r\n"
      "\t\t  Total Liquid + Solid Amount             8           800          1000\r\n"
      "\t\t                                      kmole            kg         liter\r\n"
      "\r\n";  // each block ends with an empty line
  // The first block has no batch, unit procedure or operation line, because the initial entry has
  // no operation. The charge and the bed hold the same oil, so their blocks differ only in the
  // time line.
  const std::string expected =
      "________________________________________________________________________\r\n"
      "Equipment Unit: V-701\r\n"
      "\r\n"
      "\tTime           0              min    Contents ID:   7\r\n"
      "\t\t                Step/Version:Step 1 (version: 1.0)\r\n"
      "\t\t Temperature:  298.15       K     Pressure:  101325  Pa\r\n"
      "\r\n"
      "\t\t                    Component         Phase    Mole Frac.    Mass Frac.\r\n"
      "\t\t                       Oxygen         VAPOR          0.21      0.232918\r\n"
      "\t\t                     Nitrogen         VAPOR          0.79      0.767082\r\n"
      "\r\n"
      "\t\t                 Total Amount      0.122623       3.53772          3000\r\n"
      "\t\t                                      kmole            kg         liter\r\n"
      "\t\t  Total Liquid + Solid Amount             0             0             0\r\n"
      "\t\t                                      kmole            kg         liter\r\n"
      "\r\n"
      "\tTime          10              min    Contents ID:   0\r\n" +
      chargeOfOil +
      "\tBed Contents\r\n"
      "\t____________\r\n"
      "\r\n"
      "\tTime           0              min    Contents ID:   0\r\n" +
      chargeOfOil;
  Utf16TextStream* con = openRunFileInMemory(RunFile::CON);
  unit->writeHistory();
  EXPECT_EQ(text(*con), expected);
  // A pending use without contents at end writes no block.
  unit->startUse(700, 1);
  // Opening the file again gives an empty stream, so the whole text can be compared once more.
  con = openRunFileInMemory(RunFile::CON);
  unit->writeHistory();
  EXPECT_EQ(text(*con), expected);
}

TEST_F(BatchUnitReportsTest, TheDescriptionOfAVolumeUnit) {
  auto vessel = resetUnit(702);
  // Chosen to give a round share: 1.125 m3 is 50 percent of the 2250 liter that 3000 liter hold at
  // a fill factor of 0.75.
  Contents one = BatchUnitFixture::liquid(1.125, 0);
  addUse(*vessel, &charge, 1, 0, 600, &one);
  vessel->writeDescription(chart);
  EXPECT_EQ(text(chart),
            "V-702 (Vessel - Receiver)\r\n"
            "\tCapacity: 3000 liter; Fill Factor: 0.75; Maximum Capacity: 2250 liter\r\n"
            "\tMinimum Stirred Volume: 500 liter\r\n"
            "\r\n"
            "\t1.1. Charge       1125        50          \r\n"
            "\r\n"
            "\tMaximum Volume in this Unit: 1125 liter\r\n"
            "\r\n");
  // A unit replaced from the catalog names the item; one sized to nothing shows 0 percent.
  auto empty = resetUnit(701);
  addUse(*empty, &charge, 1, 0, 600);
  // The charge brought no liquid, so the capacity becomes 0 and the share would be 0 divided by 0;
  // the line must show 0.
  empty->sizeToMaximumVolume();
  Utf16TextStream out;
  out.openMemory();
  empty->writeDescription(out);
  EXPECT_NE(text(out).find("\t1.1. Charge       0           0           \r\n"), std::string::npos) << text(out);
  empty->setVolumePerBatchSize(0.1);
  // Asks for 15 x 0.1 = 1.5 m3, which the 2 m3 item named below can hold.
  ASSERT_TRUE(empty->selectCatalogSize(1, 15.0));
  Utf16TextStream replaced;
  replaced.openMemory();
  empty->writeDescription(replaced);
  EXPECT_NE(text(replaced).find("\tReceiver 2 m3\r\n\tManufacturer: Vendor C; Serial Number: S-2; Model Number: R-2; \r\n"),
            std::string::npos)
      << text(replaced);
  // A unit rated by flow has no description.
  auto tank = resetUnit(601);
  Utf16TextStream none;
  none.openMemory();
  tank->writeDescription(none);
  EXPECT_EQ(text(none), "");
}

}  // namespace
}  // namespace bw::test
