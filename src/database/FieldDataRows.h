#pragma once
// The rows of one field type (TblFieldData) read with their values prepared, in the
// column order DoubleValue, FieldID, FieldTypeID, GroupID, LongValue, StringValue, UOM,
// SubGroupIndex.
//
// After every successful open, re-query or move the current row is normalised:
//   - at the end of the set: DoubleValue 1e35, LongValue -999999999, StringValue and UOM "";
//   - a null DoubleValue reads 1e35; otherwise, when the row has a unit, unit conversion is
//     on and the requested field type is not one the set leaves in the user's unit,
//     DoubleValue becomes convertUserToInternalUnits(UOM, DoubleValue, 1, 1) while UOM keeps
//     the user's unit text; with unit conversion on, a unit the units table does not hold
//     makes DoubleValue 1e35 (not given) whatever the field type;
//   - a null LongValue reads -999999999, a null StringValue "".

#include <string>

#include "database/FieldRowColumns.h"

namespace bw {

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
  template <class Step>
  void moveGuarded(Step&& step);
};

}  // namespace bw
