#pragma once
// The process-wide list of available utilities: one Utility per services row, in the
// order the services query gives them. The engine refills it before each run; models
// search copies of its entries and never change it.

#include <string>

#include "equipment/Utility.h"
#include "foundation/Array.h"

namespace bw {

Array<Utility>& getAvailableUtilityList();
// The materials database the list was read from: a list read from another is stale.
std::string& availableUtilitiesSource();

}  // namespace bw
