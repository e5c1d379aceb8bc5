/*
 * Swaps in a map-backed source of equipment defaults for one scope and puts the previous source
 * back at its end; an ID missing from the map reads as 0.
 */
#include "support/TestEquipmentUnit.h"

#include <utility>

namespace bw::test {

ScopedEquipmentDefaults::ScopedEquipmentDefaults(std::map<long, double> values)
    : values_(std::make_shared<std::map<long, double>>(std::move(values))) {
  // The lambda shares ownership of the map, so it does not depend on this object's lifetime.
  previous_ = setEquipmentDefaultsSource([values = values_](long id) {
    auto it = values->find(id);
    return it == values->end() ? 0.0 : it->second;
  });
}

ScopedEquipmentDefaults::~ScopedEquipmentDefaults() { setEquipmentDefaultsSource(std::move(previous_)); }

}  // namespace bw::test
