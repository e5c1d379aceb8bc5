// The portion of a source's condensed material that a solids operation takes through its
// feed transfer, with the message pair each operation names its source with.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "operations/framework/Model.h"
#include "operations/framework/TransferPortion.h"
#include "operations/framework/TransferSpec.h"
#include "support/DryerFixture.h"
#include "support/HeatSubModelFixture.h"

namespace bw {
namespace {

// A model that calculates nothing. takeTransferPortion reports its messages to a model, and the
// tests read them back from this one.
class PortionModel : public Model {
 public:
  int runCalculation() override { return 0; }
};

constexpr double kSolidKg = 10.0;

class TransferPortionTest : public ::testing::Test {
 protected:
  // 10 kg of the test solid beside 1 kg of water vapour, held by FD-301 at 500 s.
  Contents source(bool held = true) {
    // componentContents takes kmol, so the masses are divided by the molecular weights. This gives
    // 10 kg of solid and 1 kg of vapour, and the vapour must never count towards a portion.
    Contents contents = test::componentContents(test::kTestSolidID, SOLID, kSolidKg / test::kTestSolidMolecularWeight);
    contents += test::componentContents(test::kWaterID, VAPOR, 1.0 / test::kWaterMolecularWeight);
    // Without this the contents have no unit, which is the case where a message has no tag to
    // name.
    if (held) contents.setEquipmentUnit(fixture.vessel(test::kDryerId));
    contents.setTime(500.0);
    return contents;
  }
  static TransferSpec transfer(double amount, const std::string& unit) {
    TransferSpec spec;
    spec.setAmount(amount);
    spec.setAmountUnit(unit);
    return spec;
  }

  test::DryerFixture fixture;
};

TEST_F(TransferPortionTest, TakesAllAPercentOrAnAmountOfTheCondensedMaterial) {
  struct Case {
    const char* unit;
    double amount;
    PortionMessages messages;
    double kg;
    std::vector<long> codes;
  };
  // An empty unit with 0 or 1e35 means not given, and so does 0 percent: the whole 10 kg is taken,
  // with a message. Too large an amount is cut to 10 kg with a different message, and a negative
  // one takes nothing, silently. 40 percent of 10 kg is 4 kg. TagOnly keeps the same amounts but
  // reports 10000368 and 10000210 in place of 10000396 and 10000397.
  const Case cases[] = {
      {"", 0.0, PortionMessages::FromIn, 10.0, {10000396}},
      {"", 1e35, PortionMessages::FromIn, 10.0, {10000396}},
      // Stored as 1e35 with a unit: an amount beyond the source, not a missing one.
      {"kg", 1e35, PortionMessages::FromIn, 10.0, {10000397}},
      {"percent", 1e35, PortionMessages::FromIn, 10.0, {10000397}},
      {"percent", 0.0, PortionMessages::FromIn, 10.0, {10000396}},
      {"Percent", 40.0, PortionMessages::FromIn, 4.0, {}},
      {"percent", 150.0, PortionMessages::FromIn, 10.0, {10000397}},
      {"kg", 4.0, PortionMessages::FromIn, 4.0, {}},
      {"kg", 25.0, PortionMessages::FromIn, 10.0, {10000397}},
      {"kg", -2.0, PortionMessages::FromIn, 0.0, {}},
      {"percent", -5.0, PortionMessages::FromIn, 0.0, {}},
      {"", 0.0, PortionMessages::TagOnly, 10.0, {10000368}},
      {"percent", 150.0, PortionMessages::TagOnly, 10.0, {10000210}},
      {"kg", 2.5, PortionMessages::TagOnly, 2.5, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.unit) + " " + std::to_string(c.amount));
    // A new model for each case, so that messages of earlier cases don't pile up in the list
    // compared below.
    PortionModel model;
    const Contents held = source();
    const Contents portion = takeTransferPortion(model, held, transfer(c.amount, c.unit), c.messages);
    EXPECT_NEAR(portion.getMass(), c.kg, 1e-9);
    EXPECT_EQ(portion.getPhaseMoles(VAPOR), 0.0);
    // The portion keeps the unit and time of its source, so it can still be traced to where and
    // when it was taken.
    EXPECT_EQ(portion.getEquipmentUnit(), held.getEquipmentUnit());
    EXPECT_EQ(portion.getTime(), 500.0);
    // Compares the whole list, so an extra message fails as well as a missing one.
    EXPECT_EQ(test::messageCodes(model), c.codes);
  }
}

TEST_F(TransferPortionTest, TheMessagesNameTheSourceUnitTheirOwnWay) {
  struct Case {
    PortionMessages messages;
    const char* unit;
    double amount;
    bool held;
    std::string text;  // a piece of the one message
  };
  // The second case has no holding unit: the sentence has to close without "from" and a tag. The
  // percentages of 150 and 101 both lie above the limit of 100 and call up the other message of
  // their pair.
  const Case cases[] = {
      {PortionMessages::FromIn, "", 0.0, true, "given from FD-301;"},
      {PortionMessages::FromIn, "", 0.0, false, "given;"},
      {PortionMessages::FromIn, "percent", 150.0, true, "exceeds what FD-301 holds"},
      {PortionMessages::TagOnly, "", 0.0, true, "given for FD-301;"},
      {PortionMessages::TagOnly, "percent", 101.0, true, "contents of FD-301 was"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    PortionModel model;
    takeTransferPortion(model, source(c.held), transfer(c.amount, c.unit), c.messages);
    // Stops the case here if there isn't exactly one message, since the next line reads the first
    // entry.
    ASSERT_EQ(model.getMessages()->getCount(), 1);
    EXPECT_NE((*model.getMessages())[0].find(c.text), std::string::npos) << (*model.getMessages())[0];
  }
}

TEST_F(TransferPortionTest, ASourceWithoutCondensedMaterialGivesNothing) {
  for (bool held : {true, false}) {
    SCOPED_TRACE(held);
    PortionModel model;
    // Only vapour is present, so even a valid 50 percent finds nothing to take.
    Contents vapour = test::componentContents(test::kWaterID, VAPOR, 0.1);
    if (held) vapour.setEquipmentUnit(fixture.vessel(test::kDryerId));
    const Contents portion = takeTransferPortion(model, vapour, transfer(50.0, "percent"), PortionMessages::FromIn);
    EXPECT_EQ(portion.getMoles(), 0.0);
    // The warning is given only when a unit holds the contents. Contents without a unit yield the
    // empty portion with no message.
    EXPECT_EQ(test::messageCodes(model), held ? std::vector<long>{10000316} : std::vector<long>{});
  }
}

}  // namespace
}  // namespace bw
