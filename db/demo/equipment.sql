-- The demo plant's equipment (equipment.db): plant 1 "Main Plant".

INSERT INTO EquipmentClass (EquipmentClassID, ClassName, EquipmentType, CapacitySizingBasis, Description) VALUES
  (1, 'Vessel - Stirred Tank', 'Batch', 'Volume', 'Stirred, jacketed vessel'),
  (2, 'Agitator - Anchor', 'Batch', NULL, 'Anchor agitator'),
  (3, 'Condenser - Shell and Tube', 'Batch', NULL, 'Vent condenser'),
  (4, 'Jacket - Conventional', 'Batch', NULL, 'Conventional jacket'),
  (5, 'Filter - Dryer', 'Batch', 'Volume', 'Agitated filter-dryer'),
  (7, 'Inventory Location', 'Batch', NULL, 'Raw material store'),
  (8, 'Buffer Tank', 'Continuous', 'VolumeFlowRate', 'Surge tank between batch and continuous steps'),
  (17, 'Scrubber', 'Batch', NULL, 'Vent gas scrubber'),
  (18, 'Vent Stack', 'Batch', NULL, 'Stack the treated vent gas leaves by'),
  (134, 'Column - Chromatography', 'Batch', 'Volume', 'Packed chromatography column');

INSERT INTO ActualEquipment (ActualEquipmentID, EquipmentClassID, PlantID, AreaID, FactoryID, BuildingID,
    Manufacturer, ModelNumber, Description, VNTag, Pool, PressureUOM, MaximumDesignPressure,
    MinimumDesignPressure, TemperatureUOM, MaximumDesignTemperature, MinimumDesignTemperature) VALUES
  (1100, 1, 1, 1, 1, 1, 'Generic', 'Reactor 4 m3', 'Glass-lined reactor, 4 m3', 'V-100', 0,
   'bar(g)', 6, -1, 'C', 200, -25),
  (1101, 2, 1, 1, 1, 1, 'Generic', 'Anchor 1650 mm', 'Anchor agitator of V-100', 'V-100 AGIT', 0,
   NULL, NULL, NULL, NULL, NULL, NULL),
  (1102, 4, 1, 1, 1, 1, 'Generic', NULL, 'Jacket of V-100', 'V-100 JKT', 0,
   NULL, NULL, NULL, NULL, NULL, NULL),
  (1200, 1, 1, 1, 1, 1, NULL, NULL, 'Receiver pool', 'RCV POOL', 1, NULL, NULL, NULL, NULL, NULL, NULL),
  (1201, 1, 1, 1, 1, 1, 'Generic', 'Receiver 4 m3', 'Stainless receiver, 4 m3', 'V-201', 0,
   'bar(g)', 3, -1, 'C', 150, -10),
  (1202, 1, 1, 1, 1, 1, 'Generic', 'Receiver 4 m3', 'Stainless receiver, 4 m3', 'V-202', 0,
   'bar(g)', 3, -1, 'C', 150, -10),
  (1300, 5, 1, 2, 1, 1, 'Generic', 'Filter-dryer 6 m3', 'Nutsche filter-dryer, 6 m3', 'FD-300', 0,
   'bar(g)', 4, -1, 'C', 120, -20),
  (1400, 134, 1, 2, 1, 1, 'Generic', 'Column 450 mm', 'Process chromatography column', 'COL-400', 0,
   'bar(g)', 3, NULL, 'C', 40, 2),
  (1500, 7, 1, 3, 1, 2, NULL, NULL, 'Solvent and reagent store', 'STORE', 0,
   NULL, NULL, NULL, NULL, NULL, NULL),
  (1600, 3, 1, 1, 1, 1, NULL, NULL, 'Vent condenser of V-100', 'CD-100', 0,
   NULL, NULL, NULL, NULL, NULL, NULL),
  (1601, 17, 1, 1, 1, 1, NULL, NULL, 'Packed vent scrubber', 'SC-100', 0,
   NULL, NULL, NULL, NULL, NULL, NULL),
  (1602, 18, 1, 1, 1, 1, NULL, NULL, 'Vent stack', 'STACK-100', 0,
   NULL, NULL, NULL, NULL, NULL, NULL),
  (1603, 1, 1, 1, 1, 1, NULL, NULL, 'Condensate drum of CD-100', 'TK-100', 0,
   NULL, NULL, NULL, NULL, NULL, NULL);
