#pragma once
// One step of the recipe as a run executes it: the [Step] row, the chart of its unit
// procedures, the unit procedures, operations, chart elements and transitions it owns, the
// equipment units it uses (owned by the facility), the result objects its operations leave
// (streams, utilities, air-emission streams), and the batch sizes (kmol on the batch-size
// basis; kg = kmol x BatchSizeMW), batch times (s of the run's time axis) and key results
// the run computes.
//
// A copy is a snapshot: it shares the chart's elements, the streams, utilities, output
// materials and block structure of the original (held jointly, so neither side is left
// pointing at freed objects), owns copies of the six key components, has ScaleFactor 1.0
// and no unit procedures, operations, elements or transitions of its own.

#include <array>
#include <cstdint>
#include <ctime>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "foundation/Array.h"
#include "foundation/RunMessages.h"
#include "foundation/neighbours.h"
#include "operations/framework/Operation.h"
#include "platform/material/Phase.h"
#include "recipe/CandidateRecord.h"
#include "recipe/Facility.h"
#include "recipe/SFCTable.h"
#include "recipe/StepBatchStreams.h"
#include "recipe/StepStreamIndex.h"

namespace bw {

class CMixtureSet;
class CREquipmentSummarySet;
class CSharedParallelBlockStructure;
class CSizeDistributionSet;
class CStepSet;
class ContentsHistoryEntry;
class EquipmentServiceSpec;
class EquipmentUnit;
class EquipmentUsageRecord;
class Material;
class PureComponent;
class SfcElement;
class SfcTransition;
class Stream;
class UnitProcedure;
class Utf16TextStream;
class Utility;

namespace test {
class StepResultsAccess;
}

// {MaterialID, coefficient}.
using ActivityCoefficient = std::pair<long, double>;

// An operation dropped its model results for the batch.
struct DroppedBatchRecord {
  int batch = 0;
  long UnitProcedureID = 0;
  long OperationID = 0;
};

struct PlanBatchTime {
  long batch = 0;
  double time = 0;  // s
};

class Step : public IStep {
 public:
  explicit Step(const CStepSet& row);
  // The snapshot described above.
  Step(const Step& other);
  Step& operator=(const Step&) = delete;
  ~Step() override;

  // Null columns take their defaults: ScaleFactor 1.0, ActivityCoefficientModel 1 (also for
  // 0), OutputUOMSetID -1, BatchSizeBase "PureComp", numbers 0, texts empty.
  void readStepRow(const CStepSet& row);
  // Reads the row again (the host edited the step); chart, lists and equipment stay. The
  // key components and output materials are freed first; when the row cannot be read they
  // stay null. The activity coefficients and the stored batch time are read afresh.
  void reread() override;

