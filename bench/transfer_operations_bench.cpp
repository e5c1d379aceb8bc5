// The demo step's charge (1000 kg of water and 500 kg of toluene into V-100, heated with
// steam), its transfer (all of V-100 to the receiver pool) and its split (V-201 halved
// between V-202 and FD-300), each read from the step database and simulated on files that a
// first run of the step has warmed. Before every timed pass the step and the vessels go back
// to where they were before that operation. Bound: under 2 ms each.
//
// With rows of its own the demo gains a unit procedure: V-202 split over three legs,
// each through an in-line filter (bound: under 1.5 ms per leg, read as the inverse of the
// items per second), and V-201 sent through a continuous sterilizer into V-203 (bound: under
// 3 ms).

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "BuildPaths.h"
#include "BenchFolder.h"
#include "dbbuild/SqlToDatabase.h"
#include "engine/Simulation.h"
#include "entry/EngineEntry.h"
#include "equipment/EquipmentUnit.h"
#include "operations/framework/Operation.h"
#include "platform/host/DBConnectionMngr.h"
#include "platform/host/MessageSink.h"
#include "recipe/Facility.h"
#include "recipe/Step.h"

namespace bw {
namespace {

constexpr long kStepId = 1;
constexpr long kCharge = 101;
constexpr long kTransfer = 103;
constexpr long kSplit = 201;
constexpr long kFilteredSplit = 951;
constexpr long kSterilize = 952;
constexpr int kFilteredLegs = 3;

// The bench's own equipment: an in-line filter, a continuous sterilizer and a third receiver.
constexpr char kBenchEquipment[] = R"sql(
INSERT INTO EquipmentClass (EquipmentClassID, ClassName, EquipmentType, CapacitySizingBasis, Description) VALUES
  (9, 'Filter - Inline', 'Batch', NULL, 'In-line filter'),
  (92, 'Sterilizer - Continuous', 'Continuous', NULL, 'Continuous sterilizer');
INSERT INTO ActualEquipment (ActualEquipmentID, EquipmentClassID, PlantID, VNTag, Pool) VALUES
  (1610, 9, 1, 'F-600', 0), (1710, 92, 1, 'ST-700', 0), (1203, 1, 1, 'V-203', 0);
INSERT INTO ActualEquipmentProperty (ActualEquipmentID, EquipmentPropertyID, PropertyName, ValueUOM, DoubleValue,
    TextValue) VALUES
  (1203, 1, 'Capacity', 'liter', 4000, NULL), (1203, 2, 'Maximum Fill Factor (0 - 1)', NULL, 0.85, NULL);
)sql";

// Unit procedure 9 after the split: 9.1 V-202 over three legs of 30 percent through F-600,
// 9.2 V-201 through ST-700 into V-203 (413.15 K, preheated to 373.15 K, out at 313.15 K).
constexpr char kBenchStep[] = R"sql(
INSERT INTO UnitProcedure (UnitProcedureID, StepID, UnitProcedureName, PrimaryEquipmentID, UPSequenceNumber) VALUES
  (95, 1, 'Bench', 1202, 9);
INSERT INTO Operation (OperationID, UnitProcedureID, OperationTypeID, ModelTypeID, VantrelLabel, RecipeText,
                       OperationSequenceNumber, UnitProcedureSequenceNumber) VALUES
  (951, 95, 45, 71, 'Split through filters', NULL, 1, 9), (952, 95, 61, 71, 'Sterilize', NULL, 2, 9);
INSERT INTO TextRecipeRow (StepID, RecipeSequenceNumber, ID, Type, Label, Indent, UPNumber, OPNumber) VALUES
  (1, 950, 95, 'Unit Procedure', 'Bench', 0, 9, 0), (1, 951, 951, 'Operation', 'Split through filters', 1, 9, 1),
  (1, 952, 952, 'Operation', 'Sterilize', 1, 9, 2);
INSERT INTO TextRecipe (StepID, ID, Kind, Breakpoint, FirstDescription, SecondDescription) VALUES
  (1, 95, 'Unit Procedure', 0, '9.', 'Bench'), (1, 951, 'Operation', 0, '9.1.', 'Split through filters'),
  (1, 952, 'Operation', 0, '9.2.', 'Sterilize');
INSERT INTO UnitProcedureTransition (UnitProcedureTransitionID, StepID, FromUnitProcedureID, ToUnitProcedureID,
                                     TransitionType) VALUES ('2C3D4E5F', 1, 20, 95, 'Series');
INSERT INTO OperationTransition (OperationTransitionID, UnitProcedureID, FromOperationID, ToOperationID,
                                 TransitionType) VALUES ('B2', 95, 1, 951, 'Series'), ('B3', 95, 951, 952, 'Series');
INSERT INTO TblGroupData (GroupID, OperationID, GroupTypeID, GroupIndex, SequenceNumber) VALUES
  (9511, 951, 200024, NULL, 1), (9512, 951, 200009, 300026, 1), (9513, 951, 200009, 300027, 2),
  (9514, 951, 200009, 300028, 3), (9521, 952, 200078, NULL, 1), (9522, 952, 200004, 300001, 1),
  (9523, 952, 200011, 300036, 1), (9524, 952, 200011, 300037, 2);
INSERT INTO TblFieldData (GroupID, SubGroupIndex, FieldTypeID, DoubleValue, LongValue, UOM, StringValue) VALUES
  (9511, 1, 100019, NULL, 1202, NULL, NULL),
  (9512, 1, 100069, NULL, 1201, NULL, NULL), (9512, 1, 100004, 30, NULL, 'Percent', NULL),
  (9512, 1, 100134, NULL, 1610, NULL, NULL), (9512, 1, 100068, 600, NULL, 's', NULL),
  (9513, 1, 100069, NULL, 1203, NULL, NULL), (9513, 1, 100004, 30, NULL, 'Percent', NULL),
  (9513, 1, 100134, NULL, 1610, NULL, NULL), (9513, 1, 100068, 600, NULL, 's', NULL),
  (9514, 1, 100069, NULL, 1300, NULL, NULL), (9514, 1, 100004, 30, NULL, 'Percent', NULL),
  (9514, 1, 100134, NULL, 1610, NULL, NULL), (9514, 1, 100068, 600, NULL, 's', NULL),
  (9521, 1, 100019, NULL, 1201, NULL, NULL), (9521, 1, 100094, NULL, 1710, NULL, NULL),
  (9521, 1, 100069, NULL, 1203, NULL, NULL), (9521, 1, 100065, 413.15, NULL, 'K', NULL),
  (9521, 1, 100160, 373.15, NULL, 'K', NULL), (9521, 1, 100161, 313.15, NULL, 'K', NULL),
  (9522, 1, 100004, 100, NULL, 'Percent', NULL), (9522, 1, 100068, 600, NULL, 's', NULL),
  (9523, 1, 100090, NULL, 30003, NULL, NULL), (9524, 1, 100090, NULL, 30001, NULL, NULL);
)sql";

