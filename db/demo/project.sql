-- The demo project's rows of the project database (project.db).

-- Simulation options of the four run kinds.
INSERT INTO SimulationOption
  (ProjectID, OptionType, AirEmission, ResultsDatabase, OverFlow, MaxDesignIterations, AlgorithmOption,
   JustInTimeSchedule, StepFinalEquipmentContents, FlashCalculation, UnderFlow, SimulationSummaryMessage,
   MaxCalculation, RangeTypeID, ResultsRounding)
VALUES
  (1, 'BATCH',   1, 1, 0, 10, 'Literal SFC', 1, 1, 0, 0, 1, 0, 1, 0),
  (1, 'SCALEUP', 1, 1, 0, 10, 'Literal SFC', 1, 1, 1, 0, 1, 0, 1, 1),
  (1, 'DESIGN',  0, 1, 0, 20, 'Literal SFC', 0, 0, 1, 0, 1, 0, 1, 1),
  (1, 'PLAN',    1, 1, 0, 10, 'Literal SFC', 1, 1, 1, 0, 1, 0, 1, 1);

-- Model variants of the demo's operation types.
INSERT INTO ModelsLibrary (ModelTypeID, ModelName, Comments, ModelFormName) VALUES
  (41, 'Charge', 'Materials charged into a vessel', ''),
  (71, 'Transfer', 'Vessel to vessel transfer by pump', ''),
  (60, 'Constant Pressure', 'Cake filtration at constant pressure', ''),
  (61, 'Constant Rate', 'Cake filtration at constant rate', ''),
  (62, 'Constant Pressure with Feed', 'Cake filtration while the slurry is fed', ''),
  (63, 'Given Filtration Time', 'Nutsche filtration of a given time', ''),
  (73, 'Constant Rate Drying', 'Air drying by constant-rate and falling-rate periods', ''),
  (89, 'DR Kinetic Reactor', 'Batch reaction in the dynamic simulator', ''),
  (24, 'Stoichiometric', 'Batch reaction by stoichiometry and conversion in a given time', ''),
  (20, 'Short-Cut', 'Heating or cooling from the duty over a given time', ''),
  (33, 'U-Based Jacket', 'Heating or cooling through the vessel jacket from U and its area', ''),
  (35, 'U-Based External Exchanger', 'Heating or cooling by circulation through a heat exchanger', ''),
  (36, 'U-Based Coil', 'Heating or cooling through an internal coil from U and its area', ''),
  (43, 'Vessel Heat Transfer', 'Heating or cooling from film coefficients of the vessel and its jacket', '');
INSERT INTO ModelsLibrary (ModelTypeID, ModelName, Comments, ModelFormName) VALUES
  (11, 'Short-Cut Crystallization', 'Crystallization with the duty from the enthalpy change alone', ''),
  (64, 'Evaporative Crystallization', 'Crystallization by boiling off solvent into a condenser', ''),
  (65, 'Cooling Crystallization', 'Crystallization by cooling through the vessel surface', '');
INSERT INTO ModelsLibrary (ModelTypeID, ModelName, Comments, ModelFormName) VALUES
  (153, 'Fermentation', 'Batch fermentation by yields with its gas exchange', '');
-- Model variants of the custom operation (type 63): a workbook computes the step, or the engine.
INSERT INTO ModelsLibrary (ModelTypeID, ModelName, Comments, ModelFormName) VALUES
  (96, 'Custom Workbook', 'A custom step computed by a spreadsheet workbook and its macro', ''),
  (196, 'Custom Calculation', 'A custom step computed by the engine from its parameters', '');

-- Model variants of the distillation and concentration (types 17 and 14).
INSERT INTO ModelsLibrary (ModelTypeID, ModelName, Comments, ModelFormName) VALUES
  (13, 'Time-Specified Distillation', 'Batch distillation over a given time at a reflux ratio', ''),
  (37, 'Heat-Transfer Limited Distillation', 'Batch distillation heated through the vessel jacket or coil', ''),
  (70, 'Distillation to an End Point', 'Rayleigh distillation to an amount, concentration or temperature', ''),
  (93, 'Distillation through an External Exchanger', 'Batch distillation heated by circulation', '');

