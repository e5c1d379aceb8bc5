/*
 * Turns an equipment class's name into a bit mask of roles. The constant table is folded once into
 * a hash map keyed by upper-case name, and the role queries reach that map through one lookup.
 * Each mapped value also carries kKnown, which tells a listed class without roles from a name the
 * table lacks. The search for a nearly matching name walks the table itself, because it hands back
 * the table's own spelling.
 */
#include "foundation/EquipmentClassNames.h"

#include <algorithm>
#include <string>
#include <unordered_map>

#include "foundation/TextHelpers.h"

namespace bw {

namespace {

namespace cr = class_role;

// Both bits together; "Generic - Batch" adds kGenericBatch to them, while "Vessel - Receiver" has
// only the drop-unit bit.
constexpr std::uint32_t kVessel = cr::kMixingVessel | cr::kDropUnit;
constexpr std::uint32_t kCondenser = cr::kVentCondenser | cr::kEmissionDevice;

// The classes of the operation families with no role beyond their family are listed with
// kNone: the unit fields take them by name.
constexpr ClassRoleName kClassRoles[] = {
    {"Agitator", cr::kAgitator},
    {"Agitator - Anchor", cr::kAgitator},
    {"Agitator - Helical Ribbon", cr::kAgitator},
    {"Agitator - Propellor", cr::kAgitator},
    {"Agitator - Paddle", cr::kAgitator},
    {"Agitator - Turbine", cr::kAgitator},
    {"Agitator - 3 Blade Retreat Impeller", cr::kAgitator},
    {"Agitator - Impeller", cr::kAgitator},
    {"Agitator - Blade", cr::kAgitator},
    {"Agitator - Fullzone", cr::kAgitator},
    {"Agitator - Maxblend", cr::kAgitator},
    {"Jacket - Conventional", cr::kHeatingDevice},
    {"Jacket - Baffled Conventional", cr::kHeatingDevice},
    {"Jacket - Agitated Conventional", cr::kHeatingDevice},
    {"Internal Helical-Coil", cr::kHeatingDevice},
    {"Jacket - Dimple", cr::kHeatingDevice},
    {"Jacket - Half-Pipe Coils", cr::kHeatingDevice},
    {"Jacket - User-Defined", cr::kHeatingDevice},
    {"Inventory Location", cr::kInventoryLocation},
    {"Inventory Location - Vapor", cr::kInventoryLocation},
    {"Buffer Tank", cr::kBufferTank},
    {"Column - Chromatography", cr::kPackedColumn},
    {"Filter - Dryer", cr::kFilterDryer | cr::kDryingFilter | cr::kDropUnit},
    {"Filter - Nutsche", cr::kDryingFilter | cr::kDropUnit},
    {"Generic - Batch", cr::kGenericBatch | kVessel},
    {"Vessel - Stirred Tank", kVessel},
    {"Vessel - Reactor", kVessel},
    {"Vessel - Receiver", cr::kDropUnit},
    {"Vessel - Storage", cr::kNone},
    {"Vessel - Slurry", kVessel},
    {"Vessel - Filter", cr::kDropUnit},
    {"Receiver", cr::kNone},
    {"Receiver - Vent", cr::kNone},
    {"Decanter", cr::kNone},
    {"Mixer", cr::kMixingVessel},
    {"Blender", cr::kMixingVessel},
    {"Granulator", cr::kMixingVessel},
    {"Granulator - High Shear", cr::kMixingVessel},
    {"Dryer - Fluid Bed", cr::kNone},
    {"Dryer - Freeze", cr::kNone},
    {"Coater - Pan", cr::kNone},
    {"Encapsulator", cr::kNone},
    {"Mill", cr::kNone},
    {"Pulverizer", cr::kNone},
    {"Screen", cr::kNone},
    {"Classifier", cr::kNone},
    {"Tablet Press", cr::kNone},
    {"Extruder", cr::kNone},
    {"Roller Compactor", cr::kNone},
    {"Centrifuge", cr::kCentrifuge | cr::kDropUnit},
    {"Centrifuge - Basket", cr::kCentrifuge | cr::kDropUnit},
    {"Centrifuge - Disk Stack", cr::kCentrifuge},
    {"Centrifuge - Multi-Drop", cr::kCentrifuge | cr::kDropUnit},
    {"Filter", cr::kDropUnit},
    {"Filter - Nutsche Multi", cr::kDropUnit},
    {"Filter - Multi-Drop", cr::kDropUnit},
    {"Filter - Inline", cr::kNone},
    {"Filter - Depth", cr::kNone},
    {"Filter - Membrane", cr::kNone},
    {"Homogenizer", cr::kNone},
    {"Bead Mill", cr::kNone},
    {"Filter - Continuous", cr::kNone},
    {"Decanter - Continuous", cr::kNone},
    {"Distillation Column - Continuous", cr::kNone},
    {"Dryer - Continuous", cr::kNone},
    {"Reactor - Continuous", cr::kNone},
    {"Fermenter - Continuous", cr::kNone},
    {"Sterilizer - Continuous", cr::kNone},
    {"Condenser", kCondenser},
    {"Condenser - Vent", kCondenser},
    {"Condenser - Shell and Tube", kCondenser},
    {"Flash Drum", kCondenser},
    {"Scrubber", cr::kEmissionDevice},
    {"Gas Scrubber", cr::kEmissionDevice},
    {"Vent Stack", cr::kNone},
    {"Gas Stack", cr::kNone},
    {"Heat Exchanger", cr::kNone},
    {"Piping", cr::kNone},
    {"Filling Unit", cr::kNone},
};

// Built on the first call and only read afterwards; C++ makes the initialisation of a local static
// run once even when threads race for it.
const std::unordered_map<std::string, std::uint32_t>& rolesByName() {
  static const std::unordered_map<std::string, std::uint32_t> table = [] {
    std::unordered_map<std::string, std::uint32_t> built;
    // kKnown is added here and not in kClassRoles, so classRoleNames() shows plain roles while no
    // mapped value is zero. Should a name stand twice in the table, ignoring case, the later row
    // would win.
    for (const ClassRoleName& entry : kClassRoles) built[toUpperAscii(entry.className)] = entry.roles | cr::kKnown;
    return built;
  }();
  return table;
}

// Zero means the table lacks the name, since each stored value has at least kKnown set.
std::uint32_t lookUp(std::string_view className) {
  const auto& table = rolesByName();
  const auto found = table.find(toUpperAscii(className));
  return found == table.end() ? cr::kNone : found->second;
}

}  // namespace

// Dropping kKnown makes "Mill" and an unlisted name both give 0, while "Condenser" gives 64 | 128
// = 192. Callers that must tell the first two apart need isKnownClassName.
std::uint32_t classRolesOf(std::string_view className) { return lookUp(className) & ~cr::kKnown; }

// Tests the value with kKnown still in it, so "Mill", listed with kNone, counts as known.
bool isKnownClassName(std::string_view className) { return lookUp(className) != cr::kNone; }

// The span views the constant array, so it stays valid for the whole run.
std::span<const ClassRoleName> classRoleNames() { return kClassRoles; }

std::string_view nearClassName(std::string_view className) {
  const std::string trimmed = trim(className);
  // An unchanged length means there were no blanks to remove, so the name is either in the table
  // already or not near it in this sense. A name of blanks only is turned away as well.
  if (trimmed.size() == className.size() || trimmed.empty()) return {};
  const std::string key = toUpperAscii(trimmed);
  // " mill " is trimmed, matches the row "Mill" and returns that spelling. The view points at the
  // table's literal and not at the local strings, so it outlives this call.
  for (const ClassRoleName& entry : kClassRoles)
    if (toUpperAscii(entry.className) == key) return entry.className;
  return {};
}

// Collects the kind roles of the listed classes, giving up as soon as one class has none.
// {"Centrifuge", "Generic - Batch"} gives kCentrifuge, but {"Centrifuge", "Mill"} gives 0.
std::uint32_t kindRolesListed(std::span<const std::string> classes) {
  std::uint32_t listed = cr::kNone;
  for (const std::string& name : classes) {
    const std::uint32_t roles = classRolesOf(name);
    if (roles & cr::kGenericBatch) continue;  // any operation may run in it: it asks for no kind
    // A name the table lacks has no roles, so it ends the search here too.
    if (!(roles & cr::kKindRoles)) return cr::kNone;
    // The mask drops roles that are not kinds: "Condenser" adds kVentCondenser but not
    // kEmissionDevice.
    listed |= roles & cr::kKindRoles;
  }
  // Still kNone for an empty list or one of generic batch classes only.
  return listed;
}

bool isInventoryLocationClassName(std::string_view className) {
  return hasClassRole(className, cr::kInventoryLocation);
}

bool isBufferTankClassName(std::string_view className) { return hasClassRole(className, cr::kBufferTank); }

}  // namespace bw
