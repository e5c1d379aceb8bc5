#pragma once
// An operation the factory builds in tests: while a ScriptedOperationType lives, the type
// number it names creates ScriptedRunOperation objects, so a step read from its database
// runs them through the real simulate frame. Each runs a model that lasts `duration` and
// changes nothing; a per-operation script can make it occupy equipment units of the plant
// (held unchanged for the model's time), give the step a batch size that scales with the
// operation, raise SIGINT or throw a database error first, or vent through emission
// services of its own. The type records which operations ran, in order. Header-only, so
// benchmarks use it too.

#include <csignal>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Simulation.h"
#include "equipment/EquipmentUnit.h"
#include "foundation/Contents.h"
#include "foundation/EquipmentUnitList.h"
#include "foundation/Stream.h"
#include "database/FieldDataSet.h"
#include "operations/framework/BatchOperation.h"
#include "operations/framework/FieldReaders.h"
#include "recipe/Step.h"
#include "platform/dao/DaoException.h"
#include "platform/host/Clock.h"
#include "support/RecipeStepRows.h"
#include "support/ScriptedModelOperation.h"

namespace bw::test {

struct OperationScript {
  bool raiseInterrupt = false;
  int interruptCount = 1;  // SIGINTs raised one right after another
  bool throwDatabaseError = false;
  // Time of the ScriptedRunClock spent in readData and in simulate.
  int readMilliseconds = 0;
  int simulateMilliseconds = 0;
  // Equipment ids the operation occupies for its whole time, each for the batch it runs.
  std::vector<long> units;
  // What each of those units holds for that time (what it held before when not given).
  std::optional<Contents> holds;
  // The unit objects found when the data were read serve every simulate, as a real
  // operation keeps its units: one that a design replaced in place is still this operation's.
  bool holdUnits = false;
  // s; the model's time (ScriptedRunOperation::duration when 0).
  double seconds = 0;
  // s per kmol of the batch size (batchSizeGroup) when `seconds` is 0: a larger batch takes
  // longer, as a charge at a fixed rate does.
  double secondsPerKmol = 0;
  // A batch size as the step's output gives it: readData takes field 100004 of this
  // parameter group (as stored, kmol), scale multiplies it, and each simulate sends that
  // many kmol of component keyOutputID out of the process (a stream to no unit), which the
  // step's output calculation counts when the component is its key output; an input as it
  // leaves. 0: no stream.
  long batchSizeGroup = 0;
  long keyOutputID = 0;
  // The emission services the run uses from this operation on (the run's own when null).
  IEmissionServices* emissions = nullptr;
  // A charge into the first of `units` from outside the plant: `chargeKmol` of the liquid
  // component `chargeComponent` at `chargeTemperature` (K), one stream over the model's time.
  long chargeComponent = 0;
  double chargeKmol = 0;
  double chargeTemperature = 300;
  // The charge reaches the unit with no stream carrying it: the run's conservation check
  // records an error.
  bool chargeUncarried = false;
  // Each simulate adds this many messages of a number typed "Warning": a run that counts
  // many warnings, cheaply.
  int warnings = 0;
  // Message numbers the model tells in every batch, each with the operation's name as its
  // first argument.
  std::vector<long> messages;
};

// The run clock while it lives: it stands still but for the time scripted operations spend,
// so the times a run stores are exact, however busy the machine.
class ScriptedRunClock {
 public:
  ScriptedRunClock() : previous_(setRunClockSource([] { return now(); })) {}
  ~ScriptedRunClock() { setRunClockSource(std::move(previous_)); }
  ScriptedRunClock(const ScriptedRunClock&) = delete;
  ScriptedRunClock& operator=(const ScriptedRunClock&) = delete;

  // Operations spend time whichever clock is installed; only this one reads it.
  static void pass(int milliseconds) {
    if (milliseconds > 0) now() += milliseconds;
  }

 private:
  static long long& now() {
    static long long milliseconds = 0;
    return milliseconds;
  }
  RunClockSource previous_;
};

class ScriptedRunOperation : public BatchOperation {
 public:
  static constexpr double duration = 600.0;  // s
  // "No available utility can serve this duty.", a visible warning.
  static constexpr long kScriptedWarning = 10000081;

  ScriptedRunOperation(long id, const std::string& label, IUnitProcedure* owner) : BatchOperation(id, label, owner) {}

  static std::map<long, OperationScript>& scripts() {
    static std::map<long, OperationScript> table;
    return table;
  }
  // Ids of the operations simulated since the last clear, in order.
  static std::vector<long>& simulated() {
    static std::vector<long> ids;
    return ids;
  }

