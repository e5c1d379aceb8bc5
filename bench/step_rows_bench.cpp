// A step's result rows: 1,000 streams of three components each, their [StreamSummary]
// rows and compositions written inside the run's one transaction; and the step's other
// writers on 1,000 items each: utilities, air-emission streams and equipment units.
//
// Bounds: under 100 us per stream row, composition included (see the counter us_per_row);
// and each writer at most 2 times a bare prepared insert of the same rows in one
// transaction (the *BesideBareInserts benchmarks, counter "ratio").

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "BenchComponents.h"
#include "BenchProject.h"
#include "BenchResults.h"
#include "BenchResultsWrite.h"
#include "equipment/Utility.h"
#include "support/TestEquipmentUnit.h"
#include "database/RStreamSummarySet.h"
#include "database/ResultsDatabase.h"
#include "database/UOMDefaultsSet.h"
#include "foundation/Stream.h"
#include "platform/material/Material.h"
#include "platform/material/Materials.h"

namespace bw {
namespace {

// Times the step's summary writers on a step filled in memory, without simulating anything. Every
// benchmark first installs the bench's components as the data source of Materials, then opens a
// project, picks display unit set 1 and builds its step. Four of them pass the writer to
// bench::writerBesideBareInserts, while the last runs its own loop and reports time per row.
// Teardown follows a fixed order: step, unit defaults, project, and last the previous data source,
// so the bench components outlive what was built on them.
constexpr int kStreams = 1000;

// The set id 1 here is the one that CUOMDefaultsSet::Instance(1) selects before a step is built.
constexpr char kUnits[] = R"sql(
INSERT INTO TblUOMSet VALUES (1, 'Results');
INSERT INTO TblUOMSetDetail (UOMSetID, UOMType, Unit) VALUES
  (1, 'Time', 'h'), (1, 'Temperature', 'C'), (1, 'Pressure', 'bar'), (1, 'Mole', 'kmole'), (1, 'Volume', 'liter'),
  (1, 'Mass', 'kg'), (1, 'VolumeFlowRate', 'liter/h'), (1, 'Density', 'kg/Cubic m'), (1, 'Viscosity', 'cp'),
  (1, 'MassHeatCapacity', 'KJ/kg-K'), (1, 'Currency', 'USD'), (1, 'ParticleSize', 'micron'), (1, 'Energy', 'KJ'),
  (1, 'AirEmissionFlowRate', 'liter/h');
)sql";

// A material of three of the bench's components, 1 + c kmol of the c-th.
void fillMaterial(Material& material, int i) {
  // The three ids are consecutive modulo 10, so a material never gets the same component twice.
  // For i = 8 they are 10, 1 and 2, with 2, 3 and 4 kmol.
  for (long c = 1; c <= 3; ++c)
    material.addPureComponentToPhaseInMaterial(LIQUID1, PureComponent((i + c) % 10 + 1), 1.0 + c);
}

// The i-th stream of a step: numbered, in batch 1, ten minutes from minute i on.
std::unique_ptr<Stream> benchStream(int i, double kmolPerSecond) {
  Material material;
  fillMaterial(material, i);
  auto stream = std::make_unique<Stream>(material);
  // The call takes no number, so both users of this function call
  // Material::initializeStreamCounter(1) before they build their streams.
  stream->setStreamID();
  stream->setBatchNumber(1);
  stream->setStartTime(60.0 * i);
  stream->setEndTime(60.0 * i + 600.0);
  // The rate cycles through seven values. With 0.001 kmol/s, stream 6 gets 0.007 and stream 7 is
  // back at 0.001.
  stream->setMoleFlowRate(kmolPerSecond * (i % 7 + 1));
  return stream;
}

// The bench's step of kStreams streams; the display unit set 1 chosen.
std::unique_ptr<Step> streamStep() {
  CUOMDefaultsSet::Instance(1);
  std::unique_ptr<Step> step = bench::readStep(1);
  Material::initializeStreamCounter(1);
  for (int i = 0; i < kStreams; ++i) {
    auto stream = benchStream(i, 0.001);
    stream->setStreamType(i % 2 ? "Input" : "Intermediate");
    step->addStream(std::move(stream));
  }
  return step;
}

void BM_StreamSummaryBesideBareInserts(benchmark::State& state) {
  // The inner block closes before the old source is put back, so the step and the project are gone
  // by then.
  auto previous = Materials::Instance()->setDataSource(std::make_unique<bench::BenchComponents>());
  {
    bench::Project project("INSERT INTO Step (StepID, StepName) VALUES (1, 'Rows');", kUnits);
    std::unique_ptr<Step> step = streamStep();
    // One step serves every call; only the path and the insert order change from call to call.
    bench::writerBesideBareInserts(
        state, [&](const std::string& path, bench::InsertOrder* order) {
          return bench::timedResultsWrite(path, order, [&] { return step->writeStreamSummary(); });
        });
    // The step must go before the unit defaults are destroyed; left to the end of the block, it
    // would outlive them.
    step.reset();
    CUOMDefaultsSet::Destroy();
  }
  Materials::Instance()->setDataSource(std::move(previous));
}
// The count is pinned at 20 iterations, so the library does not choose one itself.
BENCHMARK(BM_StreamSummaryBesideBareInserts)->Unit(benchmark::kMillisecond)->Iterations(20);

// Runs `rows` on the step beside bare inserts, in the stream benchmark's project.
template <class Fill, class Rows>
void stepWriterBesideBareInserts(benchmark::State& state, const std::string& plantRows, Fill&& fill, Rows&& rows) {
  // The caller's `fill` loads the step once, untimed, and `rows` is the writer under test. What
  // `fill` returns must own whatever the step only points to.
  auto previous = Materials::Instance()->setDataSource(std::make_unique<bench::BenchComponents>());
  {
    bench::Project project("INSERT INTO Step (StepID, StepName) VALUES (1, 'Rows');", kUnits);
    bench::ReferenceDatabases databases(plantRows);
    CUOMDefaultsSet::Instance(1);
    std::unique_ptr<Step> step = bench::readStep(1);
    Material::initializeStreamCounter(1);
    // Declared after the step, this would be destroyed first at the end of the block. The explicit
    // step.reset() below reverses that, so the step never holds pointers to freed units.
    [[maybe_unused]] const auto held = fill(*step);  // what the step refers to, kept for its writes
    bench::writerBesideBareInserts(state, [&](const std::string& path, bench::InsertOrder* order) {
      return bench::timedResultsWrite(path, order, [&] { return rows(*step); });
    });
    step.reset();
    CUOMDefaultsSet::Destroy();
  }
  Materials::Instance()->setDataSource(std::move(previous));
}

void BM_UtilitySummaryBesideBareInserts(benchmark::State& state) {
  stepWriterBesideBareInserts(
      state, "",
      [](Step& step) {
        for (int i = 0; i < kStreams; ++i) {
          auto utility = std::make_unique<Utility>();
          // The supply stream is reached through the utility, so material and number are set on it
          // before the utility is handed to the step.
          Stream* supply = utility->getSupplyStream();
          fillMaterial(*supply, i);
          utility->setStartTime(60.0 * i);
          utility->setEndTime(60.0 * i + 600.0);
          utility->setMolarFlowRate(0.001 * (i % 7 + 1));
          // Duties run from -5,000 to -25,000 in a cycle of five and flow rates in a cycle of
          // seven, so a pair of values recurs only after 35 utilities.
          utility->setHeatDuty(-5.0e3 * (i % 5 + 1));
          supply->setStreamID();
          step.addUtility(std::move(utility));
        }
        // The step has taken over the utilities, so nothing needs keeping; the 0 is there because
        // the result is stored in a variable, which cannot be void.
        return 0;
      },
      [](Step& step) { return step.writeUtilitySummary(); });
}
BENCHMARK(BM_UtilitySummaryBesideBareInserts)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_AirEmissionSummaryBesideBareInserts(benchmark::State& state) {
  stepWriterBesideBareInserts(
      state, "",
      [](Step& step) {
        for (int i = 0; i < kStreams; ++i) {
          // A tenth of the base rate of the stream benchmark, so the rates run from 0.0001 to
          // 0.0007 kmol/s.
          auto stream = benchStream(i, 0.0001);
          stream->setAirEmissionModelName("Purge");
          stream->setAirEmissionControl("None");
          step.addAirEmissionStream(std::move(stream));
        }
        return 0;
      },
      [](Step& step) { return step.writeAirEmissionSummary(); });
}
BENCHMARK(BM_AirEmissionSummaryBesideBareInserts)->Unit(benchmark::kMillisecond)->Iterations(20);

// kStreams batch vessels of class 1, ids 1001 on.
std::string vesselRows() {
  std::string sql =
      "INSERT INTO EquipmentClass (EquipmentClassID, ClassName, EquipmentType, CapacitySizingBasis) VALUES "
      "(1, 'Vessel', 'Batch', 'Volume');\nINSERT INTO ActualEquipment (ActualEquipmentID, EquipmentClassID, PlantID, "
      "VNTag, Pool) VALUES ";
  // All rows go into a single INSERT, and only the first has no leading comma. It reads (1001, 1,
  // 1, 'V-1001', 0); the last vessel is 2000.
  for (int i = 0; i < kStreams; ++i)
    sql += (i ? ", (" : "(") + std::to_string(1001 + i) + ", 1, 1, 'V-" + std::to_string(1001 + i) + "', 0)";
  return sql + ";\n";
}

void BM_EquipmentSummaryBesideBareInserts(benchmark::State& state) {
  stepWriterBesideBareInserts(
      state, vesselRows(),
      [](Step& step) {
        std::vector<std::unique_ptr<test::TestEquipmentUnit>> units;
        for (int i = 0; i < kStreams; ++i) {
          // The ids must match those of vesselRows(). A unit that could not be read stays in the
          // vector as null and is not added to the step.
          units.push_back(test::TestEquipmentUnit::read(1001 + i));
          if (units.back()) step.addEquipmentUnit(units.back().get());
        }
        // The step was given bare pointers, so ownership passes to the caller, which keeps the
        // units alive through the writes.
        return units;
      },
      [](Step& step) { return step.writeEquipmentSummary(1, ""); });
}
BENCHMARK(BM_EquipmentSummaryBesideBareInserts)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_WriteStreamSummary(benchmark::State& state) {
  auto previous = Materials::Instance()->setDataSource(std::make_unique<bench::BenchComponents>());
  {
    bench::Project project("INSERT INTO Step (StepID, StepName) VALUES (1, 'Rows');", kUnits);
    std::unique_ptr<Step> step = streamStep();
    std::unique_ptr<bench::Results> results;
    for (auto _ : state) {
      state.PauseTiming();
      // Each iteration starts on a new results file. The summary set, the composition sets and the
      // database of the previous iteration are dropped before the file's owner is replaced, all
      // with the clock stopped.
      CRStreamSummarySet::Destroy();
      Material::releaseCompositionSets();
      ResultsDatabase::Destroy();
      results = std::make_unique<bench::Results>();
      ResultsDatabase::Instance(results->path);
      state.ResumeTiming();
      if (!step->writeStreamSummary()) state.SkipWithError("rows not written");
      // The commit is timed too, so the figure per row includes its share of ending the
      // transaction.
      ResultsDatabase::Instance("")->commit();
    }
    // The last iteration leaves its sets and database open, so the same cleanup runs once more
    // before the results, the step and the unit defaults go.
    CRStreamSummarySet::Destroy();
    Material::releaseCompositionSets();
    ResultsDatabase::Destroy();
    results.reset();
    step.reset();
    CUOMDefaultsSet::Destroy();
  }
  Materials::Instance()->setDataSource(std::move(previous));
  // Rows are counted in millions, so the inverted rate comes out in microseconds. For example, 20
  // iterations in 1 s give 20 x 1000 x 1e-6 = 0.02 and 1 / 0.02 = 50 us per row.
  state.counters["us_per_row"] = benchmark::Counter(static_cast<double>(state.iterations()) * kStreams * 1e-6,
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_WriteStreamSummary)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace bw
