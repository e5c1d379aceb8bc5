#pragma once
// The run's display unit set: for each kind of quantity (UOM type: "Temperature", "Time",
// "Pressure", ...) the unit in which results are reported, read from the rows of one unit set
// of [TblUOMSetDetail]. One set exists per process: the first Instance of a run creates it
// for its id and reads its pairs into memory, later calls get that set whatever their id,
// and the run-end Destroy lets the next run choose. A set created with -1 stays empty.

#include <string>

#include "database/EngineRecordset.h"
#include "foundation/Array.h"
#include "foundation/neighbours.h"

namespace bw {

struct UomTypeUnit {
  std::string uomType;
  std::string unit;
};

// Lower layers reach the set that exists through getDisplayUnitsSet (as Instance(-1)).
class CUOMDefaultsSet : public EngineRecordset, public ICUOMDefaultsSet {
 public:
  static constexpr long kNoUnitSet = -1;

  explicit CUOMDefaultsSet(long uomSetID, dao::Database* database = nullptr);

  // The process-wide set; created for `uomSetID` only when none exists.
  static CUOMDefaultsSet* Instance(long uomSetID);
  // Deletes the process-wide set; the next Instance creates a new one.
  static void Destroy();

  // Opens on the project database's rows of this set. False for -1, for no project
  // database and after a failure (reported); true when already open.
  bool OpenSet();

  // The unit of the first pair whose type equals `uomType` ignoring case; a message and ""
  // when the set has none.
  std::string getUnitString(const std::string& uomType) const override;

  long getUomSetId() const { return uomSetID_; }
  const Array<UomTypeUnit>& getPairs() const { return pairs_; }

  std::string m_UOMType;
  std::string m_Unit;

  std::string GetDefaultSQL() const override { return "[TblUOMSetDetail]"; }
  void DoFieldExchange(dao::FieldExchange& fx) override;

 private:
  // Appends every row of the open set, in order.
  void readPairs();

  long uomSetID_;
  Array<UomTypeUnit> pairs_;
};

}  // namespace bw
