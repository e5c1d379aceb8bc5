#pragma once
// Reaction data sets for tests, as SQL added to the materials schema.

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

}  // namespace bw::test
