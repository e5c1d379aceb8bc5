// The batch models' charging, beside the feed sub-model it runs: the framework that
// declares it lies below the sub-models.

#include "operations/framework/BatchModel.h"
#include "submodels/material/SubModelFeed.h"

namespace bw {

void BatchModel::chargeMaterials(Array<Contents>& sourceStates, Array<Contents>& passThroughStates,
                                 Array<Contents>& filterStates, Array<Stream>& streams, Array<Utility>& utilities,
                                 double& duration) {
  if (chargeList_.isEmpty()) return;
  SubModelFeed feed;
  feed.setOperation(operation_);
  feed.setBatchNumber(batchNumber_);
  feed.setContents(vesselContents_);
  feed.setChargeSpecs(chargeList_);
  feed.run();
  appendResults(feed);
  vesselContents_ = (*feed.getContentsStates())[1];
  sourceStates = feed.getSourceStates();
  passThroughStates = feed.getPassThroughStates();
  filterStates = feed.getFilterStates();
  streams = *feed.getStreams();
  utilities = *feed.getUtilities();
  duration = feed.getDuration();
}

}  // namespace bw
