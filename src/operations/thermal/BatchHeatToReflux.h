#pragma once
// The operation that heats the liquid of one batch vessel to its bubble point and ages it
// there under total reflux (operation type 27). Its parameters: the vessel, heating device,
// agitator, heating time, age time and U values (group 200052, whose vessel makes the data
// valid), the condenser with its pressure and outlet temperature (200031), the external
// exchanger (200056), the heating and condenser utilities (200011, indexes 300041 and
// 300015) and a phase change (200003). Each simulate runs one BatchHeatToRefluxAndAgeModel
// in the heating mode of the ModelTypeID; its temperature profile becomes plot 1. Nothing
// of it scales.

#include <memory>
#include <string>

#include "equipment/Utility.h"
#include "foundation/EquipmentUnitList.h"
#include "operations/thermal/VesselHeatingOperation.h"

namespace bw {

class BatchHeatToReflux : public VesselHeatingOperation {
 public:
  BatchHeatToReflux(long operationID, const std::string& label, IUnitProcedure* owner);
  ~BatchHeatToReflux() override;

  void readData(dao::Database* database) override;
  int simulate(int batch) override;
  bool writeOperationDetails() override;
  // K: the condenser temperature as read; 0 without a condenser group, 1e35 when the group
  // gives none.
  double getSpecificValue1() const override { return condenserTemperature_; }

  double getHeatingTime() const { return heatingTime_; }
  double getAgeTime() const { return ageTime_; }
  double getCondenserPressure() const { return condenserPressure_; }
  EquipmentUnit* getCondenser() const;

 private:
  void readCondenserGroup();

  double heatingTime_ = 0.0;        // s
  double ageTime_ = 1e35;           // s
  EquipmentUnitList condensers_;
  std::unique_ptr<Utility> heatingUtility_;
  std::unique_ptr<Utility> condenserUtility_;
  double condenserPressure_ = 0.0;     // Pa
  double condenserTemperature_ = 0.0;  // K
};

}  // namespace bw
