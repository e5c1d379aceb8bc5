#pragma once
// Filtration in place (operation type 21): the slurry a vessel holds is split where it
// stands into a cake that stays and a mother liquor that leaves as one stream, optionally
// to a destination vessel (BatchFilterInPlaceModel). No amount of it follows the batch size:
// the inherited `scale` changes nothing.
//
// Parameter groups: 200013 the vessel (100016; data valid with it) and the filtration time
// (100068, s); 200009 the mother liquor outlet (destination, pass-through unit, volume flow,
// stream fields); 200158 the cake record and its moisture (100048), replaced by 200001 when
// that group is present (the moisture stays); 200122 the removal rule; 200100 the size
// classes; 200076 the cell rows.

#include <memory>
#include <string>

#include "database/OperationComponentSpec.h"
#include "foundation/Array.h"
#include "foundation/EquipmentUnitList.h"
#include "operations/framework/BatchOperation.h"
#include "operations/framework/SolidsReaders.h"
#include "operations/framework/TransferSpec.h"

namespace bw {

class EquipmentUnit;

class BatchFilterInPlace : public BatchOperation {
 public:
  BatchFilterInPlace(long operationID, const std::string& label, IUnitProcedure* owner);
  ~BatchFilterInPlace() override;

  void readData(dao::Database* database) override;
  int simulate(int batch) override;

  EquipmentUnit* getVesselUnit() const;
  // s; 0 when not given.
  double getFiltrationTime() const { return filtrationTime_; }
  const TransferSpec* getMotherLiquorTransfer() const { return transfer_.get(); }
  const OperationComponentSpec* getCakeRecord() const { return cakeRecord_.get(); }
  // Percent; 1e35 when not given.
  double getMoisturePercent() const { return moisturePercent_; }
  const RemovalRule& getRemovalRule() const { return removal_; }
  const Array<SizeDistributionElement>& getSizeDistribution() const { return sizes_; }
  const Array<std::string>& getCellNames() const { return cellNames_; }
  const Array<double>& getCellPercents() const { return cellPercents_; }
  // s; the mother liquor's transfer in the last simulate.
  double getTransferTime() const { return transferTime_; }

 private:
  EquipmentUnitList vesselUnits_;
  double filtrationTime_ = 0.0;
  std::unique_ptr<TransferSpec> transfer_;
  std::unique_ptr<OperationComponentSpec> cakeRecord_;
  double moisturePercent_ = 1e35;
  Array<std::string> cellNames_;
  Array<double> cellPercents_;
  Array<SizeDistributionElement> sizes_;
  RemovalRule removal_;
  double transferTime_ = 0.0;
};

}  // namespace bw
