// A material's composition as rows of the run's results database.

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "foundation/UnitsOfMeasure.h"
#include "platform/dao/DaoException.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/Transaction.h"
#include "platform/host/MessageSink.h"
#include "platform/material/Material.h"

namespace bw {

namespace {

// Whether the owner has rows in any of the three tables, asked of the file at each write: a
// stream or contents is most often written once, and one look-up costs less than reading
// each table for the owner.
class OwnerRows : public dao::Recordset {
 public:
  using dao::Recordset::Recordset;
  bool m_Any = false;
  std::string m_pOwnerType;
  long m_pOwnerID = 0;
  std::string GetDefaultSQL() const override {
    return "SELECT EXISTS (SELECT 1 FROM ThermodynamicPhase WHERE OwnerType = :pOwnerType AND OwnerID = :pOwnerID) "
           "OR EXISTS (SELECT 1 FROM PhaseComponents WHERE OwnerType = :pOwnerType AND OwnerID = :pOwnerID) "
           "OR EXISTS (SELECT 1 FROM SizeDistribution WHERE OwnerType = :pOwnerType AND OwnerID = :pOwnerID) "
           "AS AnyRow";
  }
  void DoFieldExchange(dao::FieldExchange& fx) override {
    DFX_Bool(fx, "[AnyRow]", m_Any);
    fx.SetFieldType(dao::FieldExchange::param);
    DFX_Text(fx, "pOwnerType", m_pOwnerType);
    DFX_Long(fx, "pOwnerID", m_pOwnerID);
  }
};

// Whether any owner of the type has rows in the three tables.
class OwnerTypeRows : public dao::Recordset {
 public:
  using dao::Recordset::Recordset;
  bool m_Any = false;
  std::string m_pOwnerType;
  std::string GetDefaultSQL() const override {
    return "SELECT EXISTS (SELECT 1 FROM ThermodynamicPhase WHERE OwnerType = :pOwnerType) "
           "OR EXISTS (SELECT 1 FROM PhaseComponents WHERE OwnerType = :pOwnerType) "
           "OR EXISTS (SELECT 1 FROM SizeDistribution WHERE OwnerType = :pOwnerType) AS AnyRow";
  }
  void DoFieldExchange(dao::FieldExchange& fx) override {
    DFX_Bool(fx, "[AnyRow]", m_Any);
    fx.SetFieldType(dao::FieldExchange::param);
    DFX_Text(fx, "pOwnerType", m_pOwnerType);
  }
};

// The look-up of an owner's rows stays open on the results database between writes, so the
// many contents and streams of a run do not prepare it again.
struct CompositionSets {
  std::unique_ptr<OwnerRows> owner;

  bool openOn(const dao::Database* results) const {
    return owner && owner->GetDatabase() == results && owner->IsOpen();
  }
  void reset() { owner.reset(); }
};

CompositionSets& compositionSets() {
  static CompositionSets sets;
  return sets;
}

// The rows of one table, `Columns` values each, written with as few statements as SQLite's
// limit on bound values allows: one statement per row costs SQLite more than the row.
template <int Columns>
class RowBatch {
 public:
  RowBatch(const char* table, const char* columns) : table_(table), columns_(columns) {}
  void add(std::initializer_list<dao::Value> row) {
    values_.insert(values_.end(), row.begin(), row.end());
  }
  void write(dao::Database& results) {
    const std::size_t rows = values_.size() / Columns;
    if (rows <= kRowsPerStatement) {
      if (rows > 0) results.Execute(sql(rows), values_);
      values_.clear();
      return;
    }
    for (std::size_t first = 0; first < rows; first += kRowsPerStatement) {
      const std::size_t count = std::min(kRowsPerStatement, rows - first);
      chunk_.assign(values_.begin() + static_cast<std::ptrdiff_t>(first * Columns),
                    values_.begin() + static_cast<std::ptrdiff_t>((first + count) * Columns));
      results.Execute(sql(count), chunk_);
    }
    values_.clear();
  }
  void clear() { values_.clear(); }

 private:
  // 32 rows of at most 9 values stay within the 999 values every SQLite build takes.
  static constexpr std::size_t kRowsPerStatement = 32;
  const char* table_;
  const char* columns_;
  std::vector<dao::Value> values_, chunk_;
  std::string texts_[kRowsPerStatement];

