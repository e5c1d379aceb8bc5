-- The demo project's step 1 (step_1.db): "Amidation" in the Main Plant: charge, heat, react
-- and transfer to the receivers in reactor V-100, then the receiver V-201 split between V-202
-- and the filter-dryer FD-300. Operation 1 is the START operation every unit procedure's
-- chart begins with (type 36). Toluene is the key input and output: the step's batch size
-- is measured in it.
INSERT INTO Step (StepID, StepName, StepVersionName, Description, KeyInputIntermediateID, KeyOutputIntermediateID,
                  PlantID, BatchSize, OriginalBatchSize, ScaleFactor, BatchSizeBase, BatchSizeMW, OutputUOMSetID,
                  ActivityCoefficientModel)
VALUES (1, 'Amidation', '1.0', 'Demo step: charge, react, transfer', 11530, 11530, 1, 0, 0, 1.0, 'PureComp', 0, 1, 1);

INSERT INTO UnitProcedure (UnitProcedureID, StepID, UnitProcedureName, PrimaryEquipmentID, UPSequenceNumber) VALUES
  (1, 1, 'START', NULL, 0),
  (10, 1, 'Reaction in V-100', 1100, 1),
  (20, 1, 'Receivers', 1201, 2);

INSERT INTO UnitProcedureTransition (UnitProcedureTransitionID, StepID, FromUnitProcedureID, ToUnitProcedureID,
                                     TransitionType) VALUES
  ('0A1B2C3D', 1, 1, 10, 'Series'),
  ('1B2C3D4E', 1, 10, 20, 'Series');

-- Each operation states its place in its unit procedure's chart in DemoChain (Position,
-- gaps left between them); the sequence numbers, the text recipe and the series transitions
-- from the START operation on are made from it at the end of this file.
CREATE TEMP TABLE DemoChain (OperationID INTEGER PRIMARY KEY, Position REAL NOT NULL);
INSERT INTO Operation (OperationID, UnitProcedureID, OperationTypeID, ModelTypeID, VantrelLabel, RecipeText,
                       OperationSequenceNumber, UnitProcedureSequenceNumber) VALUES
  (1, 1, 36, 0, 'START', NULL, 0, 0),
  (101, 10, 4, 41, 'Charge', 'Charge water and toluene to V-100', 0, 0),
  (110, 10, 25, 20, 'Heat', 'Heat to 60 C with steam', 0, 0),
  (102, 10, 32, 24, 'React', 'React at 60 C for 2 h', 0, 0),
  (103, 10, 7, 71, 'Transfer', 'Transfer to the receiver pool', 0, 0),
  (201, 20, 45, 71, 'Split', 'Split V-201 between V-202 and FD-300', 0, 0);
INSERT INTO DemoChain (OperationID, Position) VALUES
  (101, 10), (110, 20), (102, 30), (103, 40),
  (201, 10);

-- Parameters. 1.1 Charge: 800 kg water (11450) and 500 kg toluene (11530) into V-100 (1100),
-- no charge times (the default charge time applies), brought to 323.15 K with the demo's
-- steam (30003) as it is supplied (423.15 K, 300 kPa). 1.4 Transfer: all of V-100's liquid to the receiver pool RCV POOL (1200)
-- in 30 min. 2.1 Split: V-201 (1201), where the transfer lands on a fresh run, gives half its
-- liquid to V-202 (1202) and half to FD-300 (1300), each leg in 15 min.
INSERT INTO TblGroupData (GroupID, OperationID, GroupTypeID, GroupIndex, SequenceNumber) VALUES
  (1011, 101, 200027, NULL, 1),
  (1012, 101, 200004, 300001, 1),
  (1013, 101, 200004, 300002, 2),
  (1014, 101, 200011, 300041, 1),
  (1031, 103, 200024, NULL, 1),
  (1032, 103, 200009, NULL, 1),
  (2011, 201, 200024, NULL, 1),
  (2012, 201, 200009, 300026, 1),
  (2013, 201, 200009, 300027, 2);
