#pragma once
// A set of a few keys (the fields one operation reads) in a sorted vector: no allocation per
// key, and a lookup is a binary search over contiguous memory. Inserting is linear, so it
// suits sets of tens of keys, not thousands.

#include <algorithm>
#include <cstddef>
#include <vector>

namespace bw {

template <class Key>
class SortedSet {
 public:
  // True when the key was not held yet.
  bool insert(const Key& key) {
    const auto at = std::lower_bound(keys_.begin(), keys_.end(), key);
    if (at != keys_.end() && !(key < *at)) return false;
    keys_.insert(at, key);
    return true;
  }
  bool contains(const Key& key) const { return std::binary_search(keys_.begin(), keys_.end(), key); }
  std::size_t size() const { return keys_.size(); }
  bool empty() const { return keys_.empty(); }
  void clear() { keys_.clear(); }

 private:
  std::vector<Key> keys_;
};

}  // namespace bw
