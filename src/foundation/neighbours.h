#pragma once
// The higher-layer objects that lower layers point to. Equipment units, contents and
// streams keep pointers to the operation, unit procedure, step and run controller that
// used them, but those classes are built in later layers; a lower layer never includes a
// higher one, so it holds these interfaces instead and the real classes derive from them.
// Members are added here as lower layers come to call them; a real class's getter of the
// same name and signature overrides the interface's (a covariant pointer return is fine).

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "foundation/Array.h"

namespace bw {

class Contents;
class EquipmentStateRecord;
class EquipmentUnit;
class EquipmentUsageRecord;
class IEquipmentUnit;
class IFacility;
class IOperation;
class IEmissionServices;
class PureComponent;
class ISfcElement;
class ISfcTransition;
class ISimulation;
class Material;
class Stream;
class Utility;
class EquipmentServiceSpec;

// The step's run message counters: visible "Error", "Warning", "Default" and "Note", and
// hidden "Warning", "Default" and "Note" (a hidden error is not counted).
enum class StepMessageCounter { Error, Warning, Default, Note, HiddenWarning, HiddenDefault, HiddenNote };

class IStep {
 public:
  virtual ~IStep() = 0;
  // StepID.
  virtual long getId() const = 0;
  // The run controller that owns the step; null outside a run.
  virtual ISimulation* getSimulation() const = 0;
  // StepName and StepVersionName.
  virtual std::string getName() const = 0;
  virtual std::string getVersionName() const = 0;
  // The step's result streams; an index outside 0..count-1 shows the array's bounds message
  // and answers null.
  virtual int getStreamCount() const = 0;
  virtual Stream* getStream(int index) const = 0;
  // The plant the step runs in; null when none.
  virtual IFacility* getFacility() const = 0;
  // The step's operation with that OperationID; null when none.
  virtual IOperation* findOperation(long operationID) const = 0;
  // The step's equipment-unit set: the units its operations use (borrowed from the facility).
  virtual int getEquipmentUnitCount() const = 0;
  // i in 0..count-1.
  virtual EquipmentUnit* getEquipmentUnit(int i) const = 0;
  virtual void addEquipmentUnit(EquipmentUnit* unit) = 0;
  // A copy of the step's list of storage usage records.
  virtual Array<EquipmentUsageRecord*> getEquipmentUsageRecords() const = 0;
  // s from the run start: the start of the batch in progress or closed last.
  virtual double getLastBatchStartTime() const = 0;
  // The plan lets batches of the step overlap the plan's earlier steps.
  virtual bool isOverlapBatches() const = 0;
  // An operation of the step starts after that operation with a positive lag.
  virtual bool hasDelayedStartsAfterDependent(long operationId) const = 0;
  // s; the earliest start that the starts-after dependents of the operation allow in the
  // batch; 1e35 when there are none.
  virtual double getStartsAfterLimit(int batch, IOperation* operation) const = 0;
  // s; the later of the operation's own starts-after time in the batch and its unit
  // procedure's.
  virtual double getEarliestAllowedStart(int batch, IOperation* operation) const = 0;
  // The run controller's resets: every run result of the step and its operations (the
  // step's result lists freed), and a fresh read of the [Step] row (the key pure components
  // and output materials freed first).
  virtual void resetResults() = 0;
  virtual void reread() = 0;
  // Scaling: the operation is one the user excluded from scale-ups, and every operation's
  // kept scale factor becomes `factor`.
  virtual bool isScaleInvariantOperation(long operationID) const = 0;
  virtual void setScaleFactorForOperations(double factor) = 0;

  // --- What an operation files in its step when it stores a run ---
  // The step takes each object over and answers the pointer it keeps.
  virtual Stream* addStream(std::unique_ptr<Stream> stream) = 0;
  virtual Utility* addUtility(std::unique_ptr<Utility> utility) = 0;
  virtual EquipmentServiceSpec* addEquipmentService(std::unique_ptr<EquipmentServiceSpec> service) = 0;
  // Adds one to the counter.
  virtual void incrementMessageCount(StepMessageCounter counter) = 0;
  // The operation deferred the batch to a second pass of its chart element.
  virtual void addDroppedBatchRecord(int batch, long unitProcedureID, long operationID) = 0;

