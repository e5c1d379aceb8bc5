/*
 * Holds the fixed lists of texts that option fields and default settings accept, and finds the
 * list that governs a given field. Each list is a function-local static, built at first use and
 * handed out by reference or pointer, so its address stays good while the program runs. For a
 * field, fieldTextOptions asks a sorted table from the most specific key to the least; for a
 * numbered setting, a switch gives the list. Texts from data are compared through
 * TextOptions::same, which keeps each list's rule on case in one place.
 */
#include "database/TextOptions.h"

#include <algorithm>
#include <stdexcept>
#include <tuple>

#include "foundation/TextHelpers.h"

namespace bw {

// The noun must be a plural that reads well after "none of the", since is() builds its message
// that way.
TextOptions::TextOptions(const char* noun, Compare compare, std::initializer_list<const char*> options)
    : noun_(noun), compare_(compare), options_(options.begin(), options.end()) {}

bool TextOptions::same(std::string_view a, std::string_view b) const {
  return compare_ == Compare::IgnoreCase ? equalsIgnoreCase(a, b) : a == b;
}

bool TextOptions::holds(std::string_view text) const {
  for (const std::string& option : options_)
    if (same(text, option)) return true;
  return false;
}

// The text may be anything, but the option must be in the list, spelt exactly, even where the list
// ignores case. With yieldPhases, is("vapor", "VAPOR") is true, while is("VAPOR", "vapor") throws.
// A misspelt option in the calling code therefore fails at once instead of quietly never matching.
bool TextOptions::is(std::string_view text, std::string_view option) const {
  if (std::find(options_.begin(), options_.end(), option) == options_.end())
    throw std::logic_error("\"" + std::string(option) + "\" is none of the " + noun_);
  return same(text, option);
}

// Makes the list for a message: heatModes gives "Isothermal", "Adiabatic" or "Heat" (in any case).
std::string TextOptions::shown() const {
  std::string list;
  // The first place is tested before the last, so a list of one text, such as ventCalculations,
  // does not begin with " or ".
  for (std::size_t i = 0; i < options_.size(); ++i)
    list += (i == 0 ? "" : i + 1 == options_.size() ? " or " : ", ") + ("\"" + options_[i] + "\"");
  return list + (compare_ == Compare::IgnoreCase ? " (in any case)" : " (in this case)");
}

namespace textoptions {

using C = TextOptions::Compare;

// "Heat": neither held nor insulated: the temperature follows the charges, or the final
// temperature or heat rate the operation gives.
const TextOptions& heatModes() {
  static const TextOptions set("heat modes", C::IgnoreCase, {"Isothermal", "Adiabatic", "Heat"});
  return set;
}
// Compared exactly, so "homogenizer" is not accepted.
const TextOptions& disruptionDevices() {
  static const TextOptions set("disruption devices", C::Exact, {"Homogenizer", "Bead-Mill"});
  return set;
}
const TextOptions& washTypes() {
  static const TextOptions set("wash types", C::IgnoreCase, {"Displacement", "Slurry"});
  return set;
}
// Shared by field 100231 of operation types 18, 72 and 81 and by default settings 162 and 210; a
// text added here is accepted in all of them.
const TextOptions& moistureBases() {
  static const TextOptions set("moisture bases", C::IgnoreCase, {"Wet", "Dry"});
  return set;
}
const TextOptions& distillationDestinations() {
  static const TextOptions set("distillation destinations", C::IgnoreCase, {"Overhead", "Bottoms"});
  return set;
}
// Answers for fields 100050 and 100099 of operation type 82 unless the group has an entry of its
// own: group 200015 gives yieldPhases for the first, and group 200088 gives
// distillationDestinations for the second.
const TextOptions& settledLayers() {
  static const TextOptions set("layers of a settled distillate", C::IgnoreCase,
                               {"Top Layer", "Bottom Layer", "Overhead", "Bottoms", "Liquid2", "Liquid1", "Vapor",
                                "Gas", "Solid"});
  return set;
}
// The same texts as decanterLayers and quenchLayers. Only the noun differs, and with it the
// message that is() throws.
const TextOptions& refluxLayers() {
  static const TextOptions set("reflux layers", C::IgnoreCase, {"Top", "Bottom"});
  return set;
}
const TextOptions& screenOutlets() {
  static const TextOptions set("outlets of a screen or classifier", C::IgnoreCase,
                               {"Overflow Stream", "Underflow Stream"});
  return set;
}
const TextOptions& decanterLayers() {
  static const TextOptions set("decanter layers", C::IgnoreCase, {"Top", "Bottom"});
  return set;
}
const TextOptions& membraneDestinations() {
  static const TextOptions set("membrane destinations", C::IgnoreCase, {"Retentate", "Permeate"});
  return set;
}
const TextOptions& membraneModes() {
  static const TextOptions set("membrane modes", C::IgnoreCase, {"Batch Concentration", "Feed and Bleed"});
  return set;
}
const TextOptions& elutionWaste() {
  static const TextOptions set("elution waste options", C::IgnoreCase, {"Waste", "Keep bound"});
  return set;
}
// phaseOfOption turns these texts into phases; one added here without a branch there would be
// accepted as an option and still give no phase.
const TextOptions& yieldPhases() {
  static const TextOptions set("phases", C::IgnoreCase,
                               {"LIQUID1", "LIQUID2", "VAPOR", "GAS", "SOLID", "CELL1", "CELL2"});
  return set;
}
const TextOptions& splitLayers() {
  static const TextOptions set("layers of a split", C::IgnoreCase,
                               {"Top", "Bottom", "Liquid1", "Liquid2", "Vapor", "Solid"});
  return set;
}
// The layer that takes what a split by percent does not list: the gas by "Gas", not "Vapor".
const TextOptions& splitDefaultLayers() {
  static const TextOptions set("layers that take the unlisted", C::IgnoreCase,
                               {"Top", "Bottom", "Liquid1", "Liquid2", "Gas", "Solid"});
  return set;
}
// "LIQUID" without a number is accepted here but is not in yieldPhases, so phaseOfOption has no
// phase for it.
const TextOptions& cakePhases() {
  static const TextOptions set("phases of a cake's rows", C::IgnoreCase, {"LIQUID1", "LIQUID", "LIQUID2", "SOLID"});
  return set;
}
const TextOptions& transferBases() {
  static const TextOptions set("transfer bases", C::IgnoreCase, {"Phase"});
  return set;
}
// Every reader of a flag takes it in any case.
const TextOptions& flags() {
  static const TextOptions set("flags", C::IgnoreCase, {"Yes", "No"});
  return set;
}
// For operation types 64, 65, 70, 71, 73 and 76 this list is tied to group 200007. Field 100022 of
// those types in another group finds no list, which leaves its text free.
const TextOptions& heatEffectBases() {
  static const TextOptions set("heat-effect bases", C::IgnoreCase, {"TotalContents", "Feed", "KeyComponent"});
  return set;
}
const TextOptions& quenchLayers() {
  static const TextOptions set("layers to transfer", C::IgnoreCase, {"Top", "Bottom"});
  return set;
}
const TextOptions& dryingGasTypes() {
  static const TextOptions set("drying gases", C::IgnoreCase, {"Air", "Gas"});
  return set;
}
const TextOptions& kineticPhases() {
  static const TextOptions set("phases a kinetic reaction runs in", C::IgnoreCase,
                               {"Liquid-Only", "Vapor-Liquid", "Vapor-Liquid-Liquid"});
  return set;
}
// Compared exactly: "batch" is refused, although most lists here would take it.
const TextOptions& cleaningModes() {
  static const TextOptions set("cleaning modes", C::Exact, {"Batch", "Continuous"});
  return set;
}
const TextOptions& distillationEndPoints() {
  static const TextOptions set("distillation end points", C::Exact, {"Key Component", "Total"});
  return set;
}
// "Concentrate": by a concentration factor, not an amount.
const TextOptions& concentrateEndPoints() {
  static const TextOptions set("concentration end points", C::Exact, {"Key Component", "Total", "Concentrate"});
  return set;
}
// Which crossing of the target ends the concentration: from below or from above.
const TextOptions& concentrateBases() {
  static const TextOptions set("concentration target crossings", C::Exact, {"Below", "Above"});
  return set;
}
// The same two words as concentrateBases, but in any case. Field 100200 gets this list for
// operation type 32, and the exact one for types 14, 17, 52 and 82.
const TextOptions& targetDirections() {
  static const TextOptions set("target directions", C::IgnoreCase, {"Above", "Below"});
  return set;
}
const TextOptions& flowArrangements() {
  static const TextOptions set("flow arrangements", C::IgnoreCase, {"CounterCurrent", "CoCurrent"});
  return set;
}
const TextOptions& amountBases() {
  static const TextOptions set("amount bases", C::IgnoreCase, {"Mass", "Mole"});
  return set;
}
// The still's: compared in this case.
const TextOptions& distillationAmountBases() {
  // The noun is the same as that of amountBases, so in a message only the closing words of shown()
  // about case tell the two lists apart.
  static const TextOptions set("amount bases", C::Exact, {"Mass", "Mole"});
  return set;
}
// The parenthesis is part of the option: "Centrate" alone does not match.
const TextOptions& settlingFractions() {
  static const TextOptions set("settled fractions", C::IgnoreCase, {"Centrate (Light)", "Concentrate (Heavy)"});
  return set;
}
const TextOptions& settlingPhases() {
  static const TextOptions set("settling phases", C::IgnoreCase, {"LIQUID1", "LIQUID2", "SOLID"});
  return set;
}
// Where a filter's removal amount goes: the rest goes the other way.
const TextOptions& removalLocations() {
  static const TextOptions set("removal locations", C::IgnoreCase, {"Cake", "Mother Liquor"});
  return set;
}
// A vent's texts: the condenser equation's method, and the liquid a displacement is taken on.
const TextOptions& ventCalculations() {
  static const TextOptions set("vent calculations", C::Exact, {"EPA Calculation"});
  return set;
}
// Serves both field 100282 of every operation and default setting 216, so a change here reaches
// both.
const TextOptions& displacementBases() {
  static const TextOptions set("displacement bases", C::Exact, {"Initial", "Final"});
  return set;
}
// A blank basis measures the vessel's contents.
const TextOptions& levelBases() {
  static const TextOptions set("level bases", C::IgnoreCase, {"Vessel Contents", "Key Component"});
  return set;
}
const TextOptions& algorithmOptions() {
  static const TextOptions set("algorithm options", C::IgnoreCase, {"Literal SFC", ""});
  return set;
}

// Gives null for a setting that has no list, so the caller must test the result before using it.
// The four lists declared here have no function of their own and are reached only through their
// setting's number.
const TextOptions* defaultSettingOptions(long defaultID) {
  static const TextOptions windowModes("window modes", C::IgnoreCase, {"Maximize", "Minimize", "Hide", "Normal"});
  static const TextOptions deviceConditions("control device conditions", C::IgnoreCase, {"Automatic", "Manual"});
  static const TextOptions equilibriumBases("flash equilibrium bases", C::IgnoreCase,
                                            {"Vessel Contents", "Device Inlet"});
  static const TextOptions leakCorrelations("air leak correlations", C::IgnoreCase, {"1994 ACT", "HEI"});
  switch (defaultID) {
    case 162:
    case 210: return &moistureBases();
    case 212:
    case 242:
    case 274:
    case 282: return &flags();
    case 216: return &displacementBases();
    case 241: return &windowModes;
    case 267: return &deviceConditions;
    case 273: return &equilibriumBases;
    case 281: return &leakCorrelations;
    case 283: return &flowArrangements();
    default: return nullptr;
  }
}

// Must name the same IDs as the cases of defaultSettingOptions. An ID added only there would have
// a list but be missing from this enumeration; one added only here would lead to null.
std::vector<long> defaultSettingIDs() { return {162, 210, 212, 216, 241, 242, 267, 273, 274, 281, 282, 283}; }

}  // namespace textoptions

// Gives nullopt for a text that is none of the yield phases. For example, "cell1" fails against
// both gas texts, LIQUID1, LIQUID2 and SOLID, and then matches CELL1, since the list ignores case.
std::optional<PHASE> phaseOfOption(std::string_view text) {
  const TextOptions& phases = textoptions::yieldPhases();
  // Two texts stand for the one phase VAPOR, so they are tested by hand; the loop below tries a
  // single name for each phase.
  if (phases.is(text, "VAPOR") || phases.is(text, "GAS")) return VAPOR;
  // phaseNameOf must spell these phases exactly as yieldPhases does, or is() throws. A phase added
  // to this loop must be added to that list too.
  for (const PHASE phase : {LIQUID1, LIQUID2, SOLID, CELL1, CELL2})
    if (phases.is(text, phaseNameOf(phase))) return phase;
  return std::nullopt;
}

namespace {

// Stands in the place of the operation type in entries that serve operations without an entry of
// their own, so no real operation type may be 0.
constexpr long kEveryOperation = 0;
// The group constants narrow an entry to a field within one group, for fields whose texts mean
// different things from group to group.
constexpr long kYieldGroup = 200015;
constexpr long kSplitGroup = 200001;
constexpr long kCakeGroup = 200158;
constexpr long kRatioGroup = 200016;
constexpr long kPartitionGroup = 200088;  // the still's relative volatilities too
constexpr long kHeatEffectGroup = 200007;
constexpr long kRemovalGroup = 200122;

// Sorted by operation type, field type and group type, one entry to a key.
const std::vector<FieldTextOptionsEntry>& table() {
  using namespace textoptions;
  // Built at the first lookup and constant afterwards. C++ runs this initialization once even when
  // threads arrive together; if the builder throws, the next call runs it again.
  static const std::vector<FieldTextOptionsEntry> entries = [] {
    // The entries may stand in any order, since they are sorted below. One without a fourth value
    // is not tied to a group.
    std::vector<FieldTextOptionsEntry> e = {
        {kEveryOperation, 100017, &flags()},
        {kEveryOperation, 100058, &heatModes()},
        {kEveryOperation, 100073, &washTypes()},
        {kEveryOperation, 100114, &flowArrangements()},
        {kEveryOperation, 100186, &yieldPhases()},
        {kEveryOperation, 100188, &yieldPhases()},
        {kEveryOperation, 100189, &yieldPhases()},
        {kEveryOperation, 100050, &yieldPhases(), kYieldGroup},
        {kEveryOperation, 100192, &heatModes()},
        {kEveryOperation, 100282, &displacementBases()},
        {kEveryOperation, 100422, &ventCalculations()},
        {kEveryOperation, 100399, &flags()},
        {kEveryOperation, 100409, &flags()},
        {1, 100022, &heatEffectBases()},
        {2, 100421, &cleaningModes()},
        {12, 100099, &elutionWaste()},
        {14, 100199, &concentrateEndPoints()},
        {14, 100236, &distillationAmountBases()},
        {15, 100099, &distillationDestinations()},
        {16, 100236, &amountBases()},
        {17, 100236, &distillationAmountBases()},
        {19, 100236, &amountBases()},
        {52, 100236, &distillationAmountBases()},
        {55, 100099, &membraneDestinations()},
        {55, 100158, &membraneModes()},
        {55, 100159, &membraneDestinations()},
        {57, 100099, &membraneDestinations()},
        {57, 100158, &membraneModes()},
        {57, 100159, &membraneDestinations()},
        {59, 100050, &settlingPhases()},
        {59, 100099, &settlingFractions()},
        {59, 100159, &settlingFractions()},
        {72, 100231, &moistureBases()},
        {81, 100231, &moistureBases()},
        {90, 100236, &amountBases()},
        {14, 100200, &concentrateBases()},
        {14, 100234, &distillationDestinations()},
        {15, 100022, &heatEffectBases()},
        {17, 100050, &distillationDestinations()},
        {17, 100099, &distillationDestinations()},
        {17, 100194, &distillationEndPoints()},
        {17, 100234, &distillationDestinations()},
        {18, 100231, &moistureBases()},
        {22, 100122, &quenchLayers()},
        {23, 100122, &quenchLayers()},
        {32, 100200, &targetDirections()},
        {32, 100283, &kineticPhases()},
        {38, 100050, &distillationDestinations()},
        {38, 100099, &distillationDestinations()},
        {38, 100266, &distillationDestinations()},
        {40, 100099, &decanterLayers()},
        {40, 100266, &decanterLayers()},
        {49, 100081, &yieldPhases()},
        {52, 100081, &yieldPhases()},
        {52, 100194, &distillationEndPoints()},
        {52, 100234, &distillationDestinations()},
        {53, 100050, &yieldPhases()},
        {53, 100081, &yieldPhases()},
        {54, 100149, &disruptionDevices()},
        {56, 100099, &membraneDestinations()},
        {56, 100158, &membraneModes()},
        {56, 100159, &membraneDestinations()},
        {62, 100081, &yieldPhases()},
        {66, 100159, &screenOutlets()},
        {68, 100159, &screenOutlets()},
        {72, 100264, &dryingGasTypes()},
        {79, 100050, &splitLayers()},
        {79, 100099, &decanterLayers()},
        {82, 100050, &settledLayers()},
        {82, 100099, &settledLayers()},
        {82, 100418, &refluxLayers()},
        {87, 100421, &cleaningModes()},
        {40, 100050, &splitLayers()},
        {79, 100266, &decanterLayers()},
        // The settled layers' splits: by percent, by ratio, by partition.
        {16, 100050, &splitLayers(), kSplitGroup},
        {16, 100099, &splitDefaultLayers(), kSplitGroup},
        {16, 100099, &decanterLayers(), kRatioGroup},
        {19, 100050, &splitLayers(), kSplitGroup},
        {19, 100099, &splitDefaultLayers(), kSplitGroup},
        {19, 100099, &decanterLayers(), kRatioGroup},
        {22, 100050, &splitLayers(), kSplitGroup},
        {22, 100099, &splitDefaultLayers(), kSplitGroup},
        {22, 100099, &decanterLayers(), kRatioGroup},
        {23, 100050, &splitLayers(), kSplitGroup},
        {23, 100099, &splitDefaultLayers(), kSplitGroup},
        {23, 100099, &decanterLayers(), kRatioGroup},
        {16, 100099, &decanterLayers(), kPartitionGroup},
        {16, 100234, &decanterLayers()},
        {19, 100099, &decanterLayers(), kPartitionGroup},
        {19, 100234, &decanterLayers()},
        // The phases of a cake's rows, of the cake and of the component group.
        {10, 100050, &cakePhases(), kCakeGroup},
        {10, 100050, &cakePhases(), kSplitGroup},
        {20, 100050, &cakePhases(), kCakeGroup},
        {20, 100050, &cakePhases(), kSplitGroup},
        {21, 100050, &cakePhases(), kCakeGroup},
        {21, 100050, &cakePhases(), kSplitGroup},
        {81, 100050, &cakePhases(), kCakeGroup},
        {81, 100050, &cakePhases(), kSplitGroup},
        {55, 100050, &cakePhases(), kSplitGroup},
        {56, 100050, &cakePhases(), kSplitGroup},
        {57, 100050, &cakePhases(), kSplitGroup},
        // The charges' heat-effect basis.
        {4, 100022, &heatEffectBases()},
        {86, 100022, &heatEffectBases()},
        {90, 100022, &heatEffectBases()},
        // The still's texts, read alike by every still: a still's entry for a field its type does
        // not read (the concentrator's end point, say) is never consulted, since the placement
        // check refuses the field first.
        {14, 100099, &distillationDestinations()},
        {52, 100099, &distillationDestinations()},
        {82, 100099, &distillationDestinations(), kPartitionGroup},
        {14, 100194, &distillationEndPoints()},
        {82, 100194, &distillationEndPoints()},
        {17, 100199, &concentrateEndPoints()},
        {52, 100199, &concentrateEndPoints()},
        {82, 100199, &concentrateEndPoints()},
        {17, 100200, &concentrateBases()},
        {52, 100200, &concentrateBases()},
        {82, 100200, &concentrateBases()},
        {82, 100234, &distillationDestinations()},
        {82, 100236, &distillationAmountBases()},
        {63, 100022, &heatEffectBases()},
        {63, 100050, &yieldPhases()},
        {63, 100081, &yieldPhases()},
        {63, 100191, &transferBases()},
        {64, 100050, &yieldPhases(), kSplitGroup},
        {82, 100050, &yieldPhases(), kYieldGroup},
        {82, 100081, &yieldPhases()},
        {90, 100081, &yieldPhases()},
        // The solids operations' heat effect: its basis, beside a heat loss's free text.
        {64, 100022, &heatEffectBases(), kHeatEffectGroup},
        {65, 100022, &heatEffectBases(), kHeatEffectGroup},
        {70, 100022, &heatEffectBases(), kHeatEffectGroup},
        {71, 100022, &heatEffectBases(), kHeatEffectGroup},
        {73, 100022, &heatEffectBases(), kHeatEffectGroup},
        {76, 100022, &heatEffectBases(), kHeatEffectGroup},
        // A filter's removal rule, whichever filter reads it.
        {kEveryOperation, 100234, &removalLocations(), kRemovalGroup},
        {kEveryOperation, 100236, &amountBases(), kRemovalGroup},
        {32, 100218, &amountBases()},
        {86, 100234, &levelBases()},
    };
    // Takes the entry by reference because std::tie keeps references to its members; with a copy
    // the tuple would refer to an object that is already gone.
    const auto key = [](const FieldTextOptionsEntry& entry) {
      return std::tie(entry.operationType, entry.fieldType, entry.groupType);
    };
    // find searches by halves and needs exactly this order, so the key here and the one in find
    // must list the same members in the same sequence.
    std::sort(e.begin(), e.end(), [&](const auto& a, const auto& b) { return key(a) < key(b); });
    // Sorting has put equal keys side by side, so looking at neighbours finds every repeat. Two
    // entries with one key would leave it to the sort which list answers; instead the first lookup
    // throws.
    if (std::adjacent_find(e.begin(), e.end(), [&](const auto& a, const auto& b) { return key(a) == key(b); }) != e.end())
      throw std::logic_error("two option sets for one field of one operation type and group");
    return e;
  }();
  return entries;
}

// Finds an entry for exactly this key or gives null; falling back to wider keys is the work of
// fieldTextOptions.
const TextOptions* find(long operationType, long fieldType, long groupType) {
  const std::vector<FieldTextOptionsEntry>& entries = table();
  const auto key = std::tie(operationType, fieldType, groupType);
  // lower_bound stops at the first entry not below the key, which may belong to another key, so
  // the key is compared again afterwards. A search for type 14, field 100050, group 0 stops at
  // type 14, field 100099, and gives null.
  const auto at = std::lower_bound(entries.begin(), entries.end(), key, [](const FieldTextOptionsEntry& e, const auto& k) {
    return std::tie(e.operationType, e.fieldType, e.groupType) < k;
  });
  return at != entries.end() && std::tie(at->operationType, at->fieldType, at->groupType) == key ? at->options
                                                                                                  : nullptr;
}

}  // namespace

// Tries up to four keys, and the first one found wins: the operation's own with the group, its own
// without, then every operation's with the group and without. For type 16 and field 100099, group
// 200016 gives decanterLayers and group 200001 gives splitDefaultLayers, while group 0 finds
// nothing and gives null.
const TextOptions* fieldTextOptions(long operationType, long fieldType, long groupType) {
  // With group 0 this lookup would be the same as the next one, so it is skipped.
  if (groupType != 0)
    if (const TextOptions* own = find(operationType, fieldType, groupType)) return own;
  // The operation's entry without a group beats a group entry meant for every operation. Type 14
  // and field 100234 in group 200122 give distillationDestinations, not removalLocations. For the
  // same reason type 82 needs its own entry for field 100050 in group 200015; otherwise its
  // settledLayers entry would win over the common yieldPhases.
  if (const TextOptions* own = find(operationType, fieldType, 0)) return own;
  if (groupType != 0)
    if (const TextOptions* any = find(kEveryOperation, fieldType, groupType)) return any;
  // Null from here means that no list governs the field for this operation and group, not that its
  // text is wrong.
  return find(kEveryOperation, fieldType, 0);
}

// Returns a copy of the table in key order. The option pointers in it still lead to the static
// lists, so they stay good after the copy is gone.
std::vector<FieldTextOptionsEntry> fieldTextOptionsEntries() { return table(); }

}  // namespace bw
