/*
 * Adds column rows to the equipment and materials databases and puts a column into the state a
 * packing leaves. The constructor runs its two scripts on top of the base fixture's data, so the
 * ids in the header exist once it has finished. packedColumn() then asks vessel() for the unit
 * twice: first to work out the resin from it, then to give it that resin and the liquid.
 */
#include "support/ColumnFixture.h"

#include "submodels/material/ColumnHelpers.h"

namespace bw::test {

namespace {

// C-2's figures fit together: 1.5708 liter over a 0.1 m bore (0.007854 m2) is a cylinder 0.2 m
// tall. Change the capacity or the diameter and the header's kSmallColumn constants must follow.
const char* const kColumnEquipmentSql = R"sql(
INSERT INTO EquipmentClass (EquipmentClassID, ClassName, EquipmentType) VALUES
  (134, 'Column - Chromatography', 'Batch');
INSERT INTO ActualEquipment (ActualEquipmentID, EquipmentClassID, PlantID, VNTag, Pool) VALUES
  (1741, 134, 1, 'C-1', 0), (1742, 134, 1, 'C-2', 0), (1743, 1, 1, 'V-1', 0), (1744, 1, 1, 'W-1', 0);
INSERT INTO ActualEquipmentProperty (ActualEquipmentID, EquipmentPropertyID, PropertyName, ValueUOM, DoubleValue,
    TextValue) VALUES
  (1741, 1, 'Capacity', 'Cubic m', 1, NULL), (1741, 2, 'Maximum Fill Factor (0 - 1)', NULL, 0.35, NULL),
  (1742, 1, 'Capacity', 'liter', 1.5708, NULL), (1742, 2, 'Maximum Fill Factor (0 - 1)', NULL, 0.35, NULL),
  (1742, 3, 'Internal Diameter', 'm', 0.1, NULL),
  (1743, 1, 'Capacity', 'Cubic m', 10, NULL), (1744, 1, 'Capacity', 'Cubic m', 10, NULL);
)sql";

// The solute gets copies of material 31003's property rows. If 31003 had none, the INSERT ...
// SELECT would add nothing and still succeed.
const char* const kColumnMaterialsSql = R"sql(
INSERT INTO MaterialCommon (MaterialID, MaterialName, MaterialTypeID, Class) VALUES
  (31720, 'Test Resin', 1, 'PureComp'), (31721, 'Test Solute', 1, 'PureComp'), (31730, 'Test Buffer', 2, 'Mixture');
INSERT INTO ActualMaterialProperty (MaterialID, MaterialPropertyID, DoubleValue, ValueUOM, TextValue, IntegerValue) VALUES
  (31720, 1, 100.0, NULL, NULL, NULL),
  (31720, 30, NULL, NULL, 'Solid', NULL),
  (31720, 35, 3000.0, 'K', NULL, NULL),
  (31720, 420, 500.0, NULL, NULL, NULL),
  (31720, 427, NULL, 'kg/Cubic m', NULL, NULL),
  (31720, 428, NULL, 'K', NULL, NULL),
  (31720, 429, 100000.0, NULL, NULL, NULL),
  (31720, 434, 1.0, NULL, NULL, NULL),
  (31720, 435, 5000.0, NULL, NULL, NULL),
  (31720, 436, NULL, 'J/kmole-K', NULL, NULL),
  (31720, 437, NULL, 'K', NULL, NULL),
  (31720, 470, 0.4, NULL, NULL, NULL);
INSERT INTO ActualMaterialProperty
  SELECT 31721, MaterialPropertyID, DoubleValue, ValueUOM, TextValue, IntegerValue FROM ActualMaterialProperty
  WHERE MaterialID = 31003;
INSERT INTO MaterialComposition (MaterialID, ComponentID, Phase, MassParts) VALUES
  (31730, 11450, 'LIQUID1', 1000), (31730, 11600, 'LIQUID1', 58.44);
)sql";

}  // namespace

ColumnFixture::ColumnFixture() {
  runSql(equipmentPath(), kColumnEquipmentSql);
  runSql(materialsPath(), kColumnMaterialsSql);
}

BatchEquipmentUnit* ColumnFixture::packedColumn(long id, const Contents& liquid, double bed) {
  BatchEquipmentUnit* unit = vessel(id);
  if (!unit) return nullptr;
  // Set before the packing is worked out, because getColumnPackingContents() is handed the unit
  // and not the bed volume.
  unit->setBedVolume(bed);
  Contents initial = liquid + getColumnPackingContents(unit, kResinID);
  initial.setPackingComponentID(static_cast<int>(kResinID));
  // The pointer is taken again, so the bed record below goes to the unit that was given the
  // packing.
  unit = vessel(id, initial);
  Contents empty;
  empty.setEquipmentUnit(unit);
  empty.setTime(0.0);
  unit->recordBedUse(&empty, 1, nullptr);
  return unit;
}

Contents waterContents(double kmol, double t) { return componentContents(kWaterID, LIQUID1, kmol, t); }

}  // namespace bw::test
