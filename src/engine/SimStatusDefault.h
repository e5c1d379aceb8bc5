#pragma once
// The status of a run whose host passed none: it shows nothing and never stops the run.

#include <string>

#include "foundation/SimStatus.h"

namespace bw {

class CSimStatusDefault : public ISimStatus {
 public:
  virtual ~CSimStatusDefault() = default;

  void setEstimatedReadTime(double) override {}
  void setEstimatedSimulationTime(double) override {}
  void setItemCount(int) override {}
  void setPassCount(int) override {}
  void setProgressSpan(double) override {}
  int checkCancel() override { return 0; }
  int advance(double) override { return 1; }
  int setStatusText(const std::string&) override { return 1; }
  void setProgressPosition(double) override {}
};

}  // namespace bw
