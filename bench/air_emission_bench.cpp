// The cost of one air-emission event from the model's set-up to its emission streams (the
// shared preparation and the mass-balance cap, no method, no default condenser, no control
// path) for a vented liquid of 10 and of 20 components. Bound: under 200 us warm for 10
// components, at most 2.2x that for 20, and no database query per model (the
// "queries_per_model" counter over the project and step databases).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "BenchComponents.h"
#include "BenchProject.h"
#include "BenchSimulation.h"
#include "database/DatabaseLocator.h"
#include "database/FieldDataSet.h"
#include "database/GroupDataSet.h"
#include "database/OperationDefaultsSet.h"
#include "emissions/AirEmissionModel.h"
#include "equipment/BatchEquipmentUnit.h"
#include "foundation/Contents.h"
#include "operations/framework/BatchOperation.h"
#include "platform/dao/Database.h"
#include "platform/material/Materials.h"
#include "support/NeighbourFakes.h"

namespace {

using namespace bw;

constexpr long kVessel = 1;

// A 2 m3 vessel whose last use by the operation took its liquid (0.1 kmol of each of the
// benchmark components 1..n) from 300 to 320 K over 600 s.
struct Event {
  bench::PlantProject project{
      "INSERT INTO EquipmentClass (EquipmentClassID, ClassName, EquipmentType) VALUES (1, 'Vessel', 'Batch');"
      "INSERT INTO ActualEquipment (ActualEquipmentID, EquipmentClassID, PlantID, VNTag, Pool) VALUES (1, 1, 1, 'R-1', 0);"
      "INSERT INTO ActualEquipmentProperty (ActualEquipmentID, EquipmentPropertyID, PropertyName, ValueUOM, DoubleValue) "
      "VALUES (1, 1, 'Capacity', 'Cubic m', 2);"};
  bench::BenchSimulation simulation{1};
  test::FakeFacility facility;
  test::FakeStep step{1};
  test::FakeUnitProcedure up{1, &step};
  std::unique_ptr<BatchOperation> operation;
  BatchEquipmentUnit* vessel = nullptr;
  std::unique_ptr<PureComponentDataSource> previous;

  explicit Event(int components) {
    previous = Materials::Instance()->setDataSource(std::make_unique<bench::BenchComponents>(20));
    step.simulation = &simulation;
    step.facility = &facility;

    operation = std::make_unique<BatchOperation>(1, "Charge", &up);
    vessel = static_cast<BatchEquipmentUnit*>(
        static_cast<EquipmentUnit*>(operation->getEquipmentUnits(kVessel, "Batch").getCurrentUnit()));
    vessel->resetHistory(nullptr, std::make_unique<Contents>());
    Contents before;
    for (long id = 1; id <= components; ++id) before.addComponentToPhase(LIQUID1, PureComponent(id), 0.1);
    before.setTemperature(300.0);
    Contents after = before;
    after.setTemperature(320.0);
    after.setTime(600.0);
    vessel->startUse(0.0, 1);
    vessel->recordUse(&before, &after, nullptr, operation.get(), &up, &step, 1, 0);
  }
  ~Event() {
    operation.reset();
    Materials::Instance()->setDataSource(std::move(previous));
    COperationDefaultsSet::Destroy();
    CFieldDataSet::Destroy();
    CGroupDataSet::Destroy();
  }
};

long queriesSoFar() {
  long n = 0;
  if (dao::Database* project = getProjectDB()) n += project->GetPrepareCount();
  if (dao::Database* stepDatabase = getStepDB(1)) n += stepDatabase->GetPrepareCount();
  return n;
}

void BM_AirEmissionEventFromSetUpToStreams(benchmark::State& state) {
  Event event(static_cast<int>(state.range(0)));
  AirEmissionRecord record;
  record.chosenUnitId = kVessel;
  record.airEmissionModelID = 8;
  const auto run = [&] {
    AirEmissionModel model;
    model.setUp(event.operation.get(), event.vessel, record, 1);
    model.calculate(event.operation.get());
    model.applyMassBalanceLimit();
    return model.getEmissionStreams().getCount();
  };
  run();  // warm: the defaults and the components are read once per run
  const long queries = queriesSoFar();
  for (auto _ : state) benchmark::DoNotOptimize(run());
  state.counters["queries_per_model"] =
      static_cast<double>(queriesSoFar() - queries) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_AirEmissionEventFromSetUpToStreams)->Arg(10)->Arg(20)->Unit(benchmark::kMicrosecond);

}  // namespace
