// The continuous fermenter (type 62) and reactor (type 50) as operations on a real step
// database: what they read, that the factory builds them, one batch of each through the
// frame (whose conservation check fails the test on a fault), invalid data, and the
// reactor's reactions and reaction text.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/OperationFactory.h"
#include "equipment/BatchEquipmentUnit.h"
#include "equipment/Utility.h"
#include "foundation/Stream.h"
#include "operations/continuous/ContinuousFerment.h"
#include "operations/continuous/ContinuousOperations.h"
#include "operations/continuous/ContinuousReact.h"
#include "operations/framework/TransferSpec.h"
#include "properties/ReactionDataSetText.h"
#include "support/ContentsTestSupport.h"
#include "support/HostDoubles.h"
#include "support/ReactFixture.h"
#include "support/ReactionDataFixtures.h"

namespace bw {
namespace {

constexpr long kFermentOp = 4301;
constexpr long kReactOp = 4302;
constexpr long kReactor = 101;     // the batch source
constexpr long kBufferTank = 601;  // the continuous unit the operations run in
constexpr long kReceiver = 901;
constexpr long kVentTank = 1104;
constexpr long kX = test::kReactantX;
constexpr long kY = test::kProductY;

const Stream* streamStarting(const Operation& op, const std::string& prefix) {
  for (const Stream* s : op.getStreams())
    if (s->getDescription().rfind(prefix, 0) == 0) return s;
  return nullptr;
}

bool hasCode(const Array<long>& codes, long code) { return codes.find(code) >= 0; }

double molesOf(const Stream& s, long id) {
  return s.getTotalMoles() * s.getMoleFractionInPhase(LIQUID1, PureComponent(id));
}

class ContinuousReactingTest : public ::testing::Test {
 protected:
  // The units, a feed rate of 500 kg/h, and what the group type adds.
  long mainGroup(long op, long groupType) {
    const long group = fixture.addGroup(op, groupType);
    fixture.addId(group, 100019, kReactor);
    fixture.addId(group, 100094, kBufferTank);
    fixture.addValue(group, 100018, 500.0, "kg/h");
    return group;
  }
  long outlet(long op, long index, long unit, const std::string& label) {
    const long group = fixture.addGroup(op, 200009, index);
    fixture.addId(group, 100069, unit);
    fixture.addText(group, 100033, label);
    return group;
  }
  // X 0.9 and Y 0.1 by mass in "Liquid1".
  void yields(long op) {
    const long group = fixture.addGroup(op, 200015);
    long row = 1;
    for (const auto& [id, fraction] : {std::pair{kX, 0.9}, std::pair{kY, 0.1}}) {
      fixture.addId(group, 100041, id, row);
      fixture.addText(group, 100050, "Liquid1", row);
      fixture.addValue(group, 100082, fraction, "", row);
      ++row;
    }
  }

