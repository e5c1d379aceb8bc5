/*
 * Checks small numeric helpers: comparisons and signs, snapping to a target, guards for values
 * about to be used, and arrays whose indices start at a chosen bound. The scalar functions run
 * through tables of inputs and exact results. The array tests fill elements by their own indices
 * and read them back at the corners, then release them with the lower bounds used for allocation.
 * An error is expected to arrive as an exception after its message went to standard error.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "foundation/NumericHelpers.h"

namespace bw {
namespace {

TEST(NumericHelpersTest, ComparisonAndSignTable) {
  struct Case {
    double a, b, max, min, transfer;
  };
  // The last column is the size of a with the sign of b, where a zero b counts as positive: (-4,
  // 1) fails to be 4 and stays -4, because a negative b turns the sign and a positive b leaves a
  // alone.
  const Case cases[] = {
      {2, 3, 3, 2, 2},
      {3, 2, 3, 2, 3},
      {2, 2, 2, 2, 2},
      {-4, 1, 1, -4, -4},
      {4, -1, 4, -1, -4},
      {-4, -1, -1, -4, -4},
      {4, 1, 4, 1, 4},
      {4, 0, 4, 0, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "(" << c.a << ", " << c.b << ")");
    EXPECT_EQ(maxOf(c.a, c.b), c.max);
    EXPECT_EQ(minOf(c.a, c.b), c.min);
    EXPECT_EQ(transferSign(c.a, c.b), c.transfer);
  }
  EXPECT_EQ(signOf(0.0), 0.0);
  EXPECT_EQ(signOf(-0.5), -1.0);
  EXPECT_EQ(signOf(2.0), 1.0);
  EXPECT_EQ(maxOfInt(-3, 5), 5);
  EXPECT_EQ(minOfFloat(1.5f, -1.5f), -1.5f);
  EXPECT_EQ(squareOf(3.0), 9.0);
  EXPECT_DOUBLE_EQ(raiseToPower(2.0, 0.5), std::sqrt(2.0));

  const double nan = std::numeric_limits<double>::quiet_NaN();
  // Comparisons with NaN are false, so a NaN in second place loses and the first operand comes
  // back. The reverse order is not covered here.
  EXPECT_EQ(maxOf(1.0, nan), 1.0);
  EXPECT_EQ(minOf(1.0, nan), 1.0);
}

// The tolerance is inclusive: 5 snaps to 4 within 1, but not within 0.5. A snapped value must
// equal the target exactly, hence EXPECT_EQ without a margin.
TEST(NumericHelpersTest, SnapToTargetWithinTheToleranceOnly) {
  const struct {
    double value, target, tolerance, snapped;
  } cases[] = {
      {0.4 + 1e-10, 0.4, 1e-9, 0.4},   {0.4 - 0.9e-9, 0.4, 1e-9, 0.4}, {0.4 + 2e-9, 0.4, 1e-9, 0.4 + 2e-9},
      {-3.0, -3.0, 0.0, -3.0},         {5.0, 4.0, 1.0, 4.0},          {5.0, 4.0, 0.5, 5.0},
  };
  for (const auto& c : cases) {
    double value = c.value;
    snapToTarget(value, c.target, c.tolerance);
    EXPECT_EQ(value, c.snapped) << c.value << " to " << c.target << " within " << c.tolerance;
  }
}

// The guards models put before a value they compute with, a divisor and a count that bounds
// a loop: 1e35 is "not given", and nothing infinite or NaN gets through.
TEST(NumericHelpersTest, UsableValuesDivisorsAndBoundedCounts) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // The three guards differ on purpose. -3 can divide but is not usable, 0 can bound a loop but
  // cannot divide, and 1e35 can divide although it is not usable. A count is accepted up to 1000
  // inclusive, so 1000.5 fails.
  const struct {
    double x;
    bool usable, divides, boundedCount;
  } cases[] = {
      {2.5, true, true, true},      {0.0, false, false, true},     {-3.0, false, true, true},
      {1e35, false, true, false},   {2e35, false, true, false},    {inf, false, false, false},
      {-inf, false, false, false},  {nan, false, false, false},    {1000.0, true, true, true},
      {1000.5, true, true, false},  {1e-300, true, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.x);
    EXPECT_EQ(usable(c.x), c.usable);
    EXPECT_EQ(divides(c.x), c.divides);
    EXPECT_EQ(isBoundedCount(c.x), c.boundedCount);
  }
}

TEST(NumericHelpersTest, OffsetVectorsAreIndexedFromTheirLowerBound) {
  double* v = allocateDoubleVector(1, 3);
  v[1] = 1.0;
  v[2] = 2.0;
  v[3] = 3.0;
  EXPECT_EQ(v[1] + v[2] + v[3], 6.0);
  deleteVector(v);

  int* w = allocateCheckedIntVector(-2, 2);
  for (long i = -2; i <= 2; ++i) w[i] = static_cast<int>(i);
  EXPECT_EQ(w[-2] + w[2], 0);
  // The pointer is shifted by the lower bound, so a vector that does not start at the default
  // bound has to be released with its own, here -2.
  deleteVector(w, -2);
}

TEST(NumericHelpersTest, OffsetMatricesAndTensors) {
  // The bounds come in pairs, rows 1 to 3 and columns 0 to 4. Releasing takes just the two lower
  // bounds, which undo the shifts.
  double** m = allocateDoubleMatrix(1, 3, 0, 4);
  for (long i = 1; i <= 3; ++i)
    for (long j = 0; j <= 4; ++j) m[i][j] = static_cast<double>(10 * i + j);
  EXPECT_EQ(m[3][4], 34.0);
  EXPECT_EQ(m[2][0], 20.0);
  freeDoubleMatrix(m, 1, 0);

  float*** t = allocateFloatTensor(1, 2, 1, 3, 1, 4);
  for (long i = 1; i <= 2; ++i)
    for (long j = 1; j <= 3; ++j)
      for (long k = 1; k <= 4; ++k) t[i][j][k] = static_cast<float>(100 * i + 10 * j + k);
  EXPECT_EQ(t[2][3][4], 234.0f);
  EXPECT_EQ(t[1][2][1], 121.0f);
  freeTensor(t, 1, 1, 1);

  float block[6] = {1, 2, 3, 4, 5, 6};
  // The block is read row by row, so row 2 starts at its fourth element, 4. No floats are copied.
  float** c = convertToMatrix(block, 1, 2, 1, 3);
  EXPECT_EQ(c[2][1], 4.0f);
  // Rows 1 to 2 and columns 2 to 3 are renumbered from 0, so sub[0][0] is c[1][2] = 2 and
  // sub[1][1] is c[2][3] = 6.
  float** sub = makeSubmatrix(c, 1, 2, 2, 3, 0, 0);
  EXPECT_EQ(sub[0][0], 2.0f);
  EXPECT_EQ(sub[1][1], 6.0f);
  // Both views own just their row pointers. The floats belong to the local block and must not be
  // freed.
  freeRowPointers(sub, 0);
  freeRowPointers(c, 1);
}

TEST(NumericHelpersTest, NumericalErrorReportsAndThrowsInsteadOfExiting) {
  testing::internal::CaptureStderr();
  EXPECT_THROW(reportNumericalError("allocation failure in vector()"), NumericalError);
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(err,
            "Numerical Recipes run-time error...\nallocation failure in vector()\n...now exiting to system...\n");
}

}  // namespace
}  // namespace bw
