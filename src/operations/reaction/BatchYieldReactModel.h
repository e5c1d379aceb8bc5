#pragma once
// A reaction given by its yields in a batch vessel: the charges fed first (SubModelFeed),
// then the yield reaction (SubModelReactionYield: the listed components' mass pooled and
// shared out by mass fraction, at the temperature the vessel had), then the energy balance.
// Internal units: K, s, kmol, J.
//
// Energy balance, with HR the heat of reaction (J; q |dm_key|, q in J/kg of the key
// component), n the vessel's moles and h(T -> Tf) their enthalpy change per kmol:
//   "Adiabatic"   the vessel takes -HR, so dT = -HR / (n cp); Tf is where it ends
//   "Isothermal"  Q = n h(T -> Tf) + HR, served by a utility (calculateUtilityUsage, case
//                 20) over the duration; the vessel ends at Tf
//   other text    no energy step
// The heat mode is compared without regard to case.
//
// Duration D: the given time, else an operation default; charges that last longer set it.
// Contents states: 0 the vessel before, 1 at the end (time t0 + D); then the feed's source,
// pass-through and filter pairs. The vapour of every pair is vented after the run.

#include <memory>
#include <string>

#include "equipment/Utility.h"
#include "foundation/Array.h"
#include "foundation/Contents.h"
#include "operations/framework/BatchModel.h"
#include "operations/framework/ComponentYieldSpec.h"
#include "platform/material/PureComponent.h"

namespace bw {

class BatchYieldReactModel : public BatchModel {
 public:
  BatchYieldReactModel();
  ~BatchYieldReactModel() override;
  BatchYieldReactModel(const BatchYieldReactModel&) = delete;
  BatchYieldReactModel& operator=(const BatchYieldReactModel&) = delete;

  // --- Inputs ---
  // s; only > 0 and not 1e35.
  void setReactionTime(double time);
  // K; only above 1e-9 and below 1e35.
  void setFinalTemperature(double temperature);
  // An empty text keeps the preset "isothermal".
  void setHeatMode(const std::string& mode);
  void setKeyComponent(const PureComponent& component) { yieldSpec_.setKeyComponent(component); }
  void setKeyComponentPhase(const std::string& phase) { yieldSpec_.setBasisText(phase); }
  // J/kg of key component; 1e35 is ignored.
  void setHeatOfReactionPerMass(double heat);
  void setYieldComponents(const Array<PureComponent>& components) { yieldSpec_.setComponents(components); }
  // Normalised phase names, appended.
  void setYieldPhases(const Array<std::string>& phases) { yieldSpec_.setPhases(phases); }
  void setYieldFractions(const Array<double>& fractions) { yieldSpec_.setValues(fractions); }
  // An owned copy; a second one replaces the first.
  void setUtility(const Utility& utility) { specifiedUtility_ = std::make_unique<Utility>(utility); }

  // --- Running ---
  // calculate, then the vent of every state pair. Returns 0.
  int runCalculation() override;
  void calculate();
  // The utility of the duty Q at Tf over D at the vessel (calculateUtilityUsage, case 20).
  void chooseUtility();

  // --- Results ---
  double getFinalTemperature() const { return finalTemperature_; }
  double getInitialTemperature() const { return initialTemperature_; }
  // J; the isothermal step's duty.
  double getOverallEnergy() const { return overallEnergy_; }
  double getHeatOfReaction() const { return heatOfReaction_; }
  const std::string& getHeatMode() const { return heatMode_; }
  const ComponentYieldSpec& getYieldSpec() const { return yieldSpec_; }
  const Utility* getSelectedUtility() const { return selectedUtility_.get(); }

 protected:
  // No time given: the default time, its row and message (10000129, default 31).
  virtual void takeDefaultDuration();
  // After the energy step, with the vessel as the charges left it (before the reaction).
  virtual void finishReaction(const Contents& beforeReaction);

 private:
  double finalTemperature_ = 1e35;
  double initialTemperature_ = 1e35;
  std::string heatMode_ = "isothermal";
  ComponentYieldSpec yieldSpec_;
  std::unique_ptr<Utility> specifiedUtility_;
  std::unique_ptr<Utility> selectedUtility_;
  double overallEnergy_ = 0.0;
  double heatOfReaction_ = 0.0;
};

}  // namespace bw
