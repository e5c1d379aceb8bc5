#pragma once
// The base of every unit operation of a recipe: its identity in the project database, the
// equipment units it uses, the results of its last model run, its start and end time (s
// from the run start), the per-run bookkeeping the scheduling and results code reads back,
// and its emission-control data. The step owns the operations; an operation borrows its
// units, streams, utilities and chart element and owns only its emission-control paths and
// its map of control-device outlet temperatures.
//
// Parameters are read in two parts: readCommonData (what every operation has), then the
// operation's own readData. Values in SI units with kmol; 1e35 is "not given" and
// -999999999 a missing id.

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <tuple>
#include <string>
#include <utility>
#include <vector>

#include "database/FieldDataLimits.h"
#include "database/ReferenceMap.h"
#include "foundation/Array.h"
#include "foundation/EquipmentUnitList.h"
#include "foundation/SortedSet.h"
#include "foundation/neighbours.h"
#include "operations/framework/ChargeSpec.h"
#include "operations/framework/Hash.h"
#include "operations/framework/OperationRecords.h"
#include "properties/Reaction.h"

namespace bw {

class BatchEquipmentUnit;
class CActualEquipmentUnitSet;
class Contents;
class Model;
class CFieldDataSet;
struct RefusedFieldValue;
struct FieldRead;
class CGroupDataSet;
class EquipmentServiceSpec;
class EquipmentUnit;
class EquipmentUsageRecord;
class Stream;
class Utility;
namespace dao {
class Database;
}

// The unit kind of a lookup that takes a batch or a continuous unit, as its class decides.
inline constexpr char kAnyUnitKind[] = "Any";
// The largest time, amount or flow a result holds: beyond it a result is in error.
inline constexpr double kLargestResultValue = 999999999.9999999;

class Operation : public IOperation {
 public:
  // The operations of the batch that filled `unit` before this one (and this one, with
  // `withItself`, when it read such values), each with the values it read that lie near the end of their ranges ("1.1.
  // Charge broth (field 100004 of group 31012 holds 1e+09 kg, 0 decades from the end of its
  // range)"): what a model failure or a result that stems from what the unit holds names.
  // Empty when no operation filled it.
  std::string whatFilled(const IEquipmentUnit* unit, int batch, bool withItself = false) const;
  // The values of the last read that lie near the end of their ranges at which an operation
  // takes longest, named with their fields; empty when none does.
  std::string valuesNearTheirEnds() const;
  // What put the operation's start where it is: the earlier operation of its batch that lasted
  // longest among those whose values lie near the ends of their ranges, named with them;
  // empty when none did.
  std::string whatSetItsStart(int batch) const;
  // The constructor of every run: the breakpoint comes from the step's text recipe.
  Operation(long operationID, const std::string& label, IUnitProcedure* owner);
  // No id, label or owner, and no breakpoint.
  Operation();
  // Identity, units, results lists, flags, constraints and the owned paths and outlet map
  // (deep copies); the per-run lists (requested ids, messages, labour ...) start empty.
  Operation(const Operation& other);
  Operation& operator=(const Operation&) = delete;
  // Deletes the paths and the outlet map; units, streams, utilities and the chart element
  // stay with their owners.
  ~Operation() override;

  // --- Slots of every operation ---
  virtual void setStartTime(double time) = 0;
  // 0 done (also after invalid data), 2 cancelled, 3 stopped at the breakpoint.
  virtual int simulate(int batch) = 0;
  virtual void readData(dao::Database* database) = 0;
  virtual double getSimulationTime() = 0;
  virtual double getStartTime() const = 0;
  virtual double getEndTime() const = 0;
  // "BATCH" or "SEMI-CONTINUOUS".
  std::string getOperationMode() const override = 0;
  // Multiplies the operation's set amounts by the ratio of new to old batch size.
  virtual void scale(double factor) = 0;
  // An operation-specific value (a temperature, a pressure); 1e35 when it has none.
  virtual double getSpecificValue1() const { return op::kNotGiven; }
  virtual double getSpecificValue2() const { return op::kNotGiven; }

  // --- Reactions the operation applies (none in the base) ---
  virtual Array<Reaction> getReactions() const { return {}; }

  // --- Identity ---
  long getId() const override { return operationID_; }
  Array<long> getIdList() const;
  long getOperationTypeId() const override { return operationTypeID_; }
  long getModelTypeId() const { return modelTypeID_; }
  std::string getName() const override { return name_; }
  std::string getOperationName() const { return getName(); }
  std::string getLabel() const { return label_; }
  std::string getModelName() const { return modelName_; }
  IUnitProcedure* getUnitProcedure() const override { return unitProcedure_; }
  // Unit procedure -> step -> facility; null where the chain breaks.
  IFacility* getFacility() const;
  IStep* getStep() const;
  ISimulation* getSimulation() const;

  void setOperationID(long id) { operationID_ = id; }
  // Also sets the minimum-batch-size check from [MinimumBatchSizeOptions] of the type.
  void setOperationTypeId(long typeID);
  void setModelTypeId(long id) { modelTypeID_ = id; }
  void setModelName(const std::string& name) { modelName_ = name; }
  // "<unit procedure no.>.<operation no.>. <label>"
  void setDisplayName(const std::string& label, int unitProcedureNumber, int operationNumber);
  // That name from an [Operation] row's numbers and label, for an operation no run has built.
  static std::string displayName(const std::string& label, long unitProcedureNumber, long operationNumber);
  // The display name as the text recipe describes the operation.
  void setName(const std::string& name) { name_ = name; }

