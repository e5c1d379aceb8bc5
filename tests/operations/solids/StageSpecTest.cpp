// The stage record read from a real step database: the owner's type chooses the field set,
// the label only for owners of another type; missing rows stay not given.

#include <gtest/gtest.h>

#include <string>

#include "foundation/NumericHelpers.h"
#include "operations/framework/BatchOperation.h"
#include "operations/solids/StageSpec.h"
#include "support/ChargeTransferFixture.h"

namespace bw {
namespace {

// Writes stage rows into a step database, builds a StageSpec from them and compares its getters
// with the values written. The rows for both field sets sit in one group, so the owner's type or
// label alone decides which of them are picked up. The expect helpers check a whole set at once,
// including the fields that must stay at kNotGiven, so a value read into a wrong field shows up as
// well as a missing one.
constexpr long kOp = 97;

class StageSpecTest : public ::testing::Test {
 protected:
  // One stage group holding every field of both sets but 100367, each a distinct value.
  long stageGroup() {
    const long group = fixture.addGroup(kOp, 200128, 300064);
    fixture.addValue(group, 100068, 600.0, "s");
    fixture.addValue(group, 100040, 0.01, "kg/s");
    fixture.addValue(group, 100244, 2.0);
    fixture.addValue(group, 100004, 30.0, "kg");
    fixture.addValue(group, 100065, 330.0, "K");
    fixture.addValue(group, 100245, 5.0);
    fixture.addValue(group, 100046, 6.0);
    fixture.addValue(group, 100164, 7.0);
    fixture.addValue(group, 100120, 8.0, "kg");
    fixture.addValue(group, 100131, 350.0, "K");
    fixture.addValue(group, 100349, 0.5, "Cubic m/s");
    return group;
  }
  // Adds a new group on each call, so a test can read several times: the spec is built from the id
  // of the group just added, not from the earlier ones.
  StageSpec read(long typeID, const std::string& label) {
    const long group = stageGroup();
    BatchOperation op(kOp, label, &fixture.unitProcedure);
    op.setOperationTypeId(typeID);
    return StageSpec(&op, op.getStepId(), group);
  }

  test::ChargeTransferFixture fixture;
};

// Row 100065 holds 330 K and is the inlet air temperature here, while the fluid bed set takes the
// same row as its bed temperature.
void expectCoatingSet(const StageSpec& s) {
  EXPECT_DOUBLE_EQ(s.getTime(), 600.0);
  EXPECT_DOUBLE_EQ(s.getSprayRate(), 0.01);
  EXPECT_DOUBLE_EQ(s.getSpeed(), 2.0);
  EXPECT_DOUBLE_EQ(s.getSolutionAmount(), 30.0);
  EXPECT_DOUBLE_EQ(s.getInletAirTemperature(), 330.0);
  EXPECT_DOUBLE_EQ(s.getAuxiliary1(), 5.0);
  EXPECT_DOUBLE_EQ(s.getAuxiliary2(), 6.0);
  EXPECT_EQ(s.getAuxiliary3(), kNotGiven);  // no row
  EXPECT_EQ(s.getAuxiliary4(), kNotGiven);
  EXPECT_EQ(s.getAuxiliary4Unit(), "");
  EXPECT_EQ(s.getBedTemperature(), kNotGiven);
  EXPECT_EQ(s.getInletAirFlowRate(), kNotGiven);
}

// Auxiliary 2 comes from row 100164 (7) here and from 100046 (6) in the coating set, and the inlet
// air temperature comes from 100131 (350 K).
void expectFluidBedSet(const StageSpec& s) {
  EXPECT_DOUBLE_EQ(s.getTime(), 600.0);
  EXPECT_DOUBLE_EQ(s.getAuxiliary4(), 8.0);
  EXPECT_EQ(s.getAuxiliary4Unit(), "kg");
  EXPECT_DOUBLE_EQ(s.getBedTemperature(), 330.0);
  EXPECT_DOUBLE_EQ(s.getInletAirTemperature(), 350.0);
  EXPECT_DOUBLE_EQ(s.getAuxiliary1(), 5.0);
  EXPECT_DOUBLE_EQ(s.getAuxiliary2(), 7.0);
  EXPECT_EQ(s.getAuxiliary3(), kNotGiven);
  EXPECT_DOUBLE_EQ(s.getInletAirFlowRate(), 0.5);
  EXPECT_EQ(s.getSpeed(), kNotGiven);
  EXPECT_EQ(s.getSprayRate(), kNotGiven);
  EXPECT_EQ(s.getSolutionAmount(), kNotGiven);
}

void expectNothingRead(const StageSpec& s) {
  for (double v : {s.getTime(), s.getInletAirTemperature(), s.getAuxiliary1(), s.getAuxiliary2(), s.getAuxiliary3(),
                   s.getSpeed(), s.getSprayRate(), s.getSolutionAmount(), s.getAuxiliary4(), s.getBedTemperature(),
                   s.getInletAirFlowRate()})
    EXPECT_EQ(v, kNotGiven);
  EXPECT_EQ(s.getAuxiliary4Unit(), "");
}

TEST_F(StageSpecTest, TheCoatingTypeReadsTheCoatingFieldsWhateverItsLabel) {
  const StageSpec s = read(74, "Film coat");
  expectCoatingSet(s);
  EXPECT_EQ(s.getStageNumber(), 0);  // the owner numbers its stages
}

TEST_F(StageSpecTest, TheFluidBedTypeReadsTheFluidBedFieldsWhateverItsLabel) { expectFluidBedSet(read(83, "Dryer 2")); }

// The label has to match as a whole: "Film coat" contains "coat" in lower case and still selects
// no set, so nothing is read.
TEST_F(StageSpecTest, AnOwnerOfAnotherTypeChoosesByItsLabelIgnoringCase) {
  expectCoatingSet(read(0, "COAT"));
  expectFluidBedSet(read(0, "Fluid-Bed-Dry"));
  expectNothingRead(read(0, "Film coat"));
}

TEST_F(StageSpecTest, DefaultAndCopiesHoldEveryField) {
  StageSpec empty;
  EXPECT_EQ(empty.getStageNumber(), 0);
  expectNothingRead(empty);
  StageSpec read83 = read(83, "Dryer 2");
  read83.setStageNumber(3);
  Array<StageSpec> stages;
  stages.add(read83);
  Array<StageSpec> copy = stages;
  // Changing the source after both copies were made shows that they are independent: the copied
  // stage must still give 0.5 for the air flow, not 1.0.
  read83.setInletAirFlowRate(1.0);
  ASSERT_EQ(copy.getCount(), 1);
  EXPECT_EQ(copy[0].getStageNumber(), 3);
  expectFluidBedSet(copy[0]);
}

}  // namespace
}  // namespace bw
