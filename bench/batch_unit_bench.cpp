// Costs of a batch equipment unit's history:
// - the allowed later shift of a use in a history of 1,000 uses of two interleaved batches
//   (bound: under 1 ms);
// - writing the schedule and contents rows of 1,000 uses in one transaction (bound: within
//   3 times the same rows written by bare prepared inserts, BM_BareScheduleAndContentsInserts).
//   The snapshots hold no material, so the material library adds no composition rows.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "BenchFolder.h"
#include "BenchResults.h"
#include "database/REquipmentContentsSet.h"
#include "database/REquipmentScheduleSet.h"
#include "dbbuild/SqlToDatabase.h"
#include "equipment/BatchEquipmentUnit.h"
#include "equipment/Utility.h"
#include "operations/framework/EquipmentServiceSpec.h"
#include "foundation/Contents.h"
#include "foundation/Stream.h"
#include "platform/dao/Database.h"
#include "platform/dao/Statement.h"
#include "database/ResultsDatabase.h"

namespace {

using namespace bw;

// Shared by the history and the bare inserts, so both write rows for the same number of uses. Half
// of it must stay even: the shift benchmark takes the use at index kUses / 2 as one of batch 1,
// and 1 + i % 2 gives 1 just for an even i. With 1000 that is index 500, batch 1; with 1002 it
// would be index 501, batch 2.
constexpr int kUses = 1000;

// A step with no simulation, facility, operations, streams or usage records, and whose add methods
// discard what they are given. It exists so that the unit procedure has a step to return and the
// unit has one to record against; whatever limits a shift must then come from the unit's own
// history.
class BenchStep : public IStep {
 public:
  long getId() const override { return 1; }
  std::string getName() const override { return "Step"; }
  std::string getVersionName() const override { return "1"; }
  int getEquipmentUnitCount() const override { return 0; }
  EquipmentUnit* getEquipmentUnit(int) const override { return nullptr; }
  bool hasDelayedStartsAfterDependent(long) const override { return false; }
  // Far larger than the times of the history, which end at 69990 s, so the step itself sets no
  // practical limit. The shift benchmark rejects this same value as a result that the history did
  // not limit.
  double getStartsAfterLimit(int, IOperation*) const override { return 1e35; }
  double getEarliestAllowedStart(int, IOperation*) const override { return 0; }
  ISimulation* getSimulation() const override { return nullptr; }
  int getStreamCount() const override { return 0; }
  Stream* getStream(int) const override { return nullptr; }
  IFacility* getFacility() const override { return nullptr; }
  IOperation* findOperation(long) const override { return nullptr; }
  void addEquipmentUnit(EquipmentUnit*) override {}
  Array<EquipmentUsageRecord*> getEquipmentUsageRecords() const override { return {}; }
  double getLastBatchStartTime() const override { return 0; }
  bool isOverlapBatches() const override { return false; }
  void resetResults() override {}
  void reread() override {}
  bool isScaleInvariantOperation(long) const override { return false; }
  void setScaleFactorForOperations(double) override {}
  Stream* addStream(std::unique_ptr<Stream>) override { return nullptr; }
  Utility* addUtility(std::unique_ptr<Utility>) override { return nullptr; }
  EquipmentServiceSpec* addEquipmentService(std::unique_ptr<EquipmentServiceSpec>) override { return nullptr; }
  void incrementMessageCount(StepMessageCounter) override {}
  void addDroppedBatchRecord(int, long, long) override {}
  bool hasBatchTimeIntervalGiven() const override { return false; }
  IOperation* getPreviousRecipeOperation(long) const override { return nullptr; }
  bool hasRecordForBatch(int) const override { return false; }
  bool hasSharedExclusiveUnit() const override { return false; }
  Array<int> getPlanPositions() const override { return {}; }
  bool findPlanBatchTime(int, double&) const override { return false; }
  IOperation* findOperationForBatch(long, int, int) const override { return nullptr; }
  IOperation* getOperation(int) const override { return nullptr; }
  int getOperationCount() const override { return 0; }
  Array<ISfcTransition*> getOperationTransitions() const override { return {}; }
  Array<std::pair<long, double>> getActivityCoefficients() const override { return {}; }
  long getActivityCoefficientModel() const override { return 1; }
  Stream* addAirEmissionStream(std::unique_ptr<Stream>) override { return nullptr; }
  bool isOperationInParallelBlock(long) const override { return false; }
  bool isFirstOperationInFirstSeries(long) const override { return false; }
  bool isFirstOpInNonFirstSeries(long) const override { return false; }
  bool getParallelBlockId(long, long&) const override { return false; }
  long getPrevOpIdInSeries(long) const override { return -999999999; }
  bool getParallelBlockStartOperations(long, Array<long>&) const override { return false; }
  bool getParallelBlockStartTime(long, int, int, double&) const override { return false; }
  void addEquipmentUsageRecord(EquipmentUsageRecord*) override {}
};

// Keeps a plain pointer to the step without owning it, so the step must outlive it. Its id 1 and
// its name are the values that the bare inserts bind for the unit procedure.
class BenchUnitProcedure : public IUnitProcedure {
 public:
  explicit BenchUnitProcedure(IStep* step) : step_(step) {}
  long getId() const override { return 1; }
  std::string getName() const override { return "UP-1"; }
  IStep* getStep() const override { return step_; }
  double getStartTime() const override { return 0; }
  bool hasStartsAfterCondition() const override { return false; }

