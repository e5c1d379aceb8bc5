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

int readDeviceKind(std::uint32_t classRoles, long equipmentClassID) {
  // A class the engine names a device is that device whatever its drop-down rows say.
  if (classRoles & class_role::kVentCondenser) return kCondenserKind;
  if (classRoles & class_role::kEmissionDevice) return kVaporListKind;
  const int listed = dropDownKind(equipmentClassID);
  return listed ? listed : kVaporListKind;
}

bool isDeviceClass(long equipmentClassID) { return dropDownKind(equipmentClassID) != 0; }

bool isFlashDeviceKind(int kind) { return kind == kCondenserKind || kind == kFlashListKind; }

}  // namespace bw
