#pragma once
// The model of reactive distillation: the pot is fed, reacts (stoichiometric reactions, or a
// reaction by yields whose heat then counts alone) and is boiled under a reflux condenser;
// the overhead goes to a receiver, the bottoms stay. The split, the distillate, the utilities
// and the closing vents are the batch distillation's. Internal units: K, Pa, s, kmol, J.
//
// Time-specified (every ModelTypeID but 91 and 92), over the given time t (default 47):
//   Q_B = Q_s + H_r + n_O (R + 1) dHv(O)
//     Q_s  sensible heat of the fed and reacted pot from its temperature to Tf (the final
//          bottoms temperature; its bubble point at Pb when not given)
//     H_r  heat of reaction (J, negative when exothermic)
//     R    reflux ratio (default 115 when not given; 0 is kept)
//   Q_C = -n_O (R + 1) dHv(O) + n_O cp (Tc - T_O), the distillate subcooled to Tc, at most
//         O's bubble point at Pc.
// Pressures: Pb alone gives Pc, Pc alone gives Pb, Pc never above Pb (10000248); Pb <= 0 or
// none given: both the pot's.

#include <string>

#include "foundation/Array.h"
#include "operations/framework/ComponentYieldSpec.h"
#include "operations/thermal/BatchDistillationModel.h"
#include "properties/Reaction.h"

namespace bw {

class BatchReactDistillModel : public BatchDistillationModel {
 public:
  // A copy of the reactor's contents; calculation case 49.
  explicit BatchReactDistillModel(const Contents& reactorContents);

  void setReactions(const Array<Reaction>& reactions) { reactions_ = reactions; }
  void setYieldReaction(const Array<PureComponent>& components, const Array<std::string>& phases,
                        const Array<double>& fractions);
  // J/kg of the key component; 1e35 ignored.
  void setHeatOfReactionPerMass(double heat);
  void setKeyComponent(const PureComponent& component) { yieldSpec_.setKeyComponent(component); }
  void setKeyComponentPhase(const std::string& phase) { yieldSpec_.setBasisText(phase); }
  // Pa; any value kept (1e35 not given, 0 or less: the pot's pressure for both).
  void setBottomsPressure(double pressure);

  // 91 heat-transfer limited, 92 through the external exchanger, any other the given time.
  // Returns 0.
  int runVariant(long modelTypeID) {
    return runChecked([this, modelTypeID] { return runModelType(modelTypeID); });
  }
  int runCalculation() override { return runModelType(49); }

  const Array<Reaction>& getReactions() const { return reactions_; }
  double getHeatOfReaction() const { return heatOfReaction_; }
  double getBottomsDuty() const { return bottomsDuty_; }
  double getCondenserDuty() const { return condenserDuty_; }
  double getFinalBottomsTemperature() const { return bottomsTemperature_; }

 protected:
  // The calculation of a model type (runVariant checks its balance).
  int runModelType(long modelTypeID);
  void runReactiveTimeSpecified();
  // Feeds, reactions and the yield reaction on the pot; the heat of reaction (J).
  double reactPot();
  // Tf when not given: the pot's bubble point at Pb (its row), else its temperature
  // (10000406). True when Tf was given.
  bool settleFinalTemperature();
  // Q_B sized on the reboiler's utility; 10000407 when not positive. With mayForce, a pot
  // that starts at Tf or above takes the utility tried even when it fails a check: there is
  // no heat-up for the checks to judge, only the boil-up. A utility colder than the pot is
  // never taken: it cannot boil anything up.
  void sizeBottoms(bool mayForce);
  // R, or default 115 with its row when not given (a given 0 stays).
  double settleReactiveRefluxRatio();
  // The overhead's liquids as vapour: their dew point at Pc; 1e35 when there is none.
  double dewPointOf(const Contents& overhead) const;
  // The bubble points of the final bottoms (Tf not given) and of the condensate, and the
  // condensate's dew point when it has one.
  void reportFinalRows(bool tfGiven, double tbf, double tcb, double tdew, const Contents& overhead);
  // 91 through the vessel's jacket or coil, 92 through the external exchanger
  // (BatchReactDistillHeatTransfer.cpp).
  void runHeatTransferLimited(bool throughExchanger);

  Array<Reaction> reactions_;
  ComponentYieldSpec yieldSpec_;
  double heatOfReaction_ = 0.0;
  bool potPressureForBoth_ = false;
};

}  // namespace bw
