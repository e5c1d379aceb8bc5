#pragma once
// The settling centrifuge (operation type 59): a portion of a feed vessel's contents is
// charged into the centrifuge and split into a light fraction (the centrate), which leaves
// through the light outlet, and a heavy fraction (the concentrate), which leaves through the
// heavy outlet when that has a destination and otherwise stays
// (BatchCentrifugeBySettlingModel). Scaling changes nothing: the charge is read afresh from
// the store on every simulate.
//
// Parameter groups: 200075 the units (100019 feed vessel, 100083 centrifuge; data valid
// with both); 200004 the charge (amount or percent, time, flow rate, the feed stream's
// fields); 200009/300034 the light and 200009/300035 the heavy outlet; 200001 the component
// rows (100041, 100047 percent, 100050 phase, 100159 fraction, 100099 default fraction,
// concentration factor 100407 or 100156); 200076 the cell rows (100153 cell type, 100047,
// 100159) and the other cells' fraction (100099, "Concentrate (Heavy)" without the group).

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

class BatchCentrifugeBySettling : public BatchOperation {
 public:
  BatchCentrifugeBySettling(long operationID, const std::string& label, IUnitProcedure* owner);
  ~BatchCentrifugeBySettling() override;

  void readData(dao::Database* database) override;
  int simulate(int batch) override;

  EquipmentUnit* getFeedVessel() const;
  EquipmentUnit* getCentrifuge() const;
  EquipmentUnit* getLightDestination() const;
  EquipmentUnit* getHeavyDestination() const;
  // The charge as the last simulate converted it; null without a charge group.
  const ChargeSpec* getCharge() const { return charge_.get(); }
  const TransferSpec* getLightOutlet() const { return lightOutlet_.get(); }
  const TransferSpec* getHeavyOutlet() const { return heavyOutlet_.get(); }
  const OperationComponentSpec* getComponentRecord() const { return componentRecord_.get(); }
  const Array<std::string>& getCellPhases() const { return cellPhases_; }
  const Array<double>& getCellPercents() const { return cellPercents_; }
  const Array<std::string>& getCellFractions() const { return cellFractions_; }
  const std::string& getCellDefaultText() const { return cellDefaultText_; }

 private:
  std::unique_ptr<ChargeSpec> charge_;
  long chargeGroupID_ = -999999999;
  std::unique_ptr<TransferSpec> lightOutlet_;
  std::unique_ptr<TransferSpec> heavyOutlet_;
  EquipmentUnitList feedVessels_;
  EquipmentUnitList centrifuges_;
  EquipmentUnitList lightDestinations_;
  EquipmentUnitList heavyDestinations_;
  std::unique_ptr<OperationComponentSpec> componentRecord_;
  Array<std::string> cellPhases_;
  Array<double> cellPercents_;
  Array<std::string> cellFractions_;
  std::string cellDefaultText_ = "Concentrate (Heavy)";
};

}  // namespace bw
