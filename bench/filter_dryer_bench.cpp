// One filter-dryer cycle (bound: under 5 ms per call, parameter reads included): the demo's
// isolation in FD-300 becomes, after its drain, a single filter-dryer operation in place of
// the filter and what follows it: V-310's slurry is filtered into FD-300 (all solid kept at
// 20 % moisture, the filtrate to STORE), washed by one displacement pass of 60 kg of water
// (20 % moisture after it, the spent wash to STORE), dried at 333.15 K and 10 kPa for 4 h to
// 0.5 % (wet basis) on steam, the vapour condensed at 278.15 K in CD-320 on brine and sent
// to STORE, cooled to 298.15 K in 30 min with brine, and discharged to STORE in 30 min.
// FD-300 gains an agitator clearance, so the heel is computed. Simulated on files that a
// first run of the step has warmed; before every timed call the run goes back to where it
// enters the operation (not timed). Every call is checked: it simulates, its states balance
// with its streams, and each stage left the cake the next one needs.

#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "BenchDemo.h"
#include "foundation/Stream.h"
#include "operations/framework/ConservationCheck.h"
#include "operations/separation/BatchFilterDry.h"
#include "platform/host/MessageSink.h"

namespace bw {
namespace {

constexpr long kFilterDry = 402;
constexpr double kCooledTo = 298.15;  // K

constexpr char kClearance[] = R"sql(
INSERT INTO ActualEquipmentProperty (ActualEquipmentID, EquipmentPropertyID, PropertyName, ValueUOM, DoubleValue,
    TextValue) VALUES (1300, 4, 'Clearance between Agitator Lower Limit/Base Plate', 'm', 0.01, NULL);
)sql";

// Operation 402 (the filter) becomes the filter-dryer; the operations after it in unit
// procedure 40 go, with their parameters, transitions and recipe lines.
constexpr char kFilterDryStep[] = R"sql(
CREATE TEMP TABLE Dropped AS
  SELECT OperationID FROM Operation WHERE UnitProcedureID = 40 AND OperationID NOT IN (401, 402);
DELETE FROM TblFieldData WHERE GroupID IN (SELECT GroupID FROM TblGroupData
  WHERE OperationID = 402 OR OperationID IN (SELECT OperationID FROM Dropped));
DELETE FROM TblGroupData WHERE OperationID = 402 OR OperationID IN (SELECT OperationID FROM Dropped);
DELETE FROM OperationTransition WHERE FromOperationID IN (SELECT OperationID FROM Dropped)
  OR ToOperationID IN (SELECT OperationID FROM Dropped);
DELETE FROM TextRecipe WHERE Kind = 'Operation' AND ID IN (SELECT OperationID FROM Dropped);
DELETE FROM TextRecipeRow WHERE Type = 'Operation' AND ID IN (SELECT OperationID FROM Dropped);
DELETE FROM Operation WHERE OperationID IN (SELECT OperationID FROM Dropped);
DROP TABLE Dropped;
UPDATE Operation SET OperationTypeID = 81, ModelTypeID = 0, VantrelLabel = 'Filter-dry',
  RecipeText = 'Filter, wash, dry, cool and discharge in FD-300' WHERE OperationID = 402;
UPDATE TextRecipeRow SET Label = 'Filter-dry' WHERE Type = 'Operation' AND ID = 402;
UPDATE TextRecipe SET SecondDescription = 'Filter-dry' WHERE Kind = 'Operation' AND ID = 402;
INSERT INTO TblGroupData (GroupID, OperationID, GroupTypeID, GroupIndex, SequenceNumber) VALUES
  (4801, 402, 200132, NULL, 1), (4802, 402, 200133, NULL, 1), (4803, 402, 200004, 300003, 1),
  (4804, 402, 200009, 300019, 1), (4805, 402, 200158, 300053, 1), (4806, 402, 200134, NULL, 1),
  (4807, 402, 200004, 300056, 2), (4808, 402, 200009, 300055, 2), (4809, 402, 200158, 300054, 2),
  (4810, 402, 200135, NULL, 1), (4811, 402, 200009, 300059, 3), (4812, 402, 200158, 300058, 3),
  (4813, 402, 200031, NULL, 1), (4814, 402, 200011, 300060, 1), (4815, 402, 200011, 300015, 2),
  (4816, 402, 200136, NULL, 1), (4817, 402, 200011, 300062, 3), (4818, 402, 200009, 300004, 4);
INSERT INTO TblFieldData (GroupID, SubGroupIndex, FieldTypeID, DoubleValue, LongValue, UOM, StringValue) VALUES
  (4801, 1, 100019, NULL, 1310, NULL, NULL), (4801, 1, 100345, NULL, 1300, NULL, NULL),
  (4802, 1, 100068, 30, NULL, 'min', NULL), (4802, 1, 100346, 5, NULL, 'min', NULL),
  (4803, 1, 100004, 100, NULL, 'Percent', NULL), (4803, 1, 100033, NULL, NULL, NULL, 'Slurry'),
  (4804, 1, 100069, NULL, 1500, NULL, NULL), (4804, 1, 100033, NULL, NULL, NULL, 'Filtrate'),
  (4805, 1, 100048, 20, NULL, 'Percent', NULL), (4805, 1, 100049, 100, NULL, 'Percent', NULL),
  (4806, 1, 100045, 1, NULL, NULL, NULL), (4806, 1, 100073, NULL, NULL, NULL, 'Displacement'),
  (4807, 1, 100041, NULL, 11450, NULL, NULL), (4807, 1, 100004, 60, NULL, 'kg', NULL),
  (4807, 1, 100068, 10, NULL, 'min', NULL), (4807, 1, 100033, NULL, NULL, NULL, 'Wash water'),
  (4808, 1, 100069, NULL, 1500, NULL, NULL), (4808, 1, 100033, NULL, NULL, NULL, 'Spent wash'),
  (4809, 1, 100048, 20, NULL, 'Percent', NULL),
  (4810, 1, 100065, 333.15, NULL, 'K', NULL), (4810, 1, 100051, 10000, NULL, 'Pa', NULL),
  (4810, 1, 100068, 4, NULL, 'h', NULL),
  (4811, 1, 100069, NULL, 1500, NULL, NULL), (4811, 1, 100033, NULL, NULL, NULL, 'Condensate'),
  (4812, 1, 100048, 0.5, NULL, 'Percent', NULL), (4812, 1, 100231, NULL, NULL, NULL, 'Wet'),
  (4812, 1, 100039, 500, NULL, 'kg/Cubic m', NULL),
  (4813, 1, 100012, NULL, 1320, NULL, NULL), (4813, 1, 100046, 278.15, NULL, 'K', NULL),
  (4814, 1, 100090, NULL, 30003, NULL, NULL), (4814, 1, 100065, 423.15, NULL, 'K', NULL),
  (4814, 1, 100051, 300, NULL, 'kPa', NULL),
  (4815, 1, 100090, NULL, 30002, NULL, NULL), (4815, 1, 100065, 263.15, NULL, 'K', NULL),
  (4815, 1, 100051, 101325, NULL, 'Pa', NULL),
  (4816, 1, 100068, 30, NULL, 'min', NULL), (4816, 1, 100065, 298.15, NULL, 'K', NULL),
  (4817, 1, 100090, NULL, 30002, NULL, NULL), (4817, 1, 100065, 263.15, NULL, 'K', NULL),
  (4817, 1, 100051, 101325, NULL, 'Pa', NULL),
  (4818, 1, 100069, NULL, 1500, NULL, NULL), (4818, 1, 100068, 30, NULL, 'min', NULL),
  (4818, 1, 100033, NULL, NULL, NULL, 'Dry cake');
)sql";

