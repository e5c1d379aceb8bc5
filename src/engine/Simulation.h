#pragma once
// The run controller: one object holds what a run of a step, a production plan or a
// process needs between the database and the recipe executor: the steps with their chart
// elements and plants, the run's options, the equipment-state lists, the timing table and
// the plan-run flags. The host's entry keeps one per step id for batch runs and makes
// short-lived ones for queries, plans, processes, design and scale-up.
//
// Steps, elements and plants are built by the recipe layer and owned here through their
// interfaces; members whose code builds or writes classes of higher layers (the recipe
// readers, the run files and result writers) are defined in those layers.

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "database/SimulationRunOptions.h"
#include "engine/EquipmentUseRecord.h"
#include "engine/SequenceEntry.h"
#include "engine/TransitionRecord.h"
#include "engine/UnitProcedureRun.h"
#include "engine/UserSequenceRecord.h"
#include "foundation/Array.h"
#include "foundation/neighbours.h"
#include "properties/Reaction.h"

#include "platform/dao/Value.h"
#include "platform/host/Clock.h"
#include "platform/siblings/VelloricApp.h"
#include "platform/dao/TableCopy.h"

namespace bw {

class CFieldSet;
class CPPDetailSet;
class EngineEntry;
class EquipmentStateRecord;
class Facility;
class ISimStatus;
class Step;
namespace dao {
class Database;
}
class Operation;
class Step;
class Utf16TextStream;
enum class RunFile;
namespace dao {
struct DateTime;
}

class Simulation : public ISimulation {
 public:
  // Run kinds of the options' RunKind.
  static constexpr int kBatchRun = 0;
  static constexpr int kPlanRun = 1;
  static constexpr int kScaleUpRun = 2;
  static constexpr int kDesignRun = 3;

  // Empty lists, counts and times 0, first-run flag 1, the options' start values, run mode
  // "Batch".
  Simulation();
  // Frees the steps, their elements, the plants and every owned list.
  ~Simulation() override;
  Simulation(const Simulation&) = delete;
  Simulation& operator=(const Simulation&) = delete;

  // --- Options ---
  // Each copies its run kind's options row (and, after the first three, parts of the
  // "BATCH" row); a missing row changes nothing, run kind included.
  void readBatchOptions();
  void readPlanOptions();
  void readScaleUpOptions();
  void readDesignOptions();
  const SimulationRunOptions& getOptions() const { return options_; }
  SimulationRunOptions& getOptions() { return options_; }
  // 0 BATCH, 1 PLAN, 2 SCALEUP, 3 DESIGN.
  int getRunType() const override { return options_.RunKind; }
  int getOverFlowOption() const override { return options_.OverFlow; }
  int getUnderFlowOption() const override { return options_.UnderFlow; }
  std::string getAlgorithmOption() const override { return options_.AlgorithmOption; }
  // The emission subsystem's services, set by that subsystem; null until then.
  IEmissionServices* getEmissionServices() const override { return emissionServices_; }
  void setEmissionServices(IEmissionServices* services) { emissionServices_ = services; }
  int getAirEmissionOption() const override { return options_.AirEmission; }
  int getStepFinalContentsOption() const { return options_.StepFinalEquipmentContents; }

  // --- Progress and cancel ---
  // The host's interface, or the engine's silent default when it passes none; stored as
  // the running call's status.
  static ISimStatus* selectStatus(ISimStatus* hostStatus);

  // --- Operation factory ---
  // A new operation of the class of the type number, named "<up>.<op>. <label>", with its
  // model name from the models library, its type and model type id; null for a type number
  // without a class (and, after one message, for a class not built into this engine).
  static std::unique_ptr<Operation> createOperation(long operationID, const std::string& label,
                                                    const std::string& displayLabel, long operationTypeID,
                                                    long modelTypeID, long unitProcedureNumber,
                                                    long operationNumber, IUnitProcedure* unitProcedure);

  // --- Steps, chart elements and plants (owned) ---
  // One element per step, in the same order; the element's object is the step.
  void addStep(std::unique_ptr<IStep> step, std::unique_ptr<ISfcElement> element);
  void addFacility(std::unique_ptr<IFacility> facility);
  int getStepCount() const { return static_cast<int>(steps_.size()); }
  // Null outside 0..count-1.
  IStep* getStep(int i) const;
  ISfcElement* getStepElement(int i) const;
  int getFacilityCount() const { return static_cast<int>(facilities_.size()); }
  IFacility* getFacility(int i) const;
  const std::vector<std::unique_ptr<ISfcElement>>& getStepElements() const { return stepElements_; }
  IStep* getFirstStep() const override;
  IOperation* findOperationInSteps(long operationID) const override;

  // --- Equipment states ---
  Array<EquipmentStateRecord*>* getEquipmentStateDefinitions() override { return &stateDefinitions_; }
  const Array<EquipmentStateRecord*>& getInitializedEquipmentStates() const { return stateCopies_; }
  // Every state the data-exchange library knows, each with its variable signature; false
  // at the first failure.
  bool loadEquipmentStates();
  // One copy of each definition with its initial values; false at the first failure.
  bool initializeEquipmentStateCopies();
  // Both, the copies only when the definitions loaded.
  bool loadAllEquipmentStates();

