// The temporary files a second Ctrl-C removes: the ones kept, with their journals when asked,
// and none once forgotten, over more runs than the list has room for at once.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/host/TemporaryFiles.h"
#include "support/DbFiles.h"

namespace bw {
namespace {

namespace fs = std::filesystem;

TEST(TemporaryFilesTest, OnlyTheFilesStillKeptAreRemoved) {
  test::TempDir folder;
  const std::string published = folder.path() + "/VNSTEP_1.SEQ.bwtmp";
  const std::string results = folder.path() + "/VNSTEP_1.MDB.bwtmp";
  for (const std::string& name : {published, results, results + "-wal", results + "-journal"})
    test::writeFile(name, "x");
  // Many runs' worth of files kept and let go of: a slot that is let go of serves again.
  for (int run = 0; run < 1000; ++run) {
    keepTemporaryFile(published);
    forgetTemporaryFile(published);
  }
  keepTemporaryFile(results, true);
  removeTemporaryFilesNow();
  forgetTemporaryFile(results);
  EXPECT_TRUE(fs::exists(published));
  EXPECT_FALSE(fs::exists(results));
  EXPECT_FALSE(fs::exists(results + "-wal"));
  EXPECT_FALSE(fs::exists(results + "-journal"));
}

}  // namespace
}  // namespace bw
