// The step's side of a design: its units are changed so that each holds its share of the
// batch size the design needs. Without a design facility each unit picks a catalog size;
// with one, units are swapped for units of their class in that facility, paired by the
// design heuristic. Volumes are m3, batch sizes kmol on the step's batch-size basis.

#include <algorithm>
#include <string>

#include "database/DatabaseLocator.h"
#include "database/EquipmentDatabaseSets.h"
#include "database/StepTableSets.h"
#include "equipment/EquipmentUnit.h"
#include "foundation/NumericHelpers.h"
#include "foundation/TextHelpers.h"
#include "foundation/UnitsOfMeasure.h"
#include "recipe/Step.h"

namespace bw {

namespace {

// Both the default and one of the names selectFromFacility compares with, so a step without a
// heuristic of its own takes that branch.
constexpr char kLargestFirst[] = "Largest vessels first";

bool isBatchUnit(const EquipmentUnit& unit) { return equalsIgnoreCase(unit.getUnitType(), "Batch"); }

// What the facility says of one of its units: usable capacity (m3), lining and material.
struct FacilityUnitProperties {
  double usableCapacity = 0;
  // kNotGiven marks a unit without lining; matchCandidates relies on it to refuse such a unit
  // where a lined one is needed.
  double liningThickness = kNotGiven;
  std::string liningMaterial;
  std::string material;
};

// The class name is the one of the step's units, as usableVolume works out the capacity by class.
FacilityUnitProperties readFacilityUnit(long id, const std::string& className) {
  NamedProperties properties;
  CActualEquipmentPropertySet rows;
  if (rows.OpenSet(id)) properties.readRows(rows);
  rows.CloseSet();
  const std::string name = "equipment " + std::to_string(id);
  FacilityUnitProperties read;
  // A unit without a capacity holds nothing a design can use; one swapped in holds what its
  // own fill factor lets it, the default without one (told once a unit becomes it).
  double capacity = properties.read("Capacity", FigureRule::choice(), name, nullptr);
  if (capacity == kNotGiven) capacity = 0;
  const double fill = properties.read("Maximum Fill Factor (0 - 1)", FigureRule::choice(), name, nullptr);
  read.material = properties.readText("Material Of Construction", name);
  read.liningMaterial = properties.readText("Lining Material", name);
  read.liningThickness = properties.read("Lining Thickness", FigureRule::choice(), name, nullptr);
  read.usableCapacity = EquipmentUnit::usableVolume(className, capacity, EquipmentUnit::maximumFillFactorOf(fill));
  return read;
}

}  // namespace

bool Step::isFixedEquipment(const Array<long>& fixedEquipmentIds, long equipmentId) {
  return fixedEquipmentIds.contains(equipmentId);
}

// True means that at least one unit was changed. The units found too small are left in
// sizeLimitingUnits for reportDesignImpasse, which has to run after this.
bool Step::designEquipment(double desiredBatchSize, const Array<long>& fixedEquipmentIds) {
  // Emptied before the early return, so that a report never shows units from an earlier search.
  sizeLimitingUnits.removeAll();
  if (equipmentUnits.isEmpty()) return false;
  // Has to come before the test below, since the specifications may set designFacilityId.
  readDesignSpecifications();
  if (designFacilityId == 0) return sizeFromCatalog(desiredBatchSize, fixedEquipmentIds);
  return selectFromFacility(desiredBatchSize, fixedEquipmentIds);
}

// The heuristic falls back to the default on each read, while designFacilityId keeps its present
// value when there is no row or the field is null.
void Step::readDesignSpecifications() {
  designHeuristic = kLargestFirst;
  CDesignSpecificationsSet specifications;
  if (specifications.OpenSet(StepID) && !specifications.IsEOF()) {
    if (!specifications.IsFieldNull(&specifications.m_FacilityID)) designFacilityId = specifications.m_FacilityID;
    if (!specifications.IsFieldNull(&specifications.m_Heuristic)) designHeuristic = specifications.m_Heuristic;
  }
  specifications.CloseSet();
}

bool Step::sizeFromCatalog(double desiredBatchSize, const Array<long>& fixedEquipmentIds) {
  bool changed = false;
  for (EquipmentUnit* unit : equipmentUnits) {
    if (!unit || isFixedEquipment(fixedEquipmentIds, unit->getId())) continue;
    // A unit whose size did not change is limiting only if it is too small: one that needs 12 m3
    // and can use 10 is listed, one that needs 8 is not.
    if (unit->selectCatalogSize(StepID, desiredBatchSize))
      changed = true;
    else if (unit->getVolumeForBatchSize(StepID, desiredBatchSize) > unit->getUsableCapacity())
      sizeLimitingUnits.add(unit);
  }
  return changed;
}

// Each class is matched and assigned by itself, so a unit is only ever offered vessels listed
// under its own equipment class.
bool Step::selectFromFacility(double desiredBatchSize, const Array<long>& fixedEquipmentIds) {
  Array<long> classIds;
  collectDesignClasses(fixedEquipmentIds, classIds);
  // A class the facility has nothing for leaves the answer as it was: units of an earlier
  // class may have been replaced, and the driver must re-simulate with them.
  bool changed = false;
  for (long classId : classIds) {
    Array<CandidateRecord> candidates;
    findFacilityCandidates(desiredBatchSize, fixedEquipmentIds, classId, candidates);
    if (candidates.isEmpty()) continue;
    bool replaced = false;
    // Names are compared without regard to case. A heuristic that matches none of the three leaves
    // replaced false and the class's units as they are.
    if (equalsIgnoreCase(designHeuristic, "Closest vessels first"))
      replaced = assignClosestVessels(candidates);
    else if (equalsIgnoreCase(designHeuristic, kLargestFirst))
      replaced = assignLargestVesselsFirst(candidates);
    else if (equalsIgnoreCase(designHeuristic, "Smallest vessels first"))
      replaced = assignSmallestVesselsFirst(candidates);
    if (replaced) changed = true;
  }
  return changed;
}

// Fixed units, units that are not batch units and inventory locations take no part. Each class is
// listed once, in the order its first eligible unit appears.
void Step::collectDesignClasses(const Array<long>& fixedEquipmentIds, Array<long>& classIds) const {
  for (EquipmentUnit* unit : equipmentUnits) {
    if (!unit || !isBatchUnit(*unit) || isFixedEquipment(fixedEquipmentIds, unit->getId()) ||
        EquipmentUnit::isInventoryLocationClass(unit->getClassName()))
      continue;
    if (!classIds.contains(unit->getEquipmentClassId())) classIds.add(unit->getEquipmentClassId());
  }
}

// Fills candidates with pairs of a step unit and a facility unit that may replace it. When there
// is no pair at all, the units that are too small are noted here, because the assign methods are
// then not reached.
void Step::findFacilityCandidates(double desiredBatchSize, const Array<long>& fixedEquipmentIds, long classId,
                                  Array<CandidateRecord>& candidates) {
  Array<EquipmentUnit*> units;
  for (EquipmentUnit* unit : equipmentUnits)
    if (unit && isBatchUnit(*unit) && !isFixedEquipment(fixedEquipmentIds, unit->getId()) &&
        unit->getEquipmentClassId() == classId)
      units.add(unit);

  // The ids are collected first, so the class's row set is closed before readFacilityUnit opens
  // one for each unit.
  Array<long> ids;
  {
    CActualEquipmentInClassSet inClass;
    if (inClass.OpenSet(designFacilityId, classId))
      for (; !inClass.IsEOF(); inClass.MoveNext()) ids.add(inClass.m_ActualEquipmentID);
    inClass.CloseSet();
  }

  // The class's units share its name; without one there is nothing to match.
  const std::string className = units.isEmpty() ? std::string() : units[0]->getClassName();
  // These four arrays run parallel to ids: entry i of each describes the unit ids[i].
  // matchCandidates depends on that, so every id must add one entry to all of them.
  Array<double> capacities;
  Array<double> liningThicknesses;
  Array<std::string> liningMaterials;
  Array<std::string> materials;
  {
    for (long id : ids) {
      const FacilityUnitProperties read = readFacilityUnit(id, className);
      capacities.add(read.usableCapacity);
      liningThicknesses.add(read.liningThickness);
      liningMaterials.add(read.liningMaterial);
      materials.add(read.material);
    }
  }

  matchCandidates(desiredBatchSize, units, ids, capacities, liningThicknesses, liningMaterials, materials, candidates);
  if (!candidates.isEmpty()) return;
  // The comparison here is with the whole volume, where sizeFromCatalog takes the usable one.
  for (EquipmentUnit* unit : units)
    if (unit->getVolumeForBatchSize(StepID, desiredBatchSize) > unit->getWholeVolume()) sizeLimitingUnits.add(unit);
}

// Each unit is tried against each facility unit, so two units and three vessels give up to six
// records. Size is not a reason to leave a pair out: vessels that are too small stay in as a
// second choice.
void Step::matchCandidates(double desiredBatchSize, const Array<EquipmentUnit*>& units,
                           const Array<long>& candidateIds, const Array<double>& usableCapacities,
                           const Array<double>& liningThicknesses, const Array<std::string>& liningMaterials,
                           const Array<std::string>& materials, Array<CandidateRecord>& candidates) const {
  for (EquipmentUnit* unit : units) {
    const double required = unit->getVolumeForBatchSize(StepID, desiredBatchSize);
    // A lined unit is matched on its lining only, its material of construction is not compared. An
    // unlined one is matched on material. An empty material or lining name on the step's unit
    // accepts any.
    const bool lined = unit->getLiningThickness() != kNotGiven;
    const std::string material = unit->getMaterialOfConstruction();
    const std::string lining = unit->getLiningMaterial();
    for (int i = 0; i < candidateIds.getCount(); ++i) {
      bool matches;
      if (!lined)
        matches = material.empty() || material == materials[i];
      else
        matches = liningThicknesses[i] != kNotGiven && (lining.empty() || lining == liningMaterials[i]);
      if (!matches) continue;
      CandidateRecord record;
      record.unit = unit;
      record.requiredVolume = required;
      record.candidateCapacity = usableCapacities[i];
      record.candidateId = candidateIds[i];
      // Positive when the vessel has room to spare: 10 m3 usable for 8 m3 required gives 2, while
      // 6 m3 gives -2. The assign methods choose by this sign and size.
      record.difference = usableCapacities[i] - required;
      candidates.add(record);
    }
  }
}

// Ascending, so the tightest sufficient vessel is the first positive record and the largest
// insufficient one the last negative. Equal differences keep the order in which they were matched.
void Step::sortCandidatesByDifference(Array<CandidateRecord>& candidates) {
  std::stable_sort(candidates.begin(), candidates.end(),
                   [](const CandidateRecord& a, const CandidateRecord& b) { return a.difference < b.difference; });
}

// Units needing 8 and 5 m3 with vessels of 9 and 6 m3 give the differences 1, -2, 4 and 1. The
// first unit takes the 9 on its tie at 1, which rules out its own -2 and the other's 4, and the
// second takes the 6.
bool Step::assignClosestVessels(Array<CandidateRecord>& candidates) {
  sortCandidatesByDifference(candidates);
  bool changed = false;
  // The smallest positive difference over all units is taken first.
  for (int i = 0; i < candidates.getCount(); ++i) {
    CandidateRecord& record = candidates[i];
    if (record.used || !(record.difference > 0)) continue;
    if (replaceWithCandidate(record, record)) changed = true;
    markCandidatesUsed(candidates, record);
  }
  // A unit with nothing large enough left takes its largest smaller candidate.
  for (int i = candidates.getCount() - 1; i >= 0; --i) {
    // Going backwards meets -1 before -3, the smallest shortfall first. A unit that cannot be
    // swapped, for instance because it already is that vessel, is listed as limiting.
    CandidateRecord& record = candidates[i];
    if (record.used || !(record.difference < 0)) continue;
    if (replaceWithCandidate(record, record))
      changed = true;
    else
      sizeLimitingUnits.add(record.unit);
    markCandidatesUsed(candidates, record);
  }
  return changed;
}

bool Step::assignLargestVesselsFirst(Array<CandidateRecord>& candidates) {
  return assignVesselsByRequiredVolume(candidates, true);
}

bool Step::assignSmallestVesselsFirst(Array<CandidateRecord>& candidates) {
  return assignVesselsByRequiredVolume(candidates, false);
}

// The unit with the most extreme required volume chooses first and later units get what is left.
// Each unit prefers its tightest sufficient vessel and falls back to its largest insufficient one.
bool Step::assignVesselsByRequiredVolume(Array<CandidateRecord>& candidates, bool largestFirst) {
  sortCandidatesByDifference(candidates);
  writeCandidateTable(candidates);
  // Stable: within one unit the records stay in ascending order of difference.
  std::stable_sort(candidates.begin(), candidates.end(),
                   [largestFirst](const CandidateRecord& a, const CandidateRecord& b) {
                     return largestFirst ? a.requiredVolume > b.requiredVolume : a.requiredVolume < b.requiredVolume;
                   });
  writeCandidateTable(candidates);

  bool changed = false;
  const int count = candidates.getCount();
  for (int k = 0; k < count; ++k) {
    if (candidates[k].used) continue;
    const EquipmentUnit* unit = candidates[k].unit;
    // Units with equal required volumes have their records interleaved by the sort, so the unit
    // has to be checked and not just the position.
    auto isOpen = [&](int m) { return !candidates[m].used && candidates[m].unit == unit; };
    int chosen = -1;
    // With differences -4, -1, 2 and 5 the forward search finds 2. If the vessels behind 2 and 5
    // are taken, the backward search below finds -1.
    for (int m = k; m < count && chosen < 0; ++m)
      if (isOpen(m) && candidates[m].difference > 0) chosen = m;
    if (chosen >= 0) {
      if (replaceWithCandidate(candidates[k], candidates[chosen])) changed = true;
    } else {
      for (int m = count - 1; m >= k && chosen < 0; --m)
        if (isOpen(m) && candidates[m].difference < 0) chosen = m;
      if (chosen >= 0) {
        if (replaceWithCandidate(candidates[k], candidates[chosen]))
          changed = true;
        else
          sizeLimitingUnits.add(candidates[k].unit);
      }
    }
    // Done even when nothing was chosen or swapped, so that the unit's remaining records are not
    // tried again at a later k.
    markCandidatesUsed(candidates, candidates[k]);
  }
  return changed;
}

// False means the unit stays as it was: it is null, already is the candidate, or the candidate has
// no row. Callers count only true as a change of the design.
bool Step::replaceWithCandidate(const CandidateRecord& unitRecord, const CandidateRecord& candidate) {
  EquipmentUnit* unit = unitRecord.unit;
  if (!unit || unit->getId() == candidate.candidateId) return false;
  bool replaced = false;
  CActualEquipmentUnitSet row;
  if (row.OpenSet(candidate.candidateId) && !row.IsEOF()) {
    // The unit object is refilled in place, so the pointers to it in equipmentUnits and in the
    // records stay valid.
    unit->readActualEquipment(&row);
    replaced = true;
  }
  row.CloseSet();
  return replaced;
}

// Call it after replaceWithCandidate, because it goes by the id the unit has now. That also
// reserves the vessel of a unit that was not swapped, so no later unit is given it.
void Step::markCandidatesUsed(Array<CandidateRecord>& candidates, const CandidateRecord& decided) {
  // Copied first: `decided` may be one of the records marked.
  const EquipmentUnit* unit = decided.unit;
  const long present = unit ? unit->getId() : 0;
  for (CandidateRecord& record : candidates)
    if (record.unit == unit || record.candidateId == present) record.used = true;
}

// True means that a catalog variant changed some unit, even though the explanation has been
// written as well. Variants are tried only without a design facility.
bool Step::reportDesignImpasse(double desiredBatchSize, const Array<long>& fixedEquipmentIds) {
  // With no unit too small among those free to change, only the fixed ones are left to explain the
  // halt.
  if (sizeLimitingUnits.isEmpty()) {
    writeFixedEquipmentLimits(desiredBatchSize, fixedEquipmentIds);
    return false;
  }
  bool changed = false;
  if (designFacilityId == 0)
    for (EquipmentUnit* unit : sizeLimitingUnits)
      if (unit && unit->selectCatalogSizeVariant(StepID, desiredBatchSize)) changed = true;
  // Comes after the variants, so the current capacities it lists are those the units have by then.
  writeSizeLimitingUnits(desiredBatchSize, fixedEquipmentIds);
  return changed;
}

}  // namespace bw
