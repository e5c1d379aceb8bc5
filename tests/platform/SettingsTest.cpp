#include <gtest/gtest.h>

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
  EXPECT_EQ(getSetting("from_env"), "env");
  EXPECT_FALSE(getSetting("absent").has_value());
  EXPECT_FALSE(getNumericSetting("from_file").has_value());

  setSetting("AmbientPressure", "90000");
  EXPECT_EQ(getNumericSetting("AmbientPressure"), 90000.0);
  clearSetting("AMBIENTPRESSURE");
  EXPECT_EQ(getNumericSetting("AmbientPressure"), 100000.0);

  ::unsetenv("BW_SETTINGS_FILE");
  ::unsetenv("BW_FROM_ENV");
  std::filesystem::remove(file);
}

}  // namespace
}  // namespace bw
