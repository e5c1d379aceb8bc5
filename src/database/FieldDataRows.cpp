/*
 * Turns each fetched parameter row into values an operation can compute with, and records what the
 * read came across. An open or a move ends in normalise(), which blanks what is not given, has the
 * stored number judged while a scope exists, and converts what remains to internal units. Findings
 * go through static functions to the innermost FieldValueChecks scope, reached by one shared
 * pointer, and its owner drains them with the take functions. Readers therefore need no reference
 * to the scope, but scopes must be destroyed in the reverse order of their creation.
 */
#include "database/FieldDataRows.h"

#include <map>
#include <optional>
#include <set>
#include <utility>

#include "database/FieldDataLimits.h"
#include "database/FieldListEntries.h"
#include "database/OperationFields.h"
#include "database/UnitDomains.h"
#include "foundation/TextHelpers.h"
#include "foundation/UnitsOfMeasure.h"
#include "platform/host/NameWatch.h"

namespace bw {

namespace {

FieldValueChecks*& innermostChecks() {
  static FieldValueChecks* checks = nullptr;
  return checks;
}

// The later list entries not given, per scope: kept beside the scopes, which readers hold.
struct LaterEntries {
  std::vector<FieldRead> entries;
  // Outlives a take, which empties only the entries, so a row walked over again is not listed
  // twice.
  std::set<long> fieldIDs;
};

// Keyed by the scope's address. The scope's destructor erases its key, or a later scope built at
// the same address would inherit these entries.
std::map<const FieldValueChecks*, LaterEntries>& laterEntries() {
  static std::map<const FieldValueChecks*, LaterEntries> entries;
  return entries;
}

}  // namespace

// A count rather than a flag, so that when pauses nest, the end of an inner one does not resume
// the listing.
static int& laterEntriesPaused() {
  static int paused = 0;
  return paused;
}

LaterEntriesPaused::LaterEntriesPaused() { ++laterEntriesPaused(); }

LaterEntriesPaused::~LaterEntriesPaused() { --laterEntriesPaused(); }

std::vector<FieldRead> takeLaterEntriesNotGiven() {
  const auto found = laterEntries().find(innermostChecks());
  if (found == laterEntries().end()) return {};
  return std::exchange(found->second.entries, {});
}

// The initialiser saves the enclosing scope before the body replaces the pointer; the destructor
// puts it back.
FieldValueChecks::FieldValueChecks(long operationTypeID)
    : outer_(innermostChecks()), operationTypeID_(operationTypeID) {
  innermostChecks() = this;
}

FieldValueChecks::~FieldValueChecks() {
  laterEntries().erase(this);
  innermostChecks() = outer_;
}

std::vector<RefusedFieldValue> FieldValueChecks::take() { return std::exchange(refused_, {}); }

bool FieldValueChecks::active() { return innermostChecks() != nullptr; }

long FieldValueChecks::operationTypeID() {
  const FieldValueChecks* checks = innermostChecks();
  return checks ? checks->operationTypeID_ : 0;
}

// The insert is the gate: normalise() meets the same row again on a re-query or a move back, and
// only the first refusal of a FieldID is kept. take() leaves the ID set alone.
void FieldValueChecks::add(RefusedFieldValue refused) {
  FieldValueChecks* checks = innermostChecks();
  if (checks && checks->fieldIDs_.insert(refused.fieldID).second) checks->refused_.push_back(std::move(refused));
}

std::vector<ReadRate> FieldValueChecks::takeRates() { return std::exchange(rates_, {}); }

std::vector<FieldRead> FieldValueChecks::takeReads() { return std::exchange(reads_, {}); }

std::vector<FieldRead> FieldValueChecks::takeEntriesReadAsZero() { return std::exchange(entriesReadAsZero_, {}); }

std::vector<RefusedFieldValue> FieldValueChecks::takeUnitless() { return std::exchange(unitless_, {}); }

void FieldValueChecks::addUnitless(RefusedFieldValue value) {
  FieldValueChecks* checks = innermostChecks();
  if (checks && checks->unitlessFieldIDs_.insert(value.fieldID).second) checks->unitless_.push_back(std::move(value));
}

// The first lookup of a (group, field type) pair decides its state; later ones are dropped. The
// row must already be normalised, since the state rests on m_LeftEmpty and the replaced values.
// For an absent row the FieldID is given as 0 because normalise() does not reset that member at
// the end of a set.
void FieldValueChecks::noteRead(long groupID, long fieldTypeID, const FieldRowColumns& row, bool absent) {
  FieldValueChecks* checks = innermostChecks();
  if (!checks || !checks->readKeys_.insert({groupID, fieldTypeID})) return;
  checks->reads_.push_back({groupID, fieldTypeID, absent ? 0 : row.m_FieldID, readStateOf(row, absent), 0});
}

void FieldValueChecks::noteEntryReadAsZero(const FieldRowColumns& row) {
  FieldValueChecks* checks = innermostChecks();
  if (checks && checks->entryFieldIDs_.insert(row.m_FieldID).second)
    checks->entriesReadAsZero_.push_back(
        {row.m_GroupID, row.m_FieldTypeID, row.m_FieldID, FieldReadState::Empty, row.m_SubGroupIndex});
}

// A refused value reads 1e35 but is not marked left empty, so its row counts as Given here.
// Likewise a DoubleValue of 0 beside a LongValue of 5 is Given: Zero needs the id and the text to
// be missing too.
FieldReadState readStateOf(const FieldRowColumns& row, bool absent) {
  if (absent) return FieldReadState::Absent;
  if (row.m_LeftEmpty) return FieldReadState::Empty;
  if (row.m_DoubleValue == 0.0 && row.m_LongValue == kParameterMissingId && trim(row.m_StringValue).empty())
    return FieldReadState::Zero;
  return FieldReadState::Given;
}

void FieldValueChecks::addRate(ReadRate rate) {
  FieldValueChecks* checks = innermostChecks();
  if (checks && checks->rateFieldIDs_.insert(rate.fieldID).second) checks->rates_.push_back(std::move(rate));
}

void FieldDataRows::DoFieldExchange(dao::FieldExchange& fx) {
  DFX_Double(fx, "[DoubleValue]", m_DoubleValue);
  DFX_Long(fx, "[FieldID]", m_FieldID);
  DFX_Long(fx, "[FieldTypeID]", m_FieldTypeID);
  DFX_Long(fx, "[GroupID]", m_GroupID);
  DFX_Long(fx, "[LongValue]", m_LongValue);
  DFX_Text(fx, "[StringValue]", m_StringValue);
  DFX_Text(fx, "[UOM]", m_UOM);
  DFX_Long(fx, "[SubGroupIndex]", m_SubGroupIndex);
  // Switches the exchange from columns to parameters, so it has to stand between the column calls
  // and bindParameters().
  fx.SetFieldType(dao::FieldExchange::param);
  bindParameters(fx);
}

// Works in place on the bound members, so it belongs after a fresh fetch: 2 hours become 7200 s,
// and a second call on the same values would convert the 7200 again.
void FieldDataRows::normalise() {
  m_LeftEmpty = false;
  if (IsEOF() || IsBOF()) {
    m_DoubleValue = kParameterNotGiven;
    m_LongValue = kParameterMissingId;
    m_StringValue.clear();
    m_UOM.clear();
    return;
  }
  const bool noNumber = IsFieldNull(&m_DoubleValue) || storedDoubleNotGiven();
  // Taken before the branches below write 1e35 themselves; otherwise a row whose unit is unknown
  // would pass for one left empty.
  const bool storedMarker = !noNumber && m_DoubleValue == kParameterNotGiven;
  bool refused = false;
  if (noNumber) {
    m_DoubleValue = kParameterNotGiven;
  } else if (refuseImpossibleValue()) {
    m_DoubleValue = kParameterNotGiven;
    refused = true;
  } else if (!IsFieldNull(&m_UOM) && convertsUnits()) {
    // A unit no conversion knows, now or later with a material's values, leaves nothing to
    // compute with: the value reads as not given, and its reader takes its default.
    const std::optional<double> internal = tryConvertUserToInternalUnits(m_UOM, m_DoubleValue, 1.0, 1.0);
    if (!internal) {
      m_DoubleValue = kParameterNotGiven;
      notifyNameOutsideDomain("Unit", m_UOM);
    }
    else if (!keepsUserUnit(m_PFieldTypeID))
      m_DoubleValue = *internal;
  }
  // A blank text binds as 0, so a 0 is checked against the stored column: a real 0 stays, a blank
  // becomes the missing id.
  if (IsFieldNull(&m_LongValue) || (m_LongValue == 0 && storedBlank("LongValue"))) m_LongValue = kParameterMissingId;
  if (IsFieldNull(&m_StringValue)) m_StringValue.clear();
  // 1e35 as stored is not given either; a value refused is no empty row (its refusal names it).
  m_LeftEmpty = !refused && (noNumber || storedMarker) && m_LongValue == kParameterMissingId &&
                trim(m_StringValue).empty();
}

std::optional<dao::Value> FieldDataRows::storedDoubleValue() {
  const std::vector<std::string>& names = GetColumnNames();
  for (std::size_t column = 0; column < names.size(); ++column)
    if (equalsIgnoreCase(names[column], "DoubleValue")) return GetFieldValue(static_cast<int>(column));
  return std::nullopt;
}

bool FieldDataRows::storedBlank(const char* column) {
  const std::vector<std::string>& names = GetColumnNames();
  for (std::size_t i = 0; i < names.size(); ++i)
    if (equalsIgnoreCase(names[i], column)) {
      const dao::Value stored = GetFieldValue(static_cast<int>(i));
      return stored.type() == dao::Value::Type::Text && trim(stored.text()).empty();
    }
  return false;
}

bool FieldDataRows::storedDoubleNotGiven() {
  // An empty text would bind as 0.
  const std::optional<dao::Value> stored = storedDoubleValue();
  // Only texts are tested here. Nulls are caught by IsFieldNull, and a numeric 1e35 has to reach
  // the storedMarker test in normalise().
  return stored && stored->type() == dao::Value::Type::Text && storedValueNotGiven(*stored);
}

// Judges the unit first and the number second, so a row with a wrong unit is listed with that
// reason alone. Without a scope nothing is refused.
bool FieldDataRows::refuseImpossibleValue() {
  if (!FieldValueChecks::active()) return false;
  const std::optional<dao::Value> found = storedDoubleValue();
  if (!found) return false;
  const dao::Value& stored = *found;
  const std::string unit = IsFieldNull(&m_UOM) ? std::string() : m_UOM;
  const long operationTypeID = FieldValueChecks::operationTypeID();
  const FieldQuantities* quantities = FieldQuantities::of(GetDatabase());
  if (quantities && !storedValueNotGiven(stored) && !quantities->quantityOf(m_FieldTypeID, operationTypeID))
    notifyUnquantifiedField(m_FieldTypeID, operationTypeID, m_GroupID);
  if (!unit.empty())
    if (std::optional<std::string> refusal =
            fieldUnitRefusal(unit, m_FieldTypeID, operationTypeID, quantities, UnitDomains::of(GetDatabase()))) {
      FieldValueChecks::add(
          {m_FieldID, m_GroupID, m_FieldTypeID, shownFieldValue(stored, unit), *refusal});
      return true;
    }
  const FieldValueJudgement judgement = judgeFieldValue(stored, unit, m_FieldTypeID, operationTypeID, quantities);
  if (judgement.rateDecades)
    FieldValueChecks::addRate({m_FieldID, m_GroupID, m_FieldTypeID, shownFieldValue(stored, unit),
                               *judgement.rateDecades, judgement.fastDecades.value_or(*judgement.rateDecades)});
  if (!judgement.refusal) {
    // The value stays admitted; the scope merely notes it, with the assumed unit in the place of
    // the reason.
    if (std::optional<std::string> taken =
            unitTakenForUnitless(stored, unit, m_FieldTypeID, operationTypeID, quantities))
      FieldValueChecks::addUnitless({m_FieldID, m_GroupID, m_FieldTypeID, shownFieldValue(stored, unit), *taken});
    return false;
  }
  FieldValueChecks::add({m_FieldID, m_GroupID, m_FieldTypeID, shownFieldValue(stored, unit), *judgement.refusal});
  return true;
}

// A 1e35 in a row not marked left empty, such as a refused value, also adds 0 but is not listed
// here. A given 12.5 passes through unchanged.
double listEntryReadAsZero(const FieldRowColumns& row) {
  if (!row.m_LeftEmpty) return row.m_DoubleValue == kParameterNotGiven ? 0.0 : row.m_DoubleValue;
  FieldValueChecks::noteEntryReadAsZero(row);
  return 0.0;
}

void FieldDataRows::noteOpened(long groupID, long fieldTypeID) {
  if (FieldValueChecks::active()) {
    FieldValueChecks::noteRead(groupID, fieldTypeID, *this, IsEOF() || IsBOF());
  } else {
    judgeUnscopedFieldRead(GetDatabase(), groupID, fieldTypeID);
  }
}

// On a set that is not open the step is skipped, yet normalise() still runs.
template <class Step>
void FieldDataRows::moveGuarded(Step&& step) {
  if (IsOpen()) guardDao(step);
  normalise();
}

void FieldDataRows::MoveFirst() {
  moveGuarded([this] { EngineRecordset::MoveFirst(); });
}

void FieldDataRows::MoveLast() {
  moveGuarded([this] { EngineRecordset::MoveLast(); });
}

void FieldDataRows::MoveNext() {
  moveGuarded([this] {
    if (!IsEOF()) EngineRecordset::MoveNext();
  });
  // A row walked to past the first is a later entry of the list.
  const FieldValueChecks* checks = innermostChecks();
  // The row an open lands on is reported by noteOpened(), whose one entry per group and field type
  // could not hold the rest of a list; hence this separate record.
  if (!checks || IsEOF() || laterEntriesPaused() > 0) return;
  const FieldReadState state = readStateOf(*this, false);
  if (state == FieldReadState::Given) return;
  LaterEntries& later = laterEntries()[checks];
  if (later.fieldIDs.insert(m_FieldID).second)
    later.entries.push_back({m_GroupID, m_FieldTypeID, m_FieldID, state, m_SubGroupIndex});
}

void FieldDataRows::MovePrev() {
  moveGuarded([this] {
    if (!IsBOF()) EngineRecordset::MovePrev();
  });
}

// At most one of the loops runs. From the fourth of five rows, Move(3) steps to the fifth and then
// to the end, and stops there. The rows passed over are neither normalised nor listed, because the
// base class moves are called directly.
void FieldDataRows::Move(long rows) {
  moveGuarded([&] {
    for (long i = 0; i < rows && !IsEOF(); ++i) EngineRecordset::MoveNext();
    for (long i = 0; i > rows && !IsBOF(); --i) EngineRecordset::MovePrev();
  });
}

}  // namespace bw
