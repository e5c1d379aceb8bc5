#pragma once
// Splits the contents of one vessel over a list of transfers. Each transfer takes an
// amount (kmol, or a percentage) of the vapour-free contents, or with the basis "Phase" of
// its own phase of them, and sends it as a transfer stream (through the transfer's filter,
// exchanger and pass-through unit) to its destination. Every portion is taken from the
// contents as they were at the start; transfers that together ask for more than there is
// are scaled down alike (10000337, or 10000336 per phase).
//
// Timing of a transfer of n kmol: a time t alone gives F = n / t; a flow rate F alone
// t = n / F; neither, or both, the default volumetric flow rate Q (operation default 36,
// m3/s) at the portion's molar density rho: F = Q rho (kmol/s), t = n / F. No transfer is
// quicker than the minimum transfer time (operation default 112, s; 10000150). Without a
// time, flow rate or density the time counts as 0, so the minimum sets it; a minimum of 0
// moves nothing.
//
// After run: contents state 0 is the vessel before and state 1 after the transfers, at its
// time plus the duration (s), the latest end of a transfer; the streams are the transfer
// streams' legs; the destination, filter and pass-through states hold one (before, after)
// pair per unit.

#include <string>
#include <utility>

#include "foundation/Array.h"
#include "foundation/Contents.h"
#include "equipment/Utility.h"
#include "operations/framework/Model.h"
#include "operations/framework/TransferSpec.h"

namespace bw {

class SubModelTransfer : public Model {
 public:
  // Duration 0.
  SubModelTransfer();

  // Also the remaining contents.
  void setContents(const Contents& contents);
  // A copy, whose amounts and flow rates the run converts and scales.
  void setTransfers(const Array<TransferSpec>& transfers) { transfers_ = transfers; }
  // "Phase" (case ignored): each transfer takes from its own phase.
  void setTransferBasis(const std::string& basis) { basis_ = basis; }

  // Returns 0.
  int runCalculation() override;

  Array<Contents> getDestinationStates() const { return destinationStates_; }
  Array<Contents> getFilterStates() const { return filterStates_; }
  Array<Contents> getPassThroughStates() const { return passThroughStates_; }
  Array<Utility> getStreamUtilities() const { return streamUtilities_; }

 private:
  bool byPhase() const;
  // The molecular weight (kg/kmol) and molar density (kmol/m3) of what the transfer takes.
  std::pair<double, double> takenMaterialValues(const TransferSpec& transfer) const;
  // kmol (kmol/s) from the transfers' user units, with the molecular weight and density of
  // the material each transfer takes.
  void convertAmounts();
  void convertFlowRates();
  // Scale the transfers down to what the vapour-free contents (the phase) hold.
  void limitAmounts();
  void limitPhaseAmounts(PHASE phase);
  // Sends the portion; returns what left the vessel.
  Contents runTransferStream(const Contents& portion, TransferSpec& transfer);

  Array<TransferSpec> transfers_;
  Contents contents_;
  Contents remaining_;
  std::string basis_;
  Array<Contents> destinationStates_;
  Array<Contents> filterStates_;
  Array<Contents> passThroughStates_;
  Array<Utility> streamUtilities_;
};

}  // namespace bw
