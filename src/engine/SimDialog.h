#pragma once
// The engine's own progress display: a title line, a status line and a bar from 0 to 100 %,
// written to an output stream (standard error by default) as they change. Each advance
// moves the bar by span / (passes x items) %; the host may ask to cancel at any time, also
// from a signal handler, and the next advance or status text then asks the user "Are you
// sure you want to Cancel?" through the prompt service.

#include <atomic>
#include <iosfwd>
#include <string>

#include "foundation/SimStatus.h"

namespace bw {

class CSimDialog : public ISimStatus {
 public:
  explicit CSimDialog(std::ostream* out = nullptr);
  virtual ~CSimDialog() = default;
  CSimDialog(const CSimDialog&) = delete;
  CSimDialog& operator=(const CSimDialog&) = delete;

  // Shows the display with its caption, title line and status text.
  void show(const std::string& caption, const std::string& titleLine, const std::string& statusText);
  // The host's cancel button; safe to call from a signal handler.
  void requestCancel() { cancelFlag_.store(1); }
  // For a terminal: after the caption and title, the bar, its percentage and the status
  // text share one line that is redrawn in place.
  void setSingleLine(bool on) { singleLine_ = on; }
  // Ends the redrawn line, so later output starts on a line of its own.
  void finishLine();

  // s; 0 stands for the default 50 s of reading and 40 s of simulating.
  void setEstimatedReadTime(double seconds) override;
  void setEstimatedSimulationTime(double seconds) override;
  // 0 (or less) keeps the count; the increment is recomputed either way.
  void setItemCount(int count) override;
  void setPassCount(int count) override;
  // 0 keeps the span.
  void setProgressSpan(double percent) override;
  // The cancel request since the last question, cleared.
  int checkCancel() override;
  int advance(double step) override;
  int setStatusText(const std::string& text) override;
  // 0 leaves the bar where it is.
  void setProgressPosition(double percent) override;

  double getReadTime() const { return readTime_; }
  double getSimulationTime() const { return simulationTime_; }
  double getTotalEstimate() const { return totalEstimate_; }
  int getItemCount() const { return itemCount_; }
  int getPassCount() const { return passCount_; }
  double getProgressSpan() const { return progressSpan_; }
  double getIncrement() const { return increment_; }
  double getProgress() const { return progress_; }
  int getBarPosition() const { return barPosition_; }
  const std::string& getTitleLine() const { return titleLine_; }
  const std::string& getStatusText() const { return statusText_; }
  // The estimated-time line is never filled.
  const std::string& getEstimatedTimeText() const { return estimatedTimeText_; }

 private:
  void recomputeIncrement();
  // Writes the texts that changed since they were last written.
  void transferTexts();
  // 0 stop, 1 go on.
  int askCancel();
  void redrawLine();

  std::ostream* out_;
  std::string caption_;
  std::string estimatedTimeText_;
  std::string statusText_;
  std::string titleLine_;
  std::string shownStatus_;
  std::string shownTitle_;
  int rangeLow_ = 0;
  int rangeHigh_ = 100;
  int step_ = 5;
  int barPosition_ = 0;
  std::atomic<int> cancelFlag_{0};
  double readTime_ = 100;
  double simulationTime_ = 100;
  double totalEstimate_ = 100;
  double progress_ = 0;
  int itemCount_ = 1;
  int passCount_ = 1;
  double increment_ = 0;
  double progressSpan_ = 100;
  bool singleLine_ = false;
  bool lineOpen_ = false;
};

}  // namespace bw
