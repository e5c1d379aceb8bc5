#pragma once
// ParameterRecordFixture's step 7 with what the charge sub-models' tests need. Operation
// 50 (`feed`, the operation whose model charges) works in R-102 (104); operation 52
// (`reader`) reads the charges, so that only R-102 counts as a unit operation 50 uses.
// Materials: "Test Oil" (the constant-property liquid 11701: 100 kg/kmol, 8 kmol/m3, no
// vapour pressure) with its master row (a pure component); 20002 "Oil in Water", a
// LIQUID1 mixture of Test Oil and water, 1 : 3 by moles.
// Equipment: class 9 "Vessel - Receiver"; 711 V-711 the source vessel, 712 V-712 the
// reference vessel (history reset to 25 kmol of Test Oil at its start, 40 kmol at its
// end); V-901 (class 12) a vessel of a class that is no reference.
// Step 7 also holds operation 53 (`solvent`, a transition leads to it) with charge group
// 90 "Solvent S" of 3 kmole Test Oil, and the step's stream "Wash" of batch 1: 4 kmol of
// Test Oil. Charge groups of operation 52, all of Test Oil in kmole over 10 min unless said:
//   70 "A": 2 relative to "B", per 1;      71 "B": 3 relative to "a", per 1
//   72 "Rel": 2 per 10 of vessel V-712;    73 "Delivered": 1 delivered through 20002
//   74 "Drawn": 5 in 2 portions at 0.01 kmole/s, no time (draw and shortfall as the test sets)
//   75 "T": a transfer without a material of 50 percent
//   76 "PerWash": 1 per 2 of the stream "wash";  77 "PerSolvent": 1 per 1.5 of "Solvent S"

#include <memory>
#include <string>

#include "equipment/BatchEquipmentUnit.h"
#include "foundation/Contents.h"
#include "foundation/Stream.h"
#include "operations/framework/BatchOperation.h"
#include "operations/framework/ChargeSpec.h"
#include "support/ParameterRecordFixture.h"

namespace bw::test {

class FeedFixture : public ParameterRecordFixture {
 public:
  static constexpr long kTestOilID = kConstantCpLiquidID;
  static constexpr long kOilInWaterID = 20002;
  static constexpr long kCycleAGroup = 70;
  static constexpr long kCycleBGroup = 71;
  static constexpr long kVesselRelativeGroup = 72;
  static constexpr long kDeliveredGroup = 73;
  static constexpr long kDrawnGroup = 74;
  static constexpr long kTransferGroup = 75;
  static constexpr long kStreamRelativeGroup = 76;
  static constexpr long kSolventRelativeGroup = 77;

  FeedFixture();
  ~FeedFixture();

  // The charge of that group, read by operation 52.
  ChargeSpec read(long groupID);
  // The batch unit of the facility with that id (read by operation 52 when it is new).
  BatchEquipmentUnit* unit(long id);
  // kmol of Test Oil in LIQUID1, held by the unit (none when null).
  static Contents oil(double kmol, IEquipmentUnit* unit = nullptr);

  BatchOperation feed{50, "Charge", &unitProcedure};
  BatchOperation reader{52, "Reader", &unitProcedure};
  BatchOperation solvent{53, "Solvent", &unitProcedure};
  BatchEquipmentUnit* receiver = nullptr;
  BatchEquipmentUnit* referenceVessel = nullptr;
  Stream wash;
};

// Contents in four phases at 320 K: nitrogen 1 kmol (VAPOR), water 10 and benzene 5
// (LIQUID1), toluene 4 (LIQUID2), sodium chloride 2 (SOLID).
Contents fourPhaseContents();

}  // namespace bw::test
