/*
 * Extends the charge-transfer plant with a depth filter, two vessels, two cell types and three
 * operation defaults, and adds the operation groups that name them. The constructor writes the
 * rows after the base fixture has been built, so groups added by a test can refer to units that
 * are already in the equipment table.
 */
#include "support/DepthFilterFixture.h"

#include "database/OperationDefaultsSet.h"

namespace bw::test {

namespace {

const char* const kDepthEquipmentSql = R"sql(
INSERT INTO EquipmentClass (EquipmentClassID, ClassName, EquipmentType) VALUES (35, 'Filter - Depth', 'Batch');
INSERT INTO ActualEquipment (ActualEquipmentID, EquipmentClassID, PlantID, VNTag, Pool) VALUES
  (885, 35, 1, 'DF-885', 0), (886, 1, 1, 'V-886', 0), (887, 1, 1, 'V-887', 0);
INSERT INTO ActualEquipmentProperty (ActualEquipmentID, EquipmentPropertyID, PropertyName, ValueUOM, DoubleValue,
    TextValue) VALUES
  (885, 1, 'Capacity', 'Cubic m', 1, NULL), (886, 1, 'Capacity', 'Cubic m', 10, NULL),
  (887, 1, 'Capacity', 'Cubic m', 10, NULL);
)sql";

}  // namespace

DepthFilterFixture::DepthFilterFixture() {
  runSql(equipmentPath(), kDepthEquipmentSql);
  runSql(stepPath(kStepId), "INSERT INTO CellType VALUES (7, 1, 'cell1'), (7, 2, 'cell2');");
  runSql(projectPath(), defaultsSql({{142, 6.0, "Cubic m/h"}, {143, kPercentDefault, "percent"}, {112, 1.0, "min"}}));
  { FreshDefaults reload; }
  // The temporary of the line above has been destroyed by now, so the set is asked for only after
  // the new rows were written and that object is gone.
  COperationDefaultsSet::Instance();
}

long DepthFilterFixture::addDepthUnits(long operationID, long source, long filter) {
  const long group = addGroup(operationID, 200073);
  // An id of 0 leaves out only its own row: (operation, 0, 885) still makes the group, with the
  // filter row 100094 alone.
  if (source != 0) addId(group, 100019, source);
  if (filter != 0) addId(group, 100094, filter);
  return group;
}

long DepthFilterFixture::addFiltrateTransfer(long operationID, long destination, const std::string& label) {
  const long group = addGroup(operationID, 200009, 300033);
  if (destination != 0) addId(group, 100069, destination);
  addText(group, 100033, label);
  return group;
}

}  // namespace bw::test
