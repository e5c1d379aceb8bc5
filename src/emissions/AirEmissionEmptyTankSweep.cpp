// Gas swept through an emptied vessel washes out the vapour left in it. The vessel is taken
// in its state at the start of the event throughout. With m swept vessel volumes,
// m = (T / Ts)(Q / Vv) t:
//   ACT and AT (codes 15, 23):  n_i = x_i P_i Vv / (R T) (1 - 0.37^m) F, the vapour over the
//     liquid left at the start;
//   EIIP and MACT (43, 31), 40 CFR 63.1257(d)(2)(i)(H) and 63.11950(h):
//     n_i = y_i P0 Vv / (R T) (1 - e^-(Q t / Vv)), the vapour present at the start, less the
//     sweep and inert gases.
#include <cmath>

#include "emissions/AirEmissionModel.h"
#include "emissions/EmissionEquations.h"
#include "equipment/EquipmentUnit.h"
#include "operations/framework/FlashCalculationOption.h"

namespace bw {

namespace {

constexpr long kNoUnitOrRate = 10000452;
constexpr long kFlashCalculationOff = 10000494;

// m3; a vessel without a known capacity holds nothing to wash out.
double vesselVolume(const IEquipmentUnit* unit) {
  const auto* vessel = dynamic_cast<const EquipmentUnit*>(unit);
  const double capacity = vessel ? vessel->getCapacity() : 0.0;
  return isGivenValue(capacity) ? capacity : 0.0;
}

}  // namespace

bool AirEmissionModel::startEmptyTankSweep(double* flow, double* sweepTemperature) {
  if (!flashCalculationOption) addMessage(kFlashCalculationOff);
  if (!finalContents_.getEquipmentUnit()) {
    addMessage(kNoUnitOrRate, modelName_);
    return false;
  }
  if (!sweepGasFlow(flow, sweepTemperature)) return false;
  // The start state throughout, at the event's end time; the components, fractions and
  // pressures describe it afresh.
  const double end = initialContents_.getTime() + eventDuration_;
  finalContents_ = initialContents_;
  finalContents_.setTime(end);
  components_.removeAll();
  liquidMoleFractions_.removeAll();
  vaporPressures_.removeAll();
  condenserVaporPressures_.removeAll();
  totalPartialPressure_ = 0.0;
  condenserTotalPartialPressure_ = 0.0;
  collectComponentsFromLiquid();
  computePartialPressures();
  sweepRate_ = *flow;
  return true;
}

void AirEmissionModel::calculateGasSweepEmptyTank() {
  double flow = 0.0, sweepTemperature = 0.0;
  if (!startEmptyTankSweep(&flow, &sweepTemperature)) return;
  const double volume = vesselVolume(finalContents_.getEquipmentUnit());
  const double perVolume = quotientOrZero(flow, volume) * eventDuration_;
  const double swept = quotientOrZero(systemTemperature_, sweepTemperature) * perVolume;
  const double sweptAtCondenser = quotientOrZero(condenserTemperature_, sweepTemperature) * perVolume;
  const double pressure = finalContents_.getPressure();
  const double perPressure = quotientOrZero(volume, kEmissionGasConstant * systemTemperature_);
  const double perPressureAtCondenser = quotientOrZero(volume, kEmissionGasConstant * condenserTemperature_);
  nonCondensableMoles_ = pressure * swept * perPressure;
  const double factor = emptyTankSweepFactor(swept) * atCorrectionFactor_;
  const double factorAtCondenser = emptyTankSweepFactor(sweptAtCondenser) * atCorrectionFactor_;
  EstimateSheet sheet(components_.getCount());
  for (int i = 0; i < components_.getCount(); ++i) {
    sheet.add(i, raoultPartialPressure(i, false) * perPressure * factor, false);
    if (useDefaultVentCondenser_)
      sheet.add(i, raoultPartialPressure(i, true) * perPressureAtCondenser * factorAtCondenser, true);
  }
  addEstimates(sheet);
  writeEmptyTankSweepReport();
}

void AirEmissionModel::calculateGasSweepEmptyTankEIIP() {
  double flow = 0.0, sweepTemperature = 0.0;
  if (startEmptyTankSweep(&flow, &sweepTemperature)) washOutVapor(true, flow, sweepTemperature);
}

void AirEmissionModel::calculatePurgeEmptyVessel() {
  double flow = 0.0, sweepTemperature = 0.0;
  if (startEmptyTankSweep(&flow, &sweepTemperature)) washOutVapor(false, flow, sweepTemperature);
}

void AirEmissionModel::washOutVapor(bool eiip, double flow, double sweepTemperature) {
  const Array<long> inert = getInertGasComponentIds();
  components_.removeAll();
  liquidMoleFractions_.removeAll();
  for (const Composition& entry : initialContents_.getCompositionListInPhase(VAPOR)) {
    components_.add(entry.getComponent());
    liquidMoleFractions_.add(entry.getMoleFraction());
  }
  const double startPressure = initialContents_.getPressure();
  initialPressure_ = startPressure;
  const double volume = vesselVolume(finalContents_.getEquipmentUnit());
  const double washed = washedOutFraction(quotientOrZero(flow * eventDuration_, volume));
  // kmol per unit of vapour fraction washed out, at the vessel's and the sweep gas's temperature.
  const double atStart = washed * startPressure * volume;
  Contents work;
  EstimateSheet sheet(components_.getCount());
  std::vector<double> washedOut(static_cast<std::size_t>(components_.getCount()), 0.0);
  double washedOutOfSweepGas = 0.0;
  const Array<PureComponent> sweepGas = sweepStream_->getPureComponentList();
  for (int i = 0; i < components_.getCount(); ++i) {
    const PureComponent& component = components_[i];
    const double y = liquidMoleFractions_[i];
    const double kmol = quotientOrZero(y * atStart, systemTemperature_ * kEmissionGasConstant);
    washedOut[static_cast<std::size_t>(i)] = kmol;
    if (!inert.contains(component.getComponentID())) sheet.add(i, kmol, false);
    if (!sweepGas.contains(component))
      washedOutOfSweepGas += quotientOrZero(y * atStart, sweepTemperature * kEmissionGasConstant);
  }
  addToVapor(work, components_, washedOut);
  // Behind the default condenser, what of the washed-out vapour stays vapour at its outlet.
  if (useDefaultVentCondenser_) {
    work.flash(condenserTemperature_, startPressure);
    for (int i = 0; i < components_.getCount(); ++i) {
      if (!inert.contains(components_[i].getComponentID()))
        sheet.add(i, work.getComponentMolesInPhase(VAPOR, components_[i]), true);
    }
  }
  addEstimates(sheet);
  sweepWorkContents_ = work;
  sweepWorkComponents_ = components_;
  const double finalPressure = finalContents_.getPressure();
  const double swept = quotientOrZero(flow * eventDuration_ * finalPressure, sweepTemperature * kEmissionGasConstant);
  nonCondensableMoles_ = eiip ? swept - washedOutOfSweepGas : swept;
  writeEmptyTankSweepReport();
}

}  // namespace bw
