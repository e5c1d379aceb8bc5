#pragma once
// A batch operation for tests of the simulate frame. Its model lasts `duration` (3600 s)
// and moves given amounts of a constant-density liquid (8 kmol/m3) between batch vessels:
// each vessel a move names gets one (before, after) pair, before being what the vessel holds
// when the operation starts and after that less what leaves and plus what arrives; each
// move is one stream over the model's time. `adjust` may change the model's results while it
// runs, before its balance is checked and they are stored (more states, streams, messages or
// result rows).

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "operations/framework/BatchModel.h"
#include "operations/framework/BatchOperation.h"

namespace bw::test {

struct ScriptedMove {
  EquipmentUnit* from = nullptr;
  EquipmentUnit* to = nullptr;
  double kmol = 0.0;
};

class ScriptedModel : public BatchModel {
 public:
  // `calculation` fills the results while the model runs, before its balance is checked.
  explicit ScriptedModel(double duration, std::function<void(Model&)> calculation = {})
      : calculation_(std::move(calculation)) {
    duration_ = duration;
  }
  int runCalculation() override {
    if (calculation_) calculation_(*this);
    return 0;
  }

 private:
  std::function<void(Model&)> calculation_;
};

class ScriptedModelOperation : public BatchOperation {
 public:
  ScriptedModelOperation(long id, const std::string& label, IUnitProcedure* owner);

  // The operation's unit of that id, chosen for `batch`.
  EquipmentUnit* useUnit(long equipmentID, int batch);
  int simulate(int batch) override;
  void readData(dao::Database*) override { setDataValid(true); }
  // A fresh copy of `kmol` of the liquid held by the unit at time t.
  static Contents liquid(double kmol, EquipmentUnit* unit, double t);

  using Operation::addPackagingMaterial;

  std::vector<ScriptedMove> moves;
  double duration = 3600.0;
  std::function<void(Model&)> adjust;
  int modelRuns = 0;

 private:
  void buildResults(Model& model) const;
};

}  // namespace bw::test
