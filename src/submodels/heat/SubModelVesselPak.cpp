/*
 * Brings a vessel's contents from one temperature to another with a single utility stream and
 * records the time, duty and profiles. A run takes the duty from mean heat capacities, copies the
 * geometry, estimates a trial time and repeats the integration until the target is met. Each slope
 * evaluation resets the working temperatures, then iterates both film coefficients against them
 * and leaves the results in members, so those members describe the last temperature evaluated.
 * Service type 2 follows the condensing path and other types the sensible one. Contents, target
 * and utility must be set before the run, and the geometry before any coefficient.
 */
#include "submodels/heat/SubModelVesselPak.h"

#include <algorithm>
#include <cmath>

#include "equipment/EquipmentUnit.h"
#include "foundation/EngineeringHelpers.h"
#include "foundation/MaterialHelpers.h"
#include "foundation/NumericHelpers.h"
#include "foundation/TextHelpers.h"
#include "platform/material/PropertyFunctions.h"
#include "submodels/heat/HeatSubModelHelpers.h"
#include "submodels/heat/VesselFilmCoefficients.h"

namespace bw {

namespace {

constexpr double kTwoPi = 6.28318530718;
constexpr double kPropertyPressure = 101325.0;  // Pa, where densities are asked
constexpr int kPackageCase = 43;

constexpr long kDefaultVesselMassPercentId = 236;
constexpr long kDefaultVesselHeatCapacityId = 237;

constexpr long kMessageAgitatorSpeedNotGiven = 10000192;
constexpr long kMessageCoilWithCloseClearanceAgitator = 10000091;
constexpr long kMessageAgitatorWithoutCorrelation = 10000532;

constexpr char kInternalCoil[] = "Internal Helical-Coil";

// Integration settings.
constexpr int kMostSteps = 10000;
constexpr int kMostStepRetries = 100;
// Largest step error accepted, as a fraction of the scale in integrate(). At 350 K with a slope of
// 0.05 K/s and a 1 s step the scale is about 350.05, so an error up to about 0.035 K passes.
constexpr double kTolerance = 1e-4;
constexpr double kSaveSpacing = 5.0;  // s between saved raw points
constexpr int kMostCoefficientIterations = 100;

}  // namespace

SubModelVesselPak::SubModelVesselPak(const Contents* contents, double finalTemperature)
    : finalTemperature_(finalTemperature) {
  calculationCase_ = kPackageCase;
  duration_ = 0.0;
  setContents(contents);
}

SubModelVesselPak::~SubModelVesselPak() = default;

void SubModelVesselPak::setContents(const Contents* contents) {
  contents_ = contents ? *contents : Contents();
  temperature_ = initialTemperature_ = contents_.getTemperature();
}

void SubModelVesselPak::setHeatingDeviceUnit(EquipmentUnit* unit) {
  if (!unit) return;
  heatingDeviceUnit_ = unit;
  // Provisional: setUpGeometry() overwrites it with the type the geometry reports.
  deviceType_ = unit->getClassName();
}

void SubModelVesselPak::setAgitatorUnit(EquipmentUnit* unit) {
  if (unit) agitatorUnit_ = unit;
}

void SubModelVesselPak::setAgitatorSpeed(double speed) {
  // Other values are dropped and the previous speed stays: -5 changes nothing.
  if ((speed >= 0.0 && speed != kNotGiven) || speed == -kNotGiven) agitatorSpeed_ = speed;
}

int SubModelVesselPak::setUtility(const Utility& utility) {
  utility_ = utility;
  // The type is settled against the target held at this moment and setFinalTemperature() does not
  // settle it again, so the target has to be set first.
  utility_.updateServiceType(finalTemperature_);
  supplyTemperature_ = utility_.getSupplyTemperature();
  utilityRate_ = utility_.getMolarFlowRate();
  if (utility_.getServiceType() == 2) {
    // computeCondensingFilm() reads its fluid properties from this return stream, so it must hold
    // condensate before any coefficient is evaluated.
    utility_.condenseReturnStream(100.0);
    return 0;
  }
  return utility_.getServiceType();
}

void SubModelVesselPak::setFinalTemperature(double temperature) {
  if (temperature > 0.0 && temperature != kNotGiven) finalTemperature_ = temperature;
}

int SubModelVesselPak::runCalculation() {
  const double t0 = initialTemperature_, tf = finalTemperature_;
  const double n = contents_.getMoles();
  const double startTime = contents_.getTime();
  derivativeEvaluations_ = 0;
  // Film properties come from this vapour-free copy, while moles and heat capacity for the balance
  // stay with the full contents.
  liquid_ = removeVaporPhase(contents_);

  // Positive for heating and negative for cooling. With 2 kmol at 75000 J/(kmol K), going from 300
  // to 350 K gives 7.5e6 J before the wall is added.
  heatDuty_ = n * getAveragedProperty(contents_, "HeatCapacity", t0, tf) * (tf - t0);
  // Null when the contents sit in no EquipmentUnit; canIntegrate() then refuses the integration.
  vesselUnit_ = dynamic_cast<EquipmentUnit*>(contents_.getEquipmentUnit());
  const double wall = vesselWallHeatCapacity(vesselUnit_, *this, getDefault(kDefaultVesselMassPercentId),
                                             getDefault(kDefaultVesselHeatCapacityId));
  heatDuty_ += (tf - t0) * wall;
  // Expressed per kmol so that derivative() can add it straight to the molar heat capacity.
  wallHeatCapacityPerMole_ = n > 0.0 ? wall / n : 0.0;

  // Has to come before canIntegrate(), which tests the area copied here.
  setUpGeometry();

  raw_ = HeatingProfile();
  const double trial = canIntegrate() ? firstTrialTime() : 0.0;
  if (trial > 0.0) {
    // Each trial rebuilds raw_ from the start, so afterwards it holds the profile of the last
    // trial only.
    repeatTrialIntegrations(trial, [this](double t) { return integrate(t); });
  } else {
    // Without an integration the raw profile still gets one point, at the target temperature and
    // with the utility leaving as it came.
    raw_ = HeatingProfile();
    raw_.times.add(0.0);
    raw_.temperatures.add(tf);
    raw_.outlets.add(supplyTemperature_);
  }

  // The integration leaves the coefficients of its last slope behind. This call puts them at the
  // midpoint temperature, which is what the rows and getOverallCoefficient() give, and also
  // supplies them when nothing was integrated.
  evaluateOverallCoefficient((t0 + tf) / 2.0);

  const HeatingProfile profile = finishHeatingProfile(raw_, tf, startTime);
  timeProfile_ = profile.times;
  temperatureProfile_ = profile.temperatures;
  outletProfile_ = profile.outlets;
  // Must follow the midpoint evaluation, which sets a return temperature of its own for a sensible
  // medium, and precede reportRows(), which averages the medium's properties up to this
  // temperature.
  utility_.setReturnTemperature(outletProfile_[outletProfile_.getCount() - 1]);

  reportRows();

  // Profile times count from the contents' own clock, so the start time is taken off again.
  duration_ = timeProfile_[timeProfile_.getCount() - 1] - startTime;
  recordUtilityUse(utility_, heatDuty_, startTime, duration_, nullptr);
  contents_.setTemperature(tf);
  contents_.addTime(duration_);
  utilities_.add(utility_);
  return 0;
}

void SubModelVesselPak::setUpGeometry() {
  // Built once and kept for later runs. It holds the address of contents_, which setContents()
  // assigns in place, so the pointer stays valid.
  if (!geometry_) geometry_ = std::make_unique<SubModelHeatTransferGeometry>(&contents_);
  SubModelHeatTransferGeometry& g = *geometry_;
  g.setAgitatorUnit(agitatorUnit_);
  g.setAgitatorSpeed(agitatorSpeed_);
  // Looked at before run() is called, so that codes from the geometry calculation itself do not
  // trigger the speed message.
  if (!g.getMessageCodes()->isEmpty()) addDefaultMessage({0, {100003}}, kMessageAgitatorSpeedNotGiven);
  g.setHeatingDeviceUnit(heatingDeviceUnit_);
  g.setOwnerCalculationCase(kPackageCase);
  g.run();
  messages_.append(*g.getMessages());
  messageCodes_.append(*g.getMessageCodes());

  agitatorType_ = g.getAgitatorType();
  equivalentDiameter_ = g.getEquivalentDiameter();
  flowPathLength_ = g.getFlowPathLength();
  flowArea_ = g.getFlowArea();
  area_ = g.getHeatTransferArea();
  meanDiameter_ = g.getMeanDiameter();
  // The film methods pick their correlations by comparing this string, so it must be the
  // geometry's final answer.
  deviceType_ = g.getHeatingDeviceType();
  jacketEntry_ = g.getJacketEntry();
  liningThickness_ = g.getLiningThickness();
  liningConductivity_ = g.getLiningConductivity();
  vesselDiameter_ = g.getVesselDiameter();
  wallThickness_ = g.getWallThickness();
  wallConductivity_ = g.getWallConductivity();
  // The speed the geometry settled on replaces the one given; computeVesselSideCoefficient() tests
  // it against zero to choose between stirred and natural convection.
  agitatorSpeed_ = g.getAgitatorSpeed();
}

bool SubModelVesselPak::canIntegrate() const {
  // Equal temperatures would make the progress fraction in integrate() divide by zero; the other
  // tests rule out a slope with no capacity, area or flow behind it.
  return initialTemperature_ != finalTemperature_ && vesselUnit_ && contents_.getMoles() > 1e-9 && area_ > 0.0 &&
         utility_.getMolarFlowRate() > 0.0;
}

// ---- Working temperatures and the overall coefficient ----

void SubModelVesselPak::setWorkingTemperatures(double x) {
  temperature_ = x;
  const double tu = supplyTemperature_;
  if (utility_.getServiceType() == 2) {
    // A condensing medium stays at its supply temperature. With tu = 400 and x = 300 the wall
    // middle starts at 350 and the vessel film at 325.
    outletTemperature_ = utilityMeanTemperature_ = wallTemperature_ = utilityFilmTemperature_ = tu;
    wallMidTemperature_ = (tu + x) / 2.0;
    vesselFilmTemperature_ = (x + wallMidTemperature_) / 2.0;
    // The full flow is the first guess of the condensing rate; evaluateCondensingCoefficient()
    // picks it up as its starting demand.
    utilityRate_ = utility_.getMolarFlowRate();
    return;
  }
  // Starting guesses for a medium that changes temperature, halving differences in turn. With tu =
  // 360 and x = 300: outlet 330, medium mean 345, wall 322.5, utility film 333.75, vessel film
  // 311.25.
  outletTemperature_ = (tu + x) / 2.0;
  utilityMeanTemperature_ = (tu + outletTemperature_) / 2.0;
  wallTemperature_ = wallMidTemperature_ = (utilityMeanTemperature_ + x) / 2.0;
  utilityFilmTemperature_ = (wallTemperature_ + utilityMeanTemperature_) / 2.0;
  vesselFilmTemperature_ = (wallTemperature_ + x) / 2.0;
}

void SubModelVesselPak::evaluateOverallCoefficient(double x) {
  // Fresh guesses at every call keep the iteration from starting at wall temperatures left by
  // another contents temperature.
  setWorkingTemperatures(x);
  if (utility_.getServiceType() == 2)
    evaluateCondensingCoefficient();
  else
    evaluateSensibleCoefficient();
}

double SubModelVesselPak::combineResistances() const {
  const SubModelHeatTransferGeometry& g = *geometry_;
  const double fv = g.getVesselFoulingCoefficient(), fj = g.getJacketFoulingCoefficient();
  // Resistances in series add up. Films of 500 and 1000 W/(m2 K) with a 0.01 m wall of 16 W/(m K)
  // give 0.002 + 0.001 + 0.000625 = 0.003625, so U is about 276. A term that is not positive
  // counts as no resistance, not as an infinite one.
  double resistance = 0.0;
  if (vesselCoefficient_ > 0.0) resistance += 1.0 / vesselCoefficient_;
  if (deviceCoefficient_ > 0.0) resistance += 1.0 / deviceCoefficient_;
  if (wallConductivity_ > 0.0) resistance += wallThickness_ / wallConductivity_;
  if (fv > 0.0) resistance += 1.0 / fv;
  if (fj > 0.0) resistance += 1.0 / fj;
  if (liningThickness_ > 0.0 && liningConductivity_ > 0.0) resistance += liningThickness_ / liningConductivity_;
  return reciprocalOrZero(resistance);
}

double SubModelVesselPak::wallTemperatureFromFilms() const {
  const double films = vesselCoefficient_ + deviceCoefficient_;
  // Written as a negation so that a NaN sum also keeps the present wall temperature.
  if (!(films > 0.0)) return wallTemperature_;
  // Equates the heat flux through both films. With 360 and 300 K, hi = 1000 and ho = 500 the wall
  // is at 320 K: 1000 * 20 equals 500 * 40. The better film pulls the wall towards its own fluid.
  return utilityMeanTemperature_ - (utilityMeanTemperature_ - temperature_) * vesselCoefficient_ / films;
}

void SubModelVesselPak::evaluateCondensingCoefficient() {
  const double flow = utility_.getMolarFlowRate();
  const double latent = utility_.getLatentHeat();
  const double drive = supplyTemperature_ - temperature_;
  double demand = utilityRate_;
  utilityRate_ = 0.0;
  // With practically no medium there is nothing to iterate; the rate stays 0 and the coefficients
  // keep their earlier values.
  if (std::fabs(demand) <= 1e-8) return;
  for (int i = 0; i < kMostCoefficientIterations; ++i) {
    // The film depends on how much condensate runs down, and that amount depends on U, so the two
    // are solved by feeding each demand back in as the next rate.
    utilityRate_ = demand;
    computeVesselSideCoefficient();
    computeDeviceSideCoefficient();
    overallCoefficient_ = combineResistances();
    // Heat passed divided by latent heat: 50 K * 4 m2 * 800 W/(m2 K) / 4e7 J/kmol = 0.004 kmol/s.
    demand = latent > 0.0 ? drive * area_ * overallCoefficient_ / latent : 0.0;
    if (demand > flow) {
      // The medium condenses no more than it brings.
      utilityRate_ = flow;
      // Expresses the supply limit as an effective U, so that derivative() still gets the right
      // heat from A U (Tu - T). With 0.003 kmol/s available in the example above, U falls from 800
      // to 600. The film members keep their values and no longer combine to this U.
      overallCoefficient_ = quotient(latent * flow, area_ * drive);
      return;
    }
    wallTemperature_ = wallTemperatureFromFilms();
    utilityFilmTemperature_ = wallTemperature_;
    wallMidTemperature_ = (wallTemperature_ + temperature_) / 2.0;
    vesselFilmTemperature_ = (wallMidTemperature_ + temperature_) / 2.0;
    // Compares the new demand with the rate the films were computed for, so on leaving here both
    // agree to within 1e-8 kmol/s.
    if (std::fabs(demand - utilityRate_) <= 1e-8) break;
  }
}

void SubModelVesselPak::evaluateSensibleCoefficient() {
  const Stream& supply = *utility_.getSupplyStream();
  const double tu = supplyTemperature_, t = temperature_;
  // Zero lies far from any real outlet in kelvin, so the first pass cannot count as converged.
  double estimate = 0.0;
  for (int i = 0; i < kMostCoefficientIterations; ++i) {
    computeVesselSideCoefficient();
    computeDeviceSideCoefficient();
    overallCoefficient_ = combineResistances();
    const double capacityRate = utility_.getMolarFlowRate() * supply.getHeatCapacity(t);
    // Keeps the previous estimate for the convergence test below. After convergence this member is
    // one pass behind, by no more than 0.001 K.
    outletTemperature_ = estimate;
    // The medium approaches the contents exponentially along the surface. With t = 300, tu = 360
    // and A U equal to the capacity rate, the outlet is 300 + 60 * 0.368 = 322.1 K. A zero
    // capacity rate puts it at the contents' temperature.
    estimate = t + (tu - t) * (capacityRate > 0.0 ? std::exp(-area_ * overallCoefficient_ / capacityRate) : 0.0);
    utilityMeanTemperature_ = (tu + estimate) / 2.0;
    wallTemperature_ = wallTemperatureFromFilms();
    wallMidTemperature_ = (wallTemperature_ + t) / 2.0;
    utilityFilmTemperature_ = (wallTemperature_ + utilityMeanTemperature_) / 2.0;
    vesselFilmTemperature_ = (wallMidTemperature_ + t) / 2.0;
    if (std::fabs(estimate - outletTemperature_) <= 0.001) break;
  }
  utility_.setReturnTemperature(outletTemperature_);
}

// ---- Film coefficients ----

void SubModelVesselPak::computeVesselSideCoefficient() {
  const SubModelHeatTransferGeometry& g = *geometry_;
  const Contents& liquid = liquid_;
  const double mw = liquid.getMolecularWeight();
  const double t = temperature_, tv = vesselFilmTemperature_;
  const double mub = liquid.getViscosity(t), muv = liquid.getViscosity(tv);
  // Stream properties are molar and the dimensionless groups need mass units: 75400 J/(kmol K)
  // over 18.02 kg/kmol is about 4184 J/(kg K). Densities are multiplied by the molecular weight
  // for the same reason.
  const double cp = quotient(liquid.getHeatCapacity(tv), mw);
  const double k = liquid.getThermalConductivity(tv);
  const double rhob = liquid.getDensity(t, kPropertyPressure) * mw;
  const double rhov = liquid.getDensity(tv, kPropertyPressure) * mw;
  const bool coil = equalsIgnoreCase(deviceType_, kInternalCoil);
  const double da = g.getAgitatorDiameter();

  vesselGrashof_ =
      getGrashofNumber(rhov, std::fabs(rhov - rhob), coil ? g.getCoilInnerDiameter() : g.getJacketGap(), muv);
  // Dividing rad/s by 2 pi gives revolutions per second, so the velocity is N D and not the tip
  // speed. At 10 rad/s and 0.5 m it is about 0.8 m/s.
  vesselReynolds_ = getReynoldsNumber(rhob, da, agitatorSpeed_ * da / kTwoPi, mub);
  vesselPrandtl_ = getPrandtlNumber(cp, muv, k);
  vesselViscosityRatio_ = getViscosityRatio(mub, muv);

  double nu = 0.0;
  // A turning agitator selects a forced-convection correlation by device and agitator type; at
  // rest the film rests on density differences alone.
  if (agitatorSpeed_ != 0.0) {
    AgitatorShape shape;
    shape.agitatorDiameter = da;
    shape.vesselDiameter = vesselDiameter_;
    shape.bladeWidth = g.getAgitatorBladeWidth();
    shape.bladeCount = g.getAgitatorBladeCount();
    shape.bladeAngle = g.getAgitatorBladeAngle();
    shape.pitchRatio = g.getAgitatorPitchRatio();
    shape.baffleWidth = g.getVesselBaffleWidth();
    shape.coilDiameter = g.getCoilDiameter();
    nu = agitatedVesselNusselt(agitatedVesselCorrelation(deviceType_, agitatorType_, shape, vesselReynolds_, mub),
                               vesselReynolds_, vesselPrandtl_, vesselViscosityRatio_);
  } else if (coil) {
    nu = coilNaturalConvectionNusselt(vesselPrandtl_, vesselGrashof_, vesselViscosityRatio_);
  } else {
    nu = jacketNaturalConvectionNusselt(vesselPrandtl_ * vesselGrashof_);
  }
  vesselCoefficient_ = quotient(k * nu, coil ? g.getCoilDiameter() : vesselDiameter_);
}

void SubModelVesselPak::computeDeviceSideCoefficient() {
  if (utility_.getServiceType() == 2)
    computeCondensingFilm();
  else
    computeFlowingFilm();
}

void SubModelVesselPak::computeCondensingFilm() {
  const Stream& condensate = *utility_.getReturnStream();
  const double tu = supplyTemperature_;
  const double mw = condensate.getMolecularWeight();
  const double k = condensate.getThermalConductivity(tu);
  const double rho = condensate.getDensity(tu, kPropertyPressure) * mw;
  const double mu = condensate.getViscosity(tu);
  double perimeter = geometry_->getDrainagePerimeter();
  // Stands in when the geometry gives no drainage perimeter, so that the division below stays
  // finite.
  if (perimeter == 0.0) perimeter = 0.5;
  // Condensate load in kg/(m s), the one route by which the condensing rate reaches the film:
  // 0.004 kmol/s at 18 kg/kmol over 0.5 m gives 0.144.
  const double massFlux = utilityRate_ * mw / perimeter;
  deviceReynolds_ = condensingFilmReynolds(massFlux, mu);
  deviceCoefficient_ = condensingFilmCoefficient(massFlux, rho, k, mu);
}

void SubModelVesselPak::computeFlowingFilm() {
  const SubModelHeatTransferGeometry& g = *geometry_;
  const Stream& medium = *utility_.getSupplyStream();
  const bool coil = equalsIgnoreCase(deviceType_, kInternalCoil);
  // These two diameters matter only to the annulus branch at the end; a coil returns before they
  // are read.
  const double x1 = coil ? g.getCoilDiameter() : g.getJacketInnerDiameter();
  const double x2 = coil ? g.getCoilInnerDiameter() : g.getVesselOuterDiameter();
  const double de = equivalentDiameter_, length = flowPathLength_;

  double velocity = quotient(medium.getVolumeFlowRate(), flowArea_);
  if (coil || equalsIgnoreCase(deviceType_, "Jacket - Half-Pipe Coils"))
    velocity = quotient(velocity, g.getParallelPasses());

  const double mw = medium.getMolecularWeight();
  const double tum = utilityMeanTemperature_, tfilm = utilityFilmTemperature_, tw = wallTemperature_;
  const double mub = medium.getViscosity(tum), muf = medium.getViscosity(tfilm);
  const double cp = quotient(medium.getHeatCapacity(tfilm), mw);
  const double k = medium.getThermalConductivity(tw), kf = medium.getThermalConductivity(tfilm);
  const double rhob = medium.getDensity(tum, kPropertyPressure) * mw;
  const double rhow = medium.getDensity(tw, kPropertyPressure) * mw;
  const double rhof = medium.getDensity(tfilm, kPropertyPressure) * mw;
  const double drho = std::fabs(rhow - rhob);

  deviceVelocity_ = velocity;
  deviceReynolds_ = getReynoldsNumber(rhob, de, velocity, mub);
  deviceGrashof_ = getGrashofNumber(rhof, drho, de, muf);
  devicePrandtl_ = getPrandtlNumber(cp, muf, kf);
  deviceViscosityRatio_ = getViscosityRatio(mub, muf);
  const bool noDensityDifference = drho == 0.0;
  const double grExponent = equalsIgnoreCase(jacketEntry_, "Bottom") ? 0.05 : 0.0;
  // A small floor keeps a zero Reynolds number out of the channel, dimple and coil correlations.
  // The member keeps the true 0, and the annulus branch works out re anew.
  double re = deviceReynolds_ == 0.0 ? 1e-4 : deviceReynolds_;
  const double pr = devicePrandtl_, mur = deviceViscosityRatio_;
  double gr = deviceGrashof_;

  // A laminar film with a Grashof term that a missing density difference zeroes.
  auto flagZeroLaminar = [&](double nu) {
    // Nothing here clears the flag again, so a single zero film at one temperature of the
    // integration marks the whole run.
    if (noDensityDifference && nu == 0.0) zeroLaminarCoefficient_ = 1;
    return nu;
  };

  const bool channel = equalsIgnoreCase(deviceType_, "Jacket - Baffled Conventional") ||
                       equalsIgnoreCase(deviceType_, "Jacket - Half-Pipe Coils");
  const bool dimple = equalsIgnoreCase(deviceType_, "Jacket - Dimple");
  if (channel || dimple || coil) {
    double laminar = 0.0, turbulent = 0.0;
    // Between 2100 and 10000 both correlations are needed for blending: at 5000 both are computed,
    // at 1500 only the laminar one.
    const bool needLaminar = re<10000.0, needTurbulent = re> 2100.0;
    if (coil) {
      if (needLaminar)
        laminar = laminarCoilNusselt(re, pr, mur, quotient(g.getCoilInnerDiameter(), g.getCoilDiameter()));
      if (needTurbulent) turbulent = turbulentNusselt(re, pr, mur, 1.0 + 3.5 * quotient(de, g.getCoilDiameter()));
    } else {
      if (needLaminar) laminar = laminarNusselt(re, pr, mur, quotient(de, length), gr, grExponent);
      // Curved channels get a turbulence gain of 1 + 3.5 de/D: de = 0.05 on a mean diameter of 1
      // gives 1.175. Dimple jackets get none.
      if (needTurbulent)
        turbulent = turbulentNusselt(re, pr, mur, channel ? 1.0 + 3.5 * quotient(de, meanDiameter_) : 1.0);
    }
    // The laminar coil correlation takes no Grashof number, so a coil cannot be zeroed by a
    // missing density difference.
    if (!coil && re <= 2100.0) flagZeroLaminar(laminar);
    const double nu = re <= 2100.0 ? laminar : re >= 10000.0 ? turbulent : transitionNusselt(re, laminar, turbulent);
    deviceCoefficient_ = quotient(k * nu, de);
    return;
  }

  // Plain, agitated and user-defined jackets: an annulus of width w.
  const double w = x1 - x2;
  double x = quotient(de, length);
  bool laminarByGap = false;
  if (equalsIgnoreCase(deviceType_, "Jacket - Conventional")) {
    // For a conventional jacket the gap decides first. With density 1000, viscosity 0.001,
    // velocity 0.01, w = 0.1 and de = 0.25, the gap gives 1000 and counts as laminar, although de
    // would give 2500.
    const double gapReynolds = getReynoldsNumber(rhob, w, velocity, mub);
    if (gapReynolds <= 2100.0) {
      laminarByGap = true;
      // re, gr and x must switch to the gap together, because the laminar correlation takes all
      // three on one length.
      re = gapReynolds;
      gr = getGrashofNumber(rhof, drho, w, muf);
      x = quotient(w, length);
    }
  }
  if (!laminarByGap) re = getReynoldsNumber(rhob, de, velocity, mub);
  const double r = quotient(x1, x2);
  double nu = 0.0;
  if (re <= 2100.0) {
    nu = flagZeroLaminar(laminarAnnulusNusselt(re, pr, mur, x, r, gr, grExponent));
    // Each regime turns its Nusselt number into a coefficient with its own length: w when laminar,
    // de when turbulent and their mean in between, so w = 0.1 and de = 0.2 blend on 0.15.
    deviceCoefficient_ = quotient(k * nu, w);
  } else if (re >= 10000.0) {
    nu = turbulentNusselt(re, pr, mur, 1.0);
    deviceCoefficient_ = quotient(k * nu, de);
  } else {
    nu = transitionNusselt(re, laminarAnnulusNusselt(re, pr, mur, x, r, gr, grExponent),
                           turbulentNusselt(re, pr, mur, 1.0));
    deviceCoefficient_ = quotient(k * nu, (w + de) / 2.0);
  }
}

// ---- Heating time ----

double SubModelVesselPak::derivative(double y, double& outlet) {
  ++derivativeEvaluations_;
  // Must come first: everything below uses the U it leaves for this temperature.
  evaluateOverallCoefficient(y);
  const double n = contents_.getMoles();
  const double capacity = (wallHeatCapacityPerMole_ + contents_.getHeatCapacity(y)) * n;
  const double tu = supplyTemperature_;
  if (utility_.getServiceType() == 2) {
    outlet = tu;
    return quotient(area_ * overallCoefficient_ * (tu - y), capacity);
  }
  const double rate = utility_.getMolarFlowRate() * utility_.getSupplyStream()->getHeatCapacity((y + tu) / 2.0);
  // Fraction of the temperature difference the medium still has on leaving. With A U = rate = 2000
  // W/K, tu = 360 and y = 300, e is 0.368, the heat is 2000 * 60 * 0.632 = 75.9 kW, and a capacity
  // of 1.5e6 J/K warms at 0.051 K/s. A zero rate gives e = 1 and a slope of 0.
  const double e = rate > 0.0 ? std::exp(-area_ * overallCoefficient_ / rate) : 1.0;
  outlet = (tu - y) * e + y;
  return quotient(rate * (tu - y) * (1.0 - e), capacity);
}

double SubModelVesselPak::firstTrialTime() {
  const double t0 = initialTemperature_, tf = finalTemperature_, tu = supplyTemperature_;
  evaluateOverallCoefficient(t0);
  const double u1 = overallCoefficient_;
  // The target end is evaluated last on purpose: the outlet temperature it leaves bounds the
  // medium's mean heat capacity below.
  evaluateOverallCoefficient(tf);
  const double ua = (u1 + overallCoefficient_) / 2.0;
  const double n = contents_.getMoles();
  const double cp = getAveragedProperty(contents_, "HeatCapacity", t0, tf);
  const double g = logDifferenceRatio(tu, t0, tu, tf);
  const double w = wallHeatCapacityPerMole_;
  double trial = 0.0;
  if (utility_.getServiceType() == 2) {
    // Closed-form batch time for a constant U, stretched by a quarter. From 300 to 340 K with tu =
    // 360, ln(60/20) = 1.099; with 1.5e6 J/K and A U = 2000 W/K that is 824 s, so the trial is
    // 1030 s.
    trial = quotient(g * (w + cp) * n, area_ * ua) * 1.25;
  } else {
    const double cu = getAveragedProperty(*utility_.getSupplyStream(), "HeatCapacity", tu, outletTemperature_);
    const double rate = utility_.getMolarFlowRate() * cu;
    const double ntu = quotient(area_ * ua, rate);
    trial = quotient(g * n * (w + cp), (1.0 - std::exp(-ntu)) * rate) * 1.4;
  }
  // A logarithm or quotient without a finite value ends up as 0, which sends runCalculation() to
  // its single-point profile.
  return std::isfinite(trial) ? trial : 0.0;
}

double SubModelVesselPak::integrate(double trial) {
  raw_ = HeatingProfile();
  const double x1 = 0.0, x2 = trial;
  double x = x1, y = initialTemperature_;
  double h = x2 >= x1 ? 1.0 : -1.0;
  // No later step may exceed a twentieth of the trial, so 1000 s is covered in steps of at most 50
  // s.
  const double hmax = (x2 - x1) / 20.0;
  // Placed far enough before the start that the first point is always saved.
  double saved = x1 - 10.0;
  const auto slope = [this](double, double yy) {
    double ignored = 0.0;
    return derivative(yy, ignored);
  };
  for (int step = 0; step < kMostSteps; ++step) {
    double outlet = 0.0;
    // One evaluation serves twice: its slope starts the Cash-Karp step and its outlet belongs to
    // the point saved below.
    const double dydx = derivative(y, outlet);
    const double scale = std::fabs(dydx * h) + std::fabs(y) + 1e-9;
    if (std::fabs(x - saved) > kSaveSpacing) {
      raw_.times.add(x);
      raw_.temperatures.add(y);
      raw_.outlets.add(outlet);
      saved = x;
    }
    // Trims a step that would overshoot the end: at x = 995 with h = 50 and an end of 1000, both
    // factors are positive and h becomes 5.
    if ((x + h - x2) * (x + h - x1) > 0.0) h = x2 - x;

    CashKarpStep taken;
    double err = 0.0;
    bool advanced = false;
    for (int retry = 0; retry < kMostStepRetries; ++retry) {
      taken = cashKarpStep(slope, x, y, dydx, h);
      err = std::max(0.0, std::fabs(taken.error / scale)) / kTolerance;
      if (err <= 1.0) {
        advanced = true;
        break;
      }
      // A rejected step shrinks with the size of its error, to no less than a tenth: err = 16
      // gives 0.9 * 0.5 = 0.45 of h.
      const double shrunk = 0.9 * h * std::pow(err, -0.25);
      h = h >= 0.0 ? std::max(shrunk, 0.1 * h) : std::min(shrunk, 0.1 * h);
      // The step has become too small to change x in floating point, so further retries are
      // pointless.
      if (x + h == x) break;
    }
    if (!advanced) break;
    // Growth after an accepted step: err = 0.01 gives 0.9 * 2.51 = 2.26 h. At 1.89e-4 the formula
    // reaches about 5, so smaller errors use that as a fixed ceiling.
    const double next = err > 1.89e-4 ? 0.9 * h * std::pow(err, -0.2) : 5.0 * h;
    x += h;
    y = taken.y;
    if ((x - x2) * (x2 - x1) >= 0.0) {
      // Evaluated again because outlet still belongs to the start of the step; the end point is
      // stored whatever its distance from the last saved one.
      derivative(y, outlet);
      raw_.times.add(x);
      raw_.temperatures.add(y);
      raw_.outlets.add(outlet);
      break;
    }
    h = std::min(next, hmax);
  }
  if (raw_.temperatures.isEmpty()) return 0.0;
  const double last = raw_.temperatures[raw_.temperatures.getCount() - 1];
  // Progress works alike for heating and cooling since both signs flip together. From 300 towards
  // 340, ending at 330 gives 0.75; above 1 the target was passed.
  return quotient(initialTemperature_ - last, initialTemperature_ - finalTemperature_);
}

// ---- Reported rows ----

void SubModelVesselPak::reportRows() {
  const SubModelHeatTransferGeometry& g = *geometry_;
  // Assigning the geometry's rows discards those of an earlier run; the rows added below follow
  // them.
  resultDescriptions_ = *g.getResultDescriptions();
  resultBases_ = *g.getResultBases();
  resultUnits_ = *g.getResultUnits();
  resultValues_ = *g.getResultValues();
  resultRemarks_ = *g.getResultRemarks();

  const bool coil = equalsIgnoreCase(deviceType_, kInternalCoil);
  if (equalsIgnoreCase(agitatorType_, "Agitator - Fullzone") || equalsIgnoreCase(agitatorType_, "Agitator - Maxblend"))
    addMessage(kMessageAgitatorWithoutCorrelation);
  else if (coil && (equalsIgnoreCase(agitatorType_, "Agitator - Anchor") ||
                    equalsIgnoreCase(agitatorType_, "Agitator - Helical Ribbon")))
    addMessage(kMessageCoilWithCloseClearanceAgitator);

  const double t0 = initialTemperature_, tf = finalTemperature_;
  const double viscosity = getAveragedProperty(liquid_, "Viscosity", t0, tf);
  const double density = getAveragedProperty(liquid_, "Density", t0, tf);
  const double conductivity = getAveragedProperty(liquid_, "ThermalConductivity", t0, tf);
  const double heatCapacity = getAveragedProperty(contents_, "HeatCapacity", t0, tf);
  const double mw = contents_.getMolecularWeight();
  const double da = g.getAgitatorDiameter();
  // Recomputed from properties averaged over the whole temperature range, whereas the Grashof
  // numbers and viscosity ratios in the rows are those of the midpoint evaluation.
  const double vesselReynolds =
      getReynoldsNumber(density * contents_.getTransferMolecularWeight(), da, agitatorSpeed_ * da / kTwoPi, viscosity);
  const double vesselPrandtl = getPrandtlNumber(quotient(heatCapacity, mw), viscosity, conductivity);

  const bool condensing = utility_.getServiceType() == 2;
  const Stream& medium = *utility_.getSupplyStream();
  const double ts = utility_.getSupplyTemperature(), tr = utility_.getReturnTemperature();
  const double mediumMw = medium.getMolecularWeight();
  double uViscosity = 0.0, uDensity = 0.0, uConductivity = 0.0, uHeatCapacity = 0.0;
  double deviceReynolds = 0.0, devicePrandtl = 0.0;
  // For a condensing medium these stay 0 and their rows are left out.
  if (!condensing) {
    uViscosity = getAveragedProperty(medium, "Viscosity", ts, tr);
    uDensity = getAveragedProperty(medium, "Density", ts, tr);
    uConductivity = getAveragedProperty(medium, "ThermalConductivity", ts, tr);
    uHeatCapacity = getAveragedProperty(medium, "HeatCapacity", ts, tr);
    deviceReynolds = getReynoldsNumber(uDensity * mediumMw, equivalentDiameter_, deviceVelocity_, uViscosity);
    devicePrandtl = getPrandtlNumber(quotient(uHeatCapacity, mediumMw), uViscosity, uConductivity);
  }

  const std::string calculated = "Calculated";
  const std::string u = "HeatTransferCoefficient";
  addResult("Average Overall Heat Transfer Coefficient", calculated, u, overallCoefficient_, 0.0, 0.0);
  addResult("Heat Transfer Area", calculated, "Area", area_, 0.0, 0.0);
  addResult(coil ? "Heat Transfer Coefficient(Internal Helical-Coil Side)" : "Jacket Side Heat Transfer Coefficient",
            calculated, u, deviceCoefficient_, 0.0, 0.0);
  addResult("Vessel Wall Heat Transfer Coefficient", calculated, u, quotient(wallConductivity_, wallThickness_), 0.0,
            0.0);
  addResult("Vessel Lining Heat Transfer Coefficient", calculated, u, quotient(liningConductivity_, liningThickness_),
            0.0, 0.0);
  addResult("Vessel Side Heat Transfer Coefficient", calculated, u, vesselCoefficient_, 0.0, 0.0);
  const auto number = [&](const char* description, double value) {
    // Groups that are zero or NaN get no row, such as a Grashof number without a density
    // difference.
    if (value > 0.0) addResultRow(description, calculated, value, "");
  };
  number("Typical Vessel Reynolds Number", vesselReynolds);
  number("Typical Vessel Side Prandtl Number", vesselPrandtl);
  number("Typical Vessel Side Grashof Number", vesselGrashof_);
  number("Typical Vessel Side Viscosity Ratio", vesselViscosityRatio_);
  if (!condensing) {
    number(coil ? "Typical Reynolds Number (Internal Helical-Coil Side)" : "Typical Jacket Side Reynolds Number",
           deviceReynolds);
    number(coil ? "Typical Prandtl Number (Internal Helical-Coil Side)" : "Typical Jacket Side Prandtl Number",
           devicePrandtl);
    number(coil ? "Typical Grashof Number (Internal Helical-Coil Side)" : "Typical Jacket Side Grashof Number",
           deviceGrashof_);
    number(coil ? "Typical Viscosity Ratio (Internal Helical-Coil Side)" : "Typical Jacket Side Viscosity Ratio",
           deviceViscosityRatio_);
    if (deviceVelocity_ > 0.0) addResultRow("Fluid Velocity", calculated, deviceVelocity_, "m/s");
  }
  const double liquidMw = liquid_.getMolecularWeight();
  addResult("Average Density (Vessel Side)", calculated, "Density", density, liquidMw, 0.0);
  addResult("Average Viscosity (Vessel Side)", calculated, "Viscosity", viscosity, 0.0, 0.0);
  addResult("Average Heat Capacity (Vessel Side)", calculated, "HeatCapacity", heatCapacity, mw, 0.0);
  addResult("Average Thermal Conductivity (Vessel Side)", calculated, "ThermalConductivity", conductivity, 0.0, 0.0);
  if (!condensing) {
    const std::string side = coil ? "(Internal Helical-Coil Side)" : "(Jacket Side)";
    const auto mean = [&](const std::string& description, const char* type, double value, double molecularWeight) {
      // The averaged viscosity decides for all four rows: when it is not positive, the values are
      // written without a unit.
      if (uViscosity > 0.0)
        addResult(description + side, calculated, type, value, molecularWeight, 0.0);
      else
        addResultRow(description + side, calculated, value, "");
    };
    mean("Average Density ", "Density", uDensity, mediumMw);
    mean("Average Viscosity ", "Viscosity", uViscosity, 0.0);
    mean("Average Heat Capacity ", "HeatCapacity", uHeatCapacity, mediumMw);
    mean("Average Thermal Conductivity ", "ThermalConductivity", uConductivity, 0.0);
  }
  // Comes last so that it covers the rows added above as well as the geometry's.
  padResultRemarks(*this);
}

}  // namespace bw
