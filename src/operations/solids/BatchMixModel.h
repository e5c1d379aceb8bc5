#pragma once
// Mixing the contents of a vessel for a mix time t (s; default 154 with 10000306 when not
// given). In order:
//   charges    the feed sub-model carries the charge list into the vessel; when it takes
//              longer than t, t becomes its time;
//   phases     the component record moves each listed component by its percent from its
//              source to its destination phase, the others by the default phase lists;
//   heat       the heat effect Q_eff = q m (q J/kg of the basis mass m; "Feed" weighs the
//              charge streams) and the heat loss Q_loss = rate x t x A / A_ref (HeatLoss.h;
//              signed, a loss is entered negative; 10000308 without a "Surface Area") are
//              taken up by the contents; then, for a final temperature T1, the utility
//              serves the duty Q = n [h(T1) - h(T)] of the n kmol at their temperature T,
//              sized as the mill sizes its utility, from the first state's time;
//   loss       a percent kept p (100 when not given) sends (100 - p) / 100 of the
//              non-vapour contents out in a "Product loss stream" to nowhere;
//   circulation  a rate (in its own unit, converted with the vessel's transfer molecular
//              weight and density) gives two "Intermediate" streams of the non-vapour
//              contents, vessel to circulation unit and back, kept out of the emissions;
//   speeds     the vessel speed against the vessel's "Speed - Maximum"/"Speed - Minimum"
//              (10000486/10000487), the auxiliary speed against the auxiliary unit's
//              (10000488/10000489).
// States: the vessel's (before, after) pair; the charges' sources and pass-through units;
// the circulation filter's unchanged pair, unless a charge's in-line filter is that unit,
// whose pair is then re-timed to the mix; the charges' filters. A duration of 0 takes no
// loss out (10000912). run answers 0.

#include <memory>
#include <string>

#include "equipment/Utility.h"
#include "foundation/Array.h"
#include "foundation/Contents.h"
#include "operations/framework/BatchModel.h"
#include "operations/framework/EquipmentServiceSpec.h"
#include "platform/material/PureComponent.h"

namespace bw {

class EquipmentUnit;
class OperationComponentSpec;

class BatchMixModel : public BatchModel {
 public:
  BatchMixModel();
  ~BatchMixModel() override;

  // s, kept when above 0 and not 1e35 (the duration).
  void setMixTime(double time);
  // K, kept when above 0 and not 1e35.
  void setFinalTemperature(double temperature);
  // Copies.
  void setUtility(const Utility& utility) { utility_ = std::make_unique<Utility>(utility); }
  void setEquipmentService(const EquipmentServiceSpec& service) {
    service_ = std::make_unique<EquipmentServiceSpec>(service);
  }
  void setComponentSpec(const OperationComponentSpec& spec);
  void setFilterContents(const Contents& contents) { filterContents_ = contents; }
  // Not owned.
  void setKeyComponent(const PureComponent* component) { keyComponent_ = component; }
  void setCirculationUnit(EquipmentUnit* unit) { circulationUnit_ = unit; }
  void setAuxiliaryUnit(EquipmentUnit* unit) { auxiliaryUnit_ = unit; }
  // "TotalContents", "Feed" or "KeyComponent".
  void setHeatEffectBasis(const std::string& basis) { heatEffectBasis_ = basis; }
  // J/kg and W, kept when not 1e35 (0 and below 0 too); m2 kept when above 0.
  void setSpecificHeatEffect(double heat);
  void setHeatLossRate(double rate);
  void setHeatLossReferenceArea(double area);
  // In its own unit, kept with the unit when above 0 and not 1e35.
  void setCirculationRate(double rate, const std::string& unit);
  // Kept when 0 <= p <= 100.
  void setPercentKept(double percent);
  // Internal speed units, kept when above 0 and not 1e35.
  void setAuxiliarySpeed(double speed);
  void setVesselSpeed(double speed);

  int runCalculation() override;
  void calculate();
  // The utility for the heat duty, chosen as the mill chooses its own, searching from the
  // first state's time and serving from the vessel's time over the duration.
  void sizeUtility();

  // After run.
  double getHeatDuty() const { return heatDuty_; }
  double getHeatEffect() const { return heatEffect_; }
  double getHeatLoss() const { return heatLoss_; }
  const Utility* getResultUtility() const { return resultUtility_.get(); }

 private:
  EquipmentUnit* vesselUnit() const;
  void redistributePhases();
  void balanceHeat(const Array<Stream>& feedStreams);
  void recordFilterStates(const Array<Contents>& feedFilterStates);
  void addCirculationStreams(double start);
  void checkSpeeds();

  std::unique_ptr<Utility> utility_;
  std::unique_ptr<Utility> resultUtility_;
  std::unique_ptr<EquipmentServiceSpec> service_;
  std::unique_ptr<OperationComponentSpec> componentSpec_;
  Contents filterContents_;
  const PureComponent* keyComponent_ = nullptr;
  EquipmentUnit* circulationUnit_ = nullptr;
  EquipmentUnit* auxiliaryUnit_ = nullptr;
  double finalTemperature_ = 1e35;
  std::string heatEffectBasis_;
  double specificHeatEffect_ = 0.0;
  double heatLossRate_ = 1e35;
  double heatLossReferenceArea_ = 1e35;
  double circulationRate_ = 0.0;
  std::string circulationRateUnit_;
  double percentKept_ = 1e35;
  double auxiliarySpeed_ = 0.0;
  double vesselSpeed_ = 1e35;
  double heatDuty_ = 0.0;
  double heatEffect_ = 0.0;
  double heatLoss_ = 0.0;
};

}  // namespace bw
