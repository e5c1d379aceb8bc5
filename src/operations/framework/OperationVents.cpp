// The vents of an operation: one air-emission record per vent group with the event
// parameters of its model, and one emission-control path per vented unit. Paths are objects
// of the emission subsystem, which the simulation's emission services build; without them
// the records are still read and the run's log says that no path was built.

#include <algorithm>

#include "database/DefaultECPForEquipment.h"
#include "database/EmissionControlSets.h"
#include "database/FieldDataEquipmentFieldType.h"
#include "database/GroupDataSet.h"
#include "database/VaporEmissionDefaultsSet.h"
#include "equipment/EquipmentUnit.h"
#include "foundation/EngineeringHelpers.h"
#include "foundation/MaterialHelpers.h"
#include "foundation/RunFiles.h"
#include "foundation/UnitsOfMeasure.h"
#include "operations/framework/FieldReaders.h"
#include "operations/framework/FieldRows.h"
#include "operations/framework/Operation.h"

namespace bw {

namespace {

constexpr long kVentGroup = 200026;
// The group at this index gives no record of its own. It supplies the component data for the vent
// groups of the operation.
constexpr long kSharedVentGroupIndex = 300072;
constexpr long kPathGroup = 200117;
// One row of this type, in a vent group or a path group, switches the emissions off for the whole
// operation and not just for its group.
constexpr long kSkipEmissions = 100301;
// Only a record of this model reads the component amounts in and out.
constexpr long kMassBalanceClosure = 24;
constexpr long kDefaultModelMessage = 10000567;
constexpr double kAirTemperature = 298.15;  // K, of an air leak rate given as a volume flow
constexpr double kAirPressure = 101325.0;   // Pa

// Every record starts from these values; the rest is left to the air-emission computation.
AirEmissionRecord recordTemplate() {
  // These are fallbacks: readVentGroup overwrites each of the three when the vent group has a row
  // for it.
  AirEmissionRecord record;
  record.factor = getOperationDefault(215);
  record.referenceMassTransferCoefficient = getOperationDefault(285);
  record.referenceMolecularWeight = getOperationDefault(286);
  return record;
}

double toInternal(const std::string& unit, double value, double molecularWeight, double molarDensity) {
  // The marker for "not given" is passed through unconverted, so that later code can still
  // recognise it.
  if (value == op::kNotGiven) return value;
  return convertUserToInternalUnits(unit, value, molecularWeight, molarDensity);
}

// A volume flow of air at 25 C and 1 atm in kmol/s.
double airLeakRate(const std::string& unit, double value) {
  Material air = createAir();
  // Temperature and pressure must be set before the density is read, since the density of air
  // depends on both and the conversion from volume to moles uses it.
  air.setTemperature(kAirTemperature);
  air.setPressure(kAirPressure);
  return toInternal(unit, value, air.getMolecularWeight(), air.getDensity());
}

// The run's log notes, per operation, the paths that could not be built.
void logPathsNotBuilt(const std::string& operationName) {
  if (Utf16TextStream* log = logResultFile())
    *log << "No emission-control path built for Operation: " << operationName
         << " (the emission models are not available)\r\n";
}

}  // namespace

// Leaves fieldDataSet_ open on the row it found, and callers read the value straight from there.
// Another OpenSet on the same set in between would replace that row.
bool Operation::hasFieldRow(long groupID, long fieldTypeID) const {
  return fieldDataSet_ && fieldDataSet_->OpenSet(static_cast<unsigned long>(getStepId()), groupID, fieldTypeID) &&
         !fieldDataSet_->IsEOF();
}

// Null when there is no simulation or it has no services. Callers then note the missing paths in
// the log or fall back to plain numbers.
IEmissionServices* Operation::getEmissionServices() const {
  ISimulation* simulation = getSimulation();
  return simulation ? simulation->getEmissionServices() : nullptr;
}

// Sorts the vent groups, looks for a skip row and then reads one record per vent. The records are
// gathered in a local list and assigned at the end, so the early returns leave airEmissionRecords_
// as it was.
void Operation::readVents() {
  if (!isAirEmissionOn()) return;
  long shared = op::kMissingId;
  Array<long> vents;
  for (const ListedGroup& group : groupsOfType(kVentGroup)) {
    if (group.groupIndex == kSharedVentGroupIndex)
      shared = group.groupID;
    else
      vents.add(group.groupID);
  }
  // Looks through the vents before any is read, because a skip row in the last one must also stop
  // the first.
  for (long group : vents) {
    if (hasFieldRow(group, kSkipEmissions)) {
      skipAirEmissions_ = true;
      return;
    }
  }
  skipAirEmissions_ = false;
  if (vents.isEmpty()) return;
  Array<AirEmissionRecord> records;
  for (long group : vents) {
    AirEmissionRecord record = recordTemplate();
    readVentGroup(group, record);
    // With a shared group 7 and vents 3 and 5, both records take their event parameters from their
    // own group and their component data from 7. Without a shared group each vent supplies its
    // own.
    readVentComponentData(shared != op::kMissingId ? shared : group, record);
    records.add(record);
  }
  airEmissionRecords_ = records;
}

// Fills a record from the rows of one vent group. Most fields are optional, and one without rows
// keeps the value of the template, so the record must come from recordTemplate.
void Operation::readVentGroup(long groupID, AirEmissionRecord& record) const {
  const long stepID = getStepId();
  const auto step = static_cast<unsigned long>(stepID);
  if (fieldDataSet_->OpenSet(step, groupID, 100094)) {
    record.chosenUnitId = fieldDataSet_->m_LongValue;
    record.requestedUnitId = op::kMissingId;
  }
  if (fieldDataSet_->OpenSet(step, groupID, 100107)) record.airEmissionModelID = static_cast<int>(fieldDataSet_->m_LongValue);

  // Each field from its rows, the last row winning.
  auto value = [&](long fieldTypeID, double& field, auto&& convert) {
    // The conversion gets the unit of the row along with the number, so rows of one field may be
    // given in different units.
    forEachRow(fieldDataSet_, stepID, groupID, fieldTypeID, true,
               [&](const CFieldDataSet& row) { field = convert(row.m_UOM, row.m_DoubleValue); });
  };
  auto asStored = [](const std::string&, double v) { return v; };
  // Molecular weight and density are passed as 1, so a unit that needs them converts as though
  // both were 1.
  auto perUnitDensity = [](const std::string& unit, double v) { return toInternal(unit, v, 1.0, 1.0); };
  auto text = [&](long fieldTypeID, std::string& field) {
    forEachRow(fieldDataSet_, stepID, groupID, fieldTypeID, true,
               [&](const CFieldDataSet& row) { field = row.m_StringValue; });
  };
  value(100098, record.factor, asStored);
  // A leak is given as a flow of air, so it is converted with the properties of air and not with
  // those of the vented material.
  value(100103, record.leakRate, airLeakRate);
  value(100419, record.referenceMassTransferCoefficient, perUnitDensity);
  value(100420, record.referenceMolecularWeight, asStored);
  text(100422, record.calculationText);
  text(100282, record.basisText);
  value(100358, record.givenSystemTemperature, asStored);
  value(100359, record.sweepGasFlowRate, perUnitDensity);
  value(100152, record.recordValue, asStored);
  value(100341, record.additionalVolume, asStored);
  value(100342, record.givenInitialPressure, asStored);
  value(100136, record.givenFinalPressure, asStored);

  if (record.airEmissionModelID == kMassBalanceClosure) {
    // The first pass makes one empty slot per row, the second puts each component into the slot
    // its index names. Rows with indexes 3, 1, 2 thus end up in order 1, 2, 3; an index beyond the
    // number of rows is ignored.
    Array<long> ids;
    forEachRow(fieldDataSet_, stepID, groupID, 100041, true, [&](const CFieldDataSet&) { ids.add(op::kMissingId); });
    forEachRow(fieldDataSet_, stepID, groupID, 100041, true, [&](const CFieldDataSet& row) {
      if (row.m_SubGroupIndex >= 1 && row.m_SubGroupIndex <= ids.getCount())
        ids[static_cast<int>(row.m_SubGroupIndex - 1)] = row.m_LongValue;
    });
    Array<PureComponent> components;
    // Empty slots get an entry too, so that components and ids share their indexes. The amounts
    // below check ids before they use a component.
    for (long id : ids) components.add(PureComponent(id));
    // An amount row without a component at its index has nowhere to go and is skipped.
    auto amounts = [&](long fieldTypeID, Array<ComponentAmount>& list) {
      forEachRow(fieldDataSet_, stepID, groupID, fieldTypeID, true, [&](const CFieldDataSet& row) {
        const long k = row.m_SubGroupIndex - 1;
        if (k < 0 || k >= ids.getCount() || ids[static_cast<int>(k)] == op::kMissingId) return;
        const PureComponent& component = components[static_cast<int>(k)];
        // The molecular weight of the component itself is needed here, as an amount may be given
        // as mass.
        list.add({component, toInternal(row.m_UOM, row.m_DoubleValue, component.getMolecularWeight(), 1.0)});
      });
    };
    amounts(100004, record.closureIn);
    amounts(100018, record.closureOut);
  }

  Array<PureComponent> components;
  Array<double> amounts;
  forEachRow(fieldDataSet_, stepID, groupID, 100343, true, [&](const CFieldDataSet& row) {
    if (row.m_LongValue != op::kMissingId) components.add(PureComponent(row.m_LongValue));
  });
  forEachRow(fieldDataSet_, stepID, groupID, 100344, true,
             [&](const CFieldDataSet& row) { amounts.add(row.m_DoubleValue); });
  // Components and amounts are paired by position, up to the end of the shorter list.
  const int m = std::min(components.getCount(), amounts.getCount());
  double sum = 0;
  for (int k = 0; k < m; ++k) sum += amounts[k];
  // Amounts that sum to 0 give no mole fractions: the composition stays empty.
  record.composition.removeAll();
  if (sum != 0) {
    // Dividing by the sum turns amounts into fractions: 2 and 6 become 0.25 and 0.75.
    for (int k = 0; k < m; ++k) record.composition.add(Composition(components[k], amounts[k] / sum));
  }
}

// Reads the activity model, the Henry constants and the activity coefficients. The group is the
// shared one if the operation has it, so several records may be filled from the same rows.
void Operation::readVentComponentData(long groupID, AirEmissionRecord& record) const {
  const long stepID = getStepId();
  forEachRow(fieldDataSet_, stepID, groupID, 100298, true, [&](const CFieldDataSet& row) {
    // The record's code is one below the stored value, so a stored 3 becomes 2. A missing value
    // leaves the code as it was.
    if (row.m_LongValue != op::kMissingId) record.activityModelCode = static_cast<int>(row.m_LongValue - 1);
  });

  // As with the closure components, a first pass makes the slots and a second fills them by index.
  // A Henry constant then finds its pair through the same index, whatever the order of the rows.
  Array<long> pairIds;
  forEachRow(fieldDataSet_, stepID, groupID, 100309, true, [&](const CFieldDataSet&) { pairIds.add(op::kMissingId); });
  if (!pairIds.isEmpty()) {
    forEachRow(fieldDataSet_, stepID, groupID, 100309, true, [&](const CFieldDataSet& row) {
      if (row.m_SubGroupIndex >= 1 && row.m_SubGroupIndex <= pairIds.getCount())
        pairIds[static_cast<int>(row.m_SubGroupIndex - 1)] = row.m_LongValue;
    });
    forEachRow(fieldDataSet_, stepID, groupID, 100306, true, [&](const CFieldDataSet& row) {
      if (row.m_SubGroupIndex >= 1 && row.m_SubGroupIndex <= pairIds.getCount())
        record.henryConstants.add({pairIds[static_cast<int>(row.m_SubGroupIndex - 1)], row.m_DoubleValue});
    });
  }
  forEachRow(fieldDataSet_, stepID, groupID, 100310, true,
             [&](const CFieldDataSet& row) { record.henryComponentIds.add(row.m_LongValue); });

  // The coefficients are built in layers: first the values of the step, then 1.0 for components of
  // this group that the step does not have, and last the values of the group, which replace both.
  record.activityCoefficients.removeAll();
  if (IStep* step = getStep()) {
    for (const std::pair<long, double>& value : step->getActivityCoefficients())
      record.activityCoefficients.add({value.first, value.second});
  }
  // Returns a pointer into the list, or null. Use it at once and do not keep it while entries are
  // added.
  auto findValue = [&](long id) -> ComponentValue* {
    for (ComponentValue& value : record.activityCoefficients) {
      if (value.componentId == id) return &value;
    }
    return nullptr;
  };
  Array<long> noted;
  forEachRow(fieldDataSet_, stepID, groupID, 100311, true, [&](const CFieldDataSet& row) {
    // Components the step already supplied are noted as well. Leaving them out would shift the
    // positions by which the value rows are matched below.
    noted.add(row.m_LongValue);
    if (!findValue(row.m_LongValue)) record.activityCoefficients.add({row.m_LongValue, 1.0});
  });
  int k = 0;
  // The first value belongs to the first noted component, the second to the second: components 12
  // and 40 with values 0.8 and 1.3 give 12 the 0.8. Values beyond the last component are ignored.
  forEachRow(fieldDataSet_, stepID, groupID, 100308, true, [&](const CFieldDataSet& row) {
    if (k < noted.getCount()) {
      if (ComponentValue* value = findValue(noted[k])) value->value = row.m_DoubleValue;
    }
    ++k;
  });
}

// Rebuilds the paths from the path groups. Paths and hasVents_ are reset before the first return,
// so an operation whose air emissions are off keeps none from an earlier read.
void Operation::readEmissionControlPaths() {
  emissionPaths_.clear();
  hasVents_ = false;
  if (!isAirEmissionOn()) return;
  const std::vector<ListedGroup> groups = groupsOfType(kPathGroup);
  ventEmissionsSkipped_ = false;
  // Goes through the groups before any path is built, so that a skip row in a later group also
  // stops the earlier ones.
  for (const ListedGroup& group : groups) {
    if (hasFieldRow(group.groupID, kSkipEmissions)) ventEmissionsSkipped_ = true;
  }
  ecdOutletTemperatures_->clear();
  if (ventEmissionsSkipped_) return;

  const auto step = static_cast<unsigned long>(getStepId());
  IEmissionServices* services = getEmissionServices();
  bool missedPath = false;
  Array<long> handled;
  for (const ListedGroup& group : groups) {
    if (!hasFieldRow(group.groupID, 100299)) continue;
    // Must be read before the next OpenSet, which moves the same data set to another row.
    const long pathID = fieldDataSet_->m_LongValue;
    // A group that names no vented unit has nothing to build a path for.
    if (!fieldDataSet_->OpenSet(step, group.groupID, 100019) || fieldDataSet_->IsEOF()) continue;
    const long equipmentID = fieldDataSet_->m_LongValue;
    // The first group that names a unit decides its path; later groups for that unit are ignored.
    if (equipmentID == op::kMissingId || handled.contains(equipmentID)) continue;
    handled.add(equipmentID);
    if (!services) {
      missedPath = true;
      continue;
    }
    addEmissionPath(services->createEmissionControlPath(this, getStepId(), pathID, equipmentID));
  }
  if (missedPath) logPathsNotBuilt(name_);
  // Stays false when the services are missing, even if groups asked for paths.
  hasVents_ = !emissionPaths_.empty();
}

// Gives an operation without vent records one record per default model and unit. It has to follow
// readVents, as a single record read there turns the defaults off. The models come from the
// operation type, the units from the operation's fields of the matching equipment type.
void Operation::addDefaultAirEmissionRecords() {
  if (!airEmissionRecords_.isEmpty() || !isAirEmissionOn()) return;
  CVaporEmissionDefaultsSet* defaults = CVaporEmissionDefaultsSet::Instance();
  if (!defaults || !defaults->OpenSet(operationTypeID_, -1)) return;
  Array<std::pair<long, long>> models;  // (equipment field type, air-emission model)
  for (; !defaults->IsEOF(); defaults->MoveNext())
    models.add({defaults->m_EquipmentFieldTypeID, defaults->m_AirEmissionModelID});

  IEmissionServices* services = getEmissionServices();
  CFieldDataEquipmentFieldType* rows = CFieldDataEquipmentFieldType::Instance();
  for (const std::pair<long, long>& model : models) {
    // The rows are copied out first, so that the work below does not depend on where the shared
    // set stands.
    Array<std::pair<long, long>> fields;  // (group, id)
    if (rows->OpenSet(static_cast<unsigned long>(getStepId()), operationID_, model.first)) {
      for (; !rows->IsEOF(); rows->MoveNext()) fields.add({rows->m_GroupID, rows->m_LongValue});
    }
    for (const auto& [groupID, id] : fields) {
      int index = 0;
      // The index is valid only if the unit was found, so the order of the two tests matters. An
      // id that is not among the operation's units goes on to the checks below.
      if (findEquipmentUnitIndex(id, &index) && equipmentUnits_[index]->isInventoryLocation()) continue;
      // Two fields may hold the same unit. It gets one record per model: unit 5 in two fields
      // gives one record for model 3, and another only if model 4 applies too.
      bool known = false;
      for (const AirEmissionRecord& record : airEmissionRecords_)
        known = known || (record.chosenUnitId == id && record.airEmissionModelID == model.second);
      if (known) continue;
      // A field that gives the operation no unit has no emissions of its own.
      const EquipmentUnitList units = getFieldEquipmentUnits(model.first, groupID, id, unitKindForField(model.first));
      if (!units.getCurrentUnit() || isEcdClassEquipment(id)) continue;
      AirEmissionRecord record = recordTemplate();
      record.airEmissionModelID = static_cast<int>(model.second);
      record.chosenUnitId = id;
      record.requestedUnitId = op::kMissingId;
      record.pendingMessageId = kDefaultModelMessage;
      // Without the emission services the message shows the number of the model in place of its
      // name.
      const std::string modelName =
          services ? services->getAirEmissionModelName(model.second) : std::to_string(model.second);
      record.pendingMessageText = formatErrorMessage(kDefaultModelMessage, modelName);
      airEmissionRecords_.add(record);
    }
  }
}

// Adds the default paths of units that have a record but no path yet. It relies on the records and
// on both skip flags, so it comes after readVents, readEmissionControlPaths and
// addDefaultAirEmissionRecords.
void Operation::addDefaultEmissionControlPaths() {
  if (!isAirEmissionOn() || airEmissionRecords_.isEmpty() || skipAirEmissions_ || ventEmissionsSkipped_) return;
  IEmissionServices* services = getEmissionServices();
  bool missedPath = false;
  // A path that reads its devices looks their units up through this operation, which
  // appends them to equipmentUnits_: only the units held before the first path are vented.
  const int heldUnits = equipmentUnits_.getCount();
  for (int i = 0; i < heldUnits; ++i) {
    EquipmentUnit* unit = equipmentUnits_[i];
    if (!unit || hasEmissionControlPathFor(unit->getId())) continue;
    // A record may name the unit by its own id or by the id that was requested for it, so both are
    // tried.
    if (!hasAirEmissionRecordFor(unit->getId()) && !hasAirEmissionRecordFor(unit->getRequestedId())) continue;
    Array<long> paths;
    // The shared set stays open for the next unit; a unit whose paths cannot be read is skipped.
    CDefaultECPForEquipment* defaults = CDefaultECPForEquipment::Instance();
    if (defaults->OpenSet(unit->getId(), "")) {
      for (; !defaults->IsEOF(); defaults->MoveNext()) paths.add(defaults->m_EmissionControlPathID);
    }
    // A path of no row is an error of the run's references (the reference map's check).
    for (long pathID : paths) {
      if (services)
        addEmissionPath(services->createEmissionControlPath(this, getStepId(), pathID, unit->getId()));
      else
        missedPath = true;
    }
  }
  if (missedPath) logPathsNotBuilt(name_);
  // Only ever raises the flag; if nothing was added, the result of readEmissionControlPaths
  // stands.
  if (!emissionPaths_.empty()) hasVents_ = true;
}

// Scales only the amounts going into the closure: with a factor of 2, 1.5 becomes 3. Amounts out,
// flows and compositions stay as they are, and repeated calls multiply.
void Operation::scaleAirEmissionAmounts(double factor) {
  for (AirEmissionRecord& record : airEmissionRecords_) {
    for (ComponentAmount& amount : record.closureIn) amount.amount *= factor;
  }
}

// Replaces a record that is already in the list; it cannot add one.
void Operation::setAirEmissionRecord(const AirEmissionRecord& record, int index) {
  airEmissionRecords_[index] = record;  // outside the list: the array's bounds message
}

}  // namespace bw
