/*
 * Copies a yield specification so that each copy owns a separate key component, and normalises
 * phase texts as they are stored.
 */
#include "operations/framework/ComponentYieldSpec.h"

#include "database/TextOptions.h"
#include "platform/material/Phase.h"

namespace bw {

ComponentYieldSpec::ComponentYieldSpec(const ComponentYieldSpec& other)
    : values_(other.values_),
      components_(other.components_),
      phases_(other.phases_),
      keyComponent_(other.keyComponent_ ? std::make_unique<PureComponent>(*other.keyComponent_) : nullptr),
      basisText_(other.basisText_),
      value_(other.value_) {}

ComponentYieldSpec& ComponentYieldSpec::operator=(const ComponentYieldSpec& other) {
  if (this == &other) return *this;
  values_ = other.values_;
  components_ = other.components_;
  phases_ = other.phases_;
  // The copy is built before the old component is released; a source without a key component
  // leaves this one null.
  keyComponent_ = other.keyComponent_ ? std::make_unique<PureComponent>(*other.keyComponent_) : nullptr;
  basisText_ = other.basisText_;
  value_ = other.value_;
  return *this;
}

ComponentYieldSpec::~ComponentYieldSpec() = default;

void ComponentYieldSpec::setPhases(const Array<std::string>& phases) {
  // Two calls with three texts each leave six phases, so positions match the components only after
  // one call on an empty list.
  for (const std::string& text : phases) phases_.add(phaseNameOf(phaseOfOption(text).value_or(LIQUID1)));
}

void ComponentYieldSpec::setKeyComponent(const PureComponent& component) {
  // Destroys the previous key component, so a pointer taken earlier from getKeyComponent dangles.
  keyComponent_ = std::make_unique<PureComponent>(component);
}

}  // namespace bw
