// A material's composition as rows of the run's results database.

#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "foundation/UnitsOfMeasure.h"
#include "platform/dao/DaoException.h"
#include "platform/dao/Database.h"
#include "platform/dao/Transaction.h"
#include "platform/host/MessageSink.h"
#include "platform/material/CRPhaseComponentsSet.h"
#include "platform/material/CRSizeDistributionSet.h"
#include "platform/material/CRThermodynamicPhaseSet.h"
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

// The sets stay open on the results database between writes, so the many contents and
// streams of a run do not prepare them again.
struct CompositionSets {
  std::unique_ptr<CRThermodynamicPhaseSet> phases;
  std::unique_ptr<CRPhaseComponentsSet> components;
  std::unique_ptr<CRSizeDistributionSet> sizes;
  std::unique_ptr<OwnerRows> owner;

  bool openOn(const dao::Database* results) const {
    return phases && phases->GetDatabase() == results && phases->IsOpen() && components->IsOpen() &&
           sizes->IsOpen() && owner->IsOpen();
  }
  void reset() {
    phases.reset();
    components.reset();
    sizes.reset();
    owner.reset();
  }
};

CompositionSets& compositionSets() {
  static CompositionSets sets;
  return sets;
}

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

// A set keeps the rows it added until it is read again; past a few hundred it is read for
// the owner (who has no rows left by then), which lets them go.
template <class Set>
void letGoOfAddedRows(Set& set, const std::string& ownerType, long ownerID) {
  constexpr long kAddedRowsKept = 512;
  if (set.GetRecordCount() < kAddedRowsKept) return;
  set.m_pOwnerType = ownerType;
  set.m_pOwnerID = ownerID;
  set.Requery();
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
      sets.phases = std::make_unique<CRThermodynamicPhaseSet>(results);
      sets.components = std::make_unique<CRPhaseComponentsSet>(results);
      sets.sizes = std::make_unique<CRSizeDistributionSet>(results);
      sets.owner = std::make_unique<OwnerRows>(results);
      sets.phases->Open();
      sets.components->Open();
      sets.sizes->Open();
      sets.owner->Open();
    }
    CRThermodynamicPhaseSet& phases = *sets.phases;
    CRPhaseComponentsSet& components = *sets.components;
    CRSizeDistributionSet& sizes = *sets.sizes;
    // The old rows go only together with the new ones written: a failure half-way keeps them.
    NewOwners& known = newOwners();
    const bool knownEmpty = known.knownEmpty(results, ownerType, ownerID);
    if (known.results == results && ownerType == known.type) known.written.insert(ownerID);
    dao::allOrNothing(*results, [&] {
      if (!knownEmpty) {
        OwnerRows& owner = *sets.owner;
        owner.m_pOwnerType = ownerType;
        owner.m_pOwnerID = ownerID;
        owner.Requery();
        if (owner.m_Any) emptied(*results, ownerType, ownerID);
      }
      letGoOfAddedRows(phases, ownerType, ownerID);
      letGoOfAddedRows(components, ownerType, ownerID);
      letGoOfAddedRows(sizes, ownerType, ownerID);
      // getPhaseFraction's arithmetic, the total taken once.
      const double total = getTotalMoles();
      for (PHASE p : kAllPhases) {
        const double fraction = total > 0.0 ? phaseMoles(p) / total : 0.0;
        if (!(fraction > 0.0)) continue;
        const std::string name = phaseNameOf(p);
        phases.AddNew();
        phases.m_OwnerType = ownerType;
        phases.m_OwnerID = ownerID;
        phases.m_Phase = name;
        phases.m_MoleFraction = fraction;
        phases.m_MassFraction = getMassPhaseFraction(p);
        phases.m_MolecularWeight = getPhaseMolecularWeight(p);
        phases.m_Temperature = getTemperature();
        phases.m_Pressure = getPressure();
        phases.Update();
        Array<Composition> list;
        getCompositionListInPhase(list, p);
        for (const Composition& c : list) {
          components.AddNew();
          components.m_OwnerType = ownerType;
          components.m_OwnerID = ownerID;
          components.m_Phase = name;
          components.m_ComponentID = c.getComponent().getComponentID();
          components.m_ComponentName = c.getComponent().getCommonName();
          components.m_MoleFraction = c.getMoleFraction();
          components.m_MassFraction = c.getMassFraction();
          components.Update();
        }
        const Array<SizeDistributionElement>& classes = phases_[p].getSizeDistribution();
        for (int k = 0; k < classes.getCount(); ++k) {
          sizes.AddNew();
          sizes.m_OwnerType = ownerType;
          sizes.m_OwnerID = ownerID;
          sizes.m_Phase = name;
          sizes.m_ClassNumber = k + 1;
          sizes.m_LowerSize = convertInternalToUserUnits(sizeUnit, classes[k].lower, 0.0, 0.0);
          sizes.m_UpperSize = convertInternalToUserUnits(sizeUnit, classes[k].upper, 0.0, 0.0);
          sizes.m_SizeUOM = sizeUnit;
          sizes.m_MassFraction = classes[k].fraction;
          sizes.Update();
        }
      }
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
