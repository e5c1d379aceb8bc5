// Gas set free in a vessel (a gaseous reaction product, gas brought in with a feed) leaves
// through the vent saturated with the vapour of the liquid's volatile components, and is
// emitted itself (40 CFR 63.1257(d)(2)(i)(F), 63.11950(f)):
//   n_i = G p_i / (P - sum p_j) F,   G the kmol of gas that left the vessel,
// and each evolved-gas component leaves with what its outlet streams carried beyond what its
// inlet streams brought.
#include <algorithm>
#include <vector>

#include "emissions/AirEmissionModel.h"
#include "emissions/EmissionEquations.h"
#include "equipment/EquipmentUnit.h"
#include "foundation/MaterialHelpers.h"
#include "foundation/NumericHelpers.h"

namespace bw {

namespace {

constexpr int kGasPhaseIndex = 2;  // of a reaction's coefficient rows

long unitId(const IEquipmentUnit* unit) {
  const auto* own = dynamic_cast<const EquipmentUnit*>(unit);
  return own ? own->getId() : kMissingId;
}

// The stream runs between an existing unit of that id and another.
bool leaves(const Stream& stream, long id) { return id != kMissingId && unitId(stream.getFromUnit()) == id; }
bool enters(const Stream& stream, long id) { return id != kMissingId && unitId(stream.getToUnit()) == id; }

}  // namespace

void AirEmissionModel::calculateGasEvolution() { estimateGasEvolution(false); }

void AirEmissionModel::calculateGasEvolutionMACT() { estimateGasEvolution(true); }

void AirEmissionModel::estimateGasEvolution(bool corrected) {
  if (corrected) addMethodStartMessage();
  collectGasComponents();
  // A growing vapour holdup is not counted, a shrinking one is deducted.
  const long vessel = unitId(finalContents_.getEquipmentUnit());
  double gas = std::min(0.0, finalContents_.getPhaseMoles(VAPOR) - initialContents_.getPhaseMoles(VAPOR));
  for (const Stream& stream : outletStreams_)
    if (leaves(stream, vessel)) gas += createContentsFromStream(stream).getPhaseMoles(VAPOR);
  nonCondensableMoles_ = gas;
  amountOfGasEvolved_ = gas;

  const double pressure = systemPressure_;
  const double free = nonCondensablePressure(pressure, totalPartialPressure_, false);
  const double freeAtCondenser = nonCondensablePressure(pressure, condenserTotalPartialPressure_, true);
  EstimateSheet sheet(components_.getCount());
  for (int i = 0; i < components_.getCount(); ++i) {
    if (gasComponents_.contains(components_[i])) continue;
    const double p = corrected ? correctedPartialPressure(i, false) : raoultPartialPressure(i, false);
    sheet.add(i, quotientOrZero(p * gas, free) * atCorrectionFactor_, false);
    if (useDefaultVentCondenser_) {
      const double pc = corrected ? correctedPartialPressure(i, true) : raoultPartialPressure(i, true);
      sheet.add(i, quotientOrZero(pc * gas, freeAtCondenser) * atCorrectionFactor_, true);
    }
  }
  addEstimates(sheet);
  addEvolvedGasComponents();
  writeGasEvolutionReport();
}

void AirEmissionModel::collectGasComponents() {
  const Array<long> inert = getInertGasComponentIds();
  // Gas that came in with a feed, and the gaseous products of the operation's reactions.
  Array<PureComponent> candidates;
  for (const Stream& stream : inletStreams_)
    for (const Composition& entry : stream.getCompositionListInPhase(VAPOR)) candidates.add(entry.getComponent());
  for (const Reaction& reaction : reactions_) {
    for (int j = 0; j < reaction.getComponentCount(); ++j) {
      const PureComponent component = reaction.getComponent(j);
      if (reaction.getPhaseIndex(j) == kGasPhaseIndex && reaction.getCoefficient(j) > 0.0 &&
          !candidates.contains(component))
        candidates.add(component);
    }
  }
  Array<long> dissolved;
  finalContents_.getIDsOfComponentsInPhase(dissolved, LIQUID1);
  Array<long> second;
  finalContents_.getIDsOfComponentsInPhase(second, LIQUID2);
  dissolved.append(second);
  gasComponents_.removeAll();
  for (const Composition& entry : finalContents_.getCompositionListInPhase(VAPOR)) {
    const PureComponent& component = entry.getComponent();
    const long id = component.getComponentID();
    if ((!dissolved.contains(id) && !inert.contains(id)) || candidates.contains(component)) gasComponents_.add(component);
  }
}

void AirEmissionModel::addEvolvedGasComponents() {
  const long vessel = unitId(finalContents_.getEquipmentUnit());
  // Every outlet and inlet of the vessel counts, however many there are.
  Array<Contents> out, in;
  for (const Stream& stream : outletStreams_)
    if (leaves(stream, vessel)) out.add(createContentsFromStream(stream));
  for (const Stream& stream : inletStreams_)
    if (enters(stream, vessel)) in.add(createContentsFromStream(stream));
  std::vector<double> evolved;
  for (const PureComponent& component : gasComponents_) {
    double left = 0.0, brought = 0.0;
    for (const Contents& contents : out) left += contents.getComponentMolesInPhase(VAPOR, component);
    for (const Contents& contents : in) brought += contents.getComponentMolesInPhase(VAPOR, component);
    evolved.push_back(left - brought < 0.0 ? left : left - brought);
  }
  // The evolved gas passes the default condenser unchanged.
  addToVapor(gasEvolutionContents_, gasComponents_, evolved);
  addToVapor(uncontrolledEmission_, gasComponents_, evolved);
  if (useDefaultVentCondenser_) addToVapor(controlledEmission_, gasComponents_, evolved);
}

}  // namespace bw