  // --- Equipment of the plants ---
  // Every row of the run's equipment schedule appended; false when the schedule cannot be
  // opened or is empty.
  bool readEquipmentSchedule(std::vector<EquipmentUseRecord>& entries) const;
  // Deletes every row of the run's [EquipmentSchedule]; true at once without an open
  // results database, false (after the message) when the rows could not be deleted.
  bool clearEquipmentSchedule();
  // Every batch unit's uses that carry an interleaved batch number take it as their batch.
  void restoreInterleavedBatchNumbers();
  // s: each unit the step used in its last run becomes available no earlier than `time`.
  void setEquipmentAvailableFrom(IStep* step, double time);
  // The keep-state flag of every unit of every plant.
  void setEquipmentFlag(std::uint8_t flag);
  // Unmarks every unit of every plant, so that the next equipment initialisation sets it up
  // afresh (a second pass over all batches).
  void clearEquipmentResetMarks();

  // --- Steps' run state ---
  void resetStepResults();
  void reloadStepRow();

  // --- Plan runs ---
  void setPlanId(long planId) { planId_ = planId; }
  long getPlanId() const { return planId_; }
  // The plan's [StartDateTime] into the plan start record; the current local time when the
  // plan table cannot be read; unchanged for a plan without a valid date.
  void readPlanStartDate(long planId);
  bool getInterleaveOption() const override { return interleaveOption_ != 0; }
  void setInterleaveOption(std::uint8_t option) { interleaveOption_ = option; }
  void setResimulationRequested(std::uint8_t requested) { resimulationRequested_ = requested; }
  void setResimulationDone(std::uint8_t done) { resimulationDone_ = done; }
  bool isResimulationRequested() const override { return resimulationRequested_ != 0; }
  bool isResimulationDone() const { return resimulationDone_ != 0; }
  // Requested and not yet done.
  bool isResimulating() const override { return isResimulationRequested() && !isResimulationDone(); }
  void addSharedExclusiveEquipment(long equipmentId) { sharedExclusiveIds_.add(equipmentId); }
  bool isSharedExclusiveEquipment(long equipmentId) const override;
  std::vector<UserSequenceRecord>& getUserSequenceRecords() { return userSequence_; }
  // One count of batches per step (plan and process runs); empty otherwise.
  std::vector<int>& getBatchCounts() { return batchCounts_; }
  // Replaces the shared-exclusive ids by the plan's; "cannot open Shared-Exclusive
  // Equipment Table" when they cannot be read (the run goes on without any).
  void readSharedExclusiveEquipment(long planID);

  // --- Plan and process runs (defined with the host's entry) ---
  // Each answers 0 when the results were written, 1 when the run did not start or had
  // nothing to simulate (also a database that could not be read before simulating), 2 when
  // it was cancelled or its results could not be written. The results database and run
  // files are published only after the results database's commit.
  int simulatePlan(ISimStatus* status, long planID, bool interleave);
  // The process runs as a plan of one batch per step that the project database holds only
  // for the call: made in one transaction, removed in one on every path. `entry` is not
  // used.
  int simulateProcess(ISimStatus* status, long processID, EngineEntry* entry);
  // The plan machinery for the process's temporary plan.
  int simulateProcessAsPlan(long processID, long planID);
  // One batch of the row's step per plan detail row, in row order, each placed in time
  // against the earlier ones; numbers the rows' [BatchNumber]. `facilityFreeTimes` holds
  // one time (s) per plant of the run. False when the detail cannot be opened or has no
  // rows, or when the run was cancelled (then `cancelled` is set); a step answering 1, 3 or
  // 4 does not stop the loop.
  bool simulatePlanBatches(long planID, const std::string& planName, std::vector<double>& facilityFreeTimes,
                           bool* cancelled = nullptr);

  // --- Plan batches: charts from the user-defined sequence, the re-simulation of
  // interleaved equipment and the backward re-planning (defined in recipe/) ---
  // s; under "Literal SFC", how far batch `batch` of the step starts after batch 1 from the
  // occupation of the plant's batch units; 0 for batch 1 and where no unit qualifies.
  double getLiteralSfcBatchStart(Step* step, int batch) const;
  // The records simulated in the batch, in stored order (a first record of another batch
  // placed under its own unit procedure), with every unit procedure made one run.
  void selectBatchRecords(std::vector<UserSequenceRecord>& out, int batch) const;
  // Appends a run wherever the placement unit procedure changes.
  static void findUnitProcedureRuns(std::vector<UnitProcedureRun>& runs, const std::vector<UserSequenceRecord>& records);
  // A unit procedure that comes back after another joins the run before it.
  static void mergeRepeatedUnitProcedureRuns(std::vector<UnitProcedureRun>& runs,
                                             std::vector<UserSequenceRecord>& records);
  // Replaces the step's chart by the batch's records in text-recipe terms: a series of unit
  // procedures, each a series of operations. The lists receive every transition record of
  // each level. False after a message; the step keeps the part of the chart built so far.
  bool buildUserSequenceChart(Step* step, std::vector<TransitionRecord>& unitProcedureLevel,
                              std::vector<TransitionRecord>& operationLevel, int batch);
  // Install transition records; pairs of one label form one transition.
  static void addUnitProcedureTransitions(Step* step, const std::vector<TransitionRecord>& records);
  static void addOperationTransitions(Step* step, long unitProcedureId, const std::vector<TransitionRecord>& records);
  // The batch's chart elements of the step from its user-defined sequence records: its own
  // operations and those of other batches and steps placed into it.
  void readBatchElements(Step* step, int batch);
  // readBatchElements, then the chart from the records.
  void readPlanBatchSequence(Step* step, int batch);
  // True when the user agreed to re-simulate uses interleaved across batches and the
  // re-simulation sequence replaced the user-defined sequence records.
  bool checkInterleavedEquipment();
  // True when some use is interleaved and the user answered Yes; `schedule` then holds the
  // run's equipment schedule.
  bool offerResimulation(std::vector<EquipmentUseRecord>& schedule);
  // A buffer tank in the run, or a step of the plan holding a shared-exclusive unit.
  bool hasInterleavingCandidates() const;
  // The ids of the steps' units of class "Buffer Tank", each once, in order of appearance.
  std::vector<long> getBufferTankIds() const;
  // Per unit, the uses of later batches that fall inside a batch's span; true when any.
  bool findInterleavedUses(const std::vector<EquipmentUseRecord>& schedule,
                           std::vector<EquipmentUseRecord>& out) const;
  // One record per operation use (the earliest-starting unit), and uses that start together
  // in one batch and step in text-recipe order.
  void normalizeEquipmentSchedule(std::vector<EquipmentUseRecord>& schedule) const;
  // The sequence records in which every interleaved use runs inside the batch whose span it
  // falls in; false (every record deleted) when a batch has none left to open its window.
  bool buildResimulationSequence(std::vector<EquipmentUseRecord>& schedule);
  // Before the second pass: each step forgets its run results and its operations' results;
  // each step element starts at 0 and its step empties its charts and element lists.
  void resetStepsForResimulation();
  void resetStepElements();
  // From the detail's last row to its first, each row of a step the run holds makes it the
  // current step and lowers the batch by one; answers the current (step, batch) of every row
  // in the order walked.
  std::vector<std::pair<Step*, int>> replanBackwards(Step* step, int batch, CPPDetailSet& detail, bool fitCalendar);

