// The just-in-time pass over a simulated batch of a step. Operations that finished early
// move later to end when their unit's next use begins; each move puts the moved operation's
// units back on the pass's list of units to visit, so a move travels through the plant until
// nothing moves. A move that would make the batch's longest occupancy grow is undone. Then
// the operations the pass collected move earlier where their units allow.

#include <algorithm>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/Simulation.h"
#include "equipment/BatchEquipmentUnit.h"
#include "equipment/ContEquipmentUnit.h"
#include "equipment/ContinuousStorage.h"
#include "foundation/Contents.h"
#include "foundation/RunFiles.h"
#include "foundation/Stream.h"
#include "foundation/TextHelpers.h"
#include "foundation/Utf16TextStream.h"
#include "operations/framework/DebugTrace.h"
#include "operations/framework/Operation.h"
#include "platform/siblings/SharedTextRecipeFunctions.h"
#include "recipe/StartElement.h"
#include "recipe/Step.h"

namespace bw {

namespace {

// A limit still at this value once the candidate's units have been walked means that nothing
// bounded the move, and consider() then leaves the operation where it is instead of pushing it out
// without end.
constexpr double kNoLimit = 1e35;  // s; no unit limits the move
// The comparison is limit <= kTooSmall, so a slack of exactly 0 and a negative slack stop a move
// as well.
constexpr double kTooSmall = 1e-9;  // s; moves this short are not made

bool isBatchType(const EquipmentUnit* unit) { return equalsIgnoreCase(unit->getUnitType(), "Batch"); }
bool isBatchVessel(const EquipmentUnit* unit) { return isBatchType(unit) && !unit->isInventoryLocation(); }

// Callers build the text before the flag is tested here. traceList() walks the whole list for its
// text, so it tests the flag itself first.
void trace(const std::string& line) {
  if (debugTrace == 0) return;
  if (Utf16TextStream* seq = sequenceResultFile()) *seq << line << "\r\n";
}

// (operation, unit) pairs whose unit a move put back on the list.
struct AdditionRecord {
  // False while the pair has been put forward once; the second attempt by the same operation on
  // the same unit sets it.
  bool found = false;
  long operationID = 0;
  EquipmentUnit* unit = nullptr;
  // Counts attempts after the first. The first return leaves 0, the second makes it 1 and the
  // third makes it 2; a fourth attempt finds 2 and is refused. A value above 1 also narrows the
  // next visit of the unit to one pair of uses.
  int count = 0;
};

// One object serves one run. run() takes units off list_ one at a time, a visit hands pairs of
// uses or stream entries to consider(), consider() measures how far the operation may go,
// moveLater() makes and checks the move, and putUnitsBack() feeds list_ again. Along the way
// earlier_ collects operations for Step::moveOperationsEarlier(), which runs after this object is
// done.
class JustInTimePass {
 public:
  JustInTimePass(Step& step, int batch, const std::string& algorithmOption, bool previousBatch)
      : step_(step),
        batch_(batch),
        literalSfc_(Operation::isLiteralSfc(algorithmOption)),
        previousBatch_(previousBatch),
        simulation_(step.getSimulation()) {}

  // The earlier-move list it collected.
  Array<Operation*> run() {
    buildList();
    while (count_ > 0) {
      traceList();
      EquipmentUnit* unit = nullptr;
      // A unit waits for its visit while its mark is 0. The first waiting unit in list order is
      // taken, so the order set by buildList() decides who goes first, and units put back later
      // come after those already waiting.
      for (EquipmentUnit* candidate : list_)
        if (candidate->getVisitedMark() == 0) {
          unit = candidate;
          break;
        }
      // Entries are left but none of them waits for a visit, so the pass ends here instead of
      // looping on a list that offers nothing.
      if (!unit) break;
      // A unit that fits neither branch, such as a batch inventory location, or a continuous unit
      // during the previous-batch pass or under the literal option, is just taken off the list.
      if (isBatchVessel(unit))
        visitBatchVessel(unit);
      else if (!isBatchType(unit) && !previousBatch_ && !literalSfc_)
        visitContinuousUnit(unit);
      // The unit leaves the list after its visit, not before. While it is visited list_ still
      // contains it, so putUnitsBack() skips it and a move cannot bring back the very unit that
      // caused it.
      step_.removeFromEquipmentActiveList(list_, &count_, unit);
    }
    return earlier_;
  }

