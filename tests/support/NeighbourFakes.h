#pragma once
// Fakes of the higher-layer objects that lower layers reach through the neighbour
// interfaces, and scoped installers of the run's shared sets. The step and facility fakes
// are header-only, so benchmarks use them too.

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "database/IResultsDatabase.h"
#include "foundation/Contents.h"
#include "equipment/EquipmentUnit.h"
#include "equipment/EquipmentUsageRecord.h"
#include "equipment/Utility.h"
#include "foundation/Stream.h"
#include "operations/framework/EquipmentServiceSpec.h"
#include "foundation/neighbours.h"
#include "platform/material/Material.h"

namespace bw::test {

// The plant's units and usage records; the fake owns the units added to it.
class FakeFacility : public IFacility {
 public:
  int getEquipmentUnitCount() const override { return static_cast<int>(units.size()); }
  EquipmentUnit* getEquipmentUnit(int i) const override { return units.at(static_cast<size_t>(i)).get(); }
  void addEquipmentUnit(std::unique_ptr<EquipmentUnit> unit) override { units.push_back(std::move(unit)); }
  bool findEquipmentUnit(long equipmentID, int& index) const override {
    for (size_t i = 0; i < units.size(); ++i) {
      if (units[i]->getId() != equipmentID) continue;
      index = static_cast<int>(i);
      return true;
    }
    return false;
  }
  bool findUsageRecord(long equipmentID, int& index) const override {
    for (size_t i = 0; i < usageRecords.size(); ++i) {
      if (usageRecords[i]->getEquipmentId() != equipmentID) continue;
      index = static_cast<int>(i);
      return true;
    }
    return false;
  }
  std::vector<std::unique_ptr<EquipmentUnit>> units;
  std::vector<EquipmentUsageRecord*> usageRecords;
};

// The streams belong to the test.
class FakeStep : public IStep {
 public:
  explicit FakeStep(long id = 1, std::string name = "Step 1") : id(id), name(std::move(name)) {}
  long getId() const override { return id; }
  ISimulation* getSimulation() const override { return simulation; }
  IFacility* getFacility() const override { return facility; }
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
  double getStartTime() const override { return startTime; }
  bool isOverlapBatches() const override { return overlapBatches; }
  std::string getName() const override { return name; }
  std::string getVersionName() const override { return versionName; }
  bool hasStartsAfterDependents(long operationId) const override { return startsAfterDependents.count(operationId) > 0; }
  double getEarliestDependentStart(int, IOperation*) const override { return earliestDependentStart; }
  double getStartsAfterTime(int, IOperation*) const override { return startsAfterTime; }
  int getStreamCount() const override { return streams.getCount(); }
  Stream* getStream(int index) const override { return streams[index]; }
  long id;
  std::string name;
  ISimulation* simulation = nullptr;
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

