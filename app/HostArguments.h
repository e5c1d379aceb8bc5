#pragma once
// The rules the host's arguments follow before anything runs: ids are plain decimal numbers
// within the id range, and modes come from fixed lists (compared ignoring case, as the
// engine compares them). Each check answers the error text, or "" when the argument holds.

#include <string>
#include <string_view>
#include <vector>

namespace bw::host {

// Ids are positive and stay within 32 bits.
inline constexpr long kLargestId = 2147483647;

// The run modes of `simulate --mode`: "Batch" shows the batch-size summary, the others do not.
const std::vector<std::string>& runModes();
// The modes of `reset`.
const std::vector<std::string>& resetModes();

// Checks an id argument and rewrites it as plain decimal digits, so the option parser
// cannot read it in another base.
std::string checkId(std::string& text);

// Checks that `text` is one of `choices`, ignoring case; `what` names the argument.
std::string checkChoice(std::string_view what, const std::vector<std::string>& choices, const std::string& text);

}  // namespace bw::host
