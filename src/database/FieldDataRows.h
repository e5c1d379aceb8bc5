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
//   - a null LongValue reads -999999999, a null StringValue ""; a row that holds neither a
//     number, an id nor a text is marked as left empty (m_LeftEmpty);
//   - while a FieldValueChecks scope exists, a DoubleValue no plant can have
//     (FieldDataLimits.h) reads 1e35 (not given) and the scope lists the row.

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "database/FieldDataLimits.h"
#include "database/FieldRowColumns.h"

namespace bw {

// A parameter value that a read refused: the row, the value as stored and why.
struct RefusedFieldValue {
  long fieldID = 0;
  long groupID = 0;
  long fieldTypeID = 0;
  std::string value;   // the stored number or text, with its unit
  std::string reason;  // "an amount below 0", "not a number", ...
  bool leftEmpty = false;  // the row holds no value at all (FieldRowColumns::m_LeftEmpty)
  bool unitFault = false;  // its unit is none the engine knows, or not of the field's quantity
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

  static bool active();
  // The innermost scope's operation type; 0 without a scope.
  static long operationTypeID();
  // Lists the refusal in the innermost scope; nothing without one.
  static void add(RefusedFieldValue refused);
  static void addRate(ReadRate rate);

 private:
  FieldValueChecks* outer_;
  long operationTypeID_;
  std::vector<RefusedFieldValue> refused_;
  std::set<long> fieldIDs_;
  std::vector<ReadRate> rates_;
  std::set<long> rateFieldIDs_;
};

// A row left empty (FieldRowColumns::m_LeftEmpty) whose reader takes a value not given as 0
// would be read as 0, which nobody gave: the innermost FieldValueChecks scope lists it as
// holding no value (leftEmpty). Unless the field takes a default where its value is not given
// (fieldTakesDefault), that makes the operation's data invalid; with one, the run names the
// default it takes. Nothing without a scope.
void refuseEmptyValueReadAsZero(const FieldRowColumns& row);
// The row's DoubleValue, 0 where it is not given (a row left empty refused as above).
double valueReadAsZero(const FieldRowColumns& row);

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

 private:
  // With a FieldValueChecks scope: true, after listing the row, when the current row's
  // DoubleValue is one no plant can have.
  bool refuseImpossibleValue();
  // The current row's DoubleValue as stored; none when the set has no such column.
  std::optional<dao::Value> storedDoubleValue();
  bool storedDoubleNotGiven();
  template <class Step>
  void moveGuarded(Step&& step);
};

}  // namespace bw
