-- The materials database: materials.db in the database directory.
-- Stored queries: one SQL statement each, its parameters written :Name (always bound).
CREATE TABLE QueryDefs (Name TEXT PRIMARY KEY COLLATE NOCASE, Sql TEXT NOT NULL);

-- Master rows of the materials. [Databank] is NULL for the database's own materials and names
-- the databank a row belongs to otherwise. [MaterialTypeID]: 1 pure component, 2 mixture,
-- 3 cell, 4 utility, 5 pseudocomponent.
CREATE TABLE MaterialCommon (
  MaterialID INTEGER PRIMARY KEY,
  Alias TEXT,
  AvailablePressure REAL,
  AvailablePressureUOM TEXT,
  AvailableTemperature REAL,
  AvailableTemperatureUOM TEXT,
  CASCode TEXT,
  Class TEXT,
  Comments TEXT,
  CompanyCode TEXT,
  Cost REAL,
  CostUOM TEXT,
  DataSource TEXT,
  Description TEXT,
  MaterialName TEXT,
  MaterialTypeID INTEGER,
  MSDSCode TEXT,
  PurchasingCode TEXT,
  SafetyNote TEXT,
  SAPCode TEXT,
  WhoEntered TEXT,
  RuntimeParamLookup TEXT,
  Databank TEXT);
CREATE INDEX MaterialCommonByName ON MaterialCommon (MaterialName);

-- Property values, one row per material and property number, the value in whichever column
-- suits the property. One table for the database's own rows and one per databank.
-- The property generator's equation switches are rows of their own ([DoubleValue]): THRSWT(1)
-- to THRSWT(8) at 480 to 487, TRNSWT(1) to TRNSWT(5) at 488 to 492. A master row's
-- [RuntimeParamLookup] reads "Yes" or "1" when the material library's data stand for the
-- material in the property generator's input.
CREATE TABLE ActualMaterialProperty (
  MaterialID INTEGER NOT NULL, MaterialPropertyID INTEGER NOT NULL,
  DoubleValue REAL, ValueUOM TEXT, TextValue TEXT, IntegerValue INTEGER,
  PRIMARY KEY (MaterialID, MaterialPropertyID)) WITHOUT ROWID;
CREATE TABLE PureCompsAMP (
  MaterialID INTEGER NOT NULL, MaterialPropertyID INTEGER NOT NULL,
  DoubleValue REAL, ValueUOM TEXT, TextValue TEXT, IntegerValue INTEGER,
  PRIMARY KEY (MaterialID, MaterialPropertyID)) WITHOUT ROWID;
CREATE TABLE InorganicsAMP (
  MaterialID INTEGER NOT NULL, MaterialPropertyID INTEGER NOT NULL,
  DoubleValue REAL, ValueUOM TEXT, TextValue TEXT, IntegerValue INTEGER,
  PRIMARY KEY (MaterialID, MaterialPropertyID)) WITHOUT ROWID;
CREATE TABLE SolidsAMP (
  MaterialID INTEGER NOT NULL, MaterialPropertyID INTEGER NOT NULL,
  DoubleValue REAL, ValueUOM TEXT, TextValue TEXT, IntegerValue INTEGER,
  PRIMARY KEY (MaterialID, MaterialPropertyID)) WITHOUT ROWID;

-- The components of a mixture, in the order they were entered: [MassParts] is kg of the
-- component per kg of the material; [Phase] a phase name ("VAPOR", "LIQUID1", ...).
CREATE TABLE MaterialComposition (
  MaterialID INTEGER NOT NULL, ComponentID INTEGER NOT NULL, Phase TEXT NOT NULL, MassParts REAL,
  UNIQUE (MaterialID, ComponentID, Phase));
-- The particle size classes of a mixture's phases, in the order they were entered: a class
-- lies between [LowerSize] and [UpperSize] (in [SizeUOM]) and holds [Fraction] of the phase's
-- mass.
CREATE TABLE MaterialSizeDistribution (
  MaterialID INTEGER NOT NULL, Phase TEXT NOT NULL, LowerSize REAL, UpperSize REAL, Fraction REAL, SizeUOM TEXT);
CREATE INDEX MaterialSizeDistributionOfMaterial ON MaterialSizeDistribution (MaterialID);

