// Ultrafiltration (bound: under 2 ms per call, parameter reads included): the demo step gains
// a unit procedure after the receivers that concentrates what FD-300 (1300) holds by a factor
// of 2 through a membrane unit UF-990 of 2 m2 at 20 L/(m2 h), the permeate to V-202 (1202),
// the retentate back to FD-300 ("Feed and Bleed" into the feed vessel: batch concentration).
// Simulated on files that a first run of the step has warmed; before every timed call the
// step and the vessels go back to where they were before the operation (not timed), then
// the operation reads its parameters and simulates.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "BenchDemo.h"
#include "operations/separation/BatchMembraneFilter.h"
#include "platform/host/MessageSink.h"

namespace bw {
namespace {

constexpr long kConcentrate = 991;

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
INSERT INTO UnitProcedure (UnitProcedureID, StepID, UnitProcedureName, PrimaryEquipmentID, UPSequenceNumber) VALUES
  (99, 1, 'Bench', 1300, 9);
INSERT INTO Operation (OperationID, UnitProcedureID, OperationTypeID, ModelTypeID, VantrelLabel, RecipeText,
                       OperationSequenceNumber, UnitProcedureSequenceNumber) VALUES
  (991, 99, 56, 0, 'Concentrate', NULL, 1, 9);
INSERT INTO TextRecipeRow (StepID, RecipeSequenceNumber, ID, Type, Label, Indent, UPNumber, OPNumber) VALUES
  (1, 900, 99, 'Unit Procedure', 'Bench', 0, 9, 0), (1, 901, 991, 'Operation', 'Concentrate', 1, 9, 1);
INSERT INTO TextRecipe (StepID, ID, Kind, Breakpoint, FirstDescription, SecondDescription) VALUES
  (1, 99, 'Unit Procedure', 0, '9.', 'Bench'), (1, 991, 'Operation', 0, '9.1.', 'Concentrate');
INSERT INTO UnitProcedureTransition (UnitProcedureTransitionID, StepID, FromUnitProcedureID, ToUnitProcedureID,
                                     TransitionType) VALUES ('B99', 1, 20, 99, 'Series');
INSERT INTO OperationTransition (OperationTransitionID, UnitProcedureID, FromOperationID, ToOperationID,
                                 TransitionType) VALUES ('B991', 99, 1, 991, 'Series');
INSERT INTO TblGroupData (GroupID, OperationID, GroupTypeID, GroupIndex, SequenceNumber) VALUES
  (9911, 991, 200071, NULL, 1), (9912, 991, 200009, 300030, 1), (9913, 991, 200009, 300031, 1),
  (9914, 991, 200001, NULL, 1);
INSERT INTO TblFieldData (GroupID, SubGroupIndex, FieldTypeID, DoubleValue, LongValue, UOM, StringValue) VALUES
  (9911, 1, 100019, NULL, 1300, NULL, NULL), (9911, 1, 100094, NULL, 1990, NULL, NULL),
  (9911, 1, 100158, NULL, NULL, NULL, 'Feed and Bleed'), (9911, 1, 100155, 20, NULL, 'liter/sqm-h', NULL),
  (9912, 1, 100069, NULL, 1202, NULL, NULL), (9912, 1, 100033, NULL, NULL, NULL, 'Permeate'),
  (9913, 1, 100069, NULL, 1300, NULL, NULL),
  (9914, 1, 100156, 2, NULL, NULL, NULL), (9914, 1, 100099, NULL, NULL, NULL, 'Retentate');
)sql";

void BM_UltrafilterOnWarmFiles(benchmark::State& state) {
  std::vector<std::string> messages;
  const MessageSink previous = setMessageSink([&](const std::string& text) { messages.push_back(text); });
  {
    bench::DemoRun run(kConcentrateStep, kMembraneEquipment);
    auto* op = dynamic_cast<BatchUltrafilter*>(run.operation(kConcentrate));
    if (!op) {
      state.SkipWithError(messages.empty() ? "the demo step did not run" : messages.front().c_str());
    } else if (!(op->getEndTime() > op->getStartTime())) {
      state.SkipWithError("the first run passed no permeate");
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
