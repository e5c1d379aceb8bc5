#pragma once
// A continuous operation whose simulate lasts a fixed time from the start its chart element
// gave it, with the source and process units a test hands it. Header-only, so benchmarks
// use it too.

#include <string>

#include "foundation/EquipmentUnitList.h"
#include "operations/continuous/ContOperation.h"

namespace bw::test {

class ScriptedContOperation : public ContOperation {
 public:
  ScriptedContOperation(long id, const std::string& label, IUnitProcedure* unitProcedure, double duration = 100)
      : ContOperation(id, label, unitProcedure), duration(duration) {
    setDisplayName(label, 1, static_cast<int>(id));
  }

  int simulate(int batch) override {
    ++calls;
    endTime_ = startTime_ + duration;
    endSimulate(batch);
    return 0;
  }
  void readData(dao::Database*) override {}

  void setUnits(IEquipmentUnit* source, IEquipmentUnit* process) {
    sourceUnits_ = EquipmentUnitList(source);
    processUnits_ = EquipmentUnitList(process);
  }
  void setFeedRate(double rate) { feedRate_ = rate; }
  double getFeedRate() const { return feedRate_; }

  double duration;  // s
  int calls = 0;
};

}  // namespace bw::test
