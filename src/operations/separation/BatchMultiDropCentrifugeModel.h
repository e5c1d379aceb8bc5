#pragma once
// A batch of slurry worked through one separator (a centrifuge or a filter) in drops: each
// drop charges an equal share of the slurry, lets the mother liquor leave, washes the cake
// up to three times, discharges it and passes a post-discharge wash through the emptied
// unit. The separator's contents are the vessel; every other unit the drops touch (the
// slurry source, liquor and cake receivers, wash sources) is held once, however many roles
// it plays, and gets one (before, after) pair. All values in internal units (kmol, kg, m3,
// s).
//
// Number of drops: given (a count that is not whole is rounded up), else from the cake
// mass one drop may hold, else trunc(slurry volume / unit capacity) + 1 (an exact multiple
// gives one drop more; a capacity not above 0 gives one drop).

#include <memory>
#include <string>
#include <vector>

#include "foundation/Array.h"
#include "foundation/Contents.h"
#include "foundation/Stream.h"
#include "operations/framework/BatchModel.h"
#include "operations/framework/ChargeSpec.h"
#include "platform/material/PureComponent.h"

namespace bw {

class EquipmentUnit;
class IEquipmentUnit;

class BatchMultiDropCentrifugeModel : public BatchModel {
 public:
  // Outlets, in the order of the stream-field lists.
  enum Outlet { kSlurryLiquorOutlet = 0, kPostDischargeWashOutlet = 4, kDischargeOutlet = 5, kOutletCount = 6 };

  // Which cell phase goes where in one sub-step; names are "CELL1" or "CELL2".
  struct CellSplit {
    Array<std::string> names;
    Array<double> percents;
    std::string side;
  };
  // Per component and phase, the percent of its moles that leaves with the liquor.
  struct ComponentSplit {
    Array<PureComponent> components;
    Array<PHASE> phases;
    Array<double> percents;
    bool isEmpty() const { return components.isEmpty(); }
  };
  // The slurry charge or one wash.
  struct SubStep {
    ChargeSpec charge;
    std::unique_ptr<Contents> source;  // a wash's source when its charge names no material
    std::unique_ptr<Contents> liquorDestination;
    double moisture = 1e35;  // percent liquid in the cake
    ComponentSplit split;
    double solidsRetention = 0.0;  // percent of the solids kept in the cake
    double afterChargeTime = 0.0;
    CellSplit cells;
  };

  // Copies of the slurry source and of the separator's contents (the vessel).
  BatchMultiDropCentrifugeModel(const Contents& slurrySource, const Contents& vessel);
  ~BatchMultiDropCentrifugeModel() override;
  BatchMultiDropCentrifugeModel(const BatchMultiDropCentrifugeModel&) = delete;
  BatchMultiDropCentrifugeModel& operator=(const BatchMultiDropCentrifugeModel&) = delete;

