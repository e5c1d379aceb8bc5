#pragma once
// The factor by which each operation of a step was last scaled, kept in the step
// database's [OperationScaleFactor] table (one row per step and operation).

namespace bw {

class CInterfaceOperation {
 public:
  // False (factor unchanged) without a step database, without a row or a value, and after
  // the message of a failed read.
  static bool getScaleFactor(long stepID, long operationID, double& factor);
  // Stores the factor, replacing an earlier one; false without a step database and after
  // the message of a failed write.
  static bool setScaleFactor(long stepID, long operationID, double factor);
  // Multiplies the kept factor by `factor`, or keeps `factor` when there is none (or it is
  // null); false as setScaleFactor.
  static bool updateScaleFactor(long stepID, long operationID, double factor);
};

}  // namespace bw
