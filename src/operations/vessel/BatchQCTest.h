#pragma once
// The operation that holds one batch vessel for a quality-control test and may take a
// sample from it (operation type 3). Its parameters (group 200019, whose vessel makes the
// data valid): the vessel, the test time, the no-time flag (any text) and the percent of the
// non-vapour contents retained. Each simulate runs one BatchQCTestModel; nothing scales.

#include <string>

#include "foundation/EquipmentUnitList.h"
#include "operations/framework/BatchOperation.h"

namespace bw {

class EquipmentUnit;

class BatchQCTest : public BatchOperation {
 public:
  BatchQCTest(long operationID, const std::string& label, IUnitProcedure* owner);
  ~BatchQCTest() override;

  void readData(dao::Database* database) override;
  int simulate(int batch) override;

  EquipmentUnit* getVessel() const;
  // s; 1e35 for a missing row.
  double getTestTime() const { return testTime_; }
  bool hasNoTime() const { return noTime_; }
  // Percent; 1e35 when not given.
  double getPercentRetained() const { return percentRetained_; }

 private:
  EquipmentUnitList vessel_;
  double testTime_ = 0.0;
  bool noTime_ = false;
  double percentRetained_ = 1e35;
};

}  // namespace bw
