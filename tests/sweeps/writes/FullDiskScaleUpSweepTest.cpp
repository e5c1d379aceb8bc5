// A scale-up on a disk that fills up: at the first and the last of each run of writes that
// grow one file (a database, its journal or log, a results file), in turn the disk is full. Whichever it is, the call fails and leaves
// every file of the project and of its databases as it found them, byte for byte, so that
// the same call once there is room scales the step by the factor asked, not by its square.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/DemoHostRun.h"
#include "support/DbFiles.h"
#include "support/DemoProject.h"
#include "support/FullDiskVfs.h"

namespace bw::test {
namespace {

// Instance i refuses the points i, i + kInstances, ...: the sweep spreads over the test
// program's shards.
constexpr int kInstances = 4;

const std::vector<std::string> kScaleUp{"scale-up", "1", "--times", "2"};

double batchSizeOf(const DemoCopy& demo) {
  return std::stod(queryText(demo.stepPath(1), "SELECT BatchSize FROM Step WHERE StepID = 1"));
}

class FullDiskScaleUpTest : public ::testing::TestWithParam<int> {
 protected:
  // Step 1 simulated; then the scale-up with room, counting its growing writes.
  static void SetUpTestSuite() {
    simulated_ = new DemoCopy;
    ASSERT_EQ(runDemoCommand(*simulated_, {"simulate", "1"}).code, host::kExitOk);
    presentBatch_ = batchSizeOf(*simulated_);
    DemoCopy demo;
    copyDemoFiles(*simulated_, demo);
    FullDiskVfs disk;
    disk.failFrom(0);
    const HostRun run = runDemoCommand(demo, kScaleUp);
    ASSERT_EQ(run.code, host::kExitOk) << run.err;
    const std::vector<std::string>& grown = disk.grownFiles();
    points_.clear();
    for (std::size_t i = 0; i < grown.size(); ++i)
      if (i == 0 || grown[i] != grown[i - 1] || i + 1 == grown.size() || grown[i] != grown[i + 1])
        points_.push_back(static_cast<long>(i) + 1);
    writes_ = static_cast<long>(grown.size());
    for (long point : points_)
      std::printf("[ point    ] write %ld: %s\n", point,
                  std::filesystem::path(grown[static_cast<std::size_t>(point) - 1]).filename().c_str());
    scaledBatch_ = batchSizeOf(demo);
  }
  static void TearDownTestSuite() {
    delete simulated_;
    simulated_ = nullptr;
  }

  static DemoCopy* simulated_;
  static long writes_;
  static std::vector<long> points_;  // the growing writes refused, 1 the first
  static double presentBatch_;
  static double scaledBatch_;
};

DemoCopy* FullDiskScaleUpTest::simulated_ = nullptr;
long FullDiskScaleUpTest::writes_ = 0;
std::vector<long> FullDiskScaleUpTest::points_;
double FullDiskScaleUpTest::presentBatch_ = 0;
double FullDiskScaleUpTest::scaledBatch_ = 0;

TEST_P(FullDiskScaleUpTest, AWriteRefusedAtAnyPointLeavesEveryFileAsItWas) {
  ASSERT_NE(simulated_, nullptr);
  ASSERT_GT(writes_, 0);
  // Parameters are rounded to the places their size keeps: the batch doubles within that.
  EXPECT_NEAR(scaledBatch_ / presentBatch_, 2.0, 1e-3);
  long swept = 0;
  for (std::size_t point = static_cast<std::size_t>(GetParam()); point < points_.size(); point += kInstances) {
    const long n = points_[point];
    DemoCopy demo;
    copyDemoFiles(*simulated_, demo);
    const DemoFiles before = filesOf(demo);
    HostRun run;
    long refused = 0;
    {
      FullDiskVfs disk;
      disk.failFrom(n);
      run = runDemoCommand(demo, kScaleUp);
      refused = disk.refused();
    }
    if (refused == 0) {
      // The call took fewer writes this time (its files' sizes vary with the clock's texts).
      EXPECT_EQ(run.code, host::kExitOk) << "write " << n << "\n" << run.err;
      continue;
    }
    ++swept;
    EXPECT_NE(run.code, host::kExitOk) << "write " << n << " refused, yet the call succeeded\n" << run.err;
    EXPECT_EQ(changedFiles(before, filesOf(demo)), "") << "write " << n << " of " << writes_ << "\n" << run.err;
    // The last point of this instance: with room again, the same call scales from where the
    // step was, once.
    if (point + kInstances >= points_.size()) {
      const HostRun again = runDemoCommand(demo, kScaleUp);
      EXPECT_EQ(again.code, host::kExitOk) << again.err;
      EXPECT_DOUBLE_EQ(batchSizeOf(demo), scaledBatch_) << "write " << n << " refused, then the call again";
    }
  }
  std::printf("[ swept    ] %ld points refused of %zu, among %ld growing writes\n", swept, points_.size(), writes_);
}

INSTANTIATE_TEST_SUITE_P(EveryGrowingWrite, FullDiskScaleUpTest, ::testing::Range(0, kInstances));

}  // namespace
}  // namespace bw::test