  // Numbers are taken only when above 0 (moistures: at least 0) and not 1e35.
  void setNumberOfDrops(double drops);
  void setCakeCapacityPerDrop(double kg);
  // The parameter groups of the drop settings and of the slurry charge, which a count of
  // drops computed from them names when it is one no unit runs.
  void setCountGroups(long mainGroupID, long slurryGroupID);
  void setSlurryCharge(const ChargeSpec& charge);
  // A charge without a material of its own draws from its source contents; an amount in
  // "percent" becomes that share of the source's moles without vapour.
  void setFirstWashCharge(const ChargeSpec& charge);
  void setSecondWashCharge(const ChargeSpec& charge);
  void setThirdWashCharge(const ChargeSpec& charge);
  void setPostDischargeWashCharge(const ChargeSpec& charge);
  void setSlurryLiquorDestination(const Contents& contents);
  void setFirstWashLiquorDestination(const Contents& contents);
  void setSecondWashLiquorDestination(const Contents& contents);
  void setThirdWashLiquorDestination(const Contents& contents);
  void setDischargeDestination(const Contents& contents);
  void setPostDischargeWashDestination(const Contents& contents);
  void setSlurryMoisture(double percent);
  void setFirstWashMoisture(double percent);
  void setSecondWashMoisture(double percent);
  void setThirdWashMoisture(double percent);
  void setSlurrySolidsRetention(double percent);
  void setFirstWashSolidsRetention(double percent);
  void setSecondWashSolidsRetention(double percent);
  void setThirdWashSolidsRetention(double percent);
  void setSlurryAfterChargeTime(double time);
  void setFirstWashAfterChargeTime(double time);
  void setSecondWashAfterChargeTime(double time);
  void setThirdWashAfterChargeTime(double time);
  // Phase names "LIQUID1" or "LIQUID", "LIQUID2", "SOLID" (any case), any other the
  // vapour. With the side equal to the sub-step's cake name ("SlurryCake", "FirstWashCake",
  // ...) the percents are what stays in the cake and are stored as 100 minus them.
  void setSlurryComponentSplit(const Array<PureComponent>& components, const Array<std::string>& phaseNames,
                               const Array<double>& percents, const std::string& side);
  void setFirstWashComponentSplit(const Array<PureComponent>& components, const Array<std::string>& phaseNames,
                                  const Array<double>& percents, const std::string& side);
  void setSecondWashComponentSplit(const Array<PureComponent>& components, const Array<std::string>& phaseNames,
                                   const Array<double>& percents, const std::string& side);
  void setThirdWashComponentSplit(const Array<PureComponent>& components, const Array<std::string>& phaseNames,
                                  const Array<double>& percents, const std::string& side);
  // "CELL2" (any case) names CELL2, any other name CELL1. Side "MotherLiquor" (any case):
  // the percents are what leaves with the liquor, else what stays in the cake.
  void setSlurryCellSplit(const Array<std::string>& names, const Array<double>& percents, const std::string& side);
  void setFirstWashCellSplit(const Array<std::string>& names, const Array<double>& percents, const std::string& side);
  void setSecondWashCellSplit(const Array<std::string>& names, const Array<double>& percents,
                              const std::string& side);
  void setThirdWashCellSplit(const Array<std::string>& names, const Array<double>& percents, const std::string& side);
  void setDischargeFlowRate(double kgPerSecond);
  void setDischargeTime(double time);
  void setPostDischargeHoldTime(double time);
  // Per outlet: 0 slurry mother liquor, 1-3 spent washes, 4 post-discharge wash outflow,
  // 5 cake discharge.
  void setStreamFields(const Array<long>& categoryIDs, const Array<std::string>& labels,
                       const Array<std::string>& companyCodes);
  // Not owned; receives a copy of each post-discharge wash inflow.
  void setResultStream(Stream* stream) { resultStream_ = stream; }
  // "filter" (any case) picks the filter's drop-count messages.
  void setSeparatorKind(const std::string& kind) { separatorKind_ = kind; }

  // 0.
  int runCalculation() override;
  void calculate();

  // Separator snapshots: before the first drop, after each sub-step of drop 1, at the end;
  // null when the run made none.
  const Contents* getInitialContents() const { return initial_.get(); }
  const Contents* getContentsAfterSlurryCharge() const { return afterSlurry_.get(); }
  const Contents* getContentsAfterFirstWash() const { return afterWash_[0].get(); }
  const Contents* getContentsAfterSecondWash() const { return afterWash_[1].get(); }
  const Contents* getContentsAfterThirdWash() const { return afterWash_[2].get(); }
  const Contents* getContentsAfterDischarge() const { return afterDischarge_.get(); }
  const Contents* getContentsAfterPostDischargeWash() const { return afterPostDischargeWash_.get(); }
  const Contents* getFinalContents() const { return final_.get(); }
  double getSlurryVolume() const { return slurryVolume_; }
  double getDischargedCakeVolume() const { return dischargedCakeVolume_; }
  double getPostDischargeWashTime() const { return postDischargeWashTime_; }
  double getNumberOfDrops() const { return numberOfDrops_; }

  // The sub-steps of one drop, on the vessel. Each moves the vessel's time on and returns
  // the streams it made: the charge and the liquor (empty when it moved nothing).
  Array<Stream> chargeSlurry(const Contents& slurry, double moles, int drop);
  // wash 1 to 3.
  Array<Stream> washCake(int wash, int drop);
  // A stream without flow when the vessel holds nothing to discharge.
  Stream dischargeCake(int drop);
  Array<Stream> runPostDischargeWash(int drop);
  // The vessel's CELL1 and CELL2 cells split into what leaves with the liquor and what
  // stays in the cake; r is the sub-step's solids retention.
  void splitCells(const Contents& vessel, const CellSplit& split, double retention, Contents& liquorCells,
                  Contents& cakeCells) const;

