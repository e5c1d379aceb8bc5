#pragma once
// What the reaction operations and their model share.

#include "foundation/Contents.h"

namespace bw {

class EquipmentUnit;
class IExternalModelLinks;
class Operation;

// The contents with which a vessel enters a reaction operation: a batch unit's own current
// contents (copied); for any other unit, or none, empty contents held by it at the
// operation's start time (s).
Contents reactorContentsAtStart(EquipmentUnit* unit, double startTime);

// The links to the outside simulators of the operation's run; null without an operation, a
// run or links.
IExternalModelLinks* externalModelLinksOf(const Operation* operation);

}  // namespace bw
