/*
 * Reads, writes and deletes the constants of pure components and fills the gaps with water's
 * values. A material may borrow its constants: its property 469 then names another material, so a
 * record carries two ids, masterRowID for the row with name and alias and MaterialID for the
 * constants. Reading resolves the two, writing sends each part back to its own id, and the set
 * keeps both while a record is copied out and in. Defaults and unit conversion run together in
 * applyDefaults, whose steps depend on their order.
 */
#include "properties/CVNPureCompPropertiesSet.h"

#include <cmath>
#include <utility>

#include "platform/dao/DaoException.h"
#include "platform/dao/FailureLog.h"
#include "properties/MaterialsConnection.h"

namespace bw {

namespace {

using V = PureCompValues;

// Property 469: the material whose rows hold this material's constants ([IntegerValue]).
constexpr long kConstantsMaterialProperty = 469;
// A row 469 holding this value names no other material, so the record keeps its own id.
constexpr long kNoId = -999999999;

// In the order the facade reads, writes and deletes the rows.
const std::vector<PropertyField<V>>& pureCompFields() {
  // The entry for 48 covers ten consecutive rows, NoAtom1 at 48 to NoAtom10 at 57, while the atom
  // numbers at 38 to 47 are listed singly as shorts. Property 469 is absent on purpose of the code
  // below: reading and deleting treat it separately, and writing the slots leaves it alone.
  static const std::vector<PropertyField<V>> fields =
      PropertyFieldTable<V>()
          .number(1, &V::MolecularWeight)
          .numberWithUnit(31, &V::TCrit, &V::TCritUOM)
          .numberWithUnit(32, &V::PCrit, &V::PCritUOM)
          .numberWithUnit(33, &V::VCrit, &V::VCritUOM)
          .number(34, &V::ZCrit)
          .numberWithUnit(36, &V::TFreeze, &V::TFreezeUOM)
          .numberWithUnit(35, &V::TBoil, &V::TBoilUOM)
          .numberWithUnit(58, &V::DHForm, &V::DHFormUOM)
          .numberWithUnit(59, &V::DGForm, &V::DGFormUOM)
          .number(372, &V::AcentricFact)
          .numberWithUnit(373, &V::Property373, &V::Property373UOM)
          .numberWithUnit(374, &V::Property374, &V::Property374UOM)
          .numberWithUnit(375, &V::DipoleMoment, &V::DipoleMomentUOM)
          .number(376, &V::SG)
          .number(377, &V::API)
          .numberWithUnit(378, &V::Property378, &V::Property378UOM)
          .numberWithUnit(379, &V::Property379, &V::Property379UOM)
          .numberWithUnit(60, &V::Property60, &V::Property60UOM)
          .numberWithUnit(62, &V::Property62, &V::Property62UOM)
          .numberWithUnit(61, &V::HCom, &V::HComUOM)
          .number(380, &V::Property380)
          .numberWithUnit(381, &V::Property381, &V::Property381UOM)
          .number(382, &V::Property382)
          .number(383, &V::Property383)
          .numberWithUnit(384, &V::Property384, &V::Property384UOM)
          .numberWithUnit(385, &V::VLStd, &V::VLStdUOM)
          .number(64, &V::RKTZRA)
          .number(386, &V::Property386)
          .numberWithUnit(387, &V::Property387, &V::Property387UOM)
          .numberWithUnit(388, &V::Property388, &V::Property388UOM)
          .number(389, &V::Property389)
          .number(390, &V::Property390)
          .numberWithUnit(391, &V::VLAtTB, &V::VLAtTBUOM)
          .numberWithUnit(63, &V::DHVLAtTB, &V::DHVLAtTBUOM)
          .numbers(48, {&V::NoAtom1, &V::NoAtom2, &V::NoAtom3, &V::NoAtom4, &V::NoAtom5, &V::NoAtom6, &V::NoAtom7,
                        &V::NoAtom8, &V::NoAtom9, &V::NoAtom10})
          .numberWithUnit(392, &V::Property392, &V::Property392UOM)
          .number(393, &V::Property393)
          .number(394, &V::Property394)
          .number(395, &V::Property395)
          .numberWithUnit(396, &V::DHFormSolid, &V::DHFormSolidUOM)
          .numberWithUnit(397, &V::DGFormSolid, &V::DGFormSolidUOM)
          .numberWithUnit(398, &V::Property398, &V::Property398UOM)
          .numberWithUnit(65, &V::BOD, &V::BODUOM)
          .numberWithUnit(70, &V::BTUContent, &V::BTUContentUOM)
          .numberWithUnit(66, &V::COD, &V::CODUOM)
          .numberWithUnit(69, &V::Nitrogen, &V::NitrogenUOM)
          .numberWithUnit(67, &V::ThOD, &V::ThODUOM)
          .numberWithUnit(68, &V::TOC, &V::TOCUOM)
          .shortNumber(38, &V::AtomNo1)
          .shortNumber(39, &V::AtomNo2)
          .shortNumber(40, &V::AtomNo3)
          .shortNumber(41, &V::AtomNo4)
          .shortNumber(42, &V::AtomNo5)
          .shortNumber(43, &V::AtomNo6)
          .shortNumber(44, &V::AtomNo7)
          .shortNumber(45, &V::AtomNo8)
          .shortNumber(46, &V::AtomNo9)
          .shortNumber(47, &V::AtomNo10)
          .text(30, &V::Phase)
          .fields();
  return fields;
}

// Water's constants, the defaults of a material that lacks them.
constexpr double kWaterMolecularWeight = 18.02;   // kg/kmol
constexpr double kWaterTCrit = 647.1;             // K
constexpr double kWaterPCrit = 22060000.0;        // Pa
constexpr double kWaterVCrit = 0.05595;           // m3/kmol, at the water molecular weight
constexpr double kWaterZCrit = 0.229;
constexpr double kWaterRKTZRA = 0.2432;
constexpr double kWaterTBoil = 373.15;            // K
constexpr double kWaterTolerance = 0.001;         // relative

double convert(const std::string& unit, double value) { return convertUserToInternalUnits(unit, value, 1.0, 1.0); }

// The difference is relative to water's value, which must be positive. For a critical temperature
// of 647.5 it is 0.4 / 647.1, about 0.0006, and passes; 648 gives about 0.0014 and does not.
bool nearWater(double value, double water) { return std::fabs(value - water) / water < kWaterTolerance; }

// Value and unit are replaced together, even if a unit was stored without a value: a missing TBoil
// with the unit "F" becomes 373.15 "K", not 373.15 "F". A given value keeps its unit text.
void defaultWithUnit(double& value, std::string& unit, double defaultValue, const char* defaultUnit) {
  if (value != kPropertyNotGiven) return;
  value = defaultValue;
  unit = defaultUnit;
}

}  // namespace

bool CVNPureCompSubClass::readFromDatabase(long materialID, const std::string& path, const std::string& bank) {
  // The identity has to be read first, since it may change the MaterialID whose property rows are
  // read next. If it fails, those rows are not read.
  return readIdentityFromDatabase(materialID, path, bank) &&
         readPropertySlots(propertySlots<V>(*this, pureCompFields()), MaterialID, path, bank);
}

bool CVNPureCompSubClass::readIdentityFromDatabase(long materialID, const std::string& path, const std::string& bank) {
  const unsigned long mark = dao::FailureLog::count();
  MaterialID = materialID;
  // Keeps the id that was asked for, as MaterialID may change below. With a row 469 naming 7,
  // material 12 ends with masterRowID 12 and MaterialID 7: name and alias from 12, constants from
  // 7.
  masterRowID = materialID;
  databasePath = path;
  databank = bank;
  CMaterialCommonSet* common = CMaterialCommonSet::Instance();
  if (common->OpenSet(materialID, path, bank) && !common->IsEOF()) {
    MaterialName = common->getMaterialName();
    Alias = common->getAlias();
  }
  common->CloseSet();
  // The lookup uses the id, path and databank stored above and leaves the shared property set on
  // the row it finds, where the target is then read. Only one step is followed; a row 469 of the
  // target is not looked up.
  if (findPropertyRow(kConstantsMaterialProperty)) {
    const long target = CMaterialPropertySet::Instance()->getIntegerValue();
    if (target != kNoId) MaterialID = target;
  }
  return dao::FailureLog::count() == mark;
}

void CVNPureCompSubClass::writeToDatabase(const std::string& editMode) {
  (void)editMode;  // a missing master row is added, an existing one edited, in every mode
  // A record that was never read has masterRowID 0 and uses MaterialID for both parts.
  const long masterID = masterRowID != 0 ? masterRowID : MaterialID;
  writeMaterials(materialsWritePath(), [&] {
    CMaterialCommonSet* common = CMaterialCommonSet::Instance();
    if (!common->OpenSet(masterID, "", ""))
      throw dao::DaoException("Cannot open the master rows of '" + materialsWritePath() + "'");
    // Name and alias go to the row they were read from; its key is never rewritten.
    if (common->IsEOF()) {
      common->AddNew();
      common->SetFieldNull(nullptr, true);  // only what is written below is given
      common->setMaterialID(masterID);
    } else {
      common->Edit();
    }
    common->setMaterialName(MaterialName);
    common->setAlias(Alias);
    common->Update();
    // The constants go to MaterialID, which differs from masterID when they are borrowed.
    writePropertySlots(propertySlots<V>(*this, pureCompFields()), MaterialID);
  });
  CMaterialCommonSet::Instance()->CloseSet();
  CMaterialPropertySet::Instance()->CloseSet();
}

void CVNPureCompSubClass::deleteFromDatabase(long materialID) {
  MaterialID = materialID;
  writeMaterials(materialsWritePath(), [&] {
    CMaterialPropertySet* set = CMaterialPropertySet::Instance();
    // The row 469 goes with the constants it points at, in the same transaction.
    if (findMaterialPropertyRow(materialID, kConstantsMaterialProperty, "", "")) {
      // The target must be read before the row is deleted, as it comes from the set's current row.
      const long target = set->getIntegerValue();
      if (target != kNoId) MaterialID = target;
      set->Delete();
    }
    // Uses the member, not the parameter: after a redirect from 12 to 7 these are the rows of 7.
    deletePropertyRows(propertyNumbers(pureCompFields()), MaterialID);
  });
}

void CVNPureCompSubClass::applyDefaults() {
  // Comes first because the default of VCrit below is scaled by the molecular weight.
  if (MolecularWeight == kPropertyNotGiven) MolecularWeight = kWaterMolecularWeight;
  if (MaterialName.empty()) MaterialName = "WATER";
  if (Alias.empty()) Alias = "WATER";
  defaultWithUnit(TBoil, TBoilUOM, kWaterTBoil, "K");
  TBoil = convert(TBoilUOM, TBoil);
  defaultWithUnit(TCrit, TCritUOM, kWaterTCrit, "K");
  TCrit = convert(TCritUOM, TCrit);
  defaultWithUnit(PCrit, PCritUOM, kWaterPCrit, "Pa");
  PCrit = convert(PCritUOM, PCrit);
  // Water's volume is scaled by molecular weight: a material of 36.04 kg/kmol gets 36.04 * 0.05595
  // / 18.02 = 0.1119.
  defaultWithUnit(VCrit, VCritUOM, MolecularWeight * kWaterVCrit / kWaterMolecularWeight, "Cubic m/kmole");
  VCrit = convert(VCritUOM, VCrit);
  // The Rackett parameter defaults before ZCrit does, so it never takes ZCrit's default.
  if (RKTZRA == kPropertyNotGiven) RKTZRA = ZCrit != kPropertyNotGiven ? ZCrit : kWaterRKTZRA;
  if (ZCrit == kPropertyNotGiven) ZCrit = kWaterZCrit;
  // BOD, COD, ThOD, TOC and Nitrogen only get a default; a given value stays in its own unit.
  defaultWithUnit(BOD, BODUOM, 0.0, "kg/kg");
  defaultWithUnit(COD, CODUOM, 0.0, "kg/kg");
  defaultWithUnit(ThOD, ThODUOM, 0.0, "kg/kg");
  defaultWithUnit(TOC, TOCUOM, 0.0, "kg/kg");
  defaultWithUnit(BTUContent, BTUContentUOM, 0.0, "J/kmole");
  BTUContent = convert(BTUContentUOM, BTUContent);
  defaultWithUnit(Nitrogen, NitrogenUOM, 0.0, "kg/kg");
  if (Phase.empty()) Phase = "Liquid1";
  // These nine values get no default, only the conversion. The pointers let the loop write back
  // into the record.
  const std::pair<double*, std::string*> converted[] = {
      {&TFreeze, &TFreezeUOM}, {&DHForm, &DHFormUOM},       {&DGForm, &DGFormUOM},
      {&HCom, &HComUOM},       {&VLStd, &VLStdUOM},         {&VLAtTB, &VLAtTBUOM},
      {&DHVLAtTB, &DHVLAtTBUOM}, {&DHFormSolid, &DHFormSolidUOM}, {&DGFormSolid, &DGFormSolidUOM}};
  for (const auto& [value, unit] : converted)
    *value = convert(*unit, *value);
  // Has to come last, as water's constants are in K and Pa and the Rackett default must be set. A
  // record lacking all three values and ZCrit counts as water; with ZCrit 0.27 given, RKTZRA
  // becomes 0.27, about 11 percent off, and it does not.
  isWater = nearWater(TCrit, kWaterTCrit) && nearWater(PCrit, kWaterPCrit) && nearWater(RKTZRA, kWaterRKTZRA);
}

bool CVNPureCompSubClass::findPropertyRow(long propertyID) {
  return findMaterialPropertyRow(MaterialID, propertyID, databasePath, databank);
}

void CVNPureCompPropertiesSet::ConvertUserToInternalUnits() {
  convertRecords([](CVNPureCompSubClass& record) { record.applyDefaults(); });
}

// The caller has to pass a matching pair, such as AtomNo1 with 38, since the number alone decides
// which row is deleted. With setNull false or a null member nothing happens.
void CVNPureCompPropertiesSet::SetFieldNull(short* member, int propertyID, bool setNull) {
  if (!setNull || !member) return;
  *member = kShortNotGiven;
  deleteMaterialPropertyRow(MaterialID, propertyID);
}

void CVNPureCompPropertiesSet::copyExtrasFrom(const CVNPureCompSubClass& record) {
  spareValue = record.spareValue;
  isWater = record.isWater;
  masterRowID_ = record.masterRowID != 0 ? record.masterRowID : record.MaterialID;
  // Remembers which id the master row belongs to, so that a later change of MaterialID can be
  // noticed.
  shownMaterialID_ = record.MaterialID;
}

void CVNPureCompPropertiesSet::copyExtrasTo(CVNPureCompSubClass& record) const {
  record.spareValue = spareValue;
  record.isWater = isWater;
  // The master row is kept only while MaterialID is unchanged. With 7 shown for master row 12, the
  // record gets 12 back; if the caller has set MaterialID to 20, it gets 20, and the name is not
  // written to row 12.
  record.masterRowID = MaterialID == shownMaterialID_ && masterRowID_ != 0 ? masterRowID_ : MaterialID;
}

}  // namespace bw
