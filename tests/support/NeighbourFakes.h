/*
 * Lets lower-layer code run against plain public fields: a test fills lists, maps and flags, the
 * overrides answer from them, and what the code files, counts or notes can be read back
 * afterwards. The fakes refer to each other through raw pointers that the test sets, a step to its
 * facility and simulation, an operation to its unit procedure, so the test must keep those objects
 * alive. Objects handed over as unique_ptr stay with the fake that took them. Several fields use
 * 1e35 for a number that is not given and -999999999 for an id that is not. The scoped classes at
 * the end replace run-wide sets until they are destroyed.
 */
#pragma once
// Fakes of the higher-layer objects that lower layers reach through the neighbour
// interfaces, and scoped installers of the run's shared sets. The step and facility fakes
// are header-only, so benchmarks use them too.

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "database/IResultsDatabase.h"
#include "foundation/EquipmentClassNames.h"
#include "foundation/Contents.h"
#include "equipment/EquipmentUnit.h"
#include "equipment/EquipmentUsageRecord.h"
#include "equipment/Utility.h"
#include "foundation/Stream.h"
#include "operations/framework/EquipmentServiceSpec.h"
#include "foundation/Array.h"
#include "foundation/neighbours.h"
#include "platform/material/Material.h"

namespace bw::test {

// The plant's units and usage records; the fake owns the units added to it.
class FakeFacility : public IFacility {
 public:
  int getEquipmentUnitCount() const override { return static_cast<int>(units.size()); }
  // An index outside the list throws std::out_of_range; a negative one turns into a huge size_t
  // and throws as well.
  EquipmentUnit* getEquipmentUnit(int i) const override { return units.at(static_cast<size_t>(i)).get(); }
  void addEquipmentUnit(std::unique_ptr<EquipmentUnit> unit) override { units.push_back(std::move(unit)); }
  // Writes index on a hit and leaves the caller's value alone on a miss, so the result must be
  // checked first. With duplicate ids the lowest position wins.
  bool findEquipmentUnit(long equipmentID, int& index) const override {
    for (size_t i = 0; i < units.size(); ++i) {
      if (units[i]->getId() != equipmentID) continue;
      index = static_cast<int>(i);
      return true;
    }
    return false;
  }
  // Same contract as findEquipmentUnit: index is untouched on a miss. Each entry is dereferenced,
  // so a test must not lend a null record.
  bool findUsageRecord(long equipmentID, int& index) const override {
    for (size_t i = 0; i < usageRecords.size(); ++i) {
      if (usageRecords[i]->getEquipmentId() != equipmentID) continue;
      index = static_cast<int>(i);
      return true;
    }
    return false;
  }
  EquipmentUsageRecord* getUsageRecord(int i) const override { return usageRecords.at(static_cast<size_t>(i)); }
  // The array is built anew on each call: adding to it does not change the facility, but its
  // entries point to the same records.
  Array<EquipmentUsageRecord*> getUsageRecords() const override {
    Array<EquipmentUsageRecord*> records;
    for (EquipmentUsageRecord* record : usageRecords) records.add(record);
    return records;
  }
  // The raw pointer is taken before the move, because record is null afterwards. The lookups read
  // usageRecords; the second list just keeps the object alive.
  void addUsageRecord(std::unique_ptr<EquipmentUsageRecord> record) override {
    usageRecords.push_back(record.get());
    ownedUsageRecords.push_back(std::move(record));
  }
  // Growth of the vector moves the unique_ptrs and not the units, so a pointer from
  // getEquipmentUnit stays valid while its unit is in the list.
  std::vector<std::unique_ptr<EquipmentUnit>> units;
  // Records the test lends and records the facility was given.
  std::vector<EquipmentUsageRecord*> usageRecords;
  // Erasing an entry here without erasing it from usageRecords would leave a dangling pointer
  // there.
  std::vector<std::unique_ptr<EquipmentUsageRecord>> ownedUsageRecords;
};

// The streams belong to the test.
class FakeStep : public IStep {
 public:
  // Simulation and facility start out null; a test that exercises code reaching through them has
  // to set them.
  explicit FakeStep(long id = 1, std::string name = "Step 1") : id(id), name(std::move(name)) {}
  long getId() const override { return id; }
  ISimulation* getSimulation() const override { return simulation; }
  IFacility* getFacility() const override { return facility; }
  // Compares ids in list order and answers null when none matches. Entries of operations must not
  // be null.
  IOperation* findOperation(long operationID) const override {
    for (IOperation* operation : operations) {
      if (operation->getId() == operationID) return operation;
    }
    return nullptr;
  }
  int getEquipmentUnitCount() const override { return static_cast<int>(units.size()); }
  EquipmentUnit* getEquipmentUnit(int i) const override { return units.at(static_cast<size_t>(i)); }
  void addEquipmentUnit(EquipmentUnit* unit) override { units.push_back(unit); }
  Array<EquipmentUsageRecord*> getEquipmentUsageRecords() const override {
    Array<EquipmentUsageRecord*> records;
    for (EquipmentUsageRecord* record : usageRecords) records.add(record);
    return records;
  }
  double getLastBatchStartTime() const override { return startTime; }
  bool isOverlapBatches() const override { return overlapBatches; }
  std::string getName() const override { return name; }
  std::string getVersionName() const override { return versionName; }
  // True for exactly the ids the test put in startsAfterDependents.
  bool hasDelayedStartsAfterDependent(long operationId) const override { return startsAfterDependents.count(operationId) > 0; }
  // Ignores batch and operation: one value set by the test answers for all of them.
  // getEarliestAllowedStart does the same with startsAfterTime.
  double getStartsAfterLimit(int, IOperation*) const override { return earliestDependentStart; }
  double getEarliestAllowedStart(int, IOperation*) const override { return startsAfterTime; }
  int getStreamCount() const override { return streams.getCount(); }
  Stream* getStream(int index) const override { return streams[index]; }
  // Just counts the call. Streams, usage records and dropped batches stay as they are, so a test
  // can check that a reset was asked for but not that anything was emptied.
  void resetResults() override { ++resetCount; }
  void reread() override { ++reloadCount; }
  bool isScaleInvariantOperation(long) const override { return false; }
  void setScaleFactorForOperations(double) override {}
  // Answers from droppedBatches, which addDroppedBatchRecord fills and a test may also fill
  // directly.
  bool hasRecordForBatch(int batch) const override { return droppedBatches.count(batch) > 0; }
  bool hasBatchTimeIntervalGiven() const override { return batchTimeInterval; }
  bool hasSharedExclusiveUnit() const override;
  Array<int> getPlanPositions() const override { return planPositions; }
  // Leaves time untouched when the batch has no planned time.
  bool findPlanBatchTime(int batch, double& time) const override {
    auto found = planBatchTimes.find(batch);
    if (found == planBatchTimes.end()) return false;
    time = found->second;
    return true;
  }
  // Operations of other batches first (by (id, batch number, batch key)), then the step's.
  IOperation* findOperationForBatch(long operationID, int batchNumber, int batchKey) const override {
    // Id, batch number and batch key must all match an entry; otherwise the answer is null.
    auto found = batchOperations.find({operationID, batchNumber, batchKey});
    return found == batchOperations.end() ? nullptr : found->second;
  }
  // Takes two lookups: the map gives the previous operation's id, then findOperation looks for
  // that id in this step. With 7 -> 5 in the map, asking for 7 answers null unless operation 5 is
  // also in operations.
  IOperation* getPreviousRecipeOperation(long operationID) const override {
    auto found = previousOperations.find(operationID);
    return found == previousOperations.end() ? nullptr : findOperation(found->second);
  }
  int getOperationCount() const override { return static_cast<int>(operations.size()); }
  // As the step's own list: an index outside it is told, and null.
  IOperation* getOperation(int i) const override {
    // Unlike getEquipmentUnit, which throws on a bad index, this one shows a message and goes on,
    // so callers that probe past the end can be tested.
    if (i >= 0 && i < getOperationCount()) return operations[static_cast<size_t>(i)];
    showMessage(kArrayOutOfBoundsText);
    return nullptr;
  }
  Array<ISfcTransition*> getOperationTransitions() const override { return transitions; }
  Array<std::pair<long, double>> getActivityCoefficients() const override { return activityCoefficients; }
  long getActivityCoefficientModel() const override { return activityCoefficientModel; }
  // A null stream is refused with null. An accepted one goes to its own list, so getStreamCount
  // and getStream do not see it.
  Stream* addAirEmissionStream(std::unique_ptr<Stream> stream) override {
    if (!stream) return nullptr;
    airEmissionStreams.push_back(std::move(stream));
    return airEmissionStreams.back().get();
  }
  // Parallel blocks: blocks[k] lists the series of block k + 1, each a list of operation ids.
  bool isOperationInParallelBlock(long operationID) const override { return blockOf(operationID) > 0; }
  bool isFirstOperationInFirstSeries(long operationID) const override;
  bool isFirstOpInNonFirstSeries(long operationID) const override;
  // Sets blockID in either case: 0 together with false when the operation is in no block.
  bool getParallelBlockId(long operationID, long& blockID) const override {
    blockID = blockOf(operationID);
    return blockID > 0;
  }
  long getPrevOpIdInSeries(long operationID) const override;
  bool getParallelBlockStartOperations(long operationID, Array<long>& ids) const override;
  bool getParallelBlockStartTime(long operationID, int, int, double& time) const override;
  // Takes a plain pointer and no ownership, so the record must outlive the step's use of it.
  void addEquipmentUsageRecord(EquipmentUsageRecord* record) override { usageRecords.push_back(record); }
  long id;
  std::string name;
  ISimulation* simulation = nullptr;
  // What getStreamCount and getStream read. Entries come from the test directly or through
  // addStream.
  Array<Stream*> streams;
  IFacility* facility = nullptr;
  std::vector<IOperation*> operations;
  std::vector<EquipmentUnit*> units;
  std::vector<EquipmentUsageRecord*> usageRecords;
  double startTime = 0;
  bool overlapBatches = false;
  std::string versionName = "1.0";
  std::set<long> startsAfterDependents;
  double earliestDependentStart = 1e35;
  double startsAfterTime = 0.0;
  int resetCount = 0;
  int reloadCount = 0;

