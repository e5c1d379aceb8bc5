#pragma once
// One stage of a staged solids operation (coating, fluid-bed drying): its number and the
// conditions of its parameter group. The owner's operation type chooses which field set
// fills the record (74 the coating set, 83 the fluid-bed set); an owner of any other type
// falls back on its label ("coat", "fluid-bed-dry", any case). The record converts nothing;
// 1e35 is a value not given.

#include <string>

#include "foundation/NumericHelpers.h"

namespace bw {

class BatchOperation;

class StageSpec {
 public:
  StageSpec() = default;
  StageSpec(const StageSpec&) = default;
  StageSpec& operator=(const StageSpec&) = default;
  // Reads the stage group `groupID` of the operation's step; a missing row keeps 1e35.
  StageSpec(BatchOperation* operation, long stepID, long groupID);

  int getStageNumber() const { return stageNumber_; }
  void setStageNumber(int number) { stageNumber_ = number; }
  double getTime() const { return time_; }
  void setTime(double time) { time_ = time; }
  double getInletAirTemperature() const { return inletAirTemperature_; }
  void setInletAirTemperature(double temperature) { inletAirTemperature_ = temperature; }
  double getAuxiliary1() const { return auxiliary1_; }
  double getAuxiliary2() const { return auxiliary2_; }
  double getAuxiliary3() const { return auxiliary3_; }
  double getSpeed() const { return speed_; }
  double getSprayRate() const { return sprayRate_; }
  void setSprayRate(double rate) { sprayRate_ = rate; }
  // The stage's parameter group (-999999999 for a stage not read from one), and the spray
  // rate it gave (1e35 when none).
  long getGroupID() const { return groupID_; }
  double getGivenSprayRate() const { return givenSprayRate_; }
  double getSolutionAmount() const { return solutionAmount_; }
  void setSolutionAmount(double amount) { solutionAmount_ = amount; }
  double getAuxiliary4() const { return auxiliary4_; }
  std::string getAuxiliary4Unit() const { return auxiliary4Unit_; }
  double getBedTemperature() const { return bedTemperature_; }
  void setBedTemperature(double temperature) { bedTemperature_ = temperature; }
  double getInletAirFlowRate() const { return inletAirFlowRate_; }
  void setInletAirFlowRate(double rate) { inletAirFlowRate_ = rate; }

 private:
  int stageNumber_ = 0;
  long groupID_ = kMissingId;
  double givenSprayRate_ = kNotGiven;
  double time_ = kNotGiven;
  double inletAirTemperature_ = kNotGiven;
  double auxiliary1_ = kNotGiven;
  double auxiliary2_ = kNotGiven;
  double auxiliary3_ = kNotGiven;
  double speed_ = kNotGiven;
  double sprayRate_ = kNotGiven;
  double solutionAmount_ = kNotGiven;
  double auxiliary4_ = kNotGiven;
  std::string auxiliary4Unit_;
  double bedTemperature_ = kNotGiven;
  double inletAirFlowRate_ = kNotGiven;
};

}  // namespace bw
