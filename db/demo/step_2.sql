-- The demo project's step 2 (step_2.db): "Tableting" in the Main Plant. Acetanilide is
-- milled from the bin BN-600 through ML-610 to the screen SN-620, which sends its fines to
-- a store and the rest to the blender BL-630. There mannitol and sucrose are blended in, and
-- the high-shear granulator GR-640 takes the blend, granulates it with water and discharges
-- the wet granules to the fluid-bed dryer FB-650, which dries them with heated air; they are
-- pressed into tablet cores on the tablet press TP-660 straight into the coating pan CP-670;
-- a titanium dioxide suspension is made up in T-675, and the pan coats the cores with it in
-- two spray stages while air heated by steam dries them. Acetanilide, the cores, is the key
-- input and output: the step's batch size is measured in it.
INSERT INTO Step (StepID, StepName, StepVersionName, Description, KeyInputIntermediateID, KeyOutputIntermediateID,
                  PlantID, BatchSize, OriginalBatchSize, ScaleFactor, BatchSizeBase, BatchSizeMW, OutputUOMSetID,
                  ActivityCoefficientModel)
VALUES (2, 'Tableting', '1.0', 'Demo step: film-coat the tablet cores', 11398, 11398, 1, 0, 0, 1.0, 'PureComp', 0, 1,
        1);

INSERT INTO UnitProcedure (UnitProcedureID, StepID, UnitProcedureName, PrimaryEquipmentID, UPSequenceNumber) VALUES
  (1, 2, 'START', NULL, 0),
  (10, 2, 'Milling and screening', 2610, 1),
  (20, 2, 'Blending and granulation', 2640, 2),
  (30, 2, 'Fluid-bed drying', 2650, 3),
  (40, 2, 'Compression', 2660, 4),
  (50, 2, 'Coating', 2670, 5);
INSERT INTO UnitProcedureTransition (UnitProcedureTransitionID, StepID, FromUnitProcedureID, ToUnitProcedureID,
                                     TransitionType) VALUES
  ('2A0B1C2D', 2, 1, 10, 'Series'),
  ('2A1B0C0D', 2, 10, 20, 'Series'),
  ('2A2B0C0D', 2, 20, 30, 'Series'),
  ('2B1C2D3E', 2, 30, 40, 'Series'),
  ('2C2D3E4F', 2, 40, 50, 'Series');

-- Each operation states its place in its unit procedure's chart in DemoChain (db/demo/chart.sql).
CREATE TEMP TABLE DemoChain (OperationID INTEGER PRIMARY KEY, Position REAL NOT NULL);
INSERT INTO Operation (OperationID, UnitProcedureID, OperationTypeID, ModelTypeID, VantrelLabel, RecipeText,
                       OperationSequenceNumber, UnitProcedureSequenceNumber) VALUES
  (1, 1, 36, 0, 'START', NULL, 0, 0),
  (2101, 10, 4, 41, 'Charge acetanilide', 'Charge the acetanilide to BN-600', 0, 0),
  (2102, 10, 65, 0, 'Mill', 'Mill BN-600 through ML-610 to SN-620', 0, 0),
  (2103, 10, 66, 0, 'Screen', 'Screen SN-620 into STORE and BL-630', 0, 0),
  (2201, 20, 64, 0, 'Blend', 'Blend mannitol and sucrose into the acetanilide in BL-630', 0, 0),
  (2202, 20, 80, 0, 'Granulate', 'Granulate the blend of BL-630 with water in GR-640 into FB-650', 0, 0),
  (2302, 30, 83, 0, 'Dry granules', 'Dry the granules in FB-650 with heated air', 0, 0),
  (2401, 40, 69, 0, 'Press', 'Press the dried granules on TP-660 into CP-670', 0, 0),
  (2502, 50, 4, 41, 'Charge suspension', 'Make up the coating suspension in T-675', 0, 0),
  (2503, 50, 74, 0, 'Coat', 'Coat the tablets in CP-670 from T-675', 0, 0);
