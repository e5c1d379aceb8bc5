/*
 * Prepares a plant, solvents and in-memory run files for air-emission tests, and supplies the
 * states, sweeps and default settings they use. The constructor adds the equipment rows and
 * solvents and opens the diagnostics and log files, which the destructor closes again. A test
 * records a use of a vessel, runs a model on it and may then read the two files as text.
 */
#include "support/EmissionFixture.h"

#include <cmath>
#include <string>

#include "foundation/RunFiles.h"
#include "foundation/Utf16TextStream.h"
#include "support/ContentsTestSupport.h"
#include "support/ProjectDefaults.h"

namespace bw::test {

namespace {

// Unit 101 gets only a property row because the plant already has it; the other two need an
// equipment row as well.
const char* const kEmissionEquipmentSql = R"sql(
INSERT INTO EquipmentClass (EquipmentClassID, ClassName, EquipmentType) VALUES (134, 'Column - Chromatography', 'Batch');
INSERT INTO ActualEquipment (ActualEquipmentID, EquipmentClassID, PlantID, VNTag, Pool) VALUES
  (1134, 134, 1, 'COL-134', 0), (1201, 1, 1, 'R-1', 0);
INSERT INTO ActualEquipmentProperty (ActualEquipmentID, EquipmentPropertyID, PropertyName, ValueUOM, DoubleValue,
    TextValue) VALUES
  (101, 8, 'Total Volume', 'Cubic m', 6, NULL),
  (1134, 1, 'Capacity', 'Cubic m', 2.5, NULL), (1134, 2, 'Maximum Fill Factor (0 - 1)', NULL, 0.8, NULL),
  (1201, 1, 'Capacity', 'Cubic m', 2, NULL), (1201, 2, 'Surface Area', 'Square m', 2, NULL);
)sql";

std::string memoryText(RunFile file) {
  const Utf16TextStream* out = getRunFile(file);
  if (!out) return {};
  // The text is UTF-16, and its first two bytes, the place of the byte order mark, are skipped
  // before conversion. Fewer than two bytes, like a file that is not open, give an empty string.
  const std::string& bytes = out->memoryBytes();
  return bytes.size() < 2 ? std::string() : utf16leToUtf8(std::string_view(bytes).substr(2));
}

}  // namespace

PureComponentData solventData() {
  PureComponentData d = constantCpLiquidData();
  // Both ids must change together, or the copy would still point to the constants of the liquid it
  // was made from.
  d.materialID = d.constantsMaterialID = kSolventID;
  d.name = "Test Solvent";
  // The second coefficient is divided by T: at 379.89 K, 23.53632 - 12.0102 = 11.526, whose
  // exponential is about 101325 Pa.
  d.vaporPressure = siBlock({23.53632, -4562.545}, 150.0, 700.0);
  return d;
}

PureComponentData constantPressureSolventData(long id, double pressure) {
  PureComponentData d = constantCpLiquidData();
  d.materialID = d.constantsMaterialID = id;
  // The cast drops the fraction, so 5000 Pa gives "Solvent 5 kPa" and 5500 Pa would give the same
  // name.
  d.name = "Solvent " + std::to_string(static_cast<long>(pressure / 1000.0)) + " kPa";
  // With a single coefficient ln P has no temperature term: ln 5000 = 8.517 gives 5000 Pa from 150
  // to 700 K.
  d.vaporPressure = siBlock({std::log(pressure)}, 150.0, 700.0);
  return d;
}

PureComponentData constantSolventData() {
  PureComponentData d = constantPressureSolventData(kConstantSolventID, 3000.0);
  // Replaces the name "Solvent 3 kPa" that the pressure produced.
  d.name = "Constant Solvent";
  d.molecularWeight = 78.0;
  return d;
}

EmissionFixture::EmissionFixture() {
  runSql(equipmentPath(), kEmissionEquipmentSql);
  components.add(solventData());
  components.add(constantPressureSolventData(kSolvent5kPaID, 5000.0));
  components.add(constantPressureSolventData(kSolvent10kPaID, 10000.0));
  components.add(constantPressureSolventData(kSolvent20kPaID, 20000.0));
  components.add(constantSolventData());
  simulation.airEmission = 1;
  // Run files are reached by their key and not through the fixture, so those opened here have to
  // be closed in the destructor or they would outlive the test.
  openRunFileInMemory(RunFile::ADG);
  openRunFileInMemory(RunFile::LOG);
}

EmissionFixture::~EmissionFixture() {
  closeRunFile(RunFile::ADG);
  closeRunFile(RunFile::LOG);
}

void EmissionFixture::recordUse(BatchEquipmentUnit& unit, IOperation* operation, int batch, const Contents& start,
                                const Contents& end) {
  unit.startUse(start.getTime(), batch);
  // Working copies, because attaching the unit changes the contents and the caller's states are
  // const.
  Contents first = start;
  Contents last = end;
  // Each keeps the pressure it was given.
  for (Contents* state : {&first, &last}) {
    // Automatic pressure is off while the unit is attached, so that joining the vessel does not
    // replace the given pressure; it is turned on again for later changes.
    state->disableAutoPressure();
    state->setEquipmentUnit(&unit);
    state->enableAutoPressure();
  }
  // The use starts from what the unit holds at that time: that is `start` now.
  if (Contents* held = unit.getLastContentsAtStart()) *held = first;
  // A use without an operation is allowed: unit procedure and step are then null as well.
  IUnitProcedure* up = operation ? operation->getUnitProcedure() : nullptr;
  unit.recordUse(&first, &last, nullptr, operation, up, up ? up->getStep() : nullptr, batch, 0);
}

Contents EmissionFixture::liquid(double solvent, double partner, double temperature, double time, double air) {
  std::vector<PhaseAmount> amounts;
  if (solvent > 0) amounts.push_back({LIQUID1, kSolventID, solvent});
  if (partner > 0) amounts.push_back({LIQUID1, kConstantCpLiquidID, partner});
  // Two kmol of air become 0.42 kmol of oxygen and 1.58 kmol of nitrogen. Amounts of zero or less
  // add no entry, so the liquid has no vapour phase unless air is asked for.
  if (air > 0) {
    amounts.push_back({VAPOR, kOxygenID, 0.21 * air});
    amounts.push_back({VAPOR, kNitrogenID, 0.79 * air});
  }
  Contents contents = makeContents(amounts, temperature);
  contents.setTime(time);
  return contents;
}

Stream EmissionFixture::nitrogenSweep(double flow, double temperature, double pressure) {
  // The 1 kmol only gives the stream its composition; the flow is set last, once temperature and
  // pressure are in place.
  Stream sweep(makeContents({{VAPOR, kNitrogenID, 1.0}}, temperature));
  sweep.setTemperature(temperature);
  sweep.setPressure(pressure);
  sweep.setVolumeFlowRate(flow);
  return sweep;
}

std::string EmissionFixture::switchSql(long defaultID, const std::string& text) {
  // The switch text goes into the unit column and the value is cleared, so no earlier number stays
  // beside it.
  return "UPDATE [PREFER-OperationDefaults] SET CurrentDefaultValue = NULL, CurrentValueUOM = '" + text +
         "' WHERE OPDefaultID = " + std::to_string(defaultID) + ";";
}

std::string EmissionFixture::estimatedLeakRateSql() { return defaultsSql({{214, 0.0, "kg/h"}}); }

std::string EmissionFixture::diagnosticsText() const { return memoryText(RunFile::ADG); }

std::string EmissionFixture::logText() const { return memoryText(RunFile::LOG); }

}  // namespace bw::test
