#pragma once
// The dry operation's model: the dryer's material V is dried, without its vapour, to a cake
// at a final moisture percent (wet basis) over a drying time, by the drying steps of the
// dryer models (DryingSteps.h): heat duty Q = n cp (T_d - T_w) + n_R dHv (J) with its heating
// utility, the removed liquid condensed (condenser unit) and sent to the receiver or sent
// there as vapour, the dryer vented to the drying pressure, a product loss split off.
//
// The ModelTypeID picks how the final moisture and the drying time are found: 73 the
// constant-rate drying time (ConstantRateDryingTime.h, the dry model's row of defaults);
// any other the final moisture (default 49) with the drying time given, else the wet mass
// (kg) over the drying rate (kg/s), else default 7 ("Drying Time").
//
// States after run: the receiver's (before, after) pair when the receiver took something
// (without a condenser always, held by no unit when there is no receiver), then the dryer's
// (V, dried cake). A vapour-only dryer gives (V, V at the drying temperature, later by the
// drying time) alone, with 10000002.

#include <string>

#include "equipment/Utility.h"
#include "foundation/Contents.h"
#include "operations/framework/BatchModel.h"
#include "operations/solids/ConstantRateDryingTime.h"
#include "submodels/material/DryingSteps.h"

namespace bw {

class EquipmentUnit;

class BatchDryModel : public BatchModel {
 public:
  // No vessel contents; drying time 0.
  BatchDryModel();
  // A copy of the dryer's contents (none for null) as the vessel contents.
  explicit BatchDryModel(const Contents* contents);

  // Percent of the dried cake, kept when 0 <= x < 100.
  void setFinalPercentMoisture(double percent);
  // Each kept when above 0 and not 1e35: kg/kg on the moisture basis; K; Pa; s (the model
  // duration); kg/s of wet material; kg/(m2 s); m2.
  void setCriticalMoisture(double value);
  void setEquilibriumMoisture(double value);
  void setDryingTemperature(double temperature);
  void setDryingPressure(double pressure);
  void setDryingTime(double time);
  void setDryingRate(double rate);
  void setConstantMassFluxRate(double flux);
  void setDryingArea(double area);
  // Percent of the dried cake kept in the dryer; 0 <= x <= 100.
  void setPercentProductRecovered(double percent);
  // K and Pa as given; 1e35 is not given.
  void setCondenserTemperature(double temperature) { drying_.condenserTemperature = temperature; }
  void setCondenserPressure(double pressure) { drying_.condenserPressure = pressure; }
  // "Wet" or "Dry" (any case); another text takes its default.
  void setMoistureBasis(const std::string& basis) { constantRate_.moistureBasis = basis; }
  void setCondenserUnit(EquipmentUnit* unit) { drying_.condenserUnit = unit; }
  // Owned copies.
  void setHeatingUtility(const Utility& utility);
  void setCondenserUtility(const Utility& utility);
  void setReceiverContents(const Contents& contents) { drying_.receiverContents = contents; }
  // A category of -999999999 is stored as 0.
  void setReceiverStreamFields(long categoryID, const std::string& userLabel, const std::string& companyCode);

  // Stores the ModelTypeID and runs.
  int runForModelType(int modelTypeID);
  // Returns 0.
  int runCalculation() override;

  // After run.
  double getHeatDuty() const { return drying_.heatDuty; }
  double getFinalPercentMoisture() const { return drying_.moisturePercent; }
  double getFinalDryBasisMoisture() const { return constantRate_.finalDryBasisMoisture; }
  double getDryingTemperature() const { return drying_.dryingTemperature; }
  double getCondenserTemperature() const { return drying_.condenserTemperature; }
  int getModelType() const { return modelType_; }

 private:
  // The drying time of the specified-time models.
  void calculateDryingTime(DryingSteps& steps, const Contents& wet);
  // ModelTypeID 73: the final moisture and the drying time.
  void calculateConstantRateDryingTime();

  DryingData drying_;
  ConstantRateDrying constantRate_;
  int modelType_ = 14;
};

}  // namespace bw
