// A continuous filter inside the batch sequence: two batches of the demo's solvent recovery
// (V-410 charged, then CF-420 drawing it off with the cake to DY-470 and the liquor to
// DC-430) in one plan run. The filter is semi-continuous: it runs once per batch in its unit
// procedure's sequence, and the continuous pass after the batches finds nothing to run.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/DemoHostRun.h"
#include "Host.h"
#include "support/DbFiles.h"
#include "support/DemoProject.h"
#include "support/HostDoubles.h"

namespace bw {
namespace {

constexpr long kFilterFines = 4201;

// A run file's text, UTF-16LE decoded to bytes (the demo writes ASCII only).
std::string runFileText(const std::string& path) {
  const std::string bytes = test::readFile(path);
  std::string text;
  for (std::size_t i = 2; i + 1 < bytes.size(); i += 2) text += bytes[i];
  return text;
}

TEST(ContinuousFitTest, AFilterRunsOncePerBatchInItsSequenceAndThePassAfterTheBatchesRunsNothing) {
  test::DemoCopy demo;
  test::MessageCapture shown;
  test::runSql(demo.projectPath(), R"sql(
INSERT INTO ProductionPlan (PlanID, PlanName, StartDateTime, OutputUOMSetID) VALUES
  (2, 'Recovery campaign', '2024-01-08 06:00:00', 1);
INSERT INTO PlanRequirements (RequirementID, PlanID, StepOrProcessID, StepOrProcess, Quantity, QuantityUOM,
                              FirstBatchOverlap) VALUES (2, 2, 4, 'Step', 2, 'batches', 0);
INSERT INTO PlanSummary (PlanID, RequirementID, StepID, NumberOfBatches) VALUES (2, 2, 4, 2);
INSERT INTO ProductionPlanDetail (LineItemID, PlanID, RequirementID, StepID, Overlap, PlantID) VALUES
  (21, 2, 2, 4, 0, 1), (22, 2, 2, 4, 0, 1);
)sql");
  const test::HostRun run = test::runDemoCommand(demo, {"plan", "2"});
  ASSERT_EQ(run.code, 0) << run.err << run.out;

  // The filter ran once in each batch, inside that batch's sequence.
  const std::string sequence = runFileText(demo.projectDir() + "VNPLAN_2.SEQ");
  std::size_t from = 0;
  for (const char* batch : {"Batch 1: Step: Solvent recovery", "Batch 2: Step: Solvent recovery"}) {
    const std::size_t start = sequence.find(batch, from);
    ASSERT_NE(start, std::string::npos) << sequence;
    const std::size_t filter = sequence.find("Simulating Operation: 2.1. Filter fines", start);
    const std::size_t done = sequence.find("Done Simulating the Batch", start);
    ASSERT_NE(done, std::string::npos) << sequence;
    EXPECT_LT(filter, done) << batch;
    from = done;
  }
  EXPECT_EQ(sequence.find("Simulating Operation: 2.1. Filter fines", from), std::string::npos);
  EXPECT_EQ(sequence.find("Simulating Continuous Operations"), std::string::npos);
  EXPECT_EQ(runFileText(demo.projectDir() + "VNPLAN_2.DBG").find("Active List"), std::string::npos);
  EXPECT_EQ(test::readFile(demo.projectDir() + "DATA1.TXT"), test::readFile(demo.projectDir() + "DATA2.TXT"));

  // Each batch drew V-410's whole charge through CF-420 and passed the cake to DY-470.
  const std::string results = demo.projectDir() + "VNPLAN_2.MDB";
  for (int batch : {1, 2}) {
    const auto massTo = [&](long from, long to) {
      return std::stod(test::queryText(
          results, "SELECT TOTAL(Mass) FROM StreamSummary WHERE OperationID = " + std::to_string(kFilterFines) +
                       " AND BatchNumber = " + std::to_string(batch) + " AND FromEquipmentID = " +
                       std::to_string(from) + " AND ToEquipmentID = " + std::to_string(to)));
    };
    const double feed = massTo(4410, 4420);
    EXPECT_NEAR(feed, 555.0, 1e-9 * 555.0) << "batch " << batch;
    EXPECT_NEAR(massTo(4420, 4470), 6.25, 1e-9 * 555.0) << "batch " << batch;
    EXPECT_NEAR(massTo(4420, 4470) + massTo(4420, 4430), feed, 1e-9 * feed) << "batch " << batch;
  }
}

}  // namespace
}  // namespace bw
