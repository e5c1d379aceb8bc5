/*
 * Adds a component to three arrays in step, so one index reads its coefficient, ID and phase text.
 */
#include "properties/ReactionTextEntry.h"

#include "foundation/TextHelpers.h"

namespace bw {

void ReactionTextEntry::addComponent(long componentID, const std::string& phase, double coefficient) {
  coefficients_.add(coefficient);
  componentIDs_.add(componentID);
  const bool liquid = equalsIgnoreCase(phase, "liquid1") || equalsIgnoreCase(phase, "liquid2");
  phaseTexts_.add(liquid ? std::string("Liquid") : phase);
}

}  // namespace bw
