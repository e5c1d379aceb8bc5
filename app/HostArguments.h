#pragma once
// The rules the host's arguments follow before anything runs: ids are plain decimal numbers
// within the id range, modes come from fixed lists (compared ignoring case, as the engine
// compares them), numbers are finite and units known. Each check answers the error text,
// or "" when the argument holds.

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

// A size, factor, quantity or time: a finite decimal number (as 2, 0.5, 1e3), positive, or
// not negative with `zeroAllowed`; `value` takes it. `what` names the argument; an infinite
// one ("inf", "1e999") is refused as not finite.
std::string checkNumber(std::string_view what, const std::string& text, bool zeroAllowed, double& value);

// A unit of measure the engine knows for the quantity of that name ("Amount": "kg", "kmole",
// "liter"; "Time": "h"), ignoring case; a refusal lists the quantity's spellings.
std::string checkUnit(std::string_view what, const std::string& text, std::string_view quantity);

}  // namespace bw::host