 private:
  bool resimulating() const { return simulation_ && simulation_->isResimulating(); }
  bool sharedExclusive(const EquipmentUnit* unit) const {
    return simulation_ && simulation_->isSharedExclusiveEquipment(unit->getId());
  }

  void buildList() {
    const bool withoutBufferTanks = simulation_ && simulation_->getRunType() == Simulation::kPlanRun &&
                                    (simulation_->getInterleaveOption() || simulation_->isResimulating());
    for (EquipmentUnit* unit : step_.getEquipmentUnits()) {
      if (!unit) continue;
      // The mark is cleared before the buffer tank test, so a tank left out of the list does not
      // keep a mark from an earlier pass either.
      unit->setVisitedMark(0);
      if (withoutBufferTanks && unit->isBufferTank()) continue;
      list_.add(unit);
    }
    count_ = list_.getCount();
    // The units busy longest first.
    for (int p = 0; p < count_ - 2; ++p) {
      if (!isBatchType(list_[p])) continue;
      bool swapped = false;
      for (int i = 0; i <= count_ - p - 2; ++i) {
        // The strict comparison leaves units with equal end times in the order the step lists
        // them.
        if (list_[i + 1]->getLastEndTime() > list_[i]->getLastEndTime()) {
          std::swap(list_[i], list_[i + 1]);
          swapped = true;
        }
      }
      if (!swapped) break;
    }
  }

  void traceList() const {
    if (debugTrace == 0) return;
    trace("The Active List contains: ");
    for (const EquipmentUnit* unit : list_) trace("\t" + unit->getTag());
    trace("");
  }

  void visitBatchVessel(EquipmentUnit* unit) {
    trace("\tChecking Equipment Unit: " + unit->getTag());
    auto* batchUnit = dynamic_cast<BatchEquipmentUnit*>(unit);
    if (!batchUnit) return;
    Array<ContentsHistoryEntry*> uses = batchUnit->getContentsTableEntriesOfBatch(batch_);
    // examine() takes neighbours in the array for neighbours in time. In these cases the uses are
    // put in order of end time first, so that each pair really is one use and the next.
    if ((step_.hasRecordForBatch(batch_) && sharedExclusive(unit)) || unit->isBufferTank() ||
        step_.hasSharedExclusiveUnit()) {
      Array<ContentsHistoryEntry*> sorted;
      BatchEquipmentUnit::sortByEndTime(uses, sorted);
      uses = sorted;
    }
    // An operation that brought the unit back more than once is looked at again in its own
    // pair only.
    for (const AdditionRecord& record : records_) {
      // The recorded operation must be the later use of its pair, since it is the one that moved
      // and may have opened room for the use before it. The first matching record decides the
      // whole visit, and if its operation is not found from index 1 on, no pair is examined.
      if (record.unit != unit || !record.found || record.count <= 1) continue;
      for (int k = 1; k < uses.getCount(); ++k) {
        const IOperation* operation = uses[k]->getOperation();
        if (operation && operation->getId() == record.operationID) {
          examine(*uses[k - 1], *uses[k], unit);
          return;
        }
      }
      return;
    }
    // The pairs run from the last back to the first. With uses A, B and C, B is tried against C
    // before A is tried against B, so room that B opens by moving is there when A is measured. A
    // single use makes no pair and is left alone.
    for (int k = uses.getCount() - 1; k >= 1; --k) examine(*uses[k - 1], *uses[k], unit);
  }

