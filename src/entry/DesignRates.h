#pragma once
// What a design state of a step achieves against the design's target: from the batch size,
// the batch time and the cycle time, the whole batches the production quantity needs, the
// campaign they take, the rate they reach and the batch size that would reach the target
// rate with as many batches.

namespace bw {

struct DesignRates {
  long batches = 0;                // n = ceil(Q / bs)
  double campaignTime = 0.0;       // s: C = (tb - tc) + tc x n
  double rate = 0.0;               // kmol/s: r = bs x n / C
  double requiredBatchSize = 0.0;  // kmol: b* = C x R / n
  // False without a batch size or a campaign time: no rate can be given.
  bool computed = false;
};

// quantity Q and batchSize bs in kmol on the step's batch-size basis, targetRate R kmol/s,
// batchTime tb and cycleTime tc s.
DesignRates designRates(double quantity, double targetRate, double batchSize, double batchTime, double cycleTime);

}  // namespace bw
