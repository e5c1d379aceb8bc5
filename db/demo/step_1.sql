-- The demo project's step 1 (step_1.db): "Amidation" in the Main Plant: charge, heat, react
-- and transfer to the receivers in reactor V-100, then the receiver V-201 split between V-202
-- and the filter-dryer FD-300, whose filter then takes the crystals the separate sent to the
-- slurry tank V-310 and washes, dries and discharges their cake. Operation 1 is the START
-- operation every unit procedure's chart begins with (type 36). Aniline, the limiting
-- reactant, is the key input and acetanilide, the discharged cake, the key output: the step's
-- batch size is measured in it.
INSERT INTO Step (StepID, StepName, StepVersionName, Description, KeyInputIntermediateID, KeyOutputIntermediateID,
                  PlantID, BatchSize, OriginalBatchSize, ScaleFactor, BatchSizeBase, BatchSizeMW, OutputUOMSetID,
                  ActivityCoefficientModel)
VALUES (1, 'Amidation', '1.0', 'Demo step: charge, react, transfer', 11395, 11398, 1, 0, 0, 1.0, 'PureComp', 0, 1, 1);

INSERT INTO UnitProcedure (UnitProcedureID, StepID, UnitProcedureName, PrimaryEquipmentID, UPSequenceNumber) VALUES
  (1, 1, 'START', NULL, 0),
  (10, 1, 'Reaction in V-100', 1100, 1),
  (20, 1, 'Receivers', 1201, 2);
INSERT INTO UnitProcedure (UnitProcedureID, StepID, UnitProcedureName, PrimaryEquipmentID, UPSequenceNumber) VALUES
  (30, 1, 'Oxidation in F-500', 1800, 3);

INSERT INTO UnitProcedureTransition (UnitProcedureTransitionID, StepID, FromUnitProcedureID, ToUnitProcedureID,
                                     TransitionType) VALUES
  ('0A1B2C3D', 1, 1, 10, 'Series'),
  ('1B2C3D4E', 1, 10, 20, 'Series');
-- Unit procedure 30 starts with 20 when 10 ends: the transition after 10 leads to both.
INSERT INTO UnitProcedureTransition (UnitProcedureTransitionID, StepID, FromUnitProcedureID, ToUnitProcedureID,
                                     TransitionType) VALUES
  ('1B2C3D4E', 1, 10, 30, 'Series');

-- Each operation states its place in its unit procedure's chart in DemoChain (Position,
-- gaps left between them); the sequence numbers, the text recipe and the series transitions
-- from the START operation on are made from it by db/demo/chart.sql.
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
-- each over 15 min, brought to 323.15 K with the demo's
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
  (1012, 1, 100068, 15, NULL, 'min', NULL),
  (1013, 1, 100041, NULL, 11530, NULL, NULL),
  (1013, 1, 100004, 500, NULL, 'kg', NULL),
  (1013, 1, 100068, 15, NULL, 'min', NULL),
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
-- acetic anhydride (11365, 1.05 kmol) charged at 5 m3/h into V-100 (1100) and acetylated by the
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
  (1025, 1, 100018, 5, NULL, 'Cubic m/h', NULL),
  (1026, 1, 100041, NULL, 11365, NULL, NULL),
  (1026, 1, 100004, 107.2, NULL, 'kg', NULL),
  (1026, 1, 100018, 5, NULL, 'Cubic m/h', NULL);
INSERT INTO TblFieldData (GroupID, SubGroupIndex, FieldTypeID, DoubleValue, LongValue, UOM, StringValue) VALUES
  (2011, 1, 100019, NULL, 1201, NULL, NULL),
  (2012, 1, 100069, NULL, 1202, NULL, NULL),
  (2012, 1, 100004, 50, NULL, 'Percent', NULL),
  (2012, 1, 100068, 900, NULL, 's', NULL),
  (2013, 1, 100069, NULL, 1300, NULL, NULL),
  (2013, 1, 100004, 50, NULL, 'Percent', NULL),
  (2013, 1, 100068, 900, NULL, 's', NULL);

-- Crystallize (short-cut model 11): 90 % of the reaction's acetanilide (11398) in V-100
-- (1100) turns from the liquids into solid while the liquor is cooled to 278.15 K (5 C) over
-- 2 h with the demo's brine (30002) as it is supplied (263.15 K, 101325 Pa).
INSERT INTO Operation (OperationID, UnitProcedureID, OperationTypeID, ModelTypeID, VantrelLabel, RecipeText,
                       OperationSequenceNumber, UnitProcedureSequenceNumber) VALUES
  (113, 10, 15, 11, 'Crystallize', 'Crystallize acetanilide at 5 C with brine', 0, 0);
INSERT INTO DemoChain (OperationID, Position) VALUES (113, 36);
INSERT INTO TblGroupData (GroupID, OperationID, GroupTypeID, GroupIndex, SequenceNumber) VALUES
  (1131, 113, 200033, NULL, 1),
  (1132, 113, 200001, 300039, 1),
  (1133, 113, 200011, 300014, 1),
  (1134, 113, 200010, NULL, 1);
