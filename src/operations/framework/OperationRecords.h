#pragma once
// The small records an operation keeps by value: its labour, measured properties, other
// costs, schedule constraints, auxiliary usage intervals, packaging materials and
// air-emission records. Times in s, costs in internal units; 1e35 marks a value not given
// (for an offset: 0; for a duration: until the operation ends) and -999999999 a missing id.

#include <string>

#include "foundation/Array.h"
#include "foundation/NumericHelpers.h"
#include "platform/material/Composition.h"
#include "platform/material/PureComponent.h"

namespace bw {

namespace op {
using bw::kMissingId;
using bw::kNotGiven;
}  // namespace op

// Labour used in one batch; start and end in display "Time" units.
struct LaborUsage {
  int batch = 0;
  double start = 0;
  double end = 0;
  double operators = 0;
  long laborGradeId = op::kMissingId;
  double cost = 0;
};

// One labour requirement of the operation.
struct LaborRequirement {
  long laborGradeId = op::kMissingId;
  double operators = op::kNotGiven;
  double startDelay = op::kNotGiven;  // s after the operation's start
  double duration = op::kNotGiven;    // s
  std::string startDelayUnit;
  double costRate = op::kNotGiven;  // cost per s; 0 for a grade without a positive cost
};

// A property the user measured for a unit: kind 1 density, 2 viscosity, 3 heat capacity.
// The value stays in its unit until it is used.
struct MeasuredProperty {
  long equipmentId = op::kMissingId;  // a unit or a pool
  long kind = op::kMissingId;
  long requestedId = op::kMissingId;  // the pool, once the unit has been chosen from it
  double value = op::kNotGiven;
  std::string unit;
};

struct OtherCostItem {
  std::string item;
  double cost = op::kNotGiven;
  std::string costUnit;
};

// "Starts-After" or "Parallel-To" another operation, with a delay in s.
struct ScheduleConstraint {
  std::string type;
  long otherOperationId = op::kMissingId;
  double delay = 0;
  std::string delayUnit;
};

// Occupation of an auxiliary unit: offset from the operation's start and duration in s.
struct UsageInterval {
  long equipmentId = op::kMissingId;
  double startOffset = 0;
  double duration = op::kNotGiven;
  std::string text;
};

// One packaging material that a filling used in a batch: amount is the number used and
// unit the unit text of its cost (a unit cost, in internal units). quantityPerGroup units
// serve containersPerGroup filled containers.
struct PackagingMaterial {
  long materialId = op::kMissingId;
  std::string name;
  double amount = 0;
  std::string unit;
  int batch = 0;
  double cost = 0;
  double quantityPerGroup = 0;
  double containersPerGroup = 0;
};

struct ComponentAmount {
  PureComponent component;
  double amount = 0;
};

struct ComponentValue {
  long componentId = op::kMissingId;
  double value = 0;
};

// One vented unit of the operation and the parameters of its air-emission event; the
// event values are written back by the air-emission computation. Copied member by member.
struct AirEmissionRecord {
  long chosenUnitId = op::kMissingId;  // the requested unit or pool until a unit is chosen
  long requestedUnitId = op::kMissingId;
  int airEmissionModelID = 0;  // emission method 1..48
  std::string modelName;
  double factor = op::kNotGiven;
  double leakRate = op::kNotGiven;  // kmol/s
  double initialTemperature = op::kNotGiven;
  double finalTemperature = op::kNotGiven;
  double initialPressure = op::kNotGiven;
  double finalPressure = op::kNotGiven;
  double sweepRate = op::kNotGiven;
  double fillVolume = op::kNotGiven;
  double systemVolume = op::kNotGiven;
  double systemTemperature = op::kNotGiven;
  double volumeFreeSpace = op::kNotGiven;
  double amountOfGasEvolved = op::kNotGiven;
  double weightOfSolidAfterDry = op::kNotGiven;
  double lossOnDrying = op::kNotGiven;
  Array<PureComponent> components;
  Array<double> amounts;
  unsigned char flag1 = 0;
  double value1 = op::kNotGiven;
  std::string basisText;
  double recordValue = op::kNotGiven;
  double value2 = op::kNotGiven;
  std::string pendingMessageText;
  long pendingMessageId = 0;
  Array<ComponentAmount> closureIn;
  Array<ComponentAmount> closureOut;
  unsigned char flag2 = 0;
  int activityModelCode = 0;
  Array<ComponentValue> activityCoefficients;
  Array<ComponentValue> henryConstants;
  Array<long> henryComponentIds;
  Array<PureComponent> componentList;
  Array<Composition> composition;
  double additionalVolume = op::kNotGiven;
  double givenInitialPressure = op::kNotGiven;
  double givenFinalPressure = op::kNotGiven;
  double givenSystemTemperature = op::kNotGiven;
  double sweepGasFlowRate = op::kNotGiven;
  double referenceMassTransferCoefficient = op::kNotGiven;
  double referenceMolecularWeight = op::kNotGiven;
  std::string calculationText;
};

}  // namespace bw
