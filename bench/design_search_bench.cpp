// The design search's look at a facility: the units of one class that the design facility
// offers, each with its five design properties, paired with the step's vessel, on a warm
// equipment database (bound: under 200 us per candidate).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "BenchProject.h"
#include "recipe/Facility.h"
#include "recipe/Step.h"

namespace bw {
namespace {

constexpr int kCandidates = 100;

// V-1 of plant 1 in the step; plant 2 offers units 1001 .. 1100 of its class.
std::string plantRows() {
  std::string sql = bench::vesselRows(1) +
                    "INSERT INTO ActualEquipmentProperty (ActualEquipmentID, PropertyName, ValueUOM, DoubleValue) "
                    "VALUES (1, 'Capacity', 'Cubic m', 1);\n";
  sql += "WITH RECURSIVE n(i) AS (SELECT 1001 UNION ALL SELECT i + 1 FROM n WHERE i < " +
         std::to_string(1000 + kCandidates) +
         ")\n"
         "INSERT INTO ActualEquipment (ActualEquipmentID, EquipmentClassID, PlantID, VNTag, Pool) "
         "SELECT i, 1, 2, 'F-' || i, 0 FROM n;\n"
         "INSERT INTO ActualEquipmentProperty (ActualEquipmentID, PropertyName, ValueUOM, DoubleValue, TextValue) "
         "SELECT ActualEquipmentID, 'Capacity', 'liter', ActualEquipmentID, NULL FROM ActualEquipment WHERE PlantID = 2 "
         "UNION ALL SELECT ActualEquipmentID, 'Maximum Fill Factor (0 - 1)', NULL, 0.8, NULL FROM ActualEquipment "
         "WHERE PlantID = 2 "
         "UNION ALL SELECT ActualEquipmentID, 'Material Of Construction', NULL, NULL, 'SS316' FROM ActualEquipment "
         "WHERE PlantID = 2 "
         "UNION ALL SELECT ActualEquipmentID, 'Lining Material', NULL, NULL, 'Glass' FROM ActualEquipment "
         "WHERE PlantID = 2 "
         "UNION ALL SELECT ActualEquipmentID, 'Lining Thickness', 'mm', 3, NULL FROM ActualEquipment WHERE PlantID = 2;\n";
  return sql;
}

constexpr char kStepRows[] =
    "INSERT INTO Step (StepID, StepName, StepVersionName, BatchSize) VALUES (1, 'Bench', 'V1', 10);\n"
    "INSERT INTO DesignSpecifications (StepID, FacilityID, Heuristic) VALUES (1, 2, 'Largest vessels first');";

void BM_FindFacilityCandidates(benchmark::State& state) {
  bench::PlantProject project(plantRows(), "", kStepRows);
  std::unique_ptr<Step> step = bench::readStep(1);
  if (!step) {
    state.SkipWithError("the step row could not be read");
    return;
  }
  Facility facility(1, "Main Plant");
  BatchEquipmentUnit* vessel = bench::addVessel(1, *step, facility);
  vessel->setVolumePerBatchSize(0.01);
  step->readDesignSpecifications();
  const Array<long> fixed;
  int found = 0;
  for (auto _ : state) {
    Array<CandidateRecord> candidates;
    step->findFacilityCandidates(100.0, fixed, 1, candidates);
    // No DoNotOptimize on `found`: the lookups read the database and cannot be left out.
    found = candidates.getCount();
  }
  if (found != kCandidates) state.SkipWithError("not every facility unit became a candidate");
  state.counters["per candidate"] =
      benchmark::Counter(kCandidates, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FindFacilityCandidates)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace bw
