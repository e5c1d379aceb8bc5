/*
 * Divides a liquid feed into a top and a bottom layer and sends each out as a product stream. The
 * setters must run before calculate: setComponentTable turns layer texts into codes that
 * splitByTable relies on, and a label from setLayerStream makes calculate bypass that table.
 * Either way one layer is worked out and the other is the feed's remainder, so the two add up to
 * the liquid. Vapour is kept out of the split and joins the top afterwards.
 */
#include "operations/continuous/ContinuousExtractModel.h"

#include <cmath>

#include "database/TextOptions.h"
#include "equipment/EquipmentUnit.h"
#include "foundation/MaterialHelpers.h"
#include "foundation/Stream.h"
#include "foundation/TextHelpers.h"
#include "submodels/material/SubModelPhaseDistribution.h"

namespace bw {

namespace {

constexpr long kMessageNoLayerStream = 10000221;
constexpr long kMessageLayerStreamHoldsFeed = 10000222;

// A blank entry leaves its component unlisted.
int layerCodeOf(const std::string& text) {
  struct Code {
    const char* text;
    int code;
  };
  static constexpr Code kCodes[] = {{"Liquid1", ContinuousExtractModel::kTopLayer},
                                    {"Top", ContinuousExtractModel::kTopLayer},
                                    {"Liquid2", ContinuousExtractModel::kBottomLayer},
                                    {"Bottom", ContinuousExtractModel::kBottomLayer},
                                    {"Vapor", ContinuousExtractModel::kVaporLayer},
                                    {"Solid", ContinuousExtractModel::kSolidLayer}};
  for (const Code& c : kCodes)
    if (textoptions::splitLayers().is(text, c.text)) return c.code;
  return ContinuousExtractModel::kUnlisted;
}

bool splitsByLayer(int code) {
  return code == ContinuousExtractModel::kTopLayer || code == ContinuousExtractModel::kBottomLayer;
}

}  // namespace

ContinuousExtractModel::ContinuousExtractModel(EquipmentUnit* sourceUnit) : ContinuousModel(sourceUnit) {
  duration_ = 0;
}

void ContinuousExtractModel::setComponentTable(const Array<PureComponent>& components,
                                               const Array<std::string>& layerTexts, const Array<double>& percents) {
  components_ = components;
  percents_ = percents;
  layerCodes_.removeAll();
  for (int i = 0; i < components.getCount(); ++i) {
    int code = i < layerTexts.getCount() ? layerCodeOf(layerTexts[i]) : kUnlisted;
    const bool hasPercent = i < percents.getCount() && std::isfinite(percents[i]) && percents[i] >= 0.0 &&
                            percents[i] <= 100.0;
    // A layer code without a usable percent is dropped here, so splitByTable can read percents_[i]
    // for codes 0 and 1 unchecked. "Top" with 120 becomes kUnlisted, while "Solid" keeps its code
    // even without a percent; both then follow the default layer.
    if (splitsByLayer(code) && !hasPercent) code = kUnlisted;
    layerCodes_.add(code);
  }
}

void ContinuousExtractModel::setDefaultLayer(const std::string& layer) {
  if (textoptions::decanterLayers().is(layer, "Top"))
    defaultLayer_ = kTopLayer;
  else if (textoptions::decanterLayers().is(layer, "Bottom"))
    defaultLayer_ = kBottomLayer;
}

void ContinuousExtractModel::setLayerStream(const std::string& label, const std::string& layer, const Stream* stream) {
  layerStreamLabel_ = label;
  layerStreamLayer_ = layer;
  layerStream_ = stream;
}

void ContinuousExtractModel::checkLayerStreamTimes() {
  if (layerStream_) checkNamedStreamTimes(*layerStream_);
}

int ContinuousExtractModel::runCalculation() {
  calculate();
  return 0;
}

Contents ContinuousExtractModel::splitByTable(const Contents& liquid) {
  static const char* const kSplitPhases[] = {"LIQUID1", "LIQUID2", "SOLID"};
  const bool defaultTop = defaultLayer_ == kTopLayer;
  Array<PureComponent> components;
  Array<double> shares;
  Array<std::string> phases;
  for (int i = 0; i < components_.getCount(); ++i) {
    const int code = layerCodes_[i];
    if (!splitsByLayer(code)) continue;
    // Shares are stated for the top layer: "Top" at 70 gives 70, "Bottom" at 70 gives 100 - 70 =
    // 30, and the caller's subtraction leaves the other 70 in the bottom.
    const double share = code == kTopLayer ? percents_[i] : 100.0 - percents_[i];
    // The share is repeated for each phase, since the from and to lists below are the same and
    // material keeps its phase when it moves to the top.
    for (const char* phase : kSplitPhases) {
      components.add(components_[i]);
      shares.add(share);
      phases.add(phase);
    }
  }
  Array<std::string> defaultPhases;
  Array<std::string> cellPhases;
  Array<double> cellPercents;
  // With the bottom as default these lists stay empty, so unlisted components and cells are not
  // drawn into the top and end up in the bottom by subtraction.
  if (defaultTop) {
    for (const char* phase : kSplitPhases) defaultPhases.add(phase);
    for (const char* cell : {"CELL1", "CELL2"}) {
      cellPhases.add(cell);
      cellPercents.add(100.0);
    }
  }
  SubModelPhaseDistribution split;
  split.setCalculationCase(1009);
  split.setContents(liquid);
  split.setComponents(components);
  split.setDistributionPercents(shares);
  split.setToPhases(phases);
  split.setFromPhases(phases);
  split.setDefaultFromPhases(defaultPhases);
  split.setDefaultToPhases(defaultPhases);
  split.setCellPhases(cellPhases);
  split.setCellPercents(cellPercents);
  split.run();
  appendResults(split);
  return (*split.getContentsStates())[1];
}

void ContinuousExtractModel::calculate() {
  Contents feed = prepareFeed();
  addFeedSpecificationStreams(feed);
  calculateResidenceTime();
  setOperationTime();

  // Taken after the further feeds have joined, so they are split too.
  const Contents liquid = removeVaporPhase(feed);
  Contents top;
  Contents bottom;
  bool topGiven = false;
  bool bottomGiven = false;
  if (!layerStreamLabel_.empty()) {
    if (!layerStream_) {
      addMessage(kMessageNoLayerStream);
      // The bottom stays empty and neither given flag is set, so both streams still name their
      // receivers.
      top = liquid;
    } else {
      checkLayerStreamTimes();
      Contents named = createContentsFromStream(*layerStream_);
      if (named.contains(liquid)) {
        addMessage(kMessageLayerStreamHoldsFeed);
        // The named layer becomes empty and the other one takes the whole liquid; the named
        // layer's given flag is still set below.
        named = Contents();
      } else {
        // A layer is part of the feed: never more of a component in a phase than it holds.
        named = liquid - (liquid - named);
      }
      // Any layer text other than "Top" counts as the bottom.
      if (textoptions::decanterLayers().is(layerStreamLayer_, "Top")) {
        top = named;
        bottom = liquid - named;
        topGiven = true;
      } else {
        bottom = named;
        top = liquid - named;
        bottomGiven = true;
      }
    }
  } else if (liquid.getMoles() > 0.0) {
    top = splitByTable(liquid);
    bottom = liquid - top;
  }
  // The feed's vapour cannot settle into a layer; it leaves over the top.
  Contents vapour;
  addPhaseToContents(feed, vapour, VAPOR, VAPOR);
  const bool topCarriesVapour = vapour.getMoles() > 0.0;
  // Vapour is added after the bottom was formed as liquid - top, so it cannot disturb that
  // balance.
  if (topCarriesVapour) top += vapour;

  recordUnitContentsChange(sourceUnit_, feedStream_.get(), -1);
  // A layer given by a named stream reaches its unit by that stream: its own stream names no
  // receiver, and the receiver takes nothing in from it.
  addProductStream(bottom, bottomDestination_, bottomData_, "Bottom layer stream from ", "2-Bottom",
                   ProductStreamForm{false, !bottomGiven, false, !bottomGiven});
  addProductStream(top, topDestination_, topData_, "Top layer stream from ", "1-Top",
                   ProductStreamForm{topCarriesVapour, !topGiven, false, !topGiven});
  createVentStreams(0, 0.0, nullptr);
}

}  // namespace bw
