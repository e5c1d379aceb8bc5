/*
 * Checks values typed on the command line before the host uses them. Each check returns an empty
 * string to accept its text, or else a message quoting that text with its control characters
 * escaped. Two of them also hand back a result: the id check rewrites its argument in place, and
 * the number check fills an output parameter.
 */
#include "HostArguments.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <system_error>

#include "HostText.h"
#include "foundation/TextHelpers.h"
#include "foundation/UnitQuantities.h"
#include "foundation/UnitsOfMeasure.h"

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
  // Leading zeros are dropped, so "007" comes back as "7" and one id has one spelling.
  text = std::to_string(value);
  return "";
}

std::string checkChoice(std::string_view what, const std::vector<std::string>& choices, const std::string& text) {
  std::string list;
  for (const std::string& choice : choices) {
    // Case is ignored but the text is not rewritten: "batch" passes and stays "batch".
    if (equalsIgnoreCase(choice, text)) return "";
    list += (list.empty() ? "" : ", ") + choice;
  }
  return "unknown " + std::string(what) + " \"" + escapeControls(text) + "\"; valid: " + list;
}

std::string checkNumber(std::string_view what, const std::string& text, bool zeroAllowed, double& value) {
  double read = 0;
  const char* end = text.data() + text.size();
  // The classic notation whatever the locale; the whole text must be the number.
  const auto [stop, error] = std::from_chars(text.data(), end, read, std::chars_format::general);
  // Parsing stops at the first character that does not fit, so "1.5x" leaves stop short of end.
  // Empty text would have stop equal to end, hence its own test.
  const bool whole = !text.empty() && stop == end;
  const std::string refused = std::string(what) + ": \"" + escapeControls(text) + "\" is not ";
  // Infinity, and a number too large for any value to hold (1e999), is no size or factor.
  if (whole && ((error == std::errc() && std::isinf(read)) ||
                (error == std::errc::result_out_of_range && std::isinf(std::strtod(text.c_str(), nullptr)))))
    return refused + "finite";
  // Too small a number, such as 1e-999, also reports out of range and is refused here, even where
  // zero is allowed; NaN fails isfinite.
  const bool number = whole && error == std::errc() && std::isfinite(read);
  if (!number || read < 0 || (read == 0 && !zeroAllowed))
    return refused + (zeroAllowed ? "a number of 0 or more" : "a positive number");
  // Written only on success, so a refused text leaves the caller's value as it was.
  value = read;
  return "";
}

std::string checkUnit(std::string_view what, const std::string& text, std::string_view quantity) {
  const UnitQuantity* wanted = findUnitQuantity(quantity);
  const UnitQuantity* given = findQuantityOfUnit(text);
  // Compares addresses, not contents; testing given first keeps two failed lookups from passing as
  // a match.
  if (given && given == wanted) return "";
  const std::string refused = std::string(what) + ": " +
                              (getUnitBasis(text) == 0 ? "unknown unit \"" + escapeControls(text) + "\""
                                                       : "\"" + escapeControls(text) + "\" is no unit of this quantity");
  return refused + (wanted ? "; " + std::string(wanted->title) + " is given in " + listSpellings(*wanted) : "");
}

}  // namespace bw::host