-- Default air-emission models by operation type and equipment field: the heating (type 25)
-- of a vessel (field 100094) emits by "MACT Heat(3)" (33).
INSERT INTO [PREFER-VaporEmissionModel] (OperationTypeID, EquipmentFieldTypeID, SequenceNumber, AirEmissionModelID)
VALUES (25, 100094, 1, 33);

-- Minimum-batch-size check, by operation type (4: the operation type checked in the demo).
INSERT INTO MinimumBatchSizeOptions (OperationID, CurrentCheckForMinimumBatchSize, DefaultCheckForMinimumBatchSize)
VALUES (4, 1, 0);

-- Air-emission methods by operation type and equipment field: the charge (4) and the
-- transfer (7) vent their receiving vessel (fields 100094 and 100069) by the MACT vapour
-- displacement (34).
INSERT INTO [PREFER-VaporEmissionModel] (OperationTypeID, EquipmentFieldTypeID, SequenceNumber, AirEmissionModelID)
VALUES (4, 100094, 1, 34), (7, 100069, 1, 34);

-- The line blow (5) vents the vessel the line runs into (field 100069) as swept by its gas,
-- "1996 AT Gas Sweep for Filled Tanks" (18); the pressure transfer (76) vents its source
-- (field 100019) in its three phases by "MACT Depressurization (1)" (35).
INSERT INTO [PREFER-VaporEmissionModel] (OperationTypeID, EquipmentFieldTypeID, SequenceNumber, AirEmissionModelID)
VALUES (5, 100069, 1, 18), (76, 100019, 1, 35);

-- Display unit sets: 1 reports in the engine's own units, 2 in the units of the plant floor.
INSERT INTO TblUOMSet (UOMSetID, UOMSetName) VALUES (1, 'SI'), (2, 'Engineering');
INSERT INTO TblUOMSetDetail (UOMSetID, UOMType, Unit) VALUES
  (1, 'Time', 's'),
  (1, 'Temperature', 'K'),
  (1, 'Length', 'm'),
  (1, 'Energy', 'J'),
  (1, 'Pressure', 'pa'),
  (1, 'VolumeFlowRate', 'Cubic m/s'),
  (1, 'HeatTransferCoefficient', 'J/sqm-s-K'),
  (1, 'Mass', 'kg'),
  (1, 'Volume', 'Cubic m'),
  (1, 'Area', 'Square m'),
  (1, 'Density', 'kg/Cubic m'),
  (1, 'HeatCapacity', 'J/kmole-K'),
  (1, 'Mole', 'kmole'),
  (1, 'MassFlowRate', 'kg/s'),
  (1, 'MassHeatCapacity', 'J/kg-K'),
  (1, 'ColumnRate', 'Bed Volume/s'),
  (1, 'MoleFlowRate', 'kmole/s'),
  (1, 'Viscosity', 'N-s/sqm'),
  (1, 'AirEmissionFlowRate', 'kg/s'),
  (1, 'ParticleSize', 'm'),
  (1, 'ThermalConductivity', 'watt/m-K'),
  (1, 'MassFluxRate', 'kg/sqm-s'),
  (1, 'Enthalpy', 'J/kmole'),
  (1, 'Currency', 'USD'),
  (1, 'RateOfRotation', 'Rad/s'),
  (1, 'EnergyRate', 'watt'),
  (1, 'VolumeFluxRate', 'Cubic m/sqm-s'),
  (1, 'InverseLength', '1/m'),
  (1, 'Frequency', '/s'),
  (1, 'FlowResistance', 'm/kg'),
  (1, 'Flow Rate', 'kg/s'),
  (1, 'Amount', 'kmole'),
  (1, 'MassEnthalpy', 'J/kg'),
  (1, 'Concentration', 'kg/Cubic m'),
  (1, 'Angle', 'Radian'),
  (1, 'StandardVolumetricFlowRate', 'SCMH'),
  (2, 'Time', 'h'),
  (2, 'Temperature', 'C'),
  (2, 'Length', 'mm'),
  (2, 'Energy', 'KJ'),
  (2, 'Pressure', 'bar'),
  (2, 'VolumeFlowRate', 'liter/min'),
  (2, 'HeatTransferCoefficient', 'KJ/sqm-h-K'),
  (2, 'Mass', 'kg'),
  (2, 'Volume', 'liter'),
  (2, 'Area', 'Square m'),
  (2, 'Density', 'kg/liter'),
  (2, 'HeatCapacity', 'KJ/kmole-K'),
  (2, 'Mole', 'kmole'),
  (2, 'MassFlowRate', 'kg/h'),
  (2, 'MassHeatCapacity', 'KJ/kg-K'),
  (2, 'ColumnRate', 'Bed Volume/h'),
  (2, 'MoleFlowRate', 'kmole/h'),
  (2, 'Viscosity', 'cp'),
  (2, 'AirEmissionFlowRate', 'kg/h'),
  (2, 'ParticleSize', 'micron'),
  (2, 'ThermalConductivity', 'watt/m-K'),
  (2, 'MassFluxRate', 'kg/sqm-h'),
  (2, 'Enthalpy', 'kj/kmole'),
  (2, 'Currency', 'euro'),
  (2, 'RateOfRotation', 'Rev/min'),
  (2, 'EnergyRate', 'kw'),
  (2, 'VolumeFluxRate', 'liter/sqm-h'),
  (2, 'InverseLength', '1/cm'),
  (2, 'Frequency', '/h'),
  (2, 'FlowResistance', 'm/kg'),
  (2, 'Flow Rate', 'kg/h'),
  (2, 'Amount', 'kmole'),
  (2, 'MassEnthalpy', 'KJ/kg'),
  (2, 'Concentration', 'g/liter'),
  (2, 'Angle', 'Degree'),
  (2, 'StandardVolumetricFlowRate', 'SCMH');

