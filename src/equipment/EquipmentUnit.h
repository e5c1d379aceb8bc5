#pragma once
// Equipment that operations occupy: a vessel, filter, dryer, column, inventory
// location, buffer tank, or a unit associated with one of them (agitator, jacket, coil).
// The base holds what every kind shares: identity and place in the plant, the class from
// the equipment class table, descriptive texts, the named numeric and text properties
// (numbers in internal units), the design limits (Pa, K) and the run-time values that
// operations, the scheduler and the sizing passes set. The kind of a unit (agitator,
// filter-dryer, column ...) is its class name, compared ignoring case.
//
// Capacity (m3, or m3/s for continuous units) is, in this order: "Agitator Travel
// Distance" x "Surface Area" for a "Filter - Dryer" that gives both; "Capacity" x the
// maximum fill factor for a "Column - Chromatography" (the volume of its bed's voids); the
// "Capacity" property; operation default 82 for a "Batch" unit; 0.001 for any other.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/Array.h"
#include "equipment/NamedProperties.h"
#include "foundation/EquipmentClassNames.h"
#include "foundation/neighbours.h"

namespace bw {

class CDataExchangeEqState;
class CDataExchangeVariableValues;
class Contents;
class EquipmentStateHistory;
class Stream;
class Utf16TextStream;
class CActualEquipmentUnitSet;
class CCatalogEquipmentUnitSet;
class CEquipmentUnitSet;
namespace dao {
class Database;
}

// The interface's getters (tag, class id and name, capacity, fill factor, bed volume,
// default-pressure flag, pressure setting, headspace gas, reaction components, requested id,
// selection priority) are the plain getters below.
class EquipmentUnit : public IEquipmentUnit {
 public:
  static constexpr double kNotGiven = 1e35;
  static constexpr long kMissingId = -999999999;

  // Ids, flags, run-time numbers and operating cost 0, texts empty, capacity override,
  // design limits and bed volume 1e35, default pressure enabled, an empty state history.
  EquipmentUnit();
  // Reads the unit at the row's current record: the row (its design limits converted to
  // Pa and K), its class and its named properties. The kinds' row constructors call it.
  explicit EquipmentUnit(CActualEquipmentUnitSet* row);
  // Reads a unit of the older equipment table: identity, class texts and operating cost;
  // the capacity override is capacity x maximum fill factor, and the capacity basis
  // "Volume" or "VolumeFlowRate" as the project lists the row's capacity unit for either.
  explicit EquipmentUnit(CEquipmentUnitSet* row);
  // Takes every field but the associated units, which stay with their owner; the replaced
  // and release flags start at 0. The state history is a copy of the other's.
  EquipmentUnit(const EquipmentUnit& other);
  // Takes every field but the associated units: this unit keeps its own.
  EquipmentUnit& operator=(const EquipmentUnit& other);

