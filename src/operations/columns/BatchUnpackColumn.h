#pragma once
// The column unpacking (operation type 89): everything the column holds but its gas leaves
// as one waste stream over the unpacking time, through an optional in-line filter that keeps
// the solids, to the outlet's destination; the column keeps its bed volume.
//
// Parameter groups: 200154 (100094 the column, data valid with one; 100068 the unpacking
// time, s); 200009 the outlet.

#include <memory>
#include <string>

#include "foundation/EquipmentUnitList.h"
#include "operations/framework/BatchOperation.h"
#include "operations/framework/TransferSpec.h"

namespace bw {

class EquipmentUnit;

class BatchUnpackColumn : public BatchOperation {
 public:
  BatchUnpackColumn(long operationID, const std::string& label, IUnitProcedure* owner);
  ~BatchUnpackColumn() override;

  void readData(dao::Database* database) override;
  int simulate(int batch) override;

  EquipmentUnit* getColumnUnit() const;
  double getUnpackingTime() const { return unpackingTime_; }
  const TransferSpec& getOutlet() const { return *outlet_; }

 private:
  EquipmentUnitList columns_;
  double unpackingTime_ = 0.0;
  std::unique_ptr<TransferSpec> outlet_;
};

}  // namespace bw
