/*
 * Chains two phase distribution runs, so that the second works on what the first left, and returns
 * the contents after both.
 */
#include "operations/transfer/PhaseChange.h"

#include "operations/framework/Model.h"
#include "submodels/material/SubModelPhaseDistribution.h"

namespace bw {

Contents dissolveSolidsAndCondenseVapor(Model& owner, const Contents& material, const Array<PureComponent>& components,
                                        const Array<double>& percents, double percentSolidsDissolved,
                                        double percentVaporCondensed) {
  Contents result = material;
  for (const int calculationCase : {1002, 1003}) {
    // A new object for each case, so the flat percentage of the first does not carry over to the
    // second.
    SubModelPhaseDistribution distribution;
    distribution.setCalculationCase(calculationCase);
    distribution.setContents(result);
    distribution.setComponents(components);
    distribution.setDistributionPercents(percents);
    if (calculationCase == 1002)
      distribution.setPercentSolidsDissolved(percentSolidsDissolved);
    else
      distribution.setPercentVaporCondensed(percentVaporCondensed);
    distribution.run();
    // Index 1 is the state after the run; with fewer than two states the material goes on
    // unchanged.
    if (distribution.getContentsStates()->getCount() > 1) result = (*distribution.getContentsStates())[1];
    owner.appendResults(distribution);
  }
  return result;
}

}  // namespace bw
