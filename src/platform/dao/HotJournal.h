#pragma once
// A program ended in the middle of a write (killed, the machine stopped) leaves its database's
// rollback journal beside it, "hot": the file holds part of the write, the journal what it
// replaced. SQLite puts the journal back at the next opening that may write the file; one
// opened to be read only fails instead, as if the file were read-only. A call puts such
// journals back under its project's lock, before anything reads the files.

#include <string>
#include <vector>

namespace bw::dao {

// Whether a journal that may be hot stands beside `database` (a file of that name with bytes).
bool hasHotJournal(const std::string& database);

// Puts back each hot journal of a database directly in `directory`. Answers the databases it
// could not put back, each with its reason (a directory that cannot be written, say); the
// reads that follow name them as they find them.
std::vector<std::string> recoverHotJournals(const std::string& directory);

}  // namespace bw::dao
