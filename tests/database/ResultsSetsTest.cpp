/*
 * Checks the results recordsets against the template database: the columns they bind, the columns
 * they round, the lifetime of the shared instances and the transaction that surrounds a run. The
 * first fixture puts its own database behind the scoped holder and uses one generic routine to
 * fill a row of a set and compare it with the stored row. The transaction tests go through the
 * real ResultsDatabase instead, where rows reach the file only by a commit. Sets find their
 * database through the current holder when they are opened, so a holder has to exist first and the
 * sets have to be destroyed before it.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "database/EquipmentScheduleSet.h"
#include "database/RAirEmissionSummarySet.h"
#include "database/RCellTypeSet.h"
#include "database/RCurveTableSet.h"
#include "database/RDesignAirEmissionSummarySet.h"
#include "database/RDesignEquipmentContentsSet.h"
#include "database/RDesignEquipmentHistorySet.h"
#include "database/RDesignExecutiveSummarySet.h"
#include "database/RDesignStreamSummarySet.h"
#include "database/RDesignUtilitySummarySet.h"
#include "database/REqContentsDetailSet.h"
#include "database/REquipmentContentsSet.h"
#include "database/REquipmentScheduleSet.h"
#include "database/REquipmentServiceSummarySet.h"
#include "database/REquipmentSummarySet.h"
#include "database/RLaborSummarySet.h"
#include "database/RMiscellaneousCostsSet.h"
#include "database/ROperationDetailSet.h"
#include "database/ROperationScheduleSet.h"
#include "database/RPackagingMaterialSummarySet.h"
#include "database/RPlotTableSet.h"
#include "database/RPlotTypeSet.h"
#include "database/RPowerSummarySet.h"
#include "database/RPureComponentsSet.h"
#include "database/RStepSummarySet.h"
#include "database/RStreamSummarySet.h"
#include "database/RTextRecipeSet.h"
#include "database/RUtilitySummarySet.h"
#include "database/ResultsDatabase.h"
#include "database/RxyTableSet.h"
#include "platform/dao/Database.h"
#include "support/DbFiles.h"
#include "support/HostDoubles.h"
#include "support/NeighbourFakes.h"
#include "support/ProjectFixture.h"

namespace bw::test {
namespace {

// Reported when a holder exists but its file could not be opened. With no holder at all the sets
// stay silent, so the two cases can be told apart.
constexpr char kNotOpened[] = "Database file is not opened yet!";

// Every value below 1e30 keeps 4 significant digits.
std::string projectSql(bool roundingOn) {
  // One rule covers the test values, so a registered column turns 1.23456789 into 1.235 and always
  // differs from what was written. A column that comes back unchanged was therefore not rounded.
  return std::string(
             "DELETE FROM [PREFER-ResultRounding];"
             "INSERT INTO [PREFER-ResultRounding] (UpperLimit, Type, Precision) VALUES (1e30, 'Significant Digits', 4);"
             "INSERT INTO SimulationOption (ProjectID, OptionType, ResultsRounding) VALUES (1, 'BATCH', ") +
         (roundingOn ? "1" : "0") + ");";
}

// Empty text gives no parts, and a trailing comma adds no empty one.
std::vector<std::string> split(const std::string& text) {
  std::vector<std::string> parts;
  std::stringstream in(text);
  for (std::string part; std::getline(in, part, ',');) parts.push_back(part);
  return parts;
}

// Gives the type name the template declares for a bound column. Long, Short and Bool share
// INTEGER, so the comparison cannot tell these three apart.
const char* sqlType(dao::ColumnType type) {
  switch (type) {
    case dao::ColumnType::Double: return "REAL";
    case dao::ColumnType::Text:
    case dao::ColumnType::DateTime: return "TEXT";
    default: return "INTEGER";
  }
}

// Runs on a fresh copy of the template, the sets reaching it through the current holder.
class ResultsSetsTest : public ::testing::Test {
 protected:
  // The holder already points at results when the file is opened here; the sets look for it only
  // when a test opens them.
  explicit ResultsSetsTest(bool roundingOn = true) : fixture(projectSql(roundingOn)) {
    fixture.connect();
    results.Open(path);
  }

  // Opens a set of the class, checks that it binds the template table's columns in order
  // and type (an unbound column may only be the table's own row key), and writes one row
  // with 1.23456789 in every double column. Answers the double columns whose stored value
  // differs from what was written.
  template <class Set>
  std::set<std::string> writeEveryColumn() {
    // The table name is added to each failure below, which would otherwise not tell for which
    // class the template was running.
    SCOPED_TRACE(Set::kTable);
    Set set;
    EXPECT_TRUE(set.OpenSet());
    // The exchange collects name, type and member address of each bound column. The addresses
    // point into set, so they can be used to fill it below, but only while set lives.
    dao::FieldExchange fx;
    set.DoFieldExchange(fx);
    const std::string table = std::string(Set::kTable).substr(1, std::strlen(Set::kTable) - 2);

    // Vectors and not sets, so that a column bound out of order fails the comparison too.
    std::vector<std::string> bound, inTable;
    for (const dao::FieldBinding& b : fx.columns()) bound.push_back(b.name + ":" + sqlType(b.type));
    const std::set<std::string> boundNames = [&] {
      std::set<std::string> names;
      for (const dao::FieldBinding& b : fx.columns()) names.insert(b.name);
      return names;
    }();
    // Each entry reads name:type:pk, for example Temperature:REAL:0. SQLite gives pk as the
    // position within the primary key, counted from 1, and 0 for a column outside it.
    for (const std::string& column : split(queryText(
             path, "SELECT group_concat(name || ':' || type || ':' || pk, ',') FROM pragma_table_info('" + table + "')"))) {
      const std::vector<std::string> parts = [&] {
        std::vector<std::string> p;
        std::stringstream in(column);
        for (std::string part; std::getline(in, part, ':');) p.push_back(part);
        return p;
      }();
      // Only an unbound INTEGER key column may be missing from the set. Any other unbound column
      // stays in inTable and makes the comparison fail.
      if (!boundNames.count(parts[0]) && parts[1] == "INTEGER" && parts[2] == "1") continue;
      inTable.push_back(parts[0] + ":" + parts[1]);
    }
    EXPECT_EQ(bound, inTable);

    set.AddNew();
    // The member address carries no type, so each cast has to match the type the set bound it
    // with; a wrong one would write the wrong number of bytes into the set.
    for (const dao::FieldBinding& b : fx.columns()) {
      switch (b.type) {
        case dao::ColumnType::Long: *static_cast<long*>(b.member) = 7; break;
        case dao::ColumnType::Double: *static_cast<double*>(b.member) = 1.23456789; break;
        case dao::ColumnType::Text: *static_cast<std::string*>(b.member) = "t"; break;
        case dao::ColumnType::Bool: *static_cast<bool*>(b.member) = true; break;
        case dao::ColumnType::Short: *static_cast<short*>(b.member) = 3; break;
        case dao::ColumnType::DateTime: *static_cast<dao::DateTime*>(b.member) = dao::DateTime::fromParts(2026, 1, 2); break;
      }
    }
    // Key columns numbered by the database stay 0 so that it numbers them.
    for (const dao::FieldBinding& b : fx.columns())
      if (b.type == dao::ColumnType::Long && queryText(path, "SELECT pk FROM pragma_table_info('" + table +
                                                                 "') WHERE name = '" + b.name + "'") == "1")
        *static_cast<long*>(b.member) = 0;
    // The rounding shows in the stored row, so the set is saved and closed before the file is
    // queried.
    set.Update();
    set.CloseSet();

    // Exact comparison is sound here: the nine digits of 1.23456789 survive SQLite's text form and
    // the way back through stod, so a difference means the value was changed on saving.
    std::set<std::string> changed;
    for (const dao::FieldBinding& b : fx.columns()) {
      if (b.type != dao::ColumnType::Double) continue;
      // Quoted because a column may be named like an SQL keyword.
      const std::string stored = queryText(path, "SELECT \"" + b.name + "\" FROM " + table);
      if (std::stod(stored) != 1.23456789) changed.insert(b.name);
    }
    // One row proves that Update wrote it, and that the queries above, which have no WHERE, read
    // that row. A second call for the same class in one test would fail here.
    EXPECT_EQ(queryLong(path, "SELECT count(*) FROM " + table), 1);
    return changed;
  }

  // Order matters: path is made inside dir, and holder takes the address of results, so it must be
  // declared after it and is destroyed before it.
  ProjectFixture fixture;
  TempDir dir;
  std::string path = makeDatabase(dir.file("results.db"), "results");
  dao::Database results;
  ScopedResultsDatabase holder{&results};
  MessageCapture messages;
};

using Names = std::set<std::string>;

TEST_F(ResultsSetsTest, EverySetBindsItsTemplateTableAndRoundsOnlyItsListedColumns) {
  // Columns that the air emission and stream tables both round; each adds its own below. The sets
  // are compared whole, so a missing column fails as well as one rounded without being listed.
  const Names state{"Temperature", "Pressure", "Moles", "Volume", "VolumetricFlowRate", "Mass", "AverageDensity",
                    "AverageMolecularWeight"};
  Names air = state;
  air.insert({"InitialTemperature", "FinalTemperature", "InitialPressure", "FinalPressure", "SweepRate", "FillVolume",
              "SystemVolume", "SystemTemperature", "VolumeFreeSpace", "LeakRate", "AmountofGasEvolved",
              "WeightofSolidAfterDry", "LOD"});
  Names stream = state;
  stream.insert({"BOD", "COD", "Nitrogen", "BTUContent", "ThOD", "TOC", "AverageHeatCapacity", "AverageViscosity"});

  EXPECT_EQ(writeEveryColumn<CRAirEmissionSummarySet>(), air);
  // An empty result means that no double column changed, which also holds for a table without
  // double columns.
  EXPECT_EQ(writeEveryColumn<CRCellTypeSet>(), Names{});
  EXPECT_EQ(writeEveryColumn<CRCurveTableSet>(), Names{});
  EXPECT_EQ(writeEveryColumn<CRDesignAirEmissionSummarySet>(), Names{});
  EXPECT_EQ(writeEveryColumn<CRDesignEquipmentContentsSet>(), Names{});
  EXPECT_EQ(writeEveryColumn<CRDesignEquipmentHistorySet>(), Names{});
  // The outer parentheses keep the preprocessor from taking the commas inside the braces as
  // separators of macro arguments.
  EXPECT_EQ(writeEveryColumn<CRDesignExecutiveSummarySet>(),
            (Names{"AverageInputBatchSize", "AverageOutputBatchSize", "PotentialOutputBatchSize",
                   "CalculatedProductionRate", "CalculatedProductionQuantity"}));
  EXPECT_EQ(writeEveryColumn<CRDesignStreamSummarySet>(), Names{});
  EXPECT_EQ(writeEveryColumn<CRDesignUtilitySummarySet>(), Names{});
  EXPECT_EQ(writeEveryColumn<CREqContentsDetailSet>(),
            (Names{"OperationVolume", "VesselVolume", "OperationMass", "VesselMass"}));
  EXPECT_EQ(writeEveryColumn<CREquipmentContentsSet>(),
            (Names{"Temperature", "Pressure", "Moles", "Volume", "Mass", "AverageDensity", "AverageMolecularWeight",
                   "AverageHeatCapacity", "AverageViscosity"}));
  EXPECT_EQ(writeEveryColumn<CREquipmentScheduleSet>(), Names{});
  EXPECT_EQ(writeEveryColumn<CREquipmentServiceSummarySet>(), (Names{"Pressure", "Volume", "VolumetricFlowRate"}));
  EXPECT_EQ(writeEveryColumn<CREquipmentSummarySet>(),
            (Names{"OperationVolume", "OccupancyTime", "Capacity", "MinimumStirredVolume", "MaximumDesignPressure",
                   "MaximumDesignTemperature", "MinimumDesignPressure", "MinimumDesignTemperature"}));
  EXPECT_EQ(writeEveryColumn<CRLaborSummarySet>(), Names{});
  EXPECT_EQ(writeEveryColumn<CRMiscellaneousCostsSet>(), Names{});
  EXPECT_EQ(writeEveryColumn<CROperationDetailSet>(), Names{"Value"});
  EXPECT_EQ(writeEveryColumn<CROperationScheduleSet>(), Names{});
  EXPECT_EQ(writeEveryColumn<CRPackagingMaterialSummarySet>(), Names{});
  EXPECT_EQ(writeEveryColumn<CRPlotTableSet>(), Names{});
  EXPECT_EQ(writeEveryColumn<CRPowerSummarySet>(), Names{"Energy"});
  EXPECT_EQ(writeEveryColumn<CRPureComponentsSet>(),
            (Names{"MolecularWeight", "BOD", "COD", "ThOD", "TOC", "Nitrogen", "BTUContent"}));
  EXPECT_EQ(writeEveryColumn<CRStepSummarySet>(),
            (Names{"AverageBatchTime", "AverageCycleTime", "CampaignTime", "AverageBatchSize", "PotentialBatchSize",
                   "AverageStepYield", "MinimumBatchSize", "AverageBatchSizeForPlan"}));
  EXPECT_EQ(writeEveryColumn<CRStreamSummarySet>(), stream);
  EXPECT_EQ(writeEveryColumn<CRTextRecipeSet>(), Names{});
  EXPECT_EQ(writeEveryColumn<CRUtilitySummarySet>(),
            (Names{"InletTemperature", "OutletTemperature", "InletPressure", "OutletPressure", "Moles", "Volume",
                   "VolumetricFlowRate", "Mass", "HeatDuty"}));
  EXPECT_EQ(writeEveryColumn<CRxyTableSet>(), Names{});
  // The template's plot kinds are read, not written.
  CRPlotTypeSet types;
  // Opened for reading alone: writeEveryColumn expects a single row in the table, and this one
  // already holds the template's rows.
  ASSERT_TRUE(types.OpenSet());
  EXPECT_EQ(types.GetRecordCount(), 15);
  EXPECT_TRUE(messages.messages().empty());
}

TEST_F(ResultsSetsTest, StreamTemperatureKeepsFourDigitsAndTheTimeStays) {
  CRStreamSummarySet* set = CRStreamSummarySet::Instance();
  ASSERT_TRUE(set->OpenSet());
  set->AddNew();
  set->m_StreamID = 5;
  // Both columns get the same number, so the stored 351.2 beside 351.23456 comes from the column
  // list and not from the value.
  set->m_Temperature = 351.23456;
  set->m_StartTime = 351.23456;
  set->Update();
  EXPECT_EQ(queryText(path, "SELECT Temperature || ',' || StartTime FROM StreamSummary"), "351.2,351.23456");
  CRStreamSummarySet::Destroy();
}

class ResultsRoundingOffTest : public ResultsSetsTest {
 protected:
  // The rule stays in the table and only the BATCH option is 0, so the sets whose columns changed
  // above must now store them as written.
  ResultsRoundingOffTest() : ResultsSetsTest(false) {}
};

TEST_F(ResultsRoundingOffTest, NoColumnChanges) {
  EXPECT_EQ(writeEveryColumn<CRStreamSummarySet>(), Names{});
  EXPECT_EQ(writeEveryColumn<CRStepSummarySet>(), Names{});
}

TEST_F(ResultsSetsTest, PlotCurveAndPointsLinkThroughTheNumbersReadBack) {
  CRPlotTableSet* plots = CRPlotTableSet::Instance();
  CRCurveTableSet* curves = CRCurveTableSet::Instance();
  CRxyTableSet* points = CRxyTableSet::Instance();
  ASSERT_TRUE(plots->OpenSet() && curves->OpenSet() && points->OpenSet());
  for (long type : {1L, 13L}) {
    plots->AddNew();
    plots->m_PlotTypeID = type;
    plots->m_OperationID = 40;
    plots->Update();
    // The database numbers the plot while saving, and after AddNew and Update a DAO set does not
    // stand on the new row. Moving to the last modified row reads the number back; without it the
    // curve would be linked to another plot or none.
    plots->SetBookmark(plots->GetLastModifiedBookmark());
    const long plotId = plots->m_PlotID;
    curves->AddNew();
    curves->m_PlotID = plotId;
    curves->m_CurveName = "LIQUID";
    curves->Update();
    // The same step for the curve, needed before its points can carry its number.
    curves->SetBookmark(curves->GetLastModifiedBookmark());
    for (double x : {0.0, 60.0}) {
      points->AddNew();
      points->m_CurveID = curves->m_CurveID;
      points->m_xValue = x;
      // The plot type goes into y, so the joined text shows whether each point hangs on the right
      // plot.
      points->m_yValue = static_cast<double>(type);
      points->Update();
    }
  }
  // Two plots with two points each give four entries. A wrong plot or curve number would drop
  // entries from the join or pair them with the wrong description.
  EXPECT_EQ(queryText(path,
                      "SELECT group_concat(t.Description || ':' || x.xValue || ':' || x.yValue, '|') FROM PlotTable p "
                      "JOIN PlotType t ON t.PlotTypeID = p.PlotTypeID JOIN CurveTable c ON c.PlotID = p.PlotID "
                      "JOIN xyTable x ON x.CurveID = c.CurveID"),
            "Contents Temperature vs. Time:0.0:1.0|Contents Temperature vs. Time:60.0:1.0|"
            "Contents Mass vs. Time:0.0:13.0|Contents Mass vs. Time:60.0:13.0");
  CRPlotTableSet::Destroy();
  CRCurveTableSet::Destroy();
  CRxyTableSet::Destroy();
}

TEST_F(ResultsSetsTest, AMessageLongerThanAShortTextIsKeptWhole) {
  CROperationDetailSet* details = CROperationDetailSet::Instance();
  ASSERT_TRUE(details->OpenSet());
  details->AddNew();
  details->m_OperationID = 3;
  details->m_Type = "Comment";
  // 400 characters are more than the 255 that a short text field holds in Access.
  details->m_Remarks = std::string(400, 'x');
  details->m_MessageID = 12;
  details->Update();
  details->AddNew();
  details->m_OperationID = 3;
  details->m_Type = "Comment";
  details->m_Remarks = "second";
  details->Update();
  // The rows were numbered 1 and 2 by the database, as neither set m_OperationDetailID; the word
  // second has 6 letters.
  EXPECT_EQ(queryText(path, "SELECT group_concat(OperationDetailID || ':' || length(Remarks)) FROM OperationDetails"),
            "1:400,2:6");
  CROperationDetailSet::Destroy();
}

// The twelve shared sets, each checked the same way.
template <class Set>
void checkSharedLifetime(bool closesOnCloseSet) {
  // Walks one shared set through its life: made once, opened, opened again without effect, closed
  // on request, destroyed and made anew. closesOnCloseSet tells whether CloseSet really closes
  // this class or leaves it open for its other users.
  SCOPED_TRACE(Set::kTable);
  Set* set = Set::Instance();
  EXPECT_EQ(Set::Instance(), set);
  ASSERT_TRUE(set->OpenSet());
  dao::Database* openedOn = set->GetDatabase();
  EXPECT_TRUE(set->OpenSet());  // already open: not opened again
  EXPECT_EQ(set->GetDatabase(), openedOn);
  set->CloseSet();
  EXPECT_EQ(set->IsOpen(), !closesOnCloseSet);
  // Succeeds either way: a closed set is opened again, one left open answers at once.
  EXPECT_TRUE(set->OpenSet());
  Set::Destroy();
  // The new object may get the address of the old one, so comparing pointers would prove nothing.
  // That it is closed shows that it is new.
  Set* fresh = Set::Instance();
  ASSERT_NE(fresh, nullptr);
  EXPECT_FALSE(fresh->IsOpen());
  Set::Destroy();
}

TEST_F(ResultsSetsTest, OnlyThePackagingSetClosesAmongTheSharedSets) {
  checkSharedLifetime<CRStreamSummarySet>(false);
  checkSharedLifetime<CREquipmentContentsSet>(false);
  checkSharedLifetime<CREquipmentScheduleSet>(false);
  checkSharedLifetime<CRxyTableSet>(false);
  checkSharedLifetime<CRPlotTableSet>(false);
  checkSharedLifetime<CRCurveTableSet>(false);
  checkSharedLifetime<CROperationDetailSet>(false);
  checkSharedLifetime<CRLaborSummarySet>(false);
  checkSharedLifetime<CRMiscellaneousCostsSet>(false);
  checkSharedLifetime<CRPowerSummarySet>(false);
  checkSharedLifetime<CRPackagingMaterialSummarySet>(true);
  checkSharedLifetime<CREqContentsDetailSet>(false);
  EXPECT_TRUE(messages.messages().empty());
}

TEST(ResultsSetsWithoutDatabaseTest, NoHolderIsSilentAndAnUnopenedFileSaysSoPerSet) {
  MessageCapture messages;
  // No ResultsDatabase exists yet, which counts as nothing to open and not as an error.
  EXPECT_FALSE(CROperationDetailSet::Instance()->OpenSet());
  CRStepSummarySet local;
  EXPECT_FALSE(local.OpenSet());
  EXPECT_TRUE(messages.messages().empty());

  TempDir dir;
  writeFile(dir.file("not.MDB"), "no database");
  // The file exists but is no database. A holder is made all the same and reports the failed open
  // once; the sets then report for themselves.
  ResultsDatabase* holder = ResultsDatabase::Instance(dir.file("not.MDB"));
  ASSERT_NE(holder, nullptr);
  EXPECT_EQ(messages.messages().size(), 1u);
  messages.clear();
  EXPECT_FALSE(CROperationDetailSet::Instance()->OpenSet());
  EXPECT_FALSE(CRLaborSummarySet::Instance()->OpenSet());
  EXPECT_FALSE(local.OpenSet());
  // One message for each of the three attempts, whether the set is shared or local.
  EXPECT_EQ(messages.messages(), (std::vector<std::string>{kNotOpened, kNotOpened, kNotOpened}));
  CROperationDetailSet::Destroy();
  CRLaborSummarySet::Destroy();
  ResultsDatabase::Destroy();
}

// The run's one transaction, through the real holder.
class ResultsTransactionTest : public ::testing::Test {
 protected:
  // The sets are open on the holder's database, so they are destroyed first and the holder last.
  ~ResultsTransactionTest() override {
    CRMiscellaneousCostsSet::Destroy();
    CREquipmentScheduleSet::Destroy();
    CEquipmentScheduleSet::Destroy();
    ResultsDatabase::Destroy();
  }
  void addCost(long operation) {
    CRMiscellaneousCostsSet* costs = CRMiscellaneousCostsSet::Instance();
    ASSERT_TRUE(costs->OpenSet());
    costs->AddNew();
    costs->m_OperationID = operation;
    costs->m_Item = "Filter cloth";
    costs->Update();
  }
  TempDir dir;
  std::string path = makeDatabase(dir.file("VNSTEP_42.MDB"), "results");
  MessageCapture messages;
};

TEST_F(ResultsTransactionTest, RowsStayOnlyWhenTheRunCommits) {
  // Opening the holder has already begun the transaction, so what addCost writes is provisional
  // from the first row on.
  ASSERT_EQ(ResultsDatabase::Instance(path)->getDatabase()->GetTransactionDepth(), 1);
  addCost(1);
  CRMiscellaneousCostsSet::Destroy();
  // Destroying the holder without a commit drops the row, and the count in the file stays 0.
  ResultsDatabase::Destroy();
  EXPECT_EQ(queryLong(path, "SELECT count(*) FROM OtherCosts"), 0);

  ResultsDatabase* holder = ResultsDatabase::Instance(path);
  addCost(2);
  EXPECT_TRUE(holder->commit());
  // This row is lost as well, so the commit must have been followed by a new transaction; only
  // operation 2 is left in the file.
  addCost(3);  // after the commit: kept only by another commit
  CRMiscellaneousCostsSet::Destroy();
  ResultsDatabase::Destroy();
  EXPECT_EQ(queryText(path, "SELECT group_concat(OperationID) FROM OtherCosts"), "2");
  EXPECT_TRUE(messages.messages().empty());
}

// Batch numbers are read back whole, beyond 16 bits too.
TEST_F(ResultsTransactionTest, AnUncommittedScheduleIsReadBackInTimeThenRowOrder) {
  ResultsDatabase::Instance(path);
  CREquipmentScheduleSet* schedule = CREquipmentScheduleSet::Instance();
  ASSERT_TRUE(schedule->OpenSet());
  struct Use {
    long operation;
    double start;
    long batch;
  };
  // Start times are out of order, and operations 1 and 3 share 20.0, so their row order has to
  // break the tie: 4, 2, 1, 3. The batches would not survive a 16-bit member: 40000 would read as
  // -25536 and 70000 as 4464.
  for (const Use& use : {Use{1, 20.0, 1}, Use{2, 10.0, 40000}, Use{3, 20.0, 70000}, Use{4, 0.0, 2}}) {
    schedule->AddNew();
    schedule->m_OperationID = use.operation;
    schedule->m_BatchNumber = use.batch;
    schedule->m_StartTime = use.start;
    schedule->m_EndTime = use.start + 5;
    schedule->m_TimeUOM = "s";
    schedule->Update();
  }
  // A second class reads the same table in time order. It sees the uncommitted rows because it
  // works on the holder's database.
  CEquipmentScheduleSet* sequence = CEquipmentScheduleSet::Instance();
  ASSERT_TRUE(sequence->OpenSet());
  std::string order;
  for (; !sequence->IsEOF(); sequence->MoveNext())
    order += std::to_string(sequence->m_OperationID) + ":" + std::to_string(sequence->m_BatchNumber) + " ";
  EXPECT_EQ(order, "4:2 2:40000 1:1 3:70000 ");
  // This query opens the file apart from the holder, so it sees committed rows alone.
  EXPECT_EQ(queryLong(path, "SELECT count(*) FROM EquipmentSchedule"), 0) << "nothing committed yet";
}

TEST_F(ResultsTransactionTest, CommitWithoutAnOpenDatabaseFails) {
  writeFile(dir.file("bad.MDB"), "no database");
  ResultsDatabase* holder = ResultsDatabase::Instance(dir.file("bad.MDB"));
  ASSERT_NE(holder, nullptr);
  EXPECT_EQ(holder->open(dir.file("bad.MDB")), 0);
  // Clears what the failed opens reported, so that the message checked next comes from commit.
  messages.clear();
  EXPECT_FALSE(holder->commit());
  EXPECT_EQ(messages.messages(), (std::vector<std::string>{kNotOpened}));
  // The same holder recovers by opening a good file, after which a commit succeeds even with
  // nothing written.
  EXPECT_EQ(holder->open(path), 1);
  EXPECT_TRUE(holder->commit());
}

}  // namespace
}  // namespace bw::test
