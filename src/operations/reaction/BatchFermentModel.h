#pragma once
// A fermentation: the yield reaction with its charges and energy balance
// (BatchYieldReactModel), followed by the broth's gas exchange (SubModelFerment) between the
// vessel as the charges left it and the vessel at the end, over the fermentation time D:
//   OUR = (n_O2,before - n_O2,after) / D,  CER = (n_CO2,after - n_CO2,before) / D,
//   RQ = CER / OUR   (kmol/s; the VAPOR phase's amounts)
// so gas a charge brings counts as present before the fermentation. Without a time, D is
// the fermentation default (146), reported by a row alone.

#include "operations/reaction/BatchYieldReactModel.h"

namespace bw {

class BatchFermentModel : public BatchYieldReactModel {
 public:
  BatchFermentModel() = default;

 protected:
  void takeDefaultDuration() override;
  void finishReaction(const Contents& beforeReaction) override;
};

}  // namespace bw
