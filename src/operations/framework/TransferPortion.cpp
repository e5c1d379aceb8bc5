/*
 * Cuts the condensed part of a source down to the share a transfer asks for. Whatever form the
 * amount has, it is first turned into a percentage of the moles present, so one limit and one cut
 * serve all cases. Messages about an empty source, a complete take or an excessive amount go to
 * the model, with numbers and wording chosen by the caller's PortionMessages value.
 */
#include "operations/framework/TransferPortion.h"

#include "foundation/MaterialHelpers.h"
#include "foundation/NumericHelpers.h"
#include "foundation/TextHelpers.h"
#include "foundation/UnitsOfMeasure.h"
#include "operations/framework/Model.h"
#include "operations/framework/TransferSpec.h"

namespace bw {

namespace {

constexpr long kMessageEmptySource = 10000316;

struct PortionMessagePair {
  long allTaken;
  long aboveHundred;
  const char* allTakenWord;     // nullptr: the tag alone
  const char* aboveHundredWord;
};

PortionMessagePair messagePair(PortionMessages messages) {
  if (messages == PortionMessages::FromIn) return {10000396, 10000397, " from ", " in "};
  return {10000368, 10000210, nullptr, nullptr};
}

void addPortionMessage(Model& model, long number, const char* word, const IEquipmentUnit* unit) {
  const std::string tag = unit ? unit->getTag() : std::string();
  if (!word) {
    model.addMessage(number, tag);
  } else if (unit) {
    model.addMessage(number, word, tag);
  } else {
    model.addMessage(number);
  }
}

}  // namespace

Contents takeTransferPortion(Model& model, const Contents& source, const TransferSpec& transfer,
                             PortionMessages messages) {
  Contents portion = removeVaporPhase(source);
  const IEquipmentUnit* unit = source.getEquipmentUnit();
  const double moles = portion.getMoles();
  // This leaves before the amount is looked at, so the division by `moles` further down has a
  // positive divisor.
  if (!(moles > 0.0)) {
    if (unit) model.addMessage(kMessageEmptySource, unit->getTag());
    return portion;
  }
  const PortionMessagePair pair = messagePair(messages);
  // 1e35 without a unit is an amount not given; with one it is an amount, above any source.
  const double given =
      transfer.getAmount() == kNotGiven && transfer.getAmountUnit().empty() ? 0.0 : transfer.getAmount();
  // One of these two is filled and the other stays 0; the chain below relies on that to tell a
  // percentage from an amount.
  double percent = 0.0;
  double amount = 0.0;
  if (equalsIgnoreCase(transfer.getAmountUnit(), "percent")) {
    percent = given;
  } else {
    amount = convertUserToInternalUnits(transfer.getAmountUnit(), given, portion.getMolecularWeight(),
                                        portion.getDensity());
  }
  bool checkAbove = true;
  // 20 kmol out of 80 gives 25 percent. When both values are 0 nothing was asked for, which means
  // everything. An amount below 0 matches neither branch, so percent stays 0 and the portion ends
  // with no moles.
  if (percent == 0.0) {
    if (amount > 0.0) {
      percent = 100.0 * amount / moles;
    } else if (amount == 0.0) {
      percent = 100.0;
      addPortionMessage(model, pair.allTaken, pair.allTakenWord, unit);
      checkAbove = false;
    }
  }
  if (checkAbove && percent > 100.0) {
    addPortionMessage(model, pair.aboveHundred, pair.aboveHundredWord, unit);
    percent = 100.0;
  }
  // At 100 percent the portion is left as it is; at 25 percent, 80 kmol is set to 20.
  if (percent < 100.0) portion.setMoles(moles * percent / 100.0);
  return portion;
}

}  // namespace bw
