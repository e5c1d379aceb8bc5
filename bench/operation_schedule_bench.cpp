// Costs of taking an operation's start time on a pool of 10 batch units and of moving the
// simulated operation in time, as the units' usage histories grow from 1,000 to 10,000
// uses each. Bound: linear, the 10,000 case at most 12x the 1,000 case, for both.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "BenchProject.h"
#include "BenchSimulation.h"
#include "database/FieldDataSet.h"
#include "database/GroupDataSet.h"
#include "database/SimulationOptionSet.h"
#include "equipment/BatchEquipmentUnit.h"
#include "foundation/Contents.h"
#include "operations/framework/BatchOperation.h"
#include "support/NeighbourFakes.h"

namespace {

using namespace bw;

constexpr int kMembers = 10;
constexpr long kPool = 900;

// Project, step and equipment files of a plant with one pool of 10 reactors (ids 901..910).
std::string equipmentRows() {
  std::string sql = "INSERT INTO EquipmentClass (EquipmentClassID, ClassName, EquipmentType) VALUES (1, 'Vessel', "
                    "'Batch');\nINSERT INTO ActualEquipment (ActualEquipmentID, EquipmentClassID, PlantID, VNTag, "
                    "Pool) VALUES (900, 1, 1, 'POOL', 1)";
  for (int i = 1; i <= kMembers; ++i) sql += ", (" + std::to_string(900 + i) + ", 1, 1, 'R-" + std::to_string(i) + "', 0)";
  sql += ";\nINSERT INTO EquipmentPool (EquipmentPoolID, EquipmentID) VALUES (900, 901)";
  for (int i = 2; i <= kMembers; ++i) sql += ", (900, " + std::to_string(900 + i) + ")";
  return sql + ";\n";
}

// An operation on the pool whose members each hold `uses` uses of other operations (batches
// 1 and 2 in turn), and its own use of batch 1 in the first member after them.
struct Plant {
  bench::PlantProject project{equipmentRows()};
  bench::BenchSimulation simulation;
  test::FakeFacility facility;
  test::FakeStep step{1};
  test::FakeUnitProcedure up{1, &step};
  std::vector<std::unique_ptr<BatchOperation>> others;
  std::unique_ptr<BatchOperation> operation;

  explicit Plant(int uses) {
    step.simulation = &simulation;
    step.facility = &facility;

    operation = std::make_unique<BatchOperation>(1, "Charge", &up);
    step.operations.push_back(operation.get());
    const EquipmentUnitList members = operation->getEquipmentUnits(kPool, "Batch");
    for (int m = 0; m < members.getCount(); ++m) {
      auto* unit = static_cast<BatchEquipmentUnit*>(static_cast<EquipmentUnit*>(members[m]));
      unit->resetHistory(nullptr, std::make_unique<Contents>());
      for (int i = 0; i < uses; ++i) record(*unit, nullptr, 1 + i % 2, i * 70.0);
    }
    auto* first = static_cast<BatchEquipmentUnit*>(static_cast<EquipmentUnit*>(members[0]));
    record(*first, operation.get(), 1, uses * 70.0);
  }
  ~Plant() {
    CSimulationOptionSet::Destroy();
    CFieldDataSet::Destroy();
    CGroupDataSet::Destroy();
  }

  void record(BatchEquipmentUnit& unit, BatchOperation* by, int batch, double start) {
    if (!by) {
      others.push_back(std::make_unique<BatchOperation>(static_cast<long>(others.size()) + 2, "Other", &up));
      by = others.back().get();
    }
    unit.startUse(start, batch);
    Contents before;
    before.setTime(start);
    Contents after;
    after.setTime(start + 60.0);
    unit.recordUse(&before, &after, nullptr, by, &up, &step, batch, 0);
  }
};

void BM_SetEquipmentAvailabilityTime(benchmark::State& state) {
  Plant plant(static_cast<int>(state.range(0)));
  std::vector<int> snapshots;
  for (int i = 0; i < plant.facility.getEquipmentUnitCount(); ++i)
    snapshots.push_back(static_cast<BatchEquipmentUnit*>(plant.facility.getEquipmentUnit(i))->getContentsListCount());
  double start = 0;
  for (auto _ : state) {
    start = plant.operation->setEquipmentAvailabilityTime(3);
    benchmark::DoNotOptimize(start);
    state.PauseTiming();
    // The start opened a use on the chosen member: drop it so every round finds the same.
    for (int i = 0; i < plant.facility.getEquipmentUnitCount(); ++i) {
      auto* unit = static_cast<BatchEquipmentUnit*>(plant.facility.getEquipmentUnit(i));
      if (unit->getSelectionPriority() != 3) continue;
      unit->discardLastUse();
      if (unit->getContentsListCount() > snapshots[static_cast<size_t>(i)]) unit->discardLastSnapshot();
      unit->setSelectionPriority(0);
    }
    state.ResumeTiming();
  }
  if (start <= 0) state.SkipWithError("the pool was free at once");
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_SetEquipmentAvailabilityTime)->Arg(1000)->Arg(10000)->Complexity(benchmark::oN)->Unit(benchmark::kMicrosecond);

void BM_MoveToTime(benchmark::State& state) {
  Plant plant(static_cast<int>(state.range(0)));
  double shift = 100;
  for (auto _ : state) {
    plant.operation->moveToTime(plant.operation->getEndTime() + shift, 1);
    shift = -shift;  // back and forth, so the history keeps its shape
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_MoveToTime)->Arg(1000)->Arg(10000)->Complexity(benchmark::oN)->Unit(benchmark::kMicrosecond);

}  // namespace