INSERT INTO TblFieldData (GroupID, SubGroupIndex, FieldTypeID, DoubleValue, LongValue, UOM, StringValue) VALUES
  (1131, 1, 100094, NULL, 1100, NULL, NULL),
  (1131, 1, 100068, 2, NULL, 'h', NULL),
  (1132, 1, 100041, NULL, 11398, NULL, NULL),
  (1132, 1, 100047, 90, NULL, NULL, NULL),
  (1133, 1, 100090, NULL, 30002, NULL, NULL),
  (1133, 1, 100065, 263.15, NULL, 'K', NULL),
  (1133, 1, 100051, 101325, NULL, 'Pa', NULL),
  (1134, 1, 100070, 278.15, NULL, 'K', NULL);

-- Inerting V-100 before the charge: Evacuate (type 29) draws V-100 (1100) down to 10 kPa,
-- then Pressurize (type 28) fills it with nitrogen (11488) to 110 kPa at the default gas
-- discharge rate (the operations name no exhaust).
INSERT INTO Operation (OperationID, UnitProcedureID, OperationTypeID, ModelTypeID, VantrelLabel, RecipeText,
                       OperationSequenceNumber, UnitProcedureSequenceNumber) VALUES
  (105, 10, 29, 0, 'Evacuate', 'Evacuate V-100 to 0.1 bar', 0, 0),
  (106, 10, 28, 0, 'Pressurize', 'Pressurize V-100 with nitrogen to 1.1 bar', 0, 0);
INSERT INTO DemoChain (OperationID, Position) VALUES (105, 2), (106, 4);
INSERT INTO TblGroupData (GroupID, OperationID, GroupTypeID, GroupIndex, SequenceNumber) VALUES
  (1051, 105, 200032, NULL, 1),
  (1061, 106, 200032, NULL, 1),
  (1062, 106, 200004, NULL, 1);
INSERT INTO TblFieldData (GroupID, SubGroupIndex, FieldTypeID, DoubleValue, LongValue, UOM, StringValue) VALUES
  (1051, 1, 100094, NULL, 1100, NULL, NULL),
  (1051, 1, 100051, 10000, NULL, 'Pa', NULL),
  (1061, 1, 100094, NULL, 1100, NULL, NULL),
  (1061, 1, 100051, 110000, NULL, 'Pa', NULL),
  (1062, 1, 100041, NULL, 11488, NULL, NULL);

-- Purge (type 30): three nitrogen (11488) purges of V-100 (1100) between 300 kPa and
-- 101325 Pa after the inerting, ending at 101325 Pa under nitrogen, at 10 m3/h.
INSERT INTO Operation (OperationID, UnitProcedureID, OperationTypeID, ModelTypeID, VantrelLabel, RecipeText,
                       OperationSequenceNumber, UnitProcedureSequenceNumber) VALUES
  (114, 10, 30, 0, 'Purge', 'Purge V-100 three times with nitrogen', 0, 0);
INSERT INTO DemoChain (OperationID, Position) VALUES (114, 6);
INSERT INTO TblGroupData (GroupID, OperationID, GroupTypeID, GroupIndex, SequenceNumber) VALUES
  (1141, 114, 200044, NULL, 1);
INSERT INTO TblFieldData (GroupID, SubGroupIndex, FieldTypeID, DoubleValue, LongValue, UOM, StringValue) VALUES
  (1141, 1, 100094, NULL, 1100, NULL, NULL),
  (1141, 1, 100041, NULL, 11488, NULL, NULL),
  (1141, 1, 100027, 300000, NULL, 'Pa', NULL),
  (1141, 1, 100036, 101325, NULL, 'Pa', NULL),
  (1141, 1, 100136, 101325, NULL, 'Pa', NULL),
  (1141, 1, 100045, 3, NULL, NULL, NULL),
  (1141, 1, 100080, 10, NULL, 'Cubic m/h', NULL);

-- Press to FD-300 (type 76, model 71): nitrogen (11488) brings V-202 (1202) to 200 kPa and
-- presses all its liquid into FD-300 (1300) in 15 min; V-202 is vented back to ambient
-- pressure afterwards under nitrogen; each pressure step takes 5 min.
INSERT INTO Operation (OperationID, UnitProcedureID, OperationTypeID, ModelTypeID, VantrelLabel, RecipeText,
                       OperationSequenceNumber, UnitProcedureSequenceNumber) VALUES
  (202, 20, 76, 71, 'Press to FD-300', 'Press V-202 to FD-300 under nitrogen', 0, 0);
INSERT INTO DemoChain (OperationID, Position) VALUES (202, 20);
INSERT INTO TblGroupData (GroupID, OperationID, GroupTypeID, GroupIndex, SequenceNumber) VALUES
  (2021, 202, 200110, NULL, 1),
  (2022, 202, 200111, NULL, 1),
  (2023, 202, 200112, NULL, 1),
  (2024, 202, 200009, NULL, 1);
