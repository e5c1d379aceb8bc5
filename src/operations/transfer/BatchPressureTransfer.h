#pragma once
// The operation that pushes material from a source vessel into a destination under gas
// pressure (operation type 76). Group 200110 names the source and destination (both make the
// data valid) and the destination's final temperature; 200111 the pressures, the source's
// gas and its unit and the time before the transfer; 200112 the pressures after, the
// destination's gas and its unit, the time after and the switch by which the source vents
// through the destination; 200009 the transfer specification; 200158 the filter cake's
// percentages; 200003 a phase change of the moved material; 200011 (index 300041) the
// utility that reaches the final temperature. The model variant is the model's calculation
// case (87: the solids check).
//
// After every simulate the operation keeps, for the emission models, the source's and the
// destination's contents at the start and at the end of the latest transfer, and what the
// source vented through the destination.

#include <memory>
#include <string>
#include <vector>

#include "foundation/Array.h"
#include "foundation/Contents.h"
#include "foundation/EquipmentUnitList.h"
#include "foundation/Stream.h"
#include "operations/framework/BatchOperation.h"
#include "operations/transfer/TransferGroups.h"
#include "platform/material/Material.h"

namespace bw {

class BatchPressureTransferModel;

class BatchPressureTransfer : public BatchOperation {
 public:
  BatchPressureTransfer(long operationID, const std::string& label, IUnitProcedure* owner);
  ~BatchPressureTransfer() override;

  void readData(dao::Database* database) override;
  int simulate(int batch) override;
  // The amount, unless in percent; nothing else.
  void scale(double factor) override;

  // Start and end of the latest transfer; empty before one, or when it was refused. The
  // contents stay owned by the operation.
  Array<Contents*> getSourceContentsList() const;
  Array<Contents*> getDestinationContentsList() const;
  // What the source vented into the destination in the latest simulate; null when none.
  const Stream* getVentThroughStream() const { return ventThroughStream_.get(); }

  // What readData left.
  const TransferSpec* getTransferSpec() const { return groups_.transferSpec.get(); }
  bool ventsThroughDestination() const { return ventThroughDestination_ != 0; }
  double getSourcePressure() const { return sourcePressure_; }
  double getDestinationPressure() const { return destinationPressure_; }

 private:
  void readPressureGroups(long stepID);
  // The transfer group's amount and flow rate as stored, converted with the source's material.
  void convertStoredQuantities(const Contents& source);
  void configurePressures(BatchPressureTransferModel& model) const;
  void keepTransferStates(const BatchPressureTransferModel& model);

  TransferGroups groups_;
  EquipmentUnitList sourceUnits_;
  EquipmentUnitList destinationUnits_;
  double finalTemperature_ = 1e35;
  double sourcePressure_ = 1e35;
  std::unique_ptr<Material> sourceGas_;
  EquipmentUnitList sourceGasUnits_;
  double destinationPressure_ = 1e35;
  EquipmentUnitList units100088_;
  double beforeTransferTime_ = 1e35;
  double sourcePressureAfter_ = 1e35;
  std::unique_ptr<Material> destinationGas_;
  EquipmentUnitList destinationGasUnits_;
  double destinationPressureAfter_ = 1e35;
  double afterTransferTime_ = 1e35;
  unsigned char ventThroughDestination_ = 0;
  std::vector<std::unique_ptr<Contents>> sourceContentsList_;
  std::vector<std::unique_ptr<Contents>> destinationContentsList_;
  std::unique_ptr<Stream> ventThroughStream_;
};

}  // namespace bw
