-- A step database: step_<step id>.db in the project directory, one per recipe step.
-- Stored queries: one SQL statement each, its parameters written :Name (always bound).
CREATE TABLE QueryDefs (Name TEXT PRIMARY KEY COLLATE NOCASE, Sql TEXT NOT NULL);

-- The parameter store: every operation's parameters, one row per group of an operation
-- and one row per value of a group (a list-valued field type has one row per element,
-- numbered by SubGroupIndex). Field types are six-digit numbers 100xxx, group types 200xxx,
-- group indexes 300xxx.
CREATE TABLE TblGroupData (
  GroupID        INTEGER PRIMARY KEY,
  OperationID    INTEGER,
  GroupTypeID    INTEGER,
  GroupIndex     INTEGER,
  SequenceNumber INTEGER
);
CREATE INDEX TblGroupDataByOperation ON TblGroupData (OperationID, GroupTypeID);

CREATE TABLE TblFieldData (
  FieldID       INTEGER PRIMARY KEY,
  GroupID       INTEGER,
  SubGroupIndex INTEGER,
  FieldTypeID   INTEGER,
  DoubleValue   REAL,
  LongValue     INTEGER,
  UOM           TEXT,
  StringValue   TEXT
);
CREATE INDEX TblFieldDataByGroup ON TblFieldData (GroupID, FieldTypeID);

