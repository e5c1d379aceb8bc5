#pragma once
// The connection to a materials database file. Every material recordset and property facade
// on one path shares one connection, so that a single transaction covers a material's master
// row and its property rows. The connection reads the file read-only (it is a shared reference
// database); a write opens it for writing for that one transaction and then read-only again:
//
//   writeMaterials(getMaterialsDBPath(), [&] { ... the sets' AddNew, Edit, Update, Delete ... });
//
// Switching closes the recordsets open on the connection: a writer opens its sets inside the
// work, and a reader's next OpenSet opens them again.

#include <memory>
#include <string>
#include <utility>

#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/Transaction.h"

namespace bw {

// The shared connection of `path`, opened read-only when no one holds it; throws DaoException
// when the file cannot be opened.
std::shared_ptr<dao::Database> shareMaterialsDatabase(const std::string& path);

// The shared connection of `path`, also kept open after its last user lets go, so that the
// many small reads of reaction data open no file each: until releaseKeptMaterialsDatabase
// or until another path is kept. A file replaced at the path since is opened afresh. Throws
// DaoException when the file cannot be opened.
std::shared_ptr<dao::Database> keepMaterialsDatabase(const std::string& path);
void releaseKeptMaterialsDatabase();
// The run's end: a connection the run used is kept for the next run, which takes it while its
// file is as this run left it; one kept from an earlier run and not used is let go of.
void idleKeptMaterialsDatabase();
// The kept connection while it is open and used by this run, else null.
std::shared_ptr<dao::Database> keptMaterialsDatabase();
// keepMaterialsDatabase as the connection of an own-file set (EngineRecordset::Connect); the
// set only reads, so `readOnly` is not asked.
std::shared_ptr<dao::Database> keptMaterialsConnection(const std::string& path, bool readOnly);

// What a material recordset holds of the shared connection.
class MaterialsConnection {
 public:
  // Puts `set` (closed first) on the shared connection of `path`; false, after one message,
  // when it cannot be opened. The path is kept either way.
  bool connect(dao::Recordset& set, const std::string& path);
  // Takes `set` off the connection and lets go of it.
  void close(dao::Recordset& set);
  const std::string& path() const { return path_; }
  dao::Database* database() const { return db_.get(); }

 private:
  std::shared_ptr<dao::Database> db_;
  std::string path_;
};

// The shared connection of `path` open for writing while this lives (already writable: left
// as it is). Throws DaoException when the file cannot be opened for writing.
class MaterialsWrite {
 public:
  explicit MaterialsWrite(const std::string& path);
  ~MaterialsWrite();
  MaterialsWrite(const MaterialsWrite&) = delete;
  MaterialsWrite& operator=(const MaterialsWrite&) = delete;
  dao::Database& database() { return *db_; }

 private:
  std::shared_ptr<dao::Database> db_;
  std::string path_;
  bool reopened_ = false;
};

// Runs `work` all or nothing on the materials database at `path`, opened for writing for it.
template <class Work>
auto writeMaterials(const std::string& path, Work&& work) -> decltype(work()) {
  MaterialsWrite write(path);
  return dao::allOrNothing(write.database(), std::forward<Work>(work));
}

// "" selects the database's own rows; the three databanks their own; anything else nothing.
// Names compare ignoring case.
enum class MaterialDatabank { Own, PureComponents, Inorganics, Solids, Unknown };
MaterialDatabank materialDatabankOf(const std::string& name);

}  // namespace bw
