/*
 * Checks how the results recordsets round their registered columns when a row is saved, and how
 * their searches place the set on a row. A project database supplies the rounding rules and the
 * BATCH option that switches rounding on; a separate results database receives the rows. Tests
 * write through the sets, which reach that database through the scoped holder, and read back with
 * SQL on the file, so they compare what was stored and not what the members hold. Shared sets must
 * be destroyed before the database they are open on.
 */
#include <gtest/gtest.h>

#include <string>

#include "database/RDesignEquipmentContentsSet.h"
#include "database/REqContentsDetailSet.h"
#include "database/REquipmentContentsSet.h"
#include "database/SimulationOptionSet.h"
#include "platform/dao/Database.h"
#include "support/DbFiles.h"
#include "support/HostDoubles.h"
#include "support/NeighbourFakes.h"
#include "support/ProjectFixture.h"

namespace bw::test {
namespace {

// Below 1: 4 decimal places; below 100: 4 significant digits; below 1e30: whole numbers;
// below 1e-7: 9 decimal places.
std::string projectSql(bool roundingOn) {
  // The limits go in unsorted, so a rule has to be chosen by its limit and not by row order:
  // 5.55e-8 must pass over the rows for 100, 1e30 and 1. SCALEUP keeps rounding on in both
  // variants; just the BATCH row follows roundingOn.
  return std::string(R"sql(
DELETE FROM [PREFER-ResultRounding];
INSERT INTO [PREFER-ResultRounding] (UpperLimit, Type, Precision) VALUES
  (100, 'Significant Digits', 4), (1e30, 'Decimal Places', 0), (1, 'Decimal Places', 4),
  (1e-7, 'Decimal Places', 9);
INSERT INTO SimulationOption (ProjectID, OptionType, ResultsRounding) VALUES (1, 'SCALEUP', 1), (1, 'BATCH', )sql") +
         (roundingOn ? "1" : "0") + ");";
}

class ResultsRecordsetsTest : public ::testing::Test {
 protected:
  explicit ResultsRecordsetsTest(bool roundingOn = true) : fixture(projectSql(roundingOn)) {
    fixture.connect();
    results.Open(path);
  }
  // The body runs before the members are destroyed, so the shared sets go while results, on which
  // they are open, still exists.
  ~ResultsRecordsetsTest() override {
    CREquipmentContentsSet::Destroy();
    CREqContentsDetailSet::Destroy();
    CSimulationOptionSet::Destroy();
  }

  // Writes one contents row with these values in its rounded and unrounded columns.
  void writeContents(double value, double time = 1.23456) {
    // Raising contentsId with each row makes stored() read the row just written. On later calls
    // the set is already open and OpenSet answers at once. A failed ASSERT leaves this helper but
    // not the calling test.
    CREquipmentContentsSet* set = CREquipmentContentsSet::Instance();
    ASSERT_TRUE(set->OpenSet());
    set->AddNew();
    set->m_ContentsID = ++contentsId;
    set->m_EquipmentID = 101;
    set->m_Temperature = value;
    set->m_Time = time;
    set->Update();
  }
  // Reads the row numbered contentsId, so a test that inserts under its own key must set
  // contentsId first.
  double stored(const std::string& column) const {
    return std::stod(queryText(path, "SELECT " + column + " FROM EquipmentContents WHERE ContentsID = " +
                                         std::to_string(contentsId)));
  }

  // Declaration order matters: path is made inside dir, and holder points at results. Destruction
  // runs the other way, so the holder goes before the database and the database before its
  // directory.
  ProjectFixture fixture;
  TempDir dir;
  std::string path = makeDatabase(dir.file("results.db"), "results");
  dao::Database results;
  ScopedResultsDatabase holder{&results};
  MessageCapture messages;
  long contentsId = 0;
};

TEST_F(ResultsRecordsetsTest, RegisteredValuesTakeTheRuleOfTheirMagnitude) {
  EXPECT_TRUE(CREquipmentContentsSet::Instance()->isRoundingOn());
  struct Case {
    double value;
    double expected;
  };
  // Limits are exclusive. 100.0 and 100.4 are not below 100, so they fall to the 1e30 rule, and
  // 100.4 becomes 100 where 4 significant digits would keep it. 1234.5 lies on a half and goes up
  // to 1235, not to the even 1234. 5.55e-8 is 0.0000000555, which 9 decimal places turn into
  // 0.000000056.
  const Case cases[] = {
      {0.123456, 0.1235},   // 4 decimal places below 1
      {12.3456, 12.35},     // 4 significant digits below 100
      {-12.3456, -12.35},   // by its magnitude, keeping its sign
      {1234.5, 1235.0},     // whole numbers below 1e30
      {99.99449, 99.99},    // 4 significant digits
      {100.0, 100.0},       // a limit takes the next larger rule
      {100.4, 100.0},
      {5.55e-8, 5.6e-8},    // a limit far below 1e-6 works
      {1e35, 1e35},         // no rule: the not-computed marker unchanged
  };
  for (const Case& c : cases) {
    writeContents(c.value);
    EXPECT_DOUBLE_EQ(stored("Temperature"), c.expected) << c.value;
    // The time is not a rounded column.
    EXPECT_DOUBLE_EQ(stored("Time"), 1.23456);
  }
  EXPECT_TRUE(messages.messages().empty());
}

TEST_F(ResultsRecordsetsTest, AnEditRoundsOnlyWhatItChanged) {
  // Plain SQL bypasses the recordset, so both values enter the row unrounded.
  results.Execute(
      "INSERT INTO EquipmentContents (ContentsID, EquipmentID, Pressure, Mass) VALUES (7, 101, 12.3456, 12.3456)");
  CREquipmentContentsSet* set = CREquipmentContentsSet::Instance();
  ASSERT_TRUE(set->OpenSet());
  ASSERT_TRUE(set->findByEquipment(101));
  set->Edit();
  // Pressure was loaded as 12.3456 and must stay so; rounding it along with the mass would give
  // 12.35.
  set->m_Mass = 0.123456;
  set->Update();
  contentsId = 7;
  EXPECT_DOUBLE_EQ(stored("Mass"), 0.1235);
  EXPECT_DOUBLE_EQ(stored("Pressure"), 12.3456);
}

TEST_F(ResultsRecordsetsTest, EveryRegisteredColumnIsRoundedAndNoOther) {
  CREquipmentContentsSet* set = CREquipmentContentsSet::Instance();
  ASSERT_TRUE(set->OpenSet());
  set->AddNew();
  set->m_ContentsID = contentsId = 9;
  // m_Time gets the same value as the registered columns, so its unrounded 0.123456 below shows
  // that the column decides and not the value.
  for (double* v : {&set->m_Temperature, &set->m_Pressure, &set->m_Moles, &set->m_Volume, &set->m_Mass,
                    &set->m_AverageDensity, &set->m_AverageMolecularWeight, &set->m_AverageHeatCapacity,
                    &set->m_AverageViscosity, &set->m_Time})
    *v = 0.123456;
  set->Update();
  for (const char* column : {"Temperature", "Pressure", "Moles", "Volume", "Mass", "AverageDensity",
                             "AverageMolecularWeight", "AverageHeatCapacity", "AverageViscosity"})
    EXPECT_DOUBLE_EQ(stored(column), 0.1235) << column;
  EXPECT_DOUBLE_EQ(stored("Time"), 0.123456);

  CREqContentsDetailSet* detail = CREqContentsDetailSet::Instance();
  ASSERT_TRUE(detail->OpenSet());
  detail->AddNew();
  for (double* v : {&detail->m_OperationVolume, &detail->m_VesselVolume, &detail->m_OperationMass,
                    &detail->m_VesselMass, &detail->m_OperationTime, &detail->m_BatchTime})
    *v = 0.123456;
  detail->Update();
  EXPECT_EQ(queryText(path,
                      "SELECT OperationVolume || ',' || VesselVolume || ',' || OperationMass || ',' || VesselMass "
                      "|| ',' || OperationTime || ',' || BatchTime FROM EquipmentContentsDetail"),
            "0.1235,0.1235,0.1235,0.1235,0.123456,0.123456");
}

TEST_F(ResultsRecordsetsTest, TheSharedOptionsSetIsLeftWhereItStood) {
  CSimulationOptionSet* options = CSimulationOptionSet::Instance();
  ASSERT_TRUE(options->OpenSet("SCALEUP"));
  // Destroying the detail set makes the next Instance() build a new one, which has to find its
  // rounding option while the shared options set stands on SCALEUP.
  CREqContentsDetailSet::Destroy();
  EXPECT_TRUE(CREqContentsDetailSet::Instance()->isRoundingOn());
  EXPECT_EQ(CSimulationOptionSet::Instance(), options);
  EXPECT_EQ(options->m_OptionType, "SCALEUP");
}

class RoundingOffTest : public ResultsRecordsetsTest {
 protected:
  // SCALEUP still has rounding on and the rules are still in the table, so unrounded values here
  // show that the BATCH row decides.
  RoundingOffTest() : ResultsRecordsetsTest(false) {}
};

TEST_F(RoundingOffTest, NothingIsRounded) {
  EXPECT_FALSE(CREquipmentContentsSet::Instance()->isRoundingOn());
  writeContents(0.123456);
  EXPECT_DOUBLE_EQ(stored("Temperature"), 0.123456);
}

TEST(ResultsRoundingRulesTest, WithoutRulesOrOptionsValuesStay) {
  ProjectFixture fixture("DELETE FROM [PREFER-ResultRounding]; INSERT INTO SimulationOption (OptionType, "
                         "ResultsRounding) VALUES ('BATCH', 1);");
  fixture.connect();
  TempDir dir;
  const std::string path = makeDatabase(dir.file("results.db"), "results");
  dao::Database results;
  results.Open(path);
  ScopedResultsDatabase holder{&results};
  MessageCapture messages;
  {
    // The option is on but there is no limit to match, so 0.123456 is stored as it is. The scope
    // ends this set before the rounding table is dropped.
    CREqContentsDetailSet set;
    EXPECT_TRUE(set.isRoundingOn());
    EXPECT_EQ(set.getUpperLimits().getCount(), 0);
    ASSERT_TRUE(set.OpenSet());
    set.AddNew();
    set.m_VesselMass = 0.123456;
    set.Update();
  }
  EXPECT_EQ(queryText(path, "SELECT VesselMass FROM EquipmentContentsDetail"), "0.123456");
  // A project whose rounding table is missing: the failure is shown, and nothing is rounded.
  fixture.runSql(fixture.projectPath(), "DROP TABLE [PREFER-ResultRounding];");
  CREqContentsDetailSet set;
  EXPECT_EQ(set.getUpperLimits().getCount(), 0);
  EXPECT_EQ(messages.messages().size(), 1u);
}

class ResultsSearchTest : public ResultsRecordsetsTest {
 protected:
  // Runs after the base constructor, so results is already open. The BatchTime values are distinct
  // and tell which row a search stopped on.
  ResultsSearchTest() {
    results.Execute(
        "INSERT INTO EquipmentContentsDetail (EquipmentID, OperationID, BatchNumber, BatchTime) VALUES "
        "(101, 11, 1, 10), (102, 11, 1, 20), (102, 12, 2, 30), (102, 12, 1, 40)");
    results.Execute("INSERT INTO EquipmentContents (ContentsID, EquipmentID) VALUES (1, 101), (2, 102), (3, 102)");
  }
};

TEST_F(ResultsSearchTest, FindDetailMatchesOperationAndBatchUnless0) {
  CREqContentsDetailSet* set = CREqContentsDetailSet::Instance();
  ASSERT_TRUE(set->OpenSet());
  struct Case {
    long equipment, operation, batch;
    bool found;
    double batchTime;
  };
  // A 0 for operation or batch matches any value, and the first matching row wins: 102/12/0 fits
  // the rows with times 30 and 40 and answers 30. 101/12/0 fails because unit 101 has just
  // operation 11.
  const Case cases[] = {
      {102, 0, 0, true, 20}, {102, 12, 0, true, 30}, {102, 0, 2, true, 30},
      {102, 12, 1, true, 40}, {101, 12, 0, false, 0}, {103, 0, 0, false, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(set->findDetail(c.equipment, c.operation, c.batch), c.found) << c.equipment << "/" << c.operation;
    if (c.found) EXPECT_DOUBLE_EQ(set->m_BatchTime, c.batchTime);
    else EXPECT_TRUE(set->IsEOF());
  }
}

// The search by all three keys goes through an index; it answers as the walk from the first
// row would, for rows added, changed or read again since the index was made.
TEST_F(ResultsSearchTest, FindDetailFollowsRowsAddedChangedAndReadAgain) {
  CREqContentsDetailSet* set = CREqContentsDetailSet::Instance();
  ASSERT_TRUE(set->OpenSet());
  ASSERT_TRUE(set->findDetail(102, 12, 1));
  EXPECT_DOUBLE_EQ(set->m_BatchTime, 40);
  const auto add = [&](long equipment, long operation, long batch, double time) {
    set->AddNew();
    set->m_EquipmentID = equipment;
    set->m_OperationID = operation;
    set->m_BatchNumber = batch;
    set->m_BatchTime = time;
    set->Update();
  };
  add(103, 13, 3, 50);
  add(101, 11, 1, 60);  // a second row of a key: the first still answers
  ASSERT_TRUE(set->findDetail(103, 13, 3));
  EXPECT_DOUBLE_EQ(set->m_BatchTime, 50);
  ASSERT_TRUE(set->findDetail(101, 11, 1));
  EXPECT_DOUBLE_EQ(set->m_BatchTime, 10);

  // Editing a key column must move the row in the index: 102/12/1 stops answering, and 102/12/5
  // leads to the same row, known by its time of 40.
  ASSERT_TRUE(set->findDetail(102, 12, 1));
  set->Edit();
  set->m_BatchNumber = 5;
  set->Update();
  EXPECT_FALSE(set->findDetail(102, 12, 1));
  EXPECT_TRUE(set->IsEOF());
  ASSERT_TRUE(set->findDetail(102, 12, 5));
  EXPECT_DOUBLE_EQ(set->m_BatchTime, 40);

  // Rows another connection wrote are found once the set reads its rows again.
  results.Execute("INSERT INTO EquipmentContentsDetail (EquipmentID, OperationID, BatchNumber, BatchTime) "
                  "VALUES (104, 14, 4, 70)");
  set->Requery();
  ASSERT_TRUE(set->findDetail(104, 14, 4));
  EXPECT_DOUBLE_EQ(set->m_BatchTime, 70);
  // Unit and operation match the new row but the batch does not, so all three keys count.
  EXPECT_FALSE(set->findDetail(104, 14, 5));
}

TEST_F(ResultsSearchTest, FindByEquipmentStopsAtTheFirstRowOfTheUnit) {
  CREquipmentContentsSet* set = CREquipmentContentsSet::Instance();
  ASSERT_TRUE(set->OpenSet());
  ASSERT_TRUE(set->findByEquipment(102));
  EXPECT_EQ(set->m_ContentsID, 2);
  EXPECT_FALSE(set->findByEquipment(7));
  EXPECT_TRUE(set->IsEOF());
  // An already open set answers at once and stays bound.
  EXPECT_TRUE(set->OpenSet());
}

TEST_F(ResultsRecordsetsTest, SearchesOnAnEmptyTableDoNotMove) {
  CREquipmentContentsSet* set = CREquipmentContentsSet::Instance();
  ASSERT_TRUE(set->OpenSet());
  EXPECT_FALSE(set->findByEquipment(101));
  EXPECT_TRUE(set->IsEOF() && set->IsBOF());
  CREqContentsDetailSet closed;
  EXPECT_FALSE(closed.findDetail(101, 0, 0));
}

TEST_F(ResultsRecordsetsTest, TheDesignSetIsLocalAndClosesWhenAsked) {
  CRDesignEquipmentContentsSet set;
  ASSERT_TRUE(set.OpenSet());
  set.AddNew();
  set.m_DesignIteration = 2;
  set.m_ContentsID = 17;
  set.Update();
  set.CloseSet();
  EXPECT_FALSE(set.IsOpen());
  EXPECT_EQ(queryText(path, "SELECT DesignIteration || ',' || ContentsID FROM DesignEquipmentContents"), "2,17");
  {
    // With no database behind the holder, opening fails without a message. The set was closed
    // above, so this is a real attempt to open.
    ScopedResultsDatabase none{nullptr};
    EXPECT_FALSE(set.OpenSet());
    EXPECT_TRUE(messages.messages().empty());
  }
}

}  // namespace
}  // namespace bw::test
