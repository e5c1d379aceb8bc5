/*
 * Reads, deletes and inserts the composition and size class rows of one material. OpenSet stores
 * the material's number as the query parameter and takes a snapshot, whose columns DoFieldExchange
 * ties to the members. deleteRows reuses that parameter, whereas addRow writes the row members,
 * including a separate material number. Replacing a material's rows therefore means opening the
 * set, deleting, then filling the members before each addRow.
 */
#include "platform/material/MaterialMixtureSets.h"

#include "platform/dao/Database.h"

namespace bw {

// Ordering by rowid gives the rows back in a stable order, although the table has no sequence
// column.
std::string CMixtureSet::GetDefaultSQL() const {
  return "SELECT MaterialID, ComponentID, Phase, MassParts FROM MaterialComposition WHERE MaterialID = :pMaterialID "
         "ORDER BY rowid";
}

void CMixtureSet::DoFieldExchange(dao::FieldExchange& fx) {
  DFX_Long(fx, "[MaterialID]", m_MaterialID);
  DFX_Long(fx, "[ComponentID]", m_ComponentID);
  DFX_Text(fx, "[Phase]", m_Phase);
  DFX_Double(fx, "[MassParts]", m_MassParts);
  // Exchanges after this switch bind query parameters instead of result columns, so the parameter
  // must stay last and its name must match the one in the SQL.
  fx.SetFieldType(dao::FieldExchange::param);
  DFX_Long(fx, "pMaterialID", m_pMaterialID);
}

void CMixtureSet::OpenSet(long materialID) {
  // A set already open on another material is closed first, so that the query runs again with the
  // new parameter.
  Close();
  m_pMaterialID = materialID;
  Open(dao::OpenType::Snapshot);
}

void CMixtureSet::deleteRows() {
  GetDatabase()->Execute("DELETE FROM MaterialComposition WHERE MaterialID = ?", {dao::Value(m_pMaterialID)});
}

void CMixtureSet::addRow() {
  GetDatabase()->Execute("INSERT INTO MaterialComposition (MaterialID, ComponentID, Phase, MassParts) VALUES (?, ?, ?, ?)",
                         {dao::Value(m_MaterialID), dao::Value(m_ComponentID), dao::Value(m_Phase),
                          dao::Value(m_MassParts)});
}

std::string CSizeDistributionSet::GetDefaultSQL() const {
  return "SELECT MaterialID, Phase, LowerSize, UpperSize, Fraction, SizeUOM FROM MaterialSizeDistribution "
         "WHERE MaterialID = :pMaterialID ORDER BY rowid";
}

void CSizeDistributionSet::DoFieldExchange(dao::FieldExchange& fx) {
  DFX_Long(fx, "[MaterialID]", m_MaterialID);
  DFX_Text(fx, "[Phase]", m_Phase);
  DFX_Double(fx, "[LowerSize]", m_LowerSize);
  DFX_Double(fx, "[UpperSize]", m_UpperSize);
  DFX_Double(fx, "[Fraction]", m_Fraction);
  DFX_Text(fx, "[SizeUOM]", m_SizeUOM);
  fx.SetFieldType(dao::FieldExchange::param);
  DFX_Long(fx, "pMaterialID", m_pMaterialID);
}

void CSizeDistributionSet::OpenSet(long materialID) {
  Close();
  m_pMaterialID = materialID;
  Open(dao::OpenType::Snapshot);
}

void CSizeDistributionSet::deleteRows() {
  GetDatabase()->Execute("DELETE FROM MaterialSizeDistribution WHERE MaterialID = ?", {dao::Value(m_pMaterialID)});
}

void CSizeDistributionSet::addRow() {
  GetDatabase()->Execute(
      "INSERT INTO MaterialSizeDistribution (MaterialID, Phase, LowerSize, UpperSize, Fraction, SizeUOM) "
      "VALUES (?, ?, ?, ?, ?, ?)",
      {dao::Value(m_MaterialID), dao::Value(m_Phase), dao::Value(m_LowerSize), dao::Value(m_UpperSize),
       dao::Value(m_Fraction), dao::Value(m_SizeUOM)});
}

}  // namespace bw
