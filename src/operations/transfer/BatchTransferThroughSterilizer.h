#pragma once
// The operation that transfers a source vessel's contents through a continuous sterilizer
// into a destination vessel (operation type 61). Group 200078 names the source (100019),
// the sterilizer (100094) and the destination (100069) with the sterilization temperature
// (100065), the preheater outlet temperature of the cold stream (100160) and the outlet
// temperature after the cooler (100161); 0 K means not given. The first charge group
// 200004 gives the amount, time, flow rate and inlet stream fields, the first transfer
// group 200009 the outlet stream fields, group 200015 a reaction by yield (components
// 100041, phases 100050, values 100082 by SubGroupIndex), and the utility groups 200011 of
// indexes 300036 and 300037 the heater's and the cooler's utility. The data are valid with
// a source, a sterilizer and a destination.
//
// Every simulate takes the stored amount and flow rate afresh and converts them with the
// source's transferable material, so each batch starts from the user's values.

#include <memory>
#include <string>

#include "equipment/Utility.h"
#include "foundation/Array.h"
#include "foundation/EquipmentUnitList.h"
#include "operations/framework/BatchOperation.h"
#include "operations/framework/ChargeSpec.h"
#include "operations/framework/TransferSpec.h"
#include "platform/material/PureComponent.h"

namespace bw {

class BatchTransferThroughSterilizerModel;
class Contents;

class BatchTransferThroughSterilizer : public BatchOperation {
 public:
  BatchTransferThroughSterilizer(long operationID, const std::string& label, IUnitProcedure* owner);
  ~BatchTransferThroughSterilizer() override;

  void readData(dao::Database* database) override;
  int simulate(int batch) override;
  // The transfer charge's amount unless it is in percent.
  void scale(double factor) override;

  // What readData left; null where the group is missing.
  IEquipmentUnit* getSourceUnit() const { return sourceUnits_.getCurrentUnit(); }
  IEquipmentUnit* getDestinationUnit() const { return destinationUnits_.getCurrentUnit(); }
  IEquipmentUnit* getSterilizerUnit() const { return sterilizerUnits_.getCurrentUnit(); }
  const ChargeSpec* getTransferCharge() const { return transferCharge_.get(); }
  const TransferSpec* getOutletSpec() const { return outletSpec_.get(); }
  const Utility* getHeaterUtility() const { return heaterUtility_.get(); }
  const Utility* getCoolerUtility() const { return coolerUtility_.get(); }
  const Array<PureComponent>& getYieldComponents() const { return yieldComponents_; }
  const Array<std::string>& getYieldPhases() const { return yieldPhases_; }
  const Array<double>& getYieldValues() const { return yieldValues_; }
  // K; 0 when not given.
  double getSterilizationTemperature() const { return sterilizationTemperature_; }
  double getPreheaterOutletTemperature() const { return preheaterOutletTemperature_; }
  double getOutletTemperature() const { return outletTemperature_; }

 private:
  void readYields(long stepID);
  // The charge's stored amount and flow rate converted with the source's transferable
  // material, handed to the model with its time and inlet stream fields.
  void configureCharge(BatchTransferThroughSterilizerModel& model, const Contents& source);

  std::unique_ptr<ChargeSpec> transferCharge_;
  std::unique_ptr<TransferSpec> outletSpec_;
  std::unique_ptr<Utility> heaterUtility_;
  std::unique_ptr<Utility> coolerUtility_;
  EquipmentUnitList sourceUnits_;
  EquipmentUnitList destinationUnits_;
  EquipmentUnitList sterilizerUnits_;
  Array<PureComponent> yieldComponents_;
  Array<std::string> yieldPhases_;
  Array<double> yieldValues_;
  double sterilizationTemperature_ = 0.0;
  double preheaterOutletTemperature_ = 0.0;
  double outletTemperature_ = 0.0;
};

}  // namespace bw