  // What operations file in the step: streams also show in `streams`.
  Stream* addStream(std::unique_ptr<Stream> stream) override {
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
  void incrementMessageCount(StepMessageCounter counter) override { ++messageCounts[counter]; }
  int messageCount(StepMessageCounter counter) const {
    const auto it = messageCounts.find(counter);
    return it == messageCounts.end() ? 0 : it->second;
  }
  void addDroppedBatchRecord(int batch, long unitProcedureID, long operationID) override {
    droppedBatches.push_back({batch, unitProcedureID, operationID});
  }
  bool hasBatchTimeInterval() const override { return batchTimeInterval; }
  IOperation* findPreviousOperation(long) const override { return previousOperation; }
  struct DroppedBatch {
    int batch;
    long unitProcedureID;
    long operationID;
  };
  std::vector<std::unique_ptr<Stream>> ownedStreams;
  std::vector<std::unique_ptr<Utility>> utilities;
  std::vector<std::unique_ptr<EquipmentServiceSpec>> services;
  std::map<StepMessageCounter, int> messageCounts;
  std::vector<DroppedBatch> droppedBatches;
  bool batchTimeInterval = false;
  IOperation* previousOperation = nullptr;
};

// A path with device positions given as (unit id, condenser on) pairs.
class FakeEmissionControlPath : public IEmissionControlPath {
 public:
  explicit FakeEmissionControlPath(long equipmentId = -999999999) : equipmentId(equipmentId) {}
  long getEquipmentId() const override { return equipmentId; }
  int getDevicePositionCount() const override { return static_cast<int>(positions.size()); }
  long getDevicePositionUnitId(int j) const override { return positions.at(static_cast<size_t>(j)).first; }
  bool isCondenserOn(int j) const override { return positions.at(static_cast<size_t>(j)).second; }
  int getDevicePositionKind(int j) const override {
    const auto it = kinds.find(j);
    return it == kinds.end() ? 0 : it->second;
  }
  std::unique_ptr<IEmissionControlPath> clone() const override {
    return std::make_unique<FakeEmissionControlPath>(*this);
  }
  long equipmentId;
  std::vector<std::pair<long, bool>> positions;
  std::map<int, int> kinds;  // device kind by position; 0 when not listed
};

class FakeUnitProcedure : public IUnitProcedure {
 public:
  explicit FakeUnitProcedure(long id = 1, IStep* step = nullptr, std::string name = "UP-1")
      : id(id), step(step), name(std::move(name)) {}
  long getId() const override { return id; }
  std::string getName() const override { return name; }
  IStep* getStep() const override { return step; }
  long id;
  IStep* step;
  std::string name;
};

class FakeSfcElement : public ISfcElement {
 public:
  explicit FakeSfcElement(int batchNumber = 0) : batchNumber(batchNumber) {}
  int getBatchNumber() const override { return batchNumber; }
  void setSecondPassRequest(bool on) override { secondPassRequested = on; }
  bool isSecondPassRequested() const override { return secondPassRequested; }
  bool isInSecondPass() const override { return inSecondPass; }
  int batchNumber;
  bool secondPassRequested = false;
  bool inSecondPass = false;
};

class FakeOperation : public IOperation {
 public:
  explicit FakeOperation(long id = 1, std::string name = "1.1. Charge", IUnitProcedure* unitProcedure = nullptr)
      : id(id), name(std::move(name)), unitProcedure(unitProcedure) {}
  long getId() const override { return id; }
  std::string getName() const override { return name; }
  IUnitProcedure* getUnitProcedure() const override { return unitProcedure; }
  bool getElementFlag() const override { return interleaved; }
  long getElementBatchNumber() const override { return elementBatchNumber; }
  long getOperationTypeId() const override { return typeId; }
  std::string getOperationMode() const override { return mode; }
  double getFilterDryVolume() const override { return filterDryVolume; }
  bool getCheckMinimumBatchSize() const override { return checksMinimum || checkMinimumBatchSize; }
  int getEquipmentUnitCount() const override { return static_cast<int>(units.size()); }
  EquipmentUnit* getEquipmentUnit(int index) const override { return units.at(static_cast<std::size_t>(index)); }
  // The units whose class is not an inventory location.
  int countNonInventoryUnits() const override;
  bool usesEmissionCondenser(const EquipmentUnit* unit) const override {
    if (condenserUnit != nullptr && static_cast<const IEquipmentUnit*>(unit) == condenserUnit) return true;
    return std::find(condenserUnits.begin(), condenserUnits.end(), unit) != condenserUnits.end();
  }
  ISfcElement* getSfcElement() const override { return sfcElement; }
  bool hasStartsAfterRelation() const override { return startsAfter; }
  double getEndTime() const override { return endTime; }
  long id;
  std::string name;
  IUnitProcedure* unitProcedure;
  bool interleaved = false;
  long elementBatchNumber = 0;
  ISfcElement* sfcElement = nullptr;
  long typeId = 4;
  std::string mode = "BATCH";
  double filterDryVolume = 0.0;
  bool checkMinimumBatchSize = false;
  bool checksMinimum = false;
  std::vector<EquipmentUnit*> units;
  // The units on which the operation's vents have an emission condenser.
  std::vector<EquipmentUnit*> condenserUnits;
  const IEquipmentUnit* condenserUnit = nullptr;
  bool startsAfter = false;
  double endTime = 0.0;
};

// The run's equipment-state definitions belong to the test.
class FakeSimulation : public ISimulation {
 public:
  Array<EquipmentStateRecord*>* getEquipmentStateDefinitions() override { return &definitions; }
  int getAirEmissionOption() const override { return airEmission; }
  IOperation* findOperationInSteps(long operationID) const override;
  IStep* getFirstStep() const override { return firstStep; }
  bool isSharedExclusiveEquipment(long equipmentId) const override { return sharedExclusive.count(equipmentId) > 0; }
  bool isResimulating() const override { return resimulating; }
  int getRunType() const override { return runType; }
  int getOverFlowOption() const override { return overFlow; }
  int getUnderFlowOption() const override { return underFlow; }
  std::string getAlgorithmOption() const override { return algorithmOption; }
  Array<EquipmentStateRecord*> definitions;
  int airEmission = 0;
  std::vector<IStep*> steps;
  IStep* firstStep = nullptr;
  std::set<long> sharedExclusive;
  bool resimulating = false;
  int runType = 0;
  int overFlow = 1;
  int underFlow = 1;
  std::string algorithmOption;
};

class FakeEquipmentUnit : public IEquipmentUnit {
 public:
  explicit FakeEquipmentUnit(double capacity = 1.0, std::string tag = "R-101") : capacity(capacity), tag(std::move(tag)) {}
  std::string getTag() const override { return tag; }
  long getEquipmentClassId() const override { return classId; }
  double getCapacity() const override { return capacity; }
  double getMaximumFillFactor() const override { return fillFactor; }
  double getBedVolume() const override { return bedVolume; }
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
    if (value != 1e35) member = value;
  }
};

// Is the run's results-database holder of this database (not owned) while it lives.
class ScopedResultsDatabase : public IResultsDatabase {
 public:
  explicit ScopedResultsDatabase(dao::Database* database);
  ~ScopedResultsDatabase() override;
  ScopedResultsDatabase(const ScopedResultsDatabase&) = delete;
  ScopedResultsDatabase& operator=(const ScopedResultsDatabase&) = delete;
  dao::Database* getDatabase() override { return database_; }

 private:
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
  void set(long id, double value);

  class Set;

 private:
  std::shared_ptr<Set> set_;
  OperationDefaultsProvider previous_;
};

// Installs a display unit set of these (UOM type, unit) pairs while it lives; a type it
// lacks answers the empty unit.
class ScopedDisplayUnits {
 public:
  explicit ScopedDisplayUnits(std::map<std::string, std::string> units);
  ~ScopedDisplayUnits();
  ScopedDisplayUnits(const ScopedDisplayUnits&) = delete;
  ScopedDisplayUnits& operator=(const ScopedDisplayUnits&) = delete;

  class Set;

 private:
  std::shared_ptr<Set> set_;
  DisplayUnitsProvider previous_;
};

}  // namespace bw::test
