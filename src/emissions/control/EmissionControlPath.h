#pragma once
// One unit's emission-control chain: the devices the vented vapour passes in order (flash
// devices, efficiency devices, the final vent) with the event's material passing through.
// An operation keeps one configured path per vented unit (built from the plant's tables,
// never run); for each emission event the driver assigns it to an empty working path, loads
// the model's results, runs the devices and builds the controlled streams:
//
//   device 1 takes the model's uncontrolled emission at the vapour's temperature and
//   pressure; device i + 1 takes device i's outlet, outlet temperature and pressure and
//   carried non-condensable moles; each device but the vent makes one "After Emission
//   Control Device" stream, to the next device's units.
// Units: K, Pa, kmol, s.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "emissions/control/ActivityCoefficientNote.h"
#include "emissions/control/EmissionControlDevice.h"
#include "equipment/Utility.h"
#include "foundation/Array.h"
#include "foundation/Contents.h"
#include "foundation/Stream.h"
#include "foundation/neighbours.h"
#include "platform/material/PureComponent.h"

namespace bw {

class AirEmissionModel;
class Operation;

class EmissionControlPath : public IEmissionControlPath {
 public:
  // An empty path: no device, ids -999999999.
  EmissionControlPath();
  // The configured chain `pathID` for the vented unit `equipmentID` (-999999999: every unit).
  EmissionControlPath(Operation* operation, long stepID, long pathID, long equipmentID);
  // Copies carry the configuration and the devices (copied by kind), not an event's results.
  EmissionControlPath(const EmissionControlPath& other);
  // Replaces the device list by copies of the other's.
  EmissionControlPath& operator=(const EmissionControlPath& other);
  ~EmissionControlPath() override;

  // --- What the operation asks ---
  long getEquipmentId() const override { return equipmentID_; }
  int getDevicePositionCount() const override { return getDeviceCount(); }
  long getDevicePositionUnitId(int j) const override;
  bool isCondenserOn(int j) const override;
  std::unique_ptr<IEmissionControlPath> clone() const override;
  int getDevicePositionKind(int j) const override;
  long getRequestedId() const override { return requestedEquipmentID_; }
  void setEquipmentId(long equipmentID) override { equipmentID_ = equipmentID; }
  void setRequestedId(long requestedID) override { requestedEquipmentID_ = requestedID; }
  Array<PureComponent> getComponents() const override { return components_; }
  double getComponentValue(int map, const PureComponent& component) const override;

  // --- One event ---
  // The model's results: components, states, emission, conditions and property data.
  void loadModelResults(Operation* operation, const AirEmissionModel& model);
  // Runs the devices in order (the path holds at least one).
  void runDevices();
  // One stream per device but the vent; the flash devices' condensate streams are stamped.
  void createControlledStreams(Operation* operation);
  // Drops the device at position i with its kind (the walk over the devices).
  void removeDevice(int i);
  // The first device becomes one of the kind (copied as that kind); a path without devices
  // gains a plain efficiency device of it, so that devices and kinds stay parallel.
  void setFirstDeviceKind(int kind);
  void setName(const std::string& name) { name_ = name; }
  // A path a react model made to carry its reactor's gas transfer (no device of it runs), as
  // against one configured for the plant.
  void markAsGasTransferPath() { gasTransferPath_ = true; }
  bool isGasTransferPath() const { return gasTransferPath_; }
  // What enters the first device, in place of the model's uncontrolled emission.
  void setVentedMaterial(const Contents& material) { ventedMaterial_ = material; }

  void addMessage(long number, const std::string& text1 = {}, const std::string& text2 = {},
                  const std::string& text3 = {}, const std::string& text4 = {});

  // --- Devices; null when the path has none ---
  EmissionControlDevice* getDevice(int i) const;
  IEquipmentUnit* getDeviceUnit(int i) const;
  EmissionControlDevice* getFirstDevice() const { return getDevice(0); }
  IEquipmentUnit* getFirstDeviceUnit() const { return getDeviceUnit(0); }
  int getDeviceCount() const { return static_cast<int>(devices_.size()); }
  bool hasNoDevices() const { return devices_.empty(); }
  long getRequestedEquipmentID() const { return requestedEquipmentID_; }

