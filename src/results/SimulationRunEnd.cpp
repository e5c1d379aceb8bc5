// The shared objects of one run: created after the results template was copied, released
// at the run's end on every road, so each run opens them afresh on its own databases and a
// run that did not commit leaves no rows behind (only the read-only connections of the
// reference files are kept for the next run); then the run's outputs are published or
// removed.

#include "database/ReferenceConnections.h"
#include "database/EmissionControlSets.h"
#include "database/FieldDataEquipmentFieldType.h"
#include "database/FieldDataSet.h"
#include "database/FieldValueSet.h"
#include "database/GroupDataSet.h"
#include "database/OperationDefaultsSet.h"
#include "database/RangeDataSet.h"
#include "database/ResultsDatabase.h"
#include "database/SimulationOptionSet.h"
#include "database/UOMDefaultsSet.h"
#include "database/VaporEmissionDefaultsSet.h"
#include "database/DatabaseLocator.h"
#include "engine/Simulation.h"
#include "foundation/RunFiles.h"
#include "platform/material/Materials.h"
#include "platform/siblings/VelloricApp.h"
#include "properties/CMaterialCommonSet.h"
#include "properties/CMaterialPropertySet.h"
#include "properties/CMaterialSet.h"
#include "properties/CVNInorganicPropertiesSet.h"
#include "properties/CVNPureCompPropertiesSet.h"
#include "properties/CVNThermoPropertiesSet.h"
#include "properties/CVNTransportPropertiesSet.h"
#include "properties/MaterialsConnection.h"

namespace bw {

void Simulation::openRunSingletons() {
  ResultsDatabase::Instance(getResultsDatabasePath().string());
  CMaterialPropertySet::Instance();
  CMaterialCommonSet::Instance();
  CMaterialSet::Instance();
  CVNPureCompPropertiesSet::Instance();
  CVNThermoPropertiesSet::Instance();
  CVNTransportPropertiesSet::Instance();
  CVNInorganicPropertiesSet::Instance();
  COperationDefaultsSet::Instance();
  CFieldDataSet::Instance();
  CFieldValueSet::Instance();
  CGroupDataSet::Instance();
}

void Simulation::releaseRunSingletons() {
  CFieldDataSet::Destroy();
  CFieldValueSet::Destroy();
  CGroupDataSet::Destroy();
  CFieldDataEquipmentFieldType::Destroy();
  CRangeDataSet::Destroy();
  COperationDefaultsSet::Destroy();
  CSimulationOptionSet::Destroy();
  CUOMDefaultsSet::Destroy();
  CVaporEmissionDefaultsSet::Destroy();
  releaseEmissionControlSets();
  // Each facade's Destroy also destroys the two material sets.
  CMaterialSet::Destroy();
  CVNPureCompPropertiesSet::Destroy();
  CVNThermoPropertiesSet::Destroy();
  CVNTransportPropertiesSet::Destroy();
  CVNInorganicPropertiesSet::Destroy();
  CMaterialPropertySet::Destroy();
  CMaterialCommonSet::Destroy();
  // The reference files' connections stay for the next run, which takes each while its file
  // is as this run left it: opening one reads its whole schema again.
  idleKeptMaterialsDatabase();
  idleKeptReferenceConnections();
  destroyResultsSets();
  ResultsDatabase::Destroy();
}

void Simulation::releaseRunConnections() {
  releaseRunSingletons();
  releaseKeptMaterialsDatabase();
  releaseKeptReferenceConnections();
  Materials::Instance()->releasePureComponentSource();
}

bool Simulation::closeRun() {
  getRunStartTime().reset();
  getResultsStartTime().reset();
  const bool completed = bw::closeRunFiles();
  CVelloricApp::DeleteFiles(getProjectName());
  releaseRunSingletons();
  return completed;
}

void Simulation::cleanUpRun() {
  closeRun();
  discardRunOutputs();
}

bool Simulation::cleanUpRunAndPublish(bool toOriginalProject) {
  const bool published = closeRun() && publishRunOutputs(toOriginalProject);
  discardRunOutputs();
  return published;
}

}  // namespace bw
