-- The demo project's rows of the project database (project.db).

-- Simulation options of the four run kinds.
INSERT INTO SimulationOption
  (ProjectID, OptionType, AirEmission, ResultsDatabase, OverFlow, MaxDesignIterations, AlgorithmOption,
   JustInTimeSchedule, StepFinalEquipmentContents, FlashCalculation, UnderFlow, SimulationSummaryMessage,
   MaxCalculation, RangeTypeID, ResultsRounding)
VALUES
  (1, 'BATCH',   1, 1, 0, 10, 'Literal SFC', 1, 1, 1, 0, 1, 0, 1, 1),
  (1, 'SCALEUP', 1, 1, 0, 10, 'Literal SFC', 1, 1, 1, 0, 1, 0, 1, 1),
  (1, 'DESIGN',  0, 1, 0, 20, 'Literal SFC', 0, 0, 1, 0, 1, 0, 1, 1),
  (1, 'PLAN',    1, 1, 0, 10, 'Literal SFC', 1, 1, 1, 0, 1, 0, 1, 1);

-- Model variants of the demo's operation types.
INSERT INTO ModelsLibrary (ModelTypeID, ModelName, Comments, ModelFormName) VALUES
  (60, 'Constant Pressure', 'Cake filtration at constant pressure', ''),
  (61, 'Constant Rate', 'Cake filtration at constant rate', ''),
  (62, 'Constant Pressure with Feed', 'Cake filtration while the slurry is fed', ''),
  (63, 'Given Filtration Time', 'Nutsche filtration of a given time', ''),
  (73, 'Constant Rate Drying', 'Air drying by constant-rate and falling-rate periods', ''),
  (89, 'DR Kinetic Reactor', 'Batch reaction in the dynamic simulator', '');

-- Minimum-batch-size check, by operation type (4: the operation type checked in the demo).
INSERT INTO MinimumBatchSizeOptions (OperationID, CurrentCheckForMinimumBatchSize, DefaultCheckForMinimumBatchSize)
VALUES (4, 1, 0);