-- The units offered per quantity, grouped as the unit table groups them.
INSERT INTO UnitsLibrary (Quantity, Unit, SortOrder) VALUES
  ('Temperature', 'C', 1),
  ('Temperature', 'F', 2),
  ('Temperature', 'K', 3),
  ('Temperature', 'R', 4),
  ('RateOfTemperatureChange', 'C/h', 1),
  ('RateOfTemperatureChange', 'C/min', 2),
  ('RateOfTemperatureChange', 'F/h', 3),
  ('RateOfTemperatureChange', 'F/min', 4),
  ('Volume', 'liter', 1),
  ('Volume', 'gal', 2),
  ('Volume', 'cc', 3),
  ('Volume', 'Cubic ft', 4),
  ('Volume', 'Cubic m', 5),
  ('Volume', 'Imp gal', 6),
  ('Volume', 'US gal', 7),
  ('Volume', 'ml', 8),
  ('Mass', 'lb', 1),
  ('Mass', 'kg', 2),
  ('Mass', 'g', 3),
  ('Mass', 'mg', 4),
  ('Mass', 'metric tonne', 5),
  ('Mole', 'gmole', 1),
  ('Mole', 'lbmole', 2),
  ('Mole', 'kmole', 3),
  ('Dimensionless', 'percent', 1),
  ('Dimensionless', 'g-force', 2),
  ('MassRatio', 'kg/kg', 1),
  ('Energy', 'J', 1),
  ('Energy', 'KJ', 2),
  ('Energy', 'GJ', 3),
  ('Energy', 'cal', 4),
  ('Energy', 'BTU', 5),
  ('Energy', 'kwh', 6),
  ('Energy', 'ft-lb', 7),
  ('Energy', 'kcal', 8),
  ('Energy', 'PCU', 9),
  ('Area', 'Square m', 1),
  ('Area', 'Square cm', 2),
  ('Area', 'Square Inch', 3),
  ('Area', 'Square Ft', 4),
  ('VolumeFlowRate', 'Cubic m/s', 1),
  ('VolumeFlowRate', 'Cubic ft/s', 2),
  ('VolumeFlowRate', 'Cubic m/h', 3),
  ('VolumeFlowRate', 'liter/h', 4),
  ('VolumeFlowRate', 'liter/s', 5),
  ('VolumeFlowRate', 'gal/s', 6),
  ('VolumeFlowRate', 'gal/min', 7),
  ('VolumeFlowRate', 'gal/h', 8),
  ('VolumeFlowRate', 'liter/min', 9),
  ('VolumeFlowRate', 'Cubic ft/min', 10),
  ('VolumeFlowRate', 'Cubic m/min', 11),
  ('VolumeFlowRate', 'Cubic ft/h', 12),
  ('VolumeFlowRate', 'gal/week', 13),
  ('VolumeFlowRate', 'liter/week', 14),
  ('Density', 'kg/Cubic m', 1),
  ('Density', 'g/cc', 2),
  ('Density', 'g/liter', 3),
  ('Density', 'lb/Cubic ft', 4),
  ('Density', 'lb/gal', 5),
  ('Density', 'g/Cubic m', 6),
  ('Density', 'g/ml', 7),
  ('Density', 'kg/liter', 8),
  ('Density', 'lb/Imp gal', 9),
  ('Density', 'lb/US gal', 10),
  ('MolarDensity', 'kmole/Cubic m', 1),
  ('MolarDensity', 'lbmole/Cubic ft', 2),
  ('MolarDensity', 'gmole/Liter', 3),
  ('MolarDensity', 'gmole/cc', 4),
  ('MolarDensity', 'gmole/Cubic m', 5),
  ('MolarDensity', 'gmole/ml', 6),
  ('MolarDensity', 'kmole/liter', 7),
  ('MolarDensity', 'lbmole/Imp gal', 8),
  ('MolarDensity', 'lbmole/US gal', 9),
  ('MolarDensity', 'lbmole/gal', 10),
  ('MassFlowRate', 'kg/h', 1),
  ('MassFlowRate', 'kg/s', 2),
  ('MassFlowRate', 'lb/h', 3),
  ('MassFlowRate', 'lb/s', 4),
  ('MassFlowRate', 'kg/min', 5),
  ('MassFlowRate', 'lb/min', 6),
  ('MassFlowRate', 'kg/week', 7),
  ('MassFlowRate', 'lb/week', 8),
  ('MassFlowRate', 'g/h', 9),
  ('MassFlowRate', 'g/min', 10),
  ('MassFlowRate', 'g/s', 11),
  ('StandardVolumetricFlowRate', 'SCMH', 1),
  ('StandardVolumetricFlowRate', 'acfm', 2),
  ('StandardVolumetricFlowRate', 'scfm', 3),
  ('MoleFlowRate', 'gmole/s', 1),
  ('MoleFlowRate', 'lbmole/s', 2),
  ('MoleFlowRate', 'kmole/s', 3),
  ('MoleFlowRate', 'gmole/h', 4),
  ('MoleFlowRate', 'kmole/h', 5),
  ('Length', 'cm', 1),
  ('Length', 'ft', 2),
  ('Length', 'in', 3),
  ('Length', 'm', 4),
  ('Length', 'mm', 5),
  ('Length', 'micron', 6),
  ('Length', 'microinch', 7),
  ('Pressure', 'atm', 1),
  ('Pressure', 'bar', 2),
  ('Pressure', 'pa', 3),
  ('Pressure', 'psi', 4),
  ('Pressure', 'psia', 5),
  ('Pressure', 'psig', 6),
  ('Pressure', 'in-water', 7),
  ('Pressure', 'mm-water', 8),
  ('Pressure', 'kg/sqcm', 9),
  ('Pressure', 'torr', 10),
  ('Pressure', 'mbar(a)', 11),
  ('Pressure', 'mbar(g)', 12),
  ('Pressure', 'mm-Hg', 13),
  ('Pressure', 'in-Hg', 14),
  ('Pressure', 'bar(g)', 15),
  ('Pressure', 'kg/sqcm(g)', 16),
  ('Pressure', 'kPa', 17),
  ('Pressure', 'in-water(g)', 18),
  ('Pressure', 'kPa(g)', 19),
  ('Time', 'day', 1),
  ('Time', 'h', 2),
  ('Time', 's', 3),
  ('Time', 'min', 4),
  ('Time', 'month', 5),
  ('Time', 'year', 6),
  ('Time', 'week', 7),
  ('Viscosity', 'cp', 1),
  ('Viscosity', 'lb/ft-h', 2),
  ('Viscosity', 'poise', 3),
  ('Viscosity', 'N-s/sqm', 4),
  ('Enthalpy', 'BTU/lbmol', 1),
  ('Enthalpy', 'cal/mole', 2),
  ('Enthalpy', 'kcal/mole', 3),
  ('Enthalpy', 'J/kmole', 4),
  ('Enthalpy', 'J/mole', 5),
  ('Enthalpy', 'kj/kmole', 6),
  ('Enthalpy', 'GJ/kmole', 7),
  ('Enthalpy', 'kcal/kmole', 8),
  ('HeatCapacity', 'J/kmole-K', 1),
  ('HeatCapacity', 'BTU/lbmole-R', 2),
  ('HeatCapacity', 'cal/mole-K', 3),
  ('HeatCapacity', 'kcal/mole-K', 4),
  ('HeatCapacity', 'PCU/lbmole-K', 5),
  ('HeatCapacity', 'KJ/kmole-K', 6),
  ('HeatCapacity', 'kcal/kmole-K', 7),
  ('MassEnthalpy', 'J/g', 1),
  ('MassEnthalpy', 'J/kg', 2),
  ('MassEnthalpy', 'KJ/kg', 3),
  ('MassEnthalpy', 'Mega J/kg', 4),
  ('MassEnthalpy', 'cal/g', 5),
  ('MassEnthalpy', 'kcal/Kg', 6),
  ('MassEnthalpy', 'BTU/lb', 7),
  ('MassEnthalpy', 'PCU/lb', 8),
  ('MassHeatCapacity', 'J/kg-K', 1),
  ('MassHeatCapacity', 'BTU/lb-R', 2),
  ('MassHeatCapacity', 'cal/g-K', 3),
  ('MassHeatCapacity', 'kcal/g-K', 4),
  ('MassHeatCapacity', 'PCU/lb-K', 5),
  ('MassHeatCapacity', 'KJ/kg-K', 6),
  ('MassHeatCapacity', 'kcal/kg-K', 7),
  ('EnergyRate', 'BTU/h', 1),
  ('EnergyRate', 'J/h', 2),
  ('EnergyRate', 'J/min', 3),
  ('EnergyRate', 'J/s', 4),
  ('EnergyRate', 'kcal/h', 5),
  ('EnergyRate', 'kcal/min', 6),
  ('EnergyRate', 'kcal/s', 7),
  ('EnergyRate', 'KJ/h', 8),
  ('EnergyRate', 'KJ/min', 9),
  ('EnergyRate', 'KJ/s', 10),
  ('EnergyRate', 'kw', 11),
  ('EnergyRate', 'PCU/h', 12),
  ('EnergyRate', 'watt', 13),
  ('EnergyRate', 'HP', 14),
  ('MolarVolume', 'Cubic m/kmole', 1),
  ('MolarVolume', 'Cubic ft/lbmole', 2),
  ('MolarVolume', 'Cc/gmole', 3),
  ('ThermalConductivity', 'watt/m-K', 1),
  ('ThermalConductivity', 'BTU-ft/h-sqft-R', 2),
  ('ThermalConductivity', 'kcal-m/h-sqm-K', 3),
  ('ThermalConductivity', 'BTU-in/h-sqft-R', 4),
  ('ThermalConductivity', 'cal-cm/s-sqcm-K', 5),
  ('ThermalConductivity', 'kw/m-K', 6),
  ('HeatTransferCoefficient', 'J/sqm-s-K', 1),
  ('HeatTransferCoefficient', 'KJ/sqm-s-K', 2),
  ('HeatTransferCoefficient', 'J/sqm-h-K', 3),
  ('HeatTransferCoefficient', 'KJ/sqm-h-K', 4),
  ('HeatTransferCoefficient', 'BTU/sqft-s-R', 5),
  ('HeatTransferCoefficient', 'BTU/sqft-h-R', 6),
  ('HeatTransferCoefficient', 'cal/sqcm-s-K', 7),
  ('HeatTransferCoefficient', 'kcal/sqm-s-K', 8),
  ('HeatTransferCoefficient', 'kcal/sqm-h-K', 9),
  ('HeatTransferCoefficient', 'PCU/sqft-h-K', 10),
  ('HeatTransferCoefficient', 'BTU/sqft-s-F', 11),
  ('HeatTransferCoefficient', 'BTU/sqft-h-F', 12),
  ('RateOfRotation', 'Rev/s', 1),
  ('RateOfRotation', 'Rev/min', 2),
  ('RateOfRotation', 'Rev/h', 3),
  ('RateOfRotation', 'Rad/s', 4),
  ('RateOfRotation', 'Rad/min', 5),
  ('RateOfRotation', 'Rad/h', 6),
  ('Angle', 'Radian', 1),
  ('Angle', 'Degree', 2),
  ('InverseLength', '1/cm', 1),
  ('InverseLength', '1/ft', 2),
  ('InverseLength', '1/in', 3),
  ('InverseLength', '1/m', 4),
  ('InverseLength', '1/mm', 5),
  ('Frequency', '/h', 1),
  ('Frequency', '/min', 2),
  ('Frequency', '/s', 3),
  ('ColumnRate', 'Bed Volume/h', 1),
  ('ColumnRate', 'Bed Volume/s', 2),
  ('ColumnVolume', 'bed volume', 1),
  ('VolumeFluxRate', 'Cubic ft/sqft-h', 1),
  ('VolumeFluxRate', 'Cubic ft/sqft-min', 2),
  ('VolumeFluxRate', 'Cubic ft/sqft-s', 3),
  ('VolumeFluxRate', 'Cubic m/sqm-h', 4),
  ('VolumeFluxRate', 'Cubic m/sqm-min', 5),
  ('VolumeFluxRate', 'Cubic m/sqm-s', 6),
  ('VolumeFluxRate', 'gal/sqft-h', 7),
  ('VolumeFluxRate', 'gal/sqft-min', 8),
  ('VolumeFluxRate', 'gal/sqft-s', 9),
  ('VolumeFluxRate', 'liter/sqcm-h', 10),
  ('VolumeFluxRate', 'liter/sqcm-min', 11),
  ('VolumeFluxRate', 'liter/sqcm-s', 12),
  ('VolumeFluxRate', 'liter/sqm-h', 13),
  ('VolumeFluxRate', 'liter/sqm-min', 14),
  ('VolumeFluxRate', 'liter/sqm-s', 15),
  ('VolumeFluxRate', 'Cubic m/sqcm-h', 16),
  ('VolumeFluxRate', 'Cubic m/sqcm-min', 17),
  ('VolumeFluxRate', 'Cubic m/sqcm-s', 18),
  ('MassFluxRate', 'kg/sqm-h', 1),
  ('MassFluxRate', 'kg/sqm-min', 2),
  ('MassFluxRate', 'kg/sqm-s', 3),
  ('MassFluxRate', 'kg/sqm-week', 4),
  ('MassFluxRate', 'lb/sqft-h', 5),
  ('MassFluxRate', 'lb/sqft-min', 6),
  ('MassFluxRate', 'lb/sqft-s', 7),
  ('MassFluxRate', 'lb/sqft-week', 8),
  ('FlowResistance', 'm/kg', 1),
  ('FlowResistance', 'cm/gr', 2),
  ('FlowResistance', 'in/lb', 3),
  ('FlowResistance', 'ft/lb', 4),
  ('Velocity', 'm/s', 1),
  ('Velocity', 'm/h', 2),
  ('Velocity', 'cm/s', 3),
  ('Velocity', 'cm/h', 4),
  ('Velocity', 'in/s', 5),
  ('Velocity', 'in/h', 6),
  ('Velocity', 'ft/s', 7),
  ('Velocity', 'ft/h', 8),
  ('MolecularWeight', 'g/mol', 1),
  ('Force', 'N', 1),
  ('Force', 'kN', 2),
  ('Force', 'kgf', 3),
  ('Force', 'lbf', 4),
  ('ForcePerLength', 'kgf/cm', 1),
  ('ForcePerLength', 'kgf/m', 2),
  ('ForcePerLength', 'kN/m', 3),
  ('ForcePerLength', 'lbf/ft', 4),
  ('ForcePerLength', 'lbf/in', 5),
  ('ForcePerLength', 'N/cm', 6),
  ('ForcePerLength', 'N/m', 7),
  ('Currency', 'USD', 1),
  ('Currency', 'GBP', 2),
  ('Currency', 'DM', 3),
  ('Currency', 'BFr', 4),
  ('Currency', 'SFr', 5),
  ('Currency', 'FFr', 6),
  ('Currency', 'SEK', 7),
  ('Currency', 'yen', 8),
  ('Currency', 'euro', 9),
  ('Currency', 'kyen', 10),
  ('Currency', 'INR', 11),
  ('Currency', 'Yuan', 12),
  ('Currency', 'RUB', 13);

