#pragma once
// The base of the batch drying operations: the dryer, auxiliary and condenser units, the
// receiver transfer, the moisture record, the heating and condenser utilities and the
// drying values they read from the parameter store (SI units; 1e35 not given, but 0 for the
// drying time). It answers what the dryer's air-emission models ask: the dryer unit, the
// condenser temperature (getSpecificValue1, K) and the condenser pressure
// (getSpecificValue2, Pa), each as read.
//
// Parameter groups: 200041 the dryer (100094), auxiliary equipment (100088), drying
// temperature (100065), pressure (100051), time (100068), constant mass flux (100233),
// area (100232) and product recovery (100047); 200009 the receiver transfer; 200158 the
// moisture record (100048 final moisture percent, 100228 critical, 100229 equilibrium,
// 100231 basis); 200031 the condenser (100012), auxiliary equipment (100088), pressure
// (100051) and temperature (100046); 200011 / 300041 the heating utility, 200011 / 300015 the
// condenser utility (read only with a condenser unit). The data are valid with a dryer.

#include <memory>
#include <string>

#include "equipment/EquipmentUnit.h"
#include "equipment/Utility.h"
#include "foundation/EquipmentUnitList.h"
#include "operations/framework/BatchOperation.h"
#include "operations/framework/TransferSpec.h"
#include "operations/transfer/UnitContentsAtStart.h"

namespace bw {

class OperationComponentSpec;

class BaseOPBatchDry : public BatchOperation {
 public:
  BaseOPBatchDry(long operationID, const std::string& label, IUnitProcedure* owner);
  ~BaseOPBatchDry() override;

  // The current unit of the dryer units; null when none.
  EquipmentUnit* getDryerUnit() const;
  // K and Pa as read; 1e35 when not given.
  double getSpecificValue1() const override { return condenserTemperature_; }
  double getSpecificValue2() const override { return condenserPressure_; }

  // What readData left.
  EquipmentUnit* getCondenserUnit() const;
  const TransferSpec* getTransferSpec() const { return transfer_.get(); }
  const OperationComponentSpec* getMoistureSpec() const { return moisture_.get(); }
  const Utility* getHeatingUtility() const { return heatingUtility_.get(); }
  const Utility* getCondenserUtility() const { return condenserUtility_.get(); }
  double getDryingTemperature() const { return dryingTemperature_; }
  double getDryingPressure() const { return dryingPressure_; }
  double getDryingTime() const { return dryingTime_; }
  double getConstantMassFluxRate() const { return massFlux_; }
  double getDryingArea() const { return area_; }
  double getProductRecovery() const { return productRecovery_; }

 protected:
  // The groups in their order; the data are valid with a dryer unit after the dryer group
  // (200041 for the dry operation, 200106 for the air dry one).
  void readDryingGroups(long dryerGroupType = 200041);
  // The operation's own fields of the dryer group.
  virtual void readOwnDryerFields(long stepID, long groupID) = 0;
  // The operation's own groups, read right after the data-valid decision.
  virtual void readOwnGroups(long) {}

  // What both drying models take alike: the receiver's contents at the start and the
  // stream fields of the transfer record; the condenser with its utility, temperature and
  // pressure; the heating utility.
  template <class DryingModel>
  void giveReceiver(DryingModel& model) const {
    if (!transfer_) return;
    if (auto* receiver = dynamic_cast<EquipmentUnit*>(transfer_->getDestinationUnit()))
      model.setReceiverContents(unitContentsAtStart(receiver, getStartTime()));
    model.setReceiverStreamFields(transfer_->getStreamField100092(), transfer_->getStreamLabel(),
                                  transfer_->getStreamField100091());
  }
  template <class DryingModel>
  void giveCondenserAndHeating(DryingModel& model) const {
    if (EquipmentUnit* condenser = getCondenserUnit()) {
      model.setCondenserUnit(condenser);
      if (condenserUtility_) model.setCondenserUtility(*condenserUtility_);
      model.setCondenserTemperature(condenserTemperature_);
      model.setCondenserPressure(condenserPressure_);
    }
    if (heatingUtility_) model.setHeatingUtility(*heatingUtility_);
  }

  EquipmentUnitList dryerUnits_;
  EquipmentUnitList auxiliaryUnits_;
  EquipmentUnitList condenserUnits_;
  std::unique_ptr<TransferSpec> transfer_;
  std::unique_ptr<OperationComponentSpec> moisture_;
  std::unique_ptr<Utility> heatingUtility_;
  std::unique_ptr<Utility> condenserUtility_;
  double dryingPressure_ = 1e35;
  double dryingTemperature_ = 1e35;
  double dryingTime_ = 0.0;
  double massFlux_ = 1e35;
  double area_ = 1e35;
  double productRecovery_ = 1e35;
  double condenserPressure_ = 1e35;
  double condenserTemperature_ = 1e35;

 protected:
  // The field's value when its row gives one; else the value stays.
  void readGivenValue(long fieldTypeID, double* value, long stepID, long groupID);

 private:
  // 100088 of the group into the auxiliary units; a missing row leaves them as they were.
  void readAuxiliaryUnits(long stepID, long groupID);
};

}  // namespace bw