  // --- Run records ---
  // The drivers set them at a run's start and clear them at its end.
  static std::tm localTimeNow();
  std::optional<std::tm>& getRunStartTime() { return runStartTime_; }
  std::optional<std::tm>& getResultsStartTime() { return resultsStartTime_; }
  std::optional<std::tm>& getPlanStartTime() { return planStartTime_; }
  const std::filesystem::path& getResultsDatabasePath() const { return resultsDatabasePath_; }
  void setResultsDatabasePath(std::filesystem::path path) { resultsDatabasePath_ = std::move(path); }
  bool isFirstRun() const { return firstRun_ != 0; }
  void setFirstRun(bool first) { firstRun_ = first ? 1 : 0; }
  const std::string& getRunMode() const { return runMode_; }
  void setRunMode(std::string mode) { runMode_ = std::move(mode); }
  long getStartOperationId() const { return startOperationId_; }
  void setStartOperationId(long id) { startOperationId_ = id; }
  long getStartUnitProcedureId() const { return startUnitProcedureId_; }
  void setStartUnitProcedureId(long id) { startUnitProcedureId_ = id; }

  // --- Timing table and estimates ---
  // Clock readings, wall-clock milliseconds from the run's start (steady clock): the first
  // at the run's start, then one per phase with its label.
  Array<long>& getTimingTicks() { return timingTicks_; }
  Array<std::string>& getTimingLabels() { return timingLabels_; }
  // Empties only the readings.
  void clearTimingTable() { timingTicks_.removeAll(); }
  // The run's first reading (0, the run's start from now on), without a label; or a phase's
  // end with its label.
  void addTimingTick();
  void addTimingTick(const std::string& label);
  // The reading that ended the phase of this run with that label (the labels of earlier runs
  // stay in the table ahead of this run's); -1 when this run has none.
  int findTimingTick(const std::string& label) const;
  // The label of this run's reading i (1 to count-1): the phase that reading ended; empty
  // when the table holds none for it.
  std::string getTimingLabelOfTick(int i) const;
  double getEstimatedReadTime() const { return estimatedReadTime_; }
  double getEstimatedSimulationTime() const { return estimatedSimulationTime_; }
  // s, added per step read.
  void addEstimatedTimes(double readTime, double simulationTime);
  Array<long>& getScaledOperations() { return scaledOperations_; }

  // --- Scale-up ---
  const std::string& getScaleUpWarning() const { return scaleUpWarning_; }
  void setScaleUpWarning(std::string text) { scaleUpWarning_ = std::move(text); }
  bool isToOriginalScale() const override { return backToOriginalScale_ != 0; }
  void setScalingToOriginalScale(bool on) { backToOriginalScale_ = on ? 1 : 0; }
  bool isUndoingScaling() const { return undoScaling_ != 0; }
  void setUndoingScaling(bool on) { undoScaling_ = on ? 1 : 0; }

  // The scale-up drivers (defined with the host's entry). Each simulates the step at its
  // present scale, writes its [Step] row, takes its target batch size (kmol on the step's
  // batch-size basis; a user size converts with [BatchSizeMW]), sets the units' initial
  // contents for the new scale and scales the step to it: 1 scaled, 0 not (after the
  // message that says why). The step database is written all or nothing: a driver that
  // answers 0 leaves it as it was. A driver that scaled leaves its run files and results
  // database open for updateTextRecipeForScaleUp and writeScaleUpResults; one that did not
  // has closed them.
  int scaleUpToMaxBatchSize(ISimStatus* status, long stepID);
  int scaleUpToMinBatchSize(ISimStatus* status, long stepID);
  int scaleUpToMinBatchSizeInSpecificEquipmentUnit(ISimStatus* status, long stepID, long equipmentID);
  int scaleUpToNTimesCurrentBatchSize(ISimStatus* status, long stepID, double n);
  int scaleUpToOriginalScale(ISimStatus* status, long stepID);
  int scaleUpToSpecificEquipmentUnit(ISimStatus* status, long stepID, long equipmentID);
  // `size` in `unit` (kg with "kg").
  int scaleUpToSpecifiedBatchSize(ISimStatus* status, long stepID, double size, const std::string& unit);
  // The key input's size in `unit`, divided by the step's product factor (when not 0).
  int scaleUpToSpecifiedInputBatchSize(ISimStatus* status, long stepID, double size, const std::string& unit);
  // The common part of the drivers: the factor target / present size, the step scaled in
  // memory and in the step database (one savepoint: a cancel, a false answer or a database
  // failure from the rewrite on rolls it back, with a message), the factor recorded, and
  // the step simulated at the new scale. False after its message.
  bool scaleStep(long stepID, double targetBatchSize);
  // The design's scaling: in memory only, then the step simulated again. False after its
  // message, or when the run was cancelled.
  bool scaleDesignStep(long stepID, double targetBatchSize);
  // The last scaling taken back: the step is run at its present scale, then every value
  // the scaling changed is put back (getScalingToUndo) and the step is simulated there; on
  // success [UndoPrevScalingDone] 1 and [PrevScalingOption] 0. All in one savepoint of the
  // step database. 1 done, 0 not (after the message that says why: a step with no scaling
  // to undo changes nothing).
  int undoPrevScaling(ISimStatus* status, long stepID);