INSERT INTO TblFieldData (GroupID, SubGroupIndex, FieldTypeID, DoubleValue, LongValue, UOM, StringValue) VALUES
  (2021, 1, 100019, NULL, 1202, NULL, NULL),
  (2021, 1, 100069, NULL, 1300, NULL, NULL),
  (2022, 1, 100256, 200000, NULL, 'Pa', NULL),
  (2022, 1, 100041, NULL, 11488, NULL, NULL),
  (2022, 1, 100258, 5, NULL, 'min', NULL),
  (2023, 1, 100256, 101325, NULL, 'Pa', NULL),
  (2023, 1, 100041, NULL, 11488, NULL, NULL),
  (2023, 1, 100259, 5, NULL, 'min', NULL),
  (2024, 1, 100004, 100, NULL, 'Percent', NULL),
  (2024, 1, 100068, 900, NULL, 's', NULL);

-- 3.1 Ferment (type 53): F-500 (1800), under nitrogen (the inerting below), is charged with
-- 1000 kg water (11450), 10 kg ethanol (11440) and 20.840 kg oxygen (11507), each at 5 m3/h, 2.2 g more than
-- the 3 mol per mol of ethanol it takes; the ethanol is oxidised completely (C2H5OH + 3 O2 ->
-- 2 CO2 + 3 H2O, -1367 kJ/mol: -29.67 MJ per kg of ethanol, the key component) in 24 h,
-- isothermal at 298.15 K, the charges' temperature, cooled with the demo's brine (30002) as it
-- is supplied (its cooling water comes at 303.15 K). The yields are mass fractions of
-- everything the listed components weigh in their phases, the broth's water included
-- (1030.840 kg), each to ten places: the 2.2 g of oxygen left, 19.106 kg of CO2 and 11.732 kg
-- of new water, so that carbon, hydrogen and oxygen balance. The listed components are the
-- charges alone: F-500's gas is nitrogen, which the yields leave alone, so the yields fit the
-- batch at every scale.
INSERT INTO Operation (OperationID, UnitProcedureID, OperationTypeID, ModelTypeID, VantrelLabel, RecipeText,
                       OperationSequenceNumber, UnitProcedureSequenceNumber) VALUES
  (301, 30, 53, 153, 'Ferment', 'Oxidise the ethanol in F-500 for 24 h', 0, 0);
INSERT INTO DemoChain (OperationID, Position) VALUES (301, 10);
INSERT INTO TblGroupData (GroupID, OperationID, GroupTypeID, GroupIndex, SequenceNumber) VALUES
  (3011, 301, 200064, NULL, 1),
  (3012, 301, 200015, NULL, 1),
  (3013, 301, 200004, 300001, 1),
  (3014, 301, 200004, 300002, 2),
  (3015, 301, 200004, 300003, 3),
  (3016, 301, 200011, 300041, 1);
INSERT INTO TblFieldData (GroupID, SubGroupIndex, FieldTypeID, DoubleValue, LongValue, UOM, StringValue) VALUES
  (3011, 1, 100094, NULL, 1800, NULL, NULL),
  (3011, 1, 100068, 24, NULL, 'h', NULL),
  (3011, 1, 100065, 298.15, NULL, 'K', NULL),
  (3011, 1, 100058, NULL, NULL, NULL, 'Isothermal'),
  (3011, 1, 100031, NULL, 11440, NULL, NULL),
  (3011, 1, 100081, NULL, NULL, NULL, 'LIQUID1'),
  (3011, 1, 100025, -29670000, NULL, 'J/kg', NULL),
  (3012, 1, 100041, NULL, 11440, NULL, NULL),
  (3012, 2, 100041, NULL, 11507, NULL, NULL),
  (3012, 3, 100041, NULL, 11420, NULL, NULL),
  (3012, 4, 100041, NULL, 11450, NULL, NULL),
  (3012, 1, 100050, NULL, NULL, NULL, 'LIQUID1'),
  (3012, 2, 100050, NULL, NULL, NULL, 'VAPOR'),
  (3012, 3, 100050, NULL, NULL, NULL, 'VAPOR'),
  (3012, 4, 100050, NULL, NULL, NULL, 'LIQUID1'),
  (3012, 1, 100082, 0, NULL, NULL, NULL),
  (3012, 2, 100082, 0.0000021540, NULL, NULL, NULL),
  (3012, 3, 100082, 0.0185345336, NULL, NULL, NULL),
  (3012, 4, 100082, 0.9814633124, NULL, NULL, NULL),
  (3013, 1, 100041, NULL, 11450, NULL, NULL),
  (3013, 1, 100004, 1000, NULL, 'kg', NULL),
  (3013, 1, 100018, 5, NULL, 'Cubic m/h', NULL),
  (3014, 1, 100041, NULL, 11440, NULL, NULL),
  (3014, 1, 100004, 10, NULL, 'kg', NULL),
  (3014, 1, 100018, 5, NULL, 'Cubic m/h', NULL),
  (3015, 1, 100041, NULL, 11507, NULL, NULL),
  (3015, 1, 100004, 20.840, NULL, 'kg', NULL),
  (3015, 1, 100018, 5, NULL, 'Cubic m/h', NULL),
  (3016, 1, 100090, NULL, 30002, NULL, NULL),
  (3016, 1, 100065, 263.15, NULL, 'K', NULL),
  (3016, 1, 100051, 101325, NULL, 'Pa', NULL);

