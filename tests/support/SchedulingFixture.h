#pragma once
// The plant and step of OperationFixture, readied for scheduling an operation's run:
//   R-101 (101) and R-102 (104) form pool R-PAIR (110); V-120 (120) is a plain vessel that
//   tests list as shared-exclusive; CF-140 (140) a continuous filter; V-901 (901) a storage
//   vessel no operation's parameters name; INV-501 an inventory location.
//   The project's simulation options: "BATCH" (AlgorithmOption settable) and "PLAN" with
//   just-in-time scheduling.
//   The run's first step is the fixture's step; the units an operation takes are reset for
//   the run, and uses are recorded on them with `record`.

#include <memory>
#include <string>
#include <vector>

#include "equipment/BatchEquipmentUnit.h"
#include "operations/framework/BatchOperation.h"
#include "support/MaterialTestData.h"
#include "support/OperationFixture.h"

namespace bw::test {

// A batch operation whose times and result lists a test sets.
class ScheduledOperation : public BatchOperation {
 public:
  ScheduledOperation(long id, IUnitProcedure* owner) : BatchOperation(id, "Op " + std::to_string(id), owner) {}
  void setTimes(double start, double end) {
    startTime_ = start;
    endTime_ = end;
  }
  void addUtility(Utility* utility) { utilities_.add(utility); }
  void addService(EquipmentServiceSpec* service) { equipmentServices_.add(service); }
  Array<std::string> getMessageTexts() const { return messageTexts_; }
  Array<long> getMessageIds() const { return messageIDs_; }
};

// Builds fake paths (each remembers its path id) and names model n "Model n".
class FakeEmissionServices : public IEmissionServices {
 public:
  std::unique_ptr<IEmissionControlPath> createEmissionControlPath(IOperation*, long, long pathID,
                                                                  long equipmentID) override {
    auto path = std::make_unique<FakeEmissionControlPath>(equipmentID);
    path->pathId = pathID;
    return path;
  }
  std::string getAirEmissionModelName(long modelID) const override { return "Model " + std::to_string(modelID); }
  void calculateAirEmissions(IOperation*, int, Array<std::string>& messageTexts, Array<long>& messageIds) override {
    messageTexts.removeAll();
    messageIds.removeAll();
  }
};

// Builds the same fake paths and, as a real path does when it reads its devices, first looks
// up the device units through the operation, which adds them to the operation's own units.
class DeviceLookupEmissionServices : public FakeEmissionServices {
 public:
  std::unique_ptr<IEmissionControlPath> createEmissionControlPath(IOperation* operation, long stepID, long pathID,
                                                                  long equipmentID) override {
    if (auto* own = dynamic_cast<Operation*>(operation)) {
      for (long device : deviceIds) own->getEquipmentUnits(device, "Batch");
    }
    return FakeEmissionServices::createEmissionControlPath(operation, stepID, pathID, equipmentID);
  }
  std::vector<long> deviceIds;
};

class SchedulingFixture : public OperationFixture {
 public:
  SchedulingFixture();
  ~SchedulingFixture();

  // A new operation of the step's unit procedure, known to the step.
  ScheduledOperation& addOperation(long id);
  // The units of the equipment or pool id taken by the operation, reset for the run once;
  // the first (the only one for a unit id).
  EquipmentUnit* take(Operation& operation, long equipmentOrPoolID);
  BatchEquipmentUnit* batchUnit(long id);
  // One use of the unit by the operation in the batch, from t0 to t1 (s).
  void record(EquipmentUnit* unit, IOperation* operation, int batch, double t0, double t1);
  // The "BATCH" options' algorithm, e.g. "Literal SFC".
  void setAlgorithm(const std::string& algorithm);

  ComponentLibrary components{true};
  std::vector<std::unique_ptr<ScheduledOperation>> operations;
};

}  // namespace bw::test
