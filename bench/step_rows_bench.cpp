// A step's stream rows: 1,000 streams of three components each, their [StreamSummary]
// rows and compositions written inside the run's one transaction.
//
// Bounds: under 100 us per stream row, composition included (see the counter us_per_row);
// and at most 2 times a bare prepared insert of the same rows in one transaction
// (BM_StreamSummaryBesideBareInserts, counter "ratio").

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "BenchComponents.h"
#include "BenchProject.h"
#include "BenchResults.h"
#include "BenchResultsWrite.h"
#include "database/RStreamSummarySet.h"
#include "database/ResultsDatabase.h"
#include "database/UOMDefaultsSet.h"
#include "foundation/Stream.h"
#include "platform/material/Material.h"
#include "platform/material/Materials.h"

namespace bw {
namespace {

constexpr int kStreams = 1000;

constexpr char kUnits[] = R"sql(
INSERT INTO TblUOMSet VALUES (1, 'Results');
INSERT INTO TblUOMSetDetail (UOMSetID, UOMType, Unit) VALUES
  (1, 'Time', 'h'), (1, 'Temperature', 'C'), (1, 'Pressure', 'bar'), (1, 'Mole', 'kmole'), (1, 'Volume', 'liter'),
  (1, 'Mass', 'kg'), (1, 'VolumeFlowRate', 'liter/h'), (1, 'Density', 'kg/Cubic m'), (1, 'Viscosity', 'cp'),
  (1, 'MassHeatCapacity', 'KJ/kg-K'), (1, 'Currency', 'USD'), (1, 'ParticleSize', 'micron');
)sql";

// The bench's step of kStreams streams; the display unit set 1 chosen.
std::unique_ptr<Step> streamStep() {
  CUOMDefaultsSet::Instance(1);
  std::unique_ptr<Step> step = bench::readStep(1);
  Material::initializeStreamCounter(1);
  for (int i = 0; i < kStreams; ++i) {
    Material material;
    for (long c = 1; c <= 3; ++c)
      material.addPureComponentToPhaseInMaterial(LIQUID1, PureComponent((i + c) % 10 + 1), 1.0 + c);
    auto stream = std::make_unique<Stream>(material);
    stream->setStreamID();
    stream->setBatchNumber(1);
    stream->setStartTime(60.0 * i);
    stream->setEndTime(60.0 * i + 600.0);
    stream->setMoleFlowRate(0.001 * (i % 7 + 1));
    stream->setStreamType(i % 2 ? "Input" : "Intermediate");
    step->addStream(std::move(stream));
  }
  return step;
}

void BM_StreamSummaryBesideBareInserts(benchmark::State& state) {
  auto previous = Materials::Instance()->setDataSource(std::make_unique<bench::BenchComponents>());
  {
    bench::Project project("INSERT INTO Step (StepID, StepName) VALUES (1, 'Rows');", kUnits);
    std::unique_ptr<Step> step = streamStep();
    bench::writerBesideBareInserts(
        state, [&](const std::string& path, bench::InsertOrder* order) {
          return bench::timedResultsWrite(path, order, [&] { return step->writeStreamSummary(); });
        });
    step.reset();
    CUOMDefaultsSet::Destroy();
  }
  Materials::Instance()->setDataSource(std::move(previous));
}
BENCHMARK(BM_StreamSummaryBesideBareInserts)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_WriteStreamSummary(benchmark::State& state) {
  auto previous = Materials::Instance()->setDataSource(std::make_unique<bench::BenchComponents>());
  {
    bench::Project project("INSERT INTO Step (StepID, StepName) VALUES (1, 'Rows');", kUnits);
    std::unique_ptr<Step> step = streamStep();
    std::unique_ptr<bench::Results> results;
    for (auto _ : state) {
      state.PauseTiming();
      CRStreamSummarySet::Destroy();
      Material::releaseCompositionSets();
      ResultsDatabase::Destroy();
      results = std::make_unique<bench::Results>();
      ResultsDatabase::Instance(results->path);
      state.ResumeTiming();
      if (!step->writeStreamSummary()) state.SkipWithError("rows not written");
      ResultsDatabase::Instance("")->commit();
    }
    CRStreamSummarySet::Destroy();
    Material::releaseCompositionSets();
    ResultsDatabase::Destroy();
    results.reset();
    step.reset();
    CUOMDefaultsSet::Destroy();
  }
  Materials::Instance()->setDataSource(std::move(previous));
  state.counters["us_per_row"] = benchmark::Counter(static_cast<double>(state.iterations()) * kStreams * 1e-6,
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_WriteStreamSummary)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace bw
