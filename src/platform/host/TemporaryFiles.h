#pragma once
// The files a run writes under temporary names, known where a signal handler can reach
// them: a second Ctrl-C ends the program at once, and must not leave them behind. A run
// keeps each name from before the file is made until it is renamed into place or removed.
// The list has room for a run's files; a name that does not fit is not kept (the next run
// of the project removes what is left).

#include <filesystem>

namespace bw {

// `withJournals`: SQLite's journal, WAL and shared-memory files beside it go too.
void keepTemporaryFile(const std::filesystem::path& path, bool withJournals = false);
void forgetTemporaryFile(const std::filesystem::path& path);
// Removes every kept file. Safe to call in a signal handler: it only unlinks.
void removeTemporaryFilesNow();

}  // namespace bw
