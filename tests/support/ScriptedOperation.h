#pragma once
// An operation whose simulate follows a script: it lasts a fixed time from the start its
// chart element gave it and answers the queued return codes (0 once the queue is empty),
// recording each call. With the helpers below, tests and benchmarks build charts of such
// operations inside a real step. Header-only, so benchmarks use it too.

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "operations/framework/BatchOperation.h"
#include "recipe/SfcElement.h"
#include "recipe/SfcTransition.h"
#include "recipe/StartElement.h"
#include "recipe/Step.h"
#include "recipe/UnitProcedure.h"

namespace bw::test {

class ScriptedOperation : public BatchOperation {
 public:
  ScriptedOperation(long id, const std::string& label, IUnitProcedure* unitProcedure, double duration = 100)
      : BatchOperation(id, label, unitProcedure), duration(duration) {
    setDisplayName(label, 1, static_cast<int>(id));
    // A chart's START is the element of its own type, as a step's data give it.
    if (label == "START") setOperationTypeId(kStartElementType);
  }

  int simulate(int batch) override {
    ++calls;
    if (isSecondPass()) ++secondPassCalls;
    if (recordStarts) starts.push_back(startTime_);
    if (requestSecondPass && !isSecondPass() && getSfcElement()) getSfcElement()->setSecondPassRequest(true);
    endTime_ = startTime_ + duration;
    int result = 0;
    if (!results.empty()) {
      result = results.front();
      results.pop_front();
    }
    if (result == 0) endSimulate(batch);
    return result;
  }
  void readData(dao::Database*) override {}
  double getSimulationTime() override { return 0; }
  std::string getOperationMode() const override { return mode; }
  // The times of a simulated operation, for tests that place its uses themselves (s).
  void setTimes(double start, double end) {
    startTime_ = start;
    endTime_ = end;
  }

  double duration;  // s
  std::deque<int> results;
  std::string mode = "BATCH";
  bool requestSecondPass = false;
  bool recordStarts = true;
  int calls = 0;
  int secondPassCalls = 0;
  std::vector<double> starts;
};

// The step owns what these make; each returns the new object for the test to use.
inline UnitProcedure* addUnitProcedure(Step& step, long id, const std::string& name) {
  auto unitProcedure = std::make_unique<UnitProcedure>(id, name, &step);
  UnitProcedure* raw = unitProcedure.get();
  step.addUnitProcedure(std::move(unitProcedure));
  return raw;
}

inline ScriptedOperation* addScriptedOperation(Step& step, UnitProcedure& unitProcedure, long id,
                                               const std::string& label, double duration = 100) {
  auto operation = std::make_unique<ScriptedOperation>(id, label, &unitProcedure, duration);
  ScriptedOperation* raw = operation.get();
  step.addOperation(std::move(operation));
  return raw;
}

// The operation's element, added to the unit procedure's chart.
inline SfcElement* addOperationElement(Step& step, UnitProcedure& unitProcedure, Operation* operation) {
  auto element = std::make_unique<SfcElement>(operation);
  SfcElement* raw = element.get();
  step.addOperationElement(std::move(element));
  unitProcedure.addOperationElement(raw);
  return raw;
}

// The unit procedure's element, added to the step's chart.
inline SfcElement* addUnitProcedureElement(Step& step, UnitProcedure* unitProcedure) {
  auto element = std::make_unique<SfcElement>(unitProcedure);
  SfcElement* raw = element.get();
  step.addUnitProcedureElement(std::move(element));
  step.addUnitProcedureElementToChart(raw);
  return raw;
}

// A transition from the from-elements (each registers it as outgoing) to the to-elements.
inline SfcTransition* connect(Step& step, const std::vector<SfcElement*>& from, const std::vector<SfcElement*>& to,
                              bool unitProcedureLevel = false) {
  std::string label = "T";
  label += std::to_string(step.getOperationTransitionCount() + step.getUnitProcedureTransitionCount() + 1);
  auto transition = std::make_unique<SfcTransition>(std::move(label));
  SfcTransition* raw = transition.get();
  for (SfcElement* element : from) raw->addFromElement(element);
  for (SfcElement* element : to) raw->addToElement(element);
  if (unitProcedureLevel) {
    step.addUnitProcedureTransition(std::move(transition));
  } else {
    step.addOperationTransition(std::move(transition));
  }
  return raw;
}

// Links the elements one after the other; the last gets a transition without to-elements.
inline void connectInSeries(Step& step, const std::vector<SfcElement*>& elements, bool unitProcedureLevel = false) {
  for (size_t i = 0; i + 1 < elements.size(); ++i) connect(step, {elements[i]}, {elements[i + 1]}, unitProcedureLevel);
  if (!elements.empty()) connect(step, {elements.back()}, {}, unitProcedureLevel);
}

}  // namespace bw::test
