#pragma once
// ParameterRecordFixture's plant and step 7 with what the filter-dryer stages and the
// column need. Operation 55 (`reader`) reads the charges and takes the units:
//   FD-301 (301, "Filter - Dryer", 1 m3 of agitator travel x area, 2 m2, agitator clearance
//   0.01 m), V-901 (901, "Vessel -
//   Storage"), V-801 (801, "Vessel - Receiver", 5 m3), CD-701 (701, "Condenser - Vent"),
//   INV-501 (501, an inventory location), COL-401 (401).
// Charge groups of operation 55:
//   80 "Slurry": no material, charge time 10 min and flow rate 2 Cubic m/h (both given),
//      company code "SL-1", category 7, specified unit INV-501
//   81 "Wash": water, 5 kmole per wash over 30 min, company code "WS-1", category 8, no
//      source unit
// The project's operation defaults are set to the constants below (internal units), and
// the Test Oil (11701, 100 kg/kmol, 8 kmol/m3, not volatile) joins the standard components.

#include <map>
#include <string>
#include <vector>

#include "equipment/EquipmentUnit.h"
#include "foundation/Contents.h"
#include "operations/framework/BatchOperation.h"
#include "operations/framework/ChargeSpec.h"
#include "operations/framework/Model.h"
#include "support/NeighbourFakes.h"
#include "support/ParameterRecordFixture.h"
#include "support/ProjectDefaults.h"

namespace bw::test {

class FilterDryerFixture : public ParameterRecordFixture {
 public:
  static constexpr long kSlurryGroup = 80;
  static constexpr long kWashGroup = 81;
  static constexpr double kWashAmount = 5.0;  // kmol of water per wash
  static constexpr double kWashTime = 1800.0;  // s

  // Operation defaults.
  static constexpr double kDryingPressure = 101325.0;    // Pa, 5
  static constexpr double kDriedMoisture = 0.5;          // percent, 49
  static constexpr double kDischargeMassFlow = 0.1;      // kg/s (360 kg/h), 116
  static constexpr double kCakeBulkDensity = 500.0;      // kg/m3, 246
  static constexpr double kSettlingTime = 900.0;         // s, 253
  static constexpr double kPercentSolids = 100.0;        // 254
  static constexpr double kCakeMoisture = 20.0;          // percent, 255
  static constexpr double kSlurryVolumeFlow = 0.001;     // m3/s (3.6 Cubic m/h), 256
  static constexpr double kWashVolumeFlow = 0.0005;      // m3/s (1.8 Cubic m/h), 257
  static constexpr double kWashMoisture = 25.0;          // percent, 258
  static constexpr double kWashes = 2.0;                 // 259
  static constexpr double kDryingTime = 7200.0;          // s, 262

  FilterDryerFixture();
  ~FilterDryerFixture();

  // The charge of that group, read by operation 55.
  ChargeSpec read(long groupID);
  // The unit with that id, as operation 55 takes it.
  EquipmentUnit* unit(long id);

  BatchOperation reader{55, "Reader", &unitProcedure};
  EquipmentUnit* filterDryer = nullptr;
  EquipmentUnit* storage = nullptr;
  EquipmentUnit* receiver = nullptr;
  EquipmentUnit* condenser = nullptr;
  EquipmentUnit* inventory = nullptr;
  EquipmentUnit* column = nullptr;

 private:
  FreshDefaults freshDefaults_;
};

// A slurry at 300 K: 2 kmol sodium chloride (SOLID), 20 kmol water (LIQUID1) and 1 kmol
// Test Oil (LIQUID2), held by the unit (none when null) at time t (s).
Contents slurryOf(IEquipmentUnit* unit, double t = 0.0);

// kmol of each component: what the stage's (before, after) pairs gained, and what the
// streams brought into the units of the before states less what they took out of them
// (streams between two such units count for neither).
std::map<long, double> pairChange(const Model& model);
std::map<long, double> boundaryFlow(const Model& model);
// Fails the running test unless the two agree within `tolerance` kmol per component, and
// unless every unit with states balances per component with the streams into and out of it.
void expectStageBalance(const Model& model, double tolerance = 1e-9);

// The model's result-row descriptions in order.
std::vector<std::string> rowDescriptionsOf(const Model& model);
// The index of the result row of that description; -1 when none.
int rowIndex(const Model& model, const std::string& description);

}  // namespace bw::test
