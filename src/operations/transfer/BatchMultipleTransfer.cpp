/*
 * Reads up to three transfer legs and turns them, for each simulated batch, into the parallel
 * lists a BatchMultipleTransferModel runs on. Whether sourceUnits_ has a current unit decides the
 * direction in both readData and simulate: if so, one source feeds the legs' destinations,
 * otherwise the legs' sources feed one destination. simulate relies on the lists left by readData,
 * with legIndexes_ as the link between a leg's place in legs_ and its cake percentages.
 */
#include "operations/transfer/BatchMultipleTransfer.h"

#include <memory>

#include "database/FieldDataSet.h"
#include "database/OperationComponentSpec.h"
#include "equipment/EquipmentUnit.h"
#include "foundation/Contents.h"
#include "foundation/UnitsOfMeasure.h"
#include "operations/framework/FieldReaders.h"
#include "operations/transfer/BatchMultipleTransferModel.h"
#include "operations/transfer/UnitContentsAtStart.h"
#include "recipe/Step.h"

namespace bw {

namespace {

constexpr long kUnitsGroup = 200024;
constexpr long kCakeGroup = 200158;
constexpr long kFirstLegIndex = 300026;

EquipmentUnit* asUnit(IEquipmentUnit* unit) { return dynamic_cast<EquipmentUnit*>(unit); }

}  // namespace

BatchMultipleTransfer::BatchMultipleTransfer(long operationID, const std::string& label, IUnitProcedure* owner)
    : BatchOperation(operationID, label, owner) {}

BatchMultipleTransfer::~BatchMultipleTransfer() = default;

void BatchMultipleTransfer::readData(dao::Database*) {
  const long stepID = getStepId();
  CFieldDataSet* fields = CFieldDataSet::Instance();
  // An edit that removed a unit or a leg is seen: every read starts afresh.
  sourceUnits_.removeAll();
  destinationUnits_.removeAll();
  const long unitsGroup = findGroup(stepID, kUnitsGroup, -1);
  if (unitsGroup != op::kMissingId) {
    readFieldEquipment(100019, &sourceUnits_, this, fields, stepID, unitsGroup);
    readFieldEquipment(100069, &destinationUnits_, this, fields, stepID, unitsGroup);
  }

  Array<TransferSpec> legs;
  Array<int> legIndexes;
  Array<double> solids;
  Array<double> moisture;
  // legs_ is packed while the cake lists keep one entry for each k. With transfer groups 300026
  // and 300028 present, legs_ holds two legs, legIndexes_ is 0 and 2, and the second leg finds its
  // percentages at entry 2.
  for (int k = 0; k < kMaxLegs; ++k) {
    if (const std::unique_ptr<TransferSpec> leg = readTransferSpec(stepID, kFirstLegIndex + k)) {
      legs.add(*leg);
      legIndexes.add(k);
    }
    const std::unique_ptr<OperationComponentSpec> cake = readComponentSpec(stepID, kCakeGroup, kFirstLegIndex + k);
    solids.add(cake ? cake->getValue100049() : op::kNotGiven);
    moisture.add(cake ? cake->getMoisturePercent() : op::kNotGiven);
  }
  legs_ = legs;
  legIndexes_ = legIndexes;
  percentsSolidsInCake_ = solids;
  percentsMoistureInCake_ = moisture;

  const bool oneSource = sourceUnits_.getCurrentUnit() != nullptr;
  bool valid = oneSource || destinationUnits_.getCurrentUnit() != nullptr;
  // The test looks at the legs that were read; a step with its own unit but no legs stays valid.
  for (const TransferSpec& leg : legs_)
    if ((oneSource ? leg.getDestinationUnit() : leg.getFirstUnit100019()) == nullptr) valid = false;
  setDataValid(valid);
  if (auto* step = dynamic_cast<Step*>(getStep())) step->addScalableOperation(this);
}

int BatchMultipleTransfer::simulate(int batch) {
  return simulateFrame(batch, [this, batch](Contents*) -> std::unique_ptr<Model> {
    const double start = getStartTime();
    // A leg without this unit gets empty contents and not a skipped entry, because the model finds
    // units, times and labels by the same leg position.
    const auto contentsOf = [start](IEquipmentUnit* unit) {
      return unit ? unitContentsAtStart(asUnit(unit), start) : Contents();
    };
    const bool oneSource = sourceUnits_.getCurrentUnit() != nullptr;
    Array<Contents> sources;
    Array<Contents> destinations;
    if (oneSource)
      sources.add(contentsOf(sourceUnits_.getCurrentUnit()));
    else
      destinations.add(contentsOf(destinationUnits_.getCurrentUnit()));

    Array<Contents> passThrough;
    Array<Contents> filters;
    Array<std::string> companyCodes;
    Array<long> categories;
    Array<std::string> labels;
    Array<double> leadTimes;
    Array<double> times;
    Array<double> solids;
    Array<double> moisture;
    for (int i = 0; i < legs_.getCount(); ++i) {
      const TransferSpec& leg = legs_[i];
      if (oneSource)
        destinations.add(contentsOf(leg.getDestinationUnit()));
      else
        sources.add(contentsOf(leg.getFirstUnit100019()));
      passThrough.add(contentsOf(leg.getFirstUnit100078()));
      filters.add(contentsOf(leg.getFirstUnit100134()));
      companyCodes.add(leg.getStreamField100091());
      categories.add(leg.getStreamField100092());
      labels.add(leg.getStreamLabel());
      leadTimes.add(leg.getParameter100061());
      times.add(leg.getTransferTime());
      solids.add(percentsSolidsInCake_[legIndexes_[i]]);
      moisture.add(percentsMoistureInCake_[legIndexes_[i]]);
    }

    Array<double> amounts;
    Array<std::string> units;
    Array<double> flowRates;
    for (int i = 0; i < legs_.getCount(); ++i) {
      const TransferSpec& leg = legs_[i];
      // With one source each leg draws on entry 0; a single gathered leg has just i = 0, so the
      // same test serves both modes.
      const Contents& source = sources.getCount() == 1 ? sources[0] : sources[i];
      const double mw = source.getTransferMolecularWeight();
      const double density = source.getTransferDensity();
      // Molecular weight and density come from the leg's own source, so equal user amounts can
      // become different moles for two gathered vessels. The unit travels along, since setAmounts
      // must still tell a percentage from moles.
      amounts.add(convertUserToInternalUnits(leg.getAmountUnit(), leg.getAmount(), mw, density));
      units.add(leg.getAmountUnit());
      flowRates.add(convertUserToInternalUnits(leg.getFlowRateUnit(), leg.getFlowRate(), mw, density));
    }

    // The constructor fixes the number of legs from the two lists, and run comes after the setters
    // because it consumes what they leave.
    auto model = std::make_unique<BatchMultipleTransferModel>(sources, destinations);
    model->setOperation(this);
    model->setBatchNumber(batch);
    model->setPassThroughContents(passThrough);
    model->setTransferTimes(times);
    // Carries the stored group indexes, so that a default flow message points at the right group
    // even when an earlier leg is missing.
    Array<long> legGroupIndexes;
    for (const int k : legIndexes_) legGroupIndexes.add(kFirstLegIndex + k);
    model->setLegGroupIndexes(legGroupIndexes);
    model->setLeadTimes(leadTimes);
    model->setFilterContents(filters);
    model->setPercentsSolidsInCake(solids);
    model->setPercentsMoistureInCake(moisture);
    model->setAmounts(amounts, units);
    model->setFlowRates(flowRates);
    model->setStreamFields(categories, labels, companyCodes);
    model->run();
    return model;
  });
}

// Changes the legs in the user's units; the next simulate then converts the scaled amounts.
void BatchMultipleTransfer::scale(double factor) { scaleTransferList(legs_, factor); }

}  // namespace bw
