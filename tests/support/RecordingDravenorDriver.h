#pragma once
// The modelling tool's driver with a scripted run (header-only): it records the run calls
// in order beside the component calls, registers a material under its name with blanks
// turned into "-" (a name the model's input files can hold), answers the start, run and
// status as the test sets, and the variables and profiles by name (a name it does not know
// reads 0 or no values).

#include <map>
#include <string>
#include <vector>

#include "support/RecordingZendrixApp.h"

namespace bw::test {

class RecordingDravenorDriver : public RecordingZendrixApp {
 public:
  std::string AddComponent(long materialID, std::string& materialName) override {
    RecordingZendrixApp::AddComponent(materialID, materialName);
    for (char& c : names.back())
      if (c == ' ') c = '-';
    return names.back();
  }
  int StartupApp(std::string& suffix) override {
    calls.push_back("StartupApp:" + suffix);
    return startup;
  }
  int RunZendrix(std::string& suffix) override {
    calls.push_back("RunZendrix:" + suffix);
    return run;
  }
  int GetRunStatus() override {
    calls.push_back("GetRunStatus");
    return status;
  }
  double GetSimulationTime() override {
    calls.push_back("GetSimulationTime");
    return hours;
  }
  double GetVariable(const std::string& name) override {
    calls.push_back("GetVariable:" + name);
    const auto found = variables.find(name);
    return found == variables.end() ? 0.0 : found->second;
  }
  int GetProfile(const std::string& name, Array<double>& x, Array<double>& y, const std::string& unit) override {
    calls.push_back("GetProfile:" + name + ":" + unit);
    profileTimes[name] = std::vector<double>(x.begin(), x.end());
    const auto found = profiles.find(name);
    if (found != profiles.end())
      for (double value : found->second) y.add(value);
    return 1;
  }
  int SaveRun() override {
    calls.push_back("SaveRun");
    return 1;
  }
  void ShutdownApp() override { calls.push_back("ShutdownApp"); }

  // The calls whose text starts with `prefix`, in order.
  std::vector<std::string> callsStartingWith(const std::string& prefix) const {
    std::vector<std::string> found;
    for (const std::string& call : calls)
      if (call.rfind(prefix, 0) == 0) found.push_back(call);
    return found;
  }
  // The run's calls alone: no variable, profile or component reads.
  std::vector<std::string> runCalls() const {
    std::vector<std::string> found;
    for (const std::string& call : calls)
      if (!isRead(call)) found.push_back(call);
    return found;
  }

  static bool isRead(const std::string& call) {
    for (const char* read : {"GetVariable", "GetProfile", "GetSimulationTime", "GetComponent", "GetAll",
                             "AddComponent", "ClearComponents"})
      if (call.rfind(read, 0) == 0) return true;
    return false;
  }

  int startup = 1;
  int run = 1;
  int status = 1;
  double hours = 0.0;
  std::map<std::string, double> variables;
  std::map<std::string, std::vector<double>> profiles;
  // The times (h) each profile was asked for.
  std::map<std::string, std::vector<double>> profileTimes;
};

// The dynamic simulator's key as an installation leaves it (local machine).
inline constexpr const char kDravenorKey[] = "HKEY_LOCAL_MACHINE\\SOFTWARE\\Quellmark\\Dravenor\\38.0";

}  // namespace bw::test
