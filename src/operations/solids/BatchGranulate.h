#pragma once
// The granulation operation (operation type 73): a portion of a source vessel granulated
// with charges and dried by a heated gas in a granulator (BatchGranulateModel).
//
// Parameter groups: 200107 the granulator (100094), the source vessel (100019), the
// granulation time (100068, s; 0 not given), the transfer rate (100018, in its own unit),
// the average particle size (100237, m), the pressure (100051, Pa), the final moisture
// (100048, percent) and the percent retained (100047); 200009 / 300032 the feed transfer,
// 300046 the product transfer, 300050 the gas outlet and 300051 the condenser; 200004 the
// charges; 200100 the size classes; 200098 the drying gas (100041 material, 100030 source
// unit, 100080 volumetric flow, 100051 pressure, 100065 inlet temperature, 100134 filter);
// 200011 the gas's heating utility; 200085 the heat loss; 200007 the heat effect. The data
// are valid with a granulator and a source vessel. Scaling multiplies the feed transfer's
// amount unless it is a percent.

#include <memory>
#include <string>

#include "equipment/Utility.h"
#include "foundation/Array.h"
#include "foundation/EquipmentUnitList.h"
#include "operations/framework/BatchOperation.h"
#include "operations/framework/SolidsReaders.h"
#include "platform/material/Material.h"
#include "platform/material/PureComponent.h"
#include "platform/material/SizeDistributionElement.h"

namespace bw {

class EquipmentUnit;
class TransferSpec;

class BatchGranulate : public BatchOperation {
 public:
  BatchGranulate(long operationID, const std::string& label, IUnitProcedure* owner);
  ~BatchGranulate() override;

  void readData(dao::Database* database) override;
  int simulate(int batch) override;
  void scale(double factor) override;

  // What readData left; null units, records and material when none.
  EquipmentUnit* getGranulatorUnit() const;
  EquipmentUnit* getSourceUnit() const;
  EquipmentUnit* getGasSourceUnit() const;
  const TransferSpec* getFeedTransfer() const { return feedTransfer_.get(); }
  const TransferSpec* getProductTransfer() const { return productTransfer_.get(); }
  const TransferSpec* getGasOutlet() const { return gasOutlet_.get(); }
  const TransferSpec* getCondenser() const { return condenser_.get(); }
  const Array<SizeDistributionElement>& getSizeDistribution() const { return sizes_; }
  const Material* getDryingGas() const { return dryingGas_.get(); }
  const Utility* getGasUtility() const { return gasUtility_.get(); }
  double getGranulationTime() const { return granulationTime_; }
  double getTransferFlowRate() const { return transferFlowRate_; }
  std::string getTransferFlowRateUnit() const { return transferFlowRateUnit_; }
  double getFinalMoisture() const { return finalMoisture_; }
  double getPercentRetained() const { return percentRetained_; }
  double getGasVolumetricFlow() const { return gasFlow_; }
  double getGasPressure() const { return gasPressure_; }
  double getGasTemperature() const { return gasTemperature_; }
  double getHeatLossRate() const { return heat_.lossRate; }

 private:
  void readGranulatorGroup(long stepID);
  void readGasGroup(long stepID);

  EquipmentUnitList granulatorUnits_;
  EquipmentUnitList sourceUnits_;
  double granulationTime_ = 0.0;
  double transferFlowRate_ = 1e35;
  std::string transferFlowRateUnit_;
  double pressure_ = 1e35;
  double averageParticleSize_ = 1e35;
  double finalMoisture_ = 1e35;
  double percentRetained_ = 1e35;
  std::unique_ptr<TransferSpec> feedTransfer_;
  std::unique_ptr<TransferSpec> productTransfer_;
  Array<SizeDistributionElement> sizes_;
  SolidsHeatInputs heat_;
  std::unique_ptr<Material> dryingGas_;
  EquipmentUnitList gasSourceUnits_;
  double gasFlow_ = 1e35;
  double gasPressure_ = 1e35;
  double gasTemperature_ = 1e35;
  EquipmentUnitList gasFilterUnits_;
  std::unique_ptr<TransferSpec> gasOutlet_;
  std::unique_ptr<TransferSpec> condenser_;
  std::unique_ptr<Utility> gasUtility_;
};

}  // namespace bw
