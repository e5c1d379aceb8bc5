/*
 * Builds a recipe step from its database row, copies it as a snapshot, and keeps the lists that a
 * run fills and searches. The constructor and reread share readStepRow, which loads the columns
 * and puts much of the run state back to its starting values. Streams, utilities, services and
 * chart objects arrive as unique_ptr, null ones are ignored, and callers then work with borrowed
 * plain pointers. Equipment units are plain pointers that the step does not own. The destructor
 * releases the chart objects in a fixed order because they point at one another.
 */
#include "recipe/Step.h"

#include <algorithm>
#include <iterator>

#include "foundation/EquipmentClassNames.h"
#include "database/StepSet.h"
#include "equipment/EquipmentUnit.h"
#include "equipment/EquipmentUsageRecord.h"
#include "equipment/Utility.h"
#include "operations/framework/EquipmentServiceSpec.h"
#include "foundation/Stream.h"
#include "foundation/TextHelpers.h"
#include "operations/framework/Operation.h"
#include "platform/host/MessageSink.h"
#include "platform/material/Material.h"
#include "platform/material/PureComponent.h"
#include "platform/siblings/InterfaceActivityCoefficientData.h"
#include "platform/siblings/SharedParallelBlockStructure.h"
#include "platform/siblings/SharedScaleInvariantOperation.h"
#include "recipe/Facility.h"
#include "recipe/SfcElement.h"
#include "recipe/SfcTransition.h"
#include "recipe/UnitProcedure.h"

