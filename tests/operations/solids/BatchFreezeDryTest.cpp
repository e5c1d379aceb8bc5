// The freeze drying operation: its groups read from a real step database, its run through
// the frame (which checks the balance of every unit), its invalid data, its refusal to
// scale and the engine building it by type.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "engine/OperationFactory.h"
#include "entry/EngineEntry.h"
#include "equipment/BatchEquipmentUnit.h"
#include "foundation/Stream.h"
#include "operations/framework/TransferSpec.h"
#include "operations/solids/BatchFreezeDry.h"
#include "recipe/Step.h"
#include "support/FreezeDryerFixture.h"
#include "support/InvalidDataLine.h"

namespace bw {
namespace {

using test::FreezeDryerFixture;

// The same id goes to addOperation, each addGroup and make, which is how the operation finds the
// groups written for it; a different id in one place would leave it reading none of them.
constexpr long kFreezeOp = 76;

// Each test writes its rows first and builds the operation afterwards, because make already reads
// the data; a group added later would be missed until another readData. The dryer and its contents
// have to be in place before simulate runs.
class BatchFreezeDryTest : public ::testing::Test {
 protected:
  BatchFreezeDryTest() { fixture.addOperation(kFreezeOp, 75, "Freeze-dry"); }

  // Group 200109 (`dryer` for 1, 10 and 5 h, 20 Pa, 5 % moisture, 2800 kJ/kg, 90 %
  // retained), the outlet to V-801, the stage temperatures, a sublimation heat loss, the
  // prefreezing's held value and four fractions for three size classes. 0 leaves the dryer out.
  void groups(long dryer) {
    const long main = fixture.addGroup(kFreezeOp, 200109);
    if (dryer) fixture.addId(main, 100094, dryer);
    fixture.addValue(main, 100248, 1.0, "h");
    fixture.addValue(main, 100250, 10.0, "h");
    fixture.addValue(main, 100253, 5.0, "h");
    fixture.addValue(main, 100254, 20.0, "Pa");
    fixture.addValue(main, 100048, 5.0, "percent");
    fixture.addValue(main, 100247, 2800.0, "KJ/kg");
    fixture.addValue(main, 100047, 90.0, "percent");
    const long outlet = fixture.addGroup(kFreezeOp, 200009);
    fixture.addId(outlet, 100069, test::kReceiverId);
    fixture.addText(outlet, 100033, "Vapour");
    const double temperatures[] = {233.15, 253.15, 298.15};
    for (int k = 0; k < 3; ++k) {
      // The keys run 300047, 300048, 300049 and come back as prefreezing, sublimation and
      // desorption. The middle stage stores its temperature under 100066 and the others under
      // 100070, so a reader that mixed the two fields up would show it.
      const long group = fixture.addGroup(kFreezeOp, 200010, 300047 + k);
      fixture.addValue(group, k == 1 ? 100066 : 100070, temperatures[k], "K");
    }
    // Key 300048 ties this loss to the sublimation stage alone; the prefreezing's heat loss stays
    // at its not-given value.
    const long loss = fixture.addGroup(kFreezeOp, 200085, 300048);
    fixture.addText(loss, 100022, "Jacket");
    fixture.addValue(loss, 100184, 40.0, "watt");
    fixture.addValue(loss, 100190, 4.0, "Square m");
    fixture.addValue(fixture.addGroup(kFreezeOp, 200094, 300047), 100223, 7.0);
    const long sizes = fixture.addGroup(kFreezeOp, 200100);
    const double bounds[] = {0.0, 10e-6, 20e-6, 40e-6};
    const double fractions[] = {1.0, 1.0, 2.0, 4.0};  // the fourth makes no class
    for (int i = 0; i < 4; ++i) {
      // Four bounds delimit three classes: 0 to 10, 10 to 20 and 20 to 40 micron. The guard also
      // keeps bounds[i + 1] inside the array.
      if (i < 3) {
        fixture.addValue(sizes, 100238, bounds[i], "m", i + 1);
        fixture.addValue(sizes, 100239, bounds[i + 1], "m", i + 1);
      }
      // The last argument pairs the fraction with the bounds of the same row, so row 4 has a
      // fraction but no bounds. If it were summed, the total would be 8 instead of 4 and the first
      // class would read 0.125, not 0.25.
      fixture.addValue(sizes, 100240, fractions[i], "", i + 1);
    }
  }
  const Stream* stream(const std::string& description) const {
    // The description must match in full, closing period included, and the first match wins. The
    // pointer belongs to the step, so it must not outlive the fixture.
    for (int i = 0; i < fixture.step.getStreamCount(); ++i)
      if (fixture.step.getStream(i)->getDescription() == description) return fixture.step.getStream(i);
    return nullptr;
  }

