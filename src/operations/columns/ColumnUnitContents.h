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

// A column unit's contents as the column models take them: the holding unit, its column and
// void volumes (0 without a unit), the contents without the packing, and the packing that
// came out of them.
struct ColumnContentsSplit {
  IEquipmentUnit* unit = nullptr;
  double columnVolume = 0.0;
  double voidVolume = 0.0;
  Contents withoutPacking;
  Contents packing;
};
ColumnContentsSplit splitColumnContents(const Contents& contents);

// Why a column operation takes no gas in its charges: what it passes through the bed is
// liquid, and a gas would leave its balance.
inline constexpr const char* kColumnTakesNoGas = "a column passes no gas";

// The outlet's stream category (none given: 0), user label and company code on the stream.
void setOutletStreamAttributes(Stream& stream, const TransferSpec& outlet);

}  // namespace bw
