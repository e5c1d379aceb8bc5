#include "support/ProjectFixture.h"

#include <filesystem>

#include "engine/Simulation.h"
#include "platform/material/AmbientConditions.h"

namespace bw::test {

ProjectFixture::ProjectFixture(const std::string& projectSql)
    : projectDir_(root_.file("project") + "/"), databaseDir_(root_.file("databases") + "/") {
  std::filesystem::create_directories(projectDir_);
  std::filesystem::create_directories(databaseDir_);
  makeDatabase(projectPath(), "project", projectSql);
  const struct {
    const char* kind;
    const char* file;
  } references[] = {
      {"equipment", dblayout::kEquipmentDatabase},
      {"catalog", dblayout::kCatalogEquipmentDatabase},
      {"catalog_utility", dblayout::kCatalogUtilityDatabase},
      {"materials", dblayout::kMaterialsDatabase},
      {"regulatory", dblayout::kRegulatoryCategoryDatabase},
      {"recipe_language", dblayout::kRecipeLanguageDatabase},
      {"results", dblayout::kResultsTemplate},
  };
  for (const auto& reference : references) makeDatabase(databasePath(reference.file), reference.kind);
}

// The shared sets read from this project (operation defaults, display units, materials …)
// go with it, as at a run's end, and so does the ambient state its defaults set, so that
// the next test reads its own project afresh.
ProjectFixture::~ProjectFixture() {
  Simulation::releaseRunSingletons();
  CAmbientConditions::Instance()->setAmbient(298.15, 101325.0);
  CDBConnectionMngr::Destroy();
}

std::string ProjectFixture::addStep(unsigned long stepId, const std::string& sql) {
  return makeDatabase(stepPath(stepId), "step", sql);
}

void ProjectFixture::connect() const {
  CDBConnectionMngr* manager = CDBConnectionMngr::Instance();
  manager->SetCalledFromVantrel(0);
  manager->SetProjectPath(projectDir_);
  manager->SetDatabaseDirPath(databaseDir_);
}

}  // namespace bw::test
