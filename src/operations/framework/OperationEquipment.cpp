// The equipment an operation uses: turning an equipment or pool id into unit objects (one
// object per unit and run, shared through the step and the facility), and the per-unit
// queries that models, emissions and scheduling ask of the operation.

#include <algorithm>
#include <array>

#include "database/EquipmentDatabaseSets.h"
#include "foundation/EquipmentClassNames.h"
#include "database/ReferenceTargets.h"
#include "equipment/EquipmentUnit.h"
#include "equipment/EquipmentUsageRecord.h"
#include "foundation/TextHelpers.h"
#include "foundation/UnitsOfMeasure.h"
#include "operations/framework/DebugTrace.h"
#include "operations/framework/EquipmentUnitFactory.h"
#include "operations/framework/Operation.h"
#include "platform/host/MessageSink.h"

namespace bw {

namespace {

constexpr long kMissingEquipment = 10000936;

constexpr char kOperationRefusal[] = "which this operation cannot use";

// What a field without an entry of the reference map takes: `unitKind` ("Batch" a batch unit
// or a buffer tank, "Continuous", kAnyUnitKind and storage every unit), a pool where allowed.
ReferenceRule ruleOfKind(const std::string& unitKind, bool poolAllowed) {
  ReferenceRule rule;
  rule.refersTo = "Equipment";
  rule.empty = ReferenceRule::Severity::Error;
  if (equalsIgnoreCase(unitKind, "Batch"))
    rule.kinds = {"Batch"};
  else if (equalsIgnoreCase(unitKind, "Continuous"))
    rule.kinds = {"Continuous"};
  else
    rule.kinds = {"Batch", "Continuous", "Storage"};
  if (poolAllowed) rule.kinds.push_back("Pool");
  return rule;
}

// Unique ids are drawn from the whole 32-bit range but 0 and -1; -1 is the stored queries'
// "any", and -999999999 "missing".
bool isUnitId(long id) { return id != 0 && id != -1 && id != op::kMissingId; }

// Fields that name a device the material flows through, which holds none of it.
bool isFlowThroughField(long fieldTypeID) {
  static constexpr std::array<long, 7> kFields{100002, 100012, 100023, 100024, 100078, 100088, 100100};
  return std::find(kFields.begin(), kFields.end(), fieldTypeID) != kFields.end();
}

// Units that are an emission condenser, flash device or scrubber.
bool isEcdClass(const IEquipmentUnit& unit) { return (unit.getClassRoles() & class_role::kEmissionDevice) != 0; }

}  // namespace

bool Operation::isAirEmissionOn() const {
  ISimulation* simulation = getSimulation();
  return simulation && simulation->getAirEmissionOption() != 0;
}

EquipmentUnitList Operation::getEquipmentUnits(long equipmentOrPoolID, const std::string& unitKind) {
  if (!isUnitId(equipmentOrPoolID)) return {};
  return lookUpUnits(equipmentOrPoolID, unitKind, nullptr, nullptr);
}

EquipmentUnitList Operation::getFieldEquipmentUnits(long fieldTypeID, long groupID, long equipmentOrPoolID,
                                                    const std::string& unitKind, bool poolAllowed) {
  if (equipmentOrPoolID == op::kMissingId) return {};
  const ReferenceRule* mapped = fieldReferenceRule(groupID, fieldTypeID);
  const ReferenceRule rule = mapped ? *mapped : ruleOfKind(unitKind, poolAllowed);
  const auto refused = [&](const std::string& reason) {
    noteUnitReference(fieldTypeID, groupID, equipmentOrPoolID, reason);
  };
  if (equipmentOrPoolID == 0) {
    if (rule.empty != ReferenceRule::Severity::None) noteUnitReference(fieldTypeID, groupID, 0, "which names no unit", true);
    return {};
  }
  if (!isUnitId(equipmentOrPoolID)) {
    refused("which is not a real id");
    return {};
  }
  const std::function<void(const std::string&)> onRefusal = refused;
  return lookUpUnits(equipmentOrPoolID, unitKind, &rule, &onRefusal);
}

EquipmentUnitList Operation::lookUpUnits(long equipmentOrPoolID, const std::string& unitKind, const ReferenceRule* rule,
                                         const std::function<void(const std::string&)>* refused) {
  EquipmentUnitList units;
  if (!isAirEmissionOn() && hasEmissionPath(equipmentOrPoolID)) return units;
  std::string refusal;
  std::string* checked = refused && rule ? &refusal : nullptr;
  const bool poolAllowed = !rule || rule->kinds.empty() || rule->allows("Pool");
  bool anyRefused = false;
  const auto add = [&](EquipmentUnit* unit) {
    if (unit) units.add(unit);
    if (refusal.empty()) return;
    (*refused)(refusal);
    refusal.clear();
    anyRefused = true;
  };

  // A unit object exists only for a unit row, never for a pool: one the operation or the
  // step already holds answers without reading the database.
  if (EquipmentUnit* known = useUnit(equipmentOrPoolID, 0, unitKind, nullptr, rule, checked); known || !refusal.empty()) {
    add(known);
    return units;
  }
  CActualEquipmentUnitSet row;
  if (!row.OpenSet(equipmentOrPoolID)) return units;
  if (row.IsEOF()) {
    // An error of every run; whether the operation can go on without the unit is its own
    // data's say (a vessel it needs leaves its data invalid).
    if (refused)
      (*refused)("which names no unit");
    else
      noteDataFault(kMissingEquipment, std::to_string(equipmentOrPoolID), {}, {}, false);
    return units;
  }
  if (!row.m_Pool) {
    add(useUnit(row.m_ActualEquipmentID, 0, unitKind, &row, rule, checked));
    return units;
  }
  if (!poolAllowed) {
    if (refused) (*refused)(poolRefusal(row.m_VNTag));
    return units;
  }
  CEquipmentPoolSet pool;
  if (!pool.OpenSet(equipmentOrPoolID, "Pool")) return units;
  for (; !pool.IsEOF(); pool.MoveNext()) {
    CActualEquipmentUnitSet member;
    if (member.OpenSet(pool.m_EquipmentID) && !member.IsEOF())
      add(useUnit(member.m_ActualEquipmentID, pool.m_EquipmentPoolID, unitKind, &member, rule, checked, row.m_VNTag));
  }
  if (refused && units.getCount() == 0 && !anyRefused) (*refused)("the pool " + row.m_VNTag + ", which holds no unit");
  return units;
}

EquipmentUnit* Operation::findOrCreateEquipmentUnit(CActualEquipmentUnitSet& row, long requestedID,
                                                    const std::string& unitKind) {
  return useUnit(row.m_ActualEquipmentID, requestedID, unitKind, &row);
}

EquipmentUnit* Operation::useUnit(long equipmentID, long requestedID, const std::string& unitKind,
                                  CActualEquipmentUnitSet* row, const ReferenceRule* rule, std::string* refusal,
                                  const std::string& poolTag) {
  int index = 0;
  const bool held = findEquipmentUnitIndex(equipmentID, &index);
  EquipmentUnit* unit = held ? equipmentUnits_[index] : takeUnit(equipmentID, unitKind, row);
  if (!unit) return nullptr;
  if (refusal && rule) {
    *refusal = poolTag.empty() ? unitKindRefusal(*rule, unit->getUnitType(), unit->getClassName(),
                                                 unit->getEquipmentClassId(), unit->getTag(), kOperationRefusal)
                               : poolMemberRefusal(*rule, poolTag, unit->getUnitType(), unit->getClassName(),
                                                   unit->getEquipmentClassId(), unit->getTag(), kOperationRefusal);
    if (!refusal->empty()) return nullptr;
  }
  unit->setRequestedId(requestedID);
  if (held) {
    // A unit the operation also names by itself is one it uses whatever its pool chooses (a
    // split from a pool into one of the pool's members): its place is no longer the pool's.
    if (requestedID == 0) requestedIDs_[index] = 0;
    return unit;
  }
  equipmentUnits_.add(unit);
  requestedIDs_.add(requestedID);
  ++usedUnitCount_;
  // A unit first taken while simulating (a vent's condenser, say) is judged as it joins; the
  // units before it were judged before the operation ran.
  if (simulating_) noteUnusableEquipment();
  return unit;
}

EquipmentUnit* Operation::takeUnit(long equipmentID, const std::string& unitKind, CActualEquipmentUnitSet* row) {
  IStep* step = getStep();
  IFacility* facility = getFacility();
  int index = 0;
  if (findUnitInStep(equipmentID, &index)) {
    writeDebugTrace("Found Equipment Unit in Step");
    return step->getEquipmentUnit(index);
  }
  if (findUnitInFacility(equipmentID, &index)) {
    writeDebugTrace("Found Equipment Unit in Facility");
    EquipmentUnit* unit = facility->getEquipmentUnit(index);
    if (step) step->addEquipmentUnit(unit);
    return unit;
  }
  if (!row) return nullptr;
  writeDebugTrace("Found Equipment Unit in Database");
  // The facility owns every unit of its plant; without one the unit would have no owner.
  if (!facility) return nullptr;
  CEquipmentClassSet equipmentClass;
  const std::string equipmentType =
      equipmentClass.OpenSet(row->m_EquipmentClassID) && !equipmentClass.IsEOF() ? equipmentClass.m_EquipmentType : "";
  equipmentClass.CloseSet();
  std::unique_ptr<EquipmentUnit> created = createEquipmentUnit(*row, equipmentType, unitKind);
  if (!created) return nullptr;
  EquipmentUnit* unit = created.get();
  if (step) step->addEquipmentUnit(unit);
  facility->addEquipmentUnit(std::move(created));
  return unit;
}

EquipmentUnit* Operation::getEquipmentUnit(int index) const {
  if (index < 0 || index >= equipmentUnits_.getCount()) {
    showMessage("Error accessing Equipment Unit in Operation");
    return nullptr;
  }
  return equipmentUnits_[index];
}

long Operation::getRequestedId(int index) const {
  if (index < 0 || index >= requestedIDs_.getCount()) return op::kMissingId;
  return requestedIDs_[index];
}

bool Operation::findEquipmentUnitIndex(long equipmentID, int* index) const {
  for (int i = 0; i < usedUnitCount_ && i < equipmentUnits_.getCount(); ++i) {
    if (equipmentUnits_[i] && equipmentUnits_[i]->getId() == equipmentID) {
      *index = i;
      return true;
    }
  }
  return false;
}

bool Operation::findUnitInStep(long equipmentID, int* index) const {
  IStep* step = getStep();
  if (!step) return false;
  for (int i = 0; i < step->getEquipmentUnitCount(); ++i) {
    if (step->getEquipmentUnit(i)->getId() == equipmentID) {
      *index = i;
      return true;
    }
  }
  return false;
}

bool Operation::findUnitInFacility(long equipmentID, int* index) const {
  IFacility* facility = getFacility();
  return facility && facility->findEquipmentUnit(equipmentID, *index);
}

bool Operation::findUsageRecordInStep(long equipmentID, int* index) const {
  IStep* step = getStep();
  if (!step) return false;
  const Array<EquipmentUsageRecord*> records = step->getEquipmentUsageRecords();
  for (int i = 0; i < records.getCount(); ++i) {
    if (records[i]->getEquipmentId() == equipmentID) {
      *index = i;
      return true;
    }
  }
  return false;
}

bool Operation::findUsageRecordInFacility(long equipmentID, int* index) const {
  IFacility* facility = getFacility();
  return facility && facility->findUsageRecord(equipmentID, *index);
}

EquipmentUnitList Operation::getUnitsRequestedThrough(long requestedID) const {
  EquipmentUnitList units;
  for (EquipmentUnit* unit : equipmentUnits_) {
    if (unit && unit->getRequestedId() == requestedID) units.add(unit);
  }
  return units;
}

int Operation::countNonInventoryUnits() const {
  int count = 0;
  for (EquipmentUnit* unit : equipmentUnits_) {
    if (unit && !unit->isInventoryLocation()) ++count;
  }
  return count;
}

double Operation::getMeasuredValue(const EquipmentUnit* unit, long kind, double molecularWeight) const {
  if (!unit) return 0;
  for (const MeasuredProperty& property : measuredProperties_) {
    if (property.equipmentId == unit->getId() && property.kind == kind) {
      if (property.value == op::kNotGiven) return 0;
      return convertUserToInternalUnits(property.unit, property.value, molecularWeight, 1.0);
    }
  }
  return 0;
}

double Operation::getMeasuredDensity(const EquipmentUnit* unit, double molecularWeight) const {
  return getMeasuredValue(unit, 1, molecularWeight);
}

double Operation::getMeasuredViscosity(const EquipmentUnit* unit) const { return getMeasuredValue(unit, 2, 1.0); }

double Operation::getMeasuredHeatCapacity(const EquipmentUnit* unit, double molecularWeight) const {
  return getMeasuredValue(unit, 3, molecularWeight);
}

bool Operation::usesEmissionCondenser(const EquipmentUnit* unit) const {
  if (!unit || !isAirEmissionOn() || !hasVents_ || !isEcdClass(*unit)) return false;
  for (const std::unique_ptr<IEmissionControlPath>& path : emissionPaths_) {
    for (int j = 0; j < path->getDevicePositionCount(); ++j) {
      if (path->getDevicePositionUnitId(j) == unit->getId() && path->isCondenserOn(j)) return true;
    }
  }
  return false;
}

bool Operation::isEcdClassEquipment(long equipmentID) {
  const EquipmentUnitList units = getEquipmentUnits(equipmentID, kAnyUnitKind);
  IEquipmentUnit* current = units.getCurrentUnit();
  return current && isEcdClass(*current);
}

std::string Operation::unitKindForField(long fieldTypeID) const {
  return isFlowThroughField(fieldTypeID) ? kAnyUnitKind : "Batch";
}

bool Operation::usesOnlyBufferTanksOrCondensers() const {
  int bufferTanks = 0;
  int condensers = 0;
  int others = 0;
  for (int i = 0; i < usedUnitCount_ && i < equipmentUnits_.getCount(); ++i) {
    const EquipmentUnit* unit = equipmentUnits_[i];
    if (!unit) continue;
    if (unit->isBufferTank())
      ++bufferTanks;
    else if (usesEmissionCondenser(unit))
      ++condensers;
    else
      ++others;
  }
  return (bufferTanks != 0 || condensers != 0) && others == 0;
}

// A later unit of the same pool already holds `value`: the unit at index steps back one
// batch and is given the batch number when the operation ends. True when no such unit.
bool Operation::demotePoolUnit(int value, long requestedID, int index) {
  if (index < 0 || index >= usedUnitCount_) return true;
  for (int j = index + 1; j < usedUnitCount_; ++j) {
    if (requestedIDs_[j] == requestedID && equipmentUnits_[j] && equipmentUnits_[j]->getSelectionPriority() == value) {
      EquipmentUnit* unit = equipmentUnits_[index];
      if (!unit) return true;
      unit->setSelectionPriority(value - 1);
      batchUnitIDs_.add(unit->getId());
      return false;
    }
  }
  return true;
}

bool Operation::raiseToPlanStepStart(double* start) const {
  IStep* step = getStep();
  if (!step) return false;
  if (step->isOverlapBatches()) return true;
  *start = std::max(*start, step->getLastBatchStartTime());
  return true;
}

}  // namespace bw
