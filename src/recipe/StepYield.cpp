// The step's product yield: the key output obtained over what the step's reactions could at
// most make from the key input fed,
//
//   yield = BatchSize / (T + KO_fed),  T = KI_fed x keyOutputCoefficient / keyInputCoefficient
//
// with KI_fed the key input of every input stream and every unit's initial contents, and
// KO_fed the key output fed the same ways (kmol). The two coefficients come from a walk back
// from the key output through the reactions that make it to the key input. Only the
// pure-component basis has a yield; elsewhere it is 1.

#include <algorithm>

#include "engine/Simulation.h"
#include "equipment/BatchEquipmentUnit.h"
#include "equipment/ContinuousStorage.h"
#include "foundation/Contents.h"
#include "foundation/RunFiles.h"
#include "foundation/Stream.h"
#include "foundation/TextHelpers.h"
#include "foundation/Utf16TextStream.h"
#include "operations/framework/DebugTrace.h"
#include "operations/framework/Operation.h"
#include "platform/material/PureComponent.h"
#include "recipe/Step.h"
#include "recipe/StepMaterialTerms.h"

namespace bw {

namespace {

// The index of the component in the reaction; -1 when it is not there.
int indexIn(const Reaction& reaction, const PureComponent& component) {
  for (int i = 0; i < reaction.getComponentCount(); ++i)
    if (reaction.getComponent(i) == component) return i;
  return -1;
}

// A unit's contents that feed batch `batch`: its initial contents for the first batch (and
// for 0, every batch), later the contents when the batch's first use begins (continuous
// storage: its holdup then).
Contents* contentsFeeding(EquipmentUnit* unit, int batch) {
  if (batch < 2) return initialContentsOf(unit);
  if (unit->getUnitType() == "Batch") {
    auto* batchUnit = dynamic_cast<BatchEquipmentUnit*>(unit);
    return batchUnit ? batchUnit->getContentsAtStartOfBatch(batch) : nullptr;
  }
  if (unit->getUnitType() == "ContinuousStorage") {
    auto* storage = dynamic_cast<ContinuousStorage*>(unit);
    return storage ? storage->getHoldupAtBatchStart(batch) : nullptr;
  }
  return nullptr;
}

// kmol of key input and key output fed to a batch: by every input stream of the batch (of
// any batch for batch 0) and by what the units held before it.
struct Feed {
  double keyInput = 0;
  double keyOutput = 0;
};

template <class Streams>
Feed feedOf(const Streams& streams, const Array<EquipmentUnit*>& units, const PureComponent& keyInput,
            const PureComponent& keyOutput, int batch) {
  Feed feed;
  for (const auto& stream : streams) {
    if (!stream || !isInputStream(*stream) || (batch != 0 && stream->getBatchNumber() != batch)) continue;
    feed.keyInput += stream->getComponentMoles(keyInput);
    feed.keyOutput += stream->getComponentMoles(keyOutput);
  }
  for (EquipmentUnit* unit : units) {
    if (!unit || unit->isInventoryLocation()) continue;
    const Contents* held = contentsFeeding(unit, batch);
    if (!held) continue;
    feed.keyInput += std::max(0.0, held->getComponentMoles(keyInput));
    feed.keyOutput += std::max(0.0, held->getComponentMoles(keyOutput));
  }
  return feed;
}

// The obtained key output over what could be had: the theoretical key output of the key
// input fed plus the key output fed; 0 when that is 0.
double yieldOf(double obtained, const Feed& feed, double keyOutputCoefficient, double keyInputCoefficient) {
  const double theoretical = keyInputCoefficient == 0 ? 0.0 : feed.keyInput * keyOutputCoefficient / keyInputCoefficient;
  return theoretical + feed.keyOutput != 0 ? obtained / (theoretical + feed.keyOutput) : 0.0;
}

}  // namespace

void Step::traceStoichiometry(Array<Reaction>& reactions, Array<int> visited, int from, const PureComponent& component,
                              double amount) {
  if (keyInputIntermediate && component == *keyInputIntermediate) {
    keyInputCoefficient = amount;
    keyInputReached = true;
    return;
  }
  visited.add(from);
  if (debugTrace != 0)
    if (Utf16TextStream* seq = sequenceResultFile())
      *seq << "\tIgnore " << std::to_string(from) << "\tPure Component: " << component.getCommonName() << "\t"
           << formatGeneral(amount) << "\r\n";
  for (int w = 0; w < reactions.getCount(); ++w) {
    if (visited.contains(w)) continue;
    Reaction& reaction = reactions[w];
    if (!reaction.isProduct(component)) continue;
    const int at = indexIn(reaction, component);
    const double coefficient = at >= 0 ? reaction.getCoefficient(at) : 0.0;
    const double ratio = coefficient != 0 ? amount / coefficient : 0.0;
    for (int i = 0; i < reaction.getComponentCount(); ++i) {
      reaction.setCoefficient(i, reaction.getCoefficient(i) * ratio);
      if (keyOutputIntermediate && reaction.getComponent(i) == *keyOutputIntermediate && reaction.getCoefficient(i) > 0)
        keyOutputCoefficient = reaction.getCoefficient(i);
    }
    if (keyInputReached) return;
    bool keyInputConsumed = false;
    if (keyInputIntermediate) {
      for (const Reaction& other : reactions) {
        const int input = indexIn(other, *keyInputIntermediate);
        if (other.getKeyComponent() == *keyInputIntermediate && input >= 0 && other.getCoefficient(input) < 0)
          keyInputConsumed = true;
      }
    }
    // The scaled coefficient of the reaction's own key component (positive for a product).
    const PureComponent key = reaction.getKeyComponent();
    const int keyAt = indexIn(reaction, key);
    const double keyCoefficient = keyAt >= 0 ? reaction.getCoefficient(keyAt) : 0.0;
    if (keyCoefficient != 0 && keyInputConsumed) {
      if (keyCoefficient < 0) traceStoichiometry(reactions, visited, w, key, -keyCoefficient);
      continue;
    }
    for (int i = 0; i < reaction.getComponentCount(); ++i) {
      const double c = reactions[w].getCoefficient(i);
      if (c >= 0) continue;
      traceStoichiometry(reactions, visited, w, reactions[w].getComponent(i), -c);
      if (keyInputReached) return;
    }
  }
}

void Step::calculateProductYield(Array<Reaction> reactions) {
  if (CleaningFlag || !equalsIgnoreCase(BatchSizeBase, "PureComp") || !keyInputIntermediate || !keyOutputIntermediate) {
    ProductYield = 1;
    return;
  }
  keyInputReached = false;
  traceStoichiometry(reactions, Array<int>(), -1, *keyOutputIntermediate, 1.0);
  const Feed feed = feedOf(streams, equipmentUnits, *keyInputIntermediate, *keyOutputIntermediate, 0);
  ProductYield = yieldOf(BatchSize, feed, keyOutputCoefficient, keyInputCoefficient);
}

void Step::addBatchYield(Array<Reaction> reactions, int batch, double keyOutput) {
  if (CleaningFlag || !equalsIgnoreCase(BatchSizeBase, "PureComp") || !keyInputIntermediate || !keyOutputIntermediate) {
    ProductYield = 1;
    batchYieldSum += 1;
    return;
  }
  // The coefficients of the run's first batch serve every later one.
  if (simulatedBatchCount == 1) {
    keyInputReached = false;
    traceStoichiometry(reactions, Array<int>(), -1, *keyOutputIntermediate, 1.0);
  }
  const Feed feed =
      feedOf(batchStreams.of(streams, batch), equipmentUnits, *keyInputIntermediate, *keyOutputIntermediate, batch);
  batchYieldSum += yieldOf(keyOutput, feed, keyOutputCoefficient, keyInputCoefficient);
}

void Step::addBatchKeyOutput(int batch) {
  const bool firstBatch = simulatedBatchCount == 1;
  if (CleaningFlag || !keyOutputIntermediate) {
    if (firstBatch) BatchSize = BatchSizeMW = 0;
    return;
  }
  const PureComponent& keyOutput = *keyOutputIntermediate;
  const bool pureComponentBasis = equalsIgnoreCase(BatchSizeBase, "PureComp");
  double molecularWeight = keyOutput.getMolecularWeight();
  double amount = 0;
  double net = 0;
  auto take = [&](double moles, double total, const Material& material) {
    amount = moles;
    net = ExcludeGasPhase ? total * (1.0 - material.getPhaseFraction(VAPOR)) : total;
    if (!pureComponentBasis)
      molecularWeight = ExcludeGasPhase ? material.getTransferMolecularWeight() : material.getMolecularWeight();
  };
  const bool anyProduct = batchStreams.anyProduct(streams);
  for (const Stream* stream : batchStreams.of(streams, batch)) {
    if (!stream || stream->getBatchNumber() != batch) continue;
    if (anyProduct ? !isProductStream(*stream) : !isLeavingStream(*stream)) continue;
    const double moles = stream->getComponentMoles(keyOutput);
    if (moles > amount) take(moles, stream->getTotalMoles(), *stream);
  }
  if (!anyProduct) {
    for (EquipmentUnit* unit : equipmentUnits) {
      if (!unit || unit->isInventoryLocation() || unit->getUnitType() != "Batch") continue;
      auto* batchUnit = dynamic_cast<BatchEquipmentUnit*>(unit);
      const ContentsHistoryEntry* last = batchUnit ? batchUnit->getLastContentsTableEntry() : nullptr;
      const Contents* held = last && last->getBatchNumber() == batch ? last->getContentsAtEnd() : nullptr;
      if (!held) continue;
      const double moles = held->getComponentMoles(keyOutput);
      if (moles > amount) take(moles, held->getMoles(), *held);
    }
  }
  if (!pureComponentBasis) amount = net;
  // The run's first batch sizes the step, as the one batch of a step run does: the figures
  // the step row holds may be another scale's, or none.
  if (firstBatch) {
    BatchSize = amount;
    BatchSizeMW = molecularWeight;
  }
  addBatchYield(collectOperationReactions(), batch, amount);
  totalKeyOutputMass += molecularWeight * amount;
}

double Step::getAverageStepYield() const {
  const bool planBatches = simulation && simulation->getRunType() == Simulation::kPlanRun && simulatedBatchCount > 0;
  return planBatches && equalsIgnoreCase(BatchSizeBase, "PureComp") ? batchYieldSum / simulatedBatchCount
                                                                    : ProductYield;
}

void Step::addBatchKeyInputMass(int batch) {
  if (CleaningFlag || !keyInputIntermediate) return;
  const PureComponent& keyInput = *keyInputIntermediate;
  double amount = 0;
  for (const Stream* stream : batchStreams.of(streams, batch))
    if (stream && isInputStream(*stream) && stream->getBatchNumber() == batch)
      amount = std::max(amount, chargedMoles(*stream, keyInput));
  for (EquipmentUnit* unit : equipmentUnits) {
    if (!unit || unit->isInventoryLocation()) continue;
    const Contents* contents = nullptr;
    if (unit->getUnitType() == "Batch") {
      auto* batchUnit = dynamic_cast<BatchEquipmentUnit*>(unit);
      const ContentsHistoryEntry* last = batchUnit ? batchUnit->getLastContentsTableEntry() : nullptr;
      if (last && last->getBatchNumber() == batch) contents = last->getContentsAtStart();
    } else if (unit->getUnitType() == "ContinuousStorage") {
      auto* storage = dynamic_cast<ContinuousStorage*>(unit);
      if (storage && storage->getLastBatchNumber() == batch) contents = storage->getFirstContents();
    }
    if (contents) amount = std::max(amount, contents->getComponentMoles(keyInput));
  }
  totalKeyInputMass += keyInput.getMolecularWeight() * amount;
}

}  // namespace bw