  // The candidate for the move is the operation of the earlier use; the later use supplies its
  // start time. The guards go before consider(), because consider() can collect the operation for
  // an earlier move even when it does not move it later.
  void examine(const ContentsHistoryEntry& earlier, const ContentsHistoryEntry& later, EquipmentUnit* unit) {
    auto* candidate = dynamic_cast<Operation*>(earlier.getOperation());
    if (!candidate || candidate->usesOnlyBufferTanksOrCondensers()) return;
    const double previousEnd = earlier.getEndTime();
    if (previousBatch_ && waitsForPreviousBatch(earlier, *candidate, previousEnd)) return;
    if (isStale(earlier, *candidate, previousEnd)) return;
    consider(candidate, later.getStartTime(), previousEnd, unit);
  }

  // In the plan's first backward pass: the operation of the plan's previous batch ends no
  // later than this use, so this batch's use stays where it is.
  bool waitsForPreviousBatch(const ContentsHistoryEntry& earlier, const Operation& candidate, double previousEnd) const {
    const ISfcElement* element = candidate.getSfcElement();
    // The rule applies to a plain use that belongs to this batch and has a batch before it.
    // Interleaved uses, operations without an element and batch 1 are free to move.
    if (earlier.getInterleavedBatchNumber() != 0 || !element || element->getBatchNumber() != batch_ || batch_ <= 1)
      return false;
    const auto* run = dynamic_cast<const Simulation*>(simulation_);
    long stepID = 0;
    long operationID = 0;
    if (!run || !run->findLastSequenceRecordOfBatch(batch_ - 1, &stepID, &operationID)) return false;
    // Starting from no limit means that a previous batch whose step or operation cannot be found
    // holds nothing back, as the final comparison then fails.
    double limit = kNoLimit;
    if (const Step* other = run->findStep(stepID)) {
      if (const Operation* ofBatch = other->findOperationForBatch(operationID, batch_ - 1, batch_ - 1)) {
        limit = ofBatch->getEndTimeOfBatch(batch_ - 1);
        // An end time of 0 on the batch's own operation is taken as not set, and the step's plain
        // operation with the same ID is asked instead.
        if (limit == 0)
          if (const Operation* plain = other->findOperation(operationID)) limit = plain->getEndTimeOfBatch(batch_ - 1);
      }
    }
    // If the previous batch's operation ends at 500 s and this use at 600 s, the use stays. If the
    // other ends at 700 s, the use goes on to the remaining checks.
    return limit <= previousEnd;
  }

  // A re-simulation pass can leave a use whose operation has moved since: it is not moved.
  bool isStale(const ContentsHistoryEntry& earlier, const Operation& candidate, double previousEnd) const {
    if (!resimulating() || literalSfc_) return false;
    const Contents* atEnd = earlier.getContentsAtEnd();
    const auto* holder = atEnd ? dynamic_cast<const EquipmentUnit*>(atEnd->getEquipmentUnit()) : nullptr;
    if (!holder || !sharedExclusive(holder)) return false;
    // Both times must differ before the use counts as stale. A use recorded from 100 to 200 s is
    // stale when its operation now runs from 150 to 250 s, but not when it runs from 100 to 250 s.
    // Operations with several units and interleaved uses are not judged this way.
    return candidate.getEquipmentUnitCount() == 1 && earlier.getInterleavedBatchNumber() == 0 &&
           candidate.getEndTime() != previousEnd && candidate.getStartTime() != earlier.getStartTime();
  }

  // The first operation after the candidate in the step's order that is not "START" and is
  // shown on the text recipe.
  Operation* nextRecipeOperation(const Operation* candidate) const {
    // Stays false if the candidate is not among the step's operations, and the answer is then
    // null.
    bool passed = false;
    for (int i = 0; i < step_.getOperationCount(); ++i) {
      Operation* operation = step_.getOperation(i);
      if (!passed) {
        passed = operation == candidate;
        continue;
      }
      if (operation && !isStartElement(*operation) && onTextRecipe(operation->getId()))
        return operation;
    }
    return nullptr;
  }

