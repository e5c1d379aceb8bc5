/*
 * Verifies that blowing a line clear with gas carries the gas through the source vessel into the
 * destination without losing any. The model tests set pressure, time, gas and flow directly or
 * leave them to the project defaults; the operation tests supply them through database groups and
 * then simulate. The common check is a balance: nitrogen gained by the destination plus nitrogen
 * in its vents must equal flow times blow time. The vents have to be included because gas can
 * leave the destination while the blow is running.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "foundation/Stream.h"
#include "operations/transfer/BatchLineBlow.h"
#include "operations/transfer/BatchLineBlowModel.h"
#include "platform/material/PureComponent.h"
#include "support/ChargeTransferFixture.h"
#include "support/HeatTestMedia.h"
#include "support/HostDoubles.h"
#include "support/ModelRows.h"

namespace bw {
namespace {

using test::ChargeTransferFixture;

constexpr long kLineBlowOp = 95;
constexpr long kLineBlowSource = 101;
constexpr long kDestination = 1104;   // V-1104 of 10 m3
constexpr long kExhaustTo = 901;      // V-901
constexpr long kNitrogen = 11488;
constexpr long kGasDefault = 63;      // nitrogen in the project's defaults

// kmol of nitrogen the destination ends with plus what its vents took away.
double nitrogenReceived(const Model& model, const IEquipmentUnit* destination) {
  const Array<Contents>& states = *model.getContentsStates();
  const PureComponent n2(kNitrogen);
  // States 2 and 3 are the destination at start and end, after the two of the source. Taking the
  // difference leaves out nitrogen that was there before the blow.
  double kmol = states[3].getComponentMoles(n2) - states[2].getComponentMoles(n2);
  // Streams are matched by the unit they come from, so the gas feed and the line stream, which
  // start elsewhere, are not added to the gain.
  for (const Stream& stream : *model.getStreams())
    if (stream.getFromUnit() == destination) kmol += stream.getComponentMoles(n2);
  return kmol;
}

// Only the operation row exists at the start. Tests add groups as needed, so leaving blowGroup()
// out gives an operation with invalid data.
class LineBlowTest : public ::testing::Test {
 protected:
  LineBlowTest() { fixture.addOperation(kLineBlowOp, 5, "Blow line"); }

  // Group 200062: both vessels, the time (s) and pressure (Pa) when above 0.
  void blowGroup(double time, double pressure) {
    const long group = fixture.addGroup(kLineBlowOp, 200062);
    fixture.addId(group, 100019, kLineBlowSource);
    fixture.addId(group, 100069, kDestination);
    // A zero time or pressure writes no row, which is how a test makes the operation fall back on
    // the defaults.
    if (time > 0) fixture.addValue(group, 100068, time, "s");
    if (pressure > 0) fixture.addValue(group, 100051, pressure, "Pa");
  }
  std::unique_ptr<BatchLineBlow> blow() { return fixture.make<BatchLineBlow>(kLineBlowOp, "Blow line", 5); }

  ChargeTransferFixture fixture;
  test::MessageCapture shown;
};

TEST_F(LineBlowTest, TheDestinationGainsTheGasFlowOverTheBlowTime) {
  BatchEquipmentUnit* source = fixture.vessel(kLineBlowSource, test::testLiquidContents(10.0));
  BatchEquipmentUnit* destination = fixture.vessel(kDestination, test::testLiquidContents(2.0));
  // The source contents come first and the destination second; the states after the run follow the
  // same order.
  BatchLineBlowModel model(*source->getLastContentsAtEnd(), *destination->getLastContentsAtEnd());
  model.setPressure(250000.0);
  model.setBlowTime(600.0);
  Material nitrogen;
  // The material has to be loaded before the model gets its address, and as a local of the test it
  // outlives the run.
  ASSERT_TRUE(nitrogen.createFromMaterialID(kNitrogen));
  model.setGasMaterial(&nitrogen);
  model.setGasFlowRate(0.002);
  model.setExhaustDestination(fixture.vessel(kExhaustTo));
  // The category -999999999 comes back as 0 from the exhaust stream, so it does not reach the
  // results as an id.
  model.setStreamFields(-999999999, "Exhaust", "X-1");
  ASSERT_EQ(model.run(), 0);

  EXPECT_DOUBLE_EQ(model.getDuration(), 600.0);
  EXPECT_TRUE(model.getMessageCodes()->isEmpty());
  // The gas and line streams are the first two, and vent streams may follow, hence a lower bound
  // and not an exact count before indexing.
  ASSERT_GE(model.getStreams()->getCount(), 2);
  const Stream& gas = (*model.getStreams())[0];
  const Stream& line = (*model.getStreams())[1];
  EXPECT_EQ(gas.getDescription(), "Line-Blow stream to R-101.");
  EXPECT_EQ(gas.getToUnit(), source);
  EXPECT_DOUBLE_EQ(gas.getPressure(), 250000.0);
  EXPECT_EQ(line.getDescription(), "Line-Blow stream in the line between R-101 and V-1104.");
  EXPECT_EQ(line.getFromUnit(), source);
  EXPECT_EQ(line.getToUnit(), destination);
  EXPECT_EQ(line.getUserLabel(), "");  // the stream fields are the exhaust's alone
  for (const Stream* s : {&gas, &line}) {
    EXPECT_DOUBLE_EQ(s->getStartTime(), 0.0);
    EXPECT_DOUBLE_EQ(s->getEndTime(), 600.0);
    // 0.002 kmol/s over 600 s is 1.2 kmol, and the same amount goes into the source and on through
    // the line.
    EXPECT_NEAR(s->getTotalMoles(), 1.2, 1e-12);
  }
  const Stream exhaust = model.getExhaustStream();
  EXPECT_EQ(exhaust.getFromUnit(), destination);
  EXPECT_EQ(exhaust.getUserLabel(), "Exhaust");
  EXPECT_EQ(exhaust.getStreamCategoryID(), 0);
  // The gas leaves the destination by its vent, which takes the exhaust's fields into the results.
  int vents = 0;
  for (const Stream& stream : *model.getStreams()) {
    const bool fromDestination = stream.getFromUnit() == destination;
    vents += fromDestination;
    EXPECT_EQ(stream.getUserLabel(), fromDestination ? "Exhaust" : "") << stream.getDescription();
    EXPECT_EQ(stream.getCompanyCode(), fromDestination ? "X-1" : "") << stream.getDescription();
  }
  // Without this count the loop above would also pass if no vent stream existed, and the labels
  // would go unchecked.
  EXPECT_GT(vents, 0);
  EXPECT_NEAR(nitrogenReceived(model, destination), 1.2, 1e-9);
  EXPECT_DOUBLE_EQ((*model.getContentsStates())[1].getTime(), 600.0);
  test::expectMaterialBalance(model);
}

TEST_F(LineBlowTest, MissingTimePressureAndFlowTakeTheDefaults) {
  BatchEquipmentUnit* source = fixture.vessel(kLineBlowSource, test::testLiquidContents(1.0));
  BatchEquipmentUnit* destination = fixture.vessel(kDestination);
  BatchLineBlowModel model(*source->getLastContentsAtEnd(), *destination->getLastContentsAtEnd());
  // A pressure of 0 and a time of 1e35 both count as not given; the flow and the gas are not set
  // at all.
  model.setPressure(0.0);
  model.setBlowTime(1e35);
  ASSERT_EQ(model.run(), 0);

  const double time = ChargeTransferFixture::defaultValue(61);
  const double flow = ChargeTransferFixture::defaultValue(64);
  EXPECT_DOUBLE_EQ(model.getDuration(), time);
  EXPECT_DOUBLE_EQ(model.getPressure(), ChargeTransferFixture::defaultValue(62));
  // A default is never taken silently: each of these codes must appear, and the result rows below
  // must name "Default" as their basis.
  for (long code : {10000107L, 10000108L, 10000005L}) EXPECT_TRUE(test::hasMessageCode(model, code)) << code;
  for (const char* row : {"Line Blow Time", "Pressure", "Volumetric Flow Rate"}) {
    const auto found = test::lastRow(model, row);
    ASSERT_TRUE(found.has_value()) << row;
    EXPECT_EQ(found->basis, "Default");
  }
  // The default gas (63) at the default volumetric flow, its molar density at the stream's state.
  const Stream& gas = (*model.getStreams())[0];
  // The defaults table returns numbers as double, so the material id needs a cast before it is
  // compared.
  EXPECT_EQ(gas.getMaterialID(), static_cast<long>(ChargeTransferFixture::defaultValue(kGasDefault)));
  EXPECT_NEAR(gas.getVolumeFlowRate(), flow, 1e-12);
  EXPECT_NEAR(nitrogenReceived(model, destination), gas.getMoleFlowRate() * time, 1e-9);
  // Guards the balance above, which would also hold if no gas flowed at all.
  EXPECT_GT(gas.getMoleFlowRate(), 0.0);
  test::expectMaterialBalance(model);
}

TEST_F(LineBlowTest, TheOperationReadsItsGroupsAndKeepsTheLineStream) {
  fixture.vessel(kLineBlowSource, test::testLiquidContents(10.0));
  BatchEquipmentUnit* destination = fixture.vessel(kDestination);
  fixture.vessel(kExhaustTo);
  blowGroup(300.0, 200000.0);
  const long gas = fixture.addGroup(kLineBlowOp, 200004, 300001);
  fixture.addId(gas, 100041, kNitrogen);
  fixture.addValue(gas, 100018, 7.2, "kmole/h");
  const long exhaust = fixture.addGroup(kLineBlowOp, 200009);
  // The field that names the destination in the blow group names the exhaust's receiver here; the
  // group decides its meaning.
  fixture.addId(exhaust, 100069, kExhaustTo);
  fixture.addText(exhaust, 100033, "Blow gas out");

  std::unique_ptr<BatchLineBlow> op = blow();
  ASSERT_TRUE(op->isDataValid());
  EXPECT_DOUBLE_EQ(op->getBlowTime(), 300.0);
  EXPECT_DOUBLE_EQ(op->getBlowPressure(), 200000.0);
  ASSERT_NE(op->getGasRecord(), nullptr);
  ASSERT_NE(op->getExhaustRecord(), nullptr);
  ASSERT_EQ(op->simulate(1), 0);
  // Time, pressure, gas and flow are all supplied, so no message about a default may appear.
  EXPECT_TRUE(op->getMessageIDs().isEmpty());

  const Stream line = op->getLineStream();
  EXPECT_EQ(line.getFromUnit()->getTag(), "R-101");
  EXPECT_EQ(line.getToUnit(), destination);
  // The duration is taken as end less start, so the check does not depend on when the operation
  // begins within the step.
  EXPECT_NEAR(line.getEndTime() - line.getStartTime(), 300.0, 1e-9);
  // 7.2 kmol/h is 0.002 kmol/s, and 300 s of that gives 0.6 kmol.
  EXPECT_NEAR(line.getTotalMoles(), 0.6, 1e-9);  // 7.2 kmol/h for 5 min
  const Contents* end = destination->getLastContentsAtEnd();
  // Part of the gas may have left through the vents, so the final contents alone need not reach
  // 0.6 kmol. The step's streams are searched here because the operation has handed its results
  // over to the step.
  double vented = 0.0;
  for (int i = 0; i < fixture.step.getStreamCount(); ++i)
    if (fixture.step.getStream(i)->getFromUnit() == destination)
      vented += fixture.step.getStream(i)->getComponentMoles(PureComponent(kNitrogen));
  EXPECT_NEAR(end->getComponentMoles(PureComponent(kNitrogen)) + vented, 0.6, 1e-9);
}

TEST_F(LineBlowTest, WithoutGasOrExhaustGroupTheDefaultGasStillReachesTheDestination) {
  fixture.vessel(kLineBlowSource, test::testLiquidContents(10.0));
  BatchEquipmentUnit* destination = fixture.vessel(kDestination);
  blowGroup(0.0, 0.0);
  std::unique_ptr<BatchLineBlow> op = blow();
  // The blow group alone makes the data valid; the gas and exhaust groups are optional and their
  // records stay null.
  ASSERT_TRUE(op->isDataValid());
  EXPECT_EQ(op->getGasRecord(), nullptr);
  EXPECT_EQ(op->getExhaustRecord(), nullptr);
  ASSERT_EQ(op->simulate(1), 0);
  const Array<long> ids = op->getMessageIDs();
  for (long code : {10000107L, 10000108L, 10000005L})
    EXPECT_NE(std::find(ids.begin(), ids.end(), code), ids.end()) << code;
  const Stream line = op->getLineStream();
  EXPECT_EQ(line.getMaterialID(), kNitrogen);
  EXPECT_NEAR(line.getEndTime() - line.getStartTime(), ChargeTransferFixture::defaultValue(61), 1e-9);
  double vented = 0.0;
  for (int i = 0; i < fixture.step.getStreamCount(); ++i)
    if (fixture.step.getStream(i)->getFromUnit() == destination)
      vented += fixture.step.getStream(i)->getComponentMoles(PureComponent(kNitrogen));
  // The flow comes from the defaults, so the amount is compared with the line stream and not with
  // a fixed number. The last check rules out that both sides are zero.
  EXPECT_NEAR(destination->getLastContentsAtEnd()->getComponentMoles(PureComponent(kNitrogen)) + vented,
              line.getTotalMoles(), 1e-9);
  EXPECT_GT(line.getTotalMoles(), 0.0);
}

TEST_F(LineBlowTest, AGasRecordWithoutMaterialConvertsItsFlowWithTheDefaultGas) {
  fixture.vessel(kLineBlowSource, test::testLiquidContents(10.0));
  fixture.vessel(kDestination);
  blowGroup(360.0, 200000.0);
  // This record has a flow but no material. Only the gas falls back on the default; the flow
  // entered must still be used.
  const long gas = fixture.addGroup(kLineBlowOp, 200004, 300001);
  fixture.addValue(gas, 100018, 3.6, "kmole/h");
  std::unique_ptr<BatchLineBlow> op = blow();
  ASSERT_EQ(op->simulate(1), 0);
  const Stream line = op->getLineStream();
  EXPECT_EQ(line.getMaterialID(), kNitrogen);
  // 3.6 kmol/h divided by 3600 is 0.001 kmol/s, which over 360 s gives the 0.36 kmol below.
  EXPECT_NEAR(line.getMoleFlowRate(), 0.001, 1e-12);
  EXPECT_NEAR(line.getTotalMoles(), 0.36, 1e-9);
}

TEST_F(LineBlowTest, WithoutItsGroupTheOperationIsInvalid) {
  std::unique_ptr<BatchLineBlow> op = blow();
  EXPECT_FALSE(op->isDataValid());
  // As with other invalid data the return value is 0, so the sequence text and the absence of
  // streams are what show that nothing ran.
  ASSERT_EQ(op->simulate(1), 0);
  EXPECT_NE(fixture.sequenceText().find("...invalid data\r\n"), std::string::npos);
  EXPECT_EQ(fixture.step.getStreamCount(), 0);
}

}  // namespace
}  // namespace bw
