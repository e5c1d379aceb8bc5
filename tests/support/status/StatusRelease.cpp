// Linked into every test program (as the conservation observer is): lets go of the run's
// status after each test.
#include <gtest/gtest.h>

#include "foundation/SimStatus.h"

namespace bw::test {

namespace {

// A run keeps the status it was handed after it returns, and the host lets go of its own
// after each call. A test's status object dies with the test, so the pointer goes with it,
// before a later test reads it.
class StatusRelease : public ::testing::EmptyTestEventListener {
  void OnTestEnd(const ::testing::TestInfo&) override { currentStatus = nullptr; }
};

const bool installed = [] {
  ::testing::UnitTest::GetInstance()->listeners().Append(new StatusRelease);
  return true;
}();

}  // namespace

}  // namespace bw::test
