// The equipment an operation uses: turning an equipment or pool id into unit objects (one
// object per unit and run, shared through the step and the facility), and the per-unit
// queries that models, emissions and scheduling ask of the operation.

#include <algorithm>
#include <array>

#include "database/EquipmentDatabaseSets.h"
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

// Classes that carry an emission condenser or flash device.
bool isEcdClass(long classID) {
  static constexpr std::array<long, 9> kClasses{3, 17, 38, 114, 121, 122, 123, 124, 125};
  return std::find(kClasses.begin(), kClasses.end(), classID) != kClasses.end();
}

}  // namespace

bool Operation::isAirEmissionOn() const {
  ISimulation* simulation = getSimulation();
  return simulation && simulation->getAirEmissionOption() != 0;
}

EquipmentUnitList Operation::getEquipmentUnits(long equipmentOrPoolID, const std::string& unitKind) {
  EquipmentUnitList units;
  if (equipmentOrPoolID == 0 || equipmentOrPoolID == op::kMissingId) return units;
  if (!isAirEmissionOn() && hasEmissionPath(equipmentOrPoolID)) return units;

  // A unit object exists only for a unit row, never for a pool: one the operation or the
  // step already holds answers without reading the database.
  if (EquipmentUnit* known = useUnit(equipmentOrPoolID, 0, unitKind, nullptr)) {
    units.add(known);
    return units;
  }
  CActualEquipmentUnitSet row;
  if (!row.OpenSet(equipmentOrPoolID)) return units;
  if (row.IsEOF()) {
    // An error of every run; whether the operation can go on without the unit is its own
    // data's say (a vessel it needs leaves its data invalid).
    noteDataFault(kMissingEquipment, std::to_string(equipmentOrPoolID), {}, {}, false);
    return units;
  }
  if (!row.m_Pool) {
    units.add(findOrCreateEquipmentUnit(row, 0, unitKind));
    return units;
  }
  CEquipmentPoolSet pool;
  if (!pool.OpenSet(equipmentOrPoolID, "Pool")) return units;
  for (; !pool.IsEOF(); pool.MoveNext()) {
    CActualEquipmentUnitSet member;
    if (member.OpenSet(pool.m_EquipmentID) && !member.IsEOF())
      units.add(findOrCreateEquipmentUnit(member, pool.m_EquipmentPoolID, unitKind));
  }
  return units;
}

EquipmentUnit* Operation::findOrCreateEquipmentUnit(CActualEquipmentUnitSet& row, long requestedID,
                                                    const std::string& unitKind) {
  return useUnit(row.m_ActualEquipmentID, requestedID, unitKind, &row);
}

EquipmentUnit* Operation::useUnit(long equipmentID, long requestedID, const std::string& unitKind,
                                  CActualEquipmentUnitSet* row) {
  int index = 0;
  if (findEquipmentUnitIndex(equipmentID, &index)) {
    equipmentUnits_[index]->setRequestedId(requestedID);
    return equipmentUnits_[index];
  }
  EquipmentUnit* unit = takeUnit(equipmentID, unitKind, row);
  if (!unit) return nullptr;
  unit->setRequestedId(requestedID);
  equipmentUnits_.add(unit);
  requestedIDs_.add(requestedID);
  ++usedUnitCount_;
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
  if (!unit || !isAirEmissionOn() || !hasVents_ || !isEcdClass(unit->getEquipmentClassId())) return false;
  for (const std::unique_ptr<IEmissionControlPath>& path : emissionPaths_) {
    for (int j = 0; j < path->getDevicePositionCount(); ++j) {
      if (path->getDevicePositionUnitId(j) == unit->getId() && path->isCondenserOn(j)) return true;
    }
  }
  return false;
}

bool Operation::isEcdClassEquipment(long equipmentID) {
  const EquipmentUnitList units = getEquipmentUnits(equipmentID, "Batch");
  IEquipmentUnit* current = units.getCurrentUnit();
  return current && isEcdClass(current->getEquipmentClassId());
}

bool Operation::usesOnlyBufferTanksOrCondensers() const {
  int bufferTanks = 0;
  int condensers = 0;
  int others = 0;
  for (int i = 0; i < usedUnitCount_ && i < equipmentUnits_.getCount(); ++i) {
    const EquipmentUnit* unit = equipmentUnits_[i];
    if (!unit) continue;
    if (unit->getClassName() == "Buffer Tank")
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
