/*
 * Exercises the two calls that enclose the simulation of a batch. beginSimulate answers 0 to go
 * on, 2 when the status display refuses and 3 at a breakpoint, and it writes the sequence line and
 * updates the status on the way. endSimulate then works out labour from the times set on the
 * operation and counts the run's messages in the step.
 */
#include <gtest/gtest.h>

#include "operations/framework/BatchOperation.h"
#include "support/RecordingStatus.h"
#include "support/SimulateFixture.h"
#include "support/TemporaryMessages.h"

namespace bw {
namespace {

using test::RecordingStatus;
using test::ScopedCurrentStatus;
using test::SimulateFixture;
using test::TestBatchOperation;

class OperationSimulate : public ::testing::Test {
 protected:
  TestBatchOperation operation(long id) { return fixture.makeOperation(id); }

  SimulateFixture fixture;
  RecordingStatus status;
  // Has to stand after status, whose address it takes. Members are destroyed in reverse order, so
  // the status is no longer current when it goes away.
  ScopedCurrentStatus running{&status};
};

TEST_F(OperationSimulate, BeginStartsTheSequenceLineAndReportsTheBatch) {
  TestBatchOperation op = operation(61);
  EXPECT_EQ(op.beginSimulate(3), 0);
  EXPECT_EQ(fixture.sequenceText(), "\t\t\tSimulating Operation: 1.2. Charge");  // the frame ends the line
  // The text is set before the progress is advanced, and either call can cancel the run.
  EXPECT_EQ(status.calls, (std::vector<std::string>{"setStatusText:Simulating Batch 3: 1.2. Charge", "advance:0"}));
  EXPECT_TRUE(op.isParallelToActive());
}

TEST_F(OperationSimulate, ABreakpointStopsBeforeAnythingElse) {
  TestBatchOperation op = operation(50);  // a breakpoint in the text recipe
  ASSERT_TRUE(op.isBreakpoint());
  // The breakpoint is tested first, so neither the status nor the clock is touched.
  EXPECT_EQ(op.beginSimulate(1), 3);
  EXPECT_EQ(fixture.sequenceText(), "\t\t\tSimulation stopped at Operation: 1.2. Charge\r\n");
  EXPECT_TRUE(op.isStopped());
  EXPECT_TRUE(status.calls.empty());
  EXPECT_EQ(op.clockTickCount(), 0);

  // The next complete run clears the stop; a later stop takes no reading either.
  op.setBreakpoint(false);
  ASSERT_EQ(op.beginSimulate(1), 0);
  EXPECT_EQ(op.endSimulate(1), 0);
  EXPECT_FALSE(op.isStopped());
  // A complete run takes two clock readings, and the stopped run before it added none.
  EXPECT_EQ(op.clockTickCount(), 2);
  op.setBreakpoint(true);
  EXPECT_EQ(op.beginSimulate(2), 3);
  EXPECT_EQ(op.clockTickCount(), 2);
}

TEST_F(OperationSimulate, AStatusThatRefusesCancels) {
  TestBatchOperation op = operation(61);
  status.refuseStatusText = true;
  EXPECT_EQ(op.beginSimulate(1), 2);
  // A refused text ends the call at once. The count goes on over both attempts, so the 1 further
  // down comes from the second alone.
  EXPECT_EQ(status.count("advance"), 0);

  status.refuseStatusText = false;
  status.refuseAdvance = true;
  EXPECT_EQ(op.beginSimulate(1), 2);
  EXPECT_EQ(status.count("advance"), 1);

  ScopedCurrentStatus none{nullptr};
  EXPECT_EQ(op.beginSimulate(1), 0);  // without a status nothing stops the run
}

TEST_F(OperationSimulate, LabourRunsFromItsOffsetToTheOperationsEnd) {
  struct Case {
    long operation;
    double start, end;
    bool used;
    double usageStart, usageEnd, cost;
  };
  // Usage times are absolute: operation 62 starting at 1000 with an offset of 3600 s has labour
  // from 4600 to 8200, and 3600 s * 0.01 = 36. When the offset leaves no time, no usage is stored
  // at all, not one of length zero.
  const Case cases[] = {
      {61, 0, 3600, true, 600, 3600, 60},      // 2 operators x 3000 s x 0.01 per s
      {61, 0, 600, false, 0, 0, 0},            // starts when the operation ends
      {62, 0, 3600, false, 0, 0, 0},           // 60 min offset on a 60 min operation
      {62, 1000, 8200, true, 4600, 8200, 36},  // operators not given: rate x time only
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.operation);
    TestBatchOperation op = operation(c.operation);
    op.setTimes(c.start, c.end);
    ASSERT_EQ(op.endSimulate(2), 0);
    const Array<LaborUsage> usages = op.getLaborUsages();
    ASSERT_EQ(usages.getCount(), c.used ? 1 : 0);
    if (!c.used) continue;
    EXPECT_EQ(usages[0].batch, 2);
    EXPECT_DOUBLE_EQ(usages[0].start, c.usageStart);
    EXPECT_DOUBLE_EQ(usages[0].end, c.usageEnd);
    EXPECT_NEAR(usages[0].cost, c.cost, 1e-6 * c.cost);  // 36 USD/h as a rate per s
    EXPECT_EQ(usages[0].laborGradeId, 1);
  }
}

TEST_F(OperationSimulate, EndCountsTheRunsMessagesByTypeAndVisibility) {
  // Types match in any letter case, and "No", "0" and "False" each hide a message, while an empty
  // visibility shows it. The table must be in place before endSimulate looks the numbers up.
  test::TemporaryMessages messages(
      "Number\tType\tVisibility\tText\n"
      "1\tError\t\tE\n2\tWARNING\t\tW\n3\tDefault\t\tD\n4\tNote\t\tN\n"
      "5\tError\tNo\thidden E\n6\tWarning\t0\thidden W\n7\tdefault\tFalse\thidden D\n8\tNote\tNo\thidden N\n"
      "9\tRemark\t\tother type\n");
  TestBatchOperation op = operation(64);
  Array<std::string> texts;
  Array<long> codes;
  for (long n = 1; n <= 10; ++n) {  // 10 is unknown: visible without a type
    texts.add("message " + std::to_string(n));
    codes.add(n);
  }
  op.addModelMessages(texts, codes);
  EXPECT_EQ(op.endSimulate(1), 0);

  using C = StepMessageCounter;
  for (C counter : {C::Error, C::Warning, C::Default, C::Note, C::HiddenWarning, C::HiddenDefault, C::HiddenNote})
    EXPECT_EQ(fixture.step.messageCount(counter), 1) << static_cast<int>(counter);
  // The sum shows that no other counter was raised: of ten messages, the hidden error, the Remark
  // and the unknown number 10 are left out.
  int total = 0;
  for (const auto& [counter, n] : fixture.step.messageCounts) total += n;
  EXPECT_EQ(total, 7);  // the hidden error and the other types count nowhere

  // beginSimulate was not called, so the message lines open the sequence text and the match must
  // be at position 0.
  EXPECT_EQ(fixture.sequenceText().find("\t\t\t  message 1\r\n\t\t\t  message 2\r\n"), 0u);
  EXPECT_EQ(op.getSimulatedBatches().getCount(), 1);
}

}  // namespace
}  // namespace bw