-- The master queries, one per databank: -1 lists every material, an id gives its row.
INSERT INTO QueryDefs (Name, Sql) VALUES
  ('QryMaterialCommonSet',
   'SELECT Alias, AvailablePressure, AvailablePressureUOM, AvailableTemperature, AvailableTemperatureUOM, CASCode, Class, Comments, CompanyCode, Cost, CostUOM, DataSource, Description, MaterialID, MaterialName, MaterialTypeID, MSDSCode, PurchasingCode, SafetyNote, SAPCode, WhoEntered, RuntimeParamLookup FROM MaterialCommon WHERE Databank IS NULL AND (:pMaterialID = -1 OR MaterialID = :pMaterialID) ORDER BY MaterialID'),
  ('qryMaterialCommonPureComponent',
   'SELECT Alias, AvailablePressure, AvailablePressureUOM, AvailableTemperature, AvailableTemperatureUOM, CASCode, Class, Comments, CompanyCode, Cost, CostUOM, DataSource, Description, MaterialID, MaterialName, MaterialTypeID, MSDSCode, PurchasingCode, SafetyNote, SAPCode, WhoEntered, RuntimeParamLookup FROM MaterialCommon WHERE Databank = ''Pellisar Pure Components'' AND (:pMaterialID = -1 OR MaterialID = :pMaterialID) ORDER BY MaterialID'),
  ('qryMaterialCommonInorganic',
   'SELECT Alias, AvailablePressure, AvailablePressureUOM, AvailableTemperature, AvailableTemperatureUOM, CASCode, Class, Comments, CompanyCode, Cost, CostUOM, DataSource, Description, MaterialID, MaterialName, MaterialTypeID, MSDSCode, PurchasingCode, SafetyNote, SAPCode, WhoEntered, RuntimeParamLookup FROM MaterialCommon WHERE Databank = ''Pellisar Inorganics'' AND (:pMaterialID = -1 OR MaterialID = :pMaterialID) ORDER BY MaterialID'),
  ('qryMaterialCommonSolid',
   'SELECT Alias, AvailablePressure, AvailablePressureUOM, AvailableTemperature, AvailableTemperatureUOM, CASCode, Class, Comments, CompanyCode, Cost, CostUOM, DataSource, Description, MaterialID, MaterialName, MaterialTypeID, MSDSCode, PurchasingCode, SafetyNote, SAPCode, WhoEntered, RuntimeParamLookup FROM MaterialCommon WHERE Databank = ''Pellisar Solids'' AND (:pMaterialID = -1 OR MaterialID = :pMaterialID) ORDER BY MaterialID');

-- The material library's reads of one material: its property rows and its composition.
INSERT INTO QueryDefs (Name, Sql) VALUES
  ('QryMaterialLibraryProperties',
   'SELECT MaterialPropertyID, DoubleValue, ValueUOM, TextValue, IntegerValue FROM ActualMaterialProperty WHERE MaterialID = :pMaterialID'),
  ('QryMaterialLibraryComposition',
   'SELECT ComponentID, Phase, MassParts FROM MaterialComposition WHERE MaterialID = :pMaterialID ORDER BY rowid'),
  ('QryMaterialLibrarySizeDistribution',
   'SELECT Phase, LowerSize, UpperSize, Fraction, SizeUOM FROM MaterialSizeDistribution WHERE MaterialID = :pMaterialID ORDER BY rowid');

-- The services: the heating and cooling media, master rows of type 4 (utility) in row order.
-- [IntegerValue] is the component the medium is made of (its property row 469, which also
-- gives the utility material its constants). :pMaterialID -1 lists every service.
INSERT INTO QueryDefs (Name, Sql) VALUES
  ('QryServiceSet',
   'SELECT m.MaterialID AS MaterialID, m.MaterialName AS MaterialName, m.Alias AS Alias, m.AvailableTemperature AS AvailableTemperature, m.AvailableTemperatureUOM AS AvailableTemperatureUOM, m.AvailablePressure AS AvailablePressure, m.AvailablePressureUOM AS AvailablePressureUOM, m.Cost AS Cost, m.CostUOM AS CostUOM, p.IntegerValue AS IntegerValue, m.CompanyCode AS CompanyCode, m.Description AS Description, m.WhoEntered AS WhoEntered, m.SafetyNote AS SafetyNote, m.Comments AS Comments FROM MaterialCommon AS m LEFT JOIN ActualMaterialProperty AS p ON p.MaterialID = m.MaterialID AND p.MaterialPropertyID = 469 WHERE m.MaterialTypeID = 4 AND m.Databank IS NULL AND (:pMaterialID = -1 OR m.MaterialID = :pMaterialID) ORDER BY m.MaterialID');

