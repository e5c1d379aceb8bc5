// A material's composition as rows of the run's results database.

#include <memory>
#include <string>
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

// The three sets stay open on the results database between writes, so the many contents
// and streams of a run do not prepare them again.
struct CompositionSets {
  std::unique_ptr<CRThermodynamicPhaseSet> phases;
  std::unique_ptr<CRPhaseComponentsSet> components;
  std::unique_ptr<CRSizeDistributionSet> sizes;

  bool openOn(const dao::Database* results) const {
    return phases && phases->GetDatabase() == results && phases->IsOpen() && components->IsOpen() &&
           sizes->IsOpen();
  }
  void reset() {
    phases.reset();
    components.reset();
    sizes.reset();
  }
};

CompositionSets& compositionSets() {
  static CompositionSets sets;
  return sets;
}

// Opens the set on the owner's rows.
template <class Set>
void openFor(Set& set, const std::string& ownerType, long ownerID) {
  set.m_pOwnerType = ownerType;
  set.m_pOwnerID = ownerID;
  set.Open();
}

// Deletes the owner's rows of the three tables, so that a composition written again replaces the
// earlier one. One statement, kept by the database between writes, in place of reading the
// rows into the set and deleting them one by one.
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
      openFor(*sets.phases, ownerType, ownerID);
      openFor(*sets.components, ownerType, ownerID);
      openFor(*sets.sizes, ownerType, ownerID);
    }
    CRThermodynamicPhaseSet& phases = *sets.phases;
    CRPhaseComponentsSet& components = *sets.components;
    CRSizeDistributionSet& sizes = *sets.sizes;
    // The old rows go only together with the new ones written: a failure half-way keeps them.
    dao::allOrNothing(*results, [&] {
      emptied(*results, ownerType, ownerID);
      for (PHASE p : kAllPhases) {
        const double fraction = getPhaseFraction(p);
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

}  // namespace bw
