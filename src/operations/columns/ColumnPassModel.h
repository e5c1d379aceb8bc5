#pragma once
// One pass of liquid through a packed chromatography column: a charge enters at the top,
// the incoming liquid pushes the column's liquid out at the bottom as a plug flow, and the
// pass binds feed on the bed (load), leaves the bed alone (equilibrate) or strips part of it
// into the liquid (wash, regenerate; the wash also leaves some of its liquid on the bed).
// Every pass appends one entry to the column's bed history; a pass that moves nothing (no
// retention settings on a load, no feed stream, a feed that takes no time) appends none and
// leaves the column as it was.
//
// Volumes of the column unit: the column volume BV and the void volume (what liquid can
// occupy) as getColumnTotalVolume and getColumnUsableVolume give them. The column liquid is
// the column's contents without vapour, packing and bed.
//
// One body serves the four models; ColumnPassRules holds where they differ.

#include <string>

#include "foundation/Array.h"
#include "foundation/Contents.h"
#include "foundation/Stream.h"
#include "operations/framework/BatchModel.h"
#include "operations/framework/ChargeSpec.h"
#include "operations/framework/TransferSpec.h"
#include "platform/material/PureComponent.h"

namespace bw {

struct ColumnPassRules {
  // Operation default of the column loading rate when the charge gives no rate or time.
  long defaultRateID;
  // The pass needs a component or a cell entry (else 10000104 and nothing moves).
  bool needsRetentionSettings;
  // The listed share of the feed stays on the bed.
  bool bindsFeed;
  // The retained amount of the wash liquid stays on the bed.
  bool retainsLiquid;
  // Part of the bed goes into the liquid.
  bool stripsBed;
  // m3 within which the free room and the stripped overflow count as none.
  double volumeTolerance;
  // The new bed is timed at the end of the pass (else it keeps its own time).
  bool timesBed;
  // Description of the feed stream ("" none): prefix + column tag + ".".
  const char* feedPrefix;
  const char* outletPrefix;
  // The outlet starts with the incoming feed (else with the column's contents).
  bool outletStartsWithFeed;
  // kmol the displaced material must exceed for an outlet stream.
  double outletThreshold;
  // The last feed and the outlet stream are listed by mole flow rate (else by total moles).
  bool listsByFlowRate;
  // The outlet's pass-through pair needs an outlet stream.
  bool passThroughNeedsOutlet;
};

class ColumnPassModel : public BatchModel {
 public:
  ~ColumnPassModel() override;

  // A copy of the column unit's contents; the unit holding them is the column. The packing
  // is taken out of the copy and put back into both column states.
  void setColumnContents(const Contents& contents);
  void setChargeSpec(const ChargeSpec& charge) { charge_ = charge; }
  void setTransferSpec(const TransferSpec& outlet) { outlet_ = outlet; }
  // What a load binds or a wash or regeneration strips: components with their percents
  // (an empty list changes nothing), and cell entries, "CELL2" in any case giving CELL2 and
  // any other name CELL1. An entry without a percent takes nothing; percents are held to 0
  // to 100. The equilibration reads neither.
  void setComponentPercents(const Array<PureComponent>& components, const Array<double>& percents);
  void setCellPercents(const Array<std::string>& names, const Array<double>& percents);

  // Always 0; the results are the model's states, streams, duration, messages and rows.
  int runCalculation() override;

  double getColumnVolume() const { return columnVolume_; }
  double getVoidVolume() const { return voidVolume_; }
  // How often the last run's plug-flow balance evaluated a trial volume.
  int getVolumeEvaluationCount() const { return volumeEvaluations_; }

 protected:
  explicit ColumnPassModel(const ColumnPassRules& rules) : rules_(rules) {}

  double holdTime_ = 0.0;          // s, equilibrate
  double regenerationTime_ = 0.0;  // s, regenerate
  double removalPercent_ = 0.0;    // wash, regenerate
  double retainedAmount_ = 0.0;    // kmol, wash
  double displacedGasVolume_ = 0.0;  // m3, load
  int volumeEvaluations_ = 0;

 private:
  // The column pair unchanged and no stream: a pass that moves nothing.
  void keepColumnUnchanged();
  // Sizes the charge from the column and runs the feed; false when the feed made no stream.
  bool runFeed();
  // What the feed delivers into the column, at the last feed stream's start.
  Contents collectIncoming() const;
  bool listed(const Stream& stream) const;
  std::string columnTag() const;

  ColumnPassRules rules_;
  Contents columnContents_;  // without packing
  Contents packing_;         // what setColumnContents took out
  IEquipmentUnit* columnUnit_ = nullptr;
  double voidVolume_ = 0.0;
  double columnVolume_ = 0.0;
  ChargeSpec charge_;
  TransferSpec outlet_;
  Array<Stream> feedStreams_;
  Array<Contents> feedSourceStates_;
  Array<Contents> feedPassThroughStates_;
  Array<PureComponent> components_;
  Array<double> componentPercents_;
  Array<std::string> cellNames_;
  Array<double> cellPercents_;
};

}  // namespace bw
