#pragma once
// The write-ahead logs of the files the program writes, known where a signal handler can
// reach them. A program that ends at once (a second Ctrl-C) cannot close its connections,
// and a connection left open leaves its file's -wal and -shm beside it. Every commit puts what
// it wrote into the file at once (Database checkpoints after each), so that at almost any
// moment the log holds nothing the file lacks and can go with the program; at the moment it
// does hold more (a commit under way), it stays, and SQLite takes it up at the next opening.

#include <string>

namespace bw::dao {

// One connection's file, by its path; a file kept twice is forgotten twice. A name
// too long or past the list's room is not kept (its log stays, as without this list).
void keepWalFile(const std::string& path);
void forgetWalFile(const std::string& path);

// Removes the -wal and -shm of each kept file whose log holds nothing the file lacks: its
// shared index, read whole, says that every frame committed to the log has been written back
// into the file, and no other process holds the file open (its log is that process's too).
// Safe in a signal handler: it only opens, reads, tests a lock, closes and unlinks; it closes
// a descriptor of the index, which drops this process's locks on it: call it only on the way out.
void removeSettledWalFilesNow();

}  // namespace bw::dao
