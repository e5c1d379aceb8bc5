#pragma once
// The run's [DesignEquipmentHistory] rows in the results database.
// One row per equipment unit rated by volume and design iteration; [CapacityUOM] is the unit
// of the three capacities, [MaximumCapacity] the capacity times the fill factor.
// Local: built by its writer for one call; CloseSet closes it.

#include <span>
#include <string>

#include "database/ResultsTableSet.h"

namespace bw {

struct DesignEquipmentHistoryRow {
  static constexpr char kTable[] = "[DesignEquipmentHistory]";
  static std::span<const ResultsColumn<DesignEquipmentHistoryRow>> columns() {
    using R = DesignEquipmentHistoryRow;
    static const ResultsColumn<R> list[] = {
        {"[EquipmentID]", &R::m_EquipmentID},
        {"[VNTag]", &R::m_VNTag},
        {"[Capacity]", &R::m_Capacity},
        {"[FillFactor]", &R::m_FillFactor},
        {"[DesiredCapacity]", &R::m_DesiredCapacity},
        {"[CapacityUOM]", &R::m_CapacityUOM},
        {"[MaximumCapacity]", &R::m_MaximumCapacity},
        {"[EquipmentNumber]", &R::m_EquipmentNumber},
        {"[DesignIteration]", &R::m_DesignIteration},
        {"[Comments]", &R::m_Comments},
        {"[EquipmentClass]", &R::m_EquipmentClass},
        {"[Manufacturer]", &R::m_Manufacturer},
        {"[ModelNumber]", &R::m_ModelNumber},
        {"[SerialNumber]", &R::m_SerialNumber},
    };
    return list;
  }

  long m_EquipmentID = 0;
  std::string m_VNTag;
  double m_Capacity = 0.0;
  double m_FillFactor = 0.0;
  double m_DesiredCapacity = 0.0;
  std::string m_CapacityUOM;
  double m_MaximumCapacity = 0.0;
  long m_EquipmentNumber = 0;
  long m_DesignIteration = 0;
  std::string m_Comments;
  std::string m_EquipmentClass;
  std::string m_Manufacturer;
  std::string m_ModelNumber;
  std::string m_SerialNumber;
};

class CRDesignEquipmentHistorySet : public ResultsTableSet<DesignEquipmentHistoryRow, EngineRecordset> {};

}  // namespace bw
