#pragma once
// The air dry operation's model: a drying gas (air, or a gas material) metered at a standard
// volumetric flow, humidified to h kg of water per kg of dry gas and heated to Tg (K), passes
// through the dryer for the drying time t (s). The dryer's material V0 (the first state)
// dries, without its vapour, to a cake D at the final moisture percent (the drying steps of
// DryingSteps.h); the exhaust E is the removed liquid, the gas and the vapour V0 held.
//
// Gas per kmol of dry gas at T_std and P_std (default 42, 43): h M_gas / M_water kmol of
// water vapour beside it; its molecular weight M and molar density rho (ideal gas) convert
// the user's flow to n_g kmol/s; the gas charged is t n_g kmol ("Charge stream to <dryer>.").
// The heating duty is its sensible heat from T_std to Tg (none at or below T_std).
//
// Extra heat Q (J) from a heat input rate r (W): t r A_u / a with a reference area a (m2),
// A_u the dryer's "Surface Area" (a itself when the unit has none, 10000308); t r without
// a. The energy balance (AirDryBalance.h, the latent heat of what evaporates in it) finds the
// cake temperature Tc when the exhaust temperature Td (the drying temperature) is given, else
// Td for the cake temperature. The gas carries off only what its heat closes that balance for
// and what it holds at most saturated at Td (GasSaturation.h): the rest of the moisture stays
// in the cake, with 10000973 naming the moisture reached and the gas flow the target needs
// (10000974 where no flow would do). The
// headspace keeps the exhaust that fills the dryer's free volume at the drying pressure;
// the rest leaves through the condenser to the receiver (all of it, gas included:
// "Condensed liquid stream") or, without a condenser, as the "Exhaust stream". A product
// recovery X (percent) keeps X % of the cake; the rest is the product loss stream.
//
// The ModelTypeID picks how the final moisture and the drying time are found: 73 the
// constant-rate drying time (ConstantRateDryingTime.h, the air dry model's row), any other
// the final moisture (default 174) with the given time, else default 177. A drying time
// not above 0 moves nothing (10000912): the dryer keeps V0.
//
// States after run: V0, the cake with its headspace gas, then the receiver's pair when the
// receiver has a unit.

#include <string>

#include "equipment/Utility.h"
#include "foundation/Contents.h"
#include "foundation/Stream.h"
#include "operations/framework/BatchModel.h"
#include "operations/solids/AirDryBalance.h"
#include "operations/solids/ConstantRateDryingTime.h"
#include "submodels/material/DryingSteps.h"

namespace bw {

class EquipmentUnit;

class BatchAirDryModel : public BatchModel {
 public:
  // No contents; drying time 0; the drying gas of default 202.
  BatchAirDryModel();
  // The dryer's contents (none for null) become the first state.
  explicit BatchAirDryModel(const Contents* contents);

  // Percent of the dried cake, kept when 0 <= x < 100.
  void setFinalPercentMoisture(double percent);
  // Each kept when above 0 and not 1e35: kg/kg on the moisture basis; K (the exhaust's);
  // Pa; s (the model duration); kg/(m2 s); m2; K; the flow in its unit text; K; kg of
  // water per kg of dry gas; m2.
  void setCriticalMoisture(double value);
  void setEquilibriumMoisture(double value);
  void setDryingTemperature(double temperature);
  void setDryingPressure(double pressure);
  void setDryingTime(double time);
  void setConstantMassFluxRate(double flux);
  void setDryingArea(double area);
  void setCakeTemperature(double temperature);
  void setDryingGasFlowRate(double flow);
  void setHeatedGasTemperature(double temperature);
  void setGasHumidity(double humidity);
  void setReferenceArea(double area);
  // W, any sign; 1e35 not given.
  void setHeatInputRate(double rate);
  // Percent of the dried cake kept in the dryer; 0 <= x <= 100.
  void setPercentProductRecovered(double percent);
  void setCondenserTemperature(double temperature) { drying_.condenserTemperature = temperature; }
  void setCondenserPressure(double pressure) { drying_.condenserPressure = pressure; }
  void setMoistureBasis(const std::string& basis) { constantRate_.moistureBasis = basis; }
  // "gas" (any case) passes the drying gas material; any other text air.
  void setDryingGasType(const std::string& type) { gasType_ = type; }
  void setDryingGasFlowRateUnit(const std::string& unit) { gasFlowUnit_ = unit; }
  void setHeatInputText(const std::string& text) { heatInputText_ = text; }
  // Taken only when it is all vapour; else 10000118 and the gas stays.
  void setDryingGasMaterial(const Material& material);
  void setCondenserUnit(EquipmentUnit* unit) { drying_.condenserUnit = unit; }
  void setDryingGasSourceUnit(EquipmentUnit* unit) { gasSourceUnit_ = unit; }
  // Kept, not used.
  void setGasAuxiliaryUnit(EquipmentUnit* unit) { gasAuxiliaryUnit_ = unit; }
  // Owned copies.
  void setHeatingUtility(const Utility& utility);
  void setCondenserUtility(const Utility& utility);
  void setReceiverContents(const Contents& contents) { drying_.receiverContents = contents; }
  // A category of -999999999 is stored as 0.
  void setReceiverStreamFields(long categoryID, const std::string& userLabel, const std::string& companyCode);

