/*
 * Checks two specs that describe components: one for yields, filled through its setters, and one
 * for recoveries, read from a step database. The yield tests cover how phase names are normalised
 * and whether copies outlive their source. The recovery test first rewrites the fixture's records,
 * then reads the same group several times, because a spec shows only what the database held when
 * it was built.
 */
#include <gtest/gtest.h>

#include "database/FieldDataRows.h"
#include "operations/framework/BatchOperation.h"
#include "operations/framework/ComponentRecoverySpec.h"
#include "operations/framework/ComponentYieldSpec.h"
#include "support/ParameterRecordFixture.h"

namespace bw {
namespace {

using test::ParameterRecordFixture;

Array<std::string> texts(std::initializer_list<const char*> items) {
  Array<std::string> list;
  for (const char* item : items) list.add(item);
  return list;
}

TEST(ComponentYieldSpecTest, PhasesAppendNormalisedNames) {
  ComponentYieldSpec spec;
  // Each call adds to the phases already there, so the three calls give 2 + 2 + 5 = 9 entries.
  // Names are matched without case, and GAS becomes VAPOR.
  spec.setPhases(texts({"Vapor", "GAS"}));
  // Both "water" and an empty name turn into LIQUID1.
  spec.setPhases(texts({"water", ""}));
  // A repeated phase is kept, so LIQUID1 appears again at the end.
  spec.setPhases(texts({"liquid2", "Solid", "cell1", "CELL2", "Liquid1"}));
  const char* expected[] = {"VAPOR", "VAPOR", "LIQUID1", "LIQUID1", "LIQUID2", "SOLID", "CELL1", "CELL2", "LIQUID1"};
  const Array<std::string> phases = spec.getPhases();
  ASSERT_EQ(phases.getCount(), 9);
  for (int i = 0; i < 9; ++i) EXPECT_EQ(phases[i], expected[i]) << i;
}

TEST(ComponentYieldSpecTest, CopiesOwnTheirKeyComponent) {
  test::ComponentLibrary components(true);
  auto spec = std::make_unique<ComponentYieldSpec>();
  EXPECT_EQ(spec->getKeyComponent(), nullptr);
  // Copying must also work while there is no key component to duplicate.
  EXPECT_EQ(ComponentYieldSpec(*spec).getKeyComponent(), nullptr);
  spec->setKeyComponent(PureComponent(test::kWaterID));
  spec->setValue(-2.5e5);
  spec->setBasisText("LIQUID1");
  Array<double> values;
  values.add(0.4);
  spec->setValues(values);
  ComponentYieldSpec copy(*spec);
  ComponentYieldSpec assigned;
  assigned = *spec;
  // With the source gone, a copy that merely shared its key component would now point at a
  // destroyed object.
  spec.reset();
  for (const ComponentYieldSpec* s : {&copy, &assigned}) {
    ASSERT_NE(s->getKeyComponent(), nullptr);
    EXPECT_EQ(s->getKeyComponent()->getComponentID(), test::kWaterID);
    EXPECT_EQ(s->getValue(), -2.5e5);
    EXPECT_EQ(s->getBasisText(), "LIQUID1");
    EXPECT_EQ(s->getValues().getCount(), 1);
  }
}

TEST(ComponentRecoverySpecTest, ReadsValuesByComponentPosition) {
  ParameterRecordFixture fixture;
  // The record as a still reads its relative volatilities.
  fixture.runSql(fixture.stepPath(ParameterRecordFixture::kStepId),
                 "UPDATE Operation SET OperationTypeID = 17 WHERE OperationID = 50; "
                 "UPDATE TblGroupData SET GroupTypeID = 200088 WHERE GroupID = 30");
  BatchOperation operation(50, "Distill", &fixture.unitProcedure);
  ComponentRecoverySpec spec(&operation, ParameterRecordFixture::kStepId, ParameterRecordFixture::kRecoveryGroup);
  EXPECT_EQ(spec.getText100099(), "Top");
  EXPECT_EQ(spec.getKeyComponent(), nullptr);
  ASSERT_EQ(spec.getComponentCount(), 3);
  const long ids[] = {test::kWaterID, test::kNitrogenID, test::kOxygenID};
  for (int i = 0; i < 3; ++i) EXPECT_EQ((*spec.getComponents())[i].getComponentID(), ids[i]);
  const Array<double>& recovery = *spec.getRecoveryValues();
  ASSERT_EQ(recovery.getCount(), 3);
  EXPECT_EQ(recovery[0], 0.9);
  // The index ties a recovery to its component: water 0.9, nitrogen not given, oxygen 0.5. If the
  // gap were dropped, oxygen's 0.5 would move to nitrogen's place.
  EXPECT_EQ(recovery[1], 1e35);
  EXPECT_EQ(recovery[2], 0.5);
  const Array<double>& second = *spec.getSecondValues();
  // This list is shorter than the three components, so its own count must be checked before
  // indexing by component.
  ASSERT_EQ(second.getCount(), 2);
  EXPECT_EQ(second[0], 0.25);
  EXPECT_EQ(second[1], 0.0);
  {
    // In a run the recoveries' gap (no entry 2, entries 0 and 4 beside three components) is
    // refused naming the list.
    FieldValueChecks checks(17);
    const ComponentRecoverySpec judged(&operation, ParameterRecordFixture::kStepId,
                                       ParameterRecordFixture::kRecoveryGroup);
    bool named = false;
    // Other values may be refused too, so the whole list is searched for this field and group.
    for (const RefusedFieldValue& refused : checks.take())
      named = named || (refused.fieldTypeID == 100193 && refused.groupID == ParameterRecordFixture::kRecoveryGroup &&
                        refused.reason.find("line up by position") != std::string::npos);
    EXPECT_TRUE(named);
  }

  fixture.runSql(fixture.stepPath(7),
                 "INSERT INTO TblFieldData (GroupID, SubGroupIndex, FieldTypeID, LongValue) VALUES (30, 1, 100031, 11488)");
  // The earlier spec still has no key component; only a new one picks up the inserted row.
  ComponentRecoverySpec keyed(&operation, ParameterRecordFixture::kStepId, ParameterRecordFixture::kRecoveryGroup);
  ASSERT_NE(keyed.getKeyComponent(), nullptr);
  EXPECT_EQ(keyed.getKeyComponent()->getComponentID(), test::kNitrogenID);
}

}  // namespace
}  // namespace bw
