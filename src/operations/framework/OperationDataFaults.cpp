// Faults of an operation's data: values the parameter store refused, equipment whose size
// no unit can have, and equipment, materials or reaction sets that the parameters name but
// the databases do not hold. Each is an error of every run of the operation, named on the
// message sink and in the sequence file, and counted with the step's errors. A run the data
// would make last longer than any time is an error of that run.
#include <cmath>

#include "database/DatabaseLocator.h"
#include "database/FieldDataLimits.h"
#include "database/FieldDataRows.h"
#include "database/UnitDomains.h"
#include "equipment/EquipmentUnit.h"
#include "foundation/EngineeringHelpers.h"
#include "foundation/RunFiles.h"
#include "foundation/TextHelpers.h"
#include "operations/framework/Model.h"
#include "operations/framework/Operation.h"
#include "platform/host/NameWatch.h"
#include "platform/host/MessageSink.h"

namespace bw {

namespace {

constexpr long kRefusedInvalid = 10000931;
constexpr long kInvalidData = 10000933;
constexpr long kUnusableEquipmentSize = 10001000;
constexpr long kReferenceDefault = 10001203;
constexpr long kLastsBeyondAnyTime = 10001260;
constexpr double kSecondsPerYear = 31557600;

void writeSequence(const std::string& text) { writeToRunFile(RunFile::SEQ, text); }

std::string fieldLabel(long fieldTypeID, long groupID) {
  return std::to_string(fieldTypeID) + " of group " + std::to_string(groupID);
}

}  // namespace

void Operation::readParameters(dao::Database* database) {
  {
    FieldValueChecks checks(getOperationTypeId());
    readCommonData();
    readData(database);
    readAuxiliaryEquipment();
    // Units of rows read only while simulating are judged now, before anything simulates.
    if (const long stepID = getStepId(); stepID >= 0)
      refuseFieldUnitsOfOperation(getStepDB(static_cast<unsigned long>(stepID)), getId(), getOperationTypeId());
    noteRefusedValues(checks.take(), false);
    judgedFields_.clear();
    judgeFieldsRead(checks.takeReads(), checks.takeEntriesReadAsZero());
    readRates_ = checks.takeRates();
  }
  noteUnusableEquipment();
  setDataRead(true);
}

void Operation::noteRefusedValues(const std::vector<RefusedFieldValue>& refused, bool whileSimulating) {
constexpr long kReferenceDefault = 10001203;
}

bool Operation::lastsBeyondAnyTime(const Model& model, const std::vector<ReadRate>& rates) {
  const double duration = model.getDuration();
  if (!std::isfinite(duration) || duration == op::kNotGiven || duration <= kLongestTime) return false;
  const ReadRate* slowest = nullptr;
  for (const ReadRate& rate : rates)
    if (!slowest || rate.decades < slowest->decades) slowest = &rate;
  const std::string lasting =
      formatGeneral(duration) + " s (" + formatGeneral(duration / kSecondsPerYear, 3) + " years)";
  const std::string cause = slowest ? "field " + fieldLabel(slowest->fieldTypeID, slowest->groupID) + " holds " +
                                          slowest->value + ", the slowest of its rates"
                                    : std::string("no rate of its fields sets it, its own figures do");
  noteDataFault(kLastsBeyondAnyTime, lasting, cause, {}, false);
  return true;
}

void Operation::noteUnusableEquipment() {
  for (const EquipmentUnit* unit : equipmentUnits_) {
    if (!unit || !unit->getUnusableSize()) continue;
    const EquipmentUnit::UnusableSize& size = *unit->getUnusableSize();
    noteDataFault(kUnusableEquipmentSize, unit->getTag(), size.shown, size.property);
  }
}

void Operation::noteBadReference(long fieldTypeID, long groupID, long id, const std::string& reason,
                                 bool invalidates) {
  noteBadReference(fieldLabel(fieldTypeID, groupID), id, reason, invalidates);
}

void Operation::noteBadReference(const std::string& field, long id, const std::string& reason, bool invalidates) {
  const std::string given = std::to_string(id);
  for (DataFault& fault : simulating_ ? runFaults_ : dataFaults_) {
    if (fault.unitReference || fault.number != kRefusedInvalid || fault.a2 != field || fault.a3 != given) continue;
    fault.invalidates = fault.invalidates || (invalidates && !simulating_);
    return;
  }
  noteDataFault(kRefusedInvalid, field, given, reason, invalidates);
}

void Operation::noteMissingField(long fieldTypeID, long groupID, const std::string& reason) {
  noteDataFault(kRefusedInvalid, fieldLabel(fieldTypeID, groupID), "no value", reason);
}

bool Operation::hasFieldFault(long fieldTypeID, long groupID) const {
  const std::string field = fieldLabel(fieldTypeID, groupID);
  for (const DataFault& fault : dataFaults_)
    if (fault.a2 == field) return true;
  return false;
}

void Operation::noteUnitReference(long fieldTypeID, long groupID, long id, const std::string& reason,
                                  bool notGivenWhenValid) {
  // An id that names no unit the field can take is never read as none: the operation does not
  // run on a guess. Only 0, which stands for no unit, passes where the operation can do without.
  DataFault fault{kRefusedInvalid, fieldLabel(fieldTypeID, groupID), std::to_string(id), reason,
                  !notGivenWhenValid && !simulating_, true, notGivenWhenValid};
  notifyFaultText(fault.a2 + " " + fault.a3 + " " + fault.a4);
  if (const ReferenceRule* rule = fieldReferenceRule(groupID, fieldTypeID)) {
    fault.empty = rule->empty;
    fault.taken = rule->taken;
  }
  std::vector<DataFault>& faults = simulating_ ? runFaults_ : dataFaults_;
  // Several readers may look up one field; it is one fault.
  for (const DataFault& known : faults)
    if (known.unitReference && known.a2 == fault.a2 && known.a3 == fault.a3 && known.a4 == fault.a4) return;
  faults.push_back(std::move(fault));
}

void Operation::noteDataFault(long number, const std::string& a2, const std::string& a3, const std::string& a4,
                              bool invalidates) {
  notifyFaultText(a2 + " " + a3 + " " + a4);
  (simulating_ ? runFaults_ : dataFaults_).push_back({number, a2, a3, a4, invalidates && !simulating_});
}

bool Operation::hasInvalidatingDataFault() const {
  for (const DataFault& fault : dataFaults_)
    if (fault.invalidates || (fault.unitReference && faultNumber(fault) == kRefusedInvalid)) return true;
  return false;
}

bool Operation::hasUnitReferenceFault() const {
  for (const DataFault& fault : dataFaults_)
    if (fault.unitReference) return true;
  return false;
}

long Operation::faultNumber(const DataFault& fault) const {
  if (!fault.unitReference) return fault.number;
  if (!dataValid_ || !fault.notGivenWhenValid) return kRefusedInvalid;
  switch (fault.empty) {
    case ReferenceRule::Severity::None:
      return 0;
    case ReferenceRule::Severity::Warn:
      return kReferenceDefault;
    case ReferenceRule::Severity::Error:
      break;
  }
  return kRefusedInvalid;
}

std::string Operation::faultText(const DataFault& fault) const {
  const long number = faultNumber(fault);
  if (fault.unitReference && number == kReferenceDefault)
    return formatErrorMessage(number, name_, fault.a2, fault.a3 + ", " + fault.a4, fault.taken);
  return formatErrorMessage(number, name_, fault.a2, fault.a3, fault.a4);
}

void Operation::reportInvalidData() const {
  Array<long> numbers;
  const auto report = [&](long number, const std::string& text) {
    showMessage(text);
    writeSequence("\t\t\t  " + text + "\r\n");
    numbers.add(number);
  };
  for (const DataFault& fault : dataFaults_)
    if (faultNumber(fault) != 0) report(faultNumber(fault), faultText(fault));
  // A field that gave no unit the operation needed has said why.
  if (!hasInvalidatingDataFault() && (dataValid_ || !hasUnitReferenceFault()))
    report(kInvalidData, formatErrorMessage(kInvalidData, name_));
  countStepMessages(numbers);
}

std::vector<std::pair<long, std::string>> Operation::readFaultMessages() const {
  std::vector<std::pair<long, std::string>> messages;
  for (const DataFault& fault : dataFaults_)
    if (const long number = faultNumber(fault); number != 0) messages.emplace_back(number, faultText(fault));
  // As reportInvalidData tells data found invalid with no fault of its own to name.
  if (!dataValid_ && !hasInvalidatingDataFault() && !hasUnitReferenceFault())
    messages.emplace_back(kInvalidData, formatErrorMessage(kInvalidData, name_));
  return messages;
}

void Operation::reportDataFaults() {
  Array<std::string> texts;
  Array<long> numbers;
  for (const std::vector<DataFault>* faults : {&dataFaults_, &runFaults_}) {
    for (const DataFault& fault : *faults) {
      if (faultNumber(fault) == 0) continue;
      texts.add(faultText(fault));
      numbers.add(faultNumber(fault));
      showMessage(texts[texts.getCount() - 1]);
    }
  }
  runFaults_.clear();
  addModelMessages(texts, numbers);
}

}  // namespace bw
