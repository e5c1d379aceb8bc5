#pragma once
// A project whose step 1 "S1" (V1) in plant 1 is read and run by the batch driver, its
// operations built as scripted run operations:
//   unit procedure 11 "UP1": 1001 A, 1002 B, 1003 C;  unit procedure 12 "UP2": 2001 D, 2002 E;
//   START unit procedure 10 and START operation 1 (type 36); text recipe UP1, A, B, C, UP2,
//   D, E (recipe lines 1-7) with descriptions "1.1." "A" ... and no breakpoints; batch size
//   2.5 kmol of molecular weight 100, no run times yet.
// The project's "BATCH" options: results database on, just-in-time off, the summary
// message as given. The original project is the project directory.

#include <string>
#include <vector>

#include "support/ProjectFixture.h"
#include "support/RecipeStepRows.h"
#include "support/ScriptedRunOperation.h"

namespace bw::test {

class RunStepFixture {
 public:
  static constexpr long kStepId = 1;
  static constexpr long kA = 1001, kB = 1002, kC = 1003, kD = 2001, kE = 2002;

  // `rows` decides the recipe; its step id, plant and operation types are the fixture's.
  explicit RunStepFixture(bool summaryMessage = false, RecipeStepRows rows = defaultRows());
  static RecipeStepRows defaultRows();

  void connect() const { project.connect(); }
  std::string stepPath() const { return project.stepPath(kStepId); }
  void runSql(const std::string& sql) const { project.runSql(stepPath(), sql); }
  // The run file of the step with that extension, in the original project's directory.
  std::string runFile(const std::string& extension) const;
  std::string resultsPath() const { return runFile("MDB"); }
  // The SEQ file of the last run as UTF-8 text.
  std::string sequenceText() const;
  // A breakpoint on the operation alone (0 clears every breakpoint).
  void setBreakpoint(long operationID) const;
  // Another step of the project with the same recipe, "S<id>" (V1), and `sql` on its database.
  void addStep(long stepId, const std::string& sql = "");

  ProjectFixture project;

 private:
  ScriptedOperationType scripted_;
  RecipeStepRows rows_;
};

// A UTF-16 run file as UTF-8 text; empty when it is missing.
std::string runFileText(const std::string& path);

// How many times `part` occurs in `text`.
// The text with each field named in words before its number ("source units (field 100019)")
// named by its number alone ("field 100019"), as checks written before fields had names say it.
std::string fieldsByNumber(const std::string& text);
int countOf(const std::string& text, const std::string& part);

}  // namespace bw::test
