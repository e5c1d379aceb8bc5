#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <string>
#include <vector>

#include "foundation/TextHelpers.h"
#include "platform/material/Materials.h"
#include "properties/Reaction.h"
#include "properties/ReactionSets.h"
#include "support/DbFiles.h"
#include "support/HostDoubles.h"
#include "support/ProjectFixture.h"
#include "support/ReactionDataFixtures.h"

namespace bw::test {
namespace {

constexpr long kUnknownMaterial = 99999;
constexpr const char *kOutOfBounds =
    "Attempted to access array member out-of-bounds";

// Reaction 10 in a unit the units table knows, and set 4 "Kinetic": reaction 40
// with every kinetic constant, two adsorption terms with one constants row, key
// component B (a product, stored as a solid), and coefficient rows
//   401 -1 A "GAS"  (exponent rows for terms 1 and 2: 0.7, null)
//   402  0 C         (an exponent row that must not be read)
//   403 -1 C "vapor"
//   404  2 B ""
// then reaction 41 with an unknown key component, nothing else given and one
// reactant of an unknown material.
const char *const kKineticSetSql = R"sql(
UPDATE ReactionTable SET HeatOfReactionUOM = 'kj/kmole' WHERE ReactionID = 10;
INSERT INTO ReactionDataSetTable VALUES (4, 'Kinetic', 'LHHW');
INSERT INTO ReactionTable VALUES
  (40, 4, -100, 'kj/kmole', 50, 1, 30002, 50, 'kj/kmole', 2, 'Mole Fraction', 1, 2, 3, 4, 5, 6, 7, 8, 2, 1e6, 0.5, 25, 'C'),
  (41, 4, NULL, NULL, NULL, 2, 99999, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL,
   NULL, NULL, NULL);
INSERT INTO RxnCoeffTable VALUES
  (401, 40, -1, 30001, 'GAS', 1, 0.5, NULL), (402, 40, 0, 30003, 'solid', 3, 3, 3),
  (403, 40, -1, 30003, 'vapor', NULL, NULL, 1.5), (404, 40, 2, 30002, '', 2, NULL, NULL),
  (411, 41, -1, 99998, 'liquid1', NULL, NULL, NULL);
INSERT INTO AdsorptionConstantCoefficients VALUES (40, 1, 1.5, NULL, 3, 4);
INSERT INTO AdsorptionConcentrationExponents VALUES (401, 1, 0.7), (401, 2, NULL), (402, 1, 9);
INSERT INTO ActualMaterialProperty (MaterialID, MaterialPropertyID, TextValue) VALUES (30002, 30, 'SOLID');
)sql";

std::vector<long> ids(const Array<PureComponent> &components) {
  std::vector<long> result;
  for (const PureComponent &c : components)
    result.push_back(c.getComponentID());
  return result;
}

// What a reaction read from its rows holds.
struct ReadReaction {
  const char *name;
  const Reaction &reaction;
  double heat, conversion, referenceTemperature;
  long key;
  std::vector<double> coefficients;
  std::vector<long> components;
  std::vector<int> phases;
};

void expectRead(const ReadReaction &c) {
  SCOPED_TRACE(c.name);
  const Reaction &r = c.reaction;
  EXPECT_DOUBLE_EQ(r.getHeatOfReaction(), c.heat);
  EXPECT_DOUBLE_EQ(r.getConversion(), c.conversion);
  EXPECT_NEAR(r.getReferenceTemperature(), c.referenceTemperature,
              1e-9 * c.referenceTemperature);
  EXPECT_EQ(r.getKeyComponent().getComponentID(), c.key);
  EXPECT_EQ(r.getComponentCount(), static_cast<int>(c.coefficients.size()));
  std::vector<double> coefficients;
  std::vector<int> phases;
  for (int i = 0; i < r.getComponentCount(); ++i) {
    coefficients.push_back(r.getCoefficient(i));
    phases.push_back(r.getPhaseIndex(i));
    EXPECT_EQ(r.getComponent(i).getComponentID(), c.components[i]);
  }
  EXPECT_EQ(coefficients, c.coefficients);
  EXPECT_EQ(phases, c.phases);
  EXPECT_EQ(ids(r.getComponents()), c.components);
  EXPECT_EQ(r.getReactionType(), "") << "set by the reader, not the row";
}

class ReactionTest : public ::testing::Test {
protected:
  ReactionTest() {
    const std::string materials =
        fixture.databasePath(dblayout::kMaterialsDatabase);
    fixture.runSql(materials, kReactionDataSetSql);
    fixture.runSql(materials, kKineticSetSql);
    fixture.connect();
    Materials::Instance()->CleanUpPureComponentArray();
  }
  ~ReactionTest() override {
    Materials::Instance()->CleanUpPureComponentArray();
  }