  // --- Identity and row values ---
  long getId() const override { return StepID; }
  std::string getName() const override { return StepName; }
  std::string getVersionName() const override { return StepVersionName; }
  const std::string& getDescription() const { return Description; }
  bool isCleaningStep() const { return CleaningFlag; }
  long getOutputUomSetId() const { return OutputUOMSetID; }
  const std::string& getBatchSizeBase() const { return BatchSizeBase; }
  bool isExcludeGasPhase() const { return ExcludeGasPhase; }
  bool isExcludeGasPhaseFromKeyOutput() const { return ExcludeGasPhaseFromKeyOutput; }
  long getActivityCoefficientModel() const override { return ActivityCoefficientModel; }
  Array<ActivityCoefficient> getActivityCoefficients() const override { return activityCoefficients; }
  double getBatchSize() const { return BatchSize; }
  double getBatchSizeMolecularWeight() const { return BatchSizeMW; }
  double getProductFactor() const { return ProductFactor; }
  // kg of the key input intermediate the batch charges (product factor x batch size x its
  // molecular weight); 0 without a key input.
  double getKeyInputBatchMass() const;
  double getII2ProductFactor() const { return II2ProductFactor; }
  double getII3ProductFactor() const { return II3Productfactor; }
  double getOI2ProductFactor() const { return OI2ProductFactor; }
  double getOI3ProductFactor() const { return OI3Productfactor; }
  PureComponent* getKeyInputIntermediate() const { return keyInputIntermediate.get(); }
  PureComponent* getKeyOutputIntermediate() const { return keyOutputIntermediate.get(); }
  // The Step row's column that holds "none" (-1 or nothing) for the key output (or input)
  // intermediate, as messages name it ("Step.KeyOutputIntermediateID"); empty when it names one.
  std::string keyColumnHoldingNone(bool output) const;
  PureComponent* getInputIntermediate2() const { return inputIntermediate2.get(); }
  PureComponent* getInputIntermediate3() const { return inputIntermediate3.get(); }
  PureComponent* getOutputIntermediate2() const { return outputIntermediate2.get(); }
  PureComponent* getOutputIntermediate3() const { return outputIntermediate3.get(); }
  // s: the mean of the batch times, 0 without any.
  double getAverageBatchTime() const;
  Array<double> getBatchTimes() const { return batchTimes; }
  // s: with more than one batch time, the mean interval between batch ends (the bottleneck
  // occupancy while fewer than two batches have ended); otherwise AverageCycleTime.
  double getAverageCycleTime() const;
  double getCampaignTime() const { return lastBatchEndTime - firstBatchStartTime; }
  double getLastBatchStartTime() const override { return lastBatchStartTime; }
  double getLastBatchEndTime() const { return lastBatchEndTime; }
  int getSimulatedBatchCount() const { return simulatedBatchCount; }
  double getPotentialBatchSize() const { return PotentialBatchSize; }
  double getMinimumBatchSize() const { return MinimumBatchSize; }
  double getMaxSizeUtilized() const { return MaxSizeUtilized; }
  double getScaleFactor() const { return ScaleFactor; }
  // Percent of its potential that a batch is (both in one unit); 0 without a potential. The
  // scale factor of the reports: the step row's own factor is the last scaling's, not this.
  static double percentOfPotential(double batchSize, double potential) {
    return potential > 1e-10 ? batchSize / potential * 100.0 : 0.0;
  }
  // Percent by which a batch scaled to its potential may miss it: the rounding of the scaled
  // values moves it to either side.
  static constexpr double kAtPotentialPercent = 0.1;
  static bool isAtPotential(double batchSize, double potential) {
    return potential > 0 && (batchSize - potential) * 100.0 / potential < kAtPotentialPercent &&
           (potential - batchSize) * 100.0 / potential < kAtPotentialPercent;
  }
  double getProductYield() const { return ProductYield; }
  double getSimulationTime() const { return SimulationTime; }
  double getReadDataTime() const { return ReadDataTime; }
  const std::string& getReactionText() const { return ReactionText; }
  // The reactions of the step's operations, gathered when a batch run closes.
  const Array<Reaction>& getReactions() const { return reactions_; }
  void setReactions(Array<Reaction> reactions) { reactions_ = std::move(reactions); }
  std::string getMaxSizeUtilizedOperationName() const { return MaxSizeUtilizedOperationName; }
  std::string getMaxSizeLimitingEquipmentName() const { return MaxSizeLimitingEquipmentName; }
  std::string getPotBatchSizeLimitingEquipmentName() const { return PotBatchSizeLimitingEquipmentName; }
  std::string getMinBatchSizeLimitingEquipmentName() const { return MinBatchSizeLimitingEquipmentName; }
  short getPrevScalingOption() const { return PrevScalingOption; }
  double getPrevScaledBatchSize() const { return PrevScaledBatchSize; }
  Stream* getKeyStream() const { return keyStream; }
  EquipmentUnit* getKeyVessel() const { return keyVessel; }
  Operation* getKeyOperation() const;
  Array<long> getKeyOperationIds() const { return keyOperationIds; }
  EquipmentUnit* getCycleTimeLimitingUnit() const { return cycleTimeLimitingUnit; }
  int getLastContentsId() const { return lastContentsId; }
  int getLastStreamId() const { return lastStreamId; }
  Material* getOutputMaterial() const { return outputMaterial.get(); }
  Material* getVesselOutputMixture() const { return vesselOutputMixture.get(); }
  Material* getOutput2Material() const { return output2Material.get(); }
  Material* getOutput3Material() const { return output3Material.get(); }
  long getKeyVesselId() const { return keyVesselId; }
  Array<Operation*> getKeyOperations() const { return keyOperations; }
  double getKeyOutputMoles() const { return keyOutputMoles; }
  long getOutput2VesselId() const { return output2VesselId; }
  long getOutput3VesselId() const { return output3VesselId; }
  double getOutput2Moles() const { return output2Moles; }
  double getOutput3Moles() const { return output3Moles; }
  double getKeyInputCoefficient() const { return keyInputCoefficient; }
  double getKeyOutputCoefficient() const { return keyOutputCoefficient; }
  // kg summed over the batches of a plan or process run, and the sum of the batch yields.
  double getTotalKeyOutputMass() const { return totalKeyOutputMass; }
  double getTotalKeyInputMass() const { return totalKeyInputMass; }
  double getBatchYieldSum() const { return batchYieldSum; }
  // The step's yield as its run reports it: over the batches of a plan or process run the
  // mean of their yields (pure-component basis), else ProductYield.
  double getAverageStepYield() const;
  const std::string& getDesignHeuristic() const { return designHeuristic; }
  long getDesignFacilityId() const { return designFacilityId; }
  // The units the last design search found too small and could not improve (not owned).
  const Array<EquipmentUnit*>& getSizeLimitingUnits() const { return sizeLimitingUnits; }

  // The seven run message counters, kept whole: a plan of many batches counts past what a
  // 16-bit counter holds, and a count is only ever printed as it is.
  std::int64_t getErrorCount() const { return messageCounts[0]; }
  std::int64_t getWarningCount() const { return messageCounts[1]; }
  std::int64_t getDefaultCount() const { return messageCounts[2]; }
  std::int64_t getNoteCount() const { return messageCounts[3]; }
  std::int64_t getHiddenWarningCount() const { return messageCounts[4]; }
  std::int64_t getHiddenDefaultCount() const { return messageCounts[5]; }
  std::int64_t getHiddenNoteCount() const { return messageCounts[6]; }
  // The seven counters together, as a run's summary says them.
  RunMessageCounts getRunMessageCounts() const;
  void incrementMessageCount(StepMessageCounter counter) override;
  // All seven as they stand, and back to such a snapshot: a run whose messages no outcome
  // counts (an undo's run at the scale it takes back).
  std::array<std::int64_t, 7> getMessageCounts() const;
  void restoreMessageCounts(const std::array<std::int64_t, 7>& counts);

  // --- Faults of the step's own data ---
  // A column of the step's chart and text recipe that names no element of the step:
  // `field` names the column and the row, `reason` why ("which names no operation of the
  // step"). Each is an error of every run of the step (message 10000985), told and counted by
  // reportReadFaults; forgetRecipeFaults forgets them before the recipe is read again.
  void noteRecipeFault(const std::string& field, long id, const std::string& reason);
  // The same for a field that holds no id ("NULL").
  void noteRecipeFault(const std::string& field, const std::string& held, const std::string& reason);
  // A note told with those faults (counted as a note): what the reader leaves out on purpose.
  void noteRecipeNote(const std::string& text);
  void forgetRecipeFaults() { recipeFaults.clear(); }
  // The faults the check of the run's references found in the tables this step reads, each a
  // message text and whether it is an error (else a warning); they replace the last check's.
  // `textsTooLong`: among them a text too long for the results column it lands in, which
  // refuses the run, since its results could not be written.
  void setReferenceFaults(std::vector<std::pair<std::string, bool>> faults, bool textsTooLong = false) {
    referenceFaults = std::move(faults);
    textsTooLongForResults = textsTooLong;
  }
  bool holdsTextsTooLongForResults() const { return textsTooLongForResults; }
  // Notes told with the faults: the classes of the plant's own among the units the step
  // uses, each told once a run.
  void setClassNotes(std::vector<std::string> notes) { classNotes = std::move(notes); }
  // Shows each fault, writes it to the run's sequence file and counts it as an error or a
  // warning.
  void reportReadFaults();
  // The same for a fault found after those were told (a plan batch's sequence record): told
  // and counted at once.
  void reportRecipeFault(const std::string& field, long id, const std::string& reason);
  // A fault of the step's charts, as its message says it: one found as the recipe is read
  // (told and counted by reportReadFaults), or one the evaluation met (told and counted at
  // once, once for each reading of the recipe), an error unless counted as a warning.
  void noteChartFault(const std::string& text);
  void tellChartFault(const std::string& text, StepMessageCounter counter = StepMessageCounter::Error);

