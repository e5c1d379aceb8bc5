#include "emissions/AirEmissionModelReact.h"

#include <memory>

#include "database/DeviceKinds.h"
#include "emissions/control/EmissionControlPath.h"
#include "equipment/EquipmentUnit.h"
#include "foundation/EquipmentUnitList.h"
#include "operations/framework/Operation.h"
#include "operations/reaction/BatchReact.h"

namespace bw {

namespace {

// The path a reactor without one of its own sends its gas transfer through: the configured
// path 1 of the plant for the unit, read for step 1, its first device a plain efficiency one.
constexpr long kGasTransferPathStep = 1;
constexpr long kGasTransferPathID = 1;
constexpr int kEfficiencyDeviceKind = 7;

// A list of the unit; empty for none.
EquipmentUnitList unitListOf(IEquipmentUnit* unit) { return unit ? EquipmentUnitList(unit) : EquipmentUnitList(); }

}  // namespace

void AirEmissionModelReact::setControlDeviceConditions(Operation* operation, EquipmentUnit*) {
  takeEndTemperatureUnderControlDevice(operation);
  lowerCondenserTemperature();
}

void AirEmissionModelReact::applyControlDevices(Operation* operation, EquipmentUnit* unit, EmissionControlPath* path) {
  if (!hasEmission_ || !path) return;
  auto* react = dynamic_cast<BatchReact*>(operation);
  const EquipmentUnit* reactor = react ? react->getReactorUnit() : nullptr;
  IEquipmentUnit* destination = react ? react->getGasTransferDestination() : nullptr;
  if (!unit || !reactor || reactor->getId() != unit->getId() || !destination) {
    AirEmissionModel::applyControlDevices(operation, unit, path);
    return;
  }

  // The gas that leaves the destination.
  const Contents vented = useDefaultVentCondenser_ ? controlledEmission_ : uncontrolledEmission_;
  Array<long> listed;
  Array<double> percents;
  react->getRemovalList(listed, percents);
  Contents leaving;
  leaving.setTemperature(vented.getTemperature());
  leaving.setPressure(vented.getPressure());
  for (const PureComponent& component : vented.getPureComponentList()) {
    double kmol = vented.getComponentMoles(component);
    const int k = listed.find(component.getComponentID());
    if (k >= 0 && k < percents.getCount()) kmol *= 1.0 - percents[k] / 100.0;
    leaving.addComponentToPhase(VAPOR, component, kmol);
  }
  Stream transferred(leaving);
  transferred.setFromUnits(EquipmentUnitList(destination));
  transferred.setStartTime(initialContents_.getTime());
  transferred.setEndTime(finalContents_.getTime());
  transferred.setAirEmissionModelName(modelName_);
  transferred.setAirEmissionControl("After Emission Control Device");
  if (eventDuration_ > 1e-10) transferred.setMoleFlowRate(leaving.getMoles() / eventDuration_);

  for (Stream& stream : emissionStreams_)
    if (!stream.getToUnit()) stream.setToUnits(EquipmentUnitList(destination));

  const auto* configured = dynamic_cast<const EmissionControlPath*>(operation->findEmissionPathOfUnit(unit));
  // The path made for the transfer in an earlier batch is the transfer's own, not the plant's.
  const bool ownPath = configured && configured->isGasTransferPath();
  if (operation->hasEmissionPathForUnit(unit) && !ownPath) {
    // A path without devices makes no controlled stream of the transfer.
    if (!configured || configured->hasNoDevices()) return;
    *path = EmissionControlPath(*configured);
    path->loadModelResults(operation, *this);
    path->setVentedMaterial(leaving);
    path->runDevices();
    transferred.setToUnits(unitListOf(path->getFirstDeviceUnit()));
    if (path->getDevicePositionKind(0) == kFinalVentKind) transferred.setUserLabel(path->getFirstDevice()->getName());
    path->getControlledStreams().add(transferred);
    path->createControlledStreams(operation);
    return;
  }

  // No path of its own: one is made for the transfer, and the operation keeps a copy of it
  // for the unit's later events. Its devices never run: its first one has no data of its own
  // and would fall back on the project's default efficiencies, so that later batches would
  // vent otherwise than the first.
  if (ownPath) {
    *path = EmissionControlPath(*configured);
  } else {
    *path = EmissionControlPath(operation, kGasTransferPathStep, kGasTransferPathID, unit->getId());
    path->setFirstDeviceKind(kEfficiencyDeviceKind);
    path->setName("Gas Transfer Path");
    path->markAsGasTransferPath();
  }
  path->loadModelResults(operation, *this);
  transferred.setToUnits(unitListOf(controlledStreamDestination_));
  path->getControlledStreams().add(transferred);
  if (!ownPath) operation->addEmissionPath(std::make_unique<EmissionControlPath>(*path));
}

}  // namespace bw