  // The reactions of a data set, as the reaction operations read them.
  static std::vector<Reaction> readSet(long dataSetID) {
    std::vector<Reaction> reactions;
    CReactionTableSet set;
    if (set.OpenSet(dataSetID))
      for (; !set.IsEOF(); set.MoveNext())
        reactions.emplace_back(set);
    set.CloseSet();
    return reactions;
  }

  template <typename T> static std::vector<T> toVector(const Array<T> &list) {
    return std::vector<T>(list.begin(), list.end());
  }

  ProjectFixture fixture;
  MessageCapture messages;
};

TEST_F(ReactionTest, RowValuesAreConvertedAndMissingOnesTakeTheirDefaults) {
  const std::vector<Reaction> set1 = readSet(1), set2 = readSet(2),
                              set4 = readSet(4);
  ASSERT_EQ(set1.size(), 1u);
  ASSERT_EQ(set2.size(), 2u);
  ASSERT_EQ(set4.size(), 2u);
  const ReadReaction cases[] = {
      {"10: a 0 row is skipped",
       set1[0],
       1e6,
       95,
       298.15,
       kReactantA,
       {-1, 1},
       {kReactantA, kProductB},
       {0, 0}},
      {"21: first by sequence",
       set2[0],
       -5 * 4186.8,
       80,
       1e35,
       kReactantA,
       {-1, 1},
       {kReactantA, kByproductC},
       {2, 2}},
      {"20: nulls",
       set2[1],
       0,
       100,
       1e35,
       0,
       {-2, 1},
       {kReactantA, kProductB},
       {1, 3}},
      {"40: GAS, vapor and empty",
       set4[0],
       -1e5,
       50,
       298.15,
       kProductB,
       {-1, -1, 2},
       {kReactantA, kByproductC, kProductB},
       {2, 0, 0}},
      {"41: unknown key", set4[1], 0, 100, 1e35, 0, {-1}, {0}, {0}},
  };
  for (const ReadReaction &c : cases)
    expectRead(c);
  EXPECT_EQ(set2[1].getConcentrationBasis(), "Molarity");
  EXPECT_EQ(set2[1].getActivationEnergy(), 0);
  EXPECT_EQ(set2[1].getDrivingForceCoeffDTerm2(), 0);
  EXPECT_EQ(set2[1].getPreExponentialConstant(), 0);
  EXPECT_EQ(set2[1].getKineticExponent(0), 2);
  EXPECT_EQ(set2[1].getKineticExponent(1), 0) << "null";
  // Only the two unknown materials of reaction 41 are reported, once each.
  EXPECT_EQ(messages.messages().size(), 2u);
  for (const std::string &m : messages.messages())
    EXPECT_NE(m.find("was not found"), std::string::npos) << m;
}

// A reaction reacts only as its rows give it: every row a coefficient other than 0, and the
// coefficients times the molecular weights summing to 0 within 1e-3 of what reacts; else its
// fault names the first component and its row, or the imbalance and the row most likely
// mistyped, and a reader leaves it out.
TEST_F(ReactionTest, AReactionWhoseRowsCannotReactSaysWhy) {
  const std::vector<Reaction> set1 = readSet(1), set2 = readSet(2), set4 = readSet(4);
  messages.clear();
  const struct {
    const char *name;
    const Reaction &reaction;
    std::string fault;
  } cases[] = {
      {"10: a row of 0", set1[0], "gives component 30003 a coefficient of 0 in its coefficient row CoefficientID 102"},
      {"20: 2 A -> B of 120.1 and 78.11 kg/kmol", set2[1],
       "has coefficients which sum to -41.99 kg/kmol, beyond 1e-3 of the "
       "120.1 kg/kmol that react: the reaction would make or lose mass; its coefficient row CoefficientID 201 "
       "gives component 30001 -2, which alone would balance it as " + formatGeneral(-2 + 41.99 / 60.05, 10)},
      {"21: C gives no molecular weight", set2[0],
       "has component 30003 in its coefficient row CoefficientID 212, which gives no molecular weight to balance it "
       "by"},
      {"40: a row of 0 first", set4[0],
       "gives component 30003 a coefficient of 0 in its coefficient row CoefficientID 402"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.reaction.getCoefficientFault(), c.fault);
  }
  // A coefficient not given, and no row at all.
  fixture.runSql(fixture.databasePath(dblayout::kMaterialsDatabase),
                 "UPDATE RxnCoeffTable SET Coefficient = NULL WHERE "
                 "CoefficientID = 103; DELETE FROM RxnCoeffTable WHERE "
                 "ReactionID = 21;");
  Materials::Instance()->CleanUpPureComponentArray();
  EXPECT_EQ(readSet(1)[0].getCoefficientFault(),
            "gives component 30003 a coefficient of 0 in its coefficient row CoefficientID 102");
  EXPECT_EQ(readSet(2)[0].getCoefficientFault(), "has no coefficient row");
  fixture.runSql(fixture.databasePath(dblayout::kMaterialsDatabase),
                 "DELETE FROM RxnCoeffTable WHERE CoefficientID = 102;");
  EXPECT_EQ(readSet(1)[0].getCoefficientFault(),
            "gives component 30002 no coefficient in its coefficient row CoefficientID 103");
}

// Weights typed to a decimal: a reaction that misses its balance by at most 1e-3 of the mass
// that reacts runs, its largest product's coefficient moved so that it balances exactly; one
// that misses by more is refused naming the sum and the row whose change alone balances it.
TEST_F(ReactionTest, AnImbalanceWithinAThousandthIsClosedOnTheLargestProduct) {
  // W + X -> Y + Z: 100 + 50 kg/kmol react to Y of 120 kg/kmol and more, and Z of 30.
  fixture.runSql(fixture.databasePath(dblayout::kMaterialsDatabase), R"sql(
INSERT INTO MaterialCommon (MaterialID, MaterialName, MaterialTypeID) VALUES
  (30011, 'W', 1), (30012, 'X', 1), (30013, 'Y', 1), (30014, 'Z', 1);
INSERT INTO ActualMaterialProperty (MaterialID, MaterialPropertyID, DoubleValue) VALUES
  (30011, 1, 100), (30012, 1, 50), (30013, 1, 120), (30014, 1, 30);
INSERT INTO ReactionDataSetTable VALUES (8, 'Typed', 'Shortcut');
INSERT INTO ReactionTable (ReactionID, ReactionDataSetID, Conversion, SequenceNumber, KeyComponentID)
VALUES (80, 8, 100, 1, 30011);
INSERT INTO RxnCoeffTable (CoefficientID, ReactionID, Coefficient, ComponentID, Phase)
VALUES (801, 80, -1, 30011, 'liquid1'), (802, 80, -1, 30012, 'liquid1'), (803, 80, 1, 30014, 'liquid1'),
       (804, 80, 1, 30013, 'liquid1');
)sql");
  const struct {
    double relative;  // what the reaction makes (> 0) or loses, per mass that reacts
    bool refused;
  } cases[] = {{0, false}, {5e-7, false}, {1e-5, false}, {-1e-5, false}, {9.9e-5, false}, {5.1e-4, false},
               {-9.9e-4, false}, {2e-3, true}, {-2e-3, true}, {0.5, true}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.relative);
    const double y = 120 + 150 * c.relative;
    fixture.runSql(fixture.databasePath(dblayout::kMaterialsDatabase),
                   "UPDATE ActualMaterialProperty SET DoubleValue = " +
                       formatGeneral(y, 17) +
                       " WHERE MaterialID = 30013 AND MaterialPropertyID = 1;");
    Materials::Instance()->CleanUpPureComponentArray();
    const std::vector<Reaction> set = readSet(8);
    ASSERT_EQ(set.size(), 1u);
    const Reaction &r = set[0];
    if (c.refused) {
      // Y, the heaviest product, changes least; its coefficient would be 120 / y.
      EXPECT_EQ(r.getCoefficientFault(),
                "has coefficients which sum to " + formatGeneral(150 * c.relative) +
                    " kg/kmol, beyond 1e-3 of the 150 kg/kmol that react: the "
                    "reaction would make or lose mass; its coefficient row CoefficientID 804 gives component 30013 "
                    "1, which alone would balance it as " + formatGeneral(1 - 150 * c.relative / y, 10));
      continue;
    }
    EXPECT_EQ(r.getCoefficientFault(), "");
    EXPECT_NEAR(r.getClosedImbalance(), std::fabs(c.relative), 1e-12);
    // Only Y moves, by what it weighs too much or too little.
    ASSERT_EQ(r.getComponentCount(), 4);
    EXPECT_EQ(r.getCoefficient(0), -1);
    EXPECT_EQ(r.getCoefficient(1), -1);
    EXPECT_EQ(r.getCoefficient(2), 1);
    EXPECT_NEAR(r.getCoefficient(3), 120 / y, 1e-15);
    const double made = r.getCoefficient(2) * 30 + r.getCoefficient(3) * y;
    EXPECT_NEAR(made, 150, 150 * 1e-15) << "the closed reaction keeps its mass";
    if (c.relative != 0)
      EXPECT_EQ(r.closureText(),
                "the coefficient of its largest product, component 30013, as " +
                    formatGeneral(r.getCoefficient(3), 10) + " for 1");
    else
      EXPECT_EQ(r.closureText(), "");
  }
}

