#pragma once
// A batch of slurry worked through one separator in drops (BatchMultiDropCentrifugeModel):
// each drop charges a share of the slurry, drains the mother liquor, washes the cake up to
// three times, discharges it and rinses the emptied unit (the post-discharge wash). The
// multi-drop centrifuge and the multi-drop filter differ only in their main parameter group,
// the field of the separator units in it and the messages the model picks; both derive from
// this class. The drop count, the volumes and the separator's contents after each sub-step
// of the first drop stay for the emission models; the discharged cake volume of the run is
// the unit's own volume for its maximum (Operation::getFilterDryVolume).
//
// Parameter groups: main group (separator units, slurry source 100019, number of drops
// 100084, cake capacity per drop 100317 in kg); 200004 charges of GroupIndex 300003 slurry,
// 300087/300001/300002 first to third wash, 300013 post-discharge wash; 200002 after-charge
// times (100116) of the same indexes; 200025 post-discharge hold time (100068); 200009
// outlets 300003 mother liquor, 300087/300001/300002 spent washes, 300013 post-discharge
// wash outflow, 300004 cake discharge (also its time 100068 and mass flow 100018); split
// records 200158 and 200001; cell groups 200076 (cake group, then liquor group, per
// sub-step).
//
// Scaling with V the slurry volume and N the drops of the last run: the slurry always
// follows the factor x; with drops given and no cake capacity the washes follow x too; with
// a cake capacity the washes stay (the count follows the cake); with neither the drops
// follow the unit's capacity C and the three washes scale by the per-drop factor
// y = (xV / (trunc(xV / C) + 1)) / (V / N).

#include <memory>
#include <string>

#include "database/OperationComponentSpec.h"
#include "foundation/Array.h"
#include "foundation/Contents.h"
#include "foundation/EquipmentUnitList.h"
#include "foundation/Stream.h"
#include "operations/framework/BatchOperation.h"
#include "operations/framework/ChargeSpec.h"

namespace bw {

class BatchMultiDropCentrifugeModel;
class EquipmentUnit;

class BatchMultiDropOperation : public BatchOperation {
 public:
  // Outlets in the order of the stream-field lists.
  enum Outlet { kSlurryLiquor = 0, kFirstSpentWash = 1, kPostDischargeWashOutflow = 4, kCakeDischarge = 5 };
  static constexpr int kOutletCount = 6;
  static constexpr int kWashCount = 3;

  // Which cell phase leaves with the liquor of one sub-step, as the model reads it.
  struct CellSplitRows {
    Array<std::string> names;
    Array<double> percents;
    std::string side;
  };

  ~BatchMultiDropOperation() override;

  void readData(dao::Database* database) override;
  int simulate(int batch) override;
  void scale(double factor) override;
  bool getPerDropScaleFactor(double* factor, double scaleFactor) const override;

  // The separator's contents of the last run: before the first drop, after each sub-step of
  // the first drop, at the end; null before a run and for a sub-step no run made.
  const Contents* getInitialContents() const { return snapshots_[0].get(); }
  const Contents* getContentsAfterSlurryCharge() const { return snapshots_[1].get(); }
  const Contents* getContentsAfterFirstWash() const { return snapshots_[2].get(); }
  const Contents* getContentsAfterSecondWash() const { return snapshots_[3].get(); }
  const Contents* getContentsAfterThirdWash() const { return snapshots_[4].get(); }
  const Contents* getContentsAfterDischarge() const { return snapshots_[5].get(); }
  const Contents* getContentsAfterPostDischargeWash() const { return snapshots_[6].get(); }
  const Contents* getFinalContents() const { return snapshots_[7].get(); }
  // ActualEquipmentID of the separator; -999999999 without one.
  long getSeparatorUnitID() const;
  EquipmentUnit* getSeparatorUnit() const;
  // The last drop's post-discharge wash inflow.
  const Stream* getPostDischargeWashStream() const { return postDischargeWashStream_.get(); }
  // s, over all drops of the last run.
  double getPostDischargeWashTime() const { return postDischargeWashTime_; }
  // The drops of the last run (or the given count before one), truncated; 0 while unknown.
  int getNumberOfDrops() const;
  // m3; 0 while the drops are unknown.
  double getSlurryVolumePerDrop() const;
  // m3 each wash charge brings per drop (getChargeVolume).
  double getFirstWashVolume() const;
  double getSecondWashVolume() const;
  double getThirdWashVolume() const;
  double getPostDischargeWashVolume() const;

