-- The project database: project.db in the project directory.
-- Stored queries: one SQL statement each, its parameters written :Name (always bound).
CREATE TABLE QueryDefs (Name TEXT PRIMARY KEY COLLATE NOCASE, Sql TEXT NOT NULL);

-- Whether an operation type may start or end outside the working time of the calendar.
-- Keyed by the operation type number (the column keeps its historical name).
CREATE TABLE OperationSpecificEquipmentCalendar (
  OperationID               INTEGER PRIMARY KEY,
  StartDuringNonWorkingTime INTEGER NOT NULL DEFAULT 0,
  EndDuringNonWorkingTime   INTEGER NOT NULL DEFAULT 0
);
-- The operation types with their names and default labels, for the host's lists.
CREATE TABLE OperationsLibrary (
  OperationTypeID       INTEGER PRIMARY KEY,
  OperationTypeName     TEXT,
  OperationDefaultLabel TEXT
);

-- Processes and the steps of the project. A process's chart starts at an element that is
-- listed as a step named "START".
CREATE TABLE Process (
  ProcessID              INTEGER PRIMARY KEY,
  ProcessVersionName     TEXT,
  ProcessName            TEXT,
  Description            TEXT,
  KeyRawMaterialID       INTEGER,
  FinalProductMaterialID INTEGER,
  OutputUOMSetID         INTEGER,
  StartDateTime          TEXT
);
CREATE TABLE ProjectStep (
  StepID          INTEGER PRIMARY KEY,
  ProjectID       INTEGER,
  StepName        TEXT,
  StepVersionName TEXT
);
CREATE TABLE StepToProcess (
  StepToProcessID INTEGER PRIMARY KEY,
  ProcessID       INTEGER NOT NULL,
  StepID          INTEGER NOT NULL,
  StepOrder       INTEGER NOT NULL
);
CREATE INDEX StepToProcessByProcess ON StepToProcess (ProcessID, StepOrder);
CREATE INDEX StepToProcessByStep ON StepToProcess (StepID);

-- Production plans: what a plan requires, the batches each requirement causes per step,
-- and its line items batch by batch. A process run writes a temporary plan here and
-- removes it afterwards.
CREATE TABLE ProductionPlan (
  PlanID         INTEGER PRIMARY KEY,
  PlanName       TEXT,
  StartDateTime  TEXT,
  OutputUOMSetID INTEGER
);
CREATE TABLE PlanRequirements (
  RequirementID        INTEGER PRIMARY KEY,
  PlanID               INTEGER NOT NULL,
  StepOrProcessID      INTEGER,
  StepOrProcess        TEXT,
  Quantity             REAL,
  QuantityUOM          TEXT,
  FirstBatchOverlap    INTEGER,
  EarliestStartTime    TEXT,
  BatchTimeInterval    REAL,
  BatchTimeIntervalUOM TEXT
);
CREATE TABLE PlanSummary (
  PlanID          INTEGER NOT NULL,
  RequirementID   INTEGER NOT NULL,
  StepID          INTEGER NOT NULL,
  NumberOfBatches INTEGER
);
CREATE TABLE ProductionPlanDetail (
  LineItemID           INTEGER PRIMARY KEY,
  PlanID               INTEGER NOT NULL,
  RequirementID        INTEGER,
  StepID               INTEGER,
  Overlap              INTEGER,
  EarliestStartTime    TEXT,
  PlantID              INTEGER,
  BatchNumber          INTEGER,
  BatchTimeInterval    REAL,
  BatchTimeIntervalUOM TEXT
);
CREATE INDEX ProductionPlanDetailByPlan ON ProductionPlanDetail (PlanID);
-- The units a plan marks as shared or exclusive.
CREATE TABLE SharedExclusiveEquipment (
  EquipmentID INTEGER NOT NULL,
  PlanID      INTEGER NOT NULL
);

-- Labour grades and stream categories with their costs.
CREATE TABLE LaborCategory (
  LaborGradeID INTEGER PRIMARY KEY,
  LaborGrade   TEXT,
  Cost         REAL,
  CostUOM      TEXT
);
-- DisposalCostUOM is a currency per basis, the basis after the "/".
CREATE TABLE StreamCategory (
  StreamCategoryID INTEGER PRIMARY KEY,
  StreamCategory   TEXT,
  DisposalCost     REAL,
  DisposalCostUOM  TEXT
);