-- Distil (time-specified, model 13): after the reaction, 95 % of V-100's toluene (11530) and
-- 5 % of its water (11450) go overhead to the distillate receiver V-301 (1700) in 2 h at a
-- reflux ratio of 1; the rest stays in V-100. The condenser is cooled by the demo's Cooling
-- Water (30001) as it is supplied (303.15 K, 101325 Pa).
INSERT INTO Operation (OperationID, UnitProcedureID, OperationTypeID, ModelTypeID, VantrelLabel, RecipeText,
                       OperationSequenceNumber, UnitProcedureSequenceNumber) VALUES
  (112, 10, 17, 13, 'Distil', 'Distil the toluene off to V-301 in 2 h', 0, 0);
INSERT INTO DemoChain (OperationID, Position) VALUES (112, 34);
INSERT INTO TblGroupData (GroupID, OperationID, GroupTypeID, GroupIndex, SequenceNumber) VALUES
  (1121, 112, 200017, NULL, 1),
  (1122, 112, 200009, NULL, 1),
  (1123, 112, 200001, NULL, 1),
  (1124, 112, 200011, 300015, 1);
INSERT INTO TblFieldData (GroupID, SubGroupIndex, FieldTypeID, DoubleValue, LongValue, UOM, StringValue) VALUES
  (1121, 1, 100094, NULL, 1100, NULL, NULL),
  (1121, 1, 100068, 2, NULL, 'h', NULL),
  (1121, 1, 100062, 1, NULL, NULL, NULL),
  (1122, 1, 100069, NULL, 1700, NULL, NULL),
  (1123, 1, 100041, NULL, 11530, NULL, NULL),
  (1123, 2, 100041, NULL, 11450, NULL, NULL),
  (1123, 1, 100047, 95, NULL, 'Percent', NULL),
  (1123, 2, 100047, 5, NULL, 'Percent', NULL),
  (1123, 1, 100050, NULL, NULL, NULL, 'Overhead'),
  (1123, 2, 100050, NULL, NULL, NULL, 'Overhead'),
  (1123, 1, 100099, NULL, NULL, NULL, 'Bottoms'),
  (1124, 1, 100090, NULL, 30001, NULL, NULL),
  (1124, 1, 100065, 303.15, NULL, 'K', NULL),
  (1124, 1, 100051, 101325, NULL, 'Pa', NULL);

-- 1.x Separate (104, after the reaction): V-100's contents settle for 30 min into two layers.
-- The toluene layer stays in V-100 (100409 "Yes"); the water layer, the remainder, takes the
-- rest of the liquid and goes, with the acetanilide crystals it carries, to the slurry tank
-- V-310 (1310) in 20 min, for the filter.
INSERT INTO Operation (OperationID, UnitProcedureID, OperationTypeID, ModelTypeID, VantrelLabel, RecipeText,
                       OperationSequenceNumber, UnitProcedureSequenceNumber) VALUES
  (104, 10, 90, 0, 'Separate', 'Separate the toluene and water layers; the water layer to STORE', 0, 0);
INSERT INTO DemoChain (OperationID, Position) VALUES (104, 38);
INSERT INTO TblGroupData (GroupID, OperationID, GroupTypeID, GroupIndex, SequenceNumber) VALUES
  (1041, 104, 200155, NULL, 1),
  (1042, 104, 200096, NULL, 500),
  (1043, 104, 200096, NULL, 501),
  (1044, 104, 200009, NULL, 501);
INSERT INTO TblFieldData (GroupID, SubGroupIndex, FieldTypeID, DoubleValue, LongValue, UOM, StringValue) VALUES
  (1041, 1, 100094, NULL, 1100, NULL, NULL),
  (1041, 1, 100019, NULL, 1100, NULL, NULL),
  (1041, 1, 100068, 30, NULL, 'min', NULL),
  (1041, 1, 100099, NULL, NULL, NULL, 'Water'),
  (1042, 1, 100043, NULL, NULL, NULL, 'Toluene'),
  (1042, 1, 100041, NULL, 11530, NULL, NULL),
  (1042, 1, 100235, 100, NULL, NULL, NULL),
  (1042, 1, 100409, NULL, NULL, NULL, 'Yes'),
  (1043, 1, 100043, NULL, NULL, NULL, 'Water'),
  (1044, 1, 100069, NULL, 1310, NULL, NULL),
  (1044, 1, 100068, 20, NULL, 'min', NULL);

