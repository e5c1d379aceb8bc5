// Ultrafiltration (bound: under 2 ms per call, parameter reads included): the demo's split of
// V-201 (1201) becomes an ultrafiltration that concentrates V-201's liquid by a factor of 2
// through a membrane unit UF-990 of 2 m2 at 20 L/(m2 h), the permeate to V-202 (1202), half
// the retentate back to V-201 and half bled to FD-300 (1300) (feed and bleed at 50 %).
// Simulated on files that a first run of the step has warmed; before every timed call the
// step and the vessels go back to where they were before the operation (not timed), then
// the operation reads its parameters and simulates.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "BenchDemo.h"
#include "operations/separation/BatchMembraneFilter.h"
#include "foundation/Stream.h"
#include "platform/host/MessageSink.h"
#include "recipe/Step.h"

namespace bw {
namespace {

constexpr long kConcentrate = 201;

constexpr char kMembraneEquipment[] = R"sql(
INSERT INTO EquipmentClass (EquipmentClassID, ClassName, EquipmentType, CapacitySizingBasis, Description) VALUES
  (90, 'Filter - Membrane', 'Batch', NULL, 'Membrane filter');
INSERT INTO ActualEquipment (ActualEquipmentID, EquipmentClassID, PlantID, AreaID, FactoryID, BuildingID,
    Manufacturer, ModelNumber, Description, VNTag, Pool) VALUES
  (1990, 90, 1, 2, 1, 1, 'Generic', 'Membrane 2 sqm', 'Ultrafiltration membrane', 'UF-990', 0);
INSERT INTO ActualEquipmentProperty (ActualEquipmentID, EquipmentPropertyID, PropertyName, ValueUOM, DoubleValue,
    TextValue) VALUES
  (1990, 1, 'Membrane Area', 'Square m', 2, NULL), (1990, 2, 'Capacity', 'Cubic m', 1, NULL);
)sql";

constexpr char kConcentrateStep[] = R"sql(
UPDATE Operation SET OperationTypeID = 56, ModelTypeID = 0, VantrelLabel = 'Concentrate' WHERE OperationID = 201;
DELETE FROM TblFieldData WHERE GroupID IN (SELECT GroupID FROM TblGroupData WHERE OperationID = 201);
DELETE FROM TblGroupData WHERE OperationID = 201;
INSERT INTO TblGroupData (GroupID, OperationID, GroupTypeID, GroupIndex, SequenceNumber) VALUES
  (9911, 201, 200071, NULL, 1), (9912, 201, 200009, 300030, 1), (9913, 201, 200009, 300031, 1),
  (9914, 201, 200001, NULL, 1);
INSERT INTO TblFieldData (GroupID, SubGroupIndex, FieldTypeID, DoubleValue, LongValue, UOM, StringValue) VALUES
  (9911, 1, 100019, NULL, 1201, NULL, NULL), (9911, 1, 100094, NULL, 1990, NULL, NULL),
  (9911, 1, 100158, NULL, NULL, NULL, 'Feed and Bleed'), (9911, 1, 100155, 20, NULL, 'liter/sqm-h', NULL),
  (9911, 1, 100395, 50, NULL, 'percent', NULL),
  (9912, 1, 100069, NULL, 1202, NULL, NULL), (9912, 1, 100033, NULL, NULL, NULL, 'Permeate'),
  (9913, 1, 100069, NULL, 1300, NULL, NULL), (9913, 1, 100033, NULL, NULL, NULL, 'Bleed'),
  (9914, 1, 100156, 2, NULL, NULL, NULL), (9914, 1, 100099, NULL, NULL, NULL, 'Retentate');
)sql";

constexpr char kPermeate[] = "Transfer stream from UF-990 to V-202.";
constexpr char kBleed[] = "Bleed stream from UF-990 to FD-300.";

bool hasStream(const Step& step, const std::string& description) {
  for (int i = 0; i < step.getStreamCount(); ++i)
    if (step.getStream(i)->getDescription() == description) return true;
  return false;
}

void BM_UltrafilterOnWarmFiles(benchmark::State& state) {
  std::vector<std::string> messages;
  const MessageSink previous = setMessageSink([&](const std::string& text) { messages.push_back(text); });
  {
    bench::DemoRun run(kConcentrateStep, kMembraneEquipment);
    auto* op = dynamic_cast<BatchUltrafilter*>(run.operation(kConcentrate));
    if (!op) {
      state.SkipWithError(messages.empty() ? "the demo step did not run" : messages.front().c_str());
    } else if (!(op->getEndTime() > op->getStartTime()) || !hasStream(*run.step(), kPermeate) ||
               !hasStream(*run.step(), kBleed)) {
      state.SkipWithError("the first run passed no permeate or bled nothing");
    } else {
      for (auto _ : state) {
        state.PauseTiming();
        run.undoFrom(kConcentrate);
        state.ResumeTiming();
        op->readData(nullptr);
        if (!op->isDataValid() || op->simulate(1) != 0) {
          state.SkipWithError("the ultrafiltration did not simulate");
          break;
        }
      }
    }
  }
  setMessageSink(previous);
}
BENCHMARK(BM_UltrafilterOnWarmFiles)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace bw
