/*
 * Shares a column's volume between a feed and the material already held. runCalculation first
 * tries the cases that a plain comparison of volumes can settle, and starts the bisection only
 * when feed and holding together exceed the column. findFittingVolume calls overfill for its
 * trials; a negative result sends the caller to cutting the mixture instead.
 */
#include "submodels/material/SubModelColumn.h"

#include <cmath>

namespace bw {

namespace {

constexpr int kVolumeBalanceCase = 1011;
constexpr double kVolumeTolerance = 1e-9;  // m3

Contents cutToVolume(const Contents& contents, double volume) {
  Contents cut(contents);
  cut.setVolume(volume);
  return cut;
}

}  // namespace

int SubModelColumn::runCalculation() {
  if (calculationCase_ != kVolumeBalanceCase) return 0;
  // Reset before the cases branch, so a balance settled without a search reports 0.
  volumeEvaluations_ = 0;
  const Contents& feed = feedContents_;
  const Contents& held = columnContents_;
  const double v = columnVolume_;

  if (feed.getVolume() >= v) {
    retainedContents_ = cutToVolume(feed, v);
    displacedContents_ = held + (feed - retainedContents_);
    return 0;
  }
  if (held.getVolume() <= 0.0) {
    retainedContents_ = feed;
    displacedContents_ = Contents();
    return 0;
  }
  const Contents both = feed + held;
  if (v >= both.getVolume()) {
    retainedContents_ = both;
    displacedContents_ = Contents();
    return 0;
  }
  const double x = findFittingVolume();
  if (x >= 0.0) {
    const Contents kept = cutToVolume(held, x);
    retainedContents_ = feed + kept;
    displacedContents_ = held - kept;
  } else {
    retainedContents_ = cutToVolume(both, v);
    displacedContents_ = both - retainedContents_;
  }
  return 0;
}

double SubModelColumn::overfill(double x) {
  ++volumeEvaluations_;
  return (cutToVolume(columnContents_, x) + feedContents_).getVolume() - columnVolume_;
}

double SubModelColumn::findFittingVolume() {
  const double heldVolume = columnContents_.getVolume();
  // Walk from the side that does not overfill towards the other, halving the step.
  double base = 0.0;
  double step = heldVolume;
  if (overfill(0.0) >= 0.0) {
    base = heldVolume;
    step = -heldVolume;
  }
  for (int i = 0; i < kMaxHalvings; ++i) {
    step *= 0.5;
    const double middle = base + step;
    const double g = overfill(middle);
    // base moves only to a trial that does not overfill. With additive volumes, F = 4, E = 8 and V
    // = 10, the trials are 4 (g = -2, becomes base) and 6 (g = 0, returned).
    if (g <= 0.0) base = middle;
    if (std::fabs(g) <= kVolumeTolerance) return middle;
  }
  return -1.0;
}

}  // namespace bw
