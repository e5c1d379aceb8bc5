-- A step database: step_<step id>.db in the project directory, one per recipe step.
-- Stored queries: one SQL statement each, its parameters written :Name (always bound).
CREATE TABLE QueryDefs (Name TEXT PRIMARY KEY COLLATE NOCASE, Sql TEXT NOT NULL);
