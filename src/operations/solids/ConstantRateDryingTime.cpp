/*
 * Works out how long a wet cake takes to dry to its target moisture and writes the time, with each
 * default it had to use, back into the caller's variables. The calculation drops the vapour, fixes
 * the target, and forms the ratio of liquid to dry matter. Only when both are present does it go
 * on to the two-period formulas; otherwise it takes a default time. The row passed in supplies the
 * default numbers and the few details in which the two drying models differ.
 */
#include "operations/solids/ConstantRateDryingTime.h"

#include <cmath>

#include "database/OperationDefaultsSet.h"
#include "database/TextOptions.h"
#include "foundation/Contents.h"
#include "foundation/MaterialHelpers.h"
#include "foundation/NumericHelpers.h"
#include "foundation/TextHelpers.h"
#include "foundation/neighbours.h"
#include "operations/framework/Model.h"
#include "submodels/heat/HeatSubModelHelpers.h"

namespace bw {

namespace {

constexpr long kMessageDefaultMoisture = 10000075;
constexpr long kMessageDefaultArea = 10000058;
constexpr long kMessageDefaultMassFlux = 10000059;
constexpr long kMessageDefaultCritical = 10000060;
constexpr long kMessageDefaultEquilibrium = 10000061;
constexpr long kMessageSolidsWithoutLiquid = 10000268;
constexpr long kMessageDefaultTime = 10000269;
constexpr long kMessageNothingToDry = 10000270;
constexpr long kMessageLiquidWithoutSolids = 10000271;
constexpr long kMessageDefaultBasis = 10000272;
constexpr long kMessageWetBasisOfOne = 10000273;
constexpr long kMessageNoFallingRange = 10000274;
constexpr long kMessageTimeReplaced = 10000275;
constexpr long kMessageRateCannotReach = 10000276;
constexpr long kMessageTimeCannotReach = 10000277;
constexpr long kMessageTargetBelowReach = 10000278;
// The cake's group: its moisture, critical and equilibrium moisture and their basis.
constexpr long kCakeGroup = 200158;

// Zero, negative and NaN moistures count as not given, as does a positive one too small for its
// basis: 1e-25 is accepted on the wet basis but not on the dry.
bool dryModelCriticalNotGiven(double critical, bool wetBasis) {
  return critical == kNotGiven || !(critical > (wetBasis ? 1e-300 : 1e-20));
}

// Only an exact 0 or 1e35 counts as missing here. The unnamed basis parameter is there to match
// the function pointer in ConstantRateModelRow.
bool airDryModelCriticalNotGiven(double critical, bool) { return critical == kNotGiven || critical == 0.0; }

// Zero counts as missing, so an equilibrium moisture of 0 is replaced by its default as well.
bool notGiven(double value) { return value == 0.0 || value == kNotGiven; }

// Answers 0 when there is no defaults set, which is one way the area or flux can still be 0 when
// dryingTime tests them.
double defaultOf(long id) {
  const ICOperationDefaultsSet* defaults = getOperationDefaultsSet();
  return defaults ? defaults->getDefault(id) : 0.0;
}

class ConstantRateCalculation {
 public:
  // A rate of 0 or below sets neither flag, which silences the messages about a replaced time and
  // about a target that cannot be reached.
  ConstantRateCalculation(Model& owner, const ConstantRateModelRow& row, double dryingRate, ConstantRateDrying& values,
                          double& duration)
      : owner_(owner), row_(row), rateGiven_(dryingRate > 0.0 && dryingRate != kNotGiven),
        rateNotGiven_(dryingRate == kNotGiven), values_(values), duration_(duration) {}

