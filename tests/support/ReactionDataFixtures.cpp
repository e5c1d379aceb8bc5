/*
 * Supplies reaction sets as SQL for the materials database, and components with properties simple
 * enough to check by hand. ReactionModelData joins them: it writes sets 5 to 7, connects the
 * project and fills its component library, after which readReactionSet can fetch a set by id. Set,
 * reaction and coefficient ids do not overlap between the scripts, so new rows need unused ones.
 */
#include "support/ReactionDataFixtures.h"

#include "operations/reaction/ReactionSupport.h"
#include "properties/ReactionSets.h"
#include "support/DbFiles.h"

namespace bw::test {

// Mixes full and sparse rows: set 3 has no reactions, reaction 20 has no heat, conversion or key,
// and coefficient 102 is 0. The heats come in two units, which tells a converted value from a raw
// one: -5 kcal/kmole is about -20.9 kJ/kmol.
const char* const kReactionDataSetSql = R"sql(
INSERT INTO ReactionDataSetTable VALUES (1, 'Hydrolysis', 'Shortcut'), (2, 'Dimerisation', 'Power Law'), (3, 'Empty', NULL);
INSERT INTO ReactionTable (ReactionID, ReactionDataSetID, HeatOfReaction, HeatOfReactionUOM, Conversion, SequenceNumber,
                           KeyComponentID, ReferenceTemperature, ReferenceTemperatureUOM)
VALUES (10, 1, 1000, 'kJ/kmol', 95, 1, 30001, 25, 'C'),
       (20, 2, NULL, NULL, NULL, 2, NULL, NULL, NULL),
       (21, 2, -5, 'kcal/kmole', 80, 1, 30001, NULL, NULL);
INSERT INTO RxnCoeffTable (CoefficientID, ReactionID, Coefficient, ComponentID, Phase, KineticExponent)
VALUES (101, 10, -1, 30001, 'liquid1', 1), (102, 10, 0, 30003, 'liquid1', NULL), (103, 10, 1, 30002, 'liquid1', NULL),
       (201, 20, -2, 30001, 'LIQUID2', 2), (202, 20, 1, 30002, 'solid', NULL),
       (211, 21, -1, 30001, 'gas', NULL), (212, 21, 1, 30003, 'gas', NULL);
INSERT INTO MaterialCommon (MaterialID, MaterialName, MaterialTypeID) VALUES
  (30001, 'A', 1), (30002, 'B', 1), (30003, 'Acetic acid', 1);
INSERT INTO ActualMaterialProperty (MaterialID, MaterialPropertyID, DoubleValue) VALUES (30001, 1, 60.05), (30002, 1, 78.11);
)sql";

// SequenceNumber runs against the ids: 41 comes before 40. Starting from 30001 alone, 41 then 40
// at 100 % ends in 30003, while 40 then 41 would end in 30002, so the order shows in the products.
const char* const kReactionChainSetSql = R"sql(
INSERT INTO ReactionDataSetTable VALUES (4, 'Chain', 'Shortcut');
INSERT INTO ReactionTable (ReactionID, ReactionDataSetID, Conversion, SequenceNumber, KeyComponentID)
VALUES (40, 4, 100, 2, 30001), (41, 4, 100, 1, 30003);
INSERT INTO RxnCoeffTable (CoefficientID, ReactionID, Coefficient, ComponentID, Phase)
VALUES (401, 40, -1, 30001, 'liquid1'), (402, 40, 1, 30003, 'liquid1'),
       (411, 41, -1, 30003, 'liquid1'), (412, 41, 1, 30002, 'liquid1');
INSERT INTO ActualMaterialProperty (MaterialID, MaterialPropertyID, DoubleValue) VALUES (30003, 1, 60.05);
)sql";

// Reaction 52 is 50 with the signs reversed. Reaction 51 lacks a conversion, and 52 lacks both
// heat and key.
const char* const kReactionModelSetsSql = R"sql(
INSERT INTO ReactionDataSetTable VALUES (5, 'Shortcut', 'Shortcut'), (6, 'Adsorption', 'LHHW'),
                                        (7, 'Glucose oxidation', 'Shortcut');
INSERT INTO ReactionTable (ReactionID, ReactionDataSetID, HeatOfReaction, HeatOfReactionUOM, Conversion, SequenceNumber,
                           KeyComponentID, ReferenceTemperature, ReferenceTemperatureUOM, NumberOfAdsorptionTerms)
