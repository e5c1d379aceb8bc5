// The model's emission-control step: the uncontrolled emission through the unit's path,
// the walk that takes a condenser's outlet temperature as the vent's, and the device blocks
// of the diagnostics file.

#include <algorithm>
#include <cmath>

#include "database/OperationDefaultsSet.h"
#include "emissions/AirEmissionModel.h"
#include "emissions/EmissionText.h"
#include "emissions/control/CFlashECD.h"
#include "database/DeviceKinds.h"
#include "emissions/control/EmissionControlPath.h"
#include "equipment/EquipmentUnit.h"
#include "foundation/NumericHelpers.h"
#include "foundation/RunFiles.h"
#include "operations/framework/Operation.h"

namespace bw {

namespace {

// Key of the default that walkControlDevices looks up once and compares with the vessel's and the
// devices' pressures.
constexpr long kAmbientPressure = 43;
constexpr long kNoUsableDevice = 10000617;
constexpr long kCondenserTemperatureTaken = 10000512;
constexpr long kDeviceSkipped = 10000193;

// Null when there is no operation or it has no usable path for the unit, so both callers test the
// result before using it. The pointer still belongs to the operation, which is why they work on a
// copy.
EmissionControlPath* configuredPath(Operation* operation, const EquipmentUnit* unit) {
  // The emission services make every path; any other object counts as none.
  return operation ? dynamic_cast<EmissionControlPath*>(operation->findEmissionPathOfUnit(unit)) : nullptr;
}

}  // namespace

// Runs the emission through a fresh copy of the unit's configured path, placed in the caller's
// path object, so the operation's own path is not changed by the run.
void AirEmissionModel::applyControlDevices(Operation* operation, EquipmentUnit* unit, EmissionControlPath* path) {
  if (!hasEmission_ || !path) return;
  const EmissionControlPath* configured = configuredPath(operation, unit);
  // Returning here leaves the caller's path object as it was; it is overwritten only once there is
  // a device to run.
  if (!configured || configured->hasNoDevices()) return;
  *path = EmissionControlPath(*configured);
  // The order counts: the devices work on the model results loaded here, and the controlled
  // streams and the report below are made from what the devices leave behind.
  path->loadModelResults(operation, *this);
  path->runDevices();
  path->createControlledStreams(operation);
  const EquipmentUnitList first(path->getFirstDeviceUnit());
  // With devices in place the uncontrolled emission goes to the first of them, so the streams'
  // destination is reset to that unit.
  for (Stream& stream : emissionStreams_) stream.setToUnits(first);
  writeControlDeviceReport(path);
}

// Walks from the vent outwards, removing devices whose outlet temperature is known and lowering
// the vent temperature for each condenser. The temperature and the shortened path are then handed
// to the operation. The unit must not be null, since its ID is read at the end.
void AirEmissionModel::walkControlDevices(Operation* operation, EquipmentUnit* unit, double temperature) {
  const EmissionControlPath* configured = configuredPath(operation, unit);
  if (!configured) return;
  const double ambient = COperationDefaultsSet::Instance()->getDefault(kAmbientPressure);
  const double finalPressure = finalContents_.getPressure();
  const double initialPressure = initialContents_.getPressure();
  // A final pressure at or above ambient counts as ambient, and so does one that is not positive,
  // which is tested first to avoid dividing by zero. With ambient 101325 and final 50000 the ratio
  // is about 1.03, so the vessel is under vacuum.
  const bool atAmbient = !(finalPressure > 0.0) || (ambient - finalPressure) / finalPressure < 1e-9;
  auto copy = std::make_unique<EmissionControlPath>(*configured);
  if (copy->hasNoDevices()) {
    addMessage(kNoUsableDevice);
  } else {
    int i = 0;
    // The index moves on only past a device that is kept. After a removal it stays, and the count
    // is read afresh on each pass.
    while (i < copy->getDeviceCount()) {
      const EmissionControlDevice& device = *copy->getDevice(i);
      const double outletPressure = device.getOutletPressure();
      // A device that discharges at or above ambient pressure ends the walk and stays in the path.
      // The kNotGiven test comes first because that marker must not be compared as a pressure.
      if (outletPressure != kNotGiven && ambient - outletPressure < 1e-9) {
        ++i;
        break;
      }
      const bool flash = isFlashDeviceKind(copy->getDevicePositionKind(i));
      // A direct-contact condenser also ends the walk and is kept, with its outlet temperature not
      // taken.
      if (flash && device.isDirectContact()) break;
      const double outletTemperature = device.getOutletTemperature();
      // Without an outlet temperature there is nothing to take over, so the device is kept and the
      // walk goes on.
      if (outletTemperature == kNotGiven) {
        ++i;
        continue;
      }
      if (flash) {
        // The coldest condenser counts: starting at 298 with outlets of 278 and then 283, the
        // result stays 278.
        temperature = std::min(temperature, outletTemperature);
        addMessage(kCondenserTemperatureTaken, device.getCurrentUnitTag());
      } else {
        addMessage(kDeviceSkipped, device.getCurrentUnitTag());
      }
      // The device reference must not be used after this; the test below works on the flag and
      // temperature read before the removal.
      copy->removeDevice(i);
      // Under vacuum the walk continues to the next device. At ambient it continues only if the
      // final contents still hold a first liquid and the initial pressure does not exceed the
      // total vapour pressure at the condenser's outlet.
      if (flash && atAmbient &&
          (finalContents_.getPhaseMoles(LIQUID1) < 1e-9 || initialPressure + 1e-9 > totalVaporPressure(outletTemperature)))
        break;
    }
    if (i == 0) addMessage(kNoUsableDevice);
  }
  // Stored even when no condenser lowered it, in which case it is the temperature passed in.
  operation->setEcdOutletTemperature(unit->getId(), temperature);
  // The replaced paths end here, after the exchange.
  std::vector<std::unique_ptr<IEmissionControlPath>> replaced = operation->replaceEmissionPath(unit, std::move(copy));
}

// Builds the text for all devices in one string and writes it to the diagnostics file in a single
// call.
void AirEmissionModel::writeControlDeviceReport(const EmissionControlPath* path) const {
  if (!path) return;
  const emissionText::Shown mass("Mass"), temperature("Temperature"), pressure("Pressure");
  const std::string indent(15, ' ');
  const Array<PureComponent> components = path->getComponents();
  using emissionText::general;
  using emissionText::padLeft;
  std::string block;
  for (int i = 0; i < path->getDeviceCount(); ++i) {
    const EmissionControlDevice& device = *path->getDevice(i);
    block += "\tControl Device: ";
    const IEquipmentUnit* unit = path->getDeviceUnit(i);
    if (!unit) continue;
    const std::string tag = unit->getTag();
    block += tag + "\r\n";
    block += indent + "T(in) = " + temperature(device.getInletTemperature()) + " " + temperature.unit +
             "  T(out) = " + temperature(device.getOutletTemperature()) + " " + temperature.unit + "\r\n";
    block += indent + "P(in) = " + pressure(device.getInletPressure()) + " " + pressure.unit +
             "  P(out) = " + pressure(device.getOutletPressure()) + " " + pressure.unit + "\r\n";
    // The carried gas is held in kmol and shown in mol.
    block += indent + "Non condensable moles = " + general(device.getNonCondensableMoles() * 1000.0) + " mol\r\n";
    block += "\r\n";
    block += "\t\t" + padLeft("Compound", 20) + padLeft("Liquid Mole fractions", 25) +
             padLeft("Vapor Mole fractions", 25) + "Emissions(" + mass.unit + ")" + std::string(10, ' ') +
             "Vapor Pressures (" + pressure.unit + ")\r\n";
    block += std::string(110, ' ') + "at T(out)\r\n";
    const Contents removed = device.getRemoved();
    const Contents outlet = device.getOutlet();
    // The liquid column is filled for the first device only; later ones show N/A there.
    for (const PureComponent& component : components) {
      block += "\t\t" + padLeft(component.getCommonName(), 25) +
               padLeft(i == 0 ? general(removed.getMoleFraction(component)) : "N/A", 20) +
               padLeft(general(outlet.getMoleFraction(component)), 25) +
               padLeft(mass(outlet.getComponentMass(component)), 25) +
               padLeft(pressure(component.getVaporPressure(device.getOutletTemperature())), 15) + "\r\n";
    }
    block += "\r\n" + indent + "Note: Activity Coefficient model used in " + tag + " is " + activityModelName_ + "\r\n";
    for (const PureComponent& component : components) {
      const std::string name = component.getCommonName();
      // Notes are matched by unit tag and common name, and those for a phase other than 0 or 1 are
      // left out.
      for (const ActivityCoefficientNote& note : path->getActivityNotes()) {
        if (note.unitTag == tag && note.componentName == name && (note.componentPhase == 0 || note.componentPhase == 1))
          block += indent + "Note: Activity Coefficient of " + name + " at T(out) is " + general(note.value) + "\r\n";
      }
    }
    block += "\r\n\r\n";
  }
  block += "\r\n";
  writeToRunFile(RunFile::ADG, block);
}

}  // namespace bw
