-- The demo project's step 4 (step_4.db): "Solvent recovery" in the Main Plant. The toluene
-- liquors of the amidation, with some water and the acetanilide fines they carried, are
-- collected in V-410; the continuous filter CF-420 draws them off at a rate, keeps the fines
-- as a wet cake, which the continuous dryer DY-470 dries into the drum DR-421 (its exhaust
-- condensed in CD-471 into V-472), and passes the clear liquor to the continuous decanter
-- DC-430, which sends the water layer to the store and the toluene layer to the continuous
-- still ST-440; the still distils the last water off to the store and sends the dry toluene
-- to V-450, which is then pumped out to the tank farm: a continuous transfer names no receiving unit, so the liquor
-- leaves the step there. Toluene is the key input and output: the step's batch
-- size is measured in it.
INSERT INTO Step (StepID, StepName, StepVersionName, Description, KeyInputIntermediateID, KeyOutputIntermediateID,
                  PlantID, BatchSize, OriginalBatchSize, ScaleFactor, BatchSizeBase, BatchSizeMW, OutputUOMSetID,
                  ActivityCoefficientModel)
VALUES (4, 'Solvent recovery', '1.0', 'Demo step: filter the fines out of the toluene liquors continuously', 11530,
        11530, 1, 0, 0, 1.0, 'PureComp', 0, 1, 1);

INSERT INTO UnitProcedure (UnitProcedureID, StepID, UnitProcedureName, PrimaryEquipmentID, UPSequenceNumber) VALUES
  (1, 4, 'START', NULL, 0),
  (10, 4, 'Feed in V-410', 4410, 1),
  (20, 4, 'Continuous recovery', 4420, 2);
INSERT INTO UnitProcedureTransition (UnitProcedureTransitionID, StepID, FromUnitProcedureID, ToUnitProcedureID,
                                     TransitionType) VALUES
  ('4A0B1C2D', 4, 1, 10, 'Series'),
  ('4B1C2D3E', 4, 10, 20, 'Series');

-- Each operation states its place in its unit procedure's chart in DemoChain (db/demo/chart.sql).
-- 4205 to 4208 are left free for operations that join between the still and the pump-out.
CREATE TEMP TABLE DemoChain (OperationID INTEGER PRIMARY KEY, Position REAL NOT NULL);
INSERT INTO Operation (OperationID, UnitProcedureID, OperationTypeID, ModelTypeID, VantrelLabel, RecipeText,
                       OperationSequenceNumber, UnitProcedureSequenceNumber) VALUES
  (1, 1, 36, 0, 'START', NULL, 0, 0),
  (4101, 10, 4, 41, 'Charge feed', 'Charge the toluene liquors with their fines to V-410', 0, 0),
  (4102, 10, 63, 196, 'Warm feed', 'Warm the liquors in V-410 to 40 C to thin them for filtering', 0, 0),
  (4201, 20, 41, 0, 'Filter fines', 'Filter the fines out of V-410 continuously through CF-420', 0, 0),
  (4202, 20, 39, 0, 'Dry fines', 'Dry the fines of CF-420 continuously in DY-470', 0, 0),
  (4203, 20, 79, 0, 'Decant water', 'Decant the water layer out of the liquor continuously in DC-430', 0, 0),
  (4204, 20, 38, 0, 'Dry toluene', 'Distil the water out of the toluene layer continuously in ST-440', 0, 0),
  (4209, 20, 67, 0, 'To tank farm', 'Pump V-450 out to the tank farm', 0, 0);
INSERT INTO DemoChain (OperationID, Position) VALUES (4101, 10), (4102, 20), (4201, 10), (4202, 20), (4203, 30), (4204, 40), (4209, 90);

-- 1.1 Charge feed: 500 kg toluene (11530), 50 kg water (11450) and 5 kg acetanilide fines
-- (11398, a solid) into V-410 (4410), each over 15 min.
INSERT INTO TblGroupData (GroupID, OperationID, GroupTypeID, GroupIndex, SequenceNumber) VALUES
  (41011, 4101, 200027, NULL, 1),
  (41012, 4101, 200004, 300001, 1),
  (41013, 4101, 200004, 300002, 2),
  (41014, 4101, 200004, 300003, 3);
INSERT INTO TblFieldData (GroupID, SubGroupIndex, FieldTypeID, DoubleValue, LongValue, UOM, StringValue) VALUES
  (41011, 1, 100094, NULL, 4410, NULL, NULL),
  (41012, 1, 100041, NULL, 11530, NULL, NULL),
  (41012, 1, 100004, 500, NULL, 'kg', NULL),
  (41012, 1, 100068, 15, NULL, 'min', NULL),
  (41013, 1, 100041, NULL, 11450, NULL, NULL),
  (41013, 1, 100004, 50, NULL, 'kg', NULL),
  (41013, 1, 100068, 15, NULL, 'min', NULL),
  (41014, 1, 100041, NULL, 11398, NULL, NULL),
  (41014, 1, 100004, 5, NULL, 'kg', NULL),
  (41014, 1, 100068, 15, NULL, 'min', NULL);

