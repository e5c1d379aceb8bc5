#pragma once
// The operation that purges one batch vessel's gas space by pressure cycles (operation type
// 30). Its parameters are group 200044: the vessel, purge gas, cycle time, volumetric flow,
// high and low pressure limits, final pressure and number of purges. After each simulate it
// keeps what the model applied, which the purge's air-emission model reads.

#include <memory>
#include <string>

#include "foundation/EquipmentUnitList.h"
#include "foundation/Stream.h"
#include "operations/framework/BatchOperation.h"

namespace bw {

class EquipmentUnit;

class BatchPurge : public BatchOperation {
 public:
  BatchPurge(long operationID, const std::string& label, IUnitProcedure* owner);
  ~BatchPurge() override;

  void readData(dao::Database* database) override;
  int simulate(int batch) override;

  // Pa, Pa, whole purges, the purge gas stream: as the last simulate applied them.
  double getHighPressureLimit() const { return highPressureLimit_; }
  double getLowPressureLimit() const { return lowPressureLimit_; }
  double getNumberOfPurges() const { return numberOfPurges_; }
  Stream* getPurgeStream() { return &purgeStream_; }

  EquipmentUnit* getVessel() const;
  long getPurgeGasId() const { return purgeGasID_; }
  double getFinalPressure() const { return finalPressure_; }
  double getPurgeTime() const { return purgeTime_; }
  double getVolumetricFlowRate() const { return volumetricFlowRate_; }

 private:
  long purgeGasID_;
  double finalPressure_ = 0.0;
  double highPressureLimit_ = 0.0;
  double lowPressureLimit_ = 0.0;
  EquipmentUnitList vessels_;
  double numberOfPurges_ = 0.0;
  double purgeTime_ = 0.0;
  double volumetricFlowRate_ = 0.0;
  Stream purgeStream_;
};

}  // namespace bw
