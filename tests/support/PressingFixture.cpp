/*
 * Adds two tablet presses and a roller compactor to the equipment database that the base fixture
 * has set up.
 */
#include "support/PressingFixture.h"

namespace bw::test {

namespace {

// Only TP-875 gets property rows, so TP-876 shows how a press without stations, sides or speeds
// behaves.
const char* const kPressingEquipmentSql = R"sql(
INSERT INTO EquipmentClass (EquipmentClassID, ClassName, EquipmentType) VALUES
  (66, 'Tablet Press', 'Batch'), (67, 'Roller Compactor', 'Batch');
INSERT INTO ActualEquipment (ActualEquipmentID, EquipmentClassID, PlantID, VNTag, Pool) VALUES
  (875, 66, 1, 'TP-875', 0), (876, 66, 1, 'TP-876', 0), (885, 67, 1, 'RC-885', 0);
INSERT INTO ActualEquipmentProperty (ActualEquipmentID, EquipmentPropertyID, PropertyName, ValueUOM, DoubleValue,
    TextValue) VALUES
  (875, 1, 'Number Of Stations', NULL, 16, NULL), (875, 2, 'Number Of Sides', NULL, 2, NULL),
  (875, 3, 'Speed - Maximum', 'Rev/min', 150, NULL), (875, 4, 'Speed - Minimum', 'Rev/min', 30, NULL);
)sql";

}  // namespace

// The base constructor runs first, as these rows extend its database.
PressingFixture::PressingFixture() { runSql(equipmentPath(), kPressingEquipmentSql); }

}  // namespace bw::test
