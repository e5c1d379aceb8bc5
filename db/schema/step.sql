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

-- The field types whose LongValue names an equipment unit (or pool) or a material.
CREATE TABLE FieldTypeReference (
  FieldTypeID INTEGER PRIMARY KEY,
  RefersTo    TEXT NOT NULL CHECK (RefersTo IN ('Equipment', 'Material'))
);
INSERT INTO FieldTypeReference (FieldTypeID, RefersTo) VALUES
  (100002, 'Equipment'),  -- agitator
  (100005, 'Equipment'),  -- second in-line filter
  (100012, 'Equipment'),
  (100016, 'Equipment'),  -- filter
  (100019, 'Equipment'),  -- source units
  (100023, 'Equipment'),  -- in-line heat exchanger
  (100030, 'Equipment'),  -- gas source or container destination
  (100054, 'Equipment'),
  (100069, 'Equipment'),  -- destination units
  (100078, 'Equipment'),  -- pass-through unit
  (100083, 'Equipment'),  -- centrifuge or separator
  (100094, 'Equipment'),  -- the operation's equipment
  (100134, 'Equipment'),  -- in-line filter
  (100408, 'Equipment'),  -- clean-in-place unit
  (100031, 'Material'),   -- key component
  (100041, 'Material'),   -- components and gases
  (100090, 'Material'),   -- utility medium
  (100276, 'Material'),   -- start reference material
  (100277, 'Material');   -- end reference material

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
