#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/siblings/PrecisionRound.h"

namespace bw {
namespace {

TEST(PrecisionRoundTest, HalvesGoAwayFromZeroAtTheGivenPlace) {
  struct Case {
    double value;
    int digits;
    double expected;
  };
  const Case cases[] = {
      {0.123456, 4, 0.1235},  {12.3456, 2, 12.35},    {-12.3456, 2, -12.35}, {1234.5, 0, 1235.0},
      {-1234.5, 0, -1235.0},  {2.5, 0, 3.0},          {1.005, 2, 1.01},      {123456.0, -2, 123500.0},
      {-149.0, -2, -100.0},   {5.5e-8, 9, 5.5e-8},    {5.55e-8, 9, 5.6e-8},  {0.0, 3, 0.0},
      {1e35, 2, 1e35},        {123.0, -400, 0.0},     {0.4, 400, 0.4},
  };
  for (const Case& c : cases) {
    double v = c.value;
    precisionRound(&v, c.digits);
    EXPECT_DOUBLE_EQ(v, c.expected) << c.value << " at " << c.digits;
  }
}

// What cannot be rounded is left as it is: no value at all, values that are not finite, and
// values too large for the scaled digits to be whole numbers in a double.
TEST(PrecisionRoundTest, WhatCannotBeRoundedIsLeftAlone) {
  precisionRound(nullptr, 2);  // must not be dereferenced
  const double inf = std::numeric_limits<double>::infinity();
  for (double value : {inf, -inf, 1e300, -1e300, 123456789012345678.0}) {
    double v = value;
    precisionRound(&v, 2);
    EXPECT_EQ(v, value) << value;
  }
  double nan = std::numeric_limits<double>::quiet_NaN();
  precisionRound(&nan, 2);
  EXPECT_TRUE(std::isnan(nan));
}

}  // namespace
}  // namespace bw
