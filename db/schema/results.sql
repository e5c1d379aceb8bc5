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

-- The further result tables, columns in the order the results sets bind them. Row ids the
-- engine leaves unset ([LaborID], [OtherCostsID], [OperationDetailID]) and the plot and curve
-- ids that writers read back ([PlotID], [CurveID]) are numbered by the database.
CREATE TABLE AirEmissionSummary (
  AirEmissionID INTEGER,
  StepID INTEGER,
  BatchNumber INTEGER,
  VNLabel TEXT,
  UserLabel TEXT,
  UnitProcedureID INTEGER,
  UnitProcedureName TEXT,
  OperationID INTEGER,
  OperationName TEXT,
  AirEmissionModelName TEXT,
  StartTime REAL,
  StartTimeUOM TEXT,
  EndTime REAL,
  EndTimeUOM TEXT,
  FromEquipmentID INTEGER,
  ToEquipmentID INTEGER,
  Temperature REAL,
  TemperatureUOM TEXT,
  Pressure REAL,
  PressureUOM TEXT,
  Moles REAL,
  MolesUOM TEXT,
  Volume REAL,
  VolumeUOM TEXT,
  VolumetricFlowRate REAL,
  VolumetricFlowRateUOM TEXT,
  Mass REAL,
  MassUOM TEXT,
  AverageDensity REAL,
  AverageDensityUOM TEXT,
  AverageMolecularWeight REAL,
  AirEmissionControl TEXT,
  CompanyCode TEXT,
  StreamCategoryID INTEGER,
  InitialTemperature REAL,
  InitialTemperatureUOM TEXT,
  FinalTemperature REAL,
  FinalTemperatureUOM TEXT,
  InitialPressure REAL,
  InitialPressureUOM TEXT,
  FinalPressure REAL,
  FinalPressureUOM TEXT,
  SweepRate REAL,
  SweepRateUOM TEXT,
  FillVolume REAL,
  FillVolumeUOM TEXT,
  SystemVolume REAL,
  SystemVolumeUOM TEXT,
  SystemTemperature REAL,
  SystemTemperatureUOM TEXT,
  VolumeFreeSpace REAL,
  VolumeFreeSpaceUOM TEXT,
  LeakRate REAL,
  LeakRateUOM TEXT,
  AmountofGasEvolved REAL,
  AmountofGasEvolvedUOM TEXT,
  WeightofSolidAfterDry REAL,
  WeightofSolidAfterDryUOM TEXT,
  LOD REAL,
  LODUOM TEXT
);

CREATE TABLE CellPhases (
  ID INTEGER,
  StepID INTEGER,
  CellID INTEGER,
  CellPhase TEXT,
  CellName TEXT
);

CREATE TABLE CurveTable (
  CurveID INTEGER PRIMARY KEY,
  PlotID INTEGER,
  CurveName TEXT
);

CREATE TABLE DesignAirEmissionSummary (
  DesignIteration INTEGER,
  AirEmissionID INTEGER
);

CREATE TABLE DesignEquipmentHistory (
  EquipmentID INTEGER,
  VNTag TEXT,
  Capacity REAL,
  FillFactor REAL,
  DesiredCapacity REAL,
  CapacityUOM TEXT,
  MaximumCapacity REAL,
  EquipmentNumber INTEGER,
  DesignIteration INTEGER,
  Comments TEXT,
  EquipmentClass TEXT,
  Manufacturer TEXT,
  ModelNumber TEXT,
  SerialNumber TEXT
);

CREATE TABLE DesignExecutiveSummary (
  DesignIteration INTEGER,
  AverageBatchTime REAL,
  AverageBatchTimeUOM TEXT,
  AverageCycleTime REAL,
  AverageCycleTimeUOM TEXT,
  AverageInputBatchSize REAL,
  AverageInputBatchSizeUOM TEXT,
  AverageOutputBatchSize REAL,
  AverageOutputBatchSizeUOM TEXT,
  PotentialOutputBatchSize REAL,
  PotentialOutputBatchSizeUOM TEXT,
  ScaleFactor REAL,
  CalculatedProductionQuantityUOM TEXT,
  CalculatedCampaignTime REAL,
  CalculatedCampaignTimeUOM TEXT,
  CalculatedProductionRate REAL,
  CalculatedProductionRateUOM TEXT,
  CalculatedNumberOfBatches INTEGER,
  CalculatedProductionQuantity REAL
);

