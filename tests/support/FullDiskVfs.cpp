#include "support/FullDiskVfs.h"

#include <cstring>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/dao/WriteGuard.h"

namespace bw::test {

namespace {

struct State {
  sqlite3_vfs* base = nullptr;
  long failFrom = 0;
  long growing = 0;
  long refused = 0;
  std::map<const sqlite3_file*, std::string> names;  // of the files open
  std::vector<std::string> grown;                   // the file of each growing write
};
State state;

// A file of the base system, followed in memory by its methods.
struct File {
  sqlite3_file base;      // methods_ of this wrapper
  sqlite3_file* real;     // the base system's file, allocated right after this struct
};

sqlite3_file* realOf(sqlite3_file* file) { return reinterpret_cast<File*>(file)->real; }

int xClose(sqlite3_file* f) {
  state.names.erase(f);
  sqlite3_file* real = realOf(f);
  return real->pMethods ? real->pMethods->xClose(real) : SQLITE_OK;
}
int xRead(sqlite3_file* f, void* data, int amount, sqlite3_int64 offset) {
  return realOf(f)->pMethods->xRead(realOf(f), data, amount, offset);
}
int xWrite(sqlite3_file* f, const void* data, int amount, sqlite3_int64 offset) {
  sqlite3_file* real = realOf(f);
  sqlite3_int64 size = 0;
  if (real->pMethods->xFileSize(real, &size) != SQLITE_OK) size = 0;
  if (offset + amount > size) {
    ++state.growing;
    const auto named = state.names.find(f);
    state.grown.push_back(named == state.names.end() ? std::string() : named->second);
    if (state.failFrom > 0 && state.growing >= state.failFrom) {
      ++state.refused;
      return SQLITE_FULL;
    }
  }
  return real->pMethods->xWrite(real, data, amount, offset);
}
int xTruncate(sqlite3_file* f, sqlite3_int64 size) { return realOf(f)->pMethods->xTruncate(realOf(f), size); }
int xSync(sqlite3_file* f, int flags) { return realOf(f)->pMethods->xSync(realOf(f), flags); }
int xFileSize(sqlite3_file* f, sqlite3_int64* size) { return realOf(f)->pMethods->xFileSize(realOf(f), size); }
int xLock(sqlite3_file* f, int lock) { return realOf(f)->pMethods->xLock(realOf(f), lock); }
int xUnlock(sqlite3_file* f, int lock) { return realOf(f)->pMethods->xUnlock(realOf(f), lock); }
int xCheckReservedLock(sqlite3_file* f, int* out) {
  return realOf(f)->pMethods->xCheckReservedLock(realOf(f), out);
}
int xFileControl(sqlite3_file* f, int op, void* arg) { return realOf(f)->pMethods->xFileControl(realOf(f), op, arg); }
int xSectorSize(sqlite3_file* f) { return realOf(f)->pMethods->xSectorSize(realOf(f)); }
int xDeviceCharacteristics(sqlite3_file* f) { return realOf(f)->pMethods->xDeviceCharacteristics(realOf(f)); }
int xShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
  return realOf(f)->pMethods->xShmMap(realOf(f), region, size, extend, out);
}
int xShmLock(sqlite3_file* f, int offset, int n, int flags) {
  return realOf(f)->pMethods->xShmLock(realOf(f), offset, n, flags);
}
void xShmBarrier(sqlite3_file* f) { realOf(f)->pMethods->xShmBarrier(realOf(f)); }
int xShmUnmap(sqlite3_file* f, int deleteFlag) { return realOf(f)->pMethods->xShmUnmap(realOf(f), deleteFlag); }

// Version 2: the shared-memory methods WAL needs; no memory mapping of the file itself, so
// every write of it passes xWrite.
const sqlite3_io_methods kMethods = {2,           xClose,         xRead,          xWrite,      xTruncate,
                                     xSync,       xFileSize,      xLock,          xUnlock,     xCheckReservedLock,
                                     xFileControl, xSectorSize,   xDeviceCharacteristics, xShmMap, xShmLock,
                                     xShmBarrier, xShmUnmap,      nullptr,        nullptr};

int xOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
  auto* own = reinterpret_cast<File*>(file);
  own->real = reinterpret_cast<sqlite3_file*>(own + 1);
  own->real->pMethods = nullptr;
  own->base.pMethods = nullptr;
  const int rc = state.base->xOpen(state.base, name, own->real, flags, outFlags);
  if (own->real->pMethods) {
    own->base.pMethods = &kMethods;
    state.names[file] = name ? name : "";
  }
  return rc;
}
int xDelete(sqlite3_vfs*, const char* name, int syncDir) { return state.base->xDelete(state.base, name, syncDir); }
int xAccess(sqlite3_vfs*, const char* name, int flags, int* out) {
  return state.base->xAccess(state.base, name, flags, out);
}
int xFullPathname(sqlite3_vfs*, const char* name, int size, char* out) {
  return state.base->xFullPathname(state.base, name, size, out);
}
void* xDlOpen(sqlite3_vfs*, const char* name) { return state.base->xDlOpen(state.base, name); }
void xDlError(sqlite3_vfs*, int size, char* out) { state.base->xDlError(state.base, size, out); }
void (*xDlSym(sqlite3_vfs*, void* handle, const char* symbol))(void) {
  return state.base->xDlSym(state.base, handle, symbol);
}
void xDlClose(sqlite3_vfs*, void* handle) { state.base->xDlClose(state.base, handle); }
int xRandomness(sqlite3_vfs*, int size, char* out) { return state.base->xRandomness(state.base, size, out); }
int xSleep(sqlite3_vfs*, int micro) { return state.base->xSleep(state.base, micro); }
int xCurrentTime(sqlite3_vfs*, double* out) { return state.base->xCurrentTime(state.base, out); }
int xGetLastError(sqlite3_vfs*, int size, char* out) { return state.base->xGetLastError(state.base, size, out); }
int xCurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* out) { return state.base->xCurrentTimeInt64(state.base, out); }

}  // namespace

