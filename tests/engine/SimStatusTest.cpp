/*
 * Checks the progress display of a run: its time estimates, the bar's arithmetic, the cancel
 * question and the exact text it writes. Each test gets a fresh dialog writing to a string stream,
 * and a scripted prompt that supplies the answers to the cancel question. The last test turns to
 * the global currentStatus and to which status object a run gets when the host passes one or none.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "engine/SimDialog.h"
#include "engine/Simulation.h"
#include "foundation/SimStatus.h"
#include "support/HostDoubles.h"

namespace bw::test {
namespace {

constexpr char kCancelQuestion[] = "Are you sure you want to Cancel?";

class SimDialogTest : public ::testing::Test {
 protected:
  // selectStatus can leave the global pointing at this fixture's dialog, which dies with the
  // fixture, so the pointer is cleared after each test.
  void TearDown() override { currentStatus = nullptr; }

  // Declared before the dialog, which keeps its address: members are destroyed in reverse order,
  // so the stream outlives the dialog.
  std::ostringstream out;
  CSimDialog dialog{&out};
  ScriptedPrompt prompt;
};

TEST_F(SimDialogTest, ZeroEstimatesTakeTheDefaultsAndAddUp) {
  EXPECT_EQ(dialog.getTotalEstimate(), 100.0);
  dialog.setEstimatedReadTime(0);
  dialog.setEstimatedSimulationTime(0);
  EXPECT_EQ(dialog.getReadTime(), 50.0);
  EXPECT_EQ(dialog.getSimulationTime(), 40.0);
  EXPECT_EQ(dialog.getTotalEstimate(), 90.0);
  dialog.setEstimatedReadTime(12.5);
  // The new read time joins the simulation default still in force: 12.5 + 40 = 52.5.
  EXPECT_EQ(dialog.getTotalEstimate(), 52.5);
}

TEST_F(SimDialogTest, EachAdvanceMovesTheSpanOverPassesTimesItems) {
  dialog.setProgressSpan(90);
  dialog.setPassCount(2);
  dialog.setItemCount(45);
  // Span over passes times items: 90 / (2 * 45) = 1 percent per advance.
  EXPECT_DOUBLE_EQ(dialog.getIncrement(), 1.0);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(dialog.advance(0), 1);
  EXPECT_DOUBLE_EQ(dialog.getProgress(), 3.0);
  EXPECT_EQ(dialog.getBarPosition(), 3);

  // A zero count or span keeps the old value and only recomputes.
  dialog.setItemCount(0);
  dialog.setPassCount(0);
  dialog.setProgressSpan(0);
  EXPECT_EQ(dialog.getItemCount(), 45);
  EXPECT_EQ(dialog.getPassCount(), 2);
  EXPECT_DOUBLE_EQ(dialog.getIncrement(), 1.0);
  // A negative count would run the bar backwards: it is kept like a zero.
  dialog.setItemCount(-3);
  EXPECT_EQ(dialog.getItemCount(), 45);
  EXPECT_TRUE(prompt.questions().empty());
}

TEST_F(SimDialogTest, TheBarTakesWholePercentsInsideItsRange) {
  dialog.setProgressPosition(57.9);
  EXPECT_EQ(dialog.getBarPosition(), 57);
  dialog.setProgressPosition(0);
  EXPECT_EQ(dialog.getBarPosition(), 57) << "0 leaves the bar where it is";
  // 1e300 fits no int, so the upper limit has to be applied before the value becomes a whole
  // percent.
  dialog.setProgressPosition(1e300);
  EXPECT_EQ(dialog.getBarPosition(), 100);
  dialog.setProgressPosition(-4);
  EXPECT_EQ(dialog.getBarPosition(), 0);
}

TEST_F(SimDialogTest, ACancelAnsweredNoGoesOnAndIsNotAskedAgain) {
  prompt.queue(false);
  dialog.requestCancel();
  EXPECT_EQ(dialog.advance(0), 1);
  EXPECT_EQ(dialog.advance(0), 1);
  ASSERT_EQ(prompt.questions().size(), 1u);
  EXPECT_EQ(prompt.questions()[0], kCancelQuestion);

  prompt.queue(true);
  dialog.requestCancel();
  EXPECT_EQ(dialog.setStatusText("Simulating Batch 1: 1.1. Charge"), 0);
  EXPECT_EQ(prompt.questions().size(), 2u);
  // checkCancel answers 0 when nothing is to be cancelled, whereas 0 from advance or setStatusText
  // means stop. A caller must act on that first 0, since the request is gone afterwards.
  EXPECT_EQ(dialog.checkCancel(), 0) << "the question cleared the request";
}

TEST_F(SimDialogTest, ShowsTitleStatusAndBarAsTheyChange) {
  dialog.show("Simulate", "Simulating Batch: Step 1 (1.0)", "Reading Data...");
  dialog.setStatusText("Reading Data...");
  dialog.setProgressPosition(40);
  dialog.setStatusText("Writing Results to database...");
  // "Reading Data..." appears once although it was set twice: a status equal to the one shown
  // writes nothing.
  EXPECT_EQ(out.str(),
            "Simulate\nSimulating Batch: Step 1 (1.0)\nReading Data...\n  40 %\nWriting Results to database...\n");
  EXPECT_EQ(dialog.getEstimatedTimeText(), "");
}

TEST_F(SimDialogTest, OnATerminalBarPercentAndStatusShareOneRedrawnLine) {
  dialog.setSingleLine(true);
  dialog.show("Simulate", "Simulating Batch: Step 1 (1.0)", "Reading Data...");
  dialog.setProgressPosition(45);
  prompt.queue(false);
  dialog.requestCancel();
  EXPECT_EQ(dialog.setStatusText("Simulating Batch..."), 1);
  dialog.finishLine();
  dialog.finishLine();
  // Each redraw returns to the line start and erases the rest with ESC[K. The bar has 20 cells, so
  // 45 % fills 9. The second finishLine adds no further newline.
  EXPECT_EQ(out.str(),
            "Simulate\nSimulating Batch: Step 1 (1.0)\n"
            "\r[....................]   0 % Reading Data...\x1b[K"
            "\r[#########...........]  45 % Reading Data...\x1b[K"
            "\r[#########...........]  45 % Simulating Batch...\x1b[K\n");
}

TEST_F(SimDialogTest, SelectStatusKeepsTheHostsOrTakesASilentOne) {
  ISimStatus* silent = Simulation::selectStatus(nullptr);
  ASSERT_NE(silent, nullptr);
  EXPECT_EQ(currentStatus, silent);
  EXPECT_EQ(Simulation::selectStatus(nullptr), silent) << "one shared default, nothing allocated per run";
  silent->setProgressSpan(90);
  silent->setPassCount(2);
  EXPECT_EQ(silent->checkCancel(), 0);
  EXPECT_EQ(silent->advance(90), 1);
  EXPECT_EQ(silent->setStatusText("Reading Data..."), 1);

  EXPECT_EQ(Simulation::selectStatus(&dialog), &dialog);
  EXPECT_EQ(currentStatus, &dialog);
}

}  // namespace
}  // namespace bw::test
