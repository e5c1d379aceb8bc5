#pragma once
// One batch of fluid-bed drying: air blows through the bed in up to five stages, stage k
// taking V_k = Q_k t_k m3 of air (flow Q_k, m3/s, over t_k s) at the ambient state of a new
// material (ideal gas, n_k = p V_k / (R T)) heated to its inlet temperature T_in,k (K). The
// bed's non-vapour material dries to the final moisture percent (liquid w % of the dried
// non-vapour mass; default 252), a share of the dried solids (100 - percent retained) is
// lost, and the air leaves with the evaporated moisture as the "Evaporated stream".
//
// Drying duty Q (J): the first state's sensible heat from its own temperature to the bed
// temperature T_b (the last run stage's), plus n_evap x dH_vap(T_b) of the evaporated
// liquid (J/kmol). Everything that leaves with the air (the "Evaporated stream": the air and
// the vapour) leaves at one temperature T_out, where it holds what the air and the gain bring
// above the bed less what the bed took, over all stages:
//   n_ex h_ex(T_b -> T_out) = E + n_air h_air(T_b -> T_in) - Q,
// with E the heat gained from the dryer's heat loss rate (W, signed: a gain is positive; per
// reference area when one is given) and T_in the blown air's mixed inlet temperature; the
// product stays at T_b. T_out is reported as the average exhaust temperature, unless the
// estimate T_in,mean + (E - Q) / (n_air c_p,air), T_in,mean averaged over every stage record,
// run or not (default 249 where not given), falls below 0 K (10000503).
//
// The air carries off only what it can: its heat and the gain must cover Q (the exhaust
// leaves no colder than the bed), and the exhaust must leave at most saturated at T_out
// (GasSaturation.h, at the air's pressure P). Where either falls short of the target, the bed keeps the rest of its
// moisture (10000970 names the moisture reached and the air the target needs; 10000971 where
// no air warm enough can). Where the air cannot even bring the bed to T_b, bed and air end at
// the one temperature their heats give and nothing evaporates (10000972).
//
// Stage loop: no number of stages and no records runs one stage of default 247 (10000517);
// no number with records runs every record; a number runs positions j < number (at most
// five), a position past the records running a default stage j + 1 that joins the list.
// A stage's negative or non-finite time or air flow is named (10000524) and taken as 0.
// Over no time nothing moves (10000912); with nothing but vapour in the dryer (10000002)
// the air still leaves as the "Evaporated stream", as it came.

#include <memory>
#include <string>

#include "foundation/Array.h"
#include "foundation/Contents.h"
#include "foundation/NumericHelpers.h"
#include "foundation/Stream.h"
#include "operations/framework/BatchModel.h"
#include "operations/framework/EquipmentServiceSpec.h"
#include "operations/framework/TransferSpec.h"
#include "operations/solids/StageSpec.h"

namespace bw {

class EquipmentUnit;

class BatchFluidBedDryModel : public BatchModel {
 public:
  // The dryer's contents become the first state; the final moisture percent is default 252.
  explicit BatchFluidBedDryModel(const Contents& initial);
  ~BatchFluidBedDryModel() override;

  void setDryerUnit(EquipmentUnit* unit) { dryerUnit_ = unit; }
  // Kept when 0 <= x <= 100; 1e35 means 100 in the calculation.
  void setPercentRetained(double percent);
  void setService(const EquipmentServiceSpec& service);
  // s; kept when above 0 and not 1e35.
  void setExtraTime(double time);
  void setStages(const Array<StageSpec>& stages) { stages_ = stages; }
  void setNumberOfStages(double count) { numberOfStages_ = count; }
  // Held, not used by the calculation.
  void setUnit100030(EquipmentUnit* unit) { unit100030_ = unit; }
  void setUnit100134(EquipmentUnit* unit) { unit100134_ = unit; }
  void setOutletSpec(const TransferSpec& spec);
  void setDescriptionText(const std::string& text) { descriptionText_ = text; }
  // W, signed; kept when not 1e35.
  void setHeatLossRate(double rate);
  // m2; kept when above 0 and not 1e35.
  void setReferenceArea(double area);

  // calculate, then the vent streams; 0.
  int runCalculation() override;
  void calculate();
  // Completes one stage with defaults, blows its air and adds its time; answers the record.
  StageSpec computeStage(StageSpec& stage);
  // The stage air over [start, start + time] s: "Inlet air stream" to the dryer, or
  // without the inlet flag "Exhaust stream" from it.
  Stream createAirStream(const Contents& air, double start, double time, bool inlet) const;
  // Dries the solids' non-vapour part to the final moisture; the removed liquid joins
  // `evaporated`, the solids keep their vapour.
  void evaporateMoisture(Contents& solids, Contents& evaporated);

  // After run.
  const Array<StageSpec>& getStages() const { return stages_; }
  double getNumberOfStages() const { return numberOfStages_; }
  double getTotalHeatDuty() const { return totalHeatDuty_; }  // J
  double getBedTemperature() const { return bedTemperature_; }  // K
  const Contents& getAir() const { return air_; }
  double getFinalMoisturePercent() const { return finalMoisture_; }
  double getPercentRetained() const { return percentRetained_; }
  const TransferSpec* getOutletSpec() const { return outletSpec_.get(); }
  EquipmentUnit* getUnit100030() const { return unit100030_; }
  EquipmentUnit* getUnit100134() const { return unit100134_; }
  const std::string& getDescriptionText() const { return descriptionText_; }

 private:
  // What the drying asks of the air: the gain E, the bed's sensible heat and the whole
  // target's latent heat (J), the target's vapour and the air's pressure (Pa).
  struct FluidBedDrying {
    double heatGained = 0.0;
    double sensible = 0.0;
    double latent = 0.0;
    Contents vapour;
    double pressure = 0.0;
  };

  void runStages();
  double meanInletTemperature() const;
  void estimateExhaustTemperature(double heatGained, double leaving);
  void keepWhatTheAirCannotCarry(const Contents& first, double heatGained, Contents& held, Contents& evaporated);
  bool airCarries(const FluidBedDrying& drying, double share, double airMoles) const;
  double airHeatDownTo(double temperature, double moles) const;
  double exhaustTemperature(const Contents& exhaust, double heatLeft) const;
  double commonBedTemperature(const Contents& first, double heatGained) const;
  void addExhaustStream(double start, double temperature);

  double heatLossRate_ = kNotGiven;
  std::string descriptionText_;
  double referenceArea_ = kNotGiven;
  double finalMoisture_ = kNotGiven;
  double percentRetained_ = kNotGiven;
  std::unique_ptr<TransferSpec> outletSpec_;
  Contents exhaust_;
  EquipmentUnit* unit100030_ = nullptr;  // not owned
  EquipmentUnit* unit100134_ = nullptr;  // not owned
  EquipmentUnit* dryerUnit_ = nullptr;   // not owned
  double totalHeatDuty_ = 0.0;
  double extraTime_ = 0.0;
  double numberOfStages_ = kNotGiven;
  Array<StageSpec> stages_;
  std::unique_ptr<EquipmentServiceSpec> service_;
  double bedTemperature_ = kNotGiven;
  Contents air_;
  double lastBedTemperature_ = kNotGiven;
};

}  // namespace bw