  // --- Flags and hand-over from the chart element ---
  bool isDataValid() const { return dataValid_; }
  void setDataValid(bool valid) { dataValid_ = valid; }
  bool isBreakpoint() const { return breakpoint_; }
  void setBreakpoint(bool on) { breakpoint_ = on; }
  bool isStopped() const { return stopped_; }
  bool getCheckMinimumBatchSize() const override { return checkMinimumBatchSize_; }
  bool hasVents() const { return hasVents_; }
  void setVented(bool vented) { hasVents_ = vented; }
  bool calculatesVentEmissions() const { return !ventEmissionsSkipped_; }
  bool getStartDuringNonWorkingTime() const { return startDuringNonWorkingTime_; }
  bool getEndDuringNonWorkingTime() const { return endDuringNonWorkingTime_; }
  void setStartDuringNonWorkingTime(bool on) { startDuringNonWorkingTime_ = on; }
  void setEndDuringNonWorkingTime(bool on) { endDuringNonWorkingTime_ = on; }
  bool getElementFlag() const override { return elementFlag_; }
  void setInterleaved(bool on) { elementFlag_ = on; }
  ISfcElement* getSfcElement() const override { return sfcElement_; }
  void setSfcElement(ISfcElement* element) { sfcElement_ = element; }
  void setSecondPass(bool on) { secondPass_ = on; }
  bool isSecondPass() const { return secondPass_; }
  long getElementBatchNumber() const override { return elementBatchNumber_; }
  void setElementBatchNumber(long number) { elementBatchNumber_ = number; }
  bool isParallelToActive() const { return parallelToActive_; }
  void setParallelToActive(bool on) { parallelToActive_ = on; }
  double getParallelBlockStartTime() const { return parallelBlockStartTime_; }
  double getFilterDryVolume() const override { return filterDryVolume_; }
  void setFilterDryVolume(double volume) { filterDryVolume_ = volume; }
  bool isDataRead() const { return dataRead_; }
  void setDataRead(bool read) { dataRead_ = read; }
  bool isResultsWritingSkipped() const { return skipResultsWriting_; }
  void setResetFlag(bool on) { skipResultsWriting_ = on; }
  double getPower() const { return power_; }
  // Element batch number and both times back to 0 before a new run of the step.
  void resetForStep();

  // --- Results of the last run ---
  const Array<Stream*>& getStreams() const { return streams_; }
  void addStream(Stream* stream) { streams_.add(stream); }
  void addEmissionStream(Stream* stream) { emissionStreams_.add(stream); }
  Array<AirEmissionRecord> getAirEmissions() const { return airEmissionRecords_; }
  void addAirEmission(const AirEmissionRecord& record) { airEmissionRecords_.add(record); }
  // The event values of air-emission record i as the results writer reports them; 1e35 (or
  // an empty text) outside 0..count-1.
  std::string getAirEmissionModelName(int i) const;
  double getAirEmissionInitialTemperature(int i) const { return airEmissionValue(i, &AirEmissionRecord::initialTemperature); }
  double getAirEmissionFinalTemperature(int i) const { return airEmissionValue(i, &AirEmissionRecord::finalTemperature); }
  double getAirEmissionInitialPressure(int i) const { return airEmissionValue(i, &AirEmissionRecord::initialPressure); }
  double getAirEmissionFinalPressure(int i) const { return airEmissionValue(i, &AirEmissionRecord::finalPressure); }
  double getAirEmissionSweepRate(int i) const { return airEmissionValue(i, &AirEmissionRecord::sweepRate); }
  double getAirEmissionFillVolume(int i) const { return airEmissionValue(i, &AirEmissionRecord::fillVolume); }
  double getAirEmissionSystemVolume(int i) const { return airEmissionValue(i, &AirEmissionRecord::systemVolume); }
  double getAirEmissionSystemTemperature(int i) const { return airEmissionValue(i, &AirEmissionRecord::systemTemperature); }
  double getAirEmissionVolumeFreeSpace(int i) const { return airEmissionValue(i, &AirEmissionRecord::volumeFreeSpace); }
  double getAirEmissionLeakRate(int i) const { return airEmissionValue(i, &AirEmissionRecord::leakRate); }
  double getAirEmissionAmountOfGasEvolved(int i) const { return airEmissionValue(i, &AirEmissionRecord::amountOfGasEvolved); }
  double getAirEmissionWeightOfSolidAfterDry(int i) const {
    return airEmissionValue(i, &AirEmissionRecord::weightOfSolidAfterDry);
  }
  double getAirEmissionLossOnDrying(int i) const { return airEmissionValue(i, &AirEmissionRecord::lossOnDrying); }
  // The seconds of the last complete simulate; 0 with fewer than two clock readings.
  double getLastSimulateSeconds() const;

  // --- Emission-control outlet temperatures (K) by equipment id; 1e35 when unknown ---
  double getEcdOutletTemperature(long equipmentID) const;
  void setEcdOutletTemperature(long equipmentID, double temperature);

