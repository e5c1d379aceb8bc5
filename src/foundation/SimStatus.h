#pragma once
// Progress and cancel reporting of a run. The host implements the interface and hands it to
// each simulate, scale-up or design call; the engine keeps the running call's interface in
// `currentStatus` so that any routine (drivers, an operation's begin step, the result
// writers) can report without being handed it.

#include <string>

namespace bw {

// Nine operations in this order; a host built against the order relies on it. The
// interface owns nothing and is never deleted through, so its destructor is protected and
// takes no slot.
class ISimStatus {
 public:
  // s.
  virtual void setEstimatedReadTime(double seconds) = 0;
  virtual void setEstimatedSimulationTime(double seconds) = 0;
  // Items (operations, batches) that one pass reports, and the passes over them.
  virtual void setItemCount(int count) = 0;
  virtual void setPassCount(int count) = 0;
  // % of the bar the whole call may use.
  virtual void setProgressSpan(double percent) = 0;
  // Nonzero when the user asked to cancel since the last question.
  virtual int checkCancel() = 0;
  // One step of progress; 0 stops the run, 1 lets it go on.
  virtual int advance(double step) = 0;
  // Shows a status line; 0 stops the run, 1 lets it go on.
  virtual int setStatusText(const std::string& text) = 0;
  // %; an absolute bar position.
  virtual void setProgressPosition(double percent) = 0;

 protected:
  ~ISimStatus() = default;
};

// The interface of the call that runs now; null before the first run. The engine does not
// own it; it keeps pointing at the last run's interface after the run.
extern ISimStatus* currentStatus;

// A cancel point for a loop that makes no progress report: whether the user asked the
// running call to cancel and confirmed it ("Are you sure you want to Cancel?"), as a
// progress report would have asked. False without a running call's interface.
bool cancelConfirmed();

}  // namespace bw
