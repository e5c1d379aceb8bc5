#pragma once
// A result-row writer timed on a fresh results database held by ResultsDatabase, its commit
// included; the run's shared result sets are let go before and after, as a run ends.

#include <cstdlib>
#include <string>

#include "BenchBareInsert.h"
#include "database/RLaborSummarySet.h"
#include "database/RMiscellaneousCostsSet.h"
#include "database/ROperationDetailSet.h"
#include "database/RPowerSummarySet.h"
#include "database/RStreamSummarySet.h"
#include "database/ResultsDatabase.h"
#include "platform/dao/Database.h"
#include "platform/material/Material.h"

namespace bw::bench {

inline void releaseResultSets() {
  CRStreamSummarySet::Destroy();
  CROperationDetailSet::Destroy();
  CRLaborSummarySet::Destroy();
  CRMiscellaneousCostsSet::Destroy();
  CRPowerSummarySet::Destroy();
  Material::releaseCompositionSets();
  ResultsDatabase::Destroy();
}

// Runs `rows` (answering whether they were written) on the results database at `path`,
// recording its inserts into `order` when given, and commits; answers processor seconds.
template <class Rows>
double timedResultsWrite(const std::string& path, InsertOrder* order, Rows&& rows) {
  releaseResultSets();
  ResultsDatabase::Instance(path);
  sqlite3* handle = ResultsDatabase::Instance("")->getDatabase()->handle();
  if (order) order->record(handle);
  // The connection reads the file's schema before the clock starts, as the bare inserts'
  // connection does when it prepares them: a run reads it once, not in each writer.
  if (sqlite3_exec(handle, "SELECT count(*) FROM sqlite_schema", nullptr, nullptr, nullptr) != SQLITE_OK) std::abort();
  const double start = cpuSeconds();
  const bool written = rows() && ResultsDatabase::Instance("")->commit();
  const double seconds = cpuSeconds() - start;
  releaseResultSets();
  if (!written) std::abort();
  return seconds;
}

}  // namespace bw::bench
