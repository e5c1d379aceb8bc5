#pragma once
// Where every database and project path is. Each function asks the connection manager
// whether the engine runs inside the host: inside, the host application's object answers
// (a null handle or "" when there is no such object, except where noted); stand-alone,
// the connection manager answers. Nothing here reports anything: a missing value is a
// null handle or an empty text, and the caller decides.

#include <string>

namespace bw {

namespace dao {
class Database;
}

dao::Database* getProjectDB();
// Without a host object inside the host, the manager answers.
dao::Database* getRecipeLanguageDB();
// Null for a step the host or the manager does not hold.
dao::Database* getStepDB(unsigned long stepID);
std::string getStepDBPath(unsigned long stepID);

std::string getDBPath();  // the project database file
std::string getEquipDBPath();
std::string getCatEquipDBPath();
std::string getCatalogUtilityDBPath();
std::string getMaterialsDBPath();
std::string getRegulatoryCategoryDBPath();
std::string getResultsDBPath();  // the results template
std::string getProjectDirectory();
std::string getProjectPath();
// Ends with a separator; the run's text files are written there.
std::string getOriginalProjectDirectory();
// Without a host object inside the host, the manager answers.
std::string getProjectName();
// Only the host has these; "" stand-alone.
std::string getHostInstallPath();
std::string getHostProjectPath();

// The directory part of a path with its trailing separator ('/' or '\'), or "" when the
// path has none: "/dir/sub/file.ext" gives "/dir/sub/". Paths of any length.
std::string getDirectoryOfPath(const std::string& path);

}  // namespace bw
