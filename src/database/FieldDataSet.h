#pragma once
// CFieldDataSet: the shared reader of parameter values, the rows of one field type in one
// parameter group of a step's database ([QryTblFieldDataForGroupIDFieldTypeID]), normalised
// as FieldDataRows says. Unit conversion is on for each new object; a reader that needs the
// stored numbers switches it off and on again. The 29 field types of kept user units are
// amounts, flows and the like that the readers convert with a material's molecular weight
// and density.
//
// One cursor for every reader: an OpenSet moves every holder. CloseSet leaves it open.
// Rows come in FieldID order, or in SubGroupIndex order while the sort text is
// "SubGroupIndex" (list-valued field types).

#include <memory>
#include <string>

#include "database/FieldDataRows.h"
#include "database/SortOrder.h"

namespace bw {

class GroupFieldRows;

class CFieldDataSet : public FieldDataRows, public SharedSet<CFieldDataSet> {
 public:
  CFieldDataSet();
  ~CFieldDataSet() override;

  long m_PGroupID = 0;

  std::string GetDefaultSQL() const override;

  // Answers true whenever the query ran (at the end with the missing values when no row
  // matches); false, after its message, when the step's database cannot be used.
  bool OpenSet(unsigned long stepID, long groupID, long fieldTypeID);
  void CloseSet() override {}

  void setConvertUnits(bool convert) { convertUnits_ = convert; }
  bool getConvertUnits() const { return convertUnits_; }

  // "SubGroupIndex" or ""; takes effect at the next OpenSet. Any other text is refused
  // with a message (false).
  bool setSort(const std::string& sort) { return sort_.set(sort); }
  const std::string& getSort() const { return sort_.text(); }

  static bool keepsUserUnitOf(long fieldTypeID);

  // Every row of one group at once, for readers of many field types of a group; it lives
  // and ends with this set.
  GroupFieldRows* getGroupRows();

 protected:
  void bindParameters(dao::FieldExchange& fx) override;
  // From the step's held parameter rows while the step database holds its reads.
  bool heldRows(std::vector<std::vector<dao::Value>>& rows) override;
  bool keepsUserUnit(long fieldTypeID) const override { return keepsUserUnitOf(fieldTypeID); }
  bool convertsUnits() const override { return convertUnits_; }

 private:
  bool convertUnits_ = true;
  SortOrder sort_;
  std::unique_ptr<GroupFieldRows> groupRows_;
};

}  // namespace bw
