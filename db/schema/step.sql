-- A step database: step_<step id>.db in the project directory, one per recipe step.
-- Stored queries: one SQL statement each, its parameters written :Name (always bound).
CREATE TABLE QueryDefs (Name TEXT PRIMARY KEY COLLATE NOCASE, Sql TEXT NOT NULL);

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
  UnitProcedureTransitionID TEXT PRIMARY KEY,
  StepID                    INTEGER NOT NULL,
  FromUnitProcedureID       INTEGER,
  ToUnitProcedureID         INTEGER,
  TransitionType            TEXT
);
CREATE TABLE OperationTransition (
  OperationTransitionID TEXT PRIMARY KEY,
  UnitProcedureID       INTEGER NOT NULL,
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
