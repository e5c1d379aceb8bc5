// Granulation (bound: under 3 ms per call, parameter reads included): the demo's step 2 with
// its granulator GR-640 (2202) run as a granulation instead: all of BL-630's blend taken in
// over 20 min, two charges of water (28 kg over 10 min, 2 kg over 5 min), 0.05 m3/s of air
// heated to 353.15 K by the demo's steam, the granules dried to 2 % and 99 % sent to FB-650,
// the exhaust through CD-320 with its condensate and gas to the store. Simulated on files that
// a first run of the step has warmed; before every timed call the step and the vessels go back
// to where they were before the operation (not timed), then the operation reads its
// parameters and simulates.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "BenchDemo.h"
#include "foundation/Stream.h"
#include "operations/solids/BatchGranulate.h"
#include "platform/host/MessageSink.h"
#include "recipe/Step.h"

namespace bw {
namespace {

constexpr long kTabletingStep = 2;
constexpr long kGranulate = 2202;
constexpr char kCaught[] = "Liquid stream from CD-320 to STORE";

const char* const kGranulationRows = R"sql(
UPDATE Operation SET OperationTypeID = 73 WHERE OperationID = 2202;
DELETE FROM TblFieldData WHERE GroupID IN (SELECT GroupID FROM TblGroupData WHERE OperationID = 2202);
DELETE FROM TblGroupData WHERE OperationID = 2202;
INSERT INTO TblGroupData (GroupID, OperationID, GroupTypeID, GroupIndex, SequenceNumber) VALUES
  (22021, 2202, 200107, NULL, 1), (22022, 2202, 200009, 300032, 1), (22023, 2202, 200004, 300001, 1),
  (22024, 2202, 200004, 300002, 2), (22025, 2202, 200098, NULL, 1), (22026, 2202, 200009, 300046, 1),
  (22027, 2202, 200009, 300050, 1), (22028, 2202, 200009, 300051, 1), (22029, 2202, 200011, NULL, 1);
INSERT INTO TblFieldData (GroupID, SubGroupIndex, FieldTypeID, DoubleValue, LongValue, UOM, StringValue) VALUES
  (22021, 1, 100094, NULL, 2640, NULL, NULL), (22021, 1, 100019, NULL, 2630, NULL, NULL),
  (22021, 1, 100068, 20, NULL, 'min', NULL), (22021, 1, 100048, 2, NULL, 'percent', NULL),
  (22021, 1, 100047, 99, NULL, 'percent', NULL), (22022, 1, 100004, 100, NULL, 'percent', NULL),
  (22023, 1, 100041, NULL, 11450, NULL, NULL), (22023, 1, 100004, 28, NULL, 'kg', NULL),
  (22023, 1, 100068, 10, NULL, 'min', NULL), (22024, 1, 100041, NULL, 11450, NULL, NULL),
  (22024, 1, 100004, 2, NULL, 'kg', NULL), (22024, 1, 100068, 5, NULL, 'min', NULL),
  (22025, 1, 100041, NULL, 20001, NULL, NULL), (22025, 1, 100080, 0.05, NULL, 'Cubic m/s', NULL),
  (22025, 1, 100051, 101325, NULL, 'Pa', NULL), (22025, 1, 100065, 353.15, NULL, 'K', NULL),
  (22026, 1, 100069, NULL, 2650, NULL, NULL), (22027, 1, 100069, NULL, 1500, NULL, NULL),
  (22028, 1, 100012, NULL, 1320, NULL, NULL), (22028, 1, 100069, NULL, 1500, NULL, NULL),
  (22029, 1, 100090, NULL, 30003, NULL, NULL), (22029, 1, 100065, 423.15, NULL, 'K', NULL),
  (22029, 1, 100051, 300, NULL, 'kPa', NULL);
)sql";

bool caughtMoisture(const Step& step) {
  for (int i = 0; i < step.getStreamCount(); ++i)
    if (step.getStream(i)->getDescription() == kCaught) return true;
  return false;
}

void BM_GranulationWithChargesGasAndCondenserOnWarmFiles(benchmark::State& state) {
  std::vector<std::string> messages;
  const MessageSink previous = setMessageSink([&](const std::string& text) { messages.push_back(text); });
  {
    bench::DemoRun run("", "", kTabletingStep, kGranulationRows);
    auto* op = dynamic_cast<BatchGranulate*>(run.operation(kGranulate));
    if (!op) {
      state.SkipWithError(messages.empty() ? "the demo step did not run" : messages.front().c_str());
    } else if (op->getCharges().getCount() != 2 || !caughtMoisture(*run.step())) {
      state.SkipWithError("the first run did not granulate with two charges through the condenser");
    } else {
      for (auto _ : state) {
        state.PauseTiming();
        run.undoFrom(kGranulate);
        state.ResumeTiming();
        op->readData(nullptr);
        if (!op->isDataValid() || op->simulate(1) != 0) {
          state.SkipWithError("the granulation did not simulate");
          break;
        }
      }
      if (!caughtMoisture(*run.step())) state.SkipWithError("the last call caught no moisture");
    }
  }
  setMessageSink(previous);
}
BENCHMARK(BM_GranulationWithChargesGasAndCondenserOnWarmFiles)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace bw
