/*
 * Adds two freeze dryers to the equipment database as soon as the base fixture is constructed.
 */
#include "support/FreezeDryerFixture.h"

namespace bw::test {

namespace {

// Both units get the same 1 Cubic m capacity, so the surface area is the only property in which
// 792 differs from 791.
const char* const kFreezeDryerSql = R"sql(
INSERT INTO EquipmentClass (EquipmentClassID, ClassName, EquipmentType) VALUES (37, 'Dryer - Freeze', 'Batch');
INSERT INTO ActualEquipment (ActualEquipmentID, EquipmentClassID, PlantID, VNTag, Pool) VALUES
  (791, 37, 1, 'LY-791', 0), (792, 37, 1, 'LY-792', 0);
INSERT INTO ActualEquipmentProperty (ActualEquipmentID, EquipmentPropertyID, PropertyName, ValueUOM, DoubleValue,
    TextValue) VALUES
  (791, 1, 'Capacity', 'Cubic m', 1, NULL), (791, 2, 'Surface Area', 'Square m', 2, NULL),
  (792, 1, 'Capacity', 'Cubic m', 1, NULL);
)sql";

}  // namespace

FreezeDryerFixture::FreezeDryerFixture() { runSql(equipmentPath(), kFreezeDryerSql); }

}  // namespace bw::test
