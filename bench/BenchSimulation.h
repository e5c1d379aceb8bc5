#pragma once
// A run controller for benchmarks of operations outside a run: default options, no steps,
// no emission services or external model links; the AirEmission option as asked.

#include <string>

#include "foundation/neighbours.h"

namespace bw::bench {

class BenchSimulation : public ISimulation {
 public:
  explicit BenchSimulation(int airEmission = 0) : airEmission_(airEmission) {}
  Array<EquipmentStateRecord*>* getEquipmentStateDefinitions() override { return nullptr; }
  int getAirEmissionOption() const override { return airEmission_; }
  IOperation* findOperationInSteps(long) const override { return nullptr; }
  IStep* getFirstStep() const override { return nullptr; }
  bool isSharedExclusiveEquipment(long) const override { return false; }
  bool isResimulating() const override { return false; }
  bool isResimulationRequested() const override { return false; }
  int getRunType() const override { return 0; }
  int getOverFlowOption() const override { return 1; }
  int getUnderFlowOption() const override { return 1; }
  std::string getAlgorithmOption() const override { return {}; }
  bool getInterleaveOption() const override { return false; }
  IEmissionServices* getEmissionServices() const override { return nullptr; }
  bool isToOriginalScale() const override { return false; }

 private:
  int airEmission_;
};

}  // namespace bw::bench
