/*
 * Counts a plan's batches from three tables of the project database: what PlanRequirements asks
 * for, what PlanSummary gives each step, and the line items in ProductionPlanDetail, one batch
 * each. One function shows its messages itself and answers whether the plan may run; the other two
 * only return warning texts and leave showing them to the caller. All of them read through the
 * same guarded row loop and share no state, so they can be called in any order. The two warning
 * functions divide the cases between them, so that a requirement adding no batch is not also told
 * as a disagreement with its summary rows.
 */
#include "entry/PlanBatchCounts.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <utility>

#include "database/EngineRecordset.h"
#include "database/FieldDataLimits.h"
#include "foundation/EngineeringHelpers.h"
#include "foundation/NumericHelpers.h"
#include "foundation/TextHelpers.h"
#include "platform/dao/Database.h"
#include "platform/dao/Statement.h"
#include "platform/dao/Value.h"
#include "platform/host/MessageSink.h"

namespace bw {

namespace {

// The first number goes with a refusal shown at once; the other two head warning texts handed back
// to the caller.
constexpr long kTooManyBatches = 10001130;
constexpr long kNoBatchAskedFor = 10001131;
constexpr long kRowsDisagree = 10001132;

// What a 16-bit batch number counts.
constexpr long long kMostBatches = std::numeric_limits<std::int16_t>::max();

// Runs the query with the plan's id bound as ?1 and hands each row to `row`; false (after
// the reader's message) when it cannot be read.
template <class Row>
bool eachRow(dao::Database& project, const std::string& sql, const char* table, long planID, Row&& row) {
  // Rows read before a failure have already reached `row`, so a caller's sums may be partial when
  // this returns false.
  return guardDao([&] {
    std::unique_ptr<dao::Statement> statement = project.prepare(sql, table);
    statement->bindInteger(1, planID);
    while (statement->step()) row(*statement);
    project.release(std::move(statement));
  });
}

// A stored number of batches the column admits; anything else (text, not whole, outside 0
// to 32767: refused by the column's own check) counts for none here.
long long batchesOf(const dao::Value& value) {
  if (!value.isNumber()) return 0;
  const double number = value.asReal();
  // The range test is written as a negated "inside" so that a NaN, which fails every comparison,
  // is turned away too. 32767 counts as itself; 32768, -1 and 2.5 each count for 0.
  if (!(number >= 0 && number <= kMostBatches) || number != std::floor(number)) return 0;
  return static_cast<long long>(number);
}

std::string planName(long planID) { return "Plan " + std::to_string(planID); }

}  // namespace

// Both totals are summed in 64 bits, so they can pass the 16-bit bound and still be compared with
// it: two summary rows of 20000 are each admitted alone, but their 40000 is refused.
bool planBatchTotalsAdmitted(dao::Database& project, long planID) {
  long long lineItems = 0;
  long long summarized = 0;
  bool read = eachRow(project, "SELECT COUNT(*) FROM ProductionPlanDetail WHERE PlanID = ?1", "ProductionPlanDetail",
                      planID, [&](dao::Statement& row) { lineItems = row.column(0).asInteger(); });
  // The query stands left of && so that it runs, and its reader's message is shown, even when the
  // line items could not be read.
  read = eachRow(project, "SELECT NumberOfBatches FROM PlanSummary WHERE PlanID = ?1", "PlanSummary", planID,
                 [&](dao::Statement& row) { summarized += batchesOf(row.column(0)); }) &&
         read;
  bool admitted = read;
  // Clears the answer without returning, so a plan over the bound in both totals gets both
  // messages. A total of exactly 32767 passes.
  const auto refuse = [&](const char* what, long long total) {
    if (total <= kMostBatches) return;
    showMessage(formatErrorMessage(kTooManyBatches, planName(planID), what, std::to_string(total),
                                   std::to_string(kMostBatches)));
    admitted = false;
  };
  refuse("its line items (ProductionPlanDetail rows, one batch each)", lineItems);
  refuse("the batches its requirements ask for (PlanSummary, column NumberOfBatches)", summarized);
  return admitted;
}

std::vector<std::string> requirementsWithoutBatches(dao::Database& project, long planID) {
  std::vector<std::string> texts;
  // The row count tells a requirement with no summary rows from one whose rows come to 0; only the
  // latter is warned of here. TOTAL gives 0.0 rather than NULL when there is nothing to add.
  const std::string sql =
      "SELECT r.RequirementID, r.Quantity, r.QuantityUOM, "
      "(SELECT COUNT(*) FROM PlanSummary s WHERE s.PlanID = r.PlanID AND s.RequirementID = r.RequirementID), "
      "(SELECT TOTAL(s.NumberOfBatches) FROM PlanSummary s WHERE s.PlanID = r.PlanID "
      "AND s.RequirementID = r.RequirementID) "
      "FROM PlanRequirements r WHERE r.PlanID = ?1 ORDER BY r.rowid";
  eachRow(project, sql, "PlanRequirements", planID, [&](dao::Statement& row) {
    const dao::Value quantity = row.column(1);
    const std::string unit = trim(row.column(2).asText());
    const bool noQuantity = quantity.isNumber() && quantity.asReal() == 0;
    const bool noSummary = row.column(3).asReal() > 0 && row.column(4).asReal() == 0;
    if (!noQuantity && !noSummary) return;
    // When both conditions hold, the requirement's own zero quantity is the one told, so each row
    // yields one text at most.
    const std::string asked = noQuantity ? shownFieldValue(quantity, unit.empty() ? "batches" : unit)
                                         : "0 batches in its PlanSummary rows";
    texts.push_back(formatErrorMessage(kNoBatchAskedFor, planName(planID),
                                       "PlanRequirements row " + row.column(0).asText(), asked));
  });
  return texts;
}

// Gathers the three tables into memory first, then compares twice: each requirement's number with
// its summary rows, and each summary figure with its line items. One step can be told in both
// passes: asked 5, summary 4, line items 3.
std::vector<std::string> planRowsThatDisagree(dao::Database& project, long planID) {
  struct Requirement {
    long id;
    std::optional<long long> batches;  // asked for in batches
  };
  std::vector<Requirement> requirements;
  std::map<std::pair<long, long>, long long> summary, lineItems;  // by (requirement, step)
  std::set<long> summarized;
  eachRow(project, "SELECT RequirementID, Quantity, QuantityUOM FROM PlanRequirements WHERE PlanID = ?1 ORDER BY rowid",
          "PlanRequirements", planID, [&](dao::Statement& row) {
            const dao::Value quantity = row.column(1);
            const std::string unit = trim(row.column(2).asText());
            const bool inBatches = equalsIgnoreCase(unit, "batches") || equalsIgnoreCase(unit, "batch");
            requirements.push_back({static_cast<long>(row.column(0).asInteger()),
                                    inBatches && quantity.isNumber() ? std::optional<long long>(batchesOf(quantity))
                                                                     : std::nullopt});
          });
  eachRow(project, "SELECT RequirementID, StepID, NumberOfBatches FROM PlanSummary WHERE PlanID = ?1", "PlanSummary",
          planID, [&](dao::Statement& row) {
            const long requirement = static_cast<long>(row.column(0).asInteger());
            // Several rows for the same requirement and step add up: 3 and 4 are compared as 7.
            summary[{requirement, static_cast<long>(row.column(1).asInteger())}] += batchesOf(row.column(2));
            summarized.insert(requirement);
          });
  eachRow(project, "SELECT RequirementID, StepID FROM ProductionPlanDetail WHERE PlanID = ?1", "ProductionPlanDetail",
          planID, [&](dao::Statement& row) {
            ++lineItems[{static_cast<long>(row.column(0).asInteger()), static_cast<long>(row.column(1).asInteger())}];
          });
  std::vector<std::string> texts;
  const auto disagree = [&](const std::string& what, long long run, long step) {
    texts.push_back(formatErrorMessage(kRowsDisagree, planName(planID), what,
                                       std::to_string(run) + (run == 1 ? " batch" : " batches") + " of step " +
                                           std::to_string(step)));
  };
  // Looks up with find, since operator[] would add an empty entry to the map for each step without
  // line items.
  const auto runOf = [&](long requirement, long step) {
    const auto found = lineItems.find({requirement, step});
    return found == lineItems.end() ? 0LL : found->second;
  };
  for (const Requirement& requirement : requirements) {
    // A requirement of 0 batches is told as one that adds none.
    if (!requirement.batches || *requirement.batches == 0) continue;
    const std::string asks = "PlanRequirements row " + std::to_string(requirement.id) + " asks for " +
                             std::to_string(*requirement.batches) + " batches";
    // With no summary row there is no step to compare, so the line items of all its steps are
    // added for the text: 2 of one step and 3 of another read as 5 batches. The last pass leaves
    // such a requirement out, so it is told once.
    if (!summarized.count(requirement.id)) {
      long long run = 0;
      for (const auto& [key, count] : lineItems)
        if (key.first == requirement.id) run += count;
      texts.push_back(formatErrorMessage(kRowsDisagree, planName(planID),
                                         asks + ", and PlanSummary holds no row of it",
                                         std::to_string(run) + (run == 1 ? " batch" : " batches") + " of it"));
      continue;
    }
    long long total = 0;
    for (const auto& [key, batches] : summary)
      if (key.first == requirement.id) total += batches;
    if (total == 0) continue;  // told as a requirement that adds no batch
    // Each step is held against the requirement's whole number, not a share of it: for 5 asked,
    // steps given 5 and 4 bring one warning, for the second.
    for (const auto& [key, batches] : summary)
      if (key.first == requirement.id && batches != *requirement.batches)
        disagree(asks + ", and PlanSummary gives step " + std::to_string(key.second) + " " + std::to_string(batches),
                 runOf(key.first, key.second), key.second);
  }
  // The batches of each step the summary gives a requirement, against its line items (a plan
  // entered as line items alone has no summary to disagree with).
  std::set<std::pair<long, long>> keys;
  // Keys come from both sides so that a step present on only one is still compared, with 0 for the
  // other. With 5 batches summarized for step 10, and line items of 4 for step 10 and 1 for step
  // 12, two warnings follow: 5 against 4, and 0 against 1.
  for (const auto& [key, batches] : summary) keys.insert(key);
  for (const auto& [key, count] : lineItems)
    if (summarized.count(key.first)) keys.insert(key);
  for (const std::pair<long, long>& key : keys) {
    const auto given = summary.find(key);
    const long long batches = given == summary.end() ? 0 : given->second;
    const long long run = runOf(key.first, key.second);
    if (batches == run) continue;
    disagree("PlanSummary gives step " + std::to_string(key.second) + " of requirement " + std::to_string(key.first) +
                 " " + std::to_string(batches) + (batches == 1 ? " batch" : " batches") +
                 ", and ProductionPlanDetail has " + std::to_string(run) + (run == 1 ? " line item" : " line items") +
                 " of it",
             run, key.second);
  }
  return texts;
}

}  // namespace bw