  // --- Owner, plant and plan settings ---
  Facility* getFacility() const override { return facility; }
  void setFacility(Facility* value) { facility = value; }
  ISimulation* getSimulation() const override { return simulation; }
  void setSimulation(ISimulation* value) { simulation = value; }
  bool isOverlapBatches() const override { return overlapBatches; }
  void setOverlapBatches(bool on) { overlapBatches = on; }
  bool hasBatchTimeIntervalGiven() const override { return hasBatchTimeInterval; }
  void setHasBatchTimeInterval(bool on) { hasBatchTimeInterval = on; }
  void addPlanBatchTime(long batch, double time) { planBatchTimes.add({batch, time}); }
  bool findPlanBatchTime(long batch, PlanBatchTime& out) const;
  // The time (s) of that pair.
  bool findPlanBatchTime(int batch, double& time) const override;
  // 1-based positions of the plan's detail rows that name this step; kept as they were
  // when the plan cannot be read or has no rows.
  void readPlanPositions(long planID);
  Array<int> getPlanPositions() const { return planPositions; }
  // What a plan's step element hands over before a simulate; a step takes no use of them.
  void setSfcElement(SfcElement*) {}
  void setElementBatchNumber(long) {}
  void setInterleaved(bool) {}
  void setSecondPass(bool) {}

  // --- Equipment ---
  int getEquipmentUnitCount() const override { return equipmentUnitCount; }
  // i in 0..count-1; otherwise the array's bounds message and null.
  EquipmentUnit* getEquipmentUnit(int i) const override;
  Array<EquipmentUnit*> getEquipmentUnits() const { return equipmentUnits; }
  void addEquipmentUnit(EquipmentUnit* unit) override;
  Array<EquipmentUnit*> getUnitsRequestedThrough(long requestedID) const;
  bool hasSharedExclusiveUnit() const override;
  bool hasBufferTank() const;
  // The unit is named by the step's parameters (itself or one of its pools), is a device
  // of an emission-control path, or takes a flash device's condensate.
  bool usesEquipment(long unitID) const;
  void addEquipmentUsageRecord(EquipmentUsageRecord* record) override { equipmentUsageRecords.add(record); }
  EquipmentUsageRecord* getEquipmentUsageRecord(int i) const { return equipmentUsageRecords[i]; }
  Array<EquipmentUsageRecord*> getEquipmentUsageRecords() const override { return equipmentUsageRecords; }
  // The just-in-time pass visited the unit: it is marked and leaves the pass's list.
  void removeFromEquipmentActiveList(Array<EquipmentUnit*>& list, int* count, EquipmentUnit* unit);

  // --- Results owned by the step ---
  int getStreamCount() const override { return static_cast<int>(streams.size()); }
  // index in 0..count-1; otherwise the array's bounds message and null.
  Stream* getStream(int index) const override;
  Array<Stream*> getStreamsOfBatch(int batch) const;
  void setStream(int index, const Stream& value);
  // The step takes the object over and answers the pointer it keeps (null for null).
  Stream* addStream(std::unique_ptr<Stream> stream) override;
  Stream* addAirEmissionStream(std::unique_ptr<Stream> stream) override;
  int getAirEmissionStreamCount() const { return static_cast<int>(airEmissionStreams.size()); }
  // index in 0..count-1; null outside.
  Stream* getAirEmissionStream(int index) const;
  Utility* addUtility(std::unique_ptr<Utility> utility) override;
  int getUtilityCount() const { return static_cast<int>(utilities.size()); }
  EquipmentServiceSpec* addEquipmentService(std::unique_ptr<EquipmentServiceSpec> service) override;
  int getEquipmentServiceCount() const { return static_cast<int>(equipmentServices.size()); }
  void addDroppedBatchRecord(int batch, long UnitProcedureID, long OperationID) override;
  bool hasRecordForBatch(int batch) const override;

  // --- Unit procedures, operations, charts ---
  void addUnitProcedure(std::unique_ptr<UnitProcedure> unitProcedure);
  void addOperation(std::unique_ptr<Operation> operation);
  void addUnitProcedureElement(std::unique_ptr<SfcElement> element);
  void addOperationElement(std::unique_ptr<SfcElement> element);
  void addUnitProcedureTransition(std::unique_ptr<SfcTransition> transition);
  void addOperationTransition(std::unique_ptr<SfcTransition> transition);
  // Adds the element to the step's chart.
  void addUnitProcedureElementToChart(SfcElement* element) { sfcTable.addElement(element); }
  // The chart's START element starts and ends at the time.
  void setStartElementTimes(double time) { sfcTable.setStartElementTimes(time); }
  SFCTable& chart() { return sfcTable; }

  int getUnitProcedureCount() const { return static_cast<int>(unitProcedures.size()); }
  int getOperationCount() const override { return static_cast<int>(operations.size()); }
  int getUnitProcedureElementCount() const { return static_cast<int>(unitProcedureElements.size()); }
  int getOperationElementCount() const { return static_cast<int>(operationElements.size()); }
  int getUnitProcedureTransitionCount() const { return static_cast<int>(unitProcedureTransitions.size()); }
  int getOperationTransitionCount() const { return static_cast<int>(operationTransitions.size()); }
  // Each: i in 0..count-1; otherwise the array's bounds message and null.
  UnitProcedure* getUnitProcedure(int i) const;
  Operation* getOperation(int i) const override;
  SfcElement* getUnitProcedureElement(int i) const;
  SfcElement* getOperationElement(int i) const;
  SfcTransition* getUnitProcedureTransition(int i) const;
  SfcTransition* getOperationTransition(int i) const;
  Array<ISfcTransition*> getOperationTransitions() const override;
  Array<long> getOperationSequence() const { return operationSequence; }
  // The ids of the last evaluation of the step's chart.
  Array<long> getChartOperationIds() const { return sfcTable.getOperationIds(); }

