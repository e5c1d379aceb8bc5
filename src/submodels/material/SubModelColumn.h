#pragma once
// The volume balance of a packed column (calculation case 1011): a feed F enters a column
// of volume V (m3) that holds E. The feed has the first claim on the volume; of E only the
// share that still fits stays, the rest is displaced. Volumes are those of the material
// (Contents::getVolume): a mixture's volume comes from the mixture, not from a sum.
//
//   vol(F) >= V          retained = F cut to V,  displaced = E + (F - retained)
//   vol(E) <= 0          retained = F,           displaced = nothing
//   vol(F + E) <= V      retained = F + E,       displaced = nothing
//   otherwise            x in [0, vol(E)] with g(x) = vol(E cut to x, plus F) - V = 0, by
//                        bisection (at most 100 halvings, |g| <= 1e-9 m3):
//                        retained = F + E cut to x, displaced = E - that part;
//                        without an answer retained = (F + E) cut to V and displaced the rest.
//
// Any other calculation case leaves both results as they were. Each run in case 1011
// computes both afresh, so one object may serve several feeds.

#include "foundation/Contents.h"
#include "operations/framework/Model.h"

namespace bw {

class SubModelColumn : public Model {
 public:
  // The bisection's bound; with the start value a run evaluates a volume at most
  // 1 + kMaxHalvings times.
  static constexpr int kMaxHalvings = 100;

  SubModelColumn() = default;

  void setColumnContents(const Contents& contents) { columnContents_ = contents; }
  void setFeedContents(const Contents& contents) { feedContents_ = contents; }
  // m3, stored as given.
  void setColumnVolume(double volume) { columnVolume_ = volume; }

  // The balance in case 1011. Returns 0.
  int runCalculation() override;

  Contents getRetainedContents() const { return retainedContents_; }
  Contents getDisplacedContents() const { return displacedContents_; }
  // How many times the last run evaluated the volume of a trial filling (the bisection's cost).
  int getVolumeEvaluationCount() const { return volumeEvaluations_; }

 private:
  // m3 by which E cut to volume x, plus the feed, overfills the column.
  double overfill(double x);
  // The volume of E that fills the column beside the feed; -1 when the search finds none.
  double findFittingVolume();

  Contents columnContents_;
  Contents feedContents_;
  double columnVolume_ = 0.0;
  Contents retainedContents_;
  Contents displacedContents_;
  int volumeEvaluations_ = 0;
};

}  // namespace bw
