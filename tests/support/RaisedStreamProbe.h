#pragma once
// A fault put into a model's results just before their balance is checked (the test-only
// probe of Model), and what the conservation listener and the model made of it.

#include <functional>
#include <string>
#include <vector>

#include "operations/framework/Model.h"

namespace bw::test {

// The probe's lifetime: the previous one back afterwards.
class ScopedResultsProbe {
 public:
  explicit ScopedResultsProbe(Model::ResultsProbe probe);
  ~ScopedResultsProbe();
  ScopedResultsProbe(const ScopedResultsProbe&) = delete;
  ScopedResultsProbe& operator=(const ScopedResultsProbe&) = delete;

 private:
  Model::ResultsProbe previous_;
};

struct ProbeOutcome {
  bool raised = false;                  // the probe found a stream to raise
  int listenerFailures = 0;             // failures the listener reported
  std::vector<std::string> faultTexts;  // their texts
  bool reportedByModel = false;         // error 10000900 among the model's messages
};

// Picks the stream of the finished model to raise; null when it has none.
using StreamPick = std::function<Stream*(Model& finished)>;

// Runs `run`; when `raise` is set, the stream `pick` finds in `model`'s results carries 1 %
// more. Failures other than the listener's are passed on as failures of the test.
ProbeOutcome runWithRaisedStream(Model& model, const std::function<void()>& run, bool raise, const StreamPick& pick);

}  // namespace bw::test
