#pragma once
// The connection a material recordset keeps to the materials database: opened by the set
// itself (never read-only), kept when the set closes, replaced when the set moves to another
// file. A connection already open on the path asked for is used again as it is.

#include <memory>
#include <string>

#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"

namespace bw {

class MaterialsConnection {
 public:
  // Puts `set` (closed first) on the database at `path`; false, after one message, when it
  // cannot be opened. The path is kept either way.
  bool connect(dao::Recordset& set, const std::string& path);
  void close(dao::Recordset& set);
  const std::string& path() const { return path_; }
  dao::Database* database() const { return db_.get(); }

 private:
  std::unique_ptr<dao::Database> db_;
  std::string path_;
};

// "" selects the database's own rows; the three databanks their own; anything else nothing.
// Names compare ignoring case.
enum class MaterialDatabank { Own, PureComponents, Inorganics, Solids, Unknown };
MaterialDatabank materialDatabankOf(const std::string& name);

}  // namespace bw
