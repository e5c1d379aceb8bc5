// The tablet press model on the test solid in V-1101 pressed on TP-875 (16 stations, 2
// sides) into V-801: the pressing time from the press, the tablet counts, the portion taken,
// the defaulted and the zero time, the speed limits, and the balance of every run.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "foundation/Stream.h"
#include "operations/solids/BatchTablet.h"
#include "operations/solids/BatchTabletModel.h"
#include "support/HeatSubModelFixture.h"
#include "support/ModelRows.h"
#include "support/NeighbourFakes.h"
#include "support/PressingFixture.h"
#include "support/ProjectDefaults.h"

namespace bw {
namespace {

using test::PressingFixture;

constexpr double kPressStart = 200.0;  // s
constexpr double kTwoPressTurns = 2 * 6.28318530718;  // rad/s

double pressKg(const Stream& stream) { return stream.getTotalMoles() * stream.getMolecularWeight(); }

const Stream* pressStream(const Model& model, const std::string& description) {
  for (const Stream& s : *model.getStreams())
    if (s.getDescription() == description) return &s;
  return nullptr;
}

// The codes of `model` among `watched`, in order.
std::vector<long> pressCodesAmong(const Model& model, const std::vector<long>& watched) {
  std::vector<long> codes;
  for (long code : test::messageCodes(model))
    if (std::find(watched.begin(), watched.end(), code) != watched.end()) codes.push_back(code);
  return codes;
}

class BatchTabletModelTest : public ::testing::Test {
 protected:
  BatchTabletModelTest() {
    fixture.addOperation(kOp, 69, "Press");
    owner = fixture.make<BatchTablet>(kOp, "Press", 69);
  }

  // `kg` of the test solid in V-1101 from kPressStart, pressed on TP-875 into V-801 (labelled) at
  // two turns a second (no speed without `turning`) into tablets of 0.001 kg (no weight
  // without `weighing`); all of it by default.
  void prepare(BatchTabletModel& model, double kg, bool turning = true, bool weighing = true) {
    model.setOperation(owner.get());
    model.setPressUnit(fixture.vessel(test::kTabletPressId));
    Contents source = PressingFixture::testSolid(kg);
    source.setEquipmentUnit(fixture.vessel(test::kPowderVesselId));
    source.setTime(kPressStart);
    model.setSourceContents(source);
    TransferSpec outlet(owner.get(), "Tablets", 7, test::kReceiverId, "TB-1");
    Contents held;
    held.setEquipmentUnit(fixture.vessel(test::kReceiverId));
    held.setTime(kPressStart);
    outlet.setFirstContents(held);
    model.setOutletSpec(outlet);
    if (turning) model.setSpeed(kTwoPressTurns);
    if (weighing) model.setTabletWeight(0.001);
  }
  static TransferSpec inletOf(double amount, const std::string& unit) {
    TransferSpec inlet;
    inlet.setAmount(amount);
    inlet.setAmountUnit(unit);
    return inlet;
  }

