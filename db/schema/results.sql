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
