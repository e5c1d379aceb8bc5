// Each call that writes, on a disk that fills up: a design, a simulation, a plan, a process and
// an undo of a scaling. For each file the call grows (a database, its journal or log, a
// results file, a copy the guard keeps), at its first and at its last growing write in turn
// the disk is full. Whichever it is, the call fails and leaves every file of the project and
// of its databases as it found them, byte for byte; or, where the write refused came after
// all the call had to write, it succeeds with all of it in place.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "app/DemoHostRun.h"
#include "support/DbFiles.h"
#include "support/DemoProject.h"
#include "support/FullDiskVfs.h"

namespace bw::test {
namespace {

// Instance i refuses the points i, i + kInstances, ...: the sweep spreads over the test
// program's shards.
constexpr int kInstances = 2;

struct Call {
  const char* name;
  std::vector<std::string> before;  // run with room first ({} none)
  std::vector<std::string> call;
};

const Call kCalls[] = {
    {"design", {"simulate", "1"}, {"design", "1", "--quantity", "2500", "kg", "--horizon", "30", "day"}},
    {"simulate", {}, {"simulate", "1"}},
    {"plan", {}, {"plan", "1"}},
    {"process", {}, {"process", "1"}},
    {"undo", {"scale-up", "1", "--times", "2"}, {"undo", "1"}},
};

// The demo as the call finds it, and the points of its growing writes to refuse.
struct Prepared {
  std::unique_ptr<DemoCopy> start;
  std::vector<long> points;  // 1 the first growing write
  long writes = 0;
  std::vector<std::string> names;  // of the files the call leaves with room
};

std::vector<std::string> namesOf(const DemoFiles& files) {
  std::vector<std::string> names;
  for (const auto& [name, bytes] : files) names.push_back(name);
  return names;
}

// Every database the call left reads whole.
std::string damagedDatabases(const DemoCopy& demo) {
  std::string damaged;
  for (const auto& [name, bytes] : filesOf(demo)) {
    if (!name.ends_with(".db") && !name.ends_with(".MDB")) continue;
    const std::string path = (name.ends_with(".MDB") || name.starts_with("step_") || name == "project.db"
                                  ? demo.projectDir()
                                  : demo.databaseDir()) +
                             name;
    if (queryText(path, "PRAGMA integrity_check") != "ok") damaged += name + " ";
  }
  return damaged;
}

Prepared& prepared(int call) {
  static std::map<int, Prepared> all;
  Prepared& p = all[call];
  if (p.start) return p;
  const Call& c = kCalls[call];
  p.start = std::make_unique<DemoCopy>();
  if (!c.before.empty()) {
    const HostRun run = runDemoCommand(*p.start, c.before);
    EXPECT_EQ(run.code, host::kExitOk) << run.err;
  }
  DemoCopy demo;
  copyDemoFiles(*p.start, demo);
  FullDiskVfs disk;
  disk.failFrom(0);
  const HostRun run = runDemoCommand(demo, c.call);
  EXPECT_EQ(run.code, host::kExitOk) << run.err;
  p.names = namesOf(filesOf(demo));
  const std::vector<std::string>& grown = disk.grownFiles();
  // The first and the last growing write of each file.
  std::map<std::string, std::pair<long, long>> ends;
  for (std::size_t i = 0; i < grown.size(); ++i) {
    auto [it, added] = ends.try_emplace(grown[i], static_cast<long>(i) + 1, static_cast<long>(i) + 1);
    if (!added) it->second.second = static_cast<long>(i) + 1;
  }
  for (const auto& [file, range] : ends) {
    p.points.push_back(range.first);
    if (range.second != range.first) p.points.push_back(range.second);
    std::printf("[ file     ] %s: writes %ld to %ld\n", std::filesystem::path(file).filename().c_str(), range.first,
                range.second);
  }
  std::sort(p.points.begin(), p.points.end());
  p.writes = static_cast<long>(grown.size());
  return p;
}

class FullDiskCallsTest : public ::testing::TestWithParam<std::tuple<int, int>> {};

TEST_P(FullDiskCallsTest, AWriteRefusedAtAnyPointFailsTheCallAndLeavesEveryFileAsItWas) {
  const auto [call, instance] = GetParam();
  const Call& c = kCalls[call];
  SCOPED_TRACE(c.name);
  const Prepared& p = prepared(call);
  ASSERT_GT(p.writes, 0);
  long swept = 0, succeeded = 0;
  for (std::size_t point = static_cast<std::size_t>(instance); point < p.points.size(); point += kInstances) {
    const long n = p.points[point];
    DemoCopy demo;
    copyDemoFiles(*p.start, demo);
    const DemoFiles before = filesOf(demo);
    HostRun run;
    long refused = 0;
    {
      FullDiskVfs disk;
      disk.failFrom(n);
      run = runDemoCommand(demo, c.call);
      refused = disk.refused();
    }
    if (refused == 0) {
      // The call took fewer writes this time (its files' sizes vary with the clock's texts).
      EXPECT_EQ(run.code, host::kExitOk) << "write " << n << "\n" << run.err;
      continue;
    }
    ++swept;
    EXPECT_NE(run.code, host::kExitErrors) << "write " << n << " refused, yet the call wrote its results\n" << run.err;
    if (run.code == host::kExitOk) {
      // Only a write past everything the call had to write (a log switched on after the
      // last commit) may be refused with success: then all of it is there, whole.
      ++succeeded;
      EXPECT_EQ(namesOf(filesOf(demo)), p.names) << "write " << n << " refused, yet the call succeeded\n" << run.err;
      EXPECT_EQ(damagedDatabases(demo), "") << "write " << n << " refused, yet the call succeeded\n" << run.err;
      continue;
    }
    EXPECT_EQ(changedFiles(before, filesOf(demo)), "") << "write " << n << " of " << p.writes << "\n" << run.err;
  }
  std::printf("[ swept    ] %s: %ld points refused of %zu (%ld past all the call had to write), among %ld growing "
              "writes\n",
              c.name, swept, p.points.size(), succeeded, p.writes);
}

INSTANTIATE_TEST_SUITE_P(EachCall, FullDiskCallsTest,
                         ::testing::Combine(::testing::Range(0, static_cast<int>(std::size(kCalls))),
                                            ::testing::Range(0, kInstances)),
                         [](const ::testing::TestParamInfo<std::tuple<int, int>>& info) {
                           return std::string(kCalls[std::get<0>(info.param)].name) + "_" +
                                  std::to_string(std::get<1>(info.param));
                         });

}  // namespace
}  // namespace bw::test