  // Deletes the associated units and the state history.
  virtual ~EquipmentUnit();
  // Prepares the unit for a new run of the simulation: the state history takes the run's
  // state definitions, and the pressure and gas the operations set are back to the defaults.
  virtual void resetForRun(ISimulation* simulation);
  // One use by an operation; direction +1 for a stream into the unit, -1 out of it.
  virtual void recordUse(Contents* atStart, Contents* atEnd, Stream* stream, IOperation* operation,
                         IUnitProcedure* unitProcedure, IStep* step, int batch, int direction) = 0;
  // Reads the unit with that id and adds it to the associated units.
  virtual void addAssociatedUnit(long equipmentId) = 0;
  // Becomes the catalog item at the row's current record: its class, texts and properties;
  // the actual id, tag and place stay.
  virtual void readCatalogEquipment(CCatalogEquipmentUnitSet* row);
  // Takes the identity, class and properties of the actual unit at the row's current
  // record, keeping its own tag, plant and design limits; that unit's tag becomes the
  // catalog equipment name and the unit counts as replaced.
  virtual void readActualEquipment(CActualEquipmentUnitSet* row);
  // Cuts the use history back to before the first use by any operation at position `first`
  // or later of the run's operation ids. The base leaves the state history to the kinds
  // (truncateStateHistory), whose uses know their batches.
  virtual void truncateHistory(const Array<long>& operationIds, int first);
  virtual void clearHistory() = 0;
  virtual int writeScheduleResults() = 0;
  // Reads the unit again by its own id; unchanged when the database no longer has it.
  virtual void rereadActualEquipment();
  virtual double getOccupiedTime() const = 0;
  virtual void writeHistory() = 0;
  virtual IUnitProcedure* getLastUP() const = 0;
  virtual IStep* getLastStep() const = 0;
  virtual double getLastEndTime() const = 0;
  virtual double getLastEndTimeOfBatch(int batch) const = 0;
  virtual double getLatestEndTime() const = 0;
  virtual double getEndTimeBeforeOperation(IOperation* operation, int batch) const = 0;
  virtual int getLastBatchNumber() const = 0;
  // "Batch", "Continuous" or "ContinuousStorage".
  virtual std::string getUnitType() const = 0;
  virtual bool isInUse() const = 0;
  // Appends the unit's schedule chart lines and adds their number to lineCount.
  virtual void writeScheduleChartEntries(Utf16TextStream& out, int& lineCount, int unitNumber) = 0;
  virtual void writeDescription(Utf16TextStream& out) = 0;
  virtual double getStepOccupancyTime(IStep* step, int batch) const = 0;
  virtual double getBatchOccupancyTime(IStep* step, int batch) const = 0;
  // Largest contents volume (m3) and the operation that reached it.
  virtual double getMaximumVolume(IOperation** reachedBy) const = 0;
  virtual void sizeToMaximumVolume() = 0;
  // Smallest contents volume of the uses that count for the minimum batch size; 1e35 if none.
  virtual double getMinimumVolume() const = 0;
  virtual bool selectCatalogSize(long stepId, double batchSize) = 0;
  virtual bool selectCatalogSizeVariant(long stepId, double batchSize) = 0;
  virtual double getVolumeForBatchSize(long stepId, double batchSize) const = 0;
  virtual double getUsableCapacity() const = 0;
  virtual void deleteContentsTableEntries() = 0;

  long getId() const { return actualEquipmentId_; }
  long getRequestedId() const { return requestedId_; }
  long getCatalogEquipmentId() const { return catalogEquipmentId_; }
  long getEquipmentClassId() const { return equipmentClassId_; }
  std::uint32_t getClassRoles() const override { return classRoles_; }
  long getPlantId() const { return plantId_; }
  long getAreaId() const { return areaId_; }
  long getFactoryId() const { return factoryId_; }
  long getBuildingId() const { return buildingId_; }
  std::string getTag() const { return tag_; }
  std::string getManufacturer() const { return manufacturer_; }
  std::string getClassName() const { return className_; }
  std::string getEquipmentType() const { return equipmentType_; }
  std::string getDescription() const { return description_; }
  std::string getModelNumber() const { return modelNumber_; }
  std::string getSerialNumber() const { return serialNumber_; }
  std::string getSafetyNote() const { return safetyNote_; }
  std::string getCatalogEquipmentName() const { return catalogEquipmentName_; }
  std::string getCapacityBasis() const { return capacityBasis_; }
  double getMaximumDesignPressure() const { return maximumDesignPressure_; }
  double getMaximumDesignTemperature() const { return maximumDesignTemperature_; }
  double getMinimumDesignPressure() const { return minimumDesignPressure_; }
  double getMinimumDesignTemperature() const { return minimumDesignTemperature_; }
  double getOperatingCost() const { return operatingCost_; }
  double getBedVolume() const { return bedVolume_; }
  // At the unit's fullest in the last run: the volume per batch size (m3/kmol) of what grows
  // with the batch, and the volume (m3) of what does not (a column's packed bed, say).
  double getVolumePerBatchSize() const { return volumePerBatchSize_; }
  double getUnscaledVolume() const { return unscaledVolume_; }
  // The batch size (kmol) at which the unit's fullest moment would take `volume` m3: what
  // does not grow, then what grows; 1e35 when nothing grows and it fits, 0 when nothing fits.
  double getBatchSizeForVolume(double volume) const;
  double getMinimumVolumePerBatchSize() const { return minimumVolumePerBatchSize_; }
  int getSelectionPriority() const { return selectionPriority_; }
  int isReplaced() const { return replaced_; }
  bool isResetDone() const { return resetDone_; }
  int getReleaseFlag() const { return releaseFlag_; }
  int isDefaultPressureEnabled() const { return defaultPressureFlag_; }

