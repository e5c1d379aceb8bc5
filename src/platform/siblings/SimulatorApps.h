#pragma once
// The outside simulators' application objects as the host hands them to the engine. The
// simulators are not installed here, so the classes are only named; the external-model
// operations find no object and take their "not installed" road.

namespace bw {

class CZendrixApp;
class CTarnwellApp;

// Not owned; null until the host hands one over.
extern CZendrixApp* zendrixApp;
extern CTarnwellApp* tarnwellApp;

}  // namespace bw
