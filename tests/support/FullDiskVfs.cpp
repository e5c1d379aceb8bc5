/*
 * Counts the writes that would lengthen a file and refuses them from an armed number on. SQLite's
 * own writes arrive through beforeWrite and the write guard's copies through the hook set in the
 * constructor; both end in grow, so they share one count.
 */
#include "support/FullDiskVfs.h"

#include <stdexcept>

#include "platform/dao/WriteGuard.h"

namespace bw::test {

namespace {
bool alive = false;
}  // namespace

FullDiskVfs::FullDiskVfs() : WrappingVfs("bw-full-disk") {
  if (alive) throw std::logic_error("one full-disk file system at a time");
  if (!install()) throw std::runtime_error("cannot register the full-disk file system");
  // Set only once install() has succeeded: a constructor that throws runs no destructor, so an
  // earlier set would block every later instance.
  alive = true;
  dao::WriteGuard::setCopyFault([this](const std::string& path) { return !grow(dao::keptCopyOf(path)); });
}

FullDiskVfs::~FullDiskVfs() {
  dao::WriteGuard::setCopyFault(nullptr);
  uninstall();
  alive = false;
}

void FullDiskVfs::failFrom(long n) {
  failFrom_ = n;
  growing_ = 0;
  refused_ = 0;
  grown_.clear();
}

bool FullDiskVfs::grow(const std::string& file) {
  ++growing_;
  grown_.push_back(file);
  // After failFrom(3) the growing writes 1 and 2 pass, and 3 and all later ones are refused.
  if (failFrom_ > 0 && growing_ >= failFrom_) {
    ++refused_;
    return false;
  }
  return true;
}

int FullDiskVfs::beforeWrite(File& file, sqlite3_int64 offset, int amount) {
  sqlite3_int64 size = 0;
  if (file.real->pMethods->xFileSize(file.real, &size) != SQLITE_OK) size = 0;
  // A write of 100 bytes at offset 4000 of a 4096-byte file ends at 4100, so it counts as growing
  // although it starts inside the file.
  if (offset + amount <= size) return SQLITE_OK;
  return grow(file.name ? file.name : "") ? SQLITE_OK : SQLITE_FULL;
}

}  // namespace bw::test
