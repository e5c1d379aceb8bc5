-- The project database: project.db in the project directory.
-- Stored queries: one SQL statement each, its parameters written :Name (always bound).
CREATE TABLE QueryDefs (Name TEXT PRIMARY KEY COLLATE NOCASE, Sql TEXT NOT NULL);

-- Operation defaults of a project: the value every model, sub-model and equipment unit
-- falls back on when a parameter is not given. One row per default id; the value is in the
-- unit of CurrentValueUOM and is converted to internal units when a run loads the table.
-- Rows whose CurrentValueUOM is a setting word (Yes, No, Wet, CounterCurrent, ...) carry no
-- value: the setting is the text itself. Material ids name rows of the materials database
-- (11488 is nitrogen); 0 for ids 117 and 184 means air.
-- Ids are not unique by constraint: when a project holds two rows of one id, the first in
-- table order is the one in force.
CREATE TABLE [PREFER-OperationDefaults] (
  OPDefaultID          INTEGER NOT NULL,
  OPDefaultName        TEXT,
  CurrentDefaultValue  REAL,
  CurrentValueUOM      TEXT,
  OriginalValue        REAL,
  OriginalValueUOM     TEXT,
  Comments             TEXT
);

INSERT INTO [PREFER-OperationDefaults]
  (OPDefaultID, OPDefaultName, CurrentDefaultValue, CurrentValueUOM, OriginalValue, OriginalValueUOM, Comments)
