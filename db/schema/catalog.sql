-- The catalog equipment database: catalog.db in the database directory.
-- Stored queries: one SQL statement each, its parameters written :Name (always bound).
CREATE TABLE QueryDefs (Name TEXT PRIMARY KEY COLLATE NOCASE, Sql TEXT NOT NULL);

-- Catalog items: sizes a unit of a class can be replaced by when a step is designed.
CREATE TABLE CatalogEquipment (
  CatalogEquipmentID INTEGER PRIMARY KEY,
  EquipmentClassID INTEGER,
  CatalogEquipmentName TEXT,
  Manufacturer TEXT,
  SerialNumber TEXT,
  ModelNumber TEXT,
  Description TEXT,
  SafetyNote TEXT
);
CREATE INDEX CatalogEquipmentByClass ON CatalogEquipment (EquipmentClassID, CatalogEquipmentID);

-- Named properties of a catalog item, in the order entered.
CREATE TABLE CatalogEquipmentProperty (
  PropertyRowID INTEGER PRIMARY KEY,
  CatalogEquipmentID INTEGER NOT NULL,
  EquipmentPropertyID INTEGER,
  PropertyName TEXT,
  DoubleValue REAL,
  ValueUOM TEXT,
  TextValue TEXT
);
CREATE INDEX CatalogEquipmentPropertyByItem ON CatalogEquipmentProperty (CatalogEquipmentID, PropertyRowID);

INSERT INTO QueryDefs (Name, Sql) VALUES
('QryCatalogEquipment',
 'SELECT CatalogEquipmentID, EquipmentClassID, CatalogEquipmentName, Manufacturer, SerialNumber, ModelNumber,
         Description, SafetyNote
    FROM CatalogEquipment
   WHERE CatalogEquipmentID = :pEquipmentID'),
('QryCatalogEquipmentInClass',
 'SELECT CatalogEquipmentID, EquipmentClassID, CatalogEquipmentName, Manufacturer, SerialNumber, ModelNumber,
         Description, SafetyNote
    FROM CatalogEquipment
   WHERE EquipmentClassID = :pClassID
   ORDER BY CatalogEquipmentID'),
('QryCatalogEquipmentProperty',
 'SELECT PropertyRowID, CatalogEquipmentID, EquipmentPropertyID, PropertyName, DoubleValue, ValueUOM, TextValue
    FROM CatalogEquipmentProperty
   WHERE CatalogEquipmentID = :pEquipmentID
   ORDER BY PropertyRowID'),
-- The same query as in the equipment database, so one reader serves both files.
('QryEquipmentProperty',
 'SELECT DoubleValue, ValueUOM, TextValue
    FROM CatalogEquipmentProperty
   WHERE CatalogEquipmentID = :pEquipmentID AND PropertyName = :pPropertyName COLLATE NOCASE
   ORDER BY PropertyRowID');
