/*
 * Simulates an operation whose only effect is a list of scripted moves of liquid between vessels.
 * simulate hands simulateFrame a callback that creates and runs one model, and buildResults fills
 * that model with contents states and streams worked out from the moves. Set the moves, the
 * duration and any adjust hook before simulating, since they are read while the model runs.
 */
#include "support/ScriptedModelOperation.h"

#include <algorithm>

#include "equipment/EquipmentUnit.h"
#include "foundation/EquipmentUnitList.h"
#include "support/ContentsTestSupport.h"
#include "support/MaterialTestData.h"

namespace bw::test {

ScriptedModelOperation::ScriptedModelOperation(long id, const std::string& label, IUnitProcedure* owner)
    : BatchOperation(id, label, owner) {
  setDisplayName(label, 1, 2);
  setModelName("Scripted");
  setDataValid(true);
}

EquipmentUnit* ScriptedModelOperation::useUnit(long equipmentID, int batch) {
  EquipmentUnitList units = getEquipmentUnits(equipmentID, "Batch");
  if (units.getCount() == 0) return nullptr;
  auto* unit = dynamic_cast<EquipmentUnit*>(units[0]);
  // The batch number serves as the selection priority, so it changes with each batch that uses the
  // unit.
  if (unit) unit->setSelectionPriority(batch);
  return unit;
}

Contents ScriptedModelOperation::liquid(double kmol, EquipmentUnit* unit, double t) {
  // Each call builds new contents of a single component in the LIQUID1 phase, so callers can add
  // or subtract the result freely.
  Contents c = makeContents({{LIQUID1, kConstantCpLiquidID, kmol}});
  c.setEquipmentUnit(unit);
  c.setTime(t);
  return c;
}

int ScriptedModelOperation::simulate(int batch) {
  // The `Contents` argument is ignored, because the starting contents are read per vessel in
  // buildResults.
  return simulateFrame(batch, [this, batch](Contents*) -> std::unique_ptr<Model> {
    auto model = std::make_unique<ScriptedModel>(duration, [this](Model& running) {
      // The hook runs after the results are built, so a test can alter or add to them.
      buildResults(running);
      if (adjust) adjust(running);
    });
    model->setOperation(this);
    model->setBatchNumber(batch);
    model->run();
    // Counted after run returns, so a model that throws is not included.
    ++modelRuns;
    return model;
  });
}

void ScriptedModelOperation::buildResults(Model& model) const {
  const double start = getStartTime();
  const double end = start + duration;
  // Lists each vessel once, in order of first mention, so that several moves on one vessel share a
  // pair of states. A null end of a move is skipped.
  std::vector<EquipmentUnit*> vessels;
  for (const ScriptedMove& move : moves) {
    for (EquipmentUnit* unit : {move.from, move.to}) {
      if (unit && std::find(vessels.begin(), vessels.end(), unit) == vessels.end()) vessels.push_back(unit);
    }
  }
  for (EquipmentUnit* vessel : vessels) {
    Contents before;
    // A vessel without current contents starts from an empty state.
    if (const Contents* current = currentContentsOf(vessel)) before = *current;
    before.setEquipmentUnit(vessel);
    before.setTime(start);
    Contents after = before;
    for (const ScriptedMove& move : moves) {
      // The moves add up: a vessel with 10 kmol that gives 4 and receives 1 ends with 7. A move
      // from a vessel to itself cancels out.
      if (move.from == vessel) after -= liquid(move.kmol, vessel, end);
      if (move.to == vessel) after += liquid(move.kmol, vessel, end);
    }
    after.setEquipmentUnit(vessel);
    // `after` began as a copy of `before` and so carries the start time until it is set here.
    after.setTime(end);
    model.getContentsStates()->add(before);
    model.getContentsStates()->add(after);
  }
  for (const ScriptedMove& move : moves) {
    Stream stream(liquid(move.kmol, move.from, start));
    stream.setStartTime(start);
    stream.setEndTime(end);
    // Moving 4 kmol in 100 s gives 0.04 kmol/s. A duration of zero gives a rate of 0 instead of a
    // division by zero.
    stream.setMoleFlowRate(duration > 0 ? move.kmol / duration : 0.0);
    stream.setFromUnits(EquipmentUnitList(move.from));
    stream.setToUnits(EquipmentUnitList(move.to));
    model.getStreams()->add(stream);
  }
}

}  // namespace bw::test
