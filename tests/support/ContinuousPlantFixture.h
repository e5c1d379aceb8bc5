#pragma once
// The equipment fixture's plant, with the project's default fill factor (217) at 80 percent
// and continuous equipment added:
//   class 9  "Filter - Continuous", type "Continuous" (capacity basis "VolumeFlowRate"):
//            701 CF-701, "Capacity" 2 Cubic m/h, "Maximum Flow Factor (0 - 1)" 0.5; its
//            associated units are 601 (the buffer tank of class 8, type "Continuous"),
//            102 (the turbine agitator, type "Batch") and 703.
//   class 10 "Buffer Tank", type "Batch" (capacity basis "Volume"):
//            702 TK-702, "Capacity" 4 Cubic m, "Maximum Fill Factor (0 - 1)" 0.75,
//            "Minimum Stirred Volume" 500 liter; its associated unit is 703.
//   class 11 "Agitator - Anchor", type "Continuous": 703 AG-703.
//   704 CF-704: CF-701's twin (class 9, same capacity and flow factor) with "Surge Volume"
//            0.5 Cubic m, and no associated units.
//   705 INV-705: an inventory location (class 7) of plant 2.
// The component library holds water and sodium chloride (and the standard components).
// Layer separation: class 20 "Decanter - Continuous", type "Continuous" (capacity basis
//   "VolumeFlowRate"): 720 D-1, "Capacity" 2 Cubic m/h, "Surge Volume" 0.2 Cubic m; and
//   twoLiquidFeed() for it.
// And two steps that feed a tank: step 21 sends batch 1 of the constant-Cp liquid at
// 1 kmol/h over [0, 1 h]; step 22 sends batch 2 over [1 h, 3 h] at 0.5 kmol/h. Each step
// also sends a stream to the reactor R-101 that the tank must not take.

#include <memory>
#include <vector>

#include "database/EquipmentDatabaseSets.h"
#include "equipment/BatchEquipmentUnit.h"
#include "foundation/Contents.h"
#include "foundation/Stream.h"
#include "support/EquipmentFixture.h"
#include "support/MaterialTestData.h"
#include "support/NeighbourFakes.h"
#include "support/ProjectDefaults.h"

namespace bw::test {

class ContinuousPlantFixture : public EquipmentFixture {
 public:
  ContinuousPlantFixture();

  // At 298.15 K: toluene 4 kmol in LIQUID1 and 1 kmol in LIQUID2, water 1 kmol in LIQUID1
  // and 5 kmol in LIQUID2, sodium chloride 0.5 kmol as SOLID, and water cells of 0.2 kmol
  // (CELL1) and 0.1 kmol (CELL2).
  static Contents twoLiquidFeed();

  // `source` holding `held` from time 0 and in use, `receiver` empty: the stream that draws
  // the held material (without its vapour unless asked) from the source into `unit` over
  // [0, time].
  static Stream drawnFeed(BatchEquipmentUnit& source, IEquipmentUnit& unit, BatchEquipmentUnit& receiver,
                          const Contents& held, double time, bool withVapour = false);

  // Fills the two steps' stream lists with their streams into `tank` (and to the reactor).
  void feed(IEquipmentUnit* tank);

  // --- The continuous still and what serves it ---
  // Adds class 12 "Distillation Column - Continuous" (type "Continuous"):
  // 711 S-1, "Capacity" 2 Cubic m/h, "Surge Volume" 0.05 Cubic m; 712 C-1 (class 3, a
  // condenser); the receiving tanks 713 T-1 and 714 T-2 (class 13 "Receiver", "Batch",
  // 5 Cubic m each); the demo's materials and services in the materials database, whose
  // services become the available utilities (Steam 30003, Cooling Water 30001), with the
  // flows of the operation defaults in force (151, 65).
  void addStill();
  // kmol of water, and of benzene and toluene half each, all liquid at t (K).
  static Contents waterFeed(double kmol, double t);
  static Contents benzeneTolueneFeed(double kmol, double t);
  // --- The continuous dryer ---
  // addStill()'s units and services, and class 43 "Dryer - Continuous" (type "Continuous",
  // capacity basis "VolumeFlowRate"): 761 DY-1, "Capacity" 0.1 Cubic m/h, "Surge Volume"
  // 0.005 Cubic m; its exhaust condenses in addStill()'s C-1 (712) into the receiver 765
  // R-1 (class 13, 1 Cubic m). (D-1 names the decanter already.)
  void addDryer();

  // Empties the list of available utilities when the fixture ends.
  struct AvailableUtilitiesReset {
    ~AvailableUtilitiesReset();
  } availableUtilitiesReset;

  // --- The continuous fermenter and reactor ---
  // Adds class 62 "Fermenter - Continuous" and class 50 "Reactor - Continuous" (type
  // "Continuous", capacity basis "VolumeFlowRate"): 762 F-1 and 750 X-1, "Capacity"
  // 2 Cubic m/h, "Surge Volume" 0.1 Cubic m each; class 63 "Receiver - Vent" ("Batch"):
  // 763 V-1 and 764 P-1, 5 Cubic m each. In the materials database: the demo's materials
  // and services (the available utilities, as addStill), test medium 31001 as A, its twin
  // 31011 "Test Medium B" as B, and reaction set 31 "Medium A to B": A -> B in "liquid1",
  // key A, 1 % conversion, -5e6 J/kmol. A and B are in the component library too.
  void addFermenterAndReactor();
  // kmol of A, liquid at t (K).
  static Contents mediumFeed(double kmol, double t);
  // The yield table: A 0.99 and B 0.01 in "Liquid1"; with the key A and kMediumYieldHeat
  // J/kg it turns 1 % of A's mass into B and releases 5e6 J per 1800 kg of A.
  static constexpr long kMediumA = 31001;
  static constexpr long kMediumB = 31011;
  static constexpr long kMediumReactionSet = 31;
  static constexpr double kMediumYieldHeat = -5e6 / 18.0;  // J/kg of A
  static Array<PureComponent> yieldComponents();
  static Array<std::string> yieldPhases();
  static Array<double> yieldFractions();

  // The unit of that id read from the equipment database as `Unit`, with its associated
  // units unless told otherwise; null when there is none.
  template <class Unit>
  static std::unique_ptr<Unit> readUnit(long id, bool withAssociated = true) {
    CActualEquipmentUnitSet row;
    std::unique_ptr<Unit> unit;
    if (row.OpenSet(id) && !row.IsEOF()) unit = std::make_unique<Unit>(&row, withAssociated);
    row.CloseSet();
    return unit;
  }

  FreshDefaults fresh;
  FakeStep firstStep{21, "Step A"}, secondStep{22, "Step B"};
  FakeUnitProcedure firstUp{41, &firstStep, "Reaction"}, secondUp{42, &secondStep, "Work-up"};
  FakeOperation firstTransfer{501, "1.3. Transfer Out", &firstUp}, secondTransfer{502, "1.2. Transfer Out", &secondUp};
  FakeEquipmentUnit reactor{3.0, "R-101"};
  ComponentLibrary components{true};

 private:
  std::vector<std::unique_ptr<Stream>> streams_;
};

}  // namespace bw::test