  // --- Searches: the first match in list order ---
  Operation* findOperation(long operationID) const override;
  Operation* findOperationInUnitProcedure(long unitProcedureID, long operationID) const;
  UnitProcedure* findUnitProcedure(long unitProcedureID) const;
  UnitProcedure* findUnitProcedureById(long unitProcedureID) const { return findUnitProcedure(unitProcedureID); }
  // The operation of the first operation element with that batch key and batch number.
  Operation* findOperationForBatch(long operationID, int batchNumber, int batchKey) const override;
  // Among the operation elements of the batch key, the first active one of the operation;
  // index counts only the elements of that key.
  void findActiveOperationElement(long operationID, int batchKey, int& index, bool& found) const;
  // The nearest operation before it in reading order (position 0 never counts) that is not
  // "START" and is shown on the text recipe; null when none, or for position 0 or 1.
  Operation* getPreviousRecipeOperation(long operationID) const override;
  bool isKeyOperation(long operationID) const;

  // --- Scaling ---
  void setScaleInvariantOperationIds(const Array<long>& ids) { scaleInvariantOperationIds = ids; }
  Array<long> getScaleInvariantOperationIds() const { return scaleInvariantOperationIds; }
  bool isScaleInvariantOperation(long operationID) const override { return scaleInvariantOperationIds.contains(operationID); }
  // True, adding nothing, for a scale-invariant operation; else appended, once, to the
  // operations that scaling multiplies.
  bool addScalableOperation(Operation* operation);
  Array<Operation*> getScalableOperations() const { return scalableOperations; }

  // --- Starts-After ---
  // s; the later of the operation's own Starts-After start in the batch and its unit
  // procedure's.
  double getEarliestAllowedStart(int batch, IOperation* operation) const override;
  // s; the smallest (start in the batch - delay) over the operations and unit procedures
  // that wait for this operation or its unit procedure; 1e35 when none.
  double getStartsAfterLimit(int batch, IOperation* operation) const override;
  bool hasDelayedStartsAfterDependent(long operationID) const override;

  // --- Parallel blocks (each false or 0 without blocks) ---
  void setUpParallelBlocks();
  static bool hasStartParallelRow(long stepID);
  bool hasParallelBlocks() const { return hasParallelBlocks_; }
  bool areTwoOperationsInParallel(long operationA, long operationB, Array<long>& blockStarts) const;
  bool getParallelBlockId(long operationID, long& blockID) const override;
  long getPrevOpIdInSeries(long operationID) const override;
  bool isFirstOpInNonFirstSeries(long operationID) const override;
  bool isFirstOperationInFirstSeries(long operationID) const override;
  bool isNonFirstOpInSeries(long operationID) const;
  bool isOperationInParallelBlock(long operationID) const override;
  // The first operation of every branch of the operation's block, in branch order.
  bool getParallelBlockStartOperations(long operationID, Array<long>& out) const override;
  // The block start that the block's first operation recorded.
  bool getParallelBlockStartTime(long operationID, int batchNumber, int batchKey, double& time) const override;

  // --- Active list and change detection ---
  // Evaluates the step's chart (each unit procedure its own) and appends the operation ids
  // in run order to the operation sequence; the batch goes through to the unit procedures.
  // What kept a chart from being followed as drawn is told as an error. False when the user
  // cancelled meanwhile: the sequence is then not to be run.
  bool evaluateActiveList(int batch);
  // The simulated flag of the first operation element of the operation; true for an id
  // no element has, so it never counts as changed.
  bool isOperationSimulated(long OperationID) const;
  void markOperationUnsimulated(long OperationID);
  void markAllOperationsUnsimulated();
  void setUnitProcedureElementsSimulated(bool value);
  // Drops the streams, air-emission streams, utilities and services from the first one made
  // by an operation of sequence[start..] on (the lists are in run order).
  void truncateResultsFrom(const Array<long>& sequence, int start);
  // Every operation of the chart's unit procedures clears its per-run lists; the chart is
  // replaced by an empty one (the unit procedures' charts stay).
  void emptyChartTable();
  // Elements forget their transitions; the transitions are deleted.
  void clearOperationChart();
  void clearUnitProcedureChart();
  // The lists are emptied; the step keeps the elements, which operations may still use.
  void clearOperationElements();
  void clearUnitProcedureElements();
  // A plan run's fresh start: result objects deleted, batch times and totals back to 0.
  void clearRunResults();

  // --- Resets ---
  // The run's computed values and lists back to their empty state (start of every run).
  void clearCalculatedResults();
  // Deletes every transition and takes the elements off both charts and lists (the step
  // keeps them until it is destroyed).
  void clearCharts();
  void resetElementFlags();
  void resetActiveLists();
  // Every chart element with transitions gives its first the token; the element count.
  int resetTransitionTokens();
  void resetOperationHandOver();
  // Forgets the run's results: values, lists, owned result objects (deleted), the output
  // materials (deleted), and every operation's results.
  void resetResults() override;
  void resetOperationResults();
  // The unit-procedure elements of the batch refresh their times; the last batch's start
  // and end become the chart's earliest start and latest end of the batch (0 when none).
  void refreshBatchTimes(int batch);

  // --- Running a batch ---
  // One DBG line, then the step's chart runs the unit procedures in the evaluated order,
  // each starting at the latest end of those leading into it. 0 done, 1 error, 2 cancelled,
  // 3 an operation's breakpoint, 4 a unit procedure's; anything but 0 ends the run at once.
  int simulate(int batch);
  // Every operation ends offset s earlier (Operation::moveToTime), except, when asked, a
  // "SEMI-CONTINUOUS" one whose buffer tank still holds the previous batch; then the batch
  // times are refreshed. The plan form moves only the operations of the batch's elements.
  void shiftBatch(double offset, int batch, bool keepBufferTankOverlap);
  void shiftPlanBatch(double offset, int batch, bool keepBufferTankOverlap);

