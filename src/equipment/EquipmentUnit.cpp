/*
 * Fills an equipment unit from database rows, then answers what a run asks about its capacity,
 * pressure, gas and associated units. The actual and catalog reads set identity first, then class,
 * then properties, because the class roles decide which sizes are checked and how capacity is
 * worked out. Optional figures are read through getNumericProperty, while capacity and the fill
 * and flow factors fall back on operation defaults that the run is told about. The number 1e35
 * marks a missing figure, while 0 marks a pressure or gas still to be looked up.
 */
#include "equipment/EquipmentUnit.h"

#include <cmath>
#include <cstdint>
#include <utility>

#include "database/CatalogEquipmentSets.h"
#include "database/DeviceKinds.h"
#include "database/EquipmentDatabaseSets.h"
#include "database/EquipmentUnitSet.h"
#include "database/MaterialReferences.h"
#include "database/OperationDefaultsSet.h"
#include "database/UnitsLibrarySet.h"
#include "equipment/EquipmentStateHistory.h"
#include "foundation/EquipmentClassNames.h"
#include "foundation/TextHelpers.h"
#include "foundation/UnitsOfMeasure.h"

namespace bw {

namespace {

// Operation defaults the units fall back on.
constexpr long kDefaultPressureId = 43;           // Pa
constexpr long kDefaultBatchCapacityId = 82;      // m3, a batch unit without "Capacity"
constexpr long kDefaultHeadspaceGasId = 184;      // material id
// Stored as a percentage; maximumFillFactorOf divides it by 100 before it is used as a fraction.
constexpr long kDefaultFillFactorPercentId = 217;  // percent, fill and flow factor

double operationDefault(long id) { return COperationDefaultsSet::Instance()->getDefault(id); }

constexpr std::string_view kCapacity = "Capacity";
// The range in brackets is part of the property name that is looked up, not a remark, so it must
// stay in the text.
constexpr std::string_view kMaximumFillFactor = "Maximum Fill Factor (0 - 1)";
constexpr std::string_view kMaximumFlowFactor = "Maximum Flow Factor (0 - 1)";

// An exact comparison works because 1e35 is assigned as a marker and not computed. Test before
// doing arithmetic: 1e35 x 0.8 no longer equals the marker and would pass as a given figure.
bool isGiven(double value) { return value != EquipmentUnit::kNotGiven; }

// Whether the project lists `unit` (ignoring case) among the units of `quantity`.
bool isUnitOfQuantity(const std::string& unit, const std::string& quantity) {
  // A set that cannot be opened gives the same answer as a unit that is not listed: false.
  CUnitsLibrarySet units;
  bool found = false;
  if (units.OpenSet(quantity))
    for (; !units.IsEOF() && !found; units.MoveNext()) found = equalsIgnoreCase(units.m_Unit, unit);
  units.CloseSet();
  return found;
}

}  // namespace

EquipmentUnit::EquipmentUnit() = default;

// A null row leaves the unit as default-constructed. readFull is not virtual, so this is sound
// while the derived part does not exist yet.
EquipmentUnit::EquipmentUnit(CActualEquipmentUnitSet* row) {
  if (row) readFull(*row);
}

// No named properties are read here, so the row's capacity survives only as the override: a
// capacity of 10 with a fill factor of 0.8 gives 8. The conversion has to come first because the
// capacity is taken from the converted row. Class roles follow from the class name alone.
EquipmentUnit::EquipmentUnit(CEquipmentUnitSet* row) {
  if (!row) return;
  row->ConvertToInternalUnits();
  actualEquipmentId_ = row->m_ActualEquipID;
  equipmentClassId_ = row->m_EquipClassID;
  tag_ = row->m_VNTag;
  className_ = row->m_ClassName;
  classRoles_ = classRolesOf(className_);
  equipmentType_ = row->m_EquipmentType;
  manufacturer_ = row->m_CompanyEquipName;
  description_ = row->m_Description;
  safetyNote_ = row->m_SafetyNote;
  operatingCost_ = row->m_OperatingCost;
  // A capacity that is not given leaves no override.
  if (isGiven(row->m_Capacity)) capacityOverride_ = row->m_Capacity * row->m_MaxFillFactor;
  // The basis stays empty when the unit is listed under neither quantity. Volume is tried first
  // and wins if a unit is listed under both.
  if (isUnitOfQuantity(row->m_CapacityUOM, "Volume"))
    capacityBasis_ = "Volume";
  else if (isUnitOfQuantity(row->m_CapacityUOM, "VolumeFlowRate"))
    capacityBasis_ = "VolumeFlowRate";
  defaultPressureFlag_ = 1;
}

// The two flags are cleared after the copy because copyFieldsFrom takes them over. Assignment does
// not clear them, so an assigned unit keeps the source's replaced and release flags.
EquipmentUnit::EquipmentUnit(const EquipmentUnit& other) : IEquipmentUnit(other) {
  copyFieldsFrom(other);
  replaced_ = 0;
  releaseFlag_ = 0;
}

EquipmentUnit& EquipmentUnit::operator=(const EquipmentUnit& other) {
  if (this != &other) copyFieldsFrom(other);
  return *this;
}

EquipmentUnit::~EquipmentUnit() = default;

// Both copy operations depend on this hand-written list, so a new member that should travel with a
// copy has to be added here.
void EquipmentUnit::copyFieldsFrom(const EquipmentUnit& o) {
  actualEquipmentId_ = o.actualEquipmentId_;
  requestedId_ = o.requestedId_;
  catalogEquipmentId_ = o.catalogEquipmentId_;
  equipmentClassId_ = o.equipmentClassId_;
  plantId_ = o.plantId_;
  areaId_ = o.areaId_;
  factoryId_ = o.factoryId_;
  buildingId_ = o.buildingId_;
  tag_ = o.tag_;
  manufacturer_ = o.manufacturer_;
  className_ = o.className_;
  classRoles_ = o.classRoles_;
  equipmentType_ = o.equipmentType_;
  description_ = o.description_;
  modelNumber_ = o.modelNumber_;
  serialNumber_ = o.serialNumber_;
  safetyNote_ = o.safetyNote_;
  catalogEquipmentName_ = o.catalogEquipmentName_;
  availabilityOffset_ = o.availabilityOffset_;
  availableFrom_ = o.availableFrom_;
  volumePerBatchSize_ = o.volumePerBatchSize_;
  unscaledVolume_ = o.unscaledVolume_;
  minimumVolumePerBatchSize_ = o.minimumVolumePerBatchSize_;
  defaultPressureFlag_ = o.defaultPressureFlag_;
  reactionComponentIds_ = o.reactionComponentIds_;
  pressureSetting_ = o.pressureSetting_;
  headspaceGasId_ = o.headspaceGasId_;
  replaced_ = o.replaced_;
  maximumDesignPressure_ = o.maximumDesignPressure_;
  maximumDesignTemperature_ = o.maximumDesignTemperature_;
  minimumDesignPressure_ = o.minimumDesignPressure_;
  minimumDesignTemperature_ = o.minimumDesignTemperature_;
  releaseFlag_ = o.releaseFlag_;
  selectionPriority_ = o.selectionPriority_;
  properties_ = o.properties_;
  // A plain pointer copy: both units then refer to the same run, which neither of them owns.
  simulation_ = o.simulation_;
  unusableSize_ = o.unusableSize_;
  operatingCost_ = o.operatingCost_;
  capacityBasis_ = o.capacityBasis_;
  capacityOverride_ = o.capacityOverride_;
  resetDone_ = o.resetDone_;
  keepState_ = o.keepState_;
  bedVolume_ = o.bedVolume_;
  // Each unit gets a history object of its own, so later changes to one do not show in the other.
  // If the source had no history yet, asking for it creates an empty one there.
  stateHistory_ = std::make_unique<EquipmentStateHistory>(o.stateHistory());
}

// Creates the history on first use, even through a const unit, which is why the member is mutable.
// Go through this method rather than the pointer, which may still be null.
EquipmentStateHistory& EquipmentUnit::stateHistory() const {
  if (!stateHistory_) stateHistory_ = std::make_unique<EquipmentStateHistory>();
  return *stateHistory_;
}

void EquipmentUnit::resetForRun(ISimulation* simulation) {
  stateHistory().attach(simulation);
  // Must be set before the next call, since countingStep takes the step from simulation_.
  simulation_ = simulation;
  // Figures taken before the run began count with its step.
  properties_.countToldDefaults(countingStep());
  // What the operations of an earlier run set on the unit does not carry into this one.
  pressureSetting_ = 0;
  // Zero makes getHeadspaceGasId look up the default again, just as the zero above does for
  // getPressureSetting.
  headspaceGasId_ = 0;
  defaultPressureFlag_ = 1;
  resetDone_ = true;
}

int EquipmentUnit::recordState(const CDataExchangeEqState* state, const Array<CDataExchangeVariableValues*>& values,
                               int batch) {
  return stateHistory().recordState(state, values, batch) ? 0 : -1;
}

std::string EquipmentUnit::getStateHistoryText() const { return stateHistory().getText(); }

void EquipmentUnit::truncateStateHistory(int batch) { stateHistory().truncate(batch); }

// A null column becomes kMissingId instead of whatever number the row's field holds, so an absent
// place can be told from a stored id.
void EquipmentUnit::readPlace(const CActualEquipmentUnitSet& row) {
  areaId_ = row.IsFieldNull(&row.m_AreaID) ? kMissingId : row.m_AreaID;
  buildingId_ = row.IsFieldNull(&row.m_BuildingID) ? kMissingId : row.m_BuildingID;
  factoryId_ = row.IsFieldNull(&row.m_FactoryID) ? kMissingId : row.m_FactoryID;
}

// Also used to read an existing unit again, so it puts run-time and design figures back to their
// starting values instead of relying on the member initialisers. Associated units, the state
// history, the simulation pointer and keepState_ are left as they are. The conversion comes first
// because the design limits below are taken in internal units.
void EquipmentUnit::readFull(CActualEquipmentUnitSet& row) {
  row.ConvertToInternalUnits();
  actualEquipmentId_ = row.m_ActualEquipmentID;
  requestedId_ = 0;
  catalogEquipmentId_ = 0;
  readPlace(row);
  description_ = row.m_Description;
  equipmentClassId_ = row.m_EquipmentClassID;
  tag_ = row.m_VNTag;
  manufacturer_ = row.m_Manufacturer;
  modelNumber_ = row.m_ModelNumber;
  plantId_ = row.m_PlantID;
  safetyNote_ = row.m_SafetyNote;
  serialNumber_ = row.m_SerialNumber;
  catalogEquipmentName_.clear();
  replaced_ = 0;
  releaseFlag_ = 0;
  // Drops any override, so getEffectiveCapacity goes back to the capacity worked out from the
  // properties.
  capacityOverride_ = kNotGiven;
  bedVolume_ = kNotGiven;
  availabilityOffset_ = availableFrom_ = volumePerBatchSize_ = unscaledVolume_ = minimumVolumePerBatchSize_ = 0;
  selectionPriority_ = 0;
  headspaceGasId_ = 0;
  pressureSetting_ = 0;
  operatingCost_ = 0;
  maximumDesignPressure_ = row.m_MaximumDesignPressure;
  maximumDesignTemperature_ = row.m_MaximumDesignTemperature;
  minimumDesignPressure_ = row.m_MinimumDesignPressure;
  minimumDesignTemperature_ = row.m_MinimumDesignTemperature;
  // Class and properties come from the row's own file: read them through its connection.
  readClass(row.GetDatabase());
  // Has to follow readClass: the size check at the end of readProperties depends on the class
  // roles.
  readProperties<CActualEquipmentPropertySet>(actualEquipmentId_, row.GetDatabase());
  defaultPressureFlag_ = 1;
  resetDone_ = false;
}

void EquipmentUnit::readClass(dao::Database* via) {
  CEquipmentClassSet classes;
  if (classes.OpenSet(equipmentClassId_, via) && !classes.IsEOF()) {
    // takeClass overwrites classRoles_, so roles from the drop-down rows can be added only after
    // it.
    takeClass(classes.m_ClassName, classes.m_EquipmentType);
    // A class of the plant's own takes the role its drop-down rows give it (an emission-control
    // device); the classes the engine names are read by name alone.
    if (!className_.empty() && !isKnownClassName(className_)) classRoles_ |= dropDownRoles(equipmentClassId_);
  }
  classes.CloseSet();
}

namespace {
// The catalog's properties always come through a connection of their own.
bool openProperties(CActualEquipmentPropertySet& set, long id, dao::Database* via) { return set.OpenSet(id, via); }
// Overload resolution on the set's type picks this version for catalog reads; the connection
// argument exists only so that the template can make one call for both kinds.
bool openProperties(CCatalogEquipmentPropertySet& set, long id, dao::Database*) { return set.OpenSet(id); }
}  // namespace

// The old properties are dropped before the set is opened, so a failed open leaves the unit with
// none rather than with those of its former identity. The size check then runs on exactly what was
// read, before a run can change any size.
template <class PropertySet>
void EquipmentUnit::readProperties(long id, dao::Database* via) {
  clearProperties();
  PropertySet properties;
  if (openProperties(properties, id, via)) properties_.readRows(properties);
  properties.CloseSet();
  unusableSize_ = findUnusableSize();
}

// Looks at every stored row, repeated names included, and returns the first bad size in stored
// order.
std::optional<EquipmentUnit::UnusableSize> EquipmentUnit::findUnusableSize() const {
  std::vector<std::string_view> sizes{kCapacity};
  // A filter-dryer's capacity is the product of these two, so a bad value in either spoils it just
  // as a bad capacity would.
  if (classRoles_ & class_role::kFilterDryer) sizes.insert(sizes.end(), {"Surface Area", "Agitator Travel Distance"});
  for (const NamedProperties::Numeric& p : properties_.numerics()) {
    // Skips figures that are missing or usable. What remains is zero, negative, infinite or not a
    // number; the last fails the comparison with 0 and so is caught as well.
    if (!isGiven(p.value) || (p.value > 0.0 && std::isfinite(p.value))) continue;
    for (std::string_view size : sizes) {
      if (!equalsIgnoreCase(p.name, size)) continue;
      // The stored figure is in internal units, so it is converted back to the unit the property
      // was entered in. Without a unit the number is shown as it stands.
      const double stored = p.unit.empty() ? p.value : convertInternalToUserUnits(p.unit, p.value, 1.0, 1.0);
      return UnusableSize{p.name, formatGeneral(stored) + (p.unit.empty() ? "" : " " + p.unit)};
    }
  }
  return std::nullopt;
}

// Only ids and texts are taken from the row itself, so no unit conversion is run on it. The actual
// id changes to the adopted unit's, which means a later rereadActualEquipment loads that unit's
// row.
void EquipmentUnit::readActualEquipment(CActualEquipmentUnitSet* row) {
  if (!row) return;
  actualEquipmentId_ = row->m_ActualEquipmentID;
  catalogEquipmentId_ = 0;
  readPlace(*row);
  description_ = row->m_Description;
  equipmentClassId_ = row->m_EquipmentClassID;
  manufacturer_ = row->m_Manufacturer;
  modelNumber_ = row->m_ModelNumber;
  serialNumber_ = row->m_SerialNumber;
  safetyNote_ = row->m_SafetyNote;
  catalogEquipmentName_ = row->m_VNTag;
  readClass(row->GetDatabase());
  readProperties<CActualEquipmentPropertySet>(actualEquipmentId_, row->GetDatabase());
  defaultPressureFlag_ = 1;
  replaced_ = 1;
  resetDone_ = false;
  selectionPriority_ = 0;
  requestedId_ = 0;
}

// actualEquipmentId_ is not touched, so rereadActualEquipment can still bring back the unit that
// was there before the catalog item was chosen.
void EquipmentUnit::readCatalogEquipment(CCatalogEquipmentUnitSet* row) {
  if (!row) return;
  catalogEquipmentId_ = row->m_CatalogEquipmentID;
  equipmentClassId_ = row->m_EquipmentClassID;
  manufacturer_ = row->m_Manufacturer;
  description_ = row->m_Description;
  modelNumber_ = row->m_ModelNumber;
  serialNumber_ = row->m_SerialNumber;
  safetyNote_ = row->m_SafetyNote;
  catalogEquipmentName_ = row->m_CatalogEquipmentName;
  readClass(nullptr);
  readProperties<CCatalogEquipmentPropertySet>(catalogEquipmentId_, nullptr);
  defaultPressureFlag_ = 1;
  resetDone_ = false;
  // These volumes were measured for the former equipment, so they are cleared with it.
  volumePerBatchSize_ = unscaledVolume_ = minimumVolumePerBatchSize_ = 0;
  selectionPriority_ = 0;
  requestedId_ = 0;
}

void EquipmentUnit::rereadActualEquipment() {
  CActualEquipmentUnitSet row;
  if (row.OpenSet(actualEquipmentId_) && !row.IsEOF()) readFull(row);
  row.CloseSet();
}

// Calls a pure virtual method, so it may run only once the derived class is under construction,
// not from a constructor of this class. The ids are collected and the set closed first, so the
// list is not held open while each unit is read.
void EquipmentUnit::readAssociatedUnits() {
  std::vector<long> ids;
  CAssociatedEquipmentSet associated;
  if (associated.OpenSet(actualEquipmentId_))
    for (; !associated.IsEOF(); associated.MoveNext()) ids.push_back(associated.m_AssociatedEquipmentID);
  associated.CloseSet();
  for (long id : ids) addAssociatedUnit(id);
}

void EquipmentUnit::truncateHistory(const Array<long>& /*operationIds*/, int /*first*/) {
  // The base keeps no use history of its own; the kinds cut theirs and then call this.
}

void EquipmentUnit::raiseAvailableFrom(double t) {
  if (t > availableFrom_) availableFrom_ = t;
}

// The marker 1e35 is refused along with infinite and non-positive values, so this cannot be used
// to remove an override.
void EquipmentUnit::setCapacityOverride(double c) {
  if (c > 0 && isGiven(c) && std::isfinite(c)) capacityOverride_ = c;
}

// Zero means not set yet. The default is stored on first use and reused until resetForRun or a
// full read puts the setting back to 0, so this getter changes the unit.
double EquipmentUnit::getPressureSetting() {
  if (pressureSetting_ == 0) pressureSetting_ = operationDefault(kDefaultPressureId);
  return pressureSetting_;
}

long EquipmentUnit::getHeadspaceGasId() {
  if (headspaceGasId_ == 0) headspaceGasId_ = defaultGasID(kDefaultHeadspaceGasId);
  return headspaceGasId_;
}

// Null before the first resetForRun, when figures may already be read; resetForRun then has the
// defaults told so far counted with the run's step.
IStep* EquipmentUnit::countingStep() const { return simulation_ ? simulation_->getFirstStep() : nullptr; }

// During report reads the caller's rule is copied and made quiet, and no step is passed. The
// figure is still looked up under the same rule.
double EquipmentUnit::readFigure(std::string_view name, const FigureRule& rule) const {
  if (!reporting_) return properties_.read(name, rule, tag_, countingStep());
  FigureRule quiet = rule;
  quiet.quiet = true;
  return properties_.read(name, quiet, tag_, nullptr);
}

// Ordinary names are read with a choice rule, which leaves a missing figure for the caller to deal
// with. A temperature difference needs its own loop because the correction depends on the unit of
// the row that is found.
double EquipmentUnit::getNumericProperty(std::string_view name) const {
  if (!equalsIgnoreCase(name, "deltaT")) return readFigure(name, FigureRule::choice());
  // The stored value went through an absolute-temperature conversion; undo the offset.
  const std::uint32_t key = NamedProperties::caseBlindKey(name);
  double value = kNotGiven;
  for (const NamedProperties::Numeric& p : properties_.numerics()) {
    // Comparing keys first spares most text comparisons, and the name check settles rows whose
    // keys happen to agree. Rows with a missing or negative value are passed over, so a later row
    // of the same name can still answer.
    if (p.key != key || !equalsIgnoreCase(p.name, name) || !isGiven(p.value) || p.value < 0) continue;
    if (p.unit == "C")
      value = p.value - 273.15;
    else if (p.unit == "F")
      value = ((p.value - 273.15) * 1.8 + 32.0) * 5.0 / 9.0;
    else
      value = p.value;
    break;
  }
  // This branch bypasses readFigure, so it reports the outcome of the read itself.
  NamedProperties::notify(tag_, name, FigureRule::Absence::Choice, isGiven(value), value);
  return value;
}

std::string EquipmentUnit::getTextProperty(std::string_view name) const { return properties_.readText(name, tag_); }

// Tries the sources in order and returns at the first that applies. A filter-dryer with 0.5 m of
// travel and 2 m2 of area has 1 m3; if either figure is missing it goes on like any other unit.
double EquipmentUnit::getCapacity() const {
  if (classRoles_ & class_role::kFilterDryer) {
    const double travel = getAgitatorTravelDistance();
    const double area = getSurfaceArea();
    if (isGiven(travel) && isGiven(area)) return travel * area;
  }
  // A unit without a capacity takes the default one, told; a place that only holds material
  // (an inventory location) is never limited by it, so nothing is said of it there.
  // The default stands in only where the unit gives none: it is looked up only then.
  const bool given = givesFigure(kCapacity);
  // True for any unit that gives a capacity, whatever its type; in that case it only chooses the
  // unit label in the rule below.
  const bool batch = given || equalsIgnoreCase(equipmentType_, "Batch");
  const double standIn = given ? kNotGiven : batch ? operationDefault(kDefaultBatchCapacityId) : 0.001;
  if (!given && isInventoryLocation()) return standIn;
  if (!given && (classRoles_ & class_role::kPackedColumn)) {
    // The default is a column's capacity, the voids of its bed: it stands for the whole volume
    // that holds them at the column's fill factor, and is told as that.
    const double fill = getMaximumFillFactor();
    // Called only for its message; the result is dropped. With a default of 4 and a fill factor of
    // 0.4, the run is told of a whole volume of 10 while 4 is returned. The check on the fill
    // factor prevents a division by zero.
    readFigure(kCapacity, FigureRule::byDefault(fill > 0.0 ? standIn / fill : standIn, "m3"));
    return standIn;
  }
  const double capacity = readFigure(kCapacity, FigureRule::byDefault(standIn, batch ? "m3" : "m3/s"));
  // A stored column capacity is the whole volume, so 10 m3 at a fill factor of 0.4 gives 4 m3 of
  // voids.
  if (given && (classRoles_ & class_role::kPackedColumn)) return capacity * getMaximumFillFactor();
  return capacity;
}

bool EquipmentUnit::givesFigure(std::string_view name) const {
  const NamedProperties::Numeric* found = properties_.findNumeric(name);
  return found && isGiven(found->value);
}

double EquipmentUnit::getEffectiveCapacity() const {
  return isGiven(capacityOverride_) ? capacityOverride_ : getCapacity();
}

// Changes the stored property but not capacityOverride_, so getEffectiveCapacity goes on returning
// an override that was set earlier.
void EquipmentUnit::setCapacity(double c) {
  if (!isGiven(c) || !std::isfinite(c)) return;
  setEveryNumericProperty(kCapacity, c);
}

// The inverse of usableVolume: holding 8 m3 at a fill factor of 0.8 takes a capacity of 10, while
// a column is simply given 8. The negated test also turns away a factor that is not a number.
void EquipmentUnit::sizeCapacityToVolume(double volume) {
  const double fillFactor = getMaximumFillFactor();
  if (!(fillFactor > 0.0)) return;
  setCapacity(isChromatographyColumn() ? volume : volume / fillFactor);
}

bool EquipmentUnit::isChromatographyColumnClass(std::string_view className) {
  return hasClassRole(className, class_role::kPackedColumn);
}

// For a column without a stored capacity, dividing by the fill factor undoes the reduction that
// the default stands for, which gives the same whole volume that getCapacity tells the run.
double EquipmentUnit::getWholeVolume() const {
  if (!isChromatographyColumn()) return getCapacity();
  const double volume = getCapacityProperty();
  if (isGiven(volume)) return volume;
  const double fillFactor = getMaximumFillFactor();
  return fillFactor > 0.0 ? getCapacity() / fillFactor : getCapacity();
}

double EquipmentUnit::getBatchSizeForVolume(double volume) const {
  const double room = volume - unscaledVolume_;
  if (!(room >= 0.0)) return 0.0;
  return volumePerBatchSize_ > 0.0 ? room / volumePerBatchSize_ : kNotGiven;
}

// A whole volume of 10 at a fill factor of 0.8 leaves 8 usable, but a column keeps all 10, because
// its contents are counted together with the packing.
double EquipmentUnit::usableVolume(std::string_view className, double wholeVolume, double fillFactor) {
  return isChromatographyColumnClass(className) ? wholeVolume : wholeVolume * fillFactor;
}

std::string EquipmentUnit::getDesignName() const {
  return catalogEquipmentName_.empty() ? tag_ : catalogEquipmentName_;
}

void EquipmentUnit::setEveryNumericProperty(std::string_view name, double value) {
  properties_.setEveryNumeric(name, value);
}

double EquipmentUnit::getMaximumFillFactor() const { return readFactor(kMaximumFillFactor); }

// The default is looked up only when the unit has no factor of its own. Passing the missing marker
// to maximumFillFactorOf is what yields that default, so a stored 80 percent is told as 0.8.
double EquipmentUnit::readFactor(std::string_view name) const {
  const double standIn = givesFigure(name) ? kNotGiven : maximumFillFactorOf(kNotGiven);
  return readFigure(name, FigureRule::byDefault(standIn, "fraction"));
}

double EquipmentUnit::maximumFillFactorOf(double given) {
  return isGiven(given) ? given : operationDefault(kDefaultFillFactorPercentId) / 100.0;
}

void EquipmentUnit::setMaximumFillFactor(double f) {
  if (!isGiven(f) || !(f > 0) || f > 1) return;
  setEveryNumericProperty(kMaximumFillFactor, f);
  // Has to follow the property change, because a column's capacity is multiplied by the factor
  // just stored: 10 m3 at 0.4 fixes the override at 4. Any earlier override is replaced.
  capacityOverride_ = getCapacity();
}

double EquipmentUnit::getMaximumFlowFactor() const {
  return readFactor(kMaximumFlowFactor);
}

double EquipmentUnit::getAgitatorDiameter() const {
  if (equalsIgnoreCase(className_, "Agitator - Impeller") || equalsIgnoreCase(className_, "Agitator - Blade"))
    return getNumericProperty("Impeller Diameter");
  return getNumericProperty("Agitator Diameter");
}

// The role is a bit mask, so one shared bit is enough to match. The returned unit still belongs to
// this one and must not be deleted by the caller.
EquipmentUnit* EquipmentUnit::findAssociatedWithRole(std::uint32_t role) const {
  for (const std::unique_ptr<EquipmentUnit>& unit : associatedUnits_)
    if (unit->classRoles_ & role) return unit.get();
  return nullptr;
}

EquipmentUnit* EquipmentUnit::getAgitator() const { return findAssociatedWithRole(class_role::kAgitator); }

EquipmentUnit* EquipmentUnit::getHeatTransferDevice() const {
  return findAssociatedWithRole(class_role::kHeatingDevice);
}

int EquipmentUnit::getAssociatedUnitCount() const { return static_cast<int>(associatedUnits_.size()); }

const EquipmentUnit* EquipmentUnit::getAssociatedUnit(int index) const {
  return index >= 0 && index < getAssociatedUnitCount() ? associatedUnits_[static_cast<std::size_t>(index)].get()
                                                        : nullptr;
}

// A unit that lacks the property counts as having the jacket on its dish.
bool EquipmentUnit::isJacketOnDish() const { return !equalsIgnoreCase(getTextProperty("Jacket On Dish"), "no"); }

bool EquipmentUnit::operator==(const EquipmentUnit& other) const { return equalsIgnoreCase(tag_, other.tag_); }

// Name, roles, type and basis are set together because the roles and the basis are derived from
// the other two. Role tests elsewhere rely on classRoles_ matching the current name.
void EquipmentUnit::takeClass(const std::string& className, const std::string& equipmentType) {
  className_ = className;
  classRoles_ = classRolesOf(className_);
  equipmentType_ = equipmentType;
  capacityBasis_ = capacityBasisOf(equipmentType_);
}

bool EquipmentUnit::isInventoryLocationClass(std::string_view className) {
  return isInventoryLocationClassName(className);
}

bool EquipmentUnit::isBufferTankClass(std::string_view className) { return isBufferTankClassName(className); }

std::string EquipmentUnit::capacityBasisOf(const std::string& equipmentType) {
  if (equalsIgnoreCase(equipmentType, "Batch")) return "Volume";
  if (equalsIgnoreCase(equipmentType, "Continuous")) return "VolumeFlowRate";
  return {};
}

// The unusable size was found among the properties being dropped, so it goes with them. Appending
// properties afterwards does not check them; only readProperties does.
void EquipmentUnit::clearProperties() {
  properties_.clear();
  unusableSize_.reset();
}

void EquipmentUnit::appendNumericProperty(const std::string& name, double value, const std::string& unit) {
  properties_.appendNumeric(name, value, unit);
}

void EquipmentUnit::appendTextProperty(const std::string& name, const std::string& value) {
  properties_.appendText(name, value);
}

double EquipmentUnit::getNumericPropertyAt(int index) const {
  if (index < 0 || index >= getNumericPropertyCount()) return kNotGiven;
  return properties_.numerics()[static_cast<std::size_t>(index)].value;
}

// Null is ignored, so the list holds no empty entries and findAssociatedWithRole can use each one
// without a check.
void EquipmentUnit::adoptAssociatedUnit(std::unique_ptr<EquipmentUnit> unit) {
  if (unit) associatedUnits_.push_back(std::move(unit));
}

}  // namespace bw