  // --- Emission-control paths (owned) ---
  int getEmissionPathCount() const { return static_cast<int>(emissionPaths_.size()); }
  IEmissionControlPath* getEmissionPath(int i) const;
  void addEmissionPath(std::unique_ptr<IEmissionControlPath> path);
  // The first path for the id or for every unit (-999999999); null when none.
  IEmissionControlPath* findEmissionPath(long equipmentID) const;
  IEmissionControlPath* findEmissionPathOfUnit(const EquipmentUnit* unit) const;
  bool hasEmissionPath(long equipmentID) const { return findEmissionPath(equipmentID) != nullptr; }
  bool hasEmissionPathForUnit(const EquipmentUnit* unit) const { return findEmissionPathOfUnit(unit) != nullptr; }
  // A path for exactly that id (every-unit paths do not count).
  bool hasEmissionControlPathFor(long equipmentID) const;
  bool hasAirEmissionRecordFor(long equipmentID) const;
  // Every path of the unit's id becomes `path`; the operation owns the new path and hands
  // the replaced ones back to the caller, who exchanges them.
  std::vector<std::unique_ptr<IEmissionControlPath>> replaceEmissionPath(const EquipmentUnit* unit,
                                                                         std::unique_ptr<IEmissionControlPath> path);

  // --- Equipment lookup ---
  // The units of an equipment or pool id (unitKind "Batch", "Continuous" or
  // "ContinuousStorage"), each registered with the operation, the step and the facility.
  // The unit's class decides its kind unless storage is asked for. 0, -1 and -999999999 are
  // no unit's id (ids are drawn from the whole 32-bit range but these): they are never
  // handed to a query, where -1 means "any".
  EquipmentUnitList getEquipmentUnits(long equipmentOrPoolID, const std::string& unitKind);
  // The same for the id that field `fieldTypeID` of group `groupID` holds, checked: the
  // units must be of a kind the reference map takes for the field in this operation and
  // group (without an entry: of `unitKind`, "Batch" a batch unit or a buffer tank,
  // "Continuous", or kAnyUnitKind for either, a pool where `poolAllowed`). 0 (where the map
  // does not take it for none), -1, an id naming no unit, a unit of another kind and a pool
  // where none is allowed give no unit and a fault that names the field
  // (noteUnitReference); -999999999 is "not given".
  EquipmentUnitList getFieldEquipmentUnits(long fieldTypeID, long groupID, long equipmentOrPoolID,
                                           const std::string& unitKind, bool poolAllowed = true);
  // The kind of unit a field of this operation takes: flow-through devices (agitators,
  // condensers, heat exchangers, pass-through and piping units) may be of either kind, and
  // every other unit of a batch operation holds its material, so is a batch unit.
  virtual std::string unitKindForField(long fieldTypeID) const;
  EquipmentUnit* findOrCreateEquipmentUnit(CActualEquipmentUnitSet& row, long requestedID,
                                           const std::string& unitKind);
  int getEquipmentUnitCount() const override { return equipmentUnits_.getCount(); }
  int getUsedUnitCount() const { return usedUnitCount_; }
  // Null, after a message, outside 0..count-1.
  EquipmentUnit* getEquipmentUnit(int index) const override;
  long getRequestedId(int index) const;
  bool findEquipmentUnitIndex(long equipmentID, int* index) const;
  bool findUnitInStep(long equipmentID, int* index) const;
  bool findUnitInFacility(long equipmentID, int* index) const;
  bool findUsageRecordInStep(long equipmentID, int* index) const;
  bool findUsageRecordInFacility(long equipmentID, int* index) const;
  EquipmentUnitList getUnitsRequestedThrough(long requestedID) const;
  // Units whose class is neither "Inventory Location" nor "Inventory Location - Vapor"
  // (ignoring case).
  int countNonInventoryUnits() const override;
  // A measured value of the unit in internal units (kmol/m3, Pa s, J/(kmol K)); 0 when the
  // user measured none. The first record of the unit and kind wins.
  double getMeasuredDensity(const EquipmentUnit* unit, double molecularWeight) const;
  double getMeasuredViscosity(const EquipmentUnit* unit) const;
  double getMeasuredHeatCapacity(const EquipmentUnit* unit, double molecularWeight) const;
  // The unit carries an emission condenser that one of the operation's vents switches on.
  bool usesEmissionCondenser(const EquipmentUnit* unit) const override;
  bool isEcdClassEquipment(long equipmentID);
  bool usesOnlyBufferTanksOrCondensers() const;
  // Availability helpers: see the source.
  bool demotePoolUnit(int value, long requestedID, int index);
  bool raiseToPlanStepStart(double* start) const;
  Array<long> getBatchUnitIds() const { return batchUnitIDs_; }

  // --- Common parameters ---
  // The whole read of the run: common data, the operation's own data and its auxiliary
  // equipment, with the parameter store refusing the values no plant can have, and the
  // units their sizes no unit can have. Each refusal becomes a fault of the data
  // (noteDataFault); then the data count as read.
  void readParameters(dao::Database* database);
  // Starts a read: the faults of an earlier read are forgotten.
  void readCommonData();
  void readScheduleConstraints();
  void readLaborRequirements();
  void readMeasuredProperties();
  void readOtherCosts();
  void readPower();
  Array<ScheduleConstraint> getScheduleConstraints() const { return scheduleConstraints_; }
  // One of the schedule constraints is "Starts-After" (ignoring case).
  bool hasStartsAfter() const override;
  Array<LaborRequirement> getLaborRequirements() const { return laborRequirements_; }
  Array<MeasuredProperty> getMeasuredProperties() const { return measuredProperties_; }
  Array<OtherCostItem> getOtherCosts() const { return otherCosts_; }
  CFieldDataSet* getFieldDataSet() const { return fieldDataSet_; }
  CGroupDataSet* getGroupDataSet() const { return groupDataSet_; }
  // The owning step's id; 0 without one.
  long getStepId() const;