-- Preferences: the settings of each air-emission model for the worst-case estimate, the
-- materials treated as non-condensable, the rounding of result values (the first rule whose
-- upper limit exceeds a value's magnitude applies), the default air-emission models per
-- operation type and equipment field type, and how the flowsheet simulator is run.
CREATE TABLE [PREFER-MaximumEmissions] (
  AirEmissionModelID INTEGER NOT NULL,
  Parameter          TEXT,
  Value              TEXT
);
CREATE TABLE [PREFER-NonCondensableMaterials] (
  MaterialID INTEGER PRIMARY KEY
);
CREATE TABLE [PREFER-ResultRounding] (
  UpperLimit REAL NOT NULL,
  Type       TEXT,
  Precision  INTEGER
);
CREATE TABLE [PREFER-VaporEmissionModel] (
  OperationTypeID      INTEGER NOT NULL,
  EquipmentFieldTypeID INTEGER NOT NULL,
  SequenceNumber       INTEGER NOT NULL,
  AirEmissionModelID   INTEGER NOT NULL
);
CREATE TABLE TarnwellOptions (
  RunManual      INTEGER,
  Visible        INTEGER,
  Reload         INTEGER,
  ReloadFilePath TEXT,
  LoadProperties INTEGER
);

-- -1 for a parameter means any.
INSERT INTO QueryDefs (Name, Sql) VALUES
  ('QryProductionPlanDetail',
   'SELECT * FROM ProductionPlanDetail WHERE PlanID = :pPlanID ORDER BY LineItemID'),
  ('QryStepInProject',
   'SELECT S.ProjectID, SP.ProcessID, P.ProcessName, P.ProcessVersionName, S.StepID, S.StepName '
   || 'FROM ProjectStep AS S LEFT JOIN StepToProcess AS SP ON SP.StepID = S.StepID '
   || 'LEFT JOIN Process AS P ON P.ProcessID = SP.ProcessID '
   || 'WHERE S.StepName IS NOT ''START'' ORDER BY SP.ProcessID, SP.StepOrder, S.StepID'),
  ('QryStepToProcessForProcessID',
   'SELECT P.ProcessName, P.ProcessVersionName, S.StepName, S.StepVersionName, P.ProcessID, S.StepID, SP.StepOrder '
   || 'FROM StepToProcess AS SP INNER JOIN Process AS P ON P.ProcessID = SP.ProcessID '
   || 'INNER JOIN ProjectStep AS S ON S.StepID = SP.StepID '
   || 'WHERE SP.ProcessID = :lProcessID ORDER BY SP.StepOrder, SP.StepToProcessID'),
  ('QryStepToProcessForStepID',
   'SELECT P.ProcessName, P.ProcessVersionName, S.StepName, S.StepVersionName, P.ProcessID, S.StepID, SP.StepOrder '
   || 'FROM StepToProcess AS SP INNER JOIN Process AS P ON P.ProcessID = SP.ProcessID '
   || 'INNER JOIN ProjectStep AS S ON S.StepID = SP.StepID '
   || 'WHERE SP.StepID = :lStepID ORDER BY SP.ProcessID, SP.StepOrder'),
  ('QryLaborCategoryTableForLaborCategoryID',
   'SELECT * FROM LaborCategory WHERE LaborGradeID = :LaborID'),
  ('QryStreamCategoryTableForStreamCategoryID',
   'SELECT * FROM StreamCategory WHERE (:CatID = -1 OR StreamCategoryID = :CatID) ORDER BY StreamCategoryID'),
  ('QryPREFER-MaximumEmissionsForAirEmissionModelID',
   'SELECT * FROM [PREFER-MaximumEmissions] WHERE AirEmissionModelID = :pAirEmissionID ORDER BY rowid'),
  ('QryPreferVaporEmissionModelByOperationTypeID',
   'SELECT * FROM [PREFER-VaporEmissionModel] WHERE (:OpTypeID = -1 OR OperationTypeID = :OpTypeID) '
   || 'AND (:EqTypeID = -1 OR EquipmentFieldTypeID = :EqTypeID) '
   || 'ORDER BY OperationTypeID, EquipmentFieldTypeID, SequenceNumber');

-- Display unit sets: each set maps every kind of quantity (UOM type) to the unit in which
-- results are reported. Unit texts are those of the engine's unit table.
CREATE TABLE TblUOMSet (
  UOMSetID    INTEGER PRIMARY KEY,
  UOMSetName  TEXT NOT NULL
);
CREATE TABLE TblUOMSetDetail (
  UOMSetDetailID  INTEGER PRIMARY KEY,
  UOMSetID        INTEGER NOT NULL REFERENCES TblUOMSet (UOMSetID),
  UOMType         TEXT NOT NULL,
  Unit            TEXT NOT NULL
);
CREATE INDEX TblUOMSetDetailBySet ON TblUOMSetDetail (UOMSetID);

-- The units offered for each quantity, in the order a user is shown them.
CREATE TABLE UnitsLibrary (
  UnitsLibraryID  INTEGER PRIMARY KEY,
  Quantity        TEXT NOT NULL,
  Unit            TEXT NOT NULL,
  SortOrder       INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX UnitsLibraryByQuantity ON UnitsLibrary (Quantity, SortOrder);
INSERT INTO QueryDefs (Name, Sql) VALUES
  ('QryUnitByQuantity',
   'SELECT Unit FROM UnitsLibrary WHERE Quantity = :Quantity ORDER BY SortOrder, UnitsLibraryID');