  // --- What an operation asks when it takes its start time or moves in time ---
  // A dropped-batch record of the step has that batch.
  virtual bool hasRecordForBatch(int batch) const = 0;
  // The plan line gives the step a batch time interval (fixed-interval batches).
  virtual bool hasBatchTimeIntervalGiven() const = 0;
  // A unit of the step's equipment set is shared-exclusive equipment of the run.
  virtual bool hasSharedExclusiveUnit() const = 0;
  // The step's batch numbers in the plan, in plan order (a copy).
  virtual Array<int> getPlanPositions() const = 0;
  // The time the plan recorded for that batch number; false when none.
  virtual bool findPlanBatchTime(int batch, double& time) const = 0;
  // The operation object of the element with that batch number and batch key; null when none.
  virtual IOperation* findOperationForBatch(long operationID, int batchNumber, int batchKey) const = 0;
  // Walking back from the operation, the first that is not a START and takes part in the
  // recipe; null when none.
  virtual IOperation* getPreviousRecipeOperation(long operationID) const = 0;
  // The operation at index i of the step's list (0 is "START"); null outside the list.
  virtual IOperation* getOperation(int i) const = 0;
  // How many the list holds, "START" included.
  virtual int getOperationCount() const = 0;
  // The step's operation transitions in step order (a copy; the transitions stay the step's).
  virtual Array<ISfcTransition*> getOperationTransitions() const = 0;
  // The component values the run hands to the air-emission models (component id, value).
  virtual Array<std::pair<long, double>> getActivityCoefficients() const = 0;
  // The step's activity-coefficient model number (1-based).
  virtual long getActivityCoefficientModel() const = 0;
  // The step takes over an air-emission result stream and answers the pointer it keeps.
  virtual Stream* addAirEmissionStream(std::unique_ptr<Stream> stream) = 0;
  // Parallel blocks of the recipe; false, 0 or -999999999 without a block structure.
  virtual bool isOperationInParallelBlock(long operationID) const = 0;
  virtual bool isFirstOperationInFirstSeries(long operationID) const = 0;
  virtual bool isFirstOpInNonFirstSeries(long operationID) const = 0;
  virtual bool getParallelBlockId(long operationID, long& blockID) const = 0;
  // The operation before this one in its series of the block; 0 when none.
  virtual long getPrevOpIdInSeries(long operationID) const = 0;
  // The first operation of every series of the block, the block's opening operation first.
  virtual bool getParallelBlockStartOperations(long operationID, Array<long>& ids) const = 0;
  // The start time the block's opening operation recorded; false when there is none.
  virtual bool getParallelBlockStartTime(long operationID, int batchNumber, int batchKey, double& time) const = 0;
  // Borrows the record; the facility owns it.
  virtual void addEquipmentUsageRecord(EquipmentUsageRecord* record) = 0;
  // The first of the step's streams, in list order, from `from` to `to` over exactly
  // [start, end] (Stream::runsBetween); null when none. By default a walk of the list; a
  // step may answer from an index, with the same answer.
  virtual Stream* findStreamWithUnitsAndTimes(const IEquipmentUnit* from, const IEquipmentUnit* to, double start,
                                              double end) const;
  // The first of the step's streams of the batch whose user label equals the label, case
  // ignored; null when none. By default a walk of the list.
  virtual Stream* findStream(int batch, const std::string& label) const;
};

// The plant of a step: it owns the equipment units and usage records of its plant.
class IFacility {
 public:
  virtual ~IFacility() = 0;
  // PlantID; -999999999 when not known.
  virtual long getId() const { return -999999999; }
  // The plant's name; empty when not known.
  virtual std::string getName() const { return {}; }
  virtual int getEquipmentUnitCount() const = 0;
  // i in 0..count-1.
  virtual EquipmentUnit* getEquipmentUnit(int i) const = 0;
  // The facility takes the unit over.
  virtual void addEquipmentUnit(std::unique_ptr<EquipmentUnit> unit) = 0;
  // First match in order; index set on success.
  virtual bool findEquipmentUnit(long equipmentID, int& index) const = 0;
  virtual bool findUsageRecord(long equipmentID, int& index) const = 0;
  // The usage records of equipment that operations only occupy; the facility owns them.
  virtual EquipmentUsageRecord* getUsageRecord(int i) const = 0;
  virtual Array<EquipmentUsageRecord*> getUsageRecords() const = 0;
  virtual void addUsageRecord(std::unique_ptr<EquipmentUsageRecord> record) = 0;
};

// One vent of an operation: the emission-control devices that treat a unit's vent gas, one
// per device position along the path.
class IEmissionControlPath {
 public:
  virtual ~IEmissionControlPath() = 0;
  // The vented unit; -999999999 stands for every unit.
  virtual long getEquipmentId() const = 0;
  virtual int getDevicePositionCount() const = 0;
  // The ActualEquipmentID of the unit at position j; -999999999 when none.
  virtual long getDevicePositionUnitId(int j) const = 0;
  // Position j has a flash or condenser device and it is switched on.
  virtual bool isCondenserOn(int j) const = 0;
  // A deep copy (devices included).
  virtual std::unique_ptr<IEmissionControlPath> clone() const = 0;

