#pragma once
// Heats or cools the contents of a vessel by pumping them at W kmol/s through an external
// exchanger of area A (m2) and back (calculation case 35). The base's in-line exchanger
// is not used: only its Model base is.
//
// With Cw = W Cp the contents' capacity rate and Cu = F cu the utility's (W/K), the process
// side's effectiveness (Incropera, Fundamentals of Heat and Mass Transfer, ch. 11):
//   condensing      eps = 1 - exp(-Uc A / Cw)
//   co-current      eps = (1 - exp(-Ul A (1/Cw + 1/Cu))) / (1 + Cw/Cu)
//   counter-current eps = (1 - G) / (1 - G Cw/Cu),  G = exp(Ul A (1/Cu - 1/Cw))
//                         (NTU / (1 + NTU), NTU = Ul A / Cw, where Cu = Cw)
// A well-mixed vessel then moves as T(t) = Ts - (Ts - T1) exp(-eps W t / n), so that
//   t = n ln((Ts - T1) / (Ts - Tf)) / (eps W)
// and, when T1 = Tf (level heating, only an extra heat E to move), t = E / (eps Cw (Ts - Tf)).
// The utility leaves at Ts - (Ts - T) eps Cw / Cu. A condensing utility that cannot condense
// what the exchanger could take lowers Uc to Cw ln((Ts - T1) / ((Ts - T1) - L F / Cw)) / A.
// Every arrangement but "CoCurrent" (any case) counts as counter-current.
//
// A utility whose return temperature is fixed (option code 1) has its flow worked out at 9
// temperatures from T1 to Tf: the flow F that returns it at Tr while the contents enter at
// T, from the energy balance F cu (Ts - Tr) = Cw (T_out - T) with the exchanger relation of
// the arrangement; the contents take dt = n Cp dT / (F cu (Ts - Tr)). Times s, temperatures
// K, energies J, flows kmol/s.

#include <memory>
#include <string>

#include "equipment/Utility.h"
#include "foundation/Array.h"
#include "foundation/Contents.h"
#include "foundation/Stream.h"
#include "submodels/heat/SubModelHeatExchanger.h"

namespace bw {

class EquipmentUnit;

class SubModelHeatExchangerUBased : public SubModelHeatExchanger {
 public:
  // Calculation case 35; duration 0.
  SubModelHeatExchangerUBased();
  ~SubModelHeatExchangerUBased() override;

  void setContents(const Contents& contents) { contents_ = contents; }
  // Each only > 0 and not 1e35.
  void setFinalTemperature(double temperature);
  void setLiquidServiceU(double u);
  void setCondensingServiceU(double u);
  // J; any sign, 0 and 1e35 ignored.
  void setExtraHeat(double heat);
  // kmol/s, as it comes.
  void setCirculationRate(double rate) { circulationRate_ = rate; }
  // Only "CounterCurrent" or "CoCurrent", case ignored, kept as given.
  void setFlowArrangement(const std::string& arrangement);
  void setHeatExchangerUnit(EquipmentUnit* unit) { exchanger_ = unit; }
  void setUtility(const Utility& utility) { specified_ = std::make_unique<Utility>(utility); }
  void setOwnerCalculationCase(int calculationCase) { ownerCalculationCase_ = calculationCase; }
  // As they come; run overwrites both.
  void setHeatDuty(double duty) { heatDuty_ = duty; }
  void setDuration(double duration) { duration_ = duration; }
  // Replaced by run.
  void setCirculationStream(const Stream& stream) { circulation_ = std::make_unique<Stream>(stream); }

  int runCalculation() override;

  double getHeatDuty() const { return heatDuty_; }
  double getHeatTransferArea() const { return area_; }
  double getLiquidServiceU() const { return liquidServiceU_; }
  double getCondensingServiceU() const { return condensingServiceU_; }
  const std::string& getFlowArrangement() const { return flowArrangement_; }
  Array<double> getTemperatureProfile() const { return temperatureProfile_; }
  Array<double> getTimeProfile() const { return timeProfile_; }
  Array<double> getUtilityFlowProfile() const { return utilityFlowProfile_; }
  Array<double> getUtilityReturnTemperatureProfile() const { return returnTemperatureProfile_; }

  // The utility flow (kmol/s) that returns the utility at tr (K) from ts while the contents
  // (heat capacity cp, J/(kmol K), at w kmol/s) enter at t; cu its heat capacity, ua = Ul A
  // (W/K). Co-current by Newton's method from the log-mean estimate; after 50 steps the
  // estimate's absolute value. 0 where the data give no flow.
  static double coCurrentUtilityFlow(double ts, double tr, double cu, double cp, double t, double w, double ua);
  // Counter-current: x - Cw ((Ts - T) - G (Tr - T)) / ((Ts - Tr) cu), G = exp((1/(x cu) - 1/Cw) ua).
  // It is also 0 at x = Cw / cu, where both capacity rates are equal, whatever Tr is.
  static double utilityFlowResidual(double x, double ts, double tr, double cu, double cp, double t, double w,
                                    double ua);
  // A range [lo, hi] (kmol/s) in which the counter-current flow lies.
  static void bracketUtilityFlow(double ts, double tr, double cu, double cp, double t, double w, double ua, double& lo,
                                 double& hi);
  // Counter-current by bisection to 1e-5 relative within the bracket; the flow of equal
  // capacity rates counts as a root only where it returns the utility at tr.
  static double counterCurrentUtilityFlow(double ts, double tr, double cu, double cp, double t, double w, double ua);

 private:
  bool isCoCurrent() const;
  void computeHeatingTime(Utility& utility, double n, bool level);
  void fillProfiles(const Utility& utility, double n, bool level);
  void computeWorkedOutFlow(Utility& utility, double n, bool level);
  // The process side's effectiveness with this utility (see above).
  double effectiveness(const Utility& utility, double cu) const;

  double area_ = 1e35;
  EquipmentUnit* exchanger_ = nullptr;  // not owned
  double circulationRate_ = 0.0;
  std::string flowArrangement_;
  double initialTemperature_ = 1e35;
  std::unique_ptr<Stream> circulation_;
  std::unique_ptr<Stream> return_;
  std::unique_ptr<Utility> selected_;
  std::unique_ptr<Utility> specified_;
  double heatDuty_ = 0.0;
  double extraHeat_ = 0.0;
  double heatCapacity_ = 0.0;
  double finalTemperature_ = 1e35;
  Array<double> temperatureProfile_;
  Array<double> timeProfile_;
  Array<double> utilityFlowProfile_;
  Array<double> returnTemperatureProfile_;
  double liquidServiceU_ = 1e35;
  double condensingServiceU_ = 1e35;
  Contents contents_;
  EquipmentUnit* vessel_ = nullptr;  // not owned
  int ownerCalculationCase_ = 0;
};

}  // namespace bw
