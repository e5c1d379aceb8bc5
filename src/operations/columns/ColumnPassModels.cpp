#include "operations/columns/ColumnPassModels.h"

#include "foundation/NumericHelpers.h"

namespace bw {

namespace {

// defaultRateID, needsRetentionSettings, bindsFeed, retainsLiquid, stripsBed, volumeTolerance,
// timesBed, feedPrefix, outletPrefix, outletStartsWithFeed, outletThreshold, listsByFlowRate,
// passThroughNeedsOutlet
constexpr ColumnPassRules kLoadRules{18, true, true, false, false, 0.0, true, "", "Exit stream from ", true, 0.0,
                                     true, false};
constexpr ColumnPassRules kEquilibrateRules{220,   false, false, false, false, 0.0, false, "Solvent stream to ",
                                            "Displaced-material stream from ", false, 0.0, false, true};
constexpr ColumnPassRules kWashRules{221, false, false, true, true, 1e-9, true, "", "Spent-wash stream from ",
                                     false, 1e-9, false, false};
// The regeneration's liquid fills the voids as the wash's does: to within the 1e-9 m3 the
// volume balance finds them to, so that no rounding of that balance keeps the stripped bed in.
constexpr ColumnPassRules kRegenerateRules{34,    false, false, false, true, 1e-9, true, "Feed stream to ",
                                           "Spent-wash stream from ", false, 0.0, false, false};

bool isUsable(double value) { return isGivenValue(value) && value >= 0.0; }

}  // namespace

BatchLoadColumnModel::BatchLoadColumnModel() : ColumnPassModel(kLoadRules) {}

BatchEquilibriateColumnModel::BatchEquilibriateColumnModel() : ColumnPassModel(kEquilibrateRules) {}

void BatchEquilibriateColumnModel::setHoldTime(double time) {
  if (time > 0.0 && isGivenValue(time)) holdTime_ = time;
}

BatchWashColumnModel::BatchWashColumnModel() : ColumnPassModel(kWashRules) { removalPercent_ = 0.0; }

void BatchWashColumnModel::setRemovalPercent(double percent) { removalPercent_ = isUsable(percent) ? percent : 0.0; }

void BatchWashColumnModel::setRetainedAmount(double kmol) { retainedAmount_ = isUsable(kmol) ? kmol : 0.0; }

BatchRegenerateColumnModel::BatchRegenerateColumnModel() : ColumnPassModel(kRegenerateRules) {
  removalPercent_ = 100.0;
}

void BatchRegenerateColumnModel::setRemovalPercent(double percent) {
  removalPercent_ = isUsable(percent) ? percent : 100.0;
}

void BatchRegenerateColumnModel::setRegenerationTime(double time) {
  if (time > 1e-9 && isGivenValue(time)) regenerationTime_ = time;
}

}  // namespace bw
