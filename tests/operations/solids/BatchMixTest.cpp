// The mixing operation: its groups read from a real step database, its run through the
// frame (which checks the balance of every unit), the auxiliary speed given as a share of
// a maximum, the data it refuses, its scaling and the engine building it.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "database/OperationComponentSpec.h"
#include "engine/OperationFactory.h"
#include "entry/EngineEntry.h"
#include "equipment/BatchEquipmentUnit.h"
#include "foundation/Stream.h"
#include "operations/solids/BatchMix.h"
#include "support/BlendGrindFixture.h"
#include "support/InvalidDataLine.h"
#include "support/StreamLookup.h"

namespace bw {
namespace {

using test::ClassifierFixture;

// Every group below is filed under this ID and the operation is made with it again, so the two
// must stay the same.
constexpr long kOp = 96;

bool has(const Array<long>& ids, long id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

// Copies the texts into a std::vector, so that a whole list, its length and order included,
// compares with a literal in one EXPECT_EQ.
std::vector<std::string> textsOf(const Array<std::string>& texts) { return {texts.begin(), texts.end()}; }

class BatchMixTest : public ::testing::Test {
 protected:
  // Type 64 is given here, to make and to the class lookup at the end; the three have to agree.
  BatchMixTest() { fixture.addOperation(kOp, 64, "Mix"); }

  // Group 200084: `vessel` (0 none), 20 min, 323.15 K, 95 % kept, 100 Rad/s, the auxiliary
  // unit `auxiliary` (0 none) at `speed` in `speedUnit`. Answers the group.
  long mixGroup(long vessel, long auxiliary = test::kAgitatorId, double speed = 50.0,
                const std::string& speedUnit = "% max") {
    const long group = fixture.addGroup(kOp, 200084);
    // A vessel of 0 writes no row at all, so the operation meets a missing field and not a field
    // holding 0.
    if (vessel) fixture.addId(group, 100094, vessel);
    fixture.addValue(group, 100068, 20.0, "min");
    fixture.addValue(group, 100065, 323.15, "K");
    fixture.addValue(group, 100047, 95.0, "percent");
    fixture.addValue(group, 100244, 100.0, "Rad/s");
    if (auxiliary) fixture.addId(group, 100002, auxiliary);
    // The speed is written even without an auxiliary unit, which is how a percentage with nothing
    // to refer to comes about.
    fixture.addValue(group, 100003, speed, speedUnit);
    return group;
  }
  // 40 % of the water from LIQUID1 to LIQUID2, other components from SOLID to LIQUID1; the
  // circulation through V-1102 at 3600 kg/h; 90 kg of water charged over 5 min; a heat loss
  // of -50 W.
  void otherGroups() {
    // The mixing group itself is left out here, so a test can combine these groups with a good
    // one, an incomplete one or none.
    const long phases = fixture.addGroup(kOp, 200001);
    fixture.addId(phases, 100041, test::kWaterID);
    fixture.addValue(phases, 100047, 40.0, "percent");
    fixture.addText(phases, 100186, "LIQUID1");
    fixture.addText(phases, 100050, "LIQUID2");
    const long defaults = fixture.addGroup(kOp, 200087);
    fixture.addText(defaults, 100188, "SOLID");
    fixture.addText(defaults, 100189, "LIQUID1");
    const long circulation = fixture.addGroup(kOp, 200130);
    fixture.addId(circulation, 100023, test::kCirculationVesselId);
    fixture.addValue(circulation, 100018, 3600.0, "kg/h");
    const long charge = fixture.addCharge(kOp, test::kWaterID, 90.0, "kg", 300001);
    fixture.addValue(charge, 100068, 5.0, "min");
    fixture.addValue(fixture.addGroup(kOp, 200085), 100184, -50.0, "J/s");
  }
  // Deletes without a condition, so a loop can start each case with no groups. Whatever the next
  // case needs must be written again before its make, because that is where the data is read.
  void clearGroups() { fixture.runSql(fixture.stepPath(7), "DELETE FROM TblGroupData; DELETE FROM TblFieldData;"); }
  const Stream* stream(const std::string& description) const { return test::findStream(fixture.step, description); }

  // googletest constructs a new test object for each TEST_F, and this member with it. Cases
  // looping inside one test share it and have to clear their groups themselves.
  test::BlendGrindFixture fixture;
};

TEST_F(BatchMixTest, ReadsItsGroupsAndMixes) {
  mixGroup(test::kBlenderId);
  otherGroups();
  Contents initial = test::componentContents(test::kWaterID, LIQUID1, 10.0, 298.15);
  initial += ClassifierFixture::testSolid(100.0);
  BatchEquipmentUnit* blender = fixture.vessel(test::kBlenderId, initial);
  fixture.vessel(test::kCirculationVesselId);
  // The contents start at 298.15 K and have to end at 323.15 K, so the run has heat to supply and
  // needs utilities to choose from.
  fixture.fillAvailableUtilities();
  std::unique_ptr<BatchMix> op = fixture.make<BatchMix>(kOp, "Mix", 64);
  // make has already read the data once. A read that appended instead of replacing would show
  // below as two charges or two components.
  op->readData(nullptr);  // twice: the second read equals the first
  ASSERT_TRUE(op->isDataValid());
  EXPECT_EQ(op->getMixingUnit(), blender);
  EXPECT_DOUBLE_EQ(op->getMixTime(), 1200.0);
  EXPECT_DOUBLE_EQ(op->getFinalTemperature(), 323.15);
  EXPECT_DOUBLE_EQ(op->getPercentKept(), 95.0);
  EXPECT_DOUBLE_EQ(op->getVesselSpeed(), 100.0);
  EXPECT_EQ(op->getAuxiliaryUnit(), fixture.vessel(test::kAgitatorId));
  EXPECT_DOUBLE_EQ(op->getAuxiliarySpeed(), 100.0);  // 50 % of 200 Rad/s
  EXPECT_EQ(op->getCirculationUnit(), fixture.vessel(test::kCirculationVesselId));
  EXPECT_EQ(op->getFilterUnit(), nullptr);
  // The rate stays in the unit it was entered in, with the unit beside it, while the time above
  // was converted from 20 min to 1200 s.
  EXPECT_DOUBLE_EQ(op->getCirculationRate(), 3600.0);
  EXPECT_EQ(op->getCirculationRateUnit(), "kg/h");
  EXPECT_EQ(op->getChargeCount(), 1);
  EXPECT_DOUBLE_EQ(op->getHeatLossRate(), -50.0);
  EXPECT_EQ(op->getSpecificHeatEffect(), 0.0);
  // One specification joins two groups: the water's own phases from 200001 and the phases of the
  // other components from 200087.
  const OperationComponentSpec* phases = op->getComponentSpec();
  ASSERT_NE(phases, nullptr);
  ASSERT_EQ(phases->getComponentCount(), 1);
  EXPECT_EQ(textsOf(phases->getTextList100186()), std::vector<std::string>{"LIQUID1"});
  EXPECT_EQ(textsOf(phases->getTextList100050()), std::vector<std::string>{"LIQUID2"});
  EXPECT_EQ(textsOf(phases->getTextList100188()), std::vector<std::string>{"SOLID"});
  EXPECT_EQ(textsOf(phases->getTextList100189()), std::vector<std::string>{"LIQUID1"});

  // A result of 0 alone proves little, since refused data gives 0 as well; the streams and
  // contents below show that the mixing took place.
  ASSERT_EQ(op->simulate(1), 0);
  EXPECT_FALSE(has(op->getMessageIDs(), 10000900));
  // The 5 min of charging add nothing to the duration: it is 1200 s, not 1500 s.
  EXPECT_NEAR(op->getEndTime() - op->getStartTime(), 1200.0, 1e-9);
  // About 180 kg of water, 100 kg of solid and 90 kg charged make 370 kg, of which the 5 % not
  // kept is some 18.5 kg.
  const double charged = 10.0 * test::kWaterMolecularWeight + 100.0 + 90.0;  // kg
  EXPECT_NEAR(test::massOf(stream("Product loss stream from BL-941.")), 0.05 * charged, 1e-9 * charged);
  const Contents* after = blender->getLastContentsAtEnd();
  const double waterKmol = 10.0 + 90.0 / test::kWaterMolecularWeight;
  const PureComponent h2o(test::kWaterID);
  // 90 kg of water are about 5 kmol, so 0.95 x 15 = 14.2 kmol remain. The tolerance scales with
  // the amount.
  EXPECT_NEAR(after->getComponentMoles(h2o), 0.95 * waterKmol, 1e-9 * waterKmol);
  // 100 kg of the test solid are 1 kmol, and the loss takes 5 % of it just as it does of the
  // water.
  EXPECT_NEAR(after->getComponentMoles(PureComponent(test::kTestSolidID)), 0.95, 1e-9);
  EXPECT_NEAR(after->getTemperature(), 323.15, 1e-6);
  // The solid went into the water, 40 % of the water (charged included) to LIQUID2.
  EXPECT_NEAR(after->getPhaseMoles(SOLID), 0.0, 1e-12);
  // About 0.95 x 0.4 x 15 = 5.7 kmol: the share kept applies after the split between the liquids,
  // or equally before it.
  EXPECT_NEAR(after->getComponentMolesInPhase(LIQUID2, h2o), 0.95 * 0.4 * waterKmol,
              1e-6);
  int intermediate = 0;
  for (int i = 0; i < fixture.step.getStreamCount(); ++i)
    if (fixture.step.getStream(i)->getStreamType() == "Intermediate") ++intermediate;
  EXPECT_EQ(intermediate, 2);
}

TEST_F(BatchMixTest, ADataSetWithoutAMixingVesselIsRefused) {
  // The vessel can be missing in two ways: no group 200084, or one with every other field filled.
  // The other groups are present both times, so the vessel alone decides.
  for (const bool withGroup : {false, true}) {
    SCOPED_TRACE(withGroup ? "group without a vessel" : "no mixing group");
    clearGroups();
    if (withGroup) mixGroup(0);
    otherGroups();
    std::unique_ptr<BatchMix> op = fixture.make<BatchMix>(kOp, "Mix", 64);
    EXPECT_FALSE(op->isDataValid());
    // Taken before the run, so that only the text the run appends is searched for the refusal.
    const std::string before = fixture.sequenceText();
    EXPECT_EQ(op->simulate(1), 0);
    EXPECT_TRUE(test::endsWithInvalidData(fixture.sequenceText().substr(before.size())));
    EXPECT_TRUE(op->getStreams().isEmpty());
  }
}

TEST_F(BatchMixTest, AnAuxiliarySpeedInPercentOfMaximumNeedsAMaximum) {
  struct Case {
    const char* name;
    long auxiliary;
    double speed;
    const char* unit;
    double read;  // Rad/s
  };
  const Case cases[] = {
      {"50 % of 200", test::kAgitatorId, 50.0, "% max", 100.0},
      {"case ignored", test::kAgitatorId, 50.0, "% MAX", 100.0},
      {"no auxiliary unit", 0, 50.0, "% max", kNotGiven},
      {"a unit without a maximum", test::kBareBlenderId, 50.0, "% max", kNotGiven},
      {"a plain speed", test::kAgitatorId, 120.0, "Rad/s", 120.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    clearGroups();
    mixGroup(test::kBlenderId, c.auxiliary, c.speed, c.unit);
    std::unique_ptr<BatchMix> op = fixture.make<BatchMix>(kOp, "Mix", 64);
    // kNotGiven is an ordinary number and not a NaN, so it can be compared like any speed.
    EXPECT_DOUBLE_EQ(op->getAuxiliarySpeed(), c.read);
  }
}

TEST_F(BatchMixTest, ScalingMultipliesTheChargesOnly) {
  mixGroup(test::kBlenderId);
  otherGroups();
  std::unique_ptr<BatchMix> op = fixture.make<BatchMix>(kOp, "Mix", 64);
  const double amount = op->getCharges()[0].getAmount();
  // With an amount of 0 the doubling below would hold whatever scale did.
  ASSERT_GT(amount, 0.0);
  op->scale(2.0);
  EXPECT_DOUBLE_EQ(op->getCharges()[0].getAmount(), 2.0 * amount);
  // Shares, times and rates describe how the mixing is done and keep their values whatever the
  // batch size.
  EXPECT_DOUBLE_EQ(op->getPercentKept(), 95.0);
  EXPECT_DOUBLE_EQ(op->getMixTime(), 1200.0);
  EXPECT_DOUBLE_EQ(op->getCirculationRate(), 3600.0);
  EXPECT_DOUBLE_EQ(op->getHeatLossRate(), -50.0);
}

TEST_F(BatchMixTest, TheEngineBuildsItByType) {
  EngineEntry entry;
  const OperationClassRow* row = findOperationClass(64);
  ASSERT_NE(row, nullptr);
  ASSERT_NE(row->create, nullptr);
  std::unique_ptr<Operation> op = row->create(kOp, "Op", &fixture.unitProcedure);
  // create answers a plain Operation pointer, so only the cast shows which class was built.
  EXPECT_NE(dynamic_cast<BatchMix*>(op.get()), nullptr);
}

}  // namespace
}  // namespace bw
