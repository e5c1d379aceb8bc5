#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include "foundation/Stream.h"
#include "operations/vessel/BatchPurge.h"
#include "operations/vessel/BatchPurgeModel.h"
#include "support/ContentsTestSupport.h"
#include "support/HeatTestMedia.h"
#include "support/HostDoubles.h"
#include "support/MaterialTestData.h"
#include "support/ModelRows.h"
#include "support/VesselGasFixture.h"

namespace bw {
namespace {

using test::ChargeTransferFixture;
using test::hasMessageCode;
using test::rowCount;

constexpr long kPurgeOp = 97;
constexpr double kR = 8314.4;

double oxygenInVapour(const Contents& c) {
  return c.getComponentMolesInPhase(VAPOR, PureComponent(test::kOxygenID)) / c.getPhaseMoles(VAPOR);
}

class PurgeTest : public ::testing::Test {
 protected:
  // The model on R-1 (10 m3 of air at 1 atm and 300 K unless given), purged with nitrogen.
  std::unique_ptr<BatchPurgeModel> model(const Contents* contents = nullptr) {
    unit = fixture.vessel(test::kTenCubicVessel, contents ? *contents : test::airAt(101325.0, 10.0, 300.0));
    return std::make_unique<BatchPurgeModel>(*unit->getLastContentsAtEnd(), test::kNitrogenID);
  }
  // The limits, number and final pressure in the operation's order.
  static void configure(BatchPurgeModel& m, double high, double low, double number, double final, double time) {
    m.setPurgeTime(time);
    m.setVolumetricFlowRate(0.0);
    m.setFinalPressure(final);
    m.setHighPressureLimit(high);
    m.setLowPressureLimit(low);
    m.setNumberOfPurges(number);
  }

