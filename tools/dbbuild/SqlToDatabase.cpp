/*
 * Runs SQL scripts through SQLite in one transaction per call. A fresh build goes into a sibling
 * file, renamed onto the target once the commit is done and the connection closed; a script for an
 * existing database runs on it in place. Failures surface as exceptions.
 */
#include "dbbuild/SqlToDatabase.h"

#include <sqlite3.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace bw::tools {
namespace {

class Connection {
 public:
  Connection(const std::string& path, int flags) {
    if (sqlite3_open_v2(path.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
      const std::string message = db_ ? sqlite3_errmsg(db_) : "out of memory";
      // A failed open can still leave a handle, and the destructor does not run when the
      // constructor throws. The message is copied first, as closing frees it.
      sqlite3_close(db_);
      throw std::runtime_error("cannot open '" + path + "': " + message);
    }
  }
  ~Connection() { sqlite3_close(db_); }
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  void run(const std::string& sql, const std::string& name) {
    char* error = nullptr;
    if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
      const std::string message = error ? error : sqlite3_errmsg(db_);
      sqlite3_free(error);
      throw std::runtime_error(name + ": " + message);
    }
  }

  void runAll(const std::vector<SqlScript>& scripts) {
    // Scripts must not contain their own BEGIN: SQLite refuses a nested one.
    run("BEGIN", "begin");
    try {
      for (const SqlScript& script : scripts) run(script.text, script.name);
      run("COMMIT", "commit");
    } catch (...) {
      // Bypasses run(), whose throw would replace the script's error.
      sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
      throw;
    }
  }

 private:
  sqlite3* db_ = nullptr;
};

}  // namespace

SqlScript readSqlScript(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read '" + path + "'");
  std::ostringstream text;
  text << in.rdbuf();
  return {path, text.str()};
}

void buildDatabase(const std::string& path, const std::vector<SqlScript>& scripts) {
  const std::string building = path + ".building";
  // A leftover from an interrupted build would otherwise be opened with its old tables.
  std::filesystem::remove(building);
  try {
    Connection db(building, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    db.runAll(scripts);
  } catch (...) {
    std::filesystem::remove(building);
    throw;
  }
  std::filesystem::rename(building, path);
}

void runSqlScript(const std::string& path, const SqlScript& script) {
  // Without the CREATE flag a missing file is an error, not a new empty database.
  Connection db(path, SQLITE_OPEN_READWRITE);
  db.runAll({script});
}

}  // namespace bw::tools