CREATE TABLE DesignStreamSummary (
  DesignIteration INTEGER,
  StreamID INTEGER
);

CREATE TABLE DesignUtilitySummary (
  DesignIteration INTEGER,
  UtilityID INTEGER
);

CREATE TABLE EquipmentServiceSummary (
  EquipmentServiceID INTEGER,
  MaterialID INTEGER,
  ServiceOption TEXT,
  StepID INTEGER,
  BatchNumber INTEGER,
  VNLabel TEXT,
  UnitProcedureID INTEGER,
  UnitProcedureName TEXT,
  OperationID INTEGER,
  OperationName TEXT,
  EquipmentID INTEGER,
  StartTime REAL,
  StartTimeUOM TEXT,
  EndTime REAL,
  EndTimeUOM TEXT,
  Pressure REAL,
  PressureUOM TEXT,
  Volume REAL,
  VolumeUOM TEXT,
  VolumetricFlowRate REAL,
  VolumetricFlowRateUOM TEXT,
  UserLabel TEXT
);

CREATE TABLE EquipmentSummary (
  StepID INTEGER,
  BatchNumber INTEGER,
  EquipmentID INTEGER,
  Category TEXT,
  VNTag TEXT,
  OperationVolume REAL,
  OperationVolumeUOM TEXT,
  OccupancyTime REAL,
  OccupancyTimeUOM TEXT,
  Capacity REAL,
  CapacityUOM TEXT,
  MaxFillFactor REAL,
  CapitalCost REAL,
  CapitalCostUOM TEXT,
  OperatingCost REAL,
  OperatingCostUOM TEXT,
  EquipmentType TEXT,
  AreaID INTEGER,
  BuildingID INTEGER,
  FactoryID INTEGER,
  PlantID INTEGER,
  EquipmentClassID INTEGER,
  MinimumStirredVolume REAL,
  MinimumStirredVolumeUOM TEXT,
  MaximumDesignPressure REAL,
  MaximumDesignTemperature REAL,
  MinimumDesignPressure REAL,
  MinimumDesignTemperature REAL,
  PressureUOM TEXT,
  TemperatureUOM TEXT
);

CREATE TABLE LaborSummary (
  LaborID INTEGER PRIMARY KEY,
  StepID INTEGER,
  BatchNumber INTEGER,
  OperationID INTEGER,
  StartTime REAL,
  StartTimeUOM TEXT,
  EndTime REAL,
  EndTimeUOM TEXT,
  NumberOfOperators REAL,
  LaborGradeID INTEGER,
  Cost REAL,
  CostUOM TEXT
);

CREATE TABLE OperationDetails (
  OperationID INTEGER,
  Result TEXT,
  Value REAL,
  UOM TEXT,
  Remarks TEXT,
  Type TEXT,
  OperationDetailID INTEGER PRIMARY KEY,
  MessageID INTEGER
);

CREATE TABLE OperationSchedule (
  RecipeSequenceNumber INTEGER,
  StepID INTEGER,
  ID INTEGER,
  Type TEXT,
  Label TEXT,
  UPNumber INTEGER,
  OPNumber INTEGER,
  Indent INTEGER,
  OperationName TEXT,
  UnitProcedureName TEXT,
  Hide INTEGER,
  StartTime REAL,
  EndTime REAL
);

CREATE TABLE OtherCosts (
  OtherCostsID INTEGER PRIMARY KEY,
  StepID INTEGER,
  BatchNumber INTEGER,
  OperationID INTEGER,
  Item TEXT,
  Cost REAL,
  CostUOM TEXT
);

