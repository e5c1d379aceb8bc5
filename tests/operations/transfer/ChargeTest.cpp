/*
 * Checks charging materials into a vessel: how long it takes, the heat and utility needed to reach
 * a final temperature, the streams produced and the handling of faulty input. Tests first write
 * group and field rows to the step's database and then make the operation, which reads them as it
 * is made. Some simulate the operation and look at the step's streams, utilities, services and
 * messages; others run the model directly on the vessel's contents to reach its result rows and
 * states. A temperature or heat effect of 1e35 means that none is given. A receiver or source that
 * can't be used leads to no charge, although simulate still returns 0.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "database/OperationDefaultsSet.h"
#include "equipment/AvailableUtilities.h"
#include "foundation/Stream.h"
#include "operations/transfer/BatchCharge.h"
#include "operations/transfer/BatchChargeModel.h"
#include "support/ChargeTransferFixture.h"
#include "support/HeatTestMedia.h"
#include "support/HostDoubles.h"
#include "support/ProjectDefaults.h"
#include "support/UtilityFixture.h"

namespace bw {
namespace {

using test::ChargeTransferFixture;

constexpr long kChargeOp = 70;
constexpr long kReactor = 101;  // R-101, 3 m3
constexpr double kTestLiquidCp = 75300.0;

bool hasCode(const Array<long>& codes, long code) { return std::find(codes.begin(), codes.end(), code) != codes.end(); }

// Returns the first matching row, or -1 if there is none. The index also fits the model's result
// bases and values, which run parallel to the descriptions.
int rowOf(const Model& model, const std::string& description) {
  const Array<std::string>& rows = *model.getResultDescriptions();
  for (int i = 0; i < rows.getCount(); ++i)
    if (rows[i] == description) return i;
  return -1;
}

// kg the feed streams bring (the vent streams left out).
double feedMass(const Array<Stream>& streams) {
  double kg = 0.0;
  // Searching backwards from position 0 can match at the very start and nowhere else, so this is a
  // prefix test. kmol times kg/kmol gives the kg.
  for (const Stream& s : streams)
    if (s.getDescription().rfind("Feed stream", 0) == 0) kg += s.getTotalMoles() * s.getMolecularWeight();
  return kg;
}

class ChargeTest : public ::testing::Test {
 protected:
  // Writes the operation's own row and nothing more. Each test adds its groups before it calls
  // charge(), and the number 4 and the name are the same ones charge() passes.
  ChargeTest() { fixture.addOperation(kChargeOp, 4, "Charge"); }

  // Group 200027: the receiving vessel and, when given, the final temperature (K).
  long receive(long vesselID, double finalTemperature = 1e35) {
    const long group = fixture.addGroup(kChargeOp, 200027);
    fixture.addId(group, 100094, vesselID);
    // Without a temperature the field is left out altogether, so the operation meets a missing
    // field and not a huge number. The exact comparison works because the default argument is the
    // same literal.
    if (finalTemperature != 1e35) fixture.addValue(group, 100065, finalTemperature, "K");
    return group;
  }
  // The operation reads its rows while it is made. Rows added afterwards are not seen until
  // readData is called or a new operation is made.
  std::unique_ptr<BatchCharge> charge() { return fixture.make<BatchCharge>(kChargeOp, "Charge", 4); }
  // The operation read again after its field holds `id`, with nothing shown yet.
  std::unique_ptr<BatchCharge> chargeWithId(long group, long fieldTypeID, long id) {
    // An UPDATE that matches no row changes nothing and reports no error, so the field must have
    // been added to the group beforehand, with whatever id.
    fixture.runSql(fixture.stepPath(7), "UPDATE TblFieldData SET LongValue = " + std::to_string(id) +
                                            " WHERE GroupID = " + std::to_string(group) +
                                            " AND FieldTypeID = " + std::to_string(fieldTypeID));
    // Cleared before the operation is made, so that messages from reading the changed field are
    // kept and those of an earlier case are gone.
    shown.clear();
    return charge();
  }
  // The model as the operation builds it, on the vessel's contents.
  std::unique_ptr<BatchChargeModel> model(BatchCharge& op, const Contents& vessel, double finalTemperature) {
    // The model is given the operation's address, so the operation has to outlive it. Nothing is
    // run here; tests can still set a utility or a heat effect first.
    auto m = std::make_unique<BatchChargeModel>(op.getCharges(), vessel);
    m->setOperation(&op);
    m->setFinalTemperature(finalTemperature);
    return m;
  }

  ChargeTransferFixture fixture;
  test::MessageCapture shown;
};

TEST_F(ChargeTest, ADefaultTimedChargeIsHeatedWithSteamToItsFinalTemperature) {
  BatchEquipmentUnit* reactor = fixture.vessel(kReactor);
  receive(kReactor, 353.15);
  fixture.addCharge(kChargeOp, test::kTestLiquidID, 1000.0, "kg", 300001);
  // A service without times of its own. The end of the test expects it to start with the operation
  // and to last for the charge time.
  const long service = fixture.addGroup(kChargeOp, 200142);
  fixture.addText(service, 100181, "Nitrogen blanket");
  std::unique_ptr<BatchCharge> op = charge();
  ASSERT_TRUE(op->isDataValid());

  ASSERT_EQ(op->simulate(1), 0);
  const std::string seq = fixture.sequenceText();
  EXPECT_NE(seq.find("Simulating Operation: 1.2. Charge with model Charge model...done\r\n"), std::string::npos) << seq;
  EXPECT_TRUE(hasCode(op->getMessageIDs(), 10000197));
  EXPECT_NE(seq.find("Test Liquid 18"), std::string::npos);
  EXPECT_TRUE(hasCode(op->getMessageIDs(), 10000394));
  EXPECT_NE(seq.find("Utility Steam was chosen"), std::string::npos) << seq;

  // The default charge time makes the operation's time.
  const double chargeTime = ChargeTransferFixture::defaultValue(3);
  // Guards the comparison below: with a default of 0, an operation that took no time at all would
  // pass as well.
  ASSERT_GT(chargeTime, 0.0);
  EXPECT_NEAR(op->getEndTime() - op->getStartTime(), chargeTime, 1e-9);

  // Duty: 1000 kg / 18.015 kg/kmol x 75300 J/(kmol K) x 60 K.
  ASSERT_EQ(fixture.step.utilities.size(), 1u);
  const Utility& steam = *fixture.step.utilities[0];
  EXPECT_EQ(steam.getName(), "Steam");
  // 1000 / 18.015 = 55.51 kmol, times 75300 J/(kmol K) and 60 K, is 250.79e6 J. The tolerance is
  // one part in ten thousand of that, about 25 kJ.
  EXPECT_NEAR(steam.getHeatDuty(), 1000.0 / 18.015 * kTestLiquidCp * 60.0, 1e-4 * 250.79e6);
  EXPECT_GT(steam.getMolarFlowRate(), 0.0);

  const Contents* after = reactor->getLastContentsAtEnd();
  ASSERT_NE(after, nullptr);
  EXPECT_NEAR(after->getTemperature(), 353.15, 1e-9);
  EXPECT_NEAR(after->getNonVaporMass(), 1000.0, 1e-9 * 1000.0);
  // The vessel holds what the feed and the vent (gas into the empty vessel) brought.
  Array<Stream> stored;
  // Balance over the reactor: what flows to it counts as plus, what flows from it as minus, and a
  // stream that touches it on neither side as 0.
  double in = 0.0;
  for (int i = 0; i < fixture.step.getStreamCount(); ++i) {
    const Stream* s = fixture.step.getStream(i);
    stored.add(*s);
    const double kg = s->getTotalMoles() * s->getMolecularWeight();
    in += s->getToUnit() == reactor ? kg : s->getFromUnit() == reactor ? -kg : 0.0;
  }
  // This is the total mass, gas included, while the feed alone has to come to 1000 kg on the next
  // line. The two checks together keep the vent's gas from being mistaken for charged material.
  EXPECT_NEAR(in, after->getMass(), 1e-9 * 1000.0);
  EXPECT_NEAR(feedMass(stored), 1000.0, 1e-9 * 1000.0);

  ASSERT_EQ(fixture.step.services.size(), 1u);
  EXPECT_NEAR(fixture.step.services[0]->getEndTime() - fixture.step.services[0]->getStartTime(), chargeTime, 1e-9);
  EXPECT_DOUBLE_EQ(fixture.step.services[0]->getStartTime(), op->getStartTime());
}

// Three charges with three ways of timing: the first has neither time nor flow, the second has 10
// min and the third 1 kg/s. The model is run directly because its result rows are what is tested.
TEST_F(ChargeTest, TheDefaultChargeTimeIsReportedPerMaterial) {
  BatchEquipmentUnit* reactor = fixture.vessel(kReactor);
  receive(kReactor);
  fixture.addCharge(kChargeOp, test::kTestLiquidID, 100.0, "kg", 300001);
  const long timed = fixture.addCharge(kChargeOp, test::kWaterID, 50.0, "kg", 300002);
  fixture.addValue(timed, 100068, 10.0, "min");
  const long flowing = fixture.addCharge(kChargeOp, test::kTolueneID, 20.0, "kg", 300003);
  fixture.addValue(flowing, 100018, 1.0, "kg/s");
  std::unique_ptr<BatchCharge> op = charge();

  auto m = model(*op, *reactor->getLastContentsAtEnd(), 1e35);
  m->run();
  // Only the charge without a time or flow rate takes the default, with its row.
  EXPECT_EQ(std::count(m->getMessageCodes()->begin(), m->getMessageCodes()->end(), 10000197L), 1);
  // The row index is asserted before use, since -1 would index outside the bases and values.
  const int row = rowOf(*m, "Charge time for Test Liquid 18");
  ASSERT_GE(row, 0);
  EXPECT_EQ((*m->getResultBases())[row], "Default");
  EXPECT_DOUBLE_EQ((*m->getResultValues())[row], ChargeTransferFixture::defaultValue(3));
  EXPECT_EQ(rowOf(*m, "Charge time for Water"), -1);
  EXPECT_EQ(rowOf(*m, "Charge time for Toluene"), -1);
  // No final temperature: no duty and no utility.
  EXPECT_EQ(m->getHeatDuty(), 0.0);
  EXPECT_EQ(m->getChosenUtility(), nullptr);
  // The vessel holds what the streams brought.
  const Array<Contents>& states = *m->getContentsStates();
  ASSERT_GE(states.getCount(), 2);
  // State 0 is the vessel before the charge and state 1 after it. The difference is 100 + 50 + 20
  // = 170 kg, the same mass the feed streams bring.
  EXPECT_NEAR(states[1].getNonVaporMass() - states[0].getNonVaporMass(), 170.0, 1e-9 * 170.0);
  EXPECT_NEAR(feedMass(*m->getStreams()), 170.0, 1e-9 * 170.0);
  test::expectMaterialBalance(*m);
}

// A gas charged through an in-line filter passes it with the filtrate: the cake keeps none,
// and the frame finds the filter balanced.
TEST_F(ChargeTest, AGasChargedThroughAnInlineFilterPassesIt) {
  BatchEquipmentUnit* reactor = fixture.vessel(kReactor);
  BatchEquipmentUnit* filter = fixture.vessel(test::kFilterId);
  receive(kReactor);
  // 28.0134 kg of nitrogen is 1 kmol, the amount expected to leave the filter for the reactor.
  const long nitrogen = fixture.addCharge(kChargeOp, test::kNitrogenID, 28.0134, "kg", 300001);
  fixture.addId(nitrogen, 100134, test::kFilterId);
  std::unique_ptr<BatchCharge> op = charge();
  ASSERT_TRUE(op->isDataValid());
  ASSERT_EQ(op->simulate(1), 0);
  const PureComponent gas(test::kNitrogenID);
  double filtered = 0.0;
  for (int i = 0; i < fixture.step.getStreamCount(); ++i) {
    const Stream* s = fixture.step.getStream(i);
    // Counts just the leg from the filter to the reactor. Gas held back in the cake would be
    // missing from this sum, and the vessel's own vent streams don't enter it.
    if (s->getFromUnit() == filter && s->getToUnit() == reactor) filtered += s->getComponentMoles(gas);
  }
  EXPECT_NEAR(filtered, 1.0, 1e-9);
}

TEST_F(ChargeTest, DemoWaterTakesItsSteamTableHeat) {
  // Liquid water from 25 C to 75 C: 313.9 - 104.8 kJ/kg (saturated-liquid enthalpies).
  BatchEquipmentUnit* reactor = fixture.vessel(kReactor);
  receive(kReactor);
  fixture.addCharge(kChargeOp, test::kWaterID, 1000.0, "kg", 300001);
  std::unique_ptr<BatchCharge> op = charge();
  // The model is built by hand here because the helper would fetch the charges from the operation
  // itself, and this test has to set the water's temperature to 298.15 K in the list it passes on.
  Array<ChargeSpec> charges = op->getCharges();
  charges[0].getMaterial()->setTemperature(298.15);
  BatchChargeModel m(charges, *reactor->getLastContentsAtEnd());
  m.setOperation(op.get());
  m.setFinalTemperature(348.15);
  m.run();
  // 313.9 - 104.8 = 209.1 kJ/kg on 1000 kg gives 209.1e6 J. The 1 percent margin leaves room for a
  // heat capacity correlation that differs slightly from the tables.
  EXPECT_NEAR(m.getHeatDuty(), 209.1e6, 0.01 * 209.1e6);
  ASSERT_NE(m.getChosenUtility(), nullptr);
  EXPECT_EQ(m.getChosenUtility()->getName(), "Steam");
}

TEST_F(ChargeTest, FinalTemperatureAndHeatEffectCases) {
  struct Case {
    const char* name;
    double finalOffset;  // K above the charged temperature; 1e35: none
    double heatEffect;   // J/kg
    bool duty;
    bool effectRow;
  };
  // A target 5e-10 K above the charged temperature counts as already reached, so no duty arises. A
  // heat effect of 1e35 is treated as none and gives no row. A real heat effect of 2000 J/kg
  // changes the temperature but needs no utility, and 20 K of heating needs one.
  const Case cases[] = {
      {"within 1e-9 K", 5e-10, 0.0, false, false},
      {"none", 1e35, 0.0, false, false},
      {"heat effect 1e35", 1e35, 1e35, false, false},
      {"heat effect", 1e35, 2000.0, false, true},
      {"heated", 20.0, 0.0, true, false},
  };
  BatchEquipmentUnit* reactor = fixture.vessel(kReactor);
  receive(kReactor);
  fixture.addCharge(kChargeOp, test::kTestLiquidID, 100.0, "kg", 300001);
  std::unique_ptr<BatchCharge> op = charge();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const double target = c.finalOffset == 1e35 ? 1e35 : test::kFixtureAmbient + c.finalOffset;
    // Each case gets a new model, so no setting carries over from the case before; the operation
    // is shared because only its charges are used.
    auto m = model(*op, *reactor->getLastContentsAtEnd(), target);
    m->setSpecificHeatEffect(c.heatEffect);
    m->run();
    const Array<long>& codes = *m->getMessageCodes();
    EXPECT_EQ(m->getHeatDuty() != 0.0, c.duty);
    EXPECT_EQ(m->getChosenUtility() != nullptr, c.duty);
    // 10000394 reports the chosen utility and is expected just where there is a duty. The other
    // two, which belong to a utility that can't serve or can't be found, must be absent in all
    // five cases.
    for (long code : {10000394L, 10000080L, 10000081L}) EXPECT_EQ(hasCode(codes, code), c.duty && code == 10000394L);
    EXPECT_EQ(rowOf(*m, "Heat Effect") >= 0, c.effectRow);
    const Contents& after = (*m->getContentsStates())[1];
    // Holds for the 5e-10 K case too: the contents take on the target itself even though no duty
    // was worked out. The comparison is fine enough to tell the target from the ambient
    // temperature.
    if (target != 1e35) { EXPECT_DOUBLE_EQ(after.getTemperature(), target); }
    if (c.effectRow) {
      // 2000 J/kg on 100 kg of a liquid of constant heat capacity.
      EXPECT_NEAR(m->getHeatEffect(), 2.0e5, 1e-6);
      // 100 / 18.015 = 5.55 kmol, times 75300 J/(kmol K), is about 418 kJ/K, so 2.0e5 J warms the
      // vessel by about 0.48 K. A positive heat effect therefore heats the contents.
      EXPECT_NEAR(after.getTemperature() - test::kFixtureAmbient, 2.0e5 / (100.0 / 18.015 * kTestLiquidCp), 1e-6);
    }
  }
}

TEST_F(ChargeTest, AFlatPercentageAloneDissolvesTheSolids) {
  BatchEquipmentUnit* reactor = fixture.vessel(kReactor);
  receive(kReactor);
  fixture.addCharge(kChargeOp, test::kSodiumChlorideID, 58.44, "kg", 300001);
  fixture.addCharge(kChargeOp, test::kWaterID, 500.0, "kg", 300002);
  // The distribution group holds a percentage and names no component. That alone must be enough
  // for the operation to build a distribution and apply it to the salt.
  const long distribution = fixture.addGroup(kChargeOp, 200003);
  fixture.addValue(distribution, 100049, 40.0);
  std::unique_ptr<BatchCharge> op = charge();
  ASSERT_NE(op->getComponentDistribution(), nullptr);
  ASSERT_EQ(op->simulate(1), 0);
  const Contents* after = reactor->getLastContentsAtEnd();
  const PureComponent salt(test::kSodiumChlorideID);
  const double solid = after->getComponentMolesInPhase(SOLID, salt);
  const double dissolved = after->getComponentMolesInPhase(LIQUID1, salt);
  // 58.44 kg of salt is 1 kmol, so about 0.4 kmol should be in the liquid and 0.6 kmol solid.
  // Dissolving moves salt between phases without changing the mass, which stays at 58.44 + 500 kg.
  EXPECT_NEAR(dissolved / (solid + dissolved), 0.4, 1e-9);
  EXPECT_NEAR(after->getNonVaporMass(), 558.44, 1e-9 * 558.44);
}

TEST_F(ChargeTest, AReceiverThatIsNoBatchUnitStartsEmptyAtTheOperationsStart) {
  fixture.vessel(kReactor);
  receive(601);  // TK-601, a continuous buffer tank
  fixture.addCharge(kChargeOp, test::kTestLiquidID, 100.0, "kg", 300001);
  std::unique_ptr<BatchCharge> op = charge();
  ASSERT_TRUE(op->isDataValid());
  ASSERT_NE(op->getReceivingUnit(), nullptr);
  EXPECT_EQ(op->getReceivingUnit()->getTag(), "TK-601");
  ASSERT_EQ(op->simulate(1), 0);
  // One stream in all: the feed, with no vent beside it as a batch vessel would have. Its start
  // has to be the operation's, since there are no earlier batch contents to take a time from.
  ASSERT_EQ(fixture.step.getStreamCount(), 1);
  const Stream* feed = fixture.step.getStream(0);
  EXPECT_EQ(feed->getToUnit(), op->getReceivingUnit());
  EXPECT_DOUBLE_EQ(feed->getStartTime(), op->getStartTime());
  EXPECT_NEAR(feed->getTotalMoles() * feed->getMolecularWeight(), 100.0, 1e-7);
}

TEST_F(ChargeTest, AReceivingVesselTheFieldCannotGiveIsANamedErrorAndNothingIsCharged) {
  // A continuous filter, which holds no batch.
  fixture.runSql(fixture.equipmentPath(),
                 "INSERT INTO EquipmentClass (EquipmentClassID, ClassName, EquipmentType) VALUES "
                 "(40, 'Filter - Continuous', 'Continuous');"
                 "INSERT INTO ActualEquipment (ActualEquipmentID, EquipmentClassID, PlantID, VNTag, Pool) VALUES "
                 "(821, 40, 1, 'CF-821', 0);");
  fixture.vessel(kReactor);
  // Written with a valid id first, so that the field exists; each case then overwrites it through
  // chargeWithId.
  const long group = receive(kReactor);
  fixture.addCharge(kChargeOp, test::kTestLiquidID, 100.0, "kg", 300001);
  struct Case {
    long id;
    const char* why;
  };
  // -1 was the stored query's "any": R-101, the database's first unit.
  const Case cases[] = {{-1, "which is not a real id"},
                        {0, "which names no unit"},
                        {12345, "which names no unit"},
                        {821, "the continuous unit CF-821, which this operation cannot use"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    std::unique_ptr<BatchCharge> op = chargeWithId(group, 100094, c.id);
    EXPECT_FALSE(op->isDataValid());
    EXPECT_EQ(op->getReceivingUnit(), nullptr);
    EXPECT_EQ(op->getEquipmentUnitCount(), 0);
    // A start other than 0 shows that the end follows the start. An end time left at its initial
    // value could not pass for it.
    op->setStartTime(500.0);
    ASSERT_EQ(op->simulate(1), 0);
    const std::string named = "Error: Operation 1.2. Charge: equipment (field 100094) of group " +
                              std::to_string(group) + " holds " + std::to_string(c.id) + ", " + c.why +
                              "; the operation's data are invalid and it is not simulated.";
    // Compares the whole list, so the fault must be reported once and with nothing else, although
    // the operation was both read and simulated. The text has to name the field, the group, the id
    // and the reason.
    EXPECT_EQ(shown.messages(), std::vector<std::string>{named});
    EXPECT_EQ(fixture.step.getStreamCount(), 0);
    // Left out, it takes no time where the sequence put it.
    EXPECT_EQ(op->getEndTime(), 500.0);
  }
}

// 0 names no source, as the field may be empty: the charge comes from supply. An id that names
// no unit is an error naming the field, and nothing is charged on a guess.
TEST_F(ChargeTest, AChargeSourceThatGivesNoUnitIsAnErrorUnlessItIsNone) {
  fixture.vessel(kReactor);
  receive(kReactor);
  const long group = fixture.addCharge(kChargeOp, test::kTestLiquidID, 100.0, "kg", 300001);
  // The row is needed even for the case of 0, because chargeWithId updates the field and does not
  // insert it.
  fixture.addId(group, 100019, 0);
  struct Case {
    long id;
    const char* error;  // "" for none
  };
  const Case cases[] = {{0, ""}, {-1, "holds -1, which is not a real id"}, {12345, "holds 12345, which names no unit"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    std::unique_ptr<BatchCharge> op = chargeWithId(group, 100019, c.id);
    // Unlike a faulty receiver, a faulty source leaves isDataValid true; the fault shows up in
    // hasInvalidatingDataFault instead. Code that must know whether the operation will be
    // simulated has to look at both.
    ASSERT_TRUE(op->isDataValid());
    EXPECT_EQ(op->getCharges()[0].getFirstUnit100019(), nullptr);
    EXPECT_EQ(op->hasInvalidatingDataFault(), *c.error != 0);
    // The step keeps the streams of earlier cases, so the feed of this case is summed from this
    // index on. Without it, the 100 kg of the first case would be counted again in the two faulty
    // ones.
    const int streamsBefore = fixture.step.getStreamCount();
    ASSERT_EQ(op->simulate(1), 0);
    const std::string named = std::string("Error: Operation 1.2. Charge: source units (field 100019) of group ") +
                              std::to_string(group) + " " + c.error +
                              "; the operation's data are invalid and it is not simulated.";
    // For the case without an error the text is built with an empty reason, and it is expected not
    // to appear at all.
    EXPECT_EQ(shown.count(named), *c.error ? 1 : 0) << ::testing::PrintToString(shown.messages());
    Array<Stream> streams;
    for (int i = streamsBefore; i < fixture.step.getStreamCount(); ++i) streams.add(*fixture.step.getStream(i));
    EXPECT_NEAR(feedMass(streams), *c.error ? 0.0 : 100.0, 1e-7);
  }
}

TEST_F(ChargeTest, ReadingAgainReplacesAndSeesARemovedVessel) {
  const long group = receive(kReactor, 330.0);
  fixture.addCharge(kChargeOp, test::kTestLiquidID, 100.0, "kg", 300001);
  const long utility = fixture.addGroup(kChargeOp, 200011, 300041);
  fixture.addId(utility, 100090, test::kSteamID);
  const long heat = fixture.addGroup(kChargeOp, 200007);
  fixture.addText(heat, 100022, "KeyComponent");
  fixture.addValue(heat, 100132, 100.0, "J/kg");
  fixture.addId(heat, 100031, test::kWaterID);
  std::unique_ptr<BatchCharge> op = charge();
  // The operation has already read its rows once on being made. This second read must replace what
  // it holds: a reader that appended would now have two charges.
  op->readData(nullptr);
  EXPECT_TRUE(op->isDataValid());
  EXPECT_EQ(op->getChargeCount(), 1);
  ASSERT_NE(op->getUtility(), nullptr);
  EXPECT_EQ(op->getUtility()->getName(), "Steam");
  ASSERT_NE(op->getKeyComponent(), nullptr);
  EXPECT_EQ(op->getKeyComponent()->getComponentID(), test::kWaterID);
  EXPECT_EQ(op->getHeatEffectBasis(), "KeyComponent");
  EXPECT_DOUBLE_EQ(op->getSpecificHeatEffect(), 100.0);
  EXPECT_DOUBLE_EQ(op->getFinalTemperature(), 330.0);

  // The vessel and the heat effect are removed: the next read sees it.
  fixture.runSql(fixture.stepPath(7), "DELETE FROM TblFieldData WHERE GroupID = " + std::to_string(group) +
                                          " AND FieldTypeID = 100094; DELETE FROM TblGroupData WHERE GroupID = " +
                                          std::to_string(heat) + ";");
  // The SQL above removes the heat group's row but leaves its field rows behind, so the values
  // must be reached through the group. This read also has to reset the unit, the key component and
  // the heat effect, or the old ones would linger.
  op->readData(nullptr);
  EXPECT_FALSE(op->isDataValid());
  EXPECT_EQ(op->getReceivingUnit(), nullptr);
  EXPECT_EQ(op->getKeyComponent(), nullptr);
  EXPECT_EQ(op->getSpecificHeatEffect(), 0.0);
  // The charge itself was not deleted, so it is still read although the operation as a whole is
  // now invalid.
  EXPECT_EQ(op->getChargeCount(), 1);
  ASSERT_EQ(op->simulate(1), 0);
  EXPECT_NE(fixture.sequenceText().find("...invalid data\r\n"), std::string::npos);
  EXPECT_EQ(fixture.step.getStreamCount(), 0);
}

TEST_F(ChargeTest, AGivenUtilityThatCannotServeFallsBackToTheSearch) {
  BatchEquipmentUnit* reactor = fixture.vessel(kReactor);
  receive(kReactor);
  fixture.addCharge(kChargeOp, test::kTestLiquidID, 100.0, "kg", 300001);
  std::unique_ptr<BatchCharge> op = charge();
  const Contents vessel = *reactor->getLastContentsAtEnd();

  auto cooling = model(*op, vessel, 353.15);
  // Cooling water can't heat the vessel to 353.15 K, so the given utility has to be refused and
  // the search for another one started.
  cooling->setUtility(Utility(test::kCoolingWaterID));
  cooling->run();
  const std::vector<long> codes(cooling->getMessageCodes()->begin(), cooling->getMessageCodes()->end());
  const auto cannot = std::find(codes.begin(), codes.end(), 10000080L);
  ASSERT_NE(cannot, codes.end());
  // The reason follows, then the search's choice.
  ASSERT_NE(cannot + 1, codes.end());
  // The code right after the refusal must be something other than the choice, which means a reason
  // stands between them. The order of the codes is the order in which the user reads the messages.
  EXPECT_NE(*(cannot + 1), 10000394L);
  EXPECT_NE(std::find(cannot, codes.end(), 10000394L), codes.end());
  ASSERT_NE(cooling->getChosenUtility(), nullptr);
  EXPECT_EQ(cooling->getChosenUtility()->getName(), "Steam");

  // Nothing hot enough is available: no utility, and the charge stands.
  Array<Utility>& available = getAvailableUtilityList();
  // The ones to keep are gathered in a second list because the loop runs over the available list
  // itself. Assigning it back through the reference changes the shared list, so this part has to
  // come after the search that finds steam.
  Array<Utility> cold;
  for (const Utility& u : available)
    if (u.getMaterialId() == test::kCoolingWaterID || u.getMaterialId() == test::kBrineID) cold.add(u);
  available = cold;
  auto none = model(*op, vessel, 353.15);
  none->run();
  EXPECT_TRUE(hasCode(*none->getMessageCodes(), 10000081));
  EXPECT_EQ(none->getChosenUtility(), nullptr);
  // The final temperature is reached even without a utility. The missing utility is reported as a
  // message and does not stop the charge or change its result.
  EXPECT_DOUBLE_EQ((*none->getContentsStates())[1].getTemperature(), 353.15);
  EXPECT_NEAR((*none->getContentsStates())[1].getNonVaporMass(), 100.0, 1e-9 * 100.0);
  test::expectMaterialBalance(*none);
}

TEST_F(ChargeTest, ChargesOverNoTimeAreErrorsAndSizeNoUtilityFlow) {
  // No default charge time, and no default flow to time the charge by.
  fixture.runSql(fixture.projectPath(), test::defaultsSql({{3, 0.0, "min"}, {36, 0.0, "Cubic m/h"}}));
  // The defaults are held by a single shared object. It is destroyed and created again so that it
  // picks up the zeros just written, and this happens before the operation and the models that use
  // them are made.
  COperationDefaultsSet::Destroy();
  COperationDefaultsSet::Instance();
  receive(kReactor);
  fixture.addCharge(kChargeOp, test::kTestLiquidID, 100.0, "kg", 300001);
  std::unique_ptr<BatchCharge> op = charge();
  BatchEquipmentUnit* reactor = fixture.vessel(kReactor);
  auto timed = model(*op, *reactor->getLastContentsAtEnd(), 1e35);
  timed->run();
  EXPECT_EQ(timed->getDuration(), 0.0);
  EXPECT_TRUE(hasCode(*timed->getMessageCodes(), 10000443));
  // Nothing could be charged: an error of the run.
  ASSERT_EQ(op->simulate(1), 0);
  // The direct run above reports the missing time in its own codes. Simulating the operation has
  // to raise this to an error and count it once in the step.
  EXPECT_TRUE(hasCode(op->getMessageIDs(), 10000913));
  EXPECT_EQ(fixture.step.messageCount(StepMessageCounter::Error), 1);

  // A vessel heated over no time: steam serves, but no flow is sized from the duty.
  reactor = fixture.vessel(kReactor, test::testLiquidContents(5.0));
  // An empty list of charges leaves just the heating of the 5 kmol already in the vessel, and
  // nothing that could give the run a duration.
  BatchChargeModel heated(Array<ChargeSpec>(), *reactor->getLastContentsAtEnd());
  heated.setOperation(op.get());
  heated.setFinalTemperature(353.15);
  heated.run();
  EXPECT_EQ(heated.getDuration(), 0.0);
  EXPECT_NEAR(heated.getHeatDuty(), 5.0 * kTestLiquidCp * (353.15 - test::kFixtureAmbient), 1e-3);
  ASSERT_NE(heated.getChosenUtility(), nullptr);
  EXPECT_TRUE(hasCode(*heated.getMessageCodes(), 10000394));
  EXPECT_FALSE(hasCode(*heated.getMessageCodes(), 10000083));
  // A flow is the duty spread over the duration, which is 0 here. It has to stay 0, and the return
  // temperature finite, instead of becoming the result of a division by zero.
  EXPECT_EQ(heated.getChosenUtility()->getMolarFlowRate(), 0.0);
  EXPECT_TRUE(std::isfinite(heated.getChosenUtility()->getReturnTemperature()));
  EXPECT_FALSE(hasCode(*heated.getMessageCodes(), 10000443));  // no default time was used
}

TEST_F(ChargeTest, ScalingDoublesAmountsButNotPercentages) {
  receive(kReactor, 340.0);
  fixture.addCharge(kChargeOp, test::kTestLiquidID, 1000.0, "kg", 300001);
  // The second charge is a share, 50 percent taken from the reactor, next to the fixed 1000 kg of
  // the first.
  const long percent = fixture.addGroup(kChargeOp, 200004, 300002, 2);
  fixture.addValue(percent, 100004, 50.0, "percent");
  fixture.addId(percent, 100019, kReactor);
  std::unique_ptr<BatchCharge> op = charge();
  // Held by value, so the amounts from before the scaling are still there to compare: 1000 kg must
  // double, while the 50 percent and the final temperature of 340 K stay. Doubling a percentage as
  // well would scale that charge twice once its source is scaled.
  const Array<ChargeSpec> before = op->getCharges();
  op->scale(2.0);
  const Array<ChargeSpec> after = op->getCharges();
  ASSERT_EQ(after.getCount(), 2);
  EXPECT_DOUBLE_EQ(after[0].getAmount(), 2.0 * before[0].getAmount());
  EXPECT_DOUBLE_EQ(after[1].getAmount(), before[1].getAmount());
  EXPECT_DOUBLE_EQ(op->getFinalTemperature(), 340.0);
}

}  // namespace
}  // namespace bw
