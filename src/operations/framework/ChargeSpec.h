#pragma once
// One material charge into a vessel (a feed, wash, solvent, buffer or gas), read from one
// parameter group of an operation: what the user gave (amount, material, time, rate,
// source, portions, in-line filter and heat exchanger, stream attributes) and what the
// feed sub-model fills in while it resolves the charge (source kind, resolved moles).
//
// A value: copies own copies of the material, reference material, key and target
// components and utility; equipment units are borrowed. Internal units (kmol, s, kmol/s,
// K) except where a getter says otherwise. The amount and flow rate are converted with the
// material's molecular weight and density when the charge names a material, else they stay
// in their user unit until an operation converts them. Charge time and flow rate not given
// read 0, so callers treat 0 or less as not given.

#include <memory>
#include <string>

#include "equipment/Utility.h"
#include "foundation/Contents.h"
#include "foundation/EquipmentUnitList.h"
#include "foundation/neighbours.h"
#include "platform/material/Material.h"
#include "platform/material/PureComponent.h"

namespace bw {

class EquipmentUnit;
class Operation;

class ChargeSpec : public IChargeSpec {
 public:
  ChargeSpec();
  // Reads the group. `ignored` is not used (callers pass -999999999); `pressure` (Pa) serves
  // only to convert a volumetric flow rate: 0 takes the material's own density.
  ChargeSpec(Operation* operation, long stepID, long groupID, long ignored, double pressure);
  ChargeSpec(const ChargeSpec& other);
  ChargeSpec& operator=(const ChargeSpec& other);
  ~ChargeSpec() override;

  // Multiplies the amount and the specified amount (unless 1e35) by the factor, except for
  // a charge in "percent" (any case) or one defined relative to a source quantity.
  void scale(double factor);
  // The class text of the material's type ("PureComp", "Mixture", "Cell", "Utility",
  // "Pseudocomponent"); a material the materials database lacks shows a message and
  // leaves the class empty. False only when the database was read and lacks the material.
  bool readMaterialClass(long materialID);
  // A copy of the material; its id becomes the charge's material id.
  void setMaterial(const Material& material);
  // The stream labels are equal ignoring case.
  bool hasSameStreamLabel(const ChargeSpec& other) const;

  // --- What the charge helpers read ---
  const Material* getMaterial() const override { return material_.get(); }
  Material* getMaterial() { return material_.get(); }
  double getAmount() const override { return amount_; }
  double getChargeTime() const override { return chargeTime_; }
  double getFlowRate() const override { return flowRate_; }
  IEquipmentUnit* getFirstUnit100019() const override { return sourceUnits_.getCurrentUnitCopy(); }
  double getParameter100271() const override { return columnVolumes_; }
  double getParameter100281() const override { return columnLinearVelocity_; }
  double getColumnLoadingRate() const override { return columnLoadingRate_; }
  double getMaterialMolecularWeight() const override;
  double getMaterialDensity() const override;
  Contents getSourceContents() const override { return sourceContents_; }
  // These three ignore 1e35.
  void setAmount(double amount) override;
  void setColumnLoadingRate(double rate) override;
  void setFlowRate(double flowRate) override;

  // --- Amounts and rates ---
  std::string getAmountUnit() const { return amountUnit_; }
  void setAmountUnit(const std::string& unit) { amountUnit_ = unit; }
  double getSpecifiedAmount() const { return specifiedAmount_; }
  std::string getSpecifiedAmountUnit() const { return specifiedAmountUnit_; }
  void setSpecifiedAmount(double amount);  // ignores 1e35
  void setSpecifiedAmountUnit(const std::string& unit) { specifiedAmountUnit_ = unit; }
  long getMaterialID() const { return materialID_; }
  std::string getMaterialClass() const { return materialClass_; }
  void setChargeTime(double time);  // ignores 1e35
  std::string getFlowRateUnit() const { return flowRateUnit_; }
  double getSpecifiedFlowRate() const { return specifiedFlowRate_; }
  std::string getSpecifiedFlowRateUnit() const { return specifiedFlowRateUnit_; }
  void setParameter100281(double velocity);  // ignores 1e35

