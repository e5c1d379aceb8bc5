#pragma once
// The operation that moves material from a source vessel into a destination (operation type
// 7). Group 200024 names the source, destination and piping with the elevation and the
// destination's final temperature (source and destination make the data valid); 200009 is
// the transfer specification (amount, target amount, flow rate, time, lead time, in-line
// filter, second filter, pass-through unit, stream fields); 200158 the filter cake's
// percentages; 200003 a phase change of the moved material; 200011 (index 300041) the
// utility that reaches the final temperature. The model variant is the model's calculation
// case (50: gravity flow).
//
// Every simulate takes the stored amount, target amount and flow rate afresh and converts
// them with the source's present material, so each batch starts from the user's values.

#include <memory>
#include <string>

#include "foundation/EquipmentUnitList.h"
#include "operations/framework/BatchOperation.h"
#include "operations/transfer/TransferGroups.h"

namespace bw {

class BatchTransferModel;
class Contents;

class BatchTransfer : public BatchOperation {
 public:
  BatchTransfer(long operationID, const std::string& label, IUnitProcedure* owner);
  ~BatchTransfer() override;

  void readData(dao::Database* database) override;
  int simulate(int batch) override;
  // With a target amount, the target amount alone; else the amount unless in percent.
  void scale(double factor) override;

  // What readData left; null where the option is off.
  IEquipmentUnit* getSourceUnit() const { return sourceUnits_.getCurrentUnit(); }
  IEquipmentUnit* getDestinationUnit() const { return destinationUnits_.getCurrentUnit(); }
  IEquipmentUnit* getPipingUnit() const { return pipingUnits_.getCurrentUnit(); }
  double getElevation() const { return elevation_; }
  double getFinalTemperature() const { return finalTemperature_; }
  double getPercentMoistureInCake() const { return groups_.percentMoistureInCake; }
  double getPercentSolidsInCake() const { return groups_.percentSolidsInCake; }
  const TransferSpec* getTransferSpec() const { return groups_.transferSpec.get(); }
  const OperationComponentSpec* getComponentDistribution() const { return groups_.distribution.get(); }
  const Utility* getUtility() const { return groups_.utility.get(); }

 private:
  // The transfer group's amount, target amount and flow rate as stored, converted with the
  // source's material (with or without its vapour, as the vapour flag says).
  void convertStoredQuantities(const Contents& source);
  void configureTransfer(BatchTransferModel& model, const Contents& source);

  TransferGroups groups_;
  EquipmentUnitList sourceUnits_;
  EquipmentUnitList destinationUnits_;
  EquipmentUnitList pipingUnits_;
  double elevation_ = 0.0;
  double finalTemperature_ = 1e35;
};

}  // namespace bw