  void setRequestedId(long id) { requestedId_ = id; }
  void setSelectionPriority(int priority) { selectionPriority_ = priority; }
  // Set by the just-in-time pass once it has visited the unit; 0 at construction.
  int getVisitedMark() const { return visitedMark_; }
  void setVisitedMark(int mark) { visitedMark_ = mark; }
  void setPressureSetting(double pressure) { pressureSetting_ = pressure; }
  void setHeadspaceGasId(long materialId) { headspaceGasId_ = materialId; }
  void setBedVolume(double volume) { bedVolume_ = volume; }
  void setVolumePerBatchSize(double v) { volumePerBatchSize_ = v; }
  void setUnscaledVolume(double v) { unscaledVolume_ = v; }
  void setMinimumVolumePerBatchSize(double v) { minimumVolumePerBatchSize_ = v; }
  // Raises the available-from time to t; never lowers it.
  void raiseAvailableFrom(double t);
  void setAvailabilityOffset(double offset) { availabilityOffset_ = offset; }
  void clearAvailabilityOffset() { availabilityOffset_ = 0; }
  void clearAvailableFrom() { availableFrom_ = 0; }
  void setReleaseFlag(int flag) { releaseFlag_ = flag; }
  void setReplaced(int flag) { replaced_ = flag; }
  void setResetDone(bool done) { resetDone_ = done; }
  // While set (nonzero), the run's equipment-state initialisation leaves the unit's initial
  // state alone; a plan clears it on every unit before its re-simulation pass.
  std::uint8_t getKeepState() const { return keepState_; }
  void setKeepState(std::uint8_t flag) { keepState_ = flag; }
  void enableDefaultPressure() { defaultPressureFlag_ = 1; }
  void disableDefaultPressure() { defaultPressureFlag_ = 0; }
  void setDefaultPressureFlag(int flag) { defaultPressureFlag_ = flag != 0 ? 1 : 0; }
  // Ignored unless c > 0 and given.
  void setCapacityOverride(double c);
  void addReactionComponentId(long componentId) { reactionComponentIds_.add(componentId); }

  // Availability offset + available-from time, s.
  double getAvailabilityTime() const { return availabilityOffset_ + availableFrom_; }
  double getAvailableFrom() const { return availableFrom_; }
  Array<long> getReactionComponentIds() const { return reactionComponentIds_; }

  // Pa; a setting of 0 takes operation default 43 and keeps it.
  double getPressureSetting();
  // Material id; 0 takes operation default 184 and keeps it.
  long getHeadspaceGasId();

  // The first numeric property of that name (ignoring case) as stored; 1e35 when none, the
  // reader taking its own course. "DeltaT" is a temperature difference that the database
  // conversion treated as a temperature: the first such property with a value that is given
  // and not negative answers in K of difference, undoing the offset of "C" and "F".
  double getNumericProperty(std::string_view name) const;
  // The one read of a named numeric property where the reader states what its absence means:
  // with a Default rule, a unit without it takes the rule's figure and the run is told so
  // (naming the unit, the property, the value and its unit), once per unit and property.
  double readFigure(std::string_view name, const FigureRule& rule) const;
  // While one lives, the unit's figures are read for its result rows and reports: a default
  // stands in there without a word, as the run told it where a model took it.
  class ReportReads {
   public:
    explicit ReportReads(const EquipmentUnit& unit) : unit_(unit), was_(unit.reporting_) { unit.reporting_ = true; }
    ~ReportReads() { unit_.reporting_ = was_; }
    ReportReads(const ReportReads&) = delete;
    ReportReads& operator=(const ReportReads&) = delete;