  // The design driver (defined with the host's entry): sizes the step's units for
  // `quantity` in `quantityUnit` over `horizon` in `horizonUnit` in at most the options'
  // number of iterations. 0 done (its results published), 1 refused or stopped (after its
  // message), 2 cancelled or the results not written.
  int designStep(ISimStatus* status, long stepID, double quantity, const std::string& quantityUnit, double horizon,
                 const std::string& horizonUnit, Array<long> fixedEquipmentIds);

  // --- Scaling the step's stored recipe ---
  // The rows of the eight scalable field types multiplied by the factor and rounded
  // (roundScaledValue); each rewritten group's operation joins the scaled operations. False
  // (after the message) when rows could not be read or written, or when the factor would
  // take a value its field admits beyond the field's limits or below what a stored value
  // keeps (nothing is written then); what was written stays for the caller's transaction to
  // roll back. A value invalid before stays invalid scaled: `stillInvalid`, when given,
  // takes a message naming each such value as it is now stored.
  bool scaleUpDatabaseRecords(long stepID, double factor, std::vector<std::string>* stillInvalid = nullptr);
  bool scaleFieldTypeRecords(long stepID, long fieldTypeID, double factor);
  // A charge amount of a multi-drop operation's portion group, which the drops scale.
  bool isMultiDropPortionCharge(long stepID, const CFieldSet& row);
  // The per-drop factor of a multi-drop operation (types 47 and 78) of the run's step for a
  // scale by scaleFactor; false (factor untouched) for any other operation, for one the run
  // does not hold, and when the operation gives none. Where it answers, it replaces the
  // scale factor of the operation's rows and of its kept factor.
  bool getMultiDropScaleFactor(long stepID, long operationID, double* factor, double scaleFactor) const;
  // [ScaleFactor] (null counts as 1) times the factor; back to the original scale every
  // operation's kept factor becomes 1, else each scale-invariant operation's is multiplied.
  // An undo puts [ScaleFactor] and the kept factors back as the last scaling found them.
  // False after "ERROR: Could not find step in database!" or a failed write.
  bool updateStepScaleFactor(long stepID, double factor);
  // [BatchSizeUpdatedByScaleFactor]: [BatchSize] when null, else times the factor.
  bool updateBatchSizeUpdatedByScaleFactor(IStep* step, double factor);

  // What a scaling keeps for its undo, in tables of the step database made on first use: its
  // factor, [ScaleFactor] and the operations' kept factors before it, and every parameter
  // row it rewrote, as it was and as it was stored. keepScalingForUndo starts the record
  // before the rows are rewritten (replacing the last scaling's), keepScaledRowsForUndo
  // ends it after. False after a message when the step database could not be written.
  bool keepScalingForUndo(long stepID, double factor);
  bool keepScaledRowsForUndo(long stepID);
  // The factor of the step's last scaling that an undo can take back; none when the step
  // was never scaled, its last scaling was undone, or its database cannot be read.
  static std::optional<double> getScalingToUndo(long stepID);
  // The undo's rewrite: each row the last scaling rewrote takes back its value before it;
  // one changed since is divided by the factor and rounded (refused, nothing written, when
  // that takes it beyond its field's limits). False after its message.
  bool undoDatabaseRecords(long stepID);