  // The kind of the device at position j (8: the final vent device); 0 when none.
  virtual int getDevicePositionKind(int j) const = 0;
  // The pool the vented unit was chosen from; -999999999 when none. The operation rewires
  // both ids when it resolves a pool.
  virtual long getRequestedId() const = 0;
  virtual void setEquipmentId(long equipmentID) = 0;
  virtual void setRequestedId(long requestedID) = 0;

  // The vented components and their given values by ComponentID: `map` 0 the Henry's
  // constants, 1 the liquid activity coefficients; 1e35 when the component has none.
  // By default none.
  virtual Array<PureComponent> getComponents() const;
  virtual double getComponentValue(int map, const PureComponent& component) const;
};

class IUnitProcedure {
 public:
  virtual ~IUnitProcedure() = 0;
  // UnitProcedureID.
  virtual long getId() const = 0;
  // UnitProcedureName.
  virtual std::string getName() const = 0;
  // The step that owns the unit procedure.
  virtual IStep* getStep() const = 0;
  // s from the run start.
  virtual double getStartTime() const = 0;
  // The unit procedure has a "Starts-After" condition on another one.
  virtual bool hasStartsAfterCondition() const = 0;
};

// A chart element, as the units read the one that simulates an operation.
class ISfcElement {
 public:
  virtual ~ISfcElement() = 0;
  // The batch number the element carries.
  virtual int getBatchNumber() const = 0;

  // --- Second pass of the operation within one simulate of the element ---
  virtual void setSecondPassRequest(bool on) = 0;
  virtual bool isSecondPassRequested() const = 0;
  // The element is simulating the operation the second time.
  virtual bool isInSecondPass() const = 0;
  // The batch the element runs for in its chart (a plan's batch key).
  virtual int getBatchKey() const = 0;
  // The element runs for a batch interleaved with another, whose number it hands over.
  virtual bool isInterleaved() const = 0;
  virtual int getInterleavedBatchNumber() const = 0;
  // s; 0 while unset.
  virtual double getEndTime() const = 0;
  virtual int getTransitionCount() const = 0;
  // i in 0..count-1; null outside.
  virtual ISfcTransition* getTransition(int i) const = 0;
};

// A transition of a step's chart, as an operation walks the chart backwards.
class ISfcTransition {
 public:
  virtual ~ISfcTransition() = 0;
  virtual std::string getLabel() const = 0;
  virtual int getFromCount() const = 0;
  // i in 0..count-1; null outside.
  virtual ISfcElement* getFromElement(int i) const = 0;
};

class IOperation {
 public:
  virtual ~IOperation() = 0;
  // OperationID.
  virtual long getId() const = 0;
  // The display name, "<unit procedure no.>.<operation no.>. <label>".
  virtual std::string getName() const = 0;
  // Never null for an operation of a step.
  virtual IUnitProcedure* getUnitProcedure() const = 0;
  // True while the operation runs for an interleaved batch; handed over before each simulate
  // with the element batch number.
  virtual bool getElementFlag() const = 0;
  // The batch number the chart element handed over; 0 when none.
  virtual long getElementBatchNumber() const = 0;
  // The element that simulates the operation; null when none.
  virtual ISfcElement* getSfcElement() const = 0;
  // OperationTypeID, 1 to 91.
  virtual long getOperationTypeId() const = 0;
  // "BATCH" or "SEMI-CONTINUOUS".
  virtual std::string getOperationMode() const = 0;
  // m3 that the filter-dry, multi-drop centrifuge and filter operations store from their
  // models; 0 for every other operation.
  virtual double getFilterDryVolume() const = 0;
  // Whether that volume grows with the batch; a multi-drop separator whose drops follow its
  // capacity or its cake holds the same drop at any batch.
  virtual bool filterDryVolumeGrowsWithBatch() const { return true; }
  // Whether the operation's uses count for the smallest contents volume.
  virtual bool getCheckMinimumBatchSize() const = 0;
  // The units the operation uses, in the order it asked for them; null outside 0..count-1.
  virtual int getEquipmentUnitCount() const = 0;
  virtual EquipmentUnit* getEquipmentUnit(int index) const = 0;
  // Units that are not inventory locations.
  virtual int countNonInventoryUnits() const = 0;
  // The unit carries an emission condenser that one of the operation's vents switches on.
  virtual bool usesEmissionCondenser(const EquipmentUnit* unit) const = 0;