// The demo project and its database directory, made from the shipped SQL as the build
// makes them.
class DemoFiles {
 public:
  // `stepRows` and `equipmentRows`: more rows for the step and the equipment databases.
  DemoFiles(const std::string& stepRows, const std::string& equipmentRows) {
    const std::string source = BW_SOURCE_DIR;
    const auto script = [&](const std::string& file) { return tools::readSqlScript(source + "/db/" + file); };
    projectDir = folder_.path + "/Demo/";
    databaseDir = folder_.path + "/databases/";
    std::filesystem::create_directories(projectDir);
    std::filesystem::create_directories(databaseDir);
    tools::buildDatabase(projectDir + dblayout::kProjectDatabase, {script("schema/project.sql"), script("demo/project.sql")});
    tools::buildDatabase(projectDir + dblayout::stepDatabaseFile(kStepId),
                         {script("schema/step.sql"), script("demo/step_1.sql"), script("demo/chart.sql"), {"bench step rows", stepRows}});
    for (const std::string kind : {"catalog", "materials"})
      tools::buildDatabase(databaseDir + kind + ".db", {script("schema/" + kind + ".sql"), script("demo/" + kind + ".sql")});
    tools::buildDatabase(databaseDir + "equipment.db", {script("schema/equipment.sql"), script("demo/equipment.sql"),
                                                        {"bench equipment rows", equipmentRows}});
    for (const std::string kind : {"catalog_utility", "regulatory", "recipe_language"})
      tools::buildDatabase(databaseDir + kind + ".db", {script("schema/" + kind + ".sql")});
    tools::buildDatabase(databaseDir + dblayout::kResultsTemplate, {script("schema/results.sql")});
  }
  std::string projectDir;
  std::string databaseDir;

 private:
  bench::Folder folder_;
};

