/*
 * Builds the databank names from built-in defaults that settings can override, one struct per
 * call, whose parts name() joins on demand.
 */
#include "external/PropertyDatabanks.h"

#include <charconv>

#include "platform/host/Settings.h"

namespace bw {

// An index out of range gives an empty text, not an error. With the defaults, index 2 gives
// PDBSOLIDS.
std::string PropertyDatabanks::name(int index) const {
  if (index < 0 || index >= static_cast<int>(words.size())) return {};
  std::string text = prefix + words[static_cast<std::size_t>(index)];
  if (index == 0) text += std::to_string(version);
  return text;
}

PropertyDatabanks getPropertyDatabanks() {
  PropertyDatabanks databanks{{"CORE", "IONS", "SOLIDS", "INORGANIC", "PAIRS"}, 12, "PDB"};
  for (std::size_t i = 0; i < databanks.words.size(); ++i)
    if (auto word = getSetting("PropertyDatabank" + std::to_string(i + 1)); word && !word->empty())
      databanks.words[i] = *word;
  // Unlike an empty word, an empty prefix setting is taken.
  if (auto prefix = getSetting("PropertyDatabankPrefix")) databanks.prefix = *prefix;
  // A version that is not a whole number keeps the default.
  if (auto version = getSetting("PropertyDatabankVersion")) {
    long value = 0;
    const char* end = version->data() + version->size();
    const auto [last, error] = std::from_chars(version->data(), end, value);
    // Parsing must reach the end of the text: "12a" stops early and "-1" is negative, so both keep
    // 12.
    if (error == std::errc() && last == end && value >= 0) databanks.version = value;
  }
  return databanks;
}

}  // namespace bw
