#pragma once
// The composites library as the engine uses it: asked for the composite results of a step,
// a plan or a process once that run's results rows are written. The engine relies on no
// result of it, and this stand-in computes nothing.

namespace bw {

void calculateStepComposites(long stepID);
void calculatePlanComposites(long planID);
void calculateProcessComposites(long processID);

}  // namespace bw
