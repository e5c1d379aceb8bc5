// Faults of an operation's data: values the parameter store refused, and equipment,
// materials or reaction sets that the parameters name but the databases do not hold. Each
// is an error of every run of the operation, named on the message sink and in the sequence
// file, and counted with the step's errors.
#include "database/FieldDataRows.h"
#include "database/FieldDataLimits.h"
#include "foundation/EngineeringHelpers.h"
#include "foundation/RunFiles.h"
#include "operations/framework/Operation.h"
#include "platform/host/MessageSink.h"

namespace bw {

namespace {

constexpr long kRefusedInvalid = 10000931;
constexpr long kRefusedDefault = 10000932;
constexpr long kInvalidData = 10000933;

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
    noteRefusedValues(checks.take(), false);
  }
  setDataRead(true);
}

void Operation::noteRefusedValues(const std::vector<RefusedFieldValue>& refused, bool whileSimulating) {
  for (const RefusedFieldValue& value : refused) {
    const bool withDefault = whileSimulating || fieldTakesDefault(value.fieldTypeID, getOperationTypeId());
    noteDataFault(withDefault ? kRefusedDefault : kRefusedInvalid, fieldLabel(value.fieldTypeID, value.groupID),
                  value.value, value.reason, !withDefault);
  }
}

void Operation::noteBadReference(long fieldTypeID, long groupID, long id, const std::string& reason,
                                 bool invalidates) {
  noteBadReference(fieldLabel(fieldTypeID, groupID), id, reason, invalidates);
}

void Operation::noteBadReference(const std::string& field, long id, const std::string& reason, bool invalidates) {
  const std::string given = std::to_string(id);
  for (DataFault& fault : simulating_ ? runFaults_ : dataFaults_) {
    if (fault.number != kRefusedInvalid || fault.a2 != field || fault.a3 != given) continue;
    fault.invalidates = fault.invalidates || (invalidates && !simulating_);
    return;
  }
  noteDataFault(kRefusedInvalid, field, given, reason, invalidates);
}

void Operation::noteDataFault(long number, const std::string& a2, const std::string& a3, const std::string& a4,
                              bool invalidates) {
  (simulating_ ? runFaults_ : dataFaults_).push_back({number, a2, a3, a4, invalidates && !simulating_});
}

bool Operation::hasInvalidatingDataFault() const {
  for (const DataFault& fault : dataFaults_)
    if (fault.invalidates) return true;
  return false;
}

std::string Operation::faultText(const DataFault& fault) const {
  return formatErrorMessage(fault.number, name_, fault.a2, fault.a3, fault.a4);
}

void Operation::reportInvalidData() {
  Array<long> numbers;
  const auto report = [&](long number, const std::string& text) {
    showMessage(text);
    writeSequence("\t\t\t  " + text + "\r\n");
    numbers.add(number);
  };
  for (const DataFault& fault : dataFaults_) report(fault.number, faultText(fault));
  if (!hasInvalidatingDataFault()) report(kInvalidData, formatErrorMessage(kInvalidData, name_));
  countStepMessages(numbers);
}

void Operation::reportDataFaults() {
  Array<std::string> texts;
  Array<long> numbers;
  for (const std::vector<DataFault>* faults : {&dataFaults_, &runFaults_}) {
    for (const DataFault& fault : *faults) {
      texts.add(faultText(fault));
      numbers.add(fault.number);
      showMessage(texts[texts.getCount() - 1]);
    }
  }
  runFaults_.clear();
  addModelMessages(texts, numbers);
}

}  // namespace bw