-- The reference map: every id a run reads and what it names. A field row's LongValue is
-- mapped by its field type (FieldTypeReference, narrowed for some operation or group types
-- by FieldTypeReferenceRule); a column of any database's table by ColumnReference. Each
-- entry says what kind of row the id names (ReferenceKind: the table and key that hold such
-- rows; 'Key' and 'Code' name none), what an empty value means, what an id that names no
-- row of the kind means, and for a unit the kinds it may be.
--   Empty: NULL, the missing marker -999999999 and NoneValue (0, or -1 where the column
--     takes -1 for none): 'None' not given, 'Warn' a counted warning, 'Error' an error.
--   Missing: an id that names no row of the kind (or one of the wrong kind): 'Warn' the run
--     goes on without it (a counted warning naming the row), 'Error' the run needs it.
--   Kinds: for a unit a list of Batch, Continuous, Storage (a unit held as continuous
--     storage), Pool and Device (an emission-control device's class); for a material Pure
--     (not a mixture) or Utility (a heating or cooling service); for a field type Equipment
--     (a field type that names a unit). NULL: any row of the kind.
--   Classes: for a unit, the equipment class names it may have (NULL: any).
-- Every id column of the schema files and every field type that holds a LongValue has an
-- entry; a test walks them. The stored queries below join FieldTypeReference on its key,
-- one row per field type.
CREATE TABLE ReferenceKind (
  Kind         TEXT PRIMARY KEY,
  DatabaseName TEXT,   -- the schema file's name: step, project, equipment, materials, catalog
  TableName    TEXT,
  KeyColumn    TEXT,
  Noun         TEXT    -- how a fault names the row: "which names no <Noun>"
);
INSERT INTO ReferenceKind (Kind, DatabaseName, TableName, KeyColumn, Noun) VALUES
  ('Key', NULL, NULL, NULL, NULL),    -- the row's own id
  ('Code', NULL, NULL, NULL, NULL),   -- a number the engine gives meaning to: a type, a model, a position
  ('Step', 'step', 'Step', 'StepID', 'step row'),
  ('UnitProcedure', 'step', 'UnitProcedure', 'UnitProcedureID', 'unit procedure of the step'),
  ('Operation', 'step', 'Operation', 'OperationID', 'operation of the step'),
  ('FieldGroup', 'step', 'TblGroupData', 'GroupID', 'parameter group of the step'),
  ('FieldRow', 'step', 'TblFieldData', 'FieldID', 'parameter row of the step'),
  ('FieldType', 'step', 'FieldTypeReference', 'FieldTypeID', 'field type'),
  ('CellType', 'step', 'CellType', 'CellTypeID', 'cell type of the step'),
  ('TextRecipeLine', 'step', 'TextRecipeRow', 'ID', 'text-recipe line of the step'),
  ('ProjectStep', 'project', 'ProjectStep', 'StepID', 'step of the project'),
  ('Process', 'project', 'Process', 'ProcessID', 'process'),
  ('Plan', 'project', 'ProductionPlan', 'PlanID', 'production plan'),
  ('EmissionControlPath', 'project', 'EmissionControlPath', 'EmissionControlPathID', 'emission-control path'),
  ('StreamCategory', 'project', 'StreamCategory', 'StreamCategoryID', 'stream category'),
  ('LaborGrade', 'project', 'LaborCategory', 'LaborGradeID', 'labour grade'),
  ('UOMSet', 'project', 'TblUOMSet', 'UOMSetID', 'unit set'),
  ('Calendar', 'project', 'Calendars', 'CalendarID', 'calendar'),
  ('EquipmentState', 'project', 'EquipmentStates', 'EqStateID', 'equipment state'),
  ('Equipment', 'equipment', 'ActualEquipment', 'ActualEquipmentID', 'unit'),
  ('EquipmentClass', 'equipment', 'EquipmentClass', 'EquipmentClassID', 'equipment class'),
  ('Plant', 'equipment', 'Plant', 'PlantID', 'plant'),
  ('PackagingMaterial', 'equipment', 'ActualPackagingMaterial', 'ActualPackagingMaterialID', 'packaging material'),
  ('PackagingMaterialClass', 'equipment', 'PackagingMaterialClass', 'PackagingMaterialClassID', 'packaging material class'),
  ('PackagingMaterialProperty', 'equipment', 'PackagingMaterialProperty', 'PackagingMaterialPropertyID', 'packaging material property'),
  ('CatalogEquipment', 'catalog', 'CatalogEquipment', 'CatalogEquipmentID', 'catalog item'),
  ('Material', 'materials', 'MaterialCommon', 'MaterialID', 'material'),
  ('ReactionSet', 'materials', 'ReactionDataSetTable', 'ReactionDataSetID', 'reaction set'),
  ('Reaction', 'materials', 'ReactionTable', 'ReactionID', 'reaction'),
  ('ReactionCoefficient', 'materials', 'RxnCoeffTable', 'CoefficientID', 'reaction coefficient');

CREATE TABLE FieldTypeReference (
  FieldTypeID INTEGER PRIMARY KEY,
  RefersTo    TEXT NOT NULL REFERENCES ReferenceKind (Kind),
  Empty       TEXT NOT NULL DEFAULT 'None' CHECK (Empty IN ('None', 'Warn', 'Error')),
  Missing     TEXT NOT NULL DEFAULT 'Error' CHECK (Missing IN ('Warn', 'Error')),
  NoneValue   INTEGER NOT NULL DEFAULT 0 CHECK (NoneValue IN (0, -1)),
  Kinds       TEXT,
  Classes     TEXT
);
-- 0 in a unit field names no unit: an error wherever the operation cannot go on without it.
INSERT INTO FieldTypeReference (FieldTypeID, RefersTo, Empty, Missing, Kinds) VALUES
  (100002, 'Equipment', 'Error', 'Error', 'Batch,Continuous,Storage,Pool'),  -- agitator
  (100005, 'Equipment', 'Error', 'Error', 'Batch,Pool'),                     -- second in-line filter
  (100012, 'Equipment', 'Error', 'Error', 'Batch,Continuous,Storage,Pool'),  -- condenser
  (100016, 'Equipment', 'Error', 'Error', 'Batch,Pool'),                     -- filter
  (100019, 'Equipment', 'Error', 'Error', 'Batch'),                          -- source unit: one unit
  (100023, 'Equipment', 'Error', 'Error', 'Batch,Continuous,Storage,Pool'),  -- in-line heat exchanger
  (100024, 'Equipment', 'Error', 'Error', 'Batch,Continuous,Storage,Pool'),  -- unit the reaction mass passes
  (100030, 'Equipment', 'Error', 'Error', 'Batch,Pool'),                     -- gas source or container destination
  (100054, 'Equipment', 'Error', 'Error', 'Batch,Pool'),
  (100069, 'Equipment', 'Error', 'Error', 'Batch,Pool'),                     -- destination units
  (100078, 'Equipment', 'Error', 'Error', 'Batch,Continuous,Storage,Pool'),  -- pass-through unit
  (100083, 'Equipment', 'Error', 'Error', 'Batch,Pool'),                     -- centrifuge or separator
  (100088, 'Equipment', 'Error', 'Error', 'Batch,Continuous,Storage,Pool'),
  (100094, 'Equipment', 'Error', 'Error', 'Batch,Pool'),                     -- the operation's equipment
  (100100, 'Equipment', 'Error', 'Error', 'Batch,Continuous,Storage,Pool'),
  (100117, 'Equipment', 'Error', 'Error', 'Batch,Pool'),                     -- unit a charge's contents are taken from
  (100134, 'Equipment', 'Error', 'Error', 'Batch,Pool'),                     -- in-line filter
  (100269, 'Equipment', 'Error', 'Error', 'Batch,Pool'),                     -- vessel a charge refers to
  (100280, 'Equipment', 'Error', 'Error', 'Batch,Pool'),                     -- the elution's feed units
  (100345, 'Equipment', 'Error', 'Error', 'Batch,Pool'),                     -- filter-dryer
  (100408, 'Equipment', 'Error', 'Error', 'Batch,Pool');                     -- clean-in-place unit
-- Units whose 0 is "none": the elution's reference units (its buffer sources) and the unit
-- whose maximum a state variable's share refers to.
INSERT INTO FieldTypeReference (FieldTypeID, RefersTo, Empty, Missing, Kinds) VALUES
  (100278, 'Equipment', 'None', 'Error', 'Batch,Pool'),   -- start reference unit
  (100279, 'Equipment', 'None', 'Error', 'Batch,Pool'),   -- end reference unit
  (100416, 'Equipment', 'None', 'Error', 'Batch');        -- a state variable's unit
INSERT INTO FieldTypeReference (FieldTypeID, RefersTo, Empty, Missing, Kinds) VALUES
  (100031, 'Material', 'None', 'Error', 'Pure'),      -- key component
  (100041, 'Material', 'None', 'Error', NULL),        -- components, gases and charged materials
  (100090, 'Material', 'None', 'Error', 'Utility'),   -- utility medium
  (100267, 'Material', 'None', 'Error', 'Pure'),      -- a charge's target component
  (100270, 'Material', 'None', 'Error', NULL),        -- a charge's reference material
  (100276, 'Material', 'None', 'Error', NULL),        -- start reference material
  (100277, 'Material', 'None', 'Error', NULL),        -- end reference material
  (100309, 'Material', 'None', 'Error', 'Pure'),      -- a vent's component pairs
  (100310, 'Material', 'None', 'Error', 'Pure'),      -- a vent's Henry components
  (100311, 'Material', 'None', 'Error', 'Pure'),      -- a vent's activity-coefficient components
  (100343, 'Material', 'None', 'Error', 'Pure');      -- a vent's composition
INSERT INTO FieldTypeReference (FieldTypeID, RefersTo, Empty, Missing, NoneValue) VALUES
  (100057, 'ReactionSet', 'None', 'Error', 0),
  (100153, 'CellType', 'None', 'Error', 0),
  (100177, 'FieldGroup', 'None', 'Error', 0),          -- the utility group of an in-line heat exchanger
  (100260, 'PackagingMaterial', 'None', 'Error', 0),   -- containers filled
  (100299, 'EmissionControlPath', 'None', 'Error', 0),
  (100413, 'EquipmentState', 'None', 'Error', 0),
  -- Without its cost row an operation still runs, as without the row that names it.
  (100092, 'StreamCategory', 'None', 'Warn', 0),
  (100157, 'LaborGrade', 'None', 'Warn', 0);
-- Numbers that name no row: air-emission model, activity-coefficient model, the presence
-- of a row, a service option, a measured property, a state variable and a switch.
INSERT INTO FieldTypeReference (FieldTypeID, RefersTo) VALUES
  (100107, 'Code'), (100168, 'Code'), (100181, 'Code'), (100298, 'Code'), (100301, 'Code'),
  (100415, 'Code'), (100417, 'Code');

-- What a field type takes in some operation types (0: every type) or group types (0: every
-- group type); NULL keeps the field type's own. The most specific rule applies: one of the
-- operation type before one of the group type.
CREATE TABLE FieldTypeReferenceRule (
  FieldTypeID     INTEGER NOT NULL REFERENCES FieldTypeReference (FieldTypeID),
  OperationTypeID INTEGER NOT NULL DEFAULT 0,
  GroupTypeID     INTEGER NOT NULL DEFAULT 0,
  Empty           TEXT CHECK (Empty IN ('None', 'Warn', 'Error')),
  Missing         TEXT CHECK (Missing IN ('Warn', 'Error')),
  Kinds           TEXT,
  Classes         TEXT,
  PRIMARY KEY (FieldTypeID, OperationTypeID, GroupTypeID)
);
INSERT INTO FieldTypeReferenceRule (FieldTypeID, OperationTypeID, GroupTypeID, Empty, Kinds) VALUES
  (100094, 54, 0, NULL, 'Batch,Continuous,Storage,Pool'),   -- the cell disrupter's unit
  (100094, 61, 0, NULL, 'Batch,Continuous,Storage,Pool'),   -- the sterilizer a transfer passes
  (100094, 0, 200026, NULL, 'Batch,Continuous,Storage,Pool'), -- a vent's unit
  (100094, 0, 200081, 'None', 'Batch,Continuous,Storage,Pool'), -- the unit of a measured property
  (100094, 0, 200089, NULL, 'Batch,Continuous,Storage,Pool'), -- an auxiliary unit
  (100019, 0, 200117, NULL, 'Batch,Continuous,Storage,Pool'), -- the unit an emission path serves
  (100019, 0, 200004, NULL, 'Batch,Pool'),                   -- a charge may draw on a pool's member of the batch
  (100019, 65, 0, 'None', NULL),                             -- a mill without a source mills what it holds
  (100057, 32, 0, 'Error', NULL);                            -- a react needs its reaction set
-- The continuous operations: the process unit is a continuous unit (of the class made for the
-- operation, where the engine knows one); the stream comes from and goes to one unit; their
-- other units may be of any kind, as for a batch operation's units the material only passes.
INSERT INTO FieldTypeReferenceRule (FieldTypeID, OperationTypeID, Kinds, Classes)
  SELECT 100094, o.type, 'Continuous', o.classes FROM (
    SELECT 37 AS type, NULL AS classes UNION ALL SELECT 38, 'Distillation Column - Continuous,Buffer Tank'
    UNION ALL SELECT 39, 'Dryer - Continuous,Buffer Tank' UNION ALL SELECT 40, NULL UNION ALL SELECT 41, 'Filter - Continuous,Buffer Tank'
    UNION ALL SELECT 50, NULL UNION ALL SELECT 62, NULL UNION ALL SELECT 67, NULL
    UNION ALL SELECT 79, 'Decanter - Continuous,Buffer Tank') AS o;
INSERT INTO FieldTypeReferenceRule (FieldTypeID, OperationTypeID, Kinds)
  SELECT f.field, o.type, f.kinds FROM (
    SELECT 37 AS type UNION ALL SELECT 38 UNION ALL SELECT 39 UNION ALL SELECT 40 UNION ALL SELECT 41
    UNION ALL SELECT 50 UNION ALL SELECT 62 UNION ALL SELECT 67 UNION ALL SELECT 79) AS o,
  (SELECT 100019 AS field, 'Batch,Continuous,Storage' AS kinds UNION ALL SELECT 100069, 'Batch,Continuous,Storage'
   UNION ALL SELECT 100005, 'Batch,Continuous,Storage,Pool' UNION ALL SELECT 100016, 'Batch,Continuous,Storage,Pool'
   UNION ALL SELECT 100030, 'Batch,Continuous,Storage,Pool' UNION ALL SELECT 100054, 'Batch,Continuous,Storage,Pool'
   UNION ALL SELECT 100083, 'Batch,Continuous,Storage,Pool' UNION ALL SELECT 100117, 'Batch,Continuous,Storage,Pool'
   UNION ALL SELECT 100134, 'Batch,Continuous,Storage,Pool' UNION ALL SELECT 100269, 'Batch,Continuous,Storage,Pool') AS f;

-- What each field type's DoubleValue holds: the quantity of a value given without a unit,
-- read in that quantity's internal unit (SI, kmol) and bounded by its limits, which the
-- engine holds; a value given with a unit holds the quantity of its unit, or the narrower one
-- named here (TimeOffset for Time). OperationTypeID narrows a field type that holds another
-- quantity in some operations (0: every operation). Number is a value a model or a workbook
-- gives meaning to, and only carried by the engine. Every field type whose DoubleValue an
-- operation reads has a row; a test fails on one read without it.
CREATE TABLE FieldTypeQuantity (
  FieldTypeID     INTEGER NOT NULL,
  OperationTypeID INTEGER NOT NULL DEFAULT 0,
  Quantity        TEXT NOT NULL,
  PRIMARY KEY (FieldTypeID, OperationTypeID)
);
INSERT INTO FieldTypeQuantity (FieldTypeID, Quantity) VALUES
  -- amounts (kg, kmol or m3 by their unit; kmol without one)
  (100004, 'Amount'), (100141, 'Amount'), (100142, 'Amount'), (100165, 'Amount'), (100196, 'Amount'),
  (100216, 'Amount'), (100242, 'Amount'), (100273, 'Amount'), (100290, 'Amount'), (100295, 'Amount'),
  (100317, 'Amount'), (100341, 'Amount'), (100389, 'Amount'), (100406, 'Amount'),
  -- times (s), and offsets from the operation's start, which may lie before it
  (100014, 'Time'), (100029, 'Time'), (100061, 'Time'), (100068, 'Time'), (100072, 'Time'), (100116, 'Time'),
  (100123, 'Time'), (100135, 'Time'), (100145, 'Time'), (100151, 'Time'), (100162, 'Time'), (100163, 'Time'),
  (100169, 'Time'), (100248, 'Time'), (100249, 'Time'), (100250, 'Time'), (100251, 'Time'), (100253, 'Time'),
  (100258, 'Time'), (100259, 'Time'), (100286, 'Time'), (100287, 'Time'), (100346, 'Time'), (100351, 'Time'),
  (100405, 'Time'),
  (100001, 'TimeOffset'), (100006, 'TimeOffset'),
  -- flows (kg/s, kmol/s or m3/s by their unit; kmol/s without one)
  (100018, 'Flow'), (100040, 'Flow'), (100080, 'Flow'), (100103, 'Flow'), (100113, 'Flow'), (100120, 'Flow'),
  (100176, 'Flow'), (100185, 'Flow'), (100202, 'Flow'), (100203, 'Flow'), (100288, 'Flow'), (100289, 'Flow'),
  (100349, 'Flow'), (100359, 'Flow'), (100370, 'Flow'), (100411, 'Flow'),
  -- temperatures (K), differences and rates of change
  (100028, 'Temperature'), (100037, 'Temperature'), (100046, 'Temperature'), (100065, 'Temperature'),
  (100066, 'Temperature'), (100070, 'Temperature'), (100131, 'Temperature'), (100160, 'Temperature'),
  (100161, 'Temperature'), (100164, 'Temperature'), (100224, 'Temperature'), (100358, 'Temperature'),
  (100410, 'Temperature'), (100412, 'Temperature'),
  (100067, 'TemperatureRate'),
  -- pressures (Pa)
  (100027, 'Pressure'), (100036, 'Pressure'), (100051, 'Pressure'), (100052, 'Pressure'), (100136, 'Pressure'),
  (100172, 'Pressure'), (100254, 'Pressure'), (100256, 'Pressure'), (100257, 'Pressure'), (100342, 'Pressure'),
  -- percentages
  (100047, 'Percent'), (100048, 'Percent'), (100049, 'Percent'), (100228, 'Percent'), (100229, 'Percent'),
  (100274, 'Percent'), (100275, 'Percent'), (100335, 'Percent'), (100337, 'Percent'), (100395, 'Percent'),
  (100407, 'Percent'),
  -- energies and powers
  (100025, 'EnergyPerMass'), (100132, 'EnergyPerMass'), (100247, 'EnergyPerMass'),
  (100184, 'Power'), (100223, 'Power'),
  (100074, 'HeatTransferCoefficient'), (100076, 'HeatTransferCoefficient'),
  -- lengths, areas, speeds
  (100101, 'Length'), (100175, 'Length'), (100237, 'Length'), (100238, 'Length'), (100239, 'Length'),
  (100190, 'Area'), (100232, 'Area'),
  (100003, 'RotationalSpeed'), (100244, 'RotationalSpeed'), (100318, 'RotationalSpeed'), (100319, 'RotationalSpeed'),
  (100383, 'Frequency'),
  (100121, 'Velocity'), (100281, 'Velocity'),
  -- fluxes, column rates and volumes, resistances, densities
  (100155, 'VolumeFlux'), (100233, 'MassFlux'), (100419, 'Velocity'),
  (100183, 'BedVolumeRate'), (100271, 'RelativeVolume'),
  (100008, 'CakeResistance'), (100170, 'MediumResistance'),
  (100039, 'Density'), (100245, 'MassRatio'), (100420, 'MolecularWeight'),
  -- plain numbers
  (100045, 'Count'), (100084, 'Count'), (100146, 'Count'), (100150, 'Count'), (100213, 'Count'),
  (100062, 'Ratio'), (100156, 'Ratio'), (100201, 'Ratio'), (100285, 'Ratio'),
  (100082, 'Share'), (100085, 'Share'), (100154, 'Share'), (100193, 'Share'), (100204, 'Share'), (100235, 'Share'),
  (100240, 'Share'), (100292, 'Share'), (100293, 'Share'), (100344, 'Share'),
  (100291, 'Fraction'),
  (100007, 'Exponent'),
  -- carried for a model, a workbook or a measurement that gives them their meaning, and costs
  (100098, 'Number'), (100152, 'Number'), (100167, 'Number'), (100284, 'Number'), (100316, 'Number'),
  (100367, 'Number'), (100180, 'Number'),
  -- a state variable's value: an agitator's speed without a unit (a pressure takes its unit)
  (100416, 'RotationalSpeed');
INSERT INTO FieldTypeQuantity (FieldTypeID, OperationTypeID, Quantity) VALUES
  (100142, 13, 'Percent'), (100142, 44, 'Percent'),                           -- a column's removal percent
  (100152, 54, 'TemperatureDifference'),                                      -- the cell disrupter's rise
  (100257, 14, 'Count'), (100257, 17, 'Count'), (100257, 52, 'Count'),         -- a still's receiver vent option
  (100344, 88, 'Fraction');                                                   -- a packed bed's void fraction

-- The id columns of every database's tables. FilterColumn and FilterValue: the column holds
-- an id of the kind only in rows whose FilterColumn holds FilterValue. CheckedBy 'Reader':
-- the reader that builds the recipe chart or the plan checks the column itself, with the
-- element or step it names.
CREATE TABLE ColumnReference (
  DatabaseName TEXT NOT NULL,
  TableName    TEXT NOT NULL,
  ColumnName   TEXT NOT NULL,
  FilterColumn TEXT NOT NULL DEFAULT '',
  FilterValue  TEXT NOT NULL DEFAULT '',
  RefersTo     TEXT NOT NULL REFERENCES ReferenceKind (Kind),
  Empty        TEXT NOT NULL DEFAULT 'None' CHECK (Empty IN ('None', 'Warn', 'Error')),
  Missing      TEXT NOT NULL DEFAULT 'Error' CHECK (Missing IN ('Warn', 'Error')),
  NoneValue    INTEGER NOT NULL DEFAULT 0 CHECK (NoneValue IN (0, -1)),
  Kinds        TEXT,
  CheckedBy    TEXT NOT NULL DEFAULT 'Map' CHECK (CheckedBy IN ('Map', 'Reader')),
  PRIMARY KEY (DatabaseName, TableName, ColumnName, FilterValue)
);
-- A row's own id, or a number that names no row.
INSERT INTO ColumnReference (DatabaseName, TableName, ColumnName, RefersTo) VALUES
  ('step', 'CellType', 'CellTypeID', 'Key'),
  ('step', 'DesignSpecifications', 'DesignSpecificationID', 'Key'),
  ('step', 'FieldTypeReference', 'FieldTypeID', 'Key'),
  ('step', 'FieldTypeReferenceRule', 'FieldTypeID', 'Code'),
  ('step', 'FieldTypeReferenceRule', 'OperationTypeID', 'Code'),
  ('step', 'FieldTypeReferenceRule', 'GroupTypeID', 'Code'),
  ('step', 'Operation', 'OperationID', 'Key'),
  ('step', 'Operation', 'ModelTypeID', 'Code'),         -- a model variant; without one the name stays empty
  ('step', 'OperationConditionalLogicParameter', 'LinkID', 'Key'),
  ('step', 'OperationTransition', 'OperationTransitionID', 'Key'),
  ('step', 'ParallelBlockScheduleOption', 'BlockID', 'Code'),
  ('step', 'Step', 'StepID', 'Key'),
  ('step', 'Step', 'KeyStreamID', 'Code'),   -- the last run's key stream, in that run's numbering
  ('step', 'StepEquipment', 'StepEquipmentID', 'Key'),
  ('step', 'TblFieldData', 'FieldID', 'Key'),
  ('step', 'TblFieldData', 'FieldTypeID', 'Code'),
  ('step', 'TblGroupData', 'GroupID', 'Key'),
  ('step', 'TblGroupData', 'GroupTypeID', 'Code'),
  ('step', 'TblRangeData', 'RangeDataID', 'Key'),
  ('step', 'TblRangeData', 'RangeTypeID', 'Code'),
  ('step', 'UnitProcedure', 'UnitProcedureID', 'Key'),
  ('step', 'UnitProcedureConditionalLogicParameter', 'LinkID', 'Key'),
  ('step', 'UnitProcedureTransition', 'UnitProcedureTransitionID', 'Key'),
  ('project', 'CalculatedCostFactorLibrary', 'CalculatedCostFactorID', 'Key'),
  ('project', 'CalendarExceptions', 'CalendarExceptionID', 'Key'),
  ('project', 'Calendars', 'CalendarID', 'Key'),
  ('project', 'EmissionControlPath', 'EmissionControlPathID', 'Key'),
  ('project', 'EquipmentStateVariables', 'EqStateVariableID', 'Key'),
  ('project', 'EquipmentStateVariables', 'VariableID', 'Code'),
  ('project', 'EquipmentStates', 'EqStateID', 'Key'),
  ('project', 'LaborCategory', 'LaborGradeID', 'Key'),
  ('project', 'MinimumBatchSizeOptions', 'OperationID', 'Code'),   -- an operation type
  ('project', 'ModelsLibrary', 'ModelTypeID', 'Key'),
  ('project', 'OperationSpecificEquipmentCalendar', 'OperationID', 'Code'),  -- an operation type
  ('project', 'OperationsLibrary', 'OperationTypeID', 'Key'),
  ('project', 'PREFER-CostFactors', 'CostFactorID', 'Key'),
  ('project', 'PREFER-DefaultECP', 'DefaultECPID', 'Key'),
  ('project', 'PREFER-ItemizedCostFactors', 'ItemizedCostFactorID', 'Key'),
  ('project', 'PREFER-MaximumEmissions', 'AirEmissionModelID', 'Code'),
  ('project', 'PREFER-OperationDefaults', 'OPDefaultID', 'Key'),
  ('project', 'PREFER-ResultRounding', 'ResultRoundingID', 'Key'),
  ('project', 'PREFER-VaporEmissionModel', 'OperationTypeID', 'Code'),
  ('project', 'PREFER-VaporEmissionModel', 'AirEmissionModelID', 'Code'),
  ('project', 'TblECDFlashDetail', 'UtilityContactID', 'Code'),
  ('project', 'PlanRequirements', 'RequirementID', 'Key'),
  -- The requirement a plan's rows came from: copied to the run's results as it is.
  ('project', 'PlanSummary', 'RequirementID', 'Code'),
  ('project', 'ProductionPlanDetail', 'RequirementID', 'Code'),
  ('project', 'Process', 'ProcessID', 'Key'),
  ('project', 'ProductionPlan', 'PlanID', 'Key'),
  ('project', 'ProductionPlanDetail', 'LineItemID', 'Key'),
  ('project', 'ProjectStep', 'StepID', 'Key'),
  ('project', 'ProjectStep', 'ProjectID', 'Code'),
  ('project', 'SimulationOption', 'SimulationOptionID', 'Key'),
  ('project', 'SimulationOption', 'ProjectID', 'Code'),
  ('project', 'SimulationOption', 'RangeTypeID', 'Code'),
  ('project', 'StepFinalEquipmentContents', 'StepFinalEquipmentContentsID', 'Key'),
  ('project', 'StepToProcess', 'StepToProcessID', 'Key'),
  ('project', 'StreamCategory', 'StreamCategoryID', 'Key'),
  ('project', 'TblUOMSet', 'UOMSetID', 'Key'),
  ('project', 'TblUOMSetDetail', 'UOMSetDetailID', 'Key'),
  ('project', 'UnitsLibrary', 'UnitsLibraryID', 'Key'),
  ('equipment', 'ActualEquipment', 'ActualEquipmentID', 'Key'),
  -- Where a unit stands: copied to the run's reports as it is; the run reads no row of it.
  ('equipment', 'ActualEquipment', 'AreaID', 'Code'),
  ('equipment', 'ActualEquipment', 'FactoryID', 'Code'),
  ('equipment', 'ActualEquipment', 'BuildingID', 'Code'),
  ('equipment', 'ActualEquipmentProperty', 'PropertyRowID', 'Key'),
  ('equipment', 'ActualEquipmentProperty', 'EquipmentPropertyID', 'Code'),
  ('equipment', 'ActualPackagingMaterial', 'ActualPackagingMaterialID', 'Key'),
  ('equipment', 'Area', 'AreaID', 'Key'),
  ('equipment', 'AssociatedEquipment', 'AssociationID', 'Key'),
  ('equipment', 'Building', 'BuildingID', 'Key'),
  ('equipment', 'CustomEquipmentDropDown', 'DropDownID', 'Key'),
  ('equipment', 'EquipmentClass', 'EquipmentClassID', 'Key'),
  ('equipment', 'Factory', 'FactoryID', 'Key'),
  ('equipment', 'PackagingMaterialClass', 'PackagingMaterialClassID', 'Key'),
  ('equipment', 'PackagingMaterialProperty', 'PackagingMaterialPropertyID', 'Key'),
  ('equipment', 'Plant', 'PlantID', 'Key'),
  ('materials', 'ActualMaterialProperty', 'MaterialPropertyID', 'Code'),
  ('materials', 'InorganicsAMP', 'MaterialPropertyID', 'Code'),
  ('materials', 'MaterialCommon', 'MaterialID', 'Key'),
  ('materials', 'MaterialCommon', 'MaterialTypeID', 'Code'),
  ('materials', 'PureCompsAMP', 'MaterialPropertyID', 'Code'),
  ('materials', 'ReactionDataSetTable', 'ReactionDataSetID', 'Key'),
  ('materials', 'ReactionTable', 'ReactionID', 'Key'),
  ('materials', 'RxnCoeffTable', 'CoefficientID', 'Key'),
  ('materials', 'SolidsAMP', 'MaterialPropertyID', 'Code'),
  ('catalog', 'CatalogEquipment', 'CatalogEquipmentID', 'Key'),
  ('catalog', 'CatalogEquipmentProperty', 'PropertyRowID', 'Key'),
  ('catalog', 'CatalogEquipmentProperty', 'EquipmentPropertyID', 'Code');
-- References. A row whose parent id names nothing is never read by the run: a warning. An id
-- the run computes with names a row it needs: an error.
INSERT INTO ColumnReference (DatabaseName, TableName, ColumnName, RefersTo, Empty, Missing, NoneValue, Kinds) VALUES
  -- The step's own rows.
  ('step', 'ActivityCoefficient', 'StepID', 'Step', 'None', 'Warn', 0, NULL),
  ('step', 'ActivityCoefficient', 'MaterialID', 'Material', 'Error', 'Error', 0, NULL),
  ('step', 'CellType', 'StepID', 'Step', 'None', 'Warn', 0, NULL),
  ('step', 'DesignSpecifications', 'StepID', 'Step', 'None', 'Warn', 0, NULL),
  ('step', 'DesignSpecifications', 'FacilityID', 'Plant', 'None', 'Warn', 0, NULL),
  ('step', 'Operation', 'UnitProcedureID', 'UnitProcedure', 'Warn', 'Warn', 0, NULL),
  ('step', 'OperationConditionalLogicParameter', 'StepID', 'Step', 'None', 'Warn', 0, NULL),
  ('step', 'OperationConditionalLogicParameter', 'CurrentOperationID', 'Operation', 'Error', 'Error', 0, NULL),
  ('step', 'OperationConditionalLogicParameter', 'OperationParameterID', 'Operation', 'Error', 'Error', 0, NULL),
  ('step', 'OperationScaleFactor', 'StepID', 'Step', 'None', 'Warn', 0, NULL),
  ('step', 'OperationScaleFactor', 'OperationID', 'Operation', 'Warn', 'Warn', 0, NULL),
  ('step', 'ParallelBlockScheduleOption', 'StepID', 'Step', 'None', 'Warn', 0, NULL),
  ('step', 'PrevScaleInvariantOperation', 'StepID', 'Step', 'None', 'Warn', 0, NULL),
  ('step', 'PrevScaleInvariantOperation', 'OperationID', 'Operation', 'Warn', 'Warn', 0, NULL),
  ('step', 'ScaleInvariantOperation', 'StepID', 'Step', 'None', 'Warn', 0, NULL),
  ('step', 'ScaleInvariantOperation', 'OperationID', 'Operation', 'Warn', 'Warn', 0, NULL),
  ('step', 'ScalingUndo', 'StepID', 'Step', 'None', 'Warn', 0, NULL),
  ('step', 'ScalingUndoOperationFactor', 'StepID', 'Step', 'None', 'Warn', 0, NULL),
  ('step', 'ScalingUndoOperationFactor', 'OperationID', 'Operation', 'Warn', 'Warn', 0, NULL),
  ('step', 'ScalingUndoField', 'StepID', 'Step', 'None', 'Warn', 0, NULL),
  ('step', 'ScalingUndoField', 'FieldID', 'FieldRow', 'Warn', 'Warn', 0, NULL),
  -- -1 leaves a key component unnamed (a step of no key output has no batch size to give).
  ('step', 'Step', 'KeyInputIntermediateID', 'Material', 'None', 'Error', -1, 'Pure'),
  ('step', 'Step', 'KeyOutputIntermediateID', 'Material', 'None', 'Error', -1, 'Pure'),
  ('step', 'Step', 'InputIntermediate2ID', 'Material', 'None', 'Error', 0, 'Pure'),
  ('step', 'Step', 'InputIntermediate3ID', 'Material', 'None', 'Error', 0, 'Pure'),
  ('step', 'Step', 'OutputIntermediate2ID', 'Material', 'None', 'Error', 0, 'Pure'),
  ('step', 'Step', 'OutputIntermediate3ID', 'Material', 'None', 'Error', 0, 'Pure'),
  ('step', 'Step', 'PlantID', 'Plant', 'None', 'Error', 0, NULL),
  ('step', 'Step', 'InputUOMSetID', 'UOMSet', 'None', 'Warn', -1, NULL),
  ('step', 'Step', 'OutputUOMSetID', 'UOMSet', 'None', 'Error', -1, NULL),
  -- What the last run wrote back: the run does without them.
  ('step', 'Step', 'KeyOperationID', 'Operation', 'None', 'Warn', 0, NULL),
  ('step', 'Step', 'KeyVesselID', 'Equipment', 'None', 'Warn', 0, NULL),
  ('step', 'StepEquipment', 'StepID', 'Step', 'None', 'Warn', 0, NULL),
  ('step', 'StepEquipment', 'EquipmentID', 'Equipment', 'None', 'Warn', 0, NULL),
  ('step', 'StepEquipment', 'EquipmentClassID', 'EquipmentClass', 'None', 'Warn', 0, NULL),
  ('step', 'TblFieldData', 'GroupID', 'FieldGroup', 'Warn', 'Warn', 0, NULL),
  ('step', 'TblGroupData', 'OperationID', 'Operation', 'Warn', 'Warn', 0, NULL),
  ('step', 'TblRangeData', 'FieldID', 'FieldRow', 'Warn', 'Warn', 0, NULL),
  ('step', 'TextRecipe', 'StepID', 'Step', 'None', 'Warn', 0, NULL),
  ('step', 'TextRecipeRow', 'StepID', 'Step', 'None', 'Warn', 0, NULL),
  ('step', 'UnitProcedure', 'StepID', 'Step', 'None', 'Warn', 0, NULL),
  ('step', 'UnitProcedure', 'PrimaryEquipmentID', 'Equipment', 'None', 'Warn', 0, NULL),
  ('step', 'UnitProcedureConditionalLogicParameter', 'StepID', 'Step', 'None', 'Warn', 0, NULL),
  ('step', 'UnitProcedureConditionalLogicParameter', 'CurrentUnitProcedureID', 'UnitProcedure', 'Error', 'Error', 0, NULL),
  ('step', 'UnitProcedureConditionalLogicParameter', 'UnitProcedureParameterID', 'UnitProcedure', 'Error', 'Error', 0, NULL),
  -- The project's processes and plans.
  ('project', 'PlanRequirements', 'PlanID', 'Plan', 'Warn', 'Warn', 0, NULL),
  ('project', 'PlanSummary', 'PlanID', 'Plan', 'Warn', 'Warn', 0, NULL),
  ('project', 'PlanSummary', 'StepID', 'ProjectStep', 'Warn', 'Warn', 0, NULL),
  ('project', 'Process', 'KeyRawMaterialID', 'Material', 'None', 'Warn', 0, NULL),
  ('project', 'Process', 'FinalProductMaterialID', 'Material', 'None', 'Warn', 0, NULL),
  ('project', 'Process', 'OutputUOMSetID', 'UOMSet', 'None', 'Error', -1, NULL),
  ('project', 'ProcessRunPlan', 'PlanID', 'Plan', 'Warn', 'Warn', 0, NULL),
  ('project', 'ProductionPlan', 'OutputUOMSetID', 'UOMSet', 'None', 'Error', -1, NULL),
  ('project', 'ProductionPlanDetail', 'PlanID', 'Plan', 'Warn', 'Warn', 0, NULL),
  ('project', 'ProductionPlanDetail', 'PlantID', 'Plant', 'None', 'Warn', 0, NULL),
  ('project', 'SharedExclusiveEquipment', 'EquipmentID', 'Equipment', 'Error', 'Error', 0, NULL),
  ('project', 'SharedExclusiveEquipment', 'PlanID', 'Plan', 'Warn', 'Warn', 0, NULL),
  ('project', 'StepFinalEquipmentContents', 'StepID', 'ProjectStep', 'Warn', 'Warn', 0, NULL),
  ('project', 'StepFinalEquipmentContents', 'EquipmentID', 'Equipment', 'Error', 'Error', 0, NULL),
  ('project', 'StepFinalEquipmentContents', 'MaterialID', 'Material', 'Error', 'Error', 0, NULL),
  ('project', 'StepToProcess', 'ProcessID', 'Process', 'Warn', 'Warn', 0, NULL),
  -- Calendars, units of measure and equipment states.
  ('project', 'CalendarExceptions', 'CalendarID', 'Calendar', 'Warn', 'Warn', 0, NULL),
  ('project', 'CalendarWorkingTimes', 'CalendarID', 'Calendar', 'Warn', 'Warn', 0, NULL),
  ('project', 'TblUOMSetDetail', 'UOMSetID', 'UOMSet', 'Warn', 'Warn', 0, NULL),
  ('project', 'EquipmentStateVariables', 'EqStateID', 'EquipmentState', 'Warn', 'Warn', 0, NULL),
  ('project', 'PREFER-NonCondensableMaterials', 'MaterialID', 'Material', 'Error', 'Error', 0, NULL),
  ('project', 'PREFER-VaporEmissionModel', 'EquipmentFieldTypeID', 'FieldType', 'Warn', 'Warn', 0, 'Equipment'),
  -- Emission control: a device is a unit of a device class; the vapour leaves by one unit.
  ('project', 'PREFER-DefaultECP', 'EquipmentID', 'Equipment', 'Warn', 'Warn', 0, NULL),
  ('project', 'PREFER-DefaultECP', 'EmissionControlPathID', 'EmissionControlPath', 'Error', 'Error', 0, NULL),
  ('project', 'ECPEquipmentSequence', 'EmissionControlPathID', 'EmissionControlPath', 'Warn', 'Warn', 0, NULL),
  ('project', 'ECPEquipmentSequence', 'EquipmentID', 'Equipment', 'Error', 'Error', 0, 'Device'),
  ('project', 'EmissionControlPath', 'PlantID', 'Plant', 'None', 'Warn', 0, NULL),
  ('project', 'EmissionControlPath', 'FinalDestinationEquipmentID', 'Equipment', 'None', 'Error', -1, 'Batch'),
  ('project', 'TblECD', 'PlantID', 'Plant', 'Warn', 'Warn', 0, NULL),
  ('project', 'TblECD', 'EquipmentID', 'Equipment', 'Warn', 'Warn', 0, NULL),
  ('project', 'TblECDCategoryEfficiency', 'EquipmentID', 'Equipment', 'Warn', 'Warn', 0, NULL),
  ('project', 'TblECDComponentEfficiency', 'EquipmentID', 'Equipment', 'Warn', 'Warn', 0, NULL),
  ('project', 'TblECDComponentEfficiency', 'ComponentID', 'Material', 'Error', 'Error', 0, 'Pure'),
  ('project', 'TblECDGeneratedComponent', 'EquipmentID', 'Equipment', 'Warn', 'Warn', 0, NULL),
  ('project', 'TblECDGeneratedComponent', 'ComponentID', 'Material', 'Error', 'Error', 0, 'Pure'),
  ('project', 'TblECDLiquidRingVacuumPump', 'EquipmentID', 'Equipment', 'Warn', 'Warn', 0, NULL),
  ('project', 'TblECDFlashDetail', 'EquipmentID', 'Equipment', 'Warn', 'Warn', 0, NULL),
  ('project', 'TblECDFlashDetail', 'CondensateCategoryID', 'StreamCategory', 'None', 'Warn', 0, NULL),
  ('project', 'TblECDFlashDetail', 'CondensateDestinationID', 'Equipment', 'None', 'Error', 0, 'Batch,Pool'),
  ('project', 'TblECDFlashDetail', 'UtilityID', 'Material', 'None', 'Error', 0, 'Utility'),
  ('project', 'TblECDCondenserDetail', 'EquipmentID', 'Equipment', 'Warn', 'Warn', 0, NULL),
  ('project', 'TblECDCondenserDetail', 'CondensateCategoryID', 'StreamCategory', 'None', 'Warn', 0, NULL),
  ('project', 'TblECDCondenserDetail', 'CondensateDestinationID', 'Equipment', 'None', 'Error', 0, 'Batch,Pool'),
  ('project', 'TblECDCondenserDetail', 'UtilityID', 'Material', 'None', 'Error', 0, 'Utility'),
  -- The plant's units.
  ('equipment', 'ActualEquipment', 'EquipmentClassID', 'EquipmentClass', 'Error', 'Error', 0, NULL),
  ('equipment', 'ActualEquipment', 'PlantID', 'Plant', 'None', 'Warn', 0, NULL),
  ('equipment', 'ActualEquipmentProperty', 'ActualEquipmentID', 'Equipment', 'Warn', 'Warn', 0, NULL),
  ('equipment', 'ActualPackagingMaterial', 'PackagingMaterialClassID', 'PackagingMaterialClass', 'None', 'Warn', 0, NULL),
  ('equipment', 'ActualPackagingMaterialProperty', 'ActualPackagingMaterialID', 'PackagingMaterial', 'Warn', 'Warn', 0, NULL),
  ('equipment', 'ActualPackagingMaterialProperty', 'PackagingMaterialPropertyID', 'PackagingMaterialProperty', 'Warn', 'Warn', 0, NULL),
  ('equipment', 'Area', 'PlantID', 'Plant', 'None', 'Warn', 0, NULL),
  ('equipment', 'Building', 'PlantID', 'Plant', 'None', 'Warn', 0, NULL),
  ('equipment', 'Factory', 'PlantID', 'Plant', 'None', 'Warn', 0, NULL),
  ('equipment', 'AssociatedEquipment', 'ActualEquipmentID', 'Equipment', 'Warn', 'Warn', 0, NULL),
  ('equipment', 'AssociatedEquipment', 'AssociatedEquipmentID', 'Equipment', 'Error', 'Error', 0, 'Batch,Continuous'),
  ('equipment', 'CustomEquipmentDropDown', 'EquipClassID', 'EquipmentClass', 'Warn', 'Warn', 0, NULL),
  ('equipment', 'EquipmentPool', 'EquipmentPoolID', 'Equipment', 'Warn', 'Warn', 0, 'Pool'),
  ('equipment', 'EquipmentPool', 'EquipmentID', 'Equipment', 'Error', 'Error', 0, 'Batch,Continuous'),
  ('equipment', 'Plant', 'CalendarID', 'Calendar', 'None', 'Warn', 0, NULL),
  ('catalog', 'CatalogEquipment', 'EquipmentClassID', 'EquipmentClass', 'Warn', 'Warn', 0, NULL),
  ('catalog', 'CatalogEquipmentProperty', 'CatalogEquipmentID', 'CatalogEquipment', 'Warn', 'Warn', 0, NULL),
  -- Materials and reactions.
  ('materials', 'ActualMaterialProperty', 'MaterialID', 'Material', 'Warn', 'Warn', 0, NULL),
  ('materials', 'PureCompsAMP', 'MaterialID', 'Material', 'Warn', 'Warn', 0, NULL),
  ('materials', 'InorganicsAMP', 'MaterialID', 'Material', 'Warn', 'Warn', 0, NULL),
  ('materials', 'SolidsAMP', 'MaterialID', 'Material', 'Warn', 'Warn', 0, NULL),
  ('materials', 'MaterialComposition', 'MaterialID', 'Material', 'Warn', 'Warn', 0, NULL),
  ('materials', 'MaterialComposition', 'ComponentID', 'Material', 'Error', 'Error', 0, NULL),
  ('materials', 'MaterialSizeDistribution', 'MaterialID', 'Material', 'Warn', 'Warn', 0, NULL),
  ('materials', 'AdsorptionConstantCoefficients', 'ReactionID', 'Reaction', 'Warn', 'Warn', 0, NULL),
  ('materials', 'AdsorptionConcentrationExponents', 'CoefficientID', 'ReactionCoefficient', 'Warn', 'Warn', 0, NULL),
  -- A reaction or coefficient cut off from its set or reaction changes what the sets the
  -- steps use make, and the run cannot tell whose it was: an error.
  ('materials', 'ReactionTable', 'ReactionDataSetID', 'ReactionSet', 'Error', 'Error', 0, NULL),
  ('materials', 'ReactionTable', 'KeyComponentID', 'Material', 'None', 'Error', 0, 'Pure'),
  ('materials', 'RxnCoeffTable', 'ReactionID', 'Reaction', 'Error', 'Error', 0, NULL),
  ('materials', 'RxnCoeffTable', 'ComponentID', 'Material', 'Error', 'Error', 0, 'Pure');
-- Ids a column holds only in some rows: a plan requirement names a step or a process, and a
-- service's property 469 the component its medium is made of.
INSERT INTO ColumnReference (DatabaseName, TableName, ColumnName, FilterColumn, FilterValue, RefersTo, Empty, Missing) VALUES
  ('project', 'PlanRequirements', 'StepOrProcessID', 'StepOrProcess', 'Step', 'ProjectStep', 'Error', 'Error'),
  ('project', 'PlanRequirements', 'StepOrProcessID', 'StepOrProcess', 'Process', 'Process', 'Error', 'Error'),
  ('materials', 'ActualMaterialProperty', 'IntegerValue', 'MaterialPropertyID', '469', 'Material', 'Error', 'Error');
-- Read and checked by the chart, text-recipe and plan readers, with the element they must name.
INSERT INTO ColumnReference (DatabaseName, TableName, ColumnName, RefersTo, Empty, Missing, CheckedBy) VALUES
  ('step', 'Operation', 'OperationTypeID', 'Code', 'Error', 'Error', 'Reader'),
  ('step', 'OperationTransition', 'UnitProcedureID', 'UnitProcedure', 'Error', 'Error', 'Reader'),
  ('step', 'OperationTransition', 'FromOperationID', 'Operation', 'Error', 'Error', 'Reader'),
  ('step', 'OperationTransition', 'ToOperationID', 'Operation', 'Error', 'Error', 'Reader'),
  ('step', 'UnitProcedureTransition', 'StepID', 'Step', 'None', 'Warn', 'Reader'),
  ('step', 'UnitProcedureTransition', 'FromUnitProcedureID', 'UnitProcedure', 'Error', 'Error', 'Reader'),
  ('step', 'UnitProcedureTransition', 'ToUnitProcedureID', 'UnitProcedure', 'Error', 'Error', 'Reader'),
  ('step', 'TextRecipeRow', 'ID', 'TextRecipeLine', 'None', 'Error', 'Reader'),
  ('project', 'ProductionPlanDetail', 'StepID', 'ProjectStep', 'Error', 'Error', 'Reader'),
  ('project', 'StepToProcess', 'StepID', 'ProjectStep', 'Error', 'Error', 'Reader');
-- A text recipe's breakpoint or description names a unit procedure or an operation by its kind.
INSERT INTO ColumnReference (DatabaseName, TableName, ColumnName, FilterColumn, FilterValue, RefersTo, Empty, Missing) VALUES
  ('step', 'TextRecipe', 'ID', 'Kind', 'Unit Procedure', 'UnitProcedure', 'Warn', 'Warn'),
  ('step', 'TextRecipe', 'ID', 'Kind', 'Operation', 'Operation', 'Warn', 'Warn');
-- The run's results: every id there is one the run wrote.
INSERT INTO ColumnReference (DatabaseName, TableName, ColumnName, RefersTo) VALUES
  ('results', '*', '*', 'Key');
-- The field types' quantities name field and operation types by their numbers.
INSERT INTO ColumnReference (DatabaseName, TableName, ColumnName, RefersTo) VALUES
  ('step', 'FieldTypeQuantity', 'FieldTypeID', 'Code'),
  ('step', 'FieldTypeQuantity', 'OperationTypeID', 'Code');

-- -1 asks for any group index, sequence number or equipment / material id. Rows come in
-- key order; a reader that needs another order says so (see the parameter-store sets).
INSERT INTO QueryDefs (Name, Sql) VALUES
('QryTblFieldDataForGroupIDFieldTypeID',
 'SELECT DoubleValue, FieldID, FieldTypeID, GroupID, LongValue, StringValue, UOM, SubGroupIndex
  FROM TblFieldData
  WHERE GroupID = :PGroupID AND FieldTypeID = :PFieldTypeID
  ORDER BY FieldID'),
('QryTblGroupDataForOperationIDGroupTypeIDGroupIndex',
 'SELECT GroupID, OperationID, GroupTypeID, GroupIndex, SequenceNumber
  FROM TblGroupData
  WHERE OperationID = :POperationID AND GroupTypeID = :PGroupTypeID
    AND (:PGroupIndex = -1 OR GroupIndex = :PGroupIndex)
    AND (:PSequenceNumber = -1 OR SequenceNumber = :PSequenceNumber)
  ORDER BY GroupID'),
('QryFieldDataTblForEqFieldType',
 'SELECT f.DoubleValue, f.FieldID, f.FieldTypeID, f.GroupID, f.LongValue, f.StringValue, f.UOM, f.SubGroupIndex
  FROM TblFieldData AS f INNER JOIN TblGroupData AS g ON g.GroupID = f.GroupID
  WHERE g.OperationID = :POperationID AND f.FieldTypeID = :PFieldTypeID
  ORDER BY f.FieldID'),
('QryFieldTypeInStep',
 'SELECT f.FieldID, f.GroupID, f.SubGroupIndex, f.FieldTypeID, f.DoubleValue, f.LongValue, f.UOM, f.StringValue,
         g.OperationID
  FROM TblFieldData AS f INNER JOIN TblGroupData AS g ON g.GroupID = f.GroupID
  WHERE f.FieldTypeID = :PFieldTypeID
  ORDER BY f.FieldID'),
('QryTblFieldDataForEquipmentID',
 'SELECT g.OperationID, f.FieldID, f.GroupID, f.SubGroupIndex, f.FieldTypeID, f.DoubleValue, f.LongValue, f.UOM,
         f.StringValue, f.FieldID AS OpFieldID, g.GroupTypeID
  FROM TblFieldData AS f
       INNER JOIN TblGroupData AS g ON g.GroupID = f.GroupID
       INNER JOIN FieldTypeReference AS r ON r.FieldTypeID = f.FieldTypeID AND r.RefersTo = ''Equipment''
  WHERE (:EqID = -1 OR f.LongValue = :EqID)
  ORDER BY f.FieldID'),
('QryFieldReferencesOfOperation',
 'SELECT f.FieldID, f.GroupID, f.SubGroupIndex, f.FieldTypeID, f.LongValue, g.GroupTypeID, r.RefersTo,
         COALESCE(u.Empty, r.Empty) AS Empty, COALESCE(u.Missing, r.Missing) AS Missing, r.NoneValue,
         COALESCE(u.Kinds, r.Kinds) AS Kinds, COALESCE(u.Classes, r.Classes) AS Classes
  FROM TblFieldData AS f
       INNER JOIN TblGroupData AS g ON g.GroupID = f.GroupID
       LEFT JOIN FieldTypeReference AS r ON r.FieldTypeID = f.FieldTypeID
       LEFT JOIN FieldTypeReferenceRule AS u ON u.rowid =
         (SELECT x.rowid FROM FieldTypeReferenceRule AS x
          WHERE x.FieldTypeID = f.FieldTypeID AND x.OperationTypeID IN (0, :POperationTypeID)
            AND x.GroupTypeID IN (0, g.GroupTypeID)
          ORDER BY (x.OperationTypeID <> 0) * 2 + (x.GroupTypeID <> 0) DESC LIMIT 1)
  WHERE g.OperationID = :POperationID AND f.LongValue IS NOT NULL
  ORDER BY f.FieldID'),
('QryTblFieldDataForMaterialID',
 'SELECT g.OperationID, f.FieldID, f.GroupID, f.SubGroupIndex, f.FieldTypeID, f.DoubleValue, f.LongValue, f.UOM,
         f.StringValue, f.FieldID AS OpFieldID
  FROM TblFieldData AS f
       INNER JOIN TblGroupData AS g ON g.GroupID = f.GroupID
       INNER JOIN FieldTypeReference AS r ON r.FieldTypeID = f.FieldTypeID AND r.RefersTo = ''Material''
  WHERE (:MatID = -1 OR f.LongValue = :MatID)
  ORDER BY f.FieldID');

-- The phase ("cell1" or "cell2") that holds each cell type of a step; :pCellTypeID -1 lists
-- every cell type of the step.
CREATE TABLE CellType (StepID INTEGER NOT NULL, CellTypeID INTEGER NOT NULL, Phase TEXT,
  PRIMARY KEY (StepID, CellTypeID));
INSERT INTO QueryDefs (Name, Sql) VALUES
  ('QryCellTypeForStep', 'SELECT StepID, CellTypeID, Phase FROM CellType WHERE StepID = :pStepID AND (:pCellTypeID = -1 OR CellTypeID = :pCellTypeID) ORDER BY CellTypeID');

-- The recipe chart of the step: unit procedures and the operations inside them, the
-- transitions between them and the conditional-logic links. The START unit procedure and
-- the START operation (one row, shared by every unit procedure's chart) are ordinary rows
-- named "START".
CREATE TABLE UnitProcedure (
  UnitProcedureID    INTEGER PRIMARY KEY,
  StepID             INTEGER NOT NULL,
  UnitProcedureName  TEXT,
  PrimaryEquipmentID INTEGER,
  UPSequenceNumber   INTEGER
);
CREATE TABLE Operation (
  OperationID                 INTEGER PRIMARY KEY,
  UnitProcedureID             INTEGER,
  OperationTypeID             INTEGER,
  ModelTypeID                 INTEGER,
  VantrelLabel                TEXT,
  RecipeText                  TEXT,
  UserComments                TEXT,
  SafetyNote                  TEXT,
  OperationSequenceNumber     INTEGER,
  UnitProcedureSequenceNumber INTEGER,
  RangeText                   TEXT
);
CREATE TABLE UnitProcedureTransition (
  UnitProcedureTransitionID TEXT,
  StepID                    INTEGER NOT NULL,
  FromUnitProcedureID       INTEGER,
  ToUnitProcedureID         INTEGER,
  TransitionType            TEXT
);
CREATE TABLE OperationTransition (
  OperationTransitionID TEXT,
  UnitProcedureID       INTEGER,
  FromOperationID       INTEGER,
  ToOperationID         INTEGER,
  TransitionType        TEXT
);
CREATE INDEX OperationTransitionByUnitProcedure ON OperationTransition (UnitProcedureID);
-- ConditionalLogic is "Starts-After" or "Parallel-To"; Delay is in DelayUOM.
CREATE TABLE UnitProcedureConditionalLogicParameter (
  LinkID                   INTEGER PRIMARY KEY,
  StepID                   INTEGER NOT NULL,
  CurrentUnitProcedureID   INTEGER,
  ConditionalLogic         TEXT,
  UnitProcedureParameterID INTEGER,
  Delay                    REAL,
  DelayUOM                 TEXT
);
CREATE TABLE OperationConditionalLogicParameter (
  LinkID               INTEGER PRIMARY KEY,
  StepID               INTEGER NOT NULL,
  CurrentOperationID   INTEGER,
  ConditionalLogic     TEXT,
  OperationParameterID INTEGER,
  Delay                REAL,
  DelayUOM             TEXT
);

-- Parameter ranges for worst-case emissions: a low and a high value of one field row of
-- the parameter store, by range type.
CREATE TABLE TblRangeData (
  RangeDataID   INTEGER PRIMARY KEY,
  FieldID       INTEGER NOT NULL,
  RangeTypeID   INTEGER NOT NULL,
  RangeCategory INTEGER,
  Low           REAL,
  LowUOM        TEXT,
  High          REAL,
  HighUOM       TEXT
);
CREATE INDEX TblRangeDataByField ON TblRangeData (FieldID);

INSERT INTO QueryDefs (Name, Sql) VALUES
  ('QryUnitProcedureInStep',
   'SELECT * FROM UnitProcedure WHERE StepID = :StepID ORDER BY UPSequenceNumber, UnitProcedureID'),
  ('QryOperationForOperationID',
   'SELECT * FROM Operation WHERE OperationID = :OPID'),
  ('QryUnitProcedureTransition',
   'SELECT * FROM UnitProcedureTransition WHERE StepID = :pStepID ORDER BY rowid'),
  ('QryOperationTransition',
   'SELECT * FROM OperationTransition WHERE UnitProcedureID = :pUnitProcedureID ORDER BY rowid'),
  ('QrySTARTUnitProcedure',
   'SELECT UnitProcedureID FROM UnitProcedure WHERE UnitProcedureName = ''START'' ORDER BY UnitProcedureID'),
  ('QrySTARTOperation',
   'SELECT OperationID FROM Operation WHERE VantrelLabel = ''START'' ORDER BY OperationID'),
  ('QryUnitProcedureConditionalLogicParameter',
   'SELECT * FROM UnitProcedureConditionalLogicParameter WHERE StepID = :StepID ORDER BY LinkID'),
  ('QryOperationConditionalLogicParameter',
   'SELECT * FROM OperationConditionalLogicParameter WHERE StepID = :StepID ORDER BY LinkID'),
  ('QryTblRangeDataTblGroupDataTblFieldDataforCRangeDataSet',
   'SELECT G.GroupID, F.FieldTypeID, F.DoubleValue, F.LongValue, F.UOM, F.StringValue, '
   || 'R.RangeCategory, R.Low, R.LowUOM, R.High, R.HighUOM '
   || 'FROM TblRangeData AS R INNER JOIN TblFieldData AS F ON F.FieldID = R.FieldID '
   || 'INNER JOIN TblGroupData AS G ON G.GroupID = F.GroupID '
   || 'WHERE G.OperationID = :opID AND (:gType = -1 OR G.GroupTypeID = :gType) '
   || 'AND (:fType = -1 OR F.FieldTypeID = :fType) AND (:rType = -1 OR R.RangeTypeID = :rType) '
   || 'ORDER BY G.GroupID, F.SubGroupIndex, F.FieldID');

-- The step's own row: names, key materials (ids of the materials database), batch sizes in
-- kmol on the BatchSizeBase (kg = kmol x BatchSizeMW), product factors, the last run's
-- results (times s; ReadDataTime and SimulationTime the elapsed seconds of reading and
-- simulating) and the scale-up bookkeeping. II3Productfactor and OI3Productfactor are
-- spelled so.
CREATE TABLE Step (
  StepID                             INTEGER PRIMARY KEY,
  StepName                           TEXT,
  StepVersionName                    TEXT,
  Description                        TEXT,
  KeyInputIntermediateID             INTEGER,
  KeyOutputIntermediateID            INTEGER,
  PlantID                            INTEGER,
  ProductFactor                      REAL,
  VisioDocument                      TEXT,
  InputIntermediate2ID               INTEGER,
  InputIntermediate3ID               INTEGER,
  OutputIntermediate2ID              INTEGER,
  OutputIntermediate3ID              INTEGER,
  II2ProductFactor                   REAL,
  II3Productfactor                   REAL,
  OI2ProductFactor                   REAL,
  OI3Productfactor                   REAL,
  BatchSize                          REAL,
  OriginalBatchSize                  REAL,
  CleaningFlag                       INTEGER NOT NULL DEFAULT 0,
  ReadDataTime                       REAL,
  SimulationTime                     REAL,
  PotentialBatchSize                 REAL,
  ScaleFactor                        REAL,
  ReactionText                       TEXT,
  AverageBatchTime                   REAL,
  AverageCycleTime                   REAL,
  CampaignTime                       REAL,
  ProductYield                       REAL,
  BatchSizeBase                      TEXT,
  ExcludeGasPhase                    INTEGER NOT NULL DEFAULT 0,
  ExcludeGasPhaseFromKeyOutput       INTEGER NOT NULL DEFAULT 0,
  BatchSizeMW                        REAL,
  StartDateTime                      TEXT,
  InputUOMSetID                      INTEGER,
  MinimumBatchSize                   REAL,
  OperatingInstructionsTemplateName  TEXT,
  OperatingInstructionsTemplatePath  TEXT,
  OutputUOMSetID                     INTEGER,
  ActivityCoefficientModel           INTEGER,
  MaxSizeUtilized                    REAL,
  MaxSizeUtilizedOperationName       TEXT,
  MaxSizeLimitingEquipmentName       TEXT,
  PotBatchSizeLimitingEquipmentName  TEXT,
  MinBatchSizeLimitingEquipmentName  TEXT,
  KeyOperationName                   TEXT,
  KeyOperationID                     INTEGER,
  KeyVesselName                      TEXT,
  KeyStreamName                      TEXT,
  BatchSizeUpdatedByScaleFactor      REAL,
  PrevScalingOption                  INTEGER,
  PrevScaledBatchSize                REAL,
  UndoPrevScalingDone                INTEGER NOT NULL DEFAULT 0,
  KeyVesselID                        INTEGER,
  KeyStreamID                        INTEGER
);

-- The equipment units the step used in its last run: capacity in CapacityUOM, size factors
-- m3 per kmol of batch size, StartTime the start (s) of the unit's first use by an operation.
CREATE TABLE StepEquipment (
  StepEquipmentID      INTEGER PRIMARY KEY,
  StepID               INTEGER NOT NULL,
  EquipmentID          INTEGER,
  EquipmentClassID     INTEGER,
  ClassName            TEXT,
  VNTag                TEXT,
  EquipmentType        TEXT,
  SizeFactor           REAL,
  Capacity             REAL,
  CapacityUOM          TEXT,
  MaxFillFactor        REAL,
  StartTime            REAL,
  MinimumSizeFactor    REAL,
  MinimumStirredVolume REAL
);
CREATE INDEX StepEquipmentByStep ON StepEquipment (StepID);

-- What a design run of the step aims at: an amount over a time horizon, with the facility
-- whose units it may choose and the order in which vessels are tried.
CREATE TABLE DesignSpecifications (
  DesignSpecificationID INTEGER PRIMARY KEY,
  StepID                INTEGER NOT NULL,
  Amount                REAL,
  AmountUOM             TEXT,
  TimeHorizon           REAL,
  TimeHorizonUOM        TEXT,
  FacilityID            INTEGER,
  FacilityName          TEXT,
  Heuristic             TEXT
);

-- The step's rows of StepEquipment in the order written; the field rows that name a
-- reaction data set (field type 100057, LongValue the set's id), :ReactID -1 for every one.
INSERT INTO QueryDefs (Name, Sql) VALUES
  ('QryEquipmentInStep',
   'SELECT * FROM StepEquipment WHERE StepID = :pStepID ORDER BY StepEquipmentID'),
  ('QryTblFieldDataForReactionID',
   'SELECT g.OperationID, f.FieldID, f.GroupID, f.SubGroupIndex, f.FieldTypeID, f.DoubleValue, f.LongValue, f.UOM,
           f.StringValue, f.FieldID AS OpFieldID
    FROM TblFieldData AS f INNER JOIN TblGroupData AS g ON g.GroupID = f.GroupID
    WHERE f.FieldTypeID = 100057 AND f.LongValue > 0 AND (:ReactID = -1 OR f.LongValue = :ReactID)
    ORDER BY f.FieldID');
-- The step's text recipe as the recipe editor keeps it: one row per unit procedure or
-- operation (Kind "Unit Procedure" or "Operation"), with its breakpoint and the two
-- description texts shown for it.
CREATE TABLE TextRecipe (
  StepID            INTEGER NOT NULL,
  ID                INTEGER NOT NULL,
  Kind              TEXT NOT NULL COLLATE NOCASE,
  Breakpoint        INTEGER NOT NULL DEFAULT 0,
  FirstDescription  TEXT,
  SecondDescription TEXT,
  PRIMARY KEY (StepID, ID, Kind)
);
INSERT INTO QueryDefs (Name, Sql) VALUES
('QryTextRecipeBreakpoint',
 'SELECT Breakpoint FROM TextRecipe WHERE StepID = :StepID AND ID = :ID AND Kind = :Kind');

-- The text recipe's lines in recipe order (RecipeSequenceNumber): unit procedures and
-- operations (ID their UnitProcedureID or OperationID) and the block keywords "Start
-- Parallel", "Series", "End Parallel", "Start Or" and "End Or" (ID the keyword line's own
-- id, 0 when it has none). Hidden lines stay in the recipe but take no part in it.
CREATE TABLE TextRecipeRow (
  StepID               INTEGER NOT NULL,
  RecipeSequenceNumber INTEGER NOT NULL,
  ID                   INTEGER NOT NULL DEFAULT 0,
  Type                 TEXT NOT NULL COLLATE NOCASE,
  Label                TEXT,
  Indent               INTEGER NOT NULL DEFAULT 0,
  UPNumber             INTEGER NOT NULL DEFAULT 0,
  OPNumber             INTEGER NOT NULL DEFAULT 0,
  Hidden               INTEGER NOT NULL DEFAULT 0,
  PRIMARY KEY (StepID, RecipeSequenceNumber)
);
-- The step's activity coefficients: one per material of the step's liquid phase model.
CREATE TABLE ActivityCoefficient (
  StepID              INTEGER NOT NULL,
  MaterialID          INTEGER NOT NULL,
  ActivityCoefficient REAL NOT NULL,
  PRIMARY KEY (StepID, MaterialID)
);
INSERT INTO QueryDefs (Name, Sql) VALUES
('QryTextRecipeRows',
 'SELECT RecipeSequenceNumber, ID, Type, Label, Indent, UPNumber, OPNumber, Hidden
  FROM TextRecipeRow WHERE StepID = :StepID ORDER BY RecipeSequenceNumber'),
('QryActivityCoefficientsForStep',
 'SELECT MaterialID, ActivityCoefficient FROM ActivityCoefficient WHERE StepID = :StepID ORDER BY MaterialID');
-- The operations that scale-ups of the step leave unscaled, in the order the user listed them.
CREATE TABLE ScaleInvariantOperation (
  StepID      INTEGER NOT NULL,
  OperationID INTEGER NOT NULL,
  PRIMARY KEY (StepID, OperationID)
);
INSERT INTO QueryDefs (Name, Sql) VALUES
('QryScaleInvariantOperation',
 'SELECT OperationID FROM ScaleInvariantOperation WHERE StepID = :StepID ORDER BY rowid');
INSERT INTO QueryDefs (Name, Sql) VALUES
('QryTextRecipeDescription',
 'SELECT FirstDescription, SecondDescription FROM TextRecipe WHERE StepID = :StepID AND ID = :ID AND Kind = :Kind');
-- The schedule options of a parallel block of the step, per kind of block member
-- ("Operation" or "Unit Procedure"): the first aligns the starts of the block's series, the
-- second makes each operation of a series wait for the one before it.
CREATE TABLE ParallelBlockScheduleOption (
  StepID          INTEGER NOT NULL,
  BlockID         INTEGER NOT NULL,
  Kind            TEXT NOT NULL COLLATE NOCASE,
  AlignSeries     INTEGER NOT NULL DEFAULT 0,
  FollowSeries    INTEGER NOT NULL DEFAULT 0,
  PRIMARY KEY (StepID, BlockID, Kind)
);
INSERT INTO QueryDefs (Name, Sql) VALUES
('QryParallelBlockScheduleOption',
 'SELECT AlignSeries, FollowSeries FROM ParallelBlockScheduleOption WHERE StepID = :StepID AND BlockID = :BlockID AND Kind = :Kind');
-- The factor each operation of the step was last scaled by, so that scaling back to the
-- original scale can undo it.
CREATE TABLE OperationScaleFactor (
  StepID      INTEGER NOT NULL,
  OperationID INTEGER NOT NULL,
  ScaleFactor REAL,
  PRIMARY KEY (StepID, OperationID)
);
INSERT INTO QueryDefs (Name, Sql) VALUES
('QryOperationScaleFactor',
 'SELECT ScaleFactor FROM OperationScaleFactor WHERE StepID = :StepID AND OperationID = :OperationID');
-- The operations the last scaling of the step left unscaled, with their names, in the order
-- given: an undo of that scaling leaves the same operations alone.
CREATE TABLE PrevScaleInvariantOperation (
  StepID        INTEGER NOT NULL,
  Position      INTEGER NOT NULL,
  OperationID   INTEGER NOT NULL,
  OperationName TEXT,
  PRIMARY KEY (StepID, Position)
);
INSERT INTO QueryDefs (Name, Sql) VALUES
('QryPrevScaleInvariantOperation',
 'SELECT OperationID FROM PrevScaleInvariantOperation WHERE StepID = :StepID ORDER BY Position');
-- The record of the step's last scaling, for its undo: the scaling's factor and the step's
-- ScaleFactor before it, the operations' kept factors before it, and each parameter row it
-- rewrote, as it was and as the scaling stored it.
CREATE TABLE ScalingUndo (StepID INTEGER PRIMARY KEY, Factor REAL NOT NULL, ScaleFactor REAL);
CREATE TABLE ScalingUndoOperationFactor (
  StepID      INTEGER NOT NULL,
  OperationID INTEGER NOT NULL,
  ScaleFactor REAL,
  PRIMARY KEY (StepID, OperationID)
);
CREATE TABLE ScalingUndoField (
  StepID          INTEGER NOT NULL,
  FieldID         INTEGER NOT NULL,
  DoubleValue     REAL,
  LongValue       INTEGER,
  ScaledValue     REAL,
  ScaledLongValue INTEGER,
  PRIMARY KEY (StepID, FieldID)
);
