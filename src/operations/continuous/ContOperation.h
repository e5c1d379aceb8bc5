#pragma once
// The base of every continuous operation. It runs in its place in the unit procedure's
// sequence like a batch operation ("SEMI-CONTINUOUS"), drawing a feed at a flow rate from a
// source unit into the continuous unit it runs in. The base holds the two equipment lists
// and the feed rate as given; a derived operation reads them and does the simulating.
// Times in s from the run start.

#include <string>

#include "foundation/EquipmentUnitList.h"
#include "foundation/neighbours.h"
#include "operations/framework/Operation.h"

namespace bw {

class ContOperation : public Operation, public IContOperation {
 public:
  ContOperation(long operationID, const std::string& label, IUnitProcedure* owner);

  void setStartTime(double time) override { startTime_ = time; }
  // A derived operation does these; the base only reports that it was called.
  int simulate(int batch) override;
  void readData(dao::Database* database) override;
  double getSimulationTime() override;
  double getStartTime() const override { return startTime_; }
  double getEndTime() const override { return endTime_; }
  std::string getOperationMode() const override { return "SEMI-CONTINUOUS"; }
  // A continuous operation keeps its feed rate and parameters when the step is scaled.
  void scale(double) override {}

  // The current unit of the source units (the feed's origin), of the process units (the
  // continuous unit the operation runs in); null when the list is empty.
  IEquipmentUnit* getCurrentUnit() const override { return sourceUnits_.getCurrentUnit(); }
  IEquipmentUnit* getProcessingUnit() const { return processUnits_.getCurrentUnit(); }

  // With a "Buffer Tank" (any case) as source: the latest stream end of the process unit's
  // stream-table entries of batch - 1 (0 when none) is at or after the earliest stream
  // start of its entries of the batch (1e35 when none). False for any other source, or a
  // process unit that is not a continuous unit.
  bool overlapsPreviousBatch(int batch) const override;

 protected:
  double feedRate_ = 0;  // in feedRateUnit_; 1e35 not given
  std::string feedRateUnit_;
  EquipmentUnitList sourceUnits_;
  EquipmentUnitList processUnits_;
};

}  // namespace bw