  // --- When the operation runs: start time on its equipment, occupancy, moves in time ---
  // The start (s) of the operation in the batch: the latest time at which its chosen units
  // and storage are free, held back by the run's scheduling rules ("Literal SFC", parallel
  // blocks, interleaved plan batches) and its "Starts-After" / "Parallel-To" constraints.
  // Chooses the pool members that serve the batch, lets the batch units hold their contents
  // up to the start and stores it as the start time; 0 without equipment or storage.
  double setEquipmentAvailabilityTime(int batch);
  // The same rule judged on the batch's own uses of the units, without constraints; it
  // selects no unit, holds no contents and stores nothing.
  double getAvailabilityTime(int batch);
  // The run's [AlgorithmOption] selects the literal-SFC rules: "Literal SFC" in any case.
  static bool isLiteralSfc(const std::string& algorithmOption);
  void releaseDuplicatePoolUnits(int batch);
  void assignPoolUnitsForResimulation(int batch);
  // The pool member that serves the batch in a re-simulation pass; null when none.
  EquipmentUnit* getResimulationPoolUnit(long poolID, int batch);
  bool isUnitInOtherRequestedPool(long equipmentID, long requestedID) const;
  void applyParallelBlockScheduleOptions(int batch, double* start);
  void alignParallelBlockStart(int batch, double* start);
  void applyStartsAfter(int batch, double* start);
  void applyUnitProcedureStartsAfter(int batch, double* start);
  void applyParallelTo(int batch, long operationID, double* start);
  // s; 0 when no "Parallel-To" constraint names the operation.
  double getParallelToDelay(long otherOperationID) const;
  // Latest end of this operation's own uses of its units in the batch; 0 when none.
  double getEndTimeOfBatch(int batch) const;
  bool hasSimulatedBatch(int batch) const;
  bool usesSharedExclusiveEquipment() const { return usesSharedExclusiveEquipment_; }
  // The nearest earlier chart element of the step that is not interleaved; null when none.
  ISfcElement* findPreviousNonInterleavedElement(ISfcElement* element) const;
  // One of the operation's uses in the batch follows the unit's previous use without a
  // gap and is followed by idle time (or ends the batch's uses).
  bool startsAtPreviousUseEnd(int batch) const;
  // End (0 when none) and start (1e35 when none) of the operation's uses in the batch.
  double getLastUseEndOfBatch(int batch) const;
  double getEarliestStartOfBatch(int batch) const;
  // Largest (earliest start of the other operation in the batch + delay); 0 when none.
  double getStartsAfterTime(int batch) const;
  double getStartsAfterDelay(long otherOperationID) const;
  bool hasStartsAfterOn(long otherOperationID) const;
  // Re-times the simulated operation of the batch so that it ends at `time` (later), or
  // `moveEarlierToTime` (earlier): its units' uses, streams, utilities, services, labour and
  // storage intervals, and its own times. In a just-in-time plan the units may limit it.
  virtual void moveToTime(double time, int batch);
  void moveEarlierToTime(double time, int batch);
  // Labour used per batch, start and end in the display time unit; appended when the
  // operation ends a batch.
  void addLaborUsage(const LaborUsage& usage) { laborUsages_.add(usage); }
  Array<LaborUsage> getLaborUsages() const { return laborUsages_; }

  // --- Vents, emission-control paths, auxiliary equipment and the result reset ---
  // Only with the run's AirEmission option on: one air-emission record per vent group, one
  // path per vented unit; the defaults complete what the parameters leave out.
  void readVents();
  void readEmissionControlPaths();
  void addDefaultAirEmissionRecords();
  void addDefaultEmissionControlPaths();
  // A vent group switches the operation's air emissions off.
  bool skipsAirEmissions() const { return skipAirEmissions_; }
  // The equipment the operation occupies for part of its time beside its own units: units
  // of the step or plant, else usage intervals of storage equipment that the plant keeps.
  void readAuxiliaryEquipment();
  Array<EquipmentUnit*> getAuxiliaryUnits() const { return auxiliaryUnits_; }
  Array<UsageInterval> getAuxiliaryUsageIntervals() const { return auxiliaryUsageIntervals_; }
  Array<EquipmentUsageRecord*> getStorageUsageRecords() const { return storageUsageRecords_; }
  // Forget the last run's results and keep the parameters; resetResults also takes the
  // display name from the text recipe, clearResults also forgets times and auxiliary uses.
  void resetResults();
  void clearResults();
  void appendPackagingHistory();
  Array<PackagingMaterial> getPackagingMaterialHistory() const { return packagingMaterialHistory_; }
  // Multiplies the first component amounts of every air-emission record.
  void scaleAirEmissionAmounts(double factor);
  // Replaces record `index`; outside the list the array's bounds message.
  void setAirEmissionRecord(const AirEmissionRecord& record, int index);