CREATE TABLE PackagingMaterialSummary (
  StepID INTEGER,
  UnitProcedureID INTEGER,
  OperationID INTEGER,
  BatchNumber INTEGER,
  PackagingMaterialID INTEGER,
  Name TEXT,
  NumberUsed INTEGER,
  Cost REAL,
  CostUOM TEXT
);

CREATE TABLE PlotTable (
  PlotID INTEGER PRIMARY KEY,
  PlotTypeID INTEGER,
  StepID INTEGER,
  OperationID INTEGER,
  EquipmentID INTEGER,
  xUOM TEXT,
  yUOM TEXT,
  zUOM TEXT
);

CREATE TABLE PlotType (
  PlotTypeID INTEGER PRIMARY KEY,
  Description TEXT
);

CREATE TABLE PowerSummary (
  StepID INTEGER,
  BatchNumber INTEGER,
  UnitProcedureID INTEGER,
  UnitProcedureName TEXT,
  OperationID INTEGER,
  OperationName TEXT,
  StartTime REAL,
  StartTimeUOM TEXT,
  EndTime REAL,
  EndTimeUOM TEXT,
  Energy REAL,
  EnergyUOM TEXT,
  Cost REAL,
  CostUOM TEXT
);

CREATE TABLE PureComponents (
  MaterialID INTEGER,
  MaterialName TEXT,
  MolecularWeight REAL,
  BOD REAL,
  BODUOM TEXT,
  COD REAL,
  CODUOM TEXT,
  ThOD REAL,
  ThODUOM TEXT,
  TOC REAL,
  TOCUOM TEXT,
  Nitrogen REAL,
  NitrogenUOM TEXT,
  BTUContent REAL,
  BTUContentUOM TEXT,
  "PLXANT(1)" REAL,
  "PLXANT(2)" REAL,
  "PLXANT(3)" REAL,
  "PLXANT(4)" REAL,
  "PLXANT(5)" REAL,
  "PLXANT(6)" REAL,
  "PLXANT(7)" REAL,
  "PLXANT(8)" REAL,
  "PLXANT(9)" REAL,
  PLXANT_P_UOM TEXT,
  PLXANT_T_UOM TEXT,
  Regulatory1 TEXT,
  Regulatory2 TEXT,
  Regulatory3 TEXT,
  Regulatory4 TEXT,
  Regulatory5 TEXT,
  Regulatory6 TEXT,
  Regulatory7 TEXT,
  Regulatory8 TEXT,
  Regulatory9 TEXT,
  Regulatory10 TEXT
);

CREATE TABLE StepSummary (
  StepID INTEGER,
  StepName TEXT,
  StepVersionName TEXT,
  NumberOfBatches INTEGER,
  TimeLimitingEquipmentID INTEGER,
  AverageBatchTime REAL,
  AverageBatchTimeUOM TEXT,
  AverageCycleTime REAL,
  AverageCycleTimeUOM TEXT,
  CampaignTime REAL,
  CampaignTimeUOM TEXT,
  AverageBatchSize REAL,
  AverageBatchSizeForPlan REAL,
  AverageBatchSizeUOM TEXT,
  PotentialBatchSize REAL,
  PotentialBatchSizeUOM TEXT,
  AverageStepYield REAL,
  ReactionText TEXT,
  InputIntermediate2ID INTEGER,
  InputIntermediate3ID INTEGER,
  KeyInputIntermediateID INTEGER,
  KeyOutputIntermediateID INTEGER,
  OutputIntermediate2ID INTEGER,
  OutputIntermediate3ID INTEGER,
  SimulationDateTime TEXT,
  PlantID INTEGER,
  MinimumBatchSize REAL,
  MinimumBatchSizeUOM TEXT,
  StartDateTime TEXT,
  KeyStreamID INTEGER
);

