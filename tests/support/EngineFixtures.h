#pragma once
// Project rows for the run controller's tests: simulation options of the run kinds, two
// equipment states, and models-library and minimum-batch-size rows. Pass the ones a test
// needs to ProjectFixture (or EquipmentFixture) joined together.

namespace bw::test::engine_rows {

// "BATCH": every switch off but StepFinalEquipmentContents, FlashCalculation and
// SimulationSummaryMessage; JustInTimeSchedule 0; "Literal SFC"; MaxDesignIterations 9.
extern const char* const kBatchOptions;
// "PLAN": AirEmission 0, ResultsDatabase 1, OverFlow 0, UnderFlow 1.
extern const char* const kPlanOptions;
// "SCALEUP": AirEmission 1, ResultsDatabase 0, OverFlow 0, UnderFlow 1.
extern const char* const kScaleUpOptions;
// "DESIGN": AirEmission 0, ResultsDatabase 1, OverFlow 1, UnderFlow 0; MaxDesignIterations 12.
extern const char* const kDesignOptions;
// States 11 "Clean" (two variables) and 12 "Sterile" (one), with initial values.
extern const char* const kEquipmentStates;
// Model types 61 "Constant Rate" and 89 "DR Kinetic Reactor".
extern const char* const kModelsLibrary;
// Type 36: current check true, default false; type 2: current false, default true.
extern const char* const kMinimumBatchSizeOptions;

}  // namespace bw::test::engine_rows
