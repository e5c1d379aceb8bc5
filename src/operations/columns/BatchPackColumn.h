#pragma once
// The column packing (operation type 88): charges a resin slurry and a packing buffer into a
// chromatography column, leaves the bed volume, the void fraction (the unit's maximum fill
// factor), the packing component and an empty bed record on the column, and sends what
// does not fit, with whatever the column held, out through one outlet stream.
//
// Parameter groups: 200153 (100094 the column, data valid with one; 100041 the resin
// material, also the packing component; 100068 the packing time, s; 100047 a compression,
// percent; 100344 a void fraction); 200004/200011 index 300073 the resin charge, 300076
// (else 300075) the buffer charge; 200009 the outlet.

#include <memory>
#include <string>

#include "foundation/EquipmentUnitList.h"
#include "operations/framework/BatchOperation.h"
#include "operations/framework/ChargeSpec.h"
#include "operations/framework/TransferSpec.h"
#include "platform/material/Material.h"

namespace bw {

class EquipmentUnit;

class BatchPackColumn : public BatchOperation {
 public:
  BatchPackColumn(long operationID, const std::string& label, IUnitProcedure* owner);
  ~BatchPackColumn() override;

  void readData(dao::Database* database) override;
  int simulate(int batch) override;
  // Registered as scalable, the packing scales nothing: the column's size sets it.
  void scale(double) override {}

  EquipmentUnit* getColumnUnit() const;
  long getResinComponentID() const { return resinComponentID_; }
  double getPackingTime() const { return packingTime_; }
  double getCompression() const { return compression_; }
  double getVoidFraction() const { return voidFraction_; }
  bool isResinChargeGiven() const { return resinChargeGiven_; }
  const ChargeSpec* getResinCharge() const { return resinCharge_.get(); }
  const ChargeSpec* getBufferCharge() const { return bufferCharge_.get(); }
  const TransferSpec* getOutlet() const { return outlet_.get(); }

 private:
  // The charge of group 200004 with the index, with the utility of 200011 of that index;
  // `charge` stays as it is when the group is missing.
  // The charge group's id; -999999999 (the charge left as it was) when there is none.
  long readColumnCharge(long stepID, long groupIndex, std::unique_ptr<ChargeSpec>& charge);

  EquipmentUnitList columns_;
  std::unique_ptr<Material> resinMaterial_;
  double packingTime_ = 0.0;
  double compression_ = 1e35;
  double voidFraction_ = 1e35;
  bool resinChargeGiven_ = true;
  long resinComponentID_ = 0;
  std::unique_ptr<ChargeSpec> resinCharge_;
  std::unique_ptr<ChargeSpec> bufferCharge_;
  std::unique_ptr<TransferSpec> outlet_;
};

}  // namespace bw
