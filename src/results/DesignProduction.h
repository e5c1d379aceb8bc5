#pragma once
// What a design iteration would produce at the step's batch size: enough whole batches for
// the target, the amount they make and the campaign they take.

namespace bw {

struct DesignProduction {
  long batches = 0;           // ceil(target / batch size)
  double quantity = 0.0;      // kg: batches x batch size x batch-size molecular weight
  double campaignTime = 0.0;  // s: batches x cycle time + (batch time - cycle time)
  bool computed = false;      // false without a batch size: no finite number of batches
};

// targetQuantity and batchSize kmol on the step's batch-size basis, batchSizeMW kg/kmol,
// batchTime and cycleTime s.
DesignProduction designProduction(double targetQuantity, double batchSize, double batchSizeMW, double batchTime,
                                  double cycleTime);

}  // namespace bw
