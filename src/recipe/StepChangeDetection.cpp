// The step's active list and what the change detection between two runs uses: simulated
// flags, dropping results from an operation on, and clearing the charts.

#include <memory>
#include <vector>

#include "equipment/Utility.h"
#include "foundation/NumericHelpers.h"
#include "foundation/Stream.h"
#include "foundation/TextHelpers.h"
#include "operations/framework/EquipmentServiceSpec.h"
#include "operations/framework/Operation.h"
#include "recipe/ChartCheck.h"
#include "recipe/SfcElement.h"
#include "recipe/SfcTransition.h"
#include "recipe/Step.h"
#include "recipe/UnitProcedure.h"

namespace bw {

namespace {

// A negative start counts as 0, and a start at or past the end matches nothing, so truncating from
// there drops nothing.
bool inSequenceFrom(const Array<long>& sequence, int start, long id) {
  for (int j = start < 0 ? 0 : start; j < sequence.getCount(); ++j) {
    if (sequence[j] == id) return true;
  }
  return false;
}

// On false, id keeps its old value, so it may be read only after a true answer. A null stream or
// one without an operation is made by nobody and cannot start a cut.
bool madeBy(const Stream* stream, long& id) {
  if (!stream || !stream->getOperation()) return false;
  id = stream->getOperation()->getId();
  return true;
}

bool madeBy(const std::shared_ptr<Stream>& stream, long& id) { return madeBy(stream.get(), id); }
bool madeBy(const std::unique_ptr<Stream>& stream, long& id) { return madeBy(stream.get(), id); }

// A utility has no operation of its own here: it belongs to whichever operation made its supply
// stream.
bool madeBy(const std::shared_ptr<Utility>& utility, long& id) {
  return utility && madeBy(utility->getSupplyStream(), id);
}

bool madeBy(const std::shared_ptr<EquipmentServiceSpec>& service, long& id) {
  if (!service || service->getOperationId() == kMissingId) return false;
  id = service->getOperationId();
  return true;
}

// Keeps the entries before the first one made by an operation of sequence[start..].
template <typename List>
void truncateFrom(List& list, const Array<long>& sequence, int start) {
  // The first match cuts the list, and what follows goes too, whoever made it. With sequence 5, 7,
  // 9 and start 1, entries made by 5, 7, 5 shrink to the first one. The lists must therefore stay
  // in the order the operations filled them.
  for (std::size_t i = 0; i < list.size(); ++i) {
    long id = 0;
    if (madeBy(list[i], id) && inSequenceFrom(sequence, start, id)) {
      list.erase(list.begin() + static_cast<std::ptrdiff_t>(i), list.end());
      return;
    }
  }
}

}  // namespace

// A cancelled evaluation returns before the append, so operationSequence stays as it was.
// Otherwise the ids are added behind those already there, not put in their place.
bool Step::evaluateActiveList(int batch) {
  if (sfcTable.evaluate(batch, true) == ChartEnd::Cancelled) return false;
  reportChartEvaluationFaults(*this);
  operationSequence.append(sfcTable.getOperationIds());
  return true;
}

// The result points into elementsByOperation and holds only until the index is next rebuilt. It is
// null, not an empty list, when no element has the operation.
const std::vector<SfcElement*>* Step::findOperationElements(long OperationID) const {
  // Ids can change without the index noticing, so a hit counts only if its elements still carry
  // the id asked for.
  auto indexed = [&](const std::vector<SfcElement*>& elements) {
    for (const SfcElement* element : elements) {
      const Operation* operation = element->getOperation();
      if (!operation || operation->getId() != OperationID) return false;
    }
    return true;
  };
  // The first attempt trusts an index whose element count still fits; the second rebuilds it in
  // any case. An id that no element has therefore costs a rebuild on each call.
  for (int attempt = 0; attempt < 2; ++attempt) {
    if (!elementsIndexed || indexedElementCount != operationElements.size() || attempt == 1) {
      elementsByOperation.clear();
      for (const auto& element : operationElements) {
        const Operation* operation = element->getOperation();
        if (operation) elementsByOperation[operation->getId()].push_back(element.get());
      }
      indexedElementCount = operationElements.size();
      elementsIndexed = true;
    }
    // A miss or a stale entry may come from an id changed since the index was built.
    const auto found = elementsByOperation.find(OperationID);
    if (found != elementsByOperation.end() && indexed(found->second)) return &found->second;
  }
  return nullptr;
}

// An unknown operation counts as simulated. For a known one the first element answers for the
// rest, which works while the flag is set on all of them together, as the mark methods do.
bool Step::isOperationSimulated(long OperationID) const {
  const std::vector<SfcElement*>* elements = findOperationElements(OperationID);
  return elements && !elements->empty() ? elements->front()->isSimulated() : true;
}

void Step::markOperationUnsimulated(long OperationID) {
  if (const std::vector<SfcElement*>* elements = findOperationElements(OperationID))
    for (SfcElement* element : *elements) element->setSimulated(false);
}

void Step::markAllOperationsUnsimulated() {
  for (const auto& element : operationElements) element->setSimulated(false);
}

void Step::setUnitProcedureElementsSimulated(bool value) {
  for (const auto& element : unitProcedureElements) element->setSimulated(value);
}

// Each list is cut at its own first match, so the four may end at different operations. The stream
// indexes are invalidated right after the cut, before anything can look up a dropped stream.
void Step::truncateResultsFrom(const Array<long>& sequence, int start) {
  truncateFrom(streams, sequence, start);
  streamIndex.invalidate();
  batchStreams.invalidate();
  // The key stream may have been one of those dropped.
  bool keyStreamKept = false;
  for (const auto& stream : streams) keyStreamKept = keyStreamKept || stream.get() == keyStream;
  // Only addresses are compared above, so a key stream already freed by the cut is not read.
  if (!keyStreamKept) keyStream = nullptr;
  truncateFrom(airEmissionStreams, sequence, start);
  truncateFrom(utilities, sequence, start);
  truncateFrom(equipmentServices, sequence, start);
}

void Step::emptyChartTable() {
  // Removal shortens the table, so the loop takes element 0 each time. The operations' results are
  // cleared while the element still leads to its unit procedure's chart.
  while (sfcTable.getElementCount() > 0) {
    SfcElement* element = sfcTable.getElementAt(0);
    if (UnitProcedure* unitProcedure = element->getUnitProcedure()) {
      const SFCTable chart = unitProcedure->getSfcTable();
      for (int i = 0; i < chart.getElementCount(); ++i) {
        if (Operation* operation = chart.getElementAt(i)->getOperation()) operation->clearResults();
      }
    }
    sfcTable.removeElement(element);
  }
  sfcTable = SFCTable();
}

void Step::clearOperationChart() {
  for (const auto& element : operationElements) element->removeTransitions();
  operationTransitions.clear();
}

void Step::clearUnitProcedureChart() {
  for (const auto& element : unitProcedureElements) element->removeTransitions();
  unitProcedureTransitions.clear();
}

void Step::clearOperationElements() {
  // The elements are moved aside instead of destroyed, so plain pointers to them, such as those in
  // elementsByOperation, do not dangle.
  for (auto& element : operationElements) retiredElements.push_back(std::move(element));
  operationElements.clear();
  // The count alone would not reveal a new set of the same size, so the index is declared unbuilt
  // here.
  elementsIndexed = false;
}

void Step::clearUnitProcedureElements() {
  for (auto& element : unitProcedureElements) retiredElements.push_back(std::move(element));
  unitProcedureElements.clear();
}

void Step::clearRunResults() {
  // The key stream points at one of the streams, so it is reset before they go.
  keyStream = nullptr;
  streams.clear();
  streamIndex.invalidate();
  batchStreams.invalidate();
  utilities.clear();
  equipmentServices.clear();
  airEmissionStreams.clear();
  batchTimes.removeAll();
  batchEndTimes.removeAll();
  simulatedBatchCount = 0;
  firstBatchStartTime = lastBatchStartTime = lastBatchEndTime = 0;
  totalKeyOutputMass = totalKeyInputMass = batchYieldSum = 0;
}

}  // namespace bw
