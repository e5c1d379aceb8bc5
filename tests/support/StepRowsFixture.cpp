/*
 * Builds, inside one project, what a step needs to write result rows: display units, a step row
 * and a separate results database bound to process-wide sets. The constructor clears those sets,
 * seeds the project, binds the results holder and reads the step last. The destructor drops the
 * step, clears the sets again and only then lets go of its own project.
 */
#include "support/StepRowsFixture.h"

#include "database/FieldDataSet.h"
#include "database/RStreamSummarySet.h"
#include "database/ResultsDatabase.h"
#include "database/UOMDefaultsSet.h"
#include "platform/material/Material.h"
#include "properties/CMaterialCommonSet.h"
#include "support/StepFixture.h"

namespace bw::test {

namespace {

// The set's ID 5 has to agree with the CUOMDefaultsSet::Instance(5) call in the constructor.
const char* const kUnitSet = R"sql(
INSERT INTO TblUOMSet VALUES (5, 'Results');
INSERT INTO TblUOMSetDetail (UOMSetID, UOMType, Unit) VALUES
  (5, 'Time', 'min'), (5, 'Temperature', 'K'), (5, 'Pressure', 'pa'), (5, 'Mole', 'kmole'),
  (5, 'Volume', 'Cubic m'), (5, 'Mass', 'kg'), (5, 'VolumeFlowRate', 'Cubic m/h'),
  (5, 'Density', 'kg/Cubic m'), (5, 'Viscosity', 'cp'), (5, 'MassHeatCapacity', 'J/kg-K'),
  (5, 'Energy', 'KJ'), (5, 'Currency', 'USD'), (5, 'AirEmissionFlowRate', 'acfm'),
  (5, 'StandardVolumetricFlowRate', 'SCMH'), (5, 'MoleFlowRate', 'kmole/h'), (5, 'ParticleSize', 'micron');
)sql";

// StepID 7 has to equal kStepId, and the closing semicolon lets the caller's stepSql be appended
// directly.
const char* const kStepRow = R"sql(
INSERT INTO Step (StepID, StepName, StepVersionName, BatchSize, BatchSizeMW, PotentialBatchSize, MinimumBatchSize,
                  ProductYield, ReactionText)
VALUES (7, 'Coupling', '1.0', 4, 25, 6, 1, 0.9, 'A + B -> C');
)sql";

}  // namespace

void StepRowsFixture::destroySets() {
  ResultsDatabase::Destroy();
  CRStreamSummarySet::Destroy();
  CUOMDefaultsSet::Destroy();
  CMaterialCommonSet::Destroy();
  CFieldDataSet::Destroy();
  Material::releaseCompositionSets();
}

// A project passed as `other` is borrowed, never deleted here, and its components are left as they
// are; the liquid's cost and BOD go only into the fixture's own project.
StepRowsFixture::StepRowsFixture(const std::string& stepSql, ProjectFixture* other) : other_(other) {
  // Shared sets kept from an earlier test could still refer to that test's databases, so they go
  // before anything new is opened.
  destroySets();
  if (!other_) {
    units_ = std::make_unique<BatchUnitFixture>();
    PureComponentData liquid = constantCpLiquidData();
    liquid.cost = 3.0;
    liquid.bod = 0.5;
    units_->components.add(liquid);
  }
  project().runSql(project().projectPath(), kUnitSet);
  project().addStep(kStepId, std::string(kStepRow) + stepSql);
  results_ = makeDatabase(dir_.file("results.db"), "results");
  ResultsDatabase::Instance(results_);
  CUOMDefaultsSet::Instance(5);
  Material::initializeStreamCounter(1);
  // The read may yield null; construction still completes then, so a test has to check `step`
  // before using it.
  step = StepFixture::readStep(kStepId);
  if (step) step->setSimulation(&simulation);
}

StepRowsFixture::~StepRowsFixture() {
  // The step goes while the sets and the project still exist, and the project goes last because
  // the shared sets may refer to its databases.
  step.reset();
  destroySets();
  units_.reset();
}

void StepRowsFixture::commit() { ResultsDatabase::Instance("")->commit(); }

std::unique_ptr<Stream> StepRowsFixture::liquidStream(const std::string& type, double start, double end,
                                                      double kmolPerSecond) {
  Material material;
  material.addPureComponentToPhaseInMaterial(LIQUID1, PureComponent(kConstantCpLiquidID), 1.0);
  material.setTemperature(350.0);
  auto stream = std::make_unique<Stream>(material);
  stream->setStreamID();
  stream->setStartTime(start);
  stream->setEndTime(end);
  stream->setMoleFlowRate(kmolPerSecond);
  stream->setStreamType(type);
  return stream;
}

}  // namespace bw::test
