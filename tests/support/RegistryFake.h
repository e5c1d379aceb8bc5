#pragma once
// Registry keys and values for the installed checks, set as the settings the registry view
// reads and removed again when the scope ends.

#include <string>
#include <vector>

#include "platform/host/Settings.h"

namespace bw::test {

class ScopedRegistry {
 public:
  ScopedRegistry() = default;
  ScopedRegistry(const ScopedRegistry&) = delete;
  ScopedRegistry& operator=(const ScopedRegistry&) = delete;
  ~ScopedRegistry() { clear(); }

  // Every level of the path below its root ("HKEY_LOCAL_MACHINE\\SOFTWARE\\Quellmark").
  void addKey(const std::string& path) {
    for (std::size_t level = path.find('\\'); level != std::string::npos; level = path.find('\\', level + 1))
      set(path.substr(0, path.find('\\', level + 1)), "");
  }
  // The key with its levels, and the value in it.
  void setValue(const std::string& key, const std::string& name, const std::string& value) {
    addKey(key);
    set(key + "\\" + name, value);
  }
  void clear() {
    for (const std::string& name : names_) clearSetting(name);
    names_.clear();
  }

 private:
  void set(const std::string& path, const std::string& value) {
    names_.push_back("registry:" + path);
    setSetting(names_.back(), value);
  }
  std::vector<std::string> names_;
};

// The flowsheet simulator's keys as an installation leaves them (local machine).
inline constexpr const char kTarnwellKey[] = "HKEY_LOCAL_MACHINE\\SOFTWARE\\Quellmark\\TARNWELL\\38.0\\mm";

}  // namespace bw::test
