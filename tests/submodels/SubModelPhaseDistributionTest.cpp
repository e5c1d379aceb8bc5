/*
 * Drives SubModelPhaseDistribution through its calculation cases and compares the kmol and kg that
 * land in each phase with hand-worked numbers. A test loads the contents and parallel lists, whose
 * entries pair up by position, then runs a case; the model leaves the input as state 0 and the
 * result as state 1. Cases 1001 to 1005 move material between phases and conserve it, while 1006
 * to 1010 give only a portion taken from the input. Contents, lists and percentages must be set
 * before the run, since the run produces the states and messages that the checks read.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "foundation/MaterialHelpers.h"
#include "foundation/OperationDefaultsTable.h"
#include "submodels/material/SubModelPhaseDistribution.h"
#include "support/ContentsTestSupport.h"
#include "support/FeedFixture.h"
#include "support/MaterialTestData.h"
#include "support/NeighbourFakes.h"

namespace bw {
namespace {

using test::kBenzeneID;
using test::kNitrogenID;
using test::kSodiumChlorideID;
using test::kTolueneID;
using test::kWaterID;

// Turns literal lists into the model's Array type, keeping order, repeats and length. The tests
// rely on this: short lists, duplicate rows and names that are no phase reach the model as
// written.
Array<std::string> names(const std::vector<const char*>& list) {
  Array<std::string> result;
  for (const char* name : list) result.add(name);
  return result;
}

Array<double> values(const std::vector<double>& list) {
  Array<double> result;
  for (double v : list) result.add(v);
  return result;
}

Array<PureComponent> componentsOf(const std::vector<long>& ids) {
  Array<PureComponent> result;
  for (long id : ids) result.add(PureComponent(id));
  return result;
}

double molesOf(const Contents& c, PHASE phase, long id) { return c.getComponentMolesInPhase(phase, PureComponent(id)); }

// Copies the codes into a vector so that one comparison covers their number, order and repeats,
// not just their presence.
std::vector<long> codesOf(const Model& model) {
  const Array<long>& codes = *model.getMessageCodes();
  return std::vector<long>(codes.begin(), codes.end());
}

// Runs the case and answers the result (state 1).
Contents runCase(SubModelPhaseDistribution& model, int calculationCase) {
  model.setCalculationCase(calculationCase);
  model.run();
  // This check does not stop the test, so the next line guards the index itself: with no second
  // state the caller gets empty contents and its own checks run on those.
  EXPECT_EQ(model.getContentsStates()->getCount(), 2);
  return model.getContentsStates()->getCount() > 1 ? (*model.getContentsStates())[1] : Contents();
}

// The result holds no more of any component in any phase than the input.
void expectTakenFrom(const Contents& taken, const Contents& input) {
  // Walks the phases of the portion, not of the input, so material left behind is no failure. It
  // suits cases that take from a phase without changing it; a component moved to a new phase would
  // exceed the input there.
  for (PHASE p : kAllPhases)
    for (const Composition& c : taken.getCompositionListInPhase(p))
      EXPECT_LE(taken.getComponentMolesInPhase(p, c.getComponent()),
                input.getComponentMolesInPhase(p, c.getComponent()) + 1e-9)
          << c.getComponent().getCommonName() << " in " << getPhaseName(p);
}

class SubModelPhaseDistributionTest : public ::testing::Test {
 protected:
  test::ComponentLibrary library{true};
  // GoogleTest builds a new fixture for each test, so the library and these ambient values, 298.15
  // K and 101325 Pa, are set up again every time.
  test::ScopedOperationDefaults defaults{{{OperationDefaultsTable::kAmbientTemperatureId, 298.15},
                                          {OperationDefaultsTable::kAmbientPressureId, 101325.0}}};
};

TEST_F(SubModelPhaseDistributionTest, RowsOfOneComponentAboveAHundredPercentAreScaledAndMoveTheWholePhase) {
  SubModelPhaseDistribution model;
  model.setContents(test::fourPhaseContents());
  // Both rows name water in LIQUID1 and together ask for 70 + 50 = 120 %. Each is scaled by
  // 100/120, so the 10 kmol split into 5.833 to SOLID and 4.167 to VAPOR and none is left.
  model.setComponents(componentsOf({kWaterID, kWaterID}));
  // Phase names match whatever their case, and "Gas" in the next list stands for VAPOR.
  model.setFromPhases(names({"LIQUID1", "liquid1"}));
  model.setToPhases(names({"SOLID", "Gas"}));
  model.setDistributionPercents(values({70, 50}));
  const Contents result = runCase(model, 1001);

  // One message for the component, although two rows took part in the excess.
  EXPECT_EQ(codesOf(model), std::vector<long>({10000429}));
  EXPECT_NE((*model.getMessages())[0].find("Water"), std::string::npos);
  EXPECT_NEAR(molesOf(result, SOLID, kWaterID), 10.0 * 70.0 / 120.0, 1e-9);
  EXPECT_NEAR(molesOf(result, VAPOR, kWaterID), 10.0 * 50.0 / 120.0, 1e-9);
  EXPECT_NEAR(molesOf(result, LIQUID1, kWaterID), 0.0, 1e-9);
  EXPECT_NEAR(molesOf(result, LIQUID1, kBenzeneID), 5.0, 1e-9);
}

// Water is named with 0 %; benzene's row has only a source phase, so its destination is
// that phase; toluene has no row and two default rows for LIQUID2, of which the first
// applies; vapour has no row and no default and stays.
TEST_F(SubModelPhaseDistributionTest, RowsWithoutDestinationsAndDefaultRowsMoveNothingTwice) {
  SubModelPhaseDistribution model;
  const Contents input = test::fourPhaseContents();
  model.setContents(input);
  model.setComponents(componentsOf({kWaterID, kBenzeneID, kSodiumChlorideID}));
  // The lists are uneven: four sources, one destination and two percentages for three components.
  // Salt gets neither a destination nor a percentage, so its 2 kmol stay in SOLID.
  model.setFromPhases(names({"LIQUID1", "LIQUID1", "Liquid", "SOLID"}));  // "Liquid" is no phase
  model.setToPhases(names({"VAPOR"}));
  model.setDistributionPercents(values({0, 60}));
  model.setDefaultFromPhases(names({"LIQUID2", "LIQUID2"}));
  model.setDefaultToPhases(names({"SOLID", "VAPOR"}));
  const Contents result = runCase(model, 1001);

  EXPECT_TRUE(codesOf(model).empty());
  EXPECT_NEAR(molesOf(result, LIQUID1, kWaterID), 10.0, 1e-9);
  EXPECT_NEAR(molesOf(result, VAPOR, kWaterID), 0.0, 1e-9);
  EXPECT_NEAR(molesOf(result, LIQUID1, kBenzeneID), 5.0, 1e-9);
  // A default row carries no percentage and moves the whole phase, here all 4 kmol of toluene. The
  // second row for LIQUID2 would have sent it to VAPOR.
  EXPECT_NEAR(molesOf(result, SOLID, kTolueneID), 4.0, 1e-9);
  EXPECT_NEAR(molesOf(result, VAPOR, kTolueneID), 0.0, 1e-9);
  EXPECT_NEAR(molesOf(result, SOLID, kSodiumChlorideID), 2.0, 1e-9);
  EXPECT_NEAR(molesOf(result, VAPOR, kNitrogenID), 1.0, 1e-9);
  EXPECT_NEAR(result.getMass(), input.getMass(), 1e-9 * input.getMass());
}

TEST_F(SubModelPhaseDistributionTest, PhaseChangesConserveEveryComponent) {
  Contents input = test::fourPhaseContents();
  // None of the rows or defaults below names the cell phase, so these 0.5 kmol must come through
  // every case untouched, even though water itself is being moved elsewhere.
  input.addComponentToPhase(CELL1, PureComponent(kWaterID), 0.5);
  struct Case {
    int calculationCase;
    std::vector<long> components;
    std::vector<double> percents;
    std::vector<const char*> from, to;
    double percent;  // of the case's phase, 1e35 for per component
  };
  const Case cases[] = {
      {1001, {kWaterID, kBenzeneID, kSodiumChlorideID}, {30, 100, 50}, {"LIQUID1", "LIQUID1", "SOLID"},
       {"VAPOR", "LIQUID2", "LIQUID1"}, 1e35},
      {1002, {kSodiumChlorideID}, {40}, {}, {}, 1e35},
      {1002, {}, {}, {}, {}, 35},
      {1003, {kNitrogenID}, {25}, {}, {}, 1e35},
      {1003, {}, {}, {}, {}, 60},
      {1004, {kWaterID, kTolueneID}, {20, 70}, {}, {}, 1e35},
      {1005, {kBenzeneID, kTolueneID}, {35, 100}, {}, {}, 1e35},
  };
  for (const Case& c : cases) {
    SubModelPhaseDistribution model;
    model.setContents(input);
    model.setComponents(componentsOf(c.components));
    model.setDistributionPercents(values(c.percents));
    model.setFromPhases(names(c.from));
    model.setToPhases(names(c.to));
    model.setDefaultFromPhases(names({"VAPOR"}));
    model.setDefaultToPhases(names({"LIQUID1"}));
    // Both flat percentages get the same number, which lets one table serve dissolving and
    // condensing. At 1e35 they count as not given and the percentages listed per component apply.
    model.setPercentSolidsDissolved(c.percent);
    model.setPercentVaporCondensed(c.percent);
    const Contents result = runCase(model, c.calculationCase);
    SCOPED_TRACE(c.calculationCase);
    EXPECT_NEAR(result.getMass(), input.getMass(), 1e-9 * input.getMass());
    // Total mass alone could hide one component gained and another lost, so each component is
    // balanced as well.
    test::expectBalance(test::componentTotals(result), test::componentTotals(input), 1e-9 * input.getMoles());
    EXPECT_NEAR(result.getMolesInPhase(CELL1), 0.5, 1e-12);
    // Each case moves something out of the phase it works on.
    EXPECT_GT(std::fabs(result.getMolesInPhase(LIQUID1) - input.getMolesInPhase(LIQUID1)) +
                  std::fabs(result.getMolesInPhase(VAPOR) - input.getMolesInPhase(VAPOR)),
              1e-6);
  }
}

TEST_F(SubModelPhaseDistributionTest, DissolvingAndCondensingByPercentage) {
  const Contents input = test::fourPhaseContents();
  {
    SubModelPhaseDistribution model;
    model.setContents(input);
    model.setPercentSolidsDissolved(150);
    const Contents result = runCase(model, 1002);
    // A percentage above 100 is cut to 100 and reads back so after the run; the cut gives no
    // message.
    EXPECT_EQ(model.getPercentSolidsDissolved(), 100.0);
    EXPECT_NEAR(result.getMolesInPhase(SOLID), 0.0, 1e-12);
    EXPECT_NEAR(molesOf(result, LIQUID1, kSodiumChlorideID), 2.0, 1e-9);
    EXPECT_NEAR(molesOf(result, VAPOR, kNitrogenID), 1.0, 1e-9);
    EXPECT_TRUE(codesOf(model).empty());
  }
  {
    // No solid but a percentage: reported, and the other phases come through unchanged.
    const Contents liquid = test::makeContents({{LIQUID1, kWaterID, 10.0}, {VAPOR, kNitrogenID, 1.0}});
    SubModelPhaseDistribution model;
    model.setContents(liquid);
    model.setPercentSolidsDissolved(30);
    const Contents result = runCase(model, 1002);
    EXPECT_EQ(codesOf(model), std::vector<long>({10000474}));
    EXPECT_NEAR(molesOf(result, LIQUID1, kWaterID), 10.0, 1e-9);
    EXPECT_NEAR(molesOf(result, VAPOR, kNitrogenID), 1.0, 1e-9);
  }
  {
    // Per component: a listed component with neither solid nor vapour is reported.
    SubModelPhaseDistribution model;
    model.setContents(input);
    model.setComponents(componentsOf({kSodiumChlorideID, kBenzeneID}));
    // One percentage for two components: salt dissolves by 40 % of 2 kmol, giving 0.8 in LIQUID1
    // and 1.2 left in SOLID, while benzene has no percentage and only draws the message.
    model.setDistributionPercents(values({40}));
    const Contents result = runCase(model, 1002);
    EXPECT_EQ(codesOf(model), std::vector<long>({10000329}));
    EXPECT_NE((*model.getMessages())[0].find("Benzene"), std::string::npos);
    EXPECT_NEAR(molesOf(result, LIQUID1, kSodiumChlorideID), 0.8, 1e-9);
    EXPECT_NEAR(molesOf(result, SOLID, kSodiumChlorideID), 1.2, 1e-9);
  }
  {
    SubModelPhaseDistribution model;
    model.setContents(input);
    // Zero is a given value, unlike 1e35: the case runs and leaves each phase as it was.
    model.setPercentVaporCondensed(0);
    const Contents result = runCase(model, 1003);
    for (PHASE p : kAllPhases) EXPECT_NEAR(result.getMolesInPhase(p), input.getMolesInPhase(p), 1e-9) << getPhaseName(p);
  }
}

// Moisture is liquid over the whole wet cake, so S kg of solid hold S m / (100 - m) kg of liquid.
// Half of the 20 kg of salt is retained, S = 10, and 20 % moisture gives 10 x 20 / 80 = 2.5 kg. At
// 100 % the divisor is zero, so the case takes all 150 kg of liquid and reports it.
TEST_F(SubModelPhaseDistributionTest, ACakeHoldsItsMoistureOnTheWetBasis) {
  const double saltMW = PureComponent(kSodiumChlorideID).getMolecularWeight();
  const double waterMW = PureComponent(kWaterID).getMolecularWeight();
  const double benzeneMW = PureComponent(kBenzeneID).getMolecularWeight();
  // 20 kg of salt, 100 kg of LIQUID1 and 50 kg of LIQUID2.
  const Contents slurry = test::makeContents(
      {{SOLID, kSodiumChlorideID, 20.0 / saltMW}, {LIQUID1, kWaterID, 100.0 / waterMW}, {LIQUID2, kBenzeneID, 50.0 / benzeneMW}});
  const struct {
    double moisture;
    double liquid;  // kg in the cake
    bool allLiquid;
  } cases[] = {{0, 0, false}, {12, 10.0 * 12 / 88, false}, {20, 2.5, false}, {50, 10, false}, {100, 150, true}};
  for (const auto& c : cases) {
    SubModelPhaseDistribution model;
    model.setContents(slurry);
    model.setPercentSolidsRetained(50);
    model.setPercentMoisture(c.moisture);
    const Contents cake = runCase(model, 1006);
    SCOPED_TRACE(c.moisture);
    EXPECT_NEAR(cake.getPhaseMass(SOLID), 10.0, 1e-9);
    EXPECT_NEAR(cake.getPhaseMass(LIQUID1) + cake.getPhaseMass(LIQUID2), c.liquid, 1e-6);
    // The liquids enter the cake in the slurry's proportion of 100 kg to 50 kg, whatever the
    // moisture. Written as a product, the check also holds when both are zero.
    EXPECT_NEAR(cake.getPhaseMass(LIQUID1), 2.0 * cake.getPhaseMass(LIQUID2), 1e-6);
    EXPECT_EQ(codesOf(model), c.allLiquid ? std::vector<long>({10000428}) : std::vector<long>());
    expectTakenFrom(cake, slurry);
  }

  // At 100 % a cake without solids takes no liquid, and divides by nothing.
  SubModelPhaseDistribution noSolids;
  noSolids.setContents(slurry);
  noSolids.setPercentSolidsRetained(0);
  noSolids.setPercentMoisture(100);
  const Contents empty = runCase(noSolids, 1006);
  EXPECT_EQ(empty.getMoles(), 0.0);
  // The message about taking all the liquid stays away here, since without solids none is taken.
  EXPECT_TRUE(codesOf(noSolids).empty());
}

TEST_F(SubModelPhaseDistributionTest, CakeCasesTakeAllSolidsAndEachCellPhaseOnce) {
  Contents broth = test::fourPhaseContents();
  broth.addComponentToPhase(CELL1, PureComponent(kWaterID), 2.0);
  broth.addComponentToPhase(CELL2, PureComponent(kBenzeneID), 1.0);
  // The two cases must give the same cake from these inputs, so they share every check.
  for (int calculationCase : {1007, 1008}) {
    SubModelPhaseDistribution model;
    model.setContents(broth);
    model.setPercentMoisture(0);
    // Four names stand against three percentages, and CELL2 is repeated in another spelling. Its 1
    // kmol gives 0.4, the 40 % alone; adding the entries up would give 0.6.
    model.setCellPhases(names({"CELL1", "cell2", "bead", "CELL2"}));
    model.setCellPercents(values({10, 20, 40}));
    const Contents cake = runCase(model, calculationCase);
    // The test does not set this percentage; it reads 100 after the run, and all 2 kmol of salt
    // are in the cake.
    EXPECT_EQ(model.getPercentSolidsRetained(), 100.0);
    EXPECT_NEAR(molesOf(cake, SOLID, kSodiumChlorideID), 2.0, 1e-9);
    EXPECT_NEAR(cake.getMolesInPhase(CELL1), 0.2, 1e-9);
    // CELL2 at the last percentage listed for it, taken once.
    EXPECT_NEAR(cake.getMolesInPhase(CELL2), 0.4, 1e-9);
    EXPECT_NEAR(cake.getMolesInPhase(LIQUID1) + cake.getMolesInPhase(VAPOR), 0.0, 1e-12);
  }
}

// Short phase lists: rows without both phases are skipped, and the result carries the
// input's time, unit and temperature.
TEST_F(SubModelPhaseDistributionTest, APortionTakesOnlyRowsWithBothPhases) {
  // The contents and the model refer to the vessel by address. Declared first, it is destroyed
  // last and outlives them.
  test::FakeEquipmentUnit vessel(10.0, "V-1");
  Contents input = test::fourPhaseContents();
  input.setEquipmentUnit(&vessel);
  input.setTime(600.0);
  SubModelPhaseDistribution model;
  model.setContents(input);
  model.setComponents(componentsOf({kWaterID, kBenzeneID, kSodiumChlorideID}));
  model.setDistributionPercents(values({50, 50, 50}));
  // Benzene has a source but no destination. Case 1001 would leave it in its source phase; a
  // portion leaves it out altogether.
  model.setFromPhases(names({"LIQUID1", "LIQUID1"}));
  model.setToPhases(names({"Gas"}));
  model.setDefaultFromPhases(names({"VAPOR"}));
  model.setDefaultToPhases(names({"VAPOR"}));
  const Contents portion = runCase(model, 1009);

  EXPECT_NEAR(molesOf(portion, VAPOR, kWaterID), 5.0, 1e-9);
  EXPECT_NEAR(molesOf(portion, VAPOR, kNitrogenID), 1.0, 1e-9);
  // Half of the 10 kmol of water plus the whole 1 kmol of nitrogen, whose default row names VAPOR
  // as both source and destination. The total shows that no benzene or salt came along.
  EXPECT_NEAR(portion.getMoles(), 6.0, 1e-9);
  EXPECT_EQ(portion.getTime(), 600.0);
  EXPECT_EQ(portion.getEquipmentUnit(), &vessel);
  EXPECT_NEAR(portion.getTemperature(), 320.0, 1e-9);
  EXPECT_EQ((*model.getContentsStates())[0].getMoles(), input.getMoles());
}

// The run still answers 0, so the number of states is what tells that no result was made. runCase
// is not used because it expects two.
TEST_F(SubModelPhaseDistributionTest, AnUnknownCaseLeavesOnlyTheInput) {
  SubModelPhaseDistribution model;
  model.setContents(test::fourPhaseContents());
  model.setCalculationCase(1011);
  EXPECT_EQ(model.run(), 0);
  EXPECT_EQ(model.getContentsStates()->getCount(), 1);
}

// Benzene 2 kmol in LIQUID1 and 1 in LIQUID2; toluene 1 in LIQUID1 and 1 in SOLID;
// nitrogen only as vapour.
Contents productContents() {
  return test::makeContents({{LIQUID1, kBenzeneID, 2.0},
                             {LIQUID2, kBenzeneID, 1.0},
                             {LIQUID1, kTolueneID, 1.0},
                             {SOLID, kTolueneID, 1.0},
                             {VAPOR, kNitrogenID, 1.0}});
}

// Shares pair with components by position and count relative to their sum. The unit belongs to the
// amount, while the basis decides whether sharing goes by mass or by moles.
void setAmountCase(SubModelPhaseDistribution& model, const Contents& input, double amount, const char* unit,
                   const char* basis, const std::vector<long>& components, const std::vector<double>& shares) {
  model.setContents(input);
  model.setAmount(amount, unit);
  model.setAmountBasis(basis);
  model.setComponents(componentsOf(components));
  model.setComponentShares(values(shares));
}

// The amount is split twice: over the components by share, then over each one's non-vapour phases
// by what they hold. 40 kg at 3 to 1 is 30 kg of benzene and 10 of toluene; benzene lies 2 to 1 in
// its two liquids, giving 20 and 10 kg, and toluene evenly, giving 5 and 5.
TEST_F(SubModelPhaseDistributionTest, AnAmountIsSharedOverTheComponentsAndTheirPhases) {
  const double benzeneMW = PureComponent(kBenzeneID).getMolecularWeight();
  const double tolueneMW = PureComponent(kTolueneID).getMolecularWeight();
  const struct {
    const char* basis;
    double amount;
    const char* unit;
    std::vector<long> components;
    std::vector<double> shares;
    // Expected kmol: benzene LIQUID1, LIQUID2; toluene LIQUID1, SOLID.
    double b1, b2, t1, ts;
    // In the last row 100 kmol are cut to 5 with one message. Benzene's 3.75 would need 2.5 and
    // 1.25 from phases holding 2 and 1, so each is capped with its own message. The shortfall is
    // not passed to toluene, which keeps 1.25, or 0.625 per phase.
    std::vector<long> codes;
  } cases[] = {
      {"mass", 40, "kg", {kBenzeneID, kTolueneID}, {3, 1}, 20 / benzeneMW, 10 / benzeneMW, 5 / tolueneMW,
       5 / tolueneMW, {}},
      {"Mole", 2, "kmole", {kBenzeneID, kTolueneID}, {3, 1}, 1.0, 0.5, 0.25, 0.25, {}},
      // Nitrogen is only vapour: share 0, the others share everything.
      {"mass", 40, "kg", {kNitrogenID, kBenzeneID, kTolueneID}, {5, 3, 1}, 20 / benzeneMW, 10 / benzeneMW,
       5 / tolueneMW, 5 / tolueneMW, {10000425}},
      // More than there is: the listed components' 5 kmol, each phase at most what it holds.
      {"mole", 100, "kmole", {kBenzeneID, kTolueneID}, {3, 1}, 2.0, 1.0, 0.625, 0.625,
       {10000426, 10000427, 10000427}},
  };
  const Contents input = productContents();
  for (const auto& c : cases) {
    SubModelPhaseDistribution model;
    setAmountCase(model, input, c.amount, c.unit, c.basis, c.components, c.shares);
    const Contents taken = runCase(model, 1010);
    SCOPED_TRACE(std::string(c.basis) + " " + std::to_string(c.amount));
    EXPECT_NEAR(molesOf(taken, LIQUID1, kBenzeneID), c.b1, 1e-9);
    EXPECT_NEAR(molesOf(taken, LIQUID2, kBenzeneID), c.b2, 1e-9);
    EXPECT_NEAR(molesOf(taken, LIQUID1, kTolueneID), c.t1, 1e-9);
    EXPECT_NEAR(molesOf(taken, SOLID, kTolueneID), c.ts, 1e-9);
    EXPECT_EQ(taken.getMolesInPhase(VAPOR), 0.0);
    EXPECT_EQ(codesOf(model), c.codes);
    expectTakenFrom(taken, input);
  }
}

TEST_F(SubModelPhaseDistributionTest, NothingToShareTakesNothing) {
  const struct {
    std::vector<long> components;
    std::vector<double> shares;
  } cases[] = {{{kNitrogenID}, {1}}, {{kBenzeneID, kTolueneID}, {0}}};
  for (const auto& c : cases) {
    SubModelPhaseDistribution model;
    setAmountCase(model, productContents(), 1, "kmole", "mole", c.components, c.shares);
    const Contents taken = runCase(model, 1010);
    EXPECT_EQ(taken.getMoles(), 0.0);
    ASSERT_FALSE(codesOf(model).empty());
    // Only the last code is compared, as other messages may come before it. The assertion above
    // keeps back() from being called on an empty vector.
    EXPECT_EQ(codesOf(model).back(), 10000424);
  }
}

// A plain TEST, because the measured density comes from the feed operation's own fixture.
TEST(SubModelPhaseDistributionAmount, AVolumeTakesTheMeasuredDensityOfTheUnitWhereItIsMeasured) {
  test::FeedFixture fixture;
  // The message prints the density in the display unit, so fixing the unit makes the text
  // "1000.0000" predictable.
  test::ScopedDisplayUnits units{{{"Density", "kg/Cubic m"}}};
  fixture.feed.readCommonData();  // 1000 kg/Cubic m measured in R-101
  EquipmentUnit* r101 = fixture.addFacilityUnit(101);
  ASSERT_NE(r101, nullptr);
  Contents input = productContents();
  // The measurement belongs to this unit, so the contents must be in it for the density to apply.
  input.setEquipmentUnit(r101);
  const struct {
    double amount;
    const char* unit;
    const char* location;
    bool reported;
  } cases[] = {{0.01, "Cubic m", "Vessel", true}, {10, "kg", "Vessel", false}};
  for (const auto& c : cases) {
    SubModelPhaseDistribution model;
    model.setOperation(&fixture.feed);
    setAmountCase(model, input, c.amount, c.unit, "mass", {kBenzeneID, kTolueneID}, {3, 1});
    model.setAmountLocation(c.location);
    model.setReceiverOptionName("Overhead");
    const Contents taken = runCase(model, 1010);
    SCOPED_TRACE(c.unit);
    // Both rows come to the same mass: 0.01 Cubic m x 1000 kg/Cubic m = 10 kg. The amount given in
    // kg needs no density, so nothing is reported for it.
    EXPECT_NEAR(taken.getMass(), 10.0, 1e-9);
    if (c.reported) {
      ASSERT_EQ(codesOf(model), std::vector<long>({10000544}));
      const std::string& text = (*model.getMessages())[0];
      EXPECT_NE(text.find("1000.0000"), std::string::npos) << text;
      EXPECT_NE(text.find("R-101"), std::string::npos) << text;
    } else {
      EXPECT_TRUE(codesOf(model).empty());
    }
  }
}

}  // namespace
}  // namespace bw
