/*
 * Falsifies one stream after a model has computed its results, runs the model with test failures
 * intercepted, and sorts what came out. The scoped probe supplies the fault, the interceptor
 * collects the failures, and the message codes show whether the model noticed too.
 */
#include "support/RaisedStreamProbe.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace bw::test {

ScopedResultsProbe::ScopedResultsProbe(Model::ResultsProbe probe)
    : previous_(Model::setResultsProbe(std::move(probe))) {}

ScopedResultsProbe::~ScopedResultsProbe() { Model::setResultsProbe(std::move(previous_)); }

ProbeOutcome runWithRaisedStream(Model& model, const std::function<void()>& run, bool raise, const StreamPick& pick) {
  ProbeOutcome outcome;
  {
    ScopedResultsProbe probe([&](Model& finished) {
      // Other models that finish during the run are left alone.
      if (!raise || &finished != &model) return;
      if (Stream* s = pick(finished)) {
        s->setMoleFlowRate(s->getMoleFlowRate() * 1.01);
        outcome.raised = true;
      }
    });
    ::testing::TestPartResultArray results;
    {
      ::testing::ScopedFakeTestPartResultReporter reporter(
          ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &results);
      run();
    }
    // The reporter is gone by now, so ADD_FAILURE reaches the real test and not the array being
    // read.
    for (int i = 0; i < results.size(); ++i) {
      const std::string text = results.GetTestPartResult(i).message();
      if (text.find("does not conserve mass") != std::string::npos) {
        ++outcome.listenerFailures;
        outcome.faultTexts.push_back(text);
      } else {
        ADD_FAILURE() << text;
      }
    }
  }
  outcome.reportedByModel = model.getMessageCodes()->contains(10000900);
  return outcome;
}

}  // namespace bw::test
