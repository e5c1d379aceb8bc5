#pragma once
// The step's streams batch by batch, so that a plan's per-batch sums (key input
// and output, yield) read the batch's own streams instead of every stream of
// the campaign. It follows the list as streams are appended (their batch and
// type are fixed by then); a list that lost or replaced streams must be
// reported through invalidate(), and one found shorter, or with another stream
// at the last place it indexed, is indexed afresh.

#include <cstddef>
#include <memory>
#include <unordered_map>
#include <vector>

#include "foundation/Stream.h"

namespace bw {

class StepBatchStreams {
 public:
  using StreamList = std::vector<std::shared_ptr<Stream>>;

  StepBatchStreams() = default;
  // A copy starts empty and indexes its own list when first asked.
  StepBatchStreams(const StepBatchStreams&) {}
  StepBatchStreams& operator=(const StepBatchStreams&) {
    invalidate();
    return *this;
  }

  // The batch's streams in list order.
  const std::vector<Stream*>& of(const StreamList& streams, int batch) {
    follow(streams);
    static const std::vector<Stream*> none;
    const auto it = byBatch_.find(batch);
    return it == byBatch_.end() ? none : it->second;
  }
  // Any stream of the list is typed "Product" (compared ignoring case).
  bool anyProduct(const StreamList& streams) {
    follow(streams);
    return products_ > 0;
  }
  void invalidate() {
    byBatch_.clear();
    indexed_ = 0;
    last_ = nullptr;
    products_ = 0;
  }

 private:
  void follow(const StreamList& streams);

  std::unordered_map<int, std::vector<Stream*>> byBatch_;
  std::size_t indexed_ = 0;
  const Stream* last_ = nullptr;
  std::size_t products_ = 0;
};

}  // namespace bw