-- The project's steps.
INSERT INTO ProjectStep (StepID, ProjectID, StepName, StepVersionName) VALUES (1, 1, 'Amidation', '1.0');
INSERT INTO ProjectStep (StepID, ProjectID, StepName, StepVersionName) VALUES (2, 1, 'Tableting', '1.0');
INSERT INTO ProjectStep (StepID, ProjectID, StepName, StepVersionName) VALUES (3, 1, 'Enzyme recovery', '1.0');
INSERT INTO ProjectStep (StepID, ProjectID, StepName, StepVersionName) VALUES (4, 1, 'Solvent recovery', '1.0');

-- Process 1: its START element, the amidation step, then the enzyme recovery.
INSERT INTO Process (ProcessID, ProcessVersionName, ProcessName, Description, OutputUOMSetID, StartDateTime) VALUES
  (1, '1.0', 'Amidation process', 'Demo process: the amidation step', 1, '2024-01-08 06:00:00');
INSERT INTO ProjectStep (StepID, ProjectID, StepName, StepVersionName) VALUES (1000, 1, 'START', '1.0');
INSERT INTO StepToProcess (StepToProcessID, ProcessID, StepID, StepOrder) VALUES (1, 1, 1000, 0), (2, 1, 1, 1);
-- The tableting (step 2) runs between them.
INSERT INTO StepToProcess (StepToProcessID, ProcessID, StepID, StepOrder) VALUES (3, 1, 2, 2);
INSERT INTO StepToProcess (StepToProcessID, ProcessID, StepID, StepOrder) VALUES (4, 1, 3, 3);
-- The solvent recovery closes the process.
INSERT INTO StepToProcess (StepToProcessID, ProcessID, StepID, StepOrder) VALUES (5, 1, 4, 4);

