#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "database/DatabaseLocator.h"
#include "foundation/EquipmentUnitList.h"
#include "support/EmissionEventFixture.h"
#include "support/ReactionDataFixtures.h"

namespace bw {
namespace {

using test::EmissionEventFixture;
using test::kCarbonDioxideID;
using test::kSolvent10kPaID;
using test::PhaseAmount;
using test::vaporMoles;

// A charge operation that also runs the reactions of a data set.
class ReactingOperation : public test::ScriptedModelOperation {
 public:
  using ScriptedModelOperation::ScriptedModelOperation;
  Array<Reaction> getReactions() const override { return reactions; }
  Array<Reaction> reactions;
};

// kmol of a gas over the 600 s event, out of the unit (or into it), in batch 1.
Stream gas(long componentID, double kmol, EquipmentUnit* unit, bool out) {
  Stream stream(test::makeContents({{VAPOR, componentID, 1.0}}, 300.0));
  stream.setStartTime(0.0);
  stream.setEndTime(600.0);
  stream.setMoleFlowRate(kmol / 600.0);
  stream.setBatchNumber(1);
  if (out)
    stream.setFromUnits(EquipmentUnitList(unit));
  else
    stream.setToUnits(EquipmentUnitList(unit));
  return stream;
}

// R-101 holds 8 kmol of the 10 kPa solvent at 300 K and 101325 Pa, under 0.1 kmol of carbon
// dioxide, for 600 s; gas streams leave and enter it.
class GasEvolution : public ::testing::Test {
 protected:
  GasEvolution() { test::addReactionComponents(fixture.components); }
  void vessel(const std::vector<PhaseAmount>& amounts) {
    fixture.event(101, EmissionEventFixture::state(amounts, 300.0, 101325.0),
                  EmissionEventFixture::state(amounts, 300.0, 101325.0, 600.0));
  }
  EmissionEventFixture fixture;
  std::vector<Stream> streams;
  const std::vector<PhaseAmount> held{{LIQUID1, kSolvent10kPaID, 8.0}, {VAPOR, kCarbonDioxideID, 0.1}};
};

// The gas-evolution equation of 63.1257(d)(2)(i)(F) and 63.11950(f), in kmol:
//   n_i = (W_g / MW_g) P_i / (P_T - sum P_j) = 1 kmol x 10000 / (101325 - 10000) = 0.10950,
// and the kmol of gas that left with it.
TEST_F(GasEvolution, TheEvolvedGasLeavesSaturatedAndIsEmittedItself) {
  vessel(held);
  streams.reserve(1);
  streams.push_back(gas(kCarbonDioxideID, 1.0, fixture.unit, true));
  fixture.operation.addStream(&streams.back());
  struct Case {
    int code;
    double factor;
    double solvent;
  };
  const Case cases[] = {{5, 1e35, 0.10950}, {12, 1e35, 0.10950}, {20, 2.0, 2.0 * 0.10950}, {40, 1e35, 0.10950},
                        {46, 1e35, 0.10950}};
  for (const Case& c : cases) {
    AirEmissionRecord r = fixture.record(c.code);
    r.factor = c.factor;
    const auto model = fixture.calculate(r);
    EXPECT_NEAR(vaporMoles(model->getUncontrolledEmission(), kSolvent10kPaID), c.solvent, 5e-6) << c.code;
    // The evolved gas is emitted as it left, without the 1996 AT factor.
    EXPECT_NEAR(vaporMoles(model->getUncontrolledEmission(), kCarbonDioxideID), 1.0, 1e-12) << c.code;
    EXPECT_NEAR(vaporMoles(model->getGasEvolutionContents(), kCarbonDioxideID), 1.0, 1e-12) << c.code;
    EXPECT_NEAR(model->getAmountOfGasEvolved(), 1.0, 1e-12) << c.code;
    EXPECT_NEAR(model->getNonCondensableMoles(), 1.0, 1e-12) << c.code;
    ASSERT_EQ(model->getGasComponents().getCount(), 1) << c.code;
    EXPECT_EQ(model->getGasComponents()[0].getComponentID(), kCarbonDioxideID) << c.code;
    EXPECT_EQ(model->getMessageIds().contains(10000476), c.code >= 40) << c.code;
    EXPECT_EQ(model->getMessageIds().contains(10000460), c.code >= 40) << c.code;
    // The mass balance keeps the evolved gas, which the vessel never held in that amount.
    model->applyMassBalanceLimit();
    EXPECT_NEAR(vaporMoles(model->getUncontrolledEmission(), kCarbonDioxideID), 1.0, 1e-12) << c.code;
  }
  EXPECT_TRUE(fixture.reportHas("n(evolved) = 1")) << fixture.diagnosticsText();
}

TEST_F(GasEvolution, EachGasEmitsWhatItsOutletsCarriedBeyondWhatItsInletsBrought) {
  struct Case {
    const char* what;
    std::vector<double> out, in;
    double emitted;
  };
  const Case cases[] = {
      {"2 out, 0.5 in", {2.0}, {0.5}, 1.5},
      {"0.5 out, 2 in: more came in than left", {0.5}, {2.0}, 0.5},
      {"two outlets of 1", {1.0, 1.0}, {}, 2.0},
      {"no outlet", {}, {}, 0.0},
  };
  for (const Case& c : cases) {
    EmissionEventFixture fixture;
    test::addReactionComponents(fixture.components);
    std::vector<Stream> own;
    own.reserve(c.out.size() + c.in.size());
    fixture.event(101, EmissionEventFixture::state(held, 300.0, 101325.0),
                  EmissionEventFixture::state(held, 300.0, 101325.0, 600.0));
    auto add = [&](double kmol, bool out) {
      own.push_back(gas(kCarbonDioxideID, kmol, fixture.unit, out));
      fixture.operation.addStream(&own.back());
    };
    for (double kmol : c.out) add(kmol, true);
    for (double kmol : c.in) add(kmol, false);
    const auto model = fixture.calculate(fixture.record(5));
    EXPECT_NEAR(vaporMoles(model->getUncontrolledEmission(), kCarbonDioxideID), c.emitted, 1e-12) << c.what;
    double left = 0.0;
    for (double kmol : c.out) left += kmol;
    EXPECT_NEAR(model->getAmountOfGasEvolved(), left, 1e-12) << c.what;
    EXPECT_NEAR(vaporMoles(model->getUncontrolledEmission(), kSolvent10kPaID), left * 10000.0 / 91325.0, 1e-9)
        << c.what;
  }
}

TEST_F(GasEvolution, AShrinkingVapourHoldupIsDeductedAGrowingOneNotCounted) {
  fixture.event(101, EmissionEventFixture::state(held, 300.0, 101325.0),
                EmissionEventFixture::state({{LIQUID1, kSolvent10kPaID, 8.0}, {VAPOR, kCarbonDioxideID, 0.05}}, 300.0,
                                            101325.0, 600.0));
  streams.reserve(1);
  streams.push_back(gas(kCarbonDioxideID, 1.0, fixture.unit, true));
  fixture.operation.addStream(&streams.back());
  EXPECT_NEAR(fixture.calculate(fixture.record(5))->getAmountOfGasEvolved(), 0.95, 1e-12);

  fixture.event(101, EmissionEventFixture::state(held, 300.0, 101325.0),
                EmissionEventFixture::state({{LIQUID1, kSolvent10kPaID, 8.0}, {VAPOR, kCarbonDioxideID, 0.5}}, 300.0,
                                            101325.0, 600.0));
  EXPECT_NEAR(fixture.calculate(fixture.record(5))->getAmountOfGasEvolved(), 1.0, 1e-12);
}

// Glucose oxidation (set 7: C6H12O6 + 6 O2 -> 6 CO2 + 6 H2O, the gases "gas") makes carbon
// dioxide a gas of the event even where it dissolves; nitrogen of the vapour space is an
// inert gas unless a feed brings it.
TEST_F(GasEvolution, WhichComponentsAreEvolvedGas) {
  fixture.runSql(fixture.databasePath(dblayout::kMaterialsDatabase), test::kReactionModelSetsSql);
  const Array<Reaction> oxidation = test::readReactionSet(7);
  ASSERT_EQ(oxidation.getCount(), 1);
  const std::vector<PhaseAmount> dissolved{{LIQUID1, kSolvent10kPaID, 8.0},
                                           {LIQUID1, kCarbonDioxideID, 0.01},
                                           {VAPOR, kCarbonDioxideID, 0.1},
                                           {VAPOR, test::kNitrogenID, 0.2}};
  vessel(dissolved);
  ReactingOperation reacting(61, "React", &fixture.unitProcedure);
  auto gases = [&](bool withReactions) {
    reacting.reactions = withReactions ? oxidation : Array<Reaction>();
    test::OpenEmissionModel model;
    model.setUp(&reacting, fixture.unit, fixture.record(5), 1);
    model.calculate(&reacting);
    std::vector<long> ids;
    for (const PureComponent& component : model.getGasComponents()) ids.push_back(component.getComponentID());
    return ids;
  };
  EXPECT_EQ(gases(false), std::vector<long>{});
  EXPECT_EQ(gases(true), std::vector<long>{kCarbonDioxideID});

  // Undissolved, the gas is evolved gas by itself; nitrogen comes in with a feed.
  vessel({{LIQUID1, kSolvent10kPaID, 8.0}, {VAPOR, kCarbonDioxideID, 0.1}, {VAPOR, test::kNitrogenID, 0.2}});
  EXPECT_EQ(gases(false), std::vector<long>{kCarbonDioxideID});
  Stream feed = gas(test::kNitrogenID, 1.0, fixture.unit, false);
  reacting.addStream(&feed);
  EXPECT_EQ(gases(false), (std::vector<long>{kCarbonDioxideID, test::kNitrogenID}));
}

}  // namespace
}  // namespace bw
