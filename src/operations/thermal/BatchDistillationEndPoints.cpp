// The Rayleigh split of a batch distillation to its end point, and the relative volatilities
// it needs. The pot's two liquids are handled as one (LIQUID1) and the products are laid
// back into the pot's LIQUID1 : LIQUID2 ratio at the end.

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "equipment/EquipmentUnit.h"
#include "database/TextOptions.h"
#include "foundation/MaterialHelpers.h"
#include "foundation/NumericHelpers.h"
#include "foundation/TextHelpers.h"
#include "foundation/UnitsOfMeasure.h"
#include "operations/framework/BatchOperation.h"
#include "operations/framework/BubblePoint.h"
#include "operations/thermal/BatchDistillationModel.h"
#include "operations/thermal/RayleighSplit.h"

namespace bw {

namespace {

constexpr double kUnboundedK = 1e15;  // K of every component when the bottoms pressure is 0
// Upper limit on the steps of each end point search.
constexpr int kMaxIterations = 100;
constexpr double kKeyVolumeTolerance = 1e-6;    // m3
constexpr double kTotalAmountTolerance = 5e-5;  // kg or m3
constexpr double kConcentrationTolerance = 1e-6;  // kmol/m3
constexpr double kTemperatureTolerance = 1e-6;    // K
// Both scans use one point more than their intervals, 121 here and 21 for the temperature, and a
// search then works inside one interval.
constexpr int kConcentrationIntervals = 120;
constexpr int kTemperatureIntervals = 20;
// Keeps the first scan point off the exact lower limit, where splitByTotal would switch to the
// all-distilled outcome and the bottoms could be empty.
constexpr double kLowEndShift = 1e-5;  // of a scan step

double liquidMoles(const Contents& c) { return c.getPhaseMoles(LIQUID1) + c.getPhaseMoles(LIQUID2); }

double componentLiquid(const Contents& c, const PureComponent& component) {
  return c.getComponentMolesInPhase(LIQUID1, component) + c.getComponentMolesInPhase(LIQUID2, component);
}

// The liquid components of LIQUID1, then those only in LIQUID2.
Array<PureComponent> liquidComponents(const Contents& c) {
  // The order counts: deriveRelativeVolatilities takes the first component here that boils as the
  // key, and run looks at the leading ones before a final temperature.
  Array<PureComponent> components;
  for (PHASE phase : {LIQUID1, LIQUID2})
    for (const Composition& entry : c.getCompositionListInPhase(phase))
      if (!components.contains(entry.getComponent())) components.add(entry.getComponent());
  return components;
}

// Moves the share f2 of every component of LIQUID1 to LIQUID2.
void layLiquidsApart(Contents& c, double f2) {
  // Expects the liquid to be all in LIQUID1. For a pot of 6 kmol LIQUID1 and 4 kmol LIQUID2 the
  // share is 0.4, so an overhead of 5 kmol becomes 3 and 2. A share of 0 leaves one liquid.
  if (!(f2 > 0.0)) return;
  for (const Composition& entry : c.getCompositionListInPhase(LIQUID1)) {
    const PureComponent& component = entry.getComponent();
    const double moved = f2 * c.getComponentMolesInPhase(LIQUID1, component);
    c.addComponentToPhase(LIQUID1, component, -moved);
    c.addComponentToPhase(LIQUID2, component, moved);
  }
}

// The two extreme outcomes speak of the key and the listed components only. The other components
// follow the default destination whichever outcome is chosen.
enum class Outcome { Split, NothingDistils, AllDistils };

}  // namespace

// The terms of the pot's liquid and the splits and searches on them.
class BatchDistillationModel::EndPointSplit {
 public:
  // Takes copies of the key, the components and their volatilities, so the volatilities must be
  // derived before this object is built.
  explicit EndPointSplit(BatchDistillationModel& model);

  // Good for one call per object, since it takes the overhead out of pot_ at the end.
  void run(Contents& overhead, Contents& bottoms);

 private:
  // One component with a volatility relative to the key, and what the pot holds of it at the
  // start; these amounts do not change during the searches.
  struct Listed {
    PureComponent component;
    double alpha = 1.0;
    double liquid = 0.0;  // kmol
    double solid = 0.0;   // kmol
  };

  bool othersGoOverhead() const { return textoptions::distillationDestinations().is(m_.defaultDestination_, "Overhead"); }
  // Bottoms liquid (kmol) when all, and when none, of the listed components and the key distil.
  double allDistilBottoms() const { return othersOverhead_ ? 0.0 : others_; }
  // With allDistilBottoms this bounds every bottoms amount. For 10 kmol of liquid with 4 kmol of
  // others the range is 0 to 6 kmol when the others go overhead, and 4 to 10 kmol when they stay.
  double noneDistilBottoms() const { return othersOverhead_ ? n0_ - others_ : n0_; }

