/*
 * Checks the table of operation defaults: converting a stored number and its unit to internal
 * units, looking entries up by id, and rounding to a whole number. Conversion depends on the id as
 * well as the unit, since the same "C" is an absolute temperature for one id and a difference for
 * another. The fixture captures messages so that tests can tell a silent conversion from a
 * reported one.
 */
#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>

#include "foundation/NumericHelpers.h"
#include "foundation/OperationDefaultsTable.h"
#include "support/HostDoubles.h"

namespace bw {
namespace {

struct StoredCase {
  long id;
  // No value stands for an entry stored without a number; it normalises to kNotGiven whatever its
  // unit.
  std::optional<double> stored;
  std::string uom;
  double expected;
};

class OperationDefaultsTableTest : public ::testing::Test {
 protected:
  test::MessageCapture messages;
};

TEST_F(OperationDefaultsTableTest, ValuesAreNormalisedToInternalUnits) {
  // Id 42 adds the offset, 25 + 273.15 = 298.15, while id 16 keeps 25 because a difference has
  // none. Fahrenheit differences scale by 5/9, so 9 becomes 5 and 18 becomes 10. The flow for id
  // 36 is 3.6 / 3600 = 0.001.
  const StoredCase cases[] = {
      {42, 25.0, "C", 298.15},          // absolute temperature
      {43, 1.0, "atm", 101325.0},
      {36, 3.6, "Cubic m/h", 0.001},    // volume flow, molar density 1
      {1, 2.0, "h", 7200.0},
      {12, 20.0, "percent", 20.0},      // percentages stay percentages
      {21, 3.0, "", 3.0},               // no unit: as stored
      {16, 25.0, "C", 25.0},            // temperature differences
      {16, 9.0, "F", 5.0},
      {16, 9.0, "R", 5.0},
      {16, 5.0, "K", 5.0},
      {147, 10.0, "C", 10.0},
      {153, 18.0, "F", 10.0},
      {16, 25.0, "c", 25.0},            // a difference's unit in any case, as the conversion finds it
      {153, 18.0, "f", 10.0},
      {197, 3.0, "kg/h", 3.0},          // kept as stored
      {42, std::nullopt, "C", kNotGiven},
      {16, std::nullopt, "C", kNotGiven},
      {197, std::nullopt, "kg/h", kNotGiven},
      {42, std::numeric_limits<double>::infinity(), "C", kNotGiven},
  };
  for (const StoredCase& c : cases) {
    // The margin grows with the expected value, as a fixed 1e-9 would be meaningless next to
    // kNotGiven.
    EXPECT_NEAR(OperationDefaultsTable::normalise(c.id, c.stored, c.uom), c.expected, 1e-9 * (1 + c.expected))
        << "id " << c.id << " unit \"" << c.uom << "\"";
  }
  EXPECT_TRUE(messages.messages().empty());
}

TEST_F(OperationDefaultsTableTest, UnknownUnitIsReportedAndLeftAsStored) {
  EXPECT_EQ(OperationDefaultsTable::normalise(5, 7.0, "furlong"), 7.0);
  ASSERT_EQ(messages.messages().size(), 1u);
  EXPECT_NE(messages.messages()[0].find("\"furlong\""), std::string::npos);
}

TEST_F(OperationDefaultsTableTest, LookupsTakeTheFirstEntryOfAnId) {
  OperationDefaultsTable table;
  table.add(59, 80.0, "percent");
  // A repeated id is stored and counted, but the lookups keep answering from the earlier entry.
  table.add(59, 50.0, "Pa");
  table.add(283, std::nullopt, "CounterCurrent");
  ASSERT_EQ(table.getCount(), 3);

  EXPECT_EQ(table.getDefault(59), 80.0);
  EXPECT_EQ(table.getDefaultAsLong(59), 80);
  EXPECT_EQ(table.getDefaultUOM(59), "percent");
  // An entry may carry just text in its unit field; its number then reads as kNotGiven, unlike the
  // 0 of an absent id.
  EXPECT_EQ(table.getDefault(283), kNotGiven);
  EXPECT_EQ(table.getDefaultUOM(283), "CounterCurrent");

  // Absent ids answer 0 and the empty text; 117 and 184 at 0 mean air to their readers.
  EXPECT_EQ(table.getDefault(117), 0.0);
  EXPECT_EQ(table.getDefaultAsLong(117), 0);
  EXPECT_EQ(table.getDefaultUOM(117), "");

  table.clear();
  EXPECT_TRUE(table.isEmpty());
  EXPECT_EQ(table.getDefault(59), 0.0);
  EXPECT_EQ(table.getDefaultUOM(283), "");
}

TEST_F(OperationDefaultsTableTest, AsLongRoundsHalfAwayFromZeroWithinThirtyTwoBits) {
  // A value outside the 32-bit range gives 0 and is not clamped. 2147483647.5 is already too
  // large, since it would round up to 2147483648. The lowest int is written as a subtraction
  // because 2147483648 does not fit an int literal.
  const struct {
    double stored;
    int expected;
  } cases[] = {
      {2.5, 3},   {-2.5, -3}, {2.4999, 2}, {-2.4999, -2},   {0.0, 0},
      {0.49, 0},  {-0.49, 0}, {11488.0, 11488},             {2147483647.0, 2147483647},
      {-2147483648.0, -2147483647 - 1},  {2147483647.5, 0}, {-2147483648.5, 0},
      {3e9, 0},   {kNotGiven, 0},
  };
  for (const auto& c : cases) {
    OperationDefaultsTable table;
    table.add(23, c.stored, "");
    EXPECT_EQ(table.getDefaultAsLong(23), c.expected) << c.stored;
  }
}

}  // namespace
}  // namespace bw
