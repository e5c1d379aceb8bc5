-- The materials database: materials.db in the database directory.
-- Stored queries: one SQL statement each, its parameters written :Name (always bound).
CREATE TABLE QueryDefs (Name TEXT PRIMARY KEY COLLATE NOCASE, Sql TEXT NOT NULL);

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