  // The primitive splits: the bottoms keep keyBottoms of the key and listedBottoms of each
  // listed component (with the listed solids); the overhead takes the rest of their liquid.
  void assign(double keyBottoms, const std::vector<double>& listedBottoms, Contents& overhead,
              Contents& bottoms) const;
  // Used when the key's remaining moles are known, which needs no root search for the split
  // itself.
  void splitByKey(double keyBottoms, Contents& overhead, Contents& bottoms) const;
  // Used when only the total liquid left is known, so the key's fraction must be solved for.
  // bottomsMoles includes the others only when they stay in the pot.
  void splitByTotal(double bottomsMoles, Contents& overhead, Contents& bottoms) const;
  void fixOutcome(Outcome outcome, Contents& overhead, Contents& bottoms) const;

  // The end points.
  void distilAmount(Contents& overhead, Contents& bottoms);
  // Same end points as distilAmount, but the amount is what stays in the pot instead of what
  // leaves it.
  void concentrateAmount(Contents& overhead, Contents& bottoms);
  // Key moles of an amount of the key in its unit's basis that distils (distillation) or
  // stays, at most what the pot holds.
  double keyMoles(double amount, int basis, bool distillation);
  // Key moles of a volume `amount` of the key in the overhead (distillation) or bottoms.
  double keyMolesOfVolume(double amount, bool distillation);
  // Sorts out totals in moles that lie outside the range a split can reach, with the message for
  // each case.
  Outcome totalFeasibility(double amount, bool distillation);
  void totalByMassOrVolume(double amount, int basis, bool distillation, Contents& overhead, Contents& bottoms);
  void concentrate(Contents& overhead, Contents& bottoms);
  void finalTemperature(Contents& overhead, Contents& bottoms);

  // What each side holds with the others that go its way.
  Contents overheadWithOthers(const Contents& overhead) const;
  // The splits leave the others out of both sides, so a mass, volume, concentration or bubble
  // point must be taken on the contents these two return.
  Contents bottomsWithOthers(const Contents& bottoms) const;
  // m3 of the liquid at its bubble point at the pressure, through the measured density of
  // the unit when the operation gives one.
  double liquidVolume(const Contents& liquid, double pressure, const IEquipmentUnit* unit) const;
  // Bottoms moles of scan point k of n over [low, high], the low end moved inside.
  static double scanPoint(int k, int n, double low, double high);
  // Others that go overhead count as distilled: with 10 kmol of liquid, 4 kmol of them others, and
  // 6 kmol of bottoms this gives 40 percent though none of the key has left.
  double distilledPercent(double bottomsMoles) const { return (n0_ - bottomsMoles) * 100.0 / n0_; }
  bool search(double from, double to, double target, double tolerance, const std::function<double(double)>& quantity,
              double& x);
  void addMessage(long code, const std::string& a1 = {}) { m_.addMessage(code, a1); }

