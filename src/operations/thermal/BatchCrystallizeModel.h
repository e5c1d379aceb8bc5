#pragma once
// One batch crystallization in a vessel V: the operation's charges (SubModelFeed), then a
// share p_i (percent) of each listed component moved from LIQUID1 and LIQUID2 to SOLID
// (SubModelPhaseDistribution, case 1005) at the liquor's temperature, a heat effect
// Q_e = q m (J; q J/kg of the basis, SubModelHeatEffect), and one of four roads to the
// final state, by ModelTypeID:
//
//   any but 64, 65  short-cut: Q = n h(T -> Tf) (J) from the enthalpy change alone, over a
//                   given time, |T - Tf| / r for a cooling rate r (K/s), or default 4;
//   65 with r > 0   rate-controlled cooling through the wetted area A (m2) with U
//                   (W/(m2 K)): T falls along T(t) = Tv - r t and the coolant's flow is
//                   sized at 11 points from its outlet x, the root of
//                     x - T = (Ts - T) exp(-U A (x - Ts) / (n cp r + q)),
//                   F = U A / (cpu ln((Ts - T) / (x - T))) (kmol/s; heat balance of a
//                   jacket with the process at one temperature, Kern ch. 18);
//   65 without r    utility-limited cooling by a coolant of fixed flow F and supply Ts:
//                   with M = n cp, W = F cpu, K = (1 - exp(-U A / W)) W, d0 = Ts - T
//                   (T before the heat effect), df = Ts - Tf and the heat effect Q
//                   released evenly over the time t,
//                     t = (1 - exp(-K t / M)) (Q / K) / (exp(-K t / M) d0 - df),
//                   which is t = (M / K) ln(d0 / df) without a heat effect (McCabe,
//                   Smith and Harriott, batch cooling by a non-isothermal medium);
//   64              evaporative: heat to the bubble point Tb through the vessel wall
//                   (SubModelUBasedHeat), boil off part of the liquid in
//                     te = n_v dHv / (Uv A (Ts - Tb))        condensing medium,
//                     te = n_v dHv / (Ul A LMTD)            sensible medium,
//                   with A the mean of the wetted areas before and after, and condense
//                   it (Q_c = -n_v dHv + sensible heat to the distillate temperature) into
//                   a stream to the receiver.
//
// n kmol, cp and cpu mean molar heat capacities (J/(kmol K)) of the contents and of the
// coolant, temperatures K, times s. The states are (V at the start, V at the end), the
// charges' source, pass-through and filter pairs and, evaporating, the receiver's pair.
// A road that cannot serve falls back to the short-cut and keeps only its messages.

#include <memory>
#include <string>

#include "equipment/Utility.h"
#include "foundation/Array.h"
#include "foundation/Contents.h"
#include "foundation/Stream.h"
#include "operations/framework/BatchModel.h"
#include "platform/material/PureComponent.h"

namespace bw {

class BatchCrystallizeModel : public BatchModel {
 public:
  // Model type ids of the roads.
  static constexpr int kShortCut = 11;
  static constexpr int kEvaporative = 64;
  static constexpr int kCooling = 65;

  // The vessel's contents at the start, and the percentage of each component to turn
  // into solid.
  BatchCrystallizeModel(const Contents& vessel, const Array<PureComponent>& components, const Array<double>& percents);
  ~BatchCrystallizeModel() override;

  // Each time, temperature, rate and U is taken only when > 0 and not 1e35.
  void setCrystallizationTime(double t);
  void setKeyComponent(const PureComponent* component) { keyComponent_ = component; }
  void setUtility(const Utility& utility) { specifiedUtility_ = std::make_unique<Utility>(utility); }
  void setCondenserUtility(const Utility& utility) { specifiedCondenser_ = std::make_unique<Utility>(utility); }
  void setReceiverContents(const Contents& contents) { receiver_ = contents; }
  // A category of -999999999 (none) becomes 0.
  void setCondensateStreamIdentity(long categoryID, const std::string& userLabel, const std::string& companyCode);
  // Per component: the percentage and where it goes ("Overhead" or "Bottoms").
  void setEvaporationComponents(const Array<PureComponent>& components, const Array<double>& percents,
                                const Array<std::string>& destinations);
  // Where the liquid that no evaporation row covers goes: "Overhead" (any case) into the
  // vapour, any other text stays in the vessel.
  void setEvaporationRemainderText(const std::string& text) { remainderText_ = text; }
  // Only "TotalContents", "Feed" or "KeyComponent" (any case); another text is ignored.
  void setHeatEffectBasis(const std::string& basis);
  // J/kg; anything but 1e35, 0 included.
  void setSpecificHeatEffect(double heatPerMass);
  void setEvaporationTemperature(double t);
  void setFinalTemperature(double t);
  void setCoolingRate(double rate);
  void setLiquidServiceU(double u);
  void setCondensingServiceU(double u);

  // The road of the model type; returns 0.
  int run(long modelTypeID) {
    return runChecked([this, modelTypeID] { return runModelType(modelTypeID); });
  }
  using Model::run;
  int runCalculation() override { return runModelType(kShortCut); }

