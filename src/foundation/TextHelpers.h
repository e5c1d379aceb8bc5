#pragma once
// Text helpers shared by the engine. Case rules are ASCII in the classic locale and are
// used only where a comparison is meant to ignore case. Numbers are formatted and parsed
// independently of the process locale.

#include <optional>
#include <string>
#include <string_view>

namespace bw {

std::string toUpperAscii(std::string_view text);
std::string toLowerAscii(std::string_view text);
bool equalsIgnoreCase(std::string_view a, std::string_view b);
// <0, 0, >0 as a case-blind comparison of a and b.
int compareIgnoreCase(std::string_view a, std::string_view b);

std::string trim(std::string_view text);
std::string trimLeft(std::string_view text);
std::string trimRight(std::string_view text);

// As printf's %.<precision>f, %.<precision>e and %.<precision>g in the classic locale.
std::string formatFixed(double value, int precision);
std::string formatScientific(double value, int precision);
std::string formatGeneral(double value, int precision = 6);

// A whole text as a number; nullopt for anything else (blanks around it are allowed).
std::optional<double> parseDouble(std::string_view text);
std::optional<long> parseLong(std::string_view text);

// Control characters (C0, DEL and C1) as \xNN or \uNNNN, and bytes that are not UTF-8 as
// \xNN, so that a text read from a project cannot act on a terminal or on a report's layout.
// The ASCII control characters listed in `kept` stay as they are.
std::string escapeControls(std::string_view text, std::string_view kept = {});
// Every byte a blank or a visible ASCII character (0x20 to 0x7E).
bool isPrintableAscii(std::string_view text);

}  // namespace bw
