-- The demo project's step 1 (step_1.db): "Amidation" in the Main Plant, one unit
-- procedure in reactor V-100: charge, heat, react, transfer to the receivers. Operation 1 is the
-- START operation every unit procedure's chart begins with (type 36). Toluene is the key
-- input and output: the step's batch size is measured in it.
INSERT INTO Step (StepID, StepName, StepVersionName, Description, KeyInputIntermediateID, KeyOutputIntermediateID,
                  PlantID, BatchSize, OriginalBatchSize, ScaleFactor, BatchSizeBase, BatchSizeMW, OutputUOMSetID,
                  ActivityCoefficientModel)
VALUES (1, 'Amidation', '1.0', 'Demo step: charge, react, transfer', 11530, 11530, 1, 0, 0, 1.0, 'PureComp', 0, 1, 1);

INSERT INTO UnitProcedure (UnitProcedureID, StepID, UnitProcedureName, PrimaryEquipmentID, UPSequenceNumber) VALUES
  (1, 1, 'START', NULL, 0),
  (10, 1, 'Reaction in V-100', 1100, 1);

INSERT INTO Operation (OperationID, UnitProcedureID, OperationTypeID, ModelTypeID, VantrelLabel, RecipeText,
                       OperationSequenceNumber, UnitProcedureSequenceNumber) VALUES
  (1, 1, 36, 0, 'START', NULL, 0, 0),
  (101, 10, 4, 41, 'Charge', 'Charge water and toluene to V-100', 1, 1),
  (110, 10, 25, 20, 'Heat', 'Heat to 60 C with steam', 2, 1),
  (102, 10, 32, 0, 'React', 'React at 60 C for 2 h', 3, 1),
  (103, 10, 7, 71, 'Transfer', 'Transfer to the receiver pool', 4, 1);

INSERT INTO TextRecipeRow (StepID, RecipeSequenceNumber, ID, Type, Label, Indent, UPNumber, OPNumber) VALUES
  (1, 1, 10, 'Unit Procedure', 'Reaction in V-100', 0, 1, 0),
  (1, 2, 101, 'Operation', 'Charge', 1, 1, 1),
  (1, 3, 110, 'Operation', 'Heat', 1, 1, 2),
  (1, 4, 102, 'Operation', 'React', 1, 1, 3),
  (1, 5, 103, 'Operation', 'Transfer', 1, 1, 4);

INSERT INTO TextRecipe (StepID, ID, Kind, Breakpoint, FirstDescription, SecondDescription) VALUES
  (1, 10, 'Unit Procedure', 0, '1.', 'Reaction in V-100'),
  (1, 101, 'Operation', 0, '1.1.', 'Charge'),
  (1, 110, 'Operation', 0, '1.2.', 'Heat'),
  (1, 102, 'Operation', 0, '1.3.', 'React'),
  (1, 103, 'Operation', 0, '1.4.', 'Transfer');

INSERT INTO UnitProcedureTransition (UnitProcedureTransitionID, StepID, FromUnitProcedureID, ToUnitProcedureID,
                                     TransitionType) VALUES
  ('0A1B2C3D', 1, 1, 10, 'Series');

-- The chart runs the charge, the heating, then the transfer. The engine does not build React
-- (type 32) yet: it stays in the recipe, left out of the run with a message, and out of the
-- chart, which would otherwise end at it. Once React is built, its transitions go back between
-- the heating and the transfer (110 -> 102 -> 103).
INSERT INTO OperationTransition (OperationTransitionID, UnitProcedureID, FromOperationID, ToOperationID,
                                 TransitionType) VALUES
  ('1A2B3C4D', 10, 1, 101, 'Series'),
  ('2B3C4D5E', 10, 101, 110, 'Series'),
  ('4D5E6F70', 10, 110, 103, 'Series');

-- Parameters. 1.1 Charge: 1000 kg water (11450) and 500 kg toluene (11530) into V-100 (1100),
-- no charge times (the default charge time applies), brought to 323.15 K with the demo's
-- steam (30003) as it is supplied (423.15 K, 300 kPa). 1.4 Transfer: all of V-100's liquid to the receiver pool RCV POOL (1200)
-- in 30 min. 1.3 React (type 32) has no parameters yet.
INSERT INTO TblGroupData (GroupID, OperationID, GroupTypeID, GroupIndex, SequenceNumber) VALUES
  (1011, 101, 200027, NULL, 1),
  (1012, 101, 200004, 300001, 1),
  (1013, 101, 200004, 300002, 2),
  (1014, 101, 200011, 300041, 1),
  (1031, 103, 200024, NULL, 1),
  (1032, 103, 200009, NULL, 1);
INSERT INTO TblFieldData (GroupID, SubGroupIndex, FieldTypeID, DoubleValue, LongValue, UOM, StringValue) VALUES
  (1011, 1, 100094, NULL, 1100, NULL, NULL),
  (1011, 1, 100065, 323.15, NULL, 'K', NULL),
  (1012, 1, 100041, NULL, 11450, NULL, NULL),
  (1012, 1, 100004, 1000, NULL, 'kg', NULL),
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
