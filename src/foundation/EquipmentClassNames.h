#pragma once
// What a unit is, by its class's name (compared ignoring case): the one table of the class
// names the engine gives a role. A class is known by its name only, never by its number, so
// a copy of a class under another number acts as the original. A name the table does not
// hold is the plant's own class: its units are units of their equipment type and nothing
// more.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace bw {

namespace class_role {
inline constexpr std::uint32_t kNone = 0;
inline constexpr std::uint32_t kAgitator = 1u << 0;
inline constexpr std::uint32_t kHeatingDevice = 1u << 1;      // jacket or coil
inline constexpr std::uint32_t kInventoryLocation = 1u << 2;  // holds material without being occupied
inline constexpr std::uint32_t kBufferTank = 1u << 3;         // between batch and continuous steps
inline constexpr std::uint32_t kPackedColumn = 1u << 4;       // a bed takes part of its volume
inline constexpr std::uint32_t kFilterDryer = 1u << 5;
inline constexpr std::uint32_t kVentCondenser = 1u << 6;   // an emission device that condenses (flash)
inline constexpr std::uint32_t kEmissionDevice = 1u << 7;  // an emission-control device of any kind
inline constexpr std::uint32_t kMixingVessel = 1u << 8;    // where a blend may run
inline constexpr std::uint32_t kDropUnit = 1u << 9;        // a multi-drop operation's own volume counts
inline constexpr std::uint32_t kGenericBatch = 1u << 10;   // a unit of no particular kind
inline constexpr std::uint32_t kDryingFilter = 1u << 11;   // a filter-dry operation's own volume counts
inline constexpr std::uint32_t kCentrifuge = 1u << 12;     // a centrifuge of any kind
// The roles that make a unit the kind a field asks for: a field listing only classes of these
// (and the unit of no particular kind) takes a unit of the plant's own class only where the
// class's drop-down rows give it one of them.
inline constexpr std::uint32_t kKindRoles = kPackedColumn | kCentrifuge | kVentCondenser;
inline constexpr std::uint32_t kKnown = 1u << 31;          // a class the engine names (any role)
}  // namespace class_role

struct ClassRoleName {
  const char* className;
  std::uint32_t roles;
};

// The roles of the class; class_role::kNone for a plant's own class.
std::uint32_t classRolesOf(std::string_view className);
inline bool hasClassRole(std::string_view className, std::uint32_t role) {
  return (classRolesOf(className) & role) != 0;
}
// Whether the engine names the class at all; a name it does not is the plant's own.
bool isKnownClassName(std::string_view className);
// The name the table holds that `className` is but for blanks around it (compared ignoring
// case); empty when it is a name of the table or none near one.
std::string_view nearClassName(std::string_view className);
// The kind roles (kKindRoles) a field listing `classes` asks for: 0 when it lists a class of no
// such role, which a unit of the plant's own class stands for.
std::uint32_t kindRolesListed(std::span<const std::string> classes);
// Every class the table holds, in its order.
std::span<const ClassRoleName> classRoleNames();
// Where the README lists the class names the engine knows, for refusals that name a class.
inline constexpr char kClassNamesSection[] = "the README's section \"Equipment classes\"";

bool isInventoryLocationClassName(std::string_view className);
bool isBufferTankClassName(std::string_view className);

}  // namespace bw
