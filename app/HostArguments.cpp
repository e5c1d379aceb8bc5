#include "HostArguments.h"

#include "HostText.h"
#include "foundation/TextHelpers.h"

namespace bw::host {

const std::vector<std::string>& runModes() {
  static const std::vector<std::string> modes{"Batch", "SCALEUP", "DESIGN"};
  return modes;
}

const std::vector<std::string>& resetModes() {
  static const std::vector<std::string> modes{"ReadAndSimulate", "SimulateOnly"};
  return modes;
}

std::string checkId(std::string& text) {
  const std::string refused = "\"" + escapeControls(text) + "\" is not an id (a decimal number from 1 to " +
                              std::to_string(kLargestId) + ")";
  if (text.empty()) return refused;
  long value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return refused;
    value = value * 10 + (c - '0');
    if (value > kLargestId) return refused;
  }
  if (value < 1) return refused;
  text = std::to_string(value);
  return "";
}

std::string checkChoice(std::string_view what, const std::vector<std::string>& choices, const std::string& text) {
  std::string list;
  for (const std::string& choice : choices) {
    if (equalsIgnoreCase(choice, text)) return "";
    list += (list.empty() ? "" : ", ") + choice;
  }
  return "unknown " + std::string(what) + " \"" + escapeControls(text) + "\"; valid: " + list;
}

}  // namespace bw::host
