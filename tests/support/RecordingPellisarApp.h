#pragma once
// The property generator's driver as a test sets it: each call recorded in order into a
// journal that outlives the driver (the engine makes one per generation), each answer set.

#include <memory>
#include <string>
#include <vector>

#include "platform/siblings/PellisarApp.h"

namespace bw::test {

struct PellisarJournal {
  // The answers of StartupApp, RunPellisar and GeneratePDF (SaveBkp and ShutdownApp answer 1).
  int startup = 1;
  int run = 1;
  int generate = 1;
  // "StartupApp:<base name>", "RunPellisar", ...
  std::vector<std::string> calls;
};

class RecordingPellisarApp : public CPellisarApp {
 public:
  explicit RecordingPellisarApp(PellisarJournal& journal) : journal_(journal) {}
  int StartupApp(const std::string& baseName) override {
    journal_.calls.push_back("StartupApp:" + baseName);
    return journal_.startup;
  }
  int RunPellisar() override { return answer("RunPellisar", journal_.run); }
  int GeneratePDF() override { return answer("GeneratePDF", journal_.generate); }
  int SaveBkp() override { return answer("SaveBkp", 1); }
  int ShutdownApp() override { return answer("ShutdownApp", 1); }

 private:
  int answer(const char* call, int result) {
    journal_.calls.emplace_back(call);
    return result;
  }
  PellisarJournal& journal_;
};

// Makes the engine's generations use recording drivers while it lives.
class ScopedPellisarApps {
 public:
  explicit ScopedPellisarApps(PellisarJournal& journal)
      : previous_(setPellisarAppMaker([&journal] { return std::make_unique<RecordingPellisarApp>(journal); })) {}
  ~ScopedPellisarApps() { setPellisarAppMaker(std::move(previous_)); }
  ScopedPellisarApps(const ScopedPellisarApps&) = delete;
  ScopedPellisarApps& operator=(const ScopedPellisarApps&) = delete;

 private:
  PellisarAppMaker previous_;
};

}  // namespace bw::test
