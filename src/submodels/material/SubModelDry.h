#pragma once
// Drying the cake held in a filter-dryer at constant conditions down to a moisture content
// w (percent, wet basis), by the drying steps of the dryer models (DryingSteps.h: the dried
// cake, the heat duty Q = n cp (T_d - T_c) + n_R dHv, the condenser or the vent, the
// product loss). The drying time is the cake's vapour-free mass over the drying rate (kg/s)
// when only a rate is given, else default 262 ("Time to Dry Cake"). An evaporated percent
// bounds what evaporates to that share of the cake's liquid; the cake keeps the rest. Only
// a filter-dryer takes a default cake dry bulk density (246); the condensate fills the
// receiver only there, and neither an empty condensate nor an empty vent becomes a stream.
//
// States after run: the cake (state 0, added by the caller), the receiver's pair when it was
// filled, the dried cake last. A cake without a holding unit is dried as in a unit of
// another class, without a heating utility and without a vent.

#include <memory>
#include <string>

#include "equipment/Utility.h"
#include "foundation/Contents.h"
#include "operations/framework/BatchModel.h"
#include "submodels/material/DryingSteps.h"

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
  void setCondenserPressure(double pressure) { drying_.condenserPressure = pressure; }
  void setCondenserTemperature(double temperature) { drying_.condenserTemperature = temperature; }
  void setCondenserUnit(EquipmentUnit* unit) { drying_.condenserUnit = unit; }
  EquipmentUnit* getCondenserUnit() const { return drying_.condenserUnit; }
  // Owned copies.
  void setCondenserUtility(const Utility& utility) { drying_.condenserUtility = std::make_unique<Utility>(utility); }
  void setHeatingUtility(const Utility& utility) { drying_.heatingUtility = std::make_unique<Utility>(utility); }
  // Percent of the dried cake kept; 0 to 100.
  void setProductRecovery(double percent);
  // Percent of the cake's liquid that may evaporate at the most; 0 to 100.
  void setEvaporatedPercent(double percent);
  // In the unit of setCakeDryBulkDensityUnit until run; kg/m3 after it.
  void setCakeDryBulkDensity(double density) { cakeDryBulkDensity_ = density; }
  void setCakeDryBulkDensityUnit(const std::string& unit) { cakeDryBulkDensityUnit_ = unit; }
  double getCakeDryBulkDensity() const { return cakeDryBulkDensity_; }
  void setReceiverContents(const Contents& contents) { drying_.receiverContents = contents; }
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
  // The cake dry bulk density: converted when given, defaulted in a filter-dryer.
  void applyDefaults(EquipmentUnit* vessel);

  DryingData drying_;
  double cakeDryBulkDensity_ = 1e35;
  std::string cakeDryBulkDensityUnit_;
  double criticalMoistureContent_ = 1e35;
  double equilibriumMoistureContent_ = 1e35;
  double dryingArea_ = 1e35;
  double constantMassFluxRate_ = 1e35;
  std::string moistureBasis_;
};

}  // namespace bw