-- The fermenter F-500 and its jacket.
INSERT INTO ActualEquipment (ActualEquipmentID, EquipmentClassID, PlantID, AreaID, FactoryID, BuildingID,
    Manufacturer, ModelNumber, Description, VNTag, Pool, PressureUOM, MaximumDesignPressure,
    MinimumDesignPressure, TemperatureUOM, MaximumDesignTemperature, MinimumDesignTemperature) VALUES
  (1800, 1, 1, 2, 1, 1, 'Generic', 'Fermenter 5 m3', 'Stainless fermenter, 5 m3', 'F-500', 0,
   'bar(g)', 3, -1, 'C', 150, 0),
  (1801, 4, 1, 2, 1, 1, 'Generic', NULL, 'Jacket of F-500', 'F-500 JKT', 0,
   NULL, NULL, NULL, NULL, NULL, NULL);
INSERT INTO ActualEquipmentProperty (ActualEquipmentID, EquipmentPropertyID, PropertyName, ValueUOM, DoubleValue,
    TextValue) VALUES
  (1800, 1, 'Capacity', 'Cubic m', 5, NULL),
  (1800, 2, 'Maximum Fill Factor (0 - 1)', NULL, 0.8, NULL),
  (1801, 1, 'Surface Area', 'Square m', 10, NULL);
INSERT INTO AssociatedEquipment (ActualEquipmentID, AssociatedEquipmentID) VALUES (1800, 1801);

INSERT INTO ActualEquipmentProperty (ActualEquipmentID, EquipmentPropertyID, PropertyName, ValueUOM, DoubleValue,
    TextValue) VALUES
  (1100, 1, 'Capacity', 'Cubic m', 4, NULL),
  (1603, 1, 'Capacity', 'Cubic m', 1, NULL),
  (1100, 2, 'Maximum Fill Factor (0 - 1)', NULL, 0.85, NULL),
  (1100, 3, 'Internal Diameter', 'mm', 1800, NULL),
  (1100, 4, 'Straight Side', 'mm', 1350, NULL),
  (1100, 5, 'Bottom Dish', NULL, NULL, 'ASME 6% Torispherical'),
  (1100, 6, 'Minimum Stirred Volume', 'liter', 300, NULL),
  (1100, 7, 'Material Of Construction', NULL, NULL, 'Glass-lined steel'),
  (1101, 1, 'Agitator Diameter', 'mm', 1650, NULL),
  (1101, 2, 'Speed - Maximum', 'Rev/min', 90, NULL),
  (1101, 3, 'Speed', 'Rev/min', 60, NULL),
  (1102, 1, 'Surface Area', 'Square m', 9.5, NULL),
  (1102, 2, 'Jacket On Dish', NULL, NULL, 'yes'),
  (1102, 3, 'DeltaT', 'C', 5, NULL),
  (1102, 4, 'U-Liquid Service', 'J/sqm-s-K', 350, NULL),
  (1201, 1, 'Capacity', 'liter', 4000, NULL),
  (1201, 2, 'Maximum Fill Factor (0 - 1)', NULL, 0.85, NULL),
  (1202, 1, 'Capacity', 'liter', 4000, NULL),
  (1202, 2, 'Maximum Fill Factor (0 - 1)', NULL, 0.85, NULL),
  (1300, 1, 'Agitator Travel Distance', 'mm', 1500, NULL),
  (1300, 2, 'Surface Area', 'Square m', 4, NULL),
  (1300, 3, 'Maximum Fill Factor (0 - 1)', NULL, 0.85, NULL),
  (1400, 1, 'Capacity', 'liter', 70, NULL),
  (1400, 2, 'Maximum Fill Factor (0 - 1)', NULL, 0.36, NULL),
  (1400, 3, 'Internal Diameter', 'mm', 450, NULL);

-- V-301: the distillate receiver of V-100's distillation.
INSERT INTO ActualEquipment (ActualEquipmentID, EquipmentClassID, PlantID, AreaID, FactoryID, BuildingID,
    Manufacturer, ModelNumber, Description, VNTag, Pool, PressureUOM, MaximumDesignPressure,
    MinimumDesignPressure, TemperatureUOM, MaximumDesignTemperature, MinimumDesignTemperature) VALUES
  (1700, 1, 1, 1, 1, 1, NULL, NULL, 'Distillate receiver of V-100', 'V-301', 0,
   'bar(g)', 3, -1, 'C', 150, -20);
