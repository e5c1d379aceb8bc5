#pragma once
// A stand-in for the link to the dynamic simulator that records each call, in order, and
// answers what the test sets.

#include <string>
#include <vector>

#include "foundation/neighbours.h"

namespace bw::test {

class RecordingModelLinks : public IExternalModelLinks {
 public:
  int checkDravenorInstalled() override {
    record("checkDravenorInstalled");
    return dravenorCheck;
  }
  void showDravenorNotInstalledWarning(int code) override {
    record("showDravenorNotInstalledWarning:" + std::to_string(code));
  }
  void prepareDravenorInput(IOperation*, std::string& input, std::string& log) override {
    record("prepareDravenorInput");
    input = inputFile;
    log = logFile;
  }
  void writeDravenorProfiles(IOperation*) override { record("writeDravenorProfiles"); }
  bool runDravenorModel(IOperation*, int& error) override {
    record("runDravenorModel");
    error = runError;
    return runError == 0;
  }

  // How many calls of that name (the text before any ':').
  int count(const std::string& name) const {
    int n = 0;
    for (const std::string& call : calls)
      if (call.substr(0, call.find(':')) == name) ++n;
    return n;
  }

  int dravenorCheck = 0;
  int runError = 0;  // 0: the run succeeds
  std::string inputFile = "reactor.dyn";
  std::string logFile = "reactor.log";
  std::vector<std::string> calls;

 private:
  void record(const std::string& call) { calls.push_back(call); }
};

}  // namespace bw::test
