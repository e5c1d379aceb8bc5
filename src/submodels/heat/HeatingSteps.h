#pragma once
// The heating steps of the vessel models: each brings the vessel contents V to a final
// temperature Tf (K) by one heating mode and hands back the time D (s), the duty Q (J), the
// utility it used and the profiles over [t0, t0 + D]:
//   20      heatShortCut          the duty over a given time, the utility sized from it
//                                 (SubModelShortCutHeat)
//   33, 36  heatThroughJacket     the time from U and the wetted area of the jacket, or of
//                                 the coil in 36 (SubModelUBasedHeat)
//   35      heatThroughExchanger  V circulated through an external exchanger
//                                 (SubModelHeatExchangerUBased)
//   43      selectUtility, then heatWithVesselPackage
//                                 the utility chosen first, then the time from film
//                                 coefficients (SubModelVesselPak); Q becomes the
//                                 package's, the vessel wall's heat included
// The models keep what the steps read and write in one HeatingData; a step's sub-model rows
// (with their remarks) and messages join the owning model's.

#include <memory>
#include <string>

#include "equipment/Utility.h"
#include "foundation/Array.h"
#include "foundation/Contents.h"
#include "foundation/Stream.h"

namespace bw {

class EquipmentUnit;
class Model;

// The heating modes: the ModelTypeID of the heat operations, the calculation case of the
// heating sub-models.
inline constexpr int kShortCutHeating = 20;
inline constexpr int kJacketHeating = 33;
inline constexpr int kExchangerHeating = 35;
inline constexpr int kCoilHeating = 36;
inline constexpr int kVesselPackageHeating = 43;

struct HeatingData {
  // 20, 33, 35, 36 or 43; the short-cut adds the vessel wall's heat only in 20, the U-based
  // steps only in their own modes.
  int mode = 20;
  double finalTemperature = 1e35;  // K
  double heatDuty = 0.0;           // J; positive heats
  std::unique_ptr<Utility> specified;  // the operation's utility
  std::unique_ptr<Utility> used;       // the utility of the heating step
  EquipmentUnit* agitator = nullptr;   // not owned
  double agitatorSpeed = 1e35;         // rad/s; -1e35 for "% max" without a maximum
  EquipmentUnit* jacket = nullptr;     // not owned
  EquipmentUnit* coil = nullptr;       // not owned; an "Internal Helical-Coil"
  EquipmentUnit* exchanger = nullptr;  // not owned
  double circulationRate = 0.0;        // in circulationRateUnit; 0 not given
  std::string circulationRateUnit;
  std::string flowArrangement;           // "CounterCurrent" or "CoCurrent"
  double liquidServiceU = 1e35;          // W/(m2 K)
  double condensingServiceU = 1e35;      // W/(m2 K)
  double area = 1e35;                    // m2, from the U-based steps
  Array<double> temperatureProfile;      // K
  Array<double> timeProfile;             // s, on the clock of V's time
  Array<double> utilityFlowProfile;      // kmol/s
  Array<double> utilityTemperatureProfile;  // K, the utility's outlet

  // A heating device: an "Internal Helical-Coil" (any case) is the coil, any other the
  // jacket; null changes nothing.
  void setHeatingDevice(EquipmentUnit* unit);
};

// Where the vessel-package step of a model differs.
struct VesselPackageOptions {
  bool throughCoil = true;             // the coil when there is one, else the jacket
  bool reportZeroCoefficient = true;   // 10000556 for a laminar film that came out 0
  bool replaceRows = true;             // its rows replace the owner's, else join them
};

class HeatingSteps {
 public:
  // V and D are the owner's; D reads 0 or 1e35 when not given.
  HeatingSteps(Model& owner, Contents& vessel, double& duration, HeatingData& data);

  void heatShortCut();
  void heatThroughJacket();
  void heatThroughExchanger();
  // Mode 43's utility for the duty: the specified one (its worked-out flow switched off,
  // 10000093) when it serves, else one of the available utilities (10000080, 10000081,
  // 10000394), recorded with the duty from `startTime` on the unit holding V. True when
  // one was chosen.
  bool selectUtility(double startTime);
  void heatWithVesselPackage(const VesselPackageOptions& options);

  // The used utility serves until startTime + D; a condensing one (service type 2) carries
  // the duty over D, F = |Q| / (dHv D) (10000083; no flow where dHv D is 0), and returns at
  // its supply temperature.
  void bookUsedUtility(double startTime);

  // V at Tf becomes the owner's after state, followed by the charges' (before, after) pairs;
  // the charges' streams and utilities join the owner's, then the used utility; the vent
  // streams over the pairs close the balance.
  void bookHeatedVessel(const Array<Contents>& chargeStates, const Array<Stream>& chargeStreams,
                        const Array<Utility>& chargeUtilities);

  // The closing rows: "Average Heat Capacity" cp (J/(kmol K), with V's molecular weight
  // and density), then for the used utility its "Latent Heat" when it condenses, else its
  // "Average Utility Heat Capacity" between its supply and return temperatures.
  void reportHeatCapacities(double averageHeatCapacity);

  // Charges that take at least as long as the heating (chargingTime >= D, s) spread it over
  // themselves: the used utility runs from `startTime` for the charging time at D /
  // chargingTime of its flow, the time profile stretches about its first point by the same
  // ratio (both only when D > 0), 10000006 when the charging is the longer, then D and V's
  // time take the charging time. Nothing without charging time.
  void spreadOverCharging(double startTime, double chargingTime);

 private:
  // The sub-model's rows, remarks and messages after the owner's.
  void appendRows(const Model& sub);
  void takeFirstUtility(const Model& sub);
  template <class CoefficientModel>
  void takeCoefficientResults(const CoefficientModel& sub);

  Model& owner_;
  Contents& vessel_;
  double& duration_;
  HeatingData& data_;
};

}  // namespace bw
