/*
 * Turns the property rows of a unit or catalog item into numeric values, texts and faults, then
 * answers lookups by name from those lists. A numeric read takes the first matching value, or else
 * what the caller's rule states, and reports the outcome to one process-wide listener when one is
 * installed. Defaults that stand in are remembered per property, so a message appears once per
 * record until the rows are read again or the lists are cleared. Those told before a step exists
 * wait in the same memory until a later call counts them.
 */
#include "foundation/RunMessages.h"
#include "equipment/NamedProperties.h"

#include <algorithm>
#include <cmath>

#include "database/CatalogEquipmentSets.h"
#include "database/EquipmentDatabaseSets.h"
#include "foundation/EngineeringHelpers.h"
#include "foundation/RunFiles.h"
#include "foundation/TextHelpers.h"
#include "foundation/neighbours.h"
#include "platform/host/MessageSink.h"

namespace bw {

namespace {

constexpr double kNotGiven = 1e35;
constexpr long kUnitFigureDefault = 10001481;

// Holds the one listener that every record shares. The static inside the function is built at
// first use, so it exists whichever source file asks first, and it stays empty until one is
// installed.
FigureListener& listener() {
  static FigureListener current;
  return current;
}

// Every name a reader of the engine asks a unit or catalog item for: a row that is one of
// these but for blanks around it was meant as it, and is not read.
constexpr std::string_view kReadNames[] = {
    "Clearance between Agitator Lower Limit/Base Plate", "Agitator Travel Distance", "Center-To-Center Distance",
    "Baffle Width", "Blade Angle", "Blade Width", "Blades Per Turbine", "Bottom Clearance", "Cake Discharge Rate",
    "Coil Diameter", "DeltaT", "Development Angle", "Dimple Diameter 1", "Dimple Diameter 2", "Equivalent Diameter",
    "Flow Area Per Pass", "Fouling Coefficient", "Gas Transfer Rate", "Half-Pipe Size", "Height",
    "Internal Diameter", "Jacket Gap", "Jacket Volume", "Aspect Ratio", "Lining Conductivity", "Lining Thickness",
    "Maximum Cake Volume", "Maximum Chopper Speed", "Maximum Condensing Service Flowrate",
    "Maximum Impeller Speed", "Maximum Liquid Service Flowrate", "Speed - Maximum", "Membrane Area",
    "Minimum Chopper Speed", "Minimum Height", "Minimum Impeller Speed", "Speed - Minimum",
    "Minimum Stirred Volume", "Motor Drive", "Nozzle", "Nozzle Size", "Nozzle/Diameter Ratio", "# Baffles",
    "Number of Blades", "# Coil Turns Per Pass", "# Nozzles", "Number Of Sides", "Number Of Stations",
    "Number Of Trays", "# Parallel Passes", "# Propellors", "# Ribbons", "# Turbines", "Passage Width",
    "% Baffle Leakage", "% Immersion", "% Straight Side", "%Vessel Mass for Heat Transfer Calculations",
    "Diameter", "Length", "Pitch/Diameter Ratio", "Purchase Cost", "Speed", "Straight Side", "Surface Area",
    "Surge Volume", "Total Volume", "Transfer Rate", "Tube External Diameter", "Tube Internal Diameter",
    "U-Condensing Service", "U-Liquid Service", "Heat Capacity of the Vessel", "Vessel Height", "Vessel Length",
    "Vessel Mass", "Capacity", "Wall Conductivity", "Wall Thickness", "Maximum Fill Factor (0 - 1)",
    "Maximum Flow Factor (0 - 1)", "Impeller Diameter", "Agitator Diameter", "Bottom Dish", "Jacket Entry",
    "Lining Material", "Material Of Construction", "Packing Material", "Jacket On Dish"};

// The name a reader asks for that `name` is but for blanks around it; empty when none.
std::string_view nearReadName(const std::string& name) {
  // Only names that change when trimmed can match. " Capacity " gives "Capacity", while "Capacity"
  // itself and a padded name outside the list both give an empty result, so the row is read
  // normally.
  const std::string trimmed = trim(name);
  if (trimmed == name || trimmed.empty()) return {};
  for (std::string_view read : kReadNames)
    if (equalsIgnoreCase(trimmed, read)) return read;
  return {};
}

std::string shownFigure(double value, std::string_view unit) {
  // The unit is set off by one blank; without a unit the number stands alone, with no trailing
  // blank.
  return formatGeneral(value) + (unit.empty() ? std::string() : " " + std::string(unit));
}

}  // namespace

FigureListener setFigureListener(FigureListener next) {
  // The old listener is moved out before the new one goes in, so a caller can keep the result and
  // install it again afterwards to restore what was there.
  FigureListener previous = std::move(listener());
  listener() = std::move(next);
  return previous;
}

std::string unitFigureDefaultText(const std::string& owner, std::string_view property, double value,
                                  std::string_view unit) {
  return formatErrorMessage(kUnitFigureDefault, owner, std::string(property), shownFigure(value, unit));
}

void tellUnitFigureDefault(const std::string& owner, std::string_view property, double value,
                           std::string_view unit) {
  showOwnFigureDefault(owner, std::string(property), unitFigureDefaultText(owner, property, value, unit));
}

// Only a to z are folded, and the unsigned cast keeps bytes above 127 from being sign-extended
// into the hash. Different names may still share a key, so the lookups confirm a match by
// comparing the names as well.
std::uint32_t NamedProperties::caseBlindKey(std::string_view text) {
  // FNV-1a over the upper-cased text: equal for names that differ only in ASCII case, so a
  // lookup compares names only where their keys match.
  std::uint32_t h = 2166136261u;
  for (char c : text) {
    h ^= static_cast<unsigned char>(c >= 'a' && c <= 'z' ? c - ('a' - 'A') : c);
    h *= 16777619u;
  }
  return h;
}

template <class PropertySet>
void NamedProperties::readRows(PropertySet& set) {
  // Clearing first also forgets the faults and the told defaults, so nothing of the earlier rows
  // survives a second read.
  clear();
  for (; !set.IsEOF(); set.MoveNext()) {
    const std::string& name = set.m_PropertyName;
    // A number stored as a text binds as 0: blank is no number given, anything else is none.
    const dao::Value stored = set.GetStoredValue("DoubleValue");
    bool number = !set.IsFieldNull(&set.m_DoubleValue);
    if (number && stored.type() == dao::Value::Type::Text) {
      // A blank text in the number column lets the row go on as a text property. A text such as
      // "abc" becomes a fault with an empty near name and the row is dropped, because its bound
      // value of 0 would otherwise pass for a real figure.
      if (trim(stored.text()).empty()) {
        number = false;
      } else if (!parseDouble(stored.text())) {
        faults_.push_back({name, "'" + stored.text() + "'", {}});
        continue;
      }
    }
    // This check comes before the conversion, so the fault shows the number as the row holds it
    // and not in internal units.
    if (!nearReadName(name).empty()) {
      noteNameFault(name, number ? formatGeneral(set.m_DoubleValue) : "'" + set.m_TextValue + "'");
      continue;
    }
    if (number) {
      // Conversion has to precede the append, since the numeric list holds internal units only.
      set.ConvertToInternalUnits();
      appendNumeric(name, set.m_DoubleValue, set.m_ValueUOM);
    } else if (!set.IsFieldNull(&set.m_TextValue) && !trim(set.m_TextValue).empty()) {
      // The text is stored untrimmed; trimming above serves only to decide whether it is blank. A
      // row with neither a number nor a text leaves no trace.
      appendText(name, set.m_TextValue);
    }
  }
}

// The template's body is visible only in this source file, so each row set type it serves needs an
// instantiation here, or its callers fail to link.
template void NamedProperties::readRows<CActualEquipmentPropertySet>(CActualEquipmentPropertySet&);
template void NamedProperties::readRows<CCatalogEquipmentPropertySet>(CCatalogEquipmentPropertySet&);

void NamedProperties::noteNameFault(const std::string& name, const std::string& shown) {
  faults_.push_back({name, shown, std::string(nearReadName(name))});
}

void NamedProperties::clear() {
  numerics_.clear();
  texts_.clear();
  faults_.clear();
  // Without this, a default already told would stay silent after the properties are read again.
  told_.clear();
}

void NamedProperties::appendNumeric(const std::string& name, double value, const std::string& unit) {
  numerics_.push_back({name, caseBlindKey(name), value, unit});
}

void NamedProperties::appendText(const std::string& name, const std::string& value) {
  texts_.push_back({name, caseBlindKey(name), value});
}

// Duplicates are all changed, not just the first that a lookup would find. The value is taken as
// it comes, in internal units, and a row already present keeps its stored unit text.
void NamedProperties::setEveryNumeric(std::string_view name, double value) {
  const std::uint32_t key = caseBlindKey(name);
  bool found = false;
  for (Numeric& p : numerics_) {
    if (p.key != key || !equalsIgnoreCase(p.name, name)) continue;
    p.value = value;
    found = true;
  }
  // A value the unit sets itself has no database unit.
  if (!found) appendNumeric(std::string(name), value, "");
}

// The integer keys rule out most rows before any text is compared. The pointer leads into the
// vector, so appending or clearing numeric properties may leave it dangling.
const NamedProperties::Numeric* NamedProperties::findNumeric(std::string_view name) const {
  const std::uint32_t key = caseBlindKey(name);
  for (const Numeric& p : numerics_)
    if (p.key == key && equalsIgnoreCase(p.name, name)) return &p;
  return nullptr;
}

const NamedProperties::Text* NamedProperties::findText(std::string_view name) const {
  const std::uint32_t key = caseBlindKey(name);
  for (const Text& p : texts_)
    if (p.key == key && equalsIgnoreCase(p.name, name)) return &p;
  return nullptr;
}

bool NamedProperties::listening() { return static_cast<bool>(listener()); }

void NamedProperties::notify(const std::string& owner, std::string_view name, FigureRule::Absence absence,
                             bool given, double taken, std::string_view unit) {
  // Tested here as well as at the callers: they skip building the arguments when nobody listens,
  // and calling an empty function object would throw.
  if (!listening()) return;
  listener()({owner, std::string(name), absence, given, taken, std::string(unit)});
}

double NamedProperties::read(std::string_view name, const FigureRule& rule, const std::string& owner,
                             IStep* step) const {
  // Only the first property of the name counts. If it holds 1e35, the rule applies even when a
  // later duplicate has a figure.
  const Numeric* found = findNumeric(name);
  // A stored 1e35 is a value not given, as every reader takes it.
  if (found && found->value != kNotGiven) {
    if (listening())
      notify(owner, name, rule.quiet ? FigureRule::Absence::Choice : rule.absence, true, found->value);
    return found->value;
  }
  // A quiet rule still returns its own value, which may be a real default, but the listener sees
  // it as the reader's own course and nothing is shown or remembered.
  if (rule.absence == FigureRule::Absence::Choice || rule.quiet) {
    if (listening()) notify(owner, name, FigureRule::Absence::Choice, false, rule.value);
    return rule.value;
  }
  // The listener hears of every read that falls back on a default, whereas the message below
  // appears only the first time.
  if (listening()) notify(owner, name, rule.absence, false, rule.value, rule.unit);
  const std::uint32_t key = caseBlindKey(name);
  // The memory is keyed by property name alone, not by owner or value. With a default of 0.5, the
  // first read shows it and the second returns 0.5 without a word, even if its rule differs.
  if (std::none_of(told_.begin(), told_.end(), [key](const Told& t) { return t.key == key; })) {
    tellUnitFigureDefault(owner, name, rule.value, rule.unit);
    // In the run history and the step's count, unless the reader's own message is.
    const bool recorded = rule.readerRecords;
    if (!recorded) writeLineToRunFile(RunFile::SEQ, "\t\t\t  " + unitFigureDefaultText(owner, name, rule.value, rule.unit) + "\r\n");
    if (!recorded && step) step->incrementMessageCount(StepMessageCounter::Default);
    // Marked as counted when the reader records it or a step was there to count it. Otherwise it
    // stays open for countToldDefaults.
    told_.push_back({key, recorded || step != nullptr});
  }
  return rule.value;
}

std::string NamedProperties::readText(std::string_view name, const std::string& owner) const {
  const Text* found = findText(name);
  // A text has no figure to report, so the listener gets 1e35 whether or not the text was found.
  if (listening()) notify(owner, name, FigureRule::Absence::Choice, found != nullptr, kNotGiven);
  return found ? found->value : std::string();
}

void NamedProperties::countToldDefaults(IStep* step) const {
  if (!step) return;
  // The flag makes repeated calls harmless: each default is added to one step once. The list is
  // mutable so that this bookkeeping works on a const record.
  for (Told& told : told_)
    if (!told.counted) {
      step->incrementMessageCount(StepMessageCounter::Default);
      told.counted = true;
    }
}

}  // namespace bw
