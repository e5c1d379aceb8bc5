/*
 * These tests check what a continuous equipment unit and a continuous storage tank report about
 * their use: descriptions, schedule chart lines, rows in a results database and a holdup history
 * file. The base fixture reads both units from the equipment database, and each test then gives
 * them streams with recordUse or by loading a step's streams. The tank needs computeHoldup after
 * its streams are in and before it reports, because its texts and rows are built from the computed
 * holdups. A derived fixture adds a results database on disk, which the tests read back with SQL
 * by file path.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "database/EquipmentDatabaseSets.h"
#include "database/REqContentsDetailSet.h"
#include "database/REquipmentContentsSet.h"
#include "database/REquipmentScheduleSet.h"
#include "equipment/AssociatedUnits.h"
#include "equipment/BatchEquipmentUnit.h"
#include "equipment/ContEquipmentUnit.h"
#include "equipment/ContinuousStorage.h"
#include "foundation/RunFiles.h"
#include "platform/dao/Database.h"
#include "support/ContinuousPlantFixture.h"
#include "support/ContinuousUnitsSupport.h"
#include "support/HostDoubles.h"
#include "support/MaterialTestData.h"

namespace bw {
namespace {

using test::kConstantCpLiquidID;
using test::makeFlow;

// Collects the description in a memory stream, so a test can compare the complete text, including
// tabs, padding and line ends.
std::string described(EquipmentUnit& unit) {
  Utf16TextStream out;
  out.openMemory();
  unit.writeDescription(out);
  return test::writtenText(&out);
}

// Members are destroyed in reverse order, so the filter and tank go before the operations,
// procedures and step that their recorded streams refer to, and before the fixture they were read
// through. Keep the two units declared last.
class ContinuousReportsTest : public ::testing::Test {
 protected:
  // The units are read in the body, after every member has been constructed, so the fixture, the
  // message capture and the display units are already in place. The liquid joins the library
  // first, ready for any stream that names it.
  ContinuousReportsTest() {
    library.add(test::constantCpLiquidData());
    filter = test::ContinuousPlantFixture::readUnit<ContEquipmentUnit>(701);
    tank = test::ContinuousPlantFixture::readUnit<ContinuousStorage>(702);
  }
  // Closes the run files while the units and streams still exist; a test may have opened one in
  // memory.
  ~ContinuousReportsTest() override { closeRunFiles(); }

  // A stream of `op` through the filter, at `rate` m3/s.
  void throughFilter(double start, double end, double rate, IEquipmentUnit* from, IEquipmentUnit* to,
                     test::FakeOperation* op, int batch = 1) {
    // The molar rate is passed as 0 because these tests state the flow as a volume, set on the
    // next line. The stream is a local and the tests read the table after it is gone, so they rely
    // on the recorded entry not pointing back to it.
    Stream s = makeFlow({kConstantCpLiquidID, start, end, 0.0, from, to, op, batch});
    s.setVolumeFlowRate(rate);
    // The direction is 1 only when the filter is the destination. Everything else counts as
    // leaving (-1), even a stream bound for some other unit.
    filter->recordUse(nullptr, nullptr, &s, op, op->getUnitProcedure(), op->getUnitProcedure()->getStep(), batch,
                      to == filter.get() ? 1 : -1);
  }

  test::ContinuousPlantFixture fixture;
  test::ComponentLibrary library{true};
  test::MessageCapture messages;
  // The expected texts depend on these units. Times are recorded in seconds and flows in m3/s, so
  // 1800 s prints as 0.5 h and 0.5 / 3600 m3/s as 0.5 Cubic m/h.
  test::ScopedDisplayUnits units{{{"Time", "h"},
                                  {"VolumeFlowRate", "Cubic m/h"},
                                  {"Volume", "Cubic m"},
                                  {"Temperature", "K"},
                                  {"Pressure", "atm"},
                                  {"Mole", "kmole"},
                                  {"Mass", "kg"},
                                  {"Density", "kg/Cubic m"},
                                  {"Viscosity", "cp"},
                                  {"MassHeatCapacity", "J/kg-K"},
                                  {"ParticleSize", "micron"}}};
  // The ids 7, 11 and 101 turn up again in the expected schedule rows as step, unit procedure and
  // operation.
  test::FakeStep step{7};
  test::FakeUnitProcedure up{11, &step};
  test::FakeOperation filtration{101, "1.1. Filter", &up}, wash{102, "1.2. Wash", &up};
  std::unique_ptr<ContEquipmentUnit> filter;
  std::unique_ptr<ContinuousStorage> tank;
};

TEST_F(ContinuousReportsTest, UnitsReadFromTheEquipmentDatabase) {
  ASSERT_NE(filter, nullptr);
  ASSERT_NE(tank, nullptr);
  EXPECT_EQ(filter->getTag(), "CF-701");
  EXPECT_EQ(filter->getCapacityBasis(), "VolumeFlowRate");
  // Capacity is held in m3/s whatever the display unit: 2 m3/h becomes 2 / 3600.
  EXPECT_DOUBLE_EQ(filter->getCapacity(), 2.0 / 3600);
  EXPECT_DOUBLE_EQ(filter->getMaximumFlowFactor(), 0.5);
  EXPECT_EQ(tank->getCapacityBasis(), "Volume");
  EXPECT_DOUBLE_EQ(tank->getMinimumStirredVolume(), 0.5);

  // Associated units by their class's type: the first agitator of the filter is the batch
  // agitator 102, that of the tank the continuous agitator 703.
  ASSERT_NE(filter->getAgitator(), nullptr);
  EXPECT_EQ(filter->getAgitator()->getTag(), "AG-101");
  EXPECT_EQ(filter->getAgitator()->getUnitType(), "Batch");
  ASSERT_NE(tank->getAgitator(), nullptr);
  EXPECT_EQ(tank->getAgitator()->getUnitType(), "Continuous");
  // The same tank, 702, read as a batch unit still gets the continuous agitator: the kind of an
  // associated unit follows its own class and not the unit that owns it.
  std::unique_ptr<BatchEquipmentUnit> batchTank = test::ContinuousPlantFixture::readUnit<BatchEquipmentUnit>(702);
  ASSERT_NE(batchTank->getAgitator(), nullptr);
  EXPECT_EQ(batchTank->getAgitator()->getTag(), "AG-703");
  EXPECT_EQ(batchTank->getAgitator()->getUnitType(), "Continuous");
  // Read without them, none; unknown ids and classes of another type add nothing.
  EXPECT_EQ(test::ContinuousPlantFixture::readUnit<ContEquipmentUnit>(701, false)->getAgitator(), nullptr);
  ASSERT_NE(readAssociatedUnit(601), nullptr);
  EXPECT_EQ(readAssociatedUnit(601)->getTag(), "TK-601");
  EXPECT_EQ(readAssociatedUnit(9999), nullptr);
  // Unit 601 was found just before this update and is not found after it, so the class type has to
  // be looked up on each call; keeping the earlier answer would fail here.
  fixture.runSql(fixture.equipmentPath(), "UPDATE EquipmentClass SET EquipmentType = 'Other' WHERE EquipmentClassID = 8");
  EXPECT_EQ(readAssociatedUnit(601), nullptr);
  // An unknown id or an unsuitable class is answered with null and shows no message.
  EXPECT_TRUE(messages.messages().empty());
}

// Percent utilized is the throughput over the maximum capacity, which is capacity times fill
// factor. With 2 x 0.5 = 1 Cubic m/h, a throughput of 0.5 gives 50 and one of 0.25 gives 25. Only
// streams entering the unit get a row, and overlapping ones keep rows of their own.
TEST_F(ContinuousReportsTest, ContinuousUnitDescription) {
  throughFilter(0.0, 3600.0, 0.5 / 3600, nullptr, filter.get(), &filtration);
  throughFilter(0.0, 3600.0, 0.5 / 3600, filter.get(), nullptr, &filtration);  // leaves: not listed
  throughFilter(1800.0, 5400.0, 0.25 / 3600, nullptr, filter.get(), &wash);
  test::FakeEquipmentUnit lowerCase{1.0, "cf-701"};  // tags match case-sensitively
  throughFilter(0.0, 900.0, 0.1, nullptr, &lowerCase, &wash);
  EXPECT_EQ(described(*filter),
            "CF-701 (Filter - Continuous)\r\n"
            "\tCapacity: 2 Cubic m/h; Fill Factor: 0.5; Maximum Capacity: 1 Cubic m/h\r\n"
            "\r\n"
            "\tStart Time        End Time    Throughput  Percent     \r\n"
            "\t                                          Utilized    \r\n"
            "\t                              Cubic m/h   \r\n"
            "\t0                 1           0.5         50          \r\n"
            "\t0.5               1.5         0.25        25          \r\n");

  // Replaced by another unit: its tag as catalog name, then its maker's texts; the tables
  // start empty.
  CActualEquipmentUnitSet row;
  // The row set must be open on unit 601 while the filter reads from it, and it is closed only
  // afterwards. The filter keeps its tag CF-701 but takes over the class name, capacity and fill
  // factor: 3.6 x 0.8 = 2.88 Cubic m/h.
  ASSERT_TRUE(row.OpenSet(601));
  filter->readActualEquipment(&row);
  row.CloseSet();
  EXPECT_EQ(filter->getNumStreamTable(), 0);
  EXPECT_EQ(described(*filter),
            "CF-701 (Buffer Tank)\r\n"
            "\tTK-601\r\n"
            "\tManufacturer: ; Serial Number: ; Model Number: ; \r\n"
            "\tCapacity: 3.6 Cubic m/h; Fill Factor: 0.8; Maximum Capacity: 2.88 Cubic m/h\r\n"
            "\r\n"
            "\tStart Time        End Time    Throughput  Percent     \r\n"
            "\t                                          Utilized    \r\n"
            "\t                              Cubic m/h   \r\n");
}

// Each unit is deliberately read as the other kind. A continuous unit whose capacity is a volume,
// or a storage tank whose capacity is a flow, writes an empty description and not one with the
// wrong units.
TEST_F(ContinuousReportsTest, EachKindDescribesOnlyItsOwnBasis) {
  std::unique_ptr<ContEquipmentUnit> volumeBased = test::ContinuousPlantFixture::readUnit<ContEquipmentUnit>(702);
  std::unique_ptr<ContinuousStorage> flowBased = test::ContinuousPlantFixture::readUnit<ContinuousStorage>(701);
  EXPECT_EQ(described(*volumeBased), "");
  EXPECT_EQ(described(*flowBased), "");
}

TEST_F(ContinuousReportsTest, StorageDescription) {
  // The order matters: the reload takes the step's streams into the tank's table, and
  // computeHoldup turns that table into the holdups the description lists. The volume is 1 / 8 =
  // 0.125 Cubic m, and its percentage is taken of the usable 3 Cubic m, not of the full 4: 0.125 /
  // 3 = 4.16667 %.
  fixture.feed(tank.get());
  tank->reloadFromStep(&fixture.firstStep);
  tank->computeHoldup();
  // 1 kmol at 8 kmol/m3 in a tank of 4 m3 filled to 0.75.
  EXPECT_EQ(described(*tank),
            "TK-702 (Buffer Tank)\r\n"
            "\tCapacity: 4 Cubic m; Fill Factor: 0.75; Maximum Capacity: 3 Cubic m\r\n"
            "\tMinimum Stirred Volume: 0.5 Cubic m\r\n"
            "\r\n"
            "\tTime              Volume      Percent     \r\n"
            "\t                              Utilized    \r\n"
            "\t                  Cubic m     \r\n"
            "\t0                 0           0           \r\n"
            "\t1                 0.125       4.16667     \r\n");
}

TEST_F(ContinuousReportsTest, ScheduleChartLines) {
  Stream s = makeFlow({kConstantCpLiquidID, 0.9, 2.7, 1.0, nullptr, tank.get(), &filtration, 1});
  tank->recordUse(nullptr, nullptr, &s, &filtration, &up, &step, 1, 1);
  Stream later = makeFlow({kConstantCpLiquidID, 3.5, 4.0, 1.0, tank.get(), nullptr, &wash, 0});
  tank->recordUse(nullptr, nullptr, &later, &wash, &up, &step, 0, -1);
  Stream odd = makeFlow({kConstantCpLiquidID, 4.0, 9.0, 1.0, nullptr, tank.get(), &wash, 0});
  tank->appendStreamTableEntry(odd, &up, &step, 0, 0);  // no direction: no line
  tank->computeHoldup();

  Utf16TextStream out;
  out.openMemory();
  // Starts at 5 to show that the writer adds to the caller's count and does not reset it: two
  // lines make 7.
  int lines = 5;
  tank->writeScheduleChartEntries(out, lines, 3);
  EXPECT_EQ(lines, 7);
  EXPECT_EQ(test::writtenText(&out),
            "   3, 0,  2, 1, \" \", \"TK-702\", \" \", \"Run\", 0\r\n"
            "   3, 3,  4, 1, \" \", \"TK-702\", \" \", \"Run\", 0\r\n");

  // The continuous unit builds its grid first and names the operation and its step.
  throughFilter(0.0, 5.0, 0.001, filter.get(), nullptr, &filtration);
  throughFilter(3.0, 8.0, 0.001, filter.get(), nullptr, &wash);
  Utf16TextStream chart;
  chart.openMemory();
  int count = 0;
  // The streams 0 to 5 and 3 to 8 split the time at 0, 3, 5 and 8, which gives three lines. Both
  // operations are active from 3 to 5, but that interval gets a single line, naming the one
  // recorded first.
  filter->writeScheduleChartEntries(chart, count, 12);
  EXPECT_EQ(count, 3);
  EXPECT_EQ(test::writtenText(&chart),
            "  12, 0,  3, 1, \"1.1. Filter\", \"CF-701\", \" \", \"Run\",7\r\n"
            "  12, 3,  5, 1, \"1.1. Filter\", \"CF-701\", \" \", \"Run\",7\r\n"
            "  12, 5,  8, 1, \"1.2. Wash\", \"CF-701\", \" \", \"Run\",7\r\n");
}

// The path is built from the temporary directory and the holder takes the address of the database
// object, so dir, path, results and holder must stay in this order. The holder makes `results` the
// current results database for the length of one test.
class ContinuousScheduleRowsTest : public ContinuousReportsTest {
 protected:
  // The file has to be created with its tables before it can be opened. The holder already points
  // at `results` by then, so opening it here is enough.
  ContinuousScheduleRowsTest() {
    test::makeDatabase(path, "results");
    results.Open(path);
  }
  // The shared row sets are released in the destructor body, which runs while the database and its
  // holder still exist; the members are destroyed only after it.
  ~ContinuousScheduleRowsTest() override {
    CREquipmentScheduleSet::Destroy();
    CREquipmentContentsSet::Destroy();
    CREqContentsDetailSet::Destroy();
  }
  std::string cell(const std::string& sql) const { return test::queryText(path, sql); }
  long count(const std::string& table) const { return test::queryLong(path, "SELECT COUNT(*) FROM " + table); }

  // Returns the schedule rows in id order, joined by "|". Joining text with NULL gives NULL in
  // SQL, so the columns that may be empty are turned into "-" first; otherwise one empty column
  // would blank the whole row. Each row is a query of its own, so the fixed order is what keeps
  // the offsets from repeating or missing a row.
  std::string rows(const std::string& where = "1") const {
    std::string text;
    const long count = test::queryLong(path, "SELECT COUNT(*) FROM EquipmentSchedule WHERE " + where);
    for (long r = 0; r < count; ++r) {
      if (r) text += "|";
      text += test::queryText(path,
                              "SELECT ifnull(StepID, '-') || ',' || ifnull(UnitProcedureID, '-') || ',' || "
                              "ifnull(OperationID, '-') || ',' || ifnull(BatchNumber, '-') || ',' || EquipmentID || "
                              "',' || StartTime || ',' || EndTime || ',' || TimeUOM FROM EquipmentSchedule WHERE " +
                                  where + " ORDER BY EquipmentScheduleID LIMIT 1 OFFSET " + std::to_string(r));
    }
    return text;
  }

  test::TempDir dir;
  std::string path = dir.file("results.db");
  dao::Database results;
  test::ScopedResultsDatabase holder{&results};
};

TEST_F(ContinuousScheduleRowsTest, ContinuousUnitWritesOneRowPerOperationAndBatchLeavingIt) {
  // A second step, procedure and operation with other ids show that each row takes its ids from
  // its own streams and not from whatever the unit recorded last.
  test::FakeStep otherStep{8};
  test::FakeUnitProcedure otherUp{12, &otherStep};
  test::FakeOperation other{201, "1.1. Dry", &otherUp};
  throughFilter(0.0, 1800.0, 0.001, filter.get(), nullptr, &filtration);
  throughFilter(900.0, 3600.0, 0.001, filter.get(), nullptr, &filtration);
  throughFilter(3600.0, 7200.0, 0.001, filter.get(), nullptr, &other, 2);
  throughFilter(0.0, 7200.0, 0.001, nullptr, filter.get(), &wash, 3);  // into the unit only
  // The answer is 1 for success, not a row count, since two rows are written. The streams of batch
  // 1 run from 0 to 1800 s and from 900 to 3600 s and merge into one row from 0.0 to 1.0 h.
  EXPECT_EQ(filter->writeScheduleResults(), 1);
  EXPECT_EQ(rows(), "7,11,101,1,701,0.0,1.0,h|8,12,201,2,701,1.0,2.0,h");
  EXPECT_TRUE(messages.messages().empty());
}

TEST_F(ContinuousScheduleRowsTest, StorageWritesOneRowPerActiveStreamAndInterval) {
  fixture.feed(tank.get());
  tank->reloadFromStep(&fixture.secondStep);
  // Draws 0.1 kmol/h during the second hour, while the step's feed is running, so that one
  // interval has two active streams. Storage rows leave step, procedure, operation and batch NULL,
  // shown here as "-".
  Stream draw = makeFlow({kConstantCpLiquidID, 3600.0, 7200.0, 0.1 / 3600, tank.get(), nullptr, &wash, 0});
  tank->recordUse(nullptr, nullptr, &draw, &wash, &up, &step, 0, -1);
  tank->computeHoldup();
  EXPECT_EQ(tank->writeScheduleResults(), 1);
  // [1 h, 2 h] has two active streams, so two equal rows.
  EXPECT_EQ(rows(), "-,-,-,-,702,1.0,2.0,h|-,-,-,-,702,1.0,2.0,h|-,-,-,-,702,2.0,3.0,h");
}

TEST_F(ContinuousScheduleRowsTest, NoResultsDatabaseWritesNothing) {
  throughFilter(0.0, 1800.0, 0.001, filter.get(), nullptr, &filtration);
  fixture.feed(tank.get());
  tank->reloadFromStep(&fixture.firstStep);
  tank->computeHoldup();
  // Replaces the fixture's database with none until the test ends. Streams and holdups are already
  // in place, so every 0 below comes from the missing database and not from a lack of data. The
  // checks still work because they read the file by its path.
  test::ScopedResultsDatabase none{nullptr};
  EXPECT_EQ(filter->writeScheduleResults(), 0);
  EXPECT_EQ(filter->writeContentsDetailRows(), 0);
  EXPECT_EQ(filter->writeEmptyContentsRow(), 0);
  EXPECT_EQ(filter->writeDesignContentsRows(1), 0);
  EXPECT_EQ(tank->writeScheduleResults(), 0);
  EXPECT_EQ(tank->writeContentsRows(), 0);
  EXPECT_EQ(tank->writeDesignContentsRows(1), 0);
  EXPECT_EQ(rows(), "");
  for (const char* table : {"EquipmentContents", "EquipmentContentsDetail", "DesignEquipmentContents"})
    EXPECT_EQ(count(table), 0) << table;
}

TEST_F(ContinuousScheduleRowsTest, DetailRowOfAnOperationAndBatchLeavingTheUnit) {
  // Overrides only this test's time unit, so the rows are written in seconds.
  test::ScopedDisplayUnits seconds{{{"Time", "s"}}};
  throughFilter(0.0, 5.0, 0.001, filter.get(), nullptr, &filtration);
  throughFilter(3.0, 8.0, 0.001, filter.get(), nullptr, &filtration);
  EXPECT_EQ(filter->writeScheduleResults(), 1);
  // The two streams overlap from 3 to 5 s, and the row covers 0 to 8. The detail row below
  // likewise gives 8 s and not the 10 s that adding both durations would give.
  EXPECT_EQ(rows(), "7,11,101,1,701,0.0,8.0,s");
  EXPECT_EQ(filter->writeContentsDetailRows(), 1);
  EXPECT_EQ(cell("SELECT StepID || ',' || BatchNumber || ',' || OperationID || ',' || EquipmentID || ',' || "
                 "BatchTime || BatchTimeUOM || ',' || OperationTime || OperationTimeUOM || ',' || "
                 "ifnull(OperationVolume, 'NULL') || ifnull(VesselMassUOM, 'NULL') FROM EquipmentContentsDetail"),
            "7,1,101,701,8.0s,8.0s,NULLNULL");
  EXPECT_EQ(count("EquipmentContentsDetail"), 1);
}

TEST_F(ContinuousScheduleRowsTest, ContinuousUnitWritesOneEmptyHoldupRowAtMost) {
  // The second call also answers 1 but adds nothing, so the call can be repeated. The row carries
  // batch 0 and an id, with the amount, step and time unit left NULL.
  EXPECT_EQ(filter->writeEmptyContentsRow(), 1);
  EXPECT_EQ(filter->writeEmptyContentsRow(), 1);
  ASSERT_EQ(count("EquipmentContents"), 1);
  EXPECT_EQ(cell("SELECT EquipmentID || ',' || BatchNumber || ',' || (ContentsID > 0) || ',' || ifnull(Moles, 'NULL') "
                 "|| ifnull(StepID, 'NULL') || ifnull(TimeUOM, 'NULL') FROM EquipmentContents"),
            "701,0,1,NULLNULLNULL");

  // Each design iteration, this unit's and another's, names an empty holdup row of its own,
  // also where the unit has a row already.
  std::unique_ptr<ContEquipmentUnit> other = test::ContinuousPlantFixture::readUnit<ContEquipmentUnit>(601, false);
  EXPECT_EQ(filter->writeDesignContentsRows(3), 1);
  EXPECT_EQ(filter->writeDesignContentsRows(4), 1);
  EXPECT_EQ(other->writeDesignContentsRows(4), 1);
  EXPECT_EQ(cell("SELECT group_concat(d.DesignIteration || '/' || c.EquipmentID || '/' || c.BatchNumber, ' ') FROM "
                 "(SELECT * FROM DesignEquipmentContents ORDER BY DesignEquipmentContentsID) d "
                 "JOIN EquipmentContents c ON c.ContentsID = d.ContentsID"),
            "3/701/0 4/701/0 4/601/0");
  EXPECT_EQ(cell("SELECT COUNT(DISTINCT ContentsID) FROM DesignEquipmentContents"), "3");
  // One row from the plain calls plus three from the design calls: unlike writeEmptyContentsRow, a
  // design write does not reuse the row that is already there.
  EXPECT_EQ(count("EquipmentContents"), 4);
}

TEST_F(ContinuousScheduleRowsTest, StorageWritesOneContentsRowPerHoldupWithItsComposition) {
  fixture.feed(tank.get());
  tank->reloadFromStep(&fixture.secondStep);
  Stream draw = makeFlow({kConstantCpLiquidID, 3600.0, 7200.0, 0.1 / 3600, tank.get(), nullptr, &wash, 0});
  tank->recordUse(nullptr, nullptr, &draw, &wash, &up, &step, 0, -1);
  tank->computeHoldup();
  // The feed brings 0.5 kmol/h from 1 h to 3 h and the draw takes 0.1 kmol/h until 2 h, hence 0.4
  // and then 0.9 kmol. The empty first holdup is written with time 0 although the first interval
  // begins at 1 h.
  ASSERT_EQ(tank->getContentsCount(), 3);
  EXPECT_EQ(tank->writeContentsRows(), 1);
  ASSERT_EQ(count("EquipmentContents"), 3);
  // Holdup 0 is the empty one at time 0; 0.4 kmol at 2 h, 0.9 kmol at 3 h.
  EXPECT_EQ(cell("SELECT group_concat(ifnull(BatchNumber, '-') || '/' || Time || TimeUOM || '/' || Moles, ' ') "
                 "FROM (SELECT * FROM EquipmentContents ORDER BY EquipmentContentsRowID)"),
            "0/0.0h/0.0 -/2.0h/0.4 -/3.0h/0.9");
  // The values for 0.9 kmol follow from 8 kmol/m3 and 100 kg/kmol: 0.9 / 8 = 0.1125 Cubic m, 90
  // kg, and 8 x 100 = 800 kg/Cubic m.
  EXPECT_EQ(cell("SELECT EquipmentID || ',' || Volume || VolumeUOM || ',' || Mass || MassUOM || ',' || AverageDensity "
                 "|| AverageDensityUOM || ',' || AverageViscosity || AverageViscosityUOM || ',' || AverageHeatCapacity "
                 "|| ',' || AverageMolecularWeight || ',' || "
                 "ifnull(StepID, 'NULL') || ifnull(OperationName, 'NULL') || ifnull(VentStatus, 'NULL') "
                 "FROM EquipmentContents WHERE Time = 3"),
            "702,0.1125Cubic m,90.0kg,800.0kg/Cubic m,1.0cp,1500.0,100.0,NULLNULLNULL");
  // Two composition rows for three holdups: the empty one has no component to store.
  EXPECT_EQ(cell("SELECT COUNT(*) FROM EquipmentContents c JOIN PhaseComponents p ON p.OwnerType = 'contents' "
                 "AND p.OwnerID = c.ContentsID"),
            "2");

  // The design write adds three contents rows to the three already there. Iteration 5 then has six
  // links, so they are not limited to one for each new row.
  EXPECT_EQ(tank->writeDesignContentsRows(5), 1);
  EXPECT_EQ(count("EquipmentContents"), 6);
  EXPECT_EQ(cell("SELECT COUNT(*) FROM DesignEquipmentContents d JOIN EquipmentContents c "
                 "ON c.ContentsID = d.ContentsID WHERE d.DesignIteration = 5"),
            "6");
  // The test liquid has no viscosity data; the library says so and takes 1 cp.
  for (const std::string& m : messages.messages())
    EXPECT_NE(m.find("No liquid viscosity data"), std::string::npos) << m;
}

TEST_F(ContinuousScheduleRowsTest, AFailedRowIsShownAndAnswers0) {
  // The trigger makes SQLite refuse the insert, standing in for any database error. The writer
  // must then answer 0 and show one message that contains the database's own text.
  test::runSql(path,
               "CREATE TRIGGER Refuse BEFORE INSERT ON EquipmentSchedule BEGIN SELECT RAISE(ABORT, 'refused'); END;");
  throughFilter(0.0, 1800.0, 0.001, filter.get(), nullptr, &filtration);
  EXPECT_EQ(filter->writeScheduleResults(), 0);
  ASSERT_EQ(messages.messages().size(), 1u);
  EXPECT_NE(messages.messages()[0].find("refused"), std::string::npos);
}

TEST_F(ContinuousReportsTest, HoldupHistoryInTheContentsFile) {
  fixture.feed(tank.get());
  tank->reloadFromStep(&fixture.firstStep);
  tank->computeHoldup();
  // This call must leave no trace: the expected text below starts with a single header at the
  // first character.
  tank->writeHistory();  // closed: nothing
  Utf16TextStream* con = openRunFileInMemory(RunFile::CON);
  tank->writeHistory();
  const std::string text = test::writtenText(con);
  // Right-aligns text in a column. Text wider than the column is returned whole; without the
  // comparison the unsigned subtraction would wrap round to a huge padding.
  auto field = [](const std::string& text, std::size_t width) {
    return std::string(width > text.size() ? width - text.size() : 0, ' ') + text;
  };
  auto timeLine = [&](const Contents& holdup, const std::string& hours) {
    return "\tTime  " + field(hours, 10) + field("h", 17) + field("Contents ID:", 16) +
           field(std::to_string(holdup.getContentsID()), 4) + "\r\n";
  };
  // The header is exactly 100 characters: 72 underscores, a line end of 2, 22 for the unit line
  // and 4 for the two closing line ends.
  EXPECT_EQ(text.substr(0, 100), std::string(72, '_') + "\r\nEquipment Unit: TK-702\r\n\r\n");
  EXPECT_NE(text.find(timeLine(tank->getContentsList(0), "0")), std::string::npos) << text;
  EXPECT_NE(text.find(timeLine(tank->getContentsList(1), "1")), std::string::npos) << text;
  EXPECT_NE(text.find("\t\tTotal Amount" + std::string(17, ' ') + field("1", 14) + field("100", 14) +
                      field("0.125", 14) + "\r\n\t\t" + std::string(29, ' ') + field("kmole", 14) + field("kg", 14) +
                      field("Cubic m", 14) + "\r\n\r\n"),
            std::string::npos)
      << text;
}

}  // namespace
}  // namespace bw
