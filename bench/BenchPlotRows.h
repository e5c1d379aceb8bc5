#pragma once
// One plot of one curve written the two ways a plot benchmark compares: through the results
// writer's recordsets in the run's one transaction, and through bare prepared INSERTs
// (each value bound, the keys read back) in one transaction of a plain connection.

#include <benchmark/benchmark.h>

#include "BenchResults.h"
#include "database/RCurveTableSet.h"
#include "database/RPlotTableSet.h"
#include "database/RxyTableSet.h"
#include "database/ResultsDatabase.h"
#include "foundation/Array.h"
#include "operations/framework/PlotRows.h"
#include "platform/dao/Database.h"
#include "platform/dao/Statement.h"

namespace bw::bench {

// The plot's identity: type 1 (temperature) of the operation on the unit, min and C.
struct PlotKeys {
  long stepID = 1;
  long operationID = 0;
  long equipmentID = 0;
};

inline void writePlotRows(benchmark::State& state, const PlotKeys& keys, const Array<double>& x,
                          const Array<double>& y) {
  bool written = true;
  for (auto _ : state) {
    state.PauseTiming();
    Results results;
    ResultsDatabase::Instance(results.path);
    state.ResumeTiming();
    long plotID = 0;
    written = addPlot(1, keys.stepID, keys.operationID, keys.equipmentID, "min", "C", &plotID) &&
              addCurve(plotID, x, y) && written;
    ResultsDatabase::Instance("")->commit();
    state.PauseTiming();
    CRPlotTableSet::Destroy();
    CRCurveTableSet::Destroy();
    CRxyTableSet::Destroy();
    ResultsDatabase::Destroy();
    state.ResumeTiming();
  }
  if (!written) state.SkipWithError("the rows were not written");
}

inline void writeBarePlotInserts(benchmark::State& state, const PlotKeys& keys, const Array<double>& x,
                                 const Array<double>& y) {
  for (auto _ : state) {
    state.PauseTiming();
    Results results;
    dao::Database database;
    database.Open(results.path);
    state.ResumeTiming();
    database.BeginTrans();
    auto lastKey = database.prepare("SELECT last_insert_rowid()", "key");
    auto plot = database.prepare(
        "INSERT INTO PlotTable (PlotTypeID, StepID, OperationID, EquipmentID, xUOM, yUOM) VALUES (?, ?, ?, ?, ?, ?)",
        "plot");
    plot->bind(1, dao::Value(1L));
    plot->bind(2, dao::Value(keys.stepID));
    plot->bind(3, dao::Value(keys.operationID));
    plot->bind(4, dao::Value(keys.equipmentID));
    plot->bind(5, dao::Value("min"));
    plot->bind(6, dao::Value("C"));
    plot->step();
    lastKey->step();
    const dao::Value plotID = lastKey->column(0);
    auto curve = database.prepare("INSERT INTO CurveTable (PlotID) VALUES (?)", "curve");
    curve->bind(1, plotID);
    curve->step();
    lastKey->reset();
    lastKey->step();
    const dao::Value curveID = lastKey->column(0);
    auto point = database.prepare("INSERT INTO xyTable (CurveID, xValue, yValue) VALUES (?, ?, ?)", "point");
    for (int i = 0; i < x.getCount(); ++i) {
      point->reset();
      point->bind(1, curveID);
      point->bind(2, dao::Value(x[i]));
      point->bind(3, dao::Value(y[i]));
      point->step();
    }
    lastKey.reset();
    plot.reset();
    curve.reset();
    point.reset();
    database.CommitTrans();
    state.PauseTiming();
    database.Close();
    state.ResumeTiming();
  }
}

}  // namespace bw::bench
