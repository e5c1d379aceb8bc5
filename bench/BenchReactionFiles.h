#pragma once
// A warm materials database for the reaction benchmarks, with the bench components in memory:
// data set 1 of ten reactions of three coefficients each (C_i + C_i+1 -> C_i+2 over the ten
// bench components) and data set 2 of the first five of them again.

#include <memory>
#include <string>

#include "BuildPaths.h"
#include "BenchComponents.h"
#include "BenchFolder.h"
#include "dbbuild/SqlToDatabase.h"
#include "platform/host/DBConnectionMngr.h"
#include "platform/material/Materials.h"

namespace bw::bench {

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
    previous_ = Materials::Instance()->setDataSource(std::make_unique<BenchComponents>());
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
  Folder folder_;
  std::unique_ptr<PureComponentDataSource> previous_;
};

}  // namespace bw::bench
