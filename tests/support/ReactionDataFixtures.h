#pragma once
// Reaction data sets for tests, as SQL added to the materials schema.

#include "foundation/Array.h"
#include "platform/material/PureComponentData.h"
#include "properties/Reaction.h"
#include "support/MaterialTestData.h"
#include "support/ProjectFixture.h"

namespace bw::test {

// Material ids of the fixture's components.
inline constexpr long kReactantA = 30001;
inline constexpr long kProductB = 30002;
inline constexpr long kByproductC = 30003;

// Set 1 "Hydrolysis": reaction 10, A -> B (unit coefficients, "liquid1"), conversion 95,
//   key A, 1000 "kJ/kmol", with a coefficient row of 0 for C between the two.
// Set 2 "Dimerisation": reaction 20, 2 A -> B (A "LIQUID2", B "solid"), conversion null,
//   no key, heat null; reaction 21 (sequence 1, before 20), A -> C in "gas" at 80 %.
// Set 3 "Empty": no reactions.
// Materials: A (molecular weight 60.05), B (78.11) and C "Acetic acid" without one.
extern const char* const kReactionDataSetSql;

// Set 4 "Chain" (with kReactionDataSetSql): reaction 41, C -> B with key C, before reaction
// 40, A -> C with key A; unit coefficients, "liquid1". C gets a molecular weight of 60.05.
extern const char* const kReactionChainSetSql;

// In-memory components of the sets below (addReactionComponents): A, B, C and E with round
// molecular weights 50, 30, 80 and 50, so that A + B -> C and A -> E keep their mass to the
// last digit, and glucose and carbon dioxide with the formula weights of the atomic weights
// that give water's and oxygen's, so that the oxidation keeps its mass too. Water and
// oxygen are the standard in-memory components.
inline constexpr long kShortcutA = 30101;
inline constexpr long kShortcutB = 30102;
inline constexpr long kShortcutC = 30103;
inline constexpr long kShortcutE = 30105;  // a gas
inline constexpr long kGlucoseID = 30107;
inline constexpr long kCarbonDioxideID = 11420;

// Set 5 "Shortcut":
//   reaction 50: A + B -> C in "liquid1", key A, conversion 50, -50 kJ/mol (stored -50000
//     "J/mole"), reference temperature 25 "C";
//   reaction 51: A -> E, E in "GAS", key E (a product), conversion null, -10 kJ/mol;
//   reaction 52: C -> A + B, no key component, conversion 40, heat null.
// Set 6 "Adsorption" (LHHW): reaction 60, A + B -> C with two adsorption terms, one
//   adsorption row (1.5, 2.5, 3.5, 4.5) and no concentration-exponent rows.
// Set 7 "Glucose oxidation": reaction 70, C6H12O6 + 6 O2 -> 6 CO2 + 6 H2O, glucose and
//   water "liquid1", the gases "gas", key glucose, conversion 100, -2803 kJ/mol (the heat of
//   combustion of glucose).
extern const char* const kReactionModelSetsSql;

// A component with flat data: density 10 kmol/m3 in the condensed phases and a heat
// capacity of 1e5 J/(kmol K) in every phase; it does not evaporate.
PureComponentData flatComponent(long id, const char* name, const char* phase, double molecularWeight);
// Adds A, B, C, E, glucose and carbon dioxide to the library.
void addReactionComponents(ComponentLibrary& library);

// The reactions of a data set, read as the reaction operations read them.
Array<Reaction> readReactionSet(long dataSetID);

// A connected project whose materials database holds the model sets, with the standard
// in-memory components and those of the sets installed.
class ReactionModelData {
 public:
  ReactionModelData();
  ProjectFixture fixture;
  ComponentLibrary library{true};
};

}  // namespace bw::test
