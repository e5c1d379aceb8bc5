#pragma once
// CModelsLibrarySet: the model variants of the operation types ([ModelsLibrary]); a reader
// creates one per lookup. OpenSet positions on the first row of the model type and answers
// true, or answers false at the end (ModelName ""). An open set answers true at once
// without moving: close it before looking up another model type. The row is found by the
// table's key, so a lookup costs the same however many models the library holds.

#include <string>

#include "database/EngineRecordset.h"

namespace bw {

class CModelsLibrarySet : public EngineRecordset {
 public:
  CModelsLibrarySet() { SetDefaultType(dao::OpenType::Table); }

  long m_ModelTypeID = 0;
  std::string m_ModelName;
  std::string m_Comments;
  std::string m_ModelFormName;

  std::string GetDefaultSQL() const override { return "[ModelsLibrary]"; }
  void DoFieldExchange(dao::FieldExchange& fx) override;

  bool OpenSet(long modelTypeID);
};

}  // namespace bw
