// The run's output paths: result rows through a shared rounding set inside the run's one
// transaction, the [OperationDetails] rows of 1,000 operations with 10 reported values each,
// the labour, other-cost, power and operation-schedule rows of a run of 400 operations, and
// text into a UTF-16 run file against plain fwrite of the same bytes.
//
// Bounds: a StreamSummary row costs under 30 us on a warm file (see the counter
// "per row"); each row writer costs at most twice bare prepared inserts of the same rows in
// one transaction (the *BesideBareInserts benchmarks, counter "ratio"); 10 MB into a run
// file take under twice the time of fwrite.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "BuildPaths.h"
#include "BenchFolder.h"
#include "BenchOperation.h"
#include "BenchProject.h"
#include "BenchResultsWrite.h"
#include "database/RLaborSummarySet.h"
#include "database/RMiscellaneousCostsSet.h"
#include "database/ROperationDetailSet.h"
#include "database/RPowerSummarySet.h"
#include "database/RStreamSummarySet.h"
#include "database/ResultsDatabase.h"
#include "dbbuild/SqlToDatabase.h"
#include "engine/Simulation.h"
#include "entry/EngineEntry.h"
#include "foundation/RunFiles.h"
#include "foundation/Utf16TextStream.h"
#include "operations/framework/Model.h"
#include "platform/host/DBConnectionMngr.h"
#include "platform/host/MessageSink.h"
#include "recipe/Step.h"
#include "support/NeighbourFakes.h"
#include "support/RecipeStepRows.h"
#include "support/ScriptedRunOperation.h"