// Why the last simulate of the operation is not a whole cycle; null when it is.
const char* faultOf(const BatchFilterDry& op) {
  const Contents& filtered = *op.getContentsAfterFiltration();
  const Contents& washed = *op.getContentsAfterWashing();
  const Contents& dried = *op.getContentsAfterDrying();
  const Contents& cooled = *op.getContentsAfterHeating();
  if (!op.getSlurryStream() || !(filtered.getPhaseMoles(SOLID) > 0.0)) return "the filtration formed no cake";
  if (op.getWashStreams().isEmpty() || !(washed.getTime() > filtered.getTime())) return "the cake was not washed";
  if (!(dried.getMass() < washed.getMass())) return "the cake was not dried";
  if (!(std::abs(cooled.getTemperature() - kCooledTo) < 1e-6)) return "the cake was not cooled";
  if (!(op.getFilterDryVolume() > 0.0)) return "no dry cake volume";
  return nullptr;
}

void BM_FiveStageFilterDryerOnWarmFiles(benchmark::State& state) {
  std::vector<std::string> messages;
  const MessageSink previous = setMessageSink([&](const std::string& text) { messages.push_back(text); });
  int faults = 0;
  const ConservationObserver previousObserver =
      setConservationObserver([&](const std::string&, const ConservationFault&) { ++faults; });
  {
    bench::DemoRun run(kFilterDryStep, kClearance);
    auto* op = dynamic_cast<BatchFilterDry*>(run.operation(kFilterDry));
    const char* fault = nullptr;
    if (!op) {
      state.SkipWithError(messages.empty() ? "the demo step did not run" : messages.front().c_str());
    } else if ((fault = faultOf(*op)) || faults > 0) {
      state.SkipWithError(fault ? fault : "the first run did not balance");
    } else {
      for (auto _ : state) {
        state.PauseTiming();
        run.undoFrom(kFilterDry);
        state.ResumeTiming();
        op->readData(nullptr);
        if (!op->isDataValid() || op->simulate(1) != 0) {
          state.SkipWithError("the filter-dryer did not simulate");
          break;
        }
        if (faults > 0) {
          state.SkipWithError("the filter-dryer's states do not balance");
          break;
        }
        if ((fault = faultOf(*op))) {
          state.SkipWithError(fault);
          break;
        }
      }
    }
  }
  setConservationObserver(previousObserver);
  setMessageSink(previous);
}
BENCHMARK(BM_FiveStageFilterDryerOnWarmFiles)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace bw
