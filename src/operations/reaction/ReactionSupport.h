#pragma once
// What the reaction operations and their model share.

#include "foundation/Array.h"
#include "foundation/Contents.h"
#include "properties/Reaction.h"
#include "operations/framework/DataSetReactions.h"

namespace bw {

class EquipmentUnit;

// The contents with which a vessel enters a reaction operation: a batch unit's own current
// contents (copied); for any other unit, or none, empty contents held by it at the
// operation's start time (s).
Contents reactorContentsAtStart(EquipmentUnit* unit, double startTime);

}  // namespace bw
