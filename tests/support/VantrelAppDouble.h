/*
 * Lets a test play the host application: construction registers the object through setVantrelApp
 * and keeps the one it replaced, and destruction puts that one back. The getters read the public
 * fields at the moment of the call, so a test can change an answer between calls.
 */
#pragma once
// A host application object whose answers a test fills in; installed for its lifetime.

#include "platform/host/VantrelApp.h"

namespace bw::test {

// Instances may nest, but have to end in reverse order of creation; otherwise a destructor would
// reinstall a pointer to a double that is already gone.
class VantrelAppDouble : public IVantrelApp {
 public:
  VantrelAppDouble() { previous_ = setVantrelApp(this); }
  ~VantrelAppDouble() override { setVantrelApp(previous_); }
  // A copy would not be registered itself, yet its destructor would still reset the installed
  // application to previous_.
  VantrelAppDouble(const VantrelAppDouble&) = delete;
  VantrelAppDouble& operator=(const VantrelAppDouble&) = delete;

  // Both database pointers are borrowed: the test keeps ownership and has to keep them alive while
  // code may ask for them. Until set, they answer null.
  dao::Database* projectDatabase = nullptr;
  dao::Database* recipeLanguageDatabase = nullptr;
  std::vector<StepDatabase> stepDatabases;
  std::string projectName, originalProjectPath, projectDatabasePath, equipmentDatabasePath,
      catalogEquipmentDatabasePath, catalogUtilityDatabasePath, materialsDatabasePath,
      regulatoryCategoryDatabasePath, resultsDatabasePath, projectDirectory, projectPath, installPath;

  dao::Database* getProjectDatabase() const override { return projectDatabase; }
  dao::Database* getRecipeLanguageDatabase() const override { return recipeLanguageDatabase; }
  std::vector<StepDatabase> getStepDatabases() const override { return stepDatabases; }
  std::string getProjectName() const override { return projectName; }
  std::string getOriginalProjectPath() const override { return originalProjectPath; }
  std::string getProjectDatabasePath() const override { return projectDatabasePath; }
  std::string getEquipmentDatabasePath() const override { return equipmentDatabasePath; }
  std::string getCatalogEquipmentDatabasePath() const override { return catalogEquipmentDatabasePath; }
  std::string getCatalogUtilityDatabasePath() const override { return catalogUtilityDatabasePath; }
  std::string getMaterialsDatabasePath() const override { return materialsDatabasePath; }
  std::string getRegulatoryCategoryDatabasePath() const override { return regulatoryCategoryDatabasePath; }
  std::string getResultsDatabasePath() const override { return resultsDatabasePath; }
  std::string getProjectDirectory() const override { return projectDirectory; }
  std::string getProjectPath() const override { return projectPath; }
  std::string getInstallPath() const override { return installPath; }

 private:
  IVantrelApp* previous_ = nullptr;
};

}  // namespace bw::test
