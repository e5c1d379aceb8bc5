// The cost of the filling, sweep, purge, pressure-change and gas-evolution emission methods
// beyond the preparation every method shares: per family, the method alone (timed by hand)
// on a model already set up and prepared, for a vented liquid of 10 and of 20 components.
// Bound: under 50 us for 10 components, at most 2.2x that for 20.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "BenchComponents.h"
#include "BenchProject.h"
#include "BenchSimulation.h"
#include "database/FieldDataSet.h"
#include "database/GroupDataSet.h"
#include "database/OperationDefaultsSet.h"
#include "emissions/AirEmissionModel.h"
#include "equipment/BatchEquipmentUnit.h"
#include "foundation/Contents.h"
#include "foundation/EquipmentUnitList.h"
#include "operations/framework/BatchOperation.h"
#include "operations/framework/FlashCalculationOption.h"
#include "platform/material/Materials.h"
#include "support/NeighbourFakes.h"

namespace {

using namespace bw;

constexpr long kVessel = 1;
constexpr long kSweepGas = 21;  // a benchmark component, carried as vapour

// A 2 m3 vessel whose liquid (0.1 kmol of each of the components 1..n under 0.05 kmol of
// component 21's vapour) went from 101325 Pa to 50000 Pa over 600 s while component 21
// swept it at 0.001 m3/s and 0.01 kmol of it left as gas.
struct Event {
  bench::PlantProject project{
      "INSERT INTO EquipmentClass (EquipmentClassID, ClassName, EquipmentType) VALUES (1, 'Vessel', 'Batch');"
      "INSERT INTO ActualEquipment (ActualEquipmentID, EquipmentClassID, PlantID, VNTag, Pool) VALUES (1, 1, 1, 'R-1', 0);"
      "INSERT INTO ActualEquipmentProperty (ActualEquipmentID, EquipmentPropertyID, PropertyName, ValueUOM, DoubleValue) "
      "VALUES (1, 1, 'Capacity', 'Cubic m', 2), (1, 2, 'Surface Area', 'Square m', 2);"};
  bench::BenchSimulation simulation{1};
  test::FakeFacility facility;
  test::FakeStep step{1};
  test::FakeUnitProcedure up{1, &step};
  std::unique_ptr<BatchOperation> operation;
  BatchEquipmentUnit* vessel = nullptr;
  Stream evolved;
  std::unique_ptr<PureComponentDataSource> previous;
  DisplayUnitsProvider previousUnits;

  explicit Event(int components) {
    previous = Materials::Instance()->setDataSource(std::make_unique<bench::BenchComponents>(kSweepGas));
    // The diagnostics blocks in internal units, without reading a unit set.
    previousUnits = setDisplayUnitsProvider([] { return nullptr; });
    step.simulation = &simulation;
    step.facility = &facility;
    flashCalculationOption = true;

    operation = std::make_unique<BatchOperation>(1, "Charge", &up);
    vessel = static_cast<BatchEquipmentUnit*>(
        static_cast<EquipmentUnit*>(operation->getEquipmentUnits(kVessel, "Batch").getCurrentUnit()));
    vessel->resetHistory(nullptr, std::make_unique<Contents>());
    Contents before;
    for (long id = 1; id <= components; ++id) before.addComponentToPhase(LIQUID1, PureComponent(id), 0.1);
    before.addComponentToPhase(VAPOR, PureComponent(kSweepGas), 0.05);
    before.setTemperature(300.0);
    // Held by the vessel at the pressures given.
    before.disableAutoPressure();
    before.setEquipmentUnit(vessel);
    before.setPressure(101325.0);
    Contents after = before;
    after.setPressure(50000.0);
    after.setTime(600.0);
    vessel->startUse(0.0, 1);
    if (Contents* held = vessel->getLastContentsAtStart()) *held = before;
    vessel->recordUse(&before, &after, nullptr, operation.get(), &up, &step, 1, 0);

    Contents gas;
    gas.addComponentToPhase(VAPOR, PureComponent(kSweepGas), 1.0);
    gas.setTemperature(300.0);
    Stream sweep(gas);
    sweep.setVolumeFlowRate(0.001);
    vessel->setSweepStream(sweep);
    evolved = Stream(gas);
    evolved.setStartTime(0.0);
    evolved.setEndTime(600.0);
    evolved.setMoleFlowRate(0.01 / 600.0);
    evolved.setBatchNumber(1);
    evolved.setFromUnits(EquipmentUnitList(vessel));
    operation->addStream(&evolved);
  }
  ~Event() {
    operation.reset();
    flashCalculationOption = false;
    Materials::Instance()->setDataSource(std::move(previous));
    setDisplayUnitsProvider(std::move(previousUnits));
    COperationDefaultsSet::Destroy();
    CFieldDataSet::Destroy();
    CGroupDataSet::Destroy();
  }
};

// The preparation apart from the method it leads to.
class PreparedModel : public AirEmissionModel {
 public:
  using AirEmissionModel::prepareMethod;
  using AirEmissionModel::runMethod;
};

void BM_EmissionMethod(benchmark::State& state) {
  Event event(static_cast<int>(state.range(0)));
  AirEmissionRecord record;
  record.chosenUnitId = kVessel;
  record.airEmissionModelID = static_cast<int>(state.range(1));
  record.referenceMassTransferCoefficient = 0.002;
  record.referenceMolecularWeight = 100.0;
  double emitted = 0.0;
  for (auto _ : state) {
    PreparedModel model;
    model.setUp(event.operation.get(), event.vessel, record, 1);
    model.setDisplacedVolume(0.5);
    model.prepareMethod(event.operation.get());
    const auto start = std::chrono::steady_clock::now();
    model.runMethod();
    const auto end = std::chrono::steady_clock::now();
    emitted = model.getUncontrolledEmission().getMoles();
    benchmark::DoNotOptimize(emitted);
    state.SetIterationTime(std::chrono::duration<double>(end - start).count());
  }
  // What one event emits, to see that the method ran its course.
  state.counters["emitted_kmol"] = emitted;
}

// Per family: displacement (8), MACT (34) and EIIP (42) displacement, sweep of a filled vessel
// (10), MACT purge (29), EIIP sweep (44), empty-vessel sweeps (15, 43), evacuation (9),
// logarithmic depressurization (37), gas evolution (12) and its MACT form (40).
BENCHMARK(BM_EmissionMethod)
    ->ArgsProduct({{10, 20}, {8, 34, 42, 10, 29, 44, 15, 43, 9, 37, 12, 40}})
    ->ArgNames({"components", "code"})
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace
