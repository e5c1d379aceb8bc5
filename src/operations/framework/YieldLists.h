#pragma once
// The lists of a reaction by yield as a parameter group stores them (group type 200015):
// the components (field 100041, missing ids passed over), their phase texts (100050) and
// their mass fractions (100082), each in SubGroupIndex order.

#include <string>

#include "foundation/Array.h"
#include "platform/material/PureComponent.h"

namespace bw {

class CFieldDataSet;
class Operation;

struct YieldLists {
  Array<PureComponent> components;
  Array<std::string> phases;
  Array<double> fractions;
};

inline constexpr long kYieldGroupType = 200015;

// Empty lists for a missing group (-999999999). A component row that names no pure
// component is a fault of `operation` naming the field: a yield shared out to it would have
// no molecular weight to become moles by.
YieldLists readYieldLists(Operation& operation, CFieldDataSet* fields, long stepID, long groupID);

// The key component a heat of reaction per unit mass is counted on: field 100031 of
// `groupID` holding `keyID` (-999999999 when the row is missing). Where that heat is given
// (not 0 and not 1e35), a key component that names no pure component is a fault of
// `operation` naming the field: the heat, and the duty it makes, would be dropped.
void checkKeyComponent(Operation& operation, long groupID, long keyID, double heatOfReactionPerMass);

}  // namespace bw
