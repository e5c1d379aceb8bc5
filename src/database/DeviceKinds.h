#pragma once
// The kind of an emission-control device, from the class of its unit. Kinds 9 and 31 are
// flash devices (CFlashECD), 8 the path's final vent (VaporEmissionVent), every other kind a
// plain efficiency device (EmissionControlDevice).

#include <cstdint>
#include <string_view>

namespace bw {

inline constexpr int kFinalVentKind = 8;
inline constexpr int kCondenserKind = 9;
inline constexpr int kFlashListKind = 31;
inline constexpr int kVaporListKind = 32;

// A class whose name makes it a vent condenser (class_role::kVentCondenser) is a flash device, one whose name makes it another device (a scrubber) an efficiency
// device (32); any other takes the first "FlashEmissionControlList" (31) or
// "VaporEmissionControlList" (32) drop-down row of the class in the equipment database; a
// class with neither is a plain efficiency device (32), so that the device and kind lists
// stay parallel. The class is known by its name and its own drop-down rows, never by its
// number: a copy of a class with its rows is the same device.
int readDeviceKind(std::string_view className, long equipmentClassID);
// The roles the class's drop-down rows give a class of the plant's own: a flash device is a
// vent condenser, a vapour device an emission-control device; none without such a row.
std::uint32_t dropDownRoles(long equipmentClassID);
bool isFlashDeviceKind(int kind);
// A class whose units are emission-control devices: one with a "FlashEmissionControlList" or
// "VaporEmissionControlList" drop-down row.
bool isDeviceClass(long equipmentClassID);

}  // namespace bw