  // The operation is shown on the text recipe; the step's rows are read once per pass.
  bool onTextRecipe(long operationID) const {
    if (!shownOperations_) {
      // The set is created before the rows are read, so a failed read leaves it empty: each
      // operation then counts as not shown, and the read is not tried again in this pass.
      shownOperations_.emplace();
      Array<CDataExchangeTextRecipe> rows;
      if (CSharedTextRecipeFunctions::readTextRecipeData(step_.getId(), -1, "Operation", rows))
        for (const CDataExchangeTextRecipe& row : rows)
          if (!row.isHidden()) shownOperations_->insert(row.getID());
    }
    return shownOperations_->count(operationID) > 0;
  }

  // Sets the limit without comparing; the caller has already checked that the value is smaller.
  void lower(double& limit, double value) const {
    limit = value;
    trace("\t\tMax Time: " + formatGeneral(limit));
  }

  // The move distance is the smallest slack found, not the gap to currentTime, which goes to the
  // trace alone. With slacks of 120 s and 45 s on two units and a previous end of 300 s, the limit
  // is 45 s and the operation is moved to end at 345 s.
  void consider(Operation* candidate, double currentTime, double previousEnd, const EquipmentUnit* visited) {
    trace("\t\tConsidering Operation: " + candidate->getName());
    trace("\t\tCurrent Time: " + formatGeneral(currentTime));
    double limit = kNoLimit;
    bool noMove = false;
    Operation* following = nullptr;
    if (literalSfc_) {
      if (step_.isOperationInParallelBlock(candidate->getId())) {
        // An operation in a parallel block gets no limit from its batch vessels. They are still
        // walked below, because the following operation has to be found for the earlier-move list.
        noMove = true;
      } else if (const Operation* next = nextRecipeOperation(candidate)) {
        const double nextStart = next->getEarliestStartOfBatch(batch_);
        if (nextStart < kNoLimit) limit = nextStart - previousEnd;
      }
    }
    for (int k = 0; k < candidate->getEquipmentUnitCount(); ++k) {
      EquipmentUnit* unit = candidate->getEquipmentUnit(k);
      // Outside a re-simulation a unit takes part when its selection priority equals the batch
      // number; the others set no limit for this move.
      if (!unit || (!resimulating() && unit->getSelectionPriority() != batch_)) continue;
      if (unit->isBufferTank() || candidate->usesEmissionCondenser(unit)) continue;
      if (isBatchVessel(unit)) {
        auto* batchUnit = dynamic_cast<BatchEquipmentUnit*>(unit);
        if (!batchUnit) continue;
        IOperation* next = nullptr;
        // An operation that holds several units may be followed in one of them by an operation
        // that uses that unit alone. The two have to move together, or the first would run into
        // the second. If several units name such an operation, the last one found is kept.
        if (candidate->getEquipmentUnitCount() > 1 && batchUnit->findFollowingSingleUnitUse(candidate, batch_, &next))
          if (auto* own = dynamic_cast<Operation*>(next)) following = own;
        if (noMove) continue;
        const double slack = batchUnit->getIdleTimeAfterUse(candidate, batch_);
        // The unit being visited gives its next use to the following operation, which moves
        // along: its own slack of 0 does not hold the candidate back.
        if (slack < limit && !(following && slack == 0 && unit == visited)) lower(limit, slack);
      } else if (!isBatchType(unit)) {
        if (auto* continuous = dynamic_cast<ContEquipmentUnit*>(unit)) {
          const double slack = continuous->getIdleTimeAfterOperation(candidate, batch_);
          if (slack < limit) lower(limit, slack);
        }
      }
    }
    // No later move is possible, or nothing limits it. An operation with a follower is still
    // collected, so that the pair can be tried in the other direction. Nothing here checks whether
    // it was collected before.
    if (limit <= kTooSmall || limit >= kNoLimit) {
      if (following) {
        earlier_.add(candidate);
        earlier_.add(following);
      }
      return;
    }
    trace("\t\tMoving Operation: " + candidate->getName() + " from " + formatGeneral(previousEnd) + " to " +
          formatGeneral(currentTime));
    // The units go back on the list when the move stands. After an undone move the times are as
    // before, and visiting the units again would lead to the same attempt.
    if (moveLater(candidate, following, previousEnd, limit)) putUnitsBack(candidate);
  }