  // --- Run text files and the results-database file (defined in results/) ---
  // A run writes its files and its results database under temporary names beside the
  // final ones (the final name and kTemporarySuffix) and renames them into place only when
  // it succeeded (publishRunOutputs), so a failed, cancelled or killed run leaves the
  // previous run's files as they were.
  static constexpr char kTemporarySuffix[] = ".bwtmp";
  // The prefix of the kind, compared ignoring case ("step" VNSTEP_, "plan" VNPLAN_, "des"
  // VNDES_, "process" VNPROC_, any other none), then the id.
  static std::string getRunFileBaseName(const std::string& kind, long id);
  // Opens one run file into its slot (see foundation/RunFiles.h).
  Utf16TextStream* openRunFile(RunFile file, const std::filesystem::path& path);
  // Each opens its files in the original project's directory, under their temporary names,
  // and answers true: SEQ, LOG, DBG, ADG; TIM, STR, CON, MAT, EQP, CMP, DATA1.TXT,
  // DATA2.TXT, UTL, AIR, RXN; DES, DSU. Without the step's reports (a plan or process
  // run, which writes none) MAT, EQP, CMP and RXN are not made.
  bool openLogFiles(const std::string& kind, long id);
  bool openResultFiles(const std::string& kind, long id, bool stepReports = true);
  bool openDesignFiles(const std::string& kind, long id);
  // Copies the template to the temporary name of <project directory><base name>.MDB,
  // writable, and keeps that path until the run publishes or discards it; false after two
  // messages (the second naming the file and the reason) when the copy fails. The holder
  // and the shared results sets are released first.
  bool createResultsDatabase(const std::string& kind, long id);
  // Removes temporaries that an earlier run left (killed before it could): every file of
  // the project's and the original project's directories whose name carries the suffix.
  static void removeStaleRunOutputs();
  // After the run's files and results database are closed: renames each temporary onto its
  // final name, the results database first, moved next to the original project when
  // `toOriginalProject`; the kept path is then the final one. False after a message naming
  // the file and the reason when one could not be; what is left is removed.
  bool publishRunOutputs(bool toOriginalProject);
  // Whether each final name can take its file, being free or a file; false after a message
  // naming the first that cannot (a directory in its place, say). publishRunOutputs asks it
  // before it renames anything.
  bool canPublishRunOutputs(bool toOriginalProject) const;
  // Removes the run's temporaries; the kept results path becomes the final name again.
  void discardRunOutputs();
  // Closes every open run file and empties every slot.
  void closeRunFiles();
  // Destroys every shared results set, the equipment schedule set and the material
  // library's result sets; the next Instance of each builds a new, closed one.
  static void destroyResultsSets();
  // Releases the holder, then puts the results database next to the original project under
  // its final name (renamed in one directory, else copied beside it and renamed), removes
  // the working copy and keeps the new path; true at once when it already lies there;
  // false after the messages when it cannot be put there (the working copy stays).
  bool moveResultsDatabase();
  // Each writes its report banner into its file.
  void writeAirEmissionDiagnosticHeader();
  void writeStreamResultsHeader();
  void writeUtilityStreamResultsHeader();
  void writeAirEmissionStreamHeader();
  void writeVesselContentsHeader();
  void writeComponentPropertiesHeader();

  // --- Text reports of a run (defined in results/) ---
  // The SEQ banner; with the debug trace on, the size of the simulation after it.
  void writeRunHistoryHeader();
  // Each writes its file's banner, then every step's section, one empty line into DBG
  // after each (MAT, EQP); CON takes every facility's contents.
  void writeMaterialBalanceSummary();
  void writeEquipmentCapacitySummary();
  void writeFacilityContents();
  // The text results of a step run (TIM, STR, CMP, MAT, UTL, AIR, CON, EQP, then RXN) and of
  // a plan or process run (TIM, STR, UTL, AIR, CON); nothing without a step.
  void writeStepTextResults();
  void writePlanTextResults();
  // DES: the base case of a design: the step time summary and the first step's vessels
  // with their sizes; targetQuantity kmol on the step's batch-size basis, timeHorizon s.
  void writeBaseCaseSimulation(double targetQuantity, double timeHorizon, const Array<long>& fixedEquipmentIds);
  // DES, once before the base case: the banner, the step and the target (productionQuantity
  // kmol on the step's batch-size basis, shown as a mass; timeHorizon s; the rate is 0 for
  // a horizon of 0). The file is left aligned, fixed, precision 2 for the writers after it.
  void writeDesignProblem(double productionQuantity, double timeHorizon);
  // The header of design iteration designNumber (from 1) into `out`.
  static void writeStepDesignHeader(Utf16TextStream& out, int designNumber);
  // After each re-simulation of a design: into DES the step time summary and the selected
  // equipment (a replaced unit with its new equipment, a fixed one marked for each time the
  // list names it) and the equipment utilisation; then each of TIM, STR, MAT, UTL, AIR, CON
  // and EQP the iteration's header and its report, and the schedule chart files anew.
  void writeDesignResults(double productionQuantity, double timeHorizon, int designNumber,
                          const Array<long>& fixedEquipmentIds);
  // SEQ, at the very end of a run: the readings of the timing table, then the CPU times of
  // the first step's operations and of their models.
  void writeCalculationTimeSummary();
  // DES: the first step's times, batch sizes and what the target takes.
  void writeStepTimeSummary(double targetQuantity, double timeHorizon);
  // TIM: every step's times, batch sizes, yield and limits, then the definitions.
  void writeProcessTimeSummary();
  // The RES and OPS schedule chart files, dated runStart (local time): one pair for the
  // first facility and step of a step run; one per facility, listing every step, of a plan
  // or process. Nothing without a facility or a step.
  void writeStepScheduleChartFiles(const std::tm& runStart);
  void writePlanScheduleChartFiles(const std::tm& runStart, long planId);
  void writeProcessScheduleChartFiles(const std::tm& runStart, long processId);

  // --- Batch run of a step (defined with the host's entry) ---
  // 0 the run went through (also to a breakpoint), 1 it did not start or had nothing to
  // simulate, 2 cancelled or the results database could not be written.
  int simulateBatch(ISimStatus* status, long stepID);
  // Up to and including the to-operation; 1 when it comes before the from-operation.
  int simulateOperationRange(ISimStatus* status, long stepID, long fromOperationID, long toOperationID);
  // The mode becomes the run-mode text, then the batch road.
  int simulateBatchWithMode(ISimStatus* status, long stepID, const std::string& mode);
  // One operation past where the last run stopped.
  int simulateNextOperation(ISimStatus* status, long stepID);

