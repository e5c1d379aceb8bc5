/*
 * Decodes a run file held in memory and checks a text against a kept copy. expectGolden reads or
 * rewrites the copy and leaves the comparison to sameText, which walks both texts in step with
 * lineAt and shows the first differing pair through visible.
 */
#include "support/GoldenText.h"

#include <cstdlib>
#include <fstream>
#include <string_view>

#include "foundation/Utf16TextStream.h"
#include "support/DbFiles.h"

namespace bw::test {

namespace {

// Tabs and line ends shown, so that a difference in blanks can be seen.
std::string visible(std::string_view line) {
  std::string out;
  for (char c : line) {
    if (c == '\r') out += "\\r";
    else if (c == '\t') out += "\\t";
    else out += c;
  }
  return out;
}

// Returns the line at `at` without its '\n' and moves `at` behind it. After the last line `at` is
// size + 1, not size, because a text that ends in '\n' still has an empty line there: "a\n" gives
// "a" (at = 2), then "" (at = 3).
std::string_view lineAt(std::string_view text, std::size_t& at) {
  const std::size_t end = text.find('\n', at);
  const std::string_view line = text.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at);
  at = end == std::string_view::npos ? text.size() + 1 : end + 1;
  return line;
}

}  // namespace

::testing::AssertionResult sameText(const std::string& expected, const std::string& actual) {
  if (expected == actual) return ::testing::AssertionSuccess();
  std::size_t a = 0, b = 0;
  // Needs no end condition: the texts are known to differ, so some line or the end of one text
  // must differ.
  for (int number = 1;; ++number) {
    const bool expectedEnds = a > expected.size();
    const bool actualEnds = b > actual.size();
    const std::string_view want = expectedEnds ? std::string_view() : lineAt(expected, a);
    const std::string_view got = actualEnds ? std::string_view() : lineAt(actual, b);
    if (want != got || expectedEnds != actualEnds)
      return ::testing::AssertionFailure() << "line " << number << " differs\n  expected: "
                                           << (expectedEnds ? "(end of text)" : "'" + visible(want) + "'")
                                           << "\n  actual:   " << (actualEnds ? "(end of text)" : "'" + visible(got) + "'");
  }
}

std::string memoryText(RunFile file) {
  const Utf16TextStream* out = getRunFile(file);
  if (!out) return {};
  const std::string& bytes = out->memoryBytes();
  // Fewer than two bytes cannot hold the mark, and substr(2) would throw on them.
  return bytes.size() < 2 ? std::string() : utf16leToUtf8(std::string_view(bytes).substr(2));
}

void expectGolden(const std::string& path, const std::string& text) {
  const char* write = std::getenv("BW_WRITE_GOLDEN");
  if (write && std::string(write) == "1") {
    std::ofstream out(path, std::ios::binary);
    out << text;
    // Closing flushes the buffered text, so a write that fails only then still shows in the stream
    // state.
    out.close();
    if (!out) FAIL() << "could not write " << path;
    // GTEST_SKIP returns from this function only; the calling test goes on with its next
    // statement.
    GTEST_SKIP() << "wrote " << path;
  }
  const std::string golden = readFile(path);
  // An empty copy is treated like an absent one.
  ASSERT_FALSE(golden.empty()) << "no copy at " << path;
  EXPECT_TRUE(sameText(golden, text)) << path;
}

}  // namespace bw::test
