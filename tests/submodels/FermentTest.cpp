/*
 * Checks the rows a fermentation sub-model derives from the gas above a broth: oxygen taken up,
 * carbon dioxide given off and the ratio of the two. The sub-model gets a duration and the
 * contents before and after, and its run turns the differences in vapour amounts into rates. A
 * table of cases settles which rows appear, and the last test feeds it the result of a
 * stoichiometric reaction.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "submodels/material/SubModelFerment.h"
#include "submodels/material/SubModelReactionStoichiometry.h"
#include "support/ContentsTestSupport.h"
#include "support/MaterialTestData.h"
#include "support/ModelRows.h"
#include "support/NeighbourFakes.h"
#include "support/ReactionDataFixtures.h"

namespace bw::test {
namespace {

// Two invented gases that test the search by name: the first differs from oxygen's short name only
// in case, the second merely begins with the word oxygen.
constexpr long kLowerCaseO2 = 30201;      // common name "o2"
constexpr long kEnrichedOxygen = 30202;  // common name "Oxygen-enriched"

std::vector<std::string> descriptionsOf(const Model& model) {
  std::vector<std::string> descriptions;
  for (const Row& row : rowsOf(model)) descriptions.push_back(row.description);
  return descriptions;
}

const std::string kOur = "Oxygen Uptake Rate (OUR)";
const std::string kCer = "CO2 Efflux Rate (CER)";
const std::string kRq = "Respiratory Quotient (Ratio of CER to OUR)";

// Supplies the default duration of 7200 s that applies when none is given, and displays rates in
// kmole/h, so the expected values are the kmol/s figures times 3600.
class FermentTest : public ::testing::Test {
 protected:
  FermentTest() {
    addReactionComponents(library);
    library.add(flatComponent(kLowerCaseO2, "o2", "Gas", 32.0));
    library.add(flatComponent(kEnrichedOxygen, "Oxygen-enriched", "Gas", 32.0));
  }
  // The rows of a fermentation between the two vapours over the duration (none: the default).
  static SubModelFerment* ferment(SubModelFerment& model, const std::vector<PhaseAmount>& before,
                                  const std::vector<PhaseAmount>& after, double duration) {
    // Duration and both contents have to be in place before the run, which calculates the rows
    // from them.
    model.setDuration(duration);
    model.setInitialContents(makeContents(before));
    model.setFinalContents(makeContents(after));
    EXPECT_EQ(model.run(), 0);
    return &model;
  }

  ComponentLibrary library{true};
  ScopedOperationDefaults defaults{{{146, 7200.0}}};
  ScopedDisplayUnits units{{{"MoleFlowRate", "kmole/h"}}};
};

TEST_F(FermentTest, UptakeEffluxAndQuotient) {
  SubModelFerment model;
  ferment(model, {{VAPOR, kOxygenID, 1.0}, {VAPOR, kCarbonDioxideID, 0.1}, {LIQUID1, kWaterID, 10.0}},
          {{VAPOR, kOxygenID, 0.4}, {VAPOR, kCarbonDioxideID, 0.55}, {LIQUID1, kWaterID, 10.0}}, 3600.0);
  const std::vector<Row> rows = rowsOf(model);
  ASSERT_EQ(rows.size(), 3u);
  // 0.6 / 3600 = 1.667e-4 kmol/s and 0.45 / 3600 = 1.25e-4 kmol/s, shown in kmole/h.
  EXPECT_EQ(rows[0].description, kOur);
  EXPECT_EQ(rows[0].basis, "Calculated");
  EXPECT_EQ(rows[0].unit, "kmole/h");
  EXPECT_NEAR(rows[0].value, 0.6, 1e-12);
  EXPECT_EQ(rows[1].description, kCer);
  EXPECT_EQ(rows[1].unit, "kmole/h");
  EXPECT_NEAR(rows[1].value, 0.45, 1e-12);
  EXPECT_EQ(rows[2].description, kRq);
  EXPECT_EQ(rows[2].unit, "");
  // 0.45 / 0.6. The hour cancels out, so the quotient carries no unit.
  EXPECT_NEAR(rows[2].value, 0.75, 1e-12);
  EXPECT_TRUE(model.getMessageCodes()->isEmpty());
}

TEST_F(FermentTest, WhichRowsAreMade) {
  // The quotient needs an uptake above 0 but no carbon dioxide: without any, the efflux row is
  // missing and the quotient is 0. In the default-duration case 0.5 kmol over 7200 s is 0.25
  // kmole/h. Where both gases move the wrong way no row is made at all.
  const struct {
    const char* name;
    std::vector<PhaseAmount> before, after;
    double duration;
    std::vector<std::string> rows;
    double our, rq;  // kmole/h; -1 where the row is absent
  } cases[] = {
      {"names compared ignoring case", {{VAPOR, kLowerCaseO2, 1.0}}, {{VAPOR, kLowerCaseO2, 0.5}}, 3600, {kOur, kRq},
       0.5, 0},
      {"only the whole name matches", {{VAPOR, kEnrichedOxygen, 1.0}}, {{VAPOR, kEnrichedOxygen, 0.5}}, 3600, {}, -1,
       -1},
      {"carbon dioxide only after: from 0", {{VAPOR, kOxygenID, 1.0}}, {{VAPOR, kOxygenID, 0.5}, {VAPOR, kCarbonDioxideID, 0.25}},
       3600, {kOur, kCer, kRq}, 0.5, 0.5},
      {"a duration of 0 keeps the default 7200 s", {{VAPOR, kOxygenID, 1.0}}, {{VAPOR, kOxygenID, 0.5}}, 0,
       {kOur, kRq}, 0.25, 0},
      // Oxygen used within 1e-9 kmol is no uptake: OUR 0 and so no quotient.
      {"amounts within 1e-9 are equal", {{VAPOR, kOxygenID, 1.0}, {VAPOR, kCarbonDioxideID, 0.1}},
       {{VAPOR, kOxygenID, 1.0 - 5e-10}, {VAPOR, kCarbonDioxideID, 0.2}}, 3600, {kOur, kCer}, 0, -1},
      {"oxygen given off and carbon dioxide taken up", {{VAPOR, kOxygenID, 0.5}, {VAPOR, kCarbonDioxideID, 0.2}},
       {{VAPOR, kOxygenID, 0.6}, {VAPOR, kCarbonDioxideID, 0.1}}, 3600, {}, -1, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SubModelFerment model;
    ferment(model, c.before, c.after, c.duration);
    EXPECT_EQ(descriptionsOf(model), c.rows);
    // Values are compared for uptake and quotient only; the efflux is checked by its presence. A
    // row that should be absent fails here as well, being measured against -1.
    for (const Row& row : rowsOf(model)) {
      if (row.description == kOur) {
        EXPECT_NEAR(row.value, c.our, 1e-12);
      }
      if (row.description == kRq) {
        EXPECT_NEAR(row.value, c.rq, 1e-12);
      }
    }
  }
}

// Glucose burnt by stoichiometry, C6H12O6 + 6 O2 -> 6 CO2 + 6 H2O, gives off one carbon
// dioxide per oxygen taken up: the respiratory quotient of carbohydrate is 1.
TEST(FermentGlucose, BurningGlucoseGivesAQuotientOfOne) {
  ReactionModelData data;
  // Rates are shown per second here, so the expected uptake is simply 6 / 1800.
  ScopedDisplayUnits units{{{"MoleFlowRate", "kmole/s"}}};
  // Oxygen is in excess: 1 kmol of glucose needs 6 of the 10 kmol, which leaves 4, and the water
  // grows from 50 to 56.
  const Contents broth = makeContents({{LIQUID1, kGlucoseID, 1.0}, {LIQUID1, kWaterID, 50.0}, {VAPOR, kOxygenID, 10.0}});
  SubModelReactionStoichiometry burn;
  burn.setReactions(readReactionSet(7));
  burn.setContents(broth);
  burn.run();
  // State 1 is the contents after the reaction, and it serves as the fermentation's final contents
  // below.
  const Contents& burnt = (*burn.getContentsStates())[1];
  // The formula weights balance to 1e-4 kg/kmol of the published molecular weights.
  EXPECT_NEAR(burnt.getMass(), broth.getMass(), 1e-6 * broth.getMass());
  EXPECT_NEAR(burnt.getComponentMolesInPhase(VAPOR, PureComponent(kCarbonDioxideID)), 6.0, 1e-12);
  EXPECT_NEAR(burnt.getComponentMolesInPhase(VAPOR, PureComponent(kOxygenID)), 4.0, 1e-12);
  EXPECT_NEAR(burnt.getComponentMolesInPhase(LIQUID1, PureComponent(kWaterID)), 56.0, 1e-12);
  // Negative because heat is given off. With exactly 1 kmol of glucose burnt, the total equals the
  // figure per kmol.
  EXPECT_NEAR(burn.getHeatOfReaction(), -2.803e9, 1e-3) << "per kmol of glucose";

  SubModelFerment ferment;
  ferment.setDuration(1800.0);
  ferment.setInitialContents(broth);
  ferment.setFinalContents(burnt);
  ferment.run();
  const std::vector<Row> rows = rowsOf(ferment);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_NEAR(rows[0].value, 6.0 / 1800.0, 1e-15);
  // 6 kmol of carbon dioxide given off against 6 kmol of oxygen taken up, whatever the duration.
  EXPECT_NEAR(rows[2].value, 1.0, 1e-9);
}

}  // namespace
}  // namespace bw::test
