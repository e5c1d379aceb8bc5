#pragma once
// Builds SQLite database files from SQL text: the schema of a database kind followed by
// data scripts. Scripts are trusted build input (the repository's own SQL files).

#include <string>
#include <vector>

namespace bw::tools {

struct SqlScript {
  std::string name;  // for error messages, usually the file path
  std::string text;
};

// The script in the file at `path`; throws std::runtime_error when it cannot be read.
SqlScript readSqlScript(const std::string& path);

// Creates the database file `path` afresh from the scripts, run in order in one
// transaction. The file appears only when every script ran; an earlier file of that name
// is replaced. Throws std::runtime_error naming the script and SQLite's message.
void buildDatabase(const std::string& path, const std::vector<SqlScript>& scripts);

// Runs a script on an existing database file, in one transaction.
void runSqlScript(const std::string& path, const SqlScript& script);

}  // namespace bw::tools
