#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/Stream.h"
#include "recipe/StepBatchStreams.h"

namespace bw {
namespace {

std::shared_ptr<Stream> streamOf(int batch, const std::string& type = "") {
  auto s = std::make_shared<Stream>();
  s->setBatchNumber(batch);
  s->setStreamType(type);
  return s;
}

// The batch's streams as the walk over the list gives them, whatever happened to the list.
TEST(StepBatchStreamsTest, FollowsTheListAsItGrowsShrinksAndIsReplaced) {
  StepBatchStreams index;
  StepBatchStreams::StreamList streams = {streamOf(1, "Input"), streamOf(2), streamOf(1)};
  const auto walk = [&](int batch) {
    std::vector<Stream*> found;
    for (const auto& s : streams)
      if (s->getBatchNumber() == batch) found.push_back(s.get());
    return found;
  };
  EXPECT_EQ(index.of(streams, 1), walk(1));
  EXPECT_FALSE(index.anyProduct(streams));
  streams.push_back(streamOf(2, "product"));
  EXPECT_EQ(index.of(streams, 2), walk(2));
  EXPECT_TRUE(index.anyProduct(streams));
  EXPECT_TRUE(index.of(streams, 7).empty());

  // Shorter, or another stream where the last one indexed stood: indexed afresh.
  streams.pop_back();
  EXPECT_EQ(index.of(streams, 2), walk(2));
  EXPECT_FALSE(index.anyProduct(streams));
  streams.back() = streamOf(2);
  EXPECT_EQ(index.of(streams, 1), walk(1));
  EXPECT_EQ(index.of(streams, 2), walk(2));
  // A list replaced in place with one of the same length is reported.
  streams = {streamOf(3), streamOf(3), streamOf(1)};
  index.invalidate();
  EXPECT_EQ(index.of(streams, 3), walk(3));
}

}  // namespace
}  // namespace bw