  test::VesselGasFixture fixture;
  BatchEquipmentUnit* unit = nullptr;
  test::MessageCapture shown;
};

// Three nitrogen purges of 10 m3 of air between 3 bar and 1 atm: each cycle leaves the oxygen
// fraction times P_L / P_H, as the pressure-purging relation y_j = y_0 (P_L / P_H)^j has it.
TEST_F(PurgeTest, ThreeCyclesFollowThePressurePurgingRelation) {
  auto m = model();
  unit->disableDefaultPressure();
  configure(*m, 3e5, 101325.0, 3.0, 101325.0, 600.0);
  m->run();

  const double cycle = (3e5 - 101325.0) * 10.0 / (kR * 300.0);
  EXPECT_NEAR(cycle, 0.796510, 1e-6);
  ASSERT_EQ(m->getStreams()->getCount(), 4);
  const char* names[] = {"First Exhaust Stream From R-1", "Exhaust Stream Number 2 From R-1",
                         "Exhaust Stream Number 3 From R-1"};
  for (int i = 0; i < 3; ++i) {
    const Stream& x = (*m->getStreams())[i];
    EXPECT_EQ(x.getDescription(), names[i]);
    EXPECT_NEAR(x.getTotalMoles(), cycle, 1e-9);
    EXPECT_EQ(x.getStreamCategoryID(), -5);
    EXPECT_EQ(x.getIconLocation(), "1-Top");
    EXPECT_EQ(x.getName(), "");
    EXPECT_EQ(x.getToUnit(), nullptr);
    EXPECT_DOUBLE_EQ(x.getStartTime(), 600.0 * i);
    EXPECT_DOUBLE_EQ(x.getEndTime(), 600.0 * (i + 1));
  }
  const Stream& purge = (*m->getStreams())[3];
  EXPECT_EQ(purge.getDescription(), "Purge Stream To R-1");
  EXPECT_EQ(purge.getFromUnit(), nullptr);
  EXPECT_EQ(purge.getToUnit()->getTag(), "R-1");
  EXPECT_NEAR(purge.getTotalMoles(), 2.38953, 1e-5);
  EXPECT_DOUBLE_EQ(m->getDuration(), 1800.0);

  const Contents& after = (*m->getContentsStates())[1];
  EXPECT_NEAR(oxygenInVapour(after), 0.21 * std::pow(101325.0 / 3e5, 3), 1e-6);
  EXPECT_NEAR(oxygenInVapour(after), 0.0080911, 1e-6);
  test::expectMaterialBalance(*m);
  // The final pressure given: the unit keeps it with nitrogen; it vents again afterwards.
  EXPECT_DOUBLE_EQ(unit->getPressureSetting(), 101325.0);
  EXPECT_EQ(unit->getHeadspaceGasId(), test::kNitrogenID);
  EXPECT_TRUE(hasMessageCode(*m, 10000553));
  EXPECT_EQ(unit->isDefaultPressureEnabled(), 1);
}

TEST_F(PurgeTest, LimitsNumbersAndVessels) {
  const auto exhausts = [](const BatchPurgeModel& m) {
    int n = 0;
    for (const Stream& s : *m.getStreams()) n += s.getStreamCategoryID() == -5 ? 1 : 0;
    return n;
  };
  {
    SCOPED_TRACE("2.5 purges: two exhausts, two kept");
    auto m = model();
    configure(*m, 3e5, 101325.0, 2.5, 101325.0, 600.0);
    m->run();
    EXPECT_EQ(exhausts(*m), 2);
    EXPECT_EQ(m->getNumberOfPurges(), 2);
    test::expectMaterialBalance(*m);
  }
  {
    SCOPED_TRACE("no number: default 21");
    auto m = model();
    configure(*m, 3e5, 101325.0, 1e35, 101325.0, 600.0);
    m->run();
    EXPECT_EQ(rowCount(*m, "Number of Purges"), 1);
    EXPECT_EQ(m->getNumberOfPurges(), static_cast<int>(ChargeTransferFixture::defaultValue(21)));
    EXPECT_FALSE(hasMessageCode(*m, 10000553)) << "the vessel was on its default pressure";
  }
  {
    SCOPED_TRACE("high not above the default low: the default pair");
    auto m = model();
    configure(*m, 1e5, 1e35, 1.0, 101325.0, 600.0);
    EXPECT_TRUE(hasMessageCode(*m, 10000115));
    EXPECT_EQ(rowCount(*m, "High Pressure Limit"), 1);
    EXPECT_DOUBLE_EQ(m->getHighPressureLimit(), ChargeTransferFixture::defaultValue(26));
    EXPECT_DOUBLE_EQ(m->getLowPressureLimit(), ChargeTransferFixture::defaultValue(25));
  }
  {
    SCOPED_TRACE("low not below high: the default pair");
    auto m = model();
    configure(*m, 2e5, 2.5e5, 1.0, 101325.0, 600.0);
    EXPECT_TRUE(hasMessageCode(*m, 10000116));
    EXPECT_DOUBLE_EQ(m->getHighPressureLimit(), ChargeTransferFixture::defaultValue(26));
    EXPECT_DOUBLE_EQ(m->getLowPressureLimit(), ChargeTransferFixture::defaultValue(25));
  }
  {
    SCOPED_TRACE("no gas space");
    const Contents full = test::testLiquidContents(10.0 * test::kSiblingDensity, 300.0);
    auto m = model(&full);
    configure(*m, 3e5, 101325.0, 3.0, 101325.0, 600.0);
    m->run();
    EXPECT_TRUE(hasMessageCode(*m, 10000114));
    EXPECT_TRUE(m->getStreams()->isEmpty());
    EXPECT_DOUBLE_EQ((*m->getContentsStates())[1].getTime(), 600.0);
    test::expectMaterialBalance(*m);
  }
  {
    SCOPED_TRACE("above the high limit: a pre-vent");
    const Contents high = test::airAt(4e5, 10.0, 300.0);
    auto m = model(&high);
    configure(*m, 3e5, 101325.0, 1.0, 101325.0, 600.0);
    m->run();
    EXPECT_TRUE(hasMessageCode(*m, 10000208));
    // Vented to the high limit, the first fill charges nothing: no purge stream.
    ASSERT_EQ(m->getStreams()->getCount(), 2);
    EXPECT_NEAR((*m->getStreams())[0].getTotalMoles(), 1e5 * 10.0 / (kR * 300.0), 1e-6);
    EXPECT_EQ((*m->getStreams())[1].getDescription(), "First Exhaust Stream From R-1");
    test::expectMaterialBalance(*m);
  }
}

// A number of purges bounds the cycles: above 1000, or not a finite number, it is invalid data,
// named in an error; nothing is purged and the operation keeps no whole number of purges.
TEST_F(PurgeTest, ANumberOfPurgesAboveAThousandOrNotFinitePurgesNothing) {
  for (double number : {1001.0, 1e12, std::numeric_limits<double>::infinity(),
                        -std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()}) {
    SCOPED_TRACE(number);
    auto m = model();
    configure(*m, 3e5, 101325.0, number, 101325.0, 600.0);
    EXPECT_EQ(m->run(), 1);
    EXPECT_TRUE(hasMessageCode(*m, 10000930));
    EXPECT_TRUE(m->getStreams()->isEmpty());
    EXPECT_EQ(m->getDuration(), 0.0);
    EXPECT_EQ(m->getNumberOfPurges(), 0);
    const Array<Contents>& states = *m->getContentsStates();
    ASSERT_EQ(states.getCount(), 2);
    EXPECT_EQ(states[1].getTime(), states[0].getTime());
    EXPECT_NEAR(oxygenInVapour(states[1]), 0.21, 1e-12);
    test::expectMaterialBalance(*m);
  }
  // A thousand is a count the purge runs.
  auto m = model();
  configure(*m, 3e5, 101325.0, 1000.0, 101325.0, 1.0);
  EXPECT_EQ(m->run(), 0);
  EXPECT_EQ(m->getNumberOfPurges(), 1000);
  EXPECT_EQ(m->getStreams()->getCount(), 1001);
  test::expectMaterialBalance(*m);
}

// Below the low limit the final step releases purge gas: the purge stream shrinks by it,
// and never by more than the vessel holds of it.
TEST_F(PurgeTest, AFinalPressureBelowTheLowLimitReleasesPurgeGas) {
  const double cycle = (3e5 - 101325.0) * 10.0 / (kR * 300.0);
  auto m = model();
  configure(*m, 3e5, 101325.0, 1.0, 50000.0, 600.0);
  m->run();
  const Stream& purge = (*m->getStreams())[m->getStreams()->getCount() - 1];
  EXPECT_NEAR(purge.getTotalMoles(), cycle - (101325.0 - 50000.0) * 10.0 / (kR * 300.0), 1e-9);
  EXPECT_NEAR((*m->getContentsStates())[1].getPressure(), 50000.0, 1e-3);
  test::expectMaterialBalance(*m);

  // Oxygen purged once with nitrogen between 1.5 and 1 atm, then released to 0.1 atm: only
  // the nitrogen still held can leave, and never more than the purge charged.
  const Contents oxygen = test::componentContents(test::kOxygenID, VAPOR, 101325.0 * 10.0 / (kR * 300.0), 300.0);
  auto little = model(&oxygen);
  configure(*little, 1.5 * 101325.0, 101325.0, 1.0, 10000.0, 600.0);
  little->run();
  const double fill = 0.5 * 101325.0 * 10.0 / (kR * 300.0);
  const Contents& after = (*little->getContentsStates())[1];
  EXPECT_NEAR(after.getComponentMolesInPhase(VAPOR, PureComponent(test::kNitrogenID)), 0.0, 1e-9);
  const Stream& charged = (*little->getStreams())[little->getStreams()->getCount() - 1];
  EXPECT_EQ(charged.getDescription(), "Purge Stream To R-1");
  EXPECT_NEAR(charged.getTotalMoles(), fill / 3.0, 1e-9) << "a third of the fill left with the exhaust";
  test::expectMaterialBalance(*little);
}

TEST_F(PurgeTest, OperationReadsItsGroupAndKeepsWhatTheModelApplied) {
  fixture.vessel(test::kTenCubicVessel, test::airAt(101325.0, 10.0, 300.0));
  fixture.addOperation(kPurgeOp, 30, "Purge");
  const long group = fixture.addGroup(kPurgeOp, 200044);
  fixture.addId(group, 100094, test::kTenCubicVessel);
  fixture.addId(group, 100041, test::kNitrogenID);
  fixture.addValue(group, 100027, 3e5, "Pa");
  fixture.addValue(group, 100036, 101325.0, "Pa");
  fixture.addValue(group, 100136, 101325.0, "Pa");
  fixture.addValue(group, 100045, 2.5);
  fixture.addValue(group, 100068, 600.0, "s");
  std::unique_ptr<BatchPurge> op = fixture.make<BatchPurge>(kPurgeOp, "Purge", 30);
  ASSERT_TRUE(op->isDataValid());
  EXPECT_DOUBLE_EQ(op->getHighPressureLimit(), 3e5);
  EXPECT_EQ(op->getPurgeGasId(), test::kNitrogenID);
  ASSERT_EQ(op->simulate(1), 0);
  EXPECT_DOUBLE_EQ(op->getNumberOfPurges(), 2.0);
  EXPECT_GT(op->getVolumetricFlowRate(), 0.0);
  EXPECT_EQ(op->getPurgeStream()->getDescription(), "Purge Stream To R-1");
  EXPECT_EQ(op->getPurgeStream()->getOperation(), op.get());
  EXPECT_NEAR(op->getPurgeStream()->getTotalMoles(), 2.0 * (3e5 - 101325.0) * 10.0 / (kR * 300.0), 1e-9);
  int exhausts = 0;
  for (int i = 0; i < fixture.step.getStreamCount(); ++i)
    exhausts += fixture.step.getStream(i)->getStreamCategoryID() == -5 ? 1 : 0;
  EXPECT_EQ(exhausts, 2);

  // The flow rate is kept in its user unit by the store and converted on reading; a unit no
  // conversion knows leaves it not given, so that the default flow applies.
  struct FlowCase {
    const char* unit;
    double flow;  // m3/s applied
    int messages;
  };
  fixture.runSql(fixture.stepPath(7), "DELETE FROM TblFieldData WHERE GroupID = " + std::to_string(group) +
                                          " AND FieldTypeID = 100068;");
  for (const FlowCase& c : {FlowCase{"Cubic m/h", 0.01, 0}, FlowCase{"rpm", ChargeTransferFixture::defaultValue(22), 1}}) {
    SCOPED_TRACE(c.unit);
    shown.clear();
    fixture.runSql(fixture.stepPath(7), "DELETE FROM TblFieldData WHERE GroupID = " + std::to_string(group) +
                                            " AND FieldTypeID = 100080;");
    fixture.addValue(group, 100080, 36.0, c.unit);
    op->readData(nullptr);
    ASSERT_EQ(op->simulate(1), 0);
    EXPECT_DOUBLE_EQ(op->getVolumetricFlowRate(), c.flow);
    EXPECT_EQ(shown.count("Could not convert user units to internal units.  Unit String = \"rpm\""), c.messages);
  }

  // The group removed: nothing left to purge with.
  fixture.runSql(fixture.stepPath(7), "DELETE FROM TblFieldData WHERE GroupID = " + std::to_string(group) + ";");
  op->readData(nullptr);
  EXPECT_FALSE(op->isDataValid());
}

}  // namespace
}  // namespace bw