INSERT INTO ActualEquipmentProperty (ActualEquipmentID, EquipmentPropertyID, PropertyName, ValueUOM, DoubleValue,
    TextValue) VALUES
  (1700, 1, 'Capacity', 'Cubic m', 1.6, NULL),
  (1700, 2, 'Maximum Fill Factor (0 - 1)', NULL, 0.85, NULL);

-- DS-100: the decanter trap of V-100's reflux, 0.2 m3.
INSERT INTO EquipmentClass (EquipmentClassID, ClassName, EquipmentType, CapacitySizingBasis, Description) VALUES
  (19, 'Decanter', 'Batch', 'Volume', 'Decanter trap that parts two liquid layers');
INSERT INTO ActualEquipment (ActualEquipmentID, EquipmentClassID, PlantID, AreaID, FactoryID, BuildingID,
    Manufacturer, ModelNumber, Description, VNTag, Pool, PressureUOM, MaximumDesignPressure,
    MinimumDesignPressure, TemperatureUOM, MaximumDesignTemperature, MinimumDesignTemperature) VALUES
  (1900, 19, 1, 1, 1, 1, NULL, NULL, 'Decanter trap of V-100', 'DS-100', 0,
   'bar(g)', 3, -1, 'C', 150, -20);
INSERT INTO ActualEquipmentProperty (ActualEquipmentID, EquipmentPropertyID, PropertyName, ValueUOM, DoubleValue,
    TextValue) VALUES
  (1900, 1, 'Capacity', 'Cubic m', 0.2, NULL),
  (1900, 2, 'Maximum Fill Factor (0 - 1)', NULL, 0.85, NULL);

-- V-310: the slurry tank the separate's water layer and its crystals go to, for the filter.
INSERT INTO ActualEquipment (ActualEquipmentID, EquipmentClassID, PlantID, AreaID, FactoryID, BuildingID,
    Manufacturer, ModelNumber, Description, VNTag, Pool, PressureUOM, MaximumDesignPressure,
    MinimumDesignPressure, TemperatureUOM, MaximumDesignTemperature, MinimumDesignTemperature) VALUES
  (1310, 1, 1, 2, 1, 1, NULL, NULL, 'Slurry tank of FD-300', 'V-310', 0,
   'bar(g)', 3, -1, 'C', 150, -20);
INSERT INTO ActualEquipmentProperty (ActualEquipmentID, EquipmentPropertyID, PropertyName, ValueUOM, DoubleValue,
    TextValue) VALUES
  (1310, 1, 'Capacity', 'Cubic m', 1, NULL),
  (1310, 2, 'Maximum Fill Factor (0 - 1)', NULL, 0.85, NULL);

-- CD-320: the condenser of FD-300's dryer vapour.
INSERT INTO ActualEquipment (ActualEquipmentID, EquipmentClassID, PlantID, AreaID, FactoryID, BuildingID,
    Manufacturer, ModelNumber, Description, VNTag, Pool, PressureUOM, MaximumDesignPressure,
    MinimumDesignPressure, TemperatureUOM, MaximumDesignTemperature, MinimumDesignTemperature) VALUES
  (1320, 3, 1, 2, 1, 1, NULL, NULL, 'Vapour condenser of FD-300', 'CD-320', 0,
   NULL, NULL, NULL, NULL, NULL, NULL);

INSERT INTO EquipmentPool (EquipmentPoolID, EquipmentID) VALUES (1200, 1201), (1200, 1202);
INSERT INTO AssociatedEquipment (ActualEquipmentID, AssociatedEquipmentID) VALUES (1100, 1101), (1100, 1102);

INSERT INTO CustomEquipmentDropDown (EquipClassID, DropDownCategory, Description1, Description2) VALUES
  (3, 'VaporEmissionControlList', 'Shell and tube vent condenser', NULL),
  (17, 'VaporEmissionControlList', 'Packed vent scrubber', NULL);

INSERT INTO Plant (PlantID, PlantName, Country) VALUES (1, 'Main Plant', NULL);

-- The tablet coating of step 2: the coating pan CP-670, whose drum takes the tablet cores,
-- and the suspension tank T-675 it sprays from.
INSERT INTO EquipmentClass (EquipmentClassID, ClassName, EquipmentType, CapacitySizingBasis, Description) VALUES
  (32, 'Coater - Pan', 'Batch', 'Volume', 'Perforated-drum tablet coating pan');
