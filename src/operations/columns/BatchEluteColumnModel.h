#pragma once
// One elution of a packed chromatography column into fraction cuts.
//
// Everything lies on one axis, the eluted amount: what leaves the bottom of the column from
// the start of the elution. First comes the column's liquid (the hold-up), then the fresh
// eluent: buffer A alone, or buffers A and B whose A share moves linearly from the A start
// percent to the A end percent (the gradient slope, in percent of A per unit of the axis).
// A stretch of the axis (a cut, a gap between cuts, the leading segment before the first
// cut) takes the hold-up that falls in it, then fresh eluent at the gradient's composition
// at its middle; each cut also takes its percents of every component and cell phase of the
// bed as it was at the start. What follows the last cut leaves as the tail, except what
// still fits the voids; with the waste option "Waste" the bed's unreleased material goes to
// the leading segment, the gaps and the tail by their moles, with any other it stays bound.
//
// With the eluent in column volumes (BV) the axis and every cut are in column volumes; with
// an eluent amount they are in the cuts' own units, converted with the column contents'
// molecular weight and density.
//
// A refused elution (no buffer, overlapping cuts, too little eluent, a column without
// volume, no positive rate or time) moves nothing: duration 0, its message, and a column
// whose rate or time cannot be found keeps its state.

#include <memory>
#include <string>

#include "foundation/Array.h"
#include "foundation/Contents.h"
#include "foundation/Stream.h"
#include "operations/framework/BatchModel.h"
#include "operations/framework/FractionCut.h"
#include "operations/framework/TransferSpec.h"

namespace bw {

class BatchEluteColumnModel : public BatchModel {
 public:
  BatchEluteColumnModel();
  ~BatchEluteColumnModel() override;

  // A copy without the packing; the holding unit is the column.
  void setColumnContents(const Contents& contents);
  // A value not above 0 (or not a number) counts as not given for the amounts, rates and
  // the time: the rate the model uses is always positive.
  void setEluentAmount(double amount, const std::string& unit);
  void setEluentBedVolumes(double bedVolumes);
  void setElutionTime(double seconds);
  void setEluentFlowRate(double flow, const std::string& unit);
  void setElutionRate(double columnVolumesPerSecond);
  void setLinearVelocity(double metresPerSecond);
  void setFractionCuts(const Array<FractionCut>& cuts) { cuts_ = cuts; }
  void setWasteOption(const std::string& option);
  void setFeedUnit(IEquipmentUnit* unit) { feedUnit_ = unit; }
  void setStartPercent(double percent) { startPercent_ = percent; }
  void setEndPercent(double percent) { endPercent_ = percent; }
  void setStartReferenceMaterial(long id) { startReferenceMaterial_ = id; }
  void setEndReferenceMaterial(long id) { endReferenceMaterial_ = id; }
  void setStartReferenceUnit(long id) { startReferenceUnit_ = id; }
  void setEndReferenceUnit(long id) { endReferenceUnit_ = id; }
  void setWasteOutlet(const TransferSpec& outlet);
  // The fields the eluent's size and the cuts' starts and sizes are read from ("field 100271
  // of group 34051"), named when too little eluent refuses the elution.
  void setFieldsNamed(const std::string& eluent, const std::string& cuts) {
    eluentField_ = eluent;
    cutFields_ = cuts;
  }

  // Always 0.
  int runCalculation() override;

  // --- The steps of run, in order; each usable on its own after the ones before it ---
  // Sorts the cuts by their start; false (10000287) when two of them overlap.
  bool sortCuts();
  // Neither time, flow, velocity nor rate: the default elution rate, reported.
  void applyDefaultRate();
  // Buffers A and B sized from the eluent, and the gradient.
  void prepareBuffers();
  void findGaps();
  void findHoldUp();
  // False (10000288, or 10000510 and 10000288) when the hold-up and the eluent cannot serve
  // the whole plan: the leading segment, the cuts and the gaps, in total and per component.
  bool checkEluent();
  void findRateAndTime();
  // Each component's and cell phase's percents over all cuts held to 100 in sum.
  void normalisePercents();
  // The stretch before the first cut; a default one (size 0) when the first cut starts at 0.
  FractionCut leadingStretch() const;
  void findLeadingSegment();
  // What the stretch takes of the hold-up and the fresh eluent (10000282 when `report` and
  // no volume of eluent fills it).
  Contents stretchEluate(const FractionCut& stretch, bool report = true);
  // The volume V (m3) of `fresh` such that `fresh` at V plus `holdUpPart` fills `target`
  // m3; -1 when none is found.
  double findFillVolume(const Contents& holdUpPart, const Contents& fresh, double target) const;
  // What the cut takes of the bed at the start (added to the released total).
  Contents releaseInto(int cutIndex);
  void fillCuts();
  void fillGaps();
  // The tail and the liquid left in the column.
  void findRemains();
  // The unreleased bed to the leading segment, the gaps and the tail (option "Waste").
  void spreadWaste();
  void buildStreams();
  void buildColumnStates();
  void buildSourceAndDestinationStates();
  void buildPassThroughStates();