TEST_F(ReactionTest, KineticConstantsAndAdsorptionTermsArePaddedWithZeros) {
  const Reaction r = readSet(4)[0];
  messages.clear(); // reaction 41's unknown materials
  EXPECT_DOUBLE_EQ(r.getActivationEnergy(), 5e4);
  EXPECT_EQ(r.getAdsorptionPower(), 2);
  EXPECT_EQ(r.getConcentrationBasis(), "Mole Fraction");
  const double driving[] = {
      r.getDrivingForceCoeffATerm1(), r.getDrivingForceCoeffATerm2(),
      r.getDrivingForceCoeffBTerm1(), r.getDrivingForceCoeffBTerm2(),
      r.getDrivingForceCoeffCTerm1(), r.getDrivingForceCoeffCTerm2(),
      r.getDrivingForceCoeffDTerm1(), r.getDrivingForceCoeffDTerm2()};
  for (int i = 0; i < 8; ++i)
    EXPECT_EQ(driving[i], i + 1) << i;
  EXPECT_EQ(r.getNumberOfAdsorptionTerms(), 2);
  EXPECT_EQ(r.getPreExponentialConstant(), 1e6);
  EXPECT_EQ(r.getTemperatureExponent(), 0.5);

  // Per coefficient: the row of 0 (with exponents 3) is left out of every list.
  std::vector<double> kinetic, term1, term2;
  for (int i = 0; i < r.getComponentCount(); ++i) {
    kinetic.push_back(r.getKineticExponent(i));
    term1.push_back(r.getDrivingForceExponentTerm1(i));
    term2.push_back(r.getDrivingForceExponentTerm2(i));
  }
  EXPECT_EQ(kinetic, (std::vector<double>{1, 0, 2}));
  EXPECT_EQ(term1, (std::vector<double>{0.5, 0, 0}));
  EXPECT_EQ(term2, (std::vector<double>{0, 1.5, 0}));

  // One constants row for two terms: the second term is 0, a null coefficient
  // too.
  const struct {
    double (Reaction::*get)(int) const;
    double first;
  } terms[] = {{&Reaction::getAdsorptionCoefficientA, 1.5},
               {&Reaction::getAdsorptionCoefficientB, 0},
               {&Reaction::getAdsorptionCoefficientC, 3},
               {&Reaction::getAdsorptionCoefficientD, 4}};
  for (const auto &t : terms) {
    EXPECT_EQ((r.*t.get)(0), t.first);
    EXPECT_EQ((r.*t.get)(1), 0);
    EXPECT_EQ((r.*t.get)(2), 0) << "past the end: 0";
  }
  // Exponents by coefficient * 2 + term: only the first coefficient has rows;
  // the skipped row's 9 is never read.
  std::vector<double> exponents;
  for (int coefficient = 0; coefficient < 3; ++coefficient)
    for (int term = 0; term < 2; ++term)
      exponents.push_back(r.getConcentrationExponent(coefficient, term));
  EXPECT_EQ(exponents, (std::vector<double>{0.7, 0, 0, 0, 0, 0}));
  EXPECT_EQ(r.getConcentrationExponent(3, 0), 0);
  EXPECT_EQ(r.getConcentrationExponent(2000000000, 2000000000), 0)
      << "no overflow into a valid index";
  EXPECT_TRUE(messages.messages().empty()) << "past the end is no error";

  EXPECT_EQ(r.getAdsorptionCoefficientA(-1), 0);
  EXPECT_EQ(r.getConcentrationExponent(0, -1), 0);
  EXPECT_EQ(messages.messages(),
            (std::vector<std::string>{kOutOfBounds, kOutOfBounds}));
}

