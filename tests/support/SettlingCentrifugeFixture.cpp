/*
 * Adds a settling centrifuge and its receivers to the databases of the base fixture, and writes
 * the parameter groups of operations that use them. The constructor inserts its rows first and
 * only then turns to the operation defaults set. The add methods each make one group, fill in the
 * fields asked for and return its id.
 */
#include "support/SettlingCentrifugeFixture.h"

#include "database/OperationDefaultsSet.h"

namespace bw::test {

namespace {

const char* const kSettlingEquipmentSql = R"sql(
INSERT INTO EquipmentClass (EquipmentClassID, ClassName, EquipmentType) VALUES (34, 'Centrifuge - Disk Stack', 'Batch');
INSERT INTO ActualEquipment (ActualEquipmentID, EquipmentClassID, PlantID, VNTag, Pool) VALUES
  (880, 34, 1, 'CS-880', 0), (881, 1, 1, 'V-881', 0), (882, 1, 1, 'V-882', 0);
INSERT INTO ActualEquipmentProperty (ActualEquipmentID, EquipmentPropertyID, PropertyName, ValueUOM, DoubleValue,
    TextValue) VALUES
  (880, 1, 'Capacity', 'Cubic m', 1, NULL), (881, 1, 'Capacity', 'Cubic m', 10, NULL),
  (882, 1, 'Capacity', 'Cubic m', 10, NULL);
)sql";

}  // namespace

SettlingCentrifugeFixture::SettlingCentrifugeFixture() {
  runSql(equipmentPath(), kSettlingEquipmentSql);
  runSql(stepPath(kStepId), "INSERT INTO CellType VALUES (7, 1, 'cell1'), (7, 2, 'CELL2'), (7, 3, 'bead');");
  // The times are stored in minutes and must agree with the header's constants in seconds: 20 min
  // is kChargeTimeDefault (1200 s) and 1 min is kMinimumTime (60 s).
  runSql(projectPath(), defaultsSql({{144, 20.0, "min"}, {145, kChargePercentDefault, "percent"}, {112, 1.0, "min"}}));
  { FreshDefaults reload; }
  COperationDefaultsSet::Instance();
}

long SettlingCentrifugeFixture::addSettlingUnits(long operationID, long feed, long centrifuge) {
  const long group = addGroup(operationID, 200075);
  if (feed != 0) addId(group, 100019, feed);
  if (centrifuge != 0) addId(group, 100083, centrifuge);
  return group;
}

long SettlingCentrifugeFixture::addSettlingCharge(long operationID, double amount, const std::string& unit,
                                                  double minutes, double kgPerHour) {
  const long group = addGroup(operationID, 200004);
  // The amount is written even when it is 0; for the time and the flow below, 0 or less means no
  // field.
  addValue(group, 100004, amount, unit);
  if (minutes > 0.0) addValue(group, 100068, minutes, "min");
  if (kgPerHour > 0.0) addValue(group, 100018, kgPerHour, "kg/h");
  addText(group, 100033, "Feed");
  return group;
}

long SettlingCentrifugeFixture::addSettlingOutlet(long operationID, long groupIndex, long destination,
                                                  const std::string& label) {
  // Both outlets share one group type, so the index is what tells light from heavy.
  const long group = addGroup(operationID, 200009, groupIndex);
  if (destination != 0) addId(group, 100069, destination);
  addText(group, 100033, label);
  return group;
}

}  // namespace bw::test