INSERT INTO ActualEquipment (ActualEquipmentID, EquipmentClassID, PlantID, AreaID, FactoryID, BuildingID,
    Manufacturer, ModelNumber, Description, VNTag, Pool, PressureUOM, MaximumDesignPressure,
    MinimumDesignPressure, TemperatureUOM, MaximumDesignTemperature, MinimumDesignTemperature) VALUES
  (2670, 32, 1, 5, 1, 4, 'Generic', 'Pan 0.5 m3', 'Perforated coating pan, 0.5 m3', 'CP-670', 0,
   NULL, NULL, NULL, 'C', 100, 0),
  (2675, 1, 1, 5, 1, 4, 'Generic', 'Tank 0.1 m3', 'Stainless suspension tank, 0.1 m3', 'T-675', 0,
   'bar(g)', 3, -1, 'C', 150, 0);
INSERT INTO ActualEquipmentProperty (ActualEquipmentID, EquipmentPropertyID, PropertyName, ValueUOM, DoubleValue,
    TextValue) VALUES
  (2670, 1, 'Capacity', 'Cubic m', 0.5, NULL),
  (2670, 2, 'Surface Area', 'Square m', 4, NULL),
  (2675, 1, 'Capacity', 'Cubic m', 0.1, NULL);

-- The enzyme recovery of step 3: the harvest tank HT-700, the basket centrifuge CB-710 that
-- cakes the cells drop by drop, the resuspension tank T-720, the homogenizer HG-730 that
-- breaks them open, the lysate tank T-740, the disk stack centrifuge CS-750 and the depth
-- filter DF-760 that clarify the lysate by way of T-755 into T-765, the ultrafilter UF-770
-- that concentrates it, and WASTE, where the spent liquors, the cells and the permeate go.
INSERT INTO EquipmentClass (EquipmentClassID, ClassName, EquipmentType, CapacitySizingBasis, Description) VALUES
  (10, 'Centrifuge - Basket', 'Batch', 'Volume', 'Perforated-basket centrifuge, discharged by drop'),
  (33, 'Homogenizer', 'Continuous', NULL, 'High-pressure homogenizer'),
  (34, 'Centrifuge - Disk Stack', 'Batch', NULL, 'Disk stack settling centrifuge'),
  (35, 'Filter - Depth', 'Batch', NULL, 'Depth filter housing'),
  (36, 'Filter - Membrane', 'Batch', NULL, 'Membrane filtration skid');
INSERT INTO ActualEquipment (ActualEquipmentID, EquipmentClassID, PlantID, AreaID, FactoryID, BuildingID,
    Manufacturer, ModelNumber, Description, VNTag, Pool, PressureUOM, MaximumDesignPressure,
    MinimumDesignPressure, TemperatureUOM, MaximumDesignTemperature, MinimumDesignTemperature) VALUES
  (3700, 1, 1, 4, 1, 3, 'Generic', 'Tank 3 m3', 'Stainless harvest tank, 3 m3', 'HT-700', 0,
   'bar(g)', 3, -1, 'C', 150, 0),
  (3710, 10, 1, 4, 1, 3, 'Generic', 'Basket 0.4 m3', 'Basket centrifuge, 0.4 m3', 'CB-710', 0,
   NULL, NULL, NULL, 'C', 80, 0),
  (3720, 1, 1, 4, 1, 3, 'Generic', 'Tank 1 m3', 'Stainless resuspension tank, 1 m3', 'T-720', 0,
   'bar(g)', 3, -1, 'C', 150, 0),
  (3730, 33, 1, 4, 1, 3, 'Generic', NULL, 'High-pressure homogenizer', 'HG-730', 0,
   NULL, NULL, NULL, NULL, NULL, NULL),
  (3740, 1, 1, 4, 1, 3, 'Generic', 'Tank 1 m3', 'Stainless lysate tank, 1 m3', 'T-740', 0,
   'bar(g)', 3, -1, 'C', 150, 0),
  (3750, 34, 1, 4, 1, 3, 'Generic', 'Disk stack', 'Disk stack centrifuge', 'CS-750', 0,
   NULL, NULL, NULL, 'C', 80, 0),
  (3755, 1, 1, 4, 1, 3, 'Generic', 'Tank 1 m3', 'Stainless centrate tank, 1 m3', 'T-755', 0,
   'bar(g)', 3, -1, 'C', 150, 0),
  (3760, 35, 1, 4, 1, 3, 'Generic', 'Depth filter', 'Depth filter housing', 'DF-760', 0,
   NULL, NULL, NULL, 'C', 80, 0),
  (3765, 1, 1, 4, 1, 3, 'Generic', 'Tank 1 m3', 'Stainless clarified lysate tank, 1 m3', 'T-765', 0,
   'bar(g)', 3, -1, 'C', 150, 0),
  (3770, 36, 1, 4, 1, 3, 'Generic', 'Ultrafilter 10 m2', 'Ultrafiltration skid, 10 m2', 'UF-770', 0,
   'bar(g)', 4, NULL, 'C', 50, 2),
  (3799, 7, 1, 4, 1, 3, NULL, NULL, 'Biological waste collection', 'WASTE', 0,
   NULL, NULL, NULL, NULL, NULL, NULL);
