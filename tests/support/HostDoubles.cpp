/*
 * Swaps a recording or scripted callback into the host's message and question hooks, then hands
 * the hooks back to their earlier holders on destruction, so nested instances must end in reverse
 * order of creation.
 */
#include "support/HostDoubles.h"

#include <algorithm>

#include <gtest/gtest.h>

namespace bw::test {

MessageCapture::MessageCapture() {
  // The callback keeps this, so the object must outlive its time as the sink.
  previous_ = setMessageSink([this](const std::string& text) { messages_.push_back(text); });
}

MessageCapture::~MessageCapture() { setMessageSink(previous_); }

int MessageCapture::count(const std::string& text) const {
  return static_cast<int>(std::count(messages_.begin(), messages_.end(), text));
}

ScriptedPrompt::ScriptedPrompt() {
  previous_ = setAnswerSource([this](const std::string& question) {
    questions_.push_back(question);
    if (answers_.empty()) {
      ADD_FAILURE() << "Unexpected question: " << question;
      return false;
    }
    const bool answer = answers_.front();
    answers_.pop_front();
    return answer;
  });
}

ScriptedPrompt::~ScriptedPrompt() { setAnswerSource(previous_); }

}  // namespace bw::test
