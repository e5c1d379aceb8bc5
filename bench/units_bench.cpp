#include <benchmark/benchmark.h>

#include <string>

#include "foundation/UnitsOfMeasure.h"

// Runs for every value read and every result row: a known unit must cost well under 1 us
// once the index is built.
static void BM_ConvertUserToInternalKnownUnit(benchmark::State& state) {
  const std::string unit = "kg/h";
  bw::buildUnitIndexMap();
  double value = 1.0;
  for (auto _ : state) {
    value = bw::convertUserToInternalUnits(unit, value, 18.015, 55.35) + 1.0;
    benchmark::DoNotOptimize(value);
  }
}
BENCHMARK(BM_ConvertUserToInternalKnownUnit);

// A long, mixed-case text: the upper-cased key no longer fits the small-string buffer.
static void BM_ConvertUserToInternalLongUnit(benchmark::State& state) {
  const std::string unit = "btu-FT/h-sqft-R";
  bw::buildUnitIndexMap();
  for (auto _ : state) benchmark::DoNotOptimize(bw::convertUserToInternalUnits(unit, 2.0, 0, 0));
}
BENCHMARK(BM_ConvertUserToInternalLongUnit);

// Gauge units read the ambient pressure at every call.
static void BM_ConvertUserToInternalGaugeUnit(benchmark::State& state) {
  const std::string unit = "psig";
  bw::buildUnitIndexMap();
  for (auto _ : state) benchmark::DoNotOptimize(bw::convertUserToInternalUnits(unit, 14.7, 0, 0));
}
BENCHMARK(BM_ConvertUserToInternalGaugeUnit);

static void BM_ConvertInternalToUserKnownUnit(benchmark::State& state) {
  const std::string unit = "C";
  bw::buildUnitIndexMap();
  for (auto _ : state) benchmark::DoNotOptimize(bw::convertInternalToUserUnits(unit, 350.0, 1, 1));
}
BENCHMARK(BM_ConvertInternalToUserKnownUnit);
