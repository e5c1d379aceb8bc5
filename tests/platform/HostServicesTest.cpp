/*
 * Checks how messages and yes/no questions reach whatever stands in for the user. showMessage and
 * askYesNo are free functions without a receiver argument, so a MessageCapture or ScriptedPrompt
 * takes effect by being constructed and must exist before the call it is to observe.
 */
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "support/HostDoubles.h"

namespace bw {
namespace {

TEST(MessageSinkTest, CapturesMessagesInOrderWithExactTexts) {
  test::MessageCapture capture;
  showMessage("Cound not open Facility table during Simulation!");
  showMessage("second");
  showMessage("Cound not open Facility table during Simulation!");
  ASSERT_EQ(capture.messages().size(), 3u);
  EXPECT_EQ(capture.messages()[0], "Cound not open Facility table during Simulation!");
  EXPECT_EQ(capture.messages()[1], "second");
  EXPECT_EQ(capture.count("Cound not open Facility table during Simulation!"), 2);
}

TEST(MessageSinkTest, NestedCaptureRestoresTheOuterSink) {
  test::MessageCapture outer;
  {
    test::MessageCapture inner;
    showMessage("inner");
    EXPECT_EQ(inner.messages().size(), 1u);
  }
  showMessage("outer");
  // The size is one only because the inner capture did not pass its message on to the outer one.
  ASSERT_EQ(outer.messages().size(), 1u);
  EXPECT_EQ(outer.messages()[0], "outer");
}

TEST(PromptTest, QueuedAnswerIsConsumedOnce) {
  test::ScriptedPrompt prompt;
  prompt.queue(true);
  prompt.queue(false);
  EXPECT_TRUE(askYesNo("Are you sure you want to Cancel?"));
  EXPECT_FALSE(askYesNo("Are you sure you want to Cancel?"));
  EXPECT_EQ(prompt.pending(), 0u);
  ASSERT_EQ(prompt.questions().size(), 2u);
  EXPECT_EQ(prompt.questions()[0], "Are you sure you want to Cancel?");
}

TEST(PromptTest, UnqueuedQuestionFailsTheTestWithItsText) {
  // The macro wants exactly one failure holding this text. The unanswered question supplies it and
  // still returns false, so the EXPECT_FALSE inside adds no second one.
  EXPECT_NONFATAL_FAILURE(
      {
        test::ScriptedPrompt prompt;
        EXPECT_FALSE(askYesNo("Do you want to continue?"));
      },
      "Do you want to continue?");
}

TEST(PromptTest, WithoutAnswerSourceTheAnswerIsNoAndTheQuestionIsShown) {
  test::MessageCapture capture;
  // With no prompt in place the answer falls to no, so nothing is overwritten unasked.
  EXPECT_FALSE(askYesNo("Overwrite?"));
  ASSERT_EQ(capture.messages().size(), 1u);
  EXPECT_NE(capture.messages()[0].find("Overwrite?"), std::string::npos);
}

}  // namespace
}  // namespace bw
