#pragma once
// What a call that writes changes, kept so that a call that fails (or is cancelled, a second
// Ctrl-C included) leaves every file as it found it, byte for byte.
//
// Nothing is read ahead: just before the call first changes a file (SQLite's first write or
// cut of a database, its journal or log; a file put in place over one, or removed) the file
// as it stands is copied beside it, under a hidden name ending ".bwkeep". A file the call
// makes is noted. Putting back renames each copy over its file and removes what the call
// made; success removes the copies. So the guard costs the files the call changes, on disk,
// and no memory that grows with them or with the project.
//
// SQLite's writes are seen through a file system of its own that passes everything on to the
// one it wraps; it is installed as SQLite's default when the library loads and does nothing
// while no call is guarded. A copy that cannot be made (a full disk) refuses the write it
// would have preceded, so the file stays as it was, and `keepFailure` names why.
//
// One guarded call at a time (the program runs one thread).

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace bw::dao {

class WriteGuard {
 public:
  // The SQLite logs and their indexes (-wal, -shm) directly in `directories`, by path: taken
  // before the program opens any connection, they tell its own logs from those it found.
  static std::set<std::string> logsIn(const std::vector<std::string>& directories);
  // Guards the changes from now on; copies an earlier program left in `directories` (ended
  // before it could remove them) go first. A log in them that is not in `logsBefore` is this
  // program's own, made by a connection opened before the call: the call's, to remove; a log
  // index that is, is kept as it is.
  // False, with keepFailure set, when what it keeps at once could not be kept: the call must
  // then not run.
  static bool begin(const std::vector<std::string>& directories, const std::set<std::string>& logsBefore);
  static bool active();
  // The call succeeded: its changes stay, the copies go.
  static void commit();
  // The call failed: with every connection to the files closed, each copy goes back over its
  // file and what the call made is removed. Answers the files it could not put back, each
  // with its reason.
  static std::vector<std::string> putBack();
  // The same from a signal handler, on the way out of the program: renames and removals only.
  static void putBackNow();

  // Before `path` is changed by other means than SQLite (replaced by a rename, removed):
  // keeps it as it is, or notes that it was not there. False, with keepFailure set, when the
  // copy could not be made; the change must then not be made.
  static bool keepBeforeChange(const std::string& path);
  // Why the last copy of this call could not be made ("" when every one was).
  static std::string keepFailure();

  // Tests only: asked before each copy is made; true refuses it as a full disk would.
  using CopyFault = std::function<bool(const std::string& path)>;
  static void setCopyFault(CopyFault fault);

  // Installs the file system; the library does it when it loads, before SQLite has opened any
  // file.
  static void install();
};

// The copy of `path` the guard keeps beside it.
std::string keptCopyOf(const std::string& path);

}  // namespace bw::dao
