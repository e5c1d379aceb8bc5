#pragma once
// Installs a GUID source for its lifetime and restores the previous one.

#include <utility>

#include "foundation/UniqueIds.h"

namespace bw::test {

class GuidSourceOverride {
 public:
  explicit GuidSourceOverride(GuidSource source) : previous_(setGuidSource(std::move(source))) {}
  ~GuidSourceOverride() { setGuidSource(previous_); }
  GuidSourceOverride(const GuidSourceOverride&) = delete;
  GuidSourceOverride& operator=(const GuidSourceOverride&) = delete;

 private:
  GuidSource previous_;
};

}  // namespace bw::test
