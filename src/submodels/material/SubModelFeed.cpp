#include "submodels/material/SubModelFeed.h"

#include <algorithm>
#include <cmath>

#include "equipment/EquipmentUnit.h"
#include "foundation/MaterialHelpers.h"
#include "foundation/UnitsOfMeasure.h"
#include "operations/framework/BatchOperation.h"

namespace bw {

namespace {

constexpr long kDefaultVolumeFlowRateId = 36;  // m3/s
constexpr int kFeedStreamKind = 7;            // "Feed stream"

bool isGiven(double value) { return value > 0.0 && value < 1e35; }

}  // namespace

double SubModelFeed::minimumPortionTime(int portions, double interval, double leadTime) {
  return (portions - 1) * interval + portions * leadTime;
}

SubModelFeed::SubModelFeed() { duration_ = 0.0; }

IStep* SubModelFeed::owningStep() const { return operation_ ? operation_->getStep() : nullptr; }

int SubModelFeed::portionsOf(const ChargeSpec& charge) {
  // Whole portions only, so that the portions never add up to more than the charge.
  const double count = std::trunc(charge.getPortionCount());
  return count >= 1.0 ? static_cast<int>(count) : 1;
}

int SubModelFeed::run() {
  contentsStates_.add(receivingContents_);
  breakReferenceCycles();
  for (ChargeSpec& charge : chargeList_) classifyChargeSource(charge);

  Contents drawn;
  for (ChargeSpec& charge : chargeList_) {
    if (!(charge.getMaterialMolecularWeight() > 0.0) || !charge.getSourceUnit()) continue;
    resolveDrawAmount(charge);
    Contents part = removeVaporPhase(charge.getSourceContents());
    part.setMoles(charge.getTargetAmount());
    drawn += part;
  }
  for (ChargeSpec& charge : chargeList_) computeInventoryMakeUp(charge, drawn);
  for (ChargeSpec& charge : chargeList_) processCharge(charge);

  const Contents& before = contentsStates_[0];
  receivingContents_.setTime(before.getTime() + duration_);
  receivingContents_.setEquipmentUnit(before.getEquipmentUnit());
  contentsStates_.add(receivingContents_);
  keepLatestPairPerUnit(passThroughStates_);
  return 0;
}

void SubModelFeed::processCharge(ChargeSpec& charge) {
  charge.setPortionCount(portionsOf(charge));
  resolveVesselTransferAmount(charge);

  Array<Stream> inventoryStreams;
  Array<Stream> sourceStreams;
  const double molecularWeight = charge.getMaterialMolecularWeight();
  EquipmentUnit* sourceUnit = charge.getSourceUnit();
  IEquipmentUnit* inventoryUnit = charge.getFirstUnit100019();
  const std::string sourceName = sourceUnit ? "the feed from " + sourceUnit->getTag() : "";
  const std::string materialName = charge.getMaterial() ? charge.getMaterial()->getName() : "";

  auto inventoryPart = [&](double makeUp) {
    Contents fromInventory(*charge.getMaterial());
    fromInventory.setMoles(makeUp);
    computeChargeTiming(charge, makeUp, materialName);
    if (fromInventory.getMoles() > 0.0) inventoryStreams = createFeedStreams(charge, fromInventory, inventoryUnit, true);
  };
  auto sourcePart = [&](double moles, bool labelOn, bool rescaleFlow) {
    Contents fromSource = removeVaporPhase(charge.getSourceContents());
    fromSource.setMoles(moles);
    // The same mass flow of the source's material.
    if (rescaleFlow && fromSource.getMolecularWeight() > 0.0)
      charge.setFlowRate(charge.getFlowRate() * molecularWeight / fromSource.getMolecularWeight());
    computeChargeTiming(charge, moles, sourceName);
    if (fromSource.getMoles() > 0.0) sourceStreams = createFeedStreams(charge, fromSource, sourceUnit, labelOn);
  };

  if (molecularWeight != 0.0 && sourceUnit) {
    const double draw = charge.getTargetAmount();
    const double makeUp = charge.getResolvedMoles();
    if (makeUp == 0.0 && draw > 0.0) {
      sourcePart(draw, true, true);
    } else if (makeUp > 0.0 && draw == 0.0) {
      inventoryPart(makeUp);
    } else if (makeUp > 0.0 && draw > 0.0) {
      // Only the inventory part carries the charge's label.
      inventoryPart(makeUp);
      sourcePart(draw, false, true);
    }
  } else if (sourceUnit) {
    sourcePart(charge.getAmount(), true, false);
  } else if (molecularWeight != 0.0) {
    inventoryPart(charge.getResolvedMoles());
  }

  if (!sourceStreams.isEmpty()) {
    Contents taken;
    for (const Stream& stream : sourceStreams) taken += createContentsFromStream(stream);
    if (taken.getMoles() > 0.0) {
      const Contents source = charge.getSourceContents();
      sourceStates_.add(source);
      sourceStates_.add(source - taken);
    }
  }

  const Array<Stream> finalStreams = routeThroughInlineUnits(inventoryStreams, sourceStreams);
  streams_.append(finalStreams);
  auto* receivingUnit = dynamic_cast<EquipmentUnit*>(receivingContents_.getEquipmentUnit());
  for (const Stream& stream : finalStreams) {
    receivingContents_ += stream;
    if (!receivingUnit) continue;
    for (const Composition& entry : stream.getCompositionListInPhase(VAPOR))
      receivingUnit->addReactionComponentId(entry.getComponent().getComponentID());
  }

  double latestEnd = 0.0;
  for (const Stream& stream : sourceStreams)
    if (stream.getTotalMoles() > 0.0) latestEnd = std::max(latestEnd, stream.getEndTime());
  if (latestEnd != 0.0 && !sourceStates_.isEmpty()) sourceStates_[sourceStates_.getCount() - 1].setTime(latestEnd);
  for (const Stream& stream : inventoryStreams) latestEnd = std::max(latestEnd, stream.getEndTime());

  if (charge.getContentsUnit100078()) {
    Contents passThrough = charge.getContents100078();
    passThroughStates_.add(passThrough);
    passThrough.setTime(latestEnd);
    passThroughStates_.add(passThrough);
  }
  duration_ = std::max(duration_, latestEnd - contentsStates_[0].getTime());
}

Array<Stream> SubModelFeed::routeThroughInlineUnits(const Array<Stream>& inventoryStreams,
                                                    const Array<Stream>& sourceStreams) const {
  Array<Stream> outlet(inventoryStreams);
  outlet.append(sourceStreams);
  return outlet;
}

void SubModelFeed::computeChargeTiming(ChargeSpec& charge, double amount, const std::string& name) {
  const int portions = static_cast<int>(std::max(0.0, std::trunc(charge.getPortionCount())));
  const double leadTime = charge.getPortionLeadTime();
  const double minimumTime = minimumPortionTime(portions, charge.getPortionInterval(), leadTime);
  auto dropSpacing = [&](double time, long severalPortions, long withLead) {
    if (minimumTime < time) return;
    if (portions > 1) addMessage(severalPortions, name);
    if (leadTime > 0.0) addMessage(withLead, name);
    charge.setPortionInterval(0.0);
    charge.setPortionLeadTime(0.0);
  };

  const bool timeGiven = isGiven(charge.getChargeTime());
  const bool flowGiven = isGiven(charge.getFlowRate());
  if (timeGiven && !flowGiven) {
    dropSpacing(charge.getChargeTime(), 10000224, 10000538);
    return;
  }
  if (!timeGiven && flowGiven) {
    dropSpacing(amount / charge.getFlowRate(), 10000421, 10000539);
    return;
  }
  const Material* material = charge.getMaterial();
  double density = 0.0;
  if (material && material->getMolecularWeight() > 0.0 && amount > 0.0)
    density = material->getDensity();
  else
    density = removeVaporPhase(charge.getSourceContents()).getDensity();
  const double defaultFlow = getDefault(kDefaultVolumeFlowRateId);
  double time = 0.0;
  if (density > 0.0 && defaultFlow > 0.0) time = amount / (defaultFlow * density);
  const std::string unit = getUnitString("VolumeFlowRate");
  addResultRow("Volumetric flowrate for " + name, "Default", convertInternalToUserUnits(unit, defaultFlow, 0.0, 0.0),
               unit);
  if (time > 0.0) charge.setFlowRate(amount / time);
  addMessage(10000422, name);
  dropSpacing(time, 10000421, 10000539);
}

Array<Stream> SubModelFeed::createFeedStreams(const ChargeSpec& charge, const Contents& material,
                                              IEquipmentUnit* fromUnit, bool labelOn) const {
  Array<Stream> streams;
  const int portions = portionsOf(charge);
  const double interval = charge.getPortionInterval();
  const double leadTime = charge.getPortionLeadTime();
  const double gap = minimumPortionTime(portions, interval, 0.0);
  const double first = leadTime + charge.getStartDelay();
  const double step = leadTime + interval;
  const double chargeTime = charge.getChargeTime();
  const double flowRate = charge.getFlowRate();
  const double perPortion = material.getMoles() / portions;
  IEquipmentUnit* receivingUnit = receivingContents_.getEquipmentUnit();
  IEquipmentUnit* passThroughUnit = charge.getContentsUnit100078();
  const std::string label = charge.getStreamLabel();

  double duration = 0.0;
  if (isGiven(flowRate) && !isGiven(chargeTime))
    duration = perPortion / flowRate;
  else if (isGiven(chargeTime) && !isGiven(flowRate))
    duration = (chargeTime - gap) / portions;
  else if (isGiven(flowRate))
    // Both given: the timing gave the flow rate the default flow, which the portions take;
    // a portion of no duration would charge nothing.
    duration = perPortion / flowRate;

  const std::string description = getStreamDescription(fromUnit, receivingUnit, kFeedStreamKind);

  for (int k = 0; k < portions; ++k) {
    Stream stream(static_cast<const Material&>(material));
    stream.setToUnits(EquipmentUnitList(receivingUnit));
    stream.setFromUnits(EquipmentUnitList(fromUnit));
    const double start = receivingContents_.getTime() + first + k * (duration + step);
    stream.setStartTime(start);
    stream.setEndTime(start + duration);
    const double span = stream.getEndTime() - stream.getStartTime();
    stream.setMoleFlowRate(span > 0.0 ? perPortion / span : 0.0);
    stream.setDescription(description);
    if (labelOn && !label.empty())
      stream.setUserLabel(portions > 1 ? label + " (part " + std::to_string(k + 1) + " of " + std::to_string(portions) + ")"
                                       : label);
    stream.setCompanyCode(charge.getStreamField100091());
    stream.setStreamCategoryID(static_cast<int>(charge.getStreamField100092()));
    stream.setSpecifiedUnits(EquipmentUnitList(passThroughUnit));
    streams.add(stream);
  }
  return streams;
}

}  // namespace bw
