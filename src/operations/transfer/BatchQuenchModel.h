#pragma once
// Quenching a batch: quench charges into the quench vessel, the reactions of a reaction
// set, a split of the liquid and solid mixture C into a top and a bottom layer, and an
// optional transfer of one layer to a destination.
//
// Split. Component j of the split table goes to the top layer with m_j percent of its
// LIQUID1, LIQUID2 and SOLID moles: m = 100 - p for a component coded bottom (1), p for one
// coded top (0); a ratio K gives p = 100 K / (K + 1) on top. Components the table does not
// list go wholly to the top layer when the reference layer is the top, else to the bottom.
// The bottom layer is C without vapour less the top; vapour stays in the vessel.
//
// Times (s). The quench time t_q defaults to operation default 29; charges or a feed lasting
// longer raise it (10000006, 10000209). A layer moves in V_L / Q (m3 over m3/s; the flow
// defaults to operation default 30, 10000312), never quicker than default 112 (10000150),
// once the quench is over. The duration is t_q + the layer's transfer time.
//
// BatchQuenchModel first feeds the feed vessel's liquid and solid into the quench vessel
// over the feed time (given, else V_feed / Q_feed); BatchQuenchInPlaceModel quenches the
// vessel's own contents. Both answer 0 from run.

#include <string>

#include "foundation/Array.h"
#include "foundation/Contents.h"
#include "foundation/Stream.h"
#include "operations/framework/BatchModel.h"
#include "platform/material/PureComponent.h"
#include "properties/Reaction.h"

namespace bw {

// What both quench models share: the quench vessel, the split, the reactions, the layer
// transfer and the calculation itself.
class QuenchCalculation : public BatchModel {
 public:
  // Layer codes of the split table.
  static constexpr int kTop = 0;
  static constexpr int kBottom = 1;
  static constexpr int kVapor = 2;
  static constexpr int kSolid = 3;
  static constexpr int kUnknownLayer = -1;

  void setDestinationContents(const Contents& contents) { destination_ = contents; }
  void setPassThroughContents(const Contents& contents) { passThrough_ = contents; }
  // m3/s and s: only above 0 and given.
  void setLayerTransferFlowRate(double flowRate);
  void setLayerTransferTime(double time);
  void setQuenchTime(double time);
  void setReactions(const Array<Reaction>& reactions) { reactions_ = reactions; }
  // A category of -999999999 is kept as 0.
  void setLayerStreamInfo(long categoryID, const std::string& label, const std::string& companyCode);
  // Each replaces the whole split table. Layer names (case ignored): "Liquid1" or "Top" 0,
  // "Liquid2" or "Bottom" 1, "Vapor" 2, "Solid" 3; any other name keeps the table aligned
  // with a code that leaves its component where the reference layer puts it.
  void setLayerSplitByPercent(const Array<double>& percents, const Array<PureComponent>& components,
                              const Array<std::string>& layerNames, const std::string& referenceLayer);
  void setLayerSplitByRatio(const Array<PureComponent>& components, const Array<double>& ratios,
                            const std::string& referenceLayer);
  void selectTopLayer();
  void selectBottomLayer();

  // After run.
  const Contents& getTopLayer() const { return top_; }
  const Contents& getBottomLayer() const { return bottom_; }
  double getQuenchTime() const { return quenchTime_; }
  double getHeatOfReaction() const { return heatOfReaction_; }
  int getReferenceLayer() const { return referenceLayer_; }
  const Array<int>& getLayerCodes() const { return codes_; }
  const Array<double>& getSplitPercents() const { return percents_; }

 protected:
  QuenchCalculation();
  // feed: the feed vessel's contents, or null for the in-place quench.
  void calculate(const Contents* feedVessel);

  Contents quenchVessel_;
  double feedFlowRate_ = 1e35;
  double feedTime_ = 1e35;

 private:
  void split(const Contents& mixture);
  // The layer stream and its transfer time; 0 without a selected layer.
  double transferLayer(const Contents& mixture, double quenchEnd, Stream& layerStream);

  Contents destination_;
  Contents passThrough_;
  double layerFlowRate_ = 1e35;
  double layerTransferTime_ = 1e35;
  double quenchTime_ = 0.0;
  Array<PureComponent> components_;
  Array<int> codes_;
  Array<double> percents_;
  int referenceLayer_ = kTop;
  Array<Reaction> reactions_;
  long layerCategoryID_ = 0;
  std::string layerLabel_;
  std::string layerCompanyCode_;
  bool topSelected_ = false;
  bool bottomSelected_ = false;
  double heatOfReaction_ = 0.0;
  Contents top_;
  Contents bottom_;
};

// The quench with a feed vessel: its liquid and solid are fed into the quench vessel first.
class BatchQuenchModel : public QuenchCalculation {
 public:
  BatchQuenchModel() = default;

  void setFeedVesselContents(const Contents& contents) { feedVessel_ = contents; }
  void setQuenchVesselContents(const Contents& contents) { quenchVessel_ = contents; }
  // m3/s and s: only above 0 and given.
  void setFeedFlowRate(double flowRate);
  void setFeedTime(double time);

  int runCalculation() override;

 private:
  Contents feedVessel_;
};

// The quench of the vessel's own contents.
class BatchQuenchInPlaceModel : public QuenchCalculation {
 public:
  BatchQuenchInPlaceModel() = default;

  void setVesselContents(const Contents& contents) { quenchVessel_ = contents; }

  int runCalculation() override;
};

}  // namespace bw
