// A correlation judged where it is evaluated: a heat capacity or density of 0 or less, or a
// negative latent heat, never reaches the caller; the fault names the material and the
// property, once a run, to the innermost watch or to whoever asks for the untold ones.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/material/Materials.h"
#include "platform/material/PureComponent.h"
#include "support/MaterialTestData.h"

namespace bw {
namespace {

using test::kTolueneID;

// 1000 (T - 296) (T - 298.5): above 0 but between 296 and 298.5 K, where it dips below.
CorrelationBlock dippingHeatCapacity() { return test::siBlock({88356000.0, -594500.0, 1000.0}, 178.18, 500); }

class CorrelationFaultTest : public ::testing::Test {
 protected:
  void SetUp() override { Materials::Instance()->CleanUpPureComponentArray(); }
  void TearDown() override { Materials::Instance()->CleanUpPureComponentArray(); }

  void use(const PureComponentData& data) { library.add(data); }
  test::ComponentLibrary library{true};
};

TEST_F(CorrelationFaultTest, EachPropertyNoMaterialHasIsReplacedAndNamedWithItsMaterial) {
  struct Case {
    const char* property;
    void (*spoil)(PureComponentData&);
    double (*evaluate)(const PureComponent&);
    bool positive;  // what the caller gets instead is above 0 (else 0)
  };
  const Case cases[] = {
      {"liquid heat capacity", [](PureComponentData& d) { d.liquidHeatCapacity = dippingHeatCapacity(); },
       [](const PureComponent& c) { return c.getHeatCapacityInPhase(LIQUID1, 297.0); }, true},
      {"liquid heat capacity", [](PureComponentData& d) { d.liquidHeatCapacity = dippingHeatCapacity(); },
       [](const PureComponent& c) { return c.getHeatPerMoleInPhase(LIQUID1, 290.0, 297.0); }, true},
      {"liquid density", [](PureComponentData& d) { d.liquidDensity.c[0] = -0.8792; },
       [](const PureComponent& c) { return c.getDensityInPhase(LIQUID1, 300.0, 101325.0); }, true},
      {"heat of vaporization", [](PureComponentData& d) { d.heatOfVaporization.c[0] = -4.9507e7; },
       [](const PureComponent& c) { return c.getHeatOfVaporization(350.0); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.property);
    PureComponentData data = test::tolueneData();
    c.spoil(data);
    use(data);
    Materials::Instance()->CleanUpPureComponentArray();
    CorrelationFaultWatch watch;
    const double value = c.evaluate(PureComponent(kTolueneID));
    if (c.positive) EXPECT_GT(value, 0.0);
    else EXPECT_EQ(value, 0.0);
    const std::vector<CorrelationFault> faults = watch.take();
    ASSERT_EQ(faults.size(), 1u);
    EXPECT_EQ(correlationFaultSubject(faults[0]), "the " + std::string(c.property) + " of Toluene (material " +
                                                      std::to_string(kTolueneID) + ")");
    EXPECT_NE(faults[0].value.find(" K"), std::string::npos) << faults[0].value;
    // The watch told it: nothing is left for the run's end.
    EXPECT_TRUE(Materials::Instance()->takeUntoldCorrelationFaults().empty());
  }
}

TEST_F(CorrelationFaultTest, OutsideAWatchAFaultIsKeptOnceForTheRunAndASoundValueIsNone) {
  PureComponentData data = test::tolueneData();
  data.liquidHeatCapacity = dippingHeatCapacity();
  use(data);
  const PureComponent toluene(kTolueneID);
  // Where the correlation is sound nothing is noted, and its own value comes back.
  EXPECT_DOUBLE_EQ(toluene.getHeatCapacityInPhase(LIQUID1, 350.0), 1000.0 * (350.0 - 296.0) * (350.0 - 298.5));
  EXPECT_TRUE(Materials::Instance()->takeUntoldCorrelationFaults().empty());

  EXPECT_GT(toluene.getHeatCapacityInPhase(LIQUID1, 298.15), 0.0);
  EXPECT_GT(toluene.getHeatCapacityInPhase(LIQUID1, 297.0), 0.0);
  const std::vector<CorrelationFault> untold = Materials::Instance()->takeUntoldCorrelationFaults();
  ASSERT_EQ(untold.size(), 1u);
  EXPECT_EQ(untold[0].property, "liquid heat capacity");
  EXPECT_NE(untold[0].value.find("J/(kmol K) at 298.15 K"), std::string::npos) << untold[0].value;
  // Told once a run; a new run tells it again.
  toluene.getHeatCapacityInPhase(LIQUID1, 297.5);
  EXPECT_TRUE(Materials::Instance()->takeUntoldCorrelationFaults().empty());
  Materials::Instance()->CleanUpPureComponentArray();
  PureComponent(kTolueneID).getHeatCapacityInPhase(LIQUID1, 297.5);
  EXPECT_EQ(Materials::Instance()->takeUntoldCorrelationFaults().size(), 1u);
}

TEST_F(CorrelationFaultTest, EveryWatchSeesTheFaultsItsOwnEvaluationsMeet) {
  PureComponentData data = test::tolueneData();
  data.liquidHeatCapacity = dippingHeatCapacity();
  use(data);
  for (int operation = 0; operation < 2; ++operation) {
    CorrelationFaultWatch watch;
    PureComponent(kTolueneID).getHeatCapacityInPhase(LIQUID1, 297.0);
    PureComponent(kTolueneID).getHeatCapacityInPhase(LIQUID1, 297.5);
    EXPECT_EQ(watch.take().size(), 1u) << operation;
  }
}

}  // namespace
}  // namespace bw
