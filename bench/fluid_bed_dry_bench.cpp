// Fluid-bed drying (bound: under 2 ms per call, parameter reads included): the demo's
// granule drying of step 2 (2302) given five stages of 720 s each, FB-650's 100 kg of
// acetanilide with 20 kg of water dried to 1 %. Simulated on files that a first run of the
// step has warmed; before every timed call the step and the vessels go back to where they
// were before the operation (not timed), then the operation reads its parameters and
// simulates.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "BenchDemo.h"
#include "foundation/Stream.h"
#include "operations/solids/BatchFluidBedDry.h"
#include "platform/host/MessageSink.h"
#include "recipe/Step.h"

namespace bw {
namespace {

constexpr long kGranuleStep = 2;
constexpr long kDryGranules = 2302;
constexpr char kInletAir[] = "Inlet air stream to FB-650.";

// Stages 2 to 5 beside the demo's first, each 720 s of 0.2 m3/s.
const char* const kFiveStageRows = R"sql(
UPDATE TblFieldData SET DoubleValue = 5 WHERE GroupID = 23021 AND FieldTypeID = 100213;
UPDATE TblFieldData SET DoubleValue = 720 WHERE GroupID = 23022 AND FieldTypeID = 100068;
UPDATE TblFieldData SET DoubleValue = 0.2 WHERE GroupID = 23022 AND FieldTypeID = 100349;
INSERT INTO TblGroupData (GroupID, OperationID, GroupTypeID, GroupIndex, SequenceNumber) VALUES
  (23023, 2302, 200144, 300065, 1), (23024, 2302, 200144, 300066, 1),
  (23025, 2302, 200144, 300067, 1), (23026, 2302, 200144, 300068, 1);
INSERT INTO TblFieldData (GroupID, SubGroupIndex, FieldTypeID, DoubleValue, LongValue, UOM, StringValue)
  SELECT g.GroupID, 1, f.FieldTypeID, f.DoubleValue, NULL, f.UOM, NULL
  FROM TblGroupData g, TblFieldData f
  WHERE g.GroupID BETWEEN 23023 AND 23026 AND f.GroupID = 23022;
)sql";

int inletStreams(const Step& step) {
  int count = 0;
  for (int i = 0; i < step.getStreamCount(); ++i)
    if (step.getStream(i)->getDescription() == kInletAir) ++count;
  return count;
}

void BM_FiveStageFluidBedDryingOnWarmFiles(benchmark::State& state) {
  std::vector<std::string> messages;
  const MessageSink previous = setMessageSink([&](const std::string& text) { messages.push_back(text); });
  {
    bench::DemoRun run("", "", kGranuleStep, kFiveStageRows);
    auto* op = dynamic_cast<BatchFluidBedDry*>(run.operation(kDryGranules));
    if (!op) {
      state.SkipWithError(messages.empty() ? "the demo step did not run" : messages.front().c_str());
    } else if (op->getStages().getCount() != 5 || inletStreams(*run.step()) != 5) {
      state.SkipWithError("the first run did not dry in five stages");
    } else {
      for (auto _ : state) {
        state.PauseTiming();
        run.undoFrom(kDryGranules);
        state.ResumeTiming();
        op->readData(nullptr);
        if (!op->isDataValid() || op->simulate(1) != 0) {
          state.SkipWithError("the fluid-bed drying did not simulate");
          break;
        }
      }
      if (inletStreams(*run.step()) != 5) state.SkipWithError("the last call did not dry in five stages");
    }
  }
  setMessageSink(previous);
}
BENCHMARK(BM_FiveStageFluidBedDryingOnWarmFiles)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace bw
