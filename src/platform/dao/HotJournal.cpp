#include "platform/dao/HotJournal.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <filesystem>
#include <system_error>

namespace bw::dao {

namespace {

namespace fs = std::filesystem;

constexpr char kJournal[] = "-journal";

}  // namespace

bool hasHotJournal(const std::string& database) {
  struct stat info {};
  return ::stat((database + kJournal).c_str(), &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0 &&
         ::stat(database.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::vector<std::string> recoverHotJournals(const std::string& directory) {
  std::vector<std::string> databases;
  std::error_code error;
  for (fs::directory_iterator it(directory, error), end; !error && it != end; it.increment(error)) {
    const std::string name = it->path().string();
    if (!name.ends_with(kJournal)) continue;
    const std::string database = name.substr(0, name.size() - (sizeof kJournal - 1));
    if (hasHotJournal(database)) databases.push_back(database);
  }
  std::vector<std::string> failed;
  for (const std::string& database : databases) {
    // The first read of a connection that may write takes the journal back (SQLite checks
    // that no other connection is writing the file), then the journal goes.
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(database.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
    if (rc == SQLITE_OK) {
      sqlite3_busy_timeout(db, 5000);
      rc = sqlite3_exec(db, "SELECT count(*) FROM sqlite_schema", nullptr, nullptr, nullptr);
    }
    if (rc != SQLITE_OK) failed.push_back(database + ": " + (db ? sqlite3_errmsg(db) : sqlite3_errstr(rc)));
    sqlite3_close(db);
  }
  return failed;
}

}  // namespace bw::dao
