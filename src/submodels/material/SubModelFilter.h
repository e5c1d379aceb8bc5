#pragma once
// The filtration stage of a filter-dryer: slurry drawn from a source vessel into the filter;
// the solids with some liquid stay as the cake, the rest leaves as mother liquor to a
// receiver. The split is the phase distribution's: case 1006 (a cake at a moisture, wet
// basis: liquid mass = w / (100 - w) x mass of the retained solids and cells) for a cake
// given by percentages or retention rows, case 1010 for an amount of listed components that
// goes to the cake (location "cake") or to the mother liquor.
//
// Timing (s): the slurry moves over its charge time t, or n / r at a flow rate r (kmol/s),
// or, with both or neither given, V / F at the default volumetric flow rate F (m3/s,
// operation default 256) for a slurry volume V. In a unit of the class "Filter - Dryer"
// (compared ignoring case) with a filtration or settling time the stage lasts
// max(transfer time, settling + filtration time); otherwise the transfer time. A slurry that
// would move over no time (a default flow of 0) moves nothing (10000912): no stream could
// carry it, so every unit keeps what it held over the stage's duration.
//
// After run: states (source), (filter: before it, after it the cake), (receiver, unless it
// is the source, whose after state then takes the mother liquor), then in a filter-dryer the
// specified units' pairs; streams: the slurry stream, then the mother liquor stream.

#include <memory>
#include <string>

#include "foundation/Array.h"
#include "foundation/Contents.h"
#include "foundation/Stream.h"
#include "operations/framework/BatchModel.h"
#include "operations/framework/ChargeSpec.h"
#include "platform/material/PureComponent.h"
#include "platform/material/SizeDistributionElement.h"

namespace bw {

struct CakeSplitRule;

class SubModelFilter : public BatchModel {
 public:
  // The filtration time (the model duration) starts at 0.
  SubModelFilter();

  void setSourceContents(const Contents& contents) { sourceContents_ = contents; }
  void setFilterContents(const Contents& contents) { filterContents_ = contents; }
  void setFiltrateReceiverContents(const Contents& contents) { receiverContents_ = contents; }
  void setFiltrateSpecifiedContents(const Contents& contents) { specifiedContents_ = contents; }
  void setSlurryCharge(const ChargeSpec& charge) { slurryCharge_ = charge; }
  // Percent; 0 to 100.
  void setPercentSolids(double percent);
  // Percent; at least 0 and below 100.
  void setPercentMoisture(double percent);
  // Rows of retention percents: "LIQUID1" or "LIQUID" give LIQUID1, "LIQUID2" LIQUID2 (these
  // three mark that liquid rows exist: the percent moisture is then not applied), "SOLID"
  // SOLID; other names give no code; components beyond the names count as SOLID rows.
  void setComponentRetention(const Array<PureComponent>& components, const Array<std::string>& phaseNames,
                             const Array<double>& percents);
  // The unit text is always kept, the value when above 0 and not 1e35.
  void setSpecifiedAmount(double value, const std::string& unit);
  // A share of 1e35 counts as 0; a basis other than "mass" or "mole" (any case) is "Mole".
  void setSpecifiedAmountComponents(const Array<PureComponent>& components, const Array<double>& shares,
                                    const std::string& basis);
  // "cake" (any case) puts the amount into the cake, anything else into the mother liquor.
  void setSpecifiedAmountLocation(const std::string& location) { specifiedLocation_ = location; }
  // "CELL2" (any case) names CELL2, every other name CELL1.
  void setCellRetention(const Array<std::string>& names, const Array<double>& percents);
  // s; kept when above 0 and not 1e35.
  void setFiltrationTime(double time);
  void setSettlingTime(double time);
  void setCakeSizeDistribution(const Array<SizeDistributionElement>& sizes) { cakeSizes_ = sizes; }
  // A category of -999999999 becomes 0.
  void setFiltrateStreamFields(long categoryID, const std::string& userLabel, const std::string& companyCode);

  // Returns 0.
  int run() override;
  // The slurry stream the sub-model owns; null until run made one. Valid while it lives.
  Stream* getSlurryStream() const { return slurryStream_.get(); }

 private:
  void applyDefaults();
  void reportSettlingTime();
  CakeSplitRule splitRule() const;
  void makeSlurryStream(const Contents& slurry, double transferTime);
  void makeMotherLiquorStream(const Contents& motherLiquor);
  void applyCakeSizeDistribution(Contents& cake);
  // The pairs of an empty source: every unit unchanged over the duration.
  void recordUnchangedStates();
  void recordStates(const Contents& slurry, const Contents& cake, const Contents& motherLiquor, double transferTime);

  Contents sourceContents_;
  Contents filterContents_;
  Contents receiverContents_;
  Contents specifiedContents_;
  ChargeSpec slurryCharge_;
  double percentSolids_ = 1e35;
  double percentMoisture_ = 1e35;
  Array<PureComponent> retentionComponents_;
  Array<int> retentionPhases_;
  Array<double> retentionPercents_;
  int liquidRows_ = 0;
  double specifiedAmount_ = 1e35;
  std::string specifiedAmountUnit_;
  std::string specifiedBasis_;
  std::string specifiedLocation_;
  Array<PureComponent> specifiedComponents_;
  Array<double> specifiedShares_;
  Array<std::string> cellNames_;
  Array<double> cellPercents_;
  double settlingTime_ = 0.0;
  Array<SizeDistributionElement> cakeSizes_;
  long filtrateCategoryID_ = 0;
  std::string filtrateUserLabel_;
  std::string filtrateCompanyCode_;
  double startTime_ = 0.0;
  std::unique_ptr<Stream> slurryStream_;
  std::unique_ptr<Stream> motherLiquorStream_;
};

}  // namespace bw
