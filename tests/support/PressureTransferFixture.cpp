/*
 * Adds small and large vessels, a gas supply and an exhaust to the charge transfer fixture, and
 * makes the contents that pressure tests put in them.
 */
#include "support/PressureTransferFixture.h"

#include "foundation/MaterialHelpers.h"
#include "operations/transfer/GasSpace.h"
#include "support/ContentsTestSupport.h"
#include "support/DbFiles.h"
#include "support/HeatTestMedia.h"
#include "support/MaterialTestData.h"

namespace bw::test {

namespace {

const char* const kPressureTransferEquipmentSql = R"sql(
INSERT INTO ActualEquipment (ActualEquipmentID, EquipmentClassID, PlantID, VNTag, Pool) VALUES
  (1201, 1, 1, 'V-1201', 0), (1202, 1, 1, 'V-1202', 0), (1203, 1, 1, 'V-1203', 0), (1204, 1, 1, 'V-1204', 0),
  (1211, 1, 1, 'N2-1211', 0), (1212, 1, 1, 'EX-1212', 0);
INSERT INTO ActualEquipmentProperty (ActualEquipmentID, EquipmentPropertyID, PropertyName, ValueUOM, DoubleValue,
    TextValue) VALUES
  (1201, 1, 'Capacity', 'Cubic m', 2, NULL), (1202, 1, 'Capacity', 'Cubic m', 2, NULL),
  (1203, 1, 'Capacity', 'Cubic m', 3, NULL), (1204, 1, 'Capacity', 'Cubic m', 25, NULL);
)sql";

}  // namespace

PressureTransferFixture::PressureTransferFixture() { runSql(equipmentPath(), kPressureTransferEquipmentSql); }

// A null from vessel() is passed on to the caller. With defaultPressure true the unit keeps the
// setting vessel() gave it.
BatchEquipmentUnit* PressureTransferFixture::vesselAt(long id, const Contents& initial, bool defaultPressure) {
  BatchEquipmentUnit* unit = vessel(id, initial);
  if (unit && !defaultPressure) unit->disableDefaultPressure();
  return unit;
}

// The same t sizes the moles and sets the contents' temperature, so the vapour fills the volume at
// the given pressure.
Contents nitrogenAt(double pressure, double volume, double t) {
  return componentContents(kNitrogenID, VAPOR, idealGasMoles(pressure, volume, t), t);
}

Contents waterAt(double kmol, double t) { return componentContents(kWaterID, LIQUID1, kmol, t); }

Contents halfSolids(double liquidKmol, double t) {
  // The liquid's mass divided by the salt's 58.44 kg/kmol gives equal masses: 116.88 kg of liquid
  // is matched by 2 kmol of salt.
  const double liquidKg = liquidKmol * kSiblingMolecularWeight;
  return makeContents({{LIQUID1, kTestLiquidID, liquidKmol}, {SOLID, kSodiumChlorideID, liquidKg / 58.44}}, t);
}

}  // namespace bw::test
