/*
 * Works out the geometry that heat transfer needs for a vessel, its agitator and its jacket or
 * coil: diameters, flow path, flow area, jacket volume and the area the contents wet. The setters
 * come first, then a run reads the vessel, agitator and device, replaces missing figures by
 * numbered defaults, and computes head and straight side, device and wetted area in that order.
 * All steps pass their results on through member fields, so each relies on the ones before it. The
 * owner's calculation case mainly decides which defaults are announced, but also affects the
 * agitator speed and half-pipe areas.
 */
#include "submodels/heat/SubModelHeatTransferGeometry.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "equipment/EquipmentUnit.h"
#include "foundation/NumericHelpers.h"
#include "foundation/TextHelpers.h"
#include "submodels/heat/VesselHead.h"

namespace bw {

namespace {

// Owner calculation cases.
constexpr int kUBasedHeating = 33;
constexpr int kAlternateDeviceHeating = 36;
// Besides opening up most messages and rows, this case keeps the speed set before the run and
// scales half-pipe areas by pipe size over pitch.
constexpr int kVesselPackage = 43;

// These names are compared, ignoring case, with the class name of the heating device. The
// conventional jacket is also the type assumed when the vessel has no device.
constexpr char kConventionalJacket[] = "Jacket - Conventional";
constexpr char kAgitatedJacket[] = "Jacket - Agitated Conventional";
constexpr char kBaffledJacket[] = "Jacket - Baffled Conventional";
constexpr char kInternalCoil[] = "Internal Helical-Coil";
constexpr char kHalfPipeJacket[] = "Jacket - Half-Pipe Coils";
constexpr char kDimpleJacket[] = "Jacket - Dimple";

// The spelling of the class name; the rows spell it "Propeller".
constexpr char kPropellerAgitator[] = "Agitator - Propellor";

// Default ids.
constexpr long kDefaultAgitatorSpeed = 110;  // rad/s
constexpr long kDefaultHeatTransferArea = 113;  // m2

// Shape factors of a half-pipe whose development angle is not pi.
constexpr double kHalfPipePerimeterFactor = 2.3380140935061746;
constexpr double kHalfPipeAreaFactor = 1.2283627275536901;

// Pi squared, for the length of one helical turn around a conventional jacket.
constexpr double kPiSquared = 9.869604401090658;

// The internal unit of a figure of the quantity, as a Default shows it.
std::string_view figureUnit(bool percent, const char* quantityType) {
  if (percent) return "%";
  // Must come before the string_view is built, because constructing one from a null pointer is
  // undefined. Plain figures pass null and get no unit.
  if (!quantityType) return {};
  const std::string_view quantity = quantityType;
  if (quantity == "Length") return "m";
  if (quantity == "ThermalConductivity") return "W/m-K";
  if (quantity == "HeatTransferCoefficient") return "W/m2-K";
  if (quantity == "RateOfRotation") return "rad/s";
  if (quantity == "Angle") return "rad";
  return {};
}

// A quotient that a zero divisor leaves at 0.
double ratio(double numerator, double denominator) { return denominator == 0.0 ? 0.0 : numerator / denominator; }

}  // namespace

// The contents are copied, so later changes to the caller's object are not seen. The agitator is
// looked up here already, so that setAgitatorSpeed can use it before the run.
SubModelHeatTransferGeometry::SubModelHeatTransferGeometry(const Contents* contents)
    : contents_(contents ? *contents : Contents()) {
  // The cast gives null when the contents are held by something other than an EquipmentUnit;
  // runCalculation then returns at once.
  vesselUnit_ = dynamic_cast<EquipmentUnit*>(contents_.getEquipmentUnit());
  if (vesselUnit_) agitatorUnit_ = vesselUnit_->getAgitator();
  if (agitatorUnit_) agitatorType_ = agitatorUnit_->getClassName();
}

void SubModelHeatTransferGeometry::setAgitatorUnit(EquipmentUnit* unit) {
  if (!unit) return;
  agitatorUnit_ = unit;
  agitatorType_ = unit->getClassName();
}

// Null is ignored and leaves the choice to readVessel, which takes the vessel's own device only
// when none was set here.
void SubModelHeatTransferGeometry::setHeatingDeviceUnit(EquipmentUnit* unit) {
  if (!unit) return;
  heatingDeviceUnit_ = unit;
  deviceType_ = unit->getClassName();
}

// Settles the speed in the order given value, agitator's own "Speed", default 110. For example, 5
// is kept as "Defined", while 0 or kNotGiven falls through to the agitator. Call it after
// setAgitatorUnit, since it asks the agitator known at that moment.
void SubModelHeatTransferGeometry::setAgitatorSpeed(double given) {
  const char* basis = "Default";
  if (given > 0.0 && given != kNotGiven) {
    agitatorSpeed_ = given;
    basis = "Defined";
  } else if (agitatorUnit_) {
    const std::string tag = agitatorUnit_->getTag();
    const double own = agitatorUnit_->getNumericProperty("Speed");
    // -1e35: the speed was a percentage of a maximum this agitator does not have.
    if (own > 0.0 && own != kNotGiven) {
      agitatorSpeed_ = own;
      // The value -kNotGiven gets a message of its own, with the agitator's tag, in place of the
      // ordinary default message.
      if (given == -kNotGiven)
        addMessage(10000628, tag, tag);
      else
        addDefaultMessage({0, {100003}}, 10000613, tag);
    } else {
      agitatorSpeed_ = getDefault(kDefaultAgitatorSpeed);
      if (given == -kNotGiven)
        addMessage(10000629, tag);
      else
        addDefaultMessage({0, {100003}}, 10000612);
    }
  } else {
    agitatorSpeed_ = getDefault(kDefaultAgitatorSpeed);
    addDefaultMessage({0, {100003}}, 10000612);
  }
  // One row is added whatever the source; the basis stays "Default" even when the agitator's own
  // speed was used.
  addResult("Agitator Speed", basis, "RateOfRotation", agitatorSpeed_, 0.0, 0.0);
}

int SubModelHeatTransferGeometry::runCalculation() {
  // Contents that no vessel holds have no geometry to work out.
  if (!vesselUnit_) return 0;
  // The order matters: readVessel fixes the device and diameters, computeVesselGeometry the
  // straight side that the device geometry takes its share of, and computeWettedArea needs the
  // jacket volume, path length and largest jacketed area from that.
  readVessel();
  readAgitator();
  readDevice();
  computeVesselGeometry();
  computeDeviceGeometry();
  computeWettedArea();
  return 0;
}

// Tells whether the current owner is among those that get a message or row. None is false for
// every owner, which is how a table entry switches its message or row off.
bool SubModelHeatTransferGeometry::announces(Owners owners) const {
  switch (owners) {
    case Owners::All:
      return true;
    case Owners::Package:
      return ownerCalculationCase_ == kVesselPackage;
    case Owners::PackageOrCoilHeating:
      return ownerCalculationCase_ == kVesselPackage || ownerCalculationCase_ == kAlternateDeviceHeating;
    case Owners::None:
      break;
  }
  return false;
}

bool SubModelHeatTransferGeometry::isDevice(const char* className) const {
  return equalsIgnoreCase(deviceType_, className);
}

bool SubModelHeatTransferGeometry::isAgitator(const char* className) const {
  return equalsIgnoreCase(agitatorType_, className);
}

void SubModelHeatTransferGeometry::addDefaultRow(const char* description, double value, RowUnit rowUnit,
                                                 const char* quantityType) {
  switch (rowUnit) {
    case RowUnit::Typed:
      addResult(description, "Default", quantityType, value, 0.0, 0.0);
      break;
    case RowUnit::Percent:
      addResultRow(description, "Default", value, "Percent");
      break;
    case RowUnit::Plain:
      addResultRow(description, "Default", value, "");
      break;
  }
}

// A row that carries only text: kNotGiven stands in the place of the figure.
void SubModelHeatTransferGeometry::addNameRow(const std::string& description, const std::string& basis) {
  addResultRow(description, basis, kNotGiven, "");
}

// Reads one figure from the unit, or its default when the unit is null or lacks it. Message and
// row are controlled separately: a message number of 0 is passed on when no message is wanted, and
// a row is added only for a figure the unit did not give. A vessel without "Baffle Width" thus
// gets default 89 and a row, but no message.
double SubModelHeatTransferGeometry::readValue(const EquipmentUnit* unit, const char* property, long defaultId,
                                               long message, bool withMessage, const char* row, bool withRow,
                                               RowUnit rowUnit, const char* quantityType) {
  const bool given = unit && unit->givesFigure(property);
  const double value = readUnitFigure(unit, property, defaultId, figureUnit(rowUnit == RowUnit::Percent, quantityType),
                                      withMessage ? message : 0);
  if (!given && row && withRow) addDefaultRow(row, value, rowUnit, quantityType);
  return value;
}

// Runs through a table and stores each figure in the field its member pointer names. A null device
// is allowed: every figure then comes from its default.
void SubModelHeatTransferGeometry::readDeviceValues(const DeviceValue* first, const DeviceValue* last) {
  for (const DeviceValue* v = first; v != last; ++v)
    this->*(v->field) = readValue(heatingDeviceUnit_, v->property, v->defaultId, v->message, announces(v->messageTo),
                                  v->row, announces(v->rowTo), v->rowUnit, v->quantityType);
}

// Called for jackets only, after readVessel, so that the device's word on the dish replaces the
// vessel's.
void SubModelHeatTransferGeometry::readJacketTexts() {
  // A jacket that says nothing covers the dish; without a device nothing is said.
  jacketOnDish_ = !heatingDeviceUnit_ || heatingDeviceUnit_->isJacketOnDish() ? 1 : 0;
  jacketEntry_ = heatingDeviceUnit_ ? heatingDeviceUnit_->getTextProperty("Jacket Entry") : std::string();
  if (jacketEntry_.empty()) jacketEntry_ = "top";
}

void SubModelHeatTransferGeometry::readVessel() {
  EquipmentUnit* vessel = vesselUnit_;
  // A starting value. It stands for an internal coil and for device types that readDevice has no
  // table for.
  jacketOnDish_ = vessel->isJacketOnDish() ? 1 : 0;
  bottomHeadType_ = vessel->getTextProperty("Bottom Dish");
  capacity_ = vessel->getCapacity();
  straightSideHeight_ = vessel->getNumericProperty("Straight Side");
  if (!heatingDeviceUnit_) heatingDeviceUnit_ = vessel->getHeatTransferDevice();
  if (heatingDeviceUnit_) deviceType_ = heatingDeviceUnit_->getClassName();

  const bool package = announces(Owners::Package);
  // Announced to every owner, unlike the wall, fouling and lining figures below, whose messages
  // and rows go to the vessel package only.
  diameter_ = readValue(vessel, "Internal Diameter", 83, 10000166, true, "Vessel Diameter", true, RowUnit::Typed,
                        "Length");
  if (bottomHeadType_.empty()) bottomHeadType_ = kHeadFlat;
  if (straightSideHeight_ == kNotGiven) straightSideHeight_ = 0.0;
  // Only the type is set; the device pointer stays null. The conventional branch of readDevice
  // then runs on defaults and leaves out the tag row. The row below is added for every owner, the
  // message for three cases only.
  if (!heatingDeviceUnit_) {
    deviceType_ = kConventionalJacket;
    if (ownerCalculationCase_ == kUBasedHeating || ownerCalculationCase_ == kAlternateDeviceHeating ||
        ownerCalculationCase_ == kVesselPackage)
      addDefaultMessage(unitField(vessel, "Heat Transfer Device"), 10000167);
    addNameRow("Heating Device Type: Conventional Jacket", "Default");
  }
  wallConductivity_ = readValue(vessel, "Wall Conductivity", 85, 10000168, package, "Vessel Wall Conductivity",
                                package, RowUnit::Typed, "ThermalConductivity");
  wallThickness_ = readValue(vessel, "Wall Thickness", 84, 10000169, package, "Vessel Wall Thickness", package,
                             RowUnit::Typed, "Length");
  // Limits the wall to a tenth of the internal diameter: with a diameter of 2 m, a wall of 0.3 m
  // becomes 0.2 m. This has to precede the outer diameter, which is then 2.4 m.
  if (wallThickness_ > 0.1 * diameter_) {
    wallThickness_ = 0.1 * diameter_;
    addMessage(10000334);
  }
  vesselFoulingCoefficient_ = readValue(vessel, "Fouling Coefficient", 88, 10000170, package,
                                        "Vessel Fouling Coefficient", package, RowUnit::Typed,
                                        "HeatTransferCoefficient");
  outerDiameter_ = diameter_ + 2.0 * wallThickness_;
  liningThickness_ = readValue(vessel, "Lining Thickness", 86, 10000172, package, "Vessel Lining Thickness", package,
                               RowUnit::Typed, "Length");
  liningConductivity_ = readValue(vessel, "Lining Conductivity", 87, 10000171, package, "Vessel Lining Conductivity",
                                  package, RowUnit::Typed, "ThermalConductivity");
  vesselBaffleWidth_ =
      readValue(vessel, "Baffle Width", 89, 0, false, "Vessel Baffle Width", true, RowUnit::Typed, "Length");
  vesselBaffleCount_ =
      readValue(vessel, "# Baffles", 90, 0, false, "Number of Vessel Baffles", true, RowUnit::Plain, nullptr);
}

void SubModelHeatTransferGeometry::readAgitator() {
  // An agitator from the constructor or setAgitatorUnit takes precedence over asking the vessel
  // again.
  if (!agitatorUnit_) agitatorUnit_ = vesselUnit_->getAgitator();
  const bool package = announces(Owners::Package);
  // Without an agitator a propeller is assumed and only its own figures are filled in. Height,
  // blade and turbine fields keep their earlier values, because the branch returns before
  // readAgitatorValues.
  if (!agitatorUnit_) {
    if (package) addDefaultMessage(unitField(vesselUnit_, "Agitator"), 10000173);
    agitatorType_ = kPropellerAgitator;
    agitatorBottomClearance_ = getDefault(102);
    agitatorDiameter_ = getDefault(103);
    agitatorPitchRatio_ = getDefault(111);
    // The package resolved the speed before the run.
    if (!package) agitatorSpeed_ = getDefault(kDefaultAgitatorSpeed);
    agitatorPropellerCount_ = getDefault(109);
    if (package) {
      addNameRow("Agitator Type: Propeller", "Default");
      addDefaultRow("Agitator Bottom Clearance", agitatorBottomClearance_, RowUnit::Typed, "Length");
      addDefaultRow("Agitator Diameter", agitatorDiameter_, RowUnit::Typed, "Length");
      addDefaultRow("Agitator Pitch To Diameter Ratio", agitatorPitchRatio_, RowUnit::Plain, nullptr);
      addDefaultRow("Agitator Number of Propellers", agitatorPropellerCount_, RowUnit::Plain, nullptr);
    }
    return;
  }
  agitatorType_ = agitatorUnit_->getClassName();
  if (package) addNameRow(agitatorUnit_->getTag(), "Agitator Used");
  // An agitator without a class name counts as a propeller, but its figures are still read from
  // the unit. The type has to be settled here, since readAgitatorValues chooses properties and
  // rows by it.
  if (agitatorType_.empty()) {
    agitatorType_ = kPropellerAgitator;
    if (package) addNameRow("Agitator Type: Propeller", "Default");
  }
  readAgitatorValues();
}

// Every figure is read whatever the agitator type; the type only selects some property names and
// decides which defaults are worth a row. A paddle, for example, gets a turbine count but no row
// for it.
void SubModelHeatTransferGeometry::readAgitatorValues() {
  const EquipmentUnit* agitator = agitatorUnit_;
  const bool package = announces(Owners::Package);
  const bool propeller = isAgitator(kPropellerAgitator);
  const bool turbine = isAgitator("Agitator - Turbine");
  const bool impellerOrBlade = isAgitator("Agitator - Impeller") || isAgitator("Agitator - Blade");

  agitatorBottomClearance_ = readValue(agitator, "Bottom Clearance", 102, 0, false, "Agitator Bottom Clearance",
                                       package, RowUnit::Typed, "Length");
  // Impellers and blades keep their diameter under another property name; default, message and row
  // text are the same for both.
  agitatorDiameter_ = readValue(agitator, impellerOrBlade ? "Impeller Diameter" : "Agitator Diameter", 103, 10000174,
                                package, "Agitator Diameter", package, RowUnit::Typed, "Length");
  agitatorHeight_ =
      readValue(agitator, "Height", 107, 0, false, "Agitator Height", package, RowUnit::Typed, "Length");
  agitatorBladeWidth_ =
      readValue(agitator, "Blade Width", 104, 0, false, "Agitator Blade Width", package, RowUnit::Typed, "Length");
  // For the vessel package the speed was settled by setAgitatorSpeed, and reading it again would
  // overwrite that choice.
  if (!package)
    agitatorSpeed_ = readValue(agitator, "Speed", kDefaultAgitatorSpeed, 0, false, "Agitator Speed", true,
                               RowUnit::Typed, "RateOfRotation");
  agitatorPitchRatio_ =
      readValue(agitator, "Pitch/Diameter Ratio", 111, 0, false, "Agitator Pitch To Diameter Ratio",
                package && (propeller || isAgitator("Agitator - Helical Ribbon")), RowUnit::Plain, nullptr);
  agitatorPropellerCount_ = readValue(agitator, "# Propellors", 109, 0, false, "Agitator Number of Propellers",
                                      package && propeller, RowUnit::Plain, nullptr);
  // The blade count of this type is fixed by its name, so the unit is not asked and no default is
  // announced.
  if (isAgitator("Agitator - 3 Blade Retreat Impeller"))
    agitatorBladeCount_ = 3.0;
  else
    agitatorBladeCount_ = readValue(agitator, impellerOrBlade ? "Number of Blades" : "Blades Per Turbine", 106, 0,
                                    false, "Agitator Number of Blades Per Turbine",
                                    package && (turbine || isAgitator("Agitator - Paddle")), RowUnit::Plain, nullptr);
  agitatorBladeAngle_ = readValue(agitator, "Blade Angle", 105, 0, false, "Agitator Blade Angle", package && turbine,
                                  RowUnit::Typed, "Angle");
  agitatorTurbineCount_ = readValue(agitator, "# Turbines", 108, 0, false, "Agitator Number of Turbines",
                                    package && turbine, RowUnit::Plain, nullptr);
}

// Each table entry holds the field, property, default id, message and its owners, row text and its
// owners, and the kind of unit. Entries are read from top to bottom, which is also the order of
// the rows in the results. To read a further figure for a device, add an entry to its table.
void SubModelHeatTransferGeometry::readDevice() {
  using G = SubModelHeatTransferGeometry;
  constexpr Owners none = Owners::None, all = Owners::All, pak = Owners::Package;
  constexpr Owners pakOrCoil = Owners::PackageOrCoilHeating;
  constexpr RowUnit plain = RowUnit::Plain, percent = RowUnit::Percent, typed = RowUnit::Typed;
  constexpr const char* length = "Length";
  constexpr const char* fouling = "HeatTransferCoefficient";

  // Conventional jackets announce to every owner, and take every value from the defaults
  // when the vessel has no device.
  static constexpr DeviceValue kConventional[] = {
      {&G::jacketPercentStraightSide_, "% Straight Side", 80, 0, none, "Jacket Percent Straight Side", all, percent, nullptr},
      {&G::jacketWallThickness_, "Wall Thickness", 81, 0, none, nullptr, none, typed, length},
      {&G::jacketGap_, "Jacket Gap", 78, 0, none, "Jacket Gap", all, typed, length},
      {&G::jacketFoulingCoefficient_, "Fouling Coefficient", 79, 0, none, "Jacket Fouling Coefficient", all, typed, fouling},
  };
  static constexpr DeviceValue kAgitated[] = {
      {&G::jacketPercentStraightSide_, "% Straight Side", 80, 10000175, pak, "Jacket Percent Straight Side", pak, percent, nullptr},
      {&G::nozzleCount_, "# Nozzles", 95, 10000186, pak, "Number of Nozzles", pak, plain, nullptr},
      {&G::nozzleSize_, "Nozzle Size", 96, 10000187, pak, "Nozzle Size", pak, typed, length},
      {&G::nozzleDiameterRatio_, "Nozzle/Diameter Ratio", 97, 10000188, pak, "Nozzle to Diameter Ratio", pak, plain, nullptr},
      {&G::jacketWallThickness_, "Wall Thickness", 81, 0, none, "Jacket Wall Thickness", pak, typed, length},
      {&G::jacketGap_, "Jacket Gap", 78, 10000180, pak, "Jacket Gap", pak, typed, length},
      {&G::jacketFoulingCoefficient_, "Fouling Coefficient", 79, 10000181, pak, "Jacket Fouling Coefficient", pak, typed, fouling},
  };
  // The null row text of the wall thickness means that its default is used without a row for any
  // owner. The number of parallel passes is kept as read, where other jackets set it to 1.
  static constexpr DeviceValue kBaffled[] = {
      {&G::jacketPercentStraightSide_, "% Straight Side", 80, 10000175, pak, "Jacket Percent Straight Side", pak, percent, nullptr},
      {&G::parallelPasses_, "# Parallel Passes", 101, 10000176, pak, "Number of Parallel Passes", pak, plain, nullptr},
      {&G::jacketBaffleLeakage_, "% Baffle Leakage", 92, 10000177, pak, "Jacket Percent Baffle Leakage", pak, percent, nullptr},
      {&G::jacketBaffleWidth_, "Baffle Width", 91, 10000178, pak, "Jacket Baffle Width", pak, typed, length},
      {&G::jacketBaffleCount_, "# Baffles", 93, 10000182, pak, "Jacket Number of Baffles", pak, plain, nullptr},
      {&G::jacketWallThickness_, "Wall Thickness", 81, 0, none, nullptr, none, typed, length},
      {&G::passageWidth_, "Passage Width", 94, 10000179, pak, "Jacket Passage Width", pak, typed, length},
      {&G::jacketGap_, "Jacket Gap", 78, 10000180, pak, "Jacket Gap", pak, typed, length},
      {&G::jacketFoulingCoefficient_, "Fouling Coefficient", 79, 10000181, pak, "Jacket Fouling Coefficient", pak, typed, fouling},
  };
  static constexpr DeviceValue kDimple[] = {
      {&G::jacketPercentStraightSide_, "% Straight Side", 80, 10000175, pak, "Jacket Percent Straight Side", pak, percent, nullptr},
      {&G::jacketBaffleCount_, "# Baffles", 93, 10000182, pak, "Number of Baffles", pak, plain, nullptr},
      {&G::dimpleDiameter1_, "Dimple Diameter 1", 99, 10000183, pak, "Dimple Diameter One", pak, typed, length},
      {&G::dimpleDiameter2_, "Dimple Diameter 2", 100, 10000184, pak, "Dimple Diameter Two", pak, typed, length},
      {&G::jacketWallThickness_, "Wall Thickness", 81, 0, none, "Jacket Wall Thickness", pak, typed, length},
      {&G::jacketGap_, "Jacket Gap", 78, 10000180, pak, "Jacket Gap", pak, typed, length},
      {&G::pitch_, "Center-To-Center Distance", 98, 10000185, pak, "Dimple Center to Center Distance", pak, typed, length},
      {&G::jacketFoulingCoefficient_, "Fouling Coefficient", 79, 10000181, pak, "Jacket Fouling Coefficient", pak, typed, fouling},
  };
  // No entry here sends a message; defaults show up as rows only, and only for the vessel package.
  // The centre distance shares its field with the dimple jacket but has its own default id.
  static constexpr DeviceValue kHalfPipe[] = {
      {&G::jacketPercentStraightSide_, "% Straight Side", 80, 0, none, "Jacket Percent Straight Side", pak, percent, nullptr},
      {&G::parallelPasses_, "# Parallel Passes", 101, 0, none, "Jacket Number of Parallel Passes", pak, plain, nullptr},
      {&G::halfPipeDiameter_, "Half-Pipe Size", 76, 0, none, "Half Pipe Diameter", pak, typed, length},
      {&G::pitch_, "Center-To-Center Distance", 75, 0, none, "Half Pipe Coil Center To Center Distance", pak, typed, length},
      {&G::developmentAngle_, "Development Angle", 77, 0, none, "Development Angle", pak, typed, "Angle"},
      {&G::jacketWallThickness_, "Wall Thickness", 81, 0, none, nullptr, none, typed, length},
      {&G::jacketFoulingCoefficient_, "Fouling Coefficient", 79, 0, none, "Jacket Fouling Coefficient", pak, typed, fouling},
  };
  // Coil dimensions are announced to case 36 as well as to the package, the fouling coefficient to
  // the package only. The pass count has default id 73 here, not the jackets' 101.
  static constexpr DeviceValue kCoil[] = {
      {&G::coilInnerDiameter_, "Tube Internal Diameter", 70, 10000189, pakOrCoil, "Coil Internal Diameter", pakOrCoil, typed, length},
      {&G::coilOuterDiameter_, "Tube External Diameter", 71, 0, none, "Coil Outer Diameter", pakOrCoil, typed, length},
      {&G::parallelPasses_, "# Parallel Passes", 73, 10000176, pakOrCoil, "Number of Parallel Passes", pakOrCoil, plain, nullptr},
      {&G::coilDiameter_, "Coil Diameter", 72, 10000190, pakOrCoil, "Coil Diameter", pakOrCoil, typed, length},
      {&G::jacketFoulingCoefficient_, "Fouling Coefficient", 79, 10000181, pak, "Inside Coil Fouling Coefficient", pak, typed, fouling},
      {&G::coilTurnsPerPass_, "# Coil Turns Per Pass", 74, 10000191, pakOrCoil, "Number of Coil Turns Per Pass", pakOrCoil, plain, nullptr},
  };

  auto tagRow = [this](const char* basis) {
    if (heatingDeviceUnit_) addNameRow(heatingDeviceUnit_->getTag(), basis);
  };
  // Generic so that the length of each table is deduced from its array type; a table can grow
  // without a count to maintain.
  auto readTable = [this](const auto& table) { readDeviceValues(std::begin(table), std::end(table)); };

  if (isDevice(kConventionalJacket)) {
    tagRow("Jacket Used");
    readJacketTexts();
    readTable(kConventional);
  } else if (isDevice(kAgitatedJacket)) {
    readJacketTexts();
    readTable(kAgitated);
  } else if (isDevice(kBaffledJacket)) {
    readJacketTexts();
    readTable(kBaffled);
  } else if (isDevice(kInternalCoil)) {
    // The coil leaves the vessel's jacket texts alone.
    tagRow("Internal Coil Used");
    readTable(kCoil);
    // Keeps the outer diameter above the inner when the two figures contradict each other, as a
    // given bore and a default outside may: 0.05 m inside and 0.04 m outside become 0.05 and 0.06
    // m. Equal diameters are left as they are.
    if (coilInnerDiameter_ > coilOuterDiameter_) coilOuterDiameter_ = coilInnerDiameter_ + 0.01;
  } else if (isDevice(kHalfPipeJacket)) {
    tagRow("Jacket Used");
    readJacketTexts();
    readTable(kHalfPipe);
    // A half-pipe has no gap entry in its table; the pipe's radius takes that place, 0.05 m for a
    // pipe of 0.1 m.
    jacketGap_ = halfPipeDiameter_ * 0.5;
  } else if (isDevice(kDimpleJacket)) {
    tagRow("Jacket Used");
    readJacketTexts();
    readTable(kDimple);
  }
  // Any other device ("Jacket - User-Defined") has no data to read.
}

void SubModelHeatTransferGeometry::computeVesselGeometry() {
  headVolume_ = vesselHeadVolume(bottomHeadType_, diameter_, outerDiameter_);
  headArea_ = vesselHeadArea(bottomHeadType_, diameter_);
  crossSectionArea_ = kVesselPi * diameter_ * diameter_ * 0.25;
  // Keeps the straight side from getting a negative volume. A head of 1 m3 in a vessel of 0.8 m3
  // raises the capacity to 5 m3, which leaves 4 m3 for the straight side.
  if (headVolume_ > capacity_) {
    addMessage(10000162);
    capacity_ = 5.0 * headVolume_;
  }
  straightSideVolume_ = capacity_ - headVolume_;
  // The height follows from the capacity and replaces the figure read from the vessel. With a
  // diameter of 2 m and 6.283 m3 above the head it is 2 m; a head that is not flat then adds half
  // a diameter, for a vessel height of 3 m.
  straightSideHeight_ = ratio(straightSideVolume_, crossSectionArea_);
  straightSideWallArea_ = kVesselPi * diameter_ * straightSideHeight_;
  vesselHeight_ = straightSideHeight_;
  if (!equalsIgnoreCase(bottomHeadType_, kHeadFlat)) vesselHeight_ += 0.5 * diameter_;
}

// Scales the head volume by the ratio of jacket to vessel diameter and takes off the head itself.
// With 2.2 m around 2 m, power 2 gives 0.21 and power 3 gives 0.331 of the head volume. The caller
// must have set jacketInnerDiameter_ first.
double SubModelHeatTransferGeometry::dishJacketVolume(int power) const {
  if (!jacketOnDish_ || outerDiameter_ == 0.0) return 0.0;
  return (std::pow(jacketInnerDiameter_ / outerDiameter_, power) - 1.0) * headVolume_;
}

void SubModelHeatTransferGeometry::computeDeviceGeometry() {
  // The percentage becomes a fraction, 80 to 0.8. These copies are taken before any branch runs,
  // so the branches must not rely on them following later changes to the fields.
  const double P = jacketPercentStraightSide_ / 100.0;
  const double D = diameter_;
  const double Do = outerDiameter_;
  const double gap = jacketGap_;
  if (isDevice(kConventionalJacket)) {
    jacketedHeight_ = straightSideHeight_ * P;
    jacketInnerDiameter_ = 2.0 * (wallThickness_ + gap) + D;
    meanDiameter_ = (Do + jacketInnerDiameter_) / 2.0;
    // One helical turn around the jacket, with the mean circumference as one side and the jacketed
    // height as the other: a mean diameter of 1 m and a height of 2 m give 3.72 m.
    flowPathLength_ = std::sqrt(kPiSquared * meanDiameter_ * meanDiameter_ + jacketedHeight_ * jacketedHeight_);
    jacketVolume_ = jacketedHeight_ * gap * 2.0 * kVesselPi * meanDiameter_ + dishJacketVolume(2);
    flowArea_ = ratio(jacketVolume_, flowPathLength_);
    // The annulus between jacket and vessel, related to the heated outer wall: 2.2 m around 2 m
    // gives (4.84 - 4) / 2 = 0.42 m.
    equivalentDiameter_ = ratio(jacketInnerDiameter_ * jacketInnerDiameter_ - Do * Do, Do);
    maximumJacketedArea_ = straightSideWallArea_ * P;
    parallelPasses_ = 1.0;
  } else if (isDevice(kAgitatedJacket)) {
    jacketInnerDiameter_ = 2.0 * gap + Do;
    jacketOuterDiameter_ = 2.0 * jacketWallThickness_ + jacketInnerDiameter_;
    jacketedHeight_ = straightSideHeight_ * P;
    parallelPasses_ = 1.0;
    const double dji = jacketInnerDiameter_;
    const double djo = jacketOuterDiameter_;
    jacketVolume_ = (dji * dji / 4.0 - Do * Do / 4.0) * kVesselPi * jacketedHeight_ + dishJacketVolume(2);
    flowArea_ = ((djo * djo - dji * dji) * kVesselPi * 0.25 + nozzleSize_ * nozzleSize_ * kVesselPi * nozzleCount_ * 0.25) *
                0.5;
    // Here the path is the volume divided by the flow area, the reverse of the conventional
    // jacket, so both must be computed before it.
    flowPathLength_ = ratio(jacketVolume_, flowArea_);
    // The gap is tested separately because it also divides inside the argument, which ratio cannot
    // guard.
    equivalentDiameter_ = gap == 0.0 ? 0.0 : ratio(flowArea_, (flowArea_ / gap + gap) * 2.0);
    meanDiameter_ = (Do + dji) / 2.0;
    maximumJacketedArea_ = straightSideWallArea_ * P;
  } else if (isDevice(kBaffledJacket)) {
    jacketInnerDiameter_ = 2.0 * (wallThickness_ + gap) + D;
    jacketedHeight_ = straightSideHeight_ * P;
    const double area = straightSideWallArea_ * P + (jacketOnDish_ ? headArea_ : 0.0);
    // The covered surface, dish included, is unrolled into a channel one passage wide. With 9.6 m2
    // of side, 3 m2 of dish, one pass and a width of 0.3 m, the path is 42 m.
    flowPathLength_ = ratio(area, parallelPasses_ * passageWidth_);
    meanDiameter_ = (Do + jacketInnerDiameter_) / 2.0;
    flowArea_ = passageWidth_ * gap;
    // Four times the flow area over the perimeter of the rectangular passage: 0.3 m by 0.05 m
    // gives 0.06 / 0.7 = 0.086 m.
    equivalentDiameter_ = ratio(4.0 * passageWidth_ * gap, (passageWidth_ + gap) * 2.0);
    jacketVolume_ = gap * jacketedHeight_ * kVesselPi * meanDiameter_ + dishJacketVolume(2);
    maximumJacketedArea_ = straightSideWallArea_ * P;
  } else if (isDevice(kDimpleJacket)) {
    jacketInnerDiameter_ = 2.0 * gap + Do;
    parallelPasses_ = 1.0;
    jacketedHeight_ = straightSideHeight_ * P;
    meanDiameter_ = (Do + jacketInnerDiameter_) / 2.0;
    // The baffles split the height into one section more than their number, each crossed in a
    // sloping half turn. Three baffles, a height of 2 m and a mean diameter of 1 m give 4 *
    // sqrt(1.571^2 + 0.5^2) = 6.59 m.
    const double n = jacketBaffleCount_ + 1.0;
    const double turn = kVesselPi * meanDiameter_ * 0.5;
    const double rise = ratio(jacketedHeight_, n);
    flowPathLength_ = n * std::sqrt(turn * turn + rise * rise);
    // The whole expression is guarded, not just the quotient: a ratio of 0 would otherwise leave
    // -1 and a negative volume.
    const double sideVolume =
        Do == 0.0 ? 0.0 : (std::pow(jacketInnerDiameter_ / Do, 2) - 1.0) * straightSideVolume_ * P;
    jacketVolume_ = sideVolume + dishJacketVolume(3);
    const double d1 = dimpleDiameter1_;
    const double d2 = dimpleDiameter2_;
    // The slanted side of a dimple: half the difference of its two diameters across, the gap in
    // height.
    const double c = std::sqrt((d1 - d2) * (d1 - d2) * 0.25 + gap * gap);
    const double o = 2.0 * pitch_ - d1 - d2;
    equivalentDiameter_ = ratio(o, 2.0 * c + o);
    flowArea_ = ratio(jacketVolume_ * o, flowPathLength_ * 2.0 * pitch_);
    maximumJacketedArea_ = straightSideWallArea_ * P;
  } else if (isDevice(kHalfPipeJacket)) {
    const double dh = halfPipeDiameter_;
    // For this device the field holds the pipe diameter, not that of a shell around the vessel.
    // computeWettedArea relies on that when it divides the field by the pitch.
    jacketInnerDiameter_ = dh;
    jacketedHeight_ = straightSideHeight_ * P;
    // The angle is compared with a small tolerance because it is a floating-point figure. Every
    // other angle shares one pair of shape factors, whatever its size.
    const bool semicircle = std::abs(developmentAngle_ - kVesselPi) < 1e-9;
    const double k1 = semicircle ? kVesselPi : kHalfPipePerimeterFactor;
    const double k2 = semicircle ? kVesselPi : kHalfPipeAreaFactor;
    flowArea_ = dh * dh * k2 * 0.125;
    maximumJacketedArea_ = straightSideWallArea_ * P;
    // For the package only the strip under the pipe counts: a pipe of 0.1 m at a pitch of 0.125 m
    // covers 80 % of the wall. A pitch of 0 leaves no area.
    if (ownerCalculationCase_ == kVesselPackage) maximumJacketedArea_ *= ratio(dh, pitch_);
    meanDiameter_ = ratio(flowArea_, dh) + Do;
    jacketVolume_ = ratio(kVesselPi * meanDiameter_ * flowArea_ * jacketedHeight_, pitch_);
    // Dividing by the passes gives the length of a single pass, so two passes halve the path.
    flowPathLength_ = ratio(jacketVolume_, parallelPasses_ * flowArea_);
    // Four times the area over arc plus flat side. A semicircle of 0.1 m has 0.003927 m2 and a
    // perimeter of 0.2571 m, which gives 0.0611 m.
    equivalentDiameter_ = ratio(4.0 * flowArea_, dh * k1 * 0.5 + dh);
  } else if (isDevice(kInternalCoil)) {
    equivalentDiameter_ = coilInnerDiameter_;
    flowPathLength_ = coilTurnsPerPass_ * kVesselPi * coilDiameter_;
    meanDiameter_ = coilDiameter_;
    flowArea_ = kVesselPi * coilInnerDiameter_ * coilInnerDiameter_ * 0.25;
    // The path length is that of one pass, hence the factor for the passes. For a coil this field
    // is the volume inside its tubes, which computeWettedArea takes off the vessel's capacity.
    jacketVolume_ = flowPathLength_ * flowArea_ * parallelPasses_;
  }
}

// Splits on the volume of the contents: nothing to wet, contents within the head, or contents
// reaching the straight side. A coil is wetted in proportion to the fill in either of the last
// two.
void SubModelHeatTransferGeometry::computeWettedArea() {
  double V = 0.0;
  for (PHASE phase : {SOLID, LIQUID1, LIQUID2, CELL1, CELL2}) V += contents_.getPhaseVolume(phase);
  // Returns before the fallback at the end, so an empty vessel reports an area of 0 and not the
  // default one.
  if (V <= 0.0) {
    wettedArea_ = 0.0;
    liquidHeight_ = 0.0;
    return;
  }
  const bool coil = isDevice(kInternalCoil);
  double fillPercent = 0.0;
  if (coil) {
    // A coil that takes up the whole vessel leaves no room to fill.
    const double room = capacity_ - jacketVolume_;
    if (room <= 0.0) {
      addMessage(10000165);
      wettedArea_ = 0.0;
      return;
    }
    // Capped so that an overfull vessel wets no more than the whole coil.
    fillPercent = std::min(V / room * 100.0, 100.0);
  }
  auto wetCoil = [&] {
    wettedArea_ = coilOuterDiameter_ * kVesselPi * flowPathLength_ * parallelPasses_ * fillPercent / 100.0;
    liquidHeight_ = vesselHeight_ * fillPercent / 100.0;
  };

  const double D = diameter_;
  const double Do = outerDiameter_;
  // Contents that exactly fill the head take the other branch, with a side fill of 0, and so wet
  // the full head area if the jacket covers it.
  if (V < headVolume_) {
    if (coil) {
      wetCoil();
    } else if (jacketOnDish_) {
      if (hasWettedFraction(bottomHeadType_)) {
        const double g = headWettedFraction(bottomHeadType_, V / headVolume_);
        wettedArea_ = headArea_ * g;
        // The height uses the same fraction as the area: 0.5 in a vessel of 2 m gives 0.5 m.
        liquidHeight_ = D * g / 2.0;
      } else if (equalsIgnoreCase(bottomHeadType_, kHeadCrownAndKnuckle)) {
        const double knuckle = Do / 10.0;
        const double rise = (Do - knuckle) * (Do - knuckle) - (D / 2.0 - knuckle) * (D / 2.0 - knuckle);
        // No wetted fraction is worked out for this head. The 0 makes the end of the method put
        // the default area in its place, while the height is still scaled with the fill.
        wettedArea_ = 0.0;
        liquidHeight_ = (Do - std::sqrt(std::max(0.0, rise))) * V / headVolume_;
      } else {
        wettedArea_ = 0.0;
        liquidHeight_ = 0.0;
      }
    }
    // A jacket that leaves the dish bare wets nothing here: the earlier values stand.
  } else if (coil) {
    wetCoil();
  } else {
    const double sideFill = V - headVolume_;
    // With no straight side any liquid above the head fills it.
    if (straightSideVolume_ > 0.0 && sideFill / straightSideVolume_ < 1.0) {
      // With 12 m2 of wall, 4 m3 of straight side and a jacket over 9.6 m2, 2 m3 above the head
      // wet 6 m2; 3.6 m3 would wet 10.8 m2 and are held to 9.6.
      double area = straightSideWallArea_ * sideFill / straightSideVolume_;
      // The same scaling as for the largest jacketed area, so that the two can be compared below.
      if (isDevice(kHalfPipeJacket) && ownerCalculationCase_ == kVesselPackage)
        area *= ratio(jacketInnerDiameter_, pitch_);
      wettedArea_ = std::min(area, maximumJacketedArea_);
    } else {
      wettedArea_ = maximumJacketedArea_;
    }
    liquidHeight_ = ratio(vesselHeight_ * V, capacity_);
    // Added after the limit, because the largest jacketed area covers the straight side alone.
    if (jacketOnDish_) wettedArea_ += headArea_;
  }

  drainagePerimeter_ = kVesselPi * D + (jacketOnDish_ ? 0.5 * D : 0.0);
  // Keeps a vessel with contents from ending up with no heat transfer area: the default is used
  // and announced, with a message that depends on whether the jacket covers the dish.
  if (wettedArea_ <= 0.0) {
    addDefaultMessage(unitField(vesselUnit_, "Heat Transfer Area"), jacketOnDish_ ? 10000163 : 10000164);
    wettedArea_ = getDefault(kDefaultHeatTransferArea);
  }
}

}  // namespace bw
