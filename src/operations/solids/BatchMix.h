#pragma once
// The mixing operation (operation type 64): the contents of a mixing vessel mixed for a mix
// time, with charges, phase redistribution, heat and a loss (BatchMixModel).
//
// Parameter groups: 200084 the mixing vessel (100094), the mix time (100068, s; 0 not
// given), the final temperature (100065, K; 0 not given), the percent kept (100047), the
// vessel speed (100244), the auxiliary unit (100002) and its speed (100003; "% max" a share
// of the auxiliary unit's "Speed - Maximum", not given without one); 200001 and 200087 the
// phase redistribution; 200011 / 300041 the utility; 200142 the service; 200130 the
// circulation's filter (100134) and unit (100023) and its rate (100018, in its own unit);
// 200004 the charges; 200085 the heat loss (100184 rate in W, 100190 reference area in
// m2); 200007 the heat effect (100022 basis, 100132 J/kg, 100031 key component). The data
// are valid with a mixing vessel. Scaling multiplies the charges.

#include <memory>
#include <string>

#include "equipment/Utility.h"
#include "foundation/EquipmentUnitList.h"
#include "operations/framework/BatchOperation.h"
#include "operations/framework/EquipmentServiceSpec.h"
#include "operations/framework/SolidsReaders.h"

namespace bw {

class EquipmentUnit;
class OperationComponentSpec;

class BatchMix : public BatchOperation {
 public:
  BatchMix(long operationID, const std::string& label, IUnitProcedure* owner);
  ~BatchMix() override;

  void readData(dao::Database* database) override;
  int simulate(int batch) override;
  void scale(double factor) override;

  // What readData left; null units and records when none.
  EquipmentUnit* getMixingUnit() const;
  EquipmentUnit* getAuxiliaryUnit() const;
  EquipmentUnit* getFilterUnit() const;
  EquipmentUnit* getCirculationUnit() const;
  const OperationComponentSpec* getComponentSpec() const { return componentSpec_.get(); }
  const Utility* getUtility() const { return utility_.get(); }
  const EquipmentServiceSpec* getEquipmentService() const { return service_.get(); }
  const PureComponent* getKeyComponent() const { return heat_.keyComponent.get(); }
  double getMixTime() const { return mixTime_; }
  double getFinalTemperature() const { return finalTemperature_; }
  double getPercentKept() const { return percentKept_; }
  double getVesselSpeed() const { return vesselSpeed_; }
  double getAuxiliarySpeed() const { return auxiliarySpeed_; }
  double getCirculationRate() const { return circulationRate_; }
  std::string getCirculationRateUnit() const { return circulationRateUnit_; }
  double getHeatLossRate() const { return heat_.lossRate; }
  double getHeatLossReferenceArea() const { return heat_.referenceArea; }
  double getSpecificHeatEffect() const { return heat_.specificHeatEffect; }

 private:
  void readMixGroup(long stepID);
  void readPhaseGroups(long stepID);
  void readCirculationGroup(long stepID);

  EquipmentUnitList mixingUnits_;
  double mixTime_ = 0.0;
  double finalTemperature_ = 0.0;
  double percentKept_ = 1e35;
  double vesselSpeed_ = 1e35;
  EquipmentUnitList auxiliaryUnits_;
  double auxiliarySpeed_ = 0.0;
  std::unique_ptr<OperationComponentSpec> componentSpec_;
  std::unique_ptr<Utility> utility_;
  std::unique_ptr<EquipmentServiceSpec> service_;
  EquipmentUnitList filterUnits_;
  EquipmentUnitList circulationUnits_;
  double circulationRate_ = 1e35;
  std::string circulationRateUnit_;
  SolidsHeatInputs heat_;
};

}  // namespace bw
