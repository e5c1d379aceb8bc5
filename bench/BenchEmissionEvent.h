#pragma once
// An emission event for the air-emission benchmarks: a 2 m3 vessel R-1 whose last use by a
// batch operation of an empty step went from one state to another, made by the benchmark
// from its components (BenchComponents, ids 1..20) once they are installed.

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "BenchComponents.h"
#include "BenchProject.h"
#include "BenchSimulation.h"
#include "database/FieldDataSet.h"
#include "database/GroupDataSet.h"
#include "database/OperationDefaultsSet.h"
#include "equipment/BatchEquipmentUnit.h"
#include "foundation/Contents.h"
#include "operations/framework/BatchOperation.h"
#include "platform/material/Materials.h"
#include "support/NeighbourFakes.h"

namespace bw::bench {

inline constexpr long kEventVessel = 1;

inline constexpr char kEventVesselRows[] =
    "INSERT INTO EquipmentClass (EquipmentClassID, ClassName, EquipmentType) VALUES (1, 'Vessel', 'Batch');"
    "INSERT INTO ActualEquipment (ActualEquipmentID, EquipmentClassID, PlantID, VNTag, Pool) VALUES (1, 1, 1, 'R-1', 0);"
    "INSERT INTO ActualEquipmentProperty (ActualEquipmentID, EquipmentPropertyID, PropertyName, ValueUOM, DoubleValue) "
    "VALUES (1, 1, 'Capacity', 'Cubic m', 2);";

// A fill for EmissionEvent: `kmol` of each of the components 1..n as liquid, heated from t0
// to t1 (K) over the use's `duration` (s).
inline std::function<void(Contents&, Contents&)> heatedLiquid(int components, double kmol, double t0, double t1,
                                                              double duration) {
  return [=](Contents& before, Contents& after) {
    for (long id = 1; id <= components; ++id) before.addComponentToPhase(LIQUID1, PureComponent(id), kmol);
    before.setTemperature(t0);
    after = before;
    after.setTemperature(t1);
    after.setTime(duration);
  };
}

struct EmissionEvent {
  PlantProject project;
  BenchSimulation simulation{1};
  test::FakeFacility facility;
  test::FakeStep step{1};
  test::FakeUnitProcedure up{1, &step};
  std::unique_ptr<BatchOperation> operation;
  BatchEquipmentUnit* vessel = nullptr;
  std::unique_ptr<PureComponentDataSource> previous;
  DisplayUnitsProvider previousUnits;

  // `fill` makes the states before and after the use (the after state at its end time).
  // `plantRows`, `projectRows` and `stepRows`: more equipment, project and step rows
  // (emission-control paths, range data); `condensable`: components with a heat of
  // vaporization.
  explicit EmissionEvent(const std::function<void(Contents& before, Contents& after)>& fill,
                         const std::string& plantRows = "", const std::string& projectRows = "",
                         bool condensable = false, const std::string& stepRows = "")
      : project(kEventVesselRows + plantRows, projectRows, stepRows) {
    previous = Materials::Instance()->setDataSource(std::make_unique<BenchComponents>(20, condensable));
    // The diagnostics blocks in internal units, without reading a unit set.
    previousUnits = setDisplayUnitsProvider([] { return nullptr; });
    step.simulation = &simulation;
    step.facility = &facility;
    operation = std::make_unique<BatchOperation>(1, "Charge", &up);
    vessel = static_cast<BatchEquipmentUnit*>(
        static_cast<EquipmentUnit*>(operation->getEquipmentUnits(kEventVessel, "Batch").getCurrentUnit()));
    vessel->resetHistory(nullptr, std::make_unique<Contents>());
    Contents before, after;
    fill(before, after);
    vessel->startUse(0.0, 1);
    vessel->recordUse(&before, &after, nullptr, operation.get(), &up, &step, 1, 0);
  }
  ~EmissionEvent() {
    operation.reset();
    Materials::Instance()->setDataSource(std::move(previous));
    setDisplayUnitsProvider(std::move(previousUnits));
    COperationDefaultsSet::Destroy();
    CFieldDataSet::Destroy();
    CGroupDataSet::Destroy();
  }
  EmissionEvent(const EmissionEvent&) = delete;
  EmissionEvent& operator=(const EmissionEvent&) = delete;
};

}  // namespace bw::bench
