// Costs of the data-access layer on a warm SQLite file:
// - a parameterised stored query re-queried for another key (bound for < 20 us per lookup),
//   on a set of its own and through the shared step-set open of the recordset pattern;
// - 10,000 rows added through AddNew/Update in one transaction against the same rows through
//   a bare prepared INSERT (bound for at most 3 times as long; see the ratio counter).
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "BenchFolder.h"
#include "database/EngineRecordset.h"
#include "dbbuild/SqlToDatabase.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/host/DBConnectionMngr.h"

namespace {

using namespace bw;

using bench::Folder;

// Integer division puts rows 5g to 5g+4 in group g, and their types i % 40 run up from (5g) % 40.
// Group 9 holds rows 45 to 49 with types 5 to 9, so the key (9, 45 % 40 = 5) finds row 45 alone.
// The lookups below rely on this to match exactly one row per key. The ends differ: group 0 has
// four rows and group 1000 only row 5000.
const char* const kStepSql = R"sql(
CREATE TABLE QueryDefs (Name TEXT PRIMARY KEY COLLATE NOCASE, Sql TEXT NOT NULL);
CREATE TABLE FieldData (
  FieldID INTEGER PRIMARY KEY, OperationID INTEGER, GroupID INTEGER, FieldTypeID INTEGER,
  DoubleValue REAL, LongValue INTEGER, UOM TEXT, StringValue TEXT);
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 5000)
INSERT INTO FieldData SELECT i, i / 10, i / 5, i % 40, i * 0.5, i, 'kg', 'value ' || i FROM n;
CREATE INDEX FieldDataByGroup ON FieldData (GroupID, FieldTypeID);
INSERT INTO QueryDefs VALUES ('QryFieldDataForGroupIDFieldTypeID',
  'SELECT * FROM FieldData WHERE GroupID = :PGroupID AND FieldTypeID = :PFieldTypeID');
CREATE TABLE Sample (SampleID INTEGER PRIMARY KEY, StepID INTEGER, Amount REAL, Label TEXT, Batch INTEGER);
)sql";

// Reads through the query stored in QueryDefs, named in brackets by GetDefaultSQL. The m_P members
// are the query's inputs and take effect at the next open or Requery; the other members receive
// the current row.
class FieldDataSet : public EngineRecordset {
 public:
  long m_FieldID = 0, m_OperationID = 0, m_GroupID = 0, m_FieldTypeID = 0, m_LongValue = 0;
  double m_DoubleValue = 0;
  std::string m_UOM, m_StringValue;
  long m_PGroupID = 0, m_PFieldTypeID = 0;
  std::string GetDefaultSQL() const override { return "[QryFieldDataForGroupIDFieldTypeID]"; }
  void DoFieldExchange(dao::FieldExchange& fx) override {
    DFX_Long(fx, "[FieldID]", m_FieldID);
    DFX_Long(fx, "[OperationID]", m_OperationID);
    DFX_Long(fx, "[GroupID]", m_GroupID);
    DFX_Long(fx, "[FieldTypeID]", m_FieldTypeID);
    DFX_Double(fx, "[DoubleValue]", m_DoubleValue);
    DFX_Long(fx, "[LongValue]", m_LongValue);
    DFX_Text(fx, "[UOM]", m_UOM);
    DFX_Text(fx, "[StringValue]", m_StringValue);
    // Exchanges after this switch are parameters, not result columns, so the two keys have to stay
    // below it.
    fx.SetFieldType(dao::FieldExchange::param);
    DFX_Long(fx, "PGroupID", m_PGroupID);
    DFX_Long(fx, "PFieldTypeID", m_PFieldTypeID);
  }
  // The keys are assigned in the callback, which leaves it to openSharedOnStep when they are set.
  bool OpenSet(unsigned long stepID, long groupID, long fieldTypeID) {
    return openSharedOnStep(stepID, [&] {
      m_PGroupID = groupID;
      m_PFieldTypeID = fieldTypeID;
    });
  }
};

// Names the table itself rather than a stored query, so it has no parameters to exchange.
class SampleSet : public dao::Recordset {
 public:
  long m_SampleID = 0, m_StepID = 0, m_Batch = 0;
  double m_Amount = 0;
  std::string m_Label;
  std::string GetDefaultSQL() const override { return "[Sample]"; }
  void DoFieldExchange(dao::FieldExchange& fx) override {
    DFX_Long(fx, "[SampleID]", m_SampleID);
    DFX_Long(fx, "[StepID]", m_StepID);
    DFX_Double(fx, "[Amount]", m_Amount);
    DFX_Text(fx, "[Label]", m_Label);
    DFX_Long(fx, "[Batch]", m_Batch);
  }
};

