#pragma once
// Vessels for the heat-transfer geometry, as equipment-database rows (header-only, so that
// benchmarks use them too):
//   3001 V-1  "Capacity" 5 m3, "Internal Diameter" 2 m, "Wall Thickness" 0.01 m,
//             "Bottom Dish" "2:1 Semi-Ellipsoidal"; associated AG-T and J-CONV.
//   3002 V-2  "Capacity" 5 m3, "Internal Diameter" 2 m; no associated units.
// Agitators:
//   3011 AG-T  "Agitator - Turbine": diameter 0.7 m, 6 blades per turbine, 2 turbines, blade
//              angle 45 degree, speed 90 rev/min.
//   3012 AG-P  "Agitator - Propellor": diameter 0.6 m, pitch/diameter 1.5, 2 propellers.
//   3013 AG-R  "Agitator - 3 Blade Retreat Impeller": diameter 1.2 m; "Blades Per Turbine" 5
//              and "Number of Blades" 4, which its class overrides.
//   3014 AG-I  "Agitator - Impeller": "Impeller Diameter" 0.9 m, "Agitator Diameter" 0.5 m,
//              4 blades.
// Heating devices:
//   3021 J-CONV  "Jacket - Conventional": gap 50 mm; no "% Straight Side".
//   3022 J-AGIT  "Jacket - Agitated Conventional": 2 nozzles of 50 mm, gap 60 mm,
//                wall 6 mm; no "% Straight Side".
//   3023 J-BAFF  "Jacket - Baffled Conventional": 70 % straight side, gap 40 mm, passage
//                width 200 mm, 2 parallel passes.
//   3024 C-COIL  "Internal Helical-Coil": tube internal diameter 50 mm and external 40 mm
//                (swapped), coil diameter 1.6 m, 8 turns per pass; no "# Parallel Passes".
//   3025 J-DIMP  "Jacket - Dimple": dimple diameters 30 and 50 mm, 75 mm apart, 3 baffles,
//                gap 10 mm.
//   3026 J-HALF  "Jacket - Half-Pipe Coils": 60 mm half-pipe, 100 mm apart, development
//                angle 180 degree, 2 parallel passes.
//   3027 J-USER  "Jacket - User-Defined": "Surface Area" 6 m2 only.
// Class ids 2 ("Agitator - Turbine") and 4 ("Jacket - Conventional") are EquipmentFixture's.

namespace bw::test::vessels {

inline constexpr long kV1 = 3001;
inline constexpr long kV2 = 3002;
inline constexpr long kTurbine = 3011;
inline constexpr long kPropeller = 3012;
inline constexpr long kRetreatImpeller = 3013;
inline constexpr long kImpeller = 3014;
inline constexpr long kConventional = 3021;
inline constexpr long kAgitated = 3022;
inline constexpr long kBaffled = 3023;
inline constexpr long kCoil = 3024;
inline constexpr long kDimple = 3025;
inline constexpr long kHalfPipe = 3026;
inline constexpr long kUserDefined = 3027;

inline constexpr char kClassesSql[] = R"sql(
INSERT OR IGNORE INTO EquipmentClass (EquipmentClassID, ClassName, EquipmentType) VALUES
  (1, 'Vessel - Reactor', 'Batch'), (2, 'Agitator - Turbine', 'Batch'), (4, 'Jacket - Conventional', 'Batch');
)sql";

inline constexpr char kVesselsSql[] = R"sql(
INSERT INTO EquipmentClass (EquipmentClassID, ClassName, EquipmentType) VALUES
  (302, 'Agitator - Propellor', 'Batch'), (303, 'Agitator - 3 Blade Retreat Impeller', 'Batch'),
  (304, 'Agitator - Impeller', 'Batch'), (305, 'Jacket - Agitated Conventional', 'Batch'),
  (306, 'Jacket - Baffled Conventional', 'Batch'), (307, 'Internal Helical-Coil', 'Batch'),
  (308, 'Jacket - Dimple', 'Batch'), (309, 'Jacket - Half-Pipe Coils', 'Batch'),
  (310, 'Jacket - User-Defined', 'Batch');