TEST_F(ReactionTest, WithoutAdsorptionTermsTheirListsStayEmpty) {
  // Adsorption rows stored for reaction 10 are not read while it has no terms.
  fixture.runSql(
      fixture.databasePath(dblayout::kMaterialsDatabase),
      "INSERT INTO AdsorptionConstantCoefficients VALUES (10, 1, 5, 5, 5, 5);"
      "INSERT INTO AdsorptionConcentrationExponents VALUES (101, 1, 5);");
  const Reaction r = readSet(1)[0];
  EXPECT_EQ(r.getNumberOfAdsorptionTerms(), 0);
  EXPECT_EQ(r.getAdsorptionCoefficientA(0), 0);
  EXPECT_EQ(r.getAdsorptionCoefficientD(0), 0);
  EXPECT_EQ(r.getConcentrationExponent(0, 0), 0);
  EXPECT_TRUE(messages.messages().empty());
}

TEST_F(ReactionTest, KeyComponentCoefficientComesFromTheReactants) {
  std::vector<Reaction> set2 = readSet(2), set4 = readSet(4);
  Reaction &gasReactant =
      set2[0]; // key A, a reactant in "gas"; A itself is a liquid
  EXPECT_EQ(gasReactant.getKeyPhase(), LIQUID1);
  EXPECT_EQ(gasReactant.getKeyComponentCoefficient(), -1);
  EXPECT_EQ(gasReactant.getKeyPhase(), VAPOR) << "the reactant's phase";

  Reaction &keyProduct = set4[0]; // key B, a product, stored as a solid
  EXPECT_EQ(keyProduct.getKeyPhase(), SOLID);
  EXPECT_EQ(keyProduct.getKeyComponentCoefficient(), 0);
  EXPECT_EQ(keyProduct.getKeyPhase(), SOLID) << "unchanged";
  EXPECT_TRUE(keyProduct.isProduct(PureComponent(kProductB)));
  EXPECT_FALSE(keyProduct.isProduct(PureComponent(kReactantA)));
  EXPECT_EQ(toVector(keyProduct.getReactantCoefficients()),
            (std::vector<double>{-1, -1}));
  EXPECT_EQ(toVector(keyProduct.getReactantPhases()), (std::vector<int>{2, 0}));
  EXPECT_EQ(ids(keyProduct.getReactantComponents()),
            (std::vector<long>{kReactantA, kByproductC}));

  EXPECT_EQ(set2[1].getKeyComponentCoefficient(), 0) << "no key component";
  // Neither the key nor the reactant is a known material: they are not the same
  // component.
  EXPECT_EQ(set4[1].getComponent(0).getComponentID(), 0);
  EXPECT_EQ(set4[1].getKeyComponentCoefficient(), 0);
}

