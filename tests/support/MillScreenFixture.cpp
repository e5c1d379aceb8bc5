/*
 * Adds two mills and a screen, with their classes and properties, to the equipment database that
 * the base fixture provides.
 */
#include "support/MillScreenFixture.h"

namespace bw::test {

namespace {

// Mill 876 has a capacity but no surface area or speed rows, so those lookups find nothing for it.
const char* const kMillScreenEquipmentSql = R"sql(
INSERT INTO EquipmentClass (EquipmentClassID, ClassName, EquipmentType) VALUES (64, 'Mill', 'Batch'),
  (65, 'Screen', 'Batch');
INSERT INTO ActualEquipment (ActualEquipmentID, EquipmentClassID, PlantID, VNTag, Pool) VALUES
  (875, 64, 1, 'ML-875', 0), (876, 64, 1, 'ML-876', 0), (877, 65, 1, 'SN-877', 0);
INSERT INTO ActualEquipmentProperty (ActualEquipmentID, EquipmentPropertyID, PropertyName, ValueUOM, DoubleValue,
    TextValue) VALUES
  (875, 1, 'Capacity', 'Cubic m', 1, NULL), (875, 2, 'Surface Area', 'Square m', 4, NULL),
  (875, 3, 'Speed - Maximum', 'Rev/min', 600, NULL), (875, 4, 'Speed - Minimum', 'Rev/min', 60, NULL),
  (876, 1, 'Capacity', 'Cubic m', 1, NULL), (877, 1, 'Capacity', 'Cubic m', 1, NULL);
)sql";

}  // namespace

// The base constructor has finished by the time this body inserts its rows.
MillScreenFixture::MillScreenFixture() { runSql(equipmentPath(), kMillScreenEquipmentSql); }

}  // namespace bw::test
