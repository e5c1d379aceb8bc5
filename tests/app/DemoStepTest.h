#pragma once
// What the demo's step tests share: the host run on a copy of the demo, and a step of the copy
// simulated in process as the demo writes it (parameter false) or after the host scaled it up
// by 2 (true), so that every check holds for the batch and for twice the batch.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DemoHostRun.h"
#include "Host.h"
#include "entry/EngineEntry.h"
#include "recipe/Step.h"
#include "support/DemoProject.h"
#include "support/HostDoubles.h"

namespace bw::test {

// The demo as written, and scaled up by 2, runs without an error: a command the host refuses
// or one that records errors (exit 3) fails the test.
inline void runDemoHost(const DemoCopy& demo, const std::vector<std::string>& commands) {
  const HostRun run = runDemoCommand(demo, commands);
  ASSERT_EQ(run.code, host::kExitOk) << run.out << "\n" << run.err;
}

class DemoStepTest : public ::testing::TestWithParam<bool> {
 protected:
  explicit DemoStepTest(long stepId) : stepId_(stepId) {}
  void SetUp() override {
    if (GetParam()) runDemoHost(demo, {"scale-up", std::to_string(stepId_), "--times", "2"});
    step = simulateDemoStep(demo, entry, stepId_);
    ASSERT_NE(step, nullptr) << ::testing::PrintToString(shown.messages());
  }
  double factor() const { return GetParam() ? 2.0 : 1.0; }

  DemoCopy demo;
  MessageCapture shown;
  EngineEntry entry;
  Step* step = nullptr;

 private:
  long stepId_;
};

}  // namespace bw::test
