#pragma once
// Components with a phase name and a value each, plus an optional key component with a
// phase text and one value. The yield-reaction sub-model reads the values as the mass
// fractions of the listed products and the single value as the heat of reaction per unit
// mass of the key component (J/kg). A value: copies own a copy of the key component.

#include <memory>
#include <string>

#include "foundation/Array.h"
#include "platform/material/PureComponent.h"

namespace bw {

class ComponentYieldSpec {
 public:
  ComponentYieldSpec() = default;
  ComponentYieldSpec(const ComponentYieldSpec& other);
  ComponentYieldSpec& operator=(const ComponentYieldSpec& other);
  ~ComponentYieldSpec();

  Array<PureComponent> getComponents() const { return components_; }
  Array<std::string> getPhases() const { return phases_; }
  Array<double> getValues() const { return values_; }
  int getComponentCount() const { return components_.getCount(); }
  const PureComponent* getKeyComponent() const { return keyComponent_.get(); }
  std::string getBasisText() const { return basisText_; }
  double getValue() const { return value_; }

  void setComponents(const Array<PureComponent>& components) { components_ = components; }
  void setValues(const Array<double>& values) { values_ = values; }
  // Appends the normalised names (it does not clear the list first), each compared
  // ignoring case: VAPOR/GAS give "VAPOR"; "LIQUID2", "SOLID", "CELL1", "CELL2" stand;
  // any other text, the empty one included, gives "LIQUID1".
  void setPhases(const Array<std::string>& phases);
  void setKeyComponent(const PureComponent& component);
  void setBasisText(const std::string& text) { basisText_ = text; }
  void setValue(double value) { value_ = value; }

 private:
  Array<double> values_;
  Array<PureComponent> components_;
  Array<std::string> phases_;
  std::unique_ptr<PureComponent> keyComponent_;
  std::string basisText_;
  double value_ = 0;
};

}  // namespace bw
