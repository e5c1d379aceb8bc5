#pragma once
// The texts the engine compares, each field type's (as an operation type reads it) and the
// run options' a closed set of options, compared as its readers compare them (with or without
// case; never trimmed). The readers decide through the same sets (`is`), so that what the check
// of a run's data admits is what they tell apart: a text outside its set would be taken as
// "any other" in silence, and is an error naming the field, the text and the options.

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/material/Phase.h"

namespace bw {

class TextOptions {
 public:
  enum class Compare { Exact, IgnoreCase };
  TextOptions(const char* noun, Compare compare, std::initializer_list<const char*> options);

  // "heat modes": how a fault names what the text should be.
  const char* noun() const { return noun_; }
  bool ignoresCase() const { return compare_ == Compare::IgnoreCase; }
  const std::vector<std::string>& options() const { return options_; }
  // Whether the text is one of the options, compared as the readers compare it.
  bool holds(std::string_view text) const;
  // Whether the text is the option. A reader asking for a text its set does not list is a
  // fault of the code (std::logic_error): the check would admit what the reader never matches.
  bool is(std::string_view text, std::string_view option) const;
  // The options as a fault lists them: "\"Isothermal\", \"Adiabatic\" or \"Heat\" (in any case)".
  std::string shown() const;

 private:
  bool same(std::string_view a, std::string_view b) const;

  const char* noun_;
  Compare compare_;
  std::vector<std::string> options_;
};

namespace textoptions {
const TextOptions& heatModes();
const TextOptions& disruptionDevices();
const TextOptions& washTypes();
const TextOptions& moistureBases();
const TextOptions& distillationDestinations();
const TextOptions& settledLayers();
const TextOptions& refluxLayers();
const TextOptions& screenOutlets();
const TextOptions& decanterLayers();
const TextOptions& membraneDestinations();
const TextOptions& membraneModes();
const TextOptions& elutionWaste();
// A phase as the field readers name it ("GAS" is the vapour).
const TextOptions& yieldPhases();
// A layer of a split's list: by position or by phase.
const TextOptions& splitLayers();
const TextOptions& splitDefaultLayers();
// The phase of a cake's row ("LIQUID" is the first liquid).
const TextOptions& cakePhases();
// The transfers' basis: "Phase" takes each transfer from its own phase; blank, the whole
// vapour-free contents.
const TextOptions& transferBases();
const TextOptions& heatEffectBases();
const TextOptions& quenchLayers();
const TextOptions& dryingGasTypes();
const TextOptions& kineticPhases();
const TextOptions& cleaningModes();
const TextOptions& distillationEndPoints();
const TextOptions& concentrateEndPoints();
const TextOptions& concentrateBases();
const TextOptions& targetDirections();
const TextOptions& flowArrangements();
// How a list of component amounts or shares is given.
const TextOptions& amountBases();
const TextOptions& distillationAmountBases();
// The centrifuge's light and heavy fractions, and the phases it settles.
const TextOptions& settlingFractions();
const TextOptions& settlingPhases();
// "Yes" or "No", in any case, wherever a flag is read.
const TextOptions& flags();
const TextOptions& ventCalculations();
const TextOptions& displacementBases();
const TextOptions& removalLocations();
const TextOptions& levelBases();
// SimulationOption.AlgorithmOption: "Literal SFC" or none ("").
const TextOptions& algorithmOptions();
// The settings among the operation defaults (PREFER-OperationDefaults): the options default
// `defaultID` holds in its unit column (CurrentValueUOM), compared as its readers compare
// them; null for a default that holds a value and its unit.
const TextOptions* defaultSettingOptions(long defaultID);
// The ids of those settings.
std::vector<long> defaultSettingIDs();
}  // namespace textoptions

// The phase a field's phase text names, decided through the phase options; none for a blank
// text (or one the options do not hold, which the run's check refuses).
std::optional<PHASE> phaseOfOption(std::string_view text);

// The options of the field type as an operation of the type reads its StringValue in a group of
// the type (0: in whatever group); null where the text is not compared (a label, a name another
// reader judges). A group's own entry comes first: one operation may read a field type in two
// groups with two meanings (a yield's phases beside a split's layers).
const TextOptions* fieldTextOptions(long operationType, long fieldType, long groupType = 0);

// Every field type and operation type (0: every one) the options are given for, as the
// readers register them: for the walk over the schema.
struct FieldTextOptionsEntry {
  long operationType;
  long fieldType;
  const TextOptions* options;
  long groupType = 0;  // 0: in whatever group
};
std::vector<FieldTextOptionsEntry> fieldTextOptionsEntries();

}  // namespace bw
