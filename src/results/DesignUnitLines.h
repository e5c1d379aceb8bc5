#pragma once
// The size lines of one vessel in the design reports (base case and each design): capacity,
// fill factor and maximum capacity, the minimum stirred volume when given, and "FIXED" for
// each time the fixed list names the unit. Volumes in the run's display unit, as "%g".

#include "foundation/Array.h"

namespace bw {

class EquipmentUnit;
class Utf16TextStream;

void writeDesignUnitSizes(Utf16TextStream& out, const EquipmentUnit& unit, const Array<long>& fixedEquipmentIds);

}  // namespace bw
