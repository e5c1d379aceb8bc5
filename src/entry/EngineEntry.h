#pragma once
// The one object the host calls: it keeps one Simulation per step id across calls, so a
// second run of a step reuses what the first one read; fills the process-wide list of
// available utilities when it is empty and clears the pure-component cache before every
// run; and after a batch run tells the other kept steps what the run may have changed.
//
// No exception leaves a member: a database or other failure becomes a message and the
// member's failure answer.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/Array.h"
#include "foundation/RunMessages.h"

namespace bw {

class CSimDialog;
class CTarnwellApp;
class CZendrixApp;
class ISimStatus;
class Simulation;

class EngineEntry {
 public:
  // The process-wide entry, created on the first call.
  static EngineEntry* GetEngineEntry();

  EngineEntry();
  // Ends a scale-up left open, then deletes every kept Simulation and the scale-up one.
  ~EngineEntry();
  EngineEntry(const EngineEntry&) = delete;
  EngineEntry& operator=(const EngineEntry&) = delete;

  // --- Project, outside simulators, utilities ---
  // Hand the paths to the connection manager (stand-alone: not called from the host).
  void Initialize(const std::string& originalProjectPath, const std::string& projectPath,
                  const std::string& databaseDirPath);
  void Initialize(const std::string& projectPath, const std::string& databaseDirPath);
  void PassZendrix(CZendrixApp& app);
  void PassMorvane(CTarnwellApp& app);
  // Only while the list is empty: one utility per row of the services table.
  void PopulateListOfAvailableUtilities();
  void cleanUpUtilityArray();
  void DeleteMaterialObjects() {}

  // --- Batch runs of a step on its kept Simulation (0 went through, also to a breakpoint;
  // 1 did not start or had nothing to simulate; 2 cancelled or results not written) ---
  int simulateBatch(ISimStatus* status, long stepID);
  // The same call: the kept Simulation knows where its last run stopped.
  int continueBatch(ISimStatus* status, long stepID);
  // Up to and including the to-operation.
  int simulateBatch(ISimStatus* status, long stepID, long fromOperationID, long toOperationID);
  // The mode decides whether the batch-size summary is shown ("Batch", ignoring case).
  int simulateBatch(ISimStatus* status, long stepID, const std::string& mode);
  // One operation past where the last run stopped.
  int simulateNextOperation(ISimStatus* status, long stepID);

  // --- Scale-up: each call ends a scale-up left open, then runs its driver on a new
  // Simulation that becomes the scale-up one. 1 scaled, 0 not (the step database as it
  // was). A scale-up that scaled keeps its run files and results database open for the two
  // writers below; any later run ends it first. Sizes are kmol on the step's batch-size
  // basis; a size with a unit converts with [BatchSizeMW] ---
  int scaleUpToMaxBatchSize(ISimStatus* status, long stepID);
  int scaleUpToMinBatchSize(ISimStatus* status, long stepID);
  int scaleUpToMinBatchSizeInSpecificEquipmentUnit(ISimStatus* status, long stepID, long equipmentID);
  int scaleUpToNTimesCurrentBatchSize(ISimStatus* status, long stepID, double factor);
  int scaleUpToOriginalScale(ISimStatus* status, long stepID);
  int scaleUpToSpecificEquipmentUnit(ISimStatus* status, long stepID, long equipmentID);
  int scaleUpToSpecifiedBatchSize(ISimStatus* status, long stepID, double size, const std::string& unit);
  int scaleUpToSpecifiedInputBatchSize(ISimStatus* status, long stepID, double size, const std::string& unit);
  // Back to [PrevScaledBatchSize] with the operations the last scaling left unscaled. A
  // step never scaled (no [PrevScaledBatchSize]) has nothing to undo: 0 after a message
  // saying so, with nothing run or changed.
  int undoPrevScaling(ISimStatus* status, long stepID);
  // On the step's kept Simulation (it becomes the current one): the scalable parameter rows
  // times the factor, in one transaction of the step database. False when nothing was
  // scaled. A value that was invalid before and still is gets a message naming it as now
  // stored, and counts as an error of the call.
  bool scaleUpDatabaseRecords(long stepID, double factor);
  // A scale-up's results are written, then put in place after the step database holds the
  // scaling, then the step row takes its new results: killed at any point, the step keeps
  // its old results, has its new ones, or reads as not simulated (no batch size) while
  // they are put in place.
  // After a scale-up that scaled (its step row cleared of its figures, with the scaling):
  // its run files and results database, under their temporary names. False, and nothing
  // done, without an open scale-up; false when the results were not written (the scale-up
  // is then ended, its files removed).
  bool writeScaleUpResults(ISimStatus* status, long stepID);
  // The scale-up's [TextRecipe] rows replaced by the step's, in its results database (still
  // to be published, or the open one). False, and nothing done, without a scale-up that
  // scaled (or after a later run).
  bool updateTextRecipeForScaleUp(ISimStatus* status, long stepID);
  // Once the caller committed the step database: the results put in place, then the step row
  // and its equipment rows written and committed; the scale-up then ends and releases every
  // run object. False without written results, or when they could not all be put in place
  // (what was not is removed, and the step keeps no batch size).
  bool publishScaleUpResults(ISimStatus* status, long stepID);