-- 2.x Blow line (203, last in the receivers): nitrogen (11488) at 20 kg/h and 200 kPa blows
-- the line from V-202 (1202) to FD-300 (1300) clear for 5 min.
INSERT INTO Operation (OperationID, UnitProcedureID, OperationTypeID, ModelTypeID, VantrelLabel, RecipeText,
                       OperationSequenceNumber, UnitProcedureSequenceNumber) VALUES
  (203, 20, 5, 0, 'Blow line', 'Blow the V-202 to FD-300 line clear with nitrogen', 0, 0);
INSERT INTO DemoChain (OperationID, Position) VALUES (203, 30);
INSERT INTO TblGroupData (GroupID, OperationID, GroupTypeID, GroupIndex, SequenceNumber) VALUES
  (2031, 203, 200062, NULL, 1),
  (2032, 203, 200004, 300001, 1),
  (2033, 203, 200009, NULL, 1);
INSERT INTO TblFieldData (GroupID, SubGroupIndex, FieldTypeID, DoubleValue, LongValue, UOM, StringValue) VALUES
  (2031, 1, 100019, NULL, 1202, NULL, NULL),
  (2031, 1, 100069, NULL, 1300, NULL, NULL),
  (2031, 1, 100068, 5, NULL, 'min', NULL),
  (2031, 1, 100051, 200, NULL, 'kPa', NULL),
  (2032, 1, 100041, NULL, 11488, NULL, NULL),
  (2032, 1, 100018, 20, NULL, 'kg/h', NULL),
  (2033, 1, 100033, NULL, NULL, NULL, 'Blow nitrogen');

-- 1.N Clean (after the transfer): V-100 (1100) is washed batch-wise with a tenth of its volume
-- of water (11450, "Vessel-Volume" 0.1: 0.4 m3 of its 4 m3) at 5 m3/h, held for 1 h and drained; no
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
  (1152, 1, 100004, 0.1, NULL, 'Vessel-Volume', NULL),
  (1152, 1, 100018, 5, NULL, 'Cubic m/h', NULL);

-- Reflux (type 82, after the reaction): V-100 (1100) boils for 2 h through the decanter trap
-- DS-100 (1900); it names no reaction set, as the React has already run the amidation. Of
-- the overhead split (GroupIndex 300063) 90 % of the water (11450) goes up and the toluene
-- (11530) is held back; in the trap the reflux layer "Top" returns the toluene ("Top Layer"
-- 100 %) while the water ("Bottom Layer" 100 %) leaves with the other layer for the store
-- STORE (1500). The reboiler runs on the demo's Steam (30003), the condenser on its Cooling
-- Water (30001), each as supplied.
INSERT INTO Operation (OperationID, UnitProcedureID, OperationTypeID, ModelTypeID, VantrelLabel, RecipeText,
                       OperationSequenceNumber, UnitProcedureSequenceNumber) VALUES
  (111, 10, 82, 0, 'Reflux', 'Reflux V-100 for 2 h through the decanter DS-100; the water to STORE', 0, 0);
INSERT INTO DemoChain (OperationID, Position) VALUES (111, 32);
INSERT INTO TblGroupData (GroupID, OperationID, GroupTypeID, GroupIndex, SequenceNumber) VALUES
  (1111, 111, 200137, NULL, 1),
  (1112, 111, 200001, 300063, 1),
  (1113, 111, 200138, NULL, 1),
  (1114, 111, 200001, 300064, 2),
  (1115, 111, 200009, NULL, 1),
  (1116, 111, 200011, 300014, 1),
  (1117, 111, 200011, 300015, 1);
INSERT INTO TblFieldData (GroupID, SubGroupIndex, FieldTypeID, DoubleValue, LongValue, UOM, StringValue) VALUES
  (1111, 1, 100094, NULL, 1100, NULL, NULL),
  (1111, 1, 100351, 2, NULL, 'h', NULL),
  (1112, 1, 100041, NULL, 11450, NULL, NULL),
  (1112, 1, 100047, 90, NULL, 'Percent', NULL),
  (1112, 1, 100050, NULL, NULL, NULL, 'Overhead'),
  (1112, 1, 100099, NULL, NULL, NULL, 'Bottoms'),
  (1113, 1, 100094, NULL, 1900, NULL, NULL),
  (1113, 1, 100418, NULL, NULL, NULL, 'Top'),
  (1114, 1, 100041, NULL, 11530, NULL, NULL),
  (1114, 2, 100041, NULL, 11450, NULL, NULL),
  (1114, 1, 100047, 100, NULL, 'Percent', NULL),
  (1114, 2, 100047, 100, NULL, 'Percent', NULL),
  (1114, 1, 100050, NULL, NULL, NULL, 'Top Layer'),
  (1114, 2, 100050, NULL, NULL, NULL, 'Bottom Layer'),
  (1114, 1, 100099, NULL, NULL, NULL, 'Bottom Layer'),
  (1115, 1, 100069, NULL, 1500, NULL, NULL),
  (1116, 1, 100090, NULL, 30003, NULL, NULL),
  (1116, 1, 100065, 423.15, NULL, 'K', NULL),
  (1116, 1, 100051, 300, NULL, 'kPa', NULL),
  (1117, 1, 100090, NULL, 30001, NULL, NULL),
  (1117, 1, 100065, 303.15, NULL, 'K', NULL),
  (1117, 1, 100051, 101325, NULL, 'Pa', NULL);

