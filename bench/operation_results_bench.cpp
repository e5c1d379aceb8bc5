// Costs of storing and writing an operation's results:
// - filing one stream into a step that holds 10,000 streams of the same two units at other
//   times, none of them the same transfer (bound: under 50 us);
// - the [OperationDetails] rows of 1,000 operations with 10 reported values each, in the
//   run's one transaction (bound: at most 3 times the same rows written by one bare prepared
//   insert, BM_BareOperationDetailInserts).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "BenchFolder.h"
#include "BenchProject.h"
#include "BenchResults.h"
#include "database/ROperationDetailSet.h"
#include "database/ResultsDatabase.h"
#include "dbbuild/SqlToDatabase.h"
#include "equipment/Utility.h"
#include "foundation/Contents.h"
#include "foundation/Stream.h"
#include "operations/framework/BatchOperation.h"
#include "operations/framework/Model.h"
#include "platform/dao/Database.h"
#include "platform/dao/Statement.h"
#include "recipe/Step.h"
#include "support/NeighbourFakes.h"

namespace {

using namespace bw;

constexpr int kStepStreams = 10000;
constexpr int kFiled = 500;
constexpr int kOperations = 1000;
constexpr int kDetails = 10;

class ResultsOperation : public BatchOperation {
 public:
  using BatchOperation::BatchOperation;
  int simulate(int) override { return 0; }
  void readData(dao::Database*) override {}
};

class ReportingModel : public Model {
 public:
  int run() override { return 0; }
};

Stream transfer(test::FakeEquipmentUnit* from, test::FakeEquipmentUnit* to, double start) {
  Stream s;
  s.setStartTime(start);
  s.setEndTime(start + 60.0);
  s.setMoleFlowRate(0.01);
  s.setFromUnits(EquipmentUnitList(from));
  s.setToUnits(EquipmentUnitList(to));
  return s;
}

// The engine's step takes the streams; it cannot give one back, so each iteration files a
// stream at a time of its own and the step grows by at most kFiled streams (5 %).
void BM_FileOneStreamIntoAStepOf10000(benchmark::State& state) {
  bench::Project project("INSERT INTO Step (StepID, StepName) VALUES (1, 'Bench');");
  std::unique_ptr<Step> step = bench::readStep(1);
  if (!step) {
    state.SkipWithError("the step row could not be read");
    return;
  }
  test::FakeUnitProcedure up{1, step.get()};
  test::FakeEquipmentUnit a(1.0, "T-1"), b(1.0, "T-2");
  for (int i = 0; i < kStepStreams; ++i) step->addStream(std::make_unique<Stream>(transfer(&a, &b, i * 100.0)));
  ResultsOperation op(1, "Transfer", &up);
  op.setDisplayName("Transfer", 1, 1);
  Array<Contents> states;
  Array<Utility> utilities;
  Array<EquipmentServiceSpec> services;
  Array<std::string> messages;
  Array<long> codes;
  int filed = 0;
  for (auto _ : state) {
    Array<Stream> streams;
    streams.add(transfer(&a, &b, -50.0 - filed));  // a time no filed stream has
    op.storeStreamResults(states, streams, utilities, services, messages, codes, 1);
    ++filed;
  }
  if (step->getStreamCount() != kStepStreams + filed) state.SkipWithError("a stream was not filed");
}
BENCHMARK(BM_FileOneStreamIntoAStepOf10000)->Iterations(kFiled)->Repetitions(5)->Unit(benchmark::kMicrosecond);

using bench::Results;

void BM_DetailRowsOf1000Operations(benchmark::State& state) {
  bench::Project project("");
  test::FakeStep step{1};
  test::FakeUnitProcedure up{1, &step};
  std::vector<std::unique_ptr<ResultsOperation>> operations;
  for (int i = 0; i < kOperations; ++i) {
    operations.push_back(std::make_unique<ResultsOperation>(i + 1, "Operation", &up));
    ReportingModel model;
    for (int k = 0; k < kDetails; ++k) model.addResultRow("Value " + std::to_string(k), "Calculated", k * 1.5, "kg");
    operations.back()->storeModelResults(&model, 1);
  }
  bool written = true;
  for (auto _ : state) {
    state.PauseTiming();
    Results results;
    ResultsDatabase::Instance(results.path);
    state.ResumeTiming();
    for (const auto& op : operations) written = op->writeOperationDetails() && written;
    ResultsDatabase::Instance("")->commit();
    state.PauseTiming();
    CROperationDetailSet::Destroy();
    ResultsDatabase::Destroy();
    state.ResumeTiming();
  }
  if (!written) state.SkipWithError("the rows were not written");
}
BENCHMARK(BM_DetailRowsOf1000Operations)->Unit(benchmark::kMillisecond);

// The same rows through one prepared statement, each value bound.
void BM_BareOperationDetailInserts(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    Results results;
    dao::Database database;
    database.Open(results.path);
    state.ResumeTiming();
    database.BeginTrans();
    auto insert = database.prepare(
        "INSERT INTO OperationDetails (OperationID, Result, Value, UOM, Type) VALUES (?, ?, ?, ?, ?)", "details");
    for (int i = 0; i < kOperations; ++i) {
      for (int k = 0; k < kDetails; ++k) {
        insert->reset();
        insert->bind(1, dao::Value(static_cast<long>(i + 1)));
        insert->bind(2, dao::Value("Value " + std::to_string(k)));
        insert->bind(3, dao::Value(k * 1.5));
        insert->bind(4, dao::Value("kg"));
        insert->bind(5, dao::Value("Calculated"));
        insert->step();
      }
    }
    insert.reset();
    database.CommitTrans();
    state.PauseTiming();
    database.Close();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_BareOperationDetailInserts)->Unit(benchmark::kMillisecond);

}  // namespace
