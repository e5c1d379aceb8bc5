-- The equipment database: equipment.db in the database directory.
-- Stored queries: one SQL statement each, its parameters written :Name (always bound).
CREATE TABLE QueryDefs (Name TEXT PRIMARY KEY COLLATE NOCASE, Sql TEXT NOT NULL);

-- Equipment classes: the class name tells the kind of unit, the type ("Batch", "Continuous")
-- which unit object is built and its capacity basis.
CREATE TABLE EquipmentClass (
  EquipmentClassID INTEGER PRIMARY KEY,
  ClassName TEXT,
  EquipmentType TEXT,
  CapacitySizingBasis TEXT,
  Description TEXT,
  BaseCapacity REAL,
  BaseCost REAL,
  BaseYear INTEGER,
  CostExponent REAL,
  BaseCapacityUOM TEXT,
  BaseCostUOM TEXT
);

-- The plant's units; a row with Pool set stands for the pool of units listed in EquipmentPool.
-- Design limits are in the row's PressureUOM and TemperatureUOM.
CREATE TABLE ActualEquipment (
  ActualEquipmentID INTEGER PRIMARY KEY,
  EquipmentClassID INTEGER,
  PlantID INTEGER,
  AreaID INTEGER,
  FactoryID INTEGER,
  BuildingID INTEGER,
  Manufacturer TEXT,
  SerialNumber TEXT,
  ModelNumber TEXT,
  Description TEXT,
  SafetyNote TEXT,
  VNTag TEXT,
  Comments TEXT,
  CompanyCode TEXT,
  Pool INTEGER NOT NULL DEFAULT 0,
  PressureUOM TEXT,
  SAPNumber TEXT,
  MaximumDesignPressure REAL,
  MaximumDesignTemperature REAL,
  MinimumDesignPressure REAL,
  MinimumDesignTemperature REAL,
  TemperatureUOM TEXT
);
CREATE INDEX ActualEquipmentByPlant ON ActualEquipment (PlantID, EquipmentClassID);

-- Named properties of a unit, in the order entered (PropertyRowID); a value in ValueUOM or a text.
CREATE TABLE ActualEquipmentProperty (
  PropertyRowID INTEGER PRIMARY KEY,
  ActualEquipmentID INTEGER NOT NULL,
  EquipmentPropertyID INTEGER,
  PropertyName TEXT,
  ValueUOM TEXT,
  DoubleValue REAL,
  TextValue TEXT
);
CREATE INDEX ActualEquipmentPropertyByUnit ON ActualEquipmentProperty (ActualEquipmentID, PropertyRowID);

CREATE TABLE EquipmentPool (
  EquipmentPoolID INTEGER NOT NULL,
  EquipmentID INTEGER NOT NULL,
  PRIMARY KEY (EquipmentPoolID, EquipmentID)
);

-- Units that belong to another (agitator, jacket, coil), in the order entered.
CREATE TABLE AssociatedEquipment (
  AssociationID INTEGER PRIMARY KEY,
  ActualEquipmentID INTEGER NOT NULL,
  AssociatedEquipmentID INTEGER NOT NULL
);
CREATE INDEX AssociatedEquipmentByUnit ON AssociatedEquipment (ActualEquipmentID, AssociationID);

CREATE TABLE CustomEquipmentDropDown (
  DropDownID INTEGER PRIMARY KEY,
  EquipClassID INTEGER,
  DropDownCategory TEXT,
  Description1 TEXT,
  Description2 TEXT
);

-- -1 for pEquipmentID selects every unit.
INSERT INTO QueryDefs (Name, Sql) VALUES
('QryActualEquipment',
 'SELECT ActualEquipmentID, EquipmentClassID, PlantID, AreaID, FactoryID, BuildingID, Manufacturer,
         SerialNumber, ModelNumber, Description, SafetyNote, VNTag, Comments, CompanyCode, Pool,
         PressureUOM, SAPNumber, MaximumDesignPressure, MaximumDesignTemperature,
         MinimumDesignPressure, MinimumDesignTemperature, TemperatureUOM
    FROM ActualEquipment
   WHERE :pEquipmentID = -1 OR ActualEquipmentID = :pEquipmentID
   ORDER BY ActualEquipmentID'),
('QryActualEquipmentProperty',
 'SELECT PropertyRowID, ActualEquipmentID, EquipmentPropertyID, PropertyName, ValueUOM, DoubleValue, TextValue
    FROM ActualEquipmentProperty
   WHERE ActualEquipmentID = :pEquipmentID
   ORDER BY PropertyRowID'),
('QryActualEquipmentInFacilityClass',
 'SELECT ActualEquipmentID, EquipmentClassID, PlantID, AreaID, FactoryID, BuildingID, VNTag, Manufacturer,
         SerialNumber, ModelNumber, Description, SafetyNote, CompanyCode, Comments, SAPNumber
    FROM ActualEquipment
   WHERE EquipmentClassID = :pClassID AND PlantID = :pFacilityID AND Pool = 0
   ORDER BY ActualEquipmentID'),
('QryAssociatedEquipment',
 'SELECT AssociatedEquipmentID FROM AssociatedEquipment
   WHERE ActualEquipmentID = :pActualEquipmentID
   ORDER BY AssociationID'),
('QryEquipmentClass',
 'SELECT EquipmentClassID, ClassName, EquipmentType, CapacitySizingBasis, Description, BaseCapacity, BaseCost,
         BaseYear, CostExponent, BaseCapacityUOM, BaseCostUOM
    FROM EquipmentClass
   WHERE EquipmentClassID = :pEquipmentClassID'),
('QryPlantEquipment',
 'SELECT ActualEquipmentID, EquipmentClassID, PlantID, AreaID, FactoryID, BuildingID, VNTag, Manufacturer,
         SerialNumber, ModelNumber, Description, SafetyNote
    FROM ActualEquipment
   WHERE PlantID = :pPlantID AND Pool = 0
   ORDER BY ActualEquipmentID'),
('QryEquipmentProperty',
 'SELECT DoubleValue, ValueUOM, TextValue
    FROM ActualEquipmentProperty
   WHERE ActualEquipmentID = :pEquipmentID AND PropertyName = :pPropertyName COLLATE NOCASE
   ORDER BY PropertyRowID');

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

-- Where units stand within a plant: its areas, buildings and factories (the units' AreaID,
-- BuildingID and FactoryID); copied into each run's results for the reports.
CREATE TABLE Area (
  AreaID   INTEGER PRIMARY KEY,
  AreaName TEXT,
  PlantID  INTEGER
);
CREATE TABLE Building (
  BuildingID   INTEGER PRIMARY KEY,
  BuildingName TEXT,
  PlantID      INTEGER
);
CREATE TABLE Factory (
  FactoryID   INTEGER PRIMARY KEY,
  FactoryName TEXT,
  PlantID     INTEGER
);