  test::ReactFixture fixture;
  test::MessageCapture shown;
};

TEST_F(ContinuousReactingTest, TheFactoryBuildsThemForTypes50And62) {
  registerContinuousOperations();
  for (long type : {50L, 62L}) {
    const OperationClassRow* row = findOperationClass(type);
    ASSERT_NE(row, nullptr);
    ASSERT_NE(row->create, nullptr) << type;
    const std::unique_ptr<Operation> op = row->create(kFermentOp, "Op", &fixture.unitProcedure);
    EXPECT_EQ(dynamic_cast<ContinuousReact*>(op.get()) != nullptr, type == 50);
    EXPECT_EQ(dynamic_cast<ContinuousFerment*>(op.get()) != nullptr, type == 62);
    EXPECT_EQ(op->getOperationMode(), "SEMI-CONTINUOUS");
  }
}

TEST_F(ContinuousReactingTest, TheFermenterReadsItsGroupsAndForgetsRemovedOnes) {
  const long data = mainGroup(kFermentOp, 200083);
  fixture.addId(data, 100031, kX);
  fixture.addText(data, 100058, "Adiabatic");
  fixture.addText(data, 100081, "Liquid1");
  fixture.addValue(data, 100065, 310.0, "K");
  fixture.addValue(data, 100025, -2000.0);
  yields(kFermentOp);
  outlet(kFermentOp, 300046, kReceiver, "Broth");
  outlet(kFermentOp, 300038, kVentTank, "Off-gas");
  fixture.addId(fixture.addGroup(kFermentOp, 200011, 300041), 100090, 30001);

  auto op = fixture.make<ContinuousFerment>(kFermentOp, 62);
  ASSERT_TRUE(op->isDataValid());
  EXPECT_EQ(op->getFeedRate(), 500.0);
  EXPECT_EQ(op->getThermalMode(), "Adiabatic");
  EXPECT_EQ(op->getTemperature(), 310.0);
  EXPECT_EQ(op->getHeatOfReactionPerMass(), -2000.0);
  ASSERT_NE(op->getKeyComponent(), nullptr);
  EXPECT_EQ(*op->getKeyComponent(), PureComponent(kX));
  EXPECT_EQ(op->getKeyComponentPhase(), "Liquid1");
  ASSERT_EQ(op->getYieldLists().components.getCount(), 2);
  EXPECT_EQ(op->getYieldLists().components[1], PureComponent(kY));
  EXPECT_EQ(op->getYieldLists().fractions[0], 0.9);
  ASSERT_TRUE(op->getProductOutlet() && op->getVentOutlet() && op->getUtility());
  EXPECT_EQ(op->getProductOutlet()->getStreamLabel(), "Broth");
  EXPECT_EQ(op->getVentOutlet()->getStreamLabel(), "Off-gas");
  EXPECT_EQ(op->getUtility()->getMaterialId(), 30001);

  // Without its row the heat of reaction is none, whatever was read before.
  fixture.runSql(fixture.stepPath(test::OperationFixture::kStepId),
                 "DELETE FROM TblFieldData WHERE GroupID = " + std::to_string(data) +
                     " AND FieldTypeID IN (100025, 100065, 100031)");
  op->readData(nullptr);
  EXPECT_EQ(op->getHeatOfReactionPerMass(), 0.0);
  EXPECT_EQ(op->getTemperature(), kNotGiven);
  EXPECT_EQ(op->getKeyComponent(), nullptr);
}

// 10 kmol of X at 300 K through TK-601: a tenth of its mass becomes Y; with the key X but
// no heat of reaction given, isothermal at the feed's temperature needs no heat at all.
TEST_F(ContinuousReactingTest, OneBatchFermentsThroughTheFrame) {
  const long data = mainGroup(kFermentOp, 200083);
  fixture.addId(data, 100031, kX);
  yields(kFermentOp);
  outlet(kFermentOp, 300046, kReceiver, "Broth");
  BatchEquipmentUnit* reactor = fixture.vessel(kReactor, test::makeContents({{LIQUID1, kX, 10.0}}, 300.0));
  BatchEquipmentUnit* receiver = fixture.vessel(kReceiver);
  auto op = fixture.make<ContinuousFerment>(kFermentOp, 62);
  ASSERT_EQ(op->simulate(1), 0);

  const Stream* product = streamStarting(*op, "Product Stream From ");
  ASSERT_NE(product, nullptr);
  EXPECT_EQ(product->getDescription(), "Product Stream From TK-601 To V-901");
  EXPECT_EQ(product->getUserLabel(), "Broth");
  EXPECT_NEAR(molesOf(*product, kX), 9.0, 1e-9);
  EXPECT_NEAR(molesOf(*product, kY), 1.0, 1e-9);
  EXPECT_DOUBLE_EQ(product->getTemperature(), 300.0);
  EXPECT_EQ(streamStarting(*op, "Vent Stream From "), nullptr);
  EXPECT_FALSE(hasCode(op->getMessageIDs(), 10000081) || hasCode(op->getMessageIDs(), 10000394))
      << "no utility step";
  ASSERT_NE(reactor->getLastContentsAtEnd(), nullptr);
  EXPECT_NEAR(reactor->getLastContentsAtEnd()->getNonVaporMoles(), 0.0, 1e-9);
  ASSERT_NE(receiver->getLastContentsAtEnd(), nullptr);
  EXPECT_NEAR(receiver->getLastContentsAtEnd()->getMoles(), 10.0, 1e-9);
}

TEST_F(ContinuousReactingTest, TheReactorNeedsADataSet) {
  struct Case {
    const char* name;
    long dataSet;  // -1: no row
    bool valid;
  };
  // A set of no row is no set: refused as the batch reaction refuses it.
  fixture.runSql(fixture.databasePath(dblayout::kMaterialsDatabase), "INSERT INTO ReactionDataSetTable VALUES (99, 'Empty', 'Shortcut')");
  const Case cases[] = {{"no row", -1, false}, {"id 0", 0, false}, {"an empty set", 99, true}, {"no set", 98, false}};
  long op = kReactOp;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ++op;
    const long group = mainGroup(op, 200021);
    if (c.dataSet >= 0) fixture.addId(group, 100057, c.dataSet);
    fixture.vessel(kReactor, test::makeContents({{LIQUID1, kX, 1.0}}, 300.0));
    auto react = fixture.make<ContinuousReact>(op, 50);
    EXPECT_EQ(react->isDataValid() && !react->hasInvalidatingDataFault(), c.valid);
    const std::string before = fixture.sequenceText();
    EXPECT_EQ(react->simulate(1), 0);
    const std::string written = fixture.sequenceText().substr(before.size());
    EXPECT_EQ(written.find("...invalid data\r\n") != std::string::npos, !c.valid) << written;
    if (!c.valid) {
      EXPECT_TRUE(react->getStreams().isEmpty());
    }
  }
}

TEST_F(ContinuousReactingTest, TheReactorReadsItsReactionsInQueryOrder) {
  // Set 5: reactions 50 (50 %), 51 (no conversion: 100 %) and 52 (40 %).
  const long data = mainGroup(kReactOp, 200021);
  fixture.addId(data, 100057, 5);
  auto op = fixture.make<ContinuousReact>(kReactOp, 50);
  const Array<Reaction> reactions = op->getReactions();
  ASSERT_EQ(reactions.getCount(), 3);
  EXPECT_EQ(reactions[0].getConversion(), 50.0);
  EXPECT_EQ(reactions[1].getConversion(), 100.0);
  EXPECT_EQ(reactions[2].getConversion(), 40.0);
}

// 10 kmol of X at 300 K through TK-601, isothermal: a tenth reacts to Y, releasing 6e7 J
// that a cooling utility takes away; the set's text follows the base rows.
TEST_F(ContinuousReactingTest, OneBatchReactsThroughTheFrameAndWritesItsReactionText) {
  const long data = mainGroup(kReactOp, 200021);
  fixture.addId(data, 100057, test::kExothermSet);
  fixture.addText(data, 100058, "Isothermal");
  outlet(kReactOp, 300046, kReceiver, "Reacted");
  fixture.vessel(kReactor, test::makeContents({{LIQUID1, kX, 10.0}}, 300.0));
  BatchEquipmentUnit* receiver = fixture.vessel(kReceiver);
  auto op = fixture.make<ContinuousReact>(kReactOp, 50);
  ASSERT_TRUE(op->isDataValid());
  EXPECT_EQ(op->getReactionDataSetId(), test::kExothermSet);
  ASSERT_EQ(op->simulate(1), 0);

  const Stream* product = streamStarting(*op, "Product Stream From ");
  ASSERT_NE(product, nullptr);
  EXPECT_EQ(product->getDescription(), "Product Stream From TK-601 To V-901");
  EXPECT_NEAR(molesOf(*product, kX), 9.0, 1e-9);
  EXPECT_NEAR(molesOf(*product, kY), 1.0, 1e-9);
  EXPECT_DOUBLE_EQ(product->getTemperature(), 300.0);
  // Too cold for the cooling water: the search finds the brine.
  EXPECT_TRUE(hasCode(op->getMessageIDs(), 10000394));
  EXPECT_FALSE(hasCode(op->getMessageIDs(), 10000081));
  ASSERT_NE(receiver->getLastContentsAtEnd(), nullptr);
  EXPECT_NEAR(receiver->getLastContentsAtEnd()->getMoles(), 10.0, 1e-9);

  ASSERT_TRUE(op->writeOperationDetails());
  const std::string id = std::to_string(kReactOp);
  EXPECT_EQ(fixture.resultText("SELECT Remarks FROM OperationDetails WHERE Type = 'Reaction Text' AND OperationID = " +
                               id),
            getReactionDataSetText(test::kExothermSet));
  EXPECT_FALSE(getReactionDataSetText(test::kExothermSet).empty());
  EXPECT_EQ(fixture.resultText("SELECT Type FROM OperationDetails WHERE OperationID = " + id +
                               " ORDER BY rowid DESC LIMIT 1"),
            "Reaction Text");
  EXPECT_NE(fixture.resultText("SELECT count(*) FROM OperationDetails WHERE OperationID = " + id), "1")
      << "the base rows come first";
}

}  // namespace
}  // namespace bw
