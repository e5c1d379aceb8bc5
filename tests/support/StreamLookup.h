#pragma once
// Finding what a model or a step produced, for tests: a stream by its description, its
// mass, and the model's message numbers in order.

#include <string>
#include <vector>

#include "foundation/Stream.h"
#include "foundation/neighbours.h"
#include "operations/framework/Model.h"

namespace bw::test {

// The first stream of that description; null when none.
inline const Stream* findStream(const Model& model, const std::string& description) {
  for (const Stream& s : *model.getStreams())
    if (s.getDescription() == description) return &s;
  return nullptr;
}
inline const Stream* findStream(const IStep& step, const std::string& description) {
  for (int i = 0; i < step.getStreamCount(); ++i)
    if (step.getStream(i)->getDescription() == description) return step.getStream(i);
  return nullptr;
}

// kg the stream carries; 0 for none.
inline double massOf(const Stream* stream) {
  return stream ? stream->getTotalMoles() * stream->getMolecularWeight() : 0.0;
}

inline std::vector<long> codesOf(const Model& model) {
  const Array<long>& codes = *model.getMessageCodes();
  return std::vector<long>(codes.begin(), codes.end());
}

}  // namespace bw::test
