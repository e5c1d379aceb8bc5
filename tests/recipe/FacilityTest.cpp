// The facility: its units and usage records, the continuous operations handed to it and
// the schedule chart resource lines.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "database/PlantSet.h"
#include "equipment/EquipmentUsageRecord.h"
#include "foundation/RunFiles.h"
#include "foundation/Utf16TextStream.h"
#include "recipe/Facility.h"
#include "support/EquipmentFixture.h"
#include "support/NeighbourFakes.h"
#include "support/ScriptedOperation.h"
#include "support/TestEquipmentUnit.h"

namespace bw {
namespace {

class PlantUnit : public test::TestEquipmentUnit {
 public:
  // The row is loaded through a temporary unit and assigned to the EquipmentUnit part alone, so
  // inUse_ keeps the value given by the caller. With no row for the id, the unit stays as
  // default-constructed. The set is closed either way.
  PlantUnit(long id, bool inUse) : inUse_(inUse) {
    CActualEquipmentUnitSet row;
    if (row.OpenSet(id) && !row.IsEOF()) static_cast<EquipmentUnit&>(*this) = test::TestEquipmentUnit(&row);
    row.CloseSet();
  }
  bool isInUse() const override { return inUse_; }

 private:
  bool inUse_;
};

class FacilityTest : public ::testing::Test {
 protected:
  // The row is for tests that read the plant from the database; the facility member below is built
  // from literals and does not depend on it.
  FacilityTest() { fixture.runSql(fixture.equipmentPath(), "INSERT INTO Plant (PlantID, PlantName, CalendarID) VALUES (1, 'Main Plant', 4);"); }
  test::EquipmentFixture fixture;
  Facility facility{1, "Main Plant"};
};

TEST_F(FacilityTest, APlantRowGivesIdNameAndCalendar) {
  CPlantSet row;
  ASSERT_TRUE(row.OpenSet());
  ASSERT_FALSE(row.IsEOF());
  // Built while the set stands on the plant's row. A plant row brings no equipment with it, hence
  // the count of 0 below.
  const Facility read(row);
  row.CloseSet();
  EXPECT_EQ(read.getId(), 1);
  EXPECT_EQ(read.getName(), "Main Plant");
  EXPECT_EQ(read.getCalendarId(), 4);
  EXPECT_EQ(read.getEquipmentUnitCount(), 0);
}

TEST_F(FacilityTest, AnOperationOfAStepOfTheSameNameAndIdIsListedOnce) {
  test::FakeStep first(1, "Coupling");
  test::FakeStep second(2, "COUPLING");
  test::FakeStep other(3, "Drying");
  test::FakeUnitProcedure up1(11, &first);
  test::FakeUnitProcedure up2(12, &second);
  test::FakeUnitProcedure up3(13, &other);
  test::ScriptedOperation a(5, "X", &up1);
  test::ScriptedOperation sameNameOtherCase(5, "X", &up2);
  test::ScriptedOperation otherId(6, "Y", &up2);
  test::ScriptedOperation otherStep(5, "X", &up3);
  for (Operation* operation : {static_cast<Operation*>(&a), static_cast<Operation*>(&sameNameOtherCase),
                               static_cast<Operation*>(&otherId), static_cast<Operation*>(&otherStep)}) {
    // Step names are compared without regard to case. (Coupling, 5) is taken, (COUPLING, 5) is a
    // duplicate, (COUPLING, 6) differs in id and (Drying, 5) in step name, which leaves three. The
    // first of the duplicates stays, so index 0 is a.
    facility.addActiveOperation(operation);
  }
  ASSERT_EQ(facility.getActiveOperationCount(), 3);
  EXPECT_EQ(facility.getActiveOperation(0), &a);
  EXPECT_EQ(facility.getActiveOperation(1), &otherId);
  EXPECT_EQ(facility.getActiveOperation(2), &otherStep);
}

TEST_F(FacilityTest, RemovingAnEquipmentIdTakesTheFirstUnitAndOneRecord) {
  facility.addEquipmentUnit(std::make_unique<PlantUnit>(101, false));
  facility.addEquipmentUnit(std::make_unique<PlantUnit>(201, false));
  facility.addEquipmentUnit(std::make_unique<PlantUnit>(101, false));
  // The address is kept before the removal because both units have id 101; comparing it afterwards
  // shows which of them was removed.
  EquipmentUnit* secondR101 = facility.getEquipmentUnit(2);
  facility.addUsageRecord(std::make_unique<EquipmentUsageRecord>(101));
  facility.addUsageRecord(std::make_unique<EquipmentUsageRecord>(101));

  // The units go from 101, 201, 101 to 201, 101, and the two usage records of 101 become one.
  facility.removeEquipmentUnit(101);
  ASSERT_EQ(facility.getEquipmentUnitCount(), 2);
  EXPECT_EQ(facility.getEquipmentUnit(0)->getId(), 201);
  EXPECT_EQ(facility.getEquipmentUnit(1), secondR101);
  EXPECT_EQ(facility.getUsageRecordCount(), 1);
  int index = -1;
  EXPECT_TRUE(facility.findEquipmentUnit(101, index));
  EXPECT_EQ(index, 1);
  EXPECT_TRUE(facility.findUsageRecord(101, index));
  EXPECT_EQ(index, 0);
  // An unknown id makes the search return false, and a position past the end gives nullptr.
  EXPECT_FALSE(facility.findEquipmentUnit(999, index));
  EXPECT_EQ(facility.getEquipmentUnit(5), nullptr);
}

TEST_F(FacilityTest, ResourceLinesNumberOnlyTheUnitsInUse) {
  // Units in use stand at positions 1 and 3, yet their lines are numbered 0 and 1: a unit that is
  // not in use takes no number.
  facility.addEquipmentUnit(std::make_unique<PlantUnit>(401, false));
  facility.addEquipmentUnit(std::make_unique<PlantUnit>(101, true));
  facility.addEquipmentUnit(std::make_unique<PlantUnit>(301, false));
  facility.addEquipmentUnit(std::make_unique<PlantUnit>(201, true));
  Utf16TextStream res;
  Utf16TextStream ops;
  res.openMemory();
  ops.openMemory();
  facility.writeScheduleChart(res, ops);
  EXPECT_EQ(utf16leToUtf8(res.memoryBytes().substr(2)),
            "0, \"R-101\", 2,,,,,22,c0c0c0,000000,Arial,75,FALSE,FALSE\r\n"
            "1, \"R-201\", 2,,,,,22,c0c0c0,000000,Arial,75,FALSE,FALSE\r\n");
}

TEST_F(FacilityTest, ContentsSectionNamesTheFacility) {
  Utf16TextStream* con = openRunFileInMemory(RunFile::CON);
  facility.writeContents();
  // The text is taken out before the file is closed, since the bytes belong to the open stream.
  const std::string text = utf16leToUtf8(con->memoryBytes().substr(2));
  closeRunFile(RunFile::CON);
  EXPECT_EQ(text, "For Facility: Main Plant\r\n\r\n");
}

}  // namespace
}  // namespace bw
