#include "foundation/SimStatus.h"

namespace bw {

ISimStatus* currentStatus = nullptr;

}  // namespace bw
