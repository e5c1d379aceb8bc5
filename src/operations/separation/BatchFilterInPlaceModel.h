#pragma once
// One batch of filtration in place: the slurry a vessel holds is split into a cake that
// stays in the vessel and a mother liquor that leaves it as one stream, to a destination
// unit when there is one. The split is the cake filtrations' (CakeSplit): a percent of the
// solids (or per-component rows) at a cake moisture w (percent, wet basis: liquid mass =
// w / (100 - w) x the retained solids and cells), or an amount of listed components that
// forms the mother liquor (or, location "cake", the cake). Every cell stays in the cake
// under an amount.
//
// Timing, in s: the filtration time (given, else default 11), then the mother liquor's
// transfer at a volume flow Q (m3/s; given, else default 13): t = V / Q with V the mother
// liquor's volume (m3) at the destination's measured density when one is set. A mother
// liquor that would take no time to move is not moved (10000912). All values in internal
// units (kmol, kg, m3, s, K).

#include <string>

#include "foundation/Array.h"
#include "foundation/Contents.h"
#include "operations/framework/BatchModel.h"
#include "platform/material/PureComponent.h"
#include "platform/material/SizeDistributionElement.h"
#include "submodels/material/CakeSplit.h"

namespace bw {

class BatchFilterInPlaceModel : public BatchModel {
 public:
  BatchFilterInPlaceModel();
  ~BatchFilterInPlaceModel() override;

  void setVesselContents(const Contents& contents) { vesselContents_ = contents; }
  void setPassThroughContents(const Contents& contents) { passThroughContents_ = contents; }
  void setDestinationContents(const Contents& contents) { destinationContents_ = contents; }
  // A category of -999999999 becomes 0.
  void setMotherLiquorStreamFields(long categoryID, const std::string& label, const std::string& companyCode);
  // m3/s; above 0 and not 1e35.
  void setTransferFlowRate(double flowRate);
  // Percent, 0 to 100.
  void setPercentSolidsInCake(double percent);
  // The rows as the cake filtrations read them (CakeSplitRule::setComponentRows).
  void setComponentSplit(const Array<PureComponent>& components, const Array<std::string>& phaseNames,
                         const Array<double>& percents);
  // Percent, wet basis; any value of at least 0 (the split clamps it to 100).
  void setPercentMoisture(double percent);
  void setAmountComposition(const Array<PureComponent>& components, const Array<double>& shares,
                            const std::string& basis);
  // The unit always, the amount when above 0 and not 1e35.
  void setRemovalAmount(double amount, const std::string& unit);
  void setAmountLocation(const std::string& location) { rule_.removalLocation = location; }
  // "CELL1" and "CELL2" (any case) name their phase; any other name names none.
  void setCellSplit(const Array<std::string>& names, const Array<double>& percents);
  void setSizeDistribution(const Array<SizeDistributionElement>& sizes) { sizes_ = sizes; }
  // s; above 0 and not 1e35, else the default applies.
  void setFiltrationTime(double time);

  // 0.
  int runCalculation() override;

  // s; the mother liquor's transfer in the last run (0 when nothing moved).
  double getTransferTime() const { return transferTime_; }

 private:
  void applySplitDefaults();
  // The run's states when the mother liquor cannot move: every unit as it was.
  void recordUnchangedStates(double start);

  Contents destinationContents_;
  Contents passThroughContents_;
  MotherLiquorFields motherLiquorFields_;
  double flowRate_ = 1e35;
  CakeSplitRule rule_;
  Array<SizeDistributionElement> sizes_;
  double transferTime_ = 0.0;
};

}  // namespace bw
