/*
 * Defines the process-wide flash switch, which starts switched off.
 */
#include "operations/framework/FlashCalculationOption.h"

namespace bw {

bool flashCalculationOption = false;

}  // namespace bw
