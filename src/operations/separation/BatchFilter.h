#pragma once
// The cake filtration operation (operation type 20): slurry from a source vessel through a
// filter unit; the cake stays in the filter, the mother liquor goes to the outlet's
// destination. The ModelTypeID picks the variant of BatchFilterModel (60 constant pressure,
// 61 constant rate, 62 constant pressure paced by the feed, 63 a given time, 66 with wash
// charges fed first, any other the feed time); the two law variants leave profiles that
// the operation writes as plots: flow rate (type 4) or pressure (type 5, constant rate)
// against time, and cake depth against time (type 3).
//
// Parameter groups: 200013 the units (100019 source, 100016 filter; data valid with both)
// and the laws' values (100052 pressure drop, 100172 maximum pressure drop, 100175 maximum
// cake depth, 100170 medium resistance, 100169 filtration time, 100176 minimum filtrate
// flow); 200004 without a group index the wash charges; the rest as SlurryFiltrationInputs.

#include <string>

#include "foundation/Array.h"
#include "foundation/EquipmentUnitList.h"
#include "operations/framework/BatchOperation.h"
#include "operations/separation/SlurryFiltrationInputs.h"

namespace bw {

class EquipmentUnit;

class BatchFilter : public BatchOperation {
 public:
  BatchFilter(long operationID, const std::string& label, IUnitProcedure* owner);
  ~BatchFilter() override;

  void readData(dao::Database* database) override;
  int simulate(int batch) override;
  // The slurry and the wash charges.
  void scale(double factor) override;
  // The framework's rows, then the plots of the last run's profiles.
  bool writeOperationDetails() override;

  // s; the length of the slurry feed in the last simulate (0 before one, and when the
  // source held nothing to filter).
  double getSlurryTransferTime() const { return slurryTransferTime_; }

  EquipmentUnit* getSourceUnit() const;
  EquipmentUnit* getFilterUnit() const;
  double getFiltrationPressure() const { return filtrationPressure_; }
  double getMaximumPressureDrop() const { return maximumPressureDrop_; }
  double getMaximumCakeDepth() const { return maximumCakeDepth_; }
  double getFilterMediumResistance() const { return mediumResistance_; }
  double getFiltrationTime() const { return filtrationTime_; }
  double getMinimumFiltrateFlowRate() const { return minimumFlowRate_; }
  const SlurryFiltrationInputs& getInputs() const { return inputs_; }
  const Array<ChargeSpec>& getWashCharges() const { return charges_; }
  const Array<double>& getTimeProfile() const { return timeProfile_; }
  const Array<double>& getPressureProfile() const { return pressureProfile_; }
  const Array<double>& getFlowRateProfile() const { return flowRateProfile_; }
  const Array<double>& getCakeDepthProfile() const { return depthProfile_; }

 private:
  SlurryFiltrationInputs inputs_;
  double filtrationPressure_ = 0.0;
  double maximumPressureDrop_ = 0.0;
  EquipmentUnitList filterUnits_;
  double filtrationTime_ = 0.0;
  EquipmentUnitList sourceUnits_;
  double maximumCakeDepth_ = 0.0;
  double minimumFlowRate_ = 0.0;
  double mediumResistance_ = 0.0;
  Array<double> pressureProfile_;
  Array<double> depthProfile_;
  Array<double> flowRateProfile_;
  Array<double> timeProfile_;
  double slurryTransferTime_ = 0.0;
};

}  // namespace bw
