// The records of one plan batch taken from the user-defined sequence, and the runs of
// records under one unit procedure.

#include <gtest/gtest.h>

#include <vector>

#include "engine/Simulation.h"

namespace bw {
namespace {

// (own batch, simulated batch, step, simulating step, own unit procedure, placement, operation)
UserSequenceRecord record(int own, int simulated, int upOwn, int placement, int operation) {
  return {own, simulated, 1, 1, upOwn, placement, operation};
}

std::vector<long> placements(const std::vector<UserSequenceRecord>& records) {
  std::vector<long> out;
  for (const UserSequenceRecord& r : records) out.push_back(r.placementUnitProcedureId);
  return out;
}

TEST(BatchSequenceRecordsTest, ABatchTakesItsRecordsInStoredOrder) {
  Simulation simulation;
  simulation.getUserSequenceRecords() = {record(1, 1, 11, 11, 1001), record(2, 2, 11, 11, 1001),
                                         record(1, 2, 12, 11, 2001), record(1, 1, 12, 12, 2001)};
  std::vector<UserSequenceRecord> batch1;
  simulation.selectBatchRecords(batch1, 1);
  EXPECT_EQ(batch1, (std::vector<UserSequenceRecord>{record(1, 1, 11, 11, 1001), record(1, 1, 12, 12, 2001)}));
  std::vector<UserSequenceRecord> batch3;
  simulation.selectBatchRecords(batch3, 3);
  EXPECT_TRUE(batch3.empty());
}

TEST(BatchSequenceRecordsTest, AFirstRecordOfAnotherBatchGoesUnderItsOwnUnitProcedure) {
  Simulation simulation;
  simulation.getUserSequenceRecords() = {record(1, 2, 12, 11, 2001), record(2, 2, 11, 11, 1001),
                                         record(1, 2, 12, 11, 2002)};
  std::vector<UserSequenceRecord> records;
  simulation.selectBatchRecords(records, 2);
  // Only the first record moves; the third stays where the user placed it.
  EXPECT_EQ(placements(records), (std::vector<long>{12, 11, 11}));
}

TEST(BatchSequenceRecordsTest, AUnitProcedureThatComesBackJoinsTheRunBeforeIt) {
  std::vector<UserSequenceRecord> records = {record(1, 1, 11, 11, 1001), record(1, 1, 12, 12, 2001),
                                             record(1, 1, 11, 11, 1002), record(1, 1, 12, 12, 2002),
                                             record(1, 1, 13, 13, 3001)};
  std::vector<UnitProcedureRun> runs;
  Simulation::findUnitProcedureRuns(runs, records);
  EXPECT_EQ(runs, (std::vector<UnitProcedureRun>{{11, 0}, {12, 1}, {11, 2}, {12, 3}, {13, 4}}));
  Simulation::mergeRepeatedUnitProcedureRuns(runs, records);
  EXPECT_EQ(runs, (std::vector<UnitProcedureRun>{{11, 0}, {12, 1}, {13, 4}}));
  EXPECT_EQ(placements(records), (std::vector<long>{11, 12, 12, 12, 13}));
  // Every unit procedure is now one run of consecutive records.
  runs.clear();
  Simulation::findUnitProcedureRuns(runs, records);
  EXPECT_EQ(runs, (std::vector<UnitProcedureRun>{{11, 0}, {12, 1}, {13, 4}}));
}

}  // namespace
}  // namespace bw
