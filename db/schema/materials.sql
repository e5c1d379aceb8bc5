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
