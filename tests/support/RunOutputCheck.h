#pragma once
// One check for every run of the demo and of the host that a test makes: no line a run
// printed or wrote to its run history tells of a fault that no outcome counts. Such a line is
// an index outside an array ("out-of-bounds"), or an "ERROR" line: the errors a run counts read
// "Error: ", so an "ERROR" line is counted only where the outcome is a failure of the call.

#include <string>
#include <vector>

#include "platform/host/MessageSink.h"

namespace bw::test {

// The lines of `text` that tell of an uncounted fault; "ERROR" lines only when `failed` is
// false (the call did not end as a failure that stands for them).
std::vector<std::string> uncountedFaultLines(const std::string& text, bool failed = false);

// Fails the running test, without stopping it, naming `where` and each such line of `text`.
void expectNoUncountedFaults(const std::string& where, const std::string& text, bool failed = false);

// The same of every run history (*.SEQ) of the directory.
void expectNoUncountedFaultsInRunHistories(const std::string& directory, bool failed = false);

// The same of an in-process run: the messages it showed, and the run histories of its
// project directory.
void expectNoUncountedFaultsOfRun(const std::vector<std::string>& messages, const std::string& projectDir,
                                  bool failed = false);

// The same of a host call: its standard output and error, and the run histories of the
// project directory its arguments name ("--project PATH"); "ERROR" lines stand only where the
// call failed (an exit code other than 0 and 3).
void expectNoUncountedFaultsOfHostCall(const std::vector<std::string>& args, int code, const std::string& out,
                                       const std::string& err);

// Records every message the engine shows while it lives, passing each on to the sink it
// replaced (a test's own capture still sees them).
class ShownMessages {
 public:
  ShownMessages();
  ~ShownMessages();
  ShownMessages(const ShownMessages&) = delete;
  ShownMessages& operator=(const ShownMessages&) = delete;

  const std::vector<std::string>& messages() const { return messages_; }

 private:
  std::vector<std::string> messages_;
  MessageSink previous_;
};

}  // namespace bw::test