  // --- Source ---
  // The parameter group the charge was read from, so that a message names its fields;
  // -999999999 for a charge made in code.
  long getGroupId() const { return groupID_; }
  // Replaces the source units.
  void setUnits100019(const EquipmentUnitList& units) { sourceUnits_ = units; }
  int getSourceKind() const { return sourceKind_; }
  void setSourceKind(int kind) { sourceKind_ = kind; }
  // In its user unit (not converted); 1e35 when the row is missing.
  double getSourceQuantity() const { return sourceQuantity_; }
  std::string getSourceQuantityUnit() const { return sourceQuantityUnit_; }
  const PureComponent* getKeyComponent() const { return keyComponent_.get(); }
  std::string getSourceStreamName() const { return sourceStreamName_; }
  void clearSourceStreamName() { sourceStreamName_.clear(); }
  // The id of the source vessel's current unit; -999999999 when there is none.
  long getSourceVesselID() const;
  const Material* getReferenceMaterial() const { return referenceMaterial_.get(); }
  void setReferenceMaterial(const Material& material) { referenceMaterial_ = std::make_unique<Material>(material); }
  void setSourceContents(const Contents& contents) { sourceContents_ = contents; }
  std::string getAmountOption() const { return amountOption_; }
  // In its user unit (not converted).
  double getTargetAmount() const { return targetAmount_; }
  std::string getTargetAmountUnit() const { return targetAmountUnit_; }
  void setTargetAmount(double amount) { targetAmount_ = amount; }
  const PureComponent* getTargetComponent() const { return targetComponent_.get(); }
  std::string getTargetBasis() const { return targetBasis_; }
  void setTargetBasis(const std::string& basis) { targetBasis_ = basis; }
  std::string getShortfallRule() const { return shortfallRule_; }
  double getResolvedMoles() const { return resolvedMoles_; }
  void setResolvedMoles(double moles) { resolvedMoles_ = moles; }

  // --- Stream attributes ---
  std::string getStreamField100091() const { return companyCode_; }
  // 0 when none.
  long getStreamField100092() const;
  std::string getStreamLabel() const { return streamLabel_; }

  // --- In-line equipment ---
  const Utility* getUtility() const { return utility_.get(); }
  void setUtility(const Utility& utility) { utility_ = std::make_unique<Utility>(utility); }
  EquipmentUnit* getUnit100023() const { return heatExchangerUnit_; }
  std::string getText100114() const { return flowArrangement_; }
  double getParameter100046() const { return heatExchangerOutletTemperature_; }
  Contents getFilterContents() const { return filterContents_; }
  void setFilterContents(const Contents& contents) { filterContents_ = contents; }
  Contents getContents100078() const { return passThroughContents_; }
  void setContents100078(const Contents& contents) { passThroughContents_ = contents; }
  Contents getSecondFilterContents() const { return secondFilterContents_; }
  void setSecondFilterContents(const Contents& contents) { secondFilterContents_ = contents; }
  // The holding units of the source, pass-through, filter and second filter contents.
  EquipmentUnit* getSourceUnit() const;
  EquipmentUnit* getContentsUnit100078() const;
  EquipmentUnit* getFilterUnit() const;
  EquipmentUnit* getSecondFilterUnit() const;
  // Percent; 1e35 when not given.
  double getCakeMoisturePercent() const { return cakeMoisturePercent_; }
  double getCakeSolidsPercent() const { return cakeSolidsPercent_; }

  // --- Portions ---
  double getPortionLeadTime() const { return portionLeadTime_; }
  void setPortionLeadTime(double time) { portionLeadTime_ = time; }
  double getPortionCount() const { return portionCount_; }
  void setPortionCount(double count);  // ignores 1e35
  double getPortionInterval() const { return portionInterval_; }
  void setPortionInterval(double interval);  // ignores 1e35
  double getStartDelay() const { return startDelay_; }