  // --- Design: on a Simulation that lives for the call; 0 done, 1 refused or stopped (after
  // its message), 2 cancelled or the results not written ---
  int designStep(ISimStatus* status, long stepID, double quantity, const std::string& quantityUnit, double horizon,
                 const std::string& horizonUnit, Array<long> fixedEquipmentIDs);

  // --- What the last run counted ---
  // The messages the steps of the last simulate, plan, process, scale-up (with the results
  // it wrote) or design call counted, or the invalid values a scaleUpDatabaseRecords call
  // scaled (as errors); zeros before the first. A host says them in the call's outcome: the
  // Simulation of a plan, process or design call is gone by then.
  using MessageCounts = RunMessageCounts;
  MessageCounts getLastRunMessageCounts() const { return lastRunCounts_; }
  // The batches the steps of the last simulate, plan, process or design call simulated (a
  // plan's batches of one step each count); 0 before the first.
  int getLastRunBatchCount() const { return lastRunBatches_; }
  // Whether the last call's run showed its summary with the message counts itself (a batch
  // run with the summary option on).
  bool lastRunShowedSummary() const { return lastRunSummaryShown_; }

  // --- Kept simulations ---
  // The kept Simulation made for the step id (the last one wins), else a new kept one.
  Simulation* getSimulationObject(long stepID);
  // 1 when a kept Simulation holds the step, else 0.
  int isSimulated(long stepID) const;
  // Mode, ignoring case: "ReadAndSimulate" drops the step's Simulation (the next call reads
  // the step again), "SimulateOnly" keeps it with its step's results reset, any other mode
  // drops it. Nothing for a step without a kept Simulation.
  void resetSimulation(long stepID, const std::string& mode);
  // The options come from the project database.
  void setRunOptions(int, int, int, int) {}
  void setDesignOptions(int, int, int, int) {}
  // The scaled operations of the current or the scale-up Simulation when exactly one of
  // them exists; otherwise empty.
  Array<long> getScaledOperations() const;

  // --- Step queries, answered from the step's row by a Simulation of their own ---
  // kg; 0 (after one message) for a step not in the database.
  double getCurrentBatchSizeInKg(long stepID) const;
  double getCurrentKeyInputBatchSizeInKg(long stepID) const;
  double getMinBatchSizeInKg(long stepID) const;
  double getMaxBatchSizeInKg(long stepID) const;
  double getOriginalBatchSizeInKg(long stepID) const;
  // s; 1e35 when not known.
  double getCycleTime(long stepID) const;
  Array<long> getEquipmentIDS(long stepID) const;
  // Appends the step ids of the plan (isPlan) or process.
  bool getStepIdList(bool isPlan, long planOrProcessID, Array<long>& ids);
  // Whether every row of the plan or process names a step of the project; each that does
  // not is named in a message.
  bool stepRowsAreInProject(bool isPlan, long planOrProcessID);
  // Where the kept Simulation's last run stopped (a text-recipe sequence number); 0 when
  // it did not stop or no Simulation is kept for the step.
  long getSimulationStoppedRecipeSequenceNumber(long stepID) const;

