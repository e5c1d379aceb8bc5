#include "emissions/EmissionBalance.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "emissions/AirEmissionModel.h"
#include "emissions/control/EmissionControlPath.h"
#include "equipment/EquipmentUnit.h"

namespace bw {

namespace {

constexpr double kNoneKmol = 1e-9;  // an amount the engine holds as none
constexpr double kRelative = 1e-9;

void addComponentsOf(const Material& material, Array<PureComponent>& components) {
  for (const PureComponent& component : material.getPureComponentList())
    if (!components.contains(component)) components.add(component);
}

// A component without a molecular weight is reported in kmol.
double kilograms(const PureComponent& component, double kmol) {
  const double weight = component.getMolecularWeight();
  return kmol * (weight > 0.0 ? weight : 1.0);
}

bool unbalanced(double kmol, double carried, int amounts) {
  if (!std::isfinite(kmol) || !std::isfinite(carried)) return true;
  const double size = std::fabs(kmol);
  return size > kNoneKmol * amounts && size > kRelative * carried;
}

}  // namespace

std::vector<ConservationFault> findEmissionExcess(const AirEmissionModel& model) {
  std::vector<ConservationFault> faults;
  const EquipmentUnit* unit = model.getEquipmentUnit();
  if (!unit || unit->getUnitType() != "Batch") return faults;
  const Contents uncontrolled = model.getUncontrolledEmission();
  const Contents controlled = model.getControlledEmission();
  Array<PureComponent> components;
  addComponentsOf(uncontrolled, components);
  addComponentsOf(controlled, components);
  const Array<double> held = model.getHeldAmounts(components);
  for (int i = 0; i < components.getCount(); ++i) {
    const PureComponent& component = components[i];
    const double emitted =
        std::max(uncontrolled.getComponentMoles(component), controlled.getComponentMoles(component));
    // The cap lets a trace through on top of what was held.
    if (unbalanced(emitted - held[i], emitted, 2) && emitted > held[i])
      faults.push_back({unit, unit->getTag(), component.getCommonName(), kilograms(component, held[i] - emitted)});
  }
  return faults;
}

std::vector<ConservationFault> findDeviceFaults(const EmissionControlPath& path) {
  std::vector<ConservationFault> faults;
  for (int d = 0; d < path.getDeviceCount(); ++d) {
    const EmissionControlDevice& device = *path.getDevice(d);
    const Contents inlet = device.getInlet(), added = device.getAdded(), outlet = device.getOutlet(),
                   removed = device.getRemoved(), captured = device.getCaptured();
    Array<PureComponent> components;
    for (const Contents* amounts : {&inlet, &added, &outlet, &removed, &captured})
      addComponentsOf(*amounts, components);
    const std::string tag = device.getCurrentUnit() ? device.getCurrentUnitTag()
                                                    : path.getName() + " device " + std::to_string(d + 1);
    for (const PureComponent& component : components) {
      const double given = inlet.getComponentMoles(component) + added.getComponentMoles(component);
      const double left = outlet.getComponentMoles(component) + removed.getComponentMoles(component) +
                          captured.getComponentMoles(component);
      if (unbalanced(given - left, given + left, 5))
        faults.push_back({device.getCurrentUnit(), tag, component.getCommonName(), kilograms(component, given - left)});
    }
  }
  return faults;
}

}  // namespace bw
