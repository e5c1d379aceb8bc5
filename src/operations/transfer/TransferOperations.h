#pragma once
// The charging and transfer family's part of the operation factory.

namespace bw {

// Installs the creators of operation types 4 (BatchCharge), 7 (BatchTransfer), 86
// (BatchChargeToLevel), 28 and 29 (BatchPresEvac) and 76 (BatchPressureTransfer). Calling it
// again changes nothing.
void registerTransferOperations();

}  // namespace bw
