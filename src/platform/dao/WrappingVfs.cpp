/*
 * Stands between SQLite and its former default file system. SQLite calls plain functions, which
 * find their way back through pAppData for the system and through the File laid over each
 * sqlite3_file for an open file. Opening, writing, truncating and deleting ask the owner's hooks
 * before passing on; the other calls are forwarded directly with their results unchanged. The
 * object must outlive the connections opened through it, since their files keep pointing to it
 * even after uninstall.
 */
#include "platform/dao/WrappingVfs.h"

namespace bw::dao {

namespace {

using File = WrappingVfs::File;

// The cast holds because `base` is the first member of File, so both share one address.
sqlite3_file* realOf(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }
// The wrapped system must receive its own sqlite3_vfs, not this one, because it may read its own
// pAppData from it.
sqlite3_vfs* baseOf(sqlite3_vfs* vfs) { return static_cast<WrappingVfs*>(vfs->pAppData)->wrapped(); }

int xClose(sqlite3_file* f) {
  sqlite3_file* real = realOf(f);
  // Without methods the wrapped system has opened nothing, so there is nothing to close.
  return real->pMethods ? real->pMethods->xClose(real) : SQLITE_OK;
}
int xRead(sqlite3_file* f, void* data, int amount, sqlite3_int64 offset) {
  return realOf(f)->pMethods->xRead(realOf(f), data, amount, offset);
}
int xSync(sqlite3_file* f, int flags) { return realOf(f)->pMethods->xSync(realOf(f), flags); }
int xFileSize(sqlite3_file* f, sqlite3_int64* size) { return realOf(f)->pMethods->xFileSize(realOf(f), size); }
int xLock(sqlite3_file* f, int lock) { return realOf(f)->pMethods->xLock(realOf(f), lock); }
int xUnlock(sqlite3_file* f, int lock) { return realOf(f)->pMethods->xUnlock(realOf(f), lock); }
int xCheckReservedLock(sqlite3_file* f, int* out) { return realOf(f)->pMethods->xCheckReservedLock(realOf(f), out); }
int xFileControl(sqlite3_file* f, int op, void* arg) { return realOf(f)->pMethods->xFileControl(realOf(f), op, arg); }
int xSectorSize(sqlite3_file* f) { return realOf(f)->pMethods->xSectorSize(realOf(f)); }
int xDeviceCharacteristics(sqlite3_file* f) { return realOf(f)->pMethods->xDeviceCharacteristics(realOf(f)); }
// Shared memory passes no hook, so changes to a WAL index made through it are not seen by
// beforeWrite.
int xShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
  return realOf(f)->pMethods->xShmMap(realOf(f), region, size, extend, out);
}
int xShmLock(sqlite3_file* f, int offset, int n, int flags) {
  return realOf(f)->pMethods->xShmLock(realOf(f), offset, n, flags);
}
void xShmBarrier(sqlite3_file* f) { realOf(f)->pMethods->xShmBarrier(realOf(f)); }
int xShmUnmap(sqlite3_file* f, int deleteFlag) { return realOf(f)->pMethods->xShmUnmap(realOf(f), deleteFlag); }

int xAccess(sqlite3_vfs* v, const char* name, int flags, int* out) {
  return baseOf(v)->xAccess(baseOf(v), name, flags, out);
}
int xFullPathname(sqlite3_vfs* v, const char* name, int size, char* out) {
  return baseOf(v)->xFullPathname(baseOf(v), name, size, out);
}
void* xDlOpen(sqlite3_vfs* v, const char* name) { return baseOf(v)->xDlOpen(baseOf(v), name); }
void xDlError(sqlite3_vfs* v, int size, char* out) { baseOf(v)->xDlError(baseOf(v), size, out); }
// Returns a pointer to a function, the loaded symbol; the trailing (void) belongs to that
// function's type.
void (*xDlSym(sqlite3_vfs* v, void* handle, const char* symbol))(void) {
  return baseOf(v)->xDlSym(baseOf(v), handle, symbol);
}
void xDlClose(sqlite3_vfs* v, void* handle) { baseOf(v)->xDlClose(baseOf(v), handle); }
int xRandomness(sqlite3_vfs* v, int size, char* out) { return baseOf(v)->xRandomness(baseOf(v), size, out); }
int xSleep(sqlite3_vfs* v, int micro) { return baseOf(v)->xSleep(baseOf(v), micro); }
int xCurrentTime(sqlite3_vfs* v, double* out) { return baseOf(v)->xCurrentTime(baseOf(v), out); }
int xGetLastError(sqlite3_vfs* v, int size, char* out) { return baseOf(v)->xGetLastError(baseOf(v), size, out); }
// This entry exists from version 2 of SQLite's VFS interface, so the wrapped system must offer at
// least that version.
int xCurrentTimeInt64(sqlite3_vfs* v, sqlite3_int64* out) {
  return baseOf(v)->xCurrentTimeInt64(baseOf(v), out);
}

}  // namespace

