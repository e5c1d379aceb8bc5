/*
 * Records the link between transition and from-element on both sides at once.
 */
#include "recipe/SfcTransition.h"

#include "recipe/SfcElement.h"

namespace bw {

void SfcTransition::addFromElement(SfcElement* element) {
  fromElements_.add(element);
  if (element) element->addTransition(this);
}

}  // namespace bw
