#pragma once
// What a run finds in a copy of the demo before anything simulates: `simulate STEP` run in
// process and stopped where it would start simulating the batch, so that a sweep of many
// edits pays for the read and the check of the run's data only. Its lines are every message
// the run showed and every fault each operation's read found (what the operation tells when
// its turn comes), as the run words them: "Error: ...", "Warning: ...".

#include <initializer_list>
#include <string>
#include <vector>

#include "support/DemoProject.h"

namespace bw::test {

struct DataCheck {
  // The call's answer: 2 where it stopped before simulating, as asked; 1 where the step
  // could not be read at all.
  int result = 0;
  std::vector<std::string> lines;

  std::vector<std::string> errors() const;
  std::vector<std::string> warnings() const;
  // The first error or warning holding every one of the texts; empty when none does.
  std::string lineNaming(std::initializer_list<std::string> texts) const;
  // The same among the Defaults (a figure standing in), which the run keeps in its history.
  std::string defaultNaming(std::initializer_list<std::string> texts) const;
  // Every line, one a line, for a failure's message.
  std::string shown() const;
};

DataCheck checkDemoData(const DemoCopy& demo, long stepID);
// The lines of each step's check, one after another (the answer the largest): a material's
// figures are told by the steps that read the material.
DataCheck checkDemoSteps(const DemoCopy& demo, std::initializer_list<long> stepIDs);
// The messages of `plan PLAN` and `process PROCESS`, stopped where their first batch would
// start simulating: their readers check the plan's and the process's rows.
DataCheck checkDemoPlanData(const DemoCopy& demo, long planID);
DataCheck checkDemoProcessData(const DemoCopy& demo, long processID);

// Where copies for sweeps go: a directory held in memory where the system has one (the
// copies are read and written many times), else the temporary directory.
std::string sweepCopyParent();

}  // namespace bw::test
