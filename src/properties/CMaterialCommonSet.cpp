/*
 * Opens the current databank's query for a material id and binds its columns to the members.
 * OpenSet takes one of two roads: a requery while the set is open on the same file, or a new
 * connection and a fresh open. GetDefaultSQL and DoFieldExchange supply the query name and the
 * bindings for this. Static initialization also installs the singleton as the provider for code
 * that knows only ICMaterialCommonSet.
 */
#include "properties/CMaterialCommonSet.h"

namespace bw {

namespace {

// The constant exists for the side effect of its initializer. The provider asks for the singleton
// at each call, so it holds no pointer that Destroy would leave dangling.
const bool providerInstalled = [] {
  setMaterialCommonSetProvider([]() -> ICMaterialCommonSet* { return CMaterialCommonSet::Instance(); });
  return true;
}();

}  // namespace

CMaterialCommonSet* CMaterialCommonSet::Instance(dao::Database*, long, const std::string&, const std::string&) {
  return MaterialSingleton<CMaterialCommonSet>::instance();
}

void CMaterialCommonSet::Destroy() { MaterialSingleton<CMaterialCommonSet>::destroy(); }

CMaterialCommonSet::CMaterialCommonSet() = default;

bool CMaterialCommonSet::singletonExists() const { return MaterialSingleton<CMaterialCommonSet>::exists(); }

std::string CMaterialCommonSet::GetDefaultSQL() const {
  switch (databank()) {
    case MaterialDatabank::Own:
      return "[QryMaterialCommonSet]";
    case MaterialDatabank::PureComponents:
      return "[qryMaterialCommonPureComponent]";
    case MaterialDatabank::Inorganics:
      return "[qryMaterialCommonInorganic]";
    case MaterialDatabank::Solids:
      return "[qryMaterialCommonSolid]";
    case MaterialDatabank::Unknown:
      break;
  }
  return {};
}

void CMaterialCommonSet::DoFieldExchange(dao::FieldExchange& fx) {
  DFX_Text(fx, "[Alias]", m_Alias);
  DFX_Double(fx, "[AvailablePressure]", m_AvailablePressure);
  DFX_Text(fx, "[AvailablePressureUOM]", m_AvailablePressureUOM);
  DFX_Double(fx, "[AvailableTemperature]", m_AvailableTemperature);
  DFX_Text(fx, "[AvailableTemperatureUOM]", m_AvailableTemperatureUOM);
  DFX_Text(fx, "[CASCode]", m_CASCode);
  DFX_Text(fx, "[Class]", m_Class);
  DFX_Text(fx, "[Comments]", m_Comments);
  DFX_Text(fx, "[CompanyCode]", m_CompanyCode);
  DFX_Double(fx, "[Cost]", m_Cost);
  DFX_Text(fx, "[CostUOM]", m_CostUOM);
  DFX_Text(fx, "[DataSource]", m_DataSource);
  DFX_Text(fx, "[Description]", m_Description);
  DFX_Long(fx, "[MaterialID]", m_MaterialID);
  DFX_Text(fx, "[MaterialName]", m_MaterialName);
  DFX_Long(fx, "[MaterialTypeID]", m_MaterialTypeID);
  DFX_Text(fx, "[MSDSCode]", m_MSDSCode);
  DFX_Text(fx, "[PurchasingCode]", m_PurchasingCode);
  DFX_Text(fx, "[SafetyNote]", m_SafetyNote);
  DFX_Text(fx, "[SAPCode]", m_SAPCode);
  DFX_Text(fx, "[WhoEntered]", m_WhoEntered);
  DFX_Text(fx, "[RuntimeParamLookup]", m_RuntimeParamLookup);
  // The order matters here: entries after this switch are bound as query parameters, those before
  // it as result columns.
  fx.SetFieldType(dao::FieldExchange::param);
  DFX_Long(fx, "pMaterialID", m_pMaterialID);
}

bool CMaterialCommonSet::OpenSet(long materialID, const std::string& dbPath, const std::string& databank) {
  const std::string path = beginOpen(dbPath, databank);
  // Comparing paths keeps the set from requerying the old file when a caller names another
  // database.
  if (IsOpen() && path == getDatabasePath()) {
    m_pMaterialID = materialID;
    return guardDao([this] { Requery(); });
  }
  if (!connect(path)) return false;
  // The parameter must be in place before Open, which runs the query with it.
  m_pMaterialID = materialID;
  return guardDao([this] { Open(); });
}

}  // namespace bw
