/*
 * Extends the base fixture's databases with membrane equipment, cell types and operation defaults,
 * and offers helpers that write an operation's main and outlet groups. The constructor inserts all
 * its rows before it reloads the defaults set. The group helpers return the new group's id, so a
 * test can attach further rows to it.
 */
#include "support/MembraneFixture.h"

#include "database/OperationDefaultsSet.h"
#include "support/HeatTestMedia.h"

namespace bw::test {

namespace {

// Only class 36 is added here; class 1 of the three vessels has to be in the equipment database
// already.
const char* const kMembraneEquipmentSql = R"sql(
INSERT INTO EquipmentClass (EquipmentClassID, ClassName, EquipmentType) VALUES (36, 'Filter - Membrane', 'Batch');
INSERT INTO ActualEquipment (ActualEquipmentID, EquipmentClassID, PlantID, VNTag, Pool) VALUES
  (870, 36, 1, 'UF-870', 0), (871, 1, 1, 'V-871', 0), (872, 1, 1, 'V-872', 0), (873, 1, 1, 'V-873', 0);
INSERT INTO ActualEquipmentProperty (ActualEquipmentID, EquipmentPropertyID, PropertyName, ValueUOM, DoubleValue,
    TextValue) VALUES
  (870, 1, 'Membrane Area', 'Square m', 2, NULL), (870, 2, 'Capacity', 'Cubic m', 1, NULL),
  (871, 1, 'Capacity', 'Cubic m', 10, NULL), (872, 1, 'Capacity', 'Cubic m', 10, NULL),
  (873, 1, 'Capacity', 'Cubic m', 10, NULL);
)sql";

}  // namespace

MembraneFixture::MembraneFixture() {
  runSql(equipmentPath(), kMembraneEquipmentSql);
  runSql(stepPath(kStepId), "INSERT INTO CellType VALUES (7, 1, 'cell1'), (7, 2, 'cElL2'), (7, 3, 'bead');");
  // Fluxes are written in liter/sqm-h, so 40 here corresponds to kUltraFluxDefault, 40 * 1e-3 /
  // 3600 = 1.11e-5 m3/(m2 s).
  runSql(projectPath(), defaultsSql({{122, 40.0, "liter/sqm-h"},
                                     {123, 100.0, "liter/sqm-h"},
                                     {124, 60.0, "liter/sqm-h"},
                                     {128, kUltraAreaDefault, "Square m"},
                                     {129, kMicroAreaDefault, "Square m"},
                                     {130, kDiaAreaDefault, "Square m"},
                                     {271, kRecycleDefault, "percent"}}));
  { FreshDefaults reload; }
  COperationDefaultsSet::Instance();
}

// An id of 0 writes no row at all, which leaves the feed or the membrane unnamed rather than set
// to 0.
long MembraneFixture::addMembraneGroup(long operationID, long groupType, long feed, long membrane) {
  const long group = addGroup(operationID, groupType);
  if (feed != 0) addId(group, 100019, feed);
  if (membrane != 0) addId(group, 100094, membrane);
  return group;
}

long MembraneFixture::addMembraneOutlet(long operationID, long groupIndex, long destination,
                                        const std::string& label) {
  const long group = addGroup(operationID, 200009, groupIndex);
  addId(group, 100069, destination);
  addText(group, 100033, label);
  return group;
}

// A solute amount of 0 adds no second component. For example, 55.5 kmol solvent with 5.55 kmol
// solute makes 1.1 m3.
Contents membraneFeed(double solventKmol, double soluteKmol) {
  Contents feed = componentContents(kTestLiquidID, LIQUID1, solventKmol);
  if (soluteKmol > 0.0) feed += componentContents(kSiblingMediumID, LIQUID1, soluteKmol);
  return feed;
}

}  // namespace bw::test