INSERT INTO TblFieldData (GroupID, SubGroupIndex, FieldTypeID, DoubleValue, LongValue, UOM, StringValue) VALUES
  (1011, 1, 100094, NULL, 1100, NULL, NULL),
  (1011, 1, 100065, 323.15, NULL, 'K', NULL),
  (1012, 1, 100041, NULL, 11450, NULL, NULL),
  (1012, 1, 100004, 800, NULL, 'kg', NULL),
  (1013, 1, 100041, NULL, 11530, NULL, NULL),
  (1013, 1, 100004, 500, NULL, 'kg', NULL),
  (1014, 1, 100090, NULL, 30003, NULL, NULL),
  (1014, 1, 100065, 423.15, NULL, 'K', NULL),
  (1014, 1, 100051, 300, NULL, 'kPa', NULL),
  (1031, 1, 100019, NULL, 1100, NULL, NULL),
  (1031, 1, 100069, NULL, 1200, NULL, NULL),
  (1032, 1, 100004, 100, NULL, 'Percent', NULL),
  (1032, 1, 100068, 1800, NULL, 's', NULL);

-- 1.2 Heat: V-100's contents to 333.15 K, the reaction's 60 C, short-cut (model
-- 20) with the demo's steam (30003) as it is supplied (423.15 K, 300 kPa); no time given.
INSERT INTO TblGroupData (GroupID, OperationID, GroupTypeID, GroupIndex, SequenceNumber) VALUES
  (1101, 110, 200006, NULL, 1),
  (1102, 110, 200011, 300041, 1);
INSERT INTO TblFieldData (GroupID, SubGroupIndex, FieldTypeID, DoubleValue, LongValue, UOM, StringValue) VALUES
  (1101, 1, 100094, NULL, 1100, NULL, NULL),
  (1101, 1, 100065, 333.15, NULL, 'K', NULL),
  (1102, 1, 100090, NULL, 30003, NULL, NULL),
  (1102, 1, 100065, 423.15, NULL, 'K', NULL),
  (1102, 1, 100051, 300, NULL, 'kPa', NULL);

-- 1.3 React (shortcut model 24): 93.1 kg aniline (11395, 1 kmol) and 107.2 kg
-- acetic anhydride (11365, 1.05 kmol) charged into V-100 (1100) and acetylated by the
-- amidation set (data set 1, aniline the limiting reactant) in 2 h, isothermal at 333.15 K.
-- No utility is named: the one for the duty is chosen from the services.
INSERT INTO TblGroupData (GroupID, OperationID, GroupTypeID, GroupIndex, SequenceNumber) VALUES
  (1024, 102, 200014, NULL, 1),
  (1025, 102, 200004, 300001, 1),
  (1026, 102, 200004, 300002, 2);
INSERT INTO TblFieldData (GroupID, SubGroupIndex, FieldTypeID, DoubleValue, LongValue, UOM, StringValue) VALUES
  (1024, 1, 100094, NULL, 1100, NULL, NULL),
  (1024, 1, 100057, NULL, 1, NULL, NULL),
  (1024, 1, 100068, 2, NULL, 'h', NULL),
  (1024, 1, 100065, 333.15, NULL, 'K', NULL),
  (1024, 1, 100058, NULL, NULL, NULL, 'Isothermal'),
  (1025, 1, 100041, NULL, 11395, NULL, NULL),
  (1025, 1, 100004, 93.1, NULL, 'kg', NULL),
  (1026, 1, 100041, NULL, 11365, NULL, NULL),
  (1026, 1, 100004, 107.2, NULL, 'kg', NULL);
INSERT INTO TblFieldData (GroupID, SubGroupIndex, FieldTypeID, DoubleValue, LongValue, UOM, StringValue) VALUES
  (2011, 1, 100019, NULL, 1201, NULL, NULL),
  (2012, 1, 100069, NULL, 1202, NULL, NULL),
  (2012, 1, 100004, 50, NULL, 'Percent', NULL),
  (2012, 1, 100068, 900, NULL, 's', NULL),
  (2013, 1, 100069, NULL, 1300, NULL, NULL),
  (2013, 1, 100004, 50, NULL, 'Percent', NULL),
  (2013, 1, 100068, 900, NULL, 's', NULL);

