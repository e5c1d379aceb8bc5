#pragma once
// The rows of one field type (TblFieldData) read with their values prepared, in the
// column order DoubleValue, FieldID, FieldTypeID, GroupID, LongValue, StringValue, UOM,
// SubGroupIndex.
//
// After every successful open, re-query or move the current row is normalised:
//   - at the end of the set: DoubleValue 1e35, LongValue -999999999, StringValue and UOM "";
//   - a null or empty (blank text) DoubleValue reads 1e35; otherwise, when the row has a unit, unit conversion is
//     on and the requested field type is not one the set leaves in the user's unit,
//     DoubleValue becomes convertUserToInternalUnits(UOM, DoubleValue, 1, 1) while UOM keeps
//     the user's unit text; with unit conversion on, a unit the units table does not hold
//     makes DoubleValue 1e35 (not given) whatever the field type (a FieldValueChecks scope
//     refuses it first, as it refuses a unit of another quantity than the field's);
//   - a null (or blank) LongValue reads -999999999, a null StringValue ""; a row that holds
//     neither a number (null, blank or 1e35), an id nor a text other than blanks is marked as
//     left empty (m_LeftEmpty);
//   - while a FieldValueChecks scope exists, a DoubleValue no plant can have
//     (FieldDataLimits.h) reads 1e35 (not given) and the scope lists the row.

#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "database/FieldDataLimits.h"
#include "database/FieldRowColumns.h"
#include "foundation/SortedSet.h"

namespace bw {

// How a read found the value of one field of one group: its first row, as the reader takes it.
//   Given   a row holding a value;
//   Zero    a row holding the number 0, which some fields read as not given (OperationField);
//   Empty   a row left empty (FieldRowColumns::m_LeftEmpty);
//   Absent  no row.
enum class FieldReadState { Given, Zero, Empty, Absent };

// One field an operation's reader looked up in one of the groups of the store.
struct FieldRead {
  long groupID = 0;
  long fieldTypeID = 0;
  long fieldID = 0;  // 0 when the row is absent
  FieldReadState state = FieldReadState::Given;
  long subGroupIndex = 0;  // the entry of a list read as 0
};

// The state of a row a reader found; `absent` when it found none.
FieldReadState readStateOf(const FieldRowColumns& row, bool absent);

// A parameter value that a read refused: the row, the value as stored and why.
struct RefusedFieldValue {
  long fieldID = 0;
  long groupID = 0;
  long fieldTypeID = 0;
  std::string value;   // the stored number or text, with its unit
  std::string reason;  // "an amount below 0", "not a number", ...
};

// While one exists, the parameter rows read refuse the values no plant can have and list
// them here, each row once, and list the rates they admit; without one they read as they are
// stored (scaling and the other readers that rewrite or copy rows). Scopes nest: the
// innermost one collects.
class FieldValueChecks {
 public:
  // The operation type of the operation whose rows are read narrows what a field admits (0:
  // none known).
  explicit FieldValueChecks(long operationTypeID = 0);
  ~FieldValueChecks();
  FieldValueChecks(const FieldValueChecks&) = delete;
  FieldValueChecks& operator=(const FieldValueChecks&) = delete;

  // The refusals so far, in the order met; the list empties (a row is not listed again).
  std::vector<RefusedFieldValue> take();
  // The rates admitted so far, each row once; the list empties.
  std::vector<ReadRate> takeRates();

  // The fields looked up so far, each (group, field type) once, in the order met; the list
  // empties.
  std::vector<FieldRead> takeReads();
  // The entries of value lists left empty and read as 0, each row once; the list empties.
  std::vector<FieldRead> takeEntriesReadAsZero();
  // The values given without a unit where their quantity has units of different size, each
  // row once, `reason` holding the unit they are read in; the list empties.
  std::vector<RefusedFieldValue> takeUnitless();

  static bool active();
  // The innermost scope's operation type; 0 without a scope.
  static long operationTypeID();
  // Lists the refusal in the innermost scope; nothing without one.
  static void add(RefusedFieldValue refused);
  static void addRate(ReadRate rate);
  // Lists the lookup of the field in the group in the innermost scope; nothing without one.
  static void noteRead(long groupID, long fieldTypeID, const FieldRowColumns& row, bool absent);
  // Lists the entry of a value list left empty, read as 0; nothing without a scope.
  static void noteEntryReadAsZero(const FieldRowColumns& row);
  static void addUnitless(RefusedFieldValue value);

 private:
  FieldValueChecks* outer_;
  long operationTypeID_;
  std::vector<RefusedFieldValue> refused_;
  std::set<long> fieldIDs_;
  std::vector<ReadRate> rates_;
  std::set<long> rateFieldIDs_;
  std::vector<FieldRead> reads_;
  SortedSet<std::pair<long, long>> readKeys_;  // met on every lookup: kept flat
  std::vector<FieldRead> entriesReadAsZero_;
  std::set<long> entryFieldIDs_;
  std::vector<RefusedFieldValue> unitless_;
  std::set<long> unitlessFieldIDs_;
};

// An entry of a value list (a component's percentage, a share) whose row is left empty reads
// as 0: the innermost FieldValueChecks scope lists it, and the run names the entry and the 0
// it takes. Answers the row's DoubleValue, 0 where it is not given.
double listEntryReadAsZero(const FieldRowColumns& row);

class FieldDataRows : public EngineRecordset, public FieldRowColumns {
 public:
  long m_PFieldTypeID = 0;  // the requested field type

  void DoFieldExchange(dao::FieldExchange& fx) override;

  // The moves of the base class, each followed by normalising the row it reaches. A move
  // past the end (or before the start) stays there instead of throwing.
  void MoveFirst();
  void MoveLast();
  void MoveNext();
  void MovePrev();
  // Moves by `rows` (negative: backwards), stopping at either end, then normalises.
  virtual void Move(long rows);

 protected:
  explicit FieldDataRows(NotOpenedText text) : EngineRecordset(text) {}

  // Binds the parameters after the columns.
  virtual void bindParameters(dao::FieldExchange& fx) = 0;
  // Field types whose DoubleValue stays in the user's unit.
  virtual bool keepsUserUnit(long fieldTypeID) const = 0;
  virtual bool convertsUnits() const { return true; }

  void normalise();
  // Tells the innermost FieldValueChecks scope how the open found the field's first row.
  void noteOpened(long groupID, long fieldTypeID);

 private:
  // With a FieldValueChecks scope: true, after listing the row, when the current row's
  // DoubleValue is one no plant can have.
  bool refuseImpossibleValue();
  // The current row's DoubleValue as stored; none when the set has no such column.
  std::optional<dao::Value> storedDoubleValue();
  bool storedDoubleNotGiven();
  // The column holds a text of blanks (or none), which binds as 0.
  bool storedBlank(const char* column);
  template <class Step>
  void moveGuarded(Step&& step);
};

}  // namespace bw
