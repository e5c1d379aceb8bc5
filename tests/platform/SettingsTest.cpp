/*
 * Checks where a setting's value comes from and when the settings file is read again. Names match
 * whatever their case, and a value set with setSetting hides the file's until it is cleared. Both
 * tests point BW_SETTINGS_FILE at a file named after the process ID, so parallel runs do not
 * collide, and unset it at the end for the tests that follow.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/host/Settings.h"

namespace bw {
namespace {

TEST(SettingsTest, OverrideThenEnvironmentThenFile) {
  const auto file = std::filesystem::temp_directory_path() / ("bw_settings_" + std::to_string(::getpid()) + ".ini");
  {
    std::ofstream out(file);
    out << "# comment\nAmbientPressure = 100000\nfrom_file=yes\nbroken line\n";
  }
  ::setenv("BW_SETTINGS_FILE", file.c_str(), 1);
  ::setenv("BW_FROM_ENV", "env", 1);

  EXPECT_EQ(getNumericSetting("ambientpressure"), 100000.0);
  EXPECT_EQ(getSetting("FROM_FILE"), "yes");
  // The name is looked up in the environment in upper case behind the prefix BW_.
  EXPECT_EQ(getSetting("from_env"), "env");
  EXPECT_FALSE(getSetting("absent").has_value());
  // "yes" is no number, so the numeric reading gives no value rather than zero.
  EXPECT_FALSE(getNumericSetting("from_file").has_value());

  setSetting("AmbientPressure", "90000");
  EXPECT_EQ(getNumericSetting("AmbientPressure"), 90000.0);
  // Clearing takes away only the override, here under another spelling, and the file's 100000
  // shows again.
  clearSetting("AMBIENTPRESSURE");
  EXPECT_EQ(getNumericSetting("AmbientPressure"), 100000.0);

  ::unsetenv("BW_SETTINGS_FILE");
  ::unsetenv("BW_FROM_ENV");
  std::filesystem::remove(file);
}

// The file is read once and again only when it changes: a rewrite that keeps its size and
// modification time is not seen; a new time or a new size is.
TEST(SettingsTest, TheFileIsReadAgainOnlyWhenItChanges) {
  namespace fs = std::filesystem;
  const fs::path file = fs::temp_directory_path() / ("bw_settings_cache_" + std::to_string(::getpid()) + ".ini");
  auto write = [&](const std::string& text) {
    std::ofstream out(file, std::ios::trunc);
    out << text;
  };
  write("AmbientPressure = 100000\n");
  // A fixed time in the past can be put back exactly after a rewrite.
  const fs::file_time_type written = fs::last_write_time(file) - std::chrono::seconds(10);
  fs::last_write_time(file, written);
  ::setenv("BW_SETTINGS_FILE", file.c_str(), 1);
  EXPECT_EQ(getNumericSetting("AmbientPressure"), 100000.0);

  // 900000 has as many digits as 100000, so the size stays the same.
  write("AmbientPressure = 900000\n");
  fs::last_write_time(file, written);
  EXPECT_EQ(getNumericSetting("AmbientPressure"), 100000.0) << "same time and size: not read again";

  fs::last_write_time(file, written + std::chrono::seconds(1));
  EXPECT_EQ(getNumericSetting("AmbientPressure"), 900000.0);

  // One digit fewer with the time put back: the size alone must cause the new read.
  write("AmbientPressure = 95000\n");
  fs::last_write_time(file, written + std::chrono::seconds(1));
  EXPECT_EQ(getNumericSetting("AmbientPressure"), 95000.0) << "another size";

  fs::remove(file);
  EXPECT_FALSE(getSetting("AmbientPressure").has_value()) << "no file, no value";
  // A missing file is not remembered as such; once it is back it is read.
  write("AmbientPressure = 100000\n");
  EXPECT_EQ(getNumericSetting("AmbientPressure"), 100000.0);
  ::unsetenv("BW_SETTINGS_FILE");
  fs::remove(file);
}

}  // namespace
}  // namespace bw
