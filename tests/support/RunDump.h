#pragma once
// A run's output as plain text, for comparing whole runs with a copy kept in the source tree.
//
// dumpResultsDatabase: every table of the file by name, its columns, then its rows in the
// order they were written, each value with its SQLite type (numbers in full precision). A
// column the database numbers (a table's INTEGER PRIMARY KEY) and the columns named in
// `masked` (wall-clock times) read "*".
//
// dumpRunFiles: every run file of the directory (not the databases) by name, UTF-16 files
// as UTF-8 text; the lines `maskLine` answers true for read "*", and so does the rest of a
// file from a line equal to `maskTailFrom` on (when given).

#include <functional>
#include <set>
#include <string>

namespace bw::test {

std::string dumpResultsDatabase(const std::string& path, const std::set<std::string>& masked);

std::string dumpRunFiles(const std::string& directory, const std::function<bool(const std::string& line)>& maskLine,
                         const std::string& maskTailFrom = "");

}  // namespace bw::test
