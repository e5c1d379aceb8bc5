#include "operations/reaction/BatchFermentModel.h"

#include "submodels/material/SubModelFerment.h"

namespace bw {

namespace {

constexpr long kFermentationTimeDefault = 146;

}  // namespace

void BatchFermentModel::takeDefaultDuration() {
  // The row says the default was taken; no message is added.
  duration_ = getDefault(kFermentationTimeDefault);
  addResult("Fermentation Time", "Default", "Time", duration_, 0.0, 0.0);
}

void BatchFermentModel::finishReaction(const Contents& beforeReaction) {
  SubModelFerment gasExchange;
  gasExchange.setDuration(duration_);
  gasExchange.setInitialContents(beforeReaction);
  gasExchange.setFinalContents(vesselContents_);
  gasExchange.run();
  appendResults(gasExchange);
}

}  // namespace bw
