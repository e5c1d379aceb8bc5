// Faults of an operation's data: values the parameter store refused, equipment whose size
// no unit can have, and equipment, materials or reaction sets that the parameters name but
// the databases do not hold. Each is an error of every run of the operation, named on the
// message sink and in the sequence file, and counted with the step's errors. A run the data
// would make last longer than any time is an error of that run.
#include <algorithm>
#include <cmath>

#include "database/DatabaseLocator.h"
#include "database/FieldDataLimits.h"
#include "database/FieldDataRows.h"
#include "database/FieldRowColumns.h"
#include "database/UnitDomains.h"
#include "equipment/EquipmentUnit.h"
#include "foundation/EngineeringHelpers.h"
#include "foundation/RunFiles.h"
#include "foundation/RunMessages.h"
#include "foundation/Stream.h"
#include "foundation/TextHelpers.h"
#include "operations/framework/Model.h"
#include "operations/framework/Operation.h"
#include "platform/host/NameWatch.h"

namespace bw {

namespace {

constexpr long kRefusedInvalid = 10000931;
constexpr long kInvalidData = 10000933;
constexpr long kUnusableEquipmentSize = 10001000;
constexpr long kPropertyNearName = 10001482;
constexpr long kReferenceDefault = 10001203;
constexpr long kLastsBeyondAnyTime = 10001260;
constexpr long kEndsBeyondTheClock = 10001264;
constexpr long kTooShortToTime = 10001266;
constexpr long kReadWithoutUnit = 10001360;
constexpr long kSecondGroup = 10001420;
constexpr double kSecondsPerYear = 31557600;

void writeSequence(const std::string& text) { writeToRunFile(RunFile::SEQ, text); }

// An id as a message shows it: the marker a NULL is read as is shown as what it was.
std::string shownId(long id) { return id == kParameterMissingId ? std::string("NULL") : std::to_string(id); }

}  // namespace

void Operation::readParameters(dao::Database* database) {
  {
    FieldValueChecks checks(getOperationTypeId());
    // The groups the readers look up and do not find are judged with the fields read.
    noteGroupsNotHeld_ = true;
    readCommonData();
    readData(database);
    readAuxiliaryEquipment();
    noteGroupsNotHeld_ = false;
    // A record read once, given twice (a group moved in from another operation): the run
    // would take the first in silence.
    for (const auto& [groupType, read, unread] : secondGroups_)
      noteDataFault(kSecondGroup, std::to_string(read), std::to_string(unread), std::to_string(groupType));
    // Units of rows read only while simulating are judged now, before anything simulates.
    if (const long stepID = getStepId(); stepID >= 0)
      refuseFieldUnitsOfOperation(getStepDB(static_cast<unsigned long>(stepID)), getId(), getOperationTypeId());
    const std::vector<RefusedFieldValue> refused = checks.take();
    noteRefusedValues(refused, false);
    unitlessNamed_.clear();
    noteUnitlessValues(checks.takeUnitless());
    judgedFields_.clear();
    // A list refused as a whole (it lost its entries beside the lists it lines up with; keyed by
    // no row) is one fault: its absence is not told again.
    for (const RefusedFieldValue& value : refused)
      if (value.fieldID < 0) judgedFields_.insert({value.groupID, value.fieldTypeID});
    judgeFieldsRead(checks.takeReads(), checks.takeEntriesReadAsZero());
    judgeGroupsNotHeld();
    readRates_ = checks.takeRates();
  }
  noteUnusableEquipment();
  setDataRead(true);
}

void Operation::noteRefusedValues(const std::vector<RefusedFieldValue>& refused, bool whileSimulating) {
  // A value no plant can have is never taken as another: the operation does nothing with it
  // (a simulate drops what its model did, see simulateFrame).
  for (const RefusedFieldValue& value : refused)
    noteDataFault(kRefusedInvalid, fieldLabel(value.fieldTypeID, value.groupID), value.value, value.reason,
                  !whileSimulating);
}

void Operation::noteUnitlessValues(const std::vector<RefusedFieldValue>& unitless) {
  for (const RefusedFieldValue& value : unitless)
    if (unitlessNamed_.insert(value.fieldID).second)
      noteDataFault(kReadWithoutUnit, fieldLabel(value.fieldTypeID, value.groupID), value.value, value.reason, false);
}

// The operation `operation` points to while it exists; null for one that no longer does (a
// stream may outlive the operation that made it), or that is no Operation (Operation.cpp).
const Operation* liveOperation(const IOperation* operation);

namespace {

// A value within this many decades of the end of its range that makes an operation slowest
// is one a plant hardly has: it is what makes the operation take so long.
constexpr double kNearTheEnd = 3.0;

std::string namedValue(const ReadRate& value) {
  return "field " + std::to_string(value.fieldTypeID) + " of group " + std::to_string(value.groupID) + " holds " +
         value.value;
}

std::string decadesText(double decades) {
  const std::string shown = formatGeneral(std::max(0.0, decades), 2);
  return shown + (shown == "1" ? " decade" : " decades");
}

// What makes an operation take as long (or, `fast`, as short) as it would: the values it
// read nearest the end of their ranges at which an operation takes longest (shortest), the
// nearest and any within a decade of it, named with their values; where none lies near that
// end, what the operation is given to move (its largest stream) makes it so.
std::string whatSetsItsTime(const std::vector<ReadRate>& values, const Model& model, bool fast = false) {
  const auto decadesOf = [fast](const ReadRate& value) { return fast ? value.fastDecades : value.decades; };
  const char* way = fast ? "fastest" : "slowest";
  const ReadRate* nearest = nullptr;
  for (const ReadRate& value : values)
    if (!nearest || decadesOf(value) < decadesOf(*nearest)) nearest = &value;
  if (nearest && decadesOf(*nearest) <= kNearTheEnd) {
    std::vector<const ReadRate*> named;
    for (const ReadRate& value : values) {
      // A row read again while the model runs is one value.
      const bool again = std::any_of(named.begin(), named.end(),
                                     [&](const ReadRate* known) { return known->fieldID == value.fieldID; });
      if (!again && decadesOf(value) <= decadesOf(*nearest) + 1.0) named.push_back(&value);
    }
    std::stable_sort(named.begin(), named.end(),
                     [&](const ReadRate* a, const ReadRate* b) { return decadesOf(*a) < decadesOf(*b); });
    std::string fields, decades;
    for (std::size_t i = 0; i < named.size(); ++i) {
      const std::string joint = i == 0 ? "" : i + 1 == named.size() ? " and " : ", ";
      fields += joint + namedValue(*named[i]);
      decades += joint + decadesText(decadesOf(*named[i]));
    }
    return fields +
           (named.size() == 1 ? ", the value of its fields nearest the end of its range that makes it "
                              : ", the values of its fields nearest the ends of their ranges that make it ") +
           way + " (" + decades + " from it)";
  }
  double most = 0.0;
  for (const Stream& stream : *model.getStreams())
    most = std::max(most, stream.getTotalMoles() * stream.getMolecularWeight());
  // A field far from its end did not cause it: naming it would send the user to the wrong row.
  std::string text = std::string("no value of its fields lies near the end of its range that makes it ") + way;
  if (most > 0.0) text += "; what it is given to move makes it so: its largest stream carries " + formatGeneral(most) + " kg";
  return text;
}

}  // namespace

std::string Operation::valuesNearTheirEnds() const {
  std::string text;
  for (const ReadRate& value : readRates_)
    if (value.decades <= kNearTheEnd)
      text += (text.empty() ? "" : ", ") + namedValue(value) + ", " + decadesText(value.decades) +
              " from the end of its range";
  return text;
}

std::string Operation::whatFilled(const IEquipmentUnit* unit, int batch, bool withItself) const {
  IStep* step = getStep();
  if (!unit) return {};
  std::vector<const Operation*> fillers;
  for (int i = 0; step && i < step->getStreamCount(); ++i) {
    const Stream* stream = step->getStream(i);
    if (!stream || stream->getToUnit() != unit || stream->getBatchNumber() != batch) continue;
    const Operation* filler = liveOperation(stream->getOperation());
    if (filler && filler != this && std::find(fillers.begin(), fillers.end(), filler) == fillers.end())
      fillers.push_back(filler);
  }
  // Its own streams are not the step's yet: it counts where its own values may have filled it.
  if (withItself && !valuesNearTheirEnds().empty()) fillers.push_back(this);
  std::string text;
  for (std::size_t i = 0; i < fillers.size(); ++i) {
    text += (i == 0 ? "" : i + 1 == fillers.size() ? " and " : ", ") + fillers[i]->getName();
    if (const std::string extremes = fillers[i]->valuesNearTheirEnds(); !extremes.empty())
      text += " (" + extremes + ")";
  }
  return text;
}

std::string Operation::whatSetItsStart(int batch) const {
  IStep* step = getStep();
  if (!step) return {};
  const Operation* longest = nullptr;
  double longestLasting = 0.0;
  for (int i = 1; i < step->getOperationCount(); ++i) {
    const Operation* earlier = liveOperation(step->getOperation(i));
    if (!earlier || earlier == this || !earlier->getSimulatedBatches().contains(batch)) continue;
    const double start = earlier->getStartTime(), end = earlier->getEndTime();
    // One that ended after this one starts did not hold it back.
    if (!(end <= startTime_) || !(end - start > longestLasting) || earlier->valuesNearTheirEnds().empty()) continue;
    longest = earlier;
    longestLasting = end - start;
  }
  if (!longest) return {};
  return "it starts after " + longest->getName() + ", which lasts " + formatGeneral(longestLasting) + " s (" +
         longest->valuesNearTheirEnds() + ")";
}

bool Operation::lastsBeyondAnyTime(const Model& model, const std::vector<ReadRate>& values, int batch) {
  const double duration = model.getDuration();
  if (!std::isfinite(duration) || duration == op::kNotGiven) return false;
  const double end = startTime_ + duration;
  const auto lasting = [](double seconds) {
    return formatGeneral(seconds) + " s (" + formatGeneral(seconds / kSecondsPerYear, 3) + " years)";
  };
  // Over less than the shortest time a flow is too large for the balances to carry what it
  // moves: a time such an operation takes is none a plant has.
  if (duration > 0.0 && duration < kShortestTime) {
    noteDataFault(kTooShortToTime, formatGeneral(duration) + " s", whatSetsItsTime(values, model, true), {}, false);
    return true;
  }
  if (duration <= kLongestTime && end <= kLargestResultValue) return false;
  if (duration > kLongestTime)
    noteDataFault(kLastsBeyondAnyTime, lasting(duration), whatSetsItsTime(values, model), {}, false);
  else {
    // Where its start, not its own length, puts it past the clock, what set the start is the
    // fault to name.
    const std::string before = startTime_ > duration ? whatSetItsStart(batch) : std::string();
    noteDataFault(kEndsBeyondTheClock, formatGeneral(end, 12) + " s", formatGeneral(startTime_, 12) + " s",
                  lasting(duration) + ": " + (before.empty() ? whatSetsItsTime(values, model) : before), false);
  }
  return true;
}

void Operation::noteUnusableEquipment() {
  for (const EquipmentUnit* unit : equipmentUnits_) {
    if (!unit || !unit->getUnusableSize()) continue;
    const EquipmentUnit::UnusableSize& size = *unit->getUnusableSize();
    noteDataFault(kUnusableEquipmentSize, unit->getTag(), size.shown, size.property);
  }
  // A property row no reader can take would leave the unit without it in silence.
  std::vector<const EquipmentUnit*> units(equipmentUnits_.begin(), equipmentUnits_.end());
  for (std::size_t i = 0; i < units.size(); ++i) {
    const EquipmentUnit* unit = units[i];
    if (!unit) continue;
    for (const NamedProperties::Fault& fault : unit->getPropertyFaults()) {
      if (fault.nearName.empty())
        noteDataFault(kUnusableEquipmentSize, unit->getTag(), fault.shown, fault.property);
      else
        noteDataFault(kPropertyNearName, unit->getTag(), fault.property, fault.nearName);
    }
    for (int a = 0; a < unit->getAssociatedUnitCount(); ++a) units.push_back(unit->getAssociatedUnit(a));
  }
}

void Operation::noteBadReference(long fieldTypeID, long groupID, long id, const std::string& reason,
                                 bool invalidates) {
  noteBadReference(fieldLabel(fieldTypeID, groupID), id, reason, invalidates);
}

void Operation::noteBadReference(const std::string& field, long id, const std::string& reason, bool invalidates) {
  const std::string given = shownId(id);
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
  DataFault fault{kRefusedInvalid, fieldLabel(fieldTypeID, groupID), shownId(id), reason,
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
    showRunMessageOf(number, text);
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
    }
  }
  runFaults_.clear();
  addModelMessages(texts, numbers);
}

}  // namespace bw