-- Each batch leaves its vessels as the next one needs them: last in V-100's chart, the
-- distillate V-301 (1700) gathered goes to the store STORE (1500) in 30 min, and after the
-- ferment the broth of F-500 (1800) goes there too, its gas staying behind for the purge
-- below.
INSERT INTO Operation (OperationID, UnitProcedureID, OperationTypeID, ModelTypeID, VantrelLabel, RecipeText,
                       OperationSequenceNumber, UnitProcedureSequenceNumber) VALUES
  (116, 10, 7, 71, 'Empty V-301', 'Empty the distillate receiver V-301 to STORE', 0, 0),
  (302, 30, 7, 71, 'Harvest', 'Empty F-500 to STORE', 0, 0);
INSERT INTO DemoChain (OperationID, Position) VALUES (116, 60), (302, 20);
INSERT INTO TblGroupData (GroupID, OperationID, GroupTypeID, GroupIndex, SequenceNumber) VALUES
  (1161, 116, 200024, NULL, 1),
  (1162, 116, 200009, NULL, 1),
  (3021, 302, 200024, NULL, 1),
  (3022, 302, 200009, NULL, 1);
INSERT INTO TblFieldData (GroupID, SubGroupIndex, FieldTypeID, DoubleValue, LongValue, UOM, StringValue) VALUES
  (1161, 1, 100019, NULL, 1700, NULL, NULL),
  (1161, 1, 100069, NULL, 1500, NULL, NULL),
  (1162, 1, 100004, 100, NULL, 'Percent', NULL),
  (1162, 1, 100068, 1800, NULL, 's', NULL),
  (3021, 1, 100019, NULL, 1800, NULL, NULL),
  (3021, 1, 100069, NULL, 1500, NULL, NULL),
  (3022, 1, 100004, 100, NULL, 'Percent', NULL),
  (3022, 1, 100068, 1800, NULL, 's', NULL);

-- F-500 (1800) under nitrogen (11488), by ten pressure purges each between 300 kPa and
-- 101325 Pa in 2 min, ending at 101325 Pa: first in its chart, so that the ferment finds no
-- oxygen of the air it starts with (2e-5 of it stays), and last, after the
-- harvest, so that the carbon dioxide left in its gas space leaves by its vent and the next
-- batch starts under nitrogen too.
INSERT INTO Operation (OperationID, UnitProcedureID, OperationTypeID, ModelTypeID, VantrelLabel, RecipeText,
                       OperationSequenceNumber, UnitProcedureSequenceNumber) VALUES
  (303, 30, 30, 0, 'Inert F-500', 'Purge F-500 with nitrogen before the charges', 0, 0),
  (304, 30, 30, 0, 'Purge F-500', 'Purge the gas of the ferment from F-500 with nitrogen', 0, 0);
INSERT INTO DemoChain (OperationID, Position) VALUES (303, 5), (304, 30);
INSERT INTO TblGroupData (GroupID, OperationID, GroupTypeID, GroupIndex, SequenceNumber) VALUES
  (3031, 303, 200044, NULL, 1),
  (3041, 304, 200044, NULL, 1);
INSERT INTO TblFieldData (GroupID, SubGroupIndex, FieldTypeID, DoubleValue, LongValue, UOM, StringValue) VALUES
  (3031, 1, 100094, NULL, 1800, NULL, NULL),
  (3031, 1, 100041, NULL, 11488, NULL, NULL),
  (3031, 1, 100027, 300000, NULL, 'Pa', NULL),
  (3031, 1, 100036, 101325, NULL, 'Pa', NULL),
  (3031, 1, 100136, 101325, NULL, 'Pa', NULL),
  (3031, 1, 100045, 10, NULL, NULL, NULL),
  (3031, 1, 100068, 2, NULL, 'min', NULL),
  (3041, 1, 100094, NULL, 1800, NULL, NULL),
  (3041, 1, 100041, NULL, 11488, NULL, NULL),
  (3041, 1, 100027, 300000, NULL, 'Pa', NULL),
  (3041, 1, 100036, 101325, NULL, 'Pa', NULL),
  (3041, 1, 100136, 101325, NULL, 'Pa', NULL),
  (3041, 1, 100045, 10, NULL, NULL, NULL),
  (3041, 1, 100068, 2, NULL, 'min', NULL);

