// The class balance of a size split (bound: 1,000 classes at most 12 times the cost of 100):
// 100 kg of sodium chloride with n size classes of 1 um, 40 % of it to an overflow asking
// classes shifted by half a class (a union grid of about 2n cells), fine classes asked
// beyond what the feed holds so that a shortfall moves; the same classes asked by the
// underflow. BM_ClassSplitGrowth times both sizes for each side and fails when the ratio
// passes its bound. The components are the tests' published data,
// held in memory.
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <ctime>

#include "BenchProject.h"
#include "foundation/Contents.h"
#include "operations/solids/SizeClassBalance.h"
#include "support/MaterialTestData.h"

namespace {

using namespace bw;

constexpr double kMostGrowth = 12.0;

struct SplitInputs {
  Contents feed, overflow, underflow;
  Array<SizeDistributionElement> asked;
};

SplitInputs splitInputs(int classes) {
  SplitInputs in;
  Array<SizeDistributionElement> held(classes);
  for (int i = 0; i < classes; ++i) held.add({i * 1e-6, (i + 1) * 1e-6, 1.0 / classes});
  in.feed.setTemperature(300.0);
  in.feed.addComponentToPhase(SOLID, PureComponent(test::kSodiumChlorideID), 100.0 / 58.44277);
  in.feed.setPhaseSizeDistribution(SOLID, held);
  in.overflow = in.feed;
  in.overflow.setMoles(in.feed.getMoles() * 0.4);
  in.underflow = in.feed - in.overflow;
  in.asked = Array<SizeDistributionElement>(classes);
  for (int i = 0; i < classes; ++i) {
    const double weight = i < classes / 10 ? 3.0 : 1.0;  // the finest tenth asks more than it holds
    in.asked.add({(i + 0.5) * 1e-6, (i + 1.5) * 1e-6, weight});
  }
  double sum = 0.0;
  for (const SizeDistributionElement& c : in.asked) sum += c.fraction;
  for (SizeDistributionElement& c : in.asked) c.fraction /= sum;
  return in;
}

// A bare benchmark's heap holds nothing above a call's working set, so glibc would hand
// those pages back after every call and fault them in again on the next (a run's heap keeps
// its long-lived data above them). Keeping them times the split rather than the kernel.
void keepFreedPages() { mallopt(M_TRIM_THRESHOLD, 64 << 20); }

// One balance on fresh copies, the classes asked by `side`; answers the shortfall (kg),
// the underflow's balance moving none.
double splitOnce(const SplitInputs& in, ClassesGivenFor side = ClassesGivenFor::Overflow) {
  Contents feed = in.feed, overflow = in.overflow, underflow = in.underflow;
  Array<SizeDistributionElement> overflowClasses, underflowClasses;
  (side == ClassesGivenFor::Overflow ? overflowClasses : underflowClasses) = in.asked;
  return balanceSizeClasses(feed, overflow, underflow, overflowClasses, underflowClasses, side);
}

void BM_ClassSplit(benchmark::State& state) {
  bench::Project project("");
  test::ComponentLibrary components(true);
  keepFreedPages();
  const SplitInputs in = splitInputs(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    const double shortfall = splitOnce(in);
    if (!(shortfall > 0.0)) {
      state.SkipWithError("no shortfall moved");
      break;
    }
    benchmark::DoNotOptimize(shortfall);
  }
}
BENCHMARK(BM_ClassSplit)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

// The underflow's classes asking (the screen's sieve cut); nothing moves between outlets.
void BM_ClassSplitUnderflow(benchmark::State& state) {
  bench::Project project("");
  test::ComponentLibrary components(true);
  keepFreedPages();
  const SplitInputs in = splitInputs(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(splitOnce(in, ClassesGivenFor::Underflow));
}
BENCHMARK(BM_ClassSplitUnderflow)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

// Processor seconds per balance of `classes` classes, the best of a few rounds: the process's
// own time, which other loads on the machine do not lengthen.
double secondsPerSplit(int classes, ClassesGivenFor side) {
  const SplitInputs in = splitInputs(classes);
  const int calls = classes >= 1000 ? 20 : 200;
  double best = 1e35;
  for (int round = 0; round < 5; ++round) {
    const std::clock_t start = std::clock();
    for (int i = 0; i < calls; ++i) benchmark::DoNotOptimize(splitOnce(in, side));
    const double each = static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC / calls;
    if (each < best) best = each;
  }
  return best;
}

void BM_ClassSplitGrowth(benchmark::State& state) {
  bench::Project project("");
  test::ComponentLibrary components(true);
  keepFreedPages();
  const auto side = static_cast<ClassesGivenFor>(state.range(0));
  double ratio = 0.0;
  for (auto _ : state) {
    const double small = secondsPerSplit(100, side);
    ratio = small > 0.0 ? secondsPerSplit(1000, side) / small : 1e35;
  }
  state.counters["1000_over_100"] = ratio;
  if (ratio > kMostGrowth) state.SkipWithError("1,000 classes cost more than 12 times 100");
}
// 0: the overflow's classes ask; 1: the underflow's.
BENCHMARK(BM_ClassSplitGrowth)
    ->Arg(static_cast<int>(ClassesGivenFor::Overflow))
    ->Arg(static_cast<int>(ClassesGivenFor::Underflow))
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

}  // namespace
