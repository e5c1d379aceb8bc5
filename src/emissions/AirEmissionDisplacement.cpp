// Displacement: liquid charged into a vessel pushes out an equal volume of its vapour space,
// saturated with the liquid's volatile components (40 CFR 63.1257(d)(2)(i)(A), 63.11950(a)):
//   n_i = p_i V / (R T) F        V the displaced volume (m3), p_i the partial pressure (Pa),
//   n_gas = (P - sum p_i) V / (R T)  the non-condensable gas pushed out with it.
// The EIIP forms take the liquid's composition as it changes while it is being added.
#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <vector>

#include "emissions/AirEmissionModel.h"
#include "emissions/EmissionEquations.h"
#include "emissions/EmissionText.h"
#include "foundation/MaterialHelpers.h"
#include "foundation/NumericHelpers.h"

namespace bw {

namespace {

// At or below this amount a second liquid counts as absent, both in choosing the EIIP form and in
// reading activity coefficients.
constexpr double kTrace = 1e-9;  // kmol
// Tied to integrateOverTwentieths, which takes the 21 points this gives; the two must change
// together.
constexpr int kIncrements = 20;

constexpr long kHenrysConstantUsed = 10000470;
constexpr long kCondenserHenrysConstantUsed = 10000471;
constexpr long kActivityCoefficientUsed = 10000460;
constexpr long kCondenserActivityCoefficientUsed = 10000461;
constexpr long kLiquidActivityCoefficientUsed = 10000635;
constexpr long kCondenserLiquidActivityCoefficientUsed = 10000636;

// A coefficient not given counts as 1.
double coefficient(const Contents& contents, PHASE phase, const PureComponent& component) {
  const double g = contents.getActivityCoefficient(phase, component);
  return isGivenValue(g) ? g : 1.0;
}

// Every component of the contents' liquids and vapour, all in LIQUID1.
Contents pooledAsLiquid(const Contents& contents) {
  // Solids are left out. The phase of origin is dropped because only the total of each component
  // matters for what was added; the later flash decides the phases anew.
  Contents pooled;
  for (PHASE phase : {LIQUID1, LIQUID2, VAPOR}) addPhaseToContents(contents, pooled, phase, LIQUID1);
  return pooled;
}

}  // namespace

// The common core of the displacement methods, which differ only in the partial pressure they
// supply. The callback takes the index into components_ and whether condenser conditions apply,
// and it is used only during this call, so callers may capture locals by reference.
void AirEmissionModel::displace(const std::function<double(int, bool)>& partialPressure) {
  const double v = displacedVolume_;
  fillVolume_ = v;
  const double pressure = finalContents_.getPressure();
  systemPressure_ = pressure;
  // Starts at the full pressure and loses each component's share; what is left belongs to the
  // non-condensable gas. At 101325 with partial pressures of 12000 and 8000, 81325 remains.
  double remaining = pressure;
  // V / (R T) is the same for every component, so a partial pressure times this factor gives
  // moles. The condenser estimate uses the same volume at its own temperature.
  const double perPressure = quotientOrZero(v, kEmissionGasConstant * systemTemperature_);
  const double perPressureAtCondenser = quotientOrZero(v, kEmissionGasConstant * condenserTemperature_);
  EstimateSheet sheet(components_.getCount());
  for (int i = 0; i < components_.getCount(); ++i) {
    // Asked for once per component and kept, since a callback may add a message each time it runs.
    const double p = partialPressure(i, false);
    remaining -= p;
    sheet.add(i, p * perPressure * atCorrectionFactor_, false);
    if (useDefaultVentCondenser_)
      sheet.add(i, partialPressure(i, true) * perPressureAtCondenser * atCorrectionFactor_, true);
  }
  addEstimates(sheet);
  // The correction factor scales the components' emission but not this gas. It is set before the
  // report is written.
  nonCondensableMoles_ = perPressure * remaining;
  writeDisplacementReport();
}

void AirEmissionModel::calculateDisplacement() {
  displace([this](int i, bool atCondenser) { return raoultPartialPressure(i, atCondenser); });
}

void AirEmissionModel::calculateDisplacementMACT() {
  addMethodStartMessage();
  displace([this](int i, bool atCondenser) { return correctedPartialPressure(i, atCondenser); });
}

// The two-liquid form is used as soon as either the initial or the final contents hold more than a
// trace of LIQUID2; the states between are not looked at.
void AirEmissionModel::calculateDisplacementEIIP(bool aboveSurface) {
  addMethodStartMessage();
  if (initialContents_.getMolesInPhase(LIQUID2) <= kTrace && finalContents_.getMolesInPhase(LIQUID2) <= kTrace)
    calculateDisplacementEIIPOneLiquid(aboveSurface);
  else
    calculateDisplacementEIIPTwoLiquids(aboveSurface);
}

// Blends the composition of the liquid already there with that of the liquid added, using weights
// that depend on both amounts and on where the liquid enters, and gives each component one
// effective mole fraction.
void AirEmissionModel::calculateDisplacementEIIPOneLiquid(bool aboveSurface) {
  // The added liquid: the final LIQUID1 less the initial, each component at least 0 (as the
  // difference of the two contents has it, without building it).
  const double initialLiquid = initialContents_.getPhaseMoles(LIQUID1);
  const double finalLiquid = finalContents_.getPhaseMoles(LIQUID1);
  // Keyed by component ID, because the two phase lists need not hold the same components in the
  // same order. A component missing from one reads as 0.
  std::map<long, double> held, added;
  for (const Composition& entry : initialContents_.getCompositionListInPhase(LIQUID1))
    held[entry.getComponent().getComponentID()] += entry.getMoleFraction() * initialLiquid;
  double addedLiquid = 0.0;
  for (const Composition& entry : finalContents_.getCompositionListInPhase(LIQUID1)) {
    const long id = entry.getComponent().getComponentID();
    // A loss counts as nothing added. If A goes from 5 to 7 kmol and B from 5 to 4.5, the added
    // liquid is 2 kmol of A, not the net 1.5.
    const double gain = std::max(entry.getMoleFraction() * finalLiquid - held[id], 0.0);
    added[id] += gain;
    addedLiquid += gain;
  }
  const LiquidWeights w = displacementLiquidWeights(initialLiquid, addedLiquid, aboveSurface);
  std::vector<double> effective;
  for (const PureComponent& component : components_) {
    const long id = component.getComponentID();
    const double x = quotientOrZero(held[id], initialLiquid) * w.initial + quotientOrZero(added[id], addedLiquid) * w.added;
    // Capped so that no component exceeds the fraction of a pure liquid. The entries follow the
    // order of components_, which is how the callback below finds them.
    effective.push_back(std::min(1.0, x));
  }
  displace([this, &effective](int i, bool atCondenser) {
    return correctedPartialPressure(i, atCondenser, effective[static_cast<std::size_t>(i)]);
  });
}

// Follows both liquids through the fill, derives for each how much of it is original, crossed over
// from the other liquid or newly added, and blends the matching compositions into one effective
// fraction per component and liquid.
void AirEmissionModel::calculateDisplacementEIIPTwoLiquids(bool aboveSurface) {
  // The added material in twenty equal increments, each state brought to equilibrium.
  Contents increment = pooledAsLiquid(finalContents_);
  increment -= pooledAsLiquid(initialContents_);
  increment.setMoles(increment.getMoles() / kIncrements);
  std::array<Contents, kIncrements + 1> states;
  states[0] = initialContents_;
  // Each state builds on the equilibrium of the one before. The loop stops at 19 because the last
  // state is the actual final contents, not a computed one.
  for (int k = 1; k < kIncrements; ++k) {
    states[k] = states[k - 1] + increment;
    states[k].flashByPropertySystem(activityModelName_, componentsWithoutHenryConstant_, propertyBackupPath_);
  }
  states[kIncrements] = finalContents_;

  // Per state: what left each liquid (d) and what each gained beyond that (a), as shares of
  // the liquid it is in.
  const int n = components_.getCount();
  const Contents& start = states[0];
  // Entry 0 stays zero, since nothing has moved at the start.
  std::array<double, kIncrements + 1> left1{}, gained1{}, left2{}, gained2{};
  std::vector<double> lastGain1(static_cast<std::size_t>(n)), lastGain2(static_cast<std::size_t>(n));
  double lastSum1 = 0.0, lastSum2 = 0.0;
  for (int j = 1; j <= kIncrements; ++j) {
    const Contents& state = states[j];
    double d1 = 0.0, d2 = 0.0, a1 = 0.0, a2 = 0.0;
    for (int i = 0; i < n; ++i) {
      const PureComponent& component = components_[i];
      const double m1 = state.getComponentMolesInPhase(LIQUID1, component);
      const double m2 = state.getComponentMolesInPhase(LIQUID2, component);
      const double m1Start = start.getComponentMolesInPhase(LIQUID1, component);
      const double m2Start = start.getComponentMolesInPhase(LIQUID2, component);
      // What left one liquid is taken to have gone into the other, and only a gain beyond that
      // counts as added material. A component going from 3 to 2 kmol in LIQUID1 and from 1 to 2.5
      // in LIQUID2 gives out1 = 1, in1 = 0 and in2 = 1.5 - 1 = 0.5.
      const double out1 = std::max(m1Start - m1, 0.0);
      const double out2 = std::max(m2Start - m2, 0.0);
      const double in1 = std::max((m1 - m1Start) - out2, 0.0);
      const double in2 = std::max((m2 - m2Start) - out1, 0.0);
      d1 += out1;
      d2 += out2;
      a1 += in1;
      a2 += in2;
      // The gains at the end of the fill give the composition of the added material used further
      // down.
      if (j == kIncrements) {
        lastGain1[static_cast<std::size_t>(i)] = in1;
        lastGain2[static_cast<std::size_t>(i)] = in2;
      }
    }
    const double l1 = state.getPhaseMoles(LIQUID1);
    const double l2 = state.getPhaseMoles(LIQUID2);
    // The indices cross on purpose: left1 is the share of LIQUID1 that came out of LIQUID2, so d2
    // is divided by l1.
    left1[j] = quotientOrZero(d2, l1);
    gained1[j] = quotientOrZero(a1, l1);
    left2[j] = quotientOrZero(d1, l2);
    gained2[j] = quotientOrZero(a2, l2);
    if (j == kIncrements) {
      lastSum1 = a1;
      lastSum2 = a2;
    }
  }
  const double iq1 = integrateOverTwentieths(left1);
  double iu1 = integrateOverTwentieths(gained1);
  const double iq2 = integrateOverTwentieths(left2);
  double iu2 = integrateOverTwentieths(gained2);
  // The part of each liquid that is still original. It must be computed before the next step
  // overwrites the added shares: with iq1 = 0.05 and iu1 = 0.3 it is 0.65, and it stays 0.65 for
  // addition above the surface.
  const double w1 = 1.0 - iq1 - iu1;
  const double w2 = 1.0 - iq2 - iu2;
  // Added material then counts in full, so the weights may total more than 1 and an effective
  // fraction may reach 1 or more, which twoLiquidPartialPressure allows for.
  if (aboveSurface) iu1 = iu2 = 1.0;

  std::vector<double> first, second;
  for (int i = 0; i < n; ++i) {
    const PureComponent& component = components_[i];
    const double x1 = initialContents_.getMoleFractionInPhase(LIQUID1, component);
    const double x2 = initialContents_.getMoleFractionInPhase(LIQUID2, component);
    const std::size_t k = static_cast<std::size_t>(i);
    // With x1 = 0.6, x2 = 0.1, weights 0.65, 0.05 and 0.3, and half of the added material being
    // this component, the result is 0.39 + 0.005 + 0.15 = 0.545.
    first.push_back(x1 * w1 + x2 * iq1 + quotientOrZero(lastGain1[k], lastSum1) * iu1);
    second.push_back(x2 * w2 + x1 * iq2 + quotientOrZero(lastGain2[k], lastSum2) * iu2);
  }
  displace([this, &first, &second](int i, bool atCondenser) {
    const std::size_t k = static_cast<std::size_t>(i);
    return twoLiquidPartialPressure(i, atCondenser, first[k], second[k]);
  });
}

// Multiplies the component's vapour pressure by the effective fraction and activity coefficient of
// one liquid, and records which constant or coefficients were used.
double AirEmissionModel::twoLiquidPartialPressure(int i, bool atCondenser, double first, double second) {
  const Array<double>& pressures = atCondenser ? condenserVaporPressures_ : vaporPressures_;
  // The pressure list is checked as well as the components, as it may be shorter; an index outside
  // either contributes no pressure.
  if (i < 0 || i >= components_.getCount() || i >= pressures.getCount()) return 0.0;
  const PureComponent& component = components_[i];
  const std::string name = component.getCommonName();
  const double p = pressures[i];
  double g1 = 1.0, g2 = 1.0;
  // For these components the listed pressure is reported as the Henry's constant, so both
  // coefficients stay 1.
  if (isHenryComponent(component)) {
    addMessage(atCondenser ? kCondenserHenrysConstantUsed : kHenrysConstantUsed, name, emissionText::fixed(p));
  } else if (!atCondenser) {
    g1 = coefficient(finalContents_, LIQUID1, component);
    // Without a real second liquid g2 stays 1 and a single coefficient is reported.
    if (finalContents_.getMolesInPhase(LIQUID2) > kTrace) {
      g2 = coefficient(finalContents_, LIQUID2, component);
      addMessage(kLiquidActivityCoefficientUsed, name, "1", emissionText::upperGeneral(g1));
      addMessage(kLiquidActivityCoefficientUsed, name, "2", emissionText::upperGeneral(g2));
    } else {
      addMessage(kActivityCoefficientUsed, name, emissionText::upperGeneral(g1));
    }
  } else {
    g1 = coefficient(condenserContents_, LIQUID1, component);
    if (condenserContents_.getActivityCoefficient(LIQUID1, component) != kNotGiven)
      addMessage(kCondenserActivityCoefficientUsed, name, emissionText::upperGeneral(g1));
    if (condenserContents_.getMolesInPhase(LIQUID2) > kTrace) {
      g2 = coefficient(condenserContents_, LIQUID2, component);
      addMessage(kCondenserLiquidActivityCoefficientUsed, name, "1", emissionText::upperGeneral(g1));
      addMessage(kCondenserLiquidActivityCoefficientUsed, name, "2", emissionText::upperGeneral(g2));
    } else {
      addMessage(kCondenserActivityCoefficientUsed, name, emissionText::upperGeneral(g1));
    }
  }
  // The liquid in which the component has the larger effective fraction sets its pressure;
  // a fraction of 1 or more in the first liquid saturates the vapour as the pure component.
  double product = 0.0;
  // The fractions are compared, not their products with the coefficients: 0.3 with g1 = 3 and 0.5
  // with g2 = 1.2 give 0.5 x 1.2 = 0.6, although the first product is 0.9. Equal fractions go to
  // the first liquid.
  if (first < 1.0)
    product = second < 1.0 && second > first ? second * g2 : first * g1;
  else
    product = g1;
  return p * product;
}

}  // namespace bw
