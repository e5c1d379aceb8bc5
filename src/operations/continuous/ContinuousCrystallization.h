#pragma once
// The continuous crystallizer (operation type 37): listed components crystallize out of the
// liquid of the feed drawn from the source unit, and the crystals, with their moisture, and
// the mother liquor leave for their own destinations (ContinuousCrystallizeModel). The
// moisture comes from the separation record (group 200158, 100048); a component table of its
// own (group 200001) takes the record's place but not its moisture. Further feeds come as
// charge records (group 200004).

#include <memory>
#include <string>

#include "operations/continuous/ContOperation.h"

namespace bw {

class OperationComponentSpec;
class TransferSpec;

class ContinuousCrystallization : public ContOperation {
 public:
  ContinuousCrystallization(long operationID, const std::string& label, IUnitProcedure* owner);
  ~ContinuousCrystallization() override;

  void readData(dao::Database* database) override;
  int simulate(int batch) override;

  // Null when not given.
  const OperationComponentSpec* getCrystallizationRecord() const { return crystallization_.get(); }
  const TransferSpec* getCrystalOutlet() const { return crystalOutlet_.get(); }
  const TransferSpec* getMotherLiquorOutlet() const { return motherLiquorOutlet_.get(); }
  // Percent; 1e35 when not given.
  double getCrystalMoisture() const { return crystalMoisture_; }

 private:
  std::unique_ptr<OperationComponentSpec> crystallization_;
  std::unique_ptr<TransferSpec> crystalOutlet_;
  std::unique_ptr<TransferSpec> motherLiquorOutlet_;
  double crystalMoisture_ = 1e35;
};

}  // namespace bw
