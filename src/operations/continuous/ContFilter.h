#pragma once
// The continuous filter (operation type 41): the feed drawn from the source unit through the
// continuous filter leaves as a cake and a mother liquor, each to its own destination
// (ContinuousFilterModel). The separation record gives the cake's percent solids (100049),
// moisture (100048) and component table; a component table of its own (group 200001)
// replaces the record's table, or stands for the record when there is none. Cell rows
// (group 200076) keep a percent of a cell phase in the cake.

#include <memory>
#include <string>

#include "foundation/Array.h"
#include "operations/continuous/ContOperation.h"

namespace bw {

class OperationComponentSpec;
class TransferSpec;

class ContFilter : public ContOperation {
 public:
  ContFilter(long operationID, const std::string& label, IUnitProcedure* owner);
  ~ContFilter() override;

  void readData(dao::Database* database) override;
  int simulate(int batch) override;

  // Null when not given.
  const OperationComponentSpec* getSeparationRecord() const { return separation_.get(); }
  const TransferSpec* getMotherLiquorOutlet() const { return motherLiquorOutlet_.get(); }
  const TransferSpec* getCakeOutlet() const { return cakeOutlet_.get(); }
  // "CELL1", "CELL2" or "" per cell row, with the row's percent.
  const Array<std::string>& getCellPhaseNames() const { return cellPhaseNames_; }
  const Array<double>& getCellPhasePercents() const { return cellPhasePercents_; }

 private:
  std::unique_ptr<OperationComponentSpec> separation_;
  std::unique_ptr<TransferSpec> motherLiquorOutlet_;
  std::unique_ptr<TransferSpec> cakeOutlet_;
  Array<std::string> cellPhaseNames_;
  Array<double> cellPhasePercents_;
};

}  // namespace bw
