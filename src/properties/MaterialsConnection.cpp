#include "properties/MaterialsConnection.h"

#include <new>

#include "database/EngineRecordset.h"
#include "foundation/TextHelpers.h"

namespace bw {

bool MaterialsConnection::connect(dao::Recordset& set, const std::string& path) {
  set.Close();
  if (db_ && db_->IsOpen() && db_->GetName() == path) {
    set.SetDatabase(db_.get());
    return true;
  }
  set.SetDatabase(nullptr);
  db_.reset();
  try {
    db_ = std::make_unique<dao::Database>();
  } catch (const std::bad_alloc&) {
    showMessage(kNotEnoughMemory);
    return false;
  }
  path_ = path;
  // A reference database: read, never written, its journal mode left as it is.
  if (!guardDao([&] { db_->Open(path, true); })) return false;
  set.SetDatabase(db_.get());
  return true;
}

void MaterialsConnection::close(dao::Recordset& set) {
  set.Close();
  set.SetDatabase(nullptr);
  db_.reset();
}

MaterialDatabank materialDatabankOf(const std::string& name) {
  if (name.empty()) return MaterialDatabank::Own;
  if (equalsIgnoreCase(name, "Pellisar Pure Components")) return MaterialDatabank::PureComponents;
  if (equalsIgnoreCase(name, "Pellisar Inorganics")) return MaterialDatabank::Inorganics;
  if (equalsIgnoreCase(name, "Pellisar Solids")) return MaterialDatabank::Solids;
  return MaterialDatabank::Unknown;
}

}  // namespace bw
