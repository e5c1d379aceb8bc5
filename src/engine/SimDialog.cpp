/*
 * Writes a run's progress to a stream, either as a line per change or as one terminal line redrawn
 * in place. The counts and the span give the increment that each advance adds to a running sum,
 * and the bar shows that sum in whole percent. The increment starts at 0, so advance moves nothing
 * until one of their setters has run. Advances and new status texts both end in the cancel check.
 */
#include "engine/SimDialog.h"

#include <algorithm>
#include <cmath>
#include <iostream>

#include "platform/host/Prompt.h"

namespace bw {

CSimDialog::CSimDialog(std::ostream* out) : out_(out ? out : &std::cerr) {}

void CSimDialog::show(const std::string& caption, const std::string& titleLine, const std::string& statusText) {
  caption_ = caption;
  titleLine_ = titleLine;
  statusText_ = statusText;
  barPosition_ = rangeLow_;
  *out_ << caption_ << '\n';
  transferTexts();
}

void CSimDialog::setEstimatedReadTime(double seconds) {
  readTime_ = seconds == 0 ? 50 : seconds;
  totalEstimate_ = readTime_ + simulationTime_;
}

void CSimDialog::setEstimatedSimulationTime(double seconds) {
  simulationTime_ = seconds == 0 ? 40 : seconds;
  // Uses the other time's initial 100 s until that is set: 0 here first gives 100 + 40 = 140.
  totalEstimate_ = readTime_ + simulationTime_;
}

void CSimDialog::setItemCount(int count) {
  if (count > 0) itemCount_ = count;
  recomputeIncrement();
}

void CSimDialog::setPassCount(int count) {
  if (count > 0) passCount_ = count;
  recomputeIncrement();
}

void CSimDialog::setProgressSpan(double percent) {
  if (percent != 0 && std::isfinite(percent)) progressSpan_ = percent;
  recomputeIncrement();
}

// Both counts stay at 1 or more, so the product is never 0; it is formed wide so that it
// cannot overflow.
void CSimDialog::recomputeIncrement() {
  const long long steps = static_cast<long long>(passCount_) * itemCount_;
  // A span of 100 with 2 passes of 10 items gives 5 % per advance.
  increment_ = progressSpan_ / static_cast<double>(steps);
}

// Reads and clears in one atomic step, so a request arriving meanwhile is not lost.
int CSimDialog::checkCancel() { return cancelFlag_.exchange(0); }

void CSimDialog::setProgressPosition(double percent) {
  // A NaN must stop here: fmax would turn it into the low end and throw the bar back.
  if (percent == 0 || std::isnan(percent)) return;
  // Like a progress bar, the position stays inside its range.
  const double clamped = std::fmin(std::fmax(percent, rangeLow_), rangeHigh_);
  const int position = static_cast<int>(clamped);
  if (position == barPosition_) return;
  barPosition_ = position;
  if (singleLine_)
    redrawLine();
  else
    *out_ << "  " << barPosition_ << " %\n";
}

int CSimDialog::advance(double) {
  // The sum keeps its fractions, so increments below 1 % still add up; the argument is ignored.
  progress_ += increment_;
  setProgressPosition(progress_);
  transferTexts();
  return askCancel();
}

int CSimDialog::setStatusText(const std::string& text) {
  statusText_ = text;
  transferTexts();
  return askCancel();
}

void CSimDialog::transferTexts() {
  if (titleLine_ != shownTitle_) {
    // Without this the title would land on the open bar line.
    finishLine();
    shownTitle_ = titleLine_;
    *out_ << titleLine_ << '\n';
  }
  if (statusText_ != shownStatus_) {
    shownStatus_ = statusText_;
    if (singleLine_)
      redrawLine();
    else
      *out_ << statusText_ << '\n';
  }
}

void CSimDialog::redrawLine() {
  constexpr int kWidth = 20;
  // Integer division rounds down: 47 % gives 9 marks and 11 dots. The clamped position keeps both
  // counts from going negative.
  const int filled = (barPosition_ - rangeLow_) * kWidth / (rangeHigh_ - rangeLow_);
  *out_ << "\r[" << std::string(static_cast<std::size_t>(filled), '#')
        << std::string(static_cast<std::size_t>(kWidth - filled), '.') << "] ";
  const std::string percent = std::to_string(barPosition_);
  *out_ << std::string(3 - std::min<std::size_t>(3, percent.size()), ' ') << percent << " % " << statusText_
        << "\x1b[K" << std::flush;
  lineOpen_ = true;
}

void CSimDialog::finishLine() {
  if (!lineOpen_) return;
  *out_ << '\n';
  lineOpen_ = false;
}

int CSimDialog::askCancel() {
  if (checkCancel() == 0) return 1;
  finishLine();
  return askYesNo("Are you sure you want to Cancel?") ? 0 : 1;
}

}  // namespace bw
