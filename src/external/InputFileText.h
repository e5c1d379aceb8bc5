#pragma once
// Outside texts (material names and aliases, data sources, file names) go unescaped into the
// input files of the outside simulators, where a line break or a quote would change what the
// file says. These checks refuse such a text; the writer then writes no file.

#include <string>
#include <string_view>

namespace bw {

// A text between two `quote` characters: no control character and no `quote`.
bool isQuotableInputText(std::string_view text, char quote);
// A bare word: not empty, no control character, no blank, no "/" and no quote of either kind.
bool isBareInputWord(std::string_view text);
// The text in double quotes on one line, its control characters as escapes (\r, \n, \xHH),
// for a message that names a refused text.
std::string shownInputText(std::string_view text);

}  // namespace bw
