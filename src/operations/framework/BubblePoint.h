#pragma once
// The bubble point a model heats, distils or condenses to, where the contents may have none.
// Contents::getBubblePointTemperature answers 1e35 (not computed) when no liquid boils at the
// pressure between its bounds; a model that has no message of its own for that keeps a
// temperature it has instead and says so (10000557), so that 1e35 never becomes a state's,
// a stream's or a result's temperature.

#include <string>

#include "operations/framework/Model.h"

namespace bw {

class Contents;

// The bubble point (K) of `contents` at `pressure` (Pa; 0 their own). Where there is none,
// `fallback` (K); 10000557 naming `what` goes to the model when the contents hold anything
// besides vapour (an empty or all-gas material has nothing to boil). `found`, when given,
// tells which it was. The message names `field`, the value the fallback stands in for.
double bubblePointOr(Model& model, const Contents& contents, double pressure, bool useActivity, double fallback,
                     const std::string& what, const Model::DefaultField& field, bool* found = nullptr);

// True for a bubble point the search found (not 1e35, above 0).
bool isBubblePointFound(double temperature);

}  // namespace bw
