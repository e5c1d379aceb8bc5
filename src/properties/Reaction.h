#pragma once
// One reaction of a reaction data set, held by value in the reaction lists of
// operations:
//
//   sum_i nu_i C_i = 0    nu_i < 0 for a reactant, > 0 for a product (never 0)
//
// with the heat of reaction (J/kmol), the conversion (percent of the key
// component) and the kinetic constants of the rate law: activation energy
// (J/kmol), pre-exponential constant, temperature exponent, reference
// temperature (K; 1e35 when not given), the driving-force coefficients of two
// terms, and n adsorption terms whose coefficients A to D come per term and
// whose concentration exponents come per coefficient and term (element
// coefficient * n + term).
//
// The per-coefficient lists (coefficients, components, phases, kinetic and
// driving-force exponents) are parallel. A default reaction has every number 0
// and empty lists and texts.

#include <string>
#include <utility>
#include <vector>

#include "foundation/Array.h"
#include "platform/material/Phase.h"
#include "platform/material/PureComponent.h"

namespace bw {

class CReactionTableSet;
class CRxnCoeffTableSet;
namespace dao {
class Database;
}

// What a reaction's terms (coefficient, molecular weight of its component in
// kg/kmol) make or lose: their products' sum, against the mass that reacts (the
// reactants' weight; a reaction that takes nothing is measured by what it
// makes). A balance missed by weights typed to a decimal or two is admitted and
// closed; one missed by more than 1e-3 of the mass that reacts is refused.
struct ReactionMassBalance {
  static constexpr double kAdmitted = 1e-3;
  static constexpr double kTold = 1e-6;  // closed without a word below this

  double sum = 0;
  double reacting = 0;
  int largestProduct = -1;  // the term of the product that weighs most

  double relative() const;
  bool admitted() const;
  // "which sum to 0.421 kg/kmol, beyond 1e-3 of the 195.215 kg/kmol that
  // react: ..."; for an admitted balance, empty.
  std::string refusal() const;
};

// The term a refused balance is most likely typed wrong in: the one whose
// coefficient alone, changed to a whole number, balances the terms (a sign or
// a digit mistyped), else the one that balances them by the least change of its
// own coefficient; -1 when none can. `balancing` takes the coefficient that
// term would need.
int termAtFault(const std::vector<std::pair<double, double>> &terms,
                const ReactionMassBalance &balance, double &balancing);

ReactionMassBalance
weighReaction(const std::vector<std::pair<double, double>> &terms);

class Reaction {
public:
  Reaction() = default;
  // The reaction of the set's current row with its coefficient rows and
  // adsorption terms, read on the set's connection; at the set's end, the
  // default reaction. Values the row
  // leaves out read 0, the conversion 100, the concentration basis "Molarity".
  explicit Reaction(CReactionTableSet &set);

  // Appends the set's rows from its first, skipping a row that gives no
  // coefficient or 0, which the coefficient fault then names with its row.
  void readCoefficients(CRxnCoeffTableSet &set);

  long getReactionID() const { return reactionID_; }
  // Why the reaction cannot react as its coefficient rows give it: a row with
  // no coefficient or 0, no row at all, or coefficients that times their
  // components' molecular weights make or lose mass; empty when it can.
  const std::string &getCoefficientFault() const { return coefficientFault_; }
  // What the coefficients times their components' molecular weights made or
  // lost, relative to the mass that reacts, before the largest product's
  // coefficient was moved to close it; 0 when nothing was moved.
  double getClosedImbalance() const { return closedImbalance_; }
  // The coefficient moved and its new and given values; empty when none was.
  std::string closureText() const;

  double getHeatOfReaction() const { return heatOfReaction_; }
  double getConversion() const { return conversion_; }
  double getActivationEnergy() const { return activationEnergy_; }
  double getAdsorptionPower() const { return adsorptionPower_; }
  double getPreExponentialConstant() const { return preExponentialConstant_; }
  double getTemperatureExponent() const { return temperatureExponent_; }
  double getReferenceTemperature() const { return referenceTemperature_; }
  double getDrivingForceCoeffATerm1() const { return drivingForceCoeffATerm1_; }
  double getDrivingForceCoeffATerm2() const { return drivingForceCoeffATerm2_; }
  double getDrivingForceCoeffBTerm1() const { return drivingForceCoeffBTerm1_; }
  double getDrivingForceCoeffBTerm2() const { return drivingForceCoeffBTerm2_; }
  double getDrivingForceCoeffCTerm1() const { return drivingForceCoeffCTerm1_; }
  double getDrivingForceCoeffCTerm2() const { return drivingForceCoeffCTerm2_; }
  double getDrivingForceCoeffDTerm1() const { return drivingForceCoeffDTerm1_; }
  double getDrivingForceCoeffDTerm2() const { return drivingForceCoeffDTerm2_; }
  int getNumberOfAdsorptionTerms() const { return numberOfAdsorptionTerms_; }
  int getComponentCount() const { return coefficients_.getCount(); }
  PureComponent getKeyComponent() const { return keyComponent_; }
  PHASE getKeyPhase() const { return keyPhase_; }
  std::string getReactionType() const { return reactionType_; }
  std::string getConcentrationBasis() const { return concentrationBasis_; }