  // --- Batch computations and batch sizes ---
  // The bottleneck of the batch: AverageCycleTime (s) and the unit of the largest step
  // occupancy, buffer tanks left out; a later unit must be longer by more than 1e-9 s. A
  // shared-exclusive winner gives way to the longest other unit once two batch times exist.
  void computeCycleTime(int batch);
  // The number of intervals between batch ends (0 with fewer than two ends, when the mean
  // falls back to AverageCycleTime); stores their mean.
  int computeAverageCycleTime();
  // A plan batch starts: the first one also fixes the run's first start and the bottleneck.
  void startBatch(double time);
  // The texts of the reaction data sets the step's parameters name, in row order; empty
  // when the rows cannot be read.
  void rebuildReactionText();
  // Scaling back to the original scale multiplies the stored per-operation factor in; else
  // scale-invariant operations stay as they are.
  void scaleOperations(double factor);
  void setScaleFactorForOperations(double factor) override;
  // The highest contents id held by the batch units (1 at least) and the highest stream id
  // at the end of the result lists (0 when they are empty).
  void updateLastContentsId();
  void updateLastStreamId();
  // The unit of the pool for the plan line of that key: its place among the plan positions,
  // wrapping round when the pool has fewer units; the first unit when the key is not there.
  EquipmentUnit* choosePlanUnit(long requestedID, int key) const;
  // Units and usage records the step no longer uses leave the step and the facility.
  void pruneEquipment();
  // Disposal cost of an output stream from its category's cost per basis (mass, moles,
  // volume, energy, oxygen demand); 0 for categories 0 and -5 and for unknown bases.
  static double getOutputStreamCost(const Stream* stream);

  // kmol on the batch-size basis. BatchSize 0 gives potential and minimum 0 and
  // ScaleFactor 1; problems show their message and keep the previous values.
  void calculatePotentialBatchSize();
  // 1e35 when the unit sets no limit; reachedBy takes the operation of the largest volume.
  // The unit keeps what of that volume does not grow with the batch and what grows per
  // batch size (calculatePotentialBatchSize first finds what the batch's streams brought).
  double getUnitPotentialBatchSize(EquipmentUnit* unit, IOperation** reachedBy);
  double getUnitMinimumBatchSize(EquipmentUnit* unit);
  // Closes the batch: its start, end and time are recorded; the first batch of the run also
  // fixes the bottleneck and the reaction text.
  void endBatch(int batch);
  void countSimulatedBatch() { ++simulatedBatchCount; }
  // s: the longest batch occupancy, buffer tanks left out; a shared-exclusive winner gives
  // way to the longest other unit. 0 without units.
  double getLongestOccupancyTime(int batch);
  Array<double> getBatchEndTimes() const { return batchEndTimes; }
  Array<int> getSimulatedBatches() const { return simulatedBatches; }
  double getFirstBatchStartTime() const { return firstBatchStartTime; }
  // --- Scheduling passes after a batch (s of the run's time axis) ---
  // Operations that finish early move later until their units' next uses begin, as far as
  // every unit of the operation allows and never lengthening the batch; then those that
  // could not move later move earlier where their units allow. Only "Literal SFC" (any
  // case) changes the rules; previousBatch is the first of the plan's two backward passes.
  void scheduleJustInTime(int batch, const std::string& algorithmOption, bool previousBatch);
  // The earlier moves of the pass over the operations it collected (in start order).
  void moveOperationsEarlier(const Array<Operation*>& candidates, int batch, const std::string& algorithmOption);
  // Lays the operation sequence onto the facility's working calendar (time 0 is runStart,
  // local time): each operation keeps its duration and starts at the earliest working time
  // after the operations before it on its units. Nothing moves when one does not fit (one
  // message), nor without a calendar, working times or a valid runStart.
  void fitToCalendar(int batch, const std::tm* runStart, const std::string& algorithmOption);
  // s: the latest end of a semi-continuous operation's streams, following a stream into
  // another continuous unit to the operation that runs there. The positions of the
  // operations walked are marked done; `last` takes the last of them. 0 for null.
  double getSemiContinuousChainEnd(Operation* operation, std::vector<char>& done, int& last) const;
  // s: the earliest start of the operation at `position` of the sequence after the fitted
  // starts of the positions before it.
  double getCalendarEarliestStart(int position, const std::vector<double>& fittedStarts, int batch,
                                  const std::string& algorithmOption) const;
  // The first semi-continuous operation of the sequence from `from` on that runs in the unit.
  Operation* findSemiContinuousOperationInUnit(int from, const IEquipmentUnit* unit) const;

  // --- What batch 1 produced (kmol on the batch-size basis) ---
  // The key input and output amounts, BatchSize and BatchSizeMW, the product factors, key
  // stream, vessel and operations and the four output materials, which it then stores in
  // the materials database under names made from the step's name (unless `store` is false:
  // a run whose outcome is not kept changes no database, and a scale-up stores them when it
  // publishes the step). A key output of 0 keeps the previous factors and batch size.
  // False when they were to be stored and were not (after its message): no row may then
  // name them, and the run's results are not written.
  bool calculateOutputMaterials(bool store = true);
  // Writes the present output materials and deletes those whose source is absent (all four
  // for a cleaning step), in one transaction of the materials database; false after its
  // message when the materials database cannot be written or refused the write.
  bool saveOutputMaterials();
  // A scale-up's run stores nothing: its outputs are published with the step, in two parts.
  // stageOutputMaterials, before the step database takes the scaling: writes the output
  // materials as saveOutputMaterials does, in a transaction of the materials database that
  // stays open (holding the file for them) until published, and tries the
  // [StepFinalEquipmentContents] rows that will name them, rolled back (the rows only
  // `withFinalContents`, as writeStepSummary writes them). False, after its message, when a
  // write is refused; nothing of it is kept.
  bool stageOutputMaterials(bool withFinalContents);
  // publishOutputMaterials, once the results are in place, in this order, so that a stop at
  // any point leaves no row naming a material that is not there and no amount of one scale
  // in a material of the other: the step's rows go, the staged materials are committed, and
  // the rows are written again. False, after its message, at the first that fails (what was
  // done before it stays); false at once when nothing was staged.
  bool publishOutputMaterials(bool withFinalContents);
  // Staged materials not published are let go of: nothing of them is kept.
  void discardStagedOutputMaterials() { stagedOutputs.reset(); }
  // One transaction of the materials database: the master row of that name (its MaterialID
  // kept when the name exists, else a new one, which the material takes), then its mixture
  // rows (kg per kg of material) and size rows phase by phase. False, after a message, when
  // nothing could be written; nothing for a null material.
  bool writeMaterialToDatabase(Material* material, const std::string& name);
  void writePhaseMixtureRows(Material* material, PHASE phase, const std::string& phaseName, CMixtureSet& set);
  void writePhaseSizeDistributionRows(Material* material, PHASE phase, const std::string& phaseName,
                                      CSizeDistributionSet& set);
  // Each deletes the material of its name with its property, mixture and size rows.
  void deleteOutputMaterial();
  void deleteVesselOutputMixture();
  void deleteOutput2Material();
  void deleteOutput3Material();
  // "<StepName> (<StepVersionName>)<suffix>"
  std::string getOutputMaterialName(const std::string& suffix) const;

