#pragma once
// The contents with which a unit enters an operation: a batch unit's contents at the start
// of its latest use (the use the operation's start opened); for any other unit, or a batch
// unit without a use, empty contents held by the unit at the operation's start time (s).
// A copy: contents made for a unit that is not a batch unit are never kept.

#include "foundation/Contents.h"

namespace bw {

class EquipmentUnit;

Contents unitContentsAtStart(EquipmentUnit* unit, double startTime);

}  // namespace bw
