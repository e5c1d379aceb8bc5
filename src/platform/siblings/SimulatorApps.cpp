#include "platform/siblings/SimulatorApps.h"

namespace bw {

CZendrixApp* zendrixApp = nullptr;
CTarnwellApp* tarnwellApp = nullptr;

}  // namespace bw