FullDiskVfs::FullDiskVfs() {
  if (state.base) throw std::logic_error("one full-disk file system at a time");
  base_ = sqlite3_vfs_find(nullptr);
  if (!base_) throw std::runtime_error("SQLite has no default file system");
  state = State{};
  state.base = base_;
  vfs_.iVersion = 2;
  vfs_.szOsFile = static_cast<int>(sizeof(File)) + base_->szOsFile;
  vfs_.mxPathname = base_->mxPathname;
  vfs_.zName = "bw-full-disk";
  vfs_.xOpen = xOpen;
  vfs_.xDelete = xDelete;
  vfs_.xAccess = xAccess;
  vfs_.xFullPathname = xFullPathname;
  vfs_.xDlOpen = xDlOpen;
  vfs_.xDlError = xDlError;
  vfs_.xDlSym = xDlSym;
  vfs_.xDlClose = xDlClose;
  vfs_.xRandomness = xRandomness;
  vfs_.xSleep = xSleep;
  vfs_.xCurrentTime = xCurrentTime;
  vfs_.xGetLastError = xGetLastError;
  vfs_.xCurrentTimeInt64 = xCurrentTimeInt64;
  if (sqlite3_vfs_register(&vfs_, 1) != SQLITE_OK) {
    state = State{};
    throw std::runtime_error("cannot register the full-disk file system");
  }
  // The copies the write guard keeps take room too: each is one growing write.
  dao::WriteGuard::setCopyFault([](const std::string& path) {
    ++state.growing;
    state.grown.push_back(dao::keptCopyOf(path));
    if (state.failFrom > 0 && state.growing >= state.failFrom) {
      ++state.refused;
      return true;
    }
    return false;
  });
}

FullDiskVfs::~FullDiskVfs() {
  dao::WriteGuard::setCopyFault(nullptr);
  sqlite3_vfs_unregister(&vfs_);
  sqlite3_vfs_register(base_, 1);
  state = State{};
}

void FullDiskVfs::failFrom(long n) {
  state.failFrom = n;
  state.growing = 0;
  state.refused = 0;
  state.grown.clear();
}

const std::vector<std::string>& FullDiskVfs::grownFiles() const { return state.grown; }

long FullDiskVfs::growingWrites() const { return state.growing; }
long FullDiskVfs::refused() const { return state.refused; }

}  // namespace bw::test
