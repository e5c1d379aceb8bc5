#pragma once
// Heats or cools the contents of a vessel to a final temperature without heat-transfer
// coefficients: the whole duty goes to the utility selection (calculation case 20), which
// chooses and sizes the heating or cooling medium.
//
// Duty (J), from the contents' temperature T0 to the final temperature Tf (K):
//   Q = n h(T0 -> Tf) + p M c / 100 (Tf - T0)
// with n the contents' moles (kmol) and h the material's heat per mole (J/kmol); the vessel
// wall term (M its mass, kg; p the percent of it that takes part; c its specific heat,
// J/(kg K)) counts only when the owner's calculation case is 20 and the holding vessel has
// a mass. A missing p or c takes operation default 236 or 237 (10000323, 10000324).
//
// Time and flow (computeUtilityUse), with D the duration (s), L the medium's latent heat
// (J/kmol), cp its heat capacity averaged between its return and supply temperatures Tr
// and Ts (J/(kmol K)) and F its molar flow (kmol/s):
//   D given:      condensing F = |Q / D| / L,   sensible F = Q / (D cp (Ts - Tr));
//   D not given:  D = |Q / X| with X = L F (condensing) or F cp (Ts - Tr) (sensible),
//                 left as it is when X is 0.
// The temperature profile is a straight line from T0 to Tf over 21 points, D/20 apart.

#include <memory>

#include "equipment/Utility.h"
#include "foundation/Array.h"
#include "foundation/Contents.h"
#include "operations/framework/Model.h"

namespace bw {

class EquipmentUnit;

class SubModelShortCutHeat : public Model {
 public:
  // Calculation case 20; duration 0 (not given).
  SubModelShortCutHeat();

  void setContents(const Contents& contents) { contents_ = contents; }
  // K; only > 0 and not 1e35.
  void setFinalTemperature(double temperature);
  // s; only > 0 and not 1e35.
  void setDuration(double duration);
  // The utility the operation names: an owned copy.
  void setUtility(const Utility& utility) { specified_ = std::make_unique<Utility>(utility); }
  // The calculation case of the owning model: the vessel wall counts only for 20.
  void setOwnerCalculationCase(int calculationCase) { ownerCalculationCase_ = calculationCase; }

  // The duty, then the utility: the named one first, else the available ones. Returns 0.
  int runCalculation() override;
  // The utility's flow from the duty over the duration, or with no duration the duration
  // from the utility's flow (see above).
  void computeUtilityUse(Utility& utility);
  // Appends 21 points to each profile, from the contents' time over the duration.
  void fillProfiles();

  double getHeatDuty() const { return heatDuty_; }
  Array<double> getTemperatureProfile() const { return temperatureProfile_; }
  Array<double> getTimeProfile() const { return timeProfile_; }

 private:
  // p M c / 100 (Tf - T0) when the wall counts, else 0.
  double vesselWallHeat(double finalTemperature);
  // The final temperature to work with: the contents' own when none is given.
  double targetTemperature() const;

  double heatDuty_ = 0.0;
  double initialTemperature_ = 1e35;
  double finalTemperature_ = 1e35;
  Array<double> temperatureProfile_;
  Array<double> timeProfile_;
  Contents contents_;
  std::unique_ptr<Utility> specified_;
  std::unique_ptr<Utility> selected_;
  EquipmentUnit* vessel_ = nullptr;  // not owned
  int ownerCalculationCase_ = 0;
};

}  // namespace bw
