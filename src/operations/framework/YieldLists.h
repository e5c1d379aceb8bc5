#pragma once
// The lists of a reaction by yield as a parameter group stores them (group type 200015):
// the components (field 100041, missing ids passed over), their phase texts (100050) and
// their mass fractions (100082), each in SubGroupIndex order.

#include <string>

#include "foundation/Array.h"
#include "platform/material/PureComponent.h"

namespace bw {

class CFieldDataSet;

struct YieldLists {
  Array<PureComponent> components;
  Array<std::string> phases;
  Array<double> fractions;
};

inline constexpr long kYieldGroupType = 200015;

// Empty lists for a missing group (-999999999).
YieldLists readYieldLists(CFieldDataSet* fields, long stepID, long groupID);

}  // namespace bw
