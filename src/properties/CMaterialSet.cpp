/*
 * Loads, saves, deletes and converts material records, each made up of one master row and sixteen
 * property rows. A single field table ties the property numbers to the record's members, and
 * reading, writing and deleting all take it, so the three cover the same rows. The record methods
 * do the database work through the shared CMaterialCommonSet and CMaterialPropertySet instances,
 * so what is needed from a row has to be copied out before the set is opened again. CMaterialSet
 * runs the record methods over its list of records and keeps a current position in it.
 */
#include "properties/CMaterialSet.h"

#include "platform/dao/DaoException.h"
#include "platform/dao/FailureLog.h"
#include "properties/MaterialsConnection.h"

namespace bw {

namespace {

using V = MaterialValues;

// The property rows, in the order the facade reads, writes and deletes them.
const std::vector<PropertyField<V>>& materialFields() {
  // Built once, on the first call, and shared by reference from then on. The number, not the
  // position, says which row a member belongs to: Regulatory10 is property 13 although it stands
  // before 9 to 12. An entry with a unit is one row that fills two members, as 22 does for
  // Property22 and Property22UOM.
  static const std::vector<PropertyField<V>> fields =
      PropertyFieldTable<V>()
          .text(30, &V::Property30)
          .numberWithUnit(467, &V::Property467, &V::Property467UOM, Conversion::None, PropertyKind::NumberAndUnit)
          .number(466, &V::Property466)
          .text(4, &V::Regulatory1)
          .text(5, &V::Regulatory2)
          .text(6, &V::Regulatory3)
          .text(7, &V::Regulatory4)
          .text(8, &V::Regulatory5)
          .text(3, &V::Property3)
          .wholeWithUnit(22, &V::Property22, &V::Property22UOM)
          .numberWithUnit(468, &V::Property468, &V::Property468UOM, Conversion::None, PropertyKind::NumberAndUnit)
          .text(13, &V::Regulatory10)
          .text(9, &V::Regulatory6)
          .text(10, &V::Regulatory7)
          .text(11, &V::Regulatory8)
          .text(12, &V::Regulatory9)
          .fields();
  return fields;
}

// The class texts of the kinds 1 to 5 ([MaterialTypeID]).
constexpr const char* kClassTexts[] = {"PureComp", "Mixture", "Cell", "Utility", "Pseudocomponent"};

// The class text of a kind; "" for another.
std::string classOfKind(long kind) { return kind >= 1 && kind <= 5 ? kClassTexts[kind - 1] : ""; }

// The inverse of classOfKind: "Cell" stands at index 2 and gives 3. The comparison is exact, so
// "cell" or an empty text gives 0, which the writer takes as no known kind.
long kindOfClass(const std::string& classText) {
  for (long kind = 1; kind <= 5; ++kind)
    if (classText == kClassTexts[kind - 1]) return kind;
  return 0;
}

// The column of a search comes from this fixed list, while the value travels separately in the
// criterion. A new enumerator needs its own case, or the search would run on the material name.
const char* columnName(MaterialColumn column) {
  switch (column) {
    case MaterialColumn::Alias: return "[Alias]";
    case MaterialColumn::AvailablePressure: return "[AvailablePressure]";
    case MaterialColumn::AvailablePressureUOM: return "[AvailablePressureUOM]";
    case MaterialColumn::AvailableTemperature: return "[AvailableTemperature]";
    case MaterialColumn::AvailableTemperatureUOM: return "[AvailableTemperatureUOM]";
    case MaterialColumn::CASCode: return "[CASCode]";
    case MaterialColumn::Class: return "[Class]";
    case MaterialColumn::Comments: return "[Comments]";
    case MaterialColumn::CompanyCode: return "[CompanyCode]";
    case MaterialColumn::Cost: return "[Cost]";
    case MaterialColumn::CostUOM: return "[CostUOM]";
    case MaterialColumn::DataSource: return "[DataSource]";
    case MaterialColumn::Description: return "[Description]";
    case MaterialColumn::MaterialID: return "[MaterialID]";
    case MaterialColumn::MaterialName: return "[MaterialName]";
    case MaterialColumn::MaterialTypeID: return "[MaterialTypeID]";
    case MaterialColumn::MSDSCode: return "[MSDSCode]";
    case MaterialColumn::PurchasingCode: return "[PurchasingCode]";
    case MaterialColumn::SafetyNote: return "[SafetyNote]";
    case MaterialColumn::SAPCode: return "[SAPCode]";
    case MaterialColumn::WhoEntered: return "[WhoEntered]";
  }
  // Reached only by a value outside the enumeration, as every enumerator returns above. The
  // fallback is the column a MaterialCriterion has by default.
  return "[MaterialName]";
}

}  // namespace

bool CMaterialSetSubClass::readFromDatabase(long materialID, const std::string& dbPath) {
  // Failures logged before this read must not count against the record, so only a rise above this
  // mark makes it fail.
  const unsigned long mark = dao::FailureLog::count();
  // Set before the lookup, so a material without a master row still carries the id it was asked
  // for; its other master columns then stay as they were.
  MaterialID = materialID;
  // The master row and the property rows come from the project's materials database,
  // whichever database listed the material.
  CMaterialCommonSet* common = CMaterialCommonSet::Instance();
  if (common->OpenSet(materialID, "", "") && !common->IsEOF()) {
    Alias = common->getAlias();
    AvailablePressure = common->getAvailablePressure();
    AvailableTemperature = common->getAvailableTemperature();
    Class = common->getClass();
    Cost = common->getCost();
    CostUOM = common->getCostUOM();
    DataSource = common->getDataSource();
    Description = common->getDescription();
    MaterialID = common->getMaterialID();
    MaterialName = common->getMaterialName();
    AvailablePressureUOM = common->getAvailablePressureUOM();
    SafetyNote = common->getSafetyNote();
    AvailableTemperatureUOM = common->getAvailableTemperatureUOM();
    WhoEntered = common->getWhoEntered();
    CASCode = common->getCASCode();
    Comments = common->getComments();
    CompanyCode = common->getCompanyCode();
    MSDSCode = common->getMSDSCode();
    PurchasingCode = common->getPurchasingCode();
    SAPCode = common->getSAPCode();
    const long kind = common->getMaterialTypeID();
    // A kind outside 1 to 5 gives an empty text, and MaterialClass keeps what it held.
    if (const std::string text = classOfKind(kind); !text.empty()) MaterialClass = text;
  }
  CMaterialPropertySet* properties = CMaterialPropertySet::Instance();
  properties->OpenSet(materialID, -1, dbPath, "");
  // The count is compared first, so once a failure has been logged above, no property row is read.
  // A master row that is merely absent logs nothing here and does not stop the read.
  bool read = dao::FailureLog::count() == mark &&
              readPropertySlots(propertySlots<V>(*this, materialFields()), MaterialID, "", "");
  properties->CloseSet();
  common->CloseSet();
  return read;
}

// Only the exact texts "AddNew" and "Edit" touch the master row; with another mode the property
// rows are written alone.
void CMaterialSetSubClass::writeToDatabase(const std::string& editMode) {
  const bool adding = editMode == "AddNew";
  const bool editing = editMode == "Edit";
  writeMaterials(materialsWritePath(), [&] {
    CMaterialCommonSet* common = CMaterialCommonSet::Instance();
    // Throwing leaves the lambda at once, so no property row is written for a master row that
    // could not be reached.
    if (!common->OpenSet(MaterialID, "", ""))
      throw dao::DaoException("Cannot open the master rows of '" + materialsWritePath() + "'");
    // An edit of a material without a master row adds it; with neither mode the master row
    // is left alone.
    const bool added = adding || (editing && common->IsEOF());
    if (added)
      common->AddNew();
    else if (editing)
      common->Edit();
    if (adding || editing) {
      // Class is a text column of its own. MaterialClass is not written with these columns but as
      // its kind number below: "Mixture" becomes 2.
      common->setAlias(Alias);
      common->setAvailablePressure(AvailablePressure);
      common->setAvailableTemperature(AvailableTemperature);
      common->setClass(Class);
      common->setCost(Cost);
      common->setCostUOM(CostUOM);
      common->setDataSource(DataSource);
      common->setDescription(Description);
      common->setMaterialID(MaterialID);
      common->setMaterialName(MaterialName);
      common->setAvailablePressureUOM(AvailablePressureUOM);
      common->setSafetyNote(SafetyNote);
      common->setAvailableTemperatureUOM(AvailableTemperatureUOM);
      common->setWhoEntered(WhoEntered);
      common->setCASCode(CASCode);
      common->setComments(Comments);
      common->setCompanyCode(CompanyCode);
      common->setMSDSCode(MSDSCode);
      common->setPurchasingCode(PurchasingCode);
      common->setSAPCode(SAPCode);
      // Every kind is written, so that a new row never lacks it; another class text leaves it
      // as it was (null in a new row, as the column no part of the engine writes).
      const long kind = kindOfClass(MaterialClass);
      if (kind != 0) common->setMaterialTypeID(kind);
      if (added) {
        if (kind == 0) common->setMaterialTypeID(-999999999);
        common->setRuntimeParamLookup("");
      }
      common->Update();
    }
    // Runs in every mode, after the master row is saved, and takes the same table as the read.
    writePropertySlots(propertySlots<V>(*this, materialFields()), MaterialID);
  });
  CMaterialCommonSet::Instance()->CloseSet();
  CMaterialPropertySet::Instance()->CloseSet();
}

// Removes the property rows named in the table and leaves the master row in place, so the material
// itself remains. The record takes over the id it was given.
void CMaterialSetSubClass::deleteFromDatabase(long materialID) {
  MaterialID = materialID;
  writeMaterials(materialsWritePath(), [&] { deletePropertyRows(propertyNumbers(materialFields()), materialID); });
}

CMaterialSetSubClass CMaterialSetSubClass::findInDatabase(const MaterialCriterion& criterion) {
  CMaterialSetSubClass record;
  CMaterialCommonSet* common = CMaterialCommonSet::Instance();
  if (common->OpenSet(-1, "", "") &&
      common->FindFirst(dao::Criterion{columnName(criterion.column), dao::Compare::Equal, criterion.value})) {
    // The id is copied out before the full read, because that read opens the shared master set
    // anew for this one material and closes it when done. For the same reason only the other
    // branch has to close the set.
    record.MaterialID = common->getMaterialID();
    record.readFromDatabase(record.MaterialID, "");
  } else {
    common->CloseSet();
  }
  return record;
}

// Property467 also has a unit but is not converted here or with the conditions, so its value stays
// in the unit it was read with.
void CMaterialSetSubClass::convertToInternalUnits(double molecularWeight, double molarDensity) {
  Cost = convertUserToInternalUnits(CostUOM, Cost, molecularWeight, molarDensity);
  Property468 = convertUserToInternalUnits(Property468UOM, Property468, molecularWeight, molarDensity);
}

void CMaterialSetSubClass::convertConditionsToInternalUnits() {
  // Temperature and pressure units depend on neither molecular weight nor density, so 1.0 fills
  // both places.
  AvailableTemperature = convertUserToInternalUnits(AvailableTemperatureUOM, AvailableTemperature, 1.0, 1.0);
  AvailablePressure = convertUserToInternalUnits(AvailablePressureUOM, AvailablePressure, 1.0, 1.0);
}

bool CMaterialSet::readMaterialClass(long materialID, std::string& materialClass) {
  CMaterialCommonSet* common = CMaterialCommonSet::Instance();
  const bool found = common->OpenSet(materialID, "", "") && !common->IsEOF();
  // The caller's text changes only when the row exists. A found row of another kind sets it to "",
  // so the return value is what tells the two cases apart.
  if (found) materialClass = classOfKind(common->getMaterialTypeID());
  common->CloseSet();
  return found;
}

bool CMaterialSet::OpenSet(long materialID, const std::string& dbPath) {
  return load(materialID, dbPath, "",
              [&](CMaterialSetSubClass& record, long id) { return record.readFromDatabase(id, dbPath); });
}

bool CMaterialSet::FindFirst(const MaterialCriterion& criterion) {
  // The search goes to the database, not to the loaded records, and only the id of the result is
  // used. Id 0 marks no match, so it cannot serve as the id of a material here.
  const CMaterialSetSubClass found = CMaterialSetSubClass().findInDatabase(criterion);
  if (found.MaterialID == 0) return false;
  // The loop runs on after a match, so if one id were loaded twice, the later record would end up
  // current. Without a match the current record stays.
  for (int i = 0; i < records.getCount(); ++i) {
    if (records[i].MaterialID != found.MaterialID) continue;
    currentIndex = i;
    setCurrent();
  }
  return true;
}

// The two overloads convert different values and neither calls the other: a caller that needs
// conditions and cost in internal units has to call both.
void CMaterialSet::ConvertUserToInternalUnits() {
  convertRecords([](CMaterialSetSubClass& record) { record.convertConditionsToInternalUnits(); });
}

void CMaterialSet::ConvertUserToInternalUnits(double molecularWeight, double molarDensity) {
  convertRecords([&](CMaterialSetSubClass& record) { record.convertToInternalUnits(molecularWeight, molarDensity); });
}

}  // namespace bw