-- 1.2 Warm feed: a custom step calculated in the program (model 196): V-410 (4410, its field
-- text "V-410" too) for 1 h to 313.15 K, thinning the liquor for filtering, heat mode "Heat",
-- with the demo's steam (30003) as it is supplied (423.15 K, 300 kPa).
INSERT INTO TblGroupData (GroupID, OperationID, GroupTypeID, GroupIndex, SequenceNumber) VALUES
  (41021, 4102, 200086, NULL, 1),
  (41022, 4102, 200011, 300041, 1);
INSERT INTO TblFieldData (GroupID, SubGroupIndex, FieldTypeID, DoubleValue, LongValue, UOM, StringValue) VALUES
  (41021, 1, 100095, NULL, NULL, NULL, 'V-410'),
  (41021, 1, 100094, NULL, 4410, NULL, NULL),
  (41021, 1, 100068, 1, NULL, 'h', NULL),
  (41021, 1, 100164, 313.15, NULL, 'K', NULL),
  (41021, 1, 100192, NULL, NULL, NULL, 'Heat'),
  (41022, 1, 100090, NULL, 30003, NULL, NULL),
  (41022, 1, 100065, 423.15, NULL, 'K', NULL),
  (41022, 1, 100051, 300, NULL, 'kPa', NULL);

-- 2.1 Filter fines (type 41): V-410's (4410) contents are drawn at 1000 kg/h through the
-- continuous filter CF-420 (4420); every solid stays in the cake (100 %) at 20 % moisture,
-- the cake goes to the dryer DY-470 (4470), the mother liquor to the decanter DC-430 (4430).
INSERT INTO TblGroupData (GroupID, OperationID, GroupTypeID, GroupIndex, SequenceNumber) VALUES
  (42011, 4201, 200061, NULL, 1),
  (42012, 4201, 200158, NULL, 1),
  (42013, 4201, 200009, 300018, 1),
  (42014, 4201, 200009, 300019, 1);
INSERT INTO TblFieldData (GroupID, SubGroupIndex, FieldTypeID, DoubleValue, LongValue, UOM, StringValue) VALUES
  (42011, 1, 100019, NULL, 4410, NULL, NULL),
  (42011, 1, 100094, NULL, 4420, NULL, NULL),
  (42011, 1, 100018, 1000, NULL, 'kg/h', NULL),
  (42012, 1, 100049, 100, NULL, 'Percent', NULL),
  (42012, 1, 100048, 20, NULL, 'Percent', NULL),
  (42013, 1, 100069, NULL, 4470, NULL, NULL),
  (42014, 1, 100069, NULL, 4430, NULL, NULL);

-- 2.2 Dry fines (type 39): the cake CF-420 (4420) passes on runs through the continuous
-- dryer DY-470 (4470) at its own rate (the feed rate row is there but not given), dried at
-- 353.15 K, below acetanilide's melting point (387.45 K), to 0.5 % moisture; the dried fines
-- go to DR-421 (4421). The exhaust condenses in CD-471 (4471) at 278.15 K on the demo's brine
-- (30002) as it is supplied (263.15 K, 101325 Pa) into V-472 (4472), the receiver's record
-- being the outlet record without an index.
INSERT INTO TblGroupData (GroupID, OperationID, GroupTypeID, GroupIndex, SequenceNumber) VALUES
  (42021, 4202, 200059, NULL, 1),
  (42022, 4202, 200158, NULL, 1),
  (42023, 4202, 200009, 300018, 1),
  (42024, 4202, 200031, NULL, 1),
  (42025, 4202, 200011, 300015, 1),
  (42026, 4202, 200009, NULL, 1);
INSERT INTO TblFieldData (GroupID, SubGroupIndex, FieldTypeID, DoubleValue, LongValue, UOM, StringValue) VALUES
  (42021, 1, 100019, NULL, 4420, NULL, NULL),
  (42021, 1, 100094, NULL, 4470, NULL, NULL),
  (42021, 1, 100018, NULL, NULL, NULL, NULL),
  (42021, 1, 100065, 353.15, NULL, 'K', NULL),
  (42022, 1, 100048, 0.5, NULL, 'Percent', NULL),
  (42023, 1, 100069, NULL, 4421, NULL, NULL),
  (42024, 1, 100012, NULL, 4471, NULL, NULL),
  (42024, 1, 100046, 278.15, NULL, 'K', NULL),
  (42025, 1, 100090, NULL, 30002, NULL, NULL),
  (42025, 1, 100065, 263.15, NULL, 'K', NULL),
  (42025, 1, 100051, 101325, NULL, 'Pa', NULL),
  (42026, 1, 100069, NULL, 4472, NULL, NULL);

