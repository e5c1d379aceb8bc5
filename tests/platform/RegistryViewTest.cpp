// The read-only registry view over the settings: keys open one level at a time, values are
// 32-bit numbers, and names meet whatever their case.
#include <gtest/gtest.h>

#include <string>

#include "platform/host/RegistryView.h"
#include "support/RegistryFake.h"

namespace bw {
namespace {

TEST(RegistryViewTest, AKeyOpensOnlyWhenEveryLevelIsThere) {
  test::ScopedRegistry registry;
  registry.addKey("HKEY_LOCAL_MACHINE\\SOFTWARE\\Quellmark");
  // A deeper level alone does not make its parents.
  setSetting("registry:HKEY_LOCAL_MACHINE\\SOFTWARE\\Other\\Deep", "");
  const RegistryKey root = RegistryKey::localMachine();
  const auto quellmark = root.openSubKey("software\\QUELLMARK");
  ASSERT_TRUE(quellmark);
  EXPECT_EQ(quellmark->getPath(), "HKEY_LOCAL_MACHINE\\software\\QUELLMARK");
  EXPECT_TRUE(root.openSubKey("SOFTWARE"));
  EXPECT_FALSE(root.openSubKey("SOFTWARE\\Other\\Deep"));
  EXPECT_FALSE(root.openSubKey("SOFTWARE\\\\Quellmark"));
  EXPECT_FALSE(root.openSubKey(""));
  // The other root shares nothing.
  EXPECT_FALSE(RegistryKey::currentUser().openSubKey("SOFTWARE"));
  clearSetting("registry:HKEY_LOCAL_MACHINE\\SOFTWARE\\Other\\Deep");
}

TEST(RegistryViewTest, AValueIsA32BitNumber) {
  test::ScopedRegistry registry;
  const std::string key = "HKEY_CURRENT_USER\\SOFTWARE\\Test";
  struct Case {
    const char* text;
    std::optional<std::uint32_t> value;
  };
  const Case cases[] = {
      {"1", 1u},           {" 0 ", 0u},        {"4294967295", 0xFFFFFFFFu}, {"-1", 0xFFFFFFFFu},
      {"0x24", 0x24u},     {"-2147483648", 0x80000000u},
      {"4294967296", std::nullopt}, {"-2147483649", std::nullopt}, {"1.0", std::nullopt}, {"yes", std::nullopt},
      {"", std::nullopt},  {"0x", std::nullopt}, {"0x-1", std::nullopt},
  };
  for (const Case& c : cases) {
    registry.setValue(key, "value", c.text);
    const auto opened = RegistryKey::currentUser().openSubKey("SOFTWARE\\Test");
    ASSERT_TRUE(opened) << c.text;
    EXPECT_EQ(opened->readValue("VALUE"), c.value) << "'" << c.text << "'";
  }
  EXPECT_FALSE(RegistryKey::currentUser().openSubKey("SOFTWARE\\Test")->readValue("missing"));
  registry.clear();
  EXPECT_FALSE(RegistryKey::currentUser().openSubKey("SOFTWARE\\Test"));
}

}  // namespace
}  // namespace bw
