#pragma once
// Settings that a desktop host would keep in its registry. A value is looked up, in order,
// in the overrides set through setSetting (hosts and tests), the environment variable
// BW_<NAME> (upper case), and the settings file: "name = value" lines, '#' comments, named
// by the environment variable BW_SETTINGS_FILE. The file is read at its first lookup and
// again only when its path, modification time or size changed since.

#include <optional>
#include <string>

namespace bw {

std::optional<std::string> getSetting(const std::string& name);
// A setting as a number; nullopt when absent or not a number.
std::optional<double> getNumericSetting(const std::string& name);
// Overrides a setting for this process; clearSetting removes the override.
void setSetting(const std::string& name, const std::string& value);
void clearSetting(const std::string& name);

}  // namespace bw
