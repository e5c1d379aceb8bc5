/*
 * Looks up units, streams and contents in a simulated step, and sums balances from the step or
 * from a results database. demoUse finds its unit through demoUnit, and demoImbalance builds on
 * demoUse for each tag. Lookups that find nothing record a Google Test failure without ending the
 * test, then return null or empty values, so callers must still be ready for those.
 */
#include "support/DemoStepUse.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "equipment/BatchEquipmentUnit.h"
#include "equipment/ContentsHistoryEntry.h"
#include "foundation/Stream.h"
#include "recipe/Step.h"
#include "support/ContentsTestSupport.h"
#include "support/DbFiles.h"

namespace bw::test {

BatchEquipmentUnit* demoUnit(const Step& step, const std::string& tag) {
  for (int i = 0; i < step.getEquipmentUnitCount(); ++i)
    if (step.getEquipmentUnit(i)->getTag() == tag) return dynamic_cast<BatchEquipmentUnit*>(step.getEquipmentUnit(i));
  ADD_FAILURE() << "no " << tag;
  return nullptr;
}

std::pair<Contents, Contents> demoUse(const Step& step, const std::string& tag, long operation) {
  const BatchEquipmentUnit* unit = demoUnit(step, tag);
  const ContentsHistoryEntry* entry = unit ? unit->findUse(step.findOperation(operation), 1) : nullptr;
  // This also catches a unit that has the tag but is not a batch unit, for which demoUnit gives
  // null without a failure of its own.
  if (!entry || !entry->getContentsAtStart() || !entry->getContentsAtEnd()) {
    ADD_FAILURE() << tag << " has no state of operation " << operation;
    return {};
  }
  return {*entry->getContentsAtStart(), *entry->getContentsAtEnd()};
}

const Stream* demoStream(const Step& step, long operation, const std::string& description) {
  for (int i = 0; i < step.getStreamCount(); ++i) {
    const Stream* s = step.getStream(i);
    if (s->getOperation() && s->getOperation()->getId() == operation && s->getDescription() == description) return s;
  }
  ADD_FAILURE() << "no \"" << description << "\" of operation " << operation;
  return nullptr;
}

// A closed balance leaves about zero for each component. With 2 kmol before, 5 after, 4 streamed
// in and 1 out, the sum runs 5 - 2 - 4 + 1 = 0.
std::map<long, double> demoImbalance(const Step& step, long operation, const std::vector<std::string>& tags) {
  std::map<long, double> balance;
  for (const std::string& tag : tags) {
    const auto [before, after] = demoUse(step, tag, operation);
    for (const auto& [id, n] : componentTotals(after)) balance[id] += n;
    for (const auto& [id, n] : componentTotals(before)) balance[id] -= n;
  }
  const auto touches = [&](const IEquipmentUnit* u) {
    return u && std::find(tags.begin(), tags.end(), u->getTag()) != tags.end();
  };
  for (int i = 0; i < step.getStreamCount(); ++i) {
    const Stream* s = step.getStream(i);
    if (!s->getOperation() || s->getOperation()->getId() != operation) continue;
    const bool in = touches(s->getToUnit()), out = touches(s->getFromUnit());
    // Equal flags mean the stream either stays within the group or does not touch it; neither
    // changes what the group holds.
    if (in == out) continue;
    for (const auto& [id, n] : componentTotals(*s)) balance[id] -= in ? n : -n;
  }
  return balance;
}

double demoKg(const Contents& contents, PHASE phase, long component) {
  const PureComponent c(component);
  // Moles are in kmol and the molecular weight in kg/kmol, which gives kg.
  return contents.getComponentMolesInPhase(phase, c) * c.getMolecularWeight();
}

ResultsVesselBalance resultsVesselBalance(const std::string& results, const std::string& vessels) {
  // TOTAL answers 0.0 over no rows, where SUM would give NULL. A failed select comes back as
  // "error: ..." text, on which std::stod throws.
  const auto number = [&](const std::string& sql) { return std::stod(queryText(results, sql)); };
  ResultsVesselBalance b;
  // Only the newest row of each vessel counts: with ContentsID 3 and 8 for one vessel, the mass of
  // 8 is taken.
  b.final = number("SELECT TOTAL(Mass) FROM EquipmentContents AS c WHERE EquipmentID IN " + vessels +
                   " AND ContentsID = (SELECT MAX(ContentsID) FROM EquipmentContents WHERE EquipmentID = c.EquipmentID)");
  b.initial = number("SELECT TOTAL(Mass) FROM EquipmentContents WHERE OperationID IS NULL AND EquipmentID IN " + vessels);
  // The NULL test is needed because NULL NOT IN (...) is not true in SQL, so streams without a
  // source unit would drop out of the sum.
  b.in = number("SELECT TOTAL(Mass) FROM StreamSummary WHERE ToEquipmentID IN " + vessels +
                " AND (FromEquipmentID IS NULL OR FromEquipmentID NOT IN " + vessels + ")");
  b.out = number("SELECT TOTAL(Mass) FROM StreamSummary WHERE FromEquipmentID IN " + vessels +
                 " AND (ToEquipmentID IS NULL OR ToEquipmentID NOT IN " + vessels + ")");
  return b;
}

double massBalanceDiscrepancy(const std::string& matText) {
  const std::string label = "Mass Balance Discrepancy:";
  const std::size_t at = matText.find(label);
  if (at == std::string::npos) {
    ADD_FAILURE() << "no discrepancy in\n" << matText;
    // NaN compares false with every number, so a tolerance check on the result fails as well.
    return std::numeric_limits<double>::quiet_NaN();
  }
  // std::stod skips the blanks after the label and stops at the first character that is not part
  // of the number.
  return std::stod(matText.substr(at + label.size()));
}

}  // namespace bw::test
