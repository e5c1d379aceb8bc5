#pragma once
// Connections to the reference databases of the database directory (equipment,
// catalog), kept open for a run so that the many small reads of a run (a unit's
// row, a pool's members, for every operation of every batch) open no file each.
// A reference database is only read, so one read-only connection per path
// serves every set. A file replaced at the path since it was kept (another
// device or inode) is opened afresh. At the run's end, idleKeptReferenceConnections
// keeps those the run used for the next run, which takes them while their files are as
// the run left them; releaseKeptReferenceConnections lets go of them all.

#include <memory>
#include <string>
#include <vector>

#include "platform/dao/Database.h"

namespace bw {

// As an own-file set's connection (EngineRecordset::Connect): the kept
// read-only connection of `path`; `readOnly` is not asked, since the set only
// reads. Throws DaoException when the file cannot be opened.
std::shared_ptr<dao::Database> keptReferenceConnection(const std::string& path, bool readOnly);
// The same for a file the run also writes through a connection of its own (the project),
// for sets that only read it: kept apart from the reference connections, so that no batch
// ever holds a read transaction on it, and each read sees the file as last committed.
std::shared_ptr<dao::Database> keptReadConnection(const std::string& path, bool readOnly);
// Lets go of both kinds.
void releaseKeptReferenceConnections();
// The run's end: of both kinds, those it used are kept for the next run (none holds a
// transaction), the others let go of.
void idleKeptReferenceConnections();
// Ends the read transactions held open on the kept connection of `path` (a plan holds one
// for each batch), so that a write of the file through a connection of its own does not wait
// for this process's own read lock.
void endKeptReferenceReads(const std::string& path);
// The kept connections that are open and used by this run.
std::vector<std::shared_ptr<dao::Database>> keptReferenceConnections();

}  // namespace bw
