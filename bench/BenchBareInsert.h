#pragma once
// A result-row writer beside SQLite's own cost of the same rows: the rows a writer adds to a
// results database, in the order it adds them, are read back and written into a fresh copy
// of the template through bare prepared INSERTs (one per table, prepared before the clock
// starts, each value bound with raw sqlite3 calls) in one transaction. A table's INTEGER
// PRIMARY KEY is left for the database to number, as the writers leave it. Times are
// processor time of this process: the commit's wait for the disk is the same on both sides
// and is no work.

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <time.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "BenchResults.h"

namespace bw::bench {

inline double cpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// The rows a connection inserts, in order: (table, rowid).
struct InsertOrder {
  std::vector<std::pair<std::string, sqlite3_int64>> inserts;
  // Records the inserts of `db` from now until it closes.
  void record(sqlite3* db) {
    sqlite3_update_hook(
        db,
        [](void* order, int op, const char*, const char* table, sqlite3_int64 rowid) {
          if (op == SQLITE_INSERT) static_cast<InsertOrder*>(order)->inserts.emplace_back(table, rowid);
        },
        this);
  }
};

// One cell as read back: its SQLite type and value.
struct Cell {
  int type = SQLITE_NULL;
  sqlite3_int64 integer = 0;
  double real = 0;
  std::string text;
};

struct WrittenRows {
  std::vector<std::string> insertSql;  // one per table
  // In the order written: the table's place in insertSql and the row's values.
  std::vector<std::pair<std::size_t, std::vector<Cell>>> rows;
};

// The rows of `order` as the file holds them.
inline WrittenRows readWrittenRows(const std::string& path, const InsertOrder& order) {
  WrittenRows written;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) std::abort();
  struct Table {
    std::size_t place;
    sqlite3_stmt* read;
    int columns;
  };
  std::map<std::string, Table> tables;
  for (const auto& [name, rowid] : order.inserts) {
    auto found = tables.find(name);
    if (found == tables.end()) {
      // The columns written: all but a lone INTEGER PRIMARY KEY.
      std::vector<std::string> columns;
      sqlite3_stmt* info = nullptr;
      sqlite3_prepare_v2(db,
                         "SELECT name, upper(type), pk, (SELECT count(*) FROM pragma_table_info(?1) WHERE pk > 0) "
                         "FROM pragma_table_info(?1) ORDER BY cid",
                         -1, &info, nullptr);
      sqlite3_bind_text(info, 1, name.c_str(), -1, SQLITE_TRANSIENT);
      while (sqlite3_step(info) == SQLITE_ROW) {
        const std::string type = reinterpret_cast<const char*>(sqlite3_column_text(info, 1));
        if (sqlite3_column_int(info, 2) == 1 && sqlite3_column_int(info, 3) == 1 && type == "INTEGER") continue;
        columns.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(info, 0)));
      }
      sqlite3_finalize(info);
      std::string names, marks;
      for (const std::string& c : columns) {
        names += (names.empty() ? "\"" : ", \"") + c + "\"";
        marks += marks.empty() ? "?" : ", ?";
      }
      written.insertSql.push_back("INSERT INTO \"" + name + "\" (" + names + ") VALUES (" + marks + ")");
      sqlite3_stmt* read = nullptr;
      if (sqlite3_prepare_v2(db, ("SELECT " + names + " FROM \"" + name + "\" WHERE rowid = ?").c_str(), -1, &read,
                             nullptr) != SQLITE_OK)
        std::abort();
      found = tables.emplace(name, Table{written.insertSql.size() - 1, read, static_cast<int>(columns.size())}).first;
    }
    Table& table = found->second;
    sqlite3_reset(table.read);
    sqlite3_bind_int64(table.read, 1, rowid);
    if (sqlite3_step(table.read) != SQLITE_ROW) continue;  // deleted again by the writer
    std::vector<Cell> row(static_cast<std::size_t>(table.columns));
    for (int c = 0; c < table.columns; ++c) {
      Cell& cell = row[static_cast<std::size_t>(c)];
      cell.type = sqlite3_column_type(table.read, c);
      if (cell.type == SQLITE_INTEGER) cell.integer = sqlite3_column_int64(table.read, c);
      if (cell.type == SQLITE_FLOAT) cell.real = sqlite3_column_double(table.read, c);
      if (cell.type == SQLITE_TEXT)
        cell.text.assign(reinterpret_cast<const char*>(sqlite3_column_text(table.read, c)),
                         static_cast<std::size_t>(sqlite3_column_bytes(table.read, c)));
    }
    written.rows.emplace_back(table.place, std::move(row));
  }
  for (auto& [name, table] : tables) sqlite3_finalize(table.read);
  sqlite3_close(db);
  return written;
}

