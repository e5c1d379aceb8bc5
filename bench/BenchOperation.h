#pragma once
// An operation that only holds results: what its writers put into the results database.

#include "operations/framework/BatchOperation.h"

namespace bw::bench {

class ResultsOperation : public BatchOperation {
 public:
  using BatchOperation::BatchOperation;
  int simulate(int) override { return 0; }
  void readData(dao::Database*) override {}
};

}  // namespace bw::bench
