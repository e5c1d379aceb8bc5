#pragma once
// The default condenser of a plant: the unit tagged "Default Condenser" of the plant in the
// equipment database. When the plant has none, one is added in a single transaction: a
// unit of the class whose role is vent condenser (class 3 where that is it) with design limits
// 0 and the property "Capacity" of 10 liter, under a new id that no unit holds yet. Where no
// class has that role, nothing is added and the run is told.

namespace bw {

// The condenser's ActualEquipmentID; -999999999 when it could be neither found nor added
// (the reason was shown, and nothing was written).
long getDefaultCondenserId(long plantID);

}  // namespace bw
