-- The project database: project.db in the project directory.
-- Stored queries: one SQL statement each, its parameters written :Name (always bound).
CREATE TABLE QueryDefs (Name TEXT PRIMARY KEY COLLATE NOCASE, Sql TEXT NOT NULL);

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
