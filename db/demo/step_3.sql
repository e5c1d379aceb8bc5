-- The demo project's step 3 (step_3.db): "Enzyme recovery" in the Main Plant. The harvest
-- broth of a fermentation is charged into HT-700 and its cells caked drop by drop in the
-- basket centrifuge CB-710 into the resuspension tank T-720, which takes water; the
-- homogenizer HG-730 breaks the cells open on their way to the lysate tank T-740; the disk
-- stack centrifuge CS-750 and the depth filter DF-760 clarify the lysate by way of T-755 into
-- T-765, where the ultrafilter UF-770 concentrates it. The column COL-400 binds the enzyme of
-- the concentrate and elutes it on a gradient of buffer B into the eluate tank V-780, and the
-- freeze dryer LY-790 dries the cut. Lysozyme is the key input and output: the step's batch size is measured in it.
INSERT INTO Step (StepID, StepName, StepVersionName, Description, KeyInputIntermediateID, KeyOutputIntermediateID,
                  PlantID, BatchSize, OriginalBatchSize, ScaleFactor, BatchSizeBase, BatchSizeMW, OutputUOMSetID,
                  ActivityCoefficientModel)
VALUES (3, 'Enzyme recovery', '1.0', 'Demo step: harvest the cells and release their enzyme', 11710, 11710, 1, 0, 0,
        1.0, 'PureComp', 0, 1, 1);

-- The broth's cells are of cell type 1, held in the first cell phase.
INSERT INTO CellType (StepID, CellTypeID, Phase) VALUES (3, 1, 'cell1');

INSERT INTO UnitProcedure (UnitProcedureID, StepID, UnitProcedureName, PrimaryEquipmentID, UPSequenceNumber) VALUES
  (1, 3, 'START', NULL, 0),
  (10, 3, 'Harvest', 3700, 1),
  (20, 3, 'Disruption', 3720, 2),
  (25, 3, 'Clarification', 3750, 3),
  (30, 3, 'Ultrafiltration', 3770, 4);
INSERT INTO UnitProcedureTransition (UnitProcedureTransitionID, StepID, FromUnitProcedureID, ToUnitProcedureID,
                                     TransitionType) VALUES
  ('3A0B1C2D', 3, 1, 10, 'Series'),
  ('3B1C2D3E', 3, 10, 20, 'Series'),
  ('3C2D3E4F', 3, 20, 25, 'Series'),
  ('3D3E4F50', 3, 25, 30, 'Series');

-- Each operation states its place in its unit procedure's chart in DemoChain (db/demo/chart.sql).
CREATE TEMP TABLE DemoChain (OperationID INTEGER PRIMARY KEY, Position REAL NOT NULL);
INSERT INTO Operation (OperationID, UnitProcedureID, OperationTypeID, ModelTypeID, VantrelLabel, RecipeText,
                       OperationSequenceNumber, UnitProcedureSequenceNumber) VALUES
  (1, 1, 36, 0, 'START', NULL, 0, 0),
  (3101, 10, 4, 41, 'Charge broth', 'Charge the harvest broth to HT-700', 0, 0),
  (3201, 20, 4, 41, 'Resuspend', 'Charge water to T-720 to resuspend the cells', 0, 0),
  (3202, 20, 54, 0, 'Disrupt', 'Disrupt the cells through HG-730 to T-740', 0, 0),
  (3102, 10, 47, 0, 'Harvest', 'Harvest the cells in CB-710 drop by drop into T-720', 0, 0),
  (3251, 25, 59, 0, 'Clarify', 'Clarify the lysate of T-740 in CS-750 into T-755', 0, 0),
  (3252, 25, 58, 0, 'Polish', 'Polish the centrate of T-755 through DF-760 into T-765', 0, 0),
  (3301, 30, 56, 0, 'Concentrate', 'Concentrate the lysate in T-765 through UF-770', 0, 0);
INSERT INTO DemoChain (OperationID, Position) VALUES (3101, 10), (3102, 20), (3201, 10), (3202, 20), (3251, 10),
  (3252, 20), (3301, 10);

