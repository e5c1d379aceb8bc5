/*
 * Builds a reaction from the current row of a record set and checks that it conserves mass before
 * anything calculates with it. The constructor reads the scalars first, then the adsorption
 * constants, then the coefficient rows with their concentration exponents, and last judges the
 * whole. Judging multiplies each coefficient by its component's molecular weight: a small miss is
 * closed on the heaviest product, a larger one becomes a fault text naming the likeliest row. The
 * per-coefficient lists grow together, so one index serves them all, and the getters rely on that.
 */
#include "properties/Reaction.h"

#include <cmath>
#include <optional>
#include <utility>
#include <vector>

#include "database/AdsorptionSets.h"
#include "foundation/NumericHelpers.h"
#include "foundation/TextHelpers.h"
#include "properties/ReactionSets.h"

namespace bw {

namespace {

double zeroIfNotGiven(double value) { return value == kNotGiven ? 0 : value; }

// The stored phase text of a coefficient row; only these four names are known.
int coefficientPhase(const std::string &text) {
  // The match ignores case, and any text not matched here, an empty one included, ends as LIQUID1.
  if (equalsIgnoreCase(text, "liquid2"))
    return LIQUID2;
  if (equalsIgnoreCase(text, "gas"))
    return VAPOR;
  if (equalsIgnoreCase(text, "solid"))
    return SOLID;
  return LIQUID1;
}

// The entries of a per-coefficient list whose coefficient is below 0.
template <typename T>
Array<T> reactantEntries(const Array<double> &coefficients,
                         const Array<T> &list) {
  // The sign test runs on the coefficients while the entry comes from the other list, so both must
  // be parallel. Calls for several lists return entries that still match by index.
  Array<T> reactants;
  for (int i = 0; i < coefficients.getCount(); ++i)
    if (coefficients[i] < 0)
      reactants.add(list[i]);
  return reactants;
}

// Only lengthens: a list already at or past the size keeps its entries. The size is 64-bit because
// one caller passes a product of two counts.
void padWithZeros(Array<double> &list, long long size) {
  while (list.getCount() < size)
    list.add(0);
}

} // namespace

// Sums coefficient times weight with its sign, and separately the absolute mass on each side. For
// 2 H2 + O2 = 2 H2O with weights 2.016, 31.998 and 18.02, the terms are -4.032, -31.998 and 36.04:
// sum 0.01, reacting 36.03, largest product index 2.
ReactionMassBalance
weighReaction(const std::vector<std::pair<double, double>> &terms) {
  ReactionMassBalance balance;
  double made = 0;
  double largest = 0;
  for (std::size_t i = 0; i < terms.size(); ++i) {
    const auto [coefficient, weight] = terms[i];
    const double mass = coefficient * weight;
    balance.sum += mass;
    (coefficient < 0 ? balance.reacting : made) += std::fabs(mass);
    // The strict comparison keeps the first of equally heavy products. Without a product of
    // positive mass the index stays -1.
    if (coefficient > 0 && mass > largest) {
      largest = mass;
      balance.largestProduct = static_cast<int>(i);
    }
  }
  // With no reactant the sum equals what is made, so the relative miss is 1 and the balance is
  // refused rather than divided by zero.
  if (!(balance.reacting > 0))
    balance.reacting = made;
  return balance;
}

// With nothing to measure against, the infinite result fails the limit in admitted(). The example
// above gives 0.01 / 36.03, about 2.8e-4, which passes.
double ReactionMassBalance::relative() const {
  return reacting > 0 ? std::fabs(sum) / reacting : HUGE_VAL;
}

bool ReactionMassBalance::admitted() const {
  // The finiteness of the reacting mass is tested separately because a finite sum over an infinite
  // mass would give 0 and pass.
  return std::isfinite(sum) && reacting > 0 && std::isfinite(reacting) &&
         relative() <= kAdmitted;
}

std::string ReactionMassBalance::refusal() const {
  if (admitted())
    return {};
  return "which sum to " + formatGeneral(sum) + " kg/kmol, beyond 1e-3 of the " +
         formatGeneral(reacting) +
         " kg/kmol that react: the reaction would make or lose mass";
}

// Tries each term alone. For -2 H2, -1 O2, +1 H2O (2.016, 31.998, 18.015) the sum is -18.015.
// Oxygen would need about -0.437, the smallest relative change at 0.563, but water would need
// exactly 2, and the whole number wins although its change is 1. With no candidate, balancing is
// left untouched.
int termAtFault(const std::vector<std::pair<double, double>> &terms,
                const ReactionMassBalance &balance, double &balancing) {
  int whole = -1, least = -1;
  double wholeChange = HUGE_VAL, leastChange = HUGE_VAL;
  for (std::size_t i = 0; i < terms.size(); ++i) {
    const auto [coefficient, weight] = terms[i];
    // Changing a coefficient by d moves the sum by d times the weight, so d must be -sum / weight.
    // A result of 0 would drop the component from the reaction, so it is not offered as a
    // correction.
    const double needed = coefficient - balance.sum / weight;
    if (!std::isfinite(needed) || needed == 0)
      continue;
    const double change = std::fabs(needed - coefficient) / std::fabs(coefficient);
    // The tolerance is relative, so rounding in the weights' arithmetic does not hide a whole
    // number. Among several whole candidates the least relative change wins.
    if (std::fabs(needed - std::round(needed)) <= 1e-6 * std::fabs(needed) &&
        change < wholeChange) {
      whole = static_cast<int>(i);
      wholeChange = change;
    }
    if (change < leastChange) {
      least = static_cast<int>(i);
      leastChange = change;
    }
  }
  const int term = whole >= 0 ? whole : least;
  if (term >= 0) {
    const auto [coefficient, weight] = terms[static_cast<std::size_t>(term)];
    balancing = coefficient - balance.sum / weight;
    if (whole >= 0)
      balancing = std::round(balancing);
  }
  return term;
}

// The order of the reads matters: the number of adsorption terms decides whether adsorption data
// is read at all and how far its lists are padded, and judging needs every coefficient row in
// place.
Reaction::Reaction(CReactionTableSet &set) {
  if (set.IsEOF())
    return;
  set.normalizeCurrentRow();
  heatOfReaction_ = zeroIfNotGiven(set.m_HeatOfReaction);
  conversion_ = set.m_Conversion == kNotGiven ? 100 : set.m_Conversion;
  activationEnergy_ = zeroIfNotGiven(set.m_ActivationEnergy);
  adsorptionPower_ = zeroIfNotGiven(set.m_AdsorptionPower);
  concentrationBasis_ = set.m_ConcentrationBasis;
  drivingForceCoeffATerm1_ = zeroIfNotGiven(set.m_DrivingForceCoeffATerm1);
  drivingForceCoeffATerm2_ = zeroIfNotGiven(set.m_DrivingForceCoeffATerm2);
  drivingForceCoeffBTerm1_ = zeroIfNotGiven(set.m_DrivingForceCoeffBTerm1);
  drivingForceCoeffBTerm2_ = zeroIfNotGiven(set.m_DrivingForceCoeffBTerm2);
  drivingForceCoeffCTerm1_ = zeroIfNotGiven(set.m_DrivingForceCoeffCTerm1);
  drivingForceCoeffCTerm2_ = zeroIfNotGiven(set.m_DrivingForceCoeffCTerm2);
  drivingForceCoeffDTerm1_ = zeroIfNotGiven(set.m_DrivingForceCoeffDTerm1);
  drivingForceCoeffDTerm2_ = zeroIfNotGiven(set.m_DrivingForceCoeffDTerm2);
  numberOfAdsorptionTerms_ = set.m_NumberOfAdsorptionTerms;
  preExponentialConstant_ = zeroIfNotGiven(set.m_PreExponentialConstant);
  temperatureExponent_ = zeroIfNotGiven(set.m_TemperatureExponent);
  // Kept as stored, unlike its neighbours, so a missing temperature stays recognisable as not
  // given instead of reading 0 K.
  referenceTemperature_ = set.m_ReferenceTemperature;

  if (set.m_KeyComponentID != 0) {
    // An id the material library does not know leaves the reaction without a
    // key component.
    PureComponent key(set.m_KeyComponentID);
    if (key.getComponentID() == set.m_KeyComponentID) {
      keyComponent_ = key;
      // A provisional phase, the component's own. getKeyComponentCoefficient() replaces it with
      // the phase of the matching reactant row.
      keyPhase_ = key.getPHASE();
    }
  }

  const long reactionID = set.m_ReactionID;
  reactionID_ = reactionID;
  if (numberOfAdsorptionTerms_ > 0)
    readAdsorptionConstants(reactionID, set.GetDatabase());
  if (CRxnCoeffTableSet *coefficients = set.openCoefficients(reactionID))
    readCoefficients(*coefficients);
  judgeCoefficients();
}

void Reaction::judgeCoefficients() {
  // A fault from reading means a row was skipped, so a balance over the remaining coefficients
  // would be misleading. The earlier fault stands.
  if (!coefficientFault_.empty())
    return;
  if (coefficients_.isEmpty()) {
    coefficientFault_ = "has no coefficient row";
    return;
  }
  std::vector<std::pair<double, double>> terms;
  for (int i = 0; i < coefficients_.getCount(); ++i) {
    const double weight = components_[i].getMolecularWeight();
    // The negated comparison also catches NaN. Past this test the weights are positive, which the
    // divisions by weight below and in termAtFault() depend on.
    if (!(weight > 0) || weight == kNotGiven) {
      coefficientFault_ = "has component " +
                          std::to_string(components_[i].getComponentID()) +
                          " in its coefficient row CoefficientID " +
                          std::to_string(coefficientRows_[static_cast<std::size_t>(i)]) +
                          ", which gives no molecular weight to balance it by";
      return;
    }
    // Every coefficient adds one term, so a term index is also an index into the coefficients,
    // components and row numbers.
    terms.emplace_back(coefficients_[i], weight);
  }
  const ReactionMassBalance balance = weighReaction(terms);
  if (!balance.admitted()) {
    coefficientFault_ = "has coefficients " + balance.refusal();
    double balancing = 0;
    const int term = termAtFault(terms, balance, balancing);
    if (term >= 0)
      coefficientFault_ +=
          "; its coefficient row CoefficientID " +
          std::to_string(coefficientRows_[static_cast<std::size_t>(term)]) +
          " gives component " +
          std::to_string(components_[term].getComponentID()) + " " +
          formatGeneral(coefficients_[term], 10) +
          ", which alone would balance it as " +
          formatGeneral(balancing, 10);
    return;
  }
  // An exact balance leaves the closure fields at their defaults, which closureText() reads as
  // nothing moved.
  if (balance.sum == 0.0 || balance.largestProduct < 0)
    return;
  // Weights typed to a handbook's digits miss by a trace: the largest product
  // takes it, so that the reaction makes and loses nothing.
  const int product = balance.largestProduct;
  // The old coefficient must be saved before the subtraction, since closureText() reports both. In
  // the water example 2 becomes 2 - 0.01 / 18.02, about 1.999445.
  closedImbalance_ = balance.relative();
  closedFrom_ = coefficients_[product];
  coefficients_[product] -= balance.sum / terms[product].second;
  closedOn_ = product;
}

std::string Reaction::closureText() const {
  if (closedOn_ < 0)
    return {};
  return "the coefficient of its largest product, component " +
         std::to_string(components_[closedOn_].getComponentID()) + ", as " +
         formatGeneral(coefficients_[closedOn_], 10) + " for " +
         formatGeneral(closedFrom_, 10);
}

void Reaction::readAdsorptionConstants(long reactionID,
                                       dao::Database *materials) {
  CAdsorptionConstantCoefficients constants;
  if (constants.OpenSet(reactionID, materials)) {
    for (; !constants.IsEOF(); constants.MoveNext()) {
      constants.normalizeCurrentRow();
      adsorptionCoefficientsA_.add(zeroIfNotGiven(constants.m_CoefficientA));
      adsorptionCoefficientsB_.add(zeroIfNotGiven(constants.m_CoefficientB));
      adsorptionCoefficientsC_.add(zeroIfNotGiven(constants.m_CoefficientC));
      adsorptionCoefficientsD_.add(zeroIfNotGiven(constants.m_CoefficientD));
    }
  }
  constants.CloseSet();
  // Padding runs even when the set did not open or held too few rows, so each of the n terms has
  // an entry in all four lists.
  for (Array<double> *list :
       {&adsorptionCoefficientsA_, &adsorptionCoefficientsB_,
        &adsorptionCoefficientsC_, &adsorptionCoefficientsD_})
    padWithZeros(*list, numberOfAdsorptionTerms_);
}

// Appends the exponents of the coefficient added last, then pads to n times the coefficients so
// far. With n = 2 and a third coefficient that is 6 entries, so the next coefficient starts at
// index 6.
void Reaction::readConcentrationExponents(long coefficientID,
                                          dao::Database *materials) {
  CAdsorptionConcentrationExponents exponents;
  if (exponents.OpenSet(coefficientID, materials)) {
    for (; !exponents.IsEOF(); exponents.MoveNext()) {
      exponents.normalizeCurrentRow();
      concentrationExponents_.add(zeroIfNotGiven(exponents.m_Exponent));
    }
  }
  exponents.CloseSet();
  padWithZeros(concentrationExponents_,
               static_cast<long long>(numberOfAdsorptionTerms_) *
                   coefficients_.getCount());
}

void Reaction::readCoefficients(CRxnCoeffTableSet &set) {
  if (set.IsEOF())
    return;
  for (set.MoveFirst(); !set.IsEOF(); set.MoveNext()) {
    set.normalizeCurrentRow();
    const bool given = !set.IsFieldNull(&set.m_Coefficient) &&
                       set.m_Coefficient != kNotGiven &&
                       std::isfinite(set.m_Coefficient);
    // Skipping before the first add keeps the parallel lists the same length. Only the first bad
    // row is recorded, but later rows are still read.
    if (!given || set.m_Coefficient == 0) {
      if (coefficientFault_.empty())
        coefficientFault_ =
            "gives component " + std::to_string(set.m_ComponentID) +
            (given ? " a coefficient of 0" : " no coefficient") +
            " in its coefficient row CoefficientID " +
            std::to_string(set.m_CoefficientID);
      continue;
    }
    coefficients_.add(set.m_Coefficient);
    coefficientRows_.push_back(set.m_CoefficientID);
    components_.add(PureComponent(set.m_ComponentID));
    phases_.add(coefficientPhase(set.m_Phase));
    kineticExponents_.add(zeroIfNotGiven(set.m_KineticExponent));
    drivingForceExponentsTerm1_.add(
        zeroIfNotGiven(set.m_DrivingForceExponentTerm1));
    drivingForceExponentsTerm2_.add(
        zeroIfNotGiven(set.m_DrivingForceExponentTerm2));
    // Must follow the add to coefficients_, whose count sets the padding length.
    if (numberOfAdsorptionTerms_ > 0)
      readConcentrationExponents(set.m_CoefficientID, set.GetDatabase());
  }
}

double Reaction::adsorptionTerm(const Array<double> &list, int term) {
  if (term >= list.getCount())
    return 0;
  return list[term];
}

// The index is computed in 64 bits so that the product cannot overflow int. With n = 3,
// coefficient 2 and term 1 give 2 * 3 + 1 = 7.
double Reaction::getConcentrationExponent(int coefficient, int term) const {
  const long long index =
      static_cast<long long>(coefficient) * numberOfAdsorptionTerms_ + term;
  if (index >= concentrationExponents_.getCount())
    return 0;
  if (index < 0)
    return concentrationExponents_[-1]; // the out-of-bounds message
  return concentrationExponents_[static_cast<int>(index)];
}

Array<double> Reaction::getReactantCoefficients() const {
  return reactantEntries(coefficients_, coefficients_);
}

Array<int> Reaction::getReactantPhases() const {
  return reactantEntries(coefficients_, phases_);
}

Array<PureComponent> Reaction::getReactantComponents() const {
  return reactantEntries(coefficients_, components_);
}

// Not a plain getter: a match also overwrites the key phase, so getKeyPhase() can answer
// differently before and after this call. The first matching reactant decides if the component
// appears in several rows.
double Reaction::getKeyComponentCoefficient() {
  // Without a key component, a reactant the material library did not know would
  // match it.
  if (keyComponent_.getComponentID() == 0)
    return 0;
  for (int i = 0; i < coefficients_.getCount(); ++i) {
    if (coefficients_[i] < 0 && components_[i] == keyComponent_) {
      keyPhase_ = static_cast<PHASE>(phases_[i]);
      return coefficients_[i];
    }
  }
  return 0;
}

bool Reaction::isProduct(const PureComponent &component) const {
  for (int i = 0; i < coefficients_.getCount(); ++i)
    if (coefficients_[i] > 0 && components_[i] == component)
      return true;
  return false;
}

} // namespace bw