  // --- What the run found ---
  const Array<FractionCut>& getFractionCuts() const { return cuts_; }
  const Array<FractionCut>& getGaps() const { return gaps_; }
  const FractionCut& getLeadingSegment() const { return leadingSegment_; }
  const Contents* getBufferA() const { return bufferA_.get(); }
  const Contents* getBufferB() const { return bufferB_.get(); }
  double getGradientSlope() const { return gradientSlope_; }
  double getAStartPercent() const { return aStartPercent_; }
  double getAEndPercent() const { return aEndPercent_; }
  double getElutionRate() const { return elutionRate_; }
  double getColumnVolume() const { return columnVolume_; }
  double getVoidVolume() const { return voidVolume_; }
  const Contents& getHoldUp() const { return holdUp_; }
  const Contents& getBedContents() const { return bed_; }
  const Contents& getReleased() const { return released_; }
  const Contents& getNewBedContents() const { return newBed_; }
  const Array<Contents>& getCutEluates() const { return cutEluates_; }
  const Array<Contents>& getGapEluates() const { return gapEluates_; }
  const Contents& getLeadingEluate() const { return leadingEluate_; }
  const Contents& getTail() const { return tail_; }
  const Contents& getColumnLiquidAtEnd() const { return liquidAtEnd_; }
  const Array<double>& getCutComponentPercents(int cut) const { return componentPercents_[cut]; }
  const Array<double>& getCutCellPercents(int cut) const { return cellPercents_[cut]; }

 private:
  bool amountGiven() const;
  bool bedVolumesGiven() const;
  // A stretch's eluent volume as the part of its stream that does not grow with the batch:
  // all of it with the eluent in column volumes, none with an amount (which scales).
  double unscaledVolumeOf(double stretchVolume) const;
  // A position in `from` units as a number in `to` units, through internal units with the
  // column contents' molecular weight and density.
  double convertPosition(double value, const std::string& from, const std::string& to) const;
  // Moves nothing: duration 0 and, when `keepColumn`, the column's state unchanged.
  void refuse(long message, bool keepColumn);
  Contents makeBuffer(const ChargeSpec& charge, double share, long* referenceUnit) const;
  double stretchDuration(const Contents& eluate) const;
  Stream makeOutflow(const Contents& eluate, IEquipmentUnit* to, const std::string& description) const;
  // Starts at `start`; a duration not above 0 gives flow 0 and end = start.
  void timeStream(Stream& stream, double moles, double start, double duration) const;
  std::string columnTag() const;

  Contents columnContents_;  // without packing
  Contents packing_;
  IEquipmentUnit* columnUnit_ = nullptr;
  double columnVolume_ = 0.0;
  double voidVolume_ = 0.0;

  double eluentAmount_;
  std::string eluentAmountUnit_;
  double eluentBedVolumes_;
  std::string eluentField_ = "the eluent's field";
  std::string cutFields_ = "the cuts' fields";
  std::string shortage_;  // why the eluent does not suffice, as 10000288 names it
  double flowRate_;
  std::string flowRateUnit_;
  double elutionRate_;
  double linearVelocity_;
  Array<FractionCut> cuts_;
  IEquipmentUnit* feedUnit_ = nullptr;
  double startPercent_;
  double endPercent_;
  long startReferenceMaterial_ = 0;
  long endReferenceMaterial_ = 0;
  long startReferenceUnit_ = 0;
  long endReferenceUnit_ = 0;
  std::string wasteOption_ = "Waste";
  std::unique_ptr<TransferSpec> wasteOutlet_;

  std::unique_ptr<Contents> bufferA_;
  std::unique_ptr<Contents> bufferB_;
  double gradientSlope_ = 0.0;
  double aStartPercent_ = 100.0;
  double aEndPercent_ = 100.0;

  Contents bed_;
  Contents newBed_;
  Contents released_;
  Contents holdUp_;
  Array<FractionCut> gaps_;
  FractionCut leadingSegment_;
  Array<Array<double>> componentPercents_;  // per cut, per entry of its component list
  Array<Array<double>> cellPercents_;       // per cut, per entry of its cell list
  Array<Contents> cutEluates_;
  Array<Contents> gapEluates_;
  Contents leadingEluate_;
  // m3 of each stretch's eluent before the bed's release joins it; with the eluent in column
  // volumes it does not grow with the batch, which a scale-up leaves as it is.
  Array<double> cutStretchVolumes_;
  Array<double> gapStretchVolumes_;
  double leadingStretchVolume_ = 0.0;
  Contents tail_;
  Contents liquidAtEnd_;

  Stream feedA_;
  Stream feedB_;
  Stream mixedFeed_;
  Array<Stream> cutStreams_;
  Array<Stream> gapStreams_;
  Stream leadingStream_;
  Stream tailStream_;
};

}  // namespace bw