  void run(const Contents& source) {
    Contents wet = removeVaporPhase(source);
    if (values_.finalMoisturePercent == kNotGiven) {
      values_.finalMoisturePercent = defaultOf(row_.finalMoistureDefault);
      owner_.addDefaultMessage({kCakeGroup, {100048}}, kMessageDefaultMoisture);
      owner_.addResultRow("Moisture Content in Cake (for Constant Rate Model)", "Default",
                          values_.finalMoisturePercent, "Percent");
    }
    // Must come before the masses are read, because dry matter and liquid are told apart by phase.
    wet = moveSolidsToSolidPhase(wet);
    const double solids = wet.getPhaseMass(SOLID);
    const double liquid = wet.getPhaseMass(LIQUID1) + wet.getPhaseMass(LIQUID2);
    const double cells = wet.getPhaseMass(CELL1) + wet.getPhaseMass(CELL2);
    const double p = values_.finalMoisturePercent;
    // Set before the cases part, so the caller gets it even when the time falls back to a default.
    // A final moisture of 20 percent gives 20 / 80 = 0.25 kg/kg.
    values_.finalDryBasisMoisture = p / (100.0 - p);

    if (liquid > 0.0 && solids + cells > 0.0) {
      dryingTime(liquid / (solids + cells), solids + cells);
    } else if (!(liquid > 0.0) && solids + cells > 0.0) {
      owner_.addMessage(kMessageSolidsWithoutLiquid);
      fallback(row_.fallbackTimeDefault);
      defaultTime(kMessageDefaultTime);
    } else if (!(liquid > 0.0)) {
      fallback(row_.fallbackTimeDefault);
      owner_.addMessage(kMessageNothingToDry);
    } else {
      fallback(row_.fallbackTimeDefault);
      // The air dry row passes the default-time message here, so defaultTime attaches it to the
      // time field; the dry row's own message goes out plain.
      defaultTime(row_.liquidWithoutSolidsMessage);
    }
  }

 private:
  // x0 and the times on one basis: kg of liquid per kg of dry matter (solids and cells).
  void dryingTime(double x0, double dryMatter) {
    // A basis that is neither Wet nor Dry is replaced in the caller's values, and the tests below
    // read the replacement.
    if (!textoptions::moistureBases().is(values_.moistureBasis, "Wet") && !textoptions::moistureBases().is(values_.moistureBasis, "Dry")) {
      values_.moistureBasis = COperationDefaultsSet::Instance()->getDefaultUOM(row_.basisTextDefault);
      owner_.addResultRow("Drying Moisture Content Basis: Wet", "Default", kNotGiven, "");
      padResultRemarks(owner_);
      owner_.addDefaultMessage({kCakeGroup, {100231}}, kMessageDefaultBasis);
    }
    double xc = 0.0;
    double xe = 0.0;
    if (textoptions::moistureBases().is(values_.moistureBasis, "Wet")) {
      defaultMoistures(true, row_.criticalWetDefault, row_.equilibriumWetDefault, "(Wet Basis)");
      // A wet-basis moisture of 1 would divide by zero in the conversion. Making xc and xe equal
      // instead sends the calculation into the no-falling-range exit below, so both messages
      // appear.
      if (values_.criticalMoisture >= 1.0 || values_.equilibriumMoisture >= 1.0) {
        owner_.addMessage(kMessageWetBasisOfOne);
        xc = xe = x0;
      } else {
        // A wet-basis 0.2 becomes 0.2 / 0.8 = 0.25 kg of liquid per kg of dry matter.
        xc = values_.criticalMoisture / (1.0 - values_.criticalMoisture);
        xe = values_.equilibriumMoisture / (1.0 - values_.equilibriumMoisture);
      }
    } else {
      defaultMoistures(false, row_.criticalDryDefault, row_.equilibriumDryDefault, "(Dry Basis)");
      xc = values_.criticalMoisture;
      xe = values_.equilibriumMoisture;
    }
    // Leaves before the area and flux get their defaults, so those keep whatever the caller gave.
    // This exit has its own default time in the row.
    if (xe >= xc) {
      owner_.addMessage(kMessageNoFallingRange);
      fallback(row_.noFallingRangeTimeDefault);
      defaultTime(kMessageDefaultTime);
      return;
    }
    if (notGiven(values_.area)) {
      values_.area = defaultOf(row_.areaDefault);
      owner_.addDefaultMessage({row_.dryerGroupType, {100232}}, kMessageDefaultArea);
      owner_.addResult("Area for Drying", "Default", "Area", values_.area, 0.0, 0.0);
    }
    if (notGiven(values_.massFlux)) {
      values_.massFlux = defaultOf(row_.massFluxDefault);
      owner_.addDefaultMessage({row_.dryerGroupType, {100233}}, kMessageDefaultMassFlux);
      owner_.addResult("Constant Mass Flux Rate", "Default", "MassFluxRate", values_.massFlux, 0.0, 0.0);
    }
    const double xf = values_.finalDryBasisMoisture;
    const double rate = values_.area * values_.massFlux;  // kg/s
    // A defaults table without an area or a flux would give no rate to divide by.
    if (!(values_.area > 0.0) || !(values_.massFlux > 0.0)) {
      fallback(row_.fallbackTimeDefault);
      defaultTime(kMessageDefaultTime);
      return;
    }
    // The falling rate reaches zero at xe, so a target at or below xe would take endless time.
    // Passing this test also keeps xf - xe, the divisor inside the logarithms, above 0.
    if (xf > xe) {
      // For x0 = 1, xc = 0.5, xe = 0.1 and xf = 0.2, both periods apply: 0.5 + 0.4 ln(0.4 / 0.1)
      // is about 1.0545. With 100 kg of dry matter and a rate of 0.01 kg/s that makes about 10545
      // s.
      double t = 0.0;
      // Already at or below the target: nothing to evaporate (the formulas would give a
      // negative time, or the logarithm of a number not above 0 when X0 <= Xe).
      if (x0 <= xf)
        t = 0.0;
      else if (x0 >= xc && xf >= xc)
        t = (x0 - xf) * dryMatter / rate;
      else if (xc > x0 && xc > xf)
        t = (xc - xe) * std::log((x0 - xe) / (xf - xe)) * dryMatter / rate;
      else if (x0 >= xc && xc > xf)
        t = ((x0 - xc) + (xc - xe) * std::log((xc - xe) / (xf - xe))) * dryMatter / rate;
      // Both tests need the time as the caller gave it, so they must stay ahead of the assignment
      // to duration_.
      if (rateGiven_ && duration_ == 0.0) owner_.addMessage(kMessageTimeReplaced);
      if (rateNotGiven_ && duration_ > 0.0) owner_.addMessage(kMessageTimeReplaced);
      duration_ = t;
      return;
    }
    // Also reads the caller's time, so it has to precede fallback, which overwrites it.
    if (rateGiven_ && duration_ == 0.0) owner_.addMessage(kMessageRateCannotReach);
    if (rateNotGiven_ && duration_ > 0.0) owner_.addMessage(kMessageTimeCannotReach);
    owner_.addMessage(kMessageTargetBelowReach);
    fallback(row_.fallbackTimeDefault);
    defaultTime(kMessageDefaultTime);
  }