// Processor seconds to insert the rows into the file in one transaction, commit included.
// The connection is opened in WAL mode, as the engine opens the results database.
[[gnu::noinline]] inline double bareInsert(const std::string& path, const WrittenRows& written) {
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) std::abort();
  sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
  std::vector<sqlite3_stmt*> inserts;
  for (const std::string& sql : written.insertSql) {
    sqlite3_stmt* insert = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &insert, nullptr) != SQLITE_OK) std::abort();
    inserts.push_back(insert);
  }
  const double start = cpuSeconds();
  sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
  for (const auto& [place, row] : written.rows) {
    sqlite3_stmt* insert = inserts[place];
    for (std::size_t i = 0; i < row.size(); ++i) {
      const int index = static_cast<int>(i) + 1;
      const Cell& cell = row[i];
      switch (cell.type) {
        case SQLITE_INTEGER: sqlite3_bind_int64(insert, index, cell.integer); break;
        case SQLITE_FLOAT: sqlite3_bind_double(insert, index, cell.real); break;
        case SQLITE_TEXT:
          sqlite3_bind_text(insert, index, cell.text.data(), static_cast<int>(cell.text.size()), SQLITE_STATIC);
          break;
        default: sqlite3_bind_null(insert, index); break;
      }
    }
    if (sqlite3_step(insert) != SQLITE_DONE) std::abort();
    sqlite3_reset(insert);
  }
  sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
  const double seconds = cpuSeconds() - start;
  for (sqlite3_stmt* insert : inserts) sqlite3_finalize(insert);
  sqlite3_close(db);
  return seconds;
}

// `write(path, order)` runs the writer on a fresh results copy at `path` and answers its
// processor seconds, recording its inserts into `order` when that is not null (a run not
// timed). Each iteration times the writer and the bare inserts of what it wrote on fresh
// copies, one after the other. The counters: "ratio", the writer's best time over the bare
// inserts' best (the least disturbed run of each on a shared machine), "mean_ratio" of the
// totals, "rows", and the microseconds per row of each side's best.
inline void writerBesideBareInserts(benchmark::State& state,
                                    const std::function<double(const std::string&, InsertOrder*)>& write) {
  InsertOrder order;
  WrittenRows rows;
  {
    Results first;
    write(first.path, &order);
    rows = readWrittenRows(first.path, order);
  }
  double writer = 0, bare = 0, bestWriter = 1e300, bestBare = 1e300;
  for (auto _ : state) {
    double seconds;
    {
      Results copy;
      seconds = write(copy.path, nullptr);
    }
    writer += seconds;
    bestWriter = std::min(bestWriter, seconds);
    Results copy;
    seconds = bareInsert(copy.path, rows);
    bare += seconds;
    bestBare = std::min(bestBare, seconds);
  }
  const double count = static_cast<double>(rows.rows.size());
  state.counters["ratio"] = bestBare > 0 ? bestWriter / bestBare : 0;
  state.counters["mean_ratio"] = bare > 0 ? writer / bare : 0;
  state.counters["rows"] = count;
  if (count > 0) {
    state.counters["writer_us_per_row"] = bestWriter / count * 1e6;
    state.counters["bare_us_per_row"] = bestBare / count * 1e6;
  }
}

}  // namespace bw::bench
