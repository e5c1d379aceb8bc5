#include "operations/transfer/TransferRules.h"

namespace bw {

bool completeTimeOrFlow(double moles, double* time, double* flow) {
  if (*time > 0.0 && *flow == 0.0) {
    *flow = moles / *time;
    return true;
  }
  if (*time == 0.0 && *flow > 0.0) {
    *time = moles / *flow;
    return true;
  }
  return false;
}

}  // namespace bw
