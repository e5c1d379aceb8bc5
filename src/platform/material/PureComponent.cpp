/*
 * Answers property questions for one database component by evaluating its correlation blocks and
 * stepping through fallbacks when a block is absent or unusable. The constructor fetches the
 * shared data, and an unsuccessful lookup leaves the component empty, which the methods detect by
 * testing data_. Condensed densities and heat capacities pick a block by phase, then check the
 * result before returning it. Absent data and implausible values are both passed to the Materials
 * singleton, which keeps the messages for the run.
 */
#include "platform/material/PureComponent.h"

#include <algorithm>
#include <cmath>

#include "foundation/NumericHelpers.h"
#include "foundation/TextHelpers.h"
#include "platform/material/Materials.h"

namespace bw {

namespace {

constexpr double kDefaultHeatCapacity = 1e5;    // J/(kmol K)
constexpr double kDefaultViscosity = 1e-3;      // Pa s
constexpr double kDefaultConductivity = 0.1;    // W/(m K)
constexpr double kDefaultMassDensity = 1000.0;  // kg/m3

// Both tests are needed: the not-given marker is itself a finite number, so isfinite alone would
// accept it.
bool known(double x) { return x != kNotGiven && std::isfinite(x); }
bool positive(double x) { return known(x) && x > 0.0; }

// The upper bound on p rejects the not-given marker, and NaN fails the comparisons. At 300 K and
// 101325 Pa the result is 101325 / (8314.4 * 300), about 0.0406 kmol/m3.
double idealGasDensity(double t, double p) {
  return t > 0.0 && p > 0.0 && p < kNotGiven ? p / (kGasConstant * t) : 0.0;
}

bool isSolidLike(PHASE phase) { return phase == SOLID; }

}  // namespace

PureComponent::PureComponent(long componentID) {
  auto data = Materials::Instance()->GetPureComponentData(componentID);
  if (!data) {
    Materials::Instance()->reportOnce(
        componentID, DataTopic::Identity,
        "Material " + std::to_string(componentID) + " was not found in the materials database.");
    return;
  }
  if (data->materialTypeID == 2) {
    Materials::Instance()->reportOnce(
        componentID, DataTopic::Identity,
        "Material " + std::to_string(componentID) + " (" + data->name + ") is a mixture, not a pure component.");
    return;
  }
  // The id and the data are set together, only after both checks pass, so a rejected id is not
  // kept and the object equals a default-constructed one.
  id_ = componentID;
  data_ = std::move(data);
}

void PureComponent::reportMissing(DataTopic topic, const std::string& what, const std::string& instead) const {
  Materials::Instance()->reportOnce(
      id_, topic,
      "No " + what + " data for \"" + getCommonName() + "\" (material " + std::to_string(id_) + "): " + instead + ".");
}

std::string PureComponent::getCommonName() const { return data_ ? data_->name : std::string(); }

std::string PureComponent::getVelloricName() const {
  if (!data_) return std::string();
  return trim(data_->alias).empty() ? data_->name : data_->alias;
}

// The text is trimmed and upper-cased but not mapped to a phase name: a stored "Gas" gives "GAS"
// here, while getPHASE gives VAPOR.
std::string PureComponent::getPhase() const {
  if (!data_) return std::string();
  const std::string t = trim(data_->phase);
  return t.empty() ? std::string("LIQUID1") : toUpperAscii(t);
}

PHASE PureComponent::getPHASE() const { return data_ ? phaseFromText(data_->phase) : LIQUID1; }

double PureComponent::getMolecularWeight() const {
  return data_ && positive(data_->molecularWeight) ? data_->molecularWeight : 0.0;
}

double PureComponent::getCriticalTemperature() const {
  return data_ && positive(data_->criticalTemperature) ? data_->criticalTemperature : kNotGiven;
}

double PureComponent::getBoilingPoint() const {
  return data_ && positive(data_->boilingPoint) ? data_->boilingPoint : kNotGiven;
}

Array<std::string> PureComponent::getRegulatoryCategories() const {
  Array<std::string> categories;
  if (data_)
    for (const std::string& category : data_->regulatoryCategories) categories.add(category);
  return categories;
}

double PureComponent::getVoidFraction() const {
  return data_ && known(data_->voidFraction) ? data_->voidFraction : 0.0;
}

bool PureComponent::checkForNonAbsoluteTemperatureUnits() const {
  if (!data_ || !data_->vaporPressure.given) return false;
  const std::string& unit = data_->vaporPressure.temperatureUnit;
  return unit == "C" || unit == "F";
}

// A negative correlation result is raised to 0. The missing-data message is sent only when no
// block is given; a given block that cannot be evaluated at this temperature just yields 0.
double PureComponent::getVaporPressure(double temperature) const {
  if (!data_) return 0.0;
  double p = 0.0;
  if (evaluateVaporPressure(data_->vaporPressure, temperature, p)) return std::max(p, 0.0);
  if (!data_->vaporPressure.given)
    reportMissing(DataTopic::VaporPressure, "vapour pressure", "its vapour pressure is taken as 0");
  return 0.0;
}

// Bisects between 1 and 10000 K, which relies on vapour pressure rising with temperature. A
// component without a correlation reads as 0 at the upper end and so returns the not-given marker;
// a pressure already reached at 1 K returns 1.
double PureComponent::getSaturationTemperature(double pressure) const {
  if (!data_ || !positive(pressure)) return kNotGiven;
  double low = 1.0, high = 1.0e4;
  if (getVaporPressure(high) < pressure) return kNotGiven;
  if (getVaporPressure(low) >= pressure) return low;
  // The pressure at low stays below the target and at high stays at or above it. Halving a width
  // of 9999 K down to 1e-9 takes 44 passes, so the limit of 100 is only a backstop.
  for (int i = 0; i < 100 && high - low > 1e-9; ++i) {
    const double mid = 0.5 * (low + high);
    (getVaporPressure(mid) < pressure ? low : high) = mid;
  }
  return 0.5 * (low + high);
}

double PureComponent::getDensity(double temperature, double pressure) const {
  return getDensityInPhase(getPHASE(), temperature, pressure);
}

double PureComponent::getDensityInPhase(PHASE phase, double temperature, double pressure) const {
  // The negated comparison also turns away a NaN temperature, which a plain "<= 0" would let
  // through.
  if (!data_ || !(temperature > 0.0)) return 0.0;
  if (phase == VAPOR) return idealGasDensity(temperature, pressure);
  const double tc = getCriticalTemperature();
  double rho = 0.0;
  // Both lambdas write to the shared rho and run only when called, so the second block is
  // evaluated, and its faults noted, only if the first gave no usable value.
  auto liquid = [&] {
    return evaluateDensity105(data_->liquidDensity, temperature, tc, rho) &&
           admitted(rho, "liquid density", "kmol/m3", temperature);
  };
  auto solid = [&] {
    return evaluatePolynomial(data_->solidDensity, temperature, rho) &&
           admitted(rho, "solid density", "kmol/m3", temperature);
  };
  // Only SOLID starts with the solid block; LIQUID1, LIQUID2, CELL1 and CELL2 start with the
  // liquid one. The message names the preferred block even if the other then supplies the density.
  const bool solidFirst = isSolidLike(phase);
  if (solidFirst ? solid() : liquid()) return rho;
  if (solidFirst && !data_->solidDensity.given)
    reportMissing(DataTopic::SolidDensity, "solid density", "an estimated density is used");
  else if (!solidFirst && !data_->liquidDensity.given)
    reportMissing(DataTopic::LiquidDensity, "liquid density", "an estimated density is used");
  if (solidFirst ? liquid() : solid()) return rho;
  // Rackett's saturated liquid volume.
  const double pc = data_->criticalPressure;
  const double z = positive(data_->rackettParameter) ? data_->rackettParameter : data_->criticalCompressibility;
  if (tc != kNotGiven && positive(pc) && positive(z) && z < 1.0) {
    // Capping the reduced temperature at 1 keeps the base of the fractional power from going
    // negative, which would give NaN. With Tc 600 K, Pc 4e6 Pa, z 0.27 and 300 K, the reduced
    // temperature is 0.5, v is about 0.115 m3/kmol and the density about 8.7 kmol/m3.
    const double tr = std::min(1.0, std::max(temperature, 0.0) / tc);
    const double v = kGasConstant * tc / pc * std::pow(z, 1.0 + std::pow(1.0 - tr, 2.0 / 7.0));
    if (v > 0.0 && std::isfinite(v)) return 1.0 / v;
  }
  // The default is a mass density, so it needs the molecular weight to become molar: 50 kg/kmol
  // gives 20 kmol/m3, and an unknown weight gives 0.
  const double mw = getMolecularWeight();
  return mw > 0.0 ? kDefaultMassDensity / mw : 0.0;
}

bool PureComponent::admitted(double value, const char* property, const char* unit, double temperature,
                             bool zeroAdmitted) const {
  if (std::isfinite(value) && (value > 0.0 || (zeroAdmitted && value == 0.0))) return true;
  Materials::Instance()->noteCorrelationFault(
      {id_, getCommonName(), property,
       formatGeneral(value) + " " + unit + " at " + formatGeneral(temperature) + " K"});
  return false;
}

// Identifies the block by address, so the pointer must be one that heatCapacityBlock took from
// this component's own data.
const char* PureComponent::heatCapacityName(const CorrelationBlock* block) const {
  if (block == &data_->idealGasHeatCapacity) return "ideal-gas heat capacity";
  if (block == &data_->solidHeatCapacity) return "solid heat capacity";
  return "liquid heat capacity";
}

// Returns the first given block in the order preferred for the phase, or null when none is given.
// idealGasForm is set along with the block, because callers must choose the ideal-gas evaluator by
// the block found, not by the phase asked for: a liquid may end up with the gas block.
const CorrelationBlock* PureComponent::heatCapacityBlock(PHASE phase, bool& idealGasForm) const {
  const CorrelationBlock* liquid = &data_->liquidHeatCapacity;
  const CorrelationBlock* solid = &data_->solidHeatCapacity;
  const CorrelationBlock* gas = &data_->idealGasHeatCapacity;
  const CorrelationBlock* order[3];
  if (phase == VAPOR) {
    order[0] = gas, order[1] = liquid, order[2] = solid;
    if (!gas->given) reportMissing(DataTopic::IdealGasHeatCapacity, "ideal-gas heat capacity", "an estimate is used");
  } else if (isSolidLike(phase)) {
    order[0] = solid, order[1] = liquid, order[2] = gas;
    if (!solid->given) reportMissing(DataTopic::SolidHeatCapacity, "solid heat capacity", "an estimate is used");
  } else {
    order[0] = liquid, order[1] = solid, order[2] = gas;
    if (!liquid->given) reportMissing(DataTopic::LiquidHeatCapacity, "liquid heat capacity", "an estimate is used");
  }
  for (const CorrelationBlock* b : order)
    if (b->given) {
      idealGasForm = b == gas;
      return b;
    }
  return nullptr;
}

// A block that is given but fails to evaluate, or yields an inadmissible value, leads straight to
// the default; the other blocks are not tried.
double PureComponent::getHeatCapacityInPhase(PHASE phase, double temperature) const {
  if (!data_) return 0.0;
  if (!(temperature > 0.0)) return 0.0;
  bool idealGasForm = false;
  const CorrelationBlock* b = heatCapacityBlock(phase, idealGasForm);
  double cp = 0.0;
  if (b && (idealGasForm ? evaluateIdealGasCp(*b, temperature, cp) : evaluatePolynomial(*b, temperature, cp)) &&
      admitted(cp, heatCapacityName(b), "J/(kmol K)", temperature))
    return cp;
  return kDefaultHeatCapacity;
}

// Integrates the same block that getHeatCapacityInPhase would evaluate, so sensible heat and point
// values rest on the same data.
double PureComponent::getHeatPerMoleInPhase(PHASE phase, double t1, double t2) const {
  if (!data_) return 0.0;
  bool idealGasForm = false;
  const CorrelationBlock* b = heatCapacityBlock(phase, idealGasForm);
  double h = 0.0;
  if (b && (idealGasForm ? integrateIdealGasCp(*b, t1, t2, h) : integratePolynomial(*b, t1, t2, h))) {
    // A polynomial's heat capacity at either end must be one a material has (a point
    // evaluation judges the ideal-gas form, whose integral costs more to check).
    double cp = 0.0;
    bool sound = true;
    // An end at or below 0 K, or one where the polynomial cannot be evaluated, does not count
    // against the integral. Once one end is rejected, the other is not checked.
    for (const double t : {t1, t2})
      sound = sound && (idealGasForm || !(t > 0.0) || !evaluatePolynomial(*b, t, cp) ||
                        admitted(cp, heatCapacityName(b), "J/(kmol K)", t));
    if (sound) return h;
  }
  // Negative temperatures count as 0 K. From 300 to 350 K this gives 5e6 J/kmol, and swapped
  // limits change the sign.
  return kDefaultHeatCapacity * (std::max(t2, 0.0) - std::max(t1, 0.0));
}

double PureComponent::getHeatOfVaporization(double temperature) const {
  if (!data_) return 0.0;
  const double tc = getCriticalTemperature();
  // Without a critical temperature this cut-off is skipped, because the marker must not be
  // compared as a real temperature.
  if (tc != kNotGiven && temperature >= tc) return 0.0;
  double h = 0.0;
  // The Watson block is tried only when the first correlation cannot be evaluated. Zero is
  // admitted here, unlike for density or heat capacity, since the heat of vaporization vanishes at
  // the critical point.
  if (evaluateHeatOfVaporization106(data_->heatOfVaporization, temperature, tc, h) ||
      evaluateHeatOfVaporizationWatson(data_->heatOfVaporizationWatson, temperature, tc, h))
    return admitted(h, "heat of vaporization", "J/kmol", temperature, true) ? h : 0.0;
  // Tested before reporting, so that a meaningless temperature does not produce a missing-data
  // message.
  if (!(temperature > 0.0)) return 0.0;
  reportMissing(DataTopic::HeatOfVaporization, "heat of vaporization", "it is taken as 0");
  return 0.0;
}

// Describes one transport property as data, so that a single routine serves all four. The block is
// a pointer to member, resolved against each component's own data. The struct stays outside the
// unnamed namespace because the header declares it as a type of bw.
struct TransportRule {
  const CorrelationBlock PureComponentData::*block;
  bool (*evaluate)(const CorrelationBlock&, double, double&);
  DataTopic topic;
  const char* what;
  const char* instead;
  double fallback;
};

namespace {

const TransportRule kLiquidViscosity{&PureComponentData::liquidViscosity,
                                     evaluateLiquidViscosity101,
                                     DataTopic::LiquidViscosity,
                                     "liquid viscosity",
                                     "1e-3 Pa s is used",
                                     kDefaultViscosity};
const TransportRule kVaporViscosity{&PureComponentData::vaporViscosity,
                                    evaluateVapor102,
                                    DataTopic::VaporViscosity,
                                    "vapour viscosity",
                                    "1e-3 Pa s is used",
                                    kDefaultViscosity};
const TransportRule kLiquidConductivity{&PureComponentData::liquidThermalConductivity,
                                        evaluatePolynomial,
                                        DataTopic::LiquidThermalConductivity,
                                        "liquid thermal conductivity",
                                        "0.1 W/(m K) is used",
                                        kDefaultConductivity};
const TransportRule kVaporConductivity{&PureComponentData::vaporThermalConductivity,
                                       evaluateVapor102,
                                       DataTopic::VaporThermalConductivity,
                                       "vapour thermal conductivity",
                                       "0.1 W/(m K) is used",
                                       kDefaultConductivity};

}  // namespace

// An empty component or a non-positive temperature gives 0, not the fallback, so callers dividing
// by the result must allow for that.
double PureComponent::transportProperty(const TransportRule& rule, double temperature) const {
  if (!data_ || !(temperature > 0.0)) return 0.0;
  const CorrelationBlock& block = (*data_).*rule.block;
  double y = 0.0;
  // A given block that fails or yields nothing above 0 also ends at the fallback, but without the
  // missing-data message.
  if (rule.evaluate(block, temperature, y) && y > 0.0) return y;
  if (!block.given) reportMissing(rule.topic, rule.what, rule.instead);
  return rule.fallback;
}

double PureComponent::getLiquidViscosity(double t) const { return transportProperty(kLiquidViscosity, t); }
double PureComponent::getVaporViscosity(double t) const { return transportProperty(kVaporViscosity, t); }
double PureComponent::getLiquidThermalConductivity(double t) const { return transportProperty(kLiquidConductivity, t); }
double PureComponent::getVaporThermalConductivity(double t) const { return transportProperty(kVaporConductivity, t); }

}  // namespace bw
