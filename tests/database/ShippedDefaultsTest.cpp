/*
 * Checks the operation defaults that the project schema ships, both as rows counted by SQL and as
 * values served by the defaults set. Before each test the fixture connects a project and the
 * defaults singleton is opened on it; afterwards the singleton is destroyed, so the next test
 * loads afresh. The id lists at the top drive the checks: which rows must exist, which values may
 * be zero, and which rows carry a word in place of a number.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "database/OperationDefaultsSet.h"
#include "platform/material/AmbientConditions.h"
#include "support/HostDoubles.h"
#include "support/ProjectFixture.h"

namespace bw::test {
namespace {

// Every default id that the engine's readers ask for.
const long kIdsRead[] = {
    0, 1, 3, 4, 5, 7, 8, 11, 12, 13, 14, 16, 18, 21, 22, 23,
    24, 25, 26, 27, 28, 29, 30, 31, 34, 36, 38, 39, 40, 41, 42, 43,
    44, 45, 47, 49, 51, 52, 54, 56, 57, 58, 59, 61, 62, 63, 64, 65,
    66, 67, 69, 70, 71, 72, 73, 74, 75, 76, 77, 78, 79, 80, 81, 82,
    83, 84, 85, 86, 87, 88, 89, 90, 91, 92, 93, 94, 95, 96, 97, 98,
    99, 100, 101, 102, 103, 104, 105, 106, 107, 108, 109, 110, 111, 112, 113, 115,
    116, 117, 118, 119, 120, 121, 122, 123, 124, 128, 129, 130, 131, 132, 133, 134,
    135, 136, 137, 138, 139, 140, 141, 142, 143, 144, 145, 146, 147, 148, 150, 151,
    152, 153, 154, 156, 157, 158, 159, 160, 161, 162, 163, 164, 165, 166, 167, 168,
    169, 170, 171, 172, 173, 174, 175, 176, 177, 178, 179, 180, 181, 182, 183, 184,
    185, 186, 187, 188, 189, 190, 191, 192, 193, 194, 197, 198, 199, 200, 201, 202,
    203, 204, 205, 206, 207, 208, 209, 210, 211, 212, 213, 214, 215, 216, 217, 218,
    219, 220, 221, 222, 223, 224, 225, 226, 227, 228, 229, 230, 231, 232, 233, 234,
    235, 236, 237, 240, 241, 242, 243, 244, 245, 246, 247, 248, 249, 250, 251, 252,
    253, 254, 255, 256, 257, 258, 259, 262, 263, 264, 265, 266, 267, 268, 269, 270,
    271, 273, 274, 275, 276, 277, 278, 279, 280, 281, 282, 283, 284, 285, 286,
};

// Ids whose value is used as a divisor or is a flow: zero would stop a model dead.
const long kDivisorAndFlowIds[] = {
    3, 8, 11, 13, 18, 22, 27, 30, 34, 36, 39, 43, 45, 51, 56, 61, 64, 65, 69, 82, 83, 94,
    113, 116, 118, 122, 123, 124, 128, 129, 130, 132, 140, 142, 144, 151, 152, 160, 161,
    165, 166, 168, 171, 172, 173, 180, 192, 193, 194, 203, 208, 209, 217, 223, 248, 256,
    257, 270, 278, 279,
};

// Ids that may sit at 0: no material (0), air (117, 184), no lining, no derivative action,
// and two freeze-dry values that nothing computes with.
const std::set<long> kMayBeZero = {0, 86, 117, 184, 186, 188, 230};

// Ids whose unit text is a setting word and which carry no value.
const std::map<long, std::set<std::string>> kSettings = {
    {162, {"Wet", "Dry"}}, {210, {"Wet", "Dry"}}, {212, {"Yes", "No"}},
    {216, {"Final", "Initial"}}, {241, {"Hide", "Normal", "Maximized", "Minimized"}},
    {242, {"Yes", "No"}}, {267, {"Automatic", "Manual"}},
    {273, {"Vessel Contents", "Device Inlet"}}, {274, {"Yes", "No"}},
    {281, {"1994 ACT", "HEI"}}, {282, {"Yes", "No"}}, {283, {"CounterCurrent", "CoCurrent"}},
};

// The project schema as shipped, read through the defaults set.
class ShippedDefaultsTest : public ::testing::Test {
 protected:
  // The project is connected before Instance() is asked for the defaults, since the set reads them
  // from that project. The rows are counted by SQL on the project's path, so the count does not
  // depend on the class under test.
  void SetUp() override {
    fixture.connect();
    defaults = COperationDefaultsSet::Instance();
    ASSERT_TRUE(defaults->IsOpen());
    shippedIds = queryLong(fixture.projectPath(), "SELECT COUNT(*) FROM [PREFER-OperationDefaults]");
  }
  void TearDown() override {
    // Both singletons outlive the test object. The set is destroyed and the ambient conditions go
    // back to 298.15 K and 101325 Pa for whichever test runs next.
    COperationDefaultsSet::Destroy();
    CAmbientConditions::Instance()->setAmbient(298.15, 101325.0);
  }

  bool shipped(long id) const {
    // Exactly one row counts as shipped: an id stored twice gives 2 and fails, just as a missing
    // one does with 0.
    return queryLong(fixture.projectPath(),
                     "SELECT COUNT(*) FROM [PREFER-OperationDefaults] WHERE OPDefaultID = " + std::to_string(id)) == 1;
  }

  // Declared before the fixture, so it already exists when SetUp connects and loads, and it is
  // destroyed after the fixture.
  MessageCapture messages;
  ProjectFixture fixture;
  COperationDefaultsSet* defaults = nullptr;
  long shippedIds = 0;
};

TEST_F(ShippedDefaultsTest, HoldsEveryIdTheReadersAskForOnce) {
  for (long id : kIdsRead) EXPECT_TRUE(shipped(id)) << "default " << id << " not shipped once";
  // Once each listed id is found exactly once, equal totals leave no room for an extra row. This
  // relies on kIdsRead naming no id twice: a repeat would raise the expected count by one.
  EXPECT_EQ(shippedIds, static_cast<long>(std::size(kIdsRead))) << "a shipped id that no reader asks for";
  EXPECT_EQ(defaults->table().getCount(), shippedIds);
}

TEST_F(ShippedDefaultsTest, EveryValueLoadsWithoutAMessageAndIsSound) {
  // Nothing has been read in this body yet, so these are the messages from SetUp. front() is
  // evaluated only when the check fails, that is, when the list has an entry.
  EXPECT_TRUE(messages.messages().empty()) << messages.messages().front();
  for (long id : kIdsRead) {
    const double value = defaults->getDefault(id);
    const auto setting = kSettings.find(id);
    if (setting != kSettings.end()) {
      // A row without a number reads as 1e35. The continue below keeps these ids away from the
      // range checks, where 1e35 would break the limit of 1e20.
      EXPECT_EQ(value, 1e35) << "setting " << id << " carries a value";
      EXPECT_TRUE(setting->second.count(defaults->getDefaultUOM(id)))
          << "setting " << id << " reads \"" << defaults->getDefaultUOM(id) << "\"";
      continue;
    }
    if (kMayBeZero.count(id))
      EXPECT_GE(value, 0.0) << "default " << id;
    else
      EXPECT_GT(value, 0.0) << "default " << id;
    // Catches a numeric default whose value is missing: 1e35 would pass the check for a positive
    // value and fail here.
    EXPECT_LT(value, 1e20) << "default " << id;
  }
  // Does not consult kMayBeZero, so a divisor that is also listed there still fails at 0.
  for (long id : kDivisorAndFlowIds) EXPECT_GT(defaults->getDefault(id), 0.0) << "divisor or flow " << id;
}

TEST_F(ShippedDefaultsTest, KeyValuesInInternalUnits) {
  EXPECT_DOUBLE_EQ(defaults->getDefault(42), 298.15);
  EXPECT_DOUBLE_EQ(defaults->getDefault(43), 101325.0);
  EXPECT_DOUBLE_EQ(CAmbientConditions::Instance()->getPressure(), 101325.0);
  // A sweep starts only when its final pressure equals the ambient pressure.
  EXPECT_EQ(defaults->getDefault(57), defaults->getDefault(43));
  EXPECT_EQ(defaults->getDefaultAsLong(117), 0);
  EXPECT_EQ(defaults->getDefaultAsLong(184), 0);
  EXPECT_NEAR(defaults->getDefault(16), 10.0, 1e-9);  // a difference, not 283.15 K
  EXPECT_LE(defaults->getDefault(217), 100.0);        // a percentage
  // Unlike the two air ids above, which read 0, these must each give a whole number above 0.
  for (long gas : {23L, 28L, 58L, 63L, 198L, 200L, 202L, 218L, 219L})
    EXPECT_GT(defaults->getDefaultAsLong(gas), 0) << gas;
}

}  // namespace
}  // namespace bw::test