-- 1.N Clean (after the transfer): V-100 (1100) is washed batch-wise with a tenth of its volume
-- of water (11450, "Vessel-Volume" 0.1: 0.4 m3 of its 4 m3), held for 1 h and drained; no
-- destination is named, so the waste leaves to no unit.
INSERT INTO Operation (OperationID, UnitProcedureID, OperationTypeID, ModelTypeID, VantrelLabel, RecipeText,
                       OperationSequenceNumber, UnitProcedureSequenceNumber) VALUES
  (115, 10, 2, 84, 'Clean', 'Clean V-100 with water', 0, 0);
INSERT INTO DemoChain (OperationID, Position) VALUES (115, 50);
INSERT INTO TblGroupData (GroupID, OperationID, GroupTypeID, GroupIndex, SequenceNumber) VALUES
  (1151, 115, 200028, NULL, 1),
  (1152, 115, 200004, NULL, 1);
INSERT INTO TblFieldData (GroupID, SubGroupIndex, FieldTypeID, DoubleValue, LongValue, UOM, StringValue) VALUES
  (1151, 1, 100094, NULL, 1100, NULL, NULL),
  (1151, 1, 100068, 1, NULL, 'h', NULL),
  (1152, 1, 100041, NULL, 11450, NULL, NULL),
  (1152, 1, 100004, 0.1, NULL, 'Vessel-Volume', NULL);

-- The chart, the sequence numbers and the text recipe, from DemoChain: each unit procedure's
-- operations in Position order, numbered "UP.OP." and run in series after its START.
CREATE TEMP TABLE DemoOrder AS
  SELECT c.OperationID, o.UnitProcedureID, o.VantrelLabel AS Label, u.UPSequenceNumber AS UPNumber,
         ROW_NUMBER() OVER (PARTITION BY o.UnitProcedureID ORDER BY c.Position) AS OPNumber
  FROM DemoChain c JOIN Operation o ON o.OperationID = c.OperationID
       JOIN UnitProcedure u ON u.UnitProcedureID = o.UnitProcedureID;
UPDATE Operation
  SET OperationSequenceNumber = (SELECT OPNumber FROM DemoOrder d WHERE d.OperationID = Operation.OperationID),
      UnitProcedureSequenceNumber = (SELECT UPNumber FROM DemoOrder d WHERE d.OperationID = Operation.OperationID)
  WHERE OperationID IN (SELECT OperationID FROM DemoOrder);
INSERT INTO OperationTransition (OperationTransitionID, UnitProcedureID, FromOperationID, ToOperationID, TransitionType)
  SELECT printf('%04d%04d', UnitProcedureID, OPNumber), UnitProcedureID,
         COALESCE(LAG(OperationID) OVER (PARTITION BY UnitProcedureID ORDER BY OPNumber), 1), OperationID, 'Series'
  FROM DemoOrder;
INSERT INTO TextRecipeRow (StepID, RecipeSequenceNumber, ID, Type, Label, Indent, UPNumber, OPNumber)
  SELECT 1, ROW_NUMBER() OVER (ORDER BY UPNumber, OPNumber), ID, Type, Label, Indent, UPNumber, OPNumber FROM (
    SELECT UnitProcedureID AS ID, 'Unit Procedure' AS Type, UnitProcedureName AS Label, 0 AS Indent,
           UPSequenceNumber AS UPNumber, 0 AS OPNumber
    FROM UnitProcedure WHERE UnitProcedureID IN (SELECT UnitProcedureID FROM DemoOrder)
    UNION ALL
    SELECT OperationID, 'Operation', Label, 1, UPNumber, OPNumber FROM DemoOrder);
INSERT INTO TextRecipe (StepID, ID, Kind, Breakpoint, FirstDescription, SecondDescription)
  SELECT StepID, ID, Type, 0, UPNumber || '.' || CASE WHEN OPNumber > 0 THEN OPNumber || '.' ELSE '' END, Label
  FROM TextRecipeRow WHERE StepID = 1;
DROP TABLE DemoOrder;
DROP TABLE DemoChain;
