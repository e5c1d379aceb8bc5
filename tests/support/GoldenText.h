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

}  // namespace bw::test
