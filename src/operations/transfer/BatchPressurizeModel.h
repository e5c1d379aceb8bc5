#pragma once
// Brings the gas space of one vessel to a target pressure p. Over the free volume V (the
// capacity less the condensed phases) at the vessel's temperature T the ideal gas gives
//   n = |p - p0| V / (R T),   R = 8314.4 J/(kmol K),
// charged as the gas (operation default 28 unless set) when p > p0, or drawn off as the
// vessel's own vapour (never more than it holds) when p < p0. Differences within 1e-9 Pa
// move nothing.
//
// Time t and rates: a molar charge rate F (kmol/s) alone gives t = n / F, a time alone
// F = n / t; otherwise the volumetric gas discharge rate Q (m3/s; default 27 for an
// operation of type 28, which pressurizes, else 152) at the gas's molar density sets F = rho Q.
// With the run's flash calculation on, the vessel is flashed at p (after the amount is
// fixed for a charge, before it for a draw-off) and t = V_gas / Q.
//
// States: the vessel before and after; at most one stream (the charge or the exhaust).
// run always answers 0.

#include <memory>
#include <string>

#include "foundation/Contents.h"
#include "foundation/Stream.h"
#include "operations/framework/BatchModel.h"
#include "platform/material/Material.h"

namespace bw {

class EquipmentUnit;

class BatchPressurizeModel : public BatchModel {
 public:
  // A copy of the contents (state 0), the capacity of their unit, the target pressure (Pa).
  BatchPressurizeModel(const Contents& contents, double targetPressure);
  ~BatchPressurizeModel() override;

  // s, kmol/s, m3/s: only above 0 and given.
  void setDuration(double time);
  void setGasChargeRate(double rate);
  void setGasDischargeRate(double rate);
  // Pa; at least 0 and given.
  void setTargetPressure(double pressure);
  // Only a material with a molecular weight.
  void setGasMaterial(const Material* gas);
  // Not owned; null for none.
  void setGasSource(EquipmentUnit* unit) { gasSource_ = unit; }
  void setExhaustDestination(EquipmentUnit* unit) { exhaustDestination_ = unit; }
  // A category of -999999999 is stored as 0.
  void setExhaustStreamInfo(long categoryID, const std::string& label, const std::string& companyCode);
  void setInitialContents(const Contents& contents);

  double getTargetPressure() const { return targetPressure_; }
  double getGasChargeRate() const { return gasChargeRate_; }
  EquipmentUnit* getGasSource() const { return gasSource_; }
  double getVesselCapacity() const { return vesselCapacity_; }
  // A copy; an empty stream when the flash variant found nothing to do.
  Stream getGasStream() const { return gasStream_ ? *gasStream_ : Stream(); }

  int runCalculation() override;

 private:
  // The two variants from the vessel's state `cur`, its free volume (m3) and the pressure
  // difference (Pa) to the target.
  void runDirect(Contents& cur, double freeVolume, double dp);
  void runFlash(Contents& cur, double freeVolume, double dp);
  // The default gas discharge rate, with its message and row.
  void takeDefaultDischargeRate();
  void labelStream(Stream& stream, double dp, bool withFields) const;
  Contents& after() { return contentsStates_[1]; }

  Material gas_;
  double targetPressure_ = 0.0;
  double gasChargeRate_ = 0.0;
  double vesselCapacity_ = 0.0;
  double gasDischargeRate_ = 0.0;
  std::unique_ptr<Stream> gasStream_;
  EquipmentUnit* gasSource_ = nullptr;
  long exhaustCategoryID_ = 0;
  std::string exhaustLabel_;
  std::string exhaustCompanyCode_;
  EquipmentUnit* exhaustDestination_ = nullptr;
};

}  // namespace bw
