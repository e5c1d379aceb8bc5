// The material sub-models that nearly every operation model runs: the cake a filter keeps
// of a ten-component slurry (bound: 0.5 ms), a feed of three charges of five portions
// each (bound: 2 ms) and a column volume balance found by bisection (bound: 0.2 ms and 100
// volume evaluations). The components are copies of the tests' made-up constant-property
// liquid (100 kg/kmol, 8 kmol/m3), held in memory.
#include <benchmark/benchmark.h>

#include <memory>

#include "operations/framework/ChargeSpec.h"
#include "submodels/material/SubModelColumn.h"
#include "submodels/material/SubModelFeed.h"
#include "submodels/material/SubModelPhaseDistribution.h"
#include "support/MaterialTestData.h"
#include "support/TestEquipmentUnit.h"

namespace {

using namespace bw;

constexpr long kFirstID = 11701;

// Ten copies of the constant-property liquid, ids 11701 to 11710.
class TenLiquids {
 public:
  TenLiquids() {
    for (long k = 0; k < 10; ++k) {
      PureComponentData d = test::constantCpLiquidData();
      d.materialID = d.constantsMaterialID = kFirstID + k;
      d.name = "Liquid " + std::to_string(k + 1);
      library_.add(d);
    }
  }

 private:
  test::ComponentLibrary library_;
};

// Components 1 to 4 as solids, 5 to 8 in LIQUID1 and 9, 10 in LIQUID2, 1 to 10 kmol each.
Contents slurry() {
  Contents c;
  c.setTemperature(300.0);
  for (long k = 0; k < 10; ++k)
    c.addComponentToPhase(k < 4 ? SOLID : (k < 8 ? LIQUID1 : LIQUID2), PureComponent(kFirstID + k),
                          static_cast<double>(k + 1));
  return c;
}

void BM_CakeOfATenComponentSlurry(benchmark::State& state) {
  TenLiquids liquids;
  const Contents input = slurry();
  for (auto _ : state) {
    SubModelPhaseDistribution model;
    model.setContents(input);
    model.setPercentSolidsRetained(95);
    model.setPercentMoisture(20);
    model.setCalculationCase(1006);
    model.run();
    benchmark::DoNotOptimize((*model.getContentsStates())[1].getMass());
  }
}
BENCHMARK(BM_CakeOfATenComponentSlurry)->Unit(benchmark::kMicrosecond);

// Two charges from inventory and one drawn from a source vessel, five portions each, into
// a vessel holding the slurry.
void BM_FeedOfThreeChargesOfFivePortions(benchmark::State& state) {
  TenLiquids liquids;
  test::TestEquipmentUnit receiver("Vessel", "Batch");
  test::TestEquipmentUnit source("Vessel", "Batch");
  Contents held = slurry();
  held.setEquipmentUnit(&receiver);
  Contents sourceContents = slurry();
  sourceContents.setEquipmentUnit(&source);

  Array<ChargeSpec> charges;
  for (long k = 0; k < 3; ++k) {
    Material material;
    material.createFromMaterialID(kFirstID + 4 + k);
    ChargeSpec charge;
    charge.setMaterial(material);
    charge.setAmount(2.0 + static_cast<double>(k));
    charge.setFlowRate(0.01);
    charge.setPortionCount(5);
    charge.setPortionInterval(60);
    charge.setPortionLeadTime(10);
    if (k == 2) charge.setSourceContents(sourceContents);
    charges.add(charge);
  }
  for (auto _ : state) {
    SubModelFeed feed;
    feed.setContents(held);
    feed.setChargeSpecs(charges);
    feed.run();
    benchmark::DoNotOptimize((*feed.getContentsStates())[1].getMoles());
  }
}
BENCHMARK(BM_FeedOfThreeChargesOfFivePortions)->Unit(benchmark::kMicrosecond);

// 1 m3 of the constant-property liquid in the column, 0.6 m3 of a copy of it fed, 1.2 m3 of
// column: only the bisection finds the share of the old contents that stays.
void BM_ColumnVolumeBalanceByBisection(benchmark::State& state) {
  TenLiquids liquids;
  Contents held;
  Contents feed;
  held.setTemperature(300.0);
  feed.setTemperature(300.0);
  held.addComponentToPhase(LIQUID1, PureComponent(kFirstID), 1.0);
  feed.addComponentToPhase(LIQUID1, PureComponent(kFirstID + 1), 1.0);
  held.setVolume(1.0);
  feed.setVolume(0.6);
  int evaluations = 0;
  for (auto _ : state) {
    SubModelColumn column;
    column.setColumnContents(held);
    column.setFeedContents(feed);
    column.setColumnVolume(1.2);
    column.setCalculationCase(1011);
    column.run();
    evaluations = column.getVolumeEvaluationCount();
    benchmark::DoNotOptimize(column.getRetainedContents().getMoles());
  }
  if (evaluations > 1 + SubModelColumn::kMaxHalvings)
    state.SkipWithError("more volume evaluations than the start and the halvings");
  state.counters["volume evaluations"] = evaluations;
}
BENCHMARK(BM_ColumnVolumeBalanceByBisection)->Unit(benchmark::kMicrosecond);

}  // namespace
