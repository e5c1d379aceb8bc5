#pragma once
// The plants of the equipment database, each with the working calendar it uses. The set
// opens the equipment database itself and closes it with CloseSet.

#include <string>

#include "database/EngineRecordset.h"

namespace bw {

class CPlantSet : public EngineRecordset {
 public:
  long m_PlantID = 0;
  std::string m_PlantName;
  std::string m_Address;
  std::string m_City;
  std::string m_Country;
  std::string m_State;
  long m_CalendarID = 0;

  std::string GetDefaultSQL() const override { return "[Plant]"; }
  void DoFieldExchange(dao::FieldExchange& fx) override;
  // Every plant; true at once when open.
  bool OpenSet();
};

}  // namespace bw
