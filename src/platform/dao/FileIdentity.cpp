/*
 * Reads a file's identity with stat, which follows symbolic links, and folds each time into one
 * nanosecond count so that identities compare directly.
 */
#include "platform/dao/FileIdentity.h"

namespace bw::dao {

namespace {

long long nanoseconds(const timespec& time) { return static_cast<long long>(time.tv_sec) * 1000000000LL + time.tv_nsec; }

}  // namespace

std::optional<FileIdentity> FileIdentity::of(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return std::nullopt;
  return FileIdentity{info.st_dev, info.st_ino, info.st_size, nanoseconds(info.st_mtim), nanoseconds(info.st_ctim)};
}

}  // namespace bw::dao