   private:
    const EquipmentUnit& unit_;
    bool was_;
  };
  // The unit gives the numeric property (found, and not 1e35); no read of it.
  bool givesFigure(std::string_view name) const;
  // The first text property of that name (ignoring case); empty when none (or blank).
  std::string getTextProperty(std::string_view name) const;
  // Property rows the readers cannot take (a name with blanks around one they ask for, a
  // number that is none): the operations using the unit name them before anything simulates.
  const std::vector<NamedProperties::Fault>& getPropertyFaults() const { return properties_.faults(); }

  double getCapacity() const;
  // The capacity override when one is set, else getCapacity().
  double getEffectiveCapacity() const;
  // Sets every "Capacity" property to c, or adds one. A c of 1e35 is ignored.
  void setCapacity(double c);
  // "Maximum Fill Factor (0 - 1)", else operation default 217 / 100.
  double getMaximumFillFactor() const;
  // The fill factor of a unit whose "Maximum Fill Factor (0 - 1)" is `given` (1e35 none): a
  // catalog or facility item is judged at the fill factor it has once a unit becomes it.
  static double maximumFillFactorOf(double given);
  // Accepts 0 < f <= 1: sets or adds "Maximum Fill Factor (0 - 1)", then fixes the
  // capacity override at the capacity that follows from it.
  void setMaximumFillFactor(double f);
  // "Maximum Flow Factor (0 - 1)", else operation default 217 / 100.
  double getMaximumFlowFactor() const;

  // Volumes that every figure of a unit's use measures against: the batch-size limits, the
  // equipment-use percentages, the design's sizes and the overfill warnings. A column's
  // capacity counts only the voids of its bed, its fill factor being their fraction; but
  // what it holds counts its packing too, so it is measured against the column's whole
  // volume, never against the voids.
  static bool isChromatographyColumnClass(std::string_view className);
  bool isChromatographyColumn() const { return (classRoles_ & class_role::kPackedColumn) != 0; }
  // m3 of the unit as built: a column's "Capacity" (its capacity over its fill factor when
  // it has none), any other unit's capacity.
  double getWholeVolume() const;
  // m3 that contents may take of a unit of the class with that whole volume and fill
  // factor: the volume x the fill factor, a column's whole volume. The one rule of every
  // figure above, for a unit or for a catalog or facility item of its class.
  static double usableVolume(std::string_view className, double wholeVolume, double fillFactor);
  double getUsableVolume() const { return usableVolume(className_, getWholeVolume(), getMaximumFillFactor()); }
  // The name a design's results give the unit: the catalog equipment name the design chose,
  // or the tag of a unit the design left as it was.
  std::string getDesignName() const;
  // "Impeller Diameter" for impeller and blade agitators, else "Agitator Diameter" (m).
  double getAgitatorDiameter() const;
  // The units associated with this one (agitators, jackets, coils), in the order read.
  int getAssociatedUnitCount() const;
  const EquipmentUnit* getAssociatedUnit(int index) const;
  // The first associated unit of an agitator class; null when none.
  EquipmentUnit* getAgitator() const;
  // The first associated jacket or coil; null when none.
  EquipmentUnit* getHeatTransferDevice() const;
  // False only when the text property "Jacket On Dish" is "no" (ignoring case).
  bool isJacketOnDish() const;

  // The tags are equal ignoring case.
  bool operator==(const EquipmentUnit& other) const;
  // "Volume" for the type "Batch", "VolumeFlowRate" for "Continuous" (ignoring case), else "".
  static std::string capacityBasisOf(const std::string& equipmentType);
  // "Inventory Location" or "Inventory Location - Vapor", ignoring case: never vented,
  // equilibrated or counted as occupied.
  static bool isInventoryLocationClass(std::string_view className);
  bool isInventoryLocation() const { return (classRoles_ & class_role::kInventoryLocation) != 0; }
  // "Buffer Tank", ignoring case: it decouples batches, so no schedule waits on its use.
  static bool isBufferTankClass(std::string_view className);
  bool isBufferTank() const { return (classRoles_ & class_role::kBufferTank) != 0; }

  // Records a change of equipment state made in a batch: 0, or -1 with nothing recorded
  // when the run defines no such state.
  int recordState(const CDataExchangeEqState* state, const Array<CDataExchangeVariableValues*>& values, int batch);
  std::string getStateHistoryText() const;
  const EquipmentStateHistory& getStateHistory() const { return stateHistory(); }

