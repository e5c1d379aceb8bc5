/*
 * Adds two plain and two high-shear granulators to the equipment database once the base fixture is
 * constructed.
 */
#include "support/GranulatorFixture.h"

namespace bw::test {

namespace {

// In each class the second unit has a capacity and nothing else, so the same operation can be
// tried with and without equipment data. Property ids count from 1 within each unit: the surface
// area is 2 in both classes, and the speed limits of 893 follow as 3 to 6.
const char* const kGranulatorEquipmentSql = R"sql(
INSERT INTO EquipmentClass (EquipmentClassID, ClassName, EquipmentType) VALUES (68, 'Granulator', 'Batch'),
  (69, 'Granulator - High Shear', 'Batch');
INSERT INTO ActualEquipment (ActualEquipmentID, EquipmentClassID, PlantID, VNTag, Pool) VALUES
  (891, 68, 1, 'GR-891', 0), (892, 68, 1, 'GR-892', 0), (893, 69, 1, 'HS-893', 0), (894, 69, 1, 'HS-894', 0);
INSERT INTO ActualEquipmentProperty (ActualEquipmentID, EquipmentPropertyID, PropertyName, ValueUOM, DoubleValue,
    TextValue) VALUES
  (891, 1, 'Capacity', 'Cubic m', 1, NULL), (891, 2, 'Surface Area', 'Square m', 4, NULL),
  (892, 1, 'Capacity', 'Cubic m', 1, NULL),
  (893, 1, 'Capacity', 'Cubic m', 1, NULL), (893, 2, 'Surface Area', 'Square m', 2, NULL),
  (893, 3, 'Maximum Impeller Speed', 'Rev/min', 300, NULL), (893, 4, 'Minimum Impeller Speed', 'Rev/min', 30, NULL),
  (893, 5, 'Maximum Chopper Speed', 'Rev/min', 3000, NULL), (893, 6, 'Minimum Chopper Speed', 'Rev/min', 100, NULL),
  (894, 1, 'Capacity', 'Cubic m', 1, NULL);
)sql";

}  // namespace

GranulatorFixture::GranulatorFixture() { runSql(equipmentPath(), kGranulatorEquipmentSql); }

}  // namespace bw::test