  // --- Run frame of a step run and the modified-steps check ---
  // Defined with the layers they use (recipe: the step; results: run files and sets; the
  // entry: the host's entry).
  // The run's results database on this run's path, then the shared sets of the project side.
  void openRunSingletons();
  // Every shared set of the run destroyed, the results database closed (what was not
  // committed is rolled back); the next run creates them anew.
  static void releaseRunSingletons();
  // As releaseRunSingletons, and the connections kept for the next run let go of too: no
  // connection of the engine holds a reference file or the project's after it.
  static void releaseRunConnections();
  // The run end on every road: run-start records freed, run files closed, the property
  // system's files deleted, the singletons released, the run's temporaries removed.
  void cleanUpRun();
  // The same on the success path, the temporaries published instead; false when a run file
  // could not be completed or an output could not be published (nothing of it is left).
  bool cleanUpRunAndPublish(bool toOriginalProject);
  // The reactions of the first step's operations, in operation order; the step keeps them and
  // computes its product yield from them.
  Array<Reaction> collectStepReactions() const;
  // The step row's [StartDateTime] into the results start record, when the row has one.
  void readStepStartDate(long stepID);
  // The results of the operations of sequence[start..]: the step's result lists, the
  // plant's unit histories and each operation's results. True at once for an empty
  // sequence or start -1; false (one message) while no results database is open.
  bool resetFrom(const Array<long>& sequence, int start);
  // The step's operations, not "START" (ignoring case), whose parameters must be read
  // again; empty when the simulation holds no step of that id.
  Array<Operation*> getModifiedOperations(long stepID) const;
  // Lists the plan's or process's steps and asks whether to go on when any was modified;
  // both lists are appended to. False when a row names no step of the project (nothing is
  // listed) or the user answered No.
  bool checkStepsUnsimulatedOrModified(EngineEntry* entry, long planOrProcessID, Array<long>& stepIDs,
                                       Array<long>& modifiedStepIDs, bool isPlan);
  // Whether every row of the plan (ProductionPlanDetail) or process (StepToProcess) names a
  // step of the project, as the run will read it; each that does not is named in a
  // message. Read from the tables themselves: the stored queries join the steps, and a row
  // they drop would be a step quietly left out.
  static bool stepRowsAreInProject(dao::Database& project, bool isPlan, long planOrProcessID);

  // --- Reading the recipe, the run's data and the continuous pass (defined in recipe/) ---
  // The step, its plant, unit procedures, operations (each unit procedure that gets one also
  // gets its own START object) and transitions, then every operation's data. 0 read, 1
  // stopped through the status interface, 2 failed (after its message).
  int readStep(long stepID);
  // Unit procedures and operations, the parallel blocks, then (unless a user-defined
  // sequence builds the chart) the stored transitions.
  void readStepRecipe(Step* step);
  // The "Simulation Sequence:" header of a step's batch in the SEQ file.
  static void writeSequenceHeader(const Step& step);
  // Adds only what the step does not hold yet, in text-recipe order.
  void readUnitProceduresAndOperations(Step* step);
  // Each deletes the level's transitions and reads them again; rows sharing a label give
  // one transition.
  void readUnitProcedureTransitions(Step* step);
  void readOperationTransitions(Step* step);
  // The operation of the first step with that id that holds it in that unit procedure.
  Operation* findStepOperation(long operationID, long unitProcedureID, long stepID) const;
  // Every operation of every step that has not read its data reads it, transfer-continuously
  // operations first; START operations are counted, never read. 0, or 1 when stopped.
  int readOperationData(dao::Database* projectDB);
  // One operation's read of readOperationData: its parameters, and, unless it transfers
  // continuously, its default air-emission records and emission-control paths.
  void readOperationParameters(Operation& operation, dao::Database* projectDB);
  // The plan's steps (each once, with its plant and recipe) and their batch counts.
  // False when a line item names a step whose row cannot be read (each named in a message;
  // the run must not go on without it).
  bool readPlanSteps(long planID);
  // Settles the plants' continuous storage and simulates their continuous operations; 2
  // when one was cancelled, else 0.
  int simulateContinuousOperations();

  // --- Step queries, run preparation, recipe lists and the user-defined sequence ---
  // Members that read or write Step itself are defined in the recipe layer.

  // Step-row queries: each opens the step's [Step] row and closes it again; a missing
  // row shows "ERROR: Could not find step in database!" and answers 0. Batch sizes in
  // the row are kmol; kg = kmol x [BatchSizeMW]. A null column gives 0 (1e35 for the
  // cycle time and the scale factor).
  double getCurrentBatchSizeInKg(long stepID);
  double getMaxBatchSizeInKg(long stepID);
  double getMinBatchSizeInKg(long stepID);
  // [ProductFactor] x [BatchSize] x the key input intermediate's molecular weight.
  double getCurrentKeyInputBatchSizeInKg(long stepID);
  double getCycleTime(long stepID);
  double getBatchSize(long stepID);
  double getPotentialBatchSize(long stepID);
  double getMinimumBatchSize(long stepID);
  double getScaleFactor(long stepID);
  // With the "BATCH" option [StepFinalEquipmentContents] on (isOriginalSizeBeforeScaling):
  // [OriginalBatchSize] in kg, which every run at the present scale writes, so the size
  // before the last scaling (an undo is a scaling too); otherwise the scaled batch size in
  // kg divided by the scale factor, the original scale (0 after a message when the factor
  // is missing or 0).
  double getOriginalBatchSizeInKg(long stepID);
  static bool isOriginalSizeBeforeScaling();
  // [BatchSizeUpdatedByScaleFactor], and that times [BatchSizeMW].
  double getScaledBatchSize(long stepId);
  double getScaledBatchMoles(long stepId);
  // The step's [StepEquipment] ids in row order, inventory locations left out; empty after
  // the message when the step row is missing.
  Array<long> getEquipmentIds(long stepID);
  // Appends the steps of a plan (each once) or of a process (without its START row); false
  // when the project holds no such plan or process, or its rows cannot be read.
  bool getStepIdList(bool isPlan, long planOrProcessID, Array<long>& stepIDs);
  // The id of the first step element's step; 0 without one.
  long getStepId() const;
  Array<long> getSharedExclusiveEquipment() const { return sharedExclusiveIds_; }
  // The first step in the list with that id; null when none.
  Step* findStep(long stepID) const;
  // The PlantID of the first plant; 0 without one.
  long getPlantId() const;
  // Material ids of the first step's output materials; 0 when unset or without a step.
  long getKeyOutputMaterialId() const;
  long getSecondOutputMaterialId() const;
  long getThirdOutputMaterialId() const;
  // The recipe sequence number of the unit procedure, else the operation, at which the
  // last run stopped at a breakpoint; 0 when none.
  long getStoppedRecipeSequenceNumber() const;
  // After a batch run with [SimulationSummaryMessage] on: one message with the output
  // batch size in kg, where the product is, the yield and the message counts.
  void showRunSummary(Step* step, int passResult);
  // Whether a summary with the message counts was shown since the last call; clears it.
  bool takeRunSummaryShown() { return std::exchange(runSummaryShown_, false); }
  // s; how far the step's first use of its batch units in the batch lies after the moment
  // they become free (not before `earliest`); 0 when no unit qualifies.
  double getBatchStartShift(IStep* step, double earliest, int batch) const;