// Only fills the table; SQLite learns of it in install(). The name is kept as a pointer, so its
// text must last as long as the registration.
WrappingVfs::WrappingVfs(const char* name) {
  vfs_.iVersion = 2;
  vfs_.zName = name;
  vfs_.pAppData = this;
  vfs_.xOpen = xOpen;
  vfs_.xDelete = xDelete;
  vfs_.xAccess = ::bw::dao::xAccess;
  vfs_.xFullPathname = ::bw::dao::xFullPathname;
  vfs_.xDlOpen = ::bw::dao::xDlOpen;
  vfs_.xDlError = ::bw::dao::xDlError;
  vfs_.xDlSym = ::bw::dao::xDlSym;
  vfs_.xDlClose = ::bw::dao::xDlClose;
  vfs_.xRandomness = ::bw::dao::xRandomness;
  vfs_.xSleep = ::bw::dao::xSleep;
  vfs_.xCurrentTime = ::bw::dao::xCurrentTime;
  vfs_.xGetLastError = ::bw::dao::xGetLastError;
  vfs_.xCurrentTimeInt64 = ::bw::dao::xCurrentTimeInt64;
}

// SQLite holds a pointer to vfs_ while it is registered, so it must be withdrawn before the memory
// goes.
WrappingVfs::~WrappingVfs() { uninstall(); }

bool WrappingVfs::install() {
  // A second pass would find this very system as the default and wrap it around itself, making
  // forwarded calls recurse without end.
  if (installed_) return true;
  base_ = sqlite3_vfs_find(nullptr);
  if (!base_) return false;
  // SQLite allocates this many bytes per file, enough for a File with the wrapped system's own
  // structure behind it. If File takes 40 bytes and the wrapped system asks for 120, SQLite
  // allocates 160 and the real file starts at byte 40.
  vfs_.szOsFile = static_cast<int>(sizeof(File)) + base_->szOsFile;
  vfs_.mxPathname = base_->mxPathname;
  installed_ = sqlite3_vfs_register(&vfs_, 1) == SQLITE_OK;
  return installed_;
}

// Registering a system again with the flag 1 makes it the default. base_ stays set, so connections
// still open through this system keep reaching the wrapped one.
void WrappingVfs::uninstall() {
  if (!installed_) return;
  sqlite3_vfs_unregister(&vfs_);
  sqlite3_vfs_register(base_, 1);
  installed_ = false;
}

namespace {

// The entries are positional and must keep the order of SQLite's struct. The leading 2 is the
// interface version; the last two entries belong to version 3, so SQLite does not look at them.
const sqlite3_io_methods kMethods = {2,
                                     xClose,
                                     xRead,
                                     nullptr,  // xWrite and xTruncate: set below, they ask the hooks
                                     nullptr,
                                     xSync,
                                     xFileSize,
                                     xLock,
                                     xUnlock,
                                     xCheckReservedLock,
                                     xFileControl,
                                     xSectorSize,
                                     xDeviceCharacteristics,
                                     xShmMap,
                                     xShmLock,
                                     xShmBarrier,
                                     xShmUnmap,
                                     nullptr,
                                     nullptr};

}  // namespace

// Runs for every file opened through this system, journals, logs and temporaries included, so a
// hook must expect a null file.name. A refusal reaches SQLite as the write's result, with the file
// untouched.
int WrappingVfs::xWrite(sqlite3_file* f, const void* data, int amount, sqlite3_int64 offset) {
  File& file = *reinterpret_cast<File*>(f);
  if (const int rc = file.owner->beforeWrite(file, offset, amount); rc != SQLITE_OK) return rc;
  return file.real->pMethods->xWrite(file.real, data, amount, offset);
}

// The hook learns which file is cut but not the new size.
int WrappingVfs::xTruncate(sqlite3_file* f, sqlite3_int64 size) {
  File& file = *reinterpret_cast<File*>(f);
  if (const int rc = file.owner->beforeTruncate(file); rc != SQLITE_OK) return rc;
  return file.real->pMethods->xTruncate(file.real, size);
}

int WrappingVfs::xOpen(sqlite3_vfs* vfs, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
  // Built once, inside a member, because xWrite and xTruncate are private. It is static since open
  // files keep pointing to it.
  static const sqlite3_io_methods methods = [] {
    sqlite3_io_methods all = kMethods;
    all.xWrite = WrappingVfs::xWrite;
    all.xTruncate = WrappingVfs::xTruncate;
    return all;
  }();
  auto* owner = static_cast<WrappingVfs*>(vfs->pAppData);
  auto* file = reinterpret_cast<File*>(f);
  file->real = reinterpret_cast<sqlite3_file*>(file + 1);
  // Cleared first, so that a failed open that sets no methods is not mistaken for an open file.
  file->real->pMethods = nullptr;
  file->base.pMethods = nullptr;
  file->owner = owner;
  // Files SQLite removes on closing are its own scratch.
  file->name = name && !(flags & SQLITE_OPEN_DELETEONCLOSE) ? name : nullptr;
  file->changed = false;
  // This hook returns nothing and so can only watch. It sees null for a delete-on-close file,
  // while the wrapped system still gets the original name.
  owner->beforeOpen(file->name, flags);
  const int rc = owner->base_->xOpen(owner->base_, name, file->real, flags, outFlags);
  // Depends on the methods rather than on rc: SQLite calls xClose even after a failed open when
  // methods are set, and the wrapped file then needs that close.
  if (file->real->pMethods) file->base.pMethods = &methods;
  return rc;
}

// Works by name alone, with no File, so a hook that tracks files must match them by name here.
int WrappingVfs::xDelete(sqlite3_vfs* vfs, const char* name, int syncDir) {
  auto* owner = static_cast<WrappingVfs*>(vfs->pAppData);
  if (const int rc = owner->beforeDelete(name); rc != SQLITE_OK) return rc;
  return owner->base_->xDelete(owner->base_, name, syncDir);
}

}  // namespace bw::dao
