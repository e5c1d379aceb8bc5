#pragma once
// Every parameter row of one group of a step, read with one query, for a reader of many
// field types of the same group (a charge reads about forty). Each field type answers as
// the shared field set's OpenSet of that type would: its first row in FieldID order,
// normalised alike (a missing row reads DoubleValue 1e35, LongValue -999999999 and empty
// texts; DoubleValue converted from its unit unless the type keeps the user's unit or the
// shared field set has conversion switched off).
//
// The shared field set owns one (CFieldDataSet::getGroupRows), so both end together at the
// run's clean-up; load replaces what the last load read.

#include <map>
#include <string>
#include <vector>

#include "database/FieldDataRows.h"

namespace bw {

class CFieldDataSet;

class GroupFieldRows : public FieldDataRows {
 public:
  // Converts units as `owner` does.
  explicit GroupFieldRows(const CFieldDataSet& owner);

  long m_PGroupID = 0;

  std::string GetDefaultSQL() const override;
  void CloseSet() override {}

  // Reads the group's rows. False, after the step database's message, when the database
  // cannot be used; every lookup then fails until the next load.
  bool load(unsigned long stepID, long groupID);
  // The first row of the type (the missing row when the group has none); null when the
  // last load failed.
  const FieldRowColumns* find(long fieldTypeID) const;

 protected:
  void bindParameters(dao::FieldExchange& fx) override;
  // The row's own type: every row of this set is read for its own field type.
  bool keepsUserUnit(long fieldTypeID) const override;
  bool convertsUnits() const override;

 private:
  const CFieldDataSet& owner_;
  bool loaded_ = false;
  std::vector<FieldRowColumns> rows_;
  std::map<long, std::size_t> firstOfType_;
  FieldRowColumns missing_;
};

}  // namespace bw
