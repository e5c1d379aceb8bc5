/*
 * Builds a chain of control devices from the path's database rows, feeds it the results of an
 * emission model and turns the outcome into streams. The constructor creates the devices in
 * sequence order and may close the chain with a vent. loadModelResults must come before
 * runDevices, which passes vapour, temperature, pressure and non-condensable moles from one device
 * to the next, and createControlledStreams reads the outlets after that. The devices and their
 * kinds sit in two parallel lists that must stay in step, since copying and stream creation pick
 * their behaviour from the kind at the same index.
 */
#include "emissions/control/EmissionControlPath.h"

#include <algorithm>

#include "database/EmissionControlSets.h"
#include "database/EquipmentDatabaseSets.h"
#include "emissions/AirEmissionModel.h"
#include "emissions/control/CFlashECD.h"
#include "database/DeviceKinds.h"
#include "emissions/control/VaporEmissionVent.h"
#include "equipment/EquipmentUnit.h"
#include "foundation/EngineeringHelpers.h"
#include "foundation/NumericHelpers.h"
#include "operations/framework/Operation.h"

namespace bw {

namespace {

constexpr long kPathOfUnit = 10000457;
// A final destination that names no unit: the path still ends in a vent, without units.
constexpr long kNoUnit = -1;
constexpr long kFlashDetailUnread = 10001307;

// Copies a device as the class its kind calls for. When the object is not of that class, the last
// line makes a plain efficiency device from its base part, so asking for a flash kind does not
// turn a plain device into a flash device.
std::unique_ptr<EmissionControlDevice> copyOfKind(int kind, const EmissionControlDevice& device) {
  if (isFlashDeviceKind(kind))
    if (const auto* flash = dynamic_cast<const CFlashECD*>(&device)) return std::make_unique<CFlashECD>(*flash);
  if (kind == kFinalVentKind)
    if (const auto* vent = dynamic_cast<const VaporEmissionVent*>(&device))
      return std::make_unique<VaporEmissionVent>(*vent);
  return std::make_unique<EmissionControlDevice>(device);
}

// Whether the equipment database holds a row of the id. A path's id of no unit is a fault of
// the path's rows, which the run's check of its references names once; the operations that
// use the path do not name it again.
bool isUnitRow(long id) {
  // The answer is taken before the set is closed, because the end-of-set test needs it open.
  CActualEquipmentUnitSet row;
  const bool found = row.OpenSet(id) && !row.IsEOF();
  row.CloseSet();
  return found;
}

}  // namespace

EmissionControlPath::EmissionControlPath() = default;

// Works without an operation too: devices then have no units and are built as plain efficiency
// devices.
EmissionControlPath::EmissionControlPath(Operation* operation, long stepID, long pathID, long equipmentID) {
  std::string pathName, ventName;
  // This start value matters when the path has no record: the chain then still ends in a vent, one
  // without units or a name.
  long finalDestination = kNoUnit;
  CEmissionControlPathName* record = CEmissionControlPathName::Instance();
  if (record->OpenSet(pathID, "") && !record->IsEOF()) {
    // With several rows for the path, the values of the last one stand.
    for (; !record->IsEOF(); record->MoveNext()) {
      pathName = record->m_EmissionControlPathName;
      ventName = record->m_FinalVaporStreamName;
      finalDestination = record->m_FinalDestinationEquipmentID;
    }
  }

  // The sequence is read to its end before the first device is built, as building a device opens
  // further tables.
  Array<long> deviceIds;
  CECPEquipmentSequence* sequence = CECPEquipmentSequence::Instance();
  if (sequence->OpenSet(pathID, ""))
    for (; !sequence->IsEOF(); sequence->MoveNext()) {
      deviceIds.add(sequence->m_EquipmentID);
    }

  IFacility* facility = operation ? operation->getFacility() : nullptr;
  // Without a facility the multiple-use lookup below runs with the missing id as its plant.
  const long plantID = facility ? facility->getId() : kMissingId;
  for (int i = 0; i < deviceIds.getCount(); ++i) {
    const long deviceID = deviceIds[i];
    // A row that names no unit is no device (an error of the run's references): the vapour
    // passes it uncontrolled.
    if (deviceID <= 0 || !isUnitRow(deviceID)) continue;
    const EquipmentUnitList units =
        operation ? operation->getEquipmentUnits(deviceID, "Batch") : EquipmentUnitList();
    const IEquipmentUnit* unit = units.getCurrentUnit();
    // The class of the unit decides the kind, and the kind decides which device class is built. A
    // device whose unit cannot be found counts as kVaporListKind.
    const int kind = unit ? readDeviceKind(unit->getClassName(), unit->getEquipmentClassId()) : kVaporListKind;
    // A class of the plant's own is the device its drop-down rows make it: a flash-detail row
    // such a device does not read is told, since it condenses nothing by it.
    if (operation && unit && !isFlashDeviceKind(kind) && !isKnownClassName(unit->getClassName())) {
      // This does no more than note a fault on the operation; the device is still built below, as
      // an efficiency device.
      CECPDeviceFlashDetail* flash = CECPDeviceFlashDetail::Instance();
      if (flash->OpenSet(deviceID, "") && !flash->IsEOF())
        operation->noteDataFault(kFlashDetailUnread, pathName, unit->getTag(), unit->getClassName(), false);
    }
    // Declared inside the loop so that it starts false for each device; the flash constructor sets
    // it through the reference.
    bool processCondenser = false;
    std::unique_ptr<EmissionControlDevice> device;
    if (isFlashDeviceKind(kind))
      device = std::make_unique<CFlashECD>(operation, stepID, deviceID, processCondenser, equipmentID);
    else
      device = std::make_unique<EmissionControlDevice>(deviceID, stepID);
    // A process condenser belongs to the operation, not to the vent's chain.
    if (processCondenser) continue;
    // Set after construction, since neither constructor takes the units. The device needs them for
    // the tag in its messages and for the origin of its streams.
    device->setUnits(units);
    bool multipleUse = false;
    CEmissionCtrlDeviceSet::getMultipleUse(plantID, deviceID, multipleUse);
    device->setMultipleUse(multipleUse ? 1 : 0);
    devices_.push_back(std::move(device));
    // Added together with the device, and after the skips above, so a skipped row leaves no gap
    // between the two lists.
    deviceKinds_.add(kind);
  }

  // Three cases: kMissingId gives no vent at all, kNoUnit or an id without a row gives a vent
  // without units, and an id with a row gives a vent that carries that row's units.
  if (finalDestination != kMissingId) {
    auto vent = std::make_unique<VaporEmissionVent>(ventName);
    if (operation && finalDestination != kNoUnit && isUnitRow(finalDestination))
      vent->setUnits(operation->getEquipmentUnits(finalDestination, "Batch"));
    devices_.push_back(std::move(vent));
    deviceKinds_.add(kFinalVentKind);
  }
  name_ = pathName;
  equipmentID_ = equipmentID;
}

// The component list, the Henry data, the vented unit and the free-space and depressurization
// figures are not copied. loadModelResults fills them, so call it on a copy before running its
// devices.
EmissionControlPath::EmissionControlPath(const EmissionControlPath& other) : IEmissionControlPath() {
  copyConfiguration(other);
  appendDeviceCopies(other);
}

EmissionControlPath& EmissionControlPath::operator=(const EmissionControlPath& other) {
  // Without this test a self-assignment would clear the devices it is about to copy from.
  if (this == &other) return *this;
  copyConfiguration(other);
  // appendDeviceCopies adds at the end, so the old devices must go first; the kinds have already
  // been replaced by copyConfiguration.
  devices_.clear();
  appendDeviceCopies(other);
  return *this;
}

EmissionControlPath::~EmissionControlPath() = default;

void EmissionControlPath::copyConfiguration(const EmissionControlPath& other) {
  airEmissionModelID_ = other.airEmissionModelID_;
  initialContents_ = other.initialContents_;
  finalContents_ = other.finalContents_;
  ventedMaterial_ = other.ventedMaterial_;
  eventDuration_ = other.eventDuration_;
  modelName_ = other.modelName_;
  systemTemperature_ = other.systemTemperature_;
  systemPressure_ = other.systemPressure_;
  gasComponents_ = other.gasComponents_;
  liquidMoleFractions_ = other.liquidMoleFractions_;
  sweepStream_ = other.sweepStream_;
  messageTexts_ = other.messageTexts_;
  name_ = other.name_;
  equipmentID_ = other.equipmentID_;
  requestedEquipmentID_ = other.requestedEquipmentID_;
  nonCondensableMoles_ = other.nonCondensableMoles_;
  runKey_ = other.runKey_;
  activityModelCode_ = other.activityModelCode_;
  activityModelName_ = other.activityModelName_;
  deviceKinds_ = other.deviceKinds_;
  gasTransferPath_ = other.gasTransferPath_;
}

// Reads the kinds of the source, and stops at the shorter of its two lists so that neither is read
// past its end.
void EmissionControlPath::appendDeviceCopies(const EmissionControlPath& other) {
  for (int i = 0; i < other.deviceKinds_.getCount() && i < other.getDeviceCount(); ++i)
    devices_.push_back(copyOfKind(static_cast<int>(other.deviceKinds_[i]), *other.devices_[static_cast<size_t>(i)]));
}

// Gives kMissingId both for a position without a unit and for a unit that is not an EquipmentUnit,
// as the id is read from that class.
long EmissionControlPath::getDevicePositionUnitId(int j) const {
  const IEquipmentUnit* unit = getDeviceUnit(j);
  const auto* own = dynamic_cast<const EquipmentUnit*>(unit);
  return own ? own->getId() : kMissingId;
}

bool EmissionControlPath::isCondenserOn(int j) const {
  // Every flash device counts as switched on.
  return j >= 0 && j < deviceKinds_.getCount() && isFlashDeviceKind(static_cast<int>(deviceKinds_[j]));
}

std::unique_ptr<IEmissionControlPath> EmissionControlPath::clone() const {
  return std::make_unique<EmissionControlPath>(*this);
}

// Returns 0 for a position outside the list, so callers need not check the range first.
int EmissionControlPath::getDevicePositionKind(int j) const {
  return j >= 0 && j < deviceKinds_.getCount() ? static_cast<int>(deviceKinds_[j]) : 0;
}

// Map 0 selects the Henry constants and any other number the Henry values; either way 1e35 means
// there is none.
double EmissionControlPath::getComponentValue(int map, const PureComponent& component) const {
  return map == 0 ? getHenryConstant(component) : getHenryValue(component);
}

// The path keeps ownership. The pointer dangles once the device is removed, replaced by
// setFirstDeviceKind or dropped by an assignment.
EmissionControlDevice* EmissionControlPath::getDevice(int i) const {
  if (devices_.empty()) return nullptr;
  return i >= 0 && i < getDeviceCount() ? devices_[static_cast<size_t>(i)].get() : nullptr;
}

IEquipmentUnit* EmissionControlPath::getDeviceUnit(int i) const {
  const EmissionControlDevice* device = getDevice(i);
  return device ? device->getCurrentUnit() : nullptr;
}

// Erases the same index from both lists. Later devices move down by one, so a loop that removes
// devices should run from the end or stay at the index after a removal.
void EmissionControlPath::removeDevice(int i) {
  if (i < 0 || i >= getDeviceCount()) return;
  devices_.erase(devices_.begin() + i);
  if (i < deviceKinds_.getCount()) deviceKinds_.removeAt(i);
}

void EmissionControlPath::setFirstDeviceKind(int kind) {
  // An empty path gets a plain efficiency device whatever the kind. The kinds are emptied first so
  // that the new one lands at index 0, beside its device.
  if (devices_.empty()) {
    devices_.push_back(std::make_unique<EmissionControlDevice>());
    deviceKinds_.removeAll();
    deviceKinds_.add(kind);
    return;
  }
  // The copy is finished before the assignment destroys the old device, so reading from the front
  // while replacing it is sound.
  devices_.front() = copyOfKind(kind, *devices_.front());
  if (deviceKinds_.isEmpty())
    deviceKinds_.add(kind);
  else
    deviceKinds_[0] = kind;
}

// Replaces the event data of the path and leaves its devices, their kinds and its name alone, so
// one chain can be loaded with another event.
void EmissionControlPath::loadModelResults(Operation*, const AirEmissionModel& model) {
  components_ = model.getComponents();
  initialContents_ = model.getInitialState();
  finalContents_ = model.getFinalState();
  airEmissionModelID_ = model.getAirEmissionModelID();
  modelName_ = model.getModelName();
  ventedMaterial_ = model.getUncontrolledEmission();
  systemTemperature_ = model.getSystemTemperature();
  systemPressure_ = model.getSystemPressure();
  gasComponents_ = model.getGasComponents();
  liquidMoleFractions_ = model.getLiquidMoleFractions();
  sweepStream_ = model.getSweepStream();
  // Read from the contents assigned above, so it has to follow them.
  ventedUnit_ = initialContents_.getEquipmentUnit();
  eventDuration_ = model.getEventDuration();
  nonCondensableMoles_ = model.getNonCondensableMoles();
  volumeFreeSpace_ = model.getVolumeFreeSpace();
  initialPressure_ = model.getInitialPressure();
  finalPressure_ = model.getFinalPressure();
  depressurizationValue_ = model.getDepressurizationValue();
  epaCalculation_ = model.isEpaCalculation();
  henryComponentIds_ = model.getHenryComponentIds();
  propertyBackupPath_ = model.getPropertyBackupPath();
  runKey_ = model.getRunKey();
  componentsWithoutHenryConstant_ = model.getComponentsWithoutHenryConstant();
  activityModelCode_ = model.getActivityModelCode();
  activityModelName_ = model.getActivityModelName();
  // Emptied first, or a component of the previous event could keep its old value when the new
  // model gives none.
  henryConstants_.clear();
  henryValues_.clear();
  for (const PureComponent& component : components_) {
    const double h = model.getHenryConstant(component);
    // 1e35 marks a missing value and is not stored; the getters return the same mark when a
    // component is not in the map, so callers see no difference.
    if (h != 1e35) henryConstants_[component.getComponentID()] = h;
    const double g = model.getHenryValue(component);
    if (g != 1e35) henryValues_[component.getComponentID()] = g;
  }
}

void EmissionControlPath::runDevices() {
  if (devices_.empty()) return;
  // A path without a name posts no message. The vented unit may be null, and its tag is then left
  // empty.
  if (!name_.empty()) addMessage(kPathOfUnit, ventedUnit_ ? ventedUnit_->getTag() : std::string(), name_);
  auto merge = [this](const EmissionControlDevice& device) {
    const Array<std::string> texts = device.getMessageTexts();
    const Array<long> ids = device.getMessageIds();
    // Stops at the shorter list, so a text without a number is not taken over.
    for (int m = 0; m < texts.getCount() && m < ids.getCount(); ++m) {
      messageTexts_.add(texts[m]);
      messageIds_.add(ids[m]);
    }
  };
  EmissionControlDevice& first = *devices_.front();
  // The first device stands at the vented unit: its inlet is the model's uncontrolled emission at
  // system temperature and pressure.
  first.setInlet(ventedMaterial_);
  first.setInletTemperature(systemTemperature_);
  first.setInletPressure(systemPressure_);
  // The outlet starts equal to the inlet, which is what a plain device keeps. A flash device
  // ignores the temperature and takes the pressure only when its table gave none.
  first.setOutletTemperature(systemTemperature_);
  first.setOutletPressure(systemPressure_);
  first.setNonCondensableMoles(nonCondensableMoles_);
  first.calculateOutletStreams(*this);
  merge(first);
  for (int i = 1; i < getDeviceCount(); ++i) {
    // The device before must have finished its calculation by now, because its outlet is this
    // one's inlet; the order of the loop is the order of the chain.
    const EmissionControlDevice& before = *devices_[static_cast<size_t>(i - 1)];
    EmissionControlDevice& device = *devices_[static_cast<size_t>(i)];
    device.setInlet(before.getOutlet());
    device.setInletTemperature(before.getOutletTemperature());
    device.setInletPressure(before.getOutletPressure());
    device.setOutletTemperature(before.getOutletTemperature());
    device.setOutletPressure(before.getOutletPressure());
    // Carries forward what earlier devices captured: if the first device takes 0.5 of 5 kmol, the
    // second starts with 4.5.
    device.setNonCondensableMoles(before.getNonCondensableMoles());
    device.calculateOutletStreams(*this);
    merge(device);
  }
}

// Needs the outlets of runDevices and the event times of loadModelResults.
void EmissionControlPath::createControlledStreams(Operation*) {
  const int count = std::min(getDeviceCount(), deviceKinds_.getCount());
  const double start = initialContents_.getTime();
  const double end = finalContents_.getTime();
  for (int i = 0; i < count; ++i) {
    EmissionControlDevice& device = *devices_[static_cast<size_t>(i)];
    const int kind = static_cast<int>(deviceKinds_[i]);
    // Shared by the outlet and the condensate, so both carry the event's times and the outlet
    // state of the same device.
    auto stamp = [&](Stream& stream) {
      stream.setFromUnits(device.getUnits());
      stream.setStartTime(start);
      stream.setEndTime(end);
      stream.setTemperature(device.getOutletTemperature());
      stream.setPressure(device.getOutletPressure());
      stream.setAirEmissionModelName(modelName_);
      stream.setAirEmissionControl("After Emission Control Device");
    };
    // The vent gets no stream of its own; the stream that leads into it stands for the emission.
    if (kind != kFinalVentKind) {
      Stream stream(device.getOutlet());
      stamp(stream);
      if (i + 1 < count) stream.setToUnits(devices_[static_cast<size_t>(i + 1)]->getUnits());
      // The last stream before the vent takes the vent's name as its label: with three devices,
      // the stream of index 1 is labelled from index 2. A path that holds just a vent has no such
      // stream.
      if (count > 1 && i == count - 2 && deviceKinds_[count - 1] == kFinalVentKind)
        stream.setUserLabel(devices_[static_cast<size_t>(count - 1)]->getName());
      // The limit avoids dividing by a duration of zero; such an event leaves the flow rate unset.
      // Otherwise 1.2 kmol over 600 s gives 0.002 kmol/s.
      if (eventDuration_ > 1e-10) stream.setMoleFlowRate(device.getOutlet().getMoles() / eventDuration_);
      controlledStreams_.add(stream);
    }
    if (isFlashDeviceKind(kind) && device.getCondensateDestination()) {
      // Taken by reference, so the stamp and the flow rate are written to the device's own stream.
      // It is not added to the controlled streams, and its flow comes from the removed material,
      // not from the outlet.
      Stream& condensate = device.getCondensateStream();
      stamp(condensate);
      if (eventDuration_ > 1e-10) condensate.setMoleFlowRate(device.getRemoved().getMoles() / eventDuration_);
    }
  }
}

void EmissionControlPath::addMessage(long number, const std::string& text1, const std::string& text2,
                                     const std::string& text3, const std::string& text4) {
  // Text and number go in together, as the two lists are matched by index.
  messageTexts_.add(formatErrorMessage(number, text1, text2, text3, text4));
  messageIds_.add(number);
}

void EmissionControlPath::addComponentWithoutHenryConstant(long id) {
  // Keeps an id from being listed twice when several devices report the same component.
  if (!componentsWithoutHenryConstant_.contains(id)) componentsWithoutHenryConstant_.add(id);
}

bool EmissionControlPath::isHenryComponent(const PureComponent& component) const {
  // Membership of the model's id list decides this, not whether a constant is stored, so a Henry
  // component can still have no constant.
  return henryComponentIds_.contains(component.getComponentID());
}

double EmissionControlPath::getHenryConstant(const PureComponent& component) const {
  const auto it = henryConstants_.find(component.getComponentID());
  // Callers must test for 1e35 before calculating with the result.
  return it == henryConstants_.end() ? 1e35 : it->second;
}

double EmissionControlPath::getHenryValue(const PureComponent& component) const {
  const auto it = henryValues_.find(component.getComponentID());
  return it == henryValues_.end() ? 1e35 : it->second;
}

}  // namespace bw
