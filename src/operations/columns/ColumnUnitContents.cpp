/*
 * Supplies the column operations with the contents a column starts from, the split of those
 * contents into packing and the rest, and the labels of an outlet stream. The split leaves the
 * contents passed in unchanged and hands its parts back by value.
 */
#include "operations/columns/ColumnUnitContents.h"

#include "equipment/EquipmentUnit.h"
#include "foundation/NumericHelpers.h"
#include "foundation/Stream.h"
#include "operations/framework/ChargeSpec.h"
#include "operations/framework/TransferSpec.h"
#include "submodels/material/ColumnHelpers.h"

namespace bw {

Contents columnContentsAtStart(EquipmentUnit* column, double startTime) {
  const UnitContents held = getUnitContents(column);
  // Contents flagged as created are passed over even though the pointer is set; the unit and start
  // time are then set on fresh ones.
  if (held.get() && !held.created()) return *held.get();
  Contents contents;
  contents.setEquipmentUnit(column);
  contents.setTime(startTime);
  return contents;
}

// Without a unit both volumes stay 0, yet the packing subtraction still runs, with a null column.
ColumnContentsSplit splitColumnContents(const Contents& contents) {
  ColumnContentsSplit split;
  split.unit = contents.getEquipmentUnit();
  split.withoutPacking = contents;
  if (split.unit) {
    split.columnVolume = getColumnTotalVolume(*split.unit);
    split.voidVolume = getColumnUsableVolume(*split.unit);
  }
  split.withoutPacking -= getColumnPackingContents(dynamic_cast<const EquipmentUnit*>(split.unit),
                                                   contents.getPackingComponentID());
  // What came out exactly, so that the states put back no more packing than the unit held.
  split.packing = contents - split.withoutPacking;
  return split;
}

void setOutletStreamAttributes(Stream& stream, const TransferSpec& outlet) {
  const long category = outlet.getStreamField100092();
  // The missing marker must not reach the stream as an ID, so it becomes 0.
  stream.setStreamCategoryID(static_cast<int>(category == kMissingId ? 0 : category));
  stream.setUserLabel(outlet.getStreamLabel());
  stream.setCompanyCode(outlet.getStreamField100091());
}

}  // namespace bw
