// Vacuum methods: the air that leaks into a vessel under vacuum leaves through the pump
// saturated with the liquid's vapour (see AirEmissionModel.h for the forms).
#include <algorithm>
#include <cmath>
#include <optional>

#include "database/OperationDefaultsSet.h"
#include "emissions/AirEmissionModel.h"
#include "emissions/AirLeakCorrelation.h"
#include "emissions/EmissionArithmetic.h"
#include "emissions/EmissionText.h"
#include "equipment/EquipmentUnit.h"
#include "foundation/MaterialHelpers.h"
#include "foundation/NumericHelpers.h"
#include "foundation/RunFiles.h"
#include "foundation/UnitsOfMeasure.h"

namespace bw {

namespace {

using emissionArithmetic::entry;
using emissionArithmetic::quotient;
using emissionText::padRight;
using emissionText::Shown;

constexpr double kMmHgPerPa = 760.0 / 101325.0;
constexpr double kSecondsPerHour = 3600.0;

constexpr long kAirLeakCorrelation = 281;

constexpr long kNoAirLeak = 10000340;
constexpr long kLeakRateEstimated = 10000451;
constexpr long kActivityCoefficientUsed = 10000460;


// m3: the liquids and solids of the contents.
double condensedVolume(const Contents& contents) {
  return contents.getPhaseVolume(LIQUID2) + contents.getPhaseVolume(LIQUID1) + contents.getPhaseVolume(SOLID);
}

}  // namespace

// Returns the first match, or -1 when the id is absent; callers must test for that before
// indexing.
int AirEmissionModel::findComponentIndex(long componentID, Array<PureComponent> components) {
  for (int i = 0; i < components.getCount(); ++i)
    if (components[i].getComponentID() == componentID) return i;
  return -1;
}

// Estimates the leak from the vessel's pressure and capacity and leaves it in leakRate_ as kmol/s.
// The rate is zeroed first, so when the correlation gives none the callers go on with no air and
// their estimates come out as 0.
void AirEmissionModel::getAirLeakRate() {
  leakRate_ = 0.0;
  const double pressure = finalContents_.getPressure() * kMmHgPerPa;
  const auto* vessel = dynamic_cast<const EquipmentUnit*>(finalContents_.getEquipmentUnit());
  // The correlation works in cubic feet. Without a vessel the volume is 0, which yields a leak of
  // 0 rather than a missing one.
  const double volume = vessel ? vessel->getCapacity() * kLeakCubicFeetPerCubicMetre : 0.0;
  const std::string correlation =
      COperationDefaultsSet::Instance()->settingIs(kAirLeakCorrelation, "HEI") ? "HEI" : "1994 ACT";
  const std::optional<double> leak = airLeakRateLbPerHour(correlation, pressure, volume);
  if (!leak) {
    addMessage(kNoAirLeak, equipmentUnit_ ? equipmentUnit_->getTag() : std::string());
    return;
  }
  if (pressure < kLeakCorrelationPressureLimit) addMessage(kLeakRateEstimated, emissionText::fixed(*leak), " lb/hr");
  // From lb/hr to kmol/s: 10 lb/hr is about 4.54 kg/h, which over 29 kg/kmol and 3600 s is about
  // 4.3e-5.
  leakRate_ = *leak * kKilogramsPerPound / (createAir().getMolecularWeight() * kSecondsPerHour);
}

// Each kmol of leaked air carries out p_i / (P - sum p_j) kmol of a component. The pressure is a
// parameter because the callers differ in it: with 5000 Pa of one vapour, 20000 Pa gives 0.33 kmol
// per kmol of air, one atmosphere only 0.052. leakRate_ must be settled before the call.
void AirEmissionModel::estimateVacuum(double pressure) {
  const double d = nonCondensablePressure(pressure, totalPartialPressure_, false);
  const double dc = nonCondensablePressure(pressure, condenserTotalPartialPressure_, true);
  systemVolume_ = condensedVolume(finalContents_);
  const double air = eventDuration_ * leakRate_;
  for (int i = 0; i < components_.getCount(); ++i) {
    const double x = entry(liquidMoleFractions_, i);
    addEstimate(i, quotient(entry(vaporPressures_, i) * x * air, d) * atCorrectionFactor_, false);
    if (useDefaultVentCondenser_)
      addEstimate(i, quotient(entry(condenserVaporPressures_, i) * x * air, dc) * atCorrectionFactor_, true);
  }
  nonCondensableMoles_ = air;
  writeVacuumReport();
}

void AirEmissionModel::calculateVacuum() {
  // A given rate of 0 or below, or NaN, is replaced by the correlation here, unlike in
  // calculateVacuumDrying, where such a rate is kept.
  if (leakRate_ == kNotGiven || !(leakRate_ > 0.0)) getAirLeakRate();
  systemPressure_ = finalPressure_ = finalContents_.getPressure();
  estimateVacuum(systemPressure_);
}

void AirEmissionModel::calculateVacuumScrub() {
  if (leakRate_ == kNotGiven || !(leakRate_ > 0.0)) getAirLeakRate();
  // The scrubber or condenser behind the vessel discharges at one atmosphere.
  estimateVacuum(convertUserToInternalUnits("atm", 1.0, 1.0, 1.0));
}

// Same balance as estimateVacuum, but with an activity coefficient on each component that is not a
// Henry component, and a message reporting it.
void AirEmissionModel::calculateVacuumMACT() {
  addMethodStartMessage();
  if (leakRate_ == kNotGiven || !(leakRate_ > 0.0)) getAirLeakRate();
  const double p = finalContents_.getPressure();
  systemPressure_ = finalPressure_ = p;
  const double d = nonCondensablePressure(p, totalPartialPressure_, false);
  // Without a condenser the second figure is never used, as the loop moves on before its condenser
  // part, so the call is skipped.
  const double dc = useDefaultVentCondenser_ ? nonCondensablePressure(p, condenserTotalPartialPressure_, true) : d;
  systemVolume_ = condensedVolume(finalContents_);
  const double air = eventDuration_ * leakRate_;
  for (int i = 0; i < components_.getCount(); ++i) {
    const PureComponent& component = components_[i];
    const double x = entry(liquidMoleFractions_, i);
    const bool henry = isHenryComponent(component);
    double partial = entry(vaporPressures_, i) * x;
    if (!henry) {
      const double g = activityCoefficient(finalContents_, component);
      addMessage(kActivityCoefficientUsed, component.getCommonName(), emissionText::upperGeneral(g));
      partial *= g;
    }
    addEstimate(i, quotient(air * partial, d) * atCorrectionFactor_, false);
    if (!useDefaultVentCondenser_) continue;
    double atCondenser = entry(condenserVaporPressures_, i) * x;
    if (!henry) atCondenser *= reportedCondenserCoefficient(component);
    addEstimate(i, quotient(air * atCondenser, dc) * atCorrectionFactor_, true);
  }
  nonCondensableMoles_ = air;
  writeVacuumReport();
}

// Estimates the emission as the other vacuum methods do, then holds each component to its share of
// the liquid that the drying balance says was removed.
void AirEmissionModel::calculateVacuumDrying() {
  systemVolume_ = condensedVolume(finalContents_);
  const DryingBalance balance = dryingBalance();
  weightOfSolidAfterDry_ = balance.solidAfterDry;
  // A given rate of 0 or below stands: the event then emits nothing.
  if (leakRate_ == kNotGiven) getAirLeakRate();
  const double p = finalContents_.getPressure();
  finalPressure_ = p;
  const double d = nonCondensablePressure(p, totalPartialPressure_, false);
  nonCondensablePressure(p, condenserTotalPartialPressure_, true);
  const double air = eventDuration_ * leakRate_;
  // The moles of liquid removed, with the AT factor in them so that they compare with an estimate
  // that carries it too. With a factor of 1, 90 kg at a mean weight of 45 is 2 kmol; a component
  // with fraction 0.25 is then capped at 0.5, so an estimate of 0.8 becomes 0.5.
  const double perKilogram = quotient(balance.liquidRemoved * atCorrectionFactor_, balance.meanMolecularWeight);
  for (int i = 0; i < components_.getCount(); ++i) {
    const double estimate = quotient(air * entry(vaporPressures_, i) * entry(liquidMoleFractions_, i), d) *
                            atCorrectionFactor_;
    // The balance lists its liquids in its own order, so they are matched by component id. A
    // component that is not among them gets no estimate.
    const int j = findComponentIndex(components_[i].getComponentID(), balance.liquids);
    if (j < 0) continue;
    // No more than the drying removes of the liquid.
    addEstimate(i, std::min(estimate, balance.fractions[j] * perKilogram), false);
  }
  takeLiquidList(balance);
  if (useDefaultVentCondenser_) {
    // A copy, taken once the loop has added its estimates, so that the departed gases put in for
    // the condenser flash stay out of the uncontrolled emission.
    Contents vapor = uncontrolledEmission_;
    addDepartedGases(vapor);
    addFlashedCondenserEstimate(vapor, false);
  }
  // Stored as a percentage: a final liquid fraction of 0.02 becomes 2.
  lod_ = balance.finalLiquidFraction * 100.0;
  nonCondensableMoles_ = air;
  writeVacuumReport();
}

// Appends the messages gathered so far, so the callers write the report last, after the estimates
// have raised theirs.
void AirEmissionModel::writeVacuumReport() const {
  const Shown amount("Mole"), temperature("Temperature"), pressure("Pressure");
  std::string block;
  block += "\t\t" + padRight("n(leak) = ", 10) + padRight(amount(eventDuration_ * leakRate_), 5) + " " + amount.unit +
           "  " + padRight("   T = ", 10) + padRight(temperature(systemTemperature_), 8) + " " + temperature.unit +
           "\r\n";
  block += "\r\n";
  block += "\t\t" + padRight("Compound", 20) + padRight("Mole Fraction", 20) + padRight("Vapor Pressure (", 20) +
           pressure.unit + ")\r\n";
  // With no mole fractions at all the rows still name each compound but show N/A.
  const bool withFractions = !liquidMoleFractions_.isEmpty();
  for (int i = 0; i < components_.getCount(); ++i) {
    block += "\t\t" + padRight(components_[i].getCommonName(), 20);
    if (withFractions)
      block += padRight(emissionText::general(entry(liquidMoleFractions_, i)), 20) +
               padRight(pressure(entry(vaporPressures_, i)), 20);
    else
      block += padRight("N/A", 20) + padRight("N/A", 20);
    block += "\r\n";
  }
  block += "\r\n" + messageListText();
  writeToRunFile(RunFile::ADG, block);
}

}  // namespace bw