 private:
  double takeAvailabilityTime(int batch, bool trial);
  double unitTime(EquipmentUnit* unit, int batch, bool trial, bool named) const;
  void rewirePoolRecords(long poolID, long unitID, bool trial);
  double applyRunModeRules(int batch, double start, bool trial);
  void holdContentsUntil(double start, int batch);
  Operation* findStepOperation(long operationID, int batch) const;
  double limitShift(int batch, double shift, bool later) const;
  void shiftBy(int batch, double shift);
  bool hasFieldRow(long groupID, long fieldTypeID) const;
  void readVentGroup(long groupID, AirEmissionRecord& record) const;
  void readVentComponentData(long groupID, AirEmissionRecord& record) const;
  IEmissionServices* getEmissionServices() const;
  void dropUsageEntriesInFacility();
  void clearRunLists();

 public:
  // One group of a list the operation reads.
  struct ListedGroup {
    long groupID = 0;
    long groupIndex = 0;  // -999999999 where the row gives none
    long sequence = 0;
  };
  // Every group of the type the operation holds, in the store's order (`bySequence`: by
  // SequenceNumber), collected before any of them is read: a record's read opens the shared
  // group set again. No group at all is a group the read went without, judged as a single
  // reader's lookup is (judgeGroupsNotHeld); `readable` false when the store cannot be read.
  std::vector<ListedGroup> groupsOfType(long groupTypeID, bool* readable = nullptr, bool bySequence = false) const;
  // The groups of the type that belong to the list entry of group `entryGroupID`: those
  // `ofEntry` takes. None is a record the entry lost, judged as its fields not given: a
  // needed one an error naming the entry, a default a counted warning.
  std::vector<ListedGroup> entryRecords(long groupTypeID, long entryGroupID,
                                        const std::function<bool(const ListedGroup&)>& ofEntry) const;

  // Class-wide values of the pressure-transfer operation: Pa and a flag.
  static double transferPressure;
  static bool transferPressureFlag;

