// A pool as the unit a transfer draws from stands for its members: step 1's split, drawing
// from the receiver pool RCV POOL instead of V-201, draws from the member the transfer filled
// for the batch, in a step's run as in every batch of a plan, and moves what it moved from
// V-201.
#include <gtest/gtest.h>

#include <string>

#include "app/DemoStepTest.h"
#include "support/DbFiles.h"

namespace bw {
namespace {

constexpr long kTransfer = 103;
constexpr long kSplit = 201;
constexpr long kReceiverPool = 1200;

void drawFromThePool(const test::DemoCopy& demo) {
  test::runSql(demo.stepPath(1), "UPDATE TblFieldData SET LongValue = " + std::to_string(kReceiverPool) +
                                     " WHERE GroupID = 2011 AND FieldTypeID = 100019");
}

std::string splitStreams(const std::string& results) {
  return test::queryText(results,
                         "SELECT group_concat(FromEquipmentID || '>' || ToEquipmentID || ' ' || printf('%.6f', Mass), "
                         "'; ') FROM (SELECT * FROM StreamSummary WHERE OperationID = " +
                             std::to_string(kSplit) + " ORDER BY BatchNumber, StreamID)");
}

TEST(DemoPoolSourceTest, TheSplitDrawsFromTheReceiverTheTransferFilledAsFromV201) {
  test::DemoCopy asBuilt;
  test::runDemoHost(asBuilt, {"simulate", "1"});
  test::DemoCopy pooled;
  drawFromThePool(pooled);
  test::runDemoHost(pooled, {"simulate", "1"});
  const std::string streams = splitStreams(pooled.stepRunFile("MDB"));
  EXPECT_NE(streams.find("1201>1202"), std::string::npos) << streams;
  EXPECT_EQ(streams, splitStreams(asBuilt.stepRunFile("MDB")));
}

TEST(DemoPoolSourceTest, EveryBatchOfAPlanDrawsFromTheMemberThatBatchFilled) {
  test::DemoCopy demo;
  drawFromThePool(demo);
  test::runDemoHost(demo, {"plan", "1"});
  const std::string results = demo.projectDir() + "VNPLAN_1.MDB";
  const std::string batches = " FROM StreamSummary WHERE StepID = 1 AND OperationID = ";
  const long count = test::queryLong(results, "SELECT COUNT(DISTINCT BatchNumber)" + batches + std::to_string(kSplit));
  ASSERT_EQ(count, 3);
  for (long batch = 1; batch <= count; ++batch) {
    SCOPED_TRACE(batch);
    const std::string filled = test::queryText(results, "SELECT group_concat(DISTINCT ToEquipmentID)" + batches +
                                                            std::to_string(kTransfer) +
                                                            " AND FromEquipmentID = 1100 AND BatchNumber = " +
                                                            std::to_string(batch));
    const std::string drawn = test::queryText(
        results, "SELECT group_concat(DISTINCT FromEquipmentID)" + batches + std::to_string(kSplit) +
                     " AND BatchNumber = " + std::to_string(batch));
    EXPECT_TRUE(filled == "1201" || filled == "1202") << filled;
    EXPECT_EQ(drawn, filled);
  }
}

}  // namespace
}  // namespace bw