  // False when the move made the longest occupancy grow and was undone.
  bool moveLater(Operation* candidate, Operation* following, double previousEnd, double limit) {
    // The old times are read before anything moves: the undo needs both ends, and the follower's
    // new end is worked out from its old start and end.
    const double candidateEnd = candidate->getEndTime();
    const double followingEnd = following ? following->getEndTime() : 0;
    const double followingStart = following ? following->getStartTime() : 0;
    const double before = step_.getLongestOccupancyTime(batch_);
    // This has to be asked before the move, which changes the start it looks at. The operations
    // are collected even if the move is undone further down.
    if (candidate->startsAtPreviousUseEnd(batch_)) {
      earlier_.add(candidate);
      if (following && following->startsAtPreviousUseEnd(batch_)) earlier_.add(following);
    } else if (following) {
      earlier_.add(candidate);
      earlier_.add(following);
    }
    const double newEnd = previousEnd + limit;
    candidate->moveToTime(newEnd, batch_);
    // The follower is shifted so that it starts at the candidate's new end and keeps its length.
    // If it ran from 300 to 420 s and the candidate now ends at 345 s, its new end is 420 + 345 -
    // 300 = 465 s.
    if (following) following->moveToTime(followingEnd + newEnd - followingStart, batch_);
    // Equal occupancy is accepted; growth alone triggers the undo.
    if (step_.getLongestOccupancyTime(batch_) <= before) return true;
    candidate->moveEarlierToTime(candidateEnd, batch_);
    if (following) following->moveEarlierToTime(followingEnd, batch_);
    return false;
  }

  void putUnitsBack(Operation* operation) {
    for (int k = 0; k < operation->getEquipmentUnitCount(); ++k) {
      EquipmentUnit* unit = operation->getEquipmentUnit(k);
      // A unit that is still listed will be visited anyway and gets no record, so the count covers
      // attempts on units that had already left the list.
      if (!unit || unit->isInventoryLocation() || unit->isBufferTank() || operation->usesEmissionCondenser(unit) ||
          list_.contains(unit))
        continue;
      auto record = std::find_if(records_.begin(), records_.end(), [&](const AdditionRecord& r) {
        return r.operationID == operation->getId() && r.unit == unit;
      });
      bool back = true;
      if (record == records_.end()) {
        // A new record is not counted: the same operation brings a unit back at most three times.
        records_.push_back({false, operation->getId(), unit, 0});
      } else {
        record->found = true;
        back = record->count <= 1;
        ++record->count;
      }
      if (!back) continue;
      // Without the reset run() would pass over the unit, and count_ has to grow together with
      // list_ because it drives the loop there.
      unit->setVisitedMark(0);
      list_.add(unit);
      ++count_;
      trace("Adding Equipment from Operation " + operation->getName() + " to Active List");
      trace("\t" + unit->getTag());
      trace("");
    }
  }

  void visitContinuousUnit(EquipmentUnit* unit) {
    Array<StreamTableEntry*> entries;
    auto* continuous = dynamic_cast<ContEquipmentUnit*>(unit);
    auto* storage = dynamic_cast<ContinuousStorage*>(unit);
    if (continuous)
      entries = continuous->getStreamTableEntriesOfBatch(batch_);
    else if (storage)
      entries = storage->getStreamTableEntriesOfBatch(batch_);
    else
      return;
    const IOperation* previous = nullptr;
    // Entries are walked backwards, and neighbouring entries of the same operation lead to one
    // consideration. Entry 0 is not examined.
    for (int i = entries.getCount() - 1; i >= 1; --i) {
      const Stream* stream = entries[i]->getStream();
      if (!stream) continue;
      IOperation* operation = stream->getOperation();
      if (operation == previous) continue;
      previous = operation;
      auto* candidate = dynamic_cast<Operation*>(operation);
      if (!candidate) continue;
      const double previousEnd = continuous ? continuous->getLastEndTimeOfOperation(candidate, batch_)
                                            : storage->getLastEndTimeOfOperation(candidate, batch_);
      // No visited unit is passed, so the exception that lets a slack of 0 through for a following
      // operation cannot apply here.
      consider(candidate, stream->getStartTime(), previousEnd, nullptr);
    }
  }