TEST_F(ReactionTest, WithoutCoefficientRowsTheReactionKeepsItsOtherValues) {
  fixture.runSql(fixture.databasePath(dblayout::kMaterialsDatabase),
                 "DROP TABLE RxnCoeffTable;");
  const std::vector<Reaction> reactions = readSet(1);
  ASSERT_EQ(reactions.size(), 1u);
  EXPECT_EQ(reactions[0].getComponentCount(), 0);
  EXPECT_EQ(reactions[0].getConversion(), 95);
  EXPECT_EQ(reactions[0].getKeyComponent().getComponentID(), kReactantA);
  ASSERT_EQ(messages.messages().size(), 1u);
  EXPECT_NE(messages.messages()[0].find("RxnCoeffTable"), std::string::npos)
      << messages.messages()[0];

  CReactionTableSet atEnd;
  ASSERT_TRUE(atEnd.OpenSet(3));
  EXPECT_EQ(Reaction(atEnd).getConversion(), 0)
      << "an empty set gives the default reaction";
}

TEST(ReactionRecord, DefaultCopyAndBadIndexes) {
  MessageCapture messages;
  Reaction empty;
  const double numbers[] = {
      empty.getHeatOfReaction(),         empty.getConversion(),
      empty.getActivationEnergy(),       empty.getAdsorptionPower(),
      empty.getPreExponentialConstant(), empty.getTemperatureExponent(),
      empty.getReferenceTemperature(),   empty.getDrivingForceCoeffATerm1(),
      empty.getDrivingForceCoeffDTerm2()};
  for (double n : numbers)
    EXPECT_EQ(n, 0);
  EXPECT_EQ(empty.getNumberOfAdsorptionTerms(), 0);
  EXPECT_EQ(empty.getComponentCount(), 0);
  EXPECT_EQ(empty.getKeyPhase(), LIQUID1);
  EXPECT_EQ(empty.getKeyComponent().getComponentID(), 0);
  EXPECT_EQ(empty.getConcentrationBasis(), "");
  EXPECT_EQ(empty.getKeyComponentCoefficient(), 0);
  EXPECT_TRUE(messages.messages().empty());

  EXPECT_EQ(empty.getCoefficient(0), 0);
  EXPECT_EQ(empty.getComponent(-1).getComponentID(), 0);
  EXPECT_EQ(empty.getPhaseIndex(3), 0);
  empty.setCoefficient(0, -4);
  EXPECT_EQ(empty.getComponentCount(), 0) << "a bad index writes nothing";
  EXPECT_EQ(messages.messages(), std::vector<std::string>(4, kOutOfBounds));

  empty.setReactionType("Power Law");
  Reaction copy = empty;
  copy.setReactionType("LHHW");
  EXPECT_EQ(empty.getReactionType(), "Power Law");
  EXPECT_EQ(copy.getReactionType(), "LHHW");
  copy = copy;
  EXPECT_EQ(copy.getReactionType(), "LHHW");
}

