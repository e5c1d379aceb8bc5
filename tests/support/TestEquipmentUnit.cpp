#include "support/TestEquipmentUnit.h"

#include <utility>

namespace bw::test {

std::unique_ptr<TestEquipmentUnit> TestEquipmentUnit::read(long id, bool withAssociated) {
  CActualEquipmentUnitSet row;
  std::unique_ptr<TestEquipmentUnit> unit;
  if (row.OpenSet(id) && !row.IsEOF()) unit = std::make_unique<TestEquipmentUnit>(&row);
  row.CloseSet();
  if (unit && withAssociated) unit->readAssociatedUnits();
  return unit;
}

ScopedEquipmentDefaults::ScopedEquipmentDefaults(std::map<long, double> values)
    : values_(std::make_shared<std::map<long, double>>(std::move(values))) {
  previous_ = setEquipmentDefaultsSource([values = values_](long id) {
    auto it = values->find(id);
    return it == values->end() ? 0.0 : it->second;
  });
}

ScopedEquipmentDefaults::~ScopedEquipmentDefaults() { setEquipmentDefaultsSource(std::move(previous_)); }

}  // namespace bw::test
