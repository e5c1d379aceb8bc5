#pragma once
// The run's [EquipmentContentsDetail] rows in the results database.
// One per unit, operation and batch, with the change of volume and mass over the operation
// and what the unit held at its end, in the display units named by the UOM columns. The
// batch units update their own row when they write again.
// Shared: created on first use, destroyed by the run's clean-up, open until then.

#include <cstddef>
#include <span>
#include <string>
#include <unordered_map>

#include "database/ResultsTableSet.h"

namespace bw {

struct EquipmentContentsDetailRow {
  static constexpr char kTable[] = "[EquipmentContentsDetail]";
  static std::span<const ResultsColumn<EquipmentContentsDetailRow>> columns() {
    using R = EquipmentContentsDetailRow;
    static const ResultsColumn<R> list[] = {
        {"[StepID]", &R::m_StepID},
        {"[BatchNumber]", &R::m_BatchNumber},
        {"[OperationID]", &R::m_OperationID},
        {"[EquipmentID]", &R::m_EquipmentID},
        {"[OperationVolume]", &R::m_OperationVolume, kRounded},
        {"[OperationVolumeUOM]", &R::m_OperationVolumeUOM},
        {"[VesselVolume]", &R::m_VesselVolume, kRounded},
        {"[VesselVolumeUOM]", &R::m_VesselVolumeUOM},
        {"[OperationMass]", &R::m_OperationMass, kRounded},
        {"[OperationMassUOM]", &R::m_OperationMassUOM},
        {"[VesselMass]", &R::m_VesselMass, kRounded},
        {"[VesselMassUOM]", &R::m_VesselMassUOM},
        {"[OperationTime]", &R::m_OperationTime},
        {"[OperationTimeUOM]", &R::m_OperationTimeUOM},
        {"[BatchTime]", &R::m_BatchTime},
        {"[BatchTimeUOM]", &R::m_BatchTimeUOM},
    };
    return list;
  }

  long m_StepID = 0;
  long m_BatchNumber = 0;
  long m_OperationID = 0;
  long m_EquipmentID = 0;
  double m_OperationVolume = 0.0;
  std::string m_OperationVolumeUOM;
  double m_VesselVolume = 0.0;
  std::string m_VesselVolumeUOM;
  double m_OperationMass = 0.0;
  std::string m_OperationMassUOM;
  double m_VesselMass = 0.0;
  std::string m_VesselMassUOM;
  double m_OperationTime = 0.0;
  std::string m_OperationTimeUOM;
  double m_BatchTime = 0.0;
  std::string m_BatchTimeUOM;
};

class CREqContentsDetailSet
    : public SharedResultsSet<CREqContentsDetailSet, EquipmentContentsDetailRow, CDaoResultsRecordset> {
 public:
  // From the first row, the first row of the unit whose operation is operationID (any
  // operation for 0) and whose batch is batchNumber (any batch for 0); false (past the end)
  // when there is none, or without moving when the set is empty. A search naming all three
  // goes through an index of the rows (built by one pass, kept up by this set's Update), so
  // that writing a plan's rows does not search every row written before.
  bool findDetail(long equipmentID, long operationID, long batchNumber);
  void Update() override;

 private:
  struct Key {
    long equipment;
    long operation;
    long batch;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    std::size_t operator()(const Key& k) const;
  };
  Key currentKey() const { return {m_EquipmentID, m_OperationID, m_BatchNumber}; }
  // Indexes every row afresh when the rows were read anew since (open, re-query).
  void refreshIndex();

  std::unordered_map<Key, dao::Bookmark, KeyHash> index_;
  unsigned long indexGeneration_ = 0;
  bool indexed_ = false;
};

}  // namespace bw
