#pragma once
// The air dry operation (operation type 72): the material in a dryer dried by a metered,
// humidified, heated gas (BatchAirDryModel; the ModelTypeID picks the drying time). Besides
// the groups of BaseOPBatchDry, its dryer group being 200106, it reads the drying gas
// (200098: material 100041, standard volumetric flow 100080 kept in its user unit, heated
// gas temperature 100046 K, humidity 100245 kg/kg, type text 100264, auxiliary equipment
// 100023 and gas source 100030) and the extra heat (200085: text 100022, rate 100184 W,
// reference area 100190 m2); the moisture record's 100065 is the cake temperature (K).
// Scaling changes nothing, though the operation registers as scalable.

#include <memory>
#include <string>

#include "foundation/EquipmentUnitList.h"
#include "operations/solids/BaseOPBatchDry.h"
#include "platform/material/Material.h"

namespace bw {

class BatchAirDry : public BaseOPBatchDry {
 public:
  BatchAirDry(long operationID, const std::string& label, IUnitProcedure* owner);
  ~BatchAirDry() override;

  void readData(dao::Database* database) override;
  int simulate(int batch) override;

  // What readData left.
  const Material* getDryingGasMaterial() const { return gasMaterial_.get(); }
  double getGasFlowRate() const { return gasFlow_; }
  const std::string& getGasFlowRateUnit() const { return gasFlowUnit_; }
  double getHeatedGasTemperature() const { return heatedGasTemperature_; }
  double getGasHumidity() const { return gasHumidity_; }
  const std::string& getGasType() const { return gasType_; }
  double getHeatInputRate() const { return heatInputRate_; }
  double getReferenceArea() const { return referenceArea_; }
  EquipmentUnit* getGasSourceUnit() const;

 protected:
  void readOwnDryerFields(long, long) override {}
  void readOwnGroups(long stepID) override;

 private:
  double heatInputRate_ = 1e35;
  std::string heatInputText_;
  double referenceArea_ = 1e35;
  std::unique_ptr<Material> gasMaterial_;
  double gasFlow_ = 0.0;
  std::string gasFlowUnit_;
  double heatedGasTemperature_ = 1e35;
  double gasHumidity_ = 0.0;
  std::string gasType_;
  EquipmentUnitList gasAuxiliaryUnits_;
  EquipmentUnitList gasSourceUnits_;
};

}  // namespace bw