INSERT INTO ActualEquipmentProperty (ActualEquipmentID, EquipmentPropertyID, PropertyName, ValueUOM, DoubleValue,
    TextValue) VALUES
  (3700, 1, 'Capacity', 'Cubic m', 3, NULL),
  (3700, 2, 'Maximum Fill Factor (0 - 1)', NULL, 0.85, NULL),
  (3710, 1, 'Capacity', 'Cubic m', 0.4, NULL),
  (3720, 1, 'Capacity', 'Cubic m', 1, NULL),
  (3720, 2, 'Maximum Fill Factor (0 - 1)', NULL, 0.85, NULL),
  (3740, 1, 'Capacity', 'Cubic m', 1, NULL),
  (3740, 2, 'Maximum Fill Factor (0 - 1)', NULL, 0.85, NULL),
  (3755, 1, 'Capacity', 'Cubic m', 1, NULL),
  (3755, 2, 'Maximum Fill Factor (0 - 1)', NULL, 0.85, NULL),
  (3765, 1, 'Capacity', 'Cubic m', 1, NULL),
  (3765, 2, 'Maximum Fill Factor (0 - 1)', NULL, 0.85, NULL),
  (3770, 1, 'Membrane Area', 'Square m', 10, NULL);

-- The solvent recovery of step 4: the feed tank V-410, the continuous filter CF-420 that
-- keeps the fines, the cake drum DR-421, the continuous decanter DC-430 that parts the
-- water from the liquor, the continuous still ST-440 that dries its toluene and the
-- dry-toluene tank V-450. Each tank holds about 0.64 m3 of the step's batch: at 2 m3 and a
-- fill factor of 0.85 they also take the batch scaled up by 2.
INSERT INTO EquipmentClass (EquipmentClassID, ClassName, EquipmentType, CapacitySizingBasis, Description) VALUES
  (40, 'Filter - Continuous', 'Continuous', 'VolumeFlowRate', 'Continuous filter that keeps the solids as a cake'),
  (41, 'Decanter - Continuous', 'Continuous', 'VolumeFlowRate', 'Continuous decanter that parts two liquid layers'),
  (42, 'Distillation Column - Continuous', 'Continuous', 'VolumeFlowRate', 'Continuous still with reboiler and condenser');
INSERT INTO ActualEquipment (ActualEquipmentID, EquipmentClassID, PlantID, AreaID, FactoryID, BuildingID,
    Manufacturer, ModelNumber, Description, VNTag, Pool, PressureUOM, MaximumDesignPressure,
    MinimumDesignPressure, TemperatureUOM, MaximumDesignTemperature, MinimumDesignTemperature) VALUES
  (4410, 1, 1, 3, 1, 2, 'Generic', 'Tank 2 m3', 'Stainless feed tank, 2 m3', 'V-410', 0,
   'bar(g)', 3, -1, 'C', 150, -20),
  (4420, 40, 1, 3, 1, 2, 'Generic', 'Filter 2 m3/h', 'Continuous candle filter, 2 m3/h', 'CF-420', 0,
   'bar(g)', 6, NULL, 'C', 120, -20),
  (4421, 1, 1, 3, 1, 2, 'Generic', 'Drum 0.1 m3', 'Cake drum of CF-420, 0.1 m3', 'DR-421', 0,
   NULL, NULL, NULL, NULL, NULL, NULL),
  (4430, 41, 1, 3, 1, 2, 'Generic', 'Decanter 2 m3/h', 'Continuous gravity decanter, 2 m3/h', 'DC-430', 0,
   'bar(g)', 3, NULL, 'C', 120, -20),
  (4440, 42, 1, 3, 1, 2, 'Generic', 'Still 2 m3/h', 'Continuous drying still, 2 m3/h', 'ST-440', 0,
   'bar(g)', 3, NULL, 'C', 150, -20),
  (4450, 1, 1, 3, 1, 2, 'Generic', 'Tank 2 m3', 'Stainless dry-toluene tank, 2 m3', 'V-450', 0,
   'bar(g)', 3, -1, 'C', 150, -20);
