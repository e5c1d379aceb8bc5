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
--   Classes: for a unit, the equipment class names it may have: every other class is refused
--     (NULL: any). A pool's members are judged as the unit.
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
-- 0 in a unit field names no unit. Where the operation works in the unit, draws from it or
-- separates in it, that is an error. Where it names a unit the material goes to, no unit is a
-- stream that leaves the plant: a user's choice, told as nothing.
-- Where it names an optional device the operation simply goes without (an agitator, a filter
-- or exchanger on the way, a condenser's side unit), 0 is that device's absence and is told
-- as the absence is: not at all. An operation that cannot go on without the unit still makes
-- it an error.
INSERT INTO FieldTypeReference (FieldTypeID, RefersTo, Empty, Missing, Kinds, DefaultTaken) VALUES
  (100002, 'Equipment', 'None', 'Error', 'Batch,Continuous,Storage,Pool', ''),
  (100005, 'Equipment', 'None', 'Error', 'Batch,Pool', ''),
  (100012, 'Equipment', 'Warn', 'Error', 'Batch,Continuous,Storage,Pool', 'no condenser'),
  (100016, 'Equipment', 'Error', 'Error', 'Batch,Pool', ''),                     -- filter
  (100019, 'Equipment', 'Error', 'Error', 'Batch,Pool', ''),                     -- source unit
  (100023, 'Equipment', 'None', 'Error', 'Batch,Continuous,Storage,Pool', ''),
  (100024, 'Equipment', 'None', 'Error', 'Batch,Continuous,Storage,Pool', ''),  -- heating or cooling device
  (100030, 'Equipment', 'None', 'Error', 'Batch,Pool', ''),  -- gas source or container destination
  (100054, 'Equipment', 'Warn', 'Error', 'Batch,Pool', 'no unit'),
  (100069, 'Equipment', 'None', 'Error', 'Batch,Pool', ''),                      -- destination units
  (100078, 'Equipment', 'None', 'Error', 'Batch,Continuous,Storage,Pool', ''),
  (100083, 'Equipment', 'Error', 'Error', 'Batch,Pool', ''),                     -- centrifuge or separator
  (100088, 'Equipment', 'None', 'Error', 'Batch,Continuous,Storage,Pool', ''),
  (100094, 'Equipment', 'Error', 'Error', 'Batch,Pool', ''),                     -- the operation's equipment
  (100100, 'Equipment', 'None', 'Error', 'Batch,Continuous,Storage,Pool', ''),
  (100117, 'Equipment', 'None', 'Error', 'Batch,Pool', ''),  -- unit a charge's contents are taken from
  (100134, 'Equipment', 'None', 'Error', 'Batch,Pool', ''),
  (100269, 'Equipment', 'None', 'Error', 'Batch,Pool', ''),
  (100280, 'Equipment', 'None', 'Error', 'Batch,Pool', ''),  -- the elution's feed units
  (100345, 'Equipment', 'Error', 'Error', 'Batch,Pool', ''),                     -- filter-dryer
  (100408, 'Equipment', 'None', 'Error', 'Batch,Pool', '');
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
  DefaultTaken    TEXT,
  PRIMARY KEY (FieldTypeID, OperationTypeID, GroupTypeID),
  CHECK (COALESCE(Empty = 'Warn' OR Missing = 'Warn', 0) = (COALESCE(DefaultTaken, '') <> ''))
);
INSERT INTO FieldTypeReferenceRule (FieldTypeID, OperationTypeID, GroupTypeID, Empty, Kinds) VALUES
  (100094, 54, 0, NULL, 'Batch,Continuous,Storage,Pool'),   -- the cell disrupter's unit
  (100094, 61, 0, NULL, 'Batch,Continuous,Storage,Pool'),   -- the sterilizer a transfer passes
  (100094, 0, 200026, NULL, 'Batch,Continuous,Storage,Pool'), -- a vent's unit
  (100094, 0, 200081, 'None', 'Batch,Continuous,Storage,Pool'), -- the unit of a measured property
  (100094, 0, 200089, NULL, 'Batch,Continuous,Storage,Pool'), -- an auxiliary unit
  (100019, 0, 200117, NULL, 'Batch,Continuous,Storage,Pool'), -- the unit an emission path serves
  (100019, 65, 0, 'None', NULL),                             -- a mill without a source mills what it holds
  (100057, 32, 0, 'Error', NULL),                            -- a react needs its reaction set
  -- a transfer goes to the destination of its units group; its transfer groups may leave theirs to it
  (100069, 7, 200024, 'Error', NULL);
-- A charge of material 0 charges nothing.
INSERT INTO FieldTypeReferenceRule (FieldTypeID, OperationTypeID, GroupTypeID, Empty)
  VALUES (100041, 0, 200004, 'Error');
-- A charge that names no source unit charges its material from outside the plant: a choice
-- the user makes by leaving the unit out, told as nothing.
INSERT INTO FieldTypeReferenceRule (FieldTypeID, OperationTypeID, GroupTypeID, Empty) VALUES
  (100019, 0, 200004, 'None');
-- A transfer that names no source unit draws from the operation's own unit: the same choice.
INSERT INTO FieldTypeReferenceRule (FieldTypeID, OperationTypeID, GroupTypeID, Empty) VALUES
  (100019, 0, 200009, 'None');
-- Where a device field names a device the operation needs, 0 is still told: a transfer through
-- a heat exchanger works in its exchanger. Containers that go to no unit leave the plant, as a
-- stream with no destination does: nothing is told.
INSERT INTO FieldTypeReferenceRule (FieldTypeID, OperationTypeID, GroupTypeID, Empty, DefaultTaken) VALUES
  (100023, 9, 200049, 'Warn', 'no in-line heat exchanger');
INSERT INTO FieldTypeReferenceRule (FieldTypeID, OperationTypeID, GroupTypeID, Empty) VALUES
  (100030, 77, 200113, 'None');
-- No unit where the field is not used: a transfer's condenser, a split's own destination (each
-- leg names its own). A charge whose material is the contents of its source takes material 0
-- as none given.
INSERT INTO FieldTypeReferenceRule (FieldTypeID, OperationTypeID, GroupTypeID, Empty) VALUES
  (100012, 0, 200009, 'None'), (100069, 45, 200024, 'None'),
  (100041, 10, 200004, 'None'), (100041, 11, 200004, 'None'), (100041, 20, 200004, 'None'),
  (100041, 34, 200004, 'None'), (100041, 54, 200004, 'None'), (100041, 55, 200004, 'None'),
  (100041, 56, 200004, 'None'), (100041, 57, 200004, 'None'), (100041, 58, 200004, 'None'),
  (100041, 59, 200004, 'None'), (100041, 61, 200004, 'None'), (100041, 78, 200004, 'None'),
  (100041, 81, 200004, 'None');
-- The continuous operations: the process unit is a continuous unit; the stream comes from and
-- goes to a unit or a pool (expanded to its units as any operation's equipment is); their
-- other units may be of any kind, as for a batch operation's units the material only passes.
INSERT INTO FieldTypeReferenceRule (FieldTypeID, OperationTypeID, Kinds)
  SELECT 100094, o.type, 'Continuous' FROM (
    SELECT 37 AS type UNION ALL SELECT 38 UNION ALL SELECT 39 UNION ALL SELECT 40 UNION ALL SELECT 41
    UNION ALL SELECT 50 UNION ALL SELECT 62 UNION ALL SELECT 67 UNION ALL SELECT 79) AS o;
INSERT INTO FieldTypeReferenceRule (FieldTypeID, OperationTypeID, Kinds)
  SELECT f.field, o.type, f.kinds FROM (
    SELECT 37 AS type UNION ALL SELECT 38 UNION ALL SELECT 39 UNION ALL SELECT 40 UNION ALL SELECT 41
    UNION ALL SELECT 50 UNION ALL SELECT 62 UNION ALL SELECT 67 UNION ALL SELECT 79) AS o,
  (SELECT 100019 AS field, 'Batch,Continuous,Storage,Pool' AS kinds
   UNION ALL SELECT 100069, 'Batch,Continuous,Storage,Pool' UNION ALL SELECT 100005, 'Batch,Continuous,Storage,Pool' UNION ALL SELECT 100016, 'Batch,Continuous,Storage,Pool'
   UNION ALL SELECT 100030, 'Batch,Continuous,Storage,Pool' UNION ALL SELECT 100054, 'Batch,Continuous,Storage,Pool'
   UNION ALL SELECT 100083, 'Batch,Continuous,Storage,Pool' UNION ALL SELECT 100117, 'Batch,Continuous,Storage,Pool'
   UNION ALL SELECT 100134, 'Batch,Continuous,Storage,Pool' UNION ALL SELECT 100269, 'Batch,Continuous,Storage,Pool') AS f;

-- The classes of unit each unit field takes, by what the unit does: the operation's own unit
-- is one made for the operation (a press is a tablet press, a mill a mill, a column operation
-- runs in a chromatography column, a continuous operation in a continuous unit), a unit
-- material passes is one it can pass, and a unit material comes from or goes to is one that
-- holds it. Agitators, jackets and coils belong to the unit they are associated with: only the
-- agitator field takes an agitator and the heating or cooling device field a jacket or coil.
-- An inventory location holds material without being occupied, vented or equilibrated: it is
-- only a place material comes from or goes to. A class a field does not list is refused, with
-- the unit and its class named. Written as roles (lower case) and class names; the build
-- fails on a word that is neither.
CREATE TEMP TABLE ClassRole (Role TEXT NOT NULL, ClassName TEXT NOT NULL);
INSERT INTO ClassRole (Role, ClassName) VALUES
  ('agitator', 'Agitator'), ('agitator', 'Agitator - Anchor'), ('agitator', 'Agitator - Helical Ribbon'),
  ('agitator', 'Agitator - Propellor'), ('agitator', 'Agitator - Paddle'), ('agitator', 'Agitator - Turbine'),
  ('agitator', 'Agitator - 3 Blade Retreat Impeller'), ('agitator', 'Agitator - Impeller'),
  ('agitator', 'Agitator - Blade'), ('agitator', 'Agitator - Fullzone'), ('agitator', 'Agitator - Maxblend'),
  ('jacket', 'Jacket - Conventional'), ('jacket', 'Jacket - Baffled Conventional'),
  ('jacket', 'Jacket - Agitated Conventional'), ('jacket', 'Internal Helical-Coil'), ('jacket', 'Jacket - Dimple'),
  ('jacket', 'Jacket - Half-Pipe Coils'), ('jacket', 'Jacket - User-Defined'),
  ('inventory', 'Inventory Location'), ('inventory', 'Inventory Location - Vapor'),
  -- a unit of no particular kind, which any batch operation may run in
  ('generic', 'Generic - Batch'),
  -- vessels that hold a liquid batch: charged, heated, reacted, distilled, received into
  ('vessel', 'Vessel - Stirred Tank'), ('vessel', 'Vessel - Reactor'), ('vessel', 'Vessel - Receiver'),
  ('vessel', 'Vessel - Storage'), ('vessel', 'Vessel - Slurry'), ('vessel', 'Vessel - Filter'),
  ('vessel', 'Receiver'), ('vessel', 'Receiver - Vent'), ('vessel', 'Filter - Dryer'), ('vessel', 'Decanter'),
  ('vessel', 'Buffer Tank'), ('vessel', 'Generic - Batch'),
  -- solids units that hold their batch while they work it, and those it passes through
  ('solids', 'Blender'), ('solids', 'Mixer'), ('solids', 'Granulator'), ('solids', 'Granulator - High Shear'),
  ('solids', 'Dryer - Fluid Bed'), ('solids', 'Coater - Pan'), ('solids', 'Dryer - Freeze'), ('solids', 'Encapsulator'),
  ('solids', 'Generic - Batch'),
  ('solidsline', 'Mill'), ('solidsline', 'Pulverizer'), ('solidsline', 'Screen'), ('solidsline', 'Classifier'),
  ('solidsline', 'Tablet Press'), ('solidsline', 'Extruder'), ('solidsline', 'Roller Compactor'),
  ('column', 'Column - Chromatography'),
  ('centrifuge', 'Centrifuge'), ('centrifuge', 'Centrifuge - Basket'), ('centrifuge', 'Centrifuge - Disk Stack'),
  ('centrifuge', 'Centrifuge - Multi-Drop'),
  -- filters that keep a cake: a filtration's filter
  ('cakefilter', 'Filter'), ('cakefilter', 'Filter - Dryer'), ('cakefilter', 'Filter - Nutsche'),
  ('cakefilter', 'Filter - Nutsche Multi'), ('cakefilter', 'Filter - Multi-Drop'), ('cakefilter', 'Vessel - Filter'),
  ('separator', 'Centrifuge'), ('separator', 'Centrifuge - Basket'), ('separator', 'Centrifuge - Disk Stack'),
  ('separator', 'Centrifuge - Multi-Drop'), ('separator', 'Filter'), ('separator', 'Filter - Nutsche'),
  ('separator', 'Filter - Nutsche Multi'), ('separator', 'Filter - Multi-Drop'), ('separator', 'Filter - Inline'),
  ('separator', 'Filter - Depth'), ('separator', 'Filter - Membrane'), ('separator', 'Homogenizer'),
  ('separator', 'Bead Mill'),
  -- filters a stream may pass on its way
  ('filter', 'Filter'), ('filter', 'Filter - Inline'), ('filter', 'Filter - Dryer'), ('filter', 'Filter - Nutsche'),
  ('filter', 'Filter - Depth'), ('filter', 'Filter - Membrane'), ('filter', 'Filter - Continuous'),
  ('dryer', 'Filter - Dryer'), ('dryer', 'Dryer - Fluid Bed'), ('dryer', 'Dryer - Freeze'),
  -- mixing vessels: stirred tanks, mixers, blenders and granulators, where a blend runs
  ('mixing', 'Vessel - Stirred Tank'), ('mixing', 'Vessel - Reactor'), ('mixing', 'Vessel - Slurry'),
  ('mixing', 'Mixer'), ('mixing', 'Blender'), ('mixing', 'Granulator'), ('mixing', 'Granulator - High Shear'),
  ('mixing', 'Generic - Batch'),
  -- the continuous classes
  ('continuous', 'Filter - Continuous'), ('continuous', 'Decanter - Continuous'),
  ('continuous', 'Distillation Column - Continuous'), ('continuous', 'Dryer - Continuous'),
  ('continuous', 'Reactor - Continuous'), ('continuous', 'Fermenter - Continuous'),
  ('continuous', 'Sterilizer - Continuous'), ('continuous', 'Mixer'), ('continuous', 'Homogenizer'),
  ('continuous', 'Bead Mill'), ('continuous', 'Buffer Tank'),
  -- condensers; the exchangers an in-line heat exchanger is; piping; a filling machine
  ('condenser', 'Condenser'), ('condenser', 'Condenser - Vent'), ('condenser', 'Condenser - Shell and Tube'),
  ('exchanger', 'Heat Exchanger'), ('exchanger', 'Condenser - Shell and Tube'),
  ('piping', 'Piping'), ('filling', 'Filling Unit'),
  -- emission-control devices
  ('device', 'Condenser'), ('device', 'Condenser - Vent'), ('device', 'Condenser - Shell and Tube'),
  ('device', 'Flash Drum'), ('device', 'Scrubber'), ('device', 'Gas Scrubber'), ('device', 'Vent Stack'),
  ('device', 'Gas Stack');
-- The field types' own lists (OperationTypeID and GroupTypeID 0) and those of some operation
-- or group types.
CREATE TEMP TABLE FieldClasses (
  FieldTypeID INTEGER NOT NULL, OperationTypeID INTEGER NOT NULL, GroupTypeID INTEGER NOT NULL, Takes TEXT NOT NULL,
  PRIMARY KEY (FieldTypeID, OperationTypeID, GroupTypeID));
INSERT INTO FieldClasses (FieldTypeID, OperationTypeID, GroupTypeID, Takes) VALUES
  (100002, 0, 0, 'agitator'),
  (100005, 0, 0, 'filter'),                                   -- second in-line filter
  (100012, 0, 0, 'condenser,exchanger'),
  (100016, 0, 0, 'cakefilter'),                               -- the filter of a filtration
  (100019, 0, 0, 'vessel,solids,solidsline,column,separator,continuous,inventory'),
  (100023, 0, 0, 'exchanger'),
  (100024, 0, 0, 'jacket'),
  (100030, 0, 0, 'vessel,solids,solidsline,column,separator,continuous,inventory'),
  (100054, 0, 0, 'vessel,solids,solidsline,column,separator,continuous,inventory'),
  (100069, 0, 0, 'vessel,solids,solidsline,column,separator,continuous,inventory'),
  (100078, 0, 0, 'vessel,solids,solidsline,column,separator,continuous,exchanger,condenser,piping'),  -- pass-through unit
  (100083, 0, 0, 'centrifuge,generic'),
  (100088, 0, 0, 'vessel,solids,solidsline,column,separator,continuous,exchanger,condenser,piping'),
  (100094, 0, 0, 'vessel,solids,solidsline,column,separator,continuous,filling'),
  (100100, 0, 0, 'vessel,solids,solidsline,column,separator,continuous,exchanger,condenser,piping'),  -- piping
  (100117, 0, 0, 'vessel,solids,solidsline,column,separator,continuous,inventory'),
  (100134, 0, 0, 'filter'),                                   -- in-line filter
  (100269, 0, 0, 'vessel,solids,solidsline,column,separator,continuous,inventory'),
  (100278, 0, 0, 'vessel,solids,solidsline,column,separator,continuous,inventory'),
  (100279, 0, 0, 'vessel,solids,solidsline,column,separator,continuous,inventory'),
  (100280, 0, 0, 'vessel,solids,solidsline,column,separator,continuous,exchanger,condenser,piping'),  -- the buffers' way in
  (100345, 0, 0, 'Filter - Dryer,generic'),
  (100408, 0, 0, 'vessel'),                                   -- clean-in-place unit
  -- A unit of any operation: one it vents, one whose measured property it reads (material
  -- held anywhere), one it occupies beside its own, and the unit an emission path serves.
  (100094, 0, 200026, 'vessel,solids,solidsline,column,separator,continuous'),
  (100094, 0, 200081, 'vessel,solids,solidsline,column,separator,continuous,inventory'),
  (100094, 0, 200089, 'vessel,solids,solidsline,column,separator,continuous,exchanger,piping,filling,device'),
  (100019, 0, 200117, 'vessel,solids,solidsline,column,separator,continuous'),
  -- Vessel operations: charges, heating, reactions, distillations, crystallizations,
  -- extractions, quenches and separations of layers.
  (100094, 4, 0, 'vessel,solids'), (100094, 86, 0, 'vessel,solids'), (100094, 28, 0, 'vessel,solids'),
  (100094, 29, 0, 'vessel,solids'),
  (100094, 14, 0, 'vessel'), (100094, 15, 0, 'vessel'), (100094, 16, 0, 'vessel'), (100094, 17, 0, 'vessel'),
  (100094, 19, 0, 'vessel'), (100094, 22, 0, 'vessel'), (100094, 23, 0, 'vessel'), (100094, 25, 0, 'vessel'),
  (100094, 26, 0, 'vessel'), (100094, 27, 0, 'vessel'), (100094, 32, 0, 'vessel'), (100094, 35, 0, 'vessel'),
  (100094, 49, 0, 'vessel'), (100094, 52, 0, 'vessel'), (100094, 53, 0, 'vessel'), (100094, 82, 0, 'vessel'),
  (100094, 90, 0, 'vessel'),
  (100094, 82, 200138, 'Decanter,generic'),                           -- the trap a reflux parts its layers in
  (100023, 64, 200130, 'vessel,solids,solidsline,separator,exchanger,piping'),  -- a blend's circulation loop
  -- Holding, venting, inerting, testing and cleaning: any unit that holds a batch.
  (100094, 1, 0, 'vessel,solids,solidsline,column,separator'), (100094, 3, 0, 'vessel,solids,solidsline,column,separator'),
  (100094, 30, 0, 'vessel,solids,solidsline,column,separator'), (100094, 31, 0, 'vessel,solids,solidsline,column,separator'),
  (100094, 33, 0, 'vessel,solids,solidsline,column,separator'), (100094, 34, 0, 'vessel,solids,solidsline,column,separator'),
  (100094, 48, 0, 'vessel,solids,solidsline,column,separator'), (100094, 51, 0, 'vessel,solids,solidsline,column,separator'),
  (100094, 60, 0, 'vessel,solids,solidsline,column,separator'), (100094, 91, 0, 'vessel,solids,solidsline,column,separator'),
  (100094, 2, 0, 'vessel,solids,solidsline,column,separator,exchanger,condenser,piping'),
  (100094, 87, 0, 'vessel,solids,solidsline,column,separator,exchanger,condenser,piping'),
  -- Separations: a cake is washed where it was made (a disk-stack centrifuge keeps none),
  -- membranes filter, any filter polishes, a homogenizer disrupts cells.
  (100094, 24, 0, 'cakefilter,Centrifuge,Centrifuge - Basket,Centrifuge - Multi-Drop,generic'),
  (100094, 55, 0, 'Filter - Membrane,generic'), (100094, 56, 0, 'Filter - Membrane,generic'),
  (100094, 57, 0, 'Filter - Membrane,generic'),
  (100094, 58, 0, 'filter,cakefilter,generic'), (100094, 54, 0, 'Homogenizer,Bead Mill,generic'),
  -- Solids: dryers dry, a press presses, a mill or pulverizer mills, a screen or classifier
  -- screens, any mixing vessel
  -- (stirred tank, mixer, blender, granulator) blends, a granulator or a fluid bed granulates,
  -- a pan or a fluid bed coats.
  -- A unit of no particular kind takes any of them.
  (100094, 18, 0, 'dryer,generic'), (100094, 72, 0, 'dryer,generic'), (100094, 75, 0, 'Dryer - Freeze,generic'),
  (100094, 83, 0, 'Dryer - Fluid Bed,generic'), (100094, 69, 0, 'Tablet Press,generic'),
  (100094, 65, 0, 'Mill,Pulverizer,generic'), (100094, 70, 0, 'Pulverizer,Mill,generic'),
  (100094, 66, 0, 'Screen,Classifier,generic'),
  (100094, 68, 0, 'Classifier,Screen,generic'), (100094, 64, 0, 'mixing'),
  (100094, 80, 0, 'Granulator,Granulator - High Shear,generic'),
  (100094, 73, 0, 'Granulator,Granulator - High Shear,Dryer - Fluid Bed,generic'),
  (100094, 74, 0, 'Coater - Pan,Dryer - Fluid Bed,generic'), (100094, 71, 0, 'Extruder,generic'),
  (100094, 84, 0, 'Roller Compactor,generic'), (100094, 85, 0, 'Encapsulator,generic'),
  -- Column operations run in a chromatography column.
  (100094, 11, 200043, 'column'), (100094, 12, 200035, 'column'), (100094, 13, 200047, 'column'),
  (100094, 43, 200036, 'column'), (100094, 44, 200051, 'column'), (100094, 88, 200153, 'column'),
  (100094, 89, 200154, 'column'),
  -- The continuous operations run in the continuous classes.
  (100094, 37, 0, 'continuous'), (100094, 38, 0, 'continuous'), (100094, 39, 0, 'continuous'),
  (100094, 40, 0, 'continuous'), (100094, 41, 0, 'continuous'), (100094, 50, 0, 'continuous'),
  (100094, 62, 0, 'continuous'), (100094, 67, 0, 'continuous'), (100094, 79, 0, 'continuous');
CREATE TEMP TABLE FieldClassWord (FieldTypeID INTEGER, OperationTypeID INTEGER, GroupTypeID INTEGER, Word TEXT);
CREATE TEMP TRIGGER FieldClassWordKnown BEFORE INSERT ON FieldClassWord
  WHEN NOT EXISTS (SELECT 1 FROM ClassRole WHERE Role = NEW.Word OR ClassName = NEW.Word)
BEGIN SELECT RAISE(ABORT, 'a unit field''s class list names neither a role nor a class'); END;
WITH RECURSIVE word (FieldTypeID, OperationTypeID, GroupTypeID, Word, Rest) AS (
    SELECT FieldTypeID, OperationTypeID, GroupTypeID, NULL, Takes || ',' FROM FieldClasses
    UNION ALL
    SELECT FieldTypeID, OperationTypeID, GroupTypeID, substr(Rest, 1, instr(Rest, ',') - 1), substr(Rest, instr(Rest, ',') + 1)
    FROM word WHERE Rest <> '')
INSERT INTO FieldClassWord SELECT FieldTypeID, OperationTypeID, GroupTypeID, Word FROM word WHERE Word IS NOT NULL;
CREATE TEMP VIEW FieldClassList AS
  SELECT w.FieldTypeID, w.OperationTypeID, w.GroupTypeID, group_concat(DISTINCT c.ClassName) AS Classes
  FROM FieldClassWord AS w JOIN ClassRole AS c ON c.Role = w.Word OR c.ClassName = w.Word
  GROUP BY w.FieldTypeID, w.OperationTypeID, w.GroupTypeID;
UPDATE FieldTypeReference SET Classes =
  (SELECT l.Classes FROM FieldClassList AS l
   WHERE l.FieldTypeID = FieldTypeReference.FieldTypeID AND l.OperationTypeID = 0 AND l.GroupTypeID = 0);
INSERT OR IGNORE INTO FieldTypeReferenceRule (FieldTypeID, OperationTypeID, GroupTypeID)
  SELECT FieldTypeID, OperationTypeID, GroupTypeID FROM FieldClasses WHERE OperationTypeID <> 0 OR GroupTypeID <> 0;
UPDATE FieldTypeReferenceRule SET Classes =
  (SELECT l.Classes FROM FieldClassList AS l
   WHERE l.FieldTypeID = FieldTypeReferenceRule.FieldTypeID AND l.OperationTypeID = FieldTypeReferenceRule.OperationTypeID
     AND l.GroupTypeID = FieldTypeReferenceRule.GroupTypeID)
WHERE EXISTS (SELECT 1 FROM FieldClasses AS c
              WHERE c.FieldTypeID = FieldTypeReferenceRule.FieldTypeID
                AND c.OperationTypeID = FieldTypeReferenceRule.OperationTypeID
                AND c.GroupTypeID = FieldTypeReferenceRule.GroupTypeID);
-- A rule of an operation type would otherwise outweigh that of a group every operation may
-- hold (its vents, measured properties, auxiliary units): the group's rule holds there too.
INSERT OR IGNORE INTO FieldTypeReferenceRule (FieldTypeID, OperationTypeID, GroupTypeID, Empty, Missing, Kinds, Classes,
                                              DefaultTaken)
  SELECT o.FieldTypeID, o.OperationTypeID, g.GroupTypeID, COALESCE(g.Empty, o.Empty), COALESCE(g.Missing, o.Missing),
         COALESCE(g.Kinds, o.Kinds), COALESCE(g.Classes, o.Classes),
         CASE WHEN g.Empty IS NULL AND g.Missing IS NULL THEN o.DefaultTaken ELSE g.DefaultTaken END
  FROM FieldTypeReferenceRule AS o JOIN FieldTypeReferenceRule AS g
    ON g.FieldTypeID = o.FieldTypeID AND g.OperationTypeID = 0 AND g.GroupTypeID <> 0
  WHERE o.FieldTypeID = 100094 AND o.OperationTypeID <> 0 AND o.GroupTypeID = 0;
DROP VIEW FieldClassList;
DROP TABLE FieldClassWord;
DROP TABLE FieldClasses;
DROP TABLE ClassRole;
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
  (100344, 88, 'Fraction'),                                                  -- a packed bed's void fraction
  (100234, 77, 'Count');                                                      -- a fill's containers per packaging group

-- What each operation type reads of its parameter groups (OperationTypeID 0: the groups
-- every operation may have), and what a value not given means to it. A value is not given
-- when its row is absent, or holds no value (NULL, '' or blanks in every value column, or
-- 1e35 as the number), or the number 0 where ZeroNotGiven is 1.
--   NotGiven 'Needed': the operation cannot do without it; an error names the field and the
--     operation is not simulated.
--   'Default': the run takes what Taken names, with a counted warning naming it.
--   'Meaning': its absence is the value Taken begins with, before a colon, which the model
--     uses exactly as if it were given: a number (0 for an id: none), a quoted text ('' or
--     'No'), [] (a list of no entries, which no rows are), any (the engine reads the field
--     and keeps it but uses it nowhere), or choice (an ordinary choice no value stands for:
--     the unit's, the service's or the operation's own figure, no text, no heating or
--     cooling, no vent option); nothing is told. Any other absence that a model fills with a
--     figure (a default, a coefficient, a flow) is a 'Default', told with the value taken.
--   UnlessGiven: field types of the same group, comma-separated, any one of which given makes
--     the value unnecessary (a charge's time where its flow is given); one warning then names
--     the field and those of its alternatives not given either.
--   WhenGiven: field types of the same group, comma-separated; the value is used, and its
--     absence told, only where one of them is given a value other than the one its own absence
--     means (an in-line filter's cake moisture: a filter of unit 0 is no filter).
-- A field row of a group whose type does not hold its field type is an error naming it. Every
-- field an operation's reader looks up has its entry; a test fails on one looked up without.
CREATE TABLE OperationField (
  OperationTypeID INTEGER NOT NULL,
  GroupTypeID     INTEGER NOT NULL,
  FieldTypeID     INTEGER NOT NULL,
  NotGiven        TEXT NOT NULL CHECK (NotGiven IN ('Needed', 'Default', 'Meaning')),
  Taken           TEXT NOT NULL DEFAULT '',
  ZeroNotGiven    INTEGER NOT NULL DEFAULT 0 CHECK (ZeroNotGiven IN (0, 1)),
  UnlessGiven     TEXT,
  WhenGiven       TEXT,
  CHECK ((NotGiven = 'Needed') = (Taken = '')),
  -- Field type 0 stands for the group itself, -N for its group of index N: only the meaning of
  -- its absence is recorded.
  CHECK (FieldTypeID > 0 OR NotGiven = 'Meaning'),
  CHECK (NotGiven <> 'Meaning' OR Taken GLOB 'any:*' OR Taken GLOB 'choice:*' OR substr(Taken, 1, 3) = '[]:' OR
         Taken GLOB '''*'':*' OR
         Taken GLOB '[0-9-]*:*'),
  PRIMARY KEY (OperationTypeID, GroupTypeID, FieldTypeID)
);

-- BEGIN OperationField rows
-- The charges of every operation (group type 200004).
INSERT INTO OperationField (OperationTypeID, GroupTypeID, FieldTypeID, NotGiven, Taken, ZeroNotGiven, UnlessGiven, WhenGiven) VALUES
  (0, 200004, 100004, 'Needed', '', 0, '100196,100271', NULL),
  (0, 200004, 100005, 'Meaning', '0: no second in-line filter', 0, NULL, NULL),
  (0, 200004, 100018, 'Default', 'no charge time or flow rate: the time the default volumetric flow rate (operation default 36) sets', 1, '100068', NULL),
  (0, 200004, 100019, 'Meaning', '0: no source unit: the material comes from outside the plant', 0, NULL, NULL),
  (0, 200004, 100023, 'Meaning', '0: no in-line heat exchanger', 0, NULL, NULL),
  (0, 200004, 100031, 'Meaning', '0: no key component: the whole of the reference', 0, NULL, NULL),
  (0, 200004, 100033, 'Meaning', ''''': no stream label', 0, NULL, NULL),
  (0, 200004, 100041, 'Needed', '', 0, '100019', NULL),
  (0, 200004, 100043, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (0, 200004, 100046, 'Meaning', 'choice: the charge''s own temperature: the exchanger neither heats nor cools', 0, NULL, '100023'),
  (0, 200004, 100048, 'Default', 'the cake moisture of operation default 12', 0, NULL, '100134'),
  (0, 200004, 100049, 'Default', 'the share of solids kept in the cake of operation default 52', 0, NULL, '100134'),
  (0, 200004, 100054, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (0, 200004, 100060, 'Default', '"Vessel Contents", the basis of the draw', 0, NULL, '100117'),
  (0, 200004, 100061, 'Meaning', '0: no lead time before each portion', 0, NULL, NULL),
  (0, 200004, 100068, 'Default', 'no charge time or flow rate: the time the default volumetric flow rate (operation default 36) sets', 1, '100018', NULL),
  (0, 200004, 100069, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (0, 200004, 100078, 'Meaning', '0: no unit on the charge''s way', 0, NULL, NULL),
  (0, 200004, 100091, 'Meaning', ''''': no company code', 0, NULL, NULL),
  (0, 200004, 100092, 'Meaning', '0: no stream category', 0, NULL, NULL),
  (0, 200004, 100114, 'Default', 'the flow arrangement of operation default 283', 0, NULL, '100023'),
  (0, 200004, 100117, 'Meaning', '0: no source vessel to draw from', 0, NULL, NULL),
  (0, 200004, 100123, 'Meaning', '0: no time between portions', 0, NULL, NULL),
  (0, 200004, 100134, 'Meaning', '0: no in-line filter', 0, NULL, NULL),
  (0, 200004, 100145, 'Meaning', '0: no delay before the first portion', 0, NULL, NULL),
  (0, 200004, 100146, 'Meaning', '1: one portion', 0, NULL, NULL),
  (0, 200004, 100165, 'Default', 'no reference amount: a charge of 0 where what it refers to is found, else the amount as given', 0, NULL, '100166,100269'),
  (0, 200004, 100166, 'Meaning', ''''': no charge or stream the amount refers to', 0, NULL, NULL),
  (0, 200004, 100177, 'Meaning', '0: no utility of its own for the in-line heat exchanger', 0, NULL, NULL),
  (0, 200004, 100183, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (0, 200004, 100196, 'Meaning', '0: nothing drawn by the draw mode', 0, NULL, NULL),
  (0, 200004, 100197, 'Default', '"As Much As Needed", the draw mode', 0, NULL, '100117'),
  (0, 200004, 100198, 'Default', '"Inventory": what the source lacks comes from inventory', 0, NULL, '100117'),
  (0, 200004, 100245, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (0, 200004, 100246, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (0, 200004, 100263, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (0, 200004, 100264, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (0, 200004, 100267, 'Meaning', '0: no component to draw', 0, NULL, NULL),
  (0, 200004, 100269, 'Meaning', '0: no vessel the amount refers to', 0, NULL, NULL),
  (0, 200004, 100270, 'Meaning', '0: no delivery material', 0, NULL, NULL),
  (0, 200004, 100271, 'Meaning', '0: not a column charge: no amount in column volumes', 1, NULL, NULL),
  (0, 200004, 100281, 'Meaning', '0: not a column charge: no linear velocity', 1, NULL, NULL);
-- The transfers and outlets of every operation (group type 200009).
INSERT INTO OperationField (OperationTypeID, GroupTypeID, FieldTypeID, NotGiven, Taken, ZeroNotGiven, UnlessGiven, WhenGiven) VALUES
  (0, 200009, 100004, 'Meaning', '0: the amount the operation itself sends', 0, NULL, NULL),
  (0, 200009, 100005, 'Meaning', '0: no second in-line filter', 0, NULL, NULL),
  (0, 200009, 100012, 'Meaning', '0: no unit', 0, NULL, NULL),
  (0, 200009, 100017, 'Meaning', '''No'': No', 0, NULL, NULL),
  (0, 200009, 100018, 'Meaning', '0: the operation''s own time', 1, NULL, NULL),
  (0, 200009, 100019, 'Meaning', 'choice: the operation''s own unit', 0, NULL, NULL),
  (0, 200009, 100023, 'Meaning', '0: no in-line heat exchanger', 0, NULL, NULL),
  (0, 200009, 100033, 'Meaning', ''''': no stream label', 0, NULL, NULL),
  (0, 200009, 100043, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (0, 200009, 100046, 'Meaning', 'choice: the stream''s own temperature: the exchanger neither heats nor cools', 0, NULL, '100023'),
  (0, 200009, 100048, 'Default', 'the cake moisture of operation default 12', 0, NULL, '100134'),
  (0, 200009, 100049, 'Default', 'the share of solids kept in the cake of operation default 52', 0, NULL, '100134'),
  (0, 200009, 100054, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (0, 200009, 100061, 'Meaning', '0: no lead time', 0, NULL, NULL),
  (0, 200009, 100068, 'Meaning', '0: the operation''s own time', 1, NULL, NULL),
  (0, 200009, 100069, 'Meaning', '0: no destination: the stream leaves the plant', 0, NULL, NULL),
  (0, 200009, 100078, 'Meaning', '0: no unit on the stream''s way', 0, NULL, NULL),
  (0, 200009, 100090, 'Meaning', '0: no utility for the in-line heat exchanger', 0, NULL, NULL),
  (0, 200009, 100091, 'Meaning', ''''': no company code', 0, NULL, NULL),
  (0, 200009, 100092, 'Meaning', '0: no stream category', 0, NULL, NULL),
  (0, 200009, 100114, 'Default', 'the flow arrangement of operation default 283', 0, NULL, '100023'),
  (0, 200009, 100134, 'Meaning', '0: no in-line filter', 0, NULL, NULL),
  (0, 200009, 100145, 'Meaning', '0: no delay', 0, NULL, NULL),
  (0, 200009, 100181, 'Meaning', '0: the utility''s own service option', 0, NULL, '100090'),
  (0, 200009, 100186, 'Meaning', '''LIQUID1'': the first liquid phase', 0, NULL, NULL),
  (0, 200009, 100273, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (0, 200009, 100399, 'Meaning', '''No'': No', 0, NULL, NULL),
  (0, 200009, 100406, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (0, 200009, 100410, 'Meaning', 'choice: the utility''s own supply temperature', 0, NULL, '100090'),
  (0, 200009, 100411, 'Default', 'the flow the duty needs', 0, NULL, '100090'),
  (0, 200009, 100412, 'Meaning', 'choice: the utility''s own return temperature', 0, NULL, '100090');
-- The utilities of every operation (group type 200011).
INSERT INTO OperationField (OperationTypeID, GroupTypeID, FieldTypeID, NotGiven, Taken, ZeroNotGiven, UnlessGiven, WhenGiven) VALUES
  (0, 200011, 100018, 'Meaning', '0: the flow the duty needs', 1, NULL, NULL),
  (0, 200011, 100046, 'Meaning', 'choice: the service''s own supply temperature', 0, NULL, NULL),
  (0, 200011, 100051, 'Meaning', 'choice: the service''s own pressure', 0, NULL, NULL),
  (0, 200011, 100065, 'Meaning', 'choice: the service''s own temperature', 0, NULL, NULL),
  (0, 200011, 100090, 'Needed', '', 0, NULL, NULL),
  (0, 200011, 100131, 'Meaning', 'choice: the service''s own return temperature', 0, NULL, NULL),
  (0, 200011, 100181, 'Meaning', '0: the service''s own option', 0, NULL, NULL);
-- The labour of every operation (group type 200070).
INSERT INTO OperationField (OperationTypeID, GroupTypeID, FieldTypeID, NotGiven, Taken, ZeroNotGiven, UnlessGiven, WhenGiven) VALUES
  (0, 200070, 100006, 'Default', 'the labour starts with the operation', 0, NULL, NULL),
  (0, 200070, 100014, 'Default', 'the labour lasts to the operation''s end', 0, NULL, NULL),
  (0, 200070, 100045, 'Default', 'the cost of one operator', 0, NULL, '100157'),
  (0, 200070, 100157, 'Meaning', '0: no labour requirement', 0, NULL, NULL);
-- The measured properties of every operation (group type 200081).
INSERT INTO OperationField (OperationTypeID, GroupTypeID, FieldTypeID, NotGiven, Taken, ZeroNotGiven, UnlessGiven, WhenGiven) VALUES
  (0, 200081, 100094, 'Needed', '', 0, NULL, '100168'),
  (0, 200081, 100167, 'Needed', '', 0, NULL, '100168'),
  (0, 200081, 100168, 'Meaning', '0: no measured property', 0, NULL, NULL);
-- The other costs of every operation (group type 200082).
INSERT INTO OperationField (OperationTypeID, GroupTypeID, FieldTypeID, NotGiven, Taken, ZeroNotGiven, UnlessGiven, WhenGiven) VALUES
  (0, 200082, 100179, 'Default', 'no other cost', 0, NULL, NULL),
  (0, 200082, 100180, 'Needed', '', 0, NULL, '100179');
-- The power of every operation (group type 200094).
INSERT INTO OperationField (OperationTypeID, GroupTypeID, FieldTypeID, NotGiven, Taken, ZeroNotGiven, UnlessGiven, WhenGiven) VALUES
  (0, 200094, 100223, 'Default', 'no power', 0, NULL, NULL);
-- The heat loss or input of every operation (group type 200085).
INSERT INTO OperationField (OperationTypeID, GroupTypeID, FieldTypeID, NotGiven, Taken, ZeroNotGiven, UnlessGiven, WhenGiven) VALUES
  (0, 200085, 100022, 'Meaning', ''''': no description', 0, NULL, NULL),
  (0, 200085, 100184, 'Default', 'no heat loss or input', 0, NULL, NULL),
  (0, 200085, 100190, 'Default', 'the rate as given, not scaled by the unit''s area', 0, NULL, '100184');
-- The vents of every operation (group type 200026): each value the emission model reads has its
-- own default, and the run names the model it takes.
INSERT INTO OperationField (OperationTypeID, GroupTypeID, FieldTypeID, NotGiven, Taken, ZeroNotGiven, UnlessGiven, WhenGiven) VALUES
  (0, 200026, 100004, 'Default', 'the emission model''s own value', 0, NULL, NULL),
  (0, 200026, 100018, 'Default', 'the emission model''s own value', 0, NULL, NULL),
  (0, 200026, 100041, 'Meaning', '0: the emission model''s own value', 0, NULL, NULL),
  (0, 200026, 100094, 'Needed', '', 0, NULL, NULL),
  (0, 200026, 100098, 'Default', 'the emission model''s own value', 0, NULL, NULL),
  (0, 200026, 100103, 'Default', 'the emission model''s own value', 0, NULL, NULL),
  (0, 200026, 100107, 'Meaning', '0: the default emission model, which the run names', 0, NULL, NULL),
  (0, 200026, 100136, 'Default', 'the emission model''s own value', 0, NULL, NULL),
  (0, 200026, 100152, 'Default', 'the emission model''s own value', 0, NULL, NULL),
  (0, 200026, 100282, 'Default', 'the emission model''s own value', 0, NULL, NULL),
  (0, 200026, 100298, 'Meaning', '0: the emission model''s own value', 0, NULL, NULL),
  (0, 200026, 100301, 'Meaning', '0: the emission model''s own value', 0, NULL, NULL),
  (0, 200026, 100308, 'Default', 'the emission model''s own value', 0, NULL, NULL),
  (0, 200026, 100309, 'Meaning', '0: the emission model''s own value', 0, NULL, NULL),
  (0, 200026, 100310, 'Meaning', '0: the emission model''s own value', 0, NULL, NULL),
  (0, 200026, 100311, 'Meaning', '0: the emission model''s own value', 0, NULL, NULL),
  (0, 200026, 100341, 'Default', 'the emission model''s own value', 0, NULL, NULL),
  (0, 200026, 100342, 'Default', 'the emission model''s own value', 0, NULL, NULL),
  (0, 200026, 100343, 'Meaning', '0: the emission model''s own value', 0, NULL, NULL),
  (0, 200026, 100344, 'Default', 'the emission model''s own value', 0, NULL, NULL),
  (0, 200026, 100358, 'Default', 'the emission model''s own value', 0, NULL, NULL),
  (0, 200026, 100359, 'Default', 'the emission model''s own value', 0, NULL, NULL),
  (0, 200026, 100419, 'Default', 'the emission model''s own value', 0, NULL, NULL),
  (0, 200026, 100420, 'Default', 'the emission model''s own value', 0, NULL, NULL),
  (0, 200026, 100422, 'Default', 'the emission model''s own value', 0, NULL, NULL);
-- Age (1).
INSERT INTO OperationField (OperationTypeID, GroupTypeID, FieldTypeID, NotGiven, Taken, ZeroNotGiven, UnlessGiven, WhenGiven) VALUES
  (1, 200003, 100004, 'Meaning', 'choice: no amount in the record', 0, NULL, NULL),
  (1, 200003, 100007, 'Default', 'no compressibility exponent', 0, NULL, NULL),
  (1, 200003, 100008, 'Meaning', 'choice: no specific cake resistance', 0, NULL, NULL),
  (1, 200003, 100041, 'Meaning', '[]: no components listed', 0, NULL, NULL),
  (1, 200003, 100043, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (1, 200003, 100047, 'Meaning', '[]: no percentages listed', 0, NULL, NULL),
  (1, 200003, 100048, 'Default', 'no final moisture', 0, NULL, NULL),
  (1, 200003, 100049, 'Default', 'no solids dissolved', 0, NULL, NULL),
  (1, 200003, 100050, 'Meaning', '[]: no destinations listed', 0, NULL, NULL),
  (1, 200003, 100065, 'Default', 'no temperature', 0, NULL, NULL),
  (1, 200003, 100085, 'Meaning', '[]: no values listed', 0, NULL, NULL),
  (1, 200003, 100099, 'Meaning', '[]: no destination of the components not listed', 0, NULL, NULL),
  (1, 200003, 100154, 'Meaning', '[]: no values listed', 0, NULL, NULL),
  (1, 200003, 100156, 'Default', 'no concentration factor', 0, NULL, NULL),
  (1, 200003, 100159, 'Meaning', '[]: no texts listed', 0, NULL, NULL),
  (1, 200003, 100178, 'Default', 'no unit', 0, NULL, NULL),
  (1, 200003, 100182, 'Default', 'no unit', 0, NULL, NULL),
  (1, 200003, 100186, 'Meaning', '[]: no phases listed', 0, NULL, NULL),
  (1, 200003, 100228, 'Default', 'no value', 0, NULL, NULL),
  (1, 200003, 100229, 'Default', 'no value', 0, NULL, NULL),
  (1, 200003, 100231, 'Meaning', ''''': no text', 0, NULL, NULL),
  (1, 200003, 100234, 'Meaning', 'choice: no text', 0, NULL, NULL),
  (1, 200003, 100235, 'Meaning', '[]: no shares listed', 0, NULL, NULL),
  (1, 200003, 100236, 'Meaning', ''''': no text', 0, NULL, NULL),
  (1, 200003, 100265, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (1, 200003, 100266, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (1, 200003, 100407, 'Meaning', 'choice: no retentate percentage', 0, NULL, NULL),
  (1, 200003, 100409, 'Meaning', '''No'': No', 0, NULL, NULL),
  (1, 200007, 100022, 'Default', '"TotalContents", the basis of the heat effect', 0, NULL, '100132'),
  (1, 200007, 100031, 'Meaning', '0: no key component: a "KeyComponent" basis counts no heat effect, and the run says so', 0, NULL, NULL),
  (1, 200007, 100132, 'Meaning', '0: no heat effect', 1, NULL, NULL),
  (1, 200018, 100065, 'Default', 'no ageing temperature: the contents keep their temperature', 0, NULL, NULL),
  (1, 200018, 100068, 'Default', 'the age time of operation default 1', 1, NULL, NULL),
  (1, 200018, 100094, 'Needed', '', 0, NULL, NULL);
-- Clean (2).
INSERT INTO OperationField (OperationTypeID, GroupTypeID, FieldTypeID, NotGiven, Taken, ZeroNotGiven, UnlessGiven, WhenGiven) VALUES
  (2, 200004, 100018, 'Default', 'the wash flow of operation default 45', 1, '100068', NULL),
  (2, 200004, 100041, 'Default', 'water (material 11450) as the cleaning agent', 0, NULL, NULL),
  (2, 200004, 100068, 'Default', 'the wash flow of operation default 45', 1, '100018', NULL),
  (2, 200028, 100068, 'Default', 'the cleaning time of operation default 44', 1, NULL, NULL),
  (2, 200028, 100094, 'Needed', '', 0, NULL, NULL),
  (2, 200028, 100421, 'Meaning', 'choice: batch cleaning', 0, NULL, NULL);
-- QC test (3).
INSERT INTO OperationField (OperationTypeID, GroupTypeID, FieldTypeID, NotGiven, Taken, ZeroNotGiven, UnlessGiven, WhenGiven) VALUES
  (3, 200019, 100047, 'Default', 'no sample: the whole of the contents stays (100 percent retained)', 0, NULL, NULL),
  (3, 200019, 100068, 'Default', 'the QC test time of operation default 54', 1, '100148', NULL),
  (3, 200019, 100094, 'Needed', '', 0, NULL, NULL),
  (3, 200019, 100148, 'Default', 'the test takes its time', 0, NULL, NULL);
-- The component record of a charge (group type 200003).
INSERT INTO OperationField (OperationTypeID, GroupTypeID, FieldTypeID, NotGiven, Taken, ZeroNotGiven, UnlessGiven, WhenGiven) VALUES
  (4, 200003, 100004, 'Meaning', 'choice: no amount in the record', 0, NULL, NULL),
  (4, 200003, 100007, 'Default', 'no compressibility exponent', 0, NULL, NULL),
  (4, 200003, 100008, 'Meaning', 'choice: no specific cake resistance', 0, NULL, NULL),
  (4, 200003, 100041, 'Meaning', '[]: no components listed', 0, NULL, NULL),
  (4, 200003, 100043, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (4, 200003, 100047, 'Meaning', '[]: no percentages listed', 0, NULL, NULL),
  (4, 200003, 100048, 'Default', 'no final moisture', 0, NULL, NULL),
  (4, 200003, 100049, 'Default', 'no share of solids', 0, NULL, NULL),
  (4, 200003, 100050, 'Meaning', '[]: no destinations listed', 0, NULL, NULL),
  (4, 200003, 100065, 'Default', 'no temperature', 0, NULL, NULL),
  (4, 200003, 100085, 'Meaning', '[]: no values listed', 0, NULL, NULL),
  (4, 200003, 100099, 'Meaning', '[]: no destination of the components not listed', 0, NULL, NULL),
  (4, 200003, 100154, 'Meaning', '[]: no values listed', 0, NULL, NULL),
  (4, 200003, 100156, 'Default', 'no concentration factor', 0, NULL, NULL),
  (4, 200003, 100159, 'Meaning', '[]: no texts listed', 0, NULL, NULL),
  (4, 200003, 100178, 'Default', 'no unit', 0, NULL, NULL),
  (4, 200003, 100182, 'Default', 'no unit', 0, NULL, NULL),
  (4, 200003, 100186, 'Meaning', '[]: no phases listed', 0, NULL, NULL),
  (4, 200003, 100228, 'Default', 'no value', 0, NULL, NULL),
  (4, 200003, 100229, 'Default', 'no value', 0, NULL, NULL),
  (4, 200003, 100231, 'Meaning', ''''': no text', 0, NULL, NULL),
  (4, 200003, 100234, 'Meaning', 'choice: no text', 0, NULL, NULL),
  (4, 200003, 100235, 'Meaning', '[]: no shares listed', 0, NULL, NULL),
  (4, 200003, 100236, 'Meaning', ''''': no text', 0, NULL, NULL),
  (4, 200003, 100265, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (4, 200003, 100266, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (4, 200003, 100407, 'Meaning', 'choice: no retentate percentage', 0, NULL, NULL),
  (4, 200003, 100409, 'Meaning', '''No'': No', 0, NULL, NULL);
-- Charge (4).
INSERT INTO OperationField (OperationTypeID, GroupTypeID, FieldTypeID, NotGiven, Taken, ZeroNotGiven, UnlessGiven, WhenGiven) VALUES
  (4, 200004, 100018, 'Default', 'the charge time of operation default 3', 1, '100068', NULL),
  (4, 200004, 100068, 'Default', 'the charge time of operation default 3', 1, '100018', NULL),
  (4, 200027, 100065, 'Meaning', 'choice: no heating or cooling: the contents keep their temperature', 0, NULL, NULL),
  (4, 200027, 100094, 'Needed', '', 0, NULL, NULL),
  (4, 200142, 100041, 'Needed', '', 0, NULL, NULL),
  (4, 200142, 100051, 'Default', 'no service pressure', 0, NULL, NULL),
  (4, 200142, 100054, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (4, 200142, 100080, 'Default', 'no service flow', 0, NULL, NULL),
  (4, 200142, 100181, 'Meaning', '0: no service text', 0, NULL, NULL);
-- Line blow (5).
INSERT INTO OperationField (OperationTypeID, GroupTypeID, FieldTypeID, NotGiven, Taken, ZeroNotGiven, UnlessGiven, WhenGiven) VALUES
  (5, 200004, 100004, 'Meaning', '0: the gas the blow takes', 0, NULL, NULL),
  (5, 200004, 100018, 'Default', 'the gas flow of operation default 64', 1, NULL, NULL),
  (5, 200004, 100041, 'Default', 'the gas of operation default 63', 0, NULL, NULL),
  (5, 200004, 100068, 'Meaning', '0: the blow time', 1, NULL, NULL),
  (5, 200062, 100019, 'Needed', '', 0, NULL, NULL),
  (5, 200062, 100051, 'Default', 'the blow pressure of operation default 62', 1, NULL, NULL),
  (5, 200062, 100068, 'Default', 'the blow time of operation default 61', 1, NULL, NULL),
  (5, 200062, 100069, 'Needed', '', 0, NULL, NULL);
-- Transfer (7).
INSERT INTO OperationField (OperationTypeID, GroupTypeID, FieldTypeID, NotGiven, Taken, ZeroNotGiven, UnlessGiven, WhenGiven) VALUES
  (7, 200009, 100004, 'Default', 'the transfer percentage of operation default 59', 0, '100406', NULL),
  (7, 200009, 100018, 'Default', 'the time the volumetric flow rate of operation default 36', 1, '100068', NULL),
  (7, 200009, 100068, 'Default', 'the time the volumetric flow rate of operation default 36', 1, '100018', NULL),
  (7, 200009, 100406, 'Meaning', '0: no amount the destination is to hold', 0, '100004', NULL),
  (7, 200024, 100019, 'Needed', '', 0, NULL, NULL),
  (7, 200024, 100065, 'Meaning', 'choice: no heating or cooling: the contents keep their temperature', 0, NULL, NULL),
  (7, 200024, 100069, 'Needed', '', 0, NULL, NULL),
  (7, 200024, 100100, 'Meaning', '0: no piping', 0, NULL, NULL),
  (7, 200024, 100101, 'Meaning', '0: no elevation: no gravity flow', 0, NULL, NULL),
  (7, 200158, 100048, 'Default', 'the cake moisture of operation default 12', 0, NULL, '100134'),
  (7, 200158, 100049, 'Default', 'the share of solids kept in the cake of operation default 52', 0, NULL, '100134');
-- Transfer through a heat exchanger (9).
INSERT INTO OperationField (OperationTypeID, GroupTypeID, FieldTypeID, NotGiven, Taken, ZeroNotGiven, UnlessGiven, WhenGiven) VALUES
  (9, 200009, 100004, 'Default', 'the transfer percentage of operation default 59', 1, NULL, NULL),
  (9, 200009, 100018, 'Default', 'the time the volumetric flow rate of operation default 36 sets', 1, '100068', NULL),
  (9, 200009, 100068, 'Default', 'the time the volumetric flow rate of operation default 36 sets', 1, '100018', NULL),
  (9, 200049, 100019, 'Needed', '', 0, NULL, NULL),
  (9, 200049, 100023, 'Needed', '', 0, NULL, NULL),
  (9, 200049, 100065, 'Meaning', 'choice: the stream''s own temperature: the exchanger neither heats nor cools', 1, NULL, NULL),
  (9, 200049, 100069, 'Needed', '', 0, NULL, NULL),
  (9, 200049, 100114, 'Default', 'the flow arrangement of operation default 283', 0, NULL, NULL);
-- Centrifuge (10).
INSERT INTO OperationField (OperationTypeID, GroupTypeID, FieldTypeID, NotGiven, Taken, ZeroNotGiven, UnlessGiven, WhenGiven) VALUES
  (10, 200001, 100004, 'Meaning', 'choice: no amount in the record', 0, NULL, NULL),
  (10, 200001, 100007, 'Default', 'no compressibility exponent', 0, NULL, NULL),
  (10, 200001, 100008, 'Meaning', 'choice: no specific cake resistance', 0, NULL, NULL),
  (10, 200001, 100041, 'Meaning', '[]: no components listed', 0, NULL, NULL),
  (10, 200001, 100043, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (10, 200001, 100047, 'Meaning', '[]: no percentages listed', 0, NULL, NULL),
  (10, 200001, 100048, 'Default', 'no moisture percentage', 0, NULL, NULL),
  (10, 200001, 100049, 'Meaning', 'choice: no single percentage', 0, NULL, NULL),
  (10, 200001, 100050, 'Meaning', '[]: no destinations listed', 0, NULL, NULL),
  (10, 200001, 100065, 'Default', 'no temperature', 0, NULL, NULL),
  (10, 200001, 100085, 'Meaning', '[]: no values listed', 0, NULL, NULL),
  (10, 200001, 100099, 'Meaning', '[]: no destination of the components not listed', 0, NULL, NULL),
  (10, 200001, 100154, 'Meaning', '[]: no values listed', 0, NULL, NULL),
  (10, 200001, 100156, 'Default', 'no concentration factor', 0, NULL, NULL),
  (10, 200001, 100159, 'Meaning', '[]: no texts listed', 0, NULL, NULL),
  (10, 200001, 100178, 'Default', 'no unit', 0, NULL, NULL),
  (10, 200001, 100182, 'Default', 'no unit', 0, NULL, NULL),
  (10, 200001, 100186, 'Meaning', '[]: no phases listed', 0, NULL, NULL),
  (10, 200001, 100228, 'Default', 'no value', 0, NULL, NULL),
  (10, 200001, 100229, 'Default', 'no value', 0, NULL, NULL),
  (10, 200001, 100231, 'Meaning', ''''': no text', 0, NULL, NULL),
  (10, 200001, 100234, 'Meaning', 'choice: no text', 0, NULL, NULL),
  (10, 200001, 100235, 'Meaning', '[]: no shares listed', 0, NULL, NULL),
  (10, 200001, 100236, 'Meaning', ''''': no text', 0, NULL, NULL),
  (10, 200001, 100265, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (10, 200001, 100266, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (10, 200001, 100407, 'Meaning', 'choice: no retentate percentage', 0, NULL, NULL),
  (10, 200001, 100409, 'Meaning', '''No'': No', 0, NULL, NULL),
  (10, 200002, 100116, 'Default', 'no extra time: the run lasts the slurry feed', 0, NULL, NULL),
  (10, 200004, 100018, 'Default', 'no slurry feed time or flow rate: the time the default volumetric flow rate (operation default 13) sets', 1, '100068', NULL),
  (10, 200004, 100041, 'Meaning', '0: the slurry of the source (field 100019 of group type 200008)', 0, NULL, NULL),
  (10, 200004, 100068, 'Default', 'no slurry feed time or flow rate: the time the default volumetric flow rate (operation default 13) sets', 1, '100018', NULL),
  (10, 200008, 100019, 'Needed', '', 0, NULL, NULL),
  (10, 200008, 100083, 'Needed', '', 0, NULL, NULL),
  (10, 200076, 100047, 'Default', 'no cell percentage', 0, NULL, '100153'),
  (10, 200076, 100153, 'Default', 'no cell type named', 0, NULL, NULL),
  (10, 200100, 100238, 'Meaning', '[]: no size class', 0, NULL, NULL),
  (10, 200100, 100239, 'Meaning', '[]: no size class', 0, NULL, NULL),
  (10, 200100, 100240, 'Meaning', '[]: no size class', 0, NULL, NULL),
  (10, 200122, 100004, 'Default', 'no removal amount: the cake record splits the solids', 0, NULL, NULL),
  (10, 200122, 100041, 'Meaning', '[]: no components listed', 0, NULL, NULL),
  (10, 200122, 100234, 'Default', 'no location of the removal amount', 0, NULL, NULL),
  (10, 200122, 100235, 'Meaning', '[]: no shares listed', 0, NULL, NULL),
  (10, 200122, 100236, 'Default', 'no basis of the shares', 0, NULL, NULL),
  (10, 200158, 100004, 'Meaning', 'choice: no amount in the record', 0, NULL, NULL),
  (10, 200158, 100007, 'Default', 'no compressibility exponent', 0, NULL, NULL),
  (10, 200158, 100008, 'Meaning', 'choice: no specific cake resistance', 0, NULL, NULL),
  (10, 200158, 100041, 'Meaning', '[]: no components listed', 0, NULL, NULL),
  (10, 200158, 100043, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (10, 200158, 100047, 'Meaning', '[]: no percentages listed', 0, NULL, NULL),
  (10, 200158, 100048, 'Default', 'no moisture percentage', 0, NULL, NULL),
  (10, 200158, 100049, 'Meaning', 'choice: no single percentage', 0, NULL, NULL),
  (10, 200158, 100050, 'Meaning', '[]: no destinations listed', 0, NULL, NULL),
  (10, 200158, 100065, 'Default', 'no temperature', 0, NULL, NULL),
  (10, 200158, 100085, 'Meaning', '[]: no values listed', 0, NULL, NULL),
  (10, 200158, 100099, 'Meaning', '[]: no destination of the components not listed', 0, NULL, NULL),
  (10, 200158, 100154, 'Meaning', '[]: no values listed', 0, NULL, NULL),
  (10, 200158, 100156, 'Default', 'no concentration factor', 0, NULL, NULL),
  (10, 200158, 100159, 'Meaning', '[]: no texts listed', 0, NULL, NULL),
  (10, 200158, 100178, 'Default', 'no unit', 0, NULL, NULL),
  (10, 200158, 100182, 'Default', 'no unit', 0, NULL, NULL),
  (10, 200158, 100186, 'Meaning', '[]: no phases listed', 0, NULL, NULL),
  (10, 200158, 100228, 'Default', 'no value', 0, NULL, NULL),
  (10, 200158, 100229, 'Default', 'no value', 0, NULL, NULL),
  (10, 200158, 100231, 'Meaning', ''''': no text', 0, NULL, NULL),
  (10, 200158, 100234, 'Meaning', 'choice: no text', 0, NULL, NULL),
  (10, 200158, 100235, 'Meaning', '[]: no shares listed', 0, NULL, NULL),
  (10, 200158, 100236, 'Meaning', ''''': no text', 0, NULL, NULL),
  (10, 200158, 100265, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (10, 200158, 100266, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (10, 200158, 100407, 'Meaning', 'choice: no retentate percentage', 0, NULL, NULL),
  (10, 200158, 100409, 'Meaning', '''No'': No', 0, NULL, NULL);
-- Load (11).
INSERT INTO OperationField (OperationTypeID, GroupTypeID, FieldTypeID, NotGiven, Taken, ZeroNotGiven, UnlessGiven, WhenGiven) VALUES
  (11, 200001, 100004, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (11, 200001, 100007, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (11, 200001, 100008, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (11, 200001, 100041, 'Meaning', '[]: no components listed', 0, NULL, NULL),
  (11, 200001, 100043, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (11, 200001, 100047, 'Meaning', '[]: no percentages listed', 0, NULL, NULL),
  (11, 200001, 100048, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (11, 200001, 100049, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (11, 200001, 100050, 'Meaning', '[]: no destinations listed', 0, NULL, NULL),
  (11, 200001, 100065, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (11, 200001, 100085, 'Meaning', '[]: no values listed', 0, NULL, NULL),
  (11, 200001, 100099, 'Meaning', '[]: no destination of the components not listed', 0, NULL, NULL),
  (11, 200001, 100154, 'Meaning', '[]: no values listed', 0, NULL, NULL),
  (11, 200001, 100156, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (11, 200001, 100159, 'Meaning', '[]: no texts listed', 0, NULL, NULL),
  (11, 200001, 100178, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (11, 200001, 100182, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (11, 200001, 100186, 'Meaning', '[]: no phases listed', 0, NULL, NULL),
  (11, 200001, 100228, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (11, 200001, 100229, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (11, 200001, 100231, 'Meaning', ''''': no text', 0, NULL, NULL),
  (11, 200001, 100234, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (11, 200001, 100235, 'Meaning', '[]: no shares listed', 0, NULL, NULL),
  (11, 200001, 100236, 'Meaning', ''''': no text', 0, NULL, NULL),
  (11, 200001, 100265, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (11, 200001, 100266, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (11, 200001, 100407, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (11, 200001, 100409, 'Meaning', '''No'': No', 0, NULL, NULL),
  (11, 200004, 100018, 'Meaning', '0: the column loading rate sets it', 1, NULL, NULL),
  (11, 200004, 100041, 'Meaning', '0: the contents of its source (field 100019)', 0, NULL, NULL),
  (11, 200004, 100019, 'Needed', '', 0, '100041', NULL),
  (11, 200004, 100068, 'Meaning', '0: the column loading rate sets it', 1, NULL, NULL),
  (11, 200004, 100183, 'Default', 'the column loading rate of operation default 18', 1, '100068,100018,100281', NULL),
  (11, 200004, 100281, 'Meaning', '0: the column loading rate sets it', 1, NULL, NULL),
  (11, 200043, 100094, 'Needed', '', 0, NULL, NULL);
-- Elute (12).
INSERT INTO OperationField (OperationTypeID, GroupTypeID, FieldTypeID, NotGiven, Taken, ZeroNotGiven, UnlessGiven, WhenGiven) VALUES
  (12, 200001, 100004, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (12, 200001, 100007, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (12, 200001, 100008, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (12, 200001, 100041, 'Meaning', '[]: no components listed', 0, NULL, NULL),
  (12, 200001, 100043, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (12, 200001, 100047, 'Meaning', '[]: no percentages listed', 0, NULL, NULL),
  (12, 200001, 100048, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (12, 200001, 100049, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (12, 200001, 100050, 'Meaning', '[]: no destinations listed', 0, NULL, NULL),
  (12, 200001, 100065, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (12, 200001, 100085, 'Meaning', '[]: no values listed', 0, NULL, NULL),
  (12, 200001, 100099, 'Meaning', '[]: no destination of the components not listed', 0, NULL, NULL),
  (12, 200001, 100154, 'Meaning', '[]: no values listed', 0, NULL, NULL),
  (12, 200001, 100156, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (12, 200001, 100159, 'Meaning', '[]: no texts listed', 0, NULL, NULL),
  (12, 200001, 100178, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (12, 200001, 100182, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (12, 200001, 100186, 'Meaning', '[]: no phases listed', 0, NULL, NULL),
  (12, 200001, 100228, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (12, 200001, 100229, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (12, 200001, 100231, 'Meaning', ''''': no text', 0, NULL, NULL),
  (12, 200001, 100234, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (12, 200001, 100235, 'Meaning', '[]: no shares listed', 0, NULL, NULL),
  (12, 200001, 100236, 'Meaning', ''''': no text', 0, NULL, NULL),
  (12, 200001, 100265, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (12, 200001, 100266, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (12, 200001, 100407, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (12, 200001, 100409, 'Meaning', '''No'': No', 0, NULL, NULL),
  (12, 200004, 100004, 'Meaning', '0: the eluent amount of group type 200035', 0, NULL, NULL),
  (12, 200004, 100018, 'Meaning', '0: the elution rate', 1, NULL, NULL),
  (12, 200004, 100068, 'Meaning', '0: the elution rate', 1, NULL, NULL),
  (12, 200009, 100004, 'Needed', '', 0, NULL, '100273'),
  (12, 200009, 100273, 'Default', 'the cut starts where the one before ends', 0, NULL, NULL),
  (12, 200035, 100004, 'Needed', '', 0, '100271', NULL),
  (12, 200035, 100018, 'Meaning', '0: the elution rate sets it', 1, NULL, NULL),
  (12, 200035, 100068, 'Meaning', '0: the elution rate sets it', 0, NULL, NULL),
  (12, 200035, 100094, 'Needed', '', 0, NULL, NULL),
  (12, 200035, 100099, 'Default', '"Waste": the eluate between the cuts goes to waste', 0, NULL, NULL),
  (12, 200035, 100183, 'Default', 'the elution rate of operation default 8', 0, '100068,100018,100281', NULL),
  (12, 200035, 100271, 'Meaning', '0: the eluent amount sets it', 0, '100004', NULL),
  (12, 200035, 100281, 'Meaning', '0: the elution rate sets it', 0, NULL, NULL),
  (12, 200118, 100274, 'Default', 'the gradient percentages the model takes (message 10000509)', 0, NULL, '100276'),
  (12, 200118, 100275, 'Default', 'the gradient percentages the model takes (message 10000509)', 0, NULL, '100277'),
  (12, 200118, 100276, 'Meaning', '0: no start reference material', 0, NULL, NULL),
  (12, 200118, 100277, 'Meaning', '0: no end reference material', 0, NULL, NULL),
  (12, 200118, 100278, 'Meaning', '0: no start reference unit', 0, NULL, NULL),
  (12, 200118, 100279, 'Meaning', '0: no end reference unit', 0, NULL, NULL),
  (12, 200118, 100280, 'Meaning', '0: no feed units', 0, NULL, NULL);
-- Regenerate (13).
INSERT INTO OperationField (OperationTypeID, GroupTypeID, FieldTypeID, NotGiven, Taken, ZeroNotGiven, UnlessGiven, WhenGiven) VALUES
  (13, 200004, 100018, 'Meaning', '0: the column loading rate sets it', 1, NULL, NULL),
  (13, 200004, 100068, 'Meaning', '0: the column loading rate sets it', 1, NULL, NULL),
  (13, 200004, 100183, 'Default', 'the column loading rate of operation default 34', 1, '100068,100018,100281', NULL),
  (13, 200004, 100281, 'Meaning', '0: the column loading rate sets it', 1, NULL, NULL),
  (13, 200047, 100068, 'Meaning', '0: no regeneration time beyond the charge', 0, NULL, NULL),
  (13, 200047, 100094, 'Needed', '', 0, NULL, NULL),
  (13, 200047, 100142, 'Meaning', 'choice: the component percents decide what is stripped; all where none', 0, NULL, NULL);
-- Concentrate (14).
INSERT INTO OperationField (OperationTypeID, GroupTypeID, FieldTypeID, NotGiven, Taken, ZeroNotGiven, UnlessGiven, WhenGiven) VALUES
  (14, 200001, 100004, 'Meaning', 'choice: no amount in the record', 0, NULL, NULL),
  (14, 200001, 100007, 'Default', 'no compressibility exponent', 0, NULL, NULL),
  (14, 200001, 100008, 'Meaning', 'choice: no specific cake resistance', 0, NULL, NULL),
  (14, 200001, 100041, 'Meaning', '[]: no components listed', 0, NULL, NULL),
  (14, 200001, 100043, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (14, 200001, 100047, 'Meaning', '[]: no percentages listed', 0, NULL, NULL),
  (14, 200001, 100048, 'Default', 'no moisture percentage', 0, NULL, NULL),
  (14, 200001, 100049, 'Meaning', 'choice: no single percentage', 0, NULL, NULL),
  (14, 200001, 100050, 'Meaning', '[]: no destinations listed', 0, NULL, NULL),
  (14, 200001, 100065, 'Default', 'no temperature', 0, NULL, NULL),
  (14, 200001, 100085, 'Meaning', '[]: no values listed', 0, NULL, NULL),
  (14, 200001, 100099, 'Meaning', '[]: no destination of the components not listed', 0, NULL, NULL),
  (14, 200001, 100154, 'Meaning', '[]: no values listed', 0, NULL, NULL),
  (14, 200001, 100156, 'Default', 'no concentration factor', 0, NULL, NULL),
  (14, 200001, 100159, 'Meaning', '[]: no texts listed', 0, NULL, NULL),
  (14, 200001, 100178, 'Default', 'no unit', 0, NULL, NULL),
  (14, 200001, 100182, 'Default', 'no unit', 0, NULL, NULL),
  (14, 200001, 100186, 'Meaning', '[]: no phases listed', 0, NULL, NULL),
  (14, 200001, 100228, 'Default', 'no value', 0, NULL, NULL),
  (14, 200001, 100229, 'Default', 'no value', 0, NULL, NULL),
  (14, 200001, 100231, 'Meaning', ''''': no text', 0, NULL, NULL),
  (14, 200001, 100234, 'Meaning', 'choice: no text', 0, NULL, NULL),
  (14, 200001, 100235, 'Meaning', '[]: no shares listed', 0, NULL, NULL),
  (14, 200001, 100236, 'Meaning', ''''': no text', 0, NULL, NULL),
  (14, 200001, 100265, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (14, 200001, 100266, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (14, 200001, 100407, 'Meaning', 'choice: no retentate percentage', 0, NULL, NULL),
  (14, 200001, 100409, 'Meaning', '''No'': No', 0, NULL, NULL),
  (14, 200017, 100062, 'Default', 'the reflux ratio of the concentration''s own group (group type 200039)', 0, NULL, NULL),
  (14, 200017, 100202, 'Default', 'the boil-up rate of the concentration''s own group (group type 200039)', 0, NULL, NULL),
  (14, 200017, 100203, 'Default', 'the distillate rate of the concentration''s own group (group type 200039)', 0, NULL, NULL),
  (14, 200029, 100051, 'Default', 'no bottoms pressure: the model''s own', 0, NULL, NULL),
  (14, 200029, 100065, 'Default', 'no bottoms temperature', 0, NULL, NULL),
  (14, 200029, 100074, 'Default', 'the model''s own liquid-service U (operation default 66)', 0, NULL, NULL),
  (14, 200029, 100076, 'Default', 'the model''s own condensing-service U (operation default 67)', 0, NULL, NULL),
  (14, 200031, 100012, 'Default', 'no condenser', 0, NULL, NULL),
  (14, 200031, 100046, 'Default', 'no condenser temperature: the model''s own', 0, NULL, NULL),
  (14, 200031, 100051, 'Default', 'no condenser pressure: the model''s own', 0, NULL, NULL),
  (14, 200039, 100062, 'Default', 'the reflux ratio of operation default 115', 0, NULL, NULL),
  (14, 200039, 100068, 'Default', 'the distillation time of operation default 47', 0, '100202,100203', NULL),
  (14, 200039, 100094, 'Needed', '', 0, NULL, NULL),
  (14, 200039, 100202, 'Default', 'no boil-up rate', 0, NULL, NULL),
  (14, 200039, 100203, 'Default', 'no distillate rate', 0, NULL, NULL),
  (14, 200039, 100257, 'Meaning', 'choice: no receiver vent option: the receiver is not vented', 0, NULL, NULL),
  (14, 200056, 100023, 'Meaning', '0: no external heat exchanger', 0, NULL, NULL),
  (14, 200056, 100113, 'Default', 'the circulation flow of operation default 36', 0, NULL, '100023'),
  (14, 200056, 100114, 'Default', 'the flow arrangement of operation default 283', 0, NULL, '100023'),
  (14, 200088, 100031, 'Meaning', '0: no key component', 0, NULL, NULL),
  (14, 200088, 100041, 'Meaning', '[]: no components listed', 0, NULL, NULL),
  (14, 200088, 100099, 'Meaning', 'choice: no destination named', 0, NULL, NULL),
  (14, 200088, 100193, 'Default', 'no relative volatilities listed: the model estimates them', 0, NULL, NULL),
  (14, 200088, 100204, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (14, 200091, 100041, 'Meaning', '0: no concentrate component', 0, NULL, NULL),
  (14, 200091, 100141, 'Default', 'no concentrate end-point amount', 0, NULL, NULL),
  (14, 200091, 100199, 'Default', 'no end-point type', 0, NULL, NULL),
  (14, 200091, 100200, 'Default', 'no concentrate basis', 0, NULL, NULL),
  (14, 200091, 100201, 'Default', 'no concentration factor', 0, NULL, NULL),
  (14, 200091, 100224, 'Default', 'no final temperature', 0, NULL, NULL),
  (14, 200096, 100004, 'Meaning', 'choice: no amount in the record', 0, NULL, NULL),
  (14, 200096, 100007, 'Default', 'no compressibility exponent', 0, NULL, NULL),
  (14, 200096, 100008, 'Meaning', 'choice: no specific cake resistance', 0, NULL, NULL),
  (14, 200096, 100041, 'Meaning', '[]: no components listed', 0, NULL, NULL),
  (14, 200096, 100043, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (14, 200096, 100047, 'Meaning', '[]: no percentages listed', 0, NULL, NULL),
  (14, 200096, 100048, 'Default', 'no moisture percentage', 0, NULL, NULL),
  (14, 200096, 100049, 'Meaning', 'choice: no single percentage', 0, NULL, NULL),
  (14, 200096, 100050, 'Meaning', '[]: no destinations listed', 0, NULL, NULL),
  (14, 200096, 100065, 'Default', 'no temperature', 0, NULL, NULL),
  (14, 200096, 100085, 'Meaning', '[]: no values listed', 0, NULL, NULL),
  (14, 200096, 100099, 'Meaning', '[]: no destination of the components not listed', 0, NULL, NULL),
  (14, 200096, 100154, 'Meaning', '[]: no values listed', 0, NULL, NULL),
  (14, 200096, 100156, 'Default', 'no concentration factor', 0, NULL, NULL),
  (14, 200096, 100159, 'Meaning', '[]: no texts listed', 0, NULL, NULL),
  (14, 200096, 100178, 'Default', 'no unit', 0, NULL, NULL),
  (14, 200096, 100182, 'Default', 'no unit', 0, NULL, NULL),
  (14, 200096, 100186, 'Meaning', '[]: no phases listed', 0, NULL, NULL),
  (14, 200096, 100228, 'Default', 'no value', 0, NULL, NULL),
  (14, 200096, 100229, 'Default', 'no value', 0, NULL, NULL),
  (14, 200096, 100231, 'Meaning', ''''': no text', 0, NULL, NULL),
  (14, 200096, 100234, 'Meaning', 'choice: no text', 0, NULL, NULL),
  (14, 200096, 100235, 'Meaning', '[]: no shares listed', 0, NULL, NULL),
  (14, 200096, 100236, 'Meaning', ''''': no text', 0, NULL, NULL),
  (14, 200096, 100265, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (14, 200096, 100266, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (14, 200096, 100407, 'Meaning', 'choice: no retentate percentage', 0, NULL, NULL),
  (14, 200096, 100409, 'Meaning', '''No'': No', 0, NULL, NULL);
-- Crystallize (15).
INSERT INTO OperationField (OperationTypeID, GroupTypeID, FieldTypeID, NotGiven, Taken, ZeroNotGiven, UnlessGiven, WhenGiven) VALUES
  (15, 200001, 100004, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (15, 200001, 100007, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (15, 200001, 100008, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (15, 200001, 100041, 'Meaning', '[]: no components listed', 0, NULL, NULL),
  (15, 200001, 100043, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (15, 200001, 100047, 'Meaning', '[]: no percentages listed', 0, NULL, NULL),
  (15, 200001, 100048, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (15, 200001, 100049, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (15, 200001, 100050, 'Meaning', '[]: no destinations listed', 0, NULL, NULL),
  (15, 200001, 100065, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (15, 200001, 100085, 'Meaning', '[]: no values listed', 0, NULL, NULL),
  (15, 200001, 100099, 'Meaning', '[]: no destination of the components not listed', 0, NULL, NULL),
  (15, 200001, 100154, 'Meaning', '[]: no values listed', 0, NULL, NULL),
  (15, 200001, 100156, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (15, 200001, 100159, 'Meaning', '[]: no texts listed', 0, NULL, NULL),
  (15, 200001, 100178, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (15, 200001, 100182, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (15, 200001, 100186, 'Meaning', '[]: no phases listed', 0, NULL, NULL),
  (15, 200001, 100228, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (15, 200001, 100229, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (15, 200001, 100231, 'Meaning', ''''': no text', 0, NULL, NULL),
  (15, 200001, 100234, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (15, 200001, 100235, 'Meaning', '[]: no shares listed', 0, NULL, NULL),
  (15, 200001, 100236, 'Meaning', ''''': no text', 0, NULL, NULL),
  (15, 200001, 100265, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (15, 200001, 100266, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (15, 200001, 100407, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (15, 200001, 100409, 'Meaning', '''No'': No', 0, NULL, NULL),
  (15, 200010, 100066, 'Meaning', 'choice: the final temperature of field 100070', 0, NULL, NULL),
  (15, 200010, 100067, 'Meaning', '0: the time sets the cooling rate', 0, NULL, NULL),
  (15, 200010, 100070, 'Needed', '', 0, '100066', NULL),
  (15, 200033, 100065, 'Meaning', 'choice: no evaporation temperature', 0, NULL, NULL),
  (15, 200033, 100068, 'Default', 'the crystallization time of operation default 4', 0, '100067', NULL),
  (15, 200033, 100074, 'Default', 'the model''s own liquid-service U (operation default 66)', 0, NULL, NULL),
  (15, 200033, 100076, 'Default', 'the model''s own condensing-service U (operation default 67)', 0, NULL, NULL),
  (15, 200033, 100094, 'Needed', '', 0, NULL, NULL);
-- Decant (16).
INSERT INTO OperationField (OperationTypeID, GroupTypeID, FieldTypeID, NotGiven, Taken, ZeroNotGiven, UnlessGiven, WhenGiven) VALUES
  (16, 200001, 100004, 'Meaning', 'choice: no amount in the record', 0, NULL, NULL),
  (16, 200001, 100007, 'Default', 'no compressibility exponent', 0, NULL, NULL),
  (16, 200001, 100008, 'Meaning', 'choice: no specific cake resistance', 0, NULL, NULL),
  (16, 200001, 100041, 'Meaning', '[]: no components listed', 0, NULL, NULL),
  (16, 200001, 100043, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (16, 200001, 100047, 'Meaning', '[]: no percentages listed', 0, NULL, NULL),
  (16, 200001, 100048, 'Default', 'no moisture percentage', 0, NULL, NULL),
  (16, 200001, 100049, 'Meaning', 'choice: no single percentage', 0, NULL, NULL),
  (16, 200001, 100050, 'Meaning', '[]: no destinations listed', 0, NULL, NULL),
  (16, 200001, 100065, 'Default', 'no temperature', 0, NULL, NULL),
  (16, 200001, 100085, 'Meaning', '[]: no values listed', 0, NULL, NULL),
  (16, 200001, 100099, 'Meaning', '[]: no destination of the components not listed', 0, NULL, NULL),
  (16, 200001, 100154, 'Meaning', '[]: no values listed', 0, NULL, NULL),
  (16, 200001, 100156, 'Default', 'no concentration factor', 0, NULL, NULL),
  (16, 200001, 100159, 'Meaning', '[]: no texts listed', 0, NULL, NULL),
  (16, 200001, 100178, 'Default', 'no unit', 0, NULL, NULL),
  (16, 200001, 100182, 'Default', 'no unit', 0, NULL, NULL),
  (16, 200001, 100186, 'Meaning', '[]: no phases listed', 0, NULL, NULL),
  (16, 200001, 100228, 'Default', 'no value', 0, NULL, NULL),
  (16, 200001, 100229, 'Default', 'no value', 0, NULL, NULL),
  (16, 200001, 100231, 'Meaning', ''''': no text', 0, NULL, NULL),
  (16, 200001, 100234, 'Meaning', 'choice: no text', 0, NULL, NULL),
  (16, 200001, 100235, 'Meaning', '[]: no shares listed', 0, NULL, NULL),
  (16, 200001, 100236, 'Meaning', ''''': no text', 0, NULL, NULL),
  (16, 200001, 100265, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (16, 200001, 100266, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (16, 200001, 100407, 'Meaning', 'choice: no retentate percentage', 0, NULL, NULL),
  (16, 200001, 100409, 'Meaning', '''No'': No', 0, NULL, NULL),
  (16, 200009, 100018, 'Default', 'no transfer time or flow rate: the time the volumetric flow rate of operation default 51 sets', 1, '100068', NULL),
  (16, 200009, 100068, 'Default', 'no transfer time or flow rate: the time the volumetric flow rate of operation default 51 sets', 1, '100018', NULL),
  (16, 200016, 100004, 'Meaning', 'choice: no amount in the record', 0, NULL, NULL),
  (16, 200016, 100007, 'Default', 'no compressibility exponent', 0, NULL, NULL),
  (16, 200016, 100008, 'Meaning', 'choice: no specific cake resistance', 0, NULL, NULL),
  (16, 200016, 100041, 'Meaning', '[]: no components listed', 0, NULL, NULL),
  (16, 200016, 100043, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (16, 200016, 100047, 'Meaning', '[]: no percentages listed', 0, NULL, NULL),
  (16, 200016, 100048, 'Default', 'no moisture percentage', 0, NULL, NULL),
  (16, 200016, 100049, 'Meaning', 'choice: no single percentage', 0, NULL, NULL),
  (16, 200016, 100050, 'Meaning', '[]: no destinations listed', 0, NULL, NULL),
  (16, 200016, 100065, 'Default', 'no temperature', 0, NULL, NULL),
  (16, 200016, 100085, 'Meaning', '[]: no values listed', 0, NULL, NULL),
  (16, 200016, 100099, 'Meaning', '[]: no destination of the components not listed', 0, NULL, NULL),
  (16, 200016, 100154, 'Meaning', '[]: no values listed', 0, NULL, NULL),
  (16, 200016, 100156, 'Default', 'no concentration factor', 0, NULL, NULL),
  (16, 200016, 100159, 'Meaning', '[]: no texts listed', 0, NULL, NULL),
  (16, 200016, 100178, 'Default', 'no unit', 0, NULL, NULL),
  (16, 200016, 100182, 'Default', 'no unit', 0, NULL, NULL),
  (16, 200016, 100186, 'Meaning', '[]: no phases listed', 0, NULL, NULL),
  (16, 200016, 100228, 'Default', 'no value', 0, NULL, NULL),
  (16, 200016, 100229, 'Default', 'no value', 0, NULL, NULL),
  (16, 200016, 100231, 'Meaning', ''''': no text', 0, NULL, NULL),
  (16, 200016, 100234, 'Meaning', 'choice: no text', 0, NULL, NULL),
  (16, 200016, 100235, 'Meaning', '[]: no shares listed', 0, NULL, NULL),
  (16, 200016, 100236, 'Meaning', ''''': no text', 0, NULL, NULL),
  (16, 200016, 100265, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (16, 200016, 100266, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (16, 200016, 100407, 'Meaning', 'choice: no retentate percentage', 0, NULL, NULL),
  (16, 200016, 100409, 'Meaning', '''No'': No', 0, NULL, NULL),
  (16, 200034, 100004, 'Default', 'no layer amount', 0, NULL, NULL),
  (16, 200034, 100068, 'Default', 'no settling time: the settling rate sets it, else none', 0, NULL, NULL),
  (16, 200034, 100094, 'Needed', '', 0, NULL, NULL),
  (16, 200034, 100121, 'Default', 'no settling rate', 0, NULL, NULL),
  (16, 200034, 100234, 'Default', 'no location of the layer amount', 0, NULL, NULL),
  (16, 200088, 100031, 'Meaning', '0: no key component', 0, NULL, NULL),
  (16, 200088, 100041, 'Meaning', '[]: no components listed', 0, NULL, NULL),
  (16, 200088, 100099, 'Meaning', 'choice: no destination named', 0, NULL, NULL),
  (16, 200088, 100193, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (16, 200088, 100204, 'Meaning', '[]: no partition coefficients listed', 0, NULL, NULL),
  (16, 200096, 100004, 'Meaning', 'choice: no amount in the record', 0, NULL, NULL),
  (16, 200096, 100007, 'Default', 'no compressibility exponent', 0, NULL, NULL),
  (16, 200096, 100008, 'Meaning', 'choice: no specific cake resistance', 0, NULL, NULL),
  (16, 200096, 100041, 'Meaning', '[]: no components listed', 0, NULL, NULL),
  (16, 200096, 100043, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (16, 200096, 100047, 'Meaning', '[]: no percentages listed', 0, NULL, NULL),
  (16, 200096, 100048, 'Default', 'no moisture percentage', 0, NULL, NULL),
  (16, 200096, 100049, 'Meaning', 'choice: no single percentage', 0, NULL, NULL),
  (16, 200096, 100050, 'Meaning', '[]: no destinations listed', 0, NULL, NULL),
  (16, 200096, 100065, 'Default', 'no temperature', 0, NULL, NULL),
  (16, 200096, 100085, 'Meaning', '[]: no values listed', 0, NULL, NULL),
  (16, 200096, 100099, 'Meaning', '[]: no destination of the components not listed', 0, NULL, NULL),
  (16, 200096, 100154, 'Meaning', '[]: no values listed', 0, NULL, NULL),
  (16, 200096, 100156, 'Default', 'no concentration factor', 0, NULL, NULL),
  (16, 200096, 100159, 'Meaning', '[]: no texts listed', 0, NULL, NULL),
  (16, 200096, 100178, 'Default', 'no unit', 0, NULL, NULL),
  (16, 200096, 100182, 'Default', 'no unit', 0, NULL, NULL),
  (16, 200096, 100186, 'Meaning', '[]: no phases listed', 0, NULL, NULL),
  (16, 200096, 100228, 'Default', 'no value', 0, NULL, NULL),
  (16, 200096, 100229, 'Default', 'no value', 0, NULL, NULL),
  (16, 200096, 100231, 'Meaning', ''''': no text', 0, NULL, NULL),
  (16, 200096, 100234, 'Meaning', 'choice: no text', 0, NULL, NULL),
  (16, 200096, 100235, 'Meaning', '[]: no shares listed', 0, NULL, NULL),
  (16, 200096, 100236, 'Meaning', ''''': no text', 0, NULL, NULL),
  (16, 200096, 100265, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (16, 200096, 100266, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (16, 200096, 100407, 'Meaning', 'choice: no retentate percentage', 0, NULL, NULL),
  (16, 200096, 100409, 'Meaning', '''No'': No', 0, NULL, NULL);
-- Distil (17).
INSERT INTO OperationField (OperationTypeID, GroupTypeID, FieldTypeID, NotGiven, Taken, ZeroNotGiven, UnlessGiven, WhenGiven) VALUES
  (17, 200001, 100004, 'Meaning', '0: no amount in the record', 0, NULL, NULL),
  (17, 200001, 100007, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (17, 200001, 100008, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (17, 200001, 100041, 'Meaning', '[]: no components listed', 0, NULL, NULL),
  (17, 200001, 100043, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (17, 200001, 100047, 'Meaning', '[]: no percentages listed', 0, NULL, NULL),
  (17, 200001, 100048, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (17, 200001, 100049, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (17, 200001, 100050, 'Meaning', '[]: no destinations listed', 0, NULL, NULL),
  (17, 200001, 100065, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (17, 200001, 100085, 'Meaning', '[]: no values listed', 0, NULL, NULL),
  (17, 200001, 100099, 'Meaning', '[]: no destination of the components not listed', 0, NULL, NULL),
  (17, 200001, 100154, 'Meaning', '[]: no values listed', 0, NULL, NULL),
  (17, 200001, 100156, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (17, 200001, 100159, 'Meaning', '[]: no texts listed', 0, NULL, NULL),
  (17, 200001, 100178, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (17, 200001, 100182, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (17, 200001, 100186, 'Meaning', '[]: no phases listed', 0, NULL, NULL),
  (17, 200001, 100228, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (17, 200001, 100229, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (17, 200001, 100231, 'Meaning', ''''': no text', 0, NULL, NULL),
  (17, 200001, 100234, 'Meaning', ''''': no text', 0, NULL, NULL),
  (17, 200001, 100235, 'Meaning', '[]: no shares listed', 0, NULL, NULL),
  (17, 200001, 100236, 'Meaning', ''''': no text', 0, NULL, NULL),
  (17, 200001, 100265, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (17, 200001, 100266, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (17, 200001, 100407, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (17, 200001, 100409, 'Meaning', '''No'': No', 0, NULL, NULL),
  (17, 200017, 100062, 'Default', 'the reflux ratio of operation default 115', 0, NULL, NULL),
  (17, 200017, 100068, 'Default', 'the distillation time of operation default 47', 0, NULL, NULL),
  (17, 200017, 100094, 'Needed', '', 0, NULL, NULL),
  (17, 200017, 100202, 'Meaning', '0: no distillate rate', 0, NULL, NULL),
  (17, 200017, 100203, 'Meaning', '0: no boil-up rate', 0, NULL, NULL),
  (17, 200017, 100257, 'Meaning', '0: no receiver vent option', 0, NULL, NULL),
  (17, 200017, 100351, 'Default', 'no boiling time', 0, NULL, NULL);
-- Dry (18).
INSERT INTO OperationField (OperationTypeID, GroupTypeID, FieldTypeID, NotGiven, Taken, ZeroNotGiven, UnlessGiven, WhenGiven) VALUES
  (18, 200031, 100012, 'Default', 'no condenser', 0, NULL, NULL),
  (18, 200031, 100046, 'Default', 'no outlet temperature: the stream''s own', 0, NULL, NULL),
  (18, 200031, 100051, 'Meaning', 'choice: the condenser''s own pressure', 0, NULL, NULL),
  (18, 200031, 100088, 'Meaning', '0: no unit on the condenser''s side', 0, NULL, NULL),
  (18, 200041, 100047, 'Meaning', '100: all of the product recovered', 0, NULL, NULL),
  (18, 200041, 100051, 'Default', 'the drying pressure of operation default 5', 0, NULL, NULL),
  (18, 200041, 100065, 'Default', 'the dryer''s own temperature', 0, NULL, NULL),
  (18, 200041, 100068, 'Default', 'the drying time (where the rate sets none) of operation default 7', 0, NULL, NULL),
  (18, 200041, 100088, 'Meaning', '0: no unit on the condenser''s side', 0, NULL, NULL),
  (18, 200041, 100094, 'Needed', '', 0, NULL, NULL),
  (18, 200041, 100120, 'Meaning', '0: no drying rate', 0, NULL, NULL),
  (18, 200041, 100232, 'Meaning', '0: the default area for drying', 1, NULL, NULL),
  (18, 200041, 100233, 'Meaning', '0: no constant drying mass flux', 1, NULL, NULL),
  (18, 200158, 100004, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (18, 200158, 100007, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (18, 200158, 100008, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (18, 200158, 100041, 'Meaning', '[]: no components listed', 0, NULL, NULL),
  (18, 200158, 100043, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (18, 200158, 100047, 'Meaning', '[]: no percentages listed', 0, NULL, NULL),
  (18, 200158, 100048, 'Default', 'no moisture percentage', 0, NULL, NULL),
  (18, 200158, 100049, 'Meaning', 'choice: no single percentage', 0, NULL, NULL),
  (18, 200158, 100050, 'Meaning', '[]: no destinations listed', 0, NULL, NULL),
  (18, 200158, 100065, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (18, 200158, 100085, 'Meaning', '[]: no values listed', 0, NULL, NULL),
  (18, 200158, 100099, 'Meaning', '[]: no destination of the components not listed', 0, NULL, NULL),
  (18, 200158, 100154, 'Meaning', '[]: no values listed', 0, NULL, NULL),
  (18, 200158, 100156, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (18, 200158, 100159, 'Meaning', '[]: no texts listed', 0, NULL, NULL),
  (18, 200158, 100178, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (18, 200158, 100182, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (18, 200158, 100186, 'Meaning', '[]: no phases listed', 0, NULL, NULL),
  (18, 200158, 100228, 'Meaning', '0: no value', 0, NULL, NULL),
  (18, 200158, 100229, 'Meaning', '0: no value', 0, NULL, NULL),
  (18, 200158, 100231, 'Meaning', ''''': no text', 0, NULL, NULL),
  (18, 200158, 100234, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (18, 200158, 100235, 'Meaning', '[]: no shares listed', 0, NULL, NULL),
  (18, 200158, 100236, 'Meaning', ''''': no text', 0, NULL, NULL),
  (18, 200158, 100265, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (18, 200158, 100266, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (18, 200158, 100407, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (18, 200158, 100409, 'Meaning', '''No'': No', 0, NULL, NULL);
-- Extract (19).
INSERT INTO OperationField (OperationTypeID, GroupTypeID, FieldTypeID, NotGiven, Taken, ZeroNotGiven, UnlessGiven, WhenGiven) VALUES
  (19, 200001, 100004, 'Meaning', 'choice: no amount in the record', 0, NULL, NULL),
  (19, 200001, 100007, 'Default', 'no compressibility exponent', 0, NULL, NULL),
  (19, 200001, 100008, 'Meaning', 'choice: no specific cake resistance', 0, NULL, NULL),
  (19, 200001, 100041, 'Meaning', '[]: no components listed', 0, NULL, NULL),
  (19, 200001, 100043, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (19, 200001, 100047, 'Meaning', '[]: no percentages listed', 0, NULL, NULL),
  (19, 200001, 100048, 'Default', 'no moisture percentage', 0, NULL, NULL),
  (19, 200001, 100049, 'Meaning', 'choice: no single percentage', 0, NULL, NULL),
  (19, 200001, 100050, 'Meaning', '[]: no destinations listed', 0, NULL, NULL),
  (19, 200001, 100065, 'Default', 'no temperature', 0, NULL, NULL),
  (19, 200001, 100085, 'Meaning', '[]: no values listed', 0, NULL, NULL),
  (19, 200001, 100099, 'Meaning', '[]: no destination of the components not listed', 0, NULL, NULL),
  (19, 200001, 100154, 'Meaning', '[]: no values listed', 0, NULL, NULL),
  (19, 200001, 100156, 'Default', 'no concentration factor', 0, NULL, NULL),
  (19, 200001, 100159, 'Meaning', '[]: no texts listed', 0, NULL, NULL),
  (19, 200001, 100178, 'Default', 'no unit', 0, NULL, NULL),
  (19, 200001, 100182, 'Default', 'no unit', 0, NULL, NULL),
  (19, 200001, 100186, 'Meaning', '[]: no phases listed', 0, NULL, NULL),
  (19, 200001, 100228, 'Default', 'no value', 0, NULL, NULL),
  (19, 200001, 100229, 'Default', 'no value', 0, NULL, NULL),
  (19, 200001, 100231, 'Meaning', ''''': no text', 0, NULL, NULL),
  (19, 200001, 100234, 'Meaning', 'choice: no text', 0, NULL, NULL),
  (19, 200001, 100235, 'Meaning', '[]: no shares listed', 0, NULL, NULL),
  (19, 200001, 100236, 'Meaning', ''''': no text', 0, NULL, NULL),
  (19, 200001, 100265, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (19, 200001, 100266, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (19, 200001, 100407, 'Meaning', 'choice: no retentate percentage', 0, NULL, NULL),
  (19, 200001, 100409, 'Meaning', '''No'': No', 0, NULL, NULL),
  (19, 200009, 100018, 'Default', 'no transfer time or flow rate: the time the volumetric flow rate of operation default 51 sets', 1, '100068', NULL),
  (19, 200009, 100068, 'Default', 'no transfer time or flow rate: the time the volumetric flow rate of operation default 51 sets', 1, '100018', NULL),
  (19, 200016, 100004, 'Meaning', 'choice: no amount in the record', 0, NULL, NULL),
  (19, 200016, 100007, 'Default', 'no compressibility exponent', 0, NULL, NULL),
  (19, 200016, 100008, 'Meaning', 'choice: no specific cake resistance', 0, NULL, NULL),
  (19, 200016, 100041, 'Meaning', '[]: no components listed', 0, NULL, NULL),
  (19, 200016, 100043, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (19, 200016, 100047, 'Meaning', '[]: no percentages listed', 0, NULL, NULL),
  (19, 200016, 100048, 'Default', 'no moisture percentage', 0, NULL, NULL),
  (19, 200016, 100049, 'Meaning', 'choice: no single percentage', 0, NULL, NULL),
  (19, 200016, 100050, 'Meaning', '[]: no destinations listed', 0, NULL, NULL),
  (19, 200016, 100065, 'Default', 'no temperature', 0, NULL, NULL),
  (19, 200016, 100085, 'Meaning', '[]: no values listed', 0, NULL, NULL),
  (19, 200016, 100099, 'Meaning', '[]: no destination of the components not listed', 0, NULL, NULL),
  (19, 200016, 100154, 'Meaning', '[]: no values listed', 0, NULL, NULL),
  (19, 200016, 100156, 'Default', 'no concentration factor', 0, NULL, NULL),
  (19, 200016, 100159, 'Meaning', '[]: no texts listed', 0, NULL, NULL),
  (19, 200016, 100178, 'Default', 'no unit', 0, NULL, NULL),
  (19, 200016, 100182, 'Default', 'no unit', 0, NULL, NULL),
  (19, 200016, 100186, 'Meaning', '[]: no phases listed', 0, NULL, NULL),
  (19, 200016, 100228, 'Default', 'no value', 0, NULL, NULL),
  (19, 200016, 100229, 'Default', 'no value', 0, NULL, NULL),
  (19, 200016, 100231, 'Meaning', ''''': no text', 0, NULL, NULL),
  (19, 200016, 100234, 'Meaning', 'choice: no text', 0, NULL, NULL),
  (19, 200016, 100235, 'Meaning', '[]: no shares listed', 0, NULL, NULL),
  (19, 200016, 100236, 'Meaning', ''''': no text', 0, NULL, NULL),
  (19, 200016, 100265, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (19, 200016, 100266, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (19, 200016, 100407, 'Meaning', 'choice: no retentate percentage', 0, NULL, NULL),
  (19, 200016, 100409, 'Meaning', '''No'': No', 0, NULL, NULL),
  (19, 200042, 100004, 'Default', 'no layer amount', 0, NULL, NULL),
  (19, 200042, 100068, 'Default', 'no settling time: the settling rate sets it, else none', 0, NULL, NULL),
  (19, 200042, 100094, 'Needed', '', 0, NULL, NULL),
  (19, 200042, 100121, 'Default', 'no settling rate', 0, NULL, NULL),
  (19, 200042, 100234, 'Default', 'no location of the layer amount', 0, NULL, NULL),
  (19, 200088, 100031, 'Meaning', '0: no key component', 0, NULL, NULL),
  (19, 200088, 100041, 'Meaning', '[]: no components listed', 0, NULL, NULL),
  (19, 200088, 100099, 'Meaning', 'choice: no destination named', 0, NULL, NULL),
  (19, 200088, 100193, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (19, 200088, 100204, 'Meaning', '[]: no partition coefficients listed', 0, NULL, NULL),
  (19, 200096, 100004, 'Meaning', 'choice: no amount in the record', 0, NULL, NULL),
  (19, 200096, 100007, 'Default', 'no compressibility exponent', 0, NULL, NULL),
  (19, 200096, 100008, 'Meaning', 'choice: no specific cake resistance', 0, NULL, NULL),
  (19, 200096, 100041, 'Meaning', '[]: no components listed', 0, NULL, NULL),
  (19, 200096, 100043, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (19, 200096, 100047, 'Meaning', '[]: no percentages listed', 0, NULL, NULL),
  (19, 200096, 100048, 'Default', 'no moisture percentage', 0, NULL, NULL),
  (19, 200096, 100049, 'Meaning', 'choice: no single percentage', 0, NULL, NULL),
  (19, 200096, 100050, 'Meaning', '[]: no destinations listed', 0, NULL, NULL),
  (19, 200096, 100065, 'Default', 'no temperature', 0, NULL, NULL),
  (19, 200096, 100085, 'Meaning', '[]: no values listed', 0, NULL, NULL),
  (19, 200096, 100099, 'Meaning', '[]: no destination of the components not listed', 0, NULL, NULL),
  (19, 200096, 100154, 'Meaning', '[]: no values listed', 0, NULL, NULL),
  (19, 200096, 100156, 'Default', 'no concentration factor', 0, NULL, NULL),
  (19, 200096, 100159, 'Meaning', '[]: no texts listed', 0, NULL, NULL),
  (19, 200096, 100178, 'Default', 'no unit', 0, NULL, NULL),
  (19, 200096, 100182, 'Default', 'no unit', 0, NULL, NULL),
  (19, 200096, 100186, 'Meaning', '[]: no phases listed', 0, NULL, NULL),
  (19, 200096, 100228, 'Default', 'no value', 0, NULL, NULL),
  (19, 200096, 100229, 'Default', 'no value', 0, NULL, NULL),
  (19, 200096, 100231, 'Meaning', ''''': no text', 0, NULL, NULL),
  (19, 200096, 100234, 'Meaning', 'choice: no text', 0, NULL, NULL),
  (19, 200096, 100235, 'Meaning', '[]: no shares listed', 0, NULL, NULL),
  (19, 200096, 100236, 'Meaning', ''''': no text', 0, NULL, NULL),
  (19, 200096, 100265, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (19, 200096, 100266, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (19, 200096, 100407, 'Meaning', 'choice: no retentate percentage', 0, NULL, NULL),
  (19, 200096, 100409, 'Meaning', '''No'': No', 0, NULL, NULL);
-- Filter (20).
INSERT INTO OperationField (OperationTypeID, GroupTypeID, FieldTypeID, NotGiven, Taken, ZeroNotGiven, UnlessGiven, WhenGiven) VALUES
  (20, 200004, 100018, 'Meaning', '0: the filtration sets it', 1, NULL, NULL),
  (20, 200004, 100041, 'Meaning', '0: the slurry of the source (field 100019 of group type 200013)', 0, NULL, NULL),
  (20, 200004, 100068, 'Meaning', '0: the filtration sets it', 1, NULL, NULL),
  (20, 200013, 100016, 'Needed', '', 0, NULL, NULL),
  (20, 200013, 100019, 'Needed', '', 0, NULL, NULL),
  (20, 200013, 100052, 'Default', 'the pressure drop of operation default 150', 0, NULL, NULL),
  (20, 200013, 100169, 'Default', 'the filtration law sets the time (operation default 131 where none)', 0, NULL, NULL),
  (20, 200013, 100170, 'Default', 'the medium resistance of operation default 134', 0, NULL, NULL),
  (20, 200013, 100172, 'Meaning', 'choice: no largest pressure drop', 0, NULL, NULL),
  (20, 200013, 100175, 'Meaning', '0: no largest cake depth', 0, NULL, NULL),
  (20, 200013, 100176, 'Meaning', '0: no smallest flow', 0, NULL, NULL),
  (20, 200158, 100004, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (20, 200158, 100007, 'Meaning', '0: no compressibility exponent', 0, NULL, NULL),
  (20, 200158, 100008, 'Meaning', 'choice: no specific cake resistance', 0, NULL, NULL),
  (20, 200158, 100041, 'Meaning', '[]: no components listed', 0, NULL, NULL),
  (20, 200158, 100043, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (20, 200158, 100047, 'Meaning', '[]: no percentages listed', 0, NULL, NULL),
  (20, 200158, 100048, 'Default', 'no moisture percentage', 0, NULL, NULL),
  (20, 200158, 100049, 'Meaning', 'choice: no single percentage', 0, NULL, NULL),
  (20, 200158, 100050, 'Meaning', '[]: no destinations listed', 0, NULL, NULL),
  (20, 200158, 100065, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (20, 200158, 100085, 'Meaning', '[]: no values listed', 0, NULL, NULL),
  (20, 200158, 100099, 'Meaning', '[]: no destination of the components not listed', 0, NULL, NULL),
  (20, 200158, 100154, 'Meaning', '[]: no values listed', 0, NULL, NULL),
  (20, 200158, 100156, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (20, 200158, 100159, 'Meaning', '[]: no texts listed', 0, NULL, NULL),
  (20, 200158, 100178, 'Meaning', ''''': no unit', 0, NULL, NULL),
  (20, 200158, 100182, 'Meaning', ''''': no unit', 0, NULL, NULL),
  (20, 200158, 100186, 'Meaning', '[]: no phases listed', 0, NULL, NULL),
  (20, 200158, 100228, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (20, 200158, 100229, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (20, 200158, 100231, 'Meaning', ''''': no text', 0, NULL, NULL),
  (20, 200158, 100234, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (20, 200158, 100235, 'Meaning', '[]: no shares listed', 0, NULL, NULL),
  (20, 200158, 100236, 'Meaning', ''''': no text', 0, NULL, NULL),
  (20, 200158, 100265, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (20, 200158, 100266, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (20, 200158, 100407, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (20, 200158, 100409, 'Meaning', '''No'': No', 0, NULL, NULL);
-- Filter in place (21).
INSERT INTO OperationField (OperationTypeID, GroupTypeID, FieldTypeID, NotGiven, Taken, ZeroNotGiven, UnlessGiven, WhenGiven) VALUES
  (21, 200009, 100018, 'Default', 'the volumetric flow of operation default 13', 1, NULL, NULL),
  (21, 200009, 100068, 'Meaning', '0: the flow sets it', 1, NULL, NULL),
  (21, 200013, 100016, 'Needed', '', 0, NULL, NULL),
  (21, 200013, 100068, 'Default', 'the filtration time of operation default 131', 0, NULL, NULL),
  (21, 200158, 100004, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (21, 200158, 100007, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (21, 200158, 100008, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (21, 200158, 100041, 'Meaning', '[]: no components listed', 0, NULL, NULL),
  (21, 200158, 100043, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (21, 200158, 100047, 'Meaning', '[]: no percentages listed', 0, NULL, NULL),
  (21, 200158, 100048, 'Default', 'no moisture percentage', 0, NULL, NULL),
  (21, 200158, 100049, 'Meaning', 'choice: no single percentage', 0, NULL, NULL),
  (21, 200158, 100050, 'Meaning', '[]: no destinations listed', 0, NULL, NULL),
  (21, 200158, 100065, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (21, 200158, 100085, 'Meaning', '[]: no values listed', 0, NULL, NULL),
  (21, 200158, 100099, 'Meaning', '[]: no destination of the components not listed', 0, NULL, NULL),
  (21, 200158, 100154, 'Meaning', '[]: no values listed', 0, NULL, NULL),
  (21, 200158, 100156, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (21, 200158, 100159, 'Meaning', '[]: no texts listed', 0, NULL, NULL),
  (21, 200158, 100178, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (21, 200158, 100182, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (21, 200158, 100186, 'Meaning', '[]: no phases listed', 0, NULL, NULL),
  (21, 200158, 100228, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (21, 200158, 100229, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (21, 200158, 100231, 'Meaning', ''''': no text', 0, NULL, NULL),
  (21, 200158, 100234, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (21, 200158, 100235, 'Meaning', '[]: no shares listed', 0, NULL, NULL),
  (21, 200158, 100236, 'Meaning', ''''': no text', 0, NULL, NULL),
  (21, 200158, 100265, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (21, 200158, 100266, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (21, 200158, 100407, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (21, 200158, 100409, 'Meaning', '''No'': No', 0, NULL, NULL);
-- Quench (22).
INSERT INTO OperationField (OperationTypeID, GroupTypeID, FieldTypeID, NotGiven, Taken, ZeroNotGiven, UnlessGiven, WhenGiven) VALUES
  (22, 200001, 100004, 'Meaning', 'choice: no amount in the record', 0, NULL, NULL),
  (22, 200001, 100007, 'Default', 'no compressibility exponent', 0, NULL, NULL),
  (22, 200001, 100008, 'Meaning', 'choice: no specific cake resistance', 0, NULL, NULL),
  (22, 200001, 100041, 'Meaning', '[]: no split rows: the components go by the default phases', 0, NULL, NULL),
  (22, 200001, 100043, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (22, 200001, 100047, 'Needed', '', 0, NULL, '100041'),
  (22, 200001, 100048, 'Default', 'no final moisture', 0, NULL, NULL),
  (22, 200001, 100049, 'Default', 'no share of solids', 0, NULL, NULL),
  (22, 200001, 100050, 'Default', 'the default phases', 0, NULL, NULL),
  (22, 200001, 100065, 'Default', 'no temperature', 0, NULL, NULL),
  (22, 200001, 100085, 'Meaning', '[]: no values listed', 0, NULL, NULL),
  (22, 200001, 100099, 'Default', 'no reference layer', 0, NULL, NULL),
  (22, 200001, 100154, 'Meaning', '[]: no values listed', 0, NULL, NULL),
  (22, 200001, 100156, 'Default', 'no concentration factor', 0, NULL, NULL),
  (22, 200001, 100159, 'Meaning', '[]: no texts listed', 0, NULL, NULL),
  (22, 200001, 100178, 'Default', 'no unit', 0, NULL, NULL),
  (22, 200001, 100182, 'Default', 'no unit', 0, NULL, NULL),
  (22, 200001, 100186, 'Meaning', '[]: no phases listed', 0, NULL, NULL),
  (22, 200001, 100228, 'Default', 'no value', 0, NULL, NULL),
  (22, 200001, 100229, 'Default', 'no value', 0, NULL, NULL),
  (22, 200001, 100231, 'Meaning', ''''': no text', 0, NULL, NULL),
  (22, 200001, 100234, 'Meaning', 'choice: no text', 0, NULL, NULL),
  (22, 200001, 100235, 'Meaning', '[]: no shares listed', 0, NULL, NULL),
  (22, 200001, 100236, 'Meaning', ''''': no text', 0, NULL, NULL),
  (22, 200001, 100265, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (22, 200001, 100266, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (22, 200001, 100407, 'Meaning', 'choice: no retentate percentage', 0, NULL, NULL),
  (22, 200001, 100409, 'Meaning', '''No'': No', 0, NULL, NULL),
  (22, 200009, 100018, 'Default', 'the layer transfer flow of operation default 30', 1, '100068', NULL),
  (22, 200009, 100068, 'Default', 'the layer transfer flow of operation default 30', 1, '100018', NULL),
  (22, 200016, 100004, 'Meaning', 'choice: no amount in the record', 0, NULL, NULL),
  (22, 200016, 100007, 'Default', 'no compressibility exponent', 0, NULL, NULL),
  (22, 200016, 100008, 'Meaning', 'choice: no specific cake resistance', 0, NULL, NULL),
  (22, 200016, 100041, 'Meaning', '[]: no ratio rows: the components go by the default phases', 0, NULL, NULL),
  (22, 200016, 100043, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (22, 200016, 100047, 'Meaning', '[]: no percentages listed', 0, NULL, NULL),
  (22, 200016, 100048, 'Default', 'no final moisture', 0, NULL, NULL),
  (22, 200016, 100049, 'Default', 'no share of solids', 0, NULL, NULL),
  (22, 200016, 100050, 'Meaning', '[]: no destinations listed', 0, NULL, NULL),
  (22, 200016, 100065, 'Default', 'no temperature', 0, NULL, NULL),
  (22, 200016, 100085, 'Needed', '', 0, NULL, '100041'),
  (22, 200016, 100099, 'Default', 'no reference layer', 0, NULL, NULL),
  (22, 200016, 100154, 'Meaning', '[]: no values listed', 0, NULL, NULL),
  (22, 200016, 100156, 'Default', 'no concentration factor', 0, NULL, NULL),
  (22, 200016, 100159, 'Meaning', '[]: no texts listed', 0, NULL, NULL),
  (22, 200016, 100178, 'Default', 'no unit', 0, NULL, NULL),
  (22, 200016, 100182, 'Default', 'no unit', 0, NULL, NULL),
  (22, 200016, 100186, 'Meaning', '[]: no phases listed', 0, NULL, NULL),
  (22, 200016, 100228, 'Default', 'no value', 0, NULL, NULL),
  (22, 200016, 100229, 'Default', 'no value', 0, NULL, NULL),
  (22, 200016, 100231, 'Meaning', ''''': no text', 0, NULL, NULL),
  (22, 200016, 100234, 'Meaning', 'choice: no text', 0, NULL, NULL),
  (22, 200016, 100235, 'Meaning', '[]: no shares listed', 0, NULL, NULL),
  (22, 200016, 100236, 'Meaning', ''''': no text', 0, NULL, NULL),
  (22, 200016, 100265, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (22, 200016, 100266, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (22, 200016, 100407, 'Meaning', 'choice: no retentate percentage', 0, NULL, NULL),
  (22, 200016, 100409, 'Meaning', '''No'': No', 0, NULL, NULL),
  (22, 200045, 100019, 'Default', 'no feed vessel: the quench vessel''s own contents are quenched', 0, NULL, NULL),
  (22, 200045, 100057, 'Meaning', '0: no reactions', 0, NULL, NULL),
  (22, 200045, 100068, 'Default', 'the quench time of operation default 29', 1, NULL, NULL),
  (22, 200045, 100072, 'Default', 'the feed flow of operation default 30 sets the feed time', 1, '100080', '100019'),
  (22, 200045, 100080, 'Default', 'the feed flow of operation default 30 sets the feed time', 1, '100072', '100019'),
  (22, 200045, 100094, 'Needed', '', 0, NULL, NULL),
  (22, 200045, 100122, 'Default', 'no layer named: with a feed vessel none moves, in place the bottom layer', 0, NULL, NULL);
-- Quench (23).
INSERT INTO OperationField (OperationTypeID, GroupTypeID, FieldTypeID, NotGiven, Taken, ZeroNotGiven, UnlessGiven, WhenGiven) VALUES
  (23, 200001, 100004, 'Meaning', 'choice: no amount in the record', 0, NULL, NULL),
  (23, 200001, 100007, 'Default', 'no compressibility exponent', 0, NULL, NULL),
  (23, 200001, 100008, 'Meaning', 'choice: no specific cake resistance', 0, NULL, NULL),
  (23, 200001, 100041, 'Meaning', '[]: no split rows: the components go by the default phases', 0, NULL, NULL),
  (23, 200001, 100043, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (23, 200001, 100047, 'Needed', '', 0, NULL, '100041'),
  (23, 200001, 100048, 'Default', 'no final moisture', 0, NULL, NULL),
  (23, 200001, 100049, 'Default', 'no share of solids', 0, NULL, NULL),
  (23, 200001, 100050, 'Default', 'the default phases', 0, NULL, NULL),
  (23, 200001, 100065, 'Default', 'no temperature', 0, NULL, NULL),
  (23, 200001, 100085, 'Meaning', '[]: no values listed', 0, NULL, NULL),
  (23, 200001, 100099, 'Default', 'no reference layer', 0, NULL, NULL),
  (23, 200001, 100154, 'Meaning', '[]: no values listed', 0, NULL, NULL),
  (23, 200001, 100156, 'Default', 'no concentration factor', 0, NULL, NULL),
  (23, 200001, 100159, 'Meaning', '[]: no texts listed', 0, NULL, NULL),
  (23, 200001, 100178, 'Default', 'no unit', 0, NULL, NULL),
  (23, 200001, 100182, 'Default', 'no unit', 0, NULL, NULL),
  (23, 200001, 100186, 'Meaning', '[]: no phases listed', 0, NULL, NULL),
  (23, 200001, 100228, 'Default', 'no value', 0, NULL, NULL),
  (23, 200001, 100229, 'Default', 'no value', 0, NULL, NULL),
  (23, 200001, 100231, 'Meaning', ''''': no text', 0, NULL, NULL),
  (23, 200001, 100234, 'Meaning', 'choice: no text', 0, NULL, NULL),
  (23, 200001, 100235, 'Meaning', '[]: no shares listed', 0, NULL, NULL),
  (23, 200001, 100236, 'Meaning', ''''': no text', 0, NULL, NULL),
  (23, 200001, 100265, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (23, 200001, 100266, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (23, 200001, 100407, 'Meaning', 'choice: no retentate percentage', 0, NULL, NULL),
  (23, 200001, 100409, 'Meaning', '''No'': No', 0, NULL, NULL),
  (23, 200009, 100018, 'Default', 'the layer transfer flow of operation default 30', 1, '100068', NULL),
  (23, 200009, 100068, 'Default', 'the layer transfer flow of operation default 30', 1, '100018', NULL),
  (23, 200016, 100004, 'Meaning', 'choice: no amount in the record', 0, NULL, NULL),
  (23, 200016, 100007, 'Default', 'no compressibility exponent', 0, NULL, NULL),
  (23, 200016, 100008, 'Meaning', 'choice: no specific cake resistance', 0, NULL, NULL),
  (23, 200016, 100041, 'Meaning', '[]: no ratio rows: the components go by the default phases', 0, NULL, NULL),
  (23, 200016, 100043, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (23, 200016, 100047, 'Meaning', '[]: no percentages listed', 0, NULL, NULL),
  (23, 200016, 100048, 'Default', 'no final moisture', 0, NULL, NULL),
  (23, 200016, 100049, 'Default', 'no share of solids', 0, NULL, NULL),
  (23, 200016, 100050, 'Meaning', '[]: no destinations listed', 0, NULL, NULL),
  (23, 200016, 100065, 'Default', 'no temperature', 0, NULL, NULL),
  (23, 200016, 100085, 'Needed', '', 0, NULL, '100041'),
  (23, 200016, 100099, 'Default', 'no reference layer', 0, NULL, NULL),
  (23, 200016, 100154, 'Meaning', '[]: no values listed', 0, NULL, NULL),
  (23, 200016, 100156, 'Default', 'no concentration factor', 0, NULL, NULL),
  (23, 200016, 100159, 'Meaning', '[]: no texts listed', 0, NULL, NULL),
  (23, 200016, 100178, 'Default', 'no unit', 0, NULL, NULL),
  (23, 200016, 100182, 'Default', 'no unit', 0, NULL, NULL),
  (23, 200016, 100186, 'Meaning', '[]: no phases listed', 0, NULL, NULL),
  (23, 200016, 100228, 'Default', 'no value', 0, NULL, NULL),
  (23, 200016, 100229, 'Default', 'no value', 0, NULL, NULL),
  (23, 200016, 100231, 'Meaning', ''''': no text', 0, NULL, NULL),
  (23, 200016, 100234, 'Meaning', 'choice: no text', 0, NULL, NULL),
  (23, 200016, 100235, 'Meaning', '[]: no shares listed', 0, NULL, NULL),
  (23, 200016, 100236, 'Meaning', ''''': no text', 0, NULL, NULL),
  (23, 200016, 100265, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (23, 200016, 100266, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (23, 200016, 100407, 'Meaning', 'choice: no retentate percentage', 0, NULL, NULL),
  (23, 200016, 100409, 'Meaning', '''No'': No', 0, NULL, NULL),
  (23, 200045, 100019, 'Default', 'no feed vessel: the quench vessel''s own contents are quenched', 0, NULL, NULL),
  (23, 200045, 100057, 'Meaning', '0: no reactions', 0, NULL, NULL),
  (23, 200045, 100068, 'Default', 'the quench time of operation default 29', 1, NULL, NULL),
  (23, 200045, 100072, 'Default', 'the feed flow of operation default 30 sets the feed time', 1, '100080', '100019'),
  (23, 200045, 100080, 'Default', 'the feed flow of operation default 30 sets the feed time', 1, '100072', '100019'),
  (23, 200045, 100094, 'Needed', '', 0, NULL, NULL),
  (23, 200045, 100122, 'Default', 'no layer named: with a feed vessel none moves, in place the bottom layer', 0, NULL, NULL);
-- Wash cake (24).
INSERT INTO OperationField (OperationTypeID, GroupTypeID, FieldTypeID, NotGiven, Taken, ZeroNotGiven, UnlessGiven, WhenGiven) VALUES
  (24, 200050, 100045, 'Default', 'the number of washes of operation default 40', 0, NULL, NULL),
  (24, 200050, 100073, 'Default', 'displacement washing', 0, NULL, NULL),
  (24, 200050, 100094, 'Needed', '', 0, NULL, NULL),
  (24, 200158, 100004, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (24, 200158, 100007, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (24, 200158, 100008, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (24, 200158, 100041, 'Meaning', '[]: no components listed', 0, NULL, NULL),
  (24, 200158, 100043, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (24, 200158, 100047, 'Meaning', '[]: no percentages listed', 0, NULL, NULL),
  (24, 200158, 100048, 'Default', 'no moisture percentage', 0, NULL, NULL),
  (24, 200158, 100049, 'Meaning', 'choice: no single percentage', 0, NULL, NULL),
  (24, 200158, 100050, 'Meaning', '[]: no destinations listed', 0, NULL, NULL),
  (24, 200158, 100065, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (24, 200158, 100085, 'Meaning', '[]: no values listed', 0, NULL, NULL),
  (24, 200158, 100099, 'Meaning', '[]: no destination of the components not listed', 0, NULL, NULL),
  (24, 200158, 100154, 'Meaning', '[]: no values listed', 0, NULL, NULL),
  (24, 200158, 100156, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (24, 200158, 100159, 'Meaning', '[]: no texts listed', 0, NULL, NULL),
  (24, 200158, 100178, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (24, 200158, 100182, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (24, 200158, 100186, 'Meaning', '[]: no phases listed', 0, NULL, NULL),
  (24, 200158, 100228, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (24, 200158, 100229, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (24, 200158, 100231, 'Meaning', ''''': no text', 0, NULL, NULL),
  (24, 200158, 100234, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (24, 200158, 100235, 'Meaning', '[]: no shares listed', 0, NULL, NULL),
  (24, 200158, 100236, 'Meaning', ''''': no text', 0, NULL, NULL),
  (24, 200158, 100265, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (24, 200158, 100266, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (24, 200158, 100407, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (24, 200158, 100409, 'Meaning', '''No'': No', 0, NULL, NULL);
-- Heat (25).
INSERT INTO OperationField (OperationTypeID, GroupTypeID, FieldTypeID, NotGiven, Taken, ZeroNotGiven, UnlessGiven, WhenGiven) VALUES
  (25, 200006, 100002, 'Meaning', '0: no agitator', 0, NULL, NULL),
  (25, 200006, 100003, 'Meaning', '0: the agitator''s own speed', 0, NULL, NULL),
  (25, 200006, 100024, 'Meaning', '0: the vessel''s own heating or cooling device', 0, NULL, NULL),
  (25, 200006, 100065, 'Default', 'the final temperature (ambient) of operation default 42', 0, NULL, NULL),
  (25, 200006, 100068, 'Default', 'the time the heat transfer takes (operation default 14 where none)', 0, NULL, NULL),
  (25, 200006, 100074, 'Default', 'the model''s own liquid-service U (operation default 66)', 0, NULL, NULL),
  (25, 200006, 100076, 'Default', 'the model''s own condensing-service U (operation default 67)', 0, NULL, NULL),
  (25, 200006, 100094, 'Needed', '', 0, NULL, NULL);
-- Heat (26).
INSERT INTO OperationField (OperationTypeID, GroupTypeID, FieldTypeID, NotGiven, Taken, ZeroNotGiven, UnlessGiven, WhenGiven) VALUES
  (26, 200003, 100004, 'Meaning', 'choice: no amount in the record', 0, NULL, NULL),
  (26, 200003, 100007, 'Default', 'no compressibility exponent', 0, NULL, NULL),
  (26, 200003, 100008, 'Meaning', 'choice: no specific cake resistance', 0, NULL, NULL),
  (26, 200003, 100041, 'Meaning', '[]: no components listed', 0, NULL, NULL),
  (26, 200003, 100043, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (26, 200003, 100047, 'Meaning', '[]: no percentages listed', 0, NULL, NULL),
  (26, 200003, 100048, 'Default', 'no final moisture', 0, NULL, NULL),
  (26, 200003, 100049, 'Default', 'no share of solids', 0, NULL, NULL),
  (26, 200003, 100050, 'Meaning', '[]: no destinations listed', 0, NULL, NULL),
  (26, 200003, 100065, 'Default', 'no temperature', 0, NULL, NULL),
  (26, 200003, 100085, 'Meaning', '[]: no values listed', 0, NULL, NULL),
  (26, 200003, 100099, 'Meaning', '[]: no destination of the components not listed', 0, NULL, NULL),
  (26, 200003, 100154, 'Meaning', '[]: no values listed', 0, NULL, NULL),
  (26, 200003, 100156, 'Default', 'no concentration factor', 0, NULL, NULL),
  (26, 200003, 100159, 'Meaning', '[]: no texts listed', 0, NULL, NULL),
  (26, 200003, 100178, 'Default', 'no unit', 0, NULL, NULL),
  (26, 200003, 100182, 'Default', 'no unit', 0, NULL, NULL),
  (26, 200003, 100186, 'Meaning', '[]: no phases listed', 0, NULL, NULL),
  (26, 200003, 100228, 'Default', 'no value', 0, NULL, NULL),
  (26, 200003, 100229, 'Default', 'no value', 0, NULL, NULL),
  (26, 200003, 100231, 'Meaning', ''''': no text', 0, NULL, NULL),
  (26, 200003, 100234, 'Meaning', 'choice: no text', 0, NULL, NULL),
  (26, 200003, 100235, 'Meaning', '[]: no shares listed', 0, NULL, NULL),
  (26, 200003, 100236, 'Meaning', ''''': no text', 0, NULL, NULL),
  (26, 200003, 100265, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (26, 200003, 100266, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (26, 200003, 100407, 'Meaning', 'choice: no retentate percentage', 0, NULL, NULL),
  (26, 200003, 100409, 'Meaning', '''No'': No', 0, NULL, NULL),
  (26, 200006, 100002, 'Meaning', '0: no agitator', 0, NULL, NULL),
  (26, 200006, 100003, 'Meaning', 'choice: the agitator''s own speed', 0, NULL, NULL),
  (26, 200006, 100024, 'Meaning', '0: the vessel''s own heating or cooling device', 0, NULL, NULL),
  (26, 200006, 100065, 'Default', 'the final temperature (ambient) of operation default 42', 0, NULL, NULL),
  (26, 200006, 100068, 'Default', 'the time the heat transfer takes (operation default 14 where none)', 0, NULL, NULL),
  (26, 200006, 100074, 'Default', 'the model''s own liquid-service U (operation default 66)', 0, NULL, NULL),
  (26, 200006, 100076, 'Default', 'the model''s own condensing-service U (operation default 67)', 0, NULL, NULL),
  (26, 200006, 100094, 'Needed', '', 0, NULL, NULL),
  (26, 200056, 100023, 'Meaning', '0: no external heat exchanger', 0, NULL, NULL),
  (26, 200056, 100113, 'Default', 'the circulation rate of operation default 36', 1, NULL, '100023'),
  (26, 200056, 100114, 'Default', 'the flow arrangement of operation default 283', 0, NULL, '100023');
-- Heat to reflux (27).
INSERT INTO OperationField (OperationTypeID, GroupTypeID, FieldTypeID, NotGiven, Taken, ZeroNotGiven, UnlessGiven, WhenGiven) VALUES
  (27, 200003, 100004, 'Meaning', 'choice: no amount in the record', 0, NULL, NULL),
  (27, 200003, 100007, 'Default', 'no compressibility exponent', 0, NULL, NULL),
  (27, 200003, 100008, 'Meaning', 'choice: no specific cake resistance', 0, NULL, NULL),
  (27, 200003, 100041, 'Meaning', '[]: no components listed', 0, NULL, NULL),
  (27, 200003, 100043, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (27, 200003, 100047, 'Meaning', '[]: no percentages listed', 0, NULL, NULL),
  (27, 200003, 100048, 'Default', 'no final moisture', 0, NULL, NULL),
  (27, 200003, 100049, 'Default', 'no share of solids', 0, NULL, NULL),
  (27, 200003, 100050, 'Meaning', '[]: no destinations listed', 0, NULL, NULL),
  (27, 200003, 100065, 'Default', 'no temperature', 0, NULL, NULL),
  (27, 200003, 100085, 'Meaning', '[]: no values listed', 0, NULL, NULL),
  (27, 200003, 100099, 'Meaning', '[]: no destination of the components not listed', 0, NULL, NULL),
  (27, 200003, 100154, 'Meaning', '[]: no values listed', 0, NULL, NULL),
  (27, 200003, 100156, 'Default', 'no concentration factor', 0, NULL, NULL),
  (27, 200003, 100159, 'Meaning', '[]: no texts listed', 0, NULL, NULL),
  (27, 200003, 100178, 'Default', 'no unit', 0, NULL, NULL),
  (27, 200003, 100182, 'Default', 'no unit', 0, NULL, NULL),
  (27, 200003, 100186, 'Meaning', '[]: no phases listed', 0, NULL, NULL),
  (27, 200003, 100228, 'Default', 'no value', 0, NULL, NULL),
  (27, 200003, 100229, 'Default', 'no value', 0, NULL, NULL),
  (27, 200003, 100231, 'Meaning', ''''': no text', 0, NULL, NULL),
  (27, 200003, 100234, 'Meaning', 'choice: no text', 0, NULL, NULL),
  (27, 200003, 100235, 'Meaning', '[]: no shares listed', 0, NULL, NULL),
  (27, 200003, 100236, 'Meaning', ''''': no text', 0, NULL, NULL),
  (27, 200003, 100265, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (27, 200003, 100266, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (27, 200003, 100407, 'Meaning', 'choice: no retentate percentage', 0, NULL, NULL),
  (27, 200003, 100409, 'Meaning', '''No'': No', 0, NULL, NULL),
  (27, 200031, 100012, 'Default', 'no condenser', 0, NULL, NULL),
  (27, 200031, 100046, 'Default', 'the bubble point of the vapour at the condenser pressure', 0, NULL, NULL),
  (27, 200031, 100051, 'Meaning', 'choice: the vessel''s own pressure', 0, NULL, NULL),
  (27, 200052, 100002, 'Meaning', '0: no agitator', 0, NULL, NULL),
  (27, 200052, 100003, 'Meaning', 'choice: the agitator''s own speed', 0, NULL, NULL),
  (27, 200052, 100024, 'Meaning', '0: the vessel''s own heating or cooling device', 0, NULL, NULL),
  (27, 200052, 100068, 'Default', 'the heating time of operation default 14', 1, NULL, NULL),
  (27, 200052, 100074, 'Default', 'the model''s own liquid-service U (operation default 66)', 0, NULL, NULL),
  (27, 200052, 100076, 'Default', 'the model''s own condensing-service U (operation default 67)', 0, NULL, NULL),
  (27, 200052, 100094, 'Needed', '', 0, NULL, NULL),
  (27, 200052, 100135, 'Default', 'the age time at reflux of operation default 245', 0, NULL, NULL),
  (27, 200056, 100018, 'Default', 'the circulation rate of operation default 36', 1, NULL, '100023'),
  (27, 200056, 100023, 'Meaning', '0: no external heat exchanger', 0, NULL, NULL),
  (27, 200056, 100114, 'Default', 'the flow arrangement of operation default 283', 0, NULL, '100023');
-- Pressurize (28).
INSERT INTO OperationField (OperationTypeID, GroupTypeID, FieldTypeID, NotGiven, Taken, ZeroNotGiven, UnlessGiven, WhenGiven) VALUES
  (28, 200004, 100004, 'Meaning', '0: the gas the pressure change takes', 0, NULL, NULL),
  (28, 200004, 100018, 'Meaning', '0: the exhaust''s time or gas discharge rate sets the time', 1, NULL, NULL),
  (28, 200004, 100041, 'Default', 'the gas of operation default 28', 0, NULL, NULL),
  (28, 200004, 100068, 'Meaning', '0: the exhaust''s time sets it', 1, NULL, NULL),
  (28, 200009, 100018, 'Default', 'the gas discharge rate of operation default 27 (pressurize) or 152 (evacuate)', 1, '100068', NULL),
  (28, 200009, 100068, 'Meaning', '0: the gas discharge rate sets the time', 1, NULL, NULL),
  (28, 200032, 100051, 'Needed', '', 0, NULL, NULL),
  (28, 200032, 100094, 'Needed', '', 0, NULL, NULL);
-- Evacuate (29).
INSERT INTO OperationField (OperationTypeID, GroupTypeID, FieldTypeID, NotGiven, Taken, ZeroNotGiven, UnlessGiven, WhenGiven) VALUES
  (29, 200004, 100004, 'Default', 'the gas the pressure change takes', 0, NULL, NULL),
  (29, 200004, 100018, 'Meaning', '0: the exhaust''s time or gas discharge rate sets the time', 1, NULL, NULL),
  (29, 200004, 100041, 'Default', 'the gas of operation default 28', 0, NULL, NULL),
  (29, 200004, 100068, 'Meaning', '0: the exhaust''s time sets it', 1, NULL, NULL),
  (29, 200009, 100018, 'Default', 'the gas discharge rate of operation default 27 (pressurize) or 152 (evacuate)', 1, '100068', NULL),
  (29, 200009, 100068, 'Meaning', '0: the gas discharge rate sets the time', 1, NULL, NULL),
  (29, 200032, 100051, 'Needed', '', 0, NULL, NULL),
  (29, 200032, 100094, 'Needed', '', 0, NULL, NULL);
-- Purge (30).
INSERT INTO OperationField (OperationTypeID, GroupTypeID, FieldTypeID, NotGiven, Taken, ZeroNotGiven, UnlessGiven, WhenGiven) VALUES
  (30, 200044, 100027, 'Default', 'the pressure limits of operation default 26', 1, NULL, NULL),
  (30, 200044, 100036, 'Default', 'the pressure limits of operation default 25', 1, NULL, NULL),
  (30, 200044, 100041, 'Default', 'the purge gas of operation default 23', 0, NULL, NULL),
  (30, 200044, 100045, 'Default', 'the number of purges of operation default 21', 1, NULL, NULL),
  (30, 200044, 100068, 'Default', 'the volumetric flow of operation default 22', 0, '100080', NULL),
  (30, 200044, 100080, 'Default', 'the volumetric flow of operation default 22', 0, '100068', NULL),
  (30, 200044, 100094, 'Needed', '', 0, NULL, NULL),
  (30, 200044, 100136, 'Default', 'the final pressure of operation default 24', 0, NULL, NULL);
-- Vent (31).
INSERT INTO OperationField (OperationTypeID, GroupTypeID, FieldTypeID, NotGiven, Taken, ZeroNotGiven, UnlessGiven, WhenGiven) VALUES
  (31, 200053, 100068, 'Default', 'the vent flow of operation default 69: the time follows from the gas vented', 1, NULL, NULL),
  (31, 200053, 100094, 'Needed', '', 0, NULL, NULL);
-- React (32).
INSERT INTO OperationField (OperationTypeID, GroupTypeID, FieldTypeID, NotGiven, Taken, ZeroNotGiven, UnlessGiven, WhenGiven) VALUES
  (32, 200014, 100024, 'Meaning', '0: the vessel''s own heating or cooling device', 0, NULL, NULL),
  (32, 200014, 100051, 'Meaning', 'choice: no vent pressure', 0, NULL, NULL),
  (32, 200014, 100057, 'Needed', '', 0, NULL, NULL),
  (32, 200014, 100058, 'Default', 'the model''s own heat mode', 0, NULL, NULL),
  (32, 200014, 100065, 'Default', 'no temperature set: the reaction''s own heat decides', 0, NULL, NULL),
  (32, 200014, 100068, 'Default', 'the reaction time (where the reactions set none) of operation default 31', 0, NULL, NULL),
  (32, 200014, 100074, 'Default', 'the model''s own liquid-service U (operation default 66)', 0, NULL, NULL),
  (32, 200014, 100076, 'Default', 'the model''s own condensing-service U (operation default 67)', 0, NULL, NULL),
  (32, 200014, 100094, 'Needed', '', 0, NULL, NULL),
  (32, 200014, 100283, 'Meaning', 'any: read by the kinetic reactor model alone, whose reader tells it not given', 0, NULL, NULL),
  (32, 200014, 100294, 'Meaning', 'any: read by the kinetic reactor model alone, whose reader tells it not given', 0, NULL, NULL),
  (32, 200014, 100398, 'Meaning', '[]: no row: the feeds are not spread over the reaction', 0, NULL, NULL),
  (32, 200091, 100041, 'Default', 'no stop component: the fraction target is not used', 0, NULL, '100291'),
  (32, 200091, 100068, 'Default', 'no longest operation time', 0, NULL, NULL),
  (32, 200091, 100200, 'Default', 'the stop when the fraction falls to its target', 0, NULL, '100291'),
  (32, 200091, 100216, 'Default', 'no vented amount target', 0, NULL, NULL),
  (32, 200091, 100218, 'Default', 'no fraction target: the fraction is used only with its basis', 0, NULL, '100291'),
  (32, 200091, 100290, 'Default', 'no holdup target', 0, NULL, NULL),
  (32, 200091, 100291, 'Default', 'no fraction target', 0, NULL, NULL);
-- Start sweep (33).
INSERT INTO OperationField (OperationTypeID, GroupTypeID, FieldTypeID, NotGiven, Taken, ZeroNotGiven, UnlessGiven, WhenGiven) VALUES
  (33, 200004, 100004, 'Default', 'nothing: the sweep gas flows at its rate until the sweep stops', 0, NULL, NULL),
  (33, 200004, 100018, 'Default', 'the volumetric sweep flow of operation default 56', 1, NULL, NULL),
  (33, 200004, 100041, 'Default', 'the sweep gas of operation default 58', 0, NULL, NULL),
  (33, 200004, 100068, 'Default', 'nothing: the sweep lasts until it stops', 0, NULL, NULL),
  (33, 200048, 100051, 'Default', 'the sweep final pressure of operation default 57', 1, NULL, NULL),
  (33, 200048, 100094, 'Needed', '', 0, NULL, NULL);
-- Stop sweep (34).
INSERT INTO OperationField (OperationTypeID, GroupTypeID, FieldTypeID, NotGiven, Taken, ZeroNotGiven, UnlessGiven, WhenGiven) VALUES
  (34, 200004, 100004, 'Default', 'nothing: the stop ends the sweep as it was started', 0, NULL, NULL),
  (34, 200004, 100018, 'Meaning', '0: nothing: the stop ends the sweep as it was started', 1, NULL, NULL),
  (34, 200004, 100041, 'Meaning', '0: nothing: the stop ends the sweep as it was started', 0, NULL, NULL),
  (34, 200004, 100068, 'Default', 'nothing: the stop ends the sweep as it was started', 0, NULL, NULL),
  (34, 200048, 100051, 'Meaning', '0: nothing: the stop resets the pressure setting', 1, NULL, NULL),
  (34, 200048, 100094, 'Needed', '', 0, NULL, NULL);
-- pH adjust (35).
INSERT INTO OperationField (OperationTypeID, GroupTypeID, FieldTypeID, NotGiven, Taken, ZeroNotGiven, UnlessGiven, WhenGiven) VALUES
  (35, 200055, 100057, 'Needed', '', 0, NULL, NULL),
  (35, 200055, 100058, 'Default', 'the model''s own heat mode', 0, NULL, NULL),
  (35, 200055, 100065, 'Default', 'no temperature set: the reaction''s own heat decides', 0, NULL, NULL),
  (35, 200055, 100068, 'Default', 'the reaction time (where the charges set none) of operation default 31', 0, NULL, NULL),
  (35, 200055, 100094, 'Needed', '', 0, NULL, NULL);
-- Continuous crystallization (37).
INSERT INTO OperationField (OperationTypeID, GroupTypeID, FieldTypeID, NotGiven, Taken, ZeroNotGiven, UnlessGiven, WhenGiven) VALUES
  (37, 200001, 100004, 'Meaning', 'choice: no amount in the record', 0, NULL, NULL),
  (37, 200001, 100007, 'Default', 'no compressibility exponent', 0, NULL, NULL),
  (37, 200001, 100008, 'Meaning', 'choice: no specific cake resistance', 0, NULL, NULL),
  (37, 200001, 100041, 'Meaning', '[]: no components listed', 0, NULL, NULL),
  (37, 200001, 100043, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (37, 200001, 100047, 'Meaning', '[]: no percentages listed', 0, NULL, NULL),
  (37, 200001, 100048, 'Default', 'no moisture percentage', 0, NULL, NULL),
  (37, 200001, 100049, 'Meaning', 'choice: no single percentage', 0, NULL, NULL),
  (37, 200001, 100050, 'Meaning', '[]: no destinations listed', 0, NULL, NULL),
  (37, 200001, 100065, 'Default', 'no temperature', 0, NULL, NULL),
  (37, 200001, 100085, 'Meaning', '[]: no values listed', 0, NULL, NULL),
  (37, 200001, 100099, 'Meaning', '[]: no destination of the components not listed', 0, NULL, NULL),
  (37, 200001, 100154, 'Meaning', '[]: no values listed', 0, NULL, NULL),
  (37, 200001, 100156, 'Default', 'no concentration factor', 0, NULL, NULL),
  (37, 200001, 100159, 'Meaning', '[]: no texts listed', 0, NULL, NULL),
  (37, 200001, 100178, 'Default', 'no unit', 0, NULL, NULL),
  (37, 200001, 100182, 'Default', 'no unit', 0, NULL, NULL),
  (37, 200001, 100186, 'Meaning', '[]: no phases listed', 0, NULL, NULL),
  (37, 200001, 100228, 'Default', 'no value', 0, NULL, NULL),
  (37, 200001, 100229, 'Default', 'no value', 0, NULL, NULL),
  (37, 200001, 100231, 'Meaning', ''''': no text', 0, NULL, NULL),
  (37, 200001, 100234, 'Meaning', 'choice: no text', 0, NULL, NULL),
  (37, 200001, 100235, 'Meaning', '[]: no shares listed', 0, NULL, NULL),
  (37, 200001, 100236, 'Meaning', ''''': no text', 0, NULL, NULL),
  (37, 200001, 100265, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (37, 200001, 100266, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (37, 200001, 100407, 'Meaning', 'choice: no retentate percentage', 0, NULL, NULL),
  (37, 200001, 100409, 'Meaning', '''No'': No', 0, NULL, NULL),
  (37, 200057, 100018, 'Meaning', '0: no feed rate: from a continuous unit the incoming stream''s own rate, from a batch unit operation default 197 (a Default message)', 1, NULL, NULL),
  (37, 200057, 100019, 'Needed', '', 0, NULL, NULL),
  (37, 200057, 100094, 'Needed', '', 0, NULL, NULL),
  (37, 200158, 100004, 'Meaning', 'choice: no amount in the record', 0, NULL, NULL),
  (37, 200158, 100007, 'Default', 'no compressibility exponent', 0, NULL, NULL),
  (37, 200158, 100008, 'Meaning', 'choice: no specific cake resistance', 0, NULL, NULL),
  (37, 200158, 100041, 'Meaning', '[]: no components listed', 0, NULL, NULL),
  (37, 200158, 100043, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (37, 200158, 100047, 'Meaning', '[]: no percentages listed', 0, NULL, NULL),
  (37, 200158, 100048, 'Default', 'a crystal moisture of 0 percent: the crystals carry no liquid', 0, NULL, NULL),
  (37, 200158, 100049, 'Meaning', 'choice: no single percentage', 0, NULL, NULL),
  (37, 200158, 100050, 'Meaning', '[]: no destinations listed', 0, NULL, NULL),
  (37, 200158, 100065, 'Default', 'no temperature', 0, NULL, NULL),
  (37, 200158, 100085, 'Meaning', '[]: no values listed', 0, NULL, NULL),
  (37, 200158, 100099, 'Meaning', '[]: no destination of the components not listed', 0, NULL, NULL),
  (37, 200158, 100154, 'Meaning', '[]: no values listed', 0, NULL, NULL),
  (37, 200158, 100156, 'Default', 'no concentration factor', 0, NULL, NULL),
  (37, 200158, 100159, 'Meaning', '[]: no texts listed', 0, NULL, NULL),
  (37, 200158, 100178, 'Default', 'no unit', 0, NULL, NULL),
  (37, 200158, 100182, 'Default', 'no unit', 0, NULL, NULL),
  (37, 200158, 100186, 'Meaning', '[]: no phases listed', 0, NULL, NULL),
  (37, 200158, 100228, 'Default', 'no value', 0, NULL, NULL),
  (37, 200158, 100229, 'Default', 'no value', 0, NULL, NULL),
  (37, 200158, 100231, 'Meaning', ''''': no text', 0, NULL, NULL),
  (37, 200158, 100234, 'Meaning', 'choice: no text', 0, NULL, NULL),
  (37, 200158, 100235, 'Meaning', '[]: no shares listed', 0, NULL, NULL),
  (37, 200158, 100236, 'Meaning', ''''': no text', 0, NULL, NULL),
  (37, 200158, 100265, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (37, 200158, 100266, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (37, 200158, 100407, 'Meaning', 'choice: no retentate percentage', 0, NULL, NULL),
  (37, 200158, 100409, 'Meaning', '''No'': No', 0, NULL, NULL);
-- Continuous distillation (38).
INSERT INTO OperationField (OperationTypeID, GroupTypeID, FieldTypeID, NotGiven, Taken, ZeroNotGiven, UnlessGiven, WhenGiven) VALUES
  (38, 200001, 100004, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (38, 200001, 100007, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (38, 200001, 100008, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (38, 200001, 100041, 'Meaning', '[]: no components listed', 0, NULL, NULL),
  (38, 200001, 100043, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (38, 200001, 100047, 'Meaning', '[]: no percentages listed', 0, NULL, NULL),
  (38, 200001, 100048, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (38, 200001, 100049, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (38, 200001, 100050, 'Meaning', '[]: no destinations listed', 0, NULL, NULL),
  (38, 200001, 100065, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (38, 200001, 100085, 'Meaning', '[]: no values listed', 0, NULL, NULL),
  (38, 200001, 100099, 'Meaning', '[]: no destination of the components not listed', 0, NULL, NULL),
  (38, 200001, 100154, 'Meaning', '[]: no values listed', 0, NULL, NULL),
  (38, 200001, 100156, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (38, 200001, 100159, 'Meaning', '[]: no texts listed', 0, NULL, NULL),
  (38, 200001, 100178, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (38, 200001, 100182, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (38, 200001, 100186, 'Meaning', '[]: no phases listed', 0, NULL, NULL),
  (38, 200001, 100228, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (38, 200001, 100229, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (38, 200001, 100231, 'Meaning', ''''': no text', 0, NULL, NULL),
  (38, 200001, 100234, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (38, 200001, 100235, 'Meaning', '[]: no shares listed', 0, NULL, NULL),
  (38, 200001, 100236, 'Meaning', ''''': no text', 0, NULL, NULL),
  (38, 200001, 100265, 'Meaning', ''''': no stream named: the table splits the feed', 0, NULL, NULL),
  (38, 200001, 100266, 'Default', 'the bottoms take the named stream', 0, NULL, '100265'),
  (38, 200001, 100407, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (38, 200001, 100409, 'Meaning', '''No'': No', 0, NULL, NULL),
  (38, 200058, 100018, 'Meaning', '0: no feed rate: from a continuous unit the incoming stream''s own rate, from a batch unit operation default 197 (a Default message)', 1, NULL, NULL),
  (38, 200058, 100019, 'Needed', '', 0, NULL, NULL),
  (38, 200058, 100062, 'Default', 'the reflux ratio of operation default 115', 0, NULL, NULL),
  (38, 200058, 100094, 'Needed', '', 0, NULL, NULL);
-- Continuous dry (39).
INSERT INTO OperationField (OperationTypeID, GroupTypeID, FieldTypeID, NotGiven, Taken, ZeroNotGiven, UnlessGiven, WhenGiven) VALUES
  (39, 200031, 100012, 'Default', 'no condenser', 0, NULL, NULL),
  (39, 200031, 100046, 'Default', 'no outlet temperature: the stream''s own', 0, NULL, NULL),
  (39, 200031, 100051, 'Meaning', 'choice: the condenser''s own pressure', 0, NULL, NULL),
  (39, 200031, 100088, 'Meaning', '0: no unit on the condenser''s side', 0, NULL, NULL),
  (39, 200059, 100018, 'Meaning', '0: no feed rate: from a continuous unit the incoming stream''s own rate, from a batch unit operation default 197 (a Default message)', 1, NULL, NULL),
  (39, 200059, 100019, 'Needed', '', 0, NULL, NULL),
  (39, 200059, 100051, 'Meaning', 'choice: the feed''s own pressure', 0, NULL, NULL),
  (39, 200059, 100065, 'Meaning', 'choice: the feed''s own temperature', 0, NULL, NULL),
  (39, 200059, 100094, 'Needed', '', 0, NULL, NULL),
  (39, 200158, 100004, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (39, 200158, 100007, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (39, 200158, 100008, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (39, 200158, 100041, 'Meaning', '[]: no components listed: every solid stays in the cake', 0, NULL, NULL),
  (39, 200158, 100043, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (39, 200158, 100047, 'Meaning', '[]: no percentages listed', 0, NULL, NULL),
  (39, 200158, 100048, 'Default', 'the final moisture of operation default 49', 0, NULL, NULL),
  (39, 200158, 100049, 'Meaning', 'choice: the components listed decide the cake; every solid where none', 0, NULL, NULL),
  (39, 200158, 100050, 'Meaning', '[]: no destinations listed', 0, NULL, NULL),
  (39, 200158, 100065, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (39, 200158, 100085, 'Meaning', '[]: no values listed', 0, NULL, NULL),
  (39, 200158, 100099, 'Meaning', '[]: no destination of the components not listed', 0, NULL, NULL),
  (39, 200158, 100154, 'Meaning', '[]: no values listed', 0, NULL, NULL),
  (39, 200158, 100156, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (39, 200158, 100159, 'Meaning', '[]: no texts listed', 0, NULL, NULL),
  (39, 200158, 100178, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (39, 200158, 100182, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (39, 200158, 100186, 'Meaning', '[]: no phases listed', 0, NULL, NULL),
  (39, 200158, 100228, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (39, 200158, 100229, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (39, 200158, 100231, 'Meaning', ''''': no text', 0, NULL, NULL),
  (39, 200158, 100234, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (39, 200158, 100235, 'Meaning', '[]: no shares listed', 0, NULL, NULL),
  (39, 200158, 100236, 'Meaning', ''''': no text', 0, NULL, NULL),
  (39, 200158, 100265, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (39, 200158, 100266, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (39, 200158, 100407, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (39, 200158, 100409, 'Meaning', '''No'': No', 0, NULL, NULL);
-- Continuous extract (40).
INSERT INTO OperationField (OperationTypeID, GroupTypeID, FieldTypeID, NotGiven, Taken, ZeroNotGiven, UnlessGiven, WhenGiven) VALUES
  (40, 200001, 100004, 'Meaning', 'choice: no amount in the record', 0, NULL, NULL),
  (40, 200001, 100007, 'Default', 'no compressibility exponent', 0, NULL, NULL),
  (40, 200001, 100008, 'Meaning', 'choice: no specific cake resistance', 0, NULL, NULL),
  (40, 200001, 100041, 'Meaning', '[]: no components listed', 0, NULL, NULL),
  (40, 200001, 100043, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (40, 200001, 100047, 'Meaning', '[]: no percentages listed', 0, NULL, NULL),
  (40, 200001, 100048, 'Default', 'no moisture percentage', 0, NULL, NULL),
  (40, 200001, 100049, 'Meaning', 'choice: no single percentage', 0, NULL, NULL),
  (40, 200001, 100050, 'Meaning', '[]: no destinations listed', 0, NULL, NULL),
  (40, 200001, 100065, 'Default', 'no temperature', 0, NULL, NULL),
  (40, 200001, 100085, 'Meaning', '[]: no values listed', 0, NULL, NULL),
  (40, 200001, 100099, 'Default', 'the top layer for the components not listed', 0, NULL, NULL),
  (40, 200001, 100154, 'Meaning', '[]: no values listed', 0, NULL, NULL),
  (40, 200001, 100156, 'Default', 'no concentration factor', 0, NULL, NULL),
  (40, 200001, 100159, 'Meaning', '[]: no texts listed', 0, NULL, NULL),
  (40, 200001, 100178, 'Default', 'no unit', 0, NULL, NULL),
  (40, 200001, 100182, 'Default', 'no unit', 0, NULL, NULL),
  (40, 200001, 100186, 'Meaning', '[]: no phases listed', 0, NULL, NULL),
  (40, 200001, 100228, 'Default', 'no value', 0, NULL, NULL),
  (40, 200001, 100229, 'Default', 'no value', 0, NULL, NULL),
  (40, 200001, 100231, 'Meaning', ''''': no text', 0, NULL, NULL),
  (40, 200001, 100234, 'Meaning', 'choice: no text', 0, NULL, NULL),
  (40, 200001, 100235, 'Meaning', '[]: no shares listed', 0, NULL, NULL),
  (40, 200001, 100236, 'Meaning', ''''': no text', 0, NULL, NULL),
  (40, 200001, 100265, 'Default', 'no stream of the step named as a layer', 0, NULL, NULL),
  (40, 200001, 100266, 'Default', 'no layer named for the stream', 0, NULL, NULL),
  (40, 200001, 100407, 'Meaning', 'choice: no retentate percentage', 0, NULL, NULL),
  (40, 200001, 100409, 'Meaning', '''No'': No', 0, NULL, NULL),
  (40, 200060, 100018, 'Meaning', '0: no feed rate: from a continuous unit the incoming stream''s own rate, from a batch unit operation default 197 (a Default message)', 1, NULL, NULL),
  (40, 200060, 100019, 'Needed', '', 0, NULL, NULL),
  (40, 200060, 100094, 'Needed', '', 0, NULL, NULL);
-- Continuous filter (41).
INSERT INTO OperationField (OperationTypeID, GroupTypeID, FieldTypeID, NotGiven, Taken, ZeroNotGiven, UnlessGiven, WhenGiven) VALUES
  (41, 200061, 100018, 'Meaning', '0: no feed rate: from a continuous unit the incoming stream''s own rate, from a batch unit operation default 197 (a Default message)', 1, NULL, NULL),
  (41, 200061, 100019, 'Needed', '', 0, NULL, NULL),
  (41, 200061, 100094, 'Needed', '', 0, NULL, NULL),
  (41, 200158, 100004, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (41, 200158, 100007, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (41, 200158, 100008, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (41, 200158, 100041, 'Meaning', '[]: no components listed', 0, NULL, NULL),
  (41, 200158, 100043, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (41, 200158, 100047, 'Meaning', '[]: no percentages listed', 0, NULL, NULL),
  (41, 200158, 100048, 'Default', 'the cake moisture of operation default 12', 0, NULL, NULL),
  (41, 200158, 100049, 'Default', 'the share of solids kept in the cake of operation default 52', 0, NULL, NULL),
  (41, 200158, 100050, 'Meaning', '[]: no destinations listed', 0, NULL, NULL),
  (41, 200158, 100065, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (41, 200158, 100085, 'Meaning', '[]: no values listed', 0, NULL, NULL),
  (41, 200158, 100099, 'Meaning', '[]: no destination of the components not listed', 0, NULL, NULL),
  (41, 200158, 100154, 'Meaning', '[]: no values listed', 0, NULL, NULL),
  (41, 200158, 100156, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (41, 200158, 100159, 'Meaning', '[]: no texts listed', 0, NULL, NULL),
  (41, 200158, 100178, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (41, 200158, 100182, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (41, 200158, 100186, 'Meaning', '[]: no phases listed', 0, NULL, NULL),
  (41, 200158, 100228, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (41, 200158, 100229, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (41, 200158, 100231, 'Meaning', ''''': no text', 0, NULL, NULL),
  (41, 200158, 100234, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (41, 200158, 100235, 'Meaning', '[]: no shares listed', 0, NULL, NULL),
  (41, 200158, 100236, 'Meaning', ''''': no text', 0, NULL, NULL),
  (41, 200158, 100265, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (41, 200158, 100266, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (41, 200158, 100407, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (41, 200158, 100409, 'Meaning', '''No'': No', 0, NULL, NULL);
-- Equilibrate (43).
INSERT INTO OperationField (OperationTypeID, GroupTypeID, FieldTypeID, NotGiven, Taken, ZeroNotGiven, UnlessGiven, WhenGiven) VALUES
  (43, 200004, 100018, 'Meaning', '0: the column loading rate sets it', 1, NULL, NULL),
  (43, 200004, 100068, 'Meaning', '0: the column loading rate sets it', 1, NULL, NULL),
  (43, 200004, 100183, 'Default', 'the column loading rate of operation default 220', 1, '100068,100018,100281', NULL),
  (43, 200004, 100281, 'Meaning', '0: the column loading rate sets it', 1, NULL, NULL),
  (43, 200036, 100068, 'Meaning', '0: no hold time', 0, NULL, NULL),
  (43, 200036, 100094, 'Needed', '', 0, NULL, NULL);
-- Wash column (44).
INSERT INTO OperationField (OperationTypeID, GroupTypeID, FieldTypeID, NotGiven, Taken, ZeroNotGiven, UnlessGiven, WhenGiven) VALUES
  (44, 200004, 100018, 'Meaning', '0: the column loading rate sets it', 1, NULL, NULL),
  (44, 200004, 100068, 'Meaning', '0: the column loading rate sets it', 1, NULL, NULL),
  (44, 200004, 100183, 'Default', 'the column loading rate of operation default 221', 1, '100068,100018,100281', NULL),
  (44, 200004, 100281, 'Meaning', '0: the column loading rate sets it', 1, NULL, NULL),
  (44, 200051, 100094, 'Needed', '', 0, NULL, NULL),
  (44, 200051, 100142, 'Meaning', 'choice: the component percents decide what is stripped; none where none', 0, NULL, NULL),
  (44, 200051, 100295, 'Meaning', '0: nothing retained', 0, NULL, NULL);
-- Multiple transfer (45).
INSERT INTO OperationField (OperationTypeID, GroupTypeID, FieldTypeID, NotGiven, Taken, ZeroNotGiven, UnlessGiven, WhenGiven) VALUES
  (45, 200024, 100019, 'Needed', '', 0, '100069', NULL),
  (45, 200024, 100069, 'Meaning', '0: each leg names its destination', 0, NULL, NULL);
-- Line flush (46).
INSERT INTO OperationField (OperationTypeID, GroupTypeID, FieldTypeID, NotGiven, Taken, ZeroNotGiven, UnlessGiven, WhenGiven) VALUES
  (46, 200022, 100019, 'Needed', '', 0, NULL, NULL),
  (46, 200022, 100069, 'Needed', '', 0, NULL, NULL);
-- Multi-drop centrifuge (47).
INSERT INTO OperationField (OperationTypeID, GroupTypeID, FieldTypeID, NotGiven, Taken, ZeroNotGiven, UnlessGiven, WhenGiven) VALUES
  (47, 200004, 100041, 'Meaning', 'choice: the slurry of the source (field 100019)', 0, NULL, NULL),
  (47, 200063, 100019, 'Needed', '', 0, NULL, NULL),
  (47, 200063, 100083, 'Needed', '', 0, NULL, NULL),
  (47, 200063, 100084, 'Meaning', '0: the drops the unit''s capacity takes', 0, NULL, NULL),
  (47, 200063, 100317, 'Meaning', '0: the unit''s own cake capacity', 0, NULL, NULL),
  (47, 200076, 100047, 'Default', 'no cell percentage', 0, NULL, '100153'),
  (47, 200076, 100153, 'Default', 'no cell type named', 0, NULL, NULL),
  (47, 200158, 100004, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (47, 200158, 100007, 'Meaning', '0: no compressibility exponent', 0, NULL, NULL),
  (47, 200158, 100008, 'Meaning', 'choice: no specific cake resistance', 0, NULL, NULL),
  (47, 200158, 100041, 'Meaning', '[]: no components listed', 0, NULL, NULL),
  (47, 200158, 100043, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (47, 200158, 100047, 'Meaning', '[]: no percentages listed', 0, NULL, NULL),
  (47, 200158, 100048, 'Default', 'no moisture percentage', 0, NULL, NULL),
  (47, 200158, 100049, 'Meaning', 'choice: no single percentage', 0, NULL, NULL),
  (47, 200158, 100050, 'Meaning', '[]: no destinations listed', 0, NULL, NULL),
  (47, 200158, 100065, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (47, 200158, 100085, 'Meaning', '[]: no values listed', 0, NULL, NULL),
  (47, 200158, 100099, 'Meaning', '[]: no destination of the components not listed', 0, NULL, NULL),
  (47, 200158, 100154, 'Meaning', '[]: no values listed', 0, NULL, NULL),
  (47, 200158, 100156, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (47, 200158, 100159, 'Meaning', '[]: no texts listed', 0, NULL, NULL),
  (47, 200158, 100178, 'Meaning', ''''': no unit', 0, NULL, NULL),
  (47, 200158, 100182, 'Meaning', ''''': no unit', 0, NULL, NULL),
  (47, 200158, 100186, 'Meaning', '[]: no phases listed', 0, NULL, NULL),
  (47, 200158, 100228, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (47, 200158, 100229, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (47, 200158, 100231, 'Meaning', ''''': no text', 0, NULL, NULL),
  (47, 200158, 100234, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (47, 200158, 100235, 'Meaning', '[]: no shares listed', 0, NULL, NULL),
  (47, 200158, 100236, 'Meaning', ''''': no text', 0, NULL, NULL),
  (47, 200158, 100265, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (47, 200158, 100266, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (47, 200158, 100407, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (47, 200158, 100409, 'Meaning', '''No'': No', 0, NULL, NULL);
-- Utilize (48).
INSERT INTO OperationField (OperationTypeID, GroupTypeID, FieldTypeID, NotGiven, Taken, ZeroNotGiven, UnlessGiven, WhenGiven) VALUES
  (48, 200023, 100068, 'Needed', '', 0, NULL, '100094'),
  (48, 200023, 100094, 'Default', 'no unit booked, which the run says', 0, NULL, NULL),
  (48, 200023, 100095, 'Needed', '', 0, NULL, NULL);
-- Yield react (49).
INSERT INTO OperationField (OperationTypeID, GroupTypeID, FieldTypeID, NotGiven, Taken, ZeroNotGiven, UnlessGiven, WhenGiven) VALUES
  (49, 200015, 100041, 'Meaning', '[]: no yield listed', 0, NULL, NULL),
  (49, 200015, 100050, 'Meaning', '[]: no phase listed', 0, NULL, NULL),
  (49, 200015, 100082, 'Meaning', '[]: no yield listed', 0, NULL, NULL),
  (49, 200038, 100025, 'Default', 'no heat of reaction', 0, NULL, NULL),
  (49, 200038, 100031, 'Meaning', '0: no key component (a heat of reaction per mass, field 100025, needs one)', 0, NULL, NULL),
  (49, 200038, 100058, 'Default', 'the model''s own heat mode', 0, NULL, NULL),
  (49, 200038, 100065, 'Default', 'no final temperature: the vessel''s starting temperature', 0, NULL, NULL),
  (49, 200038, 100068, 'Default', 'the reaction time (where the charges set none) of operation default 31', 0, NULL, NULL),
  (49, 200038, 100081, 'Default', 'no basis phase of the key component', 0, NULL, NULL),
  (49, 200038, 100094, 'Needed', '', 0, NULL, NULL);
-- Continuous react (50).
INSERT INTO OperationField (OperationTypeID, GroupTypeID, FieldTypeID, NotGiven, Taken, ZeroNotGiven, UnlessGiven, WhenGiven) VALUES
  (50, 200021, 100018, 'Meaning', '0: no feed rate: from a continuous unit the incoming stream''s own rate, from a batch unit operation default 197 (a Default message)', 1, NULL, NULL),
  (50, 200021, 100019, 'Needed', '', 0, NULL, NULL),
  (50, 200021, 100057, 'Needed', '', 0, NULL, NULL),
  (50, 200021, 100058, 'Default', 'the model''s own heat mode', 0, NULL, NULL),
  (50, 200021, 100065, 'Default', 'no reaction temperature: isothermal at the inlet temperature', 0, NULL, NULL),
  (50, 200021, 100094, 'Needed', '', 0, NULL, NULL);
-- Vent open/close (51).
INSERT INTO OperationField (OperationTypeID, GroupTypeID, FieldTypeID, NotGiven, Taken, ZeroNotGiven, UnlessGiven, WhenGiven) VALUES
  (51, 200054, 100093, 'Default', 'closed: any setting but "Open" closes the vent', 0, NULL, '100094'),
  (51, 200054, 100094, 'Default', 'no unit to open or close', 0, NULL, NULL);
-- Reactive distillation (52).
INSERT INTO OperationField (OperationTypeID, GroupTypeID, FieldTypeID, NotGiven, Taken, ZeroNotGiven, UnlessGiven, WhenGiven) VALUES
  (52, 200001, 100004, 'Meaning', 'choice: no amount in the record', 0, NULL, NULL),
  (52, 200001, 100007, 'Default', 'no compressibility exponent', 0, NULL, NULL),
  (52, 200001, 100008, 'Meaning', 'choice: no specific cake resistance', 0, NULL, NULL),
  (52, 200001, 100041, 'Meaning', '[]: no components listed', 0, NULL, NULL),
  (52, 200001, 100043, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (52, 200001, 100047, 'Meaning', '[]: no percentages listed', 0, NULL, NULL),
  (52, 200001, 100048, 'Default', 'no moisture percentage', 0, NULL, NULL),
  (52, 200001, 100049, 'Meaning', 'choice: no single percentage', 0, NULL, NULL),
  (52, 200001, 100050, 'Meaning', '[]: no destinations listed', 0, NULL, NULL),
  (52, 200001, 100065, 'Default', 'no temperature', 0, NULL, NULL),
  (52, 200001, 100085, 'Meaning', '[]: no values listed', 0, NULL, NULL),
  (52, 200001, 100099, 'Meaning', '[]: no destination of the components not listed', 0, NULL, NULL),
  (52, 200001, 100154, 'Meaning', '[]: no values listed', 0, NULL, NULL),
  (52, 200001, 100156, 'Default', 'no concentration factor', 0, NULL, NULL),
  (52, 200001, 100159, 'Meaning', '[]: no texts listed', 0, NULL, NULL),
  (52, 200001, 100178, 'Default', 'no unit', 0, NULL, NULL),
  (52, 200001, 100182, 'Default', 'no unit', 0, NULL, NULL),
  (52, 200001, 100186, 'Meaning', '[]: no phases listed', 0, NULL, NULL),
  (52, 200001, 100228, 'Default', 'no value', 0, NULL, NULL),
  (52, 200001, 100229, 'Default', 'no value', 0, NULL, NULL),
  (52, 200001, 100231, 'Meaning', ''''': no text', 0, NULL, NULL),
  (52, 200001, 100234, 'Meaning', 'choice: no text', 0, NULL, NULL),
  (52, 200001, 100235, 'Meaning', '[]: no shares listed', 0, NULL, NULL),
  (52, 200001, 100236, 'Meaning', ''''': no text', 0, NULL, NULL),
  (52, 200001, 100265, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (52, 200001, 100266, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (52, 200001, 100407, 'Meaning', 'choice: no retentate percentage', 0, NULL, NULL),
  (52, 200001, 100409, 'Meaning', '''No'': No', 0, NULL, NULL),
  (52, 200015, 100025, 'Default', 'no heat of reaction', 0, NULL, NULL),
  (52, 200015, 100031, 'Meaning', '0: no key component (a heat of reaction per mass, field 100025, needs one)', 0, NULL, NULL),
  (52, 200015, 100041, 'Meaning', '[]: no yield listed', 0, NULL, NULL),
  (52, 200015, 100050, 'Meaning', '[]: no phase listed', 0, NULL, NULL),
  (52, 200015, 100081, 'Default', 'no basis phase of the key component', 0, NULL, NULL),
  (52, 200015, 100082, 'Meaning', '[]: no yield listed', 0, NULL, NULL),
  (52, 200029, 100051, 'Default', 'no bottoms pressure: the model''s own', 0, NULL, NULL),
  (52, 200029, 100065, 'Default', 'no bottoms temperature', 0, NULL, NULL),
  (52, 200029, 100074, 'Default', 'the model''s own liquid-service U (operation default 66)', 0, NULL, NULL),
  (52, 200029, 100076, 'Default', 'the model''s own condensing-service U (operation default 67)', 0, NULL, NULL),
  (52, 200031, 100012, 'Default', 'no condenser', 0, NULL, NULL),
  (52, 200031, 100046, 'Default', 'no condenser temperature: the model''s own', 0, NULL, NULL),
  (52, 200031, 100051, 'Default', 'no condenser pressure: the model''s own', 0, NULL, NULL),
  (52, 200046, 100057, 'Meaning', '0: no reaction data set: the yield reaction (group type 200015) reacts', 0, NULL, NULL),
  (52, 200046, 100062, 'Default', 'the reflux ratio of operation default 115', 0, NULL, NULL),
  (52, 200046, 100068, 'Default', 'the distillation time of operation default 47', 0, NULL, NULL),
  (52, 200046, 100094, 'Needed', '', 0, NULL, NULL),
  (52, 200046, 100202, 'Default', 'no boil-up rate', 0, NULL, NULL),
  (52, 200046, 100203, 'Default', 'no distillate rate', 0, NULL, NULL),
  (52, 200046, 100257, 'Meaning', 'choice: no receiver vent option: the receiver is not vented', 0, NULL, NULL),
  (52, 200056, 100023, 'Meaning', '0: no external heat exchanger', 0, NULL, NULL),
  (52, 200056, 100113, 'Default', 'the circulation flow of operation default 36', 0, NULL, '100023'),
  (52, 200056, 100114, 'Default', 'the flow arrangement of operation default 283', 0, NULL, '100023'),
  (52, 200088, 100031, 'Meaning', '0: no key component', 0, NULL, NULL),
  (52, 200088, 100041, 'Meaning', '[]: no components listed', 0, NULL, NULL),
  (52, 200088, 100099, 'Meaning', 'choice: no destination named', 0, NULL, NULL),
  (52, 200088, 100193, 'Default', 'no relative volatilities listed: the model estimates them', 0, NULL, NULL),
  (52, 200088, 100204, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (52, 200091, 100142, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (52, 200091, 100194, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (52, 200091, 100224, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (52, 200096, 100004, 'Meaning', 'choice: no amount in the record', 0, NULL, NULL),
  (52, 200096, 100007, 'Default', 'no compressibility exponent', 0, NULL, NULL),
  (52, 200096, 100008, 'Meaning', 'choice: no specific cake resistance', 0, NULL, NULL),
  (52, 200096, 100041, 'Meaning', '[]: no components listed', 0, NULL, NULL),
  (52, 200096, 100043, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (52, 200096, 100047, 'Meaning', '[]: no percentages listed', 0, NULL, NULL),
  (52, 200096, 100048, 'Default', 'no moisture percentage', 0, NULL, NULL),
  (52, 200096, 100049, 'Meaning', 'choice: no single percentage', 0, NULL, NULL),
  (52, 200096, 100050, 'Meaning', '[]: no destinations listed', 0, NULL, NULL),
  (52, 200096, 100065, 'Default', 'no temperature', 0, NULL, NULL),
  (52, 200096, 100085, 'Meaning', '[]: no values listed', 0, NULL, NULL),
  (52, 200096, 100099, 'Meaning', '[]: no destination of the components not listed', 0, NULL, NULL),
  (52, 200096, 100154, 'Meaning', '[]: no values listed', 0, NULL, NULL),
  (52, 200096, 100156, 'Default', 'no concentration factor', 0, NULL, NULL),
  (52, 200096, 100159, 'Meaning', '[]: no texts listed', 0, NULL, NULL),
  (52, 200096, 100178, 'Default', 'no unit', 0, NULL, NULL),
  (52, 200096, 100182, 'Default', 'no unit', 0, NULL, NULL),
  (52, 200096, 100186, 'Meaning', '[]: no phases listed', 0, NULL, NULL),
  (52, 200096, 100228, 'Default', 'no value', 0, NULL, NULL),
  (52, 200096, 100229, 'Default', 'no value', 0, NULL, NULL),
  (52, 200096, 100231, 'Meaning', ''''': no text', 0, NULL, NULL),
  (52, 200096, 100234, 'Meaning', 'choice: no text', 0, NULL, NULL),
  (52, 200096, 100235, 'Meaning', '[]: no shares listed', 0, NULL, NULL),
  (52, 200096, 100236, 'Meaning', ''''': no text', 0, NULL, NULL),
  (52, 200096, 100265, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (52, 200096, 100266, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (52, 200096, 100407, 'Meaning', 'choice: no retentate percentage', 0, NULL, NULL),
  (52, 200096, 100409, 'Meaning', '''No'': No', 0, NULL, NULL);
-- Ferment (53).
INSERT INTO OperationField (OperationTypeID, GroupTypeID, FieldTypeID, NotGiven, Taken, ZeroNotGiven, UnlessGiven, WhenGiven) VALUES
  (53, 200015, 100041, 'Meaning', '[]: no yield listed', 0, NULL, NULL),
  (53, 200015, 100050, 'Meaning', '[]: no phase listed', 0, NULL, NULL),
  (53, 200015, 100082, 'Meaning', '[]: no yield listed', 0, NULL, NULL),
  (53, 200064, 100025, 'Default', 'no heat of reaction', 0, NULL, NULL),
  (53, 200064, 100031, 'Default', 'no key component', 0, NULL, NULL),
  (53, 200064, 100058, 'Default', 'the model''s own heat mode', 0, NULL, NULL),
  (53, 200064, 100065, 'Needed', '', 0, NULL, NULL),
  (53, 200064, 100068, 'Default', 'the fermentation time of operation default 146', 0, NULL, NULL),
  (53, 200064, 100081, 'Default', 'no basis phase of the key component', 0, NULL, NULL),
  (53, 200064, 100094, 'Needed', '', 0, NULL, NULL);
-- Cell disrupt (54).
INSERT INTO OperationField (OperationTypeID, GroupTypeID, FieldTypeID, NotGiven, Taken, ZeroNotGiven, UnlessGiven, WhenGiven) VALUES
  (54, 200004, 100041, 'Meaning', '0: the broth of the source (field 100019)', 0, NULL, NULL),
  (54, 200056, 100023, 'Meaning', '0: no heat exchanger', 0, NULL, NULL),
  (54, 200056, 100046, 'Default', 'no outlet temperature: the stream''s own', 0, NULL, NULL),
  (54, 200056, 100114, 'Default', 'the flow arrangement of operation default 283', 0, NULL, '100023'),
  (54, 200065, 100018, 'Meaning', '0: the time per pass sets it', 1, '100151', NULL),
  (54, 200065, 100019, 'Needed', '', 0, NULL, NULL),
  (54, 200065, 100052, 'Meaning', 'choice: no pressure', 0, NULL, NULL),
  (54, 200065, 100094, 'Needed', '', 0, NULL, NULL),
  (54, 200065, 100149, 'Default', 'no device type', 0, NULL, NULL),
  (54, 200065, 100150, 'Default', 'the number of passes of operation default 136', 0, NULL, NULL),
  (54, 200065, 100151, 'Default', 'the time per pass of operation default 121', 0, '100018', NULL),
  (54, 200076, 100047, 'Default', 'no cell percentage', 0, NULL, '100153'),
  (54, 200076, 100099, 'Default', 'the default side of the cells', 0, NULL, NULL),
  (54, 200076, 100153, 'Default', 'no cell type named', 0, NULL, NULL),
  (54, 200076, 100159, 'Meaning', ''''': no side named', 0, NULL, NULL);
-- Diafilter (55).
INSERT INTO OperationField (OperationTypeID, GroupTypeID, FieldTypeID, NotGiven, Taken, ZeroNotGiven, UnlessGiven, WhenGiven) VALUES
  (55, 200001, 100004, 'Meaning', 'choice: no amount in the record', 0, NULL, NULL),
  (55, 200001, 100007, 'Default', 'no compressibility exponent', 0, NULL, NULL),
  (55, 200001, 100008, 'Meaning', 'choice: no specific cake resistance', 0, NULL, NULL),
  (55, 200001, 100041, 'Meaning', '[]: no components listed', 0, NULL, NULL),
  (55, 200001, 100043, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (55, 200001, 100047, 'Meaning', '[]: no percentages listed', 0, NULL, NULL),
  (55, 200001, 100048, 'Default', 'no moisture percentage', 0, NULL, NULL),
  (55, 200001, 100049, 'Meaning', 'choice: no single percentage', 0, NULL, NULL),
  (55, 200001, 100050, 'Meaning', '[]: no destinations listed', 0, NULL, NULL),
  (55, 200001, 100065, 'Default', 'no temperature', 0, NULL, NULL),
  (55, 200001, 100085, 'Meaning', '[]: no values listed', 0, NULL, NULL),
  (55, 200001, 100099, 'Meaning', '[]: no destination of the components not listed', 0, NULL, NULL),
  (55, 200001, 100154, 'Meaning', '[]: no values listed', 0, NULL, NULL),
  (55, 200001, 100156, 'Default', 'no concentration factor', 0, NULL, NULL),
  (55, 200001, 100159, 'Meaning', '[]: no texts listed', 0, NULL, NULL),
  (55, 200001, 100178, 'Default', 'no unit', 0, NULL, NULL),
  (55, 200001, 100182, 'Default', 'no unit', 0, NULL, NULL),
  (55, 200001, 100186, 'Meaning', '[]: no phases listed', 0, NULL, NULL),
  (55, 200001, 100228, 'Default', 'no value', 0, NULL, NULL),
  (55, 200001, 100229, 'Default', 'no value', 0, NULL, NULL),
  (55, 200001, 100231, 'Meaning', ''''': no text', 0, NULL, NULL),
  (55, 200001, 100234, 'Meaning', 'choice: no text', 0, NULL, NULL),
  (55, 200001, 100235, 'Meaning', '[]: no shares listed', 0, NULL, NULL),
  (55, 200001, 100236, 'Meaning', ''''': no text', 0, NULL, NULL),
  (55, 200001, 100265, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (55, 200001, 100266, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (55, 200001, 100407, 'Meaning', 'choice: no retentate percentage', 0, NULL, NULL),
  (55, 200001, 100409, 'Meaning', '''No'': No', 0, NULL, NULL),
  (55, 200004, 100004, 'Default', 'the feed record: the filtration sets what leaves the feed vessel', 0, NULL, NULL),
  (55, 200004, 100018, 'Meaning', '0: the filtration time', 1, NULL, NULL),
  (55, 200004, 100041, 'Meaning', '0: the feed vessel''s contents for the feed record; a buffer charge''s source vessel (field 100019)', 0, NULL, NULL),
  (55, 200004, 100068, 'Meaning', '0: the filtration time', 1, NULL, NULL),
  (55, 200015, 100031, 'Meaning', '0: no key component', 0, NULL, NULL),
  (55, 200015, 100041, 'Meaning', '[]: no yield components listed: no change of composition', 0, NULL, NULL),
  (55, 200015, 100050, 'Meaning', '[]: no phases listed', 0, NULL, NULL),
  (55, 200015, 100082, 'Default', 'no yields listed: no change of composition', 0, NULL, NULL),
  (55, 200066, 100019, 'Needed', '', 0, NULL, NULL),
  (55, 200066, 100068, 'Default', 'the diafilter permeate flux of operation default 124', 0, '100155', NULL),
  (55, 200066, 100094, 'Needed', '', 0, NULL, NULL),
  (55, 200066, 100155, 'Default', 'the diafilter permeate flux of operation default 124', 0, '100068', NULL),
  (55, 200076, 100047, 'Default', 'no cell percentage', 0, NULL, '100153'),
  (55, 200076, 100099, 'Default', 'the retentate for the cells not listed', 0, NULL, NULL),
  (55, 200076, 100153, 'Default', 'no cell type named', 0, NULL, NULL),
  (55, 200076, 100159, 'Default', 'no side named', 0, NULL, NULL);
-- Ultrafilter (56).
INSERT INTO OperationField (OperationTypeID, GroupTypeID, FieldTypeID, NotGiven, Taken, ZeroNotGiven, UnlessGiven, WhenGiven) VALUES
  (56, 200001, 100004, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (56, 200001, 100007, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (56, 200001, 100008, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (56, 200001, 100041, 'Meaning', '[]: no components listed', 0, NULL, NULL),
  (56, 200001, 100043, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (56, 200001, 100047, 'Meaning', '[]: no percentages listed', 0, NULL, NULL),
  (56, 200001, 100048, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (56, 200001, 100049, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (56, 200001, 100050, 'Meaning', '[]: no destinations listed', 0, NULL, NULL),
  (56, 200001, 100065, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (56, 200001, 100085, 'Meaning', '[]: no values listed', 0, NULL, NULL),
  (56, 200001, 100099, 'Meaning', '[]: no destination of the components not listed', 0, NULL, NULL),
  (56, 200001, 100154, 'Meaning', '[]: no values listed', 0, NULL, NULL),
  (56, 200001, 100156, 'Default', 'no concentration factor', 0, NULL, NULL),
  (56, 200001, 100159, 'Meaning', '[]: no texts listed', 0, NULL, NULL),
  (56, 200001, 100178, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (56, 200001, 100182, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (56, 200001, 100186, 'Meaning', '[]: no phases listed', 0, NULL, NULL),
  (56, 200001, 100228, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (56, 200001, 100229, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (56, 200001, 100231, 'Meaning', ''''': no text', 0, NULL, NULL),
  (56, 200001, 100234, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (56, 200001, 100235, 'Meaning', '[]: no shares listed', 0, NULL, NULL),
  (56, 200001, 100236, 'Meaning', ''''': no text', 0, NULL, NULL),
  (56, 200001, 100265, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (56, 200001, 100266, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (56, 200001, 100407, 'Meaning', 'choice: no retentate percentage', 0, NULL, NULL),
  (56, 200001, 100409, 'Meaning', '''No'': No', 0, NULL, NULL),
  (56, 200004, 100041, 'Meaning', '0: the feed vessel''s contents', 0, NULL, NULL),
  (56, 200071, 100019, 'Needed', '', 0, NULL, NULL),
  (56, 200071, 100068, 'Default', 'the permeate flux of the operation default for the membrane', 0, '100155', NULL),
  (56, 200071, 100094, 'Needed', '', 0, NULL, NULL),
  (56, 200071, 100155, 'Default', 'the permeate flux of the operation default for the membrane', 0, '100068', NULL),
  (56, 200071, 100158, 'Default', 'batch mode', 0, NULL, NULL),
  (56, 200071, 100395, 'Meaning', '0: no recycle', 0, NULL, NULL);
-- Microfilter (57).
INSERT INTO OperationField (OperationTypeID, GroupTypeID, FieldTypeID, NotGiven, Taken, ZeroNotGiven, UnlessGiven, WhenGiven) VALUES
  (57, 200001, 100004, 'Meaning', 'choice: no amount in the record', 0, NULL, NULL),
  (57, 200001, 100007, 'Default', 'no compressibility exponent', 0, NULL, NULL),
  (57, 200001, 100008, 'Meaning', 'choice: no specific cake resistance', 0, NULL, NULL),
  (57, 200001, 100041, 'Meaning', '[]: no components listed', 0, NULL, NULL),
  (57, 200001, 100043, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (57, 200001, 100047, 'Meaning', '[]: no percentages listed', 0, NULL, NULL),
  (57, 200001, 100048, 'Default', 'no moisture percentage', 0, NULL, NULL),
  (57, 200001, 100049, 'Meaning', 'choice: no single percentage', 0, NULL, NULL),
  (57, 200001, 100050, 'Meaning', '[]: no destinations listed', 0, NULL, NULL),
  (57, 200001, 100065, 'Default', 'no temperature', 0, NULL, NULL),
  (57, 200001, 100085, 'Meaning', '[]: no values listed', 0, NULL, NULL),
  (57, 200001, 100099, 'Meaning', '[]: no destination of the components not listed', 0, NULL, NULL),
  (57, 200001, 100154, 'Meaning', '[]: no values listed', 0, NULL, NULL),
  (57, 200001, 100156, 'Default', 'no concentration factor', 0, NULL, NULL),
  (57, 200001, 100159, 'Meaning', '[]: no texts listed', 0, NULL, NULL),
  (57, 200001, 100178, 'Default', 'no unit', 0, NULL, NULL),
  (57, 200001, 100182, 'Default', 'no unit', 0, NULL, NULL),
  (57, 200001, 100186, 'Meaning', '[]: no phases listed', 0, NULL, NULL),
  (57, 200001, 100228, 'Default', 'no value', 0, NULL, NULL),
  (57, 200001, 100229, 'Default', 'no value', 0, NULL, NULL),
  (57, 200001, 100231, 'Meaning', ''''': no text', 0, NULL, NULL),
  (57, 200001, 100234, 'Meaning', 'choice: no text', 0, NULL, NULL),
  (57, 200001, 100235, 'Meaning', '[]: no shares listed', 0, NULL, NULL),
  (57, 200001, 100236, 'Meaning', ''''': no text', 0, NULL, NULL),
  (57, 200001, 100265, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (57, 200001, 100266, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (57, 200001, 100407, 'Meaning', 'choice: no retentate percentage', 0, NULL, NULL),
  (57, 200001, 100409, 'Meaning', '''No'': No', 0, NULL, NULL),
  (57, 200004, 100004, 'Default', 'the feed record: the filtration sets what leaves the feed vessel', 0, NULL, NULL),
  (57, 200004, 100018, 'Meaning', '0: the filtration time', 1, NULL, NULL),
  (57, 200004, 100041, 'Meaning', '0: the feed vessel''s contents for the feed record; a buffer charge''s source vessel (field 100019)', 0, NULL, NULL),
  (57, 200004, 100068, 'Meaning', '0: the filtration time', 1, NULL, NULL),
  (57, 200015, 100031, 'Meaning', '0: no key component', 0, NULL, NULL),
  (57, 200015, 100041, 'Meaning', '[]: no yield components listed: no change of composition', 0, NULL, NULL),
  (57, 200015, 100050, 'Meaning', '[]: no phases listed', 0, NULL, NULL),
  (57, 200015, 100082, 'Default', 'no yields listed: no change of composition', 0, NULL, NULL),
  (57, 200072, 100019, 'Needed', '', 0, NULL, NULL),
  (57, 200072, 100068, 'Default', 'the microfilter permeate flux of operation default 123', 0, '100155', NULL),
  (57, 200072, 100094, 'Needed', '', 0, NULL, NULL),
  (57, 200072, 100155, 'Default', 'the microfilter permeate flux of operation default 123', 0, '100068', NULL),
  (57, 200072, 100158, 'Default', 'the mode the units give: batch concentration where the retentate returns to the feed vessel', 0, NULL, NULL),
  (57, 200072, 100395, 'Default', 'no recycle in batch concentration; in feed and bleed the recycle percentage of operation default 271, which the run names', 0, NULL, NULL),
  (57, 200076, 100047, 'Default', 'no cell percentage', 0, NULL, '100153'),
  (57, 200076, 100099, 'Default', 'the retentate for the cells not listed', 0, NULL, NULL),
  (57, 200076, 100153, 'Default', 'no cell type named', 0, NULL, NULL),
  (57, 200076, 100159, 'Default', 'no side named', 0, NULL, NULL);
-- Depth filter (58).
INSERT INTO OperationField (OperationTypeID, GroupTypeID, FieldTypeID, NotGiven, Taken, ZeroNotGiven, UnlessGiven, WhenGiven) VALUES
  (58, 200004, 100004, 'Default', 'the share of the feed filtered of operation default 143', 0, NULL, NULL),
  (58, 200004, 100018, 'Default', 'the time the volumetric flow of operation default 142', 1, '100068', NULL),
  (58, 200004, 100041, 'Meaning', '0: the feed vessel''s contents', 0, NULL, NULL),
  (58, 200004, 100068, 'Default', 'the time the volumetric flow of operation default 142', 1, '100018', NULL),
  (58, 200073, 100019, 'Needed', '', 0, NULL, NULL),
  (58, 200073, 100094, 'Needed', '', 0, NULL, NULL),
  (58, 200076, 100047, 'Default', 'no cell percentage', 0, NULL, '100153'),
  (58, 200076, 100099, 'Default', 'the default side of the cells', 0, NULL, NULL),
  (58, 200076, 100153, 'Default', 'no cell type named', 0, NULL, NULL),
  (58, 200076, 100159, 'Meaning', ''''': no side named', 0, NULL, NULL);
-- Centrifuge by settling (59).
INSERT INTO OperationField (OperationTypeID, GroupTypeID, FieldTypeID, NotGiven, Taken, ZeroNotGiven, UnlessGiven, WhenGiven) VALUES
  (59, 200001, 100004, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (59, 200001, 100007, 'Meaning', '0: no compressibility exponent', 0, NULL, NULL),
  (59, 200001, 100008, 'Meaning', 'choice: no specific cake resistance', 0, NULL, NULL),
  (59, 200001, 100041, 'Meaning', '[]: no components listed', 0, NULL, NULL),
  (59, 200001, 100043, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (59, 200001, 100047, 'Meaning', '[]: no percentages listed', 0, NULL, NULL),
  (59, 200001, 100048, 'Default', 'no moisture percentage', 0, NULL, NULL),
  (59, 200001, 100049, 'Meaning', 'choice: no single percentage', 0, NULL, NULL),
  (59, 200001, 100050, 'Meaning', '[]: no destinations listed', 0, NULL, NULL),
  (59, 200001, 100065, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (59, 200001, 100085, 'Meaning', '[]: no values listed', 0, NULL, NULL),
  (59, 200001, 100099, 'Meaning', '[]: no destination of the components not listed', 0, NULL, NULL),
  (59, 200001, 100154, 'Meaning', '[]: no values listed', 0, NULL, NULL),
  (59, 200001, 100156, 'Needed', '', 0, '100407,100047', NULL),
  (59, 200001, 100159, 'Meaning', '[]: no texts listed', 0, NULL, NULL),
  (59, 200001, 100178, 'Meaning', ''''': no unit', 0, NULL, NULL),
  (59, 200001, 100182, 'Meaning', ''''': no unit', 0, NULL, NULL),
  (59, 200001, 100186, 'Meaning', '[]: no phases listed', 0, NULL, NULL),
  (59, 200001, 100228, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (59, 200001, 100229, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (59, 200001, 100231, 'Meaning', ''''': no text', 0, NULL, NULL),
  (59, 200001, 100234, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (59, 200001, 100235, 'Meaning', '[]: no shares listed', 0, NULL, NULL),
  (59, 200001, 100236, 'Meaning', ''''': no text', 0, NULL, NULL),
  (59, 200001, 100265, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (59, 200001, 100266, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (59, 200001, 100407, 'Meaning', 'choice: the concentration factor sets it', 0, NULL, NULL),
  (59, 200001, 100409, 'Meaning', '''No'': No', 0, NULL, NULL),
  (59, 200004, 100004, 'Default', 'the share of the feed charged of operation default 145', 0, NULL, NULL),
  (59, 200004, 100018, 'Default', 'the charge time of operation default 144', 1, '100068', NULL),
  (59, 200004, 100041, 'Meaning', '0: the feed vessel''s contents', 0, NULL, NULL),
  (59, 200004, 100068, 'Default', 'the charge time of operation default 144', 1, '100018', NULL),
  (59, 200075, 100019, 'Needed', '', 0, NULL, NULL),
  (59, 200075, 100083, 'Needed', '', 0, NULL, NULL);
-- Sterilize (60).
INSERT INTO OperationField (OperationTypeID, GroupTypeID, FieldTypeID, NotGiven, Taken, ZeroNotGiven, UnlessGiven, WhenGiven) VALUES
  (60, 200015, 100041, 'Meaning', '[]: no yield listed', 0, NULL, NULL),
  (60, 200015, 100050, 'Meaning', '[]: no phase listed', 0, NULL, NULL),
  (60, 200015, 100082, 'Needed', '', 0, NULL, '100041'),
  (60, 200080, 100029, 'Default', 'the hold time of operation default 138', 0, NULL, NULL),
  (60, 200080, 100065, 'Needed', '', 1, NULL, NULL),
  (60, 200080, 100094, 'Needed', '', 0, NULL, NULL),
  (60, 200080, 100162, 'Default', 'the heat-up time of operation default 137', 1, NULL, NULL),
  (60, 200080, 100163, 'Default', 'the cool-down time of operation default 139', 1, NULL, NULL),
  (60, 200080, 100164, 'Meaning', 'choice: the contents'' own temperature as the final temperature', 1, NULL, NULL);
-- Transfer through a sterilizer (61).
INSERT INTO OperationField (OperationTypeID, GroupTypeID, FieldTypeID, NotGiven, Taken, ZeroNotGiven, UnlessGiven, WhenGiven) VALUES
  (61, 200004, 100004, 'Default', 'the share of the source of operation default 141', 1, NULL, NULL),
  (61, 200004, 100018, 'Default', 'the time the volumetric flow rate of operation default 140 sets', 1, '100068', NULL),
  (61, 200004, 100041, 'Meaning', '0: the source vessel''s own material', 0, NULL, NULL),
  (61, 200004, 100068, 'Default', 'the time the volumetric flow rate of operation default 140 sets', 1, '100018', NULL),
  (61, 200015, 100041, 'Meaning', '[]: no yield listed', 0, NULL, NULL),
  (61, 200015, 100050, 'Meaning', '[]: no phase listed', 0, NULL, NULL),
  (61, 200015, 100082, 'Needed', '', 0, NULL, '100041'),
  (61, 200078, 100019, 'Needed', '', 0, NULL, NULL),
  (61, 200078, 100065, 'Needed', '', 1, NULL, NULL),
  (61, 200078, 100069, 'Default', 'no destination: the sterilized stream leaves the plant', 0, NULL, NULL),
  (61, 200078, 100094, 'Needed', '', 0, NULL, NULL),
  (61, 200078, 100160, 'Meaning', '0: no preheater: the heater starts from the source''s temperature', 1, NULL, NULL),
  (61, 200078, 100161, 'Default', 'the cooler''s inlet temperature: the cooler does not cool', 1, NULL, NULL);
-- Continuous ferment (62).
INSERT INTO OperationField (OperationTypeID, GroupTypeID, FieldTypeID, NotGiven, Taken, ZeroNotGiven, UnlessGiven, WhenGiven) VALUES
  (62, 200015, 100041, 'Meaning', '[]: no yield listed', 0, NULL, NULL),
  (62, 200015, 100050, 'Meaning', '[]: no phase listed', 0, NULL, NULL),
  (62, 200015, 100082, 'Meaning', '[]: no yield listed', 0, NULL, NULL),
  (62, 200083, 100018, 'Meaning', '0: no feed rate: from a continuous unit the incoming stream''s own rate, from a batch unit operation default 197 (a Default message)', 1, NULL, NULL),
  (62, 200083, 100019, 'Needed', '', 0, NULL, NULL),
  (62, 200083, 100025, 'Default', 'no heat of reaction', 0, NULL, NULL),
  (62, 200083, 100031, 'Meaning', '0: no key component (a heat of reaction per mass, field 100025, needs one)', 0, NULL, NULL),
  (62, 200083, 100058, 'Default', 'the model''s own heat mode', 0, NULL, NULL),
  (62, 200083, 100065, 'Default', 'no temperature: isothermal at the broth''s temperature', 0, NULL, NULL),
  (62, 200083, 100081, 'Default', 'no basis phase of the key component', 0, NULL, NULL),
  (62, 200083, 100094, 'Needed', '', 0, NULL, NULL);
-- Custom (63).
INSERT INTO OperationField (OperationTypeID, GroupTypeID, FieldTypeID, NotGiven, Taken, ZeroNotGiven, UnlessGiven, WhenGiven) VALUES
  (63, 200086, 100068, 'Meaning', 'choice: the workbook''s own time', 0, NULL, NULL),
  (63, 200086, 100094, 'Needed', '', 0, NULL, NULL),
  (63, 200086, 100095, 'Meaning', 'choice: no equipment text', 0, NULL, NULL),
  (63, 200086, 100164, 'Default', 'no final temperature', 0, NULL, NULL),
  (63, 200086, 100184, 'Meaning', '0: no heat loss or input', 0, NULL, NULL),
  (63, 200086, 100185, 'Meaning', '0: no processing rate', 0, NULL, NULL),
  (63, 200086, 100191, 'Meaning', ''''': no transfer named', 0, NULL, NULL),
  (63, 200086, 100192, 'Default', 'no heat mode', 0, NULL, NULL);
-- Custom (63): the groups its reader shares with other operations (reactions, yields, phase
-- records, heat effect). A default-phase group read without a phase group is read as one.
INSERT INTO OperationField (OperationTypeID, GroupTypeID, FieldTypeID, NotGiven, Taken, ZeroNotGiven, UnlessGiven, WhenGiven) VALUES
  (63, 200001, 100004, 'Meaning', 'choice: no amount in the record', 0, NULL, NULL),
  (63, 200001, 100007, 'Default', 'no compressibility exponent', 0, NULL, NULL),
  (63, 200001, 100008, 'Meaning', 'choice: no specific cake resistance', 0, NULL, NULL),
  (63, 200001, 100041, 'Meaning', '[]: no components listed', 0, NULL, NULL),
  (63, 200001, 100043, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (63, 200001, 100047, 'Meaning', '[]: no percentages listed', 0, NULL, NULL),
  (63, 200001, 100048, 'Default', 'no moisture percentage', 0, NULL, NULL),
  (63, 200001, 100049, 'Meaning', 'choice: no single percentage', 0, NULL, NULL),
  (63, 200001, 100050, 'Meaning', '[]: no destinations listed', 0, NULL, NULL),
  (63, 200001, 100065, 'Default', 'no temperature', 0, NULL, NULL),
  (63, 200001, 100085, 'Meaning', '[]: no values listed', 0, NULL, NULL),
  (63, 200001, 100099, 'Meaning', '[]: no destination of the components not listed', 0, NULL, NULL),
  (63, 200001, 100154, 'Meaning', '[]: no values listed', 0, NULL, NULL),
  (63, 200001, 100156, 'Default', 'no concentration factor', 0, NULL, NULL),
  (63, 200001, 100159, 'Meaning', '[]: no texts listed', 0, NULL, NULL),
  (63, 200001, 100178, 'Default', 'no unit', 0, NULL, NULL),
  (63, 200001, 100182, 'Default', 'no unit', 0, NULL, NULL),
  (63, 200001, 100186, 'Meaning', '[]: no phases listed', 0, NULL, NULL),
  (63, 200001, 100228, 'Default', 'no value', 0, NULL, NULL),
  (63, 200001, 100229, 'Default', 'no value', 0, NULL, NULL),
  (63, 200001, 100231, 'Meaning', ''''': no text', 0, NULL, NULL),
  (63, 200001, 100234, 'Meaning', 'choice: no text', 0, NULL, NULL),
  (63, 200001, 100235, 'Meaning', '[]: no shares listed', 0, NULL, NULL),
  (63, 200001, 100236, 'Meaning', ''''': no text', 0, NULL, NULL),
  (63, 200001, 100265, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (63, 200001, 100266, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (63, 200001, 100407, 'Meaning', 'choice: no retentate percentage', 0, NULL, NULL),
  (63, 200001, 100409, 'Meaning', '''No'': No', 0, NULL, NULL),
  (63, 200007, 100022, 'Default', 'the total contents as the basis of the heat effect', 0, NULL, NULL),
  (63, 200007, 100031, 'Meaning', '0: no key component', 0, NULL, NULL),
  (63, 200007, 100132, 'Default', 'no heat effect', 0, NULL, NULL),
  (63, 200015, 100025, 'Default', 'no heat of reaction', 0, NULL, NULL),
  (63, 200015, 100031, 'Meaning', '0: no key component (a heat of reaction per mass, field 100025, needs one)', 0, NULL, NULL),
  (63, 200015, 100041, 'Meaning', '[]: no yield listed', 0, NULL, NULL),
  (63, 200015, 100050, 'Meaning', '[]: no phase listed', 0, NULL, NULL),
  (63, 200015, 100081, 'Default', 'no basis phase of the key component', 0, NULL, NULL),
  (63, 200015, 100082, 'Meaning', '[]: no yield listed', 0, NULL, NULL),
  (63, 200040, 100057, 'Meaning', '0: no reaction set', 0, NULL, NULL),
  (63, 200087, 100004, 'Meaning', 'choice: no amount in the record', 0, NULL, NULL),
  (63, 200087, 100007, 'Default', 'no compressibility exponent', 0, NULL, NULL),
  (63, 200087, 100008, 'Meaning', 'choice: no specific cake resistance', 0, NULL, NULL),
  (63, 200087, 100041, 'Meaning', '[]: no components listed', 0, NULL, NULL),
  (63, 200087, 100043, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (63, 200087, 100047, 'Meaning', '[]: no percentages listed', 0, NULL, NULL),
  (63, 200087, 100048, 'Default', 'no moisture percentage', 0, NULL, NULL),
  (63, 200087, 100049, 'Meaning', 'choice: no single percentage', 0, NULL, NULL),
  (63, 200087, 100050, 'Meaning', '[]: no destinations listed', 0, NULL, NULL),
  (63, 200087, 100065, 'Default', 'no temperature', 0, NULL, NULL),
  (63, 200087, 100085, 'Meaning', '[]: no values listed', 0, NULL, NULL),
  (63, 200087, 100099, 'Meaning', '[]: no destination of the components not listed', 0, NULL, NULL),
  (63, 200087, 100154, 'Meaning', '[]: no values listed', 0, NULL, NULL),
  (63, 200087, 100156, 'Default', 'no concentration factor', 0, NULL, NULL),
  (63, 200087, 100159, 'Meaning', '[]: no texts listed', 0, NULL, NULL),
  (63, 200087, 100178, 'Default', 'no unit', 0, NULL, NULL),
  (63, 200087, 100182, 'Default', 'no unit', 0, NULL, NULL),
  (63, 200087, 100186, 'Meaning', '[]: no phases listed', 0, NULL, NULL),
  (63, 200087, 100188, 'Meaning', '[]: no default phases listed', 0, NULL, NULL),
  (63, 200087, 100189, 'Meaning', '[]: no default phases listed', 0, NULL, NULL),
  (63, 200087, 100228, 'Default', 'no value', 0, NULL, NULL),
  (63, 200087, 100229, 'Default', 'no value', 0, NULL, NULL),
  (63, 200087, 100231, 'Meaning', ''''': no text', 0, NULL, NULL),
  (63, 200087, 100234, 'Meaning', 'choice: no text', 0, NULL, NULL),
  (63, 200087, 100235, 'Meaning', '[]: no shares listed', 0, NULL, NULL),
  (63, 200087, 100236, 'Meaning', ''''': no text', 0, NULL, NULL),
  (63, 200087, 100265, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (63, 200087, 100266, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (63, 200087, 100407, 'Meaning', 'choice: no retentate percentage', 0, NULL, NULL),
  (63, 200087, 100409, 'Meaning', '''No'': No', 0, NULL, NULL);
-- Mix (64).
INSERT INTO OperationField (OperationTypeID, GroupTypeID, FieldTypeID, NotGiven, Taken, ZeroNotGiven, UnlessGiven, WhenGiven) VALUES
  (64, 200084, 100002, 'Meaning', '0: no agitator', 0, NULL, NULL),
  (64, 200084, 100003, 'Meaning', '0: the agitator''s own speed', 0, NULL, NULL),
  (64, 200084, 100047, 'Meaning', '100: all of it kept', 0, NULL, NULL),
  (64, 200084, 100065, 'Meaning', 'choice: no heating or cooling: the contents keep their temperature', 0, NULL, NULL),
  (64, 200084, 100068, 'Default', 'the mixing time of operation default 154', 0, NULL, NULL),
  (64, 200084, 100094, 'Needed', '', 0, NULL, NULL),
  (64, 200084, 100244, 'Meaning', '0: the vessel''s own speed', 0, NULL, NULL);
-- Mill (65).
INSERT INTO OperationField (OperationTypeID, GroupTypeID, FieldTypeID, NotGiven, Taken, ZeroNotGiven, UnlessGiven, WhenGiven) VALUES
  (65, 200097, 100018, 'Meaning', '0: the time sets the feed rate', 1, '100068', NULL),
  (65, 200097, 100047, 'Meaning', '100: all of it to the product', 0, NULL, NULL),
  (65, 200097, 100065, 'Meaning', 'choice: no heating or cooling: the contents keep their temperature', 0, NULL, NULL),
  (65, 200097, 100068, 'Default', 'the milling time of operation default 163', 0, '100018', NULL),
  (65, 200097, 100094, 'Needed', '', 0, NULL, NULL),
  (65, 200097, 100237, 'Meaning', '0: no largest particle size', 0, NULL, NULL),
  (65, 200097, 100244, 'Meaning', '0: the mill''s own speed', 0, NULL, NULL),
  (65, 200100, 100238, 'Meaning', '[]: no size class', 0, NULL, NULL),
  (65, 200100, 100239, 'Meaning', '[]: no size class', 0, NULL, NULL),
  (65, 200100, 100240, 'Meaning', '[]: no size class', 0, NULL, NULL);
-- Screen (66).
INSERT INTO OperationField (OperationTypeID, GroupTypeID, FieldTypeID, NotGiven, Taken, ZeroNotGiven, UnlessGiven, WhenGiven) VALUES
  (66, 200099, 100018, 'Meaning', '0: the time sets the feed rate', 1, '100068', NULL),
  (66, 200099, 100047, 'Needed', '', 0, NULL, NULL),
  (66, 200099, 100068, 'Default', 'the screening time of operation default 164', 0, '100018', NULL),
  (66, 200099, 100094, 'Needed', '', 0, NULL, NULL),
  (66, 200099, 100159, 'Needed', '', 0, NULL, NULL);
-- Continuous transfer (67).
INSERT INTO OperationField (OperationTypeID, GroupTypeID, FieldTypeID, NotGiven, Taken, ZeroNotGiven, UnlessGiven, WhenGiven) VALUES
  (67, 200101, 100018, 'Meaning', '0: no feed rate: from a continuous unit the incoming stream''s own rate, from a batch unit operation default 197 (a Default message)', 1, NULL, NULL),
  (67, 200101, 100019, 'Needed', '', 0, NULL, NULL);
-- Classify (68).
INSERT INTO OperationField (OperationTypeID, GroupTypeID, FieldTypeID, NotGiven, Taken, ZeroNotGiven, UnlessGiven, WhenGiven) VALUES
  (68, 200098, 100030, 'Meaning', '0: no gas source', 0, NULL, NULL),
  (68, 200098, 100041, 'Meaning', '0: no classifying gas', 0, NULL, NULL),
  (68, 200098, 100051, 'Meaning', '0: the gas''s own pressure', 1, NULL, NULL),
  (68, 200098, 100065, 'Meaning', '0: the gas''s own temperature', 1, NULL, NULL),
  (68, 200098, 100080, 'Default', 'the classifying gas flow of operation default 56', 1, NULL, '100041'),
  (68, 200098, 100134, 'Meaning', '0: no filter', 0, NULL, NULL),
  (68, 200100, 100238, 'Meaning', '[]: no size class', 0, NULL, NULL),
  (68, 200100, 100239, 'Meaning', '[]: no size class', 0, NULL, NULL),
  (68, 200100, 100240, 'Meaning', '[]: no size class', 0, NULL, NULL),
  (68, 200102, 100018, 'Meaning', '0: the classify time (or operation default 165) sets the duration', 1, NULL, NULL),
  (68, 200102, 100019, 'Needed', '', 0, NULL, NULL),
  (68, 200102, 100047, 'Needed', '', 0, NULL, NULL),
  (68, 200102, 100068, 'Default', 'the classify time of operation default 165', 1, '100018', NULL),
  (68, 200102, 100094, 'Needed', '', 0, NULL, NULL),
  (68, 200102, 100159, 'Needed', '', 0, NULL, NULL);
-- Tablet press (69).
INSERT INTO OperationField (OperationTypeID, GroupTypeID, FieldTypeID, NotGiven, Taken, ZeroNotGiven, UnlessGiven, WhenGiven) VALUES
  (69, 200103, 100019, 'Needed', '', 0, NULL, NULL),
  (69, 200103, 100047, 'Default', 'all of it pressed', 0, NULL, NULL),
  (69, 200103, 100051, 'Meaning', 'choice: no compression force', 0, NULL, NULL),
  (69, 200103, 100068, 'Default', 'the tableting time of operation default 166', 0, '100244', NULL),
  (69, 200103, 100094, 'Needed', '', 0, NULL, NULL),
  (69, 200103, 100095, 'Meaning', ''''': no equipment text', 0, NULL, NULL),
  (69, 200103, 100242, 'Needed', '', 0, NULL, NULL),
  (69, 200103, 100244, 'Default', 'the tableting time of operation default 166', 0, '100068', NULL);
-- Pulverize (70).
INSERT INTO OperationField (OperationTypeID, GroupTypeID, FieldTypeID, NotGiven, Taken, ZeroNotGiven, UnlessGiven, WhenGiven) VALUES
  (70, 200007, 100022, 'Default', 'the total contents as the basis of the heat effect', 0, NULL, NULL),
  (70, 200007, 100031, 'Meaning', '0: no key component', 0, NULL, NULL),
  (70, 200007, 100132, 'Default', 'no heat effect', 0, NULL, NULL),
  (70, 200098, 100030, 'Meaning', '0: no gas source', 0, NULL, NULL),
  (70, 200098, 100041, 'Meaning', '0: no feed gas; for the pulverize gas the gas of operation default 198, which the run names', 0, NULL, NULL),
  (70, 200098, 100051, 'Meaning', '0: the gas''s own pressure', 1, NULL, NULL),
  (70, 200098, 100065, 'Meaning', '0: the gas''s own temperature', 1, NULL, NULL),
  (70, 200098, 100080, 'Default', 'the gas flow of operation default 193 (pulverize gas) or 194 (feed gas)', 1, NULL, '100041'),
  (70, 200100, 100238, 'Meaning', '[]: no size class', 0, NULL, NULL),
  (70, 200100, 100239, 'Meaning', '[]: no size class', 0, NULL, NULL),
  (70, 200100, 100240, 'Meaning', '[]: no size class', 0, NULL, NULL),
  (70, 200104, 100018, 'Meaning', '0: the pulverize time (or operation default 167) sets the duration', 1, NULL, NULL),
  (70, 200104, 100019, 'Needed', '', 0, NULL, NULL),
  (70, 200104, 100047, 'Meaning', '100: all of it to the product', 0, NULL, NULL),
  (70, 200104, 100065, 'Meaning', 'choice: the contents'' own temperature', 0, NULL, NULL),
  (70, 200104, 100068, 'Default', 'the pulverize time of operation default 167', 1, '100018', NULL),
  (70, 200104, 100094, 'Needed', '', 0, NULL, NULL),
  (70, 200104, 100237, 'Default', 'no largest particle size reported', 0, NULL, NULL);
-- Extrude (71).
INSERT INTO OperationField (OperationTypeID, GroupTypeID, FieldTypeID, NotGiven, Taken, ZeroNotGiven, UnlessGiven, WhenGiven) VALUES
  (71, 200007, 100022, 'Default', 'the total contents as the basis of the heat effect', 0, NULL, NULL),
  (71, 200007, 100031, 'Meaning', '0: no key component', 0, NULL, NULL),
  (71, 200007, 100132, 'Default', 'no heat effect', 0, NULL, NULL),
  (71, 200100, 100238, 'Meaning', '[]: no size class', 0, NULL, NULL),
  (71, 200100, 100239, 'Meaning', '[]: no size class', 0, NULL, NULL),
  (71, 200100, 100240, 'Meaning', '[]: no size class', 0, NULL, NULL),
  (71, 200105, 100018, 'Meaning', '0: the extrusion time (or operation default 168) sets the duration', 1, NULL, NULL),
  (71, 200105, 100019, 'Default', 'no feed vessel: only the charges are extruded', 0, NULL, NULL),
  (71, 200105, 100047, 'Meaning', '100: all of it to the product', 0, NULL, NULL),
  (71, 200105, 100051, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (71, 200105, 100068, 'Default', 'the extrusion time of operation default 168', 1, '100018', NULL),
  (71, 200105, 100094, 'Needed', '', 0, NULL, NULL),
  (71, 200105, 100237, 'Default', 'no average particle size reported', 0, NULL, NULL);
-- Air dry (72).
INSERT INTO OperationField (OperationTypeID, GroupTypeID, FieldTypeID, NotGiven, Taken, ZeroNotGiven, UnlessGiven, WhenGiven) VALUES
  (72, 200031, 100012, 'Default', 'no condenser', 0, NULL, NULL),
  (72, 200031, 100046, 'Default', 'no outlet temperature: the stream''s own', 0, NULL, NULL),
  (72, 200031, 100051, 'Default', 'the drying pressure', 0, NULL, NULL),
  (72, 200031, 100088, 'Meaning', '0: no unit on the condenser''s side', 0, NULL, NULL),
  (72, 200098, 100023, 'Meaning', '0: no unit on the gas''s way', 0, NULL, NULL),
  (72, 200098, 100030, 'Meaning', '0: no gas source', 0, NULL, NULL),
  (72, 200098, 100041, 'Default', 'the drying gas of operation default 202', 0, NULL, NULL),
  (72, 200098, 100046, 'Default', 'the heated gas temperature of operation default 176', 0, NULL, NULL),
  (72, 200098, 100080, 'Default', 'the drying gas flow of operation default 203', 0, NULL, NULL),
  (72, 200098, 100245, 'Default', 'the gas humidity of operation default 178', 1, NULL, NULL),
  (72, 200098, 100264, 'Default', 'no gas type: the humidity is reported as a gas humidity', 0, NULL, NULL),
  (72, 200106, 100047, 'Meaning', '100: all of the product recovered', 0, NULL, NULL),
  (72, 200106, 100051, 'Default', 'the drying pressure of operation default 175', 0, NULL, NULL),
  (72, 200106, 100065, 'Default', 'the drying temperature the heat balance gives', 0, NULL, NULL),
  (72, 200106, 100068, 'Default', 'the drying time of operation default 177', 1, NULL, NULL),
  (72, 200106, 100088, 'Meaning', '0: no unit on the condenser''s side', 0, NULL, NULL),
  (72, 200106, 100094, 'Needed', '', 0, NULL, NULL),
  (72, 200106, 100232, 'Meaning', '0: the default area for drying', 1, NULL, NULL),
  (72, 200106, 100233, 'Meaning', '0: no constant drying mass flux', 1, NULL, NULL),
  (72, 200158, 100004, 'Meaning', 'choice: no amount in the record', 0, NULL, NULL),
  (72, 200158, 100007, 'Default', 'no compressibility exponent', 0, NULL, NULL),
  (72, 200158, 100008, 'Meaning', 'choice: no specific cake resistance', 0, NULL, NULL),
  (72, 200158, 100041, 'Meaning', '[]: no components listed', 0, NULL, NULL),
  (72, 200158, 100043, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (72, 200158, 100047, 'Meaning', '[]: no percentages listed', 0, NULL, NULL),
  (72, 200158, 100048, 'Default', 'the final moisture of operation default 174', 0, NULL, NULL),
  (72, 200158, 100049, 'Meaning', 'choice: no single percentage', 0, NULL, NULL),
  (72, 200158, 100050, 'Meaning', '[]: no destinations listed', 0, NULL, NULL),
  (72, 200158, 100065, 'Default', 'the cake temperature of operation default 179 where no drying temperature is given, which the run names', 0, NULL, NULL),
  (72, 200158, 100085, 'Meaning', '[]: no values listed', 0, NULL, NULL),
  (72, 200158, 100099, 'Meaning', '[]: no destination of the components not listed', 0, NULL, NULL),
  (72, 200158, 100154, 'Meaning', '[]: no values listed', 0, NULL, NULL),
  (72, 200158, 100156, 'Default', 'no concentration factor', 0, NULL, NULL),
  (72, 200158, 100159, 'Meaning', '[]: no texts listed', 0, NULL, NULL),
  (72, 200158, 100178, 'Default', 'no unit', 0, NULL, NULL),
  (72, 200158, 100182, 'Default', 'no unit', 0, NULL, NULL),
  (72, 200158, 100186, 'Meaning', '[]: no phases listed', 0, NULL, NULL),
  (72, 200158, 100228, 'Default', 'no value', 0, NULL, NULL),
  (72, 200158, 100229, 'Default', 'no value', 0, NULL, NULL),
  (72, 200158, 100231, 'Meaning', ''''': no text', 0, NULL, NULL),
  (72, 200158, 100234, 'Meaning', 'choice: no text', 0, NULL, NULL),
  (72, 200158, 100235, 'Meaning', '[]: no shares listed', 0, NULL, NULL),
  (72, 200158, 100236, 'Meaning', ''''': no text', 0, NULL, NULL),
  (72, 200158, 100265, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (72, 200158, 100266, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (72, 200158, 100407, 'Meaning', 'choice: no retentate percentage', 0, NULL, NULL),
  (72, 200158, 100409, 'Meaning', '''No'': No', 0, NULL, NULL);
-- Granulate (73).
INSERT INTO OperationField (OperationTypeID, GroupTypeID, FieldTypeID, NotGiven, Taken, ZeroNotGiven, UnlessGiven, WhenGiven) VALUES
  (73, 200007, 100022, 'Default', 'the total contents as the basis of the heat effect', 0, NULL, NULL),
  (73, 200007, 100031, 'Meaning', '0: no key component', 0, NULL, NULL),
  (73, 200007, 100132, 'Default', 'no heat effect', 0, NULL, NULL),
  (73, 200098, 100030, 'Meaning', '0: no gas source', 0, NULL, NULL),
  (73, 200098, 100041, 'Meaning', '0: no drying gas', 0, NULL, NULL),
  (73, 200098, 100051, 'Meaning', '0: the gas''s own pressure', 1, NULL, NULL),
  (73, 200098, 100065, 'Meaning', '0: the gas''s own temperature', 1, NULL, NULL),
  (73, 200098, 100080, 'Default', 'the drying gas flow of operation default 56', 1, NULL, '100041'),
  (73, 200098, 100134, 'Meaning', '0: no filter', 0, NULL, NULL),
  (73, 200100, 100238, 'Meaning', '[]: no size class', 0, NULL, NULL),
  (73, 200100, 100239, 'Meaning', '[]: no size class', 0, NULL, NULL),
  (73, 200100, 100240, 'Meaning', '[]: no size class', 0, NULL, NULL),
  (73, 200107, 100018, 'Meaning', '0: the granulation time (or operation default 169) sets the duration', 1, NULL, NULL),
  (73, 200107, 100019, 'Needed', '', 0, NULL, NULL),
  (73, 200107, 100047, 'Default', 'all of it retained as product', 0, NULL, NULL),
  (73, 200107, 100048, 'Default', 'a final moisture of 0 percent', 0, NULL, NULL),
  (73, 200107, 100051, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (73, 200107, 100068, 'Default', 'the granulation time of operation default 169', 1, '100018', NULL),
  (73, 200107, 100094, 'Needed', '', 0, NULL, NULL),
  (73, 200107, 100237, 'Default', 'no average particle size reported', 0, NULL, NULL);
-- Coat (74).
INSERT INTO OperationField (OperationTypeID, GroupTypeID, FieldTypeID, NotGiven, Taken, ZeroNotGiven, UnlessGiven, WhenGiven) VALUES
  (74, 200098, 100030, 'Meaning', '0: no gas source', 0, NULL, NULL),
  (74, 200098, 100041, 'Default', 'the drying gas of operation default 200', 0, NULL, NULL),
  (74, 200098, 100051, 'Default', 'no gas pressure', 0, NULL, NULL),
  (74, 200098, 100065, 'Default', 'no gas temperature', 0, NULL, NULL),
  (74, 200098, 100080, 'Default', 'the drying gas flow of operation default 192', 0, NULL, NULL),
  (74, 200098, 100134, 'Meaning', '0: no filter', 0, NULL, NULL),
  (74, 200108, 100019, 'Needed', '', 0, NULL, NULL),
  (74, 200108, 100047, 'Meaning', '100: all of the solution retained', 0, NULL, NULL),
  (74, 200108, 100048, 'Default', 'the final moisture of operation default 199', 0, NULL, NULL),
  (74, 200108, 100094, 'Needed', '', 0, NULL, NULL),
  (74, 200108, 100213, 'Default', 'the stages given', 0, NULL, NULL),
  (74, 200108, 100242, 'Meaning', 'choice: no coated tablet weight reported', 0, NULL, NULL),
  (74, 200108, 100335, 'Default', 'the weight gain of operation default 243', 0, NULL, NULL),
  (74, 200108, 100337, 'Default', 'the coating efficiency of operation default 244', 0, NULL, NULL),
  (74, 200128, 100004, 'Meaning', 'choice: the spray rate and time set it', 0, NULL, NULL),
  (74, 200128, 100040, 'Default', 'the spray rate of operation default 270', 0, NULL, NULL),
  (74, 200128, 100046, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (74, 200128, 100065, 'Meaning', 'choice: no stage temperature', 0, NULL, NULL),
  (74, 200128, 100068, 'Default', 'the stage''s spray sets its time (operation default 170 where nothing does)', 0, NULL, NULL),
  (74, 200128, 100244, 'Meaning', '0: the pan''s own speed', 0, NULL, NULL),
  (74, 200128, 100245, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (74, 200128, 100367, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (74, 200128, 100405, 'Meaning', '0: no time after coating', 0, NULL, NULL);
-- Freeze dry (75).
INSERT INTO OperationField (OperationTypeID, GroupTypeID, FieldTypeID, NotGiven, Taken, ZeroNotGiven, UnlessGiven, WhenGiven) VALUES
  (75, 200109, 100047, 'Meaning', '100: all of the product recovered', 0, NULL, NULL),
  (75, 200109, 100048, 'Default', 'dried to nothing left', 0, NULL, NULL),
  (75, 200109, 100094, 'Needed', '', 0, NULL, NULL),
  (75, 200109, 100247, 'Default', 'the heat of sublimation of operation default 191', 0, NULL, NULL),
  (75, 200109, 100248, 'Default', 'the prefreezing time of operation default 171', 0, NULL, NULL),
  (75, 200109, 100249, 'Default', 'the prefreezing value of operation default 186', 0, NULL, NULL),
  (75, 200109, 100250, 'Default', 'the sublimation time of operation default 172', 0, NULL, NULL),
  (75, 200109, 100251, 'Default', 'the sublimation value of operation default 188', 0, NULL, NULL),
  (75, 200109, 100253, 'Default', 'the desorption time of operation default 173', 0, NULL, NULL),
  (75, 200109, 100254, 'Default', 'the desorption pressure of operation default 190', 0, NULL, NULL);
-- Pressure transfer (76).
INSERT INTO OperationField (OperationTypeID, GroupTypeID, FieldTypeID, NotGiven, Taken, ZeroNotGiven, UnlessGiven, WhenGiven) VALUES
  (76, 200009, 100004, 'Default', 'the transfer percentage of operation default 222', 0, '100406', NULL),
  (76, 200009, 100018, 'Default', 'the time the volumetric flow of operation default 223', 1, '100068', NULL),
  (76, 200009, 100068, 'Default', 'the time the volumetric flow of operation default 223', 1, '100018', NULL),
  (76, 200009, 100406, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (76, 200110, 100019, 'Needed', '', 0, NULL, NULL),
  (76, 200110, 100065, 'Meaning', 'choice: no heating or cooling: the contents keep their temperature', 0, NULL, NULL),
  (76, 200110, 100069, 'Needed', '', 0, NULL, NULL),
  (76, 200111, 100019, 'Meaning', 'choice: no gas source unit', 0, NULL, NULL),
  (76, 200111, 100041, 'Default', 'the source gas of operation default 218', 0, NULL, NULL),
  (76, 200111, 100088, 'Meaning', '0: no unit on the condenser''s side', 0, NULL, NULL),
  (76, 200111, 100256, 'Needed', '', 0, NULL, NULL),
  (76, 200111, 100257, 'Meaning', 'choice: the destination''s own pressure', 0, NULL, NULL),
  (76, 200111, 100258, 'Default', 'the time of the pressure step before the transfer of operation default 182', 0, NULL, NULL),
  (76, 200112, 100019, 'Meaning', 'choice: no gas source unit', 0, NULL, NULL),
  (76, 200112, 100041, 'Default', 'the destination gas of operation default 219', 0, NULL, NULL),
  (76, 200112, 100256, 'Needed', '', 0, NULL, NULL),
  (76, 200112, 100257, 'Meaning', 'choice: the pressure of the transfer', 0, NULL, NULL),
  (76, 200112, 100259, 'Default', 'the time of the pressure step after the transfer of operation default 183', 0, NULL, NULL),
  (76, 200112, 100417, 'Meaning', '-999999999: the switch off: the source does not vent through the destination', 0, NULL, NULL);
-- Fill (77).
INSERT INTO OperationField (OperationTypeID, GroupTypeID, FieldTypeID, NotGiven, Taken, ZeroNotGiven, UnlessGiven, WhenGiven) VALUES
  (77, 200113, 100004, 'Needed', '', 0, NULL, NULL),
  (77, 200113, 100018, 'Default', 'the fill time (or operation default 180) sets the duration', 0, NULL, NULL),
  (77, 200113, 100019, 'Needed', '', 0, NULL, NULL),
  (77, 200113, 100030, 'Default', 'no unit: the containers go outside the plant', 0, NULL, NULL),
  (77, 200113, 100068, 'Default', 'the fill time of operation default 180', 0, '100018', NULL),
  (77, 200113, 100069, 'Default', 'no destination: what the containers do not take leaves the plant', 0, NULL, NULL),
  (77, 200113, 100094, 'Needed', '', 0, NULL, NULL),
  (77, 200113, 100260, 'Needed', '', 0, NULL, NULL),
  (77, 200114, 100045, 'Needed', '', 0, NULL, '100234,100260'),
  (77, 200114, 100234, 'Needed', '', 0, NULL, '100045,100260'),
  (77, 200114, 100260, 'Needed', '', 0, NULL, '100045,100234');
-- Multi-drop filter (78).
INSERT INTO OperationField (OperationTypeID, GroupTypeID, FieldTypeID, NotGiven, Taken, ZeroNotGiven, UnlessGiven, WhenGiven) VALUES
  (78, 200001, 100004, 'Meaning', 'choice: no amount in the record', 0, NULL, NULL),
  (78, 200001, 100007, 'Default', 'no compressibility exponent', 0, NULL, NULL),
  (78, 200001, 100008, 'Meaning', 'choice: no specific cake resistance', 0, NULL, NULL),
  (78, 200001, 100041, 'Meaning', '[]: no components listed', 0, NULL, NULL),
  (78, 200001, 100043, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (78, 200001, 100047, 'Meaning', '[]: no percentages listed', 0, NULL, NULL),
  (78, 200001, 100048, 'Default', 'no moisture percentage', 0, NULL, NULL),
  (78, 200001, 100049, 'Meaning', 'choice: no single percentage', 0, NULL, NULL),
  (78, 200001, 100050, 'Meaning', '[]: no destinations listed', 0, NULL, NULL),
  (78, 200001, 100065, 'Default', 'no temperature', 0, NULL, NULL),
  (78, 200001, 100085, 'Meaning', '[]: no values listed', 0, NULL, NULL),
  (78, 200001, 100099, 'Meaning', '[]: no destination of the components not listed', 0, NULL, NULL),
  (78, 200001, 100154, 'Meaning', '[]: no values listed', 0, NULL, NULL),
  (78, 200001, 100156, 'Default', 'no concentration factor', 0, NULL, NULL),
  (78, 200001, 100159, 'Meaning', '[]: no texts listed', 0, NULL, NULL),
  (78, 200001, 100178, 'Default', 'no unit', 0, NULL, NULL),
  (78, 200001, 100182, 'Default', 'no unit', 0, NULL, NULL),
  (78, 200001, 100186, 'Meaning', '[]: no phases listed', 0, NULL, NULL),
  (78, 200001, 100228, 'Default', 'no value', 0, NULL, NULL),
  (78, 200001, 100229, 'Default', 'no value', 0, NULL, NULL),
  (78, 200001, 100231, 'Meaning', ''''': no text', 0, NULL, NULL),
  (78, 200001, 100234, 'Meaning', 'choice: no text', 0, NULL, NULL),
  (78, 200001, 100235, 'Meaning', '[]: no shares listed', 0, NULL, NULL),
  (78, 200001, 100236, 'Meaning', ''''': no text', 0, NULL, NULL),
  (78, 200001, 100265, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (78, 200001, 100266, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (78, 200001, 100407, 'Meaning', 'choice: no retentate percentage', 0, NULL, NULL),
  (78, 200001, 100409, 'Meaning', '''No'': No', 0, NULL, NULL),
  (78, 200004, 100041, 'Meaning', '0: the slurry of the source (field 100019)', 0, NULL, NULL),
  (78, 200076, 100047, 'Default', 'no cell percentage', 0, NULL, '100153'),
  (78, 200076, 100153, 'Default', 'no cell type named', 0, NULL, NULL),
  (78, 200115, 100016, 'Needed', '', 0, NULL, NULL),
  (78, 200115, 100019, 'Needed', '', 0, NULL, NULL),
  (78, 200115, 100084, 'Default', 'the drops the unit''s capacity takes', 0, NULL, NULL),
  (78, 200115, 100317, 'Meaning', 'choice: the unit''s own cake capacity', 0, NULL, NULL),
  (78, 200158, 100004, 'Meaning', 'choice: no amount in the record', 0, NULL, NULL),
  (78, 200158, 100007, 'Default', 'no compressibility exponent', 0, NULL, NULL),
  (78, 200158, 100008, 'Meaning', 'choice: no specific cake resistance', 0, NULL, NULL),
  (78, 200158, 100041, 'Meaning', '[]: no components listed', 0, NULL, NULL),
  (78, 200158, 100043, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (78, 200158, 100047, 'Meaning', '[]: no percentages listed', 0, NULL, NULL),
  (78, 200158, 100048, 'Default', 'no moisture percentage', 0, NULL, NULL),
  (78, 200158, 100049, 'Meaning', 'choice: no single percentage', 0, NULL, NULL),
  (78, 200158, 100050, 'Meaning', '[]: no destinations listed', 0, NULL, NULL),
  (78, 200158, 100065, 'Default', 'no temperature', 0, NULL, NULL),
  (78, 200158, 100085, 'Meaning', '[]: no values listed', 0, NULL, NULL),
  (78, 200158, 100099, 'Meaning', '[]: no destination of the components not listed', 0, NULL, NULL),
  (78, 200158, 100154, 'Meaning', '[]: no values listed', 0, NULL, NULL),
  (78, 200158, 100156, 'Default', 'no concentration factor', 0, NULL, NULL),
  (78, 200158, 100159, 'Meaning', '[]: no texts listed', 0, NULL, NULL),
  (78, 200158, 100178, 'Default', 'no unit', 0, NULL, NULL),
  (78, 200158, 100182, 'Default', 'no unit', 0, NULL, NULL),
  (78, 200158, 100186, 'Meaning', '[]: no phases listed', 0, NULL, NULL),
  (78, 200158, 100228, 'Default', 'no value', 0, NULL, NULL),
  (78, 200158, 100229, 'Default', 'no value', 0, NULL, NULL),
  (78, 200158, 100231, 'Meaning', ''''': no text', 0, NULL, NULL),
  (78, 200158, 100234, 'Meaning', 'choice: no text', 0, NULL, NULL),
  (78, 200158, 100235, 'Meaning', '[]: no shares listed', 0, NULL, NULL),
  (78, 200158, 100236, 'Meaning', ''''': no text', 0, NULL, NULL),
  (78, 200158, 100265, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (78, 200158, 100266, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (78, 200158, 100407, 'Meaning', 'choice: no retentate percentage', 0, NULL, NULL),
  (78, 200158, 100409, 'Meaning', '''No'': No', 0, NULL, NULL),
  (78, 200002, 100116, 'Meaning', '0: no time after the charge', 1, NULL, NULL),
  (78, 200025, 100068, 'Meaning', '0: no hold after the discharge', 1, NULL, NULL);
-- Continuous decant (79).
INSERT INTO OperationField (OperationTypeID, GroupTypeID, FieldTypeID, NotGiven, Taken, ZeroNotGiven, UnlessGiven, WhenGiven) VALUES
  (79, 200001, 100004, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (79, 200001, 100007, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (79, 200001, 100008, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (79, 200001, 100041, 'Meaning', '[]: no components listed', 0, NULL, NULL),
  (79, 200001, 100043, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (79, 200001, 100047, 'Meaning', '[]: no percentages listed', 0, NULL, NULL),
  (79, 200001, 100048, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (79, 200001, 100049, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (79, 200001, 100050, 'Meaning', '[]: no destinations listed', 0, NULL, NULL),
  (79, 200001, 100065, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (79, 200001, 100085, 'Meaning', '[]: no values listed', 0, NULL, NULL),
  (79, 200001, 100099, 'Meaning', '[]: no destination of the components not listed', 0, NULL, NULL),
  (79, 200001, 100154, 'Meaning', '[]: no values listed', 0, NULL, NULL),
  (79, 200001, 100156, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (79, 200001, 100159, 'Meaning', '[]: no texts listed', 0, NULL, NULL),
  (79, 200001, 100178, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (79, 200001, 100182, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (79, 200001, 100186, 'Meaning', '[]: no phases listed', 0, NULL, NULL),
  (79, 200001, 100228, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (79, 200001, 100229, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (79, 200001, 100231, 'Meaning', ''''': no text', 0, NULL, NULL),
  (79, 200001, 100234, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (79, 200001, 100235, 'Meaning', '[]: no shares listed', 0, NULL, NULL),
  (79, 200001, 100236, 'Meaning', ''''': no text', 0, NULL, NULL),
  (79, 200001, 100265, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (79, 200001, 100266, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (79, 200001, 100407, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (79, 200001, 100409, 'Meaning', '''No'': No', 0, NULL, NULL),
  (79, 200116, 100018, 'Meaning', '0: no feed rate: from a continuous unit the incoming stream''s own rate, from a batch unit operation default 197 (a Default message)', 1, NULL, NULL),
  (79, 200116, 100019, 'Needed', '', 0, NULL, NULL),
  (79, 200116, 100094, 'Needed', '', 0, NULL, NULL);
-- High-shear granulate (80).
INSERT INTO OperationField (OperationTypeID, GroupTypeID, FieldTypeID, NotGiven, Taken, ZeroNotGiven, UnlessGiven, WhenGiven) VALUES
  (80, 200004, 100041, 'Meaning', 'choice: the contents of its source (field 100019)', 0, NULL, NULL),
  (80, 200004, 100019, 'Needed', '', 0, '100041', NULL),
  (80, 200125, 100047, 'Meaning', '100: all of it granulated', 0, NULL, NULL),
  (80, 200125, 100094, 'Needed', '', 0, NULL, NULL),
  (80, 200125, 100237, 'Meaning', '0: no largest granule size', 0, NULL, NULL),
  (80, 200126, 100068, 'Default', 'the dry mixing time of operation default 240', 0, NULL, NULL),
  (80, 200126, 100318, 'Meaning', 'choice: the impeller''s own speed', 0, NULL, NULL),
  (80, 200126, 100319, 'Meaning', 'choice: the chopper''s own speed', 0, NULL, NULL),
  (80, 200127, 100051, 'Meaning', 'choice: no pressure', 0, NULL, NULL),
  (80, 200127, 100068, 'Meaning', '0: the binder charge sets it', 0, NULL, NULL),
  (80, 200127, 100318, 'Meaning', 'choice: the impeller''s own speed', 0, NULL, NULL),
  (80, 200127, 100319, 'Meaning', 'choice: the chopper''s own speed', 0, NULL, NULL),
  (80, 200131, 100004, 'Meaning', '100: all of it discharged', 0, NULL, NULL),
  (80, 200131, 100047, 'Meaning', '100: all of it discharged', 0, NULL, NULL),
  (80, 200131, 100068, 'Default', 'the discharge time of operation default 251', 0, NULL, NULL),
  (80, 200131, 100318, 'Meaning', 'choice: the impeller''s own speed', 0, NULL, NULL),
  (80, 200131, 100319, 'Meaning', 'choice: the chopper''s own speed', 0, NULL, NULL);
-- Filter-dry (81).
INSERT INTO OperationField (OperationTypeID, GroupTypeID, FieldTypeID, NotGiven, Taken, ZeroNotGiven, UnlessGiven, WhenGiven) VALUES
  (81, 200001, 100004, 'Meaning', 'choice: no amount in the record', 0, NULL, NULL),
  (81, 200001, 100007, 'Default', 'no compressibility exponent', 0, NULL, NULL),
  (81, 200001, 100008, 'Meaning', 'choice: no specific cake resistance', 0, NULL, NULL),
  (81, 200001, 100041, 'Meaning', '[]: no components listed', 0, NULL, NULL),
  (81, 200001, 100043, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (81, 200001, 100047, 'Meaning', '[]: no percentages listed', 0, NULL, NULL),
  (81, 200001, 100048, 'Default', 'no moisture percentage', 0, NULL, NULL),
  (81, 200001, 100049, 'Meaning', 'choice: no single percentage', 0, NULL, NULL),
  (81, 200001, 100050, 'Meaning', '[]: no destinations listed', 0, NULL, NULL),
  (81, 200001, 100065, 'Default', 'no temperature', 0, NULL, NULL),
  (81, 200001, 100085, 'Meaning', '[]: no values listed', 0, NULL, NULL),
  (81, 200001, 100099, 'Meaning', '[]: no destination of the components not listed', 0, NULL, NULL),
  (81, 200001, 100154, 'Meaning', '[]: no values listed', 0, NULL, NULL),
  (81, 200001, 100156, 'Default', 'no concentration factor', 0, NULL, NULL),
  (81, 200001, 100159, 'Meaning', '[]: no texts listed', 0, NULL, NULL),
  (81, 200001, 100178, 'Default', 'no unit', 0, NULL, NULL),
  (81, 200001, 100182, 'Default', 'no unit', 0, NULL, NULL),
  (81, 200001, 100186, 'Meaning', '[]: no phases listed', 0, NULL, NULL),
  (81, 200001, 100228, 'Default', 'no value', 0, NULL, NULL),
  (81, 200001, 100229, 'Default', 'no value', 0, NULL, NULL),
  (81, 200001, 100231, 'Meaning', ''''': no text', 0, NULL, NULL),
  (81, 200001, 100234, 'Meaning', 'choice: no text', 0, NULL, NULL),
  (81, 200001, 100235, 'Meaning', '[]: no shares listed', 0, NULL, NULL),
  (81, 200001, 100236, 'Meaning', ''''': no text', 0, NULL, NULL),
  (81, 200001, 100265, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (81, 200001, 100266, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (81, 200001, 100407, 'Meaning', 'choice: no retentate percentage', 0, NULL, NULL),
  (81, 200001, 100409, 'Meaning', '''No'': No', 0, NULL, NULL),
  (81, 200003, 100004, 'Meaning', 'choice: no amount in the record', 0, NULL, NULL),
  (81, 200003, 100007, 'Default', 'no compressibility exponent', 0, NULL, NULL),
  (81, 200003, 100008, 'Meaning', 'choice: no specific cake resistance', 0, NULL, NULL),
  (81, 200003, 100041, 'Meaning', '[]: no components listed', 0, NULL, NULL),
  (81, 200003, 100043, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (81, 200003, 100047, 'Meaning', '[]: no percentages listed', 0, NULL, NULL),
  (81, 200003, 100048, 'Default', 'no final moisture', 0, NULL, NULL),
  (81, 200003, 100049, 'Default', 'no share of solids', 0, NULL, NULL),
  (81, 200003, 100050, 'Meaning', '[]: no destinations listed', 0, NULL, NULL),
  (81, 200003, 100065, 'Default', 'no temperature', 0, NULL, NULL),
  (81, 200003, 100085, 'Meaning', '[]: no values listed', 0, NULL, NULL),
  (81, 200003, 100099, 'Meaning', '[]: no destination of the components not listed', 0, NULL, NULL),
  (81, 200003, 100154, 'Meaning', '[]: no values listed', 0, NULL, NULL),
  (81, 200003, 100156, 'Default', 'no concentration factor', 0, NULL, NULL),
  (81, 200003, 100159, 'Meaning', '[]: no texts listed', 0, NULL, NULL),
  (81, 200003, 100178, 'Default', 'no unit', 0, NULL, NULL),
  (81, 200003, 100182, 'Default', 'no unit', 0, NULL, NULL),
  (81, 200003, 100186, 'Meaning', '[]: no phases listed', 0, NULL, NULL),
  (81, 200003, 100228, 'Default', 'no value', 0, NULL, NULL),
  (81, 200003, 100229, 'Default', 'no value', 0, NULL, NULL),
  (81, 200003, 100231, 'Meaning', ''''': no text', 0, NULL, NULL),
  (81, 200003, 100234, 'Meaning', 'choice: no text', 0, NULL, NULL),
  (81, 200003, 100235, 'Meaning', '[]: no shares listed', 0, NULL, NULL),
  (81, 200003, 100236, 'Meaning', ''''': no text', 0, NULL, NULL),
  (81, 200003, 100265, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (81, 200003, 100266, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (81, 200003, 100407, 'Meaning', 'choice: no retentate percentage', 0, NULL, NULL),
  (81, 200003, 100409, 'Meaning', '''No'': No', 0, NULL, NULL),
  (81, 200004, 100018, 'Default', 'the flow of operation default 256 (slurry) or 257 (wash solvent)', 1, '100068', NULL),
  (81, 200004, 100041, 'Meaning', '0: the slurry of the slurry vessel (field 100019 of group type 200132); a wash solvent of its source vessel (field 100019)', 0, NULL, NULL),
  (81, 200004, 100068, 'Default', 'the flow of operation default 256 (slurry) or 257 (wash solvent)', 1, '100018', NULL),
  (81, 200009, 100018, 'Meaning', '0: no flow: the stream takes the operation''s own time; the cake discharge the flow of operation default 116, which the run names', 1, NULL, NULL),
  (81, 200009, 100068, 'Meaning', '0: no time: the stream takes the operation''s own; the cake discharge''s flow sets its own', 1, NULL, NULL),
  (81, 200031, 100012, 'Default', 'no condenser', 0, NULL, NULL),
  (81, 200031, 100046, 'Default', 'no outlet temperature: the stream''s own', 0, NULL, NULL),
  (81, 200031, 100051, 'Default', 'the drying pressure', 0, NULL, NULL),
  (81, 200076, 100047, 'Default', 'no cell percentage', 0, NULL, '100153'),
  (81, 200076, 100153, 'Default', 'no cell type named', 0, NULL, NULL),
  (81, 200100, 100238, 'Meaning', '[]: no size class', 0, NULL, NULL),
  (81, 200100, 100239, 'Meaning', '[]: no size class', 0, NULL, NULL),
  (81, 200100, 100240, 'Meaning', '[]: no size class', 0, NULL, NULL),
  (81, 200122, 100004, 'Default', 'no amount removed: the cake record sets the split', 0, NULL, NULL),
  (81, 200122, 100041, 'Meaning', '[]: no components listed', 0, NULL, NULL),
  (81, 200122, 100234, 'Meaning', 'choice: no location text', 0, NULL, NULL),
  (81, 200122, 100235, 'Meaning', '[]: no shares listed', 0, NULL, NULL),
  (81, 200122, 100236, 'Meaning', ''''': no basis text', 0, NULL, NULL),
  (81, 200132, 100019, 'Needed', '', 0, NULL, NULL),
  (81, 200132, 100345, 'Needed', '', 0, NULL, NULL),
  (81, 200133, 100068, 'Meaning', '0: the slurry flow (operation default 256 where none) sets it', 1, NULL, NULL),
  (81, 200133, 100346, 'Default', 'the settling time of operation default 253', 1, NULL, NULL),
  (81, 200134, 100045, 'Default', 'the number of washes of operation default 259', 1, NULL, NULL),
  (81, 200134, 100073, 'Default', 'displacement washing', 0, NULL, NULL),
  (81, 200135, 100047, 'Default', 'no bound on what evaporates', 0, NULL, NULL),
  (81, 200135, 100051, 'Default', 'the drying pressure of operation default 5', 1, NULL, NULL),
  (81, 200135, 100065, 'Meaning', '0: the cake''s own temperature', 1, NULL, NULL),
  (81, 200135, 100068, 'Default', 'the drying time of operation default 262', 1, '100120', NULL),
  (81, 200135, 100120, 'Meaning', '0: no drying rate', 1, NULL, NULL),
  (81, 200136, 100065, 'Meaning', '0: no heating or cooling stage', 1, NULL, NULL),
  (81, 200136, 100068, 'Default', 'the cake cooling time of operation default 263', 1, NULL, NULL),
  (81, 200158, 100004, 'Meaning', 'choice: no amount in the record', 0, NULL, NULL),
  (81, 200158, 100007, 'Default', 'no compressibility exponent', 0, NULL, NULL),
  (81, 200158, 100008, 'Meaning', 'choice: no specific cake resistance', 0, NULL, NULL),
  (81, 200158, 100039, 'Default', 'the cake dry bulk density of operation default 246', 0, NULL, NULL),
  (81, 200158, 100041, 'Meaning', '[]: no components listed', 0, NULL, NULL),
  (81, 200158, 100043, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (81, 200158, 100047, 'Meaning', '[]: no percentages listed', 0, NULL, NULL),
  (81, 200158, 100048, 'Default', 'the cake moisture of operation default 255 (filtered), 258 (washed) or 49 (dried)', 0, NULL, NULL),
  (81, 200158, 100049, 'Default', 'the share of solids of operation default 254 in the filtered cake where no components are listed, which the run names', 0, NULL, NULL),
  (81, 200158, 100050, 'Meaning', '[]: no destinations listed', 0, NULL, NULL),
  (81, 200158, 100065, 'Default', 'no temperature', 0, NULL, NULL),
  (81, 200158, 100085, 'Meaning', '[]: no values listed', 0, NULL, NULL),
  (81, 200158, 100099, 'Meaning', '[]: no destination of the components not listed', 0, NULL, NULL),
  (81, 200158, 100154, 'Meaning', '[]: no values listed', 0, NULL, NULL),
  (81, 200158, 100156, 'Default', 'no concentration factor', 0, NULL, NULL),
  (81, 200158, 100159, 'Meaning', '[]: no texts listed', 0, NULL, NULL),
  (81, 200158, 100178, 'Default', 'no unit', 0, NULL, NULL),
  (81, 200158, 100182, 'Default', 'no unit', 0, NULL, NULL),
  (81, 200158, 100186, 'Meaning', '[]: no phases listed', 0, NULL, NULL),
  (81, 200158, 100228, 'Default', 'no value', 0, NULL, NULL),
  (81, 200158, 100229, 'Default', 'no value', 0, NULL, NULL),
  (81, 200158, 100231, 'Meaning', ''''': no text', 0, NULL, NULL),
  (81, 200158, 100234, 'Meaning', 'choice: no text', 0, NULL, NULL),
  (81, 200158, 100235, 'Meaning', '[]: no shares listed', 0, NULL, NULL),
  (81, 200158, 100236, 'Meaning', ''''': no text', 0, NULL, NULL),
  (81, 200158, 100265, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (81, 200158, 100266, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (81, 200158, 100407, 'Meaning', 'choice: no retentate percentage', 0, NULL, NULL),
  (81, 200158, 100409, 'Meaning', '''No'': No', 0, NULL, NULL);
-- Dean-Stark reflux (82).
INSERT INTO OperationField (OperationTypeID, GroupTypeID, FieldTypeID, NotGiven, Taken, ZeroNotGiven, UnlessGiven, WhenGiven) VALUES
  (82, 200001, 100004, 'Meaning', '0: no amount in the record', 0, NULL, NULL),
  (82, 200001, 100007, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (82, 200001, 100008, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (82, 200001, 100041, 'Meaning', '[]: no components listed', 0, NULL, NULL),
  (82, 200001, 100043, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (82, 200001, 100047, 'Meaning', '[]: no percentages listed', 0, NULL, NULL),
  (82, 200001, 100048, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (82, 200001, 100049, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (82, 200001, 100050, 'Meaning', '[]: no destinations listed', 0, NULL, NULL),
  (82, 200001, 100065, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (82, 200001, 100085, 'Meaning', '[]: no values listed', 0, NULL, NULL),
  (82, 200001, 100099, 'Meaning', '[]: no destination of the components not listed', 0, NULL, NULL),
  (82, 200001, 100154, 'Meaning', '[]: no values listed', 0, NULL, NULL),
  (82, 200001, 100156, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (82, 200001, 100159, 'Meaning', '[]: no texts listed', 0, NULL, NULL),
  (82, 200001, 100178, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (82, 200001, 100182, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (82, 200001, 100186, 'Meaning', '[]: no phases listed', 0, NULL, NULL),
  (82, 200001, 100228, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (82, 200001, 100229, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (82, 200001, 100231, 'Meaning', ''''': no text', 0, NULL, NULL),
  (82, 200001, 100234, 'Meaning', ''''': no text', 0, NULL, NULL),
  (82, 200001, 100235, 'Meaning', '[]: no shares listed', 0, NULL, NULL),
  (82, 200001, 100236, 'Meaning', ''''': no text', 0, NULL, NULL),
  (82, 200001, 100265, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (82, 200001, 100266, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (82, 200001, 100407, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (82, 200001, 100409, 'Meaning', '''No'': No', 0, NULL, NULL),
  (82, 200137, 100057, 'Meaning', '0: no reaction set', 0, NULL, NULL),
  (82, 200137, 100062, 'Meaning', '0: the decanter returns its layer: no reflux ratio', 0, NULL, NULL),
  (82, 200137, 100068, 'Meaning', '0: the boiling time (field 100351) sets it', 0, NULL, NULL),
  (82, 200137, 100094, 'Needed', '', 0, NULL, NULL),
  (82, 200137, 100202, 'Meaning', '0: no distillate rate', 0, NULL, NULL),
  (82, 200137, 100203, 'Meaning', '0: no boil-up rate', 0, NULL, NULL),
  (82, 200137, 100257, 'Meaning', 'choice: no receiver vent option', 0, NULL, NULL),
  (82, 200137, 100351, 'Default', 'the boiling time of operation default 264', 0, NULL, NULL),
  (82, 200138, 100094, 'Needed', '', 0, NULL, NULL),
  (82, 200138, 100418, 'Default', 'no layer refluxed', 0, NULL, NULL);
-- Dean-Stark reflux (82): the groups of the reacting still it extends, and the layer split by
-- partition.
INSERT INTO OperationField (OperationTypeID, GroupTypeID, FieldTypeID, NotGiven, Taken, ZeroNotGiven, UnlessGiven, WhenGiven) VALUES
  (82, 200015, 100025, 'Default', 'no heat of reaction', 0, NULL, NULL),
  (82, 200015, 100031, 'Meaning', '0: no key component (a heat of reaction per mass, field 100025, needs one)', 0, NULL, NULL),
  (82, 200015, 100041, 'Meaning', '[]: no yield listed', 0, NULL, NULL),
  (82, 200015, 100050, 'Meaning', '[]: no phase listed', 0, NULL, NULL),
  (82, 200015, 100081, 'Default', 'no basis phase of the key component', 0, NULL, NULL),
  (82, 200015, 100082, 'Meaning', '[]: no yield listed', 0, NULL, NULL),
  (82, 200016, 100004, 'Meaning', 'choice: no amount in the record', 0, NULL, NULL),
  (82, 200016, 100007, 'Default', 'no compressibility exponent', 0, NULL, NULL),
  (82, 200016, 100008, 'Meaning', 'choice: no specific cake resistance', 0, NULL, NULL),
  (82, 200016, 100041, 'Meaning', '[]: no components listed', 0, NULL, NULL),
  (82, 200016, 100043, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (82, 200016, 100047, 'Meaning', '[]: no percentages listed', 0, NULL, NULL),
  (82, 200016, 100048, 'Default', 'no moisture percentage', 0, NULL, NULL),
  (82, 200016, 100049, 'Meaning', 'choice: no single percentage', 0, NULL, NULL),
  (82, 200016, 100050, 'Meaning', '[]: no destinations listed', 0, NULL, NULL),
  (82, 200016, 100065, 'Default', 'no temperature', 0, NULL, NULL),
  (82, 200016, 100085, 'Meaning', '[]: no values listed', 0, NULL, NULL),
  (82, 200016, 100099, 'Meaning', '[]: no destination of the components not listed', 0, NULL, NULL),
  (82, 200016, 100154, 'Meaning', '[]: no values listed', 0, NULL, NULL),
  (82, 200016, 100156, 'Default', 'no concentration factor', 0, NULL, NULL),
  (82, 200016, 100159, 'Meaning', '[]: no texts listed', 0, NULL, NULL),
  (82, 200016, 100178, 'Default', 'no unit', 0, NULL, NULL),
  (82, 200016, 100182, 'Default', 'no unit', 0, NULL, NULL),
  (82, 200016, 100186, 'Meaning', '[]: no phases listed', 0, NULL, NULL),
  (82, 200016, 100228, 'Default', 'no value', 0, NULL, NULL),
  (82, 200016, 100229, 'Default', 'no value', 0, NULL, NULL),
  (82, 200016, 100231, 'Meaning', ''''': no text', 0, NULL, NULL),
  (82, 200016, 100234, 'Meaning', 'choice: no text', 0, NULL, NULL),
  (82, 200016, 100235, 'Meaning', '[]: no shares listed', 0, NULL, NULL),
  (82, 200016, 100236, 'Meaning', ''''': no text', 0, NULL, NULL),
  (82, 200016, 100265, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (82, 200016, 100266, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (82, 200016, 100407, 'Meaning', 'choice: no retentate percentage', 0, NULL, NULL),
  (82, 200016, 100409, 'Meaning', '''No'': No', 0, NULL, NULL),
  (82, 200029, 100051, 'Default', 'no bottoms pressure: the model''s own', 0, NULL, NULL),
  (82, 200029, 100065, 'Default', 'no bottoms temperature', 0, NULL, NULL),
  (82, 200029, 100074, 'Default', 'the model''s own liquid-service U (operation default 66)', 0, NULL, NULL),
  (82, 200029, 100076, 'Default', 'the model''s own condensing-service U (operation default 67)', 0, NULL, NULL),
  (82, 200031, 100012, 'Default', 'no condenser', 0, NULL, NULL),
  (82, 200031, 100046, 'Default', 'no condenser temperature: the model''s own', 0, NULL, NULL),
  (82, 200031, 100051, 'Default', 'no condenser pressure: the model''s own', 0, NULL, NULL),
  (82, 200056, 100023, 'Meaning', '0: no external heat exchanger', 0, NULL, NULL),
  (82, 200056, 100113, 'Default', 'the circulation flow of operation default 36', 0, NULL, '100023'),
  (82, 200056, 100114, 'Default', 'the flow arrangement of operation default 283', 0, NULL, '100023'),
  (82, 200088, 100031, 'Meaning', '0: no key component', 0, NULL, NULL),
  (82, 200088, 100041, 'Meaning', '[]: no components listed', 0, NULL, NULL),
  (82, 200088, 100099, 'Meaning', 'choice: no destination named', 0, NULL, NULL),
  (82, 200088, 100193, 'Default', 'no relative volatilities listed: the model estimates them', 0, NULL, NULL),
  (82, 200088, 100204, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (82, 200091, 100142, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (82, 200091, 100194, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (82, 200091, 100224, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (82, 200096, 100004, 'Meaning', 'choice: no amount in the record', 0, NULL, NULL),
  (82, 200096, 100007, 'Default', 'no compressibility exponent', 0, NULL, NULL),
  (82, 200096, 100008, 'Meaning', 'choice: no specific cake resistance', 0, NULL, NULL),
  (82, 200096, 100041, 'Meaning', '[]: no components listed', 0, NULL, NULL),
  (82, 200096, 100043, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (82, 200096, 100047, 'Meaning', '[]: no percentages listed', 0, NULL, NULL),
  (82, 200096, 100048, 'Default', 'no moisture percentage', 0, NULL, NULL),
  (82, 200096, 100049, 'Meaning', 'choice: no single percentage', 0, NULL, NULL),
  (82, 200096, 100050, 'Meaning', '[]: no destinations listed', 0, NULL, NULL),
  (82, 200096, 100065, 'Default', 'no temperature', 0, NULL, NULL),
  (82, 200096, 100085, 'Meaning', '[]: no values listed', 0, NULL, NULL),
  (82, 200096, 100099, 'Meaning', '[]: no destination of the components not listed', 0, NULL, NULL),
  (82, 200096, 100154, 'Meaning', '[]: no values listed', 0, NULL, NULL),
  (82, 200096, 100156, 'Default', 'no concentration factor', 0, NULL, NULL),
  (82, 200096, 100159, 'Meaning', '[]: no texts listed', 0, NULL, NULL),
  (82, 200096, 100178, 'Default', 'no unit', 0, NULL, NULL),
  (82, 200096, 100182, 'Default', 'no unit', 0, NULL, NULL),
  (82, 200096, 100186, 'Meaning', '[]: no phases listed', 0, NULL, NULL),
  (82, 200096, 100228, 'Default', 'no value', 0, NULL, NULL),
  (82, 200096, 100229, 'Default', 'no value', 0, NULL, NULL),
  (82, 200096, 100231, 'Meaning', ''''': no text', 0, NULL, NULL),
  (82, 200096, 100234, 'Meaning', 'choice: no text', 0, NULL, NULL),
  (82, 200096, 100235, 'Meaning', '[]: no shares listed', 0, NULL, NULL),
  (82, 200096, 100236, 'Meaning', ''''': no text', 0, NULL, NULL),
  (82, 200096, 100265, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (82, 200096, 100266, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (82, 200096, 100407, 'Meaning', 'choice: no retentate percentage', 0, NULL, NULL),
  (82, 200096, 100409, 'Meaning', '''No'': No', 0, NULL, NULL);
-- Fluid-bed dry (83).
INSERT INTO OperationField (OperationTypeID, GroupTypeID, FieldTypeID, NotGiven, Taken, ZeroNotGiven, UnlessGiven, WhenGiven) VALUES
  (83, 200139, 100047, 'Meaning', '100: all of the product recovered', 0, NULL, NULL),
  (83, 200139, 100094, 'Needed', '', 0, NULL, NULL),
  (83, 200139, 100213, 'Default', 'the stages given', 0, NULL, NULL),
  (83, 200144, 100065, 'Default', 'the bed temperature of operation default 250', 0, NULL, NULL),
  (83, 200144, 100068, 'Default', 'the stage time of operation default 247', 0, NULL, NULL),
  (83, 200144, 100120, 'Meaning', '0: no drying rate', 0, NULL, NULL),
  (83, 200144, 100131, 'Default', 'the inlet air temperature of operation default 249', 0, NULL, NULL),
  (83, 200144, 100164, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (83, 200144, 100245, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (83, 200144, 100349, 'Default', 'the inlet air flow of operation default 248', 0, NULL, NULL),
  (83, 200144, 100367, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL);
-- Roller compact (84).
INSERT INTO OperationField (OperationTypeID, GroupTypeID, FieldTypeID, NotGiven, Taken, ZeroNotGiven, UnlessGiven, WhenGiven) VALUES
  (84, 200100, 100238, 'Meaning', '[]: no size class', 0, NULL, NULL),
  (84, 200100, 100239, 'Meaning', '[]: no size class', 0, NULL, NULL),
  (84, 200100, 100240, 'Meaning', '[]: no size class', 0, NULL, NULL),
  (84, 200142, 100041, 'Needed', '', 0, NULL, NULL),
  (84, 200142, 100051, 'Default', 'no service pressure', 0, NULL, NULL),
  (84, 200142, 100054, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (84, 200142, 100080, 'Default', 'no service flow', 0, NULL, NULL),
  (84, 200142, 100181, 'Meaning', '0: no service text', 0, NULL, NULL),
  (84, 200145, 100019, 'Needed', '', 0, NULL, NULL),
  (84, 200145, 100047, 'Meaning', '100: all of it to the product', 0, NULL, NULL),
  (84, 200145, 100068, 'Default', 'the compaction time of operation default 269', 1, '100370', NULL),
  (84, 200145, 100094, 'Needed', '', 0, NULL, NULL),
  (84, 200145, 100370, 'Meaning', '0: the compaction time (or operation default 269) sets the duration', 1, NULL, NULL);
-- Encapsulate (85).
INSERT INTO OperationField (OperationTypeID, GroupTypeID, FieldTypeID, NotGiven, Taken, ZeroNotGiven, UnlessGiven, WhenGiven) VALUES
  (85, 200142, 100041, 'Needed', '', 0, NULL, NULL),
  (85, 200142, 100051, 'Default', 'no service pressure', 0, NULL, NULL),
  (85, 200142, 100054, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (85, 200142, 100080, 'Default', 'no service flow', 0, NULL, NULL),
  (85, 200142, 100181, 'Meaning', '0: no service text', 0, NULL, NULL),
  (85, 200149, 100019, 'Needed', '', 0, NULL, NULL),
  (85, 200149, 100047, 'Default', 'all of it retained as product', 0, NULL, NULL),
  (85, 200149, 100068, 'Default', 'the encapsulating time of operation default 268', 1, NULL, NULL),
  (85, 200149, 100094, 'Needed', '', 0, NULL, NULL),
  (85, 200149, 100244, 'Meaning', '0: no machine speed: no theoretical speed reported', 1, NULL, NULL),
  (85, 200149, 100383, 'Meaning', '0: no encapsulation speed', 1, NULL, NULL),
  (85, 200150, 100041, 'Meaning', '0: no capsule material', 0, NULL, NULL),
  (85, 200150, 100242, 'Default', 'no filled capsule weight: no fill weight or capsule count', 0, NULL, NULL),
  (85, 200150, 100389, 'Default', 'no empty capsule weight: no fill weight or capsule count', 0, NULL, NULL);
-- Charge to level (86).
INSERT INTO OperationField (OperationTypeID, GroupTypeID, FieldTypeID, NotGiven, Taken, ZeroNotGiven, UnlessGiven, WhenGiven) VALUES
  (86, 200003, 100004, 'Meaning', 'choice: no amount in the record', 0, NULL, NULL),
  (86, 200003, 100007, 'Default', 'no compressibility exponent', 0, NULL, NULL),
  (86, 200003, 100008, 'Meaning', 'choice: no specific cake resistance', 0, NULL, NULL),
  (86, 200003, 100041, 'Meaning', '[]: no components listed', 0, NULL, NULL),
  (86, 200003, 100043, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (86, 200003, 100047, 'Meaning', '[]: no percentages listed', 0, NULL, NULL),
  (86, 200003, 100048, 'Default', 'no final moisture', 0, NULL, NULL),
  (86, 200003, 100049, 'Default', 'no share of solids', 0, NULL, NULL),
  (86, 200003, 100050, 'Meaning', '[]: no destinations listed', 0, NULL, NULL),
  (86, 200003, 100065, 'Default', 'no temperature', 0, NULL, NULL),
  (86, 200003, 100085, 'Meaning', '[]: no values listed', 0, NULL, NULL),
  (86, 200003, 100099, 'Meaning', '[]: no destination of the components not listed', 0, NULL, NULL),
  (86, 200003, 100154, 'Meaning', '[]: no values listed', 0, NULL, NULL),
  (86, 200003, 100156, 'Default', 'no concentration factor', 0, NULL, NULL),
  (86, 200003, 100159, 'Meaning', '[]: no texts listed', 0, NULL, NULL),
  (86, 200003, 100178, 'Default', 'no unit', 0, NULL, NULL),
  (86, 200003, 100182, 'Default', 'no unit', 0, NULL, NULL),
  (86, 200003, 100186, 'Meaning', '[]: no phases listed', 0, NULL, NULL),
  (86, 200003, 100228, 'Default', 'no value', 0, NULL, NULL),
  (86, 200003, 100229, 'Default', 'no value', 0, NULL, NULL),
  (86, 200003, 100231, 'Meaning', ''''': no text', 0, NULL, NULL),
  (86, 200003, 100234, 'Meaning', 'choice: no text', 0, NULL, NULL),
  (86, 200003, 100235, 'Meaning', '[]: no shares listed', 0, NULL, NULL),
  (86, 200003, 100236, 'Meaning', ''''': no text', 0, NULL, NULL),
  (86, 200003, 100265, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (86, 200003, 100266, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (86, 200003, 100407, 'Meaning', 'choice: no retentate percentage', 0, NULL, NULL),
  (86, 200003, 100409, 'Meaning', '''No'': No', 0, NULL, NULL),
  (86, 200004, 100018, 'Default', 'the charge time of operation default 3', 1, '100068', NULL),
  (86, 200004, 100068, 'Default', 'the charge time of operation default 3', 1, '100018', NULL),
  (86, 200007, 100022, 'Default', '"TotalContents", the basis of the heat effect', 0, NULL, '100132'),
  (86, 200007, 100031, 'Meaning', '0: no key component: a "KeyComponent" basis counts no heat effect, and the run says so', 0, NULL, NULL),
  (86, 200007, 100132, 'Meaning', '0: no heat effect', 1, NULL, NULL),
  (86, 200142, 100041, 'Needed', '', 0, NULL, NULL),
  (86, 200142, 100051, 'Default', 'no service pressure', 0, NULL, NULL),
  (86, 200142, 100054, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (86, 200142, 100080, 'Default', 'no service flow', 0, NULL, NULL),
  (86, 200142, 100181, 'Meaning', '0: no service text', 0, NULL, NULL),
  (86, 200151, 100004, 'Needed', '', 0, NULL, NULL),
  (86, 200151, 100065, 'Meaning', 'choice: no heating or cooling: the contents keep their temperature', 0, NULL, NULL),
  (86, 200151, 100094, 'Needed', '', 0, NULL, NULL),
  (86, 200151, 100234, 'Default', '"Vessel Contents", the level basis', 0, NULL, NULL);
-- Clean in place (87).
INSERT INTO OperationField (OperationTypeID, GroupTypeID, FieldTypeID, NotGiven, Taken, ZeroNotGiven, UnlessGiven, WhenGiven) VALUES
  (87, 200004, 100018, 'Default', 'the wash flow of operation default 278', 1, '100068', NULL),
  (87, 200004, 100068, 'Default', 'the wash flow of operation default 278', 1, '100018', NULL),
  (87, 200004, 100145, 'Default', 'the cleaning time of operation default 276', 1, NULL, NULL),
  (87, 200152, 100068, 'Default', 'the total operation time of operation default 277', 1, NULL, NULL),
  (87, 200152, 100094, 'Needed', '', 0, NULL, NULL),
  (87, 200152, 100408, 'Meaning', '0: no clean-in-place unit: the washes go straight to the vessel', 0, NULL, NULL),
  (87, 200152, 100421, 'Meaning', 'choice: batch cleaning', 0, NULL, NULL);
-- Pack column (88).
INSERT INTO OperationField (OperationTypeID, GroupTypeID, FieldTypeID, NotGiven, Taken, ZeroNotGiven, UnlessGiven, WhenGiven) VALUES
  (88, 200004, 100018, 'Meaning', '0: the column loading rate sets it', 1, NULL, NULL),
  (88, 200004, 100068, 'Meaning', '0: the column loading rate sets it', 1, NULL, NULL),
  (88, 200004, 100183, 'Default', 'the column loading rate of operation default 18', 1, '100068,100018,100281', NULL),
  (88, 200004, 100281, 'Meaning', '0: the column loading rate sets it', 1, NULL, NULL),
  (88, 200153, 100041, 'Needed', '', 0, NULL, NULL),
  (88, 200153, 100047, 'Meaning', '0: no share of resin', 0, NULL, NULL),
  (88, 200153, 100068, 'Default', 'no settling time', 0, NULL, NULL),
  (88, 200153, 100094, 'Needed', '', 0, NULL, NULL),
  (88, 200153, 100344, 'Meaning', 'choice: the packed bed''s own void fraction', 0, NULL, NULL);
-- Unpack column (89).
INSERT INTO OperationField (OperationTypeID, GroupTypeID, FieldTypeID, NotGiven, Taken, ZeroNotGiven, UnlessGiven, WhenGiven) VALUES
  (89, 200154, 100068, 'Default', 'the unpacking time of operation default 275', 0, NULL, NULL),
  (89, 200154, 100094, 'Needed', '', 0, NULL, NULL);
-- Separate (90).
INSERT INTO OperationField (OperationTypeID, GroupTypeID, FieldTypeID, NotGiven, Taken, ZeroNotGiven, UnlessGiven, WhenGiven) VALUES
  (90, 200096, 100004, 'Meaning', 'choice: no amount in the record', 0, NULL, NULL),
  (90, 200096, 100007, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (90, 200096, 100008, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (90, 200096, 100041, 'Meaning', '[]: no components listed', 0, NULL, NULL),
  (90, 200096, 100043, 'Meaning', ''''': no layer name: the layer is not the one the rest of the contents forms', 0, NULL, NULL),
  (90, 200096, 100047, 'Meaning', '[]: no percentages listed', 0, NULL, NULL),
  (90, 200096, 100048, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (90, 200096, 100049, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (90, 200096, 100050, 'Meaning', '[]: no destinations listed', 0, NULL, NULL),
  (90, 200096, 100065, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (90, 200096, 100085, 'Meaning', '[]: no values listed', 0, NULL, NULL),
  (90, 200096, 100099, 'Meaning', '[]: no destination of the components not listed', 0, NULL, NULL),
  (90, 200096, 100154, 'Meaning', '[]: no values listed', 0, NULL, NULL),
  (90, 200096, 100156, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (90, 200096, 100159, 'Meaning', '[]: no texts listed', 0, NULL, NULL),
  (90, 200096, 100178, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (90, 200096, 100182, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (90, 200096, 100186, 'Meaning', '[]: no phases listed', 0, NULL, NULL),
  (90, 200096, 100228, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (90, 200096, 100229, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (90, 200096, 100231, 'Meaning', ''''': no text', 0, NULL, NULL),
  (90, 200096, 100234, 'Meaning', ''''': no text', 0, NULL, NULL),
  (90, 200096, 100235, 'Meaning', '[]: no shares listed', 0, NULL, NULL),
  (90, 200096, 100236, 'Meaning', ''''': no text', 0, NULL, NULL),
  (90, 200096, 100265, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (90, 200096, 100266, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (90, 200096, 100407, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (90, 200096, 100409, 'Meaning', '''No'': No', 0, NULL, NULL),
  (90, 200155, 100019, 'Needed', '', 0, NULL, NULL),
  (90, 200155, 100068, 'Default', 'the separation time of operation default 280', 0, NULL, NULL),
  (90, 200155, 100094, 'Needed', '', 0, NULL, NULL),
  (90, 200155, 100099, 'Default', 'the layers as they settle', 0, NULL, NULL);
-- Modify state (91).
INSERT INTO OperationField (OperationTypeID, GroupTypeID, FieldTypeID, NotGiven, Taken, ZeroNotGiven, UnlessGiven, WhenGiven) VALUES
  (91, 200156, 100068, 'Default', 'the set-state time of operation default 284', 1, NULL, NULL),
  (91, 200157, 100094, 'Needed', '', 0, NULL, NULL),
  (91, 200157, 100413, 'Default', 'the agitation state: a change naming no state is read as one', 0, NULL, NULL),
  (91, 200157, 100414, 'Default', 'no value: the vent gas state is left as it is', 0, NULL, NULL),
  (91, 200157, 100415, 'Meaning', '0: no variable changed', 0, NULL, NULL),
  (91, 200157, 100416, 'Needed', '', 0, NULL, '100415');
-- The split's reader refuses a destination of 0: there, absence is told.
INSERT INTO OperationField (OperationTypeID, GroupTypeID, FieldTypeID, NotGiven, Taken, ZeroNotGiven, UnlessGiven, WhenGiven) VALUES
  (45, 200009, 100069, 'Meaning', '0: no destination: the stream leaves the plant', 0, NULL, NULL);
-- The fields the operations read of groups beside their usual ones: the emission-control paths of
-- every operation (group type 200117), the records and stages the readers take whole.
INSERT INTO OperationField (OperationTypeID, GroupTypeID, FieldTypeID, NotGiven, Taken, ZeroNotGiven, UnlessGiven, WhenGiven) VALUES
  (0, 200117, 100019, 'Needed', '', 0, NULL, '100299'),
  (0, 200117, 100299, 'Meaning', '0: no emission-control path', 0, NULL, NULL),
  (0, 200117, 100301, 'Meaning', '0: the paths are built', 0, NULL, NULL),
  (12, 200076, 100047, 'Default', 'no cell percentage', 0, NULL, '100153'),
  (32, 200003, 100004, 'Meaning', 'choice: no amount in the record', 0, NULL, NULL),
  (32, 200003, 100007, 'Default', 'no compressibility exponent', 0, NULL, NULL),
  (32, 200003, 100008, 'Meaning', 'choice: no specific cake resistance', 0, NULL, NULL),
  (32, 200003, 100041, 'Meaning', '[]: no components listed', 0, NULL, NULL),
  (32, 200003, 100043, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (32, 200003, 100047, 'Meaning', '[]: no percentages listed', 0, NULL, NULL),
  (32, 200003, 100048, 'Default', 'no final moisture', 0, NULL, NULL),
  (32, 200003, 100049, 'Meaning', 'choice: no single percentage', 0, NULL, NULL),
  (32, 200003, 100050, 'Meaning', '[]: no destinations listed', 0, NULL, NULL),
  (32, 200003, 100065, 'Default', 'no temperature', 0, NULL, NULL),
  (32, 200003, 100085, 'Meaning', '[]: no values listed', 0, NULL, NULL),
  (32, 200003, 100099, 'Meaning', '[]: no destination of the components not listed', 0, NULL, NULL),
  (32, 200003, 100154, 'Meaning', '[]: no values listed', 0, NULL, NULL),
  (32, 200003, 100156, 'Default', 'no concentration factor', 0, NULL, NULL),
  (32, 200003, 100159, 'Meaning', '[]: no texts listed', 0, NULL, NULL),
  (32, 200003, 100178, 'Default', 'no unit', 0, NULL, NULL),
  (32, 200003, 100182, 'Default', 'no unit', 0, NULL, NULL),
  (32, 200003, 100186, 'Meaning', '[]: no phases listed', 0, NULL, NULL),
  (32, 200003, 100228, 'Default', 'no value', 0, NULL, NULL),
  (32, 200003, 100229, 'Default', 'no value', 0, NULL, NULL),
  (32, 200003, 100231, 'Meaning', ''''': no text', 0, NULL, NULL),
  (32, 200003, 100234, 'Meaning', 'choice: no text', 0, NULL, NULL),
  (32, 200003, 100235, 'Meaning', '[]: no shares listed', 0, NULL, NULL),
  (32, 200003, 100236, 'Meaning', ''''': no text', 0, NULL, NULL),
  (32, 200003, 100265, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (32, 200003, 100266, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (32, 200003, 100407, 'Meaning', 'choice: no retentate percentage', 0, NULL, NULL),
  (32, 200003, 100409, 'Meaning', '''No'': No', 0, NULL, NULL),
  (63, 200123, 100304, 'Default', 'the workbook of the installation', 0, NULL, NULL),
  (63, 200123, 100315, 'Meaning', '[]: no parameters named', 0, NULL, NULL),
  (63, 200123, 100316, 'Meaning', '[]: no parameter values', 0, NULL, NULL),
  (12, 200076, 100153, 'Default', 'no cell type named', 0, NULL, NULL),
  (4, 200007, 100022, 'Default', 'the total contents as the basis of the heat effect', 0, NULL, NULL),
  (4, 200007, 100031, 'Meaning', '0: no key component', 0, NULL, NULL),
  (4, 200007, 100132, 'Default', 'no heat effect', 0, NULL, NULL),
  (7, 200003, 100004, 'Meaning', 'choice: no amount in the record', 0, NULL, NULL),
  (7, 200003, 100007, 'Default', 'no compressibility exponent', 0, NULL, NULL),
  (7, 200003, 100008, 'Meaning', 'choice: no specific cake resistance', 0, NULL, NULL),
  (7, 200003, 100041, 'Meaning', '[]: no components listed', 0, NULL, NULL),
  (7, 200003, 100043, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (7, 200003, 100047, 'Meaning', '[]: no percentages listed', 0, NULL, NULL),
  (7, 200003, 100048, 'Default', 'no final moisture', 0, NULL, NULL),
  (7, 200003, 100049, 'Default', 'no share of solids', 0, NULL, NULL),
  (7, 200003, 100050, 'Meaning', '[]: no destinations listed', 0, NULL, NULL),
  (7, 200003, 100065, 'Default', 'no temperature', 0, NULL, NULL),
  (7, 200003, 100085, 'Meaning', '[]: no values listed', 0, NULL, NULL),
  (7, 200003, 100099, 'Meaning', '[]: no destination of the components not listed', 0, NULL, NULL),
  (7, 200003, 100154, 'Meaning', '[]: no values listed', 0, NULL, NULL),
  (7, 200003, 100156, 'Default', 'no concentration factor', 0, NULL, NULL),
  (7, 200003, 100159, 'Meaning', '[]: no texts listed', 0, NULL, NULL),
  (7, 200003, 100178, 'Default', 'no unit', 0, NULL, NULL),
  (7, 200003, 100182, 'Default', 'no unit', 0, NULL, NULL),
  (7, 200003, 100186, 'Meaning', '[]: no phases listed', 0, NULL, NULL),
  (7, 200003, 100228, 'Default', 'no value', 0, NULL, NULL),
  (7, 200003, 100229, 'Default', 'no value', 0, NULL, NULL),
  (7, 200003, 100231, 'Meaning', ''''': no text', 0, NULL, NULL),
  (7, 200003, 100234, 'Meaning', 'choice: no text', 0, NULL, NULL),
  (7, 200003, 100235, 'Meaning', '[]: no shares listed', 0, NULL, NULL),
  (7, 200003, 100236, 'Meaning', ''''': no text', 0, NULL, NULL),
  (7, 200003, 100265, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (7, 200003, 100266, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (7, 200003, 100407, 'Meaning', 'choice: no retentate percentage', 0, NULL, NULL),
  (7, 200003, 100409, 'Meaning', '''No'': No', 0, NULL, NULL),
  (7, 200158, 100004, 'Meaning', 'choice: no amount in the record', 0, NULL, NULL),
  (7, 200158, 100007, 'Default', 'no compressibility exponent', 0, NULL, NULL),
  (7, 200158, 100008, 'Meaning', 'choice: no specific cake resistance', 0, NULL, NULL),
  (7, 200158, 100041, 'Meaning', '[]: no components listed', 0, NULL, NULL),
  (7, 200158, 100043, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (7, 200158, 100047, 'Meaning', '[]: no percentages listed', 0, NULL, NULL),
  (7, 200158, 100050, 'Meaning', '[]: no destinations listed', 0, NULL, NULL),
  (7, 200158, 100065, 'Default', 'no temperature', 0, NULL, NULL),
  (7, 200158, 100085, 'Meaning', '[]: no values listed', 0, NULL, NULL),
  (7, 200158, 100099, 'Meaning', '[]: no destination of the components not listed', 0, NULL, NULL),
  (7, 200158, 100154, 'Meaning', '[]: no values listed', 0, NULL, NULL),
  (7, 200158, 100156, 'Default', 'no concentration factor', 0, NULL, NULL),
  (7, 200158, 100159, 'Meaning', '[]: no texts listed', 0, NULL, NULL),
  (7, 200158, 100178, 'Default', 'no unit', 0, NULL, NULL),
  (7, 200158, 100182, 'Default', 'no unit', 0, NULL, NULL),
  (7, 200158, 100186, 'Meaning', '[]: no phases listed', 0, NULL, NULL),
  (7, 200158, 100228, 'Default', 'no value', 0, NULL, NULL),
  (7, 200158, 100229, 'Default', 'no value', 0, NULL, NULL),
  (7, 200158, 100231, 'Meaning', ''''': no text', 0, NULL, NULL),
  (7, 200158, 100234, 'Meaning', 'choice: no text', 0, NULL, NULL),
  (7, 200158, 100235, 'Meaning', '[]: no shares listed', 0, NULL, NULL),
  (7, 200158, 100236, 'Meaning', ''''': no text', 0, NULL, NULL),
  (7, 200158, 100265, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (7, 200158, 100266, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (7, 200158, 100407, 'Meaning', 'choice: no retentate percentage', 0, NULL, NULL),
  (7, 200158, 100409, 'Meaning', '''No'': No', 0, NULL, NULL),
  (17, 200029, 100051, 'Default', 'no bottoms pressure: the model''s own', 0, NULL, NULL),
  (17, 200029, 100065, 'Default', 'no bottoms temperature', 0, NULL, NULL),
  (17, 200029, 100074, 'Default', 'the model''s own liquid-service U (operation default 66)', 0, NULL, NULL),
  (17, 200029, 100076, 'Default', 'the model''s own condensing-service U (operation default 67)', 0, NULL, NULL),
  (17, 200031, 100012, 'Default', 'no condenser', 0, NULL, NULL),
  (17, 200031, 100046, 'Default', 'no outlet temperature: the stream''s own', 0, NULL, NULL),
  (17, 200031, 100051, 'Default', 'no condenser pressure: the model''s own', 0, NULL, NULL),
  (17, 200056, 100023, 'Meaning', '0: no external heat exchanger', 0, NULL, NULL),
  (17, 200056, 100113, 'Default', 'the circulation flow of operation default 36', 0, NULL, '100023'),
  (17, 200056, 100114, 'Default', 'the flow arrangement of operation default 283', 0, NULL, '100023'),
  (17, 200088, 100031, 'Meaning', '0: no key component', 0, NULL, NULL),
  (17, 200088, 100041, 'Meaning', '[]: no components listed', 0, NULL, NULL),
  (17, 200088, 100099, 'Meaning', 'choice: no destination named', 0, NULL, NULL),
  (17, 200088, 100193, 'Default', 'no relative volatilities listed: the model estimates them', 0, NULL, NULL),
  (17, 200088, 100204, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (17, 200091, 100142, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (17, 200091, 100194, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (17, 200091, 100224, 'Default', 'no final temperature', 0, NULL, NULL),
  (17, 200096, 100004, 'Meaning', 'choice: no amount in the record', 0, NULL, NULL),
  (17, 200096, 100007, 'Default', 'no compressibility exponent', 0, NULL, NULL),
  (17, 200096, 100008, 'Meaning', 'choice: no specific cake resistance', 0, NULL, NULL),
  (17, 200096, 100041, 'Meaning', '[]: no components listed', 0, NULL, NULL),
  (17, 200096, 100043, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (17, 200096, 100047, 'Meaning', '[]: no percentages listed', 0, NULL, NULL),
  (17, 200096, 100048, 'Default', 'no moisture percentage', 0, NULL, NULL),
  (17, 200096, 100049, 'Meaning', 'choice: no single percentage', 0, NULL, NULL),
  (17, 200096, 100050, 'Meaning', '[]: no destinations listed', 0, NULL, NULL),
  (17, 200096, 100065, 'Default', 'no temperature', 0, NULL, NULL),
  (17, 200096, 100085, 'Meaning', '[]: no values listed', 0, NULL, NULL),
  (17, 200096, 100099, 'Meaning', '[]: no destination of the components not listed', 0, NULL, NULL),
  (17, 200096, 100154, 'Meaning', '[]: no values listed', 0, NULL, NULL),
  (17, 200096, 100156, 'Default', 'no concentration factor', 0, NULL, NULL),
  (17, 200096, 100159, 'Meaning', '[]: no texts listed', 0, NULL, NULL),
  (17, 200096, 100178, 'Default', 'no unit', 0, NULL, NULL),
  (17, 200096, 100182, 'Default', 'no unit', 0, NULL, NULL),
  (17, 200096, 100186, 'Meaning', '[]: no phases listed', 0, NULL, NULL),
  (17, 200096, 100228, 'Default', 'no value', 0, NULL, NULL),
  (17, 200096, 100229, 'Default', 'no value', 0, NULL, NULL),
  (17, 200096, 100231, 'Meaning', ''''': no text', 0, NULL, NULL),
  (17, 200096, 100234, 'Meaning', 'choice: no text', 0, NULL, NULL),
  (17, 200096, 100235, 'Meaning', '[]: no shares listed', 0, NULL, NULL),
  (17, 200096, 100236, 'Meaning', ''''': no text', 0, NULL, NULL),
  (17, 200096, 100265, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (17, 200096, 100266, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (17, 200096, 100407, 'Meaning', 'choice: no retentate percentage', 0, NULL, NULL),
  (17, 200096, 100409, 'Meaning', '''No'': No', 0, NULL, NULL),
  (19, 200034, 100004, 'Default', 'no layer amount', 0, NULL, NULL),
  (19, 200034, 100068, 'Default', 'no settling time: the settling rate sets it, else none', 0, NULL, NULL),
  (19, 200034, 100094, 'Needed', '', 0, NULL, NULL),
  (19, 200034, 100121, 'Default', 'no settling rate', 0, NULL, NULL),
  (19, 200034, 100234, 'Default', 'no location of the layer amount', 0, NULL, NULL),
  (20, 200076, 100047, 'Default', 'no cell percentage', 0, NULL, '100153'),
  (20, 200076, 100153, 'Default', 'no cell type named', 0, NULL, NULL),
  (20, 200100, 100238, 'Meaning', '[]: no size class', 0, NULL, NULL),
  (20, 200100, 100239, 'Meaning', '[]: no size class', 0, NULL, NULL),
  (20, 200100, 100240, 'Meaning', '[]: no size class', 0, NULL, NULL),
  (21, 200001, 100004, 'Meaning', 'choice: no amount in the record', 0, NULL, NULL),
  (21, 200001, 100007, 'Default', 'no compressibility exponent', 0, NULL, NULL),
  (21, 200001, 100008, 'Meaning', 'choice: no specific cake resistance', 0, NULL, NULL),
  (21, 200001, 100041, 'Meaning', '[]: no components listed', 0, NULL, NULL),
  (21, 200001, 100043, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (21, 200001, 100047, 'Meaning', '[]: no percentages listed', 0, NULL, NULL),
  (21, 200001, 100048, 'Default', 'no moisture percentage', 0, NULL, NULL),
  (21, 200001, 100049, 'Meaning', 'choice: no single percentage', 0, NULL, NULL),
  (21, 200001, 100050, 'Meaning', '[]: no destinations listed', 0, NULL, NULL),
  (21, 200001, 100065, 'Default', 'no temperature', 0, NULL, NULL),
  (21, 200001, 100085, 'Meaning', '[]: no values listed', 0, NULL, NULL),
  (21, 200001, 100099, 'Meaning', '[]: no destination of the components not listed', 0, NULL, NULL),
  (21, 200001, 100154, 'Meaning', '[]: no values listed', 0, NULL, NULL),
  (21, 200001, 100156, 'Default', 'no concentration factor', 0, NULL, NULL),
  (21, 200001, 100159, 'Meaning', '[]: no texts listed', 0, NULL, NULL),
  (21, 200001, 100178, 'Default', 'no unit', 0, NULL, NULL),
  (21, 200001, 100182, 'Default', 'no unit', 0, NULL, NULL),
  (21, 200001, 100186, 'Meaning', '[]: no phases listed', 0, NULL, NULL),
  (21, 200001, 100228, 'Default', 'no value', 0, NULL, NULL),
  (21, 200001, 100229, 'Default', 'no value', 0, NULL, NULL),
  (21, 200001, 100231, 'Meaning', ''''': no text', 0, NULL, NULL),
  (21, 200001, 100234, 'Meaning', 'choice: no text', 0, NULL, NULL),
  (21, 200001, 100235, 'Meaning', '[]: no shares listed', 0, NULL, NULL),
  (21, 200001, 100236, 'Meaning', ''''': no text', 0, NULL, NULL),
  (21, 200001, 100265, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (21, 200001, 100266, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (21, 200001, 100407, 'Meaning', 'choice: no retentate percentage', 0, NULL, NULL),
  (21, 200001, 100409, 'Meaning', '''No'': No', 0, NULL, NULL),
  (21, 200076, 100047, 'Default', 'no cell percentage', 0, NULL, '100153'),
  (21, 200076, 100153, 'Default', 'no cell type named', 0, NULL, NULL),
  (21, 200100, 100238, 'Meaning', '[]: no size class', 0, NULL, NULL),
  (21, 200100, 100239, 'Meaning', '[]: no size class', 0, NULL, NULL),
  (21, 200100, 100240, 'Meaning', '[]: no size class', 0, NULL, NULL),
  (21, 200122, 100004, 'Default', 'no removal amount: the cake record splits the solids', 0, NULL, NULL),
  (21, 200122, 100041, 'Meaning', '[]: no components listed', 0, NULL, NULL),
  (21, 200122, 100234, 'Default', 'no location of the removal amount', 0, NULL, NULL),
  (21, 200122, 100235, 'Meaning', '[]: no shares listed', 0, NULL, NULL),
  (21, 200122, 100236, 'Default', 'no basis of the shares', 0, NULL, NULL),
  (24, 200001, 100004, 'Meaning', 'choice: no amount in the record', 0, NULL, NULL),
  (24, 200001, 100007, 'Default', 'no compressibility exponent', 0, NULL, NULL),
  (24, 200001, 100008, 'Meaning', 'choice: no specific cake resistance', 0, NULL, NULL),
  (24, 200001, 100041, 'Meaning', '[]: no components listed', 0, NULL, NULL),
  (24, 200001, 100043, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (24, 200001, 100047, 'Meaning', '[]: no percentages listed', 0, NULL, NULL),
  (24, 200001, 100048, 'Default', 'no moisture percentage', 0, NULL, NULL),
  (24, 200001, 100049, 'Meaning', 'choice: no single percentage', 0, NULL, NULL),
  (24, 200001, 100050, 'Meaning', '[]: no destinations listed', 0, NULL, NULL),
  (24, 200001, 100065, 'Default', 'no temperature', 0, NULL, NULL),
  (24, 200001, 100085, 'Meaning', '[]: no values listed', 0, NULL, NULL),
  (24, 200001, 100099, 'Meaning', '[]: no destination of the components not listed', 0, NULL, NULL),
  (24, 200001, 100154, 'Meaning', '[]: no values listed', 0, NULL, NULL),
  (24, 200001, 100156, 'Default', 'no concentration factor', 0, NULL, NULL),
  (24, 200001, 100159, 'Meaning', '[]: no texts listed', 0, NULL, NULL),
  (24, 200001, 100178, 'Default', 'no unit', 0, NULL, NULL),
  (24, 200001, 100182, 'Default', 'no unit', 0, NULL, NULL),
  (24, 200001, 100186, 'Meaning', '[]: no phases listed', 0, NULL, NULL),
  (24, 200001, 100228, 'Default', 'no value', 0, NULL, NULL),
  (24, 200001, 100229, 'Default', 'no value', 0, NULL, NULL),
  (24, 200001, 100231, 'Meaning', ''''': no text', 0, NULL, NULL),
  (24, 200001, 100234, 'Meaning', 'choice: no text', 0, NULL, NULL),
  (24, 200001, 100235, 'Meaning', '[]: no shares listed', 0, NULL, NULL),
  (24, 200001, 100236, 'Meaning', ''''': no text', 0, NULL, NULL),
  (24, 200001, 100265, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (24, 200001, 100266, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (24, 200001, 100407, 'Meaning', 'choice: no retentate percentage', 0, NULL, NULL),
  (24, 200001, 100409, 'Meaning', '''No'': No', 0, NULL, NULL),
  (24, 200002, 100116, 'Default', 'no extra time: the run lasts the slurry feed', 0, NULL, NULL),
  (24, 200003, 100004, 'Meaning', 'choice: no amount in the record', 0, NULL, NULL),
  (24, 200003, 100007, 'Default', 'no compressibility exponent', 0, NULL, NULL),
  (24, 200003, 100008, 'Meaning', 'choice: no specific cake resistance', 0, NULL, NULL),
  (24, 200003, 100041, 'Meaning', '[]: no components listed', 0, NULL, NULL),
  (24, 200003, 100043, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (24, 200003, 100047, 'Meaning', '[]: no percentages listed', 0, NULL, NULL),
  (24, 200003, 100048, 'Default', 'no final moisture', 0, NULL, NULL),
  (24, 200003, 100049, 'Default', 'no share of solids', 0, NULL, NULL),
  (24, 200003, 100050, 'Meaning', '[]: no destinations listed', 0, NULL, NULL),
  (24, 200003, 100065, 'Default', 'no temperature', 0, NULL, NULL),
  (24, 200003, 100085, 'Meaning', '[]: no values listed', 0, NULL, NULL),
  (24, 200003, 100099, 'Meaning', '[]: no destination of the components not listed', 0, NULL, NULL),
  (24, 200003, 100154, 'Meaning', '[]: no values listed', 0, NULL, NULL),
  (24, 200003, 100156, 'Default', 'no concentration factor', 0, NULL, NULL),
  (24, 200003, 100159, 'Meaning', '[]: no texts listed', 0, NULL, NULL),
  (24, 200003, 100178, 'Default', 'no unit', 0, NULL, NULL),
  (24, 200003, 100182, 'Default', 'no unit', 0, NULL, NULL),
  (24, 200003, 100186, 'Meaning', '[]: no phases listed', 0, NULL, NULL),
  (24, 200003, 100228, 'Default', 'no value', 0, NULL, NULL),
  (24, 200003, 100229, 'Default', 'no value', 0, NULL, NULL),
  (24, 200003, 100231, 'Meaning', ''''': no text', 0, NULL, NULL),
  (24, 200003, 100234, 'Meaning', 'choice: no text', 0, NULL, NULL),
  (24, 200003, 100235, 'Meaning', '[]: no shares listed', 0, NULL, NULL),
  (24, 200003, 100236, 'Meaning', ''''': no text', 0, NULL, NULL),
  (24, 200003, 100265, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (24, 200003, 100266, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (24, 200003, 100407, 'Meaning', 'choice: no retentate percentage', 0, NULL, NULL),
  (24, 200003, 100409, 'Meaning', '''No'': No', 0, NULL, NULL),
  (45, 200158, 100004, 'Meaning', 'choice: no amount in the record', 0, NULL, NULL),
  (45, 200158, 100007, 'Default', 'no compressibility exponent', 0, NULL, NULL),
  (45, 200158, 100008, 'Meaning', 'choice: no specific cake resistance', 0, NULL, NULL),
  (45, 200158, 100041, 'Meaning', '[]: no components listed', 0, NULL, NULL),
  (45, 200158, 100043, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (45, 200158, 100047, 'Meaning', '[]: no percentages listed', 0, NULL, NULL),
  (45, 200158, 100048, 'Default', 'no moisture percentage', 0, NULL, NULL),
  (45, 200158, 100049, 'Meaning', 'choice: no single percentage', 0, NULL, NULL),
  (45, 200158, 100050, 'Meaning', '[]: no destinations listed', 0, NULL, NULL),
  (45, 200158, 100065, 'Default', 'no temperature', 0, NULL, NULL),
  (45, 200158, 100085, 'Meaning', '[]: no values listed', 0, NULL, NULL),
  (45, 200158, 100099, 'Meaning', '[]: no destination of the components not listed', 0, NULL, NULL),
  (45, 200158, 100154, 'Meaning', '[]: no values listed', 0, NULL, NULL),
  (45, 200158, 100156, 'Default', 'no concentration factor', 0, NULL, NULL),
  (45, 200158, 100159, 'Meaning', '[]: no texts listed', 0, NULL, NULL),
  (45, 200158, 100178, 'Default', 'no unit', 0, NULL, NULL),
  (45, 200158, 100182, 'Default', 'no unit', 0, NULL, NULL),
  (45, 200158, 100186, 'Meaning', '[]: no phases listed', 0, NULL, NULL),
  (45, 200158, 100228, 'Default', 'no value', 0, NULL, NULL),
  (45, 200158, 100229, 'Default', 'no value', 0, NULL, NULL),
  (45, 200158, 100231, 'Meaning', ''''': no text', 0, NULL, NULL),
  (45, 200158, 100234, 'Meaning', 'choice: no text', 0, NULL, NULL),
  (45, 200158, 100235, 'Meaning', '[]: no shares listed', 0, NULL, NULL),
  (45, 200158, 100236, 'Meaning', ''''': no text', 0, NULL, NULL),
  (45, 200158, 100265, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (45, 200158, 100266, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (45, 200158, 100407, 'Meaning', 'choice: no retentate percentage', 0, NULL, NULL),
  (45, 200158, 100409, 'Meaning', '''No'': No', 0, NULL, NULL),
  (47, 200001, 100004, 'Meaning', 'choice: no amount in the record', 0, NULL, NULL),
  (47, 200001, 100007, 'Default', 'no compressibility exponent', 0, NULL, NULL),
  (47, 200001, 100008, 'Meaning', 'choice: no specific cake resistance', 0, NULL, NULL),
  (47, 200001, 100041, 'Meaning', '[]: no components listed', 0, NULL, NULL),
  (47, 200001, 100043, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (47, 200001, 100047, 'Meaning', '[]: no percentages listed', 0, NULL, NULL),
  (47, 200001, 100048, 'Default', 'no moisture percentage', 0, NULL, NULL),
  (47, 200001, 100049, 'Meaning', 'choice: no single percentage', 0, NULL, NULL),
  (47, 200001, 100050, 'Meaning', '[]: no destinations listed', 0, NULL, NULL),
  (47, 200001, 100065, 'Default', 'no temperature', 0, NULL, NULL),
  (47, 200001, 100085, 'Meaning', '[]: no values listed', 0, NULL, NULL),
  (47, 200001, 100099, 'Meaning', '[]: no destination of the components not listed', 0, NULL, NULL),
  (47, 200001, 100154, 'Meaning', '[]: no values listed', 0, NULL, NULL),
  (47, 200001, 100156, 'Default', 'no concentration factor', 0, NULL, NULL),
  (47, 200001, 100159, 'Meaning', '[]: no texts listed', 0, NULL, NULL),
  (47, 200001, 100178, 'Default', 'no unit', 0, NULL, NULL),
  (47, 200001, 100182, 'Default', 'no unit', 0, NULL, NULL),
  (47, 200001, 100186, 'Meaning', '[]: no phases listed', 0, NULL, NULL),
  (47, 200001, 100228, 'Default', 'no value', 0, NULL, NULL),
  (47, 200001, 100229, 'Default', 'no value', 0, NULL, NULL),
  (47, 200001, 100231, 'Meaning', ''''': no text', 0, NULL, NULL),
  (47, 200001, 100234, 'Meaning', 'choice: no text', 0, NULL, NULL),
  (47, 200001, 100235, 'Meaning', '[]: no shares listed', 0, NULL, NULL),
  (47, 200001, 100236, 'Meaning', ''''': no text', 0, NULL, NULL),
  (47, 200001, 100265, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (47, 200001, 100266, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (47, 200001, 100407, 'Meaning', 'choice: no retentate percentage', 0, NULL, NULL),
  (47, 200001, 100409, 'Meaning', '''No'': No', 0, NULL, NULL),
  (54, 200007, 100152, 'Default', 'the temperature rise the model''s energy balance gives', 0, NULL, NULL),
  (56, 200015, 100041, 'Meaning', '[]: no yield listed', 0, NULL, NULL),
  (56, 200015, 100050, 'Meaning', '[]: no phase listed', 0, NULL, NULL),
  (56, 200015, 100082, 'Meaning', '[]: no yield listed', 0, NULL, NULL),
  (56, 200076, 100047, 'Default', 'no cell percentage', 0, NULL, '100153'),
  (56, 200076, 100099, 'Default', 'the default side of the cells', 0, NULL, NULL),
  (56, 200076, 100153, 'Default', 'no cell type named', 0, NULL, NULL),
  (56, 200076, 100159, 'Default', 'no side named', 0, NULL, NULL),
  (58, 200001, 100004, 'Meaning', 'choice: no amount in the record', 0, NULL, NULL),
  (58, 200001, 100007, 'Default', 'no compressibility exponent', 0, NULL, NULL),
  (58, 200001, 100008, 'Meaning', 'choice: no specific cake resistance', 0, NULL, NULL),
  (58, 200001, 100041, 'Meaning', '[]: no components listed', 0, NULL, NULL),
  (58, 200001, 100043, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (58, 200001, 100047, 'Meaning', '[]: no percentages listed', 0, NULL, NULL),
  (58, 200001, 100048, 'Default', 'no moisture percentage', 0, NULL, NULL),
  (58, 200001, 100049, 'Meaning', 'choice: no single percentage', 0, NULL, NULL),
  (58, 200001, 100050, 'Meaning', '[]: no destinations listed', 0, NULL, NULL),
  (58, 200001, 100065, 'Default', 'no temperature', 0, NULL, NULL),
  (58, 200001, 100085, 'Meaning', '[]: no values listed', 0, NULL, NULL),
  (58, 200001, 100099, 'Meaning', '[]: no destination of the components not listed', 0, NULL, NULL),
  (58, 200001, 100154, 'Meaning', '[]: no values listed', 0, NULL, NULL),
  (58, 200001, 100156, 'Default', 'no concentration factor', 0, NULL, NULL),
  (58, 200001, 100159, 'Meaning', '[]: no texts listed', 0, NULL, NULL),
  (58, 200001, 100178, 'Default', 'no unit', 0, NULL, NULL),
  (58, 200001, 100182, 'Default', 'no unit', 0, NULL, NULL),
  (58, 200001, 100186, 'Meaning', '[]: no phases listed', 0, NULL, NULL),
  (58, 200001, 100228, 'Default', 'no value', 0, NULL, NULL),
  (58, 200001, 100229, 'Default', 'no value', 0, NULL, NULL),
  (58, 200001, 100231, 'Meaning', ''''': no text', 0, NULL, NULL),
  (58, 200001, 100234, 'Meaning', 'choice: no text', 0, NULL, NULL),
  (58, 200001, 100235, 'Meaning', '[]: no shares listed', 0, NULL, NULL),
  (58, 200001, 100236, 'Meaning', ''''': no text', 0, NULL, NULL),
  (58, 200001, 100265, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (58, 200001, 100266, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (58, 200001, 100407, 'Meaning', 'choice: no retentate percentage', 0, NULL, NULL),
  (58, 200001, 100409, 'Meaning', '''No'': No', 0, NULL, NULL),
  (59, 200076, 100047, 'Default', 'no cell percentage', 0, NULL, '100153'),
  (59, 200076, 100099, 'Default', 'the default side of the cells', 0, NULL, NULL),
  (59, 200076, 100153, 'Default', 'no cell type named', 0, NULL, NULL),
  (59, 200076, 100159, 'Default', 'no side named', 0, NULL, NULL),
  (64, 200001, 100004, 'Meaning', 'choice: no amount in the record', 0, NULL, NULL),
  (64, 200001, 100007, 'Default', 'no compressibility exponent', 0, NULL, NULL),
  (64, 200001, 100008, 'Meaning', 'choice: no specific cake resistance', 0, NULL, NULL),
  (64, 200001, 100041, 'Meaning', '[]: no components listed', 0, NULL, NULL),
  (64, 200001, 100043, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (64, 200001, 100047, 'Meaning', '[]: no percentages listed', 0, NULL, NULL),
  (64, 200001, 100048, 'Default', 'no moisture percentage', 0, NULL, NULL),
  (64, 200001, 100049, 'Meaning', 'choice: no single percentage', 0, NULL, NULL),
  (64, 200001, 100050, 'Meaning', '[]: no destinations listed', 0, NULL, NULL),
  (64, 200001, 100065, 'Default', 'no temperature', 0, NULL, NULL),
  (64, 200001, 100085, 'Meaning', '[]: no values listed', 0, NULL, NULL),
  (64, 200001, 100099, 'Meaning', '[]: no destination of the components not listed', 0, NULL, NULL),
  (64, 200001, 100154, 'Meaning', '[]: no values listed', 0, NULL, NULL),
  (64, 200001, 100156, 'Default', 'no concentration factor', 0, NULL, NULL),
  (64, 200001, 100159, 'Meaning', '[]: no texts listed', 0, NULL, NULL),
  (64, 200001, 100178, 'Default', 'no unit', 0, NULL, NULL),
  (64, 200001, 100182, 'Default', 'no unit', 0, NULL, NULL),
  (64, 200001, 100186, 'Meaning', '[]: no phases listed', 0, NULL, NULL),
  (64, 200001, 100228, 'Default', 'no value', 0, NULL, NULL),
  (64, 200001, 100229, 'Default', 'no value', 0, NULL, NULL),
  (64, 200001, 100231, 'Meaning', ''''': no text', 0, NULL, NULL),
  (64, 200001, 100234, 'Meaning', 'choice: no text', 0, NULL, NULL),
  (64, 200001, 100235, 'Meaning', '[]: no shares listed', 0, NULL, NULL),
  (64, 200001, 100236, 'Meaning', ''''': no text', 0, NULL, NULL),
  (64, 200001, 100265, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (64, 200001, 100266, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (64, 200001, 100407, 'Meaning', 'choice: no retentate percentage', 0, NULL, NULL),
  (64, 200001, 100409, 'Meaning', '''No'': No', 0, NULL, NULL),
  (64, 200087, 100188, 'Meaning', '[]: no default phases listed', 0, NULL, NULL),
  (64, 200087, 100189, 'Meaning', '[]: no default phases listed', 0, NULL, NULL),
  (64, 200130, 100018, 'Needed', '', 0, NULL, '100023'),
  (64, 200130, 100023, 'Meaning', '0: no circulation', 0, NULL, NULL),
  (64, 200130, 100134, 'Meaning', '0: no filter on the circulation', 0, NULL, NULL),
  (65, 200007, 100022, 'Default', 'the total contents as the basis of the heat effect', 0, NULL, NULL),
  (65, 200007, 100031, 'Meaning', '0: no key component', 0, NULL, NULL),
  (65, 200007, 100132, 'Default', 'no heat effect', 0, NULL, NULL),
  (66, 200100, 100238, 'Meaning', '[]: no size class', 0, NULL, NULL),
  (66, 200100, 100239, 'Meaning', '[]: no size class', 0, NULL, NULL),
  (66, 200100, 100240, 'Meaning', '[]: no size class', 0, NULL, NULL),
  (74, 200129, 100004, 'Meaning', 'choice: the spray rate and time set it', 0, NULL, NULL),
  (74, 200129, 100040, 'Default', 'the spray rate of operation default 270', 0, NULL, NULL),
  (74, 200129, 100046, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (74, 200129, 100065, 'Meaning', 'choice: no stage temperature', 0, NULL, NULL),
  (74, 200129, 100068, 'Default', 'the stage''s spray sets its time (operation default 170 where nothing does)', 0, NULL, NULL),
  (74, 200129, 100244, 'Meaning', 'choice: the pan''s own speed', 0, NULL, NULL),
  (74, 200129, 100245, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (74, 200129, 100367, 'Meaning', 'any: read and kept, the engine uses it nowhere', 0, NULL, NULL),
  (75, 200010, 100066, 'Meaning', 'choice: the final temperature of field 100070', 0, NULL, NULL),
  (75, 200010, 100067, 'Default', 'the time sets the cooling rate', 0, NULL, NULL),
  (75, 200010, 100070, 'Needed', '', 0, '100066', NULL),
  (75, 200100, 100238, 'Meaning', '[]: no size class', 0, NULL, NULL),
  (75, 200100, 100239, 'Meaning', '[]: no size class', 0, NULL, NULL),
  (75, 200100, 100240, 'Meaning', '[]: no size class', 0, NULL, NULL),
  (80, 200100, 100238, 'Meaning', '[]: no size class', 0, NULL, NULL),
  (80, 200100, 100239, 'Meaning', '[]: no size class', 0, NULL, NULL),
  (80, 200100, 100240, 'Meaning', '[]: no size class', 0, NULL, NULL),
  (83, 200143, 100068, 'Meaning', '0: no extra time', 0, NULL, NULL),
  (90, 200007, 100022, 'Default', 'the total contents as the basis of the heat effect', 0, NULL, NULL),
  (90, 200007, 100031, 'Meaning', '0: no key component', 0, NULL, NULL),
  (90, 200007, 100132, 'Default', 'no heat effect', 0, NULL, NULL),
  (90, 200086, 100164, 'Default', 'no final temperature', 0, NULL, NULL),
  (90, 200086, 100184, 'Default', 'no heat loss or input', 0, NULL, NULL),
  (90, 200086, 100192, 'Default', 'no heat mode', 0, NULL, NULL);
-- The groups an operation may go without: what it takes where it holds none (field type 0: the
-- group at every index; -N: the group of index N alone). A group without such a row, looked up
-- and not held, has each of its fields judged as not given.
INSERT INTO OperationField (OperationTypeID, GroupTypeID, FieldTypeID, NotGiven, Taken, ZeroNotGiven, UnlessGiven, WhenGiven) VALUES
  (0, 200007, 0, 'Meaning', 'any: no heat effect', 0, NULL, NULL),
  (0, 200011, 0, 'Meaning', 'any: no utility: no service is charged with the duty', 0, NULL, NULL),
  (0, 200070, 0, 'Meaning', 'any: no labour is counted', 0, NULL, NULL),
  (0, 200081, 0, 'Meaning', 'any: no measured property', 0, NULL, NULL),
  (0, 200082, 0, 'Meaning', 'any: no other cost', 0, NULL, NULL),
  (0, 200085, 0, 'Meaning', 'any: no heat loss or input', 0, NULL, NULL),
  (0, 200094, 0, 'Meaning', 'any: no power is counted', 0, NULL, NULL),
  -- The component records their operations may go without: each component goes as the model's
  -- own rule sends it.
  (1, 200003, 0, 'Meaning', 'any: no component record', 0, NULL, NULL),
  (4, 200003, 0, 'Meaning', 'any: no component record', 0, NULL, NULL),
  (86, 200003, 0, 'Meaning', 'any: no component record', 0, NULL, NULL),
  (7, 200003, 0, 'Meaning', 'any: no component record', 0, NULL, NULL),
  (7, 200158, 0, 'Meaning', 'any: no component record', 0, NULL, NULL),
  (17, 200096, 0, 'Meaning', 'any: no component record', 0, NULL, NULL),
  (21, 200001, 0, 'Meaning', 'any: no component record', 0, NULL, NULL),
  (24, 200001, -300054, 'Meaning', 'any: no component record', 0, NULL, NULL),
  (24, 200003, 0, 'Meaning', 'any: no component record', 0, NULL, NULL),
  (32, 200003, -300085, 'Meaning', 'any: no component record', 0, NULL, NULL),
  (45, 200158, 0, 'Meaning', 'any: no component record', 0, NULL, NULL),
  (58, 200001, 0, 'Meaning', 'any: no component record', 0, NULL, NULL),
  (63, 200001, 0, 'Meaning', 'any: no component record', 0, NULL, NULL),
  (63, 200087, 0, 'Meaning', 'any: no component record', 0, NULL, NULL),
  (64, 200001, 0, 'Meaning', 'any: no component record', 0, NULL, NULL),
  (82, 200016, 0, 'Meaning', 'any: no component record', 0, NULL, NULL),
  (82, 200096, 0, 'Meaning', 'any: no component record', 0, NULL, NULL),
  -- A multi-drop separator's split is one of three records: the others go without it.
  (47, 200001, 0, 'Meaning', 'any: no component record: the split is another record''s', 0, NULL, NULL),
  -- A multi-drop separator's second and third washes and the wash after the discharge: none.
  (47, 200004, -300001, 'Meaning', 'any: no second wash', 0, NULL, NULL),
  (47, 200004, -300002, 'Meaning', 'any: no third wash', 0, NULL, NULL),
  (47, 200004, -300013, 'Meaning', 'any: no wash after the discharge', 0, NULL, NULL),
  (47, 200009, -300001, 'Meaning', 'any: no second wash to send', 0, NULL, NULL),
  (47, 200009, -300002, 'Meaning', 'any: no third wash to send', 0, NULL, NULL),
  (47, 200009, -300013, 'Meaning', 'any: no wash after the discharge to send', 0, NULL, NULL),
  (47, 200158, -300001, 'Meaning', 'any: no second wash to split', 0, NULL, NULL),
  (47, 200158, -300002, 'Meaning', 'any: no third wash to split', 0, NULL, NULL),
  (47, 200002, -300001, 'Meaning', 'any: no second wash to time', 0, NULL, NULL),
  (47, 200002, -300002, 'Meaning', 'any: no third wash to time', 0, NULL, NULL),
  (47, 200002, -300013, 'Meaning', 'any: no wash after the discharge to time', 0, NULL, NULL),
  -- Optional charges: nothing is charged.
  (29, 200004, 0, 'Meaning', 'any: no gas is let in', 0, NULL, NULL),
  (54, 200004, 0, 'Meaning', 'any: nothing is charged', 0, NULL, NULL),
  (90, 200004, -300003, 'Meaning', 'any: nothing is charged', 0, NULL, NULL),
  -- Optional outlet records: the stream goes where and as the operation sends it.
  (2, 200009, 0, 'Meaning', 'any: no outlet record', 0, NULL, NULL),
  (11, 200009, 0, 'Meaning', 'any: no outlet record', 0, NULL, NULL),
  (12, 200009, -300017, 'Meaning', 'any: no waste outlet record', 0, NULL, NULL),
  (15, 200009, 0, 'Meaning', 'any: no outlet record', 0, NULL, NULL),
  (28, 200009, 0, 'Meaning', 'any: no outlet record', 0, NULL, NULL),
  (29, 200009, 0, 'Meaning', 'any: no outlet record', 0, NULL, NULL),
  (32, 200009, 0, 'Meaning', 'any: no outlet record', 0, NULL, NULL),
  (38, 200009, -300032, 'Meaning', 'any: no outlet record', 0, NULL, NULL),
  (39, 200009, -300025, 'Meaning', 'any: no outlet record', 0, NULL, NULL),
  (39, 200009, -300032, 'Meaning', 'any: no feed record', 0, NULL, NULL),
  (41, 200009, -300032, 'Meaning', 'any: no outlet record', 0, NULL, NULL),
  (43, 200009, 0, 'Meaning', 'any: no outlet record', 0, NULL, NULL),
  (44, 200009, 0, 'Meaning', 'any: no outlet record', 0, NULL, NULL),
  (45, 200009, -300028, 'Meaning', 'any: no outlet record', 0, NULL, NULL),
  (66, 200009, -300032, 'Meaning', 'any: no outlet record', 0, NULL, NULL),
  (74, 200009, -300050, 'Meaning', 'any: no outlet record', 0, NULL, NULL),
  (74, 200009, -300051, 'Meaning', 'any: no outlet record', 0, NULL, NULL),
  (79, 200009, -300032, 'Meaning', 'any: no outlet record', 0, NULL, NULL),
  (80, 200009, -300050, 'Meaning', 'any: no outlet record', 0, NULL, NULL),
  (83, 200009, -300050, 'Meaning', 'any: no outlet record', 0, NULL, NULL),
  (88, 200009, 0, 'Meaning', 'any: no outlet record', 0, NULL, NULL),
  (89, 200009, 0, 'Meaning', 'any: no outlet record', 0, NULL, NULL),
  -- Optional stages and services of their operations.
  (4, 200142, 0, 'Meaning', 'any: no gas service', 0, NULL, NULL),
  (86, 200142, 0, 'Meaning', 'any: no gas service', 0, NULL, NULL),
  (84, 200142, 0, 'Meaning', 'any: no gas service', 0, NULL, NULL),
  (85, 200142, 0, 'Meaning', 'any: no gas service', 0, NULL, NULL),
  (17, 200029, 0, 'Meaning', 'any: no bottoms record', 0, NULL, NULL),
  (82, 200029, 0, 'Meaning', 'any: no bottoms record', 0, NULL, NULL),
  (17, 200031, 0, 'Meaning', 'any: no condenser', 0, NULL, NULL),
  (82, 200031, 0, 'Meaning', 'any: no condenser', 0, NULL, NULL),
  (17, 200088, 0, 'Meaning', 'any: no layers split by partition', 0, NULL, NULL),
  (82, 200088, 0, 'Meaning', 'any: no layers split by partition', 0, NULL, NULL),
  (17, 200091, 0, 'Meaning', 'any: no stop condition', 0, NULL, NULL),
  (24, 200002, 0, 'Meaning', 'any: no times record: the wash''s own rates', 0, NULL, NULL),
  (63, 200015, 0, 'Meaning', 'any: no yields', 0, NULL, NULL),
  (82, 200015, 0, 'Meaning', 'any: no yields', 0, NULL, NULL),
  (63, 200123, 0, 'Meaning', 'any: no record of its own', 0, NULL, NULL),
  (20, 200076, 0, 'Meaning', 'any: no cells', 0, NULL, NULL),
  (21, 200076, 0, 'Meaning', 'any: no cells', 0, NULL, NULL),
  (56, 200076, 0, 'Meaning', 'any: no cells', 0, NULL, NULL),
  (59, 200076, 0, 'Meaning', 'any: no cells', 0, NULL, NULL),
  (21, 200122, 0, 'Meaning', 'any: no removal record', 0, NULL, NULL),
  (54, 200007, 0, 'Meaning', 'any: no heat effect', 0, NULL, NULL),
  (74, 200128, -300065, 'Meaning', 'any: no such stage', 0, NULL, NULL),
  (74, 200128, -300066, 'Meaning', 'any: no such stage', 0, NULL, NULL),
  (74, 200128, -300067, 'Meaning', 'any: no such stage', 0, NULL, NULL),
  (74, 200128, -300068, 'Meaning', 'any: no such stage', 0, NULL, NULL),
  (74, 200129, -300065, 'Meaning', 'any: no such stage', 0, NULL, NULL),
  (74, 200129, -300066, 'Meaning', 'any: no such stage', 0, NULL, NULL),
  (74, 200129, -300067, 'Meaning', 'any: no such stage', 0, NULL, NULL),
  (74, 200129, -300068, 'Meaning', 'any: no such stage', 0, NULL, NULL),
  (75, 200010, 0, 'Meaning', 'any: no such stage', 0, NULL, NULL),
  (83, 200144, -300065, 'Meaning', 'any: no such stage', 0, NULL, NULL),
  (83, 200144, -300066, 'Meaning', 'any: no such stage', 0, NULL, NULL),
  (83, 200144, -300067, 'Meaning', 'any: no such stage', 0, NULL, NULL),
  (83, 200144, -300068, 'Meaning', 'any: no such stage', 0, NULL, NULL),
  (90, 200086, 0, 'Meaning', 'any: no heating or cooling', 0, NULL, NULL);
-- Groups looked up by lists and by the charge, heat and stage readers, which these operations
-- may go without.
INSERT INTO OperationField (OperationTypeID, GroupTypeID, FieldTypeID, NotGiven, Taken, ZeroNotGiven, UnlessGiven, WhenGiven) VALUES
  (15, 200001, -300040, 'Meaning', 'any: no component record', 0, NULL, NULL),
  (24, 200001, -300055, 'Meaning', 'any: no component record', 0, NULL, NULL),
  (32, 200003, -300086, 'Meaning', 'any: no component record', 0, NULL, NULL),
  (64, 200087, 0, 'Meaning', 'any: no component record', 0, NULL, NULL),
  (15, 200004, 0, 'Meaning', '[]: nothing is charged', 0, NULL, NULL),
  (17, 200004, 0, 'Meaning', '[]: nothing is charged', 0, NULL, NULL),
  (25, 200004, 0, 'Meaning', '[]: nothing is charged', 0, NULL, NULL),
  (63, 200004, 0, 'Meaning', '[]: nothing is charged', 0, NULL, NULL),
  (82, 200004, 0, 'Meaning', '[]: nothing is charged', 0, NULL, NULL),
  (52, 200004, 0, 'Meaning', '[]: nothing is charged', 0, NULL, NULL),
  (52, 200029, 0, 'Meaning', 'any: no bottoms record', 0, NULL, NULL),
  (52, 200031, 0, 'Meaning', 'any: no condenser', 0, NULL, NULL),
  (56, 200015, 0, 'Meaning', 'any: no yields', 0, NULL, NULL),
  (63, 200040, 0, 'Meaning', 'any: no reactions', 0, NULL, NULL),
  (17, 200056, 0, 'Meaning', 'any: no heat exchanger', 0, NULL, NULL),
  (82, 200056, 0, 'Meaning', 'any: no heat exchanger', 0, NULL, NULL),
  (82, 200091, 0, 'Meaning', 'any: no stop condition', 0, NULL, NULL),
  (20, 200100, 0, 'Meaning', 'any: no size distribution', 0, NULL, NULL),
  (21, 200100, 0, 'Meaning', 'any: no size distribution', 0, NULL, NULL),
  (66, 200100, 0, 'Meaning', 'any: no size distribution', 0, NULL, NULL),
  (75, 200100, 0, 'Meaning', 'any: no size distribution', 0, NULL, NULL),
  (80, 200100, 0, 'Meaning', 'any: no size distribution', 0, NULL, NULL),
  (64, 200130, 0, 'Meaning', 'any: no circulation', 0, NULL, NULL),
  (83, 200143, 0, 'Meaning', 'any: no extra time', 0, NULL, NULL),
  -- A quench splits by percent or by ratio, or not at all; its charges are a list.
  (22, 200001, 0, 'Meaning', 'any: no split by percent', 0, NULL, NULL),
  (22, 200016, 0, 'Meaning', 'any: no split by ratio', 0, NULL, NULL),
  (22, 200004, 0, 'Meaning', '[]: nothing is charged', 0, NULL, NULL),
  (23, 200001, 0, 'Meaning', 'any: no split by percent', 0, NULL, NULL),
  (23, 200016, 0, 'Meaning', 'any: no split by ratio', 0, NULL, NULL),
  (23, 200004, 0, 'Meaning', '[]: nothing is charged', 0, NULL, NULL),
  (87, 200004, -300065, 'Meaning', 'any: no further wash', 0, NULL, NULL),
  (87, 200004, -300066, 'Meaning', 'any: no further wash', 0, NULL, NULL),
  (87, 200004, -300067, 'Meaning', 'any: no further wash', 0, NULL, NULL),
  (87, 200004, -300068, 'Meaning', 'any: no further wash', 0, NULL, NULL);
-- Lists whose every entry an operation may go without: the reader of the list takes no entry
-- at all as it takes a list given empty.
INSERT INTO OperationField (OperationTypeID, GroupTypeID, FieldTypeID, NotGiven, Taken, ZeroNotGiven, UnlessGiven, WhenGiven) VALUES
  (0, 200026, 0, 'Meaning', '[]: no vent record: the emissions take the default model''s own values', 0, NULL, NULL),
  (0, 200117, 0, 'Meaning', '[]: no emission-control path: the vents go to the air untreated', 0, NULL, NULL),
  (90, 200004, 0, 'Meaning', '[]: nothing is charged', 0, NULL, NULL),
  (56, 200004, 0, 'Meaning', '[]: no feed record: the feed vessel''s contents', 0, NULL, NULL),
  (63, 200009, 0, 'Meaning', '[]: no transfer of its own', 0, NULL, NULL),
  -- A continuous distillation's and decanter's further feeds: none, the unit's own inflow alone.
  (38, 200004, 0, 'Meaning', '[]: no further feed', 0, NULL, NULL),
  (79, 200004, 0, 'Meaning', '[]: no further feed', 0, NULL, NULL),
  -- A cut without a cell record takes no cells: they stay on the column.
  (12, 200076, 0, 'Meaning', '[]: the cut takes no cells', 0, NULL, NULL);
-- END OperationField rows

-- How a message names a field type: in the words of the field's own table, with its number.
-- GroupTypeID 0 names it in every group type; a group type's own row names it there (one
-- field type means another thing in a utility's group than in a charge). A field type without
-- a row is named by its number alone.
CREATE TABLE FieldTypeName (
  FieldTypeID INTEGER NOT NULL,
  GroupTypeID INTEGER NOT NULL DEFAULT 0,
  Name        TEXT NOT NULL CHECK (trim(Name) <> ''),
  PRIMARY KEY (FieldTypeID, GroupTypeID)
);
INSERT INTO FieldTypeName (FieldTypeID, GroupTypeID, Name) VALUES
  -- a pressure transfer's pressures before and after (elsewhere 100257 is a still's vent option)
  (100256, 200111, 'source pressure'), (100257, 200111, 'destination pressure'),
  (100256, 200112, 'source pressure after the transfer'), (100257, 200112, 'destination pressure after the transfer'),
  -- the charges' and the transfers' own
  (100004, 0, 'amount'), (100005, 0, 'second filter units'), (100017, 0, 'material''s own density flag'),
  (100018, 0, 'flow rate'), (100019, 0, 'source units'), (100023, 0, 'heat-exchanger units'),
  (100031, 0, 'key component'), (100033, 0, 'stream label'), (100041, 0, 'material'),
  (100046, 200004, 'heat-exchanger outlet temperature'), (100046, 200009, 'heat-exchanger outlet temperature'),
  (100048, 0, 'cake moisture percent'), (100049, 0, 'cake solids percent'), (100060, 0, 'target basis'),
  (100061, 0, 'portion lead time'), (100068, 0, 'time'), (100068, 200004, 'charge time'),
  (100068, 200009, 'transfer time'), (100069, 0, 'destination units'), (100078, 0, 'pass-through units'),
  (100091, 0, 'company code'), (100092, 0, 'stream category'), (100114, 0, 'flow arrangement'),
  (100117, 0, 'holding unit'), (100123, 0, 'portion interval'), (100134, 0, 'filter units'),
  (100145, 0, 'start delay'), (100146, 0, 'portion count'), (100165, 0, 'source quantity'),
  (100166, 0, 'source stream name'), (100177, 0, 'utility of the in-line heat exchanger'),
  (100183, 0, 'column loading rate'), (100196, 0, 'target amount'), (100197, 0, 'amount option'),
  (100198, 0, 'shortfall rule'), (100267, 0, 'target component'), (100269, 0, 'source vessel units'),
  (100270, 0, 'reference material'), (100271, 0, 'amount in bed volumes'), (100281, 0, 'column linear velocity'),
  (100406, 0, 'amount the destination is to hold'),
  -- a heating or cooling service and a utility
  (100090, 0, 'utility'), (100046, 200011, 'supply temperature'), (100131, 0, 'return temperature'),
  (100051, 0, 'pressure'), (100065, 0, 'final temperature'), (100410, 0, 'supply temperature'),
  (100412, 0, 'return temperature'),
  -- labour, equipment and the vents
  (100006, 0, 'labour start delay'), (100014, 0, 'labour duration'), (100045, 0, 'number of operators'),
  (100157, 0, 'labour grade'), (100094, 0, 'equipment'), (100107, 0, 'air-emission model'),
  (100003, 0, 'agitator speed'), (100002, 0, 'agitator'), (100012, 0, 'condenser units'),
  (100024, 0, 'heating or cooling device'), (100101, 0, 'elevation'), (100257, 0, 'vent option'),
  (100234, 0, 'text'), (100099, 0, 'destination named'), (100030, 0, 'gas source units'),
  (100062, 0, 'reflux ratio'), (100047, 0, 'percentage'), (100050, 0, 'phase'),
  (100022, 0, 'heat-effect basis'), (100025, 0, 'heat of reaction'), (100057, 0, 'reaction set'),
  (100058, 0, 'heat mode'), (100074, 0, 'liquid-service heat-transfer coefficient'),
  (100076, 0, 'condensing-service heat-transfer coefficient'), (100244, 0, 'speed'),
  (100318, 0, 'impeller speed'), (100319, 0, 'chopper speed'), (100052, 0, 'pressure'),
  -- filtration, drying and the solids
  (100007, 0, 'compressibility exponent'), (100008, 0, 'specific cake resistance'), (100016, 0, 'filter units'),
  (100083, 0, 'centrifuge units'), (100084, 0, 'number of drops'), (100120, 0, 'drying rate'),
  (100169, 0, 'filtration time'), (100170, 0, 'medium resistance'), (100172, 0, 'largest pressure drop'),
  (100175, 0, 'largest cake depth'), (100176, 0, 'smallest flow'), (100178, 0, 'compressibility pressure unit'),
  (100182, 0, 'specific cake resistance unit'), (100228, 0, 'initial moisture'), (100229, 0, 'final moisture'),
  (100237, 0, 'largest particle size'), (100073, 0, 'washing mode'), (100142, 0, 'removal percent'),
  (100156, 0, 'concentration factor'), (100407, 0, 'retentate percentage'), (100295, 0, 'percent retained'),
  -- vessels, pressures and temperatures
  (100027, 0, 'pressure limits'), (100036, 0, 'pressure limits'), (100080, 0, 'volumetric flow'),
  (100136, 0, 'final pressure'), (100066, 0, 'final temperature'), (100067, 0, 'cooling rate'),
  (100070, 0, 'final temperature'), (100164, 0, 'final temperature'), (100184, 0, 'heat loss or input'),
  (100185, 0, 'processing rate'), (100191, 0, 'transfer named'), (100192, 0, 'heat mode'),
  (100095, 0, 'equipment text'), (100081, 0, 'basis phase of the key component'), (100043, 200096, 'layer name'),
  (100411, 0, 'utility flow'), (100273, 0, 'cut start'), (100421, 0, 'cleaning mode'),
  -- stills, membranes, cells, coating and freeze-drying
  (100202, 0, 'distillate rate'), (100203, 0, 'boil-up rate'), (100351, 0, 'boiling time'),
  (100266, 0, 'bottoms stream'), (100418, 0, 'layer refluxed'), (100149, 0, 'device type'),
  (100150, 0, 'number of passes'), (100151, 0, 'time per pass'), (100153, 0, 'cell type'),
  (100159, 0, 'side'), (100155, 0, 'permeate flux'), (100158, 0, 'operating mode'), (100395, 0, 'recycle'),
  (100040, 0, 'spray rate'), (100405, 0, 'time after coating'), (100213, 0, 'number of stages'),
  (100335, 0, 'weight gain'), (100337, 0, 'coating efficiency'), (100349, 0, 'inlet air flow'),
  (100247, 0, 'heat of sublimation'), (100248, 0, 'prefreezing time'), (100249, 0, 'prefreezing value'),
  (100250, 0, 'sublimation time'), (100251, 0, 'sublimation value'), (100253, 0, 'desorption time'),
  (100254, 0, 'desorption pressure'), (100256, 0, 'gas'), (100258, 0, 'pressure step time before the transfer'),
  (100259, 0, 'pressure step time after the transfer'), (100274, 0, 'gradient start percentage'),
  (100275, 0, 'gradient end percentage'),
  -- the component records' lists and texts
  (100043, 0, 'name'), (100085, 0, 'ratio'), (100186, 0, 'source phase'), (100186, 200009, 'phase to transfer'),
  (100188, 0, 'default source phase'), (100189, 0, 'default destination phase'), (100231, 0, 'moisture basis'),
  (100235, 0, 'component share'), (100236, 0, 'amount basis'), (100265, 0, 'stream named'),
  (100409, 0, 'stay-in-vessel flag'), (100082, 0, 'yield mass fraction'), (100193, 0, 'relative volatility'),
  (100204, 0, 'partition coefficient'), (100238, 0, 'lower particle size'), (100239, 0, 'upper particle size'),
  (100240, 0, 'size class mass fraction'),
  -- read and kept, used nowhere
  (100054, 0, 'unused units'), (100154, 0, 'unused value'), (100245, 0, 'unused value'), (100367, 0, 'unused value'),
  (100246, 0, 'unused text'), (100263, 0, 'unused text'), (100264, 0, 'unused text'),
  -- temperatures, times and heat
  (100046, 200031, 'condenser temperature'), (100046, 200056, 'final temperature'),
  (100046, 200098, 'heated gas temperature'), (100046, 200128, 'outlet temperature'),
  (100046, 200129, 'outlet temperature'), (100245, 200098, 'gas humidity'), (100264, 200098, 'gas type'),
  (100029, 0, 'hold time'), (100162, 0, 'heat-up time'), (100163, 0, 'cool-down time'), (100072, 0, 'feed time'),
  (100116, 0, 'after-charge time'), (100135, 0, 'age time at reflux'), (100346, 0, 'settling time'),
  (100148, 0, 'no-time flag'), (100132, 0, 'specific heat effect'), (100152, 200007, 'temperature rise'),
  (100160, 0, 'preheater outlet temperature'), (100161, 0, 'cooler outlet temperature'),
  (100190, 0, 'heat-loss reference area'), (100223, 0, 'power'), (100113, 0, 'circulation flow'),
  (100181, 0, 'service option'), (100181, 200142, 'service text'),
  -- separations, end points and targets
  (100039, 0, 'cake dry bulk density'), (100121, 0, 'settling rate'), (100122, 0, 'layer to transfer'),
  (100141, 0, 'concentrate end-point amount'), (100194, 0, 'end-point type'), (100199, 0, 'concentrate end-point type'),
  (100200, 0, 'end-point direction'), (100201, 0, 'concentration factor'), (100224, 0, 'final temperature'),
  (100216, 0, 'vented amount target'), (100218, 0, 'fraction basis'), (100290, 0, 'hold-up target'),
  (100291, 0, 'fraction target'), (100232, 0, 'area for drying'), (100233, 0, 'constant mass flux rate'),
  (100317, 0, 'cake capacity per drop'), (100345, 0, 'filter-dryer units'), (100088, 0, 'auxiliary units'),
  (100100, 0, 'piping units'), (100408, 0, 'clean-in-place units'), (100399, 0, 'vapour moves too'),
  (100417, 0, 'vent-through-destination switch'), (100093, 0, 'vent setting'),
  -- columns, reactions and outside models
  (100276, 0, 'start reference material'), (100277, 0, 'end reference material'),
  (100278, 0, 'start reference unit'), (100279, 0, 'end reference unit'), (100280, 0, 'feed units'),
  (100283, 0, 'valid phases'), (100294, 0, 'property method'), (100398, 0, 'spread feeds over the reaction'),
  (100304, 0, 'model workbook path'), (100315, 0, 'user parameter name'), (100316, 0, 'user parameter value'),
  -- measured properties, costs, solids forms and equipment states
  (100167, 0, 'property value'), (100168, 0, 'property kind'), (100179, 0, 'cost item'), (100180, 0, 'cost'),
  (100242, 200103, 'tablet weight'), (100242, 200108, 'weight of 10 tablets'),
  (100242, 200150, 'filled capsule weight'), (100389, 0, 'empty capsule weight'),
  (100383, 0, 'encapsulation speed'), (100370, 0, 'mass throughput'), (100260, 0, 'container material'),
  (100344, 200153, 'void fraction'), (100413, 0, 'equipment state'), (100414, 0, 'state value'),
  (100415, 0, 'state variable'), (100416, 0, 'state variable value'),
  -- the vents' emission records and paths
  (100098, 0, 'emission method factor'), (100103, 0, 'air leak rate'), (100152, 200026, 'temperature margin'),
  (100282, 0, 'liquid basis'), (100298, 0, 'activity-coefficient model'), (100299, 0, 'emission-control path'),
  (100301, 0, 'skip air emissions'), (100308, 0, 'activity coefficient'), (100311, 0, 'activity-coefficient component'),
  (100309, 0, 'Henry''s constant component'), (100310, 0, 'Henry''s law component'),
  (100343, 0, 'composition component'), (100344, 200026, 'composition amount'), (100341, 0, 'additional volume'),
  (100342, 0, 'initial pressure'), (100358, 0, 'system temperature'), (100359, 0, 'sweep gas flow'),
  (100419, 0, 'reference mass-transfer coefficient'), (100420, 0, 'reference molecular weight'),
  (100422, 0, 'calculation text');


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
-- Beside the map the run bounds what only the material library can compute: each temperature
-- correlation of a material, evaluated as the library evaluates it, gives values within its
-- quantity's bounds (PropertyCorrelation); the heat of a reaction per kilogram of its key
-- component lies within an energy per mass; a reaction's coefficients are given, not 0, and
-- times its components' molecular weights they balance.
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
-- b), compared ignoring case where the readers do. An open domain lists only the texts the
-- engine acts on, beside the plant's own: a text that is no member is the plant's, unless it
-- equals one ignoring case and surrounding blanks, a near miss the reader would not take.
CREATE TABLE ColumnDomain (
  Domain     TEXT NOT NULL,
  Scope      TEXT NOT NULL DEFAULT '',
  Members    TEXT NOT NULL,
  IgnoreCase INTEGER NOT NULL DEFAULT 0 CHECK (IgnoreCase IN (0, 1)),
  Open       INTEGER NOT NULL DEFAULT 0 CHECK (Open IN (0, 1)),
  PRIMARY KEY (Domain, Scope)
);
-- NULL in a type column is no member of its domain, an error naming the row, unless its domain
-- gives NULL a meaning here.
CREATE TABLE DomainNull (
  Domain  TEXT PRIMARY KEY,
  Meaning TEXT NOT NULL
);
INSERT INTO DomainNull (Domain, Meaning) VALUES
  ('Unit', 'no unit: the value''s own, or none'),
  ('Whole', 'no number'),
  ('Date', 'no date'),
  ('GroupIndex', 'no index: the group is its operation''s one of its type'),
  ('Databank', 'no databank: the material is the user''s own'),
  ('MaterialText', 'no text'),
  ('AlgorithmOption', 'no option: the usual scheduling rules'),
  -- The map's own rules: a field type's rule for one operation type leaves NULL what its rule
  -- for every operation says.
  ('MapSeverity', 'what the rule for every operation says'),
  ('Database', 'no table: a kind of value the engine knows by itself (a key, a code, a model)');
-- The quantities a value may hold and their bounds, in internal units: one table for every
-- value the run judges, a parameter field's (FieldTypeQuantity), a column's (ColumnClass,
-- PropertyQuantity) and what a library correlation gives (PropertyCorrelation). A value lies
-- from Low to High (NULL: no bound on that side), Low itself refused where Above is 1, only
-- whole numbers where Whole is 1; a value nearer 0 than Smallest, and not 0, stands for
-- nothing a plant does and only overflows what is computed from it. Noun and Unit name the
-- quantity and its internal unit in a fault. The bounds are those of any plant, not
-- engineering judgement: beyond them no plant goes. A quantity named Positive... is its
-- namesake where 0 means nothing (a diameter, a motor's drive); its namesake admits 0 where a
-- field's 0 has a meaning of its own (no clearance, a default taken). The engine names the
-- quantity of each unit it knows by these names (Amount, Time, Flow, Pressure, ...).
CREATE TABLE ValueQuantity (
  Quantity TEXT PRIMARY KEY,
  Noun     TEXT NOT NULL,
  Unit     TEXT NOT NULL DEFAULT '',
  Low      REAL,
  High     REAL,
  Above    INTEGER NOT NULL DEFAULT 0 CHECK (Above IN (0, 1)),
  Smallest REAL NOT NULL DEFAULT 0 CHECK (Smallest >= 0),
  Whole    INTEGER NOT NULL DEFAULT 0 CHECK (Whole IN (0, 1)),
  -- A difference: its unit converts without the unit's offset (5 C of difference is 5 K).
  Difference INTEGER NOT NULL DEFAULT 0 CHECK (Difference IN (0, 1))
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
-- The temperature correlations of the materials' property tables that the material library
-- evaluates, each standing for a property of the quantity its values hold: the property rows
-- First to Last (its elements, its lower and upper temperature limits where it has them, then
-- the rows naming its value's and its temperature's units). Each is judged as the library
-- evaluates it over its own temperature range, or over Low to High (K) where its elements give
-- none, and below the material's critical temperature where BelowCritical is 1 (a latent heat
-- or a vapour pressure stands for nothing above it): every value it gives there lies within
-- its quantity's bounds, and the range within a temperature's.
CREATE TABLE PropertyCorrelation (
  First         INTEGER PRIMARY KEY,
  Last          INTEGER NOT NULL,
  Quantity      TEXT NOT NULL REFERENCES ValueQuantity (Quantity),
  Meaning       TEXT NOT NULL,
  Low           REAL NOT NULL,
  High          REAL NOT NULL,
  BelowCritical INTEGER NOT NULL DEFAULT 0 CHECK (BelowCritical IN (0, 1))
);
INSERT INTO PropertyCorrelation (First, Last, Quantity, Meaning, Low, High, BelowCritical) VALUES
  (138, 148, 'VaporPressure', 'vapour pressure', 200, 600, 1),
  (72, 80, 'PositiveHeatCapacityPerMole', 'ideal-gas heat capacity', 200, 600, 0),
  (94, 102, 'PositiveHeatCapacityPerMole', 'liquid heat capacity', 200, 600, 0),
  (429, 437, 'PositiveHeatCapacityPerMole', 'solid heat capacity', 200, 600, 0),
  (150, 158, 'LatentHeat', 'heat of vaporization', 200, 600, 1),
  (159, 165, 'LatentHeat', 'heat of vaporization (Watson)', 200, 600, 1),
  (119, 127, 'PositiveMolarDensity', 'liquid density', 200, 600, 0),
  (420, 428, 'PositiveMolarDensity', 'solid density', 200, 600, 0),
  (176, 184, 'PositiveViscosity', 'liquid viscosity', 200, 600, 0),
  (167, 175, 'PositiveViscosity', 'vapour viscosity', 200, 600, 0),
  (195, 203, 'PositiveThermalConductivity', 'liquid thermal conductivity', 200, 600, 0),
  (186, 194, 'PositiveThermalConductivity', 'vapour thermal conductivity', 200, 600, 0);
INSERT INTO ValueQuantity (Quantity, Noun, Unit, Low, High, Above, Smallest, Whole) VALUES
  -- Plain numbers. A number is only carried for a model, a workbook or a measurement that
  -- gives it its meaning; any value the engine computes with has a quantity of its own.
  ('Number', 'a number', '', -1e20, 1e20, 0, 0, 0),
  ('Whole', 'a whole number', '', -2147483648, 2147483647, 0, 0, 1),
  ('Position', 'a position', '', 0, 2147483647, 0, 0, 1),
  -- Purges, washes, drops, operators, passes and stages (an operator may work part of the
  -- time, a purge count is cut to whole purges as it is applied); the parts a unit is built
  -- of and a library's terms are whole. No plant counts a thousand of any.
  ('Count', 'a count', '', 0, 1000, 0, 0, 0),
  ('WholeCount', 'a count', '', 0, 1000, 0, 0, 1),
  ('PositiveCount', 'a count', '', 0, 1000, 1, 0, 1),
  ('BatchCount', 'a number of batches', '', 0, 32767, 0, 0, 1),
  -- Shares are divided by the sum of their list. A share or fraction nearer 0 than a
  -- billionth, or a percentage than a ten-millionth, moves less than the engine's zero of
  -- what it divides and only underflows what is computed from it.
  ('Share', 'a share', '', 0, 1e6, 0, 1e-9, 0),
  ('Fraction', 'a fraction', '', 0, 1, 0, 1e-9, 0),
  -- A bed, vessel or fluid of voids, fill or compressibility below a thousandth holds nothing.
  ('FillFactor', 'a fill factor', '', 0, 1, 1, 1e-3, 0),
  ('VoidFraction', 'a void fraction', '', 0, 1, 1, 1e-3, 0),
  ('Compressibility', 'a compressibility factor', '', 0, 1, 1, 1e-3, 0),
  ('Percent', 'a percentage', '', 0, 100, 0, 1e-7, 0),
  ('Factor', 'a factor', '', 0, 1e9, 0, 0, 0),
  ('ScaleFactor', 'a scale factor', '', 0, 1e9, 1, 1e-9, 0),
  -- A reflux ratio or concentration factor may be 0; a geometry's ratio may not. The
  -- smallest is the largest's reciprocal.
  ('Ratio', 'a ratio', '', 0, 1e6, 0, 0, 0),
  ('PositiveRatio', 'a ratio', '', 0, 1e6, 1, 1e-6, 0),
  ('Exponent', 'an exponent', '', -10, 10, 0, 0, 0),
  -- A larger unit of a class never costs less; the six-tenths rule's exponent is below 1.
  ('CostExponent', 'a cost exponent', '', 0, 10, 0, 0, 0),
  -- A rate constant carried for a kinetic model, in its reaction's units; 0 reacts nothing.
  ('RateConstant', 'a rate constant', '', 0, 1e20, 0, 0, 0),
  ('ActivityCoefficient', 'an activity coefficient', '', 0, 1e6, 1, 1e-9, 0),
  -- Below the density of hydrogen at a tenth of a bar.
  ('SpecificGravity', 'a specific gravity', '', 0, 100, 1, 1e-5, 0),
  ('Money', 'a cost', '', 0, 1e15, 0, 0, 0),
  -- The magnitude up to which a rounding applies: a band may reach past every result.
  ('RoundingLimit', 'a rounding''s upper limit', '', 0, NULL, 0, 0, 0),
  ('Year', 'a year', '', 1, 9999, 0, 0, 1),
  -- A reaction's coefficient: the ratio of the heaviest material to the lightest bounds it,
  -- and that ratio's reciprocal is the smallest that stands for a share of a molecule.
  ('Stoichiometry', 'a stoichiometric coefficient', '', -1e10, 1e10, 0, 1e-10, 0),
  -- An element of a temperature correlation, judged by the values its correlation gives over
  -- its range (PropertyCorrelation), or of a property the library only carries.
  ('CorrelationElement', 'an element of a correlation', '', NULL, NULL, 0, 0, 0),
  -- Amounts (kg, kmol or m3 by their unit; kmol without one): 1e-9 is the engine's zero.
  ('Amount', 'an amount', 'kg, kmol or m3', 0, 1e9, 0, 1e-9, 0),
  ('BatchSize', 'a batch size', 'kmol', 0, 1e9, 0, 1e-9, 0),
  ('Mass', 'a mass', 'kg', 0, 1e9, 1, 1e-9, 0),
  ('MassRatio', 'a mass ratio', 'kg/kg', 0, 1e6, 0, 0, 0),
  ('Volume', 'a volume', 'm3', 0, 1e6, 1, 1e-9, 0),
  ('VolumeOrNone', 'a volume', 'm3', 0, 1e6, 0, 1e-9, 0),
  ('Capacity', 'a capacity', 'm3 or m3/s', 0, 1e6, 1, 1e-9, 0),
  ('CapacityOrNone', 'a capacity', 'm3 or m3/s', 0, 1e6, 0, 1e-9, 0),
  ('SizeFactor', 'a size factor', 'm3/kmol', 0, 1e9, 0, 0, 0),
  ('RelativeVolume', 'a number of volumes', '', 0, 1e4, 0, 1e-9, 0),
  -- Times: 1e9 s is 32 years, the longest an operation may last; an offset may lie before
  -- the start. Below a hundredth of a second a time only divides an amount into a flood.
  ('Time', 'a time', 's', 0, 1e9, 0, 0.01, 0),
  ('TimeOffset', 'a time', 's', -1e9, 1e9, 0, 0.01, 0),
  ('PositiveTime', 'a time', 's', 0, 1e9, 1, 0.01, 0),
  -- How long the engine took to read or simulate a step: as short as a fast machine makes it.
  ('ElapsedTime', 'a time', 's', 0, 1e9, 0, 0, 0),
  -- Flows (kg/s, kmol/s or m3/s by their unit; kmol/s without one), rates and fluxes.
  ('Flow', 'a flow', 'kg/s, kmol/s or m3/s', 0, 1e6, 0, 1e-12, 0),
  ('PositiveFlow', 'a flow', 'kg/s, kmol/s or m3/s', 0, 1e6, 1, 1e-12, 0),
  ('Velocity', 'a velocity', 'm/s', 0, 1e4, 0, 1e-12, 0),
  ('VolumeFlux', 'a flux', 'm3/(m2 s)', 0, 10, 0, 1e-12, 0),
  ('MassFlux', 'a mass flux', 'kg/(m2 s)', 0, 1e4, 0, 1e-12, 0),
  ('BedVolumeRate', 'a rate', 'bed volumes/s', 0, 1, 0, 1e-9, 0),
  ('Frequency', 'a frequency', '1/s', 0, 1e6, 0, 1e-9, 0),
  -- Temperatures, differences and rates of change.
  ('Temperature', 'a temperature', 'K', 1, 10000, 0, 0, 0),
  ('TemperatureDifference', 'a temperature difference', 'K', -1e4, 1e4, 0, 0, 0),
  ('TemperatureRate', 'a rate of temperature change', 'K/s', -1e3, 1e3, 0, 0, 0),
  -- Pressures to 10 kbar; below a tenth of a pascal a pressure only overflows a gas's
  -- volume. A state's 0 clears the unit's setting, a design's 0 is full vacuum. A vapour
  -- pressure may be as small as a material that does not evaporate has.
  ('Pressure', 'a pressure', 'Pa', 0, 1e9, 1, 0.1, 0),
  ('StatePressure', 'a pressure', 'Pa', 0, 1e9, 0, 0.1, 0),
  ('PressureOrVacuum', 'a pressure', 'Pa', 0, 1e9, 0, 0.1, 0),
  ('VaporPressure', 'a vapour pressure', 'Pa', 0, 1e9, 0, 0, 0),
  -- Energies: an energy per mass to seven times hydrogen's heat of combustion; per mole to
  -- what a heat of formation or combustion of a protein or polymer reaches (3e7 J/kg of a
  -- material of 1e6 kg/kmol is 3e13 J/kmol). No liquid's latent heat is below a thousandth
  -- of helium's.
  ('Energy', 'an energy', 'J', -1e15, 1e15, 0, 0, 0),
  ('EnergyPerMass', 'an energy per mass', 'J/kg', -1e9, 1e9, 0, 0, 0),
  ('EnergyPerMole', 'an energy per mole', 'J/kmol', -1e15, 1e15, 0, 0, 0),
  ('LatentHeat', 'a latent heat', 'J/kmol', 0, 1e15, 1, 1e3, 0),
  ('Power', 'a power', 'W', -1e9, 1e9, 0, 0, 0),
  ('PositivePower', 'a power', 'W', 0, 1e9, 1, 1e-3, 0),
  -- Heat capacities, coefficients and conductivities: the smallest a millionth and less of
  -- the least any material, film or insulation has at a plant's temperatures.
  ('HeatCapacity', 'a heat capacity', 'J/K or J/(kg K)', 0, 1e12, 1, 1e-3, 0),
  ('HeatCapacityPerMass', 'a heat capacity', 'J/(kg K)', 0, 1e6, 0, 1e-3, 0),
  ('HeatCapacityPerMole', 'a heat capacity', 'J/(kmol K)', 0, 1e9, 0, 1e-3, 0),
  ('PositiveHeatCapacityPerMole', 'a heat capacity', 'J/(kmol K)', 0, 1e9, 1, 1e-3, 0),
  ('HeatTransferCoefficient', 'a heat-transfer coefficient', 'W/(m2 K)', 0, 1e6, 0, 1e-6, 0),
  ('PositiveHeatTransferCoefficient', 'a heat-transfer coefficient', 'W/(m2 K)', 0, 1e6, 1, 1e-6, 0),
  ('ThermalConductivity', 'a thermal conductivity', 'W/(m K)', 0, 1e4, 0, 1e-6, 0),
  ('PositiveThermalConductivity', 'a thermal conductivity', 'W/(m K)', 0, 1e4, 1, 1e-6, 0),
  -- Transport and density: a gas's viscosity is 1e-5 Pa s; a molar density below 1e-12
  -- kmol/m3 holds less than the engine's zero in a plant; the densest matter a plant holds,
  -- 1e4 kmol/m3, gives the smallest molar volume.
  ('Viscosity', 'a viscosity', 'Pa s', 0, 1e9, 0, 1e-9, 0),
  ('PositiveViscosity', 'a viscosity', 'Pa s', 0, 1e9, 1, 1e-9, 0),
  ('Density', 'a density', 'kg/m3', 0, 1e5, 0, 0, 0),
  ('MolarDensity', 'a molar density', 'kmol/m3', 0, 1e4, 0, 1e-12, 0),
  ('PositiveMolarDensity', 'a molar density', 'kmol/m3', 0, 1e4, 1, 1e-12, 0),
  ('MolarVolume', 'a molar volume', 'm3/kmol', 0, 1e6, 0, 0, 0),
  ('PositiveMolarVolume', 'a molar volume', 'm3/kmol', 0, 1e6, 1, 1e-4, 0),
  -- A molecular weight is at least hydrogen's atom's (1.008); 0 may say none where a column
  -- takes none.
  ('MolecularWeight', 'a molecular weight', 'kg/kmol', 1, 1e10, 0, 0, 0),
  ('MolecularWeightOrNone', 'a molecular weight', 'kg/kmol', 0, 1e10, 0, 1, 0),
  -- Geometry: below a picometre a length is smaller than an atom. A clearance may be 0, a
  -- diameter may not.
  ('Length', 'a length', 'm', 0, 1e5, 0, 1e-12, 0),
  ('PositiveLength', 'a length', 'm', 0, 1e5, 1, 1e-12, 0),
  ('Size', 'a particle size', 'm', 0, 1e5, 0, 1e-12, 0),
  ('Area', 'an area', 'm2', 0, 1e7, 0, 1e-12, 0),
  ('PositiveArea', 'an area', 'm2', 0, 1e7, 1, 1e-12, 0),
  ('RotationalSpeed', 'a speed', 'rad/s', 0, 1e6, 0, 1e-6, 0),
  ('Angle', 'an angle', 'rad', -1e4, 1e4, 0, 0, 0),
  -- Filtration.
  ('CakeResistance', 'a cake resistance', 'm/kg', 0, 1e20, 0, 1, 0),
  ('MediumResistance', 'a resistance', '1/m', 0, 1e16, 0, 1, 0),
  ('Force', 'a force', 'N', 0, 1e9, 0, 0, 0),
  ('ForcePerLength', 'a force per length', 'N/m', 0, 1e9, 0, 0, 0),
  ('Acceleration', 'an acceleration', 'g', 0, 1e7, 0, 0, 0);
-- A unit's least approach of its utility's temperature: 0 would need an endless surface.
INSERT INTO ValueQuantity (Quantity, Noun, Unit, Low, High, Above, Smallest, Whole, Difference) VALUES
  ('TemperatureApproach', 'a temperature approach', 'K', 0, 1e4, 1, 1e-3, 0, 1);
-- The quantities a field type's value may be read in: every quantity of the table.
INSERT INTO ColumnDomain (Domain, Scope, Members, IgnoreCase)
  SELECT 'FieldQuantity', '', group_concat(Quantity, ','), 0 FROM (SELECT Quantity FROM ValueQuantity ORDER BY Quantity);

INSERT INTO ColumnDomain (Domain, Scope, Members, IgnoreCase) VALUES
  ('Flag', '', '0,1', 0),
  ('Whole', '', '-2147483648..2147483647', 0),
  ('FieldType', '', '100000..100999', 0),
  ('FieldTypeOrAll', '', '0,100000..100999', 0),
  ('GroupTypeOrAll', '', '0,200000..200999', 0),
  ('GroupIndex', '', '-1,300000..300999', 0),
  ('OperationTypeOrAll', '', '0..99', 0),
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
  ('NotGiven', '', 'Needed,Default,Meaning', 0),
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
-- Materials: the constants a run reads, by property number; the elements of the correlations
-- the library evaluates are bounded by what each correlation gives (PropertyCorrelation);
-- every other property is a number the library only carries to an outside model.
INSERT INTO PropertyQuantity (Domain, Scope, Quantity, Meaning) VALUES
  ('MaterialProperty', '', 'Number', NULL),
  ('MaterialProperty', '1', 'MolecularWeight', 'molecular weight'),
  ('MaterialProperty', '31', 'Temperature', 'critical temperature'),
  ('MaterialProperty', '32', 'Pressure', 'critical pressure'),
  ('MaterialProperty', '33', 'PositiveMolarVolume', 'critical volume'),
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
  ('MaterialProperty', '385', 'PositiveMolarVolume', 'standard liquid volume'),
  ('MaterialProperty', '391', 'PositiveMolarVolume', 'liquid volume at the normal boiling point'),
  ('MaterialProperty', '396', 'EnergyPerMole', 'heat of formation of the solid'),
  ('MaterialProperty', '397', 'EnergyPerMole', 'Gibbs energy of formation of the solid'),
  ('MaterialProperty', '470', 'VoidFraction', 'packing void fraction');
INSERT INTO PropertyQuantity (Domain, Scope, Quantity, Meaning)
  SELECT 'MaterialProperty', First || '..' || Last, 'CorrelationElement', Meaning || ' correlation' FROM PropertyCorrelation;
-- Equipment and catalog items: the named numeric properties the units read (names compared
-- ignoring case); any other name is a number.
INSERT INTO PropertyQuantity (Domain, Scope, Quantity, Meaning)
  WITH RECURSIVE named (quantity, rest, name) AS (
    SELECT column1, column2 || ';', '' FROM (VALUES
      ('Capacity', 'Capacity'),
      ('FillFactor', 'Maximum Fill Factor (0 - 1)'),
      ('PositiveArea', 'Membrane Area;Surface Area;Flow Area Per Pass'),
      ('PositiveLength', 'Agitator Diameter;Agitator Travel Distance;Internal Diameter;Straight Side;Diameter;Length;'
                 || 'Height;Vessel Height;Vessel Length;Wall Thickness;Half-Pipe Size;Coil Diameter;'
                 || 'Tube Internal Diameter;Tube External Diameter;Dimple Diameter 1;Dimple Diameter 2;Baffle Width;'
                 || 'Blade Width;Passage Width;Nozzle Size;Equivalent Diameter;Center-To-Center Distance;'
                 || 'Impeller Diameter;Jacket Gap'),
      ('Length', 'Bottom Clearance;Clearance between Agitator Lower Limit/Base Plate;Lining Thickness;Minimum Height'),
      ('Volume', 'Jacket Volume;Total Volume;Maximum Cake Volume;Surge Volume'),
      ('VolumeOrNone', 'Minimum Stirred Volume'),
      ('RotationalSpeed', 'Speed;Speed - Minimum;Speed - Maximum;Maximum Impeller Speed;Minimum Impeller Speed;'
                || 'Maximum Chopper Speed;Minimum Chopper Speed'),
      ('WholeCount', 'Number of Blades;Blades Per Turbine;# Baffles;# Nozzles;# Propellors;# Ribbons;# Turbines'),
      ('PositiveCount', 'Number Of Stations;Number Of Sides;Number Of Trays;# Parallel Passes;# Coil Turns Per Pass'),
      ('PositiveHeatTransferCoefficient', 'U-Liquid Service;U-Condensing Service;Fouling Coefficient'),
      ('PositiveThermalConductivity', 'Wall Conductivity;Lining Conductivity'),
      ('HeatCapacity', 'Heat Capacity of the Vessel'),
      ('Mass', 'Vessel Mass'),
      ('Percent', '%Vessel Mass for Heat Transfer Calculations;% Straight Side;% Immersion;% Baffle Leakage'),
      ('PositiveRatio', 'Pitch/Diameter Ratio;Nozzle/Diameter Ratio;Aspect Ratio'),
      ('Angle', 'Blade Angle;Development Angle'),
      ('PositiveFlow', 'Maximum Liquid Service Flowrate;Maximum Condensing Service Flowrate;Transfer Rate;'
                       || 'Gas Transfer Rate;Cake Discharge Rate'),
      ('PositivePower', 'Motor Drive'),
      ('TemperatureApproach', 'DeltaT'),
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
      ('step', 'Step', 'ReadDataTime;SimulationTime', 'Value', 'ElapsedTime', NULL, 'Map'),
      ('step', 'Step', 'AverageBatchTime;AverageCycleTime;CampaignTime', 'Value', 'Time', NULL, 'Map'),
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
      ('step', 'FieldTypeReferenceRule', 'Kinds;Classes;DefaultTaken', 'Text', NULL, NULL, 'Map'),
      ('step', 'FieldTypeReferenceRule', 'Empty;Missing', 'Type', 'MapSeverity', NULL, 'Reader'),
      ('step', 'FieldTypeReferenceRule', 'FieldTypeID', 'Type', 'FieldType', NULL, 'Reader'),
      ('step', 'FieldTypeReferenceRule', 'OperationTypeID', 'Type', 'OperationTypeOrAll', NULL, 'Reader'),
      ('step', 'FieldTypeReferenceRule', 'GroupTypeID', 'Type', 'GroupTypeOrAll', NULL, 'Reader'),
      ('step', 'FieldTypeQuantity', 'FieldTypeID', 'Type', 'FieldType', NULL, 'Reader'),
      ('step', 'FieldTypeQuantity', 'OperationTypeID', 'Type', 'OperationTypeOrAll', NULL, 'Reader'),
      -- A quantity the engine does not know would leave the field's values unbounded.
      ('step', 'FieldTypeQuantity', 'Quantity', 'Type', 'FieldQuantity', NULL, 'Map'),
      ('step', 'OperationField', 'OperationTypeID', 'Type', 'OperationTypeOrAll', NULL, 'Reader'),
      ('step', 'OperationField', 'GroupTypeID', 'Type', 'GroupTypeOrAll', NULL, 'Reader'),
      ('step', 'OperationField', 'FieldTypeID', 'Type', 'FieldType', NULL, 'Reader'),
      ('step', 'OperationField', 'NotGiven', 'Type', 'NotGiven', NULL, 'Reader'),
      ('step', 'OperationField', 'ZeroNotGiven', 'Type', 'Flag', NULL, 'Reader'),
      ('step', 'OperationField', 'Taken;UnlessGiven;WhenGiven', 'Text', NULL, NULL, 'Map'),
      -- The names the schema gives, judged by their own test as the record is.
      ('step', 'FieldTypeName', 'FieldTypeID', 'Type', 'FieldType', NULL, 'Reader'),
      ('step', 'FieldTypeName', 'GroupTypeID', 'Type', 'GroupTypeOrAll', NULL, 'Reader'),
      ('step', 'FieldTypeName', 'Name', 'Text', NULL, NULL, 'Reader'),
      ('step', 'ColumnReference', 'TableName;ColumnName;FilterColumn;FilterValue;RefersTo;Kinds;DefaultTaken', 'Text', NULL, NULL, 'Map'),
      ('step', 'ColumnReference', 'DatabaseName', 'Type', 'Database', NULL, 'Reader'),
      ('step', 'ColumnReference', 'Empty;Missing', 'Type', 'MapSeverity', NULL, 'Reader'),
      ('step', 'ColumnReference', 'NoneValue', 'Type', 'NoneValue', NULL, 'Reader'),
      ('step', 'ColumnReference', 'CheckedBy', 'Type', 'MapCheck', NULL, 'Reader'),
      ('step', 'ColumnClass', 'TableName;ColumnName;Domain;ScopeColumn;ScopeKind;ScopeOf;UnitColumn', 'Text', NULL, NULL, 'Map'),
      ('step', 'ColumnClass', 'DatabaseName', 'Type', 'Database', NULL, 'Reader'),
      ('step', 'ColumnClass', 'Class', 'Type', 'MapClass', NULL, 'Reader'),
      ('step', 'ColumnClass', 'CheckedBy', 'Type', 'MapCheck', NULL, 'Reader'),
      ('step', 'ColumnResultText', 'TableName;ColumnName;FilterColumn;FilterValue;ResultsTable;ResultsColumn;Shape', 'Text',
         NULL, NULL, 'Map'),
      ('step', 'ColumnResultText', 'DatabaseName', 'Type', 'Database', NULL, 'Reader'),
      ('step', 'ColumnDomain', 'Domain;Scope;Members', 'Text', NULL, NULL, 'Map'),
      ('step', 'ColumnDomain', 'IgnoreCase;Open', 'Type', 'Flag', NULL, 'Reader'),
      ('step', 'DomainNull', 'Domain;Meaning', 'Text', NULL, NULL, 'Map'),
      ('step', 'ValueQuantity', 'Quantity;Noun;Unit', 'Text', NULL, NULL, 'Map'),
      ('step', 'ValueQuantity', 'Low;High;Smallest', 'Value', 'Number', NULL, 'Reader'),
      ('step', 'ValueQuantity', 'Above;Whole;Difference', 'Type', 'Flag', NULL, 'Reader'),
      ('step', 'PropertyCorrelation', 'Meaning', 'Text', NULL, NULL, 'Map'),
      ('step', 'PropertyCorrelation', 'Quantity', 'Type', 'FieldQuantity', NULL, 'Reader'),
      ('step', 'PropertyCorrelation', 'First;Last', 'Value', 'Position', NULL, 'Reader'),
      ('step', 'PropertyCorrelation', 'Low;High', 'Value', 'Temperature', NULL, 'Reader'),
      ('step', 'PropertyCorrelation', 'BelowCritical', 'Type', 'Flag', NULL, 'Reader'),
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
      ('project', 'PlanSummary', 'NumberOfBatches', 'Value', 'BatchCount', NULL, 'Reader'),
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
      ('project', 'SimulationOption', 'MaxDesignIterations', 'Value', 'WholeCount', NULL, 'Map'),
      ('project', 'SimulationOption', 'AlgorithmOption', 'Type', 'AlgorithmOption', NULL, 'Map'),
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
      ('project', 'PREFER-ResultRounding', 'UpperLimit', 'Value', 'RoundingLimit', NULL, 'Map'),
      ('project', 'PREFER-ResultRounding', 'Type', 'Type', 'Rounding', NULL, 'Map'),
      ('project', 'PREFER-ResultRounding', 'Precision', 'Value', 'WholeCount', NULL, 'Map'),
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
      ('equipment', 'EquipmentClass', 'CostExponent', 'Value', 'CostExponent', NULL, 'Map'),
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
      ('materials', 'ReactionTable', 'NumberOfAdsorptionTerms', 'Value', 'WholeCount', NULL, 'Map'),
      ('materials', 'ReactionTable', 'ConcentrationBasis', 'Text', NULL, NULL, 'Map'),
      -- The kinetic terms the engine only carries to an outside model.
      ('materials', 'ReactionTable', 'DrivingForceCoeffATerm1;DrivingForceCoeffATerm2;DrivingForceCoeffBTerm1;'
         || 'DrivingForceCoeffBTerm2;DrivingForceCoeffCTerm1;DrivingForceCoeffCTerm2;DrivingForceCoeffDTerm1;'
         || 'DrivingForceCoeffDTerm2', 'Value', 'Number', NULL, 'Map'),
      ('materials', 'ReactionTable', 'AdsorptionPower;TemperatureExponent', 'Value', 'Exponent', NULL, 'Map'),
      ('materials', 'ReactionTable', 'PreExponentialConstant', 'Value', 'RateConstant', NULL, 'Map'),
      ('materials', 'RxnCoeffTable', 'Coefficient', 'Value', 'Stoichiometry', NULL, 'Map'),
      ('materials', 'RxnCoeffTable', 'KineticExponent;DrivingForceExponentTerm1;DrivingForceExponentTerm2',
         'Value', 'Exponent', NULL, 'Map'),
      ('materials', 'RxnCoeffTable', 'Phase', 'Type', 'ReactionPhase', NULL, 'Map'),
      ('materials', 'AdsorptionConstantCoefficients', 'TermNumber', 'Value', 'Position', NULL, 'Map'),
      ('materials', 'AdsorptionConstantCoefficients', 'CoefficientA;CoefficientB;CoefficientC;CoefficientD', 'Value', 'Number',
         NULL, 'Map'),
      ('materials', 'AdsorptionConcentrationExponents', 'TermNumber', 'Value', 'Position', NULL, 'Map'),
      ('materials', 'AdsorptionConcentrationExponents', 'Exponent', 'Value', 'Exponent', NULL, 'Map'))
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

-- The names the engine keys on: a unit set's units by their types and the units library's by
-- their quantities. Each is a type of a domain the engine holds (the names its readers
-- compare), never free text: a name outside is an error naming it. A class's name, a unit's or
-- catalog item's property names and a material's property numbers are the plant's own: a
-- class name the engine gives no role makes its units units of their equipment type, and a
-- property the engine does not read is kept unread (a material's is a whole number). (A class's
-- drop-down lists hold categories of the plant's own beside the two that make its units
-- emission-control devices: a unit named as a device is judged by its class, and the
-- regulatory categories a device's efficiencies name by the materials'.)
WITH keyed (db, tbl, col, domain) AS (VALUES
    ('project', 'TblUOMSetDetail', 'UOMType', 'UOMType'),
    ('project', 'UnitsLibrary', 'Quantity', 'UnitsQuantity'))
UPDATE ColumnClass SET Class = 'Type', Domain = (
    SELECT domain FROM keyed WHERE db = DatabaseName AND tbl = TableName AND col = ColumnName)
WHERE EXISTS (SELECT 1 FROM keyed WHERE db = DatabaseName AND tbl = TableName AND col = ColumnName);
-- The regulatory categories an emission-control device's efficiencies and the plant's default
-- efficiencies name: each one a material of the materials database carries (its properties 4
-- to 13), as the devices match them, a device's ignoring case, a default exactly.
UPDATE ColumnClass SET Class = 'Type', Domain = 'RegulatoryCategory'
WHERE DatabaseName = 'project' AND TableName = 'TblECDCategoryEfficiency' AND ColumnName = 'CategoryName';
UPDATE ColumnClass SET Class = 'Type', Domain = 'RegulatoryCategoryExact'
WHERE DatabaseName = 'project' AND TableName = 'PREFER-ComponentCategory' AND ColumnName = 'ComponentCategory';
-- The quantities a units library groups its units by: the unit types, and the groups it lists
-- beside them.
INSERT INTO ColumnDomain (Domain, Scope, Members, IgnoreCase) VALUES
  ('UnitsQuantity', '', 'Time,Temperature,Length,Energy,Pressure,VolumeFlowRate,HeatTransferCoefficient,Mass,Volume,'
     || 'Area,Density,HeatCapacity,Mole,MassFlowRate,MassHeatCapacity,ColumnRate,MoleFlowRate,Viscosity,'
     || 'AirEmissionFlowRate,ParticleSize,ThermalConductivity,MassFluxRate,Enthalpy,Currency,RateOfRotation,EnergyRate,'
     || 'VolumeFluxRate,InverseLength,Frequency,FlowResistance,Flow Rate,Amount,MassEnthalpy,Concentration,Angle,'
     || 'StandardVolumetricFlowRate,ColumnVolume,Dimensionless,Force,ForcePerLength,MassRatio,MolarDensity,MolarVolume,'
     || 'MolecularWeight,RateOfTemperatureChange,Velocity', 0);

-- Free text of the input that the results write into a text column, and what it becomes
-- there: Shape is the text written, '{}' the column's own text, '{Name}' the text (or number,
-- as stored) of the row's column Name, '{#N}' a number the run gives of at most N digits (a
-- stream's, a positive int: 10), any other character as it stands. The results column
-- admits as many characters as its writer binds, so the column's own text may hold that many
-- less what its shape adds in its row. FilterColumn and FilterValue keep the rows of one kind
-- (a text field by its field type). A text of no row here reaches no results column and has
-- no bound but the database's; every row here names a text column of the results and a
-- column ColumnClass classes as free text (a name of a type's domain, a unit's class say, is
-- bounded by its domain).
CREATE TABLE ColumnResultText (
  DatabaseName  TEXT NOT NULL,
  TableName     TEXT NOT NULL,
  ColumnName    TEXT NOT NULL,
  FilterColumn  TEXT NOT NULL DEFAULT '',
  FilterValue   TEXT NOT NULL DEFAULT '',
  ResultsTable  TEXT NOT NULL,
  ResultsColumn TEXT NOT NULL,
  Shape         TEXT NOT NULL DEFAULT '{}',
  PRIMARY KEY (DatabaseName, TableName, ColumnName, FilterValue, ResultsTable, ResultsColumn)
);
INSERT INTO ColumnResultText (DatabaseName, TableName, ColumnName, FilterColumn, FilterValue, ResultsTable,
                              ResultsColumn, Shape) VALUES
  -- An operation is named by its numbers and label, or by its text recipe's two descriptions;
  -- the name heads its rows, and with a stream's number labels its streams and utilities.
  ('step', 'Operation', 'VantrelLabel', '', '', 'StreamSummary', 'OperationName',
     '{UnitProcedureSequenceNumber}.{OperationSequenceNumber}. {}'),
  ('step', 'Operation', 'VantrelLabel', '', '', 'StreamSummary', 'VNLabel',
     '{UnitProcedureSequenceNumber}.{OperationSequenceNumber}. {}-{#10}'),
  ('step', 'TextRecipe', 'FirstDescription', 'Kind', 'Operation', 'StreamSummary', 'OperationName',
     '{} {SecondDescription}'),
  ('step', 'TextRecipe', 'FirstDescription', 'Kind', 'Operation', 'StreamSummary', 'VNLabel',
     '{} {SecondDescription}-{#10}'),
  ('step', 'TextRecipe', 'SecondDescription', 'Kind', 'Operation', 'StreamSummary', 'OperationName',
     '{FirstDescription} {}'),
  ('step', 'TextRecipe', 'SecondDescription', 'Kind', 'Operation', 'StreamSummary', 'VNLabel',
     '{FirstDescription} {}-{#10}'),
  ('step', 'UnitProcedure', 'UnitProcedureName', '', '', 'StreamSummary', 'UnitProcedureName', '{}'),
  ('step', 'Step', 'StepName', '', '', 'StepSummary', 'StepName', '{}'),
  ('step', 'Step', 'StepVersionName', '', '', 'StepSummary', 'StepVersionName', '{}'),
  -- The step's output materials are named by its name and version and the longest of their
  -- endings; their streams carry the name in the results of the steps they feed.
  ('step', 'Step', 'StepName', '', '', 'StreamSummary', 'MaterialName', '{} ({StepVersionName}) - Vessel Output Mixture'),
  ('step', 'Step', 'StepVersionName', '', '', 'StreamSummary', 'MaterialName',
     '{StepName} ({}) - Vessel Output Mixture'),
  ('step', 'Step', 'ReactionText', '', '', 'StepSummary', 'ReactionText', '{}'),
  -- A charge's or transfer's stream label and company code label the streams it makes.
  ('step', 'TblFieldData', 'StringValue', 'FieldTypeID', '100033', 'StreamSummary', 'UserLabel', '{}'),
  ('step', 'TblFieldData', 'StringValue', 'FieldTypeID', '100091', 'StreamSummary', 'CompanyCode', '{}'),
  -- An operation's other costs, by their items' names.
  ('step', 'TblFieldData', 'StringValue', 'FieldTypeID', '100179', 'OtherCosts', 'Item', '{}'),
  -- An emission-control device's condensate is a stream of the name and code its row gives.
  ('project', 'TblECDCondenserDetail', 'CondensateName', '', '', 'StreamSummary', 'UserLabel', '{}'),
  ('project', 'TblECDCondenserDetail', 'CondensateCode', '', '', 'StreamSummary', 'CompanyCode', '{}'),
  ('project', 'TblECDFlashDetail', 'CondensateName', '', '', 'StreamSummary', 'UserLabel', '{}'),
  ('project', 'TblECDFlashDetail', 'CondensateCode', '', '', 'StreamSummary', 'CompanyCode', '{}'),
  ('materials', 'MaterialCommon', 'MaterialName', '', '', 'PureComponents', 'MaterialName', '{}'),
  -- A unit's tag and make, from the plant or the catalog.
  ('equipment', 'ActualEquipment', 'VNTag', '', '', 'EquipmentSummary', 'VNTag', '{}'),
  ('equipment', 'ActualEquipment', 'Manufacturer', '', '', 'DesignEquipmentHistory', 'Manufacturer', '{}'),
  ('equipment', 'ActualEquipment', 'ModelNumber', '', '', 'DesignEquipmentHistory', 'ModelNumber', '{}'),
  ('equipment', 'ActualEquipment', 'SerialNumber', '', '', 'DesignEquipmentHistory', 'SerialNumber', '{}'),
  ('catalog', 'CatalogEquipment', 'CatalogEquipmentName', '', '', 'DesignEquipmentHistory', 'VNTag', '{}'),
  ('catalog', 'CatalogEquipment', 'Manufacturer', '', '', 'DesignEquipmentHistory', 'Manufacturer', '{}'),
  ('catalog', 'CatalogEquipment', 'ModelNumber', '', '', 'DesignEquipmentHistory', 'ModelNumber', '{}'),
  ('catalog', 'CatalogEquipment', 'SerialNumber', '', '', 'DesignEquipmentHistory', 'SerialNumber', '{}');

-- Units of measure. A unit the engine knows measures one kind of thing: the group of the units
-- table it belongs to, by the engine's names of the field quantities (Amount, Flow,
-- Temperature, Pressure, ..., Money for a currency, Percent, RelativeVolume for a volume of the
-- vessel or bed), on a basis (Mass, Volume or Mole) where it is an amount or a flow. A value
-- of a quantity takes a unit of one of the quantity's rows here; a quantity without a row
-- takes the units of the kind of its own name, and none where no kind has that name (a count,
-- a share, a factor). Vocabulary 'Quantity' holds the quantities of ValueQuantity, of
-- FieldTypeQuantity and of PropertyUnit; 'UOMType' those of a unit set's types and of the
-- units library. A unit column of the map ('Type' 'Unit') holds a unit of the quantity of the
-- value whose UnitColumn it is (a property's, where the value is a property's), or, with a
-- ScopeColumn, of the quantity of the unit type that column names; a unit the engine does not
-- know, or one of another kind, is an error naming the column, the unit and the quantity. A
-- field row's unit is judged so by the operation that reads it, where an amount may also be
-- given relative to what the operation acts on (percent, Vessel-Volume, Bed Volume).
CREATE TABLE QuantityUnit (
  Vocabulary TEXT NOT NULL CHECK (Vocabulary IN ('Quantity', 'UOMType')),
  Quantity   TEXT NOT NULL,
  UnitKind   TEXT NOT NULL,   -- 'Any': every unit the engine knows
  Basis      TEXT NOT NULL DEFAULT '' CHECK (Basis IN ('', 'Mass', 'Volume', 'Mole')),
  PRIMARY KEY (Vocabulary, Quantity, UnitKind, Basis)
);
INSERT INTO QuantityUnit (Vocabulary, Quantity, UnitKind, Basis) VALUES
  ('Quantity', 'Mass', 'Amount', 'Mass'),
  ('Quantity', 'Volume', 'Amount', 'Volume'), ('Quantity', 'VolumeOrNone', 'Amount', 'Volume'),
  ('Quantity', 'Capacity', 'Amount', 'Volume'), ('Quantity', 'Capacity', 'Flow', 'Volume'),
  ('Quantity', 'CapacityOrNone', 'Amount', 'Volume'), ('Quantity', 'CapacityOrNone', 'Flow', 'Volume'),
  ('Quantity', 'TimeOffset', 'Time', ''), ('Quantity', 'PositiveTime', 'Time', ''),
  ('Quantity', 'PositiveFlow', 'Flow', ''), ('Quantity', 'ElapsedTime', 'Time', ''),
  ('Quantity', 'PositiveArea', 'Area', ''), ('Quantity', 'PositiveLength', 'Length', ''),
  ('Quantity', 'PositiveHeatCapacityPerMole', 'HeatCapacityPerMole', ''),
  ('Quantity', 'PositiveHeatTransferCoefficient', 'HeatTransferCoefficient', ''),
  ('Quantity', 'PositiveMolarDensity', 'MolarDensity', ''), ('Quantity', 'PositiveMolarVolume', 'MolarVolume', ''),
  ('Quantity', 'PositivePower', 'Power', ''), ('Quantity', 'PositiveThermalConductivity', 'ThermalConductivity', ''),
  ('Quantity', 'PositiveViscosity', 'Viscosity', ''), ('Quantity', 'TemperatureApproach', 'Temperature', ''),
  ('Quantity', 'VaporPressure', 'Pressure', ''),
  ('Quantity', 'TemperatureDifference', 'Temperature', ''),
  ('Quantity', 'PressureOrVacuum', 'Pressure', ''), ('Quantity', 'StatePressure', 'Pressure', ''),
  ('Quantity', 'Clearance', 'Length', ''), ('Quantity', 'Size', 'Length', ''),
  ('Quantity', 'Speed', 'RotationalSpeed', ''),
  ('Quantity', 'HeatCapacity', 'HeatCapacityPerMass', ''), ('Quantity', 'HeatCapacity', 'HeatCapacityPerMole', ''),
  ('Quantity', 'MolecularWeightOrNone', 'MolecularWeight', ''),
  ('Quantity', 'LatentHeat', 'EnergyPerMole', ''), ('Quantity', 'LatentHeat', 'EnergyPerMass', ''),
  ('Quantity', 'Number', 'Any', ''),
  -- The units of a material's correlation, given per mole or, with its molecular weight, per mass.
  ('Quantity', 'MaterialHeatCapacity', 'HeatCapacityPerMole', ''),
  ('Quantity', 'MaterialHeatCapacity', 'HeatCapacityPerMass', ''),
  ('Quantity', 'MaterialEnergy', 'EnergyPerMole', ''), ('Quantity', 'MaterialEnergy', 'EnergyPerMass', ''),
  ('Quantity', 'MaterialDensity', 'Density', ''), ('Quantity', 'MaterialDensity', 'MolarDensity', ''),
  ('UOMType', 'VolumeFlowRate', 'Flow', 'Volume'), ('UOMType', 'Mass', 'Amount', 'Mass'),
  ('UOMType', 'Volume', 'Amount', 'Volume'), ('UOMType', 'Mole', 'Amount', 'Mole'),
  ('UOMType', 'HeatCapacity', 'HeatCapacityPerMole', ''), ('UOMType', 'MassFlowRate', 'Flow', 'Mass'),
  ('UOMType', 'MassHeatCapacity', 'HeatCapacityPerMass', ''), ('UOMType', 'ColumnRate', 'BedVolumeRate', ''),
  ('UOMType', 'MoleFlowRate', 'Flow', 'Mole'), ('UOMType', 'AirEmissionFlowRate', 'Flow', ''),
  ('UOMType', 'ParticleSize', 'Length', ''), ('UOMType', 'MassFluxRate', 'MassFlux', ''),
  ('UOMType', 'Enthalpy', 'EnergyPerMole', ''), ('UOMType', 'Currency', 'Money', ''),
  ('UOMType', 'RateOfRotation', 'RotationalSpeed', ''), ('UOMType', 'EnergyRate', 'Power', ''),
  ('UOMType', 'VolumeFluxRate', 'VolumeFlux', ''), ('UOMType', 'InverseLength', 'MediumResistance', ''),
  ('UOMType', 'FlowResistance', 'CakeResistance', ''), ('UOMType', 'Flow Rate', 'Flow', ''),
  ('UOMType', 'MassEnthalpy', 'EnergyPerMass', ''), ('UOMType', 'Concentration', 'Density', ''),
  ('UOMType', 'Concentration', 'MolarDensity', ''), ('UOMType', 'StandardVolumetricFlowRate', 'Flow', ''),
  ('UOMType', 'ColumnVolume', 'RelativeVolume', ''), ('UOMType', 'Dimensionless', 'Percent', ''),
  ('UOMType', 'Dimensionless', 'Acceleration', ''), ('UOMType', 'RateOfTemperatureChange', 'TemperatureRate', '');
-- The unit rows of a material's correlations and sets (their DoubleValue empty): what the
-- values or the temperatures of the correlation are in, by property number.
CREATE TABLE PropertyUnit (
  Domain   TEXT NOT NULL,
  Scope    TEXT NOT NULL,
  Quantity TEXT NOT NULL,   -- a quantity of QuantityUnit's vocabulary 'Quantity'
  PRIMARY KEY (Domain, Scope)
);
INSERT INTO PropertyUnit (Domain, Scope, Quantity)
  WITH RECURSIVE listed (quantity, rest, scope) AS (
    SELECT column1, column2 || ',', '' FROM (VALUES
      ('Temperature', '80,93,102,112,127,136,148,158,165,175,184,194,203,407,428,437,450,465,'
                      || '214,228,242,256,270,284,298,312,326,340,354,368'),
      ('Pressure', '147,464'),
      ('MaterialHeatCapacity', '79,92,101,111,436,216,217,230,231,244,245,258,259,272,273,286,287,300,301,314,315,'
                               || '328,329,342,343,356,357,370,371'),
      ('MaterialEnergy', '157,164,215,229,243,257,271,285,299,313,327,341,355,369'),
      ('MaterialDensity', '126,427'),
      ('MolarVolume', '135'),
      ('Viscosity', '174,183'),
      ('ThermalConductivity', '193,202'),
      ('ForcePerLength', '406'))
    UNION ALL
    SELECT quantity, substr(rest, instr(rest, ',') + 1), substr(rest, 1, instr(rest, ',') - 1) FROM listed WHERE rest <> '')
  SELECT 'MaterialProperty', scope, quantity FROM listed WHERE scope <> '';
-- The two tables as the schema gives them: their reader takes them so, and the map's tests judge them.
INSERT INTO ColumnClass (DatabaseName, TableName, ColumnName, Class, Domain, CheckedBy) VALUES
  ('step', 'QuantityUnit', 'Vocabulary', 'Type', 'UnitVocabulary', 'Reader'),
  ('step', 'QuantityUnit', 'Quantity', 'Text', NULL, 'Map'),
  ('step', 'QuantityUnit', 'UnitKind', 'Text', NULL, 'Map'),
  ('step', 'QuantityUnit', 'Basis', 'Type', 'UnitBasis', 'Reader'),
  ('step', 'PropertyUnit', 'Domain', 'Text', NULL, 'Map'),
  ('step', 'PropertyUnit', 'Scope', 'Text', NULL, 'Map'),
  ('step', 'PropertyUnit', 'Quantity', 'Text', NULL, 'Map');
INSERT INTO ColumnDomain (Domain, Scope, Members, IgnoreCase) VALUES
  ('UnitVocabulary', '', 'Quantity,UOMType', 0), ('UnitBasis', '', 'Mass,Volume,Mole', 0);
-- An equipment property the units read as a temperature difference.
INSERT INTO PropertyUnit (Domain, Scope, Quantity) VALUES ('EquipmentProperty', 'DeltaT', 'TemperatureDifference');
-- A unit set's units are of their types, the units library's of its quantities.
UPDATE ColumnClass SET ScopeColumn = 'UOMType' WHERE DatabaseName = 'project' AND TableName = 'TblUOMSetDetail'
  AND ColumnName = 'Unit';
UPDATE ColumnClass SET ScopeColumn = 'Quantity' WHERE DatabaseName = 'project' AND TableName = 'UnitsLibrary'
  AND ColumnName = 'Unit';
-- The map judges the units of the values it judges; the readers of field rows, plans and state
-- variables judge theirs.
UPDATE ColumnClass SET CheckedBy = 'Map'
WHERE Domain = 'Unit' AND (ScopeColumn IS NOT NULL OR EXISTS (
  SELECT 1 FROM ColumnClass AS v WHERE v.DatabaseName = ColumnClass.DatabaseName AND v.TableName = ColumnClass.TableName
    AND v.UnitColumn = ColumnClass.ColumnName AND v.CheckedBy = 'Map'));

-- A class's drop-down category, compared exactly by the reader that makes the class's units
-- emission-control devices. The plant's own categories stand beside the two lists it tells
-- apart; one of those in another case or with blanks around it is an error.
UPDATE ColumnClass SET Class = 'Type', Domain = 'DropDownCategory'
WHERE DatabaseName = 'equipment' AND TableName = 'CustomEquipmentDropDown' AND ColumnName = 'DropDownCategory';
INSERT INTO ColumnDomain (Domain, Scope, Members, IgnoreCase, Open) VALUES
  ('DropDownCategory', '', 'FlashEmissionControlList,VaporEmissionControlList', 0, 1);
-- The free-text columns the engine compares to literals as names, not as options: it finds
-- by them what it reads or gives a role, and any other text is the plant's own, kept as it
-- stands. Every other column a reader compares to a literal is a type of a domain holding it.
CREATE TABLE ColumnComparedName (
  DatabaseName TEXT NOT NULL,
  TableName    TEXT NOT NULL,
  ColumnName   TEXT NOT NULL,
  Meaning      TEXT NOT NULL,
  PRIMARY KEY (DatabaseName, TableName, ColumnName)
);
INSERT INTO ColumnComparedName (DatabaseName, TableName, ColumnName, Meaning) VALUES
  ('equipment', 'EquipmentClass', 'ClassName', 'a class the engine gives a role by its name; any other is the plant''s own'),
  ('equipment', 'ActualEquipmentProperty', 'PropertyName', 'a property the engine reads by its name; any other is kept unread'),
  ('catalog', 'CatalogEquipmentProperty', 'PropertyName', 'a property the engine reads by its name; any other is kept unread'),
  ('project', 'ProductionPlan', 'PlanName', 'a plan''s name, made part of a file''s name: "." and ".." are refused where it is');
INSERT INTO ColumnClass (DatabaseName, TableName, ColumnName, Class, Domain, CheckedBy) VALUES
  ('step', 'ColumnComparedName', 'DatabaseName', 'Type', 'Database', 'Reader'),
  ('step', 'ColumnComparedName', 'TableName', 'Text', NULL, 'Map'),
  ('step', 'ColumnComparedName', 'ColumnName', 'Text', NULL, 'Map'),
  ('step', 'ColumnComparedName', 'Meaning', 'Text', NULL, 'Map');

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
         COALESCE(u.Kinds, r.Kinds) AS Kinds, COALESCE(u.Classes, r.Classes) AS Classes,
         COALESCE(u.DefaultTaken, r.DefaultTaken) AS DefaultTaken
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
   'SELECT UnitProcedureID FROM (SELECT UnitProcedureID, 0 AS Rank, OperationID AS Position FROM Operation WHERE OperationTypeID = 36 AND UnitProcedureID IN (SELECT UnitProcedureID FROM UnitProcedure) UNION ALL SELECT UnitProcedureID, 1, UnitProcedureID FROM UnitProcedure WHERE UnitProcedureName = ''START'') ORDER BY Rank, Position'),
  ('QrySTARTOperation',
   'SELECT OperationID FROM Operation WHERE OperationTypeID = 36 ORDER BY OperationID'),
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
