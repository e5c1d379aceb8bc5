/*
 * Builds database paths from the directories set here and opens the project, recipe-language and
 * step databases when first asked for. Each one has a slot that is untried, open or failed, and
 * the getters go through openHeld, which moves an untried slot to one of the other two. Setting
 * the project path or switching query-only mode resets these slots and releases the project lock,
 * while setting the database directory resets the recipe-language slot alone. Pointers handed out
 * earlier die with their slot, so callers must ask again after such a change.
 */
#include "platform/host/DBConnectionMngr.h"

#include <sys/stat.h>

#include "platform/dao/DaoException.h"
#include "platform/dao/Database.h"
#include "platform/host/MessageSink.h"

namespace bw {
namespace {

std::unique_ptr<CDBConnectionMngr>& instance() {
  static std::unique_ptr<CDBConnectionMngr> manager;
  return manager;
}

// An empty path stays empty because emptiness means "not set" to the path getters; adding the
// separator would turn it into the root directory.
std::string asDirectory(const std::string& path) {
  if (path.empty() || path.back() == '/') return path;
  return path + '/';
}

// Anything standing at the name: a directory or a broken file there is a database that
// cannot be opened, not a missing one.
bool exists(const std::string& path) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0;
}

// Trailing separators go first, or the name would come out empty: "/plans/demo/" becomes
// "/plans/demo" and gives "demo". The root "/" keeps its one character and gives "".
std::string lastComponent(const std::string& directory) {
  std::string path = directory;
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

std::string dblayout::stepDatabaseFile(unsigned long stepId) { return "step_" + std::to_string(stepId) + ".db"; }

CDBConnectionMngr* CDBConnectionMngr::Instance() {
  if (!instance()) instance() = std::make_unique<CDBConnectionMngr>();
  return instance().get();
}

void CDBConnectionMngr::Destroy() { instance().reset(); }

CDBConnectionMngr::CDBConnectionMngr() = default;

CDBConnectionMngr::~CDBConnectionMngr() { closeProjectDatabases(); }

// The databases close before the lock goes, so nobody else can take the project while this manager
// still has its files open.
void CDBConnectionMngr::closeProjectDatabases() {
  CloseDatabasesKeepingLock();
  lock_.release();
}

// Assigning a fresh Held closes the database and also forgets a recorded failure, so the next ask
// tries the file again.
void CDBConnectionMngr::CloseDatabasesKeepingLock() {
  project_ = Held{};
  recipeLanguage_ = Held{};
  steps_.clear();
}

void CDBConnectionMngr::SetOriginalProjectPath(const std::string& path) { originalProjectDir_ = asDirectory(path); }

void CDBConnectionMngr::SetProjectPath(const std::string& path) {
  closeProjectDatabases();
  projectDir_ = asDirectory(path);
}

// Setting the mode it already has returns early, which keeps the open databases and the lock. A
// real change drops both, so a run that needs the lock must take it again.
void CDBConnectionMngr::SetQueryOnly(bool on) {
  if (on == queryOnly_) return;
  closeProjectDatabases();
  queryOnly_ = on;
}

// The recipe-language database is the only held one that lies in this directory; the project's
// databases and lock are left alone.
void CDBConnectionMngr::SetDatabaseDirPath(const std::string& path) {
  recipeLanguage_ = Held{};
  databaseDir_ = asDirectory(path);
}

// Answers the slot's database, opening it on the first ask. An empty path gives null without
// marking the slot failed, so a later ask can succeed once the directory is set. In query-only
// mode readOnly has no effect.
dao::Database* CDBConnectionMngr::openHeld(Held& held, const std::string& path, bool readOnly) {
  if (held.db) return held.db.get();
  if (held.failed) dao::FailureLog::note(held.failure);
  if (held.failed || path.empty()) return nullptr;
  auto db = std::make_unique<dao::Database>();
  try {
    if (queryOnly_)
      db->OpenToQuery(path);
    else
      db->Open(path, readOnly);
  } catch (const dao::DaoException& e) {
    held.failed = true;
    held.failure = {e.file(), e.reason(), e.description(), e.code()};
    showMessage(e.description());
    return nullptr;
  }
  // The slot takes the database only after the open succeeded, so a non-null db is one that
  // opened.
  held.db = std::move(db);
  return held.db.get();
}

dao::Database* CDBConnectionMngr::GetProjectDB() { return openHeld(project_, GetDBPath(), false); }

dao::Database* CDBConnectionMngr::GetRecipeLanguageDB() {
  return openHeld(recipeLanguage_, GetRecipeLanguageDBPath(), true);
}

dao::Database* CDBConnectionMngr::GetStepDB(unsigned long stepId) {
  // Held databases answer without looking at the disk: sets ask on every open.
  if (auto it = steps_.find(stepId); it != steps_.end() && (it->second.db || it->second.failed))
    return openHeld(it->second, std::string(), false);
  // The missing file is checked before steps_[stepId] would create an entry, so nothing is
  // remembered about it and a step file written later is found on the next ask.
  const std::string path = GetStepDBPath(stepId);
  if (path.empty()) return nullptr;
  return openHeld(steps_[stepId], path, false);
}

std::string CDBConnectionMngr::GetDBPath() const {
  return projectDir_.empty() ? std::string() : projectDir_ + dblayout::kProjectDatabase;
}

std::string CDBConnectionMngr::GetStepDBPath(unsigned long stepId) const {
  if (projectDir_.empty()) return {};
  const std::string path = projectDir_ + dblayout::stepDatabaseFile(stepId);
  return exists(path) ? path : std::string();
}

std::string CDBConnectionMngr::inDatabaseDir(const char* file) const {
  return databaseDir_.empty() ? std::string() : databaseDir_ + file;
}

std::string CDBConnectionMngr::GetEquipDBPath() const { return inDatabaseDir(dblayout::kEquipmentDatabase); }
std::string CDBConnectionMngr::GetCatEquipDBPath() const { return inDatabaseDir(dblayout::kCatalogEquipmentDatabase); }
std::string CDBConnectionMngr::GetCatalogUtilityDBPath() const { return inDatabaseDir(dblayout::kCatalogUtilityDatabase); }
std::string CDBConnectionMngr::GetMaterialsDBPath() const { return inDatabaseDir(dblayout::kMaterialsDatabase); }
std::string CDBConnectionMngr::GetRegulatoryCategoryDBPath() const {
  return inDatabaseDir(dblayout::kRegulatoryCategoryDatabase);
}
std::string CDBConnectionMngr::GetRecipeLanguageDBPath() const { return inDatabaseDir(dblayout::kRecipeLanguageDatabase); }
std::string CDBConnectionMngr::GetResultsDBPath() const { return inDatabaseDir(dblayout::kResultsTemplate); }

std::string CDBConnectionMngr::GetOriginalProjectDirectory() const {
  return originalProjectDir_.empty() ? projectDir_ : originalProjectDir_;
}

// The host check comes first, so inside the host the answer is Held even with no project set, with
// `taken` left false and lock_ untouched.
ProjectLock::Result CDBConnectionMngr::LockProject(std::string* reason, bool* taken) {
  if (taken) *taken = false;
  if (calledFromVantrel_ != 0) return ProjectLock::Result::Held;
  if (projectDir_.empty()) {
    if (reason) *reason = "no project is set";
    return ProjectLock::Result::Failed;
  }
  // The lock is released whenever the project path changes: held means held for this one.
  const bool heldBefore = lock_.isHeld();
  const ProjectLock::Result result = lock_.acquire(projectDir_, reason);
  // Only the call that changes the lock from free to held reports true: a first successful call
  // sets `taken`, a second one answers Held with `taken` false.
  if (taken) *taken = !heldBefore && result == ProjectLock::Result::Held;
  return result;
}

std::string CDBConnectionMngr::GetProjectName() const {
  const std::string directory = GetOriginalProjectDirectory();
  return directory.empty() ? std::string() : lastComponent(directory);
}

}  // namespace bw
