#pragma once
// Project tables keyed by operation type: whether a type may start or end outside the
// working time of the calendar, and the library of operation types.

#include <string>

#include "database/EngineRecordset.h"

namespace bw {

// Positioned on the row of one key (an operation type number, held in [OperationID]).
// OpenSet opens the whole table on first use and finds the row; later calls find the row
// of their key in the open set. True when positioned on such a row.
class COperationSpecificEquipmentCalendarSet : public EngineRecordset {
 public:
  long m_OperationID = 0;
  bool m_StartDuringNonWorkingTime = false;
  bool m_EndDuringNonWorkingTime = false;

  std::string GetDefaultSQL() const override { return "[OperationSpecificEquipmentCalendar]"; }
  void DoFieldExchange(dao::FieldExchange& fx) override;
  bool OpenSet(long key);
};

// The operation types with their names and default labels; read by the host only, so it
// has no open operation of its own.
class COperationTypeSet : public EngineRecordset {
 public:
  long m_OperationTypeID = 0;
  std::string m_OperationTypeName;
  std::string m_OperationDefaultLabel;

  std::string GetDefaultSQL() const override { return "[OperationsLibrary]"; }
  void DoFieldExchange(dao::FieldExchange& fx) override;
};

}  // namespace bw
