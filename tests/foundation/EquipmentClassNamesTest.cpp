// What a unit is by its class's name: the role table, compared ignoring case, and a name it
// does not hold, which is the plant's own and has no role.
#include "foundation/EquipmentClassNames.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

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
      {"Centrifuge - Disk Stack", cr::kCentrifuge, true},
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

// A name is known whole: one that is a known name but for blanks around it gives that name,
// in the table's case, to be told; any other gives none.
TEST(EquipmentClassNamesTest, ANameWithBlanksAroundAKnownNameGivesTheNameItNearlyIs) {
  EXPECT_EQ(nearClassName("Column - Chromatography "), "Column - Chromatography");
  EXPECT_EQ(nearClassName("  buffer tank"), "Buffer Tank");
  EXPECT_EQ(nearClassName("\tScrubber\t"), "Scrubber");
  EXPECT_EQ(nearClassName("Column - Chromatography"), "");
  EXPECT_EQ(nearClassName("COLUMN - chromatography"), "");
  EXPECT_EQ(nearClassName("Vessel - Glass Lined "), "");
  EXPECT_EQ(nearClassName("   "), "");
  EXPECT_EQ(nearClassName(""), "");
}

// A list asks for a kind when each of its classes, but the unit of no particular kind, has one.
TEST(EquipmentClassNamesTest, AListOfColumnsCentrifugesOrCondensersAsksForThatKind) {
  using Names = std::vector<std::string>;
  EXPECT_EQ(kindRolesListed(Names{"Column - Chromatography"}), cr::kPackedColumn);
  EXPECT_EQ(kindRolesListed(Names{"Centrifuge - Basket", "Centrifuge - Disk Stack", "Generic - Batch"}),
            cr::kCentrifuge);
  EXPECT_EQ(kindRolesListed(Names{"Condenser", "Flash Drum"}), cr::kVentCondenser);
  EXPECT_EQ(kindRolesListed(Names{"Condenser", "Heat Exchanger"}), cr::kNone);
  EXPECT_EQ(kindRolesListed(Names{"Vessel - Stirred Tank", "Column - Chromatography"}), cr::kNone);
  EXPECT_EQ(kindRolesListed(Names{"Generic - Batch"}), cr::kNone);
  EXPECT_EQ(kindRolesListed(Names{}), cr::kNone);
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
