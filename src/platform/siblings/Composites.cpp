#include "platform/siblings/Composites.h"

namespace bw {

// No composites library is installed here; nothing downstream reads what it would write.
void calculateStepComposites(long) {}
void calculatePlanComposites(long) {}
void calculateProcessComposites(long) {}

}  // namespace bw
