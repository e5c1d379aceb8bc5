-- A step database: step_<step id>.db in the project directory, one per recipe step.
-- Stored queries: one SQL statement each, its parameters written :Name (always bound).
CREATE TABLE QueryDefs (Name TEXT PRIMARY KEY COLLATE NOCASE, Sql TEXT NOT NULL);

-- The phase ("cell1" or "cell2") that holds each cell type of a step.
CREATE TABLE CellType (StepID INTEGER NOT NULL, CellTypeID INTEGER NOT NULL, Phase TEXT,
  PRIMARY KEY (StepID, CellTypeID));
INSERT INTO QueryDefs (Name, Sql) VALUES
  ('QryCellTypeForStep', 'SELECT StepID, CellTypeID, Phase FROM CellType WHERE StepID = :pStepID AND CellTypeID = :pCellTypeID');
