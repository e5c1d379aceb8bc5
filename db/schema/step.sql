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
--     takes what DefaultTaken names instead (a counted warning naming the row and that), 'Error'
--     the run needs it. A row whose parent id names nothing is cut off: an error.
--   DefaultTaken: what the run takes where the entry warns; empty exactly where it does not.
--   Kinds: for a unit a list of Batch, Continuous, Storage (a unit held as continuous
--     storage), Pool and Device (an emission-control device's class); for a material Pure
--     (not a mixture), Utility (a heating or cooling service) or Gas (wholly gas as its data
--     give it); for a field type Equipment (a field type that names a unit); for a project
--     step Step (a step, not a process's START). NULL: any row of the kind.
--   Classes: for a unit, the equipment class names it may have; a name written '!Name' is a
--     class it refuses, and a list of refusals alone takes every other class (NULL: any).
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
  -- Rows of the engine's own lists, held by no database.
  ('OperationType', NULL, NULL, NULL, 'operation type'),
  ('AirEmissionModel', NULL, NULL, NULL, 'air-emission model'),
  ('Step', 'step', 'Step', 'StepID', 'step row'),
  ('UnitProcedure', 'step', 'UnitProcedure', 'UnitProcedureID', 'unit procedure of the step'),
  ('Operation', 'step', 'Operation', 'OperationID', 'operation of the step'),
  ('FieldGroup', 'step', 'TblGroupData', 'GroupID', 'parameter group of the step'),
  ('FieldRow', 'step', 'TblFieldData', 'FieldID', 'parameter row of the step'),
  ('FieldType', 'step', 'FieldTypeReference', 'FieldTypeID', 'field type'),
  ('CellType', 'step', 'CellType', 'CellTypeID', 'cell type of the step'),
  ('TextRecipeLine', 'step', 'TextRecipeRow', 'ID', 'text-recipe line of the step'),
  ('ProjectStep', 'project', 'ProjectStep', 'StepID', 'step of the project'),
  ('Model', 'project', 'ModelsLibrary', 'ModelTypeID', 'model'),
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
  Classes     TEXT,
  DefaultTaken TEXT NOT NULL DEFAULT '',
  CHECK ((Empty = 'Warn' OR Missing = 'Warn') = (DefaultTaken <> ''))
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
  (100413, 'EquipmentState', 'None', 'Error', 0);
-- Without its cost row an operation still runs: a stream category names a stream's disposal
-- cost, a labour grade the cost rate of the operators.
INSERT INTO FieldTypeReference (FieldTypeID, RefersTo, Empty, Missing, NoneValue, DefaultTaken) VALUES
  (100092, 'StreamCategory', 'None', 'Warn', 0, 'no disposal cost for the stream'),
  (100157, 'LaborGrade', 'None', 'Warn', 0, 'a labour cost rate of 0');
-- The air-emission model of a vent: a code outside the engine's models runs the displacement.
INSERT INTO FieldTypeReference (FieldTypeID, RefersTo, Empty, Missing, DefaultTaken) VALUES
  (100107, 'AirEmissionModel', 'Warn', 'Warn', 'the displacement method, 1978 CTG Displacement');
-- Numbers that name no row: activity-coefficient model, the presence of a row, a service
-- option, a measured property, a state variable and a switch.
INSERT INTO FieldTypeReference (FieldTypeID, RefersTo) VALUES
  (100168, 'Code'), (100181, 'Code'), (100298, 'Code'), (100301, 'Code'),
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
-- The classes of unit a field takes. Agitators, jackets and coils belong to the unit they are
-- associated with: an operation never runs in one, draws from or sends to one; only the
-- agitator field takes an agitator and the heating or cooling device field a jacket or coil.
-- An inventory location holds material without being occupied, vented or equilibrated: it is
-- a place material comes from or goes to, never a unit an operation works in, passes
-- material through or occupies. The column operations run in a chromatography column.
WITH class (role, name) AS (VALUES
    ('agitator', 'Agitator - Anchor'), ('agitator', 'Agitator - Helical Ribbon'), ('agitator', 'Agitator - Propellor'),
    ('agitator', 'Agitator - Paddle'), ('agitator', 'Agitator - Turbine'),
    ('agitator', 'Agitator - 3 Blade Retreat Impeller'), ('agitator', 'Agitator - Impeller'),
    ('agitator', 'Agitator - Blade'), ('agitator', 'Agitator - Fullzone'), ('agitator', 'Agitator - Maxblend'),
    ('jacket', 'Jacket - Conventional'), ('jacket', 'Jacket - Baffled Conventional'),
    ('jacket', 'Jacket - Agitated Conventional'), ('jacket', 'Internal Helical-Coil'), ('jacket', 'Jacket - Dimple'),
    ('jacket', 'Jacket - Half-Pipe Coils'), ('jacket', 'Jacket - User-Defined'),
    ('inventory', 'Inventory Location'), ('inventory', 'Inventory Location - Vapor')),
  field (id, refuses) AS (VALUES
    -- Units an operation works in, passes material through or occupies.
    (100005, 'agitator,jacket,inventory'), (100012, 'agitator,jacket,inventory'),
    (100016, 'agitator,jacket,inventory'), (100023, 'agitator,jacket,inventory'),
    (100078, 'agitator,jacket,inventory'), (100083, 'agitator,jacket,inventory'),
    (100088, 'agitator,jacket,inventory'), (100094, 'agitator,jacket,inventory'),
    (100100, 'agitator,jacket,inventory'), (100134, 'agitator,jacket,inventory'),
    (100345, 'agitator,jacket,inventory'), (100408, 'agitator,jacket,inventory'),
    -- Where material comes from or goes to.
    (100019, 'agitator,jacket'), (100030, 'agitator,jacket'), (100054, 'agitator,jacket'),
    (100069, 'agitator,jacket'), (100117, 'agitator,jacket'), (100269, 'agitator,jacket'),
    (100278, 'agitator,jacket'), (100279, 'agitator,jacket'), (100280, 'agitator,jacket'),
    -- The agitator, and the heating or cooling device of a vessel.
    (100002, 'jacket,inventory'), (100024, 'agitator,inventory'))
UPDATE FieldTypeReference SET Classes =
  (SELECT group_concat('!' || class.name, ',') FROM field, class
   WHERE field.id = FieldTypeReference.FieldTypeID AND instr(',' || field.refuses || ',', ',' || class.role || ',') > 0)
WHERE FieldTypeID IN (SELECT id FROM field);
-- A measured property may be one of material held anywhere, in an inventory location too.
UPDATE FieldTypeReferenceRule SET Classes = (SELECT Classes FROM FieldTypeReference WHERE FieldTypeID = 100019)
WHERE FieldTypeID = 100094 AND OperationTypeID = 0 AND GroupTypeID = 200081;
INSERT INTO FieldTypeReferenceRule (FieldTypeID, OperationTypeID, GroupTypeID, Classes) VALUES
  (100094, 11, 200043, 'Column - Chromatography'),   -- load
  (100094, 12, 200035, 'Column - Chromatography'),   -- elute
  (100094, 13, 200047, 'Column - Chromatography'),   -- regenerate
  (100094, 43, 200036, 'Column - Chromatography'),   -- equilibrate
  (100094, 44, 200051, 'Column - Chromatography'),   -- wash
  (100094, 88, 200153, 'Column - Chromatography'),   -- pack
  (100094, 89, 200154, 'Column - Chromatography');   -- unpack
-- A cell row's percentage acts on the phase its cell type names: a row that names none would
-- act on no phase, or on the row before's, and leave the user's percentage unused.
INSERT INTO FieldTypeReferenceRule (FieldTypeID, OperationTypeID, GroupTypeID, Empty) VALUES
  (100153, 0, 200076, 'Error');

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
  DefaultTaken TEXT NOT NULL DEFAULT '',
  PRIMARY KEY (DatabaseName, TableName, ColumnName, FilterValue),
  CHECK ((Empty = 'Warn' OR Missing = 'Warn') = (DefaultTaken <> ''))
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
-- References. A row whose parent id names nothing is cut off: the run cannot tell whose it was,
-- and without it what the parent makes changes, so it is an error, as an id the run computes
-- with. A run goes on with a warning only where it takes something the map names instead:
-- the column is one the run does not read, or the row it names is one the run can do
-- without (DefaultTaken says what it takes).
INSERT INTO ColumnReference (DatabaseName, TableName, ColumnName, RefersTo, Empty, Missing, NoneValue, Kinds) VALUES
  -- The step's own rows.
  ('step', 'ActivityCoefficient', 'StepID', 'Step', 'Error', 'Error', 0, NULL),
  ('step', 'ActivityCoefficient', 'MaterialID', 'Material', 'Error', 'Error', 0, NULL),
  ('step', 'CellType', 'StepID', 'Step', 'Error', 'Error', 0, NULL),
  ('step', 'DesignSpecifications', 'StepID', 'Step', 'Error', 'Error', 0, NULL),
  -- No facility: the design sizes from the catalog.
  ('step', 'DesignSpecifications', 'FacilityID', 'Plant', 'None', 'Error', 0, NULL),
  ('step', 'Operation', 'UnitProcedureID', 'UnitProcedure', 'Error', 'Error', 0, NULL),
  ('step', 'Operation', 'ModelTypeID', 'Model', 'None', 'Error', 0, NULL),
  ('step', 'OperationConditionalLogicParameter', 'StepID', 'Step', 'Error', 'Error', 0, NULL),
  ('step', 'OperationConditionalLogicParameter', 'CurrentOperationID', 'Operation', 'Error', 'Error', 0, NULL),
  ('step', 'OperationConditionalLogicParameter', 'OperationParameterID', 'Operation', 'Error', 'Error', 0, NULL),
  ('step', 'OperationScaleFactor', 'StepID', 'Step', 'Error', 'Error', 0, NULL),
  ('step', 'OperationScaleFactor', 'OperationID', 'Operation', 'Error', 'Error', 0, NULL),
  ('step', 'OperationTransition', 'UnitProcedureID', 'UnitProcedure', 'Error', 'Error', 0, NULL),
  ('step', 'ParallelBlockScheduleOption', 'StepID', 'Step', 'Error', 'Error', 0, NULL),
  ('step', 'PrevScaleInvariantOperation', 'StepID', 'Step', 'Error', 'Error', 0, NULL),
  ('step', 'PrevScaleInvariantOperation', 'OperationID', 'Operation', 'Error', 'Error', 0, NULL),
  ('step', 'ScaleInvariantOperation', 'StepID', 'Step', 'Error', 'Error', 0, NULL),
  ('step', 'ScaleInvariantOperation', 'OperationID', 'Operation', 'Error', 'Error', 0, NULL),
  ('step', 'ScalingUndo', 'StepID', 'Step', 'Error', 'Error', 0, NULL),
  ('step', 'ScalingUndoOperationFactor', 'StepID', 'Step', 'Error', 'Error', 0, NULL),
  ('step', 'ScalingUndoOperationFactor', 'OperationID', 'Operation', 'Error', 'Error', 0, NULL),
  ('step', 'ScalingUndoField', 'StepID', 'Step', 'Error', 'Error', 0, NULL),
  ('step', 'ScalingUndoField', 'FieldID', 'FieldRow', 'Error', 'Error', 0, NULL),
  -- -1 leaves a key component unnamed (a step of no key output has no batch size to give).
  ('step', 'Step', 'KeyInputIntermediateID', 'Material', 'None', 'Error', -1, 'Pure'),
  ('step', 'Step', 'KeyOutputIntermediateID', 'Material', 'None', 'Error', -1, 'Pure'),
  ('step', 'Step', 'InputIntermediate2ID', 'Material', 'None', 'Error', 0, 'Pure'),
  ('step', 'Step', 'InputIntermediate3ID', 'Material', 'None', 'Error', 0, 'Pure'),
  ('step', 'Step', 'OutputIntermediate2ID', 'Material', 'None', 'Error', 0, 'Pure'),
  ('step', 'Step', 'OutputIntermediate3ID', 'Material', 'None', 'Error', 0, 'Pure'),
  ('step', 'Step', 'PlantID', 'Plant', 'None', 'Error', 0, NULL),
  ('step', 'Step', 'OutputUOMSetID', 'UOMSet', 'None', 'Error', -1, NULL),
  ('step', 'StepEquipment', 'StepID', 'Step', 'Error', 'Error', 0, NULL),
  ('step', 'TblFieldData', 'GroupID', 'FieldGroup', 'Error', 'Error', 0, NULL),
  ('step', 'TblGroupData', 'OperationID', 'Operation', 'Error', 'Error', 0, NULL),
  ('step', 'TblRangeData', 'FieldID', 'FieldRow', 'Error', 'Error', 0, NULL),
  ('step', 'TextRecipe', 'StepID', 'Step', 'Error', 'Error', 0, NULL),
  ('step', 'TextRecipeRow', 'StepID', 'Step', 'Error', 'Error', 0, NULL),
  ('step', 'UnitProcedure', 'StepID', 'Step', 'Error', 'Error', 0, NULL),
  ('step', 'UnitProcedureConditionalLogicParameter', 'StepID', 'Step', 'Error', 'Error', 0, NULL),
  ('step', 'UnitProcedureConditionalLogicParameter', 'CurrentUnitProcedureID', 'UnitProcedure', 'Error', 'Error', 0, NULL),
  ('step', 'UnitProcedureConditionalLogicParameter', 'UnitProcedureParameterID', 'UnitProcedure', 'Error', 'Error', 0, NULL),
  ('step', 'UnitProcedureTransition', 'StepID', 'Step', 'Error', 'Error', 0, NULL),
  -- The project's processes and plans; a step they name is a step, not a process's START.
  ('project', 'PlanRequirements', 'PlanID', 'Plan', 'Error', 'Error', 0, NULL),
  ('project', 'PlanSummary', 'PlanID', 'Plan', 'Error', 'Error', 0, NULL),
  ('project', 'PlanSummary', 'StepID', 'ProjectStep', 'Error', 'Error', 0, 'Step'),
  ('project', 'Process', 'OutputUOMSetID', 'UOMSet', 'None', 'Error', -1, NULL),
  ('project', 'ProcessRunPlan', 'PlanID', 'Plan', 'Error', 'Error', 0, NULL),
  ('project', 'ProductionPlan', 'OutputUOMSetID', 'UOMSet', 'None', 'Error', -1, NULL),
  ('project', 'ProductionPlanDetail', 'PlanID', 'Plan', 'Error', 'Error', 0, NULL),
  ('project', 'SharedExclusiveEquipment', 'EquipmentID', 'Equipment', 'Error', 'Error', 0, NULL),
  ('project', 'SharedExclusiveEquipment', 'PlanID', 'Plan', 'Error', 'Error', 0, NULL),
  ('project', 'StepFinalEquipmentContents', 'StepID', 'ProjectStep', 'Error', 'Error', 0, 'Step'),
  ('project', 'StepFinalEquipmentContents', 'EquipmentID', 'Equipment', 'Error', 'Error', 0, NULL),
  ('project', 'StepFinalEquipmentContents', 'MaterialID', 'Material', 'Error', 'Error', 0, NULL),
  ('project', 'StepToProcess', 'ProcessID', 'Process', 'Error', 'Error', 0, NULL),
  -- Calendars, units of measure and equipment states.
  ('project', 'CalendarExceptions', 'CalendarID', 'Calendar', 'Error', 'Error', 0, NULL),
  ('project', 'CalendarWorkingTimes', 'CalendarID', 'Calendar', 'Error', 'Error', 0, NULL),
  ('project', 'TblUOMSetDetail', 'UOMSetID', 'UOMSet', 'Error', 'Error', 0, NULL),
  ('project', 'EquipmentStateVariables', 'EqStateID', 'EquipmentState', 'Error', 'Error', 0, NULL),
  ('project', 'PREFER-NonCondensableMaterials', 'MaterialID', 'Material', 'Error', 'Error', 0, NULL),
  -- The default air-emission models: each names an operation type and a field of a unit.
  ('project', 'PREFER-VaporEmissionModel', 'OperationTypeID', 'OperationType', 'Error', 'Error', 0, NULL),
  ('project', 'PREFER-VaporEmissionModel', 'EquipmentFieldTypeID', 'FieldType', 'Error', 'Error', 0, 'Equipment'),
  -- Emission control: a device is a unit of a device class; the vapour leaves by one unit.
  ('project', 'PREFER-DefaultECP', 'EquipmentID', 'Equipment', 'Error', 'Error', 0, NULL),
  ('project', 'PREFER-DefaultECP', 'EmissionControlPathID', 'EmissionControlPath', 'Error', 'Error', 0, NULL),
  ('project', 'ECPEquipmentSequence', 'EmissionControlPathID', 'EmissionControlPath', 'Error', 'Error', 0, NULL),
  ('project', 'ECPEquipmentSequence', 'EquipmentID', 'Equipment', 'Error', 'Error', 0, 'Device'),
  ('project', 'EmissionControlPath', 'FinalDestinationEquipmentID', 'Equipment', 'None', 'Error', -1, 'Batch'),
  ('project', 'TblECD', 'PlantID', 'Plant', 'Error', 'Error', 0, NULL),
  ('project', 'TblECD', 'EquipmentID', 'Equipment', 'Error', 'Error', 0, NULL),
  ('project', 'TblECDCategoryEfficiency', 'EquipmentID', 'Equipment', 'Error', 'Error', 0, NULL),
  ('project', 'TblECDComponentEfficiency', 'EquipmentID', 'Equipment', 'Error', 'Error', 0, NULL),
  ('project', 'TblECDComponentEfficiency', 'ComponentID', 'Material', 'Error', 'Error', 0, 'Pure'),
  ('project', 'TblECDGeneratedComponent', 'EquipmentID', 'Equipment', 'Error', 'Error', 0, NULL),
  ('project', 'TblECDGeneratedComponent', 'ComponentID', 'Material', 'Error', 'Error', 0, 'Pure'),
  ('project', 'TblECDLiquidRingVacuumPump', 'EquipmentID', 'Equipment', 'Error', 'Error', 0, NULL),
  ('project', 'TblECDFlashDetail', 'EquipmentID', 'Equipment', 'Error', 'Error', 0, NULL),
  ('project', 'TblECDFlashDetail', 'CondensateDestinationID', 'Equipment', 'None', 'Error', 0, 'Batch,Pool'),
  ('project', 'TblECDFlashDetail', 'UtilityID', 'Material', 'None', 'Error', 0, 'Utility'),
  ('project', 'TblECDCondenserDetail', 'EquipmentID', 'Equipment', 'Error', 'Error', 0, NULL),
  ('project', 'TblECDCondenserDetail', 'CondensateDestinationID', 'Equipment', 'None', 'Error', 0, 'Batch,Pool'),
  ('project', 'TblECDCondenserDetail', 'UtilityID', 'Material', 'None', 'Error', 0, 'Utility'),
  -- The plant's units.
  ('equipment', 'ActualEquipment', 'EquipmentClassID', 'EquipmentClass', 'Error', 'Error', 0, NULL),
  ('equipment', 'ActualEquipment', 'PlantID', 'Plant', 'None', 'Error', 0, NULL),
  ('equipment', 'ActualEquipmentProperty', 'ActualEquipmentID', 'Equipment', 'Error', 'Error', 0, NULL),
  ('equipment', 'ActualPackagingMaterialProperty', 'ActualPackagingMaterialID', 'PackagingMaterial', 'Error', 'Error', 0, NULL),
  ('equipment', 'ActualPackagingMaterialProperty', 'PackagingMaterialPropertyID', 'PackagingMaterialProperty', 'Error', 'Error', 0, NULL),
  ('equipment', 'Area', 'PlantID', 'Plant', 'Error', 'Error', 0, NULL),
  ('equipment', 'Building', 'PlantID', 'Plant', 'Error', 'Error', 0, NULL),
  ('equipment', 'Factory', 'PlantID', 'Plant', 'Error', 'Error', 0, NULL),
  ('equipment', 'AssociatedEquipment', 'ActualEquipmentID', 'Equipment', 'Error', 'Error', 0, NULL),
  ('equipment', 'AssociatedEquipment', 'AssociatedEquipmentID', 'Equipment', 'Error', 'Error', 0, 'Batch,Continuous'),
  ('equipment', 'CustomEquipmentDropDown', 'EquipClassID', 'EquipmentClass', 'Error', 'Error', 0, NULL),
  ('equipment', 'EquipmentPool', 'EquipmentPoolID', 'Equipment', 'Error', 'Error', 0, 'Pool'),
  ('equipment', 'EquipmentPool', 'EquipmentID', 'Equipment', 'Error', 'Error', 0, 'Batch,Continuous'),
  ('catalog', 'CatalogEquipment', 'EquipmentClassID', 'EquipmentClass', 'Error', 'Error', 0, NULL),
  ('catalog', 'CatalogEquipmentProperty', 'CatalogEquipmentID', 'CatalogEquipment', 'Error', 'Error', 0, NULL),
  -- Materials and reactions.
  ('materials', 'ActualMaterialProperty', 'MaterialID', 'Material', 'Error', 'Error', 0, NULL),
  ('materials', 'PureCompsAMP', 'MaterialID', 'Material', 'Error', 'Error', 0, NULL),
  ('materials', 'InorganicsAMP', 'MaterialID', 'Material', 'Error', 'Error', 0, NULL),
  ('materials', 'SolidsAMP', 'MaterialID', 'Material', 'Error', 'Error', 0, NULL),
  ('materials', 'MaterialComposition', 'MaterialID', 'Material', 'Error', 'Error', 0, NULL),
  ('materials', 'MaterialComposition', 'ComponentID', 'Material', 'Error', 'Error', 0, NULL),
  ('materials', 'MaterialSizeDistribution', 'MaterialID', 'Material', 'Error', 'Error', 0, NULL),
  ('materials', 'AdsorptionConstantCoefficients', 'ReactionID', 'Reaction', 'Error', 'Error', 0, NULL),
  ('materials', 'AdsorptionConcentrationExponents', 'CoefficientID', 'ReactionCoefficient', 'Error', 'Error', 0, NULL),
  ('materials', 'ReactionTable', 'ReactionDataSetID', 'ReactionSet', 'Error', 'Error', 0, NULL),
  ('materials', 'ReactionTable', 'KeyComponentID', 'Material', 'None', 'Error', 0, 'Pure'),
  ('materials', 'RxnCoeffTable', 'ReactionID', 'Reaction', 'Error', 'Error', 0, NULL),
  ('materials', 'RxnCoeffTable', 'ComponentID', 'Material', 'Error', 'Error', 0, 'Pure');
-- What the run takes where an id names no row it can use, as the parts of the engine that
-- read the column define it.
INSERT INTO ColumnReference (DatabaseName, TableName, ColumnName, RefersTo, Empty, Missing, NoneValue, DefaultTaken) VALUES
  -- Not read by a run, which writes its own values back (or, for the list of units, looks
  -- its units up in it, so a row of no unit matches none).
  ('step', 'Step', 'InputUOMSetID', 'UOMSet', 'None', 'Warn', -1, 'nothing: a run does not read it'),
  ('step', 'Step', 'KeyOperationID', 'Operation', 'None', 'Warn', 0,
   'nothing: the run finds its key operation itself and writes it back'),
  ('step', 'Step', 'KeyVesselID', 'Equipment', 'None', 'Warn', 0,
   'nothing: the run finds its key vessel itself and writes it back'),
  ('step', 'StepEquipment', 'EquipmentID', 'Equipment', 'None', 'Warn', 0,
   'nothing: the row is the last run''s, matches none of the step''s units and is written afresh'),
  ('step', 'StepEquipment', 'EquipmentClassID', 'EquipmentClass', 'None', 'Warn', 0,
   'nothing: the row is the last run''s, and a run does not read its class'),
  ('step', 'UnitProcedure', 'PrimaryEquipmentID', 'Equipment', 'None', 'Warn', 0, 'nothing: a run does not read it'),
  ('project', 'Process', 'KeyRawMaterialID', 'Material', 'None', 'Warn', 0, 'nothing: a run does not read it'),
  ('project', 'Process', 'FinalProductMaterialID', 'Material', 'None', 'Warn', 0, 'nothing: a run does not read it'),
  ('project', 'ProductionPlanDetail', 'PlantID', 'Plant', 'None', 'Warn', 0,
   'the plant of the step''s own row, as every plan batch does'),
  ('project', 'EmissionControlPath', 'PlantID', 'Plant', 'None', 'Warn', 0, 'nothing: a run does not read it'),
  ('equipment', 'ActualPackagingMaterial', 'PackagingMaterialClassID', 'PackagingMaterialClass', 'None', 'Warn', 0,
   'nothing: a run does not read a container''s class'),
  -- A code outside the engine's air-emission models runs the displacement method.
  ('project', 'PREFER-VaporEmissionModel', 'AirEmissionModelID', 'AirEmissionModel', 'Warn', 'Warn', 0,
   'the displacement method, 1978 CTG Displacement'),
  -- A category names the disposal cost of a stream; a calendar the working hours of a plant.
  ('project', 'TblECDFlashDetail', 'CondensateCategoryID', 'StreamCategory', 'None', 'Warn', 0,
   'no disposal cost for the condensate'),
  ('project', 'TblECDCondenserDetail', 'CondensateCategoryID', 'StreamCategory', 'None', 'Warn', 0,
   'no disposal cost for the condensate'),
  ('equipment', 'Plant', 'CalendarID', 'Calendar', 'None', 'Warn', 0,
   'no working calendar: the plant works at any hour');
-- The operation defaults that name a material: a gas, or (0) air where the default says so.
INSERT INTO ColumnReference (DatabaseName, TableName, ColumnName, FilterColumn, FilterValue, RefersTo, Empty, Missing,
                             Kinds)
  SELECT 'project', 'PREFER-OperationDefaults', 'CurrentDefaultValue', 'OPDefaultID', d.id, 'Material', d.empty, 'Error',
         'Gas'
  FROM (SELECT '0' AS id, 'None' AS empty UNION ALL SELECT '117', 'None' UNION ALL SELECT '184', 'None'
        UNION ALL SELECT '23', 'Error' UNION ALL SELECT '28', 'Error' UNION ALL SELECT '58', 'Error'
        UNION ALL SELECT '63', 'Error' UNION ALL SELECT '198', 'Error' UNION ALL SELECT '200', 'Error'
        UNION ALL SELECT '202', 'Error' UNION ALL SELECT '218', 'Error' UNION ALL SELECT '219', 'Error') AS d;
-- Ids a column holds only in some rows: a plan requirement names a step or a process, and a
-- material's property 469 the material whose rows hold its constants.
INSERT INTO ColumnReference (DatabaseName, TableName, ColumnName, FilterColumn, FilterValue, RefersTo, Empty, Missing,
                             Kinds) VALUES
  ('project', 'PlanRequirements', 'StepOrProcessID', 'StepOrProcess', 'Step', 'ProjectStep', 'Error', 'Error', 'Step');
INSERT INTO ColumnReference (DatabaseName, TableName, ColumnName, FilterColumn, FilterValue, RefersTo, Empty, Missing) VALUES
  ('project', 'PlanRequirements', 'StepOrProcessID', 'StepOrProcess', 'Process', 'Process', 'Error', 'Error'),
  ('materials', 'ActualMaterialProperty', 'IntegerValue', 'MaterialPropertyID', '469', 'Material', 'Error', 'Error'),
  ('materials', 'PureCompsAMP', 'IntegerValue', 'MaterialPropertyID', '469', 'Material', 'Error', 'Error'),
  ('materials', 'InorganicsAMP', 'IntegerValue', 'MaterialPropertyID', '469', 'Material', 'Error', 'Error'),
  ('materials', 'SolidsAMP', 'IntegerValue', 'MaterialPropertyID', '469', 'Material', 'Error', 'Error');
-- Read and checked by the chart, text-recipe and plan readers, with the element they must name.
INSERT INTO ColumnReference (DatabaseName, TableName, ColumnName, RefersTo, Empty, Missing, CheckedBy) VALUES
  ('step', 'Operation', 'OperationTypeID', 'Code', 'Error', 'Error', 'Reader'),
  ('step', 'OperationTransition', 'FromOperationID', 'Operation', 'Error', 'Error', 'Reader'),
  ('step', 'OperationTransition', 'ToOperationID', 'Operation', 'Error', 'Error', 'Reader'),
  ('step', 'UnitProcedureTransition', 'FromUnitProcedureID', 'UnitProcedure', 'Error', 'Error', 'Reader'),
  ('step', 'UnitProcedureTransition', 'ToUnitProcedureID', 'UnitProcedure', 'Error', 'Error', 'Reader'),
  ('step', 'TextRecipeRow', 'ID', 'TextRecipeLine', 'None', 'Error', 'Reader'),
  ('project', 'ProductionPlanDetail', 'StepID', 'ProjectStep', 'Error', 'Error', 'Reader'),
  ('project', 'StepToProcess', 'StepID', 'ProjectStep', 'Error', 'Error', 'Reader');
-- A text recipe's breakpoint or description names a unit procedure or an operation by its kind.
INSERT INTO ColumnReference (DatabaseName, TableName, ColumnName, FilterColumn, FilterValue, RefersTo, Empty, Missing) VALUES
  ('step', 'TextRecipe', 'ID', 'Kind', 'Unit Procedure', 'UnitProcedure', 'Error', 'Error'),
  ('step', 'TextRecipe', 'ID', 'Kind', 'Operation', 'Operation', 'Error', 'Error');
-- The run's results: every id there is one the run wrote.
INSERT INTO ColumnReference (DatabaseName, TableName, ColumnName, RefersTo) VALUES
  ('results', '*', '*', 'Key');
-- The field types' quantities name field and operation types by their numbers.
INSERT INTO ColumnReference (DatabaseName, TableName, ColumnName, RefersTo) VALUES
  ('step', 'FieldTypeQuantity', 'FieldTypeID', 'Code'),
  ('step', 'FieldTypeQuantity', 'OperationTypeID', 'Code');

-- The columns that hold no id, classed as ColumnReference classes the ids, so that every
-- column of every schema file (the run's results aside) is an id, a type, a value or a text;
-- a test walks them. A 'Code' of ColumnReference has its domain here as a type too.
--   Type: a kind, a flag, a code or a unit; it holds a member of its Domain (ColumnDomain),
--     or, for the domain 'Unit', a unit of the units table, for 'Date', a date and time. NULL
--     is not given. A value outside the domain is an error naming table, column, row and value.
--   Value: a number of the quantity its Domain names (ValueQuantity), within that quantity's
--     bounds in internal units once the unit of UnitColumn (none: as stored) converts it.
--     NULL and 1e35 are not given; a text that is no number, or a number not finite, is refused.
--   Text: free text the run shows or copies as it stands.
--   ScopeColumn: the domain (or quantity) depends on the row: ColumnDomain and PropertyQuantity
--     give one entry per value of that column (Scope; 'a..b' a range of whole numbers), or,
--     with ScopeKind and ScopeOf, per value of the column ScopeOf of the row of kind ScopeKind
--     that the column names (a group's types by its operation's type). A scope with no entry
--     takes the entry of Scope '', and, without one, any member (a type) or any number (a value).
--   CheckedBy 'Reader': the reader of the column judges it with more than the map knows (a
--     field row's value by its field type, a plan's and a process's rows, a unit where it is
--     converted, as each reader takes its own: "Vessel-Volume", "batches"); the map only classes it.
-- Beside the map the run bounds what only the material library can compute: each heat
-- capacity, latent heat, density, viscosity and conductivity correlation of a material,
-- evaluated as the library evaluates it, is above 0 over its own temperature range (200 K to
-- 600 K where it gives none; a latent heat below the critical temperature), and the heat of
-- a reaction per kilogram of its key component lies within the bound of field 100025.
CREATE TABLE ColumnClass (
  DatabaseName TEXT NOT NULL,
  TableName    TEXT NOT NULL,
  ColumnName   TEXT NOT NULL,
  Class        TEXT NOT NULL CHECK (Class IN ('Type', 'Value', 'Text')),
  Domain       TEXT,
  ScopeColumn  TEXT,
  ScopeKind    TEXT REFERENCES ReferenceKind (Kind),
  ScopeOf      TEXT,
  UnitColumn   TEXT,
  CheckedBy    TEXT NOT NULL DEFAULT 'Map' CHECK (CheckedBy IN ('Map', 'Reader')),
  PRIMARY KEY (DatabaseName, TableName, ColumnName)
);
-- The members of a type's domain: a comma-separated list ('a..b' the whole numbers from a to
-- b), compared ignoring case where the readers do.
CREATE TABLE ColumnDomain (
  Domain     TEXT NOT NULL,
  Scope      TEXT NOT NULL DEFAULT '',
  Members    TEXT NOT NULL,
  IgnoreCase INTEGER NOT NULL DEFAULT 0 CHECK (IgnoreCase IN (0, 1)),
  PRIMARY KEY (Domain, Scope)
);
-- What a value may hold, in internal units: from Low to High (NULL: no bound on that side),
-- Low itself refused where Above is 1, only whole numbers where Whole is 1. Noun and Unit
-- name the quantity and its internal unit in a fault. The bounds are those of any plant, as a
-- field's are: beyond them no plant goes.
CREATE TABLE ValueQuantity (
  Quantity TEXT PRIMARY KEY,
  Noun     TEXT NOT NULL,
  Unit     TEXT NOT NULL DEFAULT '',
  Low      REAL,
  High     REAL,
  Above    INTEGER NOT NULL DEFAULT 0 CHECK (Above IN (0, 1)),
  Whole    INTEGER NOT NULL DEFAULT 0 CHECK (Whole IN (0, 1))
);
-- The quantity of each property of a property table, by its number or name (Scope), with
-- how a fault names the property ("molecular weight").
CREATE TABLE PropertyQuantity (
  Domain   TEXT NOT NULL,
  Scope    TEXT NOT NULL,
  Quantity TEXT NOT NULL REFERENCES ValueQuantity (Quantity),
  Meaning  TEXT,
  PRIMARY KEY (Domain, Scope)
);
INSERT INTO ValueQuantity (Quantity, Noun, Unit, Low, High, Above, Whole) VALUES
  ('Number', 'a number', '', -1e30, 1e30, 0, 0),
  ('Whole', 'a whole number', '', -2147483648, 2147483647, 0, 1),
  ('Position', 'a position', '', 0, 2147483647, 0, 1),
  ('Count', 'a count', '', 0, 1e6, 0, 1),
  ('PositiveCount', 'a count', '', 0, 1e6, 1, 1),
  ('Share', 'a share', '', 0, 1e6, 0, 0),
  ('Fraction', 'a fraction', '', 0, 1, 0, 0),
  ('FillFactor', 'a fill factor', '', 0, 1, 1, 0),
  ('Percent', 'a percentage', '', 0, 100, 0, 0),
  ('Factor', 'a factor', '', 0, 1e9, 0, 0),
  ('ScaleFactor', 'a scale factor', '', 0, 1e9, 1, 0),
  ('Ratio', 'a ratio', '', 0, 1e6, 1, 0),
  ('ActivityCoefficient', 'an activity coefficient', '', 0, 1e6, 1, 0),
  ('Money', 'a cost', '', 0, 1e15, 0, 0),
  ('Year', 'a year', '', 1, 9999, 0, 1),
  ('Amount', 'an amount', 'kg, kmol or m3', 0, 1e9, 0, 0),
  ('BatchSize', 'a batch size', 'kmol', 0, 1e9, 0, 0),
  ('Mass', 'a mass', 'kg', 0, 1e9, 1, 0),
  ('Volume', 'a volume', 'm3', 0, 1e6, 1, 0),
  ('VolumeOrNone', 'a volume', 'm3', 0, 1e6, 0, 0),
  ('Capacity', 'a capacity', 'm3 or m3/s', 0, 1e6, 1, 0),
  ('CapacityOrNone', 'a capacity', 'm3 or m3/s', 0, 1e6, 0, 0),
  ('SizeFactor', 'a size factor', 'm3/kmol', 0, 1e9, 0, 0),
  ('Time', 'a time', 's', 0, 1e9, 0, 0),
  ('TimeOffset', 'a time', 's', -1e9, 1e9, 0, 0),
  ('PositiveTime', 'a time', 's', 0, 1e9, 1, 0),
  ('Flow', 'a flow', 'kg/s, kmol/s or m3/s', 0, 1e6, 0, 0),
  ('PositiveFlow', 'a flow', 'kg/s, kmol/s or m3/s', 0, 1e6, 1, 0),
  ('Temperature', 'a temperature', 'K', 1, 10000, 0, 0),
  ('Pressure', 'a pressure', 'Pa', 0, 1e9, 1, 0),
  ('PressureOrVacuum', 'a pressure', 'Pa', 0, 1e9, 0, 0),
  ('Length', 'a length', 'm', 0, 1e5, 1, 0),
  ('Clearance', 'a length', 'm', 0, 1e5, 0, 0),
  ('Area', 'an area', 'm2', 0, 1e7, 1, 0),
  ('Speed', 'a speed', 'rad/s', 0, 1e6, 0, 0),
  ('Angle', 'an angle', 'rad', -1e4, 1e4, 0, 0),
  ('Power', 'a power', 'W', 0, 1e9, 1, 0),
  ('HeatTransferCoefficient', 'a heat-transfer coefficient', 'W/(m2 K)', 0, 1e6, 1, 0),
  ('ThermalConductivity', 'a thermal conductivity', 'W/(m K)', 0, 1e4, 1, 0),
  ('HeatCapacity', 'a heat capacity', 'J/K or J/(kg K)', 0, 1e12, 1, 0),
  ('MolecularWeight', 'a molecular weight', 'kg/kmol', 0, 1e10, 1, 0),
  ('MolecularWeightOrNone', 'a molecular weight', 'kg/kmol', 0, 1e10, 0, 0),
  ('MolarVolume', 'a molar volume', 'm3/kmol', 0, 1e6, 1, 0),
  ('Compressibility', 'a compressibility factor', '', 0, 1, 1, 0),
  ('VoidFraction', 'a void fraction', '', 0, 1, 1, 0),
  ('SpecificGravity', 'a specific gravity', '', 0, 100, 1, 0),
  ('EnergyPerMole', 'an energy per mole', 'J/kmol', -1e15, 1e15, 0, 0),
  ('LatentHeat', 'a latent heat', 'J/kmol', 0, 1e15, 1, 0),
  ('MassRatio', 'a mass ratio', 'kg/kg', 0, 1e6, 0, 0),
  ('Size', 'a particle size', 'm', 0, 1e5, 0, 0);

INSERT INTO ColumnDomain (Domain, Scope, Members, IgnoreCase) VALUES
  ('Flag', '', '0,1', 0),
  ('Whole', '', '-2147483648..2147483647', 0),
  ('FieldType', '', '100000..100999', 0),
  ('FieldTypeOrAll', '', '0,100000..100999', 0),
  ('GroupTypeOrAll', '', '0,200000..200999', 0),
  ('GroupIndex', '', '-1,300000..300999', 0),
  ('OperationTypeOrAll', '', '0..99', 0),
  -- The quantities a field type's value may be read in, by the names the engine knows.
  ('FieldQuantity', '', 'Amount,Time,TimeOffset,Flow,Temperature,Pressure,StatePressure,Percent,Energy,EnergyPerMass,EnergyPerMole,Power,HeatCapacityPerMass,HeatCapacityPerMole,HeatTransferCoefficient,ThermalConductivity,Viscosity,Density,MolarDensity,MolarVolume,Length,Area,RotationalSpeed,Angle,Velocity,VolumeFlux,MassFlux,BedVolumeRate,RelativeVolume,CakeResistance,MediumResistance,Frequency,TemperatureRate,MolecularWeight,Force,ForcePerLength,MassRatio,Acceleration,Count,Ratio,Share,Fraction,Exponent,TemperatureDifference,Number', 0),
  ('RangeCategory', '', '1..7', 0),
  ('DayOfWeek', '', '1..7', 0),
  ('MaterialType', '', '1..5', 0),
  ('AirEmissionModel', '', '1..48', 0),
  -- The step's activity-coefficient model: 0 or 1 ideal, else 1 + a model the engine names.
  ('ActivityModel', '', '0,1,2,3,4,6,9,10,11,12,13,15,16', 0),
  ('TransitionType', '', 'Series,Start Parallel,End Parallel,Start Or,End Or', 1),
  ('RecipeLine', '', 'Unit Procedure,Operation,Start Parallel,Series,End Parallel,Start Or,End Or', 1),
  ('RecipeElement', '', 'Unit Procedure,Operation', 1),
  ('ConditionalLogic', '', 'Starts-After,Parallel-To', 1),
  ('CellPhase', '', 'cell1,cell2', 1),
  ('Phase', '', 'LIQUID1,LIQUID2,VAPOR,GAS,SOLID,CELL1,CELL2', 1),
  ('MaterialText', '30', 'LIQUID1,LIQUID2,VAPOR,GAS,SOLID,CELL1,CELL2', 1),
  ('ReactionPhase', '', 'liquid1,liquid2,gas,solid', 1),
  ('ReactionType', '', 'Shortcut,Power Law,LHHW', 1),
  ('BatchSizeBase', '', 'PureComp,Mixture', 1),
  ('UnitType', '', 'Batch,Continuous', 1),
  ('RunKind', '', 'BATCH,SCALEUP,DESIGN,PLAN', 0),
  ('Rounding', '', 'Significant Digits,Decimal Places', 0),
  ('Extreme', '', 'target,minimum,maximum', 1),
  ('YesNo', '', 'Yes,No', 0),
  ('StepOrProcess', '', 'Step,Process', 0),
  ('Databank', '', 'Pellisar Pure Components,Pellisar Inorganics,Pellisar Solids', 1),
  ('MapSeverity', '', 'None,Warn,Error', 0),
  ('MapCheck', '', 'Map,Reader', 0),
  ('MapClass', '', 'Type,Value,Text', 0),
  ('Database', '', 'step,project,equipment,materials,catalog,catalog_utility,recipe_language,regulatory,results', 0),
  ('NoneValue', '', '0,-1', 0),
  -- The parameter groups each operation type reads (Scope: its OperationTypeID), beside the
  -- groups every operation may have.
  ('GroupType', '', '200004,200009,200011,200026,200037,200070,200081,200082,200089,200094,200117', 0),  -- every operation
  ('GroupType', '1', '200003,200007,200018', 0),  -- BatchAge
  ('GroupType', '2', '200028', 0),  -- BatchClean
  ('GroupType', '3', '200019', 0),  -- BatchQCTest
  ('GroupType', '4', '200003,200007,200027,200142', 0),  -- BatchCharge
  ('GroupType', '5', '200062', 0),  -- BatchLineBlow
  ('GroupType', '7', '200003,200024,200158', 0),  -- BatchTransfer
  ('GroupType', '9', '200049', 0),  -- BatchTransferHeatExchanger
  ('GroupType', '10', '200001,200002,200007,200008,200076,200085,200100,200122,200158', 0),  -- BatchCentrifuge
  ('GroupType', '11', '200001,200036,200043,200047,200051,200076', 0),  -- BatchLoadColumn
  ('GroupType', '12', '200001,200035,200076,200118', 0),  -- BatchEluteColumn
  ('GroupType', '13', '200001,200036,200043,200047,200051,200076', 0),  -- BatchRegenerateColumn
  ('GroupType', '14', '200001,200017,200029,200031,200039,200046,200056,200088,200091,200096', 0),  -- BatchConcentrate
  ('GroupType', '15', '200001,200007,200010,200033', 0),  -- BatchCrystallize
  ('GroupType', '16', '200001,200016,200034,200042,200088,200096', 0),  -- BatchDecant
  ('GroupType', '17', '200001,200017,200029,200031,200039,200046,200056,200088,200091,200096', 0),  -- BatchDistillation
  ('GroupType', '18', '200031,200041,200106,200158', 0),  -- BatchDry
  ('GroupType', '19', '200001,200016,200034,200042,200088,200096', 0),  -- BatchExtract
  ('GroupType', '20', '200001,200007,200013,200076,200085,200100,200122,200158', 0),  -- BatchFilter
  ('GroupType', '21', '200001,200007,200013,200076,200085,200100,200122,200158', 0),  -- BatchFilterInPlace
  ('GroupType', '22', '200001,200016,200045', 0),  -- BatchQuench
  ('GroupType', '23', '200001,200016,200045', 0),  -- BatchQuench
  ('GroupType', '24', '200001,200002,200003,200050,200158', 0),  -- BatchWashCake
  ('GroupType', '25', '200003,200006,200056', 0),  -- BatchHeatTransfer
  ('GroupType', '26', '200003,200006,200056', 0),  -- BatchHeatTransfer
  ('GroupType', '27', '200003,200031,200052,200056', 0),  -- BatchHeatToReflux
  ('GroupType', '28', '200032', 0),  -- BatchPresEvac
  ('GroupType', '29', '200032', 0),  -- BatchPresEvac
  ('GroupType', '30', '200044', 0),  -- BatchPurge
  ('GroupType', '31', '200053,200054', 0),  -- BatchVent
  ('GroupType', '32', '200003,200014,200031,200056,200091,200119,200120,200121', 0),  -- BatchReact
  ('GroupType', '33', '200048', 0),  -- BatchSweep
  ('GroupType', '34', '200048', 0),  -- BatchSweep
  ('GroupType', '35', '200014,200031,200055,200091,200119,200120,200121', 0),  -- BatchpHAdjust
  ('GroupType', '37', '200001,200057,200158', 0),  -- ContinuousCrystallization
  ('GroupType', '38', '200001,200029,200031,200058,200158', 0),  -- ContinuousDistillation
  ('GroupType', '39', '200001,200031,200059,200158', 0),  -- ContinuousDry
  ('GroupType', '40', '200001,200060,200158', 0),  -- ContinuousExtract
  ('GroupType', '41', '200001,200061,200076,200158', 0),  -- ContFilter
  ('GroupType', '43', '200001,200036,200043,200047,200051,200076', 0),  -- BatchEquilibriateColumn
  ('GroupType', '44', '200001,200036,200043,200047,200051,200076', 0),  -- BatchWashColumn
  ('GroupType', '45', '200024,200158', 0),  -- BatchMultipleTransfer
  ('GroupType', '46', '200022', 0),  -- BatchLineFlush
  ('GroupType', '47', '200001,200002,200007,200025,200063,200076,200085,200100,200122,200158', 0),  -- BatchMultiDropCentrifuge
  ('GroupType', '48', '200023', 0),  -- BatchUtilize
  ('GroupType', '49', '200015,200038', 0),  -- BatchYieldReact
  ('GroupType', '50', '200001,200021,200158', 0),  -- ContinuousReact
  ('GroupType', '51', '200053,200054', 0),  -- BatchVentOpenClose
  ('GroupType', '52', '200001,200015,200016,200017,200029,200031,200039,200046,200056,200088,200091,200096,200137,200138', 0),  -- BatchReactDistill
  ('GroupType', '53', '200015,200038,200064', 0),  -- BatchFerment
  ('GroupType', '54', '200007,200015,200056,200065,200076', 0),  -- BatchCellDisrupt
  ('GroupType', '55', '200001,200015,200066,200071,200072,200076', 0),  -- BatchDiafilter
  ('GroupType', '56', '200001,200015,200066,200071,200072,200076', 0),  -- BatchUltrafilter
  ('GroupType', '57', '200001,200015,200066,200071,200072,200076', 0),  -- BatchMicrofilter
  ('GroupType', '58', '200001,200007,200073,200076,200085,200100,200122,200158', 0),  -- BatchDepthFilter
  ('GroupType', '59', '200001,200007,200075,200076,200085,200100,200122,200158', 0),  -- BatchCentrifugeBySettling
  ('GroupType', '60', '200015,200080', 0),  -- BatchSterilize
  ('GroupType', '61', '200015,200078', 0),  -- BatchTransferThroughSterilizer
  ('GroupType', '62', '200001,200015,200083,200158', 0),  -- ContinuousFerment
  ('GroupType', '63', '200001,200007,200015,200040,200085,200086,200087,200123', 0),  -- BatchCustom
  ('GroupType', '64', '200001,200007,200084,200085,200087,200100,200122,200130,200142', 0),  -- BatchMix
  ('GroupType', '65', '200007,200085,200097,200100,200122,200142', 0),  -- BatchMill
  ('GroupType', '66', '200007,200085,200099,200100,200122', 0),  -- BatchScreen
  ('GroupType', '67', '200101', 0),  -- ContinuousTransfer
  ('GroupType', '68', '200007,200085,200098,200100,200102,200122', 0),  -- BatchClassify
  ('GroupType', '69', '200103,200142', 0),  -- BatchTablet
  ('GroupType', '70', '200007,200085,200098,200100,200104,200122', 0),  -- BatchPulverize
  ('GroupType', '71', '200007,200085,200100,200105,200122', 0),  -- BatchExtrude
  ('GroupType', '72', '200031,200041,200085,200098,200106,200158', 0),  -- BatchAirDry
  ('GroupType', '73', '200007,200085,200098,200100,200107,200122', 0),  -- BatchGranulate
  ('GroupType', '74', '200085,200098,200108,200128,200129,200142', 0),  -- BatchCoat
  ('GroupType', '75', '200007,200010,200085,200100,200109,200122', 0),  -- BatchFreezeDry
  ('GroupType', '76', '200003,200110,200111,200112,200158', 0),  -- BatchPressureTransfer
  ('GroupType', '77', '200113,200114', 0),  -- BatchFill
  ('GroupType', '78', '200001,200002,200007,200025,200076,200085,200100,200115,200122,200158', 0),  -- BatchMultiDropFilter
  ('GroupType', '79', '200001,200060,200116,200158', 0),  -- ContinuousDecant
  ('GroupType', '80', '200007,200085,200100,200122,200125,200126,200127,200131,200142', 0),  -- BatchHighShearGranulate
  ('GroupType', '81', '200001,200003,200007,200031,200076,200085,200100,200122,200132,200133,200134,200135,200136,200158', 0),  -- BatchFilterDry
  ('GroupType', '82', '200001,200015,200016,200017,200029,200031,200039,200046,200056,200088,200091,200096,200137,200138', 0),  -- BatchRefluxThroughDeanAndStark
  ('GroupType', '83', '200085,200139,200141,200142,200143,200144', 0),  -- BatchFluidBedDry
  ('GroupType', '84', '200007,200085,200100,200122,200142,200145', 0),  -- BatchRollerCompact
  ('GroupType', '85', '200142,200149,200150', 0),  -- BatchEncapsulate
  ('GroupType', '86', '200003,200007,200027,200142,200151', 0),  -- BatchChargeToLevel
  ('GroupType', '87', '200152', 0),  -- BatchCleanInPlace
  ('GroupType', '88', '200076,200153', 0),  -- BatchPackColumn
  ('GroupType', '89', '200076,200154', 0),  -- BatchUnpackColumn
  ('GroupType', '90', '200007,200015,200040,200085,200086,200096,200155', 0),  -- BatchSeparate
  ('GroupType', '91', '200156,200157', 0);  -- BatchModifyState
-- Materials: the constants a run reads, by property number; every other property is a number
-- (a correlation's coefficients and limits, which the library's own evaluation bounds).
INSERT INTO PropertyQuantity (Domain, Scope, Quantity, Meaning) VALUES
  ('MaterialProperty', '', 'Number', NULL),
  ('MaterialProperty', '1', 'MolecularWeight', 'molecular weight'),
  ('MaterialProperty', '31', 'Temperature', 'critical temperature'),
  ('MaterialProperty', '32', 'Pressure', 'critical pressure'),
  ('MaterialProperty', '33', 'MolarVolume', 'critical volume'),
  ('MaterialProperty', '34', 'Compressibility', 'critical compressibility factor'),
  ('MaterialProperty', '35', 'Temperature', 'normal boiling point'),
  ('MaterialProperty', '36', 'Temperature', 'freezing point'),
  ('MaterialProperty', '38..47', 'Whole', 'atomic number of the formula'),
  ('MaterialProperty', '48..57', 'Share', 'number of atoms of the formula'),
  ('MaterialProperty', '58', 'EnergyPerMole', 'heat of formation'),
  ('MaterialProperty', '59', 'EnergyPerMole', 'Gibbs energy of formation'),
  ('MaterialProperty', '61', 'EnergyPerMole', 'heat of combustion'),
  ('MaterialProperty', '63', 'LatentHeat', 'heat of vaporization at the normal boiling point'),
  ('MaterialProperty', '64', 'Compressibility', 'Rackett parameter'),
  ('MaterialProperty', '65..69', 'MassRatio', 'oxygen demand or content per mass'),
  ('MaterialProperty', '70', 'EnergyPerMole', 'heat content'),
  ('MaterialProperty', '376', 'SpecificGravity', 'specific gravity'),
  ('MaterialProperty', '385', 'MolarVolume', 'standard liquid volume'),
  ('MaterialProperty', '391', 'MolarVolume', 'liquid volume at the normal boiling point'),
  ('MaterialProperty', '396', 'EnergyPerMole', 'heat of formation of the solid'),
  ('MaterialProperty', '397', 'EnergyPerMole', 'Gibbs energy of formation of the solid'),
  ('MaterialProperty', '470', 'VoidFraction', 'packing void fraction');
-- Equipment and catalog items: the named numeric properties the units read (names compared
-- ignoring case); any other name is a number.
INSERT INTO PropertyQuantity (Domain, Scope, Quantity, Meaning)
  WITH RECURSIVE named (quantity, rest, name) AS (
    SELECT column1, column2 || ';', '' FROM (VALUES
      ('Capacity', 'Capacity'),
      ('FillFactor', 'Maximum Fill Factor (0 - 1)'),
      ('Area', 'Membrane Area;Surface Area;Flow Area Per Pass'),
      ('Length', 'Agitator Diameter;Agitator Travel Distance;Internal Diameter;Straight Side;Diameter;Length;'
                 || 'Height;Vessel Height;Vessel Length;Wall Thickness;Half-Pipe Size;Coil Diameter;'
                 || 'Tube Internal Diameter;Tube External Diameter;Dimple Diameter 1;Dimple Diameter 2;Baffle Width;'
                 || 'Blade Width;Passage Width;Nozzle Size;Equivalent Diameter;Center-To-Center Distance;'
                 || 'Impeller Diameter;Jacket Gap'),
      ('Clearance', 'Bottom Clearance;Clearance between Agitator Lower Limit/Base Plate;Lining Thickness;Minimum Height'),
      ('Volume', 'Jacket Volume;Total Volume;Maximum Cake Volume;Surge Volume'),
      ('VolumeOrNone', 'Minimum Stirred Volume'),
      ('Speed', 'Speed;Speed - Minimum;Speed - Maximum;Maximum Impeller Speed;Minimum Impeller Speed;'
                || 'Maximum Chopper Speed;Minimum Chopper Speed'),
      ('Count', 'Number of Blades;Blades Per Turbine;# Baffles;# Nozzles;# Propellors;# Ribbons;# Turbines'),
      ('PositiveCount', 'Number Of Stations;Number Of Sides;Number Of Trays;# Parallel Passes;# Coil Turns Per Pass'),
      ('HeatTransferCoefficient', 'U-Liquid Service;U-Condensing Service;Fouling Coefficient'),
      ('ThermalConductivity', 'Wall Conductivity;Lining Conductivity'),
      ('HeatCapacity', 'Heat Capacity of the Vessel'),
      ('Mass', 'Vessel Mass'),
      ('Percent', '%Vessel Mass for Heat Transfer Calculations;% Straight Side;% Immersion;% Baffle Leakage'),
      ('Ratio', 'Pitch/Diameter Ratio;Nozzle/Diameter Ratio;Aspect Ratio'),
      ('Angle', 'Blade Angle;Development Angle'),
      ('PositiveFlow', 'Maximum Liquid Service Flowrate;Maximum Condensing Service Flowrate;Transfer Rate;'
                       || 'Gas Transfer Rate;Cake Discharge Rate'),
      ('Power', 'Motor Drive'),
      ('Money', 'Purchase Cost'))
    UNION ALL
    SELECT quantity, substr(rest, instr(rest, ';') + 1), substr(rest, 1, instr(rest, ';') - 1) FROM named WHERE rest <> '')
  SELECT 'EquipmentProperty', name, quantity, name FROM named WHERE name <> ''
  UNION ALL SELECT 'EquipmentProperty', '', 'Number', NULL;
-- The classes, a row per table and class: its columns (separated by ';'), their class, domain
-- or quantity, the column naming their unit, and who judges them.
INSERT INTO ColumnClass (DatabaseName, TableName, ColumnName, Class, Domain, UnitColumn, CheckedBy)
  WITH RECURSIVE listed (db, tbl, class, domain, unit, checked, rest, col) AS (
    SELECT column1, column2, column4, column5, column6, column7, column3 || ';', '' FROM (VALUES
      -- The step: its row, the chart and text recipe, the parameter store, scaling records.
      ('step', 'Step', 'StepName;StepVersionName;Description;VisioDocument;ReactionText;OperatingInstructionsTemplateName;'
         || 'OperatingInstructionsTemplatePath;MaxSizeUtilizedOperationName;MaxSizeLimitingEquipmentName;'
         || 'PotBatchSizeLimitingEquipmentName;MinBatchSizeLimitingEquipmentName;KeyOperationName;KeyVesselName;'
         || 'KeyStreamName', 'Text', NULL, NULL, 'Map'),
      ('step', 'Step', 'ProductFactor;II2ProductFactor;II3Productfactor;OI2ProductFactor;OI3Productfactor', 'Value', 'Factor', NULL, 'Map'),
      ('step', 'Step', 'BatchSize;OriginalBatchSize;PotentialBatchSize;MinimumBatchSize;BatchSizeUpdatedByScaleFactor;'
         || 'PrevScaledBatchSize', 'Value', 'BatchSize', NULL, 'Map'),
      ('step', 'Step', 'ReadDataTime;SimulationTime;AverageBatchTime;AverageCycleTime;CampaignTime', 'Value', 'Time', NULL, 'Map'),
      ('step', 'Step', 'ScaleFactor', 'Value', 'ScaleFactor', NULL, 'Map'),
      ('step', 'Step', 'ProductYield', 'Value', 'Share', NULL, 'Map'),
      ('step', 'Step', 'BatchSizeMW', 'Value', 'MolecularWeightOrNone', NULL, 'Map'),
      ('step', 'Step', 'MaxSizeUtilized', 'Value', 'Number', NULL, 'Map'),
      ('step', 'Step', 'CleaningFlag;ExcludeGasPhase;ExcludeGasPhaseFromKeyOutput;UndoPrevScalingDone', 'Type', 'Flag', NULL, 'Map'),
      ('step', 'Step', 'BatchSizeBase', 'Type', 'BatchSizeBase', NULL, 'Map'),
      ('step', 'Step', 'ActivityCoefficientModel', 'Type', 'ActivityModel', NULL, 'Map'),
      ('step', 'Step', 'PrevScalingOption;KeyStreamID', 'Type', 'Whole', NULL, 'Map'),
      ('step', 'Step', 'StartDateTime', 'Type', 'Date', NULL, 'Map'),
      ('step', 'StepEquipment', 'ClassName;VNTag', 'Text', NULL, NULL, 'Map'),
      ('step', 'StepEquipment', 'EquipmentType', 'Type', 'UnitType', NULL, 'Map'),
      ('step', 'StepEquipment', 'SizeFactor;MinimumSizeFactor', 'Value', 'SizeFactor', NULL, 'Map'),
      ('step', 'StepEquipment', 'Capacity', 'Value', 'CapacityOrNone', 'CapacityUOM', 'Map'),
      ('step', 'StepEquipment', 'CapacityUOM', 'Type', 'Unit', NULL, 'Reader'),
      ('step', 'StepEquipment', 'MaxFillFactor', 'Value', 'Fraction', NULL, 'Map'),
      ('step', 'StepEquipment', 'StartTime', 'Value', 'TimeOffset', NULL, 'Map'),
      ('step', 'StepEquipment', 'MinimumStirredVolume;UnscaledVolume', 'Value', 'VolumeOrNone', NULL, 'Map'),
      ('step', 'DesignSpecifications', 'FacilityName;Heuristic', 'Text', NULL, NULL, 'Map'),
      ('step', 'DesignSpecifications', 'Amount', 'Value', 'Amount', 'AmountUOM', 'Map'),
      ('step', 'DesignSpecifications', 'TimeHorizon', 'Value', 'Time', 'TimeHorizonUOM', 'Map'),
      ('step', 'DesignSpecifications', 'AmountUOM;TimeHorizonUOM', 'Type', 'Unit', NULL, 'Reader'),
      ('step', 'ActivityCoefficient', 'ActivityCoefficient', 'Value', 'ActivityCoefficient', NULL, 'Map'),
      ('step', 'CellType', 'Phase', 'Type', 'CellPhase', NULL, 'Map'),
      ('step', 'UnitProcedure', 'UnitProcedureName', 'Text', NULL, NULL, 'Map'),
      ('step', 'UnitProcedure', 'UPSequenceNumber', 'Value', 'Position', NULL, 'Map'),
      ('step', 'Operation', 'VantrelLabel;RecipeText;UserComments;SafetyNote;RangeText', 'Text', NULL, NULL, 'Map'),
      ('step', 'Operation', 'OperationSequenceNumber;UnitProcedureSequenceNumber', 'Value', 'Position', NULL, 'Map'),
      ('step', 'Operation', 'OperationTypeID', 'Type', 'Whole', NULL, 'Reader'),
      ('step', 'OperationTransition', 'TransitionType', 'Type', 'TransitionType', NULL, 'Map'),
      ('step', 'UnitProcedureTransition', 'TransitionType', 'Type', 'TransitionType', NULL, 'Map'),
      ('step', 'OperationConditionalLogicParameter', 'ConditionalLogic', 'Type', 'ConditionalLogic', NULL, 'Map'),
      ('step', 'OperationConditionalLogicParameter', 'Delay', 'Value', 'TimeOffset', 'DelayUOM', 'Map'),
      ('step', 'OperationConditionalLogicParameter', 'DelayUOM', 'Type', 'Unit', NULL, 'Reader'),
      ('step', 'UnitProcedureConditionalLogicParameter', 'ConditionalLogic', 'Type', 'ConditionalLogic', NULL, 'Map'),
      ('step', 'UnitProcedureConditionalLogicParameter', 'Delay', 'Value', 'TimeOffset', 'DelayUOM', 'Map'),
      ('step', 'UnitProcedureConditionalLogicParameter', 'DelayUOM', 'Type', 'Unit', NULL, 'Reader'),
      ('step', 'TextRecipe', 'Kind', 'Type', 'RecipeElement', NULL, 'Map'),
      ('step', 'TextRecipe', 'Breakpoint', 'Type', 'Flag', NULL, 'Map'),
      ('step', 'TextRecipe', 'FirstDescription;SecondDescription', 'Text', NULL, NULL, 'Map'),
      ('step', 'TextRecipeRow', 'Type', 'Type', 'RecipeLine', NULL, 'Map'),
      ('step', 'TextRecipeRow', 'Label', 'Text', NULL, NULL, 'Map'),
      ('step', 'TextRecipeRow', 'RecipeSequenceNumber;Indent;UPNumber;OPNumber', 'Value', 'Position', NULL, 'Map'),
      ('step', 'TextRecipeRow', 'Hidden', 'Type', 'Flag', NULL, 'Map'),
      ('step', 'ParallelBlockScheduleOption', 'Kind', 'Type', 'RecipeElement', NULL, 'Map'),
      ('step', 'ParallelBlockScheduleOption', 'AlignSeries;FollowSeries', 'Type', 'Flag', NULL, 'Map'),
      ('step', 'ParallelBlockScheduleOption', 'BlockID', 'Type', 'Whole', NULL, 'Map'),
      -- A field row's value is judged by its field type as the operation reads it.
      ('step', 'TblFieldData', 'DoubleValue', 'Value', 'Number', 'UOM', 'Reader'),
      ('step', 'TblFieldData', 'LongValue', 'Type', 'Whole', NULL, 'Reader'),
      ('step', 'TblFieldData', 'UOM', 'Type', 'Unit', NULL, 'Reader'),
      ('step', 'TblFieldData', 'StringValue', 'Text', NULL, NULL, 'Map'),
      ('step', 'TblFieldData', 'SubGroupIndex', 'Type', 'Whole', NULL, 'Map'),
      ('step', 'TblFieldData', 'FieldTypeID', 'Type', 'FieldType', NULL, 'Map'),
      ('step', 'TblGroupData', 'GroupIndex', 'Type', 'GroupIndex', NULL, 'Map'),
      ('step', 'TblGroupData', 'SequenceNumber', 'Value', 'Position', NULL, 'Map'),
      ('step', 'TblRangeData', 'RangeCategory', 'Type', 'RangeCategory', NULL, 'Map'),
      ('step', 'TblRangeData', 'RangeTypeID', 'Type', 'Whole', NULL, 'Map'),
      ('step', 'TblRangeData', 'Low;High', 'Value', 'Number', NULL, 'Map'),
      ('step', 'TblRangeData', 'LowUOM;HighUOM', 'Type', 'Unit', NULL, 'Reader'),
      ('step', 'OperationScaleFactor', 'ScaleFactor', 'Value', 'ScaleFactor', NULL, 'Map'),
      ('step', 'PrevScaleInvariantOperation', 'Position', 'Value', 'Position', NULL, 'Map'),
      ('step', 'PrevScaleInvariantOperation', 'OperationName', 'Text', NULL, NULL, 'Map'),
      ('step', 'ScalingUndo', 'Factor;ScaleFactor', 'Value', 'ScaleFactor', NULL, 'Map'),
      ('step', 'ScalingUndoOperationFactor', 'ScaleFactor', 'Value', 'ScaleFactor', NULL, 'Map'),
      -- What a scaling found and stored in a field row: judged again as the row when undone.
      ('step', 'ScalingUndoField', 'DoubleValue;ScaledValue', 'Value', 'Number', NULL, 'Map'),
      ('step', 'ScalingUndoField', 'LongValue;ScaledLongValue', 'Type', 'Whole', NULL, 'Map'),
      -- The map itself, as the schema gives it: its readers take it so, and its tests judge it.
      ('step', 'ReferenceKind', 'Kind;TableName;KeyColumn;Noun', 'Text', NULL, NULL, 'Map'),
      ('step', 'ReferenceKind', 'DatabaseName', 'Type', 'Database', NULL, 'Reader'),
      ('step', 'FieldTypeReference', 'RefersTo;Kinds;Classes;DefaultTaken', 'Text', NULL, NULL, 'Map'),
      ('step', 'FieldTypeReference', 'Empty;Missing', 'Type', 'MapSeverity', NULL, 'Reader'),
      ('step', 'FieldTypeReference', 'NoneValue', 'Type', 'NoneValue', NULL, 'Reader'),
      ('step', 'FieldTypeReferenceRule', 'Kinds;Classes', 'Text', NULL, NULL, 'Map'),
      ('step', 'FieldTypeReferenceRule', 'Empty;Missing', 'Type', 'MapSeverity', NULL, 'Reader'),
      ('step', 'FieldTypeReferenceRule', 'FieldTypeID', 'Type', 'FieldType', NULL, 'Reader'),
      ('step', 'FieldTypeReferenceRule', 'OperationTypeID', 'Type', 'OperationTypeOrAll', NULL, 'Reader'),
      ('step', 'FieldTypeReferenceRule', 'GroupTypeID', 'Type', 'GroupTypeOrAll', NULL, 'Reader'),
      ('step', 'FieldTypeQuantity', 'FieldTypeID', 'Type', 'FieldType', NULL, 'Reader'),
      ('step', 'FieldTypeQuantity', 'OperationTypeID', 'Type', 'OperationTypeOrAll', NULL, 'Reader'),
      -- A quantity the engine does not know would leave the field's values unbounded.
      ('step', 'FieldTypeQuantity', 'Quantity', 'Type', 'FieldQuantity', NULL, 'Map'),
      ('step', 'ColumnReference', 'TableName;ColumnName;FilterColumn;FilterValue;RefersTo;Kinds;DefaultTaken', 'Text', NULL, NULL, 'Map'),
      ('step', 'ColumnReference', 'DatabaseName', 'Type', 'Database', NULL, 'Reader'),
      ('step', 'ColumnReference', 'Empty;Missing', 'Type', 'MapSeverity', NULL, 'Reader'),
      ('step', 'ColumnReference', 'NoneValue', 'Type', 'NoneValue', NULL, 'Reader'),
      ('step', 'ColumnReference', 'CheckedBy', 'Type', 'MapCheck', NULL, 'Reader'),
      ('step', 'ColumnClass', 'TableName;ColumnName;Domain;ScopeColumn;ScopeKind;ScopeOf;UnitColumn', 'Text', NULL, NULL, 'Map'),
      ('step', 'ColumnClass', 'DatabaseName', 'Type', 'Database', NULL, 'Reader'),
      ('step', 'ColumnClass', 'Class', 'Type', 'MapClass', NULL, 'Reader'),
      ('step', 'ColumnClass', 'CheckedBy', 'Type', 'MapCheck', NULL, 'Reader'),
      ('step', 'ColumnDomain', 'Domain;Scope;Members', 'Text', NULL, NULL, 'Map'),
      ('step', 'ColumnDomain', 'IgnoreCase', 'Type', 'Flag', NULL, 'Reader'),
      ('step', 'ValueQuantity', 'Quantity;Noun;Unit', 'Text', NULL, NULL, 'Map'),
      ('step', 'ValueQuantity', 'Low;High', 'Value', 'Number', NULL, 'Reader'),
      ('step', 'ValueQuantity', 'Above;Whole', 'Type', 'Flag', NULL, 'Reader'),
      ('step', 'PropertyQuantity', 'Domain;Scope;Quantity;Meaning', 'Text', NULL, NULL, 'Map'),
      ('step', 'QueryDefs', 'Name;Sql', 'Text', NULL, NULL, 'Map'),
      -- The project: plans and processes (their readers judge their rows), calendars,
      -- preferences, emission control, units of measure.
      ('project', 'QueryDefs', 'Name;Sql', 'Text', NULL, NULL, 'Map'),
      ('project', 'ProjectStep', 'StepName;StepVersionName', 'Text', NULL, NULL, 'Map'),
      ('project', 'ProjectStep', 'ProjectID', 'Type', 'Whole', NULL, 'Map'),
      ('project', 'Process', 'ProcessVersionName;ProcessName;Description', 'Text', NULL, NULL, 'Map'),
      ('project', 'Process', 'StartDateTime', 'Type', 'Date', NULL, 'Reader'),
      ('project', 'StepToProcess', 'StepOrder', 'Value', 'Whole', NULL, 'Reader'),
      ('project', 'ProductionPlan', 'PlanName', 'Text', NULL, NULL, 'Map'),
      ('project', 'ProductionPlan', 'StartDateTime', 'Type', 'Date', NULL, 'Reader'),
      ('project', 'PlanRequirements', 'StepOrProcess', 'Type', 'StepOrProcess', NULL, 'Map'),
      ('project', 'PlanRequirements', 'Quantity', 'Value', 'Number', 'QuantityUOM', 'Reader'),
      ('project', 'PlanRequirements', 'QuantityUOM;BatchTimeIntervalUOM', 'Type', 'Unit', NULL, 'Reader'),
      ('project', 'PlanRequirements', 'FirstBatchOverlap', 'Type', 'Flag', NULL, 'Reader'),
      ('project', 'PlanRequirements', 'EarliestStartTime', 'Type', 'Date', NULL, 'Reader'),
      ('project', 'PlanRequirements', 'BatchTimeInterval', 'Value', 'Time', 'BatchTimeIntervalUOM', 'Reader'),
      ('project', 'PlanSummary', 'NumberOfBatches', 'Value', 'Count', NULL, 'Reader'),
      ('project', 'PlanSummary', 'RequirementID', 'Type', 'Whole', NULL, 'Map'),
      ('project', 'ProductionPlanDetail', 'Overlap', 'Type', 'Flag', NULL, 'Reader'),
      ('project', 'ProductionPlanDetail', 'EarliestStartTime', 'Type', 'Date', NULL, 'Reader'),
      ('project', 'ProductionPlanDetail', 'BatchTimeInterval', 'Value', 'Time', 'BatchTimeIntervalUOM', 'Reader'),
      ('project', 'ProductionPlanDetail', 'BatchTimeIntervalUOM', 'Type', 'Unit', NULL, 'Reader'),
      ('project', 'ProductionPlanDetail', 'BatchNumber', 'Value', 'Position', NULL, 'Map'),
      ('project', 'ProductionPlanDetail', 'RequirementID', 'Type', 'Whole', NULL, 'Map'),
      ('project', 'StepFinalEquipmentContents', 'Amount', 'Value', 'Amount', NULL, 'Map'),
      ('project', 'SimulationOption', 'OptionType', 'Type', 'RunKind', NULL, 'Map'),
      ('project', 'SimulationOption', 'AirEmission;ResultsDatabase;OverFlow;JustInTimeSchedule;StepFinalEquipmentContents;'
         || 'FlashCalculation;UnderFlow;SimulationSummaryMessage;MaxCalculation;ResultsRounding', 'Type', 'Flag', NULL, 'Map'),
      ('project', 'SimulationOption', 'MaxDesignIterations', 'Value', 'Count', NULL, 'Map'),
      ('project', 'SimulationOption', 'AlgorithmOption', 'Text', NULL, NULL, 'Map'),
      ('project', 'SimulationOption', 'ProjectID;RangeTypeID', 'Type', 'Whole', NULL, 'Map'),
      ('project', 'MinimumBatchSizeOptions', 'CurrentCheckForMinimumBatchSize;DefaultCheckForMinimumBatchSize', 'Type', 'Flag', NULL, 'Map'),
      ('project', 'MinimumBatchSizeOptions', 'OperationID', 'Type', 'Whole', NULL, 'Map'),
      ('project', 'OperationSpecificEquipmentCalendar', 'StartDuringNonWorkingTime;EndDuringNonWorkingTime', 'Type', 'Flag', NULL, 'Map'),
      ('project', 'OperationSpecificEquipmentCalendar', 'OperationID', 'Type', 'Whole', NULL, 'Map'),
      ('project', 'ModelsLibrary', 'ModelName;Comments;ModelFormName', 'Text', NULL, NULL, 'Map'),
      ('project', 'OperationsLibrary', 'OperationTypeName;OperationDefaultLabel', 'Text', NULL, NULL, 'Map'),
      ('project', 'Calendars', 'CalendarName;Description', 'Text', NULL, NULL, 'Map'),
      ('project', 'CalendarWorkingTimes', 'DayOfWeek', 'Type', 'DayOfWeek', NULL, 'Map'),
      ('project', 'CalendarWorkingTimes', 'Working', 'Type', 'Flag', NULL, 'Map'),
      ('project', 'CalendarWorkingTimes', 'FromTime1;ToTime1;FromTime2;ToTime2;FromTime3;ToTime3;FromTime4;ToTime4;'
         || 'FromTime5;ToTime5', 'Type', 'Date', NULL, 'Map'),
      ('project', 'CalendarExceptions', 'Working', 'Type', 'Flag', NULL, 'Map'),
      ('project', 'CalendarExceptions', 'FromDate;ToDate;FromTime1;ToTime1;FromTime2;ToTime2;FromTime3;ToTime3;'
         || 'FromTime4;ToTime4;FromTime5;ToTime5', 'Type', 'Date', NULL, 'Map'),
      ('project', 'EquipmentStates', 'EqStateName;InitialValue', 'Text', NULL, NULL, 'Map'),
      ('project', 'EquipmentStateVariables', 'VariableName;InitialText', 'Text', NULL, NULL, 'Map'),
      ('project', 'EquipmentStateVariables', 'UOM', 'Type', 'Unit', NULL, 'Reader'),
      ('project', 'EquipmentStateVariables', 'InitialNumber', 'Value', 'Number', NULL, 'Map'),
      ('project', 'EquipmentStateVariables', 'InitialLong;VariableID', 'Type', 'Whole', NULL, 'Map'),
      ('project', 'EquipmentStateVariables', 'SortOrder', 'Value', 'Position', NULL, 'Map'),
      ('project', 'LaborCategory', 'LaborGrade', 'Text', NULL, NULL, 'Map'),
      ('project', 'LaborCategory', 'Cost', 'Value', 'Money', 'CostUOM', 'Map'),
      ('project', 'LaborCategory', 'CostUOM', 'Type', 'Unit', NULL, 'Reader'),
      ('project', 'StreamCategory', 'StreamCategory', 'Text', NULL, NULL, 'Map'),
      ('project', 'StreamCategory', 'DisposalCost', 'Value', 'Money', 'DisposalCostUOM', 'Map'),
      ('project', 'StreamCategory', 'DisposalCostUOM', 'Type', 'Unit', NULL, 'Reader'),
      ('project', 'CalculatedCostFactorLibrary', 'CostFactorName;Expression;Description', 'Text', NULL, NULL, 'Map'),
      ('project', 'PREFER-CostFactors', 'CostFactorName;Description', 'Text', NULL, NULL, 'Map'),
      ('project', 'PREFER-CostFactors', 'Factor', 'Value', 'Factor', NULL, 'Map'),
      ('project', 'PREFER-ItemizedCostFactors', 'ItemName;Basis', 'Text', NULL, NULL, 'Map'),
      ('project', 'PREFER-ItemizedCostFactors', 'Cost', 'Value', 'Money', 'CostUOM', 'Map'),
      ('project', 'PREFER-ItemizedCostFactors', 'CostUOM', 'Type', 'Unit', NULL, 'Reader'),
      ('project', 'PREFER-ComponentCategory', 'ComponentCategory', 'Text', NULL, NULL, 'Map'),
      ('project', 'PREFER-ComponentCategory', 'ControlEfficiency', 'Value', 'Percent', NULL, 'Map'),
      ('project', 'PREFER-MaximumEmissions', 'Parameter', 'Text', NULL, NULL, 'Map'),
      ('project', 'PREFER-MaximumEmissions', 'Value', 'Type', 'Extreme', NULL, 'Map'),
      ('project', 'PREFER-MaximumEmissions', 'AirEmissionModelID', 'Type', 'AirEmissionModel', NULL, 'Map'),
      -- An operation default's unit column holds its unit or, for a choice, the option taken.
      ('project', 'PREFER-OperationDefaults', 'OPDefaultName;CurrentValueUOM;OriginalValueUOM;Comments', 'Text', NULL, NULL, 'Map'),
      ('project', 'PREFER-OperationDefaults', 'CurrentDefaultValue;OriginalValue', 'Value', 'Number', NULL, 'Map'),
      ('project', 'PREFER-ResultRounding', 'UpperLimit', 'Value', 'Number', NULL, 'Map'),
      ('project', 'PREFER-ResultRounding', 'Type', 'Type', 'Rounding', NULL, 'Map'),
      ('project', 'PREFER-ResultRounding', 'Precision', 'Value', 'Count', NULL, 'Map'),
      ('project', 'PREFER-VaporEmissionModel', 'SequenceNumber', 'Value', 'Position', NULL, 'Map'),
      ('project', 'TarnwellOptions', 'RunManual;Visible;Reload;LoadProperties', 'Type', 'Flag', NULL, 'Map'),
      ('project', 'TarnwellOptions', 'ReloadFilePath', 'Text', NULL, NULL, 'Map'),
      ('project', 'EmissionControlPath', 'EmissionControlPathName;FinalVaporStreamName', 'Text', NULL, NULL, 'Map'),
      ('project', 'ECPEquipmentSequence', 'SequenceNumber', 'Value', 'Position', NULL, 'Map'),
      ('project', 'TblECD', 'MultipleUse', 'Type', 'Flag', NULL, 'Map'),
      ('project', 'TblECDCategoryEfficiency', 'CategoryName', 'Text', NULL, NULL, 'Map'),
      ('project', 'TblECDCategoryEfficiency', 'ControlEfficiency', 'Value', 'Percent', NULL, 'Map'),
      ('project', 'TblECDComponentEfficiency', 'ControlEfficiency', 'Value', 'Percent', NULL, 'Map'),
      ('project', 'TblECDGeneratedComponent', 'Amount', 'Value', 'Amount', 'AmountUOM', 'Map'),
      ('project', 'TblECDGeneratedComponent', 'FlowRate', 'Value', 'Flow', 'FlowRateUOM', 'Map'),
      ('project', 'TblECDGeneratedComponent', 'AmountUOM;FlowRateUOM', 'Type', 'Unit', NULL, 'Reader'),
      ('project', 'TblECDLiquidRingVacuumPump', 'SealFluidTemperature', 'Value', 'Temperature', 'SealFluidTemperatureUOM', 'Map'),
      ('project', 'TblECDLiquidRingVacuumPump', 'SealFluidTemperatureUOM', 'Type', 'Unit', NULL, 'Reader'),
      ('project', 'TblECDCondenserDetail', 'CondensateName;CondensateCode;ApplyTo', 'Text', NULL, NULL, 'Map'),
      ('project', 'TblECDCondenserDetail', 'OutletTemperature', 'Value', 'Temperature', 'OutletTemperatureUOM', 'Map'),
      ('project', 'TblECDCondenserDetail', 'AvaTemperature', 'Value', 'Temperature', 'AvaTemperatureUOM', 'Map'),
      ('project', 'TblECDCondenserDetail', 'UtilityOutletTemperature', 'Value', 'Temperature', 'UtilityOutletTemperatureUOM', 'Map'),
      ('project', 'TblECDCondenserDetail', 'Flowrate', 'Value', 'Flow', 'FlowrateUOM', 'Map'),
      ('project', 'TblECDCondenserDetail', 'OutletTemperatureUOM;AvaTemperatureUOM;UtilityOutletTemperatureUOM;FlowrateUOM',
         'Type', 'Unit', NULL, 'Reader'),
      ('project', 'TblECDCondenserDetail', 'ProcessCondenser', 'Type', 'YesNo', NULL, 'Map'),
      ('project', 'TblECDFlashDetail', 'CondensateName;CondensateCode;ApplyTo', 'Text', NULL, NULL, 'Map'),
      ('project', 'TblECDFlashDetail', 'OutletTemperature', 'Value', 'Temperature', 'OutletTemperatureUOM', 'Map'),
      ('project', 'TblECDFlashDetail', 'AvaTemperature', 'Value', 'Temperature', 'AvaTemperatureUOM', 'Map'),
      ('project', 'TblECDFlashDetail', 'UtilityOutletTemperature', 'Value', 'Temperature', 'UtilityOutletTemperatureUOM', 'Map'),
      ('project', 'TblECDFlashDetail', 'Flowrate', 'Value', 'Flow', 'FlowrateUOM', 'Map'),
      ('project', 'TblECDFlashDetail', 'OutletPressure', 'Value', 'Pressure', 'OutletPressureUOM', 'Map'),
      ('project', 'TblECDFlashDetail', 'OutletTemperatureUOM;AvaTemperatureUOM;UtilityOutletTemperatureUOM;FlowrateUOM;'
         || 'OutletPressureUOM', 'Type', 'Unit', NULL, 'Reader'),
      ('project', 'TblECDFlashDetail', 'ProcessCondenser', 'Type', 'YesNo', NULL, 'Map'),
      ('project', 'TblECDFlashDetail', 'UtilityContactID', 'Type', 'Whole', NULL, 'Map'),
      ('project', 'TblUOMSet', 'UOMSetName', 'Text', NULL, NULL, 'Map'),
      ('project', 'TblUOMSetDetail', 'UOMType', 'Text', NULL, NULL, 'Map'),
      ('project', 'TblUOMSetDetail', 'Unit', 'Type', 'Unit', NULL, 'Reader'),
      ('project', 'UnitsLibrary', 'Quantity', 'Text', NULL, NULL, 'Map'),
      ('project', 'UnitsLibrary', 'Unit', 'Type', 'Unit', NULL, 'Reader'),
      ('project', 'UnitsLibrary', 'SortOrder', 'Value', 'Position', NULL, 'Map'),
      -- The plant's units and classes.
      ('equipment', 'QueryDefs', 'Name;Sql', 'Text', NULL, NULL, 'Map'),
      ('equipment', 'ActualEquipment', 'Manufacturer;SerialNumber;ModelNumber;Description;SafetyNote;VNTag;Comments;'
         || 'CompanyCode;SAPNumber', 'Text', NULL, NULL, 'Map'),
      ('equipment', 'ActualEquipment', 'Pool', 'Type', 'Flag', NULL, 'Map'),
      ('equipment', 'ActualEquipment', 'PressureUOM;TemperatureUOM', 'Type', 'Unit', NULL, 'Reader'),
      ('equipment', 'ActualEquipment', 'MaximumDesignPressure', 'Value', 'Pressure', 'PressureUOM', 'Map'),
      ('equipment', 'ActualEquipment', 'MinimumDesignPressure', 'Value', 'PressureOrVacuum', 'PressureUOM', 'Map'),
      ('equipment', 'ActualEquipment', 'MaximumDesignTemperature;MinimumDesignTemperature', 'Value', 'Temperature',
         'TemperatureUOM', 'Map'),
      ('equipment', 'ActualEquipment', 'AreaID;FactoryID;BuildingID', 'Type', 'Whole', NULL, 'Map'),
      ('equipment', 'ActualEquipmentProperty', 'PropertyName;TextValue', 'Text', NULL, NULL, 'Map'),
      ('equipment', 'ActualEquipmentProperty', 'ValueUOM', 'Type', 'Unit', NULL, 'Reader'),
      ('equipment', 'ActualEquipmentProperty', 'EquipmentPropertyID', 'Type', 'Whole', NULL, 'Map'),
      ('equipment', 'EquipmentClass', 'ClassName;CapacitySizingBasis;Description', 'Text', NULL, NULL, 'Map'),
      ('equipment', 'EquipmentClass', 'EquipmentType', 'Type', 'UnitType', NULL, 'Map'),
      ('equipment', 'EquipmentClass', 'BaseCapacity', 'Value', 'Capacity', 'BaseCapacityUOM', 'Map'),
      ('equipment', 'EquipmentClass', 'BaseCost', 'Value', 'Money', 'BaseCostUOM', 'Map'),
      ('equipment', 'EquipmentClass', 'BaseYear', 'Value', 'Year', NULL, 'Map'),
      ('equipment', 'EquipmentClass', 'CostExponent', 'Value', 'Number', NULL, 'Map'),
      ('equipment', 'EquipmentClass', 'BaseCapacityUOM;BaseCostUOM', 'Type', 'Unit', NULL, 'Reader'),
      ('equipment', 'ActualPackagingMaterial', 'PackagingMaterialName;CompanyCode;Manufacturer;SerialNumber;ModelNumber;'
         || 'Description', 'Text', NULL, NULL, 'Map'),
      ('equipment', 'ActualPackagingMaterialProperty', 'DoubleValue', 'Value', 'Number', 'ValueUOM', 'Map'),
      ('equipment', 'ActualPackagingMaterialProperty', 'ValueUOM', 'Type', 'Unit', NULL, 'Reader'),
      ('equipment', 'ActualPackagingMaterialProperty', 'TextValue', 'Text', NULL, NULL, 'Map'),
      ('equipment', 'PackagingMaterialClass', 'ClassName', 'Text', NULL, NULL, 'Map'),
      ('equipment', 'PackagingMaterialProperty', 'PropertyName', 'Text', NULL, NULL, 'Map'),
      ('equipment', 'CustomEquipmentDropDown', 'DropDownCategory;Description1;Description2', 'Text', NULL, NULL, 'Map'),
      ('equipment', 'Plant', 'PlantName;Address;City;Country;State', 'Text', NULL, NULL, 'Map'),
      ('equipment', 'Area', 'AreaName', 'Text', NULL, NULL, 'Map'),
      ('equipment', 'Building', 'BuildingName', 'Text', NULL, NULL, 'Map'),
      ('equipment', 'Factory', 'FactoryName', 'Text', NULL, NULL, 'Map'),
      -- Catalog items.
      ('catalog', 'QueryDefs', 'Name;Sql', 'Text', NULL, NULL, 'Map'),
      ('catalog', 'CatalogEquipment', 'CatalogEquipmentName;Manufacturer;SerialNumber;ModelNumber;Description;SafetyNote',
         'Text', NULL, NULL, 'Map'),
      ('catalog', 'CatalogEquipmentProperty', 'PropertyName;TextValue', 'Text', NULL, NULL, 'Map'),
      ('catalog', 'CatalogEquipmentProperty', 'ValueUOM', 'Type', 'Unit', NULL, 'Reader'),
      ('catalog', 'CatalogEquipmentProperty', 'EquipmentPropertyID', 'Type', 'Whole', NULL, 'Map'),
      ('catalog_utility', 'QueryDefs', 'Name;Sql', 'Text', NULL, NULL, 'Map'),
      ('recipe_language', 'QueryDefs', 'Name;Sql', 'Text', NULL, NULL, 'Map'),
      ('regulatory', 'QueryDefs', 'Name;Sql', 'Text', NULL, NULL, 'Map'),
      -- Materials and reactions.
      ('materials', 'QueryDefs', 'Name;Sql', 'Text', NULL, NULL, 'Map'),
      ('materials', 'MaterialCommon', 'Alias;CASCode;Class;Comments;CompanyCode;DataSource;Description;MaterialName;MSDSCode;'
         || 'PurchasingCode;SafetyNote;SAPCode;WhoEntered;RuntimeParamLookup', 'Text', NULL, NULL, 'Map'),
      ('materials', 'MaterialCommon', 'AvailablePressure', 'Value', 'Pressure', 'AvailablePressureUOM', 'Map'),
      ('materials', 'MaterialCommon', 'AvailableTemperature', 'Value', 'Temperature', 'AvailableTemperatureUOM', 'Map'),
      ('materials', 'MaterialCommon', 'Cost', 'Value', 'Money', 'CostUOM', 'Map'),
      ('materials', 'MaterialCommon', 'AvailablePressureUOM;AvailableTemperatureUOM;CostUOM', 'Type', 'Unit', NULL, 'Reader'),
      ('materials', 'MaterialCommon', 'Databank', 'Type', 'Databank', NULL, 'Map'),
      ('materials', 'MaterialCommon', 'MaterialTypeID', 'Type', 'MaterialType', NULL, 'Map'),
      ('materials', 'MaterialComposition', 'Phase', 'Type', 'Phase', NULL, 'Map'),
      ('materials', 'MaterialComposition', 'MassParts', 'Value', 'Share', NULL, 'Map'),
      ('materials', 'MaterialSizeDistribution', 'Phase', 'Type', 'Phase', NULL, 'Map'),
      ('materials', 'MaterialSizeDistribution', 'LowerSize;UpperSize', 'Value', 'Size', 'SizeUOM', 'Map'),
      ('materials', 'MaterialSizeDistribution', 'Fraction', 'Value', 'Share', NULL, 'Map'),
      ('materials', 'MaterialSizeDistribution', 'SizeUOM', 'Type', 'Unit', NULL, 'Reader'),
      ('materials', 'ReactionDataSetTable', 'ReactionDataSetName', 'Text', NULL, NULL, 'Map'),
      ('materials', 'ReactionDataSetTable', 'ReactionType', 'Type', 'ReactionType', NULL, 'Map'),
      ('materials', 'ReactionTable', 'HeatOfReaction', 'Value', 'EnergyPerMole', 'HeatOfReactionUOM', 'Map'),
      ('materials', 'ReactionTable', 'ActivationEnergy', 'Value', 'EnergyPerMole', 'ActivationEnergyUOM', 'Map'),
      ('materials', 'ReactionTable', 'ReferenceTemperature', 'Value', 'Temperature', 'ReferenceTemperatureUOM', 'Map'),
      ('materials', 'ReactionTable', 'HeatOfReactionUOM;ActivationEnergyUOM;ReferenceTemperatureUOM', 'Type', 'Unit', NULL, 'Reader'),
      ('materials', 'ReactionTable', 'Conversion', 'Value', 'Percent', NULL, 'Map'),
      ('materials', 'ReactionTable', 'SequenceNumber', 'Value', 'Position', NULL, 'Map'),
      ('materials', 'ReactionTable', 'NumberOfAdsorptionTerms', 'Value', 'Count', NULL, 'Map'),
      ('materials', 'ReactionTable', 'ConcentrationBasis', 'Text', NULL, NULL, 'Map'),
      ('materials', 'ReactionTable', 'AdsorptionPower;DrivingForceCoeffATerm1;DrivingForceCoeffATerm2;DrivingForceCoeffBTerm1;'
         || 'DrivingForceCoeffBTerm2;DrivingForceCoeffCTerm1;DrivingForceCoeffCTerm2;DrivingForceCoeffDTerm1;'
         || 'DrivingForceCoeffDTerm2;PreExponentialConstant;TemperatureExponent', 'Value', 'Number', NULL, 'Map'),
      ('materials', 'RxnCoeffTable', 'Coefficient;KineticExponent;DrivingForceExponentTerm1;DrivingForceExponentTerm2',
         'Value', 'Number', NULL, 'Map'),
      ('materials', 'RxnCoeffTable', 'Phase', 'Type', 'ReactionPhase', NULL, 'Map'),
      ('materials', 'AdsorptionConstantCoefficients', 'TermNumber', 'Value', 'Position', NULL, 'Map'),
      ('materials', 'AdsorptionConstantCoefficients', 'CoefficientA;CoefficientB;CoefficientC;CoefficientD', 'Value', 'Number',
         NULL, 'Map'),
      ('materials', 'AdsorptionConcentrationExponents', 'TermNumber', 'Value', 'Position', NULL, 'Map'),
      ('materials', 'AdsorptionConcentrationExponents', 'Exponent', 'Value', 'Number', NULL, 'Map'))
    UNION ALL
    SELECT db, tbl, class, domain, unit, checked, substr(rest, instr(rest, ';') + 1), substr(rest, 1, instr(rest, ';') - 1)
    FROM listed WHERE rest <> '')
  SELECT db, tbl, col, class, domain, unit, checked FROM listed WHERE col <> '';
-- The property tables: a property's value by its number or name, a material's phase
-- (property 30) by the phases the library knows; and a group's type by its operation's type.
INSERT INTO ColumnClass (DatabaseName, TableName, ColumnName, Class, Domain, ScopeColumn, ScopeKind, ScopeOf, UnitColumn)
  SELECT 'materials', t.name, c.name, c.class, c.domain, 'MaterialPropertyID', NULL, NULL, c.unit FROM (
    SELECT 'ActualMaterialProperty' AS name UNION ALL SELECT 'PureCompsAMP' UNION ALL SELECT 'InorganicsAMP'
    UNION ALL SELECT 'SolidsAMP') AS t, (
    SELECT 'DoubleValue' AS name, 'Value' AS class, 'MaterialProperty' AS domain, 'ValueUOM' AS unit
    UNION ALL SELECT 'TextValue', 'Type', 'MaterialText', NULL) AS c
  UNION ALL SELECT 'equipment', 'ActualEquipmentProperty', 'DoubleValue', 'Value', 'EquipmentProperty', 'PropertyName', NULL,
    NULL, 'ValueUOM'
  UNION ALL SELECT 'catalog', 'CatalogEquipmentProperty', 'DoubleValue', 'Value', 'EquipmentProperty', 'PropertyName', NULL,
    NULL, 'ValueUOM'
  UNION ALL SELECT 'step', 'TblGroupData', 'GroupTypeID', 'Type', 'GroupType', 'OperationID', 'Operation', 'OperationTypeID',
    NULL;
INSERT INTO ColumnClass (DatabaseName, TableName, ColumnName, Class, Domain, CheckedBy)
  SELECT 'materials', t.name, c.name, 'Type', 'Whole', 'Map' FROM (
    SELECT 'ActualMaterialProperty' AS name UNION ALL SELECT 'PureCompsAMP' UNION ALL SELECT 'InorganicsAMP'
    UNION ALL SELECT 'SolidsAMP') AS t, (SELECT 'IntegerValue' AS name UNION ALL SELECT 'MaterialPropertyID') AS c
  UNION ALL SELECT 'materials', t.name, 'ValueUOM', 'Type', 'Unit', 'Reader' FROM (
    SELECT 'ActualMaterialProperty' AS name UNION ALL SELECT 'PureCompsAMP' UNION ALL SELECT 'InorganicsAMP'
    UNION ALL SELECT 'SolidsAMP') AS t;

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
-- At its fullest a unit held UnscaledVolume m3 that do not grow with the batch (a column's
-- packed bed) and SizeFactor m3 per kmol of batch size more.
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
  MinimumStirredVolume REAL,
  UnscaledVolume       REAL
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
