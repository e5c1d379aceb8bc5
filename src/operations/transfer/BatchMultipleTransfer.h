#pragma once
// The operation that splits one vessel over up to three destinations, or gathers up to
// three vessels into one (operation type 45). Group 200024 names the operation's own
// unit: the source (100019, one-source mode; the legs name their destinations) or the
// destination (100069, one-destination mode; the legs name their sources). With both
// given the source wins. The legs are the transfer groups 200009 of group indexes 300026,
// 300027 and 300028 (amount, flow rate, time, lead time, in-line filter, pass-through unit,
// stream fields); the cake groups 200158 of the same indexes give each leg's filter cake
// percentages, paired by group index. A leg that does not name the unit its mode needs
// makes the data invalid, so nothing half-moves.
//
// Each simulate converts the legs' amounts and flow rates with the source each leg draws
// from; the legs themselves keep the user's values.

#include <string>

#include "foundation/Array.h"
#include "foundation/EquipmentUnitList.h"
#include "operations/framework/BatchOperation.h"
#include "operations/framework/TransferSpec.h"

namespace bw {

class BatchMultipleTransfer : public BatchOperation {
 public:
  static constexpr int kMaxLegs = 3;

  BatchMultipleTransfer(long operationID, const std::string& label, IUnitProcedure* owner);
  ~BatchMultipleTransfer() override;

  void readData(dao::Database* database) override;
  int simulate(int batch) override;
  // Each leg's amount unless it is in percent or not given.
  void scale(double factor) override;

  // What readData left.
  IEquipmentUnit* getSourceUnit() const { return sourceUnits_.getCurrentUnit(); }
  IEquipmentUnit* getDestinationUnit() const { return destinationUnits_.getCurrentUnit(); }
  const Array<TransferSpec>& getLegs() const { return legs_; }
  // Per group index 300026 + k (percent; 1e35 when not given).
  const Array<double>& getPercentsSolidsInCake() const { return percentsSolidsInCake_; }
  const Array<double>& getPercentsMoistureInCake() const { return percentsMoistureInCake_; }

 private:
  EquipmentUnitList sourceUnits_;
  Array<TransferSpec> legs_;
  // Per leg: k of its group index 300026 + k.
  Array<int> legIndexes_;
  Array<double> percentsMoistureInCake_;
  Array<double> percentsSolidsInCake_;
  EquipmentUnitList destinationUnits_;
};

}  // namespace bw