-- Production plan 1: three batches of the amidation step, each waiting for the plant's
-- equipment that the one before used.
INSERT INTO ProductionPlan (PlanID, PlanName, StartDateTime, OutputUOMSetID) VALUES
  (1, 'Demo campaign', '2024-01-08 06:00:00', 1);
INSERT INTO PlanRequirements (RequirementID, PlanID, StepOrProcessID, StepOrProcess, Quantity, QuantityUOM,
                              FirstBatchOverlap) VALUES
  (1, 1, 1, 'Step', 3, 'batches', 0);
INSERT INTO PlanSummary (PlanID, RequirementID, StepID, NumberOfBatches) VALUES (1, 1, 1, 3);
INSERT INTO ProductionPlanDetail (LineItemID, PlanID, RequirementID, StepID, Overlap, PlantID) VALUES
  (1, 1, 1, 1, 0, 1),
  (2, 1, 1, 1, 0, 1),
  (3, 1, 1, 1, 0, 1);

-- Emission control: V-100's vent passes its condenser CD-100 and the scrubber SC-100 and
-- leaves by the stack as "Stack 1"; the path is V-100's default.
INSERT INTO EmissionControlPath (EmissionControlPathID, PlantID, EmissionControlPathName, FinalDestinationEquipmentID,
    FinalVaporStreamName) VALUES (1, 1, 'V-100 vent', 1602, 'Stack 1');