CREATE TABLE StreamSummary (
  StreamID INTEGER,
  StepID INTEGER,
  BatchNumber INTEGER,
  VNLabel TEXT,
  UserLabel TEXT,
  UnitProcedureID INTEGER,
  UnitProcedureName TEXT,
  OperationID INTEGER,
  OperationName TEXT,
  StartTime REAL,
  StartTimeUOM TEXT,
  EndTime REAL,
  EndTimeUOM TEXT,
  FromEquipmentID INTEGER,
  ToEquipmentID INTEGER,
  Temperature REAL,
  TemperatureUOM TEXT,
  Pressure REAL,
  PressureUOM TEXT,
  Moles REAL,
  MolesUOM TEXT,
  Volume REAL,
  VolumeUOM TEXT,
  VolumetricFlowRate REAL,
  VolumetricFlowRateUOM TEXT,
  Mass REAL,
  MassUOM TEXT,
  AverageDensity REAL,
  AverageDensityUOM TEXT,
  AverageMolecularWeight REAL,
  Type TEXT,
  Cost REAL,
  CostUOM TEXT,
  BOD REAL,
  BODUOM TEXT,
  COD REAL,
  CODUOM TEXT,
  Nitrogen REAL,
  NitrogenUOM TEXT,
  IconLocation TEXT,
  BTUContent REAL,
  BTUContentUOM TEXT,
  ThOD REAL,
  ThODUOM TEXT,
  TOC REAL,
  TOCUOM TEXT,
  CompanyCode TEXT,
  StreamCategoryID INTEGER,
  AverageHeatCapacity REAL,
  AverageHeatCapacityUOM TEXT,
  AverageViscosity REAL,
  AverageViscosityUOM TEXT,
  MaterialName TEXT,
  ToOperationID INTEGER,
  ToOperationName TEXT
);

CREATE TABLE TextRecipe (
  StepID INTEGER,
  OperationID INTEGER,
  OperationName TEXT,
  ModelTypeID INTEGER,
  RecipeText TEXT,
  UserComments TEXT,
  RangeText TEXT,
  UnitProcedureSequenceNumber INTEGER,
  OperationSequenceNumber INTEGER
);

CREATE TABLE UtilitySummary (
  UtilityID INTEGER,
  StepID INTEGER,
  BatchNumber INTEGER,
  VNLabel TEXT,
  UnitProcedureID INTEGER,
  UnitProcedureName TEXT,
  OperationID INTEGER,
  OperationName TEXT,
  StartTime REAL,
  StartTimeUOM TEXT,
  EndTime REAL,
  EndTimeUOM TEXT,
  InletTemperature REAL,
  InletTemperatureUOM TEXT,
  OutletTemperature REAL,
  OutletTemperatureUOM TEXT,
  InletPressure REAL,
  InletPressureUOM TEXT,
  OutletPressure REAL,
  OutletPressureUOM TEXT,
  Moles REAL,
  MolesUOM TEXT,
  Volume REAL,
  VolumeUOM TEXT,
  VolumetricFlowRate REAL,
  VolumetricFlowRateUOM TEXT,
  Mass REAL,
  MassUOM TEXT,
  HeatDuty REAL,
  HeatDutyUOM TEXT,
  Cost REAL,
  CostUOM TEXT,
  EquipmentID INTEGER,
  UtilityName TEXT,
  CompanyCode TEXT,
  StreamCategoryID INTEGER,
  UserLabel TEXT
);

CREATE TABLE xyTable (
  CurveID INTEGER,
  xValue REAL,
  yValue REAL
);

-- The kinds of plot that operations record.
INSERT INTO PlotType (PlotTypeID, Description) VALUES
  (1, 'Contents Temperature vs. Time'),
  (2, 'Utility Flow Rate vs. Time'),
  (3, 'Cake Depth vs. Time'),
  (4, 'Filtrate Flow Rate vs. Time'),
  (5, 'Filtration Pressure vs. Time'),
  (6, 'Utility Outlet Temperature vs. Time'),
  (7, 'Concentration vs. Percent of Initial Liquid Distilled'),
  (8, 'Column Tray Temperature'),
  (9, 'Column Tray Pressure'),
  (10, 'Column Tray Molar Flow Rates'),
  (11, 'Liquid Mole Fraction per Tray'),
  (12, 'Vapor Mole Fraction per Tray'),
  (13, 'Contents Mass vs. Time'),
  (14, 'Contents Composition vs. Time'),
  (15, 'Heat Duty vs. Time');
