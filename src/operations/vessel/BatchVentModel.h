#pragma once
// Vents one vessel to the ambient pressure (operation default 43): gas of the vessel leaves
// when it is above, the unit's headspace gas enters when it is below. The amount is what
// the vessel's vent gives; the time is the vent time, or follows from the default vent flow
// (operation default 69). The vessel's default-pressure flag is as it found it afterwards.

#include <string>

#include "foundation/Contents.h"
#include "operations/framework/BatchModel.h"

namespace bw {

class BatchVentModel : public BatchModel {
 public:
  // A copy of the vessel contents becomes state 0.
  explicit BatchVentModel(const Contents& vessel);
  ~BatchVentModel() override;

  // s; only above 0 and given.
  void setVentTime(double time);
  // A category of -999999999 is stored as 0.
  void setExhaustStreamData(long categoryID, const std::string& userLabel, const std::string& companyCode);

  int runCalculation() override;

 private:
  double vesselCapacity_ = 0.0;
  double flowRate_ = 0.0;  // m3/s
  int categoryID_ = 0;
  std::string userLabel_;
  std::string companyCode_;
};

}  // namespace bw
