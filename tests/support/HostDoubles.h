#pragma once
// Test doubles for the host's message sink and prompt service. Each installs itself for
// its lifetime and restores what was there before.

#include <deque>
#include <string>
#include <vector>

#include "platform/host/MessageSink.h"
#include "platform/host/Prompt.h"

namespace bw::test {

// Captures every message shown while it lives, in order.
class MessageCapture {
 public:
  MessageCapture();
  ~MessageCapture();
  MessageCapture(const MessageCapture&) = delete;
  MessageCapture& operator=(const MessageCapture&) = delete;

  const std::vector<std::string>& messages() const { return messages_; }
  int count(const std::string& text) const;
  void clear() { messages_.clear(); }

 private:
  std::vector<std::string> messages_;
  MessageSink previous_;
};

// Answers questions from a queue; a question nobody queued fails the running test with
// the question's text and is answered No.
class ScriptedPrompt {
 public:
  ScriptedPrompt();
  ~ScriptedPrompt();
  ScriptedPrompt(const ScriptedPrompt&) = delete;
  ScriptedPrompt& operator=(const ScriptedPrompt&) = delete;

  void queue(bool answer) { answers_.push_back(answer); }
  const std::vector<std::string>& questions() const { return questions_; }
  std::size_t pending() const { return answers_.size(); }

 private:
  std::deque<bool> answers_;
  std::vector<std::string> questions_;
  AnswerSource previous_;
};

}  // namespace bw::test