  // What operations file in the step: streams also show in `streams`.
  Stream* addStream(std::unique_ptr<Stream> stream) override {
    // The step keeps the object and lists its address in streams. The returned pointer survives
    // later additions, because vector growth moves the unique_ptr and not the stream.
    ownedStreams.push_back(std::move(stream));
    streams.add(ownedStreams.back().get());
    return ownedStreams.back().get();
  }
  Utility* addUtility(std::unique_ptr<Utility> utility) override {
    utilities.push_back(std::move(utility));
    return utilities.back().get();
  }
  EquipmentServiceSpec* addEquipmentService(std::unique_ptr<EquipmentServiceSpec> service) override {
    services.push_back(std::move(service));
    return services.back().get();
  }
  // operator[] creates a missing counter at 0, so the first call leaves it at 1.
  void incrementMessageCount(StepMessageCounter counter) override { ++messageCounts[counter]; }
  int messageCount(StepMessageCounter counter) const {
    // Uses find because operator[] would insert and cannot be called on a const map; a counter
    // never raised reads as 0.
    const auto it = messageCounts.find(counter);
    return it == messageCounts.end() ? 0 : it->second;
  }
  void addDroppedBatchRecord(int batch, long unitProcedureID, long operationID) override {
    // Each drop gets its own record while the set holds a batch number once: batch 3 dropped by
    // two operations gives two records and one entry in droppedBatches.
    droppedBatchRecords.push_back({batch, unitProcedureID, operationID});
    droppedBatches.insert(batch);
  }
  struct DroppedBatch {
    int batch;
    long unitProcedureID;
    long operationID;
  };
  std::vector<std::unique_ptr<Stream>> ownedStreams;
  std::vector<std::unique_ptr<Utility>> utilities;
  std::vector<std::unique_ptr<EquipmentServiceSpec>> services;
  std::map<StepMessageCounter, int> messageCounts;
  std::vector<DroppedBatch> droppedBatchRecords;
  std::set<int> droppedBatches;
  bool batchTimeInterval = false;
  Array<int> planPositions;
  std::map<int, double> planBatchTimes;
  // The key is operation id, batch number, batch key, in that order; the two ints are easy to swap
  // without a compile error.
  std::map<std::tuple<long, int, int>, IOperation*> batchOperations;
  // The value is an id and not a pointer, so the operation it names must also be in operations to
  // be found.
  std::map<long, long> previousOperations;  // operation id -> previous operation's id
  Array<ISfcTransition*> transitions;
  Array<std::pair<long, double>> activityCoefficients;
  long activityCoefficientModel = 1;
  std::vector<std::unique_ptr<Stream>> airEmissionStreams;
  // Three levels: block, series, operation ids. With {{{11, 12}, {13, 14}}, {{21}}}, operations 11
  // to 14 are in block 1, in two series, and 21 is in block 2. The parallel-block methods all work
  // from this list.
  std::vector<std::vector<std::vector<long>>> blocks;
  // The block start that the opening operation (an Operation) recorded; see the source.
  std::function<bool(long, double&)> blockStartTime;

