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

-- One row per snapshot of a unit's contents, values in the display units of the UOM columns.
-- [ContentsID] keys the composition rows below (owner type "contents"); a design run writes
-- the snapshots of each iteration again, so it is not unique.
CREATE TABLE EquipmentContents (
  EquipmentContentsRowID INTEGER PRIMARY KEY,
  ContentsID INTEGER,
  StepID INTEGER,
  BatchNumber INTEGER,
  UnitProcedureID INTEGER,
  UnitProcedureName TEXT,
  OperationID INTEGER,
  OperationName TEXT,
  Time REAL,
  TimeUOM TEXT,
  EquipmentID INTEGER,
  Temperature REAL,
  TemperatureUOM TEXT,
  Pressure REAL,
  PressureUOM TEXT,
  Moles REAL,
  MolesUOM TEXT,
  Volume REAL,
  VolumeUOM TEXT,
  Mass REAL,
  MassUOM TEXT,
  AverageDensity REAL,
  AverageDensityUOM TEXT,
  AverageMolecularWeight REAL,
  AverageHeatCapacity REAL,
  AverageHeatCapacityUOM TEXT,
  AverageViscosity REAL,
  AverageViscosityUOM TEXT,
  VentStatus INTEGER
);

-- One row per unit, operation and batch: the change over the operation and what the unit
-- held at its end. The batch units update their own row when they write again.
CREATE TABLE EquipmentContentsDetail (
  EquipmentContentsDetailID INTEGER PRIMARY KEY,
  StepID INTEGER,
  BatchNumber INTEGER,
  OperationID INTEGER,
  EquipmentID INTEGER,
  OperationVolume REAL,
  OperationVolumeUOM TEXT,
  VesselVolume REAL,
  VesselVolumeUOM TEXT,
  OperationMass REAL,
  OperationMassUOM TEXT,
  VesselMass REAL,
  VesselMassUOM TEXT,
  OperationTime REAL,
  OperationTimeUOM TEXT,
  BatchTime REAL,
  BatchTimeUOM TEXT
);

-- A design run: the EquipmentContents rows ([ContentsID]) that each iteration wrote.
CREATE TABLE DesignEquipmentContents (
  DesignEquipmentContentsID INTEGER PRIMARY KEY,
  DesignIteration INTEGER,
  ContentsID INTEGER
);

-- Compositions of a run's contents, streams, utilities and air emissions, written by the
-- material library: [OwnerType] "contents", "stream", "utility" or "Air-Emission" and
-- [OwnerID] the contents or stream id. Fractions are of the whole material (phases) or of
-- the phase (components and size classes); sizes in the unit of [SizeUOM].
CREATE TABLE ThermodynamicPhase (
  OwnerType TEXT NOT NULL, OwnerID INTEGER NOT NULL, Phase TEXT NOT NULL,
  MoleFraction REAL, MassFraction REAL, MolecularWeight REAL, Temperature REAL, Pressure REAL,
  PRIMARY KEY (OwnerType, OwnerID, Phase));
CREATE TABLE PhaseComponents (
  OwnerType TEXT NOT NULL, OwnerID INTEGER NOT NULL, Phase TEXT NOT NULL, ComponentID INTEGER NOT NULL,
  ComponentName TEXT, MoleFraction REAL, MassFraction REAL,
  PRIMARY KEY (OwnerType, OwnerID, Phase, ComponentID));
CREATE TABLE SizeDistribution (
  OwnerType TEXT NOT NULL, OwnerID INTEGER NOT NULL, Phase TEXT NOT NULL, ClassNumber INTEGER NOT NULL,
  LowerSize REAL, UpperSize REAL, SizeUOM TEXT, MassFraction REAL,
  PRIMARY KEY (OwnerType, OwnerID, Phase, ClassNumber));
INSERT INTO QueryDefs (Name, Sql) VALUES
  ('QryThermodynamicPhaseForOwner', 'SELECT * FROM ThermodynamicPhase WHERE OwnerType = :pOwnerType AND OwnerID = :pOwnerID'),
  ('QryPhaseComponentsForOwner', 'SELECT * FROM PhaseComponents WHERE OwnerType = :pOwnerType AND OwnerID = :pOwnerID'),
  ('QrySizeDistributionForOwner', 'SELECT * FROM SizeDistribution WHERE OwnerType = :pOwnerType AND OwnerID = :pOwnerID');