INSERT INTO ECPEquipmentSequence (EmissionControlPathID, EquipmentID, SequenceNumber) VALUES (1, 1600, 1), (1, 1601, 2);
INSERT INTO [PREFER-DefaultECP] (DefaultECPID, EquipmentID, EmissionControlPathID) VALUES (1, 1100, 1);
-- CD-100 cools the vent to 5 C on brine (263.15 K, back at 273.15 K) and drains its
-- condensate to TK-100; SC-100 removes 95 % of the toluene; the plant's default for "HAP"
-- components is 98 %.
INSERT INTO TblECDFlashDetail (EquipmentID, OutletTemperature, OutletTemperatureUOM, CondensateName,
    CondensateDestinationID, UtilityID, AvaTemperature, AvaTemperatureUOM, UtilityOutletTemperature,
    UtilityOutletTemperatureUOM, ProcessCondenser, UtilityContactID) VALUES
  (1600, 278.15, 'K', 'CD-100 condensate', 1603, 30002, 263.15, 'K', 273.15, 'K', 'No', 1);
INSERT INTO TblECDComponentEfficiency (EquipmentID, ComponentID, ControlEfficiency) VALUES (1601, 11530, 95);
INSERT INTO [PREFER-ComponentCategory] (ComponentCategory, ControlEfficiency) VALUES ('HAP', 98);

-- The model of the demo's clean (operation 115).
INSERT INTO ModelsLibrary (ModelTypeID, ModelName, Comments, ModelFormName) VALUES
  (84, 'Clean', 'Batch or continuous cleaning of a vessel with one wash', '');
