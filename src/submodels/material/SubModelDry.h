#pragma once
// Drying the cake held in a filter-dryer at constant conditions down to a moisture content
// w (percent, wet basis). The dried cake is the phase distribution's case 1006 of the
// vapour-free cake (all solids and cells, liquid of mass w / (100 - w) x their mass); the
// removed moisture R is the rest. Heat duty (J):
//   Q = n cp (T_d - T_c) + n_R dHv(T_d)
// the sensible term (n kmol of the cake, heat capacity averaged from the cake temperature T_c
// to the drying temperature T_d, K) only when the two differ; dHv in J/kmol. The drying time
// is the cake's vapour-free mass over the drying rate (kg/s) when only a rate is given; a
// drying time of 0 dries nothing (message 10000912), since no stream carries anything over it.
//
// With a condenser unit the removed liquid condenses there (SubModelCondenser, at the
// condenser temperature, the removed liquid's bubble point at the condenser pressure when
// not given) and leaves as condensate to the receiver; without one it all becomes vapour in
// the dryer. What vapour the dryer then holds is vented to the drying pressure (Pa) over
// the drying time; without a condenser the vent goes to the receiver. A product recovery X
// (percent) keeps X % of the dried cake; the rest leaves as a product loss stream.
//
// States after run: the cake (state 0, added by the caller), the receiver's pair when it was
// filled, the dried cake last. A cake without a holding unit is dried as in a unit of
// another class, without a heating utility and without a vent.

#include <memory>
#include <string>

#include "equipment/Utility.h"
#include "foundation/Contents.h"
#include "operations/framework/BatchModel.h"

namespace bw {

class EquipmentUnit;

class SubModelDry : public BatchModel {
 public:
  // The drying time (the model duration) starts at 0.
  SubModelDry();

  // The material to dry, held by the dryer, as contents state 0.
  void addContentsState(const Contents& contents) { contentsStates_.add(contents); }
  // Percent; kept when 0 <= value < 100.
  void setMoistureContent(double percent);
  // s; kg/s; K; Pa: each kept when above 0 and not 1e35.
  void setDryingTime(double time);
  void setDryingRate(double rate);
  void setDryingTemperature(double temperature);
  void setDryingPressure(double pressure);
  // Pa and K as given; 1e35 is not given.
  void setCondenserPressure(double pressure) { condenserPressure_ = pressure; }
  void setCondenserTemperature(double temperature) { condenserTemperature_ = temperature; }
  void setCondenserUnit(EquipmentUnit* unit) { condenserUnit_ = unit; }
  EquipmentUnit* getCondenserUnit() const { return condenserUnit_; }
  // Owned copies.
  void setCondenserUtility(const Utility& utility) { condenserUtility_ = std::make_unique<Utility>(utility); }
  void setHeatingUtility(const Utility& utility) { heatingUtility_ = std::make_unique<Utility>(utility); }
  // Percent of the dried cake kept; 0 to 100.
  void setProductRecovery(double percent);
  // In the unit of setCakeDryBulkDensityUnit until run; kg/m3 after it.
  void setCakeDryBulkDensity(double density) { cakeDryBulkDensity_ = density; }
  void setCakeDryBulkDensityUnit(const std::string& unit) { cakeDryBulkDensityUnit_ = unit; }
  double getCakeDryBulkDensity() const { return cakeDryBulkDensity_; }
  void setReceiverContents(const Contents& contents) { receiverContents_ = contents; }
  // A category of -999999999 becomes 0.
  void setStreamLabels(long categoryID, const std::string& userLabel, const std::string& companyCode);
  // Kept (when above 0 and not 1e35) but not used by the calculation.
  void setCriticalMoistureContent(double value);
  void setEquilibriumMoistureContent(double value);
  void setDryingArea(double value);
  void setConstantMassFluxRate(double value);
  void setMoistureBasis(const std::string& basis) { moistureBasis_ = basis; }

  // Returns 0.
  int run() override;

 private:
  void applyDefaults(const Contents& cake, EquipmentUnit* vessel);
  // The dried cake of the vapour-free material.
  Contents formDriedCake(const Contents& wet);
  // Condenses the removed liquid and sends it to the receiver; `removed` keeps its vapour.
  void condense(Contents& removed, EquipmentUnit* vessel);
  // Vents the dryer; without a condenser the vapour goes to the receiver.
  void vent(Contents& cake, EquipmentUnit* vessel);
  // The receiver before and after it takes `added` over the drying time.
  void fillReceiver(const Contents& added);
  void addLossStream(const Contents& loss, const Contents& cake);

  double moistureContent_ = 1e35;
  double dryingRate_ = 1e35;
  double dryingTemperature_ = 1e35;
  double dryingPressure_ = 1e35;
  double condenserPressure_ = 1e35;
  double condenserTemperature_ = 1e35;
  EquipmentUnit* condenserUnit_ = nullptr;  // not owned
  std::unique_ptr<Utility> condenserUtility_;
  std::unique_ptr<Utility> heatingUtility_;
  std::unique_ptr<Utility> alternativeUtility_;
  std::unique_ptr<Utility> condenserResultUtility_;
  double productRecovery_ = 1e35;
  double cakeDryBulkDensity_ = 1e35;
  std::string cakeDryBulkDensityUnit_;
  Contents receiverContents_;
  long categoryID_ = 0;
  std::string userLabel_;
  std::string companyCode_;
  Contents referenceContents_;
  double heatDuty_ = 0.0;
  double criticalMoistureContent_ = 1e35;
  double equilibriumMoistureContent_ = 1e35;
  double dryingArea_ = 1e35;
  double constantMassFluxRate_ = 1e35;
  std::string moistureBasis_;
};

}  // namespace bw
