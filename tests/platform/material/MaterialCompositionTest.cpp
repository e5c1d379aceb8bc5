/*
 * Checks how a Material keeps amounts of components by phase and how its fractions, component
 * lists and size distributions follow from them. Tests add or remove moles through
 * addPureComponentToPhaseInMaterial and read the result back from the material or from the Mixture
 * inside a phase. Others cover building a material from an id, the starting temperature and
 * pressure, numbering, and values that count as not given. The ambient conditions and the id
 * counters are shared by the whole process, so tests that change them put them back at the end.
 */
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <random>

#include "platform/material/AmbientConditions.h"
#include "platform/material/Material.h"
#include "support/HostDoubles.h"
#include "support/MaterialTestData.h"

namespace bw {
namespace {

using test::kBenzeneID;
using test::kNitrogenID;
using test::kOxygenID;
using test::kTolueneID;
using test::kWaterID;

// The library is declared ahead of the components because these are built from bare ids and take
// their data from it.
class MaterialCompositionTest : public ::testing::Test {
 protected:
  test::ComponentLibrary library{true};
  const PureComponent water{kWaterID}, benzene{kBenzeneID}, toluene{kTolueneID}, nitrogen{kNitrogenID};
};

TEST_F(MaterialCompositionTest, AdditionRenormalisesOnTheBasis) {
  Material m;
  m.addPureComponentToPhaseInMaterial(LIQUID1, benzene, 1.0);
  // The basis is the total amount behind the fractions. Raising it to 2 turns the benzene into 2
  // kmol, so adding 1 kmol of toluene gives 2/3 and 1/3, not halves.
  m.setMaterialBasis(2.0);
  m.addPureComponentToPhaseInMaterial(LIQUID1, toluene, 1.0);
  EXPECT_NEAR(m.getMoleFraction(toluene), 1.0 / 3.0, 1e-15);
  EXPECT_NEAR(m.getMoleFractionInPhase(LIQUID1, benzene), 2.0 / 3.0, 1e-15);
  EXPECT_NEAR(m.getMoleFraction(benzene) + m.getMoleFraction(toluene), 1.0, 1e-12);
  EXPECT_EQ(m.getPhaseFraction(LIQUID1), 1.0);  // exactly: callers compare
  EXPECT_EQ(m.getPhaseFraction(VAPOR), 0.0);
}

TEST_F(MaterialCompositionTest, SinglePhaseAndSingleComponentFractionsAreExactlyOne) {
  Material m;
  // None of 0.1, 0.2 and 0.7 is exact in binary, so dividing rounded sums could miss 1 by the last
  // bit. The checks below use plain equality to rule that out.
  m.addPureComponentToPhaseInMaterial(VAPOR, nitrogen, 0.1);
  m.addPureComponentToPhaseInMaterial(VAPOR, nitrogen, 0.2);
  m.addPureComponentToPhaseInMaterial(VAPOR, nitrogen, 0.7);
  EXPECT_EQ(m.getPhaseFraction(VAPOR), 1.0);
  EXPECT_EQ(m.getMoleFractionInPhase(VAPOR, nitrogen), 1.0);
  EXPECT_EQ(m.getMoleFraction(nitrogen), 1.0);
}

// All phases' fractions at once are each phase's own, to the last bit, empty or not; a size
// distribution is seen without copying it.
TEST_F(MaterialCompositionTest, AllPhaseFractionsAtOnceAreEachPhasesOwn) {
  Material m;
  // With no moles at all the fractions are 0, not the result of dividing by a total of zero.
  for (const double f : m.getPhaseFractions()) EXPECT_EQ(f, 0.0);
  // Sevenths and thirds have no finite binary form, so a total summed in another order could show
  // up in the last bit of the exact comparison below.
  m.addPureComponentToPhaseInMaterial(LIQUID1, benzene, 0.3);
  m.addPureComponentToPhaseInMaterial(LIQUID1, toluene, 1.0 / 7.0);
  m.addPureComponentToPhaseInMaterial(VAPOR, nitrogen, 0.11);
  m.addPureComponentToPhaseInMaterial(SOLID, water, 2.0 / 3.0);
  const std::array<double, kPhaseCount> fractions = m.getPhaseFractions();
  for (PHASE p : kAllPhases) EXPECT_EQ(fractions[p], m.getPhaseFraction(p)) << p;
  EXPECT_GT(fractions[VAPOR], 0.0);
  EXPECT_EQ(fractions[CELL1], 0.0);

  EXPECT_FALSE(m.hasPhaseSizeDistribution(SOLID));
  Array<SizeDistributionElement> classes;
  // The values are the lower size, the upper size and the fraction between them.
  classes.add(SizeDistributionElement{1e-6, 2e-6, 1.0});
  m.setPhaseSizeDistribution(SOLID, classes);
  EXPECT_TRUE(m.hasPhaseSizeDistribution(SOLID));
  EXPECT_FALSE(m.hasPhaseSizeDistribution(LIQUID1));
}

// Runs 1000 random steps against a plain map that holds the amount expected for each phase and
// component. The generator's seed is fixed, so a failure comes back on the next run with the same
// standard library.
TEST_F(MaterialCompositionTest, RandomAdditionsAndRemovalsKeepTheAmounts) {
  const PureComponent components[] = {water, benzene, toluene};
  const PHASE phases[] = {LIQUID1, VAPOR, SOLID};
  std::mt19937 random(20240611);
  // Changes lean towards additions but reach down to -2, so removals larger than the amount
  // present do occur.
  std::uniform_real_distribution<double> amount(-2.0, 3.0);
  std::map<std::pair<int, long>, double> expected;
  Material m;
  for (int step = 0; step < 1000; ++step) {
    const PHASE p = phases[random() % 3];
    const PureComponent& c = components[random() % 3];
    const double dn = amount(random);
    m.addPureComponentToPhaseInMaterial(p, c, dn);
    double& e = expected[{p, c.getComponentID()}];
    // The map starts a new entry at 0. An amount stops at zero: removing 2 from 0.5 leaves 0, and
    // a later addition of 1 gives 1, not -0.5.
    e = std::max(0.0, e + dn);
    // Every pair seen so far is compared after each step, not just the one changed, so a change
    // that spills into another phase or component is caught at once.
    for (const auto& [key, moles] : expected)
      ASSERT_NEAR(m.getPhase(static_cast<PHASE>(key.first))->getMixture()->getMoles(key.second), moles, 1e-9)
          << "step " << step;
  }
  double sum = 0.0;
  for (PHASE p : kAllPhases) sum += m.getPhaseFraction(p);
  EXPECT_NEAR(sum, 1.0, 1e-12);
}

TEST_F(MaterialCompositionTest, AComponentAtZeroLeavesItsListAndOrderIsFirstAdded) {
  Material m;
  m.addPureComponentToPhaseInMaterial(LIQUID1, toluene, 1.0);
  m.addPureComponentToPhaseInMaterial(VAPOR, nitrogen, 1.0);
  m.addPureComponentToPhaseInMaterial(LIQUID1, water, 1.0);
  m.addPureComponentToPhaseInMaterial(VAPOR, toluene, 0.5);
  // Takes out all the toluene in LIQUID1, while 0.5 kmol of it remains in VAPOR. It therefore
  // leaves the phase's list but keeps its first place in the material's list.
  m.addPureComponentToPhaseInMaterial(LIQUID1, toluene, -1.0);
  Array<long> ids;
  m.getIDsOfComponentsInPhase(ids, LIQUID1);
  ASSERT_EQ(ids.getCount(), 1);
  EXPECT_EQ(ids[0], kWaterID);
  const Array<PureComponent> all = m.getPureComponentList();
  ASSERT_EQ(all.getCount(), 3);
  EXPECT_EQ(all[0].getComponentID(), kTolueneID);
  EXPECT_EQ(all[1].getComponentID(), kNitrogenID);
  EXPECT_EQ(all[2].getComponentID(), kWaterID);
  // Toluene was added to two phases but counts once.
  EXPECT_EQ(m.getNumberOfComponents(), 3);
  // A removal beyond what is there ends at zero.
  m.addPureComponentToPhaseInMaterial(LIQUID1, water, -5.0);
  EXPECT_EQ(m.getPhaseFraction(LIQUID1), 0.0);
  EXPECT_EQ(m.getPhase(LIQUID1)->getMixture()->getNumPureComponent(), 0);
}

TEST_F(MaterialCompositionTest, CompositionListsCarryMoleAndMassFractions) {
  Material m;
  m.addPureComponentToPhaseInMaterial(LIQUID1, water, 1.0);
  m.addPureComponentToPhaseInMaterial(LIQUID1, benzene, 1.0);
  const Array<Composition> list = m.getCompositionListInPhase(LIQUID1);
  ASSERT_EQ(list.getCount(), 2);
  EXPECT_EQ(list[0].getComponent().getComponentID(), kWaterID);
  EXPECT_DOUBLE_EQ(list[0].getMoleFraction(), 0.5);
  // Equal moles weigh in by molecular weight: 18.01528 / 96.12712 is about 0.187 for water,
  // against a mole fraction of 0.5.
  EXPECT_NEAR(list[0].getMassFraction(), 18.01528 / (18.01528 + 78.11184), 1e-12);
  EXPECT_NEAR(m.getMassPhaseFraction(LIQUID1), 1.0, 1e-15);
  const Mixture& mixture = *m.getPhase(LIQUID1)->getMixture();
  EXPECT_EQ(mixture.getNumPureComponent(), 2);
  EXPECT_EQ(mixture.getComponent(1).getComponentID(), kBenzeneID);
  // A position past the end answers with an empty component, whose id is 0.
  EXPECT_EQ(mixture.getComponent(7).getComponentID(), 0);
  EXPECT_NEAR(mixture.getMolecularWeight(), (18.01528 + 78.11184) / 2, 1e-12);
  // getPhase and getMixture hand out the material's own mixture, so emptying it here empties the
  // material too.
  m.getPhase(LIQUID1)->getMixture()->removeAllComponents();
  EXPECT_EQ(m.getMolecularWeight(), 0.0);
  EXPECT_EQ(m.getPhaseFraction(LIQUID1), 0.0);
}

TEST_F(MaterialCompositionTest, UnionGridSplitsFractionsByWidth) {
  Material m;
  Array<SizeDistributionElement> mine, theirs;
  mine.add({0, 10, 0.4});
  mine.add({10, 20, 0.6});
  theirs.add({5, 15, 1.0});
  m.setPhaseSizeDistribution(SOLID, mine);
  // The new grid takes the edges of both lists: 0, 10, 20 and 5, 15 give four cells. Each old
  // fraction is shared out by width, so 0.4 over 0 to 10 becomes 0.2 and 0.2. The incoming list
  // lends its edges only; its fraction of 1.0 is not added.
  m.updatePhaseSizeDistribution(SOLID, theirs);
  const Array<SizeDistributionElement> grid = m.getPhaseSizeDistribution(SOLID);
  ASSERT_EQ(grid.getCount(), 4);
  const SizeDistributionElement want[] = {{0, 5, 0.2}, {5, 10, 0.2}, {10, 15, 0.3}, {15, 20, 0.3}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(grid[i].lower, want[i].lower);
    EXPECT_EQ(grid[i].upper, want[i].upper);
    EXPECT_NEAR(grid[i].fraction, want[i].fraction, 1e-15);
  }
  EXPECT_EQ(m.getPhase(SOLID)->getSizeDistributionElement(3).upper, 20.0);
  // There are four classes, so position 4 is past the end and gives an element of zeros rather
  // than an error.
  EXPECT_EQ(m.getPhase(SOLID)->getSizeDistributionElement(4).upper, 0.0);

  // Old classes out of order, one spanning every new cell: each cell still gets its share.
  Material spread;
  Array<SizeDistributionElement> overlapping;
  overlapping.add({10, 20, 0.7});
  overlapping.add({0, 30, 0.3});
  spread.setPhaseSizeDistribution(SOLID, overlapping);
  spread.updatePhaseSizeDistribution(SOLID, theirs);
  const Array<SizeDistributionElement> cells = spread.getPhaseSizeDistribution(SOLID);
  ASSERT_EQ(cells.getCount(), 5);
  // The class from 0 to 30 gives 0.01 per unit of width, which is 0.05 to each cell of 5 and 0.1
  // to the last of 10. The class from 10 to 20 adds 0.35 to each of the two middle cells: 0.05 +
  // 0.35 = 0.4.
  const double shares[] = {0.05, 0.05, 0.4, 0.4, 0.1};  // cells 0-5-10-15-20-30
  for (int i = 0; i < 5; ++i) EXPECT_NEAR(cells[i].fraction, shares[i], 1e-15) << i;

  Array<SizeDistributionElement> raw;
  raw.add({0, 1, 2.0});
  raw.add({1, 2, 6.0});
  m.setPhaseSizeDistribution(LIQUID1, raw);
  // Divides each fraction by their sum: 2 / 8 = 0.25 and 6 / 8 = 0.75.
  m.normalizePhaseSizeDistribution(LIQUID1);
  EXPECT_DOUBLE_EQ(m.getPhaseSizeDistribution(LIQUID1)[0].fraction, 0.25);
  EXPECT_DOUBLE_EQ(m.getPhaseSizeDistribution(LIQUID1)[1].fraction, 0.75);
}

TEST_F(MaterialCompositionTest, CreateFromMaterialIdBuildsComponentsAndMixtures) {
  // Unlike the usual 298.15 K and 101325 Pa, so the checks can tell that water, which brings no
  // state of its own, takes the ambient one.
  CAmbientConditions::Instance()->setAmbient(300.0, 100000.0);
  Material water1;
  ASSERT_TRUE(water1.createFromMaterialID(kWaterID, -1));
  EXPECT_EQ(water1.getMaterialID(), kWaterID);
  EXPECT_EQ(water1.getName(), "Water");
  EXPECT_EQ(water1.getPhaseFraction(LIQUID1), 1.0);
  EXPECT_EQ(water1.getTemperature(), 300.0);
  EXPECT_EQ(water1.getPressure(), 100000.0);

  Material air;
  ASSERT_TRUE(air.createFromMaterialID(test::kAirID, 7));
  EXPECT_EQ(air.getPhaseFraction(VAPOR), 1.0);
  EXPECT_NEAR(air.getMolecularWeight(), 28.85, 0.01);
  // 0.79 / 0.21 = 3.7619, the mole ratio that also gives the weight of 28.85.
  EXPECT_NEAR(air.getMoleFraction(PureComponent(kNitrogenID)) / air.getMoleFraction(PureComponent(kOxygenID)), 3.7619,
              0.001);
  EXPECT_EQ(air.getNumberOfComponents(), 2);

  Material utility;
  ASSERT_TRUE(utility.createUtilityFromComponentID(kNitrogenID));
  EXPECT_EQ(utility.getPhaseFraction(VAPOR), 1.0);

  PureComponentData hot = test::tolueneData();
  hot.availableTemperature = 350.0;
  hot.availablePressure = 2e5;
  // Adding data under an id already in the library replaces it. The material created next starts
  // at the 350 K and 2e5 Pa given here, not at the ambient state.
  library.add(hot);
  Material toluene1;
  ASSERT_TRUE(toluene1.createFromMaterialID(kTolueneID));
  EXPECT_EQ(toluene1.getTemperature(), 350.0);
  EXPECT_EQ(toluene1.getPressure(), 2e5);
  CAmbientConditions::Instance()->setAmbient(298.15, 101325.0);

  test::MessageCapture capture;
  // Starts from a filled copy so that the failed load can be seen to clear it: weight and id drop
  // to 0 instead of staying water's.
  Material unknown = water1;
  EXPECT_FALSE(unknown.createFromMaterialID(55555));
  EXPECT_EQ(unknown.getMolecularWeight(), 0.0);
  EXPECT_EQ(unknown.getMaterialID(), 0);
  EXPECT_EQ(capture.count("Material 55555 was not found in the materials database."), 1);
}

TEST_F(MaterialCompositionTest, NewMaterialsStartAtTheAmbientState) {
  CAmbientConditions::Instance()->setAmbient(310.0, 95000.0);
  const Material m;
  EXPECT_EQ(m.getTemperature(), 310.0);
  EXPECT_EQ(m.getPressure(), 95000.0);
  CAmbientConditions::Instance()->setAmbient(298.15, 101325.0);
  // The ambient state is read when a material is constructed, so one made after the change has the
  // new temperature.
  EXPECT_EQ(Material().getTemperature(), 298.15);
}

TEST_F(MaterialCompositionTest, CountersNumberContentsAndStreamsApart) {
  // The counters are static and other tests may have moved them on; the numbers expected below
  // need a fresh start.
  Material::initializeCounters();
  Material a, b, c;
  a.setContentsID();
  b.setContentsID();
  c.setStreamID();
  EXPECT_EQ(a.getID(), 1);
  EXPECT_EQ(b.getID(), 2);
  EXPECT_EQ(c.getID(), 1);
  // The value given is the next number to be handed out, not the last one used.
  Material::initializeContentsCounter(40);
  Material::initializeStreamCounter(7);
  a.setContentsID();
  c.setStreamID();
  EXPECT_EQ(a.getID(), 40);
  EXPECT_EQ(c.getID(), 7);
  // A copy keeps the number of its source and draws none of its own.
  Material copy = a;
  EXPECT_EQ(copy.getID(), 40);
  Material::initializeCounters();
}

TEST_F(MaterialCompositionTest, SettersIgnoreNotGivenAndNonPositiveValues) {
  Material m;
  m.setTemperature(350.0);
  m.setPressure(2e5);
  // 1e35 is the mark for a value that was not given. Like zero and negative values it is passed
  // over, and the earlier setting stays.
  for (double bad : {0.0, -1.0, 1e35}) {
    m.setTemperature(bad);
    m.setPressure(bad);
  }
  EXPECT_EQ(m.getTemperature(), 350.0);
  EXPECT_EQ(m.getPressure(), 2e5);
  m.setMeasuredDensity(-3.0);
  EXPECT_EQ(m.getMeasuredDensity(), 0.0);
}

TEST_F(MaterialCompositionTest, ActivityCoefficientsAreUnsetUntilGiven) {
  Material m;
  m.addPureComponentToPhaseInMaterial(LIQUID1, benzene, 1.0);
  // An unset coefficient reads as 1e35, so callers have to test for that before multiplying by it.
  EXPECT_EQ(m.getActivityCoefficient(benzene), 1e35);
  m.setActivityCoefficient(benzene, 2.0);
  m.setActivityCoefficient(LIQUID2, benzene, 3.0);
  // The form without a phase means LIQUID1: it still gives 2 after LIQUID2 was set to 3.
  EXPECT_EQ(m.getActivityCoefficient(benzene), 2.0);
  EXPECT_EQ(m.getActivityCoefficient(LIQUID1, benzene), 2.0);
  EXPECT_EQ(m.getActivityCoefficient(LIQUID2, benzene), 3.0);
  const Material copy = m;
  EXPECT_EQ(copy.getActivityCoefficient(benzene), 2.0);
}

}  // namespace
}  // namespace bw
