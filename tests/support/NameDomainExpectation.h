#pragma once
// Every test watches the names its run reads: a reader that meets a name outside its domain
// (a unit of measure, an equipment class or property name, a material property number, a unit
// type, a drop-down category) and goes on fails the running test, unless a message the run
// shows or a fault an operation notes during the test names it. A test of a reader's own
// handling of such names holds an ExpectNameOutsideDomain while it reads; that one collects
// them and fails the test when none came.

#include <string>
#include <utility>
#include <vector>

namespace bw::test {

// Hands a name to the innermost expectation; false when there is none (the listener's business).
bool reportNameToExpectation(const std::string& domain, const std::string& name);

class ExpectNameOutsideDomain {
 public:
  ExpectNameOutsideDomain();
  ~ExpectNameOutsideDomain();
  ExpectNameOutsideDomain(const ExpectNameOutsideDomain&) = delete;
  ExpectNameOutsideDomain& operator=(const ExpectNameOutsideDomain&) = delete;

  // The (domain, name) pairs met while this lives, in order.
  const std::vector<std::pair<std::string, std::string>>& names() const { return names_; }

 private:
  friend bool reportNameToExpectation(const std::string& domain, const std::string& name);
  std::vector<std::pair<std::string, std::string>> names_;
  ExpectNameOutsideDomain* outer_;
};

}  // namespace bw::test
