#include "database/ReferenceConnections.h"

#include <sys/stat.h>

#include <map>
#include <vector>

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

}  // namespace

std::shared_ptr<dao::Database> keptReferenceConnection(const std::string& path, bool /*readOnly*/) {
  struct stat info {};
  const bool found = ::stat(path.c_str(), &info) == 0;
  Kept& entry = kept()[path];
  if (entry.db && entry.db->IsOpen() && found && info.st_dev == entry.device && info.st_ino == entry.inode)
    return entry.db;
  entry = {};
  auto db = std::make_shared<dao::Database>();
  // A missing or unreadable file: the open reports it, and nothing is kept.
  db->Open(path, true);
  if (found) entry = {db, info.st_dev, info.st_ino};
  return db;
}

void releaseKeptReferenceConnections() { kept().clear(); }

std::vector<std::shared_ptr<dao::Database>> keptReferenceConnections() {
  std::vector<std::shared_ptr<dao::Database>> open;
  for (auto& [path, entry] : kept())
    if (entry.db && entry.db->IsOpen()) open.push_back(entry.db);
  return open;
}

}  // namespace bw
