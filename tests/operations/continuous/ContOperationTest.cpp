// The continuous operation base: what the base answers itself and the overlap of a buffer
// tank's draw with the previous batch, read from the process unit's stream table.

#include <gtest/gtest.h>

#include <string>

#include "equipment/ContEquipmentUnit.h"
#include "support/ContinuousUnitsSupport.h"
#include "support/HostDoubles.h"
#include "support/MaterialTestData.h"
#include "support/NeighbourFakes.h"
#include "support/ScriptedContOperation.h"
#include "support/TestEquipmentUnit.h"

namespace bw {
namespace {

using test::FakeEquipmentUnit;
using test::makeFlow;

// Exercises an operation's defaults and its answer to whether a batch's draw overlaps the batch
// before. The first test uses bare operations with no units, so each answer comes from the
// operation itself. The overlap tests share a fixture that joins a source tank to a process unit;
// they write streams into that unit's table, then query the draw. Table entries outlive a query,
// so a scenario that must start fresh clears them first.
TEST(ContOperationTest, TheBaseIsSemiContinuousKeepsItsRateWhenScaledAndReportsUnbuiltSlots) {
  test::MessageCapture messages;
  ContOperation base(301, "Filter", nullptr);
  EXPECT_EQ(base.getOperationMode(), "SEMI-CONTINUOUS");
  EXPECT_EQ(base.getStartTime(), 0);
  EXPECT_EQ(base.getEndTime(), 0);
  EXPECT_EQ(base.getCurrentUnit(), nullptr);
  EXPECT_EQ(base.getProcessingUnit(), nullptr);
  EXPECT_FALSE(base.overlapsPreviousBatch(1)) << "no source unit";

  EXPECT_EQ(base.simulate(1), 0);
  EXPECT_EQ(base.getSimulationTime(), 0);
  base.readData(nullptr);
  // The exact count also shows that the getters and the overlap query above logged nothing;
  // stopping here on a mismatch protects the indexing below.
  ASSERT_EQ(messages.messages().size(), 3u);
  EXPECT_EQ(messages.messages()[0], "ERROR: Called ContOperation::simulate(int)");
  EXPECT_EQ(messages.messages()[1], "ERROR: Called ContOperation::getSimulationTime(void)");
  EXPECT_EQ(messages.messages()[2], "ERROR: Called ContOperation::readData (CDaoDatabase *)");

  test::ScriptedContOperation scripted(302, "Draw", nullptr);
  scripted.setFeedRate(2.0);
  scripted.scale(3.0);
  // Scaling by 3 must leave 2.0, not 6.0.
  EXPECT_EQ(scripted.getFeedRate(), 2.0);
}

class ContOperationOverlapTest : public ::testing::Test {
 protected:
  // Runs after the members below are constructed, so both units exist when their addresses are
  // passed.
  ContOperationOverlapTest() { draw.setUnits(&tank, &filter); }

  // A stream of the batch through the process unit over [start, end] s.
  void record(int batch, double start, double end) {
    // The stream belongs to another operation, not to the draw being queried.
    Stream s = makeFlow({test::kWaterID, start, end, 0.1, &tank, &filter, &other, batch});
    filter.recordUse(nullptr, nullptr, &s, &other, &up, &step, batch, 1);
  }

  test::ComponentLibrary library{true};
  test::FakeStep step{7, "Step A"};
  test::FakeUnitProcedure up{11, &step, "UP1"};
  test::FakeOperation other{101, "1.1. Charge", &up};
  FakeEquipmentUnit tank{4.0, "TK-601"};
  ContEquipmentUnit filter{test::TestEquipmentUnit("Filter - Continuous", "Continuous")};
  test::ScriptedContOperation draw{301, "Draw", nullptr};
};

TEST_F(ContOperationOverlapTest, ABufferTankOverlapsWhenThePreviousBatchEndsAtOrAfterThisBatchStarts) {
  struct Case {
    const char* name;
    const char* sourceClass;
    double batch1End, batch2Start;
    bool expected;
  };
  const Case cases[] = {
      {"previous batch still flowing", "Buffer Tank", 1000, 800, true},
      {"touching ends count", "Buffer Tank", 1000, 1000, true},
      {"a gap between the batches", "Buffer Tank", 1000, 1200, false},
      {"class compared without case", "buffer tank", 1000, 800, true},
      {"any other source never overlaps", "Vessel - Reactor", 1000, 800, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Without this, the first case's batch 2 start of 800 would remain and make the 1200 gap look
    // like an overlap.
    filter.deleteContentsTableEntries();
    tank.className = c.sourceClass;
    record(1, 0, 400);
    record(1, 300, c.batch1End);
    // The later start is recorded first, so the earliest must be searched for: with touching ends,
    // 1050 would miss batch 1's end at 1000.
    record(2, c.batch2Start + 50, c.batch2Start + 900);
    record(2, c.batch2Start, c.batch2Start + 500);
    EXPECT_EQ(draw.overlapsPreviousBatch(2), c.expected);
  }
}

TEST_F(ContOperationOverlapTest, TheFirstBatchComparesWithAnEmptyBatchZeroAndAnEmptyBatchNeverOverlaps) {
  tank.className = "Buffer Tank";
  record(1, 0, 400);
  EXPECT_TRUE(draw.overlapsPreviousBatch(1)) << "a stream starting at 0 meets the empty batch 0's end";
  // Batch 1 ends at 400, so treating the missing start as 0 would wrongly report an overlap.
  EXPECT_FALSE(draw.overlapsPreviousBatch(2)) << "batch 2 has no stream";

  filter.deleteContentsTableEntries();
  record(1, 10, 400);
  EXPECT_FALSE(draw.overlapsPreviousBatch(1));

  // A process unit that keeps no stream table.
  FakeEquipmentUnit vessel{2.0, "R-101"};
  // The source is still a buffer tank, so the false answer comes from the process unit.
  draw.setUnits(&tank, &vessel);
  EXPECT_FALSE(draw.overlapsPreviousBatch(1));
}

}  // namespace
}  // namespace bw
