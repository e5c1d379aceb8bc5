/*
 * Adds a receiver vessel and a constant-property solid to the charge-transfer plant and makes wet
 * cakes from kilograms of solid and water. The constructor writes both sets of rows, so a cake's
 * solid can be found in the materials database by the time a test uses it.
 */
#include "support/DryerFixture.h"

#include "platform/material/PureComponent.h"

namespace bw::test {

// Kept outside the unnamed namespace because the header declares it extern, which lets other tests
// load the same solid without this fixture.
const char* const kTestSolidSql = R"sql(
INSERT INTO MaterialCommon (MaterialID, MaterialName, MaterialTypeID, Class) VALUES (31005, 'Test Solid', 1, 'PureComp');
INSERT INTO ActualMaterialProperty (MaterialID, MaterialPropertyID, DoubleValue, ValueUOM, TextValue, IntegerValue) VALUES
  (31005, 1, 100.0, NULL, NULL, NULL),
  (31005, 30, NULL, NULL, 'Solid', NULL),
  (31005, 35, 3000.0, 'K', NULL, NULL),
  (31005, 420, 2000.0, NULL, NULL, NULL),
  (31005, 427, NULL, 'kg/Cubic m', NULL, NULL),
  (31005, 428, NULL, 'K', NULL, NULL),
  (31005, 429, 100000.0, NULL, NULL, NULL),
  (31005, 434, 1.0, NULL, NULL, NULL),
  (31005, 435, 5000.0, NULL, NULL, NULL),
  (31005, 436, NULL, 'J/kmole-K', NULL, NULL),
  (31005, 437, NULL, 'K', NULL, NULL);
)sql";

namespace {

// The class row comes first, since the equipment row refers to class 22.
const char* const kReceiverSql = R"sql(
INSERT INTO EquipmentClass (EquipmentClassID, ClassName, EquipmentType) VALUES (22, 'Vessel - Receiver', 'Batch');
INSERT INTO ActualEquipment (ActualEquipmentID, EquipmentClassID, PlantID, VNTag, Pool) VALUES (801, 22, 1, 'V-801', 0);
INSERT INTO ActualEquipmentProperty (ActualEquipmentID, EquipmentPropertyID, PropertyName, ValueUOM, DoubleValue,
    TextValue) VALUES (801, 1, 'Capacity', 'Cubic m', 5, NULL);
)sql";

}  // namespace

DryerFixture::DryerFixture() {
  runSql(equipmentPath(), kReceiverSql);
  runSql(materialsPath(), kTestSolidSql);
}

Contents DryerFixture::wetCake(double solid, double water, double t) {
  // Contents are held in kmol, so the mass is divided by the molecular weight: 50 kg of solid
  // becomes 0.5 kmol, and 18.01528 kg of water becomes 1 kmol.
  Contents cake = componentContents(kTestSolidID, SOLID, solid / kTestSolidMolecularWeight, t);
  cake += componentContents(kWaterID, LIQUID1, water / kWaterMolecularWeight, t);
  // Set again after the addition, so the cake is at exactly t whatever mixing the two parts did to
  // the temperature.
  cake.setTemperature(t);
  return cake;
}

}  // namespace bw::test
