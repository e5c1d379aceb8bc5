#pragma once
// Balancing a split's particle-size classes against the material split: a feed M divided
// into an overflow O and an underflow U of one composition (O + U = M), with size classes
// given for one outlet. Masses are whole-contents masses (kg, every phase): with one
// composition they stand in for the solids in the same ratio.
//
// With overflow classes (fractions x_i): the classes of M and of O are laid on one grid, the
// union of M's class bounds and the given ones (a class split by width where a bound cuts
// it). Per class i the overflow asks o_i = m_O x_i and the feed holds f_i = m_M y_i (y_i M's
// SOLID fraction):
//   o_i <= f_i:  overflow class o_i, underflow class f_i - o_i;
//   o_i >  f_i:  overflow class f_i, underflow class 0, shortfall += o_i - f_i;
// the shortfall leaves O for U (m_O - s, m_U + s). With the classes given for the
// underflow, the same with the outlets' roles swapped on the union of M's and the given
// bounds, and no shortfall: the outlets keep their masses. Each outlet's SOLID classes
// become its class masses normalised.
//
// Nothing is balanced when M has no SOLID classes (O keeps what it was given) or when the
// given side has no classes.

#include "foundation/Array.h"
#include "foundation/Contents.h"
#include "platform/material/SizeDistributionElement.h"

namespace bw {

// The outlet whose size classes were given: they ask, the other outlet's follow.
enum class ClassesGivenFor { Overflow, Underflow };

// The usual choice: the overflow's classes when there are any, else the underflow's.
inline ClassesGivenFor sideWithClasses(const Array<SizeDistributionElement>& overflowClasses) {
  return overflowClasses.isEmpty() ? ClassesGivenFor::Underflow : ClassesGivenFor::Overflow;
}

// `feed` is laid on the common grid; `overflowClasses` and `underflowClasses` come back as
// the class masses (kg) of each outlet (left as given when nothing is balanced). Answers
// the shortfall (kg), 0 when every class fits.
double balanceSizeClasses(Contents& feed, Contents& overflow, Contents& underflow,
                          Array<SizeDistributionElement>& overflowClasses,
                          Array<SizeDistributionElement>& underflowClasses, ClassesGivenFor given);

// The size (m) where the classes' cumulative share, their fractions (or masses) taken over
// their sum, reaches one half, linear within its class; 0 when they sum to nothing.
double medianOfClassShares(const Array<SizeDistributionElement>& classes);

}  // namespace bw