VALUES
  (0, 'Unassigned Gas Material', 0, '', 0, '', 'Material id 0: no material'),
  (1, 'Age Time', 1, 'h', 1, 'h', 'Age operation'),
  (3, 'Charge Time', 15, 'min', 15, 'min', 'Charge with neither time nor flow rate'),
  (4, 'Crystallization Time', 4, 'h', 4, 'h', 'Crystallize'),
  (5, 'Drying Pressure', 100, 'mm-Hg', 100, 'mm-Hg', 'Cake drying in a filter-dryer or dryer'),
  (7, 'Drying Time', 8, 'h', 8, 'h', 'Dry model'),
  (8, 'Elution Rate', 2, 'Bed Volume/h', 2, 'Bed Volume/h', 'Column elution, column volumes per time'),
  (11, 'Filtration Time', 1, 'h', 1, 'h', 'Filtration in place'),
  (12, 'Percent Moisture in Cake', 20, 'percent', 20, 'percent', 'Filter cake moisture'),
  (13, 'Slurry Volumetric Flow Rate', 5, 'Cubic m/h', 5, 'Cubic m/h', 'Cake filtration slurry feed'),
  (14, 'Heating Time', 1, 'h', 1, 'h', 'Heat and cool'),
  (16, 'Minimum Approach Temperature Difference', 10, 'C', 10, 'C', 'Utility to process; a temperature difference'),
  (18, 'Column Loading Rate - Load', 2, 'Bed Volume/h', 2, 'Bed Volume/h', 'Column load and packing'),
  (21, 'Number of Purges', 3, '', 3, '', 'Pressure purge cycles'),
  (22, 'Purge Volumetric Flow Rate', 10, 'Cubic m/h', 10, 'Cubic m/h', 'Purge gas; also the rate of a vent without a time'),
  (23, 'Purge Gas', 11488, '', 11488, '', 'Material id (nitrogen)'),
  (24, 'Purge Final Pressure', 1, 'atm', 1, 'atm', 'Purge'),
  (25, 'Purge Low Pressure Limit', 1, 'atm', 1, 'atm', 'Release pressure of each purge cycle'),
  (26, 'Purge High Pressure Limit', 3, 'atm', 3, 'atm', 'Fill pressure of each purge cycle'),
  (27, 'Pressurize Gas Discharge Rate', 10, 'Cubic m/h', 10, 'Cubic m/h', 'Pressurize'),
  (28, 'Pressurizing Gas', 11488, '', 11488, '', 'Material id (nitrogen)'),
  (29, 'Quench Time', 30, 'min', 30, 'min', 'Quench'),
  (30, 'Quench Feed Flow Rate', 5, 'Cubic m/h', 5, 'Cubic m/h', 'Quench feed and layer transfer'),
  (31, 'Reaction Time', 4, 'h', 4, 'h', 'React'),
  (34, 'Column Loading Rate - Regenerate', 2, 'Bed Volume/h', 2, 'Bed Volume/h', 'Column regenerate'),
  (36, 'Volumetric Flow Rate', 5, 'Cubic m/h', 5, 'Cubic m/h', 'Transfers, charges and heat-exchanger circulation'),
  (38, 'Moisture Contents after Washing', 20, 'percent', 20, 'percent', 'Cake wash'),
  (39, 'Wash Solvent Volumetric Flow Rate', 2, 'Cubic m/h', 2, 'Cubic m/h', 'Cake wash'),
  (40, 'Number of Washes', 1, '', 1, '', 'Cake wash'),
  (41, 'Age Temperature', 25, 'C', 25, 'C', 'Age'),
  (42, 'Ambient Temperature', 298.15, 'K', 298.15, 'K', 'Also the material library''s ambient temperature'),
  (43, 'Ambient Pressure', 1, 'atm', 1, 'atm', 'Default pressure; also the material library''s ambient pressure'),
  (44, 'Cleaning Time', 1, 'h', 1, 'h', 'Clean'),
  (45, 'Cleaning Waste Volumetric Flow Rate', 5, 'Cubic m/h', 5, 'Cubic m/h', 'Clean'),
  (47, 'Distillation Time', 2, 'h', 2, 'h', 'Distill'),
  (49, 'Final Moisture Percent in Cake', 0.5, 'percent', 0.5, 'percent', 'Dried cake'),
  (51, 'Layer Transfer Volumetric Flow Rate', 5, 'Cubic m/h', 5, 'Cubic m/h', 'Settling and layer transfer'),
  (52, 'Percent Solids Separated in Cake', 100, 'percent', 100, 'percent', 'Filter cake'),
  (54, 'QC Test Time', 30, 'min', 30, 'min', 'QC test'),
  (56, 'Sweep Volumetric Flow Rate', 10, 'Cubic m/h', 10, 'Cubic m/h', 'Sweep; also the classifying gas'),
  (57, 'Sweep Final Pressure', 1, 'atm', 1, 'atm', 'Sweep; a sweep stream forms when it equals the ambient pressure'),
  (58, 'Sweep Gas', 11488, '', 11488, '', 'Material id (nitrogen)'),
  (59, 'Transfer Percent', 100, 'percent', 100, 'percent', 'Transfer'),
  (61, 'Line Blow Time', 5, 'min', 5, 'min', 'Line blow'),
  (62, 'Line Blow Pressure', 4, 'bar', 4, 'bar', 'Line blow'),
  (63, 'Blow Gas', 11488, '', 11488, '', 'Material id (nitrogen)'),
  (64, 'Blow Gas Volumetric Flow Rate', 50, 'Cubic m/h', 50, 'Cubic m/h', 'Line blow'),
  (65, 'Utility Volumetric Flow Rate', 20, 'Cubic m/h', 20, 'Cubic m/h', 'Liquid heating or cooling service'),
  (66, 'Overall Heat Transfer Coefficient - Liquid Service', 300, 'J/sqm-s-K', 300, 'J/sqm-s-K', 'Sensible heating or cooling'),
  (67, 'Overall Heat Transfer Coefficient - Condensing Service', 500, 'J/sqm-s-K', 500, 'J/sqm-s-K', 'Condensing utility'),
  (69, 'Vent Volumetric Flow Rate', 10, 'Cubic m/h', 10, 'Cubic m/h', 'Vent'),
  (70, 'Coil Tube Internal Diameter', 40.9, 'mm', 40.9, 'mm', 'Internal helical coil'),
  (71, 'Coil Tube External Diameter', 48.3, 'mm', 48.3, 'mm', 'Internal helical coil'),
  (72, 'Coil Diameter', 0.8, 'm', 0.8, 'm', 'Internal helical coil'),
  (73, 'Coil Number of Parallel Passes', 1, '', 1, '', 'Internal helical coil'),
  (74, 'Coil Number of Turns per Pass', 10, '', 10, '', 'Internal helical coil'),
  (75, 'Half Pipe Center to Center Distance', 100, 'mm', 100, 'mm', 'Half-pipe coil jacket'),
  (76, 'Half Pipe Diameter', 60.3, 'mm', 60.3, 'mm', 'Half-pipe coil jacket'),
  (77, 'Half Pipe Development Angle', 180, 'Degree', 180, 'Degree', 'Half-pipe coil jacket'),
  (78, 'Jacket Gap', 50, 'mm', 50, 'mm', 'Jacket'),
  (79, 'Jacket Fouling Coefficient', 5000, 'J/sqm-s-K', 5000, 'J/sqm-s-K', 'Jacket or coil inside'),
  (80, 'Jacket Percent Straight Side', 80, 'percent', 80, 'percent', 'Jacket'),
  (81, 'Jacket Wall Thickness', 8, 'mm', 8, 'mm', 'Jacket'),
  (82, 'Vessel Capacity', 1, 'Cubic m', 1, 'Cubic m', 'Batch vessel without a capacity'),
  (83, 'Vessel Internal Diameter', 1, 'm', 1, 'm', 'Vessels and chromatography columns'),
  (84, 'Vessel Wall Thickness', 10, 'mm', 10, 'mm', 'Vessel'),
  (85, 'Vessel Wall Conductivity', 16, 'watt/m-K', 16, 'watt/m-K', 'Stainless steel'),
  (86, 'Vessel Lining Thickness', 0, 'mm', 0, 'mm', 'Unlined vessel'),
  (87, 'Vessel Lining Conductivity', 1, 'watt/m-K', 1, 'watt/m-K', 'Glass lining, when a thickness is given'),
  (88, 'Vessel Fouling Coefficient', 5000, 'J/sqm-s-K', 5000, 'J/sqm-s-K', 'Vessel'),
  (89, 'Vessel Baffle Width', 80, 'mm', 80, 'mm', 'Vessel'),
  (90, 'Number of Vessel Baffles', 4, '', 4, '', 'Vessel'),
  (91, 'Jacket Baffle Width', 50, 'mm', 50, 'mm', 'Baffled jacket'),
  (92, 'Jacket Percent Baffle Leakage', 10, 'percent', 10, 'percent', 'Baffled jacket'),
  (93, 'Jacket Number of Baffles', 4, '', 4, '', 'Baffled and dimple jackets'),
  (94, 'Jacket Passage Width', 100, 'mm', 100, 'mm', 'Baffled jacket'),
  (95, 'Jacket Number of Nozzles', 2, '', 2, '', 'Agitated jacket'),
  (96, 'Jacket Nozzle Size', 50, 'mm', 50, 'mm', 'Agitated jacket'),
  (97, 'Jacket Nozzle to Diameter Ratio', 0.05, '', 0.05, '', 'Agitated jacket'),
  (98, 'Dimple Center to Center Distance', 75, 'mm', 75, 'mm', 'Dimple jacket'),
  (99, 'Dimple Diameter One', 30, 'mm', 30, 'mm', 'Dimple jacket'),
  (100, 'Dimple Diameter Two', 50, 'mm', 50, 'mm', 'Dimple jacket'),
  (101, 'Jacket Number of Parallel Passes', 1, '', 1, '', 'Baffled and half-pipe jackets'),
  (102, 'Agitator Bottom Clearance', 0.3, 'm', 0.3, 'm', 'Agitator'),
  (103, 'Agitator Diameter', 0.35, 'm', 0.35, 'm', 'Agitator'),
  (104, 'Agitator Blade Width', 70, 'mm', 70, 'mm', 'Agitator'),
  (105, 'Agitator Blade Angle', 45, 'Degree', 45, 'Degree', 'Agitator'),
  (106, 'Agitator Number of Blades per Turbine', 4, '', 4, '', 'Agitator'),
  (107, 'Agitator Height', 1.2, 'm', 1.2, 'm', 'Agitator'),
  (108, 'Agitator Number of Turbines', 1, '', 1, '', 'Agitator'),
  (109, 'Agitator Number of Propellers', 1, '', 1, '', 'Agitator'),
  (110, 'Agitator Speed', 100, 'Rev/min', 100, 'Rev/min', 'Agitator'),
  (111, 'Agitator Pitch to Diameter Ratio', 1, '', 1, '', 'Agitator'),
  (112, 'Minimum Transfer Time', 1, 'min', 1, 'min', 'Transfers'),
  (113, 'Heat Transfer Area', 5, 'Square m', 5, 'Square m', 'Vessels, exchangers and condensers'),
  (115, 'Reflux Ratio', 2, '', 2, '', 'Distillation and reflux'),
  (116, 'Cake Discharge Mass Flow Rate', 500, 'kg/h', 500, 'kg/h', 'Cake discharge'),
  (117, 'Initial Equipment Gas', 0, '', 0, '', 'Material id; 0 means air'),
  (118, 'Piping Diameter', 50, 'mm', 50, 'mm', 'Gravity transfer'),
  (119, 'Elevation', 1, 'm', 1, 'm', 'Gravity transfer'),
  (120, 'Piping Length', 20, 'm', 20, 'm', 'Gravity transfer'),
  (121, 'Time per Pass', 30, 'min', 30, 'min', 'Cell disruption'),
  (122, 'Permeate Flux Rate - Ultrafilter', 50, 'liter/sqm-h', 50, 'liter/sqm-h', 'Membrane filtration'),
  (123, 'Permeate Flux Rate - Microfilter', 100, 'liter/sqm-h', 100, 'liter/sqm-h', 'Membrane filtration'),
  (124, 'Permeate Flux Rate - Diafilter', 50, 'liter/sqm-h', 50, 'liter/sqm-h', 'Membrane filtration'),
  (128, 'Membrane Area - Ultrafilter', 10, 'Square m', 10, 'Square m', 'Membrane filtration'),
  (129, 'Membrane Area - Microfilter', 10, 'Square m', 10, 'Square m', 'Membrane filtration'),
  (130, 'Membrane Area - Diafilter', 10, 'Square m', 10, 'Square m', 'Membrane filtration'),
  (131, 'Nutsche Filtration Time', 1, 'h', 1, 'h', 'Cake filtration'),
  (132, 'Filter Area', 1, 'Square m', 1, 'Square m', 'Cake filtration'),
  (133, 'Solid Flow Resistance', 100000000000.0, 'm/kg', 100000000000.0, 'm/kg', 'Specific cake resistance'),
  (134, 'Filter Medium Resistance', 10000000000.0, '1/m', 10000000000.0, '1/m', 'Cake filtration'),
  (135, 'Percent Liquid Evaporated', 20, 'percent', 20, 'percent', 'Crystallization by evaporation'),
  (136, 'Number of Passes', 2, '', 2, '', 'Cell disruption'),
  (137, 'Sterilization Heat-up Time', 30, 'min', 30, 'min', 'Sterilize'),
  (138, 'Sterilization Hold Time', 20, 'min', 20, 'min', 'Sterilize'),
  (139, 'Sterilization Cool-down Time', 30, 'min', 30, 'min', 'Sterilize'),
  (140, 'Sterilizer Volumetric Flow Rate', 2, 'Cubic m/h', 2, 'Cubic m/h', 'Transfer through a sterilizer'),
  (141, 'Sterilizer Transfer Percent', 100, 'percent', 100, 'percent', 'Transfer through a sterilizer'),
  (142, 'Depth Filtration Volumetric Flow Rate', 5, 'Cubic m/h', 5, 'Cubic m/h', 'Depth filtration'),
  (143, 'Depth Filtration Transfer Percent', 100, 'percent', 100, 'percent', 'Depth filtration'),
  (144, 'Settling Centrifuge Charge Time', 15, 'min', 15, 'min', 'Centrifugation by settling'),
  (145, 'Settling Centrifuge Charge Percent', 100, 'percent', 100, 'percent', 'Centrifugation by settling'),
  (146, 'Fermentation Time', 48, 'h', 48, 'h', 'Ferment'),
  (147, 'Preheater Approach Temperature Difference', 10, 'C', 10, 'C', 'Sterilizer; a temperature difference'),
  (148, 'Heat Transfer Coefficient - Liquid (Crystallization)', 200, 'J/sqm-s-K', 200, 'J/sqm-s-K', 'Crystallization by cooling'),
  (150, 'Filter Pressure Drop', 1, 'bar', 1, 'bar', 'Cake filtration at constant pressure'),
  (151, 'Utility Mass Flow Rate', 500, 'kg/h', 500, 'kg/h', 'Condensing (steam) service'),
  (152, 'Evacuate Gas Discharge Rate', 50, 'Cubic m/h', 50, 'Cubic m/h', 'Evacuate'),
  (153, 'Minimum Approach Temperature Difference - Crystallization', 5, 'C', 5, 'C', 'Process to utility; a temperature difference'),
  (154, 'Mix Time', 15, 'min', 15, 'min', 'Mix'),
  (156, 'Critical Moisture Content (Wet Basis) - Dry', 0.2, 'kg/kg', 0.2, 'kg/kg', 'Constant-rate drying'),
  (157, 'Equilibrium Moisture Content (Wet Basis) - Dry', 0.02, 'kg/kg', 0.02, 'kg/kg', 'Constant-rate drying'),
  (158, 'Critical Moisture Content (Dry Basis) - Dry', 0.25, 'kg/kg', 0.25, 'kg/kg', 'Constant-rate drying'),
  (159, 'Equilibrium Moisture Content (Dry Basis) - Dry', 0.02, 'kg/kg', 0.02, 'kg/kg', 'Constant-rate drying'),
  (160, 'Area for Drying - Dry', 5, 'Square m', 5, 'Square m', 'Constant-rate drying'),
  (161, 'Constant Mass Flux Rate - Dry', 1, 'kg/sqm-h', 1, 'kg/sqm-h', 'Constant-rate drying'),
  (162, 'Drying Moisture Content Basis - Dry', NULL, 'Wet', NULL, 'Wet', 'Setting: Wet or Dry'),
  (163, 'Mill Time', 30, 'min', 30, 'min', 'Mill'),
  (164, 'Screen Time', 30, 'min', 30, 'min', 'Screen'),
  (165, 'Classify Time', 30, 'min', 30, 'min', 'Classify'),
  (166, 'Tableting Time', 1, 'h', 1, 'h', 'Tablet'),
  (167, 'Pulverize Time', 30, 'min', 30, 'min', 'Pulverize'),
  (168, 'Extrusion Time', 1, 'h', 1, 'h', 'Extrude'),
  (169, 'Granulation Time', 15, 'min', 15, 'min', 'Granulate'),
  (170, 'Coat Time', 1, 'h', 1, 'h', 'Tablet coating'),
  (171, 'Prefreezing Time', 2, 'h', 2, 'h', 'Freeze dry'),
  (172, 'Sublimation Time', 24, 'h', 24, 'h', 'Freeze dry'),
  (173, 'Desorption Time', 8, 'h', 8, 'h', 'Freeze dry'),
  (174, 'Final Moisture Percent - Air Dry', 0.5, 'percent', 0.5, 'percent', 'Air dry'),
  (175, 'Drying Pressure - Air Dry', 1, 'atm', 1, 'atm', 'Air dry'),
  (176, 'Heated Gas Temperature', 80, 'C', 80, 'C', 'Air dry'),
  (177, 'Drying Time - Air Dry', 8, 'h', 8, 'h', 'Air dry and constant-rate drying'),
  (178, 'Gas Humidity', 0.005, 'kg/kg', 0.005, 'kg/kg', 'Air dry; kg moisture per kg dry gas'),
  (179, 'Drying Cake Temperature', 40, 'C', 40, 'C', 'Air dry'),
  (180, 'Fill Time', 15, 'min', 15, 'min', 'Fill'),
  (181, 'Minimum Pressure Transfer Time', 1, 'min', 1, 'min', 'Pressure transfer'),
  (182, 'Before Transfer Time', 5, 'min', 5, 'min', 'Pressure transfer'),
  (183, 'After Transfer Time', 5, 'min', 5, 'min', 'Pressure transfer'),
  (184, 'Headspace and Vent Gas', 0, '', 0, '', 'Material id; 0 means air'),
  (185, 'Prefreezing Temperature', -40, 'C', -40, 'C', 'Freeze dry'),
  (186, 'Prefreezing Stage Value', 0, '', 0, '', 'Freeze dry; held only'),
  (187, 'Sublimation Temperature', -20, 'C', -20, 'C', 'Freeze dry'),
  (188, 'Sublimation Stage Value', 0, '', 0, '', 'Freeze dry; held only'),
  (189, 'Desorption Temperature', 30, 'C', 30, 'C', 'Freeze dry'),
  (190, 'Desorption Pressure', 0.1, 'torr', 0.1, 'torr', 'Freeze dry'),
  (191, 'Heat of Sublimation', 2838, 'KJ/kg', 2838, 'KJ/kg', 'Freeze dry (water)'),
  (192, 'Coating Drying Gas Volumetric Flow Rate', 500, 'Cubic m/h', 500, 'Cubic m/h', 'Tablet coating'),
  (193, 'Pulverize Gas Volumetric Flow Rate', 100, 'Cubic m/h', 100, 'Cubic m/h', 'Pulverize'),
  (194, 'Feed Gas Volumetric Flow Rate', 50, 'Cubic m/h', 50, 'Cubic m/h', 'Pulverize'),
  (197, 'Continuous Feed Rate', 100, 'kg/h', 100, 'kg/h', 'Continuous feed; kept as stored'),
  (198, 'Pulverize Gas', 11488, '', 11488, '', 'Material id (nitrogen)'),
  (199, 'Final Percent Moisture - Coating', 1, 'percent', 1, 'percent', 'Tablet coating'),
  (200, 'Coating Drying Gas', 11488, '', 11488, '', 'Material id (nitrogen)'),
  (201, 'Final Moisture Percent - Dry', 0.5, 'percent', 0.5, 'percent', 'Constant-rate drying'),
  (202, 'Air Dry Drying Gas', 11488, '', 11488, '', 'Material id (nitrogen)'),
  (203, 'Drying Gas Volumetric Flow Rate', 100, 'Cubic m/h', 100, 'Cubic m/h', 'Air dry'),
  (204, 'Critical Moisture Content (Wet Basis) - Air Dry', 0.2, 'kg/kg', 0.2, 'kg/kg', 'Constant-rate drying'),
  (205, 'Equilibrium Moisture Content (Wet Basis) - Air Dry', 0.02, 'kg/kg', 0.02, 'kg/kg', 'Constant-rate drying'),
  (206, 'Critical Moisture Content (Dry Basis) - Air Dry', 0.25, 'kg/kg', 0.25, 'kg/kg', 'Constant-rate drying'),
  (207, 'Equilibrium Moisture Content (Dry Basis) - Air Dry', 0.02, 'kg/kg', 0.02, 'kg/kg', 'Constant-rate drying'),
  (208, 'Area for Drying - Air Dry', 5, 'Square m', 5, 'Square m', 'Constant-rate drying'),
  (209, 'Constant Mass Flux Rate - Air Dry', 1, 'kg/sqm-h', 1, 'kg/sqm-h', 'Constant-rate drying'),
  (210, 'Drying Moisture Content Basis - Air Dry', NULL, 'Wet', NULL, 'Wet', 'Setting: Wet or Dry'),
  (211, 'Final Moisture Percent - Air Dry Constant Rate', 0.5, 'percent', 0.5, 'percent', 'Constant-rate drying'),
  (212, 'Use Default Vent Condenser', NULL, 'No', NULL, 'No', 'Setting: Yes or No'),
  (213, 'Vent Condenser Outlet Temperature', 5, 'C', 5, 'C', 'Air emissions; also the flash outlet'),
  (214, 'Air Leak Rate', 2, 'kg/h', 2, 'kg/h', 'Air emissions under vacuum'),
  (215, '1996 AT Correction Factor', 1, '', 1, '', 'Air emissions'),
  (216, 'Displacement Liquid Basis', NULL, 'Initial', NULL, 'Initial', 'Setting: Final or Initial'),
  (217, 'Maximum Fill Factor', 80, 'percent', 80, 'percent', 'Equipment without a fill factor'),
  (218, 'Pressure Transfer Source Gas', 11488, '', 11488, '', 'Material id (nitrogen)'),
  (219, 'Pressure Transfer Destination Gas', 11488, '', 11488, '', 'Material id (nitrogen)'),
  (220, 'Column Loading Rate - Equilibrate', 3, 'Bed Volume/h', 3, 'Bed Volume/h', 'Column equilibrate'),
  (221, 'Column Loading Rate - Wash', 3, 'Bed Volume/h', 3, 'Bed Volume/h', 'Column wash'),
  (222, 'Pressure Transfer Percent', 100, 'percent', 100, 'percent', 'Pressure transfer'),
  (223, 'Pressure Transfer Volumetric Flow Rate', 5, 'Cubic m/h', 5, 'Cubic m/h', 'Pressure transfer'),
  (224, 'Price of Energy', 0.1, 'USD/kwh', 0.1, 'USD/kwh', 'Power summary'),
  (225, 'Vent Temperature', 25, 'C', 25, 'C', 'Kinetic reactor'),
  (226, 'Maximum Operation Time', 24, 'h', 24, 'h', 'Kinetic reactor'),
  (227, 'Temperature Controller Bias', 0.5, '', 0.5, '', 'Kinetic reactor'),
  (228, 'Temperature Controller Gain', 1, '', 1, '', 'Kinetic reactor'),
  (229, 'Temperature Controller Integral Time', 10, 'min', 10, 'min', 'Kinetic reactor'),
  (230, 'Temperature Controller Derivative Time', 0, 'min', 0, 'min', 'Kinetic reactor; no derivative action'),
  (231, 'Temperature Controller Sensor Minimum', 0, 'C', 0, 'C', 'Kinetic reactor'),
  (232, 'Temperature Controller Sensor Maximum', 200, 'C', 200, 'C', 'Kinetic reactor'),
  (233, 'Temperature Controller Maximum Heating Flow Rate', 1000, 'kg/h', 1000, 'kg/h', 'Kinetic reactor'),
  (234, 'Temperature Controller Maximum Coolant Flow Rate', 5000, 'kg/h', 5000, 'kg/h', 'Kinetic reactor'),
  (235, 'Vent Pressure', 1, 'atm', 1, 'atm', 'Kinetic reactor'),
  (236, 'Percent Vessel Mass for Heat Transfer', 50, 'percent', 50, 'percent', 'Vessel wall heat'),
  (237, 'Vessel Heat Capacity', 500, 'J/kg-K', 500, 'J/kg-K', 'Steel'),
  (240, 'Dry Mixing Time', 5, 'min', 5, 'min', 'High-shear granulate'),
  (241, 'Spreadsheet Window Mode', NULL, 'Hide', NULL, 'Hide', 'Setting: window mode of the custom operation'),
  (242, 'Custom Operation Vent Streams', NULL, 'Yes', NULL, 'Yes', 'Setting: No makes no vent streams'),
  (243, 'Percent Weight Gain', 3, 'percent', 3, 'percent', 'Tablet coating'),
  (244, 'Coating Efficiency', 90, 'percent', 90, 'percent', 'Tablet coating'),
  (245, 'Age Time at Reflux', 1, 'h', 1, 'h', 'Heat to reflux and age'),
  (246, 'Cake Dry Bulk Density', 500, 'kg/Cubic m', 500, 'kg/Cubic m', 'Filter-dryer'),
  (247, 'Stage Drying Time', 1, 'h', 1, 'h', 'Fluid-bed dry'),
  (248, 'Inlet Air Volumetric Flow Rate', 1000, 'Cubic m/h', 1000, 'Cubic m/h', 'Fluid-bed dry'),
  (249, 'Inlet Air Temperature', 60, 'C', 60, 'C', 'Fluid-bed dry'),
  (250, 'Bed Temperature', 40, 'C', 40, 'C', 'Fluid-bed dry'),
  (251, 'Discharge Time', 10, 'min', 10, 'min', 'High-shear granulate'),
  (252, 'Final Moisture Percent - Fluid Bed', 1, 'percent', 1, 'percent', 'Fluid-bed dry'),
  (253, 'Settling Time prior to Filtration', 15, 'min', 15, 'min', 'Filter-dryer'),
  (254, 'Percent Solids Separated in Cake after Filtration', 100, 'percent', 100, 'percent', 'Filter-dryer'),
  (255, 'Percent Moisture in Cake after Filtration', 20, 'percent', 20, 'percent', 'Filter-dryer'),
  (256, 'Slurry Volumetric Flow Rate - Filter-Dryer', 5, 'Cubic m/h', 5, 'Cubic m/h', 'Filter-dryer'),
  (257, 'Wash Solvent Volumetric Flow Rate - Filter-Dryer', 2, 'Cubic m/h', 2, 'Cubic m/h', 'Filter-dryer cake wash'),
  (258, 'Moisture Contents after Washing Cake', 20, 'percent', 20, 'percent', 'Filter-dryer cake wash'),
  (259, 'Number of Washes - Filter-Dryer', 1, '', 1, '', 'Filter-dryer cake wash'),
  (262, 'Time to Dry Cake', 8, 'h', 8, 'h', 'Filter-dryer'),
  (263, 'Cake Cooling Time', 1, 'h', 1, 'h', 'Filter-dryer'),
  (264, 'Boiling Time', 1, 'h', 1, 'h', 'Reflux through a Dean-Stark trap'),
  (265, 'Layer Percentage', 100, 'percent', 100, 'percent', 'Reflux through a Dean-Stark trap'),
  (266, 'Distillation Time - Dean-Stark', 2, 'h', 2, 'h', 'Reflux through a Dean-Stark trap'),
  (267, 'Control Device Conditions', NULL, 'Automatic', NULL, 'Automatic', 'Setting: Automatic or Manual'),
  (268, 'Encapsulating Time', 1, 'h', 1, 'h', 'Capsule filling'),
  (269, 'Roller Compaction Time', 1, 'h', 1, 'h', 'Roller compact'),
  (270, 'Coat Solution Spray Rate', 1, 'kg/min', 1, 'kg/min', 'Tablet coating'),
  (271, 'Feed and Bleed Recycle Percentage', 90, 'percent', 90, 'percent', 'Membrane filtration'),
  (273, 'Flash Equilibrium Basis', NULL, 'Vessel Contents', NULL, 'Vessel Contents', 'Setting: Vessel Contents or Device Inlet'),
  (274, 'Non-Condensables in Emission Streams', NULL, 'Yes', NULL, 'Yes', 'Setting: Yes or No'),
  (275, 'Column Unpacking Time', 1, 'h', 1, 'h', 'Column unpack'),
  (276, 'Clean-in-Place Wash Time', 15, 'min', 15, 'min', 'Clean in place'),
  (277, 'Clean-in-Place Cycle Time', 2, 'h', 2, 'h', 'Clean in place'),
  (278, 'Clean-in-Place Wash Volumetric Flow Rate', 10, 'Cubic m/h', 10, 'Cubic m/h', 'Clean in place'),
  (279, 'Separate Volumetric Flow Rate', 5, 'Cubic m/h', 5, 'Cubic m/h', 'Separate'),
  (280, 'Separation Time', 30, 'min', 30, 'min', 'Separate'),
  (281, 'Air Leak Correlation', NULL, '1994 ACT', NULL, '1994 ACT', 'Setting: 1994 ACT or HEI'),
  (282, 'Flash through Property System', NULL, 'No', NULL, 'No', 'Setting: Yes or No'),
  (283, 'Heat Exchanger Flow Arrangement', NULL, 'CounterCurrent', NULL, 'CounterCurrent', 'Setting: CounterCurrent or CoCurrent'),
  (284, 'Set-State Operation Time', 5, 'min', 5, 'min', 'Modify state'),
  (285, 'Reference Mass Transfer Coefficient', 0.83, 'cm/s', 0.83, 'cm/s', 'Gas sweep of filled tanks (water)'),
  (286, 'Reference Molecular Weight', 18.015, 'g/mol', 18.015, 'g/mol', 'Gas sweep of filled tanks (water)');