namespace bw {
namespace {

// This is both the number of rows one iteration adds and the divisor behind the "per row" counter.
constexpr int kRowsPerRun = 10000;

// A project whose results are rounded to 4 significant digits, and a fresh results copy.
struct RoundedRun {
  // `folder` has to stay ahead of `resultsPath`, whose initialiser reads `folder.path`. It is also
  // destroyed after the destructor body, so the databases in it are released first.
  bench::Folder folder;
  std::string resultsPath = folder.path + "/VNSTEP_1.MDB";
  RoundedRun() {
    const std::string schemas = std::string(BW_SOURCE_DIR) + "/db/schema/";
    // The "rounding" script empties the rounding table before filling it, so just the two limits
    // below, 1 and 1e30, apply whatever project.sql may have put there.
    tools::buildDatabase(folder.path + "/" + dblayout::kProjectDatabase,
                         {tools::readSqlScript(schemas + "project.sql"),
                          {"rounding",
                           "DELETE FROM [PREFER-ResultRounding];"
                           "INSERT INTO [PREFER-ResultRounding] (UpperLimit, Type, Precision) VALUES "
                           "(1, 'Decimal Places', 4), (1e30, 'Significant Digits', 4);"
                           "INSERT INTO SimulationOption (ProjectID, OptionType, ResultsRounding) VALUES (1, 'BATCH', 1);"}});
    // The results file is built from its schema first, then opened by path at the end of this
    // constructor.
    tools::buildDatabase(resultsPath, {tools::readSqlScript(schemas + "results.sql")});
    CDBConnectionMngr* manager = CDBConnectionMngr::Instance();
    manager->SetCalledFromVantrel(0);
    manager->SetProjectPath(folder.path);
    ResultsDatabase::Instance(resultsPath);
  }
  // The order matters: the stream set goes before the results database it writes to, and the
  // connection manager goes last.
  ~RoundedRun() {
    CRStreamSummarySet::Destroy();
    ResultsDatabase::Destroy();
    CDBConnectionMngr::Destroy();
  }
};

// kRowsPerRun rows through the shared rounded set, from stream number `first` on.
void addStreamRows(CRStreamSummarySet* set, long first) {
  for (int i = 0; i < kRowsPerRun; ++i) {
    // Field values belong between AddNew and Update: AddNew starts the row and Update stores it.
    set->AddNew();
    set->m_StreamID = first + i;
    set->m_StepID = 1;
    // Integer division puts 100 rows in a batch: rows 0 to 99 are batch 1 and row 9999 is batch
    // 100.
    set->m_BatchNumber = 1 + i / 100;
    set->m_VNLabel = "S-" + std::to_string(i);
    set->m_OperationName = "Charge";
    set->m_StartTime = 60.0 * i;
    set->m_StartTimeUOM = "min";
    // The values carry more digits than the rounding keeps, so it has work to do on them: at 4
    // significant digits 351.23456 becomes 351.2, and the last row's 10350.23456 becomes 10350.
    set->m_Temperature = 351.23456 + i;
    set->m_TemperatureUOM = "K";
    set->m_Pressure = 101325.123;
    set->m_Moles = 12.3456789;
    set->m_Mass = 222.22222;
    set->m_AverageMolecularWeight = 18.0152;
    set->m_Type = "Intermediate";
    set->Update();
  }
}

void BM_StreamSummaryRowsInOneTransaction(benchmark::State& state) {
  RoundedRun run;
  // The set is fetched and opened once, ahead of the loop, so the time per row holds no opening
  // cost.
  CRStreamSummarySet* set = CRStreamSummarySet::Instance();
  if (!set->OpenSet()) {
    state.SkipWithError("the stream summary set did not open");
    return;
  }
  long stream = 1;
  for (auto _ : state) {
    addStreamRows(set, stream);
    // Every iteration adds to the same results file, so the stream numbers carry on (1, 10001,
    // 20001 and so on) and do not repeat.
    stream += kRowsPerRun;
    // The commit is inside the timed loop, so its cost is spread over the 10,000 rows of the
    // iteration.
    ResultsDatabase::Instance("")->commit();
  }
  // Seconds per row, shown with its prefix (us).
  state.counters["per row"] = benchmark::Counter(static_cast<double>(state.iterations()) * kRowsPerRun,
                                                 benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_StreamSummaryRowsInOneTransaction)->Unit(benchmark::kMillisecond);

void BM_StreamSummaryRowsBesideBareInserts(benchmark::State& state) {
  RoundedRun run;
  // RoundedRun is wanted here for its project and rounding options. Its own results database is
  // closed because each write below goes to the path handed to the callback.
  ResultsDatabase::Destroy();
  bench::writerBesideBareInserts(state, [](const std::string& path, bench::InsertOrder* order) {
    return bench::timedResultsWrite(path, order, [] {
      // Here the set is fetched and opened inside the callback, as part of each write, unlike in
      // BM_StreamSummaryRowsInOneTransaction.
      CRStreamSummarySet* set = CRStreamSummarySet::Instance();
      if (!set->OpenSet()) return false;
      addStreamRows(set, 1);
      return true;
    });
  });
}
// Iterations fixes the count at 20 instead of letting the library choose it from the running time.
BENCHMARK(BM_StreamSummaryRowsBesideBareInserts)->Unit(benchmark::kMillisecond)->Iterations(20);

constexpr int kOperations = 1000;
constexpr int kDetails = 10;

// Calculates nothing: the benchmark adds the result rows to it by hand.
class ReportingModel : public Model {
 public:
  int runCalculation() override { return 0; }
};

void BM_OperationDetailRowsBesideBareInserts(benchmark::State& state) {
  bench::Project project("");
  // The step and the unit procedure are declared before the operations, which are given a pointer
  // to `up`, and so outlive them.
  test::FakeStep step{1};
  test::FakeUnitProcedure up{1, &step};
  std::vector<std::unique_ptr<bench::ResultsOperation>> operations;
  for (int i = 0; i < kOperations; ++i) {
    operations.push_back(std::make_unique<bench::ResultsOperation>(i + 1, "Operation", &up));
    // A new model for each operation keeps its rows to its own ten; a shared one would still hold
    // those of the operations before it.
    ReportingModel model;
    for (int k = 0; k < kDetails; ++k) model.addResultRow("Value " + std::to_string(k), "Calculated", k * 1.5, "kg");
    operations.back()->storeModelResults(&model, 1);
  }
  bench::writerBesideBareInserts(state, [&](const std::string& path, bench::InsertOrder* order) {
    return bench::timedResultsWrite(path, order, [&] {
      bool written = true;
      // The write stands before `&& written`, so a failure is remembered but the remaining
      // operations are still written. The other way round, the first failure would skip them.
      for (const auto& op : operations) written = op->writeOperationDetails() && written;
      return written;
    });
  });
}
BENCHMARK(BM_OperationDetailRowsBesideBareInserts)->Unit(benchmark::kMillisecond)->Iterations(20);

constexpr int kRunOperations = 400;

// Each operation of the run: labour of grade 1 (2 operators from 1 min on), three other
// costs and 2 kW of power.
std::string operationCostRows(const test::RecipeStepRows& rows) {
  std::string groups = "INSERT INTO TblGroupData (GroupID, OperationID, GroupTypeID, GroupIndex, SequenceNumber) VALUES ";
  std::string fields =
      "INSERT INTO TblFieldData (GroupID, SubGroupIndex, FieldTypeID, DoubleValue, LongValue, UOM, StringValue) VALUES ";
  for (int j = 1; j <= kRunOperations; ++j) {
    const std::string op = std::to_string(rows.operationId(1, j));
    // Each operation takes three consecutive group IDs, so they never overlap: 3, 4 and 5 for the
    // first operation, 1200, 1201 and 1202 for the last.
    const std::string labour = std::to_string(3 * j), costs = std::to_string(3 * j + 1), power = std::to_string(3 * j + 2);
    groups += std::string(j > 1 ? ", " : "") + "(" + labour + ", " + op + ", 200070, 300001, 1), (" + costs + ", " + op +
              ", 200082, 300001, 1), (" + power + ", " + op + ", 200094, 300001, 1)";
    // Ten field rows per operation: three for labour, a name and an amount for each of the three
    // costs, and one for power. SubGroupIndex 1 to 3 ties each cost's name to its amount.
    fields += std::string(j > 1 ? ", " : "") + "(" + labour + ", 1, 100157, NULL, 1, NULL, NULL), (" + labour +
              ", 1, 100045, 2, NULL, NULL, NULL), (" + labour + ", 1, 100006, 1, NULL, 'min', NULL), (" + costs +
              ", 1, 100179, NULL, NULL, NULL, 'Filter cloth'), (" + costs + ", 1, 100180, 10, NULL, 'USD', NULL), (" +
              costs + ", 2, 100179, NULL, NULL, NULL, 'Nitrogen'), (" + costs + ", 2, 100180, 20, NULL, 'USD', NULL), (" +
              costs + ", 3, 100179, NULL, NULL, NULL, 'Disposal'), (" + costs + ", 3, 100180, 30, NULL, 'USD', NULL), (" +
              power + ", 1, 100223, 2000, NULL, NULL, NULL)";
  }
  return groups + ";\n" + fields + ";\n";
}

constexpr char kLabourGrade[] =
    "INSERT INTO LaborCategory (LaborGradeID, LaborGrade, Cost, CostUOM) VALUES (1, 'Operator', 36, 'USD/h');";

// A run of kRunOperations scripted operations in one unit procedure, kept with its
// operations' results for the writers.
class OperationsRun {
 public:
  // stepRows() fills `rows_` while `project_` is being initialised, and plantSql() reads `rows_`
  // afterwards. This rests on the order in which the members are declared, not on the order
  // written here.
  OperationsRun() : project_(stepRows(), std::string(bench::kBatchRunOptions) + kLabourGrade), databases_(rows_.plantSql()) {
    previous_ = setMessageSink([](const std::string&) {});
    // Leaving early keeps both pointers null, which is how callers learn that the run failed.
    if (entry_.simulateBatch(nullptr, rows_.stepId) != 0) return;
    simulation_ = entry_.getSimulationObject(rows_.stepId);
    if (!simulation_) return;
    // The cast gives null when the object is not a Step; eachOperation then reports false.
    step_ = dynamic_cast<Step*>(simulation_->getStep(0));
    simulation_->openRunSingletons();
  }
  // The singletons are released while the entry, the databases and the project still exist, since
  // members are destroyed after this body.
  ~OperationsRun() {
    Simulation::releaseRunSingletons();
    setMessageSink(previous_);
  }
  OperationsRun(const OperationsRun&) = delete;
  OperationsRun& operator=(const OperationsRun&) = delete;
  Simulation* simulation() const { return simulation_; }
  // Runs `write` on each operation of the step; false when one fails or there is no step.
  template <class Write>
  bool eachOperation(Write&& write) const {
    if (!step_) return false;
    bool written = true;
    // Null entries are passed over without counting as failures.
    for (int i = 0; i < step_->getOperationCount(); ++i)
      if (Operation* op = step_->getOperation(i)) written = write(*op) && written;
    return written;
  }

 private:
  std::string stepRows() {
    // The type number comes from the registered scripted type, so `scripted_` must be constructed
    // before this runs.
    rows_.operationType = scripted_.typeNumber();
    rows_.startOperationType = 36;
    // The layout has to be set before the return below, where sql() and operationCostRows() both
    // work from it.
    rows_.unitProcedures.assign(1, std::vector<std::string>(kRunOperations, "Op"));
    return rows_.sql() + operationCostRows(rows_);
  }
  // Keep this order: `scripted_` and `rows_` feed the construction of `project_` and `databases_`,
  // and `entry_` is destroyed before the databases it ran on.
  test::ScriptedOperationType scripted_;
  test::RecipeStepRows rows_;
  bench::Project project_;
  bench::ReferenceDatabases databases_;
  MessageSink previous_;
  EngineEntry entry_;
  Simulation* simulation_ = nullptr;
  Step* step_ = nullptr;
};

template <class Write>
void operationWriterBesideBareInserts(benchmark::State& state, Write&& write) {
  // The step is simulated once, outside the comparison; each write then puts out the same stored
  // results again.
  OperationsRun run;
  if (!run.simulation()) {
    state.SkipWithError("the run did not go through");
    return;
  }
  bench::writerBesideBareInserts(state, [&](const std::string& path, bench::InsertOrder* order) {
    return bench::timedResultsWrite(path, order, [&] { return run.eachOperation(write); });
  });
}

void BM_LaborSummaryRowsBesideBareInserts(benchmark::State& state) {
  operationWriterBesideBareInserts(state, [](Operation& op) { return op.writeLaborSummaryRows(); });
}
BENCHMARK(BM_LaborSummaryRowsBesideBareInserts)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_OtherCostRowsBesideBareInserts(benchmark::State& state) {
  operationWriterBesideBareInserts(state, [](Operation& op) { return op.writeOtherCostRows(); });
}
BENCHMARK(BM_OtherCostRowsBesideBareInserts)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_PowerSummaryRowsBesideBareInserts(benchmark::State& state) {
  operationWriterBesideBareInserts(state, [](Operation& op) { return op.writePowerSummaryRows(); });
}
BENCHMARK(BM_PowerSummaryRowsBesideBareInserts)->Unit(benchmark::kMillisecond)->Iterations(20);

// The schedule is written by one call on the simulation for the whole run, so the helper that goes
// operation by operation does not fit.
void BM_OperationScheduleBesideBareInserts(benchmark::State& state) {
  OperationsRun run;
  if (!run.simulation()) {
    state.SkipWithError("the run did not go through");
    return;
  }
  bench::writerBesideBareInserts(state, [&](const std::string& path, bench::InsertOrder* order) {
    return bench::timedResultsWrite(path, order, [&] { return run.simulation()->writeOperationSchedule(); });
  });
}
BENCHMARK(BM_OperationScheduleBesideBareInserts)->Unit(benchmark::kMillisecond)->Iterations(20);

// Report lines of 100 characters: 10 MB of UTF-16 with their line ends.
constexpr std::size_t kLineChars = 100;
// The 2 added characters are the CR LF and the factor 2 is the bytes per UTF-16 unit: 10485760 /
// 204 gives 51400 lines, 160 bytes short of 10 MB.
constexpr std::size_t kLines = 10 * 1024 * 1024 / ((kLineChars + 2) * 2);

// Each piece is 20 characters while `i` has one digit, so five of them fill the 100 exactly; the
// resize matters for lengths that are not a multiple of 20. The text must stay ASCII for the 2
// bytes per character in the size sums to hold.
std::string reportLine() {
  std::string line;
  for (std::size_t i = 0; line.size() < kLineChars; ++i) line += "Stream S-" + std::to_string(i) + " 351.2 K; ";
  line.resize(kLineChars);
  return line;
}

void BM_TenMegabytesIntoARunFile(benchmark::State& state) {
  bench::Folder folder;
  const std::string line = reportLine();
  for (auto _ : state) {
    Utf16TextStream* out = openRunFile(RunFile::STR, folder.path + "/VNSTEP_1.STR");
    for (std::size_t i = 0; i < kLines; ++i) *out << line << "\n";
    // Closing inside the loop puts the flush of buffered text into the measured time.
    closeRunFile(RunFile::STR);
  }
  state.SetBytesProcessed(static_cast<long long>(state.iterations() * kLines * (kLineChars + 2) * 2));
}
BENCHMARK(BM_TenMegabytesIntoARunFile)->Unit(benchmark::kMillisecond);

// The same bytes, already encoded, written line by line with fwrite.
void BM_TenMegabytesWithFwrite(benchmark::State& state) {
  bench::Folder folder;
  // Encoding happens once, ahead of the loop, so the loop times file output alone. The 102
  // characters become 204 bytes.
  const std::string bytes = utf8ToUtf16le(reportLine() + "\r\n");
  for (auto _ : state) {
    // Binary mode keeps the C library from altering the line-end bytes inside the encoded text.
    std::FILE* file = std::fopen((folder.path + "/plain.STR").c_str(), "wb");
    if (!file) {
      state.SkipWithError("cannot create the file");
      return;
    }
    // FF FE is the UTF-16 little-endian byte order mark. Its two bytes are left out of the
    // processed count.
    std::fwrite("\xFF\xFE", 1, 2, file);
    for (std::size_t i = 0; i < kLines; ++i) std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
  }
  // `bytes.size()` equals the (100 + 2) * 2 used for the run file, so the two throughputs can be
  // compared directly.
  state.SetBytesProcessed(static_cast<long long>(state.iterations() * kLines * bytes.size()));
}
BENCHMARK(BM_TenMegabytesWithFwrite)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace bw
