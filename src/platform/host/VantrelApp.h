#pragma once
// The host application's object, as the engine reads it when it runs inside the host. It
// is absent when the engine runs stand-alone (or the host has not installed it).

#include <string>
#include <vector>

namespace bw {

namespace dao {
class Database;
}

class IVantrelApp {
 public:
  struct StepDatabase {
    unsigned long stepId;
    dao::Database* database;  // open, not owned
    std::string path;
  };

  virtual ~IVantrelApp() = default;
  virtual dao::Database* getProjectDatabase() const = 0;
  virtual dao::Database* getRecipeLanguageDatabase() const = 0;
  // The open step databases, in the host's order.
  virtual std::vector<StepDatabase> getStepDatabases() const = 0;
  virtual std::string getProjectName() const = 0;
  virtual std::string getOriginalProjectPath() const = 0;
  virtual std::string getProjectDatabasePath() const = 0;
  virtual std::string getEquipmentDatabasePath() const = 0;
  virtual std::string getCatalogEquipmentDatabasePath() const = 0;
  virtual std::string getCatalogUtilityDatabasePath() const = 0;
  virtual std::string getMaterialsDatabasePath() const = 0;
  virtual std::string getRegulatoryCategoryDatabasePath() const = 0;
  virtual std::string getResultsDatabasePath() const = 0;
  virtual std::string getProjectDirectory() const = 0;
  virtual std::string getProjectPath() const = 0;
  virtual std::string getInstallPath() const = 0;
};

// The host's object, or null when there is none.
IVantrelApp* getVantrelApp();
// Installs the host's object (null removes it) and answers the one it replaces.
IVantrelApp* setVantrelApp(IVantrelApp* app);

}  // namespace bw
