-- The results template: results_template.db in the database directory; each run writes a copy.
-- Stored queries: one SQL statement each, its parameters written :Name (always bound).
CREATE TABLE QueryDefs (Name TEXT PRIMARY KEY COLLATE NOCASE, Sql TEXT NOT NULL);

-- One row per use of a unit by an operation of a batch.
CREATE TABLE EquipmentSchedule (
  EquipmentScheduleID INTEGER PRIMARY KEY,
  StepID INTEGER,
  UnitProcedureID INTEGER,
  OperationID INTEGER,
  BatchNumber INTEGER,
  EquipmentID INTEGER,
  StartTime REAL,
  TimeUOM TEXT,
  EndTime REAL
);

-- The run's equipment uses by start time; uses that start together keep the order written.
INSERT INTO QueryDefs (Name, Sql) VALUES
('QryEqScheduleSimulationSequence',
 'SELECT StepID, UnitProcedureID, OperationID, BatchNumber, EquipmentID, StartTime, EndTime, TimeUOM
    FROM EquipmentSchedule
   ORDER BY StartTime, EquipmentScheduleID');
