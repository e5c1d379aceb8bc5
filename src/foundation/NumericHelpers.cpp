/*
 * Small predicates and arithmetic come first, then allocators that hand out pointers shifted so
 * that a caller indexes from its own lower bound. Each block allocated here keeps one spare slot
 * ahead of its first element, and the matching release undoes the shift, so it must be given the
 * same lower bounds as the allocation. Vectors come from new[], while row tables and matrix values
 * come from malloc and calloc, so their releases cannot be exchanged. A failed malloc or calloc
 * leaves through reportNumericalError, which throws.
 */
#include "foundation/NumericHelpers.h"

#include <cmath>
#include <cstdarg>
#include <cstdlib>
#include <new>

namespace bw {

bool isGivenValue(double value) { return value != 1e35 && std::isfinite(value); }

// Only the positive marker is exempt from the size limit: 1e35 passes, while -1e35 and 2e30 are
// refused.
const char* unrecordableResultReason(double value) {
  constexpr double kLargestResult = 1e30;
  if (!std::isfinite(value)) return "not a finite number";
  if (std::fabs(value) >= kLargestResult && value != kNotGiven) return "of magnitude 1e30 or more";
  return nullptr;
}

// A comparison with NaN is false, so a comes back then: maxOf(1, NaN) is 1 but maxOf(NaN, 1) is
// NaN. minOf and the float versions follow the same rule.
double maxOf(double a, double b) { return b > a ? b : a; }
double minOf(double a, double b) { return a > b ? b : a; }
double raiseToPower(double base, double exponent) { return std::pow(base, exponent); }
double transferSign(double a, double b) { return b < 0 ? -std::fabs(a) : a; }
float maxOfFloat(float a, float b) { return b > a ? b : a; }
float minOfFloat(float a, float b) { return a > b ? b : a; }
long maxOfInt(long a, long b) { return b > a ? b : a; }
long minOfInt(long a, long b) { return a > b ? b : a; }
double squareOf(double x) { return x * x; }
float squareOfFloat(float x) { return x * x; }
double signOf(double x) { return x > 0 ? 1.0 : (x < 0 ? -1.0 : 0.0); }

void snapToTarget(double& value, double target, double tolerance) {
  if (std::fabs(value - target) <= tolerance) value = target;
}

// NaN fails both comparisons, so it is refused without a test of its own.
bool usable(double value) { return value > 0.0 && value < 1e35; }
bool divides(double divisor) { return divisor != 0.0 && std::isfinite(divisor); }
bool isBoundedCount(double count) { return std::isfinite(count) && count <= kMostRepeats; }

void reportNumericalError(const std::string& text) {
  printToStream(stderr, "Numerical Recipes run-time error...\n");
  // The text goes in as an argument, not as the format, so a percent sign in it is printed as it
  // stands.
  printToStream(stderr, "%s\n", text.c_str());
  printToStream(stderr, "...now exiting to system...\n");
  throw NumericalError(text);
}

void printToStream(std::FILE* stream, const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::vfprintf(stream, format, args);
  va_end(args);
}

namespace {

// The block holds high-low+2 elements; element low is the block's second slot.
template <typename T>
T* offsetVector(long low, long high) {
  // For [0, 2] this makes 4 zeroed elements and index 0 is block[1]; for low = 1 the shift cancels
  // and the result is the block's own start.
  T* block = new T[static_cast<std::size_t>(high - low + 2)]();
  return block - low + 1;
}

// Builds a row table over one contiguous zeroed block. For rows 1..2 and columns 1..3 the block
// holds 7 values: row 1 begins at elements[1] and row 2, cols further on, at elements[4].
template <typename T>
T** offsetMatrix(long rowLow, long rowHigh, long colLow, long colHigh) {
  const long rows = rowHigh - rowLow + 1;
  const long cols = colHigh - colLow + 1;
  auto** rowPointers = static_cast<T**>(std::malloc(static_cast<std::size_t>(rows + 1) * sizeof(T*)));
  if (!rowPointers) reportNumericalError("allocation failure 1 in matrix()");
  rowPointers = rowPointers + 1 - rowLow;
  auto* elements = static_cast<T*>(std::calloc(static_cast<std::size_t>(rows * cols + 1), sizeof(T)));
  if (!elements) {
    // The table pointer is already shifted, so the shift is undone before the free. This must
    // precede the report, which throws.
    std::free(rowPointers + rowLow - 1);
    reportNumericalError("allocation failure 2 in matrix()");
  }
  rowPointers[rowLow] = elements + 1 - colLow;
  for (long i = rowLow + 1; i <= rowHigh; ++i) rowPointers[i] = rowPointers[i - 1] + cols;
  return rowPointers;
}

template <typename T>
void freeOffsetMatrix(T** matrix, long rowLow, long colLow) {
  if (!matrix) return;
  // The values go first because their address is read from the row table that the next line
  // releases.
  std::free(matrix[rowLow] + colLow - 1);
  std::free(matrix + rowLow - 1);
}

}  // namespace

short* allocateShortVector(long low, long high) { return offsetVector<short>(low, high); }
int* allocateIntVector(long low, long high) { return offsetVector<int>(low, high); }
double* allocateDoubleVector(long low, long high) { return offsetVector<double>(low, high); }

// Uses the non-throwing new, so that running out of memory surfaces as NumericalError; the other
// vector allocators let std::bad_alloc through.
int* allocateCheckedIntVector(long low, long high) {
  int* block = new (std::nothrow) int[static_cast<std::size_t>(high - low + 2)]();
  if (!block) reportNumericalError("allocation failure in vector()");
  return block - low + 1;
}

double** allocateDoubleMatrix(long rowLow, long rowHigh, long colLow, long colHigh) {
  return offsetMatrix<double>(rowLow, rowHigh, colLow, colHigh);
}

float** allocateFloatMatrix(long rowLow, long rowHigh, long colLow, long colHigh) {
  return offsetMatrix<float>(rowLow, rowHigh, colLow, colHigh);
}

// Three blocks are chained: row pointers, column pointers and zeroed values. For rows 1..2,
// columns 1..3 and depth 1..4, t[1][3] starts 8 values after t[1][1], and t[2][1] starts 12 after
// it, so the values stay contiguous across rows.
float*** allocateFloatTensor(long rowLow, long rowHigh, long colLow, long colHigh, long depthLow, long depthHigh) {
  const long rows = rowHigh - rowLow + 1;
  const long cols = colHigh - colLow + 1;
  const long depth = depthHigh - depthLow + 1;
  auto*** t = static_cast<float***>(std::malloc(static_cast<std::size_t>(rows + 1) * sizeof(float**)));
  if (!t) reportNumericalError("allocation failure 1 in f3tensor()");
  t = t + 1 - rowLow;
  auto** planes = static_cast<float**>(std::malloc(static_cast<std::size_t>(rows * cols + 1) * sizeof(float*)));
  if (!planes) {
    std::free(t + rowLow - 1);
    reportNumericalError("allocation failure 2 in f3tensor()");
  }
  t[rowLow] = planes + 1 - colLow;
  auto* values = static_cast<float*>(std::calloc(static_cast<std::size_t>(rows * cols * depth + 1), sizeof(float)));
  if (!values) {
    std::free(planes);
    std::free(t + rowLow - 1);
    reportNumericalError("allocation failure 3 in f3tensor()");
  }
  t[rowLow][colLow] = values + 1 - depthLow;
  for (long j = colLow + 1; j <= colHigh; ++j) t[rowLow][j] = t[rowLow][j - 1] + depth;
  for (long i = rowLow + 1; i <= rowHigh; ++i) {
    t[i] = t[i - 1] + cols;
    t[i][colLow] = t[i - 1][colLow] + cols * depth;
    for (long j = colLow + 1; j <= colHigh; ++j) t[i][j] = t[i][j - 1] + depth;
  }
  return t;
}

// Only the row table is allocated; the block stays the caller's. It has no spare slot, so
// [rowLow][colLow] is block[0], and the result must be released with freeRowPointers, not
// freeMatrix.
float** convertToMatrix(float* block, long rowLow, long rowHigh, long colLow, long colHigh) {
  const long rows = rowHigh - rowLow + 1;
  const long cols = colHigh - colLow + 1;
  auto** m = static_cast<float**>(std::malloc(static_cast<std::size_t>(rows + 1) * sizeof(float*)));
  if (!m) reportNumericalError("allocation failure in convert_matrix()");
  m = m + 1 - rowLow;
  m[rowLow] = block - colLow;
  for (long i = 1; i < rows; ++i) m[rowLow + i] = m[rowLow] + i * cols;
  return m;
}

float** makeSubmatrix(float** matrix, long oldRowLow, long oldRowHigh, long oldColLow, long /*oldColHigh*/,
                      long newRowLow, long newColLow) {
  const long rows = oldRowHigh - oldRowLow + 1;
  auto** m = static_cast<float**>(std::malloc(static_cast<std::size_t>(rows + 1) * sizeof(float*)));
  if (!m) reportNumericalError("allocation failure in submatrix()");
  m = m + 1 - newRowLow;
  // With old column 5 and new column 1 the shift is 4, so m[k][1] is matrix[i][5]. The values are
  // shared, so the source matrix must outlive the view.
  const long colShift = oldColLow - newColLow;
  for (long i = oldRowLow, k = newRowLow; i <= oldRowHigh; ++i, ++k) m[k] = matrix[i] + colShift;
  return m;
}

void freeRowPointers(float** rows, long rowLow) {
  if (rows) std::free(rows + rowLow - 1);
}

void freeDoubleMatrix(double** matrix, long rowLow, long colLow) { freeOffsetMatrix(matrix, rowLow, colLow); }
void freeMatrix(float** matrix, long rowLow, long colLow) { freeOffsetMatrix(matrix, rowLow, colLow); }

// Releases in the reverse order of allocation, since each inner address is read through the table
// outside it.
void freeTensor(float*** tensor, long rowLow, long colLow, long depthLow) {
  if (!tensor) return;
  std::free(tensor[rowLow][colLow] + depthLow - 1);
  std::free(tensor[rowLow] + colLow - 1);
  std::free(tensor + rowLow - 1);
}

}  // namespace bw
