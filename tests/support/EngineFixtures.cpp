/*
 * Holds SQL rows for engine tests: one set of simulation options per option type, and small tables
 * of equipment states, models and minimum batch size options. The values differ between rows on
 * purpose-built points, so a test can tell which row or column was read.
 */
#include "support/EngineFixtures.h"

namespace bw::test::engine_rows {

// Adjacent string literals join into one statement, so every row below must give its 15 values in
// exactly this column order.
#define BW_OPTION_COLUMNS                                                                                   \
  "INSERT INTO SimulationOption (ProjectID, OptionType, AirEmission, ResultsDatabase, OverFlow, "          \
  "MaxDesignIterations, AlgorithmOption, JustInTimeSchedule, StepFinalEquipmentContents, FlashCalculation, " \
  "UnderFlow, SimulationSummaryMessage, MaxCalculation, RangeTypeID, ResultsRounding) VALUES "

// The iteration limits 9, 7, 8 and 12 tell the four rows apart; air emission is on only for
// SCALEUP and overflow only for DESIGN.
const char* const kBatchOptions = BW_OPTION_COLUMNS "(1, 'BATCH', 0, 0, 0, 9, 'Literal SFC', 0, 1, 1, 0, 1, 0, 0, 0);";
const char* const kPlanOptions = BW_OPTION_COLUMNS "(1, 'PLAN', 0, 1, 0, 7, 'Plan text', 1, 1, 0, 1, 0, 0, 0, 0);";
const char* const kScaleUpOptions = BW_OPTION_COLUMNS "(1, 'SCALEUP', 1, 0, 0, 8, 'Scale text', 1, 1, 0, 1, 0, 0, 0, 0);";
const char* const kDesignOptions = BW_OPTION_COLUMNS "(1, 'DESIGN', 0, 1, 1, 12, 'Design text', 1, 1, 0, 0, 0, 0, 0, 0);";

#undef BW_OPTION_COLUMNS

// Each variable fills just one of the three initial columns: Residue the number 2.5, Solvent the
// text 'Water', Cycles the whole number 4. The sort order starts again at 1 for each state.
const char* const kEquipmentStates = R"sql(
INSERT INTO EquipmentStates (EqStateID, EqStateName, InitialValue) VALUES (11, 'Clean', 'Dirty'), (12, 'Sterile', 'No');
INSERT INTO EquipmentStateVariables (EqStateID, VariableID, VariableName, UOM, InitialText, InitialNumber, InitialLong, SortOrder)
VALUES (11, 1, 'Residue', 'kg', NULL, 2.5, NULL, 1), (11, 2, 'Solvent', '', 'Water', NULL, NULL, 2),
       (12, 3, 'Cycles', '', NULL, NULL, 4, 1);
)sql";

const char* const kModelsLibrary = R"sql(
INSERT INTO ModelsLibrary (ModelTypeID, ModelName, Comments, ModelFormName) VALUES
  (61, 'Constant Rate', '', ''), (89, 'DR Kinetic Reactor', 'dynamic', 'FormKinetic');
)sql";

// The two operations have opposite flags, so reading the default column in place of the current
// one gives the wrong answer for both.
const char* const kMinimumBatchSizeOptions = R"sql(
INSERT INTO MinimumBatchSizeOptions (OperationID, CurrentCheckForMinimumBatchSize, DefaultCheckForMinimumBatchSize)
VALUES (36, 1, 0), (2, 0, 1);
)sql";

}  // namespace bw::test::engine_rows