-- 2.3 Decant water (type 79): the mother liquor CF-420 (4420) passes on runs through the
-- continuous decanter DC-430 (4430) at its own rate (the feed rate row is there but not
-- given: without a row the rate would read 0, a given rate); 99 % of the water settles to the
-- bottom layer, which goes to the store STORE (1500), and everything else stays in the top
-- layer, which goes to the still ST-440 (4440).
INSERT INTO TblGroupData (GroupID, OperationID, GroupTypeID, GroupIndex, SequenceNumber) VALUES
  (42031, 4203, 200116, NULL, 1),
  (42032, 4203, 200001, NULL, 1),
  (42033, 4203, 200009, 300023, 1),
  (42034, 4203, 200009, 300022, 1);
INSERT INTO TblFieldData (GroupID, SubGroupIndex, FieldTypeID, DoubleValue, LongValue, UOM, StringValue) VALUES
  (42031, 1, 100019, NULL, 4420, NULL, NULL),
  (42031, 1, 100094, NULL, 4430, NULL, NULL),
  (42031, 1, 100018, NULL, NULL, NULL, NULL),
  (42032, 1, 100041, NULL, 11450, NULL, NULL),
  (42032, 1, 100047, 99, NULL, 'Percent', NULL),
  (42032, 1, 100050, NULL, NULL, NULL, 'Bottom'),
  (42032, 1, 100099, NULL, NULL, NULL, 'Top'),
  (42033, 1, 100069, NULL, 1500, NULL, NULL),
  (42034, 1, 100069, NULL, 4440, NULL, NULL);

-- 2.4 Dry toluene (type 38): the top layer DC-430 (4430) passes on runs through the
-- continuous still ST-440 (4440) at its own rate with a reflux ratio of 1; all the water
-- and 2 % of the toluene go overhead, everything else stays in the bottoms. The bottoms,
-- the dry toluene, go to V-450 (4450), the distillate to the store STORE (1500). Steam
-- (30003) heats the reboiler and cooling water (30001) serves the condenser, each as supplied.
INSERT INTO TblGroupData (GroupID, OperationID, GroupTypeID, GroupIndex, SequenceNumber) VALUES
  (42041, 4204, 200058, NULL, 1),
  (42042, 4204, 200001, NULL, 1),
  (42043, 4204, 200009, 300021, 1),
  (42044, 4204, 200009, 300020, 1),
  (42045, 4204, 200011, 300014, 1),
  (42046, 4204, 200011, 300015, 1);
INSERT INTO TblFieldData (GroupID, SubGroupIndex, FieldTypeID, DoubleValue, LongValue, UOM, StringValue) VALUES
  (42041, 1, 100019, NULL, 4430, NULL, NULL),
  (42041, 1, 100094, NULL, 4440, NULL, NULL),
  (42041, 1, 100018, NULL, NULL, NULL, NULL),
  (42041, 1, 100062, 1, NULL, NULL, NULL),
  (42042, 1, 100041, NULL, 11450, NULL, NULL),
  (42042, 2, 100041, NULL, 11530, NULL, NULL),
  (42042, 1, 100047, 100, NULL, 'Percent', NULL),
  (42042, 2, 100047, 2, NULL, 'Percent', NULL),
  (42042, 1, 100050, NULL, NULL, NULL, 'Overhead'),
  (42042, 2, 100050, NULL, NULL, NULL, 'Overhead'),
  (42042, 1, 100099, NULL, NULL, NULL, 'Bottoms'),
  (42043, 1, 100069, NULL, 4450, NULL, NULL),
  (42044, 1, 100069, NULL, 1500, NULL, NULL),
  (42045, 1, 100090, NULL, 30003, NULL, NULL),
  (42045, 1, 100065, 423.15, NULL, 'K', NULL),
  (42045, 1, 100051, 300, NULL, 'kPa', NULL),
  (42046, 1, 100090, NULL, 30001, NULL, NULL);

-- 2.9 To tank farm (type 67): V-450 (4450) is emptied at 1000 kg/h out of the step.
INSERT INTO TblGroupData (GroupID, OperationID, GroupTypeID, GroupIndex, SequenceNumber) VALUES
  (42091, 4209, 200101, NULL, 1);
INSERT INTO TblFieldData (GroupID, SubGroupIndex, FieldTypeID, DoubleValue, LongValue, UOM, StringValue) VALUES
  (42091, 1, 100019, NULL, 4450, NULL, NULL),
  (42091, 1, 100018, 1000, NULL, 'kg/h', NULL);

-- db/demo/chart.sql, run after this script, makes the chart from DemoChain.