-- Adsorption terms of a reaction (its driving-force denominator) and, per stoichiometric
-- coefficient row, the concentration exponent of each term.
CREATE TABLE AdsorptionConstantCoefficients (
  ReactionID   INTEGER NOT NULL,
  TermNumber   INTEGER NOT NULL,
  CoefficientA REAL,
  CoefficientB REAL,
  CoefficientC REAL,
  CoefficientD REAL,
  PRIMARY KEY (ReactionID, TermNumber)
);
CREATE TABLE AdsorptionConcentrationExponents (
  CoefficientID INTEGER NOT NULL,
  TermNumber    INTEGER NOT NULL,
  Exponent      REAL,
  PRIMARY KEY (CoefficientID, TermNumber)
);

INSERT INTO QueryDefs (Name, Sql) VALUES
  ('QryAdsorptionConstantCoefficients',
   'SELECT * FROM AdsorptionConstantCoefficients WHERE ReactionID = :pReactionID ORDER BY TermNumber'),
  ('QryAdsorptionConcentrationExponents',
   'SELECT * FROM AdsorptionConcentrationExponents WHERE CoefficientID = :CoefficientID ORDER BY TermNumber');

-- Reaction data sets: each reaction of a set with its heat of reaction (per kmol, in
-- HeatOfReactionUOM), conversion (percent of the key component), kinetic constants, and its
-- stoichiometric coefficient rows (negative for reactants, positive for products; Phase is
-- liquid1, liquid2, gas or solid).
CREATE TABLE ReactionDataSetTable (
  ReactionDataSetID   INTEGER PRIMARY KEY,
  ReactionDataSetName TEXT,
  ReactionType        TEXT
);
CREATE TABLE ReactionTable (
  ReactionID              INTEGER PRIMARY KEY,
  ReactionDataSetID       INTEGER NOT NULL,
  HeatOfReaction          REAL,
  HeatOfReactionUOM       TEXT,
  Conversion              REAL,
  SequenceNumber          INTEGER,
  KeyComponentID          INTEGER,
  ActivationEnergy        REAL,
  ActivationEnergyUOM     TEXT,
  AdsorptionPower         REAL,
  ConcentrationBasis      TEXT,
  DrivingForceCoeffATerm1 REAL,
  DrivingForceCoeffATerm2 REAL,
  DrivingForceCoeffBTerm1 REAL,
  DrivingForceCoeffBTerm2 REAL,
  DrivingForceCoeffCTerm1 REAL,
  DrivingForceCoeffCTerm2 REAL,
  DrivingForceCoeffDTerm1 REAL,
  DrivingForceCoeffDTerm2 REAL,
  NumberOfAdsorptionTerms INTEGER,
  PreExponentialConstant  REAL,
  TemperatureExponent     REAL,
  ReferenceTemperature    REAL,
  ReferenceTemperatureUOM TEXT
);
CREATE INDEX ReactionTableBySet ON ReactionTable (ReactionDataSetID);
CREATE TABLE RxnCoeffTable (
  CoefficientID             INTEGER PRIMARY KEY,
  ReactionID                INTEGER NOT NULL,
  Coefficient               REAL,
  ComponentID               INTEGER,
  Phase                     TEXT,
  KineticExponent           REAL,
  DrivingForceExponentTerm1 REAL,
  DrivingForceExponentTerm2 REAL
);
CREATE INDEX RxnCoeffTableByReaction ON RxnCoeffTable (ReactionID);

INSERT INTO QueryDefs (Name, Sql) VALUES
  ('QryReactionForReactionDataSetID',
   'SELECT * FROM ReactionTable WHERE ReactionDataSetID = :ReactionDataSetID ORDER BY SequenceNumber, ReactionID'),
  ('QryReactionCoeffForReactionID',
   'SELECT * FROM RxnCoeffTable WHERE ReactionID = :ReactionID ORDER BY CoefficientID');
