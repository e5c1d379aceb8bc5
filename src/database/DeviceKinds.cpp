#include "database/DeviceKinds.h"

#include <string>

#include "database/EquipmentDatabaseSets.h"
#include "foundation/EquipmentClassNames.h"

namespace bw {

namespace {

// The kind of the class's first emission-control drop-down row; 0 without one.
int dropDownKind(long equipmentClassID) {
  CCustomEquipmentDropDownSet rows;
  if (rows.OpenSet(equipmentClassID)) {
    for (; !rows.IsEOF(); rows.MoveNext()) {
      if (rows.m_DropDownCategory == "FlashEmissionControlList") return kFlashListKind;
      if (rows.m_DropDownCategory == "VaporEmissionControlList") return kVaporListKind;
    }
  }
  return 0;
}

}  // namespace

int readDeviceKind(std::string_view className, long equipmentClassID) {
  // A class the engine names a device is that device whatever its drop-down rows say.
  if (isKnownClassName(className)) {
    const std::uint32_t roles = classRolesOf(className);
    if (roles & class_role::kVentCondenser) return kCondenserKind;
    if (roles & class_role::kEmissionDevice) return kVaporListKind;
  }
  const int listed = dropDownKind(equipmentClassID);
  return listed ? listed : kVaporListKind;
}

std::uint32_t dropDownRoles(long equipmentClassID) {
  switch (dropDownKind(equipmentClassID)) {
    case kFlashListKind:
      return class_role::kVentCondenser | class_role::kEmissionDevice;
    case kVaporListKind:
      return class_role::kEmissionDevice;
    default:
      return class_role::kNone;
  }
}

bool isDeviceClass(long equipmentClassID) { return dropDownKind(equipmentClassID) != 0; }

bool isFlashDeviceKind(int kind) { return kind == kCondenserKind || kind == kFlashListKind; }

}  // namespace bw