-- 1.1 Charge broth: 1033 kg of the harvest broth (20002: 1000 kg water, 30 kg biomass and
-- 3 kg lysozyme in the cells) into HT-700 (3700) over 15 min.
INSERT INTO TblGroupData (GroupID, OperationID, GroupTypeID, GroupIndex, SequenceNumber) VALUES
  (31011, 3101, 200027, NULL, 1),
  (31012, 3101, 200004, 300001, 1);
INSERT INTO TblFieldData (GroupID, SubGroupIndex, FieldTypeID, DoubleValue, LongValue, UOM, StringValue) VALUES
  (31011, 1, 100094, NULL, 3700, NULL, NULL),
  (31012, 1, 100041, NULL, 20002, NULL, NULL),
  (31012, 1, 100004, 1033, NULL, 'kg', NULL),
  (31012, 1, 100068, 15, NULL, 'min', NULL);

-- 1.2 Harvest (type 47): HT-700's (3700) whole broth ("Percent" 100) is fed at 2000 kg/h to
-- the basket centrifuge CB-710 (3710) in as many drops as its 0.4 m3 needs (none given, so
-- counted from its capacity). Each drop's cake keeps every cell (cell type 1 on the cake side
-- at 100 %) with 50 % moisture, is washed once with 10 kg of water (11450) at 600 kg/h to the
-- same moisture and is discharged to T-720 (3720) in 10 min; the mother liquor and the spent
-- wash go to WASTE (3799).
INSERT INTO TblGroupData (GroupID, OperationID, GroupTypeID, GroupIndex, SequenceNumber) VALUES
  (31021, 3102, 200063, NULL, 1),
  (31022, 3102, 200004, 300003, 1),
  (31023, 3102, 200158, 300003, 1),
  (31024, 3102, 200076, 300005, 1),
  (31025, 3102, 200009, 300003, 1),
  (31026, 3102, 200004, 300087, 1),
  (31027, 3102, 200158, 300087, 1),
  (31028, 3102, 200076, 300007, 1),
  (31029, 3102, 200009, 300087, 1),
  (31030, 3102, 200009, 300004, 1);
INSERT INTO TblFieldData (GroupID, SubGroupIndex, FieldTypeID, DoubleValue, LongValue, UOM, StringValue) VALUES
  (31021, 1, 100083, NULL, 3710, NULL, NULL),
  (31021, 1, 100019, NULL, 3700, NULL, NULL),
  (31022, 1, 100004, 100, NULL, 'Percent', NULL),
  (31022, 1, 100018, 2000, NULL, 'kg/h', NULL),
  (31023, 1, 100048, 50, NULL, 'Percent', NULL),
  (31023, 1, 100049, 100, NULL, 'Percent', NULL),
  (31024, 1, 100153, NULL, 1, NULL, NULL),
  (31024, 1, 100047, 100, NULL, 'Percent', NULL),
  (31025, 1, 100069, NULL, 3799, NULL, NULL),
  (31026, 1, 100041, NULL, 11450, NULL, NULL),
  (31026, 1, 100004, 10, NULL, 'kg', NULL),
  (31026, 1, 100018, 600, NULL, 'kg/h', NULL),
  (31027, 1, 100048, 50, NULL, 'Percent', NULL),
  (31027, 1, 100049, 100, NULL, 'Percent', NULL),
  (31028, 1, 100153, NULL, 1, NULL, NULL),
  (31028, 1, 100047, 100, NULL, 'Percent', NULL),
  (31029, 1, 100069, NULL, 3799, NULL, NULL),
  (31030, 1, 100069, NULL, 3720, NULL, NULL),
  (31030, 1, 100068, 10, NULL, 'min', NULL);

-- 2.1 Resuspend: 300 kg of water (11450) into T-720 (3720) over 15 min.
INSERT INTO TblGroupData (GroupID, OperationID, GroupTypeID, GroupIndex, SequenceNumber) VALUES
  (32011, 3201, 200027, NULL, 1),
  (32012, 3201, 200004, 300001, 1);
INSERT INTO TblFieldData (GroupID, SubGroupIndex, FieldTypeID, DoubleValue, LongValue, UOM, StringValue) VALUES
  (32011, 1, 100094, NULL, 3720, NULL, NULL),
  (32012, 1, 100041, NULL, 11450, NULL, NULL),
  (32012, 1, 100004, 300, NULL, 'kg', NULL),
  (32012, 1, 100068, 15, NULL, 'min', NULL);

