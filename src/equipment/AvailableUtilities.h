#pragma once
// The process-wide list of available utilities: one Utility per services row, in the
// order the services query gives them. The engine refills it before each run; models
// search copies of its entries and never change it.

#include "equipment/Utility.h"
#include "foundation/Array.h"

namespace bw {

Array<Utility>& getAvailableUtilityList();

}  // namespace bw
