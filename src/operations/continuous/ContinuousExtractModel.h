#pragma once
// The model of the continuous extractor and decanter: the liquid feed (with its further
// feeds) separates into a top and a bottom layer, which leave the unit one residence time
// later, each for its own destination. The split is either
//   by the table: listed component i goes percent_i to its layer ("Top"/"Liquid1" or
//     "Bottom"/"Liquid2") and the rest to the other; every other component, and any cells,
//     go whole to the default layer (the top unless "Bottom" is set);
//   or by a named stream of the step: that stream is one layer (the top when its layer text
//     is "Top", else the bottom; at most what the feed holds), the rest of the liquid feed
//     the other. Without such a stream the whole liquid goes to the top (10000221); one
//     holding the whole feed leaves its layer empty (10000222); one that does not run over
//     the layers' interval is a warning (10000223).
// The feed's vapour leaves with the top layer. A layer given by a named stream keeps no To
// unit and its destination records nothing of it: the named stream itself reaches it.

#include <string>

#include "foundation/Array.h"
#include "operations/continuous/ContinuousModel.h"
#include "platform/material/PureComponent.h"

namespace bw {

class ContinuousExtractModel : public ContinuousModel {
 public:
  // Layer codes of the table's layer texts.
  static constexpr int kTopLayer = 0;
  static constexpr int kBottomLayer = 1;
  static constexpr int kVaporLayer = 2;
  static constexpr int kSolidLayer = 3;
  static constexpr int kUnlisted = -1;

  explicit ContinuousExtractModel(EquipmentUnit* sourceUnit);

  void setBottomDestination(IEquipmentUnit* unit) { bottomDestination_ = unit; }
  void setTopDestination(IEquipmentUnit* unit) { topDestination_ = unit; }
  void setBottomStreamData(const OutletStreamData& data) { bottomData_ = data; }
  void setTopStreamData(const OutletStreamData& data) { topData_ = data; }
  // One code per component, aligned with them: its layer text's code ("Liquid1", "Top" 0;
  // "Liquid2", "Bottom" 1; "Vapor" 2; "Solid" 3; case ignored), or kUnlisted for a text
  // outside those or a component without a percent in 0..100. Only codes 0 and 1 split a
  // component; the others leave it to the default layer.
  void setComponentTable(const Array<PureComponent>& components, const Array<std::string>& layerTexts,
                         const Array<double>& percents);
  // "Top" or "Bottom" (case ignored); any other text keeps the layer set before.
  void setDefaultLayer(const std::string& layer);
  // The label of the stream named as one layer, which layer it is, and that stream of the
  // step (null when the step has none; not owned).
  void setLayerStream(const std::string& label, const std::string& layer, const Stream* stream);
  // 10000223 when the named stream's start or end differs from the layers' (the feed's
  // shifted by the residence time) by more than 1e-9 s.
  void checkLayerStreamTimes();

  const Array<int>& getLayerCodes() const { return layerCodes_; }
  int getDefaultLayer() const { return defaultLayer_; }

  // calculate(); 0.
  int run() override;
  void calculate();

 private:
  // The top layer of the liquid feed by the table.
  Contents splitByTable(const Contents& liquid);

  Array<PureComponent> components_;
  Array<double> percents_;
  Array<int> layerCodes_;
  int defaultLayer_ = kTopLayer;
  IEquipmentUnit* topDestination_ = nullptr;     // not owned
  IEquipmentUnit* bottomDestination_ = nullptr;  // not owned
  OutletStreamData topData_;
  OutletStreamData bottomData_;
  std::string layerStreamLabel_;
  std::string layerStreamLayer_;
  const Stream* layerStream_ = nullptr;  // the step's
};

}  // namespace bw
