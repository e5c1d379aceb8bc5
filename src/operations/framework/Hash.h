#pragma once
// An ordered map from a long key to a double, as the operations keep the outlet temperature
// (K) of each unit's emission-control device by equipment id. A key never set answers no
// value; operator[] inserts 0 for it.

#include <map>

namespace bw {

class Hash {
 public:
  Hash() = default;
  Hash(const Hash& other) = default;
  Hash& operator=(const Hash& other) = default;

  bool contains(long key) const { return entries_.count(key) != 0; }
  // The value of key; a missing key is inserted with 0.
  double& operator[](long key) { return entries_[key]; }
  // Inserts the key or replaces its value.
  void set(long key, double value) { entries_[key] = value; }
  void clear() { entries_.clear(); }
  int getCount() const { return static_cast<int>(entries_.size()); }

 private:
  std::map<long, double> entries_;
};

}  // namespace bw