  void defaultMoistures(bool wetBasis, long criticalDefault, long equilibriumDefault, const std::string& basisText) {
    // The row's own test decides for the critical moisture, while the equilibrium moisture uses
    // notGiven for both models. Defaults are written into the caller's values on the basis in
    // force, before any conversion.
    if (row_.criticalNotGiven(values_.criticalMoisture, wetBasis)) {
      values_.criticalMoisture = defaultOf(criticalDefault);
      owner_.addDefaultMessage({kCakeGroup, {100228}}, kMessageDefaultCritical);
      owner_.addResultRow("Critical Moisture Content in Cake" + basisText, "Default", values_.criticalMoisture, "");
    }
    if (notGiven(values_.equilibriumMoisture)) {
      values_.equilibriumMoisture = defaultOf(equilibriumDefault);
      owner_.addDefaultMessage({kCakeGroup, {100229}}, kMessageDefaultEquilibrium);
      owner_.addResultRow("Equilibrium Moisture Content in Cake" + basisText, "Default", values_.equilibriumMoisture,
                          "");
    }
  }

  // The drying time the default stands in for names its field; any other message as it is.
  void defaultTime(long message) {
    if (message == kMessageDefaultTime)
      owner_.addDefaultMessage({row_.dryerGroupType, {100068}}, message);
    else
      owner_.addMessage(message);
  }
  // The default drying time with its row.
  void fallback(long timeDefault) {
    duration_ = defaultOf(timeDefault);
    owner_.addResult("Drying Time", "Default", "Time", duration_, 0.0, 0.0);
  }

  // The model, values and duration are references to the caller's objects, so each default and
  // result lands there directly; the calculation object itself lasts for a single run.
  Model& owner_;
  const ConstantRateModelRow& row_;
  const bool rateGiven_;
  const bool rateNotGiven_;
  ConstantRateDrying& values_;
  double& duration_;
};

}  // namespace

// Values are matched to ConstantRateModelRow by position, and nearly all are plain numbers, so two
// swapped entries would still compile. A field added to the struct needs its place in both rows.
const ConstantRateModelRow kDryModelConstantRate{201, 162, 156, 157, 158, 159, 160, 161, 177, 7,
                                                 &dryModelCriticalNotGiven, kMessageLiquidWithoutSolids, 200041};
const ConstantRateModelRow kAirDryModelConstantRate{211, 210, 204, 205, 206, 207, 208, 209, 177, 177,
                                                    &airDryModelCriticalNotGiven, kMessageDefaultTime, 200106};

void calculateConstantRateDryingTime(Model& owner, const ConstantRateModelRow& row, const Contents& source,
                                     double dryingRate, ConstantRateDrying& values, double& duration) {
  ConstantRateCalculation(owner, row, dryingRate, values, duration).run(source);
}

}  // namespace bw
