#pragma once
// A disk that fills up, for SQLite: while an instance lives it is SQLite's default file
// system, passing everything to the one it replaced, and counts the writes that would take
// new room (past a file's end). From the armed one on, every such write fails with
// SQLITE_FULL, as on a disk with no block left; writes inside a file's length still succeed,
// as they do there. The copies the write guard keeps count as growing writes, and fail so.

#include <string>
#include <vector>

#include "platform/dao/WrappingVfs.h"

namespace bw::test {

class FullDiskVfs : private dao::WrappingVfs {
 public:
  FullDiskVfs();
  ~FullDiskVfs() override;

  // The `n`-th growing write from now on (1 the next) and all after it fail; 0 none.
  void failFrom(long n);
  // Growing writes since the last failFrom, failed ones included.
  long growingWrites() const { return growing_; }
  // Writes refused since the last failFrom.
  long refused() const { return refused_; }
  // The file each growing write since the last failFrom went to, in order ("" for a
  // temporary file SQLite names none).
  const std::vector<std::string>& grownFiles() const { return grown_; }

 private:
  int beforeWrite(File& file, sqlite3_int64 offset, int amount) override;
  // One growing write to `file`: false when it is refused.
  bool grow(const std::string& file);

  long failFrom_ = 0;
  long growing_ = 0;
  long refused_ = 0;
  std::vector<std::string> grown_;
};

}  // namespace bw::test