  // A bad index shows the out-of-bounds message and answers 0 (an empty
  // component).
  double getCoefficient(int i) const { return coefficients_[i]; }
  PureComponent getComponent(int i) const { return components_[i]; }
  int getPhaseIndex(int i) const { return phases_[i]; }
  double getKineticExponent(int i) const { return kineticExponents_[i]; }
  double getDrivingForceExponentTerm1(int i) const {
    return drivingForceExponentsTerm1_[i];
  }
  double getDrivingForceExponentTerm2(int i) const {
    return drivingForceExponentsTerm2_[i];
  }
  Array<PureComponent> getComponents() const { return components_; }

  // 0 for a term at or past the list's end; a negative one shows the
  // out-of-bounds message.
  double getAdsorptionCoefficientA(int term) const {
    return adsorptionTerm(adsorptionCoefficientsA_, term);
  }
  double getAdsorptionCoefficientB(int term) const {
    return adsorptionTerm(adsorptionCoefficientsB_, term);
  }
  double getAdsorptionCoefficientC(int term) const {
    return adsorptionTerm(adsorptionCoefficientsC_, term);
  }
  double getAdsorptionCoefficientD(int term) const {
    return adsorptionTerm(adsorptionCoefficientsD_, term);
  }
  double getConcentrationExponent(int coefficient, int term) const;

  // The entries whose coefficient is below 0, in order.
  Array<double> getReactantCoefficients() const;
  Array<int> getReactantPhases() const;
  Array<PureComponent> getReactantComponents() const;

  // The (negative) coefficient of the key component among the reactants, whose
  // phase then becomes the key phase; 0 when the key component is none of them
  // or the reaction names no key component.
  double getKeyComponentCoefficient();
  // Some coefficient above 0 belongs to the component.
  bool isProduct(const PureComponent &component) const;

  void setCoefficient(int i, double value) { coefficients_[i] = value; }
  void setReactionType(const std::string &type) { reactionType_ = type; }

private:
  static double adsorptionTerm(const Array<double> &list, int term);
  void readAdsorptionConstants(long reactionID, dao::Database *materials);
  void readConcentrationExponents(long coefficientID,
                                  dao::Database *materials);

  void judgeCoefficients();

  long reactionID_ = 0;
  std::string coefficientFault_;
  double closedImbalance_ = 0;
  int closedOn_ = -1;
  double closedFrom_ = 0;
  double heatOfReaction_ = 0; // J/kmol
  double conversion_ = 0;     // percent
  PureComponent keyComponent_;
  PHASE keyPhase_ = LIQUID1;
  Array<double> coefficients_;
  std::vector<long> coefficientRows_; // each coefficient's CoefficientID
  Array<PureComponent> components_;
  Array<int> phases_; // 0 LIQUID1, 1 LIQUID2, 2 VAPOR, 3 SOLID
  Array<double> kineticExponents_;
  std::string reactionType_;    // "Shortcut", "Power Law", "LHHW"
  double activationEnergy_ = 0; // J/kmol
  double adsorptionPower_ = 0;
  std::string concentrationBasis_;
  double drivingForceCoeffATerm1_ = 0;
  double drivingForceCoeffATerm2_ = 0;
  double drivingForceCoeffBTerm1_ = 0;
  double drivingForceCoeffBTerm2_ = 0;
  double drivingForceCoeffCTerm1_ = 0;
  double drivingForceCoeffCTerm2_ = 0;
  double drivingForceCoeffDTerm1_ = 0;
  double drivingForceCoeffDTerm2_ = 0;
  int numberOfAdsorptionTerms_ = 0;
  double preExponentialConstant_ = 0;
  double temperatureExponent_ = 0;
  double referenceTemperature_ = 0; // K
  Array<double> drivingForceExponentsTerm1_;
  Array<double> drivingForceExponentsTerm2_;
  Array<double> adsorptionCoefficientsA_;
  Array<double> adsorptionCoefficientsB_;
  Array<double> adsorptionCoefficientsC_;
  Array<double> adsorptionCoefficientsD_;
  Array<double> concentrationExponents_; // coefficient * n + term
};

} // namespace bw
