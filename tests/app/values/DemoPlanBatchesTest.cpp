// Forty batches of the demo's step 1 in one plan: each batch starts from what the one before
// left, and must give what the first gave. The crystallizer's brine comes back at the same
// temperature every batch, the toluene pressed from V-202 leaves at the same pressure, and the
// fermenter F-500 keeps its elements through each of its operations batch by batch, counted
// from the components' formulas over the plan's rows.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/DemoStepTest.h"
#include "app/FermenterElements.h"
#include "support/DbFiles.h"

namespace bw {
namespace {

constexpr int kBatches = 40;
constexpr long kCrystallize = 113;

class DemoPlanBatchesTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    demo_ = new test::DemoCopy;
    std::string rows;
    for (int line = 4; line <= kBatches; ++line)
      rows += (rows.empty() ? "" : ", ") + std::string("(") + std::to_string(line) + ", 1, 1, 1, 0, 1)";
    test::runSql(demo_->projectPath(),
                 "INSERT INTO ProductionPlanDetail (LineItemID, PlanID, RequirementID, StepID, Overlap, PlantID) "
                 "VALUES " + rows + "; UPDATE PlanRequirements SET Quantity = " + std::to_string(kBatches) +
                     " WHERE PlanID = 1; UPDATE PlanSummary SET NumberOfBatches = " + std::to_string(kBatches) +
                     " WHERE PlanID = 1;");
    test::runDemoHost(*demo_, {"plan", "1"});
  }
  static void TearDownTestSuite() {
    delete demo_;
    demo_ = nullptr;
  }

  static std::string results() { return demo_->projectDir() + "VNPLAN_1.MDB"; }
  static double number(const std::string& sql) { return std::stod(test::queryText(results(), sql)); }

  static test::DemoCopy* demo_;
};

test::DemoCopy* DemoPlanBatchesTest::demo_ = nullptr;

TEST_F(DemoPlanBatchesTest, TheCrystallizersBrineReturnsAtOneTemperatureEveryBatch) {
  const std::string brine = " FROM UtilitySummary WHERE OperationID = " + std::to_string(kCrystallize) +
                            " AND UtilityName = 'Brine'";
  ASSERT_EQ(test::queryLong(results(), "SELECT COUNT(DISTINCT BatchNumber)" + brine), kBatches);
  const double first = number("SELECT OutletTemperature" + brine + " AND BatchNumber = 1");
  // It takes up the crystallizer's heat: warmer than supplied, by the same in every batch.
  EXPECT_GT(first, number("SELECT InletTemperature" + brine + " AND BatchNumber = 1") + 0.1);
  EXPECT_NEAR(number("SELECT MIN(OutletTemperature)" + brine), first, 1e-6);
  EXPECT_NEAR(number("SELECT MAX(OutletTemperature)" + brine), first, 1e-6);
}

// "2.2. Press to FD-300" presses V-202's toluene into FD-300 at 200,000 Pa: the liquid leaves
// at that pressure in every batch, while V-202, kept off its default pressure after the
// press, stands at another pressure from batch to batch.
TEST_F(DemoPlanBatchesTest, ThePressedTolueneLeavesAtThePressureThatPressesItEveryBatch) {
  const std::string pressed =
      " FROM StreamSummary WHERE OperationName = '2.2. Press to FD-300' AND FromEquipmentID = 1202 AND "
      "ToEquipmentID = 1300";
  ASSERT_EQ(test::queryLong(results(), "SELECT COUNT(DISTINCT BatchNumber)" + pressed), kBatches);
  ASSERT_EQ(test::queryLong(results(), "SELECT COUNT(*)" + pressed), kBatches);
  EXPECT_EQ(test::queryText(results(), "SELECT group_concat(DISTINCT PressureUOM)" + pressed), "pa");
  EXPECT_EQ(number("SELECT MIN(Pressure)" + pressed), 200000.0);
  EXPECT_EQ(number("SELECT MAX(Pressure)" + pressed), 200000.0);
}

// Per batch and per operation on F-500, its purges too: F-500 as the operation finds it plus
// what enters equals F-500 after it plus what leaves, element by element.
TEST_F(DemoPlanBatchesTest, TheFermenterKeepsItsElementsEveryBatch) {
  test::expectFermenterKeepsItsElements(results(), kBatches, 1e-6);
}

// The check has teeth: a copy of the plan's results with one fault put in fails it, naming the
// element. Batch 2's inerting flushes the 2e-6 kmol of carbon dioxide that batch 1's purge left.
TEST_F(DemoPlanBatchesTest, TheElementCheckFailsOnAFaultOfAPurgeOrOfTheFerment) {
  const std::string ofBatch2 = " WHERE BatchNumber = 2 AND OperationID = ";
  const std::string fermenter = std::to_string(test::kFermenterUnit);
  struct Fault {
    const char* what;
    std::string sql;
    const char* element;
  };
  const Fault faults[] = {
      {"the inerting venting 0.99 of its gas",
       "UPDATE StreamSummary SET Moles = 0.99 * Moles" + ofBatch2 + "303 AND FromEquipmentID = " + fermenter,
       "carbon"},
      {"the purge charging 0.99 of its gas",
       "UPDATE StreamSummary SET Moles = 0.99 * Moles" + ofBatch2 + "304 AND ToEquipmentID = " + fermenter,
       "nitrogen"},
      // 1e-6 kmol more carbon dioxide in F-500 after the ferment.
      {"the ferment's carbon off by 1e-6 kmol",
       "UPDATE PhaseComponents SET MoleFraction = MoleFraction + 1e-6 / (SELECT x.Moles * tp.MoleFraction FROM "
       "EquipmentContents AS x JOIN ThermodynamicPhase AS tp ON tp.OwnerType = 'contents' AND tp.OwnerID = "
       "x.ContentsID AND tp.Phase = PhaseComponents.Phase WHERE x.ContentsID = PhaseComponents.OwnerID) "
       "WHERE OwnerType = 'contents' AND ComponentID = 11420 AND OwnerID = (SELECT ContentsID FROM "
       "EquipmentContents" + ofBatch2 + "301 AND EquipmentID = " + fermenter + ")",
       "carbon"},
  };
  for (const Fault& fault : faults) {
    SCOPED_TRACE(fault.what);
    test::TempDir dir;
    const std::string copy = dir.file("results.mdb");
    std::filesystem::copy_file(results(), copy);
    // Two batches are enough to show it, and quicker to check.
    test::runSql(copy, "DELETE FROM StreamSummary WHERE BatchNumber > 2; DELETE FROM EquipmentContents WHERE "
                       "BatchNumber > 2; " + fault.sql);
    ::testing::TestPartResultArray failures;
    {
      ::testing::ScopedFakeTestPartResultReporter intercept(
          ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
      test::expectFermenterKeepsItsElements(copy, 2, 1e-6);
    }
    bool named = false;
    for (int i = 0; i < failures.size(); ++i)
      named = named || std::string(failures.GetTestPartResult(i).message()).find(fault.element) != std::string::npos;
    EXPECT_TRUE(named) << failures.size() << " failures, none of " << fault.element;
  }
}

}  // namespace
}  // namespace bw
