#pragma once
// Small numeric helpers the models share, and offset-indexed vector and matrix allocators
// in the manner of the published Numerical Recipes utility routines: a vector made for
// [low, high] is indexed from low.

#include <array>
#include <cstdint>
#include <cstdio>
#include <stdexcept>
#include <string>

#include "foundation/Array.h"

namespace bw {

// A number the user left empty, and an id that names nothing.
inline constexpr double kNotGiven = 1e35;
inline constexpr long kMissingId = -999999999;

// A value that is given at all: finite and not 1e35.
bool isGivenValue(double value);
// Why a result cannot be stored or printed: it is not finite, or of a size no process
// reaches (1e30 or more), the not-computed marker 1e35 aside. Null when it can.
const char* unrecordableResultReason(double value);

double maxOf(double a, double b);
double minOf(double a, double b);
double raiseToPower(double base, double exponent);
// -|a| when b < 0, otherwise a unchanged (not |a|).
double transferSign(double a, double b);
float maxOfFloat(float a, float b);
float minOfFloat(float a, float b);
long maxOfInt(long a, long b);
long minOfInt(long a, long b);
double squareOf(double x);
float squareOfFloat(float x);
double signOf(double x);
// value becomes target when |value - target| <= tolerance, so that amounts equal within
// rounding compare equal.
void snapToTarget(double& value, double target, double tolerance);
// A value given (not 1e35 or above) and above 0.
bool usable(double value);
// A divisor that gives a finite quotient: not 0 and finite.
bool divides(double divisor);
// The largest count a user may enter for a model to repeat something.
inline constexpr double kMostRepeats = 1000.0;
// A count a user entered that bounds a loop: finite and at most kMostRepeats.
bool isBoundedCount(double count);

// Thrown by reportNumericalError. A library must not end its host's process, so the
// fatal routine reports and throws instead of exiting.
class NumericalError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Writes "Numerical Recipes run-time error...", the text and "...now exiting to system..."
// to standard error, then throws NumericalError.
[[noreturn]] void reportNumericalError(const std::string& text);

// printf-formatted narrow text to a C stream.
void printToStream(std::FILE* stream, const char* format, ...) __attribute__((format(printf, 2, 3)));

short* allocateShortVector(long low, long high);
int* allocateIntVector(long low, long high);
int* allocateCheckedIntVector(long low, long high);
double* allocateDoubleVector(long low, long high);
double** allocateDoubleMatrix(long rowLow, long rowHigh, long colLow, long colHigh);
float** allocateFloatMatrix(long rowLow, long rowHigh, long colLow, long colHigh);
float*** allocateFloatTensor(long rowLow, long rowHigh, long colLow, long colHigh, long depthLow, long depthHigh);
// Row pointers into a caller's contiguous block of (rowHigh-rowLow+1)*(colHigh-colLow+1) values.
float** convertToMatrix(float* block, long rowLow, long rowHigh, long colLow, long colHigh);
// Row pointers into rows oldRowLow..oldRowHigh, columns from oldColLow, of an existing
// matrix, re-indexed to start at newRowLow and newColLow.
float** makeSubmatrix(float** matrix, long oldRowLow, long oldRowHigh, long oldColLow, long oldColHigh,
                      long newRowLow, long newColLow);
void freeRowPointers(float** rows, long rowLow);
void freeDoubleMatrix(double** matrix, long rowLow, long colLow);
void freeMatrix(float** matrix, long rowLow, long colLow);
void freeTensor(float*** tensor, long rowLow, long colLow, long depthLow);
// Releases a vector made by one of the vector allocators with the given lower bound
// (1 by default, whose pointer is the block's start).
template <typename T>
void deleteVector(T* vector, long low = 1) {
  if (vector) delete[] (vector + low - 1);
}

// Fourteen values, an integer and a list; nothing in the engine creates one.
struct TPProperty {
  std::array<double, 14> values{};
  std::int32_t number = 0;
  Array<double> list;
};

}  // namespace bw
