// Gas swept through the vapour space of a vessel that holds liquid leaves carrying the
// liquid's volatile components.
//   Saturated sweep (40 CFR 63.1257(d)(2)(i)(B), the purging equation):
//     n_i = p_i / R (Q / Ts) P / (P - sum p_j) t F
//   MACT purge: above 100 scfm the gas leaves at 25 % of saturation, p_i = s x_i P_i g_i.
//   EIIP sweep: each component leaves at its own saturation theta_i (EmissionEquations.h),
//     p_i = theta_i x_i P_i g_i.
// Q is the sweep gas's volumetric flow (m3/s) at its temperature Ts; the non-condensable gas
// that leaves is the sweep gas itself, Q t P / (R Ts).
#include <cmath>
#include <vector>

#include "emissions/AirEmissionModel.h"
#include "emissions/EmissionEquations.h"
#include "emissions/EmissionText.h"
#include "equipment/EquipmentUnit.h"
#include "foundation/NumericHelpers.h"

namespace bw {

namespace {

constexpr double kTrace = 1e-9;  // kmol
constexpr double kPi = 3.14159265359;

constexpr long kNoSweepGas = 10000339;
constexpr long kSweepRateNotGiven = 10000347;
constexpr long kNoUnitOrRate = 10000452;
constexpr long kPurgeSaturation = 10000481;
constexpr long kNoLiquidSurface = 10000631;
constexpr long kNoLiquidToSweep = 10000632;
constexpr long kNoMolecularWeight = 10000633;
constexpr long kSaturationFraction = 10000634;

}  // namespace

// On false the outputs are untouched and the message is already raised, so callers just return.
// True only means that a stream exists; its rate may still be kNotGiven.
bool AirEmissionModel::sweepGasFlow(double* flow, double* temperature) {
  if (!sweepStream_) {
    addMessage(kNoSweepGas);
    return false;
  }
  *flow = sweepStream_->getVolumeFlowRate();
  *temperature = sweepStream_->getTemperature();
  return true;
}

void AirEmissionModel::calculateGasSweepFilledTank() {
  double flow = 0.0, sweepTemperature = 0.0;
  if (finalContents_.getEquipmentUnit()) {
    if (!sweepGasFlow(&flow, &sweepTemperature)) return;
  } else {
    // Contents without a unit have no stream to ask, so the rate and temperature come from the
    // model's own unitless values.
    flow = unitlessSweepRate_;
    if (flow == kNotGiven) {
      addMessage(kNoUnitOrRate, modelName_);
      return;
    }
    sweepTemperature = unitlessSweepTemperature_;
  }
  sweepRate_ = flow;
  const double pressure = finalContents_.getPressure();
  systemPressure_ = pressure;
  // The P - sum p_j denominators, one for the vessel and one for the condenser, both at the
  // vessel's pressure.
  const double gas = nonCondensablePressure(pressure, totalPartialPressure_, false);
  const double gasAtCondenser = nonCondensablePressure(pressure, condenserTotalPartialPressure_, true);
  systemVolume_ = finalContents_.getPhaseVolume(LIQUID2) + finalContents_.getPhaseVolume(LIQUID1) +
                  finalContents_.getPhaseVolume(SOLID);

  // kmol of sweep gas per Pa of its own pressure: Q t / (R Ts).
  const double sweptPerPressure = quotientOrZero(flow * eventDuration_, sweepTemperature * kEmissionGasConstant);
  // The AT factor enters here and so reaches the component estimates, while the sweep gas total
  // below is formed from sweptPerPressure without it.
  const double factor = sweptPerPressure * atCorrectionFactor_;
  EstimateSheet sheet(components_.getCount());
  for (int i = 0; i < components_.getCount(); ++i) {
    // The pressure ratio makes up for the vapour that joins the gas: at 100000 Pa with 80000 Pa
    // left for the gas it is 1.25, so each component leaves with 1.25 times its partial pressure
    // times the swept amount per Pa.
    sheet.add(i, raoultPartialPressure(i, false) * quotientOrZero(pressure, gas) * factor, false);
    if (useDefaultVentCondenser_)
      sheet.add(i, raoultPartialPressure(i, true) * quotientOrZero(pressure, gasAtCondenser) * factor, true);
  }
  addEstimates(sheet);
  nonCondensableMoles_ = sweptPerPressure * pressure;
  writeSweepReport();
}

void AirEmissionModel::calculatePurge() {
  addMethodStartMessage();
  if (!finalContents_.getEquipmentUnit()) {
    addMessage(kNoUnitOrRate, modelName_);
    return;
  }
  double sweepFlow = 0.0, sweepTemperature = 0.0;
  if (!sweepGasFlow(&sweepFlow, &sweepTemperature)) return;
  // Needed to restate the flow by the ideal gas law: 0.01 m3/s at 200000 Pa and 300 K becomes
  // 0.022 m3/s in a vessel at 100000 Pa and 330 K.
  const double sweepPressure = sweepStream_->getPressureOrAmbient();
  const double pressure = systemPressure_;
  const double temperature = systemTemperature_;
  // The purge flow at the vessel's pressure and temperature.
  double flow = quotientOrZero(sweepFlow * sweepPressure * temperature, pressure * sweepTemperature);
  // A rate that is not given does not end the method. Both flows become 0, so the estimates and
  // the non-condensables come out as 0 and the report is still written.
  if (sweepFlow == kNotGiven || flow == kNotGiven) {
    addMessage(kSweepRateNotGiven);
    sweepFlow = flow = 0.0;
  }
  // The saturation limit is set in standard cubic feet per minute, so the flow is converted from
  // the vessel's state, the one it was just restated at.
  const double saturation = purgeSaturationFactor(standardCubicFeetPerMinute(pressure, flow, temperature));
  purgeFactor_ = saturation;
  purgeRate_ = flow;
  addMessage(kPurgeSaturation, emissionText::fixed(saturation));
  sweepRate_ = flow;
  // The saturation has to scale the total here as well as each component below, or the two sides
  // of the ratio would disagree. A full total of 40000 Pa at saturation 0.25 counts as 10000 Pa,
  // which leaves 90000 Pa of 100000 for the gas.
  const double gas = nonCondensablePressure(pressure, totalPartialPressure_ * saturation, false);
  const double gasAtCondenser = nonCondensablePressure(pressure, condenserTotalPartialPressure_ * saturation, true);

  const double perPressure = quotientOrZero(flow, temperature * kEmissionGasConstant) * eventDuration_;
  // Same flow as for the vessel, but the moles are counted at the condenser's temperature.
  const double perPressureAtCondenser = quotientOrZero(flow, condenserTemperature_ * kEmissionGasConstant) * eventDuration_;
  EstimateSheet sheet(components_.getCount());
  for (int i = 0; i < components_.getCount(); ++i) {
    const double x = i < liquidMoleFractions_.getCount() ? liquidMoleFractions_[i] : 0.0;
    // Saturation goes in through the mole fraction: x = 0.4 at 0.25 is passed on as 0.1.
    const double p = correctedPartialPressure(i, false, x * saturation);
    sheet.add(i, perPressure * p * quotientOrZero(pressure, gas) * atCorrectionFactor_, false);
    if (useDefaultVentCondenser_) {
      const double pc = correctedPartialPressure(i, true, x * saturation);
      sheet.add(i, perPressureAtCondenser * pc * quotientOrZero(pressure, gasAtCondenser) * atCorrectionFactor_, true);
    }
  }
  addEstimates(sheet);
  nonCondensableMoles_ = quotientOrZero(pressure * sweepFlow * eventDuration_, sweepTemperature * kEmissionGasConstant);
  writeSweepReport();
}

void AirEmissionModel::calculateGasSweepFilledTankEIIP() {
  addMethodStartMessage();
  const auto* vessel = dynamic_cast<const EquipmentUnit*>(finalContents_.getEquipmentUnit());
  if (!finalContents_.getEquipmentUnit()) {
    addMessage(kNoUnitOrRate, modelName_);
    return;
  }
  double flow = 0.0, sweepTemperature = 0.0;
  if (!sweepGasFlow(&flow, &sweepTemperature)) return;
  if (flow == kNotGiven) {
    addMessage(kSweepRateNotGiven);
    flow = 0.0;
  }
  const std::string tag = finalContents_.getEquipmentUnit()->getTag();
  // This looks at the start's contents, so a vessel that begins the event without liquid gets no
  // estimate even if it ends with some.
  if (initialContents_.getMolesInPhase(LIQUID1) < kTrace) {
    addMessage(kNoLiquidToSweep, tag);
    return;
  }
  // The liquid surface: the vessel's cross-section, else its surface area.
  double area = kNotGiven;
  // A unit of another type leaves the area at kNotGiven, which the check below reports. A diameter
  // of 2 gives an area of 3.14.
  if (vessel) {
    const double diameter = vessel->getInternalDiameter();
    area = isGivenValue(diameter) ? diameter * diameter * kPi * 0.25 : vessel->getSurfaceArea();
  }
  if (!isGivenValue(area)) {
    addMessage(kNoLiquidSurface, tag);
    return;
  }

  // The sweep gas's own components take no saturation (they are the sweep gas).
  const Array<PureComponent> sweepGas = sweepStream_->getPureComponentList();
  // Holds indices into components_. The loop finishes all its checks before any rate or total of
  // the model is changed.
  std::vector<int> emitting;
  for (int i = 0; i < components_.getCount(); ++i) {
    if (sweepGas.contains(components_[i])) continue;
    const double mw = components_[i].getMolecularWeight();
    // The negated test also catches NaN. One component without a usable weight ends the whole
    // method, because the weight divides in the transfer coefficient below.
    if (!(mw > 0.0) || !isGivenValue(mw)) {
      addMessage(kNoMolecularWeight, components_[i].getCommonName());
      return;
    }
    emitting.push_back(i);
  }
  purgeRate_ = flow;
  sweepRate_ = flow;
  // Read here, while the total still stands for full saturation; further down the total is reset
  // and rebuilt from the actual saturations.
  const double free = systemPressure_ - totalPartialPressure_;
  std::vector<double> transfers, vaporFlows;
  for (int i : emitting) {
    const double x = i < liquidMoleFractions_.getCount() ? liquidMoleFractions_[i] : 0.0;
    const double p = i < vaporPressures_.getCount() ? vaporPressures_[i] : 0.0;
    // The coefficient falls with the cube root of the molecular weight: with sweepValue2_ at 18, a
    // component of 144 gets the cube root of 1/8, half of sweepValue1_.
    const double coefficient = sweepValue1_ * std::cbrt(quotientOrZero(sweepValue2_, components_[i].getMolecularWeight()));
    transfers.push_back(coefficient * area);
    // Vapour flow at full saturation, in proportion to the gas: a flow of 0.01 with x = 0.5, a
    // vapour pressure of 20000 Pa and 80000 Pa free gives 0.00125.
    vaporFlows.push_back(quotientOrZero(flow * x * p, free));
  }
  // Both input lists follow the order of emitting, not of components_, so the fractions must be
  // mapped back through emitting.
  const std::vector<double> fractions = saturationFractions(transfers, flow, vaporFlows);
  // Keyed by component: a sweep-gas component among the liquid's keeps 0.
  std::vector<double> theta(static_cast<std::size_t>(components_.getCount()), 0.0);
  for (std::size_t k = 0; k < emitting.size() && k < fractions.size(); ++k) {
    theta[static_cast<std::size_t>(emitting[k])] = fractions[k];
    addMessage(kSaturationFraction, components_[emitting[k]].getCommonName(), tag, emissionText::fixed(fractions[k]));
  }

  // From here the totals mean partial saturation. Running the method again needs the saturated
  // totals set afresh, since the free pressure above is taken from them.
  totalPartialPressure_ = 0.0;
  condenserTotalPartialPressure_ = 0.0;
  std::vector<double> partial, partialAtCondenser;
  for (int i = 0; i < components_.getCount(); ++i) {
    const double x = i < liquidMoleFractions_.getCount() ? liquidMoleFractions_[i] : 0.0;
    // A component of the sweep gas has theta 0, so it adds nothing to the totals or the estimates
    // and is counted with the non-condensables instead.
    const double share = x * theta[static_cast<std::size_t>(i)];
    partial.push_back(correctedPartialPressure(i, false, share));
    totalPartialPressure_ += partial.back();
    if (useDefaultVentCondenser_) {
      // This list is filled only with a default vent condenser, so it may be indexed only under
      // the same flag, as the last loop does.
      partialAtCondenser.push_back(correctedPartialPressure(i, true, share));
      condenserTotalPartialPressure_ += partialAtCondenser.back();
    }
  }
  const double pressure = systemPressure_;
  const double gas = nonCondensablePressure(pressure, totalPartialPressure_, false);
  const double gasAtCondenser = nonCondensablePressure(pressure, condenserTotalPartialPressure_, true);
  const double perPressure = quotientOrZero(flow, systemTemperature_ * kEmissionGasConstant) * eventDuration_;
  const double perPressureAtCondenser = quotientOrZero(flow, condenserTemperature_ * kEmissionGasConstant) * eventDuration_;
  EstimateSheet sheet(components_.getCount());
  for (int i = 0; i < components_.getCount(); ++i) {
    const std::size_t k = static_cast<std::size_t>(i);
    sheet.add(i, perPressure * partial[k] * quotientOrZero(pressure, gas) * atCorrectionFactor_, false);
    if (useDefaultVentCondenser_)
      sheet.add(i, perPressureAtCondenser * partialAtCondenser[k] * quotientOrZero(pressure, gasAtCondenser) *
                         atCorrectionFactor_,
                  true);
  }
  addEstimates(sheet);
  nonCondensableMoles_ = quotientOrZero(eventDuration_ * flow * pressure, sweepTemperature * kEmissionGasConstant);
  writeSweepReport();
}

}  // namespace bw
