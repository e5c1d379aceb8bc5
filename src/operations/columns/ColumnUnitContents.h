#pragma once
// What the column operations share about the column and its outlet.

#include "foundation/Contents.h"

namespace bw {

class EquipmentUnit;
class Stream;
class TransferSpec;

// The column's contents as the operation finds them: a batch unit's current contents, else
// empty contents held by the unit at the operation's start time (s).
Contents columnContentsAtStart(EquipmentUnit* column, double startTime);

// The outlet's stream category (none given: 0), user label and company code on the stream.
void setOutletStreamAttributes(Stream& stream, const TransferSpec& outlet);

}  // namespace bw
