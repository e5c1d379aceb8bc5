#pragma once
// A step and its plant for tests of operations, on top of EquipmentFixture's plant:
//   classes 12 'Vessel - Storage', 13 'Scrubber' (type 'Other'), 114 'Condenser - Vent';
//   104 R-102 reactor; 110 R-PAIR pool of; 701 CD-701 condenser (class
//   114); 901 V-901 (class 12); 951 X-951 (class 13); 501 INV-501 inventory location and
//   601 TK-601 buffer tank as in EquipmentFixture.
//   Project: model 41 "Charge by mass"; minimum-batch-size options for type 4 (current on,
//   default off); labour grades 1 (36 USD/h), 2 (cost 0), 3 (cost -5).
//   Step 7 (step_7.db): operation 50 (type 4, model 41, breakpoint in the text recipe) with
//     labour (group 1): grade 1 at index 1 with 2 operators and a 30 min delay, grade 2 at
//       index 2 with 1 operator and a 2 h duration;
//     measured properties (group 2): two density records of unit 101, 1000 then 500 kg/Cubic m;
//     other costs (group 3): "Solvent recovery" 250;
//     power (group 4): 15000 (internal units);
//     operation 51 (type 5, model 99 that the library lacks) without groups;
//     links: 5 Parallel-To 7 (10 min), 50 Starts-After 60, 50 Starts-After 99.
// The neighbours are fakes: simulation -> step 7 (facility, unit procedure 1); a second
// step 8 holds operation 60.

#include <memory>
#include <string>

#include "support/EquipmentFixture.h"
#include "support/NeighbourFakes.h"

namespace bw::test {

class OperationFixture : public EquipmentFixture {
 public:
  static constexpr long kStepId = 7;

  OperationFixture();
  // Releases the shared parameter-store sets, which are open on this fixture's step.
  ~OperationFixture();

  // A unit read from the equipment database, owned by the facility.
  EquipmentUnit* addFacilityUnit(long equipmentID);

  FakeSimulation simulation;
  FakeFacility facility;
  FakeStep step{kStepId};
  FakeStep otherStep{8};
  FakeUnitProcedure unitProcedure{1, &step};
  FakeOperation otherStepOperation{60};
};

}  // namespace bw::test
