/*
 * Times bw::Array in two loops: appending longs to a new array on each iteration, at 100 and 1000
 * items to show how growth scales, and summing 1,000 doubles read by index.
 */
#include <benchmark/benchmark.h>

#include "foundation/Array.h"

// Linear growth: adding n ids costs n/10 block moves.
static void BM_ArrayAddLong(benchmark::State& state) {
  for (auto _ : state) {
    bw::Array<long> a;
    for (long i = 0; i < state.range(0); ++i) a.add(i);
    benchmark::DoNotOptimize(a.getCount());
  }
}
BENCHMARK(BM_ArrayAddLong)->Arg(100)->Arg(1000);

static void BM_ArrayCheckedRead(benchmark::State& state) {
  bw::Array<double> a;
  for (int i = 0; i < 1000; ++i) a.add(i);
  for (auto _ : state) {
    double sum = 0;
    for (int i = 0; i < a.getCount(); ++i) sum += a[i];
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_ArrayCheckedRead);
