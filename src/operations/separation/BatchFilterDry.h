#pragma once
// A filter-dryer's whole cycle (operation type 81): a slurry from its vessel filtered into
// the unit, the cake washed, dried (the vapour through a condenser when one is named),
// heated or cooled and discharged (BatchFilterDryModel). The cake after each stage, the
// slurry stream and the wash streams stay for the emission models; the dry cake volume of
// the run is the unit's own volume for its maximum (Operation::getFilterDryVolume). Only the
// slurry and wash-solvent charges follow the batch size.
//
// Parameter groups: 200132 slurry vessel (100019) and filter-dryer (100345), both needed;
// 200133 filtration and settling times; 200004/300003 slurry charge; 200009/300019 filtrate;
// 200158/300053 cake record (+ 200001 lists); 200122 removal rule; 200100 sizes; 200076
// cells; 200134 washes and wash type; 200004/300056 wash solvent; 200009/300055 spent wash;
// 200158/300054 moisture after washing; 200003/300057 solids dissolved by the wash; 200135
// drying conditions; 200009/300059 drying outlet; 200158/300058 drying record and cake dry
// bulk density; 200031 condenser; 200011/300060, 300015, 300062 drying, condenser and
// heating utilities; 200136 heating time and final temperature; 200003/300061 solids
// dissolved while heating; 200009/300004 cake discharge.

#include <memory>
#include <string>

#include "database/OperationComponentSpec.h"
#include "equipment/Utility.h"
#include "foundation/Array.h"
#include "foundation/Contents.h"
#include "foundation/EquipmentUnitList.h"
#include "foundation/Stream.h"
#include "operations/framework/BatchOperation.h"
#include "operations/framework/ChargeSpec.h"
#include "operations/framework/TransferSpec.h"
#include "operations/separation/SlurryFiltrationInputs.h"

namespace bw {

class BatchFilterDryModel;
class EquipmentUnit;

class BatchFilterDry : public BatchOperation {
 public:
  BatchFilterDry(long operationID, const std::string& label, IUnitProcedure* owner);
  ~BatchFilterDry() override;

  void readData(dao::Database* database) override;
  int simulate(int batch) override;
  void scale(double factor) override;

  // K; 1e35 when no condenser temperature is given.
  double getSpecificValue1() const override { return condenserTemperature_; }
  // Pa, the pressure during drying; 0 without the drying conditions.
  double getSpecificValue2() const override { return dryingPressure_; }

  EquipmentUnit* getSlurryVesselUnit() const;
  EquipmentUnit* getFilterDryerUnit() const;
  EquipmentUnit* getCondenserUnit() const;
  // The filter-dryer's contents at the end of each stage of the last run; a stage that did
  // not run repeats the one before.
  const Contents* getContentsAfterFiltration() const { return &afterFiltration_; }
  const Contents* getContentsAfterWashing() const { return &afterWashing_; }
  const Contents* getContentsAfterDrying() const { return &afterDrying_; }
  const Contents* getContentsAfterHeating() const { return &afterHeating_; }
  // Null before a run and when the filtration made none.
  const Stream* getSlurryStream() const { return slurryStream_.get(); }
  Array<Stream> getWashStreams() const { return washStreams_; }
  const ChargeSpec* getSlurryCharge() const { return filtration_.getSlurryCharge(); }
  const ChargeSpec* getWashCharge() const { return washCharge_.get(); }
  bool getDryingFlag() const { return drying_; }

 private:
  void resetInputs();
  void readFiltration(long stepID);
  void readWashing(long stepID);
  void readDrying(long stepID);
  void readHeatingAndDischarge(long stepID);
  void setFiltration(BatchFilterDryModel& model, int batch, const Contents& slurry, const Contents& filterDryer);
  void setWashing(BatchFilterDryModel& model, int batch);
  void setDrying(BatchFilterDryModel& model, int batch);
  void setHeating(BatchFilterDryModel& model, int batch);
  void setDischarge(BatchFilterDryModel& model, int batch);
  // The wash solvent as this run charges it: a vessel's contents converted afresh.
  ChargeSpec preparedWashCharge() const;
  void keepStageResults(const BatchFilterDryModel& model);

  EquipmentUnitList slurryUnits_;
  EquipmentUnitList filterDryerUnits_;
  double filtrationTime_ = 0.0;
  double settlingTime_ = 0.0;
  SlurryFiltrationInputs filtration_;

  double numberOfWashes_ = 0.0;
  std::string washType_;
  std::unique_ptr<ChargeSpec> washCharge_;
  long washGroupID_ = -999999999;
  std::unique_ptr<TransferSpec> spentWashTransfer_;
  double washMoisture_ = 1e35;
  std::unique_ptr<OperationComponentSpec> washDissolution_;

  bool drying_ = true;
  double dryingTemperature_ = 0.0;
  double dryingPressure_ = 0.0;
  double dryingRate_ = 0.0;
  double dryingTime_ = 0.0;
  double evaporatedPercent_ = 1e35;
  std::unique_ptr<TransferSpec> dryingTransfer_;
  std::unique_ptr<OperationComponentSpec> dryingRecord_;
  double cakeDryBulkDensity_ = 1e35;
  EquipmentUnitList condenserUnits_;
  double condenserPressure_ = 1e35;
  double condenserTemperature_ = 1e35;
  std::unique_ptr<Utility> dryingUtility_;
  std::unique_ptr<Utility> condenserUtility_;

  double heatingTime_ = 0.0;
  double finalTemperature_ = 0.0;
  std::unique_ptr<Utility> heatingUtility_;
  std::unique_ptr<OperationComponentSpec> heatDissolution_;
  std::unique_ptr<TransferSpec> dischargeTransfer_;

  Contents afterFiltration_;
  Contents afterWashing_;
  Contents afterDrying_;
  Contents afterHeating_;
  std::unique_ptr<Stream> slurryStream_;
  Array<Stream> washStreams_;
};

}  // namespace bw
