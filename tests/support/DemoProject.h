#pragma once
// A copy of the demo project and its database directory, as the build made them from
// db/demo and db/schema, in a temporary folder that goes with the object.

#include <string>

#include "support/DbFiles.h"

namespace bw {
class EngineEntry;
class Step;
}  // namespace bw

namespace bw::test {

class DemoCopy {
 public:
  DemoCopy();
  // Both end with '/'.
  std::string projectDir() const { return projectDir_; }
  std::string databaseDir() const { return databaseDir_; }
  std::string projectPath() const;
  std::string stepPath() const;
  // A run file or results database of step 1 in the project directory ("SEQ", "MDB", ...).
  std::string stepRunFile(const std::string& extension) const;

 private:
  TempDir dir_;
  std::string projectDir_;
  std::string databaseDir_;
};

// Step 1 of the copy simulated by `entry` (initialized on it); null when the run failed.
Step* simulateDemoStep(const DemoCopy& demo, EngineEntry& entry);

}  // namespace bw::test