INSERT INTO DemoChain (OperationID, Position) VALUES (2101, 10), (2102, 20), (2103, 30), (2201, 10), (2202, 20), (2302, 20), (2401, 10), (2502, 20), (2503, 30);

-- 1.1 Charge acetanilide: 100 kg of acetanilide (11398) into BN-600 (2600) over 15 min.
-- 1.2 Mill (type 65): all of BN-600 through ML-610 (2610) to SN-620 (2620) in 30 min,
-- milled into classes of 0-100, 100-200 and 200-400 um at 0.2, 0.5 and 0.3.
-- 1.3 Screen (type 66): SN-620's powder screened for 15 min, 5 % over the screen to STORE
-- (1500) and the underflow to BL-630 (2630), which keeps it.
INSERT INTO TblGroupData (GroupID, OperationID, GroupTypeID, GroupIndex, SequenceNumber) VALUES
  (21011, 2101, 200027, NULL, 1),
  (21012, 2101, 200004, 300001, 1),
  (21021, 2102, 200097, NULL, 1),
  (21022, 2102, 200009, 300032, 1),
  (21023, 2102, 200009, 300046, 1),
  (21024, 2102, 200100, NULL, 1),
  (21031, 2103, 200099, NULL, 1),
  (21032, 2103, 200009, 300042, 1),
  (21033, 2103, 200009, 300043, 1);
INSERT INTO TblFieldData (GroupID, SubGroupIndex, FieldTypeID, DoubleValue, LongValue, UOM, StringValue) VALUES
  (21011, 1, 100094, NULL, 2600, NULL, NULL),
  (21012, 1, 100041, NULL, 11398, NULL, NULL),
  (21012, 1, 100004, 100, NULL, 'kg', NULL),
  (21012, 1, 100068, 15, NULL, 'min', NULL),
  (21021, 1, 100094, NULL, 2610, NULL, NULL),
  (21021, 1, 100068, 30, NULL, 'min', NULL),
  (21022, 1, 100019, NULL, 2600, NULL, NULL),
  (21022, 1, 100004, 100, NULL, 'percent', NULL),
  (21023, 1, 100069, NULL, 2620, NULL, NULL),
  (21024, 1, 100238, 0, NULL, 'micron', NULL),
  (21024, 1, 100239, 100, NULL, 'micron', NULL),
  (21024, 1, 100240, 0.2, NULL, NULL, NULL),
  (21024, 2, 100238, 100, NULL, 'micron', NULL),
  (21024, 2, 100239, 200, NULL, 'micron', NULL),
  (21024, 2, 100240, 0.5, NULL, NULL, NULL),
  (21024, 3, 100238, 200, NULL, 'micron', NULL),
  (21024, 3, 100239, 400, NULL, 'micron', NULL),
  (21024, 3, 100240, 0.3, NULL, NULL, NULL),
  (21031, 1, 100094, NULL, 2620, NULL, NULL),
  (21031, 1, 100047, 5, NULL, 'percent', NULL),
  (21031, 1, 100159, NULL, NULL, NULL, 'Overflow Stream'),
  (21031, 1, 100068, 15, NULL, 'min', NULL),
  (21032, 1, 100069, NULL, 1500, NULL, NULL),
  (21033, 1, 100069, NULL, 2630, NULL, NULL);

-- 2.1 Blend (type 64): BL-630 (2630) mixed for 15 min while 40 kg of mannitol (11640) and
-- 5 kg of sucrose (11650) are charged onto the 95 kg of screened acetanilide, each over 5 min.
-- 2.2 Granulate (type 80): GR-640 (2640) dry-mixes for 5 min at 150 Rev/min; then all of
-- BL-630 and 28 kg of water (11450) as binder are charged, each over 10 min; it wet-mixes for
-- 5 min at 250 Rev/min and discharges the granules to FB-650 (2650) in 2 min.
INSERT INTO TblGroupData (GroupID, OperationID, GroupTypeID, GroupIndex, SequenceNumber) VALUES
  (22011, 2201, 200084, NULL, 1),
  (22012, 2201, 200004, 300001, 1),
  (22013, 2201, 200004, 300002, 2),
  (22021, 2202, 200125, NULL, 1),
  (22022, 2202, 200126, NULL, 1),
  (22023, 2202, 200004, 300001, 1),
  (22024, 2202, 200004, 300002, 2),
  (22025, 2202, 200127, NULL, 1),
  (22026, 2202, 200131, NULL, 1),
  (22027, 2202, 200009, 300046, 1);
