/*
 * Checks that charging a vessel to a target level replaces the amount of the first charge with
 * whatever the vessel lacks and leaves a later charge as given. Group and field rows go into the
 * step database first, then the operation is constructed and reads them. From there a test either
 * builds the model by hand from the operation's parsed values and inspects its streams and states,
 * or simulates the operation and inspects the vessel. Rows added after construction are not seen
 * until the data are read again.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "foundation/Stream.h"
#include "operations/transfer/BatchChargeToLevel.h"
#include "operations/transfer/BatchChargeToLevelModel.h"
#include "support/ChargeTransferFixture.h"
#include "support/ContentsTestSupport.h"
#include "support/HeatTestMedia.h"
#include "support/HostDoubles.h"

namespace bw {
namespace {

using test::ChargeTransferFixture;

constexpr long kChargeToLevelOp = 80;
constexpr long kVessel = 1104;  // V-1104, 10 m3
constexpr double kMw = test::kSiblingMolecularWeight;
constexpr double kRho = test::kSiblingDensity;

bool hasCode(const Model& m, long code) {
  return std::find(m.getMessageCodes()->begin(), m.getMessageCodes()->end(), code) != m.getMessageCodes()->end();
}

// kmol the feed streams bring (the vent streams left out).
double streamMoles(const Model& m) {
  double n = 0.0;
  // rfind with position 0 can match only at the start of the text, so a description that merely
  // contains these words is not summed.
  for (const Stream& s : *m.getStreams())
    if (s.getDescription().rfind("Feed stream", 0) == 0) n += s.getTotalMoles();
  return n;
}

class ChargeToLevelTest : public ::testing::Test {
 protected:
  ChargeToLevelTest() { fixture.addOperation(kChargeToLevelOp, 86, "Charge to level"); }

  // Group 200151 of the vessel and the target level; the basis only when given.
  long level(double target, const std::string& unit, const std::string& basis = "-") {
    const long group = fixture.addGroup(kChargeToLevelOp, 200151);
    fixture.addId(group, 100094, kVessel);
    fixture.addValue(group, 100004, target, unit);
    // The "-" default stands for no basis row at all, while "" writes a row with an empty text.
    // The operation reads the two differently, so they must stay apart.
    if (basis != "-") fixture.addText(group, 100234, basis);
    return group;
  }
  std::unique_ptr<BatchChargeToLevel> op() { return fixture.make<BatchChargeToLevel>(kChargeToLevelOp, "Charge to level", 86); }
  // The model as the operation builds it, on the vessel holding `held`.
  std::unique_ptr<BatchChargeToLevelModel> run(BatchChargeToLevel& op, const Contents& held) {
    // The operation has to be built from its rows before this point, since charges, target and
    // basis are copied over from it and must be set before run(). The model gets a raw pointer to
    // the operation; callers keep that in a local declared before the model, so it is destroyed
    // after it.
    BatchEquipmentUnit* vessel = fixture.vessel(kVessel, held);
    auto m = std::make_unique<BatchChargeToLevelModel>(op.getCharges(), *vessel->getLastContentsAtEnd());
    m->setOperation(&op);
    m->setTargetLevel(op.getTargetLevel(), op.getTargetLevelUnit());
    m->setLevelBasis(op.getLevelBasis());
    m->run();
    return m;
  }

  ChargeTransferFixture fixture;
  test::MessageCapture shown;
};

TEST_F(ChargeToLevelTest, TheFirstChargeMakesUpTheDifference) {
  struct Case {
    const char* name;
    Contents held;
    double target;
    const char* unit;
    const char* basis;
    double specified;        // in specifiedUnit; 1e35: not checked
    const char* specifiedUnit;
    double kmol;  // the first charge's amount
  };
  // The specified amount is target less contents in the kind of unit the target uses: 25 - 10 = 15
  // kmol, or 1 - 0.5 = 0.5 m3, which the density turns into kmol. A target of 500000 g is 500 kg,
  // less 200 kg held gives 300, reported in kg and not in g. With the key component basis vapour
  // counts as held: 10 - (3 + 2) = 5 kmol.
  const Case cases[] = {
      {"moles", test::testLiquidContents(10.0), 25.0, "kmole", "-", 15.0, "kmole", 15.0},
      {"mass", test::testLiquidContents(200.0 / kMw), 500.0, "kg", "", 300.0, "kg", 300.0 / kMw},
      {"mass in grams", test::testLiquidContents(200.0 / kMw), 500000.0, "g", "Vessel Contents", 300.0, "kg",
       300.0 / kMw},
      {"volume", test::testLiquidContents(0.5 * kRho), 1.0, "Cubic m", "-", 0.5, "Cubic m", 0.5 * kRho},
      {"key component with its vapour",
       test::makeContents({{LIQUID1, test::kTestLiquidID, 3.0}, {VAPOR, test::kTestLiquidID, 2.0}},
                          test::kFixtureAmbient),
       10.0, "kmole", "key component", 1e35, "", 5.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ChargeTransferFixture& f = fixture;
    // One fixture serves the whole loop, so rows of the previous case must go, or its level group
    // and charges would be read along with the new ones.
    f.runSql(f.stepPath(7), "DELETE FROM TblGroupData; DELETE FROM TblFieldData;");
    level(c.target, c.unit, c.basis);
    f.addCharge(kChargeToLevelOp, test::kTestLiquidID, 1.0, "kmole", 300001);
    f.addCharge(kChargeToLevelOp, test::kWaterID, 2.0, "kmole", 300002);
    std::unique_ptr<BatchChargeToLevel> o = op();
    ASSERT_TRUE(o->isDataValid());
    auto m = run(*o, c.held);
    const Array<ChargeSpec>& charges = m->getChargeList();
    EXPECT_NEAR(charges[0].getAmount(), c.kmol, 1e-9 * c.kmol);
    // The second charge is not deducted from the shortfall. In the moles case the vessel goes from
    // 10 to 10 + 15 + 2 = 27 kmol, past the target of 25.
    EXPECT_NEAR(charges[1].getAmount(), 2.0, 1e-12);
    if (c.specified != 1e35) {
      EXPECT_NEAR(charges[0].getSpecifiedAmount(), c.specified, 1e-9 * c.specified);
      EXPECT_EQ(charges[0].getSpecifiedAmountUnit(), c.specifiedUnit);
    }
    EXPECT_FALSE(hasCode(*m, 10000541));
    // The streams bring both charges, and the vessel holds them.
    EXPECT_NEAR(streamMoles(*m), c.kmol + 2.0, 1e-9 * (c.kmol + 2.0));
    const Array<Contents>& states = *m->getContentsStates();
    // States 0 and 1 are the vessel before and after charging, so their difference must equal what
    // the feed streams brought.
    EXPECT_NEAR(states[1].getNonVaporMoles() - states[0].getNonVaporMoles(), c.kmol + 2.0, 1e-9 * (c.kmol + 2.0));
    test::expectMaterialBalance(*m);
  }
}

TEST_F(ChargeToLevelTest, NothingIsChargedWithoutALevelToReach) {
  struct Case {
    const char* name;
    double held, target;
    const char* unit;
    bool charges;
  };
  // A level 1e-10 kmol above the contents already counts as reached, so rounding noise does not
  // cause a tiny charge. An unknown unit and an empty charge list end the same way as a full
  // vessel: message, no streams, no time.
  const Case cases[] = {
      {"reached", 25.0, 25.0, "kmole", true},
      {"exceeded", 30.0, 25.0, "kmole", true},
      {"1e-10 short", 25.0, 25.0 + 1e-10, "kmole", true},
      {"unknown unit", 10.0, 25.0, "bogus units", true},
      {"no charge", 10.0, 25.0, "kmole", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fixture.runSql(fixture.stepPath(7), "DELETE FROM TblGroupData; DELETE FROM TblFieldData;");
    level(c.target, c.unit);
    if (c.charges) fixture.addCharge(kChargeToLevelOp, test::kTestLiquidID, 1.0, "kmole", 300001);
    std::unique_ptr<BatchChargeToLevel> o = op();
    auto m = run(*o, test::testLiquidContents(c.held));
    ASSERT_TRUE(hasCode(*m, 10000541));
    // Takes the latest message. The assertion before it ends the test if the expected code was
    // never raised, so the index is not used on an empty list.
    const std::string& text = (*m->getMessages())[m->getMessages()->getCount() - 1];
    EXPECT_NE(text.find("V-1104"), std::string::npos) << text;
    EXPECT_NE(text.find("feed"), std::string::npos) << text;
    EXPECT_EQ(m->getDuration(), 0.0);
    EXPECT_EQ(m->getStreams()->getCount(), 0);
    const Array<Contents>& states = *m->getContentsStates();
    // Start and end states are recorded even when nothing is charged, and the count is asserted
    // because the next line indexes the second one.
    ASSERT_EQ(states.getCount(), 2);
    EXPECT_DOUBLE_EQ(states[1].getMoles(), states[0].getMoles());
  }
}

TEST_F(ChargeToLevelTest, TheOperationChargesItsVesselToTheLevel) {
  BatchEquipmentUnit* vessel = fixture.vessel(kVessel, test::testLiquidContents(200.0 / kMw));
  const long group = level(500.0, "kg");
  // This temperature is expected back exactly as the vessel's final temperature below.
  fixture.addValue(group, 100065, 310.0, "K");
  fixture.addCharge(kChargeToLevelOp, test::kTestLiquidID, 1.0, "kg", 300001);
  std::unique_ptr<BatchChargeToLevel> o = op();
  // With no basis row the text stays empty; a row with an empty text reads as "Vessel Contents"
  // instead.
  EXPECT_EQ(o->getLevelBasis(), "");
  ASSERT_EQ(o->simulate(1), 0);
  const Contents* after = vessel->getLastContentsAtEnd();
  ASSERT_NE(after, nullptr);
  // The vessel starts at 200 kg, so reaching 500 kg means 300 kg was charged in place of the 1 kg
  // on the record.
  EXPECT_NEAR(after->getNonVaporMass(), 500.0, 1e-9 * 500.0);
  EXPECT_DOUBLE_EQ(after->getTemperature(), 310.0);
  EXPECT_NE(fixture.sequenceText().find("with model Charge to level model...done"), std::string::npos);
}

TEST_F(ChargeToLevelTest, ReadingTakesTheBasisAndScalingTheTargetAlone) {
  level(500.0, "kg", "");
  fixture.addCharge(kChargeToLevelOp, test::kTestLiquidID, 100.0, "kg", 300001);
  std::unique_ptr<BatchChargeToLevel> o = op();
  EXPECT_EQ(o->getLevelBasis(), "Vessel Contents");  // an empty text
  EXPECT_EQ(o->getTargetLevelUnit(), "kg");
  const double amount = o->getCharges()[0].getAmount();
  // Scaling by 2 turns 500 kg into 1000 kg. The charge amount stays put, as the first charge is
  // worked out from the level anyway.
  o->scale(2.0);
  EXPECT_DOUBLE_EQ(o->getTargetLevel(), 1000.0);
  EXPECT_DOUBLE_EQ(o->getCharges()[0].getAmount(), amount);

  // Reading again replaces what was read before: the charge is not appended a second time and the
  // scaled 1000 goes back to the stored 500.
  o->readData(nullptr);
  EXPECT_EQ(o->getChargeCount(), 1);
  EXPECT_DOUBLE_EQ(o->getTargetLevel(), 500.0);

  // Without the level group the data are invalid.
  fixture.runSql(fixture.stepPath(7), "DELETE FROM TblGroupData WHERE GroupTypeID = 200151;");
  // The earlier 500 must not survive a failed read; the target falls back to 1e35, the value that
  // marks it as not set.
  o->readData(nullptr);
  EXPECT_FALSE(o->isDataValid());
  EXPECT_EQ(o->getTargetLevel(), 1e35);
}

}  // namespace
}  // namespace bw
