#pragma once
// RunStepFixture's step 1 with the parameter rows a scaling reads, a batch size that
// operation A reads from its group, and a vessel that A occupies. Field ids are group x 10 +
// sub-group index:
//   group 1 (A): 100004 80 "kg", the step's batch size: A sends that many kmol of the key
//     output (ReactionDataFixtures' component A, molecular weight 50) out of the process;
//     and 100094 naming the vessel;
//   group 2 (B): 100004 3.14159 "kg";         group 3 (B): 100004 10 "percent";
//   group 4 (B): 100216 5 "bed volume";       group 5 (B): 100004 null "kg";
//   group 6 (C): 100004 7 "kg", with 100165 "kg" (a charge by basis);
//   group 7 (C): 100273 1, 2, 3 "kg" in sub-groups 0 to 2;
//   group 8 (operation 4242, not on the text recipe): 100004 9 "kg";
//   group 9 (D): 100141 12.3456 "kg" with LongValue -999999999.
// Vessel 601 "R-601" of plant 1: 2 m3, filled to 0.5 at most; A occupies it for its time.

#include <string>

#include "support/MaterialTestData.h"
#include "support/RunStepFixture.h"

namespace bw::test {

class ScaleUpFixture {
 public:
  static constexpr long kStep = RunStepFixture::kStepId;
  static constexpr long kVessel = 601;

  ScaleUpFixture();

  void connect() const { steps.connect(); }
  std::string stepPath() const { return steps.stepPath(); }
  void runSql(const std::string& sql) const { steps.runSql(sql); }
  // The field row's [DoubleValue] as text ("NULL" for null).
  std::string value(long fieldID) const;
  // One column of the step's [Step] row as text.
  std::string stepColumn(const std::string& column) const;
  // Every row of the step database.
  std::string dump() const { return dumpTables(stepPath()); }
  // The step as a design finds it after a run at 50 kmol (molecular weight 50): batch time
  // 3000 s, cycle time 600 s (A's use of R-601), R-601 at 0.01 m3 per kmol, so it holds
  // 100 kmol, the potential batch size; and the project's "DESIGN" options (results database
  // on, 5 iterations). No catalog item is of R-601's class.
  void prepareDesign() const;
  // Plant 2 offers A (6 m3), B (1.6 m3) and the lined C-GL (8 m3) of R-601's class, as usable
  // (addDesignFacility), the step's design specifications name `facility` and the largest
  // vessels first, and operation A keeps the vessel object it read, as real operations do.
  void offerDesignFacility(long facility) const;

  ComponentLibrary components{true};
  RunStepFixture steps;
};

}  // namespace bw::test
