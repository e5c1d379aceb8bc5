/*
 * Creates throwaway directories and SQLite files for tests and reads them back. Databases are
 * built and changed through the SQL tools of dbbuild, while the queries open a read-only
 * connection of their own and close it before returning, so they see what reached the file.
 * queryLong rests on queryText, and damageTable uses queryLong to find where to write. A statement
 * that cannot be prepared becomes text in queryText and dumpTables but an exception in queryRows.
 */
#include "support/DbFiles.h"

#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "BuildPaths.h"
#include "dbbuild/SqlToDatabase.h"

namespace bw::test {

TempDir::TempDir() : TempDir(std::filesystem::temp_directory_path().string()) {}

TempDir::TempDir(const std::string& parent) {
  std::string pattern = (std::filesystem::path(parent) / "bw-test-XXXXXX").string();
  // mkdtemp replaces the six X's in place, so the pattern must be writable, and afterwards it
  // holds the real path that is kept.
  if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot create a temporary directory");
  path_ = pattern;
}

TempDir::~TempDir() {
  std::error_code ignored;
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  std::filesystem::remove_all(path_, ignored);
}

std::string TempDir::file(const std::string& name) const { return path_ + "/" + name; }

std::string schemaPath(const std::string& kind) { return std::string(BW_SOURCE_DIR) + "/db/schema/" + kind + ".sql"; }

std::string makeDatabase(const std::string& path, const std::string& kind, const std::string& sql) {
  // The schema goes first because the test's SQL fills the tables it creates.
  tools::buildDatabase(path, {tools::readSqlScript(schemaPath(kind)), {"test SQL", sql}});
  return path;
}

void runSql(const std::string& path, const std::string& sql) { tools::runSqlScript(path, {"test SQL", sql}); }

std::string queryText(const std::string& path, const std::string& sql) {
  sqlite3* db = nullptr;
  sqlite3_stmt* stmt = nullptr;
  std::string result;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
      sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK) {
    if (sqlite3_step(stmt) == SQLITE_ROW) {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
      // SQLite answers a null pointer for an SQL NULL, which a std::string cannot be built from.
      result = text ? text : "NULL";
    }
  } else {
    // The failure comes back as the result, so a test comparing the text shows SQLite's reason in
    // its own failure message.
    result = std::string("error: ") + sqlite3_errmsg(db);
  }
  // Statements are finalized before their connection closes; finalizing a null statement does
  // nothing, so the failure path needs no branch.
  sqlite3_finalize(stmt);
  sqlite3_close(db);
  return result;
}

// std::stol throws std::invalid_argument on "", "NULL" and "error: ...", so a missing row cannot
// pass for zero.
long queryLong(const std::string& path, const std::string& sql) { return std::stol(queryText(path, sql)); }

std::vector<std::vector<std::string>> queryRows(const std::string& path, const std::string& sql) {
  sqlite3* db = nullptr;
  sqlite3_stmt* stmt = nullptr;
  std::vector<std::vector<std::string>> rows;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
      sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK) {
    while (sqlite3_step(stmt) == SQLITE_ROW) {
      std::vector<std::string>& row = rows.emplace_back();
      for (int i = 0; i < sqlite3_column_count(stmt); ++i) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, i));
        row.emplace_back(text ? text : "NULL");
      }
    }
  } else {
    // The message belongs to the connection, so it is copied before the connection closes.
    const std::string error = path + ": " + sqlite3_errmsg(db) + " in " + sql;
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    throw std::runtime_error(error);
  }
  sqlite3_finalize(stmt);
  sqlite3_close(db);
  return rows;
}

std::string dumpTables(const std::string& path) {
  sqlite3* db = nullptr;
  std::string dump;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    // A failed open usually still hands back a handle that has to be closed.
    sqlite3_close(db);
    return "error: cannot open " + path;
  }
  auto rows = [&](const std::string& sql, const auto& onRow) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) {
      // The error becomes part of the dump and the remaining tables are still listed.
      dump += std::string("error: ") + sqlite3_errmsg(db) + "\n";
      return;
    }
    while (sqlite3_step(stmt) == SQLITE_ROW) onRow(stmt);
    sqlite3_finalize(stmt);
  };
  std::vector<std::string> tables;
  // Ordering by name makes the dump independent of the order in which tables were created;
  // SQLite's internal tables are left out.
  rows("SELECT name FROM sqlite_schema WHERE type = 'table' AND name NOT LIKE 'sqlite_%' ORDER BY name",
       [&](sqlite3_stmt* stmt) { tables.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0))); });
  for (const std::string& table : tables) {
    dump += "[" + table + "]\n";
    rows("SELECT * FROM \"" + table + "\" ORDER BY 1, 2", [&](sqlite3_stmt* stmt) {
      for (int i = 0; i < sqlite3_column_count(stmt); ++i) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, i));
        // The stored type counts too: 2 and 2.0 and '2' are different rows.
        dump += std::to_string(sqlite3_column_type(stmt, i)) + ":" + (text ? text : "NULL") + "|";
      }
      dump += "\n";
    });
  }
  sqlite3_close(db);
  return dump;
}

void writeFile(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
}

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void damageTable(const std::string& path, const std::string& table) {
  const long page = queryLong(path, "SELECT rootpage FROM sqlite_schema WHERE name = '" + table + "'");
  const long size = queryLong(path, "PRAGMA page_size");
  std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
  // SQLite numbers pages from 1, so page 3 of a file with 4096-byte pages starts at byte 8192.
  // Opening with both in and out keeps the rest of the file as it was.
  file.seekp((page - 1) * size);
  const std::string garbage(64, '\xA5');
  file.write(garbage.data(), static_cast<std::streamsize>(garbage.size()));
}

}  // namespace bw::test
