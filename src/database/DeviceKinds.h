#pragma once
// The kind of an emission-control device, from the equipment class of its unit. Kinds 9, 12
// and 31 are flash devices (CFlashECD), 8 the path's final vent (VaporEmissionVent), every
// other kind a plain efficiency device (EmissionControlDevice).

namespace bw {

inline constexpr int kFinalVentKind = 8;
inline constexpr int kFlashListKind = 31;
inline constexpr int kVaporListKind = 32;

// The kind of the class table; 0 for a class the table does not list.
int deviceKindOfClass(long equipmentClassID);
// The table's kind, else the first "FlashEmissionControlList" (31) or
// "VaporEmissionControlList" (32) drop-down row of the class in the equipment database;
// a class with neither is a plain efficiency device (32), so that the device and kind lists
// stay parallel.
int readDeviceKind(long equipmentClassID);
bool isFlashDeviceKind(int kind);
// A class whose units are emission-control devices: one with a "FlashEmissionControlList" or
// "VaporEmissionControlList" drop-down row. The table's class numbers give a device its kind,
// never make a class a device: a plant numbers its classes as it will, and an agitator of a
// number the table lists is no scrubber.
bool isDeviceClass(long equipmentClassID);

}  // namespace bw
