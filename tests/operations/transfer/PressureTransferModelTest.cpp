/*
 * Runs the model that presses liquid from one vessel into another with gas, and checks the
 * streams, messages, result rows and pressures it leaves behind. The fixture's model() fills both
 * vessels and attaches the gas supply and the exhaust; a test then sets pressures, amounts or
 * times and calls runCase. The run covers a gas step before the transfer, the transfer with its
 * make-up and exhaust gas, and a step after it. Expected gas amounts come from the ideal gas law,
 * and expected default times and percentages are read from the project defaults. The scenarios
 * also check that material is conserved.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "foundation/Stream.h"
#include "foundation/UnitsOfMeasure.h"
#include "operations/framework/ConservationCheck.h"
#include "operations/transfer/BatchPressureTransferModel.h"
#include "operations/transfer/GasSpace.h"
#include "support/ContentsTestSupport.h"
#include "support/HeatTestMedia.h"
#include "support/HostDoubles.h"
#include "support/MaterialTestData.h"
#include "support/PressureTransferFixture.h"
#include "support/ProjectDefaults.h"

namespace bw {
namespace {

using test::ChargeTransferFixture;
using test::PressureTransferFixture;

bool hasCode(const Model& m, long code) {
  return std::find(m.getMessageCodes()->begin(), m.getMessageCodes()->end(), code) != m.getMessageCodes()->end();
}

// The index of the first message with that code; -1 when none.
int messageIndex(const Model& m, long code) {
  // Message codes and message texts run in parallel, so callers use this index to fetch the text
  // from getMessages() as well.
  const Array<long>& codes = *m.getMessageCodes();
  for (int i = 0; i < codes.getCount(); ++i)
    if (codes[i] == code) return i;
  return -1;
}

double rowValue(const Model& m, const std::string& description) {
  // The search runs backwards, so the last row wins when a description occurs more than once. The
  // value stays in the row's display unit.
  const Array<std::string>& rows = *m.getResultDescriptions();
  for (int i = rows.getCount() - 1; i >= 0; --i)
    if (rows[i] == description) return (*m.getResultValues())[i];
  return -1.0;
}

// A time row back in s from its display unit; -1 when none.
double rowSeconds(const Model& m, const std::string& description) {
  const Array<std::string>& rows = *m.getResultDescriptions();
  for (int i = rows.getCount() - 1; i >= 0; --i)
    if (rows[i] == description)
      return convertUserToInternalUnits((*m.getResultUnits())[i], (*m.getResultValues())[i], 0.0, 0.0);
  return -1.0;
}

// The first stream with that description starting at or after `from`; null when none.
const Stream* streamNamed(const Model& m, const std::string& description, double from = -1.0) {
  // The default of -1 lets streams starting at 0 through. The result points into the model's own
  // stream list, so the model must outlive it.
  for (const Stream& s : *m.getStreams())
    if (s.getDescription() == description && s.getStartTime() >= from) return &s;
  return nullptr;
}

// 1 m3 of Test Liquid 18 under nitrogen at p in the 2 m3 left of the 3 m3 vessel, at t.
Contents sourceContents(double pressure, double t = 300.0, double liquidKmol = test::kSiblingDensity) {
  Contents contents = test::testLiquidContents(liquidKmol, t);
  // The gas gets whatever the liquid leaves of the 3 m3. With the default amount the liquid takes
  // 1 m3 and leaves 2; with less liquid the gas volume grows, which changes the moles of nitrogen
  // at the same pressure.
  contents += test::nitrogenAt(pressure, 3.0 - liquidKmol / test::kSiblingDensity, t);
  return contents;
}

class PressureTransferModelTest : public ::testing::Test {
 protected:
  // The model on the two vessels' contents, each on its default pressure or off it; the
  // destination's pressure is forced to `destinationStart` when given.
  std::unique_ptr<BatchPressureTransferModel> model(const Contents& source, const Contents& destination,
                                                    bool destinationDefault = true, double destinationStart = 0.0,
                                                    long destinationID = test::kLargeVessel,
                                                    bool sourceDefault = true) {
    // Both members are replaced on each call, so they refer to the vessels of the model built
    // last. Tests that read them must do so after calling model().
    sourceUnit = fixture.vesselAt(test::kMidVessel, source, sourceDefault);
    destinationUnit = fixture.vesselAt(destinationID, destination, destinationDefault);
    Contents held = PressureTransferFixture::heldBy(destinationUnit);
    // Sets the pressure without changing the moles, so a test can state a pressure that the gas in
    // the vessel would not produce by itself.
    if (destinationStart > 0.0) held.setPressure(destinationStart);
    auto m = std::make_unique<BatchPressureTransferModel>(PressureTransferFixture::heldBy(sourceUnit), held);
    m->setSourceGasUnit(fixture.vessel(test::kGasSupply));
    m->setDestinationGasUnit(fixture.vessel(test::kExhaust));
    return m;
  }

  PressureTransferFixture fixture;
  BatchEquipmentUnit* sourceUnit = nullptr;
  BatchEquipmentUnit* destinationUnit = nullptr;
  test::MessageCapture shown;
};

TEST_F(PressureTransferModelTest, GasStepsFollowTheIdealGasLaw) {
  // Default 182 is the duration of the gas step before the transfer, used when the model is given
  // no time for it.
  const double before = ChargeTransferFixture::defaultValue(182);
  ASSERT_GT(before, 0.0);
  {
    SCOPED_TRACE("source charged from 1 to 3 bar over 2 m3 at 300 K");
    auto m = model(sourceContents(1e5), test::nitrogenAt(1e5, 25.0, 300.0));
    m->setSourcePressure(3e5);
    m->setDestinationPressure(1e5);
    m->runCase(0);
    const Stream* charge = streamNamed(*m, "Charge stream to V-1203.");
    ASSERT_NE(charge, nullptr);
    // n = dP * V / (R * T) = 2e5 * 2 / (8314.4 * 300) = 0.160364 kmol, spread evenly over the
    // duration of the step.
    EXPECT_NEAR(charge->getTotalMoles(), 0.160364, 1e-6);
    EXPECT_NEAR(charge->getMoleFlowRate(), charge->getTotalMoles() / before, 1e-12);
    EXPECT_EQ(charge->getFromUnit()->getTag(), "N2-1211");
    EXPECT_DOUBLE_EQ(charge->getStartTime(), 0.0);
    EXPECT_NEAR(rowSeconds(*m, "Before Transfer Time"), before, 1e-9);
    test::expectMaterialBalance(*m);
  }
  {
    SCOPED_TRACE("destination vented from 2 to 1 bar: needs 1 kmol, holds 0.5");
    const double needed = 1e5 * 25.0 / (8314.4 * 300.0);
    ASSERT_GT(needed, 1.0);
    // 0.5 kmol in 25 m3 at 300 K would stand at about 0.5 bar, so the 2 bar are forced. Venting
    // down by 1 bar asks for about 1.002 kmol, and the exhaust is capped at the 0.5 kmol there is.
    auto m = model(sourceContents(1e5), test::componentContents(test::kNitrogenID, VAPOR, 0.5, 300.0), false, 2e5);
    m->setSourcePressure(3e5);
    m->setDestinationPressure(1e5);
    m->runCase(0);
    const Stream* exhaust = streamNamed(*m, "Exhaust stream from V-1204.");
    ASSERT_NE(exhaust, nullptr);
    EXPECT_NEAR(exhaust->getTotalMoles(), 0.5, 1e-12);
    EXPECT_EQ(exhaust->getToUnit()->getTag(), "EX-1212");
    EXPECT_EQ(exhaust->getIconLocation(), "1-Top");
    test::expectMaterialBalance(*m);
  }
  {
    SCOPED_TRACE("no difference before (exactly) or after (0.0005 Pa): no gas");
    const Contents source = sourceContents(1e5);
    auto m = model(source, test::nitrogenAt(0.5e5, 25.0, 300.0), false);
    // Read back from the vessel instead of written as 1e5, because the pressure worked out from
    // the contents may differ in its last digits and the difference has to be exactly 0.
    const double start = PressureTransferFixture::heldBy(sourceUnit).getPressure();
    m->setSourcePressure(start);
    m->setSourcePressureAfter(start + 0.0005);
    m->setDestinationPressure(0.5e5);
    m->runCase(0);
    // The first gas into the source is the make-up gas of the transfer, after the step.
    const Stream* makeUp = streamNamed(*m, "Charge stream to V-1203.");
    ASSERT_NE(makeUp, nullptr);
    // The step before the transfer keeps its duration even though it moves no gas, so the make-up
    // gas starts at that time and not at 0.
    EXPECT_DOUBLE_EQ(makeUp->getStartTime(), before);
    // Once the make-up gas has ended, no stream may name V-1203: a rise of 0.0005 Pa is too small
    // to charge the source afterwards.
    for (const Stream& s : *m->getStreams())
      EXPECT_FALSE(s.getStartTime() >= makeUp->getEndTime() && s.getDescription().find("V-1203") != std::string::npos)
          << s.getDescription();
    test::expectMaterialBalance(*m);
  }
  {
    SCOPED_TRACE("a source pressure equal to the ambient one keeps the vessel's");
    const double ambient = ChargeTransferFixture::defaultValue(43);
    auto m = model(sourceContents(2e5), test::nitrogenAt(0.5e5, 25.0, 300.0), false);
    // The vessel stands at 2 bar. Asking for the ambient pressure does not bring it down: the
    // model reports this in a message about the source and goes on with 2 bar.
    m->setSourcePressure(ambient);
    m->setDestinationPressure(0.5e5);
    m->runCase(0);
    const int i = messageIndex(*m, 10000400);
    ASSERT_GE(i, 0);
    EXPECT_NE((*m->getMessages())[i].find("source"), std::string::npos);
    EXPECT_NEAR(m->getSourcePressure(), 2e5, 1e-6);
    test::expectMaterialBalance(*m);
  }
}

TEST_F(PressureTransferModelTest, TransferRules) {
  const double minimum = ChargeTransferFixture::defaultValue(181);
  const double percentDefault = ChargeTransferFixture::defaultValue(222);
  ASSERT_GT(minimum, 0.0);
  {
    SCOPED_TRACE("3 bar against 3 bar + 0.0005 Pa");
    auto m = model(sourceContents(1e5), test::nitrogenAt(1e5, 25.0, 300.0));
    m->setSourcePressure(3e5);
    // The destination is higher by a hair, so nothing drives the liquid. The model reports
    // 10000405, takes the minimum time and records neither source contents nor a transfer stream.
    m->setDestinationPressure(3e5 + 0.0005);
    m->runCase(0);
    EXPECT_TRUE(hasCode(*m, 10000405));
    EXPECT_DOUBLE_EQ(m->getDuration(), minimum);
    EXPECT_TRUE(m->getSourceContentsList().isEmpty());
    EXPECT_EQ(streamNamed(*m, "Transfer Stream From V-1203 To V-1204"), nullptr);
    test::expectMaterialBalance(*m);
  }
  struct AmountCase {
    const char* name;
    double amount;
    double expected;
    long message;
  };
  // An amount above the 4 kmol present is cut to 4 and reported with the vessel's tag. An amount
  // of 0 counts as not given, and the default percentage of the 4 kmol moves instead.
  for (const AmountCase& c : {AmountCase{"5 kmol of 4", 5.0, 4.0, 10000210},
                              AmountCase{"nothing given", 0.0, 4.0 * percentDefault / 100.0, 0}}) {
    SCOPED_TRACE(c.name);
    auto m = model(sourceContents(1e5, 300.0, 4.0), test::nitrogenAt(1e5, 25.0, 300.0));
    m->setSourcePressure(3e5);
    m->setAmount(c.amount);
    m->runCase(0);
    const Stream* moved = streamNamed(*m, "Transfer Stream From V-1203 To V-1204");
    ASSERT_NE(moved, nullptr);
    EXPECT_NEAR(moved->getTotalMoles(), c.expected, 1e-9);
    // A code of 0 means that the case makes no demand on messages; it does not check that there
    // are none.
    if (c.message) {
      const int i = messageIndex(*m, c.message);
      ASSERT_GE(i, 0);
      EXPECT_NE((*m->getMessages())[i].find("V-1203"), std::string::npos);
    }
    test::expectMaterialBalance(*m);
  }
  struct WarmCase {
    double above;  // Pa above 1.1 bar
    bool moves;
  };
  // Warming the destination's gas from 300 to 330 K raises it from 1 to 1e5 * 330 / 300 = 1.1e5
  // Pa, and the source must beat that rather than the 1 bar that was set. An excess of 0.0005 Pa
  // counts as none, while 0.002 Pa moves liquid.
  for (const WarmCase& c : {WarmCase{0.0005, false}, WarmCase{0.002, true}}) {
    SCOPED_TRACE("destination off its default pressure, 300 -> 330 K: 1.1 bar + " + std::to_string(c.above));
    auto m = model(sourceContents(1e5), test::nitrogenAt(1e5, 25.0, 300.0), false);
    m->setSourcePressure(1.1e5 + c.above);
    m->setDestinationPressure(1e5);
    m->setFinalTemperature(330.0);
    m->runCase(0);
    EXPECT_EQ(hasCode(*m, 10000405), !c.moves);
    EXPECT_EQ(streamNamed(*m, "Transfer Stream From V-1203 To V-1204") != nullptr, c.moves);
    test::expectMaterialBalance(*m);
  }
}

// Where even the default time is 0 nothing can carry the gas or the transfer: none moves.
TEST_F(PressureTransferModelTest, OverNoTimeNothingMoves) {
  // In the first case just the gas step lacks time; the transfer still has a flow and runs. In the
  // second the transfer has neither flow nor minimum time, so no liquid moves.
  struct Case {
    const char* name;
    std::vector<test::DefaultRow> defaults;
    double beforeTime;
    std::vector<long> codes;
    bool transfers;
  };
  const Case cases[] = {
      {"a step given 0 s, its default 0 s",
       {{182, 0.0, "min"}, {223, 5.0, "Cubic m/h"}, {181, 1.0, "min"}}, 0.0, {10000911, 10000912}, true},
      {"no flow and a minimum time of 0 s",
       {{182, 5.0, "min"}, {223, 0.0, "Cubic m/h"}, {181, 0.0, "min"}}, 1e35, {10000912}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The changed defaults have to be in the project before the model is built and run, as they
    // supply the times and the flow the case is about.
    fixture.runSql(fixture.projectPath(), test::defaultsSql(c.defaults));
    test::FreshDefaults reload;
    auto m = model(sourceContents(1e5), test::nitrogenAt(1e5, 25.0, 300.0), false);
    m->setSourcePressure(3e5);
    m->setDestinationPressure(1e5);
    m->setBeforeTransferTime(c.beforeTime);
    m->runCase(0);
    // The listed codes must be present; further codes are not rejected.
    for (long code : c.codes) EXPECT_TRUE(hasCode(*m, code)) << code;
    EXPECT_EQ(streamNamed(*m, "Transfer Stream From V-1203 To V-1204") != nullptr, c.transfers);
    // Each imbalance becomes a failure of its own, naming the unit, the component and the
    // difference in kg.
    for (const ConservationFault& fault : findConservationFaults(*m->getContentsStates(), *m->getStreams(), {}))
      ADD_FAILURE() << fault.unitTag << ": " << fault.component << " differs by " << fault.difference << " kg";
  }
}

TEST_F(PressureTransferModelTest, LeadTimeShiftsEveryStreamOfTheTransfer) {
  const long filter = test::kFilterId;
  auto run = [&](double lead) {
    auto m = model(sourceContents(1e5), test::nitrogenAt(1e5, 25.0, 300.0), false);
    Contents cake;
    cake.setEquipmentUnit(fixture.vessel(filter));
    // An empty filter between the vessels splits the transfer in two: source to filter, then
    // filter to destination. The lead time is the delay between these two.
    m->setFilterContents(cake);
    m->setSourcePressure(3e5);
    m->setDestinationPressure(1e5);
    m->setPercent(50.0);
    m->setTransferTime(600.0);
    m->setLeadTime(lead);
    m->runCase(0);
    test::expectMaterialBalance(*m);
    return m;
  };
  const auto plain = run(0.0);
  const auto led = run(60.0);
  EXPECT_DOUBLE_EQ(led->getDuration(), plain->getDuration() + 60.0);
  const double before = ChargeTransferFixture::defaultValue(182);
  for (const char* name : {"Transfer Stream From V-1203 To F-811", "Charge stream to V-1203.",
                           "Exhaust stream from V-1204."}) {
    SCOPED_TRACE(name);
    // The lower bound skips the gas step before the transfer, whose charge stream has the same
    // description but starts at 0.
    const Stream* a = streamNamed(*plain, name, before);
    const Stream* b = streamNamed(*led, name, before);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_DOUBLE_EQ(b->getStartTime(), a->getStartTime());
    // Streams on the source side and the exhaust are stretched, not moved: one running from s to e
    // now runs from s to e + 60.
    EXPECT_DOUBLE_EQ(b->getEndTime(), a->getEndTime() + 60.0);
  }
  const Stream* a = streamNamed(*plain, "Transfer Stream From F-811 To V-1204");
  const Stream* b = streamNamed(*led, "Transfer Stream From F-811 To V-1204");
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  // What leaves the filter starts 60 s later, but its amount stays the same.
  EXPECT_DOUBLE_EQ(b->getStartTime(), a->getStartTime() + 60.0);
  EXPECT_NEAR(b->getTotalMoles(), a->getTotalMoles(), 1e-9);
  // Without cake percentages the filter takes both defaults.
  EXPECT_DOUBLE_EQ(rowValue(*plain, "Percent Solids Separated in Cake"), ChargeTransferFixture::defaultValue(52));
  EXPECT_DOUBLE_EQ(rowValue(*plain, "Percent Moisture in Cake"), ChargeTransferFixture::defaultValue(12));
}

TEST_F(PressureTransferModelTest, SolidsCheckAndBubblePoint) {
  {
    SCOPED_TRACE("model 87, 50 % solids");
    Contents source = test::halfSolids(10.0, 300.0);
    source += test::nitrogenAt(1e5, 2.5, 300.0);
    auto m = model(source, test::nitrogenAt(1e5, 25.0, 300.0));
    m->setSourcePressure(3e5);
    // Case 87 checks the solids content. The warning does not hold the transfer back, as more than
    // 10 kmol still move.
    m->runCase(87);
    EXPECT_TRUE(hasCode(*m, 10000146));
    const Stream* moved = streamNamed(*m, "Transfer Stream From V-1203 To V-1204");
    ASSERT_NE(moved, nullptr);
    EXPECT_GT(moved->getTotalMoles(), 10.0);
    test::expectMaterialBalance(*m);
  }
  for (const bool flash : {false, true}) {
    SCOPED_TRACE(flash ? "flash calculation on" : "flash calculation off");
    // Lives to the end of the loop body, so the setting covers both the building and the running
    // of the model.
    test::FlashCalculationScope scope(flash);
    // Hot water under nitrogen into hot water: above the bubble point at 1 bar before and
    // during the transfer (not at the source's 3 bar).
    Contents source = test::waterAt(10.0, 385.0);
    source += test::nitrogenAt(1e5, 2.5, 385.0);
    auto m = model(source, test::waterAt(1.0, 385.0));
    // Water at 385 K has a vapor pressure of roughly 1.5 bar, which lies between the destination's
    // 1 bar and the source's 3 bar. Hence the destination is the side that is above its bubble
    // point.
    m->setSourcePressure(3e5);
    m->setDestinationPressure(1e5);
    m->runCase(0);
    EXPECT_EQ(hasCode(*m, 10000401), !flash);
    if (!flash) {
      const Array<std::string>& texts = *m->getMessages();
      // With the flash calculation off, both moments need a text of their own; finding the code
      // once would not show that.
      for (const char* when : {"before", "during"})
        EXPECT_NE(std::find_if(texts.begin(), texts.end(),
                               [&](const std::string& t) { return t.find(when) != std::string::npos; }),
                  texts.end())
            << when;
    }
    test::expectMaterialBalance(*m);
  }
}

TEST_F(PressureTransferModelTest, SourceVentsThroughTheDestination) {
  auto m = model(sourceContents(1e5), test::nitrogenAt(1e5, 25.0, 300.0), false);
  m->setSourcePressure(3e5);
  m->setDestinationPressure(1e5);
  m->setVentThroughDestination(1);
  m->runCase(0);
  const int i = messageIndex(*m, 10000553);
  ASSERT_GE(i, 0);
  EXPECT_NE((*m->getMessages())[i].find("V-1204"), std::string::npos);
  // The gas makes two streams: this one from V-1203 into V-1204, and the exhaust below, which
  // leaves from V-1204 although its description names V-1203 first.
  const Stream* through = m->getVentThroughStream();
  ASSERT_NE(through, nullptr);
  EXPECT_GT(through->getTotalMoles(), 0.0);
  EXPECT_EQ(through->getToUnit()->getTag(), "V-1204");
  EXPECT_EQ(through->getFromUnit()->getTag(), "V-1203");
  const Stream* exhaust = streamNamed(*m, "V-1203 venting through V-1204");
  ASSERT_NE(exhaust, nullptr);
  EXPECT_EQ(exhaust->getFromUnit()->getTag(), "V-1204");
  // model() put the source on its default pressure and the destination off it. After the run both
  // settings are reversed on the units themselves, not merely in the model.
  EXPECT_EQ(destinationUnit->isDefaultPressureEnabled(), 1);
  EXPECT_EQ(sourceUnit->isDefaultPressureEnabled(), 0);
  EXPECT_NEAR(rowSeconds(*m, "After Transfer Time"), ChargeTransferFixture::defaultValue(183), 1e-9);
  test::expectMaterialBalance(*m);
}

// The liquid leaves at the pressure that presses it, on or off the vessel's default pressure,
// whatever gas stood over it before; without a pressure of its own, at the vessel's.
TEST_F(PressureTransferModelTest, TheLiquidLeavesAtThePressureThatPressesIt) {
  struct Case {
    bool onDefault;
    double pressed;      // Pa, 0: not given
    double destination;  // Pa
  };
  // The last case gives no pressure, so the vessel's own 1 bar has to do the pressing; its
  // destination is set to 0.5 bar to leave a difference that drives the liquid.
  const Case cases[] = {{true, 3e5, 1e5}, {false, 3e5, 1e5}, {false, 0, 0.5e5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.onDefault ? "on" : "off") + " its default pressure, pressed at " +
                 std::to_string(c.pressed));
    // Nitrogen and oxygen at 0.8 and 0.2 bar over the liquid: 1 bar in all.
    Contents source = sourceContents(0.8e5);
    // 0.2e5 * 2 / (8314.4 * 300) is about 0.016 kmol of oxygen in the 2 m3 above the liquid. With
    // a second gas present, the nitrogen's partial pressure of 0.8 bar can be told from the total
    // of 1 bar.
    source += test::componentContents(test::kOxygenID, VAPOR, idealGasMoles(0.2e5, 2.0, 300.0), 300.0);
    auto m = model(source, test::nitrogenAt(1e5, 25.0, 300.0), true, 0.0, test::kLargeVessel, c.onDefault);
    // Taken before the run, as the pressure the liquid must leave at when none is given.
    const double standing = PressureTransferFixture::heldBy(sourceUnit).getPressure();
    ASSERT_NEAR(standing, 1e5, 1.0);
    if (c.pressed > 0) m->setSourcePressure(c.pressed);
    m->setDestinationPressure(c.destination);
    m->runCase(0);
    const Stream* moved = streamNamed(*m, "Transfer Stream From V-1203 To V-1204");
    ASSERT_NE(moved, nullptr);
    EXPECT_NEAR(moved->getPressure(), c.pressed > 0 ? c.pressed : standing, 1e-6);
    test::expectMaterialBalance(*m);
  }
}

}  // namespace
}  // namespace bw