-- 2.2 Disrupt (type 54): T-720's (3720) suspension is pumped at 600 kg/h through the
-- homogenizer HG-730 (3730) at 60 MPa in two passes, the lysate to T-740 (3740); 90 % of the
-- cells of type 1 break open, their matter released into the liquid. The heat the pressure
-- drop leaves in the broth is taken out after the homogenizer with the demo's brine (30002)
-- as it is supplied (263.15 K, 101325 Pa), the lysate leaving at 283.15 K.
INSERT INTO TblGroupData (GroupID, OperationID, GroupTypeID, GroupIndex, SequenceNumber) VALUES
  (32021, 3202, 200065, NULL, 1),
  (32022, 3202, 200009, NULL, 1),
  (32023, 3202, 200076, NULL, 1),
  (32024, 3202, 200056, NULL, 1),
  (32025, 3202, 200011, 300041, 1);
INSERT INTO TblFieldData (GroupID, SubGroupIndex, FieldTypeID, DoubleValue, LongValue, UOM, StringValue) VALUES
  (32021, 1, 100019, NULL, 3720, NULL, NULL),
  (32021, 1, 100094, NULL, 3730, NULL, NULL),
  (32021, 1, 100149, NULL, NULL, NULL, 'Homogenizer'),
  (32021, 1, 100052, 60000, NULL, 'kPa', NULL),
  (32021, 1, 100150, 2, NULL, NULL, NULL),
  (32021, 1, 100018, 600, NULL, 'kg/h', NULL),
  (32022, 1, 100069, NULL, 3740, NULL, NULL),
  (32023, 1, 100153, NULL, 1, NULL, NULL),
  (32023, 1, 100047, 90, NULL, 'Percent', NULL),
  (32024, 1, 100046, 283.15, NULL, 'K', NULL),
  (32025, 1, 100090, NULL, 30002, NULL, NULL),
  (32025, 1, 100065, 263.15, NULL, 'K', NULL),
  (32025, 1, 100051, 101325, NULL, 'Pa', NULL);

