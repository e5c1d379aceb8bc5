/*
 * Builds the liquids that distillation tests start from and reads back what a calculated model
 * left: its messages, its result rows and its material balance. The units are added once in the
 * constructor, and the pot is the unit that the two-layer liquid is placed in. The readers only
 * look at the model, so it must have been calculated before they are called.
 */
#include "support/DistillationFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "support/ContentsTestSupport.h"

namespace bw::test {

DistillationFixture::DistillationFixture() {
  pot = addFacilityUnit(101);
  receiver = addFacilityUnit(901);
  condenser = addFacilityUnit(701);
}

Contents DistillationFixture::liquid(const std::vector<std::pair<long, double>>& kmol, double t,
                                     IEquipmentUnit* unit) {
  Contents c;
  c.setTemperature(t);
  for (const auto& [id, amount] : kmol) c.addComponentToPhase(LIQUID1, PureComponent(id), amount);
  // Contents without a unit stand outside the plant, as a feed or an expected value may need.
  if (unit) c.setEquipmentUnit(unit);
  return c;
}

Contents DistillationFixture::twoLiquidPot() const {
  Contents c;
  c.setTemperature(298.15);
  c.addComponentToPhase(LIQUID1, PureComponent(kWaterID), 6.0);
  c.addComponentToPhase(LIQUID2, PureComponent(kTolueneID), 4.0);
  c.addComponentToPhase(LIQUID2, PureComponent(kBenzeneID), 1.0);
  c.setEquipmentUnit(pot);
  return c;
}

Array<PureComponent> componentsOf(std::initializer_list<long> ids) {
  Array<PureComponent> a;
  for (long id : ids) a.add(PureComponent(id));
  return a;
}

std::vector<long> codesOf(const Model& model) {
  return std::vector<long>(model.getMessageCodes()->begin(), model.getMessageCodes()->end());
}

std::string messageText(const Model& model, long code) {
  const Array<long>& codes = *model.getMessageCodes();
  // Codes and messages are parallel arrays, so the index of the first matching code picks the
  // text; a later message with the same code is not reached.
  for (int i = 0; i < codes.getCount(); ++i)
    if (codes[i] == code) return (*model.getMessages())[i];
  return "";
}

double resultOf(const Model& model, const std::string& description) {
  const Array<std::string>& descriptions = *model.getResultDescriptions();
  for (int i = 0; i < descriptions.getCount(); ++i)
    if (descriptions[i] == description) return (*model.getResultValues())[i];
  // The failure does not end the test, so a value must still be returned; one this large is
  // unlikely to pass a later comparison.
  ADD_FAILURE() << "no row \"" << description << "\"";
  return 1e35;
}

void expectModelBalance(const Model& model) {
  std::vector<std::pair<int, std::map<long, double>>> parts;
  const Array<Contents>& states = *model.getContentsStates();
  // States come in pairs, before at an even index and after at the odd one that follows. With four
  // states the loop takes 1 minus 0 and 3 minus 2; a last state without a partner is left out.
  for (int i = 1; i < states.getCount(); i += 2) {
    parts.push_back({1, componentTotals(states[i])});
    parts.push_back({-1, componentTotals(states[i - 1])});
  }
  // What left counts as plus and what came in as minus, so gain + out - in must be zero for each
  // component. A pot that loses 2 kmol to an outgoing stream gives -2 + 2 = 0. Streams between two
  // units are skipped, because the states on both sides already hold that transfer.
  for (const Stream& s : *model.getStreams()) {
    if (!s.getToUnit())
      parts.push_back({1, componentTotals(s)});
    else if (!s.getFromUnit())
      parts.push_back({-1, componentTotals(s)});
  }
  // Starting at 1 keeps the tolerance from falling below 1e-9 kmol when the amounts are tiny; a
  // largest amount of 250 kmol widens it to 2.5e-7.
  double scale = 1.0;
  for (const auto& [sign, totals] : parts)
    for (const auto& [id, kmol] : totals) scale = std::max(scale, std::fabs(kmol));
  expectBalance(combineTotals(parts), {}, 1e-9 * scale);
}

}  // namespace bw::test