  // Kept as read; nothing in the engine uses them.
  std::string getText100043() const { return text100043_; }
  EquipmentUnit* getUnit100054() const { return unit100054_; }
  EquipmentUnit* getUnit100069() const { return unit100069_; }
  std::string getText100263() const { return text100263_; }
  std::string getText100264() const { return text100264_; }
  double getParameter100245() const { return number100245_; }
  std::string getText100246() const { return text100246_; }

 private:
  void copyFrom(const ChargeSpec& other);

  long groupID_ = -999999999;
  double amount_ = 0;
  std::string amountUnit_;
  double columnVolumes_ = 0;
  double specifiedAmount_ = 0;
  std::string specifiedAmountUnit_;
  std::unique_ptr<Material> material_;
  long materialID_ = 0;
  std::string materialClass_;
  double chargeTime_ = 0;
  double flowRate_ = 0;
  std::string flowRateUnit_;
  double specifiedFlowRate_ = 0;
  std::string specifiedFlowRateUnit_;
  double columnLoadingRate_ = 0;
  double columnLinearVelocity_ = 0;
  EquipmentUnitList sourceUnits_;
  std::string companyCode_;
  long streamCategoryID_ = -999999999;
  std::string streamLabel_;
  std::string text100043_;
  int sourceKind_ = 0;
  double sourceQuantity_ = 0;
  std::string sourceQuantityUnit_;
  std::unique_ptr<PureComponent> keyComponent_;
  std::string sourceStreamName_;
  EquipmentUnitList sourceVesselUnits_;
  std::unique_ptr<Material> referenceMaterial_;
  Contents sourceContents_;
  std::string amountOption_ = "As Much As Needed";
  double targetAmount_ = 0;
  std::string targetAmountUnit_;
  std::unique_ptr<PureComponent> targetComponent_;
  std::string targetBasis_ = "Vessel Contents";
  std::string shortfallRule_ = "Inventory";
  double resolvedMoles_ = 0;
  std::unique_ptr<Utility> utility_;
  EquipmentUnit* heatExchangerUnit_ = nullptr;
  std::string flowArrangement_;
  double heatExchangerOutletTemperature_ = 0;
  Contents filterContents_;
  EquipmentUnit* unit100054_ = nullptr;
  EquipmentUnit* unit100069_ = nullptr;
  Contents passThroughContents_;
  Contents secondFilterContents_;
  double portionLeadTime_ = 0;
  double cakeMoisturePercent_ = 1e35;
  double cakeSolidsPercent_ = 1e35;
  double portionCount_ = 0;
  double portionInterval_ = 0;
  double startDelay_ = 0;
  std::string text100263_;
  std::string text100264_;
  double number100245_ = 0;
  std::string text100246_;
};

// The contents an equipment unit holds as the run has left it so far. For a unit whose
// type is exactly "Batch" that is its own current contents (borrowed; null when it has
// none); for any other unit a new empty Contents held by the unit, owned by the result.
class UnitContents {
 public:
  explicit UnitContents(EquipmentUnit* unit);
  const Contents* get() const { return owned_ ? owned_.get() : borrowed_; }
  bool created() const { return owned_ != nullptr; }

 private:
  const Contents* borrowed_ = nullptr;
  std::unique_ptr<Contents> owned_;
};
UnitContents getUnitContents(EquipmentUnit* unit);
// member := what the unit holds by that rule; nothing without a unit or when a batch unit
// holds nothing yet.
void setContentsFromUnit(IEquipmentUnit* unit, Contents& member);

// Source contents := the contents of the current source unit; pass-through contents := the
// contents of its own holding unit. Nothing for a null charge or when there is no unit.
void refreshChargeSourceContents(ChargeSpec* charge);
void refreshChargeContents100078(ChargeSpec* charge);

}  // namespace bw
