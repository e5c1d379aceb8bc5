#include "database/FieldDataRows.h"

#include <optional>
#include <utility>

#include "database/FieldDataLimits.h"
#include "foundation/TextHelpers.h"
#include "foundation/UnitsOfMeasure.h"

namespace bw {

namespace {

FieldValueChecks*& innermostChecks() {
  static FieldValueChecks* checks = nullptr;
  return checks;
}

}  // namespace

FieldValueChecks::FieldValueChecks(long operationTypeID)
    : outer_(innermostChecks()), operationTypeID_(operationTypeID) {
  innermostChecks() = this;
}

FieldValueChecks::~FieldValueChecks() { innermostChecks() = outer_; }

std::vector<RefusedFieldValue> FieldValueChecks::take() { return std::exchange(refused_, {}); }

bool FieldValueChecks::active() { return innermostChecks() != nullptr; }

long FieldValueChecks::operationTypeID() {
  const FieldValueChecks* checks = innermostChecks();
  return checks ? checks->operationTypeID_ : 0;
}

void FieldValueChecks::add(RefusedFieldValue refused) {
  FieldValueChecks* checks = innermostChecks();
  if (checks && checks->fieldIDs_.insert(refused.fieldID).second) checks->refused_.push_back(std::move(refused));
}

std::vector<ReadRate> FieldValueChecks::takeRates() { return std::exchange(rates_, {}); }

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
  fx.SetFieldType(dao::FieldExchange::param);
  bindParameters(fx);
}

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
  m_LeftEmpty = noNumber && IsFieldNull(&m_LongValue) && (IsFieldNull(&m_StringValue) || m_StringValue.empty());
  if (noNumber) {
    m_DoubleValue = kParameterNotGiven;
  } else if (refuseImpossibleValue()) {
    m_DoubleValue = kParameterNotGiven;
  } else if (!IsFieldNull(&m_UOM) && convertsUnits()) {
    // A unit no conversion knows, now or later with a material's values, leaves nothing to
    // compute with: the value reads as not given, and its reader takes its default.
    const std::optional<double> internal = tryConvertUserToInternalUnits(m_UOM, m_DoubleValue, 1.0, 1.0);
    if (!internal)
      m_DoubleValue = kParameterNotGiven;
    else if (!keepsUserUnit(m_PFieldTypeID))
      m_DoubleValue = *internal;
  }
  if (IsFieldNull(&m_LongValue)) m_LongValue = kParameterMissingId;
  if (IsFieldNull(&m_StringValue)) m_StringValue.clear();
}

std::optional<dao::Value> FieldDataRows::storedDoubleValue() {
  const std::vector<std::string>& names = GetColumnNames();
  for (std::size_t column = 0; column < names.size(); ++column)
    if (equalsIgnoreCase(names[column], "DoubleValue")) return GetFieldValue(static_cast<int>(column));
  return std::nullopt;
}

bool FieldDataRows::storedDoubleNotGiven() {
  // An empty text would bind as 0.
  const std::optional<dao::Value> stored = storedDoubleValue();
  return stored && stored->type() == dao::Value::Type::Text && storedValueNotGiven(*stored);
}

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
  const FieldValueJudgement judgement = judgeFieldValue(stored, unit, m_FieldTypeID, operationTypeID, quantities);
  if (judgement.rateDecades)
    FieldValueChecks::addRate({m_FieldID, m_GroupID, m_FieldTypeID, shownFieldValue(stored, unit),
                               *judgement.rateDecades, judgement.fastDecades.value_or(*judgement.rateDecades)});
  if (!judgement.refusal) return false;
  FieldValueChecks::add({m_FieldID, m_GroupID, m_FieldTypeID, shownFieldValue(stored, unit), *judgement.refusal});
  return true;
}

void refuseEmptyValueReadAsZero(const FieldRowColumns& row) {
  if (!row.m_LeftEmpty || !FieldValueChecks::active()) return;
  const bool withDefault = fieldTakesDefault(row.m_FieldTypeID, FieldValueChecks::operationTypeID());
  FieldValueChecks::add({row.m_FieldID, row.m_GroupID, row.m_FieldTypeID, "no value",
                         withDefault ? "" : "and the operation has no default for it", true});
}

double valueReadAsZero(const FieldRowColumns& row) {
  if (row.m_DoubleValue != kParameterNotGiven) return row.m_DoubleValue;
  refuseEmptyValueReadAsZero(row);
  return 0.0;
}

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
}

void FieldDataRows::MovePrev() {
  moveGuarded([this] {
    if (!IsBOF()) EngineRecordset::MovePrev();
  });
}

void FieldDataRows::Move(long rows) {
  moveGuarded([&] {
    for (long i = 0; i < rows && !IsEOF(); ++i) EngineRecordset::MoveNext();
    for (long i = 0; i > rows && !IsBOF(); --i) EngineRecordset::MovePrev();
  });
}

}  // namespace bw
