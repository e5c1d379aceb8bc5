/*
 * Rounds changed results on their way into the database. The constructor loads the limits, their
 * rules and the on/off switch; Update then rounds the dirty registered fields in place before the
 * base class stores the row, so the members hold the rounded values afterwards.
 */
#include "database/DaoResultsRecordset.h"

#include <cmath>

#include "database/SimulationOptionSet.h"
#include "platform/siblings/PrecisionRound.h"

namespace bw {

namespace {

constexpr char kSignificantDigits[] = "Significant Digits";

// The project's rounding rules, smallest limit first.
class RoundingRuleRows : public EngineRecordset {
 public:
  RoundingRuleRows() : EngineRecordset(NotOpenedText::Opened) {}
  double m_UpperLimit = 0.0;
  std::string m_Type;
  long m_Precision = 0;
  std::string GetDefaultSQL() const override {
    // The ascending order is required: roundDirtyFields takes the first limit above a value as the
    // smallest.
    return "SELECT RR.UpperLimit, RR.Type, RR.Precision FROM [PREFER-ResultRounding] AS RR ORDER BY RR.UpperLimit;";
  }
  void DoFieldExchange(dao::FieldExchange& fx) override {
    DFX_Double(fx, "[UpperLimit]", m_UpperLimit);
    DFX_Text(fx, "[Type]", m_Type);
    DFX_Long(fx, "[Precision]", m_Precision);
  }
  bool OpenSet() { return openOnProject(WhenOpen::AnswerAtOnce); }
};

}  // namespace

CDaoResultsRecordset::CDaoResultsRecordset(dao::Database* database) : EngineRecordset(NotOpenedText::Opened) {
  SetDatabase(database);
  loadRules();
  loadSwitch();
}

void CDaoResultsRecordset::loadRules() {
  RoundingRuleRows rows;
  if (!rows.OpenSet()) return;
  guardDao([&] {
    for (; !rows.IsEOF(); rows.MoveNext()) {
      // A limit that is not a number cannot be compared with; such a row is no rule.
      if (rows.IsFieldNull(&rows.m_UpperLimit) || !std::isfinite(rows.m_UpperLimit)) continue;
      // Limit and rule are added together, because one index serves both lists.
      upperLimits_.add(rows.m_UpperLimit);
      rules_.push_back(Rule{rows.m_Type, rows.m_Precision});
    }
  });
}

void CDaoResultsRecordset::loadSwitch() {
  // An object of its own: the run's shared options set stays where its users left it.
  CSimulationOptionSet options;
  // Without a "BATCH" row the switch stays off.
  if (options.OpenSet("BATCH") && !options.IsEOF()) roundingOn_ = options.m_ResultsRounding;
}

void CDaoResultsRecordset::Update() {
  if (roundingOn_) roundDirtyFields();
  EngineRecordset::Update();
}

void CDaoResultsRecordset::roundDirtyFields() {
  for (double* field : roundedFields) {
    if (!IsFieldDirty(field)) continue;
    const double magnitude = std::fabs(*field);
    if (!std::isfinite(magnitude)) continue;
    int rule = -1;
    for (int i = 0; i < upperLimits_.getCount(); ++i) {
      if (upperLimits_[i] > magnitude) {
        rule = i;
        break;
      }
    }
    if (rule < 0) continue;
    long digits = rules_[static_cast<std::size_t>(rule)].precision;
    if (rules_[static_cast<std::size_t>(rule)].type == kSignificantDigits) {
      // Zero has no logarithm, so it must leave before the next step.
      if (magnitude == 0.0) continue;
      // Turns significant digits into decimal places by subtracting the digits before the decimal
      // point. With precision 5, 123.456 has 3 of them, leaving 2 places: 123.46. With precision
      // 3, 0.01234 counts as -1, giving 4 places: 0.0123.
      digits -= static_cast<long>(std::floor(std::log10(magnitude) + 1.0));
    }
    precisionRound(field, static_cast<int>(digits));
  }
}

}  // namespace bw