  const std::string& sql(std::size_t rows) {
    std::string& text = texts_[rows - 1];
    if (text.empty()) {
      std::string row = "(?";
      for (int i = 1; i < Columns; ++i) row += ",?";
      row += ")";
      text = std::string("INSERT INTO ") + table_ + " (" + columns_ + ") VALUES " + row;
      for (std::size_t i = 1; i < rows; ++i) text += "," + row;
    }
    return text;
  }
};

struct CompositionRows {
  RowBatch<8> phases{"ThermodynamicPhase",
                     "OwnerType, OwnerID, Phase, MoleFraction, MassFraction, MolecularWeight, Temperature, Pressure"};
  RowBatch<7> components{"PhaseComponents",
                         "OwnerType, OwnerID, Phase, ComponentID, ComponentName, MoleFraction, MassFraction"};
  RowBatch<8> sizes{"SizeDistribution",
                    "OwnerType, OwnerID, Phase, ClassNumber, LowerSize, UpperSize, SizeUOM, MassFraction"};
  void clear() {
    phases.clear();
    components.clear();
    sizes.clear();
  }
};

// What a NewOwnersScope knows: the owners of `type` in `results` that have rows.
struct NewOwners {
  const dao::Database* results = nullptr;
  std::string type;
  std::unordered_set<long> written;
  // Whether `ownerID` of `ownerType` in `database` is known to have no rows.
  bool knownEmpty(const dao::Database* database, const std::string& ownerType, long ownerID) const {
    return results && database == results && ownerType == type && !written.count(ownerID);
  }
};

NewOwners& newOwners() {
  static NewOwners owners;
  return owners;
}

// Deletes the owner's rows of the three tables; the database keeps each statement between
// writes.
void emptied(dao::Database& results, const std::string& ownerType, long ownerID) {
  static const std::string kDeletes[] = {"DELETE FROM ThermodynamicPhase WHERE OwnerType = ? AND OwnerID = ?",
                                         "DELETE FROM PhaseComponents WHERE OwnerType = ? AND OwnerID = ?",
                                         "DELETE FROM SizeDistribution WHERE OwnerType = ? AND OwnerID = ?"};
  const std::vector<dao::Value> owner{dao::Value(ownerType), dao::Value(ownerID)};
  for (const std::string& sql : kDeletes) results.Execute(sql, owner);
}

}  // namespace

bool Material::writeCompositionToDB(dao::Database* results, const std::string& ownerType, long ownerID,
                                    const std::string& sizeUnit) const {
  if (!results || !results->IsOpen()) return false;
  CompositionSets& sets = compositionSets();
  try {
    if (!sets.openOn(results)) {
      sets.reset();
      sets.owner = std::make_unique<OwnerRows>(results);
      sets.owner->Open();
    }
    // The old rows go only together with the new ones written: a failure half-way keeps them.
    NewOwners& known = newOwners();
    const bool knownEmpty = known.knownEmpty(results, ownerType, ownerID);
    if (known.results == results && ownerType == known.type) known.written.insert(ownerID);
    static CompositionRows rows;
    rows.clear();
    // getPhaseFraction's arithmetic, the total taken once.
    const double total = getTotalMoles();
    for (PHASE p : kAllPhases) {
      const double fraction = total > 0.0 ? phaseMoles(p) / total : 0.0;
      if (!(fraction > 0.0)) continue;
      const std::string name = phaseNameOf(p);
      rows.phases.add({ownerType, ownerID, name, fraction, getMassPhaseFraction(p), getPhaseMolecularWeight(p),
                       getTemperature(), getPressure()});
      Array<Composition> list;
      getCompositionListInPhase(list, p);
      for (const Composition& c : list)
        rows.components.add({ownerType, ownerID, name, c.getComponent().getComponentID(),
                             c.getComponent().getCommonName(), c.getMoleFraction(), c.getMassFraction()});
      const Array<SizeDistributionElement>& classes = phases_[p].getSizeDistribution();
      for (int k = 0; k < classes.getCount(); ++k)
        rows.sizes.add({ownerType, ownerID, name, k + 1, convertInternalToUserUnits(sizeUnit, classes[k].lower, 0.0, 0.0),
                        convertInternalToUserUnits(sizeUnit, classes[k].upper, 0.0, 0.0), sizeUnit,
                        classes[k].fraction});
    }
    dao::allOrNothing(*results, [&] {
      if (!knownEmpty) {
        OwnerRows& owner = *sets.owner;
        owner.m_pOwnerType = ownerType;
        owner.m_pOwnerID = ownerID;
        owner.Requery();
        if (owner.m_Any) emptied(*results, ownerType, ownerID);
      }
      rows.phases.write(*results);
      rows.components.write(*results);
      rows.sizes.write(*results);
    });
  } catch (const dao::DaoException& e) {
    // The next write starts from fresh sets.
    sets.reset();
    showMessage(e.description());
    return false;
  }
  return true;
}

void Material::releaseCompositionSets() { compositionSets().reset(); }

Material::NewOwnersScope::NewOwnersScope(dao::Database* results, const std::string& ownerType) {
  NewOwners& known = newOwners();
  known = NewOwners{};
  if (!results || !results->IsOpen()) return;
  try {
    OwnerTypeRows any(results);
    any.m_pOwnerType = ownerType;
    any.Open();
    if (any.IsEOF() || any.m_Any) return;  // the owners are looked up one by one
  } catch (const dao::DaoException&) {
    return;
  }
  known.results = results;
  known.type = ownerType;
}

Material::NewOwnersScope::~NewOwnersScope() { newOwners() = NewOwners{}; }

}  // namespace bw