VALUES (50, 5, -50000, 'J/mole', 50, 1, 30101, 25, 'C', NULL),
       (51, 5, -10000, 'J/mole', NULL, 2, 30105, NULL, NULL, NULL),
       (52, 5, NULL, NULL, 40, 3, NULL, NULL, NULL, NULL),
       (60, 6, NULL, NULL, NULL, 1, 30101, NULL, NULL, 2),
       (70, 7, -2803000, 'J/mole', 100, 1, 30107, 25, 'C', NULL);
INSERT INTO RxnCoeffTable (CoefficientID, ReactionID, Coefficient, ComponentID, Phase) VALUES
  (501, 50, -1, 30101, 'liquid1'), (502, 50, -1, 30102, 'liquid1'), (504, 50, 1, 30103, 'liquid1'),
  (511, 51, -1, 30101, 'liquid1'), (512, 51, 1, 30105, 'GAS'),
  (521, 52, -1, 30103, 'liquid1'), (522, 52, 1, 30101, 'liquid1'), (523, 52, 1, 30102, 'liquid1'),
  (601, 60, -1, 30101, 'liquid1'), (602, 60, -1, 30102, 'liquid1'), (603, 60, 1, 30103, 'liquid1'),
  (701, 70, -1, 30107, 'liquid1'), (702, 70, -6, 11507, 'gas'), (703, 70, 6, 11420, 'gas'),
  (704, 70, 6, 11450, 'liquid1');
INSERT INTO AdsorptionConstantCoefficients VALUES (60, 1, 1.5, 2.5, 3.5, 4.5);
)sql";

// Liquid, solid and ideal gas share one heat capacity of 1e5, so sensible heat is a plain product:
// 2 kmol warmed by 10 K take 2 * 1e5 * 10 = 2e6 J. The phase is only stored; it does not choose
// which properties are filled.
PureComponentData flatComponent(long id, const char* name, const char* phase, double molecularWeight) {
  PureComponentData d;
  d.materialID = d.constantsMaterialID = id;
  d.name = name;
  d.phase = phase;
  d.molecularWeight = molecularWeight;
  // DIPPR 105 with C2 = 1 and C4 = 0: rho = C1 below C3.
  d.liquidDensity = siBlock({10.0, 1.0, 5000.0, 0.0}, 1e35, 1e35);
  d.solidDensity = siBlock({10.0}, 1e35, 1e35);
  d.liquidHeatCapacity = siBlock({1e5}, 1e35, 1e35);
  d.solidHeatCapacity = siBlock({1e5}, 1e35, 1e35);
  d.idealGasHeatCapacity = siBlock({1e5}, 1e35, 1e35);
  return d;
}

// A and B together weigh what C weighs (50 + 30 = 80), and E weighs what A does, so A + B -> C and
// A -> E keep mass; changing one weight alone breaks that.
void addReactionComponents(ComponentLibrary& library) {
  library.add(flatComponent(kShortcutA, "A", "Liquid1", 50.0));
  library.add(flatComponent(kShortcutB, "B", "Liquid1", 30.0));
  library.add(flatComponent(kShortcutC, "C", "Liquid1", 80.0));
  library.add(flatComponent(kShortcutE, "E", "Gas", 50.0));
  library.add(flatComponent(kGlucoseID, "Glucose", "Solid", 180.15588));
  // Ideal-gas heat capacity: Perry's Chemical Engineers' Handbook, 8th ed., Table 2-156.
  PureComponentData co2 = flatComponent(kCarbonDioxideID, "Carbon Dioxide", "Gas", 44.0095);
  // Replaces the flat 1e5 with a curve in temperature; the carbon dioxide of ReactFixture keeps
  // the flat value.
  co2.idealGasHeatCapacity = siBlock({29370, 34540, 1428, 26400, 588}, 50, 5000);
  library.add(co2);
}

Array<Reaction> readReactionSet(long dataSetID) { return readDataSetReactions(dataSetID); }

ReactionModelData::ReactionModelData() {
  fixture.runSql(fixture.databasePath(dblayout::kMaterialsDatabase), kReactionModelSetsSql);
  fixture.connect();
  addReactionComponents(library);
}

}  // namespace bw::test
