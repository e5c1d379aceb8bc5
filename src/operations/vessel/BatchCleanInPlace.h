#pragma once
// The operation that cleans a vessel with up to five washes, optionally through a
// clean-in-place unit (operation type 87). Its parameters: the vessel, the clean-in-place
// unit, the total operation time and the cleaning mode (group 200152, whose vessel makes the
// data valid); wash i (0..4) is charge group 200004 of index 300064 + i, the list ending at
// the first missing one, each carrying the utility of the first utility group (200011); its
// waste goes by transfer group 200009 of the same index (none: to no unit). Each simulate
// runs one BatchCleanInPlaceModel and keeps its lists of the washes and wastes each unit
// received; scaling multiplies the washes' amounts (percentages stay).

#include <memory>
#include <string>
#include <vector>

#include "foundation/Array.h"
#include "foundation/Contents.h"
#include "foundation/EquipmentUnitList.h"
#include "foundation/Stream.h"
#include "operations/framework/BatchOperation.h"

namespace bw {

class ChargeSpec;
class EquipmentUnit;
class TransferSpec;

class BatchCleanInPlace : public BatchOperation {
 public:
  static constexpr int kMaximumWashes = 5;

  BatchCleanInPlace(long operationID, const std::string& label, IUnitProcedure* owner);
  ~BatchCleanInPlace() override;

  void readData(dao::Database* database) override;
  int simulate(int batch) override;
  void scale(double factor) override;

  // What the last run's washes and wastes brought to each unit, with the unit's state after
  // each; the clean-in-place emission model reads them.
  const Array<Stream>& getWashCharges() const { return washesReceived_; }
  const Array<Contents>& getVesselContentsAfterCharge() const { return statesAfterWashes_; }
  const Array<Stream>& getWashTransfers() const { return wastesReceived_; }
  const Array<Contents>& getDestinationContentsAfterTransfer() const { return statesAfterWastes_; }

  EquipmentUnit* getVessel() const;
  EquipmentUnit* getCleanInPlaceUnit() const;
  // s; 1e35 for a missing row.
  double getTotalTime() const { return totalTime_; }
  const std::string& getCleaningMode() const { return cleaningMode_; }
  const Array<ChargeSpec*>& getWashes() const { return washes_; }
  const Array<TransferSpec*>& getWashDestinations() const { return destinations_; }

 private:
  EquipmentUnitList vessel_;
  EquipmentUnitList cleanInPlaceUnit_;
  double totalTime_ = 0.0;
  std::string cleaningMode_;
  // The records, owned; the arrays view them in wash order.
  std::vector<std::unique_ptr<ChargeSpec>> ownedWashes_;
  std::vector<std::unique_ptr<TransferSpec>> ownedDestinations_;
  Array<ChargeSpec*> washes_;
  Array<TransferSpec*> destinations_;
  Array<Stream> washesReceived_;
  Array<Contents> statesAfterWashes_;
  Array<Stream> wastesReceived_;
  Array<Contents> statesAfterWastes_;
};

}  // namespace bw
