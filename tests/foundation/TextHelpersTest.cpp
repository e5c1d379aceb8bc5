/*
 * Checks the text helpers on literal inputs: case folding, trimming, formatting and parsing of
 * numbers, and escaping of control characters. The tests share no state, so they can run in any
 * order. The parsers answer an optional, which tells refused text apart from a parsed number. The
 * escaping cases are run twice, the second time on their own results.
 */
#include <gtest/gtest.h>

#include "foundation/TextHelpers.h"

namespace bw {
namespace {

TEST(TextHelpersTest, CaseBlindComparisonIsAsciiOnly) {
  EXPECT_TRUE(equalsIgnoreCase("Inventory Location", "INVENTORY location"));
  EXPECT_FALSE(equalsIgnoreCase("Vessel", "Vessels"));
  EXPECT_FALSE(equalsIgnoreCase("\xC3\xA9", "\xC3\x89"));  // é and É differ: ASCII rules only
  // Just the sign counts: the third letter decides the first pair, and in the second the longer
  // text sorts after its prefix.
  EXPECT_LT(compareIgnoreCase("abc", "ABD"), 0);
  EXPECT_GT(compareIgnoreCase("abcd", "ABC"), 0);
  EXPECT_EQ(toUpperAscii("kmol/h"), "KMOL/H");
  EXPECT_EQ(toLowerAscii("LIQUID1"), "liquid1");
}

TEST(TextHelpersTest, TrimAndNumbers) {
  EXPECT_EQ(trim("  a b \t\r\n"), "a b");
  EXPECT_EQ(trimLeft("  x "), "x ");
  EXPECT_EQ(trimRight("  x "), "  x");
  EXPECT_EQ(formatFixed(351.23456, 1), "351.2");
  EXPECT_EQ(formatGeneral(0.0001234), "0.0001234");
  EXPECT_EQ(formatGeneral(1e35), "1e+35");
  EXPECT_EQ(formatScientific(1.5, 2), "1.50e+00");
  EXPECT_EQ(parseDouble(" 12.5 "), 12.5);
  // The whole text has to be a number: parsing does not stop at the comma and answer 12.
  EXPECT_FALSE(parseDouble("12,5").has_value());
  EXPECT_FALSE(parseDouble("").has_value());
  EXPECT_EQ(parseLong("+42"), 42L);
  EXPECT_FALSE(parseLong("4x").has_value());
}

TEST(TextHelpersTest, EscapeControlsShowsWhatCouldActOnATerminal) {
  struct Case {
    std::string text, kept, escaped;
  };
  // The DEL literal is split before B because B is a hex digit and would be read as part of the
  // escape.
  const Case cases[] = {
      {"S\x1B[2J", "", "S\\x1B[2J"},                          // C0: an escape sequence
      {"A\x7F" "B", "", "A\\x7FB"},                           // DEL
      {"\xC2\x9B" "x", "", "\\u009Bx"},                       // C1 as UTF-8
      {"\x9B" "x", "", "\\x9Bx"},                             // a byte that is not UTF-8
      {"\xEF\xBF\xBD \xC3\xA9 \xF0\x9F\x98\x80", "", "\xEF\xBF\xBD \xC3\xA9 \xF0\x9F\x98\x80"},  // printable
      {"a\tb\nc\r", "", "a\\x09b\\x0Ac\\x0D"},
      {"a\tb\nc\r", "\t\n", "a\tb\nc\\x0D"},
  };
  for (const Case& c : cases) EXPECT_EQ(escapeControls(c.text, c.kept), c.escaped) << c.escaped;
  // Escaping twice changes nothing more.
  for (const Case& c : cases) EXPECT_EQ(escapeControls(c.escaped, c.kept), c.escaped) << c.escaped;
}

}  // namespace
}  // namespace bw