  // --- Simulating a batch: the frame around the model, storing its results, result rows ---
  // Breakpoint (3), status text and progress step (2 when the status refuses either), the
  // sequence-file line's start, the schedule constraints again; 0 to go on.
  int beginSimulate(int batch);
  // Refreshes each charge's source and pass-through contents from the units' current
  // contents; a charge without a material takes what is in the vessel, its amount and flow
  // converted with that material. A charge of a material that names as its source a unit
  // holding less than the charge takes is an error naming the field, the unit and both
  // amounts, and the operation's model charges nothing that batch.
  void prepareCharges();
  // Unit hand-over, message counts, labour, auxiliary and storage usage of the batch; 0.
  int endSimulate(int batch);
  // The messages the operation holds, added to its step's counts by type: a later run that
  // keeps the operation's results counts them again. An operation its data kept out has no
  // results to keep: such a run tells the faults that keep it out again, in the sequence
  // file and on the message sink, and counts them.
  void countMessagesInStep() const;
  // At a batch's end: the model messages not counted yet (they gather over a plan's batches,
  // and a later batch does not count the earlier ones' again) and the batch's emission
  // messages (each batch's replace the last).
  void countNewMessagesInStep() const;
  // A fault of the operation's data: error `number`, its text the operation's display name
  // followed by the arguments. Found while reading, it is an error of every simulate of the
  // operation, and one that `invalidates` keeps it from simulating ("...invalid data");
  // found while simulating, it is an error of that run.
  void noteDataFault(long number, const std::string& a2, const std::string& a3 = {}, const std::string& a4 = {},
                     bool invalidates = true);
  // How a message names field `fieldTypeID` of group `groupID`: by the field type's name and
  // number ("source units (field 100019) of group 1012"), by number where the step's record
  // keeps no name.
  std::string fieldLabel(long fieldTypeID, long groupID) const;
  // An id the data give that names no row of the kind the field needs, or no id where the
  // field needs one: error 10000931 naming the field, the id and why (`reason`, e.g. "which
  // names no material"). A field holding an id is one fault, however many readers find it.
  void noteBadReference(long fieldTypeID, long groupID, long id, const std::string& reason,
                        bool invalidates = true) override;
  // A field whose row is missing where the operation needs its value: error 10000931 naming
  // the field as holding no value, and why it is needed (`reason`, e.g. "but ... needs one").
  void noteMissingField(long fieldTypeID, long groupID, const std::string& reason);
  // The read already found a fault of field `fieldTypeID` of group `groupID`.
  bool hasFieldFault(long fieldTypeID, long groupID) const;
  // The same for an id outside the operation's parameters: `field` names the table, the
  // column and the row ("ECPEquipmentSequence.EquipmentID of path 1, sequence 2").
  void noteBadReference(const std::string& field, long id, const std::string& reason, bool invalidates = true);
  // Every id the operation's field rows hold, judged by the reference map: one that names no
  // row of the kind its field needs (or a unit of a kind the field does not take) is a bad
  // reference, or for a field the operation can do without, a warning naming it. A field row
  // the map has no entry for is told to the unmapped-field observer.
  void checkReferences();
  // The map's entry for field `fieldTypeID` of group `groupID` as the last check read it;
  // null when it has none.
  const ReferenceRule* fieldReferenceRule(long groupID, long fieldTypeID) const;
  // An equipment field whose id gives the operation no unit: error 10000931 names the field,
  // and the operation does not run on a guess. An id of 0 (`notGivenWhenValid`), which stands
  // for no unit, is what the map says of an empty value there: the counted warning 10001203
  // naming what the run takes where the empty field has a meaning (no unit of that kind, a
  // stream that leaves the plant), nothing where it is "none", else error 10000931.
  void noteUnitReference(long fieldTypeID, long groupID, long id, const std::string& reason,
                         bool notGivenWhenValid = false);
  // Some fault of the last read keeps the operation from simulating.
  bool hasInvalidatingDataFault() const;
  // The last read found a fault of the data (a refused value or a bad reference).
  bool hasDataFaults() const { return !dataFaults_.empty(); }
  // The faults of the last read as the operation tells them when its turn comes (with the
  // "invalid data" error of data the operation itself found invalid), each with its number.
  std::vector<std::pair<long, std::string>> readFaultMessages() const;
  // Appended to the operation's messages and written to the sequence file, one line each.
  void addModelMessages(const Array<std::string>& texts, const Array<long>& codes);
  // What the model left: states, streams, utilities, services, messages, result table and
  // the end time, then the air emissions of the run (through the emission services); unless
  // deferred into a gap on shared-exclusive equipment. model may be null.
  void storeModelResults(Model* model, int batch);
  // True when the batch was deferred to a second pass of the chart element.
  bool requestSecondPass(Model* model, int batch);
  // Moves the start into the first free gap of the shared-exclusive units that fits the
  // operation's occupation; true when it moved.
  bool moveIntoSharedEquipmentGap(const Array<EquipmentUnit*>& units);
  // Volume checks of the used batch units over the model's (before, after) states.
  void checkVesselOverflow(const Array<Contents>& states);
  void checkMinimumStirredVolume(const Array<Contents>& states);
  // s; the operation's time offset parameter, 0 when not given.
  double getTimeOffsetParameter() const;
  // Turns the model's raw results into the operation's and the step's: offset, stream types
  // and checks, vent destinations, batch-unit uses, stamps, one stream object per physical
  // transfer, utilities and services. The arrays are the working copies; they change.
  void storeStreamResults(Array<Contents>& states, Array<Stream>& streams, Array<Utility>& utilities,
                          Array<EquipmentServiceSpec>& services, Array<std::string>& messages, Array<long>& codes,
                          int batch);
  // The same for a batch stored again: replaces the streams this operation filed for the batch.
  void restoreStreamResults(Array<Contents>& states, Array<Stream>& streams, Array<Utility>& utilities,
                            Array<EquipmentServiceSpec>& services, Array<std::string>& messages, Array<long>& codes,
                            int batch);
  // Result rows. Each answers false when its table could not be opened or a row failed, so
  // the run's results are not committed as complete; nothing to write is true.
  virtual bool writeOperationDetails();
  bool writeMessageRows();
  bool writeLaborSummaryRows();
  bool writeOtherCostRows();
  bool writePowerSummaryRows();
  bool writePackagingMaterialRows();
  // A batch unit's contents at the start of its last use; null for any other unit and for a
  // batch unit without a use.
  static Contents* currentContentsOf(EquipmentUnit* unit);
  // While the frame runs its model step, the first model of this operation to start (not the
  // sub-models it runs) is the frame's: true for it. Its balance starts from what the units
  // held then.
  bool beginFramedModel(const Model* model);
  void endFramedModel(const Model* model);
  // The operation whose frame runs its model step: every model and sub-model run then is its.
  // Null outside one.
  static const Operation* getModelStepOperation();
  // What the unit held when the frame's model started: a batch unit's current contents; null
  // for any other unit and a batch unit without a use, whose first state in the model counts.
  const Contents* contentsAtModelStart(const IEquipmentUnit* unit) const;
  // Messages of the last run and their numbers, in step.
  Array<std::string> getMessageTexts() const { return messageTexts_; }
  Array<long> getMessageIDs() const { return messageIDs_; }
  Array<int> getSimulatedBatches() const { return simulatedBatches_; }

 protected:
  // The operation's model step: builds and runs its model on the contents the frame hands
  // it (the main unit's current contents, or an empty one held by a unit that is not a
  // batch unit; null without units) and answers the model, or null for none.
  using ModelStep = std::function<std::unique_ptr<Model>(Contents* unitContents)>;
  // The one shape of every simulate: begin, valid data, availability, model step, log and
  // store, end. 0 done (also after invalid data), 2 cancelled, 3 stopped at the breakpoint.
  int simulateFrame(int batch, const ModelStep& modelStep);
  // A model step that the user may cancel while it runs: when it sets `cancelled`, the
  // simulate answers 2 at once and nothing of its model is stored.
  using CancellableModelStep = std::function<std::unique_ptr<Model>(Contents* unitContents, bool& cancelled)>;
  int simulateFrame(int batch, const CancellableModelStep& modelStep);
  // Logs a model that ran (" with model ...done") and stores its results; the frame calls it
  // for the model the step answers, an operation running two models for the first itself.
  void finishModelRun(Model* model, int batch);
  // The fill operation's packaging materials of the run; the end of the run keeps them.
  void addPackagingMaterial(const PackagingMaterial& material) { packagingMaterials_.add(material); }
  // The fill rebuilds the list on each simulate.
  void clearPackagingMaterials() { packagingMaterials_.removeAll(); }
  // The operation's "Reaction Text" row: the printable text of its reactions in [Remarks].
  // False when the set cannot be opened or the row fails.
  bool writeReactionTextRow(const std::string& text);
  // A volume check's message: its text names the unit and the operation; kept and logged.
  void addCheckMessage(long number, const std::string& unitTag, const std::string& a3 = {},
                       const std::string& a4 = {});
  // Pieces of storing the stream results, shared by the first storing and the storing again.
  EquipmentUnit* findOwnUnit(const IEquipmentUnit* unit) const;
  // Each batch unit chosen for the batch records its (before, after) pair; `again` keeps the
  // model's times and leaves the vent status alone.
  void recordBatchUnitUses(const Array<Contents>& states, double offset, bool again, int batch);
  void handOverToContinuousUnits(Stream* stream, int batch);
  void stampStream(Stream& stream, int batch);
  // Vent and pure-vapour streams without a destination go to the final vent device of the
  // emission path; `ownUnitOnly` asks the stream to come from the path's unit.
  void sendVentsToFinalDevices(Array<Stream>& streams, bool ownUnitOnly);
  void fileEquipmentServices(Array<EquipmentServiceSpec>& services, int batch);
  // The GroupID of the operation's one group of the type and index (-1: any index);
  // -999999999 when it holds none or the store cannot be read (`readable` false). A second
  // group of the same type and index, which such a reader would leave unread, is a fault of
  // the data told when the read ends.
  long singleGroup(long groupTypeID, long groupIndex, bool* readable = nullptr) const;
  // The same lookup for a message or a choice of group, not for a reader: a group not held is
  // no group the read went without.
  long heldGroup(long groupTypeID, long groupIndex) const;

