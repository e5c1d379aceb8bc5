#pragma once
// The filtering centrifuge (operation type 10): slurry from a source vessel into the
// centrifuge, the cake kept in it, the mother liquor to the outlet's destination, timed by
// the slurry feed plus an extra time (BatchFilterModel's feed-time variant). No laws, no
// plots.
//
// Parameter groups: 200008 the units (100083 centrifuge, 100019 source; data valid with
// both); 200002 the extra time (100116, s); the rest as SlurryFiltrationInputs.

#include <string>

#include "foundation/EquipmentUnitList.h"
#include "operations/framework/BatchOperation.h"
#include "operations/separation/SlurryFiltrationInputs.h"

namespace bw {

class EquipmentUnit;

class BatchCentrifuge : public BatchOperation {
 public:
  BatchCentrifuge(long operationID, const std::string& label, IUnitProcedure* owner);
  ~BatchCentrifuge() override;

  void readData(dao::Database* database) override;
  int simulate(int batch) override;
  // The slurry only.
  void scale(double factor) override;

  // The current centrifuge unit's id; -999999999 without one.
  long getCentrifugeUnitID() const;
  // s; the length of the slurry feed in the last simulate (0 before one, and when the
  // source held nothing).
  double getSlurryTransferTime() const { return slurryTransferTime_; }

  EquipmentUnit* getSourceUnit() const;
  EquipmentUnit* getCentrifugeUnit() const;
  // s; 1e35 when stored as not given.
  double getExtraTime() const { return extraTime_; }
  const SlurryFiltrationInputs& getInputs() const { return inputs_; }

 private:
  EquipmentUnitList sourceUnits_;
  EquipmentUnitList centrifugeUnits_;
  double extraTime_ = 0.0;
  SlurryFiltrationInputs inputs_;
  double slurryTransferTime_ = 0.0;
};

}  // namespace bw
