#pragma once
// The counts of a sweep by kind of case, printed and recorded with the test when it ends.

#include <gtest/gtest.h>

#include <iostream>
#include <map>
#include <string>

namespace bw::test {

class SweepCounts {
 public:
  void add(const std::string& kind) { ++counts_[kind]; }
  ~SweepCounts() {
    for (const auto& [kind, count] : counts_) {
      std::cout << "[ counts   ] " << kind << ": " << count << "\n";
      ::testing::Test::RecordProperty(kind, std::to_string(count));
    }
  }

 private:
  std::map<std::string, int> counts_;
};

}  // namespace bw::test
