#pragma once
// Tests only: a probe called each time a call has put something it wrote in place (a run file
// or results database renamed to its own name, a commit of the step database that a
// scale-up's outcome rests on, a commit of a step's output materials or of what it leaves in
// its units), so that a test can stop the program right there. No host sets one.

#include <functional>
#include <string>

namespace bw {

using PlacementProbe = std::function<void(const std::string& placed)>;

// Answers the probe it replaces.
PlacementProbe setPlacementProbe(PlacementProbe probe);

// Calls the probe, when there is one, with what was just put in place.
void notePlacement(const std::string& placed);

}  // namespace bw
