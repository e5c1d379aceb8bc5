/*
 * Hands out shared connections to materials databases, keeps one of them alive between runs and
 * lets a writer make one writable for a while. All connections come from shareMaterialsDatabase,
 * whose map holds weak references, so a connection lives as long as someone holds it; the kept
 * connection is one such holder. Recordsets reach it through MaterialsConnection. MaterialsWrite
 * reopens the same shared object, so a switch affects everyone who holds it.
 */
#include "properties/MaterialsConnection.h"

#include <map>
#include <new>

#include "database/EngineRecordset.h"
#include "foundation/TextHelpers.h"
#include "platform/dao/DaoException.h"
#include "platform/dao/FileIdentity.h"

namespace bw {

namespace {

// By path, exactly as given: the connections someone holds.
std::map<std::string, std::weak_ptr<dao::Database>>& sharedConnections() {
  static std::map<std::string, std::weak_ptr<dao::Database>> connections;
  return connections;
}

struct KeptConnection {
  std::shared_ptr<dao::Database> db;
  dao::FileIdentity file;
  bool idle = false;  // kept from an earlier run, its file as that run left it
};

KeptConnection& keptConnection() {
  static KeptConnection kept;
  return kept;
}

}  // namespace

std::shared_ptr<dao::Database> keepMaterialsDatabase(const std::string& path) {
  KeptConnection& kept = keptConnection();
  const std::optional<dao::FileIdentity> file = dao::FileIdentity::of(path);
  // During a run the same file is enough, even if its content has changed. After an idle spell the
  // file must be exactly as the last run left it.
  if (kept.db && kept.db->IsOpen() && kept.db->GetName() == path && file &&
      (kept.idle ? *file == kept.file : file->sameFile(kept.file))) {
    kept.idle = false;
    return kept.db;
  }
  // Let go before sharing: if nobody else holds the old connection, its map entry expires and a
  // new one is made instead of the old one coming back.
  kept = {};
  // A missing or unreadable file: the open reports it.
  std::shared_ptr<dao::Database> db = shareMaterialsDatabase(path);
  // Without a file identity there is nothing to compare later, so the connection is handed out but
  // not kept.
  if (file) kept = {db, *file, false};
  return db;
}

void releaseKeptMaterialsDatabase() { keptConnection() = {}; }

void idleKeptMaterialsDatabase() {
  KeptConnection& kept = keptConnection();
  const std::optional<dao::FileIdentity> file =
      kept.db ? dao::FileIdentity::of(kept.db->GetName()) : std::optional<dao::FileIdentity>();
  // A second call with no use in between also drops the connection, as does a transaction still
  // open or a file replaced under the same path.
  if (kept.idle || !kept.db || !kept.db->IsOpen() || kept.db->GetTransactionDepth() > 0 || !file ||
      !file->sameFile(kept.file)) {
    kept = {};
    return;
  }
  // Taken anew, so that the run's own writes do not count as a change next time.
  kept.file = *file;
  kept.idle = true;
}

std::shared_ptr<dao::Database> keptMaterialsDatabase() {
  const KeptConnection& kept = keptConnection();
  return kept.db && kept.db->IsOpen() && !kept.idle ? kept.db : nullptr;
}

std::shared_ptr<dao::Database> keptMaterialsConnection(const std::string& path, bool) {
  return keepMaterialsDatabase(path);
}

std::shared_ptr<dao::Database> shareMaterialsDatabase(const std::string& path) {
  auto& connections = sharedConnections();
  // A path not seen before gets an empty entry here, whose lock gives null just as an expired one
  // does.
  std::shared_ptr<dao::Database> db = connections[path].lock();
  if (!db) {
    db = std::make_shared<dao::Database>();
    connections[path] = db;
  }
  // A reference database: read, its journal mode left as it is. A connection that a failed
  // switch left closed opens again here.
  if (!db->IsOpen()) db->Open(path, true);
  return db;
}

bool MaterialsConnection::connect(dao::Recordset& set, const std::string& path) {
  set.Close();
  if (db_ && db_->IsOpen() && db_->GetName() == path) {
    set.SetDatabase(db_.get());
    return true;
  }
  // The set holds a plain pointer, so it must be detached before the connection may go.
  set.SetDatabase(nullptr);
  db_.reset();
  path_ = path;
  try {
    return guardDao([&] {
      db_ = shareMaterialsDatabase(path);
      set.SetDatabase(db_.get());
    });
  } catch (const std::bad_alloc&) {
    showMessage(kNotEnoughMemory);
    return false;
  }
}

void MaterialsConnection::close(dao::Recordset& set) {
  set.Close();
  set.SetDatabase(nullptr);
  db_.reset();
}

MaterialsWrite::MaterialsWrite(const std::string& path) : db_(shareMaterialsDatabase(path)), path_(path) {
  // Already writable, for instance inside another MaterialsWrite on this path: the inner one
  // changes nothing, and the outer one restores read-only at its end.
  if (!db_->IsReadOnly()) return;
  reopened_ = true;
  db_->Close();
  db_->OpenKeepingJournal(path_);
}

MaterialsWrite::~MaterialsWrite() {
  if (!reopened_) return;
  db_->Close();
  try {
    db_->Open(path_, true);
  } catch (const dao::DaoException&) {
    // Left closed: the next reader opens it again and reports what stops it.
  }
}

// Case is ignored, but otherwise the whole name must match. An unmatched name gives Unknown, kept
// apart from the empty name's Own.
MaterialDatabank materialDatabankOf(const std::string& name) {
  if (name.empty()) return MaterialDatabank::Own;
  if (equalsIgnoreCase(name, "Pellisar Pure Components")) return MaterialDatabank::PureComponents;
  if (equalsIgnoreCase(name, "Pellisar Inorganics")) return MaterialDatabank::Inorganics;
  if (equalsIgnoreCase(name, "Pellisar Solids")) return MaterialDatabank::Solids;
  return MaterialDatabank::Unknown;
}

}  // namespace bw