  const Array<double>& getTemperatureProfile() const { return temperatureProfile_; }
  const Array<double>& getTimeProfile() const { return timeProfile_; }
  const Array<double>& getUtilityFlowProfile() const { return utilityFlowProfile_; }
  const Array<double>& getUtilityOutletTemperatureProfile() const { return utilityOutletProfile_; }
  // The utility that cooled or heated the vessel (null when none); the condenser's beside it.
  const Utility* getChosenUtility() const { return chosenUtility_.get(); }
  const Utility* getChosenCondenserUtility() const { return chosenCondenser_.get(); }
  double getHeatDuty() const { return heatDuty_; }
  double getCondenserDuty() const { return condenserDuty_; }
  const Stream* getCondensateStream() const { return condensate_.get(); }

 private:
  // The calculation of a model type (run checks its balance).
  int runModelType(long modelTypeID);
  // The shared steps; each works on the working contents (BatchModel::vesselContents_).
  void feed();
  void crystallize();
  void crystallizeKeepingTemperature();
  void addHeatEffect();
  void clear();
  // Time t0 + duration and the vessel's unit, as every step leaves the working contents.
  void stampWorkingContents();
  void addFinalStates(bool withSources);

  void runShortCut();
  // The cooling roads' common beginning; false when the short-cut took over.
  bool beginCooling(bool rateControlled);
  void runRateControlledCooling();
  void runUtilityLimitedCooling();
  // The specified utility when it passes the check, else the first available that does;
  // null when none does (10000236).
  std::unique_ptr<Utility> chooseCoolant(bool rateControlled);
  bool passesRateCheck(Utility& coolant, bool report);
  bool passesFlowCheck(Utility& coolant);
  bool passesCommonChecks(Utility& coolant) const;
  void bookCoolant(Utility& coolant, double returnTemperature);

  void runEvaporative();
  // The vapour part of the liquid by the evaporation rows (or default 135).
  Contents splitVapour(const Contents& work);
  // Heats the working contents to tb; the area of the heating (m2) and the time (s).
  void heatToBubblePoint(double tb, bool atBubblePoint, double& area, double& heatingTime);
  double evaporationTime(const Contents& vapour, double tb, double area);
  void condense(Contents& vapour);

  Contents vessel_;  // the vessel at the start
  Array<PureComponent> crystallizationComponents_;
  Array<double> crystallizationPercents_;
  Array<PureComponent> evaporationComponents_;
  Array<double> evaporationPercents_;
  Array<std::string> evaporationDestinations_;
  std::string remainderText_;
  std::string heatEffectBasis_;
  double specificHeatEffect_ = 0.0;
  const PureComponent* keyComponent_ = nullptr;  // not owned
  std::unique_ptr<Utility> specifiedUtility_;
  std::unique_ptr<Utility> chosenUtility_;
  std::unique_ptr<Utility> specifiedCondenser_;
  std::unique_ptr<Utility> chosenCondenser_;
  Contents receiver_;
  std::unique_ptr<Stream> condensate_;
  long condensateCategoryID_ = 0;
  std::string condensateLabel_;
  std::string condensateCompanyCode_;
  double distillateTemperature_ = 0.0;
  double crystallizationTime_ = 0.0;
  double evaporationTemperature_ = 0.0;
  double finalTemperature_ = 0.0;
  double coolingRate_ = 0.0;
  double liquidServiceU_ = 0.0;
  double condensingServiceU_ = 0.0;
  double heatDuty_ = 0.0;
  double condenserDuty_ = 0.0;
  double feedTime_ = 0.0;
  double area_ = 0.0;  // m2, the cooling roads' wetted area
  double unwarmedTemperature_ = 0.0;  // K, the cooling roads' contents before the heat effect
  Array<Contents> sourceStates_;
  Array<Contents> passThroughStates_;
  Array<Contents> filterStates_;
  Array<double> temperatureProfile_;
  Array<double> timeProfile_;
  Array<double> utilityFlowProfile_;
  Array<double> utilityOutletProfile_;
};

// The coolant's outlet temperature x (K) of a jacket whose process side is at tp, for a
// supply at ts, the heat-effect rate q (W), n kmol of heat capacity cp (J/(kmol K))
// changing at r (K/s, negative cooling) and U A (W/K): the root of
//   g(x) = (x - tp) - exp(-(ts - x) U A / (n cp r - q)) (ts - tp)
// by bisection on [ts + 1e-6, tp - 1e-6] to 1e-10 K in at most 100 steps; ts when g does
// not change sign there.
double coolantOutletTemperature(double ts, double tp, double q, double n, double cp, double r, double u, double area);

// The utility-limited cooling time t (s) from the heat balance above, for M (J/K), K (W/K),
// d0 and df (K) and the heat effect Q (J): bisection to 0.001 s in at most 51 steps, the
// upper end doubled at most 60 times. False when it did not converge (t then holds the
// time without the heat effect, (M / K) ln(d0 / df)); with Q = 0 that time exactly.
bool utilityLimitedCoolingTime(double m, double k, double d0, double df, double q, double& t);

}  // namespace bw
