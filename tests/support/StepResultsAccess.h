#pragma once
// Sets the results a run leaves on a step (key vessel, key stream, output materials, the
// plan totals and the batch size) so that the result writers and the drivers can be tested
// without the models that compute them.

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

#include "equipment/EquipmentUnit.h"
#include "platform/material/Material.h"
#include "recipe/Step.h"

namespace bw::test {

class StepResultsAccess {
 public:
  explicit StepResultsAccess(Step& step) : step_(step) {}

  void setKeyVessel(EquipmentUnit* unit) {
    step_.keyVessel = unit;
    step_.keyVesselId = unit ? unit->getId() : 0;
  }
  void setKeyStream(Stream* stream) { step_.keyStream = stream; }
  // Materials are shared with the caller; kmol of each in its vessel.
  void setKeyOutput(std::shared_ptr<Material> material, double moles,
                    std::shared_ptr<Material> vesselMixture = nullptr) {
    step_.outputMaterial = std::move(material);
    step_.vesselOutputMixture = std::move(vesselMixture);
    step_.keyOutputMoles = moles;
  }
  void setOutput2(std::shared_ptr<Material> material, long vesselID, double moles) {
    step_.output2Material = std::move(material);
    step_.output2VesselId = vesselID;
    step_.output2Moles = moles;
  }
  void setOutput3(std::shared_ptr<Material> material, long vesselID, double moles) {
    step_.output3Material = std::move(material);
    step_.output3VesselId = vesselID;
    step_.output3Moles = moles;
  }
  // kg of key output over the batches, and the sum of the batch yields.
  void setPlanTotals(int simulatedBatches, double keyOutputKg, double yieldSum) {
    step_.simulatedBatchCount = simulatedBatches;
    step_.totalKeyOutputMass = keyOutputKg;
    step_.batchYieldSum = yieldSum;
  }
  void setCycleTimeLimitingUnit(EquipmentUnit* unit) { step_.cycleTimeLimitingUnit = unit; }
  // s: the bottleneck's occupancy, the cycle time while fewer than two batches have ended.
  void setAverageCycleTime(double seconds) { step_.AverageCycleTime = seconds; }
  // The batch size a run computes from its output (kmol, kg/kmol).
  void setBatchSize(double kmol, double molecularWeight) {
    step_.BatchSize = kmol;
    step_.BatchSizeMW = molecularWeight;
  }
  // The step yield a run computes (a fraction; 0/0 when nothing was fed nor made).
  void setProductYield(double yield) { step_.ProductYield = yield; }
  // The batches the run simulated, in order.
  void setSimulatedBatches(std::initializer_list<int> batches) {
    step_.simulatedBatches.removeAll();
    for (int batch : batches) step_.simulatedBatches.add(batch);
  }
  void setName(std::string name) { step_.StepName = std::move(name); }
  // kmol on the batch-size basis.
  void setPotentialBatchSize(double kmol) { step_.PotentialBatchSize = kmol; }
  // The batch times (s) and the cycle time the step keeps while it ran one batch.
  void setBatchTimes(std::initializer_list<double> seconds, double averageCycleTime) {
    step_.batchTimes.removeAll();
    for (double time : seconds) step_.batchTimes.add(time);
    step_.AverageCycleTime = averageCycleTime;
  }
  void setReactionText(std::string text) { step_.ReactionText = std::move(text); }
  // One of the operations that made the key output.
  void addKeyOperation(Operation* operation) { step_.keyOperations.add(operation); }

 private:
  Step& step_;
};

}  // namespace bw::test