  // Run preparation.
  // The units' initial states: a batch unit may start with what an earlier step of the
  // process left in it; every other unit is reset for the run. A unit marked as reset keeps
  // what it holds: a later run of a kept simulation goes on from the uses of the run before,
  // which the reset of its changed operations cuts back. Units read since are set up again.
  void initializeEquipmentForRun();
  // kmol and MaterialID that an earlier step (StepOrder below `stepOrder`) of the process
  // left in the unit; 0 and 0 when none.
  void getPreviousStepFinalContents(long processId, long stepOrder, long equipmentId, double& amount,
                                    long& materialId);
  // The same from the stored final contents of steps with a lower id; only in a scale-up
  // with the option on, else both stay as they are.
  void getStoredStepFinalContents(long processId, long stepOrder, long equipmentId, double& amount,
                                  long& materialId);
  // Both availability times of every unit of every plant to 0.
  void resetFacilityUnitTimes();
  // Every step rebuilds its batch numbers in the plan.
  void assignPlanBatchNumbers(long planId);
  // The first plant's first unit with that id reads itself again.
  void rereadModifiedEquipment(long equipmentId);
  // "<name> (<version>)" of the first step; "" without one.
  std::string getStepTitle() const;

  // Scale-up texts. The first step's scale-invariant operations: their display names
  // listed in the time summary, and the warning text (mode 1: key operations, mode 2: the
  // max size utilized operation) that replaces the scale-up warning.
  void writeNonScaledOperations();
  void composeScaleInvariantWarning(int mode);

  // Runs one statement; false after one message with the database's error text.
  static bool executeSql(dao::Database* database, const std::string& sql);

  // The property-system application, held only while the run data are read.
  void setPropertySystemApp(std::unique_ptr<CVelloricApp> app) { propertySystemApp_ = std::move(app); }
  CVelloricApp* getPropertySystemApp() const { return propertySystemApp_.get(); }
  // 1 when the held application reports the property system installed; 0 otherwise.
  int isPropertySystemInstalled() const;

  // The user-defined sequence of a plan: <project database directory><plan name>
  // _User_Sim_Def_<plan id>.TXT; "" for a plan name that is not a plain file name.
  static std::string getUserSequenceFileName(const std::string& planName, long planId);
  // Replaces the records by the file's, one per line of seven integers; false after the
  // message when the file cannot be opened (the records stay).
  bool readUserSequenceFile(long planId, const std::string& planName);
  // Appends records from `first` on while their placement unit procedure is the given one.
  static void copyUnitProcedureRun(std::vector<UserSequenceRecord>& out, const std::vector<UserSequenceRecord>& records,
                                   long unitProcedureId, int first);
  // The last record of the batch: its step and operation; false and both 0 when none.
  bool findLastSequenceRecordOfBatch(int batch, long* stepID, long* operationID) const;

