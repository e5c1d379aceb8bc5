#include "database/ReferenceConnections.h"

#include <sys/stat.h>

#include <map>
#include <vector>

#include "platform/dao/DaoException.h"

namespace bw {

namespace {

struct Kept {
  std::shared_ptr<dao::Database> db;
  dev_t device = 0;
  ino_t inode = 0;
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
  struct stat info {};
  const bool found = ::stat(path.c_str(), &info) == 0;
  Kept& entry = connections[path];
  if (entry.db && entry.db->IsOpen() && found && info.st_dev == entry.device && info.st_ino == entry.inode)
    return entry.db;
  entry = {};
  auto db = std::make_shared<dao::Database>();
  // A missing or unreadable file: the open reports it, and nothing is kept.
  db->Open(path, true);
  if (found) entry = {db, info.st_dev, info.st_ino};
  return db;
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
    if (entry.db && entry.db->IsOpen()) open.push_back(entry.db);
  return open;
}

}  // namespace bw