  FreezeDryerFixture fixture;
};

TEST_F(BatchFreezeDryTest, ReadsItsGroupsAndFreezeDriesThroughTheFrame) {
  groups(test::kFreezeDryerId);
  // 57 kg of dry solid and 20 kg of water. Drying to 5 % moisture on the wet basis leaves 57 /
  // 0.95 = 60 kg of cake.
  BatchEquipmentUnit* dryer = fixture.vessel(test::kFreezeDryerId, test::DryerFixture::wetCake(57.0, 20.0, 293.15));
  BatchEquipmentUnit* receiver = fixture.vessel(test::kReceiverId);
  std::unique_ptr<BatchFreezeDry> op = fixture.make<BatchFreezeDry>(kFreezeOp, "Freeze-dry", 75);
  // A read that appended instead of replacing would leave six size classes here, and the count of
  // three below would fail.
  op->readData(nullptr);  // twice: the second read equals the first
  ASSERT_TRUE(op->isDataValid());
  EXPECT_EQ(op->getDryerUnit(), dryer);
  // The getters answer in SI units: 1 h is 3600 s, and 2800 kJ/kg below becomes 2.8e6 J/kg.
  EXPECT_DOUBLE_EQ(op->getPrefreezingTime(), 3600.0);
  EXPECT_DOUBLE_EQ(op->getSublimationTime(), 36000.0);
  EXPECT_DOUBLE_EQ(op->getDesorptionTime(), 18000.0);
  EXPECT_DOUBLE_EQ(op->getDesorptionPressure(), 20.0);
  EXPECT_DOUBLE_EQ(op->getFinalMoisturePercent(), 5.0);
  EXPECT_DOUBLE_EQ(op->getHeatOfSublimation(), 2.8e6);
  EXPECT_DOUBLE_EQ(op->getPercentRetained(), 90.0);
  // 1e35 marks a value that was not given; no row for 100249 is written. The marker is stored and
  // not calculated, so an exact comparison is right.
  EXPECT_EQ(op->getValue100249(), 1e35);
  EXPECT_DOUBLE_EQ(op->getPrefreezing().temperature100070, 233.15);
  EXPECT_EQ(op->getPrefreezing().temperature100066, 1e35);
  EXPECT_DOUBLE_EQ(op->getSublimation().temperature100066, 253.15);
  EXPECT_DOUBLE_EQ(op->getDesorption().temperature100070, 298.15);
  EXPECT_DOUBLE_EQ(op->getSublimation().heatLossRate, 40.0);
  EXPECT_DOUBLE_EQ(op->getSublimation().referenceArea, 4.0);
  EXPECT_EQ(op->getSublimation().text, "Jacket");
  EXPECT_EQ(op->getPrefreezing().heatLossRate, 1e35);
  EXPECT_DOUBLE_EQ(op->getPrefreezing().value100223, 7.0);
  ASSERT_NE(op->getOutletSpec(), nullptr);
  // Fractions 1, 1, 2 of three classes; the fourth fraction has no class and is not summed.
  const Array<SizeDistributionElement>& sizes = op->getSizeDistribution();
  ASSERT_EQ(sizes.getCount(), 3);
  EXPECT_DOUBLE_EQ(sizes[0].fraction, 0.25);
  EXPECT_DOUBLE_EQ(sizes[1].fraction, 0.25);
  EXPECT_DOUBLE_EQ(sizes[2].fraction, 0.5);

  ASSERT_EQ(op->simulate(1), 0);
  const Array<long> ids = op->getMessageIDs();
  EXPECT_EQ(std::find(ids.begin(), ids.end(), 10000900), ids.end());
  // The three stages run one after the other: 3600 + 36000 + 18000 = 57600 s.
  EXPECT_NEAR(op->getEndTime() - op->getStartTime(), 57600.0, 1e-9);
  // The cake keeps 3 kg of water (5 % of 60 kg), 17 kg leave; 90 % of the cake stays.
  const Stream* evaporated = stream("Evaporated liquid stream from LY-791 to V-801");
  ASSERT_NE(evaporated, nullptr);
  // Moles times molecular weight gives the mass of the stream in kg.
  EXPECT_NEAR(evaporated->getTotalMoles() * evaporated->getMolecularWeight(), 17.0, 1e-9 * 17.0);
  EXPECT_EQ(evaporated->getUserLabel(), "Vapour");
  const Stream* loss = stream("Product loss stream from LY-791.");
  ASSERT_NE(loss, nullptr);
  // 10 % of the 60 kg cake is lost. The tolerance is scaled to the whole cake, as the loss is a
  // share of it.
  EXPECT_NEAR(loss->getTotalMoles() * loss->getMolecularWeight(), 6.0, 1e-9 * 60.0);
  EXPECT_NEAR(dryer->getLastContentsAtEnd()->getNonVaporMass(), 54.0, 1e-9 * 60.0);
  // The cake ends at the temperature of the last stage, desorption.
  EXPECT_NEAR(dryer->getLastContentsAtEnd()->getTemperature(), 298.15, 1e-9);
  EXPECT_EQ(dryer->getLastContentsAtEnd()->getPhaseSizeDistribution(SOLID).getCount(), 3);
  // V-801 keeps what its volume holds and vents the rest.
  const Stream* vented = stream("Vent stream from V-801.");
  // A vent stream need not exist; a missing one counts as 0 kg, so the sum below holds in both
  // cases.
  const double ventedKg = vented ? vented->getTotalMoles() * vented->getMolecularWeight() : 0.0;
  EXPECT_NEAR(receiver->getLastContentsAtEnd()->getMass() + ventedKg, 17.0, 1e-9 * 17.0);
}

// Passing 0 leaves out only the dryer's id, so the missing unit alone makes the data invalid. The
// run still returns 0: the problem shows in the sequence text and in the empty stream list, not in
// the return code.
TEST_F(BatchFreezeDryTest, WithoutADryerTheDataAreInvalid) {
  groups(0);
  std::unique_ptr<BatchFreezeDry> op = fixture.make<BatchFreezeDry>(kFreezeOp, "Freeze-dry", 75);
  EXPECT_FALSE(op->isDataValid());
  EXPECT_EQ(op->simulate(1), 0);
  EXPECT_TRUE(test::endsWithInvalidData(fixture.sequenceText()));
  EXPECT_TRUE(op->getStreams().isEmpty());
}

TEST_F(BatchFreezeDryTest, ScalingTheStepLeavesItAsItIs) {
  groups(test::kFreezeDryerId);
  std::unique_ptr<BatchFreezeDry> op = fixture.make<BatchFreezeDry>(kFreezeOp, "Freeze-dry", 75);
  // Had the factor been applied, the time would read 72000 s and the retained share an impossible
  // 180 %.
  op->scale(2.0);
  EXPECT_DOUBLE_EQ(op->getSublimationTime(), 36000.0);
  EXPECT_DOUBLE_EQ(op->getPercentRetained(), 90.0);
}

TEST_F(BatchFreezeDryTest, TheEngineBuildsItByType) {
  EngineEntry entry;
  const OperationClassRow* row = findOperationClass(75);
  ASSERT_NE(row, nullptr);
  // Both the row and its create pointer are asserted first, since the next statement calls through
  // them.
  ASSERT_NE(row->create, nullptr);
  std::unique_ptr<Operation> op = row->create(kFreezeOp, "Op", &fixture.unitProcedure);
  // create returns the base type; the cast gives null for any other operation class.
  EXPECT_NE(dynamic_cast<BatchFreezeDry*>(op.get()), nullptr);
}

}  // namespace
}  // namespace bw
