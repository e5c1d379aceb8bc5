#pragma once
// The continuous extractor (operation type 40): the liquid of the feed drawn from the source
// unit separates into a top and a bottom layer, each leaving for its own destination
// (ContinuousExtractModel), by a component table or by a stream of the step named as one
// layer (group 200001). Further feeds come as charge records (group 200004). The units and
// feed rate sit in the operation's own group, whose type a derived operation may choose.

#include <memory>
#include <string>

#include "operations/continuous/ContOperation.h"

namespace bw {

class OperationComponentSpec;
class TransferSpec;

class ContinuousExtract : public ContOperation {
 public:
  ContinuousExtract(long operationID, const std::string& label, IUnitProcedure* owner);
  ~ContinuousExtract() override;

  void readData(dao::Database* database) override;
  int simulate(int batch) override;

  // Null when not given.
  const TransferSpec* getBottomOutlet() const { return bottomOutlet_.get(); }
  const TransferSpec* getTopOutlet() const { return topOutlet_.get(); }
  const OperationComponentSpec* getSplitTable() const { return splitTable_.get(); }

 protected:
  // For an operation that keeps its units and feed rate in a group of another type.
  ContinuousExtract(long operationID, const std::string& label, IUnitProcedure* owner, long unitsGroupType);

 private:
  long unitsGroupType_;
  std::unique_ptr<TransferSpec> bottomOutlet_;
  std::unique_ptr<OperationComponentSpec> splitTable_;
  std::unique_ptr<TransferSpec> topOutlet_;
};

}  // namespace bw