INSERT INTO ActualEquipmentProperty (ActualEquipmentID, EquipmentPropertyID, PropertyName, ValueUOM, DoubleValue,
    TextValue) VALUES
  (4410, 1, 'Capacity', 'Cubic m', 2, NULL),
  (4410, 2, 'Maximum Fill Factor (0 - 1)', NULL, 0.85, NULL),
  (4420, 1, 'Capacity', 'Cubic m/h', 2, NULL),
  (4420, 2, 'Surge Volume', 'Cubic m', 0.05, NULL),
  (4421, 1, 'Capacity', 'Cubic m', 0.1, NULL),
  (4430, 1, 'Capacity', 'Cubic m/h', 2, NULL),
  (4430, 2, 'Surge Volume', 'Cubic m', 0.1, NULL),
  (4440, 1, 'Capacity', 'Cubic m/h', 2, NULL),
  (4440, 2, 'Surge Volume', 'Cubic m', 0.05, NULL),
  (4450, 1, 'Capacity', 'Cubic m', 2, NULL),
  (4450, 2, 'Maximum Fill Factor (0 - 1)', NULL, 0.85, NULL);

-- The fines drying of step 4: the continuous dryer DY-470 takes CF-420's cake; its exhaust
-- condenses in CD-471 into V-472.
INSERT INTO EquipmentClass (EquipmentClassID, ClassName, EquipmentType, CapacitySizingBasis, Description) VALUES
  (43, 'Dryer - Continuous', 'Continuous', 'VolumeFlowRate', 'Continuous dryer with an exhaust condenser');
INSERT INTO ActualEquipment (ActualEquipmentID, EquipmentClassID, PlantID, AreaID, FactoryID, BuildingID,
    Manufacturer, ModelNumber, Description, VNTag, Pool, PressureUOM, MaximumDesignPressure,
    MinimumDesignPressure, TemperatureUOM, MaximumDesignTemperature, MinimumDesignTemperature) VALUES
  (4470, 43, 1, 3, 1, 2, 'Generic', 'Dryer 0.1 m3/h', 'Continuous paddle dryer, 0.1 m3/h', 'DY-470', 0,
   'bar(g)', 3, -1, 'C', 150, -20),
  (4471, 3, 1, 3, 1, 2, NULL, NULL, 'Exhaust condenser of DY-470', 'CD-471', 0,
   NULL, NULL, NULL, NULL, NULL, NULL),
  (4472, 1, 1, 3, 1, 2, 'Generic', 'Tank 0.05 m3', 'Condensate receiver of CD-471, 0.05 m3', 'V-472', 0,
   'bar(g)', 3, -1, 'C', 150, -20);
INSERT INTO ActualEquipmentProperty (ActualEquipmentID, EquipmentPropertyID, PropertyName, ValueUOM, DoubleValue,
    TextValue) VALUES
  (4470, 1, 'Capacity', 'Cubic m/h', 0.1, NULL),
  (4470, 2, 'Surge Volume', 'Cubic m', 0.005, NULL),
  (4472, 1, 'Capacity', 'Cubic m', 0.05, NULL),
  (4472, 2, 'Maximum Fill Factor (0 - 1)', NULL, 0.85, NULL);

-- The freeze drying of step 3: the freeze dryer LY-790 takes T-765's retentate.
INSERT INTO EquipmentClass (EquipmentClassID, ClassName, EquipmentType, CapacitySizingBasis, Description) VALUES
  (37, 'Dryer - Freeze', 'Batch', 'Volume', 'Shelf freeze dryer');
INSERT INTO ActualEquipment (ActualEquipmentID, EquipmentClassID, PlantID, AreaID, FactoryID, BuildingID,
    Manufacturer, ModelNumber, Description, VNTag, Pool, PressureUOM, MaximumDesignPressure,
    MinimumDesignPressure, TemperatureUOM, MaximumDesignTemperature, MinimumDesignTemperature) VALUES
  (3790, 37, 1, 4, 1, 3, 'Generic', 'Freeze dryer 0.4 m3', 'Shelf freeze dryer, 0.4 m3', 'LY-790', 0,
   'bar(g)', 1, -1.01325, 'C', 80, -60);
