#include "entry/PlanRowValues.h"

#include <cmath>
#include <cstdint>
#include <ctime>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "database/DatabaseLocator.h"
#include "database/EngineRecordset.h"
#include "database/FieldDataLimits.h"
#include "entry/PlanBatchCounts.h"
#include "engine/Simulation.h"
#include "foundation/EngineeringHelpers.h"
#include "foundation/TextHelpers.h"
#include "platform/dao/Database.h"
#include "platform/dao/DateTime.h"
#include "platform/dao/Statement.h"
#include "platform/dao/Value.h"
#include "platform/host/MessageSink.h"

namespace bw {

namespace {

constexpr long kRowValueRefused = 10001060;

// What a column admits.
enum class Admits {
  Date,        // a date and time, as the recordsets read one (a text or a serial day)
  Start,       // a date no later than the batches' clock reaches before its sums lose the
               // precision of the mass balances (past the run's start: 1e9 s, as a time)
  Flag,        // 0 or 1
  BatchCount,  // a whole number of batches from 0 to what a 16-bit batch number counts
  Whole,       // a whole number within 32 bits
  Interval,    // a time in the row's unit of time
  Quantity,    // a number of batches (the unit "batches", or none), or an amount in its unit
};

struct ColumnRule {
  const char* table;
  const char* row;    // SQL naming the row after "row "
  const char* owner;  // the column holding the plan's or process's id
  const char* column;
  Admits admits;
  const char* unitColumn = nullptr;
};

constexpr char kRequirement[] = "RequirementID";
constexpr char kLineItem[] = "LineItemID";
constexpr char kSummaryRow[] = "'of requirement ' || RequirementID || ' and step ' || StepID";

constexpr ColumnRule kPlanColumns[] = {
    {"ProductionPlan", "PlanID", "PlanID", "StartDateTime", Admits::Date},
    {"PlanRequirements", kRequirement, "PlanID", "Quantity", Admits::Quantity, "QuantityUOM"},
    {"PlanRequirements", kRequirement, "PlanID", "FirstBatchOverlap", Admits::Flag},
    {"PlanRequirements", kRequirement, "PlanID", "EarliestStartTime", Admits::Start},
    {"PlanRequirements", kRequirement, "PlanID", "BatchTimeInterval", Admits::Interval, "BatchTimeIntervalUOM"},
    {"PlanSummary", kSummaryRow, "PlanID", "NumberOfBatches", Admits::BatchCount},
    {"ProductionPlanDetail", kLineItem, "PlanID", "Overlap", Admits::Flag},
    {"ProductionPlanDetail", kLineItem, "PlanID", "EarliestStartTime", Admits::Start},
    {"ProductionPlanDetail", kLineItem, "PlanID", "BatchTimeInterval", Admits::Interval, "BatchTimeIntervalUOM"},
};

constexpr ColumnRule kProcessColumns[] = {
    {"Process", "ProcessID", "ProcessID", "StartDateTime", Admits::Date},
    {"StepToProcess", "StepToProcessID", "ProcessID", "StepOrder", Admits::Whole},
};

constexpr double kMostBatches = std::numeric_limits<std::int16_t>::max();
// A batch starts at its earliest start's seconds after the run's start; up to the longest
// time (1e9 s) its streams' short intervals still carry their mass to the balances' 1e-9.
constexpr double kLatestStartSeconds = kLongestTime;
constexpr double kSecondsPerDay = 86400;
constexpr double kSecondsPerYear = 31557600;

// The column at fault, with why its value cannot be used.
struct Refusal {
  bool unitColumn = false;
  std::string reason;
};

// The date a value holds, as the recordsets read one (a text or a serial day); invalid when
// it holds none.
dao::DateTime dateOf(const dao::Value& value) {
  if (value.type() == dao::Value::Type::Text) return dao::DateTime::parse(value.text());
  if (value.isNumber()) return dao::DateTime::fromSerial(value.asReal());
  return {};
}

std::optional<double> numberOf(const dao::Value& value) {
  if (value.type() == dao::Value::Type::Text) return parseDouble(trim(value.text()));
  if (value.isNumber()) return value.asReal();
  return std::nullopt;
}

// Why a number that must be whole cannot be used, or none.
std::optional<std::string> refusedWhole(const dao::Value& value, double lowest, double highest,
                                        const std::string& outside) {
  const std::optional<double> number = numberOf(value);
  if (!number) return "not a number";
  if (!std::isfinite(*number)) return "not a finite number";
  if (*number != std::floor(*number)) return "not a whole number";
  if (*number < lowest || *number > highest) return outside;
  return std::nullopt;
}

std::optional<std::string> refusedBatchCount(const dao::Value& value) {
  return refusedWhole(value, 0, kMostBatches, "a number of batches outside 0 to 32767");
}

// Why a date cannot be used: none when it can, or when it is empty.
std::optional<std::string> refusedDate(const dao::Value& value) {
  if (value.type() == dao::Value::Type::Text && trim(value.text()).empty()) return std::nullopt;
  const dao::DateTime date = dateOf(value);
  if (date.isValid()) return std::nullopt;
  return "not a date of the years " + std::to_string(dao::DateTime::kFirstYear) + " to " +
         std::to_string(dao::DateTime::kLastYear);
}

// Why a batch cannot start at the date: it is none, or lies later after the run's start
// than the batches' clock keeps the balances exact.
std::optional<std::string> refusedStart(const dao::Value& value, const dao::DateTime& runStart) {
  if (std::optional<std::string> reason = refusedDate(value)) return reason;
  const dao::DateTime date = dateOf(value);
  if (!date.isValid() || !runStart.isValid()) return std::nullopt;
  if ((date.toSerial() - runStart.toSerial()) * kSecondsPerDay <= kLatestStartSeconds) return std::nullopt;
  return "a start later than the engine admits: at most 1e9 s (" +
         formatGeneral(kLatestStartSeconds / kSecondsPerYear, 3) + " years) after the run starts, " +
         runStart.plusDays(kLatestStartSeconds / kSecondsPerDay).toText();
}

std::optional<Refusal> refused(const ColumnRule& rule, const dao::Value& value, const dao::Value& unitValue,
                               const dao::DateTime& runStart, const FieldQuantities* quantities) {
  const auto because = [](std::optional<std::string> reason) -> std::optional<Refusal> {
    if (!reason) return std::nullopt;
    return Refusal{false, *reason};
  };
  const std::string unit = trim(unitValue.asText());
  switch (rule.admits) {
    case Admits::Date:
      return because(refusedDate(value));
    case Admits::Start:
      return because(refusedStart(value, runStart));
    case Admits::Flag: {
      const std::optional<double> number = numberOf(value);
      return number && (*number == 0 || *number == 1) ? std::nullopt : because("not 0 or 1");
    }
    case Admits::BatchCount:
      return because(refusedBatchCount(value));
    case Admits::Whole:
      return because(refusedWhole(value, std::numeric_limits<std::int32_t>::min(),
                                  std::numeric_limits<std::int32_t>::max(), "a number beyond 32 bits"));
    case Admits::Interval:
      if (storedValueNotGiven(value)) return std::nullopt;
      if (unit.empty()) return Refusal{true, "the interval needs a unit of time"};
      if (!isTimeUnit(unit)) return Refusal{true, "not a unit of time"};
      return because(impossibleFieldValue(value, unit, 0, 0, quantities));
    case Admits::Quantity:
      if (storedValueNotGiven(value)) return std::nullopt;
      if (unit.empty() || equalsIgnoreCase(unit, "batches")) return because(refusedBatchCount(value));
      if (!isAmountUnit(unit)) return Refusal{true, "neither batches nor a unit of amount"};
      return because(impossibleFieldValue(value, unit, 0, 0, quantities));
  }
  return std::nullopt;
}

// Shows each value of the rules' columns in the rows of the plan or process that cannot be
// used; false when one cannot or the rows cannot be read.
template <std::size_t N>
bool admitted(dao::Database& project, const ColumnRule (&rules)[N], long ownerID, const std::string& what,
              const FieldQuantities* quantities = nullptr) {
  const std::tm now = Simulation::localTimeNow();
  const dao::DateTime runStart =
      dao::DateTime::fromParts(now.tm_year + 1900, now.tm_mon + 1, now.tm_mday, now.tm_hour, now.tm_min, now.tm_sec);
  bool fine = true;
  for (const ColumnRule& rule : rules) {
    struct Row {
      std::string name;
      dao::Value value;
      dao::Value unit;
    };
    std::vector<Row> rows;
    // The names are this file's own, none from the data.
    const std::string sql = std::string("SELECT ") + rule.row + ", " + rule.column + ", " +
                            (rule.unitColumn ? rule.unitColumn : "NULL") + " FROM " + rule.table + " WHERE " +
                            rule.owner + " = ?1 ORDER BY rowid";
    const bool read = guardDao([&] {
      std::unique_ptr<dao::Statement> statement = project.prepare(sql, rule.table);
      statement->bindInteger(1, ownerID);
      while (statement->step())
        rows.push_back({statement->column(0).asText(), statement->column(1), statement->column(2)});
      project.release(std::move(statement));
    });
    fine = fine && read;
    for (const Row& row : rows) {
      if (row.value.isNull()) continue;
      const std::optional<Refusal> refusal = refused(rule, row.value, row.unit, runStart, quantities);
      if (!refusal) continue;
      const std::string unit = trim(row.unit.asText());
      const std::string shown = !refusal->unitColumn ? shownFieldValue(row.value, unit)
                                : unit.empty()       ? std::string("nothing")
                                                     : shownFieldValue(row.unit, "");
      showMessage(formatErrorMessage(kRowValueRefused, what, std::string(rule.table) + " row " + row.name,
                                     refusal->unitColumn ? rule.unitColumn : rule.column,
                                     shown + ", " + refusal->reason));
      fine = false;
    }
  }
  return fine;
}

// The bounds of a time and an amount: the map of a step database of the plan (every step's
// is made from the one schema); none where no step of it has one that can be read, which the
// run's check of each step then names.
const FieldQuantities* planQuantities(dao::Database& project, long planID, bool& read) {
  std::vector<long> steps;
  read = guardDao([&] {
    std::unique_ptr<dao::Statement> statement =
        project.prepare("SELECT StepID FROM ProductionPlanDetail WHERE PlanID = ?1 AND StepID IS NOT NULL "
                        "UNION SELECT StepID FROM PlanSummary WHERE PlanID = ?1 ORDER BY 1",
                        "ProductionPlanDetail");
    statement->bindInteger(1, planID);
    while (statement->step())
      if (statement->column(0).isNumber()) steps.push_back(static_cast<long>(statement->column(0).asInteger()));
    project.release(std::move(statement));
  });
  for (long step : steps)
    if (const FieldQuantities* quantities = FieldQuantities::of(getStepDB(static_cast<unsigned long>(step))))
      return quantities;
  return nullptr;
}

}  // namespace

bool planRowValuesAdmitted(dao::Database& project, long planID) {
  bool read = false;
  const FieldQuantities* quantities = planQuantities(project, planID, read);
  const bool values = admitted(project, kPlanColumns, planID, "Plan " + std::to_string(planID), quantities) && read;
  return planBatchTotalsAdmitted(project, planID) && values;
}

bool processRowValuesAdmitted(dao::Database& project, long processID) {
  return admitted(project, kProcessColumns, processID, "Process " + std::to_string(processID));
}

}  // namespace bw
