/*
 * Answers registry lookups from the settings: a key is no more than its full path, and opening or
 * reading extends that path and looks it up. No value is kept in a key, so each read sees the
 * settings as they stand then.
 */
#include "platform/host/RegistryView.h"

#include <charconv>

#include "platform/host/Settings.h"

namespace bw {
namespace {

std::optional<std::string> registrySetting(const std::string& path) { return getSetting("registry:" + path); }

std::string withoutBlanks(const std::string& text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

}  // namespace

RegistryKey RegistryKey::localMachine() { return RegistryKey("HKEY_LOCAL_MACHINE"); }
RegistryKey RegistryKey::currentUser() { return RegistryKey("HKEY_CURRENT_USER"); }

std::optional<RegistryKey> RegistryKey::openSubKey(const std::string& path) const {
  std::string opened = path_;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = path.find('\\', start);
    const std::string level = path.substr(start, end == std::string::npos ? std::string::npos : end - start);
    // An empty path, or a leading, trailing or doubled "\", gives an empty level.
    if (level.empty()) return std::nullopt;
    opened += "\\" + level;
    if (!registrySetting(opened)) return std::nullopt;
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return RegistryKey(opened);
}

std::optional<std::uint32_t> RegistryKey::readValue(const std::string& name) const {
  if (name.empty()) return std::nullopt;
  const std::optional<std::string> setting = registrySetting(path_ + "\\" + name);
  if (!setting) return std::nullopt;
  const std::string text = withoutBlanks(*setting);
  const bool hex = text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
  const char* first = text.data() + (hex ? 2 : 0);
  const char* last = text.data() + text.size();
  long long value = 0;
  const auto [end, error] = std::from_chars(first, last, value, hex ? 16 : 10);
  if (text.empty() || error != std::errc() || end != last) return std::nullopt;
  // Signed and unsigned 32-bit numbers both pass, and a negative one wraps: "-1" gives 0xFFFFFFFF.
  // from_chars takes a minus sign after the prefix too, so "0x-1" has to be refused here.
  if (value < -2147483648LL || value > 0xFFFFFFFFLL || (hex && value < 0)) return std::nullopt;
  return static_cast<std::uint32_t>(value);
}

}  // namespace bw