-- Simulation options, one row per run kind: "BATCH", "SCALEUP", "DESIGN", "PLAN".
CREATE TABLE SimulationOption (
  SimulationOptionID         INTEGER PRIMARY KEY,
  ProjectID                  INTEGER,
  OptionType                 TEXT NOT NULL,
  AirEmission                INTEGER NOT NULL DEFAULT 0,
  ResultsDatabase            INTEGER NOT NULL DEFAULT 0,
  OverFlow                   INTEGER NOT NULL DEFAULT 0,
  MaxDesignIterations        INTEGER,
  AlgorithmOption            TEXT,
  JustInTimeSchedule         INTEGER NOT NULL DEFAULT 0,
  StepFinalEquipmentContents INTEGER NOT NULL DEFAULT 0,
  FlashCalculation           INTEGER NOT NULL DEFAULT 0,
  UnderFlow                  INTEGER NOT NULL DEFAULT 0,
  SimulationSummaryMessage   INTEGER NOT NULL DEFAULT 0,
  MaxCalculation             INTEGER NOT NULL DEFAULT 0,
  RangeTypeID                INTEGER,
  ResultsRounding            INTEGER NOT NULL DEFAULT 0
);
INSERT INTO QueryDefs (Name, Sql) VALUES
('QrySimulationOptionByType',
 'SELECT ProjectID, OptionType, AirEmission, ResultsDatabase, OverFlow, MaxDesignIterations, AlgorithmOption,
         JustInTimeSchedule, StepFinalEquipmentContents, FlashCalculation, UnderFlow, SimulationSummaryMessage,
         MaxCalculation, RangeTypeID, ResultsRounding
  FROM SimulationOption
  WHERE OptionType = :pOptionType
  ORDER BY SimulationOptionID');

-- How result values are rounded when the "BATCH" options ask for it ([ResultsRounding]): a
-- value takes the row with the smallest UpperLimit above its magnitude; Type "Significant
-- Digits" makes Precision a number of significant digits, any other type decimal places.
CREATE TABLE [PREFER-ResultRounding] (
  ResultRoundingID INTEGER PRIMARY KEY,
  UpperLimit       REAL NOT NULL,
  Type             TEXT NOT NULL,
  Precision        INTEGER NOT NULL
);
INSERT INTO [PREFER-ResultRounding] (UpperLimit, Type, Precision) VALUES
  (1, 'Significant Digits', 4),
  (1000000, 'Decimal Places', 2),
  (1e30, 'Significant Digits', 6);

-- The model variants of the operation types: the name the operation factory gives a model.
CREATE TABLE ModelsLibrary (
  ModelTypeID   INTEGER PRIMARY KEY,
  ModelName     TEXT,
  Comments      TEXT,
  ModelFormName TEXT
);

-- Per operation type: whether the minimum batch size is checked.
CREATE TABLE MinimumBatchSizeOptions (
  OperationID                     INTEGER PRIMARY KEY,
  CurrentCheckForMinimumBatchSize INTEGER NOT NULL DEFAULT 0,
  DefaultCheckForMinimumBatchSize INTEGER NOT NULL DEFAULT 0
);

-- Whether an operation type may start or end outside the working time of the calendar.
-- Keyed by the operation type number (the column keeps its historical name).
CREATE TABLE OperationSpecificEquipmentCalendar (
  OperationID               INTEGER PRIMARY KEY,
  StartDuringNonWorkingTime INTEGER NOT NULL DEFAULT 0,
  EndDuringNonWorkingTime   INTEGER NOT NULL DEFAULT 0
);
-- The operation types with their names and default labels, for the host's lists.
CREATE TABLE OperationsLibrary (
  OperationTypeID       INTEGER PRIMARY KEY,
  OperationTypeName     TEXT,
  OperationDefaultLabel TEXT
);

-- Processes and the steps of the project. A process's chart starts at an element listed as
-- its step at StepOrder 0 (called "START", though a step of that name is a step as any);
-- its steps follow from 1 on.
CREATE TABLE Process (
  ProcessID              INTEGER PRIMARY KEY,
  ProcessVersionName     TEXT,
  ProcessName            TEXT,
  Description            TEXT,
  KeyRawMaterialID       INTEGER,
  FinalProductMaterialID INTEGER,
  OutputUOMSetID         INTEGER,
  StartDateTime          TEXT
);
CREATE TABLE ProjectStep (
  StepID          INTEGER PRIMARY KEY,
  ProjectID       INTEGER,
  StepName        TEXT,
  StepVersionName TEXT
);
CREATE TABLE StepToProcess (
  StepToProcessID INTEGER PRIMARY KEY,
  ProcessID       INTEGER NOT NULL,
  StepID          INTEGER NOT NULL,
  StepOrder       INTEGER NOT NULL
);
CREATE INDEX StepToProcessByProcess ON StepToProcess (ProcessID, StepOrder);
CREATE INDEX StepToProcessByStep ON StepToProcess (StepID);

-- What each step leaves in its units at its end, kmol of a material, for the next step of
-- its process; the query lists what the steps of one process left in one unit, the latest
-- step first.
CREATE TABLE StepFinalEquipmentContents (
  StepFinalEquipmentContentsID INTEGER PRIMARY KEY,
  StepID                       INTEGER NOT NULL,
  EquipmentID                  INTEGER NOT NULL,
  MaterialID                   INTEGER NOT NULL,
  Amount                       REAL
);
CREATE INDEX StepFinalEquipmentContentsByStep ON StepFinalEquipmentContents (StepID);
INSERT INTO QueryDefs (Name, Sql) VALUES
  ('QryStepFinalEquipmentContents',
   'SELECT F.EquipmentID, F.MaterialID, F.Amount, F.StepID, SP.StepOrder '
   || 'FROM StepFinalEquipmentContents AS F INNER JOIN StepToProcess AS SP ON SP.StepID = F.StepID '
   || 'WHERE SP.ProcessID = :pProcessID AND F.EquipmentID = :pEquipmentID '
   || 'ORDER BY SP.StepOrder DESC, F.StepID');

-- Production plans: what a plan requires, the batches each requirement causes per step,
-- and its line items batch by batch. A process run writes a temporary plan here and
-- removes it afterwards.
CREATE TABLE ProductionPlan (
  PlanID         INTEGER PRIMARY KEY,
  PlanName       TEXT,
  StartDateTime  TEXT,
  OutputUOMSetID INTEGER
);
CREATE TABLE PlanRequirements (
  RequirementID        INTEGER PRIMARY KEY,
  PlanID               INTEGER NOT NULL,
  StepOrProcessID      INTEGER,
  StepOrProcess        TEXT,
  Quantity             REAL,
  QuantityUOM          TEXT,
  FirstBatchOverlap    INTEGER,
  EarliestStartTime    TEXT,
  BatchTimeInterval    REAL,
  BatchTimeIntervalUOM TEXT
);
CREATE TABLE PlanSummary (
  PlanID          INTEGER NOT NULL,
  RequirementID   INTEGER NOT NULL,
  StepID          INTEGER NOT NULL,
  NumberOfBatches INTEGER
);
CREATE TABLE ProductionPlanDetail (
  LineItemID           INTEGER PRIMARY KEY,
  PlanID               INTEGER NOT NULL,
  RequirementID        INTEGER,
  StepID               INTEGER,
  Overlap              INTEGER,
  EarliestStartTime    TEXT,
  PlantID              INTEGER,
  BatchNumber          INTEGER,
  BatchTimeInterval    REAL,
  BatchTimeIntervalUOM TEXT
);
CREATE INDEX ProductionPlanDetailByPlan ON ProductionPlanDetail (PlanID);
-- The plans a process run makes for the time of its call; one left here belongs to a run that
-- was killed, and the next run of the project removes it with its rows.
CREATE TABLE ProcessRunPlan (
  PlanID INTEGER PRIMARY KEY
);
-- The units a plan marks as shared or exclusive.
CREATE TABLE SharedExclusiveEquipment (
  EquipmentID INTEGER NOT NULL,
  PlanID      INTEGER NOT NULL
);

-- Labour grades and stream categories with their costs.
CREATE TABLE LaborCategory (
  LaborGradeID INTEGER PRIMARY KEY,
  LaborGrade   TEXT,
  Cost         REAL,
  CostUOM      TEXT
);
-- DisposalCostUOM is a currency per basis, the basis after the "/".
CREATE TABLE StreamCategory (
  StreamCategoryID INTEGER PRIMARY KEY,
  StreamCategory   TEXT,
  DisposalCost     REAL,
  DisposalCostUOM  TEXT
);

-- Preferences: the settings of each air-emission model for the worst-case estimate, the
-- materials treated as non-condensable, the rounding of result values (the first rule whose
-- upper limit exceeds a value's magnitude applies), the default air-emission models per
-- operation type and equipment field type, and how the flowsheet simulator is run.
CREATE TABLE [PREFER-MaximumEmissions] (
  AirEmissionModelID INTEGER NOT NULL,
  Parameter          TEXT,
  Value              TEXT
);
CREATE TABLE [PREFER-NonCondensableMaterials] (
  MaterialID INTEGER PRIMARY KEY
);
CREATE TABLE [PREFER-VaporEmissionModel] (
  OperationTypeID      INTEGER NOT NULL,
  EquipmentFieldTypeID INTEGER NOT NULL,
  SequenceNumber       INTEGER NOT NULL,
  AirEmissionModelID   INTEGER NOT NULL
);
CREATE TABLE TarnwellOptions (
  RunManual      INTEGER,
  Visible        INTEGER,
  Reload         INTEGER,
  ReloadFilePath TEXT,
  LoadProperties INTEGER
);

-- -1 for a parameter means any.
INSERT INTO QueryDefs (Name, Sql) VALUES
  ('QryProductionPlanDetail',
   'SELECT * FROM ProductionPlanDetail WHERE PlanID = :pPlanID ORDER BY LineItemID'),
  ('QryStepInProject',
   'SELECT S.ProjectID, SP.ProcessID, P.ProcessName, P.ProcessVersionName, S.StepID, S.StepName '
   || 'FROM ProjectStep AS S LEFT JOIN StepToProcess AS SP ON SP.StepID = S.StepID '
   || 'LEFT JOIN Process AS P ON P.ProcessID = SP.ProcessID '
   || 'WHERE S.StepID NOT IN (SELECT StepID FROM StepToProcess WHERE StepOrder = 0) '
   || 'ORDER BY SP.ProcessID, SP.StepOrder, S.StepID'),
  ('QryStepToProcessForProcessID',
   'SELECT P.ProcessName, P.ProcessVersionName, S.StepName, S.StepVersionName, P.ProcessID, S.StepID, SP.StepOrder '
   || 'FROM StepToProcess AS SP INNER JOIN Process AS P ON P.ProcessID = SP.ProcessID '
   || 'INNER JOIN ProjectStep AS S ON S.StepID = SP.StepID '
   || 'WHERE SP.ProcessID = :lProcessID ORDER BY SP.StepOrder, SP.StepToProcessID'),
  ('QryStepToProcessForStepID',
   'SELECT P.ProcessName, P.ProcessVersionName, S.StepName, S.StepVersionName, P.ProcessID, S.StepID, SP.StepOrder '
   || 'FROM StepToProcess AS SP INNER JOIN Process AS P ON P.ProcessID = SP.ProcessID '
   || 'INNER JOIN ProjectStep AS S ON S.StepID = SP.StepID '
   || 'WHERE SP.StepID = :lStepID ORDER BY SP.ProcessID, SP.StepOrder'),
  ('QryLaborCategoryTableForLaborCategoryID',
   'SELECT * FROM LaborCategory WHERE LaborGradeID = :LaborID'),
  ('QryStreamCategoryTableForStreamCategoryID',
   'SELECT * FROM StreamCategory WHERE (:CatID = -1 OR StreamCategoryID = :CatID) ORDER BY StreamCategoryID'),
  ('QryPREFER-MaximumEmissionsForAirEmissionModelID',
   'SELECT * FROM [PREFER-MaximumEmissions] WHERE AirEmissionModelID = :pAirEmissionID ORDER BY rowid'),
  ('QryPreferVaporEmissionModelByOperationTypeID',
   'SELECT * FROM [PREFER-VaporEmissionModel] WHERE (:OpTypeID = -1 OR OperationTypeID = :OpTypeID) '
   || 'AND (:EqTypeID = -1 OR EquipmentFieldTypeID = :EqTypeID) '
   || 'ORDER BY OperationTypeID, EquipmentFieldTypeID, SequenceNumber');

-- Display unit sets: each set maps every kind of quantity (UOM type) to the unit in which
-- results are reported. Unit texts are those of the engine's unit table.
CREATE TABLE TblUOMSet (
  UOMSetID    INTEGER PRIMARY KEY,
  UOMSetName  TEXT NOT NULL
);
CREATE TABLE TblUOMSetDetail (
  UOMSetDetailID  INTEGER PRIMARY KEY,
  UOMSetID        INTEGER NOT NULL REFERENCES TblUOMSet (UOMSetID),
  UOMType         TEXT NOT NULL,
  Unit            TEXT NOT NULL
);
CREATE INDEX TblUOMSetDetailBySet ON TblUOMSetDetail (UOMSetID);

-- The units offered for each quantity, in the order a user is shown them.
CREATE TABLE UnitsLibrary (
  UnitsLibraryID  INTEGER PRIMARY KEY,
  Quantity        TEXT NOT NULL,
  Unit            TEXT NOT NULL,
  SortOrder       INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX UnitsLibraryByQuantity ON UnitsLibrary (Quantity, SortOrder);
INSERT INTO QueryDefs (Name, Sql) VALUES
  ('QryUnitByQuantity',
   'SELECT Unit FROM UnitsLibrary WHERE Quantity = :Quantity ORDER BY SortOrder, UnitsLibraryID');

-- Equipment states: named conditions of a unit that modify-state operations set, each with
-- the value text a unit starts a run in.
CREATE TABLE EquipmentStates (
  EqStateID     INTEGER PRIMARY KEY,
  EqStateName   TEXT NOT NULL,
  InitialValue  TEXT NOT NULL DEFAULT ''
);
-- The variables of each state, in the order they are listed, with their unit texts and
-- initial values (a text, a number in internal units, or a whole number; null: none).
CREATE TABLE EquipmentStateVariables (
  EqStateVariableID  INTEGER PRIMARY KEY,
  EqStateID          INTEGER NOT NULL REFERENCES EquipmentStates (EqStateID),
  VariableID         INTEGER NOT NULL,
  VariableName       TEXT NOT NULL,
  UOM                TEXT NOT NULL DEFAULT '',
  InitialText        TEXT,
  InitialNumber      REAL,
  InitialLong        INTEGER,
  SortOrder          INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX EquipmentStateVariablesByState ON EquipmentStateVariables (EqStateID, SortOrder);
INSERT INTO QueryDefs (Name, Sql) VALUES
  ('QryEquipmentStates',
   'SELECT EqStateID, EqStateName, InitialValue FROM EquipmentStates ORDER BY EqStateID'),
  ('QryEquipmentStateVariables',
   'SELECT VariableID, VariableName, UOM, InitialText, InitialNumber, InitialLong FROM EquipmentStateVariables ' ||
   'WHERE EqStateID = :EqStateID ORDER BY SortOrder, EqStateVariableID');

-- Emission-control paths: the devices a vent stream passes, in SequenceNumber order.
CREATE TABLE ECPEquipmentSequence (
  EmissionControlPathID INTEGER NOT NULL,
  EquipmentID           INTEGER NOT NULL,
  SequenceNumber        INTEGER NOT NULL,
  PRIMARY KEY (EmissionControlPathID, SequenceNumber)
);
-- The flash devices' details; the condensate goes to CondensateDestinationID.
CREATE TABLE TblECDFlashDetail (
  EquipmentID                 INTEGER PRIMARY KEY,
  OutletTemperature           REAL,
  OutletTemperatureUOM        TEXT,
  CondensateName              TEXT,
  CondensateCode              TEXT,
  CondensateCategoryID        INTEGER,
  CondensateDestinationID     INTEGER,
  UtilityID                   INTEGER,
  AvaTemperature              REAL,
  AvaTemperatureUOM           TEXT,
  ApplyTo                     TEXT,
  Flowrate                    REAL,
  FlowrateUOM                 TEXT,
  UtilityOutletTemperature    REAL,
  UtilityOutletTemperatureUOM TEXT,
  ProcessCondenser            TEXT,
  OutletPressure              REAL,
  OutletPressureUOM           TEXT,
  UtilityContactID            INTEGER
);
INSERT INTO QueryDefs (Name, Sql) VALUES
('QryECPEquipmentSequenceForEqID',
 'SELECT EquipmentID FROM ECPEquipmentSequence
  WHERE (:pEquipmentID = -1 OR EquipmentID = :pEquipmentID) ORDER BY EmissionControlPathID, SequenceNumber'),
('QryTblECDFlashDetailForEquipmentID',
 'SELECT EquipmentID, OutletTemperature, OutletTemperatureUOM, CondensateName, CondensateCode, CondensateCategoryID,
         CondensateDestinationID, UtilityID, AvaTemperature, AvaTemperatureUOM, ApplyTo, Flowrate, FlowrateUOM,
         UtilityOutletTemperature, UtilityOutletTemperatureUOM, ProcessCondenser, OutletPressure, OutletPressureUOM,
         UtilityContactID
  FROM TblECDFlashDetail WHERE (:pEquipmentID = -1 OR EquipmentID = :pEquipmentID) ORDER BY EquipmentID');
-- The default emission-control paths of the plant's vented units, in the order listed.
CREATE TABLE [PREFER-DefaultECP] (
  DefaultECPID          INTEGER PRIMARY KEY,
  EquipmentID           INTEGER NOT NULL,
  EmissionControlPathID INTEGER NOT NULL
);
INSERT INTO QueryDefs (Name, Sql) VALUES
  ('QryPREFER-DefaultECPforECPID',
   'SELECT EmissionControlPathID FROM [PREFER-DefaultECP] WHERE EquipmentID = :pEquipmentID ORDER BY DefaultECPID');
-- The plant's emission-control paths: a name, and the unit the treated vapour finally
-- leaves by, under the name of its stream.
CREATE TABLE EmissionControlPath (
  EmissionControlPathID       INTEGER PRIMARY KEY,
  PlantID                     INTEGER,
  EmissionControlPathName     TEXT,
  FinalDestinationEquipmentID INTEGER,
  FinalVaporStreamName        TEXT
);
-- What each device removes (percent) per component and per regulatory category, and what
-- it adds to the vent stream (an amount per event or a flow rate).
CREATE TABLE TblECDComponentEfficiency (
  EquipmentID       INTEGER NOT NULL,
  ComponentID       INTEGER NOT NULL,
  ControlEfficiency REAL
);
CREATE TABLE TblECDCategoryEfficiency (
  EquipmentID       INTEGER NOT NULL,
  CategoryName      TEXT NOT NULL,
  ControlEfficiency REAL
);
CREATE TABLE TblECDGeneratedComponent (
  EquipmentID INTEGER NOT NULL,
  ComponentID INTEGER NOT NULL,
  Amount      REAL,
  AmountUOM   TEXT,
  FlowRate    REAL,
  FlowRateUOM TEXT
);
-- The vent condensers' details (the flash devices' columns without the pressure).
CREATE TABLE TblECDCondenserDetail (
  EquipmentID                 INTEGER PRIMARY KEY,
  OutletTemperature           REAL,
  OutletTemperatureUOM        TEXT,
  CondensateName              TEXT,
  CondensateCode              TEXT,
  CondensateCategoryID        INTEGER,
  CondensateDestinationID     INTEGER,
  UtilityID                   INTEGER,
  AvaTemperature              REAL,
  AvaTemperatureUOM           TEXT,
  ApplyTo                     TEXT,
  Flowrate                    REAL,
  FlowrateUOM                 TEXT,
  UtilityOutletTemperature    REAL,
  UtilityOutletTemperatureUOM TEXT,
  ProcessCondenser            TEXT
);
CREATE TABLE TblECDLiquidRingVacuumPump (
  EquipmentID             INTEGER PRIMARY KEY,
  SealFluidTemperature    REAL,
  SealFluidTemperatureUOM TEXT
);
-- The plant's devices, and whether one serves several paths at once.
CREATE TABLE TblECD (
  PlantID     INTEGER NOT NULL,
  EquipmentID INTEGER NOT NULL,
  MultipleUse INTEGER NOT NULL DEFAULT 0,
  PRIMARY KEY (PlantID, EquipmentID)
);
-- The default percent removed per component category; the query ignores case, its caller
-- keeps the rows whose category matches exactly.
CREATE TABLE [PREFER-ComponentCategory] (
  ComponentCategory TEXT NOT NULL,
  ControlEfficiency REAL
);
INSERT INTO QueryDefs (Name, Sql) VALUES
('QryECPSequenceByECPID',
 'SELECT EmissionControlPathID, EquipmentID, SequenceNumber FROM ECPEquipmentSequence
  WHERE EmissionControlPathID = :pECPID ORDER BY SequenceNumber'),
('QryEmissionControlPathByID',
 'SELECT EmissionControlPathID, PlantID, EmissionControlPathName, FinalDestinationEquipmentID, FinalVaporStreamName
  FROM EmissionControlPath WHERE EmissionControlPathID = :pECPID'),
('QryEmissionControlPathByName',
 'SELECT EmissionControlPathID, PlantID, EmissionControlPathName, FinalDestinationEquipmentID, FinalVaporStreamName
  FROM EmissionControlPath WHERE EmissionControlPathName = :pECPName ORDER BY EmissionControlPathID'),
('QryTblECDComponentEfficiencyForEquipmentID',
 'SELECT EquipmentID, ComponentID, ControlEfficiency FROM TblECDComponentEfficiency
  WHERE EquipmentID = :pEquipmentID ORDER BY rowid'),
('QryTblECDCategoryEfficiencyForEquipmentID',
 'SELECT EquipmentID, CategoryName, ControlEfficiency FROM TblECDCategoryEfficiency
  WHERE EquipmentID = :pEquipmentID ORDER BY rowid'),
('QryTblECDGeneratedComponentForEquipmentID',
 'SELECT EquipmentID, ComponentID, Amount, AmountUOM, FlowRate, FlowRateUOM FROM TblECDGeneratedComponent
  WHERE EquipmentID = :pEquipmentID ORDER BY rowid'),
('QryTblECDCondenserDetailForEquipmentID',
 'SELECT EquipmentID, OutletTemperature, OutletTemperatureUOM, CondensateName, CondensateCode, CondensateCategoryID,
         CondensateDestinationID, UtilityID, AvaTemperature, AvaTemperatureUOM, ApplyTo, Flowrate, FlowrateUOM,
         UtilityOutletTemperature, UtilityOutletTemperatureUOM, ProcessCondenser
  FROM TblECDCondenserDetail WHERE EquipmentID = :pEquipmentID'),
('QryTblECDLiquidRingVacuumPumpForEquipmentID',
 'SELECT EquipmentID, SealFluidTemperature, SealFluidTemperatureUOM FROM TblECDLiquidRingVacuumPump
  WHERE EquipmentID = :pEquipmentID'),
('QryTblECDforPlantIDandEquipmentID',
 'SELECT PlantID, EquipmentID, MultipleUse FROM TblECD WHERE PlantID = :pPlantID AND EquipmentID = :pEquipmentID'),
('QryPreferComponentCategory',
 'SELECT ComponentCategory, ControlEfficiency FROM [PREFER-ComponentCategory]
  WHERE ComponentCategory = :pCategory COLLATE NOCASE ORDER BY rowid');

-- Working calendars: per day of the week (1 Sunday ... 7 Saturday) up to five working
-- windows, and dated exceptions with windows of their own. Times and dates are ISO texts.
CREATE TABLE Calendars (
  CalendarID   INTEGER PRIMARY KEY,
  CalendarName TEXT,
  Description  TEXT
);
CREATE TABLE CalendarWorkingTimes (
  CalendarID INTEGER NOT NULL,
  DayOfWeek  INTEGER NOT NULL,
  Working    INTEGER NOT NULL DEFAULT 0,
  FromTime1 TEXT, ToTime1 TEXT, FromTime2 TEXT, ToTime2 TEXT, FromTime3 TEXT, ToTime3 TEXT,
  FromTime4 TEXT, ToTime4 TEXT, FromTime5 TEXT, ToTime5 TEXT,
  PRIMARY KEY (CalendarID, DayOfWeek)
);
CREATE TABLE CalendarExceptions (
  CalendarExceptionID INTEGER PRIMARY KEY,
  CalendarID          INTEGER NOT NULL,
  FromDate            TEXT,
  ToDate              TEXT,
  Working             INTEGER NOT NULL DEFAULT 0,
  FromTime1 TEXT, ToTime1 TEXT, FromTime2 TEXT, ToTime2 TEXT, FromTime3 TEXT, ToTime3 TEXT,
  FromTime4 TEXT, ToTime4 TEXT, FromTime5 TEXT, ToTime5 TEXT
);
-- An exception holds every day from its FromDate's to its ToDate's (FromDate's alone without
-- a ToDate); the earliest FromDate comes first.
INSERT INTO QueryDefs (Name, Sql) VALUES
  ('QryCalendarWorkingTimes',
   'SELECT * FROM CalendarWorkingTimes WHERE CalendarID = :pCalendarID ORDER BY DayOfWeek'),
  ('QryCalendarExceptions',
   'SELECT * FROM CalendarExceptions WHERE CalendarID = :pCalendarID '
   || 'AND date(FromDate) <= date(:pExceptionDate) AND date(:pExceptionDate) <= date(COALESCE(ToDate, FromDate)) '
   || 'ORDER BY FromDate, CalendarExceptionID');

-- Cost factors of the project, copied into each run's results for the cost reports; the
-- engine computes nothing from them. Factors are fractions, costs in CostUOM.
CREATE TABLE [PREFER-CostFactors] (
  CostFactorID   INTEGER PRIMARY KEY,
  CostFactorName TEXT,
  Factor         REAL,
  Description    TEXT
);
CREATE TABLE [PREFER-ItemizedCostFactors] (
  ItemizedCostFactorID INTEGER PRIMARY KEY,
  ItemName             TEXT,
  Cost                 REAL,
  CostUOM              TEXT,
  Basis                TEXT
);
CREATE TABLE CalculatedCostFactorLibrary (
  CalculatedCostFactorID INTEGER PRIMARY KEY,
  CostFactorName         TEXT,
  Expression             TEXT,
  Description            TEXT
);

-- The labour grades and stream categories under the names the results copies read.
CREATE VIEW TblLaborCategory AS SELECT * FROM LaborCategory;
CREATE VIEW StreamCategoryTable AS SELECT * FROM StreamCategory;
