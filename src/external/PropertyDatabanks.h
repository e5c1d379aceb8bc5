#pragma once
// The property system's databanks that the input files for the flowsheet simulator name.
// They belong to a property system that is not installed here; each can be set (settings
// "PropertyDatabank1" to "PropertyDatabank5", "PropertyDatabankVersion",
// "PropertyDatabankPrefix"), and the defaults are this engine's own.

#include <array>
#include <string>

namespace bw {

struct PropertyDatabanks {
  // The words of the five standard databanks; the first is the pure-component databank, the
  // third the solids databank.
  std::array<std::string, 5> words;
  // Follows the pure-component databank's name.
  long version = 0;
  // Starts the name of every databank of the property system.
  std::string prefix;

  // The standard databank `index` (0 to 4) by its full name: the prefix, the word and, for
  // the first, the version ("PDBCORE12").
  std::string name(int index) const;
};

PropertyDatabanks getPropertyDatabanks();

}  // namespace bw
