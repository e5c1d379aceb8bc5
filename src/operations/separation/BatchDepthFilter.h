#pragma once
// Depth filtration (operation type 58): the condensed contents of a source vessel (all, a
// percent or an amount of them) pass a depth filter, which keeps part of them; the filtrate
// goes to the transfer's destination (BatchDepthFilterModel). The feed charge follows the
// batch size.
//
// Parameter groups: 200073 the units (100019 source, 100094 filter; data valid with both);
// 200004 the feed charge (amount or percent, time, flow rate, pass-through unit 100078,
// the feed stream's fields); 200009/300033 the filtrate transfer (destination 100069,
// pass-through 100078, the stream's fields); 200001 the components (100041) with the
// percent of each that passes (100047) and a text each (100050); 200076 the cell rows
// (100153 cell type, 100047 percent that passes).

#include <memory>
#include <string>

#include "database/OperationComponentSpec.h"
#include "foundation/Array.h"
#include "foundation/EquipmentUnitList.h"
#include "operations/framework/BatchOperation.h"
#include "operations/framework/ChargeSpec.h"
#include "operations/framework/TransferSpec.h"

namespace bw {

class EquipmentUnit;

class BatchDepthFilter : public BatchOperation {
 public:
  BatchDepthFilter(long operationID, const std::string& label, IUnitProcedure* owner);
  ~BatchDepthFilter() override;

  void readData(dao::Database* database) override;
  int simulate(int batch) override;
  // The feed charge's amount, unless given in percent.
  void scale(double factor) override;

  EquipmentUnit* getSourceUnit() const;
  EquipmentUnit* getFilterUnit() const;
  // The feed charge as the last simulate converted it; null without a charge group.
  const ChargeSpec* getFeedCharge() const { return feedCharge_.get(); }
  const TransferSpec* getFiltrateTransfer() const { return filtrateTransfer_.get(); }
  const OperationComponentSpec* getComponentSpec() const { return componentSpec_.get(); }
  const Array<std::string>& getCellPhases() const { return cellPhases_; }
  const Array<double>& getCellPercents() const { return cellPercents_; }

 private:
  EquipmentUnitList sourceUnits_;
  EquipmentUnitList filterUnits_;
  std::unique_ptr<ChargeSpec> feedCharge_;
  long feedGroupID_ = -999999999;
  std::unique_ptr<TransferSpec> filtrateTransfer_;
  std::unique_ptr<OperationComponentSpec> componentSpec_;
  Array<std::string> cellPhases_;
  Array<double> cellPercents_;
};

}  // namespace bw