-- 3.1 Clarify (type 59): all of T-740's (3740) lysate ("Percent" 100) is charged over 30 min
-- into the disk stack centrifuge CS-750 (3750), which concentrates it twentyfold: the heavy
-- fraction, every cell (no cell row: the heavy fraction's) with a twentieth of each liquid
-- component, goes to WASTE (3799); the light fraction to T-755 (3755).
INSERT INTO TblGroupData (GroupID, OperationID, GroupTypeID, GroupIndex, SequenceNumber) VALUES
  (32511, 3251, 200075, NULL, 1),
  (32512, 3251, 200004, NULL, 1),
  (32513, 3251, 200009, 300034, 1),
  (32514, 3251, 200009, 300035, 1),
  (32515, 3251, 200001, NULL, 1);
INSERT INTO TblFieldData (GroupID, SubGroupIndex, FieldTypeID, DoubleValue, LongValue, UOM, StringValue) VALUES
  (32511, 1, 100019, NULL, 3740, NULL, NULL),
  (32511, 1, 100083, NULL, 3750, NULL, NULL),
  (32512, 1, 100004, 100, NULL, 'Percent', NULL),
  (32512, 1, 100068, 30, NULL, 'min', NULL),
  (32513, 1, 100069, NULL, 3755, NULL, NULL),
  (32513, 1, 100033, NULL, NULL, NULL, 'Centrate'),
  (32514, 1, 100069, NULL, 3799, NULL, NULL),
  (32514, 1, 100033, NULL, NULL, NULL, 'Concentrate'),
  (32515, 1, 100156, 20, NULL, NULL, NULL),
  (32515, 1, 100099, NULL, NULL, NULL, 'Concentrate (Heavy)');

-- 3.2 Polish (type 58): all of T-755's (3755) centrate ("Percent" 100) passes the depth
-- filter DF-760 (3760) at 5 m3/h into T-765 (3765): the liquid passes whole, and
-- the cells of type 1 would stay (0 % pass).
INSERT INTO TblGroupData (GroupID, OperationID, GroupTypeID, GroupIndex, SequenceNumber) VALUES
  (32521, 3252, 200073, NULL, 1),
  (32522, 3252, 200004, NULL, 1),
  (32523, 3252, 200009, 300033, 1),
  (32524, 3252, 200076, NULL, 1);
INSERT INTO TblFieldData (GroupID, SubGroupIndex, FieldTypeID, DoubleValue, LongValue, UOM, StringValue) VALUES
  (32521, 1, 100019, NULL, 3755, NULL, NULL),
  (32521, 1, 100094, NULL, 3760, NULL, NULL),
  (32522, 1, 100004, 100, NULL, 'Percent', NULL),
  (32522, 1, 100018, 5, NULL, 'Cubic m/h', NULL),
  (32523, 1, 100069, NULL, 3765, NULL, NULL),
  (32523, 1, 100033, NULL, NULL, NULL, 'Filtrate'),
  (32524, 1, 100153, NULL, 1, NULL, NULL),
  (32524, 1, 100047, 0, NULL, 'Percent', NULL);

-- 4.1 Concentrate (type 56): T-765's (3765) clarified lysate is pumped past the membrane of UF-770
-- (3770, 10 m2) at a permeate flux of 20 L/(m2 h) until it is concentrated tenfold: the
-- released lysozyme (11710) is held back whole, nine tenths of every other liquid component
-- pass with the permeate to WASTE (3799), and the retentate returns to T-765, a batch
-- concentration.
INSERT INTO TblGroupData (GroupID, OperationID, GroupTypeID, GroupIndex, SequenceNumber) VALUES
  (33011, 3301, 200071, NULL, 1),
  (33012, 3301, 200009, 300030, 1),
  (33013, 3301, 200009, 300031, 1),
  (33014, 3301, 200001, NULL, 1);
INSERT INTO TblFieldData (GroupID, SubGroupIndex, FieldTypeID, DoubleValue, LongValue, UOM, StringValue) VALUES
  (33011, 1, 100019, NULL, 3765, NULL, NULL),
  (33011, 1, 100094, NULL, 3770, NULL, NULL),
  (33011, 1, 100158, NULL, NULL, NULL, 'Batch Concentration'),
  (33011, 1, 100155, 20, NULL, 'liter/sqm-h', NULL),
  (33012, 1, 100069, NULL, 3799, NULL, NULL),
  (33012, 1, 100033, NULL, NULL, NULL, 'Permeate'),
  (33013, 1, 100069, NULL, 3765, NULL, NULL),
  (33013, 1, 100033, NULL, NULL, NULL, 'Retentate'),
  (33014, 1, 100041, NULL, 11710, NULL, NULL),
  (33014, 1, 100050, NULL, NULL, NULL, 'LIQUID1'),
  (33014, 1, 100047, 100, NULL, 'Percent', NULL),
  (33014, 1, 100159, NULL, NULL, NULL, 'Retentate'),
  (33014, 1, 100156, 10, NULL, NULL, NULL),
  (33014, 1, 100099, NULL, NULL, NULL, 'Retentate');

-- 5 Chromatography in COL-400, after the ultrafiltration: the column is packed, equilibrated,
-- loaded with all of T-765's concentrate, washed, eluted into V-780, regenerated and unpacked.
-- Outlets without a destination drain.
INSERT INTO UnitProcedure (UnitProcedureID, StepID, UnitProcedureName, PrimaryEquipmentID, UPSequenceNumber) VALUES
  (40, 3, 'Chromatography in COL-400', 1400, 5);
INSERT INTO UnitProcedureTransition (UnitProcedureTransitionID, StepID, FromUnitProcedureID, ToUnitProcedureID,
                                     TransitionType) VALUES
  ('3E4F5061', 3, 30, 40, 'Series');
INSERT INTO Operation (OperationID, UnitProcedureID, OperationTypeID, ModelTypeID, VantrelLabel, RecipeText,
                       OperationSequenceNumber, UnitProcedureSequenceNumber) VALUES
  (3401, 40, 88, 0, 'Pack', 'Pack COL-400 with the chromatography resin', 0, 0),
  (3402, 40, 43, 0, 'Equilibrate', 'Equilibrate COL-400 with 5 bed volumes of water', 0, 0),
  (3403, 40, 11, 0, 'Load', 'Load the concentrate of T-765 onto COL-400', 0, 0),
  (3404, 40, 44, 0, 'Wash', 'Wash COL-400 with 3 bed volumes of water', 0, 0),
  (3405, 40, 12, 0, 'Elute', 'Elute COL-400 on a gradient to buffer B, the product cut into V-780', 0, 0),
  (3406, 40, 13, 0, 'Regenerate', 'Regenerate COL-400 with buffer B', 0, 0),
  (3407, 40, 89, 0, 'Unpack', 'Unpack COL-400', 0, 0);
INSERT INTO DemoChain (OperationID, Position) VALUES (3401, 10), (3402, 20), (3403, 30), (3404, 40), (3405, 50),
  (3406, 60), (3407, 70);

-- 5.1 Pack (type 88): 40.32 kg of the resin (11720) in 15 min into COL-400 (1400), a bed of
-- void fraction 0.36 settled for 30 min, with 0.03 m3 of water (11450) at 2 bed volumes an
-- hour. At 1050 kg/m3 the resin makes a bed of 60 L, 10 L below the top of the 70 L column:
-- what the bed binds of the load, at twice the batch too, stays within the column.
INSERT INTO TblGroupData (GroupID, OperationID, GroupTypeID, GroupIndex, SequenceNumber) VALUES
  (34011, 3401, 200153, NULL, 1),
  (34012, 3401, 200004, 300073, 1),
  (34013, 3401, 200004, 300076, 1);
INSERT INTO TblFieldData (GroupID, SubGroupIndex, FieldTypeID, DoubleValue, LongValue, UOM, StringValue) VALUES
  (34011, 1, 100094, NULL, 1400, NULL, NULL),
  (34011, 1, 100041, NULL, 11720, NULL, NULL),
  (34011, 1, 100068, 30, NULL, 'min', NULL),
  (34011, 1, 100344, 0.36, NULL, NULL, NULL),
  (34012, 1, 100041, NULL, 11720, NULL, NULL),
  (34012, 1, 100004, 40.32, NULL, 'kg', NULL),
  (34012, 1, 100068, 15, NULL, 'min', NULL),
  (34013, 1, 100041, NULL, 11450, NULL, NULL),
  (34013, 1, 100004, 0.03, NULL, 'Cubic m', NULL),
  (34013, 1, 100183, 2, NULL, 'Bed Volume/h', NULL);

-- The column's size, not the batch, sets the packing: scale-ups leave it as it is.
INSERT INTO ScaleInvariantOperation (StepID, OperationID) VALUES (3, 3401);

-- 5.2 Equilibrate (type 43): 5 bed volumes of water (11450) at 4 bed volumes per hour.
INSERT INTO TblGroupData (GroupID, OperationID, GroupTypeID, GroupIndex, SequenceNumber) VALUES
  (34021, 3402, 200036, NULL, 1),
  (34022, 3402, 200004, NULL, 1);
INSERT INTO TblFieldData (GroupID, SubGroupIndex, FieldTypeID, DoubleValue, LongValue, UOM, StringValue) VALUES
  (34021, 1, 100094, NULL, 1400, NULL, NULL),
  (34022, 1, 100041, NULL, 11450, NULL, NULL),
  (34022, 1, 100271, 5, NULL, NULL, NULL),
  (34022, 1, 100183, 4, NULL, 'Bed Volume/h', NULL);

-- 5.3 Load (type 11): all of T-765's (3765) concentrate ("Percent" 100) at 2 bed volumes per
-- hour; the bed binds 95 % of the lysozyme (11710).
INSERT INTO TblGroupData (GroupID, OperationID, GroupTypeID, GroupIndex, SequenceNumber) VALUES
  (34031, 3403, 200043, NULL, 1),
  (34032, 3403, 200004, NULL, 1),
  (34033, 3403, 200001, NULL, 1);
INSERT INTO TblFieldData (GroupID, SubGroupIndex, FieldTypeID, DoubleValue, LongValue, UOM, StringValue) VALUES
  (34031, 1, 100094, NULL, 1400, NULL, NULL),
  (34032, 1, 100019, NULL, 3765, NULL, NULL),
  (34032, 1, 100004, 100, NULL, 'Percent', NULL),
  (34032, 1, 100183, 2, NULL, 'Bed Volume/h', NULL),
  (34033, 1, 100041, NULL, 11710, NULL, NULL),
  (34033, 1, 100047, 95, NULL, 'Percent', NULL);

-- 5.4 Wash (type 44): 3 bed volumes of water (11450) at 4 bed volumes per hour; the bed keeps
-- what it bound.
INSERT INTO TblGroupData (GroupID, OperationID, GroupTypeID, GroupIndex, SequenceNumber) VALUES
  (34041, 3404, 200051, NULL, 1),
  (34042, 3404, 200004, NULL, 1);
INSERT INTO TblFieldData (GroupID, SubGroupIndex, FieldTypeID, DoubleValue, LongValue, UOM, StringValue) VALUES
  (34041, 1, 100094, NULL, 1400, NULL, NULL),
  (34042, 1, 100041, NULL, 11450, NULL, NULL),
  (34042, 1, 100271, 3, NULL, NULL, NULL),
  (34042, 1, 100183, 4, NULL, 'Bed Volume/h', NULL);

-- 5.5 Elute (type 12): 10 bed volumes at 4 bed volumes per hour, buffer A water (11450) and
-- buffer B (20003) on a gradient from 0 % to 100 % of buffer B. One cut, "Product", from 4 to
-- 6 bed volumes into V-780 (3780) takes 90 % of the bound lysozyme (11710); the leading 4 bed
-- volumes and the tail drain, and what the cut leaves stays bound (the waste option is not
-- "Waste").
INSERT INTO TblGroupData (GroupID, OperationID, GroupTypeID, GroupIndex, SequenceNumber) VALUES
  (34051, 3405, 200035, NULL, 1),
  (34052, 3405, 200004, NULL, 1),
  (34053, 3405, 200004, NULL, 2),
  (34054, 3405, 200118, NULL, 1),
  (34055, 3405, 200009, NULL, 1),
  (34056, 3405, 200001, NULL, 1);
INSERT INTO TblFieldData (GroupID, SubGroupIndex, FieldTypeID, DoubleValue, LongValue, UOM, StringValue) VALUES
  (34051, 1, 100094, NULL, 1400, NULL, NULL),
  (34051, 1, 100271, 10, NULL, NULL, NULL),
  (34051, 1, 100183, 4, NULL, 'Bed Volume/h', NULL),
  (34051, 1, 100099, NULL, NULL, NULL, 'Keep bound'),
  (34052, 1, 100041, NULL, 11450, NULL, NULL),
  (34053, 1, 100041, NULL, 20003, NULL, NULL),
  (34054, 1, 100274, 0, NULL, 'Percent', NULL),
  (34054, 1, 100276, NULL, 20003, NULL, NULL),
  (34054, 1, 100275, 100, NULL, 'Percent', NULL),
  (34054, 1, 100277, NULL, 20003, NULL, NULL),
  (34055, 1, 100004, 2, NULL, 'Bed Volume', NULL),
  (34055, 1, 100273, 4, NULL, 'Bed Volume', NULL),
  (34055, 1, 100069, NULL, 3780, NULL, NULL),
  (34055, 1, 100033, NULL, NULL, NULL, 'Product'),
  (34056, 1, 100041, NULL, 11710, NULL, NULL),
  (34056, 1, 100047, 90, NULL, 'Percent', NULL);

-- 5.6 Regenerate (type 13): 2 bed volumes of buffer B (20003) at 2 bed volumes an hour
-- strip the whole bed, the lysozyme the elution left included; the outlet drains.
INSERT INTO TblGroupData (GroupID, OperationID, GroupTypeID, GroupIndex, SequenceNumber) VALUES
  (34061, 3406, 200047, NULL, 1),
  (34062, 3406, 200004, NULL, 1),
  (34063, 3406, 200009, NULL, 1);
INSERT INTO TblFieldData (GroupID, SubGroupIndex, FieldTypeID, DoubleValue, LongValue, UOM, StringValue) VALUES
  (34061, 1, 100094, NULL, 1400, NULL, NULL),
  (34062, 1, 100041, NULL, 20003, NULL, NULL),
  (34062, 1, 100271, 2, NULL, NULL, NULL),
  (34062, 1, 100183, 2, NULL, 'Bed Volume/h', NULL),
  (34063, 1, 100033, NULL, NULL, NULL, 'Spent regenerant');

-- 5.7 Unpack (type 89): COL-400 (1400) empties in 1 h.
INSERT INTO TblGroupData (GroupID, OperationID, GroupTypeID, GroupIndex, SequenceNumber) VALUES
  (34071, 3407, 200154, NULL, 1);
INSERT INTO TblFieldData (GroupID, SubGroupIndex, FieldTypeID, DoubleValue, LongValue, UOM, StringValue) VALUES
  (34071, 1, 100094, NULL, 1400, NULL, NULL),
  (34071, 1, 100068, 1, NULL, 'h', NULL);

-- 6 Freeze drying, after the chromatography: all of V-780's product cut is pumped into the
-- freeze dryer LY-790 (3790) and freeze-dried there, its water sublimed to WASTE (3799).
INSERT INTO UnitProcedure (UnitProcedureID, StepID, UnitProcedureName, PrimaryEquipmentID, UPSequenceNumber) VALUES
  (60, 3, 'Freeze drying', 3790, 6);
INSERT INTO UnitProcedureTransition (UnitProcedureTransitionID, StepID, FromUnitProcedureID, ToUnitProcedureID,
                                     TransitionType) VALUES
  ('3F6A7B8C', 3, 40, 60, 'Series');
INSERT INTO Operation (OperationID, UnitProcedureID, OperationTypeID, ModelTypeID, VantrelLabel, RecipeText,
                       OperationSequenceNumber, UnitProcedureSequenceNumber) VALUES
  (3601, 60, 7, 71, 'Fill LY-790', 'Transfer the contents of V-780 into LY-790', 0, 0),
  (3602, 60, 75, 0, 'Freeze-dry', 'Freeze-dry the contents of LY-790, the vapour to WASTE', 0, 0);
INSERT INTO DemoChain (OperationID, Position) VALUES (3601, 10), (3602, 20);

-- 6.1 Fill LY-790 (type 7): all of V-780's (3780) contents ("Percent" 100) into LY-790 (3790)
-- in 30 min.
INSERT INTO TblGroupData (GroupID, OperationID, GroupTypeID, GroupIndex, SequenceNumber) VALUES
  (36011, 3601, 200024, NULL, 1),
  (36012, 3601, 200009, NULL, 1);
INSERT INTO TblFieldData (GroupID, SubGroupIndex, FieldTypeID, DoubleValue, LongValue, UOM, StringValue) VALUES
  (36011, 1, 100019, NULL, 3780, NULL, NULL),
  (36011, 1, 100069, NULL, 3790, NULL, NULL),
  (36012, 1, 100004, 100, NULL, 'Percent', NULL),
  (36012, 1, 100068, 30, NULL, 'min', NULL);

-- 6.2 Freeze-dry (type 75): LY-790 (3790) prefreezes for 2 h, sublimes for 20 h and desorbs
-- for 6 h down to 2 % moisture at 0.1 torr, with no time at the prefreezing and sublimation
-- values, the heat of sublimation 2838 kJ/kg; the stage temperatures are the operation
-- defaults. The removed water goes as vapour to WASTE (3799).
INSERT INTO TblGroupData (GroupID, OperationID, GroupTypeID, GroupIndex, SequenceNumber) VALUES
  (36021, 3602, 200109, NULL, 1),
  (36022, 3602, 200009, NULL, 1);
INSERT INTO TblFieldData (GroupID, SubGroupIndex, FieldTypeID, DoubleValue, LongValue, UOM, StringValue) VALUES
  (36021, 1, 100094, NULL, 3790, NULL, NULL),
  (36021, 1, 100248, 2, NULL, 'h', NULL),
  (36021, 1, 100250, 20, NULL, 'h', NULL),
  (36021, 1, 100253, 6, NULL, 'h', NULL),
  (36021, 1, 100048, 2, NULL, 'Percent', NULL),
  (36021, 1, 100249, 0, NULL, 's', NULL),
  (36021, 1, 100251, 0, NULL, 's', NULL),
  (36021, 1, 100254, 0.1, NULL, 'torr', NULL),
  (36021, 1, 100247, 2838, NULL, 'KJ/kg', NULL),
  (36022, 1, 100069, NULL, 3799, NULL, NULL),
  (36022, 1, 100033, NULL, NULL, NULL, 'Water vapour');

-- db/demo/chart.sql, run after this script, makes the chart from DemoChain.