  // What readData kept, for the scale rules and tests.
  double getNumberOfDropsValue() const { return numberOfDrops_; }
  bool isNumberOfDropsNotGiven() const { return numberOfDropsNotGiven_; }
  double getCakeCapacityPerDrop() const { return cakeCapacityPerDrop_; }
  // Only given drops without a cake capacity grow the drop with the batch (see the scaling).
  bool filterDryVolumeGrowsWithBatch() const override {
    return !numberOfDropsNotGiven_ && cakeCapacityPerDrop_ == 1e35;
  }
  double getSlurryVolume() const { return slurryVolume_; }
  const ChargeSpec* getSlurryCharge() const { return slurryCharge_.get(); }
  // wash 0 to 2.
  const ChargeSpec* getWashCharge(int wash) const { return washCharges_[wash].get(); }
  const ChargeSpec* getPostDischargeWashCharge() const { return postDischargeWashCharge_.get(); }
  const EquipmentUnitList& getWashSourceUnits(int wash) const { return washSources_[wash]; }
  const EquipmentUnitList& getPostDischargeWashSourceUnits() const { return postDischargeWashSources_; }
  // The split record of the slurry (0) or of wash 1 to 3; null when none was read.
  const OperationComponentSpec* getSplitRecord(int subStep) const { return splitRecords_[subStep].get(); }
  // The cell rows of the slurry (0) or of wash 1 to 3.
  const CellSplitRows& getCellSplit(int subStep) const { return cellSplits_[subStep]; }
  double getSlurryAfterChargeTime() const { return afterChargeTimes_[0]; }

 protected:
  // The differences between the two operations.
  struct Kind {
    long mainGroup;       // parameter group of the units and drop settings
    long separatorField;  // field of the separator units in it
    const char* separatorKind;  // handed to the model ("" picks the centrifuge's messages)
  };
  BatchMultiDropOperation(long operationID, const std::string& label, IUnitProcedure* owner, const Kind& kind);

 private:
  void readMainGroup(long stepID);
  void readCharges(long stepID);
  void readSplitRecords(long stepID);
  void readOutlets(long stepID);
  void readCellSplits(long stepID);
  // The charge as this run makes it: a vessel's contents and the amounts read again.
  ChargeSpec preparedCharge(const ChargeSpec& charge, long groupID, EquipmentUnit* source, bool slurry) const;
  void setInputs(BatchMultiDropCentrifugeModel& model) const;
  void keepResults(const BatchMultiDropCentrifugeModel& model);
  // y for a scale factor x; false when the unit's capacity or the last run leave none.
  bool perDropFactorFor(double scaleFactor, double* factor) const;

  Kind kind_;
  EquipmentUnitList separatorUnits_;
  EquipmentUnitList slurrySources_;
  EquipmentUnitList washSources_[kWashCount];
  EquipmentUnitList postDischargeWashSources_;
  EquipmentUnitList outletDestinations_[kOutletCount];
  // Slurry, then washes 1 to 3.
  std::unique_ptr<OperationComponentSpec> splitRecords_[4];
  double numberOfDrops_ = 1e35;
  double cakeCapacityPerDrop_ = 1e35;
  std::unique_ptr<ChargeSpec> slurryCharge_;
  std::unique_ptr<ChargeSpec> washCharges_[kWashCount];
  std::unique_ptr<ChargeSpec> postDischargeWashCharge_;
  long mainGroupID_ = -999999999;
  long slurryGroupID_ = -999999999;
  long washGroupIDs_[kWashCount] = {-999999999, -999999999, -999999999};
  long postDischargeWashGroupID_ = -999999999;
  // Slurry, then washes 1 to 3.
  double afterChargeTimes_[4] = {1e35, 1e35, 1e35, 1e35};
  double postDischargeHoldTime_ = 1e35;
  double dischargeTime_ = 1e35;
  double dischargeFlowRate_ = 1e35;  // kg/s
  double slurryVolume_ = 0.0;
  double postDischargeWashTime_ = 0.0;
  Array<long> categoryIDs_;
  Array<std::string> labels_;
  Array<std::string> companyCodes_;
  // Slurry, then washes 1 to 3.
  CellSplitRows cellSplits_[4];
  // Initial, after slurry, after washes 1-3, after discharge, after post-discharge wash, final.
  std::unique_ptr<Contents> snapshots_[8];
  std::unique_ptr<Stream> postDischargeWashStream_;
  bool numberOfDropsNotGiven_ = false;
  double perDropScaleFactor_ = 1e35;
};

}  // namespace bw
