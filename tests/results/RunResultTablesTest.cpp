/*
 * Checks the figures a run writes back: pure components, the operation schedule, design summary
 * and equipment history in the results database, and the step's own row in its step database.
 * Fixtures insert source rows, build the step and hand it to a Simulation; tests then call one
 * write method and compare rows as joined text. Results are read after a commit through
 * RunResults, while the step row is read directly from its file. DesignProduction is tested alone,
 * and the executive summary repeats its numbers with display units.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "database/ResultsDatabase.h"
#include "database/UOMDefaultsSet.h"
#include "engine/Simulation.h"
#include "foundation/Stream.h"
#include "platform/host/DBConnectionMngr.h"
#include "properties/CMaterialCommonSet.h"
#include "properties/CMaterialPropertySet.h"
#include "recipe/Step.h"
#include "results/DesignProduction.h"
#include "support/BatchUnitFixture.h"
#include "support/DbFiles.h"
#include "support/HostDoubles.h"
#include "support/NeighbourFakes.h"
#include "support/ProjectFixture.h"
#include "support/StepFixture.h"
#include "support/StepResultsAccess.h"

namespace bw {
namespace {

// A fresh results database open for the run; what the run wrote is read after a commit.
class RunResults {
 public:
  // dir_ must be declared before path_, as the path is made from it while the members are being
  // set up.
  RunResults() : path_(test::makeDatabase(dir_.file("results.db"), "results")) { ResultsDatabase::Instance(path_); }
  ~RunResults() { ResultsDatabase::Destroy(); }
  std::string committed(const std::string& sql) {
    // Commits first because the query reads the file by its path and would not see rows of an open
    // transaction. A test that has destroyed the holder can still read.
    if (ResultsDatabase* holder = ResultsDatabase::Instance("")) {
      EXPECT_TRUE(holder->commit());
    }
    return test::queryText(path_, sql);
  }

 private:
  test::TempDir dir_;
  std::string path_;
};

// Material type codes: 1 pure component, 2 mixture, 3 cell, 4 utility, 5 pseudocomponent.
constexpr char kMaterialRows[] = R"(
INSERT INTO MaterialCommon (MaterialID, MaterialName, MaterialTypeID) VALUES
  (1, 'Benzene', 1), (2, 'Brine', 2), (3, 'Yeast', 3), (4, 'Steam', 4), (5, 'Heavy ends', 5), (6, 'Water', 1),
  (7, 'Unclassified', NULL), (8, 'No weight', 1), (9, 'Weight NULL', 1), (10, 'Weight 0', 1), (11, 'Weight -18', 1),
  (12, 'Weight infinite', 1);
INSERT INTO ActualMaterialProperty (MaterialID, MaterialPropertyID, DoubleValue, ValueUOM, TextValue) VALUES
  (1, 1, 78.0, NULL, NULL), (1, 4, NULL, NULL, 'HAP'), (1, 13, NULL, NULL, 'VOC'),
  (1, 65, 1.5, 'kg/kg', NULL), (1, 66, 3.0, 'kg/kg', NULL), (1, 67, 3.0, 'kg/kg', NULL), (1, 68, 0.9, 'kg/kg', NULL),
  (1, 69, 0.0, 'kg/kg', NULL), (1, 70, 3.0e9, 'J/kmol', NULL),
  (1, 138, 83.1, NULL, NULL), (1, 146, 6.0, NULL, NULL), (1, 147, NULL, 'Pa', NULL), (1, 148, NULL, 'K', NULL),
  (2, 1, 30.0, NULL, NULL), (5, 1, 250.0, NULL, NULL), (6, 1, 18.0, NULL, NULL), (6, 66, 0.5, 'kg/kg', NULL),
  (7, 1, 40.0, NULL, NULL), (8, 66, 0.5, 'kg/kg', NULL), (9, 1, NULL, NULL, NULL), (10, 1, 0.0, NULL, NULL),
  (11, 1, -18.0, NULL, NULL), (12, 1, 1e999, NULL, NULL);
)";

class PureComponentsTest : public ::testing::Test {
 protected:
  PureComponentsTest() {
    // The rows are in the materials file before connect is called, so whatever is read through the
    // connection finds them.
    project.runSql(project.databasePath(dblayout::kMaterialsDatabase), kMaterialRows);
    project.connect();
  }
  ~PureComponentsTest() override {
    // These sets are process-wide, so they are dropped here to keep one test's materials,
    // properties and units out of the next.
    CMaterialCommonSet::Destroy();
    CMaterialPropertySet::Destroy();
    CUOMDefaultsSet::Destroy();
  }

  test::ProjectFixture project;
  test::MessageCapture messages;
  RunResults results;
  Simulation simulation;
};

// A material without a molecular weight above 0 (none, NULL, 0, negative, not finite) is none
// a step reads: it gets no row, never one of no figures.
TEST_F(PureComponentsTest, EveryMaterialButMixturesCellsAndUtilitiesGetsARowWithItsProperties) {
  // Of twelve materials four remain. Brine, Yeast and Steam fall out by type, and 8 to 12 by
  // weight: none, NULL, 0, -18, and 1e999, which SQLite reads as infinity. A NULL type does not
  // exclude material 7.
  ASSERT_TRUE(simulation.writePureComponents());
  EXPECT_EQ(results.committed("SELECT group_concat(MaterialID || ':' || MaterialName, ',') FROM PureComponents"),
            "1:Benzene,5:Heavy ends,6:Water,7:Unclassified");
  // Property numbers map to columns: 138 to 146 are PLXANT 1 to 9, so 83.1 lands in the first and
  // 6.0 in the ninth, and the absent 139 leaves the second NULL. Properties 147 and 148 give their
  // unit and no value, while 4 and 13 put their text into Regulatory1 and Regulatory10.
  const struct {
    const char* column;
    long material;
    const char* value;
  } cases[] = {
      {"MolecularWeight", 1, "78.0"}, {"BOD", 1, "1.5"},        {"BODUOM", 1, "kg/kg"},     {"Nitrogen", 1, "0.0"},
      {"BTUContent", 1, "3000000000.0"}, {"BTUContentUOM", 1, "J/kmol"}, {"[PLXANT(1)]", 1, "83.1"},
      {"[PLXANT(2)]", 1, "NULL"},   {"[PLXANT(9)]", 1, "6.0"}, {"PLXANT_P_UOM", 1, "Pa"},  {"PLXANT_T_UOM", 1, "K"},
      {"Regulatory1", 1, "HAP"},    {"Regulatory2", 1, "NULL"}, {"Regulatory10", 1, "VOC"},
      // Without property 65 both columns stay empty; a stored 0 is not empty.
      {"BOD", 6, "NULL"},           {"BODUOM", 6, "NULL"},    {"COD", 6, "0.5"},          {"MolecularWeight", 7, "40.0"},
      {"MolecularWeight", 5, "250.0"},
  };
  // One query for each figure, so a failure names the column and the material.
  for (const auto& c : cases)
    EXPECT_EQ(results.committed(std::string("SELECT ") + c.column + " FROM PureComponents WHERE MaterialID = " +
                                std::to_string(c.material)),
              c.value)
        << c.column << " of " << c.material;
  EXPECT_TRUE(messages.messages().empty());
}

TEST_F(PureComponentsTest, NoResultsDatabaseWritesNothing) {
  ResultsDatabase::Destroy();
  EXPECT_FALSE(simulation.writePureComponents());
}

// 1000 / 300 = 3.33 is rounded up to 4 batches, which make 4 x 300 = 1200. The campaign is one
// full batch of 10 h plus three more cycles of 6 h, together 28 h.
TEST(DesignProductionTest, BatchesQuantityAndCampaignFollowTheBatchSize) {
  // 1000 kmol at 300 kmol per batch, MW 1, batch 10 h, cycle 6 h.
  const DesignProduction production = designProduction(1000.0, 300.0, 1.0, 36000.0, 21600.0);
  EXPECT_TRUE(production.computed);
  EXPECT_EQ(production.batches, 4);
  EXPECT_DOUBLE_EQ(production.quantity, 1200.0);
  EXPECT_DOUBLE_EQ(production.campaignTime, 28.0 * 3600.0);
  EXPECT_EQ(designProduction(900.0, 300.0, 2.0, 10.0, 5.0).batches, 3) << "an exact multiple needs no extra batch";

  // 1e-300 is above 0 but would ask for 1e303 batches, more than an integer can hold, so it counts
  // as not computable just like 0 and -1.
  for (double batchSize : {0.0, -1.0, 1e-300}) {
    const DesignProduction none = designProduction(1000.0, batchSize, 1.0, 36000.0, 21600.0);
    EXPECT_FALSE(none.computed) << batchSize;
    EXPECT_EQ(none.batches, 0) << batchSize;
  }
}

// Step 7 of StepFixture as a run holds it: R-101 (3 m3, fill 0.8), COL-401 (a
// chromatography column) and INV-501 (an inventory location), batch size 300 kmol of MW 1,
// batch time 10 h and cycle time 6 h from its row.
class StepResultTablesTest : public ::testing::Test {
 protected:
  // The extra SQL comes after kStepRow, so a derived test's UPDATE overrides the common values. It
  // has to arrive here because the step is built in this constructor.
  explicit StepResultTablesTest(const std::string& stepSql = "") : fixture(kStepRow + stepSql) {
    fixture.build();
    // Taken before the step moves into the simulation below; tests use this pointer, as
    // fixture.step is empty afterwards.
    step = fixture.step.get();
    for (long id : {101L, 401L, 501L}) {
      std::unique_ptr<BatchEquipmentUnit> unit = test::BatchUnitFixture::readUnit(id);
      // EXPECT with a continue takes the place of ASSERT, which returns from the function and so
      // cannot be used in a constructor.
      EXPECT_NE(unit, nullptr) << id;
      if (!unit) continue;
      step->addEquipmentUnit(unit.get());
      units.push_back(unit.get());
      // The facility becomes the owner, so the step and the units list must take their plain
      // pointers before this move.
      fixture.facility->addEquipmentUnit(std::move(unit));
    }
    simulation.addStep(std::move(fixture.step), std::make_unique<test::FakeSfcElement>());
  }

  static constexpr char kStepRow[] =
      "UPDATE Step SET BatchSize = 300, BatchSizeMW = 1, PotentialBatchSize = 400, AverageBatchTime = 36000, "
      "AverageCycleTime = 21600, KeyVesselName = 'V-OLD', KeyStreamName = 'S-OLD', KeyVesselID = 9;";

  test::StepFixture fixture;
  test::MessageCapture messages;
  // Stored figures are in s, kg and m3. These units make conversions visible: 36000 s becomes 10 h
  // and 3 m3 becomes 3000 liter.
  test::ScopedDisplayUnits units_{{{"Time", "h"}, {"Mass", "kg"}, {"Volume", "liter"}}};
  RunResults results;
  Simulation simulation;
  Step* step = nullptr;
  // In the order of the ids above: 0 is R-101, 1 is COL-401 and 2 is INV-501. The facility owns
  // them.
  std::vector<EquipmentUnit*> units;
};

// Two rows are added to the recipe. The 'Start Parallel' row must be left out, while 'operation'
// in lower case must be taken, so types are compared without regard to case. Operation 99 is
// unknown to the step and still gets its line.
TEST_F(StepResultTablesTest, TheOperationScheduleHoldsUnitProceduresAndOperationsOnly) {
  fixture.runSql(fixture.stepPath(7),
                 "INSERT INTO TextRecipeRow (StepID, RecipeSequenceNumber, ID, Type, Label, Indent, UPNumber, OPNumber, "
                 "Hidden) VALUES (7, 8, 0, 'Start Parallel', '', 1, 2, 0, 0), (7, 9, 99, 'operation', 'Gone', 2, 2, 3, 1);");
  // Starting at 600 s, the simulated operation ends at 1200 s. The schedule keeps seconds although
  // the display unit of time is h.
  fixture.charge->setStartTime(600);
  fixture.charge->simulate(1);
  ASSERT_TRUE(simulation.writeOperationSchedule());
  EXPECT_EQ(results.committed("SELECT group_concat(ID, ',') FROM (SELECT ID FROM OperationSchedule ORDER BY rowid)"),
            "11,101,102,103,12,104,105,99");
  EXPECT_EQ(results.committed("SELECT RecipeSequenceNumber || '/' || StepID || '/' || Type || '/' || Label || '/' || "
                              "UPNumber || '/' || OPNumber || '/' || OperationName || '/' || UnitProcedureName || '/' || "
                              "StartTime || '/' || EndTime || '/' || Hide FROM OperationSchedule WHERE ID = 101"),
            "2/7/Operation/Charge/1/1/Charge/UP1/600.0/1200.0/0");
  EXPECT_EQ(results.committed("SELECT Type || '/' || OperationName || '/' || UnitProcedureName FROM OperationSchedule "
                              "WHERE ID = 11"),
            "Unit Procedure//UP1");
  EXPECT_EQ(results.committed("SELECT StartTime || '/' || EndTime || '/' || Hide || '/' || Indent FROM OperationSchedule "
                              "WHERE ID = 99"),
            "0.0/0.0/1/2")
      << "an id the step does not hold has no times";
}

// For 1000 kg, 300 kg batches give 4 batches and 1200 kg. The campaign is 10 + 3 x 6 = 28 h and
// the rate 1200 / 28 = 42.857 kg/h. A molecular weight of 1 makes kmol and kg the same number. The
// scale factor is 300 / 400 as a percentage.
TEST_F(StepResultTablesTest, TheExecutiveSummaryConvertsTheDesignFigures) {
  ASSERT_TRUE(simulation.writeDesignExecutiveSummary(1000.0, 2));
  EXPECT_EQ(results.committed("SELECT DesignIteration || '/' || CalculatedNumberOfBatches || '/' || "
                              "CalculatedProductionQuantity || CalculatedProductionQuantityUOM || '/' || "
                              "CalculatedCampaignTime || CalculatedCampaignTimeUOM || '/' || "
                              "round(CalculatedProductionRate, 3) || CalculatedProductionRateUOM FROM DesignExecutiveSummary"),
            "2/4/1200.0kg/28.0h/42.857kg/h");
  EXPECT_EQ(results.committed("SELECT AverageBatchTime || AverageBatchTimeUOM || '/' || AverageCycleTime || '/' || "
                              "AverageOutputBatchSize || AverageOutputBatchSizeUOM || '/' || PotentialOutputBatchSize || "
                              "'/' || AverageInputBatchSize || '/' || ScaleFactor FROM DesignExecutiveSummary"),
            "10.0h/6.0/300.0kg/400.0/0.0/75.0")
      << "no key input intermediate; the batch is 75 % of its potential, whatever factor its row keeps";
}

class ZeroBatchSizeTest : public StepResultTablesTest {
 protected:
  // Runs after the base UPDATE that sets 300, so the step is built with a batch size of 0.
  ZeroBatchSizeTest() : StepResultTablesTest("UPDATE Step SET BatchSize = 0;") {}
};

TEST_F(ZeroBatchSizeTest, NoBatchSizeGivesNoBatchesAndEmptyFigures) {
  ASSERT_TRUE(simulation.writeDesignExecutiveSummary(1000.0, 0));
  // quote turns NULL into the word NULL. Without it a single NULL would make the whole joined text
  // NULL and hide the other figures.
  EXPECT_EQ(results.committed("SELECT CalculatedNumberOfBatches || '/' || quote(CalculatedProductionQuantity) || '/' || "
                              "quote(CalculatedCampaignTime) || '/' || quote(CalculatedProductionRate) FROM "
                              "DesignExecutiveSummary"),
            "0/NULL/NULL/NULL");
}

// A zero batch size is written over NULL columns as 0: NULL and 0 are different values.
TEST_F(ZeroBatchSizeTest, TheStepRowWritesZeroOverNull) {
  // The columns are emptied after the step was built, so the 0.0 found later can only have come
  // from the write-back.
  fixture.runSql(fixture.stepPath(7), "UPDATE Step SET OriginalBatchSize = NULL, BatchSizeUpdatedByScaleFactor = NULL;");
  ASSERT_EQ(step->getBatchSize(), 0.0);
  ASSERT_TRUE(simulation.updateStepRow(step));
  EXPECT_EQ(test::queryText(fixture.stepPath(7), "SELECT quote(BatchSize) || '/' || quote(OriginalBatchSize) || '/' || "
                                                 "quote(BatchSizeUpdatedByScaleFactor) FROM Step"),
            "0.0/0.0/0.0");
}

// Two units in two iterations make four rows, with INV-501 left out. Column 401 is FIXED in
// iteration 0, where it is listed, and No Change in iteration 1, which gets an empty list. R-101
// shows 3000 x 0.8 = 2400 liter as its maximum.
TEST_F(StepResultTablesTest, TheEquipmentHistoryRatesTheVolumeUnits) {
  Array<long> fixed;
  fixed.add(401);
  ASSERT_TRUE(simulation.writeDesignEquipmentHistory(0, fixed));
  ASSERT_TRUE(simulation.writeDesignEquipmentHistory(1, {}));
  EXPECT_EQ(results.committed("SELECT count(*) FROM DesignEquipmentHistory"), "4") << "no inventory location";
  EXPECT_EQ(results.committed("SELECT group_concat(DesignIteration || ':' || EquipmentNumber || ':' || EquipmentID || ':' "
                              "|| VNTag || ':' || Comments, ',') FROM (SELECT * FROM DesignEquipmentHistory ORDER BY "
                              "rowid)"),
            "0:1:101:R-101:No Change,0:2:401:COL-401:FIXED,1:1:101:R-101:No Change,1:2:401:COL-401:No Change")
      << "a unit the design left as it was keeps its tag";
  EXPECT_EQ(results.committed("SELECT Capacity || CapacityUOM || '/' || FillFactor || '/' || MaximumCapacity || '/' || "
                              "EquipmentClass || '/' || Manufacturer || '/' || quote(DesiredCapacity) FROM "
                              "DesignEquipmentHistory WHERE EquipmentID = 101 AND DesignIteration = 0"),
            "3000.0liter/0.8/2400.0/Vessel - Reactor/Pfaudler/NULL");
  // A column may fill its whole volume, its fill factor being the voids of its bed.
  EXPECT_EQ(results.committed("SELECT Capacity || CapacityUOM || '/' || FillFactor || '/' || MaximumCapacity FROM "
                              "DesignEquipmentHistory WHERE EquipmentID = 401 AND DesignIteration = 0"),
            "2000.0liter/0.8/2000.0");
}

// Both units are marked as replaced, but the fixed list is looked at first, so COL-401 reads FIXED
// and not New.
TEST_F(StepResultTablesTest, AUnitTheDesignReplacedIsNewUnlessItIsFixed) {
  units[0]->setReplaced(1);
  units[1]->setReplaced(1);
  Array<long> fixed;
  fixed.add(401);
  ASSERT_TRUE(simulation.writeDesignEquipmentHistory(1, fixed));
  EXPECT_EQ(results.committed("SELECT group_concat(EquipmentID || ':' || Comments, ',') FROM (SELECT * FROM "
                              "DesignEquipmentHistory ORDER BY rowid)"),
            "101:New,401:FIXED");
}

TEST_F(StepResultTablesTest, TheStepRowTakesTheRunsResultsAndKeepsItsScaleFactor) {
  // Ticks are milliseconds, each with a label at the same index. A phase lasts from the tick
  // before it to its own: 3500 - 1000 gives 2.5 s of reading and 9000 - 3500 gives 5.5 s of
  // simulation. The first entry just marks the beginning.
  simulation.getTimingTicks().add(1000);
  simulation.getTimingLabels().add("");
  simulation.getTimingTicks().add(3500);
  simulation.getTimingLabels().add("Read Operation data");
  simulation.getTimingTicks().add(9000);
  simulation.getTimingLabels().add("Simulate batch");
  // The batch size of 300 goes into three columns, current, original and updated by scale factor.
  // ScaleFactor itself keeps the 2.5 the row already had.
  ASSERT_TRUE(simulation.updateStepRow(step));
  const std::string path = fixture.stepPath(7);
  EXPECT_EQ(test::queryText(path, "SELECT BatchSize || '/' || OriginalBatchSize || '/' || BatchSizeUpdatedByScaleFactor "
                                  "|| '/' || ScaleFactor || '/' || ReadDataTime || '/' || SimulationTime || '/' || "
                                  "PotentialBatchSize || '/' || AverageCycleTime FROM Step"),
            "300.0/300.0/300.0/2.5/2.5/5.5/400.0/21600.0");
  EXPECT_EQ(test::queryText(path, "SELECT KeyVesselName || '/' || KeyStreamName || '/' || KeyVesselID FROM Step"),
            "V-OLD/S-OLD/9")
      << "neither a key vessel nor a key stream: the key columns stay";
}

// A key stream names the product's stream and clears the vessel's name; a key vessel alone
// names the vessel and clears the stream's name. Both write-backs set the same columns.
TEST_F(StepResultTablesTest, TheStepRowNamesTheKeyStreamOrElseTheKeyVessel) {
  Stream keyStream;
  // The id is given out at run time, so the expected text asks the stream for it instead of
  // holding a number.
  keyStream.setStreamID();
  keyStream.setDiagramLabel("Charge");
  const std::string streamRow =
      "''/'" + keyStream.getDiagramLabel() + "'/9/" + std::to_string(keyStream.getStreamID());
  // When both are set the stream wins. A stream case leaves KeyVesselID at its old 9, because
  // writing a stream clears the vessel's name but not its id; the vessel case leaves KeyStreamID
  // NULL in the same way.
  const struct {
    bool vessel, stream;
    std::string row;  // KeyVesselName/KeyStreamName/KeyVesselID/KeyStreamID
  } cases[] = {{true, false, "'R-101'/''/101/NULL"}, {false, true, streamRow}, {true, true, streamRow}};
  test::StepResultsAccess access(*step);
  for (const auto& c : cases) {
    for (bool scaled : {false, true}) {
      SCOPED_TRACE(std::string(c.vessel ? "vessel " : "") + (c.stream ? "stream " : "") + (scaled ? "scaled" : ""));
      // Puts the old values back before each write, as the case before has changed the row;
      // otherwise a column left alone could not be told from one written.
      fixture.runSql(fixture.stepPath(7), "UPDATE Step SET KeyVesselName = 'V-OLD', KeyStreamName = 'S-OLD', "
                                          "KeyVesselID = 9, KeyStreamID = NULL;");
      access.setKeyVessel(c.vessel ? units[0] : nullptr);
      access.setKeyStream(c.stream ? &keyStream : nullptr);
      // Both write-backs must pass the same expectation, so a change to the key columns in one has
      // to be made in the other.
      ASSERT_TRUE(scaled ? simulation.updateScaledStepRow(step) : simulation.updateStepRow(step));
      EXPECT_EQ(test::queryText(fixture.stepPath(7), "SELECT quote(KeyVesselName) || '/' || quote(KeyStreamName) || '/' "
                                                     "|| quote(KeyVesselID) || '/' || quote(KeyStreamID) FROM Step"),
                c.row);
    }
  }
}

// The row starts with values that differ from the run's. BatchSize goes from 1 to 300, while the
// original size of 50 and the read time of 7 stay, two columns that updateStepRow does overwrite.
TEST_F(StepResultTablesTest, TheScaledStepRowLeavesTheOriginalBatchSizeAndTimes) {
  fixture.runSql(fixture.stepPath(7), "UPDATE Step SET OriginalBatchSize = 50, ReadDataTime = 7, BatchSize = 1;");
  ASSERT_TRUE(simulation.updateScaledStepRow(step));
  EXPECT_EQ(test::queryText(fixture.stepPath(7), "SELECT BatchSize || '/' || OriginalBatchSize || '/' || ReadDataTime || "
                                                 "'/' || ScaleFactor FROM Step"),
            "300.0/50.0/7.0/2.5");
}

// With no row to update, both write-backs return false and each reports it, hence two messages.
TEST_F(StepResultTablesTest, AStepMissingFromItsDatabaseIsReported) {
  fixture.runSql(fixture.stepPath(7), "DELETE FROM Step;");
  EXPECT_FALSE(simulation.updateStepRow(step));
  EXPECT_FALSE(simulation.updateScaledStepRow(step));
  ASSERT_EQ(messages.messages().size(), 2u);
  EXPECT_EQ(messages.messages()[0], "ERROR: Could not find step in database!");
}

}  // namespace
}  // namespace bw