-- 4.x Isolation in FD-300 (after the receivers): the slurry in V-310 (1310) is filtered
-- through FD-300 (1300) at a constant 1e5 Pa (model 60) over a medium of 1e10 1/m; the
-- incompressible cake of the crystals (1e10 m/kg, as crystalline cakes go) keeps all the
-- solid with 20 % moisture, and the mother liquor goes to the store STORE (1500). The
-- cake record names its percent of solids kept, since none given reads as 0.
INSERT INTO UnitProcedure (UnitProcedureID, StepID, UnitProcedureName, PrimaryEquipmentID, UPSequenceNumber) VALUES
  (40, 1, 'Isolation in FD-300', 1300, 4);
-- 4.x Drain FD-300 (filtration in place, type 21), before the filter: the toluene that the
-- split and the press left standing in FD-300 (1300) drains through its medium to the store
-- STORE (1500) in 15 min at 5 m3/h; it carries no solid, so no cake forms (the cake record keeps all
-- solid, none of the liquid).
INSERT INTO Operation (OperationID, UnitProcedureID, OperationTypeID, ModelTypeID, VantrelLabel, RecipeText,
                       OperationSequenceNumber, UnitProcedureSequenceNumber) VALUES
  (401, 40, 21, 0, 'Drain FD-300', 'Drain the standing toluene from FD-300', 0, 0);
INSERT INTO DemoChain (OperationID, Position) VALUES (401, 10);
INSERT INTO TblGroupData (GroupID, OperationID, GroupTypeID, GroupIndex, SequenceNumber) VALUES
  (4011, 401, 200013, NULL, 1),
  (4012, 401, 200009, NULL, 1),
  (4013, 401, 200158, NULL, 1);
INSERT INTO TblFieldData (GroupID, SubGroupIndex, FieldTypeID, DoubleValue, LongValue, UOM, StringValue) VALUES
  (4011, 1, 100016, NULL, 1300, NULL, NULL),
  (4011, 1, 100068, 15, NULL, 'min', NULL),
  (4012, 1, 100069, NULL, 1500, NULL, NULL),
  (4012, 1, 100018, 5, NULL, 'Cubic m/h', NULL),
  (4013, 1, 100048, 0, NULL, 'Percent', NULL),
  (4013, 1, 100049, 100, NULL, 'Percent', NULL);

INSERT INTO UnitProcedureTransition (UnitProcedureTransitionID, StepID, FromUnitProcedureID, ToUnitProcedureID,
                                     TransitionType) VALUES
  ('2C3D4E5F', 1, 20, 40, 'Series');
INSERT INTO Operation (OperationID, UnitProcedureID, OperationTypeID, ModelTypeID, VantrelLabel, RecipeText,
                       OperationSequenceNumber, UnitProcedureSequenceNumber) VALUES
  (402, 40, 20, 60, 'Filter', 'Filter the V-310 slurry through FD-300 at 1 bar', 0, 0);
INSERT INTO DemoChain (OperationID, Position) VALUES (402, 20);
INSERT INTO TblGroupData (GroupID, OperationID, GroupTypeID, GroupIndex, SequenceNumber) VALUES
  (4021, 402, 200013, NULL, 1),
  (4022, 402, 200004, 300003, 1),
  (4023, 402, 200009, NULL, 1),
  (4024, 402, 200158, NULL, 1);
INSERT INTO TblFieldData (GroupID, SubGroupIndex, FieldTypeID, DoubleValue, LongValue, UOM, StringValue) VALUES
  (4021, 1, 100019, NULL, 1310, NULL, NULL),
  (4021, 1, 100016, NULL, 1300, NULL, NULL),
  (4021, 1, 100052, 100000, NULL, 'Pa', NULL),
  (4021, 1, 100170, 1e10, NULL, '1/m', NULL),
  (4022, 1, 100004, 100, NULL, 'Percent', NULL),
  (4023, 1, 100069, NULL, 1500, NULL, NULL),
  (4024, 1, 100048, 20, NULL, 'Percent', NULL),
  (4024, 1, 100049, 100, NULL, 'Percent', NULL),
  (4024, 1, 100008, 1e10, NULL, 'm/kg', NULL),
  (4024, 1, 100007, 0, NULL, NULL, NULL);

-- 4.x Wash cake (after the filter, before the dry): one displacement wash of FD-300's (1300)
-- cake with 60 kg of water (11450) charged in 15 min; the cake keeps 20 % moisture (wet
-- basis) of the wash water, and the displaced mother liquor with the rest of the water goes
-- to the store STORE (1500).
INSERT INTO Operation (OperationID, UnitProcedureID, OperationTypeID, ModelTypeID, VantrelLabel, RecipeText,
                       OperationSequenceNumber, UnitProcedureSequenceNumber) VALUES
  (403, 40, 24, 0, 'Wash cake', 'Wash the FD-300 cake with 60 kg of water by displacement', 0, 0);
