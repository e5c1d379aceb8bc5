#pragma once
// The units offered for one quantity ("Volume", "VolumeFlowRate", ...): the stored query
// [QryUnitByQuantity] of the project database, its quantity bound as a parameter. A user
// opens it on the stack, walks the rows and closes it before asking for another quantity.

#include <string>

#include "database/EngineRecordset.h"

namespace bw {

class CUnitsLibrarySet : public EngineRecordset {
 public:
  explicit CUnitsLibrarySet(dao::Database* database = nullptr);

  // True when open on the quantity's units (or already open: close first to change it);
  // false for no project database and after a failure (reported).
  bool OpenSet(const std::string& quantity);

  std::string m_Unit;
  std::string m_Quantity;  // parameter :Quantity

  std::string GetDefaultSQL() const override { return "[QryUnitByQuantity]"; }
  void DoFieldExchange(dao::FieldExchange& fx) override;
};

}  // namespace bw
