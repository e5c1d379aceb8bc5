/*
 * Runs the vent model, the operation around it and the operation that opens and closes vents on
 * several units. Expected amounts come from the ideal gas law: the difference between the vessel's
 * pressure and 101325 Pa, times the volume, over R and T. Gas leaves when the vessel is above
 * ambient and comes in when it is below. The default-pressure flag, the pressure setting and the
 * headspace gas live on the equipment units, so the tests set them to values that a wrong result
 * would leave visible.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "foundation/Stream.h"
#include "operations/vessel/BatchVent.h"
#include "operations/vessel/BatchVentModel.h"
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

constexpr long kVentOp = 98;
// J/(kmol K), so pressures in Pa and volumes in m3 give kmol.
constexpr double kR = 8314.4;

class VentTest : public ::testing::Test {
 protected:
  // The model on R-2 (0.5 m3) holding nitrogen at p and 300 K, or the contents given.
  std::unique_ptr<BatchVentModel> model(double pressure, const Contents* contents = nullptr) {
    // Contents given by the caller win and the pressure is then ignored. Otherwise the amount
    // follows from n = pV/(RT): 2e5 Pa in 0.5 m3 at 300 K is 0.040091 kmol. The vessel must be
    // filled first, because the model is built from the unit's last contents.
    unit = fixture.vessel(test::kHalfCubicVessel,
                          contents ? *contents
                                   : test::componentContents(test::kNitrogenID, VAPOR,
                                                             pressure * 0.5 / (kR * 300.0), 300.0));
    return std::make_unique<BatchVentModel>(*unit->getLastContentsAtEnd());
  }

  test::VesselGasFixture fixture;
  BatchEquipmentUnit* unit = nullptr;
  test::MessageCapture shown;
};

TEST_F(VentTest, VentsToTheAmbientPressure) {
  {
    SCOPED_TRACE("above ambient, a vent time");
    auto m = model(2e5);
    // Switched off beforehand so that the check at the end of the block can tell whether the vent
    // puts the flag back.
    unit->disableDefaultPressure();
    m->setVentTime(100.0);
    m->run();
    ASSERT_EQ(m->getStreams()->getCount(), 1);
    const Stream& vent = (*m->getStreams())[0];
    // Of the 0.040091 kmol held, 0.020311 kmol stay at 101325 Pa and 300 K; the other 0.019780
    // kmol leave.
    const double n = (2e5 - 101325.0) * 0.5 / (kR * 300.0);
    EXPECT_NEAR(n, 0.019780, 1e-6);
    EXPECT_EQ(vent.getDescription(), "Vent stream from R-2.");
    EXPECT_EQ(vent.getIconLocation(), "1-Top");
    EXPECT_NEAR(vent.getTotalMoles(), n, 1e-9);
    EXPECT_NEAR(vent.getMoleFlowRate(), n / 100.0, 1e-12);
    EXPECT_DOUBLE_EQ(m->getDuration(), 100.0);
    EXPECT_EQ(rowCount(*m, "Final Vent Pressure(Ambient Pressure)"), 1);
    // With a vent time the flow is a result, here 0.019780 / 100 = 1.978e-4 kmol/s, so no
    // volumetric flow is listed. Without one the flow is the input and the row appears, as the
    // next block checks.
    EXPECT_EQ(rowCount(*m, "Volumetric Flow Rate"), 0);
    EXPECT_EQ(unit->isDefaultPressureEnabled(), 0) << "the flag as the vent found it";
    test::expectMaterialBalance(*m);
  }
  {
    SCOPED_TRACE("no vent time: the default vent flow");
    auto m = model(2e5);
    m->run();
    ASSERT_EQ(m->getStreams()->getCount(), 1);
    const Stream& vent = (*m->getStreams())[0];
    EXPECT_EQ(rowCount(*m, "Volumetric Flow Rate"), 1);
    EXPECT_NEAR(vent.getVolumeFlowRate(), ChargeTransferFixture::defaultValue(69), 1e-15);
    EXPECT_GT(m->getDuration(), 0.0);
    // Here the duration is derived: whatever time the default flow needs, time multiplied by molar
    // flow must give the same 0.019780 kmol as above.
    EXPECT_NEAR(m->getDuration() * vent.getMoleFlowRate(), (2e5 - 101325.0) * 0.5 / (kR * 300.0), 1e-9);
    EXPECT_EQ(unit->isDefaultPressureEnabled(), 1);
    test::expectMaterialBalance(*m);
  }
  {
    SCOPED_TRACE("below ambient: the headspace gas comes in");
    auto m = model(0.5e5);
    m->setVentTime(100.0);
    m->run();
    ASSERT_EQ(m->getStreams()->getCount(), 1);
    // The description carries both the direction and the name of the gas, and the single stream
    // shows that nothing leaves in the same step.
    EXPECT_EQ((*m->getStreams())[0].getDescription(), "Air stream To R-2.");
    EXPECT_EQ(rowCount(*m, "Final Vent Pressure(Ambient Pressure)"), 1);
    test::expectMaterialBalance(*m);
  }
  {
    SCOPED_TRACE("over-full");
    // The mass is 0.6 m3 times the density, more liquid than the 0.5 m3 vessel can hold. The model
    // reports this and moves nothing.
    const Contents full = test::testLiquidContents(0.6 * test::kSiblingDensity, 300.0);
    auto m = model(0.0, &full);
    m->run();
    EXPECT_TRUE(hasMessageCode(*m, 10000112));
    EXPECT_TRUE(m->getStreams()->isEmpty());
  }
}

TEST_F(VentTest, OpenCloseSwitchesTheVentsOfBatchUnits) {
  BatchEquipmentUnit* r1 = fixture.vessel(test::kTenCubicVessel);
  BatchEquipmentUnit* r2 = fixture.vessel(test::kHalfCubicVessel);
  BatchEquipmentUnit* supply = fixture.vessel(test::kSweepSupply);
  // These start values are the opposite of what is expected: R-1 has its flag off and must end
  // with it on, while R-2 carries 2 bar and nitrogen and must end with both defaults.
  r1->disableDefaultPressure();
  r2->setPressureSetting(2e5);
  r2->setHeadspaceGasId(test::kNitrogenID);
  fixture.addOperation(kVentOp, 51, "Vent open/close");
  const long group = fixture.addGroup(kVentOp, 200054);
  // The last argument is the row, which ties a unit to its open or closed text.
  fixture.addId(group, 100094, test::kTenCubicVessel, 1);
  // The odd case is deliberate: the text is compared without regard to case.
  fixture.addText(group, 100093, "oPEN", 1);
  fixture.addId(group, 100094, test::kHalfCubicVessel, 2);
  fixture.addText(group, 100093, "", 2);
  fixture.addId(group, 100094, 601, 3);  // a continuous tank: left alone
  fixture.addText(group, 100093, "Open", 3);
  fixture.addId(group, 100094, test::kSweepSupply, 4);  // no setting: closed
  std::unique_ptr<BatchVentOpenClose> op = fixture.make<BatchVentOpenClose>(kVentOp, "Vent open/close", 51);
  ASSERT_TRUE(op->isDataValid());
  ASSERT_EQ(op->getUnitCount(), 4);
  // Index 2 is row 3, since the array counts from zero. The tank is reached through the operation,
  // so its start values can be set only after the data has been read.
  auto* tank = dynamic_cast<EquipmentUnit*>(op->getUnits()[2].getCurrentUnit());
  ASSERT_NE(tank, nullptr);
  // Row 3 says "Open", so a tank that was not skipped would end with its flag on or its 2 bar
  // gone.
  tank->disableDefaultPressure();
  tank->setPressureSetting(2e5);
  ASSERT_EQ(op->simulate(1), 0);
  EXPECT_EQ(r1->isDefaultPressureEnabled(), 1);
  EXPECT_EQ(r2->isDefaultPressureEnabled(), 0);
  EXPECT_EQ(supply->isDefaultPressureEnabled(), 0);
  EXPECT_DOUBLE_EQ(r2->getPressureSetting(), ChargeTransferFixture::defaultValue(43));
  EXPECT_EQ(r2->getHeadspaceGasId(), static_cast<long>(ChargeTransferFixture::defaultValue(184)));
  EXPECT_EQ(tank->isDefaultPressureEnabled(), 0);
  EXPECT_DOUBLE_EQ(tank->getPressureSetting(), 2e5);
}

TEST_F(VentTest, OperationVentsWithTheDefaultSetting) {
  BatchEquipmentUnit* r2 =
      fixture.vessel(test::kHalfCubicVessel, test::componentContents(test::kNitrogenID, VAPOR, 2e5 * 0.5 / (kR * 300.0), 300.0));
  // The setting equals the pressure already held. A vent that kept to it would move nothing, so
  // the 0.019780 kmol expected below show that it goes down to ambient.
  r2->setPressureSetting(2e5);
  fixture.addOperation(kVentOp, 31, "Vent");
  const long group = fixture.addGroup(kVentOp, 200053);
  fixture.addId(group, 100094, test::kHalfCubicVessel);
  fixture.addValue(group, 100068, 60.0, "s");
  const long exhaust = fixture.addGroup(kVentOp, 200009);
  fixture.addText(exhaust, 100033, "Vent gas");
  std::unique_ptr<BatchVent> op = fixture.make<BatchVent>(kVentOp, "Vent", 31);
  ASSERT_TRUE(op->isDataValid());
  EXPECT_DOUBLE_EQ(op->getVentTime(), 60.0);
  ASSERT_EQ(op->simulate(1), 0);
  // The checks in the loop run only for a matching stream. Without this flag the test would pass
  // when the step holds no vent stream.
  bool vented = false;
  for (int i = 0; i < fixture.step.getStreamCount(); ++i) {
    const Stream* s = fixture.step.getStream(i);
    if (s->getDescription() != "Vent stream from R-2.") continue;
    vented = true;
    EXPECT_NEAR(s->getTotalMoles(), (2e5 - 101325.0) * 0.5 / (kR * 300.0), 1e-9);
    EXPECT_EQ(s->getUserLabel(), "Vent gas");
  }
  EXPECT_TRUE(vented);
}

}  // namespace
}  // namespace bw
