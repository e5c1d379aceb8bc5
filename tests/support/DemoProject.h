#pragma once
// A copy of the demo project and its database directory, as the build made them from
// db/demo and db/schema, in a temporary folder that goes with the object.

#include <string>
#include <vector>

#include "support/DbFiles.h"

namespace bw {
class EngineEntry;
class Step;
}  // namespace bw

namespace bw::test {

class DemoCopy {
 public:
  DemoCopy();
  // The copy under `parent` (a directory in memory, say) instead of the temporary directory.
  explicit DemoCopy(const std::string& parent);
  // Both end with '/'.
  std::string projectDir() const { return projectDir_; }
  std::string databaseDir() const { return databaseDir_; }
  std::string projectPath() const;
  std::string stepPath(long stepID = 1) const;
  // A run file or results database of a step in the project directory ("SEQ", "MDB", ...).
  std::string stepRunFile(const std::string& extension, long stepID = 1) const;

 private:
  TempDir dir_;
  std::string projectDir_;
  std::string databaseDir_;
};

// Every file of `from`'s project and database directories copied over `to`'s.
void copyDemoFiles(const DemoCopy& from, const DemoCopy& to);

// A step of the copy simulated by `entry` (initialized on it); null when the run failed.
Step* simulateDemoStep(const DemoCopy& demo, EngineEntry& entry, long stepID = 1);
// The messages a simulate of the copy's step shows, by an engine of its own.
std::vector<std::string> demoStepMessages(const DemoCopy& demo, long stepID);

}  // namespace bw::test
