#pragma once
// Decides whether a heating or cooling utility serves a heat duty, and works out its
// return temperature. A tried utility is copied, its service type set against the target
// temperature T_t (K), and tested in order: the direction the process must move (by
// temperatures, then by the sign of the duty), its return temperature against its supply,
// and the temperatures crossing; the first utility that passes is appended to the model's
// utility list. The sub-model never sizes the flow or records the use: that is the
// caller's.
//
// Return temperature T_r of a sensible utility with option code 0 (type 2 leaves at its
// supply temperature T_s), with F_u its molar flow (kmol/s), cp_u its molar heat capacity
// averaged over T_s..T_t (J/(kmol K)), U the liquid-service coefficient (W/(m2 K)) and A
// the area (m2):
//   case 6 (in-line exchanger on a stream): the utility takes up -Q, Q = cp_p F_p (T_t - T_p)
//     the heat rate the process stream needs;
//   cases 33, 36 (jacket or coil):  T_r = T_t + (T_s - T_t) exp(-U A / (cp_u F_u)),
//     T_t when cp_u F_u is not positive;
//   case 35 (external counter-current exchanger, C_u = cp_u F_u, C_p = cp_p F_p):
//     R = C_u / C_p, E = exp(U A (1/C_u - 1/C_p)), T_r = T_s - (T_s - T_t)(E - 1)/(E - R);
//     at E = R (equal capacity rates) T_r = T_s - (T_s - T_t) NTU / (1 + NTU), NTU = U A / C_u;
//     T_t when C_u and T_s when C_p is not positive;
//   any other case: the utility takes up -duty/duration (J/s); with no duration it returns
//     at T_t + dT (heating) or T_t - dT (cooling), dT the minimum approach (K).
// (Kern, Process Heat Transfer, ch. 5 and 20; Incropera, ch. 11, effectiveness-NTU.)

#include <string>

#include "equipment/Utility.h"
#include "foundation/Contents.h"
#include "foundation/Stream.h"
#include "operations/framework/Model.h"

namespace bw {

class EquipmentUnit;

class SubModelUtility : public Model {
 public:
  // Failure and warning codes of a trial.
  enum Code {
    kAccepted = 0,
    kUseNotWorkedOut = 1,
    kTemperaturesCross = 2,
    kCoolsWhereHeatingIsNeeded = 3,
    kHeatsWhereCoolingIsNeeded = 4,
    kReturnAgainstSupply = 8,
    kApproachAtReturn = 9,
    kApproachAtSupply = 10,
  };

  // Area, minimum approach, target temperature and the two coefficients at operation
  // defaults 113, 16, 42, 66 and 67; duty, duration and start time 0; not forced.
  SubModelUtility();

  void setContents(const Contents& contents) { contents_ = contents; }
  void setStream(const Stream& stream) { stream_ = stream; }
  void setHeatDuty(double duty) { heatDuty_ = duty; }  // J; positive heats the process
  void setTargetTemperature(double t);                 // K; only > 0 and not 1e35
  void setDuration(double duration) { duration_ = duration; }
  void setStartTime(double t) { startTime_ = t; }
  // The minimum approach becomes the unit's "DeltaT" when that is positive and given,
  // else operation default 16.
  void setEquipmentUnit(EquipmentUnit* unit);
  // Each only > 0 and not 1e35.
  void setArea(double area);
  void setLiquidServiceU(double u);
  void setCondensingServiceU(double u);
  void setForced(bool forced) { forced_ = forced; }
  // With a duty that is not 0 its sign alone tells heating from cooling: the test of the
  // direction by temperatures is skipped.
  void setDirectionByDuty(bool byDuty) { directionByDuty_ = byDuty; }

  // 0 when the utility was accepted (and appended to the utility list), else the code of
  // the first test it failed. A forced utility is accepted whatever its checks, unless its
  // supply is colder than a process the duty heats (hotter than one it cools).
  int tryUtility(const Utility& utility);
  // Tries the available utilities in candidate order and stops at the first accepted;
  // the last code (0 for an empty list, which accepts nothing).
  int run() override;
  // Adds the message of a failure or warning code with the name of the utility.
  void reportFailure(int code, const std::string& utilityName);

  double getMinimumApproach() const { return minimumApproach_; }
  double getTargetTemperature() const { return targetTemperature_; }
  double getLimitTemperature() const { return limitTemperature_; }
  const Array<Utility>& getCandidates() const { return candidates_; }

 private:
  // Copies of the available utilities: last to first for a heating duty on a process side
  // that holds material (or, holding none, flows), else in stored order.
  void buildCandidates();
  // +1 the process must be heated, -1 cooled, 0 neither.
  int checkDirectionByTemperatures() const;
  int checkDirectionByDuty() const;
  // False when the current utility's supply is on the wrong side of the process
  // temperature for the sign of the duty.
  bool movesTheDutysWay() const;
  // 3 or 4 when the current utility's type works against the direction; else 0.
  int checkDirection(int direction) const;
  // False when the return temperature could not be worked out (it then stays as it was).
  bool setReturnTemperatureByCase();
  double returnTemperatureForStream();
  double returnTemperatureForJacket() const;
  double returnTemperatureForExternalExchanger();
  double returnTemperatureByApproach() const;
  // The current utility's molar heat capacity averaged between its supply and the target.
  double utilityHeatCapacity() const;
  // The process stream's heat capacity rate (W/K) between its temperature and the target.
  double processHeatCapacityRate();
  int checkReturnAgainstSupply() const;
  int checkTemperatureCross(double supplyTemperature, double returnTemperature) const;
  // Warns (codes 9, 10) when the minimum approach is not kept; the utility is kept.
  void checkApproach();
  // "%.1f %s" of a temperature in the run's display unit.
  std::string temperatureText(double t) const;
  bool usesStream() const { return calculationCase_ == 6 || calculationCase_ == 35; }

  Array<Utility> candidates_;
  Utility current_;
  double heatDuty_ = 0.0;
  double processTemperature_ = 1e35;
  double targetTemperature_;
  double startTime_ = 0.0;
  Contents contents_;
  Stream stream_;
  double minimumApproach_;
  double liquidServiceU_;
  double condensingServiceU_;
  double area_;
  double processMoleFlow_ = 1e35;
  double limitTemperature_ = 1e35;
  EquipmentUnit* unit_ = nullptr;
  bool forced_ = false;
  bool directionByDuty_ = false;
};

}  // namespace bw