  // --- Plans and processes ---
  // Each runs on a Simulation of its own that lives for the call and answers as the batch
  // runs do. `interleave` simulates the plan in its user-defined sequence; `entry` is not
  // used.
  int simulatePlan(ISimStatus* status, long planID, bool interleave);
  int simulateProcess(ISimStatus* status, long processID, EngineEntry* entry);
  // The plan's or process's step ids and the modified ones, appended; false when the user
  // chose not to go on.
  bool checkStepsUnsimulatedOrModified(EngineEntry* entry, long planOrProcessID, Array<long>& stepIDs,
                                       Array<long>& modifiedStepIDs, bool isPlan);

  // --- Edits the host reports ---
  void materialModified(long) {}
  // The step's kept Simulation forgets the operation's results; a nonzero dataChanged makes
  // the next run read its parameters again.
  void operationModified(long stepID, long operationID, int dataChanged);
  // The step of the kept Simulation rereads its [Step] row.
  void stepModified(long stepID);
  // In every kept Simulation whose first plant has the id, the unit rereads its row.
  void equipmentModified(long equipmentID, long facilityID);
  // The whole services table is read again.
  void utilityAdded(long utilityID);
  void utilityModified(long utilityID);
  // The first utility of that material id leaves the list.
  void utilityDeleted(long utilityID);

 private:
  friend class EngineEntryTestAccess;

  struct KeptSimulation {
    long stepID;  // the step the Simulation was made for
    std::unique_ptr<Simulation> simulation;
  };

  void cleanUpPureComponentArray();
  // Shows the engine's progress display; null when the user confirmed a cancel at once.
  CSimDialog* CreateSimulationDialog(const std::string& caption, const std::string& titleLine,
                                     const std::string& statusText);
  KeptSimulation* findKept(long stepID);
  const KeptSimulation* findKept(long stepID) const;

  // Run preparation, then the road on the step's kept Simulation, then the other kept
  // steps are told what the run changed.
  template <class Road>
  int runBatchCall(long stepID, Road road);
  // Run preparation, then the road on a Simulation that lives for the call.
  template <class Road>
  int runOwnSimulation(Road road);
  void updateStepsInProject(Simulation* run);
  // The run's steps' counts become the last run's.
  void countMessages(Simulation& run);
  // Run preparation, then the driver on a new scale-up Simulation.
  template <class Driver>
  int runScaleUp(Driver driver);
  // A scale-up left open or not published is closed, its files and results database
  // removed; a published one takes no more writes.
  void endScaleUp();

  std::unique_ptr<CSimDialog> progressDialog_;
  std::vector<KeptSimulation> simulations_;
  Simulation* currentSimulation_ = nullptr;
  std::unique_ptr<Simulation> scaleUpSimulation_;
  // Where the scale-up simulation stands: nothing for the host's writes, scaled with its
  // run open, its results written under their temporary names, or published.
  enum class ScaleUpState { None, Open, Written, Published };
  // A call on the scale-up's results, made where the scale-up stands at `from`: `work`
  // (given the simulation and a test that no database failure was met since the call
  // began) answers whether it did its part; then the scale-up stands at `to`, else it ends,
  // its files removed. Answers what `work` did.
  template <class Work>
  bool scaleUpResultsCall(ISimStatus* status, ScaleUpState from, ScaleUpState to, Work work);
  ScaleUpState scaleUpState_ = ScaleUpState::None;
  MessageCounts lastRunCounts_;
  int lastRunBatches_ = 0;
  bool lastRunSummaryShown_ = false;
};

}  // namespace bw

// A batch run of the step without a host, on UTF-8 paths: 1 when the run went through
// (the connection manager is then released), else 0.
extern "C" int runBatchForStep(long stepID, const char* projectPath, const char* databaseDirPath);
// A scale-up of the step to its maximum batch size without a host: 1 when it scaled (the
// connection manager is then released), else 0.
extern "C" int runMaxBatchSizeForStep(long stepID, const char* projectPath, const char* databaseDirPath);
