// Linked into every test program beside the unmapped-field observer: a field an operation's
// reader looks up that the step's record of operation fields (OperationField) does not list
// fails the test, so that no value read goes unjudged when it is not given. With
// BW_FIELD_READ_LOG naming a file, each such field is appended to it instead (to list them).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "database/OperationFields.h"

namespace bw::test {

namespace {

void onUnlisted(long operationTypeID, long groupTypeID, long fieldTypeID, long groupID) {
  if (const char* log = std::getenv("BW_FIELD_READ_LOG"); log && *log) {
    if (std::FILE* file = std::fopen(log, "a")) {
      const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
      std::fprintf(file, "%ld %ld %ld %s.%s\n", operationTypeID, groupTypeID, fieldTypeID, info ? info->test_suite_name() : "-", info ? info->name() : "-");
      std::fclose(file);
    }
    return;
  }
  ADD_FAILURE() << "operation type " << operationTypeID << " read field " << fieldTypeID << " of group " << groupID
                << " (type " << groupTypeID << "), which the record of operation fields (OperationField) does not list";
}

[[maybe_unused]] const bool installed = [] {
  setUnlistedFieldObserver(onUnlisted);
  return true;
}();

}  // namespace

}  // namespace bw::test
