#pragma once
// One batch of depth filtration: the condensed contents of a source vessel (all, a percent
// or an amount of them) pass a depth filter; per component a percent of its LIQUID1,
// LIQUID2 and SOLID amounts passes as the filtrate to the destination, the liquids of
// components without a row pass whole and their solids stay; cells pass by a percent per
// cell phase. What does not pass stays in the filter.
//
// Of the n kmol filtered, a time t (s) alone gives the flow F = n / t (kmol/s), a flow
// alone t = n / F; both or neither take the default volumetric flow Q (m3/s) at the
// filtered material's molar density rho (kmol/m3): F = rho Q, reported as "Volumetric Flow
// Rate"; without rho or Q the time stays 0. No transfer is quicker than the minimum
// transfer time; the duration is t, and over no time nothing moves.

#include <string>

#include "foundation/Array.h"
#include "foundation/Contents.h"
#include "operations/framework/BatchModel.h"
#include "operations/separation/PortionSplit.h"
#include "platform/material/PureComponent.h"

namespace bw {

class BatchDepthFilterModel : public BatchModel {
 public:
  // Duration 0.
  BatchDepthFilterModel();

  void setSourceContents(const Contents& contents) { sourceContents_ = contents; }
  void setFilterContents(const Contents& contents) { filterContents_ = contents; }
  void setDestinationContents(const Contents& contents) { destinationContents_ = contents; }
  // Kept for the run, which records no state for a pass-through unit.
  void setChargePassThroughContents(const Contents& contents) { chargePassThroughContents_ = contents; }
  void setFiltratePassThroughContents(const Contents& contents) { filtratePassThroughContents_ = contents; }
  // Each taken when above 0 and not 1e35: kmol, percent of the source, s, kmol/s.
  void setAmount(double kmol);
  void setPercent(double percent);
  void setTransferTime(double seconds);
  void setFlowRate(double kmolPerSecond);
  // A category of -999999999 becomes 0.
  void setFeedLabels(long categoryID, const std::string& label, const std::string& companyCode);
  void setFiltrateLabels(long categoryID, const std::string& label, const std::string& companyCode);
  // Copies: the components, a text each, the percent of each that passes (a component
  // beyond the percent list passes 0 %).
  void setComponentSpec(const Array<PureComponent>& components, const Array<std::string>& texts,
                        const Array<double>& percents);
  // Names become "CELL2" (ignoring case) or "CELL1"; the percent of each that passes.
  void setCellPhases(const Array<std::string>& names, const Array<double>& percents);

  // calculate, then the vents of the states. Returns 0.
  int runCalculation() override;
  void calculate();

  // The working values of the last run.
  const Contents& getFiltered() const { return filtered_; }
  const Contents& getFiltrate() const { return filtrate_; }
  const Contents& getRetained() const { return retained_; }
  double getFlowRate() const { return flowRate_; }

 private:
  // The filtered material cut to the percent given, worked out from the amount, or the default.
  void cutToPercent();
  void timeTransfer();
  void separate();
  void addStatesAndStreams();

  Contents sourceContents_;
  Contents filterContents_;
  Contents destinationContents_;
  Contents chargePassThroughContents_;
  Contents filtratePassThroughContents_;
  double amount_ = 0.0;
  double percent_ = 0.0;
  double transferTime_ = 0.0;
  double givenFlowRate_ = 0.0;
  StreamLabels feedLabels_;
  StreamLabels filtrateLabels_;
  Array<PureComponent> components_;
  Array<std::string> texts_;
  Array<double> percents_;
  Array<std::string> cellNames_;
  Array<double> cellPercents_;

  Contents filtered_;
  Contents filtrate_;
  Contents retained_;
  double flowRate_ = 0.0;
};

}  // namespace bw