// Member order matters: path is built from folder, and the constructor then fills the file at that
// path. The file carries the layout's name for step 1, which lets the shared open find it from the
// project folder alone.
struct StepFile {
  Folder folder;
  std::string path = folder.path + "/" + dblayout::stepDatabaseFile(1);
  StepFile() { tools::buildDatabase(path, {{"bench", kStepSql}}); }
};

void BM_StoredQueryRequery(benchmark::State& state) {
  StepFile file;
  dao::Database db;
  db.Open(file.path);
  FieldDataSet set;
  set.SetDatabase(&db);
  set.m_PGroupID = 1;
  set.m_PFieldTypeID = 5;
  set.Open();
  long group = 0;
  for (auto _ : state) {
    // Cycles through 1 to 999 (0 gives 1, 998 gives 999, 999 gives 1), which keeps clear of the
    // uneven groups 0 and 1000.
    group = group % 999 + 1;
    set.m_PGroupID = group;
    set.m_PFieldTypeID = (group * 5) % 40;
    set.Requery();
    benchmark::DoNotOptimize(set.m_DoubleValue);
  }
  // Taken after the last re-query only; the test data has one row for each key used.
  state.counters["rows"] = static_cast<double>(set.GetRecordCount());
}
BENCHMARK(BM_StoredQueryRequery);

// The same lookup on a raw prepared statement: reset, bind the two keys, step through the
// rows copying each column as the set's members hold them.
struct RawLookup {
  sqlite3_stmt* stmt = nullptr;
  long fieldID = 0, operationID = 0, groupID = 0, fieldTypeID = 0, longValue = 0;
  double doubleValue = 0;
  std::string uom, stringValue;
  explicit RawLookup(dao::Database& db) {
    // SQLite numbers named parameters by first appearance, so :PGroupID is 1 and :PFieldTypeID is
    // 2 in run(). The text repeats the stored query, which keeps the comparison fair.
    sqlite3_prepare_v2(db.handle(), "SELECT * FROM FieldData WHERE GroupID = :PGroupID AND FieldTypeID = :PFieldTypeID",
                       -1, &stmt, nullptr);
  }
  // The statement must be finalized before its connection closes, so a RawLookup is declared after
  // its Database and destroyed first.
  ~RawLookup() { sqlite3_finalize(stmt); }
  // Copies the bytes because SQLite's pointer lasts only until the next step, reset or finalize. A
  // NULL column becomes an empty string.
  static std::string text(sqlite3_stmt* stmt, int i) {
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt, i));
    return p ? std::string(p, static_cast<std::size_t>(sqlite3_column_bytes(stmt, i))) : std::string();
  }
  void run(long group, long type) {
    // A statement that has been stepped must be reset before SQLite accepts new bindings.
    sqlite3_reset(stmt);
    sqlite3_bind_int64(stmt, 1, group);
    sqlite3_bind_int64(stmt, 2, type);
    // Column numbers follow the CREATE TABLE order, as the query selects *. Each row overwrites
    // the last, and a key without rows leaves the earlier values in place.
    while (sqlite3_step(stmt) == SQLITE_ROW) {
      fieldID = static_cast<long>(sqlite3_column_int64(stmt, 0));
      operationID = static_cast<long>(sqlite3_column_int64(stmt, 1));
      groupID = static_cast<long>(sqlite3_column_int64(stmt, 2));
      fieldTypeID = static_cast<long>(sqlite3_column_int64(stmt, 3));
      doubleValue = sqlite3_column_double(stmt, 4);
      longValue = static_cast<long>(sqlite3_column_int64(stmt, 5));
      uom = text(stmt, 6);
      stringValue = text(stmt, 7);
    }
  }
};

void BM_RawPreparedLookup(benchmark::State& state) {
  StepFile file;
  dao::Database db;
  db.Open(file.path);
  RawLookup raw(db);
  long group = 0;
  for (auto _ : state) {
    group = group % 999 + 1;
    raw.run(group, (group * 5) % 40);
    benchmark::DoNotOptimize(raw.doubleValue);
  }
}
BENCHMARK(BM_RawPreparedLookup);

// Re-query time over raw-statement time for the same keys, alternating the two in rounds
// on one file so that both meet the same machine.
void BM_RequeryOverRawLookupRatio(benchmark::State& state) {
  StepFile file;
  dao::Database db;
  db.Open(file.path);
  FieldDataSet set;
  set.SetDatabase(&db);
  // Opens with both keys 0, which matches nothing: group 0 has types 1 to 4. The loop supplies the
  // real keys.
  set.Open();
  RawLookup raw(db);
  // Two full passes over the 999 keys and two more lookups, the same sequence for both sides.
  constexpr int kLookups = 2000;
  double requery = 0, bare = 0;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    for (long group = 1; group <= kLookups; ++group) {
      set.m_PGroupID = group % 999 + 1;
      // Uses the group just assigned, so these two lines must keep their order.
      set.m_PFieldTypeID = (set.m_PGroupID * 5) % 40;
      set.Requery();
      benchmark::DoNotOptimize(set.m_DoubleValue);
    }
    auto middle = std::chrono::steady_clock::now();
    for (long group = 1; group <= kLookups; ++group) {
      const long key = group % 999 + 1;
      raw.run(key, (key * 5) % 40);
      benchmark::DoNotOptimize(raw.doubleValue);
    }
    auto end = std::chrono::steady_clock::now();
    requery += std::chrono::duration<double>(middle - start).count();
    bare += std::chrono::duration<double>(end - middle).count();
  }
  // A ratio of the summed times, not a mean of each round's ratio.
  state.counters["ratio"] = bare > 0 ? requery / bare : 0;
}
BENCHMARK(BM_RequeryOverRawLookupRatio)->Unit(benchmark::kMillisecond);

