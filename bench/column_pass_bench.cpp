// One load pass through a packed column (bound: under 2 ms per run): the column's voids
// full of one constant-property liquid, a fifth of the voids of a second one loaded over
// 10 min with half of it bound on the bed. The rest no longer fits beside the old liquid,
// so the plug flow's bisection finds the share that stays: at most the start value and
// SubModelColumn::kMaxHalvings halvings. The components are the tests' published data, held
// in memory. Every run is checked for what it kept and its evaluation count, the first one
// also for its balance.
#include <benchmark/benchmark.h>

#include <cmath>

#include "operations/columns/ColumnPassModels.h"
#include "operations/framework/ConservationCheck.h"
#include "submodels/material/ColumnHelpers.h"
#include "submodels/material/SubModelColumn.h"
#include "support/MaterialTestData.h"
#include "support/TestEquipmentUnit.h"

namespace {

using namespace bw;

constexpr long kHeldID = 11701;
constexpr long kLoadedID = 11702;

// The failure of a run, or null: the whole charge stays in the column (half bound, the
// rest passing in first), and the search stays within its halvings.
const char* faultOf(const BatchLoadColumnModel& model, double charged, bool balance) {
  const Array<Contents>& states = *model.getContentsStates();
  if (states.getCount() < 2) return "the load left no column state";
  if (model.getVolumeEvaluationCount() < 2) return "the plug flow needed no search";
  if (model.getVolumeEvaluationCount() > 1 + SubModelColumn::kMaxHalvings)
    return "more volume evaluations than the halvings";
  const double kept = states[states.getCount() - 1].getComponentMoles(PureComponent(kLoadedID));
  if (!(std::abs(kept - charged) <= 1e-9 * charged)) return "the loaded liquid did not stay in the column";
  if (balance && !findConservationFaults(states, *model.getStreams(), {}).empty()) return "the load does not balance";
  return nullptr;
}

void BM_OneLoadPassThroughAPackedColumn(benchmark::State& state) {
  test::ComponentLibrary components(true);
  for (long id : {kHeldID, kLoadedID}) {
    PureComponentData data = test::constantCpLiquidData();
    data.materialID = data.constantsMaterialID = id;
    data.name = "Liquid " + std::to_string(id);
    components.add(data);
  }
  test::TestEquipmentUnit column("Column - Chromatography", "Batch");
  column.addNumeric("Capacity", 1.0, "Cubic m");
  column.addNumeric("Maximum Fill Factor (0 - 1)", 0.35);
  const double voids = getColumnUsableVolume(column);

  Contents held;
  held.setTemperature(300.0);
  held.addComponentToPhase(LIQUID1, PureComponent(kHeldID), 1.0);
  held.setVolume(voids);
  held.setEquipmentUnit(&column);
  Material loaded;
  loaded.createFromMaterialID(kLoadedID);
  ChargeSpec charge;
  charge.setMaterial(loaded);
  charge.setAmount(0.2 * voids * loaded.getDensity());
  charge.setChargeTime(600.0);
  Array<PureComponent> bound;
  bound.add(PureComponent(kLoadedID));
  Array<double> percents;
  percents.add(50.0);

  bool balanced = false;
  for (auto _ : state) {
    BatchLoadColumnModel model;
    model.setColumnContents(held);
    model.setChargeSpec(charge);
    model.setComponentPercents(bound, percents);
    model.run();
    if (const char* fault = faultOf(model, charge.getAmount(), !balanced)) {
      state.SkipWithError(fault);
      break;
    }
    balanced = true;
    state.counters["volume evaluations"] = model.getVolumeEvaluationCount();
  }
}
BENCHMARK(BM_OneLoadPassThroughAPackedColumn)->Unit(benchmark::kMicrosecond);

}  // namespace
