#pragma once
// A file system for SQLite that passes every call on to the one that was SQLite's default
// when it was installed, and asks its hooks first: what a file's opening, writes, cuts and
// removal do, to be seen or refused. Installed, it is SQLite's default; uninstalled, the one
// it wraps is again. Version 2 of SQLite's interfaces: the shared memory WAL needs, and no
// memory mapping of the files themselves, so that every write of them passes a hook.

#include <sqlite3.h>

namespace bw::dao {

class WrappingVfs {
 public:
  // A file as SQLite holds it through this system.
  struct File {
    sqlite3_file base;     // pMethods: this system's
    sqlite3_file* real;    // the wrapped system's file, allocated right after this struct
    WrappingVfs* owner;
    const char* name;      // valid until the file is closed; null for a temporary
    bool changed;          // free for the hooks: set once the file has been changed
  };

  explicit WrappingVfs(const char* name);
  virtual ~WrappingVfs();
  WrappingVfs(const WrappingVfs&) = delete;
  WrappingVfs& operator=(const WrappingVfs&) = delete;

  // Becomes SQLite's default, wrapping the present one; false when SQLite refuses.
  bool install();
  // The wrapped system is SQLite's default again.
  void uninstall();
  sqlite3_vfs* wrapped() const { return base_; }

 protected:
  // Before the wrapped system opens `name` (null for a temporary) with SQLite's `flags`.
  virtual void beforeOpen(const char* /*name*/, int /*flags*/) {}
  // Before a write of `amount` bytes at `offset`, a cut, a removal: anything but SQLITE_OK
  // refuses it with that code.
  virtual int beforeWrite(File& /*file*/, sqlite3_int64 /*offset*/, int /*amount*/) { return SQLITE_OK; }
  virtual int beforeTruncate(File& /*file*/) { return SQLITE_OK; }
  virtual int beforeDelete(const char* /*name*/) { return SQLITE_OK; }

 private:
  static int xOpen(sqlite3_vfs* vfs, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags);
  static int xDelete(sqlite3_vfs* vfs, const char* name, int syncDir);
  static int xWrite(sqlite3_file* file, const void* data, int amount, sqlite3_int64 offset);
  static int xTruncate(sqlite3_file* file, sqlite3_int64 size);

  sqlite3_vfs vfs_{};
  sqlite3_vfs* base_ = nullptr;
  bool installed_ = false;
};

}  // namespace bw::dao
