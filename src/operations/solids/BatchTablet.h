#pragma once
// The tablet press operation (operation type 69): a portion of a source vessel pressed into
// tablets on a press and sent on to a receiving unit (BatchTabletModel).
//
// Parameter groups: 200103 the press (100094), the source (100019), the tableting time
// (100068, s), the press speed (100244, rad/s), the tablet weight (100242, kg), the percent
// retained (100047), and 100051 and 100095, read and carried; 200009 / 300032 the inlet
// transfer (its amount in its own unit, "percent" allowed) and 200009 / 300046 the outlet
// transfer; 200142 a service given to the press. The data are valid with a press and a
// source. Scaling multiplies the inlet transfer's amount unless it is a percent.

#include <memory>
#include <string>

#include "foundation/EquipmentUnitList.h"
#include "operations/framework/BatchOperation.h"

namespace bw {

class EquipmentServiceSpec;
class EquipmentUnit;
class TransferSpec;

class BatchTablet : public BatchOperation {
 public:
  BatchTablet(long operationID, const std::string& label, IUnitProcedure* owner);
  ~BatchTablet() override;

  void readData(dao::Database* database) override;
  int simulate(int batch) override;
  void scale(double factor) override;

  // What readData left; null units and records when none.
  EquipmentUnit* getPressUnit() const;
  EquipmentUnit* getSourceUnit() const;
  const TransferSpec* getInletSpec() const { return inletSpec_.get(); }
  const TransferSpec* getOutletSpec() const { return outletSpec_.get(); }
  const EquipmentServiceSpec* getService() const { return service_.get(); }
  double getTime() const { return time_; }
  double getSpeed() const { return speed_; }
  double getTabletWeight() const { return tabletWeight_; }
  double getPercentRetained() const { return percentRetained_; }

 private:
  void readPressGroup(long stepID);
  std::unique_ptr<TransferSpec> readOptionalTransfer(long stepID, long groupIndex);

  EquipmentUnitList pressUnits_;
  EquipmentUnitList sourceUnits_;
  std::unique_ptr<TransferSpec> inletSpec_;
  double time_ = 1e35;
  double speed_ = 1e35;
  double value100051_ = 1e35;
  double tabletWeight_ = 1e35;
  std::string text100095_;
  double percentRetained_ = 1e35;
  std::unique_ptr<TransferSpec> outletSpec_;
  std::unique_ptr<EquipmentServiceSpec> service_;
};

}  // namespace bw
