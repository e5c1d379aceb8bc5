-- The results template: results_template.db in the database directory; each run writes a copy.
-- Stored queries: one SQL statement each, its parameters written :Name (always bound).
CREATE TABLE QueryDefs (Name TEXT PRIMARY KEY COLLATE NOCASE, Sql TEXT NOT NULL);

-- Periods in which an operation occupies an equipment unit in a batch; both times in the
-- unit TimeUOM names.
CREATE TABLE EquipmentSchedule (
  StepID           INTEGER,
  UnitProcedureID  INTEGER,
  OperationID      INTEGER,
  BatchNumber      INTEGER,
  EquipmentID      INTEGER,
  StartTime        REAL,
  TimeUOM          TEXT,
  EndTime          REAL
);
