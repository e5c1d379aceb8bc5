// The granulation operation: its groups read (twice) from a real step database, its run
// through the frame (which checks the balance of every unit) with a charge, a heated drying
// gas and a condenser, the data it refuses, its scaling and the engine building it.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>

#include "engine/OperationFactory.h"
#include "entry/EngineEntry.h"
#include "equipment/BatchEquipmentUnit.h"
#include "foundation/Stream.h"
#include "operations/framework/TransferSpec.h"
#include "operations/solids/BatchGranulate.h"
#include "support/GranulatorFixture.h"
#include "support/InvalidDataLine.h"
#include "support/MaterialTestData.h"

namespace bw {
namespace {

using test::DryerFixture;

// Apart from the factory check, the tests write parameter rows for operation 97 with groups(), let
// fixture.make build the operation from them, and then check the getters or the outcome of
// simulate(1). Rows have to be in the database before make, because the getters are checked
// straight after it, and vessels that hold material are filled before the run. Results of a run
// are found by stream description in fixture.step and in each vessel's last contents. Tests that
// loop over cases empty the group tables first, since the database lives as long as the fixture.
constexpr long kOp = 97;
constexpr long kCondensateVesselId = 1102;

bool has(const Array<long>& ids, long id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

class BatchGranulateTest : public ::testing::Test {
 protected:
  BatchGranulateTest() { fixture.addOperation(kOp, 73, "Granulate"); }

  // Group 200107 (`granulator` and `source`, 0 none; 10 min; 2 % moisture; 90 % retained),
  // the feed of `amount` in `unit`, the product to V-801, classes of fractions 2, 2 (0-10,
  // 10-20 um) and a third lower bound alone, air from V-1104 at 36 m3/h heated to 353.15 K,
  // the exhaust through CD-701 (condensate to V-1102, gas on to V-901), and a charge of 5 kg
  // of water over 300 s.
  void groups(long granulator, long source, double amount = 50.0, const std::string& unit = "percent") {
    const long main = fixture.addGroup(kOp, 200107);
    // A zero id leaves the row out instead of storing 0, which is how the refusal test gets data
    // with no granulator or no source.
    if (granulator) fixture.addId(main, 100094, granulator);
    if (source) fixture.addId(main, 100019, source);
    fixture.addValue(main, 100068, 10.0, "min");
    fixture.addValue(main, 100048, 2.0, "percent");
    fixture.addValue(main, 100047, 90.0, "percent");
    const long feed = fixture.addGroup(kOp, 200009, 300032);
    fixture.addValue(feed, 100004, amount, unit);
    const long product = fixture.addGroup(kOp, 200009, 300046);
    fixture.addId(product, 100069, test::kReceiverId);
    fixture.addText(product, 100033, "Granules");
    const long sizes = fixture.addGroup(kOp, 200100);
    // The fractions are relative weights: 2 and 2 sum to 4 and are read back as 2 / 4 = 0.5 each.
    // The third lower bound has no upper bound or fraction, so it must not become a class, and the
    // read test expects two.
    const double lower[] = {0.0, 10.0, 20.0}, upper[] = {10.0, 20.0}, fraction[] = {2.0, 2.0};
    // The last argument numbers the entries from 1, and the bounds and fraction of one class share
    // that number.
    for (int i = 0; i < 3; ++i) fixture.addValue(sizes, 100238, lower[i], "micron", i + 1);
    for (int i = 0; i < 2; ++i) {
      fixture.addValue(sizes, 100239, upper[i], "micron", i + 1);
      fixture.addValue(sizes, 100240, fraction[i], "", i + 1);
    }
    const long gas = fixture.addGroup(kOp, 200098);
    fixture.addId(gas, 100041, test::kAirMaterialID);
    fixture.addId(gas, 100030, test::kGasSourceVesselId);
    // 36 m3/h is 36 / 3600 = 0.01 m3/s, the value the getter is checked against.
    fixture.addValue(gas, 100080, 36.0, "Cubic m/h");
    fixture.addValue(gas, 100065, 353.15, "K");
    const long outlet = fixture.addGroup(kOp, 200009, 300050);
    fixture.addId(outlet, 100069, test::kUnderflowVesselId);
    const long condenser = fixture.addGroup(kOp, 200009, 300051);
    fixture.addId(condenser, 100012, test::kCondenserId);
    fixture.addId(condenser, 100069, kCondensateVesselId);
    const long charge = fixture.addCharge(kOp, test::kWaterID, 5.0, "kg", 300001);
    fixture.addValue(charge, 100068, 300.0, "s");
  }
  const Stream* stream(const std::string& description) const {
    for (int i = 0; i < fixture.step.getStreamCount(); ++i)
      if (fixture.step.getStream(i)->getDescription() == description) return fixture.step.getStream(i);
    return nullptr;
  }
  // A null stream counts as 0 kg, so a stream missing from the step fails the mass comparison
  // instead of being dereferenced.
  static double kg(const Stream* s) { return s ? s->getTotalMoles() * s->getMolecularWeight() : 0.0; }

  test::GranulatorFixture fixture;
};

TEST_F(BatchGranulateTest, ReadsItsGroupsAndGranulatesHalfTheSource) {
  groups(test::kGranulatorId, test::kPowderVesselId);
  // The cake is 200 kg of solid without water. The feed of 50 percent takes 100 kg of it and
  // leaves 100 kg in the source.
  BatchEquipmentUnit* source = fixture.vessel(test::kPowderVesselId, DryerFixture::wetCake(200.0, 0.0, 298.15));
  BatchEquipmentUnit* receiver = fixture.vessel(test::kReceiverId);
  BatchEquipmentUnit* condensate = fixture.vessel(kCondensateVesselId);
  fixture.vessel(test::kUnderflowVesselId);
  fixture.vessel(test::kGasSourceVesselId);
  fixture.vessel(test::kCondenserId);
  fixture.fillAvailableUtilities();
  std::unique_ptr<BatchGranulate> op = fixture.make<BatchGranulate>(kOp, "Granulate", 73);
  // A read that appended instead of replacing would show up below as four size classes or two
  // charges.
  op->readData(nullptr);  // twice: the second read equals the first
  ASSERT_TRUE(op->isDataValid());
  EXPECT_EQ(op->getGranulatorUnit(), fixture.vessel(test::kGranulatorId));
  EXPECT_EQ(op->getSourceUnit(), source);
  EXPECT_DOUBLE_EQ(op->getGranulationTime(), 600.0);
  EXPECT_DOUBLE_EQ(op->getFinalMoisture(), 2.0);
  EXPECT_DOUBLE_EQ(op->getPercentRetained(), 90.0);
  EXPECT_NEAR(op->getGasVolumetricFlow(), 0.01, 1e-12);
  EXPECT_DOUBLE_EQ(op->getGasTemperature(), 353.15);
  ASSERT_NE(op->getDryingGas(), nullptr);
  EXPECT_EQ(op->getGasSourceUnit(), fixture.vessel(test::kGasSourceVesselId));
  ASSERT_NE(op->getCondenser(), nullptr);
  EXPECT_EQ(op->getCondenser()->getFirstUnit100012(), fixture.vessel(test::kCondenserId));
  EXPECT_EQ(op->getCharges().getCount(), 1);
  const Array<SizeDistributionElement>& sizes = op->getSizeDistribution();
  ASSERT_EQ(sizes.getCount(), 2);
  EXPECT_DOUBLE_EQ(sizes[0].fraction, 0.5);
  EXPECT_DOUBLE_EQ(sizes[1].fraction, 0.5);

  ASSERT_EQ(op->simulate(1), 0);
  EXPECT_FALSE(has(op->getMessageIDs(), 10000900));
  // The run lasts the 10 min granulation time. The 300 s charge falls inside it and does not
  // lengthen it.
  EXPECT_NEAR(op->getEndTime() - op->getStartTime(), 600.0, 1e-9);
  EXPECT_NEAR(kg(stream("Transfer stream from V-1101 to GR-891.")), 100.0, 1e-9);
  // 100 kg of solid and 5 kg of water dried to 2 %: 100 / 0.98 kg of granules, 90 % product.
  const double granules = 100.0 / 0.98;
  // The moisture is a share of the wet granules: 100 / 0.98 = 102.04 kg, of which 2.04 kg is
  // water. The product gets 91.84 kg and the loss 10.20 kg.
  EXPECT_NEAR(kg(stream("Product stream from GR-891 to V-801.")), 0.9 * granules, 1e-6);
  EXPECT_NEAR(kg(stream("Product loss stream from GR-891.")), 0.1 * granules, 1e-6);
  // Of the 5 kg of water charged, 2.04 kg stays in the granules, so 105 - 102.04 = 2.96 kg is
  // dried off and has to arrive as condensate.
  EXPECT_NEAR(kg(stream("Liquid stream from CD-701 to V-1102")), 105.0 - granules, 1e-6);
  EXPECT_NE(stream("Drying gas stream from V-1104 to GR-891"), nullptr);
  EXPECT_NE(stream("Vapor stream from CD-701 to V-901"), nullptr);
  EXPECT_NEAR(source->getLastContentsAtEnd()->getNonVaporMass(), 100.0, 1e-9);
  EXPECT_NEAR(receiver->getLastContentsAtEnd()->getNonVaporMass(), 0.9 * granules, 1e-6);
  EXPECT_NEAR(condensate->getLastContentsAtEnd()->getNonVaporMass(), 105.0 - granules, 1e-6);
}

TEST_F(BatchGranulateTest, DataWithoutAGranulatorOrASourceAreRefused) {
  // One id is missing at a time, which shows that each is required on its own.
  for (const auto& [granulator, source] : {std::pair<long, long>{0, test::kPowderVesselId},
                                           {test::kGranulatorId, 0}}) {
    SCOPED_TRACE(granulator);
    // Without this, the second pass would still find the source id written by the first and the
    // data would no longer lack it.
    fixture.runSql(fixture.stepPath(7), "DELETE FROM TblGroupData; DELETE FROM TblFieldData;");
    groups(granulator, source);
    fixture.vessel(test::kPowderVesselId, DryerFixture::wetCake(100.0, 0.0, 298.15));
    std::unique_ptr<BatchGranulate> op = fixture.make<BatchGranulate>(kOp, "Granulate", 73);
    EXPECT_FALSE(op->isDataValid());
    // The sequence text grows with each run, so only the part added by simulate is examined.
    const std::string before = fixture.sequenceText();
    // Refused data still return 0. The refusal shows only in the text and in the absence of
    // streams, so a zero result alone does not prove that anything was calculated.
    EXPECT_EQ(op->simulate(1), 0);
    EXPECT_TRUE(test::endsWithInvalidData(fixture.sequenceText().substr(before.size())));
    EXPECT_TRUE(op->getStreams().isEmpty());
  }
}

TEST_F(BatchGranulateTest, ScalingMultipliesTheFeedAmountButNotAPercentOrTheCharges) {
  // An amount in kg is absolute and doubles from 50 to 100, while a percent is already relative to
  // the source and stays 50.
  for (const auto& [unit, scaled] : {std::pair<std::string, double>{"kg", 100.0}, {"percent", 50.0}}) {
    SCOPED_TRACE(unit);
    fixture.runSql(fixture.stepPath(7), "DELETE FROM TblGroupData; DELETE FROM TblFieldData;");
    groups(test::kGranulatorId, test::kPowderVesselId, 50.0, unit);
    std::unique_ptr<BatchGranulate> op = fixture.make<BatchGranulate>(kOp, "Granulate", 73);
    // Comparing with the value read before scaling keeps the check independent of the unit the
    // charge is stored in.
    const double charged = op->getCharges()[0].getAmount();
    op->scale(2.0);
    EXPECT_DOUBLE_EQ(op->getFeedTransfer()->getAmount(), scaled);
    EXPECT_DOUBLE_EQ(op->getCharges()[0].getAmount(), charged);
    EXPECT_DOUBLE_EQ(op->getGranulationTime(), 600.0);
    EXPECT_NEAR(op->getGasVolumetricFlow(), 0.01, 1e-12);
  }
}

TEST_F(BatchGranulateTest, TheEngineBuildsItByType) {
  EngineEntry entry;
  const OperationClassRow* row = findOperationClass(73);
  ASSERT_NE(row, nullptr);
  ASSERT_NE(row->create, nullptr);
  // The row returns a plain Operation, so only the cast shows that type 73 is tied to the right
  // class; a wrong creator would pass both null checks.
  std::unique_ptr<Operation> op = row->create(kOp, "Op", &fixture.unitProcedure);
  EXPECT_NE(dynamic_cast<BatchGranulate*>(op.get()), nullptr);
}

}  // namespace
}  // namespace bw
