#include "operations/solids/SizeClassBalance.h"

#include <algorithm>
#include <cmath>

#include "foundation/MaterialHelpers.h"
#include "platform/material/Material.h"
#include "platform/material/ThermoPhase.h"

namespace bw {

namespace {

// `classes` laid on the union of their bounds and those of `grid`.
Array<SizeDistributionElement> classesOnGrid(const Array<SizeDistributionElement>& classes,
                                             const Array<SizeDistributionElement>& grid) {
  Material holder;
  holder.setPhaseSizeDistribution(SOLID, classes);
  holder.updatePhaseSizeDistribution(SOLID, grid);
  return holder.getPhaseSizeDistribution(SOLID);
}

// Per class: the given outlet asks `asked` of each class of the feed's `held`; it keeps
// what fits, the other outlet the rest. Answers what was asked beyond the feed (kg).
double splitClasses(double askingMass, Array<SizeDistributionElement>& asking, double feedMass,
                    const Array<SizeDistributionElement>& held, Array<SizeDistributionElement>& rest) {
  double shortfall = 0.0;
  const int count = std::min(asking.getCount(), held.getCount());
  for (int i = 0; i < count; ++i) {
    const double asked = askingMass * asking[i].fraction;
    const double available = feedMass * held[i].fraction;
    if (asked <= available) {
      asking[i].fraction = asked;
      rest[i].fraction = available - asked;
    } else {
      asking[i].fraction = available;
      rest[i].fraction = 0.0;
      shortfall += asked - available;
    }
  }
  // Classes the feed's grid lacks hold nothing of it.
  for (int i = count; i < asking.getCount(); ++i) asking[i].fraction = rest[i].fraction = 0.0;
  return shortfall;
}

// Moves `mass` kg of the overflow's material to the underflow; both keep one composition.
void moveShortfall(Contents& overflow, Contents& underflow, double mass) {
  const double overflowMass = overflow.getMass();
  mass = std::min(mass, overflowMass);
  if (!(mass > 0.0)) return;
  if (underflow.getMoles() > 0.0) {
    underflow.setMass(underflow.getMass() + mass);
  } else {
    // An empty underflow has no composition of its own to grow.
    Contents moved = overflow;
    moved.setMass(mass);
    moved.setEquipmentUnit(underflow.getEquipmentUnit());
    moved.setTime(underflow.getTime());
    underflow = moved;
  }
  overflow.setMass(overflowMass - mass);
}

}  // namespace

double balanceSizeClasses(Contents& feed, Contents& overflow, Contents& underflow,
                          Array<SizeDistributionElement>& overflowClasses,
                          Array<SizeDistributionElement>& underflowClasses, ClassesGivenFor given) {
  const Array<SizeDistributionElement>& feedClasses = feed.getPhase(SOLID)->getSizeDistribution();
  if (feedClasses.isEmpty()) return 0.0;
  const bool overflowGiven = given == ClassesGivenFor::Overflow;
  if ((overflowGiven ? overflowClasses : underflowClasses).isEmpty()) return 0.0;

  Array<SizeDistributionElement> grid = classesOnGrid(feedClasses, overflowGiven ? overflowClasses : underflowClasses);
  for (SizeDistributionElement& cell : grid) cell.fraction = 0.0;
  feed.updatePhaseSizeDistribution(SOLID, grid);
  const Array<SizeDistributionElement>& held = feed.getPhase(SOLID)->getSizeDistribution();

  double shortfall = 0.0;
  if (overflowGiven) {
    overflow.setPhaseSizeDistribution(SOLID, overflowClasses);
    overflow.updatePhaseSizeDistribution(SOLID, grid);
    overflowClasses = overflow.getPhaseSizeDistribution(SOLID);
    underflowClasses = overflowClasses;
    shortfall = splitClasses(overflow.getMass(), overflowClasses, feed.getMass(), held, underflowClasses);
    if (shortfall > 0.0) moveShortfall(overflow, underflow, shortfall);
  } else {
    underflowClasses = classesOnGrid(underflowClasses, grid);
    overflowClasses = underflowClasses;
    splitClasses(underflow.getMass(), underflowClasses, feed.getMass(), held, overflowClasses);
  }
  setNormalizedPhaseSizeDistribution(overflow, SOLID, overflowClasses);
  setNormalizedPhaseSizeDistribution(underflow, SOLID, underflowClasses);
  return shortfall;
}

double medianOfClassShares(const Array<SizeDistributionElement>& classes) {
  double sum = 0.0;
  for (const SizeDistributionElement& c : classes) sum += c.fraction;
  if (!(sum > 0.0) || !std::isfinite(sum)) return 0.0;
  Array<SizeDistributionElement> shares = classes;
  for (SizeDistributionElement& c : shares) c.fraction /= sum;
  return getMedianParticleSize(shares);
}

}  // namespace bw