  // Stores the ModelTypeID and runs.
  int runForModelType(int modelTypeID);
  // Returns 0.
  int run() override;

  // After run.
  double getHeatDuty() const { return drying_.heatDuty; }
  double getFinalPercentMoisture() const { return drying_.moisturePercent; }
  double getDryingTemperature() const { return drying_.dryingTemperature; }
  double getDryingPressure() const { return drying_.dryingPressure; }
  double getCakeTemperature() const { return cakeTemperature_; }
  double getHeatedGasTemperature() const { return heatedGasTemperature_; }
  double getCondenserTemperature() const { return drying_.condenserTemperature; }
  double getExtraHeat() const { return extraHeat_; }                  // J
  double getGasMolarFlow() const { return gasMolarFlow_; }            // kmol/s
  double getHeadspaceMoles() const { return headspaceMoles_; }        // kmol
  const Stream& getChargeStream() const { return chargeStream_; }
  const Material& getDryingGas() const { return dryingGas_; }
  const std::string& getDryingGasType() const { return gasType_; }
  int getModelType() const { return modelType_; }

 private:
  // The drying time of the specified-time models: the given one, else default 177.
  void calculateDryingTime(DryingSteps& steps, const Contents& wet);
  // ModelTypeID 73: the final moisture and the drying time.
  void calculateConstantRateDryingTime(const Contents& source);
  // Steps of run.
  void fixGasConditions(const Contents& vessel);
  Contents humidGas() const;
  void meterGas(const Contents& humid);
  double extraHeat(const Contents& vessel);
  void solveEnergyBalance(const Contents& vessel, const Contents& wet, const Contents& gas, const Contents& cake,
                          const Contents& exhaust, const Contents& removed);
  // The exhaust: the removed liquid, the gas and the vapour the dryer held.
  static Contents exhaustOf(const Contents& vessel, const Contents& removed, const Contents& gas);
  AirDryEnergyBalance balanceOf(const Contents& vessel, const Contents& wet, const Contents& gas,
                                const Contents& cake, const Contents& exhaust, const Contents& removed) const;
  // The drying as first formed: V0, its wet part, the humid gas per kmol and as charged, the
  // cake at the target and the liquid it gives up.
  struct AirDryTrial {
    const Contents* vessel;
    const Contents* wet;
    const Contents* humid;
    const Contents* gas;
    const Contents* cake;
    const Contents* removed;
  };
  enum class Carry { kCarried, kTooMuch, kTooLittle };
  Carry tryCarrying(const AirDryTrial& trial, double share, double gasMoles) const;
  void keepWhatTheGasCannotCarry(const AirDryTrial& trial, Contents& cake, Contents& removed);
  void sendExhaust(DryingSteps& steps, Contents& exhaust, const Contents& vessel);

  DryingData drying_;
  ConstantRateDrying constantRate_;
  int modelType_ = 14;
  double cakeTemperature_ = 1e35;
  double heatInputRate_ = 1e35;
  std::string heatInputText_;
  double referenceArea_ = 1e35;
  Material dryingGas_;
  double gasFlow_ = 1e35;
  std::string gasFlowUnit_;
  std::string gasType_ = "air";
  double gasHumidity_ = 0.0;
  double heatedGasTemperature_ = 1e35;
  EquipmentUnit* gasAuxiliaryUnit_ = nullptr;
  EquipmentUnit* gasSourceUnit_ = nullptr;
  Stream chargeStream_;
  double extraHeat_ = 0.0;
  double gasMolarFlow_ = 0.0;
  double headspaceMoles_ = 0.0;
};

}  // namespace bw
