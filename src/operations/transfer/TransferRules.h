#pragma once
// Rules that the transfer operations and their models share.

#include "equipment/EquipmentUnit.h"
#include "operations/framework/TransferSpec.h"
#include "operations/transfer/UnitContentsAtStart.h"

namespace bw {

// A transfer of `moles` kmol given a time t (s) alone takes F = n / t, given a flow F
// (kmol/s) alone t = n / F; true when one of them settled the other. With both or neither
// given (0 = not given) nothing changes and the caller's default rule decides.
bool completeTimeOrFlow(double moles, double* time, double* flow);

// Hands the specification's in-line units (a pass-through batch unit, the in-line filter with
// the cake percentages, a second filter) as their contents at `startTime`, its stream fields,
// lead time, transfer time and product flag to a transferring model.
template <class TransferringModel>
void applyTransferSpecOptions(const TransferSpec& spec, TransferringModel& model, double startTime,
                              double percentSolidsInCake, double percentMoistureInCake) {
  auto* passThrough = dynamic_cast<EquipmentUnit*>(spec.getFirstUnit100078());
  if (passThrough && passThrough->getUnitType() == "Batch")
    model.setPassThroughContents(unitContentsAtStart(passThrough, startTime));
  if (auto* filter = dynamic_cast<EquipmentUnit*>(spec.getFirstUnit100134())) {
    model.setFilterContents(unitContentsAtStart(filter, startTime));
    model.setPercentSolidsInCake(percentSolidsInCake);
    model.setPercentMoistureInCake(percentMoistureInCake);
  }
  if (auto* secondFilter = dynamic_cast<EquipmentUnit*>(spec.getFirstUnit100005()))
    model.setSecondFilterContents(unitContentsAtStart(secondFilter, startTime));
  model.setStreamFields(spec.getStreamField100092(), spec.getStreamLabel(), spec.getStreamField100091());
  model.setLeadTime(spec.getParameter100061());
  model.setTransferTime(spec.getTransferTime());
  model.setProductFlag(spec.getFlag100017() ? 1 : 0);
}

}  // namespace bw
