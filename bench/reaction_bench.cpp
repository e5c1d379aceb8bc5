// Costs of the reaction data and the stoichiometry sub-model, on a set of ten reactions of
// three coefficients each (C_i + C_i+1 -> C_i+2 over the ten bench components):
// - reading the set from a warm materials database, as the reaction operations do in their
//   readData (bound: under 1 ms per reaction; the "ms_per_reaction" counter);
// - reading a set of five of them (data set 2), as the quench and the separate do in theirs
//   (bound: under 200 us per set);
// - applying it to a ten-component contents (bound: under 50 us per reaction; the
//   "us_per_reaction" counter).
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "BuildPaths.h"
#include "BenchComponents.h"
#include "BenchFolder.h"
#include "dbbuild/SqlToDatabase.h"
#include "foundation/Contents.h"
#include "platform/host/DBConnectionMngr.h"
#include "platform/material/Materials.h"
#include "properties/Reaction.h"
#include "properties/ReactionSets.h"
#include "submodels/material/SubModelReactionStoichiometry.h"

namespace {

using namespace bw;

constexpr int kReactions = 10;

// Data set 1 with reactions 1..10; reaction i takes components i and i % 10 + 1 to
// (i + 1) % 10 + 1 at 50 % of the first.
constexpr char kReactionSetRows[] = R"sql(
INSERT INTO ReactionDataSetTable VALUES (1, 'Bench', 'Shortcut');
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 10)
INSERT INTO ReactionTable (ReactionID, ReactionDataSetID, HeatOfReaction, HeatOfReactionUOM, Conversion,
                           SequenceNumber, KeyComponentID)
SELECT i, 1, -40000, 'J/mole', 50, i, i FROM n;
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 10)
INSERT INTO RxnCoeffTable (CoefficientID, ReactionID, Coefficient, ComponentID, Phase)
SELECT 3 * i, i, -1, i, 'liquid1' FROM n
UNION ALL SELECT 3 * i + 1, i, -1, i % 10 + 1, 'liquid1' FROM n
UNION ALL SELECT 3 * i + 2, i, 1, (i + 1) % 10 + 1, 'liquid1' FROM n;
-- Data set 2: the first five reactions again, as reactions 11..15.
INSERT INTO ReactionDataSetTable VALUES (2, 'Bench five', 'Shortcut');
INSERT INTO ReactionTable (ReactionID, ReactionDataSetID, HeatOfReaction, HeatOfReactionUOM, Conversion,
                           SequenceNumber, KeyComponentID)
SELECT ReactionID + 10, 2, HeatOfReaction, HeatOfReactionUOM, Conversion, SequenceNumber, KeyComponentID
FROM ReactionTable WHERE ReactionDataSetID = 1 AND ReactionID <= 5;
INSERT INTO RxnCoeffTable (CoefficientID, ReactionID, Coefficient, ComponentID, Phase)
SELECT CoefficientID + 100, ReactionID + 10, Coefficient, ComponentID, Phase FROM RxnCoeffTable WHERE ReactionID <= 5;
)sql";

// The bench components in memory and a materials database holding the set.
class ReactionFiles {
 public:
  ReactionFiles() {
    previous_ = Materials::Instance()->setDataSource(std::make_unique<bench::BenchComponents>());
    const std::string source = BW_SOURCE_DIR;
    tools::buildDatabase(folder_.path + "/materials.db",
                         {tools::readSqlScript(source + "/db/schema/materials.sql"), {"bench reactions", kReactionSetRows}});
    CDBConnectionMngr::Instance()->SetCalledFromVantrel(0);
    CDBConnectionMngr::Instance()->SetDatabaseDirPath(folder_.path);
  }
  ~ReactionFiles() {
    CDBConnectionMngr::Destroy();
    Materials::Instance()->setDataSource(std::move(previous_));
  }
  ReactionFiles(const ReactionFiles&) = delete;
  ReactionFiles& operator=(const ReactionFiles&) = delete;

 private:
  bench::Folder folder_;
  std::unique_ptr<PureComponentDataSource> previous_;
};

Array<Reaction> readSet(long dataSetID = 1) {
  Array<Reaction> reactions;
  CReactionTableSet set;
  if (set.OpenSet(dataSetID))
    for (; !set.IsEOF(); set.MoveNext()) reactions.add(Reaction(set));
  set.CloseSet();
  return reactions;
}

void BM_ReadTenReactions(benchmark::State& state) {
  ReactionFiles files;
  if (readSet().getCount() != kReactions) {  // also warms the file and the components
    state.SkipWithError("the reaction set did not read");
    return;
  }
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) benchmark::DoNotOptimize(readSet().getCount());
  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  state.counters["ms_per_reaction"] = ms / static_cast<double>(state.iterations() * kReactions);
}
BENCHMARK(BM_ReadTenReactions)->Unit(benchmark::kMillisecond);

void BM_ReadFiveReactionSet(benchmark::State& state) {
  ReactionFiles files;
  if (readSet(2).getCount() != 5) {  // also warms the file and the components
    state.SkipWithError("the five-reaction set did not read");
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(readSet(2).getCount());
}
BENCHMARK(BM_ReadFiveReactionSet)->Unit(benchmark::kMicrosecond);

void BM_ApplyTenReactions(benchmark::State& state) {
  ReactionFiles files;
  const Array<Reaction> reactions = readSet();
  Contents contents;
  contents.setTemperature(330.0);
  for (long id = 1; id <= 10; ++id) contents.addComponentToPhase(LIQUID1, PureComponent(id), 1.0);
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    SubModelReactionStoichiometry model;
    model.setReactions(reactions);
    model.setContents(contents);
    model.run();
    benchmark::DoNotOptimize(model.getHeatOfReaction());
  }
  const double us = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
  state.counters["us_per_reaction"] = us / static_cast<double>(state.iterations() * kReactions);
}
BENCHMARK(BM_ApplyTenReactions)->Unit(benchmark::kMicrosecond);

}  // namespace