INSERT INTO TblFieldData (GroupID, SubGroupIndex, FieldTypeID, DoubleValue, LongValue, UOM, StringValue) VALUES
  (22011, 1, 100094, NULL, 2630, NULL, NULL),
  (22011, 1, 100068, 15, NULL, 'min', NULL),
  (22012, 1, 100041, NULL, 11640, NULL, NULL),
  (22012, 1, 100004, 40, NULL, 'kg', NULL),
  (22012, 1, 100068, 5, NULL, 'min', NULL),
  (22013, 1, 100041, NULL, 11650, NULL, NULL),
  (22013, 1, 100004, 5, NULL, 'kg', NULL),
  (22013, 1, 100068, 5, NULL, 'min', NULL),
  (22021, 1, 100094, NULL, 2640, NULL, NULL),
  (22022, 1, 100068, 5, NULL, 'min', NULL),
  (22022, 1, 100318, 150, NULL, 'Rev/min', NULL),
  (22023, 1, 100019, NULL, 2630, NULL, NULL),
  (22023, 1, 100004, 100, NULL, 'percent', NULL),
  (22023, 1, 100068, 10, NULL, 'min', NULL),
  (22024, 1, 100041, NULL, 11450, NULL, NULL),
  (22024, 1, 100004, 28, NULL, 'kg', NULL),
  (22024, 1, 100068, 10, NULL, 'min', NULL),
  (22025, 1, 100068, 5, NULL, 'min', NULL),
  (22025, 1, 100318, 250, NULL, 'Rev/min', NULL),
  (22026, 1, 100068, 2, NULL, 'min', NULL),
  (22027, 1, 100069, NULL, 2650, NULL, NULL);

-- 3.1 Dry granules (type 83): one stage of air, 1 m3/s for 1 h entering at 353.15 K over a
-- bed at 313.15 K, down to the default final moisture of 1 %; the exhaust goes to no unit.
INSERT INTO TblGroupData (GroupID, OperationID, GroupTypeID, GroupIndex, SequenceNumber) VALUES
  (23021, 2302, 200139, NULL, 1),
  (23022, 2302, 200144, 300064, 1);
INSERT INTO TblFieldData (GroupID, SubGroupIndex, FieldTypeID, DoubleValue, LongValue, UOM, StringValue) VALUES
  (23021, 1, 100094, NULL, 2650, NULL, NULL),
  (23021, 1, 100213, 1, NULL, NULL, NULL),
  (23022, 1, 100068, 3600, NULL, 's', NULL),
  (23022, 1, 100349, 1, NULL, 'Cubic m/s', NULL),
  (23022, 1, 100131, 353.15, NULL, 'K', NULL),
  (23022, 1, 100065, 313.15, NULL, 'K', NULL);

-- 4.1 Press (type 69): all of FB-650's (2650) dried granules pressed on TP-660 (2660; 36
-- stations, 2 sides) at one turn a second into tablets of 0.0005 kg, 99 % of them kept and
-- sent to CP-670 (2670), the rest lost.
INSERT INTO TblGroupData (GroupID, OperationID, GroupTypeID, GroupIndex, SequenceNumber) VALUES
  (24011, 2401, 200103, NULL, 1),
  (24012, 2401, 200009, 300032, 1),
  (24013, 2401, 200009, 300046, 1);