  // --- Results of the last simulate ---
  // s from the run start.
  virtual double getEndTime() const = 0;
  // One of the operation's schedule relations is "Starts-After".
  virtual bool hasStartsAfter() const = 0;
  // The material charges it makes; 0 for an operation that charges nothing.
  virtual int getChargeCount() const { return 0; }

  // --- Faults of its data ---
  // Field `fieldTypeID` of group `groupID` holds `id`, which names no row of the kind the
  // field needs (`reason` says why: "which names no material"); an error of every run of
  // the operation, which it keeps from simulating when it `invalidates`.
  virtual void noteBadReference(long fieldTypeID, long groupID, long id, const std::string& reason,
                                bool invalidates = true) = 0;
  // For a scale-up by scaleFactor, the factor by which the amounts the operation charges per
  // load change; false (factor untouched) for an operation without such loads.
  virtual bool getPerDropScaleFactor(double* /*factor*/, double /*scaleFactor*/) const { return false; }
};

class ISimulation {
 public:
  virtual ~ISimulation() = 0;
  // The run's equipment-state definitions, owned by the simulation and valid while it
  // lives; null when it has none.
  virtual Array<EquipmentStateRecord*>* getEquipmentStateDefinitions() = 0;
  // [AirEmission] of the run's options.
  virtual int getAirEmissionOption() const = 0;
  // The first operation with that id in the run's steps, in step order; null when none.
  virtual IOperation* findOperationInSteps(long operationID) const = 0;
  // The step of the run's first step element: the step being run; null when none.
  virtual IStep* getFirstStep() const = 0;
  // The run lists the equipment id as shared-exclusive.
  virtual bool isSharedExclusiveEquipment(long equipmentId) const = 0;
  // A plan's re-simulation pass is under way.
  virtual bool isResimulating() const = 0;
  // The user asked for the re-simulation of equipment interleaved across batches.
  virtual bool isResimulationRequested() const = 0;

  // --- Run options the operations' result storing reads ---
  // 0 BATCH, 1 PLAN, 2 SCALEUP, 3 DESIGN.
  virtual int getRunType() const = 0;
  // --- Run options the operations' result storing reads ---
  // [OverFlow] and [UnderFlow]: 1 on, 0 off.
  virtual int getOverFlowOption() const = 0;
  virtual int getUnderFlowOption() const = 0;
  // [AlgorithmOption], e.g. "Literal SFC".
  virtual std::string getAlgorithmOption() const = 0;
  // A plan run whose equipment is interleaved across batches.
  virtual bool getInterleaveOption() const = 0;
  // The emission subsystem's services; null until it is there.
  virtual IEmissionServices* getEmissionServices() const = 0;

