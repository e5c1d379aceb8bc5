#pragma once
// The kind of an emission-control device, from the class of its unit. Kinds 9 and 31 are
// flash devices (CFlashECD), 8 the path's final vent (VaporEmissionVent), every other kind a
// plain efficiency device (EmissionControlDevice).

#include <cstdint>

namespace bw {

inline constexpr int kFinalVentKind = 8;
inline constexpr int kCondenserKind = 9;
inline constexpr int kFlashListKind = 31;
inline constexpr int kVaporListKind = 32;

// A class whose name makes it a vent condenser (class_role::kVentCondenser in `classRoles`)
// is a flash device, one whose name makes it another device (a scrubber) an efficiency
// device (32); any other takes the first "FlashEmissionControlList" (31) or
// "VaporEmissionControlList" (32) drop-down row of the class in the equipment database; a
// class with neither is a plain efficiency device (32), so that the device and kind lists
// stay parallel. The class is known by its name and its own drop-down rows, never by its
// number: a copy of a class with its rows is the same device.
int readDeviceKind(std::uint32_t classRoles, long equipmentClassID);
bool isFlashDeviceKind(int kind);
// A class whose units are emission-control devices: one with a "FlashEmissionControlList" or
// "VaporEmissionControlList" drop-down row.
bool isDeviceClass(long equipmentClassID);

}  // namespace bw
