#include "equipment/EquipmentUnit.h"

#include <cmath>
#include <utility>

#include "equipment/EquipmentDefaults.h"
#include "foundation/TextHelpers.h"

namespace bw {

namespace {

constexpr std::string_view kCapacity = "Capacity";
constexpr std::string_view kMaximumFillFactor = "Maximum Fill Factor (0 - 1)";
constexpr std::string_view kMaximumFlowFactor = "Maximum Flow Factor (0 - 1)";

const std::vector<std::string_view> kAgitatorClasses = {
    "Agitator - Anchor",  "Agitator - Helical Ribbon",
    "Agitator - Propellor", "Agitator - Paddle",
    "Agitator - Turbine", "Agitator - 3 Blade Retreat Impeller",
    "Agitator - Impeller", "Agitator - Blade"};

const std::vector<std::string_view> kHeatTransferDeviceClasses = {
    "Jacket - Conventional",  "Jacket - Baffled Conventional", "Jacket - Agitated Conventional",
    "Internal Helical-Coil",  "Jacket - Dimple",               "Jacket - Half-Pipe Coils",
    "Jacket - User-Defined"};

bool isGiven(double value) { return value != EquipmentUnit::kNotGiven; }

}  // namespace

EquipmentUnit::EquipmentUnit() = default;

EquipmentUnit::EquipmentUnit(const EquipmentUnit& other) {
  copyFieldsFrom(other);
  replaced_ = 0;
  releaseFlag_ = 0;
}

EquipmentUnit& EquipmentUnit::operator=(const EquipmentUnit& other) {
  if (this != &other) copyFieldsFrom(other);
  return *this;
}

EquipmentUnit::~EquipmentUnit() = default;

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
  equipmentType_ = o.equipmentType_;
  description_ = o.description_;
  modelNumber_ = o.modelNumber_;
  serialNumber_ = o.serialNumber_;
  safetyNote_ = o.safetyNote_;
  catalogEquipmentName_ = o.catalogEquipmentName_;
  availabilityOffset_ = o.availabilityOffset_;
  availableFrom_ = o.availableFrom_;
  volumePerBatchSize_ = o.volumePerBatchSize_;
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
  numericProperties_ = o.numericProperties_;
  textProperties_ = o.textProperties_;
  operatingCost_ = o.operatingCost_;
  capacityBasis_ = o.capacityBasis_;
  capacityOverride_ = o.capacityOverride_;
  resetDone_ = o.resetDone_;
  bedVolume_ = o.bedVolume_;
}

void EquipmentUnit::resetForRun(ISimulation* /*simulation*/) { resetDone_ = true; }

void EquipmentUnit::truncateHistory(const Array<long>& /*operationIds*/, int /*first*/) {
  // The base keeps no use history of its own; the kinds cut theirs and then call this.
}

void EquipmentUnit::raiseAvailableFrom(double t) {
  if (t > availableFrom_) availableFrom_ = t;
}

void EquipmentUnit::setCapacityOverride(double c) {
  if (c > 0 && isGiven(c) && std::isfinite(c)) capacityOverride_ = c;
}

double EquipmentUnit::getPressureSetting() {
  if (pressureSetting_ == 0) pressureSetting_ = getEquipmentDefault(kDefaultPressureId);
  return pressureSetting_;
}

long EquipmentUnit::getHeadspaceGasId() {
  if (headspaceGasId_ == 0) headspaceGasId_ = getEquipmentDefaultAsLong(kDefaultHeadspaceGasId);
  return headspaceGasId_;
}

double EquipmentUnit::getNumericProperty(std::string_view name) const {
  if (!equalsIgnoreCase(name, "deltaT")) {
    for (const NumericProperty& p : numericProperties_)
      if (equalsIgnoreCase(p.name, name)) return p.value;
    return kNotGiven;
  }
  // The stored value went through an absolute-temperature conversion; undo the offset.
  for (const NumericProperty& p : numericProperties_) {
    if (!equalsIgnoreCase(p.name, name) || !isGiven(p.value) || p.value < 0) continue;
    if (p.unit == "C") return p.value - 273.15;
    if (p.unit == "F") return ((p.value - 273.15) * 1.8 + 32.0) * 5.0 / 9.0;
    return p.value;
  }
  return kNotGiven;
}

std::string EquipmentUnit::getTextProperty(std::string_view name) const {
  for (const TextProperty& p : textProperties_)
    if (equalsIgnoreCase(p.name, name)) return p.value;
  return {};
}

