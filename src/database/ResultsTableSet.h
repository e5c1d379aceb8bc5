#pragma once
// The pattern of every results set: a row struct holds one member per column, and one
// column description per table lists those columns in binding order, each with its member
// and whether it is rounded on writing. The description alone drives the binding, the
// registration of the rounded members and the default SQL, so a table's shape is written
// down once:
//
//   struct LaborSummaryRow {
//     static constexpr char kTable[] = "[LaborSummary]";
//     static std::span<const ResultsColumn<LaborSummaryRow>> columns();  // in the .cpp
//     long m_LaborID = 0;
//     ...
//   };
//   class CRLaborSummarySet : public SharedResultsSet<CRLaborSummarySet, LaborSummaryRow, EngineRecordset> {};
//
// Every set is built without a database and opens on the run's results database (the
// current holder's): true at once when open; false without a message when there is no
// holder or it holds no database; "Database file is not opened yet!" and false when that
// database is not open; a failure of the open itself is shown once and gives false.
// A local set's CloseSet closes it; a shared set stays open between its users until the
// run destroys it.

#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

#include "database/DaoResultsRecordset.h"
#include "database/EngineRecordset.h"
#include "database/IResultsDatabase.h"
#include "database/ResultValueChecks.h"
#include "platform/dao/DateTime.h"
#include "platform/dao/FieldExchange.h"

namespace bw {

enum class ColumnKind {
  Plain,
  Rounded,  // a double of a rounding set, rounded on Update
  Memo,     // a text that may run past the usual 255 characters (messages, recipe texts)
};
inline constexpr ColumnKind kRounded = ColumnKind::Rounded;
inline constexpr ColumnKind kMemo = ColumnKind::Memo;
inline constexpr int kMemoTextLength = 65535;

// One column: {"[Temperature]", &Row::m_Temperature, kRounded}.
template <class Row>
struct ResultsColumn {
  using Member =
      std::variant<long Row::*, double Row::*, std::string Row::*, bool Row::*, short Row::*, dao::DateTime Row::*>;
  const char* name;  // bracketed: "[StreamID]"
  Member member;
  ColumnKind kind = ColumnKind::Plain;
};

namespace results_detail {
template <class Value>
void bindColumn(dao::FieldExchange& fx, const char* name, Value& value, ColumnKind kind) {
  if constexpr (std::is_same_v<Value, long>)
    DFX_Long(fx, name, value);
  else if constexpr (std::is_same_v<Value, double>)
    DFX_Double(fx, name, value);
  else if constexpr (std::is_same_v<Value, std::string>)
    DFX_Text(fx, name, value, kind == ColumnKind::Memo ? kMemoTextLength : dao::kDefaultTextLength);
  else if constexpr (std::is_same_v<Value, bool>)
    DFX_Bool(fx, name, value);
  else if constexpr (std::is_same_v<Value, short>)
    DFX_Short(fx, name, value);
  else
    DFX_DateTime(fx, name, value);
}
}  // namespace results_detail

// `Base` is EngineRecordset (plain) or CDaoResultsRecordset (rounded on Update).
template <class Row, class Base>
class ResultsTableSet : public Row, public Base {
  static_assert(std::is_base_of_v<EngineRecordset, Base>);
  static constexpr bool kRounding = std::is_base_of_v<CDaoResultsRecordset, Base>;

 public:
  ResultsTableSet() {
    // The row and the recordset base are built by now; the members' addresses are final.
    for (const ResultsColumn<Row>& column : Row::columns()) {
      if (column.kind != ColumnKind::Rounded) continue;
      if constexpr (kRounding) {
        if (auto* member = std::get_if<double Row::*>(&column.member))
          this->roundedFields.add(&(rowOf(*this).**member));
      }
    }
  }

  bool OpenSet() { return this->openOnResults(getResultsDB()); }

  // A number that cannot be recorded, or a negative amount, is written as NULL and listed
  // (ResultValueChecks.h); then the base stores the row.
  void Update() override {
    Row& row = rowOf(*this);
    for (const ResultsColumn<Row>& column : Row::columns()) {
      auto* member = std::get_if<double Row::*>(&column.member);
      if (!member) continue;
      double& value = row.**member;
      if (!this->IsFieldDirty(&value) || this->IsFieldNull(&value)) continue;
      const std::string name = unbracketed(column.name);
      if (refusedResultReason(name, value).empty()) continue;
      noteRefusedResultValue({unbracketed(Row::kTable), name, value});
      this->SetFieldNull(&value);
    }
    Base::Update();
  }

  std::string GetDefaultSQL() const override { return Row::kTable; }
  void DoFieldExchange(dao::FieldExchange& fx) override {
    Row& row = rowOf(*this);
    for (const ResultsColumn<Row>& column : Row::columns())
      std::visit([&](auto member) { results_detail::bindColumn(fx, column.name, row.*member, column.kind); },
                 column.member);
  }

 private:
  static Row& rowOf(ResultsTableSet& set) { return static_cast<Row&>(set); }
  static std::string unbracketed(std::string_view name) {
    if (name.size() >= 2 && name.front() == '[' && name.back() == ']') name = name.substr(1, name.size() - 2);
    return std::string(name);
  }
};

// A set that exists once per process: created on the first Instance, deleted by Destroy
// (the run's clean-up); its CloseSet leaves it open for the next user.
template <class Set, class Row, class Base>
class SharedResultsSet : public ResultsTableSet<Row, Base>, public SharedSet<Set> {
 public:
  void CloseSet() override {}
};

}  // namespace bw