 private:
  IStep* step_;
};

// An operation that differs from its siblings just in its id and the name built from it: id 501 is
// named "1.501. Operation". It does not own its unit procedure, which must live at least as long.
class BenchOperation : public IOperation {
 public:
  BenchOperation(long id, IUnitProcedure* up) : id_(id), up_(up) {}
  long getId() const override { return id_; }
  std::string getName() const override { return "1." + std::to_string(id_) + ". Operation"; }
  IUnitProcedure* getUnitProcedure() const override { return up_; }
  bool getElementFlag() const override { return false; }
  long getElementBatchNumber() const override { return 0; }
  ISfcElement* getSfcElement() const override { return nullptr; }
  long getOperationTypeId() const override { return 4; }
  std::string getOperationMode() const override { return "BATCH"; }
  double getFilterDryVolume() const override { return 0; }
  bool getCheckMinimumBatchSize() const override { return false; }
  bool usesEmissionCondenser(const EquipmentUnit*) const override { return false; }
  int getEquipmentUnitCount() const override { return 0; }
  EquipmentUnit* getEquipmentUnit(int) const override { return nullptr; }
  int countNonInventoryUnits() const override { return 1; }
  double getEndTime() const override { return 0; }
  bool hasStartsAfter() const override { return false; }
  void noteBadReference(long, long, long, const std::string&, bool) override {}

 private:
  long id_;
  IUnitProcedure* up_;
};

// Results in internal units: every display unit is empty.
class InternalUnits : public ICUOMDefaultsSet {
 public:
  // The bare inserts bind empty text in their unit columns to match.
  std::string getUnitString(const std::string&) const override { return {}; }
};

// A unit used 1,000 times: uses of 60 s alternate between batches 1 and 2, 10 s apart.
struct History {
  // The order of these members matters. They are destroyed in reverse, so the unit goes first,
  // then the operations, the unit procedure and the step, and none is left pointing at one already
  // gone.
  BenchStep step;
  BenchUnitProcedure up{&step};
  // Held through pointers because the unit is handed each operation's address while the vector is
  // still growing; operations stored by value would move when it reallocates.
  std::vector<std::unique_ptr<BenchOperation>> operations;
  // The cast gives the null pointer a type, so the constructor that takes a unit set is the one
  // chosen.
  BatchEquipmentUnit unit{static_cast<CActualEquipmentUnitSet*>(nullptr), 0};

