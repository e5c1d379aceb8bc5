// The pulverizing operation: its groups read from a real step database, its run through the
// frame (which checks the balance of every unit), the data it refuses, its scaling and the
// engine building it.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "engine/OperationFactory.h"
#include "entry/EngineEntry.h"
#include "equipment/BatchEquipmentUnit.h"
#include "foundation/Stream.h"
#include "operations/framework/TransferSpec.h"
#include "operations/solids/BatchPulverize.h"
#include "support/BlendGrindFixture.h"
#include "support/InvalidDataLine.h"
#include "support/StreamLookup.h"

namespace bw {
namespace {

using test::ClassifierFixture;

// Checks a BatchPulverize against rows that the tests write: groups() fills the step database,
// fixture.make builds the operation and has it read those rows, and the getters, a scale or a
// simulate show what came of them. The rows must therefore be in place before make. Vessel
// contents come from fixture.vessel and have to be set before simulate, whose streams are then
// looked up in fixture.step by description and whose end states are read from the units. Values
// read back in s and m3/s, though the rows give minutes and m3/h. The engine test needs no rows
// and builds the operation from the table of types.
constexpr long kOp = 98;

bool has(const Array<long>& ids, long id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

class BatchPulverizeTest : public ::testing::Test {
 protected:
  BatchPulverizeTest() { fixture.addOperation(kOp, 70, "Pulverize"); }

  // Group 200104 (`pulverizer`, `source`, 0 none; 10 min; 90 % product), classes of
  // fractions 2, 2 (0-10, 10-20 um) and a third lower bound alone, the feed of `amount` in
  // `unit`, the product to V-801, the exhaust to V-901, air (`gas`) from V-1104 at 36 m3/h
  // and 200000 Pa as the pulverize gas.
  void groups(long pulverizer, long source = test::kPowderVesselId, double amount = 50.0,
              const std::string& unit = "percent", long gas = test::kAirMaterialID) {
    const long main = fixture.addGroup(kOp, 200104);
    if (pulverizer) fixture.addId(main, 100094, pulverizer);
    if (source) fixture.addId(main, 100019, source);
    fixture.addValue(main, 100068, 10.0, "min");
    fixture.addValue(main, 100047, 90.0, "percent");
    // Three lower bounds stand against two upper bounds and two fractions, so the third record is
    // no complete class and the operation is expected to read two. The fractions 2 and 2 add up to
    // 4 and read back as 0.5 each.
    const long sizes = fixture.addGroup(kOp, 200100);
    const double lower[] = {0.0, 10.0, 20.0}, upper[] = {10.0, 20.0}, fraction[] = {2.0, 2.0};
    for (int i = 0; i < 3; ++i) fixture.addValue(sizes, 100238, lower[i], "micron", i + 1);
    for (int i = 0; i < 2; ++i) {
      fixture.addValue(sizes, 100239, upper[i], "micron", i + 1);
      fixture.addValue(sizes, 100240, fraction[i], "", i + 1);
    }
    fixture.addValue(fixture.addGroup(kOp, 200009, 300032), 100004, amount, unit);
    const long product = fixture.addGroup(kOp, 200009, 300046);
    fixture.addId(product, 100069, test::kReceiverId);
    fixture.addText(product, 100033, "Ground");
    const long exhaust = fixture.addGroup(kOp, 200009, 300050);
    fixture.addId(exhaust, 100069, test::kUnderflowVesselId);
    fixture.addText(exhaust, 100033, "Exhaust");
    const long pulverizeGas = fixture.addGroup(kOp, 200098, 300044);
    fixture.addId(pulverizeGas, 100041, gas);
    fixture.addId(pulverizeGas, 100030, test::kGasSourceVesselId);
    fixture.addValue(pulverizeGas, 100080, 36.0, "Cubic m/h");
    fixture.addValue(pulverizeGas, 100051, 200000.0, "Pa");
  }
  // A loop calls this before it calls groups() again, since groups() only adds rows and would
  // otherwise leave those of the previous case in place.
  void clearGroups() { fixture.runSql(fixture.stepPath(7), "DELETE FROM TblGroupData; DELETE FROM TblFieldData;"); }
  const Stream* stream(const std::string& description) const { return test::findStream(fixture.step, description); }

  test::BlendGrindFixture fixture;
};

// Half of the 200 kg, 100 kg, is fed; 90 % of it goes to V-801 and the other 10 kg leaves with the
// gas to V-901.
TEST_F(BatchPulverizeTest, ReadsItsGroupsAndPulverizesHalfTheSource) {
  groups(test::kPulverizerId);
  BatchEquipmentUnit* source = fixture.vessel(test::kPowderVesselId, ClassifierFixture::testSolid(200.0));
  BatchEquipmentUnit* receiver = fixture.vessel(test::kReceiverId);
  BatchEquipmentUnit* exhaust = fixture.vessel(test::kUnderflowVesselId);
  fixture.vessel(test::kGasSourceVesselId);
  std::unique_ptr<BatchPulverize> op = fixture.make<BatchPulverize>(kOp, "Pulverize", 70);
  op->readData(nullptr);  // twice: the second read equals the first
  ASSERT_TRUE(op->isDataValid());
  EXPECT_EQ(op->getPulverizerUnit(), fixture.vessel(test::kPulverizerId));
  EXPECT_EQ(op->getSourceUnit(), source);
  EXPECT_DOUBLE_EQ(op->getPulverizeTime(), 600.0);
  EXPECT_DOUBLE_EQ(op->getProductPercent(), 90.0);
  // groups() writes no operating temperature, no gas temperature and no feed gas, so these read
  // back as kNotGiven or a null material.
  EXPECT_EQ(op->getOperatingTemperature(), kNotGiven);
  ASSERT_NE(op->getFeedTransfer(), nullptr);
  EXPECT_DOUBLE_EQ(op->getFeedTransfer()->getAmount(), 50.0);
  EXPECT_EQ(op->getProductTransfer()->getStreamLabel(), "Ground");
  ASSERT_NE(op->getExhaustTransfer(), nullptr);
  const Array<SizeDistributionElement>& sizes = op->getSizeDistribution();
  // The count also shows that the second read replaces the classes instead of adding two more.
  ASSERT_EQ(sizes.getCount(), 2);
  EXPECT_DOUBLE_EQ(sizes[0].fraction, 0.5);
  const BatchPulverize::GasInputs& gas = op->getPulverizeGas();
  ASSERT_NE(gas.material, nullptr);
  EXPECT_NEAR(gas.flowRate, 0.01, 1e-15);  // 36 m3/h
  EXPECT_DOUBLE_EQ(gas.pressure, 200000.0);
  EXPECT_EQ(gas.temperature, kNotGiven);
  EXPECT_EQ(op->getFeedGas().material, nullptr);

  ASSERT_EQ(op->simulate(1), 0);
  // A return of 0 is no proof of a good run, since refused data return 0 as well; the missing
  // message and the masses below are what count.
  EXPECT_FALSE(has(op->getMessageIDs(), 10000900));
  EXPECT_NEAR(op->getEndTime() - op->getStartTime(), 600.0, 1e-9);
  EXPECT_NEAR(test::massOf(stream("Transfer stream from V-1101 to PV-944.")), 100.0, 1e-9);
  EXPECT_NEAR(test::massOf(stream("Product stream from PV-944 to V-801.")), 90.0, 1e-9);
  const Stream* gasStream = stream("Pulverize gas stream from V-1104 to PV-944.");
  ASSERT_NE(gasStream, nullptr);
  // The ideal gas law in kmol: 0.01 m3/s for 600 s is 6 m3, which at 200000 Pa and 293.15 K makes
  // about 0.492 kmol. No gas temperature was given, so 293.15 K is used for it.
  EXPECT_NEAR(gasStream->getTotalMoles(), 200000.0 * 6.0 / (8314.46 * 293.15), 1e-4);
  const Stream* exhaustStream = stream("Exhaust gas stream from PV-944 to V-901.");
  ASSERT_NE(exhaustStream, nullptr);
  EXPECT_EQ(exhaustStream->getUserLabel(), "Exhaust");
  // This stream carries air and solid together, so the solid's mass is taken from its own moles
  // instead of the stream's total.
  EXPECT_NEAR(exhaustStream->getComponentMoles(PureComponent(test::kTestSolidID)) * test::kTestSolidMolecularWeight, 10.0,
              1e-9);
  EXPECT_NEAR(source->getLastContentsAtEnd()->getNonVaporMass(), 100.0, 1e-9);
  EXPECT_NEAR(receiver->getLastContentsAtEnd()->getNonVaporMass(), 90.0, 1e-9);
  EXPECT_NEAR(exhaust->getLastContentsAtEnd()->getNonVaporMass(), 10.0, 1e-9);
}

TEST_F(BatchPulverizeTest, DataWithoutAPulverizerOrASourceAreRefused) {
  struct Case {
    const char* name;
    long pulverizer;
    long source;
    long gas;
  };
  const Case cases[] = {
      {"no pulverizer", 0, test::kPowderVesselId, test::kAirMaterialID},
      {"no source", test::kPulverizerId, 0, test::kAirMaterialID},
      {"a gas not in the materials database", test::kPulverizerId, test::kPowderVesselId, 29999},
  };
  fixture.vessel(test::kPowderVesselId, ClassifierFixture::testSolid(100.0));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    clearGroups();
    groups(c.pulverizer, c.source, 50.0, "percent", c.gas);
    std::unique_ptr<BatchPulverize> op = fixture.make<BatchPulverize>(kOp, "Pulverize", 70);
    // The sequence text grows from case to case. Only the part written after this point is
    // examined, so the ending left by an earlier case cannot pass for this one's.
    const std::string before = fixture.sequenceText();
    EXPECT_EQ(op->simulate(1), 0);
    EXPECT_TRUE(test::endsWithInvalidData(fixture.sequenceText().substr(before.size())));
    EXPECT_TRUE(op->getStreams().isEmpty());
  }
}

TEST_F(BatchPulverizeTest, ScalingMultipliesTheFeedAmountButNotAPercent) {
  // An amount of 50 kg doubles to 100, while 50 percent stays 50, because a share already grows
  // with the source.
  for (const auto& [unit, scaled] : {std::pair<std::string, double>{"kg", 100.0}, {"percent", 50.0}}) {
    SCOPED_TRACE(unit);
    clearGroups();
    groups(test::kPulverizerId, test::kPowderVesselId, 50.0, unit);
    std::unique_ptr<BatchPulverize> op = fixture.make<BatchPulverize>(kOp, "Pulverize", 70);
    op->scale(2.0);
    EXPECT_DOUBLE_EQ(op->getFeedTransfer()->getAmount(), scaled);
    EXPECT_DOUBLE_EQ(op->getPulverizeTime(), 600.0);
    EXPECT_DOUBLE_EQ(op->getProductPercent(), 90.0);
    EXPECT_NEAR(op->getPulverizeGas().flowRate, 0.01, 1e-15);
  }
}

TEST_F(BatchPulverizeTest, TheEngineBuildsItByType) {
  EngineEntry entry;
  const OperationClassRow* row = findOperationClass(70);
  ASSERT_NE(row, nullptr);
  ASSERT_NE(row->create, nullptr);
  // create hands back an owning pointer to the base class, so only the cast below shows that type
  // 70 builds a BatchPulverize.
  std::unique_ptr<Operation> op = row->create(kOp, "Op", &fixture.unitProcedure);
  EXPECT_NE(dynamic_cast<BatchPulverize*>(op.get()), nullptr);
}

}  // namespace
}  // namespace bw