INSERT INTO ActualEquipment (ActualEquipmentID, EquipmentClassID, PlantID, VNTag, Pool) VALUES
  (3001, 1, 9, 'V-1', 0), (3002, 1, 9, 'V-2', 0),
  (3011, 2, 9, 'AG-T', 0), (3012, 302, 9, 'AG-P', 0), (3013, 303, 9, 'AG-R', 0), (3014, 304, 9, 'AG-I', 0),
  (3021, 4, 9, 'J-CONV', 0), (3022, 305, 9, 'J-AGIT', 0), (3023, 306, 9, 'J-BAFF', 0), (3024, 307, 9, 'C-COIL', 0),
  (3025, 308, 9, 'J-DIMP', 0), (3026, 309, 9, 'J-HALF', 0), (3027, 310, 9, 'J-USER', 0);
INSERT INTO ActualEquipmentProperty (ActualEquipmentID, EquipmentPropertyID, PropertyName, ValueUOM, DoubleValue,
    TextValue) VALUES
  (3001, 1, 'Capacity', 'Cubic m', 5, NULL), (3001, 2, 'Internal Diameter', 'm', 2, NULL),
  (3001, 3, 'Wall Thickness', 'm', 0.01, NULL), (3001, 4, 'Bottom Dish', NULL, NULL, '2:1 Semi-Ellipsoidal'),
  (3002, 1, 'Capacity', 'Cubic m', 5, NULL), (3002, 2, 'Internal Diameter', 'm', 2, NULL),
  (3011, 1, 'Agitator Diameter', 'm', 0.7, NULL), (3011, 2, 'Blades Per Turbine', NULL, 6, NULL),
  (3011, 3, '# Turbines', NULL, 2, NULL), (3011, 4, 'Blade Angle', 'Degree', 45, NULL),
  (3011, 5, 'Speed', 'Rev/min', 90, NULL),
  (3012, 1, 'Agitator Diameter', 'm', 0.6, NULL), (3012, 2, 'Pitch/Diameter Ratio', NULL, 1.5, NULL),
  (3012, 3, '# Propellors', NULL, 2, NULL),
  (3013, 1, 'Agitator Diameter', 'm', 1.2, NULL), (3013, 2, 'Blades Per Turbine', NULL, 5, NULL),
  (3013, 3, 'Number of Blades', NULL, 4, NULL),
  (3014, 1, 'Impeller Diameter', 'm', 0.9, NULL), (3014, 2, 'Agitator Diameter', 'm', 0.5, NULL),
  (3014, 3, 'Number of Blades', NULL, 4, NULL),
  (3021, 1, 'Jacket Gap', 'mm', 50, NULL),
  (3022, 1, '# Nozzles', NULL, 2, NULL), (3022, 2, 'Nozzle Size', 'mm', 50, NULL),
  (3022, 3, 'Jacket Gap', 'mm', 60, NULL), (3022, 4, 'Wall Thickness', 'mm', 6, NULL),
  (3023, 1, '% Straight Side', NULL, 70, NULL), (3023, 2, 'Jacket Gap', 'mm', 40, NULL),
  (3023, 3, 'Passage Width', 'mm', 200, NULL), (3023, 4, '# Parallel Passes', NULL, 2, NULL),
  (3024, 1, 'Tube Internal Diameter', 'mm', 50, NULL), (3024, 2, 'Tube External Diameter', 'mm', 40, NULL),
  (3024, 3, 'Coil Diameter', 'm', 1.6, NULL), (3024, 4, '# Coil Turns Per Pass', NULL, 8, NULL),
  (3025, 1, 'Dimple Diameter 1', 'mm', 30, NULL), (3025, 2, 'Dimple Diameter 2', 'mm', 50, NULL),
  (3025, 3, 'Center-To-Center Distance', 'mm', 75, NULL), (3025, 4, '# Baffles', NULL, 3, NULL),
  (3025, 5, 'Jacket Gap', 'mm', 10, NULL),
  (3026, 1, 'Half-Pipe Size', 'mm', 60, NULL), (3026, 2, 'Center-To-Center Distance', 'mm', 100, NULL),
  (3026, 3, 'Development Angle', 'Degree', 180, NULL), (3026, 4, '# Parallel Passes', NULL, 2, NULL),
  (3027, 1, 'Surface Area', 'Square m', 6, NULL);
INSERT INTO AssociatedEquipment (ActualEquipmentID, AssociatedEquipmentID) VALUES (3001, 3011), (3001, 3021);
)sql";

}  // namespace bw::test::vessels
