#pragma once
// What tells a file at a path from another put in its place, or from itself changed: its
// device and inode, size and times of change. A connection kept open between runs serves its
// path again only while these stay the same: SQLite sees what another connection commits, but
// not a file copied over the one it holds.

#include <sys/stat.h>

#include <optional>
#include <string>

namespace bw::dao {

struct FileIdentity {
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = 0;
  long long modified = 0;  // nanoseconds
  long long changed = 0;

  // None when the path names nothing that can be asked.
  static std::optional<FileIdentity> of(const std::string& path);
  // The same file, whatever it holds now.
  bool sameFile(const FileIdentity& other) const { return device == other.device && inode == other.inode; }
  friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};

}  // namespace bw::dao
