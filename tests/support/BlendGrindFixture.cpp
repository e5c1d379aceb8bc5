/*
 * Extends the classifier fixture's plant with blender, agitator and pulverizer rows, so that a
 * test can read those units by the ids named in the header.
 */
#include "support/BlendGrindFixture.h"

namespace bw::test {

namespace {

// Units 942 and 945 carry a capacity alone and 943 its speeds alone, so a lookup of another
// property finds no row for them. An id changed here must change in the header's constants too.
const char* const kBlendGrindEquipmentSql = R"sql(
INSERT INTO EquipmentClass (EquipmentClassID, ClassName, EquipmentType) VALUES (92, 'Blender', 'Batch'),
  (93, 'Pulverizer', 'Batch'), (94, 'Agitator - Turbine', 'Batch');
INSERT INTO ActualEquipment (ActualEquipmentID, EquipmentClassID, PlantID, VNTag, Pool) VALUES
  (941, 92, 1, 'BL-941', 0), (942, 92, 1, 'BL-942', 0), (943, 94, 1, 'AG-943', 0), (944, 93, 1, 'PV-944', 0),
  (945, 93, 1, 'PV-945', 0);
INSERT INTO ActualEquipmentProperty (ActualEquipmentID, EquipmentPropertyID, PropertyName, ValueUOM, DoubleValue,
    TextValue) VALUES
  (941, 1, 'Capacity', 'Cubic m', 1, NULL), (941, 2, 'Surface Area', 'Square m', 2, NULL),
  (941, 3, 'Speed - Maximum', 'Rad/s', 300, NULL), (941, 4, 'Speed - Minimum', 'Rad/s', 30, NULL),
  (942, 1, 'Capacity', 'Cubic m', 1, NULL),
  (943, 1, 'Speed - Maximum', 'Rad/s', 200, NULL), (943, 2, 'Speed - Minimum', 'Rad/s', 20, NULL),
  (944, 1, 'Capacity', 'Cubic m', 1, NULL), (944, 2, 'Surface Area', 'Square m', 4, NULL),
  (945, 1, 'Capacity', 'Cubic m', 1, NULL);
)sql";

}  // namespace

BlendGrindFixture::BlendGrindFixture() { runSql(equipmentPath(), kBlendGrindEquipmentSql); }

}  // namespace bw::test
