#pragma once
// The charging and transfer family's part of the operation factory.

namespace bw {

// Installs the creators of operation types 4 (BatchCharge), 7 (BatchTransfer) and 86
// (BatchChargeToLevel). Calling it again changes nothing.
void registerTransferOperations();

}  // namespace bw
