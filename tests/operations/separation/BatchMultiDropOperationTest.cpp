// The multi-drop centrifuge and filter on a real step database: what each reads from its
// groups, the split records and cell rows of the sub-steps, the wash sources and volumes.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "emissions/AirEmission.h"
#include "equipment/BatchEquipmentUnit.h"
#include "foundation/RunFiles.h"
#include "operations/separation/BatchMultiDropCentrifuge.h"
#include "operations/separation/BatchMultiDropFilter.h"
#include "support/HeatTestMedia.h"
#include "support/MultiDropOperationFixture.h"
#include "support/ScriptedEmission.h"

namespace bw {
namespace {

using test::kTestLiquidID;
using test::MultiDropOperationFixture;

// The operation ID that ties the groups, the Operation row and the built operation together;
// clearGroups deletes the row by this ID.
constexpr long kOp = 97;
constexpr long kStorageId = 901;
// No test gives this unit contents in a vessel, unlike kStorageId, so a charge drawn from it has
// to fall back on its own material for a density.
constexpr long kInventoryId = 501;

// Copies the list into a vector so that an expectation compares length, order and values at once.
template <class T>
std::vector<T> itemsOf(const Array<T>& list) {
  return std::vector<T>(list.begin(), list.end());
}

class BatchMultiDropOperationTest : public ::testing::Test {
 protected:
  // Writes the Operation row, then builds the class that goes with the type: 47 is the centrifuge,
  // anything else the filter. Tests query the result straight away, so the groups must be in the
  // database before this call.
  std::unique_ptr<BatchMultiDropOperation> make(const MultiDropOperationFixture::Kind& kind) {
    fixture.addOperation(kOp, kind.type, "Drops");
    if (kind.type == 47) return fixture.make<BatchMultiDropCentrifuge>(kOp, "Drops", kind.type);
    return fixture.make<BatchMultiDropFilter>(kOp, "Drops", kind.type);
  }
  // Lets a loop reuse one fixture. Groups and fields of the step are wiped entirely, but of the
  // operations only kOp, so that the next pass can add its row again without meeting the previous
  // case's data.
  void clearGroups() {
    fixture.runSql(fixture.stepPath(7), "DELETE FROM TblGroupData; DELETE FROM TblFieldData; "
                                        "DELETE FROM Operation WHERE OperationID = " + std::to_string(kOp) + ";");
  }