  // --- What a step's scaling asks ---
  // A scale-up is taking the step back to its original scale.
  virtual bool isToOriginalScale() const = 0;
};

// What the operation framework asks of the emission subsystem, which lies above it: it
// builds the objects of that subsystem for an operation.
class IEmissionServices {
 public:
  virtual ~IEmissionServices() = 0;
  // The emission-control path `pathID` of the plant for the vented unit, with its devices
  // read; null when the path cannot be read.
  virtual std::unique_ptr<IEmissionControlPath> createEmissionControlPath(IOperation* operation, long stepID,
                                                                          long pathID, long equipmentID) = 0;
  // The display name of an air-emission model (1 to 48).
  virtual std::string getAirEmissionModelName(long modelID) const = 0;
  // The air emissions of the operation's vented units for the batch: records, streams and
  // diagnostics as the emission subsystem keeps them; the messages it raised come back in
  // `messageTexts` and `messageIds` (replaced, in step).
  virtual void calculateAirEmissions(IOperation* operation, int batch, Array<std::string>& messageTexts,
                                     Array<long>& messageIds) = 0;
};

// What contents, streams and unit lists ask of an equipment unit.
class IEquipmentUnit {
 public:
  virtual ~IEquipmentUnit() = 0;
  virtual std::string getTag() const = 0;
  virtual long getEquipmentClassId() const = 0;
  // The roles of the unit's class by its name (class_role in EquipmentClassNames.h), read
  // once with the class.
  virtual std::uint32_t getClassRoles() const = 0;
  // m3 (m3/s for continuous units).
  virtual double getCapacity() const = 0;
  // 0 to 1.
  virtual double getMaximumFillFactor() const = 0;
  // m3; 1e35 until the column-packing model sets it.
  virtual double getBedVolume() const = 0;
  // m3: the capacity, or the override a sizing fixed.
  virtual double getEffectiveCapacity() const = 0;
  // 1 unless the running model manages the vessel pressure itself.
  virtual int isDefaultPressureEnabled() const = 0;
  // The id an operation asked for (a unit's own id or its pool's) and the batch for which an
  // operation last selected the unit (0: not selected); the unit list's pick rule reads both.
  virtual long getRequestedId() const = 0;
  virtual int getSelectionPriority() const = 0;
  // Compared ignoring case; inventory locations are never vented or equilibrated.
  virtual std::string getClassName() const = 0;
  // Pa; a setting of 0 takes the ambient pressure (operation default 43) and keeps it.
  virtual double getPressureSetting() = 0;
  // Material id of the gas drawn in; 0 takes operation default 184 and keeps it, and a
  // gas id still 0 means air.
  virtual long getHeadspaceGasId() = 0;
  // Components of the reactions run in the unit; a vent carrying one is marked.
  virtual Array<long> getReactionComponentIds() const = 0;
};

// The run's operation defaults: values in internal units by default id.
class ICOperationDefaultsSet {
 public:
  virtual ~ICOperationDefaultsSet() = 0;
  // 0 for an id the table lacks, 1e35 for a row without value.
  virtual double getDefault(long defaultID) const = 0;
};

// The run's display unit set: the unit in which results show each quantity type.
class ICUOMDefaultsSet {
 public:
  virtual ~ICUOMDefaultsSet() = 0;
  // The unit text of a UOM type ("Time", "Temperature", ...); empty when the set lacks it.
  virtual std::string getUnitString(const std::string& uomType) const = 0;
};

// One charge of an operation, as the charge helpers read it.
class IChargeSpec {
 public:
  virtual ~IChargeSpec() = 0;
  // The charged material, owned by the charge; null when none.
  virtual const Material* getMaterial() const = 0;
  // kmol; 0 when none.
  virtual double getAmount() const = 0;
  // s; 1e35 when not given.
  virtual double getChargeTime() const = 0;
  // Internal units; 1e35 when not given.
  virtual double getFlowRate() const = 0;
  // The current unit of the charge's source units; null when none.
  virtual IEquipmentUnit* getFirstUnit100019() const = 0;