  int simulate(int batch) override {
    const OperationScript& script = scripts()[getId()];
    if (script.raiseInterrupt)
      for (int i = 0; i < script.interruptCount; ++i) std::raise(SIGINT);
    ScriptedRunClock::pass(script.simulateMilliseconds);
    if (script.throwDatabaseError) throw dao::DaoException("Scripted database failure");
    if (auto* run = dynamic_cast<Simulation*>(getSimulation()); run && script.emissions)
      run->setEmissionServices(script.emissions);
    return simulateFrame(batch, [this, batch, &script](Contents*) -> std::unique_ptr<Model> {
      simulated().push_back(getId());
      double time = script.seconds > 0 ? script.seconds : duration;
      if (script.seconds <= 0 && script.secondsPerKmol > 0 && batchSize_ > 0) time = script.secondsPerKmol * batchSize_;
      auto model = std::make_unique<ScriptedModel>(time);
      for (int i = 0; i < script.warnings; ++i) model->addMessage(kScriptedWarning);
      model->setOperation(this);
      model->setBatchNumber(batch);
      for (long number : script.messages) model->addMessage(number, getName());
      if (script.batchSizeGroup != 0) {
        if (auto* step = dynamic_cast<Step*>(getStep())) step->addScalableOperation(this);
        if (script.keyOutputID != 0) {
          Stream product;
          product.addPureComponentToPhaseInMaterial(LIQUID1, PureComponent(script.keyOutputID), 1.0);
          product.setStartTime(getStartTime());
          product.setEndTime(getStartTime() + time);
          product.setMoleFlowRate(batchSize_ / time);
          // It comes from outside the plant as it leaves, so that the step's balance closes.
          product.setStreamType("Input");
          model->getStreams()->add(product);
        }
      }
      for (std::size_t position = 0; position < script.units.size(); ++position) {
        const long id = script.units[position];
        auto* unit = script.holdUnits && position < heldUnits_.size()
                         ? heldUnits_[position]
                         : dynamic_cast<EquipmentUnit*>(getEquipmentUnits(id, "Batch").getCurrentUnit());
        if (!unit) continue;
        unit->setSelectionPriority(batch);
        Contents before;
        if (script.holds)
          before = *script.holds;
        else if (const Contents* held = currentContentsOf(unit))
          before = *held;
        before.setEquipmentUnit(unit);
        before.setTime(getStartTime());
        Contents after = before;
        after.setTime(getStartTime() + time);
        if (script.chargeKmol > 0 && position == 0) {
          Contents charge;
          charge.addComponentToPhase(LIQUID1, PureComponent(script.chargeComponent), script.chargeKmol);
          charge.setTemperature(script.chargeTemperature);
          after += charge;
          after.setTemperature(script.chargeTemperature);
          Stream in(charge);
          in.setStartTime(getStartTime());
          in.setEndTime(getStartTime() + time);
          in.setMoleFlowRate(script.chargeKmol / time);
          in.setToUnits(EquipmentUnitList(unit));
          if (!script.chargeUncarried) model->getStreams()->add(in);
        }
        model->getContentsStates()->add(before);
        model->getContentsStates()->add(after);
      }
      return model;
    });
  }
  // The scripted units become the operation's own, so its start waits for them.
  void readData(dao::Database*) override {
    const OperationScript& script = scripts()[getId()];
    ScriptedRunClock::pass(script.readMilliseconds);
    if (script.batchSizeGroup != 0) {
      readFieldValue(100004, &batchSize_, CFieldDataSet::Instance(), getStepId(), script.batchSizeGroup);
      // What it read scales with the batch, before its first run too.
      if (auto* step = dynamic_cast<Step*>(getStep())) step->addScalableOperation(this);
    }
    heldUnits_.clear();
    for (long id : script.units)
      heldUnits_.push_back(dynamic_cast<EquipmentUnit*>(getEquipmentUnits(id, "Batch").getCurrentUnit()));
    setDataValid(true);
  }

  void scale(double factor) override { batchSize_ *= factor; }

  static std::unique_ptr<Operation> create(long operationID, const std::string& label, IUnitProcedure* owner) {
    return std::make_unique<ScriptedRunOperation>(operationID, label, owner);
  }

 private:
  double batchSize_ = 0;  // kmol
  std::vector<EquipmentUnit*> heldUnits_;  // not owned
};

// The factory builds scripted run operations for the type number while it lives; scripts
// and the record of simulated operations start and end empty.
class ScriptedOperationType {
 public:
  // Type 1 by default: a class no test of the run builds otherwise.
  explicit ScriptedOperationType(long typeNumber = 1) : typeNumber_(typeNumber), creator_(typeNumber, &ScriptedRunOperation::create) {
    clear();
  }
  ~ScriptedOperationType() { clear(); }
  ScriptedOperationType(const ScriptedOperationType&) = delete;
  ScriptedOperationType& operator=(const ScriptedOperationType&) = delete;

  long typeNumber() const { return typeNumber_; }
  static OperationScript& script(long operationID) { return ScriptedRunOperation::scripts()[operationID]; }
  static std::vector<long>& simulated() { return ScriptedRunOperation::simulated(); }

 private:
  static void clear() {
    ScriptedRunOperation::scripts().clear();
    ScriptedRunOperation::simulated().clear();
  }

  long typeNumber_;
  ScopedOperationCreator creator_;
};

}  // namespace bw::test