double EquipmentUnit::getCapacity() const {
  if (equalsIgnoreCase(className_, "Filter - Dryer")) {
    const double travel = getAgitatorTravelDistance();
    const double area = getSurfaceArea();
    if (isGiven(travel) && isGiven(area)) return travel * area;
  }
  const double capacity = getCapacityProperty();
  if (equalsIgnoreCase(className_, "Column - Chromatography") && isGiven(capacity))
    return capacity * getMaximumFillFactor();
  if (isGiven(capacity)) return capacity;
  if (equalsIgnoreCase(equipmentType_, "Batch")) return getEquipmentDefault(kDefaultBatchCapacityId);
  return 0.001;
}

double EquipmentUnit::getEffectiveCapacity() const {
  return isGiven(capacityOverride_) ? capacityOverride_ : getCapacity();
}

void EquipmentUnit::setCapacity(double c) {
  if (!isGiven(c) || !std::isfinite(c)) return;
  setEveryNumericProperty(kCapacity, c);
}

void EquipmentUnit::setEveryNumericProperty(std::string_view name, double value) {
  bool found = false;
  for (NumericProperty& p : numericProperties_) {
    if (!equalsIgnoreCase(p.name, name)) continue;
    p.value = value;
    found = true;
  }
  // A value the unit sets itself has no database unit.
  if (!found) appendNumericProperty(std::string(name), value, "");
}

double EquipmentUnit::getMaximumFillFactor() const {
  const double f = getNumericProperty(kMaximumFillFactor);
  return isGiven(f) ? f : getEquipmentDefault(kDefaultFillFactorPercentId) / 100.0;
}

void EquipmentUnit::setMaximumFillFactor(double f) {
  if (!isGiven(f) || !(f > 0) || f > 1) return;
  setEveryNumericProperty(kMaximumFillFactor, f);
  capacityOverride_ = getCapacity();
}

double EquipmentUnit::getMaximumFlowFactor() const {
  const double f = getNumericProperty(kMaximumFlowFactor);
  return isGiven(f) ? f : getEquipmentDefault(kDefaultFillFactorPercentId) / 100.0;
}

double EquipmentUnit::getAgitatorDiameter() const {
  if (equalsIgnoreCase(className_, "Agitator - Impeller") || equalsIgnoreCase(className_, "Agitator - Blade"))
    return getNumericProperty("Impeller Diameter");
  return getNumericProperty("Agitator Diameter");
}

EquipmentUnit* EquipmentUnit::findAssociatedOfClass(const std::vector<std::string_view>& classNames) const {
  for (const std::unique_ptr<EquipmentUnit>& unit : associatedUnits_)
    for (std::string_view name : classNames)
      if (equalsIgnoreCase(unit->className_, name)) return unit.get();
  return nullptr;
}

EquipmentUnit* EquipmentUnit::getAgitator() const { return findAssociatedOfClass(kAgitatorClasses); }

EquipmentUnit* EquipmentUnit::getHeatTransferDevice() const {
  return findAssociatedOfClass(kHeatTransferDeviceClasses);
}

bool EquipmentUnit::isJacketOnDish() const { return !equalsIgnoreCase(getTextProperty("Jacket On Dish"), "no"); }

bool EquipmentUnit::operator==(const EquipmentUnit& other) const { return equalsIgnoreCase(tag_, other.tag_); }

void EquipmentUnit::takeClass(const std::string& className, const std::string& equipmentType) {
  className_ = className;
  equipmentType_ = equipmentType;
  capacityBasis_.clear();
  if (equalsIgnoreCase(equipmentType_, "Batch"))
    capacityBasis_ = "Volume";
  else if (equalsIgnoreCase(equipmentType_, "Continuous"))
    capacityBasis_ = "VolumeFlowRate";
}

void EquipmentUnit::clearProperties() {
  numericProperties_.clear();
  textProperties_.clear();
}

void EquipmentUnit::appendNumericProperty(const std::string& name, double value, const std::string& unit) {
  numericProperties_.push_back({name, value, unit});
}

void EquipmentUnit::appendTextProperty(const std::string& name, const std::string& value) {
  textProperties_.push_back({name, value});
}

double EquipmentUnit::getNumericPropertyAt(int index) const {
  if (index < 0 || index >= getNumericPropertyCount()) return kNotGiven;
  return numericProperties_[static_cast<std::size_t>(index)].value;
}

void EquipmentUnit::adoptAssociatedUnit(std::unique_ptr<EquipmentUnit> unit) {
  if (unit) associatedUnits_.push_back(std::move(unit));
}

}  // namespace bw
