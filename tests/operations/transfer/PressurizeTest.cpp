/*
 * Tests how gas is charged into or drawn from a vessel to reach a target pressure, mostly on
 * BatchPressurizeModel directly and at the end through BatchPresEvac and its database rows. A
 * model gets the contents a vessel holds and a target; run() then leaves a stream if gas has
 * moved, the states before and after, and message codes. Amounts are checked against the ideal gas
 * law, n = dp * V / (R * T) with R = 8314.4 J/(kmol K). Time and rates are set before run(), and
 * what is not set comes from numbered defaults.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "foundation/Stream.h"
#include "operations/transfer/BatchPresEvac.h"
#include "operations/transfer/BatchPressurizeModel.h"
#include "operations/transfer/GasSpace.h"
#include "support/ContentsTestSupport.h"
#include "support/HeatTestMedia.h"
#include "support/HostDoubles.h"
#include "support/MaterialTestData.h"
#include "support/ModelRows.h"
#include "support/PressureTransferFixture.h"

namespace bw {
namespace {

using test::ChargeTransferFixture;
using test::PressureTransferFixture;
using test::rowCount;

constexpr long kPressurizeOp = 96;

bool hasCode(const Model& m, long code) {
  return std::find(m.getMessageCodes()->begin(), m.getMessageCodes()->end(), code) != m.getMessageCodes()->end();
}

// What the vessel's states changed by equals what the one stream brought in or took out; an
// exhaust went to EX-1212, which holds it afterwards.
void expectVesselBalance(const BatchPressurizeModel& m) {
  test::expectMaterialBalance(m);
  const Array<Contents>& states = *m.getContentsStates();
  const Array<Stream>& streams = *m.getStreams();
  // States 0 and 1 are the vessel before and after. An exhaust that reaches another unit adds that
  // unit's pair as states 2 and 3, while a charge or a run without a stream leaves just the
  // vessel's two.
  const bool exhausted = streams.getCount() == 1 && streams[0].getToUnit() && streams[0].getToUnit() != states[0].getEquipmentUnit();
  // A failure here ends this helper and so keeps indexes 2 and 3 from being read, but the calling
  // test goes on.
  ASSERT_EQ(states.getCount(), exhausted ? 4 : 2);
  if (!exhausted) return;
  EXPECT_EQ(states[2].getEquipmentUnit(), streams[0].getToUnit());
  EXPECT_NEAR(states[3].getMoles() - states[2].getMoles(), streams[0].getTotalMoles(), 1e-12);
}

class PressurizeTest : public ::testing::Test {
 protected:
  // The model on the vessel's contents (1 m3 of Test Liquid 18 under nitrogen at p in the
  // 3 m3 vessel at 300 K unless given), towards the target.
  std::unique_ptr<BatchPressurizeModel> model(double target, const Contents* contents = nullptr,
                                              long vesselID = test::kMidVessel) {
    // As many kmol as the molar density make 1 m3 of liquid, and 2 m3 of nitrogen fill up the 3 m3
    // vessel. Contents handed in by the caller replace this filling.
    Contents initial = test::testLiquidContents(test::kSiblingDensity, 300.0);
    initial += test::nitrogenAt(1e5, 2.0, 300.0);
    // Set anew on each call, so unit refers to the vessel of the model made last.
    unit = fixture.vesselAt(vesselID, contents ? *contents : initial, true);
    auto m = std::make_unique<BatchPressurizeModel>(PressureTransferFixture::heldBy(unit), target);
    // Gas source and exhaust are both set whatever the target is, so the same helper serves
    // charging and evacuating.
    m->setGasSource(fixture.vessel(test::kGasSupply));
    m->setExhaustDestination(fixture.vessel(test::kExhaust));
    return m;
  }
  std::unique_ptr<BatchPresEvac> operation(const std::string& label, long typeID = 28) {
    // Adds the operation's row on each call, so a test that calls this repeatedly has to delete
    // the row in between.
    fixture.addOperation(kPressurizeOp, typeID, label);
    return fixture.make<BatchPresEvac>(kPressurizeOp, label, typeID);
  }

  PressureTransferFixture fixture;
  BatchEquipmentUnit* unit = nullptr;
  test::MessageCapture shown;
};

TEST_F(PressurizeTest, BothVariantsChargeTheIdealGasAmount) {
  for (const bool flash : {false, true}) {
    SCOPED_TRACE(flash ? "flash" : "direct");
    test::FlashCalculationScope scope(flash);
    auto m = model(3e5);
    m->setDuration(600.0);
    m->run();
    ASSERT_EQ(m->getStreams()->getCount(), 1);
    const Stream& charge = (*m->getStreams())[0];
    EXPECT_EQ(charge.getDescription(), "Charge stream to V-1203.");
    EXPECT_EQ(charge.getFromUnit()->getTag(), "N2-1211");
    // 2e5 Pa more in 2 m3 at 300 K: 2e5 * 2 / (8314.4 * 300) = 0.160364 kmol.
    EXPECT_NEAR(charge.getTotalMoles(), 0.160364, 1e-6);
    EXPECT_NEAR(charge.getMoleFlowRate(), charge.getTotalMoles() / 600.0, 1e-12);
    EXPECT_DOUBLE_EQ(m->getDuration(), 600.0);
    EXPECT_NEAR((*m->getContentsStates())[1].getPressure(), 3e5, 1.0);
    // The vessel was on its default pressure: the model took it over.
    EXPECT_TRUE(hasCode(*m, 10000309));
    // The run changes the unit itself. The second pass expects the same message again, so model()
    // has to set the vessel up anew.
    EXPECT_EQ(unit->isDefaultPressureEnabled(), 0);
    expectVesselBalance(*m);
  }
}

TEST_F(PressurizeTest, EvacuationAndCasesWithoutGas) {
  {
    SCOPED_TRACE("evacuated to 0: all the vapour and no more");
    auto m = model(0.0);
    m->setDuration(100.0);
    m->run();
    ASSERT_EQ(m->getStreams()->getCount(), 1);
    const Stream& exhaust = (*m->getStreams())[0];
    EXPECT_EQ(exhaust.getDescription(), "Exhaust stream from V-1203.");
    EXPECT_EQ(exhaust.getToUnit()->getTag(), "EX-1212");
    EXPECT_NEAR(exhaust.getTotalMoles(), (*m->getContentsStates())[0].getPhaseMoles(VAPOR), 1e-12);
    EXPECT_NEAR((*m->getContentsStates())[1].getPhaseMoles(VAPOR), 0.0, 1e-12);
    expectVesselBalance(*m);
  }
  {
    SCOPED_TRACE("evacuated to 0.1 bar: the gas left is the ideal gas's at the end");
    test::FlashCalculationScope scope(false);
    auto m = model(1e4);
    m->setDuration(100.0);
    m->run();
    const Contents& end = (*m->getContentsStates())[1];
    EXPECT_NEAR(end.getPressure(), 1e4, 1e-6);
    // Free volume and temperature come from the end state and not from the nominal filling. With 2
    // m3 and 300 K this would be 1e4 * 2 / (8314.4 * 300) = 0.0080 kmol, a tenth of the 0.0802 at
    // the start.
    const double ideal = 1e4 * freeVolume(end, m->getVesselCapacity()) / (8314.4 * end.getTemperature());
    EXPECT_NEAR(end.getPhaseMoles(VAPOR), ideal, 1e-9 * ideal);
    expectVesselBalance(*m);
  }
  {
    SCOPED_TRACE("target = present pressure");
    auto m = model(1e5);
    // The 1e5 given to model() is only a first value. The target is then set to the pressure the
    // held contents report, so that the two are exactly equal.
    const double present = PressureTransferFixture::heldBy(unit).getPressure();
    m->setTargetPressure(present);
    m->run();
    EXPECT_TRUE(hasCode(*m, 10000113));
    EXPECT_TRUE(m->getStreams()->isEmpty());
    EXPECT_DOUBLE_EQ(m->getDuration(), 0.0);
    expectVesselBalance(*m);
  }
  {
    SCOPED_TRACE("overfull");
    // The liquid alone takes 3 m3 and leaves this vessel no gas space, so the run reports it and
    // makes no stream, but still keeps both states.
    const Contents full = test::testLiquidContents(3.0 * test::kSiblingDensity, 300.0);
    auto m = model(3e5, &full, test::kSmallVessel);
    m->run();
    EXPECT_TRUE(hasCode(*m, 10000112));
    EXPECT_TRUE(m->getStreams()->isEmpty());
    expectVesselBalance(*m);
  }
}

// The direct variant leaves the vessel at the target also when its vapour cannot say so: an
// evacuated vessel without vapour is at the vacuum reached, and pressurizing it from there
// charges the whole difference.
TEST_F(PressurizeTest, TheDirectVariantEndsAtTheTargetPressure) {
  test::FlashCalculationScope scope(false);
  const Contents liquid = test::testLiquidContents(test::kSiblingDensity, 300.0);  // 1 m3, no vapour
  auto evacuate = model(1e4, &liquid);
  evacuate->setDuration(60.0);
  evacuate->run();
  ASSERT_EQ(evacuate->getContentsStates()->getCount(), 2);
  // A copy, so the second model's start does not depend on the first model's array.
  const Contents evacuated = (*evacuate->getContentsStates())[1];
  EXPECT_NEAR(evacuated.getPressure(), 1e4, 1e-6);
  EXPECT_TRUE(evacuate->getStreams()->isEmpty()) << "no vapour to draw off";
  expectVesselBalance(*evacuate);

  // Built without the helper and so without a gas source; the charge stream is made all the same.
  auto pressurize = std::make_unique<BatchPressurizeModel>(evacuated, 1.1e5);
  pressurize->setDuration(60.0);
  pressurize->run();
  ASSERT_EQ(pressurize->getStreams()->getCount(), 1);
  // From 1e4 to 1.1e5 Pa is 1e5 Pa in the 2 m3 above the liquid: 1e5 * 2 / (8314.4 * 300) = 0.0802
  // kmol. A start taken as 0 Pa would give a tenth more.
  EXPECT_NEAR((*pressurize->getStreams())[0].getTotalMoles(), 1e5 * 2.0 / (8314.4 * 300.0), 1e-9);
  EXPECT_NEAR((*pressurize->getContentsStates())[1].getPressure(), 1.1e5, 1e-6);
  expectVesselBalance(*pressurize);
}

TEST_F(PressurizeTest, TimeAndRates) {
  const double n = 0.160364;
  struct Case {
    const char* name;
    double time, chargeRate;
    bool discharge;  // the default discharge rate decides
  };
  // Time and rate together say too much: 100 s at 0.01 kmol/s would be 1 kmol instead of 0.160364,
  // so a default rate replaces the given one. Time alone gives 0.160364 / 100 = 0.00160364 kmol/s,
  // the rate alone 0.160364 / 0.001 = 160.364 s.
  for (const Case& c : {Case{"time and rate", 100.0, 0.01, true}, Case{"time alone", 100.0, 0.0, false},
                        Case{"rate alone", 0.0, 0.001, false}}) {
    SCOPED_TRACE(c.name);
    auto m = model(3e5);
    m->setDuration(c.time);
    m->setGasChargeRate(c.chargeRate);
    m->run();
    ASSERT_EQ(m->getStreams()->getCount(), 1);
    const Stream& charge = (*m->getStreams())[0];
    EXPECT_EQ(hasCode(*m, 10000005), c.discharge);
    EXPECT_EQ(rowCount(*m, "Gas Discharge Rate"), c.discharge ? 1 : 0);
    if (c.discharge) {
      // Mole flow over molar density is the volumetric flow, the form in which the default is
      // given.
      EXPECT_NEAR(charge.getMoleFlowRate() / charge.getDensity(), ChargeTransferFixture::defaultValue(152), 1e-12);
    } else if (c.time > 0.0) {
      EXPECT_NEAR(charge.getMoleFlowRate(), n / c.time, 1e-8);
    } else {
      EXPECT_NEAR(m->getDuration(), n / c.chargeRate, 1e-3);
    }
    expectVesselBalance(*m);
  }
  // The operation's type picks the default rate (28 pressurizes, 29 evacuates); the user's label
  // does not, whatever it says.
  struct Labelled {
    const char* label;
    long typeID, defaultID;
  };
  for (const Labelled& l : {Labelled{"pRESSURIZE", 28, 27}, Labelled{"Vent", 28, 27}, Labelled{"Pressurize", 29, 152},
                            Labelled{"Vent", 29, 152}}) {
    SCOPED_TRACE(std::string(l.label) + " of type " + std::to_string(l.typeID));
    // Declared before the model, which is handed a plain pointer to it, and therefore destroyed
    // after it.
    std::unique_ptr<BatchPresEvac> op = operation(l.label, l.typeID);
    // The target lies above the start pressure in all four cases, so type 29 charges gas too, yet
    // at its own default 152.
    auto m = model(3e5);
    m->setOperation(op.get());
    m->run();
    const Stream& charge = (*m->getStreams())[0];
    EXPECT_NEAR(charge.getMoleFlowRate() / charge.getDensity(), ChargeTransferFixture::defaultValue(l.defaultID),
                1e-12);
    // The Default names the operation default taken with its value and unit.
    const std::string named = "operation default " + std::to_string(l.defaultID) + " (";
    bool told = false;
    for (int i = 0; i < m->getMessages()->getCount(); ++i)
      told = told || ((*m->getMessages())[i].find(named) != std::string::npos &&
                      (*m->getMessages())[i].find(" Cubic m/h)") != std::string::npos);
    EXPECT_TRUE(told) << named;
    // The next pass adds an operation with the same ID.
    fixture.runSql(fixture.stepPath(7), "DELETE FROM Operation WHERE OperationID = " + std::to_string(kPressurizeOp));
  }
}

TEST_F(PressurizeTest, OperationReadsItsGroupsAndRuns) {
  fixture.vessel(test::kMidVessel, test::nitrogenAt(1e5, 3.0, 300.0));
  fixture.vessel(test::kGasSupply);
  fixture.addOperation(kPressurizeOp, 28, "Pressurize");
  const long vessel = fixture.addGroup(kPressurizeOp, 200032);
  fixture.addId(vessel, 100094, test::kMidVessel);
  fixture.addValue(vessel, 100051, 3e5, "Pa");
  const long gas = fixture.addGroup(kPressurizeOp, 200004);
  fixture.addValue(gas, 100018, 36.0, "kg/h");
  fixture.addId(gas, 100019, test::kGasSupply);
  std::unique_ptr<BatchPresEvac> op = fixture.make<BatchPresEvac>(kPressurizeOp, "Pressurize", 28);
  ASSERT_TRUE(op->isDataValid());
  EXPECT_DOUBLE_EQ(op->getTargetPressure(), 3e5);
  ASSERT_NE(op->getGasCharge(), nullptr);
  ASSERT_NE(op->getGasCharge()->getMaterial(), nullptr);
  const double mw = op->getGasCharge()->getMaterial()->getMolecularWeight();
  EXPECT_NEAR(mw, 28.0134, 1e-4);  // the default gas, nitrogen
  // 36 kg/h are 0.01 kg/s, and over 28.0134 kg/kmol that is about 3.57e-4 kmol/s. Scaling must
  // leave this rate as it is.
  EXPECT_NEAR(op->getGasCharge()->getFlowRate(), 36.0 / 3600.0 / mw, 1e-12);
  op->scale(2.0);
  EXPECT_NEAR(op->getGasCharge()->getFlowRate(), 36.0 / 3600.0 / mw, 1e-12);

  ASSERT_EQ(op->simulate(1), 0);
  // Without this flag a run that made no charge stream would pass, because the loop would check
  // nothing.
  bool charged = false;
  for (int i = 0; i < fixture.step.getStreamCount(); ++i) {
    const Stream* s = fixture.step.getStream(i);
    if (s->getDescription() != "Charge stream to V-1203.") continue;
    charged = true;
    // The vessel holds gas alone, so the full 3 m3 count: 2e5 * 3 / (8314.4 * 300) = 0.2405 kmol.
    EXPECT_NEAR(s->getTotalMoles(), 2e5 * 3.0 / (8314.4 * 300.0), 1e-9);
  }
  EXPECT_TRUE(charged);

  // Not a batch unit: an empty contents held by it, dropped afterwards.
  fixture.runSql(fixture.stepPath(7), "UPDATE TblFieldData SET LongValue = 601 WHERE GroupID = " +
                                          std::to_string(vessel) + " AND FieldTypeID = 100094;");
  op->readData(nullptr);
  ASSERT_TRUE(op->isDataValid());
  EXPECT_EQ(op->simulate(1), 0);
}

}  // namespace
}  // namespace bw