 private:
  // The number of the block that holds the operation, counted from 1, or 0 for none. Callers
  // subtract 1 before they index blocks.
  long blockOf(long operationID) const;
};

// A step without a simulation has nobody to ask and answers false. Otherwise one unit listed in
// the simulation's sharedExclusive is enough.
inline bool FakeStep::hasSharedExclusiveUnit() const {
  if (!simulation) return false;
  for (EquipmentUnit* unit : units) {
    if (simulation->isSharedExclusiveEquipment(unit->getId())) return true;
  }
  return false;
}

// Searches blocks and series in order, so an id listed in two blocks counts for the first. The k +
// 1 keeps 0 free to mean that the operation is in no block.
inline long FakeStep::blockOf(long operationID) const {
  for (size_t k = 0; k < blocks.size(); ++k) {
    for (const std::vector<long>& series : blocks[k]) {
      if (std::find(series.begin(), series.end(), operationID) != series.end()) return static_cast<long>(k + 1);
    }
  }
  return 0;
}

// True just for the first id of the first series: with a block {{11, 12}, {13, 14}}, 11 qualifies
// while 12 and 13 do not. The empty checks come first because series[0][0] on an empty list is
// undefined.
inline bool FakeStep::isFirstOperationInFirstSeries(long operationID) const {
  const long block = blockOf(operationID);
  if (block == 0) return false;
  const auto& series = blocks[static_cast<size_t>(block - 1)];
  return !series.empty() && !series[0].empty() && series[0][0] == operationID;
}

// Starts at s = 1 to leave the first series out: with a block {{11, 12}, {13, 14}}, 13 qualifies
// and 11 does not. Together with isFirstOperationInFirstSeries this covers the opening operations
// of a block.
inline bool FakeStep::isFirstOpInNonFirstSeries(long operationID) const {
  const long block = blockOf(operationID);
  if (block == 0) return false;
  const auto& series = blocks[static_cast<size_t>(block - 1)];
  for (size_t s = 1; s < series.size(); ++s) {
    if (!series[s].empty() && series[s][0] == operationID) return true;
  }
  return false;
}

// Starts at i = 1, since the first operation of a series has nothing before it: with {{11, 12},
// {13, 14}}, 14 gives 13, while 13 gives -999999999 and not the 12 of the neighbouring series. An
// operation outside the blocks gives the same marker.
inline long FakeStep::getPrevOpIdInSeries(long operationID) const {
  const long block = blockOf(operationID);
  if (block == 0) return -999999999;
  for (const std::vector<long>& series : blocks[static_cast<size_t>(block - 1)]) {
    for (size_t i = 1; i < series.size(); ++i) {
      if (series[i] == operationID) return series[i - 1];
    }
  }
  return -999999999;
}

// Empties ids before the block is looked up, so a caller gets no leftovers even when the answer is
// false. With {{11, 12}, {13, 14}}, any of the four operations gives 11 and 13.
inline bool FakeStep::getParallelBlockStartOperations(long operationID, Array<long>& ids) const {
  ids.removeAll();
  const long block = blockOf(operationID);
  if (block == 0) return false;
  for (const std::vector<long>& series : blocks[static_cast<size_t>(block - 1)]) {
    // An empty series has no first operation and adds nothing, so ids can be shorter than the
    // block.
    if (!series.empty()) ids.add(series[0]);
  }
  return true;
}

inline bool FakeStep::getParallelBlockStartTime(long operationID, int, int, double& time) const {
  // The order of the tests matters: calling an empty std::function throws, so blockStartTime is
  // checked before it is called. The time is written by that function alone and stays as it was
  // when the operation is in no block.
  return blockOf(operationID) > 0 && blockStartTime && blockStartTime(operationID, time);
}

// A path with device positions given as (unit id, condenser on) pairs.
class FakeEmissionControlPath : public IEmissionControlPath {
 public:
  explicit FakeEmissionControlPath(long equipmentId = -999999999) : equipmentId(equipmentId) {}
  long getEquipmentId() const override { return equipmentId; }
  int getDevicePositionCount() const override { return static_cast<int>(positions.size()); }
  // A position outside the list throws std::out_of_range, as it does in isCondenserOn.
  long getDevicePositionUnitId(int j) const override { return positions.at(static_cast<size_t>(j)).first; }
  bool isCondenserOn(int j) const override { return positions.at(static_cast<size_t>(j)).second; }
  // Looks in kinds alone and does not check against positions, so an index past the end answers 0
  // here instead of throwing.
  int getDevicePositionKind(int j) const override {
    const auto it = kinds.find(j);
    return it == kinds.end() ? 0 : it->second;
  }
  // The copy has its own positions, kinds and ids, pathId included; later changes to either path
  // do not reach the other.
  std::unique_ptr<IEmissionControlPath> clone() const override {
    return std::make_unique<FakeEmissionControlPath>(*this);
  }
  long getRequestedId() const override { return requestedId; }
  void setEquipmentId(long id) override { equipmentId = id; }
  void setRequestedId(long id) override { requestedId = id; }
  long equipmentId;
  long requestedId = -999999999;
  // Set by the emission services fake that built the path.
  long pathId = -999999999;
  // The vector index is the position number j, and kinds uses the same number as its key;
  // inserting a position in front shifts this list but not kinds.
  std::vector<std::pair<long, bool>> positions;
  std::map<int, int> kinds;  // device kind by position; 0 when not listed
};

// A unit procedure made of fixed answers. It does not own its step, which may stay null for code
// that does not ask for it.
class FakeUnitProcedure : public IUnitProcedure {
 public:
  explicit FakeUnitProcedure(long id = 1, IStep* step = nullptr, std::string name = "UP-1")
      : id(id), step(step), name(std::move(name)) {}
  long getId() const override { return id; }
  std::string getName() const override { return name; }
  IStep* getStep() const override { return step; }
  double getStartTime() const override { return startTime; }
  bool hasStartsAfterCondition() const override { return startsAfter; }
  long id;
  IStep* step;
  std::string name;
  double startTime = 0;
  bool startsAfter = false;
};

// A chart element whose answers are fields. Its transitions are borrowed pointers, and nothing
// links them back: a transition's from list has to be filled separately if code walks in both
// directions.
class FakeSfcElement : public ISfcElement {
 public:
  explicit FakeSfcElement(int batchNumber = 0) : batchNumber(batchNumber) {}
  int getBatchNumber() const override { return batchNumber; }
  // Records the request and no more; inSecondPass stays false until the test sets it, so the two
  // states can be checked apart.
  void setSecondPassRequest(bool on) override { secondPassRequested = on; }
  bool isSecondPassRequested() const override { return secondPassRequested; }
  bool isInSecondPass() const override { return inSecondPass; }
  bool secondPassRequested = false;
  bool inSecondPass = false;
  int getBatchKey() const override { return batchKey; }
  bool isInterleaved() const override { return interleaved; }
  int getInterleavedBatchNumber() const override { return interleavedBatchNumber; }
  double getEndTime() const override { return endTime; }
  int getTransitionCount() const override { return transitions.getCount(); }
  // A bad index gives null here, without a message or an exception; getFromElement of the
  // transition fake behaves alike.
  ISfcTransition* getTransition(int i) const override {
    return i >= 0 && i < transitions.getCount() ? transitions[i] : nullptr;
  }
  int batchNumber;
  int batchKey = 0;
  bool interleaved = false;
  int interleavedBatchNumber = 0;
  double endTime = 1e35;
  Array<ISfcTransition*> transitions;
};

// A transition with a label and the elements that lead into it, which it borrows from the test.
class FakeSfcTransition : public ISfcTransition {
 public:
  explicit FakeSfcTransition(std::string label = "") : label(std::move(label)) {}
  std::string getLabel() const override { return label; }
  int getFromCount() const override { return from.getCount(); }
  ISfcElement* getFromElement(int i) const override { return i >= 0 && i < from.getCount() ? from[i] : nullptr; }
  std::string label;
  Array<ISfcElement*> from;
};

// An operation answered from fields, with BATCH as its mode until changed. The fields are
// independent of each other: a batch number set on sfcElement, for example, does not show in
// getElementBatchNumber.
class FakeOperation : public IOperation {
 public:
  explicit FakeOperation(long id = 1, std::string name = "1.1. Charge", IUnitProcedure* unitProcedure = nullptr)
      : id(id), name(std::move(name)), unitProcedure(unitProcedure) {}
  long getId() const override { return id; }
  std::string getName() const override { return name; }
  IUnitProcedure* getUnitProcedure() const override { return unitProcedure; }
  // Answers the interleaved field of the operation itself, not that of sfcElement.
  bool getElementFlag() const override { return interleaved; }
  long getElementBatchNumber() const override { return elementBatchNumber; }
  long getOperationTypeId() const override { return typeId; }
  std::string getOperationMode() const override { return mode; }
  double getFilterDryVolume() const override { return filterDryVolume; }
  // Either flag is enough, so a test that wants false must leave both off.
  bool getCheckMinimumBatchSize() const override { return checksMinimum || checkMinimumBatchSize; }
  int getEquipmentUnitCount() const override { return static_cast<int>(units.size()); }
  EquipmentUnit* getEquipmentUnit(int index) const override { return units.at(static_cast<std::size_t>(index)); }
  // The units whose class is not an inventory location.
  int countNonInventoryUnits() const override;
  bool usesEmissionCondenser(const EquipmentUnit* unit) const override {
    // Compared as IEquipmentUnit so that condenserUnit can also be a unit that is not an
    // EquipmentUnit. The null check keeps a null argument from matching the field while it is
    // unset.
    if (condenserUnit != nullptr && static_cast<const IEquipmentUnit*>(unit) == condenserUnit) return true;
    return std::find(condenserUnits.begin(), condenserUnits.end(), unit) != condenserUnits.end();
  }
  ISfcElement* getSfcElement() const override { return sfcElement; }
  double getEndTime() const override { return endTime; }
  bool hasStartsAfter() const override { return startsAfter; }
  int getChargeCount() const override { return chargeCount; }
  // perDropFactor when given, whatever the scale factor.
  bool getPerDropScaleFactor(double* factor, double) const override {
    // 1e35 means no factor is given: the answer is false and *factor keeps the caller's value.
    if (perDropFactor == 1e35) return false;
    *factor = perDropFactor;
    return true;
  }
  // "<field> of group <group> holds <id>, <reason>", one per call.
  void noteBadReference(long fieldTypeID, long groupID, long id, const std::string& reason, bool) override {
    // A call with field 100019, group 200063, id 871 and reason "no such unit" adds "100019 of
    // group 200063 holds 871, no such unit". The last argument is not recorded.
    badReferences.push_back(std::to_string(fieldTypeID) + " of group " + std::to_string(groupID) + " holds " +
                            std::to_string(id) + ", " + reason);
  }
  std::vector<std::string> badReferences;
  long id;
  std::string name;
  IUnitProcedure* unitProcedure;
  bool interleaved = false;
  long elementBatchNumber = 0;
  ISfcElement* sfcElement = nullptr;
  long typeId = 4;
  std::string mode = "BATCH";
  int chargeCount = 0;
  double filterDryVolume = 0.0;
  double perDropFactor = 1e35;
  bool checkMinimumBatchSize = false;
  bool checksMinimum = false;
  // Borrowed pointers. countNonInventoryUnits dereferences each of them, so none may be null.
  std::vector<EquipmentUnit*> units;
  // The units on which the operation's vents have an emission condenser.
  std::vector<EquipmentUnit*> condenserUnits;
  const IEquipmentUnit* condenserUnit = nullptr;
  bool startsAfter = false;
  double endTime = 0.0;
};

// A continuous operation that runs in `currentUnit` (semi-continuous unless told otherwise).
class FakeContOperation : public FakeOperation, public IContOperation {
 public:
  // Stores currentUnit but does not add it to units, so getEquipmentUnitCount stays 0 until the
  // test fills that list too.
  FakeContOperation(long id, std::string name, IUnitProcedure* unitProcedure, IEquipmentUnit* currentUnit)
      : FakeOperation(id, std::move(name), unitProcedure), currentUnit(currentUnit) {
    // Set in the body because mode belongs to the base class, whose own default has already been
    // applied by then.
    mode = "Semi-Continuous";
  }
  bool overlapsPreviousBatch(int) const override { return false; }
  IEquipmentUnit* getCurrentUnit() const override { return currentUnit; }
  // Does nothing, like discretiseTime: calls leave the times exactly as the test set them.
  void computeEarliestStartTime() override {}
  void discretiseTime() override {}
  IEquipmentUnit* currentUnit;
};

// The run's equipment-state definitions belong to the test.
class FakeSimulation : public ISimulation {
 public:
  // Hands out the address of the member, so changes made by the caller show in definitions, and
  // the pointer is good only while this object lives.
  Array<EquipmentStateRecord*>* getEquipmentStateDefinitions() override { return &definitions; }
  int getAirEmissionOption() const override { return airEmission; }
  IOperation* findOperationInSteps(long operationID) const override;
  // Independent of steps: a first step that findOperationInSteps should search must be put in that
  // list as well.
  IStep* getFirstStep() const override { return firstStep; }
  // FakeStep::hasSharedExclusiveUnit asks this for each of its units until one is in the set.
  bool isSharedExclusiveEquipment(long equipmentId) const override { return sharedExclusive.count(equipmentId) > 0; }
  bool isResimulating() const override { return resimulating; }
  bool isResimulationRequested() const override { return resimulationRequested; }
  int getRunType() const override { return runType; }
  int getOverFlowOption() const override { return overFlow; }
  int getUnderFlowOption() const override { return underFlow; }
  std::string getAlgorithmOption() const override { return algorithmOption; }
  bool getInterleaveOption() const override { return interleave; }
  IEmissionServices* getEmissionServices() const override { return emissionServices; }
  bool isToOriginalScale() const override { return scalingToOriginalScale; }
  Array<EquipmentStateRecord*> definitions;
  int airEmission = 0;
  std::vector<IStep*> steps;
  IStep* firstStep = nullptr;
  std::set<long> sharedExclusive;
  bool resimulating = false;
  bool resimulationRequested = false;
  int runType = 0;
  int overFlow = 1;
  int underFlow = 1;
  std::string algorithmOption;
  bool interleave = false;
  IEmissionServices* emissionServices = nullptr;
  bool scalingToOriginalScale = false;
};

// Implements the interface directly and is not an EquipmentUnit, so it fits where an
// IEquipmentUnit pointer is taken but not in the unit lists of the step and operation fakes.
class FakeEquipmentUnit : public IEquipmentUnit {
 public:
  explicit FakeEquipmentUnit(double capacity = 1.0, std::string tag = "R-101") : capacity(capacity), tag(std::move(tag)) {}
  std::string getTag() const override { return tag; }
  long getEquipmentClassId() const override { return classId; }
  // Worked out from className on each call: renaming the class changes the roles, while changing
  // classId does not.
  std::uint32_t getClassRoles() const override { return classRolesOf(className); }
  double getCapacity() const override { return capacity; }
  double getMaximumFillFactor() const override { return fillFactor; }
  double getBedVolume() const override { return bedVolume; }
  // With capacity 2 and no override the answer is 2; with an override of 1.5 it is 1.5. The fill
  // factor is not applied, and getCapacity still answers 2.
  double getEffectiveCapacity() const override { return capacityOverride != 1e35 ? capacityOverride : capacity; }
  int isDefaultPressureEnabled() const override { return defaultPressure; }
  long getRequestedId() const override { return requestedId; }
  int getSelectionPriority() const override { return selectionPriority; }
  std::string getClassName() const override { return className; }
  double getPressureSetting() override { return pressureSetting; }
  long getHeadspaceGasId() override { return headspaceGasId; }
  Array<long> getReactionComponentIds() const override { return reactionComponentIds; }
  double capacity;
  std::string tag;
  long classId = 1;
  double fillFactor = 0.8;
  double bedVolume = 1e35;
  double capacityOverride = 1e35;
  int defaultPressure = 1;
  long requestedId = 0;
  int selectionPriority = 0;
  std::string className = "Reactor";
  double pressureSetting = 101325.0;
  long headspaceGasId = 0;
  Array<long> reactionComponentIds;
};

// A charge answered from fields. It owns its material but only borrows the unit, and the three
// setters pass through a filter that plain assignment to the fields does not.
class FakeChargeSpec : public IChargeSpec {
 public:
  const Material* getMaterial() const override { return material.get(); }
  double getAmount() const override { return amount; }
  double getChargeTime() const override { return chargeTime; }
  double getFlowRate() const override { return flowRate; }
  IEquipmentUnit* getFirstUnit100019() const override { return unit; }
  double getParameter100271() const override { return bedVolumes; }
  double getParameter100281() const override { return linearVelocity; }
  double getColumnLoadingRate() const override { return columnLoadingRate; }
  // Without a material the answer is 0, as for the density, so code that divides by either needs a
  // material set.
  double getMaterialMolecularWeight() const override { return material ? material->getMolecularWeight() : 0.0; }
  double getMaterialDensity() const override { return material ? material->getDensity() : 0.0; }
  Contents getSourceContents() const override { return sourceContents; }
  // As the charge record: 1e35 is not stored.
  void setAmount(double value) override { store(amount, value); }
  void setColumnLoadingRate(double value) override { store(columnLoadingRate, value); }
  void setFlowRate(double value) override { store(flowRate, value); }
  std::unique_ptr<Material> material;
  double amount = 0.0;
  double chargeTime = 0.0;
  double flowRate = 0.0;
  IEquipmentUnit* unit = nullptr;
  double bedVolumes = 0.0;
  double linearVelocity = 0.0;
  double columnLoadingRate = 0.0;
  Contents sourceContents;

