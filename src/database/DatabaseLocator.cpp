/*
 * Answers each lookup by choosing between two sources, the host application's object and the
 * connection manager. Every lookup hands locate one lambda per source, and locate alone decides
 * which of them runs. Nothing is kept between calls, so an answer follows the state of the host or
 * manager at the time of the call.
 */
#include "database/DatabaseLocator.h"

#include "platform/host/DBConnectionMngr.h"
#include "platform/host/VantrelApp.h"

namespace bw {
namespace {

// What locate does when the engine runs inside the host but there is no host object: give an empty
// answer, or fall back on the manager.
enum class WithoutHostObject { Nothing, Manager };

// Inside the host: the host object's answer; without one, nothing (or the manager's).
// Stand-alone: the manager's.
template <class FromHost, class FromManager>
auto locate(FromHost fromHost, FromManager fromManager, WithoutHostObject without = WithoutHostObject::Nothing) {
  using T = decltype(fromManager(*CDBConnectionMngr::Instance()));
  // The manager is needed even inside the host, since it holds the flag that tells the two cases
  // apart.
  CDBConnectionMngr& manager = *CDBConnectionMngr::Instance();
  if (!manager.GetCalledFromVantrel()) return fromManager(manager);
  // The cast brings the host's answer to the manager's type, because a deduced return type must be
  // the same at every return. The T{} below is then a null handle or an empty text.
  if (const IVantrelApp* app = getVantrelApp()) return static_cast<T>(fromHost(*app));
  return without == WithoutHostObject::Manager ? fromManager(manager) : T{};
}

// The first host step database with this id.
const IVantrelApp::StepDatabase* hostStep(const std::vector<IVantrelApp::StepDatabase>& steps, unsigned long stepID) {
  // The result points into the caller's vector, so that vector must outlive its use.
  for (const IVantrelApp::StepDatabase& step : steps)
    if (step.stepId == stepID) return &step;
  return nullptr;
}

}  // namespace

dao::Database* getProjectDB() {
  return locate([](const IVantrelApp& app) { return app.getProjectDatabase(); },
                [](CDBConnectionMngr& m) { return m.GetProjectDB(); });
}

dao::Database* getRecipeLanguageDB() {
  return locate([](const IVantrelApp& app) { return app.getRecipeLanguageDatabase(); },
                [](CDBConnectionMngr& m) { return m.GetRecipeLanguageDB(); }, WithoutHostObject::Manager);
}

dao::Database* getStepDB(unsigned long stepID) {
  return locate(
      [stepID](const IVantrelApp& app) {
        // Kept in a local so that the entry found by hostStep stays valid until its handle has
        // been read.
        const auto steps = app.getStepDatabases();
        const IVantrelApp::StepDatabase* step = hostStep(steps, stepID);
        return step ? step->database : static_cast<dao::Database*>(nullptr);
      },
      [stepID](CDBConnectionMngr& m) { return m.GetStepDB(stepID); });
}

std::string getStepDBPath(unsigned long stepID) {
  return locate(
      [stepID](const IVantrelApp& app) {
        // The path is copied out as a string before this list goes away.
        const auto steps = app.getStepDatabases();
        const IVantrelApp::StepDatabase* step = hostStep(steps, stepID);
        return step ? step->path : std::string();
      },
      [stepID](CDBConnectionMngr& m) { return m.GetStepDBPath(stepID); });
}

std::string getDBPath() {
  return locate([](const IVantrelApp& app) { return app.getProjectDatabasePath(); },
                [](CDBConnectionMngr& m) { return m.GetDBPath(); });
}

std::string getEquipDBPath() {
  return locate([](const IVantrelApp& app) { return app.getEquipmentDatabasePath(); },
                [](CDBConnectionMngr& m) { return m.GetEquipDBPath(); });
}

std::string getCatEquipDBPath() {
  return locate([](const IVantrelApp& app) { return app.getCatalogEquipmentDatabasePath(); },
                [](CDBConnectionMngr& m) { return m.GetCatEquipDBPath(); });
}

std::string getCatalogUtilityDBPath() {
  return locate([](const IVantrelApp& app) { return app.getCatalogUtilityDatabasePath(); },
                [](CDBConnectionMngr& m) { return m.GetCatalogUtilityDBPath(); });
}

std::string getMaterialsDBPath() {
  return locate([](const IVantrelApp& app) { return app.getMaterialsDatabasePath(); },
                [](CDBConnectionMngr& m) { return m.GetMaterialsDBPath(); });
}

std::string getRegulatoryCategoryDBPath() {
  return locate([](const IVantrelApp& app) { return app.getRegulatoryCategoryDatabasePath(); },
                [](CDBConnectionMngr& m) { return m.GetRegulatoryCategoryDBPath(); });
}

std::string getResultsDBPath() {
  return locate([](const IVantrelApp& app) { return app.getResultsDatabasePath(); },
                [](CDBConnectionMngr& m) { return m.GetResultsDBPath(); });
}

std::string getProjectDirectory() {
  return locate([](const IVantrelApp& app) { return app.getProjectDirectory(); },
                [](CDBConnectionMngr& m) { return m.GetProjectDirectory(); });
}

std::string getProjectPath() {
  return locate([](const IVantrelApp& app) { return app.getProjectPath(); },
                [](CDBConnectionMngr& m) { return m.GetProjectDirectory(); });
}

// The host gives the path of the project itself, so its last part is cut off here; the manager's
// answer is used as it is. A host path without a separator or drive gives "".
std::string getOriginalProjectDirectory() {
  return locate([](const IVantrelApp& app) { return getDirectoryOfPath(app.getOriginalProjectPath()); },
                [](CDBConnectionMngr& m) { return m.GetOriginalProjectDirectory(); });
}

std::string getProjectName() {
  return locate([](const IVantrelApp& app) { return app.getProjectName(); },
                [](CDBConnectionMngr& m) { return m.GetProjectName(); }, WithoutHostObject::Manager);
}

// The manager has no such path, so its lambda ignores it and gives the empty text used
// stand-alone.
std::string getHostInstallPath() {
  return locate([](const IVantrelApp& app) { return app.getInstallPath(); },
                [](CDBConnectionMngr&) { return std::string(); });
}

// Differs from getProjectPath stand-alone, where this one is empty; an empty answer can also mean
// that the host object is absent.
std::string getHostProjectPath() {
  return locate([](const IVantrelApp& app) { return app.getProjectPath(); },
                [](CDBConnectionMngr&) { return std::string(); });
}

// Both kinds of separator count, and the last of either ends the directory: "C:\a/b.txt" gives
// "C:\a/". A path that ends with a separator comes back whole. "C:file.ext" gives "C:", the one
// non-empty result without a trailing separator. Setting bit 0x20 turns an ASCII capital into its
// small letter, so one range test covers both cases of the drive letter.
std::string getDirectoryOfPath(const std::string& path) {
  const auto separator = path.find_last_of("/\\");
  if (separator != std::string::npos) return path.substr(0, separator + 1);
  // A drive without a directory ("C:file.ext") keeps its drive.
  if (path.size() >= 2 && path[1] == ':' && ((path[0] | 0x20) >= 'a' && (path[0] | 0x20) <= 'z'))
    return path.substr(0, 2);
  // A bare file name has no directory part.
  return {};
}

}  // namespace bw
