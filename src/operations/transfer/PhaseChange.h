#pragma once
// The phase change that charges and transfers may ask of the material they move: first the
// solids, then the vapour go into the liquid (phase distribution cases 1002 and 1003), each
// by its flat percentage when given, else per component by the distribution table.

#include "database/OperationComponentSpec.h"
#include "foundation/Array.h"
#include "foundation/Contents.h"
#include "platform/material/PureComponent.h"

namespace bw {

class Model;

// The material after both runs; each run's rows and messages join `owner`'s.
Contents dissolveSolidsAndCondenseVapor(Model& owner, const Contents& material, const Array<PureComponent>& components,
                                        const Array<double>& percents, double percentSolidsDissolved,
                                        double percentVaporCondensed);

// Hands an operation's phase-change group to its model: the table when it has components or
// percentages, and its flat percentage (field 100049) as the percentage of solids dissolved.
template <class TransferringModel>
void applyComponentDistribution(const OperationComponentSpec* spec, TransferringModel& model) {
  if (!spec) return;
  if (spec->getComponentCount() > 0 || !spec->getValueList100047().isEmpty())
    model.setComponentDistribution(spec->getComponents(), spec->getValueList100047());
  model.setPercentSolidsDissolved(spec->getValue100049());
}

}  // namespace bw
