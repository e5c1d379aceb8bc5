-- The demo project's step 1 (step_1.db): "Amidation" in the Main Plant, one unit
-- procedure in reactor V-100: charge, react, transfer to the receivers. Operation 1 is the
-- START operation every unit procedure's chart begins with (type 36).
INSERT INTO Step (StepID, StepName, StepVersionName, Description, KeyInputIntermediateID, KeyOutputIntermediateID,
                  PlantID, BatchSize, OriginalBatchSize, ScaleFactor, BatchSizeBase, BatchSizeMW, OutputUOMSetID,
                  ActivityCoefficientModel)
VALUES (1, 'Amidation', '1.0', 'Demo step: charge, react, transfer', -1, -1, 1, 0, 0, 1.0, 'PureComp', 0, 1, 1);

INSERT INTO UnitProcedure (UnitProcedureID, StepID, UnitProcedureName, PrimaryEquipmentID, UPSequenceNumber) VALUES
  (1, 1, 'START', NULL, 0),
  (10, 1, 'Reaction in V-100', 1100, 1);

INSERT INTO Operation (OperationID, UnitProcedureID, OperationTypeID, ModelTypeID, VantrelLabel, RecipeText,
                       OperationSequenceNumber, UnitProcedureSequenceNumber) VALUES
  (1, 1, 36, 0, 'START', NULL, 0, 0),
  (101, 10, 4, 0, 'Charge', 'Charge the amine to V-100', 1, 1),
  (102, 10, 32, 24, 'React', 'React at 60 C for 2 h', 2, 1),
  (103, 10, 7, 0, 'Transfer', 'Transfer to the receiver pool', 3, 1);

INSERT INTO TextRecipeRow (StepID, RecipeSequenceNumber, ID, Type, Label, Indent, UPNumber, OPNumber) VALUES
  (1, 1, 10, 'Unit Procedure', 'Reaction in V-100', 0, 1, 0),
  (1, 2, 101, 'Operation', 'Charge', 1, 1, 1),
  (1, 3, 102, 'Operation', 'React', 1, 1, 2),
  (1, 4, 103, 'Operation', 'Transfer', 1, 1, 3);

INSERT INTO TextRecipe (StepID, ID, Kind, Breakpoint, FirstDescription, SecondDescription) VALUES
  (1, 10, 'Unit Procedure', 0, '1.', 'Reaction in V-100'),
  (1, 101, 'Operation', 0, '1.1.', 'Charge'),
  (1, 102, 'Operation', 0, '1.2.', 'React'),
  (1, 103, 'Operation', 0, '1.3.', 'Transfer');

INSERT INTO UnitProcedureTransition (UnitProcedureTransitionID, StepID, FromUnitProcedureID, ToUnitProcedureID,
                                     TransitionType) VALUES
  ('0A1B2C3D', 1, 1, 10, 'Series');

INSERT INTO OperationTransition (OperationTransitionID, UnitProcedureID, FromOperationID, ToOperationID,
                                 TransitionType) VALUES
  ('1A2B3C4D', 10, 1, 101, 'Series'),
  ('2B3C4D5E', 10, 101, 102, 'Series'),
  ('3C4D5E6F', 10, 102, 103, 'Series');

-- Parameters of 1.2 React (shortcut model 24): 93.1 kg aniline (11395, 1 kmol) and 107.2 kg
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