 private:
  void prepareSlurry(Contents& slurry);
  void shareUnitContents();
  // The role's contents: the listed one of its unit, or its own copy, appended.
  Contents* shareRole(Contents* own);
  // False when the count is refused (nothing is done).
  bool countDrops(const Contents& slurry);
  double dropCountFromCakeCapacity(const Contents& slurry);
  void runDrop(const Contents& slurry, double molesPerDrop, int drop);
  // Room in the stream list for every stream the drops may add.
  void reserveStreams(int drops);
  void finishStates();
  void addPassThroughStates();
  bool isFilter() const;
  // kmol/s and s of a charge of `amount` kmol at `molarDensity` (the charge's own time and
  // rate, else the default volumetric flow); false when no finite time results. `message`
  // and the row are added on drop 1 when the default applies (message 0: none).
  bool chargeTiming(double amount, double molarDensity, double givenTime, double givenFlow, long message,
                    const DefaultField& field, int drop,
                    double& time, double& flow);
  // The liquor of a slurry or wash sub-step, out of the vessel after its charge.
  Contents splitLiquor(const SubStep& step, const Contents& chargedSolids, int wash, int drop);
  Stream makeLiquorStream(const Contents& liquor, const Stream& charge, double time, IEquipmentUnit* to,
                          const std::string& description);
  void applyOutletFields(Stream& stream, int outlet) const;
  // The pass-through unit's contents take the stream's end time; the stream names that unit.
  static void passThrough(ChargeSpec& charge, Stream& stream);
  static void giveChargeFields(const ChargeSpec& charge, Stream& stream);

  Contents slurrySource_;
  Contents vessel_;
  double numberOfDrops_ = 0.0;
  double cakeCapacityPerDrop_ = 0.0;
  Array<Contents> firstStates_;
  // One contents per unit (not owned: the slurry source or a role's own copy); the role
  // pointers below refer into it.
  std::vector<Contents*> auxiliaryUnits_;
  SubStep slurry_;
  SubStep washes_[3];
  double dischargeFlowRate_ = 0.0;
  double dischargeTime_ = 0.0;
  std::unique_ptr<Contents> dischargeDestination_;
  ChargeSpec postDischargeWashCharge_;
  std::unique_ptr<Contents> postDischargeWashSource_;
  std::unique_ptr<Contents> postDischargeWashDestination_;
  double postDischargeHoldTime_ = 0.0;
  Array<long> categoryIDs_;
  Array<std::string> labels_;
  Array<std::string> companyCodes_;
  std::string separatorKind_;
  double dropCountMoisture_ = 0.0;
  std::unique_ptr<Contents> initial_;
  std::unique_ptr<Contents> afterSlurry_;
  std::unique_ptr<Contents> afterWash_[3];
  std::unique_ptr<Contents> afterDischarge_;
  std::unique_ptr<Contents> afterPostDischargeWash_;
  std::unique_ptr<Contents> final_;
  double slurryVolume_ = 0.0;
  long mainGroupID_ = -999999999;
  long slurryGroupID_ = -999999999;
  double dischargedCakeVolume_ = 0.0;
  double postDischargeWashTime_ = 0.0;
  Stream* resultStream_ = nullptr;

  // The contents each role works on during a run (a shared auxiliary entry, or null).
  Contents* sourceRole_ = nullptr;
  Contents* slurryLiquorRole_ = nullptr;
  Contents* dischargeRole_ = nullptr;
  Contents* washSourceRole_[3] = {nullptr, nullptr, nullptr};
  Contents* washLiquorRole_[3] = {nullptr, nullptr, nullptr};
  Contents* postWashSourceRole_ = nullptr;
  Contents* postWashDestinationRole_ = nullptr;
};

// m3 a charge brings: its amount over the molar density of the source unit's contents
// without vapour (a "Batch" unit that is not an "Inventory Location"), else of the charged
// material; 0 when that density is 0 or not given.
double getChargeVolume(EquipmentUnit* sourceUnit, const ChargeSpec* charge);

}  // namespace bw
