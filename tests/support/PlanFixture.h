#pragma once
// A production plan over the project of RunStepFixture: step 1 "S1" and a second step "S2"
// of the same recipe, both in plant 1, where the plan's batches share
//   501 BT-501, class "Buffer Tank" (a batch unit),
//   502 SX-502, a vessel that plan 1 marks as shared-exclusive,
//   503 V-503, a plain vessel, and 504 STORE-504, an inventory location.
// Plan 1 "Campaign" starts without detail rows; `addBatch` appends them. The project's
// "PLAN" options: results database on; a plan takes just-in-time (off) and the algorithm
// ("Literal SFC") from the "BATCH" options.
// Which operations occupy the units is up to each test (OperationScript::units).

#include <string>
#include <vector>

#include "engine/UserSequenceRecord.h"
#include "support/RunStepFixture.h"

namespace bw::test {

class PlanFixture {
 public:
  static constexpr long kPlan = 1;
  static constexpr long kSecondStep = 2;
  static constexpr long kBufferTank = 501;
  static constexpr long kSharedVessel = 502;
  static constexpr long kVessel = 503;
  static constexpr long kStore = 504;

  PlanFixture();

  void connect() const { steps.connect(); }
  std::string projectPath() const { return steps.project.projectPath(); }
  void runProjectSql(const std::string& sql) const { steps.project.runSql(projectPath(), sql); }
  // The [AlgorithmOption] of every run kind.
  void setAlgorithm(const std::string& algorithm) const;
  // A detail row of the step at the end of the plan; `columns` and `values` add more, as
  // ", EarliestStartTime" and ", '2024-01-01 02:00:00'".
  void addBatch(long stepId, bool overlap, const std::string& columns = "", const std::string& values = "",
                long planId = kPlan) const;
  // The plan's user-defined sequence file beside the project database, one line per record.
  void writeUserSequence(const std::vector<UserSequenceRecord>& records, const std::string& planName = "Campaign",
                         long planId = kPlan) const;
  // The run file of a plan or process run ("plan" or "process") with that extension.
  std::string runFile(const std::string& kind, long id, const std::string& extension) const;
  // The files of a plan's or process's run output and the temporaries in the project's
  // directory: none after a run that made nothing.
  int outputsOf(const std::string& kind, long id) const;
  // The SEQ file of the last plan run of plan 1 as UTF-8 text.
  std::string planSequenceText() const;
  long projectCount(const std::string& sql) const;

  RunStepFixture steps;
};

}  // namespace bw::test
