/*
 * Sets up one emission event and calculates models of it. The order matters: event() stores the
 * unit that record() and calculate() use afterwards, and changed defaults must be in place before
 * the model that needs them is calculated.
 */
#include "support/EmissionEventFixture.h"

namespace bw::test {

Contents EmissionEventFixture::state(const std::vector<PhaseAmount>& amounts, double temperature, double pressure,
                                     double time) {
  Contents contents = makeContents(amounts, temperature);
  // Pressure is set after the amounts and temperature, so the given value is the last one written.
  contents.setPressure(pressure);
  contents.setTime(time);
  return contents;
}

BatchEquipmentUnit* EmissionEventFixture::event(long unitID, const Contents& start, const Contents& end) {
  unit = vessel(unitID);
  recordUse(*unit, &operation, 1, start, end);
  return unit;
}

AirEmissionRecord EmissionEventFixture::record(int code) const {
  AirEmissionRecord r;
  // Before the first event there is no unit, and the record then carries unit id 0.
  r.chosenUnitId = unit ? unit->getId() : 0;
  r.airEmissionModelID = code;
  return r;
}

std::unique_ptr<OpenEmissionModel> EmissionEventFixture::calculate(const AirEmissionRecord& record,
                                                                   std::optional<double> displacedVolume) {
  auto model = std::make_unique<OpenEmissionModel>();
  model->setUp(&operation, unit, record, 1);
  // Belongs between set-up and calculation, so that the given volume is there when the methods
  // run.
  if (displacedVolume) model->setDisplacedVolume(*displacedVolume);
  model->calculate(&operation);
  return model;
}

void EmissionEventFixture::setDefaults(const std::string& sql) {
  runSql(projectPath(), sql);
  fresh_.reset();
  fresh_.emplace();
}

bool EmissionEventFixture::reportHas(const std::string& heading) const {
  // Two tabs must stand right before the heading, but anything may follow, so the beginning of a
  // heading is enough to match.
  return diagnosticsText().find("\t\t" + heading) != std::string::npos;
}

double vaporMoles(const Contents& emission, long componentID) {
  return emission.getComponentMolesInPhase(VAPOR, PureComponent(componentID));
}

}  // namespace bw::test