  // --- Product yield ---
  // Walks back from `component` through the reactions that make it, scaling each reaction
  // (in the list) to `amount`, until the key input is reached: keyInputCoefficient is then
  // the key input needed for keyOutputCoefficient of key output. The visited list is the
  // path's own copy.
  void traceStoichiometry(Array<Reaction>& reactions, Array<int> visited, int from, const PureComponent& component,
                          double amount);
  // ProductYield of the single batch: BatchSize / (key output the fed key input can make +
  // key output fed); 1 where no yield applies. The reactions are the operations' (copied).
  void calculateProductYield(Array<Reaction> reactions);
  // Per batch of a plan or process run: adds the batch's yield (the reactions walked at the
  // run's first batch only), its key output mass and its key input mass; the first batch's
  // key output becomes BatchSize (and its molecular weight BatchSizeMW).
  void addBatchYield(Array<Reaction> reactions, int batch, double keyOutput);
  void addBatchKeyOutput(int batch);
  void addBatchKeyInputMass(int batch);
  // The reactions of the step's operations in the step's order, each operation's in its own.
  Array<Reaction> collectOperationReactions() const;

  // --- Product factors (DBG) and the output warnings (SEQ) ---
  void writeProductFactors() const;
  void writeGasPhaseOptionWarning() const;
  void writeKeyStreamWarning(int productStreamCount) const;

  // --- Text reports of the run ---
  // The step's process, utility and air-emission streams batch by batch into STR, UTL and
  // AIR. With the interleave option, or a
  // re-simulation requested (STR) or pending (UTL, AIR), an item of an earlier batch is
  // marked, and one of a negative interleaved batch left out.
  void writeStreamsByBatch() const;
  void writeUtilityStreamsByBatch() const;
  void writeAirEmissionStreamsByBatch() const;
  // The step's batch vessels, inventory locations left out, with the volume each operation
  // used, into `out` (EQP, or DES in a design run).
  void writeEquipmentUtilization(Utf16TextStream& out) const;
  // The MAT section: initial contents, input materials, final contents and output
  // materials, each table's total in the display mass unit, and the discrepancy of the four.
  void writeMaterialBalance() const;
  // Each writes its table and answers its total mass (display unit); 0 when not written.
  double writeInitialContents() const;
  double writeInputMaterials() const;
  double writeFinalContents() const;
  double writeOutputMaterials() const;
  // The CMP table: every component the step held, took in or gave off, once, in the order
  // first seen, with its properties at 298.0 K and 101325 Pa; nothing when there is none.
  void writeComponentProperties() const;

  // --- Design search ---
  // The step's units are changed so that each holds its share of desiredBatchSize (kmol on
  // the batch-size basis): without a design facility each chooses a catalog size, with one
  // they are swapped for units of their class in that facility, in the order of the design
  // heuristic. Units of the fixed list never change. True when a unit was replaced or
  // re-sized; the units left too small are the size-limiting units.
  bool designEquipment(double desiredBatchSize, const Array<long>& fixedEquipmentIds);
  // After a search that changed nothing: the explanation into DES. True when a
  // size-limiting unit could still take another catalog size (no design facility).
  bool reportDesignImpasse(double desiredBatchSize, const Array<long>& fixedEquipmentIds);
  // The facility and heuristic of the step's first [DesignSpecifications] row; the heuristic
  // is "Largest vessels first" unless the row gives one, a null facility keeps the last.
  void readDesignSpecifications();
  bool sizeFromCatalog(double desiredBatchSize, const Array<long>& fixedEquipmentIds);
  bool selectFromFacility(double desiredBatchSize, const Array<long>& fixedEquipmentIds);
  // The classes of the step's batch units that are neither fixed nor inventory locations,
  // each once, in unit order.
  void collectDesignClasses(const Array<long>& fixedEquipmentIds, Array<long>& classIds) const;
  // The pairs of the class's free batch units with the design facility's units of that
  // class; without any, the units whose required volume exceeds their capacity become
  // size-limiting.
  void findFacilityCandidates(double desiredBatchSize, const Array<long>& fixedEquipmentIds, long classId,
                              Array<CandidateRecord>& candidates);
  // The matching pairs, units outer, candidates inner. An unlined unit matches a candidate
  // of its material of construction (any, when its own is empty); a lined one a lined
  // candidate of its lining material (any, when its own is empty). Exact comparisons.
  void matchCandidates(double desiredBatchSize, const Array<EquipmentUnit*>& units, const Array<long>& candidateIds,
                       const Array<double>& usableCapacities, const Array<double>& liningThicknesses,
                       const Array<std::string>& liningMaterials, const Array<std::string>& materials,
                       Array<CandidateRecord>& candidates) const;
  // Stable, by difference ascending.
  static void sortCandidatesByDifference(Array<CandidateRecord>& candidates);
  // The heuristics; each true when a unit was replaced. A difference of exactly 0 is never
  // taken.
  bool assignClosestVessels(Array<CandidateRecord>& candidates);
  bool assignLargestVesselsFirst(Array<CandidateRecord>& candidates);
  bool assignSmallestVesselsFirst(Array<CandidateRecord>& candidates);
  // The unit of unitRecord becomes the facility unit of candidate; false when it already is
  // that unit or the unit's row cannot be read.
  bool replaceWithCandidate(const CandidateRecord& unitRecord, const CandidateRecord& candidate);
  // Marks used every record of the decided unit and every record offering the unit's
  // present equipment.
  static void markCandidatesUsed(Array<CandidateRecord>& candidates, const CandidateRecord& decided);
  static bool isFixedEquipment(const Array<long>& fixedEquipmentIds, long equipmentId);
  // SEQ: the candidate list in its present order.
  void writeCandidateTable(const Array<CandidateRecord>& candidates) const;
  // DES: the size-limiting units with their present and desired capacities, the
  // time-limiting unit and the remedies.
  void writeSizeLimitingUnits(double desiredBatchSize, const Array<long>& fixedEquipmentIds) const;
  // DES: the fixed units too small for the desired batch; nothing without fixed units.
  void writeFixedEquipmentLimits(double desiredBatchSize, const Array<long>& fixedEquipmentIds) const;

