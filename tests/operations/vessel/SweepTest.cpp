/*
 * Runs the start and stop sweep models, and the operation that picks between them, against one
 * vessel of air at 101325 Pa. A start leaves the running sweep on the equipment unit and reports
 * no stream itself; the stop later reads it back, reports the inlet and exhaust over the whole
 * time and clears it. The unit is therefore the shared state between the two models, and the tests
 * depend on the order in which they touch it. Blocks within one test also share that unit, so
 * several of them undo what they set.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "foundation/Stream.h"
#include "operations/vessel/BatchSweep.h"
#include "operations/vessel/BatchSweepModels.h"
#include "support/ContentsTestSupport.h"
#include "support/HostDoubles.h"
#include "support/MaterialTestData.h"
#include "support/ModelRows.h"
#include "support/VesselGasFixture.h"

namespace bw {
namespace {

using test::ChargeTransferFixture;
using test::hasMessageCode;
using test::rowCount;

constexpr long kSweepOp = 99;

class SweepTest : public ::testing::Test {
 protected:
  SweepTest() {
    unit = fixture.vessel(test::kTenCubicVessel, test::airAt(101325.0, 10.0, 300.0));
    supply = fixture.vessel(test::kSweepSupply);
  }
  // Works on a copy of the unit's last contents, so the time stamped here does not reach the unit.
  // The time becomes the start or stop moment of the model: 0.0 for a start and 3600.0 for a stop
  // give a sweep of 3600 s.
  Contents at(double time) const {
    Contents c = *unit->getLastContentsAtEnd();
    c.setTime(time);
    return c;
  }
  // The defaults mean "not given": 1e35 for the pressure and 0.0 for the flow, in which case the
  // model falls back on its default volumetric flow. The model has already run when it is
  // returned, so its result is on the unit too.
  std::unique_ptr<BatchStartSweepModel> start(double finalPressure = 1e35, double flow = 0.0) {
    auto m = std::make_unique<BatchStartSweepModel>(at(0.0));
    m->setSweepFinalPressure(finalPressure);
    Material nitrogen;
    nitrogen.createFromMaterialID(test::kNitrogenID, -1);
    m->setSweepGas(&nitrogen);
    m->setSourceUnit(supply);
    m->setFlowRate(flow);
    m->run();
    return m;
  }

  test::VesselGasFixture fixture;
  BatchEquipmentUnit* unit = nullptr;
  BatchEquipmentUnit* supply = nullptr;
  test::MessageCapture shown;
};

TEST_F(SweepTest, StartThenStopReportsTheSweepOverItsWholeTime) {
  auto started = start(1e35, 0.002);
  EXPECT_EQ(started->getContentsStates()->getCount(), 2);
  EXPECT_TRUE(started->getStreams()->isEmpty()) << "the stop reports the sweep";
  ASSERT_TRUE(unit->hasSweepStream());

  fixture.addOperation(kSweepOp, 34, "Stop-Sweep");
  std::unique_ptr<BatchSweep> op = fixture.make<BatchSweep>(kSweepOp, "Stop-Sweep", 34);
  BatchStopSweepModel stop(at(3600.0));
  stop.setOperation(op.get());
  // Set for the exhaust, yet the loop below finds the category, label and code on the inlet stream
  // as well.
  stop.setExhaustStreamData(7, "Sweep", "SW-1");
  stop.run();
  EXPECT_FALSE(unit->hasSweepStream());
  // At 0.002 kmol/s over 3600 s both streams carry 7.2 kmol, so the vessel's own contents still
  // balance.
  ASSERT_EQ(stop.getStreams()->getCount(), 2);
  const Stream& in = (*stop.getStreams())[0];
  const Stream& out = (*stop.getStreams())[1];
  EXPECT_EQ(in.getDescription(), "Sweep Stream To R-1");
  EXPECT_EQ(in.getFromUnit(), supply);
  EXPECT_EQ(in.getToUnit(), unit);
  EXPECT_EQ(out.getDescription(), "Exhaust Sweep Stream From R-1.");
  EXPECT_EQ(out.getFromUnit(), unit);
  EXPECT_EQ(out.getToUnit(), nullptr);
  for (const Stream* s : {&in, &out}) {
    EXPECT_DOUBLE_EQ(s->getStartTime(), 0.0);
    EXPECT_DOUBLE_EQ(s->getEndTime(), 3600.0);
    EXPECT_DOUBLE_EQ(s->getMoleFlowRate(), 0.002);
    EXPECT_EQ(s->getStreamCategoryID(), 7);
    EXPECT_EQ(s->getUserLabel(), "Sweep");
    EXPECT_EQ(s->getCompanyCode(), "SW-1");
    EXPECT_EQ(s->getIconLocation(), "1-Top");
  }
  test::expectMaterialBalance(stop);
  // The stop gives the unit back its default setting and gas.
  EXPECT_DOUBLE_EQ(unit->getPressureSetting(), ChargeTransferFixture::defaultValue(43));
  // Setting 0 and reading back gives the id the unit uses when no gas is chosen. Nitrogen then
  // goes in, so that the second stop has something to undo.
  unit->setHeadspaceGasId(0);
  const long defaultGas = unit->getHeadspaceGasId();
  unit->setHeadspaceGasId(test::kNitrogenID);
  // The first stop has already cleared the sweep, so this one shows that the gas is reset even
  // when no sweep is running.
  BatchStopSweepModel again(at(3700.0));
  again.setOperation(op.get());
  again.run();
  EXPECT_EQ(unit->getHeadspaceGasId(), defaultGas);
}

TEST_F(SweepTest, StartCases) {
  {
    SCOPED_TRACE("no flow: the default volumetric flow");
    auto m = start();
    EXPECT_EQ(rowCount(*m, "Sweep Final Pressure"), 1);
    EXPECT_EQ(rowCount(*m, "Volumetric Flow Rate"), 1);
    ASSERT_TRUE(unit->hasSweepStream());
    Stream sweep;
    unit->getSweepStream(sweep);
    EXPECT_NEAR(sweep.getVolumeFlowRate(), ChargeTransferFixture::defaultValue(56), 1e-15);
    // 10 m3/h as shipped: 1.1354e-4 kmol/s at 298.15 K; here at the stream's own temperature.
    EXPECT_DOUBLE_EQ(sweep.getPressure(), 101325.0);
    EXPECT_NEAR(sweep.getMoleFlowRate(),
                ChargeTransferFixture::defaultValue(56) * 101325.0 / (8314.4 * sweep.getTemperature()), 1e-9);
  }
  {
    SCOPED_TRACE("a second start keeps the first");
    // Relies on the sweep the block above left running. Its flow is about 1e-4 kmol/s, far from
    // the 0.005 asked for here, so a replaced sweep would show.
    auto m = start(1e35, 0.005);
    EXPECT_TRUE(hasMessageCode(*m, 10000141));
    Stream sweep;
    unit->getSweepStream(sweep);
    EXPECT_NE(sweep.getMoleFlowRate(), 0.005);
    // The next block expects no sweep after its start, which would fail if this one stayed on the
    // unit.
    unit->clearSweepStream();
  }
  {
    SCOPED_TRACE("held at 2 bar: no sweep");
    auto m = start(2e5);
    EXPECT_FALSE(unit->hasSweepStream());
    EXPECT_DOUBLE_EQ(unit->getPressureSetting(), 2e5);
    // Takes the 2 bar off the shared unit again before the next block.
    unit->setPressureSetting(0.0);
  }
  {
    SCOPED_TRACE("a gas not all vapour: the default gas");
    auto m = std::make_unique<BatchStartSweepModel>(at(0.0));
    Material water;
    water.createFromMaterialID(test::kWaterID, -1);
    // The setter itself checks the phase and swaps in the default gas: the message is there
    // although run() is never called.
    m->setSweepGas(&water);
    EXPECT_TRUE(hasMessageCode(*m, 10000117));
    EXPECT_EQ(m->getSweepGas().getMaterialID(), static_cast<long>(ChargeTransferFixture::defaultValue(58)));
  }
  {
    SCOPED_TRACE("a stop without a start: one pair, no stream");
    BatchStopSweepModel stop(at(100.0));
    stop.run();
    EXPECT_EQ(stop.getContentsStates()->getCount(), 2);
    EXPECT_TRUE(stop.getStreams()->isEmpty());
  }
}

TEST_F(SweepTest, TheLabelChoosesTheModel) {
  // The mixed case of the first label shows that the comparison ignores case.
  for (const char* label : {"sTaRt-SwEeP", ""}) {
    SCOPED_TRACE(label);
    fixture.addOperation(kSweepOp, 33, label);
    const long group = fixture.addGroup(kSweepOp, 200048);
    fixture.addId(group, 100094, test::kTenCubicVessel);
    const long gas = fixture.addGroup(kSweepOp, 200004);
    fixture.addId(gas, 100041, test::kNitrogenID);
    fixture.addValue(gas, 100018, 0.001, "kmole/s");
    std::unique_ptr<BatchSweep> op = fixture.make<BatchSweep>(kSweepOp, label, 33);
    ASSERT_TRUE(op->isDataValid());
    ASSERT_EQ(op->simulate(1), 0);
    EXPECT_EQ(unit->hasSweepStream(), std::string(label) != "");
    // Both passes use the same operation id, so the row has to go before the next pass adds it
    // with its own label.
    fixture.runSql(fixture.stepPath(7), "DELETE FROM Operation WHERE OperationID = " + std::to_string(kSweepOp));
  }
}

}  // namespace
}  // namespace bw
