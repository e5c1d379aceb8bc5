/*
 * Checks the lookup of numbered messages: the shipped texts, the parsing of a tab-separated file,
 * files that yield nothing, and when the file is read again. The loaded messages are shared, since
 * the checks build fresh CErrMsgEntry objects and still see what was loaded before. A test swaps
 * in its own file through a TemporaryMessages, whose scope bounds the change. Lookups go through
 * lookUp, and numbers that must be absent go through expectUnknown.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "foundation/EngineeringHelpers.h"
#include "platform/host/Settings.h"
#include "platform/siblings/ErrMsgEntry.h"
#include "support/TemporaryMessages.h"

namespace bw {
namespace {

// Keeps the strings as the call left them, so a miss can be told from an entry whose text is
// empty.
struct Lookup {
  bool known;
  std::string type;
  std::string text;
};

// Both strings start with a marker value, which shows whether a failed lookup wrote to its
// outputs.
Lookup lookUp(long number) {
  std::string type = "untouched", text = "untouched";
  const bool known = CErrMsgEntry().getErrorMessage(number, type, text);
  return {known, type, text};
}

// An unknown number is not an error: the outputs stay untouched, the type is empty, the number
// counts as visible, and the formatted text falls back to the number, so 12 gives "Message 12".
void expectUnknown(long number) {
  SCOPED_TRACE(number);
  const Lookup found = lookUp(number);
  EXPECT_FALSE(found.known);
  EXPECT_EQ(found.type, "untouched");
  EXPECT_EQ(found.text, "untouched");
  EXPECT_EQ(CErrMsgEntry().getMessageType(number), "");
  EXPECT_TRUE(CErrMsgEntry().errMsgVisable(number));
  EXPECT_EQ(formatErrorMessage(number), "Message " + std::to_string(number));
}

TEST(ErrMsgEntryTest, ShippedTextsCoverTheColumnAndComponentMessages) {
  CErrMsgEntry::reloadMessages();
  for (long number : {10000099L, 10000320L, 10000552L}) {
    SCOPED_TRACE(number);
    const Lookup found = lookUp(number);
    ASSERT_TRUE(found.known);
    EXPECT_EQ(found.type, "Warning");
    EXPECT_FALSE(found.text.empty());
    EXPECT_TRUE(CErrMsgEntry().errMsgVisable(number));
  }
  // The arguments fill the text in the order given, and the type goes in front with a colon.
  EXPECT_EQ(formatErrorMessage(10000552, "C-101", "start and the end"),
            "Warning: Column C-101 is not filled with liquid at the start and the end of the operation.");
  EXPECT_EQ(formatErrorMessage(10000320, "Acetone"),
            "Warning: Component Acetone has no liquid or solid amount in the material and contributes nothing.");
  EXPECT_EQ(formatErrorMessage(10000099).find('%'), std::string::npos);
}

TEST(ErrMsgEntryTest, ReadsTypesVisibilityAndTextsAndSkipsBadLines) {
  // An entry needs three tabs and a whole number in front; a line that fails this is passed over
  // without stopping the ones after it. CRLF and LF line ends are mixed, and the carriage return
  // must not end up in a text.
  const std::string contents =
      "\xEF\xBB\xBFNumber\tType\tVisibility\tText\r\n"
      "10\tError\t\tPlain text\r\n"
      "\n"
      "no tabs on this line\n"
      "abc\tError\t\tnot a number\n"
      "12x\tError\t\ttrailing garbage\n"
      "99999999999999999999999\tError\t\ttoo large\n"
      "13\tError\tonly three fields\n"
      "11\t Warning \t0\tText\twith a tab and a trailing blank \n"
      "14\tNote\tNo\tHidden\n"
      "15\tDefault\tFALSE\tHidden too\n"
      "16\tNote\t1\tShown\n"
      "17\tNote\tYes\tShown\n"
      "10\tNote\t0\tA repeat is ignored\n"
      "-5\tError\t\tNegative numbers are numbers\n"
      "\x01\xFF\x80\t\t\t\xFE\n"
      "18\tWarning\t\t";  // last line without a newline
  test::TemporaryMessages file(contents);

  Lookup found = lookUp(10);
  EXPECT_TRUE(found.known);
  EXPECT_EQ(found.type, "Error");
  // The first line for a number wins: the later line for 10 would have made it a hidden Note.
  EXPECT_EQ(found.text, "Plain text");
  EXPECT_TRUE(CErrMsgEntry().errMsgVisable(10));

  found = lookUp(11);
  EXPECT_TRUE(found.known);
  EXPECT_EQ(found.type, "Warning");
  // Only the first three tabs separate fields, so a fourth belongs to the text. The type loses its
  // surrounding blanks, the text keeps them.
  EXPECT_EQ(found.text, "Text\twith a tab and a trailing blank ");
  EXPECT_FALSE(CErrMsgEntry().errMsgVisable(11));

  struct Visibility {
    long number;
    std::string type;
    bool visible;
  };
  // 0, No and FALSE hide a message; 1, Yes and an empty field show it.
  for (const Visibility& v : {Visibility{14, "Note", false}, Visibility{15, "Default", false},
                              Visibility{16, "Note", true}, Visibility{17, "Note", true},
                              Visibility{-5, "Error", true}, Visibility{18, "Warning", true}}) {
    SCOPED_TRACE(v.number);
    EXPECT_EQ(CErrMsgEntry().getMessageType(v.number), v.type);
    EXPECT_EQ(CErrMsgEntry().errMsgVisable(v.number), v.visible);
  }
  EXPECT_EQ(lookUp(18).text, "");
  EXPECT_EQ(formatErrorMessage(18), "Warning: ");

  // 12 must not be taken from the leading digits of "12x", 13 lacks its fourth field, and 0 is
  // what a lenient conversion would make of "abc".
  expectUnknown(12);
  expectUnknown(13);
  expectUnknown(0);
}

TEST(ErrMsgEntryTest, MissingEmptyOrUnreadableFilesLeaveEveryNumberUnknown) {
  {
    test::TemporaryMessages file("");
    expectUnknown(10000552);
  }
  {
    test::TemporaryMessages file("Number\tType\tVisibility\tText\n");
    // The setting still names the file, so the reload meets a path with nothing behind it.
    std::filesystem::remove(file.path());
    CErrMsgEntry::reloadMessages();
    expectUnknown(10000552);
  }
  {
    test::TemporaryMessages file("");
    setSetting("MessagesFile", file.path().parent_path().string());  // a directory
    CErrMsgEntry::reloadMessages();
    expectUnknown(10000552);
  }
  // Back on the shipped file.
  EXPECT_TRUE(lookUp(10000552).known);
}

TEST(ErrMsgEntryTest, TheFileIsReadOnceUntilReloaded) {
  test::TemporaryMessages file("1\tError\t\tFirst\n");
  EXPECT_EQ(lookUp(1).text, "First");
  {
    // The inner scope closes the stream, so the new text is on disk before the next lookup and
    // "First" can only come from memory.
    std::ofstream out(file.path(), std::ios::trunc);
    out << "1\tError\t\tSecond\n";
  }
  EXPECT_EQ(lookUp(1).text, "First");
  CErrMsgEntry::reloadMessages();
  EXPECT_EQ(lookUp(1).text, "Second");
}

}  // namespace
}  // namespace bw