  Step& step_;
  // Without a value the rows have not been read yet; an empty set means they were read and nothing
  // is shown. It is mutable because const lookups fill it on first use.
  mutable std::optional<std::unordered_set<long>> shownOperations_;
  int batch_;
  bool literalSfc_;
  bool previousBatch_;
  // Can be null; the helpers test it before use.
  ISimulation* simulation_;
  Array<EquipmentUnit*> list_;
  // Kept equal to the number of entries in list_ by buildList(), putUnitsBack() and the step's
  // removal call.
  int count_ = 0;
  std::vector<AdditionRecord> records_;
  Array<Operation*> earlier_;
};

}  // namespace

// The order matters. The earlier moves start from the times the later moves left behind, and the
// refresh comes last because both phases change times.
void Step::scheduleJustInTime(int batch, const std::string& algorithmOption, bool previousBatch) {
  const Array<Operation*> earlier = JustInTimePass(*this, batch, algorithmOption, previousBatch).run();
  moveOperationsEarlier(earlier, batch, algorithmOption);
  refreshTimesAfterPass(batch);
}

void Step::moveOperationsEarlier(const Array<Operation*>& candidates, int batch, const std::string& algorithmOption) {
  std::vector<Operation*> ordered(candidates.begin(), candidates.end());
  // Operations that start first are moved first, so the room they leave is open to those behind
  // them. Null entries sort as time 0 and are skipped in the loop.
  std::stable_sort(ordered.begin(), ordered.end(), [](const Operation* a, const Operation* b) {
    return (a ? a->getStartTime() : 0.0) < (b ? b->getStartTime() : 0.0);
  });
  const bool literalSfc = Operation::isLiteralSfc(algorithmOption);
  const bool resimulating = simulation && simulation->isResimulating();
  for (Operation* operation : ordered) {
    if (!operation || operation->usesOnlyBufferTanksOrCondensers()) continue;
    double limit = kNoLimit;
    if (literalSfc) {
      // Under the literal option the operation may not pass the end of the one before it on the
      // text recipe, even where its units are idle for longer.
      if (const auto* before = dynamic_cast<const Operation*>(getPreviousRecipeOperation(operation->getId())))
        limit = operation->getEarliestStartOfBatch(batch) - before->getEndTimeOfBatch(batch);
    }
    bool firstOfBatch = false;
    for (int k = 0; k < operation->getEquipmentUnitCount(); ++k) {
      EquipmentUnit* unit = operation->getEquipmentUnit(k);
      auto* batchUnit = dynamic_cast<BatchEquipmentUnit*>(unit);
      if (!batchUnit || !isBatchVessel(unit) || unit->isBufferTank() || operation->usesEmissionCondenser(unit)) continue;
      if (!resimulating && unit->getSelectionPriority() != batch) continue;
      limit = std::min(limit, batchUnit->getIdleTimeBeforeUse(operation, batch));
      // An operation on a single unit that is the first use of the batch there stays in place,
      // however long the unit was idle before it.
      if (operation->getEquipmentUnitCount() == 1) {
        const Array<ContentsHistoryEntry*> uses = batchUnit->getContentsTableEntriesOfBatch(batch);
        firstOfBatch = uses.getCount() > 0 && uses[0]->getOperation() == operation;
      }
    }
    // Written as a negated comparison, so a limit that is not a number also skips the move.
    if (!(limit > kTooSmall) || limit >= kNoLimit || firstOfBatch) continue;
    const double end = operation->getEndTime();
    const double before = getLongestOccupancyTime(batch);
    // With an end of 400 s and a limit of 30 s the operation is moved to end at 370 s. If the
    // batch's longest occupancy grows by this, the next line puts it back to end at 400 s.
    operation->moveEarlierToTime(end - limit, batch);
    if (getLongestOccupancyTime(batch) > before) operation->moveToTime(end, batch);
  }
}

}  // namespace bw
