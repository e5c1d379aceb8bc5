-- The equipment database: equipment.db in the database directory.
-- Stored queries: one SQL statement each, its parameters written :Name (always bound).
CREATE TABLE QueryDefs (Name TEXT PRIMARY KEY COLLATE NOCASE, Sql TEXT NOT NULL);

-- The plants (facilities) and the working calendar each uses.
CREATE TABLE Plant (
  PlantID    INTEGER PRIMARY KEY,
  PlantName  TEXT,
  Address    TEXT,
  City       TEXT,
  Country    TEXT,
  State      TEXT,
  CalendarID INTEGER
);

-- Packaging materials (containers that filling operations put product into), their
-- classes and their named properties.
CREATE TABLE PackagingMaterialClass (
  PackagingMaterialClassID INTEGER PRIMARY KEY,
  ClassName                TEXT
);
CREATE TABLE ActualPackagingMaterial (
  ActualPackagingMaterialID INTEGER PRIMARY KEY,
  PackagingMaterialClassID  INTEGER,
  PackagingMaterialName     TEXT,
  CompanyCode               TEXT,
  Manufacturer              TEXT,
  SerialNumber              TEXT,
  ModelNumber               TEXT,
  Description               TEXT
);
CREATE TABLE PackagingMaterialProperty (
  PackagingMaterialPropertyID INTEGER PRIMARY KEY,
  PropertyName                TEXT
);
CREATE TABLE ActualPackagingMaterialProperty (
  ActualPackagingMaterialID   INTEGER NOT NULL,
  PackagingMaterialPropertyID INTEGER NOT NULL,
  DoubleValue                 REAL,
  ValueUOM                    TEXT,
  TextValue                   TEXT,
  PRIMARY KEY (ActualPackagingMaterialID, PackagingMaterialPropertyID)
);

INSERT INTO QueryDefs (Name, Sql) VALUES
  ('QryActualPackagingMaterial',
   'SELECT A.ActualPackagingMaterialID, A.PackagingMaterialClassID, A.PackagingMaterialName, A.CompanyCode, '
   || 'A.Manufacturer, A.SerialNumber, A.ModelNumber, A.Description, C.ClassName '
   || 'FROM ActualPackagingMaterial AS A LEFT JOIN PackagingMaterialClass AS C '
   || 'ON C.PackagingMaterialClassID = A.PackagingMaterialClassID '
   || 'WHERE A.ActualPackagingMaterialID = :pActualPackagingMaterialID'),
  ('QryActualPackagingMaterialProperty',
   'SELECT V.ActualPackagingMaterialID, V.PackagingMaterialPropertyID, P.PropertyName, V.DoubleValue, '
   || 'V.ValueUOM, V.TextValue FROM ActualPackagingMaterialProperty AS V LEFT JOIN PackagingMaterialProperty AS P '
   || 'ON P.PackagingMaterialPropertyID = V.PackagingMaterialPropertyID '
   || 'WHERE V.ActualPackagingMaterialID = :pActualPackagingMaterialID ORDER BY V.PackagingMaterialPropertyID');