 protected:
  // Derived operations read and write the times and lists they share.
  double startTime_ = 0;
  double endTime_ = 0;
  Array<long> clockTicks_;  // ms of the run clock, two per simulate
  Array<Utility*> utilities_;
  Array<EquipmentServiceSpec*> equipmentServices_;
  Array<std::string> messageTexts_;
  Array<long> messageIDs_;
  Array<MeasuredProperty> measuredProperties_;

 private:
  void initialiseFlags();
  // ", in V-100, which 1.4. Charge (...) filled": where a state in error stands and what filled it.
  std::string heldBy(const Contents& state, int batch) const;
  struct DataFault {
    long number = 0;
    std::string a2, a3, a4;
    bool invalidates = true;
    bool unitReference = false;      // its number follows the data's validity
    bool notGivenWhenValid = false;  // an empty unit field: what the map says of it while the data are valid
    ReferenceRule::Severity empty = ReferenceRule::Severity::Error;
    std::string taken;               // what the run takes for an empty unit field that warns
  };
  // The fault's message number as the operation's data stand; 0 for none.
  long faultNumber(const DataFault& fault) const;
  std::string faultText(const DataFault& fault) const;
  // The unit-reference faults of the read are faults of an operation that is not simulated.
  bool hasUnitReferenceFault() const;
  // The refusals of the parameter store as faults: a value whose reader has a default is
  // taken as not given, any other makes the data invalid.
  void noteRefusedValues(const std::vector<RefusedFieldValue>& refused, bool whileSimulating);
  // Values given without a unit where their quantity has units of different size: a counted
  // warning naming the field and the internal unit they are read in, each row once a read.
  void noteUnitlessValues(const std::vector<RefusedFieldValue>& unitless);
  // The fields the operation's readers looked up, judged by the step's record of what each
  // operation type reads (OperationField): a value not given that the operation needs is an
  // error naming the field, one with a default a counted warning naming the default; an entry
  // of a value list left empty a counted warning that it reads as 0. Each field once from the
  // read on: what a simulate looks up again was judged by the read. True when a value the
  // operation needs is not given.
  bool judgeFieldsRead(const std::vector<FieldRead>& lookedUp, const std::vector<FieldRead>& entriesReadAsZero);
  // The group types the read looked up and the operation does not hold: each field the record
  // lists for the group judged as not given, unless the record gives the group's absence itself
  // a meaning (field type 0).
  // The records list entries lost (entryRecords) likewise, each in its entry: a needed field
  // is an error there, for the entry is read.
  void judgeGroupsNotHeld();
  // A model that would last longer than any time (kLongestTime), or end past the latest time
  // a result holds (kLargestResultValue), is an error of the run naming the values the
  // operation read (`values`) that make it take longest, and nothing it would do is done:
  // its streams would move material over times no clock holds exactly. True when it is so.
  bool lastsBeyondAnyTime(const Model& model, const std::vector<ReadRate>& values, int batch);
  // A unit the operation takes with a size no unit can have (EquipmentUnit::getUnusableSize)
  // makes the data invalid: nothing is simulated on it.
  void noteUnusableEquipment();
  // Adds the messages to the step's counts by their type, as a finished simulate does.
  void countStepMessages(const Array<long>& numbers) const;
  // The invalid-data path's errors: each fault of the read, or the operation's own finding.
  void reportInvalidData() const;
  // The faults of the read and those met while simulating, as errors of this run.
  void reportDataFaults();
  double airEmissionValue(int i, double AirEmissionRecord::*field) const;
  static void resetClassWideValues();
  // The operation's unit of that id, else the step's, the facility's or (with a row) a new
  // one, registered with the operation under requestedID; null when there is none.
  // With `rule`, a unit of a kind the rule does not take is not registered: null, and why
  // in *refusal; a member of the pool `poolTag` is judged as one.
  EquipmentUnit* useUnit(long equipmentID, long requestedID, const std::string& unitKind, CActualEquipmentUnitSet* row,
                         const ReferenceRule* rule = nullptr, std::string* refusal = nullptr,
                         const std::string& poolTag = {});
  // The lookup of an id above 0 shared by both forms; with `rule`, `refused` hears of each
  // unit of a kind the rule does not take and of a pool where it takes none (without one
  // the class decides the kind).
  EquipmentUnitList lookUpUnits(long equipmentOrPoolID, const std::string& unitKind, const ReferenceRule* rule,
                                const std::function<void(const std::string&)>* refused);
  EquipmentUnit* takeUnit(long equipmentID, const std::string& unitKind, CActualEquipmentUnitSet* row);
  double getMeasuredValue(const EquipmentUnit* unit, long kind, double molecularWeight) const;
  bool isAirEmissionOn() const;
  // Opens the operation's group of the type: its GroupID, -999999999 when none, or false
  // when the step's database cannot be used.
  bool openGroup(long groupTypeID, long* groupID) const;

