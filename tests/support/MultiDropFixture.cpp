/*
 * Adds five separation units and five operation defaults to the databases of the base fixture,
 * then keeps a pointer to each unit for the tests. The equipment rows go in before the lookups,
 * because unit() is asked for ids that these rows introduce. A free helper builds the salt and
 * water slurry that a test can place in one of the units.
 */
#include "support/MultiDropFixture.h"

#include "support/ContentsTestSupport.h"

namespace bw::test {

namespace {

const char* const kMultiDropEquipmentSql = R"sql(
INSERT INTO EquipmentClass (EquipmentClassID, ClassName, EquipmentType) VALUES
  (30, 'Centrifuge - Basket', 'Batch'), (31, 'Filter - Nutsche Multi', 'Batch'), (32, 'Vessel - Slurry', 'Batch');
INSERT INTO ActualEquipment (ActualEquipmentID, EquipmentClassID, PlantID, VNTag, Pool) VALUES
  (310, 30, 1, 'CB-310', 0), (320, 31, 1, 'NF-320', 0), (330, 32, 1, 'V-330', 0), (340, 32, 1, 'PT-340', 0),
  (350, 32, 1, 'T-%s%1', 0);
INSERT INTO ActualEquipmentProperty (ActualEquipmentID, EquipmentPropertyID, PropertyName, ValueUOM, DoubleValue,
    TextValue) VALUES
  (310, 1, 'Capacity', 'Cubic m', 2, NULL), (320, 1, 'Capacity', 'Cubic m', 2, NULL),
  (330, 1, 'Capacity', 'Cubic m', 10, NULL), (340, 1, 'Capacity', 'Cubic m', 1, NULL), (350, 1, 'Capacity', 'Cubic m', 1, NULL);
)sql";

}  // namespace

MultiDropFixture::MultiDropFixture() {
  runSql(equipmentPath(), kMultiDropEquipmentSql);
  // The constants are per second but the rows are per hour, hence the factor 3600: 0.001 m3/s is
  // stored as 3.6 m3/h, 0.1 kg/s as 360 kg/h.
  runSql(projectPath(), defaultsSql({{12, kMoistureDefault, "percent"},
                                     {36, kVolumeFlowDefault * 3600.0, "Cubic m/h"},
                                     {52, kRetentionDefault, "percent"},
                                     {59, kSlurryShareDefault, "percent"},
                                     {116, kDischargeFlowDefault * 3600.0, "kg/h"}}));
  centrifuge = unit(310);
  multiDropFilter = unit(320);
  slurryVessel = unit(330);
  passThroughUnit = unit(340);
  oddTagUnit = unit(350);
}

Contents saltSlurry(IEquipmentUnit* unit, double solidKg, double liquidKg, double t) {
  // Dividing kg by kg/kmol gives kmol, so 116.88554 kg of salt becomes 2 kmol.
  Contents c = makeContents({{SOLID, kSodiumChlorideID, solidKg / 58.44277}, {LIQUID1, kWaterID, liquidKg / 18.01528}},
                            300.0);
  c.setEquipmentUnit(unit);
  c.setTime(t);
  return c;
}

}  // namespace bw::test
