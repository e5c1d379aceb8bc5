/*
 * Prepares a step for cake filtration. The constructor writes equipment, cell types and operation
 * defaults into the databases, and the add methods write an operation's parameter groups, which
 * must be there before `make` reads them. The slurry itself is built in memory, from masses.
 */
#include "support/CakeFilterFixture.h"

#include "database/OperationDefaultsSet.h"
#include "support/HeatTestMedia.h"

namespace bw::test {

namespace {

const char* const kEquipmentSql = R"sql(
INSERT INTO EquipmentClass (EquipmentClassID, ClassName, EquipmentType) VALUES
  (41, 'Filter - Nutsche', 'Batch'), (42, 'Centrifuge - Basket', 'Batch');
INSERT INTO ActualEquipment (ActualEquipmentID, EquipmentClassID, PlantID, VNTag, Pool) VALUES
  (861, 41, 1, 'F-861', 0), (862, 42, 1, 'CF-862', 0), (863, 1, 1, 'V-863', 0);
INSERT INTO ActualEquipmentProperty (ActualEquipmentID, EquipmentPropertyID, PropertyName, ValueUOM, DoubleValue,
    TextValue) VALUES
  (861, 1, 'Surface Area', 'Square m', 1, NULL), (861, 2, 'Capacity', 'Cubic m', 5, NULL),
  (862, 1, 'Capacity', 'Cubic m', 5, NULL), (863, 1, 'Capacity', 'Cubic m', 10, NULL);
)sql";

// The leading 7 is the step, whose file the constructor opens. 'cElL2' equals "cell2" only where
// case is ignored.
const char* const kCellTypeSql = "INSERT INTO CellType VALUES (7, 1, 'cell1'), (7, 2, 'cElL2'), (7, 3, 'bead');";

}  // namespace

CakeFilterFixture::CakeFilterFixture() {
  runSql(equipmentPath(), kEquipmentSql);
  runSql(stepPath(kStepId), kCellTypeSql);
  // The constants are in internal units and the rows in the units beside them: 1800 s is written
  // as 30 min and 0.001 m3/s as 3.6 m3/h.
  runSql(projectPath(), defaultsSql({{11, kInPlaceTimeDefault / 60.0, "min"},
                                     {12, kMoistureDefault, "percent"},
                                     {13, kVolumeFlowDefault * 3600.0, "Cubic m/h"},
                                     {52, 100.0, "percent"},
                                     {131, kFiltrationTimeDefault / 60.0, "min"},
                                     {132, kAreaDefault, "Square m"},
                                     {133, kCakeResistanceDefault, "m/kg"},
                                     {134, kMediumResistanceDefault, "1/m"},
                                     {150, kPressureDropDefault, "Pa"}}));
  { FreshDefaults reload; }
  // The base constructor loaded the defaults before the rows above existed, so they are loaded
  // again here.
  COperationDefaultsSet::Instance();
}

// Each subgroup is one measurement: it repeats the unit, and field 100168 tells which quantity
// 100167 holds. Subgroup 1 is the density, subgroup 2 the viscosity (1 cp is 1 mPa s).
void CakeFilterFixture::addMeasuredFilter(long operationID, long unitID) {
  const long group = addGroup(operationID, 200081);
  addId(group, 100094, unitID, 1);
  addId(group, 100168, 1, 1);
  addValue(group, 100167, kCakeDensity, "kg/Cubic m", 1);
  addId(group, 100094, unitID, 2);
  addId(group, 100168, 2, 2);
  addValue(group, 100167, 1.0, "cp", 2);
}

// A zero id writes no row, so the operation meets an absent field and not one holding 0.
long CakeFilterFixture::addFilterGroup(long operationID, long source, long filter) {
  const long group = addGroup(operationID, 200013);
  if (source != 0) addId(group, 100019, source);
  if (filter != 0) addId(group, 100016, filter);
  return group;
}

long CakeFilterFixture::addSlurryGroup(long operationID, double amount, const std::string& unit) {
  const long group = addGroup(operationID, 200004, 300003);
  addValue(group, 100004, amount, unit);
  addText(group, 100033, "Slurry");
  return group;
}

long CakeFilterFixture::addOutletGroup(long operationID, long destination) {
  const long group = addGroup(operationID, 200009);
  addId(group, 100069, destination);
  addText(group, 100033, "Filtrate");
  return group;
}

// Dividing by the molecular weight gives kmol: 18.015 kg is 1 kmol. The solid is added even at 0
// kg, while a liquid of 0 or less is left out.
Contents cakeSlurry(double solidKg, double liquidKg) {
  Contents slurry = componentContents(kTestLiquidID, SOLID, solidKg / kSiblingMolecularWeight);
  if (liquidKg > 0.0) slurry += componentContents(kTestLiquidID, LIQUID1, liquidKg / kSiblingMolecularWeight);
  return slurry;
}

}  // namespace bw::test