  // Named numeric properties in internal units; 1e35 when the unit lacks them.
  double getClearanceBetweenAgitatorLowerLimitBasePlate() const { return getNumericProperty("Clearance between Agitator Lower Limit/Base Plate"); }
  double getAgitatorTravelDistance() const { return getNumericProperty("Agitator Travel Distance"); }
  double getCenterToCenterDistance() const { return getNumericProperty("Center-To-Center Distance"); }
  double getBaffleWidth() const { return getNumericProperty("Baffle Width"); }
  double getBladeAngle() const { return getNumericProperty("Blade Angle"); }
  double getBladeWidth() const { return getNumericProperty("Blade Width"); }
  double getBladesPerTurbine() const { return getNumericProperty("Blades Per Turbine"); }
  double getBottomClearance() const { return getNumericProperty("Bottom Clearance"); }
  double getCakeDischargeRate() const { return getNumericProperty("Cake Discharge Rate"); }
  double getCoilDiameter() const { return getNumericProperty("Coil Diameter"); }
  double getDeltaT() const { return getNumericProperty("DeltaT"); }
  double getDevelopmentAngle() const { return getNumericProperty("Development Angle"); }
  double getDimpleDiameter1() const { return getNumericProperty("Dimple Diameter 1"); }
  double getDimpleDiameter2() const { return getNumericProperty("Dimple Diameter 2"); }
  double getEquivalentDiameter() const { return getNumericProperty("Equivalent Diameter"); }
  double getFlowAreaPerPass() const { return getNumericProperty("Flow Area Per Pass"); }
  double getFoulingCoefficient() const { return getNumericProperty("Fouling Coefficient"); }
  double getGasTransferRate() const { return getNumericProperty("Gas Transfer Rate"); }
  double getHalfPipeSize() const { return getNumericProperty("Half-Pipe Size"); }
  double getHeight() const { return getNumericProperty("Height"); }
  double getInternalDiameter() const { return getNumericProperty("Internal Diameter"); }
  double getJacketGap() const { return getNumericProperty("Jacket Gap"); }
  double getJacketVolume() const { return getNumericProperty("Jacket Volume"); }
  double getAspectRatio() const { return getNumericProperty("Aspect Ratio"); }
  double getLiningConductivity() const { return getNumericProperty("Lining Conductivity"); }
  double getLiningThickness() const { return getNumericProperty("Lining Thickness"); }
  double getMaximumCakeVolume() const { return getNumericProperty("Maximum Cake Volume"); }
  double getMaximumChopperSpeed() const { return getNumericProperty("Maximum Chopper Speed"); }
  double getMaximumCondensingServiceFlowrate() const { return getNumericProperty("Maximum Condensing Service Flowrate"); }
  double getMaximumImpellerSpeed() const { return getNumericProperty("Maximum Impeller Speed"); }
  double getMaximumLiquidServiceFlowrate() const { return getNumericProperty("Maximum Liquid Service Flowrate"); }
  double getMaximumSpeed() const { return getNumericProperty("Speed - Maximum"); }
  double getMembraneArea() const { return getNumericProperty("Membrane Area"); }
  double getMinimumChopperSpeed() const { return getNumericProperty("Minimum Chopper Speed"); }
  double getMinimumHeight() const { return getNumericProperty("Minimum Height"); }
  double getMinimumImpellerSpeed() const { return getNumericProperty("Minimum Impeller Speed"); }
  double getMinimumSpeed() const { return getNumericProperty("Speed - Minimum"); }
  double getMinimumStirredVolume() const { return getNumericProperty("Minimum Stirred Volume"); }
  double getMotorDrive() const { return getNumericProperty("Motor Drive"); }
  double getNozzle() const { return getNumericProperty("Nozzle"); }
  double getNozzleSize() const { return getNumericProperty("Nozzle Size"); }
  double getNozzleDiameterRatio() const { return getNumericProperty("Nozzle/Diameter Ratio"); }
  double getNumberOfBaffles() const { return getNumericProperty("# Baffles"); }
  double getNumberOfBlades() const { return getNumericProperty("Number of Blades"); }
  double getNumberOfCoilTurnsPerPass() const { return getNumericProperty("# Coil Turns Per Pass"); }
  double getNumberOfNozzles() const { return getNumericProperty("# Nozzles"); }
  double getNumberOfSides() const { return getNumericProperty("Number Of Sides"); }
  double getNumberOfStations() const { return getNumericProperty("Number Of Stations"); }
  double getNumberOfTrays() const { return getNumericProperty("Number Of Trays"); }
  double getNumberOfParallelPasses() const { return getNumericProperty("# Parallel Passes"); }
  double getNumberOfPropellors() const { return getNumericProperty("# Propellors"); }
  double getNumberOfRibbons() const { return getNumericProperty("# Ribbons"); }
  double getNumberOfTurbines() const { return getNumericProperty("# Turbines"); }
  double getPassageWidth() const { return getNumericProperty("Passage Width"); }
  double getPercentBaffleLeakage() const { return getNumericProperty("% Baffle Leakage"); }
  double getPercentImmersion() const { return getNumericProperty("% Immersion"); }
  double getPercentStraightSide() const { return getNumericProperty("% Straight Side"); }
  double getVesselMassPercentForHeatTransfer() const { return getNumericProperty("%Vessel Mass for Heat Transfer Calculations"); }
  double getDiameter() const { return getNumericProperty("Diameter"); }
  double getLength() const { return getNumericProperty("Length"); }
  double getPitchDiameterRatio() const { return getNumericProperty("Pitch/Diameter Ratio"); }
  double getPurchaseCost() const { return getNumericProperty("Purchase Cost"); }
  double getSpeed() const { return getNumericProperty("Speed"); }
  double getStraightSide() const { return getNumericProperty("Straight Side"); }
  double getSurfaceArea() const { return getNumericProperty("Surface Area"); }
  double getSurgeVolume() const { return getNumericProperty("Surge Volume"); }
  double getTotalVolume() const { return getNumericProperty("Total Volume"); }
  double getTransferRate() const { return getNumericProperty("Transfer Rate"); }
  double getTubeExternalDiameter() const { return getNumericProperty("Tube External Diameter"); }
  double getTubeInternalDiameter() const { return getNumericProperty("Tube Internal Diameter"); }
  double getUCondensingService() const { return getNumericProperty("U-Condensing Service"); }
  double getULiquidService() const { return getNumericProperty("U-Liquid Service"); }
  double getVesselHeatCapacity() const { return getNumericProperty("Heat Capacity of the Vessel"); }
  double getVesselHeight() const { return getNumericProperty("Vessel Height"); }
  double getVesselLength() const { return getNumericProperty("Vessel Length"); }
  double getVesselMass() const { return getNumericProperty("Vessel Mass"); }
  // The stored "Capacity", unlike getCapacity().
  double getCapacityProperty() const { return getNumericProperty("Capacity"); }

