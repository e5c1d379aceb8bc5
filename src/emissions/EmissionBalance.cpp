/*
 * Compares amounts component by component and reports each difference beyond the tolerance as a
 * fault carrying a unit, a tag and a mass. One check bounds what a batch unit emits by what it
 * held, the other balances each device of a control path. Both first gather the union of
 * components over all the amounts compared, so that one present in a single amount is still
 * checked.
 */
#include "emissions/EmissionBalance.h"

#include <algorithm>
#include <string>

#include "emissions/AirEmissionModel.h"
#include "emissions/control/EmissionControlPath.h"
#include "equipment/EquipmentUnit.h"

namespace bw {

std::vector<ConservationFault> findEmissionExcess(const AirEmissionModel& model, int events) {
  std::vector<ConservationFault> faults;
  const EquipmentUnit* unit = model.getEquipmentUnit();
  // A model without a unit, or with one that is not a batch unit, gives an empty list, the same
  // answer as a unit without excess.
  if (!unit || unit->getUnitType() != "Batch") return faults;
  const Contents uncontrolled = model.getUncontrolledEmission();
  const Contents controlled = model.getControlledEmission();
  Array<PureComponent> components;
  addComponentsOf(uncontrolled, components);
  addComponentsOf(controlled, components);
  // held[i] belongs to components[i], so the component list must be complete before this call.
  const Array<double> held = events == 1 ? model.getHeldAmounts(components)
                                         : model.getHeldAmountsOverUse(components, events);
  for (int i = 0; i < components.getCount(); ++i) {
    const PureComponent& component = components[i];
    // With 3 events of 2 kmol each and 5 kmol held, 6 is compared with 5 and the fault carries the
    // mass of -1 kmol.
    const double emitted =
        events * std::max(uncontrolled.getComponentMoles(component), controlled.getComponentMoles(component));
    // The cap lets a trace through on top of what was held; only more than held is a fault.
    if (!(emitted <= held[i]) && exceedsBalanceTolerance(emitted - held[i], emitted, 2 * kNoneKmol))
      faults.push_back({unit, unit->getTag(), component.getCommonName(), componentMass(component, held[i] - emitted)});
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
    // A device without a unit is named by its place on the path, counted from 1.
    const std::string tag = device.getCurrentUnit() ? device.getCurrentUnitTag()
                                                    : path.getName() + " device " + std::to_string(d + 1);
    for (const PureComponent& component : components) {
      const double given = inlet.getComponentMoles(component) + added.getComponentMoles(component);
      const double left = outlet.getComponentMoles(component) + removed.getComponentMoles(component) +
                          captured.getComponentMoles(component);
      if (exceedsBalanceTolerance(given - left, given + left, 5 * kNoneKmol))
        faults.push_back({device.getCurrentUnit(), tag, component.getCommonName(), componentMass(component, given - left)});
    }
  }
  return faults;
}

}  // namespace bw