 private:
  static void store(double& member, double value) {
    // The setter leaves the old value in place for 1e35: an amount of 5 stays 5 after
    // setAmount(1e35), while setAmount(0) does store 0.
    if (value != 1e35) member = value;
  }
};

// Is the run's results-database holder of this database (not owned) while it lives.
class ScopedResultsDatabase : public IResultsDatabase {
 public:
  // Becomes the current holder on construction and keeps the one it replaced. Nested holders must
  // be destroyed in reverse order, or an outdated one is put back.
  explicit ScopedResultsDatabase(dao::Database* database);
  ~ScopedResultsDatabase() override;
  // Not copyable: a copy would restore the previous holder a second time when it ends.
  ScopedResultsDatabase(const ScopedResultsDatabase&) = delete;
  ScopedResultsDatabase& operator=(const ScopedResultsDatabase&) = delete;
  dao::Database* getDatabase() override { return database_; }

 private:
  // Must outlive this object, which hands the pointer out on request and does not close or delete
  // it.
  dao::Database* database_;
  IResultsDatabase* previous_;
};

// Installs a defaults set with these values (internal units) while it lives; other ids
// answer 0, as a table without them does.
class ScopedOperationDefaults {
 public:
  explicit ScopedOperationDefaults(std::map<long, double> values);
  ~ScopedOperationDefaults();
  ScopedOperationDefaults(const ScopedOperationDefaults&) = delete;
  ScopedOperationDefaults& operator=(const ScopedOperationDefaults&) = delete;
  // Changes or adds one value while the set is installed, with no need to build a new installer.
  void set(long id, double value);

  // Only declared here. A shared_ptr member can hold an incomplete type, so the definition can
  // stay in the source file.
  class Set;

 private:
  std::shared_ptr<Set> set_;
  // The provider that was in place before, given back by the destructor; installers that overlap
  // must therefore end in reverse order.
  OperationDefaultsProvider previous_;
};

// Installs a display unit set of these (UOM type, unit) pairs while it lives; a type it
// lacks answers the empty unit.
class ScopedDisplayUnits {
 public:
  // Type names are matched without regard to case; of two keys that differ only in case, the one
  // that sorts first in the map answers.
  explicit ScopedDisplayUnits(std::map<std::string, std::string> units);
  ~ScopedDisplayUnits();
  ScopedDisplayUnits(const ScopedDisplayUnits&) = delete;
  ScopedDisplayUnits& operator=(const ScopedDisplayUnits&) = delete;

  class Set;

 private:
  // Shared with the installed provider, which hands out a raw pointer to it; code that keeps that
  // pointer must not use it after the set is gone.
  std::shared_ptr<Set> set_;
  DisplayUnitsProvider previous_;
};

}  // namespace bw::test
