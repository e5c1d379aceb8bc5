#pragma once
// A disk that fills up, for SQLite: while an instance lives it is SQLite's default file
// system, passing everything to the one it replaced, and counts the writes that would take
// new room (past a file's end). From the armed one on, every such write fails with
// SQLITE_FULL, as on a disk with no block left; writes inside a file's length still succeed,
// as they do there. The copies the write guard keeps count as growing writes, and fail so.

#include <sqlite3.h>

#include <string>
#include <vector>

namespace bw::test {

class FullDiskVfs {
 public:
  FullDiskVfs();
  ~FullDiskVfs();
  FullDiskVfs(const FullDiskVfs&) = delete;
  FullDiskVfs& operator=(const FullDiskVfs&) = delete;

  // The `n`-th growing write from now on (1 the next) and all after it fail; 0 none.
  void failFrom(long n);
  // Growing writes since the last failFrom, failed ones included.
  long growingWrites() const;
  // Writes refused since the last failFrom.
  long refused() const;
  // The file each growing write since the last failFrom went to, in order ("" for a
  // temporary file SQLite names none).
  const std::vector<std::string>& grownFiles() const;

 private:
  sqlite3_vfs vfs_{};
  sqlite3_vfs* base_ = nullptr;
};

}  // namespace bw::test