INSERT INTO ActualEquipmentProperty (ActualEquipmentID, EquipmentPropertyID, PropertyName, ValueUOM, DoubleValue,
    TextValue) VALUES
  (3790, 1, 'Capacity', 'Cubic m', 0.4, NULL);

-- The eluate tank of step 3: V-780 collects the product cut of the elution of COL-400.
INSERT INTO ActualEquipment (ActualEquipmentID, EquipmentClassID, PlantID, AreaID, FactoryID, BuildingID,
    Manufacturer, ModelNumber, Description, VNTag, Pool, PressureUOM, MaximumDesignPressure,
    MinimumDesignPressure, TemperatureUOM, MaximumDesignTemperature, MinimumDesignTemperature) VALUES
  (3780, 1, 1, 4, 1, 3, 'Generic', 'Tank 0.3 m3', 'Stainless eluate tank, 0.3 m3', 'V-780', 0,
   'bar(g)', 3, -1, 'C', 150, 0);
INSERT INTO ActualEquipmentProperty (ActualEquipmentID, EquipmentPropertyID, PropertyName, ValueUOM, DoubleValue,
    TextValue) VALUES
  (3780, 1, 'Capacity', 'Cubic m', 0.3, NULL),
  (3780, 2, 'Maximum Fill Factor (0 - 1)', NULL, 0.85, NULL);
-- The milling and screening of step 2: the bin BN-600 the acetanilide is charged into, the
-- mill ML-610, the screen SN-620 that parts the milled powder, and the blender BL-630 that
-- takes the screen's underflow.
INSERT INTO EquipmentClass (EquipmentClassID, ClassName, EquipmentType, CapacitySizingBasis, Description) VALUES
  (26, 'Mill', 'Batch', 'Volume', 'Hammer mill'),
  (27, 'Screen', 'Batch', 'Volume', 'Vibrating sieve screen'),
  (28, 'Blender', 'Batch', 'Volume', 'Powder blender');
INSERT INTO ActualEquipment (ActualEquipmentID, EquipmentClassID, PlantID, AreaID, FactoryID, BuildingID,
    Manufacturer, ModelNumber, Description, VNTag, Pool, PressureUOM, MaximumDesignPressure,
    MinimumDesignPressure, TemperatureUOM, MaximumDesignTemperature, MinimumDesignTemperature) VALUES
  (2600, 1, 1, 5, 1, 4, 'Generic', 'Bin 0.5 m3', 'Stainless powder bin, 0.5 m3', 'BN-600', 0,
   NULL, NULL, NULL, 'C', 100, 0),
  (2610, 26, 1, 5, 1, 4, 'Generic', 'Mill 0.25 m3', 'Hammer mill, 0.25 m3', 'ML-610', 0,
   NULL, NULL, NULL, 'C', 100, 0),
  (2620, 27, 1, 5, 1, 4, 'Generic', 'Screen 0.25 m3', 'Vibrating sieve screen, 0.25 m3', 'SN-620', 0,
   NULL, NULL, NULL, 'C', 100, 0),
  (2630, 28, 1, 5, 1, 4, 'Generic', 'Blender 0.5 m3', 'Powder blender, 0.5 m3', 'BL-630', 0,
   NULL, NULL, NULL, 'C', 100, 0);
INSERT INTO ActualEquipmentProperty (ActualEquipmentID, EquipmentPropertyID, PropertyName, ValueUOM, DoubleValue,
    TextValue) VALUES
  (2600, 1, 'Capacity', 'Cubic m', 0.5, NULL),
  (2610, 1, 'Capacity', 'Cubic m', 0.25, NULL),
  (2610, 2, 'Surface Area', 'Square m', 2, NULL),
  (2620, 1, 'Capacity', 'Cubic m', 0.25, NULL),
  (2630, 1, 'Capacity', 'Cubic m', 0.5, NULL);
-- The granulation of step 2: the high-shear granulator GR-640 takes BL-630's blend.
INSERT INTO EquipmentClass (EquipmentClassID, ClassName, EquipmentType, CapacitySizingBasis, Description) VALUES
  (29, 'Granulator - High Shear', 'Batch', 'Volume', 'High-shear mixer-granulator');
INSERT INTO ActualEquipment (ActualEquipmentID, EquipmentClassID, PlantID, AreaID, FactoryID, BuildingID,
    Manufacturer, ModelNumber, Description, VNTag, Pool, PressureUOM, MaximumDesignPressure,
    MinimumDesignPressure, TemperatureUOM, MaximumDesignTemperature, MinimumDesignTemperature) VALUES
  (2640, 29, 1, 5, 1, 4, 'Generic', 'Granulator 0.6 m3', 'High-shear granulator, 0.6 m3', 'GR-640', 0,
   NULL, NULL, NULL, 'C', 100, 0);
