// When the pressure in a vessel falls, the gas that leaves its free volume Vf carries the
// vapour of the liquid's volatile components. With S the partial-pressure sum, P1 and P2 the
// pressures before and after, and x_i P_i the partial pressure of component i:
//   evacuation:          n_i = x_i P_i Vf / (R T) k  (k: EmissionEquations.h), F for ACT/AT;
//   depressurization 1:  n_i = H x_i P_i g_i / (M R T), H = (P1 - P2) Vf, M the mean of
//                        P1 - S and P2 - S;
//   depressurization 2:  n_i = x_i P_i g_i (1 / (P2 - S) + 1 / (P1 - S)) / 2 N,
//                        N = (P1 - P2) Vf / (R T);
//   depressurization 3 (40 CFR 63.1257(d)(2)(i)(D), 63.11950(d), the logarithmic equation):
//                        n_i = x_i P_i g_i Vf / (R T) ln((P1 - S) / (P2 - S)).
// The non-condensable gas that leaves is (P1 - P2) Vf / (R T).
#include <cmath>

#include "emissions/AirEmissionModel.h"
#include "emissions/EmissionEquations.h"
#include "equipment/EquipmentUnit.h"

namespace bw {

namespace {

constexpr long kNoncondensableBelowZero = 10000343;
constexpr long kNoncondensableBelowZeroAtCondenser = 10000344;
constexpr long kNoUnitOrRate = 10000452;
constexpr long kInitialGasBelowZero = 10000623;
constexpr long kFinalGasBelowZero = 10000624;
constexpr long kInitialGasBelowZeroAtCondenser = 10000625;
constexpr long kFinalGasBelowZeroAtCondenser = 10000626;

// A record value counts when it is given and not negative.
bool isUsed(double value) { return isGivenValue(value) && value >= 0.0; }

// ln(a / b), 0 when the ratio is no positive number.
double logRatio(double a, double b) {
  const double ratio = quotientOrZero(a, b);
  return ratio > 0.0 ? std::log(ratio) : 0.0;
}

}  // namespace

bool AirEmissionModel::startEvacuation(double* initialPressure, double* finalPressure, double* freeVolume) {
  const auto* vessel = dynamic_cast<const EquipmentUnit*>(finalContents_.getEquipmentUnit());
  if (!vessel) {
    addMessage(kNoUnitOrRate, modelName_);
    return false;
  }
  double volume = unitVolume(*vessel);
  if (!isGivenValue(volume)) volume = 0.0;
  if (isUsed(additionalVolume_)) volume += additionalVolume_;
  *initialPressure = isUsed(givenInitialPressure_) ? givenInitialPressure_ : initialContents_.getPressure();
  *finalPressure = isUsed(givenFinalPressure_) ? givenFinalPressure_ : finalContents_.getPressure();
  initialPressure_ = *initialPressure;
  finalPressure_ = *finalPressure;
  systemPressure_ = *finalPressure;
  *freeVolume = freeGasVolume(volume, finalContents_, false);
  volumeFreeSpace_ = *freeVolume;
  return true;
}

void AirEmissionModel::calculateEvacuationCTG() { estimateEvacuation(true); }

void AirEmissionModel::calculateEvacuation() { estimateEvacuation(false); }

void AirEmissionModel::estimateEvacuation(bool ctg) {
  double initial = 0.0, final = 0.0, freeVolume = 0.0;
  if (!startEvacuation(&initial, &final, &freeVolume)) return;
  double mean = 0.0, meanAtCondenser = 0.0;
  const double k = ctg ? evacuationFactorCtg(initial, final, totalPartialPressure_, &mean)
                       : evacuationFactor(initial, final, totalPartialPressure_, &mean);
  const double kc = ctg ? evacuationFactorCtg(initial, final, condenserTotalPartialPressure_, &meanAtCondenser)
                        : evacuationFactor(initial, final, condenserTotalPartialPressure_, &meanAtCondenser);
  if (mean < 0.0) addMessage(kNoncondensableBelowZero);
  if (meanAtCondenser < 0.0) addMessage(kNoncondensableBelowZeroAtCondenser);
  const double factor = ctg ? 1.0 : atCorrectionFactor_;
  const double perPressure = quotientOrZero(freeVolume, kEmissionGasConstant * systemTemperature_);
  const double perPressureAtCondenser = quotientOrZero(freeVolume, kEmissionGasConstant * condenserTemperature_);
  EstimateSheet sheet(components_.getCount());
  for (int i = 0; i < components_.getCount(); ++i) {
    sheet.add(i, raoultPartialPressure(i, false) * perPressure * k * factor, false);
    if (useDefaultVentCondenser_)
      sheet.add(i, raoultPartialPressure(i, true) * perPressureAtCondenser * kc * factor, true);
  }
  addEstimates(sheet);
  nonCondensableMoles_ = (initial - final) * perPressure;
  writePressureChangeReport();
}

void AirEmissionModel::startDepressurization(double* initialPressure, double* finalPressure, double* freeVolume) {
  addMethodStartMessage();
  *initialPressure = initialContents_.getPressure();
  *finalPressure = finalContents_.getPressure();
  // The free volume of a unit other than a batch vessel is not known: nothing leaves it.
  if (isUsed(additionalVolume_) && isGivenValue(volumeFreeSpace_)) volumeFreeSpace_ += additionalVolume_;
  *freeVolume = isGivenValue(volumeFreeSpace_) ? volumeFreeSpace_ : 0.0;
  initialPressure_ = *initialPressure;
  finalPressure_ = *finalPressure;
  systemPressure_ = *finalPressure;
}

void AirEmissionModel::calculateDepressurization1() {
  double p1 = 0.0, p2 = 0.0, vf = 0.0;
  startDepressurization(&p1, &p2, &vf);
  const double s = totalPartialPressure_, sc = condenserTotalPartialPressure_;
  const double released = (p1 - s) * vf - (p2 - s) * vf;
  const double mean = ((p2 - s) + (p1 - s)) * 0.5;
  const double meanAtCondenser = ((p2 - sc) + (p1 - sc)) * 0.5;
  EstimateSheet sheet(components_.getCount());
  for (int i = 0; i < components_.getCount(); ++i) {
    sheet.add(i, quotientOrZero(released * correctedPartialPressure(i, false),
                                  mean * kEmissionGasConstant * systemTemperature_),
                false);
    if (useDefaultVentCondenser_)
      sheet.add(i, quotientOrZero(released * correctedPartialPressure(i, true),
                                    meanAtCondenser * kEmissionGasConstant * condenserTemperature_),
                  true);
  }
  addEstimates(sheet);
  nonCondensableMoles_ = quotientOrZero(released, kEmissionGasConstant * systemTemperature_);
  writePressureChangeReport();
}

void AirEmissionModel::calculateDepressurization2() {
  double p1 = 0.0, p2 = 0.0, vf = 0.0;
  startDepressurization(&p1, &p2, &vf);
  const double s = totalPartialPressure_, sc = condenserTotalPartialPressure_;
  const double perPressure = quotientOrZero(vf, kEmissionGasConstant * systemTemperature_);
  const double perPressureAtCondenser = quotientOrZero(vf, kEmissionGasConstant * condenserTemperature_);
  const double released = (p1 - s) * perPressure - (p2 - s) * perPressure;
  const double releasedAtCondenser = (p1 - sc) * perPressureAtCondenser - (p2 - sc) * perPressureAtCondenser;
  nonCondensableMoles_ = released;
  const double mean = 0.5 * (quotientOrZero(1.0, p2 - s) + quotientOrZero(1.0, p1 - s));
  const double meanAtCondenser = 0.5 * (quotientOrZero(1.0, p2 - sc) + quotientOrZero(1.0, p1 - sc));
  EstimateSheet sheet(components_.getCount());
  for (int i = 0; i < components_.getCount(); ++i) {
    sheet.add(i, correctedPartialPressure(i, false) * mean * released, false);
    if (useDefaultVentCondenser_)
      sheet.add(i, correctedPartialPressure(i, true) * meanAtCondenser * releasedAtCondenser, true);
  }
  addEstimates(sheet);
  writePressureChangeReport();
}

void AirEmissionModel::calculateDepressurization3() {
  double p1 = 0.0, p2 = 0.0, vf = 0.0;
  startDepressurization(&p1, &p2, &vf);
  const double a1 = p1 - totalPartialPressure_;
  const double a2 = p2 - totalPartialPressure_;
  if (a1 < 0.0) addMessage(kInitialGasBelowZero);
  if (a2 < 0.0) addMessage(kFinalGasBelowZero);
  const double perPressure = quotientOrZero(vf, kEmissionGasConstant * systemTemperature_);
  nonCondensableMoles_ = (a1 - a2) * perPressure;
  const double b1 = p1 - condenserTotalPartialPressure_;
  const double b2 = p2 - condenserTotalPartialPressure_;
  if (b1 < 0.0) addMessage(kInitialGasBelowZeroAtCondenser);
  if (b2 < 0.0) addMessage(kFinalGasBelowZeroAtCondenser);
  const double perPressureAtCondenser = quotientOrZero(vf, kEmissionGasConstant * condenserTemperature_);
  const double logFactor = logRatio(a1, a2);
  const double logFactorAtCondenser = logRatio(b1, b2);
  EstimateSheet sheet(components_.getCount());
  for (int i = 0; i < components_.getCount(); ++i) {
    sheet.add(i, correctedPartialPressure(i, false) * perPressure * logFactor, false);
    if (useDefaultVentCondenser_)
      sheet.add(i, correctedPartialPressure(i, true) * perPressureAtCondenser * logFactorAtCondenser, true);
  }
  addEstimates(sheet);
  // The total vapour pressure of the final liquid at T.
  double total = 0.0;
  for (const PureComponent& component : components_) {
    double g = finalContents_.getActivityCoefficient(LIQUID1, component);
    if (!isGivenValue(g)) g = 1.0;
    total += component.getVaporPressure(systemTemperature_) * g *
             finalContents_.getMoleFractionInPhase(LIQUID1, component);
  }
  setDepressurizationValue(total);
  writePressureChangeReport();
}

}  // namespace bw