  // --- Finding a filed transfer ---
  // Answered from the streams' index by times: the same answer as the walk, without it.
  Stream* findStreamWithUnitsAndTimes(const IEquipmentUnit* from, const IEquipmentUnit* to, double start,
                                      double end) const override;

  // --- Result rows of the run ---
  // Rows of the run's results database and the step's own tables. Each answers false when
  // its set did not open or a row could not be stored (shown), true otherwise.
  bool writeStreamSummary();
  bool writeUtilitySummary();
  bool writeAirEmissionSummary();
  bool writeEquipmentServiceSummary();
  // batchNumber: 1 on step and plan runs, the design iteration on design runs; runKind
  // "DESIGN" on design runs, empty otherwise.
  bool writeEquipmentSummary(int batchNumber, const std::string& runKind);
  // The unit's row, unless the table already holds one for the unit and batch number.
  bool writeEquipmentSummaryRow(CREquipmentSummarySet& set, EquipmentUnit* unit, int batchNumber,
                                const std::string& runKind);
  bool writeCellPhases();
  // Local times; stepStart null leaves StartDateTime empty. Then the final contents, unless
  // they are published later with the step's output materials (a scale-up's).
  bool writeStepSummary(const std::tm* runStart, const std::tm* stepStart, bool withFinalContents = true);
  bool writeDesignStreamSummary(int designIteration);
  bool writeDesignUtilitySummary(int designIteration);
  bool writeDesignAirEmissionSummary(int designIteration);
  // Replace the step's rows of [StepEquipment] (step database) and
  // [StepFinalEquipmentContents] (project database), each in one transaction: on a failure
  // the old rows stay. A plan or process run, which finds no outputs, leaves the latter.
  // `withRows` false only deletes the step's rows.
  bool writeStepEquipment();
  bool writeFinalEquipmentContents(bool withRows = true);

 private:
  friend class test::StepResultsAccess;

  void clearRowFields();
  void releaseOutputMaterials();
  // Refreshes the unit-procedure elements' times of the batch and, unless a re-simulation
  // pass runs with the just-in-time option on, the batch's start and end.
  void refreshTimesAfterPass(int batch);
  // The largest-first (descending) or smallest-first pass over the candidates.
  bool assignVesselsByRequiredVolume(Array<CandidateRecord>& candidates, bool largestFirst);
  // Deletes the material of that name from the materials database.
  void deleteMaterialNamed(const std::string& name);
  // The four output materials with their suffixes: the material to store (null: none), and
  // whether its source is absent, so that what an earlier run stored goes.
  struct StoredOutput {
    const char* suffix;
    Material* material;
    bool absent;
  };
  std::vector<StoredOutput> storedOutputs() const;
  // saveOutputMaterials' transaction; false after its message.
  bool storeOutputMaterials();
  // The stored outputs and, of those whose source is absent, the ones the materials
  // database holds (to go); false (after the reader's message) when it cannot be read.
  bool collectStoredOutputs(std::vector<const StoredOutput*>& gone, std::vector<StoredOutput>& outputs);
  // Within a write of the materials database: the gone ones deleted, the others written,
  // each with the MaterialID it takes; throws when a row cannot be written.
  void writeStoredOutputs(const std::vector<const StoredOutput*>& gone, const std::vector<StoredOutput>& outputs,
                          std::vector<std::pair<Material*, long>>& written);
  // The written materials take their ids, and the material library reads them again.
  static void takeStoredIds(const std::vector<std::pair<Material*, long>>& written);
  // The rows of what the step leaves in its units (only the step's rows go without
  // `withRows`) in one transaction of the project database, kept or, `tryOnly`, rolled back;
  // false when a write was refused.
  bool replaceFinalEquipmentContents(bool withRows, bool tryOnly);
  // What each use of a unit left it holding that does not grow with the batch (m3 at the
  // use's start and end), from the batch's streams.
  void recordUnscaledVolumes();
  // m3 of what the unit held at its fullest (`largest`, reached by that operation) that does
  // not grow with the batch.
  double getUnscaledVolumeAtFullest(EquipmentUnit* unit, double largest, const IOperation* reachedBy) const;
  std::unordered_map<const ContentsHistoryEntry*, std::pair<double, double>> unscaledAtUse;
  // The output materials written and not yet committed (stageOutputMaterials).
  struct StagedOutputs;
  std::shared_ptr<StagedOutputs> stagedOutputs;

