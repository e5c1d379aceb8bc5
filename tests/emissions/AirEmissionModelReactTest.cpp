// The react operation's emission model on a real react run whose reactor sends its vapour to
// V-1101: the gas that leaves the destination, the path it passes and the vapour's
// temperature under the reactor's control device.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "emissions/AirEmission.h"
#include "emissions/AirEmissionModelReact.h"
#include "emissions/control/EmissionControlPath.h"
#include "support/GasTransferReactor.h"
#include "support/MaterialTestData.h"
#include "support/ReactionDataFixtures.h"

namespace bw {
namespace {

using test::GasTransferReactor;
using test::kShortcutA;
using test::kShortcutB;
using test::kShortcutC;
using test::kShortcutE;

constexpr long kNitrogen = 11488;

// A react model set up on the run's reactor whose estimate the test states.
class StatedReactModel : public AirEmissionModelReact {
 public:
  void vent(const std::vector<std::pair<long, double>>& uncontrolled,
            const std::vector<std::pair<long, double>>& controlled = {}, bool condenser = false) {
    modelName_ = "Test Event";
    uncontrolledEmission_ = emission(uncontrolled);
    controlledEmission_ = emission(controlled);
    useDefaultVentCondenser_ = condenser;
    eventDuration_ = finalContents_.getTime() - initialContents_.getTime();
  }
  void setCondenser(double temperature) {
    useDefaultVentCondenser_ = true;
    condenserTemperature_ = temperature;
  }

 private:
  Contents emission(const std::vector<std::pair<long, double>>& kmol) const {
    Contents gas;
    gas.setTemperature(finalContents_.getTemperature());
    gas.setPressure(101325.0);
    for (const auto& [id, n] : kmol) gas.addComponentToPhase(VAPOR, PureComponent(id), n);
    return gas;
  }
};

class ReactEmission : public ::testing::Test {
 protected:
  explicit ReactEmission(const std::vector<std::pair<long, double>>& removals = {
                             {kShortcutA, 100.0}, {kShortcutB, 40.0}, {kShortcutC, 20.0}, {kShortcutC, 90.0}})
      : run(removals) {
    AirEmissionRecord record;
    record.chosenUnitId = test::kGasTransferReactor;
    record.airEmissionModelID = 1;
    model.setUp(run.op.get(), run.reactor, record, 1);
  }
  static double moles(const Stream& stream, long id) { return stream.getComponentMoles(PureComponent(id)); }
  // The stream of the transfer in the working path: the one from the destination.
  const Stream* transferred(const EmissionControlPath& path) const {
    for (const Stream& stream : path.getControlledStreams())
      if (stream.getFromUnit() == run.destination) return &stream;
    return nullptr;
  }

