#include "operations/columns/ColumnUnitContents.h"

#include "equipment/EquipmentUnit.h"
#include "foundation/NumericHelpers.h"
#include "foundation/Stream.h"
#include "operations/framework/ChargeSpec.h"
#include "operations/framework/TransferSpec.h"

namespace bw {

Contents columnContentsAtStart(EquipmentUnit* column, double startTime) {
  const UnitContents held = getUnitContents(column);
  if (held.get() && !held.created()) return *held.get();
  Contents contents;
  contents.setEquipmentUnit(column);
  contents.setTime(startTime);
  return contents;
}

void setOutletStreamAttributes(Stream& stream, const TransferSpec& outlet) {
  const long category = outlet.getStreamField100092();
  stream.setStreamCategoryID(static_cast<int>(category == kMissingId ? 0 : category));
  stream.setUserLabel(outlet.getStreamLabel());
  stream.setCompanyCode(outlet.getStreamField100091());
}

}  // namespace bw
