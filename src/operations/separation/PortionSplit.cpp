/*
 * Works out which part of a feed a separation sends on, and dresses contents as timed streams and
 * states. A caller can complete its component rows with appendConcentrationRows and reduce its
 * cell rows with cellPercentsSentOn, then pass both to splitOffPortion, which runs the phase
 * distribution. The row lists are parallel, so an index means the same row in each of them.
 * Nothing is kept between calls.
 */
#include "operations/separation/PortionSplit.h"

#include <algorithm>

#include "equipment/EquipmentUnit.h"
#include "foundation/EquipmentUnitList.h"
#include "foundation/MaterialHelpers.h"
#include "foundation/NumericHelpers.h"
#include "foundation/TextHelpers.h"
#include "operations/framework/Model.h"
#include "submodels/material/SubModelPhaseDistribution.h"

namespace bw {

void appendConcentrationRows(const Contents& reference, double factor, const std::string& destination,
                             Array<PureComponent>& components, Array<std::string>& phases, Array<double>& percents,
                             Array<std::string>& destinations) {
  // The negated comparison also turns away NaN, so the division below has a positive divisor. A
  // factor of 4 gives rows of 25 %.
  if (factor == kNotGiven || factor == 1.0 || !(factor > 0.0)) return;
  // The rows of the caller only: a pair added here never hides another.
  const int listed = components.getCount();
  for (PHASE phase : {LIQUID1, LIQUID2, SOLID}) {
    const std::string phaseName = getPhaseName(phase);
    for (const Composition& entry : reference.getCompositionListInPhase(phase)) {
      bool named = false;
      for (int i = 0; i < listed && !named; ++i)
        named = components[i] == entry.getComponent() && equalsIgnoreCase(phases[i], phaseName);
      if (named) continue;
      components.add(entry.getComponent());
      phases.add(phaseName);
      percents.add(100.0 / factor);
      destinations.add(destination);
    }
  }
}

Array<double> cellPercentsSentOn(const Array<std::string>& cellNames, const Array<double>& percents,
                                 const Array<std::string>& destinations, const std::string& onward,
                                 bool othersOnward) {
  Array<double> result;
  // Lists of unequal length are cut to the shortest, so a row lacking its name, percent or
  // destination is ignored.
  const int rows = std::min({cellNames.getCount(), percents.getCount(), destinations.getCount()});
  for (const char* cell : {"CELL1", "CELL2"}) {
    double percent = othersOnward ? 100.0 : 0.0;
    // A CELL1 row of 30 % gives 30 when its destination is `onward` and 70 when it is another.
    // Names and destinations must match exactly here, case included.
    for (int i = 0; i < rows; ++i)
      if (cellNames[i] == cell) percent = destinations[i] == onward ? percents[i] : 100.0 - percents[i];
    result.add(percent);
  }
  return result;
}

Array<double> cellPercentsSentOn(const Array<std::string>& cellNames, const Array<double>& percents) {
  // Giving every row the destination that is asked for makes the full overload take each percent
  // as it stands.
  Array<std::string> onward;
  for (int i = 0; i < cellNames.getCount(); ++i) onward.add("on");
  return cellPercentsSentOn(cellNames, percents, onward, "on", false);
}

Contents splitOffPortion(Model& owner, const Contents& feed, const Array<PureComponent>& components,
                         const Array<double>& percents, const Array<std::string>& phases,
                         const Array<std::string>& defaultPhases, const Array<double>& cellPercents) {
  // The order has to match the percents of cellPercentsSentOn, CELL1 first, because the two lists
  // are paired by position.
  Array<std::string> cellPhases;
  cellPhases.add("CELL1");
  cellPhases.add("CELL2");
  SubModelPhaseDistribution distribution;
  distribution.setOperation(owner.getOperation());
  distribution.setCalculationCase(1009);
  distribution.setContents(feed);
  distribution.setComponents(components);
  distribution.setDistributionPercents(percents);
  distribution.setFromPhases(phases);
  distribution.setToPhases(phases);
  distribution.setDefaultFromPhases(defaultPhases);
  distribution.setDefaultToPhases(defaultPhases);
  distribution.setCellPhases(cellPhases);
  distribution.setCellPercents(cellPercents);
  distribution.run();
  owner.appendResults(distribution);
  // State 1 is the portion sent on; it can be taken only after the run.
  return (*distribution.getContentsStates())[1];
}

StreamLabels streamLabelsOf(long categoryID, const std::string& label, const std::string& companyCode) {
  return {categoryID == kMissingId ? 0 : categoryID, label, companyCode};
}

Stream transferStreamOver(const Contents& material, double start, double duration, IEquipmentUnit* from,
                          IEquipmentUnit* to, const StreamLabels& labels) {
  Contents timed = material;
  timed.setTime(start);
  Stream stream = createStreamWithoutVaporOverDuration(timed, duration);
  stream.setFromUnits(EquipmentUnitList(from));
  stream.setToUnits(EquipmentUnitList(to));
  // Tags A and B give "Transfer stream from A to B."; a null `to` drops its part of the text, a
  // null `from` leaves its tag blank.
  stream.setDescription("Transfer stream from " + (from ? from->getTag() : std::string()) +
                        (to ? " to " + to->getTag() : std::string()) + ".");
  stream.setStreamCategoryID(labels.categoryID);
  stream.setUserLabel(labels.label);
  stream.setCompanyCode(labels.companyCode);
  return stream;
}

void addPairOver(Array<Contents>& states, const Contents& before, const Contents& after, double duration) {
  states.add(before);
  Contents later = after;
  // Whatever time `after` carries is replaced: a before state at 100 s and a duration of 50 s put
  // the later one at 150 s.
  later.setTime(before.getTime());
  later.addTime(duration);
  states.add(later);
}

}  // namespace bw
