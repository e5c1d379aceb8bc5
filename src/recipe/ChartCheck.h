#pragma once
// The check of a step's charts as read, before anything is evaluated or simulated: the
// chart of unit procedures and each unit procedure's chart of operations.
//
// - An element that no path of transitions from START reaches is an error naming it and the
//   transitions that lead to it (a join is passed only when every one of its from-elements
//   is reached). The run goes on without it, as with any fault of the step's data.
// - A transition without from-elements is an error naming it: no element takes it.
// - A loop that no transition leaves (each element of it takes its transitions in turn, and
//   every one of them leads back into the loop) would keep the evaluation going round
//   forever: the transition that closes it is an error and is taken out of the chart, so
//   the chart ends where the loop began. A loop with a way out (an element with another
//   transition that leads on) runs as drawn.
// Each fault is one of the step's read faults: told and counted on every run of the step.
//
// What the evaluation itself meets (it went round past its bound, an element had no
// transition holding the token) is told by reportChartEvaluationFaults after it. So is a
// loop with a way out that the evaluation took: what it visits again is simulated once
// only, and a counted warning names the transition that closed the loop and the operations
// not simulated again.

#include <string>

namespace bw {

class SfcElement;
class SfcTransition;
class Step;

void checkStepCharts(Step& step);

// Tells and counts, once per reading of the step, the faults of the step's last evaluation.
void reportChartEvaluationFaults(Step& step);

// "unit procedure 20 (Receivers)", "operation 3403 (3.3. Load)", "step 2 (Granulation)".
std::string describeChartElement(const SfcElement& element);
// "UnitProcedureTransition 1B2C3D4E" or "OperationTransition 00300003", after the table
// its rows come from.
std::string describeTransition(const SfcTransition& transition);

}  // namespace bw
