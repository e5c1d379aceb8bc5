#pragma once
// The connection manager: knows where the project and reference databases are, opens the
// project, step and recipe-language databases on first use and keeps them open.
//
// On-disk layout (stand-alone):
//   project directory   project.db, and step_<step id>.db for each recipe step
//   database directory  equipment.db, catalog.db (catalog equipment), catalog_utility.db,
//                       materials.db, regulatory.db, recipe_language.db,
//                       results_template.db (copied for every run's results)
// File names come from these constants and from step ids only, never from other text.
//
// A database that exists but cannot be opened is reported once (its description names the
// file) and answered as null until the paths are set again, each later ask noting the same
// failure again in the data-access failure log (so every run that needs it fails); a step
// with nothing at its database file's name is answered as null without a message.
//
// The manager also holds the project's lock (ProjectLock) for a run that writes.

#include <map>
#include <memory>
#include <string>

#include "platform/dao/FailureLog.h"
#include "platform/host/ProjectLock.h"

namespace bw {

namespace dao {
class Database;
}

namespace dblayout {
inline constexpr char kProjectDatabase[] = "project.db";
inline constexpr char kEquipmentDatabase[] = "equipment.db";
inline constexpr char kCatalogEquipmentDatabase[] = "catalog.db";
inline constexpr char kCatalogUtilityDatabase[] = "catalog_utility.db";
inline constexpr char kMaterialsDatabase[] = "materials.db";
inline constexpr char kRegulatoryCategoryDatabase[] = "regulatory.db";
inline constexpr char kRecipeLanguageDatabase[] = "recipe_language.db";
inline constexpr char kResultsTemplate[] = "results_template.db";
// "step_<id>.db"
std::string stepDatabaseFile(unsigned long stepId);
}  // namespace dblayout

class CDBConnectionMngr {
 public:
  static CDBConnectionMngr* Instance();
  // Closes every database it holds and deletes the instance; the next Instance starts afresh.
  static void Destroy();

  CDBConnectionMngr();
  ~CDBConnectionMngr();
  CDBConnectionMngr(const CDBConnectionMngr&) = delete;
  CDBConnectionMngr& operator=(const CDBConnectionMngr&) = delete;

  // Non-zero: the engine runs inside the host application.
  void SetCalledFromVantrel(int called) { calledFromVantrel_ = called; }
  // Directories; a trailing separator is added when missing. Setting the project path
  // closes the databases of the previous project.
  void SetOriginalProjectPath(const std::string& path);
  void SetProjectPath(const std::string& path);
  void SetDatabaseDirPath(const std::string& path);

  // On: the databases are opened only to be read, each as it is, so that queries change no
  // file (a read-only project is read too); off (the default): the project and step
  // databases are opened for writing. Changing it closes the project's databases.
  void SetQueryOnly(bool on);
  bool IsQueryOnly() const { return queryOnly_; }

  int GetCalledFromVantrel() const { return calledFromVantrel_; }
  // Not owned by the caller; null when there is no such database or it cannot be opened.
  dao::Database* GetProjectDB();
  dao::Database* GetRecipeLanguageDB();
  dao::Database* GetStepDB(unsigned long stepId);

  // Paths are "" while the directory they lie in is not set.
  std::string GetDBPath() const;
  std::string GetStepDBPath(unsigned long stepId) const;  // "" when the step has no database file
  std::string GetEquipDBPath() const;
  std::string GetCatEquipDBPath() const;
  std::string GetCatalogUtilityDBPath() const;
  std::string GetMaterialsDBPath() const;
  std::string GetRegulatoryCategoryDBPath() const;
  std::string GetRecipeLanguageDBPath() const;
  std::string GetResultsDBPath() const;  // the results template
  // The project directory, with its trailing separator.
  std::string GetProjectDirectory() const { return projectDir_; }
  // The original project's directory, or the project directory when none was set.
  std::string GetOriginalProjectDirectory() const;
  // The name of the original project's (or the project's) directory.
  std::string GetProjectName() const;

  // The project directory's lock, taken once and kept until the project path is set again
  // or the manager is destroyed. Held at once inside the host application, which owns the
  // project's files. `taken` tells whether this call took it (it was not held before).
  ProjectLock::Result LockProject(std::string* reason = nullptr, bool* taken = nullptr);
  // Closes the databases it holds but keeps the project's lock: the project's files can then
  // be put back as they were before anyone else writes them.
  void CloseDatabasesKeepingLock();

 private:
  struct Held {
    std::unique_ptr<dao::Database> db;
    bool failed = false;
    dao::Failure failure;
  };
  dao::Database* openHeld(Held& held, const std::string& path, bool readOnly);
  void closeProjectDatabases();
  std::string inDatabaseDir(const char* file) const;

  int calledFromVantrel_ = 0;
  bool queryOnly_ = false;
  std::string originalProjectDir_;
  std::string projectDir_;
  std::string databaseDir_;
  Held project_;
  Held recipeLanguage_;
  std::map<unsigned long, Held> steps_;
  ProjectLock lock_;
};

}  // namespace bw