  // A size the database gave the unit that no unit can have (not above 0): its "Capacity",
  // or a "Filter - Dryer"'s "Surface Area" or "Agitator Travel Distance", which make its
  // capacity and its filter area. Every operation on the unit needs the room it fills or
  // runs through. Found as the properties are read, so that a size the run sets (sizing to
  // the contents) does not count; none when every size can be used.
  struct UnusableSize {
    std::string property;
    std::string shown;  // the value in its stored unit, with the unit
  };
  const std::optional<UnusableSize>& getUnusableSize() const { return unusableSize_; }
  double getWallConductivity() const { return getNumericProperty("Wall Conductivity"); }
  double getWallThickness() const { return getNumericProperty("Wall Thickness"); }

  // Named text properties; empty when the unit lacks them.
  std::string getBottomDish() const { return getTextProperty("Bottom Dish"); }
  std::string getJacketEntry() const { return getTextProperty("Jacket Entry"); }
  std::string getLiningMaterial() const { return getTextProperty("Lining Material"); }
  std::string getMaterialOfConstruction() const { return getTextProperty("Material Of Construction"); }
  std::string getPackingMaterial() const { return getTextProperty("Packing Material"); }

 protected:
  // The class row's texts: class name, equipment type, and the capacity basis that
  // follows from the type ("Volume" for "Batch", "VolumeFlowRate" for "Continuous").
  void takeClass(const std::string& className, const std::string& equipmentType);
  void clearProperties();
  void appendNumericProperty(const std::string& name, double value, const std::string& unit);
  void appendTextProperty(const std::string& name, const std::string& value);
  // The numeric properties in stored order, names repeated as stored.
  int getNumericPropertyCount() const { return static_cast<int>(properties_.numerics().size()); }
  // 1e35 outside 0..count-1.
  double getNumericPropertyAt(int index) const;
  // The unit becomes the owner of an associated unit.
  void adoptAssociatedUnit(std::unique_ptr<EquipmentUnit> unit);
  // "Capacity" := the whole volume whose usable volume is `volume`; unchanged without a
  // positive fill factor.
  void sizeCapacityToVolume(double volume);
  // Drops the state changes of `batch` and later batches.
  void truncateStateHistory(int batch);
  // Calls addAssociatedUnit for each unit the database lists as associated with this one,
  // in the order listed. The kinds call it when they are built with their associated units.
  void readAssociatedUnits();

