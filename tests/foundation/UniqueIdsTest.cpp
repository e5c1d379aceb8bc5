/*
 * Checks the id generators, which hash the text of a GUID into a number and draw again while that
 * number is one they exclude. Some tests draw many times from the system source; others put a
 * GuidSourceOverride in its place, so that the ids, the number of draws and the failures are known
 * in advance. An override has to be alive while the generator runs, and MessageCapture counts the
 * messages that failed draws leave.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <regex>

#include "foundation/UniqueIds.h"
#include "support/GuidSourceOverride.h"
#include "support/HostDoubles.h"

namespace bw {
namespace {

using test::GuidSourceOverride;

TEST(UniqueIdsTest, GeneratorsNeverReturnTheirExcludedValues) {
  for (int i = 0; i < 100000; ++i) {
    const long id = createUniqueID();
    ASSERT_TRUE(id != 0 && id != -1 && !(id >= 100001 && id <= 1000000)) << id;
    // The failure answer is ruled out separately, so a run of failed draws cannot pass as an id.
    ASSERT_NE(id, kIdDrawFailed);
  }
  for (int i = 0; i < 100000; ++i) {
    const long id = createStepUniqueID();
    ASSERT_TRUE(id != 0 && id != -1 && !(id >= 10000 && id <= 39999)) << id;
  }
  for (int i = 0; i < 1000; ++i) {
    const long id = createLargeUniqueID();
    ASSERT_TRUE(id != 0 && id != -1 && !(id >= 1 && id <= 100000)) << id;
    const long four = createFourDigitID();
    ASSERT_TRUE(four >= 1000 && four <= 9999) << four;
  }
}

// A drawn id in a generator's excluded range is drawn again: the source first gives a GUID
// whose id is excluded, then one whose id (1455205336) every generator allows.
TEST(UniqueIdsTest, AnExcludedIdIsDrawnAgain) {
  // Only data1 varies. The ids expected below come from hashing the whole GUID text, so changing
  // any of the fixed fields means working them out again.
  auto guid = [](std::uint32_t data1) {
    Guid g;
    g.data1 = data1;
    g.data2 = 0xBEEF;
    g.data3 = 0x4ACE;
    g.data4 = {0x8F, 0x01, 0xA2, 0xB3, 0xC4, 0xD5, 0xE6, 0xF7};
    return g;
  };
  constexpr long kAllowed = 1455205336;
  struct Case {
    const char* name;
    long (*generator)();
    std::uint32_t excludedData1;
    long excludedId;
  };
  const Case cases[] = {
      {"unique", createUniqueID, 0x253A, 594179},          // within 100001..1000000
      {"step", createStepUniqueID, 0x1E278, 13777},        // within 10000..39999
      {"large", createLargeUniqueID, 0x1E278, 13777},      // within 1..100000
      {"any", createAnyUniqueID, 0x253A, 594179},          // nothing excluded: kept
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int draws = 0;
    // The first draw gives the excluded GUID and later ones the allowed GUID. The counter restarts
    // at zero for each case, and the lambda holds it by reference so the test can read it
    // afterwards.
    GuidSourceOverride scripted([&](Guid& g) {
      g = guid(draws++ == 0 ? c.excludedData1 : 0x0123ABCD);
      return true;
    });
    const bool redraws = c.generator != createAnyUniqueID;
    EXPECT_EQ(c.generator(), redraws ? kAllowed : c.excludedId);
    EXPECT_EQ(draws, redraws ? 2 : 1);
  }

  // A failed draw hashes the empty text to 0, which the non-zero generator draws again.
  test::MessageCapture capture;
  int draws = 0;
  // The GUID is filled in even when the draw fails. If the generator ignored the false result it
  // would accept that GUID at once, and draws would be 1 instead of 2.
  GuidSourceOverride failingOnce([&](Guid& g) {
    g = guid(0x0123ABCD);
    return draws++ > 0;
  });
  EXPECT_EQ(createNonZeroUniqueID(), kAllowed);
  EXPECT_EQ(draws, 2);
  EXPECT_EQ(capture.count("System Error creating Globally Unique ID"), 1);
}

TEST(UniqueIdsTest, FourDigitIdKeepsTheLeadingDigits) {
  // The sign is dropped and digits are cut from the right until four remain: -98765 gives 9876,
  // and 10000 gives 1000, the smallest possible result.
  EXPECT_EQ(createFourDigitIDFrom([] { return 123456789L; }), 1234);
  EXPECT_EQ(createFourDigitIDFrom([] { return -98765L; }), 9876);
  EXPECT_EQ(createFourDigitIDFrom([] { return 10000L; }), 1000);
  int calls = 0;
  // Values below 10000 are drawn again.
  EXPECT_EQ(createFourDigitIDFrom([&] { return ++calls < 3 ? 42L : 55555L; }), 5555);
  // 42 is refused twice and 55555 is taken on the third call.
  EXPECT_EQ(calls, 3);
}

TEST(UniqueIdsTest, GuidTextHasTheFixedFormat) {
  GuidSourceOverride fixed([](Guid& g) {
    g.data1 = 0x0123ABCD;
    g.data2 = 0xBEEF;
    g.data3 = 0x4ACE;
    g.data4 = {0x8F, 0x01, 0xA2, 0xB3, 0xC4, 0xD5, 0xE6, 0xF7};
    return true;
  });
  // The third group is in lower case while the others are in upper case, and the line end belongs
  // to the text.
  EXPECT_EQ(createGuidText(), "{0123ABCD-BEEF-4ace-8F01-A2B3C4D5E6F7}\r\n");
}

TEST(UniqueIdsTest, SystemGuidTextsMatchTheFormatAndDiffer) {
  const std::regex format(R"(\{[0-9A-F]{8}-[0-9A-F]{4}-[0-9a-f]{4}-[0-9A-F]{4}-[0-9A-F]{12}\}\r\n)");
  const std::string a = createGuidText();
  const std::string b = createGuidText();
  EXPECT_TRUE(std::regex_match(a, format)) << a;
  EXPECT_NE(a, b);
}

TEST(UniqueIdsTest, FailingGuidSourceStopsWithAReportedFailure) {
  test::MessageCapture capture;
  GuidSourceOverride failing([](Guid&) { return false; });
  EXPECT_EQ(createGuidText(), "");
  EXPECT_EQ(capture.count("System Error creating Globally Unique ID"), 1);

  capture.clear();
  EXPECT_EQ(createUniqueID(), kIdDrawFailed);
  // Each failed draw reports once, and giving up after kMaxIdDraws adds one message of its own.
  // The limit is what ends the loop when the source never recovers.
  EXPECT_EQ(capture.count("System Error creating Globally Unique ID"), kMaxIdDraws);
  EXPECT_EQ(capture.count("Error creating Globally Unique ID"), 1);
  EXPECT_EQ(createFourDigitID(), kIdDrawFailed);
  // Without exclusions the first (empty-text) draw is the answer.
  EXPECT_EQ(createAnyUniqueID(), 0);
}

TEST(UniqueIdsTest, HashOfEmptyTextIsZero) {
  EXPECT_EQ(hashText(""), 0u);
  EXPECT_NE(hashText("{A}"), hashText("{B}"));
}

}  // namespace
}  // namespace bw
