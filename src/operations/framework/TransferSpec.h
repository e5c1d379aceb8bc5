#pragma once
// One transfer or outlet of an operation: material that leaves the operation's vessel for
// a destination unit, or an outlet stream of a separation, milling, screening, column or
// emission-control step. Besides the user's values it carries five contents that the
// operations refresh from the units involved before they build their model, and an
// optional utility of an in-line heat exchanger.
//
// A value: copies own a copy of the utility; units are borrowed. The amount, flow rate,
// 100273 and 100406 values stay in their user units as read (convertToInternalUnits
// converts the first three); times are in s, temperatures in K.

#include <memory>
#include <string>

#include "equipment/Utility.h"
#include "foundation/Contents.h"
#include "foundation/EquipmentUnitList.h"
#include "platform/material/Phase.h"

namespace bw {

class Operation;

class TransferSpec {
 public:
  TransferSpec();
  // Reads the parameter group.
  TransferSpec(Operation* operation, long stepID, long groupID);
  // The outlet of an emission-control device: the defaults, the destination units of
  // destinationID (none for -999999999) and the given stream attributes.
  TransferSpec(Operation* operation, const std::string& streamLabel, long streamCategoryID, long destinationID,
               const std::string& companyCode);
  TransferSpec(const TransferSpec& other);
  TransferSpec& operator=(const TransferSpec& other);
  ~TransferSpec();

  // Every member back to its default; no utility.
  void clear();
  // The amount, the 100273 value and the flow rate from their unit texts, each only when
  // it is not 0 (no molecular weight or density).
  void convertToInternalUnits();
  // Multiplies the amount (unless 1e35 or in "percent", any case) and the 100273 value
  // (unless 1e35) by the factor.
  void scale(double factor);
  // The phase text ignoring case: VAPOR/GAS, LIQUID2, SOLID, CELL1, CELL2; else LIQUID1.
  PHASE getPhase() const;

  // The current unit of each list; null for an empty list.
  IEquipmentUnit* getFirstUnit100005() const { return secondFilterUnits_.getCurrentUnitCopy(); }
  IEquipmentUnit* getFirstUnit100012() const { return units100012_.getCurrentUnitCopy(); }
  void setUnits100012(const EquipmentUnitList& units) { units100012_ = units; }
  IEquipmentUnit* getFirstUnit100019() const { return sourceUnits_.getCurrentUnitCopy(); }
  IEquipmentUnit* getDestinationUnit() const { return destinationUnits_.getCurrentUnitCopy(); }
  IEquipmentUnit* getFirstUnit100078() const { return passThroughUnits_.getCurrentUnitCopy(); }
  IEquipmentUnit* getFirstUnit100134() const { return filterUnits_.getCurrentUnitCopy(); }
  IEquipmentUnit* getFirstUnit100023() const { return heatExchangerUnits_.getCurrentUnitCopy(); }
  IEquipmentUnit* getFirstUnit100054() const { return units100054_.getCurrentUnitCopy(); }