TEST(ReactionModelSets, ReadAsWritten) {
  ReactionModelData data;
  MessageCapture messages;
  const Array<Reaction> shortcut = readReactionSet(5), adsorption = readReactionSet(6),
                        glucose = readReactionSet(7);
  ASSERT_EQ(shortcut.getCount(), 3);
  ASSERT_EQ(adsorption.getCount(), 1);
  ASSERT_EQ(glucose.getCount(), 1);
  // kJ/mol stored as J/mole, 25 C.
  const ReadReaction cases[] = {
      {"50: kJ/mol and C", shortcut[0], -5.0e7, 50, 298.15, kShortcutA, {-1, -1, 1},
       {kShortcutA, kShortcutB, kShortcutC}, {0, 0, 0}},
      {"51: null conversion, GAS", shortcut[1], -1.0e7, 100, 1e35, kShortcutE, {-1, 1}, {kShortcutA, kShortcutE},
       {0, 2}},
      {"52: null heat, no key", shortcut[2], 0, 40, 1e35, 0, {-1, 1, 1}, {kShortcutC, kShortcutA, kShortcutB},
       {0, 0, 0}},
      {"70: glucose", glucose[0], -2.803e9, 100, 298.15, kGlucoseID, {-1, -6, 6, 6},
       {kGlucoseID, kOxygenID, kCarbonDioxideID, kWaterID}, {0, 2, 2, 0}},
  };
  for (const ReadReaction &c : cases)
    expectRead(c);

  // Two terms, one adsorption row: each list holds the row's value, then 0; no exponent
  // rows: 0 for every coefficient and term.
  const Reaction &r = adsorption[0];
  EXPECT_EQ(r.getNumberOfAdsorptionTerms(), 2);
  const double first[] = {r.getAdsorptionCoefficientA(0), r.getAdsorptionCoefficientB(0),
                          r.getAdsorptionCoefficientC(0), r.getAdsorptionCoefficientD(0)};
  const double second[] = {r.getAdsorptionCoefficientA(1), r.getAdsorptionCoefficientB(1),
                           r.getAdsorptionCoefficientC(1), r.getAdsorptionCoefficientD(1)};
  EXPECT_EQ(std::vector<double>(std::begin(first), std::end(first)), (std::vector<double>{1.5, 2.5, 3.5, 4.5}));
  EXPECT_EQ(std::vector<double>(std::begin(second), std::end(second)), (std::vector<double>{0, 0, 0, 0}));
  for (int coefficient = 0; coefficient < 3; ++coefficient)
    for (int term = 0; term < 2; ++term)
      EXPECT_EQ(r.getConcentrationExponent(coefficient, term), 0) << coefficient << ", " << term;
  EXPECT_TRUE(messages.messages().empty());
}

TEST_F(ReactionTest, SetCoefficientChangesOnlyThatCopy) {
  const Reaction read = readSet(1)[0];
  Reaction changed = read;
  changed.setCoefficient(1, 3);
  EXPECT_EQ(changed.getCoefficient(1), 3);
  EXPECT_EQ(read.getCoefficient(1), 1);
  EXPECT_TRUE(changed.isProduct(PureComponent(kProductB)));
  changed.setCoefficient(1, -3);
  EXPECT_FALSE(changed.isProduct(PureComponent(kProductB)));
  EXPECT_EQ(changed.getReactantCoefficients().getCount(), 2);
}

} // namespace
} // namespace bw::test