  // A column charge: its amount in bed volumes (100271) and its linear velocity through the
  // column (100281, m/s), each 0 or less when not used; its loading rate in bed volumes per
  // second (100183).
  virtual double getParameter100271() const = 0;
  virtual double getParameter100281() const = 0;
  virtual double getColumnLoadingRate() const = 0;
  // Of the charged material: kg/kmol (above 0 when a real material is set) and kmol/m3.
  virtual double getMaterialMolecularWeight() const = 0;
  virtual double getMaterialDensity() const = 0;
  // A copy of the contents the charge is drawn from.
  virtual Contents getSourceContents() const = 0;
  // Each stores the value unless it is 1e35: kmol, bed volumes per second, internal units.
  virtual void setAmount(double amount) = 0;
  virtual void setColumnLoadingRate(double rate) = 0;
  virtual void setFlowRate(double flowRate) = 0;
};

// The materials database's master rows, as the equilibrium routes of contents read them
// (the CAS number of a component).
class ICMaterialCommonSet {
 public:
  virtual ~ICMaterialCommonSet() = 0;
  // Opens the set on one material (an empty path: the configured materials database, an
  // empty databank: its own rows); true when the set is open, possibly at its end.
  virtual bool OpenSet(long materialID, const std::string& dbPath, const std::string& databank) = 0;
  virtual bool IsEOF() const = 0;
  // Without dashes; empty when null.
  virtual std::string getCASCode() const = 0;
  virtual void CloseSet() = 0;
};

inline IStep::~IStep() = default;
inline IFacility::~IFacility() = default;
inline IEmissionControlPath::~IEmissionControlPath() = default;
inline IUnitProcedure::~IUnitProcedure() = default;
inline ISfcElement::~ISfcElement() = default;
inline ISfcTransition::~ISfcTransition() = default;
inline IOperation::~IOperation() = default;
inline ISimulation::~ISimulation() = default;
inline IEmissionServices::~IEmissionServices() = default;
inline IEquipmentUnit::~IEquipmentUnit() = default;
inline ICOperationDefaultsSet::~ICOperationDefaultsSet() = default;
inline ICUOMDefaultsSet::~ICUOMDefaultsSet() = default;
inline IChargeSpec::~IChargeSpec() = default;
inline ICMaterialCommonSet::~ICMaterialCommonSet() = default;

// The run's shared sets live in the database layer and are created on first use in a run.
// Their classes install a provider (normally a call of their Instance) that lower layers
// reach them through; each setter returns the provider it replaces. Without a provider, or
// when it answers null, there is no set.
using OperationDefaultsProvider = std::function<ICOperationDefaultsSet*()>;
using DisplayUnitsProvider = std::function<ICUOMDefaultsSet*()>;
OperationDefaultsProvider setOperationDefaultsProvider(OperationDefaultsProvider provider);
DisplayUnitsProvider setDisplayUnitsProvider(DisplayUnitsProvider provider);
ICOperationDefaultsSet* getOperationDefaultsSet();
ICUOMDefaultsSet* getDisplayUnitsSet();

// The process-wide material master set of the properties layer (its Instance).
using MaterialCommonSetProvider = std::function<ICMaterialCommonSet*()>;
MaterialCommonSetProvider setMaterialCommonSetProvider(MaterialCommonSetProvider provider);
ICMaterialCommonSet* getMaterialCommonSet();

// The value of an operation default in internal units; 0 without a defaults set, as for an
// id the table lacks.
double getOperationDefault(long defaultID);

// The run's display unit of a UOM type; empty without a display unit set.
std::string getDisplayUnit(const std::string& uomType);
// An internal value in a display unit (molecular weight and molar density 1); an empty unit
// leaves the value in internal units.
double toDisplayUnits(const std::string& unit, double value);

// A continuous operation, as the step's time-shift passes and the continuous pass ask it
// (operation families lie above the step).
class IContOperation {
 public:
  virtual ~IContOperation() = default;
  // The operation draws from a buffer tank whose process unit still carries the previous
  // batch's streams when this batch's first stream starts.
  virtual bool overlapsPreviousBatch(int batch) const = 0;
  // The unit the operation runs in (the current unit of its first list); null when none.
  virtual IEquipmentUnit* getCurrentUnit() const = 0;
  // Continuous mode, drawing from a continuous storage unit after the batches: the
  // earliest start and the end of the draw, then the draw's streams on the storage's grid.
  virtual void computeEarliestStartTime() = 0;
  virtual void discretiseTime() = 0;
};

}  // namespace bw
