#pragma once
// Heats or cools the contents of a batch vessel to a final temperature Tf with one utility
// flowing through the vessel's jacket or coil (calculation case 43), from film
// coefficients on both sides of the wall (VesselFilmCoefficients.h) and the vessel's
// geometry (SubModelHeatTransferGeometry).
//
// Overall coefficient (W/(m2 K)), each term only where it is positive:
//   1/U = 1/hi + 1/ho + tw/kw + 1/fv + 1/fj + tl/kl
// (hi vessel side, ho device side, tw and kw wall thickness and conductivity, fv and fj the
// vessel and jacket fouling coefficients, tl and kl the lining). The contents' temperature T
// follows, with n the moles (kmol), cp(T) their heat capacity and w the wall's heat capacity
// per kmol of contents (J/(kmol K)), A the wetted area (m2), Tu the utility's supply
// temperature:
//   condensing medium   dT/dt = A U (Tu - T) / ((w + cp) n)
//   sensible medium     dT/dt = F cu (Tu - T) (1 - e) / ((w + cp) n),  e = exp(-A U / (F cu))
// with F its flow (kmol/s) and cu its heat capacity; it leaves at T + (Tu - T) e. A condensing
// medium condenses at most its flow: U is capped at lambda F / (A (Tu - T)). With U constant
// this gives the textbook batch heating time (Kern, Process Heat Transfer, ch. 18)
//   t = n (w + cp) ln((Tu - T0) / (Tu - Tf)) / (F cu (1 - exp(-A U / (F cu)))).
// The temperature is integrated with the Cash-Karp pair (HeatingIntegration.h) up to a trial
// time and the trial lengthened until Tf is reached. Heat duty Q = n cp (Tf - T0) plus the
// wall's p M c / 100 (Tf - T0). Times s, temperatures K, energies J.
//
// No integration takes place (one profile point at the start time and Tf, duration 0, so
// that the owner's default time applies) when T0 = Tf, the trial time is not above 0, the
// utility has no flow, or the contents have no moles, no wetted area or no holding vessel.

#include <memory>
#include <string>

#include "equipment/Utility.h"
#include "foundation/Array.h"
#include "foundation/Contents.h"
#include "operations/framework/Model.h"
#include "submodels/heat/HeatingIntegration.h"
#include "submodels/heat/SubModelHeatTransferGeometry.h"

namespace bw {

class EquipmentUnit;

class SubModelVesselPak : public Model {
 public:
  // A copy of the contents (none: empty); T0 their temperature; Tf as given.
  SubModelVesselPak(const Contents* contents, double finalTemperature);
  ~SubModelVesselPak() override;

  // Each ignores null; the device's class name becomes the device type.
  void setHeatingDeviceUnit(EquipmentUnit* unit);
  void setAgitatorUnit(EquipmentUnit* unit);
  // rad/s; taken when >= 0 and not 1e35, or -1e35 (a speed given as a percentage of a
  // maximum the agitator lacks).
  void setAgitatorSpeed(double speed);
  // A copy, its service type set against Tf; a condensing medium's return stream is made
  // fully condensed. The service type, 0 for a condensing medium.
  int setUtility(const Utility& utility);
  // K; only > 0 and not 1e35.
  void setFinalTemperature(double temperature);
  // Replaces the contents; T0 their temperature.
  void setContents(const Contents* contents);

  // Duty, wall, geometry, heating time, profile, rows, booking. Returns 0.
  int runCalculation() override;

  Array<double> getTimeProfile() const { return timeProfile_; }
  Array<double> getTemperatureProfile() const { return temperatureProfile_; }
  Array<double> getUtilityOutletProfile() const { return outletProfile_; }
  // A laminar device-side film came out 0 for want of a density difference.
  bool hasZeroLaminarCoefficient() const { return zeroLaminarCoefficient_ != 0; }
  double getDuty() const { return heatDuty_; }
  // The overall coefficient at (T0 + Tf) / 2 and the wetted area of the last run.
  double getOverallCoefficient() const { return overallCoefficient_; }
  double getHeatTransferArea() const { return area_; }
  // Derivative evaluations of the last run (each works out both films).
  long getDerivativeEvaluations() const { return derivativeEvaluations_; }

 private:
  void setUpGeometry();
  // The working temperatures at contents temperature x.
  void setWorkingTemperatures(double x);
  // U at contents temperature x (films iterated with the working temperatures).
  void evaluateOverallCoefficient(double x);
  void evaluateCondensingCoefficient();
  void evaluateSensibleCoefficient();
  double combineResistances() const;
  // Tw from the films: Tum - (Tum - T) hi / (hi + ho); unchanged without films.
  double wallTemperatureFromFilms() const;
  void computeVesselSideCoefficient();
  void computeDeviceSideCoefficient();
  void computeCondensingFilm();
  void computeFlowingFilm();
  // dT/dt at temperature y, with the utility's outlet temperature there.
  double derivative(double y, double& outlet);
  // The first trial time; 0 when none can be worked out.
  double firstTrialTime();
  // Integrates from 0 to `trial` into the raw profiles; the fraction of T0 -> Tf reached.
  double integrate(double trial);
  bool canIntegrate() const;
  void reportRows();

  EquipmentUnit* agitatorUnit_ = nullptr;  // not owned
  std::string agitatorType_;
  double agitatorSpeed_ = 1e35;
  double temperature_ = 0.0;
  double initialTemperature_ = 0.0;
  double supplyTemperature_ = 0.0;
  double deviceVelocity_ = 0.0;
  double deviceCoefficient_ = 0.0;              // ho
  double vesselCoefficient_ = 0.0;              // hi
  EquipmentUnit* heatingDeviceUnit_ = nullptr;  // not owned
  double utilityFilmTemperature_ = 0.0;
  double wallTemperature_ = 0.0;
  double utilityMeanTemperature_ = 0.0;
  std::string deviceType_;
  Array<double> outletProfile_;
  double outletTemperature_ = 0.0;
  double heatDuty_ = 0.0;
  double finalTemperature_;
  Array<double> temperatureProfile_;
  Array<double> timeProfile_;
  double overallCoefficient_ = 0.0;
  double wallMidTemperature_ = 0.0;
  double vesselFilmTemperature_ = 0.0;
  double wallHeatCapacityPerMole_ = 0.0;
  double utilityRate_ = 0.0;
  double meanDiameter_ = 0.0;
  double equivalentDiameter_ = 0.0;
  double flowArea_ = 0.0;
  double flowPathLength_ = 0.0;
  double area_ = 0.0;
  std::unique_ptr<SubModelHeatTransferGeometry> geometry_;
  std::string jacketEntry_;
  double liningThickness_ = 0.0;
  double liningConductivity_ = 0.0;
  double vesselReynolds_ = 0.0;
  double vesselPrandtl_ = 0.0;
  double vesselGrashof_ = 0.0;
  double vesselViscosityRatio_ = 0.0;
  double deviceReynolds_ = 0.0;
  double devicePrandtl_ = 0.0;
  double deviceGrashof_ = 0.0;
  double deviceViscosityRatio_ = 0.0;
  Utility utility_;
  Contents contents_;
  double vesselDiameter_ = 0.0;
  double wallThickness_ = 0.0;
  double wallConductivity_ = 0.0;
  EquipmentUnit* vesselUnit_ = nullptr;  // not owned
  unsigned char zeroLaminarCoefficient_ = 0;

  // Working state of a run: the contents without vapour, the raw profile of the last
  // integration, the evaluation count.
  Contents liquid_;
  HeatingProfile raw_;
  long derivativeEvaluations_ = 0;
};

}  // namespace bw