  // --- Results ---
  const Array<Stream>& getControlledStreams() const { return controlledStreams_; }
  Array<Stream>& getControlledStreams() { return controlledStreams_; }
  Array<std::string> getMessageTexts() const { return messageTexts_; }
  Array<long> getMessageIds() const { return messageIds_; }
  // The coolants the flash devices chose; the devices own them.
  const Array<Utility*>& getUtilities() const { return utilities_; }
  void addUtility(Utility* utility) { utilities_.add(utility); }
  const std::vector<ActivityCoefficientNote>& getActivityNotes() const { return activityNotes_; }
  void addActivityNote(const ActivityCoefficientNote& note) { activityNotes_.push_back(note); }

  // --- The event as the devices read it ---
  std::string getName() const { return name_; }
  int getAirEmissionModelID() const { return airEmissionModelID_; }
  const Contents& getInitialContents() const { return initialContents_; }
  const Contents& getFinalContents() const { return finalContents_; }
  const Contents& getVentedMaterial() const { return ventedMaterial_; }
  IEquipmentUnit* getVentedUnit() const { return ventedUnit_; }
  double getEventDuration() const { return eventDuration_; }
  std::string getModelName() const { return modelName_; }
  double getSystemTemperature() const { return systemTemperature_; }
  double getSystemPressure() const { return systemPressure_; }
  Array<PureComponent> getGasComponents() const { return gasComponents_; }
  Array<double> getLiquidMoleFractions() const { return liquidMoleFractions_; }
  double getNonCondensableMoles() const { return nonCondensableMoles_; }
  double getVolumeFreeSpace() const { return volumeFreeSpace_; }
  double getInitialPressure() const { return initialPressure_; }
  double getFinalPressure() const { return finalPressure_; }
  bool isEpaCalculation() const { return epaCalculation_; }
  int getActivityModelCode() const { return activityModelCode_; }
  std::string getActivityModelName() const { return activityModelName_; }
  std::string getPropertyBackupPath() const { return propertyBackupPath_; }
  std::string getRunKey() const { return runKey_; }
  Array<long> getComponentsWithoutHenryConstant() const { return componentsWithoutHenryConstant_; }

  void addComponent(const PureComponent& component) { components_.add(component); }
  void addComponentWithoutHenryConstant(long id);
  bool isHenryComponent(const PureComponent& component) const;
  // 1e35 when absent.
  double getHenryConstant(const PureComponent& component) const;
  double getHenryValue(const PureComponent& component) const;
  bool hasNoLiquidMoleFractions() const { return liquidMoleFractions_.isEmpty(); }

 private:
  void copyConfiguration(const EmissionControlPath& other);
  void appendDeviceCopies(const EmissionControlPath& other);

  std::vector<ActivityCoefficientNote> activityNotes_;
  std::vector<std::unique_ptr<EmissionControlDevice>> devices_;
  Array<long> deviceKinds_;
  Array<Utility*> utilities_;
  std::string name_;
  Array<Stream> controlledStreams_;
  Contents ventedMaterial_;
  IEquipmentUnit* ventedUnit_ = nullptr;
  int airEmissionModelID_ = 0;
  Contents initialContents_;
  Contents finalContents_;
  Array<PureComponent> components_;
  double eventDuration_ = 1e35;
  std::string modelName_;
  double systemTemperature_ = 1e35;
  double systemPressure_ = 1e35;
  Array<PureComponent> gasComponents_;
  Array<double> liquidMoleFractions_;
  std::shared_ptr<Stream> sweepStream_;
  Array<std::string> messageTexts_;
  Array<long> messageIds_;
  long equipmentID_ = -999999999;
  long requestedEquipmentID_ = -999999999;
  double nonCondensableMoles_ = 1e35;
  double volumeFreeSpace_ = 1e35;
  double initialPressure_ = 1e35;
  double finalPressure_ = 1e35;
  double depressurizationValue_ = 1e35;
  bool epaCalculation_ = false;
  bool gasTransferPath_ = false;
  Array<long> henryComponentIds_;
  std::string propertyBackupPath_;
  std::string runKey_;
  std::map<long, double> henryConstants_;
  Array<long> componentsWithoutHenryConstant_;
  std::map<long, double> henryValues_;
  int activityModelCode_ = 0;
  std::string activityModelName_;
};

}  // namespace bw
