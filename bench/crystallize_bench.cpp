// The demo's crystallization turned into rate-controlled cooling (model 65, 0.002 K/s, U 300
// through V-100's wall, the demo's brine), on files a first run of the step has warmed:
// - BM_RateControlledCrystallize: one simulate, V-100 put back before each, its eleven
//   outlet bisections included (bound: under 2 ms per call);
// - BM_CrystallizePlotsBesideBareInserts: the three plots of its profiles (temperature,
//   brine flow, brine outlet temperature, 11 points each) in the run's one transaction,
//   beside the same rows through bare prepared inserts (bound: "ratio" at most 3).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "BenchBareInsert.h"
#include "BenchDemo.h"
#include "BenchResultsWrite.h"
#include "database/RCurveTableSet.h"
#include "database/RPlotTableSet.h"
#include "database/RxyTableSet.h"
#include "operations/framework/PlotRows.h"
#include "operations/thermal/BatchCrystallize.h"
#include "platform/host/MessageSink.h"

namespace bw {
namespace {

constexpr long kCrystallize = 113;

const char* const kRateControlled = R"sql(
UPDATE Operation SET ModelTypeID = 65 WHERE OperationID = 113;
INSERT INTO TblFieldData (GroupID, SubGroupIndex, FieldTypeID, DoubleValue, LongValue, UOM, StringValue) VALUES
  (1134, 1, 100067, 0.12, NULL, 'C/min', NULL),
  (1131, 1, 100074, 300, NULL, 'J/sqm-s-K', NULL);
)sql";

// The demo's run with its crystallization ready to simulate again from what V-100 held
// before it.
class CrystallizeRun {
 public:
  CrystallizeRun() : run_(kRateControlled) {
    crystallize_ = dynamic_cast<BatchCrystallize*>(run_.operation(kCrystallize));
    if (crystallize_) crystallize_->readData(nullptr);
  }
  BatchCrystallize* crystallize() const { return crystallize_ && crystallize_->getVessel() ? crystallize_ : nullptr; }
  void reset() {
    run_.undoFrom(kCrystallize);
    crystallize_->readData(nullptr);  // the vessel utility the run left goes back to the brine
  }

 private:
  bench::DemoRun run_;
  BatchCrystallize* crystallize_ = nullptr;
};

void BM_RateControlledCrystallize(benchmark::State& state) {
  std::vector<std::string> messages;
  const MessageSink previous = setMessageSink([&](const std::string& text) { messages.push_back(text); });
  {
    CrystallizeRun run;
    BatchCrystallize* crystallize = run.crystallize();
    if (!crystallize) state.SkipWithError(messages.empty() ? "the demo step did not run" : messages.front().c_str());
    for (auto _ : state) {
      if (!crystallize) break;
      state.PauseTiming();
      run.reset();
      state.ResumeTiming();
      const int code = crystallize->simulate(1);
      if (code != 0 || crystallize->getUtilityFlowProfile().getCount() != 11) {
        const std::string why = "the cooling did not size its brine (code " + std::to_string(code) + ", " +
                                std::to_string(crystallize->getUtilityFlowProfile().getCount()) + " points)" +
                                (messages.empty() ? "" : ": " + messages.back());
        state.SkipWithError(why.c_str());
        break;
      }
    }
  }
  setMessageSink(previous);
}
BENCHMARK(BM_RateControlledCrystallize)->Unit(benchmark::kMillisecond);

// The three plots of one rate-controlled simulate, in the demo's display units.
void BM_CrystallizePlotsBesideBareInserts(benchmark::State& state) {
  std::vector<std::string> messages;
  const MessageSink previous = setMessageSink([&](const std::string& text) { messages.push_back(text); });
  {
    CrystallizeRun run;
    BatchCrystallize* crystallize = run.crystallize();
    if (crystallize) {
      run.reset();
      if (crystallize->simulate(1) != 0) crystallize = nullptr;
    }
    if (!crystallize || crystallize->getUtilityFlowProfile().getCount() != 11) {
      state.SkipWithError("the cooling did not size its brine");
    } else {
      const Array<double>& t = crystallize->getTimeProfile();
      bench::writerBesideBareInserts(state, [&](const std::string& path, bench::InsertOrder* order) {
        return bench::timedResultsWrite(path, order, [&] {
          const bool written =
              addTimeProfilePlot(1, 1, kCrystallize, 1100, t, crystallize->getTemperatureProfile(), "Temperature",
                                 0.0, 0.0) &&
              addTimeProfilePlot(2, 1, kCrystallize, 1100, t, crystallize->getUtilityFlowProfile(),
                                 "LiquidUtilityFlowRate", 18.0, 55.0) &&
              addTimeProfilePlot(6, 1, kCrystallize, 1100, t, crystallize->getUtilityOutletTemperatureProfile(),
                                 "Temperature", 0.0, 0.0);
          // The plot sets stay open on their database; the next write has a fresh one.
          CRPlotTableSet::Destroy();
          CRCurveTableSet::Destroy();
          CRxyTableSet::Destroy();
          return written;
        });
      });
    }
  }
  setMessageSink(previous);
}
BENCHMARK(BM_CrystallizePlotsBesideBareInserts)->Unit(benchmark::kMicrosecond)->Iterations(50);

}  // namespace
}  // namespace bw
