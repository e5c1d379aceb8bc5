#include "database/ReferenceConnections.h"

#include <map>
#include <vector>

#include "platform/dao/DaoException.h"
#include "platform/dao/FileIdentity.h"

namespace bw {

namespace {

struct Kept {
  std::shared_ptr<dao::Database> db;
  dao::FileIdentity file;
  // Kept from an earlier run: `file` is the file as that run left it.
  bool idle = false;
};

std::map<std::string, Kept>& kept() {
  static std::map<std::string, Kept> connections;
  return connections;
}

std::map<std::string, Kept>& keptReads() {
  static std::map<std::string, Kept> connections;
  return connections;
}

std::shared_ptr<dao::Database> keptIn(std::map<std::string, Kept>& connections, const std::string& path) {
  const std::optional<dao::FileIdentity> file = dao::FileIdentity::of(path);
  Kept& entry = connections[path];
  if (entry.db && entry.db->IsOpen() && file && (entry.idle ? *file == entry.file : file->sameFile(entry.file))) {
    entry.idle = false;
    return entry.db;
  }
  entry = {};
  auto db = std::make_shared<dao::Database>();
  // A missing or unreadable file: the open reports it, and nothing is kept.
  db->Open(path, true);
  if (file) entry = {db, *file, false};
  return db;
}

// The connections this run used stay for the next, the others go.
void idleAll(std::map<std::string, Kept>& connections) {
  for (auto held = connections.begin(); held != connections.end();) {
    Kept& entry = held->second;
    const std::optional<dao::FileIdentity> file = dao::FileIdentity::of(held->first);
    if (entry.idle || !entry.db || !entry.db->IsOpen() || entry.db->GetTransactionDepth() > 0 || !file ||
        !file->sameFile(entry.file)) {
      held = connections.erase(held);
      continue;
    }
    entry.file = *file;
    entry.idle = true;
    ++held;
  }
}

}  // namespace

std::shared_ptr<dao::Database> keptReferenceConnection(const std::string& path, bool /*readOnly*/) {
  return keptIn(kept(), path);
}

std::shared_ptr<dao::Database> keptReadConnection(const std::string& path, bool /*readOnly*/) {
  return keptIn(keptReads(), path);
}

void releaseKeptReferenceConnections() {
  kept().clear();
  keptReads().clear();
}

void idleKeptReferenceConnections() {
  idleAll(kept());
  idleAll(keptReads());
}

void endKeptReferenceReads(const std::string& path) {
  const auto found = kept().find(path);
  if (found == kept().end() || !found->second.db || !found->second.db->IsOpen()) return;
  dao::Database& db = *found->second.db;
  try {
    while (db.GetTransactionDepth() > 0) db.CommitTrans();
  } catch (const dao::DaoException&) {
    // Noted in the failure log; closing lets go of the lock all the same.
    db.Close();
  }
}

std::vector<std::shared_ptr<dao::Database>> keptReferenceConnections() {
  std::vector<std::shared_ptr<dao::Database>> open;
  for (auto& [path, entry] : kept())
    if (entry.db && entry.db->IsOpen() && !entry.idle) open.push_back(entry.db);
  return open;
}

}  // namespace bw
