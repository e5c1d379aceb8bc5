// Filtration in place (bound: under 2 ms per call, parameter reads included): the demo step
// gains a unit procedure after the receivers that filters what FD-300 (1300) holds where it
// stands for 15 min, every solid kept at 20 % moisture, the mother liquor to V-202 (1202) at
// the default flow. Simulated on files that a first run of the step has warmed; before every
// timed call the step and the vessels go back to where they were before the operation (not
// timed), then the operation reads its parameters and simulates.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "BenchDemo.h"
#include "operations/separation/BatchFilterInPlace.h"
#include "platform/host/MessageSink.h"

namespace bw {
namespace {

constexpr long kDrain = 901;

constexpr char kDrainStep[] = R"sql(
INSERT INTO UnitProcedure (UnitProcedureID, StepID, UnitProcedureName, PrimaryEquipmentID, UPSequenceNumber) VALUES
  (90, 1, 'Bench', 1300, 9);
INSERT INTO Operation (OperationID, UnitProcedureID, OperationTypeID, ModelTypeID, VantrelLabel, RecipeText,
                       OperationSequenceNumber, UnitProcedureSequenceNumber) VALUES
  (901, 90, 21, 0, 'Drain in place', NULL, 1, 9);
INSERT INTO TextRecipeRow (StepID, RecipeSequenceNumber, ID, Type, Label, Indent, UPNumber, OPNumber) VALUES
  (1, 900, 90, 'Unit Procedure', 'Bench', 0, 9, 0), (1, 901, 901, 'Operation', 'Drain in place', 1, 9, 1);
INSERT INTO TextRecipe (StepID, ID, Kind, Breakpoint, FirstDescription, SecondDescription) VALUES
  (1, 90, 'Unit Procedure', 0, '9.', 'Bench'), (1, 901, 'Operation', 0, '9.1.', 'Drain in place');
INSERT INTO UnitProcedureTransition (UnitProcedureTransitionID, StepID, FromUnitProcedureID, ToUnitProcedureID,
                                     TransitionType) VALUES ('B90', 1, 20, 90, 'Series');
INSERT INTO OperationTransition (OperationTransitionID, UnitProcedureID, FromOperationID, ToOperationID,
                                 TransitionType) VALUES ('B91', 90, 1, 901, 'Series');
INSERT INTO TblGroupData (GroupID, OperationID, GroupTypeID, GroupIndex, SequenceNumber) VALUES
  (9011, 901, 200013, NULL, 1), (9012, 901, 200009, NULL, 1), (9013, 901, 200158, NULL, 1);
INSERT INTO TblFieldData (GroupID, SubGroupIndex, FieldTypeID, DoubleValue, LongValue, UOM, StringValue) VALUES
  (9011, 1, 100016, NULL, 1300, NULL, NULL), (9011, 1, 100068, 900, NULL, 's', NULL),
  (9012, 1, 100069, NULL, 1202, NULL, NULL), (9012, 1, 100033, NULL, NULL, NULL, 'Mother liquor'),
  (9013, 1, 100048, 20, NULL, 'percent', NULL), (9013, 1, 100049, 100, NULL, 'percent', NULL);
)sql";

void BM_FilterInPlaceOnWarmFiles(benchmark::State& state) {
  std::vector<std::string> messages;
  const MessageSink previous = setMessageSink([&](const std::string& text) { messages.push_back(text); });
  {
    bench::DemoRun run(kDrainStep);
    auto* op = dynamic_cast<BatchFilterInPlace*>(run.operation(kDrain));
    if (!op) {
      state.SkipWithError(messages.empty() ? "the demo step did not run" : messages.front().c_str());
    } else if (!(op->getTransferTime() > 0.0)) {
      state.SkipWithError("the first run moved no mother liquor");
    } else {
      for (auto _ : state) {
        state.PauseTiming();
        run.undoFrom(kDrain);
        state.ResumeTiming();
        op->readData(nullptr);
        if (!op->isDataValid() || op->simulate(1) != 0) {
          state.SkipWithError("the filtration in place did not simulate");
          break;
        }
      }
    }
  }
  setMessageSink(previous);
}
BENCHMARK(BM_FilterInPlaceOnWarmFiles)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace bw
