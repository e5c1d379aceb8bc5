#pragma once
// Decoded run files and their comparison with an expected text: a failure names the first
// line that differs, with both versions, rather than printing two long texts.

#include <gtest/gtest.h>

#include <string>

#include "foundation/RunFiles.h"

namespace bw::test {

// Compares line by line (a line ends at '\n'; CR LF ends keep their '\r').
::testing::AssertionResult sameText(const std::string& expected, const std::string& actual);
// The run file opened in memory (openRunFileInMemory), decoded to UTF-8 without its
// byte-order mark; empty while it is not open.
std::string memoryText(RunFile file);
// Compares the text with the kept copy at `path`, or writes the copy (and skips the test)
// when the environment variable BW_WRITE_GOLDEN is 1.
void expectGolden(const std::string& path, const std::string& text);

}  // namespace bw::test
