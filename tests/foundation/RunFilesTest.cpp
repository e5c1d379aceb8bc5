/*
 * Checks the set of run output files, which are opened into named slots, written as UTF-16 text
 * and closed together. The slots are shared by the whole process, so the fixture closes them after
 * each test and then deletes the test's directory. Results are compared as raw bytes, and failures
 * through captured messages and return values.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "foundation/RunFiles.h"
#include "support/HostDoubles.h"

namespace bw {
namespace {

std::string readBytes(const std::filesystem::path& path) {
  // Binary mode keeps the platform from translating line ends, so the bytes compared are those on
  // disk.
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class RunFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The test's name is part of the path, so tests running at the same time do not share files.
    dir = std::filesystem::temp_directory_path() /
          ("bw_runfiles_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::create_directories(dir);
  }
  void TearDown() override {
    // Closing comes first: the slots outlive the test, and some platforms refuse to delete open
    // files.
    closeRunFiles();
    std::filesystem::remove_all(dir);
  }
  std::filesystem::path dir;
};

TEST_F(RunFilesTest, FilesAreNullUntilOpenedAndAfterClosing) {
  EXPECT_EQ(streamsResultFile(), nullptr);
  Utf16TextStream* str = openRunFile(RunFile::STR, dir / "VNSTEP_7.STR");
  Utf16TextStream* dsu = openRunFile(RunFile::DSU, dir / "VNSTEP_7.DSU");
  ASSERT_NE(str, nullptr);
  EXPECT_EQ(streamsResultFile(), str);
  EXPECT_EQ(getRunFile(RunFile::DSU), dsu);
  *str << "A\n";
  EXPECT_TRUE(closeRunFiles());
  EXPECT_EQ(streamsResultFile(), nullptr);
  EXPECT_EQ(getRunFile(RunFile::DSU), nullptr);
  // The length is given because the text contains zero bytes: 2 for the byte-order mark and 2 each
  // for A, \r and \n make 8. The literal is split after \xFE because the hex escape would
  // otherwise take in the A.
  EXPECT_EQ(readBytes(dir / "VNSTEP_7.STR"), std::string("\xFF\xFE" "A\0\r\0\n\0", 8));
  EXPECT_EQ(readBytes(dir / "VNSTEP_7.DSU"), std::string("\xFF\xFE", 2));
}

TEST_F(RunFilesTest, ReopeningCompletesTheFileStillOpen) {
  Utf16TextStream* first = openRunFile(RunFile::DATA1, dir / "DATA1.TXT");
  *first << "1,2\n";
  openRunFile(RunFile::DATA1, dir / "other.TXT");
  EXPECT_EQ(readBytes(dir / "DATA1.TXT"), std::string("\xFF\xFE" "1\0,\0" "2\0\r\0\n\0", 12));
  EXPECT_EQ(dataResultFile(0), getRunFile(RunFile::DATA1));
  EXPECT_EQ(dataResultFile(2), nullptr);
}

TEST_F(RunFilesTest, AFileThatCannotBeCreatedTakesNothingAfterOneMessage) {
  test::MessageCapture messages;
  std::string error;
  // The parent directory does not exist. The caller still gets a stream it can write to, which
  // discards the text, so writers need no check of their own.
  Utf16TextStream* bad = openRunFile(RunFile::LOG, dir / "missing" / "VNSTEP_7.LOG", &error);
  ASSERT_NE(bad, nullptr);
  EXPECT_FALSE(bad->isOpen());
  EXPECT_FALSE(error.empty());
  *bad << "lost\n";
  // The failure was reported on opening, so closing succeeds and adds no second message.
  EXPECT_TRUE(closeRunFiles());
  EXPECT_FALSE(std::filesystem::exists(dir / "missing"));
  ASSERT_EQ(messages.messages().size(), 1u);
  EXPECT_EQ(messages.messages()[0], "Cannot create the run file " + (dir / "missing" / "VNSTEP_7.LOG").string() + ": " + error);
}

TEST_F(RunFilesTest, OutputThatCannotBeWrittenIsReportedWhenTheFileCloses) {
  // On Linux this device opens normally but refuses writes for lack of space, so the error
  // surfaces when the buffered text is flushed on closing.
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
  test::MessageCapture messages;
  Utf16TextStream* full = openRunFile(RunFile::SEQ, "/dev/full");
  ASSERT_TRUE(full->isOpen());
  *full << "Simulating Operation: Charge\n";
  EXPECT_FALSE(closeRunFiles());
  EXPECT_EQ(sequenceResultFile(), nullptr);
  ASSERT_EQ(messages.messages().size(), 1u);
  EXPECT_EQ(messages.messages()[0].rfind("Cannot complete the run file /dev/full: ", 0), 0u) << messages.messages()[0];
}

}  // namespace
}  // namespace bw
