#pragma once
// What batch distillation (operation type 17) and batch concentration (type 14) share: one
// still vessel whose liquid a BatchDistillationModel splits into an overhead and a bottoms.
// The two read the same groups but their main group (200017 or 200039) and their end point
// (200091), and hand the model the same inputs in their own order. A run keeps the model's
// time and temperature profiles (plot 1) and, for a concentration, the concentration
// against the percent distilled (plot 7); with the "Stellix" model of the flowsheet
// simulator the column's tray profiles are imported when the results are written.

#include <memory>
#include <string>

#include "equipment/Utility.h"
#include "foundation/Array.h"
#include "foundation/EquipmentUnitList.h"
#include "operations/framework/BatchOperation.h"
#include "platform/material/PureComponent.h"

namespace bw {

class BatchDistillationModel;
class ComponentRecoverySpec;
class EquipmentUnit;
class OperationComponentSpec;
class TransferSpec;

class BatchStillOperation : public BatchOperation {
 public:
  ~BatchStillOperation() override;

  void readData(dao::Database* database) override;
  // The frame around one model run with the ModelTypeID.
  int simulate(int batch) override;
  // The charges, the end-point amount and the amount to distil (1e35 stays).
  void scale(double factor) override;
  bool writeOperationDetails() override;
  // The operation's move, then its time profile by the same shift.
  void moveToTime(double time, int batch) override;

  // Every input the operation hands the model, in its kind's order (the charges prepared).
  void handOverInputs(BatchDistillationModel& model);

  // The flowsheet simulator's final tray profiles of the operation's column block as plots
  // 8 to 12; nothing without the simulator, its data tree or the block.
  bool readColumnProfiles();

  // What readData left.
  EquipmentUnit* getVessel() const;
  EquipmentUnit* getCondenser() const;
  EquipmentUnit* getHeatExchanger() const;
  double getRefluxRatio() const { return refluxRatio_; }
  double getBoilUpRate() const { return boilUpRate_; }
  double getDistillateRate() const { return distillateRate_; }
  double getDistillationTime() const { return distillationTime_; }
  double getBottomsPressure() const { return bottomsPressure_; }
  double getCondenserTemperature() const { return condenserTemperature_; }
  double getCirculationFlow() const { return circulationFlow_; }
  const std::string& getCirculationFlowUnit() const { return circulationFlowUnit_; }
  double getAmountToDistil() const { return amountToDistil_; }
  double getEndPointAmount() const { return endPointAmount_; }
  // What the last run left.
  const Array<double>& getTimeProfile() const { return timeProfile_; }
  const Array<double>& getTemperatureProfile() const { return temperatureProfile_; }
  const Array<double>& getUtilityFlowProfile() const { return utilityFlowProfile_; }
  const Array<double>& getDistilledPercentProfile() const { return distilledPercentProfile_; }
  const Array<double>& getConcentrationProfile() const { return concentrationProfile_; }

 protected:
  // `concentrate` picks the concentration's main group, end point, order and plots.
  BatchStillOperation(long operationID, const std::string& label, IUnitProcedure* owner, bool concentrate);
  // A kind of its own that reads the distillation's groups but its main group (vessel, time,
  // reflux ratio), of the given group type.
  BatchStillOperation(long operationID, const std::string& label, IUnitProcedure* owner, long mainGroupType);

  // The model's time, temperature and utility-flow profiles (and a concentration's) kept.
  void keepProfiles(const BatchDistillationModel& model);

  bool hasComponentSplits() const { return componentSplits_ != nullptr; }

  // The reboiler's utility handed to the model; a run may replace it by the one it chose.
  std::unique_ptr<Utility> heatingUtility_;
  // The group index of the component split's group (200001); -1 takes any.
  long componentSplitIndex_ = -1;

  // Concentration only.
  double concentrationFactor_ = 0.0;
  std::string concentrationFactorUnit_;
  std::string concentrateEndPointType_;
  std::string concentrateBasis_;
  std::unique_ptr<PureComponent> concentrateComponent_;

 private:
  void readMainGroup(long stepID);
  void readEndPointGroup(long stepID);
  void readBottomsGroup(long stepID);
  void readExchangerGroup(long stepID);
  void readCondenserGroup(long stepID);
  void readRecords(long stepID);
  void readColumnGroup(long stepID);
  // One row of what the operation hands the model (the rows of both orders; 22 is the
  // concentrate component).
  void handOver(int row, BatchDistillationModel& model);

  const bool concentrate_;
  const long mainGroupType_;
  EquipmentUnitList vessels_;
  EquipmentUnitList condensers_;
  EquipmentUnitList exchangers_;
  double bottomsPressure_ = 0.0;
  double bottomsTemperature_ = 0.0;
  double condensingServiceU_ = 0.0;
  double liquidServiceU_ = 0.0;
  double condenserPressure_ = 0.0;
  double condenserTemperature_ = 0.0;
  double distillationTime_ = 0.0;
  double refluxRatio_ = 0.0;
  double receiverVentOption_ = 0.0;
  double boilUpRate_ = 0.0;
  std::string boilUpRateUnit_;
  double distillateRate_ = 0.0;
  std::string distillateRateUnit_;
  double finalTemperature_ = 0.0;
  // The end point: the distillation's amount (100142) or the concentration's (100141).
  double endPointAmount_ = 0.0;
  std::string endPointAmountUnit_;
  std::string endPointType_;
  std::unique_ptr<TransferSpec> overheadTransfer_;
  std::unique_ptr<Utility> coolingUtility_;
  std::unique_ptr<OperationComponentSpec> componentSplits_;
  std::unique_ptr<ComponentRecoverySpec> relativeVolatilities_;
  std::unique_ptr<OperationComponentSpec> componentAmounts_;
  double amountToDistil_ = 1e35;
  std::string amountToDistilUnit_;
  double circulationFlow_ = 0.0;
  std::string circulationFlowUnit_;
  std::string flowArrangement_;
  Array<double> timeProfile_;
  Array<double> temperatureProfile_;
  Array<double> utilityFlowProfile_;
  Array<double> distilledPercentProfile_;
  Array<double> concentrationProfile_;
};

}  // namespace bw
