// Depth filtration (bound: under 1 ms per call, parameter reads included): the demo's split
// of V-201 (1201) becomes a depth filtration of all of V-201's liquid through DF-991 into
// V-202 (1202) at the default flow. Simulated on files
// that a first run of the step has warmed; before every timed call the step and the vessels
// go back to where they were before the operation (not timed), then the operation reads its
// parameters and simulates.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "BenchDemo.h"
#include "foundation/Stream.h"
#include "operations/separation/BatchDepthFilter.h"
#include "platform/host/MessageSink.h"
#include "recipe/Step.h"

namespace bw {
namespace {

constexpr long kPolish = 201;

constexpr char kDepthEquipment[] = R"sql(
INSERT INTO EquipmentClass (EquipmentClassID, ClassName, EquipmentType, CapacitySizingBasis, Description) VALUES
  (91, 'Filter - Depth', 'Batch', NULL, 'Depth filter');
INSERT INTO ActualEquipment (ActualEquipmentID, EquipmentClassID, PlantID, AreaID, FactoryID, BuildingID,
    Manufacturer, ModelNumber, Description, VNTag, Pool) VALUES
  (1991, 91, 1, 2, 1, 1, 'Generic', 'Depth filter', 'Depth filter housing', 'DF-991', 0);
)sql";

constexpr char kPolishStep[] = R"sql(
UPDATE Operation SET OperationTypeID = 58, ModelTypeID = 0, VantrelLabel = 'Polish' WHERE OperationID = 201;
DELETE FROM TblFieldData WHERE GroupID IN (SELECT GroupID FROM TblGroupData WHERE OperationID = 201);
DELETE FROM TblGroupData WHERE OperationID = 201;
INSERT INTO TblGroupData (GroupID, OperationID, GroupTypeID, GroupIndex, SequenceNumber) VALUES
  (9921, 201, 200073, NULL, 1), (9922, 201, 200004, NULL, 1), (9923, 201, 200009, 300033, 1);
INSERT INTO TblFieldData (GroupID, SubGroupIndex, FieldTypeID, DoubleValue, LongValue, UOM, StringValue) VALUES
  (9921, 1, 100019, NULL, 1201, NULL, NULL), (9921, 1, 100094, NULL, 1991, NULL, NULL),
  (9922, 1, 100004, 100, NULL, 'Percent', NULL), (9922, 1, 100033, NULL, NULL, NULL, 'To filter'),
  (9923, 1, 100069, NULL, 1202, NULL, NULL), (9923, 1, 100033, NULL, NULL, NULL, 'Filtrate');
)sql";

constexpr char kFiltrate[] = "Transfer stream from DF-991 to V-202.";

bool hasStream(const Step& step, const std::string& description) {
  for (int i = 0; i < step.getStreamCount(); ++i)
    if (step.getStream(i)->getDescription() == description) return true;
  return false;
}

void BM_DepthFilterOnWarmFiles(benchmark::State& state) {
  std::vector<std::string> messages;
  const MessageSink previous = setMessageSink([&](const std::string& text) { messages.push_back(text); });
  {
    bench::DemoRun run(kPolishStep, kDepthEquipment);
    auto* op = dynamic_cast<BatchDepthFilter*>(run.operation(kPolish));
    if (!op) {
      state.SkipWithError(messages.empty() ? "the demo step did not run" : messages.front().c_str());
    } else if (!(op->getEndTime() > op->getStartTime()) || !hasStream(*run.step(), kFiltrate)) {
      state.SkipWithError("the first run passed no filtrate");
    } else {
      for (auto _ : state) {
        state.PauseTiming();
        run.undoFrom(kPolish);
        state.ResumeTiming();
        op->readData(nullptr);
        if (!op->isDataValid() || op->simulate(1) != 0) {
          state.SkipWithError("the depth filtration did not simulate");
          break;
        }
      }
    }
  }
  setMessageSink(previous);
}
BENCHMARK(BM_DepthFilterOnWarmFiles)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace bw
