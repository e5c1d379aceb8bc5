// What a unit is by its class's name: the role table, compared ignoring case, and a name it
// does not hold, which is the plant's own and has no role.
#include "foundation/EquipmentClassNames.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "foundation/TextHelpers.h"

namespace bw {
namespace {

namespace cr = class_role;

TEST(EquipmentClassNamesTest, AClassNameGivesItsRolesIgnoringCaseAndAPlantsOwnNameNone) {
  const struct {
    const char* name;
    std::uint32_t roles;
    bool known;
  } cases[] = {
      {"Column - Chromatography", cr::kPackedColumn, true},
      {"COLUMN - chromatography", cr::kPackedColumn, true},
      {"Inventory Location - Vapor", cr::kInventoryLocation, true},
      {"Buffer Tank", cr::kBufferTank, true},
      {"Condenser - Shell and Tube", cr::kVentCondenser | cr::kEmissionDevice, true},
      {"Scrubber", cr::kEmissionDevice, true},
      {"Mixer", cr::kMixingVessel, true},
      {"Filter - Dryer", cr::kFilterDryer | cr::kDryingFilter | cr::kDropUnit, true},
      {"Centrifuge - Disk Stack", cr::kNone, true},  // a family's class, taken by name
      {"Vessel - Glass Lined", cr::kNone, false},
      {"Thermal Oxidizer", cr::kNone, false},
      {"Column - Chromatography ", cr::kNone, false},  // a name is its whole text
      {"", cr::kNone, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(classRolesOf(c.name), c.roles);
    EXPECT_EQ(isKnownClassName(c.name), c.known);
  }
  EXPECT_TRUE(isInventoryLocationClassName("inventory location"));
  EXPECT_FALSE(isBufferTankClassName("Buffer Tank 2"));
}

TEST(EquipmentClassNamesTest, EachNameIsListedOnceAndTheMarkOfAKnownNameIsNoRole) {
  std::set<std::string> seen;
  for (const ClassRoleName& entry : classRoleNames()) {
    SCOPED_TRACE(entry.className);
    EXPECT_TRUE(seen.insert(toUpperAscii(entry.className)).second) << "listed twice";
    EXPECT_EQ(entry.roles & cr::kKnown, 0u);
    EXPECT_TRUE(isKnownClassName(entry.className));
    EXPECT_EQ(classRolesOf(entry.className), entry.roles);
  }
}

}  // namespace
}  // namespace bw
