#pragma once
// Brings the contents V of a batch vessel from their temperature T0 to a final temperature
// Tf (K), after the operation's charges (SubModelFeed) and an optional phase change of
// solids and vapour into the liquid (SubModelPhaseDistribution, cases 1002 and 1003):
//   Q = n h(T0 -> Tf)   (J; n the moles after the charges, h the material's heat per mole;
//                        in mode 43 the vessel package's, the wall's heat included)
// The heating mode (runVariant's ModelTypeID) picks the heating step (HeatingSteps.h) that
// works out the time D (s), the utility and the profiles: 20 short-cut, 33 and 36 U-based
// through the jacket or the coil, 35 through an external exchanger, 43 the vessel package
// after a utility choice; any other mode heats without a step, and contents without
// condensed material take the short-cut in every mode but 20 (10000444). A time still
// missing is default 14 (10000079). A condensing utility's flow is then F = |Q| / (dHv D)
// (kmol/s; dHv its latent heat, J/kmol), returning at its supply temperature. Charges that
// take longer than D stretch the heating over themselves (10000006).
//
// The states are (V before, V at Tf) followed by the charges' source, pass-through and
// filter pairs; the utilities are the charges' own, then the heating step's.

#include "operations/thermal/VesselHeatingModel.h"

namespace bw {

class BatchHeatModel : public VesselHeatingModel {
 public:
  // Duration 0 (not given); Tf the ambient temperature (operation default 42).
  BatchHeatModel();

  void setFinalTemperature(double temperature);
  void setDuration(double duration);
  // rad/s; also 0, and -1e35 for a "% max" speed without a maximum to refer to.
  void setAgitatorSpeed(double speed);

  // The heating mode, then run.
  int runVariant(int modelTypeID);
  int runCalculation() override;

 private:
  // The bubble point of V, reported when V has one, and 10000511 when Tf reaches it while
  // the flash calculation is off (the vapour then formed is not worked out).
  void reportBubblePoint();
  void heat(double startTime);
};

}  // namespace bw
