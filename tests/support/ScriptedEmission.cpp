/*
 * Replaces the emission estimate with amounts from a script while the base classes' driver still
 * runs. The services build a driver for each call, the driver builds one model, and the model
 * emits what the script says.
 */
#include "support/ScriptedEmission.h"

#include <memory>

namespace bw::test {

void ScriptedEmissionModel::calculate(Operation* operation) {
  prepareMethod(operation);  // the shared preparation; the script stands for the method
  for (const auto& [id, kmol] : script_.uncontrolled)
    uncontrolledEmission_.addComponentToPhase(VAPOR, PureComponent(id), kmol);
  for (const auto& [id, kmol] : script_.controlled)
    controlledEmission_.addComponentToPhase(VAPOR, PureComponent(id), kmol);
  // Assigned, not added, so the script's figure replaces what the preparation left.
  nonCondensableMoles_ = script_.nonCondensableMoles;
  for (const Stream& stream : script_.streams) emissionStreams_.add(stream);
}

void ScriptedEmissionModel::applyMassBalanceLimit() {
  // The uncapped branch still has to build the emission streams, as only the cap is to be left
  // out.
  if (script_.uncapped)
    buildEmissionStreams();
  else
    AirEmissionModel::applyMassBalanceLimit();
}

void ScriptedAirEmission::createModels(Operation*) {
  // Clearing first leaves exactly one model, however often this is called.
  models_.clear();
  models_.push_back(std::make_unique<ScriptedEmissionModel>(script_));
}

void ScriptedEmissionServices::calculateAirEmissions(IOperation* operation, int batch,
                                                     Array<std::string>& messageTexts, Array<long>& messageIds) {
  ++runs;
  // The driver takes a copy of the script, so a change a test makes between calls applies from the
  // next one.
  ScriptedAirEmission driver(script);
  run(driver, operation, batch, messageTexts, messageIds);
}

}  // namespace bw::test