  std::vector<std::unique_ptr<IEmissionControlPath>> emissionPaths_;
  long operationID_ = 0;
  long operationTypeID_ = 0;
  std::string name_;
  std::string label_;
  std::string modelName_;
  long modelTypeID_ = 0;
  IUnitProcedure* unitProcedure_ = nullptr;
  int usedUnitCount_ = 0;
  Array<EquipmentUnit*> equipmentUnits_;
  Array<long> requestedIDs_;
  bool dataValid_ = false;
  std::vector<DataFault> dataFaults_;  // of the last read
  std::map<std::pair<long, long>, ReferenceRule> fieldRules_;  // by (group, field type), of the last read
  std::vector<DataFault> runFaults_;   // met while simulating, reported at the run's end
  std::vector<ReadRate> readRates_;    // the rates of the last read
  SortedSet<std::pair<long, long>> judgedFields_;  // (GroupID, FieldTypeID) judged since the last read
  std::set<long> unitlessNamed_;                   // FieldIDs named without a unit since the last read
  // (group type, group read, group left unread) of the single readers since the last read.
  mutable std::set<std::tuple<long, long, long>> secondGroups_;
  // (group type, index) the single readers looked up and found no group of, while the read ran.
  mutable std::set<std::pair<long, long>> groupsNotHeld_;
  mutable bool noteGroupsNotHeld_ = false;
  // (group type, entry group) of the records list entries looked up and lost, while the read ran.
  mutable std::set<std::pair<long, long>> entryRecordsNotHeld_;
  bool simulating_ = false;
  // A charge's source held too little this batch: the model's work is dropped.
  bool chargeSourceShort_ = false;
  bool modelStepOpen_ = false;          // the frame runs its model step
  const Model* framedModel_ = nullptr;  // the frame's model while it runs
  Array<Stream*> streams_;
  Array<Stream*> emissionStreams_;
  Array<std::string> emissionMessageTexts_;
  Array<long> emissionMessageIDs_;
  // How many of the model messages the step's counts hold.
  mutable int countedMessages_ = 0;
  CFieldDataSet* fieldDataSet_ = nullptr;
  CGroupDataSet* groupDataSet_ = nullptr;
  bool breakpoint_ = false;
  bool stopped_ = false;
  bool checkMinimumBatchSize_ = false;
  bool hasVents_ = false;
  bool skipAirEmissions_ = false;
  bool ventEmissionsSkipped_ = false;
  bool startDuringNonWorkingTime_ = false;
  bool endDuringNonWorkingTime_ = false;
  bool elementFlag_ = false;
  ISfcElement* sfcElement_ = nullptr;
  bool secondPass_ = false;
  bool usesSharedExclusiveEquipment_ = false;
  Array<long> batchUnitIDs_;
  Array<long> numberedUnitIDs_;
  Array<int> unitBatchNumbers_;
  Array<ScheduleConstraint> scheduleConstraints_;
  double parallelBlockStartTime_ = 0;
  bool parallelToActive_ = true;
  Array<std::string> detailNames_;
  Array<std::string> detailTypes_;
  Array<std::string> detailUnits_;
  Array<double> detailValues_;
  Array<AirEmissionRecord> airEmissionRecords_;
  Array<LaborRequirement> laborRequirements_;
  Array<OtherCostItem> otherCosts_;
  Array<int> simulatedBatches_;
  Array<LaborUsage> laborUsages_;
  bool skipResultsWriting_ = false;
  bool dataRead_ = false;
  Array<EquipmentUsageRecord*> storageUsageRecords_;
  Array<EquipmentUnit*> auxiliaryUnits_;
  Array<UsageInterval> auxiliaryUsageIntervals_;
  Array<PackagingMaterial> packagingMaterials_;
  Array<PackagingMaterial> packagingMaterialHistory_;
  double power_ = 0;
  std::unique_ptr<Hash> ecdOutletTemperatures_;
  double filterDryVolume_ = 0;
  long elementBatchNumber_ = 0;

  // --- Material charges (the batch readers and scalers are in OperationCharges.cpp) ---
 public:
  int getChargeCount() const override { return charges_.getCount(); }
  // A copy.
  Array<ChargeSpec> getCharges() const { return charges_; }

 protected:
  // Filled by the charging operations' readData; a copied operation starts without any.
  Array<ChargeSpec> charges_;
};

}  // namespace bw
