#pragma once
// Checks of contents before and after a flash, vent or equilibration.

#include <initializer_list>

#include "foundation/Contents.h"
#include "foundation/Stream.h"

namespace bw::test {

// Every component's kmol before = after + what left - what came in, to 1e-9 kmol.
void expectConserved(const Contents& before, const Contents& after, std::initializer_list<const Stream*> out = {},
                     std::initializer_list<const Stream*> in = {});

// The same kmol of every component in every phase, the same temperature and pressure.
void expectSameContents(const Contents& actual, const Contents& expected);

// kmol of a component in a phase.
double molesIn(const Contents& contents, PHASE phase, long componentID);

}  // namespace bw::test