void BM_SharedStepSetOpen(benchmark::State& state) {
  StepFile file;
  CDBConnectionMngr* manager = CDBConnectionMngr::Instance();
  manager->SetCalledFromVantrel(0);
  manager->SetProjectPath(file.folder.path);
  FieldDataSet set;
  long group = 0;
  for (auto _ : state) {
    group = group % 999 + 1;
    // The set is not closed between passes, so this times opening again on a set already in use.
    if (!set.OpenSet(1, group, (group * 5) % 40)) state.SkipWithError("open failed");
    benchmark::DoNotOptimize(set.m_DoubleValue);
  }
  // The set closes while the manager still exists, and both are finished before the step file
  // leaves scope.
  set.Close();
  CDBConnectionMngr::Destroy();
}
BENCHMARK(BM_SharedStepSetOpen);

constexpr int kRows = 10000;

// Runs `insert` for kRows rows in one transaction on an emptied Sample table; answers seconds.
template <class Insert>
double timedInserts(dao::Database& db, Insert insert) {
  // Emptying the table stays outside the clock, so every run starts from no rows without paying
  // for the deletion.
  db.Execute("DELETE FROM Sample");
  const auto start = std::chrono::steady_clock::now();
  // With no explicit transaction SQLite would commit every INSERT separately, and that cost would
  // hide the difference being measured. The commit is timed too.
  db.BeginTrans();
  insert();
  db.CommitTrans();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double addNewRows(dao::Database& db) {
  SampleSet set;
  set.SetDatabase(&db);
  return timedInserts(db, [&] {
    // Opened inside the timed part, just as bareRows prepares its statement there.
    set.Open();
    for (int i = 0; i < kRows; ++i) {
      set.AddNew();
      set.m_StepID = 1;
      set.m_Amount = i * 0.25;
      set.m_Label = "sample";
      set.m_Batch = i;
      set.Update();
    }
  });
}

// Writes the same values as addNewRows, for example amount 0.75 and batch 3 for row 3; change both
// together or the ratio loses its meaning. SampleID is left out, so SQLite assigns it.
double bareRows(dao::Database& db) {
  return timedInserts(db, [&] {
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db.handle(), "INSERT INTO Sample (StepID, Amount, Label, Batch) VALUES (?, ?, ?, ?)", -1, &stmt,
                       nullptr);
    for (int i = 0; i < kRows; ++i) {
      sqlite3_bind_int64(stmt, 1, 1);
      sqlite3_bind_double(stmt, 2, i * 0.25);
      // SQLITE_TRANSIENT makes SQLite take its own copy of the text at every bind.
      sqlite3_bind_text(stmt, 3, "sample", -1, SQLITE_TRANSIENT);
      sqlite3_bind_int64(stmt, 4, i);
      sqlite3_step(stmt);
      sqlite3_reset(stmt);
    }
    sqlite3_finalize(stmt);
  });
}

void BM_Insert10k(benchmark::State& state, double (*rows)(dao::Database&)) {
  StepFile file;
  dao::Database db;
  db.Open(file.path);
  // Reports the seconds that timedInserts measured, which leaves out the DELETE; this needs
  // UseManualTime at registration.
  for (auto _ : state) state.SetIterationTime(rows(db));
  state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK_CAPTURE(BM_Insert10k, AddNewUpdate, &addNewRows)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Insert10k, BarePreparedInsert, &bareRows)->UseManualTime()->Unit(benchmark::kMillisecond);

// AddNew/Update time over bare-insert time, alternating the two on one file.
void BM_AddNewOverBareInsertRatio(benchmark::State& state) {
  StepFile file;
  dao::Database db;
  db.Open(file.path);
  double addNew = 0, bare = 0;
  for (auto _ : state) {
    // Each call empties Sample first, so neither side inserts into a table the other has filled.
    addNew += addNewRows(db);
    bare += bareRows(db);
  }
  state.counters["ratio"] = bare > 0 ? addNew / bare : 0;
}
// The reported time covers both writers and their deletions; the counter holds the comparison,
// summed over a fixed 20 rounds.
BENCHMARK(BM_AddNewOverBareInsertRatio)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
