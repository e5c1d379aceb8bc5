#pragma once
// An operation the factory builds in tests: while a ScriptedOperationType lives, the type
// number it names creates ScriptedRunOperation objects, so a step read from its database
// runs them through the real simulate frame. Each runs a model that lasts `duration` and
// changes nothing; a per-operation script can make it raise SIGINT or throw a database
// error first. The type records which operations ran, in order. Header-only, so
// benchmarks use it too.

#include <csignal>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/OperationFactory.h"
#include "operations/framework/BatchModel.h"
#include "operations/framework/BatchOperation.h"
#include "platform/dao/DaoException.h"

namespace bw::test {

struct OperationScript {
  bool raiseInterrupt = false;
  bool throwDatabaseError = false;
};

class ScriptedOperationType {
 public:
  // Type 1 by default: a class no test of the run builds otherwise.
  explicit ScriptedOperationType(long typeNumber = 1);
  ~ScriptedOperationType() {
    setOperationCreator(typeNumber_, previous_);
    scripts().clear();
    simulated().clear();
  }
  ScriptedOperationType(const ScriptedOperationType&) = delete;
  ScriptedOperationType& operator=(const ScriptedOperationType&) = delete;

  long typeNumber() const { return typeNumber_; }
  static OperationScript& script(long operationID) { return scripts()[operationID]; }
  // Ids of the operations simulated since the last clear, in order.
  static std::vector<long>& simulated() {
    static std::vector<long> ids;
    return ids;
  }

 private:
  static std::map<long, OperationScript>& scripts() {
    static std::map<long, OperationScript> table;
    return table;
  }

  long typeNumber_;
  OperationCreator previous_ = nullptr;
};

class ScriptedRunOperation : public BatchOperation {
 public:
  static constexpr double duration = 600.0;  // s

  ScriptedRunOperation(long id, const std::string& label, IUnitProcedure* owner) : BatchOperation(id, label, owner) {}

  int simulate(int batch) override {
    const OperationScript& script = ScriptedOperationType::script(getId());
    if (script.raiseInterrupt) std::raise(SIGINT);
    if (script.throwDatabaseError) throw dao::DaoException("Scripted database failure");
    return simulateFrame(batch, [this, batch](Contents*) -> std::unique_ptr<Model> {
      ScriptedOperationType::simulated().push_back(getId());
      auto model = std::make_unique<NoChangeModel>();
      model->setOperation(this);
      model->setBatchNumber(batch);
      return model;
    });
  }
  void readData(dao::Database*) override { setDataValid(true); }

  static std::unique_ptr<Operation> create(long operationID, const std::string& label, IUnitProcedure* owner) {
    return std::make_unique<ScriptedRunOperation>(operationID, label, owner);
  }

 private:
  class NoChangeModel : public BatchModel {
   public:
    NoChangeModel() { duration_ = duration; }
    int run() override { return 0; }
  };
};

inline ScriptedOperationType::ScriptedOperationType(long typeNumber) : typeNumber_(typeNumber) {
  setOperationCreator(typeNumber_, &ScriptedRunOperation::create, &previous_);
  scripts().clear();
  simulated().clear();
}

}  // namespace bw::test
