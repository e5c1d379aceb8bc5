// A clean in place of the demo's V-100 with five washes of water, each heated to 333.15 K in
// an in-line exchanger and circulated through a clean-in-place tank, read from the step
// database and simulated on files that a first run of the step has warmed. Before every
// timed pass the run goes back to where it enters the operation. Bound: under 3 ms a run
// and at most 0.7 ms a wash (the inverse of the items per second).

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "BenchDemo.h"
#include "platform/host/MessageSink.h"

namespace bw {
namespace {

constexpr long kCleanInPlace = 531;
constexpr int kWashes = 5;

// The clean-in-place tank CIP-960 (2 m3) and the plate exchanger HX-961.
constexpr char kBenchEquipment[] = R"sql(
INSERT INTO EquipmentClass (EquipmentClassID, ClassName, EquipmentType, CapacitySizingBasis, Description) VALUES
  (91, 'Heat Exchanger', 'Batch', NULL, 'In-line plate exchanger');
INSERT INTO ActualEquipment (ActualEquipmentID, EquipmentClassID, PlantID, VNTag, Pool) VALUES
  (1960, 1, 1, 'CIP-960', 0), (1961, 91, 1, 'HX-961', 0);
INSERT INTO ActualEquipmentProperty (ActualEquipmentID, EquipmentPropertyID, PropertyName, ValueUOM, DoubleValue,
    TextValue) VALUES
  (1960, 1, 'Capacity', 'Cubic m', 2, NULL), (1960, 2, 'Maximum Fill Factor (0 - 1)', NULL, 0.85, NULL);
)sql";

// Unit procedure 53 after the receivers (beside the isolation, on the same transition): the clean in place of V-100, hold and drain, five
// washes of 0.05 of its volume of water at 6 m3/h, 5 min each, through HX-961 with steam.
std::string benchStep() {
  std::string sql = R"sql(
INSERT INTO UnitProcedure (UnitProcedureID, StepID, UnitProcedureName, PrimaryEquipmentID, UPSequenceNumber) VALUES
  (53, 1, 'Bench CIP', 1100, 53);
INSERT INTO Operation (OperationID, UnitProcedureID, OperationTypeID, ModelTypeID, VantrelLabel, RecipeText,
                       OperationSequenceNumber, UnitProcedureSequenceNumber) VALUES
  (531, 53, 87, 0, 'Clean in place', NULL, 1, 53);
INSERT INTO TextRecipeRow (StepID, RecipeSequenceNumber, ID, Type, Label, Indent, UPNumber, OPNumber) VALUES
  (1, 90, 53, 'Unit Procedure', 'Bench CIP', 0, 53, 0), (1, 91, 531, 'Operation', 'Clean in place', 1, 53, 1);
INSERT INTO TextRecipe (StepID, ID, Kind, Breakpoint, FirstDescription, SecondDescription) VALUES
  (1, 53, 'Unit Procedure', 0, '53.', 'Bench CIP'), (1, 531, 'Operation', 0, '53.1.', 'Clean in place');
INSERT INTO UnitProcedureTransition (UnitProcedureTransitionID, StepID, FromUnitProcedureID, ToUnitProcedureID,
                                     TransitionType) VALUES ('2C3D4E5F', 1, 20, 53, 'Series');
INSERT INTO OperationTransition (OperationTransitionID, UnitProcedureID, FromOperationID, ToOperationID,
                                 TransitionType) VALUES ('C2', 53, 1, 531, 'Series');
INSERT INTO TblGroupData (GroupID, OperationID, GroupTypeID, GroupIndex, SequenceNumber) VALUES
  (5310, 531, 200152, NULL, 1), (5319, 531, 200011, 300001, 1);
INSERT INTO TblFieldData (GroupID, SubGroupIndex, FieldTypeID, DoubleValue, LongValue, UOM, StringValue) VALUES
  (5310, 1, 100094, NULL, 1100, NULL, NULL), (5310, 1, 100408, NULL, 1960, NULL, NULL),
  (5310, 1, 100421, NULL, NULL, NULL, 'Batch'), (5319, 1, 100090, NULL, 30003, NULL, NULL);
)sql";
  for (int i = 0; i < kWashes; ++i) {
    const std::string group = std::to_string(5311 + i);
    sql += "INSERT INTO TblGroupData (GroupID, OperationID, GroupTypeID, GroupIndex, SequenceNumber) VALUES (" + group +
           ", 531, 200004, " + std::to_string(300064 + i) + ", " + std::to_string(i + 2) + ");\n";
    sql += "INSERT INTO TblFieldData (GroupID, SubGroupIndex, FieldTypeID, DoubleValue, LongValue, UOM, StringValue) "
           "VALUES (" + group + ", 1, 100041, NULL, 11450, NULL, NULL), (" + group +
           ", 1, 100004, 0.05, NULL, 'Vessel-Volume', NULL), (" + group + ", 1, 100018, 6, NULL, 'Cubic m/h', NULL), (" +
           group + ", 1, 100145, 5, NULL, 'min', NULL), (" + group + ", 1, 100023, NULL, 1961, NULL, NULL), (" + group +
           ", 1, 100046, 333.15, NULL, 'K', NULL);\n";
  }
  return sql;
}

void BM_FiveWashCleanInPlace(benchmark::State& state) {
  std::vector<std::string> messages;
  const MessageSink previous = setMessageSink([&](const std::string& text) { messages.push_back(text); });
  {
    bench::DemoRun run(benchStep(), kBenchEquipment);
    Operation* op = run.operation(kCleanInPlace);
    if (!op) state.SkipWithError(messages.empty() ? "the demo step did not run" : messages.front().c_str());
    int streams = -1;
    for (auto _ : state) {
      if (!op) break;
      state.PauseTiming();
      run.undoFrom(kCleanInPlace);
      state.ResumeTiming();
      op->readData(nullptr);
      if (!op->isDataValid() || op->simulate(1) != 0) {
        state.SkipWithError("the clean in place did not simulate");
        break;
      }
      // Every pass files the same streams, none more.
      if (streams == -1) streams = run.step()->getStreamCount();
      if (run.step()->getStreamCount() != streams) {
        state.SkipWithError("a pass left streams of an earlier one");
        break;
      }
    }
    state.SetItemsProcessed(state.iterations() * kWashes);
  }
  setMessageSink(previous);
}
BENCHMARK(BM_FiveWashCleanInPlace)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace bw
