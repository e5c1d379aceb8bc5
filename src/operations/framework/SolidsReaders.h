#pragma once
// Parameter groups that the solid-liquid separation and the solids operations share, read
// for an operation of the step. A group the store cannot open is a fault of the operation's
// data naming the group; a missing group leaves the record empty.

#include <memory>
#include <string>

#include "foundation/Array.h"
#include "platform/material/PureComponent.h"
#include "platform/material/SizeDistributionElement.h"

namespace bw {

class BatchOperation;

// Group 200100: per sub-group a lower (100238) and upper (100239) size (m) and a fraction
// (100240); a class for every index that all three lists have, the fractions scaled to sum
// to 1. Fractions that sum to 0 or less give no classes and a fault that does not stop the
// operation (the distribution is taken as not given).
// `groupIndex` picks one of several such groups (-1: the operation's only one).
Array<SizeDistributionElement> readSizeDistribution(BatchOperation& operation, long stepID, long groupIndex = -1);

// Groups 200085, the heat loss (100022 text, 100184 rate in W, 100190 reference area in
// m2; 1e35 not given), and 200007, the heat effect (100022 basis, 100132 J/kg, 0 when the
// group or row is missing; 100031 the key component, none when missing).
struct SolidsHeatInputs {
  std::string lossText;
  double lossRate = 1e35;
  double referenceArea = 1e35;
  std::string effectBasis;
  double specificHeatEffect = 0.0;
  std::unique_ptr<PureComponent> keyComponent;
};
SolidsHeatInputs readSolidsHeatGroups(BatchOperation& operation, long stepID);

// Group 200122: an amount of listed components taken out of a slurry.
struct RemovalRule {
  double amount = 1e35;  // 100004, in its user unit
  std::string amountUnit;
  std::string location;  // 100234: "cake" or the mother liquor
  std::string basis;     // 100236: "mass" or "mole"
  Array<PureComponent> components;  // 100041
  Array<double> shares;             // 100235, not given as 0
};
RemovalRule readRemovalRule(BatchOperation& operation, long stepID);

}  // namespace bw
