// The run's check of its references: every mapped id column of the step databases, the
// project database and the reference databases, judged once per read of the run's data.

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "database/DatabaseLocator.h"
#include "database/FieldDataLimits.h"
#include "database/ReferenceCheck.h"
#include "foundation/EngineeringHelpers.h"
#include "recipe/SimulationReadSupport.h"
#include "recipe/Step.h"

namespace bw {

namespace {

constexpr long kReferenceError = 10001020;
constexpr long kReferenceWarning = 10001021;
constexpr long kReferencesUnread = 10001023;

void addTexts(const Step& step, const std::vector<ReferenceFault>& faults,
              std::vector<std::pair<std::string, bool>>& texts) {
  for (const ReferenceFault& fault : faults) {
    if (fault.id.empty()) {
      texts.emplace_back(formatErrorMessage(kReferencesUnread, step.getName(), fault.where, fault.reason), true);
      continue;
    }
    texts.emplace_back(formatErrorMessage(fault.error ? kReferenceError : kReferenceWarning, step.getName(),
                                          fault.where, fault.id, fault.reason),
                       fault.error);
  }
}

}  // namespace

void simread::checkRunReferences(const std::vector<Step*>& steps) {
  Step* first = nullptr;
  for (Step* step : steps)
    if (step && !first && step->getName() != "START") first = step;
  if (!first && !steps.empty()) first = steps.front();
  for (Step* step : steps) {
    if (!step) continue;
    dao::Database* database = getStepDB(static_cast<unsigned long>(step->getId()));
    ReferenceJudge* judge = ReferenceCheckScope::judgeFor(database);
    std::optional<ReferenceJudge> own;
    if (!judge) judge = &own.emplace(database);
    std::vector<std::pair<std::string, bool>> texts;
    // Without its map a step's references go unchecked: that is no clean run.
    if (!judge->map().loaded() || judge->map().columns().empty())
      addTexts(*step, {{"The reference map (ColumnReference)", "", "the step database holds none that can be read", true}},
               texts);
    // Without its quantities a value given without a unit goes unbounded.
    if (!FieldQuantities::of(database))
      addTexts(*step,
               {{"The field types' quantities (FieldTypeQuantity)", "", "the step database holds none that can be read",
                 true}},
               texts);
    addTexts(*step, checkColumnReferences(*judge, {"step"}), texts);
    if (step == first)
      addTexts(*step, checkColumnReferences(*judge, {"project", "equipment", "materials", "catalog"}), texts);
    step->setReferenceFaults(std::move(texts));
  }
}

}  // namespace bw
