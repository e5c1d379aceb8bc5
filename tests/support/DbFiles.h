#pragma once
// Database files for tests: a temporary directory, databases built from the schema files of
// db/schema plus a test's own SQL, and reading a file back as another program would.

#include <string>
#include <vector>

namespace bw::test {

// A fresh directory under the system's temporary directory, removed with all it holds.
class TempDir {
 public:
  TempDir();
  // Under `parent` instead of the system's temporary directory.
  explicit TempDir(const std::string& parent);
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& path() const { return path_; }
  // path() + "/" + name
  std::string file(const std::string& name) const;

 private:
  std::string path_;
};

// The path of db/schema/<kind>.sql in the source tree.
std::string schemaPath(const std::string& kind);

// Builds the database file `path` from db/schema/<kind>.sql followed by `sql`; answers `path`.
std::string makeDatabase(const std::string& path, const std::string& kind, const std::string& sql = "");

// Runs `sql` on the file through a connection of its own, in one transaction.
void runSql(const std::string& path, const std::string& sql);

// The first column of the first row of `sql` as text ("NULL" for null, "" for no row),
// read through a connection of its own.
std::string queryText(const std::string& path, const std::string& sql);
long queryLong(const std::string& path, const std::string& sql);
// Every row of `sql`, each a list of its columns as text ("NULL" for null); throws
// std::runtime_error when the select fails.
std::vector<std::vector<std::string>> queryRows(const std::string& path, const std::string& sql);

// Every row of every table of the file as text (table by table, rows in order of their
// first two columns, each value with its stored type), to compare a file before and after.
std::string dumpTables(const std::string& path);

// Overwrites the first bytes of the table's root page with garbage, so that reading the
// table fails as a damaged file does ("database disk image is malformed").
void damageTable(const std::string& path, const std::string& table);

// Writes `text` into the file `path` (to make files that are not databases).
void writeFile(const std::string& path, const std::string& text);
// The file's bytes ("" when it cannot be read).
std::string readFile(const std::string& path);

}  // namespace bw::test
