#pragma once
// The registry keys and values that the installed checks of the outside programs read, as a
// read-only view over the settings (the settings file has no sections): a key exists when a
// setting named "registry:" followed by its full path is there
// ("registry:HKEY_LOCAL_MACHINE\SOFTWARE\Quellmark"), whatever it holds, and a value of a key
// is the setting of the key's path, "\" and the value's name, holding a 32-bit number.
// Every level of a path is a setting of its own, as in the registry a key exists only below
// its parent. Names compare without case, as settings do; without such settings nothing is
// installed.

#include <cstdint>
#include <optional>
#include <string>

namespace bw {

class RegistryKey {
 public:
  // The two roots the checks start from; they always exist.
  static RegistryKey localMachine();
  static RegistryKey currentUser();

  // The key below this one at a "\"-separated path, opened one level at a time; nullopt when
  // a level is missing or the path has an empty level.
  std::optional<RegistryKey> openSubKey(const std::string& path) const;
  // The 32-bit value of that name: decimal (from -2147483648) or "0x" hexadecimal; nullopt
  // when it is missing or holds anything else.
  std::optional<std::uint32_t> readValue(const std::string& name) const;
  // "HKEY_LOCAL_MACHINE\SOFTWARE\...".
  const std::string& getPath() const { return path_; }

 private:
  explicit RegistryKey(std::string path) : path_(std::move(path)) {}
  std::string path_;
};

}  // namespace bw
