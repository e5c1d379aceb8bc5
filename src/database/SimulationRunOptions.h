#pragma once
// The simulation options of one run, held by its run controller. The controller copies the
// options row of the run kind into the fields of the same name; MaxDesignIterations is the
// design driver's own limit (no column feeds it) and RunKind is 0 BATCH, 1 PLAN, 2 SCALEUP,
// 3 DESIGN. The flags are 0 or 1.

#include <cstdint>
#include <string>

namespace bw {

struct SimulationRunOptions {
  std::int32_t AirEmission = 1;
  std::int32_t ResultsDatabase = 1;
  std::int32_t OverFlow = 1;
  std::int32_t UnderFlow = 1;
  std::int32_t MaxDesignIterations = 5;
  std::int32_t JustInTimeSchedule = 1;
  std::string AlgorithmOption;
  std::int32_t StepFinalEquipmentContents = 0;
  std::int32_t RunKind = 0;
  std::int32_t FlashCalculation = 0;
  std::int32_t SimulationSummaryMessage = 0;
};

}  // namespace bw