  // The chart's transition records of a list of unit procedures or of one unit procedure's
  // operations (elementType "Unit Procedure" or "Operation"); each record goes to both
  // lists. A clean operation list writes the operations' sequence numbers back. False
  // after a message when the list breaks the chart rules.
  static bool convertRecipeListToTransitions(const std::string& elementType, std::vector<SequenceEntry> list,
                                             long stepId, long ownerId, long startId,
                                             std::vector<TransitionRecord>& keep,
                                             std::vector<TransitionRecord>& install);
  // --- Edit notices (defined in recipe/) ---
  // The host edited an operation of the first step: with a nonzero flag it reads its
  // parameters again; it runs again, and the step's results, its units' histories and its
  // own results are cut back to before its first use. Nothing without steps or when the
  // step has no such operation.
  void operationModified(long operationID, int flag);
  // --- Run results: project-table copies, text recipe, results rows, step row (defined in
  // results/) ---
  // Each copy creates its table in the results database from the project (calendars, cost
  // factors, labour and stream categories, processes, plans), equipment (facilities) or
  // step database (design specifications); a chained group stops at its first failure
  // (shown). False after that failure, or at once without an open results database.
  bool copyCalendarTables();
  bool copyCostFactorTables();
  bool copyFacilityTables();
  bool copyLaborCategories();
  bool copyStreamCategories();
  bool copyDesignSpecifications(long stepID);
  bool copyProcessSummary();
  // The plan's rows only; a plan without rows gives an empty table.
  bool copyProductionPlan(long planID);
  bool copyPlanSummary(long planID);
  bool copyPlanRequirements(long planID);
  bool copyPlanDetail(long planID);
  // Appends one [TextRecipe] row per operation of the step's database.
  bool writeTextRecipe(long stepID);
  // Replaces [TextRecipe] by the first step's rows in the results database at the run's
  // kept path, commits, and lets the results database go.
  bool writeTextRecipeForScaleUp();
  // Runs one statement on the database with its :Name parameters bound; a failure is shown
  // and gives false.
  static bool executeSql(dao::Database* database, const std::string& sql, const dao::NamedValues& parameters);
  // The results-database writers of a step, plan or process run and of a design run. Each
  // writes nothing and answers true with the ResultsDatabase option off; false without a
  // results database, when it is not open, when the status answers a cancel, or when rows
  // could not be written. What they write is kept only by the run's commit.
  bool writeStepResultsToDatabase();
  bool writePlanResultsToDatabase(long planID, long processID);
  // targetQuantity kmol on the step's batch-size basis; timeHorizon s (not read).
  bool writeDesignBaseCaseResults(double targetQuantity, double timeHorizon, Array<long> fixedEquipmentIds);
  bool writeDesignIterationResults(double targetQuantity, double timeHorizon, long designIteration,
                                   Array<long> fixedEquipmentIds);
  // The end of a scale-up run, reporting through `status`: the text files and the results
  // database, committed under their temporary names (publishRunOutputs puts them in place;
  // the step row and its equipment rows are the caller's). False when something was not
  // written (the results database is then released).
  bool writeScaleUpResults(ISimStatus* status);
  // The step's results into its [Step] row; "ERROR: Could not find step in database!" and
  // false without one. The scaled form leaves the original batch size, the times and the
  // scale bookkeeping alone. Neither touches [ScaleFactor].
  bool updateStepRow(Step* step);
  bool updateScaledStepRow(Step* step);
  // Run-level tables: [PureComponents] (every material not a mixture, cell or utility),
  // [OperationSchedule] (the first step's text recipe with times in s), and a design
  // iteration's [DesignExecutiveSummary] and [DesignEquipmentHistory] rows.
  bool writePureComponents();
  bool writeOperationSchedule();
  bool writeDesignExecutiveSummary(double targetQuantity, long designIteration);
  bool writeDesignEquipmentHistory(long designIteration, const Array<long>& fixedEquipmentIds);

 private:
  // The date's fields into the record (created when empty).
  static void storeDate(const dao::DateTime& date, std::optional<std::tm>& record);
  void clearStateDefinitions();
  void clearStateCopies();
  // Copies the first four options and the run kind from `optionType`'s row, then the
  // shared ones from the "BATCH" row.
  void readRunKindOptions(const char* optionType, int runKind, bool withSummaryMessage);

  // Destroyed in reverse order: elements, then steps, then the plants that own the units
  // the steps borrow.
  std::vector<std::unique_ptr<IFacility>> facilities_;
  std::vector<std::unique_ptr<IStep>> steps_;
  std::vector<std::unique_ptr<ISfcElement>> stepElements_;
  std::vector<int> batchCounts_;
  Array<long> timingTicks_;
  Array<std::string> timingLabels_;
  long long clockStartMs_ = runClockMilliseconds();
  double estimatedReadTime_ = 0;
  double estimatedSimulationTime_ = 0;
  Array<long> scaledOperations_;
  std::optional<std::tm> runStartTime_;
  std::optional<std::tm> resultsStartTime_;
  std::optional<std::tm> planStartTime_;
  std::uint8_t firstRun_ = 1;
  std::filesystem::path resultsDatabasePath_;
  // The temporary outputs of the running run, not yet published or discarded.
  std::vector<std::filesystem::path> stagedOutputs_;
  // Closes what a run holds open; the run-end steps before publishing or discarding.
  bool closeRun();
  // Opens the run file under its temporary name.
  void openStaged(RunFile file, const std::filesystem::path& finalPath);
  // The final names of the run's temporaries, the results database's first.
  std::vector<std::filesystem::path> runOutputTargets(bool toOriginalProject) const;
  static std::filesystem::path resultsTarget(const std::filesystem::path& results, bool toOriginalProject);
  // The RES and OPS files <baseName>.RES and .OPS of one facility, listing the steps.
  void writeChartFiles(const std::string& baseName, Facility& facility, const std::vector<Step*>& steps,
                       const std::tm& runStart);
  // One pair per facility, named <kind's base name>_<PlantID>, listing every step.
  void writePlanChartFiles(const std::string& kind, long id, const std::tm& runStart);
  long startOperationId_ = 0;
  long startUnitProcedureId_ = 0;
  // Owned; the arrays are the views the units take.
  std::vector<std::unique_ptr<EquipmentStateRecord>> ownedDefinitions_;
  std::vector<std::unique_ptr<EquipmentStateRecord>> ownedCopies_;
  Array<EquipmentStateRecord*> stateDefinitions_;
  Array<EquipmentStateRecord*> stateCopies_;
  SimulationRunOptions options_;
  std::string runMode_ = "Batch";
  std::uint8_t interleaveOption_ = 0;
  IEmissionServices* emissionServices_ = nullptr;
  std::vector<UserSequenceRecord> userSequence_;
  long planId_ = 0;
  std::uint8_t resimulationRequested_ = 0;
  std::uint8_t resimulationDone_ = 0;
  Array<long> sharedExclusiveIds_;
  std::string scaleUpWarning_;
  bool runSummaryShown_ = false;
  std::uint8_t backToOriginalScale_ = 0;
  std::uint8_t undoScaling_ = 0;
  std::unique_ptr<CVelloricApp> propertySystemApp_;
};

}  // namespace bw
