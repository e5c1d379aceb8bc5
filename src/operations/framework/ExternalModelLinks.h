#pragma once
// How an operation reaches the links to the outside simulators.

namespace bw {

class IExternalModelLinks;
class Operation;

// The links to the outside simulators of the operation's run; null without an operation, a
// run or links.
IExternalModelLinks* externalModelLinksOf(const Operation* operation);

}  // namespace bw
