/*
 * Adds a basket centrifuge and a multi-drop filter to the base fixture's equipment and offers
 * helpers that write an operation's input rows. A test adds the main group first or last as it
 * likes, since each helper takes the operation id and opens its own groups. The ids returned let
 * the test add further fields to a group.
 */
#include "support/MultiDropOperationFixture.h"

#include "support/HeatTestMedia.h"

namespace bw::test {

namespace {

const char* const kMultiDropEquipmentSql = R"sql(
INSERT INTO EquipmentClass (EquipmentClassID, ClassName, EquipmentType, CapacitySizingBasis) VALUES
  (10, 'Centrifuge - Basket', 'Batch', 'Volume'), (11, 'Filter - Multi-Drop', 'Batch', 'Volume');
INSERT INTO ActualEquipment (ActualEquipmentID, EquipmentClassID, PlantID, VNTag, Pool) VALUES
  (871, 10, 1, 'CB-871', 0), (872, 11, 1, 'MF-872', 0);
INSERT INTO ActualEquipmentProperty (ActualEquipmentID, EquipmentPropertyID, PropertyName, ValueUOM, DoubleValue,
    TextValue) VALUES (871, 1, 'Capacity', 'Cubic m', 2, NULL), (872, 1, 'Capacity', 'Cubic m', 2, NULL);
)sql";

}  // namespace

MultiDropOperationFixture::MultiDropOperationFixture() { runSql(equipmentPath(), kMultiDropEquipmentSql); }

long MultiDropOperationFixture::addMainGroup(long operationID, const Kind& kind, long separator, long source) {
  const long group = addGroup(operationID, kind.mainGroup);
  if (separator != 0) addId(group, kind.separatorField, separator);
  if (source != 0) addId(group, 100019, source);
  return group;
}

long MultiDropOperationFixture::addCellGroup(long operationID, long groupIndex,
                                    std::initializer_list<std::pair<long, double>> rows) {
  const long group = addGroup(operationID, 200076, groupIndex);
  // Sub-indices start at 1 and tie a cell type to its percentage: the second pair is written as
  // two fields, both with sub-index 2.
  long sub = 1;
  for (const auto& [cellType, percent] : rows) {
    addId(group, 100153, cellType, sub);
    addValue(group, 100047, percent, "percent", sub);
    ++sub;
  }
  return group;
}

void MultiDropOperationFixture::addWashesAndOutlets(long operationID) {
  // Three washes of 2 kmole and the later one of 1 kmole make 7 kmole of liquid in all.
  for (long index : {300087L, 300001L, 300002L}) addCharge(operationID, kTestLiquidID, 2.0, "kmole", index);
  addCharge(operationID, kTestLiquidID, 1.0, "kmole", 300013);
  // Six outlets for four charges: 300003 and 300004 name a receiver without having a wash of their
  // own.
  for (long index : {300003L, 300087L, 300001L, 300002L, 300013L, 300004L})
    addId(addGroup(operationID, 200009, index), 100069, kFiltrateReceiverId);
}

}  // namespace bw::test
