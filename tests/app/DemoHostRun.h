#pragma once
// The host as a user runs it on a copy of the demo, with what it printed (the one helper the
// tests run it on a copy by); and what a step's results database holds that no plant can.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "Host.h"
#include "support/DbFiles.h"
#include "support/DemoProject.h"
#include "support/RunOutputCheck.h"
#include "support/RunStepFixture.h"

namespace bw::test {

struct HostRun {
  int code;
  std::string out;
  std::string err;
};

// The host in process with `args`.
inline HostRun runHostWith(const std::vector<std::string>& args) {
  std::ostringstream out, err;
  const int code = host::runHost(args, out, err);
  expectNoUncountedFaultsOfHostCall(args, code, out.str(), err.str());
  return {code, out.str(), err.str()};
}

// The host's arguments for `command` ({"plan", "1"}, ...) on the copy, answering Yes.
inline std::vector<std::string> demoArguments(const DemoCopy& demo, const std::vector<std::string>& command) {
  std::vector<std::string> args{"--project", demo.projectPath(), "--database-dir", demo.databaseDir(), "--yes"};
  args.insert(args.end(), command.begin(), command.end());
  return args;
}

// The last line of what the host printed, without its line end.
inline std::string lastLine(const std::string& text) {
  std::istringstream lines(text);
  std::string line, last;
  while (std::getline(lines, line)) last = line;
  return last;
}

// What a run of a step left in its reports of material, times and emissions, the run's clock
// aside: two runs the same data give are the same text.
inline std::string stepReportsOf(const DemoCopy& demo, long step) {
  static const std::regex clock("\"\\d{1,2}/\\d{1,2}/\\d{4} \\d{1,2}:\\d{2}\"");
  std::string reports;
  for (const char* report : {"MAT", "TIM", "AIR"}) {
    const std::string text = runFileText(demo.stepRunFile(report, step));
    EXPECT_NE(text, "") << report;
    reports += std::string("#### ") + report + "\n" + std::regex_replace(text, clock, "(the run's time)");
  }
  return reports;
}

// The host on the copy with `command`.
inline HostRun runDemoCommand(const DemoCopy& demo, const std::vector<std::string>& command) {
  return runHostWith(demoArguments(demo, command));
}

inline HostRun simulateDemo(const DemoCopy& demo, long stepID = 1) {
  return runDemoCommand(demo, {"simulate", std::to_string(stepID)});
}

// Every file of the copy's project and database directories with its bytes, by name (the
// project's lock file aside), to compare what a call left with what was there before it.
using DemoFiles = std::map<std::string, std::string>;
inline DemoFiles filesOf(const DemoCopy& demo) {
  DemoFiles files;
  for (const std::string& directory : {demo.projectDir(), demo.databaseDir()})
    for (const std::filesystem::directory_entry& entry : std::filesystem::directory_iterator(directory)) {
      if (entry.path().filename() == "batchwright.lock" || !entry.is_regular_file()) continue;
      std::ifstream in(entry.path(), std::ios::binary);
      files[entry.path().filename().string()] =
          std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
  return files;
}

// The names of the files that differ between the two, gone or new ones too, with a blank
// after each ("" when none); names `except` matches are left out.
inline std::string changedFiles(const DemoFiles& before, const DemoFiles& after, const std::string& except = "") {
  const std::regex skipped(except.empty() ? "$^" : except);
  std::string changed;
  auto note = [&](const std::string& name) {
    if (!std::regex_search(name, skipped)) changed += name + " ";
  };
  for (const auto& [name, bytes] : before) {
    const auto found = after.find(name);
    if (found == after.end() || found->second != bytes) note(name);
  }
  for (const auto& [name, bytes] : after)
    if (!before.contains(name)) note(name);
  return changed;
}

// N of the host's "simulated with N error(s)"; 0 when it does not say so.
inline int countedErrors(const std::string& out) {
  std::smatch match;
  return std::regex_search(out, match, std::regex("simulated with (\\d+) errors?")) ? std::stoi(match[1]) : 0;
}

// N of the host's ", N warning(s)"; 0 when it does not say so.
inline int countedWarnings(const std::string& out) {
  std::smatch match;
  return std::regex_search(out, match, std::regex("(\\d+) warnings?\\b")) ? std::stoi(match[1]) : 0;
}

// What the outcome of a run of step `step` counts is what its run history says: as many errors
// as its "Error: " lines, and each of its result lines "in error" among them, naming the value.
inline void expectOutcomeCountsWhatTheHistorySays(const DemoCopy& demo, const HostRun& run, long step) {
  const std::string seq = runFileText(demo.stepRunFile("SEQ", step));
  EXPECT_EQ(countedErrors(run.out), countOf(seq, "Error: ")) << run.out << seq;
  EXPECT_EQ(countOf(seq, " are in error. Please check the Notepad result files for details."),
            countOf(seq, " results are in error: the "))
      << seq;
}

// Columns that hold an amount, a mass or a volume: never below 0 (an operation's mass and
// volume are its changes).
inline bool isAmountColumn(const std::string& column) {
  static const std::regex amount("mass|moles|volume|batchsize|amountof|quantity|weightof", std::regex::icase);
  static const std::regex notHeld("volumetric|^operation", std::regex::icase);
  return std::regex_search(column, amount) && !std::regex_search(column, notHeld);
}

// "Table.Column = value" for every stored real that is not finite or of magnitude 1e30 or
// more (the not-computed marker aside), or a negative amount.
inline std::vector<std::string> impossibleResults(const std::string& results) {
  std::vector<std::string> found;
  const std::string tables = queryText(
      results, "SELECT group_concat(name, ' ') FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite%'");
  std::istringstream tableNames(tables);
  for (std::string table; tableNames >> table;) {
    const std::string columns =
        queryText(results, "SELECT group_concat(name, ' ') FROM pragma_table_info('" + table + "')");
    std::istringstream columnNames(columns);
    for (std::string column; columnNames >> column;) {
      const std::string quoted = "\"" + column + "\"";
      std::string bad = "typeof(" + quoted + ") = 'real' AND (" + quoted + " != " + quoted + " OR (abs(" + quoted +
                        ") >= 1e30 AND " + quoted + " != 1e35)";
      if (isAmountColumn(column)) bad += " OR " + quoted + " < 0";
      bad += ")";
      const std::string value =
          queryText(results, "SELECT " + quoted + " FROM \"" + table + "\" WHERE " + bad + " LIMIT 1");
      if (!value.empty()) found.push_back(table + "." + column + " = " + value);
    }
  }
  return found;
}

}  // namespace bw::test