  GasTransferReactor run;
  StatedReactModel model;
};

TEST_F(ReactEmission, TheDestinationKeepsTheListedShareOfEachComponentAndPassesTheRest) {
  model.vent({{kShortcutA, 1.0}, {kShortcutB, 1.0}, {kShortcutC, 1.0}, {kShortcutE, 2.0}});
  model.buildEmissionStreams();
  const int pathsBefore = run.op->getEmissionPathCount();
  EmissionControlPath path;
  model.applyControlDevices(run.op.get(), run.reactor, &path);

  const Stream* gas = transferred(path);
  ASSERT_NE(gas, nullptr);
  struct Case {
    long id;
    double kmol;
  };
  // A kept whole (100 %), B at 40 %, C by its first entry (20 %), E not listed.
  for (const Case& c : {Case{kShortcutA, 0.0}, Case{kShortcutB, 0.6}, Case{kShortcutC, 0.8}, Case{kShortcutE, 2.0}}) {
    SCOPED_TRACE(c.id);
    EXPECT_NEAR(moles(*gas, c.id), c.kmol, 1e-12);
  }
  EXPECT_FALSE(gas->getPureComponentList().contains(PureComponent(kShortcutA)));
  EXPECT_EQ(gas->getAirEmissionModelName(), "Test Event");
  EXPECT_EQ(gas->getAirEmissionControl(), "After Emission Control Device");
  EXPECT_DOUBLE_EQ(gas->getStartTime(), model.getInitialState().getTime());
  EXPECT_DOUBLE_EQ(gas->getEndTime(), model.getFinalState().getTime());
  EXPECT_NEAR(gas->getTotalMoles(), 3.4, 1e-12);
  // Nothing leaves that the reactor did not vent.
  EXPECT_LE(gas->getTotalMoles(), model.getUncontrolledEmission().getMoles());

  // The reactor's own emission now goes to the destination.
  ASSERT_EQ(model.getEmissionStreams().getCount(), 1);
  EXPECT_EQ(model.getEmissionStreams()[0].getToUnit(), run.destination);

  // Without a path of its own the reactor's transfer goes through one made for it, which the
  // operation keeps: one efficiency device, its kinds parallel.
  EXPECT_EQ(path.getName(), "Gas Transfer Path");
  EXPECT_EQ(path.getDeviceCount(), 1);
  EXPECT_EQ(path.getDevicePositionKind(0), 7);
  ASSERT_EQ(run.op->getEmissionPathCount(), pathsBefore + 1);
  const auto* kept = dynamic_cast<const EmissionControlPath*>(run.op->findEmissionPathOfUnit(run.reactor));
  ASSERT_NE(kept, nullptr);
  EXPECT_NE(kept, &path);
  EXPECT_EQ(kept->getName(), "Gas Transfer Path");
  EXPECT_EQ(kept->getDeviceCount(), 1);
  EXPECT_EQ(kept->getDevicePositionKind(0), 7);
}

TEST_F(ReactEmission, BehindTheDefaultCondenserTheCondensedGasIsTransferred) {
  model.vent({{kShortcutE, 2.0}, {kShortcutB, 1.0}}, {{kShortcutE, 1.5}, {kShortcutB, 0.5}}, true);
  EmissionControlPath path;
  model.applyControlDevices(run.op.get(), run.reactor, &path);
  const Stream* gas = transferred(path);
  ASSERT_NE(gas, nullptr);
  EXPECT_NEAR(moles(*gas, kShortcutE), 1.5, 1e-12);
  EXPECT_NEAR(moles(*gas, kShortcutB), 0.3, 1e-12);
}

TEST_F(ReactEmission, TheVapourTakesTheControlDeviceTemperatureAndTheCondenserFollows) {
  Contents end = model.getFinalState();
  end.setTemperature(330.0);
  model.setFinalContents(end);
  struct Case {
    double kept;  // the operation's control-device temperature of the reactor
    double condenser;
    double system;
    double condenserAfter;
    std::vector<long> messages;
  };
  const std::vector<Case> cases{
      {1e35, 310.0, 330.0, 310.0, {}},
      {300.0, 310.0, 300.0, 300.0, {10000450, 10000341, 10000342}},
      {300.0, 290.0, 300.0, 290.0, {10000450}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kept);
    StatedReactModel event(model);
    event.setCondenser(c.condenser);
    run.op->setEcdOutletTemperature(test::kGasTransferReactor, c.kept);
    event.setControlDeviceConditions(run.op.get(), run.reactor);
    EXPECT_DOUBLE_EQ(event.getSystemTemperature(), c.system);
    EXPECT_DOUBLE_EQ(event.getCondenserTemperature(), c.condenserAfter);
    const Array<long> ids = event.getMessageIds();
    EXPECT_EQ(std::vector<long>(ids.begin(), ids.end()), c.messages);
  }
}

// The reactor's path runs on what leaves the destination: the scrubber's stream takes 5 %
// of the vent's nitrogen, while the transfer, which leaves no device, carries it whole.
TEST_F(ReactEmission, TheReactorsPathTreatsTheTransferredGas) {
  run.addReactorPath(test::kScrubberPath);
  model.vent({{kShortcutE, 2.0}, {kShortcutB, 1.0}});
  model.setNonCondensableMoles(0.01);
  EmissionControlPath path;
  model.applyControlDevices(run.op.get(), run.reactor, &path);
  ASSERT_EQ(path.getDeviceCount(), 2);
  const Stream* gas = transferred(path);
  ASSERT_NE(gas, nullptr);
  EXPECT_EQ(gas, &path.getControlledStreams()[0]);
  EXPECT_EQ(gas->getToUnit(), path.getFirstDeviceUnit());
  EXPECT_EQ(gas->getUserLabel(), "");
  // The devices ran on the transferred gas: 0.6 kmol of B, not the 1 kmol vented.
  EXPECT_NEAR(path.getVentedMaterial().getComponentMoles(PureComponent(kShortcutB)), 0.6, 1e-12);

  AirEmission driver;
  driver.addNonCondensablesToPathStreams(&model, path.getControlledStreams(), &path);
  const Stream* scrubbed = nullptr;
  for (const Stream& stream : path.getControlledStreams())
    if (stream.getFromUnit() == path.getFirstDeviceUnit()) scrubbed = &stream;
  ASSERT_NE(scrubbed, nullptr);
  EXPECT_NEAR(moles(*transferred(path), kNitrogen), 0.01, 1e-12);
  EXPECT_NEAR(moles(*scrubbed, kNitrogen), 0.0005, 1e-12);
  EXPECT_EQ(run.op->getEmissionPathCount(), 1) << "no path is added";
}

TEST_F(ReactEmission, APathStartingAtTheVentLabelsTheTransfer) {
  run.addReactorPath(test::kStackPath);
  model.vent({{kShortcutE, 2.0}});
  EmissionControlPath path;
  model.applyControlDevices(run.op.get(), run.reactor, &path);
  const Stream* gas = transferred(path);
  ASSERT_NE(gas, nullptr);
  EXPECT_EQ(gas->getUserLabel(), "Stack 10");

}

// A configured path without devices makes no controlled stream, and the working path stays
// empty; the operation gains no path.
TEST_F(ReactEmission, AConfiguredPathWithoutDevicesMakesNoTransferStream) {
  run.op->addEmissionPath(std::make_unique<EmissionControlPath>());
  model.vent({{kShortcutE, 2.0}});
  EmissionControlPath path;
  model.applyControlDevices(run.op.get(), run.reactor, &path);
  EXPECT_TRUE(path.getControlledStreams().isEmpty());
  EXPECT_TRUE(path.hasNoDevices());
  EXPECT_EQ(run.op->getEmissionPathCount(), 1);
}

// Another unit of the operation, or a reactor without a gas transfer, is the base model's.
TEST_F(ReactEmission, AnotherUnitIsTreatedAsByTheBaseModel) {
  model.vent({{kShortcutE, 2.0}});
  model.buildEmissionStreams();
  EmissionControlPath path;
  model.applyControlDevices(run.op.get(), run.destination, &path);
  EXPECT_TRUE(path.getControlledStreams().isEmpty());
  EXPECT_EQ(run.op->getEmissionPathCount(), 0);
  EXPECT_EQ(model.getEmissionStreams()[0].getToUnit(), nullptr);
}

// A stored run of type 32 vents through the react model: the reactor's emission goes to
// V-1101, which keeps 40 % of the water, and what leaves it passes the path the operation
// then keeps.
TEST(ReactEmissionRun, TheStoredRunVentsTheReactorThroughItsDestination) {
  GasTransferReactor run({{test::kWaterID, 40.0}}, true);
  ASSERT_EQ(run.op->getEmissionPathCount(), 1);
  const auto* kept = dynamic_cast<const EmissionControlPath*>(run.op->getEmissionPath(0));
  ASSERT_NE(kept, nullptr);
  EXPECT_EQ(kept->getName(), "Gas Transfer Path");

  const Stream* vented = nullptr;
  const Stream* left = nullptr;
  for (const auto& stream : run.fixture.step.airEmissionStreams) {
    if (stream->getFromUnit() == run.reactor) vented = stream.get();
    if (stream->getFromUnit() == run.destination) left = stream.get();
  }
  ASSERT_NE(vented, nullptr);
  ASSERT_NE(left, nullptr);
  EXPECT_EQ(vented->getToUnit(), run.destination);
  EXPECT_EQ(left->getAirEmissionControl(), "After Emission Control Device");
  const double water = vented->getComponentMoles(PureComponent(test::kWaterID));
  EXPECT_GT(water, 0.0);
  EXPECT_NEAR(left->getComponentMoles(PureComponent(test::kWaterID)), 0.6 * water, 1e-9 * water);
  // The evolved gas E is not listed: it leaves whole.
  const double gas = vented->getComponentMoles(PureComponent(kShortcutE));
  EXPECT_GT(gas, 0.0);
  EXPECT_NEAR(left->getComponentMoles(PureComponent(kShortcutE)), gas, 1e-9 * gas);
}

// Later batches of the stored run vent the reactor through its destination as batch 1 did:
// the path the operation made for the transfer and keeps holds a device of no data of its
// own, which would take the project's default efficiencies; it is the transfer's, not a
// chain to run. Each batch leaves one controlled stream, the gas leaving V-1101, and the
// operation keeps one path.
TEST(ReactEmissionRun, EveryBatchVentsThroughTheSameGasTransfer) {
  GasTransferReactor run({{test::kWaterID, 40.0}}, true);
  for (int batch = 2; batch <= 3; ++batch) {
    run.refillReactor();
    ASSERT_EQ(run.op->simulate(batch), 0) << batch;
  }
  EXPECT_EQ(run.op->getEmissionPathCount(), 1);
  const PureComponent water(test::kWaterID), gas(kShortcutE);
  for (int batch = 1; batch <= 3; ++batch) {
    SCOPED_TRACE(batch);
    const Stream* vented = nullptr;
    std::vector<const Stream*> controlled;
    for (const auto& stream : run.fixture.step.airEmissionStreams) {
      if (stream->getBatchNumber() != batch) continue;
      if (stream->getFromUnit() == run.reactor) vented = stream.get();
      if (stream->getStreamType() == "Controlled Air-Emission") controlled.push_back(stream.get());
    }
    ASSERT_NE(vented, nullptr);
    ASSERT_EQ(controlled.size(), 1u);
    const Stream& left = *controlled[0];
    EXPECT_EQ(left.getFromUnit(), run.destination);
    EXPECT_EQ(left.getToUnit(), nullptr);
    const double ventedWater = vented->getComponentMoles(water);
    EXPECT_GT(ventedWater, 0.0);
    EXPECT_NEAR(left.getComponentMoles(water), 0.6 * ventedWater, 1e-9 * ventedWater);
    EXPECT_NEAR(left.getComponentMoles(gas), vented->getComponentMoles(gas), 1e-9);
  }
}

}  // namespace
}  // namespace bw
