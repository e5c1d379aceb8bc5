/*
 * Scans the text a run leaves behind and turns each line telling of an uncounted fault into a test
 * failure. The filter in uncountedFaultLines is the one place that decides which lines count; the
 * expect functions differ only in where their text comes from. Messages, host output and run
 * histories all end in expectNoUncountedFaults, which reports with ADD_FAILURE so that one run can
 * show several bad lines.
 */
#include "support/RunOutputCheck.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "support/RunStepFixture.h"

namespace bw::test {

std::vector<std::string> uncountedFaultLines(const std::string& text, bool failed) {
  // The word boundaries and the exact case keep "Error: " lines, and words such as "ERRORS", from
  // matching.
  static const std::regex uncountedError("\\bERROR\\b");
  std::vector<std::string> found;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    // An "out-of-bounds" line is reported whatever `failed` says; only the "ERROR" test depends on
    // it.
    if (line.find("out-of-bounds") != std::string::npos || (!failed && std::regex_search(line, uncountedError)))
      found.push_back(line);
  }
  return found;
}

void expectNoUncountedFaults(const std::string& where, const std::string& text, bool failed) {
  for (const std::string& line : uncountedFaultLines(text, failed))
    ADD_FAILURE() << where << " holds a line of a fault no outcome counts: " << line;
}

void expectNoUncountedFaultsInRunHistories(const std::string& directory, bool failed) {
  std::error_code error;
  // The error_code overload makes a missing directory a quiet return, since a run may have written
  // nothing.
  if (directory.empty() || !std::filesystem::is_directory(directory, error)) return;
  for (const std::filesystem::directory_entry& entry : std::filesystem::directory_iterator(directory, error)) {
    if (entry.path().extension() != ".SEQ" || !entry.is_regular_file(error)) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    // runFileText gives an empty text for a file it cannot open, which would pass the check, so
    // the opening is tested here first. A failed ASSERT leaves this function, so later histories
    // of the directory go unchecked.
    ASSERT_TRUE(in) << "the run history " << entry.path() << " cannot be read";
    in.close();
    expectNoUncountedFaults("The run history " + entry.path().filename().string(), runFileText(entry.path().string()),
                            failed);
  }
}

void expectNoUncountedFaultsOfRun(const std::vector<std::string>& messages, const std::string& projectDir,
                                  bool failed) {
  std::string text;
  // The newline keeps neighbouring messages on lines of their own, so a reported line holds text
  // of one message only.
  for (const std::string& message : messages) text += message + "\n";
  expectNoUncountedFaults("The run's messages", text, failed);
  expectNoUncountedFaultsInRunHistories(projectDir, failed);
}

void expectNoUncountedFaultsOfHostCall(const std::vector<std::string>& args, int code, const std::string& out,
                                       const std::string& err) {
  // The host's exit codes of a call that ran: 0, and 3 (its errors counted).
  const bool failed = code != 0 && code != 3;
  expectNoUncountedFaults("The host's standard output", out, failed);
  expectNoUncountedFaults("The host's standard error", err, failed);
  // The bound i + 1 leaves out a "--project" with no value after it. A bare file name has an empty
  // parent path, which the directory check skips.
  for (std::size_t i = 0; i + 1 < args.size(); ++i)
    if (args[i] == "--project")
      expectNoUncountedFaultsInRunHistories(std::filesystem::path(args[i + 1]).parent_path().string(), failed);
}

ShownMessages::ShownMessages() {
  previous_ = setMessageSink([this](const std::string& text) {
    messages_.push_back(text);
    if (previous_) {
      previous_(text);
    } else {
      std::fwrite(text.data(), 1, text.size(), stderr);
      std::fputc('\n', stderr);
    }
  });
}

ShownMessages::~ShownMessages() { setMessageSink(previous_); }


}  // namespace bw::test