  // Held by reference, because messages, profiles and the final pot are written back to the model.
  BatchDistillationModel& m_;
  Contents pot_;         // the pot with its liquids in LIQUID1
  Contents othersLiquid_;  // the liquid of the components neither listed nor the key
  PureComponent key_;
  std::vector<Listed> listed_;
  // Share of LIQUID2 in the pot's liquid at the start, used to restore the two liquids at the end.
  double f2_ = 0.0;
  // Liquid of the whole pot in kmol, the others included.
  double n0_ = 0.0;
  // The key's liquid in kmol; 0 also stands for having no key.
  double keyLiquid_ = 0.0;
  // Liquid in kmol of the components that are neither the key nor listed.
  double others_ = 0.0;
  bool othersOverhead_ = false;
  // Bottoms temperature (K), bottoms pressure and condenser pressure (Pa). The temperature also
  // stands in where no bubble point is found.
  double tb_, pb_, pc_;
  IEquipmentUnit* overheadUnit_;
  IEquipmentUnit* bottomsUnit_;
};

BatchDistillationModel::EndPointSplit::EndPointSplit(BatchDistillationModel& model)
    : m_(model),
      tb_(model.bottomsTemperature_),
      pb_(model.bottomsPressure_),
      pc_(model.condenserPressure_),
      overheadUnit_(model.receiver_.getEquipmentUnit()),
      bottomsUnit_(model.pot_.getEquipmentUnit()) {
  const Contents& pot = model.pot_;
  const double liquid = liquidMoles(pot);
  // A pot without liquid gets a share of 0, which avoids dividing by zero.
  f2_ = liquid > 0.0 ? pot.getPhaseMoles(LIQUID2) / liquid : 0.0;
  // Merging the liquids lets each split deal with a single phase; the model's own pot keeps both
  // until run writes it back.
  pot_ = pot.getPhaseMoles(LIQUID2) > 0.0 ? movePhase(pot, LIQUID2, LIQUID1) : pot;
  n0_ = pot_.getPhaseMoles(LIQUID1);
  othersOverhead_ = othersGoOverhead();
  if (model.key_) key_ = *model.key_;
  // A key whose ID is 0 counts as none, and run then takes the branch for a missing key.
  keyLiquid_ = key_.getComponentID() != 0 ? pot_.getComponentMolesInPhase(LIQUID1, key_) : 0.0;
  // Components beyond the shorter list have no volatility, so they end up among the others.
  const int count = std::min(model.components_.getCount(), model.relativeVolatilities_.getCount());
  for (int i = 0; i < count; ++i) {
    const PureComponent& c = model.components_[i];
    // A component listed twice, or the key listed, counts once.
    if (c == key_ || std::any_of(listed_.begin(), listed_.end(), [&](const Listed& l) { return l.component == c; }))
      continue;
    // For a component listed twice the volatility of its first row is the one kept.
    listed_.push_back({c, model.relativeVolatilities_[i], pot_.getComponentMolesInPhase(LIQUID1, c),
                       pot_.getComponentMolesInPhase(SOLID, c)});
  }
  // Everything in the liquid that was not matched above is gathered here, so the key, the listed
  // components and the others together make up n0_.
  othersLiquid_.setTemperature(pot_.getTemperature());
  for (const Composition& entry : pot_.getCompositionListInPhase(LIQUID1)) {
    const PureComponent& c = entry.getComponent();
    if (c == key_ || std::any_of(listed_.begin(), listed_.end(), [&](const Listed& l) { return l.component == c; }))
      continue;
    othersLiquid_.addComponentToPhase(LIQUID1, c, pot_.getComponentMolesInPhase(LIQUID1, c));
  }
  others_ = othersLiquid_.getPhaseMoles(LIQUID1);
}

// Works out the split for the end point given, then takes the overhead from the pot. Each end
// point starts from the same untouched pot_ and overwrites both sides, so when several are set the
// last one decides the split while the messages of all remain.
void BatchDistillationModel::EndPointSplit::run(Contents& overhead, Contents& bottoms) {
  for (const Listed& l : listed_)
    if (!(l.liquid > 0.0)) addMessage(10000205, l.component.getCommonName());

  // The split is worked relative to the key, so without key liquid it cannot be done. The outcome
  // then follows the others: everything distils if they go overhead, otherwise nothing does.
  if (!(keyLiquid_ > 0.0)) {
    addMessage(10000047);
    fixOutcome(othersOverhead_ ? Outcome::AllDistils : Outcome::NothingDistils, overhead, bottoms);
  } else {
    if (m_.endPointAmount_ != 0.0) distilAmount(overhead, bottoms);
    if (m_.concentrateEndPointAmount_ != 0.0) concentrateAmount(overhead, bottoms);
    if (textoptions::concentrateEndPoints().is(m_.concentrateEndPointType_, "Concentrate") && m_.concentrationFactor_ != 0.0) concentrate(overhead, bottoms);
    if (m_.finalTemperature_ != 0.0) {
      // Leading components that do not boil leave the pot as it is.
      bool boils = true;
      // The loop ends at the first component with a K above 0, so only non-boiling components
      // ahead of it are reported; one further down the list does not stop the calculation.
      for (const PureComponent& c : liquidComponents(m_.pot_)) {
        const double k = pb_ == 0.0 ? kUnboundedK : c.getVaporPressure(tb_) / pb_;
        if (k != 0.0) break;
        addMessage(10000206, c.getCommonName());
        boils = false;
      }
      if (!boils) {
        // Leaves before the pot is changed, and the bottoms still have their two liquids, so
        // nothing needs laying apart.
        overhead = Contents();
        bottoms = m_.pot_;
        return;
      }
      finalTemperature(overhead, bottoms);
    }
  }

  // The pot loses the overhead, and the others' liquid goes with it when it goes overhead;
  // then each side takes the pot's LIQUID1 : LIQUID2 ratio.
  pot_ -= overhead;
  // The splits never put the others into the overhead, so they are moved here once. When they stay
  // they need no step, as they were never taken out of pot_.
  if (othersOverhead_ && others_ > 0.0) {
    pot_ -= othersLiquid_;
    overhead += othersLiquid_;
  }
  // Must come after all sums and differences, which are done with the liquid in LIQUID1 alone.
  layLiquidsApart(overhead, f2_);
  layLiquidsApart(bottoms, f2_);
  layLiquidsApart(pot_, f2_);
  m_.pot_ = pot_;
}

void BatchDistillationModel::EndPointSplit::assign(double keyBottoms, const std::vector<double>& listedBottoms,
                                                   Contents& overhead, Contents& bottoms) const {
  overhead = Contents();
  bottoms = Contents();
  overhead.setTemperature(pot_.getTemperature());
  bottoms.setTemperature(pot_.getTemperature());
  // Holds small overshoots of a root search within what the pot has. The overhead gets the
  // remainder, so the two sides add up to the pot's liquid for each component.
  const double keptKey = std::clamp(keyBottoms, 0.0, keyLiquid_);
  bottoms.addComponentToPhase(LIQUID1, key_, keptKey);
  overhead.addComponentToPhase(LIQUID1, key_, keyLiquid_ - keptKey);
  for (std::size_t i = 0; i < listed_.size(); ++i) {
    const Listed& l = listed_[i];
    const double kept = std::clamp(listedBottoms[i], 0.0, l.liquid);
    bottoms.addComponentToPhase(LIQUID1, l.component, kept);
    overhead.addComponentToPhase(LIQUID1, l.component, l.liquid - kept);
    // Solids do not distil, so a listed component's solid goes whole to the bottoms.
    bottoms.addComponentToPhase(SOLID, l.component, l.solid);
  }
}

void BatchDistillationModel::EndPointSplit::splitByKey(double keyBottoms, Contents& overhead,
                                                       Contents& bottoms) const {
  std::vector<double> kept;
  // Each listed component is worked out from the key alone, independently of the other rows.
  for (const Listed& l : listed_) kept.push_back(rayleighKeyBottoms(l.liquid, l.alpha, keyLiquid_, keyBottoms));
  assign(keyBottoms, kept, overhead, bottoms);
}

void BatchDistillationModel::EndPointSplit::splitByTotal(double bottomsMoles, Contents& overhead,
                                                         Contents& bottoms) const {
  // These two limits also protect the division below: past them bottomsMoles is greater than 0.
  if (bottomsMoles <= allDistilBottoms()) return fixOutcome(Outcome::AllDistils, overhead, bottoms);
  if (bottomsMoles >= noneDistilBottoms()) return fixOutcome(Outcome::NothingDistils, overhead, bottoms);
  // Start liquid over remaining liquid, so 10 kmol reduced to 5 gives 2.
  const double ratio = n0_ / bottomsMoles;
  std::vector<RayleighComponent> fractions;
  for (const Listed& l : listed_) fractions.push_back({l.liquid / n0_, l.alpha});
  const double keyFraction = keyLiquid_ / n0_;
  // (1 - S) r: the others' share of the bottoms while they stay there.
  const double othersTerm = othersOverhead_ ? 0.0 : others_ / bottomsMoles;
  // x is the key's mole fraction in the remaining liquid. With it the listed fractions follow one
  // by one, and multiplying by bottomsMoles turns them into kmol.
  const double x = solveRayleighKeyFraction(fractions, keyFraction, ratio, othersTerm);
  std::vector<double> kept;
  for (const RayleighComponent& f : fractions)
    kept.push_back(bottomsMoles * rayleighBottomsFraction(f, keyFraction, ratio, x));
  assign(bottomsMoles * x, kept, overhead, bottoms);
}

// Sets the extremes directly, without the Rayleigh equations, and leaves the others out as every
// split does.
void BatchDistillationModel::EndPointSplit::fixOutcome(Outcome outcome, Contents& overhead, Contents& bottoms) const {
  std::vector<double> kept;
  const bool all = outcome == Outcome::AllDistils;
  for (const Listed& l : listed_) kept.push_back(all ? 0.0 : l.liquid);
  assign(all ? 0.0 : keyLiquid_, kept, overhead, bottoms);
}

bool BatchDistillationModel::EndPointSplit::search(double from, double to, double target, double tolerance,
                                                   const std::function<double(double)>& quantity, double& x) {
  // A miss costs a message only. The callers do not test the result and go on with whatever x
  // holds, which is why they give it a starting value.
  const bool met = searchEndPoint(from, to, target, tolerance, kMaxIterations, quantity, x);
  if (!met) addMessage(10000043);
  return met;
}

// --- Amounts ---

double BatchDistillationModel::EndPointSplit::keyMoles(double amount, int basis, bool distillation) {
  // A mass becomes moles by the molecular weight: 92 kg at 46 kg/kmol is 2 kmol. An amount that is
  // neither mass nor volume is taken as moles already.
  if (basis == kUnitBasisMass) amount /= key_.getMolecularWeight();
  if (basis == kUnitBasisVolume) amount = keyMolesOfVolume(amount, distillation);
  // Capping at the pot's content turns too large an amount into "all of the key", with a message
  // that depends on the side.
  if (amount > keyLiquid_) {
    addMessage(distillation ? 10000045 : 10000046);
    amount = keyLiquid_;
  }
  return amount;
}

// The amount is what leaves the pot. A type that is neither "Key Component" nor "Total" makes no
// split.
void BatchDistillationModel::EndPointSplit::distilAmount(Contents& overhead, Contents& bottoms) {
  const double amount = m_.endPointAmount_;
  const int basis = getUnitBasis(m_.endPointAmountUnit_);
  if (textoptions::distillationEndPoints().is(m_.endPointType_, "Key Component")) {
    splitByKey(keyLiquid_ - keyMoles(amount, basis, true), overhead, bottoms);
  } else if (textoptions::distillationEndPoints().is(m_.endPointType_, "Total")) {
    // Mass and volume depend on the composition of the split, so they need a search; moles can be
    // used directly.
    if (basis == kUnitBasisMass || basis == kUnitBasisVolume)
      return totalByMassOrVolume(amount, basis, true, overhead, bottoms);
    const Outcome outcome = totalFeasibility(amount, true);
    if (outcome != Outcome::Split) return fixOutcome(outcome, overhead, bottoms);
    // The distilled total includes others that go overhead: with 10 kmol, 4 of them others,
    // distilling 6 leaves 4 kmol, so 2 kmol of the key and listed components go.
    splitByTotal(n0_ - amount, overhead, bottoms);
  }
}

void BatchDistillationModel::EndPointSplit::concentrateAmount(Contents& overhead, Contents& bottoms) {
  const double amount = m_.concentrateEndPointAmount_;
  const int basis = getUnitBasis(m_.concentrateEndPointAmountUnit_);
  if (textoptions::concentrateEndPoints().is(m_.concentrateEndPointType_, "Key Component")) {
    // The key that stays is passed on directly, where distilAmount passes the difference.
    splitByKey(keyMoles(amount, basis, false), overhead, bottoms);
  } else if (textoptions::concentrateEndPoints().is(m_.concentrateEndPointType_, "Total")) {
    if (basis == kUnitBasisMass || basis == kUnitBasisVolume) {
      totalByMassOrVolume(amount, basis, false, overhead, bottoms);
    } else {
      const Outcome outcome = totalFeasibility(amount, false);
      if (outcome != Outcome::Split)
        fixOutcome(outcome, overhead, bottoms);
      else
        splitByTotal(amount, overhead, bottoms);
    }
    // The total is measured on liquid alone, so solids in the bottoms come on top of it.
    if (bottoms.getPhaseMoles(SOLID) > 0.0) addMessage(10000566);
  }
}

double BatchDistillationModel::EndPointSplit::keyMolesOfVolume(double amount, bool distillation) {
  // A quick estimate at the bottoms conditions. If it already exceeds the key in the pot the
  // search is skipped, and keyMoles caps the value and reports it.
  const double estimate = amount * key_.getDensity(tb_, pb_);
  if (estimate > keyLiquid_) return estimate;
  // The overhead is measured at the condenser's pressure, the bottoms at their own.
  const double pressure = distillation ? pc_ : pb_;
  // The density depends on the bubble point of the side, which depends on the split, so the moles
  // for a given volume have to be searched for.
  auto volume = [&](double moles) {
    // Trial splits go into local contents, so the caller's two sides are not disturbed.
    Contents overhead, bottoms;
    splitByKey(distillation ? keyLiquid_ - moles : moles, overhead, bottoms);
    const Contents& side = distillation ? overhead : bottoms;
    double t = side.getBubblePointTemperature(pressure);
    if (!isBubblePointFound(t)) t = tb_;
    const double density = key_.getDensity(t, pressure);
    return density > 0.0 ? moles / density : 0.0;
  };
  double moles = 0.0;
  search(0.0, keyLiquid_, amount, kKeyVolumeTolerance, volume, moles);
  return moles;
}

Outcome BatchDistillationModel::EndPointSplit::totalFeasibility(double amount, bool distillation) {
  const double n0 = n0_, x = others_;
  if (distillation) {
    // The messages compare strictly, the outcomes not.
    const double d = amount;
    // Others that go overhead are the least that can distil. For 10 kmol with 4 of others, 3 gives
    // a message and nothing distils, exactly 4 gives the same outcome silently, 10 distils all
    // silently and 12 does so with a message.
    if (othersOverhead_) {
      if (d < x) addMessage(10000033);
      if (d <= x) return Outcome::NothingDistils;
      if (n0 - d < 0.0) addMessage(10000034);
      if (n0 - d <= 0.0) return Outcome::AllDistils;
    } else {
      // Others that stay limit what can distil. For 10 kmol with 4 of others, 6 distils all
      // silently, 7 does so with this message, and 12 falls to the next pair of tests with its own
      // message.
      if (n0 - x - d < 0.0 && n0 - d > 0.0) addMessage(10000035);
      if (n0 - x - d <= 0.0 && n0 - d > 0.0) return Outcome::AllDistils;
      if (n0 - d < 0.0) addMessage(10000036);
      if (n0 - d <= 0.0) return Outcome::AllDistils;
    }
    return Outcome::Split;
  }
  const double nb = amount;
  // With the others gone overhead the bottoms hold at most n0 - x. For 10 kmol with 4 of others,
  // keeping 6 up to just under 10 gives the first message, and 10 or more the second. Unlike the
  // distillation side, equality is reported here too.
  if (othersOverhead_) {
    if (n0 - x - nb <= 0.0 && n0 - nb > 0.0) {
      addMessage(10000038);
      return Outcome::NothingDistils;
    }
    if (n0 - nb <= 0.0) {
      addMessage(10000037);
      return Outcome::NothingDistils;
    }
  } else {
    // Others that stay are the least the bottoms can hold: for 4 kmol of others in 10, asking for
    // 4 or less distils all the rest, and asking for 10 or more distils nothing.
    if (nb <= x) {
      addMessage(10000039);
      return Outcome::AllDistils;
    }
    if (n0 - nb <= 0.0) {
      addMessage(10000040);
      return Outcome::NothingDistils;
    }
  }
  return Outcome::Split;
}

// Compares the amount with what can be reached first, and then searches over moles. The trial
// splits use the caller's overhead and bottoms as working space.
void BatchDistillationModel::EndPointSplit::totalByMassOrVolume(double amount, int basis, bool distillation,
                                                               Contents& overhead, Contents& bottoms) {
  const bool byMass = basis == kUnitBasisMass;
  // The measure of a side's liquid: its mass, or its volume at its bubble point.
  auto measure = [&](const Contents& liquid, bool overheadSide) {
    // Only LIQUID1 is measured, so solids carried in the bottoms do not count.
    if (byMass) return liquid.getPhaseMass(LIQUID1);
    return overheadSide ? liquidVolume(liquid, pc_, overheadUnit_) : liquidVolume(liquid, pb_, bottomsUnit_);
  };
  Contents volatile_, none;
  // The "nothing distils" split puts all liquid of the key and the listed components on one side,
  // which gives the volatile part without a separate sum.
  fixOutcome(Outcome::NothingDistils, none, volatile_);
  const double othersShare = measure(othersLiquid_, distillation);
  const double volatileShare = measure(volatile_, distillation);
  Contents whole = othersLiquid_;
  whole += volatile_;
  // Masses add up, but a volume is taken at the bubble point of the whole mixture, so it is
  // measured on the combined liquid and not summed from the two shares.
  const double wholeShare = byMass ? pot_.getPhaseMass(LIQUID1) : measure(whole, distillation);

  if (distillation) {
    if (othersOverhead_) {
      // The others alone already fill the amount, so nothing more has to distil.
      if (amount <= othersShare) {
        addMessage(10000033);
        return fixOutcome(Outcome::NothingDistils, overhead, bottoms);
      }
      if (amount >= wholeShare) {
        addMessage(10000034);
        addMessage(10000035);
        return fixOutcome(Outcome::AllDistils, overhead, bottoms);
      }
    } else if (amount >= volatileShare) {
      // Above the whole liquid the message also depends on whether the volatilities were derived;
      // between the volatile share and the whole, the others that stay are the limit.
      if (amount > wholeShare)
        addMessage(m_.volatilitiesDerived_ ? 10000266 : 10000036);
      else
        addMessage(10000035);
      return fixOutcome(Outcome::AllDistils, overhead, bottoms);
    }
    // Bisection on the moles of the listed components and the key that distil.
    const double distillable = n0_ - others_;
    // Counting from noneDistilBottoms makes 0 moles mean "only the others left", so the same
    // function serves both destinations.
    auto distilled = [&](double moles) {
      splitByTotal(noneDistilBottoms() - moles, overhead, bottoms);
      return measure(overheadWithOthers(overhead), true);
    };
    double moles = 0.0;
    search(0.0, distillable, amount, kTotalAmountTolerance, distilled, moles);
    // Split again at the result, because the sides still hold the last trial, which need not be
    // the solution.
    splitByTotal(noneDistilBottoms() - moles, overhead, bottoms);
    return;
  }

  // With the others overhead the bottoms can hold at most the volatile share. When they stay, the
  // others are the floor and the whole liquid the ceiling.
  if (othersOverhead_) {
    if (amount >= volatileShare) return fixOutcome(Outcome::NothingDistils, overhead, bottoms);
  } else {
    if (amount <= othersShare) return fixOutcome(Outcome::AllDistils, overhead, bottoms);
    if (amount >= wholeShare) return fixOutcome(Outcome::NothingDistils, overhead, bottoms);
  }
  // Bisection on the liquid moles left in the bottoms.
  auto kept = [&](double moles) {
    splitByTotal(moles, overhead, bottoms);
    return measure(bottomsWithOthers(bottoms), false);
  };
  // The search goes from the full pot towards the empty one, and the start value is the case where
  // nothing has distilled.
  double moles = noneDistilBottoms();
  search(noneDistilBottoms(), allDistilBottoms(), amount, kTotalAmountTolerance, kept, moles);
  splitByTotal(moles, overhead, bottoms);
}

// --- Concentration and final temperature ---

void BatchDistillationModel::EndPointSplit::concentrate(Contents& overhead, Contents& bottoms) {
  // Without a component to concentrate the two sides stay as an earlier end point left them.
  if (!m_.concentrate_) return;
  const PureComponent component = *m_.concentrate_;
  // Brought to kmol/m3, the unit in which the trial concentrations are computed.
  const double target = convertUserToInternalUnits(m_.concentrationFactorUnit_, m_.concentrationFactor_,
                                                   component.getMolecularWeight(), 0.0);
  // Taken once from the model's pot, since the solids stay in the vessel and add the same volume
  // at every trial.
  const double solidsVolume = m_.pot_.getPhaseVolume(SOLID);
  auto concentration = [&](double bottomsMoles) {
    splitByTotal(bottomsMoles, overhead, bottoms);
    const Contents held = bottomsWithOthers(bottoms);
    const double volume = liquidVolume(held, pb_, bottomsUnit_) + solidsVolume;
    return volume > 0.0 ? held.getComponentMolesInPhase(LIQUID1, component) / volume : 0.0;
  };

  const double low = allDistilBottoms(), high = noneDistilBottoms();
  std::vector<double> points, values;
  // The profiles are filled point by point with the scan, replacing those of an earlier run.
  m_.distilledPercentProfile_.removeAll();
  m_.concentrationProfile_.removeAll();
  // Index 0 is the nearly boiled-down pot and the last index the pot at the start, so distilling
  // means going from high k to low k.
  for (int k = 0; k <= kConcentrationIntervals; ++k) {
    const double nb = scanPoint(k, kConcentrationIntervals, low, high);
    points.push_back(nb);
    values.push_back(concentration(nb));
    m_.distilledPercentProfile_.add(distilledPercent(nb));
    m_.concentrationProfile_.add(values.back());
  }

  const bool listed =
      std::any_of(listed_.begin(), listed_.end(), [&](const Listed& l) { return l.component == component; });
  int chosen = -1;
  if (listed) {
    int lastUp = -1, lastDown = -1, last = -1;
    for (int k = 0; k < kConcentrationIntervals; ++k) {
      // Strict on the left and not on the right, so a point lying exactly on the target counts
      // once: for values 1, 2, 3 and target 2 only the first interval is a crossing.
      const bool up = values[k] < target && values[k + 1] >= target;
      const bool down = values[k] > target && values[k + 1] <= target;
      if (!up && !down) continue;
      // Only the first crossing from the boiled-down end is compared with the chosen basis.
      if (last == -1) {
        if (up && textoptions::concentrateBases().is(m_.concentrateBasis_, "Below")) addMessage(10000041);
        if (down && textoptions::concentrateBases().is(m_.concentrateBasis_, "Above")) addMessage(10000042);
      }
      addMessage(up ? 10000202 : 10000203);
      (up ? lastUp : lastDown) = k;
      last = k;
    }
    // The crossing with the highest index is the first one met while distilling. "Below" and
    // "Above" replace it by the last crossing of their own direction, if there is one.
    chosen = last;
    if (textoptions::concentrateBases().is(m_.concentrateBasis_, "Below") && lastUp != -1) chosen = lastUp;
    if (textoptions::concentrateBases().is(m_.concentrateBasis_, "Above") && lastDown != -1) chosen = lastDown;
    if (chosen == -1) {
      addMessage(othersOverhead_ ? 10000048 : 10000049);
      return fixOutcome(Outcome::NothingDistils, overhead, bottoms);
    }
  } else {
    if (!(componentLiquid(m_.pot_, component) > 0.0) && othersOverhead_) addMessage(10000204);
    const double start = values.back();
    const double largest = *std::max_element(values.begin(), values.end());
    // Being strictly between the start value and the largest value guarantees that the loop below
    // finds an interval, so chosen is not left at -1.
    if (target <= start || target >= largest) {
      addMessage(target <= start ? 10000050 : 10000051);
      return fixOutcome(Outcome::NothingDistils, overhead, bottoms);
    }
    // The first interval, going back from the pot's own concentration, that reaches the target.
    for (int k = kConcentrationIntervals - 1; k >= 0 && chosen == -1; --k)
      if (values[k] >= target) chosen = k;
  }
  // The lower end of the interval is the fallback value, and the two neighbouring points enclose
  // the target.
  double nb = points[chosen];
  search(points[chosen], points[chosen + 1], target, kConcentrationTolerance, concentration, nb);
  // Repeats the split at the result, as the scan and the search have overwritten both sides.
  splitByTotal(nb, overhead, bottoms);
}

// Finds the bottoms amount whose bubble point at the bottoms pressure equals the final
// temperature. It relies on the pot getting hotter as the volatile components leave.
void BatchDistillationModel::EndPointSplit::finalTemperature(Contents& overhead, Contents& bottoms) {
  const double target = m_.finalTemperature_;
  auto bubblePoint = [&](double bottomsMoles) {
    splitByTotal(bottomsMoles, overhead, bottoms);
    return bottomsWithOthers(bottoms).getBubblePointTemperature(pb_);
  };
  const double low = allDistilBottoms(), high = noneDistilBottoms();
  std::vector<double> points, temperatures;
  m_.distilledPercentProfile_.removeAll();
  // As in the concentration scan, the first point is nearly boiled down and the last is the start,
  // so the temperatures should fall with k.
  for (int k = 0; k <= kTemperatureIntervals; ++k) {
    const double nb = scanPoint(k, kTemperatureIntervals, low, high);
    points.push_back(nb);
    temperatures.push_back(bubblePoint(nb));
    m_.distilledPercentProfile_.add(distilledPercent(nb));
  }
  // A point without a bubble point leaves nothing to compare the final temperature with.
  const bool everyPointFound = std::all_of(temperatures.begin(), temperatures.end(), isBubblePointFound);
  if (!everyPointFound || !(temperatures.front() > temperatures.back())) {
    addMessage(10000056);
    return fixOutcome(Outcome::NothingDistils, overhead, bottoms);
  }
  // For a scan from 380 K down to 350 K, a target of 390 K is never reached and all distils, while
  // 340 K is already passed at the start and nothing distils.
  if (target > temperatures.front()) {
    addMessage(othersOverhead_ ? 10000053 : 10000055);
    return fixOutcome(Outcome::AllDistils, overhead, bottoms);
  }
  if (target < temperatures.back()) {
    addMessage(othersOverhead_ ? 10000052 : 10000054);
    return fixOutcome(Outcome::NothingDistils, overhead, bottoms);
  }
  int chosen = 0;
  // With the target between the end temperatures some neighbouring pair must enclose it, so the 0
  // above is not used as a guess. The first pair from the boiled-down end is taken.
  for (int k = 0; k < kTemperatureIntervals; ++k)
    if (temperatures[k] >= target && temperatures[k + 1] <= target) {
      chosen = k;
      break;
    }
  double nb = points[chosen];
  search(points[chosen], points[chosen + 1], target, kTemperatureTolerance, bubblePoint, nb);
  splitByTotal(nb, overhead, bottoms);
}

Contents BatchDistillationModel::EndPointSplit::overheadWithOthers(const Contents& overhead) const {
  // The others are added to a copy, so the split itself keeps them out and run can add them once.
  if (!othersOverhead_ || !(others_ > 0.0)) return overhead;
  Contents held = overhead;
  held += othersLiquid_;
  return held;
}

Contents BatchDistillationModel::EndPointSplit::bottomsWithOthers(const Contents& bottoms) const {
  if (othersOverhead_ || !(others_ > 0.0)) return bottoms;
  Contents held = bottoms;
  held += othersLiquid_;
  return held;
}

double BatchDistillationModel::EndPointSplit::liquidVolume(const Contents& liquid, double pressure,
                                                           const IEquipmentUnit* unit) const {
  // Must stand before the mixture is fetched, since the phase pointer is used without a test.
  const double moles = liquid.getPhaseMoles(LIQUID1);
  if (!(moles > 0.0)) return 0.0;
  const Mixture& mixture = *liquid.getPhase(LIQUID1)->getMixture();
  double density = 0.0;
  // A measured density needs both an operation and a unit. Any result that is not above 0 leads to
  // the calculated density.
  if (m_.operation_ && unit)
    density = m_.operation_->getMeasuredDensity(dynamic_cast<const EquipmentUnit*>(unit), mixture.getMolecularWeight());
  if (!(density > 0.0)) {
    double t = liquid.getBubblePointTemperature(pressure);
    // If no bubble point is found, the bottoms temperature is used so that a density can still be
    // calculated.
    if (!isBubblePointFound(t)) t = tb_;
    density = mixture.getDensity(t, pressure);
  }
  // A density of 0 gives a volume of 0 instead of a division by zero.
  return density > 0.0 ? moles / density : 0.0;
}

double BatchDistillationModel::EndPointSplit::scanPoint(int k, int n, double low, double high) {
  // For low 0, high 10 and 20 intervals the step is 0.5, so point 0 lies at 0.000005 and point 1
  // at 0.5. The last point is the high end.
  const double step = (high - low) / n;
  return k == 0 ? low + kLowEndShift * step : low + k * step;
}

// --- The model's side ---

void BatchDistillationModel::splitToEndPoint(Contents& overhead, Contents& bottoms) {
  // A new object for each call, as the split uses up its copy of the pot.
  EndPointSplit(*this).run(overhead, bottoms);
}

// Completes the given volatilities, or picks a key and builds the whole list when there are none.
// It returns false with endPointUnreachable_ set when no usable key is found, and it changes the
// members that the split later copies.
bool BatchDistillationModel::deriveRelativeVolatilities(double tb, double pb) {
  endPointUnreachable_ = 0;
  if (!relativeVolatilities_.isEmpty()) {
    // Only the volatilities marked 1e35 are estimated.
    const int count = std::min(components_.getCount(), relativeVolatilities_.getCount());
    std::vector<double> k(static_cast<std::size_t>(count), 0.0);
    for (int i = 0; i < count; ++i) {
      if (relativeVolatilities_[i] != kNotGiven) continue;
      // K is the vapour pressure over the bottoms pressure. A K of 0 is reported but kept, and
      // gives a volatility of 0.
      k[i] = pb == 0.0 ? 0.0 : components_[i].getVaporPressure(tb) / pb;
      if (k[i] == 0.0) addMessage(10000199, components_[i].getCommonName());
    }
    const double keyK = key_ && pb != 0.0 ? key_->getVaporPressure(tb) / pb : 0.0;
    // The key's K is the divisor below, so 0 ends the derivation before any row is changed.
    if (keyK == 0.0) {
      endPointUnreachable_ = 1;
      return false;
    }
    // For example, a K of 1.2 against 0.8 for the key gives 1.5. Rows with a given volatility keep
    // it.
    for (int i = 0; i < count; ++i)
      if (relativeVolatilities_[i] == kNotGiven) relativeVolatilities_[i] = k[i] / keyK;
    defaultDestination_ = "Bottoms";
    return true;
  }

  const Array<PureComponent> components = liquidComponents(pot_);
  Array<double> k;
  for (const PureComponent& c : components) {
    // At zero pressure all components get the same large K, so the first one becomes the key and
    // every volatility is 1.
    k.add(pb == 0.0 ? kUnboundedK : c.getVaporPressure(tb) / pb);
    if (k[k.getCount() - 1] == 0.0) addMessage(10000199, c.getCommonName());
  }
  // The first component that boils becomes the key, whether or not it is the most volatile.
  int keyIndex = -1;
  for (int i = 0; i < k.getCount() && keyIndex == -1; ++i)
    if (k[i] != 0.0) keyIndex = i;
  if (keyIndex == -1) {
    endPointUnreachable_ = 1;
    return false;
  }
  key_ = std::make_unique<PureComponent>(components[keyIndex]);
  addMessage(10000200, key_->getCommonName());
  // Safe to empty because the new rows come from the local list; the key is left out, as
  // volatilities are relative to it.
  components_.removeAll();
  relativeVolatilities_.removeAll();
  for (int i = 0; i < components.getCount(); ++i) {
    if (i == keyIndex) continue;
    components_.add(components[i]);
    relativeVolatilities_.add(k[i] / k[keyIndex]);
  }
  // Every liquid component is now the key or listed, so there are no others left to go by this
  // destination.
  defaultDestination_ = "Bottoms";
  return true;
}

}  // namespace bw
