#include "platform/host/Settings.h"

#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>

namespace bw {
namespace {

// Kept local: this layer sits below the foundation's text helpers.
std::string caseFolded(std::string text, int (*fold)(int)) {
  for (char& c : text)
    if (static_cast<unsigned char>(c) < 0x80) c = static_cast<char>(fold(c));
  return text;
}
std::string lowered(const std::string& text) { return caseFolded(text, [](int c) { return c >= 'A' && c <= 'Z' ? c + 32 : c; }); }
std::string uppered(const std::string& text) { return caseFolded(text, [](int c) { return c >= 'a' && c <= 'z' ? c - 32 : c; }); }
std::string trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

std::map<std::string, std::string>& overrides() {
  static std::map<std::string, std::string> values;
  return values;
}

// The settings file as last read: its values by lower-cased name (the first line of a name
// wins), and what identified the file then. It is read again only when the path, its
// modification time or its size differ, so a lookup per unit conversion costs no file read.
struct SettingsFile {
  std::string path;
  std::filesystem::file_time_type modified;
  std::uintmax_t size = 0;
  bool read = false;
  std::map<std::string, std::string> values;
};

SettingsFile& settingsFile() {
  static SettingsFile file;
  return file;
}

// False when the file does not open: it is then tried again at the next lookup.
bool readInto(SettingsFile& file) {
  file.values.clear();
  std::ifstream in(file.path);
  if (!in) return false;
  std::string line;
  while (std::getline(in, line)) {
    const std::string t = trimmed(line);
    if (t.empty() || t[0] == '#') continue;
    const auto eq = t.find('=');
    if (eq == std::string::npos) continue;
    file.values.emplace(lowered(trimmed(t.substr(0, eq))), trimmed(t.substr(eq + 1)));
  }
  return true;
}

std::optional<std::string> fromFile(const std::string& name) {
  const char* path = std::getenv("BW_SETTINGS_FILE");
  if (!path || !*path) return std::nullopt;
  std::error_code error;
  const auto modified = std::filesystem::last_write_time(path, error);
  if (error) return std::nullopt;  // no file (yet): nothing is kept, so it is read once it exists
  const std::uintmax_t size = std::filesystem::file_size(path, error);
  if (error) return std::nullopt;
  SettingsFile& file = settingsFile();
  if (!file.read || file.path != path || file.modified != modified || file.size != size) {
    file.path = path;
    file.modified = modified;
    file.size = size;
    file.read = readInto(file);
  }
  const auto it = file.values.find(lowered(name));
  if (it == file.values.end()) return std::nullopt;
  return it->second;
}

}  // namespace

std::optional<std::string> getSetting(const std::string& name) {
  if (auto it = overrides().find(lowered(name)); it != overrides().end()) return it->second;
  if (const char* env = std::getenv(("BW_" + uppered(name)).c_str())) return std::string(env);
  return fromFile(name);
}

std::optional<double> getNumericSetting(const std::string& name) {
  const auto text = getSetting(name);
  if (!text) return std::nullopt;
  const std::string t = trimmed(*text);
  double value = 0;
  auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), value);
  if (t.empty() || ec != std::errc() || end != t.data() + t.size()) return std::nullopt;
  return value;
}

void setSetting(const std::string& name, const std::string& value) { overrides()[lowered(name)] = value; }

void clearSetting(const std::string& name) { overrides().erase(lowered(name)); }

}  // namespace bw
