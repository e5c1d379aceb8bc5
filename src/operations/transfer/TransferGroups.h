#pragma once
// What the transfer and the pressure transfer read beside their units, and how it reaches
// their models: the in-line filter's cake percentages (group 200158), a phase change of the
// moved material (200003), the transfer group (200009: amount, flow rate, times, in-line
// units, stream fields) and the utility that reaches the final temperature (200011, index
// 300041).

#include <memory>

#include "database/OperationComponentSpec.h"
#include "equipment/EquipmentUnit.h"
#include "equipment/Utility.h"
#include "foundation/TextHelpers.h"
#include "operations/framework/TransferSpec.h"
#include "operations/transfer/PhaseChange.h"
#include "operations/transfer/UnitContentsAtStart.h"

namespace bw {

class BatchOperation;

struct TransferGroups {
  double percentMoistureInCake = 1e35;
  double percentSolidsInCake = 1e35;
  std::unique_ptr<OperationComponentSpec> distribution;
  std::unique_ptr<TransferSpec> transferSpec;
  std::unique_ptr<Utility> utility;
};

// The groups of the operation's step as they are now, so that an edit that removed one is
// seen; the operation becomes one of its step's scalable operations.
TransferGroups readTransferGroups(BatchOperation& operation, long stepID);

// Hands the groups to a transferring model: the transfer group's amount (a percentage when
// its unit is "Percent"), flow rate, lead and transfer times, product flag and stream fields,
// its in-line units (a pass-through batch unit, the filter with the cake percentages, a
// second filter) as their contents at `startTime`; the phase change; the final temperature
// (K) and the utility.
template <class TransferringModel>
void applyTransferGroups(const TransferGroups& groups, TransferringModel& model, double startTime,
                         double finalTemperature) {
  if (const TransferSpec* spec = groups.transferSpec.get()) {
    if (equalsIgnoreCase(spec->getAmountUnit(), "Percent"))
      model.setPercent(spec->getAmount());
    else
      model.setAmount(spec->getAmount());
    model.setFlowRate(spec->getFlowRate());
    auto* passThrough = dynamic_cast<EquipmentUnit*>(spec->getFirstUnit100078());
    if (passThrough && passThrough->getUnitType() == "Batch")
      model.setPassThroughContents(unitContentsAtStart(passThrough, startTime));
    if (auto* filter = dynamic_cast<EquipmentUnit*>(spec->getFirstUnit100134())) {
      model.setFilterContents(unitContentsAtStart(filter, startTime));
      model.setPercentSolidsInCake(groups.percentSolidsInCake);
      model.setPercentMoistureInCake(groups.percentMoistureInCake);
    }
    if (auto* secondFilter = dynamic_cast<EquipmentUnit*>(spec->getFirstUnit100005()))
      model.setSecondFilterContents(unitContentsAtStart(secondFilter, startTime));
    model.setStreamFields(spec->getStreamField100092(), spec->getStreamLabel(), spec->getStreamField100091());
    model.setLeadTime(spec->getParameter100061());
    model.setTransferTime(spec->getTransferTime());
    model.setProductFlag(spec->getFlag100017() ? 1 : 0);
  }
  applyComponentDistribution(groups.distribution.get(), model);
  model.setFinalTemperature(finalTemperature);
  if (groups.utility) model.setUtility(*groups.utility);
}

}  // namespace bw