  static constexpr long kOp = 69;
  PressingFixture fixture;
  std::unique_ptr<BatchTablet> owner;
  test::ScopedDisplayUnits units{{{"Time", "s"}, {"Frequency", "/min"}}};
};

// 6.4 kg of 0.001 kg tablets on 16 stations and 2 sides at 2 turns a second: 64 tablets a
// second for 100 s; a press without stations or sides counts one of each.
TEST_F(BatchTabletModelTest, ThePressGivesThePressingTime) {
  struct Case {
    long press;
    double seconds;
    std::vector<long> codes;
  };
  const Case cases[] = {
      {test::kTabletPressId, 100.0, {}},
      {test::kBareTabletPressId, 3200.0, {10000484, 10000485}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.press);
    BatchTabletModel model;
    prepare(model, 6.4);
    model.setPressUnit(fixture.vessel(c.press));
    ASSERT_EQ(model.run(), 0);
    EXPECT_NEAR(model.getDuration(), c.seconds, 1e-9 * c.seconds);
    EXPECT_EQ(pressCodesAmong(model, {10000484, 10000485, 10000486, 10000487, 10000398}), c.codes);
    const Stream* product = pressStream(model, "Product stream from " + fixture.vessel(c.press)->getTag() + " to V-801.");
    ASSERT_NE(product, nullptr);
    EXPECT_DOUBLE_EQ(product->getStartTime(), kPressStart);
    EXPECT_NEAR(product->getEndTime(), kPressStart + c.seconds, 1e-9 * c.seconds);
    test::expectMaterialBalance(model);
  }
}

// 10 kg at 98 % retained: 10000 tablets, 200 of them lost, 9.8 kg to V-801 and 0.2 kg in the
// loss; 100 tablets a second over the given 100 s, reported per minute.
TEST_F(BatchTabletModelTest, CountsTheTabletsAndSendsTheRetainedOnes) {
  BatchTabletModel model;
  prepare(model, 10.0);
  model.setTime(100.0);
  model.setPercentRetained(98.0);
  model.setService(EquipmentServiceSpec());
  model.run();

  EXPECT_NEAR(model.getTotalTabletCount(), 10000.0, 1e-6);
  EXPECT_NEAR(model.getTabletLossCount(), 200.0, 1e-6);
  const auto total = test::lastRow(model, "Total Tablet Count");
  ASSERT_TRUE(total);
  EXPECT_EQ(total->basis, "Calculated");
  EXPECT_EQ(total->unit, "");
  EXPECT_NEAR(total->value, 10000.0, 1e-6);
  EXPECT_NEAR(test::lastRow(model, "Tablet Loss Count")->value, 200.0, 1e-6);
  const auto rate = test::lastRow(model, "Rate Of Tablet Production");
  ASSERT_TRUE(rate);
  EXPECT_EQ(rate->unit, "/min");
  EXPECT_NEAR(rate->value, 6000.0, 1e-6);
  EXPECT_EQ(test::messageCodes(model), std::vector<long>{10000396});  // no inlet amount: all of it

  struct Expected {
    const char* description;
    double kg;
  };
  for (const Expected& e : {Expected{"Transfer stream from V-1101 to TP-875.", 10.0},
                            Expected{"Product stream from TP-875 to V-801.", 9.8},
                            Expected{"Product loss stream from TP-875.", 0.2}}) {
    SCOPED_TRACE(e.description);
    const Stream* stream = pressStream(model, e.description);
    ASSERT_NE(stream, nullptr);
    EXPECT_NEAR(pressKg(*stream), e.kg, 1e-9 * e.kg);
    EXPECT_DOUBLE_EQ(stream->getEndTime(), kPressStart + 100.0);
  }
  EXPECT_EQ(pressStream(model, "Product stream from TP-875 to V-801.")->getUserLabel(), "Tablets");
  EXPECT_EQ(pressStream(model, "Product stream from TP-875 to V-801.")->getStreamCategoryID(), 7);
  // The press keeps nothing: only the source's and the receiver's pairs.
  const Array<Contents>& states = *model.getContentsStates();
  ASSERT_EQ(states.getCount(), 4);
  EXPECT_NEAR(states[1].getNonVaporMass(), 0.0, 1e-12);
  EXPECT_NEAR(states[3].getNonVaporMass(), 9.8, 1e-9);
  ASSERT_EQ(model.getEquipmentServices()->getCount(), 1);
  EXPECT_DOUBLE_EQ((*model.getEquipmentServices())[0].getStartTime(), kPressStart);
  EXPECT_DOUBLE_EQ((*model.getEquipmentServices())[0].getEndTime(), kPressStart + 100.0);
  EXPECT_EQ((*model.getEquipmentServices())[0].getEquipmentUnit()->getTag(), "TP-875");
  test::expectMaterialBalance(model);
}

// 100 kg held: the inlet's amount decides the portion; 0.5 kmol is 50 kg of the test solid.
TEST_F(BatchTabletModelTest, TheInletAmountTakesItsPortionOfTheSource) {
  const double held = 100.0 / test::kTestSolidMolecularWeight;  // kmol
  struct Case {
    const char* name;
    double amount;
    const char* unit;
    double kg;
    std::vector<long> codes;
  };
  const Case cases[] = {
      {"half in percent", 50.0, "percent", 50.0, {}},
      {"all in kmol", held, "kmol", 100.0, {}},
      {"twice in kmol", 2 * held, "kmol", 100.0, {10000397}},
      {"150 percent", 150.0, "Percent", 100.0, {10000397}},
      {"none", 0.0, "", 100.0, {10000396}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BatchTabletModel model;
    prepare(model, 100.0);
    model.setTime(60.0);
    model.setInletSpec(inletOf(c.amount, c.unit));
    model.run();
    EXPECT_EQ(pressCodesAmong(model, {10000396, 10000397}), c.codes);
    EXPECT_NEAR(pressKg(*pressStream(model, "Transfer stream from V-1101 to TP-875.")), c.kg, 1e-9 * c.kg);
    EXPECT_NEAR((*model.getContentsStates())[1].getNonVaporMass(), 100.0 - c.kg, 1e-9 * 100.0);
    test::expectMaterialBalance(model);
  }
  // The text names the source.
  BatchTabletModel model;
  prepare(model, 100.0);
  model.setInletSpec(inletOf(2 * held, "kmol"));
  model.run();
  const std::vector<std::string> texts = test::messageTexts(model, 10000397);
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_NE(texts[0].find("V-1101"), std::string::npos);
}

TEST_F(BatchTabletModelTest, WithoutTimeAndSpeedTheDefaultTimeServesAndWithoutWeightNothingIsCounted) {
  BatchTabletModel model;
  prepare(model, 10.0, false, false);
  model.run();
  const double defaultTime = test::ChargeTransferFixture::defaultValue(166);
  EXPECT_DOUBLE_EQ(model.getDuration(), defaultTime);
  const auto row = test::lastRow(model, "Tableting Time");
  ASSERT_TRUE(row);
  EXPECT_EQ(row->basis, "Default");
  EXPECT_DOUBLE_EQ(row->value, defaultTime);
  const std::vector<std::string> texts = test::messageTexts(model, 10000398);
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_NE(texts[0].find("Tableting"), std::string::npos);
  EXPECT_TRUE(test::hasMessageCode(model, 10000408));
  EXPECT_EQ(test::rowCount(model, "Total Tablet Count"), 0);
  EXPECT_EQ(test::rowCount(model, "Rate Of Tablet Production"), 0);
  // A weight alone gives no time: the speed is what turns it into one.
  BatchTabletModel weighed;
  prepare(weighed, 10.0, false);
  weighed.run();
  EXPECT_DOUBLE_EQ(weighed.getDuration(), defaultTime);
  EXPECT_NEAR(weighed.getTotalTabletCount(), 10000.0, 1e-6);
  test::expectMaterialBalance(weighed);
}

// A default of 0 leaves no time to press in: nothing moves and no rate is reported.
TEST_F(BatchTabletModelTest, AZeroTimeMovesNothing) {
  fixture.runSql(fixture.projectPath(), test::defaultsSql({{166, 0.0, "h"}}));
  test::FreshDefaults reload;
  BatchTabletModel model;
  prepare(model, 10.0, false);
  model.run();
  EXPECT_TRUE(test::hasMessageCode(model, 10000912));
  EXPECT_DOUBLE_EQ(model.getDuration(), 0.0);
  EXPECT_EQ(test::rowCount(model, "Rate Of Tablet Production"), 0);
  for (const Stream& s : *model.getStreams()) EXPECT_EQ(s.getDescription().rfind("Vent stream", 0), 0u);
  const Array<Contents>& states = *model.getContentsStates();
  ASSERT_EQ(states.getCount(), 4);
  EXPECT_NEAR(states[1].getNonVaporMass(), 10.0, 1e-9);
  EXPECT_NEAR(states[3].getNonVaporMass(), 0.0, 1e-12);
  test::expectMaterialBalance(model);
}

TEST_F(BatchTabletModelTest, TheSpeedIsCheckedAgainstThePressLimits) {
  struct Case {
    double revPerMinute;
    std::vector<long> codes;
  };
  for (const Case& c : {Case{120.0, {}}, Case{200.0, {10000486}}, Case{20.0, {10000487}}}) {
    SCOPED_TRACE(c.revPerMinute);
    BatchTabletModel model;
    prepare(model, 6.4);
    model.setSpeed(c.revPerMinute * 6.28318530718 / 60.0);
    model.run();
    EXPECT_EQ(pressCodesAmong(model, {10000486, 10000487}), c.codes);
  }
}

}  // namespace
}  // namespace bw