INSERT INTO ActualEquipmentProperty (ActualEquipmentID, EquipmentPropertyID, PropertyName, ValueUOM, DoubleValue,
    TextValue) VALUES
  (2640, 1, 'Capacity', 'Cubic m', 0.6, NULL),
  (2640, 2, 'Maximum Impeller Speed', 'Rev/min', 300, NULL);
-- The granule drying of step 2: the fluid-bed dryer FB-650.
INSERT INTO EquipmentClass (EquipmentClassID, ClassName, EquipmentType, CapacitySizingBasis, Description) VALUES
  (30, 'Dryer - Fluid Bed', 'Batch', 'Volume', 'Fluid-bed dryer blown with heated air');
INSERT INTO ActualEquipment (ActualEquipmentID, EquipmentClassID, PlantID, AreaID, FactoryID, BuildingID,
    Manufacturer, ModelNumber, Description, VNTag, Pool, PressureUOM, MaximumDesignPressure,
    MinimumDesignPressure, TemperatureUOM, MaximumDesignTemperature, MinimumDesignTemperature) VALUES
  (2650, 30, 1, 5, 1, 4, 'Generic', 'Fluid bed 0.5 m3', 'Fluid-bed dryer, 0.5 m3', 'FB-650', 0,
   NULL, NULL, NULL, 'C', 120, 0);
INSERT INTO ActualEquipmentProperty (ActualEquipmentID, EquipmentPropertyID, PropertyName, ValueUOM, DoubleValue,
    TextValue) VALUES
  (2650, 1, 'Capacity', 'Cubic m', 0.5, NULL);
-- The tablet compression of step 2: the rotary tablet press TP-660.
INSERT INTO EquipmentClass (EquipmentClassID, ClassName, EquipmentType, CapacitySizingBasis, Description) VALUES
  (31, 'Tablet Press', 'Batch', NULL, 'Rotary tablet press');
INSERT INTO ActualEquipment (ActualEquipmentID, EquipmentClassID, PlantID, AreaID, FactoryID, BuildingID,
    Manufacturer, ModelNumber, Description, VNTag, Pool, PressureUOM, MaximumDesignPressure,
    MinimumDesignPressure, TemperatureUOM, MaximumDesignTemperature, MinimumDesignTemperature) VALUES
  (2660, 31, 1, 5, 1, 4, 'Generic', 'Press 36 stations', 'Rotary tablet press, 36 stations, double-sided', 'TP-660',
   0, NULL, NULL, NULL, 'C', 60, 0);
INSERT INTO ActualEquipmentProperty (ActualEquipmentID, EquipmentPropertyID, PropertyName, ValueUOM, DoubleValue,
    TextValue) VALUES
  (2660, 1, 'Number Of Stations', NULL, 36, NULL),
  (2660, 2, 'Number Of Sides', NULL, 2, NULL);

-- The units the steps fill or pass material through hold a size and a fill factor of their
-- own, so that no default stands in for them.
INSERT INTO ActualEquipmentProperty (ActualEquipmentID, EquipmentPropertyID, PropertyName, ValueUOM, DoubleValue,
    TextValue)
  SELECT ActualEquipmentID, 90, 'Capacity', 'Cubic m', 1, NULL FROM ActualEquipment
  WHERE VNTag IN ('CD-100', 'SC-100', 'STACK-100', 'CD-320', 'TP-660', 'CS-750', 'DF-760', 'UF-770', 'CD-471');
INSERT INTO ActualEquipmentProperty (ActualEquipmentID, EquipmentPropertyID, PropertyName, ValueUOM, DoubleValue,
    TextValue)
  SELECT ActualEquipmentID, 91, 'Maximum Fill Factor (0 - 1)', NULL, 0.8, NULL FROM ActualEquipment
  WHERE VNTag IN ('CD-100', 'SC-100', 'STACK-100', 'CD-320', 'TK-100', 'TP-660', 'BN-600', 'SN-620', 'BL-630',
                  'GR-640', 'FB-650', 'CP-670', 'T-675', 'ML-610', 'CS-750', 'DF-760', 'UF-770', 'CB-710', 'LY-790',
                  'CD-471', 'DR-421');