INSERT INTO DemoChain (OperationID, Position) VALUES (403, 30);
INSERT INTO TblGroupData (GroupID, OperationID, GroupTypeID, GroupIndex, SequenceNumber) VALUES
  (4031, 403, 200050, NULL, 1),
  (4032, 403, 200004, 300056, 1),
  (4033, 403, 200009, NULL, 1),
  (4034, 403, 200158, NULL, 1);
INSERT INTO TblFieldData (GroupID, SubGroupIndex, FieldTypeID, DoubleValue, LongValue, UOM, StringValue) VALUES
  (4031, 1, 100094, NULL, 1300, NULL, NULL),
  (4031, 1, 100045, 1, NULL, NULL, NULL),
  (4031, 1, 100073, NULL, NULL, NULL, 'Displacement'),
  (4032, 1, 100041, NULL, 11450, NULL, NULL),
  (4032, 1, 100004, 60, NULL, 'kg', NULL),
  (4032, 1, 100068, 15, NULL, 'min', NULL),
  (4033, 1, 100069, NULL, 1500, NULL, NULL),
  (4034, 1, 100048, 20, NULL, 'Percent', NULL);

-- 4.x Dry (after the filter, given time, model 0): FD-300's (1300) cake is dried at 333.15 K
-- and 10 kPa for 4 h to 0.5 % moisture on a wet basis, heated by the demo's steam (30003);
-- the vapour is condensed at 278.15 K in CD-320 (1320) on its brine (30002), each utility as
-- supplied, and the condensate goes to the store STORE (1500).
INSERT INTO Operation (OperationID, UnitProcedureID, OperationTypeID, ModelTypeID, VantrelLabel, RecipeText,
                       OperationSequenceNumber, UnitProcedureSequenceNumber) VALUES
  (404, 40, 18, 0, 'Dry', 'Dry the FD-300 cake at 60 C and 0.1 bar for 4 h', 0, 0);
INSERT INTO DemoChain (OperationID, Position) VALUES (404, 40);
INSERT INTO TblGroupData (GroupID, OperationID, GroupTypeID, GroupIndex, SequenceNumber) VALUES
  (4041, 404, 200041, NULL, 1),
  (4042, 404, 200009, NULL, 1),
  (4043, 404, 200158, NULL, 1),
  (4044, 404, 200031, NULL, 1),
  (4045, 404, 200011, 300041, 1),
  (4046, 404, 200011, 300015, 1);
INSERT INTO TblFieldData (GroupID, SubGroupIndex, FieldTypeID, DoubleValue, LongValue, UOM, StringValue) VALUES
  (4041, 1, 100094, NULL, 1300, NULL, NULL),
  (4041, 1, 100065, 333.15, NULL, 'K', NULL),
  (4041, 1, 100051, 10000, NULL, 'Pa', NULL),
  (4041, 1, 100068, 4, NULL, 'h', NULL),
  (4042, 1, 100069, NULL, 1500, NULL, NULL),
  (4043, 1, 100048, 0.5, NULL, 'Percent', NULL),
  (4043, 1, 100231, NULL, NULL, NULL, 'Wet'),
  (4044, 1, 100012, NULL, 1320, NULL, NULL),
  (4044, 1, 100046, 278.15, NULL, 'K', NULL),
  (4045, 1, 100090, NULL, 30003, NULL, NULL),
  (4045, 1, 100065, 423.15, NULL, 'K', NULL),
  (4045, 1, 100051, 300, NULL, 'kPa', NULL),
  (4046, 1, 100090, NULL, 30002, NULL, NULL),
  (4046, 1, 100065, 263.15, NULL, 'K', NULL),
  (4046, 1, 100051, 101325, NULL, 'Pa', NULL);

-- 4.x Discharge (last): all of FD-300's (1300) dry cake to the store STORE (1500) in 30 min,
-- marked as the step's product; each plan batch then finds FD-300 empty.
INSERT INTO Operation (OperationID, UnitProcedureID, OperationTypeID, ModelTypeID, VantrelLabel, RecipeText,
                       OperationSequenceNumber, UnitProcedureSequenceNumber) VALUES
  (405, 40, 7, 71, 'Discharge', 'Discharge the dry FD-300 cake to STORE', 0, 0);
INSERT INTO DemoChain (OperationID, Position) VALUES (405, 50);
INSERT INTO TblGroupData (GroupID, OperationID, GroupTypeID, GroupIndex, SequenceNumber) VALUES
  (4051, 405, 200024, NULL, 1),
  (4052, 405, 200009, NULL, 1);
INSERT INTO TblFieldData (GroupID, SubGroupIndex, FieldTypeID, DoubleValue, LongValue, UOM, StringValue) VALUES
  (4051, 1, 100019, NULL, 1300, NULL, NULL),
  (4051, 1, 100069, NULL, 1500, NULL, NULL),
  (4052, 1, 100004, 100, NULL, 'Percent', NULL),
  (4052, 1, 100068, 30, NULL, 'min', NULL),
  (4052, 1, 100017, NULL, NULL, NULL, 'Yes');

-- db/demo/chart.sql, run after this script, makes the chart from DemoChain.
