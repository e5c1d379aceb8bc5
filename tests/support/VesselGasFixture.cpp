/*
 * Adds equipment rows and, on request, equipment state definitions to a project, and builds air
 * contents for a given pressure, volume and temperature. The constructor inserts only the
 * equipment; a test that needs the states calls defineEquipmentStates, which writes their rows and
 * then reads them back as records for the simulation.
 */
#include "support/VesselGasFixture.h"

#include <gtest/gtest.h>

#include <utility>

#include "operations/transfer/GasSpace.h"
#include "support/ContentsTestSupport.h"
#include "support/MaterialTestData.h"

namespace bw::test {

namespace {

const char* const kVesselGasEquipmentSql = R"sql(
INSERT INTO ActualEquipment (ActualEquipmentID, EquipmentClassID, PlantID, VNTag, Pool) VALUES
  (1301, 1, 1, 'R-1', 0), (1302, 1, 1, 'R-2', 0), (1311, 1, 1, 'N2-1311', 0),
  (1321, 2, 1, 'AG-1321', 0), (1322, 2, 1, 'AG-1322', 0);
INSERT INTO ActualEquipmentProperty (ActualEquipmentID, EquipmentPropertyID, PropertyName, ValueUOM, DoubleValue,
    TextValue) VALUES
  (1301, 1, 'Capacity', 'Cubic m', 10, NULL), (1302, 1, 'Capacity', 'Cubic m', 0.5, NULL),
  (1321, 1, 'Speed - Maximum', 'Rad/s', 10, NULL), (1322, 1, 'Speed', 'Rad/s', 3, NULL);
)sql";

// The two state IDs have to match kVentGasState and kAgitationState, by which the records are read
// back.
const char* const kEquipmentStatesSql = R"sql(
INSERT INTO EquipmentStates (EqStateID, EqStateName, InitialValue) VALUES
  (901744, 'Vent Gas', 'Off'), (901745, 'Agitation', '');
INSERT INTO EquipmentStateVariables (EqStateID, VariableID, VariableName, UOM, InitialText, InitialNumber, InitialLong, SortOrder)
VALUES (901744, 658524, 'Gas', '', NULL, NULL, NULL, 1), (901744, 527870, 'Pressure', 'bar', NULL, NULL, NULL, 2),
       (901745, 527880, 'Agitator', '', NULL, NULL, NULL, 1), (901745, 527881, 'Speed', 'Rad/s', NULL, NULL, NULL, 2);
)sql";

}  // namespace

VesselGasFixture::VesselGasFixture() { runSql(equipmentPath(), kVesselGasEquipmentSql); }

void VesselGasFixture::defineEquipmentStates() {
  runSql(projectPath(), kEquipmentStatesSql);
  for (const auto& [id, name] : {std::pair<long, const char*>{kVentGasState, "Vent Gas"}, {kAgitationState, "Agitation"}}) {
    auto definition = std::make_unique<EquipmentStateRecord>(id, name);
    // A failed read leaves the function at once, so neither this state nor a later one is added,
    // while the calling test continues.
    ASSERT_TRUE(definition->readSignature()) << "state " << id;
    // The simulation gets a plain pointer and stateDefinitions_ takes ownership; moving the
    // unique_ptr does not move the record, so the pointer stays valid.
    simulation.definitions.add(definition.get());
    stateDefinitions_.push_back(std::move(definition));
  }
}

Contents airAt(double pressure, double volume, double t) {
  // The shares add up to 1, so the total stays at the ideal gas amount: n = 0.04 gives 0.0084 of
  // oxygen and 0.0316 of nitrogen.
  const double n = idealGasMoles(pressure, volume, t);
  return makeContents({{VAPOR, kOxygenID, 0.21 * n}, {VAPOR, kNitrogenID, 0.79 * n}}, t);
}

}  // namespace bw::test