INSERT INTO TblFieldData (GroupID, SubGroupIndex, FieldTypeID, DoubleValue, LongValue, UOM, StringValue) VALUES
  (24011, 1, 100094, NULL, 2660, NULL, NULL),
  (24011, 1, 100019, NULL, 2650, NULL, NULL),
  (24011, 1, 100244, 60, NULL, 'Rev/min', NULL),
  (24011, 1, 100242, 0.0005, NULL, 'kg', NULL),
  (24011, 1, 100047, 99, NULL, 'Percent', NULL),
  (24012, 1, 100004, 100, NULL, 'Percent', NULL),
  (24013, 1, 100069, NULL, 2670, NULL, NULL);

-- 5.1 Charge suspension: 8 kg of titanium dioxide (11660) and 32 kg of water (11450) into
-- T-675 (2675), each over 15 min, a suspension of 20 % solids: more than the 27.72 kg the coat sprays.
INSERT INTO TblGroupData (GroupID, OperationID, GroupTypeID, GroupIndex, SequenceNumber) VALUES
  (25021, 2502, 200027, NULL, 1),
  (25022, 2502, 200004, 300001, 1),
  (25023, 2502, 200004, 300002, 2);
INSERT INTO TblFieldData (GroupID, SubGroupIndex, FieldTypeID, DoubleValue, LongValue, UOM, StringValue) VALUES
  (25021, 1, 100094, NULL, 2675, NULL, NULL),
  (25022, 1, 100041, NULL, 11660, NULL, NULL),
  (25022, 1, 100004, 8, NULL, 'kg', NULL),
  (25022, 1, 100068, 15, NULL, 'min', NULL),
  (25023, 1, 100041, NULL, 11450, NULL, NULL),
  (25023, 1, 100004, 32, NULL, 'kg', NULL),
  (25023, 1, 100068, 15, NULL, 'min', NULL);

-- 5.2 Coat (type 74): CP-670's (2670) cores gain 3 % of their weight from T-675's (2675)
-- suspension at a coating efficiency of 75 %, dried to no moisture. Two spray stages: 600 s
-- at 0.01 kg/s, then the rest at 0.02 kg/s. The drying gas is air (20001) at 0.01 m3/s and
-- 101325 Pa, heated to 353.15 K by the demo's steam (30003) as it is supplied (423.15 K,
-- 300 kPa).
INSERT INTO TblGroupData (GroupID, OperationID, GroupTypeID, GroupIndex, SequenceNumber) VALUES
  (25031, 2503, 200108, NULL, 1),
  (25032, 2503, 200128, 300064, 1),
  (25033, 2503, 200128, 300065, 1),
  (25034, 2503, 200098, NULL, 1),
  (25035, 2503, 200011, NULL, 1);
INSERT INTO TblFieldData (GroupID, SubGroupIndex, FieldTypeID, DoubleValue, LongValue, UOM, StringValue) VALUES
  (25031, 1, 100094, NULL, 2670, NULL, NULL),
  (25031, 1, 100019, NULL, 2675, NULL, NULL),
  (25031, 1, 100335, 3, NULL, 'Percent', NULL),
  (25031, 1, 100337, 75, NULL, 'Percent', NULL),
  (25031, 1, 100048, 0, NULL, 'Percent', NULL),
  (25031, 1, 100213, 2, NULL, NULL, NULL),
  (25032, 1, 100068, 600, NULL, 's', NULL),
  (25032, 1, 100040, 0.01, NULL, 'kg/s', NULL),
  (25033, 1, 100040, 0.02, NULL, 'kg/s', NULL),
  (25034, 1, 100041, NULL, 20001, NULL, NULL),
  (25034, 1, 100080, 0.01, NULL, 'Cubic m/s', NULL),
  (25034, 1, 100051, 101325, NULL, 'Pa', NULL),
  (25034, 1, 100065, 353.15, NULL, 'K', NULL),
  (25035, 1, 100090, NULL, 30003, NULL, NULL),
  (25035, 1, 100065, 423.15, NULL, 'K', NULL),
  (25035, 1, 100051, 300, NULL, 'kPa', NULL);

-- db/demo/chart.sql, run after this script, makes the chart from DemoChain.
