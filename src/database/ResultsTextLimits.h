#pragma once
// How long a text the results database takes in each of its text columns: as many characters
// as the column's writer binds (a plain text or a memo).

#include <optional>
#include <string_view>

namespace bw {

// The characters the results table's text column admits (names compared ignoring case,
// without brackets); none for a column no writer binds as text.
std::optional<int> resultsTextLimit(std::string_view table, std::string_view column);

}  // namespace bw
