#pragma once
// The operation that charges a vessel up to a target level (operation type 86): a charge
// operation whose first charge brings the vessel's contents, or one key component of them,
// to a target quantity. Group 200151 names the vessel, the final temperature and the target
// level (field 100004, kept in its user unit) with its basis (100234); it makes the data
// valid when it names a vessel. Scaling multiplies the target level alone.

#include <string>

#include "operations/transfer/BatchCharge.h"

namespace bw {

class BatchChargeToLevel : public BatchCharge {
 public:
  BatchChargeToLevel(long operationID, const std::string& label, IUnitProcedure* owner);

  void readData(dao::Database* database) override;
  int simulate(int batch) override;
  // The target level times the factor, whatever its unit; the charges keep their amounts.
  void scale(double factor) override;

  // In its user unit; 1e35 when not given.
  double getTargetLevel() const { return targetLevel_; }
  const std::string& getTargetLevelUnit() const { return targetLevelUnit_; }
  const std::string& getLevelBasis() const { return levelBasis_; }

 private:
  double targetLevel_ = 1e35;
  std::string targetLevelUnit_;
  std::string levelBasis_;
};

}  // namespace bw
