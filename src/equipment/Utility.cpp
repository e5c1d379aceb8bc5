/*
 * Builds a utility from a services row, a parameter group or explicit values, and computes heat
 * rates and temperatures from its two streams. The constructors that look up a material go through
 * readServiceRow(), which hands the medium to takeMedium(); that fills both streams, the latent
 * heat and the service type. Flows come afterwards, because setDefaultFlow() chooses by service
 * type and unit conversion uses the supply's molecular weight and density. Times and flows are
 * then set on both streams alike, while supply and return temperatures can move apart.
 */
#include "equipment/Utility.h"

#include <cmath>

#include "database/CServiceSet.h"
#include "database/DatabaseLocator.h"
#include "database/FieldDataSet.h"
#include "foundation/Contents.h"
#include "foundation/MaterialHelpers.h"
#include "foundation/RunFiles.h"
#include "foundation/TextDumpFields.h"
#include "foundation/TextHelpers.h"
#include "foundation/UnitsOfMeasure.h"
#include "foundation/Utf16TextStream.h"
#include "platform/material/PropertyFunctions.h"
#include "properties/MaterialsConnection.h"

namespace bw {

namespace {

constexpr long kDefaultVolumeFlowId = 65;  // m3/s, a sensible heating or cooling medium
constexpr long kDefaultMassFlowId = 151;   // kg/s, a condensing medium
// Differs from kNotGiven, which asks for the row's value instead.
constexpr double kKeepOwn = -1.0;          // readServiceRow: keep the material's own value

// Parameter-group field types of a utility.
constexpr long kFieldFlowRate = 100018;
constexpr long kFieldReturnTemperature = 100046;
constexpr long kFieldPressure = 100051;
// Condition the medium is made at, which fixes its phases and so its service type. The supply
// temperature field is applied later and moves the streams without changing the type.
constexpr long kFieldTemperature = 100065;
constexpr long kFieldMaterial = 100090;
constexpr long kFieldSupplyTemperature = 100131;
constexpr long kFieldOptionCode = 100181;

// Compares exactly with the marker, so NaN counts as given; range checks written as !(x > 0.0)
// turn it away.
bool given(double value) { return value != Utility::kNotGiven; }

// One field of an operation's parameter group, read as the parameter store gives it.
struct GroupField {
  // False when the field has no row; the other members then hold their "not given" values.
  bool present = false;
  double number = Utility::kNotGiven;
  long id = Utility::kMissingId;
  std::string unit;
};

// The values are copied out because the field set is one shared instance that the next call opens
// again.
GroupField readGroupField(long stepID, long groupID, long fieldTypeID) {
  GroupField field;
  CFieldDataSet* set = CFieldDataSet::Instance();
  // A negative step ID is refused before the cast, which would turn it into a very large unsigned
  // number. IsEOF() is asked only after a successful open.
  if (stepID < 0 || !set->OpenSet(static_cast<unsigned long>(stepID), groupID, fieldTypeID) || set->IsEOF())
    return field;
  field.present = true;
  field.number = set->m_DoubleValue;
  field.id = set->m_LongValue;
  field.unit = set->m_UOM;
  return field;
}

}  // namespace

Utility::Utility() = default;

Utility::Utility(CServiceSet& row) : Utility() {
  // Runs before any column is read, since it normalises the row in place, and reports whether the
  // cost was null.
  const bool costIsNull = row.normalizeCurrent();
  takeMedium(makeMedium(row.m_MaterialID, row.m_AvailableTemperature, row.m_AvailablePressure));
  takeCost(costIsNull, row.m_Cost, row.m_CostUOM);
  name_ = row.m_MaterialName;
  setDefaultFlow();
  materialId_ = row.m_MaterialID;
}

Utility::Utility(long materialID) : Utility() {
  // Set before the lookup, so the utility keeps the requested id even when no row is found. The
  // type then stays 0 and the empty streams get the default volume flow.
  materialId_ = materialID;
  readServiceRow(materialID, kNotGiven, kNotGiven);
  if (serviceType_ == 2) optionCode_ = 1;
  setDefaultFlow();
}

Utility::Utility(long stepID, long groupID) : Utility() {
  const GroupField material = readGroupField(stepID, groupID, kFieldMaterial);
  if (material.present && material.id != kMissingId) {
    const GroupField temperature = readGroupField(stepID, groupID, kFieldTemperature);
    const GroupField pressure = readGroupField(stepID, groupID, kFieldPressure);
    // An absent field and a field holding 1e35 differ here: the first keeps the new material's own
    // value, the second takes the row's available value.
    readServiceRow(material.id, temperature.present ? temperature.number : kKeepOwn,
                   pressure.present ? pressure.number : kKeepOwn);
  }
  const GroupField option = readGroupField(stepID, groupID, kFieldOptionCode);
  optionCode_ = option.present && option.id != kMissingId ? static_cast<std::int32_t>(option.id) : 0;
  const GroupField supplyTemperature = readGroupField(stepID, groupID, kFieldSupplyTemperature);
  if (supplyTemperature.present && given(supplyTemperature.number)) {
    // Both streams move, so that without a return temperature the medium leaves as it entered.
    // This must precede the return temperature, which it would otherwise overwrite.
    supply_->setTemperature(supplyTemperature.number);
    return_->setTemperature(supplyTemperature.number);
  }
  const GroupField returnTemperature = readGroupField(stepID, groupID, kFieldReturnTemperature);
  if (returnTemperature.present) setReturnTemperature(returnTemperature.number);
  // A flow of 0 stands for none given: the flow is the one the duty needs.
  const GroupField flow = readGroupField(stepID, groupID, kFieldFlowRate);
  if (flow.present && given(flow.number) && flow.number != 0.0) {
    // Converted only now because a mass or volume flow depends on the medium and its density at
    // the final supply temperature. The option code read above is kept in this branch.
    setMolarFlowRate(
        convertUserToInternalUnits(flow.unit, flow.number, supply_->getMolecularWeight(), supply_->getDensity()));
  } else {
    // A condensing medium without a flow gets option code 1 whatever the group held; other types
    // keep the group's code.
    if (serviceType_ == 2) optionCode_ = 1;
    setDefaultFlow();
  }
}

Utility::Utility(long materialID, int optionCode, double flowRate, const std::string& flowRateUnit,
                 double supplyTemperature, double returnTemperature, double temperature, double pressure)
    : Utility() {
  if (materialID != kMissingId) readServiceRow(materialID, temperature, pressure);
  optionCode_ = optionCode != kMissingId ? optionCode : 0;
  if (given(supplyTemperature) && supplyTemperature > 0.0) {
    supply_->setTemperature(supplyTemperature);
    return_->setTemperature(supplyTemperature);
  }
  setReturnTemperature(returnTemperature);
  if (given(flowRate)) {
    // Any given flow, 0 included, clears the option code passed in. In the parameter-group
    // constructor a flow of 0 counts as none instead.
    optionCode_ = 0;
    setMolarFlowRate(
        convertUserToInternalUnits(flowRateUnit, flowRate, supply_->getMolecularWeight(), supply_->getDensity()));
  } else {
    if (serviceType_ == 2) optionCode_ = 1;
    setDefaultFlow();
  }
}

Utility::Utility(long materialID, double flowRate, const std::string& flowRateUnit, double returnTemperature,
                 double temperature)
    : Utility() {
  if (materialID != kMissingId) readServiceRow(materialID, temperature, kNotGiven);
  // Stands only while no flow is given. The default flow is not applied here, whatever the service
  // type.
  optionCode_ = 1;
  if (given(flowRate)) {
    optionCode_ = 0;
    setMolarFlowRate(
        convertUserToInternalUnits(flowRateUnit, flowRate, supply_->getMolecularWeight(), supply_->getDensity()));
  }
  setReturnTemperature(returnTemperature);
}

Utility::~Utility() = default;

Material Utility::makeMedium(long componentID, double temperature, double pressure) {
  Material medium;
  medium.createUtilityFromComponentID(componentID);
  // Setting both at once re-splits the phases, so steam above its saturation temperature
  // is vapour and cooling water liquid.
  medium.setCondition(temperature, pressure);
  return medium;
}

namespace {

// Opens the services row of one material; false when there is none. Utilities are read per
// operation and per charge: on the kept connection, without opening the file each time. 0
// names no material, and the set takes -1 for every service.
bool openServiceRow(CServiceSet& row, long materialID) {
  return materialID != 0 && materialID != -1 &&
         row.OpenSet(materialID, getMaterialsDBPath(), true, keptMaterialsConnection) && !row.IsEOF();
}

}  // namespace

bool Utility::isService(long materialID) {
  CServiceSet row;
  const bool found = openServiceRow(row, materialID);
  // Closed on every path, also when the id was refused and the set never opened.
  row.CloseSet();
  return found;
}

bool Utility::readServiceRow(long materialID, double temperature, double pressure) {
  CServiceSet row;
  bool found = false;
  if (openServiceRow(row, materialID)) {
    const bool costIsNull = row.normalizeCurrent();
    Material medium;
    // The medium is made from the row's integer value, while materialId_ keeps the id the row was
    // looked up by.
    medium.createUtilityFromComponentID(row.m_IntegerValue);
    // Chooses between three sources: -1 gives the material's own value, 1e35 the row's, and
    // anything else, such as 350, is used as it is. The test for -1 is exact.
    auto pick = [](double wanted, double fromRow, double own) {
      return wanted == kKeepOwn ? own : given(wanted) ? wanted : fromRow;
    };
    medium.setCondition(pick(temperature, row.m_AvailableTemperature, medium.getTemperature()),
                        pick(pressure, row.m_AvailablePressure, medium.getPressure()));
    materialId_ = materialID;
    takeCost(costIsNull, row.m_Cost, row.m_CostUOM);
    takeMedium(medium);
    name_ = row.m_MaterialName;
    found = true;
  }
  row.CloseSet();
  return found;
}

void Utility::takeMedium(const Material& medium) {
  // Each stream gets its own copy of the medium, so a later change of the return leaves the supply
  // alone.
  supply_ = OwnedStream(medium);
  return_ = OwnedStream(medium);
  latentHeat_ = medium.getHeatOfVaporization();
  // Yields only 2 or 0, and exactly half vapour gives 0. Type 1 needs a process temperature to
  // compare with and comes from updateServiceType().
  serviceType_ = medium.getPhaseFraction(VAPOR) > 0.5 ? 2 : 0;
}

void Utility::takeCost(bool costIsNull, double cost, const std::string& costUnit) {
  // The unit is cleared with the cost, so that no unit of an earlier row stays beside a cost of 0.
  if (costIsNull || !given(cost)) {
    cost_ = 0.0;
    costUnit_.clear();
    return;
  }
  cost_ = cost;
  costUnit_ = costUnit;
}

// Reads serviceType_, so the type must be settled first. Types 0 and 1 both take the volume flow;
// only type 2 takes the mass flow.
void Utility::setDefaultFlow() {
  if (serviceType_ == 2) {
    const double massFlow = getOperationDefault(kDefaultMassFlowId);
    supply_->setMassFlowRate(massFlow);
    return_->setMassFlowRate(massFlow);
  } else {
    const double volumeFlow = getOperationDefault(kDefaultVolumeFlowId);
    supply_->setVolumeFlowRate(volumeFlow);
    return_->setVolumeFlowRate(volumeFlow);
  }
}

double Utility::getLatentHeat() const {
  // 0 means not worked out yet. A stored value is not refreshed when the supply's temperature or
  // streams change later; takeMedium() or setLatentHeat() replaces it.
  if (latentHeat_ != 0.0) return latentHeat_;
  latentHeat_ = vaporFraction() == 1.0 ? supply_->getHeatOfCondensation() : supply_->getHeatOfVaporization();
  return latentHeat_;
}

// For example "$/kg" leaves "kg" and gives "Mass". A unit without a slash is compared whole, and
// whatever matches no listed name counts as "Energy".
std::string Utility::getCostBasis() const {
  const std::size_t slash = costUnit_.find('/');
  const std::string basis = slash == std::string::npos ? costUnit_ : costUnit_.substr(slash + 1);
  for (const char* mass : {"g", "kg", "lb"})
    if (equalsIgnoreCase(basis, mass)) return "Mass";
  for (const char* volume : {"gal", "liter"})
    if (equalsIgnoreCase(basis, volume)) return "Volume";
  for (const char* mole : {"gmole", "kmole", "lbmole"})
    if (equalsIgnoreCase(basis, mole)) return "Mole";
  return "Energy";
}

void Utility::setStartTime(double t) {
  if (!given(t) || t < 0.0) return;
  supply_->setStartTime(t);
  return_->setStartTime(t);
}

void Utility::setEndTime(double t) {
  // Compared with the start already stored, so a new start time has to be set first: with a start
  // of 10, an end of 10 or 5 is ignored.
  if (!given(t) || !(t > supply_->getStartTime())) return;
  supply_->setEndTime(t);
  return_->setEndTime(t);
}

void Utility::setMolarFlowRate(double flow) {
  // Written as a negated comparison so that NaN is refused along with negative flows.
  if (!given(flow) || !(flow >= 0.0)) return;
  supply_->setMoleFlowRate(flow);
  return_->setMoleFlowRate(flow);
}

void Utility::setSupplyTemperature(double t) {
  if (given(t) && t > 0.0) supply_->setTemperature(t);
}

void Utility::setReturnTemperature(double t) {
  if (given(t) && t > 0.0) return_->setTemperature(t);
}

void Utility::setHeatDuty(double duty) {
  if (given(duty)) heatDuty_ = duty;
}

void Utility::setOptionCode(int code) {
  if (code != kMissingId) optionCode_ = code;
}

void Utility::setEquipmentUnit(IEquipmentUnit* unit) {
  supply_->setToUnits(EquipmentUnitList(unit));
  return_->setFromUnits(EquipmentUnitList(unit));
}

// Changes the type alone; flow, option code and latent heat stay as they were set for the former
// type. All-vapour supply at 420 K gives type 2 against a process at 350 K, but type 1 against one
// at 420 K.
void Utility::updateServiceType(double processTemperature) {
  if (getSupplyTemperature() > processTemperature)
    serviceType_ = vaporFraction() > 0.95 ? 2 : 0;
  else
    serviceType_ = 1;
}

void Utility::setLatentHeat(double latentHeat) {
  // Storing 0 makes getLatentHeat() work the value out again on its next call.
  if (given(latentHeat)) latentHeat_ = latentHeat;
}

void Utility::setStreams(const Stream& stream) {
  *supply_ = stream;
  *return_ = stream;
  // A stream without flow stays without flow. Service type, latent heat and name are not taken
  // from the stream.
  if (supply_->getMoleFlowRate() > 0.0) {
    const double volumeFlow = getOperationDefault(kDefaultVolumeFlowId);
    supply_->setVolumeFlowRate(volumeFlow);
    return_->setVolumeFlowRate(volumeFlow);
  }
}

double Utility::getHeatRate() const {
  const double flow = getMolarFlowRate();
  // Reads latentHeat_ directly, because getLatentHeat() would store its result and, for a supply
  // of 95 % vapour, would take the heat of vaporization instead.
  if (vaporFraction() > 0.9) return flow * (latentHeat_ != 0.0 ? latentHeat_ : supply_->getHeatOfCondensation());
  const double ts = getSupplyTemperature(), tr = getReturnTemperature();
  // With 2 kmol/s entering at 280 K, leaving at 290 K and a heat capacity of 75000 J/(kmol K),
  // this is 2 * 10 * 75000 = 1.5e6 W.
  return flow * (tr - ts) * getAveragedProperty(*supply_, "HeatCapacity", tr, ts);
}

double Utility::getReturnTemperatureForDuty(double heatRate) const {
  // Tested before the flow, so a vapour medium has an answer even when its flow is 0.
  if (vaporFraction() > 0.95) return getSupplyTemperature();
  const double flow = getMolarFlowRate();
  if (!(flow > 0.0) || !std::isfinite(heatRate)) return kNotGiven;
  // Works on a copy, since heating the medium must not alter the supply stream.
  Material medium(*supply_);
  // A rate of 1.5e6 W over 2 kmol/s asks for 750000 J/kmol, about 10 K at a heat capacity of 75000
  // J/(kmol K).
  if (!medium.heatOneMole(heatRate / flow)) return kNotGiven;
  return medium.getTemperature();
}

void Utility::condenseReturnStream(double percent) {
  // A percentage out of range, NaN included, or a supply without vapour leaves the return stream
  // as it is.
  if (!(percent > 0.0 && percent <= 100.0) || !(vaporFraction() > 0.0)) return;
  Contents whole(static_cast<const Material&>(*supply_));
  // Scaled to one mole, so the amounts below are fractions of the supply. With 0.8 vapour and 50
  // percent, 0.4 condenses.
  whole.setMoles(1.0);
  Contents vapour, liquid;
  replacePhaseContents(whole, vapour, VAPOR, VAPOR);
  replacePhaseContents(whole, liquid, VAPOR, LIQUID1);
  const double condensed = percent / 100.0 * whole.getPhaseMoles(VAPOR);
  const double t = supply_->getTemperature(), p = supply_->getPressureOrAmbient();
  // Both parts get the same amount and condition, so that adding one and subtracting the other
  // keeps the total at one mole.
  for (Contents* part : {&vapour, &liquid}) {
    part->setMoles(condensed);
    part->setTemperature(t);
    part->setPressure(p);
  }
  // Added before the vapour is taken away, so the contents never run empty when an all-vapour
  // supply condenses completely.
  whole += liquid;
  whole -= vapour;
  Stream condensedReturn = createStreamFromContents(whole);
  // The return stream is replaced as a whole below, so its source unit, times and flow have to be
  // carried over from the supply. The flow especially, as the contents were scaled to one mole.
  condensedReturn.setFromUnits(EquipmentUnitList(supply_->getToUnit()));
  condensedReturn.setStartTime(supply_->getStartTime());
  condensedReturn.setEndTime(supply_->getEndTime());
  condensedReturn.setMoleFlowRate(supply_->getMoleFlowRate());
  *return_ = condensedReturn;
}

double Utility::getCondensingRate(double a, double b, double c, double d) const {
  if (serviceType_ != 2 || !(d > 0.0)) return 0.0;
  // With a supply at 420 K, c = 370, a = 1000, b = 2 and d = 4e7, this gives 50 * 1000 * 2 / 4e7 =
  // 0.0025. The absolute value makes the direction of the difference irrelevant.
  return std::fabs(getSupplyTemperature() - c) * a * b / d;
}

double Utility::getOutletTemperatureForExchange(double a, double b, double c) const {
  const double ts = getSupplyTemperature();
  // Comes before the type test, so type 2 also returns c here.
  if (std::fabs(ts - c) < 1e-9) return c;
  if (serviceType_ == 2) return ts;
  const double rate = getMolarFlowRate() * getAveragedProperty(*supply_, "HeatCapacity", ts, c);
  // With a positive a * b, c is also the limit of the formula below as the flow falls towards 0,
  // so the result does not jump.
  if (!(rate > 0.0) || !std::isfinite(rate)) return c;
  // For a supply at 300 K, c = 350 and a * b equal to rate, the result is 350 - 50 * 0.368, about
  // 331.6 K. A larger a * b brings it closer to c.
  return c + (ts - c) * std::exp(-a * b / rate);
}

void Utility::writeUtilityReport() const {
  Utf16TextStream* out = utilitiesResultFile();
  if (!out) return;
  const std::string one = "    ", two = one + one;
  FlagsGuard keep(*out);
  Fields line(*out);
  auto text = [&](const char* label, const std::string& value) { line(two)(29, label)(28, value)("\n"); };
  // Every unit in a field of 4, the end time's too, so that no value runs into its unit.
  auto quantity = [&](const char* label, const char* uomType, double value) {
    const std::string unit = getDisplayUnit(uomType);
    // Cuts the label before its colon, so "Start Time:" is passed on as "Start Time". Each label
    // given here must contain a colon, as the cut has no other end.
    const std::string field(label, std::string_view(label).find(':'));
    line(two)(29, label)(14, reportNumber(*out, field, value, unit))(4, unit)("\n");
  };
  line(one)(33, "UtilityStream ID: ")(28, std::to_string(supply_->getStreamID()))("\n");
  text("Utility:", name_);
  text("Equipment Diagram Label:", supply_->getDiagramLabel());
  quantity("Start Time:", "Time", getStartTime());
  quantity("End Time:", "Time", getEndTime());
  quantity("Avail Temp:", "Temperature", getSupplyTemperature());
  quantity("Outlet Temp:", "Temperature", getReturnTemperature());
  quantity("Volumetric Flow Rate:", "VolumeFlowRate", supply_->getVolumeFlowRate());
  quantity("Heat Duty:", "Energy", heatDuty_);
  *out << "\n";
}

}  // namespace bw
