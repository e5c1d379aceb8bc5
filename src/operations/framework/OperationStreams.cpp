// The stream and contents results of a stored model run: what the operation and its step
// keep of the model's states, streams, utilities and services.
#include <cmath>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>

#include "database/FieldDataLimits.h"
#include "equipment/BatchEquipmentUnit.h"
#include "equipment/Utility.h"
#include "foundation/Contents.h"
#include "foundation/EngineeringHelpers.h"
#include "foundation/RunFiles.h"
#include "foundation/Stream.h"
#include "foundation/TextHelpers.h"
#include "operations/framework/EquipmentServiceSpec.h"
#include "operations/framework/Operation.h"
#include "platform/dao/Value.h"
#include "platform/siblings/SharedScaleInvariantOperation.h"

namespace bw {

namespace {

// Total moles a stream must exceed to be filed or updated. Both uses test "not greater than", so a
// NaN total counts as too little: 5e-10 fails, 2e-9 passes.
constexpr double kLeastMoles = 1e-9;
constexpr int kScaleUpRun = 2;
constexpr int kVentCategory = -5;
constexpr int kFinalVentDevice = 8;

// Goes both into the message text and into the code list, which the callers keep side by side.
constexpr long kResultsInError = 10001265;

// A result value with what it is and its unit.
struct ResultValue {
  const char* name;
  double value;
  const char* unit;
};

// The first value outside 0 .. 999999999.9999999 (NaN and infinities included), as
// "the end time, 1000003600 s," or "the end time, no number,"; none when all lie within.
std::optional<std::string> firstOutsideValidRange(std::initializer_list<ResultValue> values) {
  for (const ResultValue& v : values) {
    // Both bounds are inclusive. A NaN fails each comparison, so it falls through and is reported
    // like a value out of range.
    if (v.value >= 0.0 && v.value <= kLargestResultValue) continue;
    const std::string shown = std::isnan(v.value)   ? std::string("no number")
                              : std::isinf(v.value) ? std::string(v.value > 0 ? "infinite" : "minus infinite")
                                                    : shownFieldValue(dao::Value(v.value), v.unit);
    // The leading "the" and the trailing comma make this a fragment to be set into the sentence of
    // the error message.
    return std::string("the ") + v.name + ", " + shown + ",";
  }
  return std::nullopt;
}

// The times come before the flows, and only the first value out of range is named, so a stream
// with several bad values still gives one message.
std::optional<std::string> firstInvalidStreamValue(const Stream& s) {
  return firstOutsideValidRange({{"start time", s.getStartTime(), "s"},
                                 {"end time", s.getEndTime(), "s"},
                                 {"mass flow rate", s.getMassFlowRate(), "kg/s"},
                                 {"mole flow rate", s.getMoleFlowRate(), "kmol/s"},
                                 {"volume flow rate", s.getVolumeFlowRate(), "m3/s"}});
}

// The line in the sequence file, the values left as they are; and an error of the operation
// naming the value, so that the run's outcome counts what its files say.
void reportInvalidResults(const char* what, const std::string& operationName, const std::string& value,
                          Array<std::string>& messages, Array<long>& codes, const std::string& where = {}) {
  // Without a sequence file the line is left out, but the message and its code below are still
  // recorded.
  if (Utf16TextStream* seq = sequenceResultFile()) {
    *seq << "\r\n"
         << "The " << what << " results for Operation " << operationName
         << " are in error. Please check the Notepad result files for details." << "\r\n";
  }
  // Text and code are added together, so that the entry at an index of one array belongs to the
  // same index of the other.
  messages.add(formatErrorMessage(kResultsInError, operationName, what, value, where));
  codes.add(kResultsInError);
}

void checkStreamValues(const Stream& s, const char* what, const std::string& operationName,
                       Array<std::string>& messages, Array<long>& codes) {
  if (const std::optional<std::string> value = firstInvalidStreamValue(s))
    reportInvalidResults(what, operationName, *value, messages, codes);
}

// A time or flow of the stream is NaN or infinite.
bool hasNonFiniteValue(const Stream& s) {
  // These are the five values that firstInvalidStreamValue checks, and the range there excludes
  // NaN and infinities. A stream found here has therefore already been reported by
  // checkStreamValues.
  for (double v : {s.getStartTime(), s.getEndTime(), s.getMassFlowRate(), s.getMoleFlowRate(), s.getVolumeFlowRate()}) {
    if (!std::isfinite(v)) return true;
  }
  return false;
}

// A null unit is not an inventory location. Callers that treat "no unit" as the outside world have
// to test for null themselves.
bool isInventory(const IEquipmentUnit* unit) {
  return unit && EquipmentUnit::isInventoryLocationClass(unit->getClassName());
}

// Both ends exist and neither is an inventory location: the transfer can be one that two
// operations report.
bool isSharedTransfer(const Stream& s) {
  const IEquipmentUnit* from = s.getFromUnit();
  const IEquipmentUnit* to = s.getToUnit();
  return from && to && !isInventory(from) && !isInventory(to);
}

// Starts at index from, so a second call from one past the first hit finds the unit's next state.
// Gives -1 when no state is left.
int findStateOfUnit(const Array<Contents>& states, const IEquipmentUnit* unit, int from) {
  for (int i = from; i < states.getCount(); ++i) {
    if (states[i].getEquipmentUnit() == unit) return i;
  }
  return -1;
}

}  // namespace

// Looks the unit up by identity among the operation's own units. Streams and states carry const
// interface pointers, while recordUse needs the concrete unit. A unit of another operation, or
// none, gives null, and the callers then record nothing.
EquipmentUnit* Operation::findOwnUnit(const IEquipmentUnit* unit) const {
  if (!unit) return nullptr;
  for (int i = 0; i < equipmentUnits_.getCount(); ++i) {
    if (equipmentUnits_[i] && static_cast<const IEquipmentUnit*>(equipmentUnits_[i]) == unit) return equipmentUnits_[i];
  }
  return nullptr;
}

// Tells the batch units of this batch what they held before and after the operation. The first
// state of a unit in the list is its "before" and the second its "after"; later ones are not
// looked at. Storing passes the time offset with again false, restoring passes 0 and true.
void Operation::recordBatchUnitUses(const Array<Contents>& states, double offset, bool again, int batch) {
  IStep* step = getStep();
  for (int i = 0; i < usedUnitCount_ && i < equipmentUnits_.getCount(); ++i) {
    EquipmentUnit* unit = equipmentUnits_[i];
    // The unit's selection priority is compared with the batch number, so a unit is recorded only
    // for the batch whose number it carries.
    if (!unit || unit->getSelectionPriority() != batch || !equalsIgnoreCase(unit->getUnitType(), "Batch")) continue;
    const int b = findStateOfUnit(states, unit, 0);
    // With states of the unit at indexes 1 and 4, b is 1 and a is 4. A single state leaves a at
    // -1, and the unit is then treated as unchanged.
    const int a = b < 0 ? -1 : findStateOfUnit(states, unit, b + 1);
    Contents before, after;
    if (a >= 0) {
      before = states[b];
      after = states[a];
      // Only this copy is shifted, the caller's state keeps its model time: with an offset of 600
      // s a state at 3600 s is recorded at 4200 s.
      after.setTime(after.getTime() + offset);
    } else {
      // The model left the unit alone: it holds its contents unchanged over the operation.
      if (const Contents* current = currentContentsOf(unit)) {
        before = *current;
      } else {
        // With no current contents the record is blank except for the unit it belongs to.
        before.setEquipmentUnit(unit);
      }
      after = before;
      after.setContentsID();
      // endTime_ already includes the offset here, because storeStreamResults adds it before this
      // call; adding it again would count it twice. A restored use takes the time of its "before"
      // state instead.
      after.setTime(again ? before.getTime() : endTime_);
    }
    // Set only when results are first stored. On a restore the state keeps the vent status it came
    // with.
    if (!again) after.setVentStatus(unit->isDefaultPressureEnabled() ? 1 : 0);
    unit->recordUse(&before, &after, nullptr, this, unitProcedure_, step, batch, 0);
  }
}

// Records the stream with the continuous units at its two ends, -1 for the unit it leaves and +1
// for the unit it enters. Both callers pass the stream that the step holds, not the one in the
// model's list, since the units are given the pointer.
void Operation::handOverToContinuousUnits(Stream* stream, int batch) {
  IStep* step = getStep();
  EquipmentUnit* source = findOwnUnit(stream->getFromUnit());
  if (source && source->getUnitType() == "Continuous")
    source->recordUse(nullptr, nullptr, stream, this, unitProcedure_, step, batch, -1);
  EquipmentUnit* receiver = findOwnUnit(stream->getToUnit());
  if (receiver && receiver->getUnitType() == "Continuous")
    receiver->recordUse(nullptr, nullptr, stream, this, unitProcedure_, step, batch, +1);
}

// Has to run before a stream is copied into the step, as the copy takes these marks along.
// restoreStreamResults later finds the filed stream by its operation and batch number.
void Operation::stampStream(Stream& stream, int batch) {
  stream.setStreamID();
  stream.setDiagramLabel(name_);
  stream.setOperation(this);
  stream.setBatchNumber(batch);
}

// Builds the end of a contents message, or nothing when the state has no unit. For tag R-1 filled
// by "Charge" it reads ", in R-1, which Charge filled"; if nothing is known to have filled the
// unit, it stops after the tag.
std::string Operation::heldBy(const Contents& state, int batch) const {
  const IEquipmentUnit* unit = state.getEquipmentUnit();
  if (!unit) return {};
  const std::string filled = whatFilled(unit, batch, true);
  return ", in " + unit->getTag() + (filled.empty() ? "" : ", which " + filled + " filled");
}

// Files the results of a run with the step. Streams are typed, checked, routed and stamped before
// they are copied, because later changes to the model's list would not reach the step's copies.
// Values out of range are reported but do not stop the filing.
void Operation::storeStreamResults(Array<Contents>& states, Array<Stream>& streams, Array<Utility>& utilities,
                                   Array<EquipmentServiceSpec>& services, Array<std::string>& messages,
                                   Array<long>& codes, int batch) {
  IStep* step = getStep();
  const double offset = getTimeOffsetParameter();
  // Moves the member itself, so a second call for the same run would shift the end time again. It
  // comes first because recordBatchUnitUses reads it.
  endTime_ += offset;

  for (Stream& s : streams) {
    const IEquipmentUnit* from = s.getFromUnit();
    // A stream that comes from nowhere or from inventory and enters a unit is an input. A type
    // that is already set is kept.
    if (s.getToUnit() && (!from || isInventory(from)) && s.getStreamType().empty()) s.setStreamType("Input");
    checkStreamValues(s, "stream", name_, messages, codes);
  }

  // Must precede the filing below: it gives vents their destination, which isSharedTransfer reads
  // and the step's copy takes over.
  sendVentsToFinalDevices(streams, true);

  for (Contents& state : states) {
    state.setContentsID();
    if (const std::optional<std::string> value = firstOutsideValidRange({{"time", state.getTime(), "s"},
                                                                          {"mass", state.getMass(), "kg"},
                                                                          {"moles", state.getMoles(), "kmol"},
                                                                          {"volume", state.getVolume(), "m3"}}))
      reportInvalidResults("contents", name_, *value, messages, codes, heldBy(state, batch));
  }

  ISimulation* simulation = getSimulation();
  // A scale-up run of a scale-invariant step only adds a message; its results are filed like those
  // of other runs.
  if (simulation && simulation->getRunType() == kScaleUpRun &&
      CSharedScaleInvariantOperation::IsScaleInvariant(getStepId(), operationID_)) {
    messages.add(formatErrorMessage(10000621));
    codes.add(10000621);
  }

  recordBatchUnitUses(states, offset, false, batch);

  for (Stream& s : streams) stampStream(s, batch);

  for (Stream& s : streams) {
    Stream* result = nullptr;
    // The same transfer, with the same ends and times, may already be in the step. That stream is
    // then used for the units and no second one is added, neither to the step nor to streams_.
    if (step && isSharedTransfer(s))
      result = step->findStreamWithUnitsAndTimes(s.getFromUnit(), s.getToUnit(), s.getStartTime(), s.getEndTime());
    if (!result) {
      // A stream with a time or flow that is no finite number was reported above and is kept.
      if (!hasNonFiniteValue(s) && !(s.getTotalMoles() > kLeastMoles)) {
        const std::string description = s.getDescription();
        messages.add(formatErrorMessage(10000345, s.getDiagramLabel(), description.empty() ? " " : description));
        codes.add(10000345);
        continue;
      }
      if (!step) continue;  // nothing would own it
      // The step owns the copy and streams_ only points to it, so the entry must not outlive the
      // step's stream.
      result = step->addStream(std::make_unique<Stream>(s));
      streams_.add(result);
    }
    handOverToContinuousUnits(result, batch);
  }

  // Supply streams are stamped and checked in a pass of their own, before the utilities that hold
  // them are copied into the step.
  for (Utility& utility : utilities) {
    if (Stream* supply = utility.getSupplyStream()) {
      stampStream(*supply, batch);
      checkStreamValues(*supply, "utility", name_, messages, codes);
    }
  }
  for (const Utility& utility : utilities) {
    if (step) utilities_.add(step->addUtility(std::make_unique<Utility>(utility)));
  }

  fileEquipmentServices(services, batch);
}

// Updates results that storeStreamResults has filed before. It adds no streams, utilities or
// services to the step and leaves endTime_ alone; it overwrites the filed streams in place, so
// pointers to them stay valid.
void Operation::restoreStreamResults(Array<Contents>& states, Array<Stream>& streams, Array<Utility>& /*utilities*/,
                                     Array<EquipmentServiceSpec>& /*services*/, Array<std::string>& messages,
                                     Array<long>& codes, int batch) {
  IStep* step = getStep();
  for (Stream& s : streams) {
    const IEquipmentUnit* from = s.getFromUnit();
    if (s.getToUnit() && (!from || isInventory(from)) && s.getStreamType().empty()) s.setStreamType("Input");
  }

  // With false, a path's final device takes vents from any source, not just from the unit the path
  // belongs to.
  sendVentsToFinalDevices(streams, false);

  for (Contents& state : states) {
    state.setContentsID();
    // Unlike on storing, the time of a state is not checked here, only its amounts.
    if (const std::optional<std::string> value = firstOutsideValidRange(
            {{"mass", state.getMass(), "kg"}, {"moles", state.getMoles(), "kmol"}, {"volume", state.getVolume(), "m3"}}))
      reportInvalidResults("contents", name_, *value, messages, codes, heldBy(state, batch));
  }

  recordBatchUnitUses(states, 0.0, true, batch);

  // The marks must be set before the overwrite below, or the filed stream would lose the operation
  // and batch number by which the next restore finds it.
  for (Stream& s : streams) stampStream(s, batch);

  for (Stream& s : streams) {
    if (!step || !isSharedTransfer(s) || !(s.getTotalMoles() > kLeastMoles)) continue;
    const IEquipmentUnit* from = s.getFromUnit();
    const IEquipmentUnit* to = s.getToUnit();
    Stream* matched = nullptr;
    // Takes the first stream that this operation filed for the same ends and batch. Times are not
    // compared, because the filed ones are about to be taken over.
    for (int i = 0; i < step->getStreamCount() && !matched; ++i) {
      Stream* filed = step->getStream(i);
      if (filed && filed->getFromUnit() == from && filed->getToUnit() == to && filed->getOperation() == this &&
          filed->getBatchNumber() == batch)
        matched = filed;
    }
    if (!matched) continue;
    // The filed times win over those of the model, cut to whole seconds: 3600.7 s becomes 3600 s.
    s.setStartTime(std::trunc(matched->getStartTime()));
    s.setEndTime(std::trunc(matched->getEndTime()));
    // Another stream of this operation with the same ends, batch and exactly these times gets the
    // new values too, at most one. The matched stream is left out, as it is written below.
    for (int i = 0; i < streams_.getCount(); ++i) {
      Stream* own = streams_[i];
      if (own && own != matched && own->getFromUnit() == from && own->getToUnit() == to &&
          own->getBatchNumber() == batch && own->getStartTime() == s.getStartTime() &&
          own->getEndTime() == s.getEndTime()) {
        *own = s;
        break;
      }
    }
    *matched = s;
    // Comes after the overwrite, so that the units see the new values of the stream.
    handOverToContinuousUnits(matched, batch);
  }
}

// Gives streams without a destination the final vent device of an emission path. A stream routed
// once has a destination and is passed over afterwards, so the first fitting path wins and the
// order of emissionPaths_ matters.
void Operation::sendVentsToFinalDevices(Array<Stream>& streams, bool ownUnitOnly) {
  if (!calculatesVentEmissions()) return;
  IFacility* facility = getFacility();
  for (const std::unique_ptr<IEmissionControlPath>& path : emissionPaths_) {
    for (int j = 0; j < path->getDevicePositionCount(); ++j) {
      if (path->getDevicePositionKind(j) != kFinalVentDevice) continue;
      int index = 0;
      // A device whose unit the facility does not know is skipped, and its vents stay open for a
      // later device or path.
      if (!facility || !facility->findEquipmentUnit(path->getDevicePositionUnitId(j), index)) continue;
      const EquipmentUnitList device(facility->getEquipmentUnit(index));
      for (Stream& s : streams) {
        if (s.getToUnit()) continue;
        if (ownUnitOnly) {
          // The cast gives null both for a missing source and for one that is no EquipmentUnit;
          // either way the stream is not routed.
          const auto* source = dynamic_cast<const EquipmentUnit*>(s.getFromUnit());
          // A path of every unit (-999999999) takes any source.
          if (!source || (path->getEquipmentId() != op::kMissingId && source->getId() != path->getEquipmentId()))
            continue;
        }
        // A stream outside the vent category must be vapour entirely: at a fraction of 0.99 it
        // keeps having no destination.
        if (s.getStreamCategoryID() == kVentCategory || s.getPhaseFraction(VAPOR) == 1.0) s.setToUnits(device);
      }
    }
  }
}

// Marks each service with its batch, procedure and operation before the step takes its copy.
// Without a unit procedure the id is 0 and the name empty.
void Operation::fileEquipmentServices(Array<EquipmentServiceSpec>& services, int batch) {
  IStep* step = getStep();
  for (EquipmentServiceSpec& service : services) {
    service.setBatchNumber(batch);
    service.setUnitProcedureId(unitProcedure_ ? unitProcedure_->getId() : 0);
    service.setUnitProcedureName(unitProcedure_ ? unitProcedure_->getName() : std::string());
    service.setOperationId(operationID_);
    service.setOperationName(name_);
    if (step) equipmentServices_.add(step->addEquipmentService(std::make_unique<EquipmentServiceSpec>(service)));
  }
}

}  // namespace bw
