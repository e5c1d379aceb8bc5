#pragma once
// The batch dry operation (operation type 18): the material in a dryer dried by a heating
// utility, the evaporated liquid condensed in an optional condenser or sent on as vapour
// (BatchDryModel; the ModelTypeID picks the drying time). Besides the groups of
// BaseOPBatchDry it reads the drying rate (kg/s, 200041 / 100120; 0 not given). Scaling
// changes nothing.

#include <string>

#include "operations/solids/BaseOPBatchDry.h"

namespace bw {

class BatchDry : public BaseOPBatchDry {
 public:
  BatchDry(long operationID, const std::string& label, IUnitProcedure* owner);
  ~BatchDry() override;

  void readData(dao::Database* database) override;
  int simulate(int batch) override;
  // The condenser pressure, as the base answers.
  double getSpecificValue2() const override { return BaseOPBatchDry::getSpecificValue2(); }

  double getDryingRate() const { return dryingRate_; }

 protected:
  void readOwnDryerFields(long stepID, long groupID) override;

 private:
  double dryingRate_ = 0.0;
};

}  // namespace bw