namespace bw {

namespace {

// The two key columns mark "none" with -1 and the four secondary ones with 0, so a 0 in a key
// column still builds a component.
constexpr long kNoKeyComponent = -1;
constexpr long kNoComponent = 0;

// A component for the column unless it is null or holds the column's "none" value.
std::unique_ptr<PureComponent> componentFrom(const CStepSet& row, const long& column, long none) {
  // The null test identifies a column by the address of the row's own member. That is why columns
  // are passed by reference here and in the helpers below; a copy would have another address.
  if (row.IsFieldNull(&column) || column == none) return nullptr;
  return std::make_unique<PureComponent>(column);
}

// Deep copy in which null stays null, so freeing or replacing a component in one step leaves the
// other step's component alone.
std::unique_ptr<PureComponent> copyOf(const std::unique_ptr<PureComponent>& component) {
  return component ? std::make_unique<PureComponent>(*component) : nullptr;
}

// The fallback replaces null only: a ScaleFactor stored as 0 stays 0, while a null one becomes
// 1.0.
double numberOr(const CStepSet& row, const double& column, double fallback) {
  return row.IsFieldNull(&column) ? fallback : column;
}

// Returns a copy, so the text outlives the row it was read from.
std::string textOr(const CStepSet& row, const std::string& column, const std::string& fallback = {}) {
  return row.IsFieldNull(&column) ? fallback : column;
}

// The bounds message of the engine's array, and null.
template <class T>
T* outOfBounds() {
  showMessage(kArrayOutOfBoundsText);
  return nullptr;
}

// Lends the raw pointer of entry i while the list keeps ownership. With three entries, 0 to 2
// answer an element; 3 and -1 show the bounds message and give null.
template <class List>
auto elementAt(const List& list, int i) -> decltype(list[0].get()) {
  // Negative values are refused before the cast to size_t, which would turn them into huge
  // indexes.
  if (i < 0 || i >= static_cast<int>(list.size())) return outOfBounds<std::remove_pointer_t<decltype(list[0].get())>>();
  return list[static_cast<size_t>(i)].get();
}

}  // namespace

// Members that readStepRow does not touch, such as the streams and the chart lists, keep the
// initial values given in the class.
Step::Step(const CStepSet& row) { readStepRow(row); }

// Members missing from this list start from their class defaults; the air-emission streams are
// among them, since their unique_ptr cannot be shared. Plain pointers such as keyOperations and
// equipmentUnits are copied as they stand, so they point at objects the snapshot does not own and
// must not outlive.
Step::Step(const Step& other)
    : IStep(other),
      StepID(other.StepID),
      CleaningFlag(other.CleaningFlag),
      StepVersionName(other.StepVersionName),
      StepName(other.StepName),
      Description(other.Description),
      keyInputIntermediate(copyOf(other.keyInputIntermediate)),
      keyOutputIntermediate(copyOf(other.keyOutputIntermediate)),
      inputIntermediate2(copyOf(other.inputIntermediate2)),
      inputIntermediate3(copyOf(other.inputIntermediate3)),
      outputIntermediate2(copyOf(other.outputIntermediate2)),
      outputIntermediate3(copyOf(other.outputIntermediate3)),
      BatchSizeBase(other.BatchSizeBase),
      ExcludeGasPhase(other.ExcludeGasPhase),
      OutputUOMSetID(other.OutputUOMSetID),
      ExcludeGasPhaseFromKeyOutput(other.ExcludeGasPhaseFromKeyOutput),
      ActivityCoefficientModel(other.ActivityCoefficientModel),
      sfcTable(other.sfcTable),
      equipmentUnitCount(other.equipmentUnitCount),
      equipmentUnits(other.equipmentUnits),
      facility(other.facility),
      ReadDataTime(other.ReadDataTime),
      ReactionText(other.ReactionText),
      ProductFactor(other.ProductFactor),
      II2ProductFactor(other.II2ProductFactor),
      II3Productfactor(other.II3Productfactor),
      OI2ProductFactor(other.OI2ProductFactor),
      OI3Productfactor(other.OI3Productfactor),
      simulatedBatchCount(other.simulatedBatchCount),
      BatchSize(other.BatchSize),
      BatchSizeMW(other.BatchSizeMW),
      batchTimes(other.batchTimes),
      averageCycleTimeFromBatches(other.averageCycleTimeFromBatches),
      AverageCycleTime(other.AverageCycleTime),
      PotentialBatchSize(other.PotentialBatchSize),
      MinimumBatchSize(other.MinimumBatchSize),
      ScaleFactor(1.0),
      lastBatchStartTime(other.lastBatchStartTime),
      lastBatchEndTime(other.lastBatchEndTime),
      batchEndTimes(other.batchEndTimes),
      firstBatchStartTime(other.firstBatchStartTime),
      SimulationTime(other.SimulationTime),
      streams(other.streams),
      keyStream(other.keyStream),
      utilities(other.utilities),
      equipmentServices(other.equipmentServices),
      cycleTimeLimitingUnit(other.cycleTimeLimitingUnit),
      simulatedBatches(other.simulatedBatches),
      ProductYield(other.ProductYield),
      keyOutputCoefficient(other.keyOutputCoefficient),
      keyInputCoefficient(other.keyInputCoefficient),
      droppedBatchRecords(other.droppedBatchRecords),
      operationSequence(other.operationSequence),
      simulation(other.simulation),
      designFacilityId(other.designFacilityId),
      designHeuristic(other.designHeuristic),
      outputMaterial(other.outputMaterial),
      vesselOutputMixture(other.vesselOutputMixture),
      output2Material(other.output2Material),
      output3Material(other.output3Material),
      keyVesselId(other.keyVesselId),
      keyVessel(other.keyVessel),
      keyOperations(other.keyOperations),
      output2VesselId(other.output2VesselId),
      output3VesselId(other.output3VesselId),
      keyOutputMoles(other.keyOutputMoles),
      output2Moles(other.output2Moles),
      output3Moles(other.output3Moles),
      lastContentsId(other.lastContentsId),
      lastStreamId(other.lastStreamId),
      totalKeyOutputMass(other.totalKeyOutputMass),
      totalKeyInputMass(other.totalKeyInputMass),
      batchYieldSum(other.batchYieldSum),
      parallelBlockStructure(other.parallelBlockStructure),
      hasParallelBlocks_(other.hasParallelBlocks_),
      planPositions(other.planPositions),
      overlapBatches(other.overlapBatches),
      hasBatchTimeInterval(other.hasBatchTimeInterval),
      scaleInvariantOperationIds(other.scaleInvariantOperationIds),
      MaxSizeUtilized(other.MaxSizeUtilized),
      MaxSizeUtilizedOperationName(other.MaxSizeUtilizedOperationName),
      MaxSizeLimitingEquipmentName(other.MaxSizeLimitingEquipmentName),
      PotBatchSizeLimitingEquipmentName(other.PotBatchSizeLimitingEquipmentName),
      MinBatchSizeLimitingEquipmentName(other.MinBatchSizeLimitingEquipmentName),
      PrevScalingOption(other.PrevScalingOption),
      PrevScaledBatchSize(other.PrevScaledBatchSize) {
  // A built-in array cannot be copied from another array in the initializer list, hence the loop.
  // Its bound must match the declared length of messageCounts.
  for (int i = 0; i < 7; ++i) messageCounts[i] = other.messageCounts[i];
  referenceFaults = other.referenceFaults;
  textsTooLongForResults = other.textsTooLongForResults;
  recipeFaults = other.recipeFaults;
  keyComponentsNamedNone = other.keyComponentsNamedNone;
  classNotes = other.classNotes;
}

// Without these clears the members would go in reverse order of declaration, which frees the
// elements before the unit procedures and operations that may still point at them.
Step::~Step() {
  // Transitions before the elements they point at, unit procedures before their
  // operations' elements; the rest in any order.
  unitProcedureTransitions.clear();
  operationTransitions.clear();
  unitProcedures.clear();
  unitProcedureElements.clear();
  operations.clear();
  operationElements.clear();
  retiredElements.clear();
}

// Serves both a new step and a re-read one, so values from an earlier reading have to be
// overwritten or cleared here, not just filled in where the row has data.
void Step::readStepRow(const CStepSet& row) {
  // Set first, because the activity coefficients and the scale-invariant operations are looked up
  // by this id further down.
  StepID = row.m_StepID;
  CleaningFlag = !row.IsFieldNull(&row.m_CleaningFlag) && row.m_CleaningFlag;

  // Each assignment also frees the component held before, so pointers obtained earlier from the
  // component getters are dead after this.
  keyInputIntermediate = componentFrom(row, row.m_KeyInputIntermediateID, kNoKeyComponent);
  keyOutputIntermediate = componentFrom(row, row.m_KeyOutputIntermediateID, kNoKeyComponent);
  inputIntermediate2 = componentFrom(row, row.m_InputIntermediate2ID, kNoComponent);
  inputIntermediate3 = componentFrom(row, row.m_InputIntermediate3ID, kNoComponent);
  outputIntermediate2 = componentFrom(row, row.m_OutputIntermediate2ID, kNoComponent);
  outputIntermediate3 = componentFrom(row, row.m_OutputIntermediate3ID, kNoComponent);

  ActivityCoefficientModel =
      row.IsFieldNull(&row.m_ActivityCoefficientModel) || row.m_ActivityCoefficientModel == 0 ? 1
                                                                                              : row.m_ActivityCoefficientModel;
  // Read afresh, so a second reading keeps one list.
  activityCoefficients.removeAll();
  Array<CDataExchangeActivityCoefficients> coefficients;
  CInterfaceActivityCoefficientData().getActivityCoefficients(static_cast<int>(StepID), coefficients);
  for (const CDataExchangeActivityCoefficients& entry : coefficients) {
    activityCoefficients.add({entry.getMaterialID(), entry.getActivityCoefficient()});
  }

  StepName = textOr(row, row.m_StepName);
  noteKeyComponentsNamedNone(row);
  Description = textOr(row, row.m_Description);
  StepVersionName = textOr(row, row.m_StepVersionName);

  equipmentUnitCount = 0;
  facility = nullptr;
  cycleTimeLimitingUnit = nullptr;
  lastBatchStartTime = 0;
  firstBatchStartTime = 0;
  simulatedBatchCount = 0;

  SimulationTime = numberOr(row, row.m_SimulationTime, 0);
  ReadDataTime = numberOr(row, row.m_ReadDataTime, 0);
  AverageCycleTime = numberOr(row, row.m_AverageCycleTime, 0);
  // The stored campaign time goes in as the end of the last batch. With firstBatchStartTime at 0,
  // getCampaignTime gives it back unchanged: 7200 stored, 7200 - 0 = 7200.
  lastBatchEndTime = numberOr(row, row.m_CampaignTime, 0);
  ProductFactor = numberOr(row, row.m_ProductFactor, 0);
  II2ProductFactor = numberOr(row, row.m_II2ProductFactor, 0);
  II3Productfactor = numberOr(row, row.m_II3Productfactor, 0);
  OI2ProductFactor = numberOr(row, row.m_OI2ProductFactor, 0);
  OI3Productfactor = numberOr(row, row.m_OI3Productfactor, 0);
  BatchSize = numberOr(row, row.m_BatchSize, 0);
  BatchSizeMW = numberOr(row, row.m_BatchSizeMW, 0);
  PotentialBatchSize = numberOr(row, row.m_PotentialBatchSize, 0);
  MinimumBatchSize = numberOr(row, row.m_MinimumBatchSize, 0);
  ProductYield = numberOr(row, row.m_ProductYield, 0);
  // The neutral value of a multiplier is 1, so null must not become 0 as it does for the other
  // numbers.
  ScaleFactor = numberOr(row, row.m_ScaleFactor, 1.0);
  // The stored average becomes the only entry, so getAverageBatchTime returns it as it is (3600 /
  // 1). Clearing first keeps times of an earlier run out of that mean, and a null column leaves
  // the list empty, for a mean of 0.
  batchTimes.removeAll();
  if (!row.IsFieldNull(&row.m_AverageBatchTime)) batchTimes.add(row.m_AverageBatchTime);

  ReactionText = textOr(row, row.m_ReactionText);
  keyInputCoefficient = 1.0;
  keyOutputCoefficient = 0;
  BatchSizeBase = textOr(row, row.m_BatchSizeBase, "PureComp");
  ExcludeGasPhase = !row.IsFieldNull(&row.m_ExcludeGasPhase) && row.m_ExcludeGasPhase;
  ExcludeGasPhaseFromKeyOutput = !row.IsFieldNull(&row.m_ExcludeGasPhaseFromKeyOutput) && row.m_ExcludeGasPhaseFromKeyOutput;

  // When the lookup answers false the previous ids are dropped. Otherwise addScalableOperation
  // would go on leaving out operations named by an earlier reading.
  Array<long> invariant;
  if (CSharedScaleInvariantOperation::getScaleInvariantOperationSet(StepID, invariant)) {
    scaleInvariantOperationIds = invariant;
  } else {
    scaleInvariantOperationIds.removeAll();
  }

  // Holds one id at most after a reading. These are ids from the row; keyOperations, emptied
  // below, holds pointers to the operations themselves.
  keyOperationIds.removeAll();
  if (!row.IsFieldNull(&row.m_KeyOperationID)) keyOperationIds.add(row.m_KeyOperationID);

  MaxSizeUtilized = numberOr(row, row.m_MaxSizeUtilized, 0);
  MaxSizeUtilizedOperationName = textOr(row, row.m_MaxSizeUtilizedOperationName);
  MaxSizeLimitingEquipmentName = textOr(row, row.m_MaxSizeLimitingEquipmentName);
  PotBatchSizeLimitingEquipmentName = textOr(row, row.m_PotBatchSizeLimitingEquipmentName);
  MinBatchSizeLimitingEquipmentName = textOr(row, row.m_MinBatchSizeLimitingEquipmentName);

  // After a re-read hasSharedExclusiveUnit answers false until a simulation is set again.
  simulation = nullptr;
  designFacilityId = 0;
  designHeuristic.clear();
  OutputUOMSetID = row.IsFieldNull(&row.m_OutputUOMSetID) ? -1 : row.m_OutputUOMSetID;
  // Forgotten, not freed, as when the row is first read; reread frees them before.
  outputMaterial.reset();
  vesselOutputMixture.reset();
  output2Material.reset();
  output3Material.reset();
  keyVesselId = 0;
  // Plain pointers to objects held elsewhere: clearing them frees nothing.
  keyVessel = nullptr;
  keyStream = nullptr;
  keyOperations.removeAll();
  output2VesselId = 0;
  output3VesselId = 0;
  keyOutputMoles = output2Moles = output3Moles = 0;
  for (std::int64_t& count : messageCounts) count = 0;
  totalKeyOutputMass = totalKeyInputMass = batchYieldSum = 0;
  // Both id counters restart at 1, not 0.
  lastContentsId = 1;
  lastStreamId = 1;
  droppedBatchRecords.removeAll();
  parallelBlockStructure.reset();
  hasParallelBlocks_ = false;
  overlapBatches = true;
  hasBatchTimeInterval = false;
  planBatchTimes.removeAll();

  PrevScalingOption = row.IsFieldNull(&row.m_PrevScalingOption) ? 0 : row.m_PrevScalingOption;
  PrevScaledBatchSize = numberOr(row, row.m_PrevScaledBatchSize, 0);
}

// The components and materials are let go before the row is opened. If opening fails they stay
// null, while the name, sizes and other row values remain from the last successful reading.
void Step::reread() {
  keyInputIntermediate.reset();
  keyOutputIntermediate.reset();
  inputIntermediate2.reset();
  inputIntermediate3.reset();
  outputIntermediate2.reset();
  outputIntermediate3.reset();
  releaseOutputMaterials();
  CStepSet row;
  // StepID must still hold the old id here, as it selects the row; readStepRow then assigns it
  // again from what was found.
  if (row.OpenSet(static_cast<unsigned long>(StepID))) readStepRow(row);
  row.CloseSet();
}

// Gives up this step's share only. A snapshot taken earlier holds the same materials jointly and
// keeps them alive.
void Step::releaseOutputMaterials() {
  outputMaterial.reset();
  vesselOutputMixture.reset();
  output2Material.reset();
  output3Material.reset();
}

// The plain mean of the list: 3600 and 4200 give 7800 / 2 = 3900. The check for an empty list
// avoids 0 / 0, which would yield NaN.
double Step::getAverageBatchTime() const {
  if (batchTimes.getCount() == 0) return 0;
  double sum = 0;
  for (double time : batchTimes) sum += time;
  return sum / batchTimes.getCount();
}

// With several key operations the first in the list stands for them all.
Operation* Step::getKeyOperation() const { return keyOperations.getCount() > 0 ? keyOperations[0] : nullptr; }

EquipmentUnit* Step::getEquipmentUnit(int i) const {
  // The bound is the step's own counter, not the length of the array.
  if (i < 0 || i >= equipmentUnitCount) return outOfBounds<EquipmentUnit>();
  return equipmentUnits[i];
}

// The pointer is stored unchecked, and the searches below dereference each entry, so it must not
// be null. The counter has to rise with the list because getEquipmentUnit takes its bound from it.
void Step::addEquipmentUnit(EquipmentUnit* unit) {
  equipmentUnits.add(unit);
  ++equipmentUnitCount;
}

// Several units can carry the same requested id; the result keeps the order in which they were
// added and is empty when none match.
Array<EquipmentUnit*> Step::getUnitsRequestedThrough(long requestedID) const {
  Array<EquipmentUnit*> units;
  for (EquipmentUnit* unit : equipmentUnits) {
    if (unit->getRequestedId() == requestedID) units.add(unit);
  }
  return units;
}

bool Step::hasSharedExclusiveUnit() const {
  // Only the simulation knows which equipment is shared exclusively, so without one the answer is
  // false even if the step has units.
  if (!simulation) return false;
  for (const EquipmentUnit* unit : equipmentUnits) {
    if (simulation->isSharedExclusiveEquipment(unit->getId())) return true;
  }
  return false;
}

bool Step::hasBufferTank() const {
  for (const EquipmentUnit* unit : equipmentUnits) {
    if (isBufferTankClassName(unit->getClassName())) return true;
  }
  return false;
}

// The mark is set even when the unit is no longer in the list. The count drops only after a real
// removal, so a repeated call cannot push it below the list's length; count may be null.
void Step::removeFromEquipmentActiveList(Array<EquipmentUnit*>& list, int* count, EquipmentUnit* unit) {
  if (unit) unit->setVisitedMark(1);
  const int at = list.find(unit);
  if (at < 0) return;
  list.removeAt(at);
  if (count) --*count;
}

Stream* Step::getStream(int index) const { return elementAt(streams, index); }

// The pointers are borrowed from the step and become invalid once their streams are deleted.
Array<Stream*> Step::getStreamsOfBatch(int batch) const {
  Array<Stream*> result;
  for (const auto& stream : streams) {
    if (stream->getBatchNumber() == batch) result.add(stream.get());
  }
  return result;
}

// Overwrites the stream in place, so pointers to it stay valid. Because a snapshot shares the same
// object, the new value shows there too. An index out of range brings the message and changes
// nothing.
void Step::setStream(int index, const Stream& value) {
  if (Stream* stream = getStream(index)) *stream = value;
}

Stream* Step::addStream(std::unique_ptr<Stream> stream) {
  if (!stream) return nullptr;
  // The unique_ptr turns into a shared_ptr here, which lets snapshots hold the stream as well.
  // Growth of the vector moves only the holder, so the pointer returned below survives later
  // additions.
  streams.push_back(std::move(stream));
  return streams.back().get();
}

Stream* Step::findStreamWithUnitsAndTimes(const IEquipmentUnit* from, const IEquipmentUnit* to, double start,
                                          double end) const {
  // addStream does not touch the index; the current list goes along with each search instead. The
  // index is mutable, so this const method may use it even if the search changes it.
  return streamIndex.find(streams, from, to, start, end);
}

// These streams have the step as their sole owner, unlike the process streams, and are not carried
// into a snapshot.
Stream* Step::addAirEmissionStream(std::unique_ptr<Stream> stream) {
  if (!stream) return nullptr;
  airEmissionStreams.push_back(std::move(stream));
  return airEmissionStreams.back().get();
}

Stream* Step::getAirEmissionStream(int index) const {
  // Silent outside the range, where getStream would show the bounds message.
  if (index < 0 || index >= getAirEmissionStreamCount()) return nullptr;
  return airEmissionStreams[static_cast<std::size_t>(index)].get();
}

Utility* Step::addUtility(std::unique_ptr<Utility> utility) {
  if (!utility) return nullptr;
  utilities.push_back(std::move(utility));
  return utilities.back().get();
}

EquipmentServiceSpec* Step::addEquipmentService(std::unique_ptr<EquipmentServiceSpec> service) {
  if (!service) return nullptr;
  equipmentServices.push_back(std::move(service));
  return equipmentServices.back().get();
}

// The enum value is used directly as the array index, so its order must match the getters in the
// header, from errors at 0 to hidden notes at 6. There is no range check.
void Step::incrementMessageCount(StepMessageCounter counter) { ++messageCounts[static_cast<int>(counter)]; }

// Reads through the getters, so the meaning of each array position is not spelled out a second
// time here.
RunMessageCounts Step::getRunMessageCounts() const {
  RunMessageCounts counts;
  counts.errors = getErrorCount();
  counts.warnings = getWarningCount();
  counts.defaults = getDefaultCount();
  counts.notes = getNoteCount();
  counts.hiddenWarnings = getHiddenWarningCount();
  counts.hiddenDefaults = getHiddenDefaultCount();
  counts.hiddenNotes = getHiddenNoteCount();
  return counts;
}

std::array<std::int64_t, 7> Step::getMessageCounts() const {
  std::array<std::int64_t, 7> counts{};
  std::copy(std::begin(messageCounts), std::end(messageCounts), counts.begin());
  return counts;
}

// Overwrites instead of adding: with 2 errors in the snapshot and 5 counted since, the count goes
// back to 2. Both arrays have length 7, which the copy relies on.
void Step::restoreMessageCounts(const std::array<std::int64_t, 7>& counts) {
  std::copy(counts.begin(), counts.end(), std::begin(messageCounts));
}

// Duplicates are kept: two operations dropping results in one batch leave two records, and
// hasRecordForBatch stops at the first.
void Step::addDroppedBatchRecord(int batch, long UnitProcedureID, long OperationID) {
  droppedBatchRecords.add({batch, UnitProcedureID, OperationID});
}

bool Step::hasRecordForBatch(int batch) const {
  for (const DroppedBatchRecord& record : droppedBatchRecords) {
    if (record.batch == batch) return true;
  }
  return false;
}

// Null is ignored without a message here and in the add methods that follow, so the lists gain no
// empty entries through them.
void Step::addUnitProcedure(std::unique_ptr<UnitProcedure> unitProcedure) {
  if (unitProcedure) unitProcedures.push_back(std::move(unitProcedure));
}

void Step::addOperation(std::unique_ptr<Operation> operation) {
  if (operation) operations.push_back(std::move(operation));
}

void Step::addUnitProcedureElement(std::unique_ptr<SfcElement> element) {
  if (element) unitProcedureElements.push_back(std::move(element));
}

void Step::addOperationElement(std::unique_ptr<SfcElement> element) {
  if (!element) return;
  operationElements.push_back(std::move(element));
  // The lookup by operation id covers this list only, so the other add methods have no flag to
  // reset. Without this, a lookup could miss the new element.
  elementsIndexed = false;
}

void Step::addUnitProcedureTransition(std::unique_ptr<SfcTransition> transition) {
  if (transition) unitProcedureTransitions.push_back(std::move(transition));
}

void Step::addOperationTransition(std::unique_ptr<SfcTransition> transition) {
  if (transition) operationTransitions.push_back(std::move(transition));
}

// These getters share elementAt, so a wrong index shows the bounds message in each of them.
UnitProcedure* Step::getUnitProcedure(int i) const { return elementAt(unitProcedures, i); }
Operation* Step::getOperation(int i) const { return elementAt(operations, i); }
SfcElement* Step::getUnitProcedureElement(int i) const { return elementAt(unitProcedureElements, i); }
SfcElement* Step::getOperationElement(int i) const { return elementAt(operationElements, i); }
SfcTransition* Step::getUnitProcedureTransition(int i) const { return elementAt(unitProcedureTransitions, i); }
SfcTransition* Step::getOperationTransition(int i) const { return elementAt(operationTransitions, i); }

// Builds a new list of interface pointers on each call, in list order; the transitions stay owned
// by the step.
Array<ISfcTransition*> Step::getOperationTransitions() const {
  Array<ISfcTransition*> result;
  for (const auto& transition : operationTransitions) result.add(transition.get());
  return result;
}

// False does not prove that something was added: null and an operation already listed give it too.
// With id 12 among the scale-invariant ids, operation 12 answers true and stays out of the list.
bool Step::addScalableOperation(Operation* operation) {
  if (!operation) return false;
  // Must come before the append, since scaling multiplies whatever the list holds.
  if (isScaleInvariantOperation(operation->getId())) return true;
  // Every run's models add their operations again: one entry each, so a scaling
  // multiplies an operation once.
  if (!scalableOperations.contains(operation)) scalableOperations.add(operation);
  return false;
}

}  // namespace bw
