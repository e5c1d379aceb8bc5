#pragma once
// The model of the continuous crystallizer: each listed component crystallizes by its
// percent out of the feed's liquids into the solid, then the whole solid leaves as the
// crystal product with liquid of the mother liquor's make-up at a moisture w on a wet basis
// (liquid mass = w / (100 - w) x the crystals' mass; none when no moisture is given, which
// is reported as 0), and the rest as the mother liquor; both shifted by the residence
// time. Message 10000327 names a listed component the feed holds no liquid of.

#include <string>

#include "foundation/Array.h"
#include "operations/continuous/ContinuousModel.h"
#include "platform/material/PureComponent.h"

namespace bw {

class ContinuousCrystallizeModel : public ContinuousModel {
 public:
  explicit ContinuousCrystallizeModel(EquipmentUnit* sourceUnit);

  void setComponents(const Array<PureComponent>& components, const Array<double>& percents);
  void setCrystalDestination(IEquipmentUnit* unit) { crystalDestination_ = unit; }
  void setCrystalStreamData(const OutletStreamData& data) { crystalData_ = data; }
  // Taken unless 1e35.
  void setPercentMoisture(double percent);
  void setMotherLiquorDestination(IEquipmentUnit* unit) { motherLiquorDestination_ = unit; }
  void setMotherLiquorStreamData(const OutletStreamData& data) { motherLiquorData_ = data; }

  double getPercentMoisture() const { return percentMoisture_; }

  int runCalculation() override;

 private:
  // The feed with the listed components' crystallized share moved into the solid.
  Contents crystallize(const Contents& feed);

  Array<PureComponent> components_;
  Array<double> componentPercents_;
  double percentMoisture_ = 1e35;
  IEquipmentUnit* crystalDestination_ = nullptr;       // not owned
  IEquipmentUnit* motherLiquorDestination_ = nullptr;  // not owned
  OutletStreamData crystalData_;
  OutletStreamData motherLiquorData_;
};

}  // namespace bw
