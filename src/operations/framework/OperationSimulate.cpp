// The frame every simulate runs through: begin, the operation's model step, end.
#include <algorithm>
#include <cmath>

#include "database/FieldDataRows.h"
#include "foundation/EquipmentClassNames.h"
#include "database/FieldDataSet.h"
#include "database/GroupDataSet.h"
#include "equipment/BatchEquipmentUnit.h"
#include "equipment/ContinuousStorage.h"
#include "equipment/EquipmentUsageRecord.h"
#include "foundation/Contents.h"
#include "foundation/RunFiles.h"
#include "foundation/RunMessages.h"
#include "foundation/SimStatus.h"
#include "foundation/TextHelpers.h"
#include "foundation/UnitsOfMeasure.h"
#include "operations/framework/Model.h"
#include "operations/framework/Operation.h"
#include "platform/host/Clock.h"
#include "platform/host/MessageSink.h"
#include "platform/material/Materials.h"

namespace bw {

namespace {

// Runs one operation for one batch. simulateFrame calls beginSimulate, then the model step its
// caller hands in, judges what was read meanwhile, stores the results through finishModelRun and
// closes with endSimulate. A model that fails a check is dropped, but storing still runs with a
// null model, which leaves the operation without duration. endSimulate books labour, unit and
// storage uses between startTime_ and endTime_, so it has to follow the storing that sets the end.
// A result of 0 means go on, 2 that the run was stopped or cancelled, 3 that a breakpoint was met.
void writeSequence(const std::string& text) { writeToRunFile(RunFile::SEQ, text); }

constexpr long kCorrelationFault = 10001361;

// Handed out by reference so that ModelStepOpen can set it and later put the outer operation back.
// A static inside the function is ready at the first call, whenever that comes.
const Operation*& modelStepOperation() {
  static const Operation* current = nullptr;
  return current;
}

// A material's own figure the library lacks, told once per material and property: a default
// shown on the terminal, written to the run history and counted in the step of the operation
// whose model runs, else of the step whose results are written.
void tellMissingMaterialFigure(const std::string& text) {
  const std::string line = "Default: " + text;
  showRunMessage(line);
  const Operation* running = modelStepOperation();
  tellRunMessage(running ? running->getStep() : stepOutsideOperations(), StepMessageCounter::Default, line,
                 "\t\t\t  ");
}
// Registers the teller while the program's statics are set up; the variable exists only to make
// that call happen.
[[maybe_unused]] const bool kMissingMaterialFiguresTold =
    (Materials::setMissingFigureTeller(&tellMissingMaterialFigure), true);

// Numbers before index `from` are passed over as already counted, and a number that belongs to no
// counter adds nothing. The step must not be null.
void countMessages(IStep* step, const Array<long>& numbers, int from = 0) {
  for (int i = from; i < numbers.getCount(); ++i)
    if (const std::optional<StepMessageCounter> counter = messageCounterOf(numbers[i]))
      step->incrementMessageCount(*counter);
}

// [start, end] of a use that begins `offset` after the operation's start (1e35: at it) and
// lasts `duration` (1e35: until the operation ends); false when it starts at or after the
// operation's end.
bool usageSpan(double opStart, double opEnd, double offset, double duration, double* start, double* end) {
  *start = opStart + (offset == op::kNotGiven ? 0.0 : offset);
  // Written as a negation so that a start that is NaN is turned away as well.
  if (!(*start < opEnd)) return false;
  *end = duration == op::kNotGiven ? opEnd : std::min(opEnd, opStart + duration);
  return true;
}

double toDisplayTime(double seconds) { return toDisplayUnits(getDisplayUnit("Time"), seconds); }

constexpr long kChargeSourceShort = 10001330;
constexpr long kChargeSourceField = 100019;

// A batch unit whose contents a charge may take: not an inventory location.
Contents* chargeableContents(const IEquipmentUnit* unit) {
  // The const_cast is there because dynamic_cast cannot drop const. A null unit comes out as null
  // and is caught by the next test.
  auto* batchUnit = dynamic_cast<BatchEquipmentUnit*>(const_cast<IEquipmentUnit*>(unit));
  if (!batchUnit || (batchUnit->getClassRoles() & class_role::kInventoryLocation)) return nullptr;
  return batchUnit->getLastContentsAtStart();
}

// The unit's current contents when it is a batch unit; null otherwise.
const Contents* batchContentsOf(EquipmentUnit* unit) {
  return unit && unit->getUnitType() == "Batch" ? Operation::currentContentsOf(unit) : nullptr;
}

}  // namespace

// Gives the unit's own state, not a copy, so a caller that wants to change times or ids has to
// copy it first. Null for a null unit or one that is not a batch unit.
Contents* Operation::currentContentsOf(EquipmentUnit* unit) {
  auto* batchUnit = dynamic_cast<BatchEquipmentUnit*>(unit);
  return batchUnit ? batchUnit->getLastContentsAtStart() : nullptr;
}

int Operation::beginSimulate(int batch) {
  // Tested before the clock is read, so an operation held at a breakpoint adds no tick; otherwise
  // the tick below is the first of a pair that endSimulate completes.
  if (breakpoint_) {
    writeSequence("\t\t\tSimulation stopped at Operation: " + name_ + "\r\n");
    stopped_ = true;
    return 3;
  }
  clockTicks_.add(static_cast<long>(runClockMilliseconds()));
  writeSequence("\t\t\tSimulating Operation: " + name_);
  // A run without a status interface shows nothing and never stops.
  if (ISimStatus* status = currentStatus) {
    // Either status call answers 0 to ask for a stop, which is passed up as 2.
    if (status->setStatusText("Simulating Batch " + std::to_string(batch) + ": " + name_) == 0) return 2;
    if (status->advance(0.0) == 0) return 2;
  }
  // Needed before results are stored: getTimeOffsetParameter reads through this set and takes the
  // offset as 0 without it.
  fieldDataSet_ = CFieldDataSet::Instance();
  groupDataSet_ = CGroupDataSet::Instance(0);
  readScheduleConstraints();
  parallelToActive_ = true;
  return 0;
}

void Operation::prepareCharges() {
  for (ChargeSpec& charge : charges_) {
    const double molecularWeight = charge.getMaterialMolecularWeight();
    // A charge cannot take from a unit more than the unit holds.
    if (molecularWeight > 0.0 && charge.getGroupId() != op::kMissingId) {
      const IEquipmentUnit* named = charge.getFirstUnit100019();
      const double asked = charge.getAmount() * molecularWeight;
      if (const Contents* held = chargeableContents(named); held && asked > 0.0 && std::isfinite(asked)) {
        const double holds = held->getNonVaporMass();
        // The small relative margin keeps rounding from counting as a shortage: for 100 kg asked,
        // the unit must hold less than 99.9999999 kg to be reported.
        if (holds < asked * (1.0 - 1e-9)) {
          noteDataFault(kChargeSourceShort, std::to_string(kChargeSourceField) + " of group " +
                                                std::to_string(charge.getGroupId()),
                        named->getTag(),
                        formatGeneral(holds) + " kg where the charge takes " + formatGeneral(asked) + " kg", false);
          // Makes simulateFrame drop the model of this batch, since its balance would take out
          // more than was there.
          chargeSourceShort_ = true;
        }
      }
    }
    const Contents* source = nullptr;
    // Where the contents come from depends on the molecular weight: at 0 the unit named in the
    // field, above 0 the charge's source unit. If that unit has no chargeable contents, no source
    // is set.
    if (molecularWeight == 0) source = chargeableContents(charge.getFirstUnit100019());
    if (molecularWeight > 0) {
      if (const Contents* drawn = chargeableContents(charge.getSourceUnit())) source = drawn;
    }
    if (source) {
      if (molecularWeight == 0) {
        // No material named: the charge takes what is in the vessel, in that material's units.
        const double mw = source->getTransferMolecularWeight();
        const double density = source->getTransferDensity();
        // Starts from the amount as specified, not from the last converted one, so a further batch
        // converts afresh with what the vessel holds then.
        charge.setAmount(convertUserToInternalUnits(charge.getSpecifiedAmountUnit(), charge.getSpecifiedAmount(), mw, density));
        charge.setFlowRate(
            convertUserToInternalUnits(charge.getSpecifiedFlowRateUnit(), charge.getSpecifiedFlowRate(), mw, density));
      }
      charge.setSourceContents(*source);
    }
    if (const Contents* passThrough = batchContentsOf(charge.getContentsUnit100078())) charge.setContents100078(*passThrough);
    if (const Contents* filter = batchContentsOf(charge.getFilterUnit())) charge.setFilterContents(*filter);
    if (const Contents* second = batchContentsOf(charge.getSecondFilterUnit())) charge.setSecondFilterContents(*second);
  }
}

int Operation::endSimulate(int batch) {
  // Has to come before any booking: labour, uses and the batch itself would otherwise be entered
  // twice. The unit lists below are also left uncleared for the second pass.
  if (batch > 1 && usesSharedExclusiveEquipment_ && sfcElement_ && sfcElement_->isSecondPassRequested() &&
      !sfcElement_->isInSecondPass()) {
    return 0;  // the second pass runs the whole operation again
  }
  // Looks only among the first usedUnitCount_ units, bounded by the list's size. An id not found
  // there gives null and its priority is left alone.
  const auto usedUnitWithId = [this](long id) -> EquipmentUnit* {
    for (int i = 0; i < usedUnitCount_ && i < equipmentUnits_.getCount(); ++i) {
      if (equipmentUnits_[i] && equipmentUnits_[i]->getId() == id) return equipmentUnits_[i];
    }
    return nullptr;
  };
  for (int i = 0; i < batchUnitIDs_.getCount(); ++i) {
    // The batch number serves as priority: simulateFrame takes the unit with the highest one as
    // main unit, and requestSecondPass looks for units whose priority equals the batch.
    if (EquipmentUnit* unit = usedUnitWithId(batchUnitIDs_[i])) unit->setSelectionPriority(batch);
  }
  batchUnitIDs_.removeAll();
  // Comes after the loop above so that, for a unit in both lists, its own batch number is the one
  // that stays.
  if (elementBatchNumber_ != 0) {
    for (int i = 0; i < numberedUnitIDs_.getCount() && i < unitBatchNumbers_.getCount(); ++i) {
      if (EquipmentUnit* unit = usedUnitWithId(numberedUnitIDs_[i])) unit->setSelectionPriority(unitBatchNumbers_[i]);
    }
  }
  numberedUnitIDs_.removeAll();
  unitBatchNumbers_.removeAll();

  IStep* step = getStep();
  countNewMessagesInStep();
  simulatedBatches_.add(batch);

  for (const LaborRequirement& need : laborRequirements_) {
    double start = 0, end = 0;
    if (!usageSpan(startTime_, endTime_, need.startDelay, need.duration, &start, &end)) continue;
    double cost = (end - start) * need.costRate;
    // Without a number of operators the cost stands for one; multiplying by the marker 1e35 would
    // ruin it. A need of 3600 s from the operation's start, within its time, at a rate of 0.01
    // costs 36, or 72 with two operators.
    if (need.operators != op::kNotGiven) cost *= need.operators;
    laborUsages_.add({batch, toDisplayTime(start), toDisplayTime(end), need.operators, need.laborGradeId, cost});
  }

  for (EquipmentUnit* unit : auxiliaryUnits_) {
    if (!unit) continue;
    const std::string type = unit->getUnitType();
    if (type == "Continuous") continue;
    for (const UsageInterval& interval : auxiliaryUsageIntervals_) {
      if (interval.equipmentId != unit->getId()) continue;
      double start = 0, end = 0;
      if (!usageSpan(startTime_, endTime_, interval.startOffset, interval.duration, &start, &end)) continue;
      // Stays blank for a unit that has no contents to show; otherwise it receives a copy, so the
      // times set below do not touch the unit's own state.
      Contents before;
      if (type == "Batch") {
        if (Contents* current = currentContentsOf(unit)) before = *current;
      } else if (type == "ContinuousStorage") {
        if (Contents* first = static_cast<ContinuousStorage*>(unit)->getFirstContents()) before = *first;
      }
      // The use leaves the contents as it found them: the state after is a copy of the one before,
      // and then each gets its id and its time.
      Contents after(before);
      before.setContentsID();
      after.setContentsID();
      before.setTime(start);
      after.setTime(end);
      unit->recordUse(&before, &after, nullptr, this, unitProcedure_, step, batch, 0);
    }
  }

  for (EquipmentUsageRecord* record : storageUsageRecords_) {
    EquipmentUsageEntry entry;
    if (!record || !record->findEntry(this, entry)) continue;
    // The entry holds two offsets while usageSpan wants a duration. Offsets of 600 and 1800 s give
    // 1200 s; a start not given counts as 0, and an end not given stays the marker instead of
    // entering the subtraction.
    const double duration = entry.endOffset == op::kNotGiven
                                ? op::kNotGiven
                                : entry.endOffset - (entry.startOffset == op::kNotGiven ? 0.0 : entry.startOffset);
    double start = 0, end = 0;
    if (!usageSpan(startTime_, endTime_, entry.startOffset, duration, &start, &end)) continue;
    EquipmentUsageInterval interval;
    // A batch number held by the element, when not 0, takes the place of the run's batch.
    interval.batchNumber = elementBatchNumber_ != 0 ? static_cast<int>(elementBatchNumber_) : batch;
    interval.operation = this;
    interval.startTime = start;
    interval.endTime = end;
    interval.userStartTime = toDisplayTime(start);
    interval.userEndTime = toDisplayTime(end);
    record->addInterval(interval);
  }

  // The history grows with each batch that ends here, and the packaging rows are written from it.
  for (const PackagingMaterial& material : packagingMaterials_) packagingMaterialHistory_.add(material);

  clockTicks_.add(static_cast<long>(runClockMilliseconds()));
  stopped_ = false;
  return 0;
}

void Operation::countMessagesInStep() const {
  // Back to 0 so that every message the operation still holds is counted again in the step.
  countedMessages_ = 0;
  countNewMessagesInStep();
  if (dataValid_ && !hasInvalidatingDataFault()) return;
  writeSequence("\t\t\tKept from the last run: " + name_ + "...invalid data\r\n");
  reportInvalidData();
}

void Operation::countNewMessagesInStep() const {
  if (IStep* step = getStep()) {
    // countedMessages_ marks how far the list has been counted: with five messages of which three
    // were counted, only the last two are added.
    countMessages(step, messageIDs_, countedMessages_);
    countMessages(step, emissionMessageIDs_);
  }
  countedMessages_ = messageIDs_.getCount();
}

void Operation::addModelMessages(const Array<std::string>& texts, const Array<long>& codes) {
  for (int i = 0; i < texts.getCount(); ++i) {
    messageTexts_.add(texts[i]);
    if (i < codes.getCount()) showRunMessageOf(codes[i], texts[i]);
    writeSequence("\t\t\t  " + texts[i] + "\r\n");
  }
  // writeMessageRows pairs texts and numbers by index, so a call should bring as many codes as
  // texts; otherwise the numbers of later messages move to other texts.
  for (int i = 0; i < codes.getCount(); ++i) messageIDs_.add(codes[i]);
}

int Operation::simulateFrame(int batch, const ModelStep& modelStep) {
  return simulateFrame(batch,
                       CancellableModelStep([&modelStep](Contents* unitContents, bool&) -> std::unique_ptr<Model> {
                         if (!modelStep) return nullptr;
                         return modelStep(unitContents);
                       }));
}

void Operation::countStepMessages(const Array<long>& numbers) const {
  if (IStep* step = getStep()) countMessages(step, numbers);
}

int Operation::simulateFrame(int batch, const CancellableModelStep& modelStep) {
  const int begun = beginSimulate(batch);
  if (begun == 2 || begun == 3) return begun;
  if (!dataValid_ || hasInvalidatingDataFault()) {
    writeSequence("...invalid data\r\n");
    reportInvalidData();
    // It takes no time where the sequence put it: an end from no run (0, or an earlier
    // batch's) would lie before the start.
    endTime_ = startTime_;
    // Leaves without endSimulate, so the batch does not join simulatedBatches_ and no uses are
    // booked for it.
    return 0;
  }
  // Values read while the model runs are checked as the read's were; what they and the read
  // found are errors of this run.
  struct Simulating {
    explicit Simulating(bool& flag) : flag_(flag) { flag_ = true; }
    // Clears the flag on each way out, the cancelled return and an exception included.
    ~Simulating() { flag_ = false; }
    bool& flag_;
  } simulating(simulating_);
  FieldValueChecks checks(getOperationTypeId());
  setEquipmentAvailabilityTime(batch);

  EquipmentUnit* mainUnit = nullptr;
  for (int i = 0; i < usedUnitCount_ && i < equipmentUnits_.getCount(); ++i) {
    EquipmentUnit* unit = equipmentUnits_[i];
    // The strict comparison lets the first unit win a tie: of priorities 1, 3 and 3 the second
    // unit is taken.
    if (unit && (!mainUnit || unit->getSelectionPriority() > mainUnit->getSelectionPriority())) mainUnit = unit;
  }
  Contents emptyContents;
  Contents* unitContents = nullptr;
  if (mainUnit && mainUnit->getUnitType() == "Batch") {
    unitContents = currentContentsOf(mainUnit);
  } else if (mainUnit) {
    // A unit of another type gets blank contents that only name it. They live in this call, so a
    // model must not keep the pointer beyond it. With no unit at all the step receives null.
    emptyContents.setEquipmentUnit(mainUnit);
    unitContents = &emptyContents;
  }

  bool cancelled = false;
  std::unique_ptr<Model> model;
  CorrelationFaultWatch correlationFaults;
  {
    struct ModelStepOpen {
      // Keeps the operation that was running before, so that a model step opened inside another
      // one gives the place back when it closes.
      explicit ModelStepOpen(Operation& op) : op_(op), outer_(modelStepOperation()) {
        op_.modelStepOpen_ = true;
        modelStepOperation() = &op_;
      }
      ~ModelStepOpen() {
        op_.modelStepOpen_ = false;
        op_.framedModel_ = nullptr;
        modelStepOperation() = outer_;
      }
      Operation& op_;
      const Operation* outer_;
    } open(*this);
    if (modelStep) model = modelStep(unitContents, cancelled);
  }
  // Nothing is stored, noted or booked for a cancelled step; endSimulate is not reached.
  if (cancelled) return 2;
  // Works on a copy, so the rates of this model run do not pile up in readRates_ from batch to
  // batch.
  std::vector<ReadRate> rates = readRates_;
  for (ReadRate& rate : checks.takeRates()) rates.push_back(std::move(rate));
  if (model && lastsBeyondAnyTime(*model, rates, batch)) model.reset();
  // A value read while the model ran that the operation cannot use leaves nothing it did.
  const std::vector<RefusedFieldValue> refused = checks.take();
  noteUnitlessValues(checks.takeUnitless());
  // A material property no material has would carry through every balance the model made.
  const std::vector<CorrelationFault> badProperties = correlationFaults.take();
  for (const CorrelationFault& fault : badProperties)
    noteDataFault(kCorrelationFault, correlationFaultSubject(fault), fault.value, {}, false);
  if (!badProperties.empty()) model.reset();
  // Called on its own line, not inside the condition below, where a refused value would
  // short-circuit it and leave the reads unjudged.
  const bool needed = judgeFieldsRead(checks.takeReads(), checks.takeEntriesReadAsZero());
  if (model && (!refused.empty() || needed || chargeSourceShort_)) model.reset();
  // prepareCharges only ever sets this flag, so it is cleared here before the next batch.
  chargeSourceShort_ = false;
  finishModelRun(model.get(), batch);
  noteRefusedValues(refused, true);
  reportDataFaults();
  const int ended = endSimulate(batch);
  return ended == 2 ? 2 : 0;
}

const Operation* Operation::getModelStepOperation() { return modelStepOperation(); }

bool Operation::beginFramedModel(const Model* model) {
  // One model at a time holds the frame, and only while the model step is open; a second one gets
  // false until the first has ended.
  if (!modelStepOpen_ || framedModel_) return false;
  framedModel_ = model;
  return true;
}

void Operation::endFramedModel(const Model* model) {
  // Compares first, so a model that was refused the frame cannot release it for the one that holds
  // it.
  if (framedModel_ == model) framedModel_ = nullptr;
}

const Contents* Operation::contentsAtModelStart(const IEquipmentUnit* unit) const {
  auto* batchUnit = dynamic_cast<BatchEquipmentUnit*>(const_cast<IEquipmentUnit*>(unit));
  if (!batchUnit || batchUnit->getUnitType() != "Batch") return nullptr;
  return batchUnit->getLastContentsAtStart();
}

void Operation::finishModelRun(Model* model, int batch) {
  // Completes the line that beginSimulate began in the sequence file, so it is written before
  // storing adds its messages there.
  writeSequence(" with model " + modelName_ + "...done\r\n");
  storeModelResults(model, batch);
}

}  // namespace bw
