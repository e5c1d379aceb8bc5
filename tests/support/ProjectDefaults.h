#pragma once
// Operation defaults for tests: SQL that gives chosen ids of the shipped defaults table
// chosen values (pass it to a ProjectFixture), and a guard that makes the next reader
// load the defaults afresh from the connected project.

#include <string>
#include <vector>

namespace bw::test {

struct DefaultRow {
  long id;
  double value;     // in `unit`
  const char* unit;
};

// UPDATE statements for [PREFER-OperationDefaults], one per row.
std::string defaultsSql(const std::vector<DefaultRow>& rows);

// Drops the shared operation defaults when made and when it ends, and restores the
// ambient conditions that loading them sets.
class FreshDefaults {
 public:
  FreshDefaults();
  ~FreshDefaults();
  FreshDefaults(const FreshDefaults&) = delete;
  FreshDefaults& operator=(const FreshDefaults&) = delete;
};

}  // namespace bw::test
