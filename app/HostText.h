#pragma once
// What the host prints of texts and numbers read from the project: control characters never
// reach the terminal raw, and a value that cannot be a batch size or a time is refused
// rather than printed.

#include <string>
#include <string_view>

namespace bw::host {

// Control characters (C0, DEL and C1) as \xNN or \uNNNN, and bytes that are not UTF-8 as
// \xNN; line feeds and tabs stay when `keepLineBreaks` (messages of several lines), else
// they are escaped too (names, status texts).
std::string escapeControls(std::string_view text, bool keepLineBreaks = false);

// A batch size or time as stored: finite and not negative.
bool isValidQuantity(double value);

}  // namespace bw::host
