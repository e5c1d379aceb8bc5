/*
 * Indexes just the streams appended since the previous call, after dropping an index that no
 * longer matches the list; null entries count as indexed but reach no batch.
 */
#include "recipe/StepBatchStreams.h"

#include "foundation/TextHelpers.h"

namespace bw {

void StepBatchStreams::follow(const StreamList& streams) {
  if (streams.size() < indexed_ || (indexed_ > 0 && streams[indexed_ - 1].get() != last_)) invalidate();
  for (; indexed_ < streams.size(); ++indexed_) {
    Stream* stream = streams[indexed_].get();
    last_ = stream;
    if (!stream) continue;
    byBatch_[stream->getBatchNumber()].push_back(stream);
    if (equalsIgnoreCase(stream->getStreamType(), "Product")) ++products_;
  }
}

}  // namespace bw
