#pragma once
// The operation that heats or cools the contents of one batch vessel to a final
// temperature (operation types 25 and 26, one class), optionally after charging materials
// into it. Its parameters: the vessel, its heating device and agitator, the final
// temperature, the time and the U values (group 200006, whose vessel makes the data valid),
// the external exchanger (200056), the utility (200011, index 300041), the charges (200004)
// and a phase change (200003). Each simulate runs one BatchHeatModel in the heating mode of
// the ModelTypeID; its profiles become plots 1 (temperature), 2 (utility flow) and 6
// (utility outlet temperature) against time. Scaling multiplies the charges.

#include <memory>
#include <string>

#include "equipment/Utility.h"
#include "operations/thermal/VesselHeatingOperation.h"

namespace bw {

class BatchHeatTransfer : public VesselHeatingOperation {
 public:
  BatchHeatTransfer(long operationID, const std::string& label, IUnitProcedure* owner);
  ~BatchHeatTransfer() override;

  void readData(dao::Database* database) override;
  int simulate(int batch) override;
  void scale(double factor) override;
  bool writeOperationDetails() override;

  double getFinalTemperature() const { return finalTemperature_; }
  double getDuration() const { return duration_; }
  const Utility* getSpecifiedUtility() const { return specified_.get(); }
  // The heating step's utility of the last run; null when none heated.
  const Utility* getUsedUtility() const { return used_.get(); }
  const Array<double>& getUtilityFlowProfile() const { return utilityFlowProfile_; }
  const Array<double>& getUtilityTemperatureProfile() const { return utilityTemperatureProfile_; }

 private:
  double finalTemperature_ = 0.0;  // K
  double duration_ = 0.0;          // s
  std::unique_ptr<Utility> specified_;
  std::unique_ptr<Utility> used_;
  Array<double> utilityFlowProfile_;
  Array<double> utilityTemperatureProfile_;
};

}  // namespace bw
