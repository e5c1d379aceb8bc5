#include "database/DeviceKinds.h"

#include <string>

#include "database/EquipmentDatabaseSets.h"

namespace bw {

namespace {

struct ClassKind {
  long equipmentClassID;
  int kind;
};

constexpr ClassKind kClassKinds[] = {
    {2, 13},   {3, 9},    {17, 7},   {24, 14},  {25, 15},  {85, 16},  {89, 17},  {106, 24}, {114, 6},
    {121, 4},  {122, 11}, {123, 10}, {124, 2},  {125, 1},  {126, 23}, {127, 25}, {128, 26}, {129, 22},
    {130, 27}, {131, 28}, {132, 29}, {133, 18}, {139, 30}, {158, 12}, {159, 19}, {160, 3},  {161, 20},
    {162, 21},
};

}  // namespace

int deviceKindOfClass(long equipmentClassID) {
  for (const ClassKind& entry : kClassKinds)
    if (entry.equipmentClassID == equipmentClassID) return entry.kind;
  return 0;
}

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

int readDeviceKind(long equipmentClassID) {
  if (const int kind = deviceKindOfClass(equipmentClassID)) return kind;
  const int listed = dropDownKind(equipmentClassID);
  return listed ? listed : kVaporListKind;
}

bool isDeviceClass(long equipmentClassID) { return dropDownKind(equipmentClassID) != 0; }

bool isFlashDeviceKind(int kind) { return kind == 9 || kind == 12 || kind == kFlashListKind; }

}  // namespace bw
