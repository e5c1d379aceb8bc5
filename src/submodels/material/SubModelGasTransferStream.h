#pragma once
// A gas sent from a source unit to the destination its TransferSpec names, drawn at the
// top of the source: all its phases travel, at F = n / (end - start) kmol/s (without times
// from 0 to 5 s; a span below 1e-9 s becomes 5 s), through the TransferSpec's in-line heat
// exchanger when it names one. At the destination part of the gas can condense
// (phase distribution case 1003 with the OperationComponentSpec's components, per-component
// percentages and percent condensed); the gas then sets the destination unit's pressure.
//
// After run the model's streams are the legs (into the exchanger, to the destination),
// each recorded only when it flows; the destination and pass-through states are (before,
// after) pairs; the utilities hold the exchanger's. The model's duration is not set.

#include <memory>

#include "database/OperationComponentSpec.h"
#include "submodels/material/TransferStreamBase.h"

namespace bw {

class SubModelGasTransferStream : public TransferStreamBase {
 public:
  // Stream kind 15 ("Gas transfer stream"); duration 0.
  SubModelGasTransferStream();

  // Both not owned; for a null one the sub-model makes and owns a default.
  void setSpecs(TransferSpec* transfer, OperationComponentSpec* components);
  // s; 1e35 for not given.
  void setTimes(double start, double end);

  // Appends to the streams and states without clearing them. Returns 0.
  int runCalculation() override;

 private:
  // Condenses part of the gas in the destination's state after the transfer.
  void condenseAtDestination(Contents& after);

  std::unique_ptr<OperationComponentSpec> ownedComponentSpec_;
  OperationComponentSpec* componentSpec_ = nullptr;
};

}  // namespace bw
