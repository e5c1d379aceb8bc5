#pragma once
// The pulverizing operation (operation type 70): a portion of a source vessel ground
// through a pulverizer with a pulverize gas and a feed gas (BatchPulverizeModel).
//
// Parameter groups: 200104 the pulverizer (100094), the source (100019), the pulverize time
// (100068, s; 0 not given), the feed rate (100018, in its own unit), the maximum particle
// size (100237, m), the operating temperature (100065, K) and the product percent
// (100047); 200009 / 300032 the feed transfer (its amount in its own unit, "percent"
// allowed), 300046 the product outlet and 300050 the exhaust outlet; 200100 the product's
// size classes; 200085 the heat loss (100184 rate in W, 100190 reference area in m2);
// 200007 the heat effect (100022 basis, 100132 J/kg, 100031 key component); 200098 /
// 300044 the pulverize gas and 300045 the feed gas (100041 material, 100030 the unit it
// comes from, 100080 the volumetric flow in its own unit, 100051 pressure in Pa, 100065
// temperature in K). The data are valid with a pulverizer and a source. Scaling
// multiplies the feed transfer's amount unless it is a percent.

#include <memory>
#include <string>

#include "foundation/Array.h"
#include "foundation/EquipmentUnitList.h"
#include "operations/framework/BatchOperation.h"
#include "operations/framework/SolidsReaders.h"
#include "platform/material/Material.h"
#include "platform/material/SizeDistributionElement.h"

namespace bw {

class EquipmentUnit;
class TransferSpec;

class BatchPulverize : public BatchOperation {
 public:
  BatchPulverize(long operationID, const std::string& label, IUnitProcedure* owner);
  ~BatchPulverize() override;

  // One gas group as read: the material (null when none), its unit list, its flow (m3/s),
  // pressure (Pa) and temperature (K), 1e35 when not given.
  struct GasInputs {
    std::unique_ptr<Material> material;
    EquipmentUnitList units;
    double flowRate = 1e35;
    double pressure = 1e35;
    double temperature = 1e35;
  };

  void readData(dao::Database* database) override;
  int simulate(int batch) override;
  void scale(double factor) override;

  // What readData left; null units and records when none.
  EquipmentUnit* getPulverizerUnit() const;
  EquipmentUnit* getSourceUnit() const;
  const TransferSpec* getFeedTransfer() const { return feedTransfer_.get(); }
  const TransferSpec* getProductTransfer() const { return productTransfer_.get(); }
  const TransferSpec* getExhaustTransfer() const { return exhaustTransfer_.get(); }
  const Array<SizeDistributionElement>& getSizeDistribution() const { return sizes_; }
  const PureComponent* getKeyComponent() const { return heat_.keyComponent.get(); }
  const GasInputs& getPulverizeGas() const { return pulverizeGas_; }
  const GasInputs& getFeedGas() const { return feedGas_; }
  double getPulverizeTime() const { return pulverizeTime_; }
  double getFeedFlowRate() const { return feedFlowRate_; }
  std::string getFeedFlowRateUnit() const { return feedFlowRateUnit_; }
  double getOperatingTemperature() const { return operatingTemperature_; }
  double getProductPercent() const { return productPercent_; }
  double getHeatLossRate() const { return heat_.lossRate; }
  double getHeatLossReferenceArea() const { return heat_.referenceArea; }
  double getSpecificHeatEffect() const { return heat_.specificHeatEffect; }

 private:
  void readPulverizerGroup(long stepID);
  GasInputs readGasGroup(long stepID, long groupIndex);

  EquipmentUnitList pulverizerUnits_;
  EquipmentUnitList sourceUnits_;
  double pulverizeTime_ = 0.0;
  double feedFlowRate_ = 1e35;
  std::string feedFlowRateUnit_;
  double maximumParticleSize_ = 1e35;
  double operatingTemperature_ = 1e35;
  double productPercent_ = 1e35;
  std::unique_ptr<TransferSpec> feedTransfer_;
  std::unique_ptr<TransferSpec> productTransfer_;
  std::unique_ptr<TransferSpec> exhaustTransfer_;
  Array<SizeDistributionElement> sizes_;
  SolidsHeatInputs heat_;
  GasInputs pulverizeGas_;
  GasInputs feedGas_;
};

}  // namespace bw
