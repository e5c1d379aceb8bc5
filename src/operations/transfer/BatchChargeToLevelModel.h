#pragma once
// A charge to a level: the first charge of the list brings the vessel to a target level,
// the others keep their own amounts. The target L (in its user unit) is measured as
//   "Key Component"  the kmol of the first charge's first component held in every phase:
//                    amount = L - n_key (kmol);
//   any other basis  what the vessel holds outside its vapour, by the unit's basis:
//                    mole    amount = L - n                    (kmol)
//                    mass    m = L - M, amount = m / MW       (kg; MW of the charge)
//                    volume  v = L - n / rho_v, amount = rho v (m3; rho_v the vessel
//                            material's transfer density, rho the charge's, kmol/m3).
// Differences within 1e-9 count as 0. When there is something to charge, the charge-to-level
// twin of the feed carries the charges out and the run finishes as a charge; otherwise (the
// level reached, no usable target or unit, no charge) message 10000541 names the vessel,
// state 1 is state 0 and the duration is 0.

#include <string>

#include "operations/transfer/BatchChargeModel.h"

namespace bw {

class BatchChargeToLevelModel : public BatchChargeModel {
 public:
  BatchChargeToLevelModel() = default;
  BatchChargeToLevelModel(const Array<ChargeSpec>& charges, const Contents& receiving)
      : BatchChargeModel(charges, receiving) {}

  // Both only when the value is above 0 and given.
  void setTargetLevel(double value, const std::string& unit);
  void setLevelBasis(const std::string& basis) { levelBasis_ = basis; }

  int runCalculation() override;

  // After run: what the first charge was to bring (kmol, kg, m3); 1e35 when not computed.
  double getAmountToCharge() const { return amountToCharge_; }
  double getMassToCharge() const { return massToCharge_; }
  double getVolumeToCharge() const { return volumeToCharge_; }
  // The charges as the run left them.
  const Array<ChargeSpec>& getChargeList() const { return chargeList_; }

 private:
  // Sets the first charge to bring the vessel to the level; false when nothing is to be
  // charged.
  bool setAmountForLevel();
  bool setAmountForKeyComponent(ChargeSpec& first);
  void setAmountForVesselContents(ChargeSpec& first);

  double targetLevel_ = 1e35;
  std::string targetLevelUnit_;
  std::string levelBasis_;
  PureComponent levelComponent_;
  double amountToCharge_ = 1e35;  // kmol
  double massToCharge_ = 1e35;    // kg
  double volumeToCharge_ = 1e35;  // m3
};

}  // namespace bw
