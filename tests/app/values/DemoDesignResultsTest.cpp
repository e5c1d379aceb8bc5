// Designs of the demo's steps on copies of the demo: what the results database says of each
// iteration names rows that exist and units by a name, and a design changes no file but its
// own results and the step's run files it replaces; the step, its results, what it leaves in
// its units and its output materials stay as they were, so the next runs of the step and of
// its process run clean.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/DemoHostRun.h"
#include "app/DemoStepTest.h"
#include "Host.h"
#include "support/DbFiles.h"
#include "support/DemoProject.h"

namespace bw {
namespace {

namespace fs = std::filesystem;

constexpr long kStore = 1500;  // STORE, an inventory location of step 1
constexpr long kHomogenizer = 3730;  // HG-730, a continuous unit of step 3

struct Design {
  const char* name;
  long step;
  const char* quantity;  // kg over 30 days
  int iterations;        // at least
  long namedUnit;        // a unit whose contents rows the iterations must name
  bool readOnlyDatabases;  // the database directory made read-only for the design
  const char* keyInputCharged;  // the material the step charges as its key input ("" none)
  // The units the first iteration replaces, by tag and the catalog item it takes ("" none
  // asked); with them the design ends after that one iteration.
  const char* replaced;
};

// Every [StepFinalEquipmentContents] row of the project whose material materials.db lacks,
// as "step/unit/material " ("" when none).
std::string rowsNamingNoMaterial(const test::DemoCopy& demo) {
  const std::string rows = test::queryText(
      demo.projectPath(), "SELECT group_concat(StepID || '/' || EquipmentID || '/' || MaterialID, ' ') FROM "
                          "StepFinalEquipmentContents");
  std::string missing;
  std::istringstream entries(rows == "NULL" ? "" : rows);
  for (std::string entry; entries >> entry;) {
    const std::string id = entry.substr(entry.rfind('/') + 1);
    if (test::queryLong(demo.databaseDir() + "materials.db",
                        "SELECT COUNT(*) FROM MaterialCommon WHERE MaterialID = " + id) == 0)
      missing += entry + " ";
  }
  return missing;
}

class DemoDesignResultsTest : public ::testing::TestWithParam<Design> {};

TEST_P(DemoDesignResultsTest, EachIterationNamesRowsThatExistAndTheProjectStaysAsItWas) {
  const Design& design = GetParam();
  const std::string step = std::to_string(design.step);
  test::DemoCopy demo;
  test::runDemoHost(demo, {"simulate", step});
  const test::DemoFiles simulated = test::filesOf(demo);
  // The batch's share of its potential, from the step row the simulate left.
  const double share = std::stod(test::queryText(
      demo.stepPath(design.step), "SELECT printf('%.12g', 100.0 * BatchSize / PotentialBatchSize) FROM Step"));
  if (design.readOnlyDatabases)
    fs::permissions(demo.databaseDir(), fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
  test::runDemoHost(demo, {"design", step, "--quantity", design.quantity, "kg", "--horizon", "30", "day"});
  fs::permissions(demo.databaseDir(), fs::perms::owner_write, fs::perm_options::add);
  EXPECT_EQ(test::changedFiles(simulated, test::filesOf(demo),
                               "^VNDES_|^VNSTEP_" + step + "\\.(SEQ|LOG|DBG|ADG|RES|OPS)$"),
            "");

  const std::string results = demo.projectDir() + "VNDES_" + step + ".MDB";
  EXPECT_GE(test::queryLong(results, "SELECT MAX(DesignIteration) FROM DesignEquipmentContents"), design.iterations);
  EXPECT_EQ(test::queryText(results, "SELECT COUNT(*) || ' ' || IFNULL(group_concat(ContentsID), '') FROM "
                                     "DesignEquipmentContents d WHERE NOT EXISTS (SELECT 1 FROM EquipmentContents e "
                                     "WHERE e.ContentsID = d.ContentsID)"),
            "0 ");
  // Each iteration names the unit's own contents row: an inventory location's, a continuous unit's.
  EXPECT_EQ(test::queryLong(results, "SELECT COUNT(DISTINCT d.DesignIteration) FROM DesignEquipmentContents d JOIN "
                                     "EquipmentContents e USING (ContentsID) WHERE d.DesignIteration >= 1 AND "
                                     "e.EquipmentID = " + std::to_string(design.namedUnit)),
            test::queryLong(results, "SELECT MAX(DesignIteration) FROM DesignEquipmentContents"));

  // The base case's scale factor is its batch's share of its potential, and so is each
  // iteration's (its batch sizes rounded as written).
  EXPECT_NEAR(std::stod(test::queryText(results, "SELECT printf('%.12g', ScaleFactor) FROM DesignExecutiveSummary "
                                                 "WHERE DesignIteration = 0")),
              share, 1e-9 * share);
  EXPECT_EQ(test::queryText(results, "SELECT IFNULL(group_concat(DesignIteration || ': ' || ScaleFactor), '') FROM "
                                     "DesignExecutiveSummary WHERE abs(ScaleFactor - 100.0 * AverageOutputBatchSize / "
                                     "PotentialOutputBatchSize) > 0.05"),
            "");
  if (*design.replaced) {
    EXPECT_EQ(test::queryLong(results, "SELECT MAX(DesignIteration) FROM DesignExecutiveSummary"), 1);
    EXPECT_EQ(test::queryText(results, "SELECT group_concat(unit, ', ') FROM (SELECT b.VNTag || '=' || h.VNTag AS unit "
                                       "FROM DesignEquipmentHistory h JOIN DesignEquipmentHistory b ON b.EquipmentID = "
                                       "h.EquipmentID AND b.DesignIteration = 0 WHERE h.DesignIteration = 1 AND "
                                       "h.Comments = 'New' ORDER BY b.VNTag)"),
              design.replaced);
    // Each unit it changed holds what the iteration put in it, at the fill factor it has.
    EXPECT_EQ(test::queryText(results, "SELECT IFNULL(group_concat(DISTINCT s.VNTag), '') FROM EquipmentSummary s "
                                       "JOIN DesignEquipmentHistory h ON h.EquipmentID = s.EquipmentID AND "
                                       "h.DesignIteration = 1 AND h.Comments = 'New' WHERE s.BatchNumber >= 1 AND "
                                       "s.OperationVolume > s.Capacity * s.MaxFillFactor * (1 + 1e-9)"),
              "");
  }

  ASSERT_GT(test::queryLong(results, "SELECT COUNT(*) FROM DesignEquipmentHistory WHERE DesignIteration >= 1"), 0);
  EXPECT_EQ(test::queryLong(results, "SELECT COUNT(*) FROM DesignEquipmentHistory WHERE IFNULL(VNTag, '') = ''"), 0);
  // A unit no iteration changed keeps the tag of the base case.
  EXPECT_EQ(test::queryLong(results, "SELECT COUNT(*) FROM DesignEquipmentHistory h JOIN DesignEquipmentHistory b ON "
                                     "b.EquipmentID = h.EquipmentID AND b.DesignIteration = 0 WHERE "
                                     "h.DesignIteration >= 1 AND h.Comments = 'No Change' AND h.VNTag <> b.VNTag"),
            0);
  // The iterations' equipment summary names its units alike.
  EXPECT_EQ(test::queryLong(results, "SELECT COUNT(*) FROM EquipmentSummary WHERE IFNULL(VNTag, '') = ''"), 0);

  // The input batch is what the step charges of its key input, as `batch-size` gives it.
  const test::HostRun sizes = test::runDemoCommand(demo, {"batch-size", step});
  const std::size_t keyInput = sizes.out.find("key input");
  ASSERT_NE(keyInput, std::string::npos) << sizes.out;
  EXPECT_NEAR(std::stod(sizes.out.substr(keyInput + 9)),
              std::stod(test::queryText(results, "SELECT AverageInputBatchSize FROM DesignExecutiveSummary WHERE "
                                                 "DesignIteration = 0")),
              5e-4);
  // The last iteration's is what its run charged, its yield below 100 % included.
  if (*design.keyInputCharged) {
    EXPECT_NEAR(std::stod(test::queryText(results, "SELECT printf('%.12g', SUM(Mass)) FROM StreamSummary WHERE "
                                                   "Type = 'Input' AND MaterialName = '" +
                                                       std::string(design.keyInputCharged) + "'")),
                std::stod(test::queryText(results, "SELECT printf('%.12g', AverageInputBatchSize) FROM "
                                                   "DesignExecutiveSummary ORDER BY DesignIteration DESC LIMIT 1")),
                1e-6);
  }

  if (design.step != 3) return;
  // COL-400 holds its 60 L bed at any batch and grows only by what the batch brings: the
  // 70 L column holds every iteration's batch.
  EXPECT_EQ(test::queryText(results, "SELECT group_concat(DISTINCT Comments) FROM DesignEquipmentHistory WHERE "
                                     "EquipmentID = 1400"),
            "No Change");
  EXPECT_EQ(test::queryLong(results, "SELECT COUNT(*) FROM EquipmentSummary WHERE EquipmentID = 1400 AND "
                                     "BatchNumber >= 1 AND OperationVolume BETWEEN 0.06 AND Capacity"),
            test::queryLong(results, "SELECT MAX(DesignIteration) FROM DesignEquipmentContents"));
  // Step 3 leaves its vessel's mixture in materials.db, which project.db names.
  EXPECT_EQ(rowsNamingNoMaterial(demo), "");
  test::runDemoHost(demo, {"simulate", step, "then", "process", "1"});
  EXPECT_EQ(rowsNamingNoMaterial(demo), "");
}

INSTANTIATE_TEST_SUITE_P(
    StepsAndQuantities, DemoDesignResultsTest,
    ::testing::Values(Design{"Step1_2500kg", 1, "2500", 1, kStore, false, "Aniline", ""},
                      Design{"Step3_50kg", 3, "50", 1, kHomogenizer, true, "", ""},
                      // The tanks are judged at the default fill factor they take as catalog
                      // items: 4000 L holds 3.2 m3 and 1600 L 1.28 m3 of them, too little for
                      // the 3.79 m3 HT-700 and the 1.32 m3 T-720 need.
                      Design{"Step3_200kg", 3, "200", 1, kHomogenizer, false, "",
                             "HT-700=Stirred tank 10000 L, T-720=Stirred tank 4000 L, T-740=Stirred tank 4000 L, "
                             "T-755=Stirred tank 1600 L, T-765=Stirred tank 1600 L, V-780=Stirred tank 630 L"}),
    [](const ::testing::TestParamInfo<Design>& info) { return std::string(info.param.name); });

// A design that cannot write its results (its results database refusing a row) or put them
// in place (a directory where the results database or a run file of the step goes) ends
// without results: it leaves every file of the project and of its databases as it was, the
// step's run files included.
struct DesignRefusal {
  const char* name;
  std::function<void(const test::DemoCopy&)> set;
};

class DemoDesignRefusedTest : public ::testing::TestWithParam<DesignRefusal> {};

void takeNameWithDirectory(const std::string& path) {
  fs::remove(path);
  fs::create_directory(path);
}

TEST_P(DemoDesignRefusedTest, ADesignThatCannotWriteOrPlaceItsResultsChangesNoFile) {
  test::DemoCopy demo;
  test::runDemoHost(demo, {"simulate", "3"});
  GetParam().set(demo);
  const test::DemoFiles before = test::filesOf(demo);
  const test::HostRun run =
      test::runDemoCommand(demo, {"design", "3", "--quantity", "200", "kg", "--horizon", "30", "day"});
  EXPECT_EQ(run.code, host::kExitNotWritten) << run.err;
  EXPECT_EQ(test::changedFiles(before, test::filesOf(demo)), "");
}

INSTANTIATE_TEST_SUITE_P(
    WritesAndPlacements, DemoDesignRefusedTest,
    ::testing::Values(DesignRefusal{"ResultsRefuseARow",
                                    [](const test::DemoCopy& demo) {
                                      test::runSql(demo.databaseDir() + "results_template.db",
                                                   "CREATE TRIGGER Refused BEFORE INSERT ON DesignEquipmentContents "
                                                   "BEGIN SELECT RAISE(ABORT, 'refused'); END;");
                                    }},
                      DesignRefusal{"ResultsNameTakenByADirectory",
                                    [](const test::DemoCopy& demo) {
                                      takeNameWithDirectory(demo.projectDir() + "VNDES_3.MDB");
                                    }},
                      DesignRefusal{"StepRunFileNameTakenByADirectory",
                                    [](const test::DemoCopy& demo) {
                                      takeNameWithDirectory(demo.stepRunFile("OPS", 3));
                                    }}),
    [](const ::testing::TestParamInfo<DesignRefusal>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace bw