  // Gives the unit an empty starting contents, then records the uses in order of time. Use 0 is
  // batch 1 from 0 to 60 s, use 1 is batch 2 from 70 to 130 s, use 2 is batch 1 from 140 to 200 s,
  // and the last, use 999, is batch 2 from 69930 to 69990 s.
  History() {
    unit.resetHistory(nullptr, std::make_unique<Contents>());
    for (int i = 0; i < kUses; ++i) {
      operations.push_back(std::make_unique<BenchOperation>(i + 1, &up));
      const double start = i * 70.0;
      // Each use is started and then recorded under the same batch number, before the next one
      // starts; the two expressions for the batch must stay alike.
      unit.startUse(start, 1 + i % 2);
      Contents before;
      before.setTime(start);
      Contents after;
      after.setTime(start + 60.0);
      unit.recordUse(&before, &after, nullptr, operations.back().get(), &up, &step, 1 + i % 2, 0);
    }
  }
};

// Times one query on a full history, which is built once before the loop so that recording the
// uses is not measured.
void BM_AllowedLaterShiftIn1000Uses(benchmark::State& state) {
  History history;
  // A use in the middle of batch 1, asked to move onto the next use of batch 2.
  IOperation* use = history.operations[kUses / 2].get();
  double shift = 0;
  for (auto _ : state) {
    // Use 500 runs from 35000 to 35060 s and use 501, of batch 2, starts at 35070 s. A shift of 30
    // s would end at 35090 s, past that start, so the history has to matter to the answer.
    shift = history.unit.getAllowedLaterShift(use, 1, 30.0);
    benchmark::DoNotOptimize(shift);
  }
  // Getting back the full 30 s asked for, or 1e35, means that the neighbouring use was not taken
  // into account, and the timing would then say nothing about the search.
  if (shift == 30.0 || shift == 1e35) state.SkipWithError("the shift was not limited by the history");
}
BENCHMARK(BM_AllowedLaterShiftIn1000Uses)->Unit(benchmark::kMicrosecond);

// A fresh results database per run, opened as the run's.
using bench::Results;

// Times the two writers and the commit against a new database in each iteration. The history is
// built once and shared, while opening the database and destroying the record sets are kept off
// the clock.
void BM_ScheduleAndContentsRowsOf1000Uses(benchmark::State& state) {
  History history;
  InternalUnits units;
  // The provider refers to the local units object, so the previous one must be put back before
  // this function returns.
  const DisplayUnitsProvider previous = setDisplayUnitsProvider([&units] { return &units; });
  int written = 0;
  for (auto _ : state) {
    state.PauseTiming();
    Results results;
    // The writers below take no database argument, so the run's database has to be open before
    // they are called.
    ResultsDatabase::Instance(results.path);
    state.ResumeTiming();
    // The two results are added so that one check after the loop covers both writers; a sum other
    // than 2 is reported as an error.
    written = history.unit.writeScheduleResults() + history.unit.writeContentsProfileResults();
    ResultsDatabase::Instance("")->commit();
    state.PauseTiming();
    // The record sets are destroyed before the database they write to, and all three before the
    // next iteration opens its own, so that nothing carries over from one results file to the
    // next.
    CREquipmentScheduleSet::Destroy();
    CREquipmentContentsSet::Destroy();
    ResultsDatabase::Destroy();
    state.ResumeTiming();
  }
  setDisplayUnitsProvider(previous);
  if (written != 2) state.SkipWithError("the rows were not written");
}
BENCHMARK(BM_ScheduleAndContentsRowsOf1000Uses)->Unit(benchmark::kMillisecond);

// The same rows through two prepared statements, each value bound.
void BM_BareScheduleAndContentsInserts(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    Results results;
    dao::Database database;
    database.Open(results.path);
    state.ResumeTiming();
    // One transaction holds all 2,001 rows, and its commit is timed too, as in the benchmark this
    // one is compared with.
    database.BeginTrans();
    // Rewinds the statement before binding, since it is reused for each row. Parameters count from
    // 1, hence k + 1, and the values must come in the order of the placeholders: 8 for the
    // schedule, 28 for the contents. An INSERT returns no rows, so the loop around step() merely
    // runs it to its end.
    auto insert = [](dao::Statement& statement, const std::vector<dao::Value>& values) {
      statement.reset();
      for (std::size_t k = 0; k < values.size(); ++k) statement.bind(static_cast<int>(k) + 1, values[k]);
      while (statement.step()) {
      }
    };
    auto schedule = database.prepare(
        "INSERT INTO EquipmentSchedule (StepID, UnitProcedureID, OperationID, BatchNumber, EquipmentID, StartTime, "
        "TimeUOM, EndTime) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
        "schedule");
    auto contents = database.prepare(
        "INSERT INTO EquipmentContents (ContentsID, StepID, BatchNumber, UnitProcedureID, UnitProcedureName, "
        "OperationID, OperationName, Time, TimeUOM, EquipmentID, Temperature, TemperatureUOM, Pressure, "
        "PressureUOM, Moles, MolesUOM, Volume, VolumeUOM, Mass, MassUOM, AverageDensity, AverageDensityUOM, "
        "AverageMolecularWeight, AverageHeatCapacity, AverageHeatCapacityUOM, AverageViscosity, "
        "AverageViscosityUOM, VentStatus) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
        "?, ?, ?, ?, ?, ?)",
        "contents");
    for (int i = 0; i < kUses; ++i) {
      const double start = i * 70.0;
      insert(*schedule,
          {dao::Value(1L), dao::Value(1L), dao::Value(static_cast<long>(i + 1)), dao::Value(1L + i % 2), dao::Value(0L),
           dao::Value(start), dao::Value(""), dao::Value(start + 60.0)});
    }
    // Runs one further than the schedule loop, giving 1,001 rows: row 0 stands for the contents
    // before the first use, at time 0 with operation id 0, and rows 1 to 1000 for the contents
    // each use leaves.
    for (int i = 0; i <= kUses; ++i) {
      // Row i takes the end time of use i - 1: row 1 gets 60 s, row 2 gets 130 s and row 1000 gets
      // 999 * 70 + 60 = 69990 s.
      const double end = i == 0 ? 0.0 : (i - 1) * 70.0 + 60.0;
      insert(*contents,
          {dao::Value(0L), dao::Value(1L), dao::Value(1L + i % 2), dao::Value(1L), dao::Value("UP-1"),
           dao::Value(static_cast<long>(i)), dao::Value("1.1. Operation"), dao::Value(end), dao::Value(""),
           dao::Value(0L), dao::Value(298.15), dao::Value(""), dao::Value(101325.0), dao::Value(""), dao::Value(0.0),
           dao::Value(""), dao::Value(0.0), dao::Value(""), dao::Value(0.0), dao::Value(""), dao::Value(0.0),
           dao::Value(""), dao::Value(0.0), dao::Value(0.0), dao::Value(""), dao::Value(0.0), dao::Value(""),
           dao::Value(1L)});
    }
    // Here reset() lets go of the statement objects, unlike the reset() inside insert, which
    // readies one for its next row. Both are released before the database is closed.
    schedule.reset();
    contents.reset();
    database.CommitTrans();
    state.PauseTiming();
    database.Close();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_BareScheduleAndContentsInserts)->Unit(benchmark::kMillisecond);

}  // namespace
