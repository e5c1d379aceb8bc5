/*
 * Reads one material at a time through DAO recordsets into plain rows and hands them to
 * buildPureComponentData. Both load and masterType go through openMaster, which connects if needed
 * and places the master set on the material's row; load then reads properties and, for type 2,
 * composition and sizes. The recordsets use the connection, so they are destroyed before it
 * wherever it is dropped. At the end of a run reset marks a good connection idle, and connect
 * takes it up again only if the file's identity still matches. A failure is remembered with its
 * path, so a bad file is not tried again at every lookup.
 */
#include "platform/material/MaterialsDatabaseSource.h"

#include "foundation/NumericHelpers.h"
#include "foundation/UnitsOfMeasure.h"
#include "platform/dao/DaoException.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/host/DBConnectionMngr.h"
#include "platform/host/MessageSink.h"
#include "platform/host/NameWatch.h"
#include "platform/host/VantrelApp.h"
#include "platform/material/PureComponentDataBuilder.h"

namespace bw {

namespace {

// Stands for a null Long field, so that a stored 0 stays distinct from no value.
constexpr long kNoId = -999999999;

// The project's materials database: the host's inside the host, else the connection manager's.
std::string projectMaterialsPath() {
  CDBConnectionMngr& manager = *CDBConnectionMngr::Instance();
  if (!manager.GetCalledFromVantrel()) return manager.GetMaterialsDBPath();
  const IVantrelApp* app = getVantrelApp();
  // Without a host application the path is empty, which openMaster reports as no open project.
  return app ? app->getMaterialsDatabasePath() : std::string();
}

// DoFieldExchange ties each column to a member, so the members hold the current row and change
// with every query or move. A caller has to copy what it wants to keep.
class MasterSet : public dao::Recordset {
 public:
  std::string alias, availablePressureUOM, availableTemperatureUOM, cas, name, costUOM, runtimeParamLookup;
  double availablePressure = 0, availableTemperature = 0, cost = 0;
  long materialID = 0, typeID = 0;
  long pMaterialID = 0;
  std::string GetDefaultSQL() const override { return "[QryMaterialCommonSet]"; }
  void DoFieldExchange(dao::FieldExchange& fx) override {
    DFX_Text(fx, "[Alias]", alias);
    DFX_Double(fx, "[AvailablePressure]", availablePressure);
    DFX_Text(fx, "[AvailablePressureUOM]", availablePressureUOM);
    DFX_Double(fx, "[AvailableTemperature]", availableTemperature);
    DFX_Text(fx, "[AvailableTemperatureUOM]", availableTemperatureUOM);
    DFX_Text(fx, "[CASCode]", cas);
    DFX_Double(fx, "[Cost]", cost);
    DFX_Text(fx, "[CostUOM]", costUOM);
    DFX_Long(fx, "[MaterialID]", materialID);
    DFX_Text(fx, "[MaterialName]", name);
    DFX_Long(fx, "[MaterialTypeID]", typeID);
    DFX_Text(fx, "[RuntimeParamLookup]", runtimeParamLookup);
    // What is bound from here on is a parameter of the query and not a result column, so the order
    // of these calls matters.
    fx.SetFieldType(dao::FieldExchange::param);
    DFX_Long(fx, "pMaterialID", pMaterialID);
  }
};

// Yields one row per property. The number, unit, text and integer columns sit side by side, and
// the two numeric ones are checked for null when read.
class PropertySet : public dao::Recordset {
 public:
  long propertyID = 0, integerValue = 0;
  double doubleValue = 0;
  std::string valueUOM, textValue;
  long pMaterialID = 0;
  std::string GetDefaultSQL() const override { return "[QryMaterialLibraryProperties]"; }
  void DoFieldExchange(dao::FieldExchange& fx) override {
    DFX_Long(fx, "[MaterialPropertyID]", propertyID);
    DFX_Double(fx, "[DoubleValue]", doubleValue);
    DFX_Text(fx, "[ValueUOM]", valueUOM);
    DFX_Text(fx, "[TextValue]", textValue);
    DFX_Long(fx, "[IntegerValue]", integerValue);
    fx.SetFieldType(dao::FieldExchange::param);
    DFX_Long(fx, "pMaterialID", pMaterialID);
  }
};

class CompositionSet : public dao::Recordset {
 public:
  long componentID = 0;
  std::string phase;
  double massParts = 0;
  long pMaterialID = 0;
  std::string GetDefaultSQL() const override { return "[QryMaterialLibraryComposition]"; }
  void DoFieldExchange(dao::FieldExchange& fx) override {
    DFX_Long(fx, "[ComponentID]", componentID);
    DFX_Text(fx, "[Phase]", phase);
    DFX_Double(fx, "[MassParts]", massParts);
    fx.SetFieldType(dao::FieldExchange::param);
    DFX_Long(fx, "pMaterialID", pMaterialID);
  }
};

class SizeSet : public dao::Recordset {
 public:
  std::string phase, sizeUOM;
  double lowerSize = 0, upperSize = 0, fraction = 0;
  long pMaterialID = 0;
  std::string GetDefaultSQL() const override { return "[QryMaterialLibrarySizeDistribution]"; }
  void DoFieldExchange(dao::FieldExchange& fx) override {
    DFX_Text(fx, "[Phase]", phase);
    DFX_Double(fx, "[LowerSize]", lowerSize);
    DFX_Double(fx, "[UpperSize]", upperSize);
    DFX_Double(fx, "[Fraction]", fraction);
    DFX_Text(fx, "[SizeUOM]", sizeUOM);
    fx.SetFieldType(dao::FieldExchange::param);
    DFX_Long(fx, "pMaterialID", pMaterialID);
  }
};

// The member must be passed by reference straight from the set: its address is what tells
// IsFieldNull which field is meant, so a copy would not do.
double doubleOrNotGiven(const dao::Recordset& set, const double& member) {
  return set.IsFieldNull(&member) ? kNotGiven : member;
}

long longOrNoId(const dao::Recordset& set, const long& member) { return set.IsFieldNull(&member) ? kNoId : member; }

// Opens on the first use, re-queries after: one prepared statement per set and connection.
template <class Set>
void run(Set& set, long materialID, long& queries) {
  // The parameter has to be in place before Open or Requery, since either one runs the query with
  // it.
  set.pMaterialID = materialID;
  if (set.IsOpen())
    set.Requery();
  else
    set.Open(dao::OpenType::Snapshot);
  // Reached only if the query did not throw, so failed queries are not counted.
  ++queries;
}

MaterialPropertyRows readProperties(PropertySet& set, long materialID, long& queries) {
  // Told for the id whose rows are read, so a redirected material gives two notices: its own id
  // and that of the material holding its constants.
  notifyMaterialRowsRead(materialID);
  run(set, materialID, queries);
  MaterialPropertyRows rows;
  for (; !set.IsEOF(); set.MoveNext()) {
    // If a property id comes twice, the later row overwrites all four fields of the earlier one.
    MaterialPropertyRow& row = rows[set.propertyID];
    row.doubleValue = doubleOrNotGiven(set, set.doubleValue);
    row.valueUOM = set.valueUOM;
    row.textValue = set.textValue;
    row.integerValue = longOrNoId(set, set.integerValue);
  }
  return rows;
}

}  // namespace

struct MaterialsDatabaseSource::Sets {
  MasterSet master;
  PropertySet properties;
  CompositionSet composition;
  SizeSet sizes;
};

// Opens nothing; the connection is made at the first lookup.
MaterialsDatabaseSource::MaterialsDatabaseSource(std::string path) : fixedPath_(std::move(path)) {}

MaterialsDatabaseSource::~MaterialsDatabaseSource() {
  sets_.reset();  // before the connection they use
  db_.reset();
}

std::string MaterialsDatabaseSource::getPath() const {
  return fixedPath_.empty() ? projectMaterialsPath() : fixedPath_;
}

void MaterialsDatabaseSource::reset() {
  sets_.reset();  // closed: their statements go back to the connection, checked at reuse
  // The connection stays for the next run, which takes it while the file is as it is now.
  const std::optional<dao::FileIdentity> file = db_ ? dao::FileIdentity::of(db_->GetName()) : std::nullopt;
  // A connection that is still idle here has served no lookup since the previous reset and is
  // closed, so two resets in a row let go of the file. A file that is gone or is no longer the
  // same one closes it too.
  if (db_ && db_->IsOpen() && !idle_ && file && file->sameFile(openedFile_)) {
    // Takes the identity as the run leaves it; connect compares against this one, so a change
    // between runs leads to a fresh connection.
    openedFile_ = *file;
    idle_ = true;
  } else {
    db_.reset();
    idle_ = false;
  }
  // Lets the next run try a failed path again and report it anew.
  failed_ = false;
  reportedPath_.clear();
}

void MaterialsDatabaseSource::release() {
  reset();
  sets_.reset();
  // The reset above may have kept the connection as idle, so it has to be dropped here for the
  // file to be let go.
  db_.reset();
  idle_ = false;
}

void MaterialsDatabaseSource::fail(const std::string& path, const std::string& text) {
  if (failed_ && reportedPath_ == path) return;
  failed_ = true;
  reportedPath_ = path;
  showMessage(text);
}

bool MaterialsDatabaseSource::connect(const std::string& path) {
  // A connection in use can have failed in a query after it opened well; answering false then
  // keeps the remaining materials from querying it again.
  if (db_ && db_->IsOpen() && db_->GetName() == path && !idle_) return !failed_;
  if (failed_ && reportedPath_ == path) return false;
  const std::optional<dao::FileIdentity> file = dao::FileIdentity::of(path);
  // An idle connection is taken up only for the same path and an unchanged file. If the identity
  // cannot be read, the database is opened anew.
  const bool reuse = db_ && db_->IsOpen() && db_->GetName() == path && idle_ && file && *file == openedFile_;
  sets_.reset();
  if (!reuse) db_.reset();
  idle_ = false;
  try {
    if (!reuse) {
      auto db = std::make_unique<dao::Database>();
      // Opened in a local first, so a throw leaves db_ empty instead of holding a connection that
      // never opened.
      db->Open(path, true);
      db_ = std::move(db);
      if (file) openedFile_ = *file;
    }
    sets_ = std::make_unique<Sets>();
    // Only ties the set to the connection; each query is first opened by run, so a material that
    // is no mixture costs no composition query.
    sets_->master.SetDatabase(db_.get());
    sets_->properties.SetDatabase(db_.get());
    sets_->composition.SetDatabase(db_.get());
    sets_->sizes.SetDatabase(db_.get());
    failed_ = false;
    return true;
  } catch (const dao::DaoException& e) {
    fail(path, "The materials database could not be opened: " + e.description());
  }
  return false;
}

// On true the master set stands on the material's row and the caller may read its members until
// the next query.
bool MaterialsDatabaseSource::openMaster(const std::string& path, long materialID) {
  if (path.empty()) {
    fail(path, "The materials database is not known: no project is open.");
    return false;
  }
  if (!connect(path)) return false;
  try {
    run(sets_->master, materialID, queries_);
    // An id without a row is no failure: nothing is reported and the connection stays in use.
    return !sets_->master.IsEOF();
  } catch (const dao::DaoException& e) {
    // A damaged database: said once, then its materials are unknown for the run.
    fail(path, e.description());
  }
  return false;
}

bool MaterialsDatabaseSource::masterType(long materialID, std::optional<long>& type) {
  type.reset();
  if (openMaster(getPath(), materialID))
    type = materialTypeOfMaster(longOrNoId(sets_->master, sets_->master.typeID));
  // True even if the type stays empty: the question is answered, and Materials then remembers the
  // id as unknown instead of trying a full load.
  return true;
}

std::shared_ptr<const PureComponentData> MaterialsDatabaseSource::load(long materialID) {
  const std::string path = getPath();
  if (!openMaster(path, materialID)) return nullptr;
  // Nothing is handed out before all sets are read, so a throw midway discards the partial rows
  // and the material counts as unknown.
  try {
    MasterSet& master = sets_->master;
    MaterialMasterRow row;
    row.materialID = master.materialID;
    row.name = master.name;
    row.alias = master.alias;
    row.casCode = master.cas;
    row.materialTypeID = longOrNoId(master, master.typeID);
    // A null number becomes kNotGiven, which keeps a missing value apart from a stored 0.
    row.availableTemperature = doubleOrNotGiven(master, master.availableTemperature);
    row.availableTemperatureUOM = master.availableTemperatureUOM;
    row.availablePressure = doubleOrNotGiven(master, master.availablePressure);
    row.availablePressureUOM = master.availablePressureUOM;
    row.cost = doubleOrNotGiven(master, master.cost);
    row.costUOM = master.costUOM;
    row.runtimeParamLookup = master.runtimeParamLookup;

    MaterialPropertyRows rows = readProperties(sets_->properties, materialID, queries_);
    MaterialPropertyRows own;
    long constantsID = materialID;
    // Row 469 names the material whose rows hold this one's constants (one level only).
    if (auto it = rows.find(kPropertyRedirect);
        it != rows.end() && it->second.integerValue != kNoId && it->second.integerValue != materialID) {
      // For example, if material 105 has 12 in its row 469, constantsID becomes 12, own keeps the
      // rows of 105 and rows is read again for 12. A row 469 among those of 12 is not followed. A
      // null integer or the material's own id leaves everything in place.
      constantsID = it->second.integerValue;
      own = std::move(rows);
      rows = readProperties(sets_->properties, constantsID, queries_);
    }

    std::vector<MaterialCompositionRow> composition;
    std::vector<MaterialSizeRow> sizes;
    // Composition and sizes are asked for by materialID and not constantsID, so a redirect changes
    // the constants but never what the mixture consists of.
    if (row.materialTypeID == 2) {
      CompositionSet& set = sets_->composition;
      run(set, materialID, queries_);
      for (; !set.IsEOF(); set.MoveNext())
        composition.push_back({set.componentID, set.phase, doubleOrNotGiven(set, set.massParts)});
      SizeSet& sizeSet = sets_->sizes;
      run(sizeSet, materialID, queries_);
      for (; !sizeSet.IsEOF(); sizeSet.MoveNext())
        sizes.push_back({sizeSet.phase, convertUserToInternalUnits(sizeSet.sizeUOM, sizeSet.lowerSize, 1.0, 1.0),
                         convertUserToInternalUnits(sizeSet.sizeUOM, sizeSet.upperSize, 1.0, 1.0), sizeSet.fraction});
    }
    auto data = buildPureComponentData(row, constantsID, rows, std::move(composition),
                                       constantsID == materialID ? nullptr : &own);
    // The builder may answer null, which is passed on as an unknown material.
    if (data) data->sizeDistribution = std::move(sizes);
    return data;
  } catch (const dao::DaoException& e) {
    // A damaged database: said once, then its materials are unknown for the run.
    fail(path, e.description());
  }
  return nullptr;
}

}  // namespace bw
