#pragma once
// What a simulated demo step left behind, read from the step itself: a unit by its tag, its
// contents before and after an operation's use of it, an operation's stream by its text, and
// the balance of an operation over a group of units; and the balance of a group of vessels
// in a run's results database. A missing piece is a test failure.

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "foundation/Contents.h"

namespace bw {
class BatchEquipmentUnit;
class Step;
class Stream;
}  // namespace bw

namespace bw::test {

BatchEquipmentUnit* demoUnit(const Step& step, const std::string& tag);

// The unit's contents at the start and at the end of the operation's use of it (batch 1).
std::pair<Contents, Contents> demoUse(const Step& step, const std::string& tag, long operation);

const Stream* demoStream(const Step& step, long operation, const std::string& description);

// kmol by component over the units: after - before - (streams in - streams out) of the
// operation, streams between two of the units left out.
std::map<long, double> demoImbalance(const Step& step, long operation, const std::vector<std::string>& tags);

// kg of a component in a phase of the contents.
double demoKg(const Contents& contents, PHASE phase, long component);

// A group of vessels in a results database (kg): what they held first and last, and what
// the streams from outside the group brought in and took out. `vessels` is an SQL list of
// equipment ids, "(1, 2)".
struct ResultsVesselBalance {
  double initial = 0.0;
  double final = 0.0;
  double in = 0.0;
  double out = 0.0;
};
ResultsVesselBalance resultsVesselBalance(const std::string& results, const std::string& vessels);

// The "Mass Balance Discrepancy:" figure of a step's MAT report text; a failure and NaN
// where the report has none.
double massBalanceDiscrepancy(const std::string& matText);

}  // namespace bw::test