  long StepID = 0;
  bool CleaningFlag = false;
  std::string StepVersionName;
  std::string StepName;
  std::string Description;
  std::unique_ptr<PureComponent> keyInputIntermediate;
  std::unique_ptr<PureComponent> keyOutputIntermediate;
  std::unique_ptr<PureComponent> inputIntermediate2;
  std::unique_ptr<PureComponent> inputIntermediate3;
  std::unique_ptr<PureComponent> outputIntermediate2;
  std::unique_ptr<PureComponent> outputIntermediate3;
  std::string BatchSizeBase = "PureComp";
  bool ExcludeGasPhase = false;
  long OutputUOMSetID = -1;
  bool ExcludeGasPhaseFromKeyOutput = false;
  long ActivityCoefficientModel = 1;
  Array<ActivityCoefficient> activityCoefficients;
  SFCTable sfcTable;
  int equipmentUnitCount = 0;
  Array<EquipmentUnit*> equipmentUnits;
  Facility* facility = nullptr;
  double ReadDataTime = 0;
  Array<Operation*> scalableOperations;
  std::string ReactionText;
  Array<Reaction> reactions_;
  double ProductFactor = 0;
  double II2ProductFactor = 0;
  double II3Productfactor = 0;
  double OI2ProductFactor = 0;
  double OI3Productfactor = 0;
  int simulatedBatchCount = 0;
  double BatchSize = 0;
  double BatchSizeMW = 0;
  Array<double> batchTimes;
  double averageCycleTimeFromBatches = 0;
  double AverageCycleTime = 0;
  double PotentialBatchSize = 0;
  double MinimumBatchSize = 0;
  double ScaleFactor = 1.0;
  double lastBatchStartTime = 0;
  double lastBatchEndTime = 0;
  Array<double> batchEndTimes;
  double firstBatchStartTime = 0;
  double SimulationTime = 0;
  std::vector<std::shared_ptr<Stream>> streams;
  Stream* keyStream = nullptr;
  std::vector<std::shared_ptr<Utility>> utilities;
  std::vector<std::shared_ptr<EquipmentServiceSpec>> equipmentServices;
  std::vector<std::unique_ptr<Stream>> airEmissionStreams;
  EquipmentUnit* cycleTimeLimitingUnit = nullptr;
  Array<int> simulatedBatches;
  Array<EquipmentUnit*> sizeLimitingUnits;
  double ProductYield = 0;
  double keyOutputCoefficient = 0;
  double keyInputCoefficient = 1.0;
  std::vector<std::unique_ptr<UnitProcedure>> unitProcedures;
  std::vector<std::unique_ptr<Operation>> operations;
  std::vector<std::unique_ptr<SfcElement>> unitProcedureElements;
  std::vector<std::unique_ptr<SfcElement>> operationElements;
  std::vector<std::unique_ptr<SfcTransition>> unitProcedureTransitions;
  std::vector<std::unique_ptr<SfcTransition>> operationTransitions;
  // Elements a chart reset took off the lists; operations may still point at them.
  std::vector<std::unique_ptr<SfcElement>> retiredElements;
  // Change detection asks once per operation and run: an index by operation id keeps that
  // from walking the element list each time. Rebuilt when the list changes or an entry no
  // longer carries its id.
  mutable std::unordered_map<long, std::vector<SfcElement*>> elementsByOperation;
  mutable std::size_t indexedElementCount = 0;
  mutable bool elementsIndexed = false;
  const std::vector<SfcElement*>* findOperationElements(long OperationID) const;
  Array<DroppedBatchRecord> droppedBatchRecords;
  Array<long> operationSequence;
  ISimulation* simulation = nullptr;
  long designFacilityId = 0;
  std::string designHeuristic;
  std::shared_ptr<Material> outputMaterial;
  std::shared_ptr<Material> vesselOutputMixture;
  std::shared_ptr<Material> output2Material;
  std::shared_ptr<Material> output3Material;
  long keyVesselId = 0;
  EquipmentUnit* keyVessel = nullptr;
  Array<Operation*> keyOperations;
  Array<long> keyOperationIds;
  long output2VesselId = 0;
  long output3VesselId = 0;
  double keyOutputMoles = 0;
  double output2Moles = 0;
  double output3Moles = 0;
  Array<EquipmentUsageRecord*> equipmentUsageRecords;
  std::int64_t messageCounts[7] = {0, 0, 0, 0, 0, 0, 0};
  std::vector<std::pair<std::string, bool>> referenceFaults;
  bool textsTooLongForResults = false;
  std::vector<std::pair<std::string, StepMessageCounter>> recipeFaults;
  // The key components the Step row leaves at "none", each a counted warning of every run.
  std::vector<std::string> keyComponentsNamedNone;
  std::vector<std::string> classNotes;
  // Shown, written to the sequence file and counted as the counter says.
  void tellMessage(const std::string& text, StepMessageCounter counter = StepMessageCounter::Error);
  // The material properties no material has that the run met outside every operation's model
  // (the results' figures): each an error of the step.
  void tellUntoldCorrelationFaults();
  // Fills keyComponentsNamedNone from the row (a cleaning step makes no product: none).
  void noteKeyComponentsNamedNone(const CStepSet& row);
  int lastContentsId = 1;
  int lastStreamId = 1;
  double totalKeyOutputMass = 0;
  double totalKeyInputMass = 0;
  double batchYieldSum = 0;
  // Set by traceStoichiometry when a walk reaches the key input.
  bool keyInputReached = false;
  std::shared_ptr<CSharedParallelBlockStructure> parallelBlockStructure;
  bool hasParallelBlocks_ = false;
  Array<int> planPositions;
  bool overlapBatches = true;
  bool hasBatchTimeInterval = false;
  Array<PlanBatchTime> planBatchTimes;
  Array<long> scaleInvariantOperationIds;
  double MaxSizeUtilized = 0;
  std::string MaxSizeUtilizedOperationName;
  std::string MaxSizeLimitingEquipmentName;
  std::string PotBatchSizeLimitingEquipmentName;
  std::string MinBatchSizeLimitingEquipmentName;
  short PrevScalingOption = 0;
  double PrevScaledBatchSize = 0;
  // Follow `streams`; code that removes or replaces streams in the list invalidates them.
  mutable StepStreamIndex streamIndex;
  mutable StepBatchStreams batchStreams;
};

}  // namespace bw