 private:
  void copyFieldsFrom(const EquipmentUnit& other);
  EquipmentStateHistory& stateHistory() const;
  void readFull(CActualEquipmentUnitSet& row);
  // Area, factory and building ids of a row; a null column is a missing id.
  void readPlace(const CActualEquipmentUnitSet& row);
  // Class name, type and capacity basis from the class table; unchanged without a row.
  // `via`: an open connection to the equipment database to read through, or null.
  void readClass(dao::Database* via);
  // Replaces the named properties by those of the set opened for `id` (through `via`).
  template <class PropertySet>
  void readProperties(long id, dao::Database* via);
  // Every numeric property of that name takes the value; without one it is added.
  void setEveryNumericProperty(std::string_view name, double value);
  // A fill or flow factor: the unit's own, else the default one, told.
  double readFactor(std::string_view name) const;
  // The step a Default told now counts with; null outside a run.
  IStep* countingStep() const;
  std::optional<UnusableSize> findUnusableSize() const;
  EquipmentUnit* findAssociatedWithRole(std::uint32_t role) const;

  long actualEquipmentId_ = 0;
  long requestedId_ = 0;
  long catalogEquipmentId_ = 0;
  long equipmentClassId_ = 0;
  long plantId_ = 0;
  long areaId_ = 0;
  long factoryId_ = 0;
  long buildingId_ = 0;
  std::string tag_;
  std::string manufacturer_;
  std::string className_;
  std::uint32_t classRoles_ = 0;  // of className_, kept with it
  std::string equipmentType_;
  std::string description_;
  std::string modelNumber_;
  std::string serialNumber_;
  std::string safetyNote_;
  std::string catalogEquipmentName_;
  double availabilityOffset_ = 0;
  double availableFrom_ = 0;
  double volumePerBatchSize_ = 0;
  double unscaledVolume_ = 0;
  double minimumVolumePerBatchSize_ = 0;
  int defaultPressureFlag_ = 1;
  Array<long> reactionComponentIds_;
  double pressureSetting_ = 0;
  long headspaceGasId_ = 0;
  int replaced_ = 0;
  double maximumDesignPressure_ = kNotGiven;
  double maximumDesignTemperature_ = kNotGiven;
  double minimumDesignPressure_ = kNotGiven;
  double minimumDesignTemperature_ = kNotGiven;
  int releaseFlag_ = 0;
  int selectionPriority_ = 0;
  int visitedMark_ = 0;
  NamedProperties properties_;
  // The run the unit was last reset for: its Defaults count with its step.
  ISimulation* simulation_ = nullptr;
  mutable bool reporting_ = false;
  std::optional<UnusableSize> unusableSize_;
  double operatingCost_ = 0;
  std::string capacityBasis_;
  double capacityOverride_ = kNotGiven;
  bool resetDone_ = false;
  std::uint8_t keepState_ = 0;
  double bedVolume_ = kNotGiven;
  std::vector<std::unique_ptr<EquipmentUnit>> associatedUnits_;
  // Empty until first used, so that every constructor starts with an empty history.
  mutable std::unique_ptr<EquipmentStateHistory> stateHistory_;
};

}  // namespace bw
