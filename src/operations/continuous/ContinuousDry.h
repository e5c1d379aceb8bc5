#pragma once
// The continuous dryer (operation type 39): the feed drawn from the source unit into the
// dryer leaves as a moist cake and an exhaust (ContinuousDryModel). Group 200059 names the
// units, the feed rate, the drying temperature and the dryer pressure; 200031 the condenser
// of the exhaust with its pressure and temperature, 200011 (index 300015) its cooling
// utility; 200158 or 200001 the cake's moisture and the solids it keeps. The outlet records
// (200009) are the cake's (300018), the exhaust's (300025) and the receiver of the
// condensate: the one of lowest index among the others (not the feed's, 300032).

#include <memory>
#include <string>

#include "foundation/Contents.h"
#include "foundation/EquipmentUnitList.h"
#include "operations/continuous/ContOperation.h"

namespace bw {

class OperationComponentSpec;
class TransferSpec;
class Utility;

class ContinuousDry : public ContOperation {
 public:
  ContinuousDry(long operationID, const std::string& label, IUnitProcedure* owner);
  ~ContinuousDry() override;

  void readData(dao::Database* database) override;
  int simulate(int batch) override;

  // The condenser's temperature (K) and pressure (Pa); 1e35 when not given.
  double getSpecificValue1() const override { return condenserTemperature_; }
  double getSpecificValue2() const override { return condenserPressure_; }

  double getDryingTemperature() const { return dryingTemperature_; }  // K; 0 not given
  double getDryerPressure() const { return dryerPressure_; }          // Pa; read, not used
  // Null when not given.
  const TransferSpec* getReceiverRecord() const { return receiverRecord_.get(); }
  const TransferSpec* getCakeOutlet() const { return cakeOutlet_.get(); }
  const TransferSpec* getExhaustOutlet() const { return exhaustOutlet_.get(); }
  const OperationComponentSpec* getCakeTable() const { return cakeTable_.get(); }
  const Utility* getCoolingUtility() const { return coolingUtility_.get(); }
  IEquipmentUnit* getCondenserUnit() const { return condenserUnits_.getCurrentUnit(); }

 private:
  // The id of the receiver's record; -999999999 when there is none.
  long findReceiverGroup() const;
  // The contents the receiver holds when the condensate starts to arrive.
  Contents receiverContentsOf(IEquipmentUnit* receiver) const;

  double dryingTemperature_ = 0;
  double dryerPressure_ = 0;
  std::unique_ptr<TransferSpec> receiverRecord_;
  std::unique_ptr<TransferSpec> cakeOutlet_;
  std::unique_ptr<TransferSpec> exhaustOutlet_;
  EquipmentUnitList condenserUnits_;
  EquipmentUnitList condenserSideUnits_;
  double condenserPressure_ = 1e35;
  double condenserTemperature_ = 1e35;
  std::unique_ptr<Utility> coolingUtility_;
  std::unique_ptr<OperationComponentSpec> cakeTable_;
};

}  // namespace bw
