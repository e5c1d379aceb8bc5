/*
 * Loads the project's operation defaults into memory once and answers values and settings from
 * there. Instance triggers load, which copies the rows into table_ and then passes the ambient
 * defaults on; the recordset's members only carry the row being read. Settings are words kept in
 * the unit column: settingIs compares one with an option, and checkDefaultSettings lists those
 * that match none. withOperationDefaultValues adds the loaded values to texts that mention
 * defaults by number.
 */
#include "database/OperationDefaultsSet.h"

#include <optional>
#include <stdexcept>

#include "database/DatabaseLocator.h"
#include "database/ReferenceCheck.h"
#include "database/TextOptions.h"
#include "foundation/TextHelpers.h"
#include "foundation/UnitsOfMeasure.h"
#include "platform/dao/Database.h"
#include "platform/material/AmbientConditions.h"

namespace bw {
namespace {

constexpr char kNoDefaultsText[] =
    "The operation defaults [PREFER-OperationDefaults] could not be read: every default reads 0.";
constexpr char kEmptyDefaultsText[] =
    "The operation defaults [PREFER-OperationDefaults] hold no rows: every default reads 0.";

// The initializer runs at program start and only registers the function; the database is not
// touched until a lower layer first asks for the set.
const bool providerInstalled = [] {
  setOperationDefaultsProvider([]() -> ICOperationDefaultsSet* { return COperationDefaultsSet::Instance(); });
  return true;
}();

}  // namespace

COperationDefaultsSet* COperationDefaultsSet::Instance() {
  COperationDefaultsSet* set = SharedSet<COperationDefaultsSet>::Instance();
  if (!set->loaded_) {
    // Set before load, so that a call of Instance from within the loading returns the set instead
    // of loading again. It also means a failed load is not retried on the next call.
    set->loaded_ = true;
    set->load();
  }
  return set;
}

void COperationDefaultsSet::DoFieldExchange(dao::FieldExchange& fx) {
  DFX_Long(fx, "[OPDefaultID]", m_OPDefaultID);
  DFX_Text(fx, "[OPDefaultName]", m_OPDefaultName);
  DFX_Double(fx, "[CurrentDefaultValue]", m_CurrentDefaultValue);
  DFX_Text(fx, "[CurrentValueUOM]", m_CurrentValueUOM);
  DFX_Double(fx, "[OriginalValue]", m_OriginalValue);
  DFX_Text(fx, "[OriginalValueUOM]", m_OriginalValueUOM);
  DFX_Text(fx, "[Comments]", m_Comments);
}

bool COperationDefaultsSet::OpenSet() { return openOnProject(WhenOpen::AnswerAtOnce); }

void COperationDefaultsSet::load() {
  // The open reports a database that is there but unusable; without one it is silent.
  const bool hadDatabase = getProjectDB() != nullptr;
  if (!OpenSet()) {
    if (!hadDatabase) showMessage(kNoDefaultsText);
    return;
  }
  const bool read = guardDao([this] {
    for (MoveFirst(); !IsEOF(); MoveNext()) {
      std::optional<double> value;
      // A null cell is passed as no value, which keeps it apart from a stored 0.
      if (!IsFieldNull(&m_CurrentDefaultValue)) value = m_CurrentDefaultValue;
      table_.add(m_OPDefaultID, value, m_CurrentValueUOM);
    }
  });
  if (!read) {
    // A read that broke off may have added some rows. They are dropped, so that the defaults are
    // not a mix of loaded and missing ones.
    table_.clear();
    return;
  }
  if (table_.isEmpty()) {
    showMessage(kEmptyDefaultsText);
    return;
  }
  CAmbientConditions::Instance()->setAmbient(table_.getDefault(OperationDefaultsTable::kAmbientTemperatureId),
                                             table_.getDefault(OperationDefaultsTable::kAmbientPressureId));
}

bool COperationDefaultsSet::settingIs(long defaultID, std::string_view option) const {
  const TextOptions* options = textoptions::defaultSettingOptions(defaultID);
  // Asking for an id without options is a programming error, not bad data, so it throws instead of
  // answering false.
  if (!options) throw std::logic_error("operation default " + std::to_string(defaultID) + " is no setting");
  return options->is(table_.getDefaultUOM(defaultID), option);
}

std::vector<ReferenceFault> checkDefaultSettings() {
  std::vector<ReferenceFault> faults;
  const COperationDefaultsSet* defaults = COperationDefaultsSet::Instance();
  for (const long id : textoptions::defaultSettingIDs()) {
    if (!defaults->table().contains(id)) continue;
    const TextOptions* options = textoptions::defaultSettingOptions(id);
    const std::string text = defaults->getDefaultUOM(id);
    if (options->holds(text)) continue;
    std::string reason = "which is none of its " + std::string(options->noun()) + " " + options->shown();
    // Looks for an option the text would equal without its outer blanks and case. For an option
    // "Full", the text "full" differs by its case, and " Full" by the blanks around it. Empty
    // options are skipped, as a blank text would match them once trimmed.
    for (const std::string& option : options->options())
      if (!option.empty() && equalsIgnoreCase(trim(text), option))
        reason = "which is \"" + option + "\" but for " +
                 (trim(text) == text              ? "its case"
                  : options->holds(trim(text)) ? "the blanks around it"
                                               : "its case and the blanks around it") +
                 ", and the run would take it as none of " + options->shown();
    ReferenceFault fault;
    fault.database = "project";
    fault.where = "PREFER-OperationDefaults.CurrentValueUOM of the row OPDefaultID " + std::to_string(id);
    fault.id = "\"" + text + "\"";
    fault.reason = reason;
    fault.table = "PREFER-OperationDefaults";
    fault.rowID = id;
    faults.push_back(std::move(fault));
  }
  return faults;
}

// The operation defaults a default's text names ("operation default 12"), each followed by
// its value and unit as the project holds them ("operation default 12 (20 percent)"): a user
// reads what the run took.
std::string withOperationDefaultValues(const std::string& taken) {
  static const std::string kNamed = "operation default ";
  std::string text;
  std::size_t from = 0;
  // Each pass copies the text up to the end of the number, then appends the value in brackets;
  // `from` marks where the uncopied rest begins. A text without a mention comes back unchanged.
  for (std::size_t at = taken.find(kNamed); at != std::string::npos; at = taken.find(kNamed, from)) {
    std::size_t end = at + kNamed.size();
    while (end < taken.size() && taken[end] >= '0' && taken[end] <= '9') ++end;
    text += taken.substr(from, end - from);
    from = end;
    // The words without a number after them name no default and stay as they are.
    if (end == at + kNamed.size()) continue;
    const long id = std::stol(taken.substr(at + kNamed.size(), end - at - kNamed.size()));
    const OperationDefaultsTable& table = COperationDefaultsSet::Instance()->table();
    const double value = table.getDefault(id);
    const std::string unit = table.getDefaultUOM(id);
    std::string shown;
    // A row without a value reads 1e35; an id that is absent reads 0 and is shown as a number.
    if (value >= 1e35) {
      shown = "no value";
    } else if (!unit.empty() && findUnitIndex(unit) >= 0 && id != 16 && id != 147 && id != 153) {
      // The table holds internal units, so the value is converted back to the unit named beside
      // it.
      shown = formatGeneral(convertInternalToUserUnits(unit, value, 1.0, 1.0)) + " " + unit;
    } else if (id == 16 || id == 147 || id == 153) {
      // These three ids are shown in kelvin without conversion, whatever their unit text says.
      shown = formatGeneral(value) + " K";
    } else {
      // A unit text that is not a known unit, or is empty, gives nothing to convert by: the number
      // is shown as held, followed by the text if there is one.
      shown = formatGeneral(value) + (unit.empty() ? "" : " " + unit);
    }
    text += " (" + shown + ")";
  }
  return text + taken.substr(from);
}

}  // namespace bw