  MultiDropOperationFixture fixture;
};

TEST_F(BatchMultiDropOperationTest, ValidOnlyWithItsOwnSeparatorFieldAndASlurrySource) {
  struct Case {
    const char* name;
    MultiDropOperationFixture::Kind kind;
    long separatorField;
    // 0 stands for a main group without a slurry source.
    long source;
    bool valid;
  };
  const MultiDropOperationFixture::Kind centrifuge = MultiDropOperationFixture::kCentrifuge;
  const MultiDropOperationFixture::Kind filter = MultiDropOperationFixture::kFilter;
  for (const Case& c : {Case{"centrifuge", centrifuge, 100083, test::kSlurryVesselId, true},
                        Case{"filter", filter, 100016, test::kSlurryVesselId, true},
                        Case{"filter naming the centrifuge's field", filter, 100083, test::kSlurryVesselId, false},
                        Case{"centrifuge without a slurry source", centrifuge, 100083, 0, false}}) {
    SCOPED_TRACE(c.name);
    clearGroups();
    MultiDropOperationFixture::Kind kind = c.kind;
    // Only the written group gets the case's field; the operation is still built from the
    // unchanged c.kind. That is how a filter comes to face a group that names its separator under
    // 100083.
    kind.separatorField = c.separatorField;
    fixture.addMainGroup(kOp, kind, c.kind.separator, c.source);
    auto op = make(c.kind);
    EXPECT_EQ(op->isDataValid(), c.valid);
    // The separator is found by field alone: the filter with the wrong field reports kMissingId,
    // while the centrifuge without a slurry source still reports its unit although it is invalid.
    EXPECT_EQ(op->getSeparatorUnitID(), c.separatorField == c.kind.separatorField ? c.kind.separator : kMissingId);
  }
}

TEST_F(BatchMultiDropOperationTest, TheDropCountIsGivenOrLeftToTheRun) {
  struct Case {
    const char* name;
    double drops;  // 1e35: no row
    double capacity;
    bool notGiven;
    int count;
  };
  // 2.5 stays 2.5 as a value but counts as 2 drops. A cake capacity does not count as a given
  // number, so that case keeps the flag set and the count at 0.
  for (const Case& c : {Case{"no row", 1e35, 1e35, true, 0}, Case{"2.5 given", 2.5, 1e35, false, 2},
                        Case{"a cake capacity", 1e35, 30.0, true, 0}}) {
    SCOPED_TRACE(c.name);
    clearGroups();
    const long main = fixture.addMainGroup(kOp, MultiDropOperationFixture::kFilter, test::kMultiDropFilterId);
    // 1e35 is never written. Leaving the row out makes the getter return 1e35 itself, which is why
    // the exact comparisons below hold for the missing rows too.
    if (c.drops != 1e35) fixture.addValue(main, 100084, c.drops);
    if (c.capacity != 1e35) fixture.addValue(main, 100317, c.capacity, "kg");
    auto op = make(MultiDropOperationFixture::kFilter);
    EXPECT_EQ(op->isNumberOfDropsNotGiven(), c.notGiven);
    EXPECT_EQ(op->getNumberOfDropsValue(), c.drops);
    EXPECT_EQ(op->getCakeCapacityPerDrop(), c.capacity);
    EXPECT_EQ(op->getNumberOfDrops(), c.count) << "truncated";
    EXPECT_EQ(op->getSlurryVolumePerDrop(), 0.0) << "before a run";
  }
}

TEST_F(BatchMultiDropOperationTest, TheLastSplitGroupFoundNamesEachSubStepsRecord) {
  fixture.addMainGroup(kOp, MultiDropOperationFixture::kCentrifuge, test::kBasketCentrifugeId);
  // The percentage comes from the last two digits of the index, so it tells which group a record
  // was read from: 300087 gives 10 + 87 = 97, 300007 gives 17.
  auto named = [&](long type, long index, const std::string& text) {
    const long group = fixture.addGroup(kOp, type, index);
    fixture.addText(group, 100043, text);
    fixture.addValue(group, 100048, 10.0 + static_cast<double>(index % 100), "percent");
  };
  // The order of these calls is the test: each wash has one group of either type, and the one
  // added later must win.
  named(200001, 300007, "stored");  // first wash: the 200158 group comes last
  named(200158, 300087, "OwnFirst");
  named(200158, 300001, "OwnSecond");  // second wash: the 200001 group comes last
  named(200001, 300009, "stored");
  named(200001, 300006, "stored");  // slurry: only its liquor group
  auto op = make(MultiDropOperationFixture::kCentrifuge);
  ASSERT_NE(op->getSplitRecord(0), nullptr);
  // The text "stored" never comes back. A 200001 group gets a name that follows from its index,
  // here 300006, whereas a 200158 group keeps its own text.
  EXPECT_EQ(op->getSplitRecord(0)->getText100043(), "SlurryMotherLiquor");
  ASSERT_NE(op->getSplitRecord(1), nullptr);
  EXPECT_EQ(op->getSplitRecord(1)->getText100043(), "OwnFirst");
  EXPECT_EQ(op->getSplitRecord(1)->getMoisturePercent(), 97.0);
  ASSERT_NE(op->getSplitRecord(2), nullptr);
  EXPECT_EQ(op->getSplitRecord(2)->getText100043(), "SecondWashCake");
  // The third wash was given no group of either type, so there is no record rather than an empty
  // one.
  EXPECT_EQ(op->getSplitRecord(3), nullptr);
}

TEST_F(BatchMultiDropOperationTest, CellGroupsOfASubStepJoinOnTheLiquorSide) {
  fixture.addMainGroup(kOp, MultiDropOperationFixture::kFilter, test::kMultiDropFilterId);
  // Cell types of step 7: 1 "cell1", 2 "cElL2", 3 "bead".
  fixture.addCellGroup(kOp, 300005, {{1, 30.0}});  // slurry cake
  fixture.addCellGroup(kOp, 300006, {{2, 80.0}});  // slurry liquor
  fixture.addCellGroup(kOp, 300007, {{2, 40.0}, {3, 10.0}});  // first wash cake only
  fixture.addCellGroup(kOp, 300010, {{3, 60.0}});  // second wash liquor only
  auto op = make(MultiDropOperationFixture::kFilter);

  // With both sides held, the cake row is turned into its liquor share, 100 - 30 = 70, and listed
  // ahead of the liquor row's 80. One list on one side then describes the whole sub-step. Names
  // come out in upper case.
  const auto& slurry = op->getCellSplit(0);
  EXPECT_EQ(itemsOf(slurry.names), (std::vector<std::string>{"CELL1", "CELL2"}));
  EXPECT_EQ(itemsOf(slurry.percents), (std::vector<double>{70.0, 80.0})) << "the cake's 30 % as liquor";
  EXPECT_EQ(slurry.side, "MotherLiquor");
  // With the cake side alone nothing is converted: 40 and 10 stay cake percentages and the side
  // says so.
  const auto& first = op->getCellSplit(1);
  EXPECT_EQ(itemsOf(first.names), (std::vector<std::string>{"CELL2", "CELL2"})) << "a bead repeats the row before";
  EXPECT_EQ(itemsOf(first.percents), (std::vector<double>{40.0, 10.0}));
  EXPECT_EQ(first.side, "Cake");
  const auto& second = op->getCellSplit(2);
  // The bead is the first row here, so there is no earlier name to repeat and the name stays
  // empty, though the row itself is kept.
  EXPECT_EQ(itemsOf(second.names), (std::vector<std::string>{""}));
  EXPECT_EQ(second.side, "MotherLiquor");
  EXPECT_TRUE(op->getCellSplit(3).names.isEmpty());
  EXPECT_EQ(op->getCellSplit(3).side, "");
}

TEST_F(BatchMultiDropOperationTest, ACellSplitIsGoneWithoutOnlyWhereNeitherSideIsHeldAndItsWashIsCharged) {
  // The slurry's split by its cake side, the first wash's by neither: the first wash's
  // indexes alone are named. Without the wash charges, no wash split is gone without.
  const auto notHeld = [](const BatchMultiDropOperation& op) {
    std::vector<std::string> named;
    // The searched text is 19 characters long up to the word "index", and "index " with a
    // six-digit number takes 12, so a hit yields for example "index 300007".
    for (const auto& [number, line] : op.readFaultMessages())
      if (const std::size_t at = line.find("group type 200076, index "); at != std::string::npos)
        named.push_back(line.substr(at + 19, 12));
    return named;
  };
  for (const bool washesCharged : {true, false}) {
    clearGroups();
    fixture.addMainGroup(kOp, MultiDropOperationFixture::kCentrifuge, test::kBasketCentrifugeId);
    fixture.addCellGroup(kOp, 300005, {{1, 30.0}});
    fixture.addCellGroup(kOp, 300010, {{3, 60.0}});  // the second wash by its liquor side
    fixture.addCellGroup(kOp, 300011, {{3, 20.0}});  // the third wash by its cake side
    // The only difference between the two passes. The cell groups are the same, so a changed
    // result can come only from the wash charges.
    if (washesCharged) fixture.addWashesAndOutlets(kOp);
    auto op = make(MultiDropOperationFixture::kCentrifuge);
    op->readParameters(nullptr);  // read as a run reads, judged
    // The whole list is compared, so a message about the slurry, or about the second or third
    // wash, which each hold one side, would fail the test as well.
    EXPECT_EQ(notHeld(*op), washesCharged ? std::vector<std::string>{"index 300007"} : std::vector<std::string>{})
        << (washesCharged ? "washes charged" : "no wash charged");
    EXPECT_EQ(op->getCellSplit(0).side, "Cake");
  }
}

TEST_F(BatchMultiDropOperationTest, ReadingAgainListsEachWashSourceOnceAndForgetsARemovedOne) {
  fixture.addMainGroup(kOp, MultiDropOperationFixture::kCentrifuge, test::kBasketCentrifugeId);
  const long wash = fixture.addGroup(kOp, 200004, 300087);
  fixture.addValue(wash, 100004, 2.0, "kmole");
  fixture.addId(wash, 100019, kStorageId);
  const long rinse = fixture.addCharge(kOp, kTestLiquidID, 1.0, "kmole", 300013);
  fixture.addId(rinse, 100019, kInventoryId);
  auto op = make(MultiDropOperationFixture::kCentrifuge);
  // The operation has already read its data when it was built, so this is a repeated read. A list
  // that was appended to without being emptied first would now count 2.
  op->readData(nullptr);
  ASSERT_EQ(op->getWashSourceUnits(0).getCount(), 1);
  EXPECT_EQ(op->getPostDischargeWashSourceUnits().getCount(), 1);
  EXPECT_TRUE(op->getWashSourceUnits(1).isEmpty());

  // Removes only the source field of the first wash. Its amount and the other wash's source stay,
  // so the first list must become empty while the post-discharge list keeps its one unit.
  fixture.runSql(fixture.stepPath(7), "DELETE FROM TblFieldData WHERE FieldTypeID = 100019 AND GroupID = " +
                                          std::to_string(wash) + ";");
  op->readData(nullptr);
  EXPECT_TRUE(op->getWashSourceUnits(0).isEmpty());
  EXPECT_EQ(op->getPostDischargeWashSourceUnits().getCount(), 1);
}

TEST_F(BatchMultiDropOperationTest, AWashVolumeTakesItsVesselsDensityButAnInventorysMaterials) {
  fixture.addMainGroup(kOp, MultiDropOperationFixture::kCentrifuge, test::kBasketCentrifugeId);
  // 4 kmol of water in V-901; the charges' own material is Test Liquid 18.
  const Contents held = test::componentContents(test::kWaterID, LIQUID1, 4.0);
  fixture.vessel(kStorageId, held);
  const long fromVessel = fixture.addCharge(kOp, kTestLiquidID, 2.0, "kmole", 300087);
  fixture.addId(fromVessel, 100019, kStorageId);
  const long fromInventory = fixture.addCharge(kOp, kTestLiquidID, 2.0, "kmole", 300001);
  fixture.addId(fromInventory, 100019, kInventoryId);
  auto op = make(MultiDropOperationFixture::kCentrifuge);
  // The vessel's 4 kmol fill held.getVolume(), so the 2 kmol charged take half of it. Using the
  // charge's own material instead of the water would give another volume.
  EXPECT_NEAR(op->getFirstWashVolume(), 2.0 * held.getVolume() / 4.0, 1e-12);
  const ChargeSpec* charge = op->getWashCharge(1);
  ASSERT_NE(charge, nullptr);
  // Guards the division below; wash charges are numbered from 0, so charge 1 is the second wash.
  ASSERT_GT(charge->getMaterialDensity(), 0.0);
  EXPECT_NEAR(op->getSecondWashVolume(), 2.0 / charge->getMaterialDensity(), 1e-12);
  EXPECT_EQ(op->getThirdWashVolume(), 0.0) << "no charge";
}

// A copy of the amounts at one moment. scale changes the charges in place, so pointers kept from
// before would show the new amounts.
struct ChargeAmounts {
  double slurry, first, second, third, post;
};
// Dereferences each charge unchecked, so the operation needs its slurry group, all three washes
// and the post-discharge wash before this is called.
ChargeAmounts amountsOf(const BatchMultiDropOperation& op) {
  return {op.getSlurryCharge()->getAmount(), op.getWashCharge(0)->getAmount(), op.getWashCharge(1)->getAmount(),
          op.getWashCharge(2)->getAmount(), op.getPostDischargeWashCharge()->getAmount()};
}

TEST_F(BatchMultiDropOperationTest, WithoutARunToMeasureADropTheWashesFollowTheBatch) {
  fixture.addMainGroup(kOp, MultiDropOperationFixture::kFilter, test::kMultiDropFilterId);
  fixture.addSlurryGroup(kOp, 10.0, "kmole");
  fixture.addWashesAndOutlets(kOp);
  auto op = make(MultiDropOperationFixture::kFilter);
  // A value no scaling could produce, to show that a refused request leaves the output untouched.
  double factor = -1.0;
  EXPECT_FALSE(op->getPerDropScaleFactor(&factor, 3.0));
  EXPECT_EQ(factor, -1.0);
  // With no run there is no drop volume to compare with, so the three washes take the batch
  // factor: 2 becomes 6 as the slurry goes from 10 to 30.
  op->scale(3.0);
  const ChargeAmounts scaled = amountsOf(*op);
  EXPECT_DOUBLE_EQ(scaled.slurry, 30.0);
  EXPECT_DOUBLE_EQ(scaled.first, 6.0);
  EXPECT_DOUBLE_EQ(scaled.third, 6.0);
  EXPECT_DOUBLE_EQ(scaled.post, 1.0) << "one per drop, whatever the drops";
  // Scaling without a run must not leave a factor behind that a later request would pick up.
  EXPECT_FALSE(op->getPerDropScaleFactor(&factor, 3.0));
}

// 3 m3 of Test Liquid 18 (55.5 kmol/m3) charged whole, in kmol, into MF-872 of 2 m3.
std::unique_ptr<BatchMultiDropOperation> runLiquidSlurry(MultiDropOperationFixture& fixture, double drops, double capacity) {
  // 3 m3 at 55.5 kmol/m3 is 166.5 kmol; the same amount is charged and put in the source vessel,
  // so the run empties it.
  const double kmol = 3.0 * test::kSiblingDensity;
  const long main = fixture.addMainGroup(kOp, MultiDropOperationFixture::kFilter, test::kMultiDropFilterId);
  if (drops != 1e35) fixture.addValue(main, 100084, drops);
  if (capacity != 1e35) fixture.addValue(main, 100317, capacity, "kg");
  fixture.addSlurryGroup(kOp, kmol, "kmole");
  fixture.addWashesAndOutlets(kOp);
  fixture.addOperation(kOp, 78, "Drops");
  auto op = fixture.make<BatchMultiDropFilter>(kOp, "Drops", 78);
  // The vessels are filled after the operation is built but before simulate, which draws the
  // slurry from them.
  fixture.vessel(test::kSlurryVesselId, test::componentContents(kTestLiquidID, LIQUID1, kmol));
  fixture.vessel(test::kMultiDropFilterId);
  fixture.vessel(test::kFiltrateReceiverId);
  // An ASSERT cannot be used in a function that returns a value, so a failed run is only recorded
  // and the operation is still handed back.
  EXPECT_EQ(op->simulate(1), 0);
  return op;
}

TEST_F(BatchMultiDropOperationTest, ScalingFollowsWhatSetsTheDrops) {
  struct Case {
    const char* name;
    double drops, capacity, factor;
    double wash, post;  // factors of the washes and of the post-discharge wash
    double perDrop;     // 1e35: none
    double dropsAfter;
  };
  const double kNone = 1e35;
  // By 2 the batch is 6 m3: trunc(6 / 2) + 1 = 4 drops of 1.5 m3, as before, hence factor 1. By 3
  // it is 9 m3: trunc(4.5) + 1 = 5 drops of 1.8 m3, and 1.8 / 1.5 = 1.2. With the number fixed at
  // 2, each drop grows by the full 3 and the washes with it.
  for (const Case& c : {Case{"drops given", 2, kNone, 3, 3, 3, kNone, 2},
                        Case{"cake capacity given", kNone, 30, 3, 1, 1, kNone, kNone},
                        Case{"both given", 2, 30, 3, 1, 1, kNone, 2},
                        Case{"neither, by 2: four drops of 1.5 m3", kNone, kNone, 2, 1, 1, 1.0, kNone},
                        Case{"neither, by 3: five drops of 1.8 m3", kNone, kNone, 3, 1.2, 1, 1.2, kNone}}) {
    SCOPED_TRACE(c.name);
    clearGroups();
    auto op = runLiquidSlurry(fixture, c.drops, c.capacity);
    if (c.capacity == kNone) {
      EXPECT_EQ(op->getNumberOfDrops(), 2) << "trunc(3 / 2) + 1 or as given";
      EXPECT_NEAR(op->getSlurryVolumePerDrop(), 1.5, 1e-9);
    }
    const ChargeAmounts before = amountsOf(*op);
    op->scale(c.factor);
    const ChargeAmounts after = amountsOf(*op);
    EXPECT_NEAR(after.slurry, before.slurry * c.factor, 1e-9);
    EXPECT_NEAR(after.first, before.first * c.wash, 1e-9);
    EXPECT_NEAR(after.second, before.second * c.wash, 1e-9);
    EXPECT_NEAR(after.third, before.third * c.wash, 1e-9);
    EXPECT_NEAR(after.post, before.post * c.post, 1e-9);
    // A number found by the run is dropped again by scale and reads 1e35, leaving the next run to
    // find its own; a given number survives.
    EXPECT_EQ(op->getNumberOfDropsValue(), c.dropsAfter);
    double factor = 0.0;
    // Asking with 5 shows that the stored factor is returned. Measured anew from the first run, 15
    // m3 would make 8 drops of 1.875 m3 and a factor of 1.25, not 1.0 or 1.2.
    EXPECT_EQ(op->getPerDropScaleFactor(&factor, 5.0), c.perDrop != kNone);
    if (c.perDrop != kNone) {
      EXPECT_NEAR(factor, c.perDrop, 1e-12) << "kept from the scale";
    }
  }
}

TEST_F(BatchMultiDropOperationTest, BeforeScalingTheFactorIsMeasuredOnTheLastRun) {
  auto op = runLiquidSlurry(fixture, 1e35, 1e35);
  double factor = 0.0;
  ASSERT_TRUE(op->getPerDropScaleFactor(&factor, 3.0));
  EXPECT_NEAR(factor, (9.0 / 5.0) / 1.5, 1e-12);
  // The run's two drops are still held: unlike scale, the request does not reset the number to
  // 1e35.
  EXPECT_DOUBLE_EQ(op->getNumberOfDropsValue(), 2.0) << "nothing stored";
}

TEST_F(BatchMultiDropOperationTest, CellRowsSplitTheCellsAndTheCakeVolumeIsTheUnitsMaximum) {
  const long main = fixture.addMainGroup(kOp, MultiDropOperationFixture::kCentrifuge, test::kBasketCentrifugeId);
  // One drop, so the cake after the slurry charge holds the solids and cells of the whole batch.
  fixture.addValue(main, 100084, 1.0);
  fixture.addSlurryGroup(kOp, 100.0, "Percent");
  fixture.addCellGroup(kOp, 300005, {{1, 30.0}});  // CELL1: 30 % stays in the cake
  fixture.addCellGroup(kOp, 300006, {{2, 80.0}});  // CELL2: 80 % leaves with the liquor
  for (long index : {300003L, 300004L})
    fixture.addId(fixture.addGroup(kOp, 200009, index), 100069, test::kFiltrateReceiverId);
  fixture.addOperation(kOp, 47, "Drops");
  auto op = fixture.make<BatchMultiDropCentrifuge>(kOp, "Drops", 47);
  Contents slurry = test::componentContents(kTestLiquidID, LIQUID1, 20.0);
  slurry += test::componentContents(kTestLiquidID, SOLID, 2.0);
  slurry += test::componentContents(kTestLiquidID, CELL1, 1.0);
  slurry += test::componentContents(kTestLiquidID, CELL2, 1.0);
  fixture.vessel(test::kSlurryVesselId, slurry);
  BatchEquipmentUnit* centrifuge = fixture.vessel(test::kBasketCentrifugeId);
  fixture.vessel(test::kFiltrateReceiverId);
  ASSERT_EQ(op->simulate(1), 0);

  const Contents* cake = op->getContentsAfterSlurryCharge();
  ASSERT_NE(cake, nullptr);
  // Of 1 kmol each, CELL1 keeps its 30 % cake share, 0.3, and CELL2 what the liquor leaves behind,
  // 1 - 0.8 = 0.2.
  EXPECT_NEAR(cake->getPhaseMoles(CELL1), 0.3, 1e-9);
  EXPECT_NEAR(cake->getPhaseMoles(CELL2), 0.2, 1e-9);

  ASSERT_GT(op->getFilterDryVolume(), 0.0);
  // No wash is charged, so the discharged cake must equal the one left after the slurry; the
  // tolerance is relative to its volume.
  EXPECT_NEAR(op->getFilterDryVolume(), cake->getVolume(), 1e-9 * cake->getVolume()) << "the cake discharged";
  IOperation* reachedBy = nullptr;
  // The unit has to report both the volume and the operation that caused it, so the cake must have
  // been registered under this operation.
  EXPECT_NEAR(centrifuge->getMaximumVolume(&reachedBy), op->getFilterDryVolume(), 1e-12);
  EXPECT_EQ(reachedBy, op.get());
}

TEST_F(BatchMultiDropOperationTest, AThreeDropRunsVentStreamsSpreadOverTheOperation) {
  test::ScriptedEmissionServices services;
  Stream vent(test::componentContents(kTestLiquidID, VAPOR, 1.0));
  vent.setStartTime(10.0);
  vent.setEndTime(20.0);
  // 0.1 over the 10 time units from start to end gives the 1 kmol.
  vent.setMoleFlowRate(0.1);  // 1 kmol in one drop's vent
  vent.setDescription("Drop vent");
  services.script.streams = {vent};
  fixture.simulation.airEmission = 1;
  // The simulation keeps a pointer to this local object, so it must stay alive until the run is
  // over.
  fixture.simulation.emissionServices = &services;
  openRunFileInMemory(RunFile::ADG);
  const long main = fixture.addMainGroup(kOp, MultiDropOperationFixture::kFilter, test::kMultiDropFilterId);
  fixture.addValue(main, 100084, 3.0);
  fixture.addSlurryGroup(kOp, 100.0, "Percent");
  fixture.addOperation(kOp, 78, "Drops");
  auto op = fixture.make<BatchMultiDropFilter>(kOp, "Drops", 78);
  AirEmissionRecord record;
  record.chosenUnitId = test::kMultiDropFilterId;
  record.airEmissionModelID = 1;
  op->addAirEmission(record);
  fixture.vessel(test::kSlurryVesselId, test::componentContents(kTestLiquidID, LIQUID1, 30.0));
  fixture.vessel(test::kMultiDropFilterId);
  ASSERT_EQ(op->simulate(1), 0);
  closeRunFile(RunFile::ADG);

  // The emission model runs once for all three drops; the other drops are accounted for by
  // multiplying its vent, not by running it again.
  EXPECT_EQ(services.runs, 1);
  ASSERT_GT(op->getEndTime(), op->getStartTime());
  const Stream* spread = nullptr;
  for (const auto& stream : fixture.step.airEmissionStreams)
    if (stream->getDescription() == "Drop vent") spread = stream.get();
  ASSERT_NE(spread, nullptr);
  // The scripted window of 10 to 20 is replaced by the operation's own times, while the total
  // grows to 3 x 1 = 3 kmol.
  EXPECT_EQ(spread->getStartTime(), op->getStartTime());
  EXPECT_EQ(spread->getEndTime(), op->getEndTime());
  EXPECT_NEAR(spread->getTotalMoles(), 3.0, 1e-9) << "one drop's vent, three times";
}

}  // namespace
}  // namespace bw
