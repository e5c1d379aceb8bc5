#include <gtest/gtest.h>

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

TEST(PrecisionRoundTest, ANullPointerIsLeftAlone) { precisionRound(nullptr, 2); }

}  // namespace
}  // namespace bw
