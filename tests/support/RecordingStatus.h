#pragma once
// A status interface that records every call in order and stops the run on request, and a
// scope that makes it the running call's status.

#include <string>
#include <vector>

#include "foundation/SimStatus.h"

namespace bw::test {

class RecordingStatus : public ISimStatus {
 public:
  RecordingStatus() = default;
  virtual ~RecordingStatus() = default;
  RecordingStatus(const RecordingStatus&) = delete;
  RecordingStatus& operator=(const RecordingStatus&) = delete;

  void setEstimatedReadTime(double seconds) override { record("setEstimatedReadTime", seconds); }
  void setEstimatedSimulationTime(double seconds) override { record("setEstimatedSimulationTime", seconds); }
  void setItemCount(int count) override { record("setItemCount", count); }
  void setPassCount(int count) override { record("setPassCount", count); }
  void setProgressSpan(double percent) override { record("setProgressSpan", percent); }
  int checkCancel() override {
    record("checkCancel");
    return cancelRequested ? 1 : 0;
  }
  int advance(double step) override {
    record("advance", step);
    return refuseAdvance ? 0 : 1;
  }
  int setStatusText(const std::string& text) override {
    record("setStatusText", text);
    statusTexts.push_back(text);
    return refuseStatusText || (!refuseStatusTextAt.empty() && text == refuseStatusTextAt) ? 0 : 1;
  }
  void setProgressPosition(double percent) override { record("setProgressPosition", percent); }

  // How many times the operation was called.
  int count(const std::string& operation) const;

  // "name" or "name:argument" per call, in order.
  std::vector<std::string> calls;
  std::vector<std::string> statusTexts;
  bool refuseStatusText = false;
  // A cancel answered at this one status text.
  std::string refuseStatusTextAt;
  bool refuseAdvance = false;
  bool cancelRequested = false;

 private:
  void record(const std::string& name) { calls.push_back(name); }
  void record(const std::string& name, const std::string& argument) { calls.push_back(name + ":" + argument); }
  void record(const std::string& name, double argument);
};

// The status is the running call's while the scope lives; the previous one comes back.
class ScopedCurrentStatus {
 public:
  explicit ScopedCurrentStatus(ISimStatus* status) : previous_(currentStatus) { currentStatus = status; }
  ~ScopedCurrentStatus() { currentStatus = previous_; }
  ScopedCurrentStatus(const ScopedCurrentStatus&) = delete;
  ScopedCurrentStatus& operator=(const ScopedCurrentStatus&) = delete;

 private:
  ISimStatus* previous_;
};

}  // namespace bw::test
