#pragma once
// The continuous fermenter's model: the feed (with its feed specifications) becomes the
// broth, which reacts by its yield table (SubModelReactionYield: the listed components'
// mass shared out by mass fraction; with a key component, HR = q |dm_key|, q in J/kg) and
// stays at the inlet temperature until the thermal step (ContinuousReactingModel) with the
// target temperature, which is the broth's own when none is given. The broth's vapour
// leaves as the vent stream, everything else as the product stream, both one residence
// time after the feed, at the target temperature; each destination records what it
// receives. The gas balance (OUR, CER, RQ) compares the inlet with the broth.

#include <string>

#include "foundation/Array.h"
#include "operations/continuous/ContinuousReactingModel.h"
#include "operations/framework/ComponentYieldSpec.h"
#include "platform/material/PureComponent.h"

namespace bw {

class IEquipmentUnit;

class ContinuousFermentModel : public ContinuousReactingModel {
 public:
  explicit ContinuousFermentModel(EquipmentUnit* sourceUnit);
  ~ContinuousFermentModel() override;

  // K; only above 1e-9 and below 1e35.
  void setTemperature(double temperature);
  // J/kg of key component.
  void setHeatOfReactionPerMass(double heat) { yieldSpec_.setValue(heat); }
  void setKeyComponent(const PureComponent& component) { yieldSpec_.setKeyComponent(component); }
  void setKeyComponentPhase(const std::string& phase) { yieldSpec_.setBasisText(phase); }
  // The phase names are normalised (ComponentYieldSpec::setPhases).
  void setYieldTable(const Array<PureComponent>& components, const Array<std::string>& phases,
                     const Array<double>& fractions);
  void setProductDestination(IEquipmentUnit* unit) { productDestination_ = unit; }
  void setProductStreamData(const OutletStreamData& data) { productData_ = data; }
  void setVentDestination(IEquipmentUnit* unit) { ventDestination_ = unit; }
  void setVentStreamData(const OutletStreamData& data) { ventData_ = data; }

  // calculate. Returns 0.
  int run() override;
  void calculate();

  double getCurrentTemperature() const { return currentTemperature_; }  // K
  double getTargetTemperature() const { return targetTemperature_; }    // K
  double getHeatOfReaction() const { return heatOfReaction_; }          // J
  const ComponentYieldSpec& getYieldSpec() const { return yieldSpec_; }

 private:
  void addGasBalance(const Contents& inlet, const Contents& broth);

  double currentTemperature_ = 0;
  double targetTemperature_ = 1e35;
  double heatOfReaction_ = 0;
  ComponentYieldSpec yieldSpec_;
  IEquipmentUnit* productDestination_ = nullptr;  // not owned
  IEquipmentUnit* ventDestination_ = nullptr;     // not owned
  OutletStreamData productData_;
  OutletStreamData ventData_;
};

}  // namespace bw