// One run of the demo step, kept, with the means to undo its operations from one on. The
// run let go of its shared recordsets at its end: they are opened again, and the operations
// take them up, as a run's reading does.
class DemoRun {
 public:
  DemoRun(const std::string& stepRows = "", const std::string& equipmentRows = "") : files_(stepRows, equipmentRows) {
    entry_.Initialize(files_.projectDir, files_.databaseDir);
    if (entry_.simulateBatch(nullptr, kStepId) != 0) return;
    Simulation* simulation = entry_.getSimulationObject(kStepId);
    if (!simulation) return;
    step_ = dynamic_cast<Step*>(simulation->getStep(0));
    if (!step_) return;
    sequence_ = step_->getOperationSequence();
    simulation->openRunSingletons();
    for (long id : {kCharge, kTransfer, kSplit, kFilteredSplit, kSterilize})
      if (Operation* op = operation(id)) op->readCommonData();
  }
  ~DemoRun() { Simulation::releaseRunSingletons(); }
  DemoRun(const DemoRun&) = delete;
  DemoRun& operator=(const DemoRun&) = delete;
  Step* step() const { return step_; }
  Operation* operation(long id) const { return step_ ? step_->findOperation(id) : nullptr; }
  // The step's results and every unit's history from that operation on are dropped.
  void undoFrom(long id) {
    int start = -1;
    for (int i = 0; i < sequence_.getCount(); ++i)
      if (sequence_[i] == id) start = i;
    if (start < 0) return;
    step_->truncateResultsFrom(sequence_, start);
    if (IFacility* facility = step_->getFacility())
      for (int i = 0; i < facility->getEquipmentUnitCount(); ++i)
        if (EquipmentUnit* unit = facility->getEquipmentUnit(i)) unit->truncateHistory(sequence_, start);
    for (int i = start; i < sequence_.getCount(); ++i)
      if (Operation* op = step_->findOperation(sequence_[i])) op->resetResults();
  }

 private:
  DemoFiles files_;
  EngineEntry entry_;
  Step* step_ = nullptr;
  Array<long> sequence_;
};

// Reads and simulates the operation, after `before` put the run back where it enters it;
// the demo with the bench's rows when `withBenchRows`.
template <class Before>
void readAndSimulate(benchmark::State& state, long id, Before before, bool withBenchRows = false) {
  std::vector<std::string> messages;
  const MessageSink previous = setMessageSink([&](const std::string& text) { messages.push_back(text); });
  {
    DemoRun run(withBenchRows ? kBenchStep : "", withBenchRows ? kBenchEquipment : "");
    Operation* op = run.operation(id);
    if (!op) {
      state.SkipWithError(messages.empty() ? "the demo step did not run" : messages.front().c_str());
    } else {
      int streams = -1;
      for (auto _ : state) {
        state.PauseTiming();
        before(run);
        state.ResumeTiming();
        op->readData(nullptr);
        if (!op->isDataValid() || op->simulate(1) != 0) {
          state.SkipWithError("the operation did not simulate");
          break;
        }
        // Every pass files the same streams into the step, none more.
        if (streams == -1) streams = run.step()->getStreamCount();
        if (run.step()->getStreamCount() != streams) {
          state.SkipWithError("a pass left streams of an earlier one");
          break;
        }
      }
    }
  }
  setMessageSink(previous);
}

void BM_DemoCharge(benchmark::State& state) {
  readAndSimulate(state, kCharge, [](DemoRun& run) { run.undoFrom(kCharge); });
}
BENCHMARK(BM_DemoCharge)->Unit(benchmark::kMillisecond);

void BM_DemoTransfer(benchmark::State& state) {
  readAndSimulate(state, kTransfer, [](DemoRun& run) { run.undoFrom(kTransfer); });
}
BENCHMARK(BM_DemoTransfer)->Unit(benchmark::kMillisecond);

void BM_DemoSplit(benchmark::State& state) {
  readAndSimulate(state, kSplit, [](DemoRun& run) { run.undoFrom(kSplit); });
}
BENCHMARK(BM_DemoSplit)->Unit(benchmark::kMillisecond);

void BM_FilteredThreeLegSplit(benchmark::State& state) {
  readAndSimulate(state, kFilteredSplit, [](DemoRun& run) { run.undoFrom(kFilteredSplit); }, true);
  state.SetItemsProcessed(state.iterations() * kFilteredLegs);
}
BENCHMARK(BM_FilteredThreeLegSplit)->Unit(benchmark::kMillisecond);

void BM_TransferThroughSterilizer(benchmark::State& state) {
  readAndSimulate(state, kSterilize, [](DemoRun& run) { run.undoFrom(kSterilize); }, true);
}
BENCHMARK(BM_TransferThroughSterilizer)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace bw
