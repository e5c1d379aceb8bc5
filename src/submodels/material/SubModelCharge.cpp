/*
 * Sizes draws, inventory make-up and vessel transfers so that what an in-line filter holds back is
 * counted. resolveDrawAmount decides what one charge takes from its source and stores it as the
 * target amount; computeInventoryMakeUp compares what was drawn with what was asked and stores the
 * shortfall as resolved moles. The two share makeUpAllowed_, which a draw clears and the make-up
 * reads, so draws must be resolved first. Both estimate losses with trial cakes from cakeOf.
 */
#include "submodels/material/SubModelCharge.h"

#include "equipment/EquipmentUnit.h"
#include "foundation/MaterialHelpers.h"
#include "foundation/TextHelpers.h"
#include "foundation/UnitsOfMeasure.h"
#include "submodels/material/InlineUnits.h"

namespace bw {

namespace {

// Smaller amounts count as nothing, which keeps rounding residue from causing a make-up and guards
// the divisions below.
constexpr double kNone = 1e-9;  // kmol
constexpr long kEmptyChargeSource = 10001291;

// kmol of `material` as a quantity in the user unit, and back.
double inUserUnit(const std::string& unit, double kmol, const Material& material) {
  return convertInternalToUserUnits(unit, kmol, material.getMolecularWeight(), material.getDensity());
}
double fromUserUnit(const std::string& unit, double value, const Material& material) {
  return convertUserToInternalUnits(unit, value, material.getMolecularWeight(), material.getDensity());
}

// Both rules lead to the same make-up here; any other rule leaves the shortfall open.
bool isInventoryShortfall(const ChargeSpec& charge) {
  const std::string rule = charge.getShortfallRule();
  return equalsIgnoreCase(rule, "Inventory") || equalsIgnoreCase(rule, "All or Nothing");
}

bool byKeyComponent(const ChargeSpec& charge) { return equalsIgnoreCase(charge.getTargetBasis(), "Key Component"); }

// The filter keeps a cake only of material that holds solids.
bool filtersSolids(const ChargeSpec& charge, const Material& material) {
  return charge.getFilterUnit() && material.getPhaseFraction(SOLID) != 0.0;
}

}  // namespace

// Passes no report, because these are trial cakes for sizing and their rows and messages would
// otherwise appear among the results.
Contents SubModelCharge::cakeOf(const ChargeSpec& charge, const Contents& material) const {
  if (!filtersSolids(charge, material)) return Contents();
  const auto [solids, moisture] = cakePercents(charge);
  return takeFilterCake(material, solids, moisture, nullptr);
}

// Text and code are added together so that both arrays keep matching positions.
void SubModelCharge::addWarningText(const std::string& text) {
  messages_.add(text);
  messageCodes_.add(0);
}

// Works on the source without its vapour. The result is in kmol of source material, while the
// comparisons with the filter's cake are made in the charge's user unit.
void SubModelCharge::resolveDrawAmount(ChargeSpec& charge) {
  const Material& material = *charge.getMaterial();
  const Contents source = removeVaporPhase(charge.getSourceContents());
  const double amount = charge.getAmount();
  const std::string unit = charge.getAmountUnit();
  const std::string mode = charge.getAmountOption();
  const bool byKey = byKeyComponent(charge);

  // What the source must give so that the amount passes the filter.
  const bool filtered = filtersSolids(charge, source);
  const Contents cake = cakeOf(charge, source);
  const double asked = inUserUnit(unit, amount, material);
  const double sourceQuantity = inUserUnit(unit, source.getMoles(), source);
  const double cakeQuantity = cake.getMoles() > 0.0 ? inUserUnit(unit, cake.getMoles(), cake) : 0.0;
  // A filter that would keep everything cannot be compensated by drawing more.
  double passing = 1.0;
  // With 100 in the source and 20 kept as cake, 0.8 passes, so an amount of 40 needs a draw of 50.
  // Without a filter the fraction stays 1 and need equals the amount.
  if (filtered && sourceQuantity > cakeQuantity) passing = (sourceQuantity - cakeQuantity) / sourceQuantity;
  const double need = asked / passing;
  const double needed = fromUserUnit(unit, need, source);

  // Cutting a draw back means the source had more than enough, so make-up is switched off too;
  // nothing in this class switches it on again.
  auto limitToNeed = [&](double& draw) {
    draw = needed;
    makeUpAllowed_ = false;
    addMessage(10000543);
  };

  double draw = 0.0;
  if (equalsIgnoreCase(mode, "As Much As Needed")) {
    if (byKey) {
      const auto [key, phase] = findKeyComponent(material);
      // The amount is kmol of the key component here. If 50 kmol of source hold 10 of it and the
      // cake keeps 2, an amount of 2 takes 2 x 50 / 8 = 12.5 kmol.
      double k = source.getComponentMolesInPhase(phase, key);
      const double kept = cake.getComponentMolesInPhase(phase, key);
      if (kept != 0.0) k -= kept;
      // A source without the key component gives nothing.
      draw = k > kNone ? amount * source.getMoles() / k : 0.0;
    } else {
      draw = needed;
      if (filtered && sourceQuantity - cakeQuantity > need) makeUpAllowed_ = false;
    }
  } else if (equalsIgnoreCase(mode, "Vessel Amount")) {
    draw = drawByVesselAmount(charge, source);
  } else if (equalsIgnoreCase(mode, "Component")) {
    draw = drawByComponent(charge, source);
    const double delivered = inUserUnit(unit, draw, source) * (filtered ? passing : 1.0);
    if (delivered > need) limitToNeed(draw);
  }
  // A key-component amount counts only that component, so the whole draw may rightly exceed it and
  // is not cut. A draw set to exactly what is needed gives no message.
  if (!byKey && draw > needed) limitToNeed(draw);
  // The source's limit comes last, after the cut to the need, so the stored target respects both.
  charge.setTargetAmount(limitDrawToSource(charge, draw));
}

// Leaves the charge's resolved moles untouched when it returns early; otherwise it sets them, to 0
// when there is no shortfall.
void SubModelCharge::computeInventoryMakeUp(ChargeSpec& charge, const Contents& drawn) {
  // A draw that covered its charge switched the make-up off for the whole run.
  if (!makeUpAllowed_ || !isInventoryShortfall(charge)) return;
  const Material& material = *charge.getMaterial();
  const std::string unit = charge.getAmountUnit();
  const bool pure = equalsIgnoreCase(charge.getMaterialClass(), "PureComp");
  const bool filtered = filtersSolids(charge, drawn);
  const Contents cake = cakeOf(charge, drawn);

  // A charge on a key-component basis that is no pure component (or whose component is not
  // wholly in one phase) is reckoned in its user unit.
  PHASE phase = LIQUID1;
  PureComponent component;
  // The search fills phase and component, and runs only for a pure component on a key basis; both
  // are read only when it succeeds.
  const bool byComponent = pure && byKeyComponent(charge) && findChargedComponent(charge, phase, component);
  double inKmol = 0.0;
  double inUser = 0.0;
  if (byComponent) {
    double brought = drawn.getComponentMolesInPhase(phase, component);
    if (filtered) brought -= cake.getComponentMolesInPhase(phase, component);
    inKmol = charge.getAmount() - brought;
  } else {
    // Only what gets past the filter counts as delivered, so the cake comes off first.
    const Contents passed = filtered ? drawn - cake : drawn;
    const double brought =
        pure ? inUserUnit(unit, passed.getNonVaporMoles(), passed)
             : convertInternalToUserUnits(unit, passed.getMoles(), passed.getTransferMolecularWeight(),
                                          passed.getTransferDensity());
    inUser = charge.getSpecifiedAmount() - brought;
  }
  // At most one of the two shortfalls is set, since each branch above fills its own. Too much
  // delivered gives a negative value and so no make-up.
  double makeUp = 0.0;
  if (inKmol > kNone)
    makeUp = inKmol;
  else if (inUser > kNone)
    makeUp = fromUserUnit(unit, inUser, material);

  // Enough more that the make-up itself passes the filter; a filtrate without the measured
  // quantity cannot be compensated.
  if (filtersSolids(charge, material) && makeUp > kNone) {
    // A trial batch of the make-up shows how much of it the filter lets through.
    Contents made = createContentsFromCharge(charge);
    made.setMoles(makeUp);
    const Contents filtrate = made - cakeOf(charge, made);
    if (byComponent) {
      const double k = filtrate.getComponentMolesInPhase(phase, component);
      // If 10 kmol are missing and a trial of 10 lets 8 through, 10 x 10 / 8 = 12.5 kmol are
      // taken, of which 10 pass as long as the cake grows in proportion to the batch.
      if (k > kNone) makeUp = makeUp * makeUp / k;
    } else {
      const double passing = inUserUnit(unit, filtrate.getMoles(), filtrate);
      // The same scaling in the user unit, converted to kmol only at the end.
      if (passing > kNone) makeUp = fromUserUnit(unit, inUser * inUser / passing, material);
    }
  }
  charge.setResolvedMoles(makeUp);
}

// Asking for 12 where 10 are available transfers 10 with a warning; asking for exactly what is
// there passes silently.
double SubModelCharge::limitVesselTransfer(double amount, double available, const IEquipmentUnit* source,
                                           const ChargeSpec& charge) {
  const std::string where = source ? source->getTag() + "." : "the recycle unit.";
  if (amount > available && available > 0.0) {
    addWarningText("Warning: There is insufficient material in " + where +
                   " The maximum amount of material is transferred.");
    return available;
  }
  if (available == 0.0) {
    // When the source can be traced to an input field, the numbered message names that field;
    // otherwise plain text has to do.
    if (const std::string field = chargeSourceField(charge, source); !field.empty())
      addMessage(kEmptyChargeSource, field, source->getTag());
    else
      addWarningText("Warning: There is no material in " + where + " No material is transferred.");
    return 0.0;
  }
  return amount;
}

void SubModelCharge::reportAbsentDeliveredComponent(const std::string& component, PHASE phase,
                                                    const std::string& deliveryName) {
  addMessage(10000423, component, getPhaseName(phase), deliveryName, "");
}

// Either end may be missing and then drops out of the text; with neither, it is just "Stream".
std::string SubModelCharge::describeFiltrate(const IEquipmentUnit* from, const IEquipmentUnit* to) const {
  std::string text = "Stream";
  if (from) text += " From " + from->getTag();
  if (to) text += " To " + to->getTag();
  return text;
}

}  // namespace bw