  // Setters store what they receive, 1e35 included.
  double getAmount() const { return amount_; }
  std::string getAmountUnit() const { return amountUnit_; }
  void setAmount(double amount) { amount_ = amount; }
  void setAmountUnit(const std::string& unit) { amountUnit_ = unit; }
  std::string getPhaseText() const { return phase_; }
  std::string getStreamField100091() const { return companyCode_; }
  // Destination contents.
  Contents getFirstContents() const { return destinationContents_; }
  void setFirstContents(const Contents& contents) { destinationContents_ = contents; }
  // Source contents, set by the operations that need them.
  Contents getSecondContents() const { return secondContents_; }
  void setSecondContents(const Contents& contents) { secondContents_ = contents; }
  // Pass-through contents.
  Contents getThirdContents() const { return passThroughContents_; }
  void setThirdContents(const Contents& contents) { passThroughContents_ = contents; }
  Contents getFourthContents() const { return filterContents_; }
  void setFourthContents(const Contents& contents) { filterContents_ = contents; }
  Contents getFifthContents() const { return secondFilterContents_; }
  void setFifthContents(const Contents& contents) { secondFilterContents_ = contents; }
  bool getFlag100017() const { return flag100017_; }
  // 0 when not given.
  double getFlowRate() const { return flowRate_; }
  std::string getFlowRateUnit() const { return flowRateUnit_; }
  void setFlowRate(double flowRate) { flowRate_ = flowRate; }
  // 1e35 when not given.
  double getParameter100406() const { return quantity100406_; }
  std::string getUnitText100406() const { return unit100406_; }
  void setParameter100406(double value) { quantity100406_ = value; }
  // As stored, -999999999 included.
  long getStreamField100092() const { return streamCategoryID_; }
  // 0 or 1e35 when not given.
  double getTransferTime() const { return transferTime_; }
  void setTransferTime(double time) { transferTime_ = time; }
  std::string getStreamLabel() const { return streamLabel_; }
  double getParameter100273() const { return value100273_; }
  std::string getUnitText100273() const { return unit100273_; }
  void setParameter100273(double value) { value100273_ = value; }
  void setUnitText100273(const std::string& unit) { unit100273_ = unit; }
  bool getFlag100399() const { return flag100399_; }
  double getParameter100061() const { return value100061_; }
  // Percent; 1e35 when not given.
  double getCakeSolidsPercent() const { return cakeSolidsPercent_; }
  double getCakeMoisturePercent() const { return cakeMoisturePercent_; }
  double getStartDelay() const { return startDelay_; }
  const Utility* getUtility() const { return utility_.get(); }
  std::string getText100114() const { return flowArrangement_; }
  // 1e35 when not given.
  double getParameter100046() const { return heatExchangerOutletTemperature_; }
  std::string getText100043() const { return text100043_; }
  // The parameter group read; the missing id for one built from its values.
  long getGroupId() const { return groupID_; }

 private:
  void copyFrom(const TransferSpec& other);

  long groupID_ = -999999999;
  double amount_ = 0;
  std::string amountUnit_;
  std::string phase_;
  std::string companyCode_;
  Contents destinationContents_;
  Contents secondContents_;
  Contents passThroughContents_;
  bool flag100017_ = false;
  double flowRate_ = 0;
  std::string flowRateUnit_;
  double quantity100406_ = 1e35;
  std::string unit100406_;
  EquipmentUnitList units100012_;
  EquipmentUnitList sourceUnits_;
  EquipmentUnitList units100054_;
  EquipmentUnitList destinationUnits_;
  EquipmentUnitList passThroughUnits_;
  std::string text100043_;
  long streamCategoryID_ = 0;
  double transferTime_ = 0;
  std::string streamLabel_;
  double value100273_ = 0;
  std::string unit100273_;
  bool flag100399_ = false;
  EquipmentUnitList filterUnits_;
  EquipmentUnitList secondFilterUnits_;
  Contents filterContents_;
  Contents secondFilterContents_;
  double value100061_ = 0;
  double cakeSolidsPercent_ = 1e35;
  double cakeMoisturePercent_ = 1e35;
  double startDelay_ = 0;
  EquipmentUnitList heatExchangerUnits_;
  std::unique_ptr<Utility> utility_;
  std::string flowArrangement_;
  double heatExchangerOutletTemperature_ = 1e35;
};

// Each takes the current unit of one list and sets only its own contents: a batch unit's
// current contents, or an empty Contents held by any other unit; nothing for a null spec
// or an empty list. refreshTransferSpecContents runs 100134, 100005, 100078, destination.
void refreshTransferSpecContents(TransferSpec* spec);
void refreshTransferContents100134(TransferSpec* spec);
void refreshTransferContents100005(TransferSpec* spec);
void refreshTransferContents100078(TransferSpec* spec);
void refreshTransferDestinationContents(TransferSpec* spec);

}  // namespace bw
